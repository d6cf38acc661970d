#pragma once
// The FE view's choice of the unit-load components that take part when it
// shows a load case, with a few display words of the view.
#include <cstdint>

struct ComponentSelection {
    ComponentSelection() = default;

    // One switch or weight per component, the tee's ten at most.
    float Switches[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::uint8_t SelectionFlags[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t SelectionWord1 = 1;
    std::int32_t SelectionWord2 = 0;
};
static_assert(sizeof(ComponentSelection::Switches) == 40);

// Whether any of the first min(count, 10) switches is not 0; a NaN counts
// as not 0.
inline bool AnyComponentSelected(const float* switches, int count)
{
    if (count > 10)
        count = 10;
    for (int i = 0; i < count; ++i)
        if (switches[i] != 0.0f)
            return true;
    return false;
}
