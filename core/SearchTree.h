#pragma once
// A small unbalanced binary search tree of plain keys. Equal keys stay, to the
// right of the first one. Walks are iterative so that a degenerate tree (keys
// inserted in order) cannot exhaust the stack.
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class TKey>
class CSearchTree {
public:
    CSearchTree() = default;
    CSearchTree(const CSearchTree&) = delete;
    CSearchTree& operator=(const CSearchTree&) = delete;
    CSearchTree(CSearchTree&&) noexcept = default;
    CSearchTree& operator=(CSearchTree&& other) noexcept
    {
        CSearchTree taken(std::move(other));
        std::swap(m_Root, taken.m_Root);
        return *this;
    }
    ~CSearchTree() { Destroy(std::move(m_Root)); }

    void Insert(const TKey& key)
    {
        std::unique_ptr<TNode>* link = &m_Root;
        while (*link)
            link = key < (*link)->key ? &(*link)->left : &(*link)->right;
        *link = std::make_unique<TNode>(key);
    }

    // Removes one node with an equal key; an absent key changes nothing.
    void Remove(const TKey& key)
    {
        std::unique_ptr<TNode>* link = &m_Root;
        while (*link && !IsEqual(key, (*link)->key))
            link = key < (*link)->key ? &(*link)->left : &(*link)->right;
        if (!*link)
            return;
        TNode* node = link->get();
        if (node->left && node->right) {
            // The smallest key of the right subtree takes the node's place,
            // and its own node (which has no left child) goes instead.
            std::unique_ptr<TNode>* smallest = &node->right;
            while ((*smallest)->left)
                smallest = &(*smallest)->left;
            node->key = (*smallest)->key;
            link = smallest;
        }
        std::unique_ptr<TNode> removed = std::move(*link);
        *link = removed->left ? std::move(removed->left) : std::move(removed->right);
    }

    // Both throw std::runtime_error("Tree is empty") on an empty tree.
    const TKey& Min() const
    {
        const TNode* node = NonEmptyRoot();
        while (node->left)
            node = node->left.get();
        return node->key;
    }

    const TKey& Max() const
    {
        const TNode* node = NonEmptyRoot();
        while (node->right)
            node = node->right.get();
        return node->key;
    }

    // Ascending; equal keys in the order they were inserted.
    std::vector<TKey> InOrder() const
    {
        std::vector<TKey> keys;
        std::deque<const TNode*> pending;
        auto pushLeftChain = [&pending](const TNode* node) {
            for (; node; node = node->left.get())
                pending.push_back(node);
        };
        pushLeftChain(m_Root.get());
        while (!pending.empty()) {
            const TNode* node = pending.back();
            pending.pop_back();
            keys.push_back(node->key);
            pushLeftChain(node->right.get());
        }
        return keys;
    }

    // Level by level from the root, each level from left to right.
    std::vector<TKey> LevelOrder() const
    {
        std::vector<TKey> keys;
        std::deque<const TNode*> queue;
        if (m_Root)
            queue.push_back(m_Root.get());
        while (!queue.empty()) {
            const TNode* node = queue.front();
            queue.pop_front();
            keys.push_back(node->key);
            if (node->left)
                queue.push_back(node->left.get());
            if (node->right)
                queue.push_back(node->right.get());
        }
        return keys;
    }

private:
    struct TNode {
        explicit TNode(const TKey& value) : key(value) {}
        TKey key;
        std::unique_ptr<TNode> left;
        std::unique_ptr<TNode> right;
    };

    // Neither key is less than the other, as the walk decides.
    static bool IsEqual(const TKey& a, const TKey& b) { return !(a < b) && !(b < a); }

    const TNode* NonEmptyRoot() const
    {
        if (!m_Root)
            throw std::runtime_error("Tree is empty");
        return m_Root.get();
    }

    // Frees the nodes one by one instead of by recursive destructors.
    static void Destroy(std::unique_ptr<TNode> root)
    {
        std::vector<std::unique_ptr<TNode>> pending;
        if (root)
            pending.push_back(std::move(root));
        while (!pending.empty()) {
            std::unique_ptr<TNode> node = std::move(pending.back());
            pending.pop_back();
            if (node->left)
                pending.push_back(std::move(node->left));
            if (node->right)
                pending.push_back(std::move(node->right));
        }
    }

    std::unique_ptr<TNode> m_Root;
};

extern template class CSearchTree<std::int32_t>;
extern template class CSearchTree<float>;
extern template class CSearchTree<double>;
