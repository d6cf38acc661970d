/*
 * Gives the two-node beam its geometry, its edges and its copies, and the curved beam its extra
 * data. Prepare resolves the node pointers and sets the end points; the edge methods work on those
 * pointers, so it has to run first. The curved beam appends its three words after the plain beam's
 * record and reads them back in the same order.
 */
#include "BeamFE.h"

#include "ElementAttachList.h"
#include "ElementEdge.h"
#include "FileBlocks.h"
#include "GridNode.h"
#include "TextError.h"

namespace {
constexpr std::int32_t kRigidLink = 1;
}

void CBeamFE::Prepare()
{
    LinkNodePointers();
    // The points are reset to the node coordinates before the offsets are added, so running
    // Prepare again does not add them twice.
    for (int i = 0; i < 2; ++i)
        nodePoints[static_cast<std::size_t>(i)] = nodePointers[static_cast<std::size_t>(i)]->coords;
    if (linkList == nullptr)
        return;
    for (const CAttachRecord* record : linkList->records) {
        const auto* link = dynamic_cast<const CElementLink*>(record);
        // The key is the end's number counted from 1, so key 2 moves nodePoints[1].
        if (link != nullptr && (link->flags & kRigidLink) != 0 && link->key >= 1 && link->key <= 2)
            nodePoints[static_cast<std::size_t>(link->key - 1)] += link->firstOffset;
    }
}

int CBeamFE::CollectEdges(CRingList<CElementEdge>& edges) const
{
    auto* edge = new CElementEdge;
    edge->SetNodesOrdered(nodePointers[0], nodePointers[1], nullptr);
    try {
        // The list takes the edge only if Append succeeds; on a throw it is still ours to free.
        edges.Append(edge);
    } catch (...) {
        delete edge;
        throw;
    }
    return edges.GetCount();
}

CElementEdge* CBeamFE::MakeEdge(const CGridNode* a, const CGridNode* b) const
{
    if (a == nullptr || b == nullptr)
        return nullptr;
    const CGridNode* p = nodePointers[0];
    const CGridNode* q = nodePointers[1];
    if (!((a == p && b == q) || (a == q && b == p)))
        return nullptr;
    auto* edge = new CElementEdge;
    edge->SetNodesOrdered(p, q, nullptr);
    return edge;
}

int CBeamFE::CollectAdjacentNodes(const CGridNode* node, CRingList<CGridNode>& nodes) const
{
    nodes.Clear();
    if (node == nullptr)
        return 0;
    // Only nodes numbered above the given one are added, so a pair is found from its lower node
    // alone: on a beam 3-7, node 3 yields 7 and node 7 yields nothing.
    for (std::size_t i = 0; i < 2; ++i)
        if (nodePointers[i] != nullptr && nodeNumbers[i] > node->GetPosition())
            nodes.Append(nodePointers[i]);
    return nodes.GetCount();
}

CBaseFE* CBeamFE::Clone() const
{
    auto* copy = new CBeamFE;
    copy->CopyFrom(*this);
    return copy;
}

CBaseFE* CCurveFE::Clone() const
{
    auto* copy = new CCurveFE;
    copy->CopyFrom(*this);
    for (int i = 0; i < 3; ++i)
        copy->curveData[i] = curveData[i];
    return copy;
}

void CCurveFE::WriteToStream(std::FILE* stream, int version) const
{
    CBeamFE::WriteToStream(stream, version);
    WriteFileBlock(stream, curveData, sizeof(curveData));
}

bool CCurveFE::ReadFromStream(std::FILE* stream, int version)
{
    if (!CBeamFE::ReadFromStream(stream, version))
        return false;
    try {
        ReadFileBlock(stream, curveData, sizeof(curveData));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
