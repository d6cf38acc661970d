#pragma once
// The form of the internal force dialog.
#include "BaseResultDialog.h"

class TForceForm : public TBaseResultForm {
public:
    TForceForm(TForceDlg& record, QWidget* parent);
    TForceDlg& Force;
    QComboBox* cbParam;
};
