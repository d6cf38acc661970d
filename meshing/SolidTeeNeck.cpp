// The drawn tee's neck: the root of the straight branch, the toe on the run
// and the transition between them along rational arcs over the crotch
// corner; an equal tee closes it in the plane z = 0 with wedges.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "RationalArc.h"
#include "SolidTeeModel.h"

// Makes the wall lines of a drawn tee's root and toe, then fills the space between them with
// element layers swept along arcs. BuildReferenceSections must have left the crotch corners first,
// because they bend those arcs. The root is copied to prevSection, each layer ends in curSection,
// and the toe held in runPatchInner closes the last layer, so the run patch later starts from the
// same nodes. The arc lengths stay in the builder, where BuildRunPatch takes its first steps from
// arcOuter when the diameters differ.
void TSolidTeeBuilder::BuildNeck()
{
    const float rho = tee.NeckRadius;
    const float fraction = layer ? tee.RunLayerThickness / T : 0.0f;
    const int last = 2 * n;
    float h = rho + Ri + 2.5f * std::sqrt(r * t);
    // A branch that ends less than half of h beyond the zone gets no straight piece: the zone ends
    // on the nodes of the branch end itself. With h = 200 and Lb = 280 the quotient is 1.4, so no
    // extension follows.
    const bool shortBranch = Lb / h < 1.5f;
    if (shortBranch) {
        CopyColumns(branchZoneEnd, branchEndSection);
        h = Lb;
    }
    extension = !shortBranch;

    const double kappa = (double(R) + rho) / R;
    float phi = 0.0f;
    for (int j = 0; j <= last; ++j) {
        const float sn = std::sin(phi), cs = std::cos(phi);
        const double lever = kappa * r * sn;
        const double reach = double(R) + rho;
        // This is the crotch height on the run scaled by kappa. With R = 100, rho = 20 and r = 50
        // it falls from 120 at phi = 0 to 103.9 at 90 degrees. On an equal tee both squares meet
        // at 90 degrees, and fmax keeps rounding from putting a negative number under the root.
        const float y = std::sqrt(static_cast<float>(std::fmax(0.0, reach * reach - lever * lever)));
        const CVector3D in(ri * sn, y, ri * cs), out(r * sn, y, r * cs);
        WallLine(branchZoneStart, j, in, out, Interface(in, out, fraction), Step(j));
        if (!shortBranch) {
            const CVector3D endIn = BranchPoint(ri, phi, h), endOut = BranchPoint(r, phi, h);
            WallLine(branchZoneEnd, j, endIn, endOut, Interface(endIn, endOut, fraction), Step(j));
        }
        phi += dphi;
    }

    const float alpha = SafeAsin(ri / Ri) + (1.0f - ri / Ri) * (rho + T) / Ri;
    phi = 0.0f;
    for (int j = 0; j <= last; ++j) {
        if (equalDrawn && j == last) {
            // The toe meets the root there.
            for (int k = 0; k <= nW; k += Step(j))
                runPatchInner.At(j, k) = branchZoneStart.At(j, k);
            break;
        }
        const float z = (ri + T + rho) * std::cos(phi);
        // The toe's angle from the top of the run grows from 0 at phi = 0 to alpha at 90 degrees,
        // while z falls to 0 there, so the toe starts in the plane x = 0 and ends in z = 0.
        const float beta = SafeAsin(std::sin(phi) * std::sin(alpha));
        const float theta = static_cast<float>(1.5707963267948966 - beta);
        const CVector3D in = RunPoint(Ri, theta, z), out = RunPoint(R, theta, z);
        WallLine(runPatchInner, j, in, out, Interface(in, out, fraction), Step(j));
        phi += dphi;
    }

    CopyColumns(prevSection, branchZoneStart);
    const int m = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
    if (m <= 0)
        return;
    const auto innerArc = [&](int j, float part) {
        const CVector3D& p0 = branchZoneStart.At(j, 0)->coords;
        const CVector3D& p1 = crotchInner[static_cast<std::size_t>(j)];
        const CVector3D& p2 = runPatchInner.At(j, 0)->coords;
        return EvalArcPoint(p0, p1, p2, ArcParamAtLength(p0, p1, p2, part * arcInner[j]));
    };
    const auto outerArc = [&](int j, float part) {
        const CVector3D& p0 = branchZoneStart.At(j, nW)->coords;
        const CVector3D& p1 = crotchOuter[static_cast<std::size_t>(j)];
        const CVector3D& p2 = runPatchInner.At(j, nW)->coords;
        return EvalArcPoint(p0, p1, p2, ArcParamAtLength(p0, p1, p2, part * arcOuter[j]));
    };
    for (int j = 0; j <= last; ++j) {
        // The whole lengths must be stored before the layers are placed: innerArc and outerArc
        // take a share of them, which spaces the layers by length and not by arc parameter.
        arcInner[j] = ArcLength(branchZoneStart.At(j, 0)->coords, crotchInner[static_cast<std::size_t>(j)],
                                runPatchInner.At(j, 0)->coords, 1.0f, 100);
        arcOuter[j] = ArcLength(branchZoneStart.At(j, nW)->coords, crotchOuter[static_cast<std::size_t>(j)],
                                runPatchInner.At(j, nW)->coords, 1.0f, 100);
    }
    TSolidTeeSweep sweep(*this, runMat, tee.WinklerValue1, tee.WinklerValue2);
    for (int l = 1; l <= m; ++l) {
        if (l < m) {
            const float part = static_cast<float>(l) / static_cast<float>(m);
            for (int j = 0; j <= last; ++j) {
                if (equalDrawn && j == last) {
                    for (int k = 0; k <= nW; k += Step(j))
                        curSection.At(j, k) = runPatchInner.At(j, k);
                    continue;
                }
                const CVector3D in = innerArc(j, part), out = outerArc(j, part);
                WallLine(curSection, j, in, out, Interface(in, out, fraction), Step(j));
            }
        } else {
            CopyColumns(curSection, runPatchInner);
        }
        // Halfway by length between two layers: for m = 4 the shares are 1/8, 3/8, 5/8 and 7/8.
        const float half = static_cast<float>(2 * l - 1) / static_cast<float>(2 * m);
        for (int j = 0; j <= last; j += 2) {
            if (equalDrawn && j == last)
                continue;
            const CVector3D in = innerArc(j, half), out = outerArc(j, half);
            WallLine(midSection, j, in, out, Interface(in, out, fraction), s);
        }
        for (int j = 0; j + 2 <= last; j += 2) {
            if (equalDrawn && j + 2 == last) {
                // Root and toe share one line in the last column, so a hexahedron would have two
                // equal corner lines; the wedge takes that line once, as its third corner.
                const TSolidTeeLine corners[3] = {{&prevSection, j}, {&curSection, j}, {&prevSection, j + 2}};
                const TSolidTeeLine mids[3] = {{&midSection, j}, {&curSection, j + 1}, {&prevSection, j + 1}};
                sweep.WedgeLayer(corners, mids);
                continue;
            }
            const TSolidTeeLine corners[4] = {
                {&prevSection, j}, {&curSection, j}, {&curSection, j + 2}, {&prevSection, j + 2}};
            const TSolidTeeLine mids[4] = {
                {&midSection, j}, {&curSection, j + 1}, {&midSection, j + 2}, {&prevSection, j + 1}};
            sweep.WallLayer(corners, mids, true);
        }
        if (l < m)
            CopyColumns(prevSection, curSection);
    }
}
