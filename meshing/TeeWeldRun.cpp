// The welded solid quarter tee's run wall beyond the weld: the near zone
// graded out to the patch's outline, the band round to the run's bottom
// line, and the zone from the half ring at Hz to the run end.
#include <cmath>

#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TeeSolidWeldModel.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
// Keeps a count within the range of int before it is converted.
constexpr double MaxLayers = 100000.0;

using TDev = TTeeSolidBuilder::TDeveloped;

const CVector3D& At(const CNodeGrid& grid, int row, int col)
{
    const CGridNode* node = grid.At(row, col);
    if (node == nullptr)
        ThrowText(WeldTeeRangeError);
    return node->coords;
}

float Apart(const TDev& a, const TDev& b)
{
    const double dz = double(b.z) - a.z, du = double(b.u) - a.u;
    return static_cast<float>(std::sqrt(dz * dz + du * du));
}

TDev Mean(const TDev& a, const TDev& b)
{
    TDev d;
    d.z = 0.5f * (a.z + b.z);
    d.u = 0.5f * (a.u + b.u);
    return d;
}

// Theta is the polar angle in the run's cross-section: HalfPi is the top of the run and -HalfPi
// its bottom line.
CVector3D RunAt(float rho, float theta, float z)
{
    CVector3D p;
    return p.SetCylindrical(rho, theta, z);
}

// Infinity and huge counts throw before the cast, while NaN, negative values and values below 1
// give one layer. Other counts are truncated, so 2.8 gives 2.
int LayerCount(double count, const char* tooMany)
{
    if (count > MaxLayers)
        ThrowText(tooMany);
    return !(count >= 1.0) || !std::isfinite(count) ? 1 : static_cast<int>(count);
}
} // namespace

// Grades the run wall from RunZoneStartGrid out to OutlineGrid. For a padded tee BuildPadZone must
// run first, since its final steps and ratios set the first widths here. Afterwards StepInner
// holds this zone's last widths, which BuildLowerZone uses.
void TTeeWeldBuilder::BuildNearZone()
{
    const auto Develop = TTeeSolidBuilder::Develop;
    CVector3D (*const Place)(float, float, const TDev&) = &TTeeSolidBuilder::Place; // the static one, not the placing member
    const int rows = 2 * n + 1;
    const float f = tee.AutoMesh != 0 ? 0.1f : tee.ElementSizeFactor;
    float hIn = f * std::sqrt(tr * Rri), hOut = f * std::sqrt(Rr * tr);
    if (subKind == 2) {
        // A quarter arc of radius NeckRadius split into four: a radius of 20 gives about 7.85.
        hIn = hOut = static_cast<float>(tee.NeckRadius * 0.5f * Pi / 4.0);
    } else if (subKind == 1) {
        // The pad zone's last-but-one width at row 0; a row whose ratio
        // could not be solved keeps the first widths.
        const float in = Cell(StepInner, 0) / Cell(RatioInner, 0), out = Cell(StepOuter, 0) / Cell(RatioOuter, 0);
        if (std::isfinite(in) && in > 0.0f && std::isfinite(out) && out > 0.0f) {
            hIn = in;
            hOut = out;
        }
    }
    // Overwrites the pad zone's vectors, so the widths above must be taken from them before this
    // point.
    StepInner.assign(rows, hIn);
    StepOuter.assign(rows, hOut);
    RatioInner.assign(rows, 0.0f);
    RatioOuter.assign(rows, 0.0f);

    // The layer count is set by row n, the corner of the outline, and then used for all rows.
    const float D = Apart(Develop(Rr, At(RunZoneStartGrid, n, K_)), Develop(Rr, At(OutlineGrid, n, K_)));
    // Outline rows are Rr * Theta_ / n apart and a solid spans two of them, so the last layer aims
    // at about the side length of an element on the outline.
    const float hEnd = 2.0f * Theta_ * Rr / static_cast<float>(n);
    // For a geometric series with first term a, last term b and sum D, the ratio is (D - a) / (D -
    // b). With D = 100, hOut = 5 and hEnd = 20 it is 1.1875, and ln 4 / ln 1.1875 = 8.07 gives 9
    // layers. If D lies between hOut and hEnd, the logarithm is NaN and LayerCount returns 1.
    const double q3 = (double(D) - hOut) / (double(D) - hEnd);
    nearLayers = LayerCount(std::trunc(std::log(double(hEnd) / hOut) / std::log(q3)) + 1.0,
                            "Тройник: слишком много слоёв в зоне магистрали у шва");
    const int L3 = nearLayers;

    std::vector<float> dIn(rows), dOut(rows);
    for (int k = 0; k < rows; ++k) {
        dIn[k] = Apart(Develop(Rri, At(RunZoneStartGrid, k, 0)), Develop(Rri, At(OutlineGrid, k, 0)));
        dOut[k] = Apart(Develop(Rr, At(RunZoneStartGrid, k, K_)), Develop(Rr, At(OutlineGrid, k, K_)));
        Cell(RatioInner, k) = SolveGeometricRatio(L3, Cell(StepInner, k), dIn[k]);
        Cell(RatioOuter, k) = SolveGeometricRatio(L3, Cell(StepOuter, k), dOut[k]);
    }
    PrevLayer = RunZoneStartGrid;
    for (int j = 1; j <= L3; ++j) {
        if (j == L3) {
            NextLayer = OutlineGrid;
        } else {
            NextLayer.SetSize(rows, K_ + 1);
            for (int k = 0; k < rows; ++k) {
                const CVector3D P1 = Place(Rr, Rr,
                                           TTeeSolidBuilder::March(Rr, At(RunZoneStartGrid, k, K_), At(OutlineGrid, k, K_),
                                                                   At(PrevLayer, k, K_), Cell(StepOuter, k)));
                // Must be computed before StepOuter is advanced below, or the inner face would run
                // one step ahead of the outer.
                const float w = Cell(StepOuter, k) * dIn[k] / dOut[k];
                const CVector3D P0 = Place(Rri, Rri,
                                           TTeeSolidBuilder::March(Rri, At(RunZoneStartGrid, k, 0), At(OutlineGrid, k, 0),
                                                                   At(PrevLayer, k, 0), w));
                Cell(StepOuter, k) *= Cell(RatioOuter, k);
                Cell(StepInner, k) *= Cell(RatioInner, k);
                RunLine(NextLayer, k, P0, P1, 0, TRunRows::Patch, 2 * n);
            }
        }
        MidLayer.SetSize(rows, K_ + 1);
        for (int k = 0; k < rows; k += 2) {
            const TDev inner = Mean(Develop(Rri, At(PrevLayer, k, 0)), Develop(Rri, At(NextLayer, k, 0)));
            const TDev outer = Mean(Develop(Rr, At(PrevLayer, k, K_)), Develop(Rr, At(NextLayer, k, K_)));
            RunLine(MidLayer, k, Place(Rri, Rri, inner), Place(Rr, Rr, outer), 2, TRunRows::Patch, 2 * n);
        }
        AddLayerSolids(TFamily::Near, PrevLayer, MidLayer, NextLayer, 0, 2 * n);
        PrevLayer = NextLayer;
    }
}

// Carries the wall from the patch's axial edge round to the bottom line. It needs OutlineGrid and
// the widths left by BuildNearZone. It also sizes RunEndGrid and collects PatchRing, the half ring
// at Hz, so it must precede BuildEndZone.
void TTeeWeldBuilder::BuildLowerZone()
{
    const auto Develop = TTeeSolidBuilder::Develop;
    const int rows = 2 * n + 1;
    OutlineAxialSide.SetSize(rows, K_ + 1);
    BottomLineGrid.SetSize(rows, K_ + 1);
    // Row 0 becomes the corner at z = Hz and row n the edge's end at z = 0, which is why n is
    // passed as the closing row of this zone.
    for (int i = 0; i <= n; ++i)
        CopyRow(OutlineAxialSide, i, OutlineGrid, n + i);
    const float bottom = static_cast<float>(-HalfPi);
    for (int i = 0; i <= n; ++i) {
        const float u0 = Develop(Rri, At(OutlineAxialSide, i, 0)).z, u1 = Develop(Rr, At(OutlineAxialSide, i, K_)).z;
        RunLine(BottomLineGrid, i, RunAt(Rri, bottom, u0), RunAt(Rr, bottom, u1), 0, TRunRows::Bottom, n);
    }
    // The inner arc from the corner, at angle HalfPi - Theta_, down to -HalfPi.
    const float lambda = static_cast<float>((Pi - Theta_) * Rri);
    const double layers = std::trunc(double(lambda) / Cell(StepInner, n));
    // Written as a negation so that NaN and infinity, such as from a zero step, throw too.
    if (!(layers < MaxLayers))
        ThrowText("Тройник: слишком много слоёв в зоне магистрали до нижней линии");
    // At least two layers, rounded up to an even number. For lambda = 200 and a last width of 27
    // the quotient is 7, so Nd becomes 8 and delta 25.
    int Nd = layers < 2.0 ? 2 : static_cast<int>(layers);
    if (Nd % 2 != 0)
        ++Nd;
    lowerLayers = Nd;
    // The ring has the n intervals of the circumferential edge plus two for each lower layer, one
    // to its mid line and one to its far line. With n = 8 and Nd = 8, E is 24.
    const int E = n + 2 * Nd;
    for (CNodeGrid* grid : {&RunEndGrid, &PrevLayer, &NextLayer, &MidLayer, &PatchRing})
        grid->SetSize(E + 1, K_ + 1);
    for (int i = 0; i <= n; ++i) {
        CopyRow(PatchRing, i, OutlineGrid, i);
        CopyRow(PrevLayer, i, OutlineAxialSide, i);
    }
    const float delta = lambda / static_cast<float>(Nd);
    // The inner and outer points of a row on one radial line, `by` further
    // round the run than the previous layer's.
    const auto line = [&](CNodeGrid& grid, int i, float by, int step) {
        // Starts from PrevLayer, so a layer's mid line must be laid before PrevLayer moves on. The
        // angle comes from the inner arc and serves both faces.
        const TDev d = Develop(Rri, At(PrevLayer, i, 0));
        const float theta = static_cast<float>(HalfPi - double(d.u + by) / Rri);
        RunLine(grid, i, RunAt(Rri, theta, d.z), RunAt(Rr, theta, d.z), step, TRunRows::Lower, n);
    };
    for (int j = 1; j <= Nd; ++j) {
        NextLayer.SetSize(E + 1, K_ + 1);
        for (int i = 0; i <= n; ++i)
            if (j == Nd)
                CopyRow(NextLayer, i, BottomLineGrid, i);
            else
                line(NextLayer, i, delta, 0);
        MidLayer.SetSize(E + 1, K_ + 1);
        for (int i = 0; i <= n; i += 2)
            line(MidLayer, i, 0.5f * delta, 2);
        // Row 0 of each layer lies on the half ring: with n = 8, layer 1 fills ring rows 9 and 10.
        // The mid line has even columns only, which suffices because AddLayerSolids reads the
        // middle row of a strip at c and c + 2 alone.
        CopyRow(PatchRing, n + 2 * j - 1, MidLayer, 0);
        CopyRow(PatchRing, n + 2 * j, NextLayer, 0);
        AddLayerSolids(TFamily::Lower, PrevLayer, MidLayer, NextLayer, 0, n);
        PrevLayer = NextLayer;
    }
}

// Fills the run from PatchRing to the plane Zr_. Ring rows are unevenly spaced while the end rows
// are equal arcs, so each layer shifts its rows gradually from one spacing to the other.
void TTeeWeldBuilder::BuildEndZone()
{
    const auto Develop = TTeeSolidBuilder::Develop;
    CVector3D (*const Place)(float, float, const TDev&) = &TTeeSolidBuilder::Place; // the static one, not the placing member
    const int E = n + 2 * lowerLayers;
    // Stops a call made before BuildLowerZone has sized the ring to match lowerLayers.
    if (PatchRing.GetRows() != E + 1)
        ThrowText(WeldTeeRangeError);
    const float a = static_cast<float>(Pi * Rri / E);
    for (int i = 0; i <= E; ++i) {
        const float theta = static_cast<float>(HalfPi - double(static_cast<float>(i) * a) / Rri);
        RunLine(RunEndGrid, i, RunAt(Rri, theta, Zr_), RunAt(Rr, theta, Zr_), 0, TRunRows::End, E);
    }
    const float G = At(RunEndGrid, 0, 0).z - At(PatchRing, 0, 0).z;
    if (!(G > 0.0f))
        ThrowText("Тройник: конец магистрали не выходит за зону сгущения сетки; длина магистрали слишком мала");
    float w0 = 2.0f * a, g = 1.0f;
    int L5 = 1;
    // A long gap grows from w0 to about 2 * w0, and this condition keeps the divisor of q5
    // positive. With w0 = 10 and G = 100, q5 is 1.125 and the count 6.88, so six layers are used
    // and g is solved to fit them.
    if (G > 2.0f * w0) {
        const double q5 = (double(G) - w0) / (double(G) - 2.0 * w0);
        L5 = LayerCount(std::trunc(std::log(2.0) / std::log(q5) + 1.0), "Тройник: слишком много слоёв в зоне конца магистрали");
        g = SolveGeometricRatio(L5, w0, G);
        // An unsolved ratio would stack the layers on each other.
        if (!(g > 0.0f)) {
            g = 1.0f;
            w0 = G / static_cast<float>(L5);
        }
    } else {
        // A short gap uses equal widths, and its last layer takes up the remainder because it ends
        // on RunEndGrid: w0 = 15 becomes 10, and G = 28 gives layers of 10 and 18.
        w0 /= 1.5f;
        L5 = LayerCount(std::trunc(double(G) / w0), "Тройник: слишком много слоёв в зоне конца магистрали");
    }
    endLayers = L5;
    PrevLayer = PatchRing;
    float o = 0.0f, w = w0;
    for (int j = 1; j <= L5; ++j) {
        o += w;
        if (j == L5) {
            NextLayer = RunEndGrid;
        } else {
            NextLayer.SetSize(E + 1, K_ + 1);
            for (int i = 0; i <= E; ++i) {
                const TDev s = Develop(Rri, At(PatchRing, i, 0)), e = Develop(Rri, At(RunEndGrid, i, 0));
                TDev d;
                d.z = s.z + o;
                // The arc position changes linearly with the axial offset: a quarter of the way to
                // the end, a row has made a quarter of its shift.
                d.u = s.u + (e.u - s.u) * o / (e.z - s.z);
                RunLine(NextLayer, i, Place(Rri, Rri, d), Place(Rr, Rri, d), 0, TRunRows::End, E);
            }
        }
        MidLayer.SetSize(E + 1, K_ + 1);
        for (int i = 0; i <= E; i += 2) {
            const TDev inner = Mean(Develop(Rri, At(PrevLayer, i, 0)), Develop(Rri, At(NextLayer, i, 0)));
            const TDev outer = Mean(Develop(Rr, At(PrevLayer, i, K_)), Develop(Rr, At(NextLayer, i, K_)));
            RunLine(MidLayer, i, Place(Rri, Rri, inner), Place(Rr, Rr, outer), 2, TRunRows::End, E);
        }
        // The layer number and count let the End family pick out its last layers for flags and
        // stiffened material.
        AddLayerSolids(TFamily::End, PrevLayer, MidLayer, NextLayer, 0, E, j, L5);
        PrevLayer = NextLayer;
        w *= g;
    }
}
