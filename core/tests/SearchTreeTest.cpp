/*
 * Checks a binary search tree of plain keys through its two traversals and its smallest and
 * largest key. InOrder shows that the keys stay sorted, while LevelOrder reveals the shape, so the
 * removal tests use it to see which node took the freed place. The tree does not rebalance itself,
 * so the order of insertion decides its shape.
 */
#include "SearchTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

// The keys go in from left to right, which matters because that order fixes the shape.
template <class T>
void InsertAll(CSearchTree<T>& tree, std::initializer_list<T> keys)
{
    for (T key : keys)
        tree.Insert(key);
}

using Keys = std::vector<std::int32_t>;

} // namespace

TEST(SearchTree, EqualKeysStayToTheRight)
{
    CSearchTree<std::int32_t> tree;
    // The second 3 goes left at 5 and, being equal, right at the first 3, so it comes last in
    // level order.
    InsertAll(tree, {5, 3, 8, 3});
    EXPECT_EQ((Keys{3, 3, 5, 8}), tree.InOrder());
    EXPECT_EQ((Keys{5, 3, 8, 3}), tree.LevelOrder());
}

TEST(SearchTree, RemovingANodeWithTwoChildrenTakesTheSmallestOnItsRight)
{
    CSearchTree<std::int32_t> tree;
    InsertAll(tree, {5, 3, 8, 3});
    tree.Remove(5);
    EXPECT_EQ((Keys{3, 3, 8}), tree.InOrder());
    EXPECT_EQ((Keys{8, 3, 3}), tree.LevelOrder()) << "8 is copied into the root";
}

TEST(SearchTree, RemoveCases)
{
    struct TCase {
        const char* what;
        Keys inserted;
        std::int32_t removed;
        Keys levelOrder;
    };
    // In the row with 5, 2, 9, 7, 8 the smallest key on the right is 7. It replaces the root, and
    // its right child 8 moves up to hang under 9, giving 7, 2, 9, 8. With equal keys one removal
    // takes out one copy.
    const TCase cases[] = {
        {"absent key", {5, 3, 8}, 4, {5, 3, 8}},
        {"leaf", {5, 3, 8}, 8, {5, 3}},
        {"only a left child", {5, 3, 1}, 3, {5, 1}},
        {"only a right child", {5, 3, 4}, 3, {5, 4}},
        {"root alone", {5}, 5, {}},
        {"first of equal keys", {5, 5, 5}, 5, {5, 5}},
        {"two children, smallest on the right has a right child", {5, 2, 9, 7, 8}, 5, {7, 2, 9, 8}},
        {"from an empty tree", {}, 1, {}},
    };
    for (const TCase& c : cases) {
        CSearchTree<std::int32_t> tree;
        for (std::int32_t key : c.inserted)
            tree.Insert(key);
        tree.Remove(c.removed);
        EXPECT_EQ(c.levelOrder, tree.LevelOrder()) << c.what;
    }
}

TEST(SearchTree, MinAndMax)
{
    CSearchTree<double> tree;
    try {
        tree.Min();
        ADD_FAILURE() << "Min of an empty tree must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Tree is empty", e.what());
    }
    EXPECT_THROW(tree.Max(), std::runtime_error);

    tree.Insert(2.5);
    EXPECT_EQ(2.5, tree.Min());
    EXPECT_EQ(2.5, tree.Max());
    InsertAll(tree, {-1.0, 7.0, 3.0});
    EXPECT_EQ(-1.0, tree.Min());
    EXPECT_EQ(7.0, tree.Max());
}

TEST(SearchTree, EmptyTreeTraversalsAreEmpty)
{
    CSearchTree<float> tree;
    EXPECT_TRUE(tree.InOrder().empty());
    EXPECT_TRUE(tree.LevelOrder().empty());
}

TEST(SearchTree, InOrderStaysSortedThroughRandomInsertsAndRemovals)
{
    // The fixed seed makes a failure repeatable. With 51 possible keys, duplicates and successful
    // removals are frequent.
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::int32_t> keys(0, 50);
    CSearchTree<std::int32_t> tree;
    std::multiset<std::int32_t> expected;
    for (int step = 0; step < 2000; ++step) {
        std::int32_t key = keys(random);
        if (step % 3 == 2) {
            tree.Remove(key);
            // Erasing through the iterator drops one copy, as Remove does; erasing by key would
            // drop all equal ones.
            if (auto at = expected.find(key); at != expected.end())
                expected.erase(at);
        } else {
            tree.Insert(key);
            expected.insert(key);
        }
        ASSERT_EQ(Keys(expected.begin(), expected.end()), tree.InOrder()) << "step " << step;
    }
}

TEST(SearchTree, DeepDegenerateTreeIsWalkedAndFreed)
{
    // Keys in order make a chain as deep as the tree is large.
    CSearchTree<std::int32_t> tree;
    const std::int32_t count = 20000;
    // Descending keys each go to the left, so the chain is 20000 nodes deep. Traversal and the
    // destructor at the end of the test must cope with that depth.
    for (std::int32_t i = count; i > 0; --i)
        tree.Insert(i);
    EXPECT_EQ(1, tree.Min());
    EXPECT_EQ(count, tree.Max());
    Keys inOrder = tree.InOrder();
    ASSERT_EQ(std::size_t(count), inOrder.size());
    EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end()));
    // The largest key was inserted first and is the root. It has just a left child, which must
    // become the new root.
    tree.Remove(count);
    EXPECT_EQ(count - 1, tree.LevelOrder().front());
}
