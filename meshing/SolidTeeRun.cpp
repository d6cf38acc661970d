// The solid quarter tee's run: the patch graded outward from where the
// branch, the neck or the pad meets the run, the wall turned from the
// patch's side edge down to the bottom generator, and the run pipe from the
// half ring at the patch's front to the run end.
#include <algorithm>
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

// The terms of a geometric series from h0 to hL that sums to d; 1 where
// the logarithms give nothing usable.
int PatchLayers(float h0, float hL, float d)
{
    const double p = std::trunc(std::log(double(hL) / h0) / std::log((double(d) - h0) / (double(d) - hL))) + 1.0;
    if (!(p > 0.0) || !std::isfinite(p))
        return 1;
    if (p > 100000.0)
        ThrowText("Тройник: слишком много слоев в зоне сгущения сетки");
    return static_cast<int>(p);
}

// The ratio that fills the length from the first step in `count` steps;
// equal steps where none does.
void FillRatio(int count, float& first, float& ratio, float length)
{
    ratio = SolveGeometricRatio(count, first, length);
    if (!(ratio > 0.0f)) {
        ratio = 1.0f;
        first = length / static_cast<float>(count);
    }
}
} // namespace

// Spaces nodes as WallLine does, but the caller says whether the line lies in the plane x = 0
// (first) or z = 0 (last). The column number can't tell that here, because the wall and the ring
// don't have 2n + 1 columns, and the whole bottom line lies in x = 0.
void TSolidTeeBuilder::RunLine(CNodeGrid& grid, int j, const CVector3D& in, const CVector3D& out, int step,
                               bool first, bool last)
{
    const float fraction = layer ? tee.RunLayerThickness / T : 0.0f;
    const CVector3D face = Interface(in, out, fraction);
    // Without an inner layer v1 stays unused, as k < nL never holds, and the wall is divided
    // evenly from in to out.
    const CVector3D v1 = nL > 0 ? (face - in) / static_cast<float>(nL) : CVector3D();
    const CVector3D v2 = nL > 0 ? (out - face) / static_cast<float>(nB) : (out - in) / static_cast<float>(nW);
    CVector3D p = in;
    for (int k = 0; k <= nW; k += step) {
        CGridNode* node = NewNode(p);
        grid.At(j, k) = node;
        if (heat) {
            // In the heat model the innermost node is held at the given temperature, and the plane
            // lists are left alone.
            if (k == 0)
                node->GetOrAddConstraints()->SetValue(1, innerTemperature);
        } else {
            if (first)
                firstPlaneNodes.push_back(node);
            if (last)
                lastPlaneNodes.push_back(node);
        }
        // A step of 2 can't jump across the layer boundary, because nL is doubled, and so even,
        // whenever such steps occur.
        p = p + (k < nL ? v1 : v2) * static_cast<float>(step);
    }
}

// Fills the run surface between runPatchInner, left by the crotch, pad or neck, and the outline in
// runPatchOuter. The steps and ratios live in arrays shared with the other regions, so the
// starting values are read or set before anything is swept.
void TSolidTeeBuilder::BuildRunPatch()
{
    const int last = 2 * n;
    const float f = FirstFactor();
    float h0 = 0.0f;
    if (subKind == 0) {
        h0 = f * std::sqrt(R * T);
        for (int j = 0; j <= last; ++j) {
            outerStep[j] = h0;
            innerStep[j] = f * std::sqrt(T * Ri);
        }
    } else if (subKind == 1) {
        // Divides one growth factor out of the step left in the shared arrays, so a stored 1.21
        // with a ratio of 1.1 starts the patch at 1.1. Both quotients must be taken before the
        // loop overwrites column 0.
        const float aOut = outerStep[0] / outerRatio[0], aIn = innerStep[0] / innerRatio[0];
        h0 = aOut;
        for (int j = 0; j <= last; ++j) {
            outerStep[j] = aOut;
            innerStep[j] = aIn;
        }
    } else {
        // A quarter of the neck's quarter circle; the run's own arcs where
        // the diameters differ.
        h0 = static_cast<float>(0.5 * tee.NeckRadius * Pi / 4.0);
        for (int j = 0; j <= last; ++j) {
            outerStep[j] = equalDrawn ? h0 : arcOuter[j] / 4.0f;
            innerStep[j] = outerStep[j];
        }
    }
    // The width of one element along the outline's front edge, which spans two of its n columns:
    // an angle of 0.8 with R = 100 and n = 16 gives 10. The layers thus grow until they are about
    // as long as they are wide.
    const float hL = 2.0f * zoneAngle * R / static_cast<float>(n);
    float dz = 0, da = 0;
    // The outline's corner, column n, sets the number of layers for all columns.
    const float d = DevelopedRay(R, runPatchInner.At(n, nW)->coords, runPatchOuter.At(n, nW)->coords, dz, da);
    const int p = PatchLayers(h0, hL, d);

    TSolidTeeValues dIn, dOut;
    dIn.Resize(last + 1);
    dOut.Resize(last + 1);
    for (int j = 0; j <= last; ++j) {
        dIn[j] = DevelopedRay(Ri, runPatchInner.At(j, 0)->coords, runPatchOuter.At(j, 0)->coords, dz, da);
        dOut[j] = DevelopedRay(R, runPatchInner.At(j, nW)->coords, runPatchOuter.At(j, nW)->coords, dz, da);
        // With the count fixed, each column fits its own ratio to its own length, inside and
        // outside, so that p steps end on the outline.
        FillRatio(p, innerStep[j], innerRatio[j], dIn[j]);
        FillRatio(p, outerStep[j], outerRatio[j], dOut[j]);
    }

    CNodeGrid &A = curSection, &B = prevSection, &M = midSection;
    CopyColumns(B, runPatchInner);
    TSolidTeeSweep sweep(*this, runMat, tee.WinklerValue1, tee.WinklerValue2);
    for (int l = 1; l <= p; ++l) {
        if (l == p) {
            CopyColumns(A, runPatchOuter);
        } else {
            for (int j = 0; j <= last; ++j) {
                float ez = 0, ea = 0, iz = 0, ia = 0;
                DevelopedRay(R, runPatchInner.At(j, nW)->coords, runPatchOuter.At(j, nW)->coords, ez, ea);
                DevelopedRay(Ri, runPatchInner.At(j, 0)->coords, runPatchOuter.At(j, 0)->coords, iz, ia);
                const float h = outerStep[j];
                const CVector3D out = DevelopedRayStep(R, B.At(j, nW)->coords, h, ez, ea);
                // The inner node follows the outer one in proportion, and a column of zero length
                // stays where it is instead of dividing by zero.
                const float inner = dOut[j] > 0.0f ? h * dIn[j] / dOut[j] : 0.0f;
                const CVector3D in = DevelopedRayStep(Ri, B.At(j, 0)->coords, inner, iz, ia);
                outerStep[j] = h * outerRatio[j];
                // This step doesn't place the inner nodes. It is kept up because BuildRunWall
                // divides its arc by innerStep[n], which after p - 1 products is the length of the
                // last layer at the corner.
                innerStep[j] = innerStep[j] * innerRatio[j];
                RunLine(A, j, in, out, Step(j), j == 0, j == last);
            }
        }
        for (int j = 0; j <= last; j += 2) {
            const CVector3D in = DevelopedMid(Ri, B.At(j, 0)->coords, A.At(j, 0)->coords);
            const CVector3D out = DevelopedMid(R, B.At(j, nW)->coords, A.At(j, nW)->coords);
            RunLine(M, j, in, out, s, j == 0, j == last);
        }
        for (int j = 0; j + 2 <= last; j += 2) {
            const TSolidTeeLine corners[4] = {{&A, j}, {&A, j + 2}, {&B, j + 2}, {&B, j}};
            const TSolidTeeLine mids[4] = {{&A, j + 1}, {&M, j + 2}, {&B, j + 1}, {&M, j}};
            sweep.WallLayer(corners, mids, true);
        }
        CopyColumns(B, A);
    }
}

// Turns the patch's side edge around the run axis to the bottom generator, and collects the half
// ring at z = zoneLength from which BuildRunEnd starts. It must follow BuildRunPatch for
// innerStep[n]. Columns are taken in pairs, so n has to be even for the elements to reach the
// plane z = 0.
void TSolidTeeBuilder::BuildRunWall()
{
    patchAxialEdge.SetSize(n + 1, nW + 1);
    bottomLine.SetSize(n + 1, nW + 1);
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= nW; ++k)
            patchAxialEdge.At(j, k) = runPatchOuter.At(n + j, k);

    const float bottom = -1.5707963705062866f;
    for (int j = 0; j <= n; ++j) {
        float z = 0, zOut = 0, arc = 0;
        Develop(Ri, patchAxialEdge.At(j, 0)->coords, z, arc);
        Develop(R, patchAxialEdge.At(j, nW)->coords, zOut, arc);
        RunLine(bottomLine, j, RunPoint(Ri, bottom, z), RunPoint(R, bottom, zOut), Step(j), true, j == n);
        // The bottom generator lies in the plane x = 0 in the heat model too.
        for (int k = 0; heat && k <= nW; k += Step(j))
            firstPlaneNodes.push_back(bottomLine.At(j, k));
    }

    const double rest = (Pi - double(zoneAngle)) * Ri;
    // An arc of 235 with a last step of 20 gives 11 steps, raised to 12 of about 19.6. A step of
    // zero makes the quotient infinite and is stopped by the check below.
    const double steps = std::trunc(rest / double(innerStep[n]));
    if (!std::isfinite(steps) || steps > 100000.0)
        ThrowText("Тройник: слишком много шагов по окружности магистрали");
    double count = steps < 2.0 ? 2.0 : steps;
    if (std::fmod(count, 2.0) == 1.0)
        count += 1.0;
    nR = static_cast<int>(count);
    const float delta = static_cast<float>(rest / count);
    // The ring has n columns along the patch's front and two for each wall layer, its mid line and
    // its end line: n = 12 and nR = 8 give K = 28.
    K = n + 2 * nR;
    runEndSection.SetSize(K + 1, nW + 1);
    zoneRing.SetSize(std::max(K, 2 * n) + 1, nW + 1);
    CNodeGrid &A = curSection, &B = prevSection, &M = midSection;
    // The work grids must grow before B is filled below; with K no greater than 2n they are large
    // enough already.
    if (K > 2 * n)
        for (CNodeGrid* grid : {&A, &B, &M})
            grid->SetSize(K + 1, nW + 1);

    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= nW; ++k) {
            zoneRing.At(j, k) = runPatchOuter.At(j, k);
            B.At(j, k) = patchAxialEdge.At(j, k);
        }
    // Radial lines at the next angle, at the axial place of the inner node.
    auto turned = [&](CNodeGrid& grid, int j, float by, int step) {
        float z = 0, arc = 0;
        Develop(Ri, B.At(j, 0)->coords, z, arc);
        // Both the mid line and the end line are measured from B, so B may be replaced only after
        // the layer's elements are made.
        const float theta = static_cast<float>(Pi / 2.0 - double((arc + by) / Ri));
        RunLine(grid, j, RunPoint(Ri, theta, z), RunPoint(R, theta, z), step, false, j == n);
    };
    TSolidTeeSweep sweep(*this, runMat, tee.WinklerValue1, tee.WinklerValue2);
    for (int l = 1; l <= nR; ++l) {
        if (l == nR) {
            for (int j = 0; j <= n; ++j)
                for (int k = 0; k <= nW; ++k)
                    A.At(j, k) = bottomLine.At(j, k);
        } else {
            for (int j = 0; j <= n; ++j)
                turned(A, j, delta, Step(j));
        }
        for (int j = 0; j <= n; j += 2)
            turned(M, j, 0.5f * delta, s);
        for (int k = 0; k <= nW; ++k) {
            // The line j = 0 lies at the patch's front, so its nodes continue the ring: with n =
            // 12 the first layer fills columns 13 and 14, the last one column K.
            zoneRing.At(n + 2 * l - 1, k) = M.At(0, k);
            zoneRing.At(n + 2 * l, k) = A.At(0, k);
        }
        for (int j = 0; j + 2 <= n; j += 2) {
            const TSolidTeeLine corners[4] = {{&B, j}, {&A, j}, {&A, j + 2}, {&B, j + 2}};
            const TSolidTeeLine mids[4] = {{&M, j}, {&A, j + 1}, {&M, j + 2}, {&B, j + 1}};
            sweep.WallLayer(corners, mids, true);
        }
        for (int j = 0; j <= n; ++j)
            for (int k = 0; k <= nW; ++k)
                B.At(j, k) = A.At(j, k);
    }
}

// Sweeps the half ring along the axis to the run end. The end section is spaced evenly around the
// half circle, unlike the ring, so the lines turn gradually on their way. Both outer columns, at
// the top and the bottom, lie in the plane x = 0.
void TSolidTeeBuilder::BuildRunEnd()
{
    for (int j = 0; j <= K; ++j) {
        const float arc = static_cast<float>(j * Pi * Ri / K);
        const float theta = static_cast<float>(Pi / 2.0 - double(arc / Ri));
        RunLine(runEndSection, j, RunPoint(Ri, theta, halfRun), RunPoint(R, theta, halfRun), Step(j), j == 0 || j == K,
                false);
    }
    // The inner width of an element, two columns of the half circle.
    float h0 = static_cast<float>(2.0 * Pi * Ri / K);
    const float Lz = runEndSection.At(0, 0)->coords.z - zoneRing.At(0, 0)->coords.z;
    int L = 1;
    float q = 1.0f;
    if (Lz > 2.0f * h0) {
        // The series count of PatchLayers with a last layer twice the first. For h0 = 10 and Lz =
        // 150 it is ln 2 / ln(140 / 130) + 1 = 10.35, so 10 layers. The branch condition keeps the
        // divisor Lz - 2 h0 positive.
        const double count = std::trunc(std::log(2.0) / std::log((double(Lz) - h0) / (double(Lz) - 2.0 * h0)) + 1.0);
        if (!std::isfinite(count) || count > 100000.0)
            ThrowText("Тройник: слишком много слоев по длине магистрали");
        L = count > 1.0 ? static_cast<int>(count) : 1;
        q = SolveGeometricRatio(L, h0, Lz);
        if (!(q > 0.0f)) {
            q = 1.0f;
            h0 = Lz / static_cast<float>(L);
        }
    } else {
        // A short pipe gets even layers, the last one taking up the remainder: h0 = 12 and Lz = 20
        // give steps of 8 and two layers, 8 and 12 long.
        h0 /= 1.5f;
        // A run ending this close to the ring still gets its one layer.
        L = std::max(1, static_cast<int>(std::trunc(Lz / h0)));
    }

    CNodeGrid &A = curSection, &B = prevSection, &M = midSection;
    for (int j = 0; j <= K; ++j)
        for (int k = 0; k <= nW; ++k)
            B.At(j, k) = zoneRing.At(j, k);
    TSolidTeeSweep sweep(*this, runMat, tee.WinklerValue1, tee.WinklerValue2);
    float h = h0, d = 0.0f;
    for (int l = 1; l <= L; ++l) {
        d += h;
        if (l == L) {
            for (int j = 0; j <= K; ++j)
                for (int k = 0; k <= nW; ++k)
                    A.At(j, k) = runEndSection.At(j, k);
        } else {
            for (int j = 0; j <= K; ++j) {
                float z1 = 0, a1 = 0, z2 = 0, a2 = 0;
                Develop(Ri, zoneRing.At(j, 0)->coords, z1, a1);
                Develop(Ri, runEndSection.At(j, 0)->coords, z2, a2);
                // The arc moves in proportion to the axial distance covered, from the ring's
                // position to that of the end section.
                const float z = z1 + d, arc = a1 + d * (a2 - a1) / (z2 - z1);
                const float theta = static_cast<float>(Pi / 2.0 - double(arc / Ri));
                RunLine(A, j, RunPoint(Ri, theta, z), RunPoint(R, theta, z), Step(j), j == 0 || j == K, false);
            }
        }
        for (int j = 0; j <= K; j += 2) {
            const CVector3D in = DevelopedMid(Ri, B.At(j, 0)->coords, A.At(j, 0)->coords);
            const CVector3D out = DevelopedMid(R, B.At(j, nW)->coords, A.At(j, nW)->coords);
            RunLine(M, j, in, out, s, j == 0 || j == K, false);
        }
        const bool end = l == L;
        for (int j = 0; j + 2 <= K; j += 2) {
            const TSolidTeeLine corners[4] = {{&A, j}, {&A, j + 2}, {&B, j + 2}, {&B, j}};
            const TSolidTeeLine mids[4] = {{&A, j + 1}, {&M, j + 2}, {&B, j + 1}, {&M, j}};
            // The last layer takes the stiffened materials, which are the ordinary ones unless
            // stiffened ends were asked for. The last two layers go without mark 1.
            sweep.WallLayer(corners, mids, l <= L - 2, end ? stiffLayer : layerMat, end ? stiffRun : runMat);
        }
        for (int j = 0; j <= K; ++j)
            for (int k = 0; k <= nW; ++k)
                B.At(j, k) = A.At(j, k);
        h *= q;
    }
}
