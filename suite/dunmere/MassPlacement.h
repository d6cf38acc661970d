#pragma once
// The mass-placement program Dunmere: from the modal data file with its
// placement block it chooses inner sections of the runs for degree-of-freedom
// elements, so that their degrees of freedom come near the expected number
// ("RMAS"; every inner section when it is not given).
#include <cstdint>
#include <istream>
#include <vector>

struct TDunmereRun {
    std::int32_t Number = 0;
    std::int32_t Sections = 0;
};

struct TDunmereInput {
    std::vector<TDunmereRun> Runs;
    std::int32_t Expected = -1;           // -1: not given
    std::vector<std::int32_t> ChosenRuns; // empty: every run
    bool HasBlock = false;
};

// False when the file has no placement block ending in "END".
bool ReadDunmereInput(std::istream& in, TDunmereInput& input);
// Blocks of (run, sections), each section with all six directions.
std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> ChooseMassSections(const TDunmereInput& input);
