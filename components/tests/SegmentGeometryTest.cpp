// The shape of segments within runs: corner-to-corner vectors, elbow
// tangents, points along a segment, splitting and removing segments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../model/tests/RunTestSupport.h"
#include "Armature.h"
#include "Compense.h"
#include "Ground.h"
#include "Reducer.h"

namespace {

// A copy of the values that define a run's shape, taken before a change and compared after it. The
// first two lists have one entry per section. The third has entries just for sections with a
// middle section, so its index is not a section number.
struct TRunState {
    std::vector<CVector3D> increments;
    std::vector<float> distances;
    std::vector<CVector3D> arms;
};

// Runs are built section by section with the base fixture's helpers. Increments are relative to
// the previous vertex, and the segment passed to a call is the one that begins at that section.
// The last section therefore has none.
class SegmentGeometryTest : public RunTest {
protected:
    // start (0,0,0) - 1000 along x - elbow R 100 - 1000 along y.
    TElbow* BuildCorner()
    {
        Start(CVector3D(), MakePipe(219.0f, 8.0f));
        // The 900 is the straight part; the 100 tangent brings the corner to (1000, 0, 0). Section
        // 1 is where the elbow begins, section 2 where it ends at (1000, 100, 0), and section 3 is
        // the end of the run at (1000, 1000, 0).
        TElbow* elbow = ElbowStart(CVector3D(900, 0, 0), CVector3D(100, 0, 0), 100.0f);
        Vertex(CVector3D(0, 100, 0), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(0, 900, 0));
        Finish();
        return elbow;
    }
    TRunState State()
    {
        TRunState state;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            state.increments.push_back(run->GetSection(i)->Increment);
            state.distances.push_back(run->GetSection(i)->Distance);
            // The complement of a section's index asks for its middle section, for example -2 for
            // section 1. A plain minus could not do this for section 0. The answer is null where
            // there is no middle section.
            if (const TSection* middle = run->GetSection(~i))
                state.arms.push_back(middle->Increment);
        }
        return state;
    }
    void ExpectState(const TRunState& expected)
    {
        const TRunState actual = State();
        // The sizes are asserted first because the loops index both states with the same counter.
        // The comparison itself has no tolerance: a refused or undone change must leave the very
        // same numbers.
        ASSERT_EQ(expected.increments.size(), actual.increments.size());
        ASSERT_EQ(expected.arms.size(), actual.arms.size());
        for (std::size_t i = 0; i < expected.increments.size(); ++i) {
            ExpectNear(expected.increments[i], actual.increments[i], 0.0f);
            EXPECT_EQ(expected.distances[i], actual.distances[i]);
        }
        for (std::size_t i = 0; i < expected.arms.size(); ++i)
            ExpectNear(expected.arms[i], actual.arms[i], 0.0f);
    }
    // Puts every snapshot back, most recent first.
    static void RestoreSnapshots(const TUndoRecord& undo)
    {
        // The order matters when one object was recorded twice: the oldest snapshot has to be
        // applied last to win. Entries of other kinds are skipped, so this suits changes of values
        // and not sections added or removed.
        for (const TUndoEntry* entry : undo.GetEntries())
            if (entry->kind == UndoSnapshot)
                entry->Restore();
    }
    // Null for a section where no segment begins, such as a point on a pipe or the end of the run.
    TSegment* SegmentAt(std::int32_t i) { return run->GetSection(i)->Segment; }
};

// The first pipe is 900 long between its sections, but its vector is 1000 because the elbow's 100
// tangent is counted in. The arm length is 0 on a side without an elbow.
TEST_F(SegmentGeometryTest, IncrementVectorRunsFromCornerToCorner)
{
    BuildCorner();
    CVector3D v;
    SegmentAt(0)->GetIncrementVector(v);
    ExpectNear(CVector3D(1000, 0, 0), v);
    SegmentAt(1)->GetIncrementVector(v); // the elbow answers its incoming leg
    ExpectNear(CVector3D(1000, 0, 0), v);
    SegmentAt(2)->GetIncrementVector(v);
    ExpectNear(CVector3D(0, 1000, 0), v);
    EXPECT_FLOAT_EQ(100.0f, SegmentAt(0)->GetNextElbowArmLength());
    EXPECT_FLOAT_EQ(100.0f, SegmentAt(2)->GetPrevElbowArmLength());
    EXPECT_FLOAT_EQ(0.0f, SegmentAt(0)->GetPrevElbowArmLength());
    EXPECT_EQ(0, SegmentAt(0)->GetIndexInRun());
    EXPECT_EQ(2, SegmentAt(2)->GetIndexInRun());
}

// The vector is compared corner to corner: 1000 equals the 900 of the section plus the tangent. An
// unchanged vector still returns true but must leave no undo entry behind.
TEST_F(SegmentGeometryTest, SettingTheSameVectorRecordsNothing)
{
    BuildCorner();
    const TRunState before = State();
    TUndoRecord undo;
    CVector3D v(0, 1000, 0);
    EXPECT_TRUE(SegmentAt(2)->SetIncrementVector(v, &undo));
    EXPECT_TRUE(undo.IsEmpty());
    ExpectState(before);
}

// Shortening the leg from 1000 to 500 keeps the point at 300 and drops the one at 800, so five
// sections become four. The next leg keeps its increment and just moves along, ending at (500,
// 500, 0).
TEST_F(SegmentGeometryTest, StraightSegmentChangesOnlyItsEndAndDropsPointsBeyond)
{
    Start(CVector3D(), MakePipe());
    Point(300.0f);
    Point(800.0f);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(0, 500, 0));
    Finish();
    TUndoRecord undo;
    CVector3D v(500, 0, 0);
    EXPECT_TRUE(SegmentAt(0)->SetIncrementVector(v, &undo));
    // Setting a vector changes increments and distances; coordinates are read after this call has
    // worked them out again.
    run->UpdateGeometry();
    ASSERT_EQ(4, run->GetSectionCount());
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(1)->Distance);
    ExpectNear(CVector3D(500, 0, 0), run->GetSection(2)->Increment);
    ExpectNear(CVector3D(0, 500, 0), run->GetSection(3)->Increment);
    ExpectNear(CVector3D(500, 500, 0), Coords(3));
}

// The leg after the elbow turns from 90 to 45 degrees off the first one. The radius stays 100, so
// the tangent shrinks to 100 * tan(22.5 degrees), about 41.42, and the pipes on both sides have to
// take up the difference.
TEST_F(SegmentGeometryTest, NewDirectionRefitsTheElbowBeforeAndKeepsItsCorner)
{
    TElbow* elbow = BuildCorner();
    TUndoRecord undo;
    const TRunState before = State();
    CVector3D v(1000, 1000, 0);
    EXPECT_TRUE(SegmentAt(2)->SetIncrementVector(v, &undo));
    run->UpdateGeometry();
    const float t = 100.0f * std::tan(0.5f * std::acos(std::sqrt(0.5f)));
    EXPECT_NEAR(t, elbow->GetArmLength(), 1e-3f);
    // The elbow's outgoing tangent is stored as the increment of the section where it ends, so it
    // must shrink together with the arm.
    EXPECT_NEAR(t, run->GetSection(2)->Increment.Length(), 1e-3f);
    // The corner stays where the legs met.
    ExpectNear(CVector3D(1000, 0, 0), Coords(1) + elbow->MiddleSection.Increment);
    ExpectNear(CVector3D(2000, 1000, 0), Coords(3));
    // Every change was recorded: putting the snapshots back restores the run.
    RestoreSnapshots(undo);
    ExpectState(before);
}

// Here the leg before the elbow changes, so the corner itself moves and everything after it is
// carried along. The leg beyond keeps its direction and its length from the corner.
TEST_F(SegmentGeometryTest, NewDirectionRefitsTheElbowAfterAndKeepsWhatLiesBeyondItsCorner)
{
    Start(CVector3D(), MakePipe());
    TElbow* elbow = ElbowStart(CVector3D(900, 0, 0), CVector3D(100, 0, 0), 100.0f);
    Vertex(CVector3D(0, 100, 0), MakePipe());
    Point(400.0f); // at (1000, 500), 500 from the corner
    Vertex(CVector3D(0, 900, 0));
    Finish();
    const TRunState before = State();
    TUndoRecord undo;
    CVector3D v(1000, 500, 0);
    EXPECT_TRUE(SegmentAt(0)->SetIncrementVector(v, &undo));
    run->UpdateGeometry();
    // T = R tan(theta / 2) with cos theta = 500 / |(1000, 500)|.
    const double c = 500.0 / std::hypot(1000.0, 500.0);
    // This is the half-angle form of the tangent, which needs no acos. With cos theta about 0.447
    // the arm comes to about 61.80.
    const float t = static_cast<float>(100.0 * std::sqrt((1.0 - c) / (1.0 + c)));
    EXPECT_NEAR(t, elbow->GetArmLength(), 1e-3f);
    ExpectNear(CVector3D(0, t, 0), run->GetSection(2)->Increment, 1e-3f);
    // The corner moves to (1000, 500); what lies beyond keeps its place to it.
    ExpectNear(CVector3D(1000, 500, 0), Coords(1) + elbow->MiddleSection.Increment);
    // Distances count from the elbow's end, which moved closer to the corner. To stay 500 from the
    // corner the point goes from 400 to about 438.20.
    EXPECT_NEAR(400.0f + (100.0f - t), run->GetSection(3)->Distance, 1e-3f);
    ExpectNear(CVector3D(1000, 1000, 0), Coords(3));
    ExpectNear(CVector3D(1000, 1500, 0), Coords(4));
    RestoreSnapshots(undo);
    ExpectState(before);
}

// The new vector has the direction of the first leg, so no angle is left for an elbow. Both legs
// keep their full length of 1000 up to the former corner, hence the end at 2000. The call is also
// expected to work without an undo record.
TEST_F(SegmentGeometryTest, StraighteningVectorTakesTheElbowOut)
{
    BuildCorner();
    CVector3D v(1000, 0, 0);
    EXPECT_TRUE(SegmentAt(2)->SetIncrementVector(v, nullptr));
    run->UpdateGeometry();
    for (TSegment* segment : run->GetSegments())
        EXPECT_NE(102, segment->GetKindCode());
    // The last index is asked for because the removal changes the number of sections.
    ExpectNear(CVector3D(2000, 0, 0), Coords(run->GetLastIndex()));
}

// The middle leg is 500 from corner to corner, and each elbow needs 100 of it. With 80 even the
// first tangent does not fit. With 150 the first leaves 50, too little for the second. The change
// is all or nothing, so a fit found for the first elbow must not remain.
TEST_F(SegmentGeometryTest, VectorTooShortForAnElbowChangesNothing)
{
    // pipe - elbow - pipe - elbow - pipe, both elbows with tangents of 100.
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(900, 0, 0), CVector3D(100, 0, 0), 100.0f);
    Vertex(CVector3D(0, 100, 0), MakePipe());
    ElbowStart(CVector3D(0, 300, 0), CVector3D(0, 100, 0), 100.0f);
    Vertex(CVector3D(100, 0, 0), MakePipe());
    Vertex(CVector3D(900, 0, 0));
    Finish();
    const TRunState before = State();
    struct Case {
        CVector3D vector;
    } cases[] = {
        {CVector3D(0, 80, 0)},  // the elbow before alone does not fit
        {CVector3D(0, 150, 0)}, // the one before fits, the one after no longer
    };
    for (const Case& c : cases) {
        TUndoRecord undo;
        CVector3D v = c.vector;
        EXPECT_FALSE(SegmentAt(2)->SetIncrementVector(v, &undo));
        EXPECT_TRUE(undo.IsEmpty());
        ExpectState(before);
    }
}

// A point must lie strictly inside the segment and not on an existing one. A refusal returns null
// and leaves both the run and the undo record as they were.
TEST_F(SegmentGeometryTest, InsertPointAtRefusesEndsAndTakenPlaces)
{
    Start(CVector3D(), MakePipe());
    Point(400.0f);
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    for (const float d : {0.0f, 1000.0f, 400.0f, -5.0f}) {
        TUndoRecord undo;
        EXPECT_EQ(nullptr, SegmentAt(0)->InsertPointAt(d, &undo)) << d;
        EXPECT_TRUE(undo.IsEmpty());
        EXPECT_EQ(3, run->GetSectionCount());
    }
    TUndoRecord undo;
    TSection* point = SegmentAt(0)->InsertPointAt(700.0f, &undo);
    ASSERT_NE(nullptr, point);
    // The new point is sorted in by distance, behind the one at 400. Its coordinates are already
    // right without a call to UpdateGeometry.
    EXPECT_EQ(2, point->Index);
    ExpectNear(CVector3D(700, 0, 0), point->Coordinates);
    EXPECT_EQ(1, undo.GetEntryCount());
}

TEST_F(SegmentGeometryTest, DistancesNearPointsAndParallels)
{
    BuildCorner();
    TSegment* second = SegmentAt(2);
    TSection* point = second->InsertPointAt(450.0f, nullptr);
    ASSERT_NE(nullptr, point);
    EXPECT_FLOAT_EQ(10.0f, second->GetPointDistance(*run->GetSection(2), 10.0f, false));
    // With the last argument true, a section at an elbow counts from the corner: the corner lies
    // 100 before this pipe's start, so 10 becomes -90. For the point in the middle of the pipe the
    // flag changes nothing.
    EXPECT_FLOAT_EQ(-90.0f, second->GetPointDistance(*run->GetSection(2), 10.0f, true));
    EXPECT_FLOAT_EQ(460.0f, second->GetPointDistance(*point, 10.0f, true));
    EXPECT_FLOAT_EQ(910.0f, second->GetPointDistance(*run->GetSection(4), 10.0f, false));
    // At the far end the tangent is added instead: 900 + 100 = 1000.
    EXPECT_FLOAT_EQ(1000.0f, SegmentAt(0)->GetPointDistance(*run->GetSection(1), 0.0f, true));

    EXPECT_EQ(point, second->FindPointNear(451.0f, 1.5f));
    EXPECT_EQ(nullptr, second->FindPointNear(451.0f, 1.0f)); // exactly the tolerance
    EXPECT_FALSE(SegmentAt(0)->IsParallel(*second));
    EXPECT_TRUE(second->IsParallel(*second));
}

// The sign of the direction counts. The first and second legs lie on one line but run against each
// other, while the third runs the same way as the first.
TEST_F(SegmentGeometryTest, OppositeDirectionsAreNotParallel)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(-400, 0, 0), MakePipe());
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    EXPECT_FALSE(SegmentAt(0)->IsParallel(*SegmentAt(1)));
    EXPECT_TRUE(SegmentAt(0)->IsParallel(*SegmentAt(2)));
}

TEST_F(SegmentGeometryTest, PointBecomesVertexWithCopiesOfPipeAndSoil)
{
    Start(CVector3D(), MakePipe(325.0f, 10.0f));
    Point(300.0f);
    Point(600.0f);
    Vertex(CVector3D(1000, 0, 0));
    auto* soil = new TGround();
    ASSERT_NE(0, run->AttachSoilAt(0, soil));
    Finish();
    TPipe* pipe = static_cast<TPipe*>(SegmentAt(0));

    // Sections that can't be converted are ignored without an error, and the null segment at
    // section 1 confirms that nothing was split.
    pipe->ConvertPointToVertex(run->GetSection(0), nullptr); // a vertex: nothing
    pipe->ConvertPointToVertex(run->GetSection(3), nullptr); // the last section: nothing
    EXPECT_EQ(nullptr, SegmentAt(1));

    TUndoRecord undo;
    TSection* p = run->GetSection(1);
    // The pipe of 1000 is split at 300. The new vertex gets distance 0 and an increment of 300,
    // and the rest of the leg keeps 700. The point at 600 now counts from the new vertex, so its
    // distance becomes 300 while its place stays the same.
    pipe->ConvertPointToVertex(p, &undo);
    run->UpdateGeometry();
    EXPECT_EQ(0.0f, p->Distance);
    ExpectNear(CVector3D(300, 0, 0), p->Increment);
    ExpectNear(CVector3D(700, 0, 0), run->GetSection(3)->Increment);
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(2)->Distance);
    ExpectNear(CVector3D(600, 0, 0), Coords(2));
    const auto* copy = dynamic_cast<const TPipe*>(p->Segment);
    ASSERT_NE(nullptr, copy);
    EXPECT_FLOAT_EQ(325.0f, copy->Dh);
    EXPECT_FLOAT_EQ(10.0f, copy->S);
    // Soil was attached at section 0 alone, so finding it here shows that the new segment got soil
    // too.
    EXPECT_NE(nullptr, run->FindGroundAtSection(1));
    EXPECT_EQ(2, static_cast<int>(run->GetSegments().size()));
}

// The middle segment is 200 long between two pipes of 1000. Removing a valve, reducer or
// compensator leaves the end at 2200, so the pipes take over its length. Removing a plain pipe
// takes the 200 out and the end moves to 2000. Both ways are run with and without an undo record
// and must give the same shape.
TEST_F(SegmentGeometryTest, RemovingAFittingBetweenCollinearPipesKeepsTheRunLength)
{
    struct Case {
        int kind;
        bool keepsLength;
    } cases[] = {{104, true}, {106, true}, {103, true}, {101, false}};
    for (const Case& c : cases) {
        for (const bool withUndo : {false, true}) {
            // Each removal alters the run, so every case starts from a new one.
            run = std::make_unique<TSuperElement>(pipeline.get());
            TSegment* middle = c.kind == 104   ? static_cast<TSegment*>(new TArmature())
                               : c.kind == 106 ? static_cast<TSegment*>(new TReducer())
                               : c.kind == 103 ? static_cast<TSegment*>(new TCompense())
                                               : MakePipe();
            Start(CVector3D(), MakePipe());
            Vertex(CVector3D(1000, 0, 0), middle);
            // The valve's middle point also made by a partition: it goes too.
            Point(100.0f)->Flags = c.kind == 104 ? SectionValveMiddle | 1 : 0;
            Vertex(CVector3D(200, 0, 0), MakePipe());
            Point(500.0f);
            Vertex(CVector3D(1000, 0, 0));
            Finish();
            TUndoRecord undo;
            middle->RemoveFromRun(withUndo ? &undo : nullptr);
            run->UpdateGeometry();
            // Six sections were built. The fitting's own point and one of its two end vertices are
            // gone, and the point on the next pipe remains.
            ASSERT_EQ(4, run->GetSectionCount()) << c.kind;
            const float end = Coords(3).x;
            EXPECT_FLOAT_EQ(c.keepsLength ? 2200.0f : 2000.0f, end) << c.kind;
            // The point on the next pipe stays where it was relative to the run's end.
            EXPECT_FLOAT_EQ(end - 500.0f, Coords(2).x) << c.kind;
            EXPECT_EQ(2, static_cast<int>(run->GetSegments().size()));
        }
    }
}

// Here the valve is the last segment, with no pipe behind it to take over its 200. The end returns
// from 1200 to 1000, unlike the fittings between two pipes above.
TEST_F(SegmentGeometryTest, RemovingAValveNextToAnElbowShortensTheRun)
{
    BuildCorner();
    auto* valve = new TArmature();
    run->GetSection(3)->Segment = valve;
    run->AddSection(new TSection());
    run->GetSection(4)->Increment = CVector3D(0, 200, 0);
    // The valve and its end section were put in by hand, so the list of segments has to be rebuilt
    // before the geometry is worked out.
    run->RebuildSegmentList();
    // The pipe after the elbow ends at 3, the valve from 3 to 4.
    run->UpdateGeometry();
    ExpectNear(CVector3D(1000, 1200, 0), Coords(4));
    valve->RemoveFromRun(nullptr);
    run->UpdateGeometry();
    ASSERT_EQ(4, run->GetSectionCount());
    ExpectNear(CVector3D(1000, 1000, 0), Coords(3));
}

} // namespace

namespace {
// The middle point follows the valve: half of 1000 is 500, half of 1400 is 700. Its distance must
// also be recorded, since restoring the snapshots has to bring 500 back.
TEST_F(SegmentGeometryTest, AValveWithAStemKeepsItsMiddlePointAtHalfItsNewLength)
{
    auto* valve = new TArmature();
    Start(CVector3D(), valve);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(0, 500, 0));
    Finish();
    valve->AddMiddlePoint(nullptr);
    ASSERT_NE(nullptr, valve->FindMiddlePoint());
    ASSERT_FLOAT_EQ(500.0f, valve->FindMiddlePoint()->Distance);

    TUndoRecord undo;
    CVector3D v(1400, 0, 0);
    ASSERT_TRUE(valve->SetIncrementVector(v, &undo));
    run->UpdateGeometry();
    const TSection* middle = valve->FindMiddlePoint();
    ASSERT_NE(nullptr, middle);
    EXPECT_FLOAT_EQ(700.0f, middle->Distance);
    ExpectNear(CVector3D(700, 0, 0), middle->Coordinates);
    RestoreSnapshots(undo);
    EXPECT_FLOAT_EQ(500.0f, valve->FindMiddlePoint()->Distance);

    // Without the stem the point is an ordinary one and keeps its distance.
    valve->RemoveMiddlePoint(nullptr);
    // At a length of 800 half would be 400, so the 500 expected below shows that the point is no
    // longer recentred. It still lies inside the valve and is therefore not dropped.
    CVector3D shorter(800, 0, 0);
    ASSERT_TRUE(valve->SetIncrementVector(shorter, nullptr));
    EXPECT_FLOAT_EQ(500.0f, run->GetSection(1)->Distance);
}
} // namespace

namespace {
// Z runs along the segment, and X, Y, Z form a right-handed set in each row. A leg along the
// global z axis gets fixed X and Y directions, and the angle turns X and Y about Z: a quarter turn
// takes X to the old Y and Y to minus the old X.
TEST_F(SegmentGeometryTest, LocalAxesOfSegmentsAndOfPointsWhoseSegmentBeforeIsHidden)
{
    const float quarter = 1.5707963f;
    const struct {
        const char* What;
        CVector3D Increment;
        float Angle;
        CVector3D X, Y, Z;
    } cases[] = {
        {"along x", {1000, 0, 0}, 0.0f, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"along y", {0, 1000, 0}, 0.0f, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"against y", {0, -1000, 0}, 0.0f, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"vertical", {0, 0, 1000}, 0.0f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"vertical, turned a quarter", {0, 0, 1000}, quarter, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(), MakePipe());
        Vertex(c.Increment);
        Finish();
        CVector3D x, y, z;
        SegmentAt(0)->GetLocalAxes(x, y, z, c.Angle);
        ExpectNear(c.X, x, 1e-5f);
        ExpectNear(c.Y, y, 1e-5f);
        ExpectNear(c.Z, z, 1e-5f);
    }

    // A leg along x, then one along y: the point between them takes the
    // run's frame, unless the leg before it is hidden.
    run = std::make_unique<TSuperElement>(pipeline.get());
    TPipe* first = MakePipe();
    Start(CVector3D(), first);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(0, 1000, 0));
    Finish();
    CVector3D a, b, axis, ra, rb, raxis;
    // With the leg before visible, the section must give exactly what the run gives, hence the
    // zero tolerance.
    run->GetSection(1)->GetLocalAxes(a, b, axis, 0.0f);
    run->GetSectionAxes(1, ra, rb, raxis, 0.0f);
    ExpectNear(ra, a, 0.0f);
    ExpectNear(raxis, axis, 0.0f);
    // Hiding the first leg makes the point take the axes of the leg after it. The expected vectors
    // are those of the "along y" row above.
    first->SetVisible(false);
    run->GetSection(1)->GetLocalAxes(a, b, axis, 0.0f);
    ExpectNear(CVector3D(1, 0, 0), a, 1e-5f);
    ExpectNear(CVector3D(0, 0, -1), b, 1e-5f);
    ExpectNear(CVector3D(0, 1, 0), axis, 1e-5f);
}
} // namespace
