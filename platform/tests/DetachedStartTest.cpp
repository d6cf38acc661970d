#include "DetachedStart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

fs::path MakeFolder()
{
    char pattern[] = "/tmp/kestrune-detached-XXXXXX";
    return ::mkdtemp(pattern) ? fs::path(pattern) : fs::path();
}
} // namespace

// The started program runs on its own: it writes into a pipe the test reads,
// so the test waits on the program, not on the clock.
TEST(DetachedStartTest, TheProgramRunsWithItsArgumentsAsGiven)
{
    const fs::path root = MakeFolder();
    ASSERT_FALSE(root.empty());
    const std::string fifo = (root / "said").string();
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // A quote or a semicolon in an argument stays a character of the text.
    ASSERT_TRUE(StartDetachedProcess("/bin/sh", {"-c", "printf '%s' \"$0\" > \"$1\"", "a;b 'c'", fifo}));
    std::ifstream in(fifo);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ("a;b 'c'", said);
    EXPECT_FALSE(StartDetachedProcess((root / "missing").string(), {}));
    fs::remove_all(root);
}

TEST(DetachedStartTest, TheSearchPathGivesTheFirstExecutableOfTheName)
{
    const fs::path root = MakeFolder();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    fs::create_directories(root / "c");
    std::ofstream(root / "a" / "calc") << "not executable";
    std::ofstream(root / "b" / "calc") << "#!/bin/sh\n";
    std::ofstream(root / "c" / "calc") << "#!/bin/sh\n";
    fs::permissions(root / "b" / "calc", fs::perms::owner_all);
    fs::permissions(root / "c" / "calc", fs::perms::owner_all);
    const std::string path = (root / "a").string() + "::" + (root / "b").string() + ":" + (root / "c").string();
    EXPECT_EQ((root / "b" / "calc").string(), FindProgramInPath("calc", path.c_str()));
    EXPECT_EQ("", FindProgramInPath("other", path.c_str()));
    EXPECT_EQ("", FindProgramInPath("b/calc", root.c_str()));
    EXPECT_EQ("", FindProgramInPath("calc", nullptr));
    fs::remove_all(root);
}
