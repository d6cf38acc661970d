// Runs of the suite's programs from the tests: a shell command line whose
// exit status comes back as the program's own code (a Linux status keeps 8
// bits, so 1000 arrives as 232 and 999 as 231), and the log it left.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

// -1 when the command could not run or did not exit by itself.
inline int RunProgramLine(const std::string& line)
{
    const int status = std::system(line.c_str());
    if (status == -1 || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    return code == 232 ? 1000 : (code == 231 ? 999 : code);
}

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
