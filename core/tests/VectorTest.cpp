/*
 * Checks the float vectors of two, three and four components and the quaternion, from memory
 * layout and arithmetic to rotation, mirroring and conversion to and from matrices. Results that
 * floats hold exactly are compared with ==, while those that pass through roots or trigonometry go
 * through ExpectNear. The rotating and mirroring methods change the vector they are called on and
 * take degrees, whereas the coordinate setters take radians. Zero-length input is not handled
 * alike: some operations leave the vector unchanged, others give non-finite components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Matrix3x3.h"
#include "Matrix4x4.h"
#include "Quaternion.h"
#include "Vector2D.h"
#include "Vector3D.h"
#include "Vector4D.h"

namespace {

// An absolute tolerance, suited to components of about one to ten; larger values would need a
// wider one.
constexpr float Eps = 1e-6f;

void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = Eps)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// Compares component by component, so q and -q differ here although they are the same rotation.
// Callers that may get either sign must align it first.
void ExpectNear(const CQuaternion& expected, const CQuaternion& actual, float tol = Eps)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
    EXPECT_NEAR(expected.w, actual.w, tol);
}

} // namespace

TEST(VectorTest, LayoutIsExactlyTheFloats)
{
    // No padding and no hidden members: an added field or virtual method would break code that
    // reads an array of points as plain floats.
    static_assert(sizeof(CVector3D) == 3 * sizeof(float));
    static_assert(std::is_trivially_copyable_v<CVector3D> && std::is_trivially_copyable_v<CQuaternion>);
    // Arrays go to the graphics library as consecutive floats.
    CVector3D points[2] = {CVector3D(1, 2, 3), CVector3D(4, 5, 6)};
    float raw[6];
    std::memcpy(raw, points, sizeof points);
    EXPECT_EQ(1.0f, raw[0]);
    EXPECT_EQ(3.0f, raw[2]);
    // The fourth float is x of the second point, so there is no gap between elements.
    EXPECT_EQ(4.0f, raw[3]);
    EXPECT_EQ(points[1].Data()[2], 6.0f);
}

TEST(VectorTest, NamedConstants)
{
    EXPECT_EQ(CVector3D(0, 0, 0), CVector3D::Origin);
    EXPECT_EQ(CVector3D(1, 0, 0), CVector3D::UnitX);
    EXPECT_EQ(CVector3D(0, 1, 0), CVector3D::UnitY);
    EXPECT_EQ(CVector3D(0, 0, 1), CVector3D::UnitZ);
    EXPECT_EQ(0.0f, CVector2D::Origin.x);
    EXPECT_EQ(0.0f, CVector2D::Origin.y);
    EXPECT_EQ(1.0f, CVector2D::UnitX.x);
    EXPECT_EQ(0.0f, CVector2D::UnitX.y);
    EXPECT_EQ(1.0f, CVector2D::UnitY.y);
    EXPECT_EQ(CVector3D(), CVector3D::Origin);
}

TEST(VectorTest, ConstructionAndAccess)
{
    const float raw[3] = {7, 8, 9};
    EXPECT_EQ(CVector3D(7, 8, 9), CVector3D(raw));
    EXPECT_EQ(CVector3D(1, 2, 0), CVector3D(CVector2D(1, 2)));

    CVector3D v(4, 5, 6);
    // Assigning a 2D vector also clears z: the old 6 must become 0, not stay.
    v = CVector2D(1, 2);
    EXPECT_EQ(CVector3D(1, 2, 0), v);

    v[0] = 10;
    v[2] = 30;
    EXPECT_EQ(CVector3D(10, 2, 30), v);
    const CVector3D& cv = v;
    EXPECT_EQ(2.0f, cv[1]);
    EXPECT_EQ(&v.x, v.Data());
    // Set returns the vector, so the call can be used in an expression.
    EXPECT_EQ(CVector3D(-1, 0, 5), v.Set(-1, 0, 5));
}

TEST(VectorTest, Arithmetic)
{
    const CVector3D a(1, 2, 3);
    const CVector3D b(4, -5, 6);
    EXPECT_EQ(CVector3D(5, -3, 9), a + b);
    EXPECT_EQ(CVector3D(-3, 7, -3), a - b);
    EXPECT_EQ(CVector3D(2, 4, 6), a * 2.0f);
    EXPECT_EQ(a * 2.0f, ScaleVector(2.0f, a));
    EXPECT_EQ(CVector3D(0.5f, 1, 1.5f), a / 2.0f);

    CVector3D c = a;
    c += b;
    EXPECT_EQ(a + b, c);
    c -= b;
    EXPECT_EQ(a, c);
    (c *= 3.0f) /= 2.0f;
    EXPECT_EQ(CVector3D(1.5f, 3, 4.5f), c);
    // ScaleBy changes the vector it is called on, hence the copies of a.
    EXPECT_EQ(CVector3D(2, -6, 12), CVector3D(a).ScaleBy(2, -3, 4));
    EXPECT_EQ(CVector3D(4, -10, 18), CVector3D(a).ScaleBy(b));

    EXPECT_FLOAT_EQ(4 - 10 + 18, DotProduct(a, b));
    EXPECT_EQ(CVector3D::UnitZ, CrossProduct(CVector3D::UnitX, CVector3D::UnitY));
    // Traced by component: 2 * 6 - 3 * (-5) = 27, 3 * 4 - 1 * 6 = 6 and 1 * (-5) - 2 * 4 = -13.
    EXPECT_EQ(CVector3D(27, 6, -13), CrossProduct(a, b));
    EXPECT_FLOAT_EQ(5.0f, CVector3D(3, 0, 4).Length());

    // A zero divisor is not tested.
    EXPECT_TRUE(std::isinf((a / 0.0f).x));
}

TEST(VectorTest, UnaryMinusFlipsEverySignBit)
{
    const CVector3D n = -CVector3D(0, 1, -2);
    // The sign bit is tested because -0 == 0 holds. Negation written as 0 - x would give +0 here.
    EXPECT_TRUE(std::signbit(n.x));
    EXPECT_EQ(-1.0f, n.y);
    EXPECT_EQ(2.0f, n.z);
}

TEST(VectorTest, EqualityIsExact)
{
    const CVector3D a(1, 2, 3);
    // One float step above 2: a comparison with any tolerance would call the vectors equal.
    const CVector3D b(1, std::nextafter(2.0f, 3.0f), 3);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == CVector3D(1, 2, 3));

    // NaN differs from itself, so a vector holding one is not equal even to itself, and != must
    // agree with that.
    const CVector3D withNan(1, std::numeric_limits<float>::quiet_NaN(), 3);
    EXPECT_FALSE(withNan == withNan);
    EXPECT_TRUE(withNan != withNan);
}

TEST(VectorTest, NormalizeLeavesZeroUnchanged)
{
    // Only the 3D Normalize passes a zero vector through. The 2D, 4D and quaternion forms below
    // yield non-finite components, so their callers must rule out zero length beforehand.
    EXPECT_EQ(CVector3D(0, 0, 0), Normalize(CVector3D(0, 0, 0)));
    ExpectNear(CVector3D(0.6f, 0, -0.8f), Normalize(CVector3D(3, 0, -4)));

    const CVector2D zero2 = CVector2D::Normalized(CVector2D(0, 0));
    EXPECT_FALSE(std::isfinite(zero2.x));
    EXPECT_FALSE(std::isfinite(zero2.y));
    const CVector4D zero4 = CVector4D::Normalized(CVector4D(0, 0, 0, 0));
    EXPECT_FALSE(std::isfinite(zero4.w));
    EXPECT_FALSE(std::isfinite(CQuaternion::Normalized(CQuaternion(0, 0, 0, 0)).w));
}

TEST(VectorTest, IsZeroWithTolerance)
{
    // The tolerance applies to each component and includes the limit itself. The length of this
    // vector is about 0.0014, which a test of the length would reject.
    EXPECT_TRUE(CVector3D(0.001f, -0.001f, 0).IsZero(0.001f));
    EXPECT_FALSE(CVector3D(0, 0, -0.0011f).IsZero(0.001f));
    EXPECT_TRUE(CVector3D().IsZero(0.0f));
    // A NaN component must not pass as zero, however wide the tolerance.
    EXPECT_FALSE(CVector3D(std::numeric_limits<float>::quiet_NaN(), 0, 0).IsZero(1.0f));
}

// The result is 0 for equal and also for opposite vectors, where the half angle is 90 degrees and
// the tangent has no finite value. A caller cannot tell these two cases apart by the result.
TEST(VectorTest, TanHalfAngle)
{
    struct Case {
        CVector3D a, b;
        float expected;
    } cases[] = {
        {CVector3D::UnitX, CVector3D::UnitX, 0.0f},
        {CVector3D::UnitX, CVector3D::UnitY, 1.0f},
        {CVector3D::UnitX, -CVector3D::UnitX, 0.0f},
        // 60 degrees between the vectors: tan 30.
        {CVector3D::UnitX, CVector3D(0.5f, std::sqrt(3.0f) / 2, 0), 1.0f / std::sqrt(3.0f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, TanHalfAngle(c.a, c.b), 1e-6f);
}

TEST(VectorTest, CoordinateSetters)
{
    const float halfPi = 1.5707964f;
    CVector3D v;
    // Arguments are radius, angle about Z and height: at a quarter turn, radius 2 lies on the Y
    // axis.
    ExpectNear(CVector3D(0, 2, 5), v.SetCylindrical(2, halfPi, 5));
    ExpectNear(CVector3D(-3, 0, 1), v.SetCylindrical(3, 2 * halfPi, 1));
    // Azimuth 90, elevation 0, then elevation 90.
    ExpectNear(CVector3D(0, 2, 0), v.SetSpherical(2, halfPi, 0));
    ExpectNear(CVector3D(0, 0, 2), v.SetSpherical(2, 0, halfPi));
    // The first argument is the radius of the torus, the third that of its tube. At tube angle 0
    // the point lies at 2 + 1 = 3 from the axis; at 90 degrees it is 2 from the axis and 1 up.
    ExpectNear(CVector3D(3, 0, 0), v.SetToroidal(2, 0, 1, 0));
    ExpectNear(CVector3D(2, 0, 1), v.SetToroidal(2, halfPi, 1, 0));
    // The last angle turns about the torus axis.
    ExpectNear(CVector3D(0, 3, 0), v.SetToroidal(2, 0, 1, halfPi));
}

TEST(VectorTest, BasisChanges)
{
    // A basis turned by 90 degrees about Z.
    const CVector3D ex(0, 1, 0), ey(-1, 0, 0), ez(0, 0, 1);
    // LocalToGlobal sums the axes weighted by the components: 1 * ex + 2 * ey + 3 * ez = (-2, 1,
    // 3). GlobalToLocal takes the dot product with each axis, which undoes this only for
    // perpendicular unit axes. Both calls change v, so the second check starts from the result of
    // the first.
    CVector3D v(1, 2, 3);
    EXPECT_EQ(CVector3D(-2, 1, 3), v.LocalToGlobal(ex, ey, ez));
    EXPECT_EQ(CVector3D(1, 2, 3), v.GlobalToLocal(ex, ey, ez));

    // The source may be the vector itself.
    EXPECT_EQ(CVector3D(-2, 1, 3), v.SetFromBasis(ex, ey, ez, v));
    CVector3D w;
    EXPECT_EQ(CVector3D(2, -1, 3), w.SetFromBasis(ex, ey, ez, CVector3D(-1, -2, 3)));
}

TEST(VectorTest, RotateAboutAxesTurnsRightHandedInOrder)
{
    struct Case {
        CVector3D point;
        float ax, ay, az;
        CVector3D expected;
    } cases[] = {
        {CVector3D(0, 1, 0), 90, 0, 0, CVector3D(0, 0, 1)},
        {CVector3D(1, 0, 0), 0, 0, 90, CVector3D(0, 1, 0)},
        {CVector3D(0, 0, 1), 0, 90, 0, CVector3D(1, 0, 0)},
        {CVector3D(1, 2, 3), 0, 0, 180, CVector3D(-1, -2, 3)},
        // X first, then Y: (0, 1, 0) -> (0, 0, 1) -> (1, 0, 0).
        {CVector3D(0, 1, 0), 90, 90, 0, CVector3D(1, 0, 0)},
        // Z first would give (-1, 0, 0).
        {CVector3D(0, 1, 0), -90, 0, 90, CVector3D(0, 0, -1)},
    };
    for (const Case& c : cases) {
        CVector3D p = c.point;
        p.RotateAboutAxes(c.ax, c.ay, c.az);
        ExpectNear(c.expected, p);
    }

    // Relative to the centre (1, 1, 0) the point is (1, 0, 7). A quarter turn about Z makes that
    // (0, 1, 7), and adding the centre gives (1, 2, 7).
    CVector3D p(2, 1, 7);
    p.RotateAboutAxes(CVector3D(1, 1, 0), 0, 0, 90);
    ExpectNear(CVector3D(1, 2, 7), p);
}

TEST(VectorTest, RotateAboutAxesShiftsUnlessTheCentreIsTheOriginConstant)
{
    // Subtracting and adding a zero centre turns -0 into +0; the constant
    // itself skips the shift.
    CVector3D kept(-0.0f, 1, 0);
    kept.RotateAboutAxes(CVector3D::Origin, 90, 0, 0);
    EXPECT_TRUE(std::signbit(kept.x));

    CVector3D shifted(-0.0f, 1, 0);
    // Equal in value to the constant but another object, so the shift does take place: -0 + 0
    // gives +0. The sign of zero is the only trace of which path was taken.
    const CVector3D copyOfOrigin = CVector3D::Origin;
    shifted.RotateAboutAxes(copyOfOrigin, 90, 0, 0);
    EXPECT_FALSE(std::signbit(shifted.x));

    CVector3D byDefault(-0.0f, 1, 0);
    byDefault.RotateAboutAxes(90, 0, 0);
    EXPECT_TRUE(std::signbit(byDefault.x));

    // All angles zero: nothing turns.
    CVector3D still(1, 2, 3);
    EXPECT_EQ(CVector3D(1, 2, 3), still.RotateAboutAxes(0, 0, 0));
}

TEST(VectorTest, RotateAboutAxis)
{
    CVector3D p(1, 0, 0);
    // The axis need not have unit length; only its direction counts.
    p.RotateAboutAxis(CVector3D::Origin, CVector3D(0, 0, 2), 90);
    ExpectNear(CVector3D(0, 1, 0), p);

    CVector3D q(2, 0, 5);
    q.RotateAboutAxis(CVector3D(1, 0, 0), CVector3D(0, 0, -1), 180);
    ExpectNear(CVector3D(0, 0, 5), q);

    // Right-handed about the directed axis: turning about -Z goes clockwise.
    CVector3D r(1, 0, 0);
    r.RotateAboutAxis(CVector3D::Origin, CVector3D(0, 0, -1), 90);
    ExpectNear(CVector3D(0, -1, 0), r);

    // A zero axis has no direction, so the point stays exactly where it was and no NaN arises.
    CVector3D zeroAxis(1, 2, 3);
    zeroAxis.RotateAboutAxis(CVector3D(5, 5, 5), CVector3D(0, 0, 0), 45);
    EXPECT_EQ(CVector3D(1, 2, 3), zeroAxis);

    CVector3D onAxis(1, 1, 7);
    // A point on the axis is compared exactly: it must come back without rounding.
    onAxis.RotateAboutAxis(CVector3D(1, 1, 0), CVector3D(0, 0, 1), 45);
    EXPECT_EQ(CVector3D(1, 1, 7), onAxis);
}

TEST(VectorTest, MirrorInPlane)
{
    CVector3D p(1, 2, 3);
    // Takes a point of the plane and its normal, which may have any length other than zero.
    p.MirrorInPlane(CVector3D::Origin, CVector3D(0, 0, 5));
    ExpectNear(CVector3D(1, 2, -3), p);

    CVector3D q(0, 0, 0);
    // The plane is z = 1 and the point lies 1 below it, so it moves by twice that distance to z =
    // 2.
    q.MirrorInPlane(CVector3D(0, 0, 1), CVector3D(0, 0, 1));
    ExpectNear(CVector3D(0, 0, 2), q);

    CVector3D unchanged(1, 2, 3);
    // Without a normal there is no plane, and the point is left alone.
    unchanged.MirrorInPlane(CVector3D(9, 9, 9), CVector3D::Origin);
    EXPECT_EQ(CVector3D(1, 2, 3), unchanged);
}

TEST(VectorTest, Vector2D)
{
    const CVector2D a(3, 4);
    const CVector2D b(1, -2);
    EXPECT_EQ(4.0f, (a + b).x);
    EXPECT_EQ(6.0f, (a - b).y);
    EXPECT_EQ(-3.0f, (-a).x);
    EXPECT_EQ(8.0f, (a * 2.0f).y);
    EXPECT_EQ(1.5f, (a / 2.0f).x);
    EXPECT_FLOAT_EQ(-5.0f, a.Dot(b));
    EXPECT_FLOAT_EQ(5.0f, a.Length());
    EXPECT_FLOAT_EQ(std::sqrt(4.0f + 36.0f), a.Distance(b));
    // A quarter turn counter-clockwise: (x, y) becomes (-y, x).
    const CVector2D perp = CVector2D::Perpendicular(a);
    EXPECT_EQ(-4.0f, perp.x);
    EXPECT_EQ(3.0f, perp.y);
    EXPECT_FLOAT_EQ(0.6f, CVector2D::Normalized(a).x);

    CVector2D c = a;
    ((c += b) -= a) *= 3.0f;
    // The chained operators above must all act on c itself: a + b - a leaves (1, -2), and times 3
    // that is (3, -6).
    EXPECT_EQ(3.0f, c.x);
    EXPECT_EQ(-6.0f, c.y);
    c /= 3.0f;
    EXPECT_EQ(-2.0f, c.y);
}

TEST(VectorTest, Vector4D)
{
    // Components that are not given become 0, w included, whereas a quaternion made from a shorter
    // vector gets w = 1.
    const CVector4D from2(CVector2D(1, 2));
    EXPECT_EQ(0.0f, from2.z);
    EXPECT_EQ(0.0f, from2.w);
    const CVector4D from3(CVector3D(1, 2, 3));
    EXPECT_EQ(3.0f, from3.z);
    EXPECT_EQ(0.0f, from3.w);
    const CVector4D withW(CVector3D(1, 2, 3), 1.0f);
    EXPECT_EQ(1.0f, withW.w);

    EXPECT_FLOAT_EQ(1 + 4 + 9 + 0, from3.Dot(withW));
    EXPECT_FLOAT_EQ(2.0f, CVector4D(1, 1, 1, 1).Length());
    EXPECT_FLOAT_EQ(1.0f, from3.Distance(withW));
    EXPECT_FLOAT_EQ(0.5f, CVector4D::Normalized(CVector4D(1, 1, 1, 1)).w);
}

TEST(VectorTest, QuaternionProductIsHamiltons)
{
    // The scalar part w comes last, so these are the three imaginary units.
    const CQuaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    ExpectNear(k, i * j);
    // Swapping the factors flips the sign: the product does not commute, and the order of
    // rotations matters.
    ExpectNear(CQuaternion(0, 0, -1, 0), j * i);
    ExpectNear(CQuaternion(0, 0, 0, -1), i * i);
    ExpectNear(CQuaternion(0, 0, 0, -1), i * j * k);

    // The other factor goes on the right.
    CQuaternion p = i;
    p *= j;
    ExpectNear(k, p);

    const CQuaternion q(1, 2, 3, 4);
    ExpectNear(CQuaternion(-1, -2, -3, 4), CQuaternion::Conjugate(q));
    EXPECT_FLOAT_EQ(30.0f, q.Dot(q));
    EXPECT_FLOAT_EQ(std::sqrt(30.0f), q.Norm());
    // A quaternion times its conjugate leaves the squared norm in w: 1 + 4 + 9 + 16 = 30.
    ExpectNear(CQuaternion(0, 0, 0, 30), q * CQuaternion::Conjugate(q));
    EXPECT_FLOAT_EQ(1.0f, CQuaternion::Normalized(q).Norm());

    CQuaternion r = q;
    r += CQuaternion(1, 1, 1, 1);
    ExpectNear(CQuaternion(2, 3, 4, 5), r);
    r -= CQuaternion(2, 2, 2, 2);
    ExpectNear(CQuaternion(0, 1, 2, 3), r);
    r *= 2.0f;
    ExpectNear(CQuaternion(0, 2, 4, 6), r);
    r /= 4.0f;
    ExpectNear(CQuaternion(0, 0.5f, 1, 1.5f), r);
}

TEST(VectorTest, QuaternionConstruction)
{
    const CQuaternion a(CVector2D(1, 2));
    ExpectNear(CQuaternion(1, 2, 0, 1), a);
    ExpectNear(CQuaternion(1, 2, 3, 1), CQuaternion(CVector3D(1, 2, 3)));
    ExpectNear(CQuaternion(1, 2, 3, 0.5f), CQuaternion(CVector3D(1, 2, 3), 0.5f));
}

// For a half turn the trace is -1 and w is 0, so w cannot serve as the divisor and the largest
// diagonal element picks the component to start from. The quarter turn has trace 1 and w = sqrt(1
// + 1) / 2 = sqrt(0.5).
TEST(VectorTest, QuaternionFromRotationMatrixByBranch)
{
    struct Case {
        CMatrix3x3 matrix;
        CQuaternion expected;
    } cases[] = {
        {CMatrix3x3::Identity, CQuaternion(0, 0, 0, 1)},
        // 180 degrees about X, Y and Z: the second, third and fourth branch.
        {CMatrix3x3(1, 0, 0, 0, -1, 0, 0, 0, -1), CQuaternion(1, 0, 0, 0)},
        {CMatrix3x3(-1, 0, 0, 0, 1, 0, 0, 0, -1), CQuaternion(0, 1, 0, 0)},
        {CMatrix3x3(-1, 0, 0, 0, -1, 0, 0, 0, 1), CQuaternion(0, 0, 1, 0)},
        // 90 degrees about Z.
        {CMatrix3x3(0, -1, 0, 1, 0, 0, 0, 0, 1), CQuaternion(0, 0, std::sqrt(0.5f), std::sqrt(0.5f))},
    };
    for (const Case& c : cases)
        ExpectNear(c.expected, CQuaternion(c.matrix));
}

TEST(VectorTest, QuaternionAndMatrixAreInverse)
{
    // The quaternions are normalized because a rotation matrix keeps no length, so another length
    // could not come back. Together they reach the positive trace and each choice of largest
    // diagonal element.
    const CQuaternion cases[] = {
        CQuaternion::Normalized(CQuaternion(0.1f, 0.2f, 0.3f, 0.9f)),
        CQuaternion::Normalized(CQuaternion(0.7f, -0.1f, 0.2f, 0.1f)),  // trace below 0, m00 largest
        CQuaternion::Normalized(CQuaternion(0.1f, -0.8f, 0.2f, 0.05f)), // m11 largest
        CQuaternion::Normalized(CQuaternion(0.2f, 0.1f, 0.9f, -0.1f)),  // m22 largest
    };
    for (const CQuaternion& q : cases) {
        // The braces matter: with parentheses this line would declare a function taking a
        // parameter q.
        CQuaternion back{CMatrix3x3(q)};
        // q and -q are the same rotation.
        if (back.Dot(q) < 0)
            back *= -1.0f;
        ExpectNear(q, back, 1e-5f);

        CMatrix4x4 m4(q);
        m4(0, 3) = 5.0f; // a translation does not count
        CQuaternion back4(m4);
        if (back4.Dot(q) < 0)
            back4 *= -1.0f;
        ExpectNear(q, back4, 1e-5f);
    }
}
