/*
 * Writes the strength report's settings and its binary file to temporary streams, reads them back
 * and compares single bytes at known offsets. A file consists of eight bytes of head words, the
 * settings in a form whose size depends on the release, and a body with optional parts. Which
 * parts to expect is told to the reader by a layout, taken from the stored settings or, where the
 * release stores none, from the settings in force. The tests run writer and reader over several
 * releases, then feed the reader damaged and shortened files.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "FileBlocks.h"
#include "StrengthFile.h"
#include "TextError.h"

namespace {

// Owns one temporary stream and closes it with the object, so a test that returns early from a
// failed ASSERT leaves nothing open. The functions under test take a plain FILE pointer, hence the
// public member.
class CTempStream {
public:
    CTempStream() : Stream(std::tmpfile()) {}
    ~CTempStream() { std::fclose(Stream); }
    // Returns the whole content whatever the current position and leaves the stream at byte 0.
    // Callers rely on that: a ReadStored right after Bytes() starts at the first byte.
    std::vector<unsigned char> Bytes()
    {
        // Pending output has to reach the file before the same stream turns from writing to
        // reading.
        std::fflush(Stream);
        // Origin 2 is the end of the file, so ftell gives the length. A seek that fails yields 0
        // and thus an empty vector.
        std::vector<unsigned char> bytes(static_cast<std::size_t>(SeekStream(Stream, 0, 2) == 0 ? std::ftell(Stream) : 0));
        std::rewind(Stream);
        std::fread(bytes.data(), 1, bytes.size(), Stream);
        std::rewind(Stream);
        return bytes;
    }
    // Replaces the content: mode w+b empties the file, so a short block leaves no tail of a longer
    // one put before it. The stream ends up at byte 0, ready for a reader.
    void Put(const std::vector<unsigned char>& bytes)
    {
        std::freopen(nullptr, "w+b", Stream);
        // An empty vector may hand out a null data pointer, and the cuts in the last test begin
        // with length 0.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), Stream);
        std::rewind(Stream);
    }
    std::FILE* Stream;
};

// The ten fields that the release test below resets by name all differ here from their defaults,
// so a field lost in a transfer shows up.
TStrengthReportSettings Changed()
{
    TStrengthReportSettings s;
    s.ComparisonColumns = 0;
    s.SeismicTables = 0;
    s.StressUnit = 1;
    s.FrequencyUnit = 1;
    s.PaperSize = 8;
    s.Orientation = 1;
    // Fills only six bytes. The rest of the field keeps the tail of the longer default name, which
    // comparisons have to ignore.
    std::strcpy(s.FontName, "Arial");
    s.FontSize = 9;
    s.EndlessPage = 1;
    s.ShearNote = 1;
    s.SignNote = 1;
    s.StaticRows = 0;
    s.SeismicRows = 0;
    s.SeismicAssessed = 0;
    s.Stage2Note = 1;
    s.SeismicSignMode = 2;
    s.EndZonesExcluded = 0;
    s.FragmentOnly = 1;
    s.FourthFlag = 1;
    s.ShearMidSurface = 0;
    s.MembraneMidSurface = 0;
    return s;
}

// A small body with two seismic actions. The file has one action count for both lists, so
// ActionCount must match the sizes of Blocks and Actions, and ValuesPerBlock the length of each
// Values. The empty fragment name and the action without points cover lengths of zero.
TStrengthFileData Sample(std::int32_t release)
{
    TStrengthFileData data;
    data.Release = release;
    data.NormCode = 3;
    data.Title = "Тройник 219x8";
    data.Fragments = {"Группа 1", ""};
    data.Rows = {{"Мембранные", 120, 150, 121, 151}, {"Изгибные", 310, 0, 0, 0}};
    data.ActionCount = 2;
    data.ValuesPerBlock = 3;
    data.Blocks = {{"Сейсмика 1", {10, 20, 30}, 25}, {"Сейсмика 2", {1, 2, 3}, 0}};
    data.Actions = {{1, {{1.5f, 3}, {2.5f, 0}}}, {0, {}}};
    return data;
}

} // namespace

// The defaults are checked against raw bytes at fixed offsets, because a round trip alone would
// let equal mistakes in SetSettings and GetSettings cancel out.
TEST(StrengthReportSettings, DefaultsAndTheExchangeRecord)
{
    const TStrengthReportRecord record;
    EXPECT_EQ(1, record.Bytes[0]);  // seismic assessed
    EXPECT_EQ(0, record.Bytes[2]);  // fragment
    std::int32_t value = 0;
    // Copied out, since reading the byte array through an int32 pointer would break the aliasing
    // rules.
    std::memcpy(&value, record.Bytes + 12, 4);
    EXPECT_EQ(1, value); // sign mode
    std::memcpy(&value, record.Bytes + 20, 4);
    EXPECT_EQ(9, value); // A4
    EXPECT_STREQ("Courier New", reinterpret_cast<const char*>(record.Bytes + 28));
    std::memcpy(&value, record.Bytes + 60, 4);
    EXPECT_EQ(12, value);
    EXPECT_EQ(0, record.Bytes[76]);
    EXPECT_EQ(1, record.Bytes[77]);
    EXPECT_EQ(1, record.Bytes[78]);
    TStrengthReportRecord changed;
    changed.SetSettings(Changed());
    EXPECT_EQ(Changed(), changed.GetSettings());
    // Guards the equality itself: a comparison that answers yes to everything would pass the line
    // above and fail here.
    EXPECT_NE(TStrengthReportSettings{}, changed.GetSettings());
    // The font name compares up to its terminator.
    TStrengthReportSettings a, b;
    // Different fillers go in first, so that the bytes behind the terminator differ while the
    // names are the same.
    std::memset(a.FontName, 'x', sizeof a.FontName);
    std::memset(b.FontName, 0, sizeof b.FontName);
    std::strcpy(a.FontName, "Arial");
    std::strcpy(b.FontName, "Arial");
    EXPECT_EQ(a, b);
}

// StoredSize, WriteStored and ReadStored have to agree on what a release holds. The size is 0 at
// 202104, 12 at 202110, 57 more at 202111, which makes 69, and one more at 202505, which makes 70.
TEST(StrengthReportSettings, StoredFormReadsBackForEveryReleaseGate)
{
    struct TCase {
        std::int32_t Release;
        std::size_t Size;
    };
    for (const TCase c : {TCase{202104, 0}, TCase{202110, 12}, TCase{202111, 69}, TCase{202504, 69},
                          TCase{202505, 70}}) {
        SCOPED_TRACE(c.Release);
        EXPECT_EQ(c.Size, TStrengthReportSettings::StoredSize(c.Release));
        CTempStream file;
        Changed().WriteStored(file.Stream, c.Release);
        EXPECT_EQ(c.Size, file.Bytes().size());
        TStrengthReportSettings read;
        read.ReadStored(file.Stream, c.Release);
        // What the release stores comes back; the rest keeps the defaults.
        TStrengthReportSettings expected;
        const TStrengthReportSettings all = Changed();
        // From 202111 on the page, font, unit and column settings are stored as well. The
        // expectation takes all fields and puts the ten that belong to the other gates back to
        // their defaults, so that the conditions below add just what those gates store.
        if (c.Release > 202110)
            expected = all, expected.StaticRows = 1, expected.SeismicRows = 1, expected.SeismicAssessed = 1,
            expected.Stage2Note = 0, expected.SeismicSignMode = 1, expected.EndZonesExcluded = 1,
            expected.FragmentOnly = 0, expected.FourthFlag = 0, expected.ShearMidSurface = 1,
            expected.MembraneMidSurface = 1;
        // These nine fields make up the 12 bytes: eight flags of one byte and the sign mode of
        // four.
        if (c.Release > 202104) {
            expected.StaticRows = all.StaticRows;
            expected.SeismicAssessed = all.SeismicAssessed;
            expected.Stage2Note = all.Stage2Note;
            expected.SeismicSignMode = all.SeismicSignMode;
            expected.EndZonesExcluded = all.EndZonesExcluded;
            expected.FragmentOnly = all.FragmentOnly;
            expected.FourthFlag = all.FourthFlag;
            expected.ShearMidSurface = all.ShearMidSurface;
            expected.MembraneMidSurface = all.MembraneMidSurface;
        }
        // SeismicRows is the one byte added at 202505. An older form gives back the default 1,
        // although Changed() holds 0.
        if (c.Release > 202504)
            expected.SeismicRows = all.SeismicRows;
        EXPECT_EQ(expected, read);
    }
}

// Every field a distinct value; each lands at its byte of the stored form
// and of the library's record, where files and the library read it.
TEST(StrengthReportSettings, EachFieldAtItsByteInTheFileAndInTheLibrarysRecord)
{
    // The flags go beyond 0 and 1, so they have to travel as raw bytes: folding 11 to 1 would
    // fail. Each word has four different bytes, which exposes a field that is off by one byte.
    TStrengthReportSettings s;
    s.SeismicAssessed = 11, s.EndZonesExcluded = 12, s.FragmentOnly = 13, s.FourthFlag = 14;
    s.ShearMidSurface = 15, s.MembraneMidSurface = 16, s.ShearNote = 17, s.SignNote = 18, s.Stage2Note = 19;
    s.SeismicSignMode = 0x01020304, s.StaticRows = 21, s.SeismicRows = 22, s.SeismicTables = 23;
    s.ComparisonColumns = 24, s.PaperSize = 0x05060708, s.Orientation = 0x090A0B0C;
    s.SetFontName("Arial");
    s.FontSize = 0x0D0E0F10, s.EndlessPage = 25, s.StressUnit = 0x11121314, s.FrequencyUnit = 0x15161718;
    // Stored words lie unaligned, for instance at offsets 2 and 61, so they are copied out rather
    // than read in place.
    const auto int32At = [](const unsigned char* bytes, std::size_t offset) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    // Stored is an offset into the 70-byte form of 202505, Exchange one into the library's record.
    // The two orders differ: the sign mode sits at 61 in one and at 12 in the other, so neither
    // offset can be worked out from its counterpart.
    const struct {
        const char* Name;
        std::size_t Stored, Exchange;
        int Width;
        std::int32_t Value;
    } fields[] = {
        {"extra columns", 0, 19, 1, 24},      {"seismic details 2", 1, 18, 1, 23},
        {"stress unit", 2, 68, 4, 0x11121314}, {"second unit", 6, 72, 4, 0x15161718},
        {"paper", 10, 20, 4, 0x05060708},     {"orientation", 14, 24, 4, 0x090A0B0C},
        {"font size", 50, 60, 4, 0x0D0E0F10}, {"endless page", 54, 64, 1, 25},
        {"shell model", 55, 6, 1, 17},        {"spectra", 56, 7, 1, 18},
        {"report switch 1", 57, 16, 1, 21},   {"seismic details", 58, 17, 1, 22},
        {"seismic part", 59, 0, 1, 11},       {"operating state", 60, 8, 1, 19},
        {"sign mode", 61, 12, 4, 0x01020304}, {"end zones", 65, 1, 1, 12},
        {"fragment", 66, 2, 1, 13},           {"reserved switch", 67, 3, 1, 14},
        {"transverse shear", 68, 4, 1, 15},   {"membrane", 69, 5, 1, 16},
    };
    CTempStream file;
    s.WriteStored(file.Stream, 202505);
    const std::vector<unsigned char> stored = file.Bytes();
    // Stops on a short form before the loop indexes it up to byte 69.
    ASSERT_EQ(70u, stored.size());
    TStrengthReportRecord record;
    record.SetSettings(s);
    for (const auto& f : fields) {
        if (f.Width == 1) {
            EXPECT_EQ(f.Value, stored[f.Stored]) << f.Name;
            EXPECT_EQ(f.Value, record.Bytes[f.Exchange]) << f.Name;
        } else {
            EXPECT_EQ(f.Value, int32At(stored.data(), f.Stored)) << f.Name;
            EXPECT_EQ(f.Value, int32At(record.Bytes, f.Exchange)) << f.Name;
        }
    }
    EXPECT_STREQ("Arial", reinterpret_cast<const char*>(stored.data() + 18));
    EXPECT_STREQ("Arial", reinterpret_cast<const char*>(record.Bytes + 28));
}

// Runs three releases with and without the fragment list and the seismic tables. Writer and reader
// get the same layout, since a reader with another one would take the bytes of one part for those
// of the next.
TEST(StrengthFile, WrittenFileReadsBackUnderEachLayout)
{
    for (const std::int32_t release : {202110, 202111, 202505}) {
        for (const bool fragment : {false, true}) {
            for (const bool tables : {false, true}) {
                // Packs the three loop variables into one number for the failure message: 202110
                // with fragments and without tables gives 808442.
                SCOPED_TRACE(release * 4 + fragment * 2 + tables);
                const TStrengthFileLayout layout{fragment, true, true, tables};
                const TStrengthFileData data = Sample(release);
                CTempStream file;
                WriteStrengthFile(file.Stream, data, layout);
                // Writing leaves the stream at its end, and the file is to be read from its
                // release word.
                std::rewind(file.Stream);
                TStrengthFileData read;
                ReadStrengthFile(file.Stream, layout, read);
                EXPECT_EQ(data.Title, read.Title);
                EXPECT_EQ(fragment ? data.Fragments : std::vector<std::string>(), read.Fragments);
                ASSERT_EQ(2u, read.Rows.size());
                // The second pair of stresses is in the file from 202111 on. Before that it reads
                // as 0, although Sample() holds 151.
                EXPECT_EQ(release >= 202111 ? 151.0f : 0.0f, read.Rows[0].Allowable2);
                EXPECT_EQ(310.0f, read.Rows[1].Computed);
                ASSERT_EQ(2u, read.Blocks.size());
                EXPECT_EQ(std::vector<float>({10, 20, 30}), read.Blocks[0].Values);
                // Leaving out the tables drops the point lists alone; the two blocks are still
                // read.
                EXPECT_EQ(tables ? 2u : 0u, read.Actions.size());
                if (tables) {
                    EXPECT_EQ(2.5f, read.Actions[0].Points[1].first);
                }
                // The reader must stop exactly at the end of the file. A byte left over means that
                // it missed a part.
                EXPECT_EQ(0, std::fgetc(file.Stream) == EOF ? 0 : 1);
            }
        }
    }
}

// The body's fields at their places, from bytes laid down here by hand
// (little-endian), so that no swap of the program's writer and reader passes.
TEST(StrengthFile, TheBodyReadsFromHandLaidBytes)
{
    // Shifts put the low byte first on any machine: 260 becomes 04 01 00 00.
    auto int32 = [](std::vector<unsigned char>& bytes, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    // Goes through the bit pattern of the float: 1.5 is 0x3FC00000 and is laid down as 00 00 C0
    // 3F.
    auto real = [&int32](std::vector<unsigned char>& bytes, float value) {
        int32(bytes, std::bit_cast<std::uint32_t>(value));
    };
    for (const std::int32_t release : {202110, 202111}) {
        SCOPED_TRACE(release);
        // Head words and settings still come from the program's writers; the settings' offsets
        // have a test of their own above.
        CTempStream header;
        WriteFileValue(header.Stream, release);
        WriteFileValue(header.Stream, std::int32_t{3});
        TStrengthReportSettings().WriteStored(header.Stream, release);
        std::vector<unsigned char> bytes = header.Bytes();
        int32(bytes, 1);
        bytes.push_back('T'); // title
        int32(bytes, 1);      // one category row
        int32(bytes, 2);
        bytes.insert(bytes.end(), {'R', 'w'});
        real(bytes, 120.0f); // computed
        real(bytes, 150.0f); // allowable
        // Laid down for 202110 as well, these two words would be taken for the action count and
        // the number of values per block.
        if (release >= 202111) {
            real(bytes, 121.0f);
            real(bytes, 151.0f);
        }
        // This one count governs both the blocks and the point tables; neither list has a count of
        // its own.
        int32(bytes, 1); // one seismic action
        int32(bytes, 2); // two values a block
        int32(bytes, 1);
        bytes.push_back('B');
        real(bytes, 10.0f);
        real(bytes, 20.0f);
        real(bytes, 25.0f); // the block's allowable
        // The kind takes a single byte, unlike the words around it, and the number of points
        // follows it.
        bytes.push_back(0); // accelerogram
        int32(bytes, 2);
        real(bytes, 1.5f); // time, stress
        real(bytes, 3.0f);
        real(bytes, 2.5f);
        real(bytes, 4.0f);
        CTempStream file;
        file.Put(bytes);
        TStrengthFileData read;
        ReadStrengthFile(file.Stream, TStrengthFileLayout{false, true, true, true}, read);
        EXPECT_EQ(release, read.Release);
        EXPECT_EQ(3, read.NormCode);
        EXPECT_EQ("T", read.Title);
        ASSERT_EQ(1u, read.Rows.size());
        EXPECT_EQ("Rw", read.Rows[0].Name);
        EXPECT_EQ(120.0f, read.Rows[0].Computed);
        EXPECT_EQ(150.0f, read.Rows[0].Allowable);
        EXPECT_EQ(release >= 202111 ? 121.0f : 0.0f, read.Rows[0].Computed2);
        EXPECT_EQ(release >= 202111 ? 151.0f : 0.0f, read.Rows[0].Allowable2);
        ASSERT_EQ(1u, read.Blocks.size());
        EXPECT_EQ("B", read.Blocks[0].Name);
        EXPECT_EQ(std::vector<float>({10.0f, 20.0f}), read.Blocks[0].Values);
        EXPECT_EQ(25.0f, read.Blocks[0].Allowable);
        ASSERT_EQ(1u, read.Actions.size());
        EXPECT_EQ(0, read.Actions[0].Kind);
        EXPECT_EQ((std::vector<std::pair<float, float>>{{1.5f, 3.0f}, {2.5f, 4.0f}}), read.Actions[0].Points);
        EXPECT_EQ(EOF, std::fgetc(file.Stream)) << "every byte read";
    }
}

// Stored settings win over those in force: inForce has SeismicTables 0, yet the layout has the
// tables on, from the default 1 in data.Stored.
TEST(StrengthFile, LayoutComesFromTheStoredSettingsWhereTheReleaseHasThem)
{
    TStrengthFileData data = Sample(202505);
    data.Stored.FragmentOnly = 1;
    data.Stored.SeismicRows = 0;
    CTempStream file;
    WriteStrengthFile(file.Stream, data, TStrengthFileLayout::Of(data.Stored));
    TStrengthReportSettings inForce;
    inForce.SeismicTables = 0;
    // There is no rewind after the writing, so the layout read has to find the head words itself.
    TStrengthFileLayout layout = ReadStrengthFileLayout(file.Stream, inForce);
    EXPECT_TRUE(layout.Fragment);
    EXPECT_FALSE(layout.SeismicRows);
    EXPECT_TRUE(layout.SeismicTables);
    // A release that stores nothing takes the settings in force.
    CTempStream old;
    data.Release = 202104;
    inForce.FragmentOnly = 1;
    WriteStrengthFile(old.Stream, data, TStrengthFileLayout::Of(inForce));
    layout = ReadStrengthFileLayout(old.Stream, inForce);
    EXPECT_TRUE(layout.Fragment);
    EXPECT_FALSE(layout.SeismicTables);
    TStrengthFileData read;
    // Nor is there a rewind between the two reads: the body read can follow the layout read
    // directly on the same stream.
    ReadStrengthFile(old.Stream, layout, read);
    EXPECT_EQ(2u, read.Blocks.size());
}

// New settings go into a finished report while its body stays. The body fits only the layout it
// was written with, so the rewrite has to lay the layout's flags over the new values. If
// SeismicTables 0 from Changed() were stored as it is, the next read would leave the point tables
// unread.
TEST(StrengthFile, RewriteAtByteEightKeepsTheLayoutAndTheFileReadable)
{
    for (const std::int32_t release : {202104, 202110, 202111, 202504, 202505}) {
        SCOPED_TRACE(release);
        const TStrengthFileData data = Sample(release);
        const TStrengthFileLayout layout{true, true, true, true};
        CTempStream file;
        WriteStrengthFile(file.Stream, data, layout);
        const std::size_t size = file.Bytes().size();
        // The dialog switched off every flag that decides the blocks.
        RewriteStrengthFileSettings(file.Stream, Changed(), layout);
        // The settings take a fixed size in each release; one byte more or less would shift the
        // body.
        EXPECT_EQ(size, file.Bytes().size());
        // The second argument supplies what the release does not store, which for 202104 is
        // everything.
        const TStrengthFileLayout again = ReadStrengthFileLayout(file.Stream, layout.Apply(Changed()));
        EXPECT_TRUE(again.Fragment && again.Seismic && again.SeismicRows && again.SeismicTables);
        TStrengthFileData read;
        ReadStrengthFile(file.Stream, again, read);
        EXPECT_EQ(2u, read.Blocks.size());
        EXPECT_EQ(2u, read.Actions.size());
        // Up to 202110 the page and font fields are not stored, so read.Stored cannot match. At
        // 202111 and 202504 SeismicRows is missing too, but the layout sets it to 1, which is also
        // its default.
        if (release > 202110) {
            EXPECT_EQ(layout.Apply(Changed()), read.Stored);
        }
    }
}

TEST(StrengthFile, BadLengthsAndCountsAreRefusedBeforeAnythingIsTaken)
{
    const TStrengthFileLayout layout{false, true, true, true};
    CTempStream file;
    WriteStrengthFile(file.Stream, Sample(202505), layout);
    const std::vector<unsigned char> good = file.Bytes();
    // Offsets follow the order of writing: 8 head bytes and 70 of settings put the title's length
    // at 78, and its 4 + 13 bytes put the row count at 95.
    const std::size_t title = 8 + TStrengthReportSettings::StoredSize(202505);
    const std::size_t rows = title + 4 + Sample(202505).Title.size();
    const std::size_t firstName = rows + 4;
    // A row is a four-byte length, the name at one byte a character (10 and 8) and four floats, so
    // 30 and 28 bytes. The action count is therefore at 99 + 58 = 157, with the values per block
    // four bytes further on.
    const std::size_t actions = rows + 4 + (4 + 10 + 16) + (4 + 8 + 16);
    struct TCase {
        const char* What;
        std::size_t Offset;
        std::int32_t Value;
    };
    // A negative count would become huge once converted to an unsigned size, so -1 and -5 have
    // cases of their own beside 100000 and 1 << 28.
    for (const TCase c : {TCase{"title past 259", title, 260}, TCase{"negative title", title, -1},
                          TCase{"rows past the file", rows, 100000}, TCase{"negative rows", rows, -5},
                          TCase{"name past 207", firstName, 208}, TCase{"values per block 4", actions + 4, 4},
                          TCase{"values per block 0", actions + 4, 0}, TCase{"actions past the file", actions, 1 << 28},
                          TCase{"negative actions", actions, -1}}) {
        SCOPED_TRACE(c.What);
        std::vector<unsigned char> bytes = good;
        std::memcpy(bytes.data() + c.Offset, &c.Value, 4);
        file.Put(bytes);
        TStrengthFileData data;
        // The caller's data has to survive a failure. The cases on the action count fail after the
        // title has been passed, so the reader cannot fill data as it goes.
        data.Title = "kept";
        EXPECT_THROW_TEXT(ReadStrengthFile(file.Stream, layout, data), "Ошибка при чтении файла!");
        EXPECT_EQ("kept", data.Title);
    }
    // Every cut of the file ends early.
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        // Lengths 0, 7, 14 and so on end in turn in the head words, the settings, the rows, the
        // blocks and the point tables.
        file.Put(std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(cut)));
        TStrengthFileData data;
        EXPECT_THROW(ReadStrengthFile(file.Stream, layout, data), CTextError) << cut;
    }
}
