// The solid tee's run: the graded patch round the branch opening out to
// its outline, the wall round the bottom between the patch's two sides,
// and the two pipe ends out to their evenly spaced end rings.
#include <algorithm>
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TeeSolidModel.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr float HalfPi = 1.5707963f;

float Span(const TTeeSolidBuilder::TDeveloped& a, const TTeeSolidBuilder::TDeveloped& b)
{
    return std::hypot(b.z - a.z, b.u - a.u);
}

// Developed points of one row, the second taken on the same side of the
// bottom line as the first: the arc there jumps by a whole turn.
TTeeSolidBuilder::TDeveloped Beside(float R, const TTeeSolidBuilder::TDeveloped& a, TTeeSolidBuilder::TDeveloped b)
{
    // With R = 1, a.u = 3 and b.u = -3 the gap of 6 exceeds half a turn, so b.u becomes 3.28. The
    // result may pass pi R, which Place can take because the angle is periodic.
    const float turn = static_cast<float>(2.0 * Pi) * R;
    if (b.u - a.u > 0.5f * turn)
        b.u -= turn;
    else if (a.u - b.u > 0.5f * turn)
        b.u += turn;
    return b;
}

TTeeSolidBuilder::TDeveloped Mean(float R, const CVector3D& x, const CVector3D& y)
{
    const TTeeSolidBuilder::TDeveloped a = TTeeSolidBuilder::DevelopExact(R, x);
    // Without Beside the mean of 3 and -3 would be 0, on the top line instead of the bottom one.
    const TTeeSolidBuilder::TDeveloped b = Beside(R, a, TTeeSolidBuilder::DevelopExact(R, y));
    TTeeSolidBuilder::TDeveloped m;
    m.z = 0.5f * (a.z + b.z);
    m.u = 0.5f * (a.u + b.u);
    return m;
}

// Shares the source row's nodes, and copies empty slots as they are, so rows with unfilled columns
// pass.
void CopyRow(CNodeGrid& to, int row, const CNodeGrid& from, int source)
{
    if (source < 0 || source >= from.GetRows())
        ThrowText(TeeRangeError);
    for (int c = 0; c < from.GetCols(); ++c)
        TTeeSolidBuilder::Slot(to, row, c) = from.At(source, c);
}
} // namespace

// Marches each row from runZoneStartRing to outlineRing, as the pad zone does, with bore and outer
// surface graded separately. The first layer's size depends on the junction type. At the end
// stepInner holds the size of the last layer, which BuildLowerWall reads.
void TTeeSolidBuilder::BuildGradedRun()
{
    const bool automatic = tee.AutoMesh != 0;
    const int last = 8 * n;
    float a = 0.0f;
    if (tee.TeeType == 2) {
        const int C = automatic ? 4 : tee.NeckDivisions;
        // The neck's quarter arc over C divisions: a radius of 8 and C = 4 give 3.14. It sets the
        // layer count below even when the rows start from their own arc lengths.
        a = static_cast<float>(tee.NeckRadius * Pi / (2.0 * C));
        for (int j = 0; j <= last; ++j)
            stepOuter[j] = stepInner[j] = frame.wedgeType != nullptr ? a : outerArcLength[j] / static_cast<float>(C);
    } else if (tee.TeeType == 1) {
        // BuildPadZone multiplied the step after each marched layer and so left the size of its
        // last layer; the division goes one layer back. Starting from 1 at ratio 1.2, three layers
        // leave 1.44, and a is 1.2.
        a = stepOuter[0] / ratioOuter[0];
        const float b = stepInner[0] / ratioInner[0];
        for (int j = 0; j <= last; ++j)
            stepOuter[j] = a, stepInner[j] = b;
    } else {
        const float f = automatic ? 0.1f : tee.ElementSizeFactor;
        a = f * std::sqrt(tr * Rr);
        const float b = f * std::sqrt(tr * Rri);
        for (int j = 0; j <= last; ++j)
            stepOuter[j] = a, stepInner[j] = b;
    }

    const float D =
        Span(DevelopExact(Rr, Node(runZoneStartRing, n, k)->coords), DevelopExact(Rr, Node(outlineRing, n, k)->coords));
    // The width of one solid on the outline's zt edge, where the arc 2 theta Rr holds 2n rows, two
    // to a solid. It serves as the target length of the last layer.
    const float e = 2.0f * theta * Rr / static_cast<float>(n);
    // A geometric series with first term a, last term e and sum D has this ratio. D = 15, a = 1
    // and e = 8 give q = 2 and four layers, 1 + 2 + 4 + 8. If a < D < e, q is negative, its
    // logarithm is NaN and LayerCount answers 1.
    const float q = (D - a) / (D - e);
    const float count = std::trunc(std::log(e / a) / std::log(q)) + 1.0f;
    runLayers = LayerCount(count, "Слишком мелкий шаг сетки на магистрали");

    for (int j = 0; j < last; ++j) {
        const float inner = Span(DevelopExact(Rri, Node(runZoneStartRing, j, 0)->coords),
                                 DevelopExact(Rri, Node(outlineRing, j, 0)->coords));
        const float outer = Span(DevelopExact(Rr, Node(runZoneStartRing, j, k)->coords),
                                 DevelopExact(Rr, Node(outlineRing, j, k)->coords));
        ratioInner[j] = SolveGeometricRatio(runLayers, stepInner[j], inner);
        ratioOuter[j] = SolveGeometricRatio(runLayers, stepOuter[j], outer);
        if (!(ratioInner[j] > 0.0f) || !(ratioOuter[j] > 0.0f))
            ThrowText("Не найден коэффициент роста сетки на магистрали");
    }
    ratioInner[last] = ratioInner[0];
    ratioOuter[last] = ratioOuter[0];
    CopyRing(currentRing, runZoneStartRing);

    for (int layer = 1; layer <= runLayers; ++layer) {
        if (layer == runLayers) {
            CopyRing(nextRing, outlineRing);
        } else {
            for (int j = 0; j < last; ++j) {
                const TDeveloped in = March(Rri, Node(runZoneStartRing, j, 0)->coords, Node(outlineRing, j, 0)->coords,
                                            Node(currentRing, j, 0)->coords, stepInner[j], true);
                const TDeveloped out = March(Rr, Node(runZoneStartRing, j, k)->coords, Node(outlineRing, j, k)->coords,
                                             Node(currentRing, j, k)->coords, stepOuter[j], true);
                stepInner[j] *= ratioInner[j];
                stepOuter[j] *= ratioOuter[j];
                WallLine(nextRing, j, Place(Rri, Rri, in), Place(Rr, Rr, out), k, 0, RowStep(j));
            }
            CloseRing(nextRing);
        }
        for (int j = 0; j <= last - 2; j += 2) {
            const CVector3D A =
                Place(Rri, Rri, Mean(Rri, Node(currentRing, j, 0)->coords, Node(nextRing, j, 0)->coords));
            const CVector3D B =
                Place(Rr, Rr, Mean(Rr, Node(currentRing, j, k)->coords, Node(nextRing, j, k)->coords));
            WallLine(midRing, j, A, B, k, 0, s);
        }
        CloseRing(midRing);
        for (int r = 0; r <= last - 2; r += 2)
            for (int c = 0; c < k; c += s)
                AddLayerSolid(TShape::Hex, currentRing, nextRing, midRing, r, c, frame.runMaterial, c == 0);
        CopyRing(currentRing, nextRing);
    }
}

// Lays 2C layers from the patch's +x side round the bottom to its -x side, and gathers the two
// rings the pipe ends start from. BuildGradedRun must come first, for stepInner.
void TTeeSolidBuilder::BuildLowerWall()
{
    const int side = 2 * n;
    patchSideA.SetRowCount(side + 1);
    patchSideB.SetRowCount(side + 1);
    for (int j = 0; j <= side; ++j) {
        // The outline goes down one side and up the other, so B is read backwards and row j has
        // the same z on both. Even rows must be corner rows here as in the outline, which takes n
        // to be even.
        CopyRow(patchSideA, j, outlineRing, n + j);
        CopyRow(patchSideB, j, outlineRing, 7 * n - j);
    }
    const double h = stepInner[n];
    // The number of layers of size h in half the bottom arc, at least 2 and then made even: Rri =
    // 100, theta = 1 and h = 30 give 7, so C = 8.
    double quotient = std::trunc(double(Rri) * (Pi - double(theta)) / h);
    if (!(quotient >= 2.0))
        quotient = 2.0;
    if (quotient > 1e5)
        ThrowText("Слишком мелкий шаг сетки по нижней части магистрали");
    int C = static_cast<int>(quotient);
    if (C % 2 != 0)
        ++C;
    arcLayers = C;
    // Rows 0 to n come from the outline, 4C from the layers at two rows each, and n more from the
    // outline's other half, the last repeating row 0. n = 4 and C = 8 give 41.
    mr = 2 * n + 4 * C + 1;
    runTopEndRing.SetSize(mr, k + 1);
    runBottomEndRing.SetSize(mr, k + 1);
    runTopRing.SetSize(mr, k + 1);
    runBottomRing.SetSize(mr, k + 1);
    if (8 * n < 2 * n + 4 * C) {
        currentRing.SetRowCount(mr);
        nextRing.SetRowCount(mr);
        midRing.SetRowCount(mr);
    }
    const float b = static_cast<float>((Pi - double(theta)) * 2.0 * Rri / (2.0 * C));
    for (int i = 0; i <= n; ++i) {
        CopyRow(runTopRing, i, outlineRing, i);
        CopyRow(runBottomRing, i, outlineRing, 4 * n - i);
    }
    int free = n + 1;
    CopyRing(currentRing, patchSideA);

    // Both surfaces' nodes on one radial line, the arc measured inside.
    auto radial = [&](CNodeGrid& ring, int j, const TDeveloped& at, int first, int step) {
        const float angle = HalfPi - at.u / Rri;
        WallLine(ring, j, RunPoint(Rri, angle, at.z), RunPoint(Rr, angle, at.z), k, first, step);
    };
    for (int layer = 1; layer <= 2 * C; ++layer) {
        if (layer == 2 * C) {
            CopyRing(nextRing, patchSideB);
        } else {
            for (int j = 0; j <= side; ++j) {
                TDeveloped at = DevelopExact(Rri, Node(currentRing, j, 0)->coords);
                // Past the bottom line u exceeds pi Rri; the angle stays right, and DevelopExact
                // folds u back at the next layer.
                at.u += b;
                radial(nextRing, j, at, 0, RowStep(j));
            }
        }
        for (int j = 0; j <= side; j += 2) {
            TDeveloped at = DevelopExact(Rri, Node(currentRing, j, 0)->coords);
            at.u += 0.5f * b;
            radial(midRing, j, at, 0, s);
        }
        // Each layer adds two rows, the mid-side one first, so that corner and mid-side rows go on
        // alternating.
        CopyRow(runTopRing, free, midRing, 0);
        CopyRow(runTopRing, free + 1, nextRing, 0);
        CopyRow(runBottomRing, free, midRing, side);
        CopyRow(runBottomRing, free + 1, nextRing, side);
        free += 2;
        for (int r = 0; r <= side - 2; r += 2) {
            // Here top means the half nearer zt. The code is given outright because r counts along
            // z and stays below 2n, where QuadrantCode would answer 1 throughout.
            const bool plusX = layer <= C, top = r < n;
            const int code = plusX ? (top ? 1 : 2) : (top ? 4 : 3);
            for (int c = 0; c < k; c += s)
                AddLayerSolid(TShape::Hex, currentRing, nextRing, midRing, r, c, frame.runMaterial, c == 0, code);
        }
        CopyRing(currentRing, nextRing);
    }
    for (int i = 0; i <= n; ++i) {
        // At i = 0 this writes the same nodes again, since the last layer ended on outline rows 7n
        // and 5n.
        CopyRow(runTopRing, n + 4 * C + i, outlineRing, 7 * n + i);
        CopyRow(runBottomRing, n + 4 * C + i, outlineRing, 5 * n - i);
    }
}

void TTeeSolidBuilder::BuildRunEnds()
{
    const float a = static_cast<float>(2.0 * Pi * Rri / (mr - 1));
    const float centre = Rr * std::tan(beta);
    CMaterialIso* last = tee.StiffenedEnds == 1 ? frame.runStiffMaterial : frame.runMaterial;
    for (int end = 0; end < 2; ++end) {
        CNodeGrid& E = end == 0 ? runTopEndRing : runBottomEndRing;
        const CNodeGrid& S = end == 0 ? runTopRing : runBottomRing;
        const float sign = end == 0 ? 1.0f : -1.0f;
        const float zE = centre + sign * 0.5f * runLength;
        for (int i = 0; i <= mr - 2; ++i) {
            const float phi = HalfPi - static_cast<float>(i) * a / Rri;
            WallLine(E, i, RunPoint(Rri, phi, zE), RunPoint(Rr, phi, zE), k, 0, RowStep(i));
        }
        CloseRing(E);
        const float D = sign * (Node(E, 0, 0)->coords.z - Node(S, 0, 0)->coords.z);
        // A solid is 2a wide, so m is D in such widths, rounded, and one more layer is made: D =
        // 100 and a = 10 give m = 5 and six layers of 16.7.
        const int m = static_cast<int>(std::trunc(D / (2.0f * a) + 0.5f));
        endLayers[end] = m + 1 > 0 ? m + 1 : 0;
        const float d = D / static_cast<float>(m + 1);
        CopyRing(currentRing, S);
        // CloseRing goes by the row count, so both rings need mr rows before the march.
        nextRing.SetRowCount(mr);
        midRing.SetRowCount(mr);
        for (int layer = 1; layer <= m + 1; ++layer) {
            const float h = sign * static_cast<float>(layer) * d;
            if (layer == m + 1) {
                CopyRing(nextRing, E);
            } else {
                for (int j = 0; j <= mr - 2; ++j) {
                    const TDeveloped s0 = DevelopExact(Rri, Node(S, j, 0)->coords);
                    // The row follows a straight developed line from S to E. Without Beside, a row
                    // whose ends lie on either side of the bottom line would be led round over the
                    // top.
                    const TDeveloped s1 = Beside(Rri, s0, DevelopExact(Rri, Node(E, j, 0)->coords));
                    TDeveloped at;
                    at.z = s0.z + h;
                    at.u = (s1.u - s0.u) * h / (s1.z - s0.z) + s0.u;
                    const float angle = HalfPi - at.u / Rri;
                    WallLine(nextRing, j, RunPoint(Rri, angle, at.z), RunPoint(Rr, angle, at.z), k, 0, RowStep(j));
                }
                CloseRing(nextRing);
            }
            for (int j = 0; j <= mr - 3; j += 2) {
                const CVector3D A =
                    Place(Rri, Rri, Mean(Rri, Node(currentRing, j, 0)->coords, Node(nextRing, j, 0)->coords));
                const CVector3D B =
                    Place(Rr, Rr, Mean(Rr, Node(currentRing, j, k)->coords, Node(nextRing, j, k)->coords));
                WallLine(midRing, j, A, B, k, 0, s);
            }
            CloseRing(midRing);
            // Towards -z the layer runs the other way: its current and next
            // rings trade places so that every solid keeps its volume
            // positive.
            CMaterialIso* material = layer == m + 1 ? last : frame.runMaterial;
            const CNodeGrid& P = end == 0 ? currentRing : nextRing;
            const CNodeGrid& Q = end == 0 ? nextRing : currentRing;
            // These rows go round the whole pipe, not the branch, so code 0 is passed to keep
            // QuadrantCode out.
            for (int r = 0; r <= mr - 3; r += 2)
                for (int c = 0; c < k; c += s)
                    AddLayerSolid(TShape::Hex, P, Q, midRing, r, c, material, false, 0);
            CopyRing(currentRing, nextRing);
        }
    }
}
