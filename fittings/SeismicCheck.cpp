// The seismic strength check of a fitting: the envelope of one seismic
// action's equivalent stress over its time steps, or over the sign
// combinations of its summed modes, alone or with a static state, in the
// view's show.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "GridDoc.h"
#include "OrvElement.h"
#include "OrvFittings.h"
#include "ProgressCallback.h"
#include "Show.h"
#include "ShowSE.h"
#include "SignPattern.h"

namespace {

// These two kinds have their modes summed by squares; any other kind is taken step by step in
// time.
bool IsSpectrumAction(std::int32_t kind) { return kind == 11 || kind == 12; }

// False when the user asked to stop at this position.
bool Continue(std::int32_t steps, std::int32_t position)
{
    if (steps < 100 || ProgressCallback == nullptr)
        return true;
    // The early return for fewer than 100 steps keeps this divisor at 1 or more. With 250 steps it
    // is 2, so the callback is asked at every second position.
    const std::int32_t every = steps / 100;
    return position % every != 0 || ProgressCallback(nullptr, nullptr, steps, position) != 0;
}

} // namespace

// The component results are combined for each step or mode, with the static state added where one
// applies, and the equivalent stress is then taken and its maximum kept in show. False means a bad
// action number, a missing scale or result, or a stop by the user. Once the loop has begun, show
// has been cleared and may hold only part of the envelope.
bool TOrvElement::ShowSeismicStrength(CShow& show, int action, bool relative, int combination, bool option,
                                      bool masked, bool operating, int signMode)
{
    std::vector<SEISM_LOAD*> actions;
    ForEachSeismicSet([&](SEISM_LOAD& set) { actions.push_back(&set); });
    if (action < 0 || static_cast<std::size_t>(action) >= actions.size())
        return false;
    SEISM_LOAD& set = *actions[static_cast<std::size_t>(action)];
    const std::int32_t measure = GetStressMeasure();
    // The operating check has no allowable, so asking for it as a relative result ends in false,
    // which also keeps h from dividing by zero below.
    const float h = operating ? 0.0f : GetSeismicAllowable(action);
    if (h == 0.0f && relative)
        return false;
    if (GetKind() == FittingJoint && FormCode == 1)
        masked = false;
    float g = 1.0f;
    if (NormCode == 2) {
        // Written as a negation, the test also refuses a NaN.
        if (!(TD2 > 0.0f))
            return false;
        g = 1.0f / TD2;
    }
    // Both scalings travel in the component factors: under norm 2 with TD2 = 2 and an allowable of
    // 200, g is 0.0025.
    if (relative)
        g /= h;

    std::vector<std::unique_ptr<CShowSE>> owned;
    std::vector<CShowSE*> parts;
    if (!ReadComponentResults(owned, parts))
        return false;

    // The working shows take the view's images, so that they pair point by point.
    CShow statics, step, sum;
    statics.CopyFrom(show);
    step.CopyFrom(show);
    sum.CopyFrom(show);
    const bool withStatic = combination == 131 || combination == 132;
    const float sign = combination == 132 ? -1.0f : 1.0f;
    const STAC_LOAD* staticLoad = nullptr;
    // When no such load is found the pointer stays null and the check goes on with the seismic
    // action alone, even for combinations 131 and 132.
    if (withStatic)
        staticLoad = operating ? FindStaticLoadByStage(NormOption == 2 ? 21 : 2, 0) : FindStaticLoadByStage(1, 0);
    if (staticLoad != nullptr) {
        float factors[10];
        std::fill(factors, factors + 10, g);
        if (!CombineItemLoad(staticLoad, factors, parts, statics, option, masked))
            return false;
    }
    float factors[10];
    std::fill(factors, factors + 10, g);
    // The seismic action leaves out the first two components, while the static state above uses
    // all ten.
    factors[0] = factors[1] = 0.0f;

    const std::int32_t steps = set.GetCount();
    if (ProgressCallback != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text,
                      IsSpectrumAction(set.ActionKind) ? "Воздействие №%d (спектр)" : "Воздействие №%d (акселерограмма)",
                      action + 1);
        ProgressCallback("Оценка сейсмической прочности", text, steps, 0);
    }
    show.ClearPointValues();

    if (!IsSpectrumAction(set.ActionKind)) {
        for (std::int32_t j = 0; j < steps; ++j) {
            if (!Continue(steps, j + 1))
                return false;
            if (!CombineItemLoad(&set.GetItemLoad(j), factors, parts, step, option, masked))
                return false;
            if (staticLoad != nullptr) {
                // The static state is added to the components before the equivalent stress is
                // taken, because equivalent stresses of separate states do not add up.
                sum.SetLinearCombination(statics, step, 1.0f, sign);
                MaxEquivalentStress(measure, masked, option, sum);
                show.MaxPointValue(sum);
            } else {
                MaxEquivalentStress(measure, masked, option, step);
                show.MaxPointValue(step);
            }
        }
        return true;
    }

    // Spectrum: the modes summed by their squares; under sign mode 1 every
    // point keeps the signs of its largest mode.
    sum.ClearPointValues();
    // sum still holds what CopyFrom took from the view, so it is emptied before the squares are
    // gathered.
    sum.ResetEnvelope();
    for (std::int32_t j = 1; j <= steps; ++j) {
        if (!Continue(steps, j))
            return false;
        if (!CombineItemLoad(&set.GetItemLoad(j - 1), factors, parts, step, option, masked))
            return false;
        MaxEquivalentStress(measure, masked, option, step);
        if (signMode == 1)
            sum.UpdateEnvelope(step);
        sum.AddSquares(step);
    }
    // Squaring loses the sign: modes of 3 and -4 give 5, and sign mode 1 then restores the minus
    // of the larger one, giving -5.
    sum.TakeSquareRoots();
    if (signMode == 1)
        sum.ApplyEnvelopeSigns();
    if (staticLoad != nullptr && signMode == 2) {
        // The 64 patterns are 2 to the power 6, the sign choices of six values; signs has room for
        // six characters and a terminator. The static state is combined with a fixed +1, so 131
        // and 132 run alike here.
        for (std::int32_t pattern = 0; pattern < 64; ++pattern) {
            char signs[7];
            FormatSignPattern(pattern, signs);
            sum.ApplySignPattern(signs);
            step.SetLinearCombination(statics, sum, 1.0f, 1.0f);
            MaxEquivalentStress(measure, masked, option, step);
            show.MaxPointValue(step);
        }
    } else if (staticLoad != nullptr) {
        show.SetLinearCombination(statics, sum, 1.0f, sign);
        MaxEquivalentStress(measure, masked, option, show);
    } else {
        show.CopyPointValues(sum);
        MaxEquivalentStress(measure, masked, option, show);
    }
    return true;
}
