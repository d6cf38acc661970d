// The straight sweep of a section grid into layers of 20-node hexahedra.
#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

// Sweeps a section grid along one direction into n layers of bricks, or merely counts what that
// would make when model is null. A layer puts middle nodes in M and top nodes in T above the
// bottom grid B, joins the three into elements, and then T serves as the next B. Counting adds to
// nodeCount and elementCount without resetting them and leaves the section as it was. After a
// build the section holds the top grid, so a further sweep can go on from there. In both modes
// thickness is left at the last layer's value.
void CSolidMeshBuilder::ExtrudeHexLayers(CGridModel* model, CNodeGrid& section, std::int32_t n, float& thickness,
                                         float ratio, std::int32_t material, float angle, bool reverse,
                                         std::int32_t nodeBits, std::int32_t elementBits)
{
    // A layer of no or negative thickness would turn its elements inside out.
    if (!(thickness > 0.0f))
        ThrowText("Нарушение дипазона");
    // Both default types are needed for building, while a counting call has no model to ask.
    if (model != nullptr && (model->GetNodeType(1) == nullptr || model->GetElementType(1) == nullptr))
        ThrowText("Нарушение дипазона");
    const std::int32_t R = section.GetRows(), C = section.GetCols();
    CVector3D d = CVector3D::UnitZ;
    d.RotateAboutAxes(angle, 0.0f, 0.0f);
    CNodeGrid B(section), M, T;
    for (std::int32_t k = 1; k <= n; ++k) {
        const float h = thickness;
        M.SetSize(R, C);
        T.SetSize(R, C);
        for (std::int32_t i = 0; i < R; ++i) {
            for (std::int32_t j = 0; j < C; ++j) {
                // The centre of a face has no node in a 20-node brick.
                if (i % 2 != 0 && j % 2 != 0)
                    continue;
                // The last row of a ring is its first row.
                const bool closed = i == R - 1 && R > 1 && B.At(i, j) != nullptr && B.At(i, j) == B.At(0, j);
                // Corners get a node at half height and one on top, edge middles just the top one:
                // an open 3 x 3 section takes 4 * 2 + 4 = 12 nodes a layer.
                const bool mid = i % 2 == 0 && j % 2 == 0;
                // Row 0 of this layer is already filled, so its nodes can be shared. T then closes
                // in the same way, and the test holds for the next layer too.
                if (closed) {
                    if (mid)
                        M.At(i, j) = M.At(0, j);
                    T.At(i, j) = T.At(0, j);
                    continue;
                }
                if (model == nullptr) {
                    nodeCount += mid ? 2 : 1;
                    continue;
                }
                const CGridNode* bottom = B.At(i, j);
                if (bottom == nullptr)
                    ThrowText("Индекс вне диапазона");
                if (mid)
                    M.At(i, j) = StoreNode(*model, bottom->coords + d * (h * 0.5f), "Нарушение дипазона");
                T.At(i, j) = StoreNode(*model, bottom->coords + d * h, "Нарушение дипазона");
            }
            if (model != nullptr && C > 0) {
                for (CNodeGrid* g : {&T, &M}) {
                    // Odd rows of M are empty, as they have no corners.
                    if (g == &M && i % 2 != 0)
                        continue;
                    if (CGridNode* first = g->At(i, 0))
                        first->meshCode |= kRowFirstBit;
                    if (CGridNode* last = g->At(i, C - 1))
                        last->meshCode |= kRowLastBit;
                }
            }
        }
        // Elements span two rows and two columns, so a section to be built needs odd sizes for r +
        // 2 and c + 2 to exist.
        for (std::int32_t r = 0; r < R - 1; r += 2)
            for (std::int32_t c = 0; c < C - 1; c += 2) {
                if (model == nullptr) {
                    ++elementCount;
                    continue;
                }
                CGridNode* const nodes[20] = {
                    T.At(r, c),         B.At(r, c),         B.At(r + 2, c),     T.At(r + 2, c),
                    T.At(r, c + 2),     B.At(r, c + 2),     B.At(r + 2, c + 2), T.At(r + 2, c + 2),
                    T.At(r, c + 1),     B.At(r, c + 1),     B.At(r + 2, c + 1), T.At(r + 2, c + 1),
                    M.At(r, c),         B.At(r + 1, c),     M.At(r + 2, c),     T.At(r + 1, c),
                    M.At(r, c + 2),     B.At(r + 1, c + 2), M.At(r + 2, c + 2), T.At(r + 1, c + 2)};
                CBaseFE* element = NewSolidOnNodes(20, nodes);
                if (reverse)
                    element->Invert();
                StoreElement(*model, element, material, "Нарушение дипазона");
                // The extra element bits mark the top layer; zero or a negative value marks
                // nothing.
                if (k == n && elementBits > 0)
                    element->flags |= elementBits;
                if (c == 0)
                    element->flags |= 0x2000;
                else if (c == C - 3)
                    element->flags |= 0x1000;
            }
        if (model != nullptr)
            B.Assign(T);
        // Skipped after the last layer, so the caller gets back the thickness really used there: 2
        // with ratio 1.5 and n = 3 gives layers of 2, 3 and 4.5 and returns 4.5.
        if (k != n)
            thickness *= ratio;
    }
    if (model == nullptr || n < 1)
        return;
    section.Assign(B);
    if (nodeBits > 0)
        for (std::int32_t i = 0; i < R; ++i)
            for (std::int32_t j = 0; j < C; ++j)
                if (CGridNode* node = section.At(i, j))
                    node->meshCode |= nodeBits;
}
