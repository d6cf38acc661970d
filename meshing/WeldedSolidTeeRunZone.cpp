// The welded solid tee's run wall round the branch: graded from the weld's
// toe out to a rectangular zone on the run surface, with the zone's side
// line and the bottom line the rest of the run is swept from.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NumberFields.h"
#include "WeldedSolidTeeModel.h"

namespace {
constexpr double Pi = 3.141592653589793;

struct TUnrolled {
    float u = 0, v = 0;
};
TUnrolled Unrolled(float rho, const CGridNode* node)
{
    TUnrolled p;
    UnrollRunPoint(rho, node->coords, p.u, p.v);
    return p;
}
double UnrolledDistance(float rho, const CGridNode* a, const CGridNode* b)
{
    const TUnrolled p = Unrolled(rho, a), q = Unrolled(rho, b);
    const double du = double(q.u) - p.u, dv = double(q.v) - p.v;
    return std::sqrt(du * du + dv * dv);
}
TUnrolled Direction(float rho, const CGridNode* a, const CGridNode* b)
{
    const TUnrolled p = Unrolled(rho, a), q = Unrolled(rho, b);
    const float du = q.u - p.u, dv = q.v - p.v;
    const float length = std::sqrt(du * du + dv * dv);
    TUnrolled e;
    if (length > 0.0f) {
        e.u = du / length;
        e.v = dv / length;
    }
    return e;
}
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
    zoneLength = r + wz;
    zoneAngle = std::asin(r / R) + wz / R;
    const float top = static_cast<float>(Pi / 2.0);
    for (int i = 0; i < N; ++i) {
        const float angle = top - static_cast<float>(i) * zoneAngle / static_cast<float>(N);
        NodeLine(zoneBoundary, i, Cylindrical(Ri, angle, zoneLength), Cylindrical(R, angle, zoneLength), 2 * A, 0);
    }
    for (int i = N; i < rows; ++i) {
        const float z = zoneLength - static_cast<float>(i - N) * zoneLength / static_cast<float>(N);
        NodeLine(zoneBoundary, i, Cylindrical(Ri, top - zoneAngle, z), Cylindrical(R, top - zoneAngle, z), 2 * A, 0);
    }

    const float q = GrowthRatio();
    const float d = static_cast<float>(UnrolledDistance(R, toeSection.At(N, 2 * A), zoneBoundary.At(N, 2 * A)));
    const float a = firstSizeInner[N];
    int n = 1;
    if (q > 1.0f && a > 0.0f) {
        const float count = std::trunc(std::log(((q - 1.0f) * d + a) / (q * a)) / std::log(q)) + 1.0f;
        if (count > 1.0f)
            n = static_cast<int>(count);
    }
    zoneLayers = n;
    for (int i = 0; i < rows; ++i) {
        const float dIn = static_cast<float>(UnrolledDistance(Ri, toeSection.At(i, 0), zoneBoundary.At(i, 0)));
        const float dOut =
            static_cast<float>(UnrolledDistance(R, toeSection.At(i, 2 * A), zoneBoundary.At(i, 2 * A)));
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
                const TUnrolled eIn = Direction(Ri, toeSection.At(i, 0), zoneBoundary.At(i, 0));
                const TUnrolled pIn = Unrolled(Ri, prevSection.At(i, 0));
                const TUnrolled eOut = Direction(R, toeSection.At(i, 2 * A), zoneBoundary.At(i, 2 * A));
                const TUnrolled pOut = Unrolled(R, prevSection.At(i, 2 * A));
                const CVector3D inner = PlaceRunPoint(Ri, pIn.u + eIn.u * firstSizeInner[i],
                                                      pIn.v + eIn.v * firstSizeInner[i], Ri);
                const CVector3D outer = PlaceRunPoint(R, pOut.u + eOut.u * firstSizeOuter[i],
                                                      pOut.v + eOut.v * firstSizeOuter[i], R);
                firstSizeInner[i] *= ratioInner[i];
                firstSizeOuter[i] *= ratioOuter[i];
                NodeLine(curSection, i, inner, outer, 2 * A, 0);
            }
        }
        for (int i = 0; i < rows; i += 2) {
            const TUnrolled p0 = Unrolled(Ri, prevSection.At(i, 0)), c0 = Unrolled(Ri, curSection.At(i, 0));
            const TUnrolled pA = Unrolled(R, prevSection.At(i, 2 * A)), cA = Unrolled(R, curSection.At(i, 2 * A));
            MidLine(midSection, i, PlaceRunPoint(Ri, 0.5f * (p0.u + c0.u), 0.5f * (p0.v + c0.v), Ri),
                    PlaceRunPoint(R, 0.5f * (pA.u + cA.u), 0.5f * (pA.v + cA.v), R), 2 * A);
        }
        for (int i = 0; i + 2 < rows; i += 2)
            for (int j = 0; j + 2 <= 2 * A; j += 2) {
                CBaseFE* e = Brick(RunOrder, prevSection, midSection, curSection, i, j, m1, MiddleFlags(j / 2, A));
                if (j == 0)
                    Press(e, 1);
                if (j + 2 == 2 * A)
                    Surface(e, 2, in.outerSurfaceCf1, in.outerSurfaceCf2);
            }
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
        const CVector3D S = Cylindrical(Ri, bottom, Unrolled(Ri, zoneSideSection.At(i, 0)).u);
        const CVector3D E = Cylindrical(R, bottom, Unrolled(R, zoneSideSection.At(i, 2 * A)).u);
        const int s = 2 - (IsEven(i) ? 1 : 0);
        const CVector3D step = (E - S) / static_cast<float>(2 * A);
        for (int j = 0; j <= 2 * A; j += s) {
            auto made = std::make_unique<CGridNode>(nullptr);
            CGridNode* node = made.get();
            const CVector3D at = j == 2 * A ? E : S + step * static_cast<float>(j);
            node->SetCoords(at.x, at.y, at.z);
            node->SetNodeType(nodeType);
            model->AddNode(made.release());
            runBottomSection.At(i, j) = node;
            if (heat) {
                if (j == 0)
                    node->GetOrAddConstraints()->SetValue(1, innerTemperature);
                continue;
            }
            firstPlaneNodes.push_back(node);
            if (i == N)
                lastPlaneNodes.push_back(node);
        }
    }

    const double sweep = (Pi - double(zoneAngle)) * double(Ri) / double(firstSizeInner[N]);
    int K = std::isfinite(sweep) && sweep < 1e6 ? static_cast<int>(std::trunc(sweep)) : 2;
    if (K <= 1)
        K = 2;
    if (!IsEven(K))
        ++K;
    sweepLayers = K;
    runEndSection.SetSize(N + 2 * K + 1, 2 * A + 1);
    zoneEndRing.SetSize(N + 2 * K + 1, 2 * A + 1);
    if (N + 2 * K > 2 * N)
        for (CNodeGrid* grid : {&prevSection, &curSection, &midSection})
            grid->SetSize(N + 2 * K + 1, std::max(grid->GetCols(), 2 * A + 1));
}
