// The whole shell tee's branch side: the drawn tee's neck, the pad and the
// run under it, the graded branch zone, the straight branch to its end and
// the branch pipe continued into the run bore.
#include <algorithm>
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "RationalArc.h"
#include "ShellTeeFullModel.h"
#include "TeeModelFrame.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

float Distance(const CVector3D& p, const CVector3D& q)
{
    const CVector3D d = q - p;
    return static_cast<float>(std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z));
}
} // namespace

// Works on whatever prevRow and curRow hold, so both must be set and closed first. With n = 2
// there are 16 columns and 8 quads, and the last quad reads entry 16, the same node as entry 0.
void TShellTeeFullBuilder::AddBand(CMaterialIso* material, CGridSection* section, int marks, bool downward)
{
    const int m = Columns();
    for (int e = 0; e < m; e += 2) {
        const CGridNode *p = prevRow[e], *c = curRow[e];
        midRow[e] = AddNode((p->coords + c->coords) * 0.5f, (p->secondPosition + c->secondPosition) * 0.5f);
    }
    // The last quad reads midRow[m], so the row is closed before the quads are made.
    Close(midRow);
    // Sorting the rows by height rather than by the order they were laid in keeps the node sense,
    // and with it the wall's inner and outer sides, the same for both directions.
    const TTeeRow& lower = downward ? curRow : prevRow;
    const TTeeRow& upper = downward ? prevRow : curRow;
    for (int c = 0; c < m; c += 2) {
        CGridNode* const nodes[8] = {lower[c],     lower[c + 2], upper[c + 2], upper[c],
                                     lower[c + 1], midRow[c + 2], upper[c + 1], midRow[c]};
        AddQuad(nodes, material, section, marks);
    }
}

// Makes the neck between a root row on the branch and a toe row on the run, each column following
// an arc pulled toward its corner point. cornerInner and cornerOuter must already hold m + 1
// entries, the closing one included, or at() throws. It also sets both rows of the branch zone,
// which BuildBranch then fills.
void TShellTeeFullBuilder::BuildNeck()
{
    const int m = Columns();
    TTeeRow neckRootRow(m + 1), neckToeRow(m + 1);
    const float hN = rk + Ri + dB;
    // On an equal drawn tee the arcs shrink to nothing at the two side columns, 2n and 6n, and
    // these need their own treatment in the loops below.
    const auto saddle = [&](int j) { return equalDrawn && (j == 2 * n || j == 6 * n); };
    for (int j = 0; j < m; ++j) {
        const float psi = ColumnAngle(j), sp = std::sin(psi), cp = std::cos(psi);
        // Scaling the branch's side offset by rho / R1 puts the root on a cylinder rk outside the
        // run: R1 = 100, rk = 20, R2 = 60 and sp = 1 give k = 72 and Y = 96.
        const double rho = double(R1) + rk, k = double(sp) * R2 * rho / R1;
        // With R2 equal to R1 the difference is zero at the sides and rounding could take it
        // below, hence the floor at 0.
        const float Y = std::sqrt(static_cast<float>(std::max(0.0, rho * rho - k * k)));
        // Written straight in x, y and z and not through BranchPoint, so the root takes the branch
        // axis to be y.
        neckRootRow[j] = AddNode(CVector3D(ri * sp, Y, ri * cp), CVector3D(R2 * sp, Y, R2 * cp));
        branchZoneEndRow[j] = AddNode(BranchPoint(ri, psi, hN), BranchPoint(R2, psi, hN));
    }
    Close(neckRootRow);
    Close(branchZoneEndRow);
    // The toe's reach round the run at the sides, as an angle from the top. The second term fades
    // as the branch nears the run's size: ri = 60, Ri = 100 and rk + t1 = 25 give 0.64 + 0.10 =
    // 0.74, while ri = Ri gives exactly a quarter turn.
    const float b = SafeAsin(ri / Ri) + (1.0f - ri / Ri) * (rk + t1) / Ri;
    for (int j = 0; j < m; ++j) {
        if (saddle(j)) {
            neckToeRow[j] = neckRootRow[j]; // the neck closes to a point
            continue;
        }
        const float psi = ColumnAngle(j);
        const float z = std::cos(psi) * (rk + t1 + ri);
        // s is the arc from the run's top line, 0 at the two ends along the run and Ri times b at
        // the sides. RunPoint counts from +x, so the angle below is a quarter turn less s / Ri.
        const float s = Ri * SafeAsin(std::sin(psi) * std::sin(b));
        const float angle = static_cast<float>(Pi / 2.0 - double(s) / Ri);
        neckToeRow[j] = AddNode(RunPoint(Ri, angle, z), RunPoint(R1, angle, z));
    }
    Close(neckToeRow);
    // The run's mesh is to start at the toe; BuildPad sets the same member to the row under the
    // pad's edge.
    runPatchInnerRow = neckToeRow;

    arcLengthInner.assign(static_cast<std::size_t>(m + 1), 0.0f);
    arcLengthOuter.assign(static_cast<std::size_t>(m + 1), 0.0f);
    for (int j = 0; j <= m; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        arcLengthInner[u] = ArcLength(neckRootRow[j]->coords, cornerInner.at(u), neckToeRow[j]->coords, 1.0f, 100);
        arcLengthOuter[u] =
            ArcLength(neckRootRow[j]->secondPosition, cornerOuter.at(u), neckToeRow[j]->secondPosition, 1.0f, 100);
    }
    // The node of column j at the fraction f of its two arcs.
    const auto arcNode = [&](int j, float f) {
        const std::size_t u = static_cast<std::size_t>(j);
        const CVector3D &i0 = neckRootRow[j]->coords, &i2 = neckToeRow[j]->coords;
        const CVector3D &o0 = neckRootRow[j]->secondPosition, &o2 = neckToeRow[j]->secondPosition;
        // Equal steps of the arc's parameter don't give equal lengths, so the parameter is looked
        // up from the length wanted. Inner and outer arcs differ in length and are each divided on
        // their own.
        const float ti = ArcParamAtLength(i0, cornerInner.at(u), i2, arcLengthInner[u] * f);
        const float to = ArcParamAtLength(o0, cornerOuter.at(u), o2, arcLengthOuter[u] * f);
        return AddNode(EvalArcPoint(i0, cornerInner.at(u), i2, ti), EvalArcPoint(o0, cornerOuter.at(u), o2, to));
    };
    prevRow = neckRootRow;
    for (int r = 1; r <= mk; ++r) {
        if (r < mk) {
            // A side column puts its one node into every row, so no second node appears at the
            // same place.
            for (int j = 0; j < m; ++j)
                curRow[j] = saddle(j) ? neckToeRow[j] : arcNode(j, float(r) / mk);
            Close(curRow);
        } else {
            curRow = neckToeRow;
        }
        // Midside nodes lie on the arc itself, halfway by length: with mk = 4 the first row's are
        // at 1/8. Side columns are skipped because their edge has no length, and the triangles
        // beside them don't read that entry.
        for (int e = 0; e < m; e += 2)
            if (!saddle(e))
                midRow[e] = arcNode(e, float(2 * r - 1) / (2 * mk));
        Close(midRow);
        for (int c = 0; c < m; c += 2) {
            // The elements on either side of a side column lose one edge and become triangles.
            // This one ends at the point and the next begins there: with n = 2 they are c = 2 and
            // 4, and c = 10 and 12 on the other side.
            if (equalDrawn && (c == 2 * n - 2 || c == 6 * n - 2)) {
                CGridNode* const tri[6] = {prevRow[c], curRow[c], prevRow[c + 2], midRow[c], curRow[c + 1], prevRow[c + 1]};
                AddTriangle(tri, M1);
            } else if (saddle(c)) {
                CGridNode* const tri[6] = {prevRow[c],     curRow[c + 2], prevRow[c + 2],
                                           curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
                AddTriangle(tri, M1);
            } else {
                // The rows go down here, and this order runs round in the same sense as a band
                // that AddBand lays downward.
                CGridNode* const quad[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                            midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
                AddQuad(quad, M1, nullptr, 1);
            }
        }
        if (r < mk)
            prevRow = curRow;
    }
    branchZoneStartRow = neckRootRow;
}

// Lays two meshes over each other, the pad and the run wall beneath it, column by column from the
// junction out to the pad's edge. They share no nodes and are tied through the link lists.
// junctionRow must be closed beforehand, and the grading is worked out on the unrolled cylinder.
void TShellTeeFullBuilder::BuildPad()
{
    const int m = Columns();
    const float Rp = R1 + tp;
    TTeeRow padInnerRow(m + 1), padEdgeRow(m + 1), padEdgeRunRow(m + 1), prevPadRow(m + 1), curPadRow(m + 1),
        midPadRow(m + 1);
    // The pad node over the run's outer-surface point p.
    const auto padNode = [&](const CVector3D& p) {
        float z, s;
        Develop(R1, p, z, s);
        // The pad's inner point is p itself and its outer point has the same angle and z on Rp, so
        // the pad rests on the run's surface.
        return AddNode(p, RunPoint(Rp, static_cast<float>(Pi / 2.0 - double(s) / R1), z));
    };
    for (int j = 0; j < m; ++j)
        padInnerRow[j] = padNode(junctionRow[j]->secondPosition);
    Close(padInnerRow);
    // The pad's edge lies w beyond its inner edge, away from the footprint's
    // centre where the branch axis meets the run.
    for (int j = 0; j < m; ++j) {
        float z, s;
        Develop(R1, padInnerRow[j]->coords, z, s);
        const float dz = z - zc;
        const float d = static_cast<float>(std::sqrt(double(dz) * dz + double(s) * s));
        // Moves the point w further along its ray from the centre: dz = 30, s = 40 and w = 100
        // give d = 50 and shifts of 60 and 80. A point on the centre itself would divide by zero.
        const float ze = z + (dz / d) * w, se = s + (s / d) * w;
        const float psi = static_cast<float>(Pi / 2.0 - double(se) / R1);
        // Run and pad edge nodes take the same angle and z, so the last rows of the two meshes lie
        // exactly over each other.
        padEdgeRunRow[j] = AddNode(RunPoint(Ri, psi, ze), RunPoint(R1, psi, ze));
        padEdgeRow[j] = AddNode(RunPoint(R1, psi, ze), RunPoint(Rp, psi, ze));
    }
    Close(padEdgeRunRow);
    Close(padEdgeRow);
    runPatchInnerRow = padEdgeRunRow;

    const float eOut = h0 * std::sqrt(R1 * t1), eIn = h0 * std::sqrt(t1 * Ri);
    const int mp = TeeGradedTerms(w, eOut, q0);
    struct TEnds {
        float zu, su, ze, se;
    };
    const auto ends = [&](int j, bool outer) {
        TEnds t{};
        const float rho = outer ? R1 : Ri;
        const CGridNode *u = junctionRow[j], *e = padEdgeRunRow[j];
        Develop(rho, outer ? u->secondPosition : u->coords, t.zu, t.su);
        // Passing the start's s as reference keeps the end within half a turn of it; otherwise a
        // column near the seam of the unrolled surface would get a span going the long way round.
        Develop(rho, outer ? e->secondPosition : e->coords, t.ze, t.se, &t.su);
        return t;
    };
    for (int j = 0; j <= m; ++j) {
        const TEnds in = ends(j, false), out = ends(j, true);
        stepInner[j] = eIn;
        ratioInner[j] = TeeGradingRatio(mp, stepInner[j], DevelopedSpan(in.zu, in.su, in.ze, in.se));
        stepOuter[j] = eOut;
        ratioOuter[j] = TeeGradingRatio(mp, stepOuter[j], DevelopedSpan(out.zu, out.su, out.ze, out.se));
    }
    for (int j = 0; j < m; ++j) {
        // The two lists are paired by position, so a master and its slave are always added
        // together. The inner edge is tied for either option.
        linkMasterNodes.push_back(junctionRow[j]);
        linkSlaveNodes.push_back(padInnerRow[j]);
    }
    const bool joined = tee.ReinforcementOption == 1;
    const auto developedMid = [&](const CVector3D& p, const CVector3D& c, float rho) {
        float z0, s0, z1, s1;
        Develop(rho, p, z0, s0);
        Develop(rho, c, z1, s1, &s0);
        // The mean is taken unrolled so that the midside node stays on the cylinder. A straight
        // mean of two points 20 degrees apart on radius 100 would sink to radius 98.5.
        return Undevelop(rho, 0.5f * (z0 + z1), 0.5f * (s0 + s1));
    };
    // One step of a column on one surface: the unit developed direction of
    // the column times the step, from the previous row's point.
    const auto stepped = [&](const CVector3D& from, const TEnds& t, float rho, float step) {
        float z, s;
        // The previous point is developed near the column's start, in the same turn as the ends,
        // so the step carries on from the right s.
        Develop(rho, from, z, s, &t.su);
        const float D = DevelopedSpan(t.zu, t.su, t.ze, t.se);
        return Undevelop(rho, z + (t.ze - t.zu) / D * step, s + (t.se - t.su) / D * step);
    };
    prevRow = junctionRow;
    prevPadRow = padInnerRow;
    for (int r = 1; r <= mp; ++r) {
        if (r < mp) {
            for (int j = 0; j < m; ++j) {
                const TEnds in = ends(j, false), out = ends(j, true);
                const CVector3D inner = stepped(prevRow[j]->coords, in, Ri, stepInner[j]);
                const CVector3D outer = stepped(prevRow[j]->secondPosition, out, R1, stepOuter[j]);
                curRow[j] = AddNode(inner, outer);
                // Built from the wall's own outer point, which keeps each pad row over its run row
                // while the steps vary from column to column.
                curPadRow[j] = padNode(outer);
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
            Close(curRow);
            Close(curPadRow);
        } else {
            curRow = padEdgeRunRow;
            curPadRow = padEdgeRow;
        }
        for (int e = 0; e < m; e += 2) {
            midRow[e] = AddNode(developedMid(prevRow[e]->coords, curRow[e]->coords, Ri),
                                developedMid(prevRow[e]->secondPosition, curRow[e]->secondPosition, R1));
            midPadRow[e] = AddNode(developedMid(prevPadRow[e]->coords, curPadRow[e]->coords, R1),
                                   developedMid(prevPadRow[e]->secondPosition, curPadRow[e]->secondPosition, Rp));
        }
        Close(midRow);
        Close(midPadRow);
        if (joined)
            for (int e = 0; e < m; e += 2) {
                linkMasterNodes.push_back(midRow[e]);
                linkSlaveNodes.push_back(midPadRow[e]);
            }
        // The outer edge is tied in either case; the rows between only when the pad is joined over
        // its whole face.
        if (joined || r == mp)
            for (int j = 0; j < m; ++j) {
                linkMasterNodes.push_back(curRow[j]);
                linkSlaveNodes.push_back(curPadRow[j]);
            }
        for (int c = 0; c < m; c += 2) {
            CGridNode* const wall[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                        midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
            AddQuad(wall, M1, S1, 1);
            CGridNode* const pad[8] = {prevPadRow[c], curPadRow[c],     curPadRow[c + 2], prevPadRow[c + 2],
                                       midPadRow[c],  curPadRow[c + 1], midPadRow[c + 2], prevPadRow[c + 1]};
            AddQuad(pad, M3, S3, 1);
        }
        prevRow = curRow;
        prevPadRow = curPadRow;
    }
    // The zone's last steps, for the run's refined zone to start from.
    padGradeInner = stepInner[0] / ratioInner[0];
    padGradeOuter = stepOuter[0] / ratioOuter[0];
}

void TShellTeeFullBuilder::BuildBranchZoneRows()
{
    branchZoneStartRow = junctionRow;
    // Measured along the inclined axis so that the ring's lowest outer point still clears the
    // run's top. With a at 30 degrees, R1 = 100 and R2 = 50 it is 115.5 + 28.9 + dB; with a = 0 it
    // comes down to R1 + dB.
    const float hB = R1 / std::cos(a) + std::fabs(std::tan(a)) * R2 + dB;
    for (int j = 0; j < Columns(); ++j) {
        const float phi = ColumnAngle(j);
        branchZoneEndRow[j] = AddNode(BranchPoint(ri, phi, hB), BranchPoint(R2, phi, hB));
    }
    Close(branchZoneEndRow);
}

// Fills the zone between branchZoneStartRow and branchZoneEndRow, then goes on to branchEndRow.
// BuildNeck or BuildBranchZoneRows has to have set the first two.
void TShellTeeFullBuilder::BuildBranch()
{
    const int m = Columns();
    const float neckStep = static_cast<float>(double(rk) * 0.5 * Pi / mk);
    const float eOut = subKind == 2 ? neckStep : h0 * std::sqrt(R2 * t2);
    const float eIn = subKind == 2 ? neckStep : h0 * std::sqrt(t2 * ri);
    // The count comes from the outer step alone and holds for all columns, so that each row closes
    // round the branch.
    const int mb = TeeGradedTerms(dB, eOut, q0);
    // Each column's series is fitted to its rise in y; on an inclined
    // branch its last element takes up the rest of the length along the axis.
    for (int j = 0; j <= m; ++j) {
        const CGridNode *s = branchZoneStartRow[j], *e = branchZoneEndRow[j];
        stepInner[j] = eIn;
        ratioInner[j] = TeeGradingRatio(mb, stepInner[j], e->coords.y - s->coords.y);
        stepOuter[j] = eOut;
        ratioOuter[j] = TeeGradingRatio(mb, stepOuter[j], e->secondPosition.y - s->secondPosition.y);
    }
    prevRow = branchZoneStartRow;
    for (int r = 1; r <= mb; ++r) {
        if (r < mb) {
            for (int j = 0; j < m; ++j) {
                const CGridNode* p = prevRow[j];
                curRow[j] = AddNode(p->coords + ez * stepInner[j], p->secondPosition + ez * stepOuter[j]);
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
            Close(curRow);
        } else {
            // Ending on the ready row, not on a computed one, makes the zone meet the next part at
            // shared nodes and absorbs what is left of each column's length.
            curRow = branchZoneEndRow;
        }
        AddBand(M2, S2, 1);
        // prevRow is held back after the last band, since hLast is the distance between the two
        // rows.
        if (r < mb)
            prevRow = curRow;
    }

    // The straight branch in rows about as long as the graded zone's last.
    const float hLast = Distance(prevRow[2 * n]->coords, curRow[2 * n]->coords);
    TTeeRow startRow = branchZoneEndRow;
    const float Ls = Distance(startRow[2 * n]->coords, branchEndRow[2 * n]->coords);
    // There is at least one row: Ls = 10 and hLast = 30 give k = 0 and a single row of 10, which
    // is then the stiff end row.
    const int k = std::max(0, static_cast<int>(Ls / hLast + 0.5f));
    const float step = Ls / static_cast<float>(k + 1);
    prevRow = startRow;
    float offset = 0.0f;
    for (int r = 1; r <= k + 1; ++r) {
        offset += step;
        if (r <= k) {
            for (int j = 0; j < m; ++j) {
                const CGridNode* p = startRow[j];
                curRow[j] = AddNode(p->coords + ez * offset, p->secondPosition + ez * offset);
            }
            Close(curRow);
        } else {
            curRow = branchEndRow;
        }
        const bool end = r == k + 1;
        // The last row takes the end material and section, and the last two rows get mark 0.
        AddBand(end ? M2e : M2, end ? S2e : S2, r >= k ? 0 : 1);
        prevRow = curRow;
    }
}

// Continues the branch wall down into the bore from junctionRow to projectionEndRow. The step and
// ratio arrays are overwritten and not restored, so values from an earlier method can't be read
// from them afterwards.
void TShellTeeFullBuilder::BuildProjection()
{
    const int m = Columns();
    const float eP = h0 * std::sqrt(R2 * t2);
    const float Lp = 0.5f * t1 + tee.BranchOptionLength;
    const float hp = Ri - tee.BranchOptionLength;
    // Heights along the branch axis; the junction is lowest at the sides.
    float lowOuter = 1e30f;
    // An inclined branch need not have its lowest junction point at a fixed column, so all are
    // searched, by height along the branch axis.
    for (int j = 0; j < m; ++j)
        lowOuter = std::min(lowOuter, DotProduct(junctionRow[j]->secondPosition, ez));
    const float hD = lowOuter - dB;
    // True means one graded series over the whole depth. With dB = 47.5 and a last term of 22.5
    // the limit is 70: Lp = 60 is graded throughout, while Lp = 90 leaves room for equal rows if
    // the heights allow it too.
    const bool graded = dB + ((q0 - 1.0f) * dB + eP) / q0 > Lp || !(hD >= hp + eP);
    TTeeRow endRow = projectionEndRow;
    if (!graded) {
        endRow = TTeeRow(m + 1);
        for (int j = 0; j < m; ++j) {
            const float phi = ColumnAngle(j);
            endRow[j] = AddNode(BranchPoint(ri, phi, hD), BranchPoint(R2, phi, hD));
        }
        Close(endRow);
    }
    const int mp = TeeGradedTerms(graded ? Lp : dB, eP, q0);
    for (int j = 0; j <= m; ++j) {
        stepInner[j] = eP;
        // Full distances are used here and not rises in y, so the series fits the length along the
        // axis for any inclination.
        ratioInner[j] = TeeGradingRatio(mp, stepInner[j], Distance(endRow[j]->coords, junctionRow[j]->coords));
        stepOuter[j] = eP;
        ratioOuter[j] = TeeGradingRatio(mp, stepOuter[j], Distance(endRow[j]->secondPosition, junctionRow[j]->secondPosition));
    }
    prevRow = junctionRow;
    for (int r = 1; r <= mp; ++r) {
        if (r < mp) {
            for (int j = 0; j < m; ++j) {
                const CGridNode* p = prevRow[j];
                curRow[j] = AddNode(p->coords - ez * stepInner[j], p->secondPosition - ez * stepOuter[j]);
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
            Close(curRow);
        } else {
            curRow = endRow;
        }
        // Laid from the junction down: in the branch's own order the wall
        // would face inward, against its inner and outer points.
        AddBand(M2, S2, 1, true);
        if (r < mp)
            prevRow = curRow;
    }
    // In this case endRow was the projection's own end, so nothing is left to fill.
    if (graded)
        return;
    // The rest down to the projection's end in equal rows.
    const float hLast = Distance(prevRow[2 * n]->coords, curRow[2 * n]->coords);
    TTeeRow startRow = endRow;
    const float L = Distance(startRow[2 * n]->coords, projectionEndRow[2 * n]->coords);
    const int k = std::max(0, static_cast<int>(L / hLast + 0.5f));
    const float step = L / static_cast<float>(k + 1);
    prevRow = startRow;
    float offset = 0.0f;
    for (int r = 1; r <= k + 1; ++r) {
        offset += step;
        if (r <= k) {
            for (int j = 0; j < m; ++j) {
                const CGridNode* p = startRow[j];
                // Offsets count from startRow and not from the row before; both surfaces move
                // equally, so the rows stay square to the axis.
                curRow[j] = AddNode(p->coords - ez * offset, p->secondPosition - ez * offset);
            }
            Close(curRow);
        } else {
            curRow = projectionEndRow;
        }
        AddBand(M2, S2, 0, true);
        prevRow = curRow;
    }
}
