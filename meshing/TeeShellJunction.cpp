// The shell tee's junction detail: a stamped tee's knuckle rows between its
// branch-side and run-side edges, or a padded tee's run wall and pad as two
// shell layers tied by node groups.
#include <algorithm>
#include <cmath>

#include "BaseFE.h"
#include "DevelopedRows.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "RationalArc.h"
#include "SPFE.h"
#include "TeeShellModel.h"
#include "TextError.h"

namespace {
// Fills the zone between the branch and the run patch, and in each case leaves runZoneStart as the
// ring where the run patch begins. A stamped tee gets rows spaced by arc length along a curve at
// each ring position; a padded tee gets wall and pad rows marched over the unrolled run cylinder
// with growing steps. Both work from a lower row to an upper row, add middle nodes and shells
// between them, then make the upper row the next lower one. The intersection ring must already be
// filled, and the last row reuses the edge ring's nodes so that neighbouring zones join without
// duplicates.
constexpr double HalfPi = 1.5707963267948966;

void AddGroup(CGridModel& model, const CGridNode* master, const CGridNode* member)
{
    // The group stores node positions, not pointers, so both nodes must already have theirs.
    auto group = std::make_unique<CRenumberGroup>(master->GetPosition());
    group->AddNumber(member->GetPosition());
    model.renumberGroups.Append(group.release());
}
} // namespace

void TTeeShellBuilder::BuildJunction()
{
    if (tee.TeeType == 2) {
        BuildKnuckle();
    } else if (tee.TeeType == 1) {
        BuildPad();
    } else {
        // With no detail the run patch starts on the intersection nodes themselves; the rings
        // share pointers and no node is added. The loop includes 8n, so the closing entry is
        // copied too.
        for (int i = 0; i <= 8 * n; ++i)
            runZoneStart[i] = intersection[i];
    }
}

// The sharp intersection point is the middle control point of the arc and the two edge rings give
// its ends. The length is first turned into a curve parameter, because equal parameter steps would
// not give equal distances along the arc.
CVector3D TTeeShellBuilder::KnucklePoint(int i, bool outer, float length) const
{
    auto at = [&](const TTeeRing& ring) { return outer ? ring[i]->secondPosition : ring[i]->coords; };
    const CVector3D p0 = at(branchZoneStart), p1 = at(intersection), p2 = at(runZoneStart);
    return EvalArcPoint(p0, p1, p2, ArcParamAtLength(p0, p1, p2, length));
}

void TTeeShellBuilder::BuildKnuckle()
{
    const float Rf = tee.NeckRadius;
    // A triangle type is present in the frame when the knuckle shrinks to a point at the two side
    // positions; the rows there are then closed with triangles.
    const bool equal = frame.shellTriType != nullptr;
    const int K = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
    const float sinAlpha = std::cos(beta), tanBeta = std::tan(beta);
    // Positions 2n and 6n lie at 90 and 270 degrees round the branch, its widest points across the
    // run.
    auto saddle = [&](int i) { return i == 2 * n || i == 6 * n; };

    // One height for the whole ring, so it lies in a plane square to the branch axis. With Rb =
    // 100, tb = 4, Rf = 30, Rri = 190 and a right-angled tee it is 50 + 0 + 220 = 270.
    const float hT = 2.5f * std::sqrt(Rb * tb) + std::fabs(std::tan(beta)) * Rb + (Rf + Rri) / sinAlpha;
    const double q = (double(Rf) + Rr) / Rr;
    float phi = 0.0f;
    for (int i = 0; i < 8 * n; ++i) {
        const float s = std::sin(phi), c = std::cos(phi);
        const double bs = double(Rb) * s;
        // Height of the run's outer surface under this point, scaled up by the neck radius: Rr =
        // 200 and Rf = 50 give q = 1.25, so 250 at phi = 0. Rounding can push the root's argument
        // just below zero when the radii are equal. The root is then not a number, and std::max
        // returns its first argument in that comparison, so 0.0 has to stay first.
        const float yq =
            static_cast<float>(std::max(0.0, q * std::sqrt(static_cast<float>(double(Rr) * Rr - bs * bs))));
        const CVector3D outer(Rb * s, yq, tanBeta * yq + (Rb / sinAlpha) * c);
        // Steps back from the outer point by tb straight towards the branch axis, so the wall
        // keeps its true thickness on an inclined branch too.
        const CVector3D inner(Rb * s - tb * s, yq + std::sin(beta) * tb * c, outer.z - std::cos(beta) * tb * c);
        branchZoneStart[i] = NewNode(inner, outer);
        branchTransition[i] = NewNode(BranchPoint(Rbi, phi, hT), BranchPoint(Rb, phi, hT));
        phi += dphi;
    }
    branchZoneStart.Close();
    branchTransition.Close();

    const float w = Rf + tr;
    // The widening beyond the branch's own half angle fades as the bores become equal. Rri = 200,
    // Rbi = 100 and w = 40 give 0.5236 + 0.5 * 0.2 = 0.6236, so xk is about 116.8; equal bores add
    // nothing and reach the full quarter turn.
    const float thetaK = SafeAsin(Rbi / Rri) + (1.0f - Rbi / Rri) * w / Rri;
    const float xk = Rri * std::sin(thetaK);
    phi = 0.0f;
    for (int i = 0; i < 8 * n; ++i) {
        if (equal && saddle(i)) {
            // Both edges share one node here, so the arc has no extent across the rows.
            runZoneStart[i] = branchZoneStart[i];
        } else {
            const float s = std::sin(phi), c = std::cos(phi);
            const float x = xk * s;
            // On the inner run surface, as the edge node must be.
            const float y = static_cast<float>(std::sqrt(std::max(0.0, double(Rri) * Rri - double(x) * x)));
            const float z = static_cast<float>(double(c * (w + Rbi / sinAlpha) / sinAlpha) + double(tanBeta * y));
            // Unrolling gives the arc from the top line, and the outer node is set at the same
            // angle and z, straight outside the inner one.
            const TDeveloped d = Develop(Rri, CVector3D(x, y, z));
            runZoneStart[i] = NewNode(CVector3D(x, y, z), RunPoint(Rr, static_cast<float>(HalfPi - d.s / Rri), z));
        }
        phi += dphi;
    }
    runZoneStart.Close();

    for (int i = 0; i <= 8 * n; ++i)
        lowerRow[i] = branchZoneStart[i];
    auto arcLength = [&](int i, bool outer) {
        auto at = [&](const TTeeRing& ring) { return outer ? ring[i]->secondPosition : ring[i]->coords; };
        return ArcLength(at(branchZoneStart), at(intersection), at(runZoneStart), 1.0f, 100);
    };
    for (int i = 0; i < 8 * n; ++i) {
        // Inner and outer arcs differ in length, so each is measured by itself and divided by the
        // same fractions. At a quarter, lengths 40 and 60 give points at 10 and 15.
        knuckleArcInner[i] = arcLength(i, false);
        knuckleArcOuter[i] = arcLength(i, true);
    }
    knuckleArcInner[8 * n] = knuckleArcInner[0];
    knuckleArcOuter[8 * n] = knuckleArcOuter[0];

    auto arcNode = [&](int i, float fraction) {
        return NewNode(KnucklePoint(i, false, knuckleArcInner[i] * fraction),
                       KnucklePoint(i, true, knuckleArcOuter[i] * fraction));
    };
    for (int j = 1; j <= K; ++j) {
        if (j == K) {
            for (int i = 0; i <= 8 * n; ++i)
                upperRow[i] = runZoneStart[i];
        } else {
            for (int i = 0; i < 8 * n; ++i)
                upperRow[i] = equal && saddle(i) ? runZoneStart[i]
                                                 : arcNode(i, static_cast<float>(j) / static_cast<float>(K));
            upperRow.Close();
        }
        // Middle nodes are needed at even positions only and sit half a row back: with K = 4 the
        // first row has them at 1/8 and the last at 7/8. At a shared side position the entry is
        // not set, and the triangles beside it do not read it.
        for (int i = 0; i <= 8 * n - 2; i += 2)
            if (!(equal && saddle(i)))
                midRow[i] = arcNode(i, static_cast<float>(2 * j - 1) / static_cast<float>(2 * K));
        midRow.Close();
        for (int c = 0; c <= 8 * n - 2; c += 2) {
            const TTeeRing &L = lowerRow, &U = upperRow, &Mi = midRow;
            // These are the elements touching a shared side position. For n = 4 the positions are
            // 8 and 24, and the elements start at 6, 8, 22 and 24.
            const bool adjacent = c == 2 * n - 2 || c == 2 * n || c == 6 * n - 2 || c == 6 * n;
            if (!(equal && adjacent)) {
                CGridNode* const nodes[8] = {L[c], U[c], U[c + 2], L[c + 2], Mi[c], U[c + 1], Mi[c + 2], L[c + 1]};
                AddShell(new CSPFE_8_4, nodes, 8, frame.runMaterial, frame.runShellSection, c);
            } else if (c == 2 * n - 2 || c == 6 * n - 2) {
                // The upper and lower nodes at c + 2 are the same, so that side of the quad
                // vanishes; the other branch handles the mirrored case, where they meet at c.
                CGridNode* const nodes[6] = {L[c], U[c], L[c + 2], Mi[c], U[c + 1], L[c + 1]};
                AddShell(new CSPFE_6_3, nodes, 6, frame.runMaterial, frame.runShellSection, c);
            } else {
                CGridNode* const nodes[6] = {L[c], U[c + 2], L[c + 2], U[c + 1], Mi[c + 2], L[c + 1]};
                AddShell(new CSPFE_6_3, nodes, 6, frame.runMaterial, frame.runShellSection, c);
            }
        }
        if (j < K)
            for (int i = 0; i <= 8 * n; ++i)
                lowerRow[i] = upperRow[i];
    }
}

void TTeeShellBuilder::BuildPad()
{
    CGridModel& model = *frame.model;
    const float tp = tee.PadThickness, w = tee.PadWidth, Rp = Rr + tp;
    auto angle = [](float s, float R) { return static_cast<float>(HalfPi - s / R); };
    for (int i = 0; i < 8 * n; ++i) {
        const CVector3D on = intersection[i]->secondPosition;
        const TDeveloped d = Develop(Rr, on);
        // The pad's inner face starts exactly on the wall's outer surface, as separate nodes at
        // the same place, so the two layers can be tied or left free to part.
        padInner[i] = NewNode(on, RunPoint(Rp, angle(d.s, Rr), d.z));
    }
    padInner.Close();
    // The pad's outer edge becomes the start of the run patch.
    TTeeRing& padEdge = runZoneStart;
    for (int i = 0; i < 8 * n; ++i) {
        const TDeveloped d = Develop(Rr, padInner[i]->coords);
        const float r = std::sqrt(d.z * d.z + d.s * d.s);
        // Moves outwards by w along the ray from the origin of the unrolled surface. A point at z
        // = 30, s = 40 has r = 50, and w = 10 takes it to 36 and 48, a distance of 60.
        const float z = d.z + w * d.z / r, s = d.s + w * d.s / r;
        padEdge[i] = NewNode(RunPoint(Rri, angle(s, Rr), z), RunPoint(Rr, angle(s, Rr), z));
        padEdgeLayer[i] = NewNode(RunPoint(Rr, angle(s, Rr), z), RunPoint(Rp, angle(s, Rr), z));
    }
    padEdge.Close();
    padEdgeLayer.Close();
    model.renumberingMode = 1;
    // The pad's inner edge is tied to the wall whatever the reinforcement option; its outer edge
    // is tied likewise after the last row.
    for (int i = 0; i < 8 * n; ++i)
        AddGroup(model, intersection[i], padInner[i]);

    const float q = tee.AutoMesh != 0 ? 1.1f : tee.GrowthRatio;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    const float sOut = f * std::sqrt(Rr * tr), sIn = f * std::sqrt(tr * Rri);
    // Counts the whole rows of ratio q that fit in w. With q = 1.1, w = 50 and sOut = 4 the
    // logarithms give 7.5, cut to 7, so P = 8; those rows cover about 45.7, and the ratios solved
    // below stretch them to the full distance. A zero width would give 0, hence the lower limit of
    // 1.
    int P = static_cast<int>(std::trunc(std::log(((q - 1.0f) * w + sOut) / q / sOut) / std::log(q))) + 1;
    if (P <= 0)
        P = 1;
    const auto distance = DevelopedDistance;
    for (int i = 0; i < 8 * n; ++i) {
        // The distance to the pad edge varies round the ring and between the two surfaces, so each
        // gets its own ratio for the same first step and row count.
        ratioInner[i] = SolveGeometricRatio(P, sIn, distance(Develop(Rri, intersection[i]->coords),
                                                             Develop(Rri, padEdge[i]->coords)));
        ratioOuter[i] = SolveGeometricRatio(P, sOut, distance(Develop(Rr, intersection[i]->secondPosition),
                                                              Develop(Rr, padEdge[i]->secondPosition)));
        // Written as a negation so that a ratio that is not a number is refused along with zero
        // and negative ones.
        if (!(ratioInner[i] > 0.0f) || !(ratioOuter[i] > 0.0f))
            ThrowText("Не найден коэффициент роста сетки под накладкой");
        stepInner[i] = sIn;
        stepOuter[i] = sOut;
    }
    ratioInner[8 * n] = ratioInner[0];
    ratioOuter[8 * n] = ratioOuter[0];
    stepInner[8 * n] = stepInner[0];
    stepOuter[8 * n] = stepOuter[0];

    for (int i = 0; i <= 8 * n; ++i) {
        lowerRow[i] = intersection[i];
        lowerPadRow[i] = padInner[i];
    }
    const bool tiedOver = tee.ReinforcementOption == 1;
    for (int r = 1; r <= P; ++r) {
        if (r == P) {
            for (int i = 0; i <= 8 * n; ++i) {
                upperRow[i] = padEdge[i];
                upperPadRow[i] = padEdgeLayer[i];
            }
        } else {
            for (int i = 0; i < 8 * n; ++i) {
                auto march = [&](float R, const CVector3D& from, const CVector3D& to, const CVector3D& last,
                                 float step) {
                    return DevelopedStep(Develop(R, last), Develop(R, from), Develop(R, to), step);
                };
                // Each row steps on from the previous one but keeps the direction from
                // intersection to pad edge, on the inner and outer surface separately.
                const TDeveloped in =
                    march(Rri, intersection[i]->coords, padEdge[i]->coords, lowerRow[i]->coords, stepInner[i]);
                const TDeveloped out = march(Rr, intersection[i]->secondPosition, padEdge[i]->secondPosition,
                                             lowerRow[i]->secondPosition, stepOuter[i]);
                upperRow[i] = NewNode(RunPoint(Rri, angle(in.s, Rri), in.z), RunPoint(Rr, angle(out.s, Rr), out.z));
                upperPadRow[i] = NewNode(upperRow[i]->secondPosition, RunPoint(Rp, angle(out.s, Rr), out.z));
                if (tiedOver)
                    AddGroup(model, upperRow[i], upperPadRow[i]);
                // The step grows only after it has been used, so the first row has the starting
                // size.
                stepInner[i] *= ratioInner[i];
                stepOuter[i] *= ratioOuter[i];
            }
            upperRow.Close();
            upperPadRow.Close();
        }
        // Averaging on the unrolled surface keeps middle nodes on the cylinder. For R = 100 and
        // points 20 apart along the arc, a straight average would sink to a radius of about 99.5.
        auto mean = [&](float R, const CVector3D& a, const CVector3D& b) {
            return DevelopedPoint(R, DevelopedMean(Develop(R, a), Develop(R, b)));
        };
        for (int i = 0; i <= 8 * n - 2; i += 2) {
            midRow[i] = NewNode(mean(Rri, lowerRow[i]->coords, upperRow[i]->coords),
                                mean(Rr, lowerRow[i]->secondPosition, upperRow[i]->secondPosition));
            midPadRow[i] = NewNode(mean(Rr, lowerPadRow[i]->coords, upperPadRow[i]->coords),
                                   mean(Rp, lowerPadRow[i]->secondPosition, upperPadRow[i]->secondPosition));
            if (tiedOver)
                AddGroup(model, midRow[i], midPadRow[i]);
        }
        midRow.Close();
        midPadRow.Close();
        for (int c = 0; c <= 8 * n - 2; c += 2) {
            const TTeeRing &L = lowerRow, &U = upperRow, &Mi = midRow;
            const TTeeRing &LP = lowerPadRow, &UP = upperPadRow, &MP = midPadRow;
            CGridNode* const wall[8] = {L[c], U[c], U[c + 2], L[c + 2], Mi[c], U[c + 1], Mi[c + 2], L[c + 1]};
            AddShell(new CSPFE_8_4, wall, 8, frame.runMaterial, frame.runShellSection, c);
            CGridNode* const pad[8] = {LP[c], UP[c], UP[c + 2], LP[c + 2], MP[c], UP[c + 1], MP[c + 2], LP[c + 1]};
            // The pressure acts on the run wall; the pad carries none.
            AddShell(new CSPFE_8_4, pad, 8, frame.padMaterial, frame.padShellSection, c, false);
        }
        for (int i = 0; i <= 8 * n; ++i) {
            lowerRow[i] = upperRow[i];
            lowerPadRow[i] = upperPadRow[i];
        }
    }
    for (int i = 0; i < 8 * n; ++i)
        AddGroup(model, padEdge[i], padEdgeLayer[i]);
}
