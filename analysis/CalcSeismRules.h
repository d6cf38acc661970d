#pragma once
// The toolkit-free rules of the seismic analysis window: its settings with
// the chosen actions and the mode damping rows, how they load and store,
// the change test, the captions of the chosen lines and the checks of an
// action's angles and scales.
#include <cstdint>
#include <string>
#include <vector>

#include "SeismParams.h"

class TPipeline;

struct TSeismDampRow {
    std::int32_t Mode = 0;
    float Damping = 0;
    bool operator==(const TSeismDampRow&) const = default;
};

struct TSeismSettings {
    std::int32_t Modes = 0;      // cFormSei, 1..400 or not given
    int StaticsItem = 1;         // uStaSei 2, 3, 7 as 0, 1, 2
    bool OutputSteps = true;     // OutIntPtSei
    bool Friction = false;       // uTrenSeism, stored only with direct integration
    int Method = 0;              // MetSeism
    float TotalTime = 0;         // TimeSei
    float TimeStep = 0.005f;     // DelTimeSei
    float LogDecrement = 0.125f; // LogDSei
    int MassMatrix = 2;          // TypeMmSeism
    float Alpha = 0.25f, Delta = 0.5f;
    int SolverItem = 0;          // SolverSei
    int SpectrumItem = 1;        // TypSumSpec - 1
    bool HigherModes = false;    // uOtbrFre
    int Combination = 0;         // TypSumForm
    float DsumTime = 0;          // TimeDsum
    float CommonDamping = 0;     // DempForFreqSei
    std::vector<TSeismParams> Uses;
    std::vector<TSeismDampRow> Damping;
};

// The statics list item of a stored uStaSei; another value gives item 1.
int StaticsItemOfUStaSei(std::int32_t value);
std::int32_t UStaSeiOfItem(int item);

TSeismSettings LoadSeismSettings(const TPipeline& pipeline);
// The friction box follows uTrenSeism with direct integration and the modal
// analysis' option otherwise.
bool SeismFrictionShown(int method, const TPipeline& pipeline);
// Replaces the records of use and the damping list, writes the settings.
void StoreSeismSettings(const TSeismSettings& settings, TPipeline& pipeline);
// Reals compared exactly; the friction box does not count.
bool IsSeismChanged(const TSeismSettings& settings, const TPipeline& pipeline);

// "%d. Спектр (%d) проекции" and the others for line position and action
// number; "Отсутствует воздействие" when the action does not exist.
std::string SeismUseCaption(const TPipeline& pipeline, int position, std::int32_t action);
// The action's kind, 0 when it does not exist.
std::int32_t SeismUseKind(const TPipeline& pipeline, std::int32_t action);

// The refusal of a chosen line's angles and scales, or empty. All three
// scales count, also those the action does not use; angles only for an
// action by modulus.
std::string CheckSeismUse(const TSeismParams& use, bool byModulus);

// The row before which a mode's damping is inserted to keep the rows
// ascending: the first row whose mode is not below it, or the end.
std::size_t DampInsertPosition(const std::vector<TSeismDampRow>& rows, std::int32_t mode);
// Replaces the damping of the mode's row or inserts a row in order; answers
// the row's index.
std::size_t SetModeDamping(std::vector<TSeismDampRow>& rows, std::int32_t mode, float damping);

// The panel of mode damping is shown for summation by modes with CQC, DSUM
// or Rosenblueth; the earthquake's duration for DSUM and Rosenblueth.
bool SeismShowsCombination(int spectrumItem);
bool SeismShowsDamping(int spectrumItem, int combination);
bool SeismShowsDsumTime(int combination);

// The first chosen action that is an accelerogram; false when none.
bool SeismUsesAccelerogram(const TSeismSettings& settings, const TPipeline& pipeline);
