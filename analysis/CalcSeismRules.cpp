/*
 * Converts between the pipeline's stored seismic fields and the TSeismSettings value the window
 * edits, and decides what the window shows and accepts. LoadSeismSettings copies the values out,
 * StoreSeismSettings replaces them, and IsSeismChanged loads afresh and compares, so a new setting
 * has to be added to all three. Action numbers are one-based and resolved by SeismUseKind, on
 * which the captions and the accelerogram test rest.
 */
#include "CalcSeismRules.h"

#include "TextTools.h"
#include "Pipeline.h"
#include "SeismAffect.h"

namespace {
// Indexed by list item. Both converters read this one table, which keeps them inverse to each
// other for 2, 3 and 7.
constexpr std::int32_t kUStaSei[3] = {2, 3, 7};

bool SameUse(const TSeismParams& a, const TSeismParams& b)
{
    return a.ActionNumber == b.ActionNumber && a.Angle1 == b.Angle1 && a.Angle2 == b.Angle2 && a.Angle3 == b.Angle3 &&
           a.Scale1 == b.Scale1 && a.Scale2 == b.Scale2 && a.Scale3 == b.Scale3;
}
} // namespace

// A value outside the table falls back to item 1: 5 loads as item 1, which UStaSeiOfItem turns
// into 3.
int StaticsItemOfUStaSei(std::int32_t value)
{
    for (int i = 0; i < 3; ++i)
        if (kUStaSei[i] == value)
            return i;
    return 1;
}

std::int32_t UStaSeiOfItem(int item) { return item >= 0 && item < 3 ? kUStaSei[item] : kUStaSei[1]; }

bool SeismFrictionShown(int method, const TPipeline& pipeline)
{
    return (method != 0 ? pipeline.uTrenSeism : pipeline.uTrenOtrZaz) != 0;
}

TSeismSettings LoadSeismSettings(const TPipeline& p)
{
    TSeismSettings s;
    s.Modes = p.cFormSei;
    s.StaticsItem = StaticsItemOfUStaSei(p.uStaSei);
    s.OutputSteps = p.OutIntPtSei != 0;
    s.Method = p.MetSeism;
    s.Friction = SeismFrictionShown(p.MetSeism, p);
    s.TotalTime = p.TimeSeiTotal;
    s.TimeStep = p.DelTimeSeiStep;
    s.LogDecrement = p.LogDSei;
    s.MassMatrix = p.TypeMmSeism;
    s.Alpha = p.AlphaSeism;
    s.Delta = p.DeltaSeism;
    s.SolverItem = p.SolverSei;
    // Stored values count from 1 and list items from 0: a 2 loads as item 1, and
    // StoreSeismSettings adds the 1 back.
    s.SpectrumItem = p.TypSumSpec - 1;
    s.HigherModes = p.uOtbrFre != 0;
    s.Combination = p.TypSumForm;
    s.DsumTime = p.TimeDsum;
    s.CommonDamping = p.DempForFreqSei;
    // The settings get copies, so edits in the window do not touch the pipeline, and
    // StoreSeismSettings can empty this list before reading them.
    for (const TSeismParams* use : p.SeismParamsList) {
        TSeismParams copy;
        copy.Init();
        copy.Assign(*use);
        s.Uses.push_back(copy);
    }
    for (const TSeismDamping* row : p.FrequencyList)
        s.Damping.push_back({row->ModeNumber, row->Damping});
    return s;
}

void StoreSeismSettings(const TSeismSettings& s, TPipeline& p)
{
    p.SeismParamsList.DeleteAll();
    for (const TSeismParams& use : s.Uses) {
        auto* record = new TSeismParams();
        record->Init();
        record->Assign(use);
        p.SeismParamsList.Append(record);
    }
    p.cFormSei = s.Modes;
    p.uStaSei = UStaSeiOfItem(s.StaticsItem);
    p.OutIntPtSei = s.OutputSteps ? 1 : 0;
    p.MetSeism = s.Method;
    // For method 0 the friction shown is uTrenOtrZaz, a different flag, so uTrenSeism keeps its
    // value.
    if (s.Method != 0)
        p.uTrenSeism = s.Friction ? 1 : 0;
    p.TimeSeiTotal = s.TotalTime;
    p.DelTimeSeiStep = s.TimeStep;
    p.LogDSei = s.LogDecrement;
    p.TypeMmSeism = s.MassMatrix;
    p.AlphaSeism = s.Alpha;
    p.DeltaSeism = s.Delta;
    p.SolverSei = s.SolverItem;
    p.TypSumSpec = s.SpectrumItem + 1;
    p.uOtbrFre = s.HigherModes ? 1 : 0;
    p.TypSumForm = s.Combination;
    p.TimeDsum = s.DsumTime;
    p.DempForFreqSei = s.CommonDamping;
    p.FrequencyList.DeleteAll();
    for (const TSeismDampRow& row : s.Damping)
        p.FrequencyList.Append(new TSeismDamping{row.Mode, row.Damping});
}

bool IsSeismChanged(const TSeismSettings& s, const TPipeline& p)
{
    const TSeismSettings m = LoadSeismSettings(p);
    // The statics item is compared by its stored value: a 5 in the pipeline loads as item 1, which
    // gives 3, and 3 against 5 reports a change. The sizes are compared here too, so the loop
    // below can index both vectors.
    if (s.Modes != m.Modes || s.TimeStep != m.TimeStep || s.TotalTime != m.TotalTime ||
        s.LogDecrement != m.LogDecrement || UStaSeiOfItem(s.StaticsItem) != p.uStaSei ||
        s.SpectrumItem != m.SpectrumItem || s.Combination != m.Combination || s.HigherModes != m.HigherModes ||
        s.OutputSteps != m.OutputSteps || s.Alpha != m.Alpha || s.Delta != m.Delta || s.Method != m.Method ||
        s.MassMatrix != m.MassMatrix || s.SolverItem != m.SolverItem || s.CommonDamping != m.CommonDamping ||
        s.DsumTime != m.DsumTime || s.Uses.size() != m.Uses.size() || s.Damping != m.Damping)
        return true;
    for (std::size_t i = 0; i < s.Uses.size(); ++i)
        if (!SameUse(s.Uses[i], m.Uses[i]))
            return true;
    return false;
}

std::int32_t SeismUseKind(const TPipeline& pipeline, std::int32_t action)
{
    // 0 also answers for a number out of range, so callers need to test the kind alone.
    if (action <= 0 || action > pipeline.SeismAffects.GetCount())
        return 0;
    const TSeismAffect* affect = pipeline.SeismAffects.At(action - 1);
    return affect != nullptr ? affect->Kind : 0;
}

std::string SeismUseCaption(const TPipeline& pipeline, int position, std::int32_t action)
{
    const std::int32_t kind = SeismUseKind(pipeline, action);
    // Each format takes the position, then the action: 2 and 5 with a projections spectrum give
    // "2. Спектр (5) проекции".
    const char* format = kind == SeismSpectrumProjections       ? "%d. Спектр (%d) проекции"
                         : kind == SeismSpectrumModulus         ? "%d. Спектр (%d) модуль"
                         : kind == SeismAccelerogramProjections ? "%d. Акселерограмма (%d) проекции"
                         : kind == SeismAccelerogramModulus     ? "%d. Акселерограмма (%d) модуль"
                                                                : nullptr;
    if (format == nullptr)
        return "Отсутствует воздействие";
    std::string caption;
    FormatToString(caption, format, position, action);
    return caption;
}

// An empty result means accepted. One nonzero value in a group is enough, so scales 0, 0, 1 pass.
// The angles are judged for modulus actions only.
std::string CheckSeismUse(const TSeismParams& use, bool byModulus)
{
    if (use.Scale1 == 0 && use.Scale2 == 0 && use.Scale3 == 0)
        return "Все масштабные коэффициенты нулевые!";
    if (byModulus && use.Angle1 == 0 && use.Angle2 == 0 && use.Angle3 == 0)
        return "Все значения углов нулевые!";
    return {};
}

// Expects rows in ascending order of mode. With 1, 3 and 7 present, a 5 goes to index 2 and a 9 to
// index 3, the end.
std::size_t DampInsertPosition(const std::vector<TSeismDampRow>& rows, std::int32_t mode)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Mode >= mode)
            return i;
    return rows.size();
}

// Looks through the rows for the same mode before inserting, so it adds no second row for a mode.
// The returned index is also the table row the window has to refresh.
std::size_t SetModeDamping(std::vector<TSeismDampRow>& rows, std::int32_t mode, float damping)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Mode == mode) {
            rows[i].Damping = damping;
            return i;
        }
    const std::size_t at = DampInsertPosition(rows, mode);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), TSeismDampRow{mode, damping});
    return at;
}

bool SeismShowsCombination(int spectrumItem) { return spectrumItem == 1; }

bool SeismShowsDamping(int spectrumItem, int combination)
{
    return SeismShowsCombination(spectrumItem) && IsDampedSummationMethod(combination);
}

bool SeismShowsDsumTime(int combination) { return combination == 4 || combination == 5; }

// An action that does not exist has kind 0 and does not count, and an empty list gives false.
bool SeismUsesAccelerogram(const TSeismSettings& settings, const TPipeline& pipeline)
{
    for (const TSeismParams& use : settings.Uses) {
        const std::int32_t kind = SeismUseKind(pipeline, use.ActionNumber);
        if (kind == SeismAccelerogramProjections || kind == SeismAccelerogramModulus)
            return true;
    }
    return false;
}
