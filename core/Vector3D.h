#pragma once
// A 3-D point, direction or red-green-blue colour of three floats, x first.
// Stored raw (12 bytes) in files and buffers and handed to the graphics
// library as consecutive floats, so it holds exactly its three floats.
#include <cmath>
#include <type_traits>

#include "Vector2D.h"

class CVector3D {
public:
    float x;
    float y;
    float z;

    constexpr CVector3D() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr CVector3D(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    constexpr CVector3D(const CVector3D&) = default;
    constexpr CVector3D(const CVector2D& v) : x(v.x), y(v.y), z(0.0f) {}
    // Copies three consecutive floats.
    constexpr explicit CVector3D(const float* p) : x(p[0]), y(p[1]), z(p[2]) {}

    constexpr CVector3D& operator=(const CVector3D&) = default;
    constexpr CVector3D& operator=(const CVector2D& v) { x = v.x; y = v.y; z = 0.0f; return *this; }

    static const CVector3D Origin;
    static const CVector3D UnitX;
    static const CVector3D UnitY;
    static const CVector3D UnitZ;

    // 0 x, 1 y, 2 z; no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float* Data() { return &x; }
    const float* Data() const { return &x; }

    constexpr CVector3D& Set(float ax, float ay, float az) { x = ax; y = ay; z = az; return *this; }

    constexpr CVector3D operator-() const { return CVector3D(-x, -y, -z); }
    constexpr CVector3D operator+(const CVector3D& b) const { return CVector3D(x + b.x, y + b.y, z + b.z); }
    constexpr CVector3D operator-(const CVector3D& b) const { return CVector3D(x - b.x, y - b.y, z - b.z); }
    constexpr CVector3D operator*(float s) const { return CVector3D(s * x, s * y, s * z); }
    constexpr CVector3D operator/(float s) const { return CVector3D(x / s, y / s, z / s); }

    constexpr CVector3D& operator+=(const CVector3D& b) { x += b.x; y += b.y; z += b.z; return *this; }
    constexpr CVector3D& operator-=(const CVector3D& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    constexpr CVector3D& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr CVector3D& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    constexpr CVector3D& ScaleBy(float sx, float sy, float sz) { x *= sx; y *= sy; z *= sz; return *this; }
    constexpr CVector3D& ScaleBy(const CVector3D& s) { return ScaleBy(s.x, s.y, s.z); }

    // Exact comparison; a NaN component makes vectors unequal.
    constexpr bool operator==(const CVector3D& b) const { return x == b.x && y == b.y && z == b.z; }
    constexpr bool operator!=(const CVector3D& b) const { return !(*this == b); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    bool IsZero(float tol) const { return std::fabs(x) <= tol && std::fabs(y) <= tol && std::fabs(z) <= tol; }

    // Coordinates: angles in radians, sine and cosine in single precision.
    CVector3D& SetCylindrical(float r, float a, float h);
    CVector3D& SetSpherical(float r, float a, float e);
    CVector3D& SetToroidal(float R, float b, float r, float p);

    CVector3D& LocalToGlobal(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez);
    CVector3D& GlobalToLocal(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez);
    CVector3D& SetFromBasis(const CVector3D& ex, const CVector3D& ey, const CVector3D& ez, const CVector3D& v);

    // The point is turned in place; angles in degrees, right-handed.
    // About X, then Y, then Z; a zero angle is skipped.
    CVector3D& RotateAboutAxes(const CVector3D& centre, float ax, float ay, float az);
    CVector3D& RotateAboutAxes(float ax, float ay, float az) { return RotateAboutAxes(Origin, ax, ay, az); }
    CVector3D& RotateAboutAxis(const CVector3D& point, const CVector3D& direction, float angle);
    CVector3D& MirrorInPlane(const CVector3D& point, const CVector3D& normal);
};

inline constexpr CVector3D CVector3D::Origin{0.0f, 0.0f, 0.0f};
inline constexpr CVector3D CVector3D::UnitX{1.0f, 0.0f, 0.0f};
inline constexpr CVector3D CVector3D::UnitY{0.0f, 1.0f, 0.0f};
inline constexpr CVector3D CVector3D::UnitZ{0.0f, 0.0f, 1.0f};

static_assert(sizeof(CVector3D) == 12);
static_assert(std::is_trivially_copyable_v<CVector3D>);
static_assert(std::is_standard_layout_v<CVector3D>);

constexpr float DotProduct(const CVector3D& a, const CVector3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr CVector3D CrossProduct(const CVector3D& a, const CVector3D& b)
{
    return CVector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

constexpr CVector3D ScaleVector(float s, const CVector3D& v) { return v * s; }

// A zero vector is returned unchanged.
inline CVector3D Normalize(const CVector3D& v)
{
    const float length = v.Length();
    return length == 0.0f ? v : v / length;
}

// Tangent of half the angle between two unit vectors; 0 for opposite ones.
inline float TanHalfAngle(const CVector3D& a, const CVector3D& b)
{
    const float d = DotProduct(a, b);
    if (d == -1.0f)
        return 0.0f;
    const float q = (1.0f - d) / (1.0f + d);
    return q > 0.0f ? std::sqrt(q) : 0.0f;
}
