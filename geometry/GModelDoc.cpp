/*
 * Moves geometric objects between the model and the undo records, so that a removed object is
 * owned by a record and a present one by the model. New plates are built and checked first, then
 * attached and recorded through one common path. Undoing an entry does the opposite change and,
 * when a redo record is given, writes the matching entry into it. Clearing empties the scene
 * before the model, because scene items point at model objects.
 */
#include "GModelDoc.h"

#include "UndoRecord.h"

namespace {

const char InsertPlateName[] = "Вставить плиту";
const char DeleteObjectsName[] = "Удалить объекты";

} // namespace

// A plate's parts must go while the plate still exists to reach them; an edge needs no such step,
// as its destructor lets its nodes go.
void DestroyGeometricObject(CStdObject* object)
{
    if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
        plate->DestroyParts();
    delete object;
}

TGModelDoc::TGModelDoc() : Scene(this) {}

TGModelDoc::~TGModelDoc()
{
    // Before the scene member goes: the items point at the model's objects.
    Scene.Clear();
    TGModel::Clear();
}

void TGModelDoc::Clear()
{
    Scene.Clear();
    TGModel::Clear();
}

bool TGModelDoc::ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo)
{
    if (entry == nullptr || (entry->kind != UndoObjectAdded && entry->kind != UndoObjectRemoved))
        return false;
    TGObject* object = dynamic_cast<TGObject*>(entry->GetStdObject());
    if (object == nullptr)
        return false;
    if (entry->kind == UndoObjectRemoved) {
        // The entry gives the object up before the model takes it back, so that it does not have
        // two owners.
        entry->ReleaseRemovedObject();
        if (redo != nullptr)
            redo->AddObjectAdded(static_cast<CStdObject*>(object), entry->updateFlags);
        Objects.Append(object);
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
            AttachPolygon(plate);
        else if (TGEdge* edge = dynamic_cast<TGEdge*>(object))
            AddEdge(edge);
        return true;
    }
    if (redo != nullptr)
        redo->AddObjectRemoved(static_cast<CStdObject*>(object), entry->updateFlags, DestroyGeometricObject);
    Objects.Remove(object);
    Selected.Remove(object);
    object->SetSelectedFlag(false);
    // Lines and beams leave the edge list too, so the record alone owns them.
    if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
        DetachPolygon(plate);
    else if (TGEdge* edge = dynamic_cast<TGEdge*>(object))
        DetachEdge(edge);
    return true;
}

TGPolygon* TGModelDoc::AddPlate(TGPolygon* plate)
{
    plate->Owner = this;
    AttachPolygon(plate);
    Objects.Append(plate);
    TUndoRecord* record = new TUndoRecord(InsertPlateName);
    record->AddObjectAdded(static_cast<CStdObject*>(plate), UndoAllFlags);
    AddUndoRecord(record);
    return plate;
}

TGPolygon* TGModelDoc::InsertPlate(std::deque<CVector3D>& points)
{
    TGPolygon* plate = new TGPolygon();
    plate->SetNumber(NextObjectNumber());
    // The outline is checked only if building succeeded. The plate is not yet attached, so a
    // failure can destroy it without detaching anything.
    const bool built = plate->BuildFromPoints(points) && plate->CheckOutline();
    points.clear();
    if (!built) {
        DestroyGeometricObject(plate);
        return nullptr;
    }
    return AddPlate(plate);
}

TGPolygon* TGModelDoc::InsertPlateFromNodes(TElementList<TGNode>& nodes)
{
    TGPolygon* plate = new TGPolygon();
    plate->SetNumber(NextObjectNumber());
    const bool built = plate->BuildFromNodes(nodes) && plate->CheckOutline();
    if (!built) {
        // Held while the failed edges let them go; then a node that neither
        // the model nor another edge keeps is freed.
        for (TGNode* node : nodes)
            TGNode::Acquire(node);
        DestroyGeometricObject(plate);
        while (TGNode* node = nodes.RemoveFirst())
            TGNode::Release(node);
        return nullptr;
    }
    nodes.Clear();
    return AddPlate(plate);
}

void TGModelDoc::DeleteSelected()
{
    if (Selected.IsEmpty())
        return;
    TUndoRecord* record = new TUndoRecord(DeleteObjectsName);
    // The record is handed over empty and filled through the same pointer, so the whole selection
    // becomes one undo step.
    AddUndoRecord(record);
    while (TGObject* object = Selected.RemoveFirst()) {
        object->SetSelectedFlag(false);
        Objects.Remove(object);
        record->AddObjectRemoved(static_cast<CStdObject*>(object), UndoAllFlags, DestroyGeometricObject);
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
            DetachPolygon(plate);
        else if (TGEdge* edge = dynamic_cast<TGEdge*>(object))
            DetachEdge(edge);
    }
}
