#pragma once
// The scene of an FE document: it holds no items; it carries the FE view's
// face colours into the elements and can number every element of the
// document's models into its pick table.
#include <vector>

#include "GridDocCommandPorts.h"
#include "Scene.h"
#include "SceneVertex.h"

class TGridDoc;

class TGridScene : public virtual TScene, public TGridScenePort {
public:
    // The document's TDocument part joins the base when the project gives one.
    explicit TGridScene(TGridDoc* document, TDocument* part = nullptr) : TScene(part), Document(document) {}

    virtual void Reset() { BoundsFlag = false; }
    virtual void NumberElements();
    virtual void UpdateIndices(TOpenGLView* view);
    void UpdateColors(TOpenGLView* view) override;
    // Refills the triangles of every element; each element points at its own run.
    void BuildMesh();

    void Clear() override { TScene::Clear(); }
    void ResetItems() override { Reset(); }
    void BuildItems() override { NumberElements(); }
    void UpdateVisibility(TOpenGLView* view) override { UpdateIndices(view); }

    TGridDoc* const Document;
    // The triangle mesh of all elements whose vertices take the face colours.
    std::vector<CSceneVertex> Mesh;
};
