#pragma once
// "Вибровоздействия": the list of the pipeline's vibration actions, and the
// shell's two ways of opening the vibration action editor.
#include <string>

#include "ActionListDialog.h"

class TVibrAffect;

class TVibrAffectsDlg : public TActionListDlg {
public:
    TVibrAffectsDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects = nullptr);

    // A new action edited at once and appended on OK.
    void NewBtnClick();

protected:
    int ExecuteEditor(int index) override;
    // The editor shown modally on the action with the caption.
    virtual int ExecuteVibrEditor(TVibrAffect& action, const std::string& caption);
};
