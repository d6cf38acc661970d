#pragma once
// The windows the documents open through their ports while the main window
// lives: the analysis parameter windows, the list dialog and the project
// chooser of the action-list import.
#include "ActionLists.h"
#include "AnalysisDialogs.h"
#include "DocumentDialogs.h"
#include "PipelineWindowDialogs.h"

class QWidget;

// The parameter windows of the five analyses and the text files' windows.
class TMainAnalysisDialogs : public TAnalysisDialogs {
public:
    explicit TMainAnalysisDialogs(QWidget* owner) : m_Owner(owner) {}
    bool ExecuteCalcParamWindow(TCalcParamWindow window, TPipelineDoc& document) override;
    bool ExecuteSetPrugAttrDlg(TSetPrugAttrDlg& dialog) override;
    void ShowTextFileWindow(const std::string& path, const char* caption) override;
    void CloseTextFileWindow(const std::string& path) override;
    TTextEditWnd* CreateTextEditWnd() override;
    void ExecuteReportDlg(int kind) override;
    // The choice of main sizes through the detail program.
    void RunDetailProgram(TPipelineDoc& document) override;

private:
    QWidget* m_Owner;
};

// The pipeline window's mass-size box and section coordinates; the other
// dialogs of the port are cancelled until they are built.
class TMainPipelineWindowDialogs : public TPipelineWindowDialogs {
public:
    bool ExecuteMassSizeDlg(TMassSizeDlg& dialog) override;
    bool ExecuteCoordDlg(TCoordDlgData& dialog) override;
    bool ExecuteShowTypeDlg(TShowTypeDlgData& dialog) override;
    // The fragment window lies in the main window's "FragmentToolbar".
    TFragmentWnd* CreateFragmentWnd() override;
    bool IsFragmentToolbarVisible() override;
    void SetFragmentToolbarVisible(bool visible) override;
};

// The list, node-number and axis-crossing dialogs; the other dialogs are
// cancelled until they are built.
class TMainDocumentDialogs : public TDocumentDialogs {
public:
    explicit TMainDocumentDialogs(QWidget* owner) : m_Owner(owner) {}
    int ExecuteListDialog(const char* title, const std::vector<std::string>& lines, int first) override;
    bool ExecuteNumberDialog(TNumberDlgData& dialog) override;
    bool ExecuteFindCrossDialog(TFindCrossDlgData& dialog) override;
    bool ExecuteMoveDialog(TMoveDlgData& dialog) override;
    bool ExecuteRotateDialog(TRotateDlgData& dialog) override;
    bool ExecuteReflectDialog(TReflectDlgData& dialog) override;
    // The fitting's page embedded in the OK/Cancel host over the template.
    bool ExecuteTemplatePage(TTemplatePageRequest& request) override;
    bool ExecuteCopyFlagDialog(TCopyFlagDlgData& dialog) override;

private:
    QWidget* m_Owner;
};

// The project chooser of the action-list import: the project open dialog,
// its last folder kept in the edition's settings file.
class TMainOpenProjectPort : public TOpenProjectPort {
public:
    explicit TMainOpenProjectPort(QWidget* owner) : m_Owner(owner) {}
    bool ChooseProject(std::string& path) override;

private:
    QWidget* m_Owner;
};
