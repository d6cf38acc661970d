// The quarter shell tee's branch side: the rings made column by column, the
// graded zone above the junction, the straight branch to its end and the
// branch that projects into the run bore.
#include <algorithm>
#include <cmath>
#include <functional>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeModelFrame.h"

// Lays the quarter tee's branch out in rows of nodes, 2n + 1 columns to a row, each node holding
// an inner and an outer wall point. BuildRings makes the fixed rows, so it has to run before
// BuildBranch and BuildProjection, which fill the space between them with graded layers and then
// equal ones. They share prevRow, curRow and midRow, and StraightLayers takes its layer length
// from the gap the graded loop leaves between the first two. For subKind 2 only corner points are
// kept here, and the zone's two rows must already exist when BuildBranch starts.
void TShellTeeBuilder::BuildRings()
{
    for (int j = 0; j <= 2 * n; ++j) {
        const float a = ColumnAngle(j);
        branchEndRow[j] = AddColumnNode(BranchPoint(ri, a, Lb), BranchPoint(R2, a, Lb), j);
        if (projects) {
            const float hp = Ri - tee.BranchOptionLength;
            projectionEndRow[j] = AddColumnNode(BranchPoint(ri, a, hp), BranchPoint(R2, a, hp), j);
        }
        const double si = double(ri) * std::sin(a), so = double(R2) * std::sin(a);
        // The height at which the branch wall, si off the run's middle plane, meets the bore: Ri =
        // 100 and ri = 60 give 100 where the sine is 0 and 80 where it is 1. ri must not exceed
        // Ri, nor R2 exceed R1, or the root becomes NaN.
        const float yi = std::sqrt(static_cast<float>(double(Ri) * Ri - si * si));
        const float yo = std::sqrt(static_cast<float>(double(R1) * R1 - so * so));
        if (subKind == 2) {
            cornerInner.push_back(BranchPoint(ri, a, yi));
            cornerOuter.push_back(BranchPoint(R2, a, yo));
        } else {
            junctionRow[j] = AddColumnNode(BranchPoint(ri, a, yi), BranchPoint(R2, a, yo), j);
        }
    }
}

void TShellTeeBuilder::BuildBranch()
{
    // The drawn tee's neck made the zone's two rings.
    if (subKind != 2) {
        const float hB = R1 + dB;
        for (int j = 0; j <= 2 * n; ++j) {
            const float a = ColumnAngle(j);
            branchZoneEndRow[j] = AddColumnNode(BranchPoint(ri, a, hB), BranchPoint(R2, a, hB), j);
        }
        branchZoneStartRow = junctionRow;
    }
    prevRow = branchZoneStartRow;

    // A quarter arc of radius rk cut into mk parts, so the zone starts at the neck's element
    // length: rk = 40 and mk = 4 give 15.7.
    const float neckStep = static_cast<float>(0.5 * double(rk) * 3.141592653589793 / mk);
    const float eOut = subKind == 2 ? neckStep : h0 * std::sqrt(R2 * t2);
    const float eIn = subKind == 2 ? neckStep : h0 * std::sqrt(t2 * ri);
    // One layer count serves all columns, since a layer must run unbroken across them; the
    // columns' different rises are taken up by their own ratios below.
    const int mB = TeeGradedTerms(dB, eOut, q0);
    for (int j = 0; j <= 2 * n; ++j) {
        const CGridNode *s = branchZoneStartRow[j], *e = branchZoneEndRow[j];
        stepInner[j] = eIn;
        ratioInner[j] = TeeGradingRatio(mB, stepInner[j], e->coords.y - s->coords.y);
        stepOuter[j] = eOut;
        ratioOuter[j] = TeeGradingRatio(mB, stepOuter[j], e->secondPosition.y - s->secondPosition.y);
    }
    const auto midAndElements = [&](CMaterialIso* material, CGridSection* section, int marks) {
        for (int j = 0; j <= 2 * n; j += 2) {
            const CGridNode *p = prevRow[j], *c = curRow[j];
            midRow[j] = AddColumnNode((p->coords + c->coords) * 0.5f, (p->secondPosition + c->secondPosition) * 0.5f, j);
        }
        for (int c = 0; c + 2 <= 2 * n; c += 2) {
            // Corners first, then the midside nodes in the same sense. A quad spans two columns,
            // so only the even entries of midRow are filled and read.
            CGridNode* const nodes[8] = {prevRow[c],     prevRow[c + 2], curRow[c + 2], curRow[c],
                                         prevRow[c + 1], midRow[c + 2],  curRow[c + 1], midRow[c]};
            AddQuad(nodes, material, section, marks);
        }
    };
    for (int i = 1; i <= mB; ++i) {
        if (i < mB) {
            for (int j = 0; j <= 2 * n; ++j) {
                const CGridNode *s = branchZoneStartRow[j], *e = branchZoneEndRow[j], *p = prevRow[j];
                // The outer series alone places the rows, and the inner point moves in proportion
                // so that both arrive together: rises of 60 inside and 50 outside give f = 1.2,
                // and an outer step of 10 moves the inner point by 12.
                const float f = (e->coords.y - s->coords.y) / (e->secondPosition.y - s->secondPosition.y);
                const CVector3D up(0.0f, stepOuter[j], 0.0f);
                curRow[j] = AddColumnNode(p->coords + up * f, p->secondPosition + up, j);
                // Not used to place nodes here, but kept in step: after mB - 1 products both
                // arrays hold the last term of their series, which the run takes over.
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
        } else {
            curRow = branchZoneEndRow;
        }
        midAndElements(branchMat, branchSec, 1);
        // After the last layer prevRow stays one row behind curRow, because StraightLayers
        // measures that gap.
        if (i < mB)
            prevRow = curRow;
    }

    // The straight branch in layers about as long as the last graded one.
    branchZoneStartRow = branchZoneEndRow;
    branchZoneEndRow = branchEndRow;
    StraightLayers(branchZoneStartRow, branchEndRow, 1.0f, [&](int i, int k) {
        // The last layer is the stiff one, and the last two carry no mark: with k = 3, layers 1
        // and 2 get 1, layers 3 and 4 get 0.
        const bool end = i == k + 1;
        midAndElements(end ? stiffBranch : branchMat, end ? stiffBranchSec : branchSec, i < k ? 1 : 0);
    });
}

void TShellTeeBuilder::StraightLayers(const TTeeRow& from, const TTeeRow& to, float sign,
                                      const std::function<void(int, int)>& band)
{
    const auto length = [](const CVector3D& v) {
        return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    };
    // Has to be read before prevRow is reset to the starting row. The two rows must differ in
    // column 2n, as d1 is a divisor below.
    const double d1 = length(curRow[2 * n]->coords - prevRow[2 * n]->coords);
    const double d2 = length(to[2 * n]->coords - from[2 * n]->coords);
    prevRow = from;
    // Rounding and then cutting into k + 1 layers keeps each shorter than d1: d2 = 100 and d1 = 30
    // give k = 3 and four layers of 25.
    const int k = static_cast<int>(d2 / d1 + 0.5);
    if (k < 0)
        return;
    const float s = static_cast<float>(d2 / (k + 1));
    float c = 0.0f;
    for (int i = 1; i <= k + 1; ++i) {
        c += s;
        if (i <= k) {
            for (int j = 0; j <= 2 * n; ++j) {
                const CGridNode* p = from[j];
                // The same shift along y serves every column and both surfaces, so the two end
                // rows must be level and parallel.
                const CVector3D step(0.0f, sign * c, 0.0f);
                curRow[j] = AddColumnNode(p->coords + step, p->secondPosition + step, j);
            }
        } else {
            curRow = to;
        }
        band(i, k);
        if (i <= k)
            prevRow = curRow;
    }
}

void TShellTeeBuilder::BuildProjection()
{
    // The run goes on from the steps the branch side left.
    struct TKept {
        TShellTeeBuilder& b;
        TTeeSteps si, so, qi, qo;
        // Runs on each way out, the early return included, so the run never sees the projection's
        // own steps.
        ~TKept() { b.stepInner = si, b.stepOuter = so, b.ratioInner = qi, b.ratioOuter = qo; }
    } kept{*this, stepInner, stepOuter, ratioInner, ratioOuter};
    // The layers run down from the junction; each takes its lower row first
    // so that the inner wall keeps the side the branch above gives it.
    const auto midAndElements = [&](int marks) {
        for (int j = 0; j <= 2 * n; j += 2) {
            const CGridNode *p = prevRow[j], *c = curRow[j];
            midRow[j] = AddColumnNode((p->coords + c->coords) * 0.5f, (p->secondPosition + c->secondPosition) * 0.5f, j);
        }
        for (int c = 0; c + 2 <= 2 * n; c += 2) {
            CGridNode* const nodes[8] = {curRow[c],     curRow[c + 2], prevRow[c + 2], prevRow[c],
                                         curRow[c + 1], midRow[c + 2], prevRow[c + 1], midRow[c]};
            AddQuad(nodes, projectionMat, projectionSec, marks);
        }
    };
    const float e = h0 * std::sqrt(R2 * t2);
    const float Lp = 0.5f * t1 + tee.BranchOptionLength;
    const float hp = Ri - tee.BranchOptionLength;
    // Graded over the decay length below the junction's lowest point, then
    // straight, where the projection leaves room for it; else graded over
    // its whole depth.
    const CGridNode* low = junctionRow[2 * n];
    const float hD = std::min(low->coords.y, low->secondPosition.y) - dB;
    // The fraction is the last term of a series that starts at e, grows by q0 and sums to dB: e =
    // 10, q0 = 1.5 and dB = 47.5 (10 + 15 + 22.5) give 22.5. The straight part is dropped when
    // less than that, or less than e, would be left for it. The negated comparison also sends a
    // NaN height to the whole-depth case.
    const bool whole = dB + ((q0 - 1.0f) * dB + e) / q0 > Lp || !(hD >= hp + e);
    TTeeRow decayRow(2 * n + 1);
    if (!whole)
        for (int j = 0; j <= 2 * n; ++j) {
            const float a = ColumnAngle(j);
            decayRow[j] = AddColumnNode(BranchPoint(ri, a, hD), BranchPoint(R2, a, hD), j);
        }
    TTeeRow& zoneEnd = whole ? projectionEndRow : decayRow;
    const int mP = TeeGradedTerms(whole ? Lp : dB, e, q0);
    for (int j = 0; j <= 2 * n; ++j) {
        const CGridNode *s = junctionRow[j], *z = zoneEnd[j];
        stepInner[j] = e;
        // The drop is taken as junction minus end to stay positive while the layers go down.
        // Unlike in BuildBranch, the inner points follow their own series.
        ratioInner[j] = TeeGradingRatio(mP, stepInner[j], s->coords.y - z->coords.y);
        stepOuter[j] = e;
        ratioOuter[j] = TeeGradingRatio(mP, stepOuter[j], s->secondPosition.y - z->secondPosition.y);
    }
    branchZoneStartRow = junctionRow;
    prevRow = junctionRow;
    for (int i = 1; i <= mP; ++i) {
        if (i < mP) {
            for (int j = 0; j <= 2 * n; ++j) {
                const CGridNode* p = prevRow[j];
                curRow[j] = AddColumnNode(p->coords - CVector3D(0.0f, stepInner[j], 0.0f),
                                          p->secondPosition - CVector3D(0.0f, stepOuter[j], 0.0f), j);
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
            }
        } else {
            curRow = zoneEnd;
        }
        midAndElements(1);
        if (i < mP)
            prevRow = curRow;
    }
    if (whole)
        return;

    // The straight part in layers about as long as the last graded one.
    StraightLayers(decayRow, projectionEndRow, -1.0f, [&](int, int) { midAndElements(0); });
}
