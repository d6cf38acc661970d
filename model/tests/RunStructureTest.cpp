/*
 * Checks how a run numbers, walks, measures and owns its sections and segments. Most tests
 * assemble a small run with the fixture's builders and then query it by index. A non-negative
 * index names a section, and ~i names the middle section of the elbow that starts at section i, so
 * -1 belongs to section 0 and -2 to section 1. Much of what is pinned down here is the edge
 * behaviour: which calls answer out-of-range indices with null, -1 or zero, and which throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Cp1251Assert.h"
#include "Ground.h"
#include "QuantityInfo.h"
#include "RunTestSupport.h"

namespace {
// Counts its own destruction, to show that the run destroys each segment once.
class TCountedSegment : public TSegment {
public:
    // The counter is borrowed and written in the destructor, so it must outlive the segment.
    explicit TCountedSegment(int* counter) : Counter(counter) {}
    ~TCountedSegment() override { ++*Counter; }
    int* Counter;
};

// Collects the indices in the order NextSection visits them. The cursor starts as
// RunValueNotGiven, holds the index of the section just returned, and a null result ends the walk.
std::vector<std::int32_t> VisitOrder(const TSuperElement& run)
{
    std::vector<std::int32_t> order;
    std::int32_t cursor = RunValueNotGiven;
    while (const TSection* section = run.NextSection(&cursor)) {
        // The cursor has to be a valid GetSection index at each step, including the negative ones
        // of elbow middles.
        EXPECT_EQ(section, run.GetSection(cursor));
        order.push_back(cursor);
    }
    return order;
}
} // namespace

// With a single section there is no next vertex and the interval has length 0. Updating the
// geometry is still allowed and leaves the start where it was.
TEST_F(RunTest, OneSectionRunHasNoLegs)
{
    Start(CVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(-1, run->FindVertexAfter(0));
    EXPECT_EQ(0.0f, run->GetIntervalLength(0));
    EXPECT_EQ(std::vector<std::int32_t>{0}, VisitOrder(*run));
    EXPECT_NO_THROW(run->UpdateGeometry());
    ExpectNear(CVector3D(1.0f, 2.0f, 3.0f), Coords(0));
}

// Walking and searching an empty run just end, but UpdateGeometry needs at least a first section
// and throws.
TEST_F(RunTest, EmptyRunIteratesNothing)
{
    std::int32_t cursor = RunValueNotGiven;
    EXPECT_EQ(nullptr, run->NextSection(&cursor));
    EXPECT_EQ(-1, run->FindVertexAfter(-1));
    EXPECT_THROW_TEXT(run->UpdateGeometry(), "Нарушение дипазона");
}

TEST_F(RunTest, NextSectionEntersElbowMiddles)
{
    Start(CVector3D());
    ElbowStart(CVector3D(800.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
    Vertex(CVector3D(0.0f, 200.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 800.0f, 0.0f));
    // The middle of the elbow at section 1 comes right after its start: 0, 1, -2, 2, 3.
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, ~1, 2, 3}), VisitOrder(*run));
}

TEST_F(RunTest, NegativeIndexNamesTheElbowMiddle)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    // -1 is ~0, and section 0 carries a plain pipe, so there is no middle to return. The indices 2
    // and ~2 lie past the two sections and give null as well, without throwing.
    EXPECT_EQ(nullptr, run->GetSection(-1));
    EXPECT_EQ(nullptr, run->GetSection(2));
    EXPECT_EQ(nullptr, run->GetSection(~2));

    TElbow* elbow = new TElbow();
    // The pipe is removed first, so that the elbow goes into a free place.
    run->DeleteSegmentAt(0);
    ASSERT_TRUE(run->SetSectionSegment(0, elbow));
    run->RebuildSegmentList();
    EXPECT_EQ(&elbow->MiddleSection, run->GetSection(-1));
    // The middle section reports the same index it is found by, -1 for the elbow at section 0.
    EXPECT_EQ(-1, elbow->MiddleSection.GetIndex());
    EXPECT_EQ(run.get(), elbow->MiddleSection.GetRun());
}

TEST_F(RunTest, VertexSearchSkipsIntermediatePoints)
{
    // The run is: 0 start, 1 and 2 points at 100 and 200, 3 vertex, 4 elbow start, 5 end. All
    // indices below refer to this.
    Start(CVector3D(), MakePipe());
    Point(100.0f);
    Point(200.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    ElbowStart(CVector3D(500.0f, 0.0f, 0.0f), CVector3D(100.0f, 0.0f, 0.0f), 100.0f);
    Vertex(CVector3D(0.0f, 100.0f, 0.0f));

    // Anything below zero searches from before the first section, so the answer is section 0.
    EXPECT_EQ(0, run->FindVertexAfter(-5));
    EXPECT_EQ(3, run->FindVertexAfter(0));
    EXPECT_EQ(3, run->FindVertexAfter(1));
    EXPECT_EQ(4, run->FindVertexAfter(3)); // an elbow start ends the leg
    EXPECT_EQ(-1, run->FindVertexAfter(5));
    EXPECT_EQ(0, run->FindVertexBefore(3));
    EXPECT_EQ(4, run->FindVertexBefore(5));
    EXPECT_EQ(-1, run->FindVertexBefore(0));
    // The section count itself is accepted and means searching back from the end; one more throws.
    EXPECT_EQ(5, run->FindVertexBefore(6));
    EXPECT_THROW_TEXT(run->FindVertexBefore(7), "Нарушение дипазона");

    EXPECT_TRUE(run->IsVertex(3));
    // An elbow start ends a leg for FindVertexAfter, yet IsVertex says no to it. The two must not
    // be used in place of each other.
    EXPECT_FALSE(run->IsVertex(4)); // elbow start
    EXPECT_FALSE(run->IsVertex(1));
    EXPECT_FALSE(run->IsVertex(-1));
    // The queries differ at the upper end: IsVertex throws for 6, while IsElbowAt(6) is simply
    // false.
    EXPECT_THROW_TEXT(run->IsVertex(6), "Нарушение дипазона");
    EXPECT_TRUE(run->IsElbowAt(4));
    EXPECT_FALSE(run->IsElbowAt(6));
    EXPECT_EQ(100.0f, run->GetElbowRadius(4));
    EXPECT_EQ(0.0f, run->GetElbowRadius(3));
    EXPECT_TRUE(run->IsIntermediateAt(1));
    EXPECT_FALSE(run->IsIntermediateAt(0));
    EXPECT_FALSE(run->IsIntermediateAt(5));
    // The arm counts at the section after the elbow: section 5 follows the elbow at 4, whose first
    // arm is 100 long. Without an elbow just before, the result is 0.
    EXPECT_EQ(100.0f, run->ElbowArmBefore(5));
    EXPECT_EQ(0.0f, run->ElbowArmBefore(4));
    EXPECT_EQ(0.0f, run->ElbowArmBefore(7));

    ExpectNear(CVector3D(1000.0f, 0.0f, 0.0f), run->GetVertexVector(3));
    // An elbow start gives a zero vector although it was reached by an increment of 500;
    // intermediate points and -1 give zero too.
    ExpectNear(CVector3D(), run->GetVertexVector(4));
    ExpectNear(CVector3D(), run->GetVertexVector(1));
    ExpectNear(CVector3D(), run->GetVertexVector(-1));
    EXPECT_THROW_TEXT(run->GetVertexVector(6), "Нарушение дипазона");
}

TEST_F(RunTest, IntervalLengthsAlongALeg)
{
    Start(CVector3D(), MakePipe());
    Point(100.0f);
    Point(250.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    struct Case {
        std::int32_t index;
        float length;
    };
    const Case cases[] = {
        {0, 100.0f}, // vertex to a point: the point's distance
        {1, 150.0f}, // point to point
        {2, 750.0f}, // point to the vertex: the leg less the distance
        {3, 0.0f},   // past the end
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.length, run->GetIntervalLength(c.index)) << c.index;
    // Out of range is not treated alike at both ends: the last section gives 0, a negative index
    // throws.
    EXPECT_THROW_TEXT(run->GetIntervalLength(-1), "Нарушение дипазона");
}

TEST_F(RunTest, CoordinatesAndDistancesOfSignedIndices)
{
    Start(CVector3D());
    ElbowStart(CVector3D(800.0f, 0.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f), 200.0f);
    Vertex(CVector3D(0.0f, 200.0f, 0.0f));
    // Coordinates and the elbow's middle point are worked out here, so this has to come before the
    // queries.
    Finish();
    // A value no section has, to show that a refused query leaves the output untouched.
    CVector3D out(7.0f, 7.0f, 7.0f);
    EXPECT_EQ(0, run->GetSectionCoords(-1, out));
    ExpectNear(CVector3D(7.0f, 7.0f, 7.0f), out);
    EXPECT_EQ(1, run->GetSectionCoords(-2, out));
    ExpectNear(run->FindElbowAt(1)->MiddlePoint, out);
    EXPECT_THROW_TEXT(run->GetSectionCoords(3, out), "Нарушение дипазона");
    EXPECT_FLOAT_EQ(800.0f, run->SectionDistance(0, 1));
    // There is no elbow at section 0, so -1 has no position and the distance is 0.
    EXPECT_EQ(0.0f, run->SectionDistance(0, -1));
    // From the elbow start to the arc middle: the chord of a 45 degree arc.
    EXPECT_NEAR(400.0f * std::sin(3.14159265f / 8.0f), run->SectionDistance(1, -2), 0.01f);
}

TEST_F(RunTest, ResultPointsCountThreeArcPointsPerElbow)
{
    // Sections 2 and 4 are elbow starts. Each adds three arc points after its own, so sections 0
    // to 5 get result points 0, 1, 2, 6, 7 and 11.
    Start(CVector3D());
    Vertex(CVector3D(500.0f, 0.0f, 0.0f));
    ElbowStart(CVector3D(500.0f, 0.0f, 0.0f), CVector3D(100.0f, 0.0f, 0.0f), 100.0f);
    Vertex(CVector3D(0.0f, 100.0f, 0.0f));
    ElbowStart(CVector3D(0.0f, 500.0f, 0.0f), CVector3D(0.0f, 100.0f, 0.0f), 100.0f);
    Vertex(CVector3D(0.0f, 0.0f, 100.0f));
    const std::int32_t last = run->GetSectionCount() - 1;
    // Section 5, plus the base of 10, plus three points for each of the two elbows: 21.
    EXPECT_EQ(last + 10 + 6, run->ResultPointOfSection(last, 10));
    EXPECT_EQ(0 + 10, run->ResultPointOfSection(0, 10));
    EXPECT_EQ(2, run->ResultPointOfSection(2, 0));
    EXPECT_EQ(6, run->ResultPointOfSection(3, 0));

    struct Case {
        std::int32_t point;
        std::int32_t section;
        std::int32_t sub;
    };
    // Point 4 is the second arc point of the elbow at section 2. Points 12 and -1 lie outside the
    // twelve points of the run.
    const Case cases[] = {{0, 0, 0}, {2, 2, 0}, {4, 2, 2}, {5, 2, 3}, {6, 3, 0}, {7, 4, 0}, {11, 5, 0}, {12, -1, 0}, {-1, -1, 0}};
    for (const Case& c : cases) {
        std::int32_t sub = -7;
        EXPECT_EQ(c.section, run->SectionOfResultPoint(c.point, sub)) << c.point;
        if (c.section >= 0) {
            EXPECT_EQ(c.sub, sub) << c.point;
        }
    }
}

TEST_F(RunTest, SecondArcPointOfAnElbowAtSectionThree)
{
    Start(CVector3D());
    Vertex(CVector3D(100.0f, 0.0f, 0.0f));
    Vertex(CVector3D(100.0f, 0.0f, 0.0f));
    ElbowStart(CVector3D(100.0f, 0.0f, 0.0f), CVector3D(50.0f, 0.0f, 0.0f), 50.0f);
    Vertex(CVector3D(0.0f, 50.0f, 0.0f));
    std::int32_t sub = 0;
    // No elbow comes before section 3, so its result point is 3. Point 5 is then two points into
    // its arc.
    EXPECT_EQ(3, run->SectionOfResultPoint(run->ResultPointOfSection(3, 0) + 2, sub));
    EXPECT_EQ(2, sub);
}

TEST_F(RunTest, SoilAttachesOncePerSection)
{
    Start(CVector3D(), MakePipe());
    Point(100.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    auto* soil = new TGround();
    EXPECT_EQ(1, run->AttachSoilAt(1, soil));
    EXPECT_EQ(run->GetSection(1), soil->GetSection());
    auto* second = new TGround();
    // A refused soil is not taken over by the run, so the test still owns it and deletes it at the
    // end.
    EXPECT_EQ(0, run->AttachSoilAt(1, second));
    EXPECT_EQ(1, run->GetSection(1)->Elements.GetCount());
    EXPECT_EQ(0, run->AttachSoilAt(-1, second)); // no elbow at section 0
    EXPECT_THROW_TEXT(run->AttachSoilAt(3, second), "Нарушение дипазона");
    delete second;
}

TEST_F(RunTest, RunMatchesOnlyOverTheSameSections)
{
    Start(CVector3D());
    Vertex(CVector3D(1.0f, 0.0f, 0.0f));
    TSuperElement other(pipeline.get());
    other.AddSection(new TSection());
    other.AddSection(new TSection());
    // Both runs have two sections, but not the same ones, so equal counts are not enough for a
    // match.
    EXPECT_FALSE(run->MatchesGiven(&other));
    EXPECT_FALSE(run->MatchesGiven(run->GetSection(0)));
    TSuperElement empty(pipeline.get());
    TSuperElement alsoEmpty(pipeline.get());
    EXPECT_TRUE(empty.MatchesGiven(&alsoEmpty));
    alsoEmpty.Attribute = 5;
    EXPECT_FALSE(empty.MatchesGiven(&alsoEmpty));
    // RunValueNotGiven in the argument switches the comparison of the attribute off.
    alsoEmpty.Attribute = RunValueNotGiven;
    EXPECT_TRUE(empty.MatchesGiven(&alsoEmpty));
    EXPECT_TRUE(run->MatchesGiven(run.get()));
}

TEST_F(RunTest, NewAndClonedRunsCarryOnlyTheAttribute)
{
    run->Attribute = 9;
    run->SetStartNode(3);
    Start(CVector3D());
    // CreateNew and Clone both hand over a new element that the caller must delete. The first
    // starts with attribute 1 and no pipeline, the second copies the 9, and neither takes the
    // start node or the sections.
    std::unique_ptr<TElement> made(run->CreateNew());
    auto* fresh = dynamic_cast<TSuperElement*>(made.get());
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(nullptr, fresh->GetPipeline());
    EXPECT_EQ(1, fresh->Attribute);
    EXPECT_EQ(0, fresh->GetSectionCount());
    std::unique_ptr<TElement> cloned(run->Clone());
    auto* copy = static_cast<TSuperElement*>(cloned.get());
    EXPECT_EQ(9, copy->Attribute);
    EXPECT_EQ(0, copy->GetStartNode());
    EXPECT_EQ(0, copy->GetSectionCount());
    EXPECT_EQ(1, run->GetKindCode());
    run->SetUndefined();
    EXPECT_TRUE(run->IsUndefined());
}

TEST_F(RunTest, RunLabelFormatsAndScansBack)
{
    TQuantityInfo label{};
    label.id = RunLabelQuantity;
    TQuantityInfo other{};
    other.id = 1000;
    run->SetNumber(12);
    run->SetStartNode(5);
    run->SetEndNode(8);
    char buffer[64];
    ASSERT_NE(nullptr, run->FormatValue(&label, buffer, sizeof buffer));
    EXPECT_TEXT_EQ("Участок №12 (5 - 8)", buffer);
    // A quantity the run does not format gives null, not an empty text.
    EXPECT_EQ(nullptr, run->FormatValue(&other, buffer, sizeof buffer));

    TSuperElement target(pipeline.get());
    EXPECT_TRUE(target.SetValue(&label, buffer, nullptr));
    EXPECT_EQ(12, target.GetNumber());
    EXPECT_EQ(5, target.GetStartNode());
    EXPECT_EQ(8, target.GetEndNode());
    // A text cut short keeps the values it does not hold.
    EXPECT_TRUE(target.SetValue(&label, "Участок №3", nullptr));
    EXPECT_EQ(3, target.GetNumber());
    EXPECT_EQ(5, target.GetStartNode());
}

TEST_F(RunTest, DestroyingARunDestroysEachSegmentOnce)
{
    // Declared outside the block, because the segments write to it while owner is being destroyed.
    int destroyed = 0;
    {
        TSuperElement owner(pipeline.get());
        for (int i = 0; i < 3; ++i) {
            auto* section = new TSection();
            section->Segment = new TCountedSegment(&destroyed);
            owner.AddSection(section);
        }
        // The segments were assigned to the sections directly, so the run's own list has to be
        // rebuilt before TakeSegment can work with it.
        owner.RebuildSegmentList();
        // Taking a segment passes it to the caller and leaves two in the list. Deleting it counts
        // 1, and the end of the block adds the other two, giving 3.
        TSegment* taken = owner.TakeSegment(1);
        EXPECT_EQ(2u, owner.GetSegments().size());
        delete taken;
        EXPECT_EQ(1, destroyed);
    }
    EXPECT_EQ(3, destroyed);
}
