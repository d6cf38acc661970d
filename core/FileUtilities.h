#pragma once
// File-system utilities on CP1251 path names.
#include <cstdint>
#include <string>

// Clears the read-only state (grants read and write), then deletes: the
// run-time remove result, 0 deleted, -1 not.
int DeleteFileForce(const char* fileName);
bool DeleteFileForceOk(const char* fileName);
// Replaces an existing target; a failed copy leaves the target as it was.
bool CopyFileOverwrite(const char* source, const char* target);
// Length in bytes, 0 when the file cannot be opened.
std::int64_t GetFileLength(const char* fileName);
// True only when the path exists and is a folder.
bool IsDirectory(const char* path);
// The cause of a failed file operation (an errno value) as a text for people.
std::string SystemErrorText(int error);
// "Ошибка при записи в файл" naming the file and the cause.
std::string WriteErrorText(const char* fileName, int error);
