// The solid tee's branch: the ring that ends the graded zone above the
// junction, the graded layers growing away from the junction, and the
// equal layers out to the branch end.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TextError.h"

// Builds the branch outwards in three steps that hand rings to each other. The transition fixes
// the rings where the graded zone starts and ends, unless the knuckle has already made them; the
// graded step fills between them with layers of growing thickness; the straight step continues to
// the branch end with equal ones. The graded step leaves its last layer in currentRing and
// nextRing, and the straight step measures that layer first, so the order of the calls matters and
// nothing may touch those rings in between.
void TTeeSolidBuilder::BuildTransition()
{
    // The knuckle has made all three rings of a stamped tee.
    if (tee.TeeType == 2)
        return;
    // In a type 1 tee runZoneStartRing is left as it stands; otherwise the run's zone starts on
    // the intersection ring itself.
    if (tee.TeeType != 1)
        CopyRing(runZoneStartRing, intersectionRing);
    CopyRing(branchStartRing, intersectionRing);
    // Height of the end ring along the branch. For beta = 0, Rr = 200, Rb = 100 and tb = 9 it is
    // 200 + 0 + 2.5 * 30 = 275; a tilt raises the first two terms.
    const float h = Rr / std::cos(beta) + Rb * std::fabs(std::tan(beta)) + 2.5f * std::sqrt(Rb * tb);
    for (int j = 0; j < 8 * n; ++j) {
        const float phi = static_cast<float>(j) * dphi;
        WallLine(branchZoneEndRing, j, BranchPoint(Rbi, phi, h), BranchPoint(Rb, phi, h), k, 0, RowStep(j));
    }
    CloseRing(branchZoneEndRing);
}

void TTeeSolidBuilder::BuildGradedBranch()
{
    const bool stamped = tee.TeeType == 2;
    const bool automatic = tee.AutoMesh != 0;
    CopyRing(currentRing, branchStartRing);
    const float q = automatic ? 1.1f : tee.GrowthRatio;
    float a, b;
    if (stamped) {
        const int C = automatic ? 4 : tee.NeckDivisions;
        // A quarter circle of the neck radius over the knuckle's divisions, so the branch goes on
        // with the knuckle's layer thickness: radius 40 and 4 divisions give 15.7.
        a = b = static_cast<float>(tee.NeckRadius * 3.14159265358979 / (2.0 * C));
    } else {
        const float f = automatic ? 0.1f : tee.ElementSizeFactor;
        a = f * std::sqrt(Rb * tb);
        b = f * std::sqrt(Rbi * tb);
    }
    const float L = 2.5f * std::sqrt(Rb * tb);
    // Solves the geometric sum a(q^N - 1) / (q - 1) = L for N and rounds up. With q = 1.1, a = 3
    // and L = 75 the quotient is 12.14, which gives 12 + 1 = 13 layers. The outer step alone
    // decides, since both surfaces must have the same count.
    const float count = std::trunc(std::log(((q - 1.0f) * L + a) / (q * a)) / std::log(q)) + 1.0f;
    branchLayers = LayerCount(count, "Слишком мелкий шаг сетки на ответвлении");

    // Each row's ratio is fitted to the rise of its nodes in y; the last
    // layer still ends on the end ring, so an oblique branch, whose rise in
    // y is shorter than its length along the axis, gets a longer last layer.
    auto rise = [&](int j, int column) {
        return Node(branchZoneEndRing, j, column)->coords.y - Node(branchStartRing, j, column)->coords.y;
    };
    for (int j = 0; j < 8 * n; ++j) {
        ratioInner[j] = SolveGeometricRatio(branchLayers, b, rise(j, 0));
        stepInner[j] = b;
        ratioOuter[j] = SolveGeometricRatio(branchLayers, a, rise(j, k));
        stepOuter[j] = a;
        // No ratio would put the layers on top of each other.
        if (!(ratioInner[j] > 0.0f) || !(ratioOuter[j] > 0.0f))
            ThrowText("Не найден коэффициент роста сетки на ответвлении");
    }
    // Slot 8n stands for the same row as slot 0.
    for (TTeeValues* values : {&ratioInner, &stepInner, &ratioOuter, &stepOuter})
        (*values)[8 * n] = (*values)[0];

    CMaterialIso* material = stamped ? frame.runMaterial : frame.branchMaterial;
    for (int layer = 1; layer <= branchLayers; ++layer) {
        if (layer == branchLayers) {
            CopyRing(nextRing, branchZoneEndRing);
        } else {
            // Only the innermost and outermost points are marched, each with its own step and
            // ratio; WallLine fills the wall between them.
            for (int j = 0; j < 8 * n; ++j) {
                const CVector3D A = Node(currentRing, j, 0)->coords + ez * stepInner[j];
                stepInner[j] *= ratioInner[j];
                const CVector3D B = Node(currentRing, j, k)->coords + ez * stepOuter[j];
                stepOuter[j] *= ratioOuter[j];
                WallLine(nextRing, j, A, B, k, 0, RowStep(j));
            }
            CloseRing(nextRing);
        }
        // Solids span two rows, so nodes at mid-height are made on even rows only.
        for (int j = 0; j <= 8 * n - 2; j += 2) {
            const CVector3D A = (Node(currentRing, j, 0)->coords + Node(nextRing, j, 0)->coords) * 0.5f;
            const CVector3D B = (Node(currentRing, j, k)->coords + Node(nextRing, j, k)->coords) * 0.5f;
            WallLine(midRing, j, A, B, k, 0, s);
        }
        CloseRing(midRing);
        // The last argument marks the solids on the bore, column 0, for pressure.
        for (int r = 0; r <= 8 * n - 2; r += 2)
            for (int c = 0; c < k; c += s)
                AddLayerSolid(TShape::GradedBranch, currentRing, nextRing, midRing, r, c, material, c == 0);
        // Skipped after the last layer so that both of its rings remain for BuildStraightBranch.
        if (layer < branchLayers)
            CopyRing(currentRing, nextRing);
    }
}

void TTeeSolidBuilder::BuildStraightBranch()
{
    const bool stamped = tee.TeeType == 2;
    // Thickness of the last graded layer, read at row 2n before currentRing is overwritten below.
    const float l = (Node(nextRing, 2 * n, 0)->coords - Node(currentRing, 2 * n, 0)->coords).Length();
    const CNodeGrid& S = branchZoneEndRing;
    const CNodeGrid& T = branchEndRing;
    CopyRing(currentRing, S);
    const float L = (Node(T, 2 * n, 0)->coords - Node(S, 2 * n, 0)->coords).Length();
    // Rounding to the nearest and adding one keeps the layers thinner than l: L = 500 and l = 60
    // give 8 + 1 = 9 layers of 55.6.
    const float count = std::trunc(L / l + 0.5f) + 1.0f;
    straightLayers = LayerCount(count, "Слишком мелкий шаг сетки на ответвлении");
    const float d = L / static_cast<float>(straightLayers);

    CMaterialIso* material = stamped ? frame.runMaterial : frame.branchMaterial;
    CMaterialIso* last = material;
    if (tee.StiffenedEnds == 1)
        last = stamped ? frame.runStiffMaterial : frame.branchStiffMaterial;
    for (int layer = 1; layer <= straightLayers; ++layer) {
        if (layer == straightLayers) {
            // Ends on the existing nodes of the branch end ring, the ones BuildEndBeams ties to
            // the end centre.
            CopyRing(nextRing, T);
        } else {
            // Measured from S for every layer, so rounding does not build up from one to the next.
            const CVector3D h = ez * (static_cast<float>(layer) * d);
            for (int j = 0; j < 8 * n; ++j)
                WallLine(nextRing, j, Node(S, j, 0)->coords + h, Node(S, j, k)->coords + h, k, 0, RowStep(j));
            CloseRing(nextRing);
        }
        for (int j = 0; j <= 8 * n - 2; j += 2) {
            const CVector3D A = (Node(currentRing, j, 0)->coords + Node(nextRing, j, 0)->coords) * 0.5f;
            const CVector3D B = (Node(currentRing, j, k)->coords + Node(nextRing, j, k)->coords) * 0.5f;
            WallLine(midRing, j, A, B, k, 0, s);
        }
        CloseRing(midRing);
        // Only the outermost layer can take the stiff material.
        CMaterialIso* m = layer == straightLayers ? last : material;
        for (int r = 0; r <= 8 * n - 2; r += 2)
            for (int c = 0; c < k; c += s)
                AddLayerSolid(TShape::Branch, currentRing, nextRing, midRing, r, c, m, c == 0);
        if (layer < straightLayers)
            CopyRing(currentRing, nextRing);
    }
}
