/*
 * Keeps a single process-wide folder path, closed with a slash on entry: "/tmp/a" is held as
 * "/tmp/a/".
 */
#include "ReportsFolder.h"

#include "PosixFileSystem.h"

namespace {
std::string Folder;
}

void SetReportsFolder(const std::string& folder)
{
    Folder = folder;
    if (!Folder.empty() && Folder.back() != '/')
        Folder += '/';
}

std::string GetReportsFolder()
{
    return Folder;
}

bool EmptyReportsFolder()
{
    return !Folder.empty() && PosixEmptyFolderFiles(Folder.c_str());
}
