#pragma once
// File-system services on POSIX; UTF-8 paths.
#include <cstdint>
#include <string>
#include <vector>

// Grants the owner read and write permission (the read-only attribute cleared).
bool PosixMakeWritable(const char* path);
// Removes a file or an empty folder: 0, or -1 when it is still there.
int PosixRemove(const char* path);
// Copies contents and permission bits, replacing an existing target. The
// target is written beside itself first, so a failed copy leaves it as it
// was; copying a file onto itself fails.
bool PosixCopyFile(const char* source, const char* target);
// Length of an existing file, or -1 when it cannot be opened for reading.
std::int64_t PosixFileLength(const char* path);
bool PosixIsDirectory(const char* path);
// The names of the entries of a folder ("." and ".." left out), in no
// particular order; false when it cannot be read.
bool PosixListFolder(const char* folder, std::vector<std::string>& names);
// Deletes every file of the folder (not its subfolders), each made writable
// first; false when the folder cannot be read.
bool PosixEmptyFolderFiles(const char* folder);
