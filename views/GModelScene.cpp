/*
 * Turns the plates of a geometric model into scene items: Build walks the document's objects,
 * AddObjectItem picks out the plates and AddPolygonItem triangulates their outlines.
 */
#include "GModelScene.h"

#include "GModelDoc.h"

namespace {

const char PolygonCaption[] = "Полигон";
const CVector3D PlateColor(0.0f, 1.0f, 1.0f);

} // namespace

// TScene is a virtual base, so in a class derived further this TScene(document) is skipped and
// that class has to construct TScene itself.
TGModelScene::TGModelScene(TGModelDoc* document) : TScene(document), ModelDoc(document) {}

void TGModelScene::Build()
{
    // A rebuild replaces the items, it does not add a second set.
    Clear();
    for (TGObject* object : ModelDoc->Objects)
        AddObjectItem(object);
}

void TGModelScene::AddObjectItem(TGObject* object)
{
    TGPolygon* plate = object != nullptr && object->GetTypeCode() == 3 ? dynamic_cast<TGPolygon*>(object) : nullptr;
    if (plate == nullptr)
        return;
    // AddPolygonItem enters the item under the contour; its number and object are then changed to
    // the plate's.
    TSceneItem* item = AddPolygonItem(&plate->Outline);
    item->SetNumber(plate->GetNumber());
    item->SetCaption(PolygonCaption);
    item->SetObject(plate);
}

TSceneItem* TGModelScene::AddPolygonItem(TGContour* outline)
{
    CVector3D n;
    outline->GetNormal(n);
    const CVector3D normal = -n;
    const std::vector<CVector3D> corners = TriangulateContour(*outline);
    TSceneItem* item = AddItem(outline, outline->GetNumber());
    item->SetCaption(PolygonCaption);
    item->Primitive = SceneTriangles;
    item->Vertices.Resize(int32_t(corners.size()));
    // Taken after Resize, which may move the block.
    TSceneVertex* v = item->Vertices.GetData();
    for (size_t i = 0; i < corners.size(); ++i) {
        v[i].Position = corners[i];
        v[i].Color = PlateColor;
        v[i].Normal = normal;
        v[i].Mask = 0;
    }
    return item;
}

void TGModelScene::NumberObjects()
{
    ModelDoc->EnterInPickTable(Objects);
}
