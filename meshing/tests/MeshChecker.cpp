// The mesh check and the peers' writers.
#include "MeshChecker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <unordered_map>

#include "BaseFE.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "IPFE.h"
#include "NodeDofValues.h"

namespace {
// Natural coordinates of the twenty nodes of a quadratic hexahedron in
// CalculiX's order; Gmsh's type 17 order below.
constexpr float kCcx20[20][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
    {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
    {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}};
// Entry k is the place in Gmsh's list that takes CalculiX's node k, not the reverse. The corners 0
// to 7 keep their places; CalculiX's node 9, at (1, 0, -1) between corners 1 and 2, goes to place
// 11.
constexpr int kGmshFromCcx[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 9, 16, 18, 19, 17, 10, 12, 14, 15};

// Natural coordinates of the fifteen nodes of a quadratic wedge in
// CalculiX's order, in the frame of fe/'s wedge (corners (1,0), (0,1),
// (0,0)); Gmsh's type 18 order below.
constexpr float kCcx15[15][3] = {
    {1, 0, -1},      {0, 1, -1},    {0, 0, -1},      {1, 0, 1},      {0, 1, 1},
    {0, 0, 1},       {0.5f, 0.5f, -1}, {0, 0.5f, -1}, {0.5f, 0, -1},  {0.5f, 0.5f, 1},
    {0, 0.5f, 1},    {0.5f, 0, 1},  {1, 0, 0},       {0, 1, 0},      {0, 0, 0}};
// Read like the hexahedron's table: node 7, midway between corners 1 and 2, goes to place 9, and
// node 8, between corners 0 and 2, to place 7.
constexpr int kGmshFromCcx15[15] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 12, 14, 13, 8, 10, 11};

// The nodes of element e in CalculiX's order of its quadratic form (20 for a
// hexahedron, 15 for a wedge): its own where the natural point holds one,
// else a mid-edge node made once per edge between the two corners it halves.
class THex20Image {
public:
    // Added nodes are numbered from one past the model's last node slot, filled or empty, so they
    // cannot clash with its own numbers. The model is held by reference and must not gain or lose
    // nodes while the image lives.
    explicit THex20Image(const CGridModel& model) : model(model), next(model.nodes.GetCount() + 1) {}

    // The own nodes are matched by natural position, so the element's local numbering does not
    // matter. A corner must be matched to one of the element's nodes, since the missing mid-edge
    // nodes are made from the corners.
    std::vector<int> Nodes(const CBaseFE& e)
    {
        const bool wedge = e.GetFaceCount() == 5;
        const int size = wedge ? 15 : 20, corners = wedge ? 6 : 8;
        auto natural = [&](int k) {
            return wedge ? CVector3D(kCcx15[k][0], kCcx15[k][1], kCcx15[k][2])
                         : CVector3D(kCcx20[k][0], kCcx20[k][1], kCcx20[k][2]);
        };
        // Zero marks a place not filled yet; model node numbers start at 1.
        std::vector<int> out(static_cast<std::size_t>(size), 0);
        const int n = e.GetNodeCount();
        for (int k = 0; k < size; ++k)
            for (int m = 0; m < n; ++m)
                if (Near(e.GetNodeNatural(m), natural(k)))
                    out[static_cast<std::size_t>(k)] = e.nodeNumbers[static_cast<std::size_t>(m)];
        // An element of 16 nodes in the hexahedron's form gets 4 added here, one of 20 gets none.
        // This has to follow the matching above, which fills in the corners.
        for (int k = corners; k < size; ++k) {
            if (out[static_cast<std::size_t>(k)] != 0)
                continue;
            // The break leaves just the inner loop; the test of ends[0] stops the outer one. For
            // place 16 at (-1, -1, 0), corners 0 and 4 at z = -1 and z = 1 have that midpoint. No
            // other pair of corners does, so the first hit is the answer.
            int ends[2] = {0, 0};
            for (int a = 0; a < corners && ends[0] == 0; ++a)
                for (int b = a + 1; b < corners; ++b)
                    if (Near((natural(a) + natural(b)) * 0.5f, natural(k))) {
                        ends[0] = out[static_cast<std::size_t>(a)];
                        ends[1] = out[static_cast<std::size_t>(b)];
                        break;
                    }
            out[static_cast<std::size_t>(k)] = Middle(ends[0], ends[1]);
        }
        return out;
    }
    // The node added at the middle of the edge from a to b, made once.
    int Middle(int a, int b)
    {
        // The lower number comes first, so the edge met as 7-3 by one element and as 3-7 by its
        // neighbour has the one key (3, 7) and both get the same middle node. Without this the
        // neighbours would come apart in the written mesh.
        const auto key = std::minmax(a, b);
        auto it = added.find(key);
        if (it == added.end()) {
            // The middle is taken on the straight line between the ends' coords, so a curved edge
            // is not followed.
            const CVector3D p = (model.GetNode(a)->coords + model.GetNode(b)->coords) * 0.5f;
            // The number, the point and the edge must be added together: an added node n is found
            // in both lists at n - own - 1. With 100 slots in the model the first added node is
            // 101, at index 0.
            it = added.emplace(key, next++).first;
            points.push_back(p);
            edges.push_back(key);
        }
        return it->second;
    }
    // Gives the place to write for an own or an added node. An own number must have passed Has
    // first, because the node is dereferenced here.
    CVector3D Point(int n) const
    {
        const int own = model.nodes.GetCount();
        if (n > own)
            return points[static_cast<std::size_t>(n - own - 1)];
        // A shell node with two points stands at their mean.
        const CGridNode* node = model.GetNode(n);
        return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
    }
    // The highest number in use, empty slots included: the bound for loops over nodes, not the
    // number of nodes written.
    int Count() const { return next - 1; }
    // False for a node slot reserved and never filled.
    bool Has(int n) const { return n > model.nodes.GetCount() || model.GetNode(n) != nullptr; }
    // The number of nodes that do get a line. With 10 slots, one of them empty, and 2 added nodes,
    // Count gives 12 and this gives 11. Gmsh's node header needs the latter.
    int Written() const
    {
        int count = 0;
        for (int n = 1; n <= Count(); ++n)
            count += Has(n) ? 1 : 0;
        return count;
    }
    // The two nodes of the edge an added node n splits.
    std::pair<int, int> EndsOf(int n) const { return edges[static_cast<std::size_t>(n - model.nodes.GetCount() - 1)]; }

private:
    // The natural points compared lie at least 0.5 apart along some axis, so this tolerance
    // absorbs rounding and cannot confuse two of them.
    static bool Near(const CVector3D& a, const CVector3D& b)
    {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
    const CGridModel& model;
    // The number the next added node will get.
    int next;
    // From an edge, lower end first, to the number of its middle node.
    std::map<std::pair<int, int>, int> added;
    // Runs parallel to edges, one entry per added node in the order of their numbers.
    std::vector<CVector3D> points;
    std::vector<std::pair<int, int>> edges;
};

// The kinds the peers take, each element's nodes in their order.
enum class TKind { Hex20, Wedge15, Shell8, Shell6, Beam };

// One element as the peers see it; the node numbers may include added ones, so they have a meaning
// only together with the image that made them.
struct TImageElement {
    TKind kind;
    std::vector<int> nodes;
    // Kept because empty slots are skipped: the element's position in the list may be lower than
    // its number.
    int number = 0; // the model's
};

// The elements' images first, so that the added nodes are known; a shell
// keeps its own nodes (corners, then the sides' midpoints, in the order of
// both peers), a beam its ends with its middle added between them.
std::vector<TImageElement> Images(const CGridModel& model, THex20Image& image)
{
    // Every call that can add a node happens in this loop. The writers therefore call it before
    // they print nodes, or the added ones would be absent from the node list.
    std::vector<TImageElement> all;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const CBaseFE* element = model.GetElement(e);
        // A slot reserved and never filled is no element.
        if (element == nullptr)
            continue;
        // Copies the first count node numbers; the element must hold at least that many.
        const auto own = [&](int count) {
            return std::vector<int>(element->nodeNumbers.begin(), element->nodeNumbers.begin() + count);
        };
        if (element->IsBeam()) {
            const int a = element->nodeNumbers[0], b = element->nodeNumbers[1];
            all.push_back({TKind::Beam, {a, image.Middle(a, b), b}});
        }
        else if (element->IsShell())
            all.push_back(element->GetNodeCount() == 6 ? TImageElement{TKind::Shell6, own(6)}
                                                       : TImageElement{TKind::Shell8, own(8)});
        else {
            std::vector<int> nodes = image.Nodes(*element);
            // The braces are evaluated from left to right, so the size is read before the vector
            // is moved away.
            all.push_back({nodes.size() == 15 ? TKind::Wedge15 : TKind::Hex20, std::move(nodes)});
        }
        all.back().number = e;
    }
    return all;
}

// The section of a beam: its own, else its material's.
const CGridSection* BeamSection(const CBaseFE& e)
{
    // The result may still be null when neither the element nor its material has a section; the
    // caller has to test it.
    const CGridSection* s = e.GetSection();
    if (s == nullptr && e.GetMaterial() != nullptr)
        s = e.GetMaterial()->GetOwnSection();
    return s;
}
} // namespace

TMeshReport CheckMesh(const CGridModel& model)
{
    TMeshReport report;
    // Slots reserved and never filled are passed over.
    const int nodeSlots = model.nodes.GetCount(), elementSlots = model.elements.GetCount();
    for (int n = 1; n <= nodeSlots; ++n)
        report.nodes += model.GetNode(n) != nullptr ? 1 : 0;
    for (int e = 1; e <= elementSlots; ++e)
        report.elements += model.GetElement(e) != nullptr ? 1 : 0;
    // The box starts inside out, so the first node sets both of its corners.
    CVector3D lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int n = 1; n <= nodeSlots; ++n) {
        if (model.GetNode(n) == nullptr)
            continue;
        const CVector3D& p = model.GetNode(n)->coords;
        lo = CVector3D(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = CVector3D(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const CVector3D d = hi - lo;
    // The diagonal of the box round the nodes; the coincidence tolerance scales with it, so the
    // check does not depend on the unit of length.
    report.size = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);

    // Coincident nodes through cells of the tolerance's size.
    const double tol = 1e-6 * report.size;
    std::unordered_map<long long, std::vector<int>> cells;
    // A cell is four tolerances wide, so two nodes closer than one tolerance lie in the same cell
    // or in adjacent ones. A diagonal of 1000 gives a tolerance of 0.001 and cells of 0.004.
    auto cellOf = [&](double v, double o) { return static_cast<long long>(std::floor((v - o) / (tol * 4.0))); };
    // Different cells can get the same key; that is why the distance is still measured for each
    // candidate.
    auto key = [](long long a, long long b, long long c) { return (a * 73856093LL) ^ (b * 19349663LL) ^ (c * 83492791LL); };
    for (int n = 1; n <= nodeSlots; ++n) {
        if (model.GetNode(n) == nullptr)
            continue;
        const CVector3D& p = model.GetNode(n)->coords;
        const long long cx = cellOf(p.x, lo.x), cy = cellOf(p.y, lo.y), cz = cellOf(p.z, lo.z);
        // The 27 cells round the node are searched, since a close neighbour may lie just across a
        // cell's border.
        for (long long a = cx - 1; a <= cx + 1; ++a)
            for (long long b = cy - 1; b <= cy + 1; ++b)
                for (long long c = cz - 1; c <= cz + 1; ++c) {
                    auto it = cells.find(key(a, b, c));
                    if (it == cells.end())
                        continue;
                    for (const int m : it->second) {
                        const CVector3D q = model.GetNode(m)->coords - p;
                        if (std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z) < tol)
                            ++report.coincident;
                    }
                }
        // The node is entered after its own search, so it never meets itself and a pair is not met
        // again from its other end. Three nodes at one point add 0 + 1 + 2 = 3 to the count.
        cells[key(cx, cy, cz)].push_back(n);
    }

    std::vector<char> used(static_cast<std::size_t>(nodeSlots) + 1, 0);
    // Keyed by all the face's node numbers in ascending order; the value is how many solids have
    // that face.
    std::map<std::vector<int>, int> faces;
    // The same keys, with the corners in their order round the face, which the sorted key has
    // lost.
    std::map<std::vector<int>, std::vector<int>> faceCorners;
    std::map<std::pair<int, int>, int> shellEdges;
    // Stays at this value if no element gives a Jacobian.
    report.minJacobian = DBL_MAX;
    for (int e = 1; e <= elementSlots; ++e) {
        const CBaseFE* element = model.GetElement(e);
        if (element == nullptr)
            continue;
        // Numbers outside the slots are passed over, which keeps the index within the array.
        for (const int n : element->nodeNumbers)
            if (n >= 1 && n <= nodeSlots)
                used[static_cast<std::size_t>(n)] = 1;
        if (element->IsBeam()) {
            // A beam's Jacobian is its half length.
            const CVector3D d =
                model.GetNode(element->nodeNumbers[1])->coords - model.GetNode(element->nodeNumbers[0])->coords;
            report.minJacobian = std::min(report.minJacobian, 0.5 * d.Length());
            continue;
        }
        // An element that is neither a beam nor of this class only marks its nodes as used; it
        // takes no part in the Jacobian, edge and face checks.
        const auto* solid = dynamic_cast<const CIPFE*>(element);
        if (solid == nullptr)
            continue;
        // The arrays hold 64 points, as many as a 4 x 4 x 4 rule has; an integration rule must not
        // return more.
        float xi[64], eta[64], zeta[64], w[64];
        const int points = solid->GetIntegrationPoints(xi, eta, zeta, w);
        for (int k = 0; k < points; ++k) {
            float dd[3][CIPFE::kMaxPoints] = {};
            solid->ShapeDerivatives(dd[0], dd[1], dd[2], CVector3D(xi[k], eta[k], zeta[k]));
            float J[9], inverse[9], det = 0.0f;
            solid->ComputeJacobian(dd[0], dd[1], dd[2], J, inverse, det);
            // The sign is kept: an element turned inside out gives a negative determinant, which
            // then becomes the minimum.
            report.minJacobian = std::min(report.minJacobian, static_cast<double>(det));
        }
        // A solid linear through the wall is checked at its nodes too: its
        // rule's points lie inside and miss a face folded at a corner.
        const int count = element->GetNodeCount();
        if (!element->IsShell() && (count == 16 || count == 12))
            for (int q = 0; q < count; ++q) {
                float dd[3][CIPFE::kMaxPoints] = {};
                solid->ShapeDerivatives(dd[0], dd[1], dd[2], solid->GetNodeNatural(q));
                float J[9], inverse[9], det = 0.0f;
                solid->ComputeJacobian(dd[0], dd[1], dd[2], J, inverse, det);
                report.minJacobian = std::min(report.minJacobian, static_cast<double>(det));
            }
        if (element->IsShell()) {
            // The corners come first, in order round the element.
            const int corners = element->GetNodeCount() % 3 == 0 ? 3 : 4;
            // The remainder closes the ring: on a four-sided shell the last edge runs from corner
            // 3 back to corner 0. Midpoint nodes are left out, so an edge is known by its corners
            // alone.
            for (int k = 0; k < corners; ++k)
                ++shellEdges[std::minmax(element->nodeNumbers[static_cast<std::size_t>(k)],
                                         element->nodeNumbers[static_cast<std::size_t>((k + 1) % corners)])];
            continue;
        }
        for (int f = 0; f < solid->GetFaceCount(); ++f) {
            const int count = solid->GetFaceNodeCount(f);
            const int* row = solid->GetFaceNodes(f);
            std::vector<int> nodes;
            for (int k = 0; k < count; ++k)
                nodes.push_back(element->nodeNumbers[static_cast<std::size_t>(row[k])]);
            int corners[8];
            const int c = solid->GetFaceCorners(f, corners);
            std::vector<int> ring;
            for (int k = 0; k < c; ++k)
                ring.push_back(element->nodeNumbers[static_cast<std::size_t>(corners[k])]);
            // Two neighbours list a common face from different starts and in opposite directions;
            // sorting gives them one key. Since midside nodes are part of it, solids that share
            // the corners but not a midside node do not match, and both faces count as boundary.
            std::sort(nodes.begin(), nodes.end());
            ++faces[nodes];
            faceCorners[nodes] = ring;
        }
    }
    for (int n = 1; n <= nodeSlots; ++n)
        report.unused += model.GetNode(n) != nullptr && used[static_cast<std::size_t>(n)] == 0 ? 1 : 0;
    // Edges of the outer surface of the solids, counted by the boundary faces that meet there.
    std::map<std::pair<int, int>, int> edges;
    for (const auto& [nodes, count] : faces) {
        if (count > 2)
            ++report.overShared;
        // A face of two solids is interior and one of more is already reported; just the faces of
        // a single solid form the outer surface.
        if (count != 1)
            continue;
        ++report.boundaryFaces;
        const std::vector<int>& ring = faceCorners[nodes];
        for (std::size_t k = 0; k < ring.size(); ++k)
            ++edges[std::minmax(ring[k], ring[(k + 1) % ring.size()])];
    }
    // On a closed surface each edge belongs to two faces: a lone hexahedron has 6 faces and 12
    // edges, all counted twice, so none is open. A count of 4, as where two bodies touch along an
    // edge, is reported as well.
    for (const auto& [edge, count] : edges)
        report.openEdges += count != 2 ? 1 : 0;
    // Shells may end freely, so an edge with one shell is not counted as an error but listed, for
    // the caller to compare with the borders it expects.
    for (const auto& [edge, count] : shellEdges) {
        report.overSharedEdges += count > 2 ? 1 : 0;
        if (count == 1)
            report.shellBoundary.push_back(edge);
    }
    return report;
}

std::string WriteGmsh(const CGridModel& model)
{
    THex20Image image(model);
    const std::vector<TImageElement> elements = Images(model, image);
    std::ostringstream out;
    out.precision(9);
    // The format line says version 2.2, text, 8-byte reals. The count that follows must equal the
    // number of node lines below.
    out << "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n" << image.Written() << "\n";
    for (int n = 1; n <= image.Count(); ++n) {
        if (!image.Has(n))
            continue;
        const CVector3D p = image.Point(n);
        out << n << " " << p.x << " " << p.y << " " << p.z << "\n";
    }
    out << "$EndNodes\n$Elements\n" << elements.size() << "\n";
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const TImageElement& element = elements[e];
        // The Gmsh type comes first, then the number of tags, 2, and the two tags, both 1. The
        // hexahedron's type is the starting value, so its case sets just the order.
        const char* type = " 17 2 1 1";
        // Null means that the nodes already stand in Gmsh's order.
        const int* order = nullptr;
        switch (element.kind) {
        case TKind::Beam:
            type = " 1 2 1 1";
            break;
        case TKind::Shell6:
            type = " 9 2 1 1";
            break;
        case TKind::Shell8:
            type = " 16 2 1 1";
            break;
        case TKind::Wedge15:
            type = " 18 2 1 1", order = kGmshFromCcx15;
            break;
        case TKind::Hex20:
            order = kGmshFromCcx;
            break;
        }
        // A beam goes out as the line of its ends (the quality plugin
        // knows no three-node line).
        std::vector<int> gmsh = element.kind == TKind::Beam ? std::vector<int>{element.nodes[0], element.nodes[2]}
                                                            : element.nodes;
        // The table names every place once, so each entry of the copy is overwritten and no node
        // is lost or doubled.
        if (order != nullptr)
            for (std::size_t k = 0; k < element.nodes.size(); ++k)
                gmsh[static_cast<std::size_t>(order[k])] = element.nodes[k];
        // The model's own number is written, so a message from Gmsh can be traced back to the
        // model's element.
        out << element.number << type;
        for (const int n : gmsh)
            out << " " << n;
        out << "\n";
    }
    out << "$EndElements\n";
    return out.str();
}

// Writes the mesh, supports, material and sections as CalculiX input. It ends without a load or a
// step; one material serves all elements.
std::string WriteCalculixMesh(const CGridModel& model, double E, double nu, float shellThickness)
{
    THex20Image image(model);
    const std::vector<TImageElement> elements = Images(model, image);
    std::ostringstream out;
    out.precision(12);
    out << "*NODE, NSET=NALL\n";
    for (int n = 1; n <= image.Count(); ++n) {
        if (!image.Has(n))
            continue;
        const CVector3D p = image.Point(n);
        out << n << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
    }
    // One block per kind, in a set per family; past sixteen entries a
    // record goes on on the next line.
    struct TBlock {
        TKind kind;
        const char* type;
        const char* set;
        int family;
    };
    // Filled while the elements are written and read by the set, support and section parts below,
    // so the element blocks must come first.
    bool has[3] = {false, false, false}; // solids, shells, beams
    for (const TBlock block : {TBlock{TKind::Hex20, "C3D20", "ESOLID", 0}, {TKind::Wedge15, "C3D15", "ESOLID", 0},
                               {TKind::Shell8, "S8", "ESHELL", 1}, {TKind::Shell6, "S6", "ESHELL", 1},
                               {TKind::Beam, "B32R", "EBEAM", 2}}) {
        bool head = false;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            if (elements[e].kind != block.kind)
                continue;
            // The heading waits for the first element of the kind, so a kind that does not occur
            // leaves no empty block.
            if (!head)
                out << "*ELEMENT, TYPE=" << block.type << ", ELSET=" << block.set << "\n";
            head = true;
            has[block.family] = true;
            out << elements[e].number;
            // The element's number and nodes 0 to 14 make sixteen entries. A hexahedron's nodes 15
            // to 19 go on the next line, while a wedge's fifteen nodes just fit on one.
            for (std::size_t k = 0; k < elements[e].nodes.size(); ++k)
                out << (k == 15 ? ",\n" : ", ") << elements[e].nodes[k];
            out << "\n";
        }
    }
    out << "*ELSET, ELSET=EALL\n";
    const char* sets[3] = {"ESOLID", "ESHELL", "EBEAM"};
    // Only sets that were written above are named, as the others do not exist in the input; listed
    // puts a comma before each name but the first.
    for (int k = 0, listed = 0; k < 3; ++k)
        if (has[k])
            out << (listed++ > 0 ? ", " : "") << sets[k];
    out << "\n*BOUNDARY\n";
    // Shell and beam nodes turn: their rotations are held too.
    const int dofs = has[1] || has[2] ? 6 : 3;
    // True if the model fixes freedom d, counted from 0, of node n. FLT_MAX in a constraint's
    // values marks a free direction.
    auto heldAt = [&](int n, int d) {
        if (model.GetNode(n) == nullptr)
            return false;
        const CNodeDofValues* held = model.GetNode(n)->constraints;
        return held != nullptr && held->values[d] != FLT_MAX;
    };
    for (int n = 1; n <= image.Count(); ++n)
        for (int d = 0; d < dofs; ++d) {
            // An added mid-edge node is held where both ends of its edge are.
            const bool own = n <= model.nodes.GetCount();
            // An own node stands for both ends, so one test serves both cases. An added node takes
            // its value from the lower-numbered end, not a mean of the two; the freedoms are
            // written from 1.
            const std::pair<int, int> e = own ? std::pair<int, int>{n, n} : image.EndsOf(n);
            if (heldAt(e.first, d) && heldAt(e.second, d))
                out << n << ", " << d + 1 << ", " << d + 1 << ", "
                    << model.GetNode(e.first)->constraints->values[d] << "\n";
        }
    out << "*MATERIAL, NAME=WALL\n*ELASTIC\n" << E << ", " << nu << "\n";
    if (has[0])
        out << "*SOLID SECTION, ELSET=ESOLID, MATERIAL=WALL\n";
    if (has[1]) {
        // The wall between a node's two points, or the section's.
        out << "*NODAL THICKNESS\n";
        // Added nodes need no thickness: shells keep their own nodes, and additions come only from
        // solids and beams.
        for (int n = 1; n <= model.nodes.GetCount(); ++n) {
            const CGridNode* node = model.GetNode(n);
            if (node == nullptr)
                continue;
            const float wall = node->hasSecondPosition ? (node->secondPosition - node->coords).Length() : shellThickness;
            out << n << ", " << wall << "\n";
        }
        out << "*SHELL SECTION, ELSET=ESHELL, MATERIAL=WALL, NODAL THICKNESS\n" << shellThickness << "\n";
    }
    if (has[2]) {
        // The first beam's section, a tube or a solid circle, for all; its
        // first axis is the global one that lies most across that beam.
        const CBaseFE* beam = nullptr;
        // The search cannot come back empty, because has[2] was set by a beam of this same model.
        for (int e = 1; e <= model.elements.GetCount() && beam == nullptr; ++e)
            if (model.GetElement(e) != nullptr && model.GetElement(e)->IsBeam())
                beam = model.GetElement(e);
        const CGridSection* section = BeamSection(*beam);
        const bool tube = section != nullptr && section->kind == CGridSection::kTube;
        // For another section the input ends here with a CalculiX comment line in place of the
        // beam section, so the caller still gets the text and can see the reason in it.
        if (section == nullptr || (!tube && section->kind != CGridSection::kSolid))
            return out.str() + "** the beams' section is not circular\n";
        const CVector3D d = model.GetNode(beam->nodeNumbers[1])->coords - model.GetNode(beam->nodeNumbers[0])->coords;
        const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
        // The smallest component marks the axis most nearly square to the beam, which keeps the
        // first axis from lying along it. For d = (3, 0, 4) that is y, giving 0, 1, 0; on a tie
        // the earlier axis wins.
        const char* across = ax <= ay && ax <= az ? "1, 0, 0" : ay <= az ? "0, 1, 0" : "0, 0, 1";
        // The section's sizes are printed to seven digits, about what a float holds; at twelve,
        // 0.1 would show its rounding error.
        out << "*BEAM SECTION, ELSET=EBEAM, MATERIAL=WALL, SECTION=" << (tube ? "PIPE" : "CIRC") << "\n"
            << std::setprecision(7);
        // A tube's outer radius and wall; a circle's diameter both ways.
        if (tube)
            out << section->data[CGridSection::R] << ", " << section->data[CGridSection::S];
        else
            out << 2.0f * section->data[CGridSection::R] << ", " << 2.0f * section->data[CGridSection::R];
        out << "\n" << across << "\n";
    }
    return out.str();
}

// Turns the model's face number, counted from 1, into CalculiX's by where the face lies in the
// natural frame, so the two numberings need not agree. The element must exist.
int CalculixFace(const CGridModel& model, int element, int face)
{
    const CBaseFE* e = model.GetElement(element);
    const int count = e->GetFaceNodeCount(face - 1);
    const int* row = e->GetFaceNodes(face - 1);
    CVector3D centre;
    // On a hexahedron the mean of a face's nodes has one coordinate at 1 or -1 and the others at
    // 0, so the 0.5 limits separate the faces. The face x = 1 has its centre at (1, 0, 0), passes
    // the z and y tests and gets 4; x = -1 is left for 6.
    for (int k = 0; k < count; ++k)
        centre += e->GetNodeNatural(row[k]);
    centre = centre / static_cast<float>(count);
    if (centre.z < -0.5f)
        return 1;
    if (centre.z > 0.5f)
        return 2;
    if (centre.y < -0.5f)
        return 3;
    if (centre.x > 0.5f)
        return 4;
    if (centre.y > 0.5f)
        return 5;
    return 6;
}

// Needs an existing directory and gmsh on the search path. The answer covers the exit status and
// the log's text; the smallest Jacobian is handed back for the caller to judge.
bool GmshAccepts(const std::filesystem::path& dir, const std::string& msh, double& minJacobian, std::string& log)
{
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before gmsh starts.
    std::ofstream(dir / "mesh.msh") << msh;
    // The quality plugin measures the elements of the mesh's highest
    // dimension; it knows no lines, so a mesh of beams alone skips it.
    int dimension = 1;
    // If the heading is missing, find gives npos, the minimum cuts it to the text's length and the
    // stream is empty; the dimension then stays 1.
    std::istringstream elements(msh.substr(std::min(msh.size(), msh.find("$Elements\n"))));
    std::string line;
    // Two lines are skipped: the heading and the element count.
    std::getline(elements, line);
    std::getline(elements, line);
    while (std::getline(elements, line) && line[0] != '$') {
        std::istringstream in(line);
        int number = 0, type = 0;
        in >> number >> type;
        // Types 9 and 16 are the shells, 17 and 18 the solids. The maximum is kept, so a mesh of
        // solids with beams is measured as three-dimensional.
        dimension = std::max(dimension, type == 9 || type == 16 ? 2 : type == 17 || type == 18 ? 3 : 1);
    }
    std::ofstream(dir / "quality.geo") << "Merge \"mesh.msh\";\n"
                                          "Plugin(AnalyseMeshQuality).JacobianDeterminant = 1;\n"
                                          "Plugin(AnalyseMeshQuality).CreateView = 0;\n"
                                          "Plugin(AnalyseMeshQuality).DimensionOfElements = "
                                       << dimension << ";\nPlugin(AnalyseMeshQuality).Run;\n";
    // Empties the log of an earlier call in the same directory. The quality run is skipped for
    // beams and after a failed check, and an old minJ would otherwise be read as this mesh's.
    std::ofstream(dir / "quality.log").flush();
    const std::string command = "cd '" + dir.string() + "' && gmsh -check mesh.msh > check.log 2>&1" +
                                (dimension > 1 ? " && gmsh quality.geo -0 > quality.log 2>&1" : "");
    const int status = std::system(command.c_str());
    std::ifstream check(dir / "check.log"), quality(dir / "quality.log");
    std::stringstream text;
    text << check.rdbuf() << quality.rdbuf();
    log = text.str();
    // This value remains when the log has no minJ, as for beams alone, so it means not measured.
    minJacobian = -DBL_MAX;
    // The number is read after the first equals sign that follows the first minJ: a text such as
    // minJ = 0.25 gives 0.25.
    const std::size_t at = log.find("minJ");
    if (at != std::string::npos) {
        const std::size_t eq = log.find('=', at);
        if (eq != std::string::npos)
            minJacobian = std::atof(log.c_str() + eq + 1);
    }
    // Both conditions are needed: an error that is only printed fails the mesh even when the exit
    // status is 0.
    return status == 0 && log.find("Error") == std::string::npos;
}
