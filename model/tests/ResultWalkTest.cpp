// Result-point walks: numbers that stay indices into the result arrays
// whatever a walk skips, and the positions the walk with positions yields.
#include <tuple>
#include <vector>

#include "Cp1251Assert.h"
#include "RunTestSupport.h"

namespace {
// One state of a walk: p is the section, q is 0 at the section itself or 1 to 3 for the arc points
// of its elbow, and n is the index into the result arrays. The comparison lets whole walks be
// checked against a table.
struct TStep {
    std::int32_t p, n, q;
    bool operator==(const TStep&) const = default;
};

// Builds runs and carries a walk to its end, collecting the states it passes through.
class ResultWalkTest : public RunTest {
protected:
    // 0 -> 1 (elbow R 200 at the corner (1000, 0, 0)) -> 2 (elbow end) -> 3 -> 4.
    TElbow* ElbowRun()
    {
        // Each vector is a step from the vertex before, so the sections lie at (0, 0, 0), (800, 0,
        // 0), (1000, 200, 0), (1000, 1000, 0) and (1000, 2000, 0).
        Start(CVector3D(), MakePipe());
        TElbow* elbow = ElbowStart(CVector3D(800, 0, 0), CVector3D(200, 0, 0), 200.0f);
        Vertex(CVector3D(0, 200, 0), MakePipe());
        Vertex(CVector3D(0, 800, 0), MakePipe());
        Vertex(CVector3D(0, 1000, 0));
        Finish();
        return elbow;
    }

    std::vector<TStep> Walk(int mode)
    {
        std::vector<TStep> steps;
        // A p of -1 starts the walk. The -7 in n and q is junk that the first step has to
        // overwrite, and from then on the three values carry the state from call to call.
        std::int32_t p = -1, n = -7, q = -7;
        while (run->NextResultPoint(mode, p, n, q))
            steps.push_back({p, n, q});
        return steps;
    }

    std::vector<std::pair<TStep, CVector3D>> WalkWithPositions(int mode)
    {
        std::vector<std::pair<TStep, CVector3D>> steps;
        std::int32_t p = RunValueNotGiven, n = -7, q = -7;
        CVector3D out;
        while (run->NextResultPointPos(mode, p, n, q, out))
            steps.push_back({{p, n, q}, out});
        return steps;
    }

    // Where a walk state stands: a section, or an arc point of its elbow.
    CVector3D PositionOf(const TStep& step)
    {
        if (step.q == 0)
            return Coords(step.p);
        // A q other than 0 occurs just at a section where an elbow starts, so the lookup finds
        // one.
        const TElbow* elbow = run->FindElbowAt(step.p);
        return step.q == 1 ? elbow->QuarterPoint : step.q == 2 ? elbow->MiddlePoint : elbow->ThreeQuarterPoint;
    }
};

TEST_F(ResultWalkTest, CountsOnePointPerSectionAndThreeMorePerElbow)
{
    // A run without sections has no points, and its last index is -1.
    EXPECT_EQ(0, run->ResultPointCount());
    EXPECT_EQ(-1, run->LastResultPoint());
    ElbowRun();
    // Five sections and three arc points make 8, numbered 0 to 7.
    EXPECT_EQ(8, run->ResultPointCount());
    EXPECT_EQ(7, run->LastResultPoint());
}

TEST_F(ResultWalkTest, ModesOverAnElbowGiveTheirPointsWithArrayIndices)
{
    ElbowRun();
    struct TCase {
        int mode;
        std::vector<TStep> steps;
    };
    // The arc points own the numbers 2, 3 and 4 whether or not a mode visits them. Mode 1
    // therefore goes from n = 1 straight to 5, and mode 2 stops at 3 on the way, the middle of the
    // arc.
    const TCase cases[] = {
        {0, {{0, 0, 0}, {1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {1, 4, 3}, {2, 5, 0}, {3, 6, 0}, {4, 7, 0}}},
        {1, {{0, 0, 0}, {1, 1, 0}, {2, 5, 0}, {3, 6, 0}, {4, 7, 0}}},
        {2, {{0, 0, 0}, {1, 1, 0}, {1, 3, 2}, {2, 5, 0}, {3, 6, 0}, {4, 7, 0}}},
        {3, {{0, 0, 0}, {1, 1, 0}, {2, 5, 0}, {3, 6, 0}, {4, 7, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(c.steps, Walk(c.mode));
        // The walk with positions takes the same steps and yields where each stands.
        const auto located = WalkWithPositions(c.mode);
        // Has to hold before the loop, which indexes both lists with the same k.
        ASSERT_EQ(c.steps.size(), located.size());
        for (std::size_t k = 0; k < located.size(); ++k) {
            EXPECT_EQ(c.steps[k], located[k].first);
            ExpectNear(PositionOf(located[k].first), located[k].second);
        }
    }
}

TEST_F(ResultWalkTest, VertexModesStepOverIntermediatePoints)
{
    Start(CVector3D(), MakePipe());
    Point(300.0f);
    Point(600.0f);
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    // The points at 300 and 600 are sections 1 and 2. They are passed over but still counted, so
    // the end keeps number 3.
    const std::vector<TStep> expected = {{0, 0, 0}, {3, 3, 0}};
    EXPECT_EQ(expected, Walk(3));
    const auto located = WalkWithPositions(4);
    ASSERT_EQ(2u, located.size());
    EXPECT_EQ(expected[1], located[1].first);
    ExpectNear(CVector3D(1000, 0, 0), located[1].second);
    // Every section in the plain modes.
    EXPECT_EQ(4u, Walk(1).size());
}

TEST_F(ResultWalkTest, CornerModeShowsTheCornerInPlaceOfTheElbow)
{
    Start(CVector3D(), MakePipe());
    ElbowStart(CVector3D(800, 0, 0), CVector3D(200, 0, 0), 200.0f);
    Vertex(CVector3D(0, 200, 0), MakePipe());
    Vertex(CVector3D(0, 800, 0));
    Finish();
    const auto located = WalkWithPositions(4);
    ASSERT_EQ(3u, located.size());
    EXPECT_EQ((TStep{0, 0, 0}), located[0].first);
    // The elbow's start, section 1, is missing from the walk. Its end section stands for the whole
    // elbow and yields the corner (1000, 0, 0) instead of its own place (1000, 200, 0).
    EXPECT_EQ((TStep{2, 5, 0}), located[1].first);
    ExpectNear(CVector3D(1000, 0, 0), located[1].second);
    EXPECT_EQ((TStep{3, 6, 0}), located[2].first);
    ExpectNear(CVector3D(1000, 1000, 0), located[2].second);
}

TEST_F(ResultWalkTest, CornerModeReachesAnElbowBehindIntermediatePoints)
{
    Start(CVector3D(), MakePipe());
    Point(400.0f);
    ElbowStart(CVector3D(800, 0, 0), CVector3D(200, 0, 0), 200.0f);
    Vertex(CVector3D(0, 200, 0), MakePipe());
    Vertex(CVector3D(0, 800, 0));
    Finish();
    // The elbow starts at section 2 with number 2 and its arc points take 3 to 5, which gives its
    // end, section 3, the number 6.
    const auto located = WalkWithPositions(4);
    ASSERT_EQ(3u, located.size());
    // Point 1 skipped, the elbow's four points counted: the end section is 7.
    EXPECT_EQ((TStep{3, 6, 0}), located[1].first);
    ExpectNear(CVector3D(1000, 0, 0), located[1].second);
    EXPECT_EQ((TStep{4, 7, 0}), located[2].first);
}

TEST_F(ResultWalkTest, EndsAndFaults)
{
    std::int32_t p = RunValueNotGiven, n = 0, q = 0;
    CVector3D out;
    // On a run without sections the walk with positions throws, while the plain walk below just
    // reports its end.
    EXPECT_THROW_TEXT(run->NextResultPointPos(0, p, n, q, out), "Нарушение дипазона");
    p = -1;
    EXPECT_FALSE(run->NextResultPoint(0, p, n, q));

    ElbowRun();
    // A mode the walks do not know leaves an elbow start as it is.
    p = 1, n = 1, q = 0;
    // Tested by a single call: the state stays the same and the result is true, so the loop in
    // Walk would not come to an end with this mode.
    EXPECT_TRUE(run->NextResultPoint(7, p, n, q));
    EXPECT_EQ((TStep{1, 1, 0}), (TStep{p, n, q}));
    // Section 4 is the last. n still holds 1 from above, so the end is recognised by the section
    // and not by the number.
    p = 4;
    EXPECT_FALSE(run->NextResultPoint(0, p, n, q));
}
} // namespace
