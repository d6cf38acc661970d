/*
 * Checks edge records on a small block of hexahedra, and the node renumbering of a graph. CellGrid
 * lays 18 nodes, puts cells on them and merges what each cell reports for one edge into a single
 * record, which the tests then ask about smoothness, distinct elements and closed rings. The
 * records refer to live cells in the grid's model, so the grid has to outlive the calls made on
 * them. The graph test at the end stands apart and uses hand-made adjacency lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Cp1251Assert.h"
#include "ElementEdge.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "TextError.h"

namespace {
// Hexahedra of one layer on a grid of unit cells, nodes numbered by
// (x, y, z) with x fastest.
struct CellGrid {
    static constexpr int kSide = 3; // nodes per row
    CellGrid()
    {
        // The nesting has to match Node(), which takes numbers to run from 1 in order of creation:
        // (1, 1, 1) is node 1 + 1 + 3 + 9 = 14. With two loops swapped, nodes would lie at other
        // coordinates than Node() assumes.
        for (int z = 0; z < 2; ++z)
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    model.GetOrCreateNode(0)->SetCoords(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    static int Node(int x, int y, int z) { return 1 + x + kSide * y + kSide * kSide * z; }
    CIPFE_8_6* AddCell(int x, int y, int material = 1)
    {
        auto* e = new CIPFE_8_6;
        // The corners go round the cell, and each fills two slots: the lower node at 2k, the upper
        // one at 2k + 1. Cell (0, 0) gets 5, 14, 4, 13, 1, 10, 2, 11.
        const int corners[4][2] = {{x + 1, y + 1}, {x, y + 1}, {x, y}, {x + 1, y}};
        for (int k = 0; k < 4; ++k) {
            e->nodeNumbers[static_cast<std::size_t>(2 * k)] = Node(corners[k][0], corners[k][1], 0);
            e->nodeNumbers[static_cast<std::size_t>(2 * k + 1)] = Node(corners[k][0], corners[k][1], 1);
        }
        model.AddElement(e);
        e->materialNumber = material;
        e->Prepare();
        return e;
    }
    // The references of every cell's record of the edge a-b, merged.
    std::unique_ptr<CElementEdge> Edge(const std::vector<CIPFE_8_6*>& cells, int a, int b)
    {
        auto merged = std::make_unique<CElementEdge>();
        for (CIPFE_8_6* cell : cells) {
            std::unique_ptr<CElementEdge> own(cell->MakeEdge(model.GetNode(a), model.GetNode(b)));
            // A cell without this edge gives null and is skipped. The first record found supplies
            // the nodes; if no cell has the edge, the result is a record whose first node is still
            // null.
            if (own == nullptr)
                continue;
            if (merged->first == nullptr)
                merged->CopyNodes(*own);
            merged->TakeReferences(*own);
        }
        return merged;
    }
    CGridModel model;
};
} // namespace

TEST(ElementEdge, OrderedNodesPutTheSmallerNumberFirst)
{
    CGridNode a, b;
    a.SetPosition(9);
    b.SetPosition(4);
    CElementEdge edge;
    edge.SetNodesOrdered(&a, &b, nullptr);
    EXPECT_EQ(edge.first, &b);
    EXPECT_EQ(edge.second, &a);
    // With no second node nothing is swapped: a stays first although its number 9 is larger than
    // the 4 of b in third place.
    edge.SetNodesOrdered(&a, nullptr, &b);
    EXPECT_EQ(edge.first, &a);
    EXPECT_EQ(edge.third, &b);
    CElementEdge copy(edge);
    EXPECT_TRUE(copy.SameNodes(edge));
    EXPECT_EQ(copy.CompareNodes(edge), 0);
}

TEST(ElementEdge, SmoothWhereTwoElementsOfOneMaterialMeetInAPlane)
{
    CellGrid g;
    CIPFE_8_6* left = g.AddCell(0, 0);
    CIPFE_8_6* right = g.AddCell(1, 0);
    // The lower edge between the two cells lies in both lower faces.
    std::unique_ptr<CElementEdge> shared = g.Edge({left, right}, CellGrid::Node(1, 0, 0), CellGrid::Node(1, 1, 0));
    // Two cells, each with two faces on this edge: its lower face and the side face between the
    // cells. That makes 2 * 2 = 4.
    ASSERT_EQ(shared->GetReferenceCount(), 4);
    EXPECT_EQ(shared->CountDistinctElements(), 2);
    EXPECT_TRUE(shared->IsSmoothEdge());
    // The material is read from the cell at each call, so the merged record needs no rebuilding.
    // It is set back below so that the later checks see one material again.
    right->materialNumber = 2;
    EXPECT_FALSE(shared->IsSmoothEdge());
    right->materialNumber = 1;
    // An outer corner edge of one cell joins nothing.
    std::unique_ptr<CElementEdge> outer = g.Edge({left, right}, CellGrid::Node(0, 0, 0), CellGrid::Node(0, 1, 0));
    EXPECT_FALSE(outer->IsSmoothEdge());
    // Three elements on one edge are never smooth.
    CIPFE_8_6* third = g.AddCell(0, 1);
    std::unique_ptr<CElementEdge> corner = g.Edge({left, right, third}, CellGrid::Node(1, 1, 0), CellGrid::Node(1, 1, 1));
    EXPECT_EQ(corner->CountDistinctElements(), 3);
    EXPECT_FALSE(corner->IsSmoothEdge());
    // Smooth join of two separate records.
    std::unique_ptr<CElementEdge> a(left->MakeEdge(g.model.GetNode(CellGrid::Node(1, 0, 0)), g.model.GetNode(CellGrid::Node(1, 1, 0))));
    std::unique_ptr<CElementEdge> b(right->MakeEdge(g.model.GetNode(CellGrid::Node(1, 0, 0)), g.model.GetNode(CellGrid::Node(1, 1, 0))));
    EXPECT_TRUE(a->IsSmoothJoin(*b));
}

TEST(ElementEdge, RingsCloseOnlyWhereTheElementsGoAllAround)
{
    CellGrid g;
    const int a = CellGrid::Node(1, 1, 0), b = CellGrid::Node(1, 1, 1);
    // Added round the centre edge: each cell shares a face with the next.
    std::vector<CIPFE_8_6*> cells = {g.AddCell(0, 0), g.AddCell(1, 0), g.AddCell(1, 1)};
    std::unique_ptr<CElementEdge> open = g.Edge(cells, a, b);
    EXPECT_EQ(open->CountDistinctElements(), 3);
    EXPECT_FALSE(open->HasClosedRing());
    // Cell (0, 1) shares a face with both (1, 1) and (0, 0), the two ends of the open chain, and
    // so closes it.
    cells.push_back(g.AddCell(0, 1));
    std::unique_ptr<CElementEdge> closed = g.Edge(cells, a, b);
    EXPECT_TRUE(closed->HasClosedRing());

    // Faces of the same local place in different elements are different
    // faces: only their nodes tell.
    CElementEdge samePlaces;
    for (CIPFE_8_6* cell : {cells[0], cells[1], cells[2]})
        samePlaces.AddReference(cell, 3);
    EXPECT_FALSE(samePlaces.HasClosedRing());

    CElementEdge empty;
    EXPECT_THROW_TEXT(empty.HasClosedRing(), "Нарушение дипазона");
    // References of one element that are not together.
    CElementEdge scattered;
    scattered.AddReference(cells[0], 1);
    scattered.AddReference(cells[1], 1);
    scattered.AddReference(cells[0], 3);
    EXPECT_THROW_TEXT(scattered.HasClosedRing(), "Нарушение дипазона");
}

TEST(ElementEdge, TakingReferencesMovesThemInOrder)
{
    CellGrid g;
    CIPFE_8_6* cell = g.AddCell(0, 0);
    CElementEdge a, b;
    a.AddReference(cell, 1);
    b.AddReference(cell, 2);
    b.AddReference(cell, 3);
    a.TakeReferences(b);
    EXPECT_EQ(b.GetReferenceCount(), 0);
    EXPECT_TRUE(b.references.IsEmpty());
    std::vector<int> faces;
    for (const CEdgeReference* r : a.references)
        faces.push_back(r->face);
    EXPECT_EQ(faces, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.CountDistinctElements(), 1);
}

TEST(NodeGraph, LevelsFromTheSeedsByAscendingDegree)
{
    CNodeGraph path(4);
    const auto join = [](CNodeGraph& g, int a, int b) {
        g.GetVertex(a).Append(new std::int32_t(b));
        g.GetVertex(b).Append(new std::int32_t(a));
    };
    join(path, 1, 2);
    join(path, 2, 3);
    EXPECT_EQ(path.NewNumber(3), 3);
    path.Order(1);
    EXPECT_EQ(path.NewNumber(1), 1);
    EXPECT_EQ(path.NewNumber(2), 2);
    EXPECT_EQ(path.NewNumber(3), 3);
    EXPECT_EQ(path.NewNumber(4), 0);
    // Running sums of the degrees 1, 2, 1 and 0, starting from 0. Vertex 4 has no link to the
    // seed, so Order() leaves it with the new number 0.
    EXPECT_EQ(path.rowStarts, (std::vector<std::int32_t>{0, 1, 3, 4, 4}));
    EXPECT_THROW_TEXT(path.GetVertex(5), "Нарушение дипазона");
    EXPECT_THROW_TEXT(path.GetVertex(0), "Нарушение дипазона");

    // A star: the leaf with fewer neighbours comes first in its level.
    CNodeGraph star(5);
    join(star, 1, 3);
    join(star, 1, 2);
    join(star, 3, 4);
    join(star, 3, 5);
    star.Order(1);
    // Vertex 3 was joined to 1 before 2 was, but it has three neighbours against one, so 2 is
    // numbered first. By order of joining alone, 3 would have got number 2.
    EXPECT_EQ(star.NewNumber(2), 2);
    EXPECT_EQ(star.NewNumber(3), 3);
    EXPECT_EQ(star.NewNumber(4), 4);
    EXPECT_EQ(star.NewNumber(5), 5);
}
