/*
 * Keeps a borrowed pointer to the installed dialogs; while it is null, callers get one shared
 * object that cancels everything.
 */
#include "DocumentDialogs.h"

namespace {
TDocumentDialogs* InstalledDialogs = nullptr;

TDocumentDialogs& GetNoDialogs()
{
    static TDocumentDialogs none;
    return none;
}
} // namespace

TDocumentDialogs& GetDocumentDialogs()
{
    return InstalledDialogs != nullptr ? *InstalledDialogs : GetNoDialogs();
}

void SetDocumentDialogs(TDocumentDialogs* dialogs)
{
    InstalledDialogs = dialogs;
}
