/*
 * Provides plane vector arithmetic in single precision, with operators that return new values and
 * compound forms that change the vector in place. Length, distance and normalization build on
 * these operators, and no division tests for zero.
 */
#pragma once
// Two floats x, y of the 2-D geometry code; a plain value, stored raw.
#include <cmath>
#include <type_traits>

class CVector2D {
public:
    float x;
    float y;

    constexpr CVector2D() : x(0.0f), y(0.0f) {}
    constexpr CVector2D(float ax, float ay) : x(ax), y(ay) {}
    constexpr CVector2D(const CVector2D&) = default;
    constexpr CVector2D& operator=(const CVector2D&) = default;

    // Only declared here, because the class is still incomplete; the constexpr definitions follow
    // it.
    static const CVector2D Origin;
    static const CVector2D UnitX;
    static const CVector2D UnitY;

    constexpr CVector2D operator-() const { return CVector2D(-x, -y); }
    constexpr CVector2D operator+(const CVector2D& b) const { return CVector2D(x + b.x, y + b.y); }
    constexpr CVector2D operator-(const CVector2D& b) const { return CVector2D(x - b.x, y - b.y); }
    constexpr CVector2D operator*(float s) const { return CVector2D(x * s, y * s); }
    constexpr CVector2D operator/(float s) const { return CVector2D(x / s, y / s); }

    constexpr CVector2D& operator+=(const CVector2D& b) { x += b.x; y += b.y; return *this; }
    constexpr CVector2D& operator-=(const CVector2D& b) { x -= b.x; y -= b.y; return *this; }
    constexpr CVector2D& operator*=(float s) { x *= s; y *= s; return *this; }
    // The divisor is taken by value, so v /= v.x divides both components by the old x.
    constexpr CVector2D& operator/=(float s) { x /= s; y /= s; return *this; }

    constexpr float Dot(const CVector2D& b) const { return x * b.x + y * b.y; }
    // The squares are formed in float, so components near 1e20 overflow to infinity although the
    // length itself would fit.
    float Length() const { return std::sqrt(x * x + y * y); }
    float Distance(const CVector2D& other) const { return (*this - other).Length(); }

    // v turned by +90 degrees.
    static constexpr CVector2D Perpendicular(const CVector2D& v) { return CVector2D(-v.y, v.x); }
    // No zero test: a zero vector gives non-finite components.
    static CVector2D Normalized(const CVector2D& v) { return v / v.Length(); }
};

inline constexpr CVector2D CVector2D::Origin{0.0f, 0.0f};
inline constexpr CVector2D CVector2D::UnitX{1.0f, 0.0f};
inline constexpr CVector2D CVector2D::UnitY{0.0f, 1.0f};

// Raw storage depends on these three: a further field or a virtual method would change the stored
// bytes.
static_assert(sizeof(CVector2D) == 8);
static_assert(std::is_trivially_copyable_v<CVector2D>);
static_assert(std::is_standard_layout_v<CVector2D>);
