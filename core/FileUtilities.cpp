#include "FileUtilities.h"

#include <cerrno>
#include <cstring>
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

std::string SystemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "Нет доступа";
    case ENOENT:
        return "Нет такого файла или папки";
    case ENOTDIR:
        return "Путь не является папкой";
    case EISDIR:
        return "Это папка";
    case ENOSPC:
        return "Нет места на диске";
    case EDQUOT:
        return "Превышена дисковая квота";
    case EROFS:
        return "Диск только для чтения";
    case EIO:
        return "Ошибка ввода-вывода";
    case ENAMETOOLONG:
        return "Слишком длинное имя";
    case ELOOP:
        return "Слишком много символических ссылок";
    case EFBIG:
        return "Файл слишком велик";
    default:
        // The system's own words, as they come in the C locale.
        return error != 0 ? Utf8ToCp1251(std::strerror(error)) : std::string("Неизвестная ошибка");
    }
}

std::string WriteErrorText(const char* fileName, int error)
{
    return std::string("Ошибка при записи в файл \"") + (fileName ? fileName : "") + "\": " + SystemErrorText(error);
}
