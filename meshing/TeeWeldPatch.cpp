// The welded solid quarter tee's run patch: its size, its outline through
// the run wall, and a padded tee's pad lines at the intersection and at the
// pad's edge with the run wall under that edge.
#include <cmath>

#include "GridModel.h"
#include "GridNode.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TeeSolidWeldModel.h"
#include "TextError.h"

namespace {
constexpr double HalfPi = 1.5707963267948966;
constexpr double QuarterPi = 0.7853981633974483;
} // namespace

void TTeeWeldBuilder::PatchSize()
{
    const float S = 2.5f * std::sqrt(Rr * tr);
    const float A = std::asin(Rb / Rr);
    const float width = tee.PadWidth, knuckle = 0.5f * tee.NeckRadius;
    if (thinWalls) {
        Hz_ = subKind == 2 ? S + Rb + knuckle : subKind == 1 ? S + Rb + width : S + Rb;
        Theta_ = subKind == 1 ? A + (S + width) / Rr : A + S / Rr;
    } else {
        // Thick walls: the patch no longer follows the run wall's decay length.
        Hz_ = subKind == 2 ? 2.0f * Rb + knuckle : subKind == 1 ? 2.0f * Rb + width : 2.0f * Rb;
        Theta_ = static_cast<float>(A + QuarterPi);
        if (subKind == 1)
            Theta_ += width / Rr;
    }
}

void TTeeWeldBuilder::BuildOutline()
{
    const float ai = Rri * Theta_ / static_cast<float>(n), ao = Rr * Theta_ / static_cast<float>(n);
    const float clad = cladding ? tee.RunLayerThickness / tr : 0.0f;
    // The circumferential edge z = Hz from the top of the run towards the corner.
    for (int k = 0; k < n; ++k) {
        const float kf = static_cast<float>(k);
        const CVector3D P0 = RunPoint(Rri, static_cast<float>(HalfPi - kf * ai / Rri), Hz_);
        const CVector3D P1 = RunPoint(Rr, static_cast<float>(HalfPi - kf * ao / Rr), Hz_);
        WallLine({&OutlineGrid}, k, P0, P0 + (P1 - P0) * clad, P1);
    }
    // The axial edge from the corner down to the plane z = 0.
    const float theta = static_cast<float>(HalfPi - Theta_);
    for (int k = n; k <= 2 * n; ++k) {
        const float z = Hz_ - static_cast<float>(k - n) * Hz_ / static_cast<float>(n);
        const CVector3D P0 = RunPoint(Rri, theta, z), P1 = RunPoint(Rr, theta, z);
        WallLine({&OutlineGrid}, k, P0, P0 + (P1 - P0) * clad, P1);
    }
}

void TTeeWeldBuilder::BuildPadGrids()
{
    const int rows = 2 * n + 1;
    for (CNodeGrid* grid : {&PadStartGrid, &PadEdgeGrid, &PrevPadLayer, &NextPadLayer, &MidPadLayer})
        grid->SetSize(rows, Kp_ + 1);
    const float Rp = Rr + tee.PadThickness;
    for (int k = 0; k < rows; ++k) {
        // The pad over the intersection stands on the run-side toe of the
        // weld's face, where the pad zone's run wall starts too.
        CGridNode* bottom = RunToeGrid.At(k, K_);
        if (bottom == nullptr)
            ThrowText(WeldTeeRangeError);
        const CVector3D J = IntersectionTemplate.At(k, K_);
        PadStartGrid.At(k, 0) = bottom;
        PadLine(PadStartGrid, k, J, TTeeSolidBuilder::Place(Rp, Rr, TTeeSolidBuilder::Develop(Rr, J)));
        // The run wall under the pad's edge, PadWidth further from the branch.
        const CVector3D P0 = MoveOnRun(Rr, J, tee.PadWidth, Rri);
        const CVector3D Pc = MoveOnRun(Rr, J, tee.PadWidth, Rr - tee.RunWallThickness);
        const CVector3D P1 = MoveOnRun(Rr, J, tee.PadWidth, Rr);
        WallLine({&RunZoneStartGrid}, k, P0, Pc, P1);
        PadEdgeGrid.At(k, 0) = RunZoneStartGrid.At(k, K_);
        PadLine(PadEdgeGrid, k, P1, MoveOnRun(Rr, J, tee.PadWidth, Rp));
    }
}
