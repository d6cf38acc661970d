// The analysis commands: the project named, the parameters taken, the
// results that the run replaces discarded, the solver run behind the
// monitor and the new results loaded; after a static run of a selection
// kind, the offer to take the chosen spring values into the input data.
#include <cstdio>
#include <exception>

#include "AnalysisDialogs.h"
#include "ActionBinding.h"
#include "Cp1251.h"
#include "PipelineDoc.h"
#include "PipelineRunHost.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SolverRunner.h"
#include "TextError.h"

namespace {
// The seismic, vibration and dynamic runs after their parameters and their
// modes check: the monitor and the result kind are the analysis kind.
void RunAfterModes(TPipelineDoc& document, int kind, int analysis)
{
    document.SyncTeeRunSizes();
    document.DiscardResults(analysis, false);
    GetShellServices().ClearMessages();
    document.ShowSourceModelInViews();
    document.RunAnalysisMonitor(kind, kind);
}
} // namespace

unsigned TPipelineDoc::RunAnalysisMonitor(int kind, int resultKind, const std::function<void()>& accept,
                                          const std::function<void()>& loaded)
{
    TShellServices& shell = GetShellServices();
    TPipelineDocRunHost host(*this);
    unsigned exitCode = 0;
    if (shell.ExecuteMonitorDialog(kind, host, exitCode)) {
        if (accept)
            accept();
        // A result file the program cannot read must not take the window
        // down with it; what was read stays loaded.
        try {
            LoadResults(resultKind);
        } catch (const std::exception& failure) {
            shell.ShowTrayBalloon(failure.what(), nullptr, BalloonError);
        }
        if (loaded)
            loaded();
    } else if (exitCode == SolverStartFailed) {
        ReadSolverListing(GetListingName(), shell);
    }
    return exitCode;
}

void TPipelineDoc::AnalysisUpdate(TActionBinding& binding) const
{
    binding.SetEnabled(GetRuns().GetCount() != 0);
}

bool TPipelineDoc::EnsureNamedProject()
{
    return !Name.empty() || SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep");
}

bool TPipelineDoc::RunParamWindow(TCalcParamWindow window)
{
    return EnsureNamedProject() && GetAnalysisDialogs().ExecuteCalcParamWindow(window, *this);
}

void TPipelineDoc::RunDetailSizing()
{
    if (EnsureNamedProject())
        GetAnalysisDialogs().RunDetailProgram(*this);
}

void TPipelineDoc::RunStaticAnalysis()
{
    if (!RunParamWindow(TCalcParamWindow::Stac))
        return;
    TShellServices& shell = GetShellServices();
    shell.ClearMessages();
    ShowSourceModelInViews();
    // The run may insert sections into the runs laid in soil.
    if (AutoGroundSections != 0 && HasBuriedRuns())
        ClearSelection();
    DiscardResults(ResultStatic, false);
    InitSpringResults();
    ApplyTypeTempToFlangeJoints();
    RunAnalysisMonitor(1, 1, [this] { InitSpringResults(); }, [this] { OfferSpringSelection(); });
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(4096, 0);
}

void TPipelineDoc::OfferSpringSelection()
{
    const bool loadsOnly = IsNRSta8or12();
    int count = CountSpringHangersToSelect() + CountSpringSupportsToSelect();
    if (loadsOnly)
        count += CountSpringHangersSort10() + CountSpringSupportsSort10();
    const bool selectionKind = NRSta == 1 || NRSta == 3 || NRSta == 8 || NRSta == 10 || NRSta == 12;
    if (!selectionKind || count == 0)
        return;
    TShellServices& shell = GetShellServices();
    const std::string path = Folder + Name + ".apu";
    if (std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "rb"))
        std::fclose(file);
    else {
        if (CountSpringHangersToSelect() > 0)
            shell.ShowAppMessage("Файл с характеристиками пружин не найден!", nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    TSetPrugAttrDlg dialog;
    if (loadsOnly) {
        dialog.cbRigid = false;
        dialog.cbRigidEnabled = false;
    } else if (StaticResults == nullptr || StaticResults->FindForceStage(3) < 0) {
        shell.ShowTrayBalloon("Жёсткости пружин не подобраны!", nullptr, BalloonWarning);
    }
    if (!GetAnalysisDialogs().ExecuteSetPrugAttrDlg(dialog))
        return;
    const int mode = (dialog.cbRigid ? 1 : 0) + (dialog.cbNagr ? 2 : 0);
    // The dialog gives mrOk only with a box checked; a fake may not.
    if (mode == 0)
        return;
    // A run or spring the model lacks ends the report; the window keeps
    // the lines written until then.
    try {
        ReportSpringSelection(mode);
    } catch (const CTextError& failure) {
        shell.ShowTrayBalloon(failure.Text().c_str(), nullptr, BalloonError);
    }
    shell.UpdateInputPanel();
}

void TPipelineDoc::RunModalAnalysis()
{
    if (!RunParamWindow(TCalcParamWindow::Form))
        return;
    SyncTeeRunSizes();
    int analyses = ResultModes;
    if (MetSeism == 0)
        analyses |= ResultSeismic;
    if (MetVibr == 0)
        analyses |= ResultVibration;
    if (MetDyn == 0)
        analyses |= ResultDynamic;
    DiscardResults(analyses, false);
    GetShellServices().ClearMessages();
    ShowSourceModelInViews();
    RunAnalysisMonitor(2, 0);
}

void TPipelineDoc::RunSeismicAnalysis()
{
    if (!RunParamWindow(TCalcParamWindow::Seism))
        return;
    if (MetSeism == 0 && !RequireModalResults())
        return;
    if (MetSeism != 0 && UsesSpectrumAction() &&
        !RequireModalResults("Присутствует расчётный спектр.\nНе найдены результаты расчета \nчастот и форм "
                             "собственных колебаний"))
        return;
    RunAfterModes(*this, 3, ResultSeismic);
}

void TPipelineDoc::RunVibrationAnalysis()
{
    if (!RunParamWindow(TCalcParamWindow::Vibr) || (MetVibr == 0 && !RequireModalResults()))
        return;
    RunAfterModes(*this, 4, ResultVibration);
}

void TPipelineDoc::RunDynamicAnalysis()
{
    if (!RunParamWindow(TCalcParamWindow::Dyn) || (MetDyn == 0 && !RequireModalResults()))
        return;
    RunAfterModes(*this, 5, ResultDynamic);
}
