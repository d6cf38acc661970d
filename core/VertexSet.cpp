#include "VertexSet.h"

#include <algorithm>
#include <utility>
#include <vector>

void CVertexSet::Clear()
{
    // Iteratively: points inserted in order make a tree as deep as it is large.
    std::vector<CVertexSetNode*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        CVertexSetNode* node = pending.back();
        pending.pop_back();
        if (node->left)
            pending.push_back(node->left);
        if (node->right)
            pending.push_back(node->right);
        delete node;
    }
    root = nullptr;
    count = 0;
}

std::uint32_t CVertexSet::NextPriority()
{
    // xorshift32
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
}

namespace {
// Lifts the child below *link into its place; the walk order is unchanged.
void RotateUp(CVertexSetNode** link, bool leftChild)
{
    CVertexSetNode* parent = *link;
    CVertexSetNode* child = leftChild ? parent->left : parent->right;
    if (leftChild) {
        parent->left = child->right;
        child->right = parent;
    } else {
        parent->right = child->left;
        child->left = parent;
    }
    *link = child;
}
} // namespace

CVertex* CVertexSet::Insert(CVertex* vertex)
{
    if (!vertex)
        return nullptr;
    std::vector<CVertexSetNode**> path;
    CVertexSetNode** link = &root;
    while (*link) {
        CVertexSetNode* node = *link;
        const int r = node->vertex->Compare(*vertex);
        if (r == 0) {
            if (node->vertex == vertex) {
                ++count;
                return vertex;
            }
            delete vertex;
            return node->vertex;
        }
        path.push_back(link);
        link = r < 0 ? &node->left : &node->right;
    }
    CVertexSetNode* added = new CVertexSetNode{vertex, nullptr, nullptr, NextPriority()};
    *link = added;
    while (!path.empty() && (*path.back())->priority < added->priority) {
        CVertexSetNode** parentLink = path.back();
        path.pop_back();
        RotateUp(parentLink, (*parentLink)->left == added);
    }
    ++count;
    return vertex;
}

CVertex* CVertexSet::Find(const CVector3D& point) const
{
    const CVertexSetNode* node = root;
    while (node) {
        const int r = node->vertex->Compare(point);
        if (r == 0)
            return node->vertex;
        node = r < 0 ? node->left : node->right;
    }
    return nullptr;
}

bool CVertexSet::FindNode(const CVertex* vertex, CVertexSetNode*& node, CVertexSetNode*& parent) const
{
    // The walk first, as Insert went.
    parent = nullptr;
    node = root;
    while (node) {
        const int r = node->vertex->Compare(*vertex);
        if (r == 0)
            break;
        parent = node;
        node = r < 0 ? node->left : node->right;
    }
    if (node && node->vertex == vertex)
        return true;

    // A vertex moved since it was inserted is off the walk: it is still
    // found by its address.
    std::vector<std::pair<CVertexSetNode*, CVertexSetNode*>> pending;
    if (root)
        pending.emplace_back(root, nullptr);
    while (!pending.empty()) {
        auto [n, p] = pending.back();
        pending.pop_back();
        if (n->vertex == vertex) {
            node = n;
            parent = p;
            return true;
        }
        if (n->left)
            pending.emplace_back(n->left, n);
        if (n->right)
            pending.emplace_back(n->right, n);
    }
    node = nullptr;
    parent = nullptr;
    return false;
}

std::unique_ptr<CVertexSetNode> CVertexSet::Remove(CVertex* vertex)
{
    if (!root || !vertex)
        return nullptr;
    CVertexSetNode* node = nullptr;
    CVertexSetNode* parent = nullptr;
    if (!FindNode(vertex, node, parent))
        return nullptr;
    CVertexSetNode** link = parent == nullptr ? &root : (parent->left == node ? &parent->left : &parent->right);
    // Rotate the node down, the child of higher priority up, until it has
    // at most one child; that child then takes its place.
    while (node->left && node->right) {
        const bool leftUp = node->left->priority > node->right->priority;
        RotateUp(link, leftUp);
        link = leftUp ? &(*link)->right : &(*link)->left;
    }
    *link = node->left ? node->left : node->right;
    node->left = nullptr;
    node->right = nullptr;
    --count;
    return std::unique_ptr<CVertexSetNode>(node);
}

std::int32_t CVertexSet::Height() const
{
    std::int32_t height = 0;
    std::vector<std::pair<const CVertexSetNode*, std::int32_t>> pending;
    if (root)
        pending.emplace_back(root, 1);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        if (node->left)
            pending.emplace_back(node->left, depth + 1);
        if (node->right)
            pending.emplace_back(node->right, depth + 1);
    }
    return height;
}

bool CVertexSet::RemoveAndDelete(CVertex* vertex)
{
    if (!Remove(vertex))
        return false;
    delete vertex;
    return true;
}

void CVertexSetIterator::DescendLeft(CVertexSetNode* node)
{
    m_Current = node;
    while (m_Current && m_Current->left) {
        m_Pending.push_back(m_Current);
        m_Current = m_Current->left;
    }
}

void CVertexSetIterator::First()
{
    m_Pending.clear();
    DescendLeft(m_Set.root);
}

CVertex* CVertexSetIterator::Next()
{
    if (!m_Current)
        return nullptr;
    CVertex* vertex = m_Current->vertex;
    if (m_Current->right) {
        DescendLeft(m_Current->right);
    } else if (!m_Pending.empty()) {
        m_Current = m_Pending.back();
        m_Pending.pop_back();
    } else {
        m_Current = nullptr;
    }
    return vertex;
}
