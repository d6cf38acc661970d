#pragma once
// Starting a program and waiting for its end, on POSIX. The program is
// executed directly with an argument list (no shell), so no argument can
// change what runs; it inherits no descriptor but standard output and error,
// reads standard input from /dev/null and may be given a time limit, after
// which it is killed with the processes it started (it runs in a process
// group of its own). Paths are UTF-8.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

enum class TChildOutcome {
    Exited,     // ExitCode holds its exit status (0 to 255)
    NotStarted, // Error holds the errno of the failed start
    Signalled,  // Signal holds the signal that ended it
    TimedOut,   // killed when the time limit ran out
    Stopped,    // killed on the user's request while it was waited for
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

// What a wait for a program asks of the user interface: a modal window with
// the caption and a way to stop, the interface kept alive meanwhile. The
// caption is CP1251.
class TChildWaitPort {
public:
    virtual ~TChildWaitPort() = default;
    virtual void BeginChildWait(const std::string& caption) = 0;
    // Lets the interface run for about ms milliseconds; true once the user
    // has asked to stop the program.
    virtual bool ChildWaitStep(int ms) = 0;
    virtual void EndChildWait() = 0;
};
// The port the program's waits use; null (the default) blocks the caller.
void SetChildWaitPort(TChildWaitPort* port);
TChildWaitPort* GetChildWaitPort();

// Runs the program and waits for its end without a time limit (the
// request's limit is not applied) through the port: a stop kills the
// program's process group and answers Stopped. Without a port it is
// RunChildProcess without the limit.
TChildRunResult RunChildProcessShown(const TChildRunRequest& request, const std::string& caption);

// The folder of the running program's file, ending with '/'; empty when the
// system cannot tell.
std::string GetProgramFileFolder();

// The suite's programs end with an 8-bit status; their codes of the run
// protocol arrive cut to it. Maps 232 to 1000, 231 to 999 and 120 to 888;
// any other status stays as it is.
unsigned MapSolverExitStatus(int status);
// The status a suite program exits with to report a protocol code (the
// inverse of the table above; other codes are cut to 8 bits).
int SolverExitStatusOf(unsigned code);

// A started child whose standard input and output are pipes (standard error
// goes to the output too). It runs in a process group of its own; nothing is
// run through a shell. The object is used by one thread, except Kill, which
// may be called from any thread while the object lives.
class TChildProcess {
public:
    TChildProcess() = default;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;
    // Kills a child still running and reaps it.
    ~TChildProcess();

    // Starts program with arguments (args[0] is the child's argv[0]); false
    // with StartError() set when the pipes or the program cannot be made.
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& folder = {});
    int StartError() const { return m_StartError; }

    // Waits up to timeoutMs for output and reads what is there, at most
    // size bytes: > 0 the count, 0 nothing yet, -1 end of the output (the
    // child and all it started closed it).
    long ReadOutput(char* buffer, std::size_t size, int timeoutMs);
    // Writes to the child's input; false when it has closed it (no SIGPIPE
    // is raised in this process).
    bool WriteInput(const std::string& text);
    // True once the child has ended; its status is kept. Does not wait.
    bool TryReap();
    // Waits for the child's end.
    void WaitForEnd();
    // Sends SIGKILL to the child's process group.
    void Kill();

    bool Started() const { return m_Pid > 0; }
    bool Ended() const { return m_Reaped; }
    // After the end: the exit status, or -1 when a signal ended it.
    int ExitStatus() const { return m_ExitStatus; }
    int TermSignal() const { return m_Signal; }

private:
    void SetStatus(int status);
    void CloseInput();

    std::mutex m_Lock; // the pid against a kill from another thread

    int m_Pid = -1;
    int m_Input = -1;
    int m_Output = -1;
    int m_StartError = 0;
    bool m_Reaped = false;
    int m_ExitStatus = -1;
    int m_Signal = 0;
};
