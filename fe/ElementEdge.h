#pragma once
// Edge records of the elements, from which the superelement's presentation
// finds the outlines it draws, and the node graph with its level-structure
// ordering.
#include <cstdint>
#include <vector>

#include "RingList.h"

class CBaseFE;
class CGridNode;

// An element and the 1-based face of it at which the edge lies.
struct CEdgeReference {
    const CBaseFE* element = nullptr;
    int face = 0;
};

class CElementEdge {
public:
    CElementEdge() = default;
    CElementEdge(const CGridNode* first, const CGridNode* second, const CGridNode* third)
    {
        SetNodes(first, second, third);
    }
    // Takes the nodes; the references start empty.
    CElementEdge(const CElementEdge& other) { CopyNodes(other); }
    CElementEdge& operator=(const CElementEdge&) = delete;
    ~CElementEdge() { ClearReferences(); }

    void Clear();
    void ClearReferences();
    void SetNodes(const CGridNode* first, const CGridNode* second, const CGridNode* third);
    // As SetNodes, the end node with the smaller number first.
    void SetNodesOrdered(const CGridNode* first, const CGridNode* second, const CGridNode* third);
    void CopyNodes(const CElementEdge& other);
    void AddReference(const CBaseFE* element, int face);

    bool SameNodes(const CElementEdge& other) const;
    // Orders two records by their first two nodes; 0 when both are equal.
    int CompareNodes(const CElementEdge& other) const;
    int CompareNodesReversed(const CElementEdge& other) const;

    // Moves the other's references, in order, to the end of these.
    void TakeReferences(CElementEdge& other);
    int GetReferenceCount() const { return count; }
    int CountDistinctElements() const;

    // Two elements meet here at faces that are nearly in one plane.
    bool IsSmoothEdge() const;
    bool IsSmoothJoin(const CElementEdge& other) const;
    // The elements around the edge close a ring through shared faces.
    bool HasClosedRing() const;

    const CGridNode* first = nullptr;
    const CGridNode* second = nullptr;
    const CGridNode* third = nullptr;
    int count = 0;
    CRingList<CEdgeReference> references; // owned records

private:
    static bool SmoothPairs(const CElementEdge& a, const CEdgeReference* const* groupA, int countA,
                            const CElementEdge& b, const CEdgeReference* const* groupB, int countB);
};

// The smallest dot product of two unit face normals that still counts as a
// smooth join (about 58.3 degrees).
constexpr float kSmoothJoinDot = 0.5253219888177297f;

class CNodeGraph {
public:
    explicit CNodeGraph(int n);
    ~CNodeGraph();
    CNodeGraph(const CNodeGraph&) = delete;
    CNodeGraph& operator=(const CNodeGraph&) = delete;

    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    // 1-based; the cells carry the 1-based numbers of the neighbours. Any
    // other number throws "Нарушение дипазона".
    CRingList<std::int32_t>& GetVertex(int v);
    // Numbers the vertices level by level from the first s vertices.
    void Order(int seeds);
    // The new number of v (0 when the ordering never reached it), or v itself
    // before any ordering.
    std::int32_t NewNumber(int v) const;

    std::vector<std::int32_t> adjacency;
    std::vector<std::int32_t> rowStarts;

private:
    std::vector<CRingList<std::int32_t>*> vertices;
    std::vector<std::int32_t> permutation;
};
