/*
 * Runs the report and fitting commands of the document and decides when they are enabled. The
 * Execute methods carry out a command, while the Update methods only set the enabled or checked
 * state of its binding. Both sides read CalcOptions.kind, which separates the limit-load report
 * from the strength report. File names are built from PathStem, and the windows and the fitting
 * sit behind the Reports and FittingPort pointers, which are tested for null before use.
 */
#include <unistd.h>

#include "ActionBinding.h"
#include "Cp1251.h"
#include "GridDoc.h"
#include "GridDocCommandPorts.h"
#include "PathNames.h"

namespace {

// The limit-load run is analysis kind 7.
constexpr std::int32_t LimitLoadKind = 7;

} // namespace

// The steps run in order: settings, file, window. Giving up the settings or failing to write stops
// before a window opens.
bool TGridDoc::ShowStrengthReport()
{
    if (Reports == nullptr || CalcOptions.kind == LimitLoadKind)
        return false;
    if (!Reports->EditStrengthReportSettings())
        return false;
    const std::string path = PathStem + ".report";
    if (!Reports->WriteStrengthReportFile(path))
        return false;
    Reports->ShowStrengthReportWindow(path);
    return true;
}

bool TGridDoc::ShowLimitLoadReport()
{
    const std::string path = PathStem + "_limitload.txt";
    // The file is tested under its UTF-8 name, while the window receives the path unconverted.
    if (Reports == nullptr || CalcOptions.kind != LimitLoadKind || ::access(Cp1251ToUtf8(path).c_str(), R_OK) != 0)
        return false;
    Reports->ShowLimitLoadReportWindow(path);
    return true;
}

void TGridDoc::ReportExecute()
{
    if (CalcOptions.kind == LimitLoadKind)
        ShowLimitLoadReport();
    else
        ShowStrengthReport();
}

void TGridDoc::ReportUpdate(TActionBinding& binding) const
{
    // A strength report needs the results and something to assess; a
    // limit-load report its file.
    const bool strength = CalcOptions.kind == 0 && HasResults() && FittingPort != nullptr &&
                          FittingPort->HasAssessedLoads();
    const bool limitLoad = CalcOptions.kind == LimitLoadKind && HasLimitLoadResults();
    binding.SetEnabled(Reports != nullptr && Fitting != nullptr && (strength || limitLoad));
}

void TGridDoc::FittingKindExecute(int kind, std::int32_t jointType)
{
    if (FittingPort != nullptr)
        FittingPort->ChangeFittingKind(kind, jointType);
}

void TGridDoc::FittingKindUpdate(TActionBinding& binding, int kind, std::int32_t jointType) const
{
    binding.SetEnabled(FittingPort != nullptr);
    // The null test comes first, so without a port the item is both disabled and unchecked.
    binding.SetChecked(FittingPort != nullptr && FittingPort->IsFittingKind(kind, jointType));
}

void TGridDoc::DeleteElementExecute()
{
    if (FittingPort != nullptr && Fitting != nullptr)
        FittingPort->DeleteFitting();
}

void TGridDoc::LimitLoadGraphExecute(int kind)
{
    if (Reports == nullptr)
        return;
    // The last argument is the stem without its folder.
    Reports->ShowLimitLoadGraph(kind, PathStem + "_limitload.txt", FileNameOfPath(PathStem));
}

void TGridDoc::LimitLoadGraphUpdate(TActionBinding& binding) const
{
    binding.SetEnabled(Reports != nullptr && CalcOptions.kind == LimitLoadKind && HasLimitLoadResults());
}
