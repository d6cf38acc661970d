// Fittings of the model offered for a pipe of a given size: one per distinct
// size, next to a pipe of that size.
#include <utility>
#include <vector>

#include "Armature.h"
#include "Compense.h"
#include "Elbow.h"
#include "Flanc.h"
#include "JunctionTestSupport.h"
#include "Reducer.h"
#include "Troinik.h"

namespace {
// A segment and the length of its leg along X.
using Leg = std::pair<TSegment*, float>;

// Builds models out of short runs whose legs are given as a segment and a length. Each test then
// asks the pipeline for the fittings that suit a pipe size and compares the list by pointer, which
// shows which of several equal fittings was kept.
class SuitableFittingsTest : public JunctionTest {
protected:
    // Makes one more section than there are legs. Legs of 1000, 300 and 1000 give sections at 0,
    // 1000, 1300 and 2300 along X. Runs given the same node number meet at that node, which is how
    // a test adds neighbours to a fitting.
    TSuperElement* RunOf(std::int32_t from, std::int32_t to, std::initializer_list<Leg> legs)
    {
        auto* run = new TSuperElement(pipeline.get());
        run->SetStartNode(from);
        run->SetEndNode(to);
        run->AddSection(new TSection());
        for (const Leg& leg : legs) {
            // The last section so far is where this leg starts, so the segment goes there before
            // the section at the leg's far end is added.
            run->GetSection(run->GetSectionCount() - 1)->Segment = leg.first;
            auto* end = new TSection();
            end->Increment = CVector3D(leg.second, 0.0f, 0.0f);
            run->AddSection(end);
        }
        run->RebuildSegmentList();
        // Counted before the run is appended, so the numbers start at 1 and do not repeat.
        run->SetNumber(pipeline->GetRuns().GetCount() + 1);
        pipeline->AppendRun(run);
        return run;
    }

    static TElbow* Elbow(float d, float s, float r, std::int32_t type = 1)
    {
        auto* elbow = new TElbow();
        elbow->Dh = d;
        elbow->S = s;
        elbow->R = r;
        elbow->ElbowType = type;
        return elbow;
    }
    static TReducer* Reducer(float d1, float s1, float d2, float s2)
    {
        auto* reducer = new TReducer();
        reducer->Dh1 = d1;
        reducer->S1 = s1;
        reducer->Dh2 = d2;
        reducer->S2 = s2;
        return reducer;
    }
    static TArmature* Valve(float weight)
    {
        auto* valve = new TArmature();
        valve->Wmat = weight;
        return valve;
    }
    // Sets the three sizes that tell flange joints apart, then adds the flange to the section's
    // list and attaches it, so that it can reach the segments around it.
    static TFlanc* Flange(TSection* section, float outer, float inner, float third)
    {
        auto* flange = new TFlanc();
        flange->FlancDHG = outer;
        flange->FlancDBG = inner;
        flange->FlancPF = third;
        section->Elements.Append(flange);
        flange->AttachToSection(section);
        return flange;
    }

    // Makes a pipe that only states a size and belongs to no run, so it cannot be mistaken for a
    // neighbour in the model. The fixture owns it; growth of the vector moves the owning pointers
    // but not the pipes, so earlier references stay valid.
    TPipe* Size(float d, float s)
    {
        templates.push_back(std::unique_ptr<TPipe>(Pipe(d, s)));
        return templates.back().get();
    }

    std::vector<std::unique_ptr<TPipe>> templates;
};

// The lists start with leftover entries, a null pointer among them. They must be emptied even when
// nothing is found, and the old entries must not be looked at.
TEST_F(SuitableFittingsTest, EmptyModelEmptiesTheList)
{
    TPipe& pipe = *Size(219.0f, 6.0f);
    TElbow stale;
    std::vector<TElbow*> elbows = {&stale};
    EXPECT_EQ(0, pipeline->CollectSuitableElbows(pipe, elbows));
    EXPECT_TRUE(elbows.empty());
    std::vector<TTroinik*> tees = {nullptr};
    TTroinik tee;
    EXPECT_EQ(0, pipeline->CollectSuitableTees(tee, tees));
    EXPECT_TRUE(tees.empty());
    std::vector<TFlanc*> flanges = {nullptr};
    EXPECT_EQ(0, pipeline->CollectSuitableFlangeJoints(pipe, flanges));
    EXPECT_TRUE(flanges.empty());
}

// What counts is the size of the pipe beside the elbow, not the elbow's own. The elbow of radius
// 500 is itself 219 x 6 but sits next to a 159 x 5 pipe, so only the query for 159 finds it. Of
// equal elbows the first in the model is kept, while a different type makes a separate entry.
TEST_F(SuitableFittingsTest, ElbowsOnePerSizeNextToThePipe)
{
    TElbow* first = Elbow(219.0f, 6.0f, 300.0f);
    RunOf(1, 2, {{Pipe(219.0f, 6.0f), 1000.0f}, {first, 300.0f}, {Pipe(219.0f, 6.0f), 1000.0f}});
    // Joined at one end only, same size: no second entry.
    RunOf(3, 4, {{Pipe(219.0f, 6.0f), 1000.0f}, {Elbow(219.0f, 6.0f, 300.0f), 300.0f}});
    TElbow* other = Elbow(219.0f, 6.0f, 300.0f, 2);
    RunOf(5, 6, {{Pipe(219.0f, 6.0f), 1000.0f}, {other, 300.0f}});
    RunOf(7, 8, {{Pipe(159.0f, 5.0f), 1000.0f}, {Elbow(219.0f, 6.0f, 500.0f), 300.0f}});

    std::vector<TElbow*> list;
    EXPECT_EQ(2, pipeline->CollectSuitableElbows(*Size(219.0f, 6.0f), list));
    EXPECT_EQ((std::vector<TElbow*>{first, other}), list);
    // The same list is passed again and must hold only the result of this call.
    EXPECT_EQ(1, pipeline->CollectSuitableElbows(*Size(159.0f, 5.0f), list));
    EXPECT_EQ(500.0f, list.front()->R);
}

// The elbow ends at node 2. One run leaving that node gives it two neighbours and it is offered; a
// second one makes three, and the list comes back empty.
TEST_F(SuitableFittingsTest, ElbowWithThreeNeighboursIsNoCandidate)
{
    RunOf(1, 2, {{Pipe(219.0f, 6.0f), 1000.0f}, {Elbow(219.0f, 6.0f, 300.0f), 300.0f}});
    RunOf(2, 3, {{Pipe(219.0f, 6.0f), 1000.0f}});
    std::vector<TElbow*> list;
    EXPECT_EQ(1, pipeline->CollectSuitableElbows(*Size(219.0f, 6.0f), list));
    RunOf(2, 4, {{Pipe(219.0f, 6.0f), 1000.0f}});
    EXPECT_EQ(0, pipeline->CollectSuitableElbows(*Size(219.0f, 6.0f), list));
}

// A reducer turned the other way round is a duplicate of the first, but the same sizes at a length
// of 300 make a second entry. Asking with the two pipes swapped gives the same count.
TEST_F(SuitableFittingsTest, ReducersMatchTheTwoSizesInEitherOrder)
{
    TReducer* forward = Reducer(219.0f, 6.0f, 159.0f, 5.0f);
    RunOf(1, 2, {{Pipe(219.0f, 6.0f), 1000.0f}, {forward, 200.0f}, {Pipe(159.0f, 5.0f), 1000.0f}});
    // The same size turned the other way round.
    RunOf(3, 4, {{Pipe(159.0f, 5.0f), 1000.0f}, {Reducer(159.0f, 5.0f, 219.0f, 6.0f), 200.0f},
                 {Pipe(219.0f, 6.0f), 1000.0f}});
    TReducer* longer = Reducer(219.0f, 6.0f, 159.0f, 5.0f);
    RunOf(5, 6, {{Pipe(219.0f, 6.0f), 1000.0f}, {longer, 300.0f}, {Pipe(159.0f, 5.0f), 1000.0f}});
    // An elbow is a pipe too.
    TReducer* toElbow = Reducer(219.0f, 6.0f, 108.0f, 4.0f);
    RunOf(7, 8, {{Pipe(219.0f, 6.0f), 1000.0f}, {toElbow, 200.0f}, {Elbow(108.0f, 4.0f, 150.0f), 150.0f}});
    // One neighbour only: never a candidate.
    RunOf(9, 10, {{Pipe(219.0f, 6.0f), 1000.0f}, {Reducer(219.0f, 6.0f, 159.0f, 5.0f), 400.0f}});

    std::vector<TReducer*> list;
    EXPECT_EQ(2, pipeline->CollectSuitableReducers(*Size(219.0f, 6.0f), *Size(159.0f, 5.0f), list));
    EXPECT_EQ((std::vector<TReducer*>{forward, longer}), list);
    // The helper that makes reducers sets no length, so these values come from the legs of 200 and
    // 300.
    EXPECT_EQ(200.0f, forward->Length);
    EXPECT_EQ(300.0f, longer->Length);
    EXPECT_EQ(2, pipeline->CollectSuitableReducers(*Size(159.0f, 5.0f), *Size(219.0f, 6.0f), list));
    EXPECT_EQ(1, pipeline->CollectSuitableReducers(*Size(108.0f, 4.0f), *Size(219.0f, 6.0f), list));
    EXPECT_EQ(toElbow, list.front());
    // No reducer here joins two pipes of 219, so one matching side is not enough.
    EXPECT_EQ(0, pipeline->CollectSuitableReducers(*Size(219.0f, 6.0f), *Size(219.0f, 6.0f), list));
}

// The second valve repeats weight 1.5 and length 400 and is dropped. A change of weight or of
// length alone is enough for an entry of its own, and the list follows the order of the runs.
TEST_F(SuitableFittingsTest, ValvesByWeightAndLength)
{
    TArmature* first = Valve(1.5f);
    RunOf(1, 2, {{Pipe(219.0f, 6.0f), 1000.0f}, {first, 400.0f}, {Pipe(219.0f, 6.0f), 1000.0f}});
    RunOf(3, 4, {{Pipe(219.0f, 6.0f), 1000.0f}, {Valve(1.5f), 400.0f}});
    TArmature* heavier = Valve(2.0f);
    RunOf(5, 6, {{Pipe(219.0f, 6.0f), 1000.0f}, {heavier, 400.0f}});
    TArmature* longer = Valve(1.5f);
    RunOf(7, 8, {{Pipe(219.0f, 6.0f), 1000.0f}, {longer, 500.0f}});
    std::vector<TArmature*> list;
    EXPECT_EQ(3, pipeline->CollectSuitableValves(*Size(219.0f, 6.0f), list));
    EXPECT_EQ((std::vector<TArmature*>{first, heavier, longer}), list);
    // The diameter agrees but the wall is 7 instead of 6, so there is no match.
    EXPECT_EQ(0, pipeline->CollectSuitableValves(*Size(219.0f, 7.0f), list));
}

// With the pipe size given, joints are told apart by length: the second one of 600 is dropped. The
// joint of 700 stands beside a 159 pipe and is not offered for 219.
TEST_F(SuitableFittingsTest, ExpansionJointsByLength)
{
    auto* first = new TCompense();
    auto* same = new TCompense();
    auto* other = new TCompense();
    RunOf(1, 2, {{Pipe(219.0f, 6.0f), 1000.0f}, {first, 600.0f}, {Pipe(219.0f, 6.0f), 1000.0f}});
    RunOf(3, 4, {{Pipe(219.0f, 6.0f), 1000.0f}, {same, 600.0f}});
    RunOf(5, 6, {{Pipe(159.0f, 5.0f), 1000.0f}, {other, 700.0f}});
    std::vector<TCompense*> list;
    EXPECT_EQ(1, pipeline->CollectSuitableCompensators(*Size(219.0f, 6.0f), list));
    EXPECT_EQ(first, list.front());
    // The length is taken once the pipe beside it is found, whatever its size.
    EXPECT_EQ(700.0f, other->Length);
}

// Three runs meet at node 2: a main line of 219 x 8 and a branch of 108 x 4. The same tee is
// refused in the form of a plain tee and offered once its form is a detail. The request gives no
// Lst, so the stub length plays no part in the match.
TEST_F(SuitableFittingsTest, TeesOnlyAsDetailsWithTheirPipes)
{
    // Two halves of 500 make a run of 1000, which is why the other two runs start at x = 1000.
    const CVector3D half(500.0f, 0.0f, 0.0f);
    AddRun(1, 2, CVector3D(0, 0, 0), {half, half}, 219.0f, 8.0f);
    AddRun(2, 3, CVector3D(1000, 0, 0), {half, half}, 219.0f, 8.0f);
    AddRun(2, 4, CVector3D(1000, 0, 0), {CVector3D(0, 500, 0), CVector3D(0, 500, 0)}, 108.0f, 4.0f);
    TTroinik* tee = pipeline->GetOrCreateNode(2)->GetOrCreateTroinik();
    tee->Dmag = 219.0f;
    tee->Smag = 8.0f;
    tee->Dst = 108.0f;
    tee->Sst = 4.0f;
    tee->Lst = 200.0f;

    TTroinik asked;
    asked.Dmag = 219.0f;
    asked.Smag = 8.0f;
    asked.Dst = 108.0f;
    asked.Sst = 4.0f;
    std::vector<TTroinik*> list;
    tee->Form = TeeFormTee;
    EXPECT_EQ(0, pipeline->CollectSuitableTees(asked, list));
    tee->Form = TeeFormDetail;
    EXPECT_EQ(1, pipeline->CollectSuitableTees(asked, list));
    EXPECT_EQ(tee, list.front());
    asked.Dst = 219.0f; // the branch pipe is another size
    EXPECT_EQ(0, pipeline->CollectSuitableTees(asked, list));
}

// The flanges at sections 1 and 2 have the same three sizes and give one entry. A change of the
// outer size from 250 to 260 is enough for a second.
TEST_F(SuitableFittingsTest, FlangeJointsByGasketSize)
{
    TSuperElement* run = RunOf(1, 2, {{Pipe(219.0f, 6.0f), 1000.0f}, {Pipe(219.0f, 6.0f), 1000.0f},
                                      {Pipe(219.0f, 6.0f), 1000.0f}, {Pipe(159.0f, 5.0f), 1000.0f}});
    TFlanc* first = Flange(run->GetSection(1), 250.0f, 220.0f, 3.0f);
    Flange(run->GetSection(2), 250.0f, 220.0f, 3.0f);
    Flange(run->GetSection(3), 180.0f, 160.0f, 2.0f); // its first segment is the 159 pipe
    std::vector<TFlanc*> list;
    EXPECT_EQ(1, pipeline->CollectSuitableFlangeJoints(*Size(219.0f, 6.0f), list));
    EXPECT_EQ(first, list.front());
    // Placed on the section that already holds a flange; the joints of a section are looked at one
    // by one.
    TFlanc* other = Flange(run->GetSection(2), 260.0f, 220.0f, 3.0f);
    EXPECT_EQ(2, pipeline->CollectSuitableFlangeJoints(*Size(219.0f, 6.0f), list));
    EXPECT_EQ((std::vector<TFlanc*>{first, other}), list);
    // Only the flange at section 3 is found, although a 219 pipe lies on its other side.
    EXPECT_EQ(1, pipeline->CollectSuitableFlangeJoints(*Size(159.0f, 5.0f), list));
}
} // namespace
