#pragma once
// Handle wrappers over our file layer, as the result files and the pipeline
// document use them: 64-bit seeks, results instead of exceptions. File names
// are CP1251, as the program holds them.
#include <cstdarg>
#include <cstdint>

struct TFileHandleData;
using TFileHandle = TFileHandleData*;

// What SeekFileHandle answers when the seek fails.
constexpr std::uint32_t kSeekFileHandleFailed = 0xFFFFFFFFu;

// Mode 0: read, the file must exist. Mode 1: write, opened or created, neither
// truncated nor moved to its end. Any other mode, or a failure, gives null.
TFileHandle OpenFileHandle(const char* fileName, int mode);
// Method 0 start, 1 current, 2 end; the low 32 bits of the new position.
std::uint32_t SeekFileHandle(TFileHandle handle, std::int64_t distance, int method);
// Bytes actually moved; 0 on failure.
std::uint32_t ReadFileHandle(TFileHandle handle, void* buffer, std::uint32_t size);
std::uint32_t WriteFileHandle(TFileHandle handle, const void* buffer, std::uint32_t size);
// Writes the formatted text without its terminator, however long it is; a
// null format writes nothing. Bytes written.
std::uint32_t PrintFileHandle(TFileHandle handle, const char* format, ...) __attribute__((format(printf, 2, 3)));
// True when the file was closed; null gives false.
bool CloseFileHandle(TFileHandle handle);
// The descriptor behind the handle, for a status query or a mapping; -1 for
// null. The handle keeps owning it.
int FileHandleDescriptor(TFileHandle handle);
