/*
 * Provides 3x3 matrix arithmetic and the conversions from column vectors, quaternions and the
 * other matrix sizes. Sums and scalings are done by the compound operators, which the binary forms
 * apply to a copy, while *= relies on the binary product. Inverse and the cut from a 4x4 matrix
 * are defined in the source file; the other operations are inline.
 */
#pragma once
// 3x3 float matrix stored row by row: element (r, c) is m[3 r + c].
// Acts on column vectors, so a rotation's columns are the local axes.
#include <type_traits>

#include "Matrix2x2.h"
#include "Quaternion.h"
#include "Vector3D.h"

// Matrix4x4.h includes this header, so the type can only be named here, and the constructor taking
// it is defined where both are complete.
class CMatrix4x4;

class CMatrix3x3 {
public:
    float m[9];

    // All elements 0.
    constexpr CMatrix3x3() : m{} {}
    // Arguments come row by row, unlike the three-vector constructor, which fills columns.
    constexpr CMatrix3x3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                         float m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }
    constexpr CMatrix3x3(const CMatrix3x3&) = default;
    // The three vectors become columns 0, 1 and 2.
    constexpr CMatrix3x3(const CVector3D& c0, const CVector3D& c1, const CVector3D& c2)
        : m{c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z}
    {
    }
    // In the upper-left corner, m22 = 1 and 0 elsewhere.
    constexpr explicit CMatrix3x3(const CMatrix2x2& a) : m{a.m[0], a.m[1], 0.0f, a.m[2], a.m[3], 0.0f, 0.0f, 0.0f, 1.0f}
    {
    }
    // The upper-left 3x3 part.
    explicit CMatrix3x3(const CMatrix4x4& a);
    // Rotation matrix of a unit quaternion; the quaternion is not normalised.
    constexpr explicit CMatrix3x3(const CQuaternion& q)
        : m{1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y - q.z * q.w), 2.0f * (q.x * q.z + q.y * q.w),
            2.0f * (q.x * q.y + q.z * q.w), 1.0f - 2.0f * (q.z * q.z + q.x * q.x), 2.0f * (q.y * q.z - q.x * q.w),
            2.0f * (q.x * q.z - q.y * q.w), 2.0f * (q.y * q.z + q.x * q.w), 1.0f - 2.0f * (q.y * q.y + q.x * q.x)}
    {
    }
    constexpr CMatrix3x3& operator=(const CMatrix3x3&) = default;

    // Defined after the class, where the type is complete and can be constexpr.
    static const CMatrix3x3 Zero;
    static const CMatrix3x3 Identity;

    // Only the combined index matters: (0, 3) would address m[3], which is element (1, 0).
    constexpr float& operator()(int r, int c) { return m[3 * r + c]; }
    constexpr float operator()(int r, int c) const { return m[3 * r + c]; }
    float* Data() { return m; }
    const float* Data() const { return m; }

    // Column i from 0 to 2, no range test.
    constexpr CVector3D Column(int i) const { return CVector3D(m[i], m[3 + i], m[6 + i]); }
    constexpr CVector3D ColumnX() const { return Column(0); }
    constexpr CVector3D ColumnY() const { return Column(1); }
    constexpr CVector3D ColumnZ() const { return Column(2); }

    constexpr CMatrix3x3& operator+=(const CMatrix3x3& b)
    {
        for (int i = 0; i < 9; ++i)
            m[i] += b.m[i];
        return *this;
    }
    constexpr CMatrix3x3& operator-=(const CMatrix3x3& b)
    {
        for (int i = 0; i < 9; ++i)
            m[i] -= b.m[i];
        return *this;
    }
    constexpr CMatrix3x3& operator*=(float s)
    {
        for (float& e : m)
            e *= s;
        return *this;
    }
    // No test for zero: dividing by 0 leaves infinite or NaN elements.
    constexpr CMatrix3x3& operator/=(float s)
    {
        for (float& e : m)
            e /= s;
        return *this;
    }
    // B on the right.
    constexpr CMatrix3x3& operator*=(const CMatrix3x3& b) { return *this = *this * b; }

    constexpr CMatrix3x3 operator+(const CMatrix3x3& b) const { return CMatrix3x3(*this) += b; }
    constexpr CMatrix3x3 operator-(const CMatrix3x3& b) const { return CMatrix3x3(*this) -= b; }
    constexpr CMatrix3x3 operator*(float s) const { return CMatrix3x3(*this) *= s; }
    constexpr CMatrix3x3 operator/(float s) const { return CMatrix3x3(*this) /= s; }
    // Applied to a column vector, A * B acts with B first and then A, so the order of factors
    // matters.
    constexpr CMatrix3x3 operator*(const CMatrix3x3& b) const
    {
        // Filled apart from the operands, because *= assigns over its left one, which the sums
        // still read until the last element.
        CMatrix3x3 p;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                float sum = 0.0f;
                for (int k = 0; k < 3; ++k)
                    sum += (*this)(r, k) * b(k, c);
                p(r, c) = sum;
            }
        return p;
    }

    // Expansion along the first row. Diagonal elements 2, 3, 4 give 24; a rotation gives 1 up to
    // rounding, and a mirroring matrix a negative value.
    constexpr float Determinant() const
    {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]);
    }
};

inline constexpr CMatrix3x3 CMatrix3x3::Zero{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr CMatrix3x3 CMatrix3x3::Identity{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// Nine floats without padding, so the array behind Data() is the whole object.
static_assert(sizeof(CMatrix3x3) == 36);
static_assert(std::is_trivially_copyable_v<CMatrix3x3>);
static_assert(std::is_standard_layout_v<CMatrix3x3>);

// Adjugate over determinant; no singularity test.
CMatrix3x3 Inverse(const CMatrix3x3& a);

// For a rotation matrix this is also the inverse, obtained without dividing.
constexpr CMatrix3x3 Transpose(const CMatrix3x3& a)
{
    return CMatrix3x3(a.m[0], a.m[3], a.m[6], a.m[1], a.m[4], a.m[7], a.m[2], a.m[5], a.m[8]);
}
