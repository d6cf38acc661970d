#pragma once
// The editor of one vibration action: its harmonics (amplitude, frequency,
// phase) in the units chosen for force, frequency and angle, and a
// description. OK keeps the table's order.
#include "ActionTableDialog.h"

class QMenu;
class TVibrAffect;

class TVibrAffectDlg : public TActionTableDlg {
public:
    // The action may be missing: the table and the description stay empty.
    TVibrAffectDlg(QWidget* owner, TVibrAffect* action, TDocument* document);

    void OkBtnClick();
    void FromFileBtnClick(); // read
    void InFileBtnClick();   // write

    QPushButton* FromFileBtn = nullptr;
    QPushButton* InFileBtn = nullptr;
    QPushButton* DBBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;

private:
    bool IsModified() const override;
    void ApplyChanges() override;

    TVibrAffect* m_Action;
};
