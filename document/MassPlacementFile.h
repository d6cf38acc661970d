#pragma once
// The result file of the mass-placement program (".dms"): an unused int32,
// then B blocks of {run number, count M, M pairs of (signed section index,
// direction flags)}, and B in the last four bytes; little-endian int32.
#include <cstdint>
#include <string>
#include <vector>

struct TMassPlacementBlock {
    std::int32_t Run = 0;
    // Pairs of (section index, flags).
    std::vector<std::pair<std::int32_t, std::int32_t>> Points;
};

// False for a file whose counts do not fit its size; the blocks are then
// left empty.
bool ParseMassPlacement(const std::string& bytes, std::vector<TMassPlacementBlock>& blocks);
// The same layout written back: what the stand-in program and the tests use.
std::string FormatMassPlacement(const std::vector<TMassPlacementBlock>& blocks);
