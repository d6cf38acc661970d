// The modal solver on any data file: it ends with one of its exit codes
// after its log lines, never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "DorvikMain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratchFile("dorvik.dat");
    static std::FILE* sink = std::fopen("/dev/null", "w");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || sink == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    std::string program = "Dorvik", option = "1";
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), option.data(), nullptr};
    const int code = DorvikMain(3, argv, nullptr, sink);
    if (code != 1000 && code != 999 && code != 2)
        __builtin_trap();
    return 0;
}
