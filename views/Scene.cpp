/*
 * Draws a scene's items and grows a box around the visible ones, in the scene's space or the
 * camera's. Drawing tries the batches first and otherwise prepares and draws the items one by one
 * in list order.
 */
#include "Scene.h"

#include <cfloat>

#include "OpenGLView.h"
#include "SceneBatches.h"
#include "SceneItem.h"
#include "SceneLighting.h"

void TScene::DrawItems(TOpenGLView* view)
{
    // Gouraud and flat shading light the items; the other styles draw them
    // in their own colours.
    const TSceneLightingScope lighting(view == nullptr || view->RenderStyle == 2 || view->RenderStyle == 3);
    if (DrawSceneBatched(*this, view))
        return;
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
    // A minimum still at FLT_MAX, where callers must start it, means that no visible item added a
    // point; the box becomes the origin.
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
