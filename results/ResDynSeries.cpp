// The histories of the dynamic results at a section, their tables and the
// exceedance section of the listing.
#include "ResDyn.h"

#include <algorithm>

#include "PipelineDoc.h"
#include "ResultListing.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
// 70 bytes in CP1251.
const char* const DynamicBanner = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ДИН) -------------\n\n";
} // namespace

// The reader finds its records through StepRecordOffset, so it covers time steps and never the
// maximum. The callback holds this object's pointer, so the reader must not outlive it. Without
// header words it is given 0 steps.
TSeriesReader TResDyn::SeriesOf(TDynRecordKind kind, std::int32_t sub) const
{
    return TSeriesReader(*this, MainFile, HeaderWords.empty() ? 0 : KindSteps(kind, sub),
                         [this, kind, sub](std::int32_t step) { return StepRecordOffset(kind, sub, step); });
}

// The point is found by the section's run and its index there; a null section gives an empty
// series. Velocities and accelerations go the same way.
std::vector<TSixValues> TResDyn::ReadDisplacementSeries(const TSection* section, bool local)
{
    if (section == nullptr)
        return {};
    return SeriesOf(DynDisplacements, -1).Points(section->GetRun(), section->GetIndex(), local);
}

std::vector<TSixValues> TResDyn::ReadVelocitySeries(const TSection* section, bool local)
{
    if (section == nullptr)
        return {};
    return SeriesOf(DynVelocities, -1).Points(section->GetRun(), section->GetIndex(), local);
}

std::vector<TSixValues> TResDyn::ReadAccelerationSeries(const TSection* section, bool local)
{
    if (section == nullptr)
        return {};
    return SeriesOf(DynAccelerations, -1).Points(section->GetRun(), section->GetIndex(), local);
}

std::vector<TSectionForces> TResDyn::ReadElementForceSeries(const TSuperElement* run, std::int32_t section, bool global)
{
    return SeriesOf(DynForces, -1).ElementForces(run, section, global);
}

// The kind is checked first because it picks the step count and the place within the step; outside
// 0 to 2 the series is empty.
std::vector<TStressPairs> TResDyn::ReadStressSeries(std::int32_t kind, const TSection* section)
{
    if (kind < 0 || kind > 2)
        return {};
    return SeriesOf(DynStresses, kind).Stresses(section, true);
}

// The same element's record in step j lies at the result plus j * stepSize: with a step size of
// 816, step 5 is 4080 bytes further on. Test the result first, since stepSize is 0 when no record
// is found.
std::int64_t TResDyn::SectionForceOffset(const TSection* section, std::int64_t& stepSize) const
{
    const std::int64_t at = SeriesOf(DynForces, -1).LeftForceOffset(section);
    stepSize = at >= 0 ? StepSize() : 0;
    return at;
}

std::vector<TSixValues> TResDyn::ReadSupportReactionSeries(const TSection* section)
{
    std::vector<TSixValues> series =
        SeriesOf(DynForces, -1).ForceJump(section, [this](const TSection* end, std::int64_t& stepSize) {
            return SectionForceOffset(end, stepSize);
        });
    // Must follow ForceJump, as it turns the finished series in place.
    TurnIntoSupportAxes(section, series);
    return series;
}

// --- tables ---

bool TResDyn::WriteTableHead(std::FILE* stream, const TSection* section, const char* title, const char* quantity)
{
    // Tested before any output, so false means nothing was written. The table writers rely on it:
    // they use the section afterwards without a check of their own.
    if (stream == nullptr || section == nullptr || section->GetRun() == nullptr)
        return false;
    std::fputs(title, stream);
    std::fprintf(stream, "%s%s\n", Document != nullptr ? Document->GetFolder().c_str() : "",
                 Document != nullptr ? Document->GetName().c_str() : "");
    WriteTableSectionLine(stream, quantity, section);
    return true;
}

void TResDyn::WriteDisplacementTable(std::FILE* stream, const TSection* section)
{
    if (!WriteTableHead(stream, section, "Результаты динамического расчета.\n", "Перемещения"))
        return;
    const std::vector<TSixValues> series = ReadDisplacementSeries(section, false);
    // The index in the series is the time step, so it gives the row's time too. An empty series
    // leaves the heading alone.
    for (std::size_t j = 0; j < series.size(); ++j)
        WriteSixValueRow(stream, static_cast<std::int32_t>(j), StepTime(static_cast<std::int32_t>(j)), series[j]);
}

void TResDyn::WriteForceTable(std::FILE* stream, const TSection* section)
{
    if (!WriteTableHead(stream, section, "Результаты динамического расчета\n", "Усилия"))
        return;
    // Global axes are asked for, so both halves of a row share one frame.
    const std::vector<TSectionForces> series = ReadElementForceSeries(section->GetRun(), section->GetIndex(), true);
    for (std::size_t j = 0; j < series.size(); ++j)
        WriteForceRow(stream, static_cast<std::int32_t>(j), StepTime(static_cast<std::int32_t>(j)), series[j]);
}

void TResDyn::WriteStressTable(std::FILE* stream, const TSection* section)
{
    static const char* const Titles[3] = {"Чистая динамика.\n", "Статика + динамика.\n", "Статика - динамика.\n"};
    if (!WriteTableHead(stream, section, "Результаты динамического расчета.\n", "Напряжения"))
        return;
    for (std::int32_t kind = 0; kind < 3; ++kind) {
        // An absent kind is skipped together with its title.
        if (StressSteps[kind] == 0)
            continue;
        std::fputs(Titles[kind], stream);
        const std::vector<TStressPairs> series = ReadStressSeries(kind, section);
        for (std::size_t j = 0; j < series.size(); ++j)
            WriteStressPairRow(stream, static_cast<std::int32_t>(j), StepTime(static_cast<std::int32_t>(j)), series[j]);
    }
}

// --- the exceedance section ---

void TResDyn::WriteExceedanceSection(const char* listingPath)
{
    // Both tallies start afresh, so a second call does not add to the first. The closing prints
    // them and therefore comes after the stress pass.
    ExceedanceCount = 0;
    StageTally = {};
    AppendToListing(listingPath, [this](std::FILE* stream, bool existed) {
        WriteSectionBanner(stream, existed, DynamicBanner);
        WriteStressExceedances(stream);
        WriteSectionClosing(stream, ExceedanceCount, StageTally);
    });
}

void TResDyn::WriteStressExceedances(std::FILE* stream)
{
    // The first stress record of the maximum part, whichever kind it holds.
    const std::int32_t first = StressSteps[0] != 0 ? 0 : StressSteps[1] != 0 ? 1 : 2;
    // Used as the item, the step count selects the maximum. With StressSteps 0, 100, 100 kind 1 is
    // read at item 100; with no stresses at all, kind 2 at item 0, which is refused.
    const std::int32_t maximum = std::max({StressSteps[0], StressSteps[1], StressSteps[2]});
    if (stream == nullptr)
        return;
    // A file without stresses checked nothing, which the closing must say.
    if (!ReadStresses({0, maximum, first, 0})) {
        std::fputs("[ДИН] Напряжения в файле результатов не найдены: напряжения не проверялись. Максимум.\n", stream);
        ++StageTally.Unchecked;
        return;
    }
    // ReadStresses has by now replaced the stresses loaded before. With no allowable there is
    // nothing to compare, so the stage counts as unchecked, not as passed.
    if (!HasAnyAllowable(*this)) {
        WriteUncheckedStressLine(stream, "ДИН", "Максимум.", "");
        ++StageTally.Unchecked;
        return;
    }
    ++StageTally.Checked;
    ForEachPointPair(*this, [&](const TSuperElement& run, std::int32_t section, bool elbowMiddle, const float left[2],
                                const float right[2]) {
        // A pair gives one line and one count even when both sides reach their allowable.
        if (!ReachesAllowable(left) && !ReachesAllowable(right))
            return;
        WritePointPlace(stream, "ДИН", run.GetNumber(), section, elbowMiddle);
        std::fputs("Превышение допускаемого напряжения. Максимум.\n", stream);
        ++ExceedanceCount;
    });
    // A tee is tested whatever its allowable: one without is listed.
    for (const TTeeResult& tee : Tees)
        if (tee.Value >= tee.Allowable) {
            // Reaching the allowable is enough: 150 against 150 is listed. Tees add to the same
            // count as the point pairs.
            std::fprintf(stream, "[ДИН] Узел №%d. Превышение допускаемого напряжения. Максимум\n", tee.NodeNumber);
            ++ExceedanceCount;
        }
}
