// The block operations' shared sweep: three sections in turn (the last
// corner section, the middle one and the new corner one), one layer of
// 20-node hexahedra from each completed triple, the middle section giving
// the mid-side nodes along the sweep.
#include "HexBlocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BaseFE.h"
#include "ElementType.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodePatches.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "TextError.h"

namespace {
constexpr const char* GridError = "Индекс вне диапазона";
constexpr const char* TableError = "Нарушение дипазона";

// The three sections of a sweep; their storage is reused in turn.
class TSectionRing {
public:
    // S0 and S2 trade places through the indices, while the middle section stays in grid 1. A
    // reference taken before Advance keeps its grid but then stands for the other role.
    CNodeGrid& S0() { return grids[first]; }
    CNodeGrid& M() { return grids[1]; }
    CNodeGrid& S2() { return grids[last]; }
    // The new corner section becomes the last one; the old last one is
    // filled next.
    void Advance() { std::swap(first, last); }

private:
    CNodeGrid grids[3];
    int first = 0, last = 2;
};

// The section positions of node layer w: every row and column of a corner
// layer but the odd-odd ones; even-even ones alone in a middle layer.
template <class F>
void VisitSection(int rows, int cols, int w, F&& visit)
{
    // In a 3 x 5 section a corner layer visits 5 + 3 + 5 = 13 positions and a middle layer 3 + 3 =
    // 6. Two corner layers and one middle layer thus hold the 32 nodes of two neighbouring
    // elements. Rows are visited in ascending order and each is finished before the next, which
    // SweepGrid relies on.
    const int s = w % 2 == 0 ? 1 : 2;
    for (int i = 0; i < rows; i += s) {
        const int step = i % 2 == 0 ? s : 2;
        for (int j = 0; j < cols; j += step)
            visit(i, j);
    }
}

// One layer of elements over the R x C section; `wanted` appends each to
// the lists of the faces it touches.
template <class F>
void MakeLayer(TSectionRing& ring, int R, int C, CElementType* type, const CElementOrientation& orientation, F&& wanted)
{
    // Checked before the loops, so a missing type or model stops the work before any element of
    // the layer exists.
    if (type == nullptr || type->model == nullptr)
        ThrowText(TableError);
    CNodeGrid &s0 = ring.S0(), &m = ring.M(), &s2 = ring.S2();
    // An element spans three rows and three columns. Fewer than three in either direction make no
    // elements, and with an even count the last row or column is not used: R = 4 gives r = 0 only.
    for (int r = 0; r + 2 <= R - 1; r += 2)
        for (int c = 0; c + 2 <= C - 1; c += 2) {
            // The order is fixed by the element's numbering: four corners on S0, four on S2, the
            // four mid-side nodes along the sweep, then the mid-side nodes of the S0 edges and
            // those of the S2 edges. Each group goes round the section in the same direction.
            const CGridNode* nodes[20] = {
                s0.At(r, c),     s0.At(r + 2, c),     s0.At(r + 2, c + 2),     s0.At(r, c + 2),
                s2.At(r, c),     s2.At(r + 2, c),     s2.At(r + 2, c + 2),     s2.At(r, c + 2),
                m.At(r, c),      m.At(r + 2, c),      m.At(r + 2, c + 2),      m.At(r, c + 2),
                s0.At(r + 1, c), s0.At(r + 2, c + 1), s0.At(r + 1, c + 2), s0.At(r, c + 1),
                s2.At(r + 1, c), s2.At(r + 2, c + 1), s2.At(r + 1, c + 2), s2.At(r, c + 1)};
            // An element never names a node that is not there.
            for (const CGridNode* node : nodes)
                if (node == nullptr)
                    ThrowText(GridError);
            // Allocated only after all 20 nodes are known to exist, so the throw above leaks
            // nothing. The element stores node positions, not pointers.
            auto* element = new CIPFE_20_6;
            for (int k = 0; k < 20; ++k)
                element->nodeNumbers[static_cast<std::size_t>(k)] = nodes[k]->GetPosition();
            CNodeTransform turn;
            turn.mirror = orientation.invert;
            // The axis and turn arrays have three entries, so a larger count must not get through;
            // a negative one means no rotations.
            turn.count = std::clamp(orientation.count, 0, 3);
            for (int k = 0; k < 3; ++k) {
                turn.axes[k] = orientation.axis[k];
                turn.steps[k] = orientation.turns[k];
            }
            element->ApplyNodeTransform(turn);
            // From here the element belongs to the model; the face lists filled through `wanted`
            // only point to it.
            type->model->AddElement(element);
            element->SetElementType(type);
            element->materialNumber = type->KMAT;
            element->flags = 1;
            wanted(element, r, c);
        }
}

// A null list means the caller did not ask for that face.
void Put(CElementList* list, CBaseFE* element, bool touches)
{
    if (list != nullptr && touches)
        list->Append(element);
}

// Returns a reference into the node, valid only as long as the node is, and throws instead of
// dereferencing an empty grid position.
const CVector3D& PointOf(const CGridNode* node)
{
    if (node == nullptr)
        ThrowText(GridError);
    return node->coords;
}

// Extrusion and revolution: every layer made from the grid's starting
// nodes by `at` (node layer J), the grid left holding the far face.
template <class F>
void SweepGrid(CNodeGrid& grid, int n, CNodeType* nodeType, CElementType* elementType,
               const CElementOrientation& orientation, const TBlockSides& sides, const TBlockLists& lists, F&& at)
{
    const int rows = grid.GetRows(), cols = grid.GetCols();
    // A negative n counts as zero layers. The side grids then still get their one column of
    // starting nodes, because it is written before the early return.
    const int layers = std::max(n, 0);
    // n layers have 2n + 1 node layers, counting the middle ones: three layers need seven columns.
    const auto size = [&](CNodeGrid* side, int edge) {
        if (side != nullptr)
            side->SetSize(edge, 2 * layers + 1);
    };
    size(sides.column0, rows);
    size(sides.lastColumn, rows);
    size(sides.row0, cols);
    size(sides.lastRow, cols);
    for (int i = 0; i < rows && (sides.column0 != nullptr || sides.lastColumn != nullptr); ++i) {
        if (sides.column0 != nullptr)
            sides.column0->At(i, 0) = grid.At(i, 0);
        if (sides.lastColumn != nullptr)
            sides.lastColumn->At(i, 0) = grid.At(i, cols - 1);
    }
    for (int j = 0; j < cols && (sides.row0 != nullptr || sides.lastRow != nullptr); ++j) {
        if (sides.row0 != nullptr)
            sides.row0->At(j, 0) = grid.At(0, j);
        if (sides.lastRow != nullptr)
            sides.lastRow->At(j, 0) = grid.At(rows - 1, j);
    }
    if (layers == 0)
        return;
    // Each layer is placed from the starting nodes and not from the layer before it, so position
    // errors do not build up from layer to layer. The copy keeps those nodes available while the
    // last layer overwrites the grid.
    const CNodeGrid start(grid);
    TSectionRing ring;
    ring.S0().Assign(grid);
    for (int J = 1; J <= 2 * layers; ++J) {
        CNodeGrid& section = J % 2 == 1 ? ring.M() : ring.S2();
        section.SetSize(rows, cols);
        int lastRow = -1;
        // Hands a finished row's two end nodes to the side grids. It runs when the visit moves on
        // to another row, and once more after the visit for the final row; earlier, the node in
        // the last column would not be set yet.
        const auto closeRow = [&](int i) {
            if (sides.column0 != nullptr)
                sides.column0->At(i, J) = section.At(i, 0);
            if (sides.lastColumn != nullptr)
                sides.lastColumn->At(i, J) = section.At(i, cols - 1);
        };
        VisitSection(rows, cols, J, [&](int i, int j) {
            if (lastRow >= 0 && i != lastRow)
                closeRow(lastRow);
            lastRow = i;
            CGridNode* node = MakePatchNode(nodeType, at(PointOf(start.At(i, j)), J));
            section.At(i, j) = node;
            if (i == 0 && sides.row0 != nullptr)
                sides.row0->At(j, J) = node;
            if (i == rows - 1 && sides.lastRow != nullptr)
                sides.lastRow->At(j, J) = node;
            // Only the final node layer goes back to the caller's grid, leaving it ready as the
            // start of a following block.
            if (J == 2 * layers)
                grid.At(i, j) = node;
        });
        if (lastRow >= 0)
            closeRow(lastRow);
        // An odd J has filled only the middle section, so elements wait for the corner section
        // after it.
        if (J % 2 == 1)
            continue;
        // The last element in a direction starts three positions before the end: seven columns
        // give c = 0, 2, 4, and 4 is 7 - 3. The tests are independent, so an element at a block
        // edge enters several lists, and a single layer is both first and last.
        MakeLayer(ring, rows, cols, elementType, orientation, [&](CBaseFE* e, int r, int c) {
            Put(lists.firstLayer, e, J == 2);
            Put(lists.lastLayer, e, J == 2 * layers);
            Put(lists.column0, e, c == 0);
            Put(lists.row0, e, r == 0);
            Put(lists.lastColumn, e, c == cols - 3);
            Put(lists.lastRow, e, r == rows - 3);
        });
        // Must follow MakeLayer: the section just used as the far side becomes the near side of
        // the next layer, so neighbouring layers share its nodes.
        ring.Advance();
    }
}
} // namespace

// Only the last link is stored; the first is last->next, so appending takes constant time and
// still keeps the order. A lone link points to itself.
void CElementList::Append(CBaseFE* element)
{
    auto* link = new Link{nullptr, element};
    if (last == nullptr) {
        link->next = link;
    } else {
        link->next = last->next;
        last->next = link;
    }
    last = link;
    ++count;
}

// Deletes the links but not the elements. The first link is saved and the circle cut before the
// walk, which otherwise would never meet a null and would return to freed links.
void CElementList::Clear()
{
    if (last != nullptr) {
        Link* link = last->next;
        last->next = nullptr;
        while (link != nullptr) {
            Link* next = link->next;
            delete link;
            link = next;
        }
    }
    last = nullptr;
    count = 0;
}

// Walks from the first link, so the cost grows with the index; a loop over the whole list is
// cheaper along the links themselves.
CBaseFE* CElementList::Get(std::int32_t index) const
{
    if (index < 0 || index >= count || last == nullptr)
        return nullptr;
    const Link* link = last->next;
    for (std::int32_t k = 0; k < index; ++k)
        link = link->next;
    return link->element;
}

void BuildLayeredBlock(const CNodeGrid& first, const CNodeGrid& last, int layers, CNodeType* nodeType,
                       CElementType* elementType, CElementOrientation orientation, const TBlockSides& sides,
                       const TBlockLists& lists)
{
    // A negative layer count leaves the side grids untouched, unlike zero, which still sizes and
    // fills the output ones.
    if (layers < 0)
        return;
    // Grids of 5 x 7 and 7 x 5 give a 5 x 5 block; rows and columns beyond that are ignored.
    const int R = std::min(first.GetRows(), last.GetRows()), C = std::min(first.GetCols(), last.GetCols());
    const int top = 2 * layers;
    // A side grid lends its nodes (given 1) or receives the block's (0).
    const auto given = [](const CNodeGrid* side) { return side != nullptr && side->given == 1; };
    // A side whose `given` is neither 0 nor 1 is neither read nor filled.
    const auto output = [](const CNodeGrid* side) { return side != nullptr && side->given == 0; };
    // Fills the two end columns of an output side from the end grids. The sweep below skips them,
    // since its last section is taken whole from `last` and its first from `first`.
    const auto prepare = [&](CNodeGrid* side, int edge, auto&& fromFirst, auto&& fromLast) {
        if (!output(side))
            return;
        side->SetSize(edge, top + 1);
        for (int k = 0; k < edge; ++k) {
            side->At(k, 0) = fromFirst(k);
            side->At(k, top) = fromLast(k);
        }
    };
    prepare(
        sides.column0, R, [&](int i) { return first.At(i, 0); }, [&](int i) { return last.At(i, 0); });
    prepare(
        sides.lastColumn, R, [&](int i) { return first.At(i, C - 1); }, [&](int i) { return last.At(i, C - 1); });
    prepare(
        sides.row0, C, [&](int j) { return first.At(0, j); }, [&](int j) { return last.At(0, j); });
    prepare(
        sides.lastRow, C, [&](int j) { return first.At(R - 1, j); }, [&](int j) { return last.At(R - 1, j); });
    if (layers == 0)
        return;
    TSectionRing ring;
    ring.S0().Assign(first);
    for (int w = 1; w <= top; ++w) {
        CNodeGrid& section = w % 2 == 1 ? ring.M() : ring.S2();
        // The closing section uses the nodes of `last` themselves, so the block is joined to
        // whatever else uses that grid.
        if (w == top) {
            section.Assign(last);
        } else {
            section.SetSize(R, C);
            VisitSection(R, C, w, [&](int i, int j) {
                CGridNode* node = nullptr;
                // Where two lent sides meet the first match wins, rows before columns, so both
                // should name the same nodes along that edge. A position on no lent side gets a
                // new node.
                if (i == 0 && given(sides.row0))
                    node = sides.row0->At(j, w);
                else if (i == R - 1 && given(sides.lastRow))
                    node = sides.lastRow->At(j, w);
                else if (j == 0 && given(sides.column0))
                    node = sides.column0->At(i, w);
                else if (j == C - 1 && given(sides.lastColumn))
                    node = sides.lastColumn->At(i, w);
                else {
                    // A straight line between the matching nodes of the end grids, divided into
                    // equal parts: with four layers top is 8, and w = 3 lies 3/8 of the way.
                    const CVector3D a = PointOf(first.At(i, j));
                    const CVector3D d = (PointOf(last.At(i, j)) - a) / static_cast<float>(top);
                    node = MakePatchNode(nodeType, a + d * static_cast<float>(w));
                }
                section.At(i, j) = node;
                // Separate tests, not a chain: a node on a block edge goes to both adjoining
                // output sides, including a node lent by a neighbouring side, so the outputs agree
                // along their common edges.
                if (i == 0 && output(sides.row0))
                    sides.row0->At(j, w) = node;
                if (i == R - 1 && output(sides.lastRow))
                    sides.lastRow->At(j, w) = node;
                if (j == 0 && output(sides.column0))
                    sides.column0->At(i, w) = node;
                if (j == C - 1 && output(sides.lastColumn))
                    sides.lastColumn->At(i, w) = node;
            });
        }
        if (w % 2 == 1)
            continue;
        MakeLayer(ring, R, C, elementType, orientation, [&](CBaseFE* e, int r, int c) {
            Put(lists.firstLayer, e, w == 2);
            Put(lists.lastLayer, e, w == top);
            Put(lists.column0, e, c == 0);
            Put(lists.row0, e, r == 0);
            Put(lists.lastColumn, e, c == C - 3);
            Put(lists.lastRow, e, r == R - 3);
        });
        ring.Advance();
    }
}

void BuildCornerBlock(const CNodeGrid& faceA, const CNodeGrid& faceB, const CNodeLine& edge, CNodeType* nodeType,
                      CElementType* elementType, CElementOrientation orientation, const TCornerOutputs& outputs,
                      const TCornerLists& lists)
{
    // Returns before any output is resized, so mismatched faces leave the caller's grids as they
    // were.
    if (faceA.GetCols() != faceB.GetCols())
        return;
    // Each section is a x b: face A supplies column 0, face B row 0. The last column runs from B's
    // last row to the edge line, and the last row runs there from A's last row. One section is
    // made for each of the m columns.
    const int a = faceA.GetRows(), b = faceB.GetRows(), m = faceA.GetCols();
    if (outputs.farFromB != nullptr) {
        outputs.farFromB->SetSize(a, m);
        for (int p = 0; p < m; ++p)
            outputs.farFromB->At(0, p) = faceB.At(b - 1, p);
    }
    if (outputs.farFromA != nullptr) {
        outputs.farFromA->SetSize(b, m);
        for (int p = 0; p < m; ++p)
            outputs.farFromA->At(0, p) = faceA.At(a - 1, p);
    }
    if (outputs.startSection != nullptr)
        outputs.startSection->SetSize(a, b);
    if (outputs.endSection != nullptr)
        outputs.endSection->SetSize(a, b);
    TSectionRing ring;
    CNodeLine alongA, alongB;
    for (int p = 0; p < m; ++p) {
        // Middle sections carry only corner positions, so their lines are filled at every second
        // place.
        const int s = p % 2 == 0 ? 1 : 2;
        CNodeGrid& section = p == 0 ? ring.S0() : p % 2 == 1 ? ring.M() : ring.S2();
        section.SetSize(a, b);
        // The far sides: from B's last row and from A's last row to the edge.
        alongA.Resize(0);
        alongA.Resize(a);
        // Both ends are set before FillNodeLine runs on the line. The far end is the same edge
        // node for alongA and alongB, so the two far sides meet in one node.
        alongA.At(0) = faceB.At(b - 1, p);
        alongA.At(a - 1) = edge.At(p);
        FillNodeLine(alongA, s, nodeType);
        for (int t = 0; t < a; t += s)
            section.At(t, b - 1) = alongA.At(t);
        alongB.Resize(0);
        alongB.Resize(b);
        alongB.At(0) = faceA.At(a - 1, p);
        alongB.At(b - 1) = edge.At(p);
        FillNodeLine(alongB, s, nodeType);
        for (int t = 0; t < b; t += s)
            section.At(a - 1, t) = alongB.At(t);
        // The faces' own nodes are written over column 0 and row 0, so the block is joined to A
        // and B and makes no copies there.
        for (int i = 0; i < a; ++i)
            section.At(i, 0) = faceA.At(i, p);
        for (int t = 0; t < b; ++t)
            section.At(0, t) = faceB.At(t, p);
        // Comes after all four sides of the section are in place, as the inside is filled from
        // what the section already holds.
        FillGridRows(section, nodeType);
        for (int t = 0; t < a && outputs.farFromB != nullptr; t += s)
            outputs.farFromB->At(t, p) = alongA.At(t);
        for (int t = 0; t < b && outputs.farFromA != nullptr; t += s)
            outputs.farFromA->At(t, p) = alongB.At(t);
        // Taken only now, so the start section, like the end section below, includes the nodes
        // filled inside.
        if (p == 0 && outputs.startSection != nullptr)
            outputs.startSection->Assign(section);
        if (p == m - 1 && outputs.endSection != nullptr)
            outputs.endSection->Assign(section);
        // Elements need a corner, a middle and another corner section, so the first step is
        // complete at p = 2. Five columns give two steps, at p = 2 and p = 4.
        if (p % 2 == 1 || p < 2)
            continue;
        MakeLayer(ring, a, b, elementType, orientation, [&](CBaseFE* e, int r, int c) {
            Put(lists.startStep, e, p == 2);
            Put(lists.endStep, e, p == m - 1);
            Put(lists.faceA, e, c == 0);
            Put(lists.faceB, e, r == 0);
            Put(lists.farFromB, e, c == b - 3);
            Put(lists.farFromA, e, r == a - 3);
        });
        ring.Advance();
    }
}

void BuildExtrudedBlock(CNodeGrid& grid, const CVector3D& along, float firstSize, float lastSize, CNodeType* nodeType,
                        CElementType* elementType, CElementOrientation orientation, const TBlockSides& sides,
                        const TBlockLists& lists)
{
    const float L = along.Length();
    const CVector3D u = Normalize(along);
    const float x = firstSize, a = lastSize;
    // No first size, or more layers than a model can hold, would leave the
    // block out without a word: refuse before anything is made.
    if (!(x > 0.0f) || !std::isfinite(x))
        ThrowText(TableError);
    // Ratio of a geometric series with first term x, last term a and sum L. For L = 10, x = 1 and
    // a = 3 it is 9/7; log 3 / log(9/7) + 1 is about 5.37, so five layers are made.
    const float w = (L - x) / (L - a);
    int n = 0;
    float q = 1.0f, thickness = 0.0f;
    // Refuses NaN and values of a million or more before the cast to int, and turns anything below
    // 1 into no layers.
    const auto count = [](double value) {
        if (!(value < 1.0e6))
            ThrowText(TableError);
        return value >= 1.0 ? static_cast<int>(value) : 0;
    };
    // Each test keeps the logarithms usable: a must be positive, and w positive, finite and not 1,
    // whose logarithm is a zero divisor. Anything else falls back to layers of about the first
    // size.
    if (a > 0.0f && w > 0.0f && w != 1.0f && std::isfinite(w)) {
        // Layers growing (or shrinking) by one ratio from x to the end of V.
        n = count(std::log(a / x) / std::log(w) + 1.0f);
        if (n >= 2) {
            // Truncating the count changes the sum, so the ratio is solved again for exactly n
            // layers. The first thickness and the total length hold, while the last thickness only
            // comes near a.
            q = SolveGeometricRatio(n, x, L);
            thickness = x;
        }
        // Without a usable ratio the block falls back to equal layers, and the zero thickness
        // tells the step below to compute them.
        if (n >= 2 && !(q > 0.0f))
            n = count(L / x), q = 1.0f, thickness = 0.0f;
    } else {
        n = count(L / x);
    }
    // Equal layers are stretched to fill the length: L = 10 with first size 3 gives three layers
    // of 3.33.
    if (n >= 1 && thickness == 0.0f)
        thickness = L / static_cast<float>(n), q = 1.0f;
    std::vector<float> heights(static_cast<std::size_t>(2 * n + 1), 0.0f);
    // H advances by half a thickness, so odd entries are layer middles and even ones layer ends.
    // The ratio is applied at a layer's end, before the next half is added: thickness 1 and ratio
    // 2 give 0.5, 1, 2, 3.
    float H = thickness / 2.0f;
    for (int J = 1; J <= 2 * n; ++J) {
        heights[static_cast<std::size_t>(J)] = H;
        if (J % 2 == 0)
            thickness *= q;
        H += thickness / 2.0f;
    }
    if (n >= 1)
        heights[static_cast<std::size_t>(2 * n)] = L; // the far face at the end of V
    SweepGrid(grid, n, nodeType, elementType, orientation, sides, lists,
              [&](const CVector3D& base, int J) { return base + u * heights[static_cast<std::size_t>(J)]; });
}

void BuildRevolvedBlock(CNodeGrid& grid, float angle, int layers, CNodeType* nodeType, CElementType* elementType,
                        CElementOrientation orientation, const TBlockSides& sides)
{
    const int n = std::max(layers, 0);
    std::vector<float> angles(static_cast<std::size_t>(2 * n + 1), 0.0f);
    if (n > 0) {
        // One node layer is half an element layer: 90 degrees in three layers gives steps of 15
        // degrees, with the elements 30 degrees wide.
        const float half = (angle / static_cast<float>(n)) * 0.5f;
        float at = half;
        for (int J = 1; J <= 2 * n; ++J, at += half)
            angles[static_cast<std::size_t>(J)] = at;
    }
    // Passes empty element lists, so this block reports no face elements. The base point is copied
    // because the rotation changes the point it is called on, and each angle is measured from the
    // starting grid.
    SweepGrid(grid, n, nodeType, elementType, orientation, sides, TBlockLists{}, [&](const CVector3D& base, int J) {
        CVector3D p = base;
        p.RotateAboutAxis(CVector3D::Origin, CVector3D::UnitZ, angles[static_cast<std::size_t>(J)]);
        return p;
    });
}
