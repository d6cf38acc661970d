#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Everything the child writes until its output ends.
std::string ReadAll(TChildProcess& child)
{
    std::string text;
    char buffer[256];
    for (;;) {
        const long got = child.ReadOutput(buffer, sizeof buffer, 1000);
        if (got < 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool StartShell(TChildProcess& child, const std::string& script)
{
    return child.Start("/bin/sh", {"sh", "-c", script});
}

} // namespace

TEST(SolverExitStatus, TheProtocolCodesMapBothWays)
{
    EXPECT_EQ(1000u, MapSolverExitStatus(232));
    EXPECT_EQ(999u, MapSolverExitStatus(231));
    EXPECT_EQ(888u, MapSolverExitStatus(120));
    for (int plain : {0, 1, 3, 127, 255})
        EXPECT_EQ(static_cast<unsigned>(plain), MapSolverExitStatus(plain));
    for (unsigned code : {1000u, 999u, 888u})
        EXPECT_EQ(code, MapSolverExitStatus(SolverExitStatusOf(code)));
    EXPECT_EQ(5, SolverExitStatusOf(5));
}

TEST(ChildPipes, OutputAndErrorAreReadToTheEndAndTheStatusKept)
{
    TChildProcess child;
    ASSERT_TRUE(StartShell(child, "printf 'one\\n'; printf 'two' >&2; exit 7"));
    EXPECT_EQ("one\ntwo", ReadAll(child));
    child.WaitForEnd();
    EXPECT_TRUE(child.Ended());
    EXPECT_EQ(7, child.ExitStatus());
}

TEST(ChildPipes, InputReachesTheChild)
{
    TChildProcess child;
    ASSERT_TRUE(StartShell(child, "head -c 4"));
    EXPECT_TRUE(child.WriteInput("exit"));
    EXPECT_EQ("exit", ReadAll(child));
    child.WaitForEnd();
    EXPECT_EQ(0, child.ExitStatus());
}

TEST(ChildPipes, AWriteToAClosedInputFailsWithoutEndingUs)
{
    TChildProcess child;
    ASSERT_TRUE(StartShell(child, "exec 0<&-; echo closed; sleep 5"));
    EXPECT_EQ(0, std::string("closed\n").compare(0, 7, [&] {
        char buffer[16] = {};
        long got = 0;
        while (got == 0)
            got = child.ReadOutput(buffer, sizeof buffer, 1000);
        return std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }()));
    // A large write cannot sit in the pipe's buffer: it must meet EPIPE.
    EXPECT_FALSE(child.WriteInput(std::string(1 << 20, 'x')));
    EXPECT_FALSE(child.WriteInput("exit"));
    child.Kill();
    child.WaitForEnd();
    EXPECT_EQ(-1, child.ExitStatus());
}

TEST(ChildPipes, AKillTakesTheWholeGroupAndTheReapDoesNotWait)
{
    TChildProcess child;
    // The grandchild holds the output open: only a group kill ends the read.
    ASSERT_TRUE(StartShell(child, "sleep 30 & sleep 30"));
    EXPECT_FALSE(child.TryReap());
    char buffer[16];
    EXPECT_EQ(0, child.ReadOutput(buffer, sizeof buffer, 10));
    child.Kill();
    EXPECT_EQ("", ReadAll(child));
    child.WaitForEnd();
    EXPECT_TRUE(child.TryReap());
    EXPECT_EQ(9, child.TermSignal());
    child.Kill(); // harmless once reaped
}

TEST(ChildPipes, AProgramThatCannotStartReportsItsError)
{
    TChildProcess child;
    EXPECT_FALSE(child.Start("/no/such/program", {"program"}));
    EXPECT_EQ(ENOENT, child.StartError());
    EXPECT_FALSE(child.Started());
}

TEST(ChildPipes, TheFirstArgumentIsTheChildsOwnName)
{
    TChildProcess child;
    ASSERT_TRUE(child.Start("/bin/sh", {"Tesvik", "-c", "printf '%s' \"$0\""}));
    EXPECT_EQ("Tesvik", ReadAll(child));
}
