// The run reinforcement zone of the tee with weld seams: the size table of
// the tee without seams taken for a right-angled branch (the zone does not
// lean with it), its boundary rectangle, and the refusal of a zone too
// small to hold its own first and last elements.
#include <cmath>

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

void TWeldSeamTee::BuildZone()
{
    const bool thin = tee.RunWallThickness / tee.RunOuterDiameter <= 0.25f &&
                      tee.BranchWallThickness / tee.BranchOuterDiameter <= 0.25f;
    TeeZoneSize(construction, thin, R, r, s, 0.0f, w, rho, cX, cU);
    zMax = R * std::tan(b) + cX;
    zMin = R * std::tan(b) - cX;
    BuildZoneBoundary();
}

void TWeldSeamTee::CheckZone() const
{
    float a0 = 0;
    if (construction == 2)
        a0 = static_cast<float>(3.141592653589793 * rho / 2.0) / float(nA);
    else if (construction == 1)
        a0 = padSizeOut0 / padRatioOut0;
    else
        a0 = f * std::sqrt(R * s);
    float z1 = 0, u1 = 0, z2 = 0, u2 = 0;
    Develop(R, At(zoneInner, cT, N), 0.0f, z1, u1);
    Develop(R, At(boundary, cT, N), 0.0f, z2, u2);
    const float D = std::sqrt((z1 - z2) * (z1 - z2) + (u1 - u2) * (u1 - u2));
    const float ae = 2.0f * cU * R / float(cT);
    if (!(D > a0) || !(D > ae))
        ThrowText("Тройник: зона укрепления магистрали слишком мала для сетки");
}
