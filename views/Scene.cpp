#include "Scene.h"

#include <cfloat>

void TScene::DrawItems(TOpenGLView* view)
{
    ForEachItem([&](TSceneItem* item) {
        item->PrepareForMode(SceneMode);
        item->Draw(view);
    });
}

void TScene::ExtendBounds(CVector3D& min, CVector3D& max) const
{
    ForEachItem([&](const TSceneItem* item) {
        if (item->IsVisible())
            item->ExtendBounds(min, max);
    });
    if (min.x == FLT_MAX)
        min = max = CVector3D();
}

void TScene::ExtendBoundsInView(const TViewTransform& camera, CVector3D& min, CVector3D& max) const
{
    ForEachItem([&](const TSceneItem* item) {
        if (item->IsVisible())
            item->ExtendBoundsInView(camera, min, max);
    });
}
