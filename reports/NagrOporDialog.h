#pragma once
// The form of the support-load dialog: the common form alone.
#include "BaseResultDialog.h"

class TNagrOporForm : public TBaseResultForm {
public:
    TNagrOporForm(TNagrOporDlg& record, QWidget* parent) : TBaseResultForm(record, parent) {}
};
