#pragma once
// The geometric model's node set: vertex objects kept in the order they were
// entered, found by position through a hash of cells, so that a point entered
// twice is merged into one object and every insertion costs the same however
// many points are stored or in what order they arrive. The set owns its
// nodes; it deletes vertex objects only in Insert (a merged duplicate) and
// RemoveAndDelete.
//
// The nodes live in blocks and the two tables are flat arrays: a search
// touches a slot or two and the nodes of one cell, not a chain of separately
// allocated entries, so large sets stay as cheap per point as small ones.
#include <cstdint>
#include <memory>
#include <vector>

#include "FlatTable.h"
#include "Vector3D.h"
#include "Vertex.h"

struct CVertexSetNode {
    CVertex* vertex = nullptr; // not owned by the node
    CVertexSetNode* previous = nullptr;
    CVertexSetNode* next = nullptr;
    std::uint64_t cell = 0;  // of the position at insertion
    std::uint64_t order = 0; // rises with each insertion
    bool finite = true;      // of the position at insertion
    // The other nodes of the same cell.
    CVertexSetNode* cellPrevious = nullptr;
    CVertexSetNode* cellNext = nullptr;
};

class CVertexSet {
public:
    CVertexSet() = default;
    CVertexSet(const CVertexSet&) = delete;
    CVertexSet& operator=(const CVertexSet&) = delete;
    ~CVertexSet() { Clear(); }

    // Deletes every node, not the vertex objects.
    void Clear();

    // The vertex that stands for the point: the offered one when it is new,
    // else the stored one entered first of those within the tolerance (the
    // offered object is then deleted). Offering the very object already
    // stored counts it again and returns it.
    CVertex* Insert(CVertex* vertex);
    // As Insert, in one search, but the offered object is never deleted: the
    // stored one within the tolerance, else the offered one, now stored. The
    // very object already stored is returned and not counted again.
    CVertex* FindOrInsert(CVertex* vertex);
    // The stored vertex within the tolerance entered first, or null. A vertex
    // moved since it was inserted is found at the place it was inserted.
    CVertex* Find(const CVector3D& point) const;
    // Unlinks the node of a stored vertex and hands it over, or null when the
    // vertex is not stored; the vertex itself is not deleted.
    std::unique_ptr<CVertexSetNode> Remove(CVertex* vertex);
    // Remove, then deletes the vertex; false when it was not stored.
    bool RemoveAndDelete(CVertex* vertex);

    std::int32_t Count() const { return count; }

private:
    friend class CVertexSetIterator;

    CVertexSetNode* FindNode(const CVector3D& point) const;
    void Enter(CVertex* vertex);
    CVertexSetNode* NewNode();

    CVertexSetNode* first = nullptr;
    CVertexSetNode* last = nullptr;
    CFlatTable<CVertexSetNode*> cells; // heads of the cells' chains
    CFlatTable<CVertexSetNode*> nodes; // by vertex address
    std::vector<std::unique_ptr<CVertexSetNode[]>> blocks;
    std::size_t usedInLastBlock = 0;
    CVertexSetNode* freeNodes = nullptr; // linked through next
    std::int32_t count = 0;
    std::uint64_t entered = 0;
    std::int32_t notFinite = 0;
};

// The walk in the order of insertion. The set must not change during a walk.
class CVertexSetIterator {
public:
    explicit CVertexSetIterator(const CVertexSet& set) : m_Set(set) { First(); }

    void First();
    // The vertex at the current place, then advances; null at the end.
    CVertex* Next();

private:
    const CVertexSet& m_Set;
    const CVertexSetNode* m_Current = nullptr;
};
