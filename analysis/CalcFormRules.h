#pragma once
// The toolkit-free rules of the natural-frequency window: its settings as
// the window holds them, how they load from and store into the model, the
// change test and the checks that span more than one edit.
#include <cstdint>

class TPipeline;

// Integers not given hold IntNotGiven, reals not given the not-given bits.
struct TFormSettings {
    std::int32_t Modes = 0;  // cForm, 1..400
    float MinFre = 0;        // MinFre
    float MaxFre = 0;        // MaxFre
    std::int32_t Block = 1;  // cBlock, 1..10
    std::int32_t Iterations = 1; // cFormIter, 1..1000
    float Tolerance = 0;     // TolerFre
    float Shift = 0;         // Shift
    std::int32_t Method = 0; // MetFre
    std::int32_t UnitItem = 0; // EdIzmFreq: 0 rad/s, 1 Hz
    bool Friction = false;   // uTrenOtrZaz
    std::int32_t SolverItem = 0; // SolverFre
    float ScaleKx = 0, ScaleKy = 0, ScaleKz = 0;
};

TFormSettings LoadFormSettings(const TPipeline& pipeline);
void StoreFormSettings(const TFormSettings& settings, TPipeline& pipeline);
// Two values not given are equal; the friction box differs from a setting
// that is not above 0.
bool IsFormChanged(const TFormSettings& settings, const TPipeline& pipeline);

// Both bounds given or both not given; with both, the upper above the lower.
bool IsFrequencyRangeValid(float minFre, float maxFre);
// Neither the number of modes nor a bound is given.
bool IsNothingToFind(const TFormSettings& settings);
// Buried runs are analysed only with friction, clearance and lift-off.
bool NeedsFrictionForBuriedRuns(const TFormSettings& settings, const TPipeline& pipeline);

// Equal values, or both not given.
bool SameReal(float a, float b);
