/*
 * Stores a pointer it never deletes, so whoever installs the dialogs must keep them alive
 * meanwhile.
 */
#include "CommandDialogs.h"

namespace {
TCommandDialogs* InstalledDialogs = nullptr;
} // namespace

TCommandDialogs& GetCommandDialogs()
{
    static TCommandDialogs none;
    return InstalledDialogs != nullptr ? *InstalledDialogs : none;
}

void SetCommandDialogs(TCommandDialogs* dialogs)
{
    InstalledDialogs = dialogs;
}
