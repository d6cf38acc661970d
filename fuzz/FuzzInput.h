#pragma once
// What the fuzz targets share: a check that stops the run, and the input
// bytes as a file the readers open by path or as a stream.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

// A broken invariant is a finding, whatever the build's assertions.
inline void FuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The bytes in a memory file of this process, open as a stream from its
// start and by its path; the file goes with the object.
class CFuzzStream {
public:
    CFuzzStream(const std::uint8_t* data, std::size_t size, const char* tag)
    {
        const int fd = memfd_create(tag, 0);
        FuzzCheck(fd >= 0);
        if (size != 0)
            FuzzCheck(::write(fd, data, size) == static_cast<ssize_t>(size));
        Path = "/proc/self/fd/" + std::to_string(fd);
        File = ::fdopen(fd, "rb+");
        FuzzCheck(File != nullptr);
        std::rewind(File);
    }
    ~CFuzzStream() { std::fclose(File); }
    CFuzzStream(const CFuzzStream&) = delete;
    CFuzzStream& operator=(const CFuzzStream&) = delete;

    std::FILE* File;
    std::string Path;
};
