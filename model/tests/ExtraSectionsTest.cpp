#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "ExtraSectionSettings.h"
#include "FileBlocks.h"
#include "Ground.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "UndoRecord.h"

#include <unistd.h>

namespace {
struct TPoint {
    float Distance;
    std::int32_t Flags;
};

// Settings with only the listed parts switched on, lengths in diameters.
TExtraSectionSettings Only(bool uniform, bool soil, bool supports)
{
    TExtraSectionSettings settings;
    settings.Uniform = uniform;
    settings.Soil = soil;
    settings.Supports = supports;
    return settings;
}
} // namespace

class ExtraSectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        pipeline = std::make_unique<TPipeline>(1);
        CurrentPipeline = pipeline.get();
    }
    void TearDown() override
    {
        runs.clear();
        CurrentPipeline = nullptr;
    }

    // A straight run along x: one vertex per leg length, a pipe of the
    // diameter on every leg, soil on the legs listed.
    TSuperElement* MakeRun(const std::vector<float>& legs, float diameter, const std::vector<int>& soilLegs = {})
    {
        auto run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetNumber(static_cast<std::int32_t>(runs.size()) + 1);
        run->SetStartNode(1);
        run->SetEndNode(2);
        run->AddSection(new TSection());
        for (float length : legs) {
            auto* section = new TSection();
            section->Increment = CVector3D(length, 0.0f, 0.0f);
            run->AddSection(section);
        }
        for (std::size_t leg = 0; leg < legs.size(); ++leg) {
            auto* pipe = new TPipe();
            pipe->Dh = diameter;
            TSection* start = run->GetSection(static_cast<std::int32_t>(leg));
            start->Segment = pipe;
            start->RelinkElements();
        }
        for (int leg : soilLegs)
            run->GetSection(leg)->AttachElement(new TGround());
        run->RebuildSegmentList();
        run->UpdateGeometry();
        runs.push_back(std::move(run));
        return runs.back().get();
    }

    // A user's own point on the leg that starts at the vertex.
    static void AddOwnPoint(TSuperElement* run, std::int32_t at, float distance, std::int32_t flags = 0)
    {
        TSection* point = run->InsertSection(at);
        point->Distance = distance;
        point->Flags = flags;
        run->UpdateGeometry();
    }

    static std::vector<TPoint> Points(const TSuperElement* run)
    {
        std::vector<TPoint> points;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (run->GetSection(i)->Distance != 0.0f)
                points.push_back({run->GetSection(i)->Distance, run->GetSection(i)->Flags});
        return points;
    }

    std::unique_ptr<TPipeline> pipeline;
    std::vector<std::unique_ptr<TSuperElement>> runs;
};

TEST_F(ExtraSectionsTest, SettingsDefaultsAndRecord)
{
    TExtraSectionSettings settings;
    settings.Step = 7.5f;
    settings.MinSupportDistance = 3.0f;
    settings.InDiameters = 0;
    settings.SelectedOnly = 1;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    settings.Write(file);
    EXPECT_EQ(std::ftell(file), 24);
    std::rewind(file);
    TExtraSectionSettings read;
    read.Read(file);
    EXPECT_FLOAT_EQ(read.Step, 7.5f);
    EXPECT_FLOAT_EQ(read.MinSupportDistance, 3.0f);
    EXPECT_EQ(read.InDiameters, 0);
    EXPECT_EQ(read.SelectedOnly, 0); // not stored

    // A short record is refused and the settings stay.
    std::rewind(file);
    TExtraSectionSettings kept;
    kept.Step = 2.0f;
    char bytes[10];
    ASSERT_EQ(std::fread(bytes, 1, 10, file), 10u);
    std::FILE* shortFile = std::tmpfile();
    std::fwrite(bytes, 1, 10, shortFile);
    std::rewind(shortFile);
    EXPECT_THROW(kept.Read(shortFile), CTextError);
    EXPECT_FLOAT_EQ(kept.Step, 2.0f);
    std::fclose(shortFile);
    std::fclose(file);

    kept.Init();
    EXPECT_FLOAT_EQ(kept.Step, 5.0f);
    EXPECT_FLOAT_EQ(kept.NearSupportStep, 0.1f);
    EXPECT_EQ(kept.InDiameters, 1);
    EXPECT_EQ(kept.CheckSteps(), nullptr);
    kept.MinSoilStep = 6.0f;
    EXPECT_TEXT_EQ("Минимальный шаг в грунте больше максимального", kept.CheckSteps());
}

TEST_F(ExtraSectionsTest, RemovalMaskFollowsTheFlags)
{
    EXPECT_EQ(Only(true, true, true).GetRemovalMask(), 5);
    EXPECT_EQ(Only(false, true, false).GetRemovalMask(), 1);
    EXPECT_EQ(Only(true, false, false).GetRemovalMask(), 4);
    EXPECT_EQ(Only(false, false, true).GetRemovalMask(), 0);
}

TEST_F(ExtraSectionsTest, UniformStepInDiameters)
{
    TSuperElement* run = MakeRun({1200.0f}, 100.0f);
    const TExtraSectionSettings settings = Only(true, false, false);
    EXPECT_EQ(run->AddExtraSections(settings, false, nullptr), 1);
    EXPECT_EQ(run->GetSectionCount(), 2); // the dry run changes nothing
    TUndoRecord undo;
    EXPECT_EQ(run->AddExtraSections(settings, true, &undo), 1);
    ASSERT_EQ(run->GetSectionCount(), 3);
    EXPECT_FLOAT_EQ(run->GetSection(1)->Distance, 600.0f);
    EXPECT_EQ(run->GetSection(1)->Flags, ExtraSectionUniformFlag);
    ASSERT_EQ(undo.GetEntryCount(), 1);
    EXPECT_EQ(undo.GetEntries().First()->kind, UndoObjectAdded);
    EXPECT_EQ(undo.GetEntries().First()->object, run->GetSection(1));

    // Three steps and a half: four elements.
    TSuperElement* longer = MakeRun({1750.0f}, 100.0f);
    EXPECT_EQ(longer->AddExtraSections(settings, true, nullptr), 3);
    const std::vector<TPoint> points = Points(longer);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].Distance, 437.5f, 1e-3f);
    EXPECT_NEAR(points[2].Distance, 1312.5f, 1e-3f);
}

TEST_F(ExtraSectionsTest, PointBetweenTwoCloseSupports)
{
    struct Case {
        const char* what;
        TExtraSectionSettings settings;
        float middleLeg;
        std::vector<float> expected; // distances on the middle leg
    };
    const Case cases[] = {
        {"short leg between supports", Only(true, false, true), 700.0f, {350.0f}},
        {"without the supports flag", Only(true, false, false), 700.0f, {}},
        // Uniform insertion off: the long leg gets its midpoint, not the
        // uniform points.
        {"supports alone on a long leg", Only(false, false, true), 1200.0f, {600.0f}},
    };
    for (const Case& c : cases) {
        TSuperElement* run = MakeRun({700.0f, c.middleLeg, 700.0f}, 100.0f);
        ASSERT_TRUE(run->AddMertvOporAtSection(1, new TMertvOpor()));
        ASSERT_TRUE(run->AddMertvOporAtSection(2, new TMertvOpor()));
        run->AddExtraSections(c.settings, true, nullptr);
        std::vector<float> found;
        for (const TPoint& p : Points(run))
            found.push_back(p.Distance);
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST_F(ExtraSectionsTest, RunEndNodesAboveTheExternalCountCountAsSupports)
{
    pipeline->cExtNode = 1; // node 2 is fixed
    TSuperElement* run = MakeRun({700.0f, 700.0f}, 100.0f);
    ASSERT_TRUE(run->AddMertvOporAtSection(1, new TMertvOpor()));
    run->AddExtraSections(Only(true, false, true), true, nullptr);
    const std::vector<TPoint> points = Points(run);
    // Only the last leg leans on the fixed end node; the first leg's start
    // node 1 is not above the count.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(run->GetSection(2)->Distance, 350.0f);
}

// Where a soil interval starts or ends with fine elements: at the run's
// ends, beside a fitting, where the soil stops, at a change of direction,
// and ahead of a stretch of soil shorter than one coarse element.
TEST_F(ExtraSectionsTest, FineEndsOfSoilIntervals)
{
    // Legs of 1000 along x, all in soil; the fourth leg turns to y.
    TSuperElement* run = MakeRun({1000.0f, 1000.0f, 1000.0f, 1000.0f, 1000.0f}, 100.0f, {0, 1, 2, 3, 4});
    run->GetSection(4)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    EXPECT_TRUE(run->NeedsFineStart(0));
    EXPECT_FALSE(run->NeedsFineStart(1));
    EXPECT_TRUE(run->NeedsFineEnd(4, 500.0f));   // the run's end
    EXPECT_TRUE(run->NeedsFineEnd(2, 500.0f));   // the run turns at section 3
    EXPECT_FALSE(run->NeedsFineEnd(0, 500.0f));  // straight on, soil ahead longer than a coarse element
    EXPECT_TRUE(run->NeedsFineEnd(0, 5000.0f));  // ... and shorter than one
    AddOwnPoint(run, 1, 400.0f);                 // section 1 is now a point at 400
    EXPECT_FALSE(run->NeedsFineEnd(0, 500.0f));  // an interval that ends at a point
    EXPECT_FALSE(run->NeedsFineStart(1));

    // Soil that begins at a vertex starts fine there; soil that stops at the
    // end of an interval ends it fine.
    TSuperElement* partly = MakeRun({1000.0f, 1000.0f, 1000.0f}, 100.0f, {0, 2});
    EXPECT_TRUE(partly->NeedsFineStart(2));
    EXPECT_FALSE(partly->NeedsFineStart(1));
    EXPECT_TRUE(partly->NeedsFineEnd(0, 500.0f));
}

TEST_F(ExtraSectionsTest, GradedDivisionOfALongSoilInterval)
{
    TSuperElement* run = MakeRun({10000.0f}, 1000.0f, {0});
    const TExtraSectionSettings settings = Only(false, true, false);
    // Fine 1000 and coarse 5000 at both ends: the zones grow by half a
    // diameter and do not fit, so each shrinks to half the interval.
    const TGradedDivision division = run->ComputeGradedDivision(0, 1000.0f, 1000.0f, settings);
    EXPECT_EQ(division.N1, 3);
    EXPECT_EQ(division.Nm, 0);
    EXPECT_EQ(division.N2, 2); // its last element ends at the next section
    EXPECT_NEAR(division.D1, 2000.0f / 3.0f, 0.01f);
    EXPECT_NEAR(division.D2, 2000.0f / 3.0f, 0.01f);

    EXPECT_EQ(run->InsertGradedPoints(0, 1000.0f, 1000.0f, settings, true, nullptr), 6);
    const float expected[] = {1000.0f, 2666.667f, 5000.0f, 7333.333f, 9000.0f};
    const std::vector<TPoint> points = Points(run);
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(points[k].Distance, expected[k], 0.01f) << k;
        EXPECT_EQ(points[k].Flags, ExtraSectionSoilFlag);
    }
}

TEST_F(ExtraSectionsTest, GradedDivisionWithAMiddle)
{
    // Zones of nine elements (1000 .. 5000, 27000 long) fit twice into 100000.
    TSuperElement* run = MakeRun({100000.0f}, 1000.0f, {0});
    const TGradedDivision d = run->ComputeGradedDivision(0, 1000.0f, 1000.0f, Only(false, true, false));
    // r = 100000 - 2 * 27000 = 46000: nine coarse elements and 1000 to share.
    double total = 0.0;
    for (int j = 0; j < d.N1; ++j)
        total += d.S1 + j * d.D1;
    total += d.Nm * static_cast<double>(d.Um);
    for (int j = 0; j <= d.N2; ++j) // with the element that ends at the next section
        total += d.S2 + j * d.D2;
    EXPECT_NEAR(total, 100000.0, 0.5);
    EXPECT_NEAR(d.Um, 5000.0f, 0.01f);
    EXPECT_EQ(d.Nm, 9);
    EXPECT_EQ(d.N1, 10);
    EXPECT_EQ(d.N2, 9);
}

TEST_F(ExtraSectionsTest, ShortSoilIntervalGetsNoPoint)
{
    TSuperElement* run = MakeRun({900.0f}, 1000.0f, {0});
    const TGradedDivision division = run->ComputeGradedDivision(0, 1000.0f, 1000.0f, Only(false, true, false));
    EXPECT_EQ(division.GetPointCount(), 0);
    EXPECT_EQ(run->InsertGradedPoints(0, 1000.0f, 1000.0f, Only(false, true, false), true, nullptr), 1);
    EXPECT_EQ(run->GetSectionCount(), 2);
}

TEST_F(ExtraSectionsTest, SoilRunGetsGradedPointsAndPointsBesideItsEnds)
{
    TSuperElement* run = MakeRun({10000.0f}, 1000.0f, {0});
    const TExtraSectionSettings settings = Only(false, true, false);
    EXPECT_NE(run->AddExtraSections(settings, false, nullptr), 0);
    EXPECT_EQ(run->GetSectionCount(), 2);
    run->AddExtraSections(settings, true, nullptr);
    const float expected[] = {100.0f, 1000.0f, 2666.667f, 5000.0f, 7333.333f, 9000.0f, 9900.0f};
    const std::vector<TPoint> points = Points(run);
    ASSERT_EQ(points.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(points[k].Distance, expected[k], 0.01f) << k;
        EXPECT_EQ(points[k].Flags, ExtraSectionSoilFlag) << k;
    }
}

TEST_F(ExtraSectionsTest, PointsBesideASupportInSoil)
{
    TSuperElement* run = MakeRun({3000.0f, 3000.0f}, 100.0f, {0, 1});
    ASSERT_TRUE(run->AddMertvOporAtSection(1, new TMertvOpor()));
    TExtraSectionSettings settings = Only(false, true, false);
    settings.MinSoilStep = 100.0f; // no graded points: every interval is short
    settings.MaxSoilStep = 100.0f;
    run->AddExtraSections(settings, true, nullptr);
    // 10 mm before and after the support, and beside both run ends.
    std::vector<float> found;
    for (const TPoint& p : Points(run))
        found.push_back(p.Distance);
    const std::vector<float> expected = {10.0f, 2990.0f, 10.0f, 2990.0f};
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k)
        EXPECT_NEAR(found[k], expected[k], 1e-3f) << k;
    TSection* support = nullptr;
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
        if (run->FindSupportAtSection(i) != nullptr)
            support = run->GetSection(i);
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->Distance, 0.0f);
    EXPECT_NEAR(run->GetSection(support->GetIndex() - 1)->Distance, 2990.0f, 1e-3f);
    EXPECT_NEAR(run->GetSection(support->GetIndex() + 1)->Distance, 10.0f, 1e-3f);
}

TEST_F(ExtraSectionsTest, RunningTheCommandTwiceGivesTheSamePoints)
{
    TSuperElement* run = MakeRun({10000.0f, 1200.0f}, 1000.0f, {0});
    static_cast<TPipe*>(run->GetSection(1)->Segment)->Dh = 100.0f;
    const TExtraSectionSettings settings = Only(true, true, true);
    TUndoRecord first;
    EXPECT_TRUE(run->RenewExtraSections(settings, &first));
    const std::vector<TPoint> once = Points(run);
    ASSERT_FALSE(once.empty());
    TUndoRecord second;
    run->RenewExtraSections(settings, &second);
    const std::vector<TPoint> twice = Points(run);
    ASSERT_EQ(twice.size(), once.size());
    for (std::size_t k = 0; k < once.size(); ++k) {
        EXPECT_FLOAT_EQ(twice[k].Distance, once[k].Distance) << k;
        EXPECT_EQ(twice[k].Flags, once[k].Flags) << k;
    }
}

TEST_F(ExtraSectionsTest, WithNeitherPartOnEveryFreePointGoes)
{
    // Soil modelling and uniform insertion off: every free point goes, one
    // carrying only a dynamic degree of freedom too; a support keeps its own.
    MakeRun({1200.0f}, 100.0f);
    TSuperElement* run = runs.back().release();
    runs.pop_back();
    pipeline->AppendRun(run);
    AddOwnPoint(run, 1, 300.0f);
    AddOwnPoint(run, 2, 600.0f, ExtraSectionUniformFlag);
    run->GetSection(2)->AttachElement(new TDynLib());
    AddOwnPoint(run, 3, 900.0f);
    run->GetSection(3)->AttachElement(new TMertvOpor());
    pipeline->ExtraSections = Only(false, false, false);
    TUndoRecord undo;
    EXPECT_TRUE(AddExtraSectionsToRuns(*pipeline, nullptr, &undo));
    EXPECT_FALSE(undo.IsEmpty());
    ASSERT_EQ(Points(run).size(), 1u);
    EXPECT_FLOAT_EQ(Points(run)[0].Distance, 900.0f);
}

TEST_F(ExtraSectionsTest, UniformInsertionReplacesOnlyItsOwnPoints)
{
    TSuperElement* run = MakeRun({1200.0f}, 100.0f);
    AddOwnPoint(run, 1, 400.0f);
    AddOwnPoint(run, 2, 1000.0f, ExtraSectionUniformFlag);
    EXPECT_TRUE(run->RenewExtraSections(Only(true, false, false), nullptr));
    const std::vector<TPoint> points = Points(run);
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(points[0].Distance, 400.0f);
    EXPECT_EQ(points[0].Flags, 0);
    for (std::size_t k = 1; k < points.size(); ++k) {
        EXPECT_EQ(points[k].Flags, ExtraSectionUniformFlag);
        EXPECT_NE(points[k].Distance, 1000.0f);
    }
}

TEST_F(ExtraSectionsTest, SenselessSettingsChangeNothing)
{
    struct Case {
        const char* what;
        float step, minSoil, maxSoil;
        bool soil;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"zero step", 0.0f, 1.0f, 5.0f, false},
        {"tiny step", 1e-30f, 1.0f, 5.0f, false},
        {"not-a-number step", nan, 1.0f, 5.0f, false},
        {"zero coarse size", 5.0f, 0.0f, 0.0f, true},
        {"tiny coarse size", 5.0f, 1e-30f, 1e-30f, true},
        {"not-a-number soil sizes", 5.0f, nan, nan, true},
    };
    for (const Case& c : cases) {
        TSuperElement* run = MakeRun({10000.0f}, 100.0f, c.soil ? std::vector<int>{0} : std::vector<int>{});
        TExtraSectionSettings settings = Only(true, c.soil, false);
        settings.Step = c.step;
        settings.MinSoilStep = c.minSoil;
        settings.MaxSoilStep = c.maxSoil;
        settings.NearSupportStep = c.soil ? nan : 0.1f;
        run->AddExtraSections(settings, true, nullptr);
        EXPECT_EQ(run->GetSectionCount(), 2) << c.what;
    }
}

TEST_F(ExtraSectionsTest, PipelineListingCountsNoErrors)
{
    MakeRun({1200.0f}, 100.0f);
    pipeline->AppendRun(runs.back().release());
    runs.pop_back();
    pipeline->ExtraSections = Only(true, false, false);
    char path[] = "/tmp/kestrune-extra-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    TUndoRecord undo;
    EXPECT_TRUE(AddExtraSectionsToRuns(*pipeline, path, &undo));
    EXPECT_FALSE(undo.IsEmpty());
    std::FILE* file = std::fopen(path, "rb");
    ASSERT_NE(file, nullptr);
    std::string text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    std::remove(path);
    EXPECT_TEXT_EQ("---------------------- ДОБАВЛЕНИЕ ДОПОЛНИТЕЛЬНЫХ СЕЧЕНИЙ ----------------------\n\n"
                   "\n---------------------- Ошибки 0  ----------------------\n\n",
                   text);

    // A second time the point is replaced by the same one; without a
    // listing nothing is written.
    EXPECT_TRUE(AddExtraSectionsToRuns(*pipeline, nullptr, nullptr));
    const TSuperElement* run = pipeline->GetRuns().First();
    ASSERT_EQ(Points(run).size(), 1u);
    EXPECT_FLOAT_EQ(Points(run)[0].Distance, 600.0f);
}
