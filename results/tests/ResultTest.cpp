/*
 * Checks the result objects built over a pipeline model: how their records are laid out, read from
 * binary files, copied, looked up and cleared. The fixture's document has three runs of 11, 2 and
 * 1 points, and tests fill the records by hand or from bytes that TResultFileWriter saves and
 * OpenAs opens. A result takes its shape from the model when it is constructed, so a test changes
 * the model before that to have the change counted, or after it to provoke a refusal. Where a read
 * or copy must be refused, records are preset to marker values such as 42 or -1, which show
 * whether anything was written.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <fstream>
#include <memory>
#include <typeinfo>
#include <unistd.h>
#include <vector>

#include "Cp1251Assert.h"
#include "ResultFileWriter.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultFixture.h"
#include "TextError.h"

namespace {

// A support that notes each check asked of it.
class TRecordingSupport : public TCommonOpor {
public:
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE*) override
    {
        // The support stores its own address with the arguments, so a test can tell which support
        // was asked and in what order. The stream is not kept.
        Checks.push_back({this, loadCase, result, marking});
    }
    struct TCheck {
        TRecordingSupport* Support;
        int LoadCase;
        TResAsStac* Result;
        TResAsStac* Marking;
        // Pointers compare by address: two notes are equal only if they name the same support and
        // result objects, not merely similar ones. The vector comparison in the criteria test
        // needs this operator.
        bool operator==(const TCheck&) const = default;
    };
    // One list serves all instances, which keeps the order of checks across supports. It also
    // outlives a test, with pointers to that test's objects still in it, so it must be cleared
    // just before the call being watched.
    static inline std::vector<TCheck> Checks;
};

class ResultTest : public ResultFixture {
protected:
    // Opens the bytes as a result file.
    void OpenAs(TResultFile& file, const TResultFileWriter& writer, const char* name = "run.rsta")
    {
        // A failed ASSERT here returns from this helper only; the calling test is marked as failed
        // but runs on with a file that may not be open.
        const std::string path = ScratchResultPath(name);
        ASSERT_TRUE(writer.Save(path));
        ASSERT_TRUE(file.Open(path.c_str()));
    }
};

// A node without a run yields no records at all: the model holds node 4, yet every list stays
// empty and every total is 0.
TEST_F(ResultTest, NoRunsGiveNoRecords)
{
    TPipelineDoc empty;
    empty.GetOrCreateNode(4);
    TTestResults result(&empty);
    EXPECT_EQ(0, result.RunCount);
    EXPECT_EQ(0, result.PointTotal);
    EXPECT_EQ(0, result.ElementTotal);
    EXPECT_TRUE(result.RunResults.empty());
    EXPECT_TRUE(result.TeeNodeNumbers.empty());
    EXPECT_TRUE(result.SupportNodeNumbers.empty());
    EXPECT_TRUE(result.NodeSprings.empty());
    EXPECT_EQ(&empty, result.GetDocument());
    // A null document is a valid argument: the counts are 0 and the pipeline reads back as null.
    CResult bare(nullptr);
    EXPECT_EQ(0, bare.RunCount);
    EXPECT_EQ(nullptr, bare.GetPipeline());
}

// Covers the per-node lists. The number lists and the record vectors run in parallel: node 7 is
// second in TeeNodeNumbers and its record is Tees[1], node 9 is second in SupportNodeNumbers and
// its record is NodeSupports[1].
TEST_F(ResultTest, NodesAreListedOncePerKindAndSorted)
{
    TTestResults result(&document);
    EXPECT_EQ(3, result.RunCount);
    EXPECT_EQ((std::vector<std::int32_t>{3, 7}), result.TeeNodeNumbers);
    // Node 3 has two supports and a tee; a spring hanger is a support too.
    EXPECT_EQ((std::vector<std::int32_t>{3, 9}), result.SupportNodeNumbers);
    EXPECT_EQ(1u, result.NodeSprings.size());
    EXPECT_EQ(0, result.SpringCount);
    ASSERT_EQ(2u, result.Tees.size());
    EXPECT_EQ(7, result.Tees[1].NodeNumber);
    EXPECT_EQ(&document, result.Tees[1].GetDocument());
    // The lookups return pointers into the result's own vectors, so they hold only while those
    // vectors are not resized. A node without a record of that kind gives null.
    EXPECT_EQ(&result.Tees[0], result.FindTee(3));
    EXPECT_EQ(nullptr, result.FindTee(5));
    EXPECT_EQ(2u, result.NodeSupports.size());
    EXPECT_EQ(&result.NodeSupports[1], result.FindNodeRecord(9));
    EXPECT_EQ(nullptr, result.FindNodeRecord(5));
    EXPECT_FALSE(result.HasTeeValues);
}

// A run has one element fewer than points: 11, 2 and 1 points give 10, 1 and 0 elements, hence the
// totals of 14 and 11. A run of a single point still gets a record, with no elements.
TEST_F(ResultTest, RunsGetPointsElementsAndTheirSegments)
{
    TTestResults result(&document);
    ASSERT_EQ(3u, result.RunResults.size());
    const TRunResult& run = result.RunResults[0];
    EXPECT_EQ(11, run.PointCount);
    EXPECT_EQ(first, run.Run);
    EXPECT_EQ(&result, run.Owner);
    ASSERT_EQ(10u, run.Elements.size());
    EXPECT_EQ(11u, run.Displacements.size());
    EXPECT_EQ(11u, run.SecondValues.size());
    TSegment* pipe = first->GetSection(0)->GetSegment();
    TSegment* elbow = first->GetSection(5)->GetSegment();
    TSegment* after = first->GetSection(6)->GetSegment();
    for (std::size_t i = 0; i < run.Elements.size(); ++i) {
        EXPECT_EQ(static_cast<std::int32_t>(i), run.Elements[i].Index);
        EXPECT_EQ(&run, run.Elements[i].Owner);
        // The elbow between sections 5 and 6 is split into four elements, 5 to 8. Elements 0 to 4
        // lie on the pipe before it and element 9 on the pipe after it, so from here on point
        // indices and section indices differ.
        EXPECT_EQ(i < 5 ? pipe : i < 9 ? elbow : after, run.Elements[i].Segment) << i;
    }
    EXPECT_EQ(2u, run.Supports.size());
    EXPECT_EQ(1u, run.Springs.size());

    EXPECT_EQ(2, result.RunResults[1].PointCount);
    EXPECT_EQ(1u, result.RunResults[1].Elements.size());
    EXPECT_EQ(1, result.RunResults[2].PointCount);
    EXPECT_TRUE(result.RunResults[2].Elements.empty());
    EXPECT_EQ(14, result.PointTotal);
    EXPECT_EQ(11, result.ElementTotal);
    // The run is given by its number, counted from 1, and the record by its index, counted from 0.
    // Run 1 has two supports, so index 2 is past the end; runs 0 and 4 do not exist among three.
    // Point accessors such as GetPointStressPairs count runs from 0 instead.
    EXPECT_EQ(&run.Supports[1], result.FindRunRecord(1, 1));
    EXPECT_EQ(nullptr, result.FindRunRecord(1, 2));
    EXPECT_EQ(nullptr, result.FindRunRecord(4, 0));
    EXPECT_EQ(nullptr, result.FindRunRecord(0, 0));
}

// Each reader takes its records from the current position and leaves the file at the next item, so
// the order of calls below has to match the order of the writes. The values encode their place in
// the file, which makes a shifted read visible.
TEST_F(ResultTest, RunReadersTakeWholeRecordsInFileOrder)
{
    TTestResults result(&document);
    TRunResult& run = result.RunResults[0];
    TResultFileWriter writer;
    for (int i = 0; i < 11 * 6; ++i)
        writer.Float(static_cast<float>(i));
    for (int i = 0; i < 11 * 6; ++i)
        writer.Float(-static_cast<float>(i));
    // Twelve values per element, six for the start and then six for the end. Element 1 begins at
    // value 12, so its StartForces[0] is 1012 and its EndForces[5], at 12 + 6 + 5, is 1023.
    for (int i = 0; i < 10 * 12; ++i)
        writer.Float(1000.0f + static_cast<float>(i));
    // Four values per element: start stress, start allowable, end stress, end allowable. Element 4
    // gets 41, 42, 43 and 44.
    for (int e = 0; e < 10; ++e)
        writer.Floats({10.0f * e + 1, 10.0f * e + 2, 10.0f * e + 3, 10.0f * e + 4});
    // Six loads for each of the run's two supports, so the second support starts with 7.
    writer.Floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    writer.Floats({0.5f, 0.25f});
    TResultFile file;
    OpenAs(file, writer);

    ASSERT_TRUE(run.ReadDisplacements(file));
    EXPECT_EQ(6.0f, run.Displacements[1].Values[0]);
    EXPECT_EQ(65.0f, run.Displacements[10].Values[5]);
    ASSERT_TRUE(run.ReadSecondArray(file));
    EXPECT_EQ(-7.0f, run.SecondValues[1].Values[1]);
    ASSERT_TRUE(run.ReadForces(file));
    EXPECT_EQ(1012.0f, run.Elements[1].StartForces[0]);
    EXPECT_EQ(1023.0f, run.Elements[1].EndForces[5]);
    ASSERT_TRUE(run.ReadStresses(file));
    // Outside the elbow the pairs stay as read.
    EXPECT_EQ(41.0f, run.Elements[4].StartStress);
    EXPECT_EQ(43.0f, run.Elements[4].EndStress);
    EXPECT_EQ(94.0f, run.Elements[9].EndAllowable);
    // The elbow from point 5: its inner ends take the outer ends' stress.
    EXPECT_EQ(51.0f, run.Elements[5].EndStress);
    // Element 6 was read as 61 to 63 and its start lies at a quarter point of the elbow, so the
    // start takes the 63 of its other end. Element 5, read as 51 to 53, likewise ends with 51.
    // Only stresses are replaced: the allowables 54 and 62 stay as read.
    EXPECT_EQ(63.0f, run.Elements[6].StartStress);
    EXPECT_EQ(71.0f, run.Elements[7].EndStress);
    EXPECT_EQ(83.0f, run.Elements[8].StartStress);
    EXPECT_EQ(51.0f, run.Elements[5].StartStress);
    EXPECT_EQ(83.0f, run.Elements[8].EndStress);
    EXPECT_EQ(54.0f, run.Elements[5].EndAllowable);
    EXPECT_EQ(62.0f, run.Elements[6].StartAllowable);
    ASSERT_TRUE(run.ReadSupportLoads(file));
    EXPECT_EQ(7.0f, run.Supports[1].Loads[0]);
    TTeeResult& tee = result.Tees[0];
    ASSERT_TRUE(tee.Read(file));
    EXPECT_EQ(0.5f, tee.Value);
    EXPECT_EQ(0.25f, tee.Allowable);
    EXPECT_EQ(file.GetLength(), file.GetPosition());
    // With the file used up, the read fails and the tee keeps the 0.5 of the previous read.
    EXPECT_FALSE(tee.Read(file));
    EXPECT_EQ(0.5f, tee.Value);
}

// A read that cannot be completed must change neither the records nor the position. The file is
// filled with 1.0, so a partly stored item would show as 1 in place of the preset 42 or the
// initial 0.
TEST_F(ResultTest, AShortItemLeavesTheArraysAsTheyWere)
{
    TTestResults result(&document);
    TRunResult& run = result.RunResults[0];
    run.Displacements[0].Values[0] = 42.0f;
    run.Elements[0].StartStress = 42.0f;
    run.Supports[0].Loads[0] = 42.0f;
    TResultFileWriter writer;
    writer.Repeat(1.0f, 11 * 6).Truncate(1);
    TResultFile file;
    OpenAs(file, writer);
    struct TCase {
        const char* name;
        bool (TRunResult::*read)(TResultFile&);
    };
    const TCase cases[] = {
        {"displacements", &TRunResult::ReadDisplacements},
        {"forces", &TRunResult::ReadForces},
        {"support loads", &TRunResult::ReadSupportLoads},
    };
    for (const TCase& c : cases) {
        // The displacements of 11 points need 264 bytes and the forces of 10 elements 480, both
        // more than the whole file holds. Two supports need only 48, so that case starts 40 bytes
        // before the end to fall short as well.
        file.Seek(c.read == &TRunResult::ReadSupportLoads ? file.GetLength() - 40 : 0);
        const std::int64_t before = file.GetPosition();
        EXPECT_FALSE((run.*c.read)(file)) << c.name;
        EXPECT_EQ(before, file.GetPosition()) << c.name;
    }
    // Stresses need 160 bytes for this run; 12 are left, not even one element's 16.
    file.Seek(file.GetLength() - 12);
    EXPECT_FALSE(run.ReadStresses(file));
    EXPECT_EQ(42.0f, run.Displacements[0].Values[0]);
    EXPECT_EQ(0.0f, run.Displacements[10].Values[0]);
    EXPECT_EQ(42.0f, run.Elements[0].StartStress);
    EXPECT_EQ(0.0f, run.Elements[0].StartForces[0]);
    EXPECT_EQ(42.0f, run.Supports[0].Loads[0]);
}

TEST_F(ResultTest, ValuesPastFourGigabytesAreReadWhereAsked)
{
    // A sparse file: one word near the start, one 4 GiB further on, so a
    // position cut to its low 32 bits reads the first.
    const std::string path = ScratchResultPath("far.rsta");
    // The low 32 bits of this offset are 8, the place of the near value. A cut position would
    // therefore still read successfully, but yield 111 instead of 222.
    const std::int64_t far = (std::int64_t{1} << 32) + 8;
    {
        std::ofstream out(path, std::ios::binary);
        const std::int32_t nearValue = 111, farValue = 222;
        out.seekp(8);
        out.write(reinterpret_cast<const char*>(&nearValue), 4);
        out.seekp(far);
        out.write(reinterpret_cast<const char*>(&farValue), 4);
        ASSERT_TRUE(out.good());
    }
    TResultFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(far + 4, file.GetLength());
    unsigned char bytes[4] = {};
    ASSERT_TRUE(file.ReadAt(far, bytes, 4));
    EXPECT_EQ(222, DecodeInt32(bytes));
    std::int32_t value = 0;
    file.Seek(8);
    ASSERT_TRUE(file.ReadInt32(value));
    EXPECT_EQ(111, value);
    file.Seek(far);
    ASSERT_TRUE(file.ReadInt32(value));
    EXPECT_EQ(222, value);
    EXPECT_EQ(file.GetLength(), file.GetPosition());
    EXPECT_FALSE(file.ReadInt32(value));
    // Two of the four bytes asked for lie past the end, so the whole read is refused.
    EXPECT_FALSE(file.ReadAt(far + 2, bytes, 4));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadAt(8, bytes, 4));
    EXPECT_FALSE(file.Open(testing::TempDir().c_str())) << "a folder";
}

// Checks that read-ahead is invisible to callers: records come out whole wherever the blocks end,
// and a seek does not serve bytes from before the file changed.
TEST_F(ResultTest, RecordsReadOneAfterAnotherAcrossBlocksAndAfterTheFileChanged)
{
    // 0, 1, 2, ... as words: records of three words straddle every block
    // of the read-ahead.
    const std::string path = ScratchResultPath("words.rsta");
    constexpr std::int32_t words = 3 * 40000;
    {
        std::ofstream out(path, std::ios::binary);
        for (std::int32_t k = 0; k < words; ++k)
            out.write(reinterpret_cast<const char*>(&k), 4);
    }
    TResultFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // Starting at word 1 leaves 119999 words: 39999 whole records and two words over. The loop
    // thus ends with 8 bytes unread and the next expected word at 119998.
    file.Seek(4);
    unsigned char bytes[12];
    std::int32_t expected = 1;
    while (file.GetRemaining() >= 12) {
        ASSERT_TRUE(file.Read(bytes, sizeof bytes)) << expected;
        for (int k = 0; k < 3; ++k, ++expected)
            ASSERT_EQ(expected, DecodeInt32(bytes + 4 * k));
    }
    EXPECT_EQ(words - 2, expected);
    EXPECT_FALSE(file.Read(bytes, sizeof bytes)) << "8 bytes left";
    // The failed read has not moved the position, so the last 8 bytes can still be taken.
    EXPECT_EQ(std::int64_t{4} * (words - 2), file.GetPosition());
    ASSERT_NE(nullptr, file.Take(8));

    // Rewritten and cut short while open: a seek reads the file as it is now.
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        const std::int32_t changed = -7;
        out.seekp(16);
        out.write(reinterpret_cast<const char*>(&changed), 4);
    }
    ::truncate(path.c_str(), 1000);
    // Byte 16 is word 4, now -7, while word 5 behind it is unchanged. Byte 2000 existed when the
    // file was opened but lies beyond the new length of 1000, so a length remembered from the
    // opening would let the last read through.
    file.Seek(16);
    std::int32_t value = 0;
    ASSERT_TRUE(file.ReadInt32(value));
    EXPECT_EQ(-7, value);
    EXPECT_TRUE(file.ReadInt32(value));
    EXPECT_EQ(5, value);
    file.Seek(2000);
    EXPECT_FALSE(file.ReadInt32(value)) << "past the end of the file as it is now";
}

// Readers compare the run's present shape with the one their arrays were made for, and each looks
// only at what it needs: an added support blocks support loads but not displacements. The file
// holds enough values for every call, so a refusal comes from the shape alone.
TEST_F(ResultTest, AModelOfAnotherShapeRefusesItems)
{
    TTestResults result(&document);
    TResultFileWriter writer;
    writer.Repeat(1.0f, 200);
    TResultFile file;
    OpenAs(file, writer);
    TRunResult& run = result.RunResults[0];
    ASSERT_TRUE(run.ReadSupportLoads(file));

    // One more support on the run: its support records no longer match,
    // while its points still do.
    Put<TSlideOpor>(first->GetSection(4));
    file.Seek(0);
    run.Supports[0].Loads[0] = 5.0f;
    EXPECT_FALSE(run.ReadSupportLoads(file));
    EXPECT_EQ(5.0f, run.Supports[0].Loads[0]);
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_TRUE(run.ReadDisplacements(file));
    EXPECT_EQ(1.0f, run.Displacements[0].Values[0]);

    // One more section on the second run: more points than its arrays hold.
    TSuperElement* second = document.FindRun(2);
    ASSERT_NE(nullptr, second);
    auto* section = new TSection();
    section->Increment = CVector3D(500.0f, 0.0f, 0.0f);
    second->AddSection(section);
    second->RebuildSegmentList();
    EXPECT_FALSE(result.RunResults[1].MatchesRun());
    EXPECT_FALSE(result.RunResults[1].ReadStresses(file));
    // The run that grew is refused on its own account; its neighbour of unchanged shape still
    // reads.
    EXPECT_TRUE(result.RunResults[2].ReadDisplacements(file));
}

// Copying from a result of another shape must leave the target as it was. CopyFrom passes over a
// result with no runs silently, while CopyRelativeFrom throws; a differing number of points in a
// run makes both throw.
TEST_F(ResultTest, CopiesNeedTheSameShape)
{
    TTestResults source(&document);
    TTestResults target(&document);
    source.HasTeeValues = true;
    source.RunResults[0].Displacements[3].Values[2] = 3.5f;
    source.RunResults[0].Elements[2].EndStress = 8.0f;
    source.RunResults[0].Elements[2].EndDisplay = 9.0f;
    source.RunResults[0].Supports[1].Loads[4] = 6.0f;
    source.Tees[1].Allowable = 2.0f;
    target.CopyFrom(source);
    EXPECT_TRUE(target.HasTeeValues);
    EXPECT_EQ(3.5f, target.RunResults[0].Displacements[3].Values[2]);
    EXPECT_EQ(8.0f, target.RunResults[0].Elements[2].EndStress);
    EXPECT_EQ(9.0f, target.RunResults[0].Elements[2].EndDisplay);
    EXPECT_EQ(6.0f, target.RunResults[0].Supports[1].Loads[4]);
    EXPECT_EQ(2.0f, target.Tees[1].Allowable);
    // Elements keep their own owner.
    EXPECT_EQ(&target.RunResults[0], target.RunResults[0].Elements[2].Owner);

    TPipelineDoc other;
    // The other document is made current while the result built on it is in use, and the fixture's
    // document is put back before the test goes on with it.
    SetCurrentDocument(&other);
    TTestResults foreign(&other);
    foreign.HasTeeValues = false;
    target.CopyFrom(foreign);
    EXPECT_TRUE(target.HasTeeValues);
    EXPECT_EQ(3.5f, target.RunResults[0].Displacements[3].Values[2]);
    EXPECT_THROW_TEXT(target.CopyRelativeFrom(foreign), "Несовпадение количества элементов");
    SetCurrentDocument(&document);

    CResult relative(&document);
    relative.CopyRelativeFrom(source);
    EXPECT_EQ(8.0f, relative.RunResults[0].Elements[2].EndStress);
    // The relative copy brings over stresses and tee values but not the display values: the source
    // holds 9 here and the target stays at 0.
    EXPECT_EQ(0.0f, relative.RunResults[0].Elements[2].EndDisplay);
    EXPECT_EQ(2.0f, relative.Tees[1].Allowable);

    // The model grows a section after the source was built.
    auto* section = new TSection();
    section->Increment = CVector3D(500.0f, 0.0f, 0.0f);
    document.FindRun(2)->AddSection(section);
    document.FindRun(2)->RebuildSegmentList();
    CResult grown(&document);
    // Run 1 has the same shape in both results and only run 2 differs. The -1 surviving in run 1
    // shows that all runs are compared before the first one is copied, so a refused copy leaves no
    // half-filled result.
    grown.RunResults[0].Elements[2].EndStress = -1.0f;
    EXPECT_THROW_TEXT(grown.CopyRelativeFrom(source), "Несовпадение количества сечений на участках");
    EXPECT_THROW_TEXT(grown.CopyFrom(source), "Несовпадение количества сечений на участках");
    EXPECT_EQ(-1.0f, grown.RunResults[0].Elements[2].EndStress);
    // Copying a single run makes the same check itself and does not rely on the caller having
    // compared the results.
    EXPECT_THROW_TEXT(grown.RunResults[1].CopyFrom(source.RunResults[1]), "Несовпадение количества сечений на участках");
    EXPECT_THROW_TEXT(grown.RunResults[1].CopyStressesFrom(source.RunResults[1]),
                      "Несовпадение количества сечений на участках");
}

// Covers access by point, with runs and points counted from 0. A point between two elements has
// two stress pairs: the end of the element before it and the start of the element after it.
TEST_F(ResultTest, PointAccessorsAndStressProfiles)
{
    TTestResults result(&document);
    TRunResult& run = result.RunResults[0];
    for (std::size_t i = 0; i < run.Elements.size(); ++i) {
        run.Elements[i].StartStress = static_cast<float>(10 * i);
        run.Elements[i].StartAllowable = 100.0f + i;
        // Ends of even elements exceed the next start and ends of odd ones fall below it: at point
        // 1 the end is 15 against a start of 10, at point 2 it is 15 against 20.
        run.Elements[i].EndStress = static_cast<float>(10 * i + (i % 2 == 0 ? 15 : 5));
        run.Elements[i].EndAllowable = 200.0f + i;
    }
    float left[2];
    float right[2];
    ASSERT_TRUE(result.GetPointStressPairs(0, 0, left, right));
    // The first point has no element before it, so both pairs come from the start of element 0.
    // The last point mirrors this: both pairs are the end of element 9, 90 + 5 = 95.
    EXPECT_EQ(0.0f, left[0]);
    EXPECT_EQ(0.0f, right[0]);
    EXPECT_EQ(100.0f, left[1]);
    ASSERT_TRUE(result.GetPointStressPairs(0, 3, left, right));
    EXPECT_EQ(35.0f, left[0]);
    EXPECT_EQ(202.0f, left[1]);
    EXPECT_EQ(30.0f, right[0]);
    EXPECT_EQ(103.0f, right[1]);
    ASSERT_TRUE(result.GetPointStressPairs(0, 10, left, right));
    EXPECT_EQ(95.0f, left[0]);
    EXPECT_EQ(95.0f, right[0]);
    EXPECT_EQ(209.0f, right[1]);
    EXPECT_FALSE(result.GetPointStressPairs(0, 11, left, right));
    // Run index 2 exists but has a single point and no elements, so there is no stress to give;
    // index 3 is past the last run.
    EXPECT_FALSE(result.GetPointStressPairs(2, 0, left, right));
    EXPECT_FALSE(result.GetPointStressPairs(3, 0, left, right));

    std::vector<float> profile;
    GetRunStressProfile(run, profile);
    ASSERT_EQ(11u, profile.size());
    EXPECT_EQ(0.0f, profile[0]);
    EXPECT_EQ(15.0f, profile[1]);   // end 15 of element 0 over start 10 of element 1
    EXPECT_EQ(35.0f, profile[3]);   // end 35 of element 2 over start 30 of element 3
    EXPECT_EQ(95.0f, profile[10]);
    // The vector still holds the 11 values of the previous run, so this also shows that it is
    // emptied for a run without elements.
    GetRunStressProfile(result.RunResults[2], profile);
    EXPECT_TRUE(profile.empty());

    run.Displacements[4].Values[0] = 2.0f;
    run.Displacements[4].Values[1] = -3.0f;
    run.Displacements[4].Values[2] = 0.5f;
    // Each axis has its own factor: 2 * 10, -3 * 1 and 0.5 * 2.
    const CVector3D scaled = result.GetScaledDisplacement(0, 4, 10.0f, 1.0f, 2.0f);
    EXPECT_EQ(20.0f, scaled.x);
    EXPECT_EQ(-3.0f, scaled.y);
    EXPECT_EQ(1.0f, scaled.z);
    EXPECT_EQ(nullptr, result.GetPointDisplacement(0, 11));
    EXPECT_EQ(nullptr, result.GetPointDisplacement(-1, 0));
    run.SecondValues[2].Values[3] = 7.0f;
    // Velocity and acceleration are the same SecondValues record here, so writing through one
    // changes what the other returns.
    EXPECT_EQ(result.GetPointVelocity(0, 2), result.GetPointAcceleration(0, 2));
    EXPECT_EQ(7.0f, result.GetPointVelocity(0, 2)->Values[3]);

    CResult view(&document);
    result.CopyDisplacementsTo(view);
    result.CopyVelocitiesTo(view);
    EXPECT_EQ(-3.0f, view.RunResults[0].Displacements[4].Values[1]);
    EXPECT_EQ(7.0f, view.RunResults[0].SecondValues[2].Values[3]);

    run.Elements[3].StartDisplay = 1.0f;
    run.Elements[7].EndDisplay = 0.5f;
    // Resets the display values at both ends of the elements.
    result.ClearElementTail();
    EXPECT_EQ(0.0f, run.Elements[3].StartDisplay);
    EXPECT_EQ(0.0f, run.Elements[7].EndDisplay);
}

// Stage lookups return the index in their own list, or -1: stage 6 is absent from the
// displacements and second among the forces. The head is a version, a count and that many words,
// and is accepted only as a whole.
TEST_F(ResultTest, StageListsAndTheCommonHead)
{
    TTestResults result(&document);
    EXPECT_EQ(0, result.AnalysisKind);
    EXPECT_STREQ("", result.AnalysisKindLabel);
    result.DisplacementStages = {1, 2, 5, 7};
    result.ForceStages = {2, 6};
    EXPECT_EQ(2, result.FindDisplacementStage(5));
    EXPECT_EQ(-1, result.FindDisplacementStage(6));
    EXPECT_EQ(1, result.FindForceStage(6));
    EXPECT_EQ(-1, result.FindForceStage(1));
    EXPECT_TEXT_EQ("Холодное состояние", result.GetLoadItemName(2));
    EXPECT_EQ("", result.GetLoadItemName(9));

    struct TCase {
        const char* name;
        TResultFileWriter bytes;
        bool read;
    };
    TCase cases[] = {
        {"three words", TResultFileWriter().Head(202505, {4, 5, 6}).Repeat(0.0f, 3), true},
        {"no words", TResultFileWriter().Head(202405, {}), true},
        {"count past the end", TResultFileWriter().Int32(202505).Int32(0x40000000).Int32(1), false},
        {"negative count", TResultFileWriter().Int32(202505).Int32(-2).Int32(1).Int32(2), false},
        {"cut inside the words", TResultFileWriter().Head(202505, {1, 2}).Truncate(2), false},
        {"no count", TResultFileWriter().Int32(202505), false},
    };
    // Version and words are preset so that a refused head can be seen to leave both alone. The
    // count 0x40000000 is chosen for its size: times 4 bytes it is 2^32, which wraps to 0 in 32
    // bits and would then seem to fit any file.
    for (TCase& c : cases) {
        result.Version = -1;
        result.HeaderWords = {99};
        TResultFile file;
        OpenAs(file, c.bytes);
        EXPECT_EQ(c.read, result.ReadFileHead(file)) << c.name;
        if (!c.read) {
            EXPECT_EQ(-1, result.Version) << c.name;
            EXPECT_EQ(std::vector<std::int32_t>{99}, result.HeaderWords) << c.name;
        }
    }
    TResultFile file;
    OpenAs(file, cases[0].bytes);
    ASSERT_TRUE(result.ReadFileHead(file));
    EXPECT_EQ(202505, result.Version);
    EXPECT_EQ((std::vector<std::int32_t>{4, 5, 6}), result.HeaderWords);
    // The position stops right after the head, 4 + 4 + 3 * 4 bytes, with the three zero words
    // after it still unread.
    EXPECT_EQ(20, file.GetPosition());
}

// The base reading clears the records and asks for the forces once. Stale loads must not survive,
// since a support without new loads would otherwise show those of the previous reading.
TEST_F(ResultTest, SupportLoadsOfTheBaseStartFromClearedRecords)
{
    TTestResults result(&document);
    result.RunResults[0].Supports[0] = TSupportResult{{1, 2, 3, 4, 5, 6}, 7};
    result.NodeSupports[1] = TSupportResult{{1, 2, 3, 4, 5, 6}, 7};
    EXPECT_TRUE(result.ReadSupportLoads(TResultSelector()));
    EXPECT_EQ(1, result.ForceReads);
    EXPECT_EQ(0.0f, result.RunResults[0].Supports[0].Loads[2]);
    EXPECT_EQ(0u, result.RunResults[0].Supports[0].Mark);
    EXPECT_EQ(0.0f, result.NodeSupports[1].Loads[5]);
    // The node records keep their state word.
    EXPECT_EQ(7u, result.NodeSupports[1].Mark);
}

// The supports are added before the result is built, since a support added later would have no
// record. The hidden support on run 2 does get its record; it is only the check that passes it
// over.
TEST_F(ResultTest, SupportCriteriaAreCheckedForVisibleSupportsOnRunsThenNodes)
{
    // Supports show with the pipe they sit on.
    TSuperElement* second = document.FindRun(2);
    Put<TRecordingSupport>(second->GetSection(0));
    second->GetSection(0)->GetSegment()->SetVisible(false);
    auto* onRun = Put<TRecordingSupport>(first->GetSection(4));
    auto* onNode = Put<TRecordingSupport>(document.FindNode(5));
    Put<TRecordingSupport>(document.FindNode(5));
    TTestResults result(&document);
    ASSERT_EQ(3u, result.RunResults[0].Supports.size());
    ASSERT_EQ(1u, result.RunResults[1].Supports.size());
    TRecordingSupport::Checks.clear();
    result.CheckSupportCriteria(TResultSelector{0, 2, -1, 0}, "caption", nullptr);
    EXPECT_EQ(1, result.ForceReads);
    using TCheck = TRecordingSupport::TCheck;
    // Node 5 has two supports: the first is checked.
    EXPECT_EQ((std::vector<TCheck>{{onRun, 2, &result, nullptr}, {onNode, 2, &result, nullptr}}),
              TRecordingSupport::Checks);
    // The new support on run 1 comes after the fixture's two, hence index 2. Node 5 sorts between
    // nodes 3 and 9, hence node record 1.
    EXPECT_EQ(&result.RunResults[0].Supports[2], onRun->FindResultRecord(&result));
    EXPECT_EQ(&result.NodeSupports[1], onNode->FindResultRecord(&result));
}

// CloseFiles may be called again when nothing is open, and a closed file reports length 0.
// CreateNew hands over an object that the caller must delete, of the same class and on the same
// document.
TEST_F(ResultTest, FilesCloseAndNewObjectsAreOfTheSameClass)
{
    auto result = std::make_unique<TTestResults>(&document);
    TResultFile& file = result->MainFile;
    OpenAs(file, TResultFileWriter().Head(1, {}));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_FALSE(result->SecondFile.IsOpen());
    result->CloseFiles();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(0, file.GetLength());
    result->CloseFiles();
    std::unique_ptr<TResAsStac> made(result->CreateNew());
    ASSERT_NE(nullptr, dynamic_cast<TTestResults*>(made.get()));
    EXPECT_EQ(&document, made->GetDocument());
    EXPECT_EQ(result->ElementTotal, made->ElementTotal);
    TResultFile missing;
    EXPECT_FALSE(missing.Open(ScratchResultPath("missing.rsta").c_str()));
    EXPECT_FALSE(missing.Open(testing::TempDir().c_str()));
}

// The kind and label are set by each class's constructor, and CreateNew called through the base
// pointer must return the derived class, label included.
TEST_F(ResultTest, TheAnalysisResultsCarryTheirKindAndLabel)
{
    struct TCase {
        std::unique_ptr<TResAsStac> result;
        std::int32_t kind;
        const char* label;
    };
    TCase cases[] = {
        {std::make_unique<TResStac>("a/p", &document), 1, "СТАЦ"},
        {std::make_unique<TResSeism>("a/p", &document), 3, "СЕЙСМ"},
        {std::make_unique<TResVibr>("a/p", &document), 4, "ВИБР"},
        {std::make_unique<TResDyn>("a/p", &document), 5, "ДИН"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.kind, c.result->AnalysisKind);
        EXPECT_TEXT_EQ(c.label, c.result->AnalysisKindLabel);
        EXPECT_EQ(11, c.result->ElementTotal) << c.kind;
        std::unique_ptr<TResAsStac> made(c.result->CreateNew());
        // The pointers are dereferenced so that typeid yields the class of the object itself;
        // applied to the pointers it would compare equal for any two results.
        EXPECT_EQ(typeid(*c.result), typeid(*made));
        EXPECT_EQ(&document, made->GetDocument());
        EXPECT_TEXT_EQ(c.label, made->AnalysisKindLabel);
    }
    EXPECT_EQ("a/p", dynamic_cast<TResDyn&>(*cases[3].result).GetBasePath());
    EXPECT_EQ(&document, TResFreq("a/p", &document).GetDocument());
}

// The constructor opens the main file and reads its head. If that fails, the result remains usable
// but with the file closed, no header words and version 0.
TEST_F(ResultTest, TheMainFileStaysOpenWithItsHead)
{
    // Names differ in case from the extension asked for.
    const std::string base = ScratchResultPath("set");
    ASSERT_TRUE(TResultFileWriter().Head(202505, {2, 1, 1}).Repeat(0.0f, 4 + (2 * 336 + 528 + 192) / 4).Save(base + ".RSTA"));
    // The head claims 50 words and none follow, so the file exists and opens but its head is
    // refused.
    ASSERT_TRUE(TResultFileWriter().Int32(202505).Int32(50).Save(base + ".rdyn"));
    TResStac statics(base, &document);
    EXPECT_TRUE(statics.MainFile.IsOpen());
    EXPECT_EQ(202505, statics.Version);
    EXPECT_EQ((std::vector<std::int32_t>{2, 1, 1}), statics.HeaderWords);
    // The 36 bytes are the head's 20 (version, count and three words) and the four extra zero
    // words.
    EXPECT_EQ(statics.MainFile.GetLength(), 36 + 2 * 336 + 528 + 192);
    statics.CloseFiles();
    EXPECT_FALSE(statics.MainFile.IsOpen());
    // A head that promises more words than the file holds is not kept.
    TResDyn dynamics(base, &document);
    EXPECT_FALSE(dynamics.MainFile.IsOpen());
    EXPECT_TRUE(dynamics.HeaderWords.empty());
    TResSeism seismic(base, &document);
    EXPECT_FALSE(seismic.MainFile.IsOpen());
    EXPECT_EQ(0, seismic.Version);
    std::remove((base + ".RSTA").c_str());
    std::remove((base + ".rdyn").c_str());
}

} // namespace
