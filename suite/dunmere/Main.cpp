// Dunmere <data file> <project path without extension>: writes the placement
// into <project path>.dms; exit 0 when placed, 1 for a file it cannot read.
#include <fstream>

#include "MassPlacement.h"
#include "MassPlacementFile.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    TDunmereInput input;
    if (!in || !ReadDunmereInput(in, input))
        return 1;
    std::vector<TMassPlacementBlock> blocks;
    for (auto& [run, sections] : ChooseMassSections(input)) {
        TMassPlacementBlock block;
        block.Run = run;
        for (std::int32_t s : sections)
            block.Points.emplace_back(s, 0x3F);
        blocks.push_back(std::move(block));
    }
    std::ofstream out(std::string(argv[2]) + ".dms", std::ios::binary);
    out << FormatMassPlacement(blocks);
    return out.good() ? 0 : 3;
}
