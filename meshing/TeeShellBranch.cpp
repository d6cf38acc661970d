// The shell tee's branch: a transition ring where the refined zone ends,
// graded rows from the junction up to it, and equal rows up to the end.
#include <cmath>
#include <numbers>

#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "TeeShellModel.h"
#include "TextError.h"

// Meshes the branch in two zones, row by row, with eight-node shells. BuildBranchZones grades rows
// from the junction to the transition ring, then lays equal rows to the branch end, taking
// material and section for each row from the two choosers. The rows pass through shared rings: the
// upper row becomes the next lower row, and each zone ends on nodes that already exist. The
// intersection and end rings must be filled beforehand, and for a drawn tee also the zone start
// and transition rings. The call overwrites those two rings, so it cannot simply be repeated.
CMaterialIso* TTeeShellBuilder::BranchMaterialOf(bool endLayer) const
{
    if (tee.TeeType == 2)
        return endLayer && frame.runStiffMaterial != nullptr ? frame.runStiffMaterial : frame.runMaterial;
    return endLayer && frame.branchStiffMaterial != nullptr ? frame.branchStiffMaterial : frame.branchMaterial;
}

// Tests the stiff material, not the stiff section, so that material and section are chosen alike;
// a section may be null in a model without sections.
CGridSection* TTeeShellBuilder::BranchSectionOf(bool endLayer) const
{
    if (tee.TeeType == 2)
        return endLayer && frame.runStiffMaterial != nullptr ? frame.runStiffSection : frame.runShellSection;
    return endLayer && frame.branchStiffMaterial != nullptr ? frame.branchStiffSection : frame.branchShellSection;
}

namespace {
// Rows of a graded zone whose widths grow by q from the first width to
// cover the length; one row where the logarithm has no value.
int GradedRowCount(float q, float length, float first)
{
    // Inverts the geometric sum for the row count. The automatic mesh of a welded branch has first
    // = 0.1 s and length = 2.5 s, where s = sqrt(Rb * tb): ln(3.18) / ln(1.1) is 12.1, so 13 rows.
    // The range test comes before the cast, which would be undefined for NaN or huge values.
    const double rows = std::trunc(std::log(((q - 1.0f) * length + first) / q / first) / std::log(q)) + 1.0;
    return std::isfinite(rows) && rows >= 1.0 && rows < 1e6 ? static_cast<int>(rows) : 1;
}
} // namespace

void TTeeShellBuilder::BuildBranchZones()
{
    // Eight node steps per division n, and a shell spans two, so a ring holds 4n shells and index
    // 2n lies a quarter turn from the start.
    const int last = 8 * n;
    if (tee.TeeType != 2) {
        for (int i = 0; i <= last; ++i)
            branchZoneStart[i] = intersection[i];
        // For an upright branch, beta = 0, this is 2.5 * sqrt(Rb * tb) above Rr; the tangent and
        // cosine terms raise the ring for an inclined one.
        const float h = 2.5f * std::sqrt(Rb * tb) + Rb * std::fabs(std::tan(beta)) + Rr / std::cos(beta);
        float phi = 0.0f;
        for (int i = 0; i < last; ++i) {
            branchTransition[i] = NewNode(BranchPoint(Rbi, phi, h), BranchPoint(Rb, phi, h));
            phi += dphi;
        }
        branchTransition.Close();
    }

    const float q = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    const float divisor = tee.AutoMesh != 0 ? 4.0f : static_cast<float>(tee.NeckDivisions);
    float sIn, sOut;
    if (tee.TeeType == 2) {
        // A drawn tee's first width is the neck's quarter arc over its divisions: radius 20 and 4
        // divisions give about 7.85.
        sIn = sOut = tee.NeckRadius * 0.5f * std::numbers::pi_v<float> / divisor;
    } else {
        sOut = f * std::sqrt(Rb * tb);
        sIn = f * std::sqrt(Rbi * tb);
    }
    const int K = GradedRowCount(q, 2.5f * std::sqrt(Rb * tb), sOut);
    counts.branchNear = K;
    for (int i = 0; i < last; ++i) {
        const CGridNode* from = branchZoneStart[i];
        const CGridNode* to = branchTransition[i];
        // The row count is common to the ring, but the height to cover varies around the junction,
        // so each line gets its own ratio, separately for the inner and outer surface.
        ratioInner[i] = SolveGeometricRatio(K, sIn, to->coords.y - from->coords.y);
        ratioOuter[i] = SolveGeometricRatio(K, sOut, to->secondPosition.y - from->secondPosition.y);
        if (!(ratioInner[i] > 0.0f) || !(ratioOuter[i] > 0.0f))
            ThrowText("Не найден коэффициент роста сетки ответвления");
        stepInner[i] = sIn;
        stepOuter[i] = sOut;
    }
    // The solving loop stops short of the closing entry, which repeats the first.
    ratioInner[last] = ratioInner[0];
    ratioOuter[last] = ratioOuter[0];
    stepInner[last] = stepInner[0];
    stepOuter[last] = stepOuter[0];

    auto midRowAndElements = [&](CMaterialIso* material, CGridSection* section) {
        // Mid-side nodes between rows are made only at even indices, the shell corners, as an
        // eight-node shell has no centre node.
        for (int i = 0; i <= last - 2; i += 2) {
            const CGridNode *a = lowerRow[i], *b = upperRow[i];
            midRow[i] = NewNode((a->coords + b->coords) * 0.5f, (a->secondPosition + b->secondPosition) * 0.5f);
        }
        midRow.Close();
        for (int c = 2; c <= last; c += 2) {
            const TTeeRing &L = lowerRow, &U = upperRow, &Mi = midRow;
            // The four corners come first in ring order, then the mid-sides of the lower, right,
            // upper and left edges.
            CGridNode* const nodes[8] = {L[c - 2], L[c], U[c], U[c - 2], L[c - 1], Mi[c], U[c - 1], Mi[c - 2]};
            AddShell(new CSPFE_8_4, nodes, 8, material, section, c - 2);
        }
    };

    for (int i = 0; i <= last; ++i)
        lowerRow[i] = branchZoneStart[i];
    for (int r = 1; r <= K; ++r) {
        // Inner rows are stacked from the row below, each step growing after use. The last row
        // takes the transition ring's own nodes, so rounding leaves no gap and the far zone shares
        // them.
        if (r < K) {
            for (int i = 0; i < last; ++i) {
                const CGridNode* below = lowerRow[i];
                upperRow[i] = NewNode(below->coords + ez * stepInner[i], below->secondPosition + ez * stepOuter[i]);
                stepInner[i] *= ratioInner[i];
                stepOuter[i] *= ratioOuter[i];
            }
        } else {
            for (int i = 0; i <= last; ++i)
                upperRow[i] = branchTransition[i];
        }
        upperRow.Close();
        midRowAndElements(BranchMaterialOf(false), BranchSectionOf(false));
        if (r < K)
            for (int i = 0; i <= last; ++i)
                lowerRow[i] = upperRow[i];
    }

    // The far zone: rows as wide as the near zone's last at the saddle.
    const float d = (upperRow[2 * n]->coords - lowerRow[2 * n]->coords).Length();
    // Moves the rings up one zone: the old transition becomes the start, the branch end the
    // target.
    for (int i = 0; i <= last; ++i) {
        branchZoneStart[i] = branchTransition[i];
        branchTransition[i] = branchEnd[i];
    }
    const TTeeRing& transition = branchZoneStart;
    const float D = (branchEnd[2 * n]->coords - transition[2 * n]->coords).Length();
    for (int i = 0; i <= last; ++i)
        lowerRow[i] = transition[i];
    const double rounded = std::trunc(D / d + 0.5f);
    if (!(rounded >= 0.0 && rounded < 1e6))
        ThrowText("Неверная длина ответвления за зоной сгущения сетки");
    // Rounding and then adding one keeps the rows narrower than d: D = 100 and d = 30 give 3 + 1 =
    // 4 rows of 25.
    const int R = static_cast<int>(rounded) + 1;
    counts.branchFar = R;
    const float w = D / static_cast<float>(R);
    for (int r = 1; r <= R; ++r) {
        if (r < R) {
            // Offsets are measured from the transition ring, not from the row below, so rounding
            // does not add up.
            const CVector3D offset = ez * (static_cast<float>(r) * w);
            for (int i = 0; i < last; ++i)
                upperRow[i] = NewNode(transition[i]->coords + offset, transition[i]->secondPosition + offset);
        } else {
            for (int i = 0; i <= last; ++i)
                upperRow[i] = branchEnd[i];
        }
        upperRow.Close();
        // Only the row at the branch end can be stiffened; with R = 1 that is the whole far zone.
        midRowAndElements(BranchMaterialOf(r == R), BranchSectionOf(r == R));
        if (r < R)
            for (int i = 0; i <= last; ++i)
                lowerRow[i] = upperRow[i];
    }
}
