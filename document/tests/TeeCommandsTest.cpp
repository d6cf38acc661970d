// Tee, vessel and cap commands at the node of the selected run end.
#include <gtest/gtest.h>

#include <cstring>

#include "ActionBinding.h"
#include "Armature.h"
#include "Cap.h"
#include "DocumentFixture.h"
#include "ModelPlacing.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineViewPort.h"
#include "RecordingDocumentDialogs.h"
#include "Troinik.h"
#include "UnitTables.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {

// Builds a small junction of three pipe runs at node 2 and drives the document's node commands on
// it, checking the model, the recorded dialogs and balloons, and the undo list. The stub view
// answers with fixed values and is hooked into the shell for the length of a test. Commands act on
// the current selection, so a test that wants another run end selects it first. The derived
// fixture starts with a tee detail already placed, for the tests that edit or delete one. Where a
// test calls Undo, it checks that the state from before the step returns.
class TEditView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(); }
    int GetEditMode() const override { return 0; }
};

class TeeCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the dialogs and the view are hooked up after it, before any
        // command runs.
        DocumentTest::SetUp();
        SetDocumentDialogs(&dialogs);
        shell.ActiveView = &view;
        // Main line 1-2-3 along x, the branch 2-4 along y; pipes of 2000 mm.
        main1 = AddRun(1, 1, 2, 1, CVector3D(2000.0f, 0.0f, 0.0f));
        AddRun(2, 2, 3, 1, CVector3D(2000.0f, 0.0f, 0.0f))->GetSection(0)->Coordinates =
            CVector3D(2000.0f, 0.0f, 0.0f);
        TSuperElement* branch = AddRun(3, 2, 4, 1, CVector3D(0.0f, 2000.0f, 0.0f));
        // The branch run has to start where the main line reaches node 2, at x = 2000, the same
        // point at which run 2 starts.
        branch->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
        auto* stub = static_cast<TPipe*>(branch->GetSection(0)->Segment);
        // The branch gets its own size, 108 x 4, against 219 x 8 on the main line, so a test can
        // tell from the numbers which pipe a value was taken from.
        stub->Dh = 108.0f;
        stub->S = 4.0f;
        document.ProcessRuns(nullptr);
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
        // Index 1 is the far end of the only segment of run 1, which makes node 2 the selected run
        // end. Index 0 would select node 1.
        document.SelectAt(main1->GetSection(0)->Segment, 1, 4);
    }
    void TearDown() override
    {
        // The shell and the dialog hook hold pointers to members of this fixture, so both are
        // cleared before the base teardown and before the members are destroyed.
        shell.ActiveView = nullptr;
        SetDocumentDialogs(nullptr);
        DocumentTest::TearDown();
    }
    TNode* Node2() { return document.FindNode(2); }
    TRecordingDocumentDialogs dialogs;
    TEditView view;
    TSuperElement* main1 = nullptr;
};

TEST_F(TeeCommandsTest, ATeeTakesAVesselOffTheNodeInTheSameStep)
{
    ASSERT_TRUE(document.CanCarryTee(document.GetCurrentSection()));
    EXPECT_EQ(2, document.GetNodeOfSelectedRunEnd());
    document.SetVesselAtNode();
    // Kind 5 is the vessel and kind 4 the tee in the lookups of these tests.
    ASSERT_NE(nullptr, Node2()->FindElementOfKind(5));
    document.SetTeeAtNode();
    EXPECT_EQ(nullptr, Node2()->FindElementOfKind(5));
    auto* tee = static_cast<TTroinik*>(Node2()->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(TeeFormTee, tee->Form);
    EXPECT_EQ(1, tee->Type);
    // Dmag comes from the main line; Dst and Sst come from the branch pipe, 108 x 4.
    EXPECT_EQ(219.0f, tee->Dmag);
    EXPECT_EQ(108.0f, tee->Dst);
    EXPECT_EQ(4.0f, tee->Sst);
    // One step for the vessel and one for the tee. Taking the vessel off adds no third step, so a
    // single Undo must both remove the tee and bring the vessel back.
    EXPECT_EQ(2, document.GetUndoList().GetCount());
    TActionBinding binding;
    document.SetTeeAtNodeUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_TRUE(binding.GetChecked());
    document.SetVesselAtNodeUpdate(binding);
    EXPECT_FALSE(binding.GetChecked());

    document.Undo();
    EXPECT_EQ(nullptr, Node2()->FindElementOfKind(4));
    EXPECT_NE(nullptr, Node2()->FindElementOfKind(5));
}

TEST_F(TeeCommandsTest, ATeeDetailIsOfferedOnlyWhereTheMainLineEndsInPipes)
{
    TActionBinding binding;
    for (int norm : {1, 7}) {
        document.NormCode = norm;
        document.InsertTeesUpdate(binding);
        EXPECT_TRUE(binding.GetEnabled()) << norm;
        // The command is enabled but not checked, since node 2 carries no tee yet.
        EXPECT_FALSE(binding.GetChecked()) << norm;
        EXPECT_TRUE(document.CanInsertTeeAtCurrentSection()) << norm;
    }
    // The main line's first end piece at node 2 becomes a valve: no tee of
    // any form fits there, under the norms that accept a skew branch too.
    document.ClearSelection();
    // The selection was cleared first because it was made through the segment that is deleted
    // here.
    TSection* end = main1->GetSection(0);
    delete end->Segment;
    SetSegment(end, new TArmature());
    // The segment was swapped directly on the section, so the run's segment list and geometry are
    // brought up to date before the new segment is selected.
    main1->RebuildSegmentList();
    main1->UpdateGeometry();
    document.SelectAt(main1->GetSection(0)->Segment, 1, 4);
    for (int norm : {1, 7}) {
        document.NormCode = norm;
        document.InsertTeesUpdate(binding);
        EXPECT_FALSE(binding.GetEnabled()) << norm;
        EXPECT_FALSE(document.CanInsertTeeAtCurrentSection()) << norm;
        document.SetTeeAtNodeUpdate(binding);
        EXPECT_FALSE(binding.GetEnabled()) << norm;
    }
    // Without a current section it is not offered.
    document.ClearSelection();
    EXPECT_FALSE(document.CanInsertTeeAtCurrentSection());
}

TEST_F(TeeCommandsTest, ATeeOverABranchCutInOnlyChangesItsKindAndType)
{
    document.SetBranchCutInAtNode();
    auto* tee = static_cast<TTroinik*>(Node2()->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(TeeFormInsert, tee->Form);
    // Values that neither the pipes nor the command would give: 325 is not the main diameter 219,
    // and type 3 is not the type 1 of a fresh tee. What survives the command is therefore visible.
    tee->Dmag = 325.0f;
    tee->Type = 3;
    document.SetTeeAtNode();
    // The same object is changed in place, not replaced, which is also why the pointer can still
    // be read after Undo.
    EXPECT_EQ(tee, Node2()->FindElementOfKind(4));
    EXPECT_EQ(TeeFormTee, tee->Form);
    EXPECT_EQ(1, tee->Type);
    // Had the command measured the pipes again, this would be 219.
    EXPECT_EQ(325.0f, tee->Dmag);
    document.Undo();
    EXPECT_EQ(TeeFormInsert, tee->Form);
    EXPECT_EQ(3, tee->Type);
}

TEST_F(TeeCommandsTest, RemovingTheOnlyFittingTakesTheNodeAndUndoBringsBothBack)
{
    document.SetVesselAtNode();
    // The vessel step is dropped from the list, so the Undo below can only reverse the removal.
    document.ClearUndoAndRedo();
    document.RemoveNodeFittings();
    // The node object goes with its last fitting, although three runs still meet at number 2. Code
    // that holds a node pointer must look it up again after such a command.
    EXPECT_EQ(nullptr, Node2());
    document.Undo();
    ASSERT_NE(nullptr, Node2());
    EXPECT_NE(nullptr, Node2()->FindElementOfKind(5));
}

TEST_F(TeeCommandsTest, ACapIsOfferedOnlyWhereOneRunEnds)
{
    TActionBinding binding;
    document.AddCapsCommandUpdate(binding);
    // The fixture selects the end at node 2, where three runs meet. Index 0 below moves to node 1,
    // where only run 1 ends.
    EXPECT_FALSE(binding.GetEnabled());
    document.SelectAt(main1->GetSection(0)->Segment, 0, 4);
    document.AddCapsCommandUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    EXPECT_FALSE(binding.GetChecked());
}

TEST_F(TeeCommandsTest, WithoutSuitableTeesThePageIsShownAndCancelChangesNothing)
{
    const std::string before = ModelImage();
    document.InsertTees();
    // No list is shown when there is no tee to choose from; the command goes straight to the page,
    // filled with the sizes of the pipes at the node.
    EXPECT_TRUE(dialogs.ListTitles.empty());
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(TTemplatePage::Troinik, dialogs.Pages[0].Page);
    EXPECT_EQ(219.0f, dialogs.Pages[0].Dh1);
    EXPECT_EQ(108.0f, dialogs.Pages[0].Dh2);
    EXPECT_EQ(4.0f, dialogs.Pages[0].S2);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(TeeCommandsTest, ATeeDetailFromThePageIsPlacedAndOfferedNextTime)
{
    InitPipelineUnitGroups();
    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    // The callback plays the user: it writes the lengths into the page's template, and PageAnswer
    // then accepts the page.
    dialogs.FillPage = [](TTemplatePageRequest& page) {
        auto* tee = static_cast<TTroinik*>(page.Template);
        // The page is that of a detail: its lengths and the catalogue shown.
        EXPECT_EQ(TeeFormDetail, tee->Form);
        tee->Lmag = 400.0f;
        tee->Lst = 200.0f;
    };
    document.InsertTees();
    auto* tee = static_cast<TTroinik*>(Node2()->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(TeeFormDetail, tee->Form);
    EXPECT_EQ(400.0f, tee->Lmag);
    EXPECT_TRUE(shell.Balloons.empty());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_EQ(tee, document.GetSelectedElements().Last());

    // The tee now in the model is listed with its sizes.
    document.ClearSelection();
    // Placing the tee cut a stub off the run, so the end at node 2 has a new index and a new
    // segment. With three sections the last index is 2 and the segment before it belongs to
    // section 1; in SetUp these were 1 and 0.
    const int last = main1->GetLastIndex();
    document.SelectAt(main1->GetSection(last - 1)->Segment, last, 4);
    // Declines the list, so the second call only shows what is on offer and places nothing.
    dialogs.ListAnswer = -1;
    document.InsertTees();
    ASSERT_EQ(1u, dialogs.ListTitles.size());
    EXPECT_EQ("Подходящие тройники D x S x L, d x s x h", dialogs.ListTitles[0]);
    // The entry for a new tee comes first, then the one tee in the model: main 219 x 8 with Lmag
    // 400, branch 108 x 4 with Lst 200.
    ASSERT_EQ(2u, dialogs.ListLines.size());
    EXPECT_EQ("Новый", dialogs.ListLines[0]);
    EXPECT_EQ("219 x 8 x 400, 108 x 4 x 200 мм", dialogs.ListLines[1]);
    EXPECT_EQ(0, dialogs.ListFirst);

    // One Undo is enough to reach the first image, which also shows that the declined list left no
    // step behind.
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(TeeCommandsTest, ATeeTooLongForThePipesIsReported)
{
    dialogs.PageAnswer = true;
    dialogs.FillPage = [](TTemplatePageRequest& page) {
        auto* tee = static_cast<TTroinik*>(page.Template);
        // The main length is shared equally by both sides of the node: 5000 / 2 = 2500 mm, more
        // than the 2000 mm pipes can give.
        tee->Lmag = 5000.0f;
        tee->Lst = 200.0f;
    };
    document.InsertTees();
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("В узел 2 не удалось вставить тройник с заданными длиной магистрали и высотой штуцера!",
              shell.Balloons[0]);
    // A refused placement must not leave an empty step in the undo list.
    EXPECT_EQ(0, document.GetUndoList().GetCount());
}

// A tee detail of L 400 and h 200 at node 2: its stubs are the pieces of the
// three runs between the node and the points 200 mm away from it.
class TeeDetailCommandsTest : public TeeCommandsTest {
protected:
    void SetUp() override
    {
        TeeCommandsTest::SetUp();
        TTroinik templ;
        templ.Form = TeeFormDetail;
        templ.Dmag = 219.0f;
        templ.Smag = 8.0f;
        templ.Dst = 108.0f;
        templ.Sst = 4.0f;
        templ.Lmag = 400.0f;
        templ.Lst = 200.0f;
        // Placed without an undo record, so the undo list stays empty and the tests can expect a
        // count of exactly 1 after their own step.
        placed = document.PlaceTee(2, &templ, nullptr);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // the pointer without checking it again.
        ASSERT_NE(nullptr, placed);
        // Each run now has its two ends and the cut between them, three sections in all.
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(3, Run(k)->GetSectionCount()) << k;
        document.ClearSelection();
    }
    // Takes k from 0, while the runs are numbered from 1: Run(2) is the branch, run 3.
    TSuperElement* Run(int k) { return document.FindRun(k + 1); }
    // Where the stub of run k ends away from the node, along its run.
    float StubEnd(int k)
    {
        // Section 1 is the cut. Both main runs lie along x and only the branch along y, hence the
        // choice of coordinate.
        const CVector3D& at = Run(k)->GetSection(1)->Coordinates;
        return k == 2 ? at.y : at.x;
    }
    TTroinik* placed = nullptr;
};

TEST_F(TeeDetailCommandsTest, EditingTheDetailRefitsItsStubsAsOneStep)
{
    document.SelectElement(placed);
    const std::string before = ModelImage();
    TTroinik edit;
    edit.Assign(*placed);
    edit.Lmag = 600.0f;
    edit.Lst = 300.0f;
    ASSERT_TRUE(document.ApplyElementProperties(&edit, ResultAll));
    EXPECT_FLOAT_EQ(600.0f, placed->Lmag);
    // Half of the new main length lies on either side of the node at x = 2000: 2000 - 300 = 1700
    // and 2000 + 300 = 2300. The branch starts at y = 0, so its cut lies at the full height of
    // 300.
    EXPECT_NEAR(1700.0f, StubEnd(0), 0.01f);
    EXPECT_NEAR(2300.0f, StubEnd(1), 0.01f);
    EXPECT_NEAR(300.0f, StubEnd(2), 0.01f);
    // The template stays loose: the edit only lent it the node.
    EXPECT_EQ(nullptr, edit.GetNode());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());

    // A branch height the branch pipe cannot give is refused, nothing moves.
    edit.Lmag = 400.0f;
    // The height equals the whole 2000 mm branch pipe. Lmag is back at its placed value, so the
    // height alone causes the refusal.
    edit.Lst = 2000.0f;
    EXPECT_FALSE(document.ApplyElementProperties(&edit, ResultAll));
    EXPECT_FLOAT_EQ(200.0f, placed->Lst);
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(TeeDetailCommandsTest, AWallEditOnAMainLineStubReachesTheOtherStubAsOneStep)
{
    // Run 1 ends at node 2, so its stub is the second piece; run 2 starts there, so its stub is
    // the first.
    auto* own = dynamic_cast<TPipe*>(Run(0)->GetSection(1)->Segment);
    auto* other = dynamic_cast<TPipe*>(Run(1)->GetSection(0)->Segment);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, other);
    ASSERT_TRUE(own->IsAtType2Tee());
    const std::string before = ModelImage();
    document.SelectSegment(own);
    TPipe templ;
    // The template starts as a full copy of the stub, so the wall is the only value that differs
    // when it is applied.
    templ.AssignPipeAttrib(own);
    // The qualified name calls the base class version, whatever TPipe declares itself.
    templ.TSegment::AssignGiven(own);
    templ.S = 10.0f;
    ASSERT_TRUE(document.ApplySegmentProperties(&templ, ResultAll));
    EXPECT_FLOAT_EQ(10.0f, own->S);
    EXPECT_FLOAT_EQ(10.0f, other->S);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_TRUE(before == ModelImage()) << "the model differs after Undo";
}

TEST_F(TeeDetailCommandsTest, DeletingTheDetailGivesItsStubsBackToThePipes)
{
    const std::string before = ModelImage();
    // The detail is reached through one of its stubs, at the end that lies on node 2, and not
    // through the tee element.
    document.SelectAt(Run(1)->GetSection(0)->Segment, 0, 4);
    ASSERT_TRUE(document.CanDeleteDetail());
    document.DeleteDetail();
    EXPECT_EQ(nullptr, Node2()->FindElementOfKind(4));
    for (int k = 0; k < 3; ++k) {
        // The cut is gone: two end sections and one segment are left, so stub and pipe are one
        // piece again.
        ASSERT_EQ(2, Run(k)->GetSectionCount()) << k;
        EXPECT_EQ(1u, Run(k)->GetSegments().size()) << k;
    }
    // The branch pipe keeps its own size over the whole length.
    const auto* branch = dynamic_cast<const TPipe*>(Run(2)->GetSection(0)->Segment);
    ASSERT_NE(nullptr, branch);
    // Joining must not spread the main line's 219 to the branch.
    EXPECT_FLOAT_EQ(108.0f, branch->Dh);
    EXPECT_STREQ("Удаление тройника", document.GetUndoList().Last()->GetName());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

TEST_F(TeeDetailCommandsTest, DeletingARunGivesTheOtherRunsTheirStubsBack)
{
    const std::string before = ModelImage();
    document.SelectRun(Run(2));
    // The answer is queued before the command, which asks before it deletes.
    shell.Answers = {IDYES};
    document.DeleteSelectedRuns();
    ASSERT_EQ(2, document.GetRuns().GetCount());
    EXPECT_EQ(nullptr, Node2()->FindElementOfKind(4));
    // Only the two main runs are left; their cuts at the former tee must disappear too.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(2, Run(k)->GetSectionCount()) << k;
        EXPECT_EQ(1u, Run(k)->GetSegments().size()) << k;
    }
    document.Undo();
    EXPECT_TRUE(before == ModelImage()) << "the model differs after Undo";
}

TEST_F(TeeCommandsTest, TheJunctionBecomesAMatrixSuperelementAsOneStep)
{
    TActionBinding binding;
    document.InsertTeeSuperelementUpdate(binding);
    // Visibility and enabling are set separately: the command is hidden here and still enabled.
    EXPECT_FALSE(binding.GetVisible());
    EXPECT_TRUE(binding.GetEnabled());
    document.InsertTeeSuperelement();
    ASSERT_EQ(1u, dialogs.Pages.size());
    EXPECT_EQ(108.0f, dialogs.Pages[0].Dh2);
    EXPECT_EQ(0, document.GetUndoList().GetCount()) << "a cancelled page changes nothing";

    const std::string before = ModelImage();
    dialogs.PageAnswer = true;
    document.InsertTeeSuperelement();
    EXPECT_EQ(1, document.UMSEList.GetCount());
    // The three runs no longer end at node 2 once the superelement has taken the junction's place;
    // Undo brings all three ends back.
    EXPECT_EQ(0, document.CountRunEnds(2));
    EXPECT_TRUE(document.GetSelectedSections().IsEmpty());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(0, document.UMSEList.GetCount());
    EXPECT_EQ(3, document.CountRunEnds(2));
}

TEST_F(TeeCommandsTest, TheBranchPieceInsideTheMainPipeBecomesRigid)
{
    TActionBinding binding;
    document.ShiftBranchAtNodeUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());
    document.ShiftBranchAtNode();
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(0, document.GetStaleResults());
    TSuperElement* branch = document.FindRun(3);
    ASSERT_NE(nullptr, branch);
    EXPECT_EQ(107, branch->GetSection(0)->Segment->GetKindCode());
    // Half the main diameter, 219 / 2 = 109.5 mm: the stretch of branch from the main pipe's axis
    // to its outer surface.
    EXPECT_NEAR(109.5f, branch->GetSection(0)->Segment->GetLength(), 0.01f);
}

TEST_F(TeeCommandsTest, TwoJunctionsWithDifferentMainWallsGiveATemplateWithoutTheWall)
{
    // A second junction 6 like node 2, 10 m along y, its main line of wall 6.
    const CVector3D at(2000.0f, 10000.0f, 0.0f);
    TSuperElement* in = AddRun(4, 5, 6, 1, CVector3D(2000.0f, 0.0f, 0.0f));
    in->GetSection(0)->Coordinates = CVector3D(0.0f, 10000.0f, 0.0f);
    TSuperElement* out = AddRun(5, 6, 7, 1, CVector3D(2000.0f, 0.0f, 0.0f));
    out->GetSection(0)->Coordinates = at;
    TSuperElement* branch = AddRun(6, 6, 8, 1, CVector3D(0.0f, 2000.0f, 0.0f));
    branch->GetSection(0)->Coordinates = at;
    for (TSuperElement* run : {in, out})
        static_cast<TPipe*>(run->GetSection(0)->Segment)->S = 6.0f;
    auto* stub = static_cast<TPipe*>(branch->GetSection(0)->Segment);
    stub->Dh = 108.0f;
    stub->S = 4.0f;
    document.ProcessRuns(nullptr);
    for (TSuperElement* run : document.GetRuns())
        run->UpdateGeometry();
    // Adds to the selection made in SetUp, so the command sees both junctions at once, as the
    // count of 2 confirms.
    document.SelectSection(in->GetSection(in->GetLastIndex()));
    ASSERT_EQ(2, document.GetSelectedSections().GetCount());

    document.InsertTees();
    ASSERT_EQ(1u, dialogs.Pages.size());
    const TTemplatePageRequest& page = dialogs.Pages[0];
    std::int32_t bits = 0;
    // The bits 0x7FFFFFFF form a NaN, which compares unequal even to itself, so the float's bytes
    // are copied out and compared as an integer. The values both junctions share still arrive as
    // ordinary numbers.
    std::memcpy(&bits, &page.S1, sizeof bits);
    EXPECT_EQ(0x7FFFFFFF, bits) << "the main walls differ: 8 and 6";
    EXPECT_EQ(219.0f, page.Dh1);
    EXPECT_EQ(108.0f, page.Dh2);
    EXPECT_EQ(4.0f, page.S2);
}

} // namespace
