/*
 * Checks the edits that work on whole legs, such as inserting a leg, deleting or merging a vertex
 * and shifting a section, and the questions about whether a vertex may go or the run bends. The
 * usual path is to build a run, take its image with RunImage, edit it with a TUndoRecord, check
 * places and segment values, and let ApplyUndo bring the image back. Comparing images also covers
 * stored data that coordinates do not show. A refused edit is expected to leave the run and the
 * record as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Cp1251Assert.h"
#include "RunEditUndo.h"
#include "RunTestSupport.h"

namespace {
// Returned by value, so the places remain for comparison after the run is edited.
std::vector<CVector3D> AllCoordinates(const TSuperElement& run)
{
    std::vector<CVector3D> points;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i)
        points.push_back(run.GetSection(i)->Coordinates);
    return points;
}

// A pipe whose every group of values tells it from another made with a
// different k: its own size, the material, the segment's values and each
// load variant's.
TPipe* DistinctPipe(float diameter, float wall, float k)
{
    TPipe* pipe = MakePipe(diameter, wall);
    // The variants have to exist before the loop below fills them. With k = 2, Loads[0].P is 2,
    // Loads[1].P is 4 and Ex is 4.0e5.
    pipe->SetVariantCount(2);
    pipe->Ex = 2.0e5f * k;
    pipe->Tmount = 20.0f * k;
    // The casts drop fractions, so these two fields tell pipes apart when k differs in its whole
    // part: 1 and 2 do, 1.2 and 1.7 would not.
    pipe->TypeIso = static_cast<std::int32_t>(k);
    pipe->MatType = static_cast<std::int32_t>(k);
    for (int i = 0; i < pipe->Loads.GetCount(); ++i)
        pipe->Loads[i].P = k * float(i + 1);
    return pipe;
}

// Turns a direction in the XY plane, counted from X towards Y, into an increment. InPlaneAt(0.5,
// 1000) is about (999.96, 8.73, 0).
CVector3D InPlaneAt(float degrees, float length)
{
    const float a = degrees * 3.14159265358979f / 180.0f;
    return CVector3D(length * std::cos(a), length * std::sin(a), 0.0f);
}
} // namespace

// BuildTwoLegs puts the sections at (10, 0, 0), (1010, 0, 0) and (1010, 500, 0). Because the run
// starts away from the origin, an edit that lost the start coordinates would show.
class RunLegsTest : public RunTest {
protected:
    // A first leg of 1000 along X from (10, 0, 0), then 500 along Y.
    void BuildTwoLegs()
    {
        Start(CVector3D(10.0f, 0.0f, 0.0f), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(0.0f, 500.0f, 0.0f));
        Finish();
    }
};

// A length of 0 repeats the leg's own vector, 1000 along X; 250 keeps the direction and takes the
// given length.
TEST_F(RunLegsTest, InsertedLegRepeatsTheFirstLegOrHasTheGivenLength)
{
    struct Case {
        float length;
        float shift;
    };
    for (const Case c : {Case{0.0f, 1000.0f}, Case{250.0f, 250.0f}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        run = std::make_unique<TSuperElement>(pipeline.get());
        BuildTwoLegs();
        const std::vector<CVector3D> before = AllCoordinates(*run);
        const std::vector<char> image = RunImage(*run);
        // The pointer shows later that the old start section itself was pushed to index 1 and not
        // replaced by another.
        TSection* first = run->GetSection(0);
        TUndoRecord undo;
        ASSERT_TRUE(run->InsertLeg(first->Segment, 0, c.length, &undo));
        run->UpdateGeometry();
        ASSERT_EQ(4, run->GetSectionCount());
        EXPECT_EQ(first, run->GetSection(1));
        ExpectNear(before[0], Coords(0));
        // The old sections stand one index higher and are shifted by the inserted vector. With 250
        // the old start goes from x = 10 to 260 and the old corner from 1010 to 1260.
        for (std::int32_t i = 1; i < 4; ++i)
            ExpectNear(before[static_cast<std::size_t>(i - 1)] + CVector3D(c.shift, 0.0f, 0.0f), Coords(i));
        ApplyUndo(*run, undo);
        EXPECT_EQ(image, RunImage(*run));
    }
}

TEST_F(RunLegsTest, InsertedLegInsideTheRunMovesWhatFollows)
{
    BuildTwoLegs();
    TSegment* second = run->GetSection(1)->Segment;
    // One repeat of the second leg, (0, 500, 0), enters the run, so its end goes from y = 500 to
    // 1000.
    ASSERT_TRUE(run->InsertLeg(second, 2, 0.0f, nullptr));
    run->UpdateGeometry();
    ASSERT_EQ(4, run->GetSectionCount());
    ExpectNear(CVector3D(1010.0f, 500.0f, 0.0f), Coords(2));
    ExpectNear(CVector3D(1010.0f, 1000.0f, 0.0f), Coords(3));
}

TEST_F(RunLegsTest, AZeroLegIsRefusedWithoutChange)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D());
    Finish();
    const std::vector<char> image = RunImage(*run);
    TUndoRecord undo;
    // A length of 0 asks for a repeat, but the leg that starts at section 1 has neither length nor
    // direction to repeat. The refusal has to come before anything is inserted or recorded.
    EXPECT_FALSE(run->InsertLeg(run->GetSection(1)->Segment, 1, 0.0f, &undo));
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_EQ(image, RunImage(*run));
}

TEST_F(RunLegsTest, DeletingAVertexGivesItsValuesToTheSegmentBeforeAndUndoes)
{
    Start(CVector3D(), DistinctPipe(219.0f, 8.0f, 1.0f));
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), DistinctPipe(159.0f, 6.0f, 2.0f));
    Point(200.0f);
    Vertex(CVector3D(500.0f, 0.0f, 0.0f));
    Finish();
    const std::vector<char> image = RunImage(*run);
    auto* before = static_cast<TPipe*>(run->GetSection(0)->Segment);
    TUndoRecord undo;
    // The given segment starts at the vertex being removed, so the one before it is returned
    // instead, stretched over both legs and filled with the given segment's values. DistinctPipe
    // makes the transfer visible: k = 2 gives Ex 4.0e5, Tmount 40 and Loads[1].P = 2 * 2 = 4.
    EXPECT_EQ(before, run->DeleteVertexOfSegment(run->GetSection(1)->Segment, 1, &undo));
    run->UpdateGeometry();
    ASSERT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(159.0f, before->Dh);
    EXPECT_EQ(6.0f, before->S);
    EXPECT_EQ(4.0e5f, before->Ex);
    EXPECT_EQ(40.0f, before->Tmount);
    EXPECT_EQ(2, before->TypeIso);
    EXPECT_EQ(4.0f, before->Loads[1].P);
    // The 500 of the leg before the vertex plus the point's own 200.
    EXPECT_FLOAT_EQ(700.0f, run->GetSection(1)->Distance);
    ExpectNear(CVector3D(700.0f, 0.0f, 0.0f), Coords(1));
    ExpectNear(CVector3D(1000.0f, 0.0f, 0.0f), Coords(2));
    // The point behind the removed vertex comes back to its own distance,
    // not shortened a second time.
    ApplyUndo(*run, undo);
    EXPECT_EQ(image, RunImage(*run));
}

TEST_F(RunLegsTest, DeletingAPointOrASegmentEndKeepsTheSegment)
{
    Start(CVector3D(), MakePipe());
    Point(300.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 400.0f, 0.0f));
    Finish();
    TSegment* first = run->GetSection(0)->Segment;
    // The first time index 1 is the point at 300. Once that is gone, index 1 is the vertex that
    // ends the segment, and the same call joins two legs of 1000 into one of 2000. Both times the
    // given segment stays and is returned.
    EXPECT_EQ(first, run->DeleteVertexOfSegment(first, 1, nullptr));
    ASSERT_EQ(4, run->GetSectionCount());
    EXPECT_EQ(first, run->DeleteVertexOfSegment(first, 1, nullptr));
    run->UpdateGeometry();
    ASSERT_EQ(3, run->GetSectionCount());
    ExpectNear(CVector3D(2000.0f, 0.0f, 0.0f), Coords(1));
    // Section 0 is the run start, so there is no earlier segment to take over.
    EXPECT_THROW_TEXT(run->DeleteVertexOfSegment(first, 0, nullptr), "Нарушение дипазона");
    EXPECT_EQ(3, run->GetSectionCount());
}

TEST_F(RunLegsTest, MergedVertexBecomesAPointOfOneLeg)
{
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "segment that ends at the vertex" : "segment that starts there");
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(), DistinctPipe(219.0f, 8.0f, 1.0f));
        Vertex(CVector3D(600.0f, 0.0f, 0.0f), DistinctPipe(159.0f, 6.0f, 2.0f));
        Point(150.0f);
        Vertex(CVector3D(400.0f, 0.0f, 0.0f));
        Finish();
        const std::vector<char> image = RunImage(*run);
        const std::vector<CVector3D> places = AllCoordinates(*run);
        // Both segments that meet at the vertex are accepted: side 0 passes the one that ends
        // there, side 1 the one that starts there.
        TSegment* given = run->GetSection(side == 0 ? 0 : 1)->Segment;
        TSegment* other = run->GetSection(side == 0 ? 1 : 0)->Segment;
        TUndoRecord undo;
        ASSERT_TRUE(run->MergeLegsAtVertex(given, 1, &undo));
        // The vertex keeps its section but turns into a point at 600. The old point moves to 600 +
        // 150 = 750, and the last vertex takes both legs, 600 + 400 = 1000. The increment at
        // section 1 has to be cleared, since that sum now contains it.
        EXPECT_FLOAT_EQ(600.0f, run->GetSection(1)->Distance);
        EXPECT_FLOAT_EQ(750.0f, run->GetSection(2)->Distance);
        ExpectNear(CVector3D(1000.0f, 0.0f, 0.0f), run->GetSection(3)->Increment);
        ExpectNear(CVector3D(), run->GetSection(1)->Increment);
        // The two segments are compared with each other, which leaves open whose values are kept.
        EXPECT_EQ(static_cast<TPipe*>(given)->Dh, static_cast<TPipe*>(other)->Dh);
        EXPECT_EQ(static_cast<TPipe*>(given)->Ex, static_cast<TPipe*>(other)->Ex);
        EXPECT_EQ(static_cast<TPipe*>(given)->Loads[1].P, static_cast<TPipe*>(other)->Loads[1].P);
        run->UpdateGeometry();
        for (std::int32_t i = 0; i < 4; ++i)
            ExpectNear(places[static_cast<std::size_t>(i)], Coords(i));
        ApplyUndo(*run, undo);
        EXPECT_EQ(image, RunImage(*run));
    }
}

TEST_F(RunLegsTest, MergeIsRefusedAtEndsPointsAndElbows)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(600.0f, 0.0f, 0.0f), MakePipe());
    Point(150.0f);
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    run->InsertElbow(3, 100.0f, nullptr);
    const std::vector<char> image = RunImage(*run);
    TSegment* first = run->GetSection(0)->Segment;
    // The elbow put at section 3 starts at 3 and ends at 4; 2 is a point, and 0 and 5 are the run
    // ends. Section 1, a vertex without an elbow, is left out. A fresh record for each index shows
    // which call wrote to it.
    for (std::int32_t i : {0, 2, 3, 4, 5}) {
        TUndoRecord undo;
        EXPECT_FALSE(run->MergeLegsAtVertex(first, i, &undo)) << "section " << i;
        EXPECT_TRUE(undo.IsEmpty());
    }
    EXPECT_EQ(image, RunImage(*run));
}

TEST_F(RunLegsTest, ShiftingAPointNeedsRoomOnItsSide)
{
    Start(CVector3D(), MakePipe());
    Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    struct Case {
        float shift;
        bool moves;
    };
    // The point has to stay strictly inside its leg: 400 - 400 = 0 meets the start, 400 - 450 lies
    // before it, and 400 + 600 = 1000 meets the end. A shift of -150 leaves it at 250.
    for (const Case c : {Case{-400.0f, false}, Case{-450.0f, false}, Case{600.0f, false}, Case{-150.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift);
        EXPECT_EQ(c.moves, run->ShiftSection(0, 2, c.shift, false, 1, nullptr));
        // With false as the fourth argument the call gives its answer and moves nothing, even
        // where the shift is possible.
        EXPECT_FLOAT_EQ(400.0f, run->GetSection(1)->Distance);
    }
    TUndoRecord undo;
    ASSERT_TRUE(run->ShiftSection(0, 2, -150.0f, true, 1, &undo));
    EXPECT_FLOAT_EQ(250.0f, run->GetSection(1)->Distance);
    ApplyUndo(*run, undo);
    EXPECT_FLOAT_EQ(400.0f, run->GetSection(1)->Distance);
}

TEST_F(RunLegsTest, ShiftingAVertexKeepsTheNextVertexInPlace)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
    Point(200.0f);
    Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    const std::vector<CVector3D> before = AllCoordinates(*run);
    const std::vector<char> image = RunImage(*run);
    TUndoRecord undo;
    ASSERT_TRUE(run->ShiftSection(0, 1, 100.0f, true, 1, &undo));
    run->UpdateGeometry();
    ExpectNear(CVector3D(600.0f, 0.0f, 0.0f), Coords(1));
    // The vertex goes 100 forward, so the points behind it lose 100 of distance to stay at x = 700
    // and 900. The leg to the next vertex shrinks from 1000 to 900 for the same reason.
    EXPECT_FLOAT_EQ(100.0f, run->GetSection(2)->Distance);
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(3)->Distance);
    // Starts at 2 because section 1 is the one that moved.
    for (std::int32_t i = 2; i < 5; ++i)
        ExpectNear(before[static_cast<std::size_t>(i)], Coords(i));
    ApplyUndo(*run, undo);
    EXPECT_EQ(image, RunImage(*run));
    EXPECT_THROW_TEXT(run->ShiftSection(0, 7, 10.0f, true, 1, nullptr), "Нарушение дипазона");
}

TEST_F(RunLegsTest, VertexCanGoOnlyOnAStraightLineBetweenEqualSegments)
{
    struct Case {
        float kinkDegrees;
        float secondDiameter;
        bool removable;
    };
    // The cases place the limit for a straight line somewhere between 0.5 and 1.5 degrees, about 9
    // and 26 of sideways offset over a leg of 1000. The last case is perfectly straight and fails
    // on the diameter.
    const Case cases[] = {
        {0.0f, 219.0f, true},
        {0.5f, 219.0f, true},
        {1.5f, 219.0f, false},
        {0.0f, 159.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kink " << c.kinkDegrees << " D " << c.secondDiameter);
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe(c.secondDiameter, 8.0f));
        Point(100.0f);
        Vertex(InPlaneAt(c.kinkDegrees, 1000.0f));
        Finish();
        EXPECT_EQ(c.removable, run->CanRemoveVertex(1));
        // Section 2 is an intermediate point inside one segment, so neither the kink nor the
        // diameters matter for it.
        EXPECT_TRUE(run->CanRemoveVertex(2));
        EXPECT_FALSE(run->CanRemoveVertex(0));
        EXPECT_FALSE(run->CanRemoveVertex(3));
    }
}

TEST_F(RunLegsTest, NoVertexRemovalAtAnElbow)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Finish();
    run->InsertElbow(1, 200.0f, nullptr);
    EXPECT_FALSE(run->CanRemoveVertex(1));
    // Section 2 is the elbow end. Its arm (0, 200, 0) and the leg behind it (0, 800, 0) lie on one
    // line, so a test of straightness alone would let it go and take the end off the elbow.
    EXPECT_FALSE(run->CanRemoveVertex(2));
}

TEST_F(RunLegsTest, BendTestAtVertices)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Point(300.0f);
    Vertex(CVector3D(0.0f, 600.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 400.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, -200.0f, 0.0f));
    Finish();
    // Section 2 is a point on the outgoing leg, so the direction behind the corner has to come
    // from the next vertex, section 3.
    EXPECT_TRUE(run->IsBendAt(1));
    // A bend needs two directions that are not parallel. At 4 a leg of 400 is followed by -200 on
    // the same line, which does not count. The last section is a valid index with the answer
    // false, while 6 lies past it and throws.
    EXPECT_FALSE(run->IsBendAt(3));  // straight on
    EXPECT_FALSE(run->IsBendAt(4));  // back on itself
    EXPECT_FALSE(run->IsBendAt(5));  // the last section
    EXPECT_THROW_TEXT(run->IsBendAt(-1), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->IsBendAt(6), "Нарушение дипазона");

    run->InsertElbow(1, 200.0f, nullptr);
    EXPECT_FALSE(run->IsBendAt(1)); // an elbow starts there
    EXPECT_FALSE(run->IsBendAt(0)); // an elbow starts at the next section
}

TEST_F(RunLegsTest, RestoringASectionChecksItsIndex)
{
    BuildTwoLegs();
    TSection spare;
    // With three sections, 4 lies beyond even the place behind the last one. spare lives on the
    // stack, which works because these calls throw before the run takes it over.
    EXPECT_THROW_TEXT(run->RestoreSection(&spare, 4, nullptr), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->RestoreSection(&spare, -1, nullptr), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->RestoreSection(nullptr, 1, nullptr), "Нарушение дипазона");
    EXPECT_EQ(3, run->GetSectionCount());
}
