// The solid quarter tee's reference sections: the branch end, the crotch
// where the two cylinders meet, the outline of the refined run patch and
// the welded tees' end of the graded branch zone.
#include <cmath>

#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"

namespace {
constexpr double QuarterPi = 0.7853981633974483;

// sqrt(c^2 - (a b)^2) with the squares in double of the float product.
float Leg(float c, float a, float b)
{
    const float product = a * b;
    const float difference = static_cast<float>(double(c) * c - double(product) * product);
    return std::sqrt(difference);
}
} // namespace

// Goes round the quarter branch in 2n steps, from the plane x = 0 to z = 0. A crotch point lies at
// a branch radius and a run radius at once: x and z come from the branch circle, and y is what the
// run's radius leaves.
void TSolidTeeBuilder::BuildReferenceSections()
{
    const float rb = r - tee.BranchWallThickness, Rb = R - tee.RunWallThickness;
    crotchInner.assign(static_cast<std::size_t>(2 * n + 1), CVector3D());
    crotchOuter.assign(static_cast<std::size_t>(2 * n + 1), CVector3D());
    float phi = 0.0f;
    for (int j = 0; j <= 2 * n; ++j) {
        const int step = Step(j);
        WallLine(branchEndSection, j, BranchPoint(ri, phi, Lb), BranchPoint(r, phi, Lb), BranchPoint(rb, phi, Lb),
                 step);
        const float sn = std::sin(phi), cs = std::cos(phi);
        const CVector3D in(ri * sn, Leg(Ri, ri, sn), ri * cs), out(r * sn, Leg(R, r, sn), r * cs);
        // The layer boundary follows its own pair of radii, so its crotch point need not lie on
        // the straight line from in to out.
        const CVector3D face(rb * sn, Leg(Rb, rb, sn), rb * cs);
        if (subKind == 2) {
            // Corner points of the neck arcs only.
            crotchInner[static_cast<std::size_t>(j)] = in;
            crotchOuter[static_cast<std::size_t>(j)] = out;
        } else {
            WallLine(crotchSection, j, in, out, face, step);
        }
        phi += dphi;
    }
}

// Sizes the refined patch as the branch's half angle or radius plus a decay length d. For R = 100,
// T = 10 and r = 50, d is 79.1, so a plain thin tee gets an angle of 0.524 + 0.791 and a length of
// 129.1. Thick walls use 45 degrees and 2r instead.
void TSolidTeeBuilder::ZoneExtents()
{
    const bool thick = tee.RunWallThickness / tee.RunOuterDiameter > 0.25f ||
                       tee.BranchWallThickness / tee.BranchOuterDiameter > 0.25f;
    const float g = std::asin(r / R), w = tee.PadWidth, rho = tee.NeckRadius;
    const float d = 2.5f * std::sqrt(R * T);
    if (thick) {
        zoneAngle = static_cast<float>(double(g) + QuarterPi + (subKind == 1 ? double(w / R) : 0.0));
        zoneLength = 2.0f * r + (subKind == 1 ? w : subKind == 2 ? rho / 2.0f : 0.0f);
    } else {
        zoneAngle = g + (subKind == 1 ? (d + w) / R : d / R);
        zoneLength = r + d + (subKind == 1 ? w : subKind == 2 ? rho / 2.0f : 0.0f);
    }
}

// The outline runs down the front edge at z = zoneLength for columns 0 to n, then back along the
// side edge to z = 0. With n = 12, column 6 is at half the angle and column 18 at half the length.
void TSolidTeeBuilder::BuildPatchOutline()
{
    const float fraction = layer ? tee.RunLayerThickness / T : 0.0f;
    const double halfPi = 1.5707963267948966;
    for (int i = 0; i <= 2 * n; ++i) {
        float theta = 0.0f, z = 0.0f;
        if (i < n) {
            theta = static_cast<float>(halfPi - double(i * zoneAngle / n));
            z = zoneLength;
        } else {
            theta = static_cast<float>(halfPi - zoneAngle);
            z = zoneLength - (i - n) * zoneLength / n;
        }
        const CVector3D in = RunPoint(Ri, theta, z), out = RunPoint(R, theta, z);
        WallLine(runPatchOuter, i, in, out, Interface(in, out, fraction), Step(i));
    }
}

void TSolidTeeBuilder::BuildZoneEnd()
{
    // The same height that Build checks as zoneEnd for these tees.
    const float hD = R + 2.5f * std::sqrt(r * t), rb = r - tee.BranchWallThickness;
    float phi = 0.0f;
    for (int j = 0; j <= 2 * n; ++j) {
        WallLine(branchZoneEnd, j, BranchPoint(ri, phi, hD), BranchPoint(r, phi, hD), BranchPoint(rb, phi, hD),
                 Step(j));
        phi += dphi;
    }
    // The branch zone starts on the crotch's own nodes, which ties the branch to the run.
    CopyColumns(branchZoneStart, crotchSection);
}
