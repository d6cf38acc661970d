#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Cp1251Assert.h"
#include "Ground.h"
#include "Marker.h"
#include "Nkolc.h"
#include "Rigid.h"
#include "RunTestSupport.h"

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
        run->InsertElbow(2, 200.0f, nullptr);
    }
};

TEST_F(RunQueriesTest, AttachedElementsIncludeElbowMiddles)
{
    BuildBentRun(); // 0, 1 point, 2 elbow, 3 elbow end, 4 end
    run->GetSection(1)->AttachElement(new TMarker());
    run->GetSection(-3)->AttachElement(new TMarker());
    run->GetSection(1)->AttachElement(new TGround());
    std::vector<std::int32_t> places;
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
    EXPECT_EQ(1, run->CountAttached(201, true));
}

TEST_F(RunQueriesTest, NoSoilOnABareRun)
{
    BuildBentRun();
    EXPECT_FALSE(run->HasSoil());
    int cursor = RunValueNotGiven;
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
    run->InsertElbow(4, 50.0f, nullptr);
    ASSERT_TRUE(run->IsElbowAt(4));

    EXPECT_TRUE(run->SetDetailMark(2));
    EXPECT_TRUE(run->SetDetailMark(~4));
    EXPECT_FALSE(run->SetDetailMark(~2)); // no elbow there
    EXPECT_TRUE(run->HasDetailMark(~4));
    EXPECT_FALSE(run->HasDetailMark(4));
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
    const std::int32_t count = run->GetSectionCount();
    EXPECT_THROW_TEXT(run->SetDetailMark(count), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->ClearDetailMark(~count), "Нарушение дипазона");
}

TEST_F(RunQueriesTest, SectionSizeFromTheGoverningPipe)
{
    BuildBentRun();
    EXPECT_EQ(219.0f, run->GetSectionSize(1)); // the point: the pipe of its leg
    EXPECT_EQ(219.0f, run->GetSectionSize(2)); // elbow start: the vertex before
    EXPECT_EQ(159.0f, run->GetSectionSize(3)); // elbow end: its own pipe
    EXPECT_EQ(159.0f, run->GetSectionSize(4)); // the end: the vertex before
    EXPECT_EQ(219.0f, run->GetSectionSize(~2)); // the elbow middle: as its start
    EXPECT_THROW_TEXT(run->GetSectionSize(5), "Нарушение дипазона");

    // A size of 0 is looked up at the vertices before, then after.
    static_cast<TPipe*>(run->GetSection(3)->Segment)->Dh = 0.0f;
    EXPECT_EQ(219.0f, run->GetSectionSize(4));
    static_cast<TPipe*>(run->GetSection(0)->Segment)->Dh = 0.0f;
    static_cast<TPipe*>(run->GetSection(2)->Segment)->Dh = 0.0f;
    static_cast<TPipe*>(run->GetSection(3)->Segment)->Dh = 114.0f;
    EXPECT_EQ(114.0f, run->GetSectionSize(0));
}

TEST_F(RunQueriesTest, SectionSizeWithoutPipesIsAThirdOfTheLeg)
{
    Start(CVector3D());
    Point(100.0f);
    Vertex(CVector3D(900.0f, 0.0f, 0.0f));
    Vertex(CVector3D(0.0f, 300.0f, 0.0f));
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
    run->GetPipeSizeAtOrBefore(2, d, s); // the elbow is a pipe
    EXPECT_EQ(0.0f, d);
    run->GetPipeSizeAtOrBefore(4, d, s);
    EXPECT_EQ(159.0f, d);
    EXPECT_EQ(6.0f, s);
    d = 5.0f;
    run->GetPipeSizeAtOrBefore(-1, d, s);
    EXPECT_EQ(5.0f, d);

    EXPECT_EQ(50.0f, run->GetInsulationThickness(1));
    EXPECT_EQ(50.0f, run->GetInsulationThickness(2));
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
    for (const Case& c : cases) {
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D());
        for (const CVector3D& leg : c.legs)
            Vertex(leg);
        EXPECT_EQ(c.bends, run->CountBends()) << c.name;
    }
    run = std::make_unique<TSuperElement>(pipeline.get());
    BuildBentRun();
    EXPECT_EQ(0, run->CountBends());
}

TEST_F(RunQueriesTest, CollectBendsAppendsVertexIndices)
{
    Start(CVector3D());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f));
    Point(100.0f);
    Vertex(CVector3D(0.0f, 500.0f, 0.0f));
    Vertex(CVector3D(0.0f, 0.0f, 500.0f));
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
    EXPECT_NEAR(1.0f, run->TanHalfAngleAt(1), 1e-6f);
    EXPECT_EQ(0.0f, run->TanHalfAngleAt(2));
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
    run->GetSectionAxes(1, first, second, axis, 0.0f);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), axis, 1e-5f);
    ExpectNear(CVector3D(0.0f, 1.0f, 0.0f), first, 1e-5f);
    ExpectNear(CVector3D(0.0f, 0.0f, 1.0f), second, 1e-5f);
    run->GetSectionAxes(0, first, second, axis, 0.0f); // the first interval
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), axis, 1e-5f);
    run->GetSectionAxes(2, first, second, axis, 0.0f);
    ExpectNear(CVector3D(0.0f, 1.0f, 0.0f), axis, 1e-5f);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), first, 1e-5f);
    ExpectNear(CVector3D(0.0f, 0.0f, -1.0f), second, 1e-5f);
    run->GetSectionAxes(3, first, second, axis, 0.0f);
    ExpectNear(CVector3D(0.0f, 0.0f, 1.0f), axis, 1e-5f);
    ExpectNear(CVector3D(1.0f, 0.0f, 0.0f), first, 1e-5f);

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
    const CVector3D centre(800.0f, 200.0f, 0.0f);
    EXPECT_NEAR(1.0f, std::fabs(first.z), 1e-4f);
    ExpectNear(Normalize(elbow->MiddlePoint - centre), second, 1e-4f);
    EXPECT_NEAR(0.0f, DotProduct(axis, second), 1e-4f);
    EXPECT_NEAR(0.0f, DotProduct(axis, first), 1e-4f);
    // At the elbow end the radial direction points along x, the tangent along y.
    run->GetSectionAxes(3, first, second, axis, 0.0f);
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
    run->InsertElbow(1, 500.0f, nullptr); // the elbow ends at the run's end
    ASSERT_EQ(3, run->GetSectionCount());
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
    other.RebuildSegmentList();

    run->AppendRun(other);
    ASSERT_EQ(5, run->GetSectionCount());
    ExpectNear(arm, run->GetSection(2)->Increment);
    EXPECT_EQ(57.0f, static_cast<const TPipe*>(run->GetSection(2)->Segment)->Dh);
    EXPECT_EQ(300.0f, run->GetSection(3)->Distance);
    run->UpdateGeometry();
    ExpectNear(CVector3D(1000.0f, 500.0f, 0.0f), Coords(2));
    ExpectNear(CVector3D(1000.0f, 800.0f, 0.0f), Coords(3));
    ExpectNear(CVector3D(1000.0f, 1300.0f, 0.0f), Coords(4));
    EXPECT_EQ(3, other.GetSectionCount());

    TSuperElement empty(pipeline.get());
    empty.AppendRun(other);
    EXPECT_EQ(3, empty.GetSectionCount());
}

TEST_F(RunQueriesTest, AttributeInAMultipleSelection)
{
    TSuperElement other(pipeline.get());
    other.Attribute = 3;
    EXPECT_TRUE(run->AttributeDiffers(other));
    run->MarkAttributeDifference(other);
    EXPECT_EQ(RunValueNotGiven, run->Attribute);
    EXPECT_FALSE(run->AttributeDiffers(other));
    run->TakeGivenAttribute(other);
    EXPECT_EQ(3, run->Attribute);
    other.Attribute = RunValueNotGiven;
    run->TakeGivenAttribute(other);
    EXPECT_EQ(3, run->Attribute);
    other.Attribute = 7;
    run->CopyAttribute(other);
    EXPECT_EQ(7, run->Attribute);
}
