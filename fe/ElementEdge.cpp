/*
 * Gathers, for an edge given by up to three nodes, the element faces that lie at it, and judges
 * from them whether two faces join smoothly or the elements close around the edge. Callers set the
 * nodes, add or take references, then ask; the smooth and ring tests expect the references of one
 * element to stand next to each other. The node graph works apart from this: its neighbour lists
 * are filled through GetVertex, Order derives a numbering from them, and NewNumber looks it up.
 */
#include "ElementEdge.h"

#include <algorithm>

#include "BaseFE.h"
#include "GridNode.h"
#include "TextError.h"

void CElementEdge::Clear()
{
    first = second = third = nullptr;
    count = 0;
}

void CElementEdge::ClearReferences()
{
    references.DeleteItems();
    count = 0;
}

void CElementEdge::SetNodes(const CGridNode* a, const CGridNode* b, const CGridNode* c)
{
    // The records name faces at the old nodes, so they go before the nodes change.
    ClearReferences();
    first = a;
    second = b;
    third = c;
}

void CElementEdge::SetNodesOrdered(const CGridNode* a, const CGridNode* b, const CGridNode* c)
{
    // Only the two end nodes trade places; the third keeps its role. Equal positions or a null end
    // leave the given order.
    if (a != nullptr && b != nullptr && b->GetPosition() < a->GetPosition())
        std::swap(a, b);
    SetNodes(a, b, c);
}

// Leaves the references alone, because each record is owned by one edge and sharing the pointers
// would delete them twice.
void CElementEdge::CopyNodes(const CElementEdge& other)
{
    first = other.first;
    second = other.second;
    third = other.third;
}

void CElementEdge::AddReference(const CBaseFE* element, int face)
{
    references.Append(new CEdgeReference{element, face});
    ++count;
}

bool CElementEdge::SameNodes(const CElementEdge& other) const
{
    return first == other.first && second == other.second && third == other.third;
}

namespace {
int ComparePointers(const void* a, const void* b)
{
    // std::less gives a total order even for pointers into unrelated objects, where a plain < does
    // not. The order follows addresses, so it may differ from run to run.
    return std::less<const void*>()(a, b) ? -1 : (std::less<const void*>()(b, a) ? 1 : 0);
}
} // namespace

// The third node takes no part, so 0 here does not yet mean that SameNodes holds.
int CElementEdge::CompareNodes(const CElementEdge& other) const
{
    const int c = ComparePointers(first, other.first);
    return c != 0 ? c : ComparePointers(second, other.second);
}

int CElementEdge::CompareNodesReversed(const CElementEdge& other) const
{
    const int c = ComparePointers(second, other.second);
    return c != 0 ? c : ComparePointers(first, other.first);
}

// Ownership moves with the pointers, so the other list is emptied without DeleteItems. The other
// must be a separate edge, since its list is walked while this one grows.
void CElementEdge::TakeReferences(CElementEdge& other)
{
    for (CEdgeReference* reference : other.references) {
        references.Append(reference);
        ++count;
    }
    other.references.Clear();
    other.count = 0;
}

int CElementEdge::CountDistinctElements() const
{
    std::vector<const CBaseFE*> seen;
    for (const CEdgeReference* reference : references)
        if (std::find(seen.begin(), seen.end(), reference->element) == seen.end())
            seen.push_back(reference->element);
    return static_cast<int>(seen.size());
}

// One pair of faces with equal material and close normals is enough. With unit normals, a 45
// degree bend gives 0.707 and passes the limit of about 0.525; a 60 degree bend gives 0.5 and
// fails.
bool CElementEdge::SmoothPairs(const CElementEdge& a, const CEdgeReference* const* groupA, int countA,
                               const CElementEdge& b, const CEdgeReference* const* groupB, int countB)
{
    for (int i = 0; i < countA; ++i) {
        const CBaseFE* e = groupA[i]->element;
        const CVector3D n1 = e->GetNormalBetweenNodes(a.first, a.second, groupA[i]->face);
        for (int j = 0; j < countB; ++j) {
            const CBaseFE* h = groupB[j]->element;
            if (h->materialNumber != e->materialNumber)
                continue;
            const CVector3D n2 = h->GetNormalBetweenNodes(b.first, b.second, groupB[j]->face);
            if (DotProduct(n1, n2) > kSmoothJoinDot)
                return true;
        }
    }
    return false;
}

namespace {
std::vector<const CEdgeReference*> ReferencesOf(const CRingList<CEdgeReference>& list)
{
    std::vector<const CEdgeReference*> all;
    for (const CEdgeReference* reference : list)
        all.push_back(reference);
    return all;
}

// The node numbers of a face's corners, ascending.
std::vector<std::int32_t> SortedCorners(const CEdgeReference& reference)
{
    int corners[8];
    const CBaseFE& element = *reference.element;
    const int n = element.GetFaceCorners(reference.face - 1, corners);
    std::vector<std::int32_t> numbers;
    for (int k = 0; k < n; ++k)
        numbers.push_back(element.nodeNumbers[static_cast<std::size_t>(corners[k])]);
    // Neighbouring elements may list a common face from another start or in the other direction;
    // sorting makes both lists equal.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A run of successive references to one element. The state is 0 before SearchRing enters the
// group, 1 while it is on the current path and 2 once it is finished.
struct CEdgeGroup {
    const CBaseFE* element;
    std::vector<const CEdgeReference*> references;
    std::vector<int> neighbours;
    int state = 0;
};

bool ShareFace(const CEdgeGroup& a, const CEdgeGroup& b)
{
    for (const CEdgeReference* ra : a.references) {
        const std::vector<std::int32_t> ca = SortedCorners(*ra);
        for (const CEdgeReference* rb : b.references) {
            const std::vector<std::int32_t> cb = SortedCorners(*rb);
            // Two faces that report no corners would compare equal, so empty lists are ruled out.
            if (!ca.empty() && ca == cb)
                return true;
        }
    }
    return false;
}

// Depth-first search: meeting a group still on the path closes a ring. The group it came from is
// skipped, as that link alone is no ring. With links 0-1, 1-2 and 0-2 the path 0, 1, 2 meets 0
// again and answers true; without 0-2 it answers false.
bool SearchRing(std::vector<CEdgeGroup>& groups, int g, int from)
{
    CEdgeGroup& group = groups[static_cast<std::size_t>(g)];
    group.state = 1;
    for (const int k : group.neighbours) {
        if (k == from)
            continue;
        CEdgeGroup& next = groups[static_cast<std::size_t>(k)];
        if (next.state == 1 || (next.state == 0 && SearchRing(groups, k, g)))
            return true;
    }
    group.state = 2;
    return false;
}
} // namespace

bool CElementEdge::IsSmoothEdge() const
{
    if (CountDistinctElements() != 2)
        return false;
    const std::vector<const CEdgeReference*> all = ReferencesOf(references);
    // The leading run belongs to the first element and the rest is taken as the second's. The list
    // is not empty here, since two distinct elements were counted.
    std::size_t run = 0;
    while (run < all.size() && all[run]->element == all[0]->element)
        ++run;
    return SmoothPairs(*this, all.data(), static_cast<int>(run), *this, all.data() + run,
                       static_cast<int>(all.size() - run));
}

bool CElementEdge::IsSmoothJoin(const CElementEdge& other) const
{
    const std::vector<const CEdgeReference*> mine = ReferencesOf(references);
    const std::vector<const CEdgeReference*> theirs = ReferencesOf(other.references);
    return SmoothPairs(*this, mine.data(), static_cast<int>(mine.size()), other, theirs.data(),
                       static_cast<int>(theirs.size()));
}

bool CElementEdge::HasClosedRing() const
{
    const int distinct = CountDistinctElements();
    std::vector<CEdgeGroup> groups;
    for (const CEdgeReference* reference : references) {
        if (groups.empty() || groups.back().element != reference->element) {
            // A further group beyond the distinct count means an element came back after another
            // one had intervened, which throws. An edge without references throws below.
            if (static_cast<int>(groups.size()) == distinct)
                ThrowText("Нарушение дипазона");
            groups.push_back(CEdgeGroup{reference->element, {}, {}, 0});
        }
        groups.back().references.push_back(reference);
    }
    if (groups.empty())
        ThrowText("Нарушение дипазона");
    const int n = static_cast<int>(groups.size());
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k)
            if (ShareFace(groups[static_cast<std::size_t>(j)], groups[static_cast<std::size_t>(k)])) {
                groups[static_cast<std::size_t>(j)].neighbours.push_back(k);
                groups[static_cast<std::size_t>(k)].neighbours.push_back(j);
            }
    // Only groups linked to the first one, directly or through others, are searched.
    return SearchRing(groups, 0, -1);
}

CNodeGraph::CNodeGraph(int n)
{
    for (int v = 0; v < n; ++v)
        vertices.push_back(new CRingList<std::int32_t>);
}

CNodeGraph::~CNodeGraph()
{
    for (CRingList<std::int32_t>* vertex : vertices) {
        // The graph owns the number cells as well as the lists, so cells put into a vertex must
        // come from new.
        vertex->DeleteItems();
        delete vertex;
    }
}

CRingList<std::int32_t>& CNodeGraph::GetVertex(int v)
{
    if (v < 1 || v > GetVertexCount())
        ThrowText("Нарушение дипазона");
    return *vertices[static_cast<std::size_t>(v - 1)];
}

// Breadth-first numbering, each new level sorted by rising degree. Take neighbours 1:{2,3},
// 2:{1,3,4}, 3:{1,2}, 4:{2} and one seed: level {2,3} has degrees 3 and 2 and becomes 3, 2, then 4
// follows. The order 1, 3, 2, 4 gives vertex 2 the new number 3.
void CNodeGraph::Order(int seeds)
{
    const int n = GetVertexCount();
    adjacency.clear();
    // The neighbours of v lie in adjacency from rowStarts[v - 1] up to, not including,
    // rowStarts[v]; the leading 0 makes this hold for vertex 1.
    rowStarts.assign(1, 0);
    for (const CRingList<std::int32_t>* vertex : vertices) {
        for (const std::int32_t* neighbour : *vertex)
            adjacency.push_back(*neighbour);
        rowStarts.push_back(static_cast<std::int32_t>(adjacency.size()));
    }
    const auto degree = [this](std::int32_t v) { return rowStarts[static_cast<std::size_t>(v)] - rowStarts[static_cast<std::size_t>(v - 1)]; };
    std::vector<char> visited(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::int32_t> order;
    for (int v = 1; v <= std::min(seeds, n); ++v) {
        order.push_back(v);
        visited[static_cast<std::size_t>(v)] = 1;
    }
    std::size_t levelStart = 0;
    while (levelStart < order.size()) {
        const std::size_t levelEnd = order.size();
        for (std::size_t i = levelStart; i < levelEnd; ++i) {
            const std::int32_t v = order[i];
            for (std::int32_t a = rowStarts[static_cast<std::size_t>(v - 1)]; a < rowStarts[static_cast<std::size_t>(v)]; ++a) {
                const std::int32_t w = adjacency[static_cast<std::size_t>(a)];
                if (w >= 1 && w <= n && visited[static_cast<std::size_t>(w)] == 0) {
                    // Marked when queued, not when expanded, so a vertex reached from two sides is
                    // numbered once.
                    visited[static_cast<std::size_t>(w)] = 1;
                    order.push_back(w);
                }
            }
        }
        // Only the level just added is sorted; the seeds keep their order.
        for (std::size_t k = levelEnd; k < order.size(); ++k)
            for (std::size_t l = k + 1; l < order.size(); ++l)
                if (degree(order[l]) < degree(order[k]))
                    std::swap(order[k], order[l]);
        levelStart = levelEnd;
    }
    // Inverts the order into new numbers by old vertex; vertices that were not reached stay 0.
    permutation.assign(static_cast<std::size_t>(n), 0);
    for (std::size_t p = 0; p < order.size(); ++p)
        permutation[static_cast<std::size_t>(order[p] - 1)] = static_cast<std::int32_t>(p + 1);
}

std::int32_t CNodeGraph::NewNumber(int v) const
{
    if (permutation.empty())
        return v;
    return v >= 1 && v <= GetVertexCount() ? permutation[static_cast<std::size_t>(v - 1)] : 0;
}
