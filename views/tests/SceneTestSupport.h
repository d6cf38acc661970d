#pragma once
// A view that draws a scene and takes its bounds from it, on an offscreen
// host, and a model object the items can show.
#include <cfloat>

#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "Scene.h"

class TTestObject : public CStdObject {
public:
    CStdObject* CreateNew() const override { return new TTestObject; }
    CStdObject* Clone() const override { return new TTestObject; }
};

class TSceneView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void DrawScene() override { Scene.DrawItems(this); }
    void ComputeBounds() override { BoundsFromScene(Scene); }
    bool FilterSceneItem(TSceneItem* item) override
    {
        ++Filtered;
        return TOpenGLView::FilterSceneItem(item);
    }
    // Packed 0x00BBGGRR of a shown pixel, y from the top.
    uint32_t ShownColor(int x, int y) const
    {
        const uint32_t rgb = static_cast<const TOffscreenViewHost*>(Host)->ShownPixel(x, y);
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    // The shown colour at the window position of a model point.
    uint32_t ColorAt(const CVector3D& point) const
    {
        const TWindowPoint p = Camera.ToWindow(point, false);
        return ShownColor(WindowPointX(p), WindowPointY(p));
    }
    TScene Scene;
    int Filtered = 0;
};
