/*
 * Turns an element's nodes into points in space and derives its geometry from them: tangents,
 * normals, face outlines, the Jacobian, the strain matrix and the records at integration points.
 * Prepare fills nodePoints and faceCentres, the state the geometric methods share, so it has to
 * run before them and again after nodes move; InitPointResults calls it itself. The topology
 * supplies shape functions, natural coordinates and face rows. A shell is treated as a solid with
 * two points per node, 2*j on one side of the surface and 2*j+1 on the other.
 */
#include "IPFE.h"

#include <cmath>
#include <cstring>
#include <string>

#include "ElementAttachList.h"
#include "ElementEdge.h"
#include "ElementType.h"
#include "IntegrationRules.h"
#include "GridNode.h"
#include "GridSection.h"
#include "FEMaterial.h"
#include "TextError.h"

namespace {
constexpr std::int32_t kRigidLink = 1;
// The thickness marker of a section that was never given, as a bit pattern.
constexpr std::uint32_t kNotGiven = 0x7FFFFFFF;

// The marker's bits form a NaN, which compares unequal even to itself, so the bits are compared
// instead of the value. The second test catches a marker that was converted from integer to float,
// which rounds to 2147483648.
bool IsNotGiven(float t)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    return bits == kNotGiven || t == static_cast<float>(kNotGiven);
}

template <class F>
void ForEachRigidLink(const CElementAttachList* list, F f)
{
    // A missing list counts as an empty one. Records of other classes and links without the rigid
    // bit are passed over.
    if (list == nullptr)
        return;
    for (const CAttachRecord* record : list->records) {
        const auto* link = dynamic_cast<const CElementLink*>(record);
        if (link != nullptr && (link->flags & kRigidLink) != 0)
            f(*link);
    }
}
} // namespace

// Runs in a fixed order: node pointers first, then nodePoints from those nodes, then faceCentres,
// because NaturalToGlobal interpolates over nodePoints. Face centres found earlier would belong to
// the old shape.
void CIPFE::Prepare()
{
    LinkNodePointers();
    const int count = GetNodeCount();
    if (IsSolid()) {
        for (int i = 0; i < count; ++i)
            nodePoints[static_cast<std::size_t>(i)] = nodePointers[static_cast<std::size_t>(i)]->coords;
    } else if (IsShell() || IsShellLike()) {
        PrepareShellPoints();
    }
    for (int f = 0; f < GetFaceCount() && f < static_cast<int>(faceCentres.size()); ++f)
        faceCentres[static_cast<std::size_t>(f)] = NaturalToGlobal(GetFaceCentreNatural(f));
}

// Builds the two points of each shell node. With a shell section of non-zero thickness, the node
// is taken as the middle surface and moved half the thickness both ways along the local normal.
// Otherwise the points are the node's coords and secondPosition.
void CIPFE::PrepareShellPoints()
{
    const int count = GetNodeCount();
    // The material's section stays set on the element, so later calls such as GetSectionThickness
    // see it too.
    if (GetSection() == nullptr && GetMaterial() != nullptr)
        SetSection(GetMaterial()->GetOwnSection());
    const CGridSection* own = GetSection();
    const auto point = [this](int i) -> CVector3D& { return nodePoints[static_cast<std::size_t>(i)]; };
    // The not-given marker passes this test, since a NaN is unequal to zero. It then gets h = 0,
    // and both points fall on the middle surface. A thickness of 2 gives h = 1.
    if (own != nullptr && own->kind == CGridSection::kShell && own->GetThickness() != 0.0f) {
        const float t = own->GetThickness();
        const float h = IsNotGiven(t) ? 0.0f : t / 2.0f;
        CVector3D mid[kMaxPoints];
        for (int j = 0; j < count; ++j)
            mid[j] = nodePointers[static_cast<std::size_t>(j)]->coords;
        // Offsets go in before any normal is computed, because each normal depends on the whole
        // middle surface. Link keys count nodes from 1.
        ForEachRigidLink(linkList, [&](const CElementLink& link) {
            if (link.key >= 1 && link.key <= count)
                mid[link.key - 1] += link.firstOffset;
        });
        for (int j = 0; j < count; ++j) {
            float dxi[kMaxPoints] = {}, deta[kMaxPoints] = {}, dzeta[kMaxPoints] = {};
            const int c = ShapeDerivatives(dxi, deta, dzeta, GetNodeNatural(2 * j));
            CVector3D t1, t2;
            // The derivatives cover both layers of points, but the surface has one point per node,
            // so the even entries are used: the layer that holds the natural point 2*j.
            for (int k = 0; k < count && 2 * k < c; ++k) {
                t1 += mid[k] * dxi[2 * k];
                t2 += mid[k] * deta[2 * k];
            }
            const CVector3D n = Normalize(CrossProduct(t1, t2));
            point(2 * j) = mid[j] - n * h;
            point(2 * j + 1) = mid[j] + n * h;
        }
        return;
    }
    for (int j = 0; j < count; ++j) {
        point(2 * j) = nodePointers[static_cast<std::size_t>(j)]->coords;
        point(2 * j + 1) = nodePointers[static_cast<std::size_t>(j)]->secondPosition;
    }
    // Here the two sides can shift by different amounts, so a link may change the thickness
    // direction as well as the place.
    ForEachRigidLink(linkList, [&](const CElementLink& link) {
        if (link.key < 1 || link.key > count)
            return;
        point(2 * (link.key - 1)) += link.firstOffset;
        point(2 * (link.key - 1) + 1) += link.secondOffset;
    });
}



namespace {
constexpr float kThird = 1.0f / 3.0f;

// Local axes from a unit normal: global Y as reference unless the normal
// runs along it.
void FrameFromNormal(const CVector3D& n, CVector3D& e1, CVector3D& e2, CVector3D& e3)
{
    // Near the Y axis the cross product with Y would shrink towards zero and leave no direction to
    // normalise, so X takes over. A normal of (0,0,1) gives e1 = (1,0,0) and e2 = (0,1,0); a
    // normal of (0,1,0) gives e1 = (0,0,1) and e2 = (1,0,0).
    const bool alongY = std::fabs(n.y - 1.0f) < 0.001f || std::fabs(n.y + 1.0f) < 0.001f;
    const CVector3D reference = alongY ? CVector3D(1.0f, 0.0f, 0.0f) : CVector3D(0.0f, 1.0f, 0.0f);
    e1 = Normalize(CrossProduct(reference, n));
    e2 = Normalize(CrossProduct(n, e1));
    e3 = n;
}

CVector3D FaceCentreOf(TSolidGeometry geometry, int face)
{
    // The first index is the numeric value of TSolidGeometry, so the rows must keep the order of
    // that enum. Faces a shape does not have are filled with zeros.
    static constexpr float kCentres[4][6][3] = {
        {{kThird, kThird, kThird}, {kThird, kThird, 0}, {0, kThird, kThird}, {kThird, 0, kThird}},
        {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}},
        {{kThird, kThird, -1}, {kThird, kThird, 1}, {0.5f, 0.5f, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}},
        {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}},
    };
    if (face < 0 || face >= 6)
        return CVector3D();
    return CVector3D(kCentres[static_cast<int>(geometry)][face]);
}

// The lowest local node that is not on the face: it tells which side of the
// face the element lies on.
int FirstNodeOffFace(const int* row, int n)
{
    bool onFace[CIPFE::kMaxPoints] = {};
    for (int k = 0; k < n; ++k)
        onFace[row[k]] = true;
    int o = 0;
    // The search stops at the last index even if no free node is found, so the result stays a
    // legal index. A face of nodes 0, 1, 2 and 3 gives 4.
    while (o < CIPFE::kMaxPoints - 1 && onFace[o])
        ++o;
    return o;
}

// The natural point inside the element against which normals are oriented.
CVector3D InteriorPoint(TSolidGeometry geometry)
{
    switch (geometry) {
    case TSolidGeometry::Tetra:
        return CVector3D(0.25f, 0.25f, 0.25f);
    case TSolidGeometry::Wedge:
        return CVector3D(kThird, kThird, 0.0f);
    default:
        return CVector3D();
    }
}

// The face's vector from the natural tangents, before normalising.
CVector3D FaceVector(TSolidGeometry geometry, int face, const CVector3D& tx, const CVector3D& ty, const CVector3D& tz)
{
    // The signs make the vector point out of the element when the tangents are right-handed. With
    // unit tangents along the axes, tetra face 0 gives (-1,1,0) x (-1,0,1) = (1,1,1), away from
    // the corner at the origin. Face order must match FaceCentreOf.
    switch (geometry) {
    case TSolidGeometry::Tetra:
        switch (face) {
        case 0: return CrossProduct(ty - tx, tz - tx);
        case 1: return -CrossProduct(tx, ty);
        case 2: return -CrossProduct(ty, tz);
        case 3: return -CrossProduct(tz, tx);
        default: return CVector3D();
        }
    case TSolidGeometry::Pyramid:
        switch (face) {
        case 0: return -CrossProduct(tx, ty);
        case 1: return CrossProduct(tz, tx);
        case 2: return -CrossProduct(ty, tz);
        case 3: return -CrossProduct(tz, tx);
        case 4: return CrossProduct(ty, tz);
        default: return CVector3D();
        }
    case TSolidGeometry::Wedge:
        switch (face) {
        case 0: return -CrossProduct(tx, ty);
        case 1: return CrossProduct(tx, ty);
        case 2: return CrossProduct(ty - tx, tz);
        case 3: return -CrossProduct(ty, tz);
        case 4: return -CrossProduct(tz, tx);
        default: return CVector3D();
        }
    default:
        switch (face) {
        case 0: return -CrossProduct(tx, ty);
        case 1: return CrossProduct(tx, ty);
        case 2: return CrossProduct(tz, tx);
        case 3: return -CrossProduct(ty, tz);
        case 4: return -CrossProduct(tz, tx);
        case 5: return CrossProduct(ty, tz);
        default: return CVector3D();
        }
    }
}

} // namespace

// Null when the topology has a different number of nodes than the element, as for a 4-node shell
// laid over 8 points. The integration methods use this to answer zero for such shells.
const CSolidTopology* CIPFE::NodeTopology() const
{
    const CSolidTopology* t = GetTopology();
    return t != nullptr && t->nodeCount == GetNodeCount() ? t : nullptr;
}

// Returns 0 under the same conditions that make GetFaceNodes return null, so a loop over the count
// does not read a null row.
int CIPFE::GetFaceNodeCount(int face) const
{
    const CSolidTopology* t = GetTopology();
    return t != nullptr && face >= 0 && face < t->faceCount ? t->faceNodeCounts[face] : 0;
}

const int* CIPFE::GetFaceNodes(int face) const
{
    const CSolidTopology* t = GetTopology();
    return t != nullptr && face >= 0 && face < t->faceCount ? t->faceRows[face] : nullptr;
}

int CIPFE::CopyFaceNodes(int face, int* out) const
{
    const int n = GetFaceNodeCount(face);
    const int* row = GetFaceNodes(face);
    for (int k = 0; k < n; ++k)
        out[k] = row[k];
    return n;
}

int CIPFE::ShapeFunctions(float* values, const CVector3D& point) const
{
    const CSolidTopology* t = GetTopology();
    return t != nullptr ? t->shapeFunctions(values, point) : 0;
}

int CIPFE::ShapeDerivatives(float* dxi, float* deta, float* dzeta, const CVector3D& point) const
{
    const CSolidTopology* t = GetTopology();
    return t != nullptr ? t->shapeDerivatives(dxi, deta, dzeta, point) : 0;
}

CVector3D CIPFE::GetNodeNatural(int node) const
{
    const CSolidTopology* t = GetTopology();
    if (t == nullptr || node < 0 || node >= t->nodeCount)
        return CVector3D();
    return CVector3D(t->naturals[node]);
}

CVector3D CIPFE::GetFaceCentreNatural(int face) const
{
    const CSolidTopology* t = GetTopology();
    // The upper bound is tested here against the topology; a negative face is caught in
    // FaceCentreOf.
    return t != nullptr && face < t->faceCount ? FaceCentreOf(t->geometry, face) : CVector3D();
}

// Sums the node points weighted by the shape functions at the natural point. Without a topology
// the sum is empty and the result is a default vector.
CVector3D CIPFE::NaturalToGlobal(const CVector3D& natural) const
{
    float values[kMaxPoints] = {};
    const int c = ShapeFunctions(values, natural);
    CVector3D result;
    for (int i = 0; i < c && i < static_cast<int>(nodePoints.size()); ++i)
        result += nodePoints[static_cast<std::size_t>(i)] * values[i];
    return result;
}

// Tangent a is the derivative of the global position along natural axis a. Its length carries the
// element's size, so callers normalise where they need a direction.
void CIPFE::GetTangents(const CVector3D& point, CVector3D tangents[3]) const
{
    float d[3][kMaxPoints] = {};
    const int c = ShapeDerivatives(d[0], d[1], d[2], point);
    for (int a = 0; a < 3; ++a) {
        tangents[a] = CVector3D();
        for (int i = 0; i < c && i < static_cast<int>(nodePoints.size()); ++i)
            tangents[a] += nodePoints[static_cast<std::size_t>(i)] * d[a][i];
    }
}

CVector3D CIPFE::SurfaceNormal(const CVector3D& point) const
{
    CVector3D t[3];
    GetTangents(point, t);
    return Normalize(CrossProduct(t[0], t[1]));
}

void CIPFE::GetSurfaceFrame(const CVector3D& point, CVector3D frame[3]) const
{
    FrameFromNormal(SurfaceNormal(point), frame[0], frame[1], frame[2]);
}

void CIPFE::GetLocalAxes(const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3) const
{
    FrameFromNormal(SurfaceNormal(point), e1, e2, e3);
}

// Faces count from 1 here, unlike FaceNormal, which counts from 0. The codes are tangent numbers
// from 1 so that a sign can mark reversal: face 1 has {1, -2}, which gives t[0] and -t[1], and so
// e3 against the third tangent. On a skewed element e1 and e2 need not be perpendicular.
void CIPFE::GetFaceAxes(int face, const CVector3D& point, CVector3D& e1, CVector3D& e2, CVector3D& e3) const
{
    CVector3D t[3];
    GetTangents(point, t);
    static constexpr int kAxes[6][2] = {{1, -2}, {1, 2}, {-1, 3}, {-2, 3}, {1, 3}, {2, 3}};
    if (face < 1 || face > 6) {
        e1 = e2 = e3 = CVector3D();
        return;
    }
    const auto pick = [&t](int code) { return code < 0 ? -t[-code - 1] : t[code - 1]; };
    e1 = Normalize(pick(kAxes[face - 1][0]));
    e2 = Normalize(pick(kAxes[face - 1][1]));
    e3 = Normalize(CrossProduct(e1, e2));
}

CVector3D CIPFE::FaceNormal(int face, const CVector3D& point, bool orient) const
{
    const CSolidTopology* t = GetTopology();
    if (t == nullptr)
        return CVector3D();
    CVector3D tangents[3];
    GetTangents(point, tangents);
    CVector3D n = Normalize(FaceVector(t->geometry, face, tangents[0], tangents[1], tangents[2]));
    // The sign from FaceVector relies on right-handed tangents. With orient set, the direction
    // from the interior point to the stored face centre decides instead, which needs faceCentres
    // from Prepare.
    if (orient && face >= 0 && face < static_cast<int>(faceCentres.size())) {
        const CVector3D r = NaturalToGlobal(InteriorPoint(t->geometry));
        if (DotProduct(n, faceCentres[static_cast<std::size_t>(face)] - r) < 0.0f)
            n = -n;
    }
    return n;
}

float CIPFE::GetSectionThickness() const
{
    const CGridSection* own = GetSection();
    return own != nullptr && own->kind == CGridSection::kShell ? own->GetThickness() : 0.0f;
}

// Lists the face's nodes in the order that goes with outward normals; null outputs are skipped,
// and the others need room for GetFaceNodeCount entries. Flat topologies take their normals from
// the edges, others from the shape functions.
int CIPFE::GetFaceOutline(int face, int* ids, CVector3D* points, CVector3D* normals) const
{
    const CSolidTopology* t = GetTopology();
    if (t != nullptr && t->flat)
        return FlatFaceOutline(face, ids, points, normals);
    const int n = GetFaceNodeCount(face);
    const int* row = GetFaceNodes(face);
    if (n == 0)
        return 0;
    const int o = FirstNodeOffFace(row, n);
    const auto point = [this](int i) { return i < static_cast<int>(nodePoints.size()) ? nodePoints[static_cast<std::size_t>(i)] : CVector3D(); };
    const CVector3D n0 = FaceNormal(face, GetNodeNatural(row[0]), false);
    // A positive product means the normal at the first node looks towards a node off the face, so
    // into the element. Order and normals then turn together: a row 0 1 2 3 comes out as 3 2 1 0.
    const bool reversed = DotProduct(n0, point(o) - point(row[0])) > 0.0f;
    for (int k = 0; k < n; ++k) {
        const int id = reversed ? row[n - 1 - k] : row[k];
        if (ids != nullptr)
            ids[k] = id;
        if (points != nullptr)
            points[k] = point(id);
        if (normals != nullptr) {
            const CVector3D normal = FaceNormal(face, GetNodeNatural(id), false);
            normals[k] = reversed ? -normal : normal;
        }
    }
    return n;
}

// The normal at each vertex is the cross product of the edges that enter and leave it. These
// normals are not scaled to unit length, unlike those of the curved branch.
int CIPFE::FlatFaceOutline(int face, int* ids, CVector3D* points, CVector3D* normals) const
{
    const int n = GetFaceNodeCount(face);
    const int* row = GetFaceNodes(face);
    if (n == 0 || static_cast<int>(nodePoints.size()) < GetTopology()->nodeCount)
        return 0;
    const int reference = FirstNodeOffFace(row, n);
    // Wraps round the row so both neighbours of an end node exist: with n = 4, k = -1 reads entry
    // 3 and k = 4 reads entry 0.
    const auto P = [&](int k) { return nodePoints[static_cast<std::size_t>(row[(k + n) % n])]; };
    CVector3D vertexNormals[8];
    for (int k = 0; k < n; ++k)
        vertexNormals[k] = CrossProduct(P(k) - P(k - 1), P(k + 1) - P(k));
    const bool reversed = DotProduct(vertexNormals[0], nodePoints[static_cast<std::size_t>(reference)] - P(0)) > 0.0f;
    for (int k = 0; k < n; ++k) {
        const int from = reversed ? n - 1 - k : k;
        if (ids != nullptr)
            ids[k] = row[from];
        if (points != nullptr)
            points[k] = P(from);
        if (normals != nullptr)
            normals[k] = reversed ? -vertexNormals[from] : vertexNormals[from];
    }
    return n;
}

void CIPFE::GetFaceCentreAndNormal(int face, CVector3D& centre, CVector3D& normal) const
{
    const CVector3D natural = GetFaceCentreNatural(face);
    centre = NaturalToGlobal(natural);
    normal = FaceNormal(face, natural, true);
}

// Evaluates the face normal midway between two nodes in natural coordinates; face counts from 1. A
// solid needs both nodes to belong to it, while a shell accepts a null b and then uses the place
// of a alone.
CVector3D CIPFE::GetNormalBetweenNodes(const CGridNode* a, const CGridNode* b, int face) const
{
    if (a == nullptr)
        return CVector3D();
    const auto natural = [this](const CGridNode* node) -> CVector3D {
        const int i = FindLocalNode(node->GetPosition());
        if (i < 0)
            return CVector3D();
        if (IsSolid())
            return GetNodeNatural(i);
        // A shell node owns two natural points, one per side, so their mean stands for the node.
        return (GetNodeNatural(2 * i) + GetNodeNatural(2 * i + 1)) * 0.5f;
    };
    if (IsSolid()) {
        if (b == nullptr || FindLocalNode(a->GetPosition()) < 0 || FindLocalNode(b->GetPosition()) < 0)
            return CVector3D();
        return FaceNormal(face - 1, (natural(a) + natural(b)) * 0.5f, false);
    }
    if (IsShell() || IsShellLike()) {
        CVector3D point = b != nullptr ? (natural(a) + natural(b)) * 0.5f : natural(a);
        point.z = 0.0f;
        return FaceNormal(face - 1, point, false);
    }
    return CVector3D();
}

// Row r of J is the derivative of the global position along natural axis r, and the inverse is the
// adjugate over the determinant. The derivative arrays must cover as many entries as nodePoints
// holds, up to kMaxPoints.
void CIPFE::ComputeJacobian(const float* dxi, const float* deta, const float* dzeta, float J[9], float inverse[9],
                            float& determinant) const
{
    const float* d[3] = {dxi, deta, dzeta};
    const int c = std::min<int>(static_cast<int>(nodePoints.size()), kMaxPoints);
    for (int r = 0; r < 3; ++r) {
        CVector3D row;
        for (int i = 0; i < c; ++i)
            row += nodePoints[static_cast<std::size_t>(i)] * d[r][i];
        J[3 * r] = row.x;
        J[3 * r + 1] = row.y;
        J[3 * r + 2] = row.z;
    }
    const float c00 = J[4] * J[8] - J[5] * J[7], c01 = J[5] * J[6] - J[3] * J[8], c02 = J[3] * J[7] - J[4] * J[6];
    determinant = J[0] * c00 + J[1] * c01 + J[2] * c02;
    const float adjugate[9] = {c00, J[2] * J[7] - J[1] * J[8], J[1] * J[5] - J[2] * J[4],
                               c01, J[0] * J[8] - J[2] * J[6], J[2] * J[3] - J[0] * J[5],
                               c02, J[1] * J[6] - J[0] * J[7], J[0] * J[4] - J[1] * J[3]};
    for (int k = 0; k < 9; ++k)
        inverse[k] = adjugate[k] / determinant;
}

// Fills the matrix that turns global node displacements into strains along the local axes of the
// point. Node i owns columns 3*i to 3*i+2, so node 2 has columns 6 to 8. Columns past the last
// node are left as they were.
void CIPFE::ComputeStrainMatrix(const CVector3D& point, float B[6][60]) const
{
    float d[3][kMaxPoints] = {};
    const int c = std::min(ShapeDerivatives(d[0], d[1], d[2], point), kMaxPoints);
    float J[9], inverse[9], det = 0.0f;
    ComputeJacobian(d[0], d[1], d[2], J, inverse, det);
    CVector3D e[3];
    GetLocalAxes(point, e[0], e[1], e[2]);
    float A[3][3];
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            A[r][k] = e[k][r];
    float M[3][3];
    // The inverse Jacobian turns natural derivatives into global ones, and A turns those into
    // derivatives along the local axes.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            M[r][k] = A[r][0] * inverse[k] + A[r][1] * inverse[3 + k] + A[r][2] * inverse[6 + k];
    for (int r = 0; r < 6; ++r)
        std::fill(B[r], B[r] + 3 * c, 0.0f);
    for (int i = 0; i < c; ++i) {
        float g[3];
        for (int r = 0; r < 3; ++r)
            g[r] = M[r][0] * d[0][i] + M[r][1] * d[1][i] + M[r][2] * d[2][i];
        // Rows are the three direct strains, then shear in the 1-2, 1-3 and 2-3 planes. Shear is
        // the sum of both cross derivatives, without a factor of one half. Multiplying by A below
        // brings the columns back to global displacements.
        const float S[6][3] = {{g[0], 0, 0}, {0, g[1], 0}, {0, 0, g[2]}, {g[1], g[0], 0}, {g[2], 0, g[0]}, {0, g[2], g[1]}};
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 3; ++k)
                B[r][3 * i + k] = S[r][0] * A[0][k] + S[r][1] * A[1][k] + S[r][2] * A[2][k];
    }
}

std::int32_t CIPFE::IntegrationCode() const
{
    CElementType* type = GetElementType();
    const CSolidTopology* t = GetTopology();
    if (type == nullptr || t == nullptr)
        return 0;
    if (t->geometry == TSolidGeometry::Wedge)
        return WedgeCode(type->IN1);
    // The expanded code is written back, so this const method changes the element type. The wedge
    // branch leaves the type's code alone.
    type->IN1 = ExpandProductCode(type->IN1);
    return type->IN1;
}

int CIPFE::GetIntegrationPointCount() const
{
    // The shells built on a solid integrate by rules of their own.
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr)
        return 0;
    switch (t->geometry) {
    case TSolidGeometry::Tetra:
        return GetTetraRuleCount();
    case TSolidGeometry::Wedge:
        return GetWedgeRuleCount(IntegrationCode());
    default:
        return GetProductRuleCount(IntegrationCode());
    }
}

// Chooses the rule by the same cases as GetIntegrationPointCount; a new geometry has to be added
// to both, or counts and points would disagree.
int CIPFE::GetIntegrationPoints(float* xi, float* eta, float* zeta, float* weight) const
{
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr)
        return 0;
    switch (t->geometry) {
    case TSolidGeometry::Tetra:
        return GetTetraRulePoints(xi, eta, zeta, weight);
    case TSolidGeometry::Wedge:
        return GetWedgeRulePoints(IntegrationCode(), xi, eta, zeta, weight);
    default:
        return GetProductRulePoints(IntegrationCode(), xi, eta, zeta, weight);
    }
}

int CIPFE::GetCornerPointIndices(int* out) const
{
    // In a 3 x 3 x 3 grid numbered i + 3j + 9k, the corners have i, j and k equal to 0 or 2; i =
    // 2, j = 0, k = 2 gives 20.
    static constexpr int kCorners27[8] = {0, 2, 6, 8, 18, 20, 24, 26};
    const CSolidTopology* t = NodeTopology();
    if (t == nullptr || t->cornerPoints == TCornerPoints::None)
        return 0;
    const int points = GetIntegrationPointCount();
    int n = 0;
    if (t->cornerPoints == TCornerPoints::Linear) {
        if (points == 8)
            for (int i = 0; i < 8; ++i)
                out[n++] = i;
        else if (points == 27)
            for (const int i : kCorners27)
                out[n++] = i;
        return n;
    }
    // Only the points the rule has.
    for (const int i : kCorners27)
        if (i < points)
            out[n++] = i;
    return n;
}

// Places the result records at the integration points and gives them fresh axes. The record count
// comes from the element type, or from the rule when there is no type; a smaller type count takes
// the first points of the rule.
void CIPFE::InitPointResults(const CVector3D& axis)
{
    Prepare();
    float xi[64], eta[64], zeta[64], weight[64];
    const int n = GetIntegrationPoints(xi, eta, zeta, weight);
    const CElementType* type = GetElementType();
    const int c = type != nullptr ? type->pointCount : n;
    if (c > 0 && n == 0)
        ThrowText(std::string("Код интегрирования ") + std::to_string(IntegrationCode()) +
                  " не задаёт правила для элемента " + std::to_string(GetNumber()));
    // More result points than the rule has would read past its points.
    if (c > n)
        ThrowText("Нарушение дипазона");
    // Set only once accepted: a refused element holds no records, and claiming them
    // would make the model's next save fail.
    hasPointResults = 1;
    // With an unchanged count the records stay and just their position and axes are overwritten.
    // With a new count they are cleared first, so old values do not carry over.
    if (c != GetPointResultCount()) {
        pointResults.clear();
        ResizePointResults(c);
    }
    const CVector3D a = Normalize(axis);
    for (int i = 0; i < c; ++i) {
        const CVector3D natural(xi[i], eta[i], zeta[i]);
        const CVector3D x = NaturalToGlobal(natural);
        // The radial direction is measured from the global Z axis. With axis (0,0,1), a point at
        // (3,4,7) gets r = (0.6,0.8,0) and s = (-0.8,0.6,0).
        const CVector3D r = Normalize(CVector3D(x.x, x.y, 0.0f));
        const CVector3D s = Normalize(CrossProduct(a, r));
        CPointResult& record = pointResults[static_cast<std::size_t>(i)];
        // The stored position is the natural one, not the global x used for the axes.
        record.position[0] = natural.x;
        record.position[1] = natural.y;
        record.position[2] = natural.z;
        // The axes become the columns of a row-major 3 x 3 matrix, so rows are global components.
        // The scaling and mirroring below depend on this layout.
        const CVector3D columns[3] = {r, s, a};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                record.axes[3 * row + col] = columns[col][row];
    }
}

// Multiplies whole columns, one factor per axis: fs acts on entries 1, 4 and 7. Repeated calls
// multiply up until InitPointResults writes the axes anew.
void CIPFE::ScalePointAxes(float fr, float fs, float fa)
{
    if (hasPointResults == 0)
        return;
    const float f[3] = {fr, fs, fa};
    for (CPointResult& record : pointResults)
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                record.axes[3 * row + col] *= f[col];
}

// Negates one global component of the three axes, which is a row: Z changes entries 6, 7 and 8. A
// second call with the same letter restores them, and an unknown letter changes nothing.
void CIPFE::MirrorPointAxes(char letter)
{
    if (hasPointResults == 0)
        return;
    int row = -1;
    if (letter == 'X' || letter == 'x')
        row = 0;
    else if (letter == 'Y' || letter == 'y')
        row = 1;
    else if (letter == 'Z' || letter == 'z')
        row = 2;
    if (row < 0)
        return;
    for (CPointResult& record : pointResults)
        for (int col = 0; col < 3; ++col)
            record.axes[3 * row + col] = -record.axes[3 * row + col];
}
