#pragma once
// The scene of a geometric model document: one item of filled triangles for
// every plate, and the pick table of all the model's objects.
#include "Scene.h"

class TGModelDoc;
class TGContour;
class TGObject;

class TGModelScene : public virtual TScene {
public:
    explicit TGModelScene(TGModelDoc* document);

    // The plates' items, after the items of any earlier build are gone.
    virtual void Build();
    // Numbers every object after the entries of the pick table and enters it there.
    virtual void NumberObjects();
    void ResetItems() override { Build(); }
    void BuildItems() override { NumberObjects(); }

    TSceneItem* AddPolygonItem(TGContour* outline);
    void AddObjectItem(TGObject* object);

private:
    TGModelDoc* ModelDoc;
};
