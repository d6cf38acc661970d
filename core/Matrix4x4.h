/*
 * Provides 4x4 matrix arithmetic for transforms that combine a linear part with a translation.
 * Smaller matrices and quaternions are widened by inline constructors that fill up from the
 * identity; the quaternion goes through CMatrix3x3 first. The compound operators carry the
 * elementwise work and the binary forms copy and call them, but *= is built on the binary product.
 * Inverse is the one operation defined in the source file.
 */
#pragma once
// 4x4 float matrix stored row by row: element (r, c) is m[4 r + c]. Acts on
// column vectors, so a transform keeps its translation in the last column
// (m[3], m[7], m[11]); the view layer hands Transpose of it to OpenGL.
#include <type_traits>

#include "Matrix2x2.h"
#include "Matrix3x3.h"
#include "Quaternion.h"

class CMatrix4x4 {
public:
    float m[16];

    // All elements 0.
    constexpr CMatrix4x4() : m{} {}
    // Arguments come row by row, so the translation goes into the fourth, eighth and twelfth: m03,
    // m13 and m23.
    constexpr CMatrix4x4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                         float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }
    constexpr CMatrix4x4(const CMatrix4x4&) = default;
    // In the upper-left corner, the rest from the identity.
    constexpr explicit CMatrix4x4(const CMatrix2x2& a)
        : m{a.m[0], a.m[1], 0.0f, 0.0f, a.m[2], a.m[3], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
    {
    }
    // The last column and row come from the identity, so the transform has no translation.
    constexpr explicit CMatrix4x4(const CMatrix3x3& a)
        : m{a.m[0], a.m[1], a.m[2], 0.0f, a.m[3], a.m[4], a.m[5], 0.0f,
            a.m[6], a.m[7], a.m[8], 0.0f, 0.0f,   0.0f,   0.0f,   1.0f}
    {
    }
    // Rotation matrix of a unit quaternion, no translation.
    constexpr explicit CMatrix4x4(const CQuaternion& q) : CMatrix4x4(CMatrix3x3(q)) {}
    constexpr CMatrix4x4& operator=(const CMatrix4x4&) = default;

    // Defined below the class, since a constexpr member of its own type needs the complete type.
    static const CMatrix4x4 Zero;
    static const CMatrix4x4 Identity;

    // No range test on r or c; a column of 4 would run into the next row.
    constexpr float& operator()(int r, int c) { return m[4 * r + c]; }
    constexpr float operator()(int r, int c) const { return m[4 * r + c]; }
    float* Data() { return m; }
    const float* Data() const { return m; }

    constexpr CMatrix4x4& operator+=(const CMatrix4x4& b)
    {
        for (int i = 0; i < 16; ++i)
            m[i] += b.m[i];
        return *this;
    }
    constexpr CMatrix4x4& operator-=(const CMatrix4x4& b)
    {
        for (int i = 0; i < 16; ++i)
            m[i] -= b.m[i];
        return *this;
    }
    // Scales all sixteen elements, the corner m[15] included, so a transform whose last row is (0,
    // 0, 0, 1) does not keep that row unless s is 1.
    constexpr CMatrix4x4& operator*=(float s)
    {
        for (float& e : m)
            e *= s;
        return *this;
    }
    constexpr CMatrix4x4& operator/=(float s)
    {
        for (float& e : m)
            e /= s;
        return *this;
    }
    // B on the right.
    constexpr CMatrix4x4& operator*=(const CMatrix4x4& b) { return *this = *this * b; }

    // Adds element by element. This does not chain transforms; the matrix product does that.
    constexpr CMatrix4x4 operator+(const CMatrix4x4& b) const { return CMatrix4x4(*this) += b; }
    constexpr CMatrix4x4 operator-(const CMatrix4x4& b) const { return CMatrix4x4(*this) -= b; }
    constexpr CMatrix4x4 operator*(float s) const { return CMatrix4x4(*this) *= s; }
    constexpr CMatrix4x4 operator/(float s) const { return CMatrix4x4(*this) /= s; }
    // A * B applies B first. Two translations by 1 and 2 along x multiply to one by 3: element (0,
    // 3) is 1 * 2 + 1 * 1.
    constexpr CMatrix4x4 operator*(const CMatrix4x4& b) const
    {
        // The sums read both operands to the end, so the result is built separately and a *= a
        // stays correct.
        CMatrix4x4 p;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += (*this)(r, k) * b(k, c);
                p(r, c) = sum;
            }
        return p;
    }
};

inline constexpr CMatrix4x4 CMatrix4x4::Zero{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                             0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr CMatrix4x4 CMatrix4x4::Identity{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                                 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// Sixteen floats without padding, so Data() can be passed on as a plain array of 16.
static_assert(sizeof(CMatrix4x4) == 64);
static_assert(std::is_trivially_copyable_v<CMatrix4x4>);
static_assert(std::is_standard_layout_v<CMatrix4x4>);

// Adjugate over determinant; no singularity test.
CMatrix4x4 Inverse(const CMatrix4x4& a);

// Turns row order into column order: the translation moves from m[3], m[7], m[11] to m[12], m[13],
// m[14].
constexpr CMatrix4x4 Transpose(const CMatrix4x4& a)
{
    CMatrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t(r, c) = a(c, r);
    return t;
}
