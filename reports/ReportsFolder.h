#pragma once
// The working folder of report files: the shell gives each running instance
// its own, so one instance never empties another's.
#include <string>

// The folder, ending with '/'; empty while there is none.
void SetReportsFolder(const std::string& folder);
std::string GetReportsFolder();
// Deletes every file of the folder (not its subfolders); false (nothing
// touched) while there is no folder or when it cannot be read.
bool EmptyReportsFolder();
