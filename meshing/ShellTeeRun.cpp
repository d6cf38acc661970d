// The quarter shell tee's run: the refined zone round the branch footprint,
// the band below it to the bottom line, the run end ring and the straight
// run with its end layer.
#include <cmath>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeModelFrame.h"

namespace {
// Meshes the run from runPatchInnerRow outward in three sweeps that hand rows of nodes on to each
// other. The first grades from that row to the saddle edge; the second carries the edge's lower
// side down to the bottom line and collects the ring of nodes at z = zoneLength; the third runs
// from that ring to the run end. BuildSaddleEdge must come first, and the step lengths left in
// stepInner by the first sweep decide how finely the second is divided. prevRow, curRow and midRow
// are shared work rows, overwritten by each sweep.
constexpr double Pi = 3.141592653589793;
} // namespace

// The boundary turns a corner at k = n: up to there it follows the arc at z = zoneLength, and from
// there it runs along z at the angle zoneAngle down to z = 0. With n = 4 and zoneLength = 100, k =
// 5 lies at z = 75 and k = 8 at z = 0. The first node is on the first symmetry plane and the last
// one on the other.
void TShellTeeBuilder::BuildSaddleEdge()
{
    for (int k = 0; k < n; ++k) {
        const float s = (Ri * zoneAngle / n) * k, so = (R1 * zoneAngle / n) * k;
        saddleEdgeRow[k] = AddNode(RunPoint(Ri, zoneLength, s), RunPoint(R1, zoneLength, so), k == 0, false);
    }
    for (int k = n; k <= 2 * n; ++k) {
        const float z = zoneLength - (k - n) * (zoneLength / n);
        saddleEdgeRow[k] = AddNode(RunPoint(Ri, z, Ri * zoneAngle), RunPoint(R1, z, R1 * zoneAngle), false, k == 2 * n);
    }
}

void TShellTeeBuilder::BuildRun()
{
    // Start lengths of the refined zone.
    float e = 0.0f;
    if (subKind == 1) {
        // Column 0's stored step is taken back by one growth factor, 1.44 at ratio 1.2 giving 1.2,
        // and then becomes the start length of all columns.
        const float outer = stepOuter[0] / ratioOuter[0], inner = stepInner[0] / ratioInner[0];
        e = outer;
        for (int j = 0; j <= 2 * n; ++j)
            stepOuter[j] = outer, stepInner[j] = inner;
    } else if (subKind == 2) {
        // A quarter of a 90 degree arc of radius rk: rk = 40 gives 15.7. When the diameters
        // differ, each column uses a quarter of its own arcLengthOuter instead, which must hold 2n
        // + 1 entries, as this access has no range check.
        e = static_cast<float>(0.5 * double(rk) * Pi / 4.0);
        for (int j = 0; j <= 2 * n; ++j) {
            const float s = equalDrawn ? e : arcLengthOuter[static_cast<std::size_t>(j)] / 4.0f;
            stepOuter[j] = s, stepInner[j] = s;
        }
    } else {
        e = h0 * std::sqrt(R1 * t1);
        for (int j = 0; j <= 2 * n; ++j)
            stepOuter[j] = e, stepInner[j] = h0 * std::sqrt(t1 * Ri);
    }
    // The developed ends of each column on both surfaces.
    struct TEnds {
        float zu, su, ze, se;
    };
    const auto ends = [&](int j, bool outer) {
        TEnds t{};
        const CGridNode *u = runPatchInnerRow[j], *v = saddleEdgeRow[j];
        const float rho = outer ? R1 : Ri;
        Develop(rho, outer ? u->secondPosition : u->coords, t.zu, t.su);
        Develop(rho, outer ? v->secondPosition : v->coords, t.ze, t.se);
        return t;
    };
    const TEnds mid = ends(n, true);
    const float D = DevelopedSpan(mid.zu, mid.su, mid.ze, mid.se);
    // One element spans two columns, so g is its width on the saddle edge and the length wanted
    // for the last step.
    const float g = 2.0f * zoneAngle * R1 / n;
    // For steps from e to g that add up to D the ratio is (D - e) / (D - g), and the quotient of
    // logarithms is the number of growths between them. With e = 1, g = 4, D = 7 the ratio is 2
    // and the quotient 2, for the steps 1, 2, 4.
    const int mS = TeeTermCount(std::log(g / e) / std::log((D - e) / (D - g)));
    for (int j = 0; j <= 2 * n; ++j) {
        const TEnds in = ends(j, false), out = ends(j, true);
        ratioInner[j] = TeeGradingRatio(mS, stepInner[j], DevelopedSpan(in.zu, in.su, in.ze, in.se));
        ratioOuter[j] = TeeGradingRatio(mS, stepOuter[j], DevelopedSpan(out.zu, out.su, out.ze, out.se));
    }
    prevRow = runPatchInnerRow;
    // Averaging in the developed plane keeps the mid node on the cylinder; the midpoint of the
    // straight chord would fall inside it.
    const auto developedMid = [&](const CGridNode* p, const CGridNode* c, float rho, bool outer) {
        float z0, s0, z1, s1;
        Develop(rho, outer ? p->secondPosition : p->coords, z0, s0);
        Develop(rho, outer ? c->secondPosition : c->coords, z1, s1);
        return RunPoint(rho, 0.5f * (z0 + z1), 0.5f * (s0 + s1));
    };
    for (int i = 1; i <= mS; ++i) {
        if (i < mS) {
            for (int j = 0; j <= 2 * n; ++j) {
                const TEnds in = ends(j, false), out = ends(j, true);
                const float Dout = DevelopedSpan(out.zu, out.su, out.ze, out.se);
                const CGridNode* p = prevRow[j];
                float pz, ps, qz, qs;
                Develop(R1, p->secondPosition, pz, ps);
                Develop(Ri, p->coords, qz, qs);
                const float f = stepOuter[j] / Dout;
                const CVector3D outer = RunPoint(R1, pz + (out.ze - out.zu) * f, ps + (out.se - out.su) * f);
                const CVector3D inner = RunPoint(Ri, qz + (in.ze - in.zu) * f, qs + (in.se - in.su) * f);
                curRow[j] = AddColumnNode(inner, outer, j);
                stepOuter[j] *= ratioOuter[j];
                stepInner[j] *= ratioInner[j];
            }
        } else {
            // Ending on the existing saddle edge nodes closes the sweep exactly, whatever rounding
            // the summed steps carry.
            curRow = saddleEdgeRow;
        }
        for (int j = 0; j <= 2 * n; j += 2)
            midRow[j] = AddColumnNode(developedMid(prevRow[j], curRow[j], Ri, false),
                                      developedMid(prevRow[j], curRow[j], R1, true), j);
        for (int c = 0; c + 2 <= 2 * n; c += 2) {
            CGridNode* const nodes[8] = {curRow[c],     curRow[c + 2], prevRow[c + 2], prevRow[c],
                                         curRow[c + 1], midRow[c + 2], prevRow[c + 1], midRow[c]};
            AddQuad(nodes, runMat, runSec, 1);
        }
        prevRow = curRow;
    }

    // The band below the refined zone, in arc steps down to the bottom line.
    TTeeRow sideEdgeRow(n + 1), bottomEdgeRow(n + 1);
    // The second half of the saddle edge, from its corner to z = 0. Quads take two intervals of
    // this row, so n must be even: n = 6 gives three quads.
    for (int k = 0; k <= n; ++k)
        sideEdgeRow[k] = saddleEdgeRow[n + k];
    const float bottom = -1.5707964f;
    for (int k = 0; k <= n; ++k) {
        const CGridNode* s = sideEdgeRow[k];
        CVector3D a, b;
        a.SetCylindrical(Ri, bottom, s->coords.z);
        b.SetCylindrical(R1, bottom, s->secondPosition.z);
        // The bottom line lies on the first symmetry plane, and its end at z = 0 lies on both.
        bottomEdgeRow[k] = AddNode(a, b, true, k == n);
    }
    const double A = (Pi - zoneAngle) * Ri;
    // The last step of the corner column sets the band's step count, which is then at least 2 and
    // even: A = 100 with a step of 14 gives 7, raised to 8, and Ds = 12.5.
    int kc = static_cast<int>(A / stepInner[n]);
    if (kc < 2)
        kc = 2;
    if (kc % 2 == 1)
        ++kc;
    // The ring has n + 1 nodes from the saddle edge and two per band step, one mid and one corner:
    // n = 8 and kc = 6 give 21. That can exceed the 2n + 1 the work rows were sized for, and their
    // index check would then throw.
    const int NR = n + 2 * kc + 1;
    if (NR > 2 * n + 1)
        for (TTeeRow* row : {&prevRow, &curRow, &midRow})
            row->Resize(NR);
    runEndRow.Resize(NR);
    TTeeRow runRingRow(NR);
    const float Ds = static_cast<float>(A / kc);
    for (int k = 0; k <= n; ++k)
        runRingRow[k] = saddleEdgeRow[k];
    for (int k = 0; k <= n; ++k)
        prevRow[k] = sideEdgeRow[k];
    const auto bandNode = [&](const CGridNode* p, float ds, bool onLast) {
        float z, s;
        Develop(Ri, p->coords, z, s);
        // The step is measured on the inner radius and the resulting angle serves both surfaces,
        // so the wall stays radial.
        const float psi = static_cast<float>(Pi / 2.0 - double(s + ds) / Ri);
        CVector3D a, b;
        a.SetCylindrical(Ri, psi, z);
        b.SetCylindrical(R1, psi, z);
        return AddNode(a, b, false, onLast);
    };
    for (int i = 1; i <= kc; ++i) {
        if (i < kc) {
            for (int k = 0; k <= n; ++k)
                curRow[k] = bandNode(prevRow[k], Ds, k == n);
        } else {
            for (int k = 0; k <= n; ++k)
                curRow[k] = bottomEdgeRow[k];
        }
        for (int k = 0; k <= n; k += 2)
            midRow[k] = bandNode(prevRow[k], Ds / 2.0f, k == n);
        // Column 0 of the band lies at z = zoneLength and continues the ring: with n = 8, step 1
        // fills places 9 and 10.
        runRingRow[n + 2 * i - 1] = midRow[0];
        runRingRow[n + 2 * i] = curRow[0];
        for (int c = 2; c <= n; c += 2) {
            CGridNode* const nodes[8] = {prevRow[c - 2], curRow[c - 2], curRow[c],     prevRow[c],
                                         midRow[c - 2],  curRow[c - 1], midRow[c], prevRow[c - 1]};
            AddQuad(nodes, runMat, runSec, 1);
        }
        for (int k = 0; k <= n; ++k)
            prevRow[k] = curRow[k];
    }

    // The run end ring, evenly spaced over the half circumference.
    const float Dr = static_cast<float>((Pi * Ri) / (NR - 1));
    for (int k = 0; k < NR; ++k) {
        const float psi = static_cast<float>(Pi / 2.0 - double(k * Dr) / Ri);
        CVector3D a, b;
        a.SetCylindrical(Ri, psi, halfRun);
        b.SetCylindrical(R1, psi, halfRun);
        runEndRow[k] = AddNode(a, b, k == 0 || k == NR - 1, false);
    }

    // The straight run, its steps growing from 2 Dr to about twice that.
    const float L = runEndRow[0]->coords.z - runRingRow[0]->coords.z;
    float e0 = 2.0f * Dr;
    // The same series formula as for mS, with a last step of 2 e0: e0 = 1 and L = 12 give the
    // ratio 11 / 10, a quotient of 7.27 and eight layers.
    int mR = static_cast<int>(std::log(2.0f) / std::log((L - e0) / (L - 2.0f * e0)) + 1.0f);
    if (!(L > 2.0f * e0) || mR < 1)
        mR = 1;
    const float qR = TeeGradingRatio(mR, e0, L);
    for (int k = 0; k < NR; ++k)
        prevRow[k] = runRingRow[k];
    const bool winkler = tee.EndMode == 2;
    float offset = 0.0f, step = e0;
    for (int i = 1; i <= mR; ++i) {
        offset += step;
        step *= qR;
        if (i < mR) {
            for (int k = 0; k < NR; ++k) {
                float z0, s0, z1, s1;
                Develop(Ri, runRingRow[k]->coords, z0, s0);
                Develop(Ri, runEndRow[k]->coords, z1, s1);
                // The arc position moves linearly from the ring's place to the end ring's, so
                // uneven spacing evens out along the run: s0 = 10, s1 = 14 and a quarter of the
                // length give 11.
                const float s = s0 + (s1 - s0) * offset / (z1 - z0);
                const float psi = static_cast<float>(Pi / 2.0 - double(s) / Ri);
                CVector3D a, b;
                a.SetCylindrical(Ri, psi, z0 + offset);
                b.SetCylindrical(R1, psi, z0 + offset);
                curRow[k] = AddNode(a, b, k == 0 || k == NR - 1, false);
            }
        } else {
            for (int k = 0; k < NR; ++k)
                curRow[k] = runEndRow[k];
        }
        for (int k = 0; k < NR; k += 2)
            midRow[k] = AddNode(developedMid(prevRow[k], curRow[k], Ri, false),
                                developedMid(prevRow[k], curRow[k], R1, true), k == 0 || k == NR - 1, false);
        const bool end = i == mR;
        // Taken before the layer is laid, so the foundation loop below touches only this layer's
        // elements.
        const int before = model->elements.GetCount();
        for (int c = 0; c + 2 < NR; c += 2) {
            CGridNode* const nodes[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                         midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
            // The last two layers pass 0 for marks: with mR = 8, layers 1 to 6 pass 1, and 7 and 8
            // pass 0.
            AddQuad(nodes, end ? stiffRun : runMat, end ? stiffRunSec : runSec, i <= mR - 2 ? 1 : 0);
        }
        if (end && winkler) {
            const float K = TeeRunEndFoundation(tee, halfRun);
            for (int m = before; m < model->elements.GetCount(); ++m) {
                CBaseFE* element = model->elements.GetAt(m);
                // An element that already has a list keeps it; only a missing one is created.
                if (element->winklerList == nullptr)
                    element->winklerList = new CElementAttachList(element);
                CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(4);
                for (float& v : face->values)
                    v = K;
            }
        }
        for (int k = 0; k < NR; ++k)
            prevRow[k] = curRow[k];
    }
}
