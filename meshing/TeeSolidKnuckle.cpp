// The stamped tee's knuckle in the solid model: its branch-side and
// run-side end rings, the end of the graded branch zone, and the layers of
// solids along the two knuckle arcs (wedges beside the flanks of an equal
// tee, where the knuckle has no width).
#include <algorithm>
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "RationalArc.h"
#include "TeeSolidModel.h"

namespace {
// Rounds the corner between branch and run with layers of solids laid along one arc per row and
// wall surface. The end rings of the arcs are placed first, then the arc lengths are measured, and
// each layer's nodes are set at equal fractions of those lengths. The intersection ring only bends
// the arcs as their middle control points, so it must still hold its nodes while the layers are
// built. Where an equal tee leaves the knuckle no width, both end rings share their nodes and the
// solids beside them become wedges.
constexpr double HalfPi = 1.5707963267948966;
}

// Turns a length measured from the branch side into the arc's parameter first, because equal
// parameter steps would not give equal lengths.
CVector3D TTeeSolidBuilder::KnucklePoint(int row, int column, float length) const
{
    const CVector3D p0 = Node(branchStartRing, row, column)->coords;
    const CVector3D p1 = Node(intersectionRing, row, column)->coords;
    const CVector3D p2 = Node(runZoneStartRing, row, column)->coords;
    return EvalArcPoint(p0, p1, p2, ArcParamAtLength(p0, p1, p2, length));
}

void TTeeSolidBuilder::BuildKnuckle()
{
    const float kr = tee.NeckRadius;
    const bool equal = frame.wedgeType != nullptr;
    // Rows 2n and 6n, at the two sides of the run, are the ones without width in an equal tee.
    auto flank = [&](int i) { return equal && (i == 2 * n || i == 6 * n); };
    const float cosBeta = std::cos(beta), sinBeta = std::sin(beta), tanBeta = std::tan(beta);

    const float h2 = 2.5f * std::sqrt(Rb * tb) + Rb * std::fabs(tanBeta) + (kr + Rri) / cosBeta;
    for (int i = 0; i < 8 * n; ++i) {
        const float phi = static_cast<float>(i) * dphi;
        const float u = std::sin(phi), v = std::cos(phi);
        const float x = Rb * u;
        // Scales the run's outline so that it stands kr higher at the crown and meets the side at
        // 0: with Rr = 200 and kr = 40, x = 0 gives 240 and x = 120 gives 160 * 1.2 = 192. If
        // rounding puts x beyond Rr the root is NaN, and max returns 0 only because 0 is its first
        // argument.
        const float y = std::max(0.0f, std::sqrt(Rr * Rr - x * x) * (Rr + kr) / Rr);
        const CVector3D b(x, y, y * tanBeta + v * Rb / cosBeta);
        // The bracket is the branch's unit outward normal, so the wall is tb thick across the
        // branch.
        const CVector3D a = b - CVector3D(u, -sinBeta * v, cosBeta * v) * tb;
        WallLine(branchStartRing, i, a, b, k, 0, RowStep(i));
        WallLine(branchZoneEndRing, i, BranchPoint(Rbi, phi, h2), BranchPoint(Rb, phi, h2), k, 0, RowStep(i));
    }
    CloseRing(branchStartRing);
    CloseRing(branchZoneEndRing);

    const float g = Rbi / Rri;
    // Half-width of the opening on the inner run surface, widened by an arc that shrinks as the
    // bores approach each other. For g = 0.5, Rri = 200 and kr + tr = 50 the angle 0.524 grows by
    // 0.125 and e is 120.8 instead of 100; for g = 1 nothing is added.
    const float e = std::sin(SafeAsin(g) + (1.0f - g) * (kr + tr) / Rri) * Rri;
    for (int i = 0; i < 8 * n; ++i) {
        if (flank(i)) {
            // Shares the nodes instead of making new ones at the same place, so branch and run
            // stay joined there.
            for (int j = 0; j <= k; ++j)
                Slot(runZoneStartRing, i, j) = branchStartRing.At(i, j);
            continue;
        }
        const float phi = static_cast<float>(i) * dphi;
        const float u = std::sin(phi), v = std::cos(phi);
        const float x = e * u;
        // The inner node on the inner run surface, where the wall is tr thick.
        const float y = static_cast<float>(std::sqrt(std::max(0.0, double(Rri) * Rri - double(x) * x)));
        const float z = y * tanBeta + v * (kr + tr + Rbi / cosBeta) / cosBeta;
        float zd = 0.0f, w = 0.0f;
        UnrollCylinderPoint(Rri, x, y, z, &zd, &w);
        const CVector3D a(x, y, z);
        // Turns the arc from the top line into an angle, which puts the outer node on the inner
        // one's radial line.
        WallLine(runZoneStartRing, i, a, RunPoint(Rr, static_cast<float>(HalfPi - w / Rri), z), k, 0, RowStep(i));
    }
    CloseRing(runZoneStartRing);

    CopyRing(currentRing, branchStartRing);
    for (int i = 0; i < 8 * n; ++i) {
        auto length = [&](int column) {
            const CVector3D p0 = Node(branchStartRing, i, column)->coords;
            const CVector3D p1 = Node(intersectionRing, i, column)->coords;
            const CVector3D p2 = Node(runZoneStartRing, i, column)->coords;
            return ArcLength(p0, p1, p2, 1.0f, 100);
        };
        innerArcLength[i] = length(0);
        outerArcLength[i] = length(k);
    }
    innerArcLength[8 * n] = innerArcLength[0];
    outerArcLength[8 * n] = outerArcLength[0];

    knuckleLayers = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
    const int L = knuckleLayers;
    for (int l = 1; l <= L; ++l) {
        if (l == L) {
            CopyRing(nextRing, runZoneStartRing);
        } else {
            const float f = static_cast<float>(l) / static_cast<float>(L);
            for (int i = 0; i < 8 * n; ++i) {
                if (flank(i)) {
                    // The flank line is the same in every layer, so its nodes are passed on and no
                    // arc of zero length is evaluated.
                    for (int j = 0; j <= k; ++j)
                        Slot(nextRing, i, j) = runZoneStartRing.At(i, j);
                    continue;
                }
                WallLine(nextRing, i, KnucklePoint(i, 0, innerArcLength[i] * f),
                         KnucklePoint(i, k, outerArcLength[i] * f), k, 0, RowStep(i));
            }
            CloseRing(nextRing);
        }
        // Fraction half way through the layer: for l = 2 of L = 4 it is 3/8, between 1/4 and 2/4.
        const float h = static_cast<float>(2 * l - 1) / static_cast<float>(2 * L);
        for (int i = 0; i <= 8 * n - 2; i += 2) {
            // Both rings have the same nodes here, so there is no edge to take a middle node.
            if (flank(i))
                continue;
            WallLine(midRing, i, KnucklePoint(i, 0, innerArcLength[i] * h), KnucklePoint(i, k, outerArcLength[i] * h),
                     k, 0, s);
        }
        CloseRing(midRing);
        AddKnuckleLayer();
        if (l < L)
            CopyRing(currentRing, nextRing);
    }
}

void TTeeSolidBuilder::AddKnuckleLayer()
{
    const bool equal = frame.wedgeType != nullptr;
    for (int r = 0; r <= 8 * n - 2; r += 2) {
        TShape shape = TShape::Hex;
        // A solid covers rows r to r + 2, so the flank is its far side in one wedge and its near
        // side in the other, which needs two node orders. With n = 4, rows 6 and 22 take WedgeA,
        // rows 8 and 24 WedgeB.
        if (equal && (r == 2 * n - 2 || r == 6 * n - 2))
            shape = TShape::WedgeA;
        else if (equal && (r == 2 * n || r == 6 * n))
            shape = TShape::WedgeB;
        for (int c = 0; c < k; c += s)
            AddLayerSolid(shape, currentRing, nextRing, midRing, r, c, frame.runMaterial, c == 0);
    }
}
