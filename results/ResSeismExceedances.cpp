// The seismic sections of the listing: the criteria exceedances of the
// maxima and the check by the seismic margin method against the statics.
#include "ResSeism.h"

#include "Pipeline.h"
#include "ResStac.h"
#include "ResultListing.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// 72 bytes in CP1251.
const char* const SeismicBanner = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СЕЙСМ) -------------\n\n";

// Pair[0] is the computed value and pair[1] its limit. A limit of 0 means that there is nothing to
// test against, so {-0.1, 0.2} counts as below zero while {-0.1, 0} does not.
bool BelowZero(const float pair[2])
{
    return pair[1] != 0.0f && pair[0] < 0.0f;
}

// The test is strict: with a limit of 0.2 a value of 0.15 fails and 0.2 passes. Negative values
// pass this test too, so the caller has to ask BelowZero first to tell the two cases apart.
bool BelowLimit(const float pair[2])
{
    return pair[1] != 0.0f && pair[1] > pair[0];
}
} // namespace

void TResSeism::WriteExceedanceSection(const char* listingPath)
{
    // Both tallies are cleared before the listing is opened. If it cannot be opened, the count
    // therefore reads 0 and not the result of an earlier section.
    ExceedanceCount = 0;
    StageTally = {};
    AppendToListing(listingPath, [this](std::FILE* stream, bool existed) {
        WriteSectionBanner(stream, existed, SeismicBanner);
        const std::int32_t setting = Pipeline != nullptr ? Pipeline->uStaSei : 0;
        if (setting == 3 || setting == 7)
            WriteStressExceedances(stream);
        // Only the run with the first static stage has allowables to test.
        if (setting != 3) {
            std::fputs("[СЕЙСМ] Допускаемые напряжения не вычислены: напряжения проверяются только в полном сейсмическом "
                       "расчёте (этап 1 статики + сейсмика), проверка не выполнялась.\n",
                       stream);
            ++StageTally.Unchecked;
        }
        // The support check does not depend on the setting, so it also runs when the stresses were
        // left unchecked. The caption starts as an empty string, which keeps it printable even if
        // no name is written into it.
        for (std::int32_t i = 0; i < ActionCount; ++i) {
            const TResultSelector item{0, i, -1, ActionCount};
            char caption[ItemNameSize] = "";
            GetSupportLoadItemName(item, caption, false);
            CheckSupportCriteria(item, caption, stream);
        }
        // The closing has to come last, since it reports the count and the tally gathered by the
        // steps above.
        WriteSectionClosing(stream, ExceedanceCount, StageTally);
    });
}

void TResSeism::WriteStressExceedances(std::FILE* stream)
{
    if (stream == nullptr || Pipeline == nullptr || Pipeline->uStaSei != 3)
        return;
    for (const std::int32_t sub : {1, 2}) {
        // The action index is one past the last action: with 3 actions the selector is {0, 3, sub,
        // 3}. It addresses the maximum over all actions and not a step of one of them.
        const TResultSelector item{0, ActionCount, sub, ActionCount};
        char caption[ItemNameSize] = "";
        GetStressItemName(item, caption, true);
        // A failed read leaves the arrays as they were. Going on would test the stresses of the
        // previous pass under this caption.
        if (!ReadStresses(item))
            continue;
        // This test must precede the tee loop: with every allowable at 0, each tee with a value of
        // 0 or more would be listed as an exceedance.
        if (!HasAnyAllowable(*this)) {
            char tag[24];
            std::snprintf(tag, sizeof tag, " (STRESS%d)", sub - 1);
            WriteUncheckedStressLine(stream, "СЕЙСМ", caption, tag);
            ++StageTally.Unchecked;
            continue;
        }
        ++StageTally.Checked;
        ForEachPointPair(*this, [&](const TSuperElement& run, std::int32_t section, bool elbowMiddle,
                                    const float left[2], const float right[2]) {
            // One line is written per point, even when both of its sides reach the allowable.
            if (!ReachesAllowable(left) && !ReachesAllowable(right))
                return;
            WritePointPlace(stream, "СЕЙСМ", run.GetNumber(), section, elbowMiddle);
            std::fprintf(stream, "Превышение допускаемого напряжения. %s (STRESS%d)\n", caption, sub - 1);
            ++ExceedanceCount;
        });
        // A tee is tested whatever its allowable: one without is listed.
        for (const TTeeResult& tee : Tees)
            if (tee.Value >= tee.Allowable) {
                // Equality already counts: 150 against 150 is listed, 149.9 is not.
                std::fprintf(stream, "[СЕЙСМ] Узел №%d. Превышение допускаемого напряжения. %s (STRESS%d)\n",
                             tee.NodeNumber, caption, sub - 1);
                ++ExceedanceCount;
            }
    }
}

void TResSeism::WriteMarginCheckSection(const char* listingPath)
{
    ExceedanceCount = 0;
    StageTally = {};
    AppendToListing(listingPath, [this](std::FILE* stream, bool existed) {
        WriteSectionBanner(stream, existed, SeismicBanner);
        // The static results share this set's base path. The object stays alive for the whole
        // loop, because the margins of each action are computed from the stresses it holds.
        TResStac statics(BasePath, Document);
        // Without the static stresses of the reference stage there is nothing to compare.
        // A check that could not be made is told, so that the closing does
        // not read as a pass.
        const auto unchecked = [&](const char* reason, std::int32_t action) {
            // The text numbers actions from 1 and the tag from 0, so the first action appears as
            // №1 (MGS0).
            std::fprintf(stream, "[СЕЙСМ] %s: критерии МГС не проверялись. Воздействие №%d (MGS%d)\n", reason, action + 1,
                         action);
            ++StageTally.Unchecked;
        };
        if (!statics.ReadStresses({1, statics.FindReferenceStressStage(), -1, 0})) {
            std::fputs("[СЕЙСМ] Напряжения статики для сравнения не найдены: критерии МГС не проверялись.\n", stream);
            ++StageTally.Unchecked;
        } else {
            const float scale = Pipeline != nullptr ? Pipeline->ZPGA : 1.0f;
            for (std::int32_t i = 0; i < ActionCount; ++i) {
                // The stresses are read anew for each action, because ComputeSeismicMargins
                // replaces them in this object's arrays with margins and limits.
                if (!ReadStresses({3, i, 2, ActionCount})) {
                    unchecked("Максимальные напряжения воздействия не найдены", i);
                    continue;
                }
                // The error is caught inside the loop, so an action whose margins cannot be
                // computed is reported with its reason and the following actions are still
                // checked.
                try {
                    ComputeSeismicMargins(statics, *this, scale, i);
                } catch (const CTextError& error) {
                    unchecked(error.what(), i);
                    continue;
                }
                // Margins need the static allowables: where there are none
                // every limit is 0 and the action is not tested.
                if (!HasAnyAllowable(*this)) {
                    std::fprintf(stream,
                                 "[СЕЙСМ] Допускаемые напряжения статики не вычислены (все равны 0): критерии МГС не "
                                 "проверялись. Воздействие №%d (MGS%d)\n",
                                 i + 1, i);
                    ++StageTally.Unchecked;
                    continue;
                }
                ++StageTally.Checked;
                WriteMarginExceedances(stream, i);
            }
        }
        WriteSectionClosing(stream, ExceedanceCount, StageTally, "критерии МГС");
    });
}

// Expects the arrays to hold the margins of this very action, as ComputeSeismicMargins leaves
// them; the action index serves only for the text. Called straight after ReadStresses, it would
// compare plain stresses.
void TResSeism::WriteMarginExceedances(std::FILE* stream, std::int32_t action)
{
    if (stream == nullptr)
        return;
    char caption[ItemNameSize];
    std::snprintf(caption, sizeof caption, "Воздействие №%d", action + 1);
    const char* const violated = "Нарушение критерия статической прочности.";
    const char* const small = "Интегральный параметр сейсмостойкости меньше максимального ускорения.";
    ForEachPointPair(*this, [&](const TSuperElement& run, std::int32_t section, bool elbowMiddle, const float left[2],
                                const float right[2]) {
        // The graver finding wins and only one text is written per point: with left {-0.1, 0.2}
        // and right {0.1, 0.2} the point is reported as violated, not as small.
        const char* text = BelowZero(left) || BelowZero(right)   ? violated
                           : BelowLimit(left) || BelowLimit(right) ? small
                                                                   : nullptr;
        if (text == nullptr)
            return;
        WritePointPlace(stream, "СЕЙСМ", run.GetNumber(), section, elbowMiddle);
        std::fprintf(stream, "%s %s (MGS%d)\n", text, caption, action);
        ++ExceedanceCount;
    });
    for (const TTeeResult& tee : Tees) {
        const char* text = tee.Value < 0.0f ? violated : tee.Allowable > tee.Value ? small : nullptr;
        if (text == nullptr)
            continue;
        std::fprintf(stream, "[СЕЙСМ] Узел №%d. %s %s (MGS%d)\n", tee.NodeNumber, text, caption, action);
        ++ExceedanceCount;
    }
}
