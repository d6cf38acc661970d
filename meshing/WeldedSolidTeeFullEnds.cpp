// The whole welded tee's run underside between the patch's sides, the two
// closed run rings at the patch ends and the run out to both end faces.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldedSolidTeeFullModel.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Copies as many columns as the target has, so the source must be at least as wide.
void CopyRow(CNodeGrid& to, int toRow, const CNodeGrid& from, int fromRow)
{
    for (int j = 0; j < to.GetCols(); ++j)
        to.At(toRow, j) = from.At(fromRow, j);
}
} // namespace

// Needs the finished patch: runPatchOuter is its closed outline of 8n steps, with the positive end
// around row 0, side 1 at rows n to 3n, the negative end around 4n and side 2 at 5n to 7n.
void TWeldedTeeFullBuilder::BuildUndersideAndEnds()
{
    CGridModel& model = *frame.model;

    // The underside's division by the patch's last inner length.
    const double g0 = std::trunc(static_cast<double>(Ri) * (Pi - psi) / firstSizeInner[n]);
    // Written as a negated test so that NaN, as well as infinity from a zero length, is refused
    // before the cast.
    if (!(g0 < 1.0e5))
        ThrowText("Нарушение дипазона");
    // At least 2 and then rounded up to even: 5.7 is cut to 5 and becomes 6.
    G = g0 < 2.0 ? 2 : static_cast<int>(g0);
    if (G % 2 != 0)
        ++G;
    // Each of the 2G underside layers adds a middle and an end row, and the patch adds n rows on
    // either side: n 4 and G 6 give 32. ApplyFullModelTeeLoads takes the run's side and bottom
    // rows as a quarter and a half of this count.
    N = 2 * n + 4 * G;
    for (CNodeGrid* grid : {&zoneRingPositive, &zoneRingNegative, &runEndPositive, &runEndNegative})
        grid->SetSize(N + 1, a + 1);
    const int sideRows = 2 * n + 1;
    CNodeGrid side1(sideRows, a + 1), side2(sideRows, a + 1);
    // Side 2 is read backwards so that row i of both sides runs from the positive end to the
    // negative one.
    for (int i = 0; i < sideRows; ++i) {
        CopyRow(side1, i, runPatchOuter, n + i);
        CopyRow(side2, i, runPatchOuter, 7 * n - i);
    }

    // 1. The rings' rows on the patch's ends.
    for (int i = 0; i <= n; ++i) {
        CopyRow(zoneRingPositive, i, runPatchOuter, i);
        CopyRow(zoneRingNegative, i, runPatchOuter, 4 * n - i);
    }

    // 2. The underside, 2G steps round the run from side 1 to side 2.
    const float delta = static_cast<float>((Pi - psi) * 2.0 * Ri / (2.0 * G));
    prevSection.SetSize(sideRows, a + 1);
    prevSection.Assign(side1);
    for (int k = 1; k <= 2 * G; ++k) {
        // The last layer takes side 2 as it stands, which closes the underside on the patch.
        if (k == 2 * G) {
            curSection.Assign(side2);
        } else {
            curSection.SetSize(sideRows, a + 1);
            for (int i = 0; i < sideRows; ++i) {
                // The step is taken along the arc at Ri with z kept; the same arc, still measured
                // at Ri, places the outer node, so the wall line stays radial.
                const TDevelopedPoint p = Develop(Ri, At(prevSection, i, 0));
                const float s = p.s + delta;
                Column(curSection, i, RunPoint(Ri, s, Ri, p.z), RunPoint(R, s, Ri, p.z), a, false, i % 2 != 0, true);
            }
        }
        midSection.SetSize(sideRows, a + 1);
        for (int i = 0; i < sideRows; i += 2) {
            const TDevelopedPoint p = Develop(Ri, At(prevSection, i, 0));
            const float s = p.s + delta * 0.5f;
            Column(midSection, i, RunPoint(Ri, s, Ri, p.z), RunPoint(R, s, Ri, p.z), a, false, true, true);
        }
        // Row 0 of each section lies on the positive ring and row 2n on the negative one. With n 4
        // and G 6 the last layer fills ring rows 27 and 28, and 28 is N - n, where the patch rows
        // take over.
        CopyRow(zoneRingPositive, n + 2 * k - 1, midSection, 0);
        CopyRow(zoneRingPositive, n + 2 * k, curSection, 0);
        CopyRow(zoneRingNegative, n + 2 * k - 1, midSection, 2 * n);
        CopyRow(zoneRingNegative, n + 2 * k, curSection, 2 * n);
        for (int i = 0; i + 2 < sideRows; i += 2)
            for (int j = 0; j + 2 <= a; j += 2) {
                CBaseFE* element = RunSolid(curSection, prevSection, midSection, i, j, true);
                if (Heat() && j + 2 == a)
                    OuterFilm(*element);
            }
        prevSection.Assign(curSection);
    }

    // 3. The rings' last rows, back on the patch's ends.
    for (int k = 0; k <= n; ++k) {
        CopyRow(zoneRingPositive, N - n + k, runPatchOuter, 7 * n + k);
        CopyRow(zoneRingNegative, N - n + k, runPatchOuter, 5 * n - k);
    }
    CloseRows(zoneRingPositive);
    CloseRows(zoneRingNegative);

    // 4. The run end faces.
    const float e = static_cast<float>(2.0 * Ri * Pi / N);
    // The end faces have as many rows as the rings, evenly spaced, so the two can be joined row by
    // row.
    for (int k = 0; k < N; ++k) {
        const float s = static_cast<float>(k) * e;
        Column(runEndPositive, k, RunPoint(Ri, s, Ri, Lr), RunPoint(R, s, Ri, Lr), a, false, k % 2 != 0, true);
        Column(runEndNegative, k, RunPoint(Ri, s, Ri, -Lr), RunPoint(R, s, Ri, -Lr), a, false, k % 2 != 0, true);
    }
    CloseRows(runEndPositive);
    CloseRows(runEndNegative);

    // 5. The run from each ring out to its end face.
    const float se = 2.0f * e, Dz = Lr - Lb;
    float first = se, ratio = 1.0f;
    int layers = 1;
    if (Dz > 2.0f * se) {
        // This is the growth at which the last layer is twice the first. With se 1 and Dz 10 it is
        // 9 / 8, the count is 6, and the ratio solved to fill Dz is about 1.2. The test above
        // keeps the divisor positive.
        const double growth = (static_cast<double>(Dz) - se) / (static_cast<double>(Dz) - 2.0 * se);
        const double count = std::trunc(std::log(2.0) / std::log(growth) + 1.0);
        layers = count >= 1.0 && count < 1.0e5 ? static_cast<int>(count) : 1;
        ratio = SolveGeometricRatio(layers, se, Dz);
    } else {
        // Too short for grading, so the layers are equal: se 1 and Dz 1.8 give 2.
        first = se / 1.5f;
        layers = static_cast<int>(std::trunc(Dz / first));
    }
    const int support = tee.P584;
    const float ke = tee.P588;
    const bool lastWord = tee.CalcOptions.optionD != 0 || kind == 5 || kind == 6 || kind == 7;
    for (const bool plus : {true, false}) {
        std::unique_ptr<CElementAttachList> ends;
        // Supports 0 and 3 get no face here; ApplyFullModelTeeLoads holds those ends node by node.
        if (support == 2 || (support == 1 && !plus)) {
            ends = std::make_unique<CElementAttachList>();
            CWinklerFace* face = ends->GetOrAddWinklerFace(plus ? 3 : 6);
            face->values[0] = ke;
            if (support == 2)
                face->values[2] = ke;
            // Must come after the values are set: without lastWord, values[2] is overwritten, for
            // support 2 with the opposite sign.
            if (lastWord)
                face->flag = 1;
            else
                face->values[2] = support == 2 ? -ke : -1.0e-6f;
        }
        // Fresh copies for each end, because the fill gets their addresses and may change them.
        float step = first, grow = ratio;
        mesher.FillBetweenGridsPolar(&model, R, T, plus ? zoneRingPositive : zoneRingNegative,
                                     plus ? runEndPositive : runEndNegative, 2, &step, &grow, layers, 1, 0, 0.0f, 0, 2,
                                     ends.get());
        if (ends != nullptr)
            ends->Clear();
    }
}
