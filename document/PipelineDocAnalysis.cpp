// The run step that the analysis commands share: the monitor, then the
// results or the listing by the way the run ended.
#include <exception>

#include "PipelineDoc.h"
#include "PipelineRunHost.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SolverRunner.h"

unsigned TPipelineDoc::RunAnalysisMonitor(int kind, int resultKind, const std::function<void()>& accept)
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
    } else if (exitCode == SolverStartFailed) {
        ReadSolverListing(GetListingName(), shell);
    }
    return exitCode;
}
