/*
 * Moves the dynamic settings between the model and TDynSettings and tells whether the two differ.
 * The statics choice is the one value held in another form, and friction has two sources in the
 * model, picked by the method.
 */
#include "CalcDynRules.h"

#include "Pipeline.h"

namespace {
std::int32_t UStaDynOfItem(int item) { return item == 0 ? 5 : 6; }
} // namespace

bool DynFrictionShown(int method, const TPipeline& pipeline)
{
    return (method != 0 ? pipeline.uTrenDyn : pipeline.uTrenOtrZaz) != 0;
}

TDynSettings LoadDynSettings(const TPipeline& p)
{
    TDynSettings s;
    // 5 becomes item 0 and 6 becomes item 1; UStaDynOfItem turns them back.
    s.StaticsItem = p.uStaDyn - 5;
    s.Method = p.MetDyn;
    s.Modes = p.cFormDyn;
    s.TotalTime = p.TimeDyn;
    s.TimeStep = p.DelTimeDyn;
    s.LogDecrement = p.LogDDyn;
    s.OutputPoints = p.OutIntPtDyn != 0;
    s.Alpha = p.AlphaDyn;
    s.Delta = p.DeltaDyn;
    s.MassMatrix = p.TypeMmDyn;
    s.SolverItem = p.SolverDyn;
    s.Friction = DynFrictionShown(p.MetDyn, p);
    return s;
}

void StoreDynSettings(const TDynSettings& s, TPipeline& p)
{
    p.cFormDyn = s.Modes;
    p.uStaDyn = UStaDynOfItem(s.StaticsItem);
    p.OutIntPtDyn = s.OutputPoints ? 1 : 0;
    p.DelTimeDyn = s.TimeStep;
    p.TimeDyn = s.TotalTime;
    p.LogDDyn = s.LogDecrement;
    p.AlphaDyn = s.Alpha;
    p.DeltaDyn = s.Delta;
    p.MetDyn = s.Method;
    p.TypeMmDyn = s.MassMatrix;
    p.SolverDyn = s.SolverItem;
    // With method 0 the box shows uTrenOtrZaz, so writing it here would overwrite the
    // direct-integration option with the modal one.
    if (s.Method != 0)
        p.uTrenDyn = s.Friction ? 1 : 0;
}

bool IsDynChanged(const TDynSettings& s, const TPipeline& p)
{
    // The item is turned back first: item 0 is compared as 5.
    return s.Modes != p.cFormDyn || UStaDynOfItem(s.StaticsItem) != p.uStaDyn || s.TimeStep != p.DelTimeDyn ||
           s.TotalTime != p.TimeDyn || s.LogDecrement != p.LogDDyn || s.OutputPoints != (p.OutIntPtDyn != 0) ||
           s.Alpha != p.AlphaDyn || s.Delta != p.DeltaDyn || s.Method != p.MetDyn || s.MassMatrix != p.TypeMmDyn ||
           s.SolverItem != p.SolverDyn;
}
