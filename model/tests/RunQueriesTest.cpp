/*
 * Builds small runs and checks what TSuperElement reports about them: attached elements, detail
 * marks, sizes, bends, axes and leg ranges, and also copying, appending and the setting of dynamic
 * degrees of freedom. The tests share the fixture's run, to which Start, Point and Vertex append
 * sections in calling order, so the indices in the checks follow from that order. A plain index
 * names a section, and its complement ~i names the middle of the elbow starting at section i.
 * Walking queries take a cursor that begins as RunValueNotGiven and holds the place just found.
 * Indices outside the run throw a range error in some queries and give a quiet false in others,
 * and the tests pin down which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "DynLib.h"
#include "Ground.h"
#include "Marker.h"
#include "Mass.h"
#include "Nkolc.h"
#include "Rigid.h"
#include "RunTestSupport.h"

// The bent run serves many tests here, so changing its sizes or order shifts the indices and
// numbers they expect.
class RunQueriesTest : public RunTest {
protected:
    // Start, a pipe leg with a point, an elbow at the corner, a leg up y.
    void BuildBentRun()
    {
        Start(CVector3D(), MakePipe(219.0f, 8.0f));
        Point(300.0f);
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe(159.0f, 6.0f));
        Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
        Finish();
        // The corner at section 2 is replaced by two sections, the elbow's start at (800, 0) and
        // its end at (1000, 200). The end vertex moves from index 3 to 4, and the 159 pipe that
        // began at the corner now begins at section 3.
        run->InsertElbow(2, 200.0f, nullptr);
    }
};

TEST_F(RunQueriesTest, AttachedElementsIncludeElbowMiddles)
{
    BuildBentRun(); // 0, 1 point, 2 elbow, 3 elbow end, 4 end
    run->GetSection(1)->AttachElement(new TMarker());
    // -3 is ~2, the middle of the elbow at section 2.
    run->GetSection(-3)->AttachElement(new TMarker());
    run->GetSection(1)->AttachElement(new TGround());
    std::vector<std::int32_t> places;
    // After each hit the cursor holds the place found, in the same signed form, so an elbow middle
    // comes back as -3. The soil at section 1 is of another kind and is passed over.
    int cursor = RunValueNotGiven;
    while (TElement* element = run->NextAttached(201, &cursor)) {
        EXPECT_EQ(201, element->GetKindCode());
        places.push_back(cursor);
    }
    EXPECT_EQ((std::vector<std::int32_t>{1, -3}), places);
    EXPECT_EQ(2, run->CountAttached(201, false));
    EXPECT_EQ(1, run->CountAttached(108, false));
    EXPECT_TRUE(run->HasSoil());
    // Hiding the first leg hides the marker on it, not the one in the elbow.
    run->GetSection(0)->Segment->SetVisible(false);
    // With true as second argument, elements on hidden segments are left out. The marker at the
    // point belongs to the first leg, so one of the two remains.
    EXPECT_EQ(1, run->CountAttached(201, true));
}

TEST_F(RunQueriesTest, NoSoilOnABareRun)
{
    BuildBentRun();
    EXPECT_FALSE(run->HasSoil());
    int cursor = RunValueNotGiven;
    // With nothing attached the very first call gives null, so a walking loop does not run at all.
    EXPECT_EQ(nullptr, run->NextAttached(201, &cursor));
}

TEST_F(RunQueriesTest, DetailMarksInSectionOrder)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 100.0f, 0.0f));
    Finish();
    // The corner is section 4, at (400, 0). The elbow adds one section, so the run now has seven.
    run->InsertElbow(4, 50.0f, nullptr);
    ASSERT_TRUE(run->IsElbowAt(4));

    EXPECT_TRUE(run->SetDetailMark(2));
    EXPECT_TRUE(run->SetDetailMark(~4));
    // Section 2 exists but holds no elbow, so the call returns false. An index outside the run,
    // tried at the end of the test, throws instead.
    EXPECT_FALSE(run->SetDetailMark(~2)); // no elbow there
    EXPECT_TRUE(run->HasDetailMark(~4));
    // The mark on an elbow's middle and the mark on its start section are separate.
    EXPECT_FALSE(run->HasDetailMark(4));
    // Asking about an index outside the run gives false, whereas setting or clearing a mark there
    // throws.
    EXPECT_FALSE(run->HasDetailMark(99));
    std::vector<std::int32_t> marked;
    std::int32_t cursor = RunValueNotGiven;
    while (run->NextDetailMark(&cursor))
        marked.push_back(cursor);
    EXPECT_EQ((std::vector<std::int32_t>{2, ~4}), marked);
    EXPECT_EQ(2, run->CountDetailMarks());

    run->ClearDetailMark(2);
    EXPECT_EQ(1, run->CountDetailMarks());
    run->SetDetailMark(0);
    run->ClearAllDetailMarks();
    EXPECT_EQ(0, run->CountDetailMarks());
    // The count is the first index past the end, and its complement is the first elbow middle past
    // the end, so both limits are tested at the boundary.
    const std::int32_t count = run->GetSectionCount();
    EXPECT_THROW_TEXT(run->SetDetailMark(count), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->ClearDetailMark(~count), "Нарушение дипазона");
}

TEST_F(RunQueriesTest, SectionSizeFromTheGoverningPipe)
{
    BuildBentRun();
    EXPECT_EQ(219.0f, run->GetSectionSize(1)); // the point: the pipe of its leg
    // The elbow has no diameter of its own here, so its start and its middle both take the 219 of
    // the leg before it.
    EXPECT_EQ(219.0f, run->GetSectionSize(2)); // elbow start: the vertex before
    EXPECT_EQ(159.0f, run->GetSectionSize(3)); // elbow end: its own pipe
    EXPECT_EQ(159.0f, run->GetSectionSize(4)); // the end: the vertex before
    EXPECT_EQ(219.0f, run->GetSectionSize(~2)); // the elbow middle: as its start
    EXPECT_THROW_TEXT(run->GetSectionSize(5), "Нарушение дипазона");

    // A size of 0 is looked up at the vertices before, then after.
    static_cast<TPipe*>(run->GetSection(3)->Segment)->Dh = 0.0f;
    // Section 4 looks back past the zeroed pipe at 3 and the elbow at 2, whose size is 0 too, and
    // reaches the 219 at section 0.
    EXPECT_EQ(219.0f, run->GetSectionSize(4));
    static_cast<TPipe*>(run->GetSection(0)->Segment)->Dh = 0.0f;
    static_cast<TPipe*>(run->GetSection(2)->Segment)->Dh = 0.0f;
    static_cast<TPipe*>(run->GetSection(3)->Segment)->Dh = 114.0f;
    // Nothing lies before section 0, and its own pipe and the elbow have size 0, so the search
    // goes forward to the 114 at section 3.
    EXPECT_EQ(114.0f, run->GetSectionSize(0));
}

TEST_F(RunQueriesTest, SectionSizeWithoutPipesIsAThirdOfTheLeg)
{
    Start(CVector3D());
    Point(100.0f);
    Vertex(CVector3D(900.0f, 0.0f, 0.0f));
    Vertex(CVector3D(0.0f, 300.0f, 0.0f));
    // The start and the point share the 900 leg, giving 900 / 3 = 300. Section 2 begins the 300
    // leg, giving 100, and the end takes the leg that leads to it.
    EXPECT_FLOAT_EQ(300.0f, run->GetSectionSize(0));
    EXPECT_FLOAT_EQ(300.0f, run->GetSectionSize(1));
    EXPECT_FLOAT_EQ(100.0f, run->GetSectionSize(2));
    EXPECT_FLOAT_EQ(100.0f, run->GetSectionSize(3));
}

TEST_F(RunQueriesTest, PipeDataAtOrBefore)
{
    BuildBentRun();
    static_cast<TPipe*>(run->GetSection(0)->Segment)->Siso = 50.0f;
    float d = -1.0f;
    float s = -1.0f;
    run->GetPipeSizeAtOrBefore(1, d, s);
    EXPECT_EQ(219.0f, d);
    EXPECT_EQ(8.0f, s);
    // The search stops at the first pipe it meets, even if its size is 0. Unlike GetSectionSize,
    // it does not go on to the 219 before the elbow.
    run->GetPipeSizeAtOrBefore(2, d, s); // the elbow is a pipe
    EXPECT_EQ(0.0f, d);
    run->GetPipeSizeAtOrBefore(4, d, s);
    EXPECT_EQ(159.0f, d);
    EXPECT_EQ(6.0f, s);
    d = 5.0f;
    // A negative index finds no pipe, and the output keeps its 5.
    run->GetPipeSizeAtOrBefore(-1, d, s);
    EXPECT_EQ(5.0f, d);

    EXPECT_EQ(50.0f, run->GetInsulationThickness(1));
    EXPECT_EQ(50.0f, run->GetInsulationThickness(2));
    // Section 3 has its own pipe with no insulation, and that 0 is the answer; the 50 of the first
    // leg is not carried over.
    EXPECT_EQ(0.0f, run->GetInsulationThickness(3));
    EXPECT_EQ(219.0f, run->GetMaxPipeDiameter());
    TSuperElement empty(pipeline.get());
    EXPECT_EQ(0.0f, empty.GetMaxPipeDiameter());
}

TEST_F(RunQueriesTest, BendsWithoutElbows)
{
    struct Case {
        const char* name;
        std::vector<CVector3D> legs;
        int bends;
    };
    const Case cases[] = {
        {"straight", {{1000.0f, 0.0f, 0.0f}, {500.0f, 0.0f, 0.0f}}, 0},
        {"L", {{1000.0f, 0.0f, 0.0f}, {0.0f, 500.0f, 0.0f}}, 1},
        {"Z", {{1000.0f, 0.0f, 0.0f}, {0.0f, 500.0f, 0.0f}, {700.0f, 0.0f, 0.0f}}, 2},
        {"nearly straight", {{1000.0f, 0.0f, 0.0f}, {1000.0f, 1.0f, 0.0f}}, 0},
    };
    // Each case needs a fresh run, since the helpers would append to the sections of the previous
    // one. The nearly straight case turns by about 0.001 radian, which falls below what counts as
    // a bend.
    for (const Case& c : cases) {
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D());
        for (const CVector3D& leg : c.legs)
            Vertex(leg);
        EXPECT_EQ(c.bends, run->CountBends()) << c.name;
    }
    run = std::make_unique<TSuperElement>(pipeline.get());
    BuildBentRun();
    // Once the corner is an elbow, neither its start nor its end counts as a bend.
    EXPECT_EQ(0, run->CountBends());
}

TEST_F(RunQueriesTest, CollectBendsAppendsVertexIndices)
{
    Start(CVector3D());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Point(100.0f);
    Vertex(CVector3D(0.0f, 500.0f, 0.0f));
    Vertex(CVector3D(0.0f, 0.0f, 500.0f));
    // The 7 already in the list must survive. The result 3 is the list's length after appending,
    // not the two bends found. The point at section 2 lies on a straight leg and is passed over,
    // so the second corner has index 3.
    std::vector<std::int32_t> list{7};
    EXPECT_EQ(3, run->CollectBends(list));
    EXPECT_EQ((std::vector<std::int32_t>{7, 1, 3}), list);
}

TEST_F(RunQueriesTest, TangentOfHalfTheBend)
{
    Start(CVector3D());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Vertex(CVector3D(0.0f, -1000.0f, 0.0f));
    // A right angle gives tan(45 degrees) = 1.
    EXPECT_NEAR(1.0f, run->TanHalfAngleAt(1), 1e-6f);
    EXPECT_EQ(0.0f, run->TanHalfAngleAt(2));
    // For a full reversal half the angle is 90 degrees, where the tangent has no finite value, so
    // 0 is returned as for a straight vertex.
    EXPECT_EQ(0.0f, run->TanHalfAngleAt(3)); // turning back
    EXPECT_EQ(0.0f, run->TanHalfAngleAt(4)); // no next vertex
    EXPECT_THROW_TEXT(run->TanHalfAngleAt(5), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->TanHalfAngleAt(-1), "Нарушение дипазона");
}

TEST_F(RunQueriesTest, AxesOfStraightSections)
{
    Start(CVector3D());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
    Vertex(CVector3D(0.0f, 0.0f, 1000.0f));
    Finish();
    CVector3D first, second, axis;
    // A vertex takes its axis from the interval leading to it: section 1 looks along x although
    // the next leg goes along y. Section 0 has no such interval and uses the one after it.
    run->GetSectionAxes(1, first, second, axis, 0.0f);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), axis, 1e-5f);
    ExpectNear(CVector3D(0.0f, 1.0f, 0.0f), first, 1e-5f);
    ExpectNear(CVector3D(0.0f, 0.0f, 1.0f), second, 1e-5f);
    run->GetSectionAxes(0, first, second, axis, 0.0f); // the first interval
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), axis, 1e-5f);
    run->GetSectionAxes(2, first, second, axis, 0.0f);
    ExpectNear(CVector3D(0.0f, 1.0f, 0.0f), axis, 1e-5f);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), first, 1e-5f);
    // The three directions form a right-handed set, first x second = axis. Here x crossed with -z
    // gives y.
    ExpectNear(CVector3D(0.0f, 0.0f, -1.0f), second, 1e-5f);
    run->GetSectionAxes(3, first, second, axis, 0.0f);
    ExpectNear(CVector3D(0.0f, 0.0f, 1.0f), axis, 1e-5f);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), first, 1e-5f);

    // The last argument turns the two cross directions about the axis. A quarter turn takes first
    // to the old second, z, and second to minus the old first, -y.
    run->GetSectionAxes(1, first, second, axis, 3.14159265f / 2.0f);
    ExpectNear(CVector3D(0.0f, 0.0f, 1.0f), first, 1e-5f);
    ExpectNear(CVector3D(0.0f, -1.0f, 0.0f), second, 1e-5f);
    EXPECT_THROW_TEXT(run->GetSectionAxes(4, first, second, axis, 0.0f), "Нарушение дипазона");

    run->GetSectionAxesAt(0, first, second, axis);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), axis, 1e-5f);
    run->GetSectionAxesAt(2, first, second, axis);
    ExpectNear(CVector3D(0.0f, 1.0f, 0.0f), axis, 1e-5f);
}

TEST_F(RunQueriesTest, AxesInAnElbow)
{
    BuildBentRun(); // elbow at 2: start (800, 0), end (1000, 200), centre (800, 200)
    CVector3D first, second, axis;
    run->GetSectionAxes(~2, first, second, axis, 0.0f);
    const TElbow* elbow = run->FindElbowAt(2);
    // The centre is worked out by hand: one radius of 200 up from the elbow start (800, 0), or
    // equally 200 to the left of its end (1000, 200).
    const CVector3D centre(800.0f, 200.0f, 0.0f);
    // The first direction is the normal of the elbow's plane. Either sign is accepted, hence the
    // absolute value.
    EXPECT_NEAR(1.0f, std::fabs(first.z), 1e-4f);
    ExpectNear(Normalize(elbow->MiddlePoint - centre), second, 1e-4f);
    // In an elbow the axis is the tangent, so it is checked by being perpendicular to both the
    // radius and the plane's normal.
    EXPECT_NEAR(0.0f, DotProduct(axis, second), 1e-4f);
    EXPECT_NEAR(0.0f, DotProduct(axis, first), 1e-4f);
    // At the elbow end the radial direction points along x, the tangent along y.
    run->GetSectionAxes(3, first, second, axis, 0.0f);
    // From the centre (800, 200) to the elbow end (1000, 200) the radius points along +x.
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), second, 1e-4f);
    EXPECT_NEAR(1.0f, std::fabs(axis.y), 1e-4f);
    // The other frame looks along the straight interval after the elbow end.
    run->GetSectionAxesAt(3, first, second, axis);
    ExpectNear(CVector3D(0.0f, 1.0f, 0.0f), axis, 1e-5f);
    run->GetSectionAxesAt(~2, first, second, axis);
    ExpectNear(Normalize(elbow->MiddlePoint - centre), second, 1e-4f);
}

TEST_F(RunQueriesTest, ProfileAndRigidLegRanges)
{
    Start(CVector3D(), new TNkolc());
    Point(100.0f);
    Point(200.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 1000.0f, 0.0f), new TRigid());
    Point(300.0f);
    Vertex(CVector3D(0.0f, 0.0f, 1000.0f));
    std::vector<std::int32_t> indices;
    std::vector<const TNkolc*> profiles;
    // There is one entry per interval, named by the section that begins it. The leg from 0 to 3
    // has points at 1 and 2, so it gives 0, 1 and 2; section 3 begins the next leg.
    EXPECT_EQ(3, run->CollectNkolcRanges(indices, profiles));
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2}), indices);
    for (const TNkolc* profile : profiles)
        EXPECT_EQ(run->GetSection(0)->Segment, profile);
    std::vector<std::int32_t> rigid;
    EXPECT_EQ(2, run->CollectRigidRanges(rigid));
    EXPECT_EQ((std::vector<std::int32_t>{4, 5}), rigid);
}

TEST_F(RunQueriesTest, CopyTakesSectionsElbowsAndMarks)
{
    BuildBentRun();
    run->SetNumber(3);
    run->SetStartNode(10);
    run->Attribute = 4;
    run->SetDetailMark(1);
    run->SetDetailMark(~2);
    run->GetSection(1)->AttachElement(new TMarker());

    // The target starts with no pipeline, its own number and one section, so the checks can tell
    // what is replaced and what is kept. Number 8 stays and the start node is not taken over,
    // while the pipeline and the attribute come from the source.
    TSuperElement copy(nullptr);
    copy.SetNumber(8);
    copy.AddSection(new TSection());
    copy.CopyFrom(*run);
    EXPECT_EQ(8, copy.GetNumber());
    EXPECT_EQ(0, copy.GetStartNode());
    EXPECT_EQ(4, copy.Attribute);
    EXPECT_EQ(pipeline.get(), copy.GetPipeline());
    ASSERT_EQ(run->GetSectionCount(), copy.GetSectionCount());
    for (std::int32_t i = 0; i < copy.GetSectionCount(); ++i) {
        // The sections must be new objects that point back to the copy. Shared ones would tie the
        // two runs together, and a change in one would show in the other.
        EXPECT_NE(run->GetSection(i), copy.GetSection(i));
        ExpectNear(run->GetSection(i)->Increment, copy.GetSection(i)->Increment);
        EXPECT_EQ(run->GetSection(i)->Distance, copy.GetSection(i)->Distance);
        EXPECT_EQ(&copy, copy.GetSection(i)->GetRun());
    }
    const TElbow* elbow = copy.FindElbowAt(2);
    ASSERT_NE(nullptr, elbow);
    EXPECT_NE(run->FindElbowAt(2), elbow);
    EXPECT_EQ(200.0f, elbow->R);
    ExpectNear(run->FindElbowAt(2)->MiddleSection.Increment, elbow->MiddleSection.Increment);
    EXPECT_TRUE(copy.HasDetailMark(1));
    EXPECT_TRUE(copy.HasDetailMark(~2));
    EXPECT_EQ(1, copy.CountAttached(201, false));
    EXPECT_EQ(159.0f, static_cast<const TPipe*>(copy.GetSection(3)->Segment)->Dh);
    // Coordinates are derived from increments and distances, so they are compared after the copy
    // has computed its own.
    copy.UpdateGeometry();
    for (std::int32_t i = 0; i < copy.GetSectionCount(); ++i)
        ExpectNear(run->GetSection(i)->Coordinates, copy.GetSection(i)->Coordinates);
}

TEST_F(RunQueriesTest, AppendedRunJoinsAtTheElbowEnd)
{
    // This run ends at an elbow end; the other's first leg has a point.
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Vertex(CVector3D(0.0f, 500.0f, 0.0f));
    Finish();
    // For a right angle the arm equals the radius. With 500 the elbow uses up the whole second
    // leg, and its end falls on the run's last section.
    run->InsertElbow(1, 500.0f, nullptr); // the elbow ends at the run's end
    ASSERT_EQ(3, run->GetSectionCount());
    // The arm is kept by value, as the join changes section 2.
    const CVector3D arm = run->GetSection(2)->Increment;

    TSuperElement other(pipeline.get());
    auto* first = new TSection();
    first->Segment = MakePipe(57.0f);
    other.AddSection(first);
    auto* point = new TSection();
    point->Distance = 300.0f;
    other.AddSection(point);
    auto* last = new TSection();
    last->Increment = CVector3D(0.0f, 800.0f, 0.0f);
    other.AddSection(last);
    // The sections were added by hand, without the fixture's helpers, so the segment list is
    // rebuilt before the run is used.
    other.RebuildSegmentList();

    run->AppendRun(other);
    // 3 + 3 - 1 = 5: the other run's first section merges into this run's last. Section 2 keeps
    // its own increment, the elbow arm, and takes the segment of the other's first section.
    ASSERT_EQ(5, run->GetSectionCount());
    ExpectNear(arm, run->GetSection(2)->Increment);
    EXPECT_EQ(57.0f, static_cast<const TPipe*>(run->GetSection(2)->Segment)->Dh);
    EXPECT_EQ(300.0f, run->GetSection(3)->Distance);
    run->UpdateGeometry();
    // The join lies at the old end (1000, 500). The point follows 300 further on at y = 800, and
    // the end 800 further on at y = 1300.
    ExpectNear(CVector3D(1000.0f, 500.0f, 0.0f), Coords(2));
    ExpectNear(CVector3D(1000.0f, 800.0f, 0.0f), Coords(3));
    ExpectNear(CVector3D(1000.0f, 1300.0f, 0.0f), Coords(4));
    // The source run keeps its sections; appending copies them.
    EXPECT_EQ(3, other.GetSectionCount());

    TSuperElement empty(pipeline.get());
    empty.AppendRun(other);
    // An empty run has no last section to merge with, so all three sections arrive.
    EXPECT_EQ(3, empty.GetSectionCount());
}

TEST_F(RunQueriesTest, AttributeInAMultipleSelection)
{
    TSuperElement other(pipeline.get());
    other.Attribute = 3;
    EXPECT_TRUE(run->AttributeDiffers(other));
    run->MarkAttributeDifference(other);
    // RunValueNotGiven stands for values that differ across the selection. Once marked so, the
    // attribute no longer reports a difference from any single run.
    EXPECT_EQ(RunValueNotGiven, run->Attribute);
    EXPECT_FALSE(run->AttributeDiffers(other));
    run->TakeGivenAttribute(other);
    EXPECT_EQ(3, run->Attribute);
    other.Attribute = RunValueNotGiven;
    // A value that is not given must not overwrite one that is, so the 3 stays.
    run->TakeGivenAttribute(other);
    EXPECT_EQ(3, run->Attribute);
    other.Attribute = 7;
    run->CopyAttribute(other);
    EXPECT_EQ(7, run->Attribute);
}

TEST_F(RunQueriesTest, SoilRecordsReachedInElbowMiddles)
{
    BuildBentRun();
    auto* soil = new TGround();
    soil->GrnO = 0;
    soil->GrnZ = 4;
    soil->GrnB = 0;
    ASSERT_EQ(1, run->AttachSoilAt(~2, soil));
    // The query compares the numbers held in the soil, not section indices: 4 is found in GrnZ,
    // while 2, the index of the elbow, is not used by any soil.
    EXPECT_TRUE(run->HasSoilRecord(4));
    EXPECT_FALSE(run->HasSoilRecord(2));
}

TEST_F(RunQueriesTest, SectionSizeOfAProfile)
{
    struct Case {
        float area, ix, iy, expected;
    };
    const Case cases[] = {
        {0.0004f, 2e-8f, 2e-8f, 20.0f},     // square: the side of its area
        {0.0004f, 1e-8f, 16e-8f, 40.0f},    // ratio 16: twice that
        {0.0004f, 16e-8f, 1e-8f, 40.0f},    // either way round
        {0.0004f, 1e-8f, 2000e-8f, 20.0f},  // beyond 1000 the ratio is not trusted
        {0.0004f, 0.0f, 5e-8f, 20.0f},      // one moment missing
    };
    Start(CVector3D(), new TNkolc());
    Point(100.0f);
    Vertex(CVector3D(900.0f, 0.0f, 0.0f));
    // The base size is sqrt(0.0004) = 0.02, scaled by 1000 to 20. Unequal moments stretch it, so a
    // ratio of 16 gives 40. At 2000 the ratio is ignored, and with one moment 0 there is no usable
    // ratio, so both fall back to 20.
    for (const Case& c : cases) {
        auto* profile = static_cast<TNkolc*>(run->GetSection(0)->Segment);
        profile->Area = c.area;
        profile->Ix = c.ix;
        profile->Iy = c.iy;
        EXPECT_NEAR(c.expected, run->GetSectionSize(1), 0.01f) << c.ix << " " << c.iy;
    }
    // Without an area the leg's length decides.
    static_cast<TNkolc*>(run->GetSection(0)->Segment)->Area = 0.0f;
    // The point lies on the 900 leg, so the result is 900 / 3 = 300.
    EXPECT_FLOAT_EQ(300.0f, run->GetSectionSize(1));
}

TEST_F(RunQueriesTest, PromotedPointCopiesTheProfileOfItsLeg)
{
    auto* profile = new TNkolc();
    profile->Area = 0.01f;
    profile->Ix = 3e-5f;
    profile->Iy = 4e-5f;
    profile->Angle = 30.0f;
    profile->Tmount = 35.0f;
    Start(CVector3D(), profile);
    Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    run->PromotePointToVertex(1);
    auto* own = dynamic_cast<TNkolc*>(run->GetSection(1)->Segment);
    ASSERT_NE(nullptr, own);
    // The new vertex needs its own profile object with equal values; sharing one would let an edit
    // of either leg change both.
    ASSERT_NE(profile, own);
    EXPECT_FALSE(own->NkolcDataDiffers(profile));
    EXPECT_EQ(35.0f, own->Tmount);
}

namespace {
// The values not passed in are the same for every pipe, so pipes filled here differ just in the
// arguments. ASSERT_FALSE needs a function returning void, and its failure leaves this helper but
// not the calling test.
void SetPipeValues(TPipe& pipe, float dh, float s, float siso, float q1)
{
    pipe.Dh = dh;
    pipe.S = s;
    pipe.C1 = 1.0f;
    pipe.Qmat = 0.5f;
    pipe.Qiso = 0.2f;
    pipe.Siso = siso;
    ASSERT_FALSE(pipe.Loads.IsEmpty());
    pipe.Loads[0].PipeQ1 = q1;
    pipe.Loads[0].PipeQpro = 0.7f;
}
} // namespace

TEST_F(RunQueriesTest, PipeDataCopiedFromThePipeAtOrBefore)
{
    BuildBentRun(); // 0 pipe, 1 point, 2 elbow, 3 pipe, 4 end
    SetPipeValues(*static_cast<TPipe*>(run->GetSection(0)->Segment), 219.0f, 8.0f, 40.0f, 3.0f);
    SetPipeValues(*static_cast<TPipe*>(run->GetSection(3)->Segment), 159.0f, 6.0f, 30.0f, 2.0f);
    TPipe target;
    // The point at 1 has no pipe of its own, so the data come from section 0.
    EXPECT_TRUE(run->CopyPipeDataAtOrBefore(1, target));
    EXPECT_EQ(219.0f, target.Dh);
    EXPECT_EQ(8.0f, target.S);
    EXPECT_EQ(1.0f, target.C1);
    EXPECT_EQ(0.5f, target.Qmat);
    EXPECT_EQ(0.2f, target.Qiso);
    EXPECT_EQ(40.0f, target.Siso);
    EXPECT_EQ(3.0f, target.Loads[0].PipeQ1);
    EXPECT_EQ(0.7f, target.Loads[0].PipeQpro);
    // An index past the end is taken as the last section. That one has no segment, so the search
    // goes back to the 159 pipe at section 3. A negative index finds nothing and returns false.
    EXPECT_TRUE(run->CopyPipeDataAtOrBefore(99, target)); // from the last section back
    EXPECT_EQ(159.0f, target.Dh);
    EXPECT_FALSE(run->CopyPipeDataAtOrBefore(-1, target));

    // Either pipe without its first variant record is a range fault; the
    // target keeps its values.
    TPipe bare;
    bare.Loads.Resize(0);
    EXPECT_THROW_TEXT(run->CopyPipeDataAtOrBefore(1, bare), "Нарушение дипазона");
    static_cast<TPipe*>(run->GetSection(0)->Segment)->Loads.Resize(0);
    EXPECT_THROW_TEXT(run->CopyPipeDataAtOrBefore(1, target), "Нарушение дипазона");
    // The 159 is left from the copy made with index 99. Had the failed call written anything
    // before its check, the 219 of section 0 would be here.
    EXPECT_EQ(159.0f, target.Dh);

    TSuperElement none(pipeline.get());
    EXPECT_FALSE(none.CopyPipeDataAtOrBefore(0, target));
}

TEST_F(RunQueriesTest, PipeChangesAlongTheRun)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), new TRigid());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f));
    // The array is indexed by section. The 0 at index 4 is a filler for the rigid segment, which
    // the loop below skips because it is not a pipe.
    const float diameters[] = {219.0f, 219.0f, 159.0f, 159.0f, 0.0f, 219.0f};
    for (std::int32_t k : {0, 1, 2, 3, 5})
        SetPipeValues(*static_cast<TPipe*>(run->GetSection(k)->Segment), diameters[k], 8.0f, 0.0f, 1.0f);
    // A value not given is no change.
    std::int32_t notGiven = 0x7FFFFFFF;
    // The bits are copied because an assignment would convert the integer to a float value. As a
    // float this pattern is a NaN, unequal to everything, so a plain comparison would report a
    // change.
    std::memcpy(&static_cast<TPipe*>(run->GetSection(1)->Segment)->S, &notGiven, sizeof notGiven);
    // A change in a first-variant value is one.
    static_cast<TPipe*>(run->GetSection(3)->Segment)->Loads[0].PipeQ1 = 5.0f;

    std::vector<std::int32_t> indices;
    std::vector<TRunPipeData> pipes;
    TPipe first;
    // Section 0 sets the base, returned in the last argument. Section 2 changes from 219 to 159,
    // section 3 changes PipeQ1 from 1 to 5, and section 5 goes back to 219. The rigid segment at 4
    // is passed over, so 5 is compared with 3.
    EXPECT_EQ(3, run->CollectPipeChanges(indices, pipes, first));
    EXPECT_EQ(219.0f, first.Dh);
    EXPECT_EQ(8.0f, first.S);
    EXPECT_EQ((std::vector<std::int32_t>{2, 3, 5}), indices);
    ASSERT_EQ(3u, pipes.size());
    EXPECT_EQ(159.0f, pipes[0].Dh);
    EXPECT_EQ(5.0f, pipes[1].Q1);
    EXPECT_EQ(219.0f, pipes[2].Dh);

    TSuperElement bare(pipeline.get());
    bare.AddSection(new TSection());
    bare.AddSection(new TSection());
    TPipe untouched;
    untouched.Dh = 42.0f;
    indices.clear();
    // A run without pipes gives -1, which differs from 0 changes, and leaves the outputs alone.
    EXPECT_EQ(-1, bare.CollectPipeChanges(indices, pipes, untouched));
    EXPECT_EQ(42.0f, untouched.Dh);
    EXPECT_TRUE(indices.empty());
}

TEST_F(RunQueriesTest, ValveSplitIntoItsIntervals)
{
    Start(CVector3D(), MakePipe());
    auto* valve = new TArmature();
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), valve);
    Point(100.0f);
    Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Finish();
    valve->Wmat = 10.0f;
    valve->Wiso = 2.0f;
    valve->HasStem = 1;
    valve->Wstok = 5.0f;
    for (int k = 0; k < 6; ++k)
        valve->AllowedLoads[k] = float(k + 1);
    ASSERT_FALSE(valve->Loads.IsEmpty());
    valve->Loads[0].Kmat = 1.0f;
    valve->Loads[0].Kiso = 2.0f;
    valve->Loads[0].Kpro = 1.0f;
    valve->Loads[0].PipeQpro = 4.0f;

    std::vector<std::int32_t> indices;
    std::vector<TValvePiece> pieces;
    // The valve's leg is 1000 long with points at 100 and 400. Its intervals of 100, 300 and 600
    // give the shares 0.1, 0.3 and 0.6.
    EXPECT_EQ(3, run->SplitValvesPerInterval(indices, pieces));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}), indices);
    const float shares[] = {0.1f, 0.3f, 0.6f};
    float total = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        // The whole weight is 10 plus 5 for the stem, times the factor 1, so 15; the first piece
        // gets 1.5. Insulation is 2 times its factor 2, so 4.
        EXPECT_NEAR(15.0f * shares[k], pieces[k].Wmat, 1e-4f) << k;
        EXPECT_NEAR(4.0f * shares[k], pieces[k].Wiso, 1e-4f) << k;
        EXPECT_NEAR(4.0f * shares[k], pieces[k].Qpro, 1e-4f) << k;
        total += pieces[k].Wmat;
    }
    EXPECT_NEAR(15.0f, total, 1e-4f);
    // The allowed loads go to the first and last pieces, where the valve meets its neighbours; the
    // inner piece gets zeros.
    EXPECT_EQ(6.0f, pieces[0].AllowedLoads[5]);
    EXPECT_EQ(0.0f, pieces[1].AllowedLoads[0]);
    EXPECT_EQ(1.0f, pieces[2].AllowedLoads[0]);

    // Without the stem only the valve's own weight counts.
    valve->HasStem = 0;
    // The lists are emptied so that pieces[0] belongs to the next call.
    indices.clear();
    pieces.clear();
    run->SplitValvesPerInterval(indices, pieces);
    EXPECT_NEAR(1.0f, pieces[0].Wmat, 1e-4f);

    valve->Loads.Resize(0);
    EXPECT_THROW_TEXT(run->SplitValvesPerInterval(indices, pieces), "Нарушение дипазона");
}

TEST_F(RunQueriesTest, DynamicDofsOnAStraightRunAreTranslationsOnly)
{
    Start(CVector3D(), MakePipe());
    // The last vertex gets no segment, which leaves sections 0 to 4 with pipes on the first four.
    for (int k = 0; k < 4; ++k)
        Vertex(CVector3D(100.0f, 0.0f, 0.0f), k < 3 ? MakePipe() : nullptr);
    TUndoRecord undo;
    run->SetDynamicDofs(0, &undo);
    for (std::int32_t i = 0; i < 5; ++i) {
        const TDynLib* dofs = run->FindDynLibAtSection(i);
        // The two ends of the run get no element; the inner sections 1 to 3 do.
        ASSERT_EQ(i >= 1 && i <= 3, dofs != nullptr) << i;
        if (dofs != nullptr) {
            EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1, 0, 0, 0}),
                      std::vector<std::int32_t>(dofs->Switches, dofs->Switches + 6));
        }
    }
}

TEST_F(RunQueriesTest, DynamicDofsFollowMassesValvesAndElbowFlags)
{
    BuildBentRun(); // 0, 1 point, 2 elbow, 3 elbow end, 4 end
    auto* mass = new TMass();
    // MassI2 is the sole inertia given, and it turns on a single rotation, switch 4, at the elbow
    // middle.
    mass->MassI2 = 3.0f;
    ASSERT_TRUE(run->AddMassAtSection(~2, mass));

    struct Case {
        int flags;
        bool start, middle, end;
    };
    // Bit 1 asks for the elbow middle and 0x100 for its start and end; the two combine freely. The
    // point at section 1 gets an element whatever the flags.
    const Case cases[] = {{0, false, false, false}, {1, false, true, false}, {0x100, true, false, true},
                          {0x101, true, true, true}};
    for (const Case& c : cases) {
        // Elements left from the previous case would make a place look chosen, so they are removed
        // first.
        run->DeleteAllDynLib();
        run->SetDynamicDofs(c.flags, nullptr);
        EXPECT_NE(nullptr, run->FindDynLibAtSection(1)) << c.flags;
        EXPECT_EQ(c.start, run->FindDynLibAtSection(2) != nullptr) << c.flags;
        EXPECT_EQ(c.middle, run->FindDynLibAtSection(~2) != nullptr) << c.flags;
        EXPECT_EQ(c.end, run->FindDynLibAtSection(3) != nullptr) << c.flags;
    }
    const TDynLib* middle = run->FindDynLibAtSection(~2);
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1, 0, 1, 0}),
              std::vector<std::int32_t>(middle->Switches, middle->Switches + 6));

    // Without an undo record the element at a place is reused.
    TDynLib* before = run->FindDynLibAtSection(1);
    // A stale switch is planted to show that a reused element has its switches written anew,
    // including those that become 0.
    before->Switches[5] = 1;
    run->SetDynamicDofs(0, nullptr);
    EXPECT_EQ(before, run->FindDynLibAtSection(1));
    EXPECT_EQ(0, before->Switches[5]);
}

TEST_F(RunQueriesTest, ValveStemTurnsRotationsOn)
{
    Start(CVector3D(), MakePipe());
    auto* valve = new TArmature();
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), valve);
    Point(200.0f);
    Vertex(CVector3D(400.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f));
    valve->HasStem = 1;
    valve->Wstok = 9.81f;
    valve->Xstok[0] = 0.0f;
    valve->Xstok[1] = 0.0f;
    valve->Xstok[2] = 300.0f; // e3 only: inertia about x and y
    run->SetDynamicDofs(0, nullptr);
    // Both the valve's start and the point on its leg get the stem's rotations. An offset along
    // the third axis alone has no arm about that axis, so switch 5 stays 0.
    for (std::int32_t i : {1, 2}) {
        const TDynLib* dofs = run->FindDynLibAtSection(i);
        ASSERT_NE(nullptr, dofs) << i;
        EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1, 1, 1, 0}),
                  std::vector<std::int32_t>(dofs->Switches, dofs->Switches + 6)) << i;
    }
    // The next leg is no longer the valve's.
    EXPECT_EQ(0, run->FindDynLibAtSection(3)->Switches[3]);
    // The stem switched off takes its inertias away.
    valve->HasStem = 0;
    // The elements from the first call are still there, so this also checks that an earlier 1 is
    // cleared.
    run->SetDynamicDofs(0, nullptr);
    EXPECT_EQ(0, run->FindDynLibAtSection(1)->Switches[3]);
}

TEST_F(RunQueriesTest, DynamicDofsWithUndoReplaceAndRecord)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f));
    run->SetDynamicDofs(0, nullptr);
    TDynLib* old = run->FindDynLibAtSection(1);
    ASSERT_NE(nullptr, old);
    TUndoRecord undo;
    // With an undo record the existing element is replaced, not rewritten, so the earlier state
    // can be kept. Section 1 is the one inner section, and its replacement makes two entries.
    run->SetDynamicDofs(0, &undo);
    TDynLib* renewed = run->FindDynLibAtSection(1);
    ASSERT_NE(nullptr, renewed);
    EXPECT_NE(old, renewed);
    EXPECT_EQ(2, undo.GetEntryCount());
}
