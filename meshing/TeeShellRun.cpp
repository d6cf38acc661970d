// The shell tee's run: the patch round the branch graded from the
// junction's edge to the outline, the band behind it round the back, and
// the run pipe from the band to both ends.
#include <cmath>
#include <numbers>

#include "DevelopedRows.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "TeeShellModel.h"
#include "TextError.h"

// Meshes the run with eight-node shells in three stages that share the row buffers, the step
// arrays and the mesh counts. The near zone marches rows of growing width from runZoneStart to
// outline. The band then reads the last of those widths to choose its row count, goes round the
// back and fills the rings runTop and runBottom, from which the pipe stage grows rows to both
// ends, so the stages must run in that order. Nodes carry an inner point in coords and an outer
// one in secondPosition, and both are placed through developed coordinates to keep rows on their
// cylinders.
void TTeeShellBuilder::BuildRunNearZone()
{
    const int last = 8 * n;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    const float divisor = tee.AutoMesh != 0 ? 4.0f : static_cast<float>(tee.NeckDivisions);
    float b;
    // b is the first row's width. Type 2 splits a quarter circle of the neck radius into the
    // divisions: radius 40 and 4 divisions give 62.8 / 4 = 15.7. Without a triangle type each
    // position takes its own knuckle arc instead, while b still sets the row count.
    if (tee.TeeType == 2) {
        b = tee.NeckRadius * 0.5f * std::numbers::pi_v<float> / divisor;
        for (int i = 0; i <= last; ++i)
            stepInner[i] = stepOuter[i] = frame.shellTriType != nullptr ? b : knuckleArcOuter[i] / divisor;
    } else if (tee.TeeType == 1) {
        // The width of the branch near zone's last made row at column 0.
        const float out = stepOuter[0] / ratioOuter[0], in = stepInner[0] / ratioInner[0];
        // Both widths had to be read before this loop, which overwrites slot 0.
        for (int i = 0; i <= last; ++i) {
            stepOuter[i] = out;
            stepInner[i] = in;
        }
        b = out;
    } else {
        b = f * std::sqrt(tr * Rr);
        for (int i = 0; i <= last; ++i) {
            stepOuter[i] = b;
            stepInner[i] = f * std::sqrt(tr * Rri);
        }
    }

    const float G = DevelopedDistance(Develop(Rr, runZoneStart[n]->secondPosition),
                                      Develop(Rr, outline[n]->secondPosition));
    // Mean width of a shell along the patch's top side, where 2n positions carry n shells; the
    // last row should be about this wide.
    const float W = 2.0f * theta * Rr / static_cast<float>(n);
    // For widths growing from b to W and adding up to G, the ratio is (G - b) / (G - W). With G =
    // 100, b = 5 and W = 20 it is 95 / 80 = 1.1875, and log 4 / log 1.1875 = 8.07 gives 8 + 1 = 9
    // rows.
    const float grow = (G - b) / (G - W);
    const double rows = std::trunc(std::log(W / b) / std::log(grow)) + 1.0;
    // When W equals b or exceeds G the logarithms give no usable number, and the patch falls back
    // to one row. The test must come before the cast, which is undefined for such values.
    const int P = std::isfinite(rows) && rows >= 1.0 && rows < 1e6 ? static_cast<int>(rows) : 1;
    counts.patch = P;

    for (int i = 0; i < last; ++i) {
        const float g = DevelopedDistance(Develop(Rri, runZoneStart[i]->coords), Develop(Rri, outline[i]->coords));
        const float go = DevelopedDistance(Develop(Rr, runZoneStart[i]->secondPosition),
                                           Develop(Rr, outline[i]->secondPosition));
        // P is common to the whole patch but the distance to the outline is not, so each position
        // gets its own ratio, separately for the inner and the outer surface.
        ratioInner[i] = SolveGeometricRatio(P, stepInner[i], g);
        ratioOuter[i] = SolveGeometricRatio(P, stepOuter[i], go);
        // Written as a negated comparison so that a NaN ratio is refused too.
        if (!(ratioInner[i] > 0.0f) || !(ratioOuter[i] > 0.0f))
            ThrowText("Не найден коэффициент роста сетки магистрали");
    }
    ratioInner[last] = ratioInner[0];
    ratioOuter[last] = ratioOuter[0];

    for (int i = 0; i <= last; ++i)
        lowerRow[i] = runZoneStart[i];
    for (int r = 1; r <= P; ++r) {
        // The last row takes over the outline's own nodes, so the patch shares them with its
        // neighbours and no rounding of the march is left at the edge.
        if (r == P) {
            for (int i = 0; i <= last; ++i)
                upperRow[i] = outline[i];
        } else {
            for (int i = 0; i < last; ++i) {
                const TDeveloped in = DevelopedStep(Develop(Rri, lowerRow[i]->coords),
                                                    Develop(Rri, runZoneStart[i]->coords),
                                                    Develop(Rri, outline[i]->coords), stepInner[i]);
                const TDeveloped out = DevelopedStep(Develop(Rr, lowerRow[i]->secondPosition),
                                                     Develop(Rr, runZoneStart[i]->secondPosition),
                                                     Develop(Rr, outline[i]->secondPosition), stepOuter[i]);
                // Growing the step after its use leaves it, once P - 1 rows are made, at the width
                // of the last row; BuildRunBand relies on this.
                stepInner[i] *= ratioInner[i];
                stepOuter[i] *= ratioOuter[i];
                upperRow[i] = NewNode(DevelopedPoint(Rri, in), DevelopedPoint(Rr, out));
            }
            upperRow.Close();
        }
        // A shell spans two positions, so only even ones need a node between the rows. The mean is
        // taken on the developed surface because the midpoint of a chord would lie inside the
        // cylinder.
        for (int i = 0; i <= last - 2; i += 2) {
            const CGridNode *a = lowerRow[i], *c = upperRow[i];
            midRow[i] = NewNode(DevelopedPoint(Rri, DevelopedMean(Develop(Rri, a->coords), Develop(Rri, c->coords))),
                                DevelopedPoint(Rr, DevelopedMean(Develop(Rr, a->secondPosition),
                                                                 Develop(Rr, c->secondPosition))));
        }
        midRow.Close();
        for (int c = 2; c <= last; c += 2) {
            const TTeeRing &L = lowerRow, &U = upperRow, &Mi = midRow;
            // Four corners first, then the middles of the sides 1-2, 2-3, 3-4 and 4-1.
            CGridNode* const nodes[8] = {L[c - 2], U[c - 2], U[c], L[c], Mi[c - 2], U[c - 1], Mi[c], L[c - 1]};
            AddShell(new CSPFE_8_4, nodes, 8, frame.runMaterial, frame.runShellSection, c - 2);
        }
        for (int i = 0; i <= last; ++i)
            lowerRow[i] = upperRow[i];
    }
}

void TTeeShellBuilder::BuildRunBand()
{
    const int side = 2 * n; // the last index of a long side of the patch
    // The two sides are indexed in opposite senses of the outline, so that equal j faces equal j
    // across the back.
    TTeeRing sideA(side + 1), sideB(side + 1);
    for (int j = 0; j <= side; ++j) {
        sideA[j] = outline[n + j];
        sideB[j] = outline[7 * n - j];
    }
    const double pi = std::numbers::pi;
    const float w = stepInner[n];
    // C counts the rows over half of the back, from theta to the bottom line, each about as wide
    // as the patch's last row. It is raised to at least 2 and then to an even number, so 5 becomes
    // 6.
    const double rows = std::trunc(Rri * (pi - theta) / w);
    int C = std::isfinite(rows) && rows < 1e6 ? static_cast<int>(rows) : 2;
    if (C < 2)
        C = 2;
    if (C % 2 == 1)
        ++C;
    counts.back = C;
    // A pipe ring has 2n positions over the patch and two for each of the 2C band rows, plus one
    // that repeats the first: n = 4 and C = 6 give 8 + 24 + 1 = 33.
    mr = 2 * n + 4 * C + 1;
    runTopEnd = TTeeRing(mr);
    runBottomEnd = TTeeRing(mr);
    const int capacity = 8 * n < 2 * n + 4 * C ? mr : M();
    runTop = TTeeRing(capacity);
    runBottom = TTeeRing(capacity);
    if (capacity > lowerRow.Size()) {
        lowerRow = TTeeRing(capacity);
        upperRow = TTeeRing(capacity);
        midRow = TTeeRing(capacity);
    }

    for (int j = 0; j <= n; ++j) {
        runTop[j] = outline[j];
        runBottom[j] = outline[4 * n - j];
    }
    const float width = static_cast<float>(2.0 * Rri * (pi - theta) / (2.0 * C));
    for (int j = 0; j <= side; ++j)
        lowerRow[j] = sideA[j];
    for (int r = 1; r <= 2 * C; ++r) {
        const int k = n + 1 + 2 * (r - 1);
        for (int j = 0; j <= side; ++j) {
            const TDeveloped d = Develop(Rri, lowerRow[j]->coords);
            // The last row closes onto the patch's other side with its existing nodes instead of
            // making a second set there.
            if (r == 2 * C)
                upperRow[j] = sideB[j];
            else
                upperRow[j] = NewNode(DevelopedPoint(Rri, d.z, d.s + width, Rri),
                                      DevelopedPoint(Rr, d.z, d.s + width, Rri));
        }
        for (int j = 0; j <= side; j += 2) {
            const TDeveloped d = Develop(Rri, lowerRow[j]->coords);
            // Half a step from the lower row needs no arc from the upper one, which may already
            // lie past the bottom line. The outer point uses the arc measured at Rri, which keeps
            // it on the inner point's radial line.
            midRow[j] = NewNode(DevelopedPoint(Rri, d.z, d.s + 0.5f * width, Rri),
                                DevelopedPoint(Rr, d.z, d.s + 0.5f * width, Rri));
        }
        // Each band row adds its middle and its upper node to both rings, at k = n + 1 and n + 2
        // for the first row and up to n + 4C for the last.
        runTop[k] = midRow[0];
        runTop[k + 1] = upperRow[0];
        runBottom[k] = midRow[side];
        runBottom[k + 1] = upperRow[side];
        for (int e = 2; e <= side; e += 2) {
            const TTeeRing &L = lowerRow, &U = upperRow, &Mi = midRow;
            CGridNode* const nodes[8] = {L[e - 2], U[e - 2], U[e], L[e], Mi[e - 2], U[e - 1], Mi[e], L[e - 1]};
            const bool top = e - 2 < n;
            CBaseFE* element = AddShell(new CSPFE_8_4, nodes, 8, frame.runMaterial, frame.runShellSection, 0);
            // Codes number the quarters of the run: 1 and 2 on the first half round, 4 and 3 on
            // the second. BuildRunPipePart uses the same scheme.
            element->SetFlags(r <= C ? (top ? 1 : 2) : (top ? 4 : 3));
        }
        for (int j = 0; j <= side; ++j)
            lowerRow[j] = upperRow[j];
    }
    for (int j = 0; j <= n; ++j) {
        runTop[n + 4 * C + j] = outline[7 * n + j];
        runBottom[n + 4 * C + j] = outline[5 * n - j];
    }
}

// Grows rows from a band ring to a new ring at zEnd and returns their number. Needs mr and
// counts.back from BuildRunBand.
int TTeeShellBuilder::BuildRunPipePart(const TTeeRing& band, TTeeRing& end, float zEnd, bool down)
{
    const int m = mr;
    const float ds = static_cast<float>(2.0 * std::numbers::pi * Rri / (m - 1));
    for (int k = 0; k <= m - 2; ++k) {
        const float s = static_cast<float>(k) * ds;
        end[k] = NewNode(DevelopedPoint(Rri, zEnd, s, Rri), DevelopedPoint(Rr, zEnd, s, Rri));
    }
    end[m - 1] = end[0];

    const float L = down ? band[0]->coords.z - end[0]->coords.z : end[0]->coords.z - band[0]->coords.z;
    const float a = 2.0f * ds;
    // The near zone's formula with a last row twice the first. L = 1000 and a = 50 give a ratio of
    // 950 / 900 and 13.8, cut to 13 rows; a pipe no longer than 2a gets one.
    const double rows = std::trunc(std::log(2.0f) / std::log((L - a) / (L - 2.0f * a)) + 1.0f);
    const int K = std::isfinite(rows) && rows >= 1.0 && rows < 1e6 ? static_cast<int>(rows) : 1;
    const float q = SolveGeometricRatio(K, a, L);
    if (!(q > 0.0f))
        ThrowText("Не найден коэффициент роста сетки магистрали");
    // The position half way round the ring, on the bottom line, where the quarter codes change.
    const int h = n + 2 * counts.back;
    const bool stiff = frame.runStiffMaterial != nullptr;

    for (int k = 0; k < m; ++k)
        lowerRow[k] = band[k];
    float t = 0.0f, w = a;
    for (int r = 1; r <= K; ++r) {
        t += down ? -w : w;
        if (r == K) {
            for (int k = 0; k < m; ++k)
                upperRow[k] = end[k];
        } else {
            for (int k = 0; k <= m - 2; ++k) {
                const TDeveloped R0 = Develop(Rri, band[k]->coords), E = Develop(Rri, end[k]->coords);
                // Follows the straight developed line from the band node to its end node. Going
                // down, t and the z difference are both negative, so the fraction stays positive.
                const float z = R0.z + t, s = R0.s + (E.s - R0.s) * t / (E.z - R0.z);
                upperRow[k] = NewNode(DevelopedPoint(Rri, z, s, Rri), DevelopedPoint(Rr, z, s, Rri));
            }
            upperRow[m - 1] = upperRow[0];
        }
        for (int k = 0; k <= m - 3; k += 2) {
            const CGridNode *lo = lowerRow[k], *up = upperRow[k];
            midRow[k] = NewNode(DevelopedPoint(Rri, DevelopedMean(Develop(Rri, lo->coords), Develop(Rri, up->coords))),
                                DevelopedPoint(Rr, DevelopedMean(Develop(Rr, lo->secondPosition),
                                                                 Develop(Rr, up->secondPosition))));
        }
        midRow[m - 1] = midRow[0];
        // Only the row at the pipe end is stiffened, and only if the frame has a stiff material.
        CMaterialIso* material = r == K && stiff ? frame.runStiffMaterial : frame.runMaterial;
        CGridSection* section = r == K && stiff ? frame.runStiffSection : frame.runShellSection;
        for (int k0 = 0; k0 <= m - 3; k0 += 2) {
            const TTeeRing &Lo = lowerRow, &U = upperRow, &Mi = midRow;
            CBaseFE* element;
            if (!down) {
                CGridNode* const nodes[8] = {Lo[k0], U[k0], U[k0 + 2], Lo[k0 + 2],
                                             Mi[k0], U[k0 + 1], Mi[k0 + 2], Lo[k0 + 1]};
                element = AddShell(new CSPFE_8_4, nodes, 8, material, section, 0);
                element->SetFlags(k0 < h ? 1 : 4);
            } else {
                // Rows going down reverse the sense of the march, so the corners are taken in the
                // other order to keep the shells facing the same way as above.
                CGridNode* const nodes[8] = {Lo[k0], Lo[k0 + 2], U[k0 + 2], U[k0],
                                             Lo[k0 + 1], Mi[k0 + 2], U[k0 + 1], Mi[k0]};
                element = AddShell(new CSPFE_8_4, nodes, 8, material, section, 0);
                element->SetFlags(k0 < h ? 2 : 3);
            }
        }
        for (int k = 0; k < m; ++k)
            lowerRow[k] = upperRow[k];
        w *= q;
    }
    return K;
}

void TTeeShellBuilder::BuildRunPipeZones()
{
    const float zRise = Rr * std::tan(beta);
    counts.runTop = BuildRunPipePart(runTop, runTopEnd, zRise + 0.5f * runLength, false);
    counts.runBottom = BuildRunPipePart(runBottom, runBottomEnd, zRise - 0.5f * runLength, true);
    // Left until both pipes are built, because every row above is developed from coords at Rri and
    // secondPosition at Rr as separate surfaces.
    if (frame.useShellSections)
        for (CGridNode* node : frame.model->nodes)
            if (node != nullptr)
                node->AverageCoords();
}
