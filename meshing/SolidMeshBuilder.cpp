// The solid mesh builder's state: its lists, counters and the storing of
// nodes and elements into the slots a counting pass reserved.
#include "SolidMeshBuilder.h"

#include <memory>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "TextError.h"

// Keeps the counters, the lists of faces and nodes, and the position of the next free slot while a
// solid mesh is built. A counting pass sets nodeCount and elementCount, ReserveCounted grows the
// model's arrays by them, and StoreNode and StoreElement then fill the slots in order. Init resets
// the state without deleting listed faces or nodes itself; Release does that.
void CSolidMeshBuilder::Init()
{
    nodeCount = 0;
    elementCount = 0;
    nextNode = 0;
    nextElement = 0;
    faces.Clear();
    midNodes.Clear();
    cornerNodes.Clear();
    grid.Release();
    grid.given = 0;
}

void CSolidMeshBuilder::Release()
{
    grid.Release();
    FreeSectionNodes();
    faces.ForEach([](CMeshFace* face) { delete face; });
    faces.Clear();
    // A listed node that never reached a model has no other owner.
    const auto freeLoose = [](CGridNode* node) {
        // Reads every listed node, so Release must run while a model that took any of them still
        // exists.
        if (node->model == nullptr)
            delete node;
    };
    midNodes.ForEach(freeLoose);
    midNodes.Clear();
    cornerNodes.ForEach(freeLoose);
    cornerNodes.Clear();
}

void CSolidMeshBuilder::ReserveCounted(CGridModel& model)
{
    // With 100 nodes in the model and 40 counted, slots 100 to 139 are filled. If nothing was
    // counted the array stays as it is, and a store would fail its range check.
    nextNode = model.nodes.GetCount();
    nextElement = model.elements.GetCount();
    if (nodeCount != 0)
        model.GrowNodeArray(nextNode + nodeCount);
    if (elementCount != 0)
        model.GrowElementArray(nextElement + elementCount);
}

CGridNode* CSolidMeshBuilder::StoreNode(CGridModel& model, const CVector3D& point, const char* takenText)
{
    CNodeType* type = model.GetNodeType(1);
    if (type == nullptr || nextNode < 0 || nextNode >= model.nodes.GetCount())
        ThrowText("Нарушение дипазона");
    if (model.nodes.GetAt(nextNode) != nullptr)
        ThrowText(takenText);
    auto node = std::make_unique<CGridNode>(&model);
    node->SetCoords(point.x, point.y, point.z);
    node->SetNodeType(type);
    // Positions count from 1, slots from 0: slot 100 holds node 101.
    node->SetPosition(nextNode + 1);
    CGridNode* kept = node.get();
    model.nodes.SetAt(nextNode, node.release());
    ++nextNode;
    return kept;
}

void CSolidMeshBuilder::StoreElement(CGridModel& model, CBaseFE* element, std::int32_t material,
                                     const char* takenText)
{
    // Takes ownership at once, so the element is deleted if a check below throws.
    std::unique_ptr<CBaseFE> owned(element);
    CElementType* type = model.GetElementType(1);
    if (type == nullptr || nextElement < 0 || nextElement >= model.elements.GetCount())
        ThrowText("Нарушение дипазона");
    if (model.elements.GetAt(nextElement) != nullptr)
        ThrowText(takenText);
    element->model = &model;
    element->SetElementType(type);
    element->materialNumber = material;
    element->SetPosition(nextElement + 1);
    model.elements.SetAt(nextElement, owned.release());
    ++nextElement;
}

CBaseFE* NewSolidOnNodes(int count, CGridNode* const* nodes)
{
    for (int k = 0; k < count; ++k)
        if (nodes[k] == nullptr)
            ThrowText("Индекс вне диапазона");
    std::unique_ptr<CBaseFE> element;
    // Any count other than 20 gets the 16-node element, so callers must pass 20 or 16.
    if (count == 20)
        element = std::make_unique<CIPFE_20_6>();
    else
        element = std::make_unique<CIPFE_16_6>();
    for (int k = 0; k < count; ++k)
        element->nodeNumbers[static_cast<std::size_t>(k)] = nodes[k]->GetPosition();
    return element.release();
}
