#pragma once
// The toolkit-free rules of the dynamic analysis window: its settings, how
// they load and store, and the change test.
#include <cstdint>

class TPipeline;

struct TDynSettings {
    int StaticsItem = 0;          // uStaDyn 5 or 6 as 0 or 1
    int Method = 0;               // MetDyn: 0 modes, 1 direct integration
    std::int32_t Modes = 0;       // cFormDyn, 1..400 or not given
    float TotalTime = 0;          // TimeDyn
    float TimeStep = 0;           // DelTimeDyn
    float LogDecrement = 0;       // LogDDyn
    bool OutputPoints = false;    // OutIntPtDyn
    float Alpha = 0, Delta = 0;   // AlphaDyn, DeltaDyn
    int MassMatrix = 2;           // TypeMmDyn
    int SolverItem = 0;           // SolverDyn
    bool Friction = false;        // uTrenDyn, stored only with direct integration
};

// The friction box shows uTrenDyn with direct integration and the modal
// analysis' option otherwise.
bool DynFrictionShown(int method, const TPipeline& pipeline);
TDynSettings LoadDynSettings(const TPipeline& pipeline);
void StoreDynSettings(const TDynSettings& settings, TPipeline& pipeline);
// The friction box does not count.
bool IsDynChanged(const TDynSettings& settings, const TPipeline& pipeline);
