// The reinforcing pad of the padded tee and the run wall under it, meshed
// together ring by ring from the branch out to the pad's edge; the pad's
// bottom shares the run's nodes only when the pad is bonded to the run.
#include <cmath>

#include "FullSolidTee.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"

// Fills one row of a pad grid from bottom to top in nP equal steps. A given bottomNode is reused
// as column 0, which ties the pad to the wall there; a null one makes a new node at the bottom
// point.
void TFullSolidTee::PadColumn(CNodeGrid& grid, int row, CGridNode* bottomNode, const CVector3D& bottom,
                              const CVector3D& top, bool midRing)
{
    // On mid rings and odd rows of a twenty-node mesh the odd columns stay empty, so callers must
    // not read them; the top node exists there only if nP is even.
    const bool sparse = frame.twenty && (midRing || !IsEven(row));
    grid.At(row, 0) = bottomNode != nullptr ? bottomNode : AddBuilderNode(frame, bottom);
    for (int c = 1; c <= nP; ++c) {
        if (sparse && !IsEven(c))
            continue;
        grid.At(row, c) = AddBuilderNode(frame, bottom + (top - bottom) * (float(c) / float(nP)));
    }
}

// Lays the edge rings first, then marches run wall and pad outwards together from start, or from
// the intersection when start is null. The pad shares the run's outer nodes along its inner and
// outer edges in either case; the bonded option decides the rings between.
void TFullSolidTee::BuildPad(const CNodeGrid* start)
{
    const CNodeGrid& from = start != nullptr ? *start : intersection;
    const int rows = Rows();
    const float Ri = R - s, Rt = R + padT;
    const bool bonded = tee.ReinforcementOption == 1;
    padEdge.SetSize(rows, N + 1);
    padEdgeColumn.SetSize(rows, nP + 1);
    CNodeGrid pad0(rows, nP + 1), prevPad(rows, nP + 1), curPad(rows, nP + 1), midPad(rows, nP + 1);
    // The pad's columns stand radially on the run: the top at the angle of
    // the bottom point, developed at R.
    const auto padTop = [&](const TRunFlat& onRun) { return RunFlatPoint(Rt, TRunFlat{onRun.z, onRun.u * Rt / R}); };
    for (int j = 0; j < 8 * cT; ++j) {
        CGridNode* edge = GridNodeAt(from, j, N);
        PadColumn(pad0, j, edge, edge->coords, padTop(RunFlat(R, edge->coords)), false);
        const TRunFlat at = RunFlat(R, GridNodeAt(intersection, j, N)->coords);
        // Moves the intersection point outwards by w along its ray in the developed plane: z = 30,
        // u = 40 and w = 25 give a factor of 1.5, so 45 and 60, at distance 75 instead of 50.
        const float out = 1.0f + w / std::sqrt(at.u * at.u + at.z * at.z);
        TRunFlat far;
        far.z = at.z * out;
        far.u = at.u * out;
        const CVector3D in = RunFlatPoint(Ri, TRunFlat{far.z, far.u * Ri / R}), o = RunFlatPoint(R, far);
        Column(padEdge, j, in, o, LiningPoint(in, o, false), false);
        CGridNode* base = GridNodeAt(padEdge, j, N);
        PadColumn(padEdgeColumn, j, base, base->coords, padTop(far), false);
    }
    for (CNodeGrid* grid : {&pad0, &padEdge, &padEdgeColumn})
        CloseRing(*grid);

    const float aO = f * std::sqrt(R * s), aI = f * std::sqrt(s * Ri);
    // One count serves all rows and both faces, since each ring must be complete; the ratios below
    // absorb the differing distances.
    const int nR = TeeGradedRingCount(q, aO, w);
    for (int j = 0; j < 8 * cT; ++j) {
        const float dI = RunFlatDistance(RunFlat(Ri, GridNodeAt(from, j, 0)->coords),
                                         RunFlat(Ri, GridNodeAt(padEdge, j, 0)->coords));
        const float dO = RunFlatDistance(RunFlat(R, GridNodeAt(from, j, N)->coords),
                                         RunFlat(R, GridNodeAt(padEdge, j, N)->coords));
        ratioIn[j] = SolveGeometricRatio(nR, aI, dI);
        ratioOut[j] = SolveGeometricRatio(nR, aO, dO);
        if (!(ratioIn[j] > 0.0f) || !(ratioOut[j] > 0.0f))
            ThrowText("Тройник: не удалось подобрать шаг сетки под накладкой");
        sizeIn[j] = aI;
        sizeOut[j] = aO;
    }
    ratioIn[rows - 1] = ratioIn[0], ratioOut[rows - 1] = ratioOut[0];
    sizeIn[rows - 1] = sizeIn[0], sizeOut[rows - 1] = sizeOut[0];

    prev.Assign(from);
    prevPad.Assign(pad0);
    for (int k = 1; k <= nR; ++k) {
        // The edge grids already hold their nodes, so the last ring takes them over instead of
        // making duplicates.
        if (k == nR) {
            cur.Assign(padEdge);
            curPad.Assign(padEdgeColumn);
        } else {
            for (int j = 0; j < 8 * cT; ++j) {
                CVector3D points[2];
                TRunFlat outer;
                for (int side = 0; side < 2; ++side) {
                    const float radius = side == 0 ? Ri : R;
                    const int c = side == 0 ? 0 : N;
                    const TRunFlat i = RunFlat(radius, GridNodeAt(from, j, c)->coords);
                    const TRunFlat e = RunFlat(radius, GridNodeAt(padEdge, j, c)->coords);
                    // From here to the end of this block the name from means this point and hides
                    // the starting grid used just above.
                    const TRunFlat from = RunFlat(radius, GridNodeAt(prev, j, c)->coords);
                    const float d = RunFlatDistance(i, e);
                    float& size = side == 0 ? sizeIn[j] : sizeOut[j];
                    // Steps by size along the straight developed line from i to e: a line of z =
                    // 30, u = 40 has d = 50, so a size of 10 adds 6 and 8.
                    const TRunFlat to{from.z + size * (e.z - i.z) / d, from.u + size * (e.u - i.u) / d};
                    points[side] = RunFlatPoint(radius, to);
                    if (side == 1)
                        outer = to;
                }
                Column(cur, j, points[0], points[1], LiningPoint(points[0], points[1], false), false);
                CGridNode* base = GridNodeAt(cur, j, N);
                // Without bonding the pad gets its own bottom node at the same coordinates, so the
                // two surfaces touch without sharing it.
                PadColumn(curPad, j, bonded ? base : nullptr, base->coords, padTop(outer), false);
                // Grown after use, so the first ring has exactly the starting size.
                sizeIn[j] = sizeIn[j] * ratioIn[j];
                sizeOut[j] = sizeOut[j] * ratioOut[j];
            }
            CloseRing(cur);
            CloseRing(curPad);
        }
        for (int j = 0; j < 8 * cT; j += 2) {
            CVector3D points[2];
            for (int side = 0; side < 2; ++side) {
                const float radius = side == 0 ? Ri : R;
                const int c = side == 0 ? 0 : N;
                const TRunFlat a = RunFlat(radius, GridNodeAt(prev, j, c)->coords),
                               b2 = RunFlat(radius, GridNodeAt(cur, j, c)->coords);
                // Averaging developed coordinates keeps the point on the cylinder; the midpoint of
                // a chord would sink below it, to 99.5 for a radius of 100 and points 0.2 rad
                // apart.
                points[side] = RunFlatPoint(radius, TRunFlat{0.5f * (a.z + b2.z), 0.5f * (a.u + b2.u)});
            }
            Column(mid, j, points[0], points[1], LiningPoint(points[0], points[1], false), true);
            const TRunFlat a = RunFlat(R, GridNodeAt(prevPad, j, 0)->coords),
                           b2 = RunFlat(R, GridNodeAt(curPad, j, 0)->coords);
            const TRunFlat at = RunFlat(Rt, GridNodeAt(prevPad, j, nP)->coords),
                           bt = RunFlat(Rt, GridNodeAt(curPad, j, nP)->coords);
            const CVector3D bottom = RunFlatPoint(R, TRunFlat{0.5f * (a.z + b2.z), 0.5f * (a.u + b2.u)});
            const CVector3D top = RunFlatPoint(Rt, TRunFlat{0.5f * (at.z + bt.z), 0.5f * (at.u + bt.u)});
            // Column must have filled mid for this row already, as a bonded pad takes its outer
            // node from there.
            PadColumn(midPad, j, bonded ? GridNodeAt(mid, j, N) : nullptr, bottom, top, true);
        }
        CloseRing(mid);
        CloseRing(midPad);
        for (int row = 0; row + 2 < rows; row += 2) {
            WallBricks(prev, cur, mid, row, *zoneOrder, true, runMat, liningMat, nullptr, UnderPad);
            WallBricks(prevPad, curPad, midPad, row, *zoneOrder, true, padMat, padMat, nullptr, PadLayers);
        }
        prev.Assign(cur);
        prevPad.Assign(curPad);
    }
    // The last ring does not grow the sizes, so these are row 0's final steps: 4 with ratio 1.5
    // over three rings leaves 9.
    padSizeIn0 = sizeIn[0], padRatioIn0 = ratioIn[0];
    padSizeOut0 = sizeOut[0], padRatioOut0 = ratioOut[0];
}
