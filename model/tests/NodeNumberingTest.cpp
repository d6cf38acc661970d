// Renumbering nodes, making a node external and the run-end lookups by number.
#include "JunctionTestSupport.h"
#include "MSE.h"
#include "Marker.h"
#include "Mass.h"
#include "Support.h"
#include "Cp1251Assert.h"
#include "UndoRecord.h"

namespace {
// Each comparison adds 0 or 1, so the sum is the number of entries of the given kind.
int CountEntries(const TUndoRecord& undo, TUndoKind kind)
{
    int n = 0;
    for (const TUndoEntry* entry : undo.GetEntries())
        n += entry->kind == kind;
    return n;
}

using NodeNumberingTest = JunctionTest;

TEST_F(NodeNumberingTest, RenumberingAtAPointChangesOnlyTheRunEndsThere)
{
    // Two places share number 7.
    TSuperElement* a = AddRun(1, 7, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // This run starts 5000 away along y, so only the number connects it with the end of the first
    // run.
    TSuperElement* b = AddRun(7, 2, CVector3D(0.0f, 5000.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TNode* node = pipeline->GetOrCreateNode(7);
    const float point[3] = {1000.0f, 0.0f, 0.0f};
    TUndoRecord undo;
    ASSERT_TRUE(pipeline->RenumberNode(7, 12, point, &undo));
    EXPECT_EQ(12, a->GetEndNode());
    EXPECT_EQ(7, b->GetStartNode());
    EXPECT_EQ(12, node->GetNumber()); // the node object goes anyway
    EXPECT_EQ(node, pipeline->FindNode(12));

    // The snapshots cover both the run end and the node object, which were changed separately.
    RestoreSnapshots(undo);
    EXPECT_EQ(7, a->GetEndNode());
    EXPECT_EQ(7, node->GetNumber());
}

TEST_F(NodeNumberingTest, RenumberingEverywhereIncludingSuperelements)
{
    TSuperElement* a = AddRun(1, 7, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* b = AddRun(7, 2, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    auto* mse = new TMSE();
    // Superelement nodes store plain numbers of their own and do not point to a TNode, so
    // renumbering has to rewrite them as well. The node numbered 3 must stay untouched.
    mse->Nodes.push_back(TMSENode{7, 0.0f, 0.0f, 0.0f});
    mse->Nodes.push_back(TMSENode{3, 0.0f, 0.0f, 0.0f});
    pipeline->UMSEList.Append(mse);
    EXPECT_EQ(mse, pipeline->FindMSEAtNode(7));

    // Without a point, the run ends and superelement nodes numbered 7 all change, wherever they
    // lie. No undo record is needed for the call to work.
    ASSERT_TRUE(pipeline->RenumberNode(7, 9, nullptr, nullptr));
    EXPECT_EQ(9, a->GetEndNode());
    EXPECT_EQ(9, b->GetStartNode());
    EXPECT_EQ(9, mse->Nodes[0].Number);
    EXPECT_EQ(3, mse->Nodes[1].Number);
    EXPECT_NE(nullptr, pipeline->FindNode(9)); // made for the new number
    EXPECT_EQ(nullptr, pipeline->FindMSEAtNode(7));
}

TEST_F(NodeNumberingTest, NumberInUseIsRefused)
{
    TSuperElement* a = AddRun(1, 7, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(3, 4, CVector3D(0.0f, 5000.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TNode* seven = pipeline->GetOrCreateNode(7);
    pipeline->GetOrCreateNode(8); // a node object without runs holds its number too
    // The numbers are held in different ways: 3 and 4 by run ends without a node object, 8 by a
    // node object without runs, and 1 by the other end of the same run. A refusal must leave both
    // the run and the node at 7.
    for (std::int32_t taken : {3, 4, 8, 1}) {
        EXPECT_FALSE(pipeline->RenumberNode(7, taken, nullptr, nullptr)) << taken;
        EXPECT_EQ(7, a->GetEndNode());
        EXPECT_EQ(7, seven->GetNumber());
    }
    EXPECT_EQ(2, pipeline->GetNodes().GetCount());
}

TEST_F(NodeNumberingTest, LeavingTheExternalRangeLeavesOnlyAnAnchor)
{
    AddRun(1, 8, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // Numbers up to cExtNode count as external, so going from 8 to 15 leaves the range.
    pipeline->cExtNode = 10;
    auto* mass = AttachToNode(8, new TMass());
    AttachToNode(8, new TMarker());
    TUndoRecord undo;
    ASSERT_TRUE(pipeline->RenumberNode(8, 15, nullptr, &undo));
    TNode* node = pipeline->FindNode(15);
    ASSERT_NE(nullptr, node);
    // The mass and the marker are both taken off, and a single TMertvOpor stands in their place.
    // That matches the two removals and one addition in the undo record.
    ASSERT_EQ(1, node->Elements.GetCount());
    EXPECT_NE(nullptr, dynamic_cast<TMertvOpor*>(node->Elements.First()));
    EXPECT_EQ(node, node->Elements.First()->GetNode());
    EXPECT_EQ(2, CountEntries(undo, UndoObjectRemoved));
    EXPECT_EQ(1, CountEntries(undo, UndoObjectAdded));
    bool massRecorded = false;
    for (const TUndoEntry* entry : undo.GetEntries())
        massRecorded = massRecorded || (entry->kind == UndoObjectRemoved && entry->object == mass);
    EXPECT_TRUE(massRecorded);

    // An anchor already there is kept rather than replaced.
    TMertvOpor* anchor = node->GetOrCreateMertvOpor();
    // Raising the limit to 15 makes the node external again, so the move to 20 crosses the limit a
    // second time, now with the anchor already present.
    pipeline->cExtNode = 15;
    ASSERT_TRUE(pipeline->RenumberNode(15, 20, nullptr, nullptr));
    EXPECT_EQ(anchor, pipeline->FindNode(20)->Elements.First());
}

TEST_F(NodeNumberingTest, RangeErrorWithAPointAndARunWithoutSections)
{
    AddRun(1, 7, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // A run can be in the model before it has any sections. Its end nodes have numbers but no
    // coordinates, so comparing them with a point is a range error.
    auto* empty = new TSuperElement(pipeline.get());
    empty->SetStartNode(7);
    empty->SetEndNode(5);
    pipeline->AppendRun(empty);
    const float point[3] = {};
    EXPECT_THROW_TEXT(pipeline->RenumberNode(7, 12, point, nullptr), "Нарушение дипазона");
    // The exception comes before the number of the empty run is changed.
    EXPECT_EQ(7, empty->GetStartNode());
    // The point is far from both ends of the first run, so the search finds no match there and
    // goes on to the run without sections.
    EXPECT_THROW_TEXT(pipeline->FindNodeAtPoint(CVector3D(500.0f, 500.0f, 0.0f), 0.1f), "Нарушение дипазона");
}

class MakeExternalTest : public NodeNumberingTest {
protected:
    // A chain of runs through the numbers, one run per neighbouring pair.
    void Chain(std::initializer_list<std::int32_t> numbers)
    {
        float x = 0.0f;
        std::int32_t previous = 0;
        for (std::int32_t n : numbers) {
            // Zero means that no number has been seen yet, so 0 cannot be part of a chain. The
            // numbers 1, 2, 4 give the runs 1 - 2 and 2 - 4, laid end to end along x.
            if (previous != 0)
                runs.push_back(AddRun(previous, n, CVector3D(x, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)}));
            previous = n;
            x += 1000.0f;
        }
    }
    // Run k joins the numbers at positions k and k + 1, so its end node is the number at k + 1.
    std::int32_t EndOf(std::size_t k) const { return runs[k]->GetEndNode(); }
    std::vector<TSuperElement*> runs;
};

TEST_F(MakeExternalTest, TakesAGapWithinTheExternalRange)
{
    // Within 1 to 5 only 3 is free, so node 7 becomes 3 and the limit can stay.
    Chain({1, 2, 4, 5, 7});
    pipeline->cExtNode = 5;
    pipeline->MakeNodeExternal(7, nullptr);
    EXPECT_EQ(3, EndOf(3));
    EXPECT_EQ(5, pipeline->cExtNode);
}

TEST_F(MakeExternalTest, WithoutAGapTheRangeGrowsByOne)
{
    // 1 .. 3 are taken; 6 is free but lies outside the range and must not be taken.
    Chain({1, 2, 3, 4, 5, 7});
    pipeline->cExtNode = 3;
    TUndoRecord undo;
    pipeline->MakeNodeExternal(7, &undo);
    EXPECT_EQ(4, pipeline->cExtNode);
    // The range grows to 4, but that number is in use. Node 4 first moves to 6, the free number
    // beyond the range, and only then can 7 become 4.
    EXPECT_EQ(4, EndOf(4)); // the run that ended at 7
    EXPECT_EQ(6, EndOf(2)); // 4 moved out of the way
    EXPECT_EQ(6, runs[3]->GetStartNode());

    RestoreSnapshots(undo);
    // The limit is part of the snapshots too, so undoing restores it along with the node numbers.
    EXPECT_EQ(3, pipeline->cExtNode);
    EXPECT_EQ(7, EndOf(4));
    EXPECT_EQ(4, EndOf(2));
}

TEST_F(MakeExternalTest, NodeNextToTheRangeOnlyWidensIt)
{
    Chain({1, 2, 3, 4});
    pipeline->cExtNode = 3;
    // Node 4 already has the first number after the range, so raising the limit is enough and no
    // run end changes.
    pipeline->MakeNodeExternal(4, nullptr);
    EXPECT_EQ(4, pipeline->cExtNode);
    EXPECT_EQ(4, EndOf(2));
}

TEST_F(MakeExternalTest, NothingWithoutACountOrForAnExternalNode)
{
    Chain({1, 2, 5});
    // With the limit at the largest 32-bit value the call leaves the numbers alone, as it does
    // below for a node already inside the range.
    pipeline->cExtNode = 0x7FFFFFFF;
    pipeline->MakeNodeExternal(5, nullptr);
    EXPECT_EQ(5, EndOf(1));
    pipeline->cExtNode = 5;
    pipeline->MakeNodeExternal(5, nullptr);
    EXPECT_EQ(5, EndOf(1));
    EXPECT_EQ(5, pipeline->cExtNode);
}

TEST_F(NodeNumberingTest, FirstFreeNumberFromTheNodeIndex)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    pipeline->ResetNodeIndex(4);
    for (std::int32_t k : {1, 2, 4}) {
        auto node = std::make_unique<TNode>(pipeline.get());
        node->Runs.Append(run);
        // The index takes over ownership of the node. Position 3 is left out on purpose and is the
        // gap that the search should find.
        pipeline->SetIndexNode(k, std::move(node));
    }
    struct Case {
        std::int32_t from, expected;
    };
    // From 1 the search passes 1 and 2 and stops at 3; from 4 it leaves the index and gives 5. A
    // start outside the index, such as 9, 0 or -3, is returned as it is.
    for (const Case c : {Case{0, 0}, Case{-3, -3}, Case{1, 3}, Case{3, 3}, Case{4, 5}, Case{9, 9}})
        EXPECT_EQ(c.expected, pipeline->FirstFreeNodeNumber(c.from)) << c.from;
}

TEST_F(NodeNumberingTest, RunEndLookups)
{
    TSuperElement* a = AddRun(5, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* loop = AddRun(2, 2, CVector3D(1000.0f, 0.0f, 0.0f),
                                 {CVector3D(0.0f, 1000.0f, 0.0f), CVector3D(0.0f, -1000.0f, 0.0f)});
    EXPECT_EQ(5, pipeline->GetMaxNodeNumber());
    EXPECT_EQ(1, pipeline->NodeHasRuns(2));
    EXPECT_EQ(0, pipeline->NodeHasRuns(3));
    // The loop has both ends at node 2 but counts once here and in CountRunsAtNodeInList, giving
    // 2. CollectRunsAtNode below lists it once per end, giving 3.
    EXPECT_EQ(2, pipeline->CountRunEnds(2));
    std::vector<TSuperElement*> list;
    EXPECT_EQ(3, pipeline->CollectRunsAtNode(2, list));
    EXPECT_EQ((std::vector<TSuperElement*>{a, loop, loop}), list);
    EXPECT_EQ(2, pipeline->CountRunsAtNodeInList(2, {a, loop}));
    EXPECT_EQ(0, pipeline->CountRunsAtNodeInList(5, {loop}));
    std::vector<TSection*> sections;
    EXPECT_EQ(3, pipeline->CollectRunEndSectionsAtNode(2, sections));
    EXPECT_EQ(a->GetSection(1), sections[0]);
    EXPECT_EQ(loop->GetSection(0), sections[1]);
    EXPECT_EQ(loop->GetSection(2), sections[2]);
    // The order of the list decides: the loop comes first, so its start section is returned and
    // not the end of the other run.
    EXPECT_EQ(loop->GetSection(0), TPipeline::FindRunEndSection(2, {loop, a}));
    EXPECT_EQ(nullptr, TPipeline::FindRunEndSection(7, {loop, a}));

    // With the end of the first run hidden, the search must go on to the next section at the node
    // instead of giving up.
    a->GetSection(1)->SetVisible(false);
    EXPECT_EQ(loop->GetSection(0), pipeline->FindVisibleEndSectionAtNode(2));
    EXPECT_EQ(nullptr, pipeline->FindVisibleEndSectionAtNode(7));

    EXPECT_EQ(5, pipeline->FindNodeAtPoint(CVector3D(0.05f, 0.0f, 0.0f), 0.1f));
    EXPECT_EQ(2, pipeline->FindNodeAtPoint(CVector3D(1000.0f, 0.0f, 0.0f), 0.1f));
    // A distance of 0.05 lies within the tolerance of 0.1, but 0.2 does not. No match is reported
    // as 0, so 0 cannot stand for a real node here.
    EXPECT_EQ(0, pipeline->FindNodeAtPoint(CVector3D(0.2f, 0.0f, 0.0f), 0.1f));
}

TEST_F(NodeNumberingTest, ExternalAndInternalRunEnds)
{
    AddRun(1, 4, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    struct Case {
        std::int32_t count;
        bool external, internal;
    };
    // The run joins nodes 1 and 4. A limit of 1 separates its ends, so both queries hold; at 0
    // both ends are internal and at 4 both are external.
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{4, true, false}}) {
        pipeline->cExtNode = c.count;
        EXPECT_EQ(c.external, pipeline->TouchesExternalNode()) << c.count;
        EXPECT_EQ(c.internal, pipeline->TouchesInternalNode()) << c.count;
    }
    EXPECT_TRUE(pipeline->IsExternalNode(4));
    EXPECT_FALSE(pipeline->IsExternalNode(5));
    EXPECT_FALSE(pipeline->HasReversedRun());
    // Reversed means that the start number is greater than the end number, as with 9 and 3 here;
    // the run from 1 to 4 does not count.
    AddRun(9, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    EXPECT_TRUE(pipeline->HasReversedRun());
}
} // namespace

namespace {
using NodeRenumberUndoTest = JunctionTest;

TEST_F(NodeRenumberUndoTest, UndoingARenumberingFindsTheNodeByItsOldNumber)
{
    AddRun(1, 7, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TNode* node = pipeline->GetOrCreateNode(7);
    pipeline->GetOrCreateNode(3); // another node in the index
    TUndoRecord undo;
    ASSERT_TRUE(pipeline->RenumberNode(7, 12, nullptr, &undo));
    ASSERT_EQ(node, pipeline->FindNode(12));
    EXPECT_EQ(nullptr, pipeline->FindNode(7));

    RestoreSnapshots(undo); // writes 7 back into the node, past the index
    // The number was written straight into the node, so the index still reflects 12. A lookup must
    // go by the number the node holds now, or it would miss 7 and still answer to 12.
    EXPECT_EQ(node, pipeline->FindNode(7));
    EXPECT_EQ(nullptr, pipeline->FindNode(12));
    EXPECT_EQ(node, pipeline->GetOrCreateNode(7)); // no second node 7
    EXPECT_EQ(2, pipeline->GetNodes().GetCount());

    *node->NumberAddress() = 12; // redo writes the new number back the same way
    EXPECT_EQ(node, pipeline->FindNode(12));
    EXPECT_EQ(nullptr, pipeline->FindNode(7));
}
} // namespace
