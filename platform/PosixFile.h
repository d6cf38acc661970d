#pragma once
// Our file layer on POSIX descriptors with 64-bit offsets. Paths are UTF-8,
// as the operating system takes them; callers convert at their edge.
#include <cstddef>
#include <cstdint>

enum class EPosixOpen {
    Read,       // the file must exist
    ReadWrite,  // opened or created; never truncated, position at the start
};

// A descriptor, or -1.
int PosixOpen(const char* path, EPosixOpen mode);
bool PosixClose(int descriptor);

// Origin 0 start, 1 current, 2 end; the new position, or -1.
std::int64_t PosixSeek(int descriptor, std::int64_t offset, int origin);

// Transfer until size bytes have moved, the file ends (read) or an error
// occurs; interrupted calls are resumed. The bytes moved, or -1 when nothing
// moved because of an error.
std::int64_t PosixRead(int descriptor, void* destination, std::size_t size);
std::int64_t PosixWrite(int descriptor, const void* source, std::size_t size);

// Length of the file behind the descriptor, or -1.
std::int64_t PosixDescriptorLength(int descriptor);
