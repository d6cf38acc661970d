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
} // namespace

TChildRunResult RunChildProcess(const TChildRunRequest& request)
{
    TChildRunResult result;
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
        return result;
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        result.Error = errno;
        close(devNull);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        result.Error = errno;
        close(devNull);
        close(report[0]);
        close(report[1]);
        return result;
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
    const bool limited = request.TimeLimitMs > 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.TimeLimitMs);

    int childError = 0;
    ssize_t got;
    do
        got = read(report[0], &childError, sizeof childError);
    while (got < 0 && errno == EINTR);
    close(report[0]);

    int status = 0;
    if (got == sizeof childError) {
        WaitForChild(pid, status, false, deadline);
        result.Error = childError;
        return result;
    }
    if (!WaitForChild(pid, status, limited, deadline)) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        WaitForChild(pid, status, false, deadline);
        result.Outcome = TChildOutcome::TimedOut;
        return result;
    }
    if (WIFEXITED(status)) {
        result.Outcome = TChildOutcome::Exited;
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.Outcome = TChildOutcome::Signalled;
        result.Signal = WTERMSIG(status);
    } else {
        result.Outcome = TChildOutcome::Signalled;
    }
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
