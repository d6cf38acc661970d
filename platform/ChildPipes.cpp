#include "ChildProcess.h"
#include "ChildStart.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// The solvers' protocol codes do not fit an 8-bit status; this table is the
// one place where the two meet.
struct TStatusCode {
    int Status;
    unsigned Code;
};
constexpr std::array<TStatusCode, 3> kStatusCodes{{{232, 1000}, {231, 999}, {120, 888}}};
} // namespace

unsigned MapSolverExitStatus(int status)
{
    for (const TStatusCode& entry : kStatusCodes)
        if (entry.Status == status)
            return entry.Code;
    return static_cast<unsigned>(status);
}

int SolverExitStatusOf(unsigned code)
{
    for (const TStatusCode& entry : kStatusCodes)
        if (entry.Code == code)
            return entry.Status;
    return static_cast<int>(code & 0xFF);
}

TChildProcess::~TChildProcess()
{
    if (Started() && !m_Reaped) {
        Kill();
        WaitForEnd();
    }
    CloseFd(m_Input);
    CloseFd(m_Output);
}

bool TChildProcess::Start(const std::string& program, const std::vector<std::string>& args, const std::string& folder)
{
    if (Started()) {
        m_StartError = EBUSY;
        return false;
    }
    // Everything the child needs is made before the fork.
    std::vector<std::string> argStore = args.empty() ? std::vector<std::string>{program} : args;
    std::vector<char*> argv;
    for (std::string& arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const char* path = program.c_str();
    const char* workFolder = folder.empty() ? nullptr : folder.c_str();

    int input[2], output[2], report[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        m_StartError = errno;
        return false;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        m_StartError = errno;
        close(input[0]);
        close(input[1]);
        return false;
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        m_StartError = errno;
        for (int fd : {input[0], input[1], output[0], output[1]})
            close(fd);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        m_StartError = errno;
        for (int fd : {input[0], input[1], output[0], output[1], report[0], report[1]})
            close(fd);
        return false;
    }
    if (pid == 0) {
        PrepareChildProcess();
        if (dup2(input[0], STDIN_FILENO) < 0 || dup2(output[1], STDOUT_FILENO) < 0 || dup2(output[1], STDERR_FILENO) < 0)
            FailInChild(report[1], errno);
        if (workFolder != nullptr && chdir(workFolder) != 0)
            FailInChild(report[1], errno);
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        execv(path, argv.data());
        FailInChild(report[1], errno);
    }
    setpgid(pid, pid);
    close(input[0]);
    close(output[1]);
    close(report[1]);
    int childError = 0;
    ssize_t got;
    do
        got = read(report[0], &childError, sizeof childError);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == sizeof childError) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        close(input[1]);
        close(output[0]);
        m_StartError = childError;
        return false;
    }
    fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Pid = pid;
    }
    m_Input = input[1];
    m_Output = output[0];
    return true;
}

long TChildProcess::ReadOutput(char* buffer, std::size_t size, int timeoutMs)
{
    if (m_Output < 0)
        return -1;
    pollfd waitFor{m_Output, POLLIN, 0};
    const int ready = poll(&waitFor, 1, timeoutMs);
    if (ready <= 0)
        return 0;
    const ssize_t got = read(m_Output, buffer, size);
    if (got > 0)
        return static_cast<long>(got);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    CloseFd(m_Output);
    return -1;
}

bool TChildProcess::WriteInput(const std::string& text)
{
    if (m_Input < 0)
        return false;
    // A child that closed its input must not end this program: SIGPIPE is
    // held back on this thread for the write and a pending one taken away.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t put = write(m_Input, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    if (!ok && errno == EPIPE) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
        }
        CloseInput();
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

void TChildProcess::CloseInput() { CloseFd(m_Input); }

void TChildProcess::SetStatus(int status)
{
    m_Reaped = true;
    if (WIFEXITED(status)) {
        m_ExitStatus = WEXITSTATUS(status);
    } else {
        m_ExitStatus = -1;
        m_Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
}

bool TChildProcess::TryReap()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Pid <= 0 || m_Reaped)
        return m_Reaped;
    int status = 0;
    pid_t done;
    do
        done = waitpid(m_Pid, &status, WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == m_Pid)
        SetStatus(status);
    else if (done < 0)
        m_Reaped = true; // not ours any more: nothing to wait for
    return m_Reaped;
}

void TChildProcess::WaitForEnd()
{
    int status = 0;
    pid_t pid;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Pid <= 0 || m_Reaped)
            return;
        pid = m_Pid;
    }
    // Only this thread reaps, so the pid stays ours while we wait unlocked.
    pid_t done;
    do
        done = waitpid(pid, &status, 0);
    while (done < 0 && errno == EINTR);
    std::lock_guard<std::mutex> lock(m_Lock);
    if (done == pid)
        SetStatus(status);
    else
        m_Reaped = true;
}

void TChildProcess::Kill()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // A reaped child's pid may belong to someone else by now.
    if (m_Pid <= 0 || m_Reaped)
        return;
    kill(-m_Pid, SIGKILL);
    kill(m_Pid, SIGKILL);
}
