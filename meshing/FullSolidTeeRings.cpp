// The skeleton rings of the whole solid tee: the branch end, the curve where
// the branch wall meets the run wall, and the rectangle on the run that
// bounds its reinforcement zone.
#include <cmath>

#include "FullSolidTee.h"
#include "GridNode.h"
#include "OrvTroinik.h"

namespace {
constexpr double Pi = 3.141592653589793;
} // namespace

void TFullSolidTee::BuildRings()
{
    const float ri = r - s1, rl = r - s10;
    const float Ri = R - s, Rl = R - s0;
    const float cb = std::cos(b), tb = std::tan(b);
    const auto cut = [&](float branchRadius, float runRadius, float t) {
        const float a = branchRadius * std::sin(t);
        const float y = std::sqrt(std::fmax(runRadius * runRadius - a * a, 0.0f));
        return CVector3D(a, y, branchRadius * std::cos(t) / cb + y * tb);
    };
    for (int j = 0; j < 8 * cT; ++j) {
        const float t = float(j) * dt;
        Column(branchEnd, j, BranchPoint(ri, t, H), BranchPoint(r, t, H), BranchPoint(rl, t, H), false);
        if (construction == 2) {
            cornerIn.push_back(cut(ri, Ri, t));
            cornerOut.push_back(cut(r, R, t));
        } else {
            Column(intersection, j, cut(ri, Ri, t), cut(r, R, t), cut(rl, Rl, t), false);
        }
    }
    CloseRing(branchEnd);
    if (construction != 2)
        CloseRing(intersection);
}

// The size table is shared with the weld-seam tee: by the raw wall ratios
// thin or thick, widened by the pad or half the transition radius.
void TeeZoneSize(int construction, bool thin, float R, float r, float s, float b, float w, float rho, float& cX,
                 float& cU)
{
    const float decay = thin ? 2.5f * std::sqrt(R * s) : r;
    const float base = std::asin(r / R);
    cX = r / std::cos(b) + decay;
    cU = base + (thin ? decay / R : static_cast<float>(Pi / 4.0));
    if (construction == 1) {
        cX += w;
        cU += w / R;
    } else if (construction == 2) {
        cX += 0.5f * rho;
    }
}

void TFullSolidTee::ZoneSize()
{
    const bool thin = tee.RunWallThickness / tee.RunOuterDiameter <= 0.25f &&
                      tee.BranchWallThickness / tee.BranchOuterDiameter <= 0.25f;
    TeeZoneSize(construction, thin, R, r, s, b, w, rho, cX, cU);
    zMax = R * std::tan(b) + cX;
    zMin = R * std::tan(b) - cX;
}

void TFullSolidTee::BuildZoneBoundary()
{
    const float half = static_cast<float>(Pi / 2.0);
    const float Ri = R - s;
    for (int k = 0; k < 8 * cT; ++k) {
        float phi = 0, z = 0;
        const float ck = float(k), n = float(cT);
        if (k < cT) {
            phi = half - cU * ck / n, z = zMax;
        } else if (k < 3 * cT) {
            phi = half - cU, z = zMax - (ck - n) * cX / n;
        } else if (k < 5 * cT) {
            phi = half - cU + cU * (ck - 3.0f * n) / n, z = zMin;
        } else if (k < 7 * cT) {
            phi = half + cU, z = zMin + (ck - 5.0f * n) * cX / n;
        } else {
            phi = half + cU - cU * (ck - 7.0f * n) / n, z = zMax;
        }
        const CVector3D in = RunPoint(Ri, phi, z), out = RunPoint(R, phi, z);
        Column(boundary, k, in, out, LiningPoint(in, out, false), false);
    }
    CloseRing(boundary);
}
