// The branch from its weld toe (or the forged tee's transition) to its
// free end: graded through the decay length of the junction's stresses up
// to the branch zone ring, then even to the end.
#include <cmath>

#include "GridModel.h"
#include "GridNode.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldSeamTee.h"

namespace {
const CVector3D& At(const CNodeGrid& grid, int row, int c)
{
    const CGridNode* node = grid.At(row, c);
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return node->coords;
}
} // namespace

void TWeldSeamTee::BuildBranch(const CNodeGrid& start, float aI, float aO)
{
    const float decay = 2.5f * std::sqrt(r * s1);
    const float Hz = R + decay;
    const float ri = r - s1, rl = r - s10;
    for (int j = 0; j < 8 * cT; ++j) {
        const float t = float(j) * dt;
        Column(branchZone, j, BranchPoint(ri, t, Hz), BranchPoint(r, t, Hz), BranchPoint(rl, t, Hz), false);
        // The generator grades along Y: the ring must stand above the start.
        if (!(At(branchZone, j, 0).y > At(start, j, 0).y) || !(At(branchZone, j, N).y > At(start, j, N).y))
            ThrowText("Тройник: зона укрепления ответвления не выходит за сварной шов");
    }
    CloseRing(branchZone);

    const CVector3D axis(0.0f, std::cos(b), std::sin(b));
    const int wall = MaterialNumber(branchMat), layer = MaterialNumber(liningMat);
    const float band = lining ? tee.BranchLayerThickness : 0.0f;
    CGridModel* model = frame.model.get();
    N1 = TeeGradedRingCount(q, aO, decay);
    generator.FillBetweenGrids(model, start, branchZone, 2, &aI, &aO, N1, wall, layer, s1, band, nL, &axis, 0);

    const float D = (At(branchEnd, 2 * cT, 0) - At(branchZone, 2 * cT, 0)).Length();
    const float layers = std::trunc(D / aI + 0.5f);
    if (!(layers >= 0.0f && layers < 100000.0f))
        ThrowText("Тройник: слишком много колец элементов на ответвлении");
    N2 = static_cast<int>(layers) + 1;
    float even0 = 0.0f, evenL = 0.0f;
    generator.FillBetweenGrids(model, branchZone, branchEnd, 2, &even0, &evenL, N2, wall, layer, s1, band, nL, &axis,
                               2);
}
