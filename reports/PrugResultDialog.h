#pragma once
// The form of the spring result dialog.
#include "BaseResultDialog.h"

class TPrugResultForm : public TResultListForm {
public:
    TPrugResultForm(TPrugResultDlg& record, QWidget* parent);
    TPrugResultDlg& Prug;
    QComboBox* cbTypeResult;
    QComboBox* cbVozde;
};
