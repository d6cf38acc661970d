// Layers of 20-node hexahedra between two facing node grids, their inner
// and outer edges on circular arcs.
#include <cmath>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

// Fills the space between two facing node grids with stacked layers of bricks. BuildHexLayers
// counts the nodes and elements first, with the same skips its building loops use, then walks from
// grid A to grid B, the far nodes of one layer becoming the near nodes of the next. For a row,
// ArcPointByMidpoint gives the points on the inner and outer edge by passing a circle through both
// ends and a middle point; the columns between lie on the straight line joining those two points.
// The counts must be final before ReserveCounted, and a layer's nodes must exist before its
// elements.
CVector3D ArcPointByMidpoint(const CVector3D& P, const CVector3D& Q, const CVector3D& C, float t)
{
    const CVector3D M = (P + Q) * 0.5f;
    const float w = (M - C).Length();
    const float L = (Q - P).Length();
    // A middle point on the chord means no bulge: the arc is a straight line, and the division by
    // wd below would fail.
    if (w == 0.0f)
        return P + (Q - P) * t;
    // Radius from the chord and the arc's height: a chord of 8 with height 2 gives (4 + 16) * 0.5
    // / 2 = 5, so the centre lies 5 from C, 3 beyond the chord.
    const double wd = w, half = 0.5 * static_cast<double>(L);
    const float R = static_cast<float>((wd * wd + half * half) * 0.5 / wd);
    const CVector3D O = C + Normalize(M - C) * R;
    const CVector3D u1 = Normalize(P - O);
    const CVector3D u2 = Normalize(Q - O);
    // The angle between the end directions is scaled by t, so t = 0 returns P and t = 1 returns Q.
    const float theta = SafeAcos(DotProduct(u1, u2)) * t;
    // Opposite ends (a half circle) leave no plane by the ends alone: the
    // middle point gives it.
    const CVector3D across = CrossProduct(u1, u2);
    const CVector3D toMiddle = Normalize(C - O);
    // v is perpendicular to u1 in the plane of the arc and points towards u2, so a growing angle
    // moves from P to Q.
    const CVector3D v = across.Length() > 1e-6f ? Normalize(CrossProduct(across, u1))
                                                : Normalize(toMiddle - u1 * DotProduct(toMiddle, u1));
    return O + u1 * (R * std::cos(theta)) + v * (R * std::sin(theta));
}

void CSolidMeshBuilder::BuildHexLayers(CGridModel* model, const CNodeGrid& A, const CNodeGrid& B, float innerFirst,
                                       float innerEnd, float outerFirst, float outerEnd, std::int32_t count,
                                       std::int32_t material, CNodeGrid* side, std::int32_t /*unused*/)
{
    const std::int32_t rows = A.GetRows(), cols = A.GetCols();
    // B may be larger than A; the part of it that matches A's size is what gets joined.
    if (rows <= 0 || cols <= 0 || B.GetRows() < rows || B.GetCols() < cols)
        ThrowText("Индекс вне диапазона");
    // Even sizes have no corner at their last row or column; the counts
    // would not match what is made.
    if (model == nullptr || rows % 2 == 0 || cols % 2 == 0 || count < 1 || model->GetNodeType(1) == nullptr ||
        model->GetElementType(1) == nullptr)
        ThrowText("Нарушение дипазона");
    // A column is closed when its last row holds the very same node as its first, as in a ring.
    // Such a last row must reuse row 0's nodes, or the ring would be split by a double seam.
    const auto closedAt = [&](std::int32_t k) {
        return rows > 1 && A.At(rows - 1, k) != nullptr && A.At(rows - 1, k) == A.At(0, k);
    };

    nodeCount = 0;
    elementCount = 0;
    // For 3 x 3 open grids and count 2, each layer has 4 middle nodes and the one new plane has 3
    // + 2 + 3 = 8, so 16 nodes and 2 elements. The last plane is B itself and adds nothing.
    for (std::int32_t p = 1; p <= count; ++p) {
        for (std::int32_t i = 0; i < rows; i += 2)
            for (std::int32_t k = 0; k < cols; k += 2)
                if (!(i == rows - 1 && closedAt(k)))
                    ++nodeCount;
        if (p < count)
            for (std::int32_t i = 0; i < rows; ++i)
                for (std::int32_t k = 0; k < cols; k += i % 2 == 0 ? 1 : 2)
                    if (!(i == rows - 1 && closedAt(k)))
                        ++nodeCount;
        if (cols >= 2)
            for (std::int32_t i = 0; i < rows - 1; i += 2)
                elementCount += (cols - 2) / 2 + 1;
    }
    ReserveCounted(*model);

    CNodeGrid current(A), next, mid;
    const std::int32_t L = cols - 1;
    if (side != nullptr) {
        // Even columns of side are the layer planes and odd ones the middles between them: column
        // 0 comes from A, 2 * count from B. In odd rows the middle columns get no node here.
        side->SetSize(rows, 2 * count + 1);
        for (std::int32_t i = 0; i < rows; ++i) {
            side->At(i, 0) = A.At(i, L);
            side->At(i, 2 * count) = B.At(i, L);
        }
    }
    for (std::int32_t k = 0; k < cols; ++k)
        for (const CNodeGrid* g : {&A, &B}) {
            if (CGridNode* first = g->At(0, k))
                first->meshCode |= kFirstRowBit;
            if (CGridNode* last = g->At(rows - 1, k))
                last->meshCode |= kLastRowBit;
        }
    const float innerStep = (innerEnd - innerFirst) / static_cast<float>(rows);
    const float outerStep = (outerEnd - outerFirst) / static_cast<float>(rows);
    const auto at = [](const CNodeGrid& g, std::int32_t i, std::int32_t j) -> const CVector3D& {
        const CGridNode* node = g.At(i, j);
        if (node == nullptr)
            ThrowText("Индекс вне диапазона");
        return node->coords;
    };
    const auto rowBits = [&](std::int32_t i, CGridNode* node) {
        if (i == 0)
            node->meshCode |= kFirstRowBit;
        if (i == rows - 1)
            node->meshCode |= kLastRowBit;
    };
    for (std::int32_t p = 1; p <= count; ++p) {
        const float tMid = static_cast<float>(2 * p - 1) * 0.5f / static_cast<float>(count);
        const float tNext = static_cast<float>(p) / static_cast<float>(count);
        // The bulges start afresh in each layer, so a given row has the same arcs through the
        // whole stack.
        float inner = innerFirst, outer = outerFirst;
        mid.SetSize(rows, cols);
        // The last layer ends on B's own nodes, which ties the stack to whatever already uses
        // them.
        if (p == count)
            next.Assign(B);
        else
            next.SetSize(rows, cols);
        for (std::int32_t i = 0; i < rows; ++i) {
            // Two directions between the row's corner points give the normal of the plane in which
            // its arcs lie.
            const CVector3D d1 = Normalize(at(A, i, 0) - at(B, i, L));
            const CVector3D d2 = Normalize(at(B, i, L) - at(A, i, L));
            const CVector3D n = Normalize(CrossProduct(d1, d2));
            const auto edge = [&](std::int32_t j, float t) {
                const CVector3D& P = at(A, i, j);
                const CVector3D& Q = at(B, i, j);
                const CVector3D s = Normalize(CrossProduct(Normalize(Q - P), n));
                const CVector3D M = (P + Q) * 0.5f;
                // The signs differ so that positive values bulge both edges away from the strip
                // between them; negative ones pull them in.
                const CVector3D middle = j == 0 ? M + s * inner : M - s * outer;
                return ArcPointByMidpoint(P, Q, middle, t);
            };
            const auto fraction = [&](std::int32_t k) {
                // A single column has no width to divide by, so it stays on the inner edge.
                return L > 0 ? static_cast<float>(k) / static_cast<float>(L) : 0.0f;
            };
            if (i % 2 == 0) {
                const CVector3D E0 = edge(0, tMid), E1 = edge(L, tMid);
                // Middle nodes exist at brick corners alone, hence even rows and even columns.
                for (std::int32_t k = 0; k < cols; k += 2) {
                    if (i == rows - 1 && closedAt(k)) {
                        mid.At(i, k) = mid.At(0, k);
                        continue;
                    }
                    CGridNode* node = StoreNode(*model, E0 + (E1 - E0) * fraction(k), "Не то");
                    mid.At(i, k) = node;
                    rowBits(i, node);
                }
                if (CGridNode* first = mid.At(i, 0))
                    first->meshCode |= kRowFirstBit;
                if (CGridNode* last = mid.At(i, L))
                    last->meshCode |= kRowLastBit;
                if (side != nullptr)
                    side->At(i, 2 * p - 1) = mid.At(i, L);
            }
            if (p < count) {
                const CVector3D E0 = edge(0, tNext), E1 = edge(L, tNext);
                // Even rows carry corners and edge middles; odd rows carry just the edge middles
                // between two corner rows. The face centre at odd row and odd column is never
                // made.
                for (std::int32_t k = 0; k < cols; k += i % 2 == 0 ? 1 : 2) {
                    CGridNode* node = nullptr;
                    if (i == rows - 1 && closedAt(k))
                        node = next.At(0, k);
                    else
                        node = StoreNode(*model, E0 + (E1 - E0) * fraction(k), "Не то");
                    next.At(i, k) = node;
                    if (node != nullptr)
                        rowBits(i, node);
                }
                if (CGridNode* first = next.At(i, 0))
                    first->meshCode |= kRowFirstBit;
                if (CGridNode* last = next.At(i, L))
                    last->meshCode |= kRowLastBit;
                if (side != nullptr)
                    side->At(i, 2 * p) = next.At(i, L);
            }
            inner += innerStep;
            outer += outerStep;
        }
        const CNodeGrid &C = current, &X = next, &D = mid;
        for (std::int32_t Y = 0; Y + 2 < rows; Y += 2)
            for (std::int32_t k = 0; k + 2 < cols; k += 2) {
                // Corners come first, four at column k and four at k + 2, then the edge middles
                // along the columns, then those around the two end faces. The order fixes the
                // brick's shape and orientation, so keep it in step with NewSolidOnNodes.
                CGridNode* const nodes[20] = {
                    X.At(Y, k),     C.At(Y, k),         C.At(Y + 2, k),     X.At(Y + 2, k),
                    X.At(Y, k + 2), C.At(Y, k + 2),     C.At(Y + 2, k + 2), X.At(Y + 2, k + 2),
                    X.At(Y, k + 1), C.At(Y, k + 1),     C.At(Y + 2, k + 1), X.At(Y + 2, k + 1),
                    D.At(Y, k),     C.At(Y + 1, k),     D.At(Y + 2, k),     X.At(Y + 1, k),
                    D.At(Y, k + 2), C.At(Y + 1, k + 2), D.At(Y + 2, k + 2), X.At(Y + 1, k + 2)};
                CBaseFE* element = NewSolidOnNodes(20, nodes);
                StoreElement(*model, element, material, "Не то");
                element->flags |= 1;
                // With cols = 3 the single element is both first and last; the first-column flag
                // wins.
                if (k == 0)
                    element->flags |= 0x2000;
                else if (k == cols - 3)
                    element->flags |= 0x1000;
            }
        current.Assign(next);
    }
}
