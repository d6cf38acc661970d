/*
 * Extracts the upper-left 3x3 block of a 4x4 matrix and inverts 3x3 matrices by cofactors.
 */
#include "Matrix3x3.h"

#include "Matrix4x4.h"

CMatrix3x3::CMatrix3x3(const CMatrix4x4& a)
    : m{a(0, 0), a(0, 1), a(0, 2), a(1, 0), a(1, 1), a(1, 2), a(2, 0), a(2, 1), a(2, 2)}
{
}

CMatrix3x3 Inverse(const CMatrix3x3& a)
{
    // Cofactor (r, c): the signed minor of the rows and columns other than r and c.
    float cof[9];
    for (int r = 0; r < 3; ++r) {
        // The remaining two rows in ascending order, 0 and 2 for r = 1; the alternating sign below
        // relies on that order.
        const int r0 = r == 0 ? 1 : 0;
        const int r1 = r == 2 ? 1 : 2;
        for (int c = 0; c < 3; ++c) {
            const int c0 = c == 0 ? 1 : 0;
            const int c1 = c == 2 ? 1 : 2;
            const float minor = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
            cof[3 * r + c] = (r + c) % 2 == 0 ? minor : -minor;
        }
    }
    const float det = a.m[0] * cof[0] + a.m[1] * cof[1] + a.m[2] * cof[2];
    const float inv = 1.0f / det;
    CMatrix3x3 result;
    // Reading cof with swapped indices transposes it into the adjugate.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result(r, c) = cof[3 * c + r] * inv;
    return result;
}
