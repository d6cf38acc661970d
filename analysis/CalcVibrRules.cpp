/*
 * Translates between the pipeline's vibration fields and the window's settings, without touching
 * any control. Two offsets hold in both directions: KindItem is NRVib minus one, and the line at
 * index i stands for mode i + 1. Friction is shown from one of two pipeline fields, depending on
 * the method, but written to only one of them.
 */
#include "CalcVibrRules.h"

#include <algorithm>

#include "Pipeline.h"
#include "TextTools.h"

namespace {
bool IsStored(const TPipeline& pipeline, std::int32_t mode)
{
    for (std::int32_t stored : pipeline.VibrModes)
        if (stored == mode)
            return true;
    return false;
}
} // namespace

TVibrModeList VibrModeLines(const std::vector<float>* frequencies, const TPipeline& pipeline)
{
    TVibrModeList list;
    std::string line;
    if (frequencies != nullptr) {
        for (std::size_t i = 0; i < frequencies->size(); ++i) {
            const int mode = static_cast<int>(i) + 1;
            FormatToString(line, "%3d. f = %6.3f Гц", mode, static_cast<double>((*frequencies)[i]));
            list.Lines.push_back(line);
            list.Ticked.push_back(IsStored(pipeline, mode));
        }
        return list;
    }
    // Stored modes 2 and 5 give last = 5, hence five unticked lines.
    std::int32_t last = 0;
    for (std::int32_t stored : pipeline.VibrModes)
        last = std::max(last, stored);
    for (int mode = 1; mode <= last; ++mode) {
        FormatToString(line, "%3d. Форма не посчитана", mode);
        list.Lines.push_back(line);
        list.Ticked.push_back(false);
    }
    // With no stored modes there are no lines, and the empty list stays enabled.
    list.Enabled = list.Lines.empty();
    return list;
}

// The full method has its own friction flag; the expansion by modes shows the one in uTrenOtrZaz.
bool VibrFrictionShown(int method, const TPipeline& pipeline)
{
    return (method != 0 ? pipeline.uTrenVibr : pipeline.uTrenOtrZaz) != 0;
}

TVibrSettings LoadVibrSettings(const TPipeline& p, const TVibrModeList& list)
{
    TVibrSettings s;
    s.KindItem = p.NRVib - 1;
    s.Method = p.MetVibr;
    s.Modes = p.cFormVib;
    s.ServiceLife = p.SrokVib;
    s.LogDecrement = p.LogDVib;
    s.Alpha = p.AlphaVibr;
    s.Delta = p.DeltaVibr;
    s.MassMatrix = p.TypeMmVibr;
    s.SolverItem = p.SolverVib;
    s.Friction = VibrFrictionShown(p.MetVibr, p);
    s.Ticked = list.Ticked;
    return s;
}

void StoreVibrSettings(const TVibrSettings& s, TPipeline& p)
{
    p.NRVib = s.KindItem + 1;
    p.cFormVib = s.Modes;
    p.SrokVib = s.ServiceLife;
    p.LogDVib = s.LogDecrement;
    p.AlphaVibr = s.Alpha;
    p.DeltaVibr = s.Delta;
    p.MetVibr = s.Method;
    p.TypeMmVibr = s.MassMatrix;
    p.SolverVib = s.SolverItem;
    // The old list must go first, since Append only adds. Ticks at indices 0 and 3 store modes 1
    // and 4, in ascending order.
    p.VibrModes.Clear();
    for (std::size_t i = 0; i < s.Ticked.size(); ++i)
        if (s.Ticked[i])
            p.VibrModes.Append(static_cast<std::int32_t>(i) + 1);
    // Under the expansion the box mirrors uTrenOtrZaz, so storing it would overwrite the full
    // method's own flag with a foreign value.
    if (s.Method != 0)
        p.uTrenVibr = s.Friction ? 1 : 0;
}

// Numbers are compared exactly, without a tolerance, and the first difference ends the test.
bool IsVibrChanged(const TVibrSettings& s, const TPipeline& p)
{
    if (s.KindItem + 1 != p.NRVib || s.Modes != p.cFormVib || s.ServiceLife != p.SrokVib ||
        s.LogDecrement != p.LogDVib || s.Alpha != p.AlphaVibr || s.Delta != p.DeltaVibr || s.Method != p.MetVibr ||
        s.MassMatrix != p.TypeMmVibr || s.SolverItem != p.SolverVib)
        return true;
    if (s.KindItem == 0)
        for (std::size_t i = 0; i < s.Ticked.size(); ++i)
            if (s.Ticked[i] != IsStored(p, static_cast<std::int32_t>(i) + 1))
                return true;
    return false;
}

bool HasTickedMode(const TVibrSettings& s)
{
    return std::find(s.Ticked.begin(), s.Ticked.end(), true) != s.Ticked.end();
}
