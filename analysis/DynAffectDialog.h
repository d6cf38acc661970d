#pragma once
// The editor of one dynamic action: its points as a table in the unit
// chosen, a description, files and a chart. OK asks before dynamic results
// go and writes the sorted table back; the result is 1 only then.
#include "ActionTableDialog.h"

class QComboBox;
class TDynAffect;

class TDynAffectDlg : public TActionTableDlg {
public:
    TDynAffectDlg(QWidget* owner, TDynAffect& action, TDocument* document);

    void OkBtnClick();
    void InFileBtnClick();
    void OutFileBtnClick();
    void GraphBtnClick();

    QComboBox* ComboBoxKST = nullptr;
    QPushButton* InFileBtn = nullptr;
    QPushButton* OutFileBtn = nullptr;
    QPushButton* GraphBtn = nullptr;
    QPushButton* DBBtn = nullptr;

private:
    bool IsModified() const override;
    void ApplyChanges() override;

    TDynAffect& m_Action;
};
