// The run commands and the selection and visibility commands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "LoadVariant.h"
#include "Marker.h"
#include "Node.h"
#include "PipeCatalogueChooser.h"
#include "PipelineViewPort.h"
#include "Support.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

using RunCommandsTest = DocumentTest;

// Compares each component within 0.01, which leaves room for float rounding in directions that
// were normalised, such as 707.107.
void ExpectVector(const CVector3D& expected, const CVector3D& actual)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(expected[c], actual[c], 0.01f) << "component " << c;
}

// The vector from a run's first section to its last. It does not depend on where the run starts,
// so direction and length can be checked alone.
CVector3D Span(const TSuperElement* run)
{
    return run->GetSection(run->GetSectionCount() - 1)->Coordinates - run->GetSection(0)->Coordinates;
}

TEST_F(RunCommandsTest, TheFirstRunOfAnEmptyModelIsAMetreOfPipeAlongX)
{
    bool asked = false;
    // Stands in for the catalogue dialog: it notes that it was called, sets a diameter and returns
    // true as if the user had accepted.
    SetPipeCatalogueChooser([&](TPipe& pipe) {
        asked = true;
        pipe.Dh = 159.0f;
        return true;
    });
    // The arguments are the start node, the end node, the number of runs that come before the new
    // one, the break flag and the vector. The vector is zero here, so the length of 1000 along X
    // is the command's own default.
    TSuperElement* run = document.AddRun(1, 2, 0, false, 0.0f, 0.0f, 0.0f);
    // The chooser holds a reference to the local variable above, so it has to be removed before
    // the test ends.
    SetPipeCatalogueChooser(nullptr);
    ASSERT_NE(nullptr, run);
    EXPECT_TRUE(asked);
    ExpectVector(CVector3D(1000.0f, 0.0f, 0.0f), Span(run));
    EXPECT_EQ(159.0f, static_cast<TPipe*>(run->GetSection(0)->Segment)->Dh);
    // The hint differs from the 4160 expected further down, where a run is added to a model that
    // already has some.
    EXPECT_EQ(std::make_pair(4097, 0), document.Hints.back());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Добавление участка", document.GetUndoList().Last()->GetName());
    EXPECT_TRUE(document.IsModified());
    // Adding a run makes all kinds of results out of date.
    EXPECT_EQ(ResultAll, document.GetStaleResults());
}

TEST_F(RunCommandsTest, ARunAddedWhereTwoMeetGoesAlongTheirBisectorOrAcrossAStraightLine)
{
    struct Case {
        const char* name;
        CVector3D first, second; // the two runs into and out of node 2
        CVector3D expected;
    };
    // At the corner the unit directions (1, 0, 0) and (0, -1, 0) add up to (1, -1, 0), which at
    // length 1000 is (707.107, -707.107, 0). On a straight line the two directions cancel to zero,
    // so there is no bisector and another direction has to be chosen.
    const Case cases[] = {
        {"straight horizontal line: perpendicular in plan", CVector3D(1000, 0, 0), CVector3D(1000, 0, 0),
         CVector3D(0, 1000, 0)},
        {"straight vertical line: along X", CVector3D(0, 0, 1000), CVector3D(0, 0, 1000), CVector3D(1000, 0, 0)},
        // Straight on out of the first run (+X), back along the second (-Y).
        {"corner: the bisector", CVector3D(1000, 0, 0), CVector3D(0, 1000, 0), CVector3D(707.107f, -707.107f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one document, so the runs of the previous case are cleared first.
        document.DeleteContents();
        AddRun(1, 1, 2, 1, c.first);
        AddRun(2, 2, 3, 1, c.second);
        document.ProcessRuns(nullptr);
        // The new run starts at the shared node 2 and is placed after the 2 existing runs, which
        // makes it number 3.
        TSuperElement* run = document.AddRun(2, 9, 2, false, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(nullptr, run);
        EXPECT_EQ(3, run->GetNumber());
        EXPECT_EQ(std::make_pair(4160, 0), document.Hints.back());
        ExpectVector(c.expected, Span(run));
    }
}

TEST_F(RunCommandsTest, ARunAtAnInnerSectionSplitsItsRunUnlessAddedWithABreak)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    document.ProcessRuns(nullptr);
    // The second argument is the section's index in the run. This run of two pieces has sections 0
    // to 2, so index 1 is the inner one, at x = 1000.
    document.SelectAt(run->GetSection(0)->Segment, 1, 4);
    ASSERT_TRUE(document.CanInsertNodeAtCurrentSection());
    // With a break the existing run stays whole. The vector shifts the start away from the picked
    // point, from (1000, 0, 0) to (1000, 0, 300).
    TSuperElement* added = document.AddRun(5, 6, 1, true, 0.0f, 0.0f, 300.0f);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(2, document.GetRuns().GetCount());
    ExpectVector(CVector3D(1000.0f, 0.0f, 300.0f), added->GetSection(0)->Coordinates);

    document.Undo();
    // The same section is picked again after the undo, so both variants start from the same state.
    document.SelectAt(run->GetSection(0)->Segment, 1, 4);
    added = document.AddRun(5, 6, 1, false, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(nullptr, added);
    // Without a break the inner section becomes node 5: the old run now ends there, its remainder
    // is a second run and the added one is the third. The undo list still names the step as adding
    // a run.
    EXPECT_EQ(3, document.GetRuns().GetCount());
    EXPECT_EQ(5, run->GetEndNode());
    EXPECT_STREQ("Добавление участка", document.GetUndoList().Last()->GetName());
    ExpectVector(CVector3D(1000.0f, 0.0f, 0.0f), added->GetSection(0)->Coordinates);
}

TEST_F(RunCommandsTest, RedoPutsAnAddedRunBackAtItsPlaceWithItsAnchors)
{
    AddRun(1, 1, 2);
    AddRun(2, 2, 3);
    // With the external count at 3, the new nodes 4 and 5 are both above it.
    document.cExtNode = 3;
    // Place 0 puts the run before the two existing ones, so it becomes number 1.
    TSuperElement* added = document.AddRun(4, 5, 0, false, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(added, document.GetRuns().First());
    EXPECT_EQ(1, added->GetNumber());
    // Nodes above the external count get an anchor each.
    ASSERT_NE(nullptr, document.FindNode(4));
    ASSERT_NE(nullptr, document.FindNode(5));
    EXPECT_NE(nullptr, dynamic_cast<TMertvOpor*>(document.FindNode(5)->Elements.First()));

    // Undo must take away what came with the run as well, here both of its nodes.
    document.Undo();
    EXPECT_EQ(2, document.GetRuns().GetCount());
    EXPECT_EQ(nullptr, document.FindNode(4));
    EXPECT_EQ(nullptr, document.FindNode(5));
    document.Redo();
    ASSERT_EQ(3, document.GetRuns().GetCount());
    // The same object is expected back and not a copy, at the front of the list and with its
    // number and its anchor at node 5.
    EXPECT_EQ(added, document.GetRuns().First());
    EXPECT_EQ(1, added->GetNumber());
    ASSERT_NE(nullptr, document.FindNode(5));
    EXPECT_NE(nullptr, dynamic_cast<TMertvOpor*>(document.FindNode(5)->Elements.First()));
}

TEST_F(RunCommandsTest, UndoOfADeletedVariantMakesItCurrentAgainAtItsPlace)
{
    AddRun(1, 1, 2);
    document.AddLoadVariant("Второй", 0, nullptr);
    document.AddLoadVariant("Третий", 0, nullptr);
    // Two variants were added to the one already there, so index 1 is the middle of three. That
    // makes a restore at the wrong place visible.
    TLoadVariant* second = document.LoadVariants.At(1);
    // The deletion writes its undo data into the record supplied by the edit step, which is what
    // the following Undo and Redo work from.
    ASSERT_TRUE(document.RunEditStep("Вариант", ResultAll, [&](TUndoRecord& r) {
        document.DeleteLoadVariant(second, &r);
    }));
    ASSERT_EQ(2, document.LoadVariants.GetCount());
    document.Undo();
    ASSERT_EQ(3, document.LoadVariants.GetCount());
    EXPECT_EQ(second, document.LoadVariants.At(1));
    // The restored variant is made current, not merely put back in the list.
    EXPECT_EQ(1, document.CurrentVariant);
    document.Redo();
    EXPECT_EQ(2, document.LoadVariants.GetCount());
    // Two variants are left, so an index above 1 would point past the end.
    EXPECT_LE(document.CurrentVariant, 1);
}

TEST_F(RunCommandsTest, NoRunStartsAtATeeDetail)
{
    AddRun(1, 1, 2);
    // The refusal depends on the form of the tee at the start node, so that form is set before the
    // command is tried.
    document.GetOrCreateNode(2)->GetOrCreateTroinik()->Form = TeeFormDetail;
    EXPECT_EQ(nullptr, document.AddRun(2, 3, 1, false, 0.0f, 0.0f, 0.0f));
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Невозможно добавить новый участок,\nт.к. в узле 2 задан тройник", shell.Balloons[0]);
    EXPECT_EQ(BalloonError, shell.BalloonFlags[0]);
    EXPECT_EQ(1, document.GetRuns().GetCount());
    // A refused command leaves no step in the undo list, just as it leaves the runs unchanged.
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

TEST_F(RunCommandsTest, TheDialogIsFilledFromTheCurrentRunEndAndItsAnswersAreUsed)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    document.ProcessRuns(nullptr);
    // Section 2 is the run's end, so the dialog is expected to offer its node 2 as the start.
    document.SelectAt(run->GetSection(1)->Segment, 2, 4);
    shell.RunRow = 0;
    // The dialog has not been told to accept yet, so the command adds nothing, but the values it
    // was filled with are recorded. The end node offered is 3, the next number after nodes 1 and
    // 2.
    EXPECT_EQ(nullptr, document.AddRunDialog());
    ASSERT_EQ(1u, shell.NewAreaShown.size());
    EXPECT_EQ(2, shell.NewAreaShown[0].EditNAU);
    EXPECT_EQ(3, shell.NewAreaShown[0].EditKOU);
    EXPECT_EQ(1, shell.NewAreaShown[0].SEBox) << "no run chosen in the run box: after the last run";
    EXPECT_EQ(1, document.GetRuns().GetCount());

    // An inner point where no node may go: only with a break.
    document.ClearSelection();
    document.SelectAt(run->GetSection(0)->Segment, 0, 4);
    document.SelectSection(run->GetSection(1)); // two sections: no node goes in
    shell.NewAreaOk = true;
    // The answer begins as a copy of the first filling, and only the fields that matter here are
    // then changed.
    shell.NewAreaAnswer = shell.NewAreaShown[0];
    shell.NewAreaAnswer.EditNAU = 7;
    shell.NewAreaAnswer.EditKOU = 8;
    shell.NewAreaAnswer.cbBreak = true;
    shell.NewAreaAnswer.cbBreakEnabled = false; // ticked and disabled: a forced break
    shell.NewAreaAnswer.EditX = 100.0f;
    shell.NewAreaAnswer.EditY = 200.0f;
    shell.NewAreaAnswer.EditZ = 300.0f;
    TSuperElement* added = document.AddRunDialog();
    ASSERT_NE(nullptr, added);
    // These are the values the command itself offered the second time, not the answer: the break
    // is already ticked and cannot be unticked.
    EXPECT_TRUE(shell.NewAreaShown[1].cbBreak);
    EXPECT_FALSE(shell.NewAreaShown[1].cbBreakEnabled);
    EXPECT_EQ(7, added->GetStartNode());
    // It starts at the picked point moved by the vector, not at the origin.
    const CVector3D start = added->GetSection(0)->Coordinates;
    // The picked inner section lies at (1000, 0, 0), and the typed vector (100, 200, 300) moves
    // the start to (1100, 200, 300).
    EXPECT_NEAR(1100.0f, start.x, 0.01f);
    EXPECT_NEAR(200.0f, start.y, 0.01f);
    EXPECT_NEAR(300.0f, start.z, 0.01f);
}

TEST_F(RunCommandsTest, ARunWithNoBasePointStartsAtTheTypedGlobalPoint)
{
    AddRun(1, 1, 2, 2);
    document.ProcessRuns(nullptr);
    // With nothing selected and a start node that does not exist yet, there is no point to measure
    // from, so the three numbers are taken as global coordinates, the negative one included.
    document.ClearSelection();
    TSuperElement* added = document.AddRun(5, 6, 1, false, 100.0f, -200.0f, 300.0f);
    ASSERT_NE(nullptr, added);
    const CVector3D start = added->GetSection(0)->Coordinates;
    EXPECT_NEAR(100.0f, start.x, 0.01f);
    EXPECT_NEAR(-200.0f, start.y, 0.01f);
    EXPECT_NEAR(300.0f, start.z, 0.01f);
}

TEST_F(RunCommandsTest, DeletingRunsAsksFirstAndTakesTheirLastNodeAndTee)
{
    TSuperElement* first = AddRun(1, 1, 2);
    TSuperElement* second = AddRun(2, 2, 3);
    document.GetOrCreateNode(2)->GetOrCreateTroinik();
    document.GetOrCreateNode(3)->GetOrCreateMertvOpor();
    document.SelectRun(second);
    // The shell replies from this list. After a No both runs must still be there.
    shell.Answers = {IDNO};
    document.DeleteSelectedRuns();
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Удалить участок №2?", shell.Questions[0]);
    EXPECT_EQ(2, document.GetRuns().GetCount());

    // The selection survived the No, so this adds the first run to the second. With two runs
    // selected the question changes to its plural form, and both are deleted.
    document.SelectRun(first);
    shell.Answers = {IDYES};
    document.DeleteSelectedRuns();
    EXPECT_EQ("Удалить выбранные участки?", shell.Questions[1]);
    EXPECT_EQ(0, document.GetRuns().GetCount());
    // No run is left to use the nodes, so they go too, with the tee and the anchor that stood on
    // them.
    EXPECT_TRUE(document.GetNodes().IsEmpty());
    EXPECT_TRUE(document.GetSelectedRuns().IsEmpty());
    EXPECT_STREQ("Удаление участка", document.GetUndoList().Last()->GetName());

    // A single undo brings back both runs in their order, along with the nodes.
    document.Undo();
    ASSERT_EQ(2, document.GetRuns().GetCount());
    EXPECT_EQ(first, document.GetRuns().First());
    ASSERT_NE(nullptr, document.FindNode(2));
    // The tee is back at its node; taken out here, so this test frees it.
    const std::unique_ptr<TTroinik> tee(document.FindNode(2)->TakeTroinik());
    EXPECT_NE(nullptr, tee);
    ASSERT_NE(nullptr, document.FindNode(3));
}

TEST_F(RunCommandsTest, ReversingTheCurrentRunKeepsTheSamePieceSelected)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    document.ProcessRuns(nullptr);
    // Of the three pieces this is the one between sections 1 and 2.
    TSegment* middle = run->GetSection(1)->Segment;
    document.SelectAt(middle, 1, 4);
    document.ReverseCurrentRun();
    EXPECT_EQ(2, run->GetStartNode());
    EXPECT_EQ(middle, document.GetCurrentSegment());
    // The run has sections 0 to 3, and reversing it turns index 1 into 3 - 1 = 2. The current
    // section is the same place under its new index.
    EXPECT_EQ(run->GetSection(2), document.GetCurrentSection());
    EXPECT_STREQ("Изменение направления участка", document.GetUndoList().Last()->GetName());

    TUndoRecord record;
    // This variant writes into a record supplied by the caller. The second reversal restores start
    // node 1 and is recorded as one entry.
    EXPECT_TRUE(document.ReverseSelectedRuns(&record));
    EXPECT_EQ(1, run->GetStartNode());
    EXPECT_EQ(1, record.GetEntryCount());
}

// The model is a line of two runs, 1 to 2 and 2 to 3, with two pieces each. It has an anchor at
// node 1, a tee at node 2 and a marker at the inner section of the first run, so each kind of
// place has its own element to select.
class SelectionCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        First = AddRun(1, 1, 2, 2);
        Second = AddRun(2, 2, 3, 2);
        document.GetOrCreateNode(2)->GetOrCreateTroinik();
        Anchor = document.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        auto* marker = new TMarker();
        // The link is made in both directions: the section lists the marker, and the marker is
        // told its section.
        First->GetSection(1)->Elements.Append(marker);
        marker->AttachToSection(First->GetSection(1));
        Marker = marker;
        document.ProcessRuns(nullptr);
    }
    // Piece i is held by the section it begins at and runs to section i + 1.
    TSegment* Segment(TSuperElement* run, int i) { return run->GetSection(i)->Segment; }

    TSuperElement* First = nullptr;
    TSuperElement* Second = nullptr;
    TElement* Anchor = nullptr;
    TElement* Marker = nullptr;
};

// The last argument is the mode: 4 replaces the selection, 1 adds to it, 2 removes from it and 3
// toggles.
TEST_F(SelectionCommandsTest, SelectingAtASectionInTheFourModes)
{
    // Replace at the run end: the run, the piece and the elements at the node.
    document.SelectAt(Segment(First, 1), 2, 4);
    EXPECT_EQ(First, document.GetCurrentRun());
    EXPECT_EQ(Segment(First, 1), document.GetCurrentSegment());
    ASSERT_EQ(1, document.GetSelectedElementCount());
    EXPECT_TRUE(dynamic_cast<TTroinik*>(document.GetSelectedElements().First()) != nullptr);
    EXPECT_EQ(std::make_pair(256, 0), document.Hints.back());

    document.SelectAt(Segment(First, 0), 0, 1);
    // The piece added in mode 1 joins the one already selected. The first selected element is now
    // the anchor, which stands at section 0.
    EXPECT_EQ(2, document.GetSelectedSegments().GetCount());
    EXPECT_EQ(Anchor, document.GetSelectedElements().First());
    // Removing one piece keeps the run; removing the last drops it.
    document.SelectAt(Segment(First, 0), 0, 2);
    EXPECT_TRUE(document.IsRunSelected(First));
    document.SelectAt(Segment(First, 1), 1, 3);
    EXPECT_FALSE(document.IsRunSelected(First));
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    // The marker at the picked section is selected even though the same click dropped the last
    // piece and its run.
    EXPECT_EQ(Marker, document.GetSelectedElements().First());
}

TEST_F(SelectionCommandsTest, SelectingRunsAndToggling)
{
    // Picking a run as a whole selects its pieces too, two of them here.
    document.SelectRunItem(First, 0, 4);
    EXPECT_EQ(2, document.GetSelectedSegments().GetCount());
    // Toggle never drops the only selected run.
    document.SelectRunItem(First, 0, 3);
    EXPECT_TRUE(document.IsRunSelected(First));
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    // Adding the second run and then the first leaves the first as current: the run added last
    // wins.
    document.SelectRunItem(Second, 0, 1);
    document.SelectRunItem(First, 0, 1);
    EXPECT_EQ(First, document.GetCurrentRun());
    document.SelectRunItem(Second, 0, 2);
    EXPECT_FALSE(document.IsRunSelected(Second));

    document.ClearSelection();
    // A branch makes node 2 a junction of three runs, the tee's place.
    AddRun(3, 2, 4, 1, CVector3D(0.0f, 1000.0f, 0.0f));
    document.ToggleItemSelection(Segment(First, 1), 1);
    EXPECT_EQ(1, document.GetSelectedElementCount()); // the tee at its end
    // Toggling the piece off also takes out the tee that had been selected along with it.
    document.ToggleItemSelection(Segment(First, 1), 3);
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    EXPECT_EQ(0, document.GetSelectedElementCount());
}

TEST_F(SelectionCommandsTest, SelectAllAndInvertSkipMarkersAndHiddenPieces)
{
    // One of the four pieces is hidden, so 3 is the most that can be selected. Its run still
    // counts, because the other piece is visible.
    Segment(Second, 1)->SetVisible(false);
    document.SelectAll(1);
    EXPECT_EQ(3, document.GetSelectedSegments().GetCount());
    EXPECT_EQ(2, document.GetSelectedRuns().GetCount());
    EXPECT_FALSE(Marker->IsSelected());
    EXPECT_TRUE(Anchor->IsSelected());
    EXPECT_EQ(std::make_pair(64, 0), document.Hints.back());

    // Everything selectable was selected, so inverting leaves nothing. The hidden piece and the
    // marker were not selected either, yet they must not come in.
    document.InvertSelection(0);
    EXPECT_TRUE(document.GetSelectedSegments().IsEmpty());
    EXPECT_FALSE(Marker->IsSelected());
    document.InvertSegmentSelection(0);
    EXPECT_EQ(3, document.GetSelectedSegments().GetCount());

    document.ClearSelection();
    // Each run has three sections. The hidden piece lies between sections 1 and 2 of the second
    // run; section 1 also belongs to a visible piece, and only section 2 is left out.
    document.SelectAllSections();
    // Only the far end of the hidden piece is not shown: five of six.
    EXPECT_EQ(5, document.GetSelectedSections().GetCount());
    document.InvertSectionSelection();
    EXPECT_TRUE(document.GetSelectedSections().IsEmpty());
}

TEST_F(SelectionCommandsTest, HidingEveryPieceOfARunDropsItAndShowAllBringsThemBack)
{
    document.SelectRunItem(Second, 0, 4);
    // Hiding both pieces leaves the run with nothing visible, so it also leaves the selection.
    // Changing visibility counts as a change to the document.
    document.HideSelected();
    EXPECT_FALSE(Segment(Second, 0)->IsVisible());
    EXPECT_FALSE(document.IsRunSelected(Second));
    EXPECT_TRUE(document.IsModified());
    document.SetModified(0);

    document.SelectAt(Segment(First, 1), 1, 4);
    // The first piece of the second run meets the selected one at node 2 and comes back. The piece
    // beyond it does not touch the selection and stays hidden.
    document.ShowNeighbours();
    EXPECT_TRUE(Segment(Second, 0)->IsVisible());
    EXPECT_FALSE(Segment(Second, 1)->IsVisible());
    document.ShowOnlySelected();
    EXPECT_FALSE(Segment(First, 0)->IsVisible());
    // The flag is cleared so that the check after ShowAll can only see what ShowAll itself did.
    document.SetModified(0);
    document.ShowAll();
    EXPECT_TRUE(Segment(First, 0)->IsVisible());
    EXPECT_TRUE(Segment(Second, 1)->IsVisible());
    EXPECT_TRUE(document.IsModified());
    document.SetModified(0);
    document.ShowAll(); // nothing changed: not modified
    EXPECT_FALSE(document.IsModified());
}

} // namespace
