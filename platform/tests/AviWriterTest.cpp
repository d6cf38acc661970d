#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "AviWriter.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
std::string Code(const std::vector<uint8_t>& b, size_t at)
{
    return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

// A walk over the RIFF chunks of a file: each chunk's id (lists as
// "LIST:type") with its data's offset and size, in file order.
struct TChunk {
    std::string Id;
    size_t Data;
    uint32_t Size;
};
void Walk(const std::vector<uint8_t>& b, size_t from, size_t to, std::vector<TChunk>& out)
{
    while (from + 8 <= to) {
        const std::string id = Code(b, from);
        const uint32_t size = Le32(b, from + 4);
        ASSERT_LE(from + 8 + size, to) << id;
        if (id == "LIST") {
            out.push_back({"LIST:" + Code(b, from + 8), from + 12, size - 4});
            Walk(b, from + 12, from + 8 + size, out);
        } else {
            out.push_back({id, from + 8, size});
        }
        from += 8 + size + (size & 1);
    }
}

struct TAviFile {
    std::vector<uint8_t> Bytes;
    std::vector<TChunk> Chunks;
    const TChunk* Find(const std::string& id) const
    {
        for (const TChunk& c : Chunks)
            if (c.Id == id)
                return &c;
        return nullptr;
    }
    std::vector<const TChunk*> Frames() const
    {
        std::vector<const TChunk*> frames;
        for (const TChunk& c : Chunks)
            if (c.Id == "00db")
                frames.push_back(&c);
        return frames;
    }
};

TAviFile ReadAvi(const std::string& path)
{
    TAviFile file;
    std::ifstream in(path, std::ios::binary);
    file.Bytes.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_GE(file.Bytes.size(), 12u);
    if (file.Bytes.size() < 12)
        return file;
    EXPECT_EQ("RIFF", Code(file.Bytes, 0));
    EXPECT_EQ(file.Bytes.size() - 8, Le32(file.Bytes, 4));
    EXPECT_EQ("AVI ", Code(file.Bytes, 8));
    Walk(file.Bytes, 12, file.Bytes.size(), file.Chunks);
    return file;
}

class AviWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        Folder = std::filesystem::temp_directory_path() / ("kestrune_avi_" + std::to_string(getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::string Path(const char* name) const { return (Folder / name).string(); }
    // A frame of 4 x 3 pixels whose every pixel names its row, column and frame.
    static std::vector<uint32_t> Frame(int n)
    {
        std::vector<uint32_t> pixels(12);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                pixels[size_t(y * 4 + x)] = uint32_t(n << 16 | y << 8 | x);
        return pixels;
    }
    std::filesystem::path Folder;
};

} // namespace

TEST_F(AviWriterTest, HeadersFramesAndIndexReadBack)
{
    CAviWriter writer;
    ASSERT_TRUE(writer.Create(Path("steps.avi"), 4, 3, 100, 1));
    // Samples 0, 20 and 40: the ones between are empty chunks.
    for (int n : {0, 2, 4})
        ASSERT_TRUE(writer.WriteFrame(uint32_t(n * 10), Frame(n).data()));
    EXPECT_FALSE(writer.WriteFrame(5, Frame(9).data())); // never back in time
    ASSERT_TRUE(writer.Close());
    const TAviFile avi = ReadAvi(Path("steps.avi"));
    const TChunk* avih = avi.Find("avih");
    const TChunk* strh = avi.Find("strh");
    const TChunk* strf = avi.Find("strf");
    const TChunk* movi = avi.Find("LIST:movi");
    const TChunk* idx1 = avi.Find("idx1");
    ASSERT_TRUE(avih && strh && strf && movi && idx1 && avi.Find("LIST:hdrl") && avi.Find("LIST:strl"));
    const std::vector<uint8_t>& b = avi.Bytes;
    EXPECT_EQ(56u, avih->Size);
    EXPECT_EQ(41u, Le32(b, avih->Data + 16)); // total frames
    EXPECT_EQ(1u, Le32(b, avih->Data + 24));  // streams
    EXPECT_EQ(4u, Le32(b, avih->Data + 32));
    EXPECT_EQ(3u, Le32(b, avih->Data + 36));
    EXPECT_EQ("vids", Code(b, strh->Data));
    EXPECT_EQ(1u, Le32(b, strh->Data + 20));    // scale
    EXPECT_EQ(100u, Le32(b, strh->Data + 24));  // rate
    EXPECT_EQ(41u, Le32(b, strh->Data + 32));   // length
    EXPECT_EQ(48u, Le32(b, strh->Data + 36));   // suggested buffer: the image size
    EXPECT_EQ(1064u, strf->Size);
    EXPECT_EQ(40u, Le32(b, strf->Data));
    EXPECT_EQ(32u, uint32_t(b[strf->Data + 14]));
    EXPECT_EQ(256u, Le32(b, strf->Data + 32));
    const std::vector<const TChunk*> frames = avi.Frames();
    ASSERT_EQ(41u, frames.size());
    ASSERT_EQ(41u * 16, idx1->Size);
    for (uint32_t i = 0; i < 41; ++i) {
        SCOPED_TRACE(i);
        const bool full = i % 20 == 0;
        EXPECT_EQ(full ? 48u : 0u, frames[i]->Size);
        const size_t entry = idx1->Data + 16 * i;
        EXPECT_EQ("00db", Code(b, entry));
        EXPECT_EQ(0x10u, Le32(b, entry + 4)); // a key frame
        // Offsets count from the 'movi' type code to the chunk's header.
        EXPECT_EQ(frames[i]->Data - 8, movi->Data - 4 + Le32(b, entry + 8));
        EXPECT_EQ(frames[i]->Size, Le32(b, entry + 12));
        if (full) {
            // Rows bottom up: the first row of the data is the picture's last.
            const uint32_t n = i / 10;
            EXPECT_EQ(n << 16 | 2 << 8 | 0, Le32(b, frames[i]->Data));
            EXPECT_EQ(n << 16 | 0 << 8 | 3, Le32(b, frames[i]->Data + 44));
        }
    }
}

TEST_F(AviWriterTest, FailuresAreSaidAndTheSizesNeverWrap)
{
    CAviWriter writer;
    EXPECT_FALSE(writer.Create(Path("missing/none.avi"), 4, 3, 15, 1));
    EXPECT_FALSE(writer.WriteFrame(0, Frame(0).data()));
    EXPECT_FALSE(writer.Close());
    // 32768 x 32768 x 4 bytes is past the 32-bit sizes of a RIFF file.
    EXPECT_FALSE(writer.Create(Path("huge.avi"), 32768, 32768, 15, 1));
    // A full disk fails the write.
    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        std::fclose(full);
        CAviWriter disk;
        ASSERT_TRUE(disk.Create("/dev/full", 4, 3, 15, 1));
        const bool written = disk.WriteFrame(0, Frame(0).data());
        EXPECT_FALSE(written && disk.Close());
    }
}

// An independent reader of the file: ffprobe of FFmpeg, when it is installed.
TEST_F(AviWriterTest, FfprobeReadsTheSizeRateFramesAndTimes)
{
    if (std::system("command -v ffprobe >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    CAviWriter writer;
    ASSERT_TRUE(writer.Create(Path("probe.avi"), 4, 3, 100, 1));
    for (int n : {0, 2, 4})
        ASSERT_TRUE(writer.WriteFrame(uint32_t(n * 10), Frame(n).data()));
    ASSERT_TRUE(writer.Close());
    const std::string command = "ffprobe -v error -select_streams v:0 -show_entries stream=width,height,r_frame_rate "
                                "-show_entries packet=pts,size -of default=noprint_wrappers=1 '" +
                                Path("probe.avi") + "' > '" + Path("probe.txt") + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::ifstream in(Path("probe.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(std::string::npos, text.find("width=4\n")) << text;
    EXPECT_NE(std::string::npos, text.find("height=3\n")) << text;
    EXPECT_NE(std::string::npos, text.find("r_frame_rate=100/1\n")) << text;
    // The three pictures at samples 0, 20 and 40, each of 48 bytes.
    for (const char* at : {"pts=0\nsize=48\n", "pts=20\nsize=48\n", "pts=40\nsize=48\n"})
        EXPECT_NE(std::string::npos, text.find(at)) << at << text;
}
