#pragma once
// The detail-selection settings a run of the detail program is given: a copy
// of the document's members of the same names.
#include <cstdint>

struct TDetailSelectionSettings {
    std::int32_t PodborType = 0; // 0 minimum wall, 1 choice by nominal diameter
    std::uint8_t ResultInSource = 1;
    std::uint8_t GenerateReport = 1;
    float EpsTee = 0.1f;
    float EpsElb = 0.1f;
    std::uint8_t FragmentOnly = 0; // only what is visible
};
