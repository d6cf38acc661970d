#pragma once
// The form of the displacement, velocity, acceleration and mode-shape dialog.
#include "BaseResultDialog.h"

class TDisplForm : public TBaseResultForm {
public:
    TDisplForm(TDisplDlg& record, QWidget* parent);
    TDisplDlg& Displ;
    QComboBox* cbParam;
};
