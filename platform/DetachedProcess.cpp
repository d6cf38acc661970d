// A program started to run on by itself: the start is checked, the end is
// not waited for. A child in between lets the program go to init, so that no
// zombie is left behind when it ends.
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "ChildStart.h"

int StartDetachedProcess(const std::string& program, const std::vector<std::string>& args)
{
    // Everything the children need is made before the forks.
    std::vector<std::string> copies;
    copies.push_back(program);
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0)
        return errno;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        close(devNull);
        return error;
    }
    const pid_t middle = fork();
    if (middle < 0) {
        const int error = errno;
        close(devNull);
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (middle == 0) {
        const pid_t pid = fork();
        if (pid < 0)
            FailInChild(report[1], errno);
        if (pid > 0)
            _exit(0);
        PrepareChildProcess();
        if (dup2(devNull, STDIN_FILENO) < 0)
            FailInChild(report[1], errno);
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        execv(argv[0], argv.data());
        FailInChild(report[1], errno);
    }
    close(devNull);
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes at the program's exec, or carries the errno first.
    int error = 0;
    ssize_t got;
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == sizeof error ? error : 0;
}
