// Node queries (angles, elbow fit, plain joints) and the node upkeep after
// reading an older project.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include <unistd.h>

#include "Cap.h"
#include "Elbow.h"
#include "JunctionTestSupport.h"
#include "Marker.h"
#include "RunEditUndo.h"
#include "Support.h"
#include "Troinik.h"

namespace {
using NodeUpkeepTest = JunctionTest;
constexpr double Pi = std::numbers::pi;

TEST_F(NodeUpkeepTest, RunEndNodeNumbersAscendAndAreDistinct)
{
    std::vector<std::int32_t> numbers;
    EXPECT_EQ(0, pipeline->CollectRunEndNodeNumbers(numbers));
    EXPECT_TRUE(numbers.empty());
    // The two runs have four ends but share node 3, so three numbers are expected. The first run
    // goes from 5 to 3, which shows that the result is sorted and not in order of discovery.
    AddRun(5, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* hidden = AddRun(3, 9, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    EXPECT_EQ(3, pipeline->CollectRunEndNodeNumbers(numbers));
    EXPECT_EQ((std::vector<std::int32_t>{3, 5, 9}), numbers);
    // The argument selects whether only visible ends count. With everything shown both answers
    // agree.
    EXPECT_EQ(3, pipeline->CountRunEndNodes(false));
    EXPECT_EQ(3, pipeline->CountRunEndNodes(true));
    // Node 9 is reached only by a hidden pipe; node 3 stays shown by the other run.
    hidden->GetSection(0)->Segment->SetVisible(false);
    EXPECT_EQ(2, pipeline->CountRunEndNodes(true));
    EXPECT_EQ(3, pipeline->CountRunEndNodes(false));
}

TEST_F(NodeUpkeepTest, AngleBetweenTwoSegmentsAtANode)
{
    struct Case {
        CVector3D outgoing;
        double angle;
    };
    // The angle is measured between the two pipes as seen from the node, not as a change of
    // direction. Going straight on gives Pi, and an outgoing pipe along (-500, 500) lies 45
    // degrees from the incoming one, which leads back along -x.
    for (const Case c : {Case{CVector3D(1000.0f, 0.0f, 0.0f), Pi}, Case{CVector3D(0.0f, 700.0f, 0.0f), Pi / 2},
                         Case{CVector3D(-500.0f, 500.0f, 0.0f), Pi / 4}}) {
        // Starts each case with a fresh model. Runs left from the case before would also meet at
        // node 2, and with more than two segments the answer is 0.
        SetUp();
        AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
        AddRun(2, 3, CVector3D(), {c.outgoing});
        EXPECT_NEAR(c.angle, pipeline->GetAngleAtNode(2), 1e-4);
    }
    AddRun(2, 4, CVector3D(), {CVector3D(0.0f, 0.0f, 1000.0f)});
    EXPECT_FLOAT_EQ(0.0f, pipeline->GetAngleAtNode(2)); // three meet
}

TEST_F(NodeUpkeepTest, ElbowFitAtANode)
{
    struct Case {
        CVector3D outgoing;
        float radius; // 0: no template
        bool fits;
    };
    // The elbow's arm is R * tan(turn / 2), which for a right angle is R itself. Legs of 1000
    // therefore take R = 1000 but not 1001. The radius must also exceed half the diameter of 159,
    // so 79.5 is refused and 80 accepted.
    const Case cases[] = {
        {CVector3D(1000.0f, 0.0f, 0.0f), 0.0f, false},  // straight on
        {CVector3D(-1000.0f, 0.0f, 0.0f), 0.0f, false}, // folds back
        {CVector3D(0.0f, 1000.0f, 0.0f), 0.0f, true},
        {CVector3D(0.0f, 1000.0f, 0.0f), 1000.0f, true},  // legs exactly R
        {CVector3D(0.0f, 1000.0f, 0.0f), 1001.0f, false}, // legs shorter than R
        {CVector3D(0.0f, 1000.0f, 0.0f), 79.5f, false},   // half the diameter
        {CVector3D(0.0f, 1000.0f, 0.0f), 80.0f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
        AddRun(2, 3, CVector3D(), {c.outgoing});
        // Serves as a template for radius and diameter; it is not placed in the run. Cases with
        // radius 0 pass null instead.
        TElbow elbow;
        elbow.R = c.radius;
        elbow.Dh = 159.0f;
        EXPECT_EQ(c.fits, pipeline->CanPlaceElbowAtNode(2, c.radius > 0.0f ? &elbow : nullptr)) << c.radius;
    }
    // Continues with the model of the last case, whose second run ends at node 3 along y. The new
    // run leaves along z, so the angle itself would allow an elbow, and the refusal comes from the
    // segment type.
    TSuperElement* third = AddRun(3, 4, CVector3D(), {CVector3D(0.0f, 0.0f, 1000.0f)});
    ReplaceSegment(third, 0, new TElbow());
    EXPECT_FALSE(pipeline->CanPlaceElbowAtNode(3, nullptr)); // an elbow is no straight pipe
}

TEST_F(NodeUpkeepTest, PlainJoints)
{
    // The runs meet at a right angle: a plain joint need not be straight, it needs two runs and
    // nothing on the node that makes it special.
    AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(2, 3, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)});
    EXPECT_TRUE(pipeline->IsPlainJoint(2)); // no node object at all
    // Only one run ends here, so there is nothing to join.
    EXPECT_FALSE(pipeline->IsPlainJoint(1));
    AttachToNode(2, new TMertvOpor());
    // A support does not spoil a plain joint, whereas the tee added next does.
    EXPECT_TRUE(pipeline->IsPlainJoint(2));
    AttachToNode(2, new TTroinik());
    EXPECT_FALSE(pipeline->IsPlainJoint(2));
    AttachToNode(3, new TCap());
    EXPECT_FALSE(pipeline->IsPlainJoint(3));
}

TEST_F(NodeUpkeepTest, TeeNodesAndBranchAngle)
{
    AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* branch = AddRun(2, 4, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)});
    pipeline->ProcessRuns(nullptr); // builds the node index
    // The 7 put in beforehand shows that numbers are merged into the list in ascending order, and
    // that the result counts the whole list, 2, not the one number found.
    std::vector<std::int32_t> numbers{7};
    EXPECT_EQ(2, pipeline->CollectTeeNodeNumbers(numbers));
    EXPECT_EQ((std::vector<std::int32_t>{2, 7}), numbers);
    // Square to the main line gives 0.
    EXPECT_NEAR(0.0, pipeline->GetTeeBranchAngle(2), 1e-3);
    // Node 1 is no tee and also gives 0, so the value alone does not tell a square branch from a
    // missing one.
    EXPECT_FLOAT_EQ(0.0f, pipeline->GetTeeBranchAngle(1));

    // A stub-piece tee on node 2 takes in every end segment there.
    std::vector<TSegment*> segments;
    // Three pipes meet here, but without a tee element on the node nothing is collected.
    EXPECT_EQ(0, pipeline->CollectSegmentsAtType2Tee(branch->GetSection(0)->Segment, segments));
    AttachToNode(2, new TTroinik())->Form = TeeFormDetail;
    // One end segment from each of the three runs, including the one asked about.
    EXPECT_EQ(3, pipeline->CollectSegmentsAtType2Tee(branch->GetSection(0)->Segment, segments));
}

TEST_F(NodeUpkeepTest, BranchAngleIsSignedAgainstTheMainLine)
{
    struct Case {
        float degrees;
        double angle;
    };
    // The result is the branch's direction less 90 degrees: 60 gives -30, which is -Pi / 6, and
    // 120 gives +30. A branch leaning towards the outgoing main pipe is negative.
    for (const Case c : {Case{60.0f, -Pi / 6}, Case{120.0f, Pi / 6}, Case{45.0f, -Pi / 4}}) {
        SetUp();
        AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
        AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
        const float a = c.degrees * std::numbers::pi_v<float> / 180.0f;
        AddRun(2, 4, CVector3D(), {CVector3D(1000.0f * std::cos(a), 1000.0f * std::sin(a), 0.0f)});
        EXPECT_NEAR(c.angle, pipeline->GetTeeBranchAngle(2), 1e-3) << c.degrees;
    }
}

TEST_F(NodeUpkeepTest, BareAndOrphanedNodesAreDeleted)
{
    AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TMertvOpor* kept = AttachToNode(1, new TMertvOpor());
    AttachToNode(5, new TMertvOpor()); // no run ends at 5 any more
    pipeline->GetOrCreateNode(2);      // carries nothing
    // A node must both have a run end and carry an element to survive. Node 5 has a support but no
    // run, and node 2 has a run but no element, so only node 1 is left.
    pipeline->DeleteBareNodes();
    ASSERT_EQ(1, pipeline->GetNodes().GetCount());
    EXPECT_EQ(kept, pipeline->FindNode(1)->Elements.First());
}

TEST_F(NodeUpkeepTest, RunEndMarkersGoToTheNodes)
{
    TSuperElement* a = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    auto* first = new TMarker();
    // Markers on the first and last section stand for the run's two ends, one where the node has
    // no marker yet and one where it already has.
    a->GetSection(0)->Elements.Append(first);
    auto* last = new TMarker();
    a->GetSection(1)->Elements.Append(last);
    TMarker* there = AttachToNode(2, new TMarker());

    // Node 1 does not exist before this call; it is created to receive the marker.
    pipeline->MoveRunEndMarkersToNodes();
    EXPECT_TRUE(a->GetSection(0)->Elements.IsEmpty());
    EXPECT_TRUE(a->GetSection(1)->Elements.IsEmpty());
    ASSERT_NE(nullptr, pipeline->FindNode(1));
    // The marker object itself is moved, not copied, and its node pointer is set along with it.
    EXPECT_EQ(first, pipeline->FindNode(1)->Elements.First());
    EXPECT_EQ(pipeline->FindNode(1), first->GetNode());
    // The node's own marker stays, the section's is dropped.
    ASSERT_EQ(1, pipeline->FindNode(2)->Elements.GetCount());
    EXPECT_EQ(there, pipeline->FindNode(2)->Elements.First());
}

// Sets up a right-angled elbow whose arm equals its radius, 200. The approach of 800 plus the arm
// puts the corner at 1000, and the points are stored as 500 and 800 from that corner, which is 300
// and 600 from the elbow's end.
class ElbowPointsTest : public JunctionTest {
protected:
    // 0 - vertex with elbow (arm 200) - points at 300 and 600 - end.
    TSuperElement* BuildRun()
    {
        auto* run = new TSuperElement(pipeline.get());
        run->SetStartNode(1);
        run->SetEndNode(2);
        auto add = [run](const CVector3D& increment, float distance, TSegment* segment) {
            auto* s = new TSection();
            s->Increment = increment;
            s->Distance = distance;
            s->Segment = segment;
            run->AddSection(s);
        };
        add(CVector3D(), 0.0f, Pipe(159.0f, 6.0f));
        auto* elbow = new TElbow();
        elbow->R = 200.0f;
        // The first half of the elbow, up to the corner. The second half is the increment of the
        // next section.
        elbow->MiddleSection.Increment = CVector3D(200.0f, 0.0f, 0.0f);
        add(CVector3D(800.0f, 0.0f, 0.0f), 0.0f, elbow);
        add(CVector3D(0.0f, 200.0f, 0.0f), 0.0f, Pipe(159.0f, 6.0f));
        add(CVector3D(), 500.0f, nullptr);
        add(CVector3D(), 800.0f, nullptr);
        add(CVector3D(0.0f, 1000.0f, 0.0f), 0.0f, nullptr);
        // Sections are put in one by one above, so the segment list is built once they are all
        // there and before the run joins the pipeline.
        run->RebuildSegmentList();
        run->SetNumber(1);
        pipeline->AppendRun(run);
        return run;
    }
};

TEST_F(ElbowPointsTest, PointsBehindAnElbowCountFromItsEnd)
{
    TSuperElement* run = BuildRun();
    // Takes the arm of 200 off the points behind the elbow: 500 becomes 300 and 800 becomes 600.
    // The run's end has distance 0 and must stay so instead of going to -200.
    pipeline->ShiftPointsAfterElbows();
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(3)->Distance);
    EXPECT_FLOAT_EQ(600.0f, run->GetSection(4)->Distance);
    EXPECT_FLOAT_EQ(0.0f, run->GetSection(5)->Distance);
}

// Reading a project of an older release puts the upkeep to work.
TEST_F(ElbowPointsTest, ReadingAnOlderProjectRunsTheUpkeep)
{
    TSuperElement* run = BuildRun();
    run->UpdateGeometry();
    // Shows later whether the marker was moved to node 1 or stayed on the section.
    run->GetSection(0)->Elements.Append(new TMarker());
    // The process number keeps test processes running at the same time from writing to one file.
    const std::string path = testing::TempDir() + "kestrune_upkeep_" + std::to_string(::getpid()) + ".kep";
    const std::int32_t releases[] = {201905, 202311, ProgramRelease};
    for (std::int32_t release : releases) {
        ASSERT_TRUE(pipeline->SaveToFile(path.c_str(), release)) << release;
        TPipeline loaded;
        // The global is pointed at the pipeline being loaded for the time of the read. It is set
        // back before the first ASSERT, because loaded is destroyed at the end of the round and
        // the global would be left dangling.
        CurrentPipeline = &loaded;
        loaded.LoadFromFile(path.c_str());
        CurrentPipeline = pipeline.get();
        ASSERT_EQ(1, loaded.GetRuns().GetCount());
        const TSuperElement* read = loaded.GetRuns().First();
        // Older releases store the distance from the elbow's corner.
        EXPECT_FLOAT_EQ(500.0f, read->GetSection(3)->Distance) << release;
        const TNode* node = loaded.FindNode(1);
        // Node 1 may be absent when nothing was moved, so the pointer is tested before the search.
        const bool moved = node != nullptr && node->FindElementOfKind(201) != nullptr;
        // Markers move to the nodes for 201905 but not for the two later releases tried here.
        EXPECT_EQ(release <= 201905, moved) << release;
    }
    std::remove(path.c_str());
}
} // namespace

namespace {
// Runs 1 - 2 and 2 - 3 along x; run 4 - 2 comes down to node 2 through an
// elbow of radius 250.
class NodeMoveTest : public JunctionTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because it provides the pipeline that the runs are
        // added to.
        JunctionTest::SetUp();
        in = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
        out = AddRun(2, 3, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
        bent = AddRun(4, 2, CVector3D(0.0f, 1000.0f, 0.0f),
                      {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, -1000.0f, 0.0f)});
        // The corner of the third run is at (1000, 1000), with legs of 1000 on both sides, so a
        // radius of 250 fits easily at first.
        ASSERT_NE(nullptr, bent->InsertElbow(1, 250.0f, nullptr));
        bent->UpdateGeometry();
    }
    TSuperElement* in = nullptr;
    TSuperElement* out = nullptr;
    TSuperElement* bent = nullptr;
};

TEST_F(NodeMoveTest, EveryRunEndAtTheNodeMovesOrNoneDoes)
{
    const TRunState before[3] = {CaptureRun(*in), CaptureRun(*out), CaptureRun(*bent)};
    // Far back along x the elbow's arm would not fit on its legs.
    EXPECT_FALSE(pipeline->SetEndIncrementsAtNode(2, -1500.0f, 0.0f, 0.0f, nullptr, true));
    // A shift of zero also returns false, so false does not necessarily mean that the move is
    // impossible.
    EXPECT_FALSE(pipeline->SetEndIncrementsAtNode(2, 0.0f, 0.0f, 0.0f, nullptr, false));
    // The first two runs could have followed the move that failed on the elbow. Comparing all
    // three shows that none is changed until every one is known to fit.
    ExpectRunLike(before[0], *in);
    ExpectRunLike(before[1], *out);
    ExpectRunLike(before[2], *bent);

    EXPECT_TRUE(pipeline->SetEndIncrementsAtNode(2, 0.0f, 200.0f, 0.0f, nullptr, false));
    ExpectRunLike(before[1], *out); // only asked

    TUndoRecord undo;
    ASSERT_TRUE(pipeline->SetEndIncrementsAtNode(2, 0.0f, 200.0f, 0.0f, &undo, true));
    // The first and third run end at the node and the second starts there, so all three of these
    // sections must land on the same point, (1000, 200).
    for (const TSection* end : {in->GetLastSection(), out->GetFirstSection(), bent->GetLastSection()}) {
        EXPECT_NEAR(1000.0f, end->Coordinates.x, 0.01f);
        EXPECT_NEAR(200.0f, end->Coordinates.y, 0.01f);
    }
    // The far ends stay.
    EXPECT_NEAR(2000.0f, out->GetLastSection()->Coordinates.x, 0.01f);
    EXPECT_NEAR(0.0f, out->GetLastSection()->Coordinates.y, 0.01f);
    EXPECT_NEAR(0.0f, in->GetFirstSection()->Coordinates.y, 0.01f);

    // The undo record filled by the move holds enough to bring back all three runs. Geometry is
    // worked out again before each comparison.
    RestoreSnapshots(undo);
    TSuperElement* runs[3] = {in, out, bent};
    for (int k = 0; k < 3; ++k) {
        runs[k]->UpdateGeometry();
        ExpectRunLike(before[k], *runs[k]);
    }
    // With no run end to move there is nothing that can fail, so the answer is true.
    EXPECT_TRUE(pipeline->SetEndIncrementsAtNode(99, 0.0f, 200.0f, 0.0f, nullptr, true)); // no run ends there
}
} // namespace

namespace {
TEST_F(NodeUpkeepTest, UnusedNodesAreRemovedAndTheOthersStay)
{
    AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    pipeline->GetOrCreateNode(1);
    pipeline->GetOrCreateNode(7);
    pipeline->GetOrCreateNode(8)->GetOrCreateMarker();
    // Milder than DeleteBareNodes: a run end or an element is enough to keep a node. Node 1 is
    // bare and node 8 has no run, yet both stay; node 7 has neither and goes.
    pipeline->RemoveUnusedNodes();
    EXPECT_NE(nullptr, pipeline->FindNode(1)); // a run starts there
    EXPECT_EQ(nullptr, pipeline->FindNode(7));
    EXPECT_NE(nullptr, pipeline->FindNode(8)); // it carries an element
}
} // namespace
