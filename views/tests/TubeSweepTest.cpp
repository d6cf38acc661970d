/*
 * Checks the meshes built by carrying a ring of points along a pipeline. The ring has 13 points 30
 * degrees apart, the last repeating the first, and it lives in the scene: InitRing sets it, and
 * sweeps, extrusions and annuli append triangles to an item and leave the ring where they ended,
 * ready for the next call. The order of calls therefore matters, and many checks look at the ring
 * after the mesh. Static builders for rods, frustums, spheres and handwheels work without a ring.
 * Expected areas are those of 12-sided polygons, not of circles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PipelineScene.h"
#include "SceneItem.h"

namespace {

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

struct TRingScene : TPipelineScene {
    // TScene is a virtual base, so the most derived class has to construct it itself, beside
    // TPipelineScene.
    TRingScene() : TScene(nullptr), TPipelineScene(nullptr) {}
};

struct TTriangleSums {
    double Area = 0;
    int Disagreeing = 0; // winding against the stored normals
};
// Takes positions in the index array, not triangle numbers: from 72 to 144 covers the 24 triangles
// of a second strip.
TTriangleSums SumTriangles(const TSceneItem& item, int from, int to)
{
    TTriangleSums sums;
    const TSceneVertex* v = item.Vertices.GetData();
    const uint32_t* index = item.Indices.GetData();
    for (int i = from; i < to; i += 3) {
        const CVector3D a = v[index[i]].Position, b = v[index[i + 1]].Position, c = v[index[i + 2]].Position;
        // The cross product is twice the triangle's area long: edges (1, 0, 0) and (0, 1, 0) give
        // (0, 0, 1), area 0.5. Its direction follows the winding.
        const CVector3D n = CrossProduct(b - a, c - a);
        sums.Area += n.Length() / 2;
        const CVector3D stored = v[index[i]].Normal + v[index[i + 1]].Normal + v[index[i + 2]].Normal;
        // Zero counts as disagreement too, so a result of 0 also proves that no triangle is
        // degenerate and that no sum of normals vanishes.
        if (DotProduct(n, stored) <= 0)
            ++sums.Disagreeing;
    }
    return sums;
}

// Stops at the first bad index. A fatal check leaves only this helper, and the calling test goes
// on.
void ExpectIndicesInRange(const TSceneItem& item)
{
    for (int i = 0; i < item.Indices.GetCount(); ++i)
        ASSERT_LT(item.Indices.GetData()[i], uint32_t(item.Vertices.GetCount()));
}

// 12-gon of circumradius r: area 3 r^2.
double Dodecagon(double r) { return 3.0 * r * r; }

const CVector3D Red(1, 0, 0);

} // namespace

TEST(TubeSweep, RingStartsWhereItsAxisSays)
{
    // Both points are directions for a ring of radius 1. Point 3 is 90 degrees on from point 0 and
    // equals axis x Point0, which fixes the sense of rotation: Z x X = Y, and X x Z = -Y.
    struct TCase {
        CVector3D Axis, Point0, Point3;
    };
    const float s = 1 / std::sqrt(2.0f);
    const TCase cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}}, // the axis is normalised
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, // |n.z| < 0.01 starts at Z
        {{s, 0, s}, {s, 0, -s}, {0, 1, 0}},
    };
    const CVector3D c(10, 20, 30);
    for (const TCase& t : cases) {
        TRingScene scene;
        // The 4 is a diameter, so the directions are scaled by 2 below.
        scene.InitRing(4, c, t.Axis);
        ExpectNear(c + t.Point0 * 2, scene.RingPoint(0));
        ExpectNear(c + t.Point3 * 2, scene.RingPoint(3));
        // Exact equality, not nearness: a closing point that was computed anew could leave a hair
        // gap along the tube.
        EXPECT_EQ(scene.RingPoint(0), scene.RingPoint(12));
        ExpectNear(Normalize(t.Axis), scene.RingAxis());
        for (int i = 0; i < 13; ++i) {
            EXPECT_NEAR(2.0f, (scene.RingPoint(i) - c).Length(), 1e-4f);
            // Together with the distance above, this puts each point on a circle across the axis.
            EXPECT_NEAR(0.0f, DotProduct(scene.RingPoint(i) - c, Normalize(t.Axis)), 1e-4f);
        }
    }
    TRingScene none;
    // A diameter of 0 stands for having no ring, but the centre is stored all the same.
    none.InitRing(0, c, CVector3D(0, 0, 1));
    EXPECT_EQ(0.0f, none.RingDiameter());
    EXPECT_EQ(c, none.RingCentre());
}

TEST(TubeSweep, ScaleRingKeepsTheCentre)
{
    TRingScene scene;
    scene.InitRing(4, CVector3D(1, 1, 1), CVector3D(0, 1, 0));
    const CVector3D p5 = scene.RingPoint(5);
    // Scaling to the diameter the ring already has must not move a point even by rounding.
    scene.ScaleRing(4);
    EXPECT_EQ(p5, scene.RingPoint(5));
    scene.ScaleRing(10);
    EXPECT_EQ(10.0f, scene.RingDiameter());
    // From 4 to 10 is a factor of 2.5, applied to the offset from the centre and not to the point
    // itself.
    ExpectNear(CVector3D(1, 1, 1) + (p5 - CVector3D(1, 1, 1)) * 2.5f, scene.RingPoint(5));
}

// A run along X turning 90 degrees to Y: the ring at the joint lies in the
// bisecting plane, the second pipe starts from exactly the points where the
// first one ended, and it ends as a true circle again.
TEST(TubeSweep, RingIsHandedOnAtAJointWithoutSeams)
{
    TRingScene scene;
    TSceneItem first(&scene), second(&scene);
    const float d = 2, L = 10;
    scene.InitRing(d, CVector3D(0, 0, 0), CVector3D(1, 0, 0));
    const CVector3D joint(L, 0, 0), end(L, L, 0);
    const CVector3D bisector = Normalize(CVector3D(1, 0, 0) + CVector3D(0, 1, 0));
    // The plane at the joint is oblique to the travel, so the ring arrives as an ellipse. The next
    // sweep starts from it and cuts it with a plane across Y, which gives a circle again.
    scene.SweepRing(first, joint, bisector, d, Red, 7);
    scene.SweepRing(second, end, CVector3D(0, 1, 0), d, Red, 7);
    for (const TSceneItem* item : {&first, &second}) {
        // Two rings of 13 points give 26 vertices, and 12 quads of two triangles give 72 indices.
        ASSERT_EQ(26, item->Vertices.GetCount());
        ASSERT_EQ(72, item->Indices.GetCount());
        ExpectIndicesInRange(*item);
        EXPECT_EQ(0, SumTriangles(*item, 0, 72).Disagreeing);
    }
    for (int k = 0; k < 13; ++k) {
        // The vertices of a strip come in pairs: 2k on the near ring and 2k + 1 on the far one.
        const TSceneVertex& farEnd = first.Vertices.GetData()[2 * k + 1];
        const TSceneVertex& nearStart = second.Vertices.GetData()[2 * k];
        EXPECT_EQ(farEnd.Position, nearStart.Position);
        EXPECT_NEAR(0.0f, DotProduct(farEnd.Position - joint, bisector), 1e-4f);
        EXPECT_EQ(7u, farEnd.Mask);
        // Outward unit normals across each pipe's own direction.
        EXPECT_NEAR(1.0f, farEnd.Normal.Length(), 1e-5f);
        // Each pipe has its own normals at the shared points: the first, along X, has none in x,
        // and the second, along Y, none in y. Normals taken from the oblique ring would be wrong
        // for both.
        EXPECT_NEAR(0.0f, farEnd.Normal.x, 1e-5f);
        EXPECT_NEAR(0.0f, nearStart.Normal.y, 1e-5f);
        EXPECT_GT(DotProduct(nearStart.Normal, nearStart.Position - joint), 0.0f);
        const CVector3D atEnd = second.Vertices.GetData()[2 * k + 1].Position;
        EXPECT_NEAR(d / 2, (atEnd - end).Length(), 1e-4f);
        EXPECT_NEAR(end.y, atEnd.y, 1e-4f);
    }
    EXPECT_EQ(end, scene.RingCentre());
    // The mitred pipe's surface lies between the two straight lengths.
    const double lateral = SumTriangles(first, 0, 72).Area;
    const double perimeter = 12 * d / 2; // 12 chords of 30 degrees: 12 * 2 r sin 15
    EXPECT_GT(lateral, (L - d / 2) * perimeter * std::sin(M_PI / 12) * 2 - 1e-3);
    EXPECT_LT(lateral, (L + d / 2) * perimeter);
}

TEST(TubeSweep, SweepToAnotherDiameterMakesAReducer)
{
    TRingScene scene;
    TSceneItem item(&scene);
    scene.InitRing(4, CVector3D(), CVector3D(0, 0, 1));
    // The diameter given is the one at the far end: the near ring keeps radius 2 and the far ring
    // gets radius 1.
    scene.SweepRing(item, CVector3D(0, 0, 5), CVector3D(0, 0, 1), 2, Red, 0);
    for (int k = 0; k < 13; ++k) {
        EXPECT_NEAR(2.0f, std::hypot(item.Vertices.GetData()[2 * k].Position.x, item.Vertices.GetData()[2 * k].Position.y), 1e-5f);
        const CVector3D far = item.Vertices.GetData()[2 * k + 1].Position;
        EXPECT_NEAR(1.0f, std::hypot(far.x, far.y), 1e-5f);
        EXPECT_NEAR(5.0f, far.z, 1e-5f);
    }
    // The ring keeps the new diameter, so the next pipe continues at the reduced size.
    EXPECT_EQ(2.0f, scene.RingDiameter());
}

// A plane along the travel cannot be reached; the ring moves bodily rather
// than to infinity.
TEST(TubeSweep, ProjectOntoAPlaneAlongTheTravelStaysFinite)
{
    TRingScene scene;
    scene.InitRing(2, CVector3D(), CVector3D(0, 0, 1));
    // The travel is along Z and the plane's normal along X, so their dot product is 0 and cannot
    // be divided by. Every point is shifted by the whole step instead and ends at z = 3.
    scene.ProjectRing(CVector3D(0, 0, 3), CVector3D(1, 0, 0), 2);
    for (int k = 0; k < 13; ++k) {
        EXPECT_TRUE(std::isfinite(scene.RingPoint(k).x));
        EXPECT_NEAR(3.0f, scene.RingPoint(k).z, 1e-5f);
    }
}

TEST(TubeSweep, ExtrusionAnnulusAndDisc)
{
    TRingScene scene;
    TSceneItem item(&scene);
    const CVector3D c(1, 2, 3);
    scene.InitRing(2, c, CVector3D(0, 1, 0));
    // The ring moves by the length along its own axis: from (1, 2, 3) by 4 along Y to (1, 6, 3).
    scene.AddExtrusion(item, 4, false, Red, 3);
    ExpectNear(c + CVector3D(0, 4, 0), scene.RingCentre());
    EXPECT_EQ(0, SumTriangles(item, 0, 72).Disagreeing);
    for (int k = 0; k < 26; ++k) {
        const TSceneVertex& v = item.Vertices.GetData()[k];
        EXPECT_NEAR(1.0f, v.Normal.Length(), 1e-5f);
        EXPECT_NEAR(0.0f, v.Normal.y, 1e-5f);
    }
    // The second strip is appended to the same item, so its triangles start at index 72.
    scene.AddExtrusion(item, 1, true, Red, 3);
    EXPECT_EQ(24, SumTriangles(item, 72, 144).Disagreeing); // every triangle turned

    // From diameter 2 to 2 the annulus has no area, yet its 72 indices are still added. The next
    // part therefore begins at 216.
    scene.AddAnnulus(item, 2, false, Red, 3);
    EXPECT_NEAR(0.0, SumTriangles(item, 144, 216).Area, 1e-9);
    // The ring grows from radius 1 to 3, and the area between the two polygons is 27 - 3 = 24.
    scene.AddAnnulus(item, 6, true, Red, 3);
    EXPECT_NEAR(Dodecagon(3) - Dodecagon(1), SumTriangles(item, 216, 288).Area, 1e-3);
    // Two extrusions and the empty annulus took 26 vertices each, so this annulus starts at vertex
    // 78.
    ExpectNear(CVector3D(0, -1, 0), item.Vertices.GetData()[26 * 3].Normal);
    EXPECT_EQ(6.0f, scene.RingDiameter());

    for (bool flip : {false, true}) {
        const int first = item.Indices.GetCount(), vertices = item.Vertices.GetCount();
        // A disc has a centre and 13 rim points, hence 14 vertices and 12 triangles. Unturned it
        // faces against the axis, whereas AddAnnulus faces that way when flip is true. The ring
        // stays at diameter 6, so both discs have area 27.
        scene.AddRingDisc(item, flip, Red, 3);
        EXPECT_EQ(vertices + 14, item.Vertices.GetCount());
        EXPECT_EQ(first + 36, item.Indices.GetCount());
        EXPECT_NEAR(Dodecagon(3), SumTriangles(item, first, first + 36).Area, 1e-3);
        EXPECT_EQ(0, SumTriangles(item, first, first + 36).Disagreeing);
        ExpectNear(CVector3D(0, flip ? 1.0f : -1.0f, 0), item.Vertices.GetData()[vertices].Normal);
    }
    ExpectIndicesInRange(item);
}

TEST(TubeSweep, PipeEndShowsTheBoreDark)
{
    struct TCase {
        float Wall;
        int Vertices, Indices;
    };
    // An open end has 14 vertices for the bore and 26 for the wall. A wall of 0 still gets its
    // flat quads. When the wall reaches the radius, here 2, no bore is left and a plain disc is
    // made.
    const TCase cases[] = {{0.5f, 40, 108}, {0.0f, 40, 108}, {2.0f, 14, 36}, {3.0f, 14, 36}};
    for (const TCase& t : cases) {
        TRingScene scene;
        TSceneItem item(&scene);
        scene.InitRing(4, CVector3D(), CVector3D(0, 0, 1));
        scene.AddPipeEnd(item, 4, t.Wall, true, CVector3D(0.8f, 0.6f, 0.4f));
        ASSERT_EQ(t.Vertices, item.Vertices.GetCount());
        ASSERT_EQ(t.Indices, item.Indices.GetCount());
        ExpectIndicesInRange(item);
        const TSceneVertex* v = item.Vertices.GetData();
        if (t.Vertices == 14) {
            for (int i = 0; i < 14; ++i) {
                EXPECT_EQ(CVector3D(0.8f, 0.6f, 0.4f), v[i].Color);
                ExpectNear(CVector3D(0, 0, -1), v[i].Normal);
            }
            EXPECT_NEAR(Dodecagon(2), SumTriangles(item, 0, 36).Area, 1e-4);
            continue;
        }
        // The diameter is 4, so a wall of 0.5 leaves a bore of radius 1.5.
        const double bore = 2 - t.Wall;
        // The bore has half the pipe's colour, no normal and mask 0, so recolouring by a nonzero
        // mask passes it by.
        for (int i = 0; i < 14; ++i) {
            ExpectNear(CVector3D(0.4f, 0.3f, 0.2f), v[i].Color);
            EXPECT_EQ(CVector3D(), v[i].Normal);
            EXPECT_EQ(0u, v[i].Mask);
        }
        for (int i = 14; i < 40; ++i)
            ExpectNear(CVector3D(0, 0, -1), v[i].Normal);
        EXPECT_NEAR(bore, v[1].Position.Length(), 1e-5);
        // Dark triangles first in each sector, then the wall's quad.
        double darkArea = 0, wallArea = 0;
        // A sector takes 9 indices, 3 for the bore and 6 for the wall. With a wall of 0.5 the
        // areas are 6.75 and 12 - 6.75 = 5.25.
        for (int s = 0; s < 12; ++s) {
            darkArea += SumTriangles(item, 9 * s, 9 * s + 3).Area;
            wallArea += SumTriangles(item, 9 * s + 3, 9 * s + 9).Area;
        }
        EXPECT_NEAR(Dodecagon(bore), darkArea, 1e-4);
        EXPECT_NEAR(Dodecagon(2) - Dodecagon(bore), wallArea, 1e-4);
    }
}

TEST(TubeSweep, EllipticHeadIsAQuarterOfTheDiameterDeep)
{
    for (bool flip : {false, true}) {
        TRingScene scene;
        TSceneItem item(&scene);
        scene.InitRing(8, CVector3D(0, 0, 10), CVector3D(0, 0, 1));
        scene.AddEllipticHead(item, flip, Red, 2);
        // Four rings of 13 points and the pole give 53 vertices. Three bands of 72 indices and a
        // cap of 36 give 252.
        ASSERT_EQ(53, item.Vertices.GetCount());
        ASSERT_EQ(252, item.Indices.GetCount());
        ExpectIndicesInRange(item);
        const float h = flip ? -2.0f : 2.0f;
        ExpectNear(CVector3D(0, 0, 10 + h), item.Vertices.GetData()[52].Position);
        ExpectNear(CVector3D(0, 0, flip ? -1.0f : 1.0f), item.Vertices.GetData()[52].Normal);
        for (int i = 0; i < 53; ++i) {
            const CVector3D p = item.Vertices.GetData()[i].Position - CVector3D(0, 0, 10);
            // Each point must lie on an ellipsoid with half axes 4 across and 2 along the axis, a
            // quarter of the diameter 8.
            EXPECT_NEAR(1.0, (p.x * p.x + p.y * p.y) / 16 + p.z * p.z / 4, 1e-4);
            // The product with h is positive on the pole's side, so no part of the head may bulge
            // back into the pipe. The allowance is for the ring at the base.
            EXPECT_GE(p.z * h, -1e-5f);
        }
    }
}

TEST(TubeSweep, FlangeDiscLeavesTheRingAsItWas)
{
    TRingScene scene;
    TSceneItem item(&scene);
    scene.InitRing(2, CVector3D(0, 0, 1), CVector3D(0, 0, 1));
    CVector3D before[13];
    for (int k = 0; k < 13; ++k)
        before[k] = scene.RingPoint(k);
    // The arguments are diameter, gap and thickness: from the ring at z = 1 the disc begins at 1.5
    // and ends at 1.75. The ring is compared exactly below, because a pipe may go on from it as if
    // there were no flange.
    scene.AddFlangeDisc(item, 6, 0.5f, 0.25f, Red, 4);
    // Three strips of 26 vertices and 72 indices.
    EXPECT_EQ(78, item.Vertices.GetCount());
    EXPECT_EQ(216, item.Indices.GetCount());
    ExpectIndicesInRange(item);
    EXPECT_EQ(2.0f, scene.RingDiameter());
    EXPECT_EQ(CVector3D(0, 0, 1), scene.RingCentre());
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(before[k], scene.RingPoint(k));
    float zMin = 1e9f, zMax = -1e9f, rMax = 0;
    for (int i = 0; i < 78; ++i) {
        const CVector3D p = item.Vertices.GetData()[i].Position;
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
        rMax = std::max(rMax, std::hypot(p.x, p.y));
        EXPECT_EQ(4u, item.Vertices.GetData()[i].Mask);
    }
    EXPECT_NEAR(1.5f, zMin, 1e-5f);
    EXPECT_NEAR(1.75f, zMax, 1e-5f);
    EXPECT_NEAR(3.0f, rMax, 1e-5f);
}

TEST(TubeSweep, ConesAlongTheirAxis)
{
    TRingScene scene;
    TSceneItem item(&scene);
    scene.InitRing(2, CVector3D(), CVector3D(0, 0, 1));
    // The cone starts at its own diameter of 4, not at the ring's 2, and leaves the ring at its
    // far end.
    scene.AddConeAlongZ(item, 4, 2, 3, Red, 0);
    EXPECT_EQ(2.0f, scene.RingDiameter());
    ExpectNear(CVector3D(0, 0, 3), scene.RingCentre());
    CMatrix3x3 toX = CMatrix3x3::Identity;
    // Local Z becomes model X.
    toX(0, 0) = 0, toX(0, 2) = 1, toX(2, 0) = -1, toX(2, 2) = 0;
    // Builds from the matrix and the origin alone and appends after the cone's 26 vertices. Local
    // z from 0 to 3 becomes x from 5 to 8.
    TPipelineScene::AddFrustum(item, 4, 2, 3, toX, CVector3D(5, 0, 0), Red, 0);
    ASSERT_EQ(52, item.Vertices.GetCount());
    ExpectIndicesInRange(item);
    // Slope of a cone narrowing by 1 over 3: normal (3, 1) / sqrt(10) in (radial, axial).
    const double s = 1 / std::sqrt(10.0);
    for (int k = 0; k < 13; ++k) {
        const TSceneVertex* cone = item.Vertices.GetData() + 2 * k;
        EXPECT_NEAR(2.0f, std::hypot(cone[0].Position.x, cone[0].Position.y), 1e-5f);
        EXPECT_NEAR(1.0f, std::hypot(cone[1].Position.x, cone[1].Position.y), 1e-5f);
        EXPECT_NEAR(s, cone[0].Normal.z, 1e-5);
        const TSceneVertex* frustum = item.Vertices.GetData() + 26 + 2 * k;
        EXPECT_NEAR(5.0f, frustum[0].Position.x, 1e-5f);
        EXPECT_NEAR(8.0f, frustum[1].Position.x, 1e-5f);
        EXPECT_NEAR(2.0f, std::hypot(frustum[0].Position.y, frustum[0].Position.z), 1e-5f);
        EXPECT_NEAR(s, frustum[0].Normal.x, 1e-5);
        EXPECT_NEAR(1.0f, frustum[0].Normal.Length(), 1e-5f);
    }
    EXPECT_EQ(0, SumTriangles(item, 0, 72).Disagreeing);
}

// Inclined rods keep their diameter: the cross vectors are unit length.
TEST(TubeSweep, RodsKeepTheirDiameterAtAnyInclination)
{
    // Upright, level and slanted directions, the last one almost level, so that cross vectors are
    // tried for very different axes.
    const CVector3D ends[] = {{0, 0, 5}, {5, 0, 0}, {3, 0, 3}, {1, 2, 2}, {-2, 1, 0.1f}};
    for (const CVector3D& end : ends) {
        TSceneItem item(nullptr);
        const CVector3D p1(1, 1, 1), p2 = p1 + end, b = Normalize(end);
        TPipelineScene::AddRod(item, p1, p2, 2, 1, Red, 5);
        ASSERT_EQ(26, item.Vertices.GetCount());
        ExpectIndicesInRange(item);
        for (int k = 0; k < 13; ++k) {
            const TSceneVertex* pair = item.Vertices.GetData() + 2 * k;
            EXPECT_NEAR(1.0f, (pair[0].Position - p1).Length(), 1e-5f);
            EXPECT_NEAR(0.5f, (pair[1].Position - p2).Length(), 1e-5f);
            // At distance 1 from the end point and square to the rod, the points form a true
            // circle. A cross vector that was not unit length would flatten it.
            EXPECT_NEAR(0.0f, DotProduct(pair[0].Position - p1, b), 1e-5f);
            EXPECT_NEAR(1.0f, pair[0].Normal.Length(), 1e-5f);
            // The rod tapers from diameter 2 to 1, but its normals stay square to the axis. The
            // cone's normals above do lean with the slope.
            EXPECT_NEAR(0.0f, DotProduct(pair[0].Normal, b), 1e-5f);
        }
    }
}

TEST(TubeSweep, HandwheelOfSize160)
{
    TSceneItem item(nullptr);
    const CVector3D foot(0, 0, 0), centre(0, 0, 100);
    TPipelineScene::AddHandwheel(item, foot, centre, 160, Red, 9);
    // The stem comes first with 26 vertices, then the rim as a grid of 13 by 13, then five spokes
    // of 26. The loops below rely on this order.
    ASSERT_EQ(26 + 169 + 5 * 26, item.Vertices.GetCount());
    ASSERT_EQ(72 + 864 + 5 * 72, item.Indices.GetCount());
    ExpectIndicesInRange(item);
    const TSceneVertex* v = item.Vertices.GetData();
    for (int k = 0; k < 26; ++k) {
        EXPECT_NEAR(5.0f, std::hypot(v[k].Position.x, v[k].Position.y), 1e-4f);
        // The stem carries mask 0 and not the 9 passed in, which is given to the rim.
        EXPECT_EQ(0u, v[k].Mask);
    }
    for (int k = 26; k < 26 + 169; ++k) {
        const CVector3D p = v[k].Position - centre;
        // The inner hypot gives the distance from the axis. For size 160 the rim is a tube of
        // radius 5 around a circle of radius 40, so a point at 45 in the wheel's plane gives 5.
        EXPECT_NEAR(5.0, std::hypot(std::hypot(p.x, p.y) - 40.0, p.z), 1e-3);
        EXPECT_EQ(9u, v[k].Mask);
        EXPECT_NEAR(1.0f, v[k].Normal.Length(), 1e-5f);
    }
    for (int spoke = 0; spoke < 5; ++spoke) {
        const TSceneVertex* s = v + 26 + 169 + 26 * spoke;
        EXPECT_NEAR(2.5f, (s[0].Position - centre).Length(), 1e-4f);
        const CVector3D rim = s[1].Position - centre;
        // The vertex lies on the spoke's surface, not on its centre line, so it may be off the
        // rim's circle by the spoke's radius of 2.5.
        EXPECT_NEAR(40.0f, std::hypot(rim.x, rim.y), 2.5f + 1e-3f);
        EXPECT_NEAR(0.0f, rim.z, 2.5f + 1e-3f);
    }
}

TEST(TubeSweep, SphereAboutItsAxes)
{
    TSceneItem item(nullptr);
    const CVector3D c(1, 2, 3);
    // Here the 2 is a radius, unlike the diameters that the ring takes.
    TPipelineScene::AddSphere(item, 2, c, CVector3D(0, 1, 0), CVector3D(0, 0, 1), CVector3D(1, 0, 0), Red, 1);
    ASSERT_EQ(121, item.Vertices.GetCount());
    ASSERT_EQ(672, item.Indices.GetCount());
    ExpectIndicesInRange(item);
    for (int i = 0; i < 121; ++i) {
        const TSceneVertex& v = item.Vertices.GetData()[i];
        EXPECT_NEAR(2.0f, (v.Position - c).Length(), 1e-5f);
        ExpectNear((v.Position - c) * 0.5f, v.Normal);
    }
    // The last vertex is the pole on the third axis given, here X.
    ExpectNear(c + CVector3D(2, 0, 0), item.Vertices.GetData()[120].Position);
    EXPECT_EQ(0, SumTriangles(item, 0, 672).Disagreeing);
}

TEST(TubeSweep, ElbowArcFollowsTheBend)
{
    struct TCase {
        float Degrees;
        size_t Points;
    };
    // 33 / 4 = 8.25 gives 8, made odd: 9; 0 and 180 degrees have no sine to divide by.
    const TCase cases[] = {{90, 9}, {45, 5}, {150, 13}, {180, 17}, {1, 5}};
    const float R = 3;
    const CVector3D C(1, 1, 0);
    for (const TCase& t : cases) {
        const float phi = t.Degrees * float(M_PI) / 180;
        const CVector3D S = C + CVector3D(R, 0, 0);
        const CVector3D E = C + CVector3D(R * std::cos(phi), R * std::sin(phi), 0);
        // The third point is the middle of the arc itself, at half the angle, not the corner where
        // the tangents meet.
        const CVector3D T = C + CVector3D(R * std::cos(phi / 2), R * std::sin(phi / 2), 0);
        // The count follows 33 * degrees / 360, cut to a whole number and made odd: 45 gives
        // 4.125, then 4, then 5. 150 gives 13, which is odd already. A tiny angle still gets 5
        // points.
        const std::vector<CVector3D> points = ElbowArcPoints(S, E, T, R);
        ASSERT_EQ(t.Points, points.size()) << t.Degrees;
        ExpectNear(S, points.front(), 1e-3f);
        ExpectNear(E, points.back(), 1e-3f);
        // The odd count makes this the exact middle: with 9 points, index 4 has four on either
        // side.
        ExpectNear(T, points[points.size() / 2], 1e-3f);
        for (const CVector3D& p : points)
            EXPECT_NEAR(R, (p - C).Length(), 1e-3f);
    }
    // A straight elbow: every point finite.
    const CVector3D P(2, 0, 0);
    for (const CVector3D& p : ElbowArcPoints(P, P, P, 1))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(TubeSweep, LineItemsAndTheJointOutline)
{
    TRingScene scene;
    scene.InitRing(2, CVector3D(), CVector3D(0, 0, 1));
    TSceneItem* outline = scene.AddRingOutline(nullptr, 4);
    EXPECT_EQ(SceneLineLoop, outline->Primitive);
    ASSERT_EQ(13, outline->Vertices.GetCount());
    // The outline copies the ring's points unchanged and leaves the ring usable afterwards.
    EXPECT_EQ(scene.RingPoint(6), outline->Vertices.GetData()[6].Position);
    EXPECT_EQ(CVector3D(), outline->Vertices.GetData()[6].Color);
    EXPECT_EQ(2.0f, scene.RingDiameter());

    TSceneItem* line = scene.AddLineItem(nullptr, 5, CVector3D(), CVector3D(0, 0, 4), Red, 3);
    EXPECT_EQ(SceneLines, line->Primitive);
    EXPECT_EQ(5, line->Number);
    ASSERT_EQ(2, line->Indices.GetCount());
    EXPECT_EQ(3u, line->Vertices.GetData()[1].Mask);
    // A line item ends the run: the ring is reset to diameter 0 and must be set up again before
    // the next sweep.
    EXPECT_EQ(0.0f, scene.RingDiameter());

    // Sets a ring again, so that the check after the arc shows that the arc clears it too.
    scene.InitRing(2, CVector3D(), CVector3D(0, 0, 1));
    TSceneItem* arc = scene.AddElbowArcItem(nullptr, 6, CVector3D(1, 0, 0), CVector3D(0, 1, 0),
                                            CVector3D(std::sqrt(0.5f), std::sqrt(0.5f), 0), 1, Red, 2);
    EXPECT_EQ(SceneLineStrip, arc->Primitive);
    EXPECT_EQ(9, arc->Vertices.GetCount());
    EXPECT_EQ(9, arc->Indices.GetCount());
    EXPECT_EQ(0.0f, scene.RingDiameter());
    // The outline, the line and the arc were all linked into the scene's list, unlike the local
    // items of the other tests.
    EXPECT_EQ(3, scene.GetItemCount());
}
