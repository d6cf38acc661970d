/*
 * Reads runs and a placement request from a line-based data file, then picks sections spread
 * evenly over the inner sections of the requested runs. Reading fills the record the choice works
 * on, so it comes first, and the request is complete only when it returned true.
 */
#include "MassPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// The integer after the comma at position at; fallback when there is none.
std::int32_t NumberAfter(const std::string& line, std::size_t at, std::int32_t fallback)
{
    const char* start = line.c_str() + at;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    return end == start ? fallback : static_cast<std::int32_t>(value);
}
} // namespace

bool ReadDunmereInput(std::istream& in, TDunmereInput& input)
{
    input = TDunmereInput();
    std::string line;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Until RMAS is met, SE opens a run and SECTIONS applies to the last one opened; after it
        // only nSE and END count, so a later SE line adds no run.
        if (!inBlock) {
            if (line.rfind("SE,", 0) == 0) {
                input.Runs.push_back({NumberAfter(line, 3, 0), 0});
            } else if (line.rfind("SECTIONS,", 0) == 0 && !input.Runs.empty()) {
                input.Runs.back().Sections = NumberAfter(line, 9, 0);
            } else if (line.rfind("RMAS,", 0) == 0) {
                inBlock = true;
                input.Expected = NumberAfter(line, 5, -1);
            }
            continue;
        }
        if (line.rfind("nSE,", 0) == 0)
            input.ChosenRuns.push_back(NumberAfter(line, 4, 0));
        else if (line == "END") {
            input.HasBlock = true;
            return true;
        }
    }
    return false;
}

std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> ChooseMassSections(const TDunmereInput& input)
{
    std::vector<const TDunmereRun*> runs;
    for (const TDunmereRun& run : input.Runs)
        if (input.ChosenRuns.empty() ||
            std::find(input.ChosenRuns.begin(), input.ChosenRuns.end(), run.Number) != input.ChosenRuns.end())
            runs.push_back(&run);
    long inner = 0;
    for (const TDunmereRun* run : runs)
        inner += std::max(0, run->Sections - 2);
    // Six degrees of freedom a section: every k-th inner section.
    long wanted = input.Expected < 0 ? inner : (input.Expected + 5) / 6;
    // Rounded up to whole sections: 12 expected give (12 + 5) / 6 = 2, 13 give 3. The clamp keeps
    // the request within the inner sections there are.
    wanted = std::clamp(wanted, 0L, inner);
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> blocks;
    if (wanted == 0)
        return blocks;
    long seen = 0;
    long taken = 0;
    for (const TDunmereRun* run : runs) {
        std::vector<std::int32_t> sections;
        // Sections count from 0 and both ends are left out. With 4 inner and 2 wanted the quotient
        // goes 0, 1, 1, 2, so sections 2 and 4 are taken; seen carries on into the next run.
        for (std::int32_t s = 1; s + 1 < run->Sections; ++s, ++seen)
            // Spread evenly: section number seen is taken when it starts a new share.
            if ((seen + 1) * wanted / inner > taken) {
                sections.push_back(s);
                ++taken;
            }
        if (!sections.empty())
            blocks.emplace_back(run->Number, std::move(sections));
    }
    return blocks;
}
