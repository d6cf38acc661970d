// The welded solid tee's run wall round the branch hole: the rings placed in
// the unrolled plane of the run (footprint edge, pad bevel, pad edge, toe)
// and the wall under the branch footprint with the seam's base nodes.
#include <cmath>

#include "BaseFE.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "WeldedSolidTeeModel.h"

namespace {
// Places the rings round the branch hole and fills the wall beneath the branch foot with B layers.
// UnrolledRings pushes each hole node outwards in the (u, v) plane along the ray from the branch
// axis, and Footprint then sweeps from the hole face to the nearest ring. On the way it collects
// the outer nodes as the base of the weld seam.
constexpr double Pi = 3.141592653589793;
} // namespace

void TWeldedSolidTeeBuilder::UnrolledRings()
{
    const float g = subKind == 1 ? h * std::tan(static_cast<float>(in.padBevelAngle * Pi / 180.0)) : 0.0f;
    for (int i = 0; i <= 2 * N; ++i) {
        const int s = 2 - (IsEven(i) ? 1 : 0);
        const TUnrolled hole = UnrolledNode(R, holeFaceSection.At(i, 2 * A));
        const float length = std::sqrt(static_cast<float>(double(hole.u) * hole.u + double(hole.v) * hole.v));
        const float eu = hole.u / length, ev = hole.v / length;
        const float d1 = subKind == 0 ? t + in.weldRunLeg : t;
        const float u1 = hole.u + eu * d1, v1 = hole.v + ev * d1;
        CNodeGrid& edge = subKind == 1 ? footEdgeSection : toeSection;
        NodeLine(edge, i, PlaceRunPoint(Ri, u1, v1, R), PlaceRunPoint(R, u1, v1, R), 2 * A, 0);
        if (subKind != 1)
            continue;
        // The pad shares its bottom node with the run wall. The line therefore starts at column s,
        // 1 on even rows and 2 on odd ones, and leaves column 0 alone.
        padInnerEdge.At(i, 0) = footEdgeSection.At(i, 2 * A);
        NodeLine(padInnerEdge, i, PlaceRunPoint(R, u1, v1, R), PlaceRunPoint(R + h, u1 + eu * g, v1 + ev * g, R),
                 2 * C, s);
        // Distances add up along the ray: with t = 10, h = 12, w = 50 and no bevel, the footprint
        // edge lies 10 from the hole, the pad edge 60 and the toe 72.
        const float u2 = u1 + eu * g + eu * w, v2 = v1 + ev * g + ev * w;
        NodeLine(padEdgeSection, i, PlaceRunPoint(Ri, u2, v2, R), PlaceRunPoint(R, u2, v2, R), 2 * A, 0);
        padEdgeFace.At(i, 0) = padEdgeSection.At(i, 2 * A);
        NodeLine(padEdgeFace, i, PlaceRunPoint(R, u2, v2, R), PlaceRunPoint(R + h, u2, v2, R), 2 * C, s);
        const float u3 = u2 + eu * h, v3 = v2 + ev * h;
        NodeLine(toeSection, i, PlaceRunPoint(Ri, u3, v3, R), PlaceRunPoint(R, u3, v3, R), 2 * A, 0);
    }
}

void TWeldedSolidTeeBuilder::Footprint()
{
    CopyColumns(prevSection, holeFaceSection, 2 * A + 1);
    CopyColumns(weldTopSection, branchFootSection, 2 * B + 1);
    CNodeGrid& target = subKind == 1 ? footEdgeSection : toeSection;
    for (int k = 1; k <= B; ++k) {
        if (k == B) {
            CopyColumns(curSection, target, 2 * A + 1);
        } else {
            for (int i = 0; i <= 2 * N; ++i) {
                const TUnrolled a = UnrolledNode(Ri, holeFaceSection.At(i, 0));
                const TUnrolled b = UnrolledNode(Ri, target.At(i, 0));
                const TUnrolled p = UnrolledNode(Ri, prevSection.At(i, 0));
                const float du = (b.u - a.u) / static_cast<float>(B), dv = (b.v - a.v) / static_cast<float>(B);
                const float u = p.u + du, v = p.v + dv;
                NodeLine(curSection, i, PlaceRunPoint(Ri, u, v, Ri), PlaceRunPoint(R, u, v, Ri), 2 * A, 0);
                // RunZone starts its grading from these sizes unless a later region overwrites
                // them.
                const double du0 = double(b.u) - a.u, dv0 = double(b.v) - a.v;
                const float step = static_cast<float>(std::sqrt(du0 * du0 + dv0 * dv0) / B);
                firstSizeInner[i] = step;
                firstSizeOuter[i] = step;
            }
        }
        // Only the first layer touches the hole, so only it gets pressure on face 5. No outer film
        // is set, as the weld covers this surface.
        RunLayer(k == 1, false);
        // Must precede the copy below, because it reads the previous, middle and current sections
        // of this same layer.
        OuterSurfaceColumns(weldBaseSurface, k, B);
        if (k < B)
            CopyColumns(prevSection, curSection, 2 * A + 1);
    }
}
