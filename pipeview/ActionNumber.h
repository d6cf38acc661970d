#pragma once
// The action number of a vibration or dynamic action; 0 for none.
#include <cstdint>

#include "Dyn.h"
#include "Vibr.h"

inline std::int32_t ActionNumberOf(const TElement* action)
{
    if (const auto* vibr = dynamic_cast<const TVibr*>(action))
        return vibr->ActionNumber;
    if (const auto* dyn = dynamic_cast<const TDyn*>(action))
        return dyn->ActionNumber;
    return 0;
}
