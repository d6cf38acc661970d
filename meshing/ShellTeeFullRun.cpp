// The whole shell tee's run: the refined zone round the branch, the band
// that closes the circumference beside it, the two straight runs out to the
// end rings and the supports of the run ends.
#include <algorithm>
#include <cmath>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "TeeModelFrame.h"

namespace {
// Meshes the run in three stages that hand rows of nodes to one another. The zone round the branch
// grows row by row from runPatchInnerRow to saddleEdgeRow. The band then leaves one side of that
// edge, takes its element size from the step the zone ended with and closes the circumference at
// the other side. On the way it sets NR and fills the two run edge rows, from which the straight
// runs are swept to the end rings. The order is fixed, because stepInner, NR and the work rows
// prevRow, curRow and midRow are shared.
constexpr double Pi = 3.141592653589793;

// Developed ends of a column on one surface.
struct TEnds {
    // zu, su is the column's start beside the branch and ze, se its end on the zone's edge, both
    // in the developed plane of one surface.
    float zu = 0, su = 0, ze = 0, se = 0;
    float Length() const { return DevelopedSpan(zu, su, ze, se); }
};
} // namespace

// Columns differ in length but share one number of rows, so each gets its own first step and
// growth ratio and they reach the edge together. Points are moved in the developed plane and
// wrapped back, which keeps them on radius Ri or R1.
void TShellTeeFullBuilder::BuildRunZone()
{
    const int m = Columns();
    float e0 = 0.0f;
    for (int j = 0; j <= m; ++j) {
        if (subKind == 2) {
            // A quarter circle of radius rk split into mk layers. An equal tee uses it for all
            // columns; otherwise the measured outer arc of the column gives the step, so the run
            // continues with the size of the neck's layers.
            const float neck = static_cast<float>(double(rk) * 0.5 * Pi / mk);
            const float s = equalDrawn ? neck : arcLengthOuter.at(static_cast<std::size_t>(j)) / mk;
            stepInner[j] = stepOuter[j] = s;
            e0 = neck;
        } else if (subKind == 1) {
            stepInner[j] = padGradeInner;
            stepOuter[j] = e0 = padGradeOuter;
        } else {
            stepInner[j] = h0 * std::sqrt(t1 * Ri);
            stepOuter[j] = e0 = h0 * std::sqrt(t1 * R1);
        }
    }
    // The far end is developed with the near end's s as reference; without it a column that
    // crosses the bottom line would seem almost a full turn long.
    const auto ends = [&](int j, bool outer) {
        TEnds t;
        const float rho = outer ? R1 : Ri;
        const CGridNode *u = runPatchInnerRow[j], *v = saddleEdgeRow[j];
        Develop(rho, outer ? u->secondPosition : u->coords, t.zu, t.su);
        Develop(rho, outer ? v->secondPosition : v->coords, t.ze, t.se, &t.su);
        return t;
    };
    // Column n ends at a corner of the zone's edge, and its outer length fixes the row count for
    // the whole zone.
    const float D = ends(n, true).Length();
    // Neighbouring columns lie zoneAngle * R1 / n apart on the edge and an element spans two of
    // them, hence the factor 2.
    const float E = 2.0f * zoneAngle * R1 / n;
    // A geometric series from e0 to E with sum D has the ratio (D - e0) / (D - E). With e0 = 1, E
    // = 4 and D = 7 the ratio is 2 and the quotient of logarithms is 2: two growths, as in the
    // steps 1, 2, 4. D must exceed both e0 and E for the logarithms to exist.
    const int ms = TeeTermCount(std::log(E / e0) / std::log((D - e0) / (D - E)));
    for (int j = 0; j <= m; ++j) {
        ratioInner[j] = TeeGradingRatio(ms, stepInner[j], ends(j, false).Length());
        ratioOuter[j] = TeeGradingRatio(ms, stepOuter[j], ends(j, true).Length());
    }
    // Moves a point by step along the straight developed line of its column. The direction comes
    // from the column's fixed ends, not from the previous row, so the column does not bend as rows
    // are added.
    const auto stepped = [&](const CVector3D& from, const TEnds& t, float rho, float step) {
        float z, s;
        Develop(rho, from, z, s, &t.su);
        const float L = t.Length();
        return Undevelop(rho, z + (t.ze - t.zu) / L * step, s + (t.se - t.su) / L * step);
    };
    // Averaging in the developed plane puts the midside node on the cylinder; the mean of the
    // coordinates would lie on the chord, inside the surface.
    const auto developedMid = [&](const CVector3D& p, const CVector3D& c, float rho) {
        float z0, s0, z1, s1;
        Develop(rho, p, z0, s0);
        Develop(rho, c, z1, s1, &s0);
        return Undevelop(rho, 0.5f * (z0 + z1), 0.5f * (s0 + s1));
    };
    prevRow = runPatchInnerRow;
    for (int r = 1; r <= ms; ++r) {
        if (r < ms) {
            for (int j = 0; j < m; ++j) {
                const CVector3D inner = stepped(prevRow[j]->coords, ends(j, false), Ri, stepInner[j]);
                const CVector3D outer = stepped(prevRow[j]->secondPosition, ends(j, true), R1, stepOuter[j]);
                curRow[j] = AddNode(inner, outer);
                // Grown after use, so row r is reached with the first step times the ratio to the
                // power r - 1. After the loop stepInner[n] holds the size of the last row there,
                // which BuildBand reads.
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
            Close(curRow);
        } else {
            // The last row takes the existing edge nodes, so rounding in the summed steps leaves
            // no gap and the band and straight runs share these nodes.
            curRow = saddleEdgeRow;
        }
        // Only even columns need a node between the rows: they carry element corners, while odd
        // columns are midsides and the eight-node element has no centre node.
        for (int e = 0; e < m; e += 2)
            midRow[e] = AddNode(developedMid(prevRow[e]->coords, curRow[e]->coords, Ri),
                                developedMid(prevRow[e]->secondPosition, curRow[e]->secondPosition, R1));
        Close(midRow);
        for (int c = 0; c < m; c += 2) {
            // Four corners in circuit, then the midsides in the same circuit, beginning between
            // the first two corners. An element covers columns c to c + 2, so the last one reads
            // entry m, which must be column 0's node.
            CGridNode* const nodes[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                         midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
            AddQuad(nodes, M1, S1, 1);
        }
        prevRow = curRow;
    }
}

// Walks from the edge's side at columns n to 3n round the bottom of the run to the side at 5n to
// 7n. Element corners fall on side[0], side[2] and so on, which match the zone's even columns only
// if n is even.
void TShellTeeFullBuilder::BuildBand()
{
    TTeeRow side(2 * n + 1), farSide(2 * n + 1);
    for (int k = 0; k <= 2 * n; ++k) {
        side[k] = saddleEdgeRow[n + k];
        // Taken backwards, so that farSide[k] has the same z as side[k] and the last band row
        // joins without a twist.
        farSide[k] = saddleEdgeRow[7 * n - k];
    }
    // Angle from the zone's side to the bottom line; the band covers twice this.
    const double rest = Pi - zoneAngle;
    // Elements in half the band, at least two and made even below. With rest = 2, Ri = 100 and a
    // last zone step of 38, 200 / 38 gives 5, raised to 6; the band then has 12 elements, each 400
    // / 12 = 33.3 long on the inner surface.
    int kc = std::max(2, static_cast<int>(rest * Ri / stepInner[n]));
    if (std::fmod(static_cast<float>(kc), 2.0f) == 1.0f)
        ++kc;
    const float Ds = static_cast<float>(rest * 2.0 * Ri / (2.0 * kc));
    // Nodes round one ring: 2n steps across the zone's end and two per element over 2 * kc
    // elements. For n = 4 and kc = 6 this is 8 + 24 = 32.
    NR = 2 * n + 4 * kc;
    runEdgeRowPlus.Resize(NR + 1);
    runEdgeRowMinus.Resize(NR + 1);
    for (int k = 0; k <= n; ++k) {
        // Both edge rows start at the top line and go the same way round, as the end rings do, so
        // equal indices can be joined by a sweep.
        runEdgeRowPlus[k] = saddleEdgeRow[k];
        runEdgeRowMinus[k] = saddleEdgeRow[4 * n - k];
    }
    // A node ds further round the run than p's inner point.
    const auto moved = [&](const CGridNode* p, float ds) {
        float z, s;
        Develop(Ri, p->coords, z, s);
        // Inner and outer nodes get one angle, so they stay on a common radius. Passing the cut
        // does no harm here, since a full turn in the angle gives the same point.
        const float psi = static_cast<float>(Pi / 2.0 - double(s + ds) / Ri);
        return AddNode(RunPoint(Ri, psi, z), RunPoint(R1, psi, z));
    };
    TTeeRow prev = side, cur(2 * n + 1), mid(2 * n + 1);
    for (int i = 1; i <= 2 * kc; ++i) {
        if (i < 2 * kc) {
            for (int k = 0; k <= 2 * n; ++k)
                cur[k] = moved(prev[k], Ds);
        } else {
            cur = farSide;
        }
        for (int k = 0; k <= 2 * n; k += 2)
            mid[k] = moved(prev[k], Ds / 2.0f);
        runEdgeRowPlus[n + 2 * i - 1] = mid[0];
        runEdgeRowPlus[n + 2 * i] = cur[0];
        runEdgeRowMinus[n + 2 * i - 1] = mid[2 * n];
        runEdgeRowMinus[n + 2 * i] = cur[2 * n];
        for (int c = 0; c < 2 * n; c += 2) {
            CGridNode* const nodes[8] = {prev[c], cur[c],     cur[c + 2], prev[c + 2],
                                         mid[c],  cur[c + 1], mid[c + 2], prev[c + 1]};
            AddQuad(nodes, M1, S1, 1);
        }
        prev = cur;
    }
    // Closes both rows over the rest of the zone's edge. Entry NR - n is written a second time
    // with the node the band already put there, and entry NR repeats entry 0.
    for (int k = 0; k <= n; ++k) {
        runEdgeRowPlus[NR - n + k] = saddleEdgeRow[7 * n + k];
        runEdgeRowMinus[NR - n + k] = saddleEdgeRow[5 * n - k];
    }
}

void TShellTeeFullBuilder::BuildStraightRuns()
{
    // NR may exceed the column count the work rows were sized for.
    const int rowSize = std::max(NR, Columns()) + 1;
    for (TTeeRow* row : {&prevRow, &curRow, &midRow})
        row->Resize(rowSize);
    const float Da = static_cast<float>(2.0 * Pi * Ri / NR);
    const auto endRing = [&](TTeeRow& ring, float z) {
        ring.Resize(NR + 1);
        for (int k = 0; k < NR; ++k) {
            const float psi = static_cast<float>(Pi / 2.0 - double(k * Da) / Ri);
            ring[k] = AddNode(RunPoint(Ri, psi, z), RunPoint(R1, psi, z));
        }
        // The closing entry is the first node again, not a second node at the same place, which
        // would leave the ring split along the top line.
        ring[NR] = ring[0];
    };
    const int kind = tee.EndMode;
    const int analysis = tee.CalcOptions.kind;
    const bool global = tee.supportLocalAxes == 0 && analysis != 5 && analysis != 6 && analysis != 7;
    const float K = kind == 1 || kind == 2 ? TeeRunEndFoundation(tee, halfRun) : 0.0f;
    // Attaches the end foundation to one face of an element, creating its list on first use. The
    // third value follows the axes: -K with flag 0 and K with flag 1 for end mode 2, while mode 1
    // leaves K in values[0] alone.
    const auto foundation = [&](CBaseFE* element, int key) {
        if (element->winklerList == nullptr)
            element->winklerList = new CElementAttachList(element);
        CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(key);
        face->values[0] = K;
        face->values[1] = 0.0f;
        if (kind == 2)
            face->values[2] = global ? -K : K;
        else
            face->values[2] = global ? -0.000001f : 0.0f;
        face->flag = global ? 0 : 1;
    };
    const auto developedMid = [&](const CVector3D& p, const CVector3D& c, float rho) {
        float z0, s0, z1, s1;
        Develop(rho, p, z0, s0);
        Develop(rho, c, z1, s1, &s0);
        return Undevelop(rho, 0.5f * (z0 + z1), 0.5f * (s0 + s1));
    };
    const auto sweep = [&](TTeeRow& edge, TTeeRow& endRow, bool plus) {
        const float L = std::fabs(endRow[0]->coords.z - edge[0]->coords.z);
        float e = 2.0f * Da;
        // Steps are to grow from e to 2e over L, by the same series as in the zone: L = 3 and e =
        // 1 give the ratio 2 and the steps 1, 2. At L of 2e or less the logarithm has no valid
        // argument, so a single row is laid.
        const int me = L > 2.0f * e ? TeeTermCount(std::log(2.0f) / std::log((L - e) / (L - 2.0f * e))) : 1;
        const float q = TeeGradingRatio(me, e, L);
        prevRow = edge;
        prevRow.Resize(rowSize);
        float offset = 0.0f, step = e;
        for (int r = 1; r <= me; ++r) {
            offset += step;
            step *= q;
            if (r < me) {
                for (int k = 0; k < NR; ++k) {
                    float zA, sA, zB, sB;
                    Develop(Ri, edge[k]->coords, zA, sA);
                    Develop(Ri, endRow[k]->coords, zB, sB, &sA);
                    const float c = plus ? offset : -offset;
                    // The edge nodes are unevenly spaced and the ring's evenly, so s slides
                    // linearly from one to the other. The fraction is positive in both directions:
                    // with zA = -100, zB = -500 and c = -100 it is 0.25.
                    const float s = sA + (sB - sA) * c / (zB - zA);
                    const float psi = static_cast<float>(Pi / 2.0 - double(s) / Ri);
                    curRow[k] = AddNode(RunPoint(Ri, psi, zA + c), RunPoint(R1, psi, zA + c));
                }
                curRow[NR] = curRow[0];
            } else {
                for (int k = 0; k <= NR; ++k)
                    curRow[k] = endRow[k];
            }
            for (int k = 0; k < NR; k += 2)
                midRow[k] = AddNode(developedMid(prevRow[k]->coords, curRow[k]->coords, Ri),
                                    developedMid(prevRow[k]->secondPosition, curRow[k]->secondPosition, R1));
            midRow[NR] = midRow[0];
            const bool last = r == me;
            // The last two rows get 0: with me = 5, rows 1 to 3 are marked and rows 4 and 5 are
            // not.
            const int marks = r <= me - 2 ? 1 : 0;
            for (int c = 0; c < NR; c += 2) {
                // Index of the element about to be added; the foundation below finds it there
                // because AddQuad appends to the end.
                const int before = model->elements.GetCount();
                if (plus) {
                    CGridNode* const nodes[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                                 midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
                    AddQuad(nodes, last ? M1e : M1, last ? S1e : S1, marks);
                } else {
                    // This run advances toward -z, so the circuit is turned round to keep the
                    // elements facing the same way as on the plus side. The end ring thereby lies
                    // between the third and fourth corners instead of the second and third, and
                    // the face key below changes with it.
                    CGridNode* const nodes[8] = {prevRow[c],     prevRow[c + 2], curRow[c + 2], curRow[c],
                                                 prevRow[c + 1], midRow[c + 2],  curRow[c + 1], midRow[c]};
                    AddQuad(nodes, last ? M1e : M1, last ? S1e : S1, marks);
                }
                if (last && (kind == 2 || (kind == 1 && !plus)))
                    foundation(model->elements.GetAt(before), plus ? 4 : 5);
            }
            for (int k = 0; k <= NR; ++k)
                prevRow[k] = curRow[k];
        }
    };
    // The ring has to exist before its sweep, which reads its nodes for the direction and uses
    // them as the last row.
    endRing(runEndRowPlus, zc + halfRun);
    sweep(runEdgeRowPlus, runEndRowPlus, true);
    endRing(runEndRowMinus, zc - halfRun);
    sweep(runEdgeRowMinus, runEndRowMinus, false);

    enum { UX = 1, UY, UZ };
    // Only the minus end is constrained: all three displacements for mode 0, UZ alone for mode 1,
    // nothing for mode 2, which has foundations at both ends. Stopping before NR avoids visiting
    // the first node twice.
    for (int k = 0; k < NR; ++k) {
        CGridNode* node = runEndRowMinus[k];
        if (kind == 0)
            for (const int d : {UX, UY, UZ})
                node->GetOrAddConstraints()->SetValue(d, 0.0f);
        else if (kind == 1)
            node->GetOrAddConstraints()->SetValue(UZ, 0.0f);
    }
}
