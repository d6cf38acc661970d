// Moving, turning, mirroring and reversing the selected runs, and the model
// placed by the coordinates of a section.
#include <gtest/gtest.h>

#include <cmath>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "PipelineViewPort.h"
#include "RecordingDocumentDialogs.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"

namespace {

// The fixture stands in for the user. A test fills the answer fields of dialogs before it calls a
// command, the document asks that object instead of opening a window, and the request it made can
// be read back from MoveShown afterwards.
class RunMotionTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetDocumentDialogs(&dialogs);
    }
    void TearDown() override
    {
        // Results are reached through globals such as StaticResults, so a set loaded by one test
        // would still be there in the next. They are dropped while the document is still in use by
        // the fixture.
        document.DestroyAllResults();
        // The document side holds the bare address of a fixture member, so it has to be withdrawn
        // before the fixture is destroyed.
        SetDocumentDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // The section at the index of the run becomes the only selected one.
    void SelectSection(TSuperElement* run, int i)
    {
        TSection* section = run->GetSection(i);
        // A section holds the segment that starts at it, so the last section of a run has none and
        // is reached through the segment before it. In a run of two pipes, index 2 uses the
        // segment of section 1. Index 0 must have a segment of its own, or section -1 would be
        // asked for.
        TSegment* segment = section->Segment != nullptr ? section->Segment : run->GetSection(i - 1)->Segment;
        document.SelectAt(segment, i, 4);
    }
    TRecordingDocumentDialogs dialogs;
};

TEST_F(RunMotionTest, MovingTwoRunsShiftsBothStartsAndOneUndoPutsThemBack)
{
    TSuperElement* first = AddRun(1, 1, 2);
    TSuperElement* second = AddRun(2, 3, 4, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    document.SelectRun(first);
    // SelectRun adds to the selection and does not replace it; the two entries in the undo step
    // below depend on that.
    document.SelectRun(second);
    const std::string before = ModelImage();
    dialogs.MoveOk = true;
    dialogs.Move[2] = 100.0f;
    document.MoveSelectedRuns();
    // One section is checked at the start of a run and one at the far end, so the shift of 100
    // along z is seen both in the start coordinates and in those that follow from them.
    EXPECT_FLOAT_EQ(100.0f, first->GetSection(0)->Coordinates.z);
    EXPECT_FLOAT_EQ(100.0f, second->GetSection(1)->Coordinates.z);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Перемещение выбранных участков", document.GetUndoList().Last()->GetName());
    EXPECT_EQ(2, document.GetUndoList().Last()->GetEntryCount()) << "one snapshot per run for one axis";
    EXPECT_TRUE(document.IsModified());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
    // The request is examined last, and the ASSERT on the size guards the indexing. CoordinateMode
    // is false because the values are a shift here; SetSectionCoordinates uses the same dialog
    // with the flag set.
    ASSERT_EQ(1u, dialogs.MoveShown.size());
    EXPECT_EQ("Перенос", dialogs.MoveShown[0].Caption);
    EXPECT_FALSE(dialogs.MoveShown[0].CoordinateMode);
}

TEST_F(RunMotionTest, CancelledDialogsChangeNothingAndLeaveNoStep)
{
    TSuperElement* run = AddRun(1, 1, 2);
    // A section is selected so that turning and mirroring have a centre. Without one they would
    // stop at a balloon, and the refusal by the dialogs, whose Ok fields are left unset here,
    // would not be tested.
    SelectSection(run, 1);
    const std::string before = ModelImage();
    document.MoveSelectedRuns();
    document.RotateSelectedRuns();
    document.ReflectSelectedRuns();
    document.SetSectionCoordinates();
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_TRUE(before == ModelImage());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(RunMotionTest, TurningAboutASectionKeepsItsPointAndTheLegLengths)
{
    TSuperElement* run = AddRun(1, 1, 2);
    SelectSection(run, 1);
    const std::string before = ModelImage();
    dialogs.RotateOk = true;
    dialogs.Rotate[2] = 90.0f;
    document.RotateSelectedRuns();
    // The centre is section 1 at (1000, 0). Section 0 lies at (-1000, 0) from it, which a turn of
    // 90 degrees about z takes to (0, -1000), giving (1000, -1000). Section 2 goes from (1000, 0)
    // to (0, 1000) relative to the centre, giving y = 1000. The tolerance absorbs the rounding of
    // sine and cosine.
    EXPECT_NEAR(1000.0f, run->GetSection(1)->Coordinates.x, 0.01f);
    EXPECT_NEAR(0.0f, run->GetSection(1)->Coordinates.y, 0.01f);
    EXPECT_NEAR(1000.0f, run->GetSection(0)->Coordinates.x, 0.01f);
    EXPECT_NEAR(-1000.0f, run->GetSection(0)->Coordinates.y, 0.01f);
    EXPECT_NEAR(1000.0f, run->GetSection(2)->Coordinates.y, 0.01f);
    // The increment has to turn along with the coordinates and keep its length, since the geometry
    // of the run is rebuilt from the increments.
    EXPECT_NEAR(1000.0f, run->GetSection(2)->Increment.Length(), 0.01f);
    EXPECT_STREQ("Поворот выбранных участков", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(RunMotionTest, TurnsAboutXThenY)
{
    TSuperElement* run = AddRun(1, 1, 2, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    // The centre is the start of the run at the origin, so the end coordinates checked below are
    // the turned leg itself with no offset to subtract.
    SelectSection(run, 0);
    dialogs.RotateOk = true;
    dialogs.Rotate[0] = 90.0f;
    dialogs.Rotate[1] = 90.0f;
    document.RotateSelectedRuns();
    // +y about x goes to +z, about y then to +x; y first would leave +y
    // untouched by the turn about y and end at +z.
    const CVector3D end = run->GetSection(1)->Coordinates;
    EXPECT_NEAR(1000.0f, end.x, 0.01f);
    EXPECT_NEAR(0.0f, end.y, 0.01f);
    EXPECT_NEAR(0.0f, end.z, 0.01f);
}

TEST_F(RunMotionTest, MirroringThroughASectionAtX500TakesX800ToX200)
{
    TSuperElement* centre = AddRun(1, 1, 2, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    centre->GetSection(0)->Coordinates = CVector3D(500.0f, 0.0f, 0.0f);
    // Writing the start coordinates moves nothing else; UpdateGeometry carries the new start on to
    // the later sections. The same is done for the second run, whose end thereby lands at x =
    // 1800.
    centre->UpdateGeometry();
    TSuperElement* run = AddRun(2, 3, 4, 1);
    run->GetSection(0)->Coordinates = CVector3D(800.0f, 0.0f, 0.0f);
    run->UpdateGeometry();
    SelectSection(centre, 0);
    // Clearing just the run selection leaves the section of centre selected as the mirror centre.
    // The other run is then put first, which shows that the plane goes through the selected
    // section and not through the first selected run.
    document.ClearRunSelection();
    document.SelectRun(run);
    document.SelectRun(centre);
    dialogs.ReflectOk = true;
    dialogs.Normal[0] = 1.0f;
    document.ReflectSelectedRuns();
    // With the normal along x a point goes to 2 * 500 - x: the start from 800 to 200 and the end
    // from 1800 to -800. The section in the plane stays at 500.
    EXPECT_NEAR(200.0f, run->GetSection(0)->Coordinates.x, 0.01f);
    EXPECT_NEAR(-800.0f, run->GetSection(1)->Coordinates.x, 0.01f);
    EXPECT_NEAR(500.0f, centre->GetSection(0)->Coordinates.x, 0.01f);
    EXPECT_STREQ("Отражение выбранных участков", document.GetUndoList().Last()->GetName());
}

TEST_F(RunMotionTest, TurningAndMirroringWithoutACentreOnlyWarn)
{
    TSuperElement* run = AddRun(1, 1, 2);
    document.SelectRun(run);
    // The dialogs are ready to accept non-zero values, so a command that got past the missing
    // centre would leave an undo step and fail the last check.
    dialogs.RotateOk = dialogs.ReflectOk = true;
    dialogs.Rotate[2] = dialogs.Normal[0] = 1.0f;
    document.RotateSelectedRuns();
    document.ReflectSelectedRuns();
    ASSERT_EQ(2u, shell.Balloons.size());
    EXPECT_EQ("Необходимо выбрать центр поворота", shell.Balloons[0]);
    EXPECT_EQ("Необходимо выбрать центр отражения", shell.Balloons[1]);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(RunMotionTest, ReversingSwapsTheNodesAsOneStep)
{
    TSuperElement* run = AddRun(1, 1, 2);
    document.SelectRun(run);
    const std::string before = ModelImage();
    document.ReverseSelectedRunsCommand();
    EXPECT_EQ(2, run->GetStartNode());
    EXPECT_EQ(1, run->GetEndNode());
    // The reversed run starts where it used to end, two legs of 1000 from the origin. The node
    // numbers change places with the geometry.
    EXPECT_NEAR(2000.0f, run->GetSection(0)->Coordinates.x, 0.01f);
    EXPECT_STREQ("Инвертирование нумеруции участков", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(RunMotionTest, DecliningTheLossOfResultsLeavesTheListsAndTheRunsAlone)
{
    TSuperElement* run = AddRun(1, 1, 2);
    document.SelectRun(run);
    // The result files are written and looked up under the project's name, so the path must be set
    // before they are loaded.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    // The move dialog would accept, which leaves the refused question as the reason that nothing
    // moves. Two answers are queued, one for each command.
    dialogs.MoveOk = true;
    dialogs.Move[0] = 10.0f;
    const std::string before = ModelImage();
    shell.Answers = {IDNO, IDNO};
    document.ReverseSelectedRunsCommand();
    document.MoveSelectedRuns();
    EXPECT_EQ(2u, shell.Questions.size());
    EXPECT_TRUE(before == ModelImage());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    // The redo list is checked too: a command that recorded a step first and backed out by undoing
    // it would leave an entry there.
    EXPECT_EQ(0, document.GetRedoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);
}

TEST_F(RunMotionTest, SectionCoordinatesMoveTheWholeModel)
{
    TSuperElement* first = AddRun(1, 1, 2);
    TSuperElement* second = AddRun(2, 2, 3, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    // The second run shares node 2 with the first, so its start is put at the end of the first
    // run, x = 2000.
    second->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
    second->UpdateGeometry();
    SelectSection(first, 1);
    dialogs.MoveOk = true;
    // Section 1 already stands at x = 1000 and z = 0. The values are absolute coordinates, so
    // entering the same ones gives a shift of zero.
    dialogs.Move[0] = 1000.0f;
    dialogs.Move[2] = 0.0f;
    // The section's own coordinates: modified, yet no step.
    document.SetSectionCoordinates();
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(1u, dialogs.MoveShown.size());
    EXPECT_EQ("Координаты сечения в ГСК", dialogs.MoveShown[0].Caption);
    EXPECT_EQ("Значения координат", dialogs.MoveShown[0].GroupCaption);
    EXPECT_TRUE(dialogs.MoveShown[0].CoordinateMode);
    EXPECT_FLOAT_EQ(1000.0f, dialogs.MoveShown[0].EditX);

    // The x entered earlier is kept, so the difference is 50 along z. Runs that were not selected
    // move as well, and the count of one below also confirms that the first call left no step.
    dialogs.Move[2] = 50.0f;
    document.SetSectionCoordinates();
    EXPECT_FLOAT_EQ(50.0f, first->GetSection(0)->Coordinates.z);
    EXPECT_FLOAT_EQ(50.0f, second->GetSection(1)->Coordinates.z);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Изменение координат модели", document.GetUndoList().Last()->GetName());
}

TEST_F(RunMotionTest, UpdatesOfTheRunMotionCommands)
{
    TModeView view;
    shell.ActiveView = &view;
    const auto enabled = [this](void (TPipelineDoc::*update)(TActionBinding&)) { return UpdateEnables(document, update); };
    using Update = void (TPipelineDoc::*)(TActionBinding&);
    // The three motion commands share one rule, so they are checked in a loop against the same
    // states.
    const Update motions[] = {&TPipelineDoc::MoveSelectedRunsUpdate, &TPipelineDoc::RotateSelectedRunsUpdate,
                              &TPipelineDoc::ReflectSelectedRunsUpdate};
    TSuperElement* run = AddRun(1, 1, 2);
    AddRun(2, 3, 4);

    // No run selected: none of the run commands.
    EXPECT_FALSE(enabled(&TPipelineDoc::ReverseSelectedRunsCommandUpdate));
    for (const Update update : motions)
        EXPECT_FALSE(enabled(update));
    // A run selected in a mode that forbids editing: motion yes, reversing no.
    document.SelectRun(run);
    view.Mode = 5;
    EXPECT_FALSE(enabled(&TPipelineDoc::ReverseSelectedRunsCommandUpdate));
    for (const Update update : motions)
        EXPECT_TRUE(enabled(update));
    view.Mode = 4;
    EXPECT_TRUE(enabled(&TPipelineDoc::ReverseSelectedRunsCommandUpdate));
    // No pipeline view: no motion.
    shell.ActiveView = nullptr;
    for (const Update update : motions)
        EXPECT_FALSE(enabled(update));
    // The view comes back because the section command is refused without regard to the selection
    // if the conditions on the view are not met.
    shell.ActiveView = &view;

    // The model is placed by exactly one section.
    document.ClearSelection();
    EXPECT_FALSE(enabled(&TPipelineDoc::SetSectionCoordinatesUpdate));
    document.SelectSection(run->GetSection(1));
    EXPECT_TRUE(enabled(&TPipelineDoc::SetSectionCoordinatesUpdate));
    document.SelectSection(run->GetSection(2));
    EXPECT_FALSE(enabled(&TPipelineDoc::SetSectionCoordinatesUpdate));
    view.Mode = 5;
    document.ClearSelection();
    document.SelectSection(run->GetSection(1));
    EXPECT_FALSE(enabled(&TPipelineDoc::SetSectionCoordinatesUpdate));
    // The view is a local of this test, so the shell must let go of it before it goes out of
    // scope.
    shell.ActiveView = nullptr;
}

} // namespace
