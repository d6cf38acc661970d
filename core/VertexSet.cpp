#include "VertexSet.h"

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

CVertex* CVertexSet::Insert(CVertex* vertex)
{
    if (!vertex)
        return nullptr;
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
        link = r < 0 ? &node->left : &node->right;
    }
    *link = new CVertexSetNode{vertex, nullptr, nullptr};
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

void CVertexSet::Reattach(CVertexSetNode* s, CVertexSetNode* top)
{
    CVertexSetNode* node = top;
    for (;;) {
        // A stored vertex equal to s's top sends s to the right; nothing is dropped.
        const int r = node->vertex->Compare(*s->vertex);
        CVertexSetNode*& child = r < 0 ? node->left : node->right;
        if (!child) {
            child = s;
            return;
        }
        node = child;
    }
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

    // A vertex moved since it was inserted, or one that a re-attached
    // subtree put off the walk, is still found by its address.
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
    if (root->vertex == vertex) {
        node = root;
        if (node->left && node->right)
            Reattach(node->left, node->right);
        root = node->right ? node->right : node->left;
    } else {
        CVertexSetNode* parent = nullptr;
        if (!FindNode(vertex, node, parent))
            return nullptr;
        (parent->left == node ? parent->left : parent->right) = nullptr;
        if (node->left && node->right)
            Reattach(node->left, node->right);
        if (CVertexSetNode* rest = node->right ? node->right : node->left)
            Reattach(rest, root);
    }
    node->left = nullptr;
    node->right = nullptr;
    --count;
    return std::unique_ptr<CVertexSetNode>(node);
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
