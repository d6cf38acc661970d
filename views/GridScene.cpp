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

void TGridScene::BuildMesh()
{
    // Sized once before any element fills it: the elements point into it.
    std::size_t total = 0;
    ForEachElement(Document, [&](CBaseFE* element) {
        total += 3 * static_cast<std::size_t>(std::max(0, element->GetTriangleCount()));
    });
    Mesh.assign(total, CSceneVertex{});
    std::size_t next = 0;
    ForEachElement(Document, [&](CBaseFE* element) {
        const std::size_t reserved = 3 * static_cast<std::size_t>(std::max(0, element->GetTriangleCount()));
        element->firstVertex = nullptr;
        element->vertexCount = 0;
        if (reserved == 0)
            return;
        CSceneVertex* cursor = Mesh.data() + next;
        element->FillTriangles(cursor);
        next += reserved;
    });
}

void TGridScene::UpdateColors(TOpenGLView* view)
{
    const TViewObject* base = view;
    const auto* colors = dynamic_cast<const TGridFaceColors*>(base);
    if (colors == nullptr)
        return;
    BuildMesh();
    ForEachElement(Document, [&](CBaseFE* element) {
        if (element->GetFaceCount() <= 0)
            return;
        for (int j = 0; j < element->GetFaceCount(); ++j)
            element->SetVertexColour(colors->GetFaceColor(element, j), j);
    });
}
