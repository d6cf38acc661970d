/*
 * Checks where the sections of a run end up after it is built and edited: elbows inserted,
 * sections deleted, points promoted, runs joined, vertex vectors converted. A vertex carries an
 * increment from the vertex before it, an intermediate point carries a distance from that vertex,
 * and the coordinates follow from both. The tests build a run with Start, Point, Vertex and
 * Finish, edit it through the fixture's run, then compare coordinates, increments and distances.
 * Where an edit leaves the coordinates to be recomputed, Finish or UpdateGeometry has to come
 * before they are read. Inserting and deleting shifts the indices, so expectations use the new
 * numbering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Cp1251Assert.h"
#include "Ground.h"
#include "RunTestSupport.h"

namespace {
// Copies the places by value, so the result stays a fixed picture of the run while later edits
// move, renumber or delete its sections.
std::vector<CVector3D> AllCoordinates(const TSuperElement& run)
{
    std::vector<CVector3D> points;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i)
        points.push_back(run.GetSection(i)->Coordinates);
    return points;
}
} // namespace

// Adds a ready-made corner for the elbow and deletion tests. The corner is section 1; the run and
// its pipeline come from RunTest.
class RunGeometryTest : public RunTest {
protected:
    // An L of two legs along x and then y, with a pipe on each.
    void BuildL(float first, float second)
    {
        // A segment belongs to the section where it begins, so the last vertex gets no pipe.
        // BuildL(1000, 1000) gives sections 0 to 2 at (0, 0, 0), (1000, 0, 0) and (1000, 1000, 0).
        Start(CVector3D(), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(first, 0.0f, 0.0f), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(0.0f, second, 0.0f));
        Finish();
    }
};

// A distance counts from the vertex before the point, not from the previous point: behind the
// vertex at z = 30 the points at 100 and 400 land at z = 130 and 430, not at 130 and 530. The
// start coordinates offset the whole run.
TEST_F(RunGeometryTest, StraightLegsAndIntermediatePoints)
{
    Start(CVector3D(10.0f, 20.0f, 30.0f), MakePipe());
    Point(250.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Point(100.0f);
    Point(400.0f);
    Vertex(CVector3D(0.0f, 0.0f, 500.0f));
    Finish();
    ExpectNear(CVector3D(260.0f, 20.0f, 30.0f), Coords(1));
    ExpectNear(CVector3D(1010.0f, 20.0f, 30.0f), Coords(2));
    ExpectNear(CVector3D(1010.0f, 20.0f, 130.0f), Coords(3));
    ExpectNear(CVector3D(1010.0f, 20.0f, 430.0f), Coords(4));
    ExpectNear(CVector3D(1010.0f, 20.0f, 530.0f), Coords(5));
}

// The arm is R * tan(turn / 2), which for a right angle is R itself: 200 * tan 45 = 200. The
// corner at (1000, 0, 0) is replaced by a start 200 before it and an end 200 behind it, so the
// section count grows from 3 to 4.
TEST_F(RunGeometryTest, ElbowBetweenPerpendicularLegs)
{
    BuildL(1000.0f, 1000.0f);
    TUndoRecord undo;
    TElbow* elbow = run->InsertElbow(1, 200.0f, &undo);
    ASSERT_NE(nullptr, elbow);
    ASSERT_EQ(4, run->GetSectionCount());
    EXPECT_EQ(elbow, run->FindElbowAt(1));
    EXPECT_EQ(200.0f, elbow->R);
    EXPECT_NEAR(200.0f, elbow->GetArmLength(), 0.01f);
    ExpectNear(CVector3D(800.0f, 0.0f, 0.0f), Coords(1));
    ExpectNear(CVector3D(1000.0f, 200.0f, 0.0f), Coords(2));
    ExpectNear(CVector3D(1000.0f, 1000.0f, 0.0f), Coords(3));
    // The outgoing leg now starts at the elbow end, so its increment loses the arm: 1000 - 200 =
    // 800. Left at 1000, it would push the end of the run to y = 1200.
    ExpectNear(CVector3D(0.0f, 800.0f, 0.0f), run->GetSection(3)->Increment);
    // The arc middle lies R(sqrt 2 - 1) from the corner towards the centre.
    const CVector3D corner(1000.0f, 0.0f, 0.0f);
    const CVector3D centre(800.0f, 200.0f, 0.0f);
    // The corner lies 200 * sqrt 2 = 282.84 from the centre and the arc 200, which leaves 82.84.
    EXPECT_NEAR(200.0f * (std::sqrt(2.0f) - 1.0f), (elbow->MiddlePoint - corner).Length(), 0.01f);
    // A negative index names the middle of an elbow. For an elbow that starts at section i it is
    // -(i + 1), here -2.
    ExpectNear(elbow->MiddlePoint, Coords(-2));
    for (const CVector3D& p : {elbow->QuarterPoint, elbow->MiddlePoint, elbow->ThreeQuarterPoint})
        EXPECT_NEAR(200.0f, (p - centre).Length(), 0.01f);
    // The three points lie on one circle, so the radius check would also pass with the quarter
    // points swapped. This fixes their order from start to end.
    EXPECT_LT((elbow->QuarterPoint - Coords(1)).Length(), (elbow->ThreeQuarterPoint - Coords(1)).Length());
    EXPECT_EQ(-2, elbow->MiddleSection.GetIndex());
    EXPECT_FALSE(undo.IsEmpty());
}

// Before the elbow the sections are 0 start, 1 point, 2 corner, 3 point at y = 500, 4 vertex at y
// = 1000, 5 point at y = 1200 and 6 end at y = 1600. The elbow adds one section, so the indices
// behind the corner go up by one.
TEST_F(RunGeometryTest, DistancesAfterAnElbowCountFromTheElbowEnd)
{
    // Points on both legs keep their places through the edits around the elbow.
    Start(CVector3D(), MakePipe());
    Point(300.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Point(500.0f);
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f), MakePipe());
    Point(200.0f);
    Vertex(CVector3D(0.0f, 600.0f, 0.0f));
    Finish();
    const std::vector<CVector3D> before = AllCoordinates(*run);

    run->InsertElbow(2, 200.0f, nullptr);
    ASSERT_EQ(8, run->GetSectionCount());
    ExpectNear(before[1], Coords(1));
    ExpectNear(CVector3D(1000.0f, 500.0f, 0.0f), Coords(4));
    // From the corner the point was at 500. The elbow end lies at y = 200, so the distance is now
    // 500 - 200 = 300.
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(4)->Distance);
    // Recomputing changes nothing: the stored distances agree with the places.
    const std::vector<CVector3D> placed = AllCoordinates(*run);
    Finish();
    for (std::size_t k = 0; k < placed.size(); ++k)
        ExpectNear(placed[k], run->GetSection(static_cast<std::int32_t>(k))->Coordinates);

    // Deleting the collinear vertex after the elbow end: the point behind it
    // now counts from the elbow end.
    ASSERT_TRUE(run->IsVertex(5));
    run->DeleteSection(5, nullptr);
    Finish();
    ASSERT_EQ(7, run->GetSectionCount());
    ExpectNear(CVector3D(1000.0f, 1200.0f, 0.0f), Coords(5));
    // The deleted vertex at y = 1000 had this point at 200. Counted from the elbow end at y = 200
    // it is 1200 - 200 = 1000.
    EXPECT_FLOAT_EQ(1000.0f, run->GetSection(5)->Distance);
    ExpectNear(CVector3D(1000.0f, 1600.0f, 0.0f), Coords(6));

    // Promoting a point behind the elbow makes a vertex measured from the elbow end.
    run->PromotePointToVertex(4);
    // The new vertex takes the point's place along the leg as its increment, and the next point is
    // measured from it: 1200 - 500 = 700. Both are read before Finish, so the promotion itself has
    // to store them.
    ExpectNear(CVector3D(0.0f, 300.0f, 0.0f), run->GetSection(4)->Increment);
    EXPECT_FLOAT_EQ(700.0f, run->GetSection(5)->Distance);
    Finish();
    ExpectNear(CVector3D(1000.0f, 500.0f, 0.0f), Coords(4));
    ExpectNear(CVector3D(1000.0f, 1200.0f, 0.0f), Coords(5));
    ExpectNear(CVector3D(1000.0f, 1600.0f, 0.0f), Coords(6));
}

// The arm of 200 uses up the whole outgoing leg. The elbow end and the next vertex fall on one
// place, so the existing vertex serves as the end and the count stays 3. A separate end section
// would leave a leg of zero length.
TEST_F(RunGeometryTest, ElbowAsLongAsTheOutgoingLegEndsAtTheNextVertex)
{
    BuildL(1000.0f, 200.0f);
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(elbow, run->FindElbowAt(1));
    ExpectNear(CVector3D(800.0f, 0.0f, 0.0f), Coords(1));
    ExpectNear(CVector3D(1000.0f, 200.0f, 0.0f), Coords(2));
    ExpectNear(CVector3D(0.0f, 200.0f, 0.0f), run->GetSection(2)->Increment);
}

// A run joined behind an elbow that ends the first run: the joined points
// keep their distances, which count from the elbow end, the junction.
TEST_F(RunGeometryTest, RunJoinedBehindAnElbowKeepsItsPointsInPlace)
{
    Start(CVector3D(), MakePipe());
    Point(300.0f);
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Finish();
    // BuildL works on the fixture's run, so the run built first is moved aside and a fresh one
    // takes its place on the same pipeline.
    std::unique_ptr<TSuperElement> joined = std::move(run);
    run = std::make_unique<TSuperElement>(pipeline.get());
    BuildL(1000.0f, 200.0f);
    ASSERT_NE(nullptr, run->InsertElbow(1, 200.0f, nullptr));
    ASSERT_EQ(3, run->GetSectionCount());

    run->AppendRun(*joined);
    run->UpdateGeometry();
    // Three and three sections give five, since the start of the joined run and the end of the
    // first become one junction. It lies at (1000, 200, 0), which puts the joined point at y = 200
    // + 300 and the joined end at y = 200 + 1000.
    ASSERT_EQ(5, run->GetSectionCount());
    ExpectNear(CVector3D(0.0f, 200.0f, 0.0f), run->GetSection(2)->Increment); // the junction keeps its arm
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(3)->Distance);
    ExpectNear(CVector3D(1000.0f, 500.0f, 0.0f), Coords(3));
    ExpectNear(CVector3D(1000.0f, 1200.0f, 0.0f), Coords(4));
}

// The arm takes the whole incoming leg here, so the run start becomes the elbow start. The elbow
// is asked for at section 1 but found at 0, and the count stays 3.
TEST_F(RunGeometryTest, ElbowAsLongAsTheIncomingLegStartsAtTheRunStart)
{
    Start(CVector3D(5.0f, 5.0f, 5.0f), MakePipe());
    Vertex(CVector3D(200.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Finish();
    TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
    ASSERT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(elbow, run->FindElbowAt(0));
    // The run does not move: its start is still where it was.
    ExpectNear(CVector3D(5.0f, 5.0f, 5.0f), Coords(0));
    ExpectNear(CVector3D(205.0f, 205.0f, 5.0f), Coords(1));
    ExpectNear(CVector3D(205.0f, 1005.0f, 5.0f), Coords(2));
}

TEST_F(RunGeometryTest, ElbowKeepsTheSoilOfItsLeg)
{
    BuildL(1000.0f, 1000.0f);
    auto* soil = new TGround();
    ASSERT_EQ(1, run->AttachSoilAt(0, soil));
    run->InsertElbow(1, 100.0f, nullptr);
    // Section 1 is now the elbow start. The soil was attached at section 0 before the corner was
    // replaced, and it has to be found here as well, or the elbow would lie outside the ground of
    // its leg.
    EXPECT_NE(nullptr, run->FindGroundAtSection(1));
    // With four sections, 0 and 3 are the run ends, where no two legs meet.
    EXPECT_THROW_TEXT(run->InsertElbow(0, 100.0f, nullptr), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->InsertElbow(3, 100.0f, nullptr), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->InsertElbow(1, 100.0f, nullptr), "Нарушение дипазона"); // an elbow start
}

// The legs on both sides of section 1 run along X, so removing it changes no other place. The
// sections behind it move down by one, which is why before[2] is compared with Coords(1). The
// point's distance grows from 200 to 500 + 200 = 700.
TEST_F(RunGeometryTest, DeletingACollinearVertexKeepsThePlaces)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
    Point(200.0f);
    Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 300.0f, 0.0f));
    Finish();
    const std::vector<CVector3D> before = AllCoordinates(*run);
    TUndoRecord undo;
    // Taken before the deletion and used afterwards just to compare addresses.
    TSection* removed = run->GetSection(1);
    TSegment* result = run->DeleteSection(1, &undo);
    EXPECT_EQ(run->GetSection(0)->Segment, result);
    Finish();
    ASSERT_EQ(4, run->GetSectionCount());
    ExpectNear(before[0], Coords(0));
    ExpectNear(before[2], Coords(1));
    ExpectNear(before[3], Coords(2));
    ExpectNear(before[4], Coords(3));
    EXPECT_FLOAT_EQ(700.0f, run->GetSection(1)->Distance);
    EXPECT_EQ(1, run->GetSection(1)->GetIndex());
    // The deleted section went to the record, newest entry first.
    // The record owns it from now on and deletes it.
    bool recorded = false;
    // The three conditions must hold for one and the same entry; a removal entry that does not own
    // the section would not count.
    for (const TUndoEntry* entry : undo.GetEntries())
        recorded = recorded || (entry->kind == UndoObjectRemoved && entry->object == removed && entry->OwnsObject());
    EXPECT_TRUE(recorded);
}

// The section that ended the elbow keeps its place and moves down to index 1. The first leg then
// runs straight from the origin to (1000, 200, 0).
TEST_F(RunGeometryTest, DeletingAnElbowStartKeepsItsEnd)
{
    BuildL(1000.0f, 1000.0f);
    run->InsertElbow(1, 200.0f, nullptr);
    run->DeleteSection(1, nullptr);
    Finish();
    ASSERT_EQ(3, run->GetSectionCount());
    ExpectNear(CVector3D(1000.0f, 200.0f, 0.0f), Coords(1));
    ExpectNear(CVector3D(1000.0f, 1000.0f, 0.0f), Coords(2));
}

// The former first point becomes the run start. Its place, x = 1 + 200 = 201, has to pass to the
// start and its distance has to drop to 0. The next point is then 300 - 200 = 100 from it and
// still at x = 301.
TEST_F(RunGeometryTest, DeletingTheFirstSectionKeepsTheRunInPlace)
{
    Start(CVector3D(1.0f, 2.0f, 3.0f), MakePipe());
    Point(200.0f);
    Point(300.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    run->DeleteSection(0, nullptr);
    ASSERT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(0.0f, run->GetSection(0)->Distance);
    Finish();
    ExpectNear(CVector3D(201.0f, 2.0f, 3.0f), Coords(0));
    ExpectNear(CVector3D(301.0f, 2.0f, 3.0f), Coords(1));
    ExpectNear(CVector3D(1001.0f, 2.0f, 3.0f), Coords(2));
}

// Two kinds of refusal are kept apart: a valve middle gives a null result without an exception,
// while an index past the last section or an elbow middle throws.
TEST_F(RunGeometryTest, SectionsThatAreNotDeleted)
{
    BuildL(1000.0f, 1000.0f);
    run->InsertSection(1)->Distance = 400.0f;
    run->GetSection(1)->Flags = SectionValveMiddle;
    EXPECT_EQ(nullptr, run->DeleteSection(1, nullptr));
    EXPECT_EQ(4, run->GetSectionCount());
    EXPECT_THROW_TEXT(run->DeleteSection(4, nullptr), "Нарушение дипазона");
    run->InsertElbow(2, 100.0f, nullptr);
    TUndoRecord undo;
    // -3 is the middle of the elbow that starts at section 2. The throw has to come before
    // anything is recorded.
    EXPECT_THROW_TEXT(run->DeleteSection(-3, &undo), "Нарушение дипазона");
    EXPECT_TRUE(undo.IsEmpty());
}

TEST_F(RunGeometryTest, InsertAndRemoveSectionsKeepIndices)
{
    BuildL(1000.0f, 1000.0f);
    // Three sections allow insertion at 0 to 3, where 3 appends. The text expected from
    // InsertSection is spelt differently from the one for RemoveSection, so the two strings are
    // not interchangeable.
    EXPECT_THROW_TEXT(run->InsertSection(4), "Нарушение диапазона");
    EXPECT_THROW_TEXT(run->InsertSection(-1), "Нарушение диапазона");
    // The new section comes numbered and linked to the run but otherwise empty, with no segment
    // and distance 0.
    TSection* added = run->InsertSection(3);
    EXPECT_EQ(3, added->GetIndex());
    EXPECT_EQ(run.get(), added->GetRun());
    EXPECT_EQ(0.0f, added->Distance);
    EXPECT_EQ(nullptr, added->Segment);
    // RemoveSection takes the section out of the run and hands it to the caller, who has to delete
    // it. After DestroySection below there is nothing left for the test to delete.
    TSection* taken = run->RemoveSection(3);
    EXPECT_EQ(added, taken);
    delete taken;
    EXPECT_THROW_TEXT(run->RemoveSection(3), "Нарушение дипазона");
    run->DestroySection(2);
    EXPECT_EQ(2, run->GetSectionCount());
}

// Promoting the point at 300 splits the leg of 1000 into 300 and 700. The point at 600 is then 600
// - 300 = 300 from the new vertex, and a second pipe with the size of the first begins there.
TEST_F(RunGeometryTest, PromotedPointStartsAPipeLikeItsLeg)
{
    Start(CVector3D(), MakePipe(325.0f, 10.0f));
    Point(300.0f);
    Point(600.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    auto* soil = new TGround();
    ASSERT_EQ(1, run->AttachSoilAt(0, soil));

    run->PromotePointToVertex(1);
    ExpectNear(CVector3D(300.0f, 0.0f, 0.0f), run->GetSection(1)->Increment);
    ExpectNear(CVector3D(700.0f, 0.0f, 0.0f), run->GetSection(3)->Increment);
    EXPECT_EQ(0.0f, run->GetSection(1)->Distance);
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(2)->Distance);
    auto* pipe = dynamic_cast<TPipe*>(run->GetSection(1)->Segment);
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(325.0f, pipe->Dh);
    EXPECT_EQ(10.0f, pipe->S);
    // The back link must name the new section, not the one whose pipe supplied the values.
    EXPECT_EQ(run->GetSection(1), pipe->GetSection());
    EXPECT_NE(nullptr, run->FindGroundAtSection(1));
    Finish();
    ExpectNear(CVector3D(300.0f, 0.0f, 0.0f), Coords(1));
    ExpectNear(CVector3D(600.0f, 0.0f, 0.0f), Coords(2));

    // A vertex, the run ends and an elbow middle are left alone.
    const CVector3D increment = run->GetSection(1)->Increment;
    run->PromotePointToVertex(1);
    run->PromotePointToVertex(0);
    run->PromotePointToVertex(-1);
    ExpectNear(increment, run->GetSection(1)->Increment);
}

TEST_F(RunGeometryTest, RemovingIntermediatePointsByFlag)
{
    Start(CVector3D(), MakePipe());
    Point(100.0f)->Flags = SectionFromLengthStep;
    Point(200.0f)->Flags = SectionFromSoilStep;
    Point(300.0f)->Flags = SectionFromLengthStep | SectionValveMiddle;
    TSection* carrying = Point(400.0f);
    carrying->Flags = SectionFromLengthStep;
    carrying->Elements.Append(new TGround());
    Point(500.0f)->Flags = SectionFromLengthStep;
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();

    TUndoRecord undo;
    // Four points have the length step flag, and those at 100 and 500 go. The one at 300 is also a
    // valve middle and the one at 400 carries an element; either is enough to keep a point.
    EXPECT_TRUE(run->RemoveIntermediatePoints(SectionFromLengthStep, &undo));
    // Left: the start, the soil step point, the valve middle, the carrying point, the end.
    ASSERT_EQ(5, run->GetSectionCount());
    EXPECT_EQ(200.0f, run->GetSection(1)->Distance);
    EXPECT_EQ(300.0f, run->GetSection(2)->Distance);
    EXPECT_EQ(400.0f, run->GetSection(3)->Distance);
    EXPECT_EQ(4, run->GetSection(4)->GetIndex());
    int removed = 0;
    for (const TUndoEntry* entry : undo.GetEntries())
        removed += entry->kind == UndoObjectRemoved ? 1 : 0;
    EXPECT_EQ(2, removed);
    ExpectNear(CVector3D(400.0f, 0.0f, 0.0f), Coords(3));

    // A second pass finds nothing it may remove and answers false. A mask of 0 does not mean that
    // nothing is selected: one more section goes, from 5 to 4.
    EXPECT_FALSE(run->RemoveIntermediatePoints(SectionFromLengthStep, nullptr));
    EXPECT_TRUE(run->RemoveIntermediatePoints(0, nullptr));
    EXPECT_EQ(4, run->GetSectionCount());
}

TEST_F(RunGeometryTest, VertexVectorsConvertBetweenEveryPairOfModes)
{
    Start(CVector3D());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Point(300.0f);
    // The vertex legs of this run have a horizontal part, without which a heading angle would have
    // no definite value.
    Vertex(CVector3D(0.0f, 500.0f, 200.0f));
    Vertex(CVector3D(-300.0f, -400.0f, 0.0f));
    Vertex(CVector3D(250.0f, -100.0f, -700.0f));
    std::vector<CVector3D> original;
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
        original.push_back(run->GetSection(i)->Increment);
    // Six modes make 36 ordered pairs, a mode to itself included. Mode 10 holds the increments as
    // built, so a pass starts and ends there. The conversions work in place on one run, so
    // rounding carries over from pass to pass and must stay within 0.05 of the original.
    const int modes[] = {0, 1, 2, 10, 11, 12};
    for (int from : modes)
        for (int to : modes) {
            run->ConvertVertexVectors(10, from);
            run->ConvertVertexVectors(from, to);
            run->ConvertVertexVectors(to, 10);
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
                SCOPED_TRACE(testing::Message() << from << " -> " << to << " at " << i);
                ExpectNear(original[static_cast<std::size_t>(i)], run->GetSection(i)->Increment, 0.05f);
            }
        }
}

TEST_F(RunGeometryTest, VertexVectorsInTheirModes)
{
    Start(CVector3D());
    Vertex(CVector3D(0.0f, 5.0f, 1.0f));
    Vertex(CVector3D(-1.0f, -1.0f, std::sqrt(2.0f)));
    run->ConvertVertexVectors(10, 0);
    // Mode 0 gives the sum from the run start: (0, 5, 1) + (-1, -1, sqrt 2) = (-1, 4, 1 + sqrt 2).
    ExpectNear(CVector3D(-1.0f, 4.0f, 1.0f + std::sqrt(2.0f)), run->GetSection(2)->Increment, 1e-4f);
    run->ConvertVertexVectors(0, 10);
    run->ConvertVertexVectors(10, 11);
    // Mode 11 keeps z and turns the horizontal part into a length and an angle in degrees: (0, 5,
    // 1) becomes 5 at 90 with z = 1.
    ExpectNear(CVector3D(5.0f, 90.0f, 1.0f), run->GetSection(1)->Increment, 1e-3f);
    run->ConvertVertexVectors(11, 12);
    // Mode 12 gives the full length, the horizontal angle and the rise. For (-1, -1, sqrt 2) they
    // are sqrt(1 + 1 + 2) = 2, 225 and 45. The signs of x and y both count: an arctangent of y / x
    // alone would give 45 instead of 225.
    ExpectNear(CVector3D(2.0f, 225.0f, 45.0f), run->GetSection(2)->Increment, 1e-3f);
    ExpectNear(CVector3D(), run->GetSection(0)->Increment);
}
