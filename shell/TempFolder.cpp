#include "TempFolder.h"

#include <cerrno>
#include <csignal>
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
    for (std::size_t at = 1; at < folder.size(); ++at) {
        if (folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

// The parent of a folder that ends with '/'.
std::string ParentOf(const std::string& folder)
{
    const std::size_t slash = folder.find_last_of('/', folder.size() >= 2 ? folder.size() - 2 : 0);
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
} // namespace

bool GetTempFolderFor(const std::string& programFolder, const char* overrideFolder, const char* cacheHome,
                      const char* home, std::string& path)
{
    std::vector<std::string> candidates;
    if (overrideFolder != nullptr && *overrideFolder != '\0') {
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
constexpr const char* EditionMarkName = "edition";
}

bool MakeInstanceFolders()
{
    if (!InstanceRoot.empty())
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temp = std::getenv("TMPDIR");
    std::string base = runtime && runtime[0] == '/' ? runtime : temp && temp[0] == '/' ? temp : "/tmp";
    std::string pattern = WithSlash(base) + "kestrune-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return false;
    const std::string root = WithSlash(pattern);
    if (mkdir((root + "Temp").c_str(), 0700) != 0 || mkdir((root + "Reports").c_str(), 0700) != 0) {
        std::filesystem::remove_all(root);
        return false;
    }
    InstanceRoot = root;
    SetReportsFolder(root + "Reports/");
    return true;
}

void RemoveInstanceFolders()
{
    if (InstanceRoot.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(InstanceRoot, ignored);
    InstanceRoot.clear();
    SetReportsFolder(std::string());
}

namespace {
// The display this instance shows on; spaces would end the mark's word.
std::string DisplayName()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string name = x && *x ? x : wayland && *wayland ? std::string("wayland:") + wayland : "-";
    for (char& c : name)
        if (c == ' ' || c == '\t' || c == '\n')
            c = '_';
    return name;
}
} // namespace

int CountLiveInstancesOf(const std::string& base, const std::string& own, int edition, const std::string& display)
{
    std::error_code error;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("kestrune-", 0) != 0 || WithSlash(entry.path().string()) == WithSlash(own))
            continue;
        std::FILE* mark = std::fopen((entry.path() / EditionMarkName).c_str(), "r");
        if (mark == nullptr)
            continue;
        int theirs = -1;
        long pid = 0;
        char where[256] = {};
        const bool read = std::fscanf(mark, "%d %ld %255s", &theirs, &pid, where) == 3;
        std::fclose(mark);
        // A folder left by a crashed instance names a process that is gone.
        if (read && theirs == edition && display == where && pid > 0 &&
            (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            ++count;
    }
    return count;
}

int MarkInstanceEdition(int edition)
{
    if (InstanceRoot.empty())
        return 0;
    if (std::FILE* mark = std::fopen((InstanceRoot + EditionMarkName).c_str(), "w")) {
        std::fprintf(mark, "%d %ld %s\n", edition, static_cast<long>(::getpid()), DisplayName().c_str());
        std::fclose(mark);
    }
    return CountLiveInstancesOf(ParentOf(InstanceRoot), InstanceRoot, edition, DisplayName());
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
