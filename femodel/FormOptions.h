#pragma once
// The natural-frequency and CMS options of an FE document (the FORMOPT
// record), as far as the runs and the modal method file read them.
#include <cstdint>

class CFormOptions {
public:
    std::int32_t MET = 2;          // method of the modal run
    std::int32_t cProVec = 2;
    std::int32_t Solver = 0;       // equation-solver method index of the eigenproblem
    float RangeFreLow = 0.0f;
    float RangeFreHigh = 0.0f;
    float SHIFT = 0.0f;
    std::int32_t MCMS = 0;         // 0 none, 1 Hurty / Craig-Bampton, 2 Rubin, 3 RFMB, 4 Hintz
    std::int32_t METCMS = 1;       // equation-solver method index of the CMS step
};
