#pragma once
// Starting a program and waiting for its end, on POSIX. The program is
// executed directly with an argument list (no shell), so no argument can
// change what runs; it inherits no descriptor but standard output and error,
// reads standard input from /dev/null and may be given a time limit, after
// which it is killed with the processes it started (it runs in a process
// group of its own). Paths are UTF-8.
#include <string>
#include <vector>

enum class TChildOutcome {
    Exited,     // ExitCode holds its exit status (0 to 255)
    NotStarted, // Error holds the errno of the failed start
    Signalled,  // Signal holds the signal that ended it
    TimedOut,   // killed when the time limit ran out
};

struct TChildRunRequest {
    std::string Program;                // the file executed
    std::vector<std::string> Arguments; // after the program name
    std::string ProgramName;            // argv[0]; empty: the program path
    std::string WorkingFolder;          // empty: the caller's
    int TimeLimitMs = 0;                // 0 or less: no limit
};

struct TChildRunResult {
    TChildOutcome Outcome = TChildOutcome::NotStarted;
    int ExitCode = -1;
    int Signal = 0;
    int Error = 0;
};

// Runs the program and waits for it; the calling thread is blocked.
TChildRunResult RunChildProcess(const TChildRunRequest& request);

// The folder of the running program's file, ending with '/'; empty when the
// system cannot tell.
std::string GetProgramFileFolder();
