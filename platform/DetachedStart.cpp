/*
 * Launches a program that outlives its caller, and looks up a bare program name in a list of
 * folders. The start forks twice: the middle process exits at once and is reaped here, while its
 * child turns into the program. A close-on-exec pipe from that child tells the caller how the exec
 * went.
 */
#include "DetachedStart.h"
#include "ChildStart.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    // Made before the fork: the children only call what is safe there.
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of args, so args must be complete by now: growing it
    // later could move them.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return false;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        close(devNull);
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The middle process leaves at once; the program's parent becomes init.
        if (fork() != 0)
            _exit(0);
        PrepareChildProcess();
        setsid();
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            if (dup2(devNull, fd) < 0)
                FailInChild(report[1], errno);
        // Marked for closing at the exec rather than closed now, because report[1] must still
        // carry the errno if execv fails.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        execv(argv[0], argv.data());
        FailInChild(report[1], errno);
    }
    close(devNull);
    // The caller's own write end must go before the read below, which would otherwise never see
    // the end of the pipe.
    close(report[1]);
    bool started = false;
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The write end closes at the exec: nothing read means it ran.
        int error = 0;
        ssize_t got;
        do
            got = read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        started = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    }
    close(report[0]);
    return started;
}

std::string FindProgramInPath(const std::string& name, const char* searchPath)
{
    if (name.empty() || name.find('/') != std::string::npos || searchPath == nullptr)
        return {};
    const std::string folders = searchPath;
    std::size_t start = 0;
    // For "/bin:/usr/bin" (13 characters) the pieces run from 0 to 4 and from 5 to 13; start then
    // becomes 14 and the loop ends.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // An empty piece, as in "/bin::/sbin", is skipped, not taken as the current folder.
        if (!folder.empty()) {
            const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
            struct stat info {};
            if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0)
                return path;
        }
        start = end + 1;
    }
    return {};
}
