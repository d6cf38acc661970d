// One layer of 20-node hexahedra on a section grid that halves the elements
// along its rows: four fine elements below a bent middle surface, two coarse
// ones above it reaching the top.
#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
// The heights of the middle and quarter nodes over the section, by row.
float MiddleHeight(std::int32_t i, float t)
{
    // The middle surface lies at half height, climbs through 0.75t at rows 3 and 5 of each eight
    // and meets the top at row 4, where BuildTransitionLayer uses the top node itself instead of
    // this height.
    const std::int32_t e = i % 8;
    return e == 3 || e == 5 ? 0.75f * t : 0.5f * t;
}

float QuarterHeight(std::int32_t i, float t)
{
    // Half the height of the middle surface at the same row, which puts the node midway up a fine
    // element's side; at row 4 that is 0.5t because the middle surface reaches t there.
    const std::int32_t e = i % 8;
    return e == 4 ? 0.5f * t : e == 3 || e == 5 ? 0.375f * t : 0.25f * t;
}
} // namespace

void CSolidMeshBuilder::BuildTransitionLayer(CGridModel* model, CNodeGrid& G, float t, std::int32_t material,
                                             float angle, bool rowBits, bool reverse, std::int32_t rotationKind,
                                             std::int32_t rotationCount)
{
    const std::int32_t R = G.GetRows(), C = G.GetCols();
    // Four fine elements meet two coarse ones, so the rows come in eights.
    if (R < 9 || (R - 1) % 8 != 0 || C < 3 || C % 2 == 0 || !(t > 0.0f))
        ThrowText("Нарушение дипазона");
    // A null model asks for a count: nodeCount and elementCount are raised and nothing is created,
    // so no types are needed.
    if (model != nullptr && (model->GetNodeType(1) == nullptr || model->GetElementType(1) == nullptr))
        ThrowText("Нарушение дипазона");
    // With R = 9, k8 is 1, h is 2 and the top grid T gets 5 rows; row tau of T stands over row 2 *
    // tau of G.
    const std::int32_t k8 = (R - 1) / 8, h = (R - 1) / 2 - 2 * k8, TR = 2 * h + 1;
    CVector3D d = CVector3D::UnitZ;
    d.RotateAboutAxes(angle, 0.0f, 0.0f);
    CNodeGrid T(TR, C), M(R, C), Q(R, C);

    // Base nodes are read in a counting run too, so G must already hold its nodes then.
    const auto base = [&](std::int32_t i, std::int32_t j) -> const CVector3D& {
        const CGridNode* node = G.At(i, j);
        if (node == nullptr)
            ThrowText("Индекс вне диапазона");
        return node->coords;
    };
    // A node of the work grid at [row][col] over G row gRow; a closed grid
    // takes its first row's or first column's node instead.
    const auto make = [&](CNodeGrid& into, std::int32_t row, std::int32_t col, std::int32_t gRow,
                          const CVector3D& point) {
        // Sharing avoids doubled nodes where the grid closes, and returning before the count keeps
        // both modes in step. Row 0 and column 0 must be made before the last ones, as the loops
        // below do.
        if (row == into.GetRows() - 1 && G.At(R - 1, col) != nullptr && G.At(R - 1, col) == G.At(0, col)) {
            into.At(row, col) = into.At(0, col);
            return;
        }
        if (col == C - 1 && G.At(gRow, C - 1) != nullptr && G.At(gRow, C - 1) == G.At(gRow, 0)) {
            into.At(row, col) = into.At(row, 0);
            return;
        }
        if (model == nullptr) {
            ++nodeCount;
            return;
        }
        CGridNode* node = StoreNode(*model, point, "Нарушение дипазона");
        into.At(row, col) = node;
        // The marked sides are the first and last rows of G, or else its first and last columns.
        // If that direction is closed, the last side borrows its nodes above and they keep just
        // the first bit.
        if (rowBits) {
            if (gRow == 0)
                node->meshCode |= kRowFirstBit;
            if (gRow == R - 1)
                node->meshCode |= kRowLastBit;
        } else {
            if (col == 0)
                node->meshCode |= kRowFirstBit;
            if (col == C - 1)
                node->meshCode |= kRowLastBit;
        }
    };
    const auto store = [&](CGridNode* const (&nodes)[20], std::int32_t c, std::int32_t firstRow, std::int32_t lastRow) {
        if (model == nullptr) {
            ++elementCount;
            return;
        }
        CBaseFE* element = NewSolidOnNodes(20, nodes);
        StoreElement(*model, element, material, "Нарушение дипазона");
        if (reverse)
            element->Invert();
        if (rotationKind != 0 && rotationCount != 0)
            element->RotateNodes(rotationKind, rotationCount);
        // Element flags follow the same choice of sides. With C = 3 the one element column is both
        // first and last; the first test wins and it gets 0x2000 alone.
        if (rowBits) {
            if (firstRow == 0)
                element->flags |= 0x2000;
            else if (firstRow == lastRow)
                element->flags |= 0x1000;
        } else {
            if (c == 0)
                element->flags |= 0x2000;
            else if (c == C - 3)
                element->flags |= 0x1000;
        }
    };

    for (std::int32_t tau = 0; 2 * tau < R && tau < 4 * k8 + 1; ++tau) {
        const std::int32_t i = 2 * tau;
        // Odd rows of T carry midside nodes of the coarse elements, so odd columns get a node just
        // where i is a multiple of 4.
        for (std::int32_t j = 0; j < C; ++j)
            if (j % 2 == 0 || i % 4 == 0)
                make(T, tau, j, i, base(i, j) + d * t);
    }
    for (std::int32_t i = 0; i < R; ++i)
        for (std::int32_t j = 0; j < C; ++j) {
            if (i % 2 == 0 && j % 2 == 0)
                make(Q, i, j, i, base(i, j) + d * QuarterHeight(i, t));
            // Row 4 of each eight makes no middle node but borrows the top one, so T has to be
            // filled first. Cells odd in both directions stay empty, as a 20-node element has no
            // node there.
            if (i % 8 != 4 && (i % 2 == 0 || j % 2 == 0))
                make(M, i, j, i, base(i, j) + d * MiddleHeight(i, t));
            else if (i % 8 == 4 && model != nullptr)
                M.At(i, j) = T.At(i / 2, j);
        }
    for (std::int32_t r = 0; r < R - 1; r += 2)
        for (std::int32_t c = 0; c < C - 1; c += 2) {
            if (model == nullptr) {
                ++elementCount;
                continue;
            }
            // Corners of side c, corners of side c + 2, the midsides between the two sides, then
            // the midsides around each side in corner order.
            CGridNode* const nodes[20] = {
                M.At(r, c),         G.At(r, c),         G.At(r + 2, c),     M.At(r + 2, c),
                M.At(r, c + 2),     G.At(r, c + 2),     G.At(r + 2, c + 2), M.At(r + 2, c + 2),
                M.At(r, c + 1),     G.At(r, c + 1),     G.At(r + 2, c + 1), M.At(r + 2, c + 1),
                Q.At(r, c),         G.At(r + 1, c),     Q.At(r + 2, c),     M.At(r + 1, c),
                Q.At(r, c + 2),     G.At(r + 1, c + 2), Q.At(r + 2, c + 2), M.At(r + 1, c + 2)};
            store(nodes, c, r, R - 3);
        }
    // The fine elements have already taken their nodes from Q, so its rows at multiples of 8 are
    // reused for midsides between the middle surface and the top, at 0.75t. Run earlier, this
    // would give the fine elements the wrong nodes.
    for (std::int32_t i0 = 0; i0 < R && i0 / 2 < TR; i0 += 8)
        for (std::int32_t j = 0; j < C; j += 2) {
            CVector3D mean;
            if (model != nullptr)
                mean = (M.At(i0, j)->coords + T.At(i0 / 2, j)->coords) * 0.5f;
            make(Q, i0, j, i0, mean);
        }
    for (std::int32_t i0 = 0; i0 < R - 1 && i0 / 2 < 2 * h; i0 += 4) {
        const std::int32_t tau0 = i0 / 2;
        // Coarse elements come in mirrored pairs. Over rows 0 to 8 of G the first has middle
        // corners at 0 and 2 under top rows 0 and 4, the second at 6 and 8 under 4 and 8. The
        // upright side takes its midside from Q, the sloped one from M at row 3 or 5.
        const bool first = tau0 % 4 == 0;
        for (std::int32_t c = 0; c < C - 1; c += 2) {
            if (model == nullptr) {
                ++elementCount;
                continue;
            }
            CGridNode* corner[4][3], *edge[4][2];
            for (std::int32_t s = 0; s < 3; ++s) {
                const std::int32_t k = c + s;
                corner[0][s] = T.At(tau0, k);
                corner[1][s] = M.At(first ? i0 : i0 + 2, k);
                corner[2][s] = M.At(first ? i0 + 2 : i0 + 4, k);
                corner[3][s] = T.At(tau0 + 2, k);
                if (s == 1)
                    continue;
                edge[0][s / 2] = first ? Q.At(i0, k) : M.At(i0 + 1, k);
                edge[1][s / 2] = M.At(first ? i0 + 1 : i0 + 3, k);
                edge[2][s / 2] = first ? M.At(i0 + 3, k) : Q.At(i0 + 4, k);
                edge[3][s / 2] = T.At(tau0 + 1, k);
            }
            CGridNode* nodes[20];
            for (int p = 0; p < 4; ++p) {
                nodes[p] = corner[p][0];
                nodes[4 + p] = corner[p][2];
                nodes[8 + p] = corner[p][1];
                nodes[12 + p] = edge[p][0];
                nodes[16 + p] = edge[p][1];
            }
            store(nodes, c, i0, R - 5);
        }
    }
    // The top becomes the base for the next layer, its rows reduced from 17 to 9, for example. A
    // counting run leaves G unchanged.
    if (model != nullptr)
        G.Assign(T);
}
