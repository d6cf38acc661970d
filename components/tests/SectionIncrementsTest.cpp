// Editing runs through section points: moving vertices, neighbour points,
// centring fittings, removing points and the bend queries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../../model/tests/RunTestSupport.h"
#include "Armature.h"
#include "Nkolc.h"
#include "Reducer.h"
#include "Rigid.h"

namespace {

// Section numbers count intermediate points too, so the bend built below has four sections: 0 at
// the origin, 1 the point at 400, 2 the corner at (1000, 0, 0) and 3 the end at (1000, 1000, 0).
// The tests address sections by these numbers.
class SectionIncrementsTest : public RunTest {
protected:
    // 0 -> 1000 x (1) -> 1000 y (2); a point at 400 on the first leg.
    void BuildBend()
    {
        Start(CVector3D(), MakePipe(108.0f, 4.0f));
        Point(400.0f);
        Vertex(CVector3D(1000, 0, 0), MakePipe(108.0f, 4.0f));
        Vertex(CVector3D(0, 1000, 0));
        Finish();
    }
    std::vector<CVector3D> Increments() const
    {
        // Copies the values, so a list taken before an edit stays as a snapshot to compare with
        // the run afterwards.
        std::vector<CVector3D> out;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            out.push_back(run->GetSection(i)->Increment);
        return out;
    }
};

TEST_F(SectionIncrementsTest, MovesThatAreRefusedChangeNothing)
{
    BuildBend();
    const auto before = Increments();
    struct Case {
        std::int32_t section;
        CVector3D d;
        bool apply;
    } cases[] = {
        {2, CVector3D(0, 0, 0), true},    // zero displacement
        {1, CVector3D(10, 0, 0), true},   // an intermediate point
        {2, CVector3D(10, 20, 0), false}, // a test only
    };
    for (const Case& c : cases) {
        TUndoRecord undo;
        // The return value is not looked at here; what counts is that neither the undo record nor
        // an increment changes, whichever reason stops the move.
        run->GetSection(c.section)->SetIncrements(c.d.x, c.d.y, c.d.z, &undo, c.apply);
        EXPECT_TRUE(undo.IsEmpty());
        const auto after = Increments();
        for (std::size_t i = 0; i < before.size(); ++i)
            ExpectNear(before[i], after[i], 0.0f);
    }
}

TEST_F(SectionIncrementsTest, PlainMoveCompensatesTheNextSection)
{
    BuildBend();
    TUndoRecord undo;
    // The arguments are a displacement, not a new increment. Section 2 goes from (1000, 0, 0) to
    // (1000, 100, 0), and section 3 can stay at (1000, 1000, 0) only if its own increment shrinks
    // from 1000 to 900 in y.
    EXPECT_TRUE(run->GetSection(2)->SetIncrements(0, 100, 0, &undo, true));
    ExpectNear(CVector3D(1000, 100, 0), Coords(2));
    ExpectNear(CVector3D(1000, 1000, 0), Coords(3)); // the next vertex stays
    ExpectNear(Normalize(CVector3D(1000, 100, 0)) * 400.0f, Coords(1)); // the point follows its leg
    // MoveTo takes an absolute target, unlike SetIncrements. No section follows the last one, so
    // nothing has to be compensated.
    run->GetSection(3)->MoveTo(CVector3D(1000, 1500, 0), &undo);
    ExpectNear(CVector3D(1000, 1500, 0), Coords(3));
}

TEST_F(SectionIncrementsTest, ElbowPathRefitsTangentAndRefusesWhatDoesNotFit)
{
    Start(CVector3D(), MakePipe());
    // Section 1 starts the elbow at x = 900 and its middle section adds 100, which puts the corner
    // at (1000, 0, 0). Section 2 ends the elbow and section 3 ends the run at (1000, 1000, 0).
    TElbow* elbow = ElbowStart(CVector3D(900, 0, 0), CVector3D(100, 0, 0), 100.0f);
    Vertex(CVector3D(0, 100, 0), MakePipe());
    Vertex(CVector3D(0, 900, 0));
    Finish();
    TSection* end = run->GetSection(3);
    // A bend so sharp that the tangent no longer fits the first leg.
    EXPECT_FALSE(end->SetIncrements(-1990, -990, 0, nullptr, false));
    // The dry run must leave the model alone: had it moved the end, the applied call after it
    // would reach x = 3000 instead of 2000.
    EXPECT_TRUE(end->SetIncrements(1000, 0, 0, nullptr, false));
    EXPECT_TRUE(end->SetIncrements(1000, 0, 0, nullptr, true));
    ExpectNear(CVector3D(2000, 1000, 0), Coords(3));
    // The second leg now runs from the corner along (1000, 1000), a turn of 45 degrees. The
    // tangent is 100 * tan(22.5 degrees), about 41.4, so the elbow's start slides towards the
    // corner while the corner itself keeps its place.
    const float t = 100.0f * std::tan(0.5f * std::acos(std::sqrt(0.5f)));
    EXPECT_NEAR(t, elbow->GetArmLength(), 1e-3f);
    ExpectNear(CVector3D(1000, 0, 0), Coords(1) + elbow->MiddleSection.Increment);
}

TEST_F(SectionIncrementsTest, AMoveThatStraightensTheBendTakesTheElbowOut)
{
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(900, 0, 0), CVector3D(100, 0, 0), 100.0f);
    Vertex(CVector3D(0, 100, 0), MakePipe());
    Vertex(CVector3D(0, 900, 0));
    Finish();
    // The end moves onto the line of the first leg: no bend is left.
    ASSERT_TRUE(run->GetSection(3)->SetIncrements(1000, -1000, 0, nullptr, true));
    // Four sections become three: the start and the end of the elbow give way to a single section
    // at the old corner.
    ASSERT_EQ(3, run->GetSectionCount());
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, dynamic_cast<TElbow*>(run->GetSection(i)->Segment)) << i;
    ExpectNear(CVector3D(1000, 0, 0), Coords(1));
    ExpectNear(CVector3D(2000, 0, 0), Coords(2));
}

TEST_F(SectionIncrementsTest, NeighbourPoints)
{
    BuildBend();
    // The pointer is kept because an insertion before this vertex shifts its number from 2 to 3.
    TSection* vertex = run->GetSection(2);
    EXPECT_EQ(run->GetSection(1), vertex->InsertNeighbourPoint(-600.0f, nullptr)); // lies exactly there
    EXPECT_EQ(4, run->GetSectionCount());
    // The offset is counted from the vertex, while Distance is counted from the start of the leg:
    // 1000 - 100 = 900.
    TSection* added = vertex->InsertNeighbourPoint(-100.0f, nullptr);
    ASSERT_NE(nullptr, added);
    EXPECT_FLOAT_EQ(900.0f, added->Distance);
    EXPECT_EQ(nullptr, run->GetSection(0)->InsertNeighbourPoint(50.0f, nullptr)); // first section
    // The point at 400 may slide back onto the start of its leg but not past it, so -400 is the
    // last shift accepted.
    EXPECT_TRUE(run->GetSection(1)->CanShiftBy(-400.0f));
    EXPECT_FALSE(run->GetSection(1)->CanShiftBy(-401.0f));
}

TEST_F(SectionIncrementsTest, CentringAValveAtAPointAndAtAVertex)
{
    Start(CVector3D(), MakePipe());
    Point(400.0f);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    TArmature pattern;
    EXPECT_FALSE(run->GetSection(0)->CanInsertElementAt(0.0f));
    EXPECT_TRUE(run->GetSection(1)->CanInsertElementAt(0.0f));

    TUndoRecord undo;
    // The length is split evenly around the section: 200 at x = 1000 covers 900 to 1100. This
    // works at a vertex because the two legs lie on one line.
    TSegment* valve = run->GetSection(2)->InsertElementAt(200.0f, &pattern, &undo);
    ASSERT_NE(nullptr, valve);
    EXPECT_EQ(104, valve->GetKindCode());
    // The old vertex is a point inside the valve, whose ends lie 100 to each side.
    const TSection* start = valve->GetStartSection();
    ExpectNear(CVector3D(900, 0, 0), start->Coordinates);
    ExpectNear(CVector3D(1100, 0, 0), valve->GetEndSection()->Coordinates);
    EXPECT_FLOAT_EQ(100.0f, run->GetSection(start->Index + 1)->Distance);
    // The valve takes its length out of the pipes on both sides, so the run does not grow. The
    // insertion adds sections, hence the last index and not a fixed number.
    ExpectNear(CVector3D(2000, 0, 0), Coords(run->GetLastIndex()));
}

TEST_F(SectionIncrementsTest, CentringThatCannotBeCompletedLeavesTheRunAsItWas)
{
    BuildBend();
    TArmature pattern;
    const auto before = Increments();
    // Half of the length is needed on each side. For 900 at the point that is 450, but the leg has
    // just 400 before it, although 600 lie behind.
    struct Case {
        std::int32_t section;
        float length;
    } cases[] = {
        {1, 900.0f},  // longer than the room before the point
        {2, 200.0f},  // a vertex where the run turns
        {1, 0.0f},    // an element of no length
        {1, -50.0f},
    };
    for (const Case& c : cases) {
        TUndoRecord undo;
        EXPECT_EQ(nullptr, run->GetSection(c.section)->InsertElementAt(c.length, &pattern, &undo));
        EXPECT_TRUE(undo.IsEmpty());
        // The sizes are compared with an ASSERT first, since the loop below indexes the new list
        // by the old count.
        ASSERT_EQ(before.size(), Increments().size());
        const auto after = Increments();
        for (std::size_t i = 0; i < before.size(); ++i)
            ExpectNear(before[i], after[i], 0.0f);
    }
}

TEST_F(SectionIncrementsTest, RemovingAPointAndMakingAVertexIntermediate)
{
    BuildBend();
    TUndoRecord undo;
    // Removing a point answers the section before it, and the whole removal takes one undo entry.
    EXPECT_EQ(run->GetSection(0), run->GetSection(1)->RemovePoint(&undo));
    EXPECT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(1, undo.GetEntryCount());

    // A straight continuation: the vertex becomes a point of one leg.
    run = std::make_unique<TSuperElement>(pipeline.get());
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(600, 0, 0), MakePipe());
    Vertex(CVector3D(400, 0, 0));
    Finish();
    // Section 1 gives up its increment of 600 for a distance of 600, and section 2 takes over the
    // full leg, 600 + 400 = 1000. Neither place moves, and one of the two pipes goes.
    run->GetSection(1)->MakeIntermediate(nullptr);
    // The coordinates checked below are read after the geometry has been worked out again from the
    // new increments.
    run->UpdateGeometry();
    EXPECT_FLOAT_EQ(600.0f, run->GetSection(1)->Distance);
    ExpectNear(CVector3D(1000, 0, 0), run->GetSection(2)->Increment);
    ExpectNear(CVector3D(600, 0, 0), Coords(1));
    EXPECT_EQ(1, static_cast<int>(run->GetSegments().size()));
}

TEST_F(SectionIncrementsTest, BendCosineAndAngle)
{
    BuildBend();
    EXPECT_FLOAT_EQ(0.0f, run->GetSection(0)->GetBendAngle());
    EXPECT_FLOAT_EQ(0.0f, run->GetSection(3)->GetBendAngle());
    // The intermediate point lies on a straight pipe, yet it answers the bend of the vertex that
    // closes its leg. The two run ends have no second leg and answer 0.
    EXPECT_NEAR(std::numbers::pi / 2, run->GetSection(1)->GetBendAngle(), 1e-6);
    EXPECT_NEAR(std::numbers::pi / 2, run->GetSection(2)->GetBendAngle(), 1e-6);
    EXPECT_NEAR(0.0f, run->GetSection(2)->GetBendCosine(), 1e-6f);
}

TEST_F(SectionIncrementsTest, AppendingALeg)
{
    BuildBend();
    TPipe pattern;
    pattern.Dh = 57.0f;
    TUndoRecord undo;
    // A target about 1.73 away from the end is refused with null, and the section count of 5
    // further down confirms that no leg was left behind.
    EXPECT_EQ(nullptr, run->GetSection(3)->AppendSegment(&pattern, Coords(3) + CVector3D(1, 1, 1), false, &undo));
    // The target is an absolute point; the new leg is the difference to section 3, here 500 along
    // z.
    TSegment* added = run->GetSection(3)->AppendSegment(&pattern, CVector3D(1000, 1000, 500), false, &undo);
    ASSERT_NE(nullptr, added);
    EXPECT_STREQ("Добавление трубы", undo.GetName());
    EXPECT_EQ(5, run->GetSectionCount());
    ExpectNear(CVector3D(1000, 1000, 500), Coords(4));
    EXPECT_FLOAT_EQ(57.0f, static_cast<TPipe*>(added)->Dh);

    // At the first section the new section becomes the new start at the target.
    TSegment* first = run->GetSection(0)->AppendSegment(&pattern, CVector3D(0, 0, -300), false, nullptr);
    // Putting a section in front moves the other numbers up by one: the old start is now section 1
    // and the end added above has gone from 4 to 5.
    ASSERT_NE(nullptr, first);
    ExpectNear(CVector3D(0, 0, -300), Coords(0));
    ExpectNear(CVector3D(0, 0, 0), Coords(1));
    ExpectNear(CVector3D(1000, 1000, 500), Coords(5));
}

TEST_F(SectionIncrementsTest, PipeDataOnBothSides)
{
    Start(CVector3D(), MakePipe(108.0f, 4.0f));
    Vertex(CVector3D(1000, 0, 0), MakePipe(159.0f, 4.0f));
    Vertex(CVector3D(0, 1000, 0));
    Finish();
    TPipe before;
    TPipe after;
    EXPECT_TRUE(run->GetSection(1)->GetPipeDataBothSides(before, after));
    EXPECT_FLOAT_EQ(108.0f, before.Dh);
    EXPECT_FLOAT_EQ(159.0f, after.Dh);
    TPipe merged;
    // Both pipes have a wall of 4, so this value does not depend on which side the merged data
    // comes from. The characteristic size, however, is the larger diameter of the two.
    EXPECT_TRUE(run->GetSection(1)->GetPipeData(merged));
    EXPECT_FLOAT_EQ(4.0f, merged.S);
    EXPECT_FLOAT_EQ(159.0f, run->GetSection(1)->GetCharacteristicSize());
}

TEST_F(SectionIncrementsTest, CharacteristicSizeWhereNoPipeMeetsTheSection)
{
    const auto profile = [](float area, float i1, float i2) {
        auto* nkolc = new TNkolc();
        nkolc->Area = area;
        nkolc->Ix = i1;
        nkolc->Iy = i2;
        return nkolc;
    };
    const auto reducer = [] {
        auto* r = new TReducer();
        r->Dh1 = 219.0f;
        r->Dh2 = 159.0f;
        return r;
    };
    // Each segment is created once and placed in one run, so no two runs share a pointer.
    struct Case {
        const char* Name;
        std::vector<std::pair<float, TSegment*>> Sections; // distance (0: a vertex 900 along X), segment
        std::int32_t At;
        float Size;
    } cases[] = {
        // No diameter anywhere: a third of the own segment's length.
        {"rigid", {{0, new TRigid()}, {0, new TRigid()}, {0, nullptr}}, 1, 300.0f},
        // sqrt(0.01 * 1e6) * (16 / 1)^0.25
        {"profile", {{0, profile(0.01f, 1.0f, 16.0f)}, {300, nullptr}, {0, nullptr}}, 1, 200.0f},
        // A ratio beyond 1000 leaves the area alone.
        {"flat profile", {{0, profile(0.01f, 1.0f, 2000.0f)}, {300, nullptr}, {0, nullptr}}, 1, 100.0f},
        // A valve between a valve and a reducer: the reducer's first end.
        {"valve", {{0, new TArmature()}, {0, new TArmature()}, {0, reducer()}, {0, nullptr}}, 1, 219.0f},
    };
    for (const Case& c : cases) {
        run = std::make_unique<TSuperElement>(pipeline.get());
        // The first entry starts the run, so its distance is never read and the loop begins at 1.
        Start(CVector3D(), c.Sections.front().second);
        for (std::size_t i = 1; i < c.Sections.size(); ++i) {
            const auto& [distance, segment] = c.Sections[i];
            // An exact comparison is enough, as 0 is a literal mark for a vertex and not a
            // computed distance.
            if (distance != 0.0f)
                Point(distance, segment);
            else
                Vertex(CVector3D(900, 0, 0), segment);
        }
        Finish();
        EXPECT_FLOAT_EQ(c.Size, run->GetSection(c.At)->GetCharacteristicSize()) << c.Name;
    }
}

} // namespace
