/*
 * Checks the 2x2, 3x3 and 4x4 matrix classes against results worked out by hand or against
 * identities such as a * Inverse(a) = I. The groups depend on two conventions: numbers are stored
 * and listed row by row, and vectors are columns, so translation sits in the last column and the
 * right-hand factor acts first. Exact comparisons are used where the arithmetic has no rounding,
 * tolerances elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Matrix2x2.h"
#include "Matrix3x3.h"
#include "Matrix4x4.h"
#include "Quaternion.h"
#include "Vector3D.h"

namespace {

// N cannot be deduced from the arguments and must be given by the caller; one larger than the
// matrix would read outside it. The message names the element, since the loops share one check.
template <class M, int N>
void ExpectMatrixNear(const M& expected, const M& actual, float tol)
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            EXPECT_NEAR(expected(r, c), actual(r, c), tol) << "element (" << r << ", " << c << ")";
}

// These overloads pick the size from the matrix type, so the tests cannot pass a wrong N.
void ExpectNear(const CMatrix3x3& e, const CMatrix3x3& a, float tol = 1e-6f) { ExpectMatrixNear<CMatrix3x3, 3>(e, a, tol); }
void ExpectNear(const CMatrix4x4& e, const CMatrix4x4& a, float tol = 1e-6f) { ExpectMatrixNear<CMatrix4x4, 4>(e, a, tol); }
void ExpectNear(const CMatrix2x2& e, const CMatrix2x2& a, float tol = 1e-6f) { ExpectMatrixNear<CMatrix2x2, 2>(e, a, tol); }

// The rotation's action on a column vector, through its columns.
CVector3D Apply(const CMatrix3x3& m, const CVector3D& v)
{
    return m.ColumnX() * v.x + m.ColumnY() * v.y + m.ColumnZ() * v.z;
}

// The four numbers have a squared length of 1.02, so they must be normalised: the matrix
// constructors do not do it, and the inverse and determinant tests need a true rotation.
const CQuaternion SomeRotation = CQuaternion::Normalized(CQuaternion(0.3f, -0.5f, 0.2f, 0.8f));

} // namespace

TEST(MatrixTest, StorageIsRowByRow)
{
    // No padding and no hidden members: the memcpy below, and code that reads the elements as a
    // plain float array, depend on it.
    static_assert(sizeof(CMatrix2x2) == 4 * sizeof(float));
    static_assert(sizeof(CMatrix3x3) == 9 * sizeof(float));
    static_assert(sizeof(CMatrix4x4) == 16 * sizeof(float));
    const CMatrix3x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    float raw[9];
    std::memcpy(raw, &m, sizeof m);
    EXPECT_EQ(2.0f, raw[1]);
    EXPECT_EQ(4.0f, raw[3]);
    EXPECT_EQ(6.0f, m(1, 2));
    // The translation is the last column, at flat indices 3, 7 and 11.
    const CMatrix4x4 t(1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1);
    EXPECT_EQ(10.0f, t.Data()[3]);
    EXPECT_EQ(20.0f, t.m[7]);
    EXPECT_EQ(30.0f, t(2, 3));
}

TEST(MatrixTest, ZeroAndIdentityConstants)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const float one = r == c ? 1.0f : 0.0f;
            EXPECT_EQ(0.0f, CMatrix4x4::Zero(r, c));
            EXPECT_EQ(one, CMatrix4x4::Identity(r, c));
            // One pair of loops serves all three sizes; the conditions keep the indices within the
            // smaller matrices.
            if (r < 3 && c < 3) {
                EXPECT_EQ(0.0f, CMatrix3x3::Zero(r, c));
                EXPECT_EQ(one, CMatrix3x3::Identity(r, c));
            }
            if (r < 2 && c < 2) {
                EXPECT_EQ(0.0f, CMatrix2x2::Zero(r, c));
                EXPECT_EQ(one, CMatrix2x2::Identity(r, c));
            }
        }
}

TEST(MatrixTest, ConversionsBetweenSizes)
{
    // Growing fills the new rows and columns from the identity, not with zeros, so a rotation
    // stays a valid transform.
    ExpectNear(CMatrix3x3(1, 2, 0, 3, 4, 0, 0, 0, 1), CMatrix3x3(CMatrix2x2(1, 2, 3, 4)));
    ExpectNear(CMatrix4x4(1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), CMatrix4x4(CMatrix2x2(1, 2, 3, 4)));
    const CMatrix3x3 m3(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const CMatrix4x4 m4(m3);
    ExpectNear(CMatrix4x4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1), m4);
    // Shrinking keeps the upper left corner and drops the rest.
    ExpectNear(m3, CMatrix3x3(m4));
    ExpectNear(CMatrix2x2(1, 2, 4, 5), CMatrix2x2(m3));
    ExpectNear(CMatrix2x2(1, 2, 4, 5), CMatrix2x2(m4));
}

TEST(MatrixTest, ColumnsAreTheVectorsGiven)
{
    // Three vectors are taken as columns, while nine numbers are taken as rows. The same digits in
    // the other form would give the transpose, hence the checks of (0, 1) and (1, 0).
    const CMatrix3x3 m(CVector3D(1, 2, 3), CVector3D(4, 5, 6), CVector3D(7, 8, 9));
    EXPECT_EQ(CVector3D(4, 5, 6), m.Column(1));
    EXPECT_EQ(CVector3D(1, 2, 3), m.ColumnX());
    EXPECT_EQ(CVector3D(4, 5, 6), m.ColumnY());
    EXPECT_EQ(CVector3D(7, 8, 9), m.ColumnZ());
    EXPECT_EQ(4.0f, m(0, 1));
    EXPECT_EQ(2.0f, m(1, 0));
}

TEST(MatrixTest, ArithmeticElementByElement)
{
    const CMatrix2x2 a(1, 2, 3, 4);
    const CMatrix2x2 b(5, 6, 7, 8);
    ExpectNear(CMatrix2x2(6, 8, 10, 12), a + b);
    ExpectNear(CMatrix2x2(-4, -4, -4, -4), a - b);
    // Row by column: the first element is 1 * 5 + 2 * 7 = 19.
    ExpectNear(CMatrix2x2(19, 22, 43, 50), a * b);
    ExpectNear(CMatrix2x2(2, 4, 6, 8), a * 2.0f);
    ExpectNear(CMatrix2x2(0.5f, 1, 1.5f, 2), a / 2.0f);
    CMatrix2x2 c = a;
    c += b;
    c -= a;
    // a + b - a leaves b; times 2 and divided by 4 then leaves half of it.
    ExpectNear(b, c);
    c *= 2.0f;
    c /= 4.0f;
    ExpectNear(b * 0.5f, c);

    const CMatrix3x3 p(1, 2, 3, 4, 5, 6, 7, 8, 10);
    const CMatrix3x3 q(0, 1, 0, 1, 0, 0, 0, 0, 2);
    // q on the right swaps the first two columns of p and doubles the third.
    ExpectNear(CMatrix3x3(2, 1, 6, 5, 4, 12, 8, 7, 20), p * q);
    ExpectNear(p, p * CMatrix3x3::Identity);
    CMatrix3x3 p2 = p;
    // The compound operators return the matrix itself, so they can be chained. Each of the next
    // lines goes on from the value left here: 3p, then p, p / 2 and p again.
    ExpectNear(p * 3.0f, ((p2 += p) += p));
    ExpectNear(p, (p2 -= p * 2.0f));
    ExpectNear(p / 2.0f, (p2 /= 2.0f));
    ExpectNear(p, (p2 *= 2.0f));

    CMatrix4x4 m4(CMatrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    m4(0, 3) = 1;
    ExpectNear(m4, m4 * CMatrix4x4::Identity);
    ExpectNear(m4, CMatrix4x4::Identity * m4);
    ExpectNear(m4 * 2.0f, m4 + m4);
    ExpectNear(CMatrix4x4::Zero, m4 - m4);
    CMatrix4x4 m4b = m4;
    (m4b *= 4.0f) /= 2.0f;
    ExpectNear(m4 + m4, m4b);
    (m4b += m4) -= m4;
    ExpectNear(m4 * 2.0f, m4b);
}

TEST(MatrixTest, InPlaceProductPutsTheOtherOnTheRight)
{
    // Translation times scaling: a column vector is scaled first, then moved,
    // so the translation column stays unscaled.
    CMatrix4x4 a(1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1);
    const CMatrix4x4 b(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1);
    // In the other order the translation would be scaled too, to (20, 60, 120).
    a *= b;
    ExpectNear(CMatrix4x4(2, 0, 0, 10, 0, 3, 0, 20, 0, 0, 4, 30, 0, 0, 0, 1), a);

    CMatrix3x3 p(0, 1, 0, 1, 0, 0, 0, 0, 1);
    p *= CMatrix3x3(1, 2, 0, 0, 1, 0, 0, 0, 1);
    // The left factor swaps the rows of the right one. The opposite order would give 2, 1, 0 as
    // the first row.
    ExpectNear(CMatrix3x3(0, 1, 0, 1, 2, 0, 0, 0, 1), p);
    CMatrix2x2 s(1, 1, 0, 1);
    s *= CMatrix2x2(1, 0, 1, 1);
    ExpectNear(CMatrix2x2(2, 1, 1, 1), s);
}

TEST(MatrixTest, Determinants)
{
    EXPECT_FLOAT_EQ(1.0f, CMatrix2x2(2, 1, 7, 4).Determinant());
    // Expanded along the first row: 1 * 2 - 2 * (-2) + 3 * (-3) = -3. With 9 in the last place the
    // rows become dependent and the result is 0.
    EXPECT_FLOAT_EQ(-3.0f, CMatrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 10).Determinant());
    EXPECT_FLOAT_EQ(0.0f, CMatrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9).Determinant());
    EXPECT_NEAR(1.0f, CMatrix3x3(SomeRotation).Determinant(), 1e-6f);
}

TEST(MatrixTest, Inverse2x2)
{
    const CMatrix2x2 a(2, 1, 7, 4);
    const CMatrix2x2 inv = Inverse(a);
    // The determinant is 8 - 7 = 1 and all elements are whole numbers, so a tolerance of 0 can be
    // asked for.
    ExpectNear(CMatrix2x2(4, -1, -7, 2), inv, 0.0f);
    ExpectNear(CMatrix2x2::Identity, a * inv, 0.0f);
}

TEST(MatrixTest, InverseOfGeneralMatrices)
{
    const CMatrix3x3 a(1, 2, 3, 4, 5, 6, 7, 8, 10);
    // Both orders are checked, as a wrong element may show in one product more than in the other.
    ExpectNear(CMatrix3x3::Identity, a * Inverse(a), 1e-5f);
    ExpectNear(CMatrix3x3::Identity, Inverse(a) * a, 1e-5f);

    const CMatrix4x4 b(2, 0, 1, 3, 1, 3, 0, -1, 0, 1, 4, 2, 1, 0, 0, 1);
    ExpectNear(CMatrix4x4::Identity, b * Inverse(b), 1e-5f);
    ExpectNear(CMatrix4x4::Identity, Inverse(b) * b, 1e-5f);

    // A transform's inverse undoes its translation.
    CMatrix4x4 t{CMatrix3x3(SomeRotation)};
    t(0, 3) = 10;
    t(1, 3) = -20;
    t(2, 3) = 5;
    ExpectNear(CMatrix4x4::Identity, t * Inverse(t), 1e-5f);
}

TEST(MatrixTest, InverseOfRotationIsItsTranspose)
{
    const CMatrix3x3 r3(SomeRotation);
    ExpectNear(Transpose(r3), Inverse(r3), 1e-6f);
    const CMatrix4x4 r4(SomeRotation);
    ExpectNear(Transpose(r4), Inverse(r4), 1e-6f);
}

TEST(MatrixTest, SingularInverseIsNotFinite)
{
    // The determinant is 1 * 4 - 2 * 2 = 0. Nothing is thrown and no flag is returned, so a caller
    // that may hold a singular matrix has to test for it.
    EXPECT_FALSE(std::isfinite(Inverse(CMatrix2x2(1, 2, 2, 4))(0, 0)));
    EXPECT_FALSE(std::isfinite(Inverse(CMatrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9))(0, 0)));
    EXPECT_FALSE(std::isfinite(Inverse(CMatrix4x4::Zero)(1, 1)));
}

TEST(MatrixTest, Transpose)
{
    ExpectNear(CMatrix2x2(1, 3, 2, 4), Transpose(CMatrix2x2(1, 2, 3, 4)));
    ExpectNear(CMatrix3x3(1, 4, 7, 2, 5, 8, 3, 6, 9), Transpose(CMatrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9)));
    // All sixteen values differ, so any misplaced element is caught.
    const CMatrix4x4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const CMatrix4x4 t = Transpose(m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m(c, r), t(r, c));
}

TEST(MatrixTest, RotationMatrixOfQuaternion)
{
    // The quaternion holds half the angle: 0.7853982 is 45 degrees, which makes a quarter turn.
    // The scalar part comes last.
    const float h = std::sin(0.7853982f);
    const CMatrix3x3 quarterAboutZ(CQuaternion(0, 0, h, std::cos(0.7853982f)));
    const CVector3D image = Apply(quarterAboutZ, CVector3D(1, 0, 0));
    EXPECT_NEAR(0.0f, image.x, 1e-6f);
    // x goes to y, which fixes the direction of the turn; the transposed matrix would give -1.
    EXPECT_NEAR(1.0f, image.y, 1e-6f);
    EXPECT_NEAR(0.0f, image.z, 1e-6f);

    ExpectNear(CMatrix3x3::Identity, CMatrix3x3(CQuaternion(0, 0, 0, 1)), 0.0f);

    // The 4x4 form: the rotation in the corner, the rest from the identity.
    const CMatrix4x4 m4(SomeRotation);
    const CMatrix3x3 m3(SomeRotation);
    // Both sizes must give the same bits, not just close values.
    ExpectNear(m3, CMatrix3x3(m4), 0.0f);
    EXPECT_EQ(0.0f, m4(0, 3));
    EXPECT_EQ(0.0f, m4(3, 0));
    EXPECT_EQ(1.0f, m4(3, 3));

    // Not normalised first: twice the quaternion is not a rotation.
    const CQuaternion twice(0, 0, 2 * h, 2 * std::cos(0.7853982f));
    // A rotation has determinant 1, so a value this far from it shows that the length of 2 was
    // carried into the matrix.
    EXPECT_GT(std::fabs(CMatrix3x3(twice).Determinant() - 1.0f), 0.5f);
}
