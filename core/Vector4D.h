/*
 * Provides the few four-component operations the geometry needs: difference, division, dot
 * product, length and distance. All of them treat w as an ordinary fourth coordinate, with no
 * perspective division.
 */
#pragma once
// Four floats x, y, z, w of the geometry code; a plain value, stored raw.
#include <cmath>
#include <type_traits>

#include "Vector2D.h"
#include "Vector3D.h"

class CVector4D {
public:
    float x;
    float y;
    float z;
    float w;

    constexpr CVector4D() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr CVector4D(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    constexpr CVector4D(const CVector4D&) = default;
    // Needed for a CVector2D to convert implicitly, as the language won't chain two converting
    // constructors through CVector3D.
    constexpr CVector4D(const CVector2D& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr CVector4D(const CVector3D& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Also accepts a CVector2D, which first becomes a CVector3D with z = 0.
    constexpr CVector4D(const CVector3D& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}
    constexpr CVector4D& operator=(const CVector4D&) = default;

    constexpr CVector4D operator-(const CVector4D& b) const { return CVector4D(x - b.x, y - b.y, z - b.z, w - b.w); }
    constexpr CVector4D operator/(float s) const { return CVector4D(x / s, y / s, z / s, w / s); }

    constexpr float Dot(const CVector4D& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
    // w counts too: (1, 2, 2, 4) has length sqrt(25) = 5, not 3.
    float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    float Distance(const CVector4D& other) const { return (*this - other).Length(); }

    // No zero test: a zero vector gives non-finite components.
    static CVector4D Normalized(const CVector4D& v) { return v / v.Length(); }
};

static_assert(sizeof(CVector4D) == 16);
static_assert(std::is_trivially_copyable_v<CVector4D>);
static_assert(std::is_standard_layout_v<CVector4D>);
