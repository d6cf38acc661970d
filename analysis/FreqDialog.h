#pragma once
// The frequency list of a spectrum computed from an accelerogram, with the
// damping ratio and the broadening. After OK the opener reads the sorted
// list, whose first frequency is 0, and the two edits.
#include "ActionTableDialog.h"

class TFloatEdit;

class TFreqDlg : public TActionTableDlg {
public:
    explicit TFreqDlg(QWidget* owner);

    void OkBtnClick();
    void AddBtnClick() { AddActionExecute(); }
    void DelBtnClick() { DelActionExecute(); }
    void ClearBtnClick();
    void FileBtnClick();   // read
    void InFileBtnClick(); // write

    TFloatEdit* EditXS = nullptr;
    TFloatEdit* EditU = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* InFileBtn = nullptr;
};
