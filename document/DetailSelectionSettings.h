#pragma once
// The detail-selection settings a run of the detail program is given: a copy
// of the document's members of the same names.
#include <cstdint>
#include <string>
#include <vector>

struct TDetailSelectionSettings {
    std::int32_t PodborType = 0; // 0 minimum wall, 1 choice by nominal diameter
    std::uint8_t ResultInSource = 1;
    std::uint8_t GenerateReport = 1;
    float EpsTee = 0.1f;
    float EpsElb = 0.1f;
    std::uint8_t FragmentOnly = 0; // only what is visible
};

// A chosen entry of a label catalogue: the texts of its fields 0 to 2 (field
// 2 is the key two entries are matched by) and its record number from 1,
// which the detail program's data names.
struct TPodborEntry {
    std::string Name;  // field 0, up to 79 characters
    std::string Label; // field 1, up to 39
    std::string Key;   // field 2, up to 39
    std::int32_t Record = 0;
};

// The label catalogues of the choice from the databases, in their order.
inline constexpr int PodborCatalogueCount = 4;
