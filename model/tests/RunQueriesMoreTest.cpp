// Run queries about ends, segments by kind and order, the data on both sides
// of a section, straight continuations and renumbering after a paste.
#include <cmath>
#include <vector>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "Node.h"
#include "Prug.h"
#include "RunTestSupport.h"

namespace {
constexpr float Pi = 3.14159265f;

// The layout gives each kind of place one known index: a point at 1, an elbow at 2 and a valve at
// 4. Section 5 closes the run and has no segment, so section indices reach 5 while there are four
// segments.
class RunQueriesMoreTest : public RunTest {
protected:
    // 0 pipe 219 -X 1000 (point at 400)- 2 elbow -> 3 pipe 273 -Y- 4 valve -Y- 5.
    TElbow* MixedRun()
    {
        // The node numbers are what the end queries resolve later: the end at section 5 must yield
        // node 2.
        run->SetStartNode(1);
        run->SetEndNode(2);
        Start(CVector3D(), MakePipe(219.0f, 6.0f));
        Point(400.0f);
        // The elbow starts at 800 with an arm of 200, so its corner lies at 1000. With radius 200
        // a quarter turn ends at (1000, 200), which is the next vertex's increment.
        TElbow* elbow = ElbowStart(CVector3D(800, 0, 0), CVector3D(200, 0, 0), 200.0f);
        // 250 differs from both pipes, 219 and 273, so a diameter read back tells which segment it
        // came from.
        elbow->Dh = 250.0f;
        Vertex(CVector3D(0, 200, 0), MakePipe(273.0f, 8.0f));
        Vertex(CVector3D(0, 800, 0), new TArmature());
        Vertex(CVector3D(0, 600, 0));
        Finish();
        return elbow;
    }
};

TEST_F(RunQueriesMoreTest, EndsOfAnEmptyRunAreNone)
{
    EXPECT_EQ(nullptr, run->GetFirstSection());
    EXPECT_EQ(nullptr, run->GetLastSection());
    EXPECT_EQ(nullptr, run->GetFirstSegment());
    EXPECT_EQ(nullptr, run->GetLastSegment());
    // With no sections the last index is -1, so a loop running up to it does nothing.
    EXPECT_EQ(-1, run->GetLastIndex());
    EXPECT_EQ(nullptr, run->NodeAtSection(0));
    EXPECT_FALSE(run->HasElbowAtEndOrPair());
}

TEST_F(RunQueriesMoreTest, EndsAndTheirNodes)
{
    MixedRun();
    EXPECT_EQ(run->GetSection(0), run->GetFirstSection());
    EXPECT_EQ(run->GetSection(5), run->GetLastSection());
    EXPECT_EQ(5, run->GetLastIndex());
    EXPECT_TRUE(run->IsEndSection(0));
    EXPECT_TRUE(run->IsEndSection(5));
    EXPECT_FALSE(run->IsEndSection(3));
    EXPECT_EQ(run->GetSection(0)->Segment, run->GetFirstSegment());
    // The last section has no segment of its own, so the last segment is the valve that starts at
    // section 4.
    EXPECT_EQ(run->GetSection(4)->Segment, run->GetLastSegment());

    // Looking a node up does not create it. The result is null until GetOrCreateEndNode makes the
    // node from the run's end number, and from then on both calls give the same object. An inner
    // section such as 3 gets none.
    EXPECT_EQ(nullptr, run->NodeAtSection(5));
    TNode* end = run->GetOrCreateEndNode(5);
    ASSERT_NE(nullptr, end);
    EXPECT_EQ(2, end->GetNumber());
    EXPECT_EQ(end, run->NodeAtSection(5));
    EXPECT_EQ(nullptr, run->GetOrCreateEndNode(3));
}

TEST_F(RunQueriesMoreTest, PointCoordsOfSectionsAndElbowMiddles)
{
    TElbow* elbow = MixedRun();
    CVector3D out;
    // A complemented index names an elbow middle: ~2 is the middle of the elbow that starts at
    // section 2. Section 3 holds a pipe, so ~3 is refused just like 6, the first index past the
    // end.
    run->GetPointCoords(~2, out);
    ExpectNear(elbow->MiddlePoint, out);
    run->GetPointCoords(1, out);
    ExpectNear(CVector3D(400, 0, 0), out);
    EXPECT_THROW_TEXT(run->GetPointCoords(~3, out), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->GetPointCoords(6, out), "Нарушение дипазона");
}

TEST_F(RunQueriesMoreTest, SegmentsByKindAndOrdinal)
{
    MixedRun();
    struct TCase {
        int kind;
        int count;
    };
    // Kind 0 matches every segment, hence 4. The elbow is not counted under 101, which finds just
    // the two plain pipes.
    for (const TCase& c : {TCase{0, 4}, TCase{101, 2}, TCase{102, 1}, TCase{104, 1}, TCase{106, 0}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.count, run->CountSegmentsOfKind(c.kind, false));
        EXPECT_EQ(c.count != 0, run->HasSegmentOfKind(c.kind));
    }
    // Ordinals count segments from 0 and pass over the point at section 1: pipe, elbow, pipe at
    // section 3, valve. Ordinal 4 is past the last and gives null.
    EXPECT_EQ(run->GetSection(3)->Segment, run->GetSegmentByOrdinal(2));
    EXPECT_EQ(nullptr, run->GetSegmentByOrdinal(4));

    // The cursor must start as RunValueNotGiven. Each hit stores its section index there, and the
    // next call goes on from it until null ends the walk.
    std::int32_t cursor = RunValueNotGiven;
    std::vector<std::int32_t> pipes;
    while (run->NextAttachedPerSection(101, &cursor) != nullptr)
        pipes.push_back(cursor);
    EXPECT_EQ((std::vector<std::int32_t>{0, 3}), pipes);

    // Soil names the segment at its section.
    run->AttachSoilAt(3, new TGround());
    cursor = RunValueNotGiven;
    EXPECT_EQ(run->GetSection(3)->Segment, run->NextAttachedPerSection(108, &cursor));
    EXPECT_EQ(3, cursor);
}

TEST_F(RunQueriesMoreTest, OccurrenceTests)
{
    TElbow* elbow = MixedRun();
    elbow->ElbowType = 3;
    // Type 0 asks for an elbow of any type; another number must match exactly. The spring query
    // below follows the same rule.
    EXPECT_TRUE(run->HasElbowOfType(0));
    EXPECT_TRUE(run->HasElbowOfType(3));
    EXPECT_FALSE(run->HasElbowOfType(2));
    EXPECT_FALSE(run->AnyPipeWithAfre());
    static_cast<TPipe*>(run->GetSection(3)->Segment)->Afre = 1;
    EXPECT_TRUE(run->AnyPipeWithAfre());

    EXPECT_FALSE(run->HasSpringOfType(0));
    EXPECT_FALSE(run->HasAttachedOfKind(207));
    auto* spring = new TPrug();
    spring->SpringType = 3;
    run->GetSection(1)->AttachElement(spring);
    EXPECT_TRUE(run->HasSpringOfType(0));
    EXPECT_TRUE(run->HasSpringOfType(3));
    EXPECT_FALSE(run->HasSpringOfType(2));
    EXPECT_TRUE(run->HasAttachedOfKind(207));
}

TEST_F(RunQueriesMoreTest, ElbowAtAnEndOrTwoInARow)
{
    struct TCase {
        const char* name;
        // Four flags make five sections, because the closing vertex carries no segment. Flag 3 is
        // therefore the second-to-last section.
        std::vector<bool> elbows; // per section but the last
        bool expected;
    };
    const TCase cases[] = {
        {"at the first section", {true, false, false, false}, true},
        {"at the second-to-last section", {false, false, false, true}, true},
        {"two in a row", {false, true, true, false}, true},
        {"one inside", {false, true, false, false}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        // The first section has no increment leading to it, so its elbow is built by hand and
        // handed to Start; later ones go through ElbowStart.
        auto elbowOf = [] {
            auto* elbow = new TElbow();
            elbow->R = 100.0f;
            elbow->MiddleSection.Increment = CVector3D(100, 0, 0);
            return elbow;
        };
        // The cast gives both branches of the conditional one pointer type.
        Start(CVector3D(), c.elbows[0] ? static_cast<TSegment*>(elbowOf()) : MakePipe());
        for (std::size_t k = 1; k < c.elbows.size(); ++k) {
            if (c.elbows[k])
                ElbowStart(CVector3D(500, 0, 0), CVector3D(100, 0, 0), 100.0f);
            else
                Vertex(CVector3D(500, 0, 0), MakePipe());
        }
        Vertex(CVector3D(500, 0, 0));
        EXPECT_EQ(c.expected, run->HasElbowAtEndOrPair());
    }
}

TEST_F(RunQueriesMoreTest, SoilGoverningASection)
{
    MixedRun();
    EXPECT_FALSE(run->HasGroundForSection(1));
    run->AttachSoilAt(0, new TGround());
    EXPECT_TRUE(run->HasGroundForSection(0));
    EXPECT_TRUE(run->HasGroundForSection(1)); // on the leg of section 0
    EXPECT_FALSE(run->HasGroundForSection(3));
    EXPECT_THROW_TEXT(run->HasGroundForSection(6), "Нарушение дипазона");

    // Any signed index: the elbow middle ~2 asks the elbow's own section 2.
    EXPECT_TRUE(run->HasGroundAt(1));
    // Soil at section 0 covers its leg up to the elbow and does not reach into the elbow.
    EXPECT_FALSE(run->HasGroundAt(~2));
    run->AttachSoilAt(2, new TGround());
    EXPECT_TRUE(run->HasGroundAt(~2));
    // The elbow's soil ends where the next vertex begins.
    EXPECT_FALSE(run->HasGroundAt(3));
    EXPECT_THROW_TEXT(run->HasGroundAt(6), "Нарушение дипазона");
}

TEST_F(RunQueriesMoreTest, DataOnBothSidesOfASection)
{
    MixedRun();
    run->GetSection(0)->Segment->MatDB = 4;
    run->GetSection(3)->Segment->MatDB = 9;

    TPipe before, after;
    // A point lies inside one pipe, so both sides report 219. At a vertex the sides differ:
    // section 3 has the elbow's 250 before it and its own 273 after.
    run->GetPipeDataAround(1, before, after);
    EXPECT_EQ(219.0f, before.Dh);
    EXPECT_EQ(219.0f, after.Dh);
    run->GetPipeDataAround(~2, before, after);
    EXPECT_EQ(250.0f, before.Dh);
    EXPECT_EQ(250.0f, after.Dh);
    run->GetPipeDataAround(3, before, after);
    EXPECT_EQ(250.0f, before.Dh);
    EXPECT_EQ(273.0f, after.Dh);
    // No pipe after the valve's start: the record stays as it was.
    after.Dh = 1.0f;
    run->GetPipeDataAround(4, before, after);
    EXPECT_EQ(273.0f, before.Dh);
    EXPECT_EQ(1.0f, after.Dh);

    TPipe left, right;
    // Here the right side is taken from the next vertex, not from section 3's own pipe as in
    // GetPipeDataAround.
    run->GetAdjacentPipeData(3, left, right);
    EXPECT_EQ(250.0f, left.Dh);
    EXPECT_EQ(0.0f, right.Dh); // the next vertex holds a valve

    TSegment first, second;
    // The result counts distinct segments: 1 at a point, where both records still get the same
    // data, and 2 at a vertex between two.
    EXPECT_EQ(1, run->GetAdjacentSegments(1, first, second));
    EXPECT_EQ(4, first.MatDB);
    EXPECT_EQ(4, second.MatDB);
    EXPECT_EQ(2, run->GetAdjacentSegments(3, first, second));
    EXPECT_EQ(0, first.MatDB); // the elbow's
    EXPECT_EQ(9, second.MatDB);
}

TEST_F(RunQueriesMoreTest, StraightThroughAndPlanAngle)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(-400, 0, 0), MakePipe()); // turns back on itself
    Vertex(CVector3D(0, 500, 0), MakePipe());
    Vertex(CVector3D(0, 500, 0));
    Finish();
    // A reversal lies on the same line, so it counts as straight through. An index past the end,
    // such as 9, gives false and does not throw.
    EXPECT_TRUE(run->IsStraightThrough(1));
    EXPECT_FALSE(run->IsStraightThrough(2));
    EXPECT_TRUE(run->IsStraightThrough(3));
    EXPECT_FALSE(run->IsStraightThrough(4)); // no segment
    EXPECT_FALSE(run->IsStraightThrough(9));

    EXPECT_EQ(0.0f, run->GetPlanAngle(run->GetSection(0)->Segment));
    // A half turn may come out as plus or minus pi, so the sign is dropped.
    EXPECT_NEAR(Pi, std::fabs(run->GetPlanAngle(run->GetSection(1)->Segment)), 1e-4f);
    // After a leg along -X a turn to +Y is a quarter turn to the right.
    EXPECT_NEAR(-Pi / 2, run->GetPlanAngle(run->GetSection(2)->Segment), 1e-4f);
    EXPECT_NEAR(0.0f, run->GetPlanAngle(run->GetSection(3)->Segment), 1e-4f);
}

TEST_F(RunQueriesMoreTest, MaterialNumbersRemappedButNoneStaysNone)
{
    MixedRun();
    run->GetSection(0)->Segment->MatDB = 3;
    run->GetSection(3)->Segment->MatDB = 5;
    run->GetSection(4)->Segment->MatDB = 0;
    // The lists pair by position: 3 becomes 7. 5 is not listed and stays. 0 means no material and
    // stays 0 even though the list pairs it with 6.
    run->RemapMaterialNumbers({0, 3, 8}, {6, 7, 9});
    EXPECT_EQ(7, run->GetSection(0)->Segment->MatDB);
    EXPECT_EQ(5, run->GetSection(3)->Segment->MatDB);
    EXPECT_EQ(0, run->GetSection(4)->Segment->MatDB);
}

TEST_F(RunQueriesMoreTest, SoilNumbersRemappedOrRefusedWhole)
{
    MixedRun();
    auto* first = new TGround();
    first->GrnO = 1;
    first->GrnZ = 2;
    first->GrnB = 0;
    auto* second = new TGround();
    second->GrnO = 2;
    second->GrnZ = 2;
    second->GrnB = 1;
    run->AttachSoilAt(0, first);
    run->AttachSoilAt(3, second);
    // Each number is mapped once from its old value, 1 to 4 and 2 to 5. The 0 in GrnB needs no
    // entry in the list.
    run->RemapSoilNumbers({1, 2}, {4, 5});
    EXPECT_EQ(4, first->GrnO);
    EXPECT_EQ(5, first->GrnZ);
    EXPECT_EQ(0, first->GrnB);
    EXPECT_EQ(5, second->GrnO);
    EXPECT_EQ(4, second->GrnB);

    // A number missing from the list: nothing changes.
    EXPECT_THROW_TEXT(run->RemapSoilNumbers({4}, {1}), "Нарушение дипазона");
    // 4 is in the list, but 5 is not. GrnO still being 4 shows that all numbers are checked before
    // the first is written.
    EXPECT_EQ(4, first->GrnO);
    EXPECT_EQ(5, second->GrnO);
}
TEST_F(RunQueriesMoreTest, SymbolDiameterOfValvesComesFromTheirNeighbours)
{
    Start(CVector3D(), MakePipe(219.0f, 6.0f));
    Vertex(CVector3D(1000, 0, 0), new TArmature());
    Vertex(CVector3D(600, 0, 0), MakePipe(273.0f, 8.0f));
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    // The valve has a 219 pipe before it and a 273 pipe after it; the one before wins.
    EXPECT_EQ(219.0f, run->GetSymbolDiameter(1));
    EXPECT_EQ(273.0f, run->GetSymbolDiameter(2));
    EXPECT_EQ(0.0f, run->GetSymbolDiameter(3)); // no segment
    EXPECT_EQ(0.0f, run->GetSymbolDiameter(7));

    // A valve alone in its run with no other run at its nodes.
    run = std::make_unique<TSuperElement>(pipeline.get());
    run->SetStartNode(1);
    run->SetEndNode(2);
    Start(CVector3D(), new TArmature());
    Vertex(CVector3D(600, 0, 0));
    Finish();
    EXPECT_FLOAT_EQ(200.0f, run->GetSymbolDiameter(0));
}
} // namespace
