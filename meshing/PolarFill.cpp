// The swept fill of a run pipe's wall about Z between two ring grids: rows
// placed in developed coordinates so that they may twist from face to face,
// nodes and elements appended to the model's tables.
#include <cmath>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NumberFields.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
constexpr double HalfPi = 1.5707963267948966;

// An empty position throws, so a hole met while reading a grid through here stops the fill instead
// of passing on a null.
const CVector3D& Coords(const CNodeGrid& grid, std::int32_t i, std::int32_t j)
{
    const CGridNode* node = grid.At(i, j);
    if (node == nullptr)
        ThrowText("Индекс вне диапазона");
    return node->coords;
}

// Developed coordinates (z, s) of the grid's node on the cylinder of radius r.
void Unrolled(const CNodeGrid& grid, std::int32_t i, std::int32_t j, float r, float& z, float& s)
{
    const CVector3D& p = Coords(grid, i, j);
    UnrollCylinderPoint(r, p.x, p.y, p.z, &z, &s);
}

// The arc from s to t the short way round: the developed coordinate jumps
// by a full turn where the angle wraps at -y.
float ShortWay(float s, float t, float r)
{
    // With r = 50 a turn is 314.16. From s = 10 to t = 300 the plain difference of 290 exceeds
    // half a turn, so the result is -24.16.
    const double turn = 4.0 * HalfPi * r;
    double d = static_cast<double>(t) - s;
    if (d > 0.5 * turn)
        d -= turn;
    else if (d < -0.5 * turn)
        d += turn;
    return static_cast<float>(d);
}

// The angle of developed coordinate s on the cylinder of radius r.
float AngleAt(float s, float r)
{
    // The angle falls as s grows: s = 0 lies at 90 degrees, on +y, and with r = 50 an s of 78.54
    // lies at angle 0.
    return static_cast<float>(HalfPi - static_cast<double>(s) / r);
}

CVector3D OnCylinder(float r, float angle, float z)
{
    CVector3D p;
    p.SetCylindrical(r, angle, z);
    return p;
}
} // namespace

// A and B are matched position by position. The shape checks come first, then the model's tables
// are grown, then count layers are made from A towards B. Inner faces get new nodes, while the
// first and last layers use the nodes of A and B themselves. The caller's step is advanced once a
// layer and stays changed on return.
void CSolidMeshBuilder::FillBetweenGridsPolar(CGridModel* model, float outerRadius, float wallThickness,
                                              const CNodeGrid& A, const CNodeGrid& B, std::int32_t kind,
                                              float* step, const float* ratio, std::int32_t count,
                                              std::int32_t outerMaterial, std::int32_t innerMaterial,
                                              float bandThickness, std::int32_t bandColumns, std::int32_t /*unused*/,
                                              const CElementAttachList* attachments)
{
    const std::int32_t rows = A.GetRows(), cols = A.GetCols();
    if (rows <= 0 || cols <= 0)
        ThrowText("Индекс вне диапазона");
    if (B.GetRows() != rows || B.GetCols() != cols)
        ThrowText("Различная размерность матриц");
    const bool quadratic = kind == 2;
    const std::int32_t t = quadratic ? 2 : 1, g = bandColumns, L = cols - 1;
    const float Ri = outerRadius - wallThickness, Ro = outerRadius;
    // The walk must land on the band's edge in every row and leave columns
    // beyond it; the ring's rows pair up into elements.
    const bool badBand = g < 0 || (g > 0 && ((quadratic && g % 2 != 0) || g >= L));
    // Quadratic elements take two columns each, so their column count must be odd too: 5 columns
    // make two elements. The negated comparisons also turn away NaN.
    const bool badShape = rows % 2 == 0 || (quadratic && cols % 2 == 0) || !(Ri > 0.0f) || !(wallThickness > 0.0f);
    if (model == nullptr || step == nullptr || ratio == nullptr || count < 1 || badBand || badShape)
        ThrowText("Нарушение дипазона");
    // Two faces at one height leave no length to share out.
    for (std::int32_t i = 0; i < rows; ++i) {
        float zA, zB, s;
        Unrolled(A, i, 0, Ri, zA, s);
        Unrolled(B, i, 0, Ri, zB, s);
        if (zA == zB)
            ThrowText("Нарушение дипазона");
    }
    // On a quadratic face the odd rows hold only mid-edge nodes, so they skip the odd columns.
    const auto sCol = [&](std::int32_t i) { return quadratic && i % 2 != 0 ? 2 : 1; };
    const auto up = [](std::int32_t a, std::int32_t b) { return (a + b - 1) / b; };

    nodeCount = 0;
    elementCount = 0;
    for (std::int32_t p = 1; p <= count && rows >= 2; ++p) {
        // The last face is B and needs no new nodes. With linear elements, 33 rows and 5 columns,
        // an inner face counts 160 nodes, a mid-plane 80 and a layer's elements 64; the last row
        // is left out because it repeats row 0.
        if (p < count)
            nodeCount += (rows - 1) * up(cols, t);
        for (std::int32_t i = 0; i < rows - 1; i += 2) {
            nodeCount += up(cols, t);
            if (cols >= 2)
                elementCount += up(cols - 1, t);
        }
    }
    nextNode = model->nodes.GetCount();
    nextElement = model->elements.GetCount();
    if (nodeCount != 0)
        model->GrowNodeArray(nextNode + nodeCount);
    if (elementCount != 0)
        model->GrowElementArray(nextElement + elementCount);

    CNodeType* nodeType = model->GetNodeType(1);
    CElementType* elementType = model->GetElementType(1);
    if (nodeType == nullptr || elementType == nullptr)
        ThrowText("Нарушение дипазона");
    const bool down = Coords(A, 0, 0).z < 0.0f;
    const float fraction = bandThickness / wallThickness;
    // These find the middle of the columns beyond the band, for the element flags. With linear
    // elements, g = 0 and L = 5, r is 1 and column 2, the middle one, gets bit 2. With L = 4, r is
    // 0 and the middle falls between elements, so column 1 gets bit 4 and column 2 gets bit 8.
    const std::int32_t r = (L - g) % 2, m = (g + L) / 2, mm = m / t;

    // Places a row of nodes from E0 to EL in equal steps, or in two runs of equal steps when there
    // is a band. A wall of 10 with a band of 2, g = 2 and L = 6 gets nodes at depths 0, 1, 2, 4,
    // 6, 8 and 10.
    const auto walkRow = [&](CNodeGrid& into, std::int32_t i, const CVector3D& E0, const CVector3D& EL,
                             std::int32_t by) {
        CVector3D v = (EL - E0) / static_cast<float>(L), G;
        if (g > 0) {
            G = E0 + (EL - E0) * fraction;
            v = (G - E0) / static_cast<float>(g);
        }
        CVector3D W = E0;
        for (std::int32_t k = 0; k < cols; k += by) {
            auto* node = new CGridNode(model);
            node->SetCoords(W.x, W.y, W.z);
            node->SetNodeType(nodeType);
            model->AddNode(node);
            into.At(i, k) = node;
            if (k == 0)
                node->meshCode |= kRowFirstBit;
            W = W + v * static_cast<float>(by);
            if (g > 0 && k + by == g)
                v = (EL - G) / static_cast<float>(L - g);
        }
    };
    const auto closeRing = [&](CNodeGrid& grid) {
        // The last row points at row 0's own nodes, so the ring closes without a doubled seam.
        for (std::int32_t k = 0; k < cols; ++k)
            grid.At(rows - 1, k) = grid.At(0, k);
    };

    CNodeGrid current(A), next, mid;
    float S = 0.0f;
    for (std::int32_t p = 1; p <= count; ++p) {
        const float h = *step;
        *step = h * *ratio;
        // S is the signed distance from A. A step of 10 and a ratio of 1.2 put faces at 10 and 22;
        // with count = 3 the third face is B wherever it lies, and the caller's step is left at
        // 17.28.
        S = down ? S - h : S + h;
        if (p < count) {
            next.SetSize(rows, cols);
            if (rows >= 2) {
                for (std::int32_t i = 0; i + 1 < rows; ++i) {
                    float zA, sA, zB, sB;
                    Unrolled(A, i, 0, Ri, zA, sA);
                    Unrolled(B, i, 0, Ri, zB, sB);
                    const float z = zA + S;
                    // The twist is shared out by height: a quarter of the way from zA to zB the
                    // row has turned through a quarter of its arc. The angle comes from the inner
                    // surface alone, so both ends of the new row lie on one radius and at one
                    // height.
                    const float s = ShortWay(sA, sB, Ri) * S / (zB - zA) + sA;
                    const float angle = AngleAt(s, Ri);
                    walkRow(next, i, OnCylinder(Ri, angle, z), OnCylinder(Ro, angle, z), sCol(i));
                }
                closeRing(next);
            }
        } else {
            next.Assign(B);
        }
        mid.SetSize(rows, cols);
        if (rows >= 2) {
            for (std::int32_t i = 0; i + 1 < rows; i += 2) {
                float z1, s1, z2, s2, w1, u1, w2, u2;
                Unrolled(current, i, 0, Ri, z1, s1);
                Unrolled(next, i, 0, Ri, z2, s2);
                Unrolled(current, i, L, Ro, w1, u1);
                Unrolled(next, i, L, Ro, w2, u2);
                // Inner and outer ends are halved separately because the rows of A and B need not
                // be radial. Halving the arc instead of the chord keeps the mid nodes on the
                // cylinders.
                const CVector3D E0 = OnCylinder(Ri, AngleAt(s1 + ShortWay(s1, s2, Ri) * 0.5f, Ri), (z1 + z2) * 0.5f);
                const CVector3D EL = OnCylinder(Ro, AngleAt(u1 + ShortWay(u1, u2, Ro) * 0.5f, Ro), (w1 + w2) * 0.5f);
                walkRow(mid, i, E0, EL, t);
            }
            closeRing(mid);
        }
        if (rows >= 2 && cols >= 2) {
            const CNodeGrid &C = current, &X = next, &D = mid;
            for (std::int32_t Y = 0; Y + 2 <= rows - 1; Y += 2)
                for (std::int32_t k = 0; k < L; k += t) {
                    CBaseFE* element = nullptr;
                    if (quadratic) {
                        CGridNode* const nodes[20] = {
                            X.At(Y, k),         X.At(Y + 2, k),     C.At(Y + 2, k),     C.At(Y, k),
                            X.At(Y, k + 2),     X.At(Y + 2, k + 2), C.At(Y + 2, k + 2), C.At(Y, k + 2),
                            X.At(Y, k + 1),     X.At(Y + 2, k + 1), C.At(Y + 2, k + 1), C.At(Y, k + 1),
                            X.At(Y + 1, k),     D.At(Y + 2, k),     C.At(Y + 1, k),     D.At(Y, k),
                            X.At(Y + 1, k + 2), D.At(Y + 2, k + 2), C.At(Y + 1, k + 2), D.At(Y, k + 2)};
                        element = NewSolidOnNodes(20, nodes);
                    } else {
                        // Here the element is quadratic along the surface but linear through the
                        // wall: each of eight surface positions gives one node at column k and one
                        // at k + 1.
                        const CNodeGrid* const from[8] = {&X, &X, &C, &C, &X, &D, &C, &D};
                        const std::int32_t row[8] = {Y, Y + 2, Y + 2, Y, Y + 1, Y + 2, Y + 1, Y};
                        CGridNode* nodes[16];
                        for (int n = 0; n < 8; ++n) {
                            nodes[2 * n] = from[n]->At(row[n], k);
                            nodes[2 * n + 1] = from[n]->At(row[n], k + 1);
                        }
                        element = NewSolidOnNodes(16, nodes);
                    }
                    element->materialNumber = k < g ? innerMaterial : outerMaterial;
                    // The last two layers go without this bit: with count = 5, layers 1 to 3 have
                    // it.
                    std::int32_t bits = p <= count - 2 ? 1 : 0;
                    const std::int32_t j = k / t;
                    if (r != 0) {
                        if (j == mm)
                            bits |= 2;
                    } else {
                        if (j + 1 == mm)
                            bits |= 4;
                        if (j == mm)
                            bits |= 8;
                    }
                    if (k + t >= L)
                        bits |= 0x1000;
                    element->flags = bits;
                    model->AddElement(element);
                    element->SetElementType(elementType);
                    // The node lists name the far face first, so a downward sweep mirrors the
                    // element's node order and it has to be inverted.
                    if (down)
                        element->Invert();
                    if (k == 0)
                        element->flags |= 0x2000;
                    // Each element of the layer that ends on B takes the attachments, whatever its
                    // column.
                    if (p == count && attachments != nullptr) {
                        if (element->winklerList == nullptr)
                            element->winklerList = new CElementAttachList(element);
                        element->winklerList->CopyWinklerFaces(*attachments);
                    }
                }
        }
        current.Assign(next);
    }
}
