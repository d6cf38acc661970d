// The forged tee's transition radius: a band of element rings along
// rational arcs from the branch down to the run, each arc's middle control
// point the sharp corner branch and run would have without the radius.
// With equal diameters the band has no length at the tee's two sides, and
// the elements next to them are wedges.
#include <cmath>

#include "FullSolidTee.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "RationalArc.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Copies node pointers, so afterwards both grids name the same nodes in that row and no new ones
// are made.
void CopyRow(CNodeGrid& to, const CNodeGrid& from, int row)
{
    for (int c = 0; c < to.GetCols(); ++c)
        to.At(row, c) = from.At(row, c);
}

// U the station nearer the branch (ring 0), L the one nearer the run (1).
const TTeeNodeOrder WedgeEndingAtApex = {{0, 1, 0, 0, 2, 1, 0, 0}, {0, 0, 2, 0, 0, 1, 1, 0},
                                         {0, 1, 0, 0, 2, 1, 0, 0}, {0, 0, 2, 0, 0, 1, 1, 0}, 3};
const TTeeNodeOrder WedgeStartingAtApex = {{0, 1, 0, 0, 1, 2, 0, 0}, {0, 2, 2, 0, 1, 2, 1, 0},
                                           {0, 1, 0, 0, 1, 2, 0, 0}, {0, 2, 2, 0, 1, 2, 1, 0}, 3};
} // namespace

// Makes the two end rings first, transitionTop on the branch and runTransition on the run, then
// measures the arcs between them and fills the band with nA brick layers. cornerIn and cornerOut
// must be filled before the call. The arc lengths stay in arcIn and arcOut, where BuildRunZone can
// read its first ring sizes.
void TFullSolidTee::BuildTransition(bool withBranchZone)
{
    const int rows = Rows();
    const float Ri = R - s, ri = r - s1;
    const float h = rho + Ri + 2.5f * std::sqrt(r * s1);
    // Example: rho = 20, Ri = 200, r = 100 and s1 = 4 give h = 20 + 200 + 50 = 270, so a branch
    // with H below 405 counts as short.
    const bool shortBranch = !withBranchZone || H / h < 1.5f;
    // A short branch gets no ring of its own at height h; branchZone takes over the nodes of
    // branchEnd.
    if (shortBranch && withBranchZone)
        branchZone.Assign(branchEnd);
    for (int j = 0; j < 8 * cT; ++j) {
        const float t = float(j) * dt, st = std::sin(t), ct = std::cos(t);
        // y equals (R + rho) * sqrt(1 - (r * st / R)^2). With R = 100, rho = 20 and r = 60 the
        // height falls from 120 at t = 0 to 96 at a quarter turn; with r = R it falls to 0. The
        // fmax stops rounding from sending a small negative value to the root.
        const float scaled = r * st * (R + rho) / R;
        const float y = std::sqrt(std::fmax(0.0f, (R + rho) * (R + rho) - scaled * scaled));
        const CVector3D in(ri * st, y, ri * ct), out(r * st, y, r * ct);
        Column(transitionTop, j, in, out, LiningPoint(in, out, false), false);
        if (!shortBranch) {
            const CVector3D bi = BranchPoint(ri, t, h), bo = BranchPoint(r, t, h);
            Column(branchZone, j, bi, bo, LiningPoint(bi, bo, false), false);
        }
    }
    CloseRing(transitionTop);
    if (!shortBranch)
        CloseRing(branchZone);

    // Chosen so that at a quarter turn phi is asin(ri / Ri) plus a share of the radius width. That
    // share shrinks to nothing as ri approaches Ri, where phi reaches a right angle.
    const float k = std::sin(SafeAsin(ri / Ri) + (1.0f - ri / Ri) * (rho + s) / Ri);
    for (int j = 0; j < 8 * cT; ++j) {
        // At a collapsed row both end rings must name the same nodes, so the run ring borrows
        // those of transitionTop, which therefore has to be built first.
        if (Degenerate(j)) {
            CopyRow(runTransition, transitionTop, j);
            continue;
        }
        const float t = float(j) * dt;
        const float phi = SafeAsin(k * std::sin(t));
        const float z = std::cos(t) * (ri + rho + s);
        const float angle = static_cast<float>(Pi / 2.0) - phi;
        const CVector3D in = RunPoint(Ri, angle, z), out = RunPoint(R, angle, z);
        Column(runTransition, j, in, out, LiningPoint(in, out, false), false);
    }
    CloseRing(runTransition);

    // Checked before the loops below index cornerIn by row.
    if (static_cast<int>(cornerIn.size()) < 8 * cT)
        ThrowText("Нарушение дипазона");
    for (int j = 0; j < 8 * cT; ++j) {
        const auto at = static_cast<std::size_t>(j);
        arcIn[j] =
            ArcLength(GridCoordsAt(transitionTop, j, 0), cornerIn[at], GridCoordsAt(runTransition, j, 0), 1.0f, 100);
        arcOut[j] =
            ArcLength(GridCoordsAt(transitionTop, j, N), cornerOut[at], GridCoordsAt(runTransition, j, N), 1.0f, 100);
    }
    // The last row repeats row 0, so code that walks all Rows() entries, as BuildRunZone does,
    // finds a value there too.
    arcIn[rows - 1] = arcIn[0], arcOut[rows - 1] = arcOut[0];

    // Finds a point at a fraction of the arc's length, not of its parameter: on a rational arc
    // equal parameter steps do not give equal lengths, and the elements would come out uneven. It
    // reads both end rings and the measured lengths, so those must be complete.
    const auto arcPoint = [&](int j, bool outer, float fraction) {
        const auto at = static_cast<std::size_t>(j);
        const int c = outer ? N : 0;
        const CVector3D& p0 = GridCoordsAt(transitionTop, j, c);
        const CVector3D& p1 = outer ? cornerOut[at] : cornerIn[at];
        const CVector3D& p2 = GridCoordsAt(runTransition, j, c);
        const float length = (outer ? arcOut[j] : arcIn[j]) * fraction;
        return EvalArcPoint(p0, p1, p2, ArcParamAtLength(p0, p1, p2, length));
    };
    prev.Assign(transitionTop);
    for (int i = 1; i <= nA; ++i) {
        if (i == nA) {
            cur.Assign(runTransition);
        } else {
            for (int j = 0; j < 8 * cT; ++j) {
                // Every intermediate ring passes through the same nodes at a collapsed row.
                if (Degenerate(j)) {
                    CopyRow(cur, runTransition, j);
                    continue;
                }
                const float fraction = float(i) / float(nA);
                const CVector3D in = arcPoint(j, false, fraction), out = arcPoint(j, true, fraction);
                Column(cur, j, in, out, LiningPoint(in, out, false), false);
            }
            CloseRing(cur);
        }
        for (int j = 0; j < 8 * cT; j += 2) {
            // A collapsed row has no edge along the sweep, hence no midpoint to place.
            if (Degenerate(j))
                continue;
            // Halfway between rings i - 1 and i: for nA = 4 and i = 2 it is 3/8, between 1/4 and
            // 2/4.
            const float fraction = float(2 * i - 1) / float(2 * nA);
            const CVector3D in = arcPoint(j, false, fraction), out = arcPoint(j, true, fraction);
            Column(mid, j, in, out, LiningPoint(in, out, false), true);
        }
        CloseRing(mid);
        for (int row = 0; row + 2 < rows; row += 2) {
            const TTeeNodeOrder* order = &TeeRunOrder;
            // A brick band covers rows row to row + 2, so it becomes a wedge when either of its
            // outer rows is collapsed; which one decides the node order.
            if (Degenerate(row + 2))
                order = &WedgeEndingAtApex;
            else if (Degenerate(row))
                order = &WedgeStartingAtApex;
            WallBricks(prev, cur, mid, row, *order, true, runMat, liningMat);
        }
        // The final ring is not copied, so prev is left holding ring nA - 1.
        if (i != nA)
            prev.Assign(cur);
    }
}
