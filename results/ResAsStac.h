#pragma once
// The result object of one analysis as the supports read it: the support
// records per run and per listed node, the tag of its check lines, the kind
// of analysis and the count of lines the result check wrote. Header only
// for now; the result files fill it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SupportResultRecord.h"

class TResAsStac {
public:
    virtual ~TResAsStac() = default;

    // The records of a run's supports in the order the run's support
    // iteration visits them; null past the end or for an unknown run.
    TSupportResultRecord* FindRunRecord(std::int32_t runNumber, std::int32_t position)
    {
        const auto it = RunSupports.find(runNumber);
        if (it == RunSupports.end() || position < 0 || position >= static_cast<std::int32_t>(it->second.size()))
            return nullptr;
        return &it->second[static_cast<std::size_t>(position)];
    }

    // The record at the position of the node number in the node list; null
    // for a node that is not listed.
    TSupportResultRecord* FindNodeRecord(std::int32_t nodeNumber)
    {
        for (std::size_t i = 0; i < NodeNumbers.size() && i < NodeSupports.size(); ++i)
            if (NodeNumbers[i] == nodeNumber)
                return &NodeSupports[i];
        return nullptr;
    }

    // The load name printed in the result check's lines.
    virtual std::string GetLoadItemName(int loadCase) const
    {
        switch (loadCase) {
        case 1:
            return "Рабочее состояние";
        case 2:
            return "Холодное состояние";
        case 3:
            return "Испытания";
        case 4:
            return "Рабочее состояние (фиктивная температура нагрева, для справки)";
        default:
            return std::string();
        }
    }

    // 1 static, 3 seismic, 4 vibration, 5 dynamics.
    int AnalysisKind = 1;
    std::string Tag;
    int CheckLineCount = 0;
    std::map<std::int32_t, std::vector<TSupportResultRecord>> RunSupports;
    std::vector<std::int32_t> NodeNumbers;
    std::vector<TSupportResultRecord> NodeSupports;

    // --- result-point displacements and collision marks ---
    // The two values per result point that the view colours by; the
    // collision check puts its marks there (0 none, 0.5 insulation only,
    // 1.0 the pipe itself).
    struct TElementTail {
        float Start = 0.0f;
        float End = 0.0f;
    };
    // Per run, indexed by run number minus one: three floats per result point.
    std::vector<std::vector<float>> PointDisplacements;
    // Per run likewise: one record per result point.
    std::vector<std::vector<TElementTail>> ElementTails;

    void ClearElementTail()
    {
        for (std::vector<TElementTail>& run : ElementTails)
            for (TElementTail& tail : run)
                tail = TElementTail();
    }
    // --- end of result-point displacements and collision marks ---
};
