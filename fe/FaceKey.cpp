/*
 * Builds face records from an element's corner lists and judges whether the faces gathered in one
 * record form a joined surface. GetFaceKeys makes records with one element face in them, Merge
 * pools the faces of two records, and FaceTest then compares the pooled faces in pairs by their
 * normals. Corner lookup goes through Corners, which turns local corner numbers into the element's
 * node pointers.
 */
#include "FaceKey.h"

#include <algorithm>
#include <cmath>

#include "BaseFE.h"
#include "GridNode.h"

namespace {
constexpr int kMaxCorners = 32;
// Two faces count as one surface above this normal measure.
constexpr double kSmoothJoin = 0.5253219888177297;

// Local numbers outside the element's node table are dropped and the rest close up, so the count
// returned can be below the element's own corner count. At most kMaxCorners are taken, the size
// callers give their arrays.
int Corners(const CBaseFE& element, int face, CGridNode** out)
{
    int local[kMaxCorners];
    const int n = element.GetFaceCorners(face, local);
    int count = 0;
    for (int k = 0; k < n && k < kMaxCorners; ++k) {
        const int i = local[k];
        if (i < 0 || i >= static_cast<int>(element.nodePointers.size()))
            continue;
        out[count++] = element.nodePointers[static_cast<std::size_t>(i)];
    }
    return count;
}

// Null key nodes are passed over, so a beam's key with two nodes needs just those two among the
// corners.
bool HoldsAll(CGridNode* const* corners, int n, const CFaceKey& key)
{
    for (const CGridNode* node : key.nodes)
        if (node != nullptr && std::find(corners, corners + n, node) == corners + n)
            return false;
    return true;
}
} // namespace

void CFaceKey::Merge(CFaceKey& other)
{
    faces.insert(faces.end(), other.faces.begin(), other.faces.end());
    other.faces.clear();
}

bool CFaceKey::FaceTest() const
{
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const CFaceRef& a = faces[i];
            const CFaceRef& b = faces[j];
            // Two faces of one element, or of different materials, are not a join and leave the
            // search running.
            if (a.element == b.element || a.element == nullptr || b.element == nullptr ||
                a.element->materialNumber != b.element->materialNumber)
                continue;
            const CVector3D na = FaceKeyNormal(*a.element, a.face);
            const CVector3D nb = FaceKeyNormal(*b.element, b.face);
            // Faces lying on one another face opposite ways, so the measure
            // takes the dot product's magnitude.
            if (std::fabs(static_cast<double>(DotProduct(na, nb))) > kSmoothJoin)
                return true;
        }
    return false;
}

void GetFaceKeys(const CBaseFE& element, std::vector<CFaceKey*>& list)
{
    for (int face = 0; face < element.GetFaceCount(); ++face) {
        CGridNode* corners[kMaxCorners] = {};
        const int n = Corners(element, face, corners);
        // The first three corners stand for the whole face, so a four-corner face is keyed without
        // its fourth node; missing corners stay null.
        auto* key = new CFaceKey(n > 0 ? corners[0] : nullptr, n > 1 ? corners[1] : nullptr,
                                 n > 2 ? corners[2] : nullptr);
        key->faces.push_back({const_cast<CBaseFE*>(&element), face});
        list.push_back(key);
    }
}

CFaceKey* FindFaceKey(const CBaseFE& element, const CFaceKey& key)
{
    // The smallest face through the nodes: a shell's side, not its surface,
    // for the two nodes of an edge.
    int best = -1, bestCount = 0;
    for (int face = 0; face < element.GetFaceCount(); ++face) {
        CGridNode* corners[kMaxCorners] = {};
        const int n = Corners(element, face, corners);
        // An equal corner count does not replace the best, so the lowest face number wins a tie.
        // With a surface of 4 corners and a side of 2 that both hold an edge's nodes, the side is
        // taken.
        if (n == 0 || !HoldsAll(corners, n, key) || (best >= 0 && n >= bestCount))
            continue;
        best = face;
        bestCount = n;
    }
    if (best < 0)
        return nullptr;
    auto* found = new CFaceKey(key.nodes[0], key.nodes[1], key.nodes[2]);
    found->faces.push_back({const_cast<CBaseFE*>(&element), best});
    return found;
}

CVector3D FaceKeyNormal(const CBaseFE& element, int face)
{
    CGridNode* corners[kMaxCorners] = {};
    const int n = Corners(element, face, corners);
    // A shell's side has no area of its own: it takes the shell's surface.
    if (n < 3 && element.IsShell() && face != 1)
        return FaceKeyNormal(element, 1);
    if (n < 3 || corners[0] == nullptr || corners[1] == nullptr ||
        corners[2] == nullptr)
        return CVector3D();
    const CVector3D a = corners[0]->coords;
    // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping the last two turns the normal
    // round.
    return Normalize(CrossProduct(corners[1]->coords - a, corners[2]->coords - a));
}
