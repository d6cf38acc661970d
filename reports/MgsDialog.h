#pragma once
// The form of the seismic criteria (МГС) dialog.
#include "BaseResultDialog.h"

class TMgsForm : public TResultListForm {
public:
    TMgsForm(TMgsDlg& record, QWidget* parent);
    TMgsDlg& Mgs;
};
