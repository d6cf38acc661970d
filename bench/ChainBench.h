#pragma once
// What the solver chain's benchmarks share: a folder for their files, the
// runs of a chain program and the figures read from a run's log.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder under the temp folder named after the benchmark and the
// process, removed with its files when the benchmarks end.
class TBenchFolder {
public:
    explicit TBenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~TBenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;
    const std::filesystem::path path;
};

// The peak resident memory that /usr/bin/time -f '%M' wrote (kB) as MB, 0
// without the file; its last line, since a program's exit code other than 0
// is a line before it.
inline double PeakMegabytes(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            last = line;
    return std::atof(last.c_str()) / 1024.0;
}

// The start of a command that runs a chain program on that many MPI ranks
// (nothing for one), each rank on one BLAS thread: ranks that each start a
// BLAS thread per core only fight over them.
inline std::string MpiLauncher(int ranks)
{
    if (ranks <= 1)
        return std::string();
    return std::string("OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1} mpirun ") +
           (::geteuid() == 0 ? "--allow-run-as-root " : "") + "--oversubscribe -np " + std::to_string(ranks) + " ";
}

// Whether the peer and the tool that gives its peak memory are installed.
inline bool HaveCalculixAndTime()
{
    return std::system("command -v ccx > /dev/null 2>&1 && test -x /usr/bin/time") == 0;
}

// The number after a key in the run's log (0 when the key is missing).
inline double LogFigure(const std::string& log, const std::string& key)
{
    const std::size_t at = log.rfind(key);
    return at == std::string::npos ? 0.0 : std::atof(log.c_str() + at + key.size());
}

// The command once an iteration; a run that does not end as the chain
// program's success (exit code 1000, 232 here) stops the benchmark with
// the program's name. The log the runs wrote to stem.log.
inline std::string RunChainProgram(benchmark::State& state, const std::string& command, const std::string& program,
                                   const std::string& stem)
{
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 232) {
            state.SkipWithError((program + " failed").c_str());
            break;
        }
    }
    std::ifstream in(stem + ".log", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
