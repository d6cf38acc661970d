// The patch operations (lines, grid rows, grids between lines, four-sided
// patches) and the blocks of 20-node hexahedra: creation order, positions,
// counts, given side grids shared between two blocks, the graded extrusion
// and the revolution, every block through the mesh check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "Cp1251Assert.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "HexBlocks.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodePatches.h"
#include "NodeType.h"
#include "TextError.h"

namespace {
using Cell = std::pair<int, int>;

// Gives each test a fresh model with one node type, one element type and one material. Positions
// in the model count from 1 in order of creation, and the tests lean on that: they read the count
// before a call and expect the first new node at count + 1.
class Blocks : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture never deletes the types and the material it creates here. After the Add
        // calls it keeps plain pointers to the two types only, to pass them to the operations
        // under test.
        type = new CNodeType(&model);
        type->digits[0] = 3;
        model.AddNodeType(type);
        elementType = new CElementType(20846, &model);
        elementType->IN1 = elementType->IN2 = 333;
        elementType->pointCount = 27;
        elementType->KMAT = 1;
        model.AddElementType(elementType);
        auto* steel = new CMaterialIso;
        steel->properties[CMaterialIso::E] = 200000.0f;
        steel->properties[CMaterialIso::NU] = 0.3f;
        model.AddMaterial(steel);
    }
    // Each call adds a node to the model, because the type was built on it. A test must therefore
    // make its input nodes before it takes the count it compares with.
    CGridNode* Node(float x, float y, float z) { return MakePatchNode(type, CVector3D(x, y, z)); }
    // A corner-layer grid of rows x cols nodes at place(i, j); odd-odd
    // positions stay empty.
    CNodeGrid Grid(int rows, int cols, const std::function<CVector3D(int, int)>& place)
    {
        // Nodes are made row by row, and place is called only for the positions that get one. A 3
        // x 3 grid makes 8 nodes (9 less the centre), a 5 x 5 grid 21 (25 less four odd-odd
        // positions).
        CNodeGrid grid(rows, cols);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (i % 2 == 0 || j % 2 == 0) {
                    const CVector3D p = place(i, j);
                    grid.At(i, j) = Node(p.x, p.y, p.z);
                }
        return grid;
    }
    // Also the position of the node made last, since positions start at 1. A node number above an
    // earlier value of this count thus belongs to a node made after it.
    int Nodes() const { return model.nodes.GetCount(); }
    int Elements() const { return model.elements.GetCount(); }
    // The mesh check of the whole model: every element's Jacobian
    // positive, no coincident or unused node, every inner face on two
    // elements and a closed outer surface.
    TMeshReport ExpectSoundMesh()
    {
        // The check covers everything in the model, not only the block just built. Nodes left from
        // an earlier case, or input nodes that no element uses, would make the unused count
        // nonzero, so looping tests empty the model first.
        EXPECT_TRUE(model.LinkAndNumber());
        const TMeshReport r = CheckMesh(model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(0, r.coincident);
        EXPECT_EQ(0, r.unused);
        EXPECT_EQ(0, r.overShared);
        EXPECT_EQ(0, r.openEdges);
        return r;
    }
    // The null check leaves only this helper when it fails, so the calling test goes on. The
    // tolerance is absolute; the revolution tests pass 1e-5 because sines and cosines in float do
    // not come out as closely as straight interpolation.
    static void ExpectAt(const CGridNode* node, float x, float y, float z, float tol = 1e-6f)
    {
        ASSERT_NE(nullptr, node);
        EXPECT_NEAR(x, node->coords.x, tol);
        EXPECT_NEAR(y, node->coords.y, tol);
        EXPECT_NEAR(z, node->coords.z, tol);
    }

    CGridModel model;
    CNodeType* type = nullptr;
    CElementType* elementType = nullptr;
};

// Runs f and returns the text of the CTextError it throws, or an empty string if it returns
// normally, so an error that never came shows up as a text mismatch. Exceptions of other types
// pass through to the test framework.
template <class F>
std::string Thrown(F&& f)
{
    try {
        f();
    } catch (const CTextError& e) {
        return e.Text();
    }
    return {};
}
} // namespace

TEST_F(Blocks, FillNodeLineByStride)
{
    // The two end entries are set beforehand and only entries strictly between them may be filled,
    // at multiples of the stride. The list gives both which entries are filled and the order in
    // which their nodes are made.
    struct Case {
        int count, stride;
        std::vector<int> filled; // entries made, in order
    };
    // With 5 entries, stride 2 fills only entry 2, because 4 is the end. Stride 4 lands on the end
    // at once and stride 7 beyond it, so neither makes a node. Lines of two entries and of one
    // have nothing between their ends.
    const Case cases[] = {{5, 1, {1, 2, 3}}, {5, 2, {2}}, {5, 4, {}}, {5, 7, {}}, {2, 1, {}}, {1, 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " by " + std::to_string(c.stride));
        CNodeLine line;
        line.Resize(c.count);
        line.At(0) = Node(0, 0, 0);
        // For a line of one entry this replaces the node set just above. Both nodes are already
        // made, so the count taken next includes them.
        line.At(c.count - 1) = Node(4, 8, -4);
        const int before = Nodes();
        FillNodeLine(line, c.stride, type);
        ASSERT_EQ(before + static_cast<int>(c.filled.size()), Nodes());
        for (std::size_t k = 0; k < c.filled.size(); ++k) {
            const CGridNode* node = line.At(c.filled[k]);
            EXPECT_EQ(before + 1 + static_cast<int>(k), node->GetPosition()) << "made in order";
            // The fraction goes by index, not by stride: entry 2 of 5 has t = 2/4 and lies at (2,
            // 4, -2). A line of one entry would divide by zero here, but its list is empty and the
            // loop body never runs.
            const float t = static_cast<float>(c.filled[k]) / static_cast<float>(c.count - 1);
            ExpectAt(node, 4 * t, 8 * t, -4 * t);
        }
        // Entries the stride steps over must stay null, such as 1 and 3 for stride 2.
        for (int i = 1; i < c.count - 1; ++i)
            if (std::find(c.filled.begin(), c.filled.end(), i) == c.filled.end()) {
                EXPECT_EQ(nullptr, line.At(i)) << i;
            }
    }
    // A line with no entries is an error, whereas lines of one or two entries are accepted and
    // left as they are.
    CNodeLine empty;
    EXPECT_TEXT_EQ("Нарушение дипазона", Thrown([&] { FillNodeLine(empty, 1, type); }));
}

TEST_F(Blocks, FillGridRowsMakesCornerOrMiddleLayers)
{
    struct Case {
        int size;
        bool entry10; // [1][0] set
        std::vector<Cell> made;
    };
    // With the odd rows' ends set, a corner layer results: the inner positions except the odd-odd
    // ones, row by row. Without them only the even-even position [2][2] is filled, as a middle
    // layer needs. The only inner position of a 3 x 3 grid is odd-odd, so nothing is made.
    const Case cases[] = {
        {5, true, {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
        {5, false, {{2, 2}}},
        {3, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.entry10 ? " with [1][0]" : " without [1][0]"));
        CNodeGrid grid(c.size, c.size);
        const int last = c.size - 1;
        for (int i = 0; i < c.size; ++i)
            if (i % 2 == 0 || c.entry10) {
                grid.At(i, 0) = Node(0, static_cast<float>(i), 0);
                // The right end rises with the row number, so every row but row 0 slants and a
                // wrong fraction shows in z. For size 5, position [2][1] has t = 1/4 and is
                // expected at (1, 2, 0.5).
                grid.At(i, last) = Node(static_cast<float>(last), static_cast<float>(i), static_cast<float>(i));
            }
        const int before = Nodes();
        FillGridRows(grid, type);
        ASSERT_EQ(before + static_cast<int>(c.made.size()), Nodes());
        std::set<Cell> filled;
        for (std::size_t k = 0; k < c.made.size(); ++k) {
            const auto [i, j] = c.made[k];
            const CGridNode* node = grid.At(i, j);
            ASSERT_NE(nullptr, node) << i << " " << j;
            EXPECT_EQ(before + 1 + static_cast<int>(k), node->GetPosition());
            // Straight between the row's ends.
            const float t = static_cast<float>(j) / static_cast<float>(last);
            ExpectAt(node, static_cast<float>(j), static_cast<float>(i), static_cast<float>(i) * t);
            filled.insert(c.made[k]);
        }
        // Only inner rows are searched for stray nodes. Rows 0 and last need no search: the count
        // above allows no node beyond the listed ones, so these two rows keep just their end
        // nodes.
        for (int i = 1; i < last; ++i)
            for (int j = 1; j < last; ++j)
                if (!filled.count({i, j})) {
                    EXPECT_EQ(nullptr, grid.At(i, j)) << i << " " << j;
                }
    }
    // A single row has no entry [1][0]. The call must throw before it makes any node, which the
    // unchanged count shows.
    CNodeGrid row(1, 5);
    const int nodes = Nodes();
    EXPECT_TEXT_EQ("Индекс вне диапазона", Thrown([&] { FillGridRows(row, type); }));
    EXPECT_EQ(nodes, Nodes());
}

TEST_F(Blocks, PatchFromCornersAndGridBetweenLines)
{
    CGridNode* c0 = Node(0, 0, 0);
    CGridNode* c1 = Node(2, 0, 0);
    CGridNode* c2 = Node(2, 2, 2);
    CGridNode* c3 = Node(0, 2, 0);
    // A 2 x 2 patch consists of its corners alone, so the count stays at the four nodes made
    // above. The third corner goes to [1][1], diagonally opposite the first.
    CNodeGrid small(2, 2);
    FillPatchFromCorners(c0, c1, c2, c3, small, type);
    EXPECT_EQ(4, Nodes());
    EXPECT_EQ(c2, small.At(1, 1));
    CNodeGrid patch(3, 3);
    FillPatchFromCorners(c0, c1, c2, c3, patch, type);
    // Rows 0 and 2 are completed first, then row 1 from left to right including its two ends.
    // Unlike in a corner layer, the odd-odd centre gets a node here.
    const Cell order[] = {{0, 1}, {2, 1}, {1, 0}, {1, 1}, {1, 2}};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(5 + k, patch.At(order[k].first, order[k].second)->GetPosition()) << k;
    // Bilinear between the corners: the centre is their mean.
    ExpectAt(patch.At(1, 1), 1.0f, 1.0f, 0.5f);
    // The corners go round the patch, so c1 sits at [0][2] and c2 at [2][2]. Entry [1][2] is the
    // middle of (2, 0, 0) and (2, 2, 2), which is (2, 1, 1).
    ExpectAt(patch.At(1, 2), 2.0f, 1.0f, 1.0f);
    CNodeGrid none;
    EXPECT_TEXT_EQ("Индекс вне диапазона", Thrown([&] { FillPatchFromCorners(c0, c1, c2, c3, none, type); }));

    CNodeLine a, b;
    a.Resize(3);
    b.Resize(3);
    for (int i = 0; i < 3; ++i) {
        a.At(i) = Node(0, static_cast<float>(i), 0);
        b.At(i) = Node(2, static_cast<float>(i), 0);
    }
    const int before = Nodes();
    CNodeGrid between(3, 3);
    FillGridBetweenLines(a, b, between, type);
    // The two lines become columns 0 and 2 without new nodes. Only the even rows get a node
    // between them, so the result is a corner-layer grid whose odd-odd position [1][1] stays null.
    ASSERT_EQ(before + 2, Nodes());
    ExpectAt(between.At(0, 1), 1, 0, 0);
    ExpectAt(between.At(2, 1), 1, 2, 0);
    EXPECT_EQ(before + 1, between.At(0, 1)->GetPosition());
    EXPECT_EQ(nullptr, between.At(1, 1));
    EXPECT_EQ(a.At(1), between.At(1, 0));
    EXPECT_EQ(b.At(1), between.At(1, 2));
    // Two entries against three in the other line and in the grid: the lengths must agree, or the
    // call throws. The entries reuse nodes of the other line.
    CNodeLine shortLine;
    shortLine.Resize(2);
    shortLine.At(0) = b.At(0);
    shortLine.At(1) = b.At(1);
    EXPECT_TEXT_EQ("Нарушение дипазона", Thrown([&] { FillGridBetweenLines(a, shortLine, between, type); }));
}

TEST_F(Blocks, LayeredBlockCountsAndNodeOrder)
{
    // An element spans three rows and three columns and shares its border rows and columns with
    // its neighbours, so 5 x 5 positions hold 2 x 2 elements a layer. The node figure counts what
    // the block makes itself, without the nodes of the two end grids.
    struct Case {
        int rows, colsA, colsB, layers;
        int nodes, elements;
    };
    // 5 x 5, one layer: 9 middle nodes; 3 x 3, two layers: 4 + 8 + 4;
    // 5 x 7 against 5 x 5: the common part.
    const Case cases[] = {{5, 5, 5, 1, 9, 4}, {3, 3, 3, 2, 16, 2}, {5, 7, 5, 1, 9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.colsA));
        // Emptying the model starts the numbering again, so that element 1 below is the first
        // element of this case's block.
        model.elements.DeleteAll();
        model.nodes.DeleteAll();
        const CNodeGrid A = Grid(c.rows, c.colsA, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
        const CNodeGrid B = Grid(c.rows, c.colsB, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 2.0f); });
        const int before = Nodes();
        CElementList first, last;
        TBlockLists lists;
        lists.firstLayer = &first;
        lists.lastLayer = &last;
        BuildLayeredBlock(A, B, c.layers, type, elementType, CElementOrientation{}, TBlockSides{}, lists);
        EXPECT_EQ(c.nodes, Nodes() - before);
        ASSERT_EQ(c.elements, Elements());
        // With one layer, the first and the last layer are the same elements and both lists hold
        // all of them. With two layers each list holds half.
        EXPECT_EQ(c.elements / c.layers, first.count);
        EXPECT_EQ(c.elements / c.layers, last.count);
        // Node 1 at S0[r][c], node 5 across the sweep, node 9 between.
        const CBaseFE* e = model.GetElement(1);
        EXPECT_EQ(A.At(0, 0)->GetPosition(), e->nodeNumbers[0]);
        EXPECT_EQ(A.At(2, 0)->GetPosition(), e->nodeNumbers[1]);
        // Node numbers are positions in the model counted from 1, while the array that holds them
        // counts from 0: entry 8 is node 9 and entry 4 is node 5. Over a sweep of 2 in two layers
        // they lie at z = 0.5 and z = 1.
        const CGridNode* n9 = model.GetNode(e->nodeNumbers[8]);
        const CGridNode* n5 = model.GetNode(e->nodeNumbers[4]);
        EXPECT_FLOAT_EQ(2.0f / (2 * c.layers), n9->coords.z);
        EXPECT_FLOAT_EQ(2.0f / c.layers, n5->coords.z);
        EXPECT_EQ(1, e->flags);
        EXPECT_EQ(1, e->materialNumber);
        EXPECT_EQ(first.Get(0), model.GetElement(1));
        // When the first grid has 7 columns and the second 5, columns 5 and 6 of the first belong
        // to no element. Their 3 + 5 nodes would be counted as unused, so the mesh check is left
        // out for that case.
        if (c.colsA == c.colsB)
            ExpectSoundMesh();
    }
}

TEST_F(Blocks, TwoBlocksShareAGivenSideGrid)
{
    // Block 1 over x 0..1, block 2 over x 1..2; both from z 0 to 1, two
    // layers. Block 1's last-row face is block 2's row-0 face.
    auto gridAt = [&](float x0, float z) {
        // Quarter steps are exact in float, so the last row of block 1 lies at exactly x = 1. The
        // search for nodes on the shared face below compares with == and needs this.
        return Grid(5, 5, [=](int i, int j) { return CVector3D(x0 + 0.25f * i, 0.25f * j, z); });
    };
    const CNodeGrid A1 = gridAt(0, 0), B1 = gridAt(0, 1);
    CNodeGrid shared;
    TBlockSides out;
    out.lastRow = &shared;
    BuildLayeredBlock(A1, B1, 2, type, elementType, CElementOrientation{}, out, TBlockLists{});
    // The block sizes the empty output grid itself: one row for each of the 5 positions along the
    // section's edge, and one column for each node layer of the sweep, 2 * 2 + 1 = 5.
    ASSERT_EQ(5, shared.GetRows());
    ASSERT_EQ(5, shared.GetCols());
    ASSERT_EQ(8, Elements());
    // Block 2's end grids take the shared rows' nodes as their row 0.
    CNodeGrid A2(5, 5), B2(5, 5);
    for (int j = 0; j < 5; ++j) {
        // The same nodes are taken over, not copies at equal places. New nodes here would be
        // coincident with block 1's and leave the two blocks unconnected.
        A2.At(0, j) = A1.At(4, j);
        B2.At(0, j) = B1.At(4, j);
    }
    for (int i = 1; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (i % 2 == 0 || j % 2 == 0) {
                A2.At(i, j) = Node(1 + 0.25f * i, 0.25f * j, 0);
                B2.At(i, j) = Node(1 + 0.25f * i, 0.25f * j, 1);
            }
    // Turns the grid from an output of block 1 into an input of block 2. It has to be set before
    // the second call, which then takes the face's nodes from the grid.
    shared.given = 1;
    const int before = Nodes();
    CElementList row0;
    TBlockSides in;
    in.row0 = &shared;
    TBlockLists lists;
    lists.row0 = &row0;
    BuildLayeredBlock(A2, B2, 2, type, elementType, CElementOrientation{}, in, lists);
    // Block 1 made 9 + 21 + 9 section nodes; block 2 the same less its
    // row 0 (3 + 5 + 3).
    EXPECT_EQ(39 - 11, Nodes() - before);
    EXPECT_EQ(16, Elements());
    EXPECT_EQ(4, row0.count);
    // Block 2's elements are numbers 9 to 16. The count was taken after its end grids were made,
    // and their own nodes start at x = 1.25, so a number up to that count at x = 1 can only be a
    // node of block 1.
    for (int e = 9; e <= 16; ++e)
        for (const int n : model.GetElement(e)->nodeNumbers)
            if (model.GetNode(n)->coords.x == 1.0f) {
                EXPECT_LE(n, before) << "no node of block 2 on the shared face";
            }
    // If the blocks did not share nodes, the 2 x 2 element faces between them would be seen from
    // both sides as outer faces, giving 48 boundary faces in place of 40.
    const TMeshReport r = ExpectSoundMesh();
    // The outer surface of a 2 x 1 x 1 box of 4 x 2 x 2 elements.
    EXPECT_EQ(2 * (4 * 2 + 4 * 2 + 2 * 2), r.boundaryFaces);
}

TEST_F(Blocks, FaceListsOfLayeredAndCornerBlocks)
{
    // Each list against the element numbers it must hold: the loads and
    // elastic faces of a fitting hang on these lists.
    struct Expected {
        const char* name;
        const CElementList* list;
        std::vector<int> numbers;
    };
    // Compares order as well as content: entry k of a list must be the very element with the k-th
    // number. A wrong count ends this check and skips the rows after it, but the test itself goes
    // on.
    const auto check = [&](const std::vector<Expected>& table) {
        for (const Expected& x : table) {
            SCOPED_TRACE(x.name);
            ASSERT_EQ(static_cast<int>(x.numbers.size()), x.list->count);
            for (std::size_t k = 0; k < x.numbers.size(); ++k)
                EXPECT_EQ(model.GetElement(x.numbers[k]), x.list->Get(static_cast<int>(k))) << k;
        }
    };
    {   // 5 x 5, one layer: elements (r, c) = (0,0), (0,2), (2,0), (2,2).
        const CNodeGrid A = Grid(5, 5, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
        const CNodeGrid B = Grid(5, 5, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 2.0f); });
        CElementList column0, row0, lastColumn, lastRow;
        TBlockLists lists;
        lists.column0 = &column0;
        lists.row0 = &row0;
        lists.lastColumn = &lastColumn;
        lists.lastRow = &lastRow;
        BuildLayeredBlock(A, B, 1, type, elementType, CElementOrientation{}, TBlockSides{}, lists);
        ASSERT_EQ(4, Elements());
        // The column runs fastest in the numbering, so (0,2) is element 2 and (2,0) is element 3.
        // Column 0 therefore holds 1 and 3, and the last row holds 3 and 4.
        check({{"column 0", &column0, {1, 3}},
               {"row 0", &row0, {1, 2}},
               {"last column", &lastColumn, {2, 4}},
               {"last row", &lastRow, {3, 4}}});
    }
    // The second block's expected numbers start at 1 again, and the mesh check at the end must see
    // that block alone.
    model.elements.DeleteAll();
    model.nodes.DeleteAll();
    {   // Face A of 7 rows along x, face B of 5 along y, sharing row 0; five
        // columns up z: two layers of six elements (r, c) = (0,0), (0,2),
        // (2,0), (2,2), (4,0), (4,2).
        const CNodeGrid B = Grid(5, 5, [](int t, int p) { return CVector3D(0.0f, 0.25f * t, 0.25f * p); });
        // Face A takes row 0 from face B, so both faces stand on the same nodes along the common
        // edge. The loop that fills the rest must start at row 1 or it would replace them.
        CNodeGrid A(7, 5);
        for (int p = 0; p < 5; ++p)
            A.At(0, p) = B.At(0, p);
        for (int i = 1; i < 7; ++i)
            for (int p = 0; p < 5; ++p)
                if (i % 2 == 0 || p % 2 == 0)
                    A.At(i, p) = Node(i / 6.0f, 0.0f, 0.25f * p);
        // The far edge needs a node at every position of the sweep, odd ones included, as do the
        // even rows of the two faces.
        CNodeLine L;
        L.Resize(5);
        for (int p = 0; p < 5; ++p)
            L.At(p) = Node(1.0f, 1.0f, 0.25f * p);
        CElementList start, end, faceA, faceB, farFromB, farFromA;
        TCornerLists lists;
        lists.startStep = &start;
        lists.endStep = &end;
        lists.faceA = &faceA;
        lists.faceB = &faceB;
        lists.farFromB = &farFromB;
        lists.farFromA = &farFromA;
        BuildCornerBlock(A, B, L, type, elementType, CElementOrientation{}, TCornerOutputs{}, lists);
        ASSERT_EQ(12, Elements());
        // Within a step, r runs along face A and c along face B, with c fastest. The names need
        // care: the list far from B starts at B's last row and lies opposite face A, so it holds
        // the elements with c = 2. The list far from A starts at A's last row, opposite face B,
        // and holds those with r = 4.
        check({{"start step", &start, {1, 2, 3, 4, 5, 6}},
               {"end step", &end, {7, 8, 9, 10, 11, 12}},
               {"face A", &faceA, {1, 3, 5, 7, 9, 11}},
               {"face B", &faceB, {1, 2, 7, 8}},
               {"far from B", &farFromB, {2, 4, 6, 8, 10, 12}},
               {"far from A", &farFromA, {5, 6, 11, 12}}});
        ExpectSoundMesh();
    }
}

TEST_F(Blocks, AnElementWithAMissingNodeIsNotMade)
{
    CNodeGrid A = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
    const CNodeGrid B = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 1.0f); });
    // Position [0][1] is a mid-side node of the only element, so the block cannot do without it.
    // An error is expected, not an element with a gap in its nodes.
    A.At(0, 1) = nullptr;
    EXPECT_TEXT_EQ("Индекс вне диапазона", Thrown([&] {
                         BuildLayeredBlock(A, B, 1, type, elementType, CElementOrientation{}, TBlockSides{},
                                           TBlockLists{});
                     }));
    EXPECT_EQ(0, Elements());
    // Given side grids too small for the block.
    CNodeGrid tiny(3, 1);
    tiny.given = 1;
    TBlockSides sides;
    sides.column0 = &tiny;
    // The first grid now has a hole and would throw by itself. A complete one makes sure that the
    // error comes from the side grid.
    const CNodeGrid full = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
    EXPECT_TEXT_EQ("Индекс вне диапазона", Thrown([&] {
                         BuildLayeredBlock(full, B, 1, type, elementType, CElementOrientation{}, sides, TBlockLists{});
                     }));
    EXPECT_EQ(0, Elements());
}

TEST_F(Blocks, CornerBlockBetweenTwoFacesAndAnEdge)
{
    // Faces A (along x) and B (along y) share the edge x = y = 0; the far
    // edge runs at x = y = 1; the sweep goes up z.
    const CNodeGrid B = Grid(3, 5, [](int t, int p) { return CVector3D(0.0f, 0.5f * t, 0.25f * p); });
    CNodeGrid A(3, 5);
    for (int p = 0; p < 5; ++p)
        A.At(0, p) = B.At(0, p);
    for (int i = 1; i < 3; ++i)
        for (int p = 0; p < 5; ++p)
            if (i % 2 == 0 || p % 2 == 0)
                A.At(i, p) = Node(0.5f * i, 0.0f, 0.25f * p);
    CNodeLine L;
    L.Resize(5);
    for (int p = 0; p < 5; ++p)
        L.At(p) = Node(1.0f, 1.0f, 0.25f * p);
    CNodeGrid farB, farA, start, end;
    CElementList first, last, faceA;
    // Filled by position: the far face that starts at B's last row, the one that starts at A's
    // last row, then the sections at the start and at the end of the sweep.
    TCornerOutputs outputs{&farB, &farA, &start, &end};
    TCornerLists lists;
    lists.startStep = &first;
    lists.endStep = &last;
    lists.faceA = &faceA;
    BuildCornerBlock(A, B, L, type, elementType, CElementOrientation{}, outputs, lists);
    ASSERT_EQ(2, Elements());
    EXPECT_EQ(B.At(0, 0)->GetPosition(), model.GetElement(1)->nodeNumbers[0]) << "corner 1 on the common edge";
    // The second step begins two columns further up the common edge, since column 1 holds the
    // first step's mid-side node.
    EXPECT_EQ(B.At(0, 2)->GetPosition(), model.GetElement(2)->nodeNumbers[0]);
    EXPECT_EQ(1, first.count);
    EXPECT_EQ(model.GetElement(1), first.Get(0));
    EXPECT_EQ(model.GetElement(2), last.Get(0));
    EXPECT_EQ(2, faceA.count);
    // The far faces run from the faces' last rows to the edge.
    ExpectAt(farB.At(1, 2), 0.5f, 1.0f, 0.5f);
    // Halfway between A's last row at (1, 0, 1) and the far edge at (1, 1, 1), both taken at the
    // last column of the sweep.
    ExpectAt(farA.At(1, 4), 1.0f, 0.5f, 1.0f);
    EXPECT_EQ(L.At(4), end.At(2, 2));
    EXPECT_EQ(A.At(2, 0), start.At(2, 0));
    ExpectSoundMesh();

    // Faces of different column counts make nothing.
    const CNodeGrid narrow = Grid(3, 3, [](int t, int p) { return CVector3D(5.0f, 0.5f * t, 0.25f * p); });
    const int nodes = Nodes();
    // Unlike a layered block, which builds the part common to both grids, a corner block returns
    // without an error and without a node. The mesh check had to run before this, because the
    // narrow face's own nodes are used by no element.
    BuildCornerBlock(A, narrow, L, type, elementType, CElementOrientation{}, outputs, lists);
    EXPECT_EQ(nodes, Nodes());
    EXPECT_EQ(2, Elements());
}

TEST_F(Blocks, ExtrudedLayersUniformGradedAndSingle)
{
    struct Case {
        const char* name;
        float x, a, L;
        int layers;
    };
    // Equal sizes give L / x truncated: 0.95 / 0.1 makes 9 layers and 1.5 / 2 makes none. The even
    // case also tests rounding: 0.1f is slightly more than a tenth, so the quotient in double is
    // just below 10 and plain truncation would give 9.
    const Case cases[] = {
        {"ten even", 0.1f, 0.1f, 1.0f, 10},     {"truncated", 0.1f, 0.1f, 0.95f, 9},
        {"growing", 1.0f, 4.0f, 15.0f, 6},      {"shrinking", 4.0f, 1.0f, 15.0f, 6},
        {"single", 1.0f, 1.0f, 1.5f, 1},        {"too short", 2.0f, 2.0f, 1.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.elements.DeleteAll();
        model.nodes.DeleteAll();
        // The grid is both input and output: it enters as the near face and leaves as the far one.
        // The copy below keeps the near face's node pointers for comparison.
        CNodeGrid grid = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
        const CNodeGrid start(grid);
        CNodeGrid side;
        CElementList first, last;
        TBlockSides sides;
        sides.row0 = &side;
        TBlockLists lists;
        lists.firstLayer = &first;
        lists.lastLayer = &last;
        BuildExtrudedBlock(grid, CVector3D(0, 0, c.L), c.x, c.a, type, elementType, CElementOrientation{}, sides, lists);
        ASSERT_EQ(c.layers, Elements());
        ASSERT_EQ(3, side.GetRows());
        // Column 0 is the near face and two columns follow for each layer, the mid-side nodes and
        // the corner nodes. Without layers one column remains, still holding the near face's edge.
        ASSERT_EQ(2 * c.layers + 1, side.GetCols());
        EXPECT_EQ(start.At(0, 0), side.At(0, 0));
        // A length shorter than one layer is no error. The grid must still hold its old nodes, and
        // as no element uses them the checks below do not apply.
        if (c.layers == 0) {
            EXPECT_EQ(start.At(2, 2), grid.At(2, 2)) << "the grid is kept";
            continue;
        }
        // The corner layers' heights along the row-0 face.
        std::vector<double> t;
        // Even columns are the corner layers, so the step of 2 gives whole layer thicknesses. Odd
        // columns lie halfway through a layer, which is checked for the first one below.
        for (int J = 2; J <= 2 * c.layers; J += 2)
            t.push_back(side.At(0, J)->coords.z - side.At(0, J - 2)->coords.z);
        EXPECT_NEAR(c.L, side.At(0, 2 * c.layers)->coords.z, 1e-5) << "the far face at the end of V";
        EXPECT_NEAR(0.5 * t[0], side.At(0, 1)->coords.z, 1e-5);
        if (c.x == c.a) {
            // The layers are stretched to fill the length exactly: 0.95 in 9 layers gives about
            // 0.1056 each, not the 0.1 asked for.
            for (const double v : t)
                EXPECT_NEAR(c.L / c.layers, v, 1e-5);
        } else {
            // In a graded run the first thickness is kept as given, and one ratio carries the
            // layers to the full length in a whole number of them. The last thickness is therefore
            // only checked for its direction, not against the size asked for.
            EXPECT_NEAR(c.x, t[0], 1e-4);
            for (std::size_t k = 1; k < t.size(); ++k)
                EXPECT_NEAR(t[1] / t[0], t[k] / t[k - 1], 1e-3) << "one ratio";
            EXPECT_EQ(c.a > c.x, t.back() > t.front());
        }
        // 4 middle nodes and 8 corner-layer nodes a layer; the grid holds
        // the far face, its centre still empty.
        EXPECT_EQ(8 + 12 * c.layers, Nodes());
        EXPECT_NEAR(c.L, grid.At(1, 2)->coords.z, 1e-5);
        EXPECT_EQ(nullptr, grid.At(1, 1));
        EXPECT_EQ(1, first.count);
        // Nodes 1 to 4 are the corners on the near face, so the first layer's element must have
        // them at exactly z = 0.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(0.0f, model.GetNode(first.Get(0)->nodeNumbers[static_cast<std::size_t>(k)])->coords.z);
        EXPECT_EQ(model.GetElement(c.layers), last.Get(0));
        ExpectSoundMesh();
    }
    // No first size, or a layer count past a million, is refused: the block
    // would otherwise be left out without a word.
    for (const float x : {0.0f, -1.0f, 1.0e-7f}) {
        SCOPED_TRACE(x);
        model.elements.DeleteAll();
        model.nodes.DeleteAll();
        CNodeGrid grid = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
        const int nodes = Nodes();
        EXPECT_TEXT_EQ("Нарушение дипазона", Thrown([&] {
            BuildExtrudedBlock(grid, CVector3D(0, 0, 1), x, x, type, elementType, CElementOrientation{}, TBlockSides{},
                               TBlockLists{});
        }));
        // The refusal must come before any work: neither a node nor an element may be left behind.
        EXPECT_EQ(nodes, Nodes());
        EXPECT_EQ(0, Elements());
    }
}

TEST_F(Blocks, RevolvedBlockTurnsTheGridAboutZ)
{
    // Rows up z, columns out along x: turning about +z sweeps towards +y.
    CNodeGrid grid = Grid(3, 3, [](int i, int j) { return CVector3D(1.0f + 0.5f * j, 0.0f, 0.5f * i); });
    const CNodeGrid start(grid);
    CNodeGrid outer;
    TBlockSides sides;
    sides.lastColumn = &outer;
    // 90 degrees in 3 layers gives corner layers every 30 degrees and mid-side layers halfway,
    // which makes the 7 columns of the outer face.
    BuildRevolvedBlock(grid, 90.0f, 3, type, elementType, CElementOrientation{}, sides);
    ASSERT_EQ(3, Elements());
    ASSERT_EQ(7, outer.GetCols());
    // Node layers every 15 degrees on the outer face (radius 2).
    for (int J = 0; J <= 6; ++J) {
        // The mid-side nodes must lie on the arc too. On the straight chord of a 30-degree layer
        // they would be at radius 2 cos 15 = 1.93 instead of 2.
        const double angle = 15.0 * J * 3.141592653589793 / 180.0;
        ExpectAt(outer.At(2, J), static_cast<float>(2 * std::cos(angle)), static_cast<float>(2 * std::sin(angle)),
                 1.0f, 1e-5f);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i % 2 == 1 && j % 2 == 1) {
                EXPECT_EQ(nullptr, grid.At(i, j));
                continue;
            }
            // A quarter turn takes (x, 0, z) to (0, x, z), for example (1.5, 0, 0) to (0, 1.5, 0).
            // The grid now holds the far face, with its centre still empty.
            const CVector3D p = start.At(i, j)->coords;
            ExpectAt(grid.At(i, j), 0.0f, p.x, p.z, 1e-5f);
        }
    ExpectSoundMesh();
}

// The orientation record reaches every element: inverted, then turned.
TEST_F(Blocks, EveryElementTakesTheOrientation)
{
    const CNodeGrid A = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
    const CNodeGrid B = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 1.0f); });
    BuildLayeredBlock(A, B, 1, type, elementType, CElementOrientation{}, TBlockSides{}, TBlockLists{});
    // One inversion, then one turn about axis 3. The count says how many entries of the axis and
    // turn arrays apply, here just the first.
    CElementOrientation turned;
    turned.invert = 1;
    turned.count = 1;
    turned.axis[0] = 3;
    turned.turns[0] = 1;
    // Built on the same end grids, so its middle nodes lie exactly where the first block's do. The
    // model now holds coincident nodes and the mesh check is not used in this test.
    BuildLayeredBlock(A, B, 1, type, elementType, turned, TBlockSides{}, TBlockLists{});
    ASSERT_EQ(2, Elements());
    // The second block's nodes are new; compare by position.
    auto where = [&](int e) {
        std::vector<std::array<float, 3>> points;
        for (const int n : model.GetElement(e)->nodeNumbers) {
            const CVector3D p = model.GetNode(n)->coords;
            points.push_back({p.x, p.y, p.z});
        }
        return points;
    };
    // Works out the expected order from element 1, which was built without any orientation, by
    // applying the same two steps directly to its node numbers. The inversion has to come first,
    // as in the block.
    CIPFE_20_6 expected;
    expected.nodeNumbers = model.GetElement(1)->nodeNumbers;
    expected.Invert();
    expected.RotateNodes(3, 1);
    const std::vector<std::array<float, 3>> got = where(2);
    // Exact equality is meant: both blocks compute their nodes from the same inputs, so matching
    // nodes have identical coordinates though their numbers differ.
    for (std::size_t k = 0; k < 20; ++k) {
        const CVector3D p = model.GetNode(expected.nodeNumbers[k])->coords;
        EXPECT_EQ(p.x, got[k][0]) << k;
        EXPECT_EQ(p.y, got[k][1]) << k;
        EXPECT_EQ(p.z, got[k][2]) << k;
    }
    // Without this the comparison above would also pass if neither the inversion nor the turn
    // changed anything.
    EXPECT_NE(where(1), got);
}

// With all four side grids given, only the positions strictly inside the
// faces get nodes of their own; with no layers the outputs take B's edge
// and nothing is made.
TEST_F(Blocks, GivenSidesLeaveOnlyInnerNodesAndNoLayersOnlySizeTheSides)
{
    const CNodeGrid A = Grid(5, 5, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 0.0f); });
    const CNodeGrid B = Grid(5, 5, [](int i, int j) { return CVector3D(0.5f * i, 0.5f * j, 2.0f); });
    CNodeGrid c0, cl, r0, rl;
    // Used three times: the first call fills these four grids, marking them as given turns them
    // into inputs, and the second call must then build on their nodes.
    TBlockSides sides{&c0, &cl, &r0, &rl};
    BuildLayeredBlock(A, B, 2, type, elementType, CElementOrientation{}, sides, TBlockLists{});
    const int before = Nodes();
    for (CNodeGrid* side : {&c0, &cl, &r0, &rl}) {
        ASSERT_EQ(5, side->GetRows());
        ASSERT_EQ(5, side->GetCols());
        side->given = 1;
    }
    CElementList row0;
    TBlockLists lists;
    lists.row0 = &row0;
    BuildLayeredBlock(A, B, 2, type, elementType, CElementOrientation{}, sides, lists);
    // Layers 1 and 3 one mid node each, layer 2 the 3 x 3 less its corners.
    EXPECT_EQ(1 + 5 + 1, Nodes() - before);
    // New nodes are those numbered after the earlier count. The section spans 0 to 2 both ways, so
    // the strict limits rule out any new node on a side face.
    for (int n = before + 1; n <= Nodes(); ++n) {
        const CVector3D p = model.GetNode(n)->coords;
        EXPECT_GT(p.x, 0.0f) << n;
        EXPECT_LT(p.x, 2.0f) << n;
        EXPECT_GT(p.y, 0.0f) << n;
        EXPECT_LT(p.y, 2.0f) << n;
    }
    // The row-0 face is two elements wide and two layers high. The first entry is the element at
    // (0,0) in the first layer.
    ASSERT_EQ(4, row0.count);
    // The row-0 face's elements stand on the given grid's nodes: corner 5
    // at layer 2, mid-side node 9 at layer 1.
    EXPECT_EQ(r0.At(0, 2)->GetPosition(), row0.Get(0)->nodeNumbers[4]);
    EXPECT_EQ(r0.At(0, 1)->GetPosition(), row0.Get(0)->nodeNumbers[8]);

    // With no layers the near and the far column of a side grid are the same one. It must end up
    // holding the second grid's edge, not the first's.
    CNodeGrid none0, noneLast;
    TBlockSides outputs;
    outputs.column0 = &none0;
    outputs.lastRow = &noneLast;
    const int nodes = Nodes(), elements = Elements();
    BuildLayeredBlock(A, B, 0, type, elementType, CElementOrientation{}, outputs, TBlockLists{});
    EXPECT_EQ(nodes, Nodes());
    EXPECT_EQ(elements, Elements());
    ASSERT_EQ(5, none0.GetRows());
    ASSERT_EQ(1, none0.GetCols());
    ASSERT_EQ(1, noneLast.GetCols());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(B.At(i, 0), none0.At(i, 0)) << i;
        EXPECT_EQ(B.At(4, i), noneLast.At(i, 0)) << i;
    }
}

// A point of the grid on the axis stays there, yet every layer makes a node
// of its own at it.
TEST_F(Blocks, ARevolvedPointOnTheAxisGetsANodeInEveryLayer)
{
    // Column 0 lies on the axis at x = 0 in all three rows. Only its row 0 has z = 0, so that is
    // the point counted below.
    CNodeGrid grid = Grid(3, 3, [](int i, int j) { return CVector3D(0.5f * j, 0.0f, 0.5f * i); });
    const CGridNode* axis = grid.At(0, 0);
    const int before = Nodes();
    BuildRevolvedBlock(grid, 90.0f, 1, type, elementType, CElementOrientation{}, TBlockSides{});
    EXPECT_EQ(4 + 8, Nodes() - before);
    int onAxis = 0;
    // A turn about z leaves z unchanged, so it can be compared exactly, while x and y need a
    // tolerance. Because nodes share positions on the axis, this test does not ask for a mesh
    // without coincident nodes.
    for (int n = before + 1; n <= Nodes(); ++n) {
        const CVector3D p = model.GetNode(n)->coords;
        if (std::fabs(p.x) < 1e-6f && std::fabs(p.y) < 1e-6f && p.z == 0.0f)
            ++onAxis;
    }
    EXPECT_EQ(2, onAxis) << "the mid layer's and the far layer's";
    // The far face's entry is the new node, not the one it started with, though both lie at the
    // same place.
    EXPECT_NE(axis, grid.At(0, 0));
    ExpectAt(grid.At(0, 0), 0.0f, 0.0f, 0.0f);
}
