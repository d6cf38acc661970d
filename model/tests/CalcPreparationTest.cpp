// Fixing the nodes beyond the external ones, the static-mode and
// temperature-type tests, and the temperature type of the flange joints.
#include <algorithm>
#include <vector>

#include "Flanc.h"
#include "JunctionTestSupport.h"
#include "Power.h"
#include "Support.h"
#include "Troinik.h"

namespace {
using CalcPreparationTest = JunctionTest;

// Lowers the number of external nodes and checks which elements the nodes beyond it keep, gain or
// lose, and what the undo record holds afterwards. The helper here picks the recorded objects of
// one kind, in the order of the record, so that added and removed objects can be checked apart.
// The undo test then plays the record back by hand. The remaining tests set fields of the pipeline
// and check the questions and the flange update that depend on them.
std::vector<const void*> EntryObjects(const TUndoRecord& undo, TUndoKind kind)
{
    std::vector<const void*> objects;
    for (const TUndoEntry* entry : undo.GetEntries())
        if (entry->kind == kind)
            objects.push_back(entry->object);
    return objects;
}

TEST_F(CalcPreparationTest, SameExternalCountChangesNothing)
{
    AddRun(1, 20, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // The count is written straight into the field, so the call below meets an equal value. Node
    // 20 lies beyond 10 and would get an anchor if the call did its work regardless.
    pipeline->cExtNode = 10;
    TUndoRecord undo;
    pipeline->SetExternalNodeCount(10, &undo);
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_EQ(nullptr, pipeline->FindNode(20));
}

TEST_F(CalcPreparationTest, NodeBeyondTheCountKeepsOnlyItsAnchor)
{
    AddRun(1, 8, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(8, 2, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // Node 8 is within the old count of 10 and beyond the new one of 5, so the call has to deal
    // with it.
    pipeline->cExtNode = 10;
    auto* tee = AttachToNode(8, new TTroinik());
    auto* force = AttachToNode(8, new TPower());
    auto* anchor = AttachToNode(8, new TMertvOpor());
    auto* kept = AttachToNode(1, new TPower()); // within the count

    TUndoRecord undo;
    pipeline->SetExternalNodeCount(5, &undo);
    EXPECT_EQ(5, pipeline->cExtNode);
    TNode* node = pipeline->FindNode(8);
    ASSERT_EQ(1, node->Elements.GetCount());
    // The same anchor object stays; it is not replaced by a new one, and it still knows its node.
    EXPECT_EQ(anchor, node->Elements.First());
    EXPECT_EQ(node, anchor->GetNode());
    EXPECT_EQ(kept, pipeline->FindNode(1)->Elements.First());

    std::vector<const void*> removed = EntryObjects(undo, UndoObjectRemoved);
    // The order in which the elements were recorded is not part of the test, so both lists are
    // sorted before they are compared.
    std::sort(removed.begin(), removed.end());
    std::vector<const void*> expected = {tee, force};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, removed);
    // The anchor was there before: undoing must not take it away.
    EXPECT_TRUE(EntryObjects(undo, UndoObjectAdded).empty());

    // Undone, newest first: the count and the node's elements come back.
    for (const TUndoEntry* entry : undo.GetEntries()) {
        // The snapshot brings back the old count of 10. A removed element is released from the
        // record before the node takes it.
        if (entry->kind == UndoSnapshot)
            entry->Restore();
        else if (entry->kind == UndoObjectRemoved)
            node->Elements.Append(entry->ReleaseRemoved());
    }
    // Appending only fills the list; this call links the returned elements to the node again.
    node->AttachElements();
    EXPECT_EQ(10, pipeline->cExtNode);
    EXPECT_EQ(3, node->Elements.GetCount());
    // Looked up by kind and not by place: the anchor never left the list, so the returned elements
    // now stand behind it.
    EXPECT_NE(nullptr, node->FindElementOfKind(tee->GetKindCode()));
    EXPECT_NE(nullptr, node->FindElementOfKind(force->GetKindCode()));
    EXPECT_EQ(anchor, node->FindElementOfKind(anchor->GetKindCode()));
}

TEST_F(CalcPreparationTest, RunEndsBeyondTheCountGetOneNewAnchorEach)
{
    // Two runs end at 7; 3 has a bare node object, 9 none at all.
    AddRun(1, 7, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(3, 7, CVector3D(0.0f, 1000.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(7, 9, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // Node 3 already has an object, so the call has to add an anchor to it without recording a new
    // node.
    pipeline->GetOrCreateNode(3);
    TUndoRecord undo;
    pipeline->SetExternalNodeCount(2, &undo);
    for (std::int32_t number : {3, 7, 9}) {
        SCOPED_TRACE(number);
        const TNode* node = pipeline->FindNode(number);
        ASSERT_NE(nullptr, node);
        // Three run ends meet at 7, and it still gets a single anchor.
        ASSERT_EQ(1, node->Elements.GetCount());
        EXPECT_NE(nullptr, dynamic_cast<const TMertvOpor*>(node->Elements.First()));
    }
    // Node 1 is within the count of 2, so not even an object is made for it.
    EXPECT_EQ(nullptr, pipeline->FindNode(1));
    // Three anchors and the two node objects made for 7 and 9.
    EXPECT_EQ(5u, EntryObjects(undo, UndoObjectAdded).size());
    EXPECT_TRUE(EntryObjects(undo, UndoObjectRemoved).empty());

    // Without an undo record the other elements simply go.
    AttachToNode(7, new TPower());
    pipeline->SetExternalNodeCount(1, nullptr);
    // Node 7 had its anchor and the new force; the anchor alone is left. Node 1 still equals the
    // count, so it is not beyond it.
    EXPECT_EQ(1, pipeline->FindNode(7)->Elements.GetCount());
    EXPECT_EQ(nullptr, pipeline->FindNode(1));
}

TEST_F(CalcPreparationTest, StaticModeAndTemperatureTypeTests)
{
    // Mode 9 is the edge of the first question and answers false; 10 and 12 are above it and also
    // answer one of the other two.
    struct ModeCase {
        std::int32_t mode;
        bool above9, full, loadsOnly;
    } modes[] = {
        {0, false, false, false}, {1, false, true, false},  {8, false, false, true},
        {9, false, false, false}, {10, true, true, false},  {12, true, false, true},
    };
    for (const ModeCase& c : modes) {
        pipeline->NRSta = c.mode;
        EXPECT_EQ(c.above9, pipeline->IsNRStaAbove9()) << c.mode;
        EXPECT_EQ(c.full, pipeline->IsNRSta1or10()) << c.mode;
        EXPECT_EQ(c.loadsOnly, pipeline->IsNRSta8or12()) << c.mode;
    }
    // The value that counts as one depends on the norm: under 1 it is 1, under 202 it is 2, and
    // there the value 1 answers false.
    struct TypeCase {
        std::int32_t norm, type;
        bool one;
    } types[] = {{1, 1, true}, {1, 2, false}, {202, 2, true}, {202, 1, false}, {7, 0, false}};
    for (const TypeCase& c : types) {
        pipeline->NormCode = c.norm;
        pipeline->TypeTemp = c.type;
        EXPECT_EQ(c.one, pipeline->IsTypeTempOne()) << c.norm << " " << c.type;
    }
}

TEST_F(CalcPreparationTest, FlangeJointsOnRunsTakeTheTemperatureType)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f)});
    std::vector<TFlanc*> onRun;
    for (std::int32_t i : {0, 1}) {
        auto* flange = new TFlanc();
        run->GetSection(i)->Elements.Append(flange);
        flange->AttachToSection(run->GetSection(i));
        onRun.push_back(flange);
    }
    auto* onNode = AttachToNode(2, new TFlanc());
    // A value different from the 2 set below, so a flange on a node that was wrongly reached would
    // show.
    onNode->Connection.SetInt(1, 7);
    pipeline->TypeTemp = 2;
    pipeline->ApplyTypeTempToFlangeJoints();
    for (const TFlanc* flange : onRun)
        EXPECT_EQ(2, flange->Connection.Int(1));
    EXPECT_EQ(7, onNode->Connection.Int(1));
}
} // namespace
