// The quarter shell tee's reinforcing pad: the run wall under the pad and
// the pad, two parallel graded sweeps from the branch out to the pad's
// edge, the pad held to the run and the branch by rigid links only.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeModelFrame.h"

// Walks outward from the junction row in mP steps and lays, at each step, one ring of eight-node
// quads in the run wall and one in the pad above it. Each wall column has its own span and growth
// ratio in the developed plane, and pad nodes are set radially over wall nodes, so both rings
// share one column layout. The two meshes share no nodes: pairs pushed on the master and slave
// lists tie them, and Finish passes those on. junctionRow must be filled beforehand, and
// runPatchInnerRow, filled here, is where BuildRun starts.
void TShellTeeBuilder::BuildPad()
{
    const int columns = 2 * n + 1;
    const float Rp = R1 + tp;
    TTeeRow padInnerRow(columns), padEdgeRow(columns), prevPadRow(columns), curPadRow(columns), midPadRow(columns);
    // The pad node on the run's outer surface at p.
    const auto padNode = [&](const CVector3D& p, int j) {
        float z, s;
        Develop(R1, p, z, s);
        // Scaling the arc by Rp / R1 keeps the angle s / R1, so the pad's outer point sits
        // radially above p.
        return AddColumnNode(p, RunPoint(Rp, z, s * Rp / R1), j);
    };
    for (int j = 0; j < columns; ++j)
        padInnerRow[j] = padNode(junctionRow[j]->secondPosition, j);
    for (int j = 0; j < columns; ++j) {
        float z, s;
        Develop(R1, padInnerRow[j]->coords, z, s);
        const float d = static_cast<float>(std::sqrt(double(z) * z + double(s) * s));
        // The edge lies w further out on the line from the developed origin: z = 30, s = 40 and w
        // = 10 give d = 50 and the point 36, 48.
        const float ze = z + (z / d) * w, se = s + (s / d) * w;
        runPatchInnerRow[j] = AddColumnNode(RunPoint(Ri, ze, se * Ri / R1), RunPoint(R1, ze, se), j);
        padEdgeRow[j] = AddColumnNode(RunPoint(R1, ze, se), RunPoint(Rp, ze, se * Rp / R1), j);
    }

    const float e1 = h0 * std::sqrt(R1 * t1), e0 = h0 * std::sqrt(t1 * Ri);
    // Solves e1 (q0^m - 1) / (q0 - 1) = w for m, less one: e1 = 1, w = 10, q0 = 1.1 give v = 6.27
    // and so seven steps. With q0 = 1 this is 0 / 0, and the isfinite test falls back to one step.
    const float v = std::log(((q0 - 1.0f) * w + e1) / q0 / e1) / std::log(q0);
    int mP = std::isfinite(v) && v >= 0.0f ? static_cast<int>(v) + 1 : 1;
    if (mP < 1)
        mP = 1;
    // Developed ends of a column: junction to the run under the pad's edge.
    struct TEnds {
        float zu, su, ze, se;
    };
    // Reads runPatchInnerRow, so it may be called only after the loop above has filled that row.
    const auto ends = [&](int j, bool outer) {
        TEnds t{};
        const float rho = outer ? R1 : Ri;
        const CGridNode *u = junctionRow[j], *e = runPatchInnerRow[j];
        Develop(rho, outer ? u->secondPosition : u->coords, t.zu, t.su);
        Develop(rho, outer ? e->secondPosition : e->coords, t.ze, t.se);
        return t;
    };
    for (int j = 0; j < columns; ++j) {
        const TEnds in = ends(j, false), out = ends(j, true);
        stepInner[j] = e0;
        ratioInner[j] = TeeGradingRatio(mP, stepInner[j], DevelopedSpan(in.zu, in.su, in.ze, in.se));
        stepOuter[j] = e1;
        ratioOuter[j] = TeeGradingRatio(mP, stepOuter[j], DevelopedSpan(out.zu, out.su, out.ze, out.se));
    }
    prevRow = junctionRow;
    prevPadRow = padInnerRow;
    for (int j = 0; j < columns; ++j) {
        linkMasterNodes.push_back(junctionRow[j]);
        linkSlaveNodes.push_back(padInnerRow[j]);
    }
    const bool joined = tee.ReinforcementOption == 1;
    const auto developedMid = [&](const CVector3D& p, const CVector3D& c, float rho) {
        float z0, s0, z1, s1;
        Develop(rho, p, z0, s0);
        Develop(rho, c, z1, s1);
        return RunPoint(rho, 0.5f * (z0 + z1), 0.5f * (s0 + s1));
    };
    for (int i = 1; i <= mP; ++i) {
        if (i < mP) {
            for (int j = 0; j < columns; ++j) {
                const TEnds in = ends(j, false), out = ends(j, true);
                const float Dout = DevelopedSpan(out.zu, out.su, out.ze, out.se);
                const CGridNode* p = prevRow[j];
                float pz, ps, qz, qs;
                Develop(R1, p->secondPosition, pz, ps);
                Develop(Ri, p->coords, qz, qs);
                // The outer surface sets the fraction and the inner one reuses it, so both points
                // of a node advance by the same share of their own spans.
                const float f = stepOuter[j] / Dout;
                const CVector3D outer = RunPoint(R1, pz + (out.ze - out.zu) * f, ps + (out.se - out.su) * f);
                const CVector3D inner = RunPoint(Ri, qz + (in.ze - in.zu) * f, qs + (in.se - in.su) * f);
                curRow[j] = AddColumnNode(inner, outer, j);
                curPadRow[j] = padNode(curRow[j]->secondPosition, j);
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
        } else {
            // The last step takes the edge nodes made above instead of new ones, so BuildRun
            // continues from the very same nodes.
            curRow = runPatchInnerRow;
            curPadRow = padEdgeRow;
        }
        // Corners lie on even columns, so only these need a node halfway along the step; odd
        // columns already serve as mid-side nodes of the rows.
        for (int j = 0; j < columns; j += 2) {
            midRow[j] = AddColumnNode(developedMid(prevRow[j]->coords, curRow[j]->coords, Ri),
                                      developedMid(prevRow[j]->secondPosition, curRow[j]->secondPosition, R1), j);
            midPadRow[j] = AddColumnNode(developedMid(prevPadRow[j]->coords, curPadRow[j]->coords, R1),
                                         developedMid(prevPadRow[j]->secondPosition, curPadRow[j]->secondPosition, Rp),
                                         j);
        }
        if (joined)
            for (int j = 0; j < columns; j += 2) {
                linkMasterNodes.push_back(midRow[j]);
                linkSlaveNodes.push_back(midPadRow[j]);
            }
        // The outer edge is tied in either case, the rows between only when joined. Master and
        // slave are pushed together because the lists are paired by index.
        if (i == mP || joined)
            for (int j = 0; j < columns; ++j) {
                linkMasterNodes.push_back(curRow[j]);
                linkSlaveNodes.push_back(curPadRow[j]);
            }
        for (int c = 0; c + 2 < columns; c += 2) {
            CGridNode* const wall[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                        midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
            AddQuad(wall, runMat, runSec, 1);
            CGridNode* const pad[8] = {prevPadRow[c], curPadRow[c],     curPadRow[c + 2], prevPadRow[c + 2],
                                       midPadRow[c],  curPadRow[c + 1], midPadRow[c + 2], prevPadRow[c + 1]};
            AddQuad(pad, padMat, padSec, 1);
        }
        prevRow = curRow;
        prevPadRow = curPadRow;
    }
}
