// What the solids derive from their node tables: adjacency, inversion and
// its test, edge records, face corners and the turns of the 20-node
// hexahedron.
#include <algorithm>
#include <vector>

#include "ElementEdge.h"
#include "GridNode.h"
#include "IPFE.h"

namespace {
// Whether local nodes i and j (0-based) are joined by an edge of the table.
bool Joined(const CSolidTopology& t, int i, int j)
{
    // The table counts nodes from 1 and the arguments from 0. A pair matches in either direction.
    const auto pair = [i, j](int a, int b) { return (a - 1 == i && b - 1 == j) || (a - 1 == j && b - 1 == i); };
    for (int e = 0; e < t.edgeCount; ++e) {
        const CSolidEdge& edge = t.edges[e];
        if (!edge.joins)
            continue;
        // An edge with a midside node joins each end to that node and not the ends to each other.
        // For an edge 1, 2 with middle 9, locals 0 and 8 are joined, as are 8 and 1, but 0 and 1
        // are not.
        if (edge.mid == 0 ? pair(edge.a, edge.b) : (pair(edge.a, edge.mid) || pair(edge.mid, edge.b)))
            return true;
    }
    return false;
}

// Rotation rows of the 20-node hexahedron by axis and quarter turns.
constexpr int kRotations[3][3][20] = {
    {{4, 3, 7, 8, 1, 2, 6, 5, 16, 14, 18, 20, 15, 11, 19, 12, 13, 10, 17, 9},
     {8, 7, 6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 19, 18, 17, 20, 15, 14, 13, 16},
     {5, 6, 2, 1, 8, 7, 3, 4, 20, 18, 14, 16, 17, 10, 13, 9, 19, 11, 15, 12}},
    {{5, 1, 4, 8, 6, 2, 3, 7, 17, 13, 15, 19, 9, 16, 12, 20, 10, 14, 11, 18},
     {6, 5, 8, 7, 2, 1, 4, 3, 10, 9, 12, 11, 17, 20, 19, 18, 13, 16, 15, 14},
     {2, 6, 7, 3, 1, 5, 8, 4, 13, 17, 19, 15, 10, 18, 11, 14, 9, 20, 12, 16}},
    {{4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11, 16, 13, 14, 15, 20, 17, 18, 19},
     {3, 4, 1, 2, 7, 8, 5, 6, 11, 12, 9, 10, 15, 16, 13, 14, 19, 20, 17, 18},
     {2, 3, 4, 1, 6, 7, 8, 5, 10, 11, 12, 9, 14, 15, 16, 13, 18, 19, 20, 17}},
};

// New value of local j := old value of local P[j] - 1.
template <class T>
void Permute(std::vector<T>& values, const int* P, int n)
{
    // A vector too short for the table is left as it is, so arrays not filled yet pass through
    // unharmed.
    if (static_cast<int>(values.size()) < n)
        return;
    // The values are read from a copy, because slots are overwritten while later ones still need
    // them. With a row starting 4, 3, slot 0 receives old slot 3 and slot 1 old slot 2.
    const std::vector<T> old(values.begin(), values.begin() + n);
    for (int j = 0; j < n; ++j)
        values[static_cast<std::size_t>(j)] = old[static_cast<std::size_t>(P[j] - 1)];
}
} // namespace

int CIPFE::CollectAdjacentNodes(const CGridNode* node, CRingList<CGridNode>& nodes) const
{
    nodes.Clear();
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr || node == nullptr)
        return nodes.GetCount();
    const int n = GetNodeCount();
    int i = 0;
    while (i < n && nodePointers[static_cast<std::size_t>(i)] != node)
        ++i;
    if (i == n)
        return 0;
    const std::int32_t own = nodeNumbers[static_cast<std::size_t>(i)];
    for (int j = 0; j < n; ++j) {
        CGridNode* other = nodePointers[static_cast<std::size_t>(j)];
        // Only neighbours with a larger node number are taken. Asking every node of the element in
        // turn thus yields each joined pair once, from its lower-numbered end: nodes 12 and 30 are
        // reported when asking for 12, not for 30.
        if (j != i && other != nullptr && nodeNumbers[static_cast<std::size_t>(j)] > own && Joined(*t, i, j))
            nodes.Append(other);
    }
    return nodes.GetCount();
}

bool CIPFE::IsInverted() const
{
    return NodeTopology() != nullptr && ImageInverted();
}

bool CIPFE::ImageInverted() const
{
    const CSolidTopology* t = GetTopology();
    if (t == nullptr || static_cast<int>(nodePoints.size()) < t->nodeCount)
        return false;
    if (t->inversionTest == TInversionTest::Jacobian) {
        // Indexed by the numeric value of the geometry, so the order of these points has to follow
        // the enumeration.
        static const CVector3D kInterior[4] = {{0.25f, 0.25f, 0.25f}, {}, {1.0f / 3.0f, 1.0f / 3.0f, 0.0f}, {}};
        float d[3][kMaxPoints] = {};
        ShapeDerivatives(d[0], d[1], d[2], kInterior[static_cast<int>(t->geometry)]);
        float J[9], inverse[9], det = 0.0f;
        ComputeJacobian(d[0], d[1], d[2], J, inverse, det);
        // One interior point decides. A determinant of exactly zero does not count as inverted.
        return det < 0.0f;
    }
    if (t->geometry == TSolidGeometry::Tetra) {
        const CVector3D centre(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
        // The normal must be taken unoriented. With orient set it would be turned outwards
        // whatever the node order, and the sign tested below would say nothing about that order.
        const CVector3D n = FaceNormal(0, centre, false);
        const CVector3D d = Normalize(nodePoints[3] - NaturalToGlobal(centre));
        return DotProduct(n, d) > 0.0f;
    }
    const CVector3D n = FaceNormal(0, CVector3D(), false);
    const CVector3D d = Normalize(NaturalToGlobal(CVector3D(0.0f, 0.0f, 1.0f)) - NaturalToGlobal(CVector3D()));
    // True when the raw normal of face 0 points the same way as the natural z axis at the centre:
    // parallel directions give 1 and true, opposite ones -1 and false.
    return DotProduct(n, d) > 0.0f;
}

void CIPFE::Invert()
{
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr)
        return;
    // Numbers, pointers and points are parallel arrays, so all three go through the same table to
    // keep each slot describing one node. Prepare then rebuilds what depends on the order, which
    // needs a model.
    Permute(nodeNumbers, t->inversion, t->nodeCount);
    Permute(nodePointers, t->inversion, t->nodeCount);
    Permute(nodePoints, t->inversion, t->nodeCount);
    if (model != nullptr)
        Prepare();
}

void CIPFE_20_6::RotateNodes(int axis, int turns)
{
    // Anything outside 1 to 3 leaves the order unchanged, including zero turns, for which the
    // table has no row.
    if (axis < 1 || axis > 3 || turns < 1 || turns > 3)
        return;
    Permute(nodeNumbers, kRotations[axis - 1][turns - 1], 20);
}

void CIPFE_20_6::ApplyNodeTransform(const CNodeTransform& recipe)
{
    // The mirror comes before the turns, and each turn acts on the result of the one before.
    // Mirroring and turning do not commute, so another order would give a different numbering.
    if (recipe.mirror != 0)
        Invert();
    const int count = std::clamp(recipe.count, 0, 3);
    for (int k = 0; k < count; ++k)
        RotateNodes(recipe.axes[k], recipe.steps[k]);
}

// Builds an edge record that names its nodes and the two faces of this element meeting there. The
// caller owns the result. A local number of 0 stands for no midside node and becomes null.
CElementEdge* CIPFE::NewEdge(const CSolidEdge& edge, bool ordered) const
{
    const auto node = [this](int local) { return local == 0 ? nullptr : nodePointers[static_cast<std::size_t>(local - 1)]; };
    auto* record = new CElementEdge;
    try {
        if (ordered)
            record->SetNodesOrdered(node(edge.a), node(edge.b), node(edge.mid));
        else
            record->SetNodes(node(edge.a), node(edge.b), node(edge.mid));
        record->AddReference(this, edge.faceA);
        record->AddReference(this, edge.faceB);
    } catch (...) {
        // Nobody else holds the record yet, so it is freed here before the exception goes on.
        delete record;
        throw;
    }
    return record;
}

int CIPFE::CollectEdges(CRingList<CElementEdge>& edges) const
{
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr || !t->listsEdges)
        return 0;
    // The list is not cleared first, so the count returned includes records it already held. Until
    // Append succeeds the new record belongs to this loop, hence the delete on failure.
    for (int e = 0; e < t->edgeCount; ++e) {
        CElementEdge* record = NewEdge(t->edges[e], false);
        try {
            edges.Append(record);
        } catch (...) {
            delete record;
            throw;
        }
    }
    return edges.GetCount();
}

CElementEdge* CIPFE::MakeEdge(const CGridNode* a, const CGridNode* b) const
{
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr || !t->listsEdges || a == nullptr || b == nullptr)
        return nullptr;
    for (int e = 0; e < t->edgeCount; ++e) {
        const CGridNode* p = nodePointers[static_cast<std::size_t>(t->edges[e].a - 1)];
        const CGridNode* q = nodePointers[static_cast<std::size_t>(t->edges[e].b - 1)];
        // The two ends may be given in either order, but the record takes the order of the table.
        // A midside node matches no edge and leads to null.
        if ((p == a && q == b) || (p == b && q == a))
            return NewEdge(t->edges[e], true);
    }
    return nullptr;
}

int CIPFE::GetFaceCorners(int face, int* out) const
{
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr || !t->listsEdges || face < 0 || face >= t->faceCount)
        return 0;
    const int n = t->faceNodeCounts[face];
    const int* row = t->faceRows[face];
    int count = 0;
    switch (t->corners) {
    case TFaceCorners::WholeRow:
        for (int k = 0; k < n; ++k)
            out[count++] = row[k];
        break;
    case TFaceCorners::EverySecond:
        // Corners and midside nodes alternate along the row, so an 8-node face gives positions 0,
        // 2, 4 and 6.
        for (int k = 0; k < n; k += 2)
            out[count++] = row[k];
        break;
    case TFaceCorners::PlaneEverySecond:
        if (face < 2) {
            for (int k = 0; k < n; k += 2)
                out[count++] = row[k];
        } else {
            // On the other faces only two opposite sides have a midside node, so the six-node row
            // has its corners at 0, 2, 3 and 5; a step of two would pick 0, 2 and 4.
            for (const int k : {0, 2, 3, 5})
                out[count++] = row[k];
        }
        break;
    case TFaceCorners::None:
        break;
    }
    return count;
}
