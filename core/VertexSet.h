#pragma once
// The geometric model's node set: vertex objects in an unbalanced search
// tree ordered by the vertex comparison, so that a point entered twice is
// merged into one object. The set owns its tree nodes; it deletes vertex
// objects only in Insert (a merged duplicate) and RemoveAndDelete.
#include <cstdint>
#include <memory>
#include <vector>

#include "Vector3D.h"
#include "Vertex.h"

struct CVertexSetNode {
    CVertex* vertex = nullptr; // not owned by the node
    CVertexSetNode* left = nullptr;
    CVertexSetNode* right = nullptr;
};

class CVertexSet {
public:
    CVertexSet() = default;
    CVertexSet(const CVertexSet&) = delete;
    CVertexSet& operator=(const CVertexSet&) = delete;
    ~CVertexSet() { Clear(); }

    // Deletes every tree node, not the vertex objects.
    void Clear();

    // The vertex that stands for the point: the offered one when it is new,
    // else the stored one (the offered object is then deleted). Offering the
    // very object already stored counts it again and returns it.
    CVertex* Insert(CVertex* vertex);
    // The stored vertex within the tolerance that the walk reaches, or null.
    CVertex* Find(const CVector3D& point) const;
    // Unlinks the node of a stored vertex and hands it over, or null when the
    // vertex is not stored; the vertex itself is not deleted.
    std::unique_ptr<CVertexSetNode> Remove(CVertex* vertex);
    // Remove, then deletes the vertex; false when it was not stored.
    bool RemoveAndDelete(CVertex* vertex);

    std::int32_t Count() const { return count; }

private:
    friend class CVertexSetIterator;

    // Links the subtree s below the first missing child on its walk from top.
    static void Reattach(CVertexSetNode* s, CVertexSetNode* top);
    // The node of this very object and its parent, searched through the whole tree.
    bool FindNode(const CVertex* vertex, CVertexSetNode*& node, CVertexSetNode*& parent) const;

    CVertexSetNode* root = nullptr;
    std::int32_t count = 0;
};

// In-order walk: left subtree, node, right subtree. The set must not change
// during a walk.
class CVertexSetIterator {
public:
    explicit CVertexSetIterator(const CVertexSet& set) : m_Set(set) { First(); }

    void First();
    // The vertex at the current place, then advances; null at the end.
    CVertex* Next();

private:
    void DescendLeft(CVertexSetNode* node);

    const CVertexSet& m_Set;
    std::vector<CVertexSetNode*> m_Pending;
    CVertexSetNode* m_Current = nullptr;
};
