#include <algorithm>
#include <cmath>
#include <vector>

#include "Armature.h"
#include "Cap.h"
#include "Flanc.h"
#include "LinksOpor.h"
#include "Compense.h"
#include "Elbow.h"
#include "MSE.h"
#include "ModelPlacing.h"
#include "Razbivka.h"
#include "PipelineDrawingFixture.h"
#include "Reducer.h"
#include "Rigid.h"
#include "TestApplication.h"
#include "Troinik.h"

namespace {
CVector3D Along(const TSuperElement* run, int from, int to, float t)
{
    const CVector3D a = run->GetSection(from)->Coordinates, b = run->GetSection(to)->Coordinates;
    return a + (b - a) * t;
}
}  // namespace

class PipelineSourceDrawTest : public PipelineDrawingTest {
protected:
    void SetUp() override
    {
        PipelineDrawingTest::SetUp();
        view.FDrawSections = false;
        view.RenderStyle = 0;
    }
    void DrawLines()
    {
        Render([&] { view.DrawModel(); });
    }
};

TEST_F(PipelineSourceDrawTest, LinesTakeTheColourOfTheirKind)
{
    const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    Colors2D[0] = colours[0];  // pipe
    Colors2D[2] = colours[1];  // valve
    Colors2D[3] = colours[2];  // expansion joint
    Colors2D[4] = colours[3];  // reducer
    Colors2D[19] = colours[4]; // rigid element
    TSuperElement* run = AddRunOf(1, 2, CVector3D(20, 120, 0),
                                  {CVector3D(40, 0, 0), CVector3D(40, 0, 0), CVector3D(40, 0, 0), CVector3D(40, 0, 0),
                                   CVector3D(40, 0, 0), CVector3D(40, 0, 0)},
                                  [](int leg) -> TSegment* {
                                      switch (leg) {
                                      case 1: return new TArmature();
                                      case 2: return new TCompense();
                                      case 3: {
                                          auto* reducer = new TReducer();
                                          reducer->Dh1 = reducer->Dh2 = 20;
                                          return reducer;
                                      }
                                      case 4: return new TRigid();
                                      default: return Pipe(20);
                                      }
                                  });
    // The last leg without a segment.
    delete run->TakeSegment(5);
    run->RebuildSegmentList();
    DrawLines();
    for (int leg = 0; leg < 5; ++leg)
        EXPECT_TRUE(ShowsNear(Along(run, leg, leg + 1, 0.5f), colours[leg])) << leg;
    // A leg without a segment: light grey.
    EXPECT_TRUE(ShowsNear(Along(run, 5, 6, 0.5f), 0xCCCCCC));
    // A selected pipe: the selection colour and blue marks at its ends and middle.
    run->GetSection(0)->GetSegment()->SetSelectedFlag(true);
    DrawLines();
    EXPECT_TRUE(ShowsNear(Along(run, 0, 1, 0.25f), Colors2D[20]));
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(Rgb(0xFF0000), ShownAt(Along(run, 0, 1, t), 3, 3)) << t;
}

TEST_F(PipelineSourceDrawTest, AnElbowIsDrawnAlongItsArcAndAnInvisibleSegmentLeavesAGap)
{
    Colors2D[1] = 0x00FF00;
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 40, 0), {CVector3D(150, 0, 0), CVector3D(0, 150, 0)}, 20);
    TElbow* elbow = run->InsertElbow(1, 60.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    run->UpdateGeometry();
    DrawLines();
    EXPECT_TRUE(ShowsNear(elbow->MiddlePoint, 0x00FF00, 1));
    // The corner is off the arc.
    EXPECT_FALSE(DrawnNear(CVector3D(190, 40, 0), 2));
    view.FDrawFracture = true;
    DrawLines();
    EXPECT_TRUE(DrawnNear(CVector3D(189, 40, 0), 1));
    view.FDrawFracture = false;
    elbow->SetVisible(false);
    DrawLines();
    EXPECT_FALSE(DrawnNear(elbow->MiddlePoint, 2));
    // The legs beside it still show.
    EXPECT_TRUE(DrawnNear(Along(run, 0, 1, 0.3f), 1));
}

TEST_F(PipelineSourceDrawTest, TheCurrentRunLiesOnTopEvenWhenFirstInTheList)
{
    Colors2D[0] = 0x0000FF;
    Colors2D[2] = 0x00FF00;
    TSuperElement* first = AddRunOf(1, 2, CVector3D(40, 120, 0), {CVector3D(200, 0, 0)},
                                    [](int) -> TSegment* { return new TArmature(); });
    AddRun(3, 4, CVector3D(90, 20, 0), {CVector3D(0, 200, 0)}, 20);
    const CVector3D crossing(90, 120, 0);  // off the valve symbol in the middle
    // The line on top runs unbroken through the crossing.
    const auto count = [&](uint32_t colour) {
        int n = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                n += ShownAt(crossing, dx, dy) == Rgb(colour) ? 1 : 0;
        return n;
    };
    DrawLines();
    const int blueLast = count(0x0000FF), greenFirst = count(0x00FF00);
    document.SelectRun(first);
    DrawLines();
    EXPECT_GT(count(0x00FF00), greenFirst);
    EXPECT_LT(count(0x0000FF), blueLast);
}

TEST_F(PipelineSourceDrawTest, AZeroLegIsSkippedWithOneBalloonPerRunAndPass)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0),
                                {CVector3D(80, 0, 0), CVector3D(0, 0, 0), CVector3D(0, 0, 0), CVector3D(80, 0, 0)}, 20);
    DrawLines();
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Нулевой отрезок 1-2 на участке №1", shell.Balloons[0]);
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags[0]);
    EXPECT_TRUE(DrawnNear(Along(run, 3, 4, 0.5f), 1));
    DrawLines();
    EXPECT_EQ(2u, shell.Balloons.size());
}

TEST_F(PipelineSourceDrawTest, PipesAtTeesShowWideEndPiecesInTheTeeColour)
{
    Colors2D[0] = 0x0000FF;
    Colors2D[5] = 0x00FF00;  // tee
    Colors2D[6] = 0xFF0000;  // branch nozzle
    // A leg of 120 between two tees of a pipe of 100: a third of the leg at each end.
    TSuperElement* run = AddRun(1, 2, CVector3D(60, 120, 0), {CVector3D(120, 0, 0)}, 100);
    // A plain tee of the norm's type 1 and a branch nozzle, cut in by its form:
    // the form alone picks the colour.
    PutElement<TTroinik>(document.GetOrCreateNode(1))->Type = 1;
    auto* nozzle = PutElement<TTroinik>(document.GetOrCreateNode(2));
    nozzle->Type = 1;
    nozzle->Form = TeeFormInsert;
    DrawLines();
    const struct {
        float T;
        uint32_t Colour;
    } rows[] = {{0.15f, 0x00FF00}, {0.30f, 0x00FF00}, {0.37f, 0x0000FF}, {0.63f, 0x0000FF},
                {0.70f, 0xFF0000}, {0.85f, 0xFF0000}};
    for (const auto& row : rows)
        EXPECT_EQ(Rgb(row.Colour), ShownAt(Along(run, 0, 1, row.T))) << row.T;
    // The end pieces are two pixels wide, the middle one.
    const CVector3D piece = Along(run, 0, 1, 0.15f), middle = Along(run, 0, 1, 0.5f);
    EXPECT_EQ(2, int(ShownAt(piece, 0, -1) == Rgb(0x00FF00)) + int(ShownAt(piece) == Rgb(0x00FF00)) +
                     int(ShownAt(piece, 0, 1) == Rgb(0x00FF00)));
    EXPECT_EQ(1, int(ShownAt(middle, 0, -1) == Rgb(0x0000FF)) + int(ShownAt(middle) == Rgb(0x0000FF)) +
                     int(ShownAt(middle, 0, 1) == Rgb(0x0000FF)));
}

TEST_F(PipelineSourceDrawTest, PicksFindTheSegmentsUnderTheirNumbers)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(100, 0, 0), CVector3D(0, 80, 0)}, 20);
    TSegment* first = run->GetSection(0)->GetSegment();
    TSegment* second = run->GetSection(1)->GetSegment();
    first->SetNumber(1);
    second->SetNumber(2);
    view.PickTable = {first, second};
    Render([&] { view.DrawModel(); });
    EXPECT_EQ(first, view.PickNearest(view.Camera.ToWindow(Along(run, 0, 1, 0.5f), true)));
    EXPECT_EQ(second, view.PickNearest(view.Camera.ToWindow(Along(run, 1, 2, 0.5f), true)));
}

TEST_F(PipelineSourceDrawTest, BodiesGrowWithSolidInsulationOnly)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(200, 0, 0)}, 40);
    static_cast<TPipe*>(run->GetSection(0)->GetSegment())->Siso = 20;
    view.RenderStyle = 2;
    const CVector3D axis = Along(run, 0, 1, 0.5f);
    for (const auto& [iso, thick] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        view.FIsoView = iso;
        DrawLines();
        EXPECT_TRUE(DrawnNear(axis + CVector3D(0, 15, 0), 0)) << iso;
        EXPECT_EQ(thick, DrawnNear(axis + CVector3D(0, 30, 0), 0)) << iso;
    }
}

TEST_F(PipelineSourceDrawTest, AReducerBodyNarrowsToItsSecondDiameterAndThePipeAfterGoesOnFromIt)
{
    TSuperElement* run = AddRunOf(1, 2, CVector3D(40, 120, 0), {CVector3D(150, 0, 0), CVector3D(80, 0, 0)},
                                  [](int leg) -> TSegment* {
                                      if (leg == 1)
                                          return Pipe(20);
                                      auto* reducer = new TReducer();
                                      reducer->Dh1 = 60;
                                      reducer->Dh2 = 20;
                                      return reducer;
                                  });
    view.RenderStyle = 2;
    DrawLines();
    // Radius 28 near the wide end, 12 near the narrow one, 10 along the pipe.
    const CVector3D wide = Along(run, 0, 1, 0.1f), narrow = Along(run, 0, 1, 0.9f), pipe = Along(run, 1, 2, 0.5f);
    EXPECT_TRUE(DrawnNear(wide + CVector3D(0, 25, 0), 0));
    EXPECT_TRUE(DrawnNear(narrow + CVector3D(0, 9, 0), 0));
    EXPECT_FALSE(DrawnNear(narrow + CVector3D(0, 16, 0), 1));
    EXPECT_TRUE(DrawnNear(pipe + CVector3D(0, 7, 0), 0));
    EXPECT_FALSE(DrawnNear(pipe + CVector3D(0, 14, 0), 1));
    // No step where the pipe meets the narrow end.
    EXPECT_FALSE(DrawnNear(Along(run, 1, 2, 0.0f) + CVector3D(0, 16, 0), 1));
}

// Looking along the run, the annular step at the reducer's start faces the
// viewer, lit by the light from the eye, whether the run widens away from us
// (the step faces back) or narrows towards us (it faces forward). A step
// turned the other way would show only its dark unlit side.
TEST_F(PipelineSourceDrawTest, AReducersStepFacesBackWhenItWidensAndForwardWhenItNarrows)
{
    const struct {
        const char* Name;
        float StartZ, LegZ, Pipe, Reducer;
    } cases[] = {
        {"widens away", 0, -80, 20, 60},
        {"narrows towards", -160, 80, 60, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSuperElement* run = AddRunOf(1, 2, CVector3D(150, 120, c.StartZ), {CVector3D(0, 0, c.LegZ), CVector3D(0, 0, c.LegZ)},
                 [&](int leg) -> TSegment* {
                     if (leg == 0)
                         return Pipe(c.Pipe);
                     auto* reducer = new TReducer();
                     reducer->Dh1 = c.Reducer;
                     reducer->Dh2 = c.Reducer;
                     return reducer;
                 });
        view.RenderStyle = 2;
        DrawLines();
        // Halfway across the step: radius 20, between the pipe's 10 and the reducer's 30.
        const uint32_t shown = ShownAt(CVector3D(170, 120, -80));
        EXPECT_GT(shown & 0xFF, 200u) << std::hex << shown;          // blue of the magenta body, lit
        EXPECT_GT((shown >> 16) & 0xFF, 120u) << std::hex << shown;  // red: the unlit side is near black
        ASSERT_TRUE(document.TakeRun(run));
        delete run;
    }
}

// The drive stands on the valve's middle as far as its stem offset reaches,
// as in the result drawing and the scene.
TEST_F(PipelineSourceDrawTest, AValveDriveReachesItsStemOffset)
{
    auto* valve = new TArmature();
    TSuperElement* run = AddRunOf(1, 2, CVector3D(40, 80, 0),
                                  {CVector3D(40, 0, 0), CVector3D(80, 0, 0), CVector3D(40, 0, 0)},
                                  [&](int leg) { return leg == 1 ? static_cast<TSegment*>(valve) : Pipe(20.0f); });
    valve->HasStem = 1;
    valve->Xstok[1] = 100.0f;
    view.RenderStyle = 2;
    DrawLines();
    const CVector3D middle = Along(run, 1, 2, 0.5f);
    EXPECT_TRUE(DrawnNear(middle + CVector3D(0, 60, 0), 1));   // the stem
    EXPECT_TRUE(DrawnNear(middle + CVector3D(8, 100, 0), 1));  // the handwheel's rim
    EXPECT_FALSE(DrawnNear(middle + CVector3D(0, 125, 0), 2));
    valve->HasStem = 0;
    DrawLines();
    EXPECT_FALSE(DrawnNear(middle + CVector3D(0, 60, 0), 1));
}

TEST_F(PipelineSourceDrawTest, AnInvisibleBodyIsAGreyCentreLine)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(100, 0, 0), CVector3D(100, 0, 0)}, 40);
    run->GetSection(1)->GetSegment()->SetVisible(false);
    view.RenderStyle = 2;
    DrawLines();
    const CVector3D hidden = Along(run, 1, 2, 0.5f);
    EXPECT_TRUE(ShowsNear(hidden, 0xCCCCCC));
    EXPECT_FALSE(DrawnNear(hidden + CVector3D(0, 10, 0), 1));
    EXPECT_TRUE(DrawnNear(Along(run, 0, 1, 0.5f) + CVector3D(0, 10, 0), 0));
}

TEST_F(PipelineSourceDrawTest, SuperelementBoxesAllInLinesAndOnlyTheUsedAsBodies)
{
    Colors2D[0] = 0x0000FF;
    auto* mse = new TMSE();
    mse->Nodes = {{1, 60, 60, 0}, {2, 200, 160, 0}};
    mse->Active = 0;
    document.UMSEList.Append(mse);
    const CVector3D edge(130, 60, 0);
    DrawLines();
    EXPECT_TRUE(ShowsNear(edge, 0x0000FF));
    view.RenderStyle = 2;
    DrawLines();
    EXPECT_FALSE(DrawnNear(edge, 1));
    mse->Active = 1;
    DrawLines();
    EXPECT_TRUE(ShowsNear(edge, 0x0000FF));
}

TEST_F(PipelineSourceDrawTest, SelectedSectionsShowAPlusInTheMarkerColour)
{
    color_marker = 0x00FF00;
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(100, 0, 0), CVector3D(100, 0, 0)}, 20);
    const CVector3D at = run->GetSection(1)->Coordinates;
    Render([&] { view.DrawSelectedSectionMarks(0, 0, 0); });
    EXPECT_FALSE(DrawnNear(at, 12));
    document.SelectSection(run->GetSection(1));
    Render([&] { view.DrawSelectedSectionMarks(0, 0, 0); });
    // The plus reaches 13 pixels from its centre each way.
    for (const auto& [dx, dy] : {std::pair{10, 0}, std::pair{-10, 0}, std::pair{0, 10}, std::pair{0, -10}})
        EXPECT_TRUE(ShowsNear(at + CVector3D(float(dx), float(dy), 0), 0x00FF00)) << dx << " " << dy;
    EXPECT_FALSE(DrawnNear(at + CVector3D(8, 8, 0), 1));
}

TEST_F(PipelineSourceDrawTest, QuickDrawingShowsTheShapesInTheirColours)
{
    Colors2D[21] = 0x0000FF;  // source
    Colors2D[22] = 0x00FF00;  // deformed
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(200, 0, 0)}, 20);
    const CVector3D middle = Along(run, 0, 1, 0.5f);
    const struct {
        int Quantity, Param;
        bool Def, Src;
        uint32_t Colour;
    } rows[] = {
        {1594, 0, true, false, 0x0000FF},
        // A rotation component: all factors 0, the deformed pass on the source shape.
        {1643, 4, true, false, 0x00FF00},
        {1643, 4, true, true, 0x0000FF},
        {1643, 0, false, false, 0x0000FF},
        {1646, 0, true, false, 0x00FF00},
        {1646, 0, false, true, 0x0000FF},
        {1652, 0, true, false, 0x00FF00},
        {1648, 0, true, false, 0x0000FF},
    };
    view.TriadSize = 0;
    for (const auto& row : rows) {
        view.FQuantity = row.Quantity;
        view.FDisplParam = row.Param;
        view.FShowDef = row.Def;
        view.FShowSrc = row.Src;
        view.RenderQuick();
        EXPECT_TRUE(ShowsNear(middle, row.Colour)) << row.Quantity << " " << row.Param;
    }
}

TEST_F(PipelineSourceDrawTest, QuickDrawingWritesTheCoordinationAxesOnlyWhenSwitchedOn)
{
    TestApplication();  // the overlay writes its texts with fonts
    auto* grid = new TRazbivka();
    grid->Kind = RazbivkaRectangular;
    grid->PlanOrigin = grid->LevelOrigin = CVector3D(40, 40, 0);
    for (int i = 0; i < 2; ++i) {
        grid->LongAxes.AppendMark(nullptr, 80.0f);
        grid->CrossAxes.AppendMark(nullptr, 80.0f);
    }
    grid->NodeColor = 0x0000FF;
    grid->LongAxes.LineColor = grid->CrossAxes.LineColor = 0xFF0000;
    document.Razbivki.Append(grid);
    view.TriadSize = 0;
    const CVector3D crossing(120, 120, 0), between(80, 120, 0);
    for (bool on : {false, true}) {
        view.FShowRazbivka = on;
        view.RenderQuick();
        EXPECT_EQ(on, ShowsNear(crossing, 0x0000FF, 2)) << on;
        EXPECT_EQ(on, DrawnNear(between, 2)) << on;
    }
}

TEST_F(PipelineSourceDrawTest, QuickDrawingLeavesHiddenSegmentsOut)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 40, 0), {CVector3D(150, 0, 0), CVector3D(0, 150, 0)}, 20);
    TElbow* elbow = run->InsertElbow(1, 60.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    run->UpdateGeometry();
    view.TriadSize = 0;
    view.RenderQuick();
    EXPECT_TRUE(DrawnNear(elbow->MiddlePoint, 1));
    elbow->SetVisible(false);
    run->GetSection(0)->GetSegment()->SetVisible(false);
    view.RenderQuick();
    EXPECT_FALSE(DrawnNear(elbow->MiddlePoint, 2));
    EXPECT_FALSE(DrawnNear(Along(run, 0, 1, 0.3f), 2));
    EXPECT_TRUE(DrawnNear(run->GetSection(run->GetLastIndex())->Coordinates - CVector3D(0, 20, 0), 1));
}

TEST_F(PipelineSourceDrawTest, SelectedRunsAndSegmentsAreMarked)
{
    Colors3D[20] = 0x00FF00;
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(100, 0, 0), CVector3D(100, 0, 0)}, 40);
    const CVector3D rim = Along(run, 0, 1, 0.5f) + CVector3D(0, 20, 0);
    Render([&] { view.DrawSelectedRuns(); });
    EXPECT_FALSE(DrawnNear(rim, 3));
    document.SelectRun(run);
    Render([&] { view.DrawSelectedRuns(); });
    // The dashed outline of the run's bodies, in the 3-D selection colour.
    EXPECT_TRUE(ShowsNear(rim, 0x00FF00, 3));
    TSegment* second = run->GetSection(1)->GetSegment();
    Render([&] { view.DrawSelectedSegmentMarks(); });
    EXPECT_FALSE(DrawnNear(Along(run, 1, 2, 0.5f), 3));
    document.SelectSegment(second);
    Render([&] { view.DrawSelectedSegmentMarks(); });
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(Rgb(0xFF0000), ShownAt(Along(run, 1, 2, t), 3, 3)) << t;
    EXPECT_FALSE(DrawnNear(Along(run, 0, 1, 0.5f), 3));
}

TEST_F(PipelineSourceDrawTest, CapsAndFlangesAsBodiesInTheirColours)
{
    Colors3D[0] = 0xFFFFFF;  // pipes white, so that only the fittings stand out
    Colors3D[9] = 0x00FF00;  // caps
    Colors3D[18] = 0xFF0000; // flanges
    TSuperElement* run = AddRun(1, 2, CVector3D(60, 120, 0), {CVector3D(90, 0, 0), CVector3D(90, 0, 0)}, 40);
    PutElement<TCap>(document.GetOrCreateNode(1));
    // A flange's discs face along their run: seen on a run towards the viewer.
    TSuperElement* across = AddRun(3, 4, CVector3D(220, 120, 0), {CVector3D(0, 0, 90), CVector3D(0, 0, 90)}, 40);
    PutElement<TFlanc>(across->GetSection(1));
    view.RenderStyle = 2;
    DrawLines();
    // Some lit pixel of each stands out in its own channel.
    const auto stands = [&](const CVector3D& p, int r, int channel) {
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                const uint32_t c = ShownAt(p, dx, dy);
                const int v[3] = {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
                if (v[channel] > v[(channel + 1) % 3] + 30 && v[channel] > v[(channel + 2) % 3] + 30)
                    return true;
            }
        return false;
    };
    const CVector3D start = run->GetSection(0)->Coordinates, flange = across->GetSection(1)->Coordinates;
    EXPECT_TRUE(stands(start + CVector3D(-3, 0, 0), 4, 1));
    EXPECT_TRUE(stands(flange + CVector3D(0, 25, 0), 4, 2));
    EXPECT_FALSE(stands(Along(run, 0, 1, 0.5f), 4, 1));

    // A cap at the run's end takes the pipe's size: the running size is over there.
    PutElement<TCap>(document.GetOrCreateNode(2));
    DrawLines();
    const CVector3D end = run->GetSection(2)->Coordinates;
    EXPECT_TRUE(stands(end + CVector3D(3, 0, 0), 4, 1));
    EXPECT_FALSE(stands(end + CVector3D(20, 0, 0), 4, 1));
}

TEST_F(PipelineSourceDrawTest, TheCollisionQuantityIsDrawnByTheResultDrawing)
{
    Colors2D[0] = 0x0000FF;   // pipes of the source drawing
    Colors2D[21] = 0x00FF00;  // a missing value of the result drawing
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 120, 0), {CVector3D(200, 0, 0)}, 20);
    const CVector3D middle = Along(run, 0, 1, 0.5f);
    DrawLines();
    EXPECT_TRUE(ShowsNear(middle, 0x0000FF));
    // No marks read yet: every element without its value.
    view.FQuantity = 1610;
    DrawLines();
    EXPECT_TRUE(ShowsNear(middle, 0x00FF00));
    EXPECT_FALSE(ShowsNear(middle, 0x0000FF));
}

TEST_F(PipelineSourceDrawTest, TeeQuantitiesColourTheEndPiecesByTheTeeAtTheNode)
{
    Colors2D[0] = 0x0000FF;
    TSuperElement* run = AddRun(1, 2, CVector3D(60, 120, 0), {CVector3D(120, 0, 0)}, 100);
    PutElement<TTroinik>(document.GetOrCreateNode(1))->Type = 2;
    view.SetDisplayQuantity(1195, false);
    const CVector3D tee = view.GetTeeColor(1);
    const auto byte = [](float c) { return uint32_t(std::lround(c * 255.0f)); };
    const uint32_t teeColour = byte(tee.x) | byte(tee.y) << 8 | byte(tee.z) << 16;
    ASSERT_NE(0x0000FFu, teeColour);
    DrawLines();
    // One tee end: half the smaller of leg and diameter; the pipe keeps its colour.
    EXPECT_EQ(Rgb(teeColour), ShownAt(Along(run, 0, 1, 0.3f)));
    EXPECT_EQ(Rgb(0x0000FF), ShownAt(Along(run, 0, 1, 0.5f)));
    EXPECT_EQ(Rgb(0x0000FF), ShownAt(Along(run, 0, 1, 0.9f)));
}

// The pipeline as the program shows it, through the document's scene: grey
// pipes and lit, shaded tubes in the first picture and in every one after.
TEST_F(PipelineSourceDrawTest, TheScenesPipesAreGreyAndTheirElbowsStayShadedThroughRepaints)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(40, 40, 0), {CVector3D(180, 0, 0), CVector3D(0, 170, 0)}, 40);
    TElbow* elbow = run->InsertElbow(1, 60.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    elbow->Dh = 40.0f;
    elbow->S = 5.0f;
    run->UpdateGeometry();
    Scene().Rebuild(0);
    view.FShowThick = true;
    view.RenderStyle = 2;
    const auto brightness = [](uint32_t rgb) {
        return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
    };
    // Across the straight pipe at its middle, and across the elbow at the
    // middle of its arc (centre of the bend at (160, 100), radius 60).
    const CVector3D pipeAxis(100, 40, 0);
    const float c = 0.70710678f;
    const CVector3D elbowAxis(160 + 60 * c, 100 - 60 * c, 0), outward(c, -c, 0);
    const auto across = [&](const CVector3D& axis, const CVector3D& direction) {
        std::vector<uint32_t> colours;
        for (int k = -14; k <= 14; k += 2)
            colours.push_back(ShownAt(axis + direction * static_cast<float>(k)));
        return colours;
    };
    std::vector<uint32_t> firstPipe, firstElbow;
    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE(picture);
        Render([&] { view.TPipelineView::DrawScene(); });
        const std::vector<uint32_t> pipe = across(pipeAxis, CVector3D(0, 1, 0));
        const std::vector<uint32_t> bend = across(elbowAxis, outward);
        for (const std::vector<uint32_t>* line : {&pipe, &bend}) {
            int low = 255, high = 0;
            for (uint32_t rgb : *line) {
                ASSERT_NE(White, rgb);
                // Grey: the three channels alike.
                EXPECT_NEAR(int((rgb >> 16) & 0xFF), int(rgb & 0xFF), 2);
                low = std::min(low, brightness(rgb));
                high = std::max(high, brightness(rgb));
            }
            // Lit: bright on the tube's crown, darker to its sides.
            EXPECT_GT(high, 100);
            EXPECT_GT(high - low, 40);
        }
        // The pipe's crown is far from black.
        EXPECT_GT(brightness(ShownAt(pipeAxis)), 90);
        if (picture == 0) {
            firstPipe = pipe;
            firstElbow = bend;
        } else {
            EXPECT_EQ(firstPipe, pipe);
            EXPECT_EQ(firstElbow, bend);
        }
    }
}

// The expansion joint selected last shows its run's axes, turned by its own
// angle, at its middle; a pipe selected last shows none.
TEST_F(PipelineSourceDrawTest, TheCurrentExpansionJointShowsItsTurnedAxesAtItsMiddle)
{
    for (int entry = 0; entry <= 20; ++entry)
        Colors2D[entry] = 0x808080;  // the pipeline grey: the y axis alone is green
    TSuperElement* run = AddRunOf(1, 2, CVector3D(60, 120, 0), {CVector3D(90, 0, 0), CVector3D(90, 0, 0)},
                                  [](int leg) -> TSegment* {
                                      if (leg == 1)
                                          return new TCompense();
                                      return Pipe(20);
                                  });
    auto* joint = dynamic_cast<TCompense*>(run->GetSection(1)->GetSegment());
    ASSERT_NE(nullptr, joint);
    const CVector3D middle = Along(run, 1, 2, 0.5f);
    // Pixels of the green y axis and its letter around the joint's middle.
    const auto axisPixels = [&] {
        std::set<std::pair<int, int>> pixels;
        for (int dx = -60; dx <= 60; ++dx)
            for (int dy = -60; dy <= 60; ++dy) {
                const uint32_t c = ShownAt(middle, dx, dy);
                if (c == 0x00FF00)
                    pixels.insert({dx, dy});
            }
        return pixels;
    };
    const auto drawScene = [&] { Render([&] { view.TPipelineView::DrawScene(); }); };
    // The two axes across the run, red and green, pass 25 pixels out from the
    // middle along the run's section axes turned by the angle; one seen end-on
    // is not looked at.
    const auto acrossAxesStandAtTheMiddle = [&](float radians) {
        CVector3D e[3];
        run->GetSectionAxes(2, e[0], e[1], e[2], radians);
        const uint32_t colours[2] = {0xFF0000, 0x00FF00};
        int looked = 0;
        for (int k = 0; k < 2; ++k) {
            if (std::hypot(e[k].x, e[k].y) < 0.5f)
                continue;
            ++looked;
            const int dx = int(std::lround(25 * e[k].x)), dy = int(std::lround(-25 * e[k].y));
            bool on = false;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    on = on || ShownAt(middle, dx + i, dy + j) == colours[k];
            EXPECT_TRUE(on) << k;
        }
        EXPECT_GT(looked, 0);
    };
    document.SelectSegment(run->GetSection(0)->GetSegment());
    drawScene();
    EXPECT_TRUE(DrawnNear(Along(run, 0, 1, 0.5f)));
    EXPECT_TRUE(axisPixels().empty());

    document.SelectSegment(joint);
    drawScene();
    const auto straight = axisPixels();
    EXPECT_GT(straight.size(), 10u);
    acrossAxesStandAtTheMiddle(0.0f);
    joint->Angle = 90.0f;
    drawScene();
    const auto turned = axisPixels();
    EXPECT_GT(turned.size(), 10u);
    acrossAxesStandAtTheMiddle(std::acos(-1.0f) / 2);
    EXPECT_NE(straight, turned);
}

// While sections are picked for supports (mouse modes 5 and 6) the support at
// the section picked last shows its own axes there; supports in the global
// axes and other modes show none.
TEST_F(PipelineSourceDrawTest, ASupportWithItsOwnAxesShowsThemWhileSectionsArePicked)
{
    for (int entry = 0; entry <= 20; ++entry)
        Colors2D[entry] = 0x808080;  // the pipeline grey: the y axis alone is green
    TSuperElement* run = AddRun(1, 2, CVector3D(60, 120, 0), {CVector3D(90, 0, 0), CVector3D(90, 0, 0)}, 20);
    auto* support = PutElement<TLinksOpor>(run->GetSection(1));
    const CVector3D at = run->GetSection(1)->Coordinates;
    document.SelectSection(run->GetSection(1));
    const float half = std::sqrt(0.5f);
    struct {
        const char* Name;
        int MouseMode;
        std::int32_t Axes;
        CVector3D Y;
        bool Drawn;
        int Dx, Dy;  // a point of the green y axis (within a pixel), y down
    } cases[] = {
        {"own axes while picking", 5, 2, CVector3D(0, 1, 0), true, 0, -20},
        {"turned axes, mode 6", 6, 2, CVector3D(half, half, 0), true, 14, -14},
        {"global axes", 5, 0, CVector3D(0, 1, 0), false, 0, -20},
        {"not picking", 0, 2, CVector3D(0, 1, 0), false, 0, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        view.SetMouseMode(c.MouseMode);
        support->TypeCS = c.Axes;
        support->e2 = c.Y;
        Render([&] { view.TPipelineView::DrawScene(); });
        int green = 0;
        for (int dx = -60; dx <= 60; ++dx)
            for (int dy = -60; dy <= 60; ++dy)
                green += ShownAt(at, dx, dy) == 0x00FF00;
        EXPECT_EQ(c.Drawn, green > 10) << green;
        bool onAxis = false;
        for (int d = -1; d <= 1; ++d)
            onAxis = onAxis || ShownAt(at, c.Dx + d, c.Dy) == 0x00FF00;
        EXPECT_EQ(c.Drawn, onAxis);
    }
}
