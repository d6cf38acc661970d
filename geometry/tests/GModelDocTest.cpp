/*
 * Drives the model document through inserting, selecting, deleting, undoing and redoing, and
 * compares object list, edge list, vertex set and undo list with expected counts after the steps.
 * Plates enter through InsertPlate or InsertPlateFromNodes, which leave an undo record, while
 * lines and beams are linked in by hand without one. TUndoingDoc adds the stepping: a record
 * leaves one list, is applied, and its inverse goes to the other list. An object is thus held now
 * by the model, now by a record, and several tests end in states where freeing it twice or not at
 * all would show.
 */
#include "GModelDoc.h"

#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "UndoRecord.h"

namespace {

// The document with the undo and redo steps the project document runs.
class TUndoingDoc : public TGModelDoc {
public:
    // Undo and Redo differ just in the list a record comes from and the list its inverse goes to,
    // so one Step serves both.
    bool Undo() { return Step(TakeLastUndo(), RedoList); }
    bool Redo() { return Step(TakeLastRedo(), UndoList); }

private:
    // Takes over the record, which has already left its list. A null record means that there was
    // nothing to take; the answer is then false and neither the model nor the lists change.
    bool Step(TUndoRecord* record, TElementList<TUndoRecord>& target)
    {
        if (record == nullptr)
            return false;
        // The inverse has to exist before the call, because ApplyUndoRecord fills it while it
        // plays the record back.
        TUndoRecord* inverse = new TUndoRecord();
        ApplyUndoRecord(record, inverse);
        // Nothing but this pointer holds the record once it is off its list, and its entries are
        // needed until the call above has returned.
        delete record;
        target.Append(inverse);
        return true;
    }
};

std::deque<CVector3D> Corners(std::initializer_list<CVector3D> points)
{
    return std::deque<CVector3D>(points);
}

// Corners run counterclockwise in the plane z = 0, starting at (x0, y0): Square(2, 0, 2) gives
// (2,0), (4,0), (4,2), (2,2). Tests keep the result in a named variable because InsertPlate
// empties the deque it is handed.
std::deque<CVector3D> Square(float x0, float y0, float side)
{
    return Corners({CVector3D(x0, y0, 0), CVector3D(x0 + side, y0, 0), CVector3D(x0 + side, y0 + side, 0),
                    CVector3D(x0, y0 + side, 0)});
}

template <class T>
T* AddLinked(TGModelDoc& doc, T* edge)
{
    // Both calls are needed: AddEdge joins the edge to the nodes of the graph, AddObject puts it
    // among the model's objects. Neither leaves an undo record, which the counts of undo steps
    // below rely on.
    doc.AddEdge(edge);
    doc.AddObject(edge);
    return edge;
}

} // namespace

TEST(GModelDocTest, APlateOfTwoPointsIsRefusedAndLeavesNothing)
{
    TGModelDoc doc;
    auto points = Corners({CVector3D(0, 0, 0), CVector3D(1, 0, 0)});
    EXPECT_EQ(nullptr, doc.InsertPlate(points));
    // The points are used up even by a refusal, so the caller's deque is ready for a new outline.
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(doc.Objects.IsEmpty());
    EXPECT_EQ(0, doc.VertexSet.Count());
    EXPECT_TRUE(doc.GetUndoList().IsEmpty());
    // Corners in one line fail the outline check after the edges exist.
    auto straight = Corners({CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(2, 0, 0), CVector3D(1, 1, 0)});
    // Four points pass the count that stopped the first call, but (0,0), (1,0) and (2,0) lie on
    // the x axis. By then there are edges to take back, hence the look at EdgeList.
    EXPECT_EQ(nullptr, doc.InsertPlate(straight));
    EXPECT_TRUE(straight.empty());
    EXPECT_TRUE(doc.EdgeList.IsEmpty());
}

TEST(GModelDocTest, PlatesSharingCornersShareNodesAndEachIsOneUndoStep)
{
    TGModelDoc doc;
    auto a = Square(0, 0, 2);
    auto b = Square(2, 0, 2);
    TGPolygon* first = doc.InsertPlate(a);
    TGPolygon* second = doc.InsertPlate(b);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, first->GetNumber());
    EXPECT_EQ(2, second->GetNumber());
    // The squares cover x from 0 to 2 and from 2 to 4, so (2,0) and (2,2) belong to both: 4 + 4 -
    // 2 = 6 nodes.
    EXPECT_EQ(6, doc.VertexSet.Count());
    EXPECT_EQ(2, doc.OuterContours.GetCount());
    ASSERT_EQ(2, doc.GetUndoList().GetCount());
    const TUndoRecord* record = doc.GetUndoList().Last();
    EXPECT_TEXT_EQ("Вставить плиту", record->GetName());
    ASSERT_EQ(1, record->GetEntryCount());
    const TUndoEntry* entry = record->GetEntries().First();
    EXPECT_EQ(UndoObjectAdded, entry->kind);
    // The entry refers to the plate itself and not to a copy, so undoing can find it in the model
    // by its pointer.
    EXPECT_EQ(second, entry->GetStdObject());
    EXPECT_EQ(-1, entry->updateFlags);
}

TEST(GModelDocTest, UndoAndRedoOfAPlateUnregisterAndRegisterIt)
{
    TUndoingDoc doc;
    auto a = Square(0, 0, 1);
    auto b = Square(5, 5, 1);
    TGPolygon* first = doc.InsertPlate(a);
    TGPolygon* plate = doc.InsertPlate(b);
    // Both plates are selected so that the undo also has to take the vanishing one off the
    // selection; a pointer left there would outlive the plate's place in the model.
    doc.SelectAll();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(1, doc.Objects.GetCount());
    EXPECT_EQ(first, doc.Objects.First());
    EXPECT_FALSE(doc.Selected.Contains(plate));
    EXPECT_EQ(1, doc.OuterContours.GetCount());
    // The squares have no corner in common, so one plate accounts for exactly four edges and four
    // nodes, and both together for eight.
    EXPECT_EQ(4, doc.EdgeList.GetCount());
    EXPECT_EQ(4, doc.VertexSet.Count());
    ASSERT_TRUE(doc.Redo());
    // Redo brings back the same object, not a new plate with equal corners, so older pointers to
    // it hold again.
    EXPECT_EQ(plate, doc.Objects.Last());
    EXPECT_EQ(8, doc.EdgeList.GetCount());
    EXPECT_EQ(8, doc.VertexSet.Count());
    EXPECT_FALSE(doc.Redo());
    // Undone again, the plate belongs to the redo record alone.
    ASSERT_TRUE(doc.Undo());
    doc.Clear();
    EXPECT_TRUE(doc.Objects.IsEmpty());
}

TEST(GModelDocTest, DeletionRecordsOneStepInSelectionOrder)
{
    TGModelDoc doc;
    // With nothing selected there is no step to take back, so no empty record may appear.
    doc.DeleteSelected();
    EXPECT_TRUE(doc.GetUndoList().IsEmpty());
    auto a = Square(0, 0, 1);
    TGPolygon* plate = doc.InsertPlate(a);
    const CVector3D p(3, 0, 0), q(3, 4, 0), r(6, 0, 0);
    GBeam* beam = AddLinked(doc, new GBeam(&p, &q));
    GLine* line = AddLinked(doc, new GLine(&p, &r));
    // The selection order line, plate, beam differs from the insertion order plate, beam, line.
    // Only so can the entries show which of the two the deletion follows.
    for (TGObject* object : {static_cast<TGObject*>(line), static_cast<TGObject*>(plate), static_cast<TGObject*>(beam)}) {
        doc.Selected.Append(object);
        // The flag on the object and the Selected list are separate states, so a selection made by
        // hand sets both. Deletion has to reset the flag too, as checked on the plate.
        object->SetSelectedFlag(true);
    }
    doc.DeleteSelected();
    EXPECT_TRUE(doc.Objects.IsEmpty());
    EXPECT_TRUE(doc.Selected.IsEmpty());
    EXPECT_TRUE(doc.EdgeList.IsEmpty());
    EXPECT_EQ(0, doc.VertexSet.Count());
    EXPECT_FALSE(plate->IsSelected());
    // One step for inserting the plate and one for the whole deletion, although three objects
    // went.
    ASSERT_EQ(2, doc.GetUndoList().GetCount());
    const TUndoRecord* record = doc.GetUndoList().Last();
    EXPECT_TEXT_EQ("Удалить объекты", record->GetName());
    // The record keeps the newest entry first.
    std::vector<CStdObject*> removed;
    for (const TUndoEntry* entry : record->GetEntries()) {
        EXPECT_EQ(UndoObjectRemoved, entry->kind);
        removed.push_back(entry->GetStdObject());
    }
    // Read from the newest entry back, the deletion order line, plate, beam appears reversed.
    EXPECT_EQ((std::vector<CStdObject*>{beam, plate, line}), removed);
}

TEST(GModelDocTest, LinesAndBeamsGoBackIntoTheGraphAndOutAgainWithTheirSteps)
{
    TUndoingDoc doc;
    auto a = Square(0, 0, 1);
    TGPolygon* plate = doc.InsertPlate(a);
    // p is the corner (1,0) of the plate and q is the end of the beam and the start of the line,
    // so the three objects hang together through shared nodes.
    const CVector3D p(1, 0, 0), q(3, 4, 0), r(6, 0, 0);
    GBeam* beam = AddLinked(doc, new GBeam(&p, &q));
    GLine* line = AddLinked(doc, new GLine(&q, &r));
    doc.SelectAll();
    doc.DeleteSelected();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(3, doc.Objects.GetCount());
    EXPECT_TRUE(doc.EdgeList.Contains(beam));
    EXPECT_TRUE(doc.EdgeList.Contains(line));
    // Four sides of the plate, the beam and the line. The six nodes are the four corners plus q
    // and r, since p is a corner already.
    EXPECT_EQ(6, doc.EdgeList.GetCount());
    // The beam starts on a corner of the plate: one node again.
    EXPECT_EQ(6, doc.VertexSet.Count());
    EXPECT_EQ(beam->GetStart(), doc.VertexSet.Find(p));
    EXPECT_EQ(3, beam->GetStart()->Edges.GetCount()); // two edges of the plate and the beam
    EXPECT_NE(nullptr, plate->Outline.FindVertexAt(p));
    EXPECT_EQ(beam->GetEnd(), line->GetStart());
    // Redo takes them out again: the deletion's redo is an added-object undo.
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.Objects.IsEmpty());
    EXPECT_TRUE(doc.EdgeList.IsEmpty());
    EXPECT_EQ(0, doc.VertexSet.Count());
    // Further rounds pass the same objects between model and records, and the last undo leaves
    // them in the model for the Clear below.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Undo());
    // Cleared with the objects back in the model and the redo record holding
    // entries of them: each is freed once (AddressSanitizer watches).
    doc.Clear();
    EXPECT_TRUE(doc.EdgeList.IsEmpty());
}

namespace {

// Derives from CStdObject directly and is therefore no model object, though an undo record can
// hold it.
class TForeignObject : public CStdObject {
public:
    CStdObject* CreateNew() const override { return new TForeignObject(); }
    CStdObject* Clone() const override { return new TForeignObject(); }
};

} // namespace

TEST(GModelDocTest, EntriesOfOtherKindsAndObjectsAreLeftToTheOtherParts)
{
    TGModelDoc doc;
    auto a = Square(0, 0, 1);
    TGPolygon* plate = doc.InsertPlate(a);
    TForeignObject foreign;
    TUndoRecord record;
    // Four entries, each wrong in one respect: an object from outside the model, no object at all,
    // a kind that is not about adding or removing, and a plate entered through the general call.
    // The casts name the argument type, which a bare nullptr would not have.
    record.AddObjectAdded(static_cast<CStdObject*>(&foreign), -1);
    record.AddObjectRemoved(static_cast<CStdObject*>(nullptr), -1);
    record.AddTextChange(plate, -1);
    record.AddEntry(UndoObjectAdded, plate, -1); // not made as a model object
    TUndoRecord redo;
    for (const TUndoEntry* entry : record.GetEntries())
        EXPECT_FALSE(doc.ApplyUndoEntry(entry, &redo));
    // A refused entry must not leave an inverse either, or a later redo would act on a change that
    // never happened.
    EXPECT_TRUE(redo.IsEmpty());
    EXPECT_EQ(1, doc.Objects.GetCount());
}

TEST(GModelDocTest, PlatesFromNodesTakeTheNodesOrFreeThem)
{
    TGModelDoc doc;
    TElementList<TGNode> nodes;
    for (const CVector3D& p : {CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(2, 0, 0), CVector3D(1, 1, 0)})
        nodes.Append(new TGNode(p));
    // Two edges in one line: refused, and the nodes go (the sanitizer sees leaks).
    EXPECT_EQ(nullptr, doc.InsertPlateFromNodes(nodes));
    EXPECT_TRUE(nodes.IsEmpty());
    EXPECT_TRUE(doc.GetUndoList().IsEmpty());
    // Three corners off one line are the smallest outline accepted. The list can be used again
    // because the refusal emptied it.
    for (const CVector3D& p : {CVector3D(0, 0, 0), CVector3D(1, 0, 0), CVector3D(1, 1, 0)})
        nodes.Append(new TGNode(p));
    TGPolygon* plate = doc.InsertPlateFromNodes(nodes);
    ASSERT_NE(nullptr, plate);
    EXPECT_TRUE(nodes.IsEmpty());
    EXPECT_EQ(3, doc.VertexSet.Count());
    EXPECT_EQ(plate, doc.Objects.First());
    EXPECT_TEXT_EQ("Вставить плиту", doc.GetUndoList().Last()->GetName());
}

TEST(GModelDocTest, SelectionOperations)
{
    TGModelDoc doc;
    auto a = Square(0, 0, 1);
    auto b = Square(3, 0, 1);
    auto c = Square(6, 0, 1);
    TGPolygon* p1 = doc.InsertPlate(a);
    TGPolygon* p2 = doc.InsertPlate(b);
    TGPolygon* p3 = doc.InsertPlate(c);
    EXPECT_FALSE(doc.HasSelection());
    // With p2 selected beforehand, SelectAll keeps it in front and appends the others in object
    // order, giving p2, p1, p3. The second call finds all of them listed and adds no duplicates.
    doc.Selected.Append(p2);
    doc.SelectAll();
    doc.SelectAll();
    EXPECT_TRUE(doc.HasSelection());
    EXPECT_EQ((std::vector<TGObject*>{p2, p1, p3}), std::vector<TGObject*>(doc.Selected.begin(), doc.Selected.end()));
    EXPECT_FALSE(p1->IsSelected()); // the flags are not touched
    doc.InvertSelection();
    EXPECT_FALSE(doc.HasSelection());
    doc.Selected.Append(p3);
    // With p3 alone selected the inverse is p1, p2, in the order of the objects.
    doc.InvertSelection();
    EXPECT_EQ((std::vector<TGObject*>{p1, p2}), std::vector<TGObject*>(doc.Selected.begin(), doc.Selected.end()));
    // Unlike SelectAll, ClearSelection does touch the flags: p1 is listed at this point, and its
    // flag has to go along with its place in the list.
    p1->SetSelectedFlag(true);
    doc.ClearSelection();
    EXPECT_FALSE(doc.HasSelection());
    EXPECT_FALSE(p1->IsSelected());
}

TEST(GModelDocTest, ClearEmptiesTheSceneAndTheModel)
{
    TGModelDoc doc;
    auto a = Square(0, 0, 1);
    doc.InsertPlate(a);
    // The scene gets its items from Rebuild, one for the one plate. DeleteContents has to empty it
    // without another Rebuild, or it would go on showing a plate that is gone.
    doc.GetScene().Rebuild(0);
    EXPECT_EQ(1, doc.GetScene().GetItemCount());
    doc.DeleteContents();
    EXPECT_EQ(0, doc.GetScene().GetItemCount());
    EXPECT_TRUE(doc.Objects.IsEmpty());
    EXPECT_EQ(0, doc.VertexSet.Count());
}
