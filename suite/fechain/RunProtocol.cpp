/*
 * Carries a run's dialogue with its runner: lines go out on standard output from rank 0, and a
 * stop word comes in on standard input. The rank and broadcast calls are made only once MPI is
 * initialized, so the same code serves a plain process.
 */
#include "RunProtocol.h"

#include <cstdio>
#include <mpi.h>
#include <poll.h>
#include <unistd.h>

std::string CommandOption(int argc, char** argv, const char* key)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == key)
            return argv[i + 1];
    return {};
}

int RunStatus(unsigned code)
{
    // 1000 becomes 232 and 999 becomes 231; small codes stay as they are.
    return static_cast<int>(code & 0xFFu);
}

bool TRunProtocol::IsMaster() const
{
    int initialized = 0;
    MPI_Initialized(&initialized);
    int rank = 0;
    if (initialized != 0)
        MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    return rank == 0;
}

void TRunProtocol::Log(const std::string& line) const
{
    if (!IsMaster())
        return;
    std::printf("%s\r\n", line.c_str());
    std::fflush(stdout);
}

void TRunProtocol::Steps(int count) const
{
    Log(" <SMPB> " + std::to_string(count));
}

void TRunProtocol::StepDone(int step, const std::string& text) const
{
    Log(" <PPB> " + std::to_string(step) + " " + text);
}

bool TRunProtocol::StopRequested()
{
    int flag = stop ? 1 : 0;
    if (!stop && IsMaster()) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        // A zero timeout keeps the run from waiting on input; a closed input ends the loop through
        // a read of 0.
        while (poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                break;
            seen.append(buffer, static_cast<std::size_t>(got));
            if (seen.size() > 4096)
                seen.erase(0, seen.size() - 16);
        }
        flag = seen.find("exit") != std::string::npos ? 1 : 0;
    }
    int initialized = 0;
    MPI_Initialized(&initialized);
    // Rank 0's answer overwrites every rank's flag, so all ranks stop at the same call; once set,
    // stop stays set.
    if (initialized != 0)
        MPI_Bcast(&flag, 1, MPI_INT, 0, MPI_COMM_WORLD);
    stop = flag != 0;
    return stop;
}

int TRunProtocol::Fail(unsigned code, const std::string& why) const
{
    Log(name + ": " + why);
    return RunStatus(code);
}

unsigned TRunProtocol::Refuse(unsigned code, const std::string& why) const
{
    Log(name + ": " + why);
    return code;
}

unsigned AgreedCode(unsigned code)
{
    int initialized = 0;
    MPI_Initialized(&initialized);
    if (initialized != 0)
        MPI_Bcast(&code, 1, MPI_UNSIGNED, 0, MPI_COMM_WORLD);
    return code;
}
