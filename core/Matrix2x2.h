/*
 * Provides 2x2 matrix arithmetic, nearly all of it constexpr and inline. The compound operators
 * work in place and the binary ones apply them to a copy; the matrix product goes the other way,
 * with *= storing the result of *.
 */
#pragma once
// 2x2 float matrix stored row by row: element (r, c) is m[2 r + c].
// Acts on column vectors; a plain value without heap memory.
#include <type_traits>

// Both larger matrix headers include this one, so they are only declared here to avoid a cycle.
class CMatrix3x3;
class CMatrix4x4;

class CMatrix2x2 {
public:
    float m[4];

    // All elements 0.
    constexpr CMatrix2x2() : m{} {}
    constexpr CMatrix2x2(float m00, float m01, float m10, float m11) : m{m00, m01, m10, m11} {}
    constexpr CMatrix2x2(const CMatrix2x2&) = default;
    // The upper-left 2x2 part.
    explicit CMatrix2x2(const CMatrix3x3& a);
    explicit CMatrix2x2(const CMatrix4x4& a);
    constexpr CMatrix2x2& operator=(const CMatrix2x2&) = default;

    // Only declared here, because the class is still incomplete inside its own body; the constexpr
    // values follow it.
    static const CMatrix2x2 Zero;
    static const CMatrix2x2 Identity;

    // No range test: (0, 2) would address m[2], which is element (1, 0).
    constexpr float& operator()(int r, int c) { return m[2 * r + c]; }
    constexpr float operator()(int r, int c) const { return m[2 * r + c]; }
    float* Data() { return m; }
    const float* Data() const { return m; }

    constexpr CMatrix2x2& operator+=(const CMatrix2x2& b)
    {
        for (int i = 0; i < 4; ++i)
            m[i] += b.m[i];
        return *this;
    }
    constexpr CMatrix2x2& operator-=(const CMatrix2x2& b)
    {
        for (int i = 0; i < 4; ++i)
            m[i] -= b.m[i];
        return *this;
    }
    // s is passed by value, so one of the matrix's own elements can serve as the factor.
    constexpr CMatrix2x2& operator*=(float s)
    {
        for (float& e : m)
            e *= s;
        return *this;
    }
    constexpr CMatrix2x2& operator/=(float s)
    {
        for (float& e : m)
            e /= s;
        return *this;
    }
    // B on the right.
    constexpr CMatrix2x2& operator*=(const CMatrix2x2& b) { return *this = *this * b; }

    constexpr CMatrix2x2 operator+(const CMatrix2x2& b) const { return CMatrix2x2(*this) += b; }
    constexpr CMatrix2x2 operator-(const CMatrix2x2& b) const { return CMatrix2x2(*this) -= b; }
    constexpr CMatrix2x2 operator*(float s) const { return CMatrix2x2(*this) *= s; }
    constexpr CMatrix2x2 operator/(float s) const { return CMatrix2x2(*this) /= s; }
    constexpr CMatrix2x2 operator*(const CMatrix2x2& b) const
    {
        // A separate result keeps both operands intact while it is filled, so a *= a works.
        CMatrix2x2 p;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p(r, c) = (*this)(r, 0) * b(0, c) + (*this)(r, 1) * b(1, c);
        return p;
    }

    constexpr float Determinant() const { return m[0] * m[3] - m[1] * m[2]; }
};

inline constexpr CMatrix2x2 CMatrix2x2::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr CMatrix2x2 CMatrix2x2::Identity{1.0f, 0.0f, 0.0f, 1.0f};

// Four floats without padding, so Data() covers the whole object and a bytewise copy is valid.
static_assert(sizeof(CMatrix2x2) == 16);
static_assert(std::is_trivially_copyable_v<CMatrix2x2>);
static_assert(std::is_standard_layout_v<CMatrix2x2>);

// No singularity test: a zero determinant gives non-finite elements.
constexpr CMatrix2x2 Inverse(const CMatrix2x2& a)
{
    // For rows (2, 1) and (1, 1) the determinant is 1 and the inverse has rows (1, -1) and (-1,
    // 2).
    const float inv = 1.0f / a.Determinant();
    return CMatrix2x2(a.m[3] * inv, -a.m[1] * inv, -a.m[2] * inv, a.m[0] * inv);
}

constexpr CMatrix2x2 Transpose(const CMatrix2x2& a) { return CMatrix2x2(a.m[0], a.m[2], a.m[1], a.m[3]); }
