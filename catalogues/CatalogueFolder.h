#pragma once
// Where the catalogues find their dBase files. The database folder is a
// setting of the material base; whoever owns that setting hands its getter
// over here, so that the catalogues do not depend on the supports.
#include <string>

using TCatalogueFolderSource = std::string (*)();

// Null restores the default: no database folder (every file is missing).
void SetCatalogueFolderSource(TCatalogueFolderSource source);
std::string GetCatalogueFolder();

// The file under the database folder named by a relative path with "\"
// separators (CP1251), each component matched without regard to case, as the
// catalogues were made on a file system that ignores it. Components that do
// not exist are kept as written.
std::string ResolveCatalogueFile(const std::string& relative);
