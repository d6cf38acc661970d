/*
 * Chooses and creates the folder for temporary files, and manages a private folder tree for the
 * running process. MakeInstanceFolders stores the root of that tree in InstanceRoot, and the temp
 * folder lookup, the emptying and the removal all go by it; while it is empty, the lookup tries a
 * list of shared candidates instead. A non-empty environment variable wins over both.
 */
#include "TempFolder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "PosixFileSystem.h"
#include "ReportsFolder.h"

namespace {
std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Makes the folder and its missing parents; true when it can be written.
bool MakeWritableFolder(const std::string& folder)
{
    // A part is made at each slash after the first character, so the path must end with '/':
    // "/a/b/" makes "/a" and then "/a/b".
    for (std::size_t at = 1; at < folder.size(); ++at) {
        if (folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        // EEXIST also comes back when a plain file has the name; the stat below sorts that out.
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

// The parent of a folder that ends with '/'.
std::string ParentOf(const std::string& folder)
{
    // The search starts before the closing slash: "/opt/app/" gives "/opt/", and "app/" gives an
    // empty string.
    const std::size_t slash = folder.find_last_of('/', folder.size() >= 2 ? folder.size() - 2 : 0);
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
} // namespace

bool GetTempFolderFor(const std::string& programFolder, const char* overrideFolder, const char* cacheHome,
                      const char* home, std::string& path)
{
    std::vector<std::string> candidates;
    if (overrideFolder != nullptr && *overrideFolder != '\0') {
        // The named folder is the sole candidate: if it can't be made, the call fails instead of
        // falling back.
        candidates.push_back(WithSlash(overrideFolder));
    } else {
        if (!programFolder.empty() && !ParentOf(WithSlash(programFolder)).empty())
            candidates.push_back(ParentOf(WithSlash(programFolder)) + "Temp/");
        if (cacheHome != nullptr && *cacheHome == '/')
            candidates.push_back(WithSlash(cacheHome) + "kestrune/Temp/");
        else if (home != nullptr && *home == '/')
            candidates.push_back(WithSlash(home) + ".cache/kestrune/Temp/");
    }
    for (const std::string& folder : candidates) {
        if (MakeWritableFolder(folder)) {
            path = folder;
            return true;
        }
    }
    return false;
}

namespace {
std::string InstanceRoot;
}

bool MakeInstanceFolders()
{
    if (!InstanceRoot.empty())
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temp = std::getenv("TMPDIR");
    std::string base = runtime && runtime[0] == '/' ? runtime : temp && temp[0] == '/' ? temp : "/tmp";
    // mkdtemp writes the unique name over the six X characters in place, so it needs a buffer that
    // can be changed.
    std::string pattern = WithSlash(base) + "kestrune-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return false;
    const std::string root = WithSlash(pattern);
    if (mkdir((root + "Temp").c_str(), 0700) != 0 || mkdir((root + "Reports").c_str(), 0700) != 0) {
        std::filesystem::remove_all(root);
        return false;
    }
    // Set only when both subfolders exist, so a non-empty root means the whole tree was made.
    InstanceRoot = root;
    SetReportsFolder(root + "Reports/");
    return true;
}

void RemoveInstanceFolders()
{
    if (InstanceRoot.empty())
        return;
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(InstanceRoot, ignored);
    InstanceRoot.clear();
    SetReportsFolder(std::string());
}

// Only this instance's own folder: a shared one may hold another's files.
bool EmptyTempFolder()
{
    return !InstanceRoot.empty() && PosixEmptyFolderFiles((InstanceRoot + "Temp/").c_str());
}

bool GetTempFolder(std::string& path)
{
    const char* variable = std::getenv(TempFolderVariable);
    if ((variable == nullptr || *variable == '\0') && !InstanceRoot.empty()) {
        path = InstanceRoot + "Temp/";
        return true;
    }
    return GetTempFolderFor(GetProgramFileFolder(), std::getenv(TempFolderVariable), std::getenv("XDG_CACHE_HOME"),
                            std::getenv("HOME"), path);
}
