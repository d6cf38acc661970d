// The reducer and the tee: their records of the current and of older
// releases, their buffer images, the element library's questions and the
// component maps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include <functional>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "Cp1251Assert.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"

namespace {

// Holds an anonymous temporary file for one scope. The C library deletes a tmpfile when it is
// closed, so the destructor leaves nothing on disk even when an ASSERT returns early from a test.
struct TTempFile {
    std::FILE* File = std::tmpfile();
    ~TTempFile() { std::fclose(File); }
};

// Writes a fitting as the given release would and reads the same bytes back under the same version
// number. The result is the reader's own verdict, so callers assert it before they look at any
// values. Versions 201712 and later in these tests get the extra zero word, 201704 and earlier do
// not; without it the newer reader would meet the end of the file in the record's tail.
template <class Fitting>
bool RoundTrip(const Fitting& from, Fitting& to, int version)
{
    TTempFile temp;
    from.WriteToStream(temp.File, version);
    // The file writer's empty display block, which the record's tail reads.
    if (version > 201704)
        WriteFileValue(temp.File, std::int32_t{0});
    // The stream changes from writing to reading here, and C requires a repositioning call between
    // the two. It also brings the reader to the record's first byte.
    std::rewind(temp.File);
    return to.ReadFromStream(temp.File, version);
}

// Gives the reducer values that the tests later look for by number. The model load's pressure
// (4.5) and the static case's (3.0) differ on purpose for the older-release test, which tells from
// the number which of the two a file's model load came from.
void FillReducer(TOrvReducer& r)
{
    r.OuterDiameter1 = 0.426f;
    r.WallThickness1 = 0.011f;
    r.OuterDiameter2 = 0.273f;
    r.WallThickness2 = 0.009f;
    r.ReducerLength = 0.35f;
    r.GeometryWord = 7;
    r.ElementSizeFactor = 0.3f;
    r.GrowthRatio = 1.3f;
    r.CircumferentialDivisions = 20;
    r.WallLayers = 4;
    r.ExtraLayers = 3;
    r.HasExtraLayer = 1;
    r.ExtraLayerThickness = 0.002f;
    r.WinklerValue1 = 700.0f;
    r.WinklerValue2 = 25.0f;
    r.ShellSection = 0;
    r.StiffeningFactor = 12.0f;
    r.EndMode = 1;
    r.FullLoading = 1;
    r.ModelForm = 1;
    r.LayerMaterial.properties[CMaterialIso::E] = 150000.0f;
    r.ModelLoad.Pressure = 4.5f;
    r.ModelLoad.End(1)[3] = 2.0f;
    r.Rpt = 210.0f;
    r.NC = 2500.0f;
    r.SeismicValue = 0.4f;
    r.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
    r.StaticLoads.back()->Pressure = 3.0f;
    r.StaticLoads.back()->SetName("Рабочий");
    r.SeismicLoads.push_back(std::make_unique<SEISM_LOAD2>(2));
    r.SeismicLoads.back()->Values[1] = 0.5f;
    // The value list runs parallel to SeismicLoads, one value per load, and the older-release test
    // checks that both counts still agree after reading. The value repeats SeismicValue, 0.4.
    r.AppendSeismValue(0.4f);
}

void FillTee(TOrvTroinik& t)
{
    t.TeeType = 1;
    t.RunOuterDiameter = 0.53f;
    t.RunWallThickness = 0.014f;
    t.BranchOuterDiameter = 0.325f;
    t.BranchWallThickness = 0.01f;
    t.BranchSkewAngle = 15.0f;
    t.PadWidth = 0.05f;
    t.PadThickness = 0.008f;
    t.TeeLength1 = 0.6f;
    t.TeeLength2 = 0.61f;
    t.TeeLength3 = 0.62f;
    t.TeeLength4 = 0.63f;
    t.TeeLength5 = 0.64f;
    t.TeeLength6 = 0.65f;
    t.TeeLength7 = 0.66f;
    // The old weld values stand beside the new seams with different numbers. Releases that store
    // no seams must rebuild them from these two, and the rebuilt seam (0.007071, 0.007071, 0.004)
    // cannot be mistaken for the stored (0.006, 0.007, 0.002).
    t.OldWeldSize1 = 0.01f;
    t.OldWeldValue1 = 0.004f;
    t.Seams[0] = CTrnShov(0.006f, 0.007f, 0.002f);
    t.Seams[3] = CTrnShov(0.005f, 0.005f, 0.001f);
    t.HasWeldSeams = 1;
    t.WeldAngle1 = 30.0f;
    t.WinklerValue3 = 600.0f;
    t.TeeLayerCount1 = 4;
    t.TeeLayerCount4 = 3;
    t.ReinforcementOption = 1;
    t.TeeExtraValue1 = 0.2f;
    t.TeeExtraValue2 = 0.1f;
    t.BranchDirection = {{0.0f, 0.8f, 0.6f}};
    t.PadMaterial.properties[CMaterialIso::NU] = 0.28f;
    t.ModelLoad.End(2)[1] = -3.0f;
    t.SeismicValue = 0.3f;
    t.StaticLoads.push_back(std::make_unique<STAC_LOAD3>());
    t.StaticLoads.back()->End(2)[4] = 1.5f;
}

// Covers the newest record layout, 202505, for both fittings. IsEqual is backed by single values
// from the load lists and the seams, and by a Cyrillic load name that must come back unchanged.
TEST(ReducerTee, TheCurrentRecordsReadBackEqual)
{
    TOrvReducer reducer, readReducer;
    FillReducer(reducer);
    ASSERT_TRUE(RoundTrip(reducer, readReducer, 202505));
    EXPECT_TRUE(readReducer.IsEqual(reducer));
    ASSERT_EQ(1u, readReducer.StaticLoads.size());
    EXPECT_EQ("Рабочий", readReducer.StaticLoads[0]->Name);
    ASSERT_EQ(1u, readReducer.SeismicLoads.size());
    EXPECT_FLOAT_EQ(0.5f, readReducer.SeismicLoads[0]->Values[1]);

    TOrvTroinik tee, readTee;
    FillTee(tee);
    ASSERT_TRUE(RoundTrip(tee, readTee, 202505));
    EXPECT_TRUE(readTee.IsEqual(tee));
    EXPECT_EQ(tee.Seams[0], readTee.Seams[0]);
    EXPECT_FLOAT_EQ(-3.0f, readTee.ModelLoad.End(2)[1]);

    // A changed value or a NaN makes them differ.
    readReducer.ReducerLength = 0.4f;
    EXPECT_TRUE(readReducer.Differs(reducer));
    // The seam takes part in the comparison because FillTee switched the weld seams on. NaN is
    // unequal to every number, so a Differs built on plain equality of values reports it.
    readTee.Seams[3].SeamSize2 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(readTee.Differs(tee));
}

// Cuts a complete 202505 record at three lengths and expects the reader to return false each time:
// near the start, in the middle, and one byte before the end. The last cut falls inside the
// closing four-byte display block, so even the tail has to be read with a check.
TEST(ReducerTee, AShortFileIsRefused)
{
    TOrvReducer reducer;
    FillReducer(reducer);
    TTempFile temp;
    reducer.WriteToStream(temp.File, 202505);
    WriteFileValue(temp.File, std::int32_t{0});
    // The position after the last write is the file's length, because nothing has moved the stream
    // back yet. The rewind in the loop comes later and must not precede this line.
    const long size = std::ftell(temp.File);
    for (const long cut : {10L, size / 2, size - 1}) {
        // Each cut gets a file of its own; a shorter prefix written over a longer one would leave
        // the old bytes behind it.
        TTempFile shortFile;
        std::vector<char> bytes(static_cast<std::size_t>(cut));
        std::rewind(temp.File);
        ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), temp.File));
        std::fwrite(bytes.data(), 1, bytes.size(), shortFile.File);
        std::rewind(shortFile.File);
        TOrvReducer read;
        EXPECT_FALSE(read.ReadFromStream(shortFile.File, 202505)) << cut;
    }
}

// The gates of the reducer's record: values a release did not store keep
// the constructor's defaults on reading.
TEST(ReducerTee, TheReducerRecordsOfOlderReleases)
{
    // An untouched reducer supplies the expected values for fields that a release did not store,
    // so most expectations follow the constructor if its defaults change.
    const TOrvReducer defaults;
    // Each flag tells whether that release stored a group of values, and the neighbouring rows
    // bracket the release that introduced it. The shell section, for example, is absent in 200908
    // and present in 201206, and the model load is absent in 201712 and present in 201910. A new
    // field needs a flag here and rows on both sides of its first version.
    const struct {
        int version;
        bool shell, full, layers, extra, modelLoad;
    } cases[] = {
        {200804, false, false, false, false, false}, {200908, false, false, false, false, false},
        {201206, true, false, false, false, false},  {201309, true, true, false, false, false},
        {201704, true, true, true, false, false},    {201712, true, true, true, false, false},
        {201910, true, true, true, false, true},     {202505, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        TOrvReducer reducer, read;
        FillReducer(reducer);
        ASSERT_TRUE(RoundTrip(reducer, read, c.version)) << c.version;
        EXPECT_FLOAT_EQ(0.35f, read.ReducerLength) << c.version;
        EXPECT_EQ(7, read.GeometryWord) << c.version;
        EXPECT_EQ(20, read.CircumferentialDivisions) << c.version;
        EXPECT_FLOAT_EQ(210.0f, read.Rpt) << c.version;
        EXPECT_EQ(c.shell ? 0 : defaults.ShellSection, read.ShellSection) << c.version;
        EXPECT_FLOAT_EQ(c.shell ? 12.0f : defaults.StiffeningFactor, read.StiffeningFactor) << c.version;
        EXPECT_EQ(c.full ? 1 : 0, read.FullLoading) << c.version;
        EXPECT_EQ(c.layers ? 4 : defaults.WallLayers, read.WallLayers) << c.version;
        EXPECT_EQ(c.extra ? 1 : 0, read.HasExtraLayer) << c.version;
        // The extra layer's material is tied to the same flag as the layer itself: 150000 comes
        // from FillReducer, 200000 is what the reader leaves when the file has no such block.
        EXPECT_FLOAT_EQ(c.extra ? 150000.0f : 200000.0f, read.LayerMaterial.properties[CMaterialIso::E]) << c.version;
        // Without its own model load a file gives the first static case.
        EXPECT_FLOAT_EQ(c.modelLoad ? 4.5f : 3.0f, read.ModelLoad.Pressure) << c.version;
        ASSERT_EQ(1u, read.StaticLoads.size()) << c.version;
        // 200804 kept a second static list where the seismic one lies.
        ASSERT_EQ(c.version == 200804 ? 0u : 1u, read.SeismicLoads.size()) << c.version;
        // The list of seismic values must stay as long as the list of loads. For 200804 both are
        // empty, so the guard below keeps GetSeismValue(0) from being asked of an empty list.
        ASSERT_EQ(read.SeismicLoads.size(), static_cast<std::size_t>(read.GetSeismValueCount())) << c.version;
        if (!read.SeismicLoads.empty()) {
            EXPECT_FLOAT_EQ(0.4f, read.GetSeismValue(0)) << c.version;
        }
    }
}

TEST(ReducerTee, TheTeeRecordsOfOlderReleases)
{
    const TOrvTroinik defaults;
    // The columns follow the tee's groups of values. Lengths and windows exclude each other:
    // 201212 and 201300 keep five lengths in their windows, while 201301 and later store all
    // seven. Seams are stored from 201911 on, one step after the 201910 row that still derives
    // them.
    const struct {
        int version;
        bool weld, lengths, windows, oldWeld, seams;
    } cases[] = {
        {200804, false, false, false, false, false}, {201206, true, false, false, false, false},
        {201212, true, false, true, false, false},   {201300, true, false, true, false, false},
        {201301, true, true, false, false, false},   {201505, true, true, false, true, false},
        {201712, true, true, false, true, false},    {201910, true, true, false, true, false},
        {201911, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        TOrvTroinik tee, read;
        FillTee(tee);
        ASSERT_TRUE(RoundTrip(tee, read, c.version)) << c.version;
        EXPECT_FLOAT_EQ(0.325f, read.BranchOuterDiameter) << c.version;
        EXPECT_EQ(1, read.TeeType) << c.version;
        EXPECT_EQ(c.weld ? 1 : 0, read.HasWeldSeams) << c.version;
        EXPECT_FLOAT_EQ(c.weld ? 30.0f : 45.0f, read.WeldAngle1) << c.version;
        // The three windows of 201212 to 201300 reach the fifth length.
        const float lengths[7] = {read.TeeLength1, read.TeeLength2, read.TeeLength3, read.TeeLength4,
                                  read.TeeLength5, read.TeeLength6, read.TeeLength7};
        const float given[7] = {0.6f, 0.61f, 0.62f, 0.63f, 0.64f, 0.65f, 0.66f};
        // The lengths a fresh tee starts with, written out as numbers: the first three share one
        // value and the last four another.
        const float fresh[7] = {0.4875f, 0.4875f, 0.4875f, 0.39f, 0.39f, 0.39f, 0.39f};
        for (int k = 0; k < 7; ++k) {
            // Version 201300 shows both outcomes: for k = 4 the window holds the length and 0.64
            // comes back, for k = 5 nothing was stored and the default 0.39 remains.
            const bool stored = c.lengths || (c.windows && k < 5);
            EXPECT_FLOAT_EQ(stored ? given[k] : fresh[k], lengths[k]) << c.version << " " << k;
        }
        EXPECT_EQ(c.oldWeld ? 4 : defaults.TeeLayerCount1, read.TeeLayerCount1) << c.version;
        // Older files have their seams derived from the old weld values.
        if (c.seams) {
            EXPECT_EQ(tee.Seams[0], read.Seams[0]) << c.version;
        } else {
            // From 201505 on the old weld size 0.01 is turned into a seam size of 0.7071 * 0.01 =
            // 0.007071, and the old value 0.004 is taken as it is. Earlier releases stored
            // neither, so their derived seams are all zero.
            const float size = c.oldWeld ? 0.7071f * 0.01f : 0.0f;
            const float value = c.oldWeld ? 0.004f : 0.0f;
            for (const int k : {0, 2})
                EXPECT_EQ(CTrnShov(size, size, value), read.Seams[k]) << c.version;
            // FillTee gave this seam sizes of its own, but a release without stored seams has no
            // source for it. It must come back as a default seam and not with the writer's 0.005.
            EXPECT_EQ(CTrnShov(), read.Seams[3]) << c.version;
        }
        // The two values the solid builder reads are cleared up to 201810.
        const bool extras = c.version > 201810;
        EXPECT_FLOAT_EQ(extras ? 0.2f : 0.0f, read.TeeExtraValue1) << c.version;
        ASSERT_EQ(1u, read.StaticLoads.size()) << c.version;
        EXPECT_FLOAT_EQ(1.5f, read.StaticLoads[0]->End(2)[4]) << c.version;
    }
}

// The bytes of a 201704 record, every gate open, at the places the field's
// files of that release hold them: a walk shared by writer and reader could
// misplace a value and still read back equal.
std::vector<std::uint8_t> FileBytes(const std::function<void(std::FILE*)>& write)
{
    TTempFile temp;
    write(temp.File);
    // The callback leaves the stream at the end of what it wrote, so the position is the number of
    // bytes to fetch. A callback that moves the stream back would shorten the result.
    const long size = std::ftell(temp.File);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::rewind(temp.File);
    // EXPECT is used since gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a vector.
    EXPECT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), temp.File));
    return bytes;
}

// Reads one value from a byte image at any offset. An offset that would run past the end records a
// failure and yields zero, so the test goes on to its other places without touching memory outside
// the vector. A four-byte value at size - 4 is the last one that fits.
template <class T>
T ValueAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T value{};
    if (offset + sizeof value > bytes.size()) {
        ADD_FAILURE() << "offset " << offset << " past " << bytes.size();
        return value;
    }
    // The records are packed without padding, so a float may lie at an odd offset, such as 25 for
    // ElementSizeFactor. Copying the bytes avoids a misaligned access that a cast pointer would
    // make.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(ReducerTee, TheOlderRecordsLayTheirValuesAtTheirPlaces)
{
    constexpr int v = 201704;
    TOrvReducer r;
    // Each field receives its own running number, 1 to 35. When an expectation fails, the number
    // found at the place tells which field was written there instead.
    r.OuterDiameter1 = 1.0f, r.WallThickness1 = 2.0f, r.OuterDiameter2 = 3.0f, r.WallThickness2 = 4.0f;
    r.ReducerLength = 5.0f, r.GeometryWord = 6, r.AutoMesh = 7, r.ElementSizeFactor = 8.0f;
    r.GrowthRatio = 9.0f, r.CircumferentialDivisions = 10, r.StiffenedEnds = 11;
    r.Rpt = 12.0f, r.Rmt = 13.0f, r.Rmtt = 14.0f, r.GAP = 15.0f, r.Rptg = 16.0f, r.Rmtg = 17.0f, r.GG = 18.0f;
    r.Sigx = 19.0f, r.SigD = 20.0f, r.Slim = 21.0f, r.AT = 22.0f, r.NC = 23.0f, r.MatType = 24;
    r.R1x = 25.0f, r.Knmag = 26.0f, r.Er = 27.0f, r.Ksig = 28.0f, r.SeismicValue = 29.0f, r.ModelForm = 30;
    r.ShellSection = 31, r.StiffeningFactor = 32.0f, r.EndMode = 33, r.FullLoading = 34, r.WallLayers = 35;
    // The history block lies in the middle of the record and its length belongs to its own writer.
    // Measuring it with the same version keeps the offsets after it right if that block changes
    // size.
    const auto history = FileBytes([&](std::FILE* f) { r.THistory.Write(f, v); }).size();
    const auto b = FileBytes([&](std::FILE* f) { r.WriteOldRecord(f, v); });
    // GG starts at byte 65 and takes four bytes, so the history starts at 69 and the next block
    // right after it. Values beyond the middle are counted back from the end: 1 + 4 + 4 + 1 + 4
    // bytes of values and two four-byte counts make the 22 used for ShellSection.
    const std::size_t b3 = 69 + history, end = b.size();
    // Width selects the column to compare: 0 means the Float column, 1 or 4 the Int column read
    // with that many bytes. NC is a float in the class but a four-byte whole number in this
    // record, hence its entry with 23 and width 4. The names serve the failure messages and need
    // not match the members.
    const struct {
        const char* Name;
        std::size_t Offset;
        float Float;  // the value, when a float
        int Int;      // else the whole number
        int Width;    // 1 or 4 bytes for a whole number
    } places[] = {
        {"OuterDiameter1", 0, 1.0f, 0, 0},     {"ReducerLength", 16, 5.0f, 0, 0},
        {"GeometryWord", 20, 0, 6, 4},         {"AutoMesh", 24, 0, 7, 1},
        {"ElementSizeFactor", 25, 8.0f, 0, 0}, {"CircumferentialDivisions", 33, 0, 10, 4},
        {"StiffenedEnds", 37, 0, 11, 4},       {"RPT", 41, 12.0f, 0, 0},
        {"GAP", 53, 15.0f, 0, 0},              {"RPTG", 57, 16.0f, 0, 0},
        {"GG", 65, 18.0f, 0, 0},               {"SIGX", b3, 19.0f, 0, 0},
        {"AT", b3 + 12, 22.0f, 0, 0},          {"NC", b3 + 16, 0, 23, 4},
        {"TYPEMAT", b3 + 20, 0, 24, 4},        {"R1x", b3 + 24, 25.0f, 0, 0},
        {"kn_mag", b3 + 60, 26.0f, 0, 0},      {"ER", b3 + 64, 27.0f, 0, 0},
        {"K_sig", b3 + 88, 28.0f, 0, 0},       {"seismic value", b3 + 92, 29.0f, 0, 0},
        {"ElementKind", b3 + 96, 0, 30, 4},    {"ShellSection", end - 22, 0, 31, 1},
        {"StiffeningFactor", end - 21, 32.0f, 0, 0}, {"EndMode", end - 17, 0, 33, 4},
        {"FullModel", end - 13, 0, 34, 1},     {"WallLayers", end - 12, 0, 35, 4},
        {"static count", end - 8, 0, 0, 4},    {"seismic count", end - 4, 0, 0, 4},
    };
    for (const auto& p : places) {
        if (p.Width == 0)
            EXPECT_FLOAT_EQ(p.Float, ValueAt<float>(b, p.Offset)) << "reducer " << p.Name;
        else if (p.Width == 1)
            EXPECT_EQ(p.Int, ValueAt<std::uint8_t>(b, p.Offset)) << "reducer " << p.Name;
        else
            EXPECT_EQ(p.Int, ValueAt<std::int32_t>(b, p.Offset)) << "reducer " << p.Name;
    }

    // The tee: row 2 right after the ten values of row 1; from the end the
    // lists' two counts, the five old weld values, the seven lengths, the
    // model flag and the three groups before it.
    TOrvTroinik t;
    // Only fields that mark the edge of a group get a number. Pad thickness is the tenth value of
    // row 1, at byte 36, and row 2 runs from 40 to 59, so 10.0 at byte 60 proves that nothing
    // slipped in between.
    t.TeeType = 3;
    t.PadThickness = 4.0f;
    t.TeeExtraValue1 = 5.0f, t.TeeExtraValue2 = 6.0f, t.RunDirection = {{7.0f, 8.0f, 9.0f}};
    t.Rpt = 10.0f;
    t.AxisZ = {{11.0f, 12.0f, 13.0f}};
    t.FullLoading = 14;
    t.TeeLength1 = 15.0f, t.TeeLength7 = 16.0f, t.OldWeldSize1 = 17.0f, t.TeeLayerCount1 = 18;
    const auto tb = FileBytes([&](std::FILE* f) { t.WriteOldRecord(f, v); });
    // The offsets from the end add up group by group: 8 bytes of counts, 20 of old weld values
    // (28), 28 of lengths (56), one flag byte (57) and three floats (69). Inserting a value into
    // the tail moves every group before it.
    const std::size_t te = tb.size();
    EXPECT_EQ(3, ValueAt<std::int32_t>(tb, 20));
    EXPECT_FLOAT_EQ(4.0f, ValueAt<float>(tb, 36));
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(5.0f + float(k), ValueAt<float>(tb, 40 + 4 * std::size_t(k))) << "row 2, value " << k;
    EXPECT_FLOAT_EQ(10.0f, ValueAt<float>(tb, 60)) << "the base block after row 2";
    EXPECT_EQ(0, ValueAt<std::int32_t>(tb, te - 4));
    EXPECT_EQ(0, ValueAt<std::int32_t>(tb, te - 8));
    EXPECT_EQ(18, ValueAt<std::int32_t>(tb, te - 12)) << "TeeLayerCount1";
    EXPECT_FLOAT_EQ(17.0f, ValueAt<float>(tb, te - 28)) << "OldWeldSize1";
    EXPECT_FLOAT_EQ(16.0f, ValueAt<float>(tb, te - 32)) << "TeeLength7";
    EXPECT_FLOAT_EQ(15.0f, ValueAt<float>(tb, te - 56)) << "TeeLength1";
    EXPECT_EQ(14, ValueAt<std::uint8_t>(tb, te - 57)) << "FullModel";
    EXPECT_FLOAT_EQ(13.0f, ValueAt<float>(tb, te - 61)) << "the third group's last";
    EXPECT_FLOAT_EQ(11.0f, ValueAt<float>(tb, te - 69)) << "the third group's first";
}

// Runs the elbow, the expansion joint and the weld through versions chosen between their limits:
// 200804 lies before all of them, 200909 just past 200908, 201104 past 200911, and 201212 past
// both 201107 and 201111. Below a limit the constructor's default is expected, above it the
// written value.
TEST(ReducerTee, TheOtherKindsOpenTheirOlderRecordsToo)
{
    for (const int version : {200804, 200909, 201104, 201212, 201704}) {
        TOrvElbow elbow, readElbow;
        elbow.BendAngle = 60.0f;
        elbow.ZoneSize = 0.004f;
        elbow.FaceParam2 = 30.0f;
        elbow.Material2.properties[CMaterialIso::NU] = 0.25f;
        ASSERT_TRUE(RoundTrip(elbow, readElbow, version)) << version;
        EXPECT_FLOAT_EQ(60.0f, readElbow.BendAngle) << version;
        EXPECT_FLOAT_EQ(version > 200908 ? 0.004f : 0.005f, readElbow.ZoneSize) << version;
        EXPECT_FLOAT_EQ(version > 200911 ? 30.0f : 20.0f, readElbow.FaceParam2) << version;

        TOrvCompense joint, readJoint;
        joint.WaveCount = 5;
        joint.EndMode = 1;
        ASSERT_TRUE(RoundTrip(joint, readJoint, version)) << version;
        EXPECT_EQ(5, readJoint.WaveCount) << version;
        EXPECT_EQ(version > 200908 ? 1 : 2, readJoint.EndMode) << version;

        TOrvJoint weld, readWeld;
        weld.JointType = 0;
        weld.Side2A = 0.01f;
        weld.Diameter2 = 0.3f;
        weld.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(1));
        ASSERT_TRUE(RoundTrip(weld, readWeld, version)) << version;
        EXPECT_EQ(version > 201111 ? 0 : 1, readWeld.JointType) << version;
        EXPECT_FLOAT_EQ(version > 201107 ? 0.3f : 0.219f, readWeld.Diameter2) << version;
        // The flag goes with the second diameter: records up to 201107 read back with the side off
        // and the diameter at 0.219. The test itself does not set Side2On before writing.
        EXPECT_EQ(version > 201107 ? 1 : 0, readWeld.Side2On) << version;
        // The joint's record always carries its seismic list.
        EXPECT_EQ(1u, readWeld.SeismicLoads.size()) << version;
    }
}

// Packs each fitting into a buffer of exactly GetPackedSize, so a size that is too small would
// already throw while packing. Unpacking must then take the values in the same order, since the
// image carries no names to find them by.
TEST(ReducerTee, TheBufferImagesReadBackAndAShortBufferThrows)
{
    TOrvReducer reducer, readReducer;
    FillReducer(reducer);
    CByteBuffer buffer(static_cast<std::uint32_t>(reducer.GetPackedSize()));
    reducer.PackToBuffer(buffer);
    // Packing leaves the cursor behind the image. Without the rewind the reader would start at the
    // end and find nothing to take.
    buffer.Rewind();
    readReducer.UnpackFromBuffer(buffer);
    EXPECT_FLOAT_EQ(0.35f, readReducer.ReducerLength);
    EXPECT_FLOAT_EQ(25.0f, readReducer.WinklerValue2);
    EXPECT_TRUE(readReducer.LayerMaterial.IsEqual(reducer.LayerMaterial));

    TOrvTroinik tee, readTee;
    FillTee(tee);
    CByteBuffer teeBuffer(static_cast<std::uint32_t>(tee.GetPackedSize()));
    tee.PackToBuffer(teeBuffer);
    teeBuffer.Rewind();
    readTee.UnpackFromBuffer(teeBuffer);
    EXPECT_EQ(tee.Seams[0], readTee.Seams[0]);
    EXPECT_FLOAT_EQ(0.66f, readTee.TeeLength7);
    EXPECT_FLOAT_EQ(0.8f, readTee.BranchDirection.v[1]);
    EXPECT_TRUE(readTee.PadMaterial.IsEqual(tee.PadMaterial));

    // A buffer one value short of the image, either way.
    const std::uint32_t teeBytes = teeBuffer.GetCursor() - 4;
    // Two bytes less are enough: the last value is cut in half, and both directions must refuse it
    // rather than use part of it.
    CByteBuffer shortTee(teeBytes - 2);
    EXPECT_THROW_TEXT(tee.PackToBuffer(shortTee), "Не достаточная длина буфера");
    // The refused packing may have left the buffer partly filled and its cursor moved. The
    // complete image's bytes are put in and the cursor reset, so the reading test does not depend
    // on how far the writer came.
    std::memcpy(shortTee.GetData() + 4, teeBuffer.GetData() + 4, teeBytes - 2);
    shortTee.Rewind();
    TOrvTroinik target;
    EXPECT_THROW_TEXT(target.UnpackFromBuffer(shortTee), "Не достаточная длина буфера");
    // All but the last value came over.
    EXPECT_FLOAT_EQ(0.8f, target.BranchDirection.v[1]);
}

// A result part is shown as a calculated block together with a mirror variant. In the symmetric
// reducer parts 3 to 5 all reuse block 0 under variants 1 to 3; in the tee part 7, for instance,
// is block 1 under variant 2. The full model needs no mirroring, so every part is its own source.
TEST(ReducerTee, TheComponentMaps)
{
    TOrvReducer reducer;
    const int reducerVariant[6] = {0, 0, 0, 1, 2, 3};
    const int reducerBlock[6] = {0, 1, 2, 0, 0, 0};
    TOrvTroinik tee;
    const int teeVariant[10] = {0, 0, 0, 0, 0, 1, 2, 2, 3, 3};
    const int teeBlock[10] = {0, 1, 2, 3, 4, 0, 0, 1, 0, 1};
    for (int k = 0; k < 10; ++k) {
        // The reducer has six parts and its tables end there, while the tee's go on to ten.
        if (k < 6) {
            EXPECT_EQ(reducerVariant[k], reducer.GetPartMirror(k)) << k;
            EXPECT_EQ(reducerBlock[k], reducer.GetPartSource(k)) << k;
        }
        EXPECT_EQ(teeVariant[k], tee.GetPartMirror(k)) << k;
        EXPECT_EQ(teeBlock[k], tee.GetPartSource(k)) << k;
    }
    // The full model: variant 0 and the component's own block.
    reducer.FullLoading = tee.FullLoading = 1;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(0, tee.GetPartMirror(k));
        EXPECT_EQ(k, tee.GetPartSource(k));
        EXPECT_EQ(0, reducer.GetPartMirror(k));
        EXPECT_EQ(k, reducer.GetPartSource(k));
    }
    EXPECT_EQ(6, reducer.GetResultPartCount());
    EXPECT_EQ(10, tee.GetResultPartCount());
    // Walks all kinds from 0 to 7: the reducer refuses 1 and 4, the tee refuses 4 alone.
    for (int kind = 0; kind <= 7; ++kind) {
        EXPECT_EQ(kind != 1 && kind != 4, reducer.AcceptsAnalysisKind(kind)) << kind;
        EXPECT_EQ(kind != 4, tee.AcceptsAnalysisKind(kind)) << kind;
    }
}

TEST(ReducerTee, TheTeeAnswersTheLibrarysQuestions)
{
    // Analysis kind, pre-run, seams, extra layer, type, model form before:
    // whether it switched to 20-node solids, and the element kinds then
    // admitted (bits 0, 1, 2).
    const struct {
        int kind;
        bool thermal, seams, layer;
        int type, form;
        bool switched;
        int admitted;
    } cases[] = {
        {0, false, false, false, 0, 0, false, 7}, {0, true, false, false, 0, 0, true, 6},
        {0, false, true, false, 0, 0, true, 4},   {0, false, false, true, 0, 0, true, 6},
        {0, false, false, false, 3, 0, true, 4},  {0, false, true, false, 0, 2, false, 4},
        {2, false, false, false, 0, 0, true, 6},  {3, false, false, false, 0, 0, true, 7},
        {5, false, false, false, 0, 1, false, 6}, {7, false, false, false, 0, 0, true, 6},
        {1, false, false, false, 0, 0, false, 7},
    };
    for (const auto& c : cases) {
        TOrvTroinik tee;
        tee.CalcOptions.kind = c.kind;
        tee.CalcOptions.WithThermal = c.thermal ? 1 : 0;
        tee.HasWeldSeams = c.seams ? 1 : 0;
        tee.HasExtraLayer = c.layer ? 1 : 0;
        tee.TeeType = c.type;
        tee.ModelForm = c.form;
        // This call may change ModelForm, and the admitted forms are asked afterwards, so the
        // order matters. A tee that is already form 2 reports false, as in the row with seams and
        // form 2, because there is nothing left to switch.
        EXPECT_EQ(c.switched, tee.SwitchToFullModel()) << c.kind << " " << c.type;
        if (c.switched) {
            EXPECT_EQ(2, tee.ModelForm);
        }
        // Collects the answers into a mask, form 0 in the lowest bit. An expected 6 therefore
        // means forms 1 and 2, and 4 means form 2 alone.
        int admitted = 0;
        for (int form = 0; form < 3; ++form)
            admitted |= tee.AcceptsOption(form) ? 1 << form : 0;
        EXPECT_EQ(c.admitted, admitted) << c.kind << " " << c.type;
    }

    // Option 3 only for the symmetric shell model.
    TOrvTroinik tee;
    EXPECT_TRUE(tee.AcceptsModelForm(3));
    tee.ModelForm = 1;
    EXPECT_FALSE(tee.AcceptsModelForm(3));
    EXPECT_TRUE(tee.AcceptsModelForm(2));
    EXPECT_FALSE(tee.AcceptsModelForm(4));

    // A branch as wide as the run builds; a wider inner one does not.
    const struct {
        int form;
        float runD, runS, branchD, branchS;
        bool builds;
    } widths[] = {
        {0, 0.325f, 0.01f, 0.325f, 0.01f, true},
        {0, 0.325f, 0.01f, 0.325f, 0.009f, false},
        {1, 0.325f, 0.01f, 0.32f, 0.008f, true},
        {1, 0.325f, 0.01f, 0.32f, 0.002f, false},
    };
    // The rows compare inner diameters, outer less twice the wall. The run's is 0.305 throughout.
    // Branches of 0.305 and 0.304 build, while 0.307 (wall 0.009) and 0.316 (wall 0.002) are wider
    // and are refused.
    for (const auto& w : widths) {
        TOrvTroinik t;
        t.ModelForm = w.form;
        t.RunOuterDiameter = w.runD;
        t.RunWallThickness = w.runS;
        t.BranchOuterDiameter = w.branchD;
        t.BranchWallThickness = w.branchS;
        EXPECT_EQ(w.builds, t.CanBuildModel()) << w.form << " " << w.branchS;
    }
}

// Equality depends on what the tee models. The same pad difference is ignored for a plain tee and
// counts for type 1, and AssignParameters must carry the pad across to make the two equal again.
TEST(ReducerTee, TheTeeComparesByItsForm)
{
    TOrvTroinik a, b;
    b.PadWidth = 0.09f;
    EXPECT_TRUE(a.IsEqual(b));
    a.TeeType = b.TeeType = 1;
    EXPECT_FALSE(a.IsEqual(b));
    b.AssignParameters(a);
    EXPECT_TRUE(a.IsEqual(b));
    // The seams count only when they are modelled.
    b.Seams[2].SeamSize1 = 0.01f;
    EXPECT_TRUE(a.IsEqual(b));
    a.HasWeldSeams = b.HasWeldSeams = 1;
    EXPECT_FALSE(a.IsEqual(b));
}

// The library edits the record in place; what it changed comes back into
// the fitting through the class's own copy, the load lists stay as they were.
struct TEditLibrary {
    // Execute is handed over as a plain function pointer and has no object to keep state in, so
    // the test talks to it through these statics: Edit goes in, Code comes back. They outlive a
    // single test, so set Edit before each use.
    static inline bool Edit = true;
    static inline std::int32_t Code = 0;
    template <class T>
    static T& At(void* record, std::uint32_t offset)
    {
        // Works on the raw record at a byte offset. Nothing checks T against the field, so the
        // caller must name the type that the place really holds.
        return *reinterpret_cast<T*>(static_cast<std::uint8_t*>(record) + offset);
    }
    // Looks an offset up by field name, so the edits follow the record's layout when it changes.
    // Taking the array by reference gives the loop its length. An unknown name is reported as a
    // failure and yields offset 0.
    template <std::size_t N>
    static std::uint32_t Place(const TOrvPlace (&places)[N], const char* name)
    {
        for (const TOrvPlace& place : places)
            if (std::strcmp(place.Name, name) == 0)
                return place.Offset;
        ADD_FAILURE() << "no place " << name;
        return 0;
    }
    // Stands in for the element library. The code tells which record it was given, 14 for the
    // reducer and 12 for the tee, and must be checked before any offset is applied, since the two
    // layouts differ. Returning 1 accepts the dialog, with or without a change.
    static std::int32_t Execute(std::int32_t code, void* record, std::int32_t, std::int32_t)
    {
        Code = code;
        if (!Edit)
            return 1;
        if (code == 14) {
            At<float>(record, Place(kOrvReducerPlaces, "ReducerLength")) = 0.75f;
            At<TStacLoadEndsImage<2>>(record, kOrvReducerModelLoad).Head.Pressure = 6.5f;
        } else if (code == 12) {
            At<float>(record, Place(kOrvTeePlaces, "PadWidth")) = 0.07f;
            At<float>(record, Place(kOrvTeePlaces, "Seam1")) = 0.009f;
        }
        return 1;
    }
};

TEST(ReducerTee, AnAcceptedEditComesBackThroughTheClassCopy)
{
    std::int32_t mask = 0;
    // Starts as true so that the first pass, which edits nothing, proves that EditParams writes
    // false itself.
    bool changed = true;
    for (const bool edit : {false, true}) {
        TEditLibrary::Edit = edit;
        TOrvReducer reducer;
        FillReducer(reducer);
        ASSERT_TRUE(reducer.EditParams(&TEditLibrary::Execute, mask, false, false, &changed));
        EXPECT_EQ(14, TEditLibrary::Code);
        EXPECT_EQ(edit, changed) << "an untouched record changes nothing";
        EXPECT_FLOAT_EQ(edit ? 0.75f : 0.35f, reducer.ReducerLength);
        EXPECT_FLOAT_EQ(edit ? 6.5f : 4.5f, reducer.ModelLoad.Pressure);
        // The library changes the pressure alone, so the neighbouring end load in the same image
        // must come through the record and back unaltered.
        EXPECT_FLOAT_EQ(2.0f, reducer.ModelLoad.End(1)[3]);
        ASSERT_EQ(1u, reducer.StaticLoads.size());
        EXPECT_FLOAT_EQ(3.0f, reducer.StaticLoads.front()->Pressure);
        ASSERT_EQ(1u, reducer.SeismicLoads.size());
        EXPECT_FLOAT_EQ(0.5f, reducer.SeismicLoads.front()->Values[1]);

        TOrvTroinik tee;
        FillTee(tee);
        tee.Parts.SubKind = 2; // not in the record: it must survive the copy
        ASSERT_TRUE(tee.EditParams(&TEditLibrary::Execute, mask, false, false, &changed));
        EXPECT_EQ(12, TEditLibrary::Code);
        EXPECT_EQ(edit, changed);
        EXPECT_FLOAT_EQ(edit ? 0.07f : 0.05f, tee.PadWidth);
        EXPECT_FLOAT_EQ(edit ? 0.009f : 0.006f, tee.Seams[0].SeamSize1);
        EXPECT_FLOAT_EQ(0.6f, tee.TeeLength1);
        EXPECT_EQ(2, tee.Parts.SubKind);
        ASSERT_EQ(1u, tee.StaticLoads.size());
        EXPECT_FLOAT_EQ(1.5f, tee.StaticLoads.front()->End(2)[4]);
    }
    // A plain tee does not compare its pad: a pad edited alone changes nothing.
    TOrvTroinik plain;
    plain.PadWidth = 0.05f;
    // The library does write 0.07 into the record here. Because the plain tee compares equal to
    // the edited one, the edit is dropped and the pad stays at 0.05.
    TEditLibrary::Edit = true;
    ASSERT_TRUE(plain.EditParams(&TEditLibrary::Execute, mask, false, false, &changed));
    EXPECT_FALSE(changed);
    EXPECT_FLOAT_EQ(0.05f, plain.PadWidth);
}

TEST(ReducerTee, TheReducerChoosesItsBuilderByKindLoadingAndForm)
{
    // Kinds 5 to 7 take the solid model with the model load; otherwise the
    // full loading takes a whole-circumference shell (two surfaces for a
    // solid form, else on the mid-surface by the reducer's shell section), a
    // symmetric one the quarter shell or the solid model.
    struct Case {
        int kind;
        std::uint8_t full;
        int form;
        bool solid, twoPoints;
        int loadVariants;
        std::size_t models;
    };
    const Case cases[] = {
        {7, 0, 0, true, false, 1, 4},  {7, 1, 1, true, false, 1, 1},  {0, 1, 1, false, true, 6, 1},
        {0, 1, 0, false, false, 6, 1}, {0, 0, 0, false, false, 3, 4},  {0, 0, 2, true, false, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.full) + " " + std::to_string(c.form));
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 2;
        reducer.CalcOptions.kind = c.kind;
        reducer.FullLoading = c.full;
        reducer.ModelForm = c.form;
        reducer.ModelLoad.Pressure = 5.0f;
        // The test owns the model that BuildModel returns and frees it at the end of each pass;
        // the models that RebuildModels makes stay with the reducer.
        std::unique_ptr<CGridModel> model(reducer.BuildModel(0));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.solid, !model->GetElement(1)->IsShell());
        EXPECT_EQ(c.twoPoints, model->GetNode(1)->hasSecondPosition);
        EXPECT_EQ(c.loadVariants, model->loadVariants.GetCount());
        // Set again so that the rebuild starts from the case's own loading, whatever the single
        // build left in the field. The count expected below depends on it: one model for full
        // loading, four otherwise.
        reducer.FullLoading = c.full;
        ASSERT_TRUE(reducer.RebuildModels());
        EXPECT_EQ(c.models, reducer.GetModels().size());
    }
}

} // namespace

#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"

namespace {
// Files up to 202405 lacked the pad's renumber groups: a tee of type 1
// read from one gains one per constraint equation's first two nodes.
TEST(ReducerTee, APadTeeOfOlderFilesGainsItsRenumberGroups)
{
    // The two versions lie on either side of the limit: the first must derive the groups, the
    // second takes the file at its word and finds none.
    for (const int version : {202405, 202406}) {
        // Declared before the fittings that point to it, so it is destroyed after them.
        TGridDoc doc;
        TOrvTroinik tee(&doc);
        tee.TeeType = 1;
        auto* model = new CGridModel(&doc);
        // Ten nodes for the equations to name.
        for (int n = 0; n < 10; ++n)
            model->AddNode(new CGridNode(model));
        // Three equations but two different pairs. The highest node number is 10, which is why the
        // model needs ten nodes.
        for (const auto& pair : {std::pair{7, 8}, std::pair{7, 8}, std::pair{9, 10}}) {
            CConstraintEq* equation = model->AddConstraintEquation(0.0f);
            equation->terms.push_back(new CConstraintTerm{nullptr, 1, 1.0f, pair.first});
            equation->terms.push_back(new CConstraintTerm{nullptr, 1, -1.0f, pair.second});
        }
        tee.AddModel(model);
        TOrvTroinik read(&doc);
        ASSERT_TRUE(RoundTrip(tee, read, version)) << version;
        ASSERT_EQ(1u, read.GetModels().size()) << version;
        const CGridModel& got = *read.GetModels()[0];
        ASSERT_EQ(3, got.constraintEquations.GetCount()) << version;
        // The writer's model had no groups and this release records that, so the reader must not
        // add them. The rest of the pass concerns derived groups and is skipped.
        if (version == 202406) {
            EXPECT_EQ(0, got.renumberGroups.GetCount());
            continue;
        }
        // The repeated pair is held already.
        ASSERT_EQ(2, got.renumberGroups.GetCount());
        // The first node of an equation becomes the group's key and the second its member: 7 holds
        // 8, and the last group starts from 9.
        EXPECT_EQ(7, got.renumberGroups.GetFirst()->key);
        EXPECT_EQ(8, *got.renumberGroups.GetFirst()->numbers.GetFirst());
        EXPECT_EQ(9, got.renumberGroups.GetLast()->key);
        EXPECT_NE(0, got.renumberingMode);
        // A tee of another type gains none.
        TOrvTroinik plain(&doc), plainRead(&doc);
        auto* other = new CGridModel(&doc);
        for (int n = 0; n < 4; ++n)
            other->AddNode(new CGridNode(other));
        // This equation on nodes 3 and 4 would yield a group in a type 1 tee, so a count of zero
        // shows that the type decides.
        other->AddConstraintEquation(0.0f)->terms = {new CConstraintTerm{nullptr, 1, 1.0f, 3},
                                                     new CConstraintTerm{nullptr, 1, 1.0f, 4}};
        plain.AddModel(other);
        ASSERT_TRUE(RoundTrip(plain, plainRead, version));
        ASSERT_EQ(1u, plainRead.GetModels().size());
        EXPECT_EQ(0, plainRead.GetModels()[0]->renumberGroups.GetCount());
    }
}
} // namespace
