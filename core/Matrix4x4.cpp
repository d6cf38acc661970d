#include "Matrix4x4.h"

namespace {

// The three indices from 0 to 3 other than skip, in order.
void OtherThree(int skip, int out[3])
{
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (i != skip)
            out[n++] = i;
}

} // namespace

CMatrix4x4 Inverse(const CMatrix4x4& a)
{
    // Each cofactor is a 3x3 determinant expanded along its first row
    // through the 2x2 minors of its two lower rows.
    float cof[16];
    for (int r = 0; r < 4; ++r) {
        int rows[3];
        OtherThree(r, rows);
        const int top = rows[0], p = rows[1], q = rows[2];
        for (int c = 0; c < 4; ++c) {
            int cols[3];
            OtherThree(c, cols);
            const int i = cols[0], j = cols[1], k = cols[2];
            const float mjk = a(p, j) * a(q, k) - a(p, k) * a(q, j);
            const float mik = a(p, i) * a(q, k) - a(p, k) * a(q, i);
            const float mij = a(p, i) * a(q, j) - a(p, j) * a(q, i);
            const float minor = a(top, i) * mjk - a(top, j) * mik + a(top, k) * mij;
            cof[4 * r + c] = (r + c) % 2 == 0 ? minor : -minor;
        }
    }
    const float det = a.m[0] * cof[0] + a.m[1] * cof[1] + a.m[2] * cof[2] + a.m[3] * cof[3];
    const float inv = 1.0f / det;
    CMatrix4x4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result(r, c) = cof[4 * c + r] * inv;
    return result;
}
