/*
 * Exercises two containers of pointers. The indexed table owns its objects: it destroys them with
 * itself, copies them on cloning and may hold empty slots. The ring list leaves its items to the
 * caller until it is told to delete them. The owning tests count live objects through one shared
 * counter, so a leak or a double delete shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Cp1251Assert.h"
#include "IndexedPtrArray.h"
#include "RingList.h"
#include "StdObject.h"
#include "TextError.h"

namespace {
// Shared by the tests in this file, so a test that checks it sets it to 0 first and keeps its
// tables in an inner block, whose end runs their destructors before the last check.
int liveObjects = 0;

// Counts the live objects; its clone throws when asked to.
class Item : public CStdObject {
public:
    explicit Item(int value, bool failClone = false) : value(value), failClone(failClone) { ++liveObjects; }
    ~Item() override { --liveObjects; }
    Item* CreateNew() const override { return new Item(0); }
    Item* Clone() const override
    {
        // Throws before anything is allocated, so a failed clone leaves the counter alone.
        if (failClone)
            ThrowText("clone failed");
        return new Item(value);
    }
    int value;
    bool failClone;
};

// An empty slot reads as 0, which is why the stored items have non-zero values.
std::vector<int> Values(const CIndexedPtrArray<Item>& table)
{
    std::vector<int> values;
    for (const Item* item : table)
        values.push_back(item != nullptr ? item->value : 0);
    return values;
}

TEST(IndexedPtrArray, AppendGrowsByOneAndSlotHoldsNumberMinusOne)
{
    CIndexedPtrArray<Item> table;
    EXPECT_EQ(table.Append(new Item(1)), 0);
    EXPECT_EQ(table.Append(new Item(2)), 1);
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetAt(1)->value, 2);
    // An index equal to the count, or below zero, gives null instead of an error.
    EXPECT_EQ(table.GetAt(2), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
}

TEST(IndexedPtrArray, SetAtGrowsToSlotAndRefusesNegativeAndTakenSlots)
{
    liveObjects = 0;
    {
        CIndexedPtrArray<Item> table;
        table.SetAt(4, new Item(5));
        EXPECT_EQ(Values(table), (std::vector<int>{0, 0, 0, 0, 5}));
        // Lives on the stack: a refused SetAt must not take ownership, or the table would later
        // delete it.
        Item extra(9);
        EXPECT_THROW_TEXT(table.SetAt(-1, &extra), "Отрицательный индекс");
        EXPECT_THROW_TEXT(table.SetAt(4, &extra), "Место занято");
        table.SetAt(2, new Item(3));
        EXPECT_EQ(Values(table), (std::vector<int>{0, 0, 3, 0, 5}));
        // Removal closes the gap: the 5 moves from slot 4 to slot 3.
        table.RemoveAt(2);
        EXPECT_EQ(Values(table), (std::vector<int>{0, 0, 0, 5}));
    }
    EXPECT_EQ(liveObjects, 0);
}

TEST(IndexedPtrArray, EmptyTailKeepsItsLengthThroughEveryOperation)
{
    CIndexedPtrArray<Item> table;
    table.SetCount(1000000);
    EXPECT_EQ(table.GetCount(), 1000000);
    EXPECT_EQ(table.GetAt(999999), nullptr);
    // Iteration ends after the last object, so a table of a million empty slots has nothing to
    // visit.
    EXPECT_EQ(table.begin(), table.end());
    table.SetAt(2, new Item(3));
    EXPECT_EQ(table.GetCount(), 1000000);
    table.RemoveAt(500);
    EXPECT_EQ(table.GetCount(), 999999);
    EXPECT_EQ(table.GetAt(2)->value, 3);
    // Append goes after the full length, not after the last object in slot 2.
    EXPECT_EQ(table.Append(new Item(4)), 999999);
    EXPECT_EQ(table.GetAt(999999)->value, 4);
    table.SetCount(3);
    EXPECT_EQ(Values(table), (std::vector<int>{0, 0, 3}));
    CIndexedPtrArray<Item> copy;
    table.SetCount(10);
    ASSERT_TRUE(copy.CloneFrom(table));
    EXPECT_EQ(copy.GetCount(), 10);
}

TEST(IndexedPtrArray, CloneFromCopiesEveryObject)
{
    CIndexedPtrArray<Item> source, target;
    source.Append(new Item(1));
    source.Append(nullptr);
    source.Append(new Item(3));
    target.Append(new Item(7));
    ASSERT_TRUE(target.CloneFrom(source));
    EXPECT_EQ(Values(target), (std::vector<int>{1, 0, 3}));
    EXPECT_NE(target.GetAt(0), source.GetAt(0));
}

TEST(IndexedPtrArray, CloneThatThrowsLeavesTargetAsItWas)
{
    liveObjects = 0;
    {
        CIndexedPtrArray<Item> source, target;
        source.Append(new Item(1));
        // The first item clones well and the second throws, so the copy fails when it is half
        // made.
        source.Append(new Item(2, true));
        target.Append(new Item(7));
        std::string error;
        EXPECT_FALSE(target.CloneFrom(source, &error));
        EXPECT_EQ(error, "clone failed");
        EXPECT_EQ(Values(target), (std::vector<int>{7}));
        EXPECT_EQ(liveObjects, 3); // the clone of item 1 is gone again
    }
    EXPECT_EQ(liveObjects, 0);
}

TEST(RingList, KeepsOrderThroughRemovalsAtEveryPlace)
{
    int a = 1, b = 2, c = 3, d = 4;
    CRingList<int> list;
    for (int* p : {&a, &b, &c, &d})
        list.Append(p);
    const auto values = [&] {
        std::vector<int> v;
        for (int* p : list)
            v.push_back(*p);
        return v;
    };
    EXPECT_EQ(values(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(list.Remove(&d)); // the last cell
    EXPECT_TRUE(list.Remove(&a)); // the first cell
    // Appending right after the last and first cells were removed shows that both ends were
    // relinked.
    list.Append(&a);
    EXPECT_EQ(values(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(list.GetLast(), &a);
    EXPECT_TRUE(list.Remove(&c));
    EXPECT_FALSE(list.Remove(&c));
    EXPECT_EQ(values(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(list.Remove(&b));
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.begin(), list.end());
    list.Append(&b);
    EXPECT_EQ(values(), (std::vector<int>{2}));
}

TEST(RingList, IterationAndOwningClearStopAtNullItem)
{
    liveObjects = 0;
    CRingList<Item> list;
    list.Append(new Item(1));
    list.Append(nullptr);
    Item* kept = new Item(3);
    list.Append(kept);
    int seen = 0;
    // The null item ends the loop, so 3 is not added and the sum stays 1.
    for (Item* item : list)
        seen += item->value;
    EXPECT_EQ(seen, 1);
    list.DeleteItems();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(liveObjects, 1); // the item after the null one is not deleted
    delete kept;
}
} // namespace
