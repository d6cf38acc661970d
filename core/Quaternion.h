#pragma once
// A rotation quaternion of four floats; w is the scalar part and a rotation
// is expected to have length 1. The rotation matrix of a quaternion is made
// by the CMatrix3x3 and CMatrix4x4 constructors.
#include <cmath>
#include <type_traits>

#include "Vector2D.h"
#include "Vector3D.h"

class CMatrix3x3;
class CMatrix4x4;

class CQuaternion {
public:
    float x;
    float y;
    float z;
    float w;

    // The identity rotation.
    constexpr CQuaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr CQuaternion(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    constexpr CQuaternion(const CQuaternion&) = default;
    constexpr explicit CQuaternion(const CVector2D& v) : x(v.x), y(v.y), z(0.0f), w(1.0f) {}
    constexpr explicit CQuaternion(const CVector3D& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}
    constexpr CQuaternion(const CVector3D& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}
    // From a rotation matrix acting on column vectors.
    explicit CQuaternion(const CMatrix3x3& m);
    // From the upper-left 3x3 part.
    explicit CQuaternion(const CMatrix4x4& m);
    constexpr CQuaternion& operator=(const CQuaternion&) = default;

    // Hamilton product: this times q.
    constexpr CQuaternion operator*(const CQuaternion& q) const
    {
        return CQuaternion(w * q.x + x * q.w + y * q.z - z * q.y,
                           w * q.y + y * q.w + z * q.x - x * q.z,
                           w * q.z + z * q.w + x * q.y - y * q.x,
                           w * q.w - x * q.x - y * q.y - z * q.z);
    }
    constexpr CQuaternion& operator*=(const CQuaternion& q) { return *this = *this * q; }
    constexpr CQuaternion& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr CQuaternion& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    constexpr CQuaternion& operator+=(const CQuaternion& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    constexpr CQuaternion& operator-=(const CQuaternion& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }

    constexpr float Dot(const CQuaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    float Norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }

    // No zero test: a zero quaternion gives non-finite components.
    static CQuaternion Normalized(const CQuaternion& q)
    {
        CQuaternion r = q;
        return r /= q.Norm();
    }
    static constexpr CQuaternion Conjugate(const CQuaternion& q) { return CQuaternion(-q.x, -q.y, -q.z, q.w); }
};

static_assert(sizeof(CQuaternion) == 16);
static_assert(std::is_trivially_copyable_v<CQuaternion>);
static_assert(std::is_standard_layout_v<CQuaternion>);
