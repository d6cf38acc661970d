/*
 * Hands out the installed result dialogs, or a shared default object whose dialogs all cancel.
 */
#include "ResultCheckDialogs.h"

namespace {
TResultCheckDialogs* InstalledDialogs = nullptr;

TResultCheckDialogs& GetNoDialogs()
{
    static TResultCheckDialogs none;
    return none;
}
} // namespace

TResultCheckDialogs& GetResultCheckDialogs()
{
    return InstalledDialogs != nullptr ? *InstalledDialogs : GetNoDialogs();
}

void SetResultCheckDialogs(TResultCheckDialogs* dialogs)
{
    // Not owned: the object must outlive its installation.
    InstalledDialogs = dialogs;
}
