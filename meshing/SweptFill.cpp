// The graded swept fill from one node grid towards another, in 20- or
// 16-node solids, with an inner band of its own material across the wall.
#include <algorithm>
#include <vector>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

void CSolidMeshBuilder::FillBetweenGrids(CGridModel* model, const CNodeGrid& A, const CNodeGrid& B,
                                         std::int32_t kind, float* step0, float* stepL, std::int32_t count,
                                         std::int32_t outerMaterial, std::int32_t innerMaterial, float wallThickness,
                                         float bandThickness, std::int32_t bandColumns, const CVector3D* direction,
                                         std::int32_t trailingLayers)
{
    const std::int32_t rows = A.GetRows(), cols = A.GetCols();
    if (rows <= 0 || cols <= 0)
        ThrowText("Индекс вне диапазона");
    if (B.GetRows() != rows || B.GetCols() != cols)
        ThrowText("Различная размерность матриц");
    const bool quadratic = kind == 2;
    const std::int32_t t = quadratic ? 2 : 1;
    const std::int32_t g = bandColumns;
    // The walk must land on the band's edge in every row (odd rows of the
    // 20-node kind step by two) and leave columns beyond it.
    const bool badBand = g < 0 || (g > 0 && ((quadratic && g % 2 != 0) || g >= cols - 1 || !(wallThickness > 0.0f)));
    const bool badShape = rows % 2 == 0 || (quadratic && cols % 2 == 0);
    if (model == nullptr || direction == nullptr || step0 == nullptr || stepL == nullptr || count < 1 || badBand ||
        badShape || model->GetNodeType(1) == nullptr || model->GetElementType(1) == nullptr)
        ThrowText("Нарушение дипазона");
    const std::int32_t L = cols - 1;
    const bool closed = rows > 1 && A.At(0, 0) != nullptr && A.At(0, 0) == A.At(rows - 1, 0);
    const std::int32_t R = closed ? rows - 1 : rows;
    const bool faces = !(closed && rows < 2);
    const auto sCol = [&](std::int32_t i) { return quadratic && i % 2 != 0 ? 2 : 1; };

    nodeCount = 0;
    elementCount = 0;
    for (std::int32_t p = 1; p <= count; ++p) {
        if (p < count && faces)
            for (std::int32_t i = 0; i < R; ++i)
                nodeCount += (cols - 1) / sCol(i) + 1;
        if (faces)
            for (std::int32_t i = 0; i < R; i += 2)
                nodeCount += (cols - 1) / t + 1;
        if (rows >= 2 && cols >= 2)
            for (std::int32_t i = 0; i < rows - 1; i += 2)
                elementCount += (cols - 2) / t + 1;
    }
    ReserveCounted(*model);

    if (cols > 1)
        for (std::int32_t k = 0; k < cols; ++k) {
            if (CGridNode* first = A.At(0, k))
                first->meshCode |= kFirstRowBit;
            if (CGridNode* last = A.At(rows - 1, k))
                last->meshCode |= kLastRowBit;
        }
    const auto at = [](const CNodeGrid& grid, std::int32_t i, std::int32_t j) -> const CVector3D& {
        const CGridNode* node = grid.At(i, j);
        if (node == nullptr)
            ThrowText("Индекс вне диапазона");
        return node->coords;
    };
    const bool graded = *step0 != 0.0f && *stepL != 0.0f;
    std::vector<float> d0(static_cast<std::size_t>(rows)), dL(static_cast<std::size_t>(rows));
    std::vector<float> s0(static_cast<std::size_t>(rows), *step0), sL(static_cast<std::size_t>(rows), *stepL);
    std::vector<float> q0(static_cast<std::size_t>(rows), 1.0f), qL(static_cast<std::size_t>(rows), 1.0f);
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        d0[r] = at(B, i, 0).y - at(A, i, 0).y;
        dL[r] = at(B, i, L).y - at(A, i, L).y;
        if (graded) {
            q0[r] = SolveGeometricRatio(count, *step0, d0[r]);
            qL[r] = SolveGeometricRatio(count, *stepL, dL[r]);
        }
    }
    const CVector3D dir = *direction;
    // The nodes of one row from E0 to EL, every `step` columns.
    const auto walkRow = [&](CNodeGrid& into, std::int32_t i, const CVector3D& E0, const CVector3D& EL,
                             std::int32_t step) {
        CVector3D v = g == 0 ? (EL - E0) / static_cast<float>(L) : CVector3D();
        CVector3D G;
        if (g > 0) {
            G = E0 + (EL - E0) * (bandThickness / wallThickness);
            v = (G - E0) / static_cast<float>(g);
        }
        CVector3D W = E0;
        for (std::int32_t k = 0; k < cols; k += step) {
            CGridNode* node = StoreNode(*model, W, "Узел занят");
            into.At(i, k) = node;
            if (k == 0)
                node->meshCode |= kRowFirstBit;
            if (k == L)
                node->meshCode |= kRowLastBit;
            if (i == 0)
                node->meshCode |= kFirstRowBit;
            if (i == rows - 1)
                node->meshCode |= kLastRowBit;
            W = W + v * static_cast<float>(step);
            if (g > 0 && k + step == g)
                v = (EL - G) / static_cast<float>(L - g);
        }
    };
    const auto copyFirstRow = [&](CNodeGrid& grid) {
        for (std::int32_t k = 0; k < cols; ++k)
            grid.At(rows - 1, k) = grid.At(0, k);
    };

    CNodeGrid current(A), next, mid;
    for (std::int32_t p = 1; p <= count; ++p) {
        if (p < count) {
            next.SetSize(rows, cols);
            if (faces) {
                for (std::int32_t i = 0; i < R; ++i) {
                    const std::size_t r = static_cast<std::size_t>(i);
                    CVector3D E0, EL;
                    if (graded) {
                        EL = at(current, i, L) + dir * sL[r];
                        E0 = at(current, i, 0) + dir * (sL[r] * d0[r] / dL[r]);
                        s0[r] *= q0[r];
                        sL[r] *= qL[r];
                    } else {
                        E0 = at(current, i, 0) + dir * (d0[r] / static_cast<float>(count));
                        EL = at(current, i, L) + dir * (dL[r] / static_cast<float>(count));
                    }
                    walkRow(next, i, E0, EL, sCol(i));
                }
                if (closed)
                    copyFirstRow(next);
            }
        } else {
            next.Assign(B);
        }
        mid.SetSize(rows, cols);
        if (faces) {
            for (std::int32_t i = 0; i < R; i += 2) {
                const CVector3D E0 = (at(current, i, 0) + at(next, i, 0)) * 0.5f;
                const CVector3D EL = (at(current, i, L) + at(next, i, L)) * 0.5f;
                walkRow(mid, i, E0, EL, t);
            }
            if (closed)
                copyFirstRow(mid);
        }
        if (rows >= 2 && cols > 1) {
            const std::int32_t m = (L + g) / 2, mm = m / t;
            const CNodeGrid &C = current, &X = next, &D = mid;
            for (std::int32_t Y = 0; Y + 2 <= rows - 1; Y += 2)
                for (std::int32_t k = 0; k < L; k += t) {
                    CBaseFE* element = nullptr;
                    if (quadratic) {
                        CGridNode* const nodes[20] = {
                            X.At(Y + 2, k),     X.At(Y, k),     C.At(Y, k),         C.At(Y + 2, k),
                            X.At(Y + 2, k + 2), X.At(Y, k + 2), C.At(Y, k + 2),     C.At(Y + 2, k + 2),
                            X.At(Y + 2, k + 1), X.At(Y, k + 1), C.At(Y, k + 1),     C.At(Y + 2, k + 1),
                            X.At(Y + 1, k),     D.At(Y, k),     C.At(Y + 1, k),     D.At(Y + 2, k),
                            X.At(Y + 1, k + 2), D.At(Y, k + 2), C.At(Y + 1, k + 2), D.At(Y + 2, k + 2)};
                        element = NewSolidOnNodes(20, nodes);
                    } else {
                        const CNodeGrid* const from[8] = {&X, &X, &C, &C, &X, &D, &C, &D};
                        const std::int32_t row[8] = {Y + 2, Y, Y, Y + 2, Y + 1, Y, Y + 1, Y + 2};
                        CGridNode* nodes[16];
                        for (int n = 0; n < 8; ++n) {
                            nodes[2 * n] = from[n]->At(row[n], k);
                            nodes[2 * n + 1] = from[n]->At(row[n], k + 1);
                        }
                        element = NewSolidOnNodes(16, nodes);
                    }
                    StoreElement(*model, element, k < g ? innerMaterial : outerMaterial, "Элемент занят");
                    std::int32_t bits = 0;
                    if (p <= count - trailingLayers)
                        bits |= 1;
                    const std::int32_t j = k / t;
                    if ((L - g) % 2 != 0) {
                        if (j == mm)
                            bits |= 2;
                    } else {
                        if (j + 1 == mm)
                            bits |= 4;
                        if (j == mm)
                            bits |= 8;
                    }
                    if (k == 0)
                        bits |= 0x2000;
                    if (k >= L - t)
                        bits |= 0x1000;
                    element->flags |= bits;
                }
        }
        if (p < count)
            current.Assign(next);
    }
    if (graded) {
        *step0 = *std::max_element(s0.begin(), s0.begin() + R);
        *stepL = *std::max_element(sL.begin(), sL.begin() + R);
    }
}
