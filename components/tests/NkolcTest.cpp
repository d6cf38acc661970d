/*
 * Checks TNkolc by sending known values through each storage form, the versioned project record,
 * the byte buffer and the data-file block, and comparing what a second object reads back. The
 * later tests cover the model check, the drawing size and the multiple-selection operations, where
 * a template is blanked, merged and then matched or applied. Many tests start from FillProfile and
 * change one value to provoke one result. Tests that use Loads[1] call UsePipeline with two
 * variants before they create the objects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "FittingTestSupport.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// The values all differ, so two fields swapped in a record show up as a mismatch. Loads[0] is
// written without a check, so the profile needs at least one variant.
void FillProfile(TNkolc& n)
{
    n.Qmat = 0.25f;
    n.Area = 0.01f;
    n.Ix = 2e-5f;
    n.Iy = 3e-5f;
    n.Ik = 4e-5f;
    n.ShearX = 1.2f;
    n.ShearY = 1.3f;
    n.Diso = 500.0f;
    n.Angle = 30.0f;
    n.Loads[0].PipeQ1 = 5.5f;
    n.Loads[0].PipeQ2 = 6.5f;
    n.Loads[0].PipeQ3 = 7.5f;
}

class NkolcTest : public FittingTest {};

// --- project file ---

TEST_F(NkolcTest, ProjectRecordCarriesWhatEachReleaseHolds)
{
    // The groups only add up as the release rises: angle and loads from 200511, Diso from 201911,
    // Qmat from 202305. Several rows sit on both sides of a step, such as 202304 and 202305.
    const struct {
        int Version;
        bool Angle, Loads, Diso, Qmat;
    } cases[] = {
        {200510, false, false, false, false}, {200511, true, true, false, false}, {201606, true, true, false, false},
        {201910, true, true, false, false},   {201911, true, true, true, false},  {202110, true, true, true, false},
        {202111, true, true, true, false},    {202304, true, true, true, false},  {202305, true, true, true, true},
        {202505, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TNkolc written;
        FillProfile(written);
        TScratchFile file;
        written.WriteToStream(file.File, c.Version);
        file.Rewind();
        TNkolc read;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.Version));
        // The version is passed in by the caller. Nothing may be left after the read, or the next
        // record in a real file would start at the wrong place.
        EXPECT_EQ(std::fgetc(file.File), EOF);
        for (auto field : {&TNkolc::Area, &TNkolc::Ix, &TNkolc::Iy, &TNkolc::Ik, &TNkolc::ShearX, &TNkolc::ShearY})
            EXPECT_EQ(written.*field, read.*field);
        // A value that the release does not hold is expected as 0 in the freshly made object.
        EXPECT_EQ(c.Angle ? 30.0f : 0.0f, read.Angle);
        // From 202111 the loads come with the common record's load records.
        EXPECT_EQ(c.Loads ? 6.5f : 0.0f, read.Loads[0].PipeQ2);
        EXPECT_EQ(c.Diso ? 500.0f : 0.0f, read.Diso);
        EXPECT_EQ(c.Qmat ? 0.25f : 0.0f, read.Qmat);
    }
}

TEST_F(NkolcTest, OldestRecordIsSixWords)
{
    TNkolc n;
    TScratchFile file;
    n.WriteToStream(file.File, 200510);
    // Six floats of 4 bytes give 24.
    EXPECT_EQ(24, file.Size());
    // Before the common record: the angle and the first variant's loads follow.
    TScratchFile loads;
    n.WriteToStream(loads.File, 201605);
    // Ten words: the six above, the angle and three loads, so 24 + 4 + 12 = 40 bytes.
    EXPECT_EQ(40, loads.Size());
}

TEST_F(NkolcTest, BadRecordsFail)
{
    TNkolc written;
    FillProfile(written);
    TScratchFile file;
    written.WriteToStream(file.File, 201910);
    std::vector<char> bytes = file.Bytes();
    // One byte less leaves the last value incomplete, which the reader must report by returning
    // false.
    bytes.resize(bytes.size() - 1);
    file.SetBytes(bytes);
    TNkolc read;
    // The mark 9 differs from the written 0.01, so it proves that a failed read leaves the old
    // Area in place.
    read.Area = 9.0f;
    EXPECT_FALSE(read.ReadFromStream(file.File, 201910));
    EXPECT_EQ(9.0f, read.Area);

    TNkolc bare;
    bare.SetVariantCount(0);
    TScratchFile out;
    // With no variant there is no first load record to take the loads from. The writer throws,
    // while the reader below answers the same state with false.
    EXPECT_THROW_TEXT(bare.WriteToStream(out.File, 202110), "Нарушение дипазона");
    out.Rewind();
    EXPECT_FALSE(bare.ReadFromStream(out.File, 201910));
    EXPECT_NO_THROW(bare.WriteToStream(out.File, 200510)) << "the oldest record holds no variant value";
}

// --- byte buffer ---

TEST_F(NkolcTest, BufferRoundTrip)
{
    UsePipeline(1, 2);
    TNkolc written;
    FillProfile(written);
    written.Loads[1].PipeQ3 = 2.5f;
    ASSERT_EQ(written.TSegment::GetDataSize() + 36, written.GetDataSize());
    // The total is 748 bytes: 712 for the common segment part and 36 for the nine floats of the
    // profile.
    EXPECT_EQ(268 + 4 + 2 * 144 + 188, written.GetDataSize());
    std::vector<char> buffer(static_cast<std::size_t>(written.GetDataSize()));
    char* out = buffer.data();
    written.SaveToBuffer(out);
    // SaveToBuffer moves the pointer it is given. Ending exactly at the end of the buffer proves
    // that GetDataSize and the writer agree; LoadFromBuffer is held to the same rule below.
    EXPECT_EQ(buffer.data() + buffer.size(), out);
    TNkolc read;
    const char* in = buffer.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(buffer.data() + buffer.size(), in);
    EXPECT_EQ(0, std::memcmp(static_cast<TNkolcAttrib*>(&written), static_cast<TNkolcAttrib*>(&read),
                             sizeof(TNkolcAttrib)));
    EXPECT_EQ(2.5f, read.Loads[1].PipeQ3);
    // Fields 1 to 7, then the angle, then the jacket.
    float tail[9];
    // The profile's own values come after the common part, so the last 36 bytes of the buffer are
    // exactly these nine floats.
    std::memcpy(tail, buffer.data() + buffer.size() - sizeof tail, sizeof tail);
    EXPECT_EQ(0.25f, tail[0]);
    EXPECT_EQ(30.0f, tail[7]);
    EXPECT_EQ(500.0f, tail[8]);
}

// --- data file ---

TEST_F(NkolcTest, DatBlockReadsBack)
{
    UsePipeline(1, 2);
    TNkolc* written = PlaceOnRun<TNkolc>({0.0f, 300.0f, 0.0f});
    FillProfile(*written);
    written->Loads[1].PipeQ1 = 8.0f;
    auto* other = MakeRun({0.0f, 300.0f, 0.0f}, {});
    auto* read = new TNkolc();
    other->SetSectionSegment(0, read);
    std::string text;
    ASSERT_TRUE(ReadBackDat(*written, *read, 1, &text));
    EXPECT_EQ(0u, text.find("NKOLC,0,2\n"));
    // The order is ShearX, ShearY, Area, Ix, Iy, Ik. It is not the order of FillProfile, and the
    // distinct values would expose a swap.
    EXPECT_NE(std::string::npos, text.find("\nSTIFF,1.2,1.3,0.01,2E-05,3E-05,4E-05\n"));
    EXPECT_NE(std::string::npos, text.find("\nANGLE,30,\nDISO,500,\nQMAT,0.25,\nEND\n"));
    EXPECT_EQ(0, std::memcmp(static_cast<TNkolcAttrib*>(written), static_cast<TNkolcAttrib*>(read),
                             sizeof(TNkolcAttrib)));
    EXPECT_EQ(8.0f, read->Loads[1].PipeQ1);

    TScratchFile bad;
    // The last number on a Q line is the variant index. With two variants 0 and 1 are valid, so 2
    // is out of range.
    std::fputs("Q,1,2,3,2\nEND\n", bad.File);
    bad.Rewind();
    EXPECT_THROW_TEXT(read->ReadDatRecords(bad.File), "Нарушение дипазона");
    TScratchFile soil;
    std::fputs("H_TR,1,2\nEND\n", soil.File);
    soil.Rewind();
    EXPECT_THROW_TEXT(read->ReadDatRecords(soil.File), "Ошибка в дат-файле");
}

// --- model check ---

TEST_F(NkolcTest, CheckFindings)
{
    struct TCase {
        const char* Name;
        int At;
        float Area, Ix, Iy, Ik;
        const char* Finding;
        int Errors;
    };
    const TCase cases[] = {
        {"sound", 0, 0.01f, 1, 1, 1, nullptr, 0},
        {"negative values pass", 0, -1, -1, -1, -1, nullptr, 0},
        {"no area", 0, 0, 1, 1, 1, "(0). Некольцевое сечение: нулевая площадь сечения.\n", 1},
        {"no Ix", 0, 1, 0, 1, 1, "(0). Некольцевое сечение: нулевой момент инерции вокруг X'.\n", 1},
        {"no Iy", 0, 1, 1, 0, 1, "(0). Некольцевое сечение: нулевой момент инерции вокруг Y'.\n", 1},
        {"no Ik", 0, 1, 1, 1, 0, "(0). Некольцевое сечение: нулевой момент инерции на кручение.\n", 1},
        {"last", 1, 1, 1, 1, 1, "(1). Некольцевое сечение: задано в последнем сечении участка.\n", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNkolc* n = PlaceOnRun<TNkolc>({0.0f, 0.0f}, c.At);
        n->Area = c.Area;
        n->Ix = c.Ix;
        n->Iy = c.Iy;
        n->Ik = c.Ik;
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        TScratchFile commonListing;
        // The qualified call skips the override and gives the findings common to all segments.
        // They serve as a baseline, so that the text and errors added by the profile can be told
        // apart.
        const bool common = n->TSegment::CheckModel(commonListing.File, 1);
        const std::string baseline = TextOf(commonListing);
        const int baseErrors = CheckErrorCount;

        bool answer = true;
        const std::string listing = CheckListing(*n, answer);
        // The common findings must come first, as the next line cuts them off by length.
        ASSERT_EQ(0u, listing.find(baseline));
        const std::string own = listing.substr(baseline.size());
        EXPECT_EQ(baseErrors + c.Errors, CheckErrorCount) << Cp1251ToUtf8(own);
        // The answer is true only when both the common check and the profile's own check pass.
        EXPECT_EQ(c.Errors == 0 && common, answer);
        if (c.Finding == nullptr) {
            EXPECT_EQ("", own);
        } else {
            EXPECT_EQ(0u, own.find("[Ошибка] Участок")) << Cp1251ToUtf8(own);
            EXPECT_NE(std::string::npos, own.find(c.Finding)) << Cp1251ToUtf8(own);
        }
    }
    TNkolc free;
    bool answer = true;
    // A profile that stands on no run fails without writing a line, so the answer is the only sign
    // of it.
    EXPECT_EQ("", CheckListing(free, answer));
    EXPECT_FALSE(answer);
}

// --- drawing size ---

TEST_F(NkolcTest, DrawingSize)
{
    // The rectangle keeps the area: sqrt(0.01) = 0.1, times 1000 gives a side of 100. In the last
    // row b / h = sqrt(16) = 4 and b * h = 10000, hence 200 by 50. With a zero moment or a ratio
    // above 1000 the result is 100 by 10, turned by which moment is larger.
    const struct {
        float Area, Ix, Iy, Width, Height;
    } cases[] = {
        {0.01f, 1e-5f, 1e-5f, 100.0f, 100.0f},
        {0.01f, 0.0f, 1e-5f, 100.0f, 10.0f},
        {0.01f, 1.0f, 2000.0f, 100.0f, 10.0f},   // Iy/Ix above 1000
        {0.01f, 2000.0f, 1.0f, 10.0f, 100.0f},   // Ix/Iy above 1000
        {0.01f, 1.0f, 0.0f, 10.0f, 100.0f},      // Iy 0
        {0.01f, 1.0f, 16.0f, 200.0f, 50.0f},     // b / h = sqrt(Iy / Ix)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ix << "/" << c.Iy);
        TNkolc n;
        n.Area = c.Area;
        n.Ix = c.Ix;
        n.Iy = c.Iy;
        float width = 0.0f, height = 0.0f;
        n.GetDrawingSize(width, height);
        EXPECT_FLOAT_EQ(c.Width, width);
        EXPECT_FLOAT_EQ(c.Height, height);
    }
}

// --- multiple selection ---

TEST_F(NkolcTest, TemplateOperations)
{
    TNkolc first, second, templ;
    FillProfile(first);
    FillProfile(second);
    second.Ix = 9.0f;
    templ.SetUndefined();
    // Although SetUndefined has just marked the fields, IsUndefined still answers false, so it
    // cannot be used to recognise a blanked template.
    EXPECT_FALSE(templ.IsUndefined());
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Angle));
    templ.AssignGiven(&first);
    EXPECT_EQ(first.Ix, templ.Ix);
    templ.MarkDifferences(&second);
    // Ix is 2e-5 in one profile and 9 in the other, so the template loses it. The test compares
    // bits because the marker is unordered as a float and equals nothing.
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Ix));
    EXPECT_EQ(first.Iy, templ.Iy);
    // A value given here and not given in the other differs too.
    TNkolc cleared;
    cleared.SetUndefined();
    templ.MarkDifferences(&cleared);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Iy));

    TNkolc probe;
    FillProfile(probe);
    EXPECT_TRUE(probe.MatchesGiven(&first));
    EXPECT_TRUE(probe.MatchesGiven(&cleared)) << "unordered values are no difference";
    EXPECT_FALSE(probe.MatchesGiven(&second));
    TPipe pipe;
    EXPECT_FALSE(probe.MatchesGiven(&pipe));

    TNkolc target;
    TUndoRecord undo;
    EXPECT_TRUE(target.ApplyGiven(&first, &undo, 63));
    // Nine entries match the nine fields outside Loads that FillProfile sets. The three loads
    // differ as well but are not recorded.
    EXPECT_EQ(9, undo.GetEntryCount());
    EXPECT_FALSE(first.ApplyGiven(&first, &undo, 63));

    EXPECT_FALSE(probe.NkolcDataDiffers(&first));
    EXPECT_TRUE(probe.NkolcDataDiffers(&second));
    // Clone returns a bare pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TElement> clone(probe.Clone());
    auto* copy = dynamic_cast<TNkolc*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->NkolcDataDiffers(&probe));
    EXPECT_EQ(500.0f, copy->GetInsulatedDiameter());
}

TEST_F(NkolcTest, LoadsComeOverFromAPipe)
{
    UsePipeline(1, 2);
    TPipe pipe;
    pipe.Loads[0].PipeQ1 = 1.0f;
    pipe.Loads[1].PipeQ3 = 3.0f;
    pipe.Dh = 219.0f;
    TNkolc n;
    n.Area = 0.5f;
    n.AssignGiven(&pipe);
    EXPECT_EQ(1.0f, n.Loads[0].PipeQ1);
    EXPECT_EQ(3.0f, n.Loads[1].PipeQ3);
    // A pipe hands over its loads for both variants, but the section values of the profile stay as
    // they were.
    EXPECT_EQ(0.5f, n.Area);

    // The source now has one variant and the target two, so the copy has no partner for Loads[1]
    // and throws.
    pipe.SetVariantCount(1);
    EXPECT_THROW_TEXT(n.AssignGiven(&pipe), "Нарушение дипазона");
}

TEST_F(NkolcTest, SectionsHoldingAProfileReadBack)
{
    TSection section;
    auto* n = new TNkolc();
    FillProfile(*n);
    section.Segment = n;
    section.RelinkElements();
    for (int version : {200510, 202110, 202505}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        section.WriteToStream(file.File, version);
        file.Rewind();
        TSection read;
        ASSERT_TRUE(read.ReadFromStream(file.File, version));
        // The cast succeeds only if the section record also tells the reader which class of
        // segment to create.
        auto* back = dynamic_cast<TNkolc*>(read.Segment);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(n->Ik, back->Ik);
    }
}
} // namespace
