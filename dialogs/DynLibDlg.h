#pragma once
// "Динамические степени свободы": which of the six degrees of freedom of a
// section point are dynamic. A grayed box stands for a flag that differs
// among the selected elements and keeps each element's own value.
#include "HelpFrm.h"

class QPushButton;
class TDynLib;
class TMyCheckBox;

class TDynLibDlg : public THelpForm {
public:
    explicit TDynLibDlg(QWidget* owner = nullptr);

    // Grayed for a not-given flag, checked for any other non-zero one.
    void LoadFromElement(const TDynLib& element);
    // Checked 1, unchecked 0, grayed leaves the element's flag.
    void ApplyToElement(TDynLib& element) const;
    // The translations stay as loaded: a click does not change them.
    void LockTranslations(bool locked);
    void OkBtnClick();

    TMyCheckBox* CheckPX1 = nullptr;
    TMyCheckBox* CheckPX2 = nullptr;
    TMyCheckBox* CheckPX3 = nullptr;
    TMyCheckBox* CheckMX1 = nullptr;
    TMyCheckBox* CheckMX2 = nullptr;
    TMyCheckBox* CheckMX3 = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    TMyCheckBox* Boxes[6] = {};
};
