#include "VertexSet.h"

#include <cmath>
#include <limits>

namespace {

// Cells are much larger than the comparison's tolerance, so a point near
// none of its cell's faces is looked for in its own cell alone. The grid is
// offset by half a cell: round coordinates (and a plane at z = 0) lie in the
// middle of a cell, not on a face.
constexpr double CellSize = 1.0 / 1024.0;
// Farther than this from every face, nothing within the tolerance lies in a
// neighbouring cell (twice the tolerance, for the rounding of floats).
constexpr double FaceMargin = 2 * 0.00001;
// Coordinates that are not finite share one cell, which a search scans whole.
constexpr std::int64_t NotFiniteCell = std::numeric_limits<std::int64_t>::min();
constexpr std::size_t BlockSize = 1024;

std::int64_t CellOf(double scaled)
{
    // Far coordinates are clamped: they only crowd a few cells.
    const double cell = std::floor(scaled);
    constexpr double limit = 4.0e18;
    return static_cast<std::int64_t>(cell < -limit ? -limit : (cell > limit ? limit : cell));
}

double Scaled(float value)
{
    return double(value) / CellSize + 0.5;
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    // 0 marks a free slot; two cells sharing a key only share a chain.
    return h != 0 ? h : 1;
}

std::uint64_t CellKey(const CVector3D& p)
{
    return CellKey(CellOf(Scaled(p.x)), CellOf(Scaled(p.y)), CellOf(Scaled(p.z)));
}

const std::uint64_t NotFiniteKey = CellKey(NotFiniteCell, NotFiniteCell, NotFiniteCell);

bool IsFinite(const CVector3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

void CVertexSet::Clear()
{
    first = last = nullptr;
    cells.Clear();
    nodes.Clear();
    blocks.clear();
    usedInLastBlock = 0;
    freeNodes = nullptr;
    notFinite = 0;
    count = 0;
}

CVertexSetNode* CVertexSet::NewNode()
{
    if (freeNodes != nullptr) {
        CVertexSetNode* node = freeNodes;
        freeNodes = node->next;
        *node = CVertexSetNode{};
        return node;
    }
    if (blocks.empty() || usedInLastBlock == BlockSize) {
        blocks.push_back(std::make_unique<CVertexSetNode[]>(BlockSize));
        usedInLastBlock = 0;
    }
    return &blocks.back()[usedInLastBlock++];
}

CVertexSetNode* CVertexSet::FindNode(const CVector3D& point) const
{
    CVertexSetNode* found = nullptr;
    auto consider = [&](std::uint64_t key) {
        CVertexSetNode* const* head = cells.Find(key);
        for (CVertexSetNode* node = head ? *head : nullptr; node != nullptr; node = node->cellNext)
            if (node->vertex->Compare(point) == 0 && (found == nullptr || node->order < found->order))
                found = node;
    };
    if (!IsFinite(point)) {
        // The comparison can say 0 for anything here: the first that does.
        for (CVertexSetNode* node = first; node != nullptr; node = node->next)
            if (node->vertex->Compare(point) == 0)
                return node;
        return nullptr;
    }
    // A coordinate within the tolerance of this one lies in its cell, or in
    // the neighbour across a face it is near: one to eight cells in all.
    std::int64_t near[3][2];
    int nearCount[3];
    const float coordinates[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis) {
        const double scaled = Scaled(coordinates[axis]);
        const std::int64_t cell = CellOf(scaled);
        const double within = (scaled - std::floor(scaled)) * CellSize;
        near[axis][0] = cell;
        nearCount[axis] = 1;
        if (within <= FaceMargin)
            near[axis][nearCount[axis]++] = cell - 1;
        else if (CellSize - within <= FaceMargin)
            near[axis][nearCount[axis]++] = cell + 1;
    }
    for (int i = 0; i < nearCount[0]; ++i)
        for (int j = 0; j < nearCount[1]; ++j)
            for (int k = 0; k < nearCount[2]; ++k)
                consider(CellKey(near[0][i], near[1][j], near[2][k]));
    // Stored points that are not finite compare 0 with more than their cell.
    if (notFinite > 0)
        consider(NotFiniteKey);
    return found;
}

void CVertexSet::Enter(CVertex* vertex)
{
    const bool finite = IsFinite(vertex->Position);
    CVertexSetNode* node = NewNode();
    node->vertex = vertex;
    node->previous = last;
    node->cell = finite ? CellKey(vertex->Position) : NotFiniteKey;
    node->order = ++entered;
    node->finite = finite;
    (last != nullptr ? last->next : first) = node;
    last = node;
    // The newest node heads its cell's chain.
    CVertexSetNode* const* head = cells.Find(node->cell);
    node->cellNext = head ? *head : nullptr;
    if (node->cellNext != nullptr)
        node->cellNext->cellPrevious = node;
    cells.Set(node->cell, node);
    nodes.Set(FlatKeyOf(vertex), node);
    if (!finite)
        ++notFinite;
    ++count;
}

CVertex* CVertexSet::Insert(CVertex* vertex)
{
    if (!vertex)
        return nullptr;
    if (nodes.Find(FlatKeyOf(vertex)) != nullptr) {
        ++count;
        return vertex;
    }
    if (CVertexSetNode* stored = FindNode(vertex->Position)) {
        delete vertex;
        return stored->vertex;
    }
    Enter(vertex);
    return vertex;
}

CVertex* CVertexSet::FindOrInsert(CVertex* vertex)
{
    if (!vertex)
        return nullptr;
    if (CVertexSetNode* stored = FindNode(vertex->Position))
        return stored->vertex;
    // Stored already but moved away from where it was entered.
    if (nodes.Find(FlatKeyOf(vertex)) != nullptr)
        return vertex;
    Enter(vertex);
    return vertex;
}

CVertex* CVertexSet::Find(const CVector3D& point) const
{
    const CVertexSetNode* node = FindNode(point);
    return node != nullptr ? node->vertex : nullptr;
}

std::unique_ptr<CVertexSetNode> CVertexSet::Remove(CVertex* vertex)
{
    CVertexSetNode* const* stored = vertex != nullptr ? nodes.Find(FlatKeyOf(vertex)) : nullptr;
    if (stored == nullptr)
        return nullptr;
    CVertexSetNode* node = *stored;
    nodes.Erase(FlatKeyOf(vertex));
    if (!node->finite)
        --notFinite;
    if (node->cellPrevious != nullptr)
        node->cellPrevious->cellNext = node->cellNext;
    else if (node->cellNext != nullptr)
        cells.Set(node->cell, node->cellNext);
    else
        cells.Erase(node->cell);
    if (node->cellNext != nullptr)
        node->cellNext->cellPrevious = node->cellPrevious;
    (node->previous != nullptr ? node->previous->next : first) = node->next;
    (node->next != nullptr ? node->next->previous : last) = node->previous;
    --count;
    auto handed = std::make_unique<CVertexSetNode>(*node);
    handed->previous = handed->next = handed->cellPrevious = handed->cellNext = nullptr;
    // The block's place is used again by the next insertion.
    node->next = freeNodes;
    freeNodes = node;
    return handed;
}

bool CVertexSet::RemoveAndDelete(CVertex* vertex)
{
    if (!Remove(vertex))
        return false;
    delete vertex;
    return true;
}

void CVertexSetIterator::First()
{
    m_Current = m_Set.first;
}

CVertex* CVertexSetIterator::Next()
{
    if (!m_Current)
        return nullptr;
    CVertex* vertex = m_Current->vertex;
    m_Current = m_Current->next;
    return vertex;
}
