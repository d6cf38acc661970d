// The section in the builder's grid turned through a full, optionally
// tilted turn about Z into a closed ring of 20-node hexahedra, with the
// grids of its first and last section rows in every plane.
#include <cmath>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
// One half step: back out of the tilt, about Z, into the tilt again.
CVector3D HalfStep(const CVector3D& p, float tilt, float s, float c)
{
    CVector3D v = p;
    // s and c belong to half a sector, so two calls move a point one full sector.
    v.RotateAboutAxes(-tilt, 0.0f, 0.0f);
    v = CVector3D(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
    v.RotateAboutAxes(tilt, 0.0f, 0.0f);
    return v;
}

const CGridNode& SectionNode(const CNodeGrid& g, std::int32_t i, std::int32_t k)
{
    const CGridNode* node = g.At(i, k);
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return *node;
}
} // namespace

// With a null model only nodeCount and elementCount grow and the end grids stay untouched.
// Otherwise grid is overwritten plane by plane and ends up holding the model's nodes of the first
// plane. R and C must be odd, so that corner nodes fall on the last row and column.
void CSolidMeshBuilder::RevolveRing(CGridModel* model, std::int32_t sectors, std::int32_t material,
                                    CNodeGrid& firstEnd, CNodeGrid& lastEnd, float tilt, bool direction)
{
    if (sectors < 1)
        ThrowText("Нарушение дипазона");
    const std::int32_t R = grid.GetRows(), C = grid.GetCols();
    // Odd rows carry nodes only in even columns, as a 20-node hexahedron has none at the centre of
    // its faces.
    const auto stride = [](std::int32_t i) { return i % 2 == 0 ? 1 : 2; };
    if (model == nullptr) {
        std::int32_t all = 0, mids = 0;
        for (std::int32_t i = 0; i < R; ++i)
            for (std::int32_t k = 0; k < C; k += stride(i)) {
                ++all;
                if (i % 2 == 0 && k % 2 == 0)
                    ++mids;
            }
        // A closed ring has as many section planes as sectors. A 3 by 3 section has 8 nodes, 4 of
        // them corners, so 8 sectors take 8 * (8 + 4) = 96 nodes and 8 elements.
        nodeCount += sectors * (all + mids);
        if (R >= 2 && C >= 2)
            elementCount += sectors * ((R - 1) / 2) * ((C - 1) / 2);
        return;
    }
    if (model->GetNodeType(1) == nullptr || model->GetElementType(1) == nullptr)
        ThrowText("Нарушение дипазона");

    const float delta = static_cast<float>(6.283185307179586 / (2.0 * sectors)) * (direction ? 1.0f : -1.0f);
    const float s = std::sin(delta), c = std::cos(delta);
    firstEnd.SetSize(2 * sectors + 1, C);
    lastEnd.SetSize(2 * sectors + 1, C);
    // grid is the current plane, D the one halfway, X the next, and F keeps the first for closing
    // the ring.
    CNodeGrid F(R, C), X(R, C), D(R, C);

    for (std::int32_t i = 0; i < R; ++i)
        for (std::int32_t k = 0; k < C; k += stride(i)) {
            CVector3D p = SectionNode(grid, i, k).coords;
            p.RotateAboutAxes(tilt, 0.0f, 0.0f);
            CGridNode* node = StoreNode(*model, p, "Нарушение дипазона");
            grid.At(i, k) = node;
            F.At(i, k) = node;
        }
    // The section's own nodes are all replaced now.
    FreeSectionNodes();

    for (std::int32_t j = 0; j < sectors; ++j) {
        for (std::int32_t i = 0; i < R; ++i) {
            for (std::int32_t k = 0; k < C; k += stride(i)) {
                const CVector3D M = HalfStep(grid.At(i, k)->coords, tilt, s, c);
                if (i % 2 == 0 && k % 2 == 0)
                    D.At(i, k) = StoreNode(*model, M, "Нарушение дипазона");
                // The last sector ends on the first plane's own nodes, which closes the ring
                // without duplicates or a rounding gap.
                if (j < sectors - 1)
                    X.At(i, k) = StoreNode(*model, HalfStep(M, tilt, s, c), "Нарушение дипазона");
                else
                    X.At(i, k) = F.At(i, k);
            }
            if (C > 0) {
                // The first plane gets its marks in the last sector, when X holds F's nodes.
                X.At(i, 0)->meshCode |= kRowFirstBit;
                X.At(i, C - 1)->meshCode |= kRowLastBit;
                if (i % 2 == 0) {
                    D.At(i, 0)->meshCode |= kRowFirstBit;
                    D.At(i, C - 1)->meshCode |= kRowLastBit;
                }
            }
        }
        for (std::int32_t k = 0; k < C && R > 0; ++k) {
            firstEnd.At(2 * j, k) = grid.At(0, k);
            firstEnd.At(2 * j + 1, k) = D.At(0, k);
            lastEnd.At(2 * j, k) = grid.At(R - 1, k);
            lastEnd.At(2 * j + 1, k) = D.At(R - 1, k);
        }
        if (R >= 2 && C >= 2)
            for (std::int32_t Y = 0; Y + 2 <= R - 1; Y += 2)
                for (std::int32_t k = 0; k + 2 <= C - 1; k += 2) {
                    CNodeGrid& P = grid;
                    CGridNode* const nodes[20] = {
                        X.At(Y, k),         X.At(Y + 2, k),     P.At(Y + 2, k),     P.At(Y, k),
                        X.At(Y, k + 2),     X.At(Y + 2, k + 2), P.At(Y + 2, k + 2), P.At(Y, k + 2),
                        X.At(Y, k + 1),     X.At(Y + 2, k + 1), P.At(Y + 2, k + 1), P.At(Y, k + 1),
                        X.At(Y + 1, k),     D.At(Y + 2, k),     P.At(Y + 1, k),     D.At(Y, k),
                        X.At(Y + 1, k + 2), D.At(Y + 2, k + 2), P.At(Y + 1, k + 2), D.At(Y, k + 2)};
                    CBaseFE* element = NewSolidOnNodes(20, nodes);
                    // Turning the other way mirrors the element, so its node order is inverted to
                    // match.
                    if (!direction)
                        element->Invert();
                    StoreElement(*model, element, material, "Нарушение дипазона");
                    // k runs over even columns up to C - 3, so with C = 5 the elements at k = 0
                    // and k = 2 take the two edge flags.
                    if (k == 0)
                        element->flags |= 0x2000;
                    else if (k == C - 3)
                        element->flags |= 0x1000;
                }
        // Must follow the end grids and the elements, which still read the current plane from
        // grid.
        grid.Assign(X);
    }
    // Row 2 * sectors repeats row 0, so the end grids read as closed strips.
    for (std::int32_t k = 0; k < C; ++k) {
        firstEnd.At(2 * sectors, k) = firstEnd.At(0, k);
        lastEnd.At(2 * sectors, k) = lastEnd.At(0, k);
    }
}
