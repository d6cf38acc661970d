#pragma once
// The pipeline window's display list: the ids of its display commands in
// toolbar order, each with its record of the named-quantity catalogue (the
// quantities the pipeline view can show as source quantities).
#include <cstdint>
#include <optional>
#include <span>

struct TQuantityInfo;

struct TDisplayEntry {
    std::uint32_t Id = 0;
    // Null when the catalogue holds no record of the id.
    const TQuantityInfo* Info = nullptr;
};

// The ids in order; the list does not hold 0.
std::span<const std::uint32_t> DisplayListIds();
// Nothing when the id is not in the list.
std::optional<TDisplayEntry> FindDisplayEntry(std::uint32_t id);
