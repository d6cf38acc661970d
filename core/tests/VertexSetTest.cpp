/*
 * Checks how vertices compare and how they are written to a file, how the vertex set merges,
 * finds, walks and removes them, and how the flat table behaves next to a std::map. The set tests
 * share a fixture whose Make creates counted vertices and lists them in owned for freeing at the
 * end. A vertex that the set is about to delete must first go through Disown, or it would be freed
 * twice. The destroyed counter then shows which calls delete a vertex, and WalkX shows what is
 * stored and in which order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <memory>
#include <vector>

#include "Vertex.h"
#include "VertexSet.h"

namespace {

// A derived vertex that tells when it is destroyed through the base.
class CountedVertex : public CVertex {
public:
    CountedVertex(float x, float y, float z, int* destroyed) : CVertex(x, y, z), m_Destroyed(destroyed) {}
    // Runs on a delete through CVertex* because the base destructor is virtual, so the counter
    // moves only when the derived part is destroyed too.
    ~CountedVertex() override { ++*m_Destroyed; }

private:
    int* m_Destroyed;
};

class VertexSetTest : public testing::Test {
protected:
    ~VertexSetTest() override
    {
        // The set never owns its vertices: free what the tests left in it.
        set.Clear();
        // The counter these deletes increment is a member, and members outlive the destructor's
        // body, so it is still there to be written.
        for (CVertex* v : owned)
            delete v;
    }

    // A vertex owned by the fixture unless a test hands it to the set to delete.
    CVertex* Make(float x, float y, float z)
    {
        auto* v = new CountedVertex(x, y, z, &destroyed);
        owned.push_back(v);
        return v;
    }
    // Only takes the pointer off the list and deletes nothing; from here on the fixture no longer
    // frees v.
    void Disown(CVertex* v) { std::erase(owned, v); }

    std::vector<float> WalkX()
    {
        std::vector<float> xs;
        CVertexSetIterator it(set);
        it.First();
        // Next gives null after the last vertex, which ends the loop; an empty set yields an empty
        // list.
        while (CVertex* v = it.Next())
            xs.push_back(v->Position.x);
        return xs;
    }

    CVertexSet set;
    std::vector<CVertex*> owned;
    int destroyed = 0;
};

} // namespace

TEST(VertexTest, CompareIsThreeWayWithTolerance)
{
    // The tolerance lies between the first two cases: a difference of 0.00001 still counts as
    // equal, 0.00002 does not. In the mixed cases one lesser axis gives -1 even where another is
    // greater: (1,0,0) against (0,1,0) is greater in x but less in y. Sorting by this result would
    // therefore not work.
    struct Case {
        CVector3D a, point;
        int expected;
    } cases[] = {
        {CVector3D(0, 0, 0), CVector3D(0.00001f, -0.00001f, 0), 0},
        {CVector3D(0, 0, 0), CVector3D(0.00002f, 0, 0), -1},
        {CVector3D(1, 1, 1), CVector3D(0, 0, 0), 1},
        // Not an order: each of these is "less" than the other.
        {CVector3D(1, 0, 0), CVector3D(0, 1, 0), -1},
        {CVector3D(0, 1, 0), CVector3D(1, 0, 0), -1},
        {CVector3D(5, 5, 4), CVector3D(5, 5, 5), -1},
    };
    for (const Case& c : cases) {
        const CVertex a(c.a);
        EXPECT_EQ(c.expected, a.Compare(c.point)) << c.a.x << "," << c.a.y << "," << c.a.z;
        // The overload taking a vertex must agree with the one taking a point.
        EXPECT_EQ(c.expected, a.Compare(CVertex(c.point)));
    }
}

TEST(VertexTest, ExactEqualityAndMove)
{
    CVertex a(1, 2, 3);
    EXPECT_TRUE(a == CVertex(1, 2, 3));
    // Unlike Compare, == has no tolerance: 3.000001f is a few float steps from 3 and already makes
    // the vertices differ.
    EXPECT_TRUE(a != CVertex(1, 2, 3.000001f));
    a.Move(1, -2, 0.5f);
    EXPECT_EQ(CVector3D(2, 0, 3.5f), a.Position);
    // NaN is unequal to itself, so a vertex holding one is not even equal to the same object.
    const CVertex withNan(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    EXPECT_FALSE(withNan == withNan);
}

TEST(VertexTest, FileRoundTripAndShortRead)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    const CVertex written(1.5f, -2, 3);
    EXPECT_EQ(12u, written.WriteToFile(f));
    std::rewind(f);
    // Larger than the 12 bytes of three floats, so that a longer record would show up in the count
    // fread returns.
    unsigned char raw[16] = {};
    ASSERT_EQ(12u, std::fread(raw, 1, sizeof raw, f));
    float x = 0;
    std::memcpy(&x, raw, 4);
    EXPECT_EQ(1.5f, x);

    // The read above asked for 16 bytes and ran into the end of the file; rewind also clears that
    // end-of-file state.
    std::rewind(f);
    CVertex read;
    EXPECT_TRUE(read.ReadFromFile(f));
    EXPECT_EQ(written.Position, read.Position);

    // At the end of the stream: refused, and the position is kept.
    EXPECT_FALSE(read.ReadFromFile(f));
    EXPECT_EQ(written.Position, read.Position);
    std::fclose(f);

    std::FILE* shortFile = std::tmpfile();
    ASSERT_NE(nullptr, shortFile);
    // Five bytes hold the whole x and one byte of y. A reader that stored each float as it arrived
    // would change x from 7 to 1.5 before failing, which the check on the position would catch.
    std::fwrite(raw, 1, 5, shortFile);
    std::rewind(shortFile);
    CVertex partial(7, 8, 9);
    EXPECT_FALSE(partial.ReadFromFile(shortFile));
    EXPECT_EQ(CVector3D(7, 8, 9), partial.Position);
    std::fclose(shortFile);
}

TEST_F(VertexSetTest, InsertMergesAPointWithinTheTolerance)
{
    CVertex* first = Make(0, 0, 0);
    EXPECT_EQ(first, set.Insert(first));
    CVertex* near = Make(0.000005f, 0, 0);
    // Insert deletes a different object that merges into a stored one, so the fixture has to let
    // go of it first.
    Disown(near);
    EXPECT_EQ(first, set.Insert(near));
    EXPECT_EQ(1, destroyed) << "the merged duplicate is deleted completely";
    EXPECT_EQ(1, set.Count());

    // At 0.00002 from the first point this one is outside the tolerance and is kept as a second
    // vertex.
    CVertex* apart = Make(0.00002f, 0, 0);
    EXPECT_EQ(apart, set.Insert(apart));
    EXPECT_EQ(2, set.Count());
}

TEST_F(VertexSetTest, InsertingTheStoredObjectAgainCountsItOnce)
{
    CVertex* v = Make(1, 2, 3);
    EXPECT_EQ(v, set.Insert(v));
    EXPECT_EQ(v, set.Insert(v));
    // Count rises with the repeated Insert although the walk yields the vertex once, so it can
    // exceed the number of vertices stored. FindOrInsert differs here: it leaves the count alone.
    EXPECT_EQ(2, set.Count());
    // The same address is not treated as a duplicate to delete; doing so would leave the set with
    // a dangling pointer.
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ(std::vector<float>{1}, WalkX());
    EXPECT_EQ(nullptr, set.Insert(nullptr));
}

TEST_F(VertexSetTest, WalkFollowsTheOrderOfInsertion)
{
    // The -1 entered last must also come out last, so the walk is not sorted by coordinate.
    for (float x : {0.0f, 1.0f, 2.0f, -1.0f})
        set.Insert(Make(x, 0, 0));
    EXPECT_EQ((std::vector<float>{0, 1, 2, -1}), WalkX());

    // First restarts the walk.
    CVertexSetIterator it(set);
    it.Next();
    it.First();
    EXPECT_EQ(0.0f, it.Next()->Position.x);
}

TEST_F(VertexSetTest, PointsInOrderAndOnCellEdgesMergeAsTheComparisonSays)
{
    // Twenty thousand points along a line, then each again slightly off: all
    // merge, none with its neighbour 0.5 away; a point within the tolerance
    // of two stored ones takes the one entered first.
    std::vector<CVertex*> stored;
    for (int i = 0; i < 20000; ++i)
        stored.push_back(set.Insert(Make(i * 0.5f, 1.0f, -2.0f)));
    for (int i = 0; i < 20000; ++i) {
        // The shift in x matters only for the smaller values: from 128 on, floats are about
        // 0.000015 apart and adding 0.000004 rounds back to the same x. The shift in y stays in
        // effect for all points.
        CVertex* again = Make(i * 0.5f + 0.000004f, 1.0f - 0.000004f, -2.0f);
        Disown(again);
        ASSERT_EQ(stored[static_cast<std::size_t>(i)], set.Insert(again));
    }
    EXPECT_EQ(20000, set.Count());
    CVertex* left = set.Insert(Make(100.0f, 100.0f, 100.0f));
    // Floats near 100 are about 0.0000076 apart, so this x lands two steps above 100, roughly
    // 0.0000153 away and beyond the tolerance. The first probe below is one step from both points
    // and gets the one entered first; the second is three steps from left but one from right, so
    // only right fits.
    CVertex* right = set.Insert(Make(100.000015f, 100.0f, 100.0f));
    ASSERT_NE(left, right);
    EXPECT_EQ(left, set.Find(CVector3D(100.0000075f, 100.0f, 100.0f)));
    EXPECT_EQ(right, set.Find(CVector3D(100.000022f, 100.0f, 100.0f)));

    // A coordinate that is not a number compares 0 with any: the point merges
    // into the first stored one that agrees in the other two.
    CVertex* nan = Make(std::nanf(""), 1.0f, -2.0f);
    Disown(nan);
    // All the points of the line share y = 1 and z = -2, so each of them agrees with this one, and
    // the first entered wins.
    EXPECT_EQ(stored[0], set.Insert(nan));
}

TEST_F(VertexSetTest, FindWithinTheTolerance)
{
    EXPECT_EQ(nullptr, set.Find(CVector3D(0, 0, 0)));
    CVertex* a = Make(0, 0, 0);
    CVertex* b = Make(5, 5, 5);
    CVertex* c = Make(-3, -3, -3);
    set.Insert(a);
    set.Insert(b);
    set.Insert(c);
    // Offsets of opposite sign on two axes still match, since each axis is within the tolerance by
    // itself.
    EXPECT_EQ(b, set.Find(CVector3D(5.000008f, 4.999995f, 5)));
    EXPECT_EQ(c, set.Find(CVector3D(-3, -3, -3.000008f)));
    EXPECT_EQ(nullptr, set.Find(CVector3D(5, 5, 5.0001f)));
}

TEST_F(VertexSetTest, EmptySetWalksNothing)
{
    CVertexSetIterator it(set);
    it.First();
    EXPECT_EQ(nullptr, it.Next());
    // The refused vertex stays in owned, so the fixture frees it.
    EXPECT_EQ(nullptr, set.Remove(Make(0, 0, 0)));
}

TEST_F(VertexSetTest, RemoveTheFirstOfSeveral)
{
    CVertex* root = Make(0, 0, 0);
    for (CVertex* v : {root, Make(1, 1, 1), Make(-1, -1, -1), Make(2, 2, 2), Make(-2, -2, -2)})
        set.Insert(v);
    // Remove hands the node to the caller. The unique_ptr frees the node at the end of the test,
    // but the vertex it points to remains with the fixture.
    std::unique_ptr<CVertexSetNode> node = set.Remove(root);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(root, node->vertex);
    // The node comes back with its links cleared, so it no longer leads to the vertices still in
    // the set.
    EXPECT_EQ(nullptr, node->previous);
    EXPECT_EQ(nullptr, node->next);
    EXPECT_EQ(4, set.Count());
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ((std::vector<float>{1, -1, 2, -2}), WalkX());
    EXPECT_EQ(nullptr, set.Find(CVector3D(0, 0, 0)));
}

TEST_F(VertexSetTest, RemoveInnerNodesAndLeaves)
{
    CVertex* five = Make(5, 0, 0);
    CVertex* seven = Make(7, 0, 0);
    for (CVertex* v : {Make(0, 0, 0), five, Make(3, 0, 0), seven, Make(-4, 0, 0)})
        set.Insert(v);
    ASSERT_EQ((std::vector<float>{0, 5, 3, 7, -4}), WalkX());

    // The returned node is a temporary and is freed at the end of this statement; the vertex
    // itself lives on in owned.
    EXPECT_NE(nullptr, set.Remove(five));
    EXPECT_EQ((std::vector<float>{0, 3, 7, -4}), WalkX());
    EXPECT_NE(nullptr, set.Remove(seven));
    EXPECT_EQ((std::vector<float>{0, 3, -4}), WalkX());
    EXPECT_EQ(nullptr, set.Find(CVector3D(7, 0, 0)));
    EXPECT_EQ(3, set.Count());
    // Both neighbours of 3 are gone by now, and it must still be reachable by position as well as
    // by the walk.
    EXPECT_NE(nullptr, set.Find(CVector3D(3, 0, 0)));
}

TEST_F(VertexSetTest, RemoveLeavesTheSetIntactForAVertexNotStored)
{
    CVertex* root = Make(0, 0, 0);
    set.Insert(root);
    set.Insert(Make(1, 0, 0));
    // Equal to the root's vertex within the tolerance but another object.
    EXPECT_EQ(nullptr, set.Remove(Make(0, 0, 0)));
    // Here no stored vertex is near at all; above, one was near but had another address. Remove
    // refuses both.
    EXPECT_EQ(nullptr, set.Remove(Make(9, 9, 9)));
    EXPECT_EQ(2, set.Count());
    EXPECT_EQ((std::vector<float>{0, 1}), WalkX());
}

TEST_F(VertexSetTest, RemoveFindsAVertexMovedAfterInsertion)
{
    CVertex* moved = Make(3, 0, 0);
    for (CVertex* v : {Make(0, 0, 0), Make(5, 0, 0), moved})
        set.Insert(v);
    // Its cell is that of its old place; the node is still found by address.
    moved->Move(-13, 0, 0);
    // The move took x from 3 to -10, so the present position no longer leads to the place where
    // the vertex was entered.
    std::unique_ptr<CVertexSetNode> node = set.Remove(moved);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(moved, node->vertex);
    EXPECT_EQ((std::vector<float>{0, 5}), WalkX());
}

TEST_F(VertexSetTest, RemoveAndDeleteDestroysTheWholeObject)
{
    CVertex* a = Make(0, 0, 0);
    CVertex* b = Make(1, 0, 0);
    set.Insert(a);
    set.Insert(b);
    // RemoveAndDelete will free b, so the fixture must not.
    Disown(b);
    EXPECT_TRUE(set.RemoveAndDelete(b));
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(1, set.Count());
    // A vertex that is not stored is refused and not deleted, so it can stay in owned.
    EXPECT_FALSE(set.RemoveAndDelete(Make(7, 7, 7)));
    EXPECT_EQ(1, destroyed);
}

TEST_F(VertexSetTest, ClearKeepsTheVertices)
{
    for (float x : {0.0f, 1.0f, -1.0f, 2.0f})
        set.Insert(Make(x, 0, 0));
    set.Clear();
    EXPECT_EQ(0, set.Count());
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(WalkX().empty());
    // Clearing must empty the lookup by position along with the list that the walk follows.
    EXPECT_EQ(nullptr, set.Find(CVector3D(0, 0, 0)));
    // The set works again after clearing.
    CVertex* v = Make(0, 0, 0);
    EXPECT_EQ(v, set.Insert(v));
    EXPECT_EQ(1, set.Count());
}

TEST_F(VertexSetTest, PointsAcrossCellFacesStillMerge)
{
    // The cells are 1/1024 wide, offset by half a cell: a point just below a
    // face finds one just above it on every axis, alone or on all three.
    const float face = 1.5f / 1024.0f;
    // The face at 1.5/1024 divides cell 1 from cell 2. Points 0.000004 to either side are 0.000008
    // apart: different cells, yet within the tolerance, so a lookup confined to one cell would
    // miss the match. At 0.00002 to either side they are 0.00004 apart and stay separate.
    const struct {
        CVector3D Stored, Offered;
        bool Merged;
    } cases[] = {
        {{face - 0.000004f, 0, 0}, {face + 0.000004f, 0, 0}, true},
        {{0, face + 0.000004f, 0}, {0, face - 0.000004f, 0}, true},
        {{0, 0, -face - 0.000004f}, {0, 0, -face + 0.000004f}, true},
        {{face - 0.000004f, face - 0.000004f, face - 0.000004f}, {face + 0.000004f, face + 0.000004f, face + 0.000004f}, true},
        {{face - 0.00002f, 0, 0}, {face + 0.00002f, 0, 0}, false},
        {{7.0f, 3.0f, 0}, {7.000009f, 3.0f, 0}, true},
        {{7.0f, 3.0f, 0}, {7.0f, 3.0f, 0.00002f}, false},
    };
    for (const auto& c : cases) {
        // A fresh set for each case keeps the points of earlier cases from merging with this one.
        CVertexSet local;
        CVertex* stored = Make(c.Stored.x, c.Stored.y, c.Stored.z);
        local.Insert(stored);
        CVertex* offered = Make(c.Offered.x, c.Offered.y, c.Offered.z);
        // FindOrInsert returns the stored vertex and leaves the offered one alive, so no Disown is
        // needed even when they merge.
        EXPECT_EQ(c.Merged, local.FindOrInsert(offered) == stored) << c.Offered.x << "," << c.Offered.y << ","
                                                                   << c.Offered.z;
        EXPECT_EQ(c.Merged ? 1 : 2, local.Count());
    }
    EXPECT_EQ(0, destroyed);
}

TEST_F(VertexSetTest, FindOrInsertNeverDeletesAndCountsOnce)
{
    CVertex* a = Make(1, 2, 3);
    EXPECT_EQ(a, set.FindOrInsert(a));
    EXPECT_EQ(a, set.FindOrInsert(a));
    CVertex* twin = Make(1.000005f, 2, 3);
    EXPECT_EQ(a, set.FindOrInsert(twin));
    EXPECT_EQ(1, set.Count());
    // Moved away from where it was entered, it is still stored: not twice.
    a->Move(50, 0, 0);
    // The vertex now stands at (51, 2, 3), away from where it was entered, so it has to be
    // recognised by its address.
    EXPECT_EQ(a, set.FindOrInsert(a));
    EXPECT_EQ(1, set.Count());
    EXPECT_EQ(0, destroyed);
    EXPECT_NE(nullptr, set.Remove(a));
    EXPECT_EQ(0, set.Count());
}

TEST(FlatTableTest, AgreesWithAMapThroughInsertsAndErasures)
{
    // Keys that crowd a few slots, so erasing shifts long probe runs back.
    CFlatTable<int> table;
    std::map<std::uint64_t, int> reference;
    // The fixed seed gives the same sequence of operations on each run, so a failure can be
    // repeated.
    std::mt19937_64 random(20261227);
    for (int step = 0; step < 20000; ++step) {
        // Keys run from 1 to 600 and so come up again and again; 0 is not used. About a third of
        // the steps erase, at times a key that is absent.
        const std::uint64_t key = 1 + random() % 600;
        if (random() % 3 == 0) {
            table.Erase(key);
            reference.erase(key);
        } else {
            // Set returns true for a new key and false when it overwrites. The map has to be asked
            // before it is updated on the next line, or the key would already be there.
            EXPECT_EQ(reference.count(key) == 0, table.Set(key, step));
            reference[key] = step;
        }
        // The full comparison covers absent keys too and runs at steps 0, 997, 1994 and so on, 21
        // times in all.
        if (step % 997 == 0) {
            for (std::uint64_t k = 1; k <= 600; ++k) {
                const int* found = table.Find(k);
                const auto at = reference.find(k);
                ASSERT_EQ(at != reference.end(), found != nullptr) << k;
                if (found) {
                    ASSERT_EQ(at->second, *found) << k;
                }
            }
        }
    }
    EXPECT_EQ(reference.size(), table.Count());
    table.Clear();
    // The map was not cleared, so its first key is one the table held until the line before.
    EXPECT_EQ(nullptr, table.Find(reference.begin()->first));
}
