// The section and node commands.
#include <gtest/gtest.h>

#include "Cap.h"
#include "DocumentFixture.h"
#include "Node.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"

namespace {

// Most tests follow one pattern: take the model image, run a command on a selection, check the
// geometry, then let ExpectUndoRestores compare the image after Undo. TearDown drops loaded
// results, which are global and would outlive the test.
class SectionCommandsTest : public DocumentTest {
protected:
    void TearDown() override
    {
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    // Gives null for the last section of a run, where no segment starts.
    TSegment* SegmentAt(TSuperElement* run, int i) { return run->GetSection(i)->Segment; }
    void ExpectUndoRestores(const std::string& before, const char* caption)
    {
        // A failed ASSERT leaves this helper but not the test that called it. The caption is read
        // before Undo, which takes the step off the list.
        ASSERT_GE(document.GetUndoList().GetCount(), 1);
        EXPECT_STREQ(caption, document.GetUndoList().Last()->GetName());
        document.Undo();
        EXPECT_TRUE(before == ModelImage()) << "the model differs after Undo";
    }
};

TEST_F(SectionCommandsTest, PipesCrossingInTheirMiddlesGetTheLowestFreeNodeNumber)
{
    TSuperElement* across = AddRun(1, 1, 2, 1);
    TSuperElement* up = AddRun(2, 3, 4, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    // Run across goes from (0, 0) to (1000, 0), and this start makes the other go from (500, -500)
    // to (500, 500), so they cross at (500, 0), in the middle of both.
    up->GetSection(0)->Coordinates = CVector3D(500.0f, -500.0f, 0.0f);
    up->UpdateGeometry();
    document.ProcessRuns(nullptr);
    document.SelectSegment(SegmentAt(across, 0));
    document.SelectSegment(SegmentAt(up, 0));
    // With false the call tells whether a node is possible and changes nothing; the empty undo
    // list confirms it. With true it cuts both runs, giving four. Nodes 1 to 4 are taken, so the
    // new one is 5.
    ASSERT_TRUE(document.InsertNodeAtCrossing(false));
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    const std::string before = ModelImage();
    ASSERT_TRUE(document.InsertNodeAtCrossing(true));
    ASSERT_EQ(4, document.GetRuns().GetCount());
    EXPECT_EQ(5, across->GetEndNode());
    EXPECT_EQ(5, up->GetEndNode());
    ExpectUndoRestores(before, "Вставка узла");
}

TEST_F(SectionCommandsTest, PipesMeetingEndToEndGetNoNode)
{
    TSuperElement* first = AddRun(1, 1, 2, 1);
    TSuperElement* second = AddRun(2, 2, 3, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    // The second run starts exactly at the end of the first, where they already share node 2. The
    // pipes touch, but there is no inner point to cut, so even the call with true refuses.
    second->GetSection(0)->Coordinates = CVector3D(1000.0f, 0.0f, 0.0f);
    second->UpdateGeometry();
    document.SelectSegment(SegmentAt(first, 0));
    document.SelectSegment(SegmentAt(second, 0));
    EXPECT_FALSE(document.InsertNodeAtCrossing(true));
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(SectionCommandsTest, OffsetsStopAtTheSegmentEndAndTheLastIsTheOneSelectedSection)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    const std::string before = ModelImage();
    // Five offsets of 300 are asked for in a pipe of 1000. Those at 300, 600 and 900 fit and the
    // fourth would be at 1200, so three points join the two ends, and section 3 at 900 is the last
    // one made.
    document.AddOffsets(300.0f, false, 5);
    ASSERT_EQ(5, run->GetSectionCount());
    EXPECT_NEAR(900.0f, run->GetSection(3)->Coordinates.x, 0.01f);
    ASSERT_EQ(1, document.GetSelectedSections().GetCount());
    EXPECT_EQ(run->GetSection(3), document.GetCurrentSection());
    ExpectUndoRestores(before, "Добавление смещения");

    document.SelectAt(SegmentAt(run, 0), 0, 4);
    // Here even the first offset lies past the end, so nothing can be inserted and the user is
    // warned. Stopping early counts as success only if at least one offset fitted.
    document.AddOffsets(1500.0f, false, 1);
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Невозможно вставить смещение!", shell.Questions.back());
}

TEST_F(SectionCommandsTest, AVertexOnAStraightLineGoesAndTheMergedPipeCarriesTheCurrentData)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    // The second pipe gets another S and is the selected one, so the value of 12 after the merge
    // shows that its data, and not that of the first pipe, is kept.
    static_cast<TPipe*>(SegmentAt(run, 1))->S = 12.0f;
    document.SelectAt(SegmentAt(run, 1), 1, 4);
    ASSERT_TRUE(document.CanDeleteSection());
    const std::string before = ModelImage();
    document.DeleteSection();
    ASSERT_EQ(2, run->GetSectionCount());
    EXPECT_EQ(12.0f, static_cast<TPipe*>(SegmentAt(run, 0))->S);
    ExpectUndoRestores(before, "Удаление сечения");

    TSuperElement* bent = AddRun(2, 3, 4, 1);
    // AddSection lengthens the run by one section, and the former last section now needs a pipe of
    // its own. The new leg goes along y, so section 1 is a corner, and removing it would change
    // the route.
    bent->AddSection(new TSection());
    bent->GetSection(1)->Segment = new TPipe();
    bent->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    bent->RebuildSegmentList();
    bent->UpdateGeometry();
    document.SelectAt(SegmentAt(bent, 1), 1, 4);
    EXPECT_FALSE(document.CanDeleteSection());
}

TEST_F(SectionCommandsTest, AValveStemPointCannotBeDeleted)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    TSection* point = SegmentAt(run, 0)->InsertPointAt(500.0f, nullptr);
    // The flag marks the point as belonging to the valve stem. DeleteSection is called directly
    // and has to refuse by itself: the section stays, a message explains why and no step is
    // recorded.
    point->Flags = 2;
    document.SelectAt(SegmentAt(run, 0), point->GetIndex(), 4);
    document.DeleteSection();
    EXPECT_EQ(3, run->GetSectionCount());
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Данное сечение удалить невозможно!\nОно необходимо для моделирования штока арматуры.",
              shell.Questions.back());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(SectionCommandsTest, AnOffsetOutsideTheSegmentOrOnAPointIsRefused)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    SegmentAt(run, 0)->InsertPointAt(400.0f, nullptr);
    run->UpdateGeometry();
    const struct {
        const char* name;
        float distance;
    } cases[] = {{"on the point at 400", 400.0f}, {"past the end", 1200.0f}, {"backwards", -100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shell gathers messages over the whole test, so both lists are emptied for the count
        // of one to concern this case alone.
        shell.Questions.clear();
        shell.QuestionFlags.clear();
        document.SelectAt(SegmentAt(run, 0), 0, 4);
        const std::string before = ModelImage();
        // Two offsets are requested. In the first case the second would fall at 800, which is
        // free, yet the refusal at 400 ends the command and the model stays as it was.
        document.AddOffsets(c.distance, false, 2);
        ASSERT_EQ(1u, shell.Questions.size());
        EXPECT_EQ("Невозможно вставить смещение!", shell.Questions.back());
        EXPECT_EQ(MB_ICONWARNING, shell.QuestionFlags.back());
        EXPECT_EQ(0, document.GetUndoList().GetCount());
        EXPECT_TRUE(before == ModelImage());
    }
}

TEST_F(SectionCommandsTest, DeletingAMarkerKeepsTheLoadedResults)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    document.SetPathName((Folder + "proj.kep").c_str());
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    // The cap is added before the results are loaded, so the deletion is the one change made while
    // they are in memory.
    ASSERT_TRUE(document.AddCaps());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    // Starts from results that are up to date, so that the zero at the end shows the deletion did
    // not mark them stale. It also asks no question and leaves the result file on disk.
    document.SetStaleResults(0);
    shell.Questions.clear();
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    ASSERT_TRUE(document.DeleteElementsOfKind(6));
    EXPECT_EQ(nullptr, document.FindNode(1));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_TRUE(std::filesystem::exists(Folder + "proj.rsta"));
    EXPECT_EQ(0, document.GetStaleResults());
    EXPECT_STREQ("Удаление элемента", document.GetUndoList().Last()->GetName());
}

TEST_F(SectionCommandsTest, MovingAndSplittingAtAPointAreUndone)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    TSection* point = SegmentAt(run, 0)->InsertPointAt(500.0f, nullptr);
    run->UpdateGeometry();
    document.SelectAt(SegmentAt(run, 0), 1, 4);
    const std::string before = ModelImage();
    // The argument is a shift and not a position: the point goes from 500 to 600.
    document.MoveSection(100.0f);
    EXPECT_NEAR(600.0f, point->Coordinates.x, 0.01f);
    ExpectUndoRestores(before, "Перемещение сечения");

    document.SelectAt(SegmentAt(run, 0), 1, 4);
    const std::string unmoved = ModelImage();
    // From 500 this would reach 1300, beyond the pipe's end at 1000. The refusal comes as a
    // balloon, not as a question, and leaves neither a change nor a step.
    document.MoveSection(800.0f);
    EXPECT_EQ("Невозможно переместить сечение!", shell.Balloons.back());
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags.back());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_TRUE(unmoved == ModelImage());

    document.SelectAt(SegmentAt(run, 0), 1, 4);
    document.SplitSegment();
    EXPECT_EQ(2u, run->GetSegments().size());
    // The image from the start of the test still serves here, because the move was undone and the
    // second one refused.
    ExpectUndoRestores(before, "Деление отрезка");
}

// Undo joins the runs again, which leaves a degree-of-freedom element at the
// joint: the runs and the counts come back, not the image.
TEST_F(SectionCommandsTest, OneNodeResetsTheExternalCountSeveralDoNot)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    document.cExtNode = 2;
    document.ProcessRuns(nullptr);
    document.SelectAt(SegmentAt(run, 1), 1, 4);
    // A node at section 1 cuts the run in two, and the original object keeps the first part, now
    // ending at node 7. The external count goes to the largest 32-bit signed value, and Undo has
    // to bring back the 2.
    document.AddNode(7);
    EXPECT_EQ(0x7FFFFFFF, document.cExtNode);
    EXPECT_EQ(2, document.GetRuns().GetCount());
    EXPECT_EQ(7, run->GetEndNode());
    EXPECT_STREQ("Добавление узла", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_EQ(1, document.GetRuns().GetCount());
    EXPECT_EQ(4, run->GetSectionCount());
    EXPECT_EQ(2, document.cExtNode);

    document.ClearSelection();
    document.SelectSection(run->GetSection(1));
    document.SelectSection(run->GetSection(2));
    ASSERT_TRUE(document.CanAddNodes());
    // Two sections give two cuts and so three runs. Unlike AddNode, this command leaves the
    // external count at 2 and clears the section selection.
    document.AddNodes();
    EXPECT_EQ(3, document.GetRuns().GetCount());
    EXPECT_EQ(2, document.cExtNode);
    EXPECT_TRUE(document.GetSelectedSections().IsEmpty());
    EXPECT_STREQ("Добавление узлов", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_EQ(1, document.GetRuns().GetCount());
    EXPECT_EQ(4, run->GetSectionCount());
}

TEST_F(SectionCommandsTest, CapsGoOnDeadEndsOnlyAndDeletingThemTakesTheBareNode)
{
    TSuperElement* first = AddRun(1, 1, 2, 1);
    TSuperElement* second = AddRun(2, 2, 3, 1);
    second->GetSection(0)->Coordinates = CVector3D(1000.0f, 0.0f, 0.0f);
    second->UpdateGeometry();
    document.ProcessRuns(nullptr);
    const std::string before = ModelImage();
    document.SelectAt(SegmentAt(first, 0), 1, 4); // node 2: two runs meet
    EXPECT_FALSE(document.AddCaps());
    // The refused command has still put a step without a name on the list. It is undone here so
    // that the next steps start from the unchanged model.
    EXPECT_STREQ("", document.GetUndoList().Last()->GetName());
    document.Undo();

    document.SelectAt(SegmentAt(first, 0), 0, 4);
    ASSERT_TRUE(document.AddCaps());
    TNode* node = document.FindNode(1);
    ASSERT_NE(nullptr, node);
    EXPECT_NE(nullptr, dynamic_cast<TCap*>(node->Elements.First()));
    // The image was taken before the refused attempt, so this also shows that undoing that attempt
    // left no trace.
    ExpectUndoRestores(before, "");

    document.SelectAt(SegmentAt(first, 0), 0, 4);
    ASSERT_TRUE(document.AddCaps());
    const std::string capped = ModelImage();
    document.SelectAt(SegmentAt(first, 0), 0, 4);
    ASSERT_TRUE(document.HasElementOfKindAtSelection(6));
    ASSERT_TRUE(document.DeleteElementsOfKind(6));
    // The cap was all that node 1 carried, so the node goes with it. Undo must bring back both to
    // match the image with the cap.
    EXPECT_EQ(nullptr, document.FindNode(1));
    ExpectUndoRestores(capped, "Удаление элемента");
}

} // namespace
