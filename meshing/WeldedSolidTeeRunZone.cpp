// The welded solid tee's run wall round the branch: graded from the weld's
// toe out to a rectangular zone on the run surface, with the zone's side
// line and the bottom line the rest of the run is swept from.
#include <cmath>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"

namespace {
// Grades the run wall from the weld toe out to a rectangle in the unrolled surface, then prepares
// the sweep that RunToEnd makes. One layer count, found at the rectangle's corner, serves all
// rows, while each row has its own ratio on the inner and outer wall. The layer sizes are scaled
// in place, and their final value at the corner sets the number of sweep layers round the
// circumference.
constexpr double Pi = 3.141592653589793;

CVector3D Cylindrical(float rho, float angle, float z)
{
    CVector3D p;
    p.SetCylindrical(rho, angle, z);
    return p;
}
} // namespace

void TWeldedSolidTeeBuilder::RunZone()
{
    const int rows = 2 * N + 1;
    float wz = std::sqrt(R * T) * 2.5f;
    if (subKind == 1)
        wz += w;
    // For R = 100, T = 4, r = 50 and no pad, wz is 50, so the zone reaches z = 100 and an angle of
    // 0.524 + 0.5 = 1.024 rad.
    zoneLength = r + wz;
    zoneAngle = std::asin(r / R) + wz / R;
    const float top = static_cast<float>(Pi / 2.0);
    for (int i = 0; i < N; ++i) {
        const float angle = top - static_cast<float>(i) * zoneAngle / static_cast<float>(N);
        NodeLine(zoneBoundary, i, Cylindrical(Ri, angle, zoneLength), Cylindrical(R, angle, zoneLength), 2 * A, 0);
    }
    // Row N is the corner, made here and not in the loop above, so it exists once. The rows then
    // run along the side towards z = 0.
    for (int i = N; i < rows; ++i) {
        const float z = zoneLength - static_cast<float>(i - N) * zoneLength / static_cast<float>(N);
        NodeLine(zoneBoundary, i, Cylindrical(Ri, top - zoneAngle, z), Cylindrical(R, top - zoneAngle, z), 2 * A, 0);
    }

    const float q = GrowthRatio();
    const float d = static_cast<float>(UnrolledDistance(R, toeSection.At(N, 2 * A), zoneBoundary.At(N, 2 * A)));
    const float a = firstSizeInner[N];
    int n = 1;
    // A ratio of 1 leaves 0 / 0, one below 1 whose series never reaches d
    // the logarithm of a negative number: one layer either way.
    if (q > 0.0f && q != 1.0f && a > 0.0f) {
        // The series sum a(q^n - 1) / (q - 1) = d solved for n and cut to whole layers. With q =
        // 1.1, a = 5 and d = 50 the logarithms give 6.27, so n = 7, and those layers cover 47.4.
        const float count = std::trunc(std::log(((q - 1.0f) * d + a) / (q * a)) / std::log(q)) + 1.0f;
        // Tested before the cast, since a float beyond the range of int can't be converted.
        if (count > 100000.0f)
            ThrowText("Тройник: слишком много слоев в зоне сгущения сетки");
        if (count > 1.0f)
            n = static_cast<int>(count);
    }
    zoneLayers = n;
    for (int i = 0; i < rows; ++i) {
        const float dIn = static_cast<float>(UnrolledDistance(Ri, toeSection.At(i, 0), zoneBoundary.At(i, 0)));
        const float dOut =
            static_cast<float>(UnrolledDistance(R, toeSection.At(i, 2 * A), zoneBoundary.At(i, 2 * A)));
        // With n fixed, the ratio is solved again so that each row's layers end on the boundary.
        ratioInner[i] = SolveGeometricRatio(n, firstSizeInner[i], dIn);
        ratioOuter[i] = SolveGeometricRatio(n, firstSizeOuter[i], dOut);
        // No ratio fills the row from its first size: equal layers.
        if (!(ratioInner[i] > 0.0f)) {
            firstSizeInner[i] = dIn / static_cast<float>(n);
            ratioInner[i] = 1.0f;
        }
        if (!(ratioOuter[i] > 0.0f)) {
            firstSizeOuter[i] = dOut / static_cast<float>(n);
            ratioOuter[i] = 1.0f;
        }
    }

    CopyColumns(prevSection, toeSection, 2 * A + 1);
    for (int k = 1; k <= n; ++k) {
        if (k == n) {
            CopyColumns(curSection, zoneBoundary, 2 * A + 1);
        } else {
            for (int i = 0; i < rows; ++i) {
                // Inner and outer nodes advance separately, each on its own cylinder with its own
                // size.
                const TUnrolled eIn = UnrolledDirection(Ri, toeSection.At(i, 0), zoneBoundary.At(i, 0));
                const TUnrolled pIn = UnrolledNode(Ri, prevSection.At(i, 0));
                const TUnrolled eOut = UnrolledDirection(R, toeSection.At(i, 2 * A), zoneBoundary.At(i, 2 * A));
                const TUnrolled pOut = UnrolledNode(R, prevSection.At(i, 2 * A));
                const CVector3D inner = PlaceRunPoint(Ri, pIn.u + eIn.u * firstSizeInner[i],
                                                      pIn.v + eIn.v * firstSizeInner[i], Ri);
                const CVector3D outer = PlaceRunPoint(R, pOut.u + eOut.u * firstSizeOuter[i],
                                                      pOut.v + eOut.v * firstSizeOuter[i], R);
                // Scaled only after use. After n - 1 passes the entry holds the size of the last
                // layer, no longer the first.
                firstSizeInner[i] *= ratioInner[i];
                firstSizeOuter[i] *= ratioOuter[i];
                NodeLine(curSection, i, inner, outer, 2 * A, 0);
            }
        }
        RunLayer(false, true);
        if (k < n)
            CopyColumns(prevSection, curSection, 2 * A + 1);
    }

    zoneSideSection.SetSize(N + 1, 2 * A + 1);
    runBottomSection.SetSize(N + 1, 2 * A + 1);
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= 2 * A; ++j)
            zoneSideSection.At(i, j) = zoneBoundary.At(N + i, j);
    // The bottom generatrix lies in the plane x = 0; its row N also in z = 0.
    const float bottom = static_cast<float>(-Pi / 2.0);
    for (int i = 0; i <= N; ++i) {
        const CVector3D S = Cylindrical(Ri, bottom, UnrolledNode(Ri, zoneSideSection.At(i, 0)).u);
        const CVector3D E = Cylindrical(R, bottom, UnrolledNode(R, zoneSideSection.At(i, 2 * A)).u);
        RunLine(runBottomSection, i, S, E, IsEven(i) ? 1 : 2, true, i == N);
        // The heat model lists the bottom line all the same.
        if (heat)
            for (int j = 0; j <= 2 * A; j += IsEven(i) ? 1 : 2)
                firstPlaneNodes.push_back(runBottomSection.At(i, j));
    }

    // The size here is the grown one of the zone's last layer at the corner, so the sweep
    // continues with elements of about that length. An arc of 203 and a size of 18 give 11, raised
    // to 12. A zero size makes the quotient infinite and falls back to 2.
    const double sweep = (Pi - double(zoneAngle)) * double(Ri) / double(firstSizeInner[N]);
    int K = std::isfinite(sweep) && sweep < 1e6 ? static_cast<int>(std::trunc(sweep)) : 2;
    if (K <= 1)
        K = 2;
    if (!IsEven(K))
        ++K;
    sweepLayers = K;
    runEndSection.SetSize(N + 2 * K + 1, 2 * A + 1);
    zoneEndRing.SetSize(N + 2 * K + 1, 2 * A + 1);
    // The work grids have 2N + 1 rows so far and grow only if the end ring needs more. RunToEnd
    // loads prevSection afresh, so nothing in them has to survive.
    if (N + 2 * K > 2 * N)
        for (CNodeGrid* grid : {&prevSection, &curSection, &midSection})
            grid->SetSize(N + 2 * K + 1, std::max(grid->GetCols(), 2 * A + 1));
}
