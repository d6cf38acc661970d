// A protocol-only pipeline solver for the runner's tests: it speaks the run
// protocol of the suite's pipeline solvers and computes nothing. Command line:
// the data file path, then the solver's own options. It announces its steps
// on the progress bar, ends with 999 (status 231) when "exit" arrives on its
// input, with 1000 (status 232) otherwise, and with 1 when the data file
// cannot be read.
#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "Cp1251.h"

#ifndef KESTRUNE_SOLVER_NAME
#define KESTRUNE_SOLVER_NAME "solver"
#endif

namespace {
constexpr int Steps = 5;

// True once the 4 bytes "exit" have come in; never waits.
bool ExitRequested(std::string& seen)
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    while (poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) {
        char buffer[64];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return seen.find("exit") != std::string::npos;
}
} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) {
        std::printf("%s: не задан файл исходных данных\r\n", KESTRUNE_SOLVER_NAME);
        return 1;
    }
    // The command line is CP1251, as the program's texts.
    std::FILE* data = std::fopen(Cp1251ToUtf8(argv[1]).c_str(), "rb");
    if (data == nullptr) {
        std::printf("%s: нет файла \"%s\"\r\n", KESTRUNE_SOLVER_NAME, argv[1]);
        return 1;
    }
    std::fclose(data);
    std::printf("%s\r\n <SMPB> %d\r\n", KESTRUNE_SOLVER_NAME, Steps);
    std::string seen;
    for (int step = 1; step <= Steps; ++step) {
        if (ExitRequested(seen)) {
            std::printf("Расчет прерван\r\n");
            return 231;
        }
        std::printf(" <PPB> %d Шаг %d\r\n", step, step);
    }
    std::printf(" <SMPB> 0\r\nРасчет завершен\r\n");
    return 232;
}
