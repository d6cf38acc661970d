// The drawn tee's neck: layers along the rounded transition from the
// branch wall (the neck root) to the run wall (the neck toe), the inner and
// the outer arcs divided each by its own length. An equal tee's neck closes
// at the saddle point, where its last column is of triangles.
#include <cmath>

#include "GridNode.h"
#include "NumberFields.h"
#include "RationalArc.h"
#include "ShellTeeSymmetryModel.h"
#include "TextError.h"

namespace {
// Builds the neck as mk layers between a root row on the branch wall and a toe row on the run,
// with each column following one inner and one outer arc bent by its corner points. The corners
// must be filled beforehand, one per column. Both border rows are handed on as branchZoneStartRow
// and runPatchInnerRow, so the branch and the run continue from the same nodes.
constexpr double Pi = 3.141592653589793;
}

void TShellTeeBuilder::BuildNeck()
{
    const int columns = 2 * n + 1;
    if (static_cast<int>(cornerInner.size()) != columns || static_cast<int>(cornerOuter.size()) != columns)
        ThrowText("Нарушение дипазона");
    TTeeRow neckRootRow(columns), neckToeRow(columns);
    const float hE = Ri + rk + dB;
    for (int j = 0; j < columns; ++j) {
        const float a = ColumnAngle(j), sa = std::sin(a);
        // The junction's height scaled from radius R1 to R1 + rk. With R1 = 100, rk = 20, R2 = 60
        // and sa = 1, rho is 120, k is 72 and y is 96, which is 80 * 1.2. For equal diameters
        // rounding could make the difference slightly negative at the side, hence the floor of
        // zero.
        const double rho = double(R1) + rk, k = double(R2) * rho / R1;
        const double y2 = std::max(rho * rho - (sa * k) * (sa * k), 0.0);
        const float y = std::sqrt(static_cast<float>(y2));
        neckRootRow[j] = AddColumnNode(BranchPoint(ri, a, y), BranchPoint(R2, a, y), j);
        branchZoneEndRow[j] = AddColumnNode(BranchPoint(ri, a, hE), BranchPoint(R2, a, hE), j);
    }
    const float b0 = SafeAsin(ri / Ri);
    // The toe's angle at the side column: the opening's own angle plus a widening that vanishes as
    // ri approaches Ri. For Ri = 100, ri = 60 and rk + t1 = 30 it is 0.644 + 0.4 * 0.3 = 0.764.
    const float b1 = b0 + (1.0f - ri / Ri) * (rk + t1) / Ri;
    const float S = std::sin(b1);
    for (int j = 0; j < columns; ++j) {
        if (equalDrawn && j == 2 * n) {
            // Sharing the root's node makes the column a single point; a separate toe node would
            // coincide with it.
            neckToeRow[j] = neckRootRow[j]; // the saddle point
            continue;
        }
        const float a = ColumnAngle(j), sa = std::sin(a), ca = std::cos(a);
        const float z = ca * (rk + t1 + ri);
        const float s = SafeAsin(sa * S) * Ri;
        const float psi = static_cast<float>(Pi / 2.0 - double(s) / Ri);
        CVector3D inner, outer;
        inner.SetCylindrical(Ri, psi, z);
        outer.SetCylindrical(R1, psi, z);
        neckToeRow[j] = AddColumnNode(inner, outer, j);
    }
    prevRow = neckRootRow;
    arcLengthInner.assign(static_cast<std::size_t>(columns), 0.0f);
    arcLengthOuter.assign(static_cast<std::size_t>(columns), 0.0f);
    for (int j = 0; j < columns; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        // The corner acts as the arc's middle control point. The lengths are kept per column,
        // since they also measure the layers.
        arcLengthInner[u] = ArcLength(neckRootRow[j]->coords, cornerInner[u], neckToeRow[j]->coords, 1.0f, 100);
        arcLengthOuter[u] =
            ArcLength(neckRootRow[j]->secondPosition, cornerOuter[u], neckToeRow[j]->secondPosition, 1.0f, 100);
    }
    // The node of column j at the fraction f of both arcs.
    const auto arcNode = [&](int j, float f) {
        const std::size_t u = static_cast<std::size_t>(j);
        const CVector3D &ri0 = neckRootRow[j]->coords, &ri2 = neckToeRow[j]->coords;
        const CVector3D &ro0 = neckRootRow[j]->secondPosition, &ro2 = neckToeRow[j]->secondPosition;
        // Dividing by length, not by the arc's parameter, gives layers of equal thickness even
        // where the parameter runs unevenly along the arc.
        const float ti = ArcParamAtLength(ri0, cornerInner[u], ri2, arcLengthInner[u] * f);
        const float to = ArcParamAtLength(ro0, cornerOuter[u], ro2, arcLengthOuter[u] * f);
        return AddColumnNode(EvalArcPoint(ri0, cornerInner[u], ri2, ti), EvalArcPoint(ro0, cornerOuter[u], ro2, to), j);
    };
    for (int i = 1; i <= mk; ++i) {
        if (i < mk) {
            for (int j = 0; j < columns; ++j)
                curRow[j] = equalDrawn && j == 2 * n ? neckToeRow[j] : arcNode(j, float(i) / mk);
        } else {
            curRow = neckToeRow;
        }
        // The fraction lies halfway between two layers: with mk = 4 and i = 2 it is 3/8, between
        // 1/4 and 2/4. The collapsed column is left out because the triangle reads no middle node
        // there.
        for (int j = 0; j < columns; j += 2)
            if (!(equalDrawn && j == 2 * n))
                midRow[j] = arcNode(j, float(2 * i - 1) / (2 * mk));
        for (int c = 0; c + 2 < columns; c += 2) {
            if (equalDrawn && c == 2 * n - 2) {
                // prevRow[c + 2] and curRow[c + 2] are the same node here, so a quadrilateral
                // would have a side of zero length.
                CGridNode* const tri[6] = {prevRow[c], curRow[c], prevRow[c + 2], midRow[c], curRow[c + 1], prevRow[c + 1]};
                AddTriangle(tri, runMat);
            } else {
                CGridNode* const quad[8] = {prevRow[c], curRow[c],     curRow[c + 2], prevRow[c + 2],
                                            midRow[c],  curRow[c + 1], midRow[c + 2], prevRow[c + 1]};
                AddQuad(quad, runMat, nullptr, 1);
            }
        }
        if (i < mk)
            prevRow = curRow;
    }
    branchZoneStartRow = neckRootRow;
    runPatchInnerRow = neckToeRow;
}
