// The segment commands: adding, cutting in, replacing and deleting details.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "Armature.h"
#include "Compense.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "Mass.h"
#include "Nkolc.h"
#include "Node.h"
#include "Reducer.h"
#include "Rigid.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

// The run hands the segment it held back to the caller, which frees it.
void ReplaceSectionSegment(TSuperElement* run, int index, TSegment* segment)
{
    // The old pointer is read before the swap: after SetSectionSegment the section would yield the
    // new segment, and that one would be freed instead. The unique_ptr deletes the old segment on
    // return, when the section no longer points at it. The run's segment list is not brought up to
    // date here, so callers follow with RebuildSegmentList.
    const std::unique_ptr<TSegment> old(run->GetSection(index)->Segment);
    run->SetSectionSegment(index, segment);
}

// A typical test builds a straight run with AddRun, picks the place with SelectAt, keeps a
// ModelImage, runs one command, checks the run and ends with ExpectUndoRestores. The image has to
// be taken after the setup and right before the command, or Undo could not lead back to it.
class SegmentCommandsTest : public DocumentTest {
protected:
    // The index counts sections, not segments: a point inserted in a pipe takes an index too, so
    // the segments behind it move up. The last section of a run starts no segment.
    TSegment* SegmentAt(TSuperElement* run, int i) { return run->GetSection(i)->Segment; }
    // Straight distance between the run's two ends. It equals the length along the pipes only
    // while the run has no bend.
    float RunLength(TSuperElement* run)
    {
        return (run->GetSection(run->GetSectionCount() - 1)->Coordinates - run->GetSection(0)->Coordinates).Length();
    }
    // The step left the caption, and Undo gives back the model as it was.
    void ExpectUndoRestores(const std::string& before, const char* caption)
    {
        // Guards the call to Last() on an empty list. In a helper like this an ASSERT leaves the
        // helper only; the calling test goes on.
        ASSERT_GE(document.GetUndoList().GetCount(), 1);
        EXPECT_STREQ(caption, document.GetUndoList().Last()->GetName());
        // A single Undo has to be enough. A command that split its work over two steps would leave
        // part of it behind and fail the comparison.
        document.Undo();
        ExpectSameModel(before);
    }
    // Compares the whole model as one image, so a change in a part the test did not think of shows
    // up as well. The position of the first difference helps to find it.
    void ExpectSameModel(const std::string& before)
    {
        const std::string after = ModelImage();
        std::size_t at = 0;
        // Stops at the first unequal byte or at the end of the shorter image. If 10 bytes are
        // followed by the same 10 plus 2 more, the position reported is 10.
        while (at < before.size() && at < after.size() && before[at] == after[at])
            ++at;
        // Comparing with == inside EXPECT_TRUE keeps the two images themselves out of the failure
        // message; the sizes and the position are printed instead.
        EXPECT_TRUE(before == after) << "sizes " << before.size() << " and " << after.size() << ", first difference at "
                                     << at;
    }
};

// Whether the new leg goes before or after the current segment depends on which of its two ends is
// the current section.
TEST_F(SegmentCommandsTest, AddInsertsANewLegBeforeOrAfterTheCurrentSegment)
{
    struct Case {
        const char* name;
        int section;       // the current section within the run
        int expectedIndex; // where the new segment starts
    };
    // The current segment runs from section 1 to section 2. At 1 the new leg takes index 1 and
    // pushes the segment to 2; at 2 the segment stays and the new leg starts at 2.
    const Case cases[] = {{"start of the segment: before it", 1, 1}, {"its end: after it", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the document so that the second case can use run 1 and nodes 1 and 2 again.
        document.DeleteContents();
        TSuperElement* run = AddRun(1, 1, 2, 3);
        static_cast<TPipe*>(SegmentAt(run, 1))->Dh = 325.0f;
        document.SelectAt(SegmentAt(run, 1), c.section, 4);
        const std::string before = ModelImage();
        document.AddValve();
        // Three legs have four sections. The new leg brings one more and lengthens the run from
        // 3000 to 4000; it is not cut out of the current segment.
        ASSERT_EQ(5, run->GetSectionCount());
        EXPECT_EQ(104, SegmentAt(run, c.expectedIndex)->GetKindCode());
        EXPECT_NEAR(4000.0f, RunLength(run), 0.01f);
        EXPECT_EQ(SegmentAt(run, c.expectedIndex), document.GetCurrentSegment());
        // The far end of the new segment becomes current, section 2 in the first case and 3 in the
        // second, so the next detail added would follow this one.
        EXPECT_EQ(c.expectedIndex + 1, document.GetCurrentSection()->GetIndex());
        // The full replacement hint has to be the last one the views receive.
        EXPECT_EQ(std::make_pair(static_cast<int>(HintModelReplaced), 0), document.Hints.back());
        ExpectUndoRestores(before, "Добавление арматуры");
    }
}

// The elbow is the current segment, yet its sizes must not be passed on to a straight pipe.
TEST_F(SegmentCommandsTest, APipeAddedAfterAnElbowTakesTheNearestStraightPipe)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    auto* elbow = new TElbow();
    elbow->Dh = 500.0f;
    elbow->S = 20.0f;
    ReplaceSectionSegment(run, 1, elbow);
    run->RebuildSegmentList();
    // The pipe before the elbow gets a diameter of its own, while the one behind it keeps the 219
    // of AddRun. A result of 273 therefore shows which of the two was taken, and that it was not
    // the elbow's 500.
    static_cast<TPipe*>(SegmentAt(run, 0))->Dh = 273.0f;
    document.SelectAt(elbow, 2, 4);
    document.AddPipe();
    auto* added = dynamic_cast<TPipe*>(SegmentAt(run, 2));
    ASSERT_NE(nullptr, added);
    // The new segment has to be a plain pipe, not another elbow made after the current one.
    EXPECT_EQ(nullptr, dynamic_cast<TElbow*>(added));
    EXPECT_EQ(273.0f, added->Dh);
    EXPECT_EQ(8.0f, added->S);
}

// The current section is the joint of the two pipes, so the reducer goes between them: side 1
// takes 219 x 8 from the pipe before, side 2 takes 159 x 6 from the pipe behind.
TEST_F(SegmentCommandsTest, AReducerAddedBetweenPipesTakesTheSizesOnEachSide)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    auto* second = static_cast<TPipe*>(SegmentAt(run, 1));
    second->Dh = 159.0f;
    second->S = 6.0f;
    document.SelectAt(second, 1, 4);
    const std::string before = ModelImage();
    document.AddReducer();
    auto* reducer = dynamic_cast<TReducer*>(SegmentAt(run, 1));
    ASSERT_NE(nullptr, reducer);
    EXPECT_EQ(219.0f, reducer->Dh1);
    EXPECT_EQ(8.0f, reducer->S1);
    EXPECT_EQ(159.0f, reducer->Dh2);
    EXPECT_EQ(6.0f, reducer->S2);
    ExpectUndoRestores(before, "Добавление перехода");
}

// The model's first reducer, put at the start of a run, has one pipe beside
// it: it takes that pipe's sizes at both ends and its material, so that the
// model still runs.
TEST_F(SegmentCommandsTest, AReducerAtARunsStartTakesThePipeBesideIt)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    auto* first = static_cast<TPipe*>(SegmentAt(run, 0));
    first->Dh = 273.0f;
    first->S = 9.0f;
    // MatName is a fixed array; passing its size bounds the write and keeps the text terminated.
    // Material and Ex are set here so that the check can tell copied values from those of a fresh
    // reducer.
    std::snprintf(first->MatName, sizeof first->MatName, "%s", "20");
    first->Ex = 2.0e5f;
    // Section 0 is the start of the pipe, so the reducer becomes segment 0 and has no neighbour on
    // side 1.
    document.SelectAt(first, 0, 4);
    const std::string before = ModelImage();
    document.AddReducer();
    auto* reducer = dynamic_cast<TReducer*>(SegmentAt(run, 0));
    ASSERT_NE(nullptr, reducer);
    EXPECT_EQ(273.0f, reducer->Dh1);
    EXPECT_EQ(9.0f, reducer->S1);
    EXPECT_EQ(273.0f, reducer->Dh2);
    EXPECT_EQ(9.0f, reducer->S2);
    EXPECT_STREQ("20", reducer->MatName);
    EXPECT_EQ(2.0e5f, reducer->Ex);
    ExpectUndoRestores(before, "Добавление перехода");
}

// A reducer found in the run keeps its own size on the side where no pipe
// stands; the pipe side takes the pipe's size.
TEST_F(SegmentCommandsTest, AReducerAtARunsStartKeepsTheFoundReducersSizeOnItsFreeSide)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    auto* first = static_cast<TPipe*>(SegmentAt(run, 0));
    first->Dh = 273.0f;
    first->S = 9.0f;
    // The found reducer goes 219 x 8 to 159 x 6 and stands at the far end of the run. The new one
    // at the start keeps 219 x 8 on side 1, where nothing stands, and takes 273 x 9 from the first
    // pipe on side 2, in place of 159 x 6.
    auto* found = new TReducer();
    found->Dh1 = 219.0f;
    found->S1 = 8.0f;
    found->Dh2 = 159.0f;
    found->S2 = 6.0f;
    ReplaceSectionSegment(run, 2, found);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    document.SelectAt(first, 0, 4);
    const std::string before = ModelImage();
    document.AddReducer();
    auto* reducer = dynamic_cast<TReducer*>(SegmentAt(run, 0));
    ASSERT_NE(nullptr, reducer);
    // The new reducer must be an object of its own; the found one still belongs to its place in
    // the run.
    ASSERT_NE(found, reducer);
    EXPECT_EQ(219.0f, reducer->Dh1);
    EXPECT_EQ(8.0f, reducer->S1);
    EXPECT_EQ(273.0f, reducer->Dh2);
    EXPECT_EQ(9.0f, reducer->S2);
    ExpectUndoRestores(before, "Добавление перехода");
}

TEST_F(SegmentCommandsTest, AddingOnALegOfZeroLengthLeavesNoStep)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    // A leg's vector is kept in the section where the leg ends. Clearing it in section 2 makes the
    // second leg start and end at the same point, which leaves the command no direction to lay a
    // new leg in.
    run->GetSection(2)->Increment = CVector3D();
    run->UpdateGeometry();
    document.SelectAt(SegmentAt(run, 1), 2, 4);
    const std::string before = ModelImage();
    document.AddPipe();
    // The refusal has to come before anything is changed: no step, an equal image, and a balloon
    // that tells the user why.
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_TRUE(before == ModelImage());
    ASSERT_FALSE(shell.Balloons.empty());
    EXPECT_EQ("Невозможно добавить элемент: длина текущего участка равна нулю!", shell.Balloons.back());
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags.back());
}

// The soil lies on the first pipe, and the compensator is added at that pipe's end. The new
// segment gets soil as well, while the second pipe, pushed from index 1 to 2, stays without it.
TEST_F(SegmentCommandsTest, TheSoilOfThePlaceGoesToTheNewSegmentAndUndoTakesItBack)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    TGround* soil = SegmentAt(run, 0)->GetOrCreateGround();
    ASSERT_NE(nullptr, soil);
    document.SelectAt(SegmentAt(run, 0), 1, 4);
    const std::string before = ModelImage();
    document.AddCompensator();
    TSegment* joint = SegmentAt(run, 1);
    ASSERT_EQ(103, joint->GetKindCode());
    EXPECT_NE(nullptr, joint->FindGround());
    EXPECT_EQ(nullptr, SegmentAt(run, 2)->FindGround());
    // The image was taken with the soil on the first pipe alone, so it also shows that Undo
    // removes what the new segment was given.
    ExpectUndoRestores(before, "Добавление компенсатора");
}

// Both commands start at section 0, so the new segment takes index 0 and the old first pipe moves
// behind it.
TEST_F(SegmentCommandsTest, AProfileOrARigidElementKeepsTheSelectionAndMovesTheCurrentSection)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    const std::string before = ModelImage();
    document.AddRigid();
    EXPECT_EQ(107, SegmentAt(run, 0)->GetKindCode());
    EXPECT_EQ(1, document.GetCurrentSection()->GetIndex());
    ExpectUndoRestores(before, "Добавление жёсткого элемента");
    // The selection is made anew, so the second command starts from the same place whatever the
    // first command and its Undo left current.
    document.ClearSelection();
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    document.AddNkolc();
    EXPECT_EQ(105, SegmentAt(run, 0)->GetKindCode());
    EXPECT_STREQ("Добавление некольцевого сечения", document.GetUndoList().Last()->GetName());
}

TEST_F(SegmentCommandsTest, AReducerCutInAtAPointLeavesNoPointInsideIt)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    // The point cuts the pipe of 1000 at its middle and becomes section 1, the place of the cut.
    TSection* point = SegmentAt(run, 0)->InsertPointAt(500.0f, nullptr);
    run->UpdateGeometry();
    document.SelectAt(SegmentAt(run, 0), point->GetIndex(), 4);
    const std::string before = ModelImage();
    TReducer templ;
    templ.Length = 200.0f;
    templ.Dh1 = 219.0f;
    templ.Dh2 = 159.0f;
    document.CutInReducer(templ);
    // The reducer is centred on the point: 500 less and plus half of 200 gives 400 and 600. With
    // the two run ends that makes four sections; a fifth would be the old point left inside the
    // reducer.
    ASSERT_EQ(4, run->GetSectionCount());
    auto* reducer = dynamic_cast<TReducer*>(SegmentAt(run, 1));
    ASSERT_NE(nullptr, reducer);
    EXPECT_NEAR(400.0f, run->GetSection(1)->Coordinates.x, 0.01f);
    EXPECT_NEAR(600.0f, run->GetSection(2)->Coordinates.x, 0.01f);
    // A cut-in replaces a stretch of the pipe, so the run keeps its 1000, unlike the Add commands,
    // which lengthen it.
    EXPECT_NEAR(1000.0f, RunLength(run), 0.01f);
    ExpectUndoRestores(before, "Врезка перехода");
}

TEST_F(SegmentCommandsTest, ACutInThatDoesNotFitChangesNothingAndLeavesNoStep)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    // Half the length of 400 is 200, but the point lies 100 from the run's start. The compensator
    // would begin at -100, so the cut-in is refused.
    TSection* point = SegmentAt(run, 0)->InsertPointAt(100.0f, nullptr);
    run->UpdateGeometry();
    document.SelectAt(SegmentAt(run, 0), point->GetIndex(), 4);
    const std::string before = ModelImage();
    TCompense templ;
    templ.Length = 400.0f;
    document.CutInCompensator(templ);
    ExpectSameModel(before);
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    // The refused command must not mark the document as changed either.
    EXPECT_FALSE(document.IsModified());
}

TEST_F(SegmentCommandsTest, APipeWithPointsTurnedIntoAReducerLosesThemWithOneWarning)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    SegmentAt(run, 0)->InsertPointAt(300.0f, nullptr);
    SegmentAt(run, 0)->InsertPointAt(600.0f, nullptr);
    run->UpdateGeometry();
    // The two points at 300 and 600 occupy sections 1 and 2, so the second pipe starts at section
    // 3.
    auto* second = static_cast<TPipe*>(SegmentAt(run, 3));
    second->Dh = 159.0f;
    second->S = 6.0f;
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    const std::string before = ModelImage();
    auto* reducer = new TReducer();
    ASSERT_TRUE(document.ReplaceSegment(reducer));
    // Both points are gone: the five sections 0, 300, 600, 1000 and 2000 are down to three.
    EXPECT_EQ(3, run->GetSectionCount());
    // The run holds the very object that was passed in, so the test does not free it.
    EXPECT_EQ(reducer, SegmentAt(run, 0));
    // Two points were lost, yet the user gets a single balloon.
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ(BalloonWarning, shell.BalloonFlags.back());
    EXPECT_EQ(reducer, document.GetCurrentSegment());
    // Nothing stands before the run start: the missing D1 takes D2.
    EXPECT_EQ(159.0f, reducer->Dh2);
    EXPECT_EQ(159.0f, reducer->Dh1);
    ExpectUndoRestores(before, "Добавление детали");
}

// Replacing the segment at the tee's node is tried twice from the same model, first with a pipe
// and then with a valve, with an Undo between them.
TEST_F(SegmentCommandsTest, AValveAtATeeTakesTheTeeOffWhileAPipeKeepsIt)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    TNode* node = document.GetOrCreateNode(1);
    ASSERT_NE(nullptr, node);
    auto* tee = new TTroinik();
    node->Elements.Append(tee);
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    const std::string before = ModelImage();
    ASSERT_TRUE(document.ReplaceSegment(new TPipe()));
    EXPECT_TRUE(node->Elements.Contains(tee));
    document.Undo();
    ExpectSameModel(before);
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    ASSERT_TRUE(document.ReplaceSegment(new TArmature()));
    EXPECT_FALSE(node->Elements.Contains(tee));
    ExpectUndoRestores(before, "Добавление детали");
    // Undo puts back the same tee object, not a copy, so the step has to keep the removed tee
    // alive; the pointer taken at the start is still good here.
    EXPECT_TRUE(node->Elements.Contains(tee));
}

// What DeleteDetail removes depends on the selected place: at section 0 the tee of node 1 goes, at
// the valve the valve itself turns into a pipe.
TEST_F(SegmentCommandsTest, DeletingTheFirstDetailAtATeeDeletesTheTeeElseTheDetailBecomesPipe)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    ReplaceSectionSegment(run, 1, new TArmature());
    run->RebuildSegmentList();
    TNode* node = document.GetOrCreateNode(1);
    auto* tee = new TTroinik();
    node->Elements.Append(tee);
    document.ProcessRuns(nullptr);
    document.SelectAt(SegmentAt(run, 0), 0, 4);
    ASSERT_TRUE(document.CanDeleteDetail());
    const std::string before = ModelImage();
    document.DeleteDetail();
    EXPECT_FALSE(node->Elements.Contains(tee));
    ExpectUndoRestores(before, "Удаление тройника");

    // The first Undo brought the model back to the image, so the same image serves for this second
    // deletion.
    document.SelectAt(SegmentAt(run, 1), 1, 4);
    document.DeleteDetail();
    auto* pipe = dynamic_cast<TPipe*>(SegmentAt(run, 1));
    ASSERT_NE(nullptr, pipe);
    // The pipe in the valve's place has the 219 of the pipes around it.
    EXPECT_EQ(219.0f, pipe->Dh);
    ExpectUndoRestores(before, "Удаление детали");
}

TEST_F(SegmentCommandsTest, AnElbowFitsAtABendButNotOnAStraightLine)
{
    TSuperElement* run = AddRun(1, 1, 2, 2);
    TElbow templ;
    templ.Dh = 219.0f;
    // At a right angle the arms are as long as the radius, 300 x tan 45 = 300, which fits into
    // legs of 1000. The second check therefore depends on the bend alone.
    templ.R = 300.0f;
    document.SelectAt(SegmentAt(run, 1), 1, 4);
    EXPECT_FALSE(document.CanInsertElbowAtSelection(&templ));
    // Turns the second leg from X to Y, which makes section 1 a corner of 90 degrees.
    run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    run->UpdateGeometry();
    EXPECT_TRUE(document.CanInsertElbowAtSelection(&templ));
}

TEST_F(SegmentCommandsTest, ADeletedValveLeavesAPlainPointWhereItsStemWas)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    auto* valve = new TArmature();
    ReplaceSectionSegment(run, 1, valve);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    valve->AddMiddlePoint(nullptr);
    run->UpdateGeometry();
    ASSERT_NE(nullptr, valve->FindMiddlePoint());
    // Counted with the valve's middle point in it. The same count after the deletion means that
    // the point stayed in the run, now as an ordinary one.
    const std::int32_t sections = run->GetSectionCount();
    document.ProcessRuns(nullptr);
    document.SelectAt(valve, 1, 4);
    const std::string before = ModelImage();
    document.DeleteDetail();
    EXPECT_EQ(sections, run->GetSectionCount());
    EXPECT_EQ(101, SegmentAt(run, 1)->GetKindCode());
    EXPECT_EQ(nullptr, SegmentAt(run, 1)->FindMiddlePoint());
    ExpectUndoRestores(before, "Удаление детали");
}

// A deleted detail takes what stands at its own ends; an elbow gives its
// corner back, so that nothing after the bend moves.
TEST_F(SegmentCommandsTest, ADeletedDetailTakesItsEndElementsAndAnElbowGivesItsCornerBack)
{
    const struct {
        const char* name;
        bool elbow;
    } cases[] = {{"a valve with a flange joint at its start", false}, {"an elbow between two legs", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.DeleteContents();
        // The elbow case needs just the two legs that meet at the corner; the valve case needs a
        // pipe on each side of the valve.
        TSuperElement* run = AddRun(1, 1, 2, c.elbow ? 2 : 3);
        TSegment* detail = nullptr;
        if (c.elbow) {
            run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
            run->UpdateGeometry();
            // With arms of 300 the elbow begins at (700, 0, 0), and that becomes section 1. In
            // both cases the detail therefore starts at section 1, and the steps below can be
            // shared.
            detail = run->InsertElbow(1, 300.0f, nullptr);
        } else {
            detail = new TArmature();
            ReplaceSectionSegment(run, 1, detail);
            run->RebuildSegmentList();
            run->UpdateGeometry();
        }
        ASSERT_NE(nullptr, detail);
        TFlanc* joint = run->GetSection(1)->GetOrCreateFlanc();
        ASSERT_NE(nullptr, joint);
        ASSERT_TRUE(run->GetSection(1)->Elements.Contains(joint));
        const CVector3D endBefore = run->GetSection(run->GetSectionCount() - 1)->Coordinates;
        document.ProcessRuns(nullptr);
        document.SelectAt(detail, 1, 4);
        const std::string before = ModelImage();
        document.DeleteDetail();
        EXPECT_FALSE(run->GetSection(1)->Elements.Contains(joint));
        for (const TSegment* segment : run->GetSegments())
            EXPECT_EQ(101, segment->GetKindCode());
        const CVector3D endAfter = run->GetSection(run->GetSectionCount() - 1)->Coordinates;
        // The end of the run must stay where it was, for the valve as for the elbow.
        EXPECT_NEAR(0.0f, (endAfter - endBefore).Length(), 0.01f);
        if (c.elbow) {
            // The corner (1000, 0, 0) is a vertex again, with a straight leg on
            // each side.
            bool corner = false;
            // The corner is looked up by its coordinates, since its index after the deletion is
            // not what the test is about. If no section lies there the flag stays false.
            for (std::int32_t k = 0; k < run->GetSectionCount(); ++k) {
                const TSection* section = run->GetSection(k);
                if ((section->Coordinates - CVector3D(1000.0f, 0.0f, 0.0f)).Length() < 0.01f)
                    corner = section->Distance == 0.0f && section->Segment != nullptr;
            }
            EXPECT_TRUE(corner);
        }
        // Kept so that Redo can be held against the result of the command itself.
        const std::string deleted = ModelImage();
        ExpectUndoRestores(before, "Удаление детали");
        document.Redo();
        ExpectSameModel(deleted);
    }
}

TEST_F(SegmentCommandsTest, AValveReplacedByAPipeKeepsItsMiddlePointWhileAMassStandsThere)
{
    TSuperElement* run = AddRun(1, 1, 2, 3);
    auto* valve = new TArmature();
    ReplaceSectionSegment(run, 1, valve);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    valve->AddMiddlePoint(nullptr);
    run->UpdateGeometry();
    TSection* middle = valve->FindMiddlePoint();
    ASSERT_NE(nullptr, middle);
    TMass* mass = middle->GetOrCreateMass();
    ASSERT_NE(nullptr, mass);
    const std::int32_t sections = run->GetSectionCount();
    document.ProcessRuns(nullptr);
    document.SelectAt(valve, 1, 4);
    // The mass is selected beforehand, so that the last check can see it leave the selection
    // although it stays in the model.
    document.SelectElement(mass);
    ASSERT_TRUE(document.ReplaceSegment(new TPipe()));
    EXPECT_EQ(101, SegmentAt(run, 1)->GetKindCode());
    EXPECT_EQ(sections, run->GetSectionCount());
    bool massStays = false;
    // Searches the whole run, as the mass may stand at any index; what counts is that the same
    // object is still there.
    for (std::int32_t k = 0; k < run->GetSectionCount(); ++k)
        massStays = massStays || run->GetSection(k)->Elements.Contains(mass);
    EXPECT_TRUE(massStays);
    EXPECT_FALSE(document.GetSelectedElements().Contains(mass));
}

TEST_F(SegmentCommandsTest, AValveCutInWithAStemGetsItsMiddlePointInTheSameStep)
{
    TSuperElement* run = AddRun(1, 1, 2, 1);
    TSection* point = SegmentAt(run, 0)->InsertPointAt(500.0f, nullptr);
    run->UpdateGeometry();
    document.SelectAt(SegmentAt(run, 0), point->GetIndex(), 4);
    const std::string before = ModelImage();
    TArmature templ;
    templ.Length = 300.0f;
    templ.HasStem = 1;
    // The views are told once the point is there.
    bool pointWhenTold = false;
    document.OnUpdate = [&] {
        // The callback may come while the run is in any state, hence the test on the section count
        // before section 1 is read. The flag keeps the answer of the latest call and stays false
        // if no call comes.
        const TSegment* cut = run->GetSectionCount() > 1 ? SegmentAt(run, 1) : nullptr;
        pointWhenTold = cut != nullptr && cut->FindMiddlePoint() != nullptr;
    };
    document.CutInValve(templ);
    // The callback refers to locals of this test and must not outlive them. Removing it here also
    // keeps the Undo below from overwriting the flag.
    document.OnUpdate = nullptr;
    auto* valve = dynamic_cast<TArmature*>(SegmentAt(run, 1));
    ASSERT_NE(nullptr, valve);
    EXPECT_EQ(1, valve->HasStem);
    EXPECT_NE(nullptr, valve->FindMiddlePoint());
    EXPECT_TRUE(pointWhenTold);
    ExpectUndoRestores(before, "Врезка арматуры");
}

} // namespace
