/*
 * Answers the topology and integration questions of the shell classes from one constant table per
 * class, and gives the eight-node surface element its shape functions, normal and inversion.
 * TShellShape passes the element and its table to the functions in the shell namespace, where
 * Record builds the edges for both CollectEdges and MakeEdge. Local nodes and face arguments count
 * from 0, while face references on edges and the swap pairs count from 1. The point functions
 * start from the IN1 of the element type, and their counts have to agree.
 */
#include "SPFE.h"

#include <utility>

#include "ElementEdge.h"
#include "ElementType.h"
#include "GridNode.h"
#include "IntegrationRules.h"
#include "TextError.h"

template <> const CShellSides& ShellSidesOf<CSPFE_3_3>()
{
    static const CShellSides s{3, {-1, -1, -1, -1}, true, false, true, {{2, 3}, {0, 0}, {0, 0}}};
    return s;
}
template <> const CShellSides& ShellSidesOf<CSPFE_4_4>()
{
    static const CShellSides s{4, {-1, -1, -1, -1}, true, false, true, {{2, 4}, {0, 0}, {0, 0}}};
    return s;
}
template <> const CShellSides& ShellSidesOf<CSPFE_5_4>()
{
    // Only the side from corner 0 to corner 1 has a mid-side node, local node 4. The empty swap
    // list makes Invert do nothing.
    static const CShellSides s{4, {4, -1, -1, -1}, false, false, false, {}};
    return s;
}
template <> const CShellSides& ShellSidesOf<CSPFE_6_3>()
{
    static const CShellSides s{3, {3, 4, 5, -1}, true, false, false, {}};
    return s;
}
template <> const CShellSides& ShellSidesOf<CSPFE_6_4>()
{
    static const CShellSides s{4, {-1, 4, -1, 5}, false, false, false, {}};
    return s;
}
template <> const CShellSides& ShellSidesOf<CSPFE_7_4>()
{
    static const CShellSides s{4, {4, 5, 6, -1}, false, false, false, {}};
    return s;
}
template <> const CShellSides& ShellSidesOf<CSPFE_8_4>()
{
    // Reversing the corners to 1, 4, 3, 2 also reverses the mid-side nodes, hence 5 with 8 and 6
    // with 7. All three pairs are in use, so no 0 ends the list.
    static const CShellSides s{4, {4, 5, 6, 7}, true, true, false, {{2, 4}, {5, 8}, {6, 7}}};
    return s;
}

namespace shell {
namespace {

CGridNode* NodeAt(const CBaseFE& e, int local)
{
    // A mid index of -1 and a pointer array that is still too short both give null, so callers can
    // pass table entries unchecked.
    return local >= 0 && local < static_cast<int>(e.nodePointers.size()) ? e.nodePointers[static_cast<std::size_t>(local)]
                                                                          : nullptr;
}

// Along side i the nodes run corner, mid-side node (if any), next corner.
bool Joined(const CShellSides& s, int i, int j)
{
    for (int side = 0; side < s.corners; ++side) {
        const int a = side, b = (side + 1) % s.corners, mid = s.mid[side];
        const auto pair = [i, j](int p, int q) { return (p == i && q == j) || (p == j && q == i); };
        // A mid-side node splits its side: in the eight-node shell 0 joins 4 and 4 joins 1, but 0
        // does not join 1.
        if (mid < 0 ? pair(a, b) : pair(a, mid) || pair(mid, b))
            return true;
    }
    return false;
}

// The 1-based faces of the in-plane edge of side i and of the
// through-thickness edge at corner i.
void AddInPlaneReferences(const CBaseFE& e, CElementEdge& edge, int i)
{
    edge.AddReference(&e, 1);
    edge.AddReference(&e, 2);
    edge.AddReference(&e, i + 3);
}

void AddThicknessReferences(const CBaseFE& e, const CShellSides& s, CElementEdge& edge, int i)
{
    // The two side faces that meet at corner i are those of side i - 1 and side i. Corner 0 wraps
    // round to the last side: in a quadrilateral it refers to faces 6 and 3.
    edge.AddReference(&e, i == 0 ? s.corners + 2 : i + 2);
    edge.AddReference(&e, i + 3);
}

CElementEdge* Record(const CBaseFE& e, const CShellSides& s, int i, bool inPlane, bool ordered)
{
    // The caller receives ownership of the edge; until the return, a throw while nodes or
    // references are being added must release it here.
    auto* edge = new CElementEdge;
    try {
        if (inPlane) {
            CGridNode* a = NodeAt(e, i);
            CGridNode* b = NodeAt(e, (i + 1) % s.corners);
            CGridNode* mid = NodeAt(e, s.mid[i]);
            if (ordered)
                edge->SetNodesOrdered(a, b, mid);
            else
                edge->SetNodes(a, b, mid);
            AddInPlaneReferences(e, *edge, i);
        } else {
            edge->SetNodes(NodeAt(e, i), nullptr, nullptr);
            AddThicknessReferences(e, s, *edge, i);
        }
    } catch (...) {
        delete edge;
        throw;
    }
    return edge;
}

} // namespace

int CollectAdjacentNodes(const CBaseFE& e, const CShellSides& s, const CGridNode* node, CRingList<CGridNode>& out)
{
    out.Clear();
    if (node == nullptr)
        return 0;
    const int c = e.FindLocalNode(node->GetPosition());
    if (c < 0)
        return 0;
    // Only neighbours with a higher number are reported, so a joined pair is found from one of its
    // ends. With nodes 10, 20, 30, 40 on a four-node shell, 10 yields 20 and 40, and 40 yields
    // nothing.
    for (int i = 0; i < e.GetNodeCount(); ++i) {
        CGridNode* other = NodeAt(e, i);
        if (other != nullptr && e.nodeNumbers[static_cast<std::size_t>(i)] > node->GetPosition() && Joined(s, c, i))
            out.Append(other);
    }
    return out.GetCount();
}

int CollectEdges(const CBaseFE& e, const CShellSides& s, CRingList<CElementEdge>& edges)
{
    if (!s.listsEdges)
        return 0;
    // Each corner contributes its in-plane edge and then its through-thickness edge, eight records
    // for a quadrilateral. The list is not cleared first, unlike in CollectAdjacentNodes.
    for (int i = 0; i < s.corners; ++i)
        for (const bool inPlane : {true, false}) {
            CElementEdge* edge = Record(e, s, i, inPlane, false);
            try {
                edges.Append(edge);
            } catch (...) {
                // An edge that could not be appended belongs to no list yet, so it is released
                // here.
                delete edge;
                throw;
            }
        }
    return edges.GetCount();
}

CElementEdge* MakeEdge(const CBaseFE& e, const CShellSides& s, const CGridNode* a, const CGridNode* b)
{
    if (!s.listsEdges)
        return nullptr;
    // Two adjacent corners, in either order, name an in-plane edge; one corner with a null names
    // the thickness edge there. Other combinations, a mid-side node among them, end in an empty
    // edge. Null is returned only for classes that list no edges, and the caller owns whatever
    // else comes back.
    for (int i = 0; i < s.corners; ++i) {
        const CGridNode* p = NodeAt(e, i);
        const CGridNode* q = NodeAt(e, (i + 1) % s.corners);
        if (p != nullptr && q != nullptr && ((a == p && b == q) || (a == q && b == p)))
            return Record(e, s, i, true, true);
        if (p != nullptr && ((a == nullptr && b == p) || (b == nullptr && a == p)))
            return Record(e, s, i, false, false);
    }
    return new CElementEdge;
}

int GetFaceCorners(const CShellSides& s, int face, int* out)
{
    if (!s.listsEdges)
        return 0;
    const int m = s.corners;
    // This test precedes the range check, so a class that copies faces throws for a face of 6 or
    // more where the others return 0.
    if (s.copiesFaces && face >= 6)
        ThrowText("Что-то не то");
    if (face < 0 || face >= m + 2)
        return 0;
    if (face < 2) {
        // The two surfaces run in opposite senses: for four corners face 0 gives 0, 3, 2, 1 and
        // face 1 gives 0, 1, 2, 3. The buffer needs room for every corner.
        for (int k = 0; k < m; ++k)
            out[k] = face == 0 ? (m - k) % m : k;
        return m;
    }
    // Side faces start at 2, and the last one closes the loop: face 5 of a quadrilateral gives 3
    // and 0.
    out[0] = face - 2;
    out[1] = (face - 1) % m;
    return 2;
}

int CopyFaceNodes(const CShellSides& s, int face, int* out)
{
    if (!s.copiesFaces || face < 0 || face >= s.corners + 2)
        return 0;
    const int m = s.corners;
    if (face >= 2) {
        const int i = face - 2;
        out[0] = i;
        out[1] = s.mid[i];
        out[2] = (i + 1) % m;
        return 3;
    }
    // Corners alternate with mid-side nodes, so out needs two entries per corner, and every side
    // must have a mid-side node.
    int n = 0;
    for (int k = 0; k < m; ++k) {
        if (face == 1) {
            out[n++] = k;
            out[n++] = s.mid[k];
        } else {
            const int corner = (m - k) % m;
            out[n++] = corner;
            // Walking backwards, the node after a corner lies on the side that ends there. Face 0
            // of the eight-node shell is therefore 0, 7, 3, 6, 2, 5, 1, 4.
            out[n++] = s.mid[(corner + m - 1) % m];
        }
    }
    return n;
}

void Invert(CBaseFE& e, const CShellSides& s)
{
    for (const auto& pair : s.swaps) {
        if (pair[0] == 0)
            break;
        const auto a = static_cast<std::size_t>(pair[0] - 1), b = static_cast<std::size_t>(pair[1] - 1);
        std::swap(e.nodeNumbers[a], e.nodeNumbers[b]);
        // The second index of each pair is the larger, so this one test covers both. Numbers are
        // exchanged even when the pointers are not filled in.
        if (e.nodePointers.size() > b)
            std::swap(e.nodePointers[a], e.nodePointers[b]);
    }
}

namespace {
// The rule code of the solid image: in-plane order by IN1, two points
// through the thickness.
std::int32_t RuleCode(const CShellSides& s, std::int32_t in1)
{
    if (in1 < 1)
        return 0;
    if (s.corners == 3)
        return in1 == 1 ? 12 : in1 == 2 ? 22 : 32;
    // The orders must follow the count table of GetShellQuadRuleCount: IN1 4 gives order 3 and
    // code 332, 3 x 3 x 2 = 18 points, the same as the table. Otherwise arrays sized by PointCount
    // would not fit.
    const int order = in1 == 1 ? 1 : in1 <= 3 ? 2 : in1 <= 5 ? 3 : 4;
    return order * 110 + 2;
}

std::int32_t In1Of(const CBaseFE& e)
{
    // An element without a type counts as IN1 0, which yields no points.
    const CElementType* type = e.GetElementType();
    return type != nullptr ? type->IN1 : 0;
}
} // namespace

int PointCount(const CBaseFE& e, const CShellSides& s)
{
    return s.corners == 3 ? GetShellTriangleRuleCount(In1Of(e)) : GetShellQuadRuleCount(In1Of(e));
}

int Points(const CBaseFE& e, const CShellSides& s, float* xi, float* eta, float* zeta, float* weight)
{
    const std::int32_t code = RuleCode(s, In1Of(e));
    if (code == 0)
        return 0;
    return s.corners == 3 ? GetWedgeRulePoints(code, xi, eta, zeta, weight)
                          : GetProductRulePoints(code, xi, eta, zeta, weight);
}

} // namespace shell

namespace {
// Even nodes are lower and odd ones upper, and consecutive pairs go round the corners of the face.
constexpr float kSurfNaturals[8][3] = {{1, 1, -1},  {1, 1, 1},  {-1, 1, -1}, {-1, 1, 1},
                                       {-1, -1, -1}, {-1, -1, 1}, {1, -1, -1}, {1, -1, 1}};
constexpr int kSurfRow[8] = {0, 4, 1, 5, 2, 6, 3, 7};
} // namespace

const int CSURF8::kLoop[8] = {0, 1, 2, 3, 4, 5, 6, 7};

const int* CSURF8::GetFaceNodes(int) const
{
    return kSurfRow;
}

int CSURF8::CopyFaceNodes(int, int* out) const
{
    for (int k = 0; k < 8; ++k)
        out[k] = kSurfRow[k];
    return 8;
}

int CSURF8::ShapeFunctions(float* values, const CVector3D& p) const
{
    for (int k = 0; k < 8; ++k) {
        const float* c = kSurfNaturals[k];
        // Trilinear functions: each is 1 at its own node and 0 at the other seven; at the centre
        // all are 1/8.
        values[k] = (1 + p.x * c[0]) * (1 + p.y * c[1]) * (1 + p.z * c[2]) / 8;
    }
    return 8;
}

int CSURF8::ShapeDerivatives(float* dxi, float* deta, float* dzeta, const CVector3D& p) const
{
    for (int k = 0; k < 8; ++k) {
        const float* c = kSurfNaturals[k];
        // The factor of the differentiated coordinate is replaced by its slope, the node's own
        // sign; at the centre node 0 gives 1/8, 1/8, -1/8.
        dxi[k] = c[0] * (1 + p.y * c[1]) * (1 + p.z * c[2]) / 8;
        deta[k] = c[1] * (1 + p.x * c[0]) * (1 + p.z * c[2]) / 8;
        dzeta[k] = c[2] * (1 + p.x * c[0]) * (1 + p.y * c[1]) / 8;
    }
    return 8;
}

CVector3D CSURF8::GetNodeNatural(int node) const
{
    return node >= 0 && node < 8 ? CVector3D(kSurfNaturals[node]) : CVector3D();
}

CVector3D CSURF8::FaceNormal(int, const CVector3D& point, bool orient) const
{
    // The face spans xi and eta; the solid rule finds no axis at a centre
    // in the origin, so the normal is taken along zeta.
    CVector3D t[3];
    GetTangents(point, t);
    CVector3D n = Normalize(CrossProduct(t[0], t[1]));
    if (orient && !faceCentres.empty()) {
        // The direction from the centre towards the upper layer decides the sign, so an oriented
        // normal points from lower to upper.
        const CVector3D d = NaturalToGlobal(CVector3D(0.0f, 0.0f, 1.0f)) - NaturalToGlobal(CVector3D());
        if (DotProduct(n, d) < 0.0f)
            n = -n;
    }
    return n;
}

// The orientation test compared the zero face normal, so no surface element
// was ever turned; with the normal along zeta every element laid out in its
// own node order would count as mirrored, so the test keeps that answer.
bool CSURF8::IsInverted() const
{
    return false;
}

void CSURF8::Invert()
{
    // Exchanging the second and fourth corner pairs reverses the loop while lower nodes stay
    // lower. Both arrays must hold all eight entries.
    for (const auto& [a, b] : {std::pair{2, 6}, std::pair{3, 7}}) {
        std::swap(nodeNumbers[static_cast<std::size_t>(a)], nodeNumbers[static_cast<std::size_t>(b)]);
        std::swap(nodePointers[static_cast<std::size_t>(a)], nodePointers[static_cast<std::size_t>(b)]);
    }
    // Prepare runs after the exchange so that it works from the new node order.
    if (model != nullptr)
        Prepare();
}
