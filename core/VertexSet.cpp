#include "VertexSet.h"

#include <cmath>
#include <limits>

namespace {
// Twice the comparison's tolerance: two coordinates within the tolerance lie
// in the same cell or in neighbouring ones.
constexpr double CellSize = 2 * 0.00001;
// Coordinates that are not finite share one cell, which a search scans whole.
constexpr std::int64_t NotFiniteCell = std::numeric_limits<std::int64_t>::min();

std::int64_t CellOf(float value)
{
    if (!std::isfinite(value))
        return NotFiniteCell;
    // Far coordinates are clamped: they only crowd a few cells.
    const double cell = std::floor(value / CellSize);
    constexpr double limit = 4.0e18;
    return static_cast<std::int64_t>(cell < -limit ? -limit : (cell > limit ? limit : cell));
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y, std::int64_t z)
{
    // Mixed, so that neighbouring cells spread over the table.
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t CellKey(const CVector3D& p)
{
    return CellKey(CellOf(p.x), CellOf(p.y), CellOf(p.z));
}

bool IsFinite(const CVector3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

void CVertexSet::Clear()
{
    for (CVertexSetNode* node = first; node != nullptr;) {
        CVertexSetNode* next = node->next;
        delete node;
        node = next;
    }
    first = last = nullptr;
    cells.clear();
    nodes.clear();
    notFinite = 0;
    count = 0;
}

CVertexSetNode* CVertexSet::FindNode(const CVector3D& point) const
{
    CVertexSetNode* found = nullptr;
    auto consider = [&](CVertexSetNode* node) {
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
    // A coordinate within the tolerance (half a cell) of this one lies in its
    // cell or in the neighbour on the nearer side: two cells per axis.
    std::int64_t near[3][2];
    const float coordinates[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t cell = CellOf(coordinates[axis]);
        const double within = coordinates[axis] / CellSize - std::floor(coordinates[axis] / CellSize);
        near[axis][0] = cell;
        near[axis][1] = within < 0.5 ? cell - 1 : cell + 1;
    }
    for (std::int64_t x : near[0])
        for (std::int64_t y : near[1])
            for (std::int64_t z : near[2]) {
                auto [from, to] = cells.equal_range(CellKey(x, y, z));
                for (auto it = from; it != to; ++it)
                    consider(it->second);
            }
    // Stored points that are not finite compare 0 with more than their cell.
    if (notFinite > 0) {
        auto [from, to] = cells.equal_range(CellKey(NotFiniteCell, NotFiniteCell, NotFiniteCell));
        for (auto it = from; it != to; ++it)
            consider(it->second);
    }
    return found;
}

CVertex* CVertexSet::Insert(CVertex* vertex)
{
    if (!vertex)
        return nullptr;
    if (nodes.count(vertex) != 0) {
        ++count;
        return vertex;
    }
    if (CVertexSetNode* stored = FindNode(vertex->Position)) {
        delete vertex;
        return stored->vertex;
    }
    const bool finite = IsFinite(vertex->Position);
    const std::uint64_t cell =
        finite ? CellKey(vertex->Position) : CellKey(NotFiniteCell, NotFiniteCell, NotFiniteCell);
    auto* node = new CVertexSetNode{vertex, last, nullptr, cell, ++entered, finite};
    (last != nullptr ? last->next : first) = node;
    last = node;
    cells.emplace(cell, node);
    nodes.emplace(vertex, node);
    if (!finite)
        ++notFinite;
    ++count;
    return vertex;
}

CVertex* CVertexSet::Find(const CVector3D& point) const
{
    const CVertexSetNode* node = FindNode(point);
    return node != nullptr ? node->vertex : nullptr;
}

std::unique_ptr<CVertexSetNode> CVertexSet::Remove(CVertex* vertex)
{
    const auto at = nodes.find(vertex);
    if (at == nodes.end())
        return nullptr;
    CVertexSetNode* node = at->second;
    nodes.erase(at);
    if (!node->finite)
        --notFinite;
    auto [from, to] = cells.equal_range(node->cell);
    for (auto it = from; it != to; ++it)
        if (it->second == node) {
            cells.erase(it);
            break;
        }
    (node->previous != nullptr ? node->previous->next : first) = node->next;
    (node->next != nullptr ? node->next->previous : last) = node->previous;
    node->previous = node->next = nullptr;
    --count;
    return std::unique_ptr<CVertexSetNode>(node);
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
