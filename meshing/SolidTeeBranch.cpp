// The solid quarter tee's branch: the zone graded away from the run and the
// straight pipe from there to the branch end.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"

namespace {
// Meshes the branch from branchZoneStart to branchZoneEnd in graded layers and then, if extension
// is set, the straight pipe up to branchEndSection in equal ones. Both sweeps build a current and
// a middle section beyond the previous one, join the three into wall elements and pass the current
// section on, so neighbouring layers share nodes. The closing section of each sweep is taken
// ready-made. BuildBranchZone must run first, as it moves the zone grids along and sets the layer
// count and height that BuildExtension uses.
constexpr double Pi = 3.141592653589793;

float Distance(const CGridNode* p, const CGridNode* q) { return (p->coords - q->coords).Length(); }
} // namespace

void TSolidTeeBuilder::BuildBranchZone()
{
    const float q = GrowthRatio(), f = FirstFactor();
    float aOut = f * std::sqrt(r * t), aIn = f * std::sqrt(ri * t);
    // Here both surfaces start with one division of a quarter arc of NeckRadius: radius 20 in 4
    // divisions gives about 7.85.
    if (subKind == 2) {
        const int mNeck = tee.AutoMesh != 0 ? 4 : tee.NeckDivisions;
        aOut = aIn = static_cast<float>(Pi * tee.NeckRadius / (2.0 * mNeck));
    }
    const float zone = 2.5f * std::sqrt(r * t);
    // One layer count serves every column, since the sections must match; differences in column
    // height are taken up by the ratios.
    const int m = GradedLayers(q, aOut, zone);
    const int last = 2 * n;
    TSolidTeeValues lengthOut, lengthIn;
    lengthOut.Resize(last + 1);
    lengthIn.Resize(last + 1);
    for (int j = 0; j <= last; ++j) {
        lengthOut[j] = branchZoneEnd.At(j, nW)->coords.y - branchZoneStart.At(j, nW)->coords.y;
        lengthIn[j] = branchZoneEnd.At(j, 0)->coords.y - branchZoneStart.At(j, 0)->coords.y;
        outerStep[j] = aOut;
        innerStep[j] = aIn;
        // The tests below are negated so that a ratio that is not a number also falls back to
        // equal steps: height 60 with m = 4 gives 15.
        outerRatio[j] = SolveGeometricRatio(m, aOut, lengthOut[j]);
        innerRatio[j] = SolveGeometricRatio(m, aIn, lengthIn[j]);
        // No ratio fills the column: equal steps.
        if (!(outerRatio[j] > 0.0f)) {
            outerStep[j] = lengthOut[j] / m;
            outerRatio[j] = 1.0f;
        }
        if (!(innerRatio[j] > 0.0f)) {
            innerStep[j] = lengthIn[j] / m;
            innerRatio[j] = 1.0f;
        }
    }
    const float fraction = layer ? tee.BranchLayerThickness / t : 0.0f;
    CopyColumns(prevSection, branchZoneStart);
    TSolidTeeSweep sweep(*this, branchMat, tee.WinklerValue3, tee.WinklerValue4);
    for (int l = 1; l <= m; ++l) {
        if (l < m) {
            for (int j = 0; j <= last; ++j) {
                const float e = outerStep[j];
                const CVector3D out = prevSection.At(j, nW)->coords + ez * e;
                // The inner point moves by the outer step scaled to its own height, so both
                // surfaces cover the same share per layer: step 5 with heights 60 inside and 50
                // outside gives 6.
                const CVector3D in = prevSection.At(j, 0)->coords + ez * (e * (lengthIn[j] / lengthOut[j]));
                WallLine(curSection, j, in, out, Interface(in, out, fraction), Step(j));
                innerStep[j] *= innerRatio[j];
                outerStep[j] *= outerRatio[j];
            }
        } else {
            // Ending on the existing nodes instead of summed steps keeps rounding out of the
            // closing section.
            CopyColumns(curSection, branchZoneEnd);
        }
        // Middle nodes are needed only at the even columns, where the element corners lie.
        for (int j = 0; j <= last; j += 2) {
            const CVector3D in = (prevSection.At(j, 0)->coords + curSection.At(j, 0)->coords) * 0.5f;
            const CVector3D out = (prevSection.At(j, nW)->coords + curSection.At(j, nW)->coords) * 0.5f;
            WallLine(midSection, j, in, out, Interface(in, out, fraction), s);
        }
        for (int j = 0; j + 2 <= last; j += 2) {
            // The corners run cyclically and mids[i] lies between corner i and the next:
            // midSection's column j joins curSection's and prevSection's column j.
            const TSolidTeeLine corners[4] = {
                {&curSection, j + 2}, {&curSection, j}, {&prevSection, j}, {&prevSection, j + 2}};
            const TSolidTeeLine mids[4] = {
                {&curSection, j + 1}, {&midSection, j}, {&prevSection, j + 1}, {&midSection, j + 2}};
            sweep.WallLayer(corners, mids, true);
        }
        // Skipped after the last layer, so that both sections still bound it when its height is
        // measured below.
        if (l < m)
            CopyColumns(prevSection, curSection);
    }
    if (!extension)
        return;
    const float aLast = Distance(curSection.At(last, 0), prevSection.At(last, 0));
    // The order matters: the zone's end becomes the new start before branchZoneEnd is overwritten
    // with the branch end.
    CopyColumns(branchZoneStart, branchZoneEnd);
    CopyColumns(branchZoneEnd, branchEndSection);
    CopyColumns(prevSection, branchZoneStart);
    const float length = Distance(branchZoneEnd.At(last, 0), branchZoneStart.At(last, 0));
    // Rounds to the nearest count, then adds one layer: length 100 with a last height of 30 gives
    // mExt = 3 and four layers of 25.
    mExt = aLast > 0.0f ? static_cast<int>(std::trunc(length / aLast + 0.5f)) : 0;
    hExt = length / static_cast<float>(mExt + 1);
}

void TSolidTeeBuilder::BuildExtension()
{
    const int last = 2 * n;
    const float fraction = layer ? tee.BranchLayerThickness / t : 0.0f;
    const bool stiff = !heat && tee.StiffenedEnds == 1;
    TSolidTeeSweep sweep(*this, branchMat, tee.WinklerValue3, tee.WinklerValue4);
    float d = 0.0f;
    // An mExt of -1 makes no layers, and 0 makes a single one that goes straight to branchZoneEnd.
    for (int l = 1; l <= mExt + 1; ++l) {
        d += hExt;
        if (l == mExt + 1) {
            CopyColumns(curSection, branchZoneEnd);
        } else {
            for (int j = 0; j <= last; ++j) {
                // d is the full distance from branchZoneStart, not from the previous section.
                const CVector3D in = branchZoneStart.At(j, 0)->coords + ez * d;
                const CVector3D out = branchZoneStart.At(j, nW)->coords + ez * d;
                WallLine(curSection, j, in, out, Interface(in, out, fraction), Step(j));
            }
        }
        for (int j = 0; j <= last; j += 2) {
            const CVector3D in = (prevSection.At(j, 0)->coords + curSection.At(j, 0)->coords) * 0.5f;
            const CVector3D out = (prevSection.At(j, nW)->coords + curSection.At(j, nW)->coords) * 0.5f;
            WallLine(midSection, j, in, out, Interface(in, out, fraction), s);
        }
        const bool lastLayer = l == mExt + 1;
        for (int j = 0; j + 2 <= last; j += 2) {
            const TSolidTeeLine corners[4] = {
                {&curSection, j + 2}, {&curSection, j}, {&prevSection, j}, {&prevSection, j + 2}};
            const TSolidTeeLine mids[4] = {
                {&curSection, j + 1}, {&midSection, j}, {&prevSection, j + 1}, {&midSection, j + 2}};
            // The last two layers are not marked as shown: with mExt = 3, layers 1 and 2 are, 3
            // and 4 are not. The stiff materials go into the last layer alone.
            sweep.WallLayer(corners, mids, l <= mExt - 1, lastLayer && stiff ? stiffLayer : layerMat,
                            lastLayer && stiff ? stiffBranch : branchMat);
        }
        if (!lastLayer)
            CopyColumns(prevSection, curSection);
    }
}
