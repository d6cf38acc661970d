// The reinforcing pad and the run wall under it, swept together outward
// from the crotch on the developed run surface in graded layers.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"
#include "TextError.h"

namespace {
// The point above p on radius top at p's developed position on rho.
CVector3D Above(float rho, float top, const CVector3D& p)
{
    float z = 0, a = 0;
    TSolidTeeBuilder::Develop(rho, p, z, a);
    return TSolidTeeBuilder::Undevelop(top, z, a * top / rho);
}
} // namespace

// Builds the pad and the run wall below it in one pass, layer by layer from crotchSection to the
// pad's outer edge, so both have matching columns and layers. The outer edge is left in
// runPatchInner, from which BuildRunPatch carries on.
void TSolidTeeBuilder::BuildPad()
{
    const float Rp = R + tee.PadThickness, w = tee.PadWidth;
    const float fraction = layer ? tee.RunLayerThickness / T : 0.0f;
    const bool joined = tee.ReinforcementOption == 1;
    const int last = 2 * n;
    for (int j = 0; j <= last; ++j) {
        CGridNode* P = crotchSection.At(j, nW);
        // The pad's lowest node here is the outer crotch node itself, and PadLine starts one step
        // above it, so the two bodies are tied along this rim whether or not they are joined in
        // between.
        padInnerEdge.At(j, 0) = P;
        PadLine(padInnerEdge, j, P->coords, Above(R, Rp, P->coords), Step(j), Step(j));
    }
    for (int j = 0; j <= last; ++j) {
        float z = 0, arc = 0;
        Develop(R, padInnerEdge.At(j, 0)->coords, z, arc);
        const float d = std::sqrt(static_cast<float>(double(z) * z + double(arc) * arc));
        // The edge is moved out by w along the ray from the branch axis on the unrolled surface: z
        // = 30 and arc = 40 give d = 50, and w = 25 moves the point to 45 and 60.
        const float z2 = z + (z / d) * w, a2 = arc + (arc / d) * w;
        const CVector3D in = Undevelop(Ri, z2, a2 * Ri / R), out = Undevelop(R, z2, a2);
        const float Rb = R - tee.RunWallThickness;
        WallLine(runPatchInner, j, in, out, Undevelop(Rb, z2, a2 * Rb / R), Step(j));
        padOuterEdge.At(j, 0) = runPatchInner.At(j, nW);
        PadLine(padOuterEdge, j, out, Undevelop(Rp, z2, a2 * Rp / R), Step(j), Step(j));
    }

    // The crotch runs aslant through the run wall; a pad edge nearer to it
    // than that slant would turn the run wall under the pad inside out.
    for (int j = 0; j <= last; ++j) {
        float ez0 = 0, ea0 = 0, ez1 = 0, ea1 = 0;
        DevelopedRay(R, crotchSection.At(j, nW)->coords, runPatchInner.At(j, nW)->coords, ez0, ea0);
        const float Din = DevelopedRay(Ri, crotchSection.At(j, 0)->coords, runPatchInner.At(j, 0)->coords, ez1, ea1);
        // The inner ray must point the same way as the outer one. With R = 100, T = 20, r = 70 and
        // ri = 65, the crotch at 90 degrees lies at 54.3 degrees inside but 44.4 outside, so the
        // pad must be wider than about 17.3. The negated test also stops a ray of zero length and
        // a NaN.
        if (!(Din * (ez0 * ez1 + ea0 * ea1) > 0.0f))
            ThrowText("Тройник: накладка уже наклона линии пересечения в стенке магистрали; увеличьте ширину накладки");
    }
    const float q0 = GrowthRatio(), first = FirstFactor() * std::sqrt(R * T);
    // One layer count serves all columns, as the elements need equal numbers of lines; what
    // differs from column to column is absorbed by the ratio solved below.
    const int p = GradedLayers(q0, first, w);
    TSolidTeeValues D;
    D.Resize(last + 1);
    for (int j = 0; j <= last; ++j) {
        float dz = 0, da = 0;
        D[j] = DevelopedRay(R, crotchSection.At(j, nW)->coords, runPatchInner.At(j, nW)->coords, dz, da);
        outerRatio[j] = SolveGeometricRatio(p, first, D[j]);
        outerStep[j] = first;
        // No ratio fills the column: equal steps.
        if (!(outerRatio[j] > 0.0f)) {
            outerRatio[j] = 1.0f;
            outerStep[j] = D[j] / p;
        }
    }
    CopyColumns(prevSection, crotchSection);
    CopyColumns(padPrevSection, padInnerEdge);
    CNodeGrid &A = curSection, &B = prevSection, &M = midSection;
    TSolidTeeSweep runSweep(*this, runMat, tee.WinklerValue1, tee.WinklerValue2);
    TSolidTeeSweep padSweep(*this, padMat, tee.WinklerValue1, tee.WinklerValue2);
    for (int l = 1; l <= p; ++l) {
        if (l == p) {
            // The last layer takes the edge nodes made above instead of stepping to them, so no
            // rounding gap or double node arises where the run patch joins.
            CopyColumns(A, runPatchInner);
            CopyColumns(padCurSection, padOuterEdge);
        } else {
            for (int j = 0; j <= last; ++j) {
                float ez0 = 0, ea0 = 0, ez1 = 0, ea1 = 0;
                DevelopedRay(R, crotchSection.At(j, nW)->coords, runPatchInner.At(j, nW)->coords, ez0, ea0);
                const float h = outerStep[j];
                const CVector3D out = DevelopedRayStep(R, B.At(j, nW)->coords, h, ez0, ea0);
                const float Din =
                    DevelopedRay(Ri, crotchSection.At(j, 0)->coords, runPatchInner.At(j, 0)->coords, ez1, ea1);
                // The inner step is scaled by the lengths of the two rays, so the inner surface
                // covers the same share of its way as the outer one in each layer.
                const CVector3D in = DevelopedRayStep(Ri, B.At(j, 0)->coords, h * Din / D[j], ez1, ea1);
                WallLine(A, j, in, out, Interface(in, out, fraction), Step(j));
                const CVector3D top = Above(R, Rp, out);
                if (joined)
                    padCurSection.At(j, 0) = A.At(j, nW);
                // A joined pad borrows the run's outer node and starts above it. Otherwise the
                // line starts at 0 and gets a node of its own at the same place, which leaves pad
                // and run unconnected between the rims.
                PadLine(padCurSection, j, out, top, Step(j), joined ? Step(j) : 0);
                outerStep[j] = h * outerRatio[j];
            }
        }
        for (int j = 0; j <= last; j += 2) {
            // Mid nodes are found on the unrolled surface, so they lie on the cylinder and not on
            // the chord below it.
            const CVector3D in = DevelopedMid(Ri, B.At(j, 0)->coords, A.At(j, 0)->coords);
            const CVector3D out = DevelopedMid(R, B.At(j, nW)->coords, A.At(j, nW)->coords);
            WallLine(M, j, in, out, Interface(in, out, fraction), s);
            const CVector3D bottom = DevelopedMid(R, padPrevSection.At(j, 0)->coords, padCurSection.At(j, 0)->coords);
            const CVector3D top = DevelopedMid(Rp, padPrevSection.At(j, nP)->coords, padCurSection.At(j, nP)->coords);
            if (joined)
                padMidSection.At(j, 0) = M.At(j, nW);
            PadLine(padMidSection, j, bottom, top, s, joined ? s : 0);
        }
        for (int j = 0; j + 2 <= last; j += 2) {
            const TSolidTeeLine corners[4] = {{&A, j}, {&A, j + 2}, {&B, j + 2}, {&B, j}};
            const TSolidTeeLine mids[4] = {{&A, j + 1}, {&M, j + 2}, {&B, j + 1}, {&M, j}};
            runSweep.WallLayer(corners, mids, true);
            const TSolidTeeLine padCorners[4] = {
                {&padCurSection, j}, {&padCurSection, j + 2}, {&padPrevSection, j + 2}, {&padPrevSection, j}};
            const TSolidTeeLine padMids[4] = {
                {&padCurSection, j + 1}, {&padMidSection, j + 2}, {&padPrevSection, j + 1}, {&padMidSection, j}};
            padSweep.CoverLayer(padCorners, padMids, nP, padMat);
        }
        CopyColumns(B, A);
        CopyColumns(padPrevSection, padCurSection);
    }
    extension = true;
}
