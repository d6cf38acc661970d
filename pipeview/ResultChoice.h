#pragma once
// The shown result, copied whole from the result dialogs and between views.
#include <cstdint>

struct TResultChoice {
    std::int32_t Kind = 0;         // 0 none, 1 static, 2 modes, 3 seismic, 4 vibration, 5 dynamics
    std::int32_t Item = -1;        // static item, list line or 0-based step; -1 none
    std::int32_t StressGroup = -1; // stress combination of seismic or dynamic stresses; -1 none
    std::int32_t Case = 0;         // static: load-case group; seismic: action, the action count its maximum
};
static_assert(sizeof(TResultChoice) == 16);
