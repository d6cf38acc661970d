// The FE scene: element numbering and the face colours of the FE view.
#include "GridScene.h"

#include <algorithm>

#include "BaseFE.h"
#include "GridDoc.h"
#include "GridFaceColors.h"
#include "GridModel.h"
#include "OpenGLView.h"

namespace {
template <class F> void ForEachElement(const TGridDoc* document, F f)
{
    if (document == nullptr)
        return;
    for (CGridModel* model : document->GetModels()) {
        if (model == nullptr)
            continue;
        for (int i = 0; i < model->elements.GetCount(); ++i)
            if (CBaseFE* element = model->elements.GetAt(i))
                f(element);
    }
}
} // namespace

void TGridScene::NumberElements()
{
    std::vector<CStdObject*> collected;
    int32_t next = ObjectCount() + 1;
    ForEachElement(Document, [&](CBaseFE* element) {
        element->SetNumber(next++);
        collected.push_back(element);
    });
    const size_t first = Objects.size();
    Objects.resize(first + collected.size());
    for (CStdObject* object : collected)
        Objects[size_t(object->GetNumber() - 1)] = object;
}

// Index lists follow the view only for items, and this scene has none.
void TGridScene::UpdateIndices(TOpenGLView*) {}

void TGridScene::UpdateColors(TOpenGLView* view)
{
    const TViewObject* base = view;
    const auto* colors = dynamic_cast<const TGridFaceColors*>(base);
    if (colors == nullptr)
        return;
    // Built here, so every element of the models as they stand has its run and
    // no element keeps one from an earlier buffer.
    BuildMesh();
    ForEachElement(Document, [&](CBaseFE* element) {
        if (element->GetFaceCount() <= 0)
            return;
        for (int j = 0; j < element->GetFaceCount(); ++j)
            element->SetVertexColour(colors->GetFaceColor(element, j), j);
    });
}

void TGridScene::BuildMesh()
{
    std::size_t total = 0;
    ForEachElement(Document, [&](CBaseFE* element) { total += 3 * std::size_t(std::max(0, element->GetTriangleCount())); });
    Mesh.assign(total, CSceneVertex());
    CSceneVertex* cursor = Mesh.data();
    ForEachElement(Document, [&](CBaseFE* element) {
        element->firstVertex = nullptr;
        element->vertexCount = 0;
        element->FillTriangles(cursor);
    });
    // Shrinking keeps the storage the elements point into.
    Mesh.resize(std::size_t(cursor - Mesh.data()));
}
