/*
 * Connects result checks and report runs to the shell's own windows, with the main window as owner
 * of the dialogs. The report runs get their surroundings through a small ports object that lives
 * on the stack for one run, so a run must not keep it after returning.
 */
#include "ResultCheckWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "Flanc.h"
#include "FlangePage.h"
#include "FrameDlg.h"
#include "HTMLViewWnd.h"
#include "PipelineDoc.h"
#include "ReportDlg.h"
#include "ReportRun.h"

#include "PipelineDocResult.h"
#include "QtText.h"
#include "ReportsFolder.h"
#include "SelectFolder.h"

bool TMainResultCheckDialogs::BrowseForFolder(const char* title, const char* root, std::string& folder)
{
    // The root only bounds the shell's tree; the start folder is what shows.
    (void)root;
    // The dialog starts from a copy, so cancelling leaves the caller's folder untouched.
    std::string chosen = folder;
    if (!SelectFolder(title, chosen))
        return false;
    folder = chosen;
    return true;
}

bool TMainResultCheckDialogs::GetReportsFolder(std::string& folder)
{
    // The leading :: is needed: inside the class the plain name finds this method, not the free
    // function.
    folder = ::GetReportsFolder();
    return !folder.empty();
}

bool TMainResultCheckDialogs::ExecuteCalcStabilityDlg(TCalcStabilityDlg& dialog)
{
    return ExecuteCalcStabilityForm(dialog, m_Owner);
}

bool TMainResultCheckDialogs::ExecuteFlangePage(TFlangePageRequest& request)
{
    if (request.Joint == nullptr)
        return false;
    // The assessment edits the calculation's inputs; the weights and bolt
    // counts reach the solver and stay as the analysis had them.
    auto* page = new TFlangePage();
    page->WeightsLock = true;
    // The order here has to match that of AutoLoads, since the five values are copied by position.
    const float loads[5] = {request.T, request.TX, request.P, request.Mb, request.Mt};
    std::copy(loads, loads + 5, page->AutoLoads);
    page->HasAutoLoads = true;
    return RunPageDialog(page, *request.Joint, m_Owner);
}

namespace {
class TShellReportPorts : public TReportRunPorts {
public:
    void OpenHtml(const std::string& path) override { OpenHTMLViewWnd(path); }
    std::string GetProgramFolder() override
    {
        return TReportDlg::ProgramFolder.empty() ? DefaultProgramFolder() : TReportDlg::ProgramFolder;
    }
    bool Poll() override
    {
        // Pending events are handled here so that the windows go on repainting during a run.
        QApplication::processEvents();
        return false;
    }
    int GetPixelsPerInch() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Adding 0.5 rounds to the nearest whole number, so 95.7 gives 96; without a screen 96 is
        // used.
        return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    }
};
} // namespace

bool ShowInputDataReport(TPipelineDoc& document)
{
    TShellReportPorts ports;
    return RunInitialDataReport(document, ports);
}

void TMainResultCheckDialogs::RunFlangeJointReport(const TFlanc& joint)
{
    // The cast gives null both when there is no current pipeline and when it is of another type;
    // no report is run then.
    auto* document = dynamic_cast<TPipelineDoc*>(CurrentPipeline);
    if (document == nullptr)
        return;
    TShellReportPorts ports;
    RunFlangeReport(*document, joint, ports);
}
