#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DynLib.h"
#include "Mass.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "ResultGlobals.h"
#include "ResultSeries.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "Segment.h"

namespace {

// One action of release 202505 over two steps: displacements, no
// velocities, accelerations, forces and stress kinds 0, 2 and 4. With the
// fixture's model (P 14, E 11, T 2): O0 = 108, H = 336 + 336 + 528 + 3 x 192.
const std::vector<std::int32_t> Words = {0, 0, 1, 2, 0, 2, 2, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0};
constexpr std::int64_t Start = 108;
constexpr std::int64_t Step = 1776;

class SeismicSeriesTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        base = ScratchResultPath("series");
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
        TResultFileWriter rsei;
        rsei.Head(202505, Words);
        while (rsei.GetSize() < Start + 2 * Step)
            rsei.Float(static_cast<float>(rsei.GetSize() / 4));
        ASSERT_TRUE(rsei.Save(base + ".rsei"));
    }
    void TearDown() override
    {
        TResSeism::DeleteResultFiles(base);
        ResultFixture::TearDown();
    }
    // The float the file holds at a byte offset.
    static float At(std::int64_t offset) { return static_cast<float>(offset / 4); }
    std::string base;
};

TEST_F(SeismicSeriesTest, PointStressAndForceSeriesOverTheSteps)
{
    TResSeism results(base, &document);
    ASSERT_EQ(1, results.GetActionCount());
    TSuperElement* second = document.FindRun(2);
    ASSERT_NE(nullptr, second);
    // No velocity record: accelerations follow the displacements directly;
    // run 2 starts after the 11 points of run 1.
    const std::vector<TSixValues> accelerations = results.ReadAccelerationSeries(0, second->GetSection(0), false);
    ASSERT_EQ(2u, accelerations.size());
    EXPECT_FLOAT_EQ(At(Start + 336 + 24 * 11), accelerations[0].Values[0]);
    EXPECT_FLOAT_EQ(At(Start + Step + 336 + 24 * 11), accelerations[1].Values[0]);
    EXPECT_TRUE(results.ReadVelocitySeries(0, second->GetSection(0), false).empty());

    // Kind 4 skips exactly the records of kinds 0 and 2; an interior point
    // takes element 0's end pair and element 1's start pair.
    const std::int64_t kind4 = Start + Step + 336 + 336 + 528 + 2 * 192;
    const std::vector<TStressPairs> stresses = results.ReadStressSeries(0, 4, first->GetSection(1));
    ASSERT_EQ(2u, stresses.size());
    EXPECT_FLOAT_EQ(At(kind4 + 8), stresses[1].Values[0]);
    EXPECT_FLOAT_EQ(At(kind4 + 16), stresses[1].Values[2]);
    EXPECT_TRUE(results.ReadStressSeries(0, 1, first->GetSection(1)).empty());
    // Node 3 is a tee: its record after the element part.
    const std::vector<TStressPairs> tee = results.ReadStressSeries(0, 4, second->GetSection(0));
    ASSERT_EQ(2u, tee.size());
    const std::int64_t teeIndex = results.TeeNodeNumbers[0] == 3 ? 0 : 1;
    EXPECT_FLOAT_EQ(At(kind4 + 16 * 11 + 8 * teeIndex), tee[1].Values[0]);
    EXPECT_EQ(tee[1].Values[0], tee[1].Values[2]);

    // The first point: both halves element 0's start forces.
    const std::int64_t forces = Start + 336 + 336;
    std::vector<TSectionForces> series = results.ReadElementForceSeries(0, first, 0, true);
    ASSERT_EQ(2u, series.size());
    EXPECT_FLOAT_EQ(At(forces), series[0].Left[0]);
    EXPECT_FLOAT_EQ(At(forces), series[0].Right[0]);
    series = results.ReadElementForceSeries(0, first, 1, true);
    EXPECT_FLOAT_EQ(At(forces + 24), series[0].Left[0]);
    EXPECT_FLOAT_EQ(At(forces + 48), series[0].Right[0]);
    // In the element frames of the straight pipe along X the axial force is
    // the third value.
    const std::vector<TSectionForces> local = results.ReadElementForceSeries(0, first, 1, false);
    ASSERT_EQ(2u, local.size());
    EXPECT_NEAR(series[0].Left[0], local[0].Left[2], 1e-3f);
    EXPECT_NEAR(series[0].Right[0], local[0].Right[2], 1e-3f);
    // The last point of run 1: element 9's end forces on both sides. Run 2
    // starts after the 10 elements of run 1.
    series = results.ReadElementForceSeries(0, first, 7, true);
    EXPECT_FLOAT_EQ(At(forces + Step + 48 * 9 + 24), series[1].Right[0]);
    EXPECT_EQ(series[1].Left[0], series[1].Right[0]);
    std::int64_t stepSize = 0;
    EXPECT_EQ(forces + 48 * 10, results.SectionForceOffset(0, second->GetSection(0), stepSize));
    EXPECT_EQ(Step, stepSize);
    // Support reactions: the jump of the forces inside a run; at node 5,
    // where only run 1 starts, its first element's start forces.
    const std::vector<TSixValues> jump = results.ReadSupportReactionSeries(0, first->GetSection(1));
    ASSERT_EQ(2u, jump.size());
    EXPECT_FLOAT_EQ(At(forces + 48) - At(forces + 24), jump[0].Values[0]);
    const std::vector<TSixValues> atNode = results.ReadSupportReactionSeries(0, first->GetSection(0));
    ASSERT_EQ(2u, atNode.size());
    EXPECT_FLOAT_EQ(At(forces + Step + 4), atNode[1].Values[1]);
    // Node 3 joins two runs only: no tee series.
    std::vector<TSixValues> tee3[3];
    document.OutIntPtSei = 1;
    EXPECT_FALSE(results.ReadTeeForceSeries(3, 1, tee3));
    // Per-step output on: the raw series is the global one.
    document.OutIntPtSei = 1;
    EXPECT_FLOAT_EQ(At(forces + 24), results.ReadRawLeftForceSeries(1, 1, 1)[0].Values[0]);
}

TEST_F(SeismicSeriesTest, VelocitiesAndAccelerationsInTheLocalAxesOfTheSection)
{
    // Velocities and accelerations of two steps: a step is 2 x P x 24.
    std::vector<std::int32_t> words(25, 0);
    words[2] = 1;
    words[4] = 2;
    words[5] = 2;
    TResultFileWriter rsei;
    rsei.Head(202505, words).NumberedTo(Start + 2 * 2 * 336);
    ASSERT_TRUE(rsei.Save(base + ".rsei"));
    TResSeism results(base, &document);
    ASSERT_EQ(2, results.GetStepCount(0));
    // Point 1 of run 1, a straight pipe along X: in its frame the axial
    // components come third.
    const TSection* section = first->GetSection(1);
    const std::vector<TSixValues> velocities[2] = {results.ReadVelocitySeries(0, section, false),
                                                   results.ReadVelocitySeries(0, section, true)};
    const std::vector<TSixValues> accelerations[2] = {results.ReadAccelerationSeries(0, section, false),
                                                      results.ReadAccelerationSeries(0, section, true)};
    for (int k = 0; k < 2; ++k) {
        const std::vector<TSixValues>& global = k == 0 ? velocities[0] : accelerations[0];
        const std::vector<TSixValues>& local = k == 0 ? velocities[1] : accelerations[1];
        ASSERT_EQ(2u, global.size());
        ASSERT_EQ(2u, local.size());
        const std::int64_t at = Start + 2 * 336 + 24 + 336 * k;
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(At(at + 4 * i), global[1].Values[i]) << k << " " << i;
        for (int half = 0; half < 2; ++half) {
            const float* g = global[1].Values + 3 * half;
            const float* l = local[1].Values + 3 * half;
            EXPECT_NEAR(g[0], l[2], 1e-3f) << k;
            EXPECT_NEAR(std::hypot(g[1], g[2]), std::hypot(l[0], l[1]), 1e-2f) << k;
            EXPECT_NE(g[2], l[2]) << k;
        }
    }
}

TEST_F(SeismicSeriesTest, BehindAHiddenSegmentTheLocalAxesAreThoseOfTheOwnSegment)
{
    std::vector<std::int32_t> words(25, 0);
    words[2] = 1;
    words[4] = 2;
    words[5] = 2;
    TResultFileWriter rsei;
    rsei.Head(202505, words).NumberedTo(Start + 2 * 2 * 336);
    ASSERT_TRUE(rsei.Save(base + ".rsei"));
    TResSeism results(base, &document);
    // Section 6 starts the pipe along X behind the elbow; with the elbow
    // hidden it takes that pipe's axes: x (0, 1, 0), y (0, 0, 1), z (1, 0, 0).
    const TSection* section = first->GetSection(6);
    section->GetSegment()->GetPrevSegment()->SetVisible(false);
    const std::vector<TSixValues> global = results.ReadVelocitySeries(0, section, false);
    const std::vector<TSixValues> local = results.ReadVelocitySeries(0, section, true);
    ASSERT_EQ(2u, global.size());
    ASSERT_EQ(2u, local.size());
    for (int half = 0; half < 2; ++half) {
        const float* g = global[1].Values + 3 * half;
        const float* l = local[1].Values + 3 * half;
        EXPECT_FLOAT_EQ(g[1], l[0]) << half;
        EXPECT_FLOAT_EQ(g[2], l[1]) << half;
        EXPECT_FLOAT_EQ(g[0], l[2]) << half;
    }
}

TEST_F(SeismicSeriesTest, ListedSectionsWhenThePerStepOutputIsOff)
{
    // Sections at points 0 and 2 of run 1, two steps of one action.
    TResultFileWriter smlf;
    smlf.Int32(202505).Int32(2).Int32(1).Int32(1).Int32(1).Int32(1).Int32(3).Int32(2);
    for (int k = 0; k < 2 * 2 * 12; ++k)
        smlf.Float(static_cast<float>(k));
    ASSERT_TRUE(smlf.Save(base + ".smlf"));
    document.OutIntPtSei = 0;
    TResSeism results(base, &document);
    ASSERT_EQ((std::vector<std::int32_t>{1 << 16, (1 << 16) | 2}), results.ListedSections);
    const std::vector<TSectionForces> series = results.ReadRawSectionForceSeries(1, 2, 1);
    ASSERT_EQ(2u, series.size());
    EXPECT_FLOAT_EQ(36.0f, series[1].Left[0]);
    EXPECT_FLOAT_EQ(42.0f, series[1].Right[0]);
    EXPECT_FLOAT_EQ(12.0f, results.ReadRawLeftForceSeries(1, 2, 1)[0].Values[0]);
    EXPECT_TRUE(results.ReadRawSectionForceSeries(1, 1, 1).empty());
    // The pipe of run 1 ends at point 5, which is not listed.
    EXPECT_TRUE(results.ReadSegmentForceSeries(first->GetSection(0)->GetSegment(), 0).empty());

    // A file that ends inside its records lists nothing.
    smlf.Truncate(4);
    ASSERT_TRUE(smlf.Save(base + ".smlf"));
    TResSeism cut(base, &document);
    EXPECT_TRUE(cut.ListedSections.empty());
    EXPECT_TRUE(cut.ReadRawSectionForceSeries(1, 2, 1).empty());
}

// A segment's series: its start forces are the right half at its first
// point, its end forces the left half at its last, in the element frames
// (along X the axial force is the third value). Run 1's pipe runs from
// point 0 to point 5, so its end is element 4's end.
TEST_F(SeismicSeriesTest, SegmentForcesInBothOutputModes)
{
    const TSegment* pipe = first->GetSection(0)->GetSegment();
    const std::int64_t forces = Start + 336 + 336;
    {
        TResSeism results(base, &document);
        const std::vector<TSectionForces> series = results.ReadSegmentForceSeries(pipe, 0);
        ASSERT_EQ(2u, series.size());
        for (std::int64_t j = 0; j < 2; ++j) {
            EXPECT_NEAR(At(forces + j * Step), series[j].Left[2], 1e-2f) << j;
            EXPECT_NEAR(At(forces + j * Step + 48 * 4 + 24), series[j].Right[2], 1e-2f) << j;
        }
    }
    // Listed sections: points 0 and 5 of run 1 (written from 1), two steps;
    // step j, section i holds floats 12 (2j + i) on, left half first.
    TResultFileWriter smlf;
    smlf.Int32(202505).Int32(2).Int32(1).Int32(1).Int32(1).Int32(1).Int32(6).Int32(2);
    for (int k = 0; k < 2 * 2 * 12; ++k)
        smlf.Float(static_cast<float>(k));
    ASSERT_TRUE(smlf.Save(base + ".smlf"));
    document.OutIntPtSei = 0;
    TResSeism results(base, &document);
    const std::vector<TSectionForces> series = results.ReadSegmentForceSeries(pipe, 0);
    ASSERT_EQ(2u, series.size());
    EXPECT_NEAR(6.0f, series[0].Left[2], 1e-4f);
    EXPECT_NEAR(12.0f, series[0].Right[2], 1e-4f);
    EXPECT_NEAR(30.0f, series[1].Left[2], 1e-4f);
    EXPECT_NEAR(36.0f, series[1].Right[2], 1e-4f);
}

// Many sections times many huge step counts: their record total passes 64
// bits, so a product taken in 64 bits wraps below the file's size and the
// series read would then size itself by a count the file never holds.
TEST_F(SeismicSeriesTest, ListedStepCountsBeyondTheFileAreRefusedWithoutOverflow)
{
    constexpr std::int32_t sections = 10000;
    constexpr std::int32_t actions = 10000;
    TResultFileWriter smlf;
    smlf.Int32(202505).Int32(sections).Int32(actions);
    for (std::int32_t i = 0; i < sections; ++i)
        smlf.Int32(1);
    for (std::int32_t i = 0; i < sections; ++i)
        smlf.Int32(3);
    for (std::int32_t a = 0; a < actions; ++a)
        smlf.Int32(0x7FFFFFFF);
    smlf.Repeat(1.0f, 12);
    ASSERT_TRUE(smlf.Save(base + ".smlf"));
    document.OutIntPtSei = 0;
    TResSeism results(base, &document);
    EXPECT_TRUE(results.ListedSections.empty());
    EXPECT_TRUE(results.ListedStepCounts.empty());
    EXPECT_TRUE(results.ReadRawSectionForceSeries(1, 2, 1).empty());
}

TEST_F(SeismicSeriesTest, TablesOfOneAction)
{
    TResSeism results(base, &document);
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    results.WriteForceTables(stream, first->GetSection(1));
    results.WriteStressTable(stream, 0, first->GetSection(1));
    std::rewind(stream);
    std::string text;
    for (int ch; (ch = std::fgetc(stream)) != EOF;)
        text.push_back(static_cast<char>(ch));
    std::fclose(stream);
    EXPECT_EQ(0u, text.find("Результаты сейсмического расчета. Воздействие 1\n"));
    EXPECT_NE(std::string::npos, text.find("Усилия в сечении 1, участок №1 ( 5 - 3 )\n"));
    // Step 1 of a spectrum action without modal results has abscissa 0;
    // the right half goes on a line of its own after 22 blanks.
    EXPECT_NE(std::string::npos, text.find("\n    1         0.000000 "));
    EXPECT_NE(std::string::npos, text.find("\n                       "));
    EXPECT_NE(std::string::npos, text.find("Напряжения в сечении 1, участок №1 ( 5 - 3 )\n"
                                           "Чистая сейсмика. Группа 1\n"));
    EXPECT_NE(std::string::npos, text.find("Статика - сейсмика. Группа 1\n"));
    EXPECT_EQ(std::string::npos, text.find("Группа 2"));
}

TEST_F(SeismicSeriesTest, TheFirstColumnStepsInTimeUnlessTheActionIsASpectrum)
{
    document.DelTimeSeiStep = 0.01f;
    struct Case {
        std::int32_t kind; // 0: no action record
        const char* row;
    };
    // Without modal results a spectrum's modes have no frequency.
    const Case cases[] = {
        {SeismAccelerogramProjections, "\n    2         0.010000 "},
        {SeismAccelerogramModulus, "\n    2         0.010000 "},
        {0, "\n    2         0.010000 "},
        {SeismSpectrumProjections, "\n    2         0.000000 "},
        {SeismSpectrumModulus, "\n    2         0.000000 "},
    };
    for (const Case& c : cases) {
        document.SeismParamsList.DeleteAll();
        document.SeismAffects.DeleteAll();
        if (c.kind != 0) {
            document.SeismAffects.Append(new TSeismAffect(c.kind));
            auto* params = new TSeismParams();
            params->ActionNumber = 1;
            document.SeismParamsList.Append(params);
        }
        TResSeism results(base, &document);
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(nullptr, stream);
        results.WriteForceTables(stream, first->GetSection(1));
        std::rewind(stream);
        std::string text;
        for (int ch; (ch = std::fgetc(stream)) != EOF;)
            text.push_back(static_cast<char>(ch));
        std::fclose(stream);
        EXPECT_NE(std::string::npos, text.find("\n    1         0.000000 ")) << c.kind;
        EXPECT_NE(std::string::npos, text.find(c.row)) << c.kind;
    }

    // With modal results a spectrum's steps are the frequencies of its modes,
    // 2.5 and 4 Hz (mass nodes 5 and 9 with 8 DOF, as the modes files hold).
    document.SeismAffects.Append(new TSeismAffect(SeismSpectrumProjections));
    auto* params = new TSeismParams();
    params->ActionNumber = 1;
    document.SeismParamsList.Append(params);
    TResSeism results(base, &document);
    Put<TMass>(document.FindNode(5))->MassI2 = 4.0f;
    Put<TDynLib>(first->GetSection(2))->Switches[2] = 1;
    const std::string modesBase = ScratchResultPath("series-modes");
    TResultFileWriter hfr;
    hfr.Int32(202405).Int32(2).Int32(8).Int32(5).Int32(9);
    hfr.Floats({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, -6.0f, 0.5f, 7.0f});
    ASSERT_TRUE(hfr.Save(modesBase + ".hfr"));
    TResultFileWriter frm;
    frm.Repeat(9.0f, 8).Int32(2).Floats({2.5f, 4.0f}).Repeat(0.0f, 5).Repeat(1.0f, 16);
    ASSERT_TRUE(frm.Save(modesBase + ".frm"));
    TResFreq modes(modesBase, &document);
    ASSERT_TRUE(modes.ReadHeader(true));
    ASSERT_EQ(2, modes.GetModeCount());
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    ModeResults = &modes;
    results.WriteForceTables(stream, first->GetSection(1));
    ModeResults = nullptr;
    std::rewind(stream);
    std::string text;
    for (int ch; (ch = std::fgetc(stream)) != EOF;)
        text.push_back(static_cast<char>(ch));
    std::fclose(stream);
    EXPECT_NE(std::string::npos, text.find("\n    1         2.500000 "));
    EXPECT_NE(std::string::npos, text.find("\n    2         4.000000 "));
    TResFreq::DeleteFiles(modesBase);
    document.SeismParamsList.DeleteAll();
    document.SeismAffects.DeleteAll();
}

TEST_F(SeismicSeriesTest, AnElbowsMiddleIsNamedByTheSectionAfterItsStart)
{
    std::int32_t k = -1;
    for (std::int32_t i = 0; i < first->GetSectionCount() && k < 0; ++i)
        if (dynamic_cast<const TElbow*>(first->GetSection(i)->Segment) != nullptr)
            k = i;
    ASSERT_GT(k, 0);
    const TSection* middle = first->GetSection(~k);
    ASSERT_NE(nullptr, middle);
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    WriteTableSectionLine(stream, "Перемещения", middle);
    WriteTableSectionLine(stream, "Перемещения", first->GetSection(k));
    std::rewind(stream);
    std::string text;
    for (int ch; (ch = std::fgetc(stream)) != EOF;)
        text.push_back(static_cast<char>(ch));
    std::fclose(stream);
    const std::string run = std::to_string(first->GetNumber()) + " ( 5 - 3 )\n";
    EXPECT_EQ("Перемещения в сечении " + std::to_string(k + 1) + " (отвод), участок №" + run +
                  "Перемещения в сечении " + std::to_string(k) + ", участок №" + run,
              text);
}

} // namespace

namespace {

// A tee at node 10: main line 11 -> 10 -> 12 along X, the branch 13 -> 10
// coming down Y, so it ends at the node.
class SeismicTeeTest : public ResultFixture {
protected:
    TSuperElement* AddStraightRun(int startNode, int endNode, const CVector3D& start, const CVector3D& span)
    {
        document.GetOrCreateNode(startNode);
        document.GetOrCreateNode(endNode);
        auto* run = NewRun(document, startNode, endNode);
        for (int i = 0; i < 2; ++i) {
            auto* section = new TSection();
            if (i == 0)
                section->Coordinates = start;
            else
                section->Increment = span;
            run->AddSection(section);
            if (i == 0)
                SetSegment(section, new TPipe());
        }
        run->RebuildSegmentList();
        document.AppendRun(run);
        run->UpdateGeometry();
        return run;
    }
};

TEST_F(SeismicTeeTest, BranchEndingAtTheNodeTurnsItsSigns)
{
    AddStraightRun(11, 10, CVector3D(-1000.0f, 0.0f, 0.0f), CVector3D(1000.0f, 0.0f, 0.0f));
    AddStraightRun(10, 12, CVector3D(0.0f, 0.0f, 0.0f), CVector3D(1000.0f, 0.0f, 0.0f));
    TSuperElement* branch = AddStraightRun(13, 10, CVector3D(0.0f, 1000.0f, 0.0f), CVector3D(0.0f, -1000.0f, 0.0f));
    Put<TTroinik>(document.FindNode(10));
    const std::string base = ScratchResultPath("tee");
    std::int64_t size = 0;
    {
        TResSeism probe(base, &document);
        const std::int64_t stress = 16 * std::int64_t{probe.ElementTotal} + 8 * static_cast<std::int64_t>(probe.Tees.size());
        size = 108 + 2 * (2 * 24 * std::int64_t{probe.PointTotal} + 48 * std::int64_t{probe.ElementTotal} + 3 * stress);
    }
    TResultFileWriter rsei;
    rsei.Head(202505, Words);
    while (rsei.GetSize() < size)
        rsei.Float(static_cast<float>(rsei.GetSize() / 4));
    ASSERT_TRUE(rsei.Save(base + ".rsei"));
    document.OutIntPtSei = 1;
    TResSeism results(base, &document);
    ASSERT_EQ(1, results.GetActionCount());
    std::vector<TSixValues> tee[3];
    ASSERT_TRUE(results.ReadTeeForceSeries(10, 1, tee));
    const std::vector<TSixValues> raw = results.ReadRawLeftForceSeries(branch->GetNumber(), branch->GetLastIndex(), 1);
    ASSERT_EQ(2u, raw.size());
    ASSERT_EQ(2u, tee[2].size());
    // The second axis of the tee frame is the branch pointing away from the
    // node (+Y): its force along it, with the sign turned.
    EXPECT_NEAR(-raw[1].Values[1], tee[2][1].Values[1], 1e-2f);
    EXPECT_NEAR(-raw[1].Values[4], tee[2][1].Values[4], 1e-2f);
    TResSeism::DeleteResultFiles(base);
}

} // namespace
