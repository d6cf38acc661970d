// The selection values of the springs around a static calculation, and the
// start temperature of the special spring hangers.
#include <string>
#include <utility>
#include <vector>

#include "BasePrug.h"
#include "ElementIterators.h"
#include "Node.h"
#include "Pipeline.h"
#include "Prug.h"
#include "PrugSpringFile.h"
#include "SpringTables.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UpOpor.h"
#include "VariantArray.h"

namespace {
// Every spring on the runs' sections, then the first one of each node.
template <class T, class F>
void ForEachSpring(const TPipeline& pipeline, T* (TSuperElement::*onRun)(int*) const,
                   T* (*onNodes)(TNodeCursor&), F&& action)
{
    for (const TSuperElement* run : pipeline.GetRuns()) {
        int cursor = RestartIteration;
        while (T* spring = (run->*onRun)(&cursor))
            action(*spring);
    }
    TNodeCursor cursor(pipeline.GetNodes());
    while (T* spring = onNodes(cursor))
        action(*spring);
}
} // namespace

void TPipeline::InitSpringResults()
{
    ForEachSpring(*this, &TSuperElement::NextBasePrug, &TPipeline::NextSpringOnNodes, [](TBasePrug& spring) {
        spring.SelectedStiffness = spring.ChainStiffness;
        spring.SelectedLoad = spring.WorkingLoad;
        spring.SelectedNumber = spring.ChainNumber;
    });
}

bool TPipeline::ReadSpringResults(const char* path, std::string* error)
{
    const bool all = IsNRSta1or10();
    const bool loadOnly = IsNRSta8or12();
    std::vector<TSpringFileEntry> entries;
    std::vector<TBasePrug*> springs;
    try {
        entries = ReadSpringFile(path);
        springs = FindSpringFileSprings(*this, entries);
    } catch (const CTextError& failure) {
        // A partly taken selection would mix two calculations.
        if (error)
            *error = failure.Text();
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (all) {
            springs[i]->SelectedStiffness = entries[i].Stiffness;
            springs[i]->SelectedNumber = entries[i].Number;
        }
        if (all || loadOnly)
            springs[i]->SelectedLoad = entries[i].Load;
    }
    return true;
}

void TPipeline::SetSpringStartTemperatures()
{
    // Every temperature is found before any is stored, so that a failure
    // leaves all hangers as they were.
    std::vector<std::pair<TPrug*, float>> found;
    ForEachSpring(*this, &TSuperElement::NextPrug, &TPipeline::NextPrugOnNodes, [&found](TPrug& hanger) {
        if (hanger.SpringType != HangerTypeSpecial)
            return;
        if (hanger.SpringMaterials.GetCount() == 0)
            ThrowText(VariantRangeText);
        found.emplace_back(&hanger, hanger.GetAdjacentColdTemperature());
    });
    for (const auto& [hanger, temperature] : found)
        hanger->SpringMaterials.At(0).ColdTemperature = temperature;
}
