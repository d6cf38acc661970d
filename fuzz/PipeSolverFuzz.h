#pragma once
// A solver on the modal run's modes given any data file (and no modes
// beside it): it ends with one of its exit codes after its log lines, never
// crashes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"

inline int FuzzPipeSolver(const std::uint8_t* data, std::size_t size, const char* name,
                          int (*solverMain)(int, char**, std::FILE*, std::FILE*))
{
    static const std::string path = FuzzScratchFile(std::string(name) + ".dat");
    static std::FILE* sink = std::fopen("/dev/null", "w");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || sink == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    std::string program = name;
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    const int code = solverMain(2, argv, nullptr, sink);
    FuzzCheck(code == 1000 || code == 999 || code == 2);
    return 0;
}
