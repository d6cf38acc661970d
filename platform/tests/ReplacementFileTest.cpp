#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "ReplacementFile.h"

// A path the system resolves to a file without a name of its own (a memory
// file through /proc/self/fd) cannot take a temporary beside its target:
// the write goes through the path, and no file appears elsewhere.
TEST(ReplacementFileTest, AFileReachedOnlyThroughProcIsWrittenThrough)
{
    const int fd = memfd_create("replacement", 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(3, ::write(fd, "old", 3));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    CReplacementFile file(path);
    ASSERT_TRUE(file.Begin());
    ASSERT_EQ(1u, std::fwrite("new text", 8, 1, file.Stream()));
    ASSERT_TRUE(file.Commit());

    char read[16] = {};
    ASSERT_EQ(8, ::pread(fd, read, sizeof read, 0));
    EXPECT_EQ(0, std::memcmp(read, "new text", 8));
    EXPECT_TRUE(file.Temporary().empty());
    ::close(fd);
}
