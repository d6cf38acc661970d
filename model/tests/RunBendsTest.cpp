/*
 * Checks the corners of a run: the angle of the turn at a section, where an elbow may go, and what
 * becomes of the run when chords replace an elbow. Runs are built in order from a start, then
 * vertices and points, and closed with Finish before anything is asked of them. Inserting an elbow
 * splits its vertex into a start and an end section, so the sections behind it move up by one. The
 * chord tests rely on that numbering and on the elbow's size, and undo must restore both the elbow
 * object and the bytes of the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "RunEditUndo.h"
#include "RunTestSupport.h"

// Offers two angled runs: a long one with an elbow and a point behind it, and a short one with a
// bare corner.
class RunBendsTest : public RunTest {
protected:
    // Two legs of 1000 at a right angle from (-800, 0, 0) with an elbow of
    // radius 200: it starts at the origin, ends at (200, 200, 0) and its
    // corner is (200, 0, 0). A point lies 300 behind the elbow end.
    TElbow* BuildElbowL()
    {
        Start(CVector3D(-800.0f, 0.0f, 0.0f), MakePipe(219.0f, 8.0f));
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe(219.0f, 8.0f));
        Point(500.0f);
        Vertex(CVector3D(0.0f, 1000.0f, 0.0f));
        Finish();
        // For a right angle the tangent length equals the radius, so the elbow takes 200 from
        // either leg. The run then has five sections: the elbow from 1 to 2, the point at 3 and
        // the end at 4.
        TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
        // No template was passed to InsertElbow, so the size is set here; the chord tests expect
        // their pipes to take it over.
        elbow->Dh = 219.0f;
        elbow->S = 8.0f;
        run->UpdateGeometry();
        return elbow;
    }
    // Legs of 300 and 300 at a right angle.
    void BuildShortL(TSegment* first = nullptr)
    {
        // A segment passed in replaces the pipe of the first leg, which is how a valve gets in
        // front of the corner.
        Start(CVector3D(), first != nullptr ? first : MakePipe());
        Vertex(CVector3D(300.0f, 0.0f, 0.0f), MakePipe());
        Vertex(CVector3D(0.0f, 300.0f, 0.0f));
        Finish();
    }
};

TEST_F(RunBendsTest, BendAngleAtEachKindOfSection)
{
    Start(CVector3D(), MakePipe());
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Point(300.0f);
    Vertex(CVector3D(0.0f, 600.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 400.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, -200.0f, 0.0f));
    Finish();
    const float pi = std::numbers::pi_v<float>;
    // Section 1 turns from x to y, a right angle. Section 2 is a point within a leg and section 3
    // continues straight, so both give 0. At section 4 the run turns back on itself, which gives
    // pi. The two ends have no turn.
    const float expected[] = {0.0f, pi / 2.0f, 0.0f, 0.0f, pi, 0.0f};
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_NEAR(expected[i], run->GetBendAngle(i), 1e-5f) << "section " << i;
    EXPECT_THROW_TEXT(run->GetBendAngle(-1), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->GetBendAngle(6), "Нарушение дипазона");
}

TEST_F(RunBendsTest, AtAnElbowTheArmsTakeTheTurn)
{
    // Without the elbow the corner turns by a right angle; with it the run
    // goes on along the first arm at the start and along the leg at the end.
    BuildElbowL();
    EXPECT_NEAR(0.0f, run->GetBendAngle(1), 1e-3f);
    EXPECT_NEAR(0.0f, run->GetBendAngle(2), 1e-3f);
}

TEST_F(RunBendsTest, ElbowFitsOnlyWithRoomAndARadiusAboveHalfTheDiameter)
{
    struct Case {
        bool withTemplate;
        float radius;
        float diameter;
        bool fits;
    };
    // Without a template the place alone is judged. With one, a radius of 200 needs 200 of each
    // 300 leg, while 400 does not fit. Half of 500 is 250 and exceeds the radius 200; half of 399
    // is 199.5 and just stays below it.
    const Case cases[] = {
        {false, 0.0f, 0.0f, true},
        {true, 200.0f, 0.0f, true},
        {true, 400.0f, 0.0f, false}, // the tangent of 400 exceeds both legs
        {true, 200.0f, 500.0f, false},
        {true, 200.0f, 399.0f, true},
    };
    BuildShortL();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.radius << " D " << c.diameter);
        TElbow templateElbow;
        templateElbow.R = c.radius;
        templateElbow.Dh = c.diameter;
        EXPECT_EQ(c.fits, run->CanInsertElbowAt(1, c.withTemplate ? &templateElbow : nullptr));
    }
    // The ends of the run have no corner, and a section not given is answered with false as well.
    // An index past the end, 3 here, throws instead.
    EXPECT_FALSE(run->CanInsertElbowAt(0, nullptr));
    EXPECT_FALSE(run->CanInsertElbowAt(2, nullptr));
    EXPECT_FALSE(run->CanInsertElbowAt(RunValueNotGiven, nullptr));
    EXPECT_THROW_TEXT(run->CanInsertElbowAt(3, nullptr), "Нарушение дипазона");
}

TEST_F(RunBendsTest, NoElbowBesideAnElbowOnAStraightOrAtAValve)
{
    {
        SCOPED_TRACE("beside an elbow and at a point");
        BuildElbowL();
        // Sections 1 and 2 are the two ends of the existing elbow, section 3 the point behind it.
        for (std::int32_t i = 1; i <= 3; ++i)
            EXPECT_FALSE(run->CanInsertElbowAt(i, nullptr)) << "section " << i;
    }
    {
        SCOPED_TRACE("collinear legs");
        // A new run, because the fixture's one still holds the sections built in the block above.
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(), MakePipe());
        Vertex(CVector3D(300.0f, 0.0f, 0.0f), MakePipe());
        Vertex(CVector3D(300.0f, 0.0f, 0.0f));
        Finish();
        EXPECT_FALSE(run->CanInsertElbowAt(1, nullptr));
    }
    {
        SCOPED_TRACE("a valve before the vertex");
        run = std::make_unique<TSuperElement>(pipeline.get());
        // The legs are those of the test before, where the same call with a plain pipe succeeds,
        // so the valve alone causes the refusal.
        BuildShortL(new TArmature());
        EXPECT_FALSE(run->CanInsertElbowAt(1, nullptr));
    }
}

TEST_F(RunBendsTest, OneChordReplacesTheElbowByAStraightPipe)
{
    TElbow* elbow = BuildElbowL();
    // Read before the replacement, to compare the place of the point afterwards.
    const CVector3D point = Coords(3);
    TUndoRecord undo;
    run->ReplaceElbowByChords(elbow, 1, &undo);
    // One chord needs no vertex in between, so the number of sections stays the same.
    ASSERT_EQ(5, run->GetSectionCount());
    EXPECT_EQ(nullptr, run->FindElbowAt(1));
    auto* pipe = dynamic_cast<TPipe*>(run->GetSection(1)->Segment);
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(101, pipe->GetKindCode());
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_EQ(8.0f, pipe->S);
    ExpectNear(CVector3D(0.0f, 0.0f, 0.0f), Coords(1));
    ExpectNear(CVector3D(200.0f, 200.0f, 0.0f), Coords(2));
    // The point behind the elbow keeps its place.
    ExpectNear(point, Coords(3));
}

TEST_F(RunBendsTest, ThreeChordsPutTwoVerticesOnTheArcAndUndoBringsTheElbowBack)
{
    TElbow* elbow = BuildElbowL();
    // Taken before the change, so that the undo can be compared byte for byte.
    const std::vector<char> before = RunImage(*run);
    const CVector3D point = Coords(3);
    TUndoRecord undo;
    run->ReplaceElbowByChords(elbow, 3, &undo);
    // Three chords put two vertices between the elbow's ends: five sections become seven, and the
    // point moves from index 3 to 5.
    ASSERT_EQ(7, run->GetSectionCount());
    // The arc's centre is (0, 200, 0); 30 and 60 degrees along it.
    const float r = 200.0f;
    // 90 degrees over three chords is 30 each. With r = 200 the first vertex lies at about (100,
    // 26.8), the second at about (173.2, 100).
    ExpectNear(CVector3D(r * 0.5f, 200.0f - r * std::sqrt(3.0f) / 2.0f, 0.0f), Coords(2));
    ExpectNear(CVector3D(r * std::sqrt(3.0f) / 2.0f, 200.0f - r * 0.5f, 0.0f), Coords(3));
    ExpectNear(CVector3D(200.0f, 200.0f, 0.0f), Coords(4));
    ExpectNear(point, Coords(5));
    for (std::int32_t i = 1; i <= 3; ++i) {
        const auto* pipe = dynamic_cast<const TPipe*>(run->GetSection(i)->Segment);
        ASSERT_NE(nullptr, pipe) << "section " << i;
        EXPECT_EQ(101, pipe->GetKindCode());
        EXPECT_EQ(219.0f, pipe->Dh);
    }
    ApplyUndo(*run, undo);
    // The very same elbow object has to return, not a copy, so pointers to it hold again after the
    // undo.
    EXPECT_EQ(elbow, run->FindElbowAt(1));
    EXPECT_EQ(before, RunImage(*run));
}

TEST_F(RunBendsTest, CornerPointOfAnElbow)
{
    struct Case {
        const char* name;
        CVector3D second;
        CVector3D corner;
    };
    // The first leg ends at (200, 0, 0) in all cases, so the corner stays put while the elbow's
    // ends move: with a radius of 150 the tangent is 150 at a right angle, about 86.6 at 60
    // degrees and about 259.8 at 120.
    const Case cases[] = {
        {"right angle", CVector3D(0.0f, 1000.0f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f)},
        {"sixty degrees", CVector3D(500.0f, 866.0254f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f)},
        {"a bend of 120 degrees", CVector3D(-500.0f, 866.0254f, 0.0f), CVector3D(200.0f, 0.0f, 0.0f)},
        {"oblique in space", CVector3D(0.0f, 600.0f, 800.0f), CVector3D(200.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(-800.0f, 0.0f, 0.0f), MakePipe());
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
        Vertex(c.second);
        Finish();
        run->InsertElbow(1, 150.0f, nullptr);
        CVector3D out;
        ASSERT_TRUE(run->GetElbowCornerPoint(1, out));
        ExpectNear(c.corner, out, 0.05f);
        // Where there is no elbow, at section 0 or at an index past the end, the call returns
        // false and must leave the output as it was.
        CVector3D untouched(7.0f, 8.0f, 9.0f);
        EXPECT_FALSE(run->GetElbowCornerPoint(0, untouched));
        EXPECT_FALSE(run->GetElbowCornerPoint(9, untouched));
        EXPECT_EQ(CVector3D(7.0f, 8.0f, 9.0f), untouched);
    }
}

TEST_F(RunBendsTest, ElbowForAPipeSizeByItsNeighbour)
{
    TElbow* elbow = BuildElbowL();
    struct Case {
        float diameter;
        float wall;
        bool found;
    };
    // The second case differs in diameter alone and the third in wall alone, so both have to agree
    // for an elbow to be found.
    const Case cases[] = {{219.0f, 8.0f, true}, {159.0f, 8.0f, false}, {219.0f, 6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diameter << "x" << c.wall);
        TPipe pipe;
        pipe.Dh = c.diameter;
        pipe.S = c.wall;
        EXPECT_EQ(c.found ? elbow : nullptr, run->FindElbowForPipeSize(&pipe));
    }
    EXPECT_EQ(nullptr, run->FindElbowForPipeSize(nullptr));
}
