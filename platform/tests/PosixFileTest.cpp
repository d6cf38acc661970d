#include "PosixFile.h"
#include "PosixFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PosixFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-platform-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + m_Folder + "'";
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    std::string PathOf(const char* name) const { return m_Folder + "/" + name; }

    std::string m_Folder;
};

} // namespace

TEST_F(PosixFileTest, ReadWriteOpenCreatesWithoutTruncating)
{
    std::string path = PathOf("file.bin");
    EXPECT_EQ(-1, PosixOpen(path.c_str(), EPosixOpen::Read));
    int fd = PosixOpen(path.c_str(), EPosixOpen::ReadWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(5, PosixWrite(fd, "12345", 5));
    EXPECT_TRUE(PosixClose(fd));

    fd = PosixOpen(path.c_str(), EPosixOpen::ReadWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(5, PosixDescriptorLength(fd));
    EXPECT_EQ(0, PosixSeek(fd, 0, 1)) << "opened at the start";
    char back[8] = {};
    EXPECT_EQ(5, PosixRead(fd, back, sizeof back)) << "a read stops at the end of the file";
    EXPECT_EQ(0, PosixRead(fd, back, sizeof back));
    EXPECT_EQ(-1, PosixSeek(fd, 0, 3));
    EXPECT_TRUE(PosixClose(fd));
    EXPECT_FALSE(PosixClose(-1));
    EXPECT_EQ(-1, PosixOpen(nullptr, EPosixOpen::Read));
}

TEST_F(PosixFileTest, CopyKeepsPermissionBitsAndLeavesNoTemporary)
{
    std::string source = PathOf("source.sh");
    std::string target = PathOf("target.sh");
    int fd = PosixOpen(source.c_str(), EPosixOpen::ReadWrite);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(3, PosixWrite(fd, "abc", 3));
    PosixClose(fd);
    ASSERT_EQ(0, ::chmod(source.c_str(), 0750));

    ASSERT_TRUE(PosixCopyFile(source.c_str(), target.c_str()));
    struct stat info {};
    ASSERT_EQ(0, ::stat(target.c_str(), &info));
    EXPECT_EQ(0750u, info.st_mode & 07777);
    EXPECT_EQ(3, PosixFileLength(target.c_str()));

    std::string listing = "ls -A '" + m_Folder + "' | wc -l | grep -qx 2";
    EXPECT_EQ(0, std::system(listing.c_str())) << "only the source and the target are there";

    EXPECT_FALSE(PosixCopyFile(m_Folder.c_str(), PathOf("folder-copy").c_str())) << "a folder is not copied";
}

TEST_F(PosixFileTest, MakeWritableAndRemove)
{
    std::string path = PathOf("locked.txt");
    int fd = PosixOpen(path.c_str(), EPosixOpen::ReadWrite);
    ASSERT_GE(fd, 0);
    PosixClose(fd);
    ASSERT_EQ(0, ::chmod(path.c_str(), 0400));
    EXPECT_TRUE(PosixMakeWritable(path.c_str()));
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    EXPECT_EQ(0, PosixRemove(path.c_str()));
    EXPECT_EQ(-1, PosixRemove(path.c_str()));
    EXPECT_FALSE(PosixMakeWritable(path.c_str()));
    EXPECT_EQ(-1, PosixFileLength(path.c_str()));
    EXPECT_TRUE(PosixIsDirectory(m_Folder.c_str()));
}
