// Finding runs, selecting what is alike, and the section and segment
// commands that prepare their arguments in a small dialog.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "Armature.h"
#include "Compense.h"
#include "CommandDialogs.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "PipelineViewPort.h"
#include "RecordingDocumentDialogs.h"
#include "Reducer.h"
#include "ResultGlobals.h"
#include "Rigid.h"
#include "SlideOpor.h"
#include "UndoRecord.h"

namespace {

// A view without a window. The document finds it through shell.ActiveView, reads the mode that
// decides which commands are enabled, and calls ShowRun, which merely remembers the run for the
// test to compare.
class TEditView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(); }
    int GetEditMode() const override { return Mode; }
    void ShowRun(TSuperElement* run) override { Shown = run; }
    int Mode = 4;
    TSuperElement* Shown = nullptr;
};

// Answers the command dialogs from fields set by the test. Where a request is recorded, it is
// copied before the answer is written into it, so the lists hold what the document offered and not
// what the test replied.
class TRecordingCommandDialogs : public TCommandDialogs {
public:
    bool ExecuteFindSEDialog(TFindSEDlgData& dialog) override
    {
        dialog.EditNAU = Nodes[0];
        dialog.EditKOU = Nodes[1];
        return Ok;
    }
    bool ExecuteOffsetDialog(TOffsetDlgData& dialog) override
    {
        Offsets.push_back(dialog);
        // The offset dialog is refused whatever Ok says. The commands that use it therefore change
        // nothing, and a test can look at the request alone.
        return false;
    }
    bool ExecuteCrashOptionsDialog(TCrashOptionsDlgData& dialog) override
    {
        Crash.push_back(dialog);
        // Overwriting EditN after the copy keeps the two numbers apart: with Parts = 1 the
        // recorded request still shows the 2 that the document proposed.
        dialog.EditN = Parts;
        return Ok;
    }
    bool ExecuteFloatValueDialog(TFloatValueRequest& dialog) override
    {
        Values.push_back(dialog);
        dialog.Value = Value;
        return Ok;
    }
    // One switch for the run search, the division and the single value dialogs; a test that turns
    // it off cancels whichever of them comes next.
    bool Ok = true;
    std::int32_t Nodes[2] = {0, 0};
    std::int32_t Parts = 2;
    float Value = 1.0f;
    std::vector<TOffsetDlgData> Offsets;
    std::vector<TCrashOptionsDlgData> Crash;
    std::vector<TFloatValueRequest> Values;
};

class SearchAndSegmentCmdsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetCommandDialogs(&dialogs);
        SetDocumentDialogs(&documentDialogs);
        shell.ActiveView = &view;
        // The path gives the project the name proj, under which WriteResultSet puts the files that
        // LoadResults reads later.
        document.SetPathName((Folder + "proj.kep").c_str());
    }
    void TearDown() override
    {
        document.DestroyAllResults();
        // The view and both dialog objects are members of the fixture, and the shell and the
        // document side hold bare pointers to them. They are detached here, before the members are
        // destroyed.
        shell.ActiveView = nullptr;
        SetDocumentDialogs(nullptr);
        SetCommandDialogs(nullptr);
        DocumentTest::TearDown();
    }
    bool Enabled(void (TPipelineDoc::*update)(TActionBinding&))
    {
        // A new binding for every query, so the state left by one update cannot be taken for the
        // answer of the next.
        TActionBinding binding;
        (document.*update)(binding);
        return binding.GetEnabled();
    }
    std::vector<float> Distances(const TSuperElement* run)
    {
        // Collects the inner points of a run in section order. Vertices have a distance of 0 and
        // are skipped, so a pipe of 3000 divided in three gives 1000 and 2000 and neither of its
        // ends.
        std::vector<float> list;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (run->GetSection(i)->Distance != 0.0f)
                list.push_back(run->GetSection(i)->Distance);
        return list;
    }
    TRecordingCommandDialogs dialogs;
    TRecordingDocumentDialogs documentDialogs;
    TEditView view;
};

TEST_F(SearchAndSegmentCmdsTest, FindingARunSelectsItsFirstVisibleSegment)
{
    AddRun(1, 1, 2);
    TSuperElement* run = AddRun(2, 2, 3, 3);
    // With the first segment hidden the search has to pass over it and select the second. Run 1
    // touches node 2 as well, but the pair 2 and 3 belongs to the other run.
    run->GetSegments()[0]->SetVisible(false);
    dialogs.Nodes[0] = 2;
    dialogs.Nodes[1] = 3;
    document.FindRunByNodes();
    EXPECT_EQ(run, document.GetCurrentRun());
    EXPECT_EQ(run->GetSegments()[1], document.GetCurrentSegment());
    EXPECT_EQ(1, document.GetSelectedSegments().GetCount());
    EXPECT_EQ(run, view.Shown);
    EXPECT_TRUE(shell.Questions.empty());

    // Every segment hidden: the run alone.
    for (TSegment* segment : run->GetSegments())
        segment->SetVisible(false);
    // Without this the current run would be left from the first search, and the check below would
    // pass even if the second one found nothing.
    document.ClearSelection();
    document.FindRunByNodes();
    EXPECT_EQ(run, document.GetCurrentRun());
    EXPECT_EQ(0, document.GetSelectedSegments().GetCount());
}

TEST_F(SearchAndSegmentCmdsTest, ARunThatNoRunJoinsIsNamedInTheWarning)
{
    TSuperElement* run = AddRun(1, 1, 2);
    document.SelectSegment(run->GetSegments()[0]);
    // The run goes from 1 to 2 and is asked for as 2 to 1. The direction counts, so the search
    // fails, warns with the numbers as entered and leaves the earlier selection as it was.
    dialogs.Nodes[0] = 2;
    dialogs.Nodes[1] = 1;
    document.FindRunByNodes();
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Участок (2 -1) не найден", shell.Questions[0]);
    EXPECT_EQ(run->GetSegments()[0], document.GetCurrentSegment());
    EXPECT_EQ(nullptr, document.GetCurrentRun());

    // A cancelled dialog ends the command before the search: the nodes are still the pair that
    // cannot be found, yet no warning comes.
    dialogs.Ok = false;
    shell.Questions.clear();
    document.FindRunByNodes();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_TRUE(Enabled(&TPipelineDoc::FindRunByNodesUpdate));
}

TEST_F(SearchAndSegmentCmdsTest, SelectingAlikeTakesVisibleSegmentsOfTheClassOrOfTheData)
{
    TSuperElement* run = AddRun(1, 1, 2, 4);
    auto* rigid = new TRigid();
    // TakeSegment hands the pipe over to the caller, who has to delete it. The segment list is
    // rebuilt after the replacement because it would otherwise still hold the deleted pipe.
    delete run->TakeSegment(2);
    run->SetSectionSegment(2, rigid);
    run->RebuildSegmentList();
    auto* thin = static_cast<TPipe*>(run->GetSegments()[1]);
    // Each segment tests a different rule: this one is a pipe with another S, alike by class but
    // not by data; the rigid one differs by class; the last matches the reference but is hidden.
    thin->S = 4.0f;
    run->GetSegments()[3]->SetVisible(false);
    TSegment* reference = run->GetSegments()[0];

    document.SelectSegment(reference);
    document.SelectSameKind();
    EXPECT_TRUE(document.GetSelectedSegments().Contains(thin));
    EXPECT_FALSE(document.GetSelectedSegments().Contains(rigid));
    EXPECT_FALSE(document.GetSelectedSegments().Contains(run->GetSegments()[3]));
    EXPECT_EQ(reference, document.GetSelectedSegments().First());

    // The selection commands add to what is selected, so the pipes taken by class must go before
    // the comparison by data. Then the reference stays alone: thin has another S, the rigid
    // segment another class and the last one is invisible.
    document.ClearSelection();
    document.SelectSegment(reference);
    document.SelectSameData();
    EXPECT_EQ(1, document.GetSelectedSegments().GetCount());
}

TEST_F(SearchAndSegmentCmdsTest, SelectingAlikeFromASupport)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    auto* first = new TSlideOpor();
    auto* same = new TSlideOpor();
    auto* other = new TSlideOpor();
    // One field that differs is enough to keep this support out of the selection by data while it
    // still counts as the same kind.
    other->Ktr1 = 0.1f;
    run->GetSection(1)->AttachElement(first);
    run->GetSection(2)->AttachElement(same);
    run->GetSection(3)->AttachElement(other);
    document.ProcessRuns(nullptr);
    document.SelectElement(first);
    EXPECT_TRUE(Enabled(&TPipelineDoc::SelectSameKindUpdate));
    document.SelectSameData();
    EXPECT_TRUE(document.GetSelectedElements().Contains(same));
    EXPECT_FALSE(document.GetSelectedElements().Contains(other));
    // The command starts from two supports selected by the previous one. Several elements of one
    // kind are accepted as the pattern, and the third joins them.
    document.SelectSameKind();
    EXPECT_TRUE(document.GetSelectedElements().Contains(other));

    // One pipe and one support: neither command.
    document.ClearSelection();
    // A mixed selection gives no single pattern to compare with, so both commands are off.
    // Deleting needs no pattern and stays enabled.
    document.SelectElement(first);
    document.SelectSegment(run->GetSegments()[0]);
    EXPECT_FALSE(Enabled(&TPipelineDoc::SelectSameKindUpdate));
    EXPECT_FALSE(Enabled(&TPipelineDoc::SelectSameDataUpdate));
    EXPECT_TRUE(Enabled(&TPipelineDoc::DeleteSelectedElementsCommandUpdate));
}

TEST_F(SearchAndSegmentCmdsTest, DividingPutsPointsAtEqualStepsOnceEach)
{
    TSuperElement* run = AddRun(1, 1, 2, 1, CVector3D(3000.0f, 0.0f, 0.0f));
    TSegment* pipe = run->GetSegments()[0];
    document.SelectSegment(pipe);
    ASSERT_TRUE(Enabled(&TPipelineDoc::DivideSelectedSegmentsUpdate));

    // One part means nothing to divide, so the accepted dialog leaves no undo step. The call still
    // shows the proposal: 2 parts of a 3000 pipe, a step of 1500, and that step divided by the
    // diameter 219.
    dialogs.Parts = 1;
    document.DivideSelectedSegments();
    ASSERT_EQ(1u, dialogs.Crash.size());
    EXPECT_EQ(2, dialogs.Crash[0].EditN);
    EXPECT_EQ(3000.0f, dialogs.Crash[0].EditL);
    EXPECT_EQ(1500.0f, dialogs.Crash[0].EditH);
    EXPECT_EQ(219.0f, dialogs.Crash[0].EditDH);
    EXPECT_FLOAT_EQ(1500.0f / 219.0f, dialogs.Crash[0].EditHD);
    EXPECT_EQ(0, document.GetUndoList().GetCount());

    // A point is placed at 1000 beforehand, just where the division into three wants its first
    // one. The list below must show 1000 once, and the image taken after the insertion makes Undo
    // keep this point.
    ASSERT_NE(nullptr, pipe->InsertPointAt(1000.0f, nullptr));
    const std::string before = ModelImage();
    dialogs.Parts = 3;
    document.DivideSelectedSegments();
    EXPECT_EQ((std::vector<float>{1000.0f, 2000.0f}), Distances(run));
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(before, ModelImage());
}

TEST_F(SearchAndSegmentCmdsTest, RemovingPointsKeepsTheResultsStaleAndUndoes)
{
    TSuperElement* run = AddRun(1, 1, 2, 1, CVector3D(3000.0f, 0.0f, 0.0f));
    TSegment* pipe = run->GetSegments()[0];
    document.SelectSegment(pipe);
    EXPECT_FALSE(Enabled(&TPipelineDoc::RemoveIntermediatePointsUpdate));
    // Called although its update says no: with no points to remove it records nothing and even
    // keeps the selection, which a real removal clears.
    document.RemoveIntermediatePoints();
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_EQ(pipe, document.GetCurrentSegment());

    // Two images are needed. Removing the points must lead back to this one, and Undo must lead to
    // withPoints.
    const std::string before = ModelImage();
    pipe->InsertPointAt(1000.0f, nullptr);
    pipe->InsertPointAt(2000.0f, nullptr);
    const std::string withPoints = ModelImage();
    EXPECT_TRUE(Enabled(&TPipelineDoc::RemoveIntermediatePointsUpdate));

    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    // The stale mark is cleared so that ResultAll can come from the command alone. The results
    // stay loaded, and are marked out of date without a question.
    document.SetStaleResults(0);
    // An answer that would refuse, were a question asked.
    shell.Answers = {IDNO};
    document.RemoveIntermediatePoints();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_EQ(ResultAll, document.GetStaleResults());
    EXPECT_EQ(before, ModelImage());
    EXPECT_EQ(0, document.GetSelectedSegments().GetCount());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    TActionBinding binding;
    document.UndoUpdate(binding);
    // The caption is the bare word, with no name of a step after it.
    EXPECT_EQ("Отменить", binding.GetCaption());
    // Undo asks its own question about the loaded results.
    shell.Answers = {IDYES};
    document.Undo();
    EXPECT_EQ(withPoints, ModelImage());
}

TEST_F(SearchAndSegmentCmdsTest, SectorsReplaceTheElbowBetweenItsEndPoints)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    // The second leg is turned to +y, which makes a right angle at (1000, 0, 0). A bend of radius
    // 300 then begins at (700, 0, 0) and ends at (1000, 300, 0).
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    TElbow* elbow = run->InsertElbow(1, 300.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    // A diameter unlike that of the neighbouring pipes, so that the check at the end can tell
    // whether the sectors took it from the elbow.
    elbow->Dh = 325.0f;
    // Everything needed from the elbow is read now, because the command takes it out of the run
    // and the pointer must not be used for comparison afterwards.
    const CVector3D start = elbow->GetStartSection()->Coordinates;
    const std::int32_t i = elbow->GetStartSection()->GetIndex();
    const CVector3D end = run->GetSection(i + 1)->Coordinates;
    const std::int32_t count = run->GetSectionCount();
    document.SelectSegment(elbow);
    ASSERT_TRUE(Enabled(&TPipelineDoc::SetSectorCountUpdate));
    const std::string before = ModelImage();

    documentDialogs.NumberOk = true;
    documentDialogs.Number = 3;
    document.SetSectorCount();
    ASSERT_FALSE(documentDialogs.NumberShown.empty());
    EXPECT_EQ("Количество секторов", documentDialogs.NumberShown[0].Caption);
    EXPECT_EQ(4, documentDialogs.NumberShown[0].EditN);
    // The elbow was one segment between two sections and becomes three, so two corners are added.
    // The dialog had proposed 4; the reply of 3 counts.
    EXPECT_EQ(count + 2, run->GetSectionCount());
    for (const TSegment* segment : run->GetSegments())
        EXPECT_EQ(nullptr, dynamic_cast<const TElbow*>(segment));
    // Every corner lies on the arc of radius 300 about the bend's centre.
    const CVector3D centre = start + CVector3D(0.0f, 300.0f, 0.0f);
    for (std::int32_t k = i; k <= i + 3; ++k)
        EXPECT_NEAR(300.0f, (run->GetSection(k)->Coordinates - centre).Length(), 0.01f) << k;
    EXPECT_NEAR(0.0f, (run->GetSection(i + 3)->Coordinates - end).Length(), 0.01f);
    EXPECT_EQ(325.0f, static_cast<TPipe*>(run->GetSection(i + 1)->Segment)->Dh);

    document.Undo();
    EXPECT_EQ(before, ModelImage());
}

TEST_F(SearchAndSegmentCmdsTest, SmallDialogsOfTheSectionCommands)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    document.SelectAt(run->GetSegments()[0], 0, 4);
    // Moving and inserting share one dialog. The request tells them apart: moving asks for no
    // count and passes no segment, inserting asks for a count and passes the current segment.
    document.MoveSelectedSection();
    ASSERT_EQ(1u, dialogs.Offsets.size());
    EXPECT_FALSE(dialogs.Offsets[0].ShowCount);
    EXPECT_EQ(nullptr, dialogs.Offsets[0].Segment);
    document.InsertOffsets();
    ASSERT_EQ(2u, dialogs.Offsets.size());
    EXPECT_TRUE(dialogs.Offsets[1].ShowCount);
    EXPECT_EQ(run->GetSegments()[0], dialogs.Offsets[1].Segment);

    // A factor of exactly 1 does nothing.
    const std::string before = ModelImage();
    dialogs.Value = 1.0f;
    document.ScaleDetailsCommand();
    EXPECT_EQ("Масштабный коэффициент", dialogs.Values.back().Caption);
    EXPECT_EQ(before, ModelImage());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    // Any other factor is carried out and recorded, so the count goes from 0 to 1.
    dialogs.Value = 2.0f;
    document.ScaleDetailsCommand();
    EXPECT_EQ(1, document.GetUndoList().GetCount());

    // The detail length: a refused length is said in a balloon.
    dialogs.Value = 5000.0f;
    document.SetDetailLengthCommand();
    EXPECT_EQ("Длина детали", dialogs.Values.back().Caption);
    EXPECT_EQ(101320, dialogs.Values.back().HelpContext);
    EXPECT_EQ(2, dialogs.Values.back().LowKind);
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Не удалось именить длину детали!", shell.Balloons[0]);
}

TEST_F(SearchAndSegmentCmdsTest, UpdatesOfTheSegmentCommands)
{
    // The model is still empty here: a first pipe or run can be added, but there is no run to
    // search for.
    EXPECT_TRUE(Enabled(&TPipelineDoc::AddPipeOrRunUpdate));
    EXPECT_FALSE(Enabled(&TPipelineDoc::FindRunByNodesUpdate));
    TSuperElement* run = AddRun(1, 1, 2, 1, CVector3D(3000.0f, 0.0f, 0.0f));
    TSection* point = run->GetSegments()[0]->InsertPointAt(1000.0f, nullptr);
    ASSERT_NE(nullptr, point);
    EXPECT_FALSE(Enabled(&TPipelineDoc::SplitSegmentCommandUpdate));
    // Splitting needs a selected inner point; the point existing in the pipe was not enough a
    // moment ago.
    document.SelectAt(run->GetSegments()[0], point->GetIndex(), 4);
    EXPECT_TRUE(Enabled(&TPipelineDoc::SplitSegmentCommandUpdate));
    // The flag is added to the others and not assigned. A point with it belongs to a valve, and
    // splitting there is refused though the selection has not changed.
    point->Flags |= SectionValveMiddle;
    EXPECT_FALSE(Enabled(&TPipelineDoc::SplitSegmentCommandUpdate));
    EXPECT_TRUE(Enabled(&TPipelineDoc::DeleteRunsUpdate));
    // SelectAt had selected the run together with the point, which is why deleting runs was
    // enabled until this call.
    document.ClearRunSelection();
    EXPECT_FALSE(Enabled(&TPipelineDoc::DeleteRunsUpdate));
    view.Mode = 5;
    EXPECT_FALSE(Enabled(&TPipelineDoc::AddRunCommandUpdate));
    EXPECT_FALSE(Enabled(&TPipelineDoc::DivideSelectedSegmentsUpdate));

    // Scaling wants a selected segment; the detail length at most one, in a pipeline view.
    view.Mode = 4;
    TSuperElement* pipes = AddRun(2, 3, 4, 2);
    ASSERT_EQ(2u, pipes->GetSegments().size());
    document.ClearSelection();
    EXPECT_FALSE(Enabled(&TPipelineDoc::ScaleDetailsCommandUpdate));
    EXPECT_FALSE(Enabled(&TPipelineDoc::SetDetailLengthCommandUpdate));
    document.SelectSegment(pipes->GetSegments()[0]);
    EXPECT_TRUE(Enabled(&TPipelineDoc::ScaleDetailsCommandUpdate));
    EXPECT_TRUE(Enabled(&TPipelineDoc::SetDetailLengthCommandUpdate));
    // With a second segment selected the two rules part: scaling accepts several segments, while a
    // length can be set for one.
    document.SelectSegment(pipes->GetSegments()[1]);
    EXPECT_TRUE(Enabled(&TPipelineDoc::ScaleDetailsCommandUpdate));
    EXPECT_FALSE(Enabled(&TPipelineDoc::SetDetailLengthCommandUpdate));
    document.ClearSelection();
    document.SelectSegment(pipes->GetSegments()[0]);
    shell.ActiveView = nullptr;
    EXPECT_FALSE(Enabled(&TPipelineDoc::SetDetailLengthCommandUpdate));
}

TEST_F(SearchAndSegmentCmdsTest, OffsetsAndDividingRefuseElbowsReducersAndJoints)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to a plain function pointer. That needs the
        // exact return type, hence the casts to TSegment*.
        TSegment* (*make)();
        bool enabled;
    };
    const Case cases[] = {
        {"elbow", [] { return static_cast<TSegment*>(new TElbow()); }, false},
        {"reducer", [] { return static_cast<TSegment*>(new TReducer()); }, false},
        {"expansion joint", [] { return static_cast<TSegment*>(new TCompense()); }, false},
        {"valve", [] { return static_cast<TSegment*>(new TArmature()); }, true},
        {"pipe", [] { return static_cast<TSegment*>(new TPipe()); }, true},
    };
    for (const Case& c : cases) {
        document.ClearSelection();
        // The run number comes from the position in the table, 1 for the elbow to 5 for the pipe.
        // This works because c is a reference into cases; a copy would have an unrelated address.
        TSuperElement* run = AddRun(static_cast<std::int32_t>(&c - cases) + 1, 1, 2, 2);
        // Takes over the pipe that AddRun made, since it is about to be replaced. It is freed at
        // the end of the pass, after the segment list has been rebuilt without it.
        const std::unique_ptr<TSegment> old(run->GetSection(0)->Segment);
        TSegment* segment = c.make();
        run->SetSectionSegment(0, segment);
        run->RebuildSegmentList();
        document.SelectAt(segment, 0, 4);
        // Makes sure that a disabled command is due to the class of the segment and not to a
        // selection that failed.
        ASSERT_EQ(segment, document.GetCurrentSegment()) << c.name;
        EXPECT_EQ(c.enabled, Enabled(&TPipelineDoc::InsertOffsetsUpdate)) << c.name;
        EXPECT_EQ(c.enabled, Enabled(&TPipelineDoc::DivideSelectedSegmentsUpdate)) << c.name;
    }
}

TEST_F(SearchAndSegmentCmdsTest, ASplitIsRefusedOnAValveSegment)
{
    TSuperElement* run = AddRun(1, 1, 2, 1, CVector3D(3000.0f, 0.0f, 0.0f));
    document.SelectAt(run->GetSegments()[0], 0, 4);
    ASSERT_TRUE(document.ReplaceSegment(new TArmature()));
    // The segment is fetched again because the pipe selected before has been replaced by the
    // valve.
    TSegment* valve = run->GetSegments()[0];
    ASSERT_EQ(104, valve->GetKindCode());
    TSection* point = valve->InsertPointAt(1000.0f, nullptr);
    ASSERT_NE(nullptr, point);
    // The point carries no valve flag, and further down it is found not to be blocked either. That
    // leaves the kind of the segment as the reason for refusing the split.
    EXPECT_EQ(0, point->Flags & SectionValveMiddle);
    document.ClearSelection();
    document.SelectAt(valve, point->GetIndex(), 4);
    ASSERT_FALSE(document.IsPointBlocked(run, point->GetIndex(), false));
    EXPECT_FALSE(Enabled(&TPipelineDoc::SplitSegmentCommandUpdate));
}

TEST_F(SearchAndSegmentCmdsTest, DeletingASupportStructurePlacesTheSheetOnlyInSupportModes)
{
    for (const int mode : {1, 4, 6}) {
        // The mode also numbers the run and its nodes, so the passes do not collide: mode 4 makes
        // run 4 between nodes 40 and 41.
        TSuperElement* run = AddRun(mode, 10 * mode, 10 * mode + 1, 2);
        auto* support = new TSlideOpor();
        run->GetSection(1)->AttachElement(support);
        document.ProcessRuns(nullptr);
        document.ClearSelection();
        document.SelectElement(support);
        view.Mode = mode;
        ASSERT_TRUE(Enabled(&TPipelineDoc::DeleteSupportStructureUpdate)) << mode;
        // Selecting and preparing may have called the shell too; after this the list holds just
        // the calls of the deletion.
        shell.Calls.clear();
        document.DeleteSupportStructure();
        EXPECT_EQ(nullptr, run->GetSection(1)->FindSupport()) << mode;
        const auto& calls = shell.Calls;
        const auto placed = std::find(calls.begin(), calls.end(), "PlaceElementSheet");
        const auto synced = std::find(calls.begin(), calls.end(), "SyncFragmentWindow");
        EXPECT_EQ(mode != 1, placed != calls.end()) << mode;
        // The fragment window must be synchronised in every mode tried. The ASSERT comes before
        // the positions are compared, and where the sheet is placed, which mode 1 does not do, it
        // has to come first.
        ASSERT_NE(calls.end(), synced) << mode;
        if (placed != calls.end())
            EXPECT_LT(placed - calls.begin(), synced - calls.begin()) << mode;
    }
    // The last deletion left no support selected, so the command is off although the mode is still
    // 6.
    EXPECT_FALSE(Enabled(&TPipelineDoc::DeleteSupportStructureUpdate));
}

} // namespace
