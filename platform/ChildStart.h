#pragma once
// What both ways of starting a child do between fork and exec.
#include <csignal>
#include <unistd.h>

// Written by the child when it could not become the program.
[[noreturn]] inline void FailInChild(int pipeFd, int error)
{
    ssize_t ignored = write(pipeFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// The child starts with no blocked signals, the default SIGPIPE and a group of
// its own, so that a kill of the group takes what it started too.
inline void PrepareChildProcess()
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    setpgid(0, 0);
}
