// The welded solid tee's pad welds: at the pad's edge the run wall strip
// out to the toe and the fillet weld as a fan of layers turning about its
// root line; at the pad's bevel the fillet weld to the branch, fanned about
// the top of the weld seam.
#include <cmath>

#include "BaseFE.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NumberFields.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"

namespace {

// Layer (P = 0, Q = 1, M = 2), row and column steps of each position.
struct TPlace {
    int layer, di, dj;
};
constexpr TPlace WeldBrickPlaces[20] = {
    {0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {0, 0, 2}, {0, 2, 0}, {1, 2, 0}, {1, 2, 2}, {0, 2, 2}, {0, 1, 0}, {1, 1, 0},
    {1, 1, 2}, {0, 1, 2}, {2, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 0, 1}, {2, 2, 0}, {1, 2, 1}, {2, 2, 2}, {0, 2, 1}};
constexpr TPlace RootWedgePlaces[15] = {{0, 0, 0}, {1, 0, 2}, {0, 0, 2}, {0, 2, 0}, {1, 2, 2},
                                        {0, 2, 2}, {0, 1, 0}, {1, 1, 2}, {0, 1, 2}, {1, 0, 1},
                                        {2, 0, 2}, {0, 0, 1}, {1, 2, 1}, {2, 2, 2}, {0, 2, 1}};
constexpr TPlace BranchWedgePlaces[15] = {{0, 0, 2}, {0, 0, 0}, {1, 0, 2}, {0, 2, 2}, {0, 2, 0},
                                          {1, 2, 2}, {0, 1, 2}, {0, 1, 0}, {1, 1, 2}, {0, 0, 1},
                                          {1, 0, 1}, {2, 0, 2}, {0, 2, 1}, {1, 2, 1}, {2, 2, 2}};
// An element whose positions are taken from the work layers P, Q, M.
template <class TElement, std::size_t Count>
CBaseFE* Placed(TWeldedSolidTeeBuilder& b, const TPlace (&places)[Count], int r, int c, CMaterialIso* material,
                CElementType* type)
{
    auto element = std::make_unique<TElement>();
    CNodeGrid* layers[3] = {&b.prevSection, &b.curSection, &b.midSection};
    for (std::size_t k = 0; k < Count; ++k) {
        const CGridNode* node = layers[places[k].layer]->At(r + places[k].di, c + places[k].dj);
        if (node == nullptr)
            ThrowText("Индекс вне диапазона");
        element->nodeNumbers[k] = node->GetPosition();
    }
    element->SetMaterial(material);
    element->SetFlags(1);
    CBaseFE* kept = element.get();
    b.model->AddElement(element.release());
    kept->SetElementType(type);
    return kept;
}

} // namespace

void TWeldedSolidTeeBuilder::PadEdgeWeld()
{
    const int rows = 2 * N + 1;
    const int n = C;
    CopyColumns(prevSection, padEdgeSection, 2 * A + 1);
    for (int k = 1; k <= n; ++k) {
        if (k == n) {
            CopyColumns(curSection, toeSection, 2 * A + 1);
        } else {
            for (int i = 0; i < rows; ++i) {
                const TUnrolled a = UnrolledNode(R, padEdgeSection.At(i, 2 * A));
                const TUnrolled b = UnrolledNode(R, toeSection.At(i, 2 * A));
                const double du = double(b.u) - a.u, dv = double(b.v) - a.v;
                const float d = static_cast<float>(std::sqrt(du * du + dv * dv) / n);
                firstSizeInner[i] = d;
                firstSizeOuter[i] = d;
                const TUnrolled p = UnrolledNode(R, prevSection.At(i, 2 * A));
                const float u = p.u + static_cast<float>(du / n), v = p.v + static_cast<float>(dv / n);
                NodeLine(curSection, i, PlaceRunPoint(Ri, u, v, R), PlaceRunPoint(R, u, v, R), 2 * A, 0);
            }
        }
        RunLayer(false, false);
        OuterSurfaceColumns(toeStripSurface, k, n);
        if (k < n)
            CopyColumns(prevSection, curSection, 2 * A + 1);
    }

    // The fan needs two layers at least, or its root wedges would have no
    // inner layer line.
    const int m = C > 1 ? C : 2;
    CopyColumns(prevSection, toeStripSurface, 2 * C + 1);
    for (int k = 1; k <= m; ++k) {
        if (k == m) {
            CopyColumns(curSection, padEdgeFace, 2 * C + 1);
        } else {
            for (int i = 0; i < rows; ++i) {
                curSection.At(i, 0) = toeStripSurface.At(i, 0);
                for (int j = 1; j <= 2 * C; ++j) {
                    if (!IsEven(i) && !IsEven(j))
                        continue;
                    const CVector3D step =
                        (padEdgeFace.At(i, j)->coords - toeStripSurface.At(i, j)->coords) / static_cast<float>(m);
                    PlaneNode(curSection, i, j, prevSection.At(i, j)->coords + step);
                }
            }
        }
        for (int i = 0; i < rows; i += 2)
            for (int j = 2; j <= 2 * C; j += 2)
                PlaneNode(midSection, i, j, (prevSection.At(i, j)->coords + curSection.At(i, j)->coords) * 0.5f);
        // Face 1 of a root wedge is shared with the next row pair or lies in
        // the plane x = 0, and the weld is outside the tee: no pressure here.
        for (int i = 0; i + 2 < rows; i += 2) {
            Placed<CIPFE_15_5>(*this, RootWedgePlaces, i, 0, m4, wedgeType);
            for (int c = 2; c + 2 <= 2 * C; c += 2) {
                CBaseFE* e = Placed<CIPFE_20_6>(*this, WeldBrickPlaces, i, c, m4, hexType);
                if (c + 2 == 2 * C)
                    Surface(e, 5, in.outerSurfaceCf1, in.outerSurfaceCf2);
            }
        }
        if (k < m)
            CopyColumns(prevSection, curSection, 2 * C + 1);
    }
}

void TWeldedSolidTeeBuilder::BranchWeld()
{
    const int rows = 2 * N + 1;
    const int L2 = weldOuterLine.GetCols() - 1;
    if (L2 + 1 > prevSection.GetCols())
        for (CNodeGrid* grid : {&prevSection, &curSection, &midSection})
            grid->SetSize(rows, L2 + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j <= L2; ++j)
            prevSection.At(i, j) = weldOuterLine.At(i, L2 - j);
    for (int k = 1; k <= C; ++k) {
        for (int i = 0; i < rows; ++i) {
            CGridNode* root = weldOuterLine.At(i, L2);
            CGridNode* edge = padInnerEdge.At(i, 2 * k);
            curSection.At(i, 0) = root;
            curSection.At(i, L2) = edge;
            const CVector3D step = (edge->coords - root->coords) / static_cast<float>(L2);
            for (int j = 1; j < L2; ++j)
                if (IsEven(i) || IsEven(j))
                    PlaneNode(curSection, i, j, root->coords + step * static_cast<float>(j));
        }
        for (int i = 0; i < rows; i += 2) {
            for (int j = 2; j < L2; j += 2)
                PlaneNode(midSection, i, j, (prevSection.At(i, j)->coords + curSection.At(i, j)->coords) * 0.5f);
            midSection.At(i, L2) = padInnerEdge.At(i, 2 * k - 1);
        }
        // Face 1 of a root wedge is shared with the next row pair or lies in
        // the plane x = 0, and the weld is outside the tee: no pressure here.
        // The last layer's face 4 is the weld's free surface.
        for (int i = 0; i + 2 < rows; i += 2) {
            CBaseFE* wedge = Placed<CIPFE_15_5>(*this, BranchWedgePlaces, i, 0, m4, wedgeType);
            if (k == C)
                Surface(wedge, 4, in.outerSurfaceCf1, in.outerSurfaceCf2);
            for (int c = 2; c + 2 <= L2; c += 2) {
                CBaseFE* e = Placed<CIPFE_20_6>(*this, WeldBrickPlaces, i, c, m4, hexType);
                if (k == C)
                    Surface(e, 4, in.outerSurfaceCf1, in.outerSurfaceCf2);
            }
        }
        if (k < C)
            CopyColumns(prevSection, curSection, L2 + 1);
    }
}
