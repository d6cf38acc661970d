#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Armature.h"
#include "Cap.h"
#include "Compense.h"
#include "Flanc.h"
#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "Nkolc.h"
#include "EditionSettings.h"
#include "ResultDrawFixture.h"

namespace {
const CVector3D NoColour(-1, -1, -1);
constexpr int ColorSourceEntry = 21;

// A straight run along x from (20, 40): sections at x = 20, 100, 180, so
// two elements; its end is moved up by 30.
class StraightResultTest : public ResultDrawTest {
protected:
    void SetUp() override
    {
        ResultDrawTest::SetUp();
        run = AddRun(1, 2, CVector3D(20, 40, 0), {CVector3D(80, 0, 0), CVector3D(80, 0, 0)}, 20.0f);
        ASSERT_EQ(3u, RunRecord(0).Displacements.size());
        ASSERT_EQ(2u, RunRecord(0).Elements.size());
        view.ColorBands.Build(0.0f, 4.0f, 4);
        ASSERT_NE(Band(1), Band(2));
        ASSERT_NE(Band(2), Band(3));
        SetDisplacement(0, 2, CVector3D(0, 30, 0));
        SetValues(0, 0, 1.0f, 2.0f);
        SetValues(0, 1, FLT_MAX, 3.0f);
    }
    TSuperElement* run = nullptr;
};
}  // namespace

// Each element in two halves by its end values on the displaced points, a
// missing value in the source colour, the undeformed place left empty.
TEST_F(StraightResultTest, LinesAndBodiesColourEachHalfOnTheDeformedShape)
{
    struct Case {
        int style;
        const uint32_t* sourceSet;
    };
    for (const Case c : {Case{0, Colors2D}, Case{2, Colors3D}}) {
        SCOPED_TRACE(c.style);
        view.RenderStyle = c.style;
        Render([&] {
            if (c.style == 0)
                view.DrawResultLines(1, 1, 1, NoColour);
            else
                view.DrawResultBodies(1, 1, 1, NoColour);
        });
        EXPECT_EQ(Band(1), At(40, 40));
        EXPECT_EQ(Band(2), At(85, 40));
        // The second element rises from (100, 40) to (180, 70).
        EXPECT_EQ(c.sourceSet[ColorSourceEntry] & 0xFFFFFF, At(115, 40 + 15.0f / 80 * 30));
        EXPECT_EQ(Band(3), At(170, 40 + 70.0f / 80 * 30));
        EXPECT_EQ(White, At(170, 40));
        EXPECT_EQ(White, At(100, 100));
    }
}

TEST_F(StraightResultTest, AFixedColourPaintsEveryElement)
{
    const CVector3D grey(0.5f, 0.5f, 0.5f);
    for (int style : {0, 2}) {
        view.RenderStyle = style;
        Render([&] {
            if (style == 0)
                view.DrawResultLines(1, 1, 1, grey);
            else
                view.DrawResultBodies(1, 1, 1, grey);
        });
        const uint32_t expected = At(40, 40);
        EXPECT_EQ(0x80u, expected & 0xFF) << style;
        for (const float x : {85.0f, 115.0f, 170.0f})
            EXPECT_EQ(expected, At(x, 40 + (x - 100) / 80 * 30 * (x > 100))) << style << " " << x;
    }
}

// With the factors 0 the run lies where the model has it.
TEST_F(StraightResultTest, ZeroFactorsDrawTheUndeformedShape)
{
    view.RenderStyle = 0;
    Render([&] { view.DrawResultLines(0, 0, 0, NoColour); });
    EXPECT_EQ(Band(3), At(170, 40));
    EXPECT_EQ(White, At(170, 40 + 70.0f / 80 * 30));
}

// A record shorter than the run stops that run only; the picture is
// finished and the range text shown once as a warning.
TEST_F(StraightResultTest, ARunPastItsRecordIsLeftOutAndToldOnce)
{
    TRecordingShell shell;
    SetShellServices(&shell);
    AddRun(2, 3, CVector3D(20, 120, 0), {CVector3D(160, 0, 0)}, 20.0f);
    // The container was laid out before the second run came.
    view.RenderStyle = 0;
    Render([&] {
        RunRecord(0).Elements.pop_back();
        view.DrawResultLines(1, 1, 1, NoColour);
    });
    SetShellServices(nullptr);
    EXPECT_EQ(Band(1), At(40, 40));
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_TEXT_EQ("Нарушение дипазона", shell.Balloons[0]);
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags[0]);
}

// A cap at the run's end is drawn at the displaced end point.
TEST_F(StraightResultTest, EndCapFollowsTheDisplacedEnd)
{
    PutElement<TCap>(document.FindNode(2));
    view.RenderStyle = 2;
    Render([&] { view.DrawResultBodies(1, 1, 1, NoColour); });
    // The head bulges 5 beyond the end along the pipe (diameter 20).
    EXPECT_EQ(Band(3), At(183, 70));
    EXPECT_EQ(White, At(183, 40));
}

namespace {
// A diagram of one horizontal element from (40, 40) to (160, 40); with the
// bounds 120 wide, size 0.25 and values up to 2 a value q stands out 15 q.
class DiagramTest : public ResultDrawTest {
protected:
    void SetUp() override
    {
        ResultDrawTest::SetUp();
        run = AddRun(1, 2, CVector3D(40, 40, 0), {CVector3D(120, 0, 0)}, 20.0f);
        view.ColorBands.Build(-2.0f, 2.0f, 4);
        ASSERT_NE(Band(2), Band(-2));
        view.FEpureSize = 0.25f;
    }
    void Draw(float q1, float q2, float min, float max)
    {
        SetValues(0, 0, q1, q2);
        view.ValueMin = min;
        view.ValueMax = max;
        Render([&] {
            view.BoundsMin = CVector3D(0, 0, 0);
            view.BoundsMax = CVector3D(120, 10, 10);
            view.DrawRunDiagram(run, 0, 0, 0);
        });
    }
    TSuperElement* run = nullptr;
};
}  // namespace

// The band of 30 pixels stands below the element on the screen: filled
// and outlined in black, or as lines in the band colour with a black base.
TEST_F(DiagramTest, BandHeightFollowsTheValues)
{
    struct Case {
        int style;
        uint32_t top, inside;
    };
    const uint32_t band = Band(2);
    for (const Case c : {Case{0, band, White}, Case{2, 0, band}}) {
        SCOPED_TRACE(c.style);
        view.RenderStyle = c.style;
        Draw(2, 2, 0, 2);
        EXPECT_EQ(c.top, At(60, 10));
        EXPECT_EQ(White, At(60, 5));
        EXPECT_EQ(c.inside, At(60, 25));
        EXPECT_EQ(0u, At(60, 40));
        EXPECT_EQ(White, At(60, 55));
    }
}

TEST_F(DiagramTest, OppositeSignsCrossTheElement)
{
    view.RenderStyle = 2;
    Draw(2, -2, -2, 2);
    EXPECT_EQ(Band(2), At(45, 20));
    EXPECT_EQ(Band(-2), At(155, 60));
    EXPECT_EQ(White, At(100, 25));
    EXPECT_EQ(White, At(45, 60));
    EXPECT_EQ(White, At(155, 20));
}

TEST_F(DiagramTest, NothingForAMissingValueOrAnEmptyRange)
{
    view.RenderStyle = 2;
    Draw(2, FLT_MAX, 0, 2);
    EXPECT_EQ(White, At(60, 25));
    EXPECT_EQ(White, At(60, 40));
    // A range of 0 to 0 lays the band on its element: only the base line.
    Draw(2, 2, 0, 0);
    EXPECT_EQ(White, At(60, 25));
    EXPECT_EQ(0u, At(60, 40));
}

// A hidden segment draws no band but spends its records: the next leg
// shows its own value, standing the other way for a negative one.
TEST_F(DiagramTest, AHiddenSegmentStillSpendsItsRecords)
{
    auto* two = AddRun(3, 4, CVector3D(40, 120, 0), {CVector3D(60, 0, 0), CVector3D(60, 0, 0)}, 20.0f);
    two->GetSection(0)->GetSegment()->SetVisible(false);
    SetValues(1, 0, 2, 2);
    SetValues(1, 1, -1, -1);
    view.RenderStyle = 2;
    view.ValueMax = 2;
    Render([&] {
        view.BoundsMin = CVector3D(0, 0, 0);
        view.BoundsMax = CVector3D(120, 10, 10);
        view.DrawRunDiagram(two, 0, 0, 0);
    });
    EXPECT_EQ(White, At(70, 105));
    EXPECT_EQ(White, At(70, 120));
    EXPECT_EQ(Band(-1), At(130, 128));
    EXPECT_EQ(White, At(130, 112));
}

TEST_F(DiagramTest, AnIntervalSeenEndOnHasNoBand)
{
    auto* upright = AddRun(3, 4, CVector3D(100, 100, 0), {CVector3D(0, 0, 100)}, 20.0f);
    view.FResults.reset();
    SetValues(1, 0, 2, 2);
    view.RenderStyle = 2;
    view.ValueMax = 2;
    Render([&] {
        view.BoundsMin = CVector3D(0, 0, 0);
        view.BoundsMax = CVector3D(120, 10, 10);
        view.DrawRunDiagram(upright, 0, 0, 0);
    });
    for (int dx = -30; dx <= 30; dx += 10)
        for (int dy = -30; dy <= 30; dy += 10)
            EXPECT_EQ(White, At(100.0f + dx, 100.0f + dy)) << dx << " " << dy;
}

namespace {
// Up from (20, 20) to (120, 20), then up to (120, 120), the corner turned
// into an elbow of radius 40: a pipe, the elbow's four chords, a pipe.
class ElbowResultTest : public ResultDrawTest {
protected:
    void SetUp() override
    {
        ResultDrawTest::SetUp();
        run = AddRun(1, 2, CVector3D(20, 20, 0), {CVector3D(100, 0, 0), CVector3D(0, 100, 0)}, 20.0f);
        elbow = run->InsertElbow(1, 40.0f, nullptr);
        ASSERT_NE(nullptr, elbow);
        elbow->Dh = 20.0f;
        elbow->S = 2.0f;
        run->UpdateGeometry();
        ASSERT_EQ(6u, RunRecord(0).Elements.size());
        view.ColorBands.Build(0.0f, 4.0f, 4);
        SetValues(0, 0, 0.5f, 0.5f);
        for (int k = 1; k <= 4; ++k)
            SetValues(0, k, 1.5f, 2.5f);
        SetValues(0, 5, 3.5f, 3.5f);
    }
    TSuperElement* run = nullptr;
    TElbow* elbow = nullptr;
};
}  // namespace

// The chords take start, end, start, end values; the pipe after the elbow
// reads its own record, four past the elbow's start.
TEST_F(ElbowResultTest, ChordsAlternateAndThePipeAfterReadsItsOwnRecord)
{
    const CVector3D S = run->GetSection(1)->Coordinates, E = run->GetSection(2)->Coordinates;
    const CVector3D points[5] = {S, elbow->QuarterPoint, elbow->MiddlePoint, elbow->ThreeQuarterPoint, E};
    for (int style : {0, 2}) {
        SCOPED_TRACE(style);
        view.RenderStyle = style;
        Render([&] {
            if (style == 0)
                view.DrawResultLines(0, 0, 0, NoColour);
            else
                view.DrawResultBodies(0, 0, 0, NoColour);
        });
        EXPECT_EQ(Band(0.5f), At(40, 20));
        for (int k = 0; k < 4; ++k) {
            const CVector3D m = (points[k] + points[k + 1]) * 0.5f;
            EXPECT_EQ(Band(k % 2 == 0 ? 1.5f : 2.5f), At(m.x, m.y)) << k;
        }
        EXPECT_EQ(Band(3.5f), At(120, 100));
    }
}

// A diagram spends four intervals on an elbow whatever its angle: the pipe
// after it stands out by its own value (3.5: 26 pixels with k = 7.5), not
// by an elbow chord's (at most 2.5: 19 pixels).
TEST_F(ElbowResultTest, TheDiagramAfterAnElbowTakesItsOwnRecord)
{
    view.RenderStyle = 2;
    view.FEpureSize = 0.25f;
    view.ValueMin = 0.0f;
    view.ValueMax = 4.0f;
    Render([&] {
        view.BoundsMin = CVector3D(0, 0, 0);
        view.BoundsMax = CVector3D(120, 10, 10);
        view.DrawRunDiagram(run, 0, 0, 0);
    });
    EXPECT_EQ(Band(3.5f), At(133, 100));
    EXPECT_EQ(Band(3.5f), At(143, 100));
    EXPECT_EQ(White, At(150, 100));
}

// The drive stands on the valve's middle along its direction; with the
// factors on it turns with the middle point's rotation (a valve of one
// interval takes its start).
TEST_F(ResultDrawTest, ValveDriveTurnsWithItsMiddlePoint)
{
    auto* valve = new TArmature();
    AddRunOf(1, 2, CVector3D(20, 40, 0), {CVector3D(40, 0, 0), CVector3D(80, 0, 0), CVector3D(40, 0, 0)},
             [&](int leg) { return leg == 1 ? static_cast<TSegment*>(valve) : Pipe(80.0f); });
    valve->HasStem = 1;
    valve->Xstok[2] = 150.0f; // towards the viewer
    view.RenderStyle = 2;
    view.DeformScale = 2.0f;
    // -90 degrees about X at factor 1 and deformation scale 2: the drive stands up.
    RunRecord(0).Displacements.at(1).Values[3] = -90.0f * 2.0f / 57.2958f;
    for (const float factor : {0.0f, 1.0f}) {
        SCOPED_TRACE(factor);
        Render([&] { view.DrawResultBodies(factor, factor, factor, CVector3D(1, 0, 0)); });
        EXPECT_EQ(0x0000FFu, At(100, 40));
        EXPECT_EQ(factor != 0.0f ? 0x0000FFu : White, At(100, 150));
    }
}

// The point at a run's start node takes the value of largest magnitude of
// the run ends meeting there; a missing value never wins.
TEST_F(ResultDrawTest, NodePointTakesTheLargestValueAtTheNode)
{
    AddRun(1, 2, CVector3D(40, 40, 0), {CVector3D(120, 0, 0)}, 20.0f);
    AddRun(1, 3, CVector3D(40, 40, 0), {CVector3D(0, 100, 0)}, 20.0f);
    view.ColorBands.Build(-4.0f, 4.0f, 8);
    ASSERT_NE(Band(1), Band(-3));
    view.RenderStyle = 0;
    view.FDrawSections = true;
    struct Case {
        float own, incoming;
        float expected; // FLT_MAX: the source colour
    };
    for (const Case c : {Case{1.0f, -3.0f, -3.0f}, Case{1.0f, FLT_MAX, 1.0f}, Case{FLT_MAX, FLT_MAX, FLT_MAX}}) {
        SCOPED_TRACE(c.incoming);
        SetValues(0, 0, c.own, 1.0f);
        SetValues(1, 0, c.incoming, 2.0f);
        Render([&] {
            glLineWidth(1.0f);
            view.DrawResultLines(0, 0, 0, NoColour);
        });
        // Off both one-pixel lines, inside the three-pixel point.
        EXPECT_EQ(c.expected == FLT_MAX ? Colors2D[ColorSourceEntry] & 0xFFFFFF : Band(c.expected), At(41, 42));
    }
}

// Fittings drawn whole or by halves: a reducer in its two values, an
// expansion joint in its start value when its stresses are computed, a
// valve and an unchecked joint in the source colour, a non-circular section
// by halves. One run a case, 30 apart.
TEST_F(ResultDrawTest, FittingBodiesTakeTheirValuesByKind)
{
    struct Case {
        const char* name;
        std::function<TSegment*()> make;
        float first, second; // values shown at x = 80 and x = 160; NaN: the source colour
    };
    const float source = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"reducer",
         [] {
             auto* reducer = new TReducer();
             reducer->Dh1 = 24.0f;
             reducer->Dh2 = 16.0f;
             return static_cast<TSegment*>(reducer);
         },
         0.5f, 2.5f},
        {"checked joint",
         [] {
             auto* joint = new TCompense();
             joint->CalcStress = 1;
             return static_cast<TSegment*>(joint);
         },
         0.5f, 0.5f},
        {"joint", [] { return static_cast<TSegment*>(new TCompense()); }, source, source},
        {"valve", [] { return static_cast<TSegment*>(new TArmature()); }, source, source},
        {"profile",
         [] {
             auto* profile = new TNkolc();
             profile->Area = 400e-6f;
             profile->Ix = profile->Iy = 1.3e-8f;
             return static_cast<TSegment*>(profile);
         },
         0.5f, 2.5f},
    };
    int node = 1;
    for (const Case& c : cases) {
        const float y = 15.0f + 30.0f * static_cast<float>(node / 2);
        AddRunOf(node, node + 1, CVector3D(20, y, 0),
                 {CVector3D(40, 0, 0), CVector3D(120, 0, 0), CVector3D(20, 0, 0)},
                 [&](int leg) { return leg == 1 ? c.make() : static_cast<TSegment*>(Pipe(16.0f)); });
        node += 2;
    }
    view.ColorBands.Build(0.0f, 4.0f, 4);
    for (int r = 0; r < 5; ++r) {
        SetValues(r, 0, 3.5f, 3.5f);
        SetValues(r, 1, 0.5f, 2.5f);
        SetValues(r, 2, 3.5f, 3.5f);
    }
    view.RenderStyle = 2;
    Render([&] { view.DrawResultBodies(0, 0, 0, NoColour); });
    const uint32_t sourceColour = Colors3D[ColorSourceEntry] & 0xFFFFFF;
    for (int r = 0; r < 5; ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.name);
        const float y = 15.0f + 30.0f * static_cast<float>(r);
        EXPECT_EQ(std::isnan(c.first) ? sourceColour : Band(c.first), At(80, y));
        EXPECT_EQ(std::isnan(c.second) ? sourceColour : Band(c.second), At(160, y));
        EXPECT_EQ(Band(3.5f), At(30, y));
    }
}

// Valves take the source drawing's size: the reducer's end before them, a
// third of their length alone. Flanges stand at every section that has one,
// intermediate points included, at the displaced place.
TEST_F(ResultDrawTest, FittingsTakeTheSourceSizeAndFlangesStandAtEverySection)
{
    auto* reducer = new TReducer();
    reducer->Dh1 = 24.0f;
    reducer->Dh2 = 16.0f;
    AddRunOf(1, 2, CVector3D(20, 20, 0), {CVector3D(40, 0, 0), CVector3D(40, 0, 0), CVector3D(80, 0, 0)},
             [&](int leg) {
                 return leg == 0 ? static_cast<TSegment*>(Pipe(24.0f))
                                 : leg == 1 ? static_cast<TSegment*>(reducer) : static_cast<TSegment*>(new TArmature());
             });
    AddRunOf(3, 4, CVector3D(20, 60, 0), {CVector3D(120, 0, 0)},
             [](int) { return static_cast<TSegment*>(new TArmature()); });
    // A run towards the viewer, an intermediate point with a flange halfway.
    document.GetOrCreateNode(5);
    document.GetOrCreateNode(6);
    auto* across = NewRun(document, 5, 6);
    auto* first = new TSection();
    first->Coordinates = CVector3D(100, 110, -80);
    across->AddSection(first);
    SetSegment(first, Pipe(20.0f));
    auto* middle = new TSection();
    middle->Distance = 80.0f;
    across->AddSection(middle);
    auto* end = new TSection();
    end->Increment = CVector3D(0, 0, 160);
    across->AddSection(end);
    across->RebuildSegmentList();
    document.AppendRun(across);
    across->UpdateGeometry();
    document.ProcessRuns(nullptr);
    PutElement<TFlanc>(middle);

    view.ColorBands.Build(0.0f, 4.0f, 4);
    for (int e = 0; e < 3; ++e)
        SetValues(0, e, 0.5f, 0.5f);
    SetValues(1, 0, 0.5f, 0.5f);
    SetValues(2, 0, 1.5f, 1.5f);
    SetValues(2, 1, 3.5f, 3.5f);
    for (int p = 0; p < 3; ++p)
        SetDisplacement(2, p, CVector3D(0, 30, 0));
    view.RenderStyle = 2;
    Render([&] { view.DrawResultBodies(1, 1, 1, NoColour); });
    const uint32_t sourceColour = Colors3D[ColorSourceEntry] & 0xFFFFFF;
    // The valve after the reducer at 16: its end stands 11 from the axis, not 17.
    EXPECT_EQ(sourceColour, At(101, 30));
    EXPECT_EQ(White, At(101, 34));
    // The lone valve of 120 at 40.
    EXPECT_EQ(sourceColour, At(22, 78));
    // The flange's rim around the pipe, 30 up, in the value of the element after it.
    EXPECT_EQ(Band(3.5f), At(100, 153));
    EXPECT_EQ(White, At(100, 123));
}

// A diameter step is seen when the segment it leads into and the one after
// that are both visible. Two runs towards the viewer, pipes of 24, 16, 16:
// the first pipe hidden, or the last.
TEST_F(ResultDrawTest, ADiameterStepIsSeenByItsSegmentAndTheNextOne)
{
    struct Case {
        float x;
        int hidden; // the leg hidden
        bool seen;
    };
    const Case cases[] = {{50.0f, 0, true}, {150.0f, 2, false}};
    int node = 1;
    for (const Case& c : cases) {
        TSuperElement* run = AddRunOf(node, node + 1, CVector3D(c.x, 80, -120),
                                      {CVector3D(0, 0, 80), CVector3D(0, 0, 80), CVector3D(0, 0, 80)},
                                      [](int leg) { return static_cast<TSegment*>(Pipe(leg == 0 ? 24.0f : 16.0f)); });
        run->GetSegments()[static_cast<std::size_t>(c.hidden)]->SetVisible(false);
        node += 2;
    }
    view.ColorBands.Build(0.0f, 4.0f, 4);
    for (int r = 0; r < 2; ++r) {
        SetValues(r, 0, 0.5f, 0.5f);
        SetValues(r, 1, 1.5f, 1.5f);
        SetValues(r, 2, 3.5f, 3.5f);
    }
    view.FDrawSections = false; // no black ring outlines over the step
    view.RenderStyle = 2;
    Render([&] { view.DrawResultBodies(0, 0, 0, NoColour); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Between the radii 8 and 12 only the step's face shows.
        EXPECT_EQ(c.seen ? Band(1.5f) : White, At(c.x, 90));
    }
}
