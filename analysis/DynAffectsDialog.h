#pragma once
// "Динамические воздействия": the list of the pipeline's dynamic actions,
// and the shell's two ways of opening the dynamic action editor.
#include "ActionListDialog.h"

class QAction;
class QMenu;
class TDynAffect;

class TDynAffectsDlg : public TActionListDlg {
public:
    TDynAffectsDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects = nullptr);

    void NewBtnClick();
    // The menu items: a new action of the kind, appended on OK.
    void Stress1ItemClick() { NewAction(11); }
    void Power3ItemClick() { NewAction(23); }
    void Power1ItemClick() { NewAction(21); }

    QMenu* PopupMenu1 = nullptr;
    QAction* Stress1Item = nullptr;
    QAction* Power3Item = nullptr;
    QAction* Power1Item = nullptr;

protected:
    int ExecuteEditor(int index) override;
    // The editor shown modally on the action; its modal result.
    virtual int ExecuteDynEditor(TDynAffect& action);

private:
    void NewAction(int kind);
};
