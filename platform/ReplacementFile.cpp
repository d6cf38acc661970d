#include "ReplacementFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char TemporaryMark[] = ".save-";
constexpr std::size_t RandomPart = 6; // the XXXXXX of mkstemp

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of links ends at; a dangling link gives the name it
// points to, so that the write creates that file. A loop is left to the
// system to refuse.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return current;
        std::string link(buffer, std::size_t(length));
        current = link.front() == '/' ? link : FolderOf(current) + link;
    }
    return current;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// fsync of a folder is refused by some file systems; that is no failure.
bool SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
    const int cause = errno;
    ::close(descriptor);
    errno = cause;
    return synced;
}

} // namespace

CReplacementFile::CReplacementFile(std::string path) : Path(std::move(path)) {}

CReplacementFile::~CReplacementFile()
{
    Abandon();
}

bool CReplacementFile::IsTemporaryOf(const std::string& entry, const std::string& fileName)
{
    const std::string prefix = "." + fileName + TemporaryMark;
    return entry.size() == prefix.size() + RandomPart && entry.compare(0, prefix.size(), prefix) == 0;
}

void CReplacementFile::RemoveStaleTemporaries() const
{
    const std::string folder = FolderOf(RealPath);
    const std::string name = NameOf(RealPath);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        const std::string stale = folder + entry->d_name;
        const int descriptor = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        // A write in progress holds its lock; one that was killed does not.
        struct stat info {};
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(stale.c_str());
        ::close(descriptor);
    }
    ::closedir(dir);
}

bool CReplacementFile::Begin()
{
    Abandon();
    RealPath = FollowLinks(Path);
    // A device or a pipe is written as it is: a rename would put a plain
    // file in its place.
    struct stat existing {};
    if (::stat(RealPath.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        File = std::fopen(RealPath.c_str(), "wb");
        Direct = File != nullptr;
        return Direct;
    }
    // A link the system resolves to a file with no name to write beside
    // (/proc/self/fd/N of a deleted or memory file) is written through.
    struct stat reached {};
    const bool named = ::stat(RealPath.c_str(), &existing) == 0;
    if (::stat(Path.c_str(), &reached) == 0 &&
        (!named || existing.st_dev != reached.st_dev || existing.st_ino != reached.st_ino)) {
        File = std::fopen(Path.c_str(), "wb");
        Direct = File != nullptr;
        return Direct;
    }
    RemoveStaleTemporaries();
    std::string pattern = FolderOf(RealPath) + "." + NameOf(RealPath) + TemporaryMark + "XXXXXX";
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    TemporaryPath = pattern;
    ::flock(descriptor, LOCK_EX);
    File = ::fdopen(descriptor, "wb");
    if (File == nullptr) {
        const int cause = errno;
        ::close(descriptor);
        ::unlink(TemporaryPath.c_str());
        TemporaryPath.clear();
        errno = cause;
        return false;
    }
    return true;
}

bool CReplacementFile::Commit()
{
    if (File == nullptr) {
        errno = EBADF;
        return false;
    }
    errno = 0;
    if (Direct) {
        const bool written = std::fflush(File) == 0 && std::ferror(File) == 0;
        const int cause = errno != 0 ? errno : EIO;
        const bool closed = std::fclose(File) == 0;
        File = nullptr;
        Direct = false;
        if (!written)
            errno = cause;
        return written && closed;
    }
    const int descriptor = ::fileno(File);
    bool good = std::fflush(File) == 0 && std::ferror(File) == 0 && ::fsync(descriptor) == 0;
    if (good) {
        struct stat old {};
        const bool exists = ::stat(RealPath.c_str(), &old) == 0;
        // The group stays where the system lets us keep it.
        if (exists && ::fchown(descriptor, uid_t(-1), old.st_gid) != 0)
            errno = 0;
        const mode_t mode = ForcedMode >= 0 ? mode_t(ForcedMode) : exists ? old.st_mode & 07777 : NewFileMode();
        good = ::fchmod(descriptor, mode) == 0;
    }
    if (!good) {
        if (errno == 0)
            errno = EIO;
        Abandon();
        return false;
    }
    // Renamed while still locked, so that no other save takes it for stale;
    // its contents are on the disk already.
    if (::rename(TemporaryPath.c_str(), RealPath.c_str()) != 0) {
        Abandon();
        return false;
    }
    TemporaryPath.clear();
    std::fclose(File);
    File = nullptr;
    return SyncFolder(FolderOf(RealPath));
}

void CReplacementFile::Abandon()
{
    const int cause = errno;
    if (File != nullptr)
        std::fclose(File);
    File = nullptr;
    Direct = false;
    if (!TemporaryPath.empty())
        ::unlink(TemporaryPath.c_str());
    TemporaryPath.clear();
    errno = cause;
}
