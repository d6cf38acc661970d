// What surrounds a segment: neighbours, soil, elements along it and the
// intermediate points it carries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../../model/tests/RunTestSupport.h"
#include "Armature.h"
#include "Compense.h"
#include "DynLib.h"
#include "Ground.h"
#include "Mass.h"
#include "Reducer.h"
#include "RigidRing.h"

namespace {

// The section indices in these tests follow the order of building: section 0 is the start, the
// points given to BuildLeg come next, then the vertex at 6000, where the second leg begins, and
// the end of that leg.
class SegmentNeighboursTest : public RunTest {
protected:
    // A straight leg of 6000 with the given points, then a second leg.
    TPipe* BuildLeg(const std::vector<float>& points)
    {
        TPipe* pipe = MakePipe();
        Start(CVector3D(), pipe);
        for (float d : points)
            Point(d);
        Vertex(CVector3D(6000, 0, 0), MakePipe());
        Vertex(CVector3D(0, 1000, 0));
        Finish();
        return pipe;
    }
    // Vertices hold a distance of zero and drop out, so what remains is the intermediate points in
    // run order. A NaN distance would stay in, since it compares unequal to zero.
    std::vector<float> Distances() const
    {
        std::vector<float> out;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (run->GetSection(i)->Distance != 0.0f)
                out.push_back(run->GetSection(i)->Distance);
        return out;
    }
};

TEST_F(SegmentNeighboursTest, DividingAddsPointsWhereNoneLie)
{
    // The pitch is 6000 / count, measured from the start of the leg: 3 gives 2000 and 4000, 2
    // gives 3000. A point already standing on the pitch is not doubled, and one off it, such as
    // 1000, stays.
    struct Case {
        std::vector<float> existing;
        int count;
        std::vector<float> expected;
    } cases[] = {
        {{}, 1, {}},
        {{}, 3, {2000, 4000}},
        {{2000}, 3, {2000, 4000}},
        {{1000}, 2, {1000, 3000}},
    };
    for (const Case& c : cases) {
        // A fresh run for each case, or the points of the case before would show up in Distances.
        run = std::make_unique<TSuperElement>(pipeline.get());
        TPipe* pipe = BuildLeg(c.existing);
        TUndoRecord undo;
        pipe->DividePoints(c.count, &undo);
        EXPECT_EQ(c.expected, Distances());
        // One undo entry for each added point: {2000} divided by 3 gains only 4000, so one entry,
        // and a count of 1 leaves the record empty.
        EXPECT_EQ(static_cast<int>(c.expected.size() - c.existing.size()), undo.GetEntryCount());
        EXPECT_EQ(static_cast<int>(c.expected.size()), pipe->CountIntermediatePoints());
    }
}

TEST_F(SegmentNeighboursTest, ReducersElbowsAndExpansionJointsAreNotDivided)
{
    constexpr int ElbowKind = 102, CompenseKind = 103, ArmatureKind = 104, ReducerKind = 106;
    struct Case {
        int Kind;
        std::int32_t Added;
    } cases[] = {{ReducerKind, 0}, {CompenseKind, 0}, {ElbowKind, 0}, {ArmatureKind, 2}};
    for (const Case& c : cases) {
        run = std::make_unique<TSuperElement>(pipeline.get());
        TSegment* divided = nullptr;
        // The elbow is set between two pipes, while the other kinds form a run of one segment 6000
        // long.
        if (c.Kind == ElbowKind) {
            Start(CVector3D(), MakePipe());
            divided = ElbowStart(CVector3D(5900, 0, 0), CVector3D(100, 0, 0), 100.0f);
            Vertex(CVector3D(0, 100, 0), MakePipe());
            Vertex(CVector3D(0, 900, 0));
        } else {
            divided = c.Kind == ReducerKind    ? static_cast<TSegment*>(new TReducer())
                      : c.Kind == CompenseKind ? static_cast<TSegment*>(new TCompense())
                                               : static_cast<TSegment*>(new TArmature());
            Start(CVector3D(), divided);
            Vertex(CVector3D(6000, 0, 0));
        }
        Finish();
        const std::int32_t count = run->GetSectionCount();
        divided->DividePoints(3, nullptr);
        // Three parts need two inner points, so only the armature grows by 2. No undo record is
        // passed, which DividePoints accepts.
        EXPECT_EQ(count + c.Added, run->GetSectionCount()) << c.Kind;
    }
}

TEST_F(SegmentNeighboursTest, RemovingBarePointsKeepsLoadedOnes)
{
    TPipe* pipe = BuildLeg({1000, 2000, 3000});
    run->GetSection(1)->GetOrCreateMass();   // a load: kept
    run->GetSection(2)->GetOrCreateDynLib(); // only degrees of freedom: bare
    run->GetSection(3)->Flags = SectionFromLengthStep;
    // A nonzero flag narrows the question to points carrying it, and no point here has this one.
    EXPECT_TRUE(pipe->HasIntermediatePoints(SectionFromSoilStep) == false);
    // Only 3000 carries the flag. The point at 2000 is just as bare but is left alone.
    EXPECT_TRUE(pipe->RemoveIntermediatePoints(SectionFromLengthStep, nullptr));
    EXPECT_EQ((std::vector<float>{1000, 2000}), Distances());
    // Flag 0 takes bare points whatever their flag: 2000 goes in spite of its DynLib, and the mass
    // holds 1000.
    EXPECT_TRUE(pipe->RemoveIntermediatePoints(0, nullptr));
    EXPECT_EQ((std::vector<float>{1000}), Distances());
    // False although 1000 still stands there, because a loaded point does not count as one that
    // could be removed.
    EXPECT_FALSE(pipe->HasIntermediatePoints(0));
}

TEST_F(SegmentNeighboursTest, PointBeforeAndContainment)
{
    TPipe* pipe = BuildLeg({1000, 2000});
    // Both ends of the leg, and a distance where a point already stands, give null. Elsewhere the
    // nearest section behind is returned, which for 500 is the start section itself.
    EXPECT_EQ(nullptr, pipe->FindPointBefore(0.0f));
    EXPECT_EQ(nullptr, pipe->FindPointBefore(6000.0f));
    EXPECT_EQ(nullptr, pipe->FindPointBefore(1000.0f));
    EXPECT_EQ(run->GetSection(2), pipe->FindPointBefore(2500.0f));
    EXPECT_EQ(run->GetSection(0), pipe->FindPointBefore(500.0f));
    // Only inner points are contained: the start section and the vertex that ends the leg are not.
    EXPECT_TRUE(pipe->ContainsPoint(*run->GetSection(1)));
    EXPECT_FALSE(pipe->ContainsPoint(*run->GetSection(3)));
    EXPECT_FALSE(pipe->ContainsPoint(*run->GetSection(0)));
}

TEST_F(SegmentNeighboursTest, SoilIsMadeOnceAndDetached)
{
    TPipe* pipe = BuildLeg({});
    TSegment* segment = pipe;
    EXPECT_EQ(nullptr, segment->FindGround());
    TGround* ground = segment->GetOrCreateGround();
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(ground, segment->GetOrCreateGround());
    EXPECT_EQ(ground, segment->FindGround());
    EXPECT_TRUE(segment->HasAttached(108));
    TGround* taken = segment->DetachGround();
    EXPECT_EQ(ground, taken);
    EXPECT_EQ(nullptr, segment->FindGround());
    // A detached soil no longer belongs to the segment, so the caller deletes it.
    delete taken;
}

TEST_F(SegmentNeighboursTest, StiffeningRingCountsOnlyAtTheStart)
{
    TPipe* pipe = BuildLeg({1000});
    run->GetSection(1)->AttachElement(new TRigidRing());
    // The ring sits on the inner point at 1000, not on the start section, so neither the query nor
    // the collection sees it.
    EXPECT_FALSE(pipe->HasAttached(223));
    std::vector<TElement*> found;
    EXPECT_EQ(0, pipe->CollectAttached(223, found));
    run->GetSection(1)->GetOrCreateMass();
    // The mass was attached after the ring, so it is the last element. Unlike the ring, it is
    // found on an inner point.
    EXPECT_EQ(1, pipe->CollectAttached(run->GetSection(1)->Elements.Last()->GetKindCode(), found));
    // An empty list asks for nothing and is met. In the next check the mass is found, but the ring
    // fails the whole list.
    EXPECT_TRUE(pipe->HasAllAttached({}));
    EXPECT_FALSE(pipe->HasAllAttached({found[0]->GetKindCode(), 223}));
}

TEST_F(SegmentNeighboursTest, NeighboursInTheRun)
{
    BuildLeg({500});
    TSegment* second = run->GetSection(2)->Segment;
    // The list goes in holding the segment itself and comes back with the first leg at index 0.
    std::vector<TSegment*> list{second};
    EXPECT_EQ(1, second->CollectNeighbours(list));
    EXPECT_EQ(run->GetSection(0)->Segment, list[0]);
}

TEST_F(SegmentNeighboursTest, NotFiniteIncrement)
{
    TPipe* pipe = BuildLeg({});
    EXPECT_FALSE(pipe->HasInvalidIncrement());
    // Section 1 is the vertex at 6000, as the leg has no points. Its increment still counts for
    // the leg that ends there.
    run->GetSection(1)->Increment.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(pipe->HasInvalidIncrement());
    run->GetSection(1)->Increment.y = 0.0f;
    // NaN is unequal to zero, so the vertex is now taken for an intermediate point.
    run->GetSection(1)->Distance = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(1, pipe->CountIntermediatePoints());
}

} // namespace
