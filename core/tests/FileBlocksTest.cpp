/*
 * Exercises block transfers over C streams, memory cursors, descriptors and file handles, along
 * with helpers for copying, deleting and measuring files. The families report a short transfer
 * differently: streams throw a text, descriptors throw the integer 0, and handles return the
 * number of bytes moved. Tests that touch the disk work in a temporary folder of their own.
 * Further tests decode the packed system version and check the scoped limit that memory reads
 * obey. Many cases go on using a stream or cursor after a failure, to show what state it is left
 * in.
 */
#include "FileBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "FileHandle.h"
#include "FileUtilities.h"
#include "OsVersion.h"
#include "TextError.h"

namespace {

// A fresh folder per test, removed with what is left in it.
class FileBlocksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must be a writable array, because mkdtemp replaces the X characters in place with the
        // unique part.
        char pattern[] = "/tmp/kestrune-fileblocks-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + m_Folder + "'";
        // The folder goes with whatever the test left in it, so tests need not delete their files.
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    std::string PathOf(const char* name) const { return m_Folder + "/" + name; }
    // The assertions return from this helper, not from the calling test, which runs on after a
    // failed one.
    void WriteFile(const std::string& path, const std::string& content) const
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(content.size(), std::fwrite(content.data(), 1, content.size(), f));
        std::fclose(f);
    }
    std::string ReadFile(const std::string& path) const
    {
        std::string content;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        // The marker keeps a missing file distinct from an empty one, which gives an empty string.
        if (!f)
            return "<missing>";
        char chunk[256];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            content.append(chunk, got);
        std::fclose(f);
        return content;
    }

    std::string m_Folder;
};

const char kReadError[] = "Ошибка при чтении файла!";
const char kWriteError[] = "Ошибка при записи в файл";

} // namespace

TEST_F(FileBlocksTest, StreamBlocksRoundTripExactly)
{
    std::string path = PathOf("blocks.bin");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    std::int32_t number = -5;
    double value = 1.25;
    EXPECT_EQ(4u, WriteFileBlock(out, &number, sizeof number));
    EXPECT_EQ(8u, WriteFileBlock(out, &value, sizeof value));
    // Closing flushes the 4 + 8 bytes; before that, the second stream might not see them.
    CloseStream(out);

    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, in);
    EXPECT_EQ(12, GetStreamRemaining(in));
    std::int32_t numberBack = 0;
    double valueBack = 0;
    EXPECT_EQ(4u, ReadFileBlock(in, &numberBack, sizeof numberBack));
    EXPECT_EQ(8, GetStreamRemaining(in)) << "asking must not move the stream";
    EXPECT_EQ(8u, ReadFileBlock(in, &valueBack, sizeof valueBack));
    EXPECT_EQ(-5, numberBack);
    EXPECT_EQ(1.25, valueBack);

    // At the end: n = 0 is no read at all, n > 0 is a short one.
    char c = 0;
    EXPECT_EQ(0u, ReadFileBlock(in, &c, 0));
    EXPECT_THROW_TEXT(ReadFileBlock(in, &c, 1), kReadError);

    // The last argument is the origin: 0 for the start, 2 for the end. The stream must be usable
    // again after the failed read at its end.
    EXPECT_EQ(0, SeekStream(in, 4, 0));
    EXPECT_EQ(8u, ReadFileBlock(in, &valueBack, sizeof valueBack));
    // 12 bytes back from the end of a 12-byte file is the start, so everything remains.
    EXPECT_EQ(0, SeekStream(in, -12, 2));
    EXPECT_EQ(12, GetStreamRemaining(in));
    CloseStream(in);
    // Closing a null stream is accepted and does nothing.
    CloseStream(nullptr);
}

TEST_F(FileBlocksTest, ShortReadThrowsAndLeavesTheStreamOpen)
{
    std::string path = PathOf("short.bin");
    WriteFile(path, "abc");
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, in);
    char block[4];
    // Only 3 of the 4 bytes exist. A partial block is an error here, not a smaller count.
    EXPECT_THROW_TEXT(ReadFileBlock(in, block, sizeof block), kReadError);
    EXPECT_EQ(0, SeekStream(in, 0, 0)) << "the stream is still the caller's to use";
    EXPECT_EQ(3u, ReadFileBlock(in, block, 3));
    CloseStream(in);
}

TEST_F(FileBlocksTest, WriteToAReadOnlyStreamThrows)
{
    std::string path = PathOf("ro.bin");
    WriteFile(path, "x");
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, in);
    EXPECT_THROW_TEXT(WriteFileBlock(in, "abc", 3), kWriteError);
    // Zero bytes succeed even on a stream that can't be written, since nothing is attempted.
    EXPECT_EQ(0u, WriteFileBlock(in, "abc", 0));
    CloseStream(in);
}

TEST_F(FileBlocksTest, RemainingOfAPipeIsUnknown)
{
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    std::FILE* in = ::fdopen(ends[0], "rb");
    ASSERT_NE(nullptr, in);
    // -1 stands for unknown, so callers must not take it for an empty stream, which would be 0.
    EXPECT_EQ(-1, GetStreamRemaining(in));
    CloseStream(in);
    ::close(ends[1]);
}

TEST(MemoryBlocks, CopyAndAdvanceTheCursor)
{
    unsigned char memory[16] = {};
    // The cursor is passed by reference and moved by the block size: 4 + 8 puts it at offset 12.
    // The source or target variable is not moved.
    unsigned char* cursor = memory;
    std::int32_t number = 0x11223344;
    double value = -2.0;
    EXPECT_EQ(4u, WriteMemoryBlock(cursor, &number, sizeof number));
    EXPECT_EQ(8u, WriteMemoryBlock(cursor, &value, sizeof value));
    EXPECT_EQ(memory + 12, cursor);
    // Numbers are stored in the machine's own order, here lowest byte first.
    EXPECT_EQ(0x44, memory[0]);

    const char* reader = reinterpret_cast<const char*>(memory);
    std::int32_t numberBack = 0;
    double valueBack = 0;
    ReadMemoryBlock(reader, &numberBack, sizeof numberBack);
    ReadMemoryBlock(reader, &valueBack, sizeof valueBack);
    EXPECT_EQ(reinterpret_cast<const char*>(memory) + 12, reader);
    EXPECT_EQ(number, numberBack);
    EXPECT_EQ(value, valueBack);
}

TEST_F(FileBlocksTest, DescriptorBlocksThrowZeroOnAShortTransfer)
{
    std::string path = PathOf("fd.bin");
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(5u, WriteDescriptorBlock(fd, "hello", 5));
    // The write left the position at 5; going back to 1 makes the next four bytes "ello".
    EXPECT_EQ(1, SeekDescriptor(fd, 1, 0));
    char back[4] = {};
    EXPECT_EQ(4u, ReadDescriptorBlock(fd, back, 4));
    EXPECT_EQ(std::string("ello"), std::string(back, 4));
    EXPECT_EQ(0u, ReadDescriptorBlock(fd, back, 0));
    // Caught by hand because the thrown value matters too; EXPECT_THROW checks the type alone.
    try {
        ReadDescriptorBlock(fd, back, 1);
        ADD_FAILURE() << "a read at the end must throw";
    } catch (int code) {
        EXPECT_EQ(0, code);
    }
    EXPECT_EQ(5, SeekDescriptor(fd, 0, 2));
    // 7 is no valid origin, so the seek answers -1.
    EXPECT_EQ(-1, SeekDescriptor(fd, 0, 7));
    ::close(fd);
    // The descriptor is closed by now, so the write fails and must throw as a short one does.
    EXPECT_THROW(WriteDescriptorBlock(fd, "x", 1), int);
}

TEST_F(FileBlocksTest, HandleModesOpenReadOrWriteWithoutTruncating)
{
    std::string path = PathOf("handle.bin");
    // Mode 0 reads, mode 1 writes and creates the file if needed; other values give null.
    EXPECT_EQ(nullptr, OpenFileHandle(path.c_str(), 0)) << "reading needs an existing file";
    EXPECT_EQ(nullptr, OpenFileHandle(path.c_str(), 2));
    EXPECT_EQ(nullptr, OpenFileHandle(path.c_str(), -1));
    EXPECT_NE(0, ::access(path.c_str(), F_OK)) << "a bad mode must not create the file";

    TFileHandle out = OpenFileHandle(path.c_str(), 1);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(6u, WriteFileHandle(out, "abcdef", 6));
    EXPECT_TRUE(CloseFileHandle(out));

    // The second opening keeps the six old bytes and starts at offset 0, so only "ab" is replaced.
    out = OpenFileHandle(path.c_str(), 1);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(2u, WriteFileHandle(out, "XY", 2)) << "an existing file is written from its start";
    EXPECT_TRUE(CloseFileHandle(out));
    EXPECT_EQ("XYcdef", ReadFile(path));

    TFileHandle in = OpenFileHandle(path.c_str(), 0);
    ASSERT_NE(nullptr, in);
    EXPECT_EQ(4u, SeekFileHandle(in, -2, 2));
    char back[8] = {};
    // Asking for 8 bytes with 2 left returns 2 without throwing, so callers of handles must
    // compare the count themselves.
    EXPECT_EQ(2u, ReadFileHandle(in, back, 8));
    EXPECT_EQ(std::string("ef"), std::string(back, 2));
    EXPECT_EQ(0u, WriteFileHandle(in, "z", 1)) << "a read handle does not write";
    // A position before the start is refused with a constant of its own, since 0 would be a valid
    // position.
    EXPECT_EQ(kSeekFileHandleFailed, SeekFileHandle(in, -100, 0));
    EXPECT_TRUE(CloseFileHandle(in));
    EXPECT_FALSE(CloseFileHandle(nullptr));
    EXPECT_EQ(0u, ReadFileHandle(nullptr, back, 1));
}

TEST_F(FileBlocksTest, HandleSeeksPastFourGigabytesAnswerTheLowWord)
{
    std::string path = PathOf("sparse.bin");
    TFileHandle out = OpenFileHandle(path.c_str(), 1);
    ASSERT_NE(nullptr, out);
    // 2^32 + 10 is 4294967306, whose low 32 bits are 10. The returned position is therefore
    // ambiguous beyond 4 GiB.
    const std::int64_t far = (std::int64_t(1) << 32) + 10;
    EXPECT_EQ(10u, SeekFileHandle(out, far, 0));
    EXPECT_EQ(1u, WriteFileHandle(out, "!", 1));
    // After the one-byte write the position is far + 1; one more step gives far + 2, whose low
    // word is 12. Seeking alone doesn't lengthen the file, so its length stays far + 1.
    EXPECT_EQ(12u, SeekFileHandle(out, 1, 1));
    EXPECT_TRUE(CloseFileHandle(out));
    EXPECT_EQ(far + 1, GetFileLength(path.c_str()));
}

TEST_F(FileBlocksTest, PrintFileHandleWritesTheWholeTextWithoutTerminator)
{
    std::string path = PathOf("print.txt");
    TFileHandle out = OpenFileHandle(path.c_str(), 1);
    ASSERT_NE(nullptr, out);
    // "1234:abc;" has 9 characters; the closing zero is neither written nor counted.
    EXPECT_EQ(9u, PrintFileHandle(out, "%d:%s;", 1234, "abc"));
    EXPECT_EQ(0u, PrintFileHandle(out, nullptr));
    // Long enough to show up a formatting buffer of modest fixed size, which would cut the text.
    std::string longText(3000, 'q');
    EXPECT_EQ(3000u, PrintFileHandle(out, "%s", longText.c_str()));
    EXPECT_TRUE(CloseFileHandle(out));
    EXPECT_EQ("1234:abc;" + longText, ReadFile(path));
}

TEST_F(FileBlocksTest, HandleFileNamesAreCp1251)
{
    // The program holds CP1251 names; the file on disk is named in UTF-8.
    std::string name = "Расчёт.bin";
    TFileHandle out = OpenFileHandle(PathOf(name.c_str()).c_str(), 1);
    ASSERT_NE(nullptr, out);
    EXPECT_TRUE(CloseFileHandle(out));
    // access is called directly and needs the UTF-8 name, while the program's own functions take
    // the CP1251 one and convert it.
    EXPECT_EQ(0, ::access(PathOf(Cp1251ToUtf8(name).c_str()).c_str(), F_OK));
    EXPECT_TRUE(DeleteFileForceOk(PathOf(name.c_str()).c_str()));
}

TEST_F(FileBlocksTest, DeleteFileForceRemovesAReadOnlyFile)
{
    std::string path = PathOf("readonly.txt");
    WriteFile(path, "data");
    ASSERT_EQ(0, ::chmod(path.c_str(), 0444));
    // This form answers 0 or -1, and the Ok form turns the same outcome into true or false. A
    // missing file counts as a failure in both.
    EXPECT_EQ(0, DeleteFileForce(path.c_str()));
    EXPECT_NE(0, ::access(path.c_str(), F_OK));
    EXPECT_EQ(-1, DeleteFileForce(path.c_str()));
    EXPECT_FALSE(DeleteFileForceOk(path.c_str()));
}

TEST_F(FileBlocksTest, CopyFileOverwriteReplacesTheTarget)
{
    std::string source = PathOf("source.txt");
    std::string target = PathOf("target.txt");
    WriteFile(source, "new content");
    // The longer old text shows whether the target is cut first; otherwise " that is longer" would
    // remain after the 11 copied characters.
    WriteFile(target, "old content that is longer");
    EXPECT_TRUE(CopyFileOverwrite(source.c_str(), target.c_str()));
    EXPECT_EQ("new content", ReadFile(target));
    EXPECT_EQ("new content", ReadFile(source));
}

TEST_F(FileBlocksTest, FailedCopiesLeaveBothFilesAsTheyWere)
{
    std::string source = PathOf("self.txt");
    WriteFile(source, "keep me");
    EXPECT_FALSE(CopyFileOverwrite(source.c_str(), source.c_str())) << "a copy onto itself would empty it";
    EXPECT_EQ("keep me", ReadFile(source));

    std::string target = PathOf("target.txt");
    WriteFile(target, "target");
    // The source has to be opened before the target is emptied, or a missing source would cost the
    // target its content.
    EXPECT_FALSE(CopyFileOverwrite(PathOf("missing.txt").c_str(), target.c_str()));
    EXPECT_EQ("target", ReadFile(target));
    EXPECT_FALSE(CopyFileOverwrite(source.c_str(), PathOf("no/such/folder.txt").c_str()));
}

TEST_F(FileBlocksTest, LengthAndFolderTests)
{
    std::string path = PathOf("seven.txt");
    WriteFile(path, "1234567");
    EXPECT_EQ(7, GetFileLength(path.c_str()));
    // A missing file gives 0 like an empty one, so the length can't tell whether a file exists.
    EXPECT_EQ(0, GetFileLength(PathOf("missing").c_str()));

    EXPECT_TRUE(IsDirectory(m_Folder.c_str()));
    EXPECT_FALSE(IsDirectory(path.c_str()));
    EXPECT_FALSE(IsDirectory(PathOf("no/such/folder").c_str()));
    EXPECT_FALSE(IsDirectory(nullptr));
}

TEST(OsVersion, WordDecodesToMajorMinorAndBuild)
{
    // Starting at -1 makes a value that was not written show up in the checks.
    int major = -1, minor = -1, build = -1;
    // The lowest byte is the major number (06), the next the minor (01), and the upper half the
    // build (0x0ABC).
    DecodeOsVersion(0x0ABC0106u, major, minor, build);
    EXPECT_EQ(6, major);
    EXPECT_EQ(1, minor);
    EXPECT_EQ(0x0ABC, build);
    DecodeOsVersion(0x80000A05u, major, minor, build);
    EXPECT_EQ(5, major);
    EXPECT_EQ(10, minor);
    EXPECT_EQ(0, build) << "top bit set: no build number";

    std::uint32_t word = GetOsVersionMajorMinor(major, minor);
    EXPECT_EQ(int(word & 0xFF), major);
    EXPECT_GT(major, 0) << "a Linux kernel has a major release";
    GetOsVersion(major, minor, build);
    // With the top bit clear, the upper half of the word must be the build number itself.
    EXPECT_EQ(0u, word & 0x80000000u);
    EXPECT_EQ(int(word >> 16), build);
}

// The limit holds as long as its object lives, so the braces decide which one applies. It must be
// a named variable: a temporary would end with its own statement.
TEST(MemoryReadLimitTest, ReadsStopAtTheLimitWhileItLivesAndNestedLimitsRestoreTheOuter)
{
    const char bytes[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    std::int32_t value = 0;
    {
        const CMemoryReadLimit outer(bytes, 8);
        const char* at = bytes;
        ReadMemoryBlock(at, &value, 4);
        ReadMemoryBlock(at, &value, 4);
        EXPECT_EQ(2, value);
        // The first two reads use up the 8 permitted bytes; the third would need bytes 8 to 11,
        // although the array does hold them.
        EXPECT_THROW_TEXT(ReadMemoryBlock(at, &value, 4), "Не достаточная длина буфера");
        EXPECT_EQ(bytes + 8, at);  // a refused read leaves the cursor
        {
            const CMemoryReadLimit inner(bytes + 4, 4);
            const char* before = bytes;
            // The lower bound counts too: this single byte lies before the inner range, which
            // begins at offset 4, although the outer limit would permit it.
            EXPECT_THROW_TEXT(ReadMemoryBlock(before, &value, 1), "Не достаточная длина буфера");
        }
        const char* again = bytes + 4;
        ReadMemoryBlock(again, &value, 4);
        EXPECT_EQ(2, value);
    }
    const char* free = bytes + 8;
    // With both limits gone, the bytes refused earlier can be read and give 3.
    ReadMemoryBlock(free, &value, 4);
    EXPECT_EQ(3, value);
}
