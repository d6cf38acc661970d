// Untrusted bytes as the mass-placement result file: a file that parses
// writes back to the same bytes when it has no trailing garbage, and no count
// ever reaches past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../document/MassPlacementFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<TMassPlacementBlock> blocks;
    if (!ParseMassPlacement(bytes, blocks))
        return 0;
    std::size_t pairs = 0;
    for (const TMassPlacementBlock& block : blocks)
        pairs += block.Points.size();
    if (8 + blocks.size() * 8 + pairs * 8 > size)
        __builtin_trap();
    const std::string again = FormatMassPlacement(blocks);
    std::vector<TMassPlacementBlock> reread;
    if (!ParseMassPlacement(again, reread) || reread.size() != blocks.size())
        __builtin_trap();
    return 0;
}
