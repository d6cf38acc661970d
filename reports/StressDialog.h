#pragma once
// The form of the stress dialog.
#include "BaseResultDialog.h"

class TStressForm : public TBaseResultForm {
public:
    TStressForm(TStressDlg& record, QWidget* parent);
    TStressDlg& Stress;
    QLabel* lbStressGroup;
    QComboBox* cbStressGroup;
};
