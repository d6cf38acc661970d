/*
 * Checks which nodes of a solid element are joined, which edge records it produces and which nodes
 * its faces list. Each test builds a SolidModel, whose fresh grid numbers the nodes from 1 in
 * local order, so a node's number is its local index plus one. The helpers turn node lists into
 * numbers, pairs and table rows that can be compared directly. Edge records name faces from 1,
 * while the face methods take them from 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ElementEdge.h"
#include "GridNode.h"
#include "SolidTestModels.h"

namespace {
// Keeps the order of the list, so comparisons made with it check the order as well as the content.
std::vector<std::int32_t> Numbers(const CRingList<CGridNode>& nodes)
{
    std::vector<std::int32_t> out;
    for (const CGridNode* node : nodes)
        out.push_back(node->GetPosition());
    return out;
}

// Every joined pair (smaller number first) that the element lists.
std::set<std::pair<int, int>> JoinedPairs(const CIPFE& e)
{
    // A set, so a pair listed twice would count once.
    std::set<std::pair<int, int>> pairs;
    CRingList<CGridNode> list;
    for (int i = 0; i < e.GetNodeCount(); ++i) {
        // The same list serves for each node because CollectAdjacentNodes replaces its contents
        // rather than adding to them.
        e.CollectAdjacentNodes(e.nodePointers[static_cast<std::size_t>(i)], list);
        for (const std::int32_t n : Numbers(list))
            pairs.insert({e.nodeNumbers[static_cast<std::size_t>(i)], n});
    }
    return pairs;
}

// The table row of node i as the adjacency table prints it.
std::string AdjacencyRow(const CIPFE& e, int i)
{
    // The pairs hold grid numbers while i and j count local nodes from 1; the two agree only in a
    // model numbered in local order.
    const std::set<std::pair<int, int>> pairs = JoinedPairs(e);
    std::string row;
    for (int j = 1; j <= e.GetNodeCount(); ++j)
        row += j == i || (j > i && pairs.count({i, j}) != 0) ? '1' : '-';
    return row;
}
} // namespace

TEST(SolidTopology, EveryMemberJoinsItsEdgesAndNoMemberRefuses)
{
    // With mid-side nodes each edge counts as two halves, so 20_6 has 12 x 2 = 24 pairs. 15_5 has
    // 12 instead of 18, as its three vertical edges contribute none.
    const std::size_t pairs[] = {6, 8, 9, 12, 12, 14, 15, 16, 16, 18, 12, 20, 24};
    for (std::size_t k = 0; k < AllSolids().size(); ++k) {
        SCOPED_TRACE(AllSolids()[k].name);
        SolidModel m(AllSolids()[k]);
        const std::set<std::pair<int, int>> joined = JoinedPairs(*m.element);
        EXPECT_EQ(joined.size(), pairs[k]);
        // Joined nodes share a face.
        for (const auto& [a, b] : joined) {
            // Sharing a face rules out a join through the interior, such as a cube's space
            // diagonal.
            bool onOneFace = false;
            for (int f = 0; f < m.element->GetFaceCount(); ++f) {
                const std::set<int> face(m.element->GetFaceNodes(f), m.element->GetFaceNodes(f) + m.element->GetFaceNodeCount(f));
                onOneFace = onOneFace || (face.count(a - 1) != 0 && face.count(b - 1) != 0);
            }
            EXPECT_TRUE(onOneFace) << a << "-" << b;
        }
    }
}

TEST(SolidTopology, TwentyNodeAdjacencyAndTheNodesItLists)
{
    SolidModel m(AllSolids()[12]);
    const CIPFE& e = *m.element;
    EXPECT_EQ(AdjacencyRow(e, 1), "1-------1---1--1----");
    CRingList<CGridNode> list;
    // A leftover entry, which must be gone after the call.
    list.Append(m.model.GetNode(3));
    EXPECT_EQ(e.CollectAdjacentNodes(m.model.GetNode(1), list), 3);
    EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{9, 13, 16}));
    // Only neighbours with a higher number are listed, so the last node has none.
    EXPECT_EQ(e.CollectAdjacentNodes(m.model.GetNode(20), list), 0);
    // A node that does not belong to the element gives an empty result, not an error.
    CGridNode stranger(&m.model);
    EXPECT_EQ(e.CollectAdjacentNodes(&stranger, list), 0);
    // The wedge's vertical mid-side nodes are joined to nothing.
    SolidModel w(AllSolids()[10]);
    // Characters 6 to 8 of a row stand for nodes 7 to 9.
    for (int i : {1, 2, 3})
        EXPECT_EQ(AdjacencyRow(*w.element, i).substr(6, 3), "---");
}

TEST(SolidTopology, EdgeRecordsOfTheTwentyNodeHexahedron)
{
    SolidModel m(AllSolids()[12]);
    CRingList<CElementEdge> edges;
    EXPECT_EQ(m.element->CollectEdges(edges), 12);
    const CElementEdge* first = edges.GetFirst();
    EXPECT_EQ(first->first->GetPosition(), 1);
    EXPECT_EQ(first->second->GetPosition(), 2);
    EXPECT_EQ(first->third->GetPosition(), 13);
    ASSERT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(first->references.GetFirst()->face, 1);
    EXPECT_EQ(first->references.GetLast()->face, 3);
    // Frees the records, after which the pointer taken from the list above is no longer valid.
    edges.DeleteItems();

    // The caller owns the returned record. The ends are passed as 5 and 1 but come back with the
    // lower number first, and the third node is the mid-side one.
    std::unique_ptr<CElementEdge> edge(m.element->MakeEdge(m.model.GetNode(5), m.model.GetNode(1)));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->first->GetPosition(), 1);
    EXPECT_EQ(edge->second->GetPosition(), 5);
    EXPECT_EQ(edge->third->GetPosition(), 9);
    EXPECT_EQ(edge->references.GetFirst()->face, 6);
    EXPECT_EQ(edge->references.GetLast()->face, 3);
    // Nodes 1 and 7 are not the two ends of an edge, so no record is made.
    EXPECT_EQ(m.element->MakeEdge(m.model.GetNode(1), m.model.GetNode(7)), nullptr);
}

TEST(SolidTopology, EdgesLieOnBothTheirFacesAndCornersAreFaceCorners)
{
    // A zero marks a member that yields no edge records; the same members have no face corners in
    // the table below, where the omitted entries are zero too.
    const std::size_t edgeCounts[] = {6, 0, 9, 12, 0, 0, 9, 0, 0, 0, 9, 12, 12};
    const int cornerCounts[13][6] = {{3, 3, 3, 3},       {},  {3, 3, 4, 4, 4},    {4, 4, 4, 4, 4, 4}, {}, {},
                                     {3, 3, 4, 4, 4},    {},  {},                 {},
                                     {3, 3, 4, 4, 4},    {4, 4, 4, 4, 4, 4},     {4, 4, 4, 4, 4, 4}};
    for (std::size_t k = 0; k < AllSolids().size(); ++k) {
        SCOPED_TRACE(AllSolids()[k].name);
        SolidModel m(AllSolids()[k]);
        const CIPFE& e = *m.element;
        CRingList<CElementEdge> edges;
        EXPECT_EQ(static_cast<std::size_t>(e.CollectEdges(edges)), edgeCounts[k]);
        for (const CElementEdge* edge : edges) {
            // Converts grid numbers to zero-based local indices, the form in which GetFaceCorners
            // writes its corners.
            const int a = e.FindLocalNode(edge->first->GetPosition());
            const int b = e.FindLocalNode(edge->second->GetPosition());
            for (const CEdgeReference* reference : edge->references) {
                int corners[8];
                const int n = e.GetFaceCorners(reference->face - 1, corners);
                const std::set<int> face(corners, corners + n);
                EXPECT_TRUE(face.count(a) != 0 && face.count(b) != 0) << a << "-" << b << " face " << reference->face;
            }
            // The ends are passed in reverse to show that their order does not affect which edge
            // is found.
            std::unique_ptr<CElementEdge> made(e.MakeEdge(edge->second, edge->first));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->third, edge->third);
        }
        // Needed for every member, since the records made by CollectEdges are released here by the
        // test.
        edges.DeleteItems();
        for (int f = 0; f < e.GetFaceCount(); ++f) {
            int corners[8];
            EXPECT_EQ(e.GetFaceCorners(f, corners), cornerCounts[k][f]) << f;
        }
    }
}

TEST(SolidTopology, FaceRowsAreCopiedAsTheTableGivesThem)
{
    SolidModel m(AllSolids()[12]);
    int row[8];
    ASSERT_EQ(m.element->CopyFaceNodes(2, row), 8);
    // Corners and mid-side nodes alternate around the face. In numbers from 1 the row starts 1,
    // 13, 2 and closes with 5, 9 back to 1, the two edges whose records name this face as 3.
    EXPECT_EQ(std::vector<int>(row, row + 8), (std::vector<int>{0, 12, 1, 9, 5, 16, 4, 8}));
    SolidModel t(AllSolids()[5]);
    ASSERT_EQ(t.element->CopyFaceNodes(0, row), 5);
    EXPECT_EQ(std::vector<int>(row, row + 5), (std::vector<int>{0, 6, 4, 2, 8}));
}
