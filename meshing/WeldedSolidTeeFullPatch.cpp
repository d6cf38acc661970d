// The whole welded tee's run patch: from the weld toe out to a closed line
// round the branch, the elements growing geometrically in size.
#include <cmath>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldedSolidTeeFullModel.h"

namespace {
// Sweeps the run wall outward from toeSection to a closed rectangular line on the developed
// cylinder and fills the ring with 20-node solids. It sizes the rectangle, puts its nodes into
// runPatchOuter, picks one layer count K for all rows, then gives each row its own growth ratio so
// that every row arrives after K layers. Each layer is built between prevSection and curSection,
// with midSection holding the nodes half-way. toeSection must be filled beforehand.
constexpr double Pi = 3.141592653589793;

// Distance and unit direction from p to q in a developed plane.
float Towards(const TDevelopedPoint& p, const TDevelopedPoint& q, float& ez, float& es)
{
    const double dz = static_cast<double>(q.z) - p.z, ds = static_cast<double>(q.s) - p.s;
    const double d = std::sqrt(dz * dz + ds * ds);
    // Written as a negation so that a NaN distance is refused along with coinciding points, which
    // have no direction.
    if (!(d > 0.0))
        ThrowText("Нарушение дипазона");
    ez = static_cast<float>(dz / d);
    es = static_cast<float>(ds / d);
    return static_cast<float>(d);
}
} // namespace

void TWeldedTeeFullBuilder::BuildRunPatch()
{
    const int rows = Rows(), last = rows - 1;

    // 1. The patch size.
    const bool thin = T / (2.0f * R) <= 0.25f && t / (2.0f * r) <= 0.25f;
    // With R = 100, T = 10 and r = 50, d is about 79.1, so Lb is about 129.1 and psi about 0.524 +
    // 0.791 = 1.314 radians.
    const float d = 2.5f * std::sqrt(R * T);
    const float alpha = std::asin(r / R);
    if (thin) {
        Lb = r + d;
        psi = alpha + d / R;
    } else {
        Lb = 2.0f * r;
        psi = static_cast<float>(alpha + Pi / 4.0);
    }
    // The underside needs room round the bottom, the run ends beyond the patch.
    RequireBuilderInput(psi < static_cast<float>(Pi) - 0.01f, "psi", psi);
    RequireBuilderInput(Lr > Lb, "Lr", Lr);
    const float lz = Lb / static_cast<float>(n);

    // 2. The patch's outer line, row k of it facing row k of the branch.
    for (int k = 0; k < last; ++k) {
        // Rows 0 to n run along z = Lb up to the corner at turns = 1, rows n to 3n down that side
        // to z = -Lb, rows 3n to 5n back across to turns = -1, and the rest returns to row 0.
        // Neighbouring branches agree at the corners.
        double turns = 0.0; // theta = pi/2 - turns psi
        float z = Lb;
        if (k < n) {
            turns = double(k) / n;
        } else if (k < 3 * n) {
            turns = 1.0;
            z = Lb - static_cast<float>(k - n) * lz;
        } else if (k < 5 * n) {
            turns = double(4 * n - k) / n;
            z = -Lb;
        } else if (k < 7 * n) {
            turns = -1.0;
            z = -Lb + static_cast<float>(k - 5 * n) * lz;
        } else {
            turns = -1.0 + double(k - 7 * n) / n;
        }
        const float s = static_cast<float>(turns * psi);
        // Here s is an angle: multiplied by each radius it gives the same angle on both faces, so
        // the column stands radially across the wall.
        Column(runPatchOuter, k, RunPoint(Ri, s * Ri, Ri, z), RunPoint(R, s * R, R, z), a, false, k % 2 != 0, true);
    }
    CloseRows(runPatchOuter);

    // 3. The first lengths.
    const float factor = tee.AutoMesh != 0 ? 0.1f : c;
    for (int i = 0; i < rows; ++i) {
        firstSizeInner[i] = factor * std::sqrt(T * Ri);
        firstSizeOuter[i] = factor * std::sqrt(R * T);
    }

    // 4. The layer count, from row n.
    float ez = 0, es = 0;
    const float D = Towards(Develop(R, At(toeSection, n, a)), Develop(R, At(runPatchOuter, n, a)), ez, es);
    // The width of one element on the patch edge: two row steps of psi R / n each.
    const float w = 2.0f * psi * R / static_cast<float>(n);
    // For a geometric series with first term f, last term w and sum D the ratio is (D - f) / (D -
    // w). With f = 1, w = 8 and D = 15 it is 2, and ln 8 / ln 2 + 1 gives K = 4 layers: 1, 2, 4,
    // 8.
    const float q1 = (D - firstSizeOuter[n]) / (D - w);
    const double layers = std::log(static_cast<double>(w) / firstSizeOuter[n]) / std::log(static_cast<double>(q1));
    K = 1;
    // When D equals w or the ratio is not positive the logarithm is unusable, and K stays 1; the
    // upper bound keeps the conversion to int defined.
    if (std::isfinite(layers) && layers >= 0.0 && layers < 1.0e5)
        K = static_cast<int>(std::trunc(layers)) + 1;

    // 5. The growth ratios of every row.
    for (int i = 0; i < last; ++i) {
        const float Di = Towards(Develop(Ri, At(toeSection, i, 0)), Develop(Ri, At(runPatchOuter, i, 0)), ez, es);
        const float Do = Towards(Develop(R, At(toeSection, i, a)), Develop(R, At(runPatchOuter, i, a)), ez, es);
        ratioInner[i] = SolveGeometricRatio(K, firstSizeInner[i], Di);
        ratioOuter[i] = SolveGeometricRatio(K, firstSizeOuter[i], Do);
        if (!(ratioInner[i] > 0.0f) || !(ratioOuter[i] > 0.0f))
            ThrowText("Нарушение дипазона");
    }
    ratioInner[last] = ratioInner[0];
    ratioOuter[last] = ratioOuter[0];

    // 6. The layers.
    prevSection.Assign(toeSection);
    for (int k = 1; k <= K; ++k) {
        if (k == K) {
            // The last layer ends on the nodes already made for the outer line, so rounding in the
            // summed steps leaves no gap there.
            curSection.Assign(runPatchOuter);
        } else {
            curSection.SetSize(rows, a + 1);
            for (int i = 0; i < last; ++i) {
                float eoz = 0, eos = 0, eiz = 0, eis = 0;
                // The direction is taken from toe to edge in every layer, so a row's nodes stay on
                // one straight developed line.
                const float Do =
                    Towards(Develop(R, At(toeSection, i, a)), Develop(R, At(runPatchOuter, i, a)), eoz, eos);
                const float Di =
                    Towards(Develop(Ri, At(toeSection, i, 0)), Develop(Ri, At(runPatchOuter, i, 0)), eiz, eis);
                const TDevelopedPoint po = Develop(R, At(prevSection, i, a));
                const TDevelopedPoint pi = Develop(Ri, At(prevSection, i, 0));
                // The inner step is the outer one scaled by the two path lengths, so both faces
                // have covered the same share of their way after each layer: Di = 18, Do = 20 and
                // so = 2 give si = 1.8.
                const float so = firstSizeOuter[i], si = Di / Do * so;
                const CVector3D outer = RunPoint(R, po.s + so * eos, R, po.z + so * eoz);
                const CVector3D inner = RunPoint(Ri, pi.s + si * eis, Ri, pi.z + si * eiz);
                // Grown only after use, so layer k steps by the first length times the ratio to
                // the power k - 1. From here on the array holds the running size.
                firstSizeOuter[i] *= ratioOuter[i];
                firstSizeInner[i] *= ratioInner[i];
                Column(curSection, i, inner, outer, a, false, i % 2 != 0, true);
            }
            CloseRows(curSection);
        }
        // Needs curSection complete and closed, and must precede the solids, which throw on a
        // missing node.
        MidSection(rows, last, false, true);
        for (int i = 0; i < last; i += 2)
            for (int j = 0; j + 2 <= a; j += 2) {
                CBaseFE* element = RunSolid(curSection, prevSection, midSection, i, j, false);
                if (Heat() && j + 2 == a)
                    OuterFilm(*element);
            }
        prevSection.Assign(curSection);
    }
}
