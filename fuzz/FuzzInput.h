#pragma once
// What the fuzz targets share: a check that stops the run, the input bytes
// as a file the readers open by path or as a stream, and a scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/mman.h>
#include <sys/types.h>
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

// A folder of this process in the temporary folder for the files a target
// hands its readers and what they write beside them; made on first use and
// removed with all it holds when the run ends.
inline const std::string& FuzzScratchFolder()
{
    // Plain storage: the removal at exit runs after static objects are gone.
    static char made[4096];
    static pid_t owner;
    static const std::string folder = [] {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/kestrune-fuzz-XXXXXX";
        FuzzCheck(pattern.size() < sizeof made && ::mkdtemp(pattern.data()) != nullptr);
        pattern.copy(made, pattern.size());
        owner = ::getpid();
        std::atexit([] {
            // A child of the run (a solver a target starts) leaves it alone.
            if (::getpid() != owner)
                return;
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern;
    }();
    return folder;
}

// A file of that folder.
inline std::string FuzzScratchFile(const std::string& name)
{
    return FuzzScratchFolder() + "/" + name;
}
