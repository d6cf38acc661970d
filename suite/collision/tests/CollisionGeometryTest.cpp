// The geometry of the collision program: closest points of segments and the
// pairs it reports.
#include <gtest/gtest.h>

#include <cmath>

#include "CollisionSearch.h"

namespace {

struct TSegmentCase {
    const char* Name;
    TPoint3 A0, A1, B0, B1;
    double Distance;
};

TEST(CollisionGeometry, SegmentDistance)
{
    const TSegmentCase cases[] = {
        {"crossing at right angles, offset in z", {-1, 0, 0}, {1, 0, 0}, {0, -1, 3}, {0, 1, 3}, 3.0},
        {"skew, closest beyond the end of one", {0, 0, 0}, {1, 0, 0}, {3, -1, 4}, {3, 1, 4}, std::sqrt(4.0 + 16.0)},
        {"parallel and overlapping", {0, 0, 0}, {10, 0, 0}, {5, 2, 0}, {15, 2, 0}, 2.0},
        {"parallel, end to end apart", {0, 0, 0}, {10, 0, 0}, {13, 4, 0}, {20, 4, 0}, 5.0},
        {"collinear with a gap", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, 2.0},
        {"intersecting", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 0.0},
        {"a point and a segment", {1, 5, 0}, {1, 5, 0}, {0, 0, 0}, {2, 0, 0}, 5.0},
        {"a segment and a point past its end", {0, 0, 0}, {2, 0, 0}, {5, 4, 0}, {5, 4, 0}, 5.0},
        {"two points", {1, 1, 1}, {1, 1, 1}, {1, 1, 3}, {1, 1, 3}, 2.0},
    };
    for (const TSegmentCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPoint3 onA, onB;
        EXPECT_NEAR(c.Distance, SegmentDistance(c.A0, c.A1, c.B0, c.B1, &onA, &onB), 1e-9);
        // The points given are on the segments and as far apart as answered.
        const double dx = onA[0] - onB[0], dy = onA[1] - onB[1], dz = onA[2] - onB[2];
        EXPECT_NEAR(c.Distance, std::sqrt(dx * dx + dy * dy + dz * dz), 1e-9);
        EXPECT_NEAR(c.Distance, SegmentDistance(c.B0, c.B1, c.A0, c.A1), 1e-9);
    }
}

// A straight run along x at height z, from x0 to x1 in equal elements.
TCollisionRun StraightRun(double x0, double x1, double y, double z, int elements, double radius,
                          std::int32_t startNode = 0, std::int32_t endNode = 0)
{
    TCollisionRun run;
    for (int k = 0; k <= elements; ++k) {
        TCollisionPoint& point = run.Points.emplace_back();
        point.Position = {x0 + (x1 - x0) * k / elements, y, z};
        point.Node = k == 0 ? startNode : k == elements ? endNode : 0;
    }
    for (int k = 0; k < elements; ++k)
        run.Elements.push_back({1, {k + 1, k + 2}, radius});
    return run;
}

TEST(CollisionGeometry, CrossingRunsReportTheElementsThatReachEachOther)
{
    TCollisionInput input;
    // Run 1 along x at z = 0, run 2 along y at z = 300 crossing over it.
    input.Runs.push_back(StraightRun(-3000, 3000, 0, 0, 3, 109.5));
    TCollisionRun across = StraightRun(-3000, 3000, 0, 0, 3, 169.5);
    for (TCollisionPoint& point : across.Points)
        point.Position = {0.0, point.Position[0], 300.0};
    input.Runs.push_back(across);

    const struct {
        const char* Name;
        double Radius2;
        std::size_t Expected;
    } cases[] = {
        {"surfaces cut into each other", 250.0, 1},
        {"surfaces just touch", 190.5, 1},
        {"a gap between the surfaces", 190.4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (TCollisionElement& element : input.Runs[1].Elements)
            element.Radius = c.Radius2;
        const std::vector<TCollisionRecord> records = FindCollisions(input);
        ASSERT_EQ(c.Expected, records.size());
        if (c.Expected == 0)
            continue;
        // The middle elements of both runs cross at x = y = 0.
        EXPECT_EQ(1, records[0].Run1);
        EXPECT_EQ(2, records[0].Run2);
        EXPECT_EQ(2, records[0].Element1);
        EXPECT_EQ(2, records[0].Element2);
        EXPECT_EQ(1, records[0].Type1);
        EXPECT_NEAR(300.0, records[0].Distance, 1e-9);
    }
}

TEST(CollisionGeometry, DisplacementsMoveTheRunsTogether)
{
    TCollisionInput input;
    input.Runs.push_back(StraightRun(0, 1000, 0, 0, 1, 50));
    input.Runs.push_back(StraightRun(0, 1000, 500, 0, 1, 50));
    EXPECT_TRUE(FindCollisions(input).empty());
    for (TCollisionPoint& point : input.Runs[1].Points)
        point.Displacement = {0.0, -420.0, 0.0};
    const std::vector<TCollisionRecord> records = FindCollisions(input);
    ASSERT_EQ(1u, records.size());
    EXPECT_NEAR(80.0, records[0].Distance, 1e-9);
}

TEST(CollisionGeometry, RunsMeetingAtTheirCommonNodeAreNoCollision)
{
    TCollisionInput input;
    input.Nodes = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}};
    // Run 1 from node 1 to node 2; run 2 turns from node 2 with a short first
    // element, so its second element is still within the pipes' reach of it.
    input.Runs.push_back(StraightRun(0, 1000, 0, 0, 2, 100, 1, 2));
    TCollisionRun turn = StraightRun(0, 1000, 0, 0, 2, 100, 2, 3);
    turn.Points[0].Position = {1000, 0, 0};
    turn.Points[1].Position = {1000, 50, 0};
    turn.Points[2].Position = {1000, 1000, 0};
    input.Runs.push_back(turn);
    EXPECT_TRUE(FindCollisions(input).empty());

    // The same geometry without the common node is two runs that touch.
    input.Runs[1].Points[0].Node = 0;
    EXPECT_FALSE(FindCollisions(input).empty());
}

TEST(CollisionGeometry, RunsEndToEndCollideOnlyWithinTheirRadii)
{
    // Two runs on one axis; 50 + 50 mm of radius bridge a gap up to 100 mm.
    const struct {
        const char* Name;
        double Gap;
        bool Collide;
    } cases[] = {
        {"ends touch", 0.0, true},
        {"gap closed by the pipes", 99.0, true},
        {"gap as wide as the pipes reach", 100.0, true},
        {"gap beyond", 101.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCollisionInput input;
        input.Runs.push_back(StraightRun(0, 1000, 0, 0, 2, 50));
        input.Runs.push_back(StraightRun(1000 + c.Gap, 3000, 0, 0, 2, 50));
        const std::vector<TCollisionRecord> records = FindCollisions(input);
        ASSERT_EQ(c.Collide ? 1u : 0u, records.size());
        if (!c.Collide)
            continue;
        // The last element of the first run and the first of the second.
        EXPECT_EQ(2, records[0].Element1);
        EXPECT_EQ(1, records[0].Element2);
        EXPECT_NEAR(c.Gap, records[0].Distance, 1e-9);
    }
}

TEST(CollisionGeometry, ElbowIsSearchedAlongItsArc)
{
    TCollisionInput input;
    // An elbow of radius 1000 around (0, 0): its five points on the arc from
    // (1000, 0) to (0, 1000).
    TCollisionRun bend;
    for (int k = 0; k <= 4; ++k) {
        const double angle = std::acos(-1.0) / 8.0 * k;
        bend.Points.push_back({{1000 * std::cos(angle), 1000 * std::sin(angle), 0}, {}, 0});
    }
    bend.Elements.push_back({2, {1, 2, 3, 4, 5}, 50});
    input.Runs.push_back(bend);
    // A vertical pipe through (707, 707), the arc's middle, off the chord
    // from the first to the last point by about 300 mm.
    TCollisionRun post = StraightRun(0, 1, 0, 0, 1, 50);
    post.Points[0].Position = {707.1, 707.1, -500};
    post.Points[1].Position = {707.1, 707.1, 500};
    input.Runs.push_back(post);

    const std::vector<TCollisionRecord> records = FindCollisions(input);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(2, records[0].Type1);
    EXPECT_EQ(1, records[0].Type2);
    EXPECT_LT(records[0].Distance, 100.0);
}

TEST(CollisionGeometry, ElementsOfOneRunAreNotPaired)
{
    TCollisionInput input;
    TCollisionRun folded = StraightRun(0, 1000, 0, 0, 2, 100);
    folded.Points[2].Position = {0, 50, 0}; // back alongside its first element
    input.Runs.push_back(folded);
    EXPECT_TRUE(FindCollisions(input).empty());
}

} // namespace
