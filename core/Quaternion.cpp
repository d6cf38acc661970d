/*
 * Turns a rotation matrix into a quaternion, picking one of four formulas so that the root and the
 * divisor stay well away from zero.
 */
#include "Quaternion.h"

#include <cmath>

#include "Matrix3x3.h"
#include "Matrix4x4.h"

CQuaternion::CQuaternion(const CMatrix3x3& m)
{
    const float m00 = m(0, 0), m01 = m(0, 1), m02 = m(0, 2);
    const float m10 = m(1, 0), m11 = m(1, 1), m12 = m(1, 2);
    const float m20 = m(2, 0), m21 = m(2, 1), m22 = m(2, 2);
    const float trace = m00 + m11 + m22;
    // The identity has trace 3, so s = 2, k = 0.25 and w = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        x = (m21 - m12) * k;
        y = (m02 - m20) * k;
        z = (m10 - m01) * k;
        w = 0.25f / k;
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4x. A half turn about x has the diagonal 1, -1, -1, so s = 4, x = 1 and the
        // rest are 0.
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        x = 0.25f * s;
        y = (m10 + m01) / s;
        z = (m02 + m20) / s;
        w = (m21 - m12) / s;
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        x = (m10 + m01) / s;
        y = 0.25f * s;
        z = (m21 + m12) / s;
        w = (m02 - m20) / s;
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        x = (m02 + m20) / s;
        y = (m21 + m12) / s;
        z = 0.25f * s;
        w = (m10 - m01) / s;
    }
}

CQuaternion::CQuaternion(const CMatrix4x4& m) : CQuaternion(CMatrix3x3(m)) {}
