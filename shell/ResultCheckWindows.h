#pragma once
// The windows of the result exports and checks while the main window lives:
// the folder dialog, this instance's reports folder and the stability
// dialog, and the flange page and report of a joint.
#include "ResultCheckDialogs.h"

class QWidget;
class TPipelineDoc;

// The input-data tables of the document made by the report program and shown
// in a window of their own; false when they could not be made.
bool ShowInputDataReport(TPipelineDoc& document);

class TMainResultCheckDialogs : public TResultCheckDialogs {
public:
    explicit TMainResultCheckDialogs(QWidget* owner) : m_Owner(owner) {}
    bool BrowseForFolder(const char* title, const char* root, std::string& folder) override;
    bool GetReportsFolder(std::string& folder) override;
    bool ExecuteCalcStabilityDlg(TCalcStabilityDlg& dialog) override;
    bool ExecuteFlangePage(TFlangePageRequest& request) override;
    void RunFlangeJointReport(const TFlanc& joint) override;

private:
    QWidget* m_Owner;
};
