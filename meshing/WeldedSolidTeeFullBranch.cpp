// The whole welded tee's branch, the face of the branch hole, the run wall
// under the branch wall's footprint and the weld seam between them.
#include <cmath>

#include "BaseFE.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldedSolidTeeFullModel.h"

namespace {
float Distance(const TDevelopedPoint& p, const TDevelopedPoint& q)
{
    const double dz = static_cast<double>(q.z) - p.z, ds = static_cast<double>(q.s) - p.s;
    return static_cast<float>(std::sqrt(dz * dz + ds * ds));
}
} // namespace

void TWeldedTeeFullBuilder::BuildBranchAndWeld()
{
    CGridModel& model = *frame.model;
    const int rows = Rows(), last = rows - 1;

    // 1. The rings of the branch end, the weld top and the hole face.
    float phi = 0.0f;
    for (int i = 0; i < last; ++i, phi += dphi) {
        const bool odd = i % 2 != 0;
        Column(branchEndSection, i, BranchPoint(ri, phi, H), BranchPoint(r, phi, H), b, true, odd, false);
        const float s = ri * std::sin(phi);
        const float y = static_cast<float>(std::sqrt(static_cast<double>(R) * R - static_cast<double>(s) * s));
        const CVector3D P0(s, y, ri * std::cos(phi));
        const CVector3D P1 = P0 + CVector3D(t * std::sin(phi), hOut - hIn, t * std::cos(phi));
        Column(weldTopSection, i, P0, P1, b, true, odd, false, CVector3D(0.0f, hIn, 0.0f));
        const TDevelopedPoint d = Develop(R, P0);
        Column(crotchSection, i, RunPoint(Ri, d.s, R, d.z), P0, a, false, odd, false);
    }
    for (CNodeGrid* grid : {&branchEndSection, &weldTopSection, &crotchSection})
        CloseRows(*grid);

    // 2. The end of the graded branch zone.
    const float H2 = R + 2.5f * std::sqrt(r * t);
    phi = 0.0f;
    for (int i = 0; i < last; ++i, phi += dphi)
        Column(branchZoneEnd, i, BranchPoint(ri, phi, H2), BranchPoint(r, phi, H2), b, true, i % 2 != 0, false);
    CloseRows(branchZoneEnd);

    // 3. The branch wall: graded from the weld top, then up to the end.
    float sIn = c * std::sqrt(ri * t), sOut = c * std::sqrt(r * t);
    const float L = 2.5f * std::sqrt(r * t);
    int k1 = 1;
    if (q != 1.0f) {
        const double layers = std::log(((q - 1.0) * L + sOut) / q / sOut) / std::log(static_cast<double>(q));
        if (std::isfinite(layers) && std::trunc(layers) + 1.0 >= 1.0 && layers < 1.0e6)
            k1 = static_cast<int>(std::trunc(layers)) + 1;
    }
    const CVector3D up(0.0f, 1.0f, 0.0f);
    mesher.FillBetweenGrids(&model, weldTopSection, branchZoneEnd, 2, &sIn, &sOut, k1, 2, 0, t, 0.0f, 0, &up, 0);
    // The sizes come back grown to the graded zone's last layer, where the
    // even zone starts.
    const float d2 = (At(branchEndSection, 2 * n, 0) - At(branchZoneEnd, 2 * n, 0)).Length();
    const double k2Value = std::trunc(static_cast<double>(d2) / sIn + 0.5) + 1.0;
    if (!(k2Value >= 1.0 && k2Value < 1.0e6))
        ThrowText("Нарушение дипазона");
    mesher.FillBetweenGrids(&model, branchZoneEnd, branchEndSection, 2, &sIn, &sOut, static_cast<int>(k2Value), 2, 0,
                            t, 0.0f, 0, &up, 2);

    // 4. The run wall columns at the weld toe.
    const float reach = t + runLeg;
    for (int i = 0; i < last; ++i) {
        const TDevelopedPoint P = Develop(R, At(crotchSection, i, a));
        const double rho = std::sqrt(static_cast<double>(P.z) * P.z + static_cast<double>(P.s) * P.s);
        if (!(rho > 0.0))
            ThrowText("Нарушение дипазона");
        const float ez = static_cast<float>(P.z / rho), es = static_cast<float>(P.s / rho);
        const float zF = P.z + reach * ez, sF = P.s + reach * es;
        Column(toeSection, i, RunPoint(Ri, sF, R, zF), RunPoint(R, sF, R, zF), a, true, i % 2 != 0, false);
    }
    CloseRows(toeSection);

    // 5. The run wall under the branch wall, B layers from the hole face
    //    out to the toe, spaced evenly in the plane developed at Ri.
    prevSection.Assign(crotchSection);
    const CNodeGrid weldTopCopy(weldTopSection);
    const CNodeGrid& edge = toeSection;
    for (int k = 1; k <= B; ++k) {
        if (k < B) {
            curSection.SetSize(rows, a + 1);
            for (int i = 0; i < last; ++i) {
                const TDevelopedPoint h = Develop(Ri, At(crotchSection, i, 0));
                const TDevelopedPoint e = Develop(Ri, At(edge, i, 0));
                firstSizeInner[i] = firstSizeOuter[i] = Distance(h, e) / static_cast<float>(B);
                const TDevelopedPoint p = Develop(Ri, At(prevSection, i, 0));
                const float z = p.z + (e.z - h.z) / static_cast<float>(B);
                const float s = p.s + (e.s - h.s) / static_cast<float>(B);
                Column(curSection, i, RunPoint(Ri, s, Ri, z), RunPoint(R, s, Ri, z), a, true, i % 2 != 0, false);
            }
            CloseRows(curSection);
        } else {
            curSection.Assign(edge);
        }
        MidSection(rows, last, true, false);
        for (int i = 0; i < last; i += 2)
            for (int j = 0; j + 2 <= a; j += 2) {
                CBaseFE* element = RunSolid(curSection, prevSection, midSection, i, j, false);
                // The face of the branch hole is wetted.
                if (k == 1 && !Heat())
                    element->GetOrAddFacePressure(1, 5)->value = pressure;
            }
        for (int i = 0; i < rows; ++i) {
            weldBaseSurface.At(i, 2 * k - 2) = prevSection.At(i, a);
            weldBaseSurface.At(i, 2 * k - 1) = midSection.At(i, a);
            if (k == B)
                weldBaseSurface.At(i, 2 * B) = curSection.At(i, a);
        }
        if (k < B)
            prevSection.Assign(curSection);
    }

    // 6. The weld seam between the run surface and the branch wall's foot.
    const float d = (At(toeSection, 2 * n, a) - At(branchZoneEnd, 2 * n, b)).Length();
    const float step = d / static_cast<float>(B);
    int layers = tee.TeeLayerCount1;
    if (step > 0.0f) {
        const float byStep = std::trunc(d / step);
        if (byStep > static_cast<float>(layers))
            layers = static_cast<int>(byStep);
    }
    mesher.BuildHexLayers(&model, weldBaseSurface, weldTopCopy, 0.0f, 0.0f, 0.0f, 0.0f, layers, weldMaterial, nullptr,
                          0);
}
