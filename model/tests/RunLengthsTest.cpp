// Changing a straight segment's length and putting a rigid piece at a run end.
#include <vector>

#include "Cp1251Assert.h"
#include "Ground.h"
#include "Rigid.h"
#include "RunTestSupport.h"

namespace {
// Covers changing a segment's length, the rigid end piece, collapsing a range of sections and
// merging an end segment. Segments are found by the section where they start, run ends by node
// number. Most results are checked through the places of the sections, because what an edit must
// leave alone matters as much as what it moves.
class RunLengthsTest : public RunTest {
protected:
    // The base SetUp comes first, since run is used right after it. Nodes 1 and 2 name the start
    // and the end for the calls that take a node, so a test that replaces run has to set them
    // again.
    void SetUp() override
    {
        RunTest::SetUp();
        run->SetStartNode(1);
        run->SetEndNode(2);
    }

    // Three collinear pipes of 1000 along X.
    void ThreePipes()
    {
        // The sections lie at x = 0, 1000, 2000 and 3000. The segment at section 1 is the one with
        // a neighbour on both sides.
        Start(CVector3D(), MakePipe());
        Vertex(CVector3D(1000, 0, 0), MakePipe());
        Vertex(CVector3D(1000, 0, 0), MakePipe());
        Vertex(CVector3D(1000, 0, 0));
        Finish();
    }

    // Takes the index of the section where the segment starts, so in a run of four sections the
    // segments are at 0, 1 and 2.
    TSegment* SegmentAt(std::int32_t i) { return run->GetSection(i)->Segment; }

    std::vector<CVector3D> AllCoords()
    {
        std::vector<CVector3D> coords;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            coords.push_back(Coords(i));
        return coords;
    }

    // A failed ASSERT leaves this helper but not the test that called it. The count is compared
    // first so that the loop does not ask for sections the run lacks.
    void ExpectCoords(const std::vector<CVector3D>& expected)
    {
        ASSERT_EQ(static_cast<std::int32_t>(expected.size()), run->GetSectionCount());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectNear(expected[i], Coords(static_cast<std::int32_t>(i)));
        }
    }

    // Restores the entries in the order the record gives them, newest first, so a value changed
    // twice ends at its oldest state. The places are recomputed once the stored data is back.
    void Undo(TUndoRecord& undo)
    {
        for (const TUndoEntry* entry : undo.GetEntries())
            entry->Restore();
        run->UpdateGeometry();
    }
};

TEST_F(RunLengthsTest, BetweenTwoNeighboursBothEndsMoveByHalfAndUndoRestores)
{
    ThreePipes();
    const std::vector<CVector3D> before = AllCoords();
    TUndoRecord undo;
    // The extra 200 is shared by the two ends: the start goes from 1000 to 900 and the end from
    // 2000 to 2100. Both neighbours shrink to 900.
    ASSERT_TRUE(run->SetSegmentLength(SegmentAt(1), 1200.0f, &undo));
    ExpectCoords({{0, 0, 0}, {900, 0, 0}, {2100, 0, 0}, {3000, 0, 0}});
    EXPECT_NEAR(1200.0f, SegmentAt(1)->GetLength(), 0.01f);
    Undo(undo);
    ExpectCoords(before);
}

TEST_F(RunLengthsTest, PointsOnTheSegmentAndItsNextNeighbourKeepTheirPlaces)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Point(500.0f);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Point(300.0f);
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    TUndoRecord undo;
    // Losing 200 moves the ends inwards by 100, to 1100 and 1900. For the points to stay at 1500
    // and 2300 their distances change in opposite directions: 500 becomes 400, because the start
    // came closer, and 300 becomes 400, because the next pipe now starts earlier.
    ASSERT_TRUE(run->SetSegmentLength(SegmentAt(1), 800.0f, &undo));
    ExpectCoords({{0, 0, 0}, {1100, 0, 0}, {1500, 0, 0}, {1900, 0, 0}, {2300, 0, 0}, {3000, 0, 0}});
    Undo(undo);
    ExpectCoords({{0, 0, 0}, {1000, 0, 0}, {1500, 0, 0}, {2000, 0, 0}, {2300, 0, 0}, {3000, 0, 0}});
}

TEST_F(RunLengthsTest, WithOneNeighbourTheRunEndStays)
{
    // The last segment: its start moves back into the previous pipe.
    ThreePipes();
    // Growing by 1000 would leave the previous pipe without length and is refused; growing by 999
    // leaves it 1.
    EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(2), 2000.0f));
    EXPECT_TRUE(run->CanSetSegmentLength(SegmentAt(2), 1999.0f));
    // The 300 goes to the start alone, from x = 2000 to 1700.
    ASSERT_TRUE(run->SetSegmentLength(SegmentAt(2), 1300.0f, nullptr));
    ExpectCoords({{0, 0, 0}, {1000, 0, 0}, {1700, 0, 0}, {3000, 0, 0}});
}

TEST_F(RunLengthsTest, TheFirstSegmentGrowsAtItsEndAndItsPointsStay)
{
    Start(CVector3D(), MakePipe());
    Point(400.0f);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    TUndoRecord undo;
    // The whole 250 goes to the end, since the run start has no neighbour to take a share. The
    // point keeps its distance of 400, because the place it counts from has not moved.
    ASSERT_TRUE(run->SetSegmentLength(SegmentAt(0), 1250.0f, &undo));
    ExpectCoords({{0, 0, 0}, {400, 0, 0}, {1250, 0, 0}, {2000, 0, 0}});
    // Shortening it past its own point is refused, not a negative distance.
    EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(0), 300.0f));
    // At 500 the end still lies behind the point at 400.
    EXPECT_TRUE(run->CanSetSegmentLength(SegmentAt(0), 500.0f));
    Undo(undo);
    ExpectCoords({{0, 0, 0}, {400, 0, 0}, {1000, 0, 0}, {2000, 0, 0}});
}

TEST_F(RunLengthsTest, RefusesWhatCannotBeDoneWithoutChangingTheRun)
{
    struct TCase {
        const char* name;
        std::int32_t segment;
        float length;
    };
    // Run: 0 -X 1000- 1 -X 1000 (point at 50)- 3 -X 1000- 4 -Y 1000- 5.
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Point(50.0f);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(0, 1000, 0));
    Finish();
    // Segment 1 shares a change between its ends, so at 880 its start would move 60, past the
    // point at 50. Segment 3 also has two neighbours, and the one behind it turns off along Y.
    // Segment 0 would push its end 100 into a pipe whose point is at 50.
    const TCase cases[] = {
        {"the current length", 1, 1000.0f},
        {"zero length", 1, 0.0f},
        {"negative length", 1, -400.0f},
        {"shortening past the point at 50", 1, 880.0f},
        {"a neighbour that turns", 3, 1100.0f},
        {"growing into the next pipe's point", 0, 1100.0f},
    };
    const std::vector<CVector3D> before = AllCoords();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The question and the edit have to give the same answer, and a refusal must not leave
        // entries in the record.
        EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(c.segment), c.length));
        TUndoRecord undo;
        EXPECT_FALSE(run->SetSegmentLength(SegmentAt(c.segment), c.length, &undo));
        EXPECT_TRUE(undo.IsEmpty());
    }
    ExpectCoords(before);
    EXPECT_FALSE(run->CanSetSegmentLength(nullptr, 10.0f));
    // Shortening by less than the point's distance at each end is fine.
    EXPECT_TRUE(run->CanSetSegmentLength(SegmentAt(1), 920.0f));
}

TEST_F(RunLengthsTest, AtARunEndTheOneNeighbourMayTurn)
{
    // 0 -X 1000- 1 -Y 1000- 2 -X 1000- 3: both end segments meet a turn;
    // the neighbour's far end stays, so the neighbour leans.
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(0, 1000, 0), MakePipe());
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    // This segment has two neighbours and both turn, so it cannot change.
    EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(1), 1100.0f));
    ASSERT_TRUE(run->SetSegmentLength(SegmentAt(0), 800.0f, nullptr));
    // The corner moves to x = 800 while (1000, 1000) stays, so the neighbour goes from (0, 1000)
    // to (200, 1000).
    ExpectCoords({{0, 0, 0}, {800, 0, 0}, {1000, 1000, 0}, {2000, 1000, 0}});
    ASSERT_TRUE(run->SetSegmentLength(SegmentAt(2), 1300.0f, nullptr));
    // The last segment grows backwards by 300, from x = 1000 to 700, and the neighbour now leans
    // the other way, by (-100, 1000).
    ExpectCoords({{0, 0, 0}, {800, 0, 0}, {700, 1000, 0}, {2000, 1000, 0}});
}

TEST_F(RunLengthsTest, ElbowsAreNeitherChangedNorMovedAway)
{
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(800, 0, 0), CVector3D(200, 0, 0), 200.0f);
    Vertex(CVector3D(0, 200, 0), MakePipe());
    Vertex(CVector3D(0, 800, 0), MakePipe());
    Vertex(CVector3D(0, 1000, 0));
    Finish();
    // Segment 1 is the elbow itself, and 0 and 2 touch it, so a new length there would have to
    // move an elbow end. Segment 3 follows the straight pipe at 2, which can take up the 100 it
    // loses.
    EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(1), 300.0f));
    EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(0), 900.0f));
    EXPECT_FALSE(run->CanSetSegmentLength(SegmentAt(2), 900.0f));
    EXPECT_TRUE(run->CanSetSegmentLength(SegmentAt(3), 900.0f));
}

TEST_F(RunLengthsTest, RigidPieceAtTheStartKeepsThePipeAndItsPoints)
{
    Start(CVector3D(), MakePipe(219.0f, 8.0f));
    Point(300.0f);
    Vertex(CVector3D(500, 0, 0), MakePipe());
    Vertex(CVector3D(0, 700, 0));
    Finish();
    ASSERT_TRUE(run->CanAddRigidEndPiece(1, 1.0f));
    // The piece takes the first 1 of the leg of 500. The old pipe now starts at a new section at x
    // = 1 and is 499 long. The point stays at x = 300, which is 299 from its new vertex.
    ASSERT_TRUE(run->AddRigidEndPiece(1, 1.0f));
    ASSERT_EQ(5, run->GetSectionCount());
    EXPECT_NE(nullptr, dynamic_cast<TRigid*>(SegmentAt(0)));
    EXPECT_NEAR(1.0f, SegmentAt(0)->GetLength(), 1e-4f);
    auto* pipe = dynamic_cast<TPipe*>(SegmentAt(1));
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_NEAR(499.0f, pipe->GetLength(), 1e-3f);
    ExpectCoords({{0, 0, 0}, {1, 0, 0}, {300, 0, 0}, {500, 0, 0}, {500, 700, 0}});
    // A second one at the start is refused.
    EXPECT_FALSE(run->CanAddRigidEndPiece(1, 1.0f));
    EXPECT_FALSE(run->AddRigidEndPiece(1, 1.0f));
    EXPECT_EQ(5, run->GetSectionCount());
}

TEST_F(RunLengthsTest, RigidPieceAtTheEnd)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(500, 0, 0), MakePipe());
    Vertex(CVector3D(0, 700, 0));
    Finish();
    // The new section goes in front of the last one, at y = 700 - 1 = 699, and the rigid piece
    // runs from there to the unchanged end.
    ASSERT_TRUE(run->AddRigidEndPiece(2, 1.0f));
    ASSERT_EQ(4, run->GetSectionCount());
    EXPECT_NE(nullptr, dynamic_cast<TRigid*>(SegmentAt(2)));
    ExpectCoords({{0, 0, 0}, {500, 0, 0}, {500, 699, 0}, {500, 700, 0}});
    // Another node of the pipeline leaves the run alone.
    EXPECT_TRUE(run->CanAddRigidEndPiece(9, 1.0f));
    EXPECT_TRUE(run->AddRigidEndPiece(9, 1.0f));
    EXPECT_EQ(4, run->GetSectionCount());
}

TEST_F(RunLengthsTest, RigidPieceRefusals)
{
    struct TCase {
        const char* name;
        float firstLeg;
        float point; // on the last leg, 0 none
        std::int32_t node;
    };
    // A first leg may hold a point, as RigidPieceAtTheStartKeepsThePipeAndItsPoints shows, but a
    // last leg may not, even with room: the point at 350 is far from the last 1 of a leg of 700.
    const TCase cases[] = {
        {"a first leg shorter than the piece", 0.5f, 0.0f, 1},
        {"a last leg shorter than the piece", 500.0f, 0.0f, 2},
        {"a last leg that holds a point", 500.0f, 350.0f, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        // This run has not been through SetUp, so the nodes that name its ends are set again.
        run->SetStartNode(1);
        run->SetEndNode(2);
        Start(CVector3D(), MakePipe());
        Vertex(CVector3D(c.firstLeg, 0, 0), MakePipe());
        if (c.point != 0.0f)
            Point(c.point);
        // The case with node 2 and no point needs a last leg shorter than the piece, hence 0.5;
        // the other two get 700.
        Vertex(CVector3D(0, c.node == 2 && c.point == 0.0f ? 0.5f : 700.0f, 0));
        Finish();
        const std::int32_t count = run->GetSectionCount();
        EXPECT_FALSE(run->CanAddRigidEndPiece(c.node, 1.0f));
        EXPECT_FALSE(run->AddRigidEndPiece(c.node, 1.0f));
        EXPECT_EQ(count, run->GetSectionCount());
    }
}
TEST_F(RunLengthsTest, CollapsingSectionsKeepsTheLastWithTheFirstIncrementAndItsSoil)
{
    ThreePipes();
    // Added behind ThreePipes, this vertex makes five sections, so index 3 is no longer the run
    // end.
    Vertex(CVector3D(1000, 0, 0));
    TSection* q = run->GetSection(3);
    run->AttachSoilAt(3, new TGround());
    // The 7 is a mark that can be recognised once it has passed to q.
    run->GetSection(0)->Increment = CVector3D(7, 0, 0);
    TUndoRecord undo;
    // Collapsing 0 to 3 removes three sections and returns that number. The last of the range
    // stays as the same object and keeps its soil, but moves to index 0 and takes over the first
    // one's increment.
    EXPECT_EQ(3, run->CollapseRange(0, 3, &undo));
    ASSERT_EQ(2, run->GetSectionCount());
    EXPECT_EQ(q, run->GetSection(0));
    ExpectNear(CVector3D(7, 0, 0), q->Increment);
    EXPECT_NE(nullptr, run->FindGroundAtSection(0));
    int removed = 0;
    for (const TUndoEntry* entry : undo.GetEntries())
        removed += entry->kind == UndoObjectRemoved ? 1 : 0;
    EXPECT_EQ(4, removed); // three sections and the segment at the first
    // The first index has to lie below the last: a range of one section throws instead of doing
    // nothing.
    EXPECT_THROW_TEXT(run->CollapseRange(1, 1, nullptr), "Нарушение дипазона");
}

TEST_F(RunLengthsTest, CollapsingAnElbowLeavesPipesMeetingAtItsCorner)
{
    Start(CVector3D(), MakePipe(219.0f, 6.0f));
    ElbowStart(CVector3D(800, 0, 0), CVector3D(200, 0, 0), 200.0f);
    Vertex(CVector3D(0, 200, 0), MakePipe(219.0f, 6.0f));
    Vertex(CVector3D(0, 800, 0));
    Finish();
    // One of the elbow's two sections is left, and it goes to the corner at x = 800 + 200 = 1000.
    // The last leg grows from 800 to 1000 so that the run end stays. No Finish follows, so
    // CollapseRange itself has to bring the places up to date.
    EXPECT_EQ(1, run->CollapseRange(1, 2, nullptr));
    EXPECT_FALSE(run->HasElbowOfType(0));
    ExpectCoords({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
    auto* pipe = dynamic_cast<TPipe*>(SegmentAt(1));
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(219.0f, pipe->Dh);
}

TEST_F(RunLengthsTest, MergingTheEndSegmentWithItsStraightNeighbour)
{
    struct TCase {
        const char* name;
        std::int32_t node;
        CVector3D secondLeg;
        std::int32_t count;
    };
    // count is the number of sections expected afterwards, from 4 before. A straight neighbour
    // costs the run one vertex; where the run turns, the vertex stays. The case at the end does
    // not use its secondLeg, since its branch builds three legs along Z.
    const TCase cases[] = {
        {"at the start", 1, {1000, 0, 0}, 3},
        {"at the end", 2, {0, 0, 0}, 3},
        {"at the start where the run turns", 1, {0, 1000, 0}, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        run->SetStartNode(1);
        run->SetEndNode(2);
        TPipe* first = MakePipe(219.0f, 6.0f);
        // This is the middle one of three pipes, so it is the neighbour of the end segment
        // whichever end is merged. Its 273 and its MatDB of 4 are looked for in the end pipe
        // afterwards.
        TPipe* second = MakePipe(273.0f, 8.0f);
        second->MatDB = 4;
        Start(CVector3D(), first);
        if (c.node == 1) {
            Vertex(CVector3D(1000, 0, 0), second);
            Vertex(c.secondLeg, MakePipe());
            Vertex(CVector3D(0, 0, 1000));
        } else {
            Vertex(CVector3D(0, 0, 1000), second);
            Vertex(CVector3D(0, 0, 1000), MakePipe());
            Vertex(CVector3D(0, 0, 1000));
        }
        Finish();
        // Read before the merge, because the last index falls from 3 to 2 when a vertex goes.
        const std::vector<CVector3D> ends = {Coords(0), Coords(run->GetLastIndex())};
        run->MergeEndSegment(c.node);
        EXPECT_EQ(c.count, run->GetSectionCount());
        ExpectNear(ends[0], Coords(0));
        ExpectNear(ends[1], Coords(run->GetLastIndex()));
        // The end pipe takes the neighbour's data, also where its vertex stays.
        auto* merged = dynamic_cast<TPipe*>(c.node == 1 ? SegmentAt(0) : run->GetLastSegment());
        ASSERT_NE(nullptr, merged);
        EXPECT_EQ(273.0f, merged->Dh);
        EXPECT_EQ(4, merged->MatDB);
    }
}
} // namespace
