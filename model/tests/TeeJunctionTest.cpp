// Classifying three-run junctions and the tee queries built on it.
#include <cmath>
#include <numbers>

#include "Armature.h"
#include "Elbow.h"
#include "Ground.h"
#include "JunctionTestSupport.h"
#include "PointValues.h"
#include "Rigid.h"
#include "RunEditUndo.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {
// A vector in the XY plane, turned from the X axis towards Y; 90 degrees gives (0, 1000, 0) up to
// rounding.
CVector3D AtAngle(float degrees, float length = 1000.0f)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return CVector3D(length * std::cos(a), length * std::sin(a), 0.0f);
}

// Holds the three runs that meet at node 2. The pointers are null until BuildTee or the test
// itself fills them, and a repeated SetUp leaves them pointing at the former model until the runs
// are built again.
class TeeJunctionTest : public JunctionTest {
protected:
    // Main line 1 - 2 - 3 along x through node 2, the branch 2 - 4 at the
    // angle to it.
    void BuildTee(float branchDegrees = 90.0f)
    {
        // This run ends at node 2 while the other two start there, so the classification has to
        // handle both ends of a run.
        mainIn = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
        mainOut = AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
        // The branch is 89 x 4, and the main runs keep the fixture's usual 159 x 6.
        branch = AddRun(2, 4, CVector3D(), {AtAngle(branchDegrees)}, 89.0f, 4.0f);
    }
    // Sets only the form. The sizes and the design type stay as the constructor left them, so a
    // test that depends on the type sets it itself.
    TTroinik* TeeOfForm(std::int32_t node, std::int32_t form)
    {
        auto* tee = AttachToNode(node, new TTroinik());
        tee->Form = form;
        return tee;
    }

    TSuperElement* mainIn = nullptr;
    TSuperElement* mainOut = nullptr;
    TSuperElement* branch = nullptr;
};

// Result 0 stands for a junction without defects. Runs and segments come in the same order, the
// straight pair first and the branch last, and callers rely on index 2 being the branch.
TEST_F(TeeJunctionTest, RegularTeeGivesMainLineFirstAndBranchLast)
{
    BuildTee();
    std::vector<TSuperElement*> runs;
    std::vector<TSegment*> segments;
    EXPECT_EQ(0, pipeline->FindTeeRunsAtNode(2, &runs, &segments));
    EXPECT_EQ((std::vector<TSuperElement*>{mainIn, mainOut, branch}), runs);
    EXPECT_EQ((std::vector<TSegment*>{mainIn->GetSection(0)->Segment, mainOut->GetSection(0)->Segment,
                                      branch->GetSection(0)->Segment}),
              segments);
    EXPECT_TRUE(pipeline->IsRegularTeeNode(2));
    EXPECT_FALSE(pipeline->IsUnusableTeeNode(2));
    EXPECT_NEAR(std::numbers::pi / 2, pipeline->GetTeeMainBranchAngle(2), 1e-4);
}

// The branch is added second and runs into the node instead of out of it. The order of the result
// must come from the directions, not from the order in the model.
TEST_F(TeeJunctionTest, BranchListedBetweenTheMainRunsMovesToTheEnd)
{
    mainIn = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    branch = AddRun(4, 2, CVector3D(0.0f, 1000.0f, 0.0f), {CVector3D(0.0f, -1000.0f, 0.0f)});
    mainOut = AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    std::vector<TSuperElement*> runs;
    EXPECT_EQ(0, pipeline->FindTeeRunsAtNode(2, &runs, nullptr));
    EXPECT_EQ((std::vector<TSuperElement*>{mainIn, mainOut, branch}), runs);
}

// Cos 89.5° is about 0.0087 and passes the limit of 0.01, while cos 89° is about 0.0175 and gives
// 4. With 4 a junction is neither regular nor unusable, a state between the two that other calls
// treat separately.
TEST_F(TeeJunctionTest, BranchAngleDecidesBetweenSquareAndNot)
{
    struct Case {
        float degrees;
        int flags;
    };
    // |cos| up to 0.01 is square; a Y without a straight pair has no main line.
    for (const Case c : {Case{90.0f, 0}, Case{89.5f, 0}, Case{90.5f, 0}, Case{89.0f, 4}, Case{45.0f, 4}}) {
        // A new model for each angle, otherwise the runs of the previous pass would also meet at
        // node 2.
        SetUp();
        BuildTee(c.degrees);
        EXPECT_EQ(c.flags, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr)) << c.degrees;
        EXPECT_EQ(c.flags == 4, !pipeline->IsRegularTeeNode(2) && !pipeline->IsUnusableTeeNode(2));
    }
    SetUp();
    AddRun(2, 1, CVector3D(), {AtAngle(0.0f)});
    AddRun(2, 3, CVector3D(), {AtAngle(120.0f)});
    // The rigid piece would be a defect of its own, yet the result is 2 alone: without a straight
    // pair the end segments add nothing to it.
    ReplaceSegment(AddRun(2, 4, CVector3D(), {AtAngle(240.0f)}), 0, new TRigid());
    EXPECT_EQ(2, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr));
    EXPECT_TRUE(pipeline->IsUnusableTeeNode(2));
}

// Follows the count of runs at node 2 through one, two, three and four; only three make a
// junction, the others give 1.
TEST_F(TeeJunctionTest, NotThreeRunsIsNoJunction)
{
    AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    EXPECT_EQ(1, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr));
    // A loop from the node back to itself counts once: two runs.
    TSuperElement* loop =
        AddRun(2, 2, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f), CVector3D(0.0f, -1000.0f, 0.0f)});
    EXPECT_EQ(1, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr));
    TSuperElement* out = AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    std::vector<TSuperElement*> runs;
    EXPECT_EQ(0, pipeline->FindTeeRunsAtNode(2, &runs, nullptr)); // three, the loop as branch
    EXPECT_EQ(loop, runs[2]);
    EXPECT_EQ(out, runs[1]);
    AddRun(2, 5, CVector3D(), {CVector3D(0.0f, 0.0f, 1000.0f)});
    EXPECT_EQ(1, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr)); // four
    // The angle query gives zero rather than failing when there is no junction to measure.
    EXPECT_FLOAT_EQ(0.0f, pipeline->GetTeeMainBranchAngle(2));
}

// The value 8 reports main pipes of unequal size, here walls of 6 and 8. The value 16 reports a
// main end segment that is not a plain pipe, even an elbow of the matching 159 x 6. A rigid piece
// also gives 16 but is left out of the segments, so that list may hold two entries instead of
// three.
TEST_F(TeeJunctionTest, EndSegmentDefects)
{
    BuildTee();
    ReplaceSegment(mainOut, 0, Pipe(159.0f, 8.0f));
    EXPECT_EQ(8, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr));

    auto* elbow = new TElbow();
    elbow->Dh = 159.0f;
    elbow->S = 6.0f;
    ReplaceSegment(mainOut, 0, elbow);
    std::vector<TSegment*> segments;
    EXPECT_EQ(16, pipeline->FindTeeRunsAtNode(2, nullptr, &segments));
    EXPECT_EQ(3u, segments.size()); // the elbow is still given out

    ReplaceSegment(mainOut, 0, new TRigid());
    segments.clear();
    EXPECT_EQ(16, pipeline->FindTeeRunsAtNode(2, nullptr, &segments));
    EXPECT_EQ((std::vector<TSegment*>{mainIn->GetSection(0)->Segment, branch->GetSection(0)->Segment}), segments);
}

// The branch starts with a rigid piece of 100, followed by a pipe of 900. The pipe behind it
// stands for the branch, both in the classification and in the search for adjacent pipes.
TEST_F(TeeJunctionTest, RigidPieceAtTheBranchStartIsPassedOver)
{
    mainIn = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    mainOut = AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    branch = AddRun(2, 4, CVector3D(), {CVector3D(0.0f, 100.0f, 0.0f), CVector3D(0.0f, 900.0f, 0.0f)}, 89.0f, 4.0f);
    ReplaceSegment(branch, 0, new TRigid());
    std::vector<TSegment*> segments;
    EXPECT_EQ(0, pipeline->FindTeeRunsAtNode(2, nullptr, &segments));
    ASSERT_EQ(3u, segments.size());
    EXPECT_EQ(branch->GetSection(1)->Segment, segments[2]);

    TPipe main, side;
    TSegment* found[3] = {};
    ASSERT_TRUE(pipeline->FindTeeAdjacentPipes(2, &main, &side, found));
    EXPECT_EQ(branch->GetSection(1)->Segment, found[2]);
    EXPECT_FLOAT_EQ(89.0f, side.Dh);
    // The pipe filled in by the call is a copy, yet it must still name the run it came from.
    EXPECT_EQ(branch, side.GetRun());
}

// The query fills one description for both main pipes, so it can only answer when they are equal.
// Walls of 6 and 8 make it return false. The array of segments may be left out.
TEST_F(TeeJunctionTest, AdjacentPipesNeedEqualMainPipes)
{
    BuildTee();
    TPipe main, side;
    TSegment* found[3] = {};
    ASSERT_TRUE(pipeline->FindTeeAdjacentPipes(2, &main, &side, found));
    EXPECT_FLOAT_EQ(159.0f, main.Dh);
    EXPECT_FLOAT_EQ(6.0f, main.S);
    EXPECT_FLOAT_EQ(4.0f, side.S);
    EXPECT_EQ(mainOut->GetSection(0)->Segment, found[1]);

    ReplaceSegment(mainOut, 0, Pipe(159.0f, 8.0f));
    EXPECT_FALSE(pipeline->FindTeeAdjacentPipes(2, &main, &side, nullptr));
}

// With the last argument false only the point on the stub leg counts; with true the vertex at the
// tee's node counts as well. Once the form is that of a plain tee, both answers turn false.
TEST_F(TeeJunctionTest, StubLegsBelongToTeesWithStubPieces)
{
    BuildTee();
    // The branch: node 2, a point at 50, a vertex, the end at node 4.
    branch->InsertSection(1)->Distance = 50.0f;
    branch->RebuildSegmentList();
    branch->UpdateGeometry();
    TTroinik* tee = TeeOfForm(2, TeeFormDetail);

    EXPECT_TRUE(pipeline->IsOnTeeStubLeg(branch, 1, false));
    EXPECT_FALSE(pipeline->IsOnTeeStubLeg(branch, 0, false)); // a vertex
    EXPECT_TRUE(pipeline->IsOnTeeStubLeg(branch, 0, true));
    EXPECT_FALSE(pipeline->IsOnTeeStubLeg(branch, 2, true)); // node 4 holds no tee
    // An index outside the run gets the answer false.
    EXPECT_FALSE(pipeline->IsOnTeeStubLeg(branch, -1, true));
    tee->Form = TeeFormTee;
    EXPECT_FALSE(pipeline->IsOnTeeStubLeg(branch, 1, false));
    EXPECT_FALSE(pipeline->IsOnTeeStubLeg(branch, 0, true));
}

// The symbol follows what stands on the node: 0 for nothing, 4 for a plain tee, 19 for an insert.
TEST_F(TeeJunctionTest, NodeSymbols)
{
    BuildTee();
    // The view asks under its own name; both answer alike, keyed by the form
    // (a plain tee keeps the design type 1 it is made with).
    const auto expectSymbol = [&](int expected) {
        EXPECT_EQ(expected, pipeline->GetNodeSymbol(2));
        EXPECT_EQ(expected, pipeline->GetJunctionKind(2));
    };
    expectSymbol(0); // no node object
    TTroinik* tee = TeeOfForm(2, TeeFormTee);
    tee->Type = 1;
    expectSymbol(4);
    tee->Form = TeeFormInsert;
    tee->Type = 2;
    expectSymbol(19);
    // The tee is still on the node, so the vessel's symbol takes precedence over it.
    AttachToNode(2, new TVessel());
    expectSymbol(5);
}

// Node 2 loses its tee but keeps the vessel. At node 3 only two runs meet, so the tee there goes
// too, and the node object, empty after that, is removed with it. The second call returns false
// because nothing is left to remove.
TEST_F(TeeJunctionTest, InvalidJunctionElementsAreRemoved)
{
    BuildTee(89.0f); // flags 4: a vessel nozzle may stay, a tee may not
    TeeOfForm(2, TeeFormTee);
    AttachToNode(2, new TVessel());
    AddRun(3, 5, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TeeOfForm(3, TeeFormTee); // two runs there
    EXPECT_TRUE(pipeline->RemoveInvalidJunctionElements());
    ASSERT_NE(nullptr, pipeline->FindNode(2));
    EXPECT_EQ(nullptr, pipeline->FindNode(2)->FindElementOfKind(4));
    EXPECT_NE(nullptr, pipeline->FindNode(2)->FindElementOfKind(5));
    EXPECT_EQ(nullptr, pipeline->FindNode(3)); // left bare
    EXPECT_FALSE(pipeline->RemoveInvalidJunctionElements());
}

TEST_F(TeeJunctionTest, RegularTeeAtAnExternalNode)
{
    BuildTee();
    pipeline->cExtNode = 2;
    // With a count of 2 the nodes 1 and 2 are external, and the tee junction is at node 2. With a
    // count of 1 only node 1 is left, where a single run ends.
    EXPECT_TRUE(pipeline->HasRegularTeeAtExternalNode());
    pipeline->cExtNode = 1;
    EXPECT_FALSE(pipeline->HasRegularTeeAtExternalNode());
}
} // namespace

namespace {
// Adds a filled-in tee to the junction fixture. Its walls of 8 and 5 differ from the 6 and 4 of
// the runs, so a stub can be told from the pipe it was cut out of.
class TeePlacementTest : public TeeJunctionTest {
protected:
    static void Fill(TTroinik& tee)
    {
        tee.Form = TeeFormDetail;
        // The main length is shared by both sides of the node, so each main stub is 400 / 2 = 200
        // long. The branch stub takes the whole of Lst.
        tee.Lmag = 400.0f;
        tee.Lst = 150.0f;
        tee.Dmag = 159.0f;
        tee.Smag = 8.0f;
        tee.Dst = 89.0f;
        tee.Sst = 5.0f;
        tee.Density = 7.85f;
        tee.ByMass = 0;
    }
};

// Placing the tee splits the pipe at the node in each run, which raises the sections from two to
// three. Removing it merges the stubs back, and the runs have two sections and their old wall
// again.
TEST_F(TeePlacementTest, StubsAreCutFromTheThreePipes)
{
    BuildTee();
    TTroinik tee;
    Fill(tee);
    ASSERT_TRUE(pipeline->CanPlaceTee(2, &tee));
    TUndoRecord undo;
    TTroinik* placed = pipeline->PlaceTee(2, &tee, &undo);
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(placed, pipeline->FindNode(2)->FindElementOfKind(4));
    EXPECT_FLOAT_EQ(400.0f, placed->Lmag);
    EXPECT_FALSE(undo.IsEmpty());

    struct Stub {
        TSuperElement* run;
        std::int32_t section; // where the stub starts
        float length, diameter, wall;
    };
    // The first run ends at the node, so its stub starts at section 1; the other two begin there
    // and have it at section 0.
    for (const Stub s : {Stub{mainIn, 1, 200.0f, 159.0f, 8.0f}, Stub{mainOut, 0, 200.0f, 159.0f, 8.0f},
                         Stub{branch, 0, 150.0f, 89.0f, 5.0f}}) {
        ASSERT_EQ(3, s.run->GetSectionCount());
        const auto* stub = dynamic_cast<const TPipe*>(s.run->GetSection(s.section)->Segment);
        ASSERT_NE(nullptr, stub);
        EXPECT_NEAR(s.length, stub->GetLength(), 0.01f);
        EXPECT_FLOAT_EQ(s.diameter, stub->Dh);
        EXPECT_FLOAT_EQ(s.wall, stub->S);
        const double r = 0.5 * s.diameter;
        // The weight follows from the tee's size and density. For 159 x 8 the radii are 79.5 and
        // 71.5, the difference of their squares is 1208, and the product comes to about 0.2923.
        EXPECT_NEAR((r * r - (r - s.wall) * (r - s.wall)) * 7.85 * 3.081902e-5, stub->Qmat, 1e-6);
    }
    // The far pieces keep the pipe they were.
    EXPECT_FLOAT_EQ(6.0f, static_cast<const TPipe*>(mainIn->GetSection(0)->Segment)->S);
    // The junction must still classify as regular with stubs as its end segments, since both main
    // stubs have the same size.
    EXPECT_EQ(0, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr));

    pipeline->RemoveTee(2, nullptr);
    EXPECT_EQ(nullptr, pipeline->FindNode(2)->FindElementOfKind(4));
    for (TSuperElement* run : {mainIn, mainOut, branch})
        EXPECT_EQ(2, run->GetSectionCount());
    const auto* merged = static_cast<const TPipe*>(mainOut->GetSection(0)->Segment);
    EXPECT_FLOAT_EQ(6.0f, merged->S);
    EXPECT_NEAR(1000.0f, merged->GetLength(), 0.01f);
}

// A soil boundary at a stub's joint survives the removal: the joint stays as a
// point of one straight leg and the stub takes the neighbour's pipe; with
// one soil on both sides the stub merges away.
TEST_F(TeePlacementTest, RemovalKeepsTheJointWhereTheSoilChanges)
{
    struct Case {
        const char* name;
        std::int32_t atStub, beyond; // soil model kind, -1 no soil
        bool jointKept;
    };
    for (const Case c : {Case{"neighbour only", -1, 1, true}, Case{"stub only", 1, -1, true},
                         Case{"different soils", 1, 2, true}, Case{"same soil", 1, 1, false}}) {
        // Each case needs a junction without a tee and without soil from the case before.
        SetUp();
        BuildTee();
        TTroinik tee;
        Fill(tee);
        ASSERT_NE(nullptr, pipeline->PlaceTee(2, &tee, nullptr)) << c.name;
        ASSERT_EQ(3, mainOut->GetSectionCount()) << c.name;
        const auto soil = [](std::int32_t kind) {
            auto* ground = new TGround();
            ground->GrnExist = kind;
            return ground;
        };
        // Sections 0 and 1 are the two sides of the stub's joint, so the cases differ only in the
        // soil on either side of it.
        if (c.atStub >= 0)
            mainOut->GetSection(0)->AttachElement(soil(c.atStub));
        if (c.beyond >= 0)
            mainOut->GetSection(1)->AttachElement(soil(c.beyond));

        pipeline->RemoveTee(2, nullptr);
        EXPECT_EQ(nullptr, pipeline->FindNode(2)->FindElementOfKind(4)) << c.name;
        // The incoming main run carries no soil in any case, so its stub merges away every time.
        EXPECT_EQ(2, mainIn->GetSectionCount()) << c.name;
        ASSERT_EQ(c.jointKept ? 3 : 2, mainOut->GetSectionCount()) << c.name;
        const auto* stub = static_cast<const TPipe*>(mainOut->GetSection(0)->Segment);
        EXPECT_FLOAT_EQ(159.0f, stub->Dh) << c.name;
        EXPECT_FLOAT_EQ(6.0f, stub->S) << c.name;
        if (c.jointKept) {
            // The joint is now an intermediate point 200 along the leg, and the length asked of
            // the segment is that of the whole leg, 1000.
            EXPECT_NEAR(200.0f, mainOut->GetSection(1)->Distance, 0.01f) << c.name;
            EXPECT_NEAR(1000.0f, stub->GetLength(), 0.01f) << c.name;
        }
    }
}

// A stub must end before the far end of its pipe and may not end where a section already stands.
// PlaceTee applies the same test as CanPlaceTee and returns null without having cut any pipe.
TEST_F(TeePlacementTest, StubsMustLieStrictlyInsideThePipes)
{
    BuildTee();
    TTroinik tee;
    Fill(tee);
    tee.Lmag = 2000.0f; // half of it is the whole main pipe
    EXPECT_FALSE(pipeline->CanPlaceTee(2, &tee));
    EXPECT_EQ(nullptr, pipeline->PlaceTee(2, &tee, nullptr));
    EXPECT_EQ(2, mainIn->GetSectionCount());

    // Brings Lmag back to 400, so the stub of 200 would fit if it were not for the point inserted
    // at that distance.
    Fill(tee);
    mainOut->InsertSection(1)->Distance = 200.0f; // a point already where the stub would end
    mainOut->RebuildSegmentList();
    mainOut->UpdateGeometry();
    EXPECT_FALSE(pipeline->CanPlaceTee(2, &tee));
}

// At 89 degrees a tee can still be placed, with flag 4. The changed wall adds 8 for unequal main
// pipes, giving 12. RemoveTee then leaves both the tee and its stubs alone, so they stay together.
TEST_F(TeePlacementTest, StubsStayAtAJunctionThatIsNoLongerUsable)
{
    BuildTee(89.0f);
    TTroinik tee;
    Fill(tee);
    ASSERT_NE(nullptr, pipeline->PlaceTee(2, &tee, nullptr));
    static_cast<TPipe*>(mainOut->GetSection(0)->Segment)->S = 9.0f;
    ASSERT_EQ(12, pipeline->FindTeeRunsAtNode(2, nullptr, nullptr));
    pipeline->RemoveTee(2, nullptr);
    EXPECT_NE(nullptr, pipeline->FindNode(2)->FindElementOfKind(4));
    EXPECT_EQ(3, mainOut->GetSectionCount());
}
} // namespace

namespace {
// Starts each test from a placed tee and a separate copy to edit. ApplyTeeProperties compares the
// copy with the placed one, so a test changes only the copy and reads the outcome from the placed
// tee and the stubs.
class TeeEditTest : public TeePlacementTest {
protected:
    void SetUp() override
    {
        TeePlacementTest::SetUp();
        BuildTee();
        TTroinik tee;
        Fill(tee);
        placed = pipeline->PlaceTee(2, &tee, nullptr);
        ASSERT_NE(nullptr, placed);
        // The property edit hands over a copy attached to the tee's node.
        edited.Assign(*placed);
        edited.AttachToNode(pipeline->FindNode(2));
    }
    // The stub of each run: at the node's end, in main-line order.
    TPipe* Stub(TSuperElement* run) const
    {
        // Valid only while the stubs exist; in the incoming run index 1 is the stub's start
        // because the tee has split the run into three sections.
        return static_cast<TPipe*>(run->GetSection(run == mainIn ? 1 : 0)->Segment);
    }

    TTroinik* placed = nullptr;
    TTroinik edited;
};

// A main length of 600 gives stubs of 300 on each side. When Lmag is not given, no length is
// applied: the stubs stay at 200 and 150 although Lst says 250, while the new diameter of 168
// still takes effect.
TEST_F(TeeEditTest, StubsFollowTheEditedLengthsAndSizes)
{
    struct Case {
        const char* what;
        float lmag, lst, dmag;
        float mainStub, branchStub;
    };
    for (const Case c : {Case{"longer", 600.0f, 250.0f, 168.0f, 300.0f, 250.0f},
                         Case{"shorter", 100.0f, 50.0f, 159.0f, 50.0f, 50.0f},
                         Case{"lengths not given", -1.0f, 250.0f, 168.0f, 200.0f, 150.0f}}) {
        SCOPED_TRACE(c.what);
        // Discards the set-up's model first, so each case edits a freshly placed tee of 400 and
        // 150.
        TearDown();
        SetUp();
        // Captured before the edit, to compare against after the undo.
        const TRunState before[3] = {CaptureRun(*mainIn), CaptureRun(*mainOut), CaptureRun(*branch)};
        edited.Lmag = c.lmag;
        // The negative length in the table is only a mark; the value the model uses for "not
        // given" is put in its place.
        if (c.lmag < 0.0f)
            SetNotGivenValue(&edited.Lmag);
        edited.Lst = c.lst;
        edited.Dmag = c.dmag;
        TUndoRecord undo;
        ASSERT_TRUE(pipeline->ApplyTeeProperties(&edited, &undo));
        EXPECT_FLOAT_EQ(c.dmag, placed->Dmag);
        EXPECT_NEAR(c.mainStub, Stub(mainIn)->GetLength(), 0.01f);
        EXPECT_NEAR(c.mainStub, Stub(mainOut)->GetLength(), 0.01f);
        EXPECT_NEAR(c.branchStub, Stub(branch)->GetLength(), 0.01f);
        for (TSuperElement* run : {mainIn, mainOut})
            EXPECT_FLOAT_EQ(c.dmag, Stub(run)->Dh);
        const double r = 0.5 * c.dmag;
        // The wall stays 8, so a diameter of 168 gives 84 and 76 as radii, 1280 as the difference
        // of squares and a weight of about 0.3097.
        EXPECT_NEAR((r * r - (r - 8.0) * (r - 8.0)) * 7.85 * 3.081902e-5, Stub(mainOut)->Qmat, 1e-6);
        // The far ends of the runs stay where they were.
        EXPECT_NEAR(-1000.0f, mainIn->GetSection(0)->Coordinates.x, 0.01f);
        EXPECT_NEAR(1000.0f, mainOut->GetSection(2)->Coordinates.x, 0.01f);
        EXPECT_NEAR(1000.0f, branch->GetSection(2)->Coordinates.y, 0.01f);

        RestoreSnapshots(undo);
        TSuperElement* runs[3] = {mainIn, mainOut, branch};
        for (int k = 0; k < 3; ++k) {
            // The geometry is brought up to date with the restored sections before the runs are
            // compared with their captured states.
            runs[k]->UpdateGeometry();
            ExpectRunLike(before[k], *runs[k]);
        }
        EXPECT_FLOAT_EQ(400.0f, placed->Lmag);
        EXPECT_FLOAT_EQ(159.0f, Stub(mainOut)->Dh);
    }
}

// The branch stub would take up the whole pipe of 1000, so the edit is refused. The main diameter
// of 168 would have been possible, but it must not be applied either: the edit is done completely
// or not at all.
TEST_F(TeeEditTest, AStubThatCannotGrowChangesNothing)
{
    const TRunState before = CaptureRun(*branch);
    edited.Lst = 1000.0f; // the whole branch pipe
    edited.Dmag = 168.0f;
    EXPECT_FALSE(pipeline->ApplyTeeProperties(&edited, nullptr));
    EXPECT_FLOAT_EQ(150.0f, placed->Lst);
    EXPECT_FLOAT_EQ(159.0f, placed->Dmag);
    EXPECT_FLOAT_EQ(159.0f, Stub(mainOut)->Dh);
    ExpectRunLike(before, *branch);

    TTroinik loose; // attached to no node
    EXPECT_FALSE(pipeline->ApplyTeeProperties(&loose, nullptr));

    // Without a branch pipe the main-line sizes must not reach the branch.
    edited.Lst = 150.0f;
    // The branch stub is now a valve, so there is no pipe to resize, even though the requested
    // length is the present one.
    ReplaceSegment(branch, 0, new TArmature());
    EXPECT_FALSE(pipeline->ApplyTeeProperties(&edited, nullptr));
    EXPECT_FLOAT_EQ(159.0f, placed->Dmag);
    EXPECT_FLOAT_EQ(159.0f, Stub(mainOut)->Dh);
}
} // namespace

namespace {
// The nodes of the index classify their runs with the same result values as the pipeline does: 0
// for square, 4 for oblique, 2 without a straight pair and 1 for no junction. Runs are handed out
// for 0 and 4 only.
TEST_F(TeeJunctionTest, IndexNodesClassifyTheRunsThatMeetThere)
{
    struct Case {
        float Degrees;
        int Flags;
    } cases[] = {{90.0f, 0}, {45.0f, 4}};
    for (const Case& c : cases) {
        SetUp();
        BuildTee(c.Degrees);
        // Fills the index from the runs. It has to follow BuildTee, and it is called again after
        // each SetUp.
        pipeline->ProcessRuns(nullptr);
        const TNode* node = pipeline->GetIndexNode(2);
        ASSERT_NE(nullptr, node);
        std::vector<TSuperElement*> runs;
        EXPECT_EQ(c.Flags, node->ClassifyTeeRuns(&runs)) << c.Degrees;
        EXPECT_EQ((std::vector<TSuperElement*>{mainIn, mainOut, branch}), runs) << c.Degrees;
        // A run end where one run ends is no junction; nothing is handed out.
        runs.clear();
        EXPECT_EQ(1, pipeline->GetIndexNode(1)->ClassifyTeeRuns(&runs));
        EXPECT_TRUE(runs.empty());
    }

    // Three runs without a straight pair.
    SetUp();
    AddRun(2, 1, CVector3D(), {AtAngle(0.0f)});
    AddRun(2, 3, CVector3D(), {AtAngle(120.0f)});
    AddRun(2, 4, CVector3D(), {AtAngle(240.0f)});
    pipeline->ProcessRuns(nullptr);
    std::vector<TSuperElement*> runs;
    EXPECT_EQ(2, pipeline->GetIndexNode(2)->ClassifyTeeRuns(&runs));
    EXPECT_TRUE(runs.empty());

    // A node outside the index knows no runs.
    TNode loose(pipeline.get());
    // It has the number of the junction, but a number alone does not connect it with any runs.
    loose.SetNumber(2);
    EXPECT_EQ(1, loose.ClassifyTeeRuns(nullptr));
}

// The limit is inclusive: with a count of 3, nodes 1 to 3 are external and node 4 is not. Nodes of
// the index and nodes created in the pipeline must agree on this.
TEST_F(TeeJunctionTest, ExternalNodesAreThoseUpToTheExternalCount)
{
    BuildTee();
    pipeline->cExtNode = 3;
    pipeline->ProcessRuns(nullptr);
    for (std::int32_t n : {1, 2, 3})
        EXPECT_TRUE(pipeline->GetIndexNode(n)->IsExternal()) << n;
    EXPECT_FALSE(pipeline->GetIndexNode(4)->IsExternal());
    EXPECT_TRUE(pipeline->GetOrCreateNode(3)->IsExternal());
    EXPECT_FALSE(pipeline->GetOrCreateNode(4)->IsExternal());
    // Without a pipeline there is no count to compare with, so even number 1 is not external.
    TNode unowned;
    unowned.SetNumber(1);
    EXPECT_FALSE(unowned.IsExternal());
}
} // namespace

namespace {
// An oblique branch of 45 degrees counts as a tee junction only under some norm codes: 7, 202, 302
// and 702 accept it, 1 and 3 do not. A square branch is accepted under both codes tried with it.
TEST_F(TeeJunctionTest, RunEndSectionsAtTeeJunctionsByNorm)
{
    struct Case {
        int Norm;
        float Degrees;
        bool Junction;
        bool OnPipe;
    } cases[] = {
        {1, 90.0f, true, true},  {1, 45.0f, false, false}, {7, 45.0f, true, true},   {202, 45.0f, true, true},
        {302, 45.0f, true, true}, {702, 45.0f, true, true}, {3, 45.0f, false, false}, {702, 90.0f, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        pipeline->NormCode = c.Norm;
        BuildTee(c.Degrees);
        // The incoming run's last section is the one at node 2. Its section 0 lies at node 1,
        // where no other run ends, and must not count.
        const TSection* atNode = mainIn->GetSection(mainIn->GetSectionCount() - 1);
        EXPECT_EQ(c.Junction, atNode->IsTeeJunction()) << c.Norm << " " << c.Degrees;
        EXPECT_EQ(c.OnPipe, atNode->IsTeeJunctionOnPipe()) << c.Norm << " " << c.Degrees;
        EXPECT_EQ(c.Junction, branch->GetSection(0)->IsTeeJunction()) << c.Norm;
        // Not a run end; a run end with one run.
        EXPECT_FALSE(mainIn->GetSection(0)->IsTeeJunction()) << c.Norm;
        EXPECT_FALSE(mainIn->GetSection(0)->IsTeeJunctionOnPipe()) << c.Norm;
    }
}

// The section in the middle starts at index 1. Inserting after it gives the new section index 2;
// inserting before it then takes index 1 and moves the others to 2 and 3. Only the first insertion
// is given an undo record, so there is one entry.
TEST_F(TeeJunctionTest, SectionsInsertedBeforeAndAfterAreRecordedAsAdded)
{
    BuildTee();
    TSection* middle = mainIn->GetSection(1);
    TUndoRecord undo;
    TSection* after = middle->InsertAfter(&undo);
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(2, after->GetIndex());
    EXPECT_EQ(after, mainIn->GetSection(2));
    TSection* before = middle->InsertBefore(nullptr);
    ASSERT_NE(nullptr, before);
    EXPECT_EQ(1, before->GetIndex());
    EXPECT_EQ(2, middle->GetIndex());
    EXPECT_EQ(3, after->GetIndex());
    EXPECT_EQ(4, mainIn->GetSectionCount());
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = *undo.GetEntries().begin();
    // The entry refers to the inserted section itself, marked as added, so that an undo can tell
    // which section to take out.
    EXPECT_EQ(static_cast<void*>(after), entry->object);
    EXPECT_EQ(UndoObjectAdded, entry->kind);
}
} // namespace

namespace {
// The answer depends on the tee's form and not on its design type: Type 2 with the other two forms
// gives false, and a detail with Type 1 gives true.
TEST_F(TeeJunctionTest, Type2TeeAtNodeAsksTheFirstTeeOfTheNode)
{
    BuildTee();
    EXPECT_FALSE(pipeline->IsType2TeeAtNode(2)); // no node object
    TTroinik* tee = TeeOfForm(2, TeeFormTee);
    tee->Type = 2; // the design type does not make a stub tee
    for (std::int32_t form : {TeeFormTee, TeeFormInsert})
        EXPECT_FALSE((tee->Form = form, pipeline->IsType2TeeAtNode(2))) << form;
    tee->Form = TeeFormDetail;
    tee->Type = 1;
    EXPECT_TRUE(pipeline->IsType2TeeAtNode(2));
    EXPECT_FALSE(pipeline->IsType2TeeAtNode(3));
}
} // namespace
