// The welded solid tee's reinforcing pad and the run wall under it, swept
// together in the unrolled plane from the pad's bevel edge to its outer
// edge in layers that grow to the pad's middle and shrink again.
#include <cmath>
#include <vector>

#include "BaseFE.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "WeldedSolidTeeModel.h"

// Meshes the run wall and the pad above it layer by layer, from footEdgeSection and padInnerEdge
// to padEdgeSection and padEdgeFace, which must all be filled before. Both parts step along the
// same unrolled directions with the same inner sizes, so their layers stay level with each other.
// Sizes grow for p layers and shrink for p more; prevSection and curSection carry the run wall,
// padPrevSection and padCurSection the pad. Depending on padJoinedToRun the pad's bottom uses the
// run's nodes or gets its own.
void TWeldedSolidTeeBuilder::PadBand()
{
    const int rows = 2 * N + 1;
    // The spacing left by the preceding region sets the first size. It has to be read before
    // prevSection is overwritten below.
    const float d = (curSection.At(0, 0)->coords - prevSection.At(0, 0)->coords).Length();
    const float q = GrowthRatio();
    const double D0 = UnrolledDistance(R, padInnerEdge.At(0, 0), padEdgeFace.At(0, 0));
    // Row 0 alone fixes the count; the other rows fit the same p through their own ratios.
    const int p = WeldedTeeLayerCount(q, d, static_cast<float>(0.5 * D0));
    padBandLayers = 2 * p;
    std::vector<float> inverseInner(static_cast<std::size_t>(rows)), inverseOuter(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const double Din = UnrolledDistance(R, padInnerEdge.At(i, 0), padEdgeFace.At(i, 0));
        const double Dout = UnrolledDistance(R + h, padInnerEdge.At(i, 2 * C), padEdgeFace.At(i, 2 * C));
        float sizeIn = d, sizeOut = d;
        // Solved for half the band, since the second half mirrors the first: d = 1, p = 3 and a
        // half width of 7 give ratio 2 and layers 1, 2, 4, 4, 2, 1.
        float qIn = SolveGeometricRatio(p, d, static_cast<float>(0.5 * Din));
        float qOut = SolveGeometricRatio(p, d, static_cast<float>(0.5 * Dout));
        // No ratio fills the half band from d: equal layers.
        if (!(qIn > 0.0f)) {
            sizeIn = static_cast<float>(Din / (2 * p));
            qIn = 1.0f;
        }
        if (!(qOut > 0.0f)) {
            sizeOut = static_cast<float>(Dout / (2 * p));
            qOut = 1.0f;
        }
        firstSizeInner[i] = sizeIn;
        firstSizeOuter[i] = sizeOut;
        ratioInner[i] = qIn;
        ratioOuter[i] = qOut;
        inverseInner[static_cast<std::size_t>(i)] = 1.0f / qIn;
        inverseOuter[static_cast<std::size_t>(i)] = 1.0f / qOut;
    }
    const bool joined = in.padJoinedToRun == 1;
    CopyColumns(prevSection, footEdgeSection, 2 * A + 1);
    CopyColumns(padPrevSection, padInnerEdge, 2 * C + 1);
    for (int k = 1; k <= 2 * p; ++k) {
        // The closing layer reuses the edge sections' nodes, so the band ends exactly on them
        // whatever the summed steps have lost to rounding.
        if (k == 2 * p) {
            CopyColumns(curSection, padEdgeSection, 2 * A + 1);
            CopyColumns(padCurSection, padEdgeFace, 2 * C + 1);
        } else {
            for (int i = 0; i < rows; ++i) {
                // The first column after 0 that holds a node: 1 in even rows, 2 in odd rows, where
                // odd columns stay empty.
                const int s = 2 - (IsEven(i) ? 1 : 0);
                const TUnrolled eIn = UnrolledDirection(R, padInnerEdge.At(i, 0), padEdgeFace.At(i, 0));
                const TUnrolled run = UnrolledNode(R, prevSection.At(i, 2 * A));
                const float u = run.u + eIn.u * firstSizeInner[i], v = run.v + eIn.v * firstSizeInner[i];
                // Both ends come from one unrolled point on R, so the section line crosses the
                // wall radially.
                NodeLine(curSection, i, PlaceRunPoint(Ri, u, v, R), PlaceRunPoint(R, u, v, R), 2 * A, 0);
                const TUnrolled base = UnrolledNode(R, padPrevSection.At(i, 0));
                const CVector3D bottom = PlaceRunPoint(R, base.u + eIn.u * firstSizeInner[i],
                                                       base.v + eIn.v * firstSizeInner[i], R);
                const TUnrolled eOut = UnrolledDirection(R + h, padInnerEdge.At(i, 2 * C), padEdgeFace.At(i, 2 * C));
                const TUnrolled top0 = UnrolledNode(R + h, padPrevSection.At(i, 2 * C));
                const CVector3D top = PlaceRunPoint(R + h, top0.u + eOut.u * firstSizeOuter[i],
                                                    top0.v + eOut.v * firstSizeOuter[i], R + h);
                // The run's line must already be made, since the pad takes over its outer node;
                // NodeLine then starts at s and leaves column 0 alone.
                if (joined)
                    padCurSection.At(i, 0) = curSection.At(i, 2 * A);
                NodeLine(padCurSection, i, bottom, top, 2 * C, joined ? s : 0);
                // Layer p keeps its size, so the two middle layers are equal; later ones are
                // divided by the ratio.
                if (k < p) {
                    firstSizeInner[i] *= ratioInner[i];
                    firstSizeOuter[i] *= ratioOuter[i];
                } else if (k > p) {
                    firstSizeInner[i] *= inverseInner[static_cast<std::size_t>(i)];
                    firstSizeOuter[i] *= inverseOuter[static_cast<std::size_t>(i)];
                }
            }
        }
        for (int i = 0; i < rows; i += 2) {
            RunMidLine(midSection, prevSection, curSection, i, Ri, R, 2 * A);
            // Placed between the two mid lines: the run's must exist first, and the pad's then
            // starts at column 2 to keep this shared node.
            if (joined)
                padMidSection.At(i, 0) = midSection.At(i, 2 * A);
            RunMidLine(padMidSection, padPrevSection, padCurSection, i, R, R + h, 2 * C, joined ? 2 : 0);
        }
        for (int i = 0; i + 2 < rows; i += 2) {
            for (int j = 0; j + 2 <= 2 * A; j += 2) {
                CBaseFE* e = Brick(RunOrder, prevSection, midSection, curSection, i, j, m1, MiddleFlags(j / 2, A));
                // Only the innermost run column touches the bore, so only it is pressed.
                if (j == 0)
                    Press(e, 1);
            }
            // The pad's bottom lies on the run's outer surface, where no
            // medium reaches: no pressure on the pad.
            for (int j = 0; j + 2 <= 2 * C; j += 2) {
                CBaseFE* e = Brick(RunOrder, padPrevSection, padMidSection, padCurSection, i, j, m3, 1);
                if (j + 2 == 2 * C)
                    Surface(e, 2, in.outerSurfaceCf1, in.outerSurfaceCf2);
            }
        }
        // Skipped after the last layer, so the section pairs are left as the two faces of that
        // layer.
        if (k < 2 * p) {
            CopyColumns(prevSection, curSection, 2 * A + 1);
            CopyColumns(padPrevSection, padCurSection, 2 * C + 1);
        }
    }
}
