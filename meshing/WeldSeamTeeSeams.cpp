// The weld seams: the branch end ring, the intersection of the branch and
// run walls (work nodes only), the toe rings a leg away from it on the
// branch and on the run, and the weld block between the toes.
#include <cmath>

#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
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

// The point of the run cylinder of the radius moved by the leg away from
// the crown point, in the developed plane.
CVector3D AlongRun(float radius, const CVector3D& point, float leg)
{
    float z = 0, t = 0;
    UnrollCylinderPoint(radius, point.x, point.y, point.z, &z, &t);
    const float d = std::sqrt(z * z + t * t);
    if (d > 0.0f) {
        z += z / d * leg;
        t += t / d * leg;
    }
    return CVector3D(radius * std::sin(t / radius), radius * std::cos(t / radius), z);
}
} // namespace

void TWeldSeamTee::BuildSeamRings()
{
    const float ri = r - s1, rl = r - s10;
    const float Ri = R - s, Rl = R - s0;
    const auto cut = [](float branchRadius, float runRadius, float t) {
        const float x = branchRadius * std::sin(t);
        const float y2 = runRadius * runRadius - x * x;
        if (!(y2 >= 0.0f))
            ThrowText("Индекс вне диапазона");
        return CVector3D(x, std::sqrt(y2), branchRadius * std::cos(t));
    };
    const bool forged = construction == 2;
    for (int j = 0; j < 8 * cT; ++j) {
        const float t = float(j) * dt;
        Column(branchEnd, j, BranchPoint(ri, t, H), BranchPoint(r, t, H), BranchPoint(rl, t, H), false);
        const CVector3D in = cut(ri, Ri, t), out = cut(r, R, t);
        const CVector3D liningPoint = lining ? cut(rl, Rl, t) : in;
        if (forged) {
            cornerIn.push_back(in);
            cornerOut.push_back(out);
        }
        // The work nodes: positions the toes and the pad edge are taken
        // from, never nodes of the model.
        const bool sparse = !IsEven(j);
        for (int c = 0; c <= N; ++c) {
            if (sparse && !IsEven(c))
                continue;
            const CVector3D at = nL > 0 ? (c <= nL ? in + (liningPoint - in) * (float(c) / float(nL))
                                                   : liningPoint + (out - liningPoint) * (float(c - nL) / float(nW)))
                                        : in + (out - in) * (float(c) / float(N));
            workNodes.push_back(std::make_unique<CGridNode>(nullptr));
            workNodes.back()->SetCoords(at.x, at.y, at.z);
            intersection.At(j, c) = workNodes.back().get();
        }
    }
    CloseRing(branchEnd);
    CloseRing(intersection);
    if (forged)
        return;

    const CTrnShov& inner = tee.Seams[0];
    const CTrnShov& outer = tee.Seams[1];
    for (int j = 0; j < 8 * cT; ++j) {
        const CVector3D& i0 = At(intersection, j, 0);
        const CVector3D& i1 = At(intersection, j, N);
        // The branch toes lie a leg above the intersection along Y.
        const CVector3D b0 = i0 + CVector3D(0.0f, inner.SeamSize2, 0.0f);
        const CVector3D b1 = i1 + CVector3D(0.0f, outer.SeamSize2, 0.0f);
        Column(branchToe, j, b0, b1, LiningPoint(b0, b1, false), false);
        const CVector3D r0 = AlongRun(Ri, i0, inner.SeamSize1), r1 = AlongRun(R, i1, outer.SeamSize1);
        Column(runToe, j, r0, r1, LiningPoint(r0, r1, false), false);
    }
    CloseRing(branchToe);
    CloseRing(runToe);
}

void TWeldSeamTee::BuildWeldBlock()
{
    const CTrnShov* seams = tee.Seams;
    generator.BuildHexLayers(frame.model.get(), runToe, branchToe, seams[0].SeamSize3, seams[2].SeamSize3,
                             seams[1].SeamSize3, seams[3].SeamSize3, weldLayers, MaterialNumber(weldMat), nullptr, 1);
}
