#include <QImage>
#include <QPainter>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "GModel.h"
#include "InteractionFixture.h"
#include "UndoRecord.h"

namespace {
struct TSnapCase {
    const char* Name;
    CVector3D Target;
    int Dx, Dy;
    bool Hit;
};
}  // namespace

TEST_F(InteractionTest, SnappingFindsGridPointsWithinFourPixels)
{
    TRazbivka* grid = AddGrid(CVector3D(500, 0, 0));
    // Scale 0.1: a grid step is 100 pixels.
    const TSnapCase cases[] = {
        {"first line one step out", CVector3D(1500, 1000, 0), 0, 0, true},
        {"far corner", CVector3D(2500, 2000, 0), 4, -4, true},
        {"just outside the square", CVector3D(2500, 2000, 0), 5, 0, false},
        {"between lines", CVector3D(2000, 1500, 0), 0, 0, false},
    };
    for (const TSnapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CVector3D out(-1, -1, -1);
        EXPECT_EQ(hosted.SnapToGrid(grid, Shifted(c.Target, c.Dx, c.Dy), out), c.Hit);
        if (c.Hit)
            ExpectNear(c.Target, out);
    }
    CVector3D out;
    // In a plan view the levels stand over the level anchor.
    EXPECT_TRUE(hosted.SnapToGrid(grid, At(CVector3D(500, 0, 0)), out));
    ExpectNear(CVector3D(500, 0, 3000), out);
    grid->SetVisible(false);
    EXPECT_FALSE(hosted.SnapToGrid(grid, At(CVector3D(1500, 1000, 0)), out));
    // Without steps there are no snap points, not even the origin.
    TRazbivka* empty = AddGrid(CVector3D(0, 0, 0));
    empty->LongAxes.DeleteMarks();
    empty->CrossAxes.DeleteMarks();
    empty->Levels.DeleteMarks();
    EXPECT_FALSE(hosted.SnapToGrid(empty, At(CVector3D(0, 0, 0)), out));
}

TEST_F(InteractionTest, OblongObliqueAndPolarGridsSnapAtTheirOwnPoints)
{
    TRazbivka* oblique = AddGrid(CVector3D(0, 0, 0), RazbivkaOblique);
    oblique->DirectionAngle = 90.0f;
    oblique->AxisAngle = 90.0f;  // u along +Y, v along -X
    CVector3D out;
    EXPECT_TRUE(hosted.SnapToGrid(oblique, At(CVector3D(-1000, 2000, 0)), out));
    ExpectNear(CVector3D(-1000, 2000, 0), out, 0.5f);

    TRazbivka* polar = AddGrid(CVector3D(0, 0, 0), RazbivkaPolar);
    polar->InnerRadius = 500.0f;
    // Ring 1500 on the ray at 30 degrees.
    const CVector3D onRay(1500.0f * std::cos(0.5235988f), 1500.0f * std::sin(0.5235988f), 0.0f);
    EXPECT_TRUE(hosted.SnapToGrid(polar, At(onRay), out));
    ExpectNear(onRay, out, 0.5f);
    EXPECT_FALSE(hosted.SnapToGrid(polar, At(CVector3D(500, 0, 0)), out));
}

TEST_F(InteractionTest, ASideViewSnapsOnlyToLevels)
{
    TRazbivka* grid = AddGrid(CVector3D(500, 0, 0));
    PlanCamera(0.01f, 20.0f, 20.0f, 2, CVector3D(-90, 0, 0));
    CVector3D vx = CVector3D(0, 0, 1);
    hosted.RotateToView(vx.x, vx.y, vx.z);
    ASSERT_NEAR(vx.y, 1.0f, 1e-4f);  // the vertical points up the screen
    CVector3D out;
    EXPECT_TRUE(hosted.SnapToGrid(grid, At(CVector3D(500, 0, 6000)), out));
    ExpectNear(CVector3D(500, 0, 6000), out);
    // A plan point sits on the level line's window row only by chance:
    // (1500, 0, 0) is at the bottom, where no level is.
    EXPECT_FALSE(hosted.SnapToGrid(grid, At(CVector3D(1500, 0, 0)), out));
}

TEST_F(InteractionTest, ThePointUnderTheMouseLiesOnTheGridPlaneInEveryAxisMode)
{
    AddGrid(CVector3D(500, 0, 250));
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        PlanCamera(0.1f, 30.0f, 40.0f, mode, CVector3D(-60, 0, 35));
        const TWindowPoint mouse = MakeWindowPoint(120, 90);
        CVector3D p;
        ASSERT_TRUE(hosted.PointOnGridPlane(nullptr, mouse, p));
        EXPECT_NEAR(p.z, 250.0f, 0.05f);  // on the plane through the grid origin
        const TWindowPoint back = At(p);
        EXPECT_NEAR(WindowPointX(back), 120, 1);
        EXPECT_NEAR(WindowPointY(back), 90, 1);
    }
    // Seen edge-on there is no such point.
    PlanCamera(0.1f, 30.0f, 40.0f, 2, CVector3D(-90, 0, 0));
    CVector3D p(9, 9, 9);
    EXPECT_FALSE(hosted.PointOnGridPlane(nullptr, MakeWindowPoint(10, 10), p));
    ExpectNear(CVector3D(9, 9, 9), p);
}

TEST_F(InteractionTest, PickingAGridPointMakesItsGridCurrentAndItsAxesLocal)
{
    TGModel model;
    hosted.Model = &model;
    AddGrid(CVector3D(-5000, 0, 0));
    TRazbivka* second = AddGrid(CVector3D(500, 100, 0));
    second->DirectionAngle = 90.0f;
    document.CurrentGrid = 0;
    const CVector3D corner = second->PlanOrigin + CVector3D(-1000, 1000, 0);  // u = +Y, v = -X
    ExpectNear(corner, hosted.PickGridPoint(At(corner)), 0.5f);
    EXPECT_EQ(document.CurrentGrid, 1);
    EXPECT_EQ(shell.GridBox, std::vector<int>{1});
    ExpectNear(CVector3D(500, 100, 0), model.PlaneOrigin);
    ExpectNear(CVector3D(0, 1, 0), model.PlaneX);

    // Off the grid: the plane point, in global axes; the grid stays current.
    const CVector3D off = hosted.PickGridPoint(MakeWindowPoint(77, 33));
    EXPECT_EQ(document.CurrentGrid, 1);
    EXPECT_EQ(At(off), MakeWindowPoint(77, 33));
    ExpectNear(CVector3D(0, 0, 0), model.PlaneOrigin);
    ExpectNear(CVector3D(1, 0, 0), model.PlaneX);
}

TEST_F(InteractionTest, TheCursorCoordinatesAndTheSnapMarkerFollowTheMouse)
{
    TGModel model;
    hosted.Model = &model;
    AddGrid(CVector3D(500, 0, 0));
    document.CurrentGrid = 0;
    hosted.EditMode = 8;
    hosted.MouseMoveTo(0, At(CVector3D(1500, 2000, 0)));
    EXPECT_TEXT_EQ(shell.Panels[1], "ГСК:  1500.00, 2000.00,    0.00");
    EXPECT_TEXT_EQ(shell.Panels[2], "ЛСК:  1000.00, 2000.00,    0.00");
    EXPECT_TRUE(hosted.SnapMarkerShown());
    ASSERT_EQ(hosted.RubberFigures.size(), 1u);  // the marker's square
    // Off the grid the marker goes and the point is on the plane.
    hosted.MouseMoveTo(0, At(CVector3D(1700, 300, 0)));
    EXPECT_FALSE(hosted.SnapMarkerShown());
    EXPECT_TRUE(hosted.RubberFigures.empty());
    EXPECT_TEXT_EQ(shell.Panels[1], "ГСК:  1700.00,  300.00,    0.00");
    EXPECT_TEXT_EQ(shell.Panels[2], "ЛСК:  1200.00,  300.00,    0.00");
    // Mode 7 without a current section and the selecting modes show nothing.
    for (int mode : {7, 1}) {
        hosted.EditMode = mode;
        hosted.MouseMoveTo(0, At(CVector3D(1500, 2000, 0)));
        EXPECT_EQ(shell.Panels[1], "");
        EXPECT_EQ(shell.Panels[2], "");
    }
}

TEST_F(InteractionTest, GridClicksMoveASectionChainLegsAndSetTheLevelEachUndone)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    TRazbivka* grid = AddGrid(CVector3D(0, 0, 0));
    document.CurrentGrid = 0;
    document.ProcessRuns(nullptr);

    // Mode 7: the middle vertex goes to the grid point (1000, 1000).
    hosted.EditMode = 1;
    hosted.SetEditMode(7);
    document.SetCurrentSection(run->GetSection(1));
    shell.Answers.push_back(IDYES);
    hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
    ExpectNear(CVector3D(1000, 1000, 0), run->GetSection(1)->Coordinates);
    EXPECT_EQ(hosted.GetEditMode(), 1);  // back to the mode before
    ASSERT_EQ(document.GetUndoList().GetCount(), 1);
    document.Undo();
    ExpectNear(CVector3D(1000, 0, 0), run->GetSection(1)->Coordinates);

    // Mode 8: a leg from the run's end to (2000, 2000); the next click goes on from its end.
    hosted.SetEditMode(8);
    document.SelectAt(run->GetSegments()[1], 2, 4);
    ASSERT_EQ(document.GetCurrentSection(), run->GetSection(2));
    hosted.FAutoElb = false;
    hosted.LeftButtonUp(0, At(CVector3D(2000, 2000, 0)));
    ASSERT_EQ(run->GetSectionCount(), 4);
    ExpectNear(CVector3D(2000, 2000, 0), run->GetSection(3)->Coordinates);
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(3));
    EXPECT_EQ(hosted.GetEditMode(), 8);
    EXPECT_EQ(document.GetUndoList().GetCount(), 1);
    // A click at the leg's own end makes nothing and leaves no record.
    hosted.LeftButtonUp(0, At(CVector3D(2000, 2000, 0)));
    EXPECT_EQ(run->GetSectionCount(), 4);
    EXPECT_EQ(document.GetUndoList().GetCount(), 1);
    document.Undo();
    EXPECT_EQ(run->GetSectionCount(), 3);

    // Mode 9: the grid rises to the level 6000; Undo takes it back.
    PlanCamera(0.01f, 20.0f, 20.0f, 2, CVector3D(-90, 0, 0));
    hosted.SetEditMode(9);
    document.SetModified(0);
    hosted.LeftButtonUp(0, At(CVector3D(0, 0, 6000)));
    EXPECT_FLOAT_EQ(grid->PlanOrigin.z, 6000.0f);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(hosted.GetEditMode(), 8);
    document.Undo();
    EXPECT_FLOAT_EQ(grid->PlanOrigin.z, 0.0f);
}

TEST_F(InteractionTest, ALegFromAValveAtTheRunsStartCopiesThePipeAfterItOrElseTheValve)
{
    AddGrid(CVector3D(0, 0, 0));
    document.CurrentGrid = 0;
    hosted.FAutoElb = false;
    for (bool pipeAfter : {true, false}) {
        SCOPED_TRACE(pipeAfter);
        document.ClearSelection();
        TSuperElement* run = AddRunOf(2 * static_cast<int>(pipeAfter) + 1, 2 * static_cast<int>(pipeAfter) + 2,
                                      CVector3D(1000, 0, 0), {CVector3D(500, 0, 0), CVector3D(500, 0, 0)},
                                      [&](int leg) -> TSegment* {
                                          if (leg == 0 || !pipeAfter)
                                              return new TArmature();
                                          return Pipe(219.0f);
                                      });
        hosted.SetEditMode(8);
        document.SelectAt(run->GetSegments()[0], 0, 4);
        ASSERT_EQ(document.GetCurrentSegment(), run->GetSegments()[0]);
        hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
        ASSERT_EQ(run->GetSectionCount(), 4);
        const TSegment* added = run->GetSection(0)->GetSegment();
        ASSERT_NE(added, nullptr);
        if (pipeAfter) {
            const auto* pipe = dynamic_cast<const TPipe*>(added);
            ASSERT_NE(pipe, nullptr);
            EXPECT_FLOAT_EQ(pipe->Dh, 219.0f);
        } else {
            EXPECT_NE(dynamic_cast<const TArmature*>(added), nullptr);
        }
    }
}

TEST_F(InteractionTest, AMoveThatCannotBeMadeIsRefusedWithAWarning)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    AddGrid(CVector3D(0, 0, 0));
    hosted.SetEditMode(7);
    // An intermediate point keeps its leg's direction and cannot go off it.
    document.SetCurrentSection(run->GetSection(1));
    run->GetSection(1)->Distance = 1000.0f;
    const CVector3D before = run->GetSection(1)->Coordinates;
    hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_TEXT_EQ(shell.Balloons[0], "Не удалось переместить сечение");
    EXPECT_EQ(hosted.GetEditMode(), 7);
    ExpectNear(before, run->GetSection(1)->Coordinates);
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);
}

// At a node every run end moves: one that cannot leaves the whole node where
// it was, rather than the runs torn apart.
TEST_F(InteractionTest, ANodeWithARunEndThatCannotMoveStaysWhole)
{
    TSuperElement* first = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0)});
    TSuperElement* second = AddRun(2, 3, CVector3D(1000, 0, 0), {CVector3D(1000, 0, 0)});
    AddGrid(CVector3D(0, 0, 0));
    hosted.SetEditMode(7);
    // The picked end could move alone; the other run's end at node 2 cannot.
    document.SetCurrentSection(first->GetSection(1));
    second->GetSection(0)->Distance = 1000.0f;
    hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_TEXT_EQ(shell.Balloons[0], "Не удалось переместить сечение");
    ExpectNear(CVector3D(1000, 0, 0), first->GetSection(1)->Coordinates);
    ExpectNear(CVector3D(1000, 0, 0), second->GetSection(0)->Coordinates);
    EXPECT_EQ(document.GetUndoList().GetCount(), 0);
    // With both ends free the node moves whole, as one undo step.
    second->GetSection(0)->Distance = 0.0f;
    hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
    EXPECT_EQ(shell.Balloons.size(), 1u);
    ExpectNear(CVector3D(1000, 1000, 0), first->GetSection(1)->Coordinates);
    ExpectNear(CVector3D(1000, 1000, 0), second->GetSection(0)->Coordinates);
    ExpectNear(CVector3D(2000, 0, 0), second->GetSection(1)->Coordinates);
    EXPECT_EQ(document.GetUndoList().GetCount(), 1);
}

TEST_F(InteractionTest, PlatesAreBuiltFromTwoPickedPointsAndTheModeReturns)
{
    TGModel model;
    hosted.Model = &model;
    AddGrid(CVector3D(0, 0, 0));
    document.CurrentGrid = 0;
    for (int mode : {12, 13}) {
        SCOPED_TRACE(mode);
        hosted.EditMode = 1;
        hosted.SetEditMode(mode);
        const int before = model.OuterContours.GetCount();
        hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
        ASSERT_EQ(hosted.ToolPoints.size(), 1u);
        // A release without a move in between builds nothing.
        hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
        EXPECT_EQ(model.OuterContours.GetCount(), before);
        // The move leaves the temporary point of the preview; the click ends the shape.
        hosted.PreviewConstruction(At(CVector3D(2000, 2000, 0)));
        ASSERT_EQ(hosted.ToolPoints.size(), 2u);
        ExpectNear(CVector3D(2000, 2000, 0), hosted.ToolPoints.back());
        hosted.LeftButtonUp(0, At(CVector3D(2000, 2000, 0)));
        EXPECT_EQ(model.OuterContours.GetCount(), before + 1);
        EXPECT_TRUE(hosted.ToolPoints.empty());
        EXPECT_EQ(hosted.GetEditMode(), 1);
    }
}

TEST_F(InteractionTest, ALegFromTheRunsStartGoesBeforeItAndTheCrossingIsFramed)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(1000, 0, 0), {CVector3D(1000, 0, 0)});
    AddGrid(CVector3D(0, 0, 0));
    document.CurrentGrid = 0;
    hosted.FAutoElb = false;
    hosted.SetEditMode(8);
    document.SelectAt(run->GetSegments()[0], 0, 4);
    hosted.LeftButtonUp(0, At(CVector3D(1000, 1000, 0)));
    ASSERT_EQ(run->GetSectionCount(), 3);
    ExpectNear(CVector3D(1000, 1000, 0), run->GetSection(0)->Coordinates);
    EXPECT_EQ(document.GetCurrentSection(), run->GetSection(0));  // the next leg goes on from here

    // The chosen crossing: the grids are framed; Cancel changes nothing.
    hosted.Camera.Scale = 3.0f;
    hosted.ShowAxesCrossing();
    EXPECT_FLOAT_EQ(hosted.Camera.Scale, 3.0f);
    dialogs.CrossOk = true;
    dialogs.Cross = CVector3D(1000, 1000, 0);
    hosted.ShowAxesCrossing();
    // The lines with their extensions of 1000 past both ends; no levels in a plan view.
    ExpectNear(CVector3D(-1000, -1000, 0), hosted.BoundsMin);
    ExpectNear(CVector3D(3000, 3000, 0), hosted.BoundsMax);
    EXPECT_FLOAT_EQ(hosted.Camera.Scale, 200.0f / 4800.0f);
}
