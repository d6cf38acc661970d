// The report settings' own operations: the bool forms of the stored read and
// write, the rewrite in an open report, assignment, comparison and the font
// name's length.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FileBlocks.h"
#include "StrengthFile.h"

namespace {

// Gives an empty vector when the file cannot be opened, so a missing file shows up in the size
// checks.
std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        // fgetc returns bytes as 0 to 255 and EOF outside that range; a char could not tell 0xFF
        // from the end.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    return bytes;
}

// Touches fields from each release gate: sign mode and static rows are stored after 202104, paper
// and font after 202110, seismic rows from 202505. What a read gives back therefore tells which
// form was written.
TStrengthReportSettings Edited()
{
    TStrengthReportSettings s;
    s.SeismicAssessed = 0;
    s.SeismicSignMode = 2;
    s.StaticRows = 0;
    s.SeismicRows = 0;
    s.ComparisonColumns = 0;
    s.PaperSize = 8;
    s.FontSize = 10;
    s.SetFontName("Arial");
    return s;
}

// UpdateInFile is not told the release, so it has to take it from the file and write that
// release's form at byte 8. A longer form would run into the tail, a shorter one would leave part
// of the old record standing.
TEST(StrengthReportSettings, UpdateRewritesTheRecordInEachReleasesForm)
{
    const std::string path = (std::filesystem::path(testing::TempDir()) / "settings_update.report").string();
    struct TCase {
        std::int32_t Release;
        std::size_t Stored;
    };
    for (const TCase c : {TCase{202104, 0}, TCase{202110, 12}, TCase{202504, 69}, TCase{202505, 70}}) {
        SCOPED_TRACE(c.Release);
        // Head words, the defaults in the release's form, then a tail of 0x5A.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        WriteFileValue(f, c.Release);
        WriteFileValue(f, std::int32_t(3));
        TStrengthReportSettings{}.WriteStored(f, c.Release);
        const std::vector<unsigned char> tail(16, 0x5A);
        std::fwrite(tail.data(), 1, tail.size(), f);
        std::fclose(f);
        const std::vector<unsigned char> before = ReadAll(path);
        // For 202505 this is 8 + 70 + 16 = 94 bytes.
        ASSERT_EQ(8 + c.Stored + tail.size(), before.size());

        const TStrengthReportSettings edited = Edited();
        EXPECT_TRUE(edited.UpdateInFile(path));
        const std::vector<unsigned char> after = ReadAll(path);
        ASSERT_EQ(before.size(), after.size());
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 8, after.begin()));
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 16));
        // The record reads back as far as the release stores it.
        f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, f);
        // Read starts at the current position, so the two head words have to be skipped first.
        std::fseek(f, 8, SEEK_SET);
        TStrengthReportSettings read;
        EXPECT_TRUE(read.Read(f, c.Release));
        std::fclose(f);
        // A field comes back edited where the release stores it and as the default where it does
        // not: the sign mode is 1 at 202104 and 2 in the later releases.
        EXPECT_EQ(c.Release == 202104 ? 1 : 0, read.StaticRows);
        EXPECT_EQ(c.Release == 202104 ? 1 : 2, read.SeismicSignMode);
        EXPECT_EQ(c.Release == 202505 ? 0 : 1, read.SeismicRows);
        EXPECT_EQ(c.Release > 202110 ? 8 : 9, read.PaperSize);
        EXPECT_STREQ(c.Release > 202110 ? "Arial" : "Courier New", read.GetFontName());
        // With nothing stored the update still reports success, but it must not touch a byte.
        if (c.Release == 202104) {
            EXPECT_EQ(before, after);
        }
    }
    // The stream form on a file already open, positioned anywhere.
    std::FILE* f = std::fopen(path.c_str(), "wb+");
    ASSERT_NE(nullptr, f);
    WriteFileValue(f, std::int32_t(202505));
    WriteFileValue(f, std::int32_t(0));
    TStrengthReportSettings{}.WriteStored(f, 202505);
    // The update needs the release word before it can write, so the stream is open for both
    // reading and writing. At this point it stands at the end of the file.
    EXPECT_TRUE(Edited().UpdateInStream(f));
    std::fseek(f, 8, SEEK_SET);
    TStrengthReportSettings read;
    EXPECT_TRUE(read.Read(f, 202505));
    EXPECT_TRUE(read.Equals(Edited()));
    std::fclose(f);
    std::filesystem::remove(path);
    // The file has just been removed, and the update answers false rather than throwing.
    EXPECT_FALSE(Edited().UpdateInFile(path));
}

TEST(StrengthReportSettings, FailedTransfersAnswerFalseAndKeepTheRecord)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    TStrengthReportSettings{}.WriteStored(f, 202505);
    // Cut the stored form short by one byte.
    std::fflush(f);
    // The full form has 70 bytes, so only the end is missing. A read straight into the record
    // would have changed nearly all of it before failing.
    std::vector<unsigned char> bytes(69);
    std::rewind(f);
    ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), f));
    std::FILE* shortFile = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), shortFile);
    std::rewind(shortFile);
    TStrengthReportSettings kept = Edited();
    EXPECT_FALSE(kept.Read(shortFile, 202505));
    EXPECT_TRUE(kept.Equals(Edited()));
    // Nothing to read before 202105: true at once.
    EXPECT_TRUE(kept.Read(shortFile, 202104));
    std::fclose(shortFile);
    std::fclose(f);

    const std::string path = (std::filesystem::path(testing::TempDir()) / "settings_readonly.bin").string();
    // Creates the file empty, which opening for reading would not do. The stream opened next
    // refuses writing, and that makes the transfer fail.
    std::fclose(std::fopen(path.c_str(), "wb"));
    std::FILE* readOnly = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, readOnly);
    EXPECT_FALSE(Edited().Write(readOnly, 202505));
    // No byte is due for 202104, so even a stream that refuses writing gives true.
    EXPECT_TRUE(Edited().Write(readOnly, 202104));
    // A report too short for its version word is not rewritten.
    EXPECT_FALSE(Edited().UpdateInStream(readOnly));
    std::fclose(readOnly);
    std::filesystem::remove(path);
}

TEST(StrengthReportSettings, FontNameKeepsThirtyOneCharactersAndItsTerminator)
{
    const std::string longName(40, 'F');
    TStrengthReportSettings s;
    // The field has 32 bytes: of the 40 characters 31 are kept, and index 31 holds the terminator.
    s.SetFontName(longName.c_str());
    EXPECT_EQ(std::string(31, 'F'), s.GetFontName());
    EXPECT_EQ('\0', s.FontName[31]);
    // A null pointer counts as an empty name.
    s.SetFontName(nullptr);
    EXPECT_STREQ("", s.GetFontName());

    // Assign copies every field and ends a full-length name in its field.
    TStrengthReportSettings source = Edited();
    // Fills the field to its last byte, leaving no terminator, so Assign has to supply one.
    std::memset(source.FontName, 'G', sizeof source.FontName);
    TStrengthReportSettings target;
    target.Assign(source);
    EXPECT_EQ(std::string(31, 'G'), target.GetFontName());
    EXPECT_EQ(2, target.SeismicSignMode);
    EXPECT_EQ(8, target.PaperSize);
    // Equal although source holds 32 letters and target 31 with a terminator, so the comparison
    // must not look beyond 31 characters.
    EXPECT_TRUE(target.Equals(source));
    // Assigning a record to itself must leave it as it is.
    target.Assign(target);
    EXPECT_EQ(8, target.PaperSize);

    // Every field counts in the comparison.
    TStrengthReportSettings other = target;
    EXPECT_FALSE(other.Differs(target));
    other.FrequencyUnit = 3;
    EXPECT_TRUE(other.Differs(target));
    EXPECT_FALSE(other.Equals(target));
    // Undoes the unit change, so that the next difference can come from the font name alone.
    other = target;
    other.SetFontName("Arial Narrow");
    EXPECT_TRUE(other.Differs(target));
}

} // namespace
