/*
 * Turns the relative names used by the catalogues into paths on a file system that minds case. The
 * root folder comes from a registered getter and is empty until one is set. ResolveCatalogueFile
 * walks the name component by component, and MatchEntry settles each one against the folder found
 * so far. Paths stay in CP1251 and become UTF-8 just for the system calls.
 */
#include "CatalogueFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include "CaseTables.h"
#include "Cp1251.h"

namespace {

TCatalogueFolderSource FolderSource = nullptr;

bool PathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(Cp1251ToUtf8(path).c_str(), &info) == 0;
}

// The entry of the folder whose name matches without regard to case; the
// name as written when there is none.
std::string MatchEntry(const std::string& folder, const std::string& name)
{
    const std::string exact = folder + "/" + name;
    // An exact match wins and saves reading the folder.
    if (PathExists(exact))
        return exact;
    // A root of "/" arrives here empty, because its trailing slash was stripped, so it is put back
    // for opendir.
    DIR* dir = ::opendir(Cp1251ToUtf8(folder.empty() ? std::string("/") : folder).c_str());
    if (dir == nullptr)
        return exact;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = Utf8ToCp1251(entry->d_name);
        if (CompareNoCase(entryName.c_str(), name.c_str()) == 0) {
            found = folder + "/" + entryName;
            break;
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : found;
}

} // namespace

void SetCatalogueFolderSource(TCatalogueFolderSource source)
{
    FolderSource = source;
}

std::string GetCatalogueFolder()
{
    return FolderSource != nullptr ? FolderSource() : std::string();
}

std::string ResolveCatalogueFile(const std::string& relative)
{
    std::string path = GetCatalogueFolder();
    // MatchEntry adds its own slash before each component.
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string name = relative.substr(start, end - start);
        // Nothing may climb out of the database folder.
        if (!name.empty() && name != "." && name != "..")
            path = MatchEntry(path, name);
        start = end + 1;
    }
    return path;
}
