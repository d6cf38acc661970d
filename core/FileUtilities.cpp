#include "FileUtilities.h"

#include <string>

#include "Cp1251.h"
#include "PosixFileSystem.h"

namespace {

std::string OsPath(const char* name) { return name ? Cp1251ToUtf8(name) : std::string(); }

} // namespace

int DeleteFileForce(const char* fileName)
{
    if (!fileName)
        return -1;
    std::string path = OsPath(fileName);
    PosixMakeWritable(path.c_str());
    return PosixRemove(path.c_str());
}

bool DeleteFileForceOk(const char* fileName) { return DeleteFileForce(fileName) == 0; }

bool CopyFileOverwrite(const char* source, const char* target)
{
    if (!source || !target)
        return false;
    return PosixCopyFile(OsPath(source).c_str(), OsPath(target).c_str());
}

std::int64_t GetFileLength(const char* fileName)
{
    if (!fileName)
        return 0;
    std::int64_t length = PosixFileLength(OsPath(fileName).c_str());
    return length < 0 ? 0 : length;
}

bool IsDirectory(const char* path) { return path && PosixIsDirectory(OsPath(path).c_str()); }
