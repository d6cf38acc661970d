#pragma once
// The toolkit-free rules of the vibration analysis window: its settings,
// the lines of its list of natural modes, how they load and store, and the
// change test.
#include <cstdint>
#include <string>
#include <vector>

class TPipeline;

struct TVibrSettings {
    int KindItem = 0;          // NRVib - 1
    int Method = 0;            // MetVibr: 0 modes, 1 full
    std::int32_t Modes = 0;    // cFormVib, 0..100000 or not given
    float ServiceLife = 0;     // SrokVib, years
    float LogDecrement = 0;    // LogDVib
    float Alpha = 0, Delta = 0; // AlphaVibr, DeltaVibr
    int MassMatrix = 2;        // TypeMmVibr
    int SolverItem = 0;        // SolverVib
    bool Friction = false;     // uTrenVibr, stored only with the full method
    std::vector<bool> Ticked;  // one per line of the mode list
};

struct TVibrModeList {
    std::vector<std::string> Lines;
    std::vector<bool> Ticked;
    bool Enabled = true;
};
// With natural-frequency results (frequencies in Hz) one line a mode, ticked
// when stored; without them, lines up to the largest stored mode, none
// ticked, the list disabled.
TVibrModeList VibrModeLines(const std::vector<float>* frequencies, const TPipeline& pipeline);

bool VibrFrictionShown(int method, const TPipeline& pipeline);
TVibrSettings LoadVibrSettings(const TPipeline& pipeline, const TVibrModeList& list);
// The stored mode list becomes the ticked lines' numbers in order.
void StoreVibrSettings(const TVibrSettings& settings, TPipeline& pipeline);
// The list counts only with the first kind; the friction box never.
bool IsVibrChanged(const TVibrSettings& settings, const TPipeline& pipeline);
bool HasTickedMode(const TVibrSettings& settings);
