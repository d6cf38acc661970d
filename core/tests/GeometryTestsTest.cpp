/*
 * Checks the geometry routines with small hand-computed cases, in groups that share no state. Most
 * groups call a routine with coordinates whose answer can be worked out on paper, then compare the
 * return value and the output arguments separately. Outputs are often preset to a marker such as
 * (7, 7, 7) or -9, so that a refused call can be shown to have left them alone. Several routines
 * write back into their inputs, so the order of calls and the use of fresh copies matter in those
 * groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "GeometryTests.h"
#include "Matrix3x3.h"
#include "Vector3D.h"

namespace {

// Compares component by component, so tol bounds each axis and not the distance between the
// points. A failure is reported at these lines, not at the caller's.
void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// NaN compares false with everything, itself included, so the cases using it show which way a
// routine falls when its comparisons fail.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

} // namespace

TEST(GeometryTestsTest, CompareWithTolerance)
{
    // A difference equal to the tolerance still counts as equal: 1.0 against 1.5 with 0.5 gives 0,
    // while 2.0 gives -1. NaN gives 0 as well, so a result of 0 does not prove that both numbers
    // are valid.
    struct Case {
        float a, b, tol;
        int expected;
    } cases[] = {
        {1.0f, 1.5f, 0.5f, 0}, {1.0f, 2.0f, 0.5f, -1}, {2.0f, 1.0f, 0.5f, 1},
        {1.0f, 1.0f, 0.0f, 0}, {NaN, 1.0f, 0.5f, 0},   {-3.0f, 3.0f, 1.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CompareWithTolerance(c.a, c.b, c.tol)) << c.a << " vs " << c.b;
}

TEST(GeometryTestsTest, VectorsNearlyEqual)
{
    EXPECT_TRUE(VectorsNearlyEqual(CVector3D(1, 2, 3), CVector3D(1.05f, 1.95f, 3), 0.1f));
    // One component out of tolerance is enough: x and y match exactly, z is off by 0.2 against
    // 0.1.
    EXPECT_FALSE(VectorsNearlyEqual(CVector3D(1, 2, 3), CVector3D(1, 2, 3.2f), 0.1f));
    // Equal infinities match although their difference is not finite.
    EXPECT_TRUE(VectorsNearlyEqual(CVector3D(Inf, 0, 0), CVector3D(Inf, 0, 0), 0.0f));
    // Unlike CompareWithTolerance, NaN here means not equal, even with a wide tolerance.
    EXPECT_FALSE(VectorsNearlyEqual(CVector3D(NaN, 0, 0), CVector3D(NaN, 0, 0), 1.0f));
}

TEST(GeometryTestsTest, AreAxesAligned)
{
    EXPECT_TRUE(AreAxesAligned(CVector3D::UnitX, CVector3D::UnitY, CVector3D::UnitZ, 0.001f));
    // Each axis may lie along a different world axis and point either way. The second has a y part
    // of 0.01, ten times the tolerance, and still passes: what counts is that its main component,
    // 0.9995, is within 0.001 of 1.
    EXPECT_TRUE(AreAxesAligned(CVector3D(0, 0, -1), CVector3D(0.9995f, 0.01f, 0), CVector3D::UnitY, 0.001f));
    EXPECT_FALSE(AreAxesAligned(CVector3D(0.7071f, 0.7071f, 0), CVector3D::UnitY, CVector3D::UnitZ, 0.001f));
    // The first two axes are good, so this fails on the third alone; 0.7071 is about 0.29 short of
    // 1.
    EXPECT_FALSE(AreAxesAligned(CVector3D::UnitX, CVector3D::UnitY, CVector3D(0.7071f, 0, 0.7071f), 0.001f));
    // The bound is strict.
    EXPECT_FALSE(AreAxesAligned(CVector3D(0.5f, 0, 0), CVector3D::UnitY, CVector3D::UnitZ, 0.5f));
}

TEST(GeometryTestsTest, IsPointOnSegment)
{
    const CVector3D a(0, 0, 0), b(10, 0, 0);
    // The two flags decide whether a point near A or near B counts. They have no effect on a point
    // well inside, such as (5, 0.05, 0), which is accepted with both off, nor on one beyond an end
    // by more than tol, such as (10.5, 0, 0), which is refused with both on.
    struct Case {
        CVector3D p;
        bool acceptStart, acceptEnd, expected;
    } cases[] = {
        {a, true, false, true},
        {a, false, true, false},
        {b, false, true, true},
        {CVector3D(5, 0.05f, 0), false, false, true},
        {CVector3D(5, 0.2f, 0), true, true, false},
        // Within tol of B but not of A, and B not accepted.
        {CVector3D(9.95f, 0, 0), true, false, false},
        {CVector3D(9.95f, 0, 0), false, true, true},
        {CVector3D(0.05f, 0, 0), false, true, false},
        {CVector3D(10.5f, 0, 0), true, true, false},
        {CVector3D(-0.5f, 0, 0), true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, IsPointOnSegment(c.p, a, b, 0.1f, c.acceptStart, c.acceptEnd))
            << c.p.x << ", " << c.p.y << " start " << c.acceptStart << " end " << c.acceptEnd;

    // A zero-length segment holds no point but an accepted end.
    EXPECT_FALSE(IsPointOnSegment(a, a, a, 0.1f, false, false));
    // Start and end coincide here, and accepting either one of them is enough to hold the point.
    EXPECT_TRUE(IsPointOnSegment(a, a, a, 0.1f, false, true));
}

TEST(GeometryTestsTest, LineAndPlane)
{
    CVector3D out(7, 7, 7);
    // The arguments are a point of the line, its direction, a point of the plane and its normal.
    // Neither vector has to be of unit length: t = (1 - 5) * 3 / (-2 * 3) = 2, and z = 5 + 2 *
    // (-2) = 1.
    EXPECT_TRUE(LineMeetsPlane(CVector3D(2, 3, 5), CVector3D(0, 0, -2), CVector3D(0, 0, 1), CVector3D(0, 0, 3), out));
    ExpectNear(CVector3D(2, 3, 1), out);

    CVector3D untouched(7, 7, 7);
    // The direction is at right angles to the normal, so the line never meets the plane: the call
    // reports false and leaves the output as it was.
    EXPECT_FALSE(LineMeetsPlane(CVector3D(2, 3, 5), CVector3D(1, 0, 0), CVector3D(0, 0, 1), CVector3D(0, 0, 1),
                                untouched));
    EXPECT_EQ(CVector3D(7, 7, 7), untouched);

    CVector3D p;
    // The result is returned as a reference to the output argument itself, so calls can be nested.
    // Here t = 4 takes (1, 1, 0) to (4, 4, 0).
    EXPECT_EQ(&p, &IntersectLinePlane(p, CVector3D(0, 0, 0), CVector3D(1, 1, 0), CVector3D(4, 0, 0),
                                      CVector3D(1, 0, 0)));
    ExpectNear(CVector3D(4, 4, 0), p);
    // This form has no return value to signal a parallel line; the division by zero shows up as a
    // non-finite coordinate. Callers that cannot rule the case out need LineMeetsPlane.
    IntersectLinePlane(p, CVector3D(0, 0, 5), CVector3D(1, 0, 0), CVector3D(0, 0, 1), CVector3D(0, 0, 1));
    EXPECT_FALSE(std::isfinite(p.x));
}

TEST(GeometryTestsTest, IntersectSegments3D)
{
    const CVector3D p1(0, 0, 0), p2(2, 0, 0);
    CVector3D out;
    // Preset to a value no case produces, so that a parameter left unwritten can be told from a
    // computed one.
    float s = -9, t = -9;

    // Parallel lines are refused even though they are 1 apart and the tolerance is 1: there is no
    // single meeting point to return. The flag after the output asks for unlimited lines instead
    // of segments.
    EXPECT_EQ(nullptr, IntersectSegments3D(p1, p2, CVector3D(0, 1, 0), CVector3D(2, 1, 0), out, true, &s, &t, 1.0f));

    // On success the return value is the address of the output, otherwise null. The crossing at
    // (1, 0, 0) is half-way along both segments, hence s = t = 0.5.
    EXPECT_EQ(&out, IntersectSegments3D(p1, p2, CVector3D(1, -1, 0), CVector3D(1, 1, 0), out, false, &s, &t, 0.001f));
    ExpectNear(CVector3D(1, 0, 0), out);
    EXPECT_FLOAT_EQ(0.5f, s);
    EXPECT_FLOAT_EQ(0.5f, t);

    // Moved away: refused by the box test before the parameters are made.
    s = t = -9;
    EXPECT_EQ(nullptr,
              IntersectSegments3D(p1, p2, CVector3D(3, -1, 0), CVector3D(3, 1, 0), out, false, &s, &t, 0.001f));
    // Exact comparison, because the marker must be untouched, not merely close.
    EXPECT_EQ(-9.0f, s);
    // The lines still meet.
    EXPECT_EQ(&out, IntersectSegments3D(p1, p2, CVector3D(3, -1, 0), CVector3D(3, 1, 0), out, true, &s, &t, 0.001f));
    ExpectNear(CVector3D(3, 0, 0), out);
    // Parameters are fractions of the given segment, so x = 3 on a segment of length 2 gives 1.5.
    EXPECT_FLOAT_EQ(1.5f, s);

    // The boxes overlap but the meeting point lies beyond the second segment;
    // the parameters are written all the same.
    EXPECT_EQ(nullptr, IntersectSegments3D(p1, CVector3D(2, 2, 0), CVector3D(2, 0, 0), CVector3D(1.5f, 0.5f, 0), out,
                                           false, &s, &t, 0.001f));
    // The lines meet at (1, 1, 0): half-way along the first segment, but at twice the length of
    // the second, which runs from (2, 0, 0) by (-0.5, 0.5, 0). A null result therefore does not
    // mean that s and t are stale.
    EXPECT_FLOAT_EQ(0.5f, s);
    EXPECT_FLOAT_EQ(2.0f, t);

    // Skew lines: the closest points are 0.5 apart in z.
    const CVector3D q3(1, -1, 0.5f), q4(1, 1, 0.5f);
    EXPECT_EQ(nullptr, IntersectSegments3D(p1, p2, q3, q4, out, true, nullptr, nullptr, 0.1f));
    // A gap equal to the tolerance is accepted, and the point returned is midway between the two
    // closest points, z = 0.25. Null is allowed for both parameters.
    EXPECT_EQ(&out, IntersectSegments3D(p1, p2, q3, q4, out, true, nullptr, nullptr, 0.5f));
    ExpectNear(CVector3D(1, 0, 0.25f), out);

    // A parameter within one float step of 1 becomes exactly 1.
    const float nearOne = 0.99999994f;
    IntersectSegments3D(CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(nearOne, -1, 0), CVector3D(nearOne, 1, 0),
                        out, true, &s, &t, 0.001f);
    // Must be EXPECT_EQ: EXPECT_FLOAT_EQ allows a few float steps and would pass without the
    // snapping.
    EXPECT_EQ(1.0f, s);
}

TEST(GeometryTestsTest, LinesIntersect)
{
    CVector3D out;
    // Each line is given by two points, not by a point and a direction, and is not cut off at
    // them: (5, 5, 5) lies five steps along both.
    EXPECT_TRUE(LinesIntersect(CVector3D(0, 0, 0), CVector3D(1, 1, 1), CVector3D(10, 0, 10), CVector3D(9, 1, 9), out));
    ExpectNear(CVector3D(5, 5, 5), out, 1e-4f);
    // No tolerance can be passed in; a gap of 0.001 in z is already a miss.
    EXPECT_FALSE(
        LinesIntersect(CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(0, -1, 0.001f), CVector3D(0, 1, 0.001f), out));
}

TEST(GeometryTestsTest, IsPointInPlane)
{
    const CVector3D a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    // The three points only fix the plane z = 0. The point tested lies far outside their triangle
    // and passes on its distance of 0.005 alone.
    EXPECT_TRUE(IsPointInPlane(CVector3D(5, -7, 0.005f), a, b, c, 0.01f));
    EXPECT_FALSE(IsPointInPlane(CVector3D(5, -7, 0.02f), a, b, c, 0.01f));
    // Strict: a distance equal to the tolerance is out.
    EXPECT_FALSE(IsPointInPlane(CVector3D(5, 5, 1), a, b, c, 1.0f));
    // Three points on one line fix no plane, so the answer is false even for a point that is one
    // of them.
    EXPECT_FALSE(IsPointInPlane(a, a, b, CVector3D(4, 0, 0), 1.0f));
}

TEST(GeometryTestsTest, TriangleNormalAndPlaneThroughPoints)
{
    CVector3D n;
    // Right-hand rule on the order of the vertices: (5, 0, 0) x (0, 3, 0) = (0, 0, 15), scaled to
    // length 1. Swapping two vertices turns the normal over.
    ExpectNear(CVector3D(0, 0, 1), TriangleNormal(n, CVector3D(0, 0, 0), CVector3D(5, 0, 0), CVector3D(0, 3, 0)));
    ExpectNear(CVector3D(0, 0, -1), TriangleNormal(n, CVector3D(0, 0, 0), CVector3D(0, 3, 0), CVector3D(5, 0, 0)));
    // Vertices on one line give the exact zero vector rather than NaN from normalising nothing.
    EXPECT_EQ(CVector3D(0, 0, 0), TriangleNormal(n, CVector3D(1, 1, 1), CVector3D(2, 2, 2), CVector3D(3, 3, 3)));

    float a = 0, b = 0, c = 0, d = 0;
    // The coefficients come with a unit normal, and d is minus the normal's product with a point
    // of the plane: -(1 * 5) = -5.
    EXPECT_TRUE(PlaneThroughPoints(CVector3D(4, 0, 5), CVector3D(0, 7, 5), CVector3D(0, 0, 5), a, b, c, d));
    EXPECT_FLOAT_EQ(0.0f, a);
    EXPECT_FLOAT_EQ(0.0f, b);
    EXPECT_FLOAT_EQ(1.0f, c);
    EXPECT_FLOAT_EQ(-5.0f, d);

    // A tilted plane: every point of it satisfies the equation.
    const CVector3D p1(1, 0, 1), p2(0, 1, 0), centre(0, 0, 0);
    PlaneThroughPoints(p1, p2, centre, a, b, c, d);
    // The last point, (3, -2, 3), may be any combination of p1 and p2 because the plane passes
    // through the origin; with another centre the weights would have to add up to 1.
    for (const CVector3D& p : {p1, p2, centre, p1 * 3.0f - p2 * 2.0f})
        EXPECT_NEAR(0.0f, a * p.x + b * p.y + c * p.z + d, 1e-5f);
}

TEST(GeometryTestsTest, IsInsideAngle)
{
    // The middle point, b, is the corner; a and c lie on the two legs.
    const CVector3D a(1, 0, 0), b(0, 0, 0), c(0, 1, 0);
    EXPECT_TRUE(IsInsideAngle(CVector3D(0.2f, 0.3f, 0), a, b, c));
    // Not limited by the segment AC.
    EXPECT_TRUE(IsInsideAngle(CVector3D(5, 5, 0), a, b, c));
    EXPECT_FALSE(IsInsideAngle(CVector3D(-1, 1, 0), a, b, c));
    // A point on a leg is not inside.
    EXPECT_FALSE(IsInsideAngle(CVector3D(0.5f, 0, 0), a, b, c));
    // The legs form a straight line, so neither side is the inside and the answer is false.
    EXPECT_FALSE(IsInsideAngle(CVector3D(0.5f, 0.5f, 0), a, b, CVector3D(-1, 0, 0)));
}

TEST(GeometryTestsTest, IsPointInPolygon)
{
    const CVector3D s0(0, 0, 0), s1(10, 0, 0), s2(10, 10, 0), s3(0, 10, 0);
    // The routine takes an array of pointers to vertices, so the vertices named here must outlive
    // the calls.
    const CVector3D* square[] = {&s0, &s1, &s2, &s3};
    const CVector3D t0(0, 0, 0), t1(10, 0, 0), t2(0, 10, 0);
    const CVector3D* triangle[] = {&t0, &t1, &t2};
    // An L: the notch is the upper right quarter.
    const CVector3D l0(0, 0, 0), l1(10, 0, 0), l2(10, 5, 0), l3(5, 5, 0), l4(5, 10, 0), l5(0, 10, 0);
    const CVector3D* ell[] = {&l0, &l1, &l2, &l3, &l4, &l5};
    // A node on the first side: the first three vertices lie on one line.
    const CVector3D m1(5, 0, 0);
    // A normal taken from the first three vertices would be zero here.
    const CVector3D* noded[] = {&s0, &m1, &s1, &s2, &s3};
    // Upright in the plane y = 0, and tilted in the plane z = y.
    const CVector3D u1(10, 0, 0), u2(10, 0, 10), u3(0, 0, 10);
    // Seen from above, this square collapses to a line, so the inside test cannot simply drop z.
    const CVector3D* upright[] = {&s0, &u1, &u2, &u3};
    const CVector3D k2(10, 10, 10), k3(0, 10, 10);
    const CVector3D* tilted[] = {&s0, &s1, &k2, &k3};

    // For the tilted square the box spans z from 0 to 10, so the plane test decides: 5.005 is
    // about 0.0035 off the plane and passes, 5.1 is about 0.07 off and fails. The last case tests
    // a point on the line between the two vertices counted, yet fewer than three vertices hold
    // nothing.
    struct Case {
        const char* what;
        const CVector3D* const* vertices;
        int count;
        CVector3D p;
        bool expected;
    } cases[] = {
        {"square centre", square, 4, CVector3D(5, 5, 0), true},
        {"tilted, within the plane tolerance", tilted, 4, CVector3D(5, 5, 5.005f), true},
        {"tilted, off the plane", tilted, 4, CVector3D(5, 5, 5.1f), false},
        // The box of a flat polygon has no thickness, whatever the plane tolerance.
        {"level, a little above", square, 4, CVector3D(5, 5, 0.005f), false},
        {"off the plane", square, 4, CVector3D(5, 5, 0.5f), false},
        {"outside the box", square, 4, CVector3D(11, 5, 0), false},
        {"on a side", square, 4, CVector3D(10, 5, 0), true},
        {"on a corner", square, 4, CVector3D(0, 0, 0), true},
        {"inside the triangle", triangle, 3, CVector3D(2, 2, 0), true},
        {"in the box, beyond the hypotenuse", triangle, 3, CVector3D(8, 8, 0), false},
        {"L arm", ell, 6, CVector3D(2, 8, 0), true},
        {"L notch", ell, 6, CVector3D(8, 8, 0), false},
        {"noded square", noded, 5, CVector3D(5, 5, 0), true},
        {"upright square", upright, 4, CVector3D(5, 0, 5), true},
        {"upright square, outside", upright, 4, CVector3D(5, 0, 12), false},
        {"too few vertices", square, 2, CVector3D(5, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, IsPointInPolygon(c.p, c.vertices, c.count)) << c.what;
}

TEST(GeometryTestsTest, DecomposeOnTwoVectors)
{
    const CVector3D a(1, 0, 0), b(1, 1, 0);
    float s = 0, t = 0;
    // The vectors are not at right angles, so a plain projection would be wrong: the target is (5,
    // 3, 0), whose product with a is 5, not the weight 2.
    EXPECT_TRUE(DecomposeOnTwoVectors(a * 2.0f + b * 3.0f, a, b, s, t));
    EXPECT_FLOAT_EQ(2.0f, s);
    EXPECT_FLOAT_EQ(3.0f, t);
    // The part off the plane of a and b is dropped.
    EXPECT_TRUE(DecomposeOnTwoVectors(CVector3D(5, 3, 8), a, b, s, t));
    EXPECT_FLOAT_EQ(2.0f, s);
    EXPECT_FLOAT_EQ(3.0f, t);
    // Parallel vectors give no unique weights. Unlike the routines that leave their output alone
    // on failure, this one sets both weights to 0.
    EXPECT_FALSE(DecomposeOnTwoVectors(CVector3D(1, 2, 3), a, a * 4.0f, s, t));
    EXPECT_EQ(0.0f, s);
    EXPECT_EQ(0.0f, t);
}

TEST(GeometryTestsTest, BasisExpansionAndProjection)
{
    const CVector3D ex(0, 0, 1), ey(1, 0, 0), ez(0, 1, 0);
    CVector3D out;
    // Weights times axes: 1 * ex + 2 * ey + 3 * ez = (2, 3, 1). The whole numbers are exact in
    // float, so equality is safe to ask for.
    EXPECT_EQ(CVector3D(2, 3, 1), ExpandInBasis(out, ex, ey, ez, CVector3D(1, 2, 3)));
    EXPECT_EQ(out, ExpandInBasis(ex, ey, ez, CVector3D(1, 2, 3)));

    const CVector3D origin(10, 20, 30);
    // Must be made before the next call, which overwrites out.
    const CVector3D p = origin + out;
    // Each coordinate is the product of p - origin = (2, 3, 1) with one axis. That undoes
    // ExpandInBasis because these axes are of unit length and mutually perpendicular.
    EXPECT_EQ(CVector3D(1, 2, 3), ProjectOnBasis(out, origin, ex, ey, ez, p));
    EXPECT_EQ(CVector3D(1, 2, 3), ProjectOnBasis(origin, ex, ey, ez, p));
}

TEST(GeometryTestsTest, MirrorPointInPlane)
{
    CVector3D out(9, 9, 9);
    // The plane passes through the second argument, and its normal runs from there to the third,
    // so only the direction of (0, 0, 3) matters. The point is 2 above z = 1 and lands 2 below it,
    // at -1.
    EXPECT_TRUE(MirrorPointInPlane(CVector3D(1, 2, 3), CVector3D(0, 0, 1), CVector3D(0, 0, 4), out));
    ExpectNear(CVector3D(1, 2, -1), out);

    CVector3D untouched(9, 9, 9);
    // Both plane points are the same, which leaves no normal: the call is refused and the output
    // kept.
    EXPECT_FALSE(MirrorPointInPlane(CVector3D(1, 2, 3), CVector3D(1, 1, 1), CVector3D(1, 1, 1), untouched));
    EXPECT_EQ(CVector3D(9, 9, 9), untouched);
}

TEST(GeometryTestsTest, RotatePointAboutAxis)
{
    // Not const, because the routine normalises the direction in place; the check below expects
    // (0, 0, 1) back.
    CVector3D direction(0, 0, 2);
    CVector3D out;
    // The angle is in degrees, counter-clockwise when looking against the axis: x turns to y.
    EXPECT_TRUE(RotatePointAboutAxis(CVector3D(1, 0, 0), direction, CVector3D::Origin, 90, out));
    ExpectNear(CVector3D(0, 1, 0), out);
    EXPECT_EQ(CVector3D(0, 0, 1), direction);

    // Axis through (1, 1, 0); out may be the point itself.
    CVector3D p(2, 1, 3);
    CVector3D up(0, 0, 1);
    // Relative to the axis the point is (1, 0, 3); it turns to (0, 1, 3), which is (1, 2, 3) again
    // after moving back.
    RotatePointAboutAxis(p, up, CVector3D(1, 1, 0), 90, p);
    ExpectNear(CVector3D(1, 2, 3), p);

    CVector3D onAxis(7, 7, 7);
    // A point on the axis is a success and comes back exactly, not just within rounding.
    EXPECT_TRUE(RotatePointAboutAxis(CVector3D(1, 1, 5), up, CVector3D(1, 1, 0), 30, onAxis));
    EXPECT_EQ(CVector3D(1, 1, 5), onAxis);

    CVector3D zero;
    CVector3D untouched(7, 7, 7);
    EXPECT_FALSE(RotatePointAboutAxis(CVector3D(1, 0, 0), zero, CVector3D::Origin, 90, untouched));
    EXPECT_EQ(CVector3D(7, 7, 7), untouched);

    // The same as the vector's own rotation.
    CVector3D axis(1, 2, 3);
    CVector3D viaFunction;
    RotatePointAboutAxis(CVector3D(4, -1, 2), axis, CVector3D(1, 0, 1), 37, viaFunction);
    CVector3D viaVector(4, -1, 2);
    // The member takes the axis point before the direction, the reverse of the function. It gets a
    // fresh (1, 2, 3) because axis was changed by the call above.
    viaVector.RotateAboutAxis(CVector3D(1, 0, 1), CVector3D(1, 2, 3), 37);
    ExpectNear(viaVector, viaFunction);
}

TEST(GeometryTestsTest, RotationAngleOfAxes)
{
    EXPECT_EQ(0.0f, RotationAngleOfAxes(0, 0, 0));
    EXPECT_NEAR(0.5f, RotationAngleOfAxes(0.5f, 0, 0), 1e-6f);
    // The result is the size of the turn in radians, so a negative angle gives a positive result.
    EXPECT_NEAR(0.5f, RotationAngleOfAxes(0, -0.5f, 0), 1e-6f);
    EXPECT_NEAR(0.5f, RotationAngleOfAxes(0, 0, 0.5f), 1e-6f);

    // Against the trace of Rx Ry Rz made as matrices.
    const float ax = 0.3f, ay = -0.4f, az = 0.5f;
    const CMatrix3x3 rx(1, 0, 0, 0, std::cos(ax), -std::sin(ax), 0, std::sin(ax), std::cos(ax));
    const CMatrix3x3 ry(std::cos(ay), 0, std::sin(ay), 0, 1, 0, -std::sin(ay), 0, std::cos(ay));
    const CMatrix3x3 rz(std::cos(az), -std::sin(az), 0, std::sin(az), std::cos(az), 0, 0, 0, 1);
    const CMatrix3x3 r = rx * ry * rz;
    // The trace of a rotation by t is 1 + 2 cos t, which is solved for t here. The three angles
    // are all non-zero, so their mixed terms count, which the single-axis checks cannot show.
    const float expected = std::acos((r(0, 0) + r(1, 1) + r(2, 2) - 1.0f) * 0.5f);
    EXPECT_NEAR(expected, RotationAngleOfAxes(ax, ay, az), 1e-5f);
}

TEST(GeometryTestsTest, BisectorConstructions)
{
    const CVector3D a(10, 0, 0), b(0, 10, 0), c(0, 0, 0);
    CVector3D out;
    // The last point is the corner. The distance is measured along the bisector, so sqrt(2) gives
    // (1, 1, 0).
    ExpectNear(CVector3D(1, 1, 0), OffsetAlongBisector(out, std::sqrt(2.0f), a, b, c));

    // O one unit along the bisector; the result lies x / sin(half the angle
    // AOB) beyond it.
    const CVector3D u = Normalize(CVector3D(1, 1, 0));
    const CVector3D o = u;
    const float angle = std::acos(DotProduct(Normalize(a - o), Normalize(b - o)));
    BisectorPointByAngle(out, 1.0f, a, b, c);
    // Angle AOB is about 98.7 degrees, wider than the right angle at the corner, so the offset is
    // 1 / sin(49.35) = 1.318 and not sqrt(2).
    ExpectNear(o + u * (1.0f / std::sin(angle / 2)), out);
}

TEST(GeometryTestsTest, ProjectOntoArc)
{
    CVector3D p1(10, 0, 0), p2(0, 10, 0), c(0, 0, 0);
    const float x = 1.0f;
    // The arc's centre, at distance x from the corner along the bisector. x is also the arc's
    // radius.
    const CVector3D o = Normalize(CVector3D(1, 1, 0)) * x;
    const CVector3D f1 = Normalize(p1 - o);
    // Together with f1 and the plane normal this makes the frame used by the routine; g points to
    // the side of p2.
    const CVector3D g = Normalize(CrossProduct(CVector3D::UnitZ, f1));
    // Q half-way between the frame's first two axes, 3 units up.
    CVector3D q = o + (f1 + g) * 2.0f + CVector3D(0, 0, 3);
    // Saved because the call overwrites p1, and the check needs the original position.
    const CVector3D p1Before = p1;
    bool inRange = false;
    CVector3D out;
    ProjectOntoArc(out, x, p1, p2, c, q, inRange);
    EXPECT_TRUE(inRange);
    // The height of 3 is dropped and the point is pulled to radius x: (2, 2) in the frame becomes
    // (0.7071, 0.7071).
    ExpectNear(o + (f1 + g) * (x * std::sqrt(0.5f)), out);
    // Every point is replaced by its frame coordinates.
    ExpectNear(CVector3D(2, 2, 3), q);
    ExpectNear(CVector3D((p1Before - o).Length(), 0, 0), p1);
    EXPECT_NEAR(0.0f, p2.z, 1e-5f);
    EXPECT_GT(p2.y, 0.0f);
    // The corner is the origin, so its offset from o is simply -o.
    ExpectNear(CVector3D(DotProduct(f1, -o), DotProduct(g, -o), 0), c);

    // Behind the first leg: out of range.
    CVector3D r1(10, 0, 0), r2(0, 10, 0), rc(0, 0, 0);
    // At minus 45 degrees in the frame, on the side of f1 away from p2. The flag is preset to true
    // so that the refusal has to be written.
    CVector3D behind = o + f1 - g;
    inRange = true;
    ProjectOntoArc(out, x, r1, r2, rc, behind, inRange);
    EXPECT_FALSE(inRange);
}

TEST(GeometryTestsTest, ProjectOntoArcRangeIsTwiceTheArcAngle)
{
    // A sharp corner of 30 degrees, so that twice the angle P1 O P2 stays
    // below a half turn.
    const CVector3D leg2(10 * std::cos(0.5235988f), 10 * std::sin(0.5235988f), 0);
    const CVector3D o = Normalize(Normalize(CVector3D(10, 0, 0)) + Normalize(leg2)) * 2.0f;
    const CVector3D f1 = Normalize(CVector3D(10, 0, 0) - o);
    const CVector3D g = Normalize(CrossProduct(CVector3D::UnitZ, f1));
    const float arc = std::acos(DotProduct(f1, Normalize(leg2 - o)));
    // With these legs the arc angle is about 37 degrees, so the widest case lies at about 82.
    ASSERT_LT(2.2f * arc, 3.1f);
    struct Case {
        float angle;
        bool inRange;
    } cases[] = {{0.5f * arc, true}, {1.5f * arc, true}, {1.95f * arc, true}, {2.2f * arc, false}, {-0.1f, false}};
    for (const Case& c : cases) {
        // Made anew for each case, since the call replaces the points with their frame
        // coordinates.
        CVector3D p1(10, 0, 0), p2 = leg2, corner(0, 0, 0);
        CVector3D q = o + f1 * (5 * std::cos(c.angle)) + g * (5 * std::sin(c.angle));
        // Preset to the wrong answer, so the check fails if the flag is never written.
        bool inRange = !c.inRange;
        CVector3D out;
        ProjectOntoArc(out, 2.0f, p1, p2, corner, q, inRange);
        EXPECT_EQ(c.inRange, inRange) << "at " << c.angle / arc << " times the arc angle";
        // The projected point lies on the circle whether or not the angle is in range.
        EXPECT_NEAR(2.0f, (out - o).Length(), 1e-5f);
    }
}

TEST(GeometryTestsTest, IsPointInRect)
{
    // Rectangles are x1, y1, x2, y2. A right edge one less than the left means an empty rectangle
    // and is not swapped, so neither 9 nor 10 is inside; with 5 the edges are exchanged and the
    // range becomes 5 to 10.
    const std::int32_t noSwap[4] = {10, 10, 9, 20};
    const std::int32_t swapped[4] = {10, 10, 5, 20};
    const std::int32_t upsideDown[4] = {0, 20, 10, 0};
    // The width is 2^32 - 1, which does not fit in 32 bits. Wrapped round it would be -1, the same
    // as the empty rectangle above, and the point (0, 5) would be lost.
    const std::int32_t huge[4] = {std::numeric_limits<std::int32_t>::min(), 0,
                                  std::numeric_limits<std::int32_t>::max(), 10};
    // Edges count as inside unless strict is set: x = 5 passes without it and fails with it, and
    // under strict y = 10 fails while 11 passes.
    struct Case {
        const std::int32_t* rect;
        std::int32_t x, y;
        bool strict, expected;
    } cases[] = {
        {noSwap, 9, 15, false, false},     {noSwap, 10, 15, false, false},   {swapped, 7, 15, false, true},
        {swapped, 4, 15, false, false},    {swapped, 5, 15, false, true},    {swapped, 5, 15, true, false},
        {swapped, 7, 10, true, false},     {swapped, 7, 11, true, true},     {upsideDown, 5, 10, false, true},
        {upsideDown, 5, 21, false, false}, {huge, 0, 5, false, true},        {huge, 0, 11, false, false},
    };
    for (const Case& c : cases) {
        const std::int32_t point[2] = {c.x, c.y};
        EXPECT_EQ(c.expected, IsPointInRect(c.rect, point, c.strict))
            << c.rect[0] << "," << c.rect[1] << "," << c.rect[2] << "," << c.rect[3] << " point " << c.x << ","
            << c.y;
    }
}
