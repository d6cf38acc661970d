/*
 * Copies the natural frequency settings between the model and the window's struct and decides,
 * without any window, whether they differ and whether they make sense together. Reals may be not
 * given, so comparisons go through IsRealNotGiven before any arithmetic one. Load, store and the
 * change test must name the same model fields to stay in step.
 */
#include "CalcFormRules.h"

#include "Item.h"
#include "Pipeline.h"

bool SameReal(float a, float b)
{
    const bool aNone = IsRealNotGiven(a), bNone = IsRealNotGiven(b);
    // If either is not given, the two match only when both are: not given against 5 is a
    // difference, as is not given against 0.
    return aNone || bNone ? aNone == bNone : a == b;
}

TFormSettings LoadFormSettings(const TPipeline& pipeline)
{
    TFormSettings s;
    s.Modes = pipeline.cForm;
    s.MinFre = pipeline.MinFre;
    s.MaxFre = pipeline.MaxFre;
    s.Block = pipeline.cBlock;
    s.Iterations = pipeline.cFormIter;
    s.Tolerance = pipeline.TolerFre;
    s.Shift = pipeline.Shift;
    s.Method = pipeline.MetFre;
    s.UnitItem = pipeline.EdIzmFreq;
    // Any nonzero value ticks the box, while storing writes back just 0 or 1.
    s.Friction = pipeline.uTrenOtrZaz != 0;
    s.SolverItem = pipeline.SolverFre;
    s.ScaleKx = pipeline.ScaleKx;
    s.ScaleKy = pipeline.ScaleKy;
    s.ScaleKz = pipeline.ScaleKz;
    return s;
}

void StoreFormSettings(const TFormSettings& s, TPipeline& pipeline)
{
    pipeline.cForm = s.Modes;
    pipeline.MinFre = s.MinFre;
    pipeline.MaxFre = s.MaxFre;
    pipeline.cBlock = s.Block;
    pipeline.cFormIter = s.Iterations;
    pipeline.TolerFre = s.Tolerance;
    pipeline.Shift = s.Shift;
    pipeline.MetFre = s.Method;
    pipeline.EdIzmFreq = s.UnitItem;
    pipeline.uTrenOtrZaz = s.Friction ? 1 : 0;
    pipeline.SolverFre = s.SolverItem;
    pipeline.ScaleKx = s.ScaleKx;
    pipeline.ScaleKy = s.ScaleKy;
    pipeline.ScaleKz = s.ScaleKz;
}

bool IsFormChanged(const TFormSettings& s, const TPipeline& p)
{
    // Reals go through SameReal, so an edit left empty over a setting not given is no change.
    return s.Modes != p.cForm || !SameReal(s.MinFre, p.MinFre) || !SameReal(s.MaxFre, p.MaxFre) ||
           s.Block != p.cBlock || s.Iterations != p.cFormIter || !SameReal(s.Tolerance, p.TolerFre) ||
           !SameReal(s.Shift, p.Shift) || s.UnitItem != p.EdIzmFreq || s.Friction != (p.uTrenOtrZaz > 0) ||
           s.SolverItem != p.SolverFre || !SameReal(s.ScaleKx, p.ScaleKx) || !SameReal(s.ScaleKy, p.ScaleKy) ||
           !SameReal(s.ScaleKz, p.ScaleKz);
}

bool IsFrequencyRangeValid(float minFre, float maxFre)
{
    const bool noMin = IsRealNotGiven(minFre), noMax = IsRealNotGiven(maxFre);
    // One bound alone is refused. With both missing the range counts as valid, and IsNothingToFind
    // decides whether the number of modes makes up for it.
    if (noMin || noMax)
        return noMin == noMax;
    // Strict: 10 to 10 is refused, 0 to 10 accepted.
    return maxFre > minFre;
}

bool IsNothingToFind(const TFormSettings& s)
{
    return s.Modes == IntNotGiven && IsRealNotGiven(s.MinFre) && IsRealNotGiven(s.MaxFre);
}

bool NeedsFrictionForBuriedRuns(const TFormSettings& s, const TPipeline& pipeline)
{
    return !s.Friction && pipeline.HasBuriedRuns();
}
