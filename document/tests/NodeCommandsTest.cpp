// The node commands: detaching a run end, renumbering, making a node
// internal, inserting a numbered node and deleting nodes by joining runs.
#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "Node.h"
#include "PipelineViewPort.h"
#include "RecordingDocumentDialogs.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

// Installs a recorder in place of the document's dialogs, so a command that asks for a node number
// gets NumberOk and Number from the test and leaves what it was shown in NumberShown.
class NodeCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the recorder is installed only
        // while the base part stands.
        DocumentTest::SetUp();
        SetDocumentDialogs(&dialogs);
    }
    void TearDown() override
    {
        // The document side holds a plain pointer to the dialogs member, so it is cleared before
        // the fixture and that member are destroyed.
        SetDocumentDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // Selects section i through a segment. A run of n segments has n + 1 sections and the last has
    // no segment of its own, so the segment of section i - 1 stands in for it: in a run of one
    // segment, section 1 is picked through section 0. A section without a segment therefore needs
    // i of at least 1.
    void SelectSection(TSuperElement* run, int i, int mode = 4)
    {
        TSection* section = run->GetSection(i);
        TSegment* segment = section->Segment != nullptr ? section->Segment : run->GetSection(i - 1)->Segment;
        document.SelectAt(segment, i, mode);
    }
    // Runs 1-2 along x, 2-3 along y and 2-4 along z from (1000, 0, 0).
    void AddJunction()
    {
        AddRun(1, 1, 2, 1);
        // k = 0 makes run 2 from node 2 to 3 along y, k = 1 makes run 3 from node 2 to 4 along z.
        for (int k = 0; k < 2; ++k) {
            TSuperElement* run = AddRun(2 + k, 2, 3 + k, 1,
                                        k == 0 ? CVector3D(0.0f, 1000.0f, 0.0f) : CVector3D(0.0f, 0.0f, 1000.0f));
            // Node 2 must be one place for all three runs, so the start is moved to where run 1
            // ends, and UpdateGeometry then carries the move on to the rest of the run.
            run->GetSection(0)->Coordinates = CVector3D(1000.0f, 0.0f, 0.0f);
            run->UpdateGeometry();
        }
        document.ProcessRuns(nullptr);
    }
    TRecordingDocumentDialogs dialogs;
};

TEST_F(NodeCommandsTest, NumbersCrossingTheLastInternalNodeAreAskedFor)
{
    struct Case {
        std::int32_t from, to;
        const char* question;
    };
    // With the last internal node at 20, going from 15 to 25 crosses the limit upwards, 25 to 15
    // crosses it downwards, and 15 to 18 stays inside, so nothing is asked.
    const Case cases[] = {
        {15, 25, "Узел будет внешним! Продолжить?"},
        {25, 15, "Узел будет внутренним! Продолжить?"},
        {15, 18, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        document.Reset();
        // Questions pile up in the shell, so they are cleared for the count below to belong to
        // this case alone.
        shell.Questions.clear();
        TSuperElement* run = AddRun(1, 1, c.from, 1);
        document.cExtNode = 20;
        document.ProcessRuns(nullptr);
        SelectSection(run, 1);
        dialogs.NumberOk = true;
        dialogs.Number = c.to;
        // No answer is queued for the question, and the crossing cases expect the outcome of a No:
        // the old number stays and no undo step is made.
        document.DetachRunEnd();
        ASSERT_EQ(c.question != nullptr ? 1u : 0u, shell.Questions.size());
        if (c.question != nullptr) {
            EXPECT_EQ(c.question, shell.Questions[0]);
            EXPECT_EQ(c.from, run->GetEndNode()) << "No leaves the run end as it was";
            EXPECT_EQ(0, document.GetUndoList().GetCount());
        } else {
            EXPECT_EQ(c.to, run->GetEndNode());
        }
        // The next case starts from Reset, so neither the selection nor an undo step of this
        // case's run is carried over to it.
        document.ClearSelection();
        document.ClearUndoAndRedo();
    }
}

TEST_F(NodeCommandsTest, DetachingARunEndLeavesTheOtherRunsJoined)
{
    AddJunction();
    TSuperElement* first = document.FindRun(1);
    SelectSection(first, 1);
    // Taken after the selection and just before the command, so the comparison after Undo covers
    // what the command itself changed.
    const std::string before = ModelImage();
    dialogs.NumberOk = true;
    dialogs.Number = 9;
    document.DetachRunEnd();
    ASSERT_EQ(1u, dialogs.NumberShown.size());
    // The dialog opens with the number the run end has now, 2, and not with a proposed one.
    EXPECT_EQ(2, dialogs.NumberShown[0].EditN);
    EXPECT_EQ(&document, dialogs.NumberShown[0].Document);
    EXPECT_EQ(9, first->GetEndNode());
    // Three run ends met at node 2. Run 1 has left it for 9, so the starts of runs 2 and 3 remain.
    EXPECT_EQ(2, document.CountRunEnds(2));
    EXPECT_STREQ("Оторвать участок", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(NodeCommandsTest, RenumberingTakesOnlyTheRunEndsAtTheSelectedPoint)
{
    // ProcessRuns is not called in this test, so the number 7 stays at two different places: the
    // end of run 1 along x and the end of run 2 along y.
    TSuperElement* first = AddRun(1, 1, 7, 1);
    // Two places numbered 7, as a project may hold before its runs are processed.
    TSuperElement* second = AddRun(2, 3, 7, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    SelectSection(first, 1);
    dialogs.NumberOk = true;
    dialogs.Number = 9;
    document.RenumberNode();
    // The command goes by the selected point as well as by the number. Matching on 7 alone would
    // have renumbered the second run too.
    EXPECT_EQ(9, first->GetEndNode());
    EXPECT_EQ(7, second->GetEndNode());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(7, first->GetEndNode());
}

TEST_F(NodeCommandsTest, ANumberHeldElsewhereLeavesNoEmptyStep)
{
    TSuperElement* first = AddRun(1, 1, 2, 1);
    AddRun(2, 3, 4, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    document.ProcessRuns(nullptr);
    SelectSection(first, 1);
    dialogs.NumberOk = true;
    // Number 4 is already the end of run 2, which lies elsewhere, so giving it to the end of run 1
    // would put one number at two places.
    dialogs.Number = 4;
    document.RenumberNode();
    EXPECT_EQ(2, first->GetEndNode());
    // A refusal must leave no trace: an empty step in the list would make the next Undo appear to
    // do nothing, and the modified flag would ask for a save without a change.
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(NodeCommandsTest, TheNumberedNodeProposesTheLowestFreeNumber)
{
    AddRun(1, 1, 2, 1);
    TSuperElement* run = AddRun(2, 3, 5, 2, CVector3D(0.0f, 1000.0f, 0.0f));
    document.ProcessRuns(nullptr);
    // Section 1 lies between the two segments of run 2, a point that has no node number yet.
    SelectSection(run, 1);
    dialogs.NumberOk = false;
    document.InsertNumberedNode();
    ASSERT_EQ(1u, dialogs.NumberShown.size());
    // Nodes 1, 2, 3 and 5 are taken, so the gap at 4 is proposed rather than 6. The dialog is
    // cancelled here, so the number of runs stays at 2.
    EXPECT_EQ(4, dialogs.NumberShown[0].EditN);
    EXPECT_EQ(101160, dialogs.NumberShown[0].HelpContext);
    EXPECT_EQ(2, document.GetRuns().GetCount());

    dialogs.NumberOk = true;
    dialogs.Number = 4;
    document.InsertNumberedNode();
    // Inserting the node splits run 2 into 3-4 and 4-5: three runs in all, and two run ends with
    // the number 4.
    EXPECT_EQ(3, document.GetRuns().GetCount());
    EXPECT_EQ(2, document.CountRunEnds(4));

    // Beyond the last internal node the user is warned first.
    document.cExtNode = 3;
    // Numbers 1 to 5 are all in use by now, so any free number, like the 4 still held by the
    // recorder, is above the limit of 3.
    document.InsertNumberedNode();
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("При вставке узла будет изменён\nномер последнего внутреннего узла!\n\nПродолжить?",
              shell.Questions[0]);
}

TEST_F(NodeCommandsTest, DeletingANodeJoinsItsTwoRunsOnceAndUndoSplitsThem)
{
    TSuperElement* first = AddRun(1, 1, 2, 1);
    TSuperElement* second = AddRun(2, 2, 3, 1);
    second->GetSection(0)->Coordinates = CVector3D(1000.0f, 0.0f, 0.0f);
    second->UpdateGeometry();
    document.ProcessRuns(nullptr);
    // Node 2 is picked twice, as the end of run 1 and as the start of run 2. The command has to
    // treat both as one node, or it would try to join runs that are already joined.
    SelectSection(first, 1);
    SelectSection(second, 0, 1);
    TActionBinding binding;
    document.DeleteSelectedNodesUpdate(binding);
    // The update depends on the active view while CanDeleteNode looks at the model, which is why
    // one says no and the other yes. The command is then called directly, past the update.
    EXPECT_FALSE(binding.GetEnabled()) << "no pipeline view is active";
    EXPECT_TRUE(document.CanDeleteNode(2));
    document.DeleteSelectedNodes();
    ASSERT_EQ(1, document.GetRuns().GetCount());
    // The joined run keeps the outer ends, 1 and 3, and node 2 disappears as a run end.
    EXPECT_EQ(1, document.GetRuns().First()->GetStartNode());
    EXPECT_EQ(3, document.GetRuns().First()->GetEndNode());
    EXPECT_TRUE(shell.Balloons.empty());
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.GetSelectedSections().IsEmpty());
    document.Undo();
    EXPECT_EQ(2, document.GetRuns().GetCount());
    EXPECT_EQ(2, document.CountRunEnds(2));
}

TEST_F(NodeCommandsTest, NodesOfThreeRunsOrWithATeeAreNotDeleted)
{
    AddJunction();
    // Three run ends meet at node 2, so there is no single pair to join.
    EXPECT_FALSE(document.CanDeleteNode(2));
    document.Reset();
    TSuperElement* first = AddRun(1, 1, 2, 1);
    TSuperElement* second = AddRun(2, 2, 3, 1);
    second->GetSection(0)->Coordinates = CVector3D(1000.0f, 0.0f, 0.0f);
    second->UpdateGeometry();
    document.ProcessRuns(nullptr);
    // Only two runs meet here, so the node could be deleted but for the Troinik created on it.
    document.GetOrCreateNode(2)->GetOrCreateTroinik();
    EXPECT_FALSE(document.CanDeleteNode(2));
    SelectSection(first, 1);
    document.DeleteSelectedNodes();
    // The command checks for itself as well: called without its update, it leaves both runs and
    // adds no undo step.
    EXPECT_EQ(2, document.GetRuns().GetCount());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(NodeCommandsTest, AnExternalNodeTakesAFreeInternalNumberOrWidensTheRange)
{
    TSuperElement* run = AddRun(1, 1, 30, 1);
    document.cExtNode = 5;
    document.ProcessRuns(nullptr);
    SelectSection(run, 1);
    document.MakeNodeInternal();
    // Of the internal numbers 1 to 5 only 1 is taken, so the lowest free one, 2, replaces 30.
    EXPECT_EQ(2, run->GetEndNode());
    document.Undo();
    EXPECT_EQ(30, run->GetEndNode());

    document.cExtNode = 1;
    SelectSection(run, 1);
    document.MakeNodeInternal();
    // With the limit at 1 and node 1 in use, no internal number is free. The limit grows by one to
    // 2 and the node takes that number.
    EXPECT_EQ(2, document.cExtNode);
    EXPECT_EQ(2, run->GetEndNode());
}

TEST_F(NodeCommandsTest, UpdatesOfTheNodeCommands)
{
    TModeView view;
    shell.ActiveView = &view;
    // Takes an update method by pointer and returns whether it enabled its command for the
    // document's present selection and view.
    const auto enabled = [this](void (TPipelineDoc::*update)(TActionBinding&)) { return UpdateEnables(document, update); };
    TSuperElement* run = AddRun(1, 15, 25, 2);
    TSuperElement* other = AddRun(2, 30, 31, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    document.cExtNode = 20;
    document.ProcessRuns(nullptr);

    // Node 15 is within the external nodes, 25 beyond them; section 1 has none.
    SelectSection(run, 0);
    // Node 15 is not above the limit of 20, so there is nothing to make internal, while
    // renumbering and detaching work at any run end. Section 2 is node 25, above the limit.
    EXPECT_FALSE(enabled(&TPipelineDoc::MakeNodeInternalUpdate));
    EXPECT_TRUE(enabled(&TPipelineDoc::RenumberNodeUpdate));
    EXPECT_TRUE(enabled(&TPipelineDoc::DetachRunEndUpdate));
    SelectSection(run, 2);
    EXPECT_TRUE(enabled(&TPipelineDoc::MakeNodeInternalUpdate));
    // Section 1 is the joint between the run's two segments and not a run end, so all three
    // commands are off.
    SelectSection(run, 1);
    EXPECT_FALSE(enabled(&TPipelineDoc::MakeNodeInternalUpdate));
    EXPECT_FALSE(enabled(&TPipelineDoc::RenumberNodeUpdate));
    EXPECT_FALSE(enabled(&TPipelineDoc::DetachRunEndUpdate));

    // A mode that forbids editing still renumbers, nothing else.
    SelectSection(run, 2);
    view.Mode = 5;
    EXPECT_TRUE(enabled(&TPipelineDoc::RenumberNodeUpdate));
    EXPECT_FALSE(enabled(&TPipelineDoc::DetachRunEndUpdate));
    EXPECT_FALSE(enabled(&TPipelineDoc::MakeNodeInternalUpdate));
    view.Mode = 4;
    // Checked once more in the editing mode, so that the refusal below can only come from the
    // second selected run.
    ASSERT_TRUE(enabled(&TPipelineDoc::DetachRunEndUpdate));
    // The same run end current, with a second run selected before it.
    SelectSection(run, 2);
    document.SelectRun(other);
    document.DeselectRun(run);
    document.SelectRun(run);
    ASSERT_EQ(2, document.GetSelectedRuns().GetCount());
    // The current run end is still node 25, as when detaching was allowed; what differs is the
    // number of selected runs.
    ASSERT_EQ(25, document.GetNodeAtCurrentRunEnd());
    EXPECT_FALSE(enabled(&TPipelineDoc::DetachRunEndUpdate));

    TActionBinding nodes;
    document.InsertNodesUpdate(nodes);
    EXPECT_FALSE(nodes.GetEnabled());
    EXPECT_FALSE(nodes.GetVisible());
    // The view is a local and is gone before TearDown runs, so the shell must not keep its
    // address.
    shell.ActiveView = nullptr;
}

} // namespace
