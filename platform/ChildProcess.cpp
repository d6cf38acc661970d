#include "ChildProcess.h"
#include "ChildStart.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Waits for the child; false when it had not ended by the deadline.
bool WaitForChild(pid_t pid, int& status, bool limited, std::chrono::steady_clock::time_point deadline)
{
    if (!limited) {
        while (waitpid(pid, &status, 0) < 0)
            if (errno != EINTR)
                return true;
        return true;
    }
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        if (pause < std::chrono::milliseconds(20))
            pause *= 2;
    }
}

// The status of an ended child as the result's outcome.
void SetEndStatus(TChildRunResult& result, int status)
{
    if (WIFEXITED(status)) {
        result.Outcome = TChildOutcome::Exited;
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.Outcome = TChildOutcome::Signalled;
        result.Signal = WTERMSIG(status);
    } else {
        result.Outcome = TChildOutcome::Signalled;
    }
}

TChildWaitPort* WaitPort = nullptr;

// Starts the child in a group of its own; its pid, or -1 with result.Error
// set when it could not become the program (it is then reaped).
pid_t StartChild(const TChildRunRequest& request, TChildRunResult& result)
{
    // Everything the child needs is made before the fork: after it, the
    // child calls only what is safe in a copy of a threaded process.
    std::vector<std::string> args;
    args.push_back(request.ProgramName.empty() ? request.Program : request.ProgramName);
    args.insert(args.end(), request.Arguments.begin(), request.Arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const char* program = request.Program.c_str();
    const char* folder = request.WorkingFolder.empty() ? nullptr : request.WorkingFolder.c_str();

    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0) {
        result.Error = errno;
        return -1;
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        result.Error = errno;
        close(devNull);
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        result.Error = errno;
        close(devNull);
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (pid == 0) {
        PrepareChildProcess();
        if (dup2(devNull, STDIN_FILENO) < 0)
            FailInChild(report[1], errno);
        if (folder != nullptr && chdir(folder) != 0)
            FailInChild(report[1], errno);
        // Nothing of the caller's but the standard streams goes along.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        execv(program, argv.data());
        FailInChild(report[1], errno);
    }
    setpgid(pid, pid);
    close(devNull);
    close(report[1]);

    int childError = 0;
    ssize_t got;
    do
        got = read(report[0], &childError, sizeof childError);
    while (got < 0 && errno == EINTR);
    close(report[0]);

    if (got == sizeof childError) {
        int status = 0;
        WaitForChild(pid, status, false, {});
        result.Error = childError;
        return -1;
    }
    return pid;
}

// Ends the child and what it started (they share its group) and reaps it.
void KillChildGroup(pid_t pid, int& status)
{
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    WaitForChild(pid, status, false, {});
}

} // namespace

TChildRunResult RunChildProcess(const TChildRunRequest& request)
{
    TChildRunResult result;
    const bool limited = request.TimeLimitMs > 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.TimeLimitMs);
    const pid_t pid = StartChild(request, result);
    if (pid < 0)
        return result;
    int status = 0;
    if (!WaitForChild(pid, status, limited, deadline)) {
        KillChildGroup(pid, status);
        result.Outcome = TChildOutcome::TimedOut;
        return result;
    }
    SetEndStatus(result, status);
    return result;
}

void SetChildWaitPort(TChildWaitPort* port)
{
    WaitPort = port;
}

TChildWaitPort* GetChildWaitPort()
{
    return WaitPort;
}

TChildRunResult RunChildProcessShown(const TChildRunRequest& request, const std::string& caption)
{
    TChildWaitPort* port = WaitPort;
    if (port == nullptr) {
        TChildRunRequest unlimited = request;
        unlimited.TimeLimitMs = 0;
        return RunChildProcess(unlimited);
    }
    TChildRunResult result;
    const pid_t pid = StartChild(request, result);
    if (pid < 0)
        return result;
    port->BeginChildWait(caption);
    bool stopped = false;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (port->ChildWaitStep(20)) {
            KillChildGroup(pid, status);
            stopped = true;
            break;
        }
    }
    port->EndChildWait();
    SetEndStatus(result, status);
    if (stopped && result.Outcome == TChildOutcome::Signalled)
        result.Outcome = TChildOutcome::Stopped;
    return result;
}

std::string GetProgramFileFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
