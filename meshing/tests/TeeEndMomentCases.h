#pragma once
// End moments that balance, as the pipe model's end forces at a tee do, by
// the load case's components (of its 18): a torque passing along the run, a
// branch moment about z taken by the run's torques (the same sign at both
// ends), a branch torque taken by the run's bending. Each whole tee builder
// must load its model with a zero resultant, each end with its own moment.
#include <utility>
#include <vector>

struct TBalancedEndMoments {
    const char* name;
    std::vector<std::pair<int, float>> components;
};

inline std::vector<TBalancedEndMoments> BalancedEndMomentCases()
{
    return {{"torque along the run", {{5, 10.0f}, {11, -10.0f}}},
            {"branch moment about z", {{17, 10.0f}, {5, -5.0f}, {11, -5.0f}}},
            {"branch torque", {{16, 10.0f}, {4, -5.0f}, {10, -5.0f}}}};
}
