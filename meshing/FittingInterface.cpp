/*
 * Builds an end face's centre node with a six-DOF type, reusing a suitable type of the model
 * before adding one, and lists it and the face's nodes as external nodes.
 */
#include "FittingInterface.h"

#include "GridModel.h"
#include "GridNode.h"
#include "NodeType.h"

CGridNode* RegisterEndFace(CGridModel& model, const std::vector<CGridNode*>& face, const CVector3D& centre)
{
    CNodeType* six = nullptr;
    for (int slot = 0; slot < model.nodeTypes.GetCount() && six == nullptr; ++slot)
        // Not one on a frame of its own: the centre moves on the global axes.
        if (CNodeType* type = model.nodeTypes.GetAt(slot);
            type != nullptr && type->GetDofCount() == 6 && type->digits[4] == 0)
            six = type;
    if (six == nullptr) {
        six = new CNodeType(&model);
        six->digits[0] = 6;
        model.AddNodeType(six);
    }
    CGridNode* node = model.GetOrCreateNode(0);
    node->SetCoords(centre.x, centre.y, centre.z);
    node->SetNodeType(six);
    const auto external = [&](const CGridNode* n) {
        auto* record = new CExternalNode;
        record->nodeNumber = n->GetPosition();
        model.externalNodes.Append(record);
    };
    // The centre is appended first and the face's nodes follow in their given order. Each record
    // takes the node's position as it is now, and no entry of face may be null.
    external(node);
    for (const CGridNode* n : face)
        external(n);
    return node;
}
