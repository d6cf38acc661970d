// The node line's sizing and checked access.
#include "NodeGrid.h"

#include <algorithm>

void CNodeLine::Resize(std::int32_t n)
{
    // A negative size counts as zero and empties the line instead of failing.
    n = std::max<std::int32_t>(n, 0);
    if (n == count)
        return;
    items.resize(static_cast<std::size_t>(n), nullptr);
    count = n;
}

CGridNode*& CNodeLine::At(std::int32_t i)
{
    if (i < 0 || i >= count)
        ThrowText("Нарушение дипазона");
    return items[static_cast<std::size_t>(i)];
}

CGridNode* CNodeLine::At(std::int32_t i) const
{
    if (i < 0 || i >= count)
        ThrowText("Нарушение дипазона");
    return items[static_cast<std::size_t>(i)];
}

CNodeLine& CNodeLine::Assign(const CNodeLine& source)
{
    if (&source == this)
        return *this;
    // Every entry is overwritten after the resize, so nothing of the old line survives. Only the
    // pointers are copied: both lines then refer to the same nodes.
    Resize(source.count);
    for (std::int32_t i = 0; i < count; ++i)
        items[static_cast<std::size_t>(i)] = source.At(i);
    return *this;
}
