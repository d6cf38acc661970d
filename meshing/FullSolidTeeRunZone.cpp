// The run reinforcement zone: graded rings from the junction out to the
// zone's boundary rectangle, every row a straight line of the developed run
// surface.
#include <cmath>

#include "FullSolidTee.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
} // namespace

// Runs after BuildTransition when construction is 2, since the first ring size may come from
// arcOut, which that method fills. It picks a first size per row, derives one ring count from row
// cT, solves a growth ratio per row so that n rings fill its length, then lays the rings outward
// with prev and cur as the two faces of each brick layer.
void TFullSolidTee::BuildRunZone()
{
    const int rows = Rows();
    const float Ri = R - s;
    float c0 = 0;
    if (construction == 2) {
        c0 = static_cast<float>(Pi * rho / 2.0) / float(nA);
        // With a wedgeType every row starts from the same nominal quarter-arc size; otherwise each
        // row continues with the size of its own transition elements.
        for (int j = 0; j < rows; ++j)
            sizeIn[j] = sizeOut[j] = wedgeType != nullptr ? c0 : arcOut[j] / float(nA);
    } else if (construction == 1) {
        // Dividing a size by its ratio gives the term before it in the progression: 6 with ratio
        // 1.2 gives 5.
        c0 = padSizeOut0 / padRatioOut0;
        const float inner = padSizeIn0 / padRatioIn0;
        for (int j = 0; j < rows; ++j)
            sizeOut[j] = c0, sizeIn[j] = inner;
    } else {
        c0 = f * std::sqrt(R * s);
        const float inner = f * std::sqrt(s * Ri);
        for (int j = 0; j < rows; ++j)
            sizeOut[j] = c0, sizeIn[j] = inner;
    }
    const float D =
        RunFlatDistance(RunFlat(R, GridCoordsAt(zoneInner, cT, N)), RunFlat(R, GridCoordsAt(boundary, cT, N)));
    // The outer element size aimed at next to the boundary. A geometric series with first term c0,
    // last term e and sum D has the ratio (D - c0) / (D - e). With D = 10, c0 = 1 and e = 2 that
    // is 1.125, log 2 / log 1.125 is 5.88, and the count becomes 5 + 1 = 6.
    const float e = 2.0f * cU * R / float(cT);
    const double q0 = (double(D) - c0) / (double(D) - e);
    const double count = std::trunc(std::log(double(e) / c0) / std::log(q0)) + 1.0;
    int n = 1;
    // A NaN, infinite or non-positive count leaves a single ring. The upper limit is tested while
    // the value is still a double, so the cast to int stays in range.
    if (std::isfinite(count) && count > 0.0) {
        if (count > 100000.0)
            ThrowText("Тройник: слишком много колец элементов в зоне укрепления магистрали");
        n = static_cast<int>(count);
    }
    // The count is common to all rows but their lengths differ, so each row gets its own ratio,
    // inside and outside separately.
    for (int j = 0; j < 8 * cT; ++j) {
        ratioIn[j] = SolveGeometricRatio(
            n, sizeIn[j],
            RunFlatDistance(RunFlat(Ri, GridCoordsAt(zoneInner, j, 0)), RunFlat(Ri, GridCoordsAt(boundary, j, 0))));
        ratioOut[j] = SolveGeometricRatio(
            n, sizeOut[j],
            RunFlatDistance(RunFlat(R, GridCoordsAt(zoneInner, j, N)), RunFlat(R, GridCoordsAt(boundary, j, N))));
        // The negated comparison also catches NaN.
        if (!(ratioIn[j] > 0.0f) || !(ratioOut[j] > 0.0f))
            ThrowText("Тройник: не удалось подобрать шаг сетки в зоне укрепления магистрали");
    }
    ratioIn[rows - 1] = ratioIn[0], ratioOut[rows - 1] = ratioOut[0];
    prev.Assign(zoneInner);
    for (int k = 1; k <= n; ++k) {
        // The last ring is the boundary grid itself, so rounding in the summed steps cannot open a
        // gap there and no duplicate nodes are made.
        if (k == n) {
            cur.Assign(boundary);
        } else {
            for (int j = 0; j < 8 * cT; ++j) {
                CVector3D points[2];
                const float outerLength = RunFlatDistance(RunFlat(R, GridCoordsAt(zoneInner, j, N)),
                                                          RunFlat(R, GridCoordsAt(boundary, j, N)));
                for (int side = 0; side < 2; ++side) {
                    const float radius = side == 0 ? Ri : R;
                    const int c = side == 0 ? 0 : N;
                    const TRunFlat i = RunFlat(radius, GridCoordsAt(zoneInner, j, c)),
                                   bnd = RunFlat(radius, GridCoordsAt(boundary, j, c));
                    const TRunFlat from = RunFlat(radius, GridCoordsAt(prev, j, c));
                    const float d = RunFlatDistance(i, bnd);
                    // A reference: the multiplication at the end of the pass leaves the next
                    // ring's step in sizeIn or sizeOut, so the arrays no longer hold the first
                    // sizes afterwards.
                    float& size = side == 0 ? sizeIn[j] : sizeOut[j];
                    // With zoneInnerByOuter the inner step is the outer one scaled by the row
                    // lengths: outer step 2 on length 20 gives 1.5 on an inner length of 15. Side
                    // 0 must go first, while sizeOut still holds this ring's step.
                    const float length = side == 0 && zoneInnerByOuter ? sizeOut[j] * d / outerLength : size;
                    TRunFlat to;
                    to.z = from.z + length * (bnd.z - i.z) / d;
                    to.u = from.u + length * (bnd.u - i.u) / d;
                    points[side] = RunFlatPoint(radius, to);
                    size = size * (side == 0 ? ratioIn[j] : ratioOut[j]);
                }
                Column(cur, j, points[0], points[1], LiningPoint(points[0], points[1], false), false);
            }
            CloseRing(cur);
        }
        // Only even rows are brick corners, so only they need a node halfway between the two
        // rings.
        for (int j = 0; j < 8 * cT; j += 2) {
            CVector3D points[2];
            for (int side = 0; side < 2; ++side) {
                const float radius = side == 0 ? Ri : R;
                const int c = side == 0 ? 0 : N;
                const TRunFlat a = RunFlat(radius, GridCoordsAt(prev, j, c)),
                               u = RunFlat(radius, GridCoordsAt(cur, j, c));
                TRunFlat half;
                // Averaging developed coordinates keeps the midpoint on the cylinder of that
                // radius; averaging the space points would put it on the chord.
                half.z = 0.5f * (a.z + u.z);
                half.u = 0.5f * (a.u + u.u);
                points[side] = RunFlatPoint(radius, half);
            }
            Column(mid, j, points[0], points[1], LiningPoint(points[0], points[1], false), true);
        }
        CloseRing(mid);
        for (int row = 0; row + 2 < rows; row += 2)
            WallBricks(prev, cur, mid, row, *zoneOrder, true, runMat, liningMat);
        prev.Assign(cur);
    }
}
