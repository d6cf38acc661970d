/*
 * Exercises the axis grid TRazbivka: its mark texts, geometry, copying and comparison, its record
 * in a file and in memory, and its role inside TPipeline. The record tests share one path:
 * FillGrid sets up a grid, WrittenBytes turns it into bytes for a given release, a test may patch
 * or cut those bytes, and FileOf hands them back as a stream for ReadFromStream. Writer and reader
 * must be given the same release, since that argument picks the form of colours and codes. Byte
 * offsets are worked out by hand in the tests, so a change to the record layout has to be repeated
 * there.
 */
#include "Razbivka.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "Pipeline.h"

namespace {

// Lets unique_ptr close a C stream. unique_ptr skips its deleter for a null pointer, so fclose is
// not called when tmpfile returned none.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Gives the exact bytes the grid writes for one release, by way of a temporary file that
// disappears when it is closed.
std::vector<char> WrittenBytes(const TRazbivka& grid, int release)
{
    FilePtr file(std::tmpfile());
    grid.WriteToStream(file.get(), release);
    // The stream started empty, so the position after writing is the record's size; it has to be
    // taken before the rewind.
    const long size = std::ftell(file.get());
    std::vector<char> bytes(static_cast<std::size_t>(size));
    // Besides going back to the start, this is the repositioning C requires between writing and
    // reading on one stream.
    std::rewind(file.get());
    EXPECT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

// The reverse of WrittenBytes: a stream positioned at the first of the given bytes. An empty
// vector gives an empty file, which the test of cut records uses for its cut at 0.
FilePtr FileOf(const std::vector<char>& bytes)
{
    FilePtr file(std::tmpfile());
    if (!bytes.empty()) // no null pointer to fwrite
        std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return file;
}

// Compares by coordinate with an absolute tolerance, because the points come from sines and
// cosines in float and seldom match to the last bit.
void ExpectPoint(const CVector3D& expected, const CVector3D& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 0.01f);
    EXPECT_NEAR(expected.y, actual.y, 0.01f);
    EXPECT_NEAR(expected.z, actual.z, 0.01f);
}

// A grid that sets every field away from its default.
void FillGrid(TRazbivka& grid)
{
    grid.SetName("Оси корпуса А");
    grid.Kind = RazbivkaOblique;
    grid.PlanOrigin = CVector3D(100.0f, 200.0f, 300.0f);
    grid.LevelOrigin = CVector3D(1.0f, 2.0f, -1500.0f);
    grid.DirectionAngle = 15.0f;
    grid.AxisAngle = 75.0f;
    grid.InnerRadius = 2500.0f;
    grid.NodeColor = 0x00112233;
    grid.ShowNodes = false;
    grid.ShowAxesBetweenMarks = false;
    grid.ShowAxesInSideView = false;
    grid.TransparentMarkBackground = true;
    grid.SetVisible(false);
    grid.LongAxes.AppendMark("1", 0.0f);
    grid.LongAxes.AppendMark("2", 6000.0f);
    // A mark without text, at the same place as mark 2 in effect a zero-text case: the record
    // tests check that it comes back as null and not as an empty string.
    grid.LongAxes.AppendMark(nullptr, 6000.0f);
    grid.LongAxes.StartMark = RazbivkaMarkSquare;
    grid.LongAxes.EndMark = RazbivkaMarkText;
    grid.LongAxes.BackgroundColor = 0x00A0B0C0;
    grid.LongAxes.LineColor = 0x000000FF;
    grid.LongAxes.TextColor = 0x00FF0000;
    grid.CrossAxes.AppendMark("А", 0.0f);
    grid.CrossAxes.AppendMark("Б", 9000.0f);
    // Set as a field and not through SetNaming, which would write the mark texts anew.
    grid.CrossAxes.Naming = RazbivkaNamingCyrillic;
    grid.CrossAxes.StartExtension = 500.0f;
    grid.CrossAxes.EndExtension = 750.0f;
    grid.Levels.AppendMark("+0.000", 0.0f);
    grid.Levels.Naming = RazbivkaNamingGiven;
    grid.Levels.LineColor = 0x00010203;
}

} // namespace

TEST(RazbivkaTest, AutomaticMarkTexts)
{
    struct Case {
        std::int32_t naming;
        std::int32_t index;
        const char* text;
    };
    // The letters count without a zero digit, so AA follows Z. Latin 52 is 26 single letters plus
    // 26 pairs starting with A, hence BA; 702 is 26 + 676, the first triple. The Cyrillic row has
    // 22 letters: 22 gives АА, 484 = 22 + 21 * 22 gives ЯА, and 506 = 22 + 484 gives ААА. Given
    // naming, the unknown naming 7 and a negative index yield an empty text.
    const Case cases[] = {
        {RazbivkaNamingNumbers, 0, "1"},   {RazbivkaNamingNumbers, 9, "10"},
        {RazbivkaNamingLatin, 0, "A"},     {RazbivkaNamingLatin, 25, "Z"},
        {RazbivkaNamingLatin, 26, "AA"},   {RazbivkaNamingLatin, 51, "AZ"},
        {RazbivkaNamingLatin, 52, "BA"},   {RazbivkaNamingLatin, 675, "YZ"},
        {RazbivkaNamingLatin, 676, "ZA"},  {RazbivkaNamingLatin, 701, "ZZ"},
        {RazbivkaNamingLatin, 702, "AAA"}, {RazbivkaNamingCyrillic, 0, "А"},
        {RazbivkaNamingCyrillic, 21, "Я"}, {RazbivkaNamingCyrillic, 22, "АА"},
        {RazbivkaNamingCyrillic, 483, "ЮЯ"}, {RazbivkaNamingCyrillic, 484, "ЯА"},
        {RazbivkaNamingCyrillic, 506, "ААА"},
        {RazbivkaNamingGiven, 3, ""},      {7, 0, ""},
        {RazbivkaNamingLatin, -1, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that an empty result has to be produced and cannot come from a
        // buffer that happened to start with zero.
        char buffer[8] = "junk";
        EXPECT_TEXT_EQ(c.text, FormatAxisMark(c.naming, c.index, buffer, sizeof buffer))
            << "naming " << c.naming << ", index " << c.index;
    }
    // Room for one character and the terminator: index 9 would be "10" and is cut to "1", while a
    // Cyrillic letter still fits because it takes a single byte.
    char small[2];
    EXPECT_STREQ("1", FormatAxisMark(RazbivkaNamingNumbers, 9, small, sizeof small));
    EXPECT_TEXT_EQ("Б", FormatAxisMark(RazbivkaNamingCyrillic, 1, small, sizeof small));
}

TEST(RazbivkaTest, PositionsAreSumsOfSteps)
{
    // An axis without marks has length 0, puts index 0 at 0 and finds nothing, even at position 0.
    TRazbivkaAxis axis;
    EXPECT_EQ(0.0f, axis.GetLength());
    EXPECT_EQ(0.0f, axis.GetPosition(0));
    EXPECT_EQ(-1, axis.FindMarkAt(0.0f, 0.001f));

    // A step is the distance from the previous mark, and the first one counts from the axis
    // origin. Steps 1000, 0, 2500 therefore place the marks at 1000, 1000 and 3500.
    axis.AppendMark("1", 1000.0f);
    axis.AppendMark("2", 0.0f);
    axis.AppendMark("3", 2500.0f);
    EXPECT_EQ(3500.0f, axis.GetLength());
    // Indexes outside the marks are tolerated: below the first gives 0, past the last gives the
    // full length.
    EXPECT_EQ(0.0f, axis.GetPosition(-1));
    EXPECT_EQ(1000.0f, axis.GetPosition(0));
    EXPECT_EQ(1000.0f, axis.GetPosition(1));
    EXPECT_EQ(3500.0f, axis.GetPosition(2));
    EXPECT_EQ(3500.0f, axis.GetPosition(99));

    // Marks 0 and 1 lie at the same place: the first one is found.
    EXPECT_EQ(0, axis.FindMarkAt(1000.0005f, 0.001f));
    EXPECT_EQ(2, axis.FindMarkAt(3500.0f, 0.001f));
    EXPECT_EQ(-1, axis.FindMarkAt(3400.0f, 0.001f));
    // The tolerance is inclusive: 3500 - 3400 is exactly 100, and that still counts as a hit.
    EXPECT_EQ(2, axis.FindMarkAt(3400.0f, 100.0f));
}

TEST(RazbivkaTest, NamingRegeneratesTheMarkTexts)
{
    TRazbivka grid;
    for (int i = 0; i < 3; ++i) {
        grid.LongAxes.AppendMark("x", 1000.0f);
        grid.CrossAxes.AppendMark(nullptr, 1000.0f);
    }
    // Sets the naming of both axis sets and rewrites the texts of marks already there, so the
    // typed "x" gives way to a number.
    grid.ApplyDefaultNaming();
    EXPECT_EQ(RazbivkaNamingNumbers, grid.LongAxes.Naming);
    EXPECT_EQ(RazbivkaNamingCyrillic, grid.CrossAxes.Naming);
    EXPECT_STREQ("3", grid.LongAxes.GetMark(2)->GetText());
    EXPECT_TEXT_EQ("В", grid.CrossAxes.GetMark(2)->GetText());

    grid.CrossAxes.SetNaming(RazbivkaNamingLatin);
    EXPECT_STREQ("C", grid.CrossAxes.GetMark(2)->GetText());
    // Given naming has no automatic text, so switching to it through SetNaming empties the marks.
    // Assigning the Naming field alone leaves their texts in place.
    grid.CrossAxes.SetNaming(RazbivkaNamingGiven);
    EXPECT_STREQ("", grid.CrossAxes.GetMark(0)->GetText());
}

TEST(RazbivkaTest, AxesOfTheGrid)
{
    TRazbivka grid;
    grid.PlanOrigin = CVector3D(10.0f, 20.0f, 30.0f);
    grid.DirectionAngle = 30.0f;
    // The axis angle is counted from the first direction, not from X: 30 + 60 = 90 degrees, so the
    // second direction points along Y.
    grid.AxisAngle = 60.0f;
    CVector3D origin, first, second, third;
    grid.GetAxes(origin, first, second, third);
    // The origin keeps the plan origin's z of 30 here, whereas GetPoint takes its height from the
    // level origin.
    ExpectPoint(CVector3D(10.0f, 20.0f, 30.0f), origin);
    ExpectPoint(CVector3D(std::sqrt(3.0f) / 2, 0.5f, 0.0f), first);
    ExpectPoint(CVector3D(0.0f, 1.0f, 0.0f), second);
    ExpectPoint(CVector3D(0.0f, 0.0f, 1.0f), third);
}

TEST(RazbivkaTest, PointsOfTheGridKinds)
{
    TRazbivka grid;
    grid.PlanOrigin = CVector3D(100.0f, 200.0f, 999.0f); // its z is not used
    // Only z matters here: heights are 50 plus the level position 3000, giving 3050. The x and y
    // of -5 must leave no trace in the points.
    grid.LevelOrigin = CVector3D(-5.0f, -5.0f, 50.0f);
    grid.LongAxes.AppendMark("1", 0.0f);
    grid.LongAxes.AppendMark("2", 1000.0f);
    grid.CrossAxes.AppendMark("А", 0.0f);
    grid.CrossAxes.AppendMark("Б", 2000.0f);
    grid.Levels.AppendMark(nullptr, 3000.0f);

    // Rectangular with the longitudinal axes along Y.
    grid.DirectionAngle = 90.0f;
    // Arguments are the longitudinal, cross and level mark. At 90 degrees the first direction is
    // +Y and takes the 1000, the second is -X and takes the 2000.
    ExpectPoint(CVector3D(100.0f - 2000.0f, 200.0f + 1000.0f, 3050.0f), grid.GetPoint(1, 1, 0));

    // Oblique at 90 degrees is the rectangular grid.
    grid.DirectionAngle = 20.0f;
    // Taken before Kind changes, since it is the reference for the oblique grid below.
    const CVector3D rectangular = grid.GetPoint(1, 1, 0);
    grid.Kind = RazbivkaOblique;
    grid.AxisAngle = 90.0f;
    ExpectPoint(rectangular, grid.GetPoint(1, 1, 0));

    // Oblique at 45 degrees, along X.
    grid.DirectionAngle = 0.0f;
    grid.AxisAngle = 45.0f;
    // The cross position 2000 runs along a 45 degree line, so it adds about 1414.2 to both x and
    // y: the point is near (2514.2, 1614.2, 3050).
    const float h = 2000.0f / std::sqrt(2.0f);
    ExpectPoint(CVector3D(100.0f + 1000.0f + h, 200.0f + h, 3050.0f), grid.GetPoint(1, 1, 0));

    // A kind that is not known gives the default vector, without the origins added.
    grid.Kind = 5;
    ExpectPoint(CVector3D(), grid.GetPoint(1, 1, 0));
}

TEST(RazbivkaTest, PolarPointLiesOnItsRingAndRay)
{
    TRazbivka grid;
    grid.Kind = RazbivkaPolar;
    grid.DirectionAngle = 30.0f;
    grid.LevelOrigin.z = 700.0f;
    // The numbers below are built on this default radius, so the test stops here if it changes.
    ASSERT_EQ(5000.0f, grid.InnerRadius);
    grid.LongAxes.AppendMark("1", 0.0f);
    grid.LongAxes.AppendMark("2", 1000.0f);
    grid.CrossAxes.AppendMark("1", 0.0f);
    // In a polar grid cross steps are angles in degrees and longitudinal steps are radial
    // distances. Mark pair 1, 1 lies at radius 5000 + 1000 = 6000 and angle 30 + 90 = 120.
    grid.CrossAxes.AppendMark("2", 90.0f);

    const CVector3D p = grid.GetPoint(1, 1, 0);
    EXPECT_NEAR(6000.0f, std::hypot(p.x, p.y), 0.01f);
    EXPECT_NEAR(120.0f, std::atan2(p.y, p.x) * 180.0 / 3.14159265358979, 0.001);
    // There are no level marks, so the level position is 0 and the height is the level origin's z
    // alone.
    EXPECT_EQ(700.0f, p.z);
    ExpectPoint(CVector3D(5000.0f * std::sqrt(3.0f) / 2, 2500.0f, 700.0f), grid.GetPoint(0, 0, 0));
}

TEST(RazbivkaTest, MarkTextsShown)
{
    TRazbivka grid;
    grid.LevelOrigin.z = 1500.0f;
    grid.Levels.AppendMark("пол", 0.0f);
    grid.Levels.AppendMark("крыша", 2250.0f);
    grid.LongAxes.AppendMark("свой", 0.0f);
    grid.LongAxes.AppendMark("свой", 1000.0f);
    char buffer[32];

    // Naming 1 of the levels shows the level, in the caller's unit.
    ASSERT_EQ(RazbivkaNamingNumbers, grid.Levels.Naming);
    // The level is the origin plus the mark position, divided by the unit size: (1500 + 2250) /
    // 1000 = 3.75. The unit name follows after a space, and an empty name adds no space.
    EXPECT_TEXT_EQ("3.75 м", grid.FormatMark(RazbivkaLevelAxis, 1, buffer, sizeof buffer, 1000.0f, "м"));
    EXPECT_STREQ("1500", grid.FormatMark(RazbivkaLevelAxis, 0, buffer, sizeof buffer));
    EXPECT_STREQ("3750", grid.FormatMark(RazbivkaLevelAxis, 1, buffer, sizeof buffer, 1.0f, ""));

    // Naming 0 shows the texts as typed.
    grid.Levels.Naming = RazbivkaNamingGiven;
    // Typed texts ignore the unit size and name; an index past the last mark gives an empty text.
    EXPECT_TEXT_EQ("крыша", grid.FormatMark(RazbivkaLevelAxis, 1, buffer, sizeof buffer, 1000.0f, "м"));
    EXPECT_STREQ("", grid.FormatMark(RazbivkaLevelAxis, 2, buffer, sizeof buffer));

    // Axes show their naming's automatic text whatever the marks hold.
    EXPECT_STREQ("2", grid.FormatMark(RazbivkaLongAxis, 1, buffer, sizeof buffer));
    // With the field set directly the marks still hold what was typed, and now it shows.
    grid.LongAxes.Naming = RazbivkaNamingGiven;
    EXPECT_TEXT_EQ("свой", grid.FormatMark(RazbivkaLongAxis, 1, buffer, sizeof buffer));
    EXPECT_STREQ("", grid.FormatMark(4, 0, buffer, sizeof buffer));
}

TEST(RazbivkaTest, AssignCopiesDeeplyAndEqualsComparesEveryField)
{
    TRazbivka grid;
    FillGrid(grid);
    // Clone returns a new object through the base type, which the caller must delete.
    std::unique_ptr<TElement> clone(grid.Clone());
    auto* copy = dynamic_cast<TRazbivka*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->Equals(grid));
    EXPECT_FALSE(copy->IsVisible());
    // Both the mark objects and their text storage must be separate, otherwise an edit in one grid
    // would show in the other.
    EXPECT_NE(grid.LongAxes.GetMark(0), copy->LongAxes.GetMark(0));
    EXPECT_NE(grid.LongAxes.GetMark(0)->GetText(), copy->LongAxes.GetMark(0)->GetText());

    // Each entry makes a single edit against the values of FillGrid. A new field needs its own
    // entry here and a value in FillGrid, or a comparison that forgets it goes unnoticed.
    const std::vector<std::function<void(TRazbivka&)>> changes = {
        [](TRazbivka& g) { g.SetName("Оси корпуса Б"); },
        [](TRazbivka& g) { g.SetName(nullptr); },
        [](TRazbivka& g) { g.Kind = RazbivkaPolar; },
        [](TRazbivka& g) { g.PlanOrigin.y = 201.0f; },
        [](TRazbivka& g) { g.LevelOrigin.x = 0.0f; },
        [](TRazbivka& g) { g.DirectionAngle = 16.0f; },
        [](TRazbivka& g) { g.AxisAngle = 76.0f; },
        [](TRazbivka& g) { g.InnerRadius = 0.0f; },
        [](TRazbivka& g) { g.NodeColor = 0x00332211; },
        [](TRazbivka& g) { g.ShowNodes = true; },
        [](TRazbivka& g) { g.ShowAxesBetweenMarks = true; },
        [](TRazbivka& g) { g.ShowAxesInSideView = true; },
        [](TRazbivka& g) { g.TransparentMarkBackground = false; },
        [](TRazbivka& g) { g.SetVisible(true); },
        [](TRazbivka& g) { g.LongAxes.GetMark(2)->SetText("3"); },
        [](TRazbivka& g) { g.LongAxes.GetMark(1)->Step = 6001.0f; },
        [](TRazbivka& g) { g.LongAxes.AppendMark("4", 0.0f); },
        [](TRazbivka& g) { g.LongAxes.StartMark = RazbivkaMarkNone; },
        [](TRazbivka& g) { g.LongAxes.EndMark = RazbivkaMarkCircle; },
        [](TRazbivka& g) { g.CrossAxes.Naming = RazbivkaNamingLatin; },
        [](TRazbivka& g) { g.CrossAxes.StartExtension = 0.0f; },
        [](TRazbivka& g) { g.CrossAxes.EndExtension = 0.0f; },
        [](TRazbivka& g) { g.LongAxes.BackgroundColor = 0; },
        [](TRazbivka& g) { g.LongAxes.LineColor = 0; },
        [](TRazbivka& g) { g.LongAxes.TextColor = 0; },
        [](TRazbivka& g) { g.Levels.DeleteMarks(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        TRazbivka changed;
        // Starts from a fresh copy on each pass, so a detected difference can only come from the
        // one edit.
        changed.Assign(grid);
        ASSERT_TRUE(changed.Equals(grid));
        changes[i](changed);
        // Asked from both sides because the grids may hold different numbers of marks: 4 against 3
        // after the append, 0 against 1 after the levels are deleted.
        EXPECT_TRUE(changed.DiffersFrom(grid)) << "change " << i;
        EXPECT_TRUE(grid.DiffersFrom(changed)) << "change " << i;
    }

    // Changing the source later leaves the copy alone.
    grid.LongAxes.GetMark(0)->SetText("изменено");
    EXPECT_STREQ("1", copy->LongAxes.GetMark(0)->GetText());

    // No text and an empty text compare equal, as they read back alike.
    TRazbivkaMark none(nullptr, 5.0f), empty("", 5.0f);
    EXPECT_TRUE(none.Equals(empty));
}

TEST(RazbivkaTest, RecordRoundTripsAtEveryReleaseForm)
{
    TRazbivka grid;
    FillGrid(grid);
    // Colours in FillGrid have a zero top byte and its codes are small, so the older forms lose
    // nothing and full equality can be expected.
    for (int release : {ProgramRelease, 202411, RazbivkaRgbColorRelease, RazbivkaByteCodeRelease}) {
        FilePtr file = FileOf(WrittenBytes(grid, release));
        TRazbivka read;
        ASSERT_TRUE(read.ReadFromStream(file.get(), release)) << release;
        EXPECT_TRUE(read.Equals(grid)) << release;
        EXPECT_EQ(0x00112233u, read.NodeColor) << release;
        EXPECT_EQ(0x000000FFu, read.LongAxes.LineColor) << release;
        // Needs its own check, as Equals treats null and empty text alike.
        EXPECT_EQ(nullptr, read.LongAxes.GetMark(2)->GetText()) << release;
        // The reader must stop exactly at the record's end, or whatever follows in the stream
        // would be read from the wrong place.
        EXPECT_EQ(std::ftell(file.get()), static_cast<long>(WrittenBytes(grid, release).size()));
    }
}

TEST(RazbivkaTest, RecordLayoutAndColourForms)
{
    TRazbivka grid;
    grid.SetName("Ab");
    grid.NodeColor = 0x00112233;
    grid.LongAxes.AppendMark("Z", 1.5f);
    // name 4+2, kind 4, origins 24, three floats 12: the node colour follows.
    const std::size_t colorAt = 6 + 4 + 24 + 12;
    // colorAt is 46; the colour's 4 bytes and 5 more bytes put the first axis at 55.
    const std::size_t axisAt = colorAt + 4 + 5;
    // Copies the word out because these offsets need not be multiples of four: the mark count sits
    // at 55 + 32 = 87.
    auto wordAt = [](const std::vector<char>& bytes, std::size_t at) {
        std::uint32_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        return word;
    };

    const std::vector<char> current = WrittenBytes(grid, ProgramRelease);
    // An axis without marks takes 36 bytes, and the mark "Z" adds 9: step 4, text length 4, one
    // character. In total 55 + 36 + 9 + 72 = 172.
    ASSERT_EQ(axisAt + 36 + 9 + 2 * 36, current.size());
    // The name is stored as a little-endian length followed by its characters, with no terminator.
    // memcmp is needed as the length contains zero bytes.
    EXPECT_EQ(0, std::memcmp(current.data(), "\x02\0\0\0Ab", 6));
    EXPECT_EQ(0x00112233u, wordAt(current, colorAt));
    EXPECT_EQ(1u, wordAt(current, axisAt + 32)); // the mark count
    EXPECT_EQ(0x00FFFFFFu, wordAt(current, axisAt + 20));

    // Up to release 202410 red and blue change places and the top byte is cleared.
    grid.NodeColor = 0xAA112233;
    grid.LongAxes.TextColor = 0x000000FF;
    const std::vector<char> old = WrittenBytes(grid, RazbivkaRgbColorRelease);
    // 0xAA112233 loses its AA, and 11 and 33 trade places.
    EXPECT_EQ(0x00332211u, wordAt(old, colorAt));
    EXPECT_EQ(0x00FF0000u, wordAt(old, axisAt + 28));

    // A file of release 202410 holding 0x00RRGGBB reads back as 0x00BBGGRR.
    std::vector<char> bytes = old;
    // Patches the node colour only; the text colour in the same bytes was swapped on writing and
    // must be swapped back on reading.
    const std::uint32_t pureRed = 0x00FF0000; // red in the file's form
    std::memcpy(bytes.data() + colorAt, &pureRed, sizeof pureRed);
    FilePtr file = FileOf(bytes);
    TRazbivka read;
    ASSERT_TRUE(read.ReadFromStream(file.get(), RazbivkaRgbColorRelease));
    EXPECT_EQ(0x000000FFu, read.NodeColor);
    EXPECT_EQ(0x000000FFu, read.LongAxes.TextColor);
}

TEST(RazbivkaTest, OldReleasesKeepOnlyTheLowestByteOfTheCodes)
{
    TRazbivka grid;
    // These codes are wider than a byte and match no kind or mark shape. Reading does not refuse
    // them, so the newer form can be seen to keep them whole.
    grid.Kind = 0x7702;
    grid.LongAxes.StartMark = 0x0101;
    grid.LongAxes.EndMark = 0xFF;
    grid.CrossAxes.Naming = 0x12345603;
    for (int release : {RazbivkaByteCodeRelease, 202405}) {
        FilePtr file = FileOf(WrittenBytes(grid, release));
        TRazbivka read;
        ASSERT_TRUE(read.ReadFromStream(file.get(), release));
        const bool old = release <= RazbivkaByteCodeRelease;
        EXPECT_EQ(old ? 2 : 0x7702, read.Kind);
        EXPECT_EQ(old ? 1 : 0x0101, read.LongAxes.StartMark);
        // The single byte is read as signed, so 0xFF comes back as -1 and not 255.
        EXPECT_EQ(old ? -1 : 0xFF, read.LongAxes.EndMark);
        EXPECT_EQ(old ? 3 : 0x12345603, read.CrossAxes.Naming);
    }
}

TEST(RazbivkaTest, BadOrShortRecordsAreRefusedAndTheGridKept)
{
    TRazbivka source;
    FillGrid(source);
    const std::vector<char> bytes = WrittenBytes(source, ProgramRelease);

    TRazbivka kept;
    kept.SetName("Прежняя");
    // Differs from the source grid, so even a partly applied record would show up in the
    // comparison with before.
    kept.LongAxes.AppendMark("1", 42.0f);
    TRazbivka before;
    before.Assign(kept);

    // Every cut of the record fails to read.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        FilePtr file = FileOf(std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        EXPECT_FALSE(kept.ReadFromStream(file.get(), ProgramRelease)) << "cut at " << n;
        // Stops at the first damage, since later cuts would be compared with an already altered
        // grid.
        ASSERT_TRUE(kept.Equals(before)) << "cut at " << n;
    }

    // Counts and lengths that cannot be real.
    const std::size_t nameLength = 0;
    // Sums what precedes the count: name length and characters, kind, two origins, three floats,
    // node colour, 5 bytes, and 32 bytes of the first axis.
    const std::size_t firstMarkCount = 4 + std::strlen(source.GetName()) + 4 + 24 + 12 + 4 + 5 + 32;
    // Skips the 4-byte count and the 4-byte step of the first mark, which comes before its text
    // length.
    const std::size_t firstTextLength = firstMarkCount + 4 + 4;
    for (std::size_t at : {nameLength, firstMarkCount, firstTextLength}) {
        // A negative count, the largest 32-bit value, and 1048576, which looks moderate but is
        // still far more than the record holds.
        for (std::int32_t bad : {-1, 0x7FFFFFFF, 1 << 20}) {
            std::vector<char> broken = bytes;
            std::memcpy(broken.data() + at, &bad, sizeof bad);
            FilePtr file = FileOf(broken);
            EXPECT_FALSE(kept.ReadFromStream(file.get(), ProgramRelease)) << at << ": " << bad;
            EXPECT_TRUE(kept.Equals(before));
        }
    }
}

TEST(RazbivkaTest, BufferFormRoundTripsAndRefusesBadRecords)
{
    TRazbivka grid;
    FillGrid(grid);
    const int size = grid.GetDataSize();
    // The spare bytes keep the end of the record apart from the end of the memory, so the cursor
    // checks below mark the record's own size.
    std::vector<char> memory(static_cast<std::size_t>(size) + 8, '\x5A');
    char* out = memory.data();
    grid.SaveToBuffer(out);
    // Saving moves the caller's pointer past the record, by as much as GetDataSize promised.
    EXPECT_EQ(size, out - memory.data());

    TRazbivka read;
    const char* in = memory.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(memory.data() + size, in);
    EXPECT_TRUE(read.Equals(grid));

    // Too few bytes for the stated record.
    TRazbivka kept;
    in = memory.data();
    // One byte short is enough for refusal, and then neither the cursor nor the grid moves; with
    // exactly size bytes the same record loads.
    EXPECT_FALSE(kept.LoadFromBuffer(in, static_cast<std::size_t>(size - 1)));
    EXPECT_EQ(memory.data(), in);
    EXPECT_TRUE(kept.Equals(TRazbivka()));
    in = memory.data();
    EXPECT_TRUE(kept.LoadFromBuffer(in, static_cast<std::size_t>(size)));
    EXPECT_TRUE(kept.Equals(grid));

    // A mark count past the record's end: grid and cursor stay.
    const std::size_t firstMarkCount = 4 + 4 + std::strlen(grid.GetName()) + 4 + 24 + 12 + 4 + 5 + 32;
    // The offset has 4 bytes more than in the file form, for the record length that opens the
    // buffer form.
    const std::int32_t many = 1000000;
    std::memcpy(memory.data() + firstMarkCount, &many, sizeof many);
    TRazbivka other;
    in = memory.data();
    other.LoadFromBuffer(in);
    // This call is given no byte limit, and the unmoved cursor is how a caller can tell that
    // nothing was loaded.
    EXPECT_EQ(memory.data(), in);
    EXPECT_TRUE(other.Equals(TRazbivka()));

    // A negative stated length is refused too.
    const std::int32_t negative = -8;
    // Overwrites the record length at the very start of the buffer.
    std::memcpy(memory.data(), &negative, sizeof negative);
    in = memory.data();
    other.LoadFromBuffer(in);
    EXPECT_EQ(memory.data(), in);
}

TEST(RazbivkaTest, GridsOfThePipeline)
{
    TPipeline pipeline;
    EXPECT_EQ(nullptr, pipeline.GetGrid(0));
    EXPECT_EQ(nullptr, pipeline.FindVisibleGrid());
    EXPECT_FALSE(pipeline.NeedsLevelChoice());

    auto* hidden = new TRazbivka();
    hidden->SetVisible(false);
    // Gives the hidden grid a level on purpose: if hidden grids counted, the answer at the
    // expected false results below would be true.
    hidden->Levels.AppendMark(nullptr, 3000.0f);
    auto* low = new TRazbivka();
    auto* high = new TRazbivka();
    high->PlanOrigin.z = 4000.0f;
    pipeline.Razbivki.Append(hidden);
    pipeline.Razbivki.Append(low);
    pipeline.Razbivki.Append(high);

    EXPECT_EQ(high, pipeline.GetGrid(2));
    EXPECT_EQ(nullptr, pipeline.GetGrid(3));
    EXPECT_EQ(nullptr, pipeline.GetGrid(-1));
    EXPECT_EQ(low, FirstVisibleGrid(pipeline.Razbivki));

    // The hidden grid's levels do not count; the high grid differs from the current one.
    pipeline.CurrentGrid = 1;
    // Current is low with base height 0, and high stands at 4000. With high as current the roles
    // swap and low is the one that differs.
    EXPECT_TRUE(pipeline.NeedsLevelChoice());
    pipeline.CurrentGrid = 2;
    EXPECT_TRUE(pipeline.NeedsLevelChoice());
    high->SetVisible(false);
    pipeline.CurrentGrid = 1;
    EXPECT_FALSE(pipeline.NeedsLevelChoice());
    // Without a current grid the base height is 0.
    high->SetVisible(true);
    // Index 7 names no grid. Both shown grids are now at height 0 and have no levels, so no choice
    // is needed until low gets one.
    high->PlanOrigin.z = 0.0f;
    pipeline.CurrentGrid = 7;
    EXPECT_FALSE(pipeline.NeedsLevelChoice());
    low->Levels.AppendMark(nullptr, 1.0f);
    EXPECT_TRUE(pipeline.NeedsLevelChoice());

    // The current grid when it is shown, else the first shown one.
    EXPECT_EQ(low, pipeline.FindVisibleGrid());
    // The current grid wins over an earlier shown one: high is returned although low stands before
    // it. Index 0 is the hidden grid, so the search falls back to low.
    pipeline.CurrentGrid = 2;
    EXPECT_EQ(high, pipeline.FindVisibleGrid());
    pipeline.CurrentGrid = 0;
    EXPECT_EQ(low, pipeline.FindVisibleGrid());

    TElementList<TRazbivka> withNull;
    withNull.Append(hidden);
    withNull.Append(nullptr);
    withNull.Append(low);
    // The search ends at a null entry: low stands behind it, is visible, and is still not found.
    EXPECT_EQ(nullptr, FirstVisibleGrid(withNull));
    // These grids are also held by pipeline.Razbivki and low is used below, so the list has to let
    // go of its pointers without deleting them.
    withNull.Clear();

    EXPECT_EQ(RazbivkaKindCode, low->GetKindCode());
    std::unique_ptr<TElement> fresh(low->CreateNew());
    // CreateNew makes a default grid, not a copy: low holds a level by now, so a copy would fail
    // this comparison.
    EXPECT_TRUE(dynamic_cast<TRazbivka*>(fresh.get())->Equals(TRazbivka()));
}
