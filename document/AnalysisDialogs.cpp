/*
 * Holds the installed dialogs by plain pointer; a static base object answers while none are
 * installed.
 */
#include "AnalysisDialogs.h"

namespace {
TAnalysisDialogs* InstalledDialogs = nullptr;
} // namespace

TAnalysisDialogs& GetAnalysisDialogs()
{
    static TAnalysisDialogs none;
    return InstalledDialogs != nullptr ? *InstalledDialogs : none;
}

void SetAnalysisDialogs(TAnalysisDialogs* dialogs)
{
    InstalledDialogs = dialogs;
}
