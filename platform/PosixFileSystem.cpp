/*
 * Offers path-based file services: permissions, removal, copying, length and folder contents.
 * Copying is the involved one: the source is read through the PosixFile calls, while
 * CReplacementFile collects the new contents and puts them in the target's place at Commit. Folder
 * work uses readdir for listing and std::filesystem for emptying.
 */
#include "PosixFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "PosixFile.h"
#include "ReplacementFile.h"

bool PosixMakeWritable(const char* path)
{
    struct stat info {};
    if (!path || ::stat(path, &info) != 0)
        return false;
    // The mask 07777 drops the file type from st_mode and keeps the permission bits; 0444 becomes
    // 0644.
    return ::chmod(path, (info.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

int PosixRemove(const char* path) { return path && std::remove(path) == 0 ? 0 : -1; }

namespace {

bool CopyContents(int from, int to)
{
    char chunk[64 * 1024];
    for (;;) {
        std::int64_t got = PosixRead(from, chunk, sizeof chunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // A short write counts as a failure, since the rest of the chunk would be missing from the
        // copy.
        if (PosixWrite(to, chunk, std::size_t(got)) != got)
            return false;
    }
}

} // namespace

bool PosixCopyFile(const char* source, const char* target)
{
    if (!source || !target) {
        errno = EINVAL;
        return false;
    }
    int from = PosixOpen(source, EPosixOpen::Read);
    if (from < 0)
        return false;
    struct stat sourceInfo {};
    struct stat targetInfo {};
    // From here on each step runs only while ok holds, so the first failure skips the rest, Commit
    // included, and still reaches the close of the source.
    bool ok = ::fstat(from, &sourceInfo) == 0;
    if (ok && !S_ISREG(sourceInfo.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    // Writing a file onto itself would first empty it.
    if (ok && ::stat(target, &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino) {
        errno = EINVAL;
        ok = false;
    }
    CReplacementFile copy(target);
    ok = ok && copy.Begin();
    // The bytes go straight to the descriptor, past the stream's buffer, so Commit's flush has
    // nothing left to write.
    ok = ok && CopyContents(from, ::fileno(copy.Stream()));
    // The copy keeps the time of its source, as the copy of a result set
    // must keep the order in which its files were written.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    // Set after the last write, which would otherwise move the modification time again.
    ok = ok && ::futimens(::fileno(copy.Stream()), times) == 0;
    copy.SetMode(sourceInfo.st_mode);
    ok = ok && copy.Commit();
    // Closing the source may change errno, so the cause is kept for the caller; the destructor of
    // copy preserves it likewise.
    const int cause = errno;
    PosixClose(from);
    errno = cause;
    return ok;
}

std::int64_t PosixFileLength(const char* path)
{
    int descriptor = PosixOpen(path, EPosixOpen::Read);
    if (descriptor < 0)
        return -1;
    std::int64_t length = PosixDescriptorLength(descriptor);
    PosixClose(descriptor);
    return length;
}

bool PosixIsDirectory(const char* path)
{
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder.
    return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixListFolder(const char* folder, std::vector<std::string>& names)
{
    // Cleared before the folder is opened, so a failure leaves no names from an earlier call.
    names.clear();
    DIR* dir = folder != nullptr ? ::opendir(folder) : nullptr;
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return true;
}

bool PosixEmptyFolderFiles(const char* folder)
{
    std::error_code error;
    // A null folder becomes an empty path, which cannot be opened and so gives false.
    std::filesystem::directory_iterator it(folder != nullptr ? folder : "", error);
    if (error)
        return false;
    for (const auto& entry : it) {
        std::error_code ignored;
        // A link to a folder counts as a folder and stays. A file that cannot be removed is passed
        // over, and the answer is still true.
        if (!entry.is_directory(ignored)) {
            PosixMakeWritable(entry.path().c_str());
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    return true;
}
