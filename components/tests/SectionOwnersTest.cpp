// The segments a section belongs to, and the queries built on them: the
// visible one, the sizes that meet a segment at its ends, the support axes,
// the tee at a run end and the result point of a section.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {

TPipe* Pipe(float dh, float s)
{
    auto* pipe = new TPipe();
    pipe->Dh = dh;
    pipe->S = s;
    return pipe;
}

TReducer* Reducer(float dh1, float s1, float dh2, float s2)
{
    auto* reducer = new TReducer();
    reducer->Dh1 = dh1;
    reducer->S1 = s1;
    reducer->Dh2 = dh2;
    reducer->S2 = s2;
    return reducer;
}

class SectionOwnersTest : public testing::Test {
protected:
    void SetUp() override { CurrentPipeline = &pipeline; }
    void TearDown() override { CurrentPipeline = nullptr; }

    // A run of the pipeline from node to node; each entry a section with its
    // distance and the segment that starts there (or null).
    TSuperElement* Run(std::int32_t from, std::int32_t to, std::vector<std::pair<float, TSegment*>> sections)
    {
        auto* run = new TSuperElement(&pipeline);
        run->SetStartNode(from);
        run->SetEndNode(to);
        for (const auto& [distance, segment] : sections) {
            auto* section = new TSection();
            section->Distance = distance;
            section->Increment = distance == 0.0f ? CVector3D(1000.0f, 0.0f, 0.0f) : CVector3D();
            section->Segment = segment;
            run->AddSection(section);
        }
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            run->GetSection(i)->RelinkElements();
        run->RebuildSegmentList();
        pipeline.AppendRun(run);
        return run;
    }

    TPipeline pipeline;
};

TEST_F(SectionOwnersTest, OwningSegmentsOfInnerPointsVerticesAndRunEnds)
{
    TPipe* pipeA = Pipe(108.0f, 5.0f);
    TReducer* reducer = Reducer(108.0f, 5.0f, 76.0f, 3.5f);
    TPipe* pipeB = Pipe(76.0f, 3.5f);
    TSuperElement* a = Run(1, 2, {{0.0f, pipeA}, {400.0f, nullptr}, {0.0f, reducer}, {0.0f, nullptr}});
    Run(2, 3, {{0.0f, pipeB}, {0.0f, nullptr}});

    struct Case {
        std::int32_t Index;
        std::vector<TSegment*> Expected;
    } cases[] = {
        {0, {pipeA}},           // run end: the one run-end segment of node 1
        {1, {pipeA}},           // a point on the pipe
        {2, {reducer, pipeA}},  // a vertex: its own segment and the one before
        {3, {reducer, pipeB}},  // node 2: the run-end segments of both runs
    };
    for (const Case& c : cases) {
        std::vector<TSegment*> list;
        EXPECT_EQ(static_cast<int>(c.Expected.size()), a->GetSection(c.Index)->CollectOwningSegments(list))
            << c.Index;
        EXPECT_EQ(c.Expected, list) << c.Index;
    }

    // The list is appended to, not emptied.
    std::vector<TSegment*> list = {pipeB};
    EXPECT_EQ(2, a->GetSection(1)->CollectOwningSegments(list));

    // The first visible one of them.
    EXPECT_EQ(reducer, a->GetSection(3)->FindVisibleSegment());
    reducer->SetVisible(false);
    EXPECT_EQ(pipeB, a->GetSection(3)->FindVisibleSegment());
    EXPECT_EQ(pipeA, a->GetSection(2)->FindVisibleSegment());
    pipeB->SetVisible(false);
    EXPECT_EQ(nullptr, a->GetSection(3)->FindVisibleSegment());
}

TEST_F(SectionOwnersTest, AVertexWithoutASegmentOwnsNothing)
{
    // An inner vertex whose own segment is missing: nothing is appended.
    TSuperElement* a = Run(1, 2, {{0.0f, Pipe(57.0f, 3.0f)}, {0.0f, nullptr}, {0.0f, Pipe(57.0f, 3.0f)},
                                  {0.0f, nullptr}});
    std::vector<TSegment*> list;
    EXPECT_EQ(0, a->GetSection(1)->CollectOwningSegments(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(nullptr, a->GetSection(1)->FindVisibleSegment());
}

TEST_F(SectionOwnersTest, NeighbourSizesAcrossVerticesAndNodes)
{
    TPipe* pipeA = Pipe(108.0f, 5.0f);
    TReducer* reducerA = Reducer(108.0f, 5.0f, 76.0f, 3.5f);
    TPipe* pipeB = Pipe(76.0f, 3.5f);
    TReducer* reducerC = Reducer(76.0f, 3.0f, 57.0f, 2.5f);
    TPipe* pipeC = Pipe(57.0f, 2.5f);
    Run(1, 2, {{0.0f, pipeA}, {0.0f, reducerA}, {0.0f, nullptr}});
    Run(2, 3, {{0.0f, pipeB}, {0.0f, nullptr}});
    Run(3, 4, {{0.0f, reducerC}, {0.0f, pipeC}, {0.0f, nullptr}});

    struct Case {
        const char* What;
        const TSegment* Segment;
        float Expected[4]; // diameter and wall before, diameter and wall after
    } cases[] = {
        {"pipe at a free run start, reducer after", pipeA, {0.0f, 0.0f, 108.0f, 5.0f}},
        {"reducer between a pipe and node 2", reducerA, {108.0f, 5.0f, 76.0f, 3.5f}},
        // At node 2 reducer A ends: its second end meets pipe B. At node 3
        // reducer C starts: its first end meets pipe B.
        {"pipe between two reducers of other runs", pipeB, {76.0f, 3.5f, 76.0f, 3.0f}},
        {"reducer starting at node 3", reducerC, {76.0f, 3.5f, 57.0f, 2.5f}},
        {"pipe after a reducer", pipeC, {57.0f, 2.5f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        float v[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        c.Segment->GetNeighbourSizes(v[0], v[1], v[2], v[3]);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(c.Expected[k], v[k]) << c.What << ", value " << k;
    }
}

TEST_F(SectionOwnersTest, NeighboursAtARunStartAreTheOtherRunEndsOfItsNode)
{
    TPipe* endOfA = Pipe(108.0f, 5.0f);
    Run(1, 2, {{0.0f, Pipe(108.0f, 5.0f)}, {0.0f, endOfA}, {0.0f, nullptr}});
    TPipe* startOfB = Pipe(108.0f, 5.0f);
    Run(2, 3, {{0.0f, startOfB}, {0.0f, nullptr}});
    TPipe* first = Pipe(57.0f, 3.0f);
    TPipe* second = Pipe(57.0f, 3.0f);
    Run(2, 4, {{0.0f, first}, {0.0f, second}, {0.0f, nullptr}});

    std::vector<TSegment*> list = {first};
    EXPECT_EQ(3, first->CollectNeighbours(list));
    EXPECT_EQ((std::vector<TSegment*>{endOfA, startOfB, second}), list);
    // At the free end of run C nothing else meets: only the segment before.
    EXPECT_EQ(1, second->CollectNeighbours(list));
    EXPECT_EQ(std::vector<TSegment*>{first}, list);
}

TEST_F(SectionOwnersTest, AdjacentSegmentsAndSizeAtAPlainNodeComeFromEveryRunThere)
{
    // Node 2 carries no element, so the pipeline holds no object for it.
    TPipe* endOfA = Pipe(108.0f, 5.0f);
    TSuperElement* a = Run(1, 2, {{0.0f, Pipe(108.0f, 5.0f)}, {0.0f, endOfA}, {0.0f, nullptr}});
    TPipe* startOfB = Pipe(219.0f, 8.0f);
    Run(2, 3, {{0.0f, startOfB}, {0.0f, nullptr}});
    ASSERT_EQ(nullptr, pipeline.FindNode(2));

    const TSection* last = a->GetLastSection();
    std::vector<TSegment*> list;
    EXPECT_EQ(2, last->CollectAdjacentSegments(list));
    EXPECT_EQ((std::vector<TSegment*>{endOfA, startOfB}), list);
    // The largest pipe meeting at the node sizes what is drawn there.
    EXPECT_FLOAT_EQ(219.0f, last->GetCharacteristicSize());
    // Inside the run only the run's own two segments meet.
    list.clear();
    EXPECT_EQ(2, a->GetSection(1)->CollectAdjacentSegments(list));
    EXPECT_FLOAT_EQ(108.0f, a->GetSection(1)->GetCharacteristicSize());
    // A point inside a pipe answers the one segment it lies on, or a spring
    // there would find no segment for its cold temperature.
    TPipe* carrier = Pipe(57.0f, 3.0f);
    TSuperElement* c = Run(4, 5, {{0.0f, carrier}, {300.0f, nullptr}, {0.0f, nullptr}});
    list.clear();
    EXPECT_EQ(1, c->GetSection(1)->CollectAdjacentSegments(list));
    EXPECT_EQ(std::vector<TSegment*>{carrier}, list);
}

TEST_F(SectionOwnersTest, TeeOfOtherFormAndSupportAxesAtRunEnds)
{
    TSuperElement* a = Run(1, 2, {{0.0f, Pipe(108.0f, 5.0f)}, {0.0f, Pipe(108.0f, 5.0f)}, {0.0f, nullptr}});
    TSection* end = a->GetSection(2);
    TSection* inner = a->GetSection(1);

    EXPECT_FALSE(end->HasTeeOfOtherForm()); // no node yet
    TTroinik* tee = pipeline.GetOrCreateNode(2)->GetOrCreateTroinik();
    struct Case {
        std::int32_t Form;
        std::int32_t Type;
        bool Expected;
    } cases[] = {{TeeFormTee, 1, true}, {TeeFormInsert, 1, true}, {TeeFormDetail, 1, false},
                 {TeeFormTee, 2, true}, {TeeFormDetail, 2, false}};
    for (const Case& c : cases) {
        tee->Form = c.Form;
        tee->Type = c.Type;
        EXPECT_EQ(c.Expected, end->HasTeeOfOtherForm()) << c.Form << "/" << c.Type;
        EXPECT_FALSE(inner->HasTeeOfOtherForm()) << c.Form << "/" << c.Type;
    }

    // Without a support: the global axes and false.
    CVector3D x(9, 9, 9), y(9, 9, 9), z(9, 9, 9);
    EXPECT_FALSE(inner->GetSupportAxes(x, y, z));
    EXPECT_EQ(CVector3D(1, 0, 0), x);
    EXPECT_EQ(CVector3D(0, 1, 0), y);
    EXPECT_EQ(CVector3D(0, 0, 1), z);
    // The support of the run end stands on the node.
    TSlideOpor* slide = pipeline.GetOrCreateNode(2)->GetOrCreateSlideOpor();
    CVector3D ex, ey, ez;
    slide->GetAxes(ex, ey, ez);
    EXPECT_TRUE(end->GetSupportAxes(x, y, z));
    EXPECT_EQ(ex, x);
    EXPECT_EQ(ey, y);
    EXPECT_EQ(ez, z);
    EXPECT_FALSE(inner->GetSupportAxes(x, y, z));
}

TEST_F(SectionOwnersTest, ResultPointsCountThreeMoreForEveryElbowBefore)
{
    auto* elbow = new TElbow();
    elbow->R = 150.0f;
    elbow->GetMiddleSection()->Increment = CVector3D(200.0f, 0.0f, 0.0f);
    TSuperElement* a = Run(1, 2, {{0.0f, Pipe(108.0f, 5.0f)}, {0.0f, elbow}, {0.0f, Pipe(108.0f, 5.0f)},
                                  {0.0f, nullptr}});
    const TSection* middle = elbow->GetMiddleSection();
    ASSERT_EQ(~1, middle->GetIndex());
    EXPECT_EQ(0, a->GetSection(0)->GetResultPoint());
    EXPECT_EQ(1, a->GetSection(1)->GetResultPoint());
    EXPECT_EQ(3, middle->GetResultPoint()); // the middle of the elbow's arc points 1..4
    EXPECT_EQ(5, a->GetSection(2)->GetResultPoint());
    EXPECT_EQ(6, a->GetSection(3)->GetResultPoint());
}

} // namespace
