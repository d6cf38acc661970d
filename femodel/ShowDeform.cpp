// The deformed shape of an element show from its superelement's nodal
// results, and the display values taken from nodal values or temperatures.
#include <algorithm>
#include <cfloat>

#include "BaseFE.h"
#include "GridModel.h"
#include "ShowSE.h"
#include "TextError.h"

namespace {
// The ShapeFunctions calls below pass a stack array of this size without its length, so an element
// type with more functions needs a larger constant first.
constexpr int kMaxShape = 64;

// The nodal record of the element's i-th node.
const CShowSE::TNodalRecord& NodalOf(const CShowFE& fe, int i)
{
    // A missing owner, an index past the element's node list and a node without a result record
    // all end in the same exception, so callers use the returned reference unchecked.
    const CShowSE* se = fe.owner;
    if (se == nullptr || i < 0 || i >= static_cast<int>(fe.element->nodeNumbers.size()))
        ThrowText("Нарушение дипазона");
    const int serial = se->NodeIndex(fe.element->nodeNumbers[static_cast<std::size_t>(i)]);
    if (serial < 0 || serial >= static_cast<int>(se->nodalValues.size()))
        ThrowText("Нарушение дипазона");
    return se->nodalValues[static_cast<std::size_t>(serial)];
}

// Gives 0 when the owner holds no code for the node, which ComputeDeformedPoint treats as no
// contribution. Neither the owner nor i is checked here, so NodalOf must have accepted the same
// node first.
std::int32_t CodeOf(const CShowFE& fe, int i)
{
    const CShowSE* se = fe.owner;
    const int serial = se->NodeIndex(fe.element->nodeNumbers[static_cast<std::size_t>(i)]);
    return serial >= 0 && serial < static_cast<int>(se->nodeCodes.size()) ? se->nodeCodes[static_cast<std::size_t>(serial)]
                                                                           : 0;
}

CVector3D Triple(const CShowSE::TNodalRecord& r, int first)
{
    return CVector3D(r[static_cast<std::size_t>(first)], r[static_cast<std::size_t>(first) + 1],
                     r[static_cast<std::size_t>(first) + 2]);
}

// The smaller of the two counts keeps loops over element nodes inside nodeNumbers even when the
// type expects more nodes than are stored.
int NodeCountOf(const CBaseFE& e)
{
    return std::min<int>(e.GetNodeCount(), static_cast<int>(e.nodeNumbers.size()));
}
} // namespace

void CShowFE::ComputeNodeValuesFromNodal(int variant)
{
    if (element == nullptr)
        return;
    const int n = NodeCountOf(*element);
    for (int i = 0; i < n; ++i) {
        float value = 0.0f;
        if (variant != 0) {
            // Makes the element a contributor in CShowSE::AverageNodeValues, which collects
            // nothing from elements where this is 0.
            averaged = 1;
            const CGridNode* node = element->GetNode(i);
            const CNodeTemperature* t = node != nullptr ? node->FindTemperature(variant) : nullptr;
            // A node without a temperature for this variant counts as 0 and enters the face centre
            // sums below with that value.
            value = t != nullptr ? static_cast<float>(t->value) : 0.0f;
        } else {
            value = NodalOf(*this, i)[0];
        }
        Node(i).value = value;
    }
    float N[kMaxShape] = {};
    for (int j = 0; j < GetFaceCentreCount(); ++j) {
        const int c = std::min(element->ShapeFunctions(N, FaceCentreCoords(j)), n);
        float sum = 0.0f;
        for (int k = 0; k < c; ++k)
            sum += N[k] * Node(k).value;
        faceCentres[static_cast<std::size_t>(j)].value = sum;
    }
}

// Only widens the range passed in, so the caller must seed min and max before the first element;
// an element without records leaves them as they were.
void CShowFE::NodeValueRange(float& min, float& max) const
{
    for (const CShowNode& n : nodes) {
        min = std::min(min, n.value);
        max = std::max(max, n.value);
    }
    for (const CShowNode& n : faceCentres) {
        min = std::min(min, n.value);
        max = std::max(max, n.value);
    }
}

// Adds to the stored displacements and rotations instead of replacing them, so a second call
// without clearing doubles the shape. Nodes of non-shells take their nodal translation directly,
// while face centres and shell nodes are interpolated by ComputeDeformedPoint.
void CShowFE::ComputeDeformedShape()
{
    if (element == nullptr)
        return;
    if (!element->IsShell()) {
        const int n = std::min(NodeCountOf(*element), GetNodeCount());
        for (int i = 0; i < n; ++i)
            nodes[static_cast<std::size_t>(i)].displacement += Triple(NodalOf(*this, i), 0);
        for (int j = 0; j < GetFaceCentreCount(); ++j)
            faceCentres[static_cast<std::size_t>(j)].displacement += ComputeDeformedPoint(FaceCentreCoords(j));
        return;
    }
    // A shell has two display nodes per element node, one for each surface, so four element nodes
    // give eight display nodes.
    const int count = std::min(2 * NodeCountOf(*element), GetNodeCount());
    for (int k = 0; k < count; ++k) {
        const CVector3D p = DisplayNodeCoords(k);
        nodes[static_cast<std::size_t>(k)].displacement += ComputeDeformedPoint(p);
        nodes[static_cast<std::size_t>(k)].rotation += ComputeRotationAt(p);
    }
    for (int j = 0; j < GetFaceCentreCount(); ++j) {
        const CVector3D p = FaceCentreCoords(j);
        faceCentres[static_cast<std::size_t>(j)].displacement += ComputeDeformedPoint(p);
        faceCentres[static_cast<std::size_t>(j)].rotation += ComputeRotationAt(p);
    }
}

CVector3D CShowFE::ComputeDeformedPoint(const CVector3D& point) const
{
    CVector3D result;
    if (element == nullptr)
        return result;
    const int n = NodeCountOf(*element);
    if (element->IsBeam()) {
        // Linear between the two ends along the beam's coordinate.
        if (n < 2)
            return result;
        // Maps the beam coordinate from -1..1 to 0..1: x = 0.5 gives t = 0.75, a quarter of the
        // first end's translation plus three quarters of the second's.
        const float t = (1.0f + point.x) * 0.5f;
        return Triple(NodalOf(*this, 0), 0) * (1.0f - t) + Triple(NodalOf(*this, 1), 0) * t;
    }
    float N[kMaxShape] = {};
    const int c = element->ShapeFunctions(N, point);
    if (!element->IsShell()) {
        for (int i = 0; i < n && i < c; ++i)
            result += Triple(NodalOf(*this, i), 0) * N[i];
        return result;
    }
    CVector3D V1, V2, V3;
    element->GetLocalAxes(point, V1, V2, V3);
    for (int i = 0; i < n && 2 * i + 1 < c; ++i) {
        // Shell shape functions come in pairs, one for each surface point of a node. Their sum is
        // the node's weight, because the position across the wall enters separately through
        // point.z.
        const float weight = N[2 * i] + N[2 * i + 1];
        const CShowSE::TNodalRecord& r = NodalOf(*this, i);
        CVector3D first, second;
        if (2 * i + 1 < static_cast<int>(element->nodePoints.size())) {
            first = element->nodePoints[static_cast<std::size_t>(2 * i)];
            second = element->nodePoints[static_cast<std::size_t>(2 * i) + 1];
        }
        // The distance between the node's two surface points is the wall thickness there. Without
        // stored points it is 0, and the rotation terms of codes 5 and 3 then add nothing.
        const CVector3D span = second - first;
        const float h = span.Length();
        CVector3D u, rotation;
        switch (CodeOf(*this, i)) {
        case 6:
            u = Triple(r, 0);
            rotation = CrossProduct(Triple(r, 3), Normalize(span));
            break;
        case 5:
            u = Triple(r, 0);
            rotation = V1 * r[3] - V2 * r[4];
            break;
        case 3:
            // Here the record starts with a single deflection along the normal V3, followed by two
            // rotations, so entries 0..2 must not be read as a global translation.
            u = V3 * r[0];
            rotation = V1 * r[1] - V2 * r[2];
            break;
        default:
            continue;
        }
        // With point.z = 1 and a thickness of 0.2 the rotation acts on an arm of 0.1; on the
        // mid-surface, z = 0, only the translation remains.
        result += (u + rotation * (point.z * 0.5f * h)) * weight;
    }
    return result;
}

CVector3D CShowFE::ComputeRotationAt(const CVector3D& point) const
{
    CVector3D result;
    if (element == nullptr || !element->IsShell())
        return result;
    float N[kMaxShape] = {};
    const int c = element->ShapeFunctions(N, point);
    const int n = NodeCountOf(*element);
    for (int i = 0; i < n && 2 * i + 1 < c; ++i)
        result += Triple(NodalOf(*this, i), 3) * (N[2 * i] + N[2 * i + 1]);
    return result;
}

float CShowFE::MaxDisplacement() const
{
    float d = 0.0f;
    const int count = element != nullptr && element->IsShell() ? GetNodeCount() / 2 : GetNodeCount();
    for (int k = 0; k < count; ++k)
        d = std::max(d, nodes[static_cast<std::size_t>(k)].displacement.Length());
    for (const CShowNode& n : faceCentres)
        d = std::max(d, n.displacement.Length());
    return d;
}
