// The run outside its reinforcement zone: the back of the run swept round
// under it from the zone's one long side to the other, the top and bottom
// rings gathered along the zone's ends, and the graded run cylinders out to
// the uniform end rings.
#include <algorithm>
#include <cmath>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "FullSolidTee.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "OrvTroinik.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Copies node pointers, not coordinates, so both grids then refer to the same nodes.
void CopyRow(CNodeGrid& to, int toRow, const CNodeGrid& from, int fromRow)
{
    for (int c = 0; c < to.GetCols(); ++c)
        to.At(toRow, c) = from.At(fromRow, c);
}
} // namespace

// Sweeps the lines of the zone's +X side round the back of the run to its other side, and collects
// the top and bottom rings on the way. Needs boundary filled and sizeIn as the zone builder left
// it; BuildBranchZone writes the same array, so the order of calls matters.
void TFullSolidTee::BuildRunRemainder()
{
    const float Ri = R - s;
    const float aic = sizeIn[cT];
    // Half of the arc left outside the zone, on the inner surface; the sweep covers it twice.
    const double back = (Pi - double(cU)) * Ri;
    double count = aic > 0.0f ? std::trunc(back / aic) : 0.0;
    if (!std::isfinite(count) || count > 100000.0)
        ThrowText("Тройник: слишком много элементов по окружности магистрали");
    // At least 2 and rounded up to even: back = 50 with aic = 7 gives 7, then 8, so 16 sweep steps
    // of 6.25.
    mb = std::max(2, static_cast<int>(count));
    if (!IsEven(mb))
        ++mb;
    const float hb = static_cast<float>(back / mb);
    // Each of the 2 * mb steps adds two rows, and the zone's end adds 2 * cT.
    // ApplySupportsAndLoads picks rows K / 4 and K / 2 of the end rings, so it relies on this
    // layout.
    K = 2 * cT + 4 * mb;
    const int lines = 2 * cT + 1;
    for (CNodeGrid* grid : {&top, &bottom, &endPlus, &endMinus})
        grid->SetSize(K + 1, N + 1);
    CNodeGrid right(lines, N + 1), left(lines, N + 1), p(lines, N + 1), u(lines, N + 1), half(lines, N + 1);
    for (int j = 0; j < lines; ++j) {
        CopyRow(right, j, boundary, cT + j);
        // The boundary runs round the zone, so this side is read backwards to make line j have the
        // same z on both sides.
        CopyRow(left, j, boundary, 7 * cT - j);
    }
    for (int i = 0; i <= cT; ++i) {
        CopyRow(top, i, boundary, i);
        CopyRow(bottom, i, boundary, 4 * cT - i);
    }
    // The arc of each line grows by the step from the zone's +X side.
    std::vector<float> start(static_cast<std::size_t>(lines)), z(static_cast<std::size_t>(lines));
    for (int j = 0; j < lines; ++j)
        Develop(Ri, GridCoordsAt(right, j, 0), cU * Ri, z[static_cast<std::size_t>(j)],
                start[static_cast<std::size_t>(j)]);
    p.Assign(right);
    for (int l = 1; l <= 2 * mb; ++l) {
        const auto point = [&](int j, float arc, float radius) {
            const float phi = static_cast<float>(Pi / 2.0 - double(arc) / Ri);
            return RunPoint(radius, phi, z[static_cast<std::size_t>(j)]);
        };
        // Landing on the zone's existing nodes closes the sweep without a seam.
        if (l == 2 * mb) {
            u.Assign(left);
        } else {
            for (int j = 0; j < lines; ++j) {
                const float arc = start[static_cast<std::size_t>(j)] + float(l) * hb;
                const CVector3D in = point(j, arc, Ri), out = point(j, arc, R);
                Column(u, j, in, out, LiningPoint(in, out, false), false);
            }
        }
        for (int j = 0; j < lines; j += 2) {
            const float arc = start[static_cast<std::size_t>(j)] + (float(l) - 0.5f) * hb;
            const CVector3D in = point(j, arc, Ri), out = point(j, arc, R);
            Column(half, j, in, out, LiningPoint(in, out, false), true);
        }
        // The half-step line goes between the two full lines: its first node row feeds the top
        // ring and its last the bottom ring.
        CopyRow(top, cT + 2 * l - 1, half, 0);
        CopyRow(top, cT + 2 * l, u, 0);
        CopyRow(bottom, cT + 2 * l - 1, half, 2 * cT);
        CopyRow(bottom, cT + 2 * l, u, 2 * cT);
        for (int row = 0; row + 2 < lines; row += 2)
            WallBricks(p, u, half, row, TeeRunOrder, true, runMat, liningMat);
        p.Assign(u);
    }
    // The last row copied is again the boundary row that began the ring, so both rings close
    // without CloseRing.
    for (int i = 0; i <= cT; ++i) {
        CopyRow(top, K - cT + i, boundary, 7 * cT + i);
        CopyRow(bottom, K - cT + i, boundary, 5 * cT - i);
    }
    if (sweepOnly)
        return;
    BuildRunCylinder(true);
    BuildRunCylinder(false);
}

// Returns 0 when the end needs no face record; BuildRunCylinder tests for that before adding any.
int TFullSolidTee::EndSupportKey(bool plus) const
{
    const int support = tee.P584;
    if (plus)
        return support == 2 ? 4 : 0;
    return support == 1 || support == 2 ? 5 : 0;
}

// Called for ends with a nonzero key, so support is 1 or 2 here, and 2 for the plus end. With ke =
// 500 and support 2, values[2] is -500 under the fixed rule, otherwise 500 with flag set.
void TFullSolidTee::FillEndSupportFace(bool plus, CWinklerFace& face) const
{
    const int support = tee.P584;
    const float ke = tee.P588;
    const bool fixedRule = tee.CalcOptions.optionD == 0 && !Plastic();
    face.values[0] = ke;
    if (plus || support == 2)
        face.values[2] = ke;
    if (fixedRule)
        face.values[2] = !plus && support == 1 ? -1.0e-6f : -ke;
    else
        face.flag = 1;
}

// Chooses the ring count, first size and growth ratio for a cylinder of length D.
int TeeEndZoneGrading(float D, float a, float& first, float& ratio)
{
    if (!(D > 0.0f))
        ThrowText("Тройник: длина магистрали меньше зоны укрепления");
    first = a, ratio = 1.0f;
    if (D > 2.0f * a) {
        // The ratio at which rings growing from a to 2a add up to D. For D = 10 and a = 1 it is
        // 1.125, which gives 6 rings; the ratio is then solved again for that whole count.
        const double q0 = (double(D) - a) / (double(D) - 2.0 * a);
        const double count = std::trunc(std::log(2.0) / std::log(q0) + 1.0);
        const int n = std::isfinite(count) ? static_cast<int>(std::clamp(count, 1.0, 100000.0)) : 1;
        ratio = SolveGeometricRatio(n, a, D);
        if (!(ratio > 0.0f))
            ThrowText("Тройник: не удалось подобрать шаг сетки на магистрали");
        return n;
    }
    // Short cylinders get equal rings: D = 5 and a = 3 give a first size of 2 and two rings, the
    // last one stretched to 3 as it lands on the end.
    first = a / 1.5f;
    // A cylinder shorter than one ring still gets one.
    return std::max(1, static_cast<int>(D / first));
}

// Builds one run cylinder from the top or bottom ring to an end ring of equal angles. K and the
// starting ring must be set by BuildRunRemainder first.
void TFullSolidTee::BuildRunCylinder(bool plus)
{
    const float Ri = R - s;
    CNodeGrid& end = plus ? endPlus : endMinus;
    const CNodeGrid& start = plus ? top : bottom;
    const float zE = R * std::tan(b) + (plus ? halfRun : -halfRun);
    for (int j = 0; j < K; ++j) {
        const float phi = static_cast<float>(Pi / 2.0 - 2.0 * Pi * j / K);
        const CVector3D in = RunPoint(Ri, phi, zE), out = RunPoint(R, phi, zE);
        Column(end, j, in, out, LiningPoint(in, out, false), false);
    }
    CloseRing(end);

    // Row 0 is enough, as all rows of the starting ring lie at one z.
    const float D = plus ? GridCoordsAt(end, 0, 0).z - GridCoordsAt(start, 0, 0).z
                         : GridCoordsAt(start, 0, 0).z - GridCoordsAt(end, 0, 0).z;
    if (!(D > 0.0f))
        ThrowText("Тройник: длина магистрали меньше зоны укрепления");
    // Two row spacings, the arc one brick covers, so the first rings are about square.
    const float a = 2.0f * static_cast<float>(2.0 * Pi * Ri / K);
    float first = a, ratio = 1.0f;
    const int n = TeeEndZoneGrading(D, a, first, ratio);
    // The rows of the start and end rings in developed coordinates.
    std::vector<float> zs(static_cast<std::size_t>(K)), us(static_cast<std::size_t>(K)),
        ue(static_cast<std::size_t>(K));
    for (int j = 0; j < K; ++j) {
        const auto at = static_cast<std::size_t>(j);
        float zEnd = 0;
        Develop(Ri, GridCoordsAt(end, j, 0), 0.0f, zEnd, ue[at]);
        // Brings arcs into one turn from zero: for Ri = 100, -100 becomes 528.3.
        if (ue[at] < 0.0f)
            ue[at] += static_cast<float>(2.0 * Pi * Ri);
        Develop(Ri, GridCoordsAt(start, j, 0), ue[at], zs[at], us[at]);
    }
    const int rows = K + 1;
    CNodeGrid p(rows, N + 1), u(rows, N + 1), half(rows, N + 1);
    p.Assign(start);
    float d = 0, size = first;
    for (int k = 1; k <= n; ++k) {
        d += size;
        if (k == n) {
            u.Assign(end);
        } else {
            for (int j = 0; j < K; ++j) {
                const auto at = static_cast<std::size_t>(j);
                const float zz = plus ? zs[at] + d : zs[at] - d;
                // Slides each line evenly from its uneven starting arc to the equal spacing of the
                // end: from 10 to 14, a quarter of the way gives 11.
                const float uu = us[at] + (ue[at] - us[at]) * d / D;
                const float phi = static_cast<float>(Pi / 2.0 - double(uu) / Ri);
                const CVector3D in = RunPoint(Ri, phi, zz), out = RunPoint(R, phi, zz);
                Column(u, j, in, out, LiningPoint(in, out, false), false);
            }
            CloseRing(u);
        }
        for (int j = 0; j < K; j += 2) {
            CVector3D points[2];
            for (int side = 0; side < 2; ++side) {
                const float radius = side == 0 ? Ri : R;
                const int c = side == 0 ? 0 : N;
                // ue was developed at Ri, so it is scaled to the radius in hand.
                const float ref = ue[static_cast<std::size_t>(j)] * radius / Ri;
                float z1 = 0, u1 = 0, z2 = 0, u2 = 0;
                Develop(radius, GridCoordsAt(p, j, c), ref, z1, u1);
                Develop(radius, GridCoordsAt(u, j, c), ref, z2, u2);
                const float phi = static_cast<float>(Pi / 2.0 - 0.5 * (double(u1) + u2) / radius);
                points[side] = RunPoint(radius, phi, 0.5f * (z1 + z2));
            }
            Column(half, j, points[0], points[1], LiningPoint(points[0], points[1], false), true);
        }
        CloseRing(half);
        const bool last = k == n;
        // The last two rings are not shown, except at the plus end when Plastic() holds.
        const bool shown = k <= n - 2 || (plus && Plastic());
        CMaterialIso* layer = last && stiffLining != nullptr ? stiffLining : liningMat;
        std::vector<CBaseFE*> made;
        for (int row = 0; row + 2 < rows; row += 2)
            WallBricks(p, u, half, row, plus ? TeeRunOrder : TeePipeOrder, shown, runMat, layer, &made);
        // Face records go just on the bricks that touch the end ring, which is why made is
        // collected anew for each ring.
        if (last && Structural() && EndSupportKey(plus) != 0)
            for (CBaseFE* element : made)
                FillEndSupportFace(plus, *AddFaceRecord(*element, EndSupportKey(plus)));
        size *= ratio;
        p.Assign(u);
    }
}
