#pragma once
// The scene of an FE document: it holds no items; it builds the triangle
// mesh of every element of the document's models, carries the FE view's
// face colours into it, and can number the elements into its pick table.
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
    // Rebuilds the mesh: three vertices per triangle of each element, the
    // element keeping where its own vertices begin.
    void BuildMesh();
    const std::vector<CSceneVertex>& GetMesh() const { return Mesh; }

    void Clear() override { TScene::Clear(); }
    void ResetItems() override { Reset(); }
    void BuildItems() override { NumberElements(); }
    void UpdateVisibility(TOpenGLView* view) override { UpdateIndices(view); }

    TGridDoc* const Document;

private:
    std::vector<CSceneVertex> Mesh;
};
