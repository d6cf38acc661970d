#pragma once
// The document of the geometric model: the model itself, its scene and the
// undoable editing commands on it. Inside the project document its TDocument
// base is shared with the other document parts.
#include <deque>

#include "Document.h"
#include "GModel.h"
#include "GModelScene.h"

class TGModelDoc : public TGModel, public virtual TDocument {
public:
    TGModelDoc();
    ~TGModelDoc() override;

    // The scene first, then every object, list and node of the model.
    void Clear() override;
    // Kinds 0 and 1 of geometric objects; false for anything else, so the
    // next document part may try the entry.
    bool ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo) override;
    void DeleteContents() override { Clear(); }

    // The plate with its corners in order, one undo step; null (the queue
    // or the node list emptied, the model unchanged) when no plate can be made.
    TGPolygon* InsertPlate(std::deque<CVector3D>& points);
    TGPolygon* InsertPlateFromNodes(TElementList<TGNode>& nodes);
    // Every selected object, one undo step; nothing without a selection.
    void DeleteSelected();

    TGModelScene& GetScene() { return Scene; }

private:
    TGPolygon* AddPlate(TGPolygon* plate);

    TGModelScene Scene;
};

// Frees a geometric object held by no model, with its parts: the owner of
// a removed object (an undo record) frees it through this.
void DestroyGeometricObject(CStdObject* object);
