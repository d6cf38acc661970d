/*
 * Reads how one quantity develops over the steps of a seismic action and prints such series as
 * text tables. Most series go through SeriesOf, which pairs a step count with a function giving
 * each step's record offset, so the result arrays stay untouched. Forces have a second source, the
 * listed-sections file, used by the raw and segment readers when the per-step output is off. Tee
 * and support series are built on these readers and then turned into the frame of the tee or
 * support. The tables fetch a series and label each row with a time or a modal frequency.
 */
#include "ResSeism.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "Section.h"
#include "Segment.h"
#include "Support.h"
#include "SuperElement.h"

namespace {
// Turns six values in place from global axes into those of the given element at its start (end 0)
// or its end (end 1). Only forces from the listed-sections file need this, since the other path
// asks its reader for element axes directly.
void ToFrame(float values[6], const TRunResult& run, std::int32_t element, int end)
{
    CVector3D e1, e2, e3;
    run.GetAxesAtPoint(element, end, e1, e2, e3, true);
    ToLocalSixValues(values, e1, e2, e3);
}
} // namespace

// Builds the reader that the other series methods share. An action outside the range or a stress
// kind outside 0 to 5 leaves the count at 0, which makes the series empty, so callers need not
// check the action first.
TSeriesReader TResSeism::SeriesOf(TSeismRecordKind kind, std::int32_t action, std::int32_t sub) const
{
    std::int32_t count = 0;
    if (action >= 0 && action < ActionCount) {
        const TSeismDescriptor& d = Actions[static_cast<std::size_t>(action)];
        switch (kind) {
        case SeismDisplacements: count = d.Displacement; break;
        case SeismVelocities: count = d.Velocity; break;
        case SeismAccelerations: count = d.Acceleration; break;
        case SeismForces: count = d.Force; break;
        case SeismStresses: count = sub >= 0 && sub < 6 ? d.Stress[sub] : 0; break;
        }
        // The cap keeps each step index below the step count of the action.
        count = std::min(count, GetStepCount(action));
    }
    // The kind, action and sub are captured by value, so the reader may be returned from here. It
    // also holds this object and its main file and must not outlive them.
    return TSeriesReader(*this, MainFile, count, [this, kind, action, sub](std::int32_t step) {
        return GetRecordOffset(kind, {0, step, sub, action});
    });
}

std::vector<TSixValues> TResSeism::ReadPointSeries(TSeismRecordKind kind, std::int32_t action,
                                                   const TSection* section, bool local)
{
    if (section == nullptr)
        return {};
    // The -1 stands for no stress kind; point records have none.
    return SeriesOf(kind, action, -1).Points(section->GetRun(), section->GetIndex(), local);
}

std::vector<TSixValues> TResSeism::ReadDisplacementSeries(std::int32_t action, const TSection* section, bool local)
{
    return ReadPointSeries(SeismDisplacements, action, section, local);
}

std::vector<TSixValues> TResSeism::ReadVelocitySeries(std::int32_t action, const TSection* section, bool local)
{
    return ReadPointSeries(SeismVelocities, action, section, local);
}

std::vector<TSixValues> TResSeism::ReadAccelerationSeries(std::int32_t action, const TSection* section, bool local)
{
    return ReadPointSeries(SeismAccelerations, action, section, local);
}

std::vector<TStressPairs> TResSeism::ReadStressSeries(std::int32_t action, std::int32_t kind, const TSection* section)
{
    if (kind < 0 || kind > 5)
        return {};
    return SeriesOf(SeismStresses, action, kind).Stresses(section, true);
}

std::vector<TSectionForces> TResSeism::ReadElementForceSeries(std::int32_t action, const TSuperElement* run,
                                                              std::int32_t section, bool global)
{
    return SeriesOf(SeismForces, action, -1).ElementForces(run, section, global);
}

// Takes the action and the point from 0 and returns the forces in global axes, as they are stored.
// An unlisted section, a closed file or an unknown action gives an empty series.
std::vector<TSectionForces> TResSeism::ReadListedSeries(std::int32_t runNumber, std::int32_t point, std::int32_t action)
{
    std::vector<TSectionForces> series;
    // The key packs the run number into the high half and the point into the low half: run 5,
    // point 2 gives 5 * 65536 + 2 = 327682. The shift is done unsigned, so that a large run number
    // cannot overflow a signed value.
    const std::int32_t code =
        static_cast<std::int32_t>((static_cast<std::uint32_t>(runNumber) << 16) | (static_cast<std::uint32_t>(point) & 0xFFFFu));
    const auto it = std::find(ListedSections.begin(), ListedSections.end(), code);
    if (!ListedFile.IsOpen() || it == ListedSections.end() || action < 0 ||
        static_cast<std::size_t>(action) >= ListedStepCounts.size())
        return series;
    const std::int64_t m = static_cast<std::int64_t>(ListedSections.size());
    std::int64_t stepsBefore = 0;
    // Actions may differ in their number of steps, so the steps of all earlier actions have to be
    // summed to find where this one begins.
    for (std::int32_t a = 0; a < action; ++a)
        stepsBefore += ListedStepCounts[static_cast<std::size_t>(a)];
    // Each step stores one record of 12 floats, 48 bytes, per listed section. With 3 sections,
    // step counts 10 and 20, action 1 and the second section: 12 + 24 + 8 = 44 bytes of header, 10
    // * 3 * 48 = 1440 for action 0 and 48 for the first section give 1532. The next step of the
    // same section follows 3 * 48 = 144 bytes later.
    const std::int64_t start = 12 + 8 * m + 4 * static_cast<std::int64_t>(ListedStepCounts.size()) +
                               stepsBefore * m * 48 + (it - ListedSections.begin()) * 48;
    series.resize(static_cast<std::size_t>(ListedStepCounts[static_cast<std::size_t>(action)]));
    for (std::size_t j = 0; j < series.size(); ++j) {
        float record[12];
        // A short read ends the series: none at all.
        if (!ReadFloatsAt(ListedFile, start + static_cast<std::int64_t>(j) * m * 48, record, 12))
            return {};
        std::copy(record, record + 6, series[j].Left);
        std::copy(record + 6, record + 12, series[j].Right);
    }
    return series;
}

// The action comes in from 1 and both readers count from 0, hence the action - 1. An action of 0
// becomes -1 and yields an empty series from either of them.
std::vector<TSectionForces> TResSeism::ReadRawSectionForceSeries(std::int32_t runNumber, std::int32_t section,
                                                                 std::int32_t action)
{
    const TSuperElement* run = Pipeline != nullptr ? Pipeline->FindRun(runNumber) : nullptr;
    if (run == nullptr)
        return {};
    // With per-step output on, the main file serves any section of the run; otherwise only listed
    // sections are found. Both branches give global axes, so a caller need not know the source.
    if (Pipeline->OutIntPtSei != 0)
        return ReadElementForceSeries(action - 1, run, section, true);
    return ReadListedSeries(runNumber, ResultPointOfSignedSection(*run, section), action - 1);
}

std::vector<TSixValues> TResSeism::ReadRawLeftForceSeries(std::int32_t runNumber, std::int32_t section,
                                                          std::int32_t action)
{
    const std::vector<TSectionForces> full = ReadRawSectionForceSeries(runNumber, section, action);
    std::vector<TSixValues> left(full.size());
    for (std::size_t j = 0; j < full.size(); ++j)
        std::copy(full[j].Left, full[j].Left + 6, left[j].Values);
    return left;
}

// The action counts from 0 here, unlike in ReadRawSectionForceSeries. The segment begins with the
// element after its start section and ends with the one before its end section, so the right half
// is taken at the start and the left half at the end.
std::vector<TSectionForces> TResSeism::ReadSegmentForceSeries(const TSegment* segment, std::int32_t action)
{
    const TSection* start = segment != nullptr ? segment->GetStartSection() : nullptr;
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    if (run == nullptr || Pipeline == nullptr || segment->GetEndIndex() < 0)
        return {};
    const std::int32_t first = segment->GetStartIndex();
    const std::int32_t end = segment->GetEndIndex();
    std::vector<TSectionForces> series;
    if (Pipeline->OutIntPtSei != 0) {
        series = ReadElementForceSeries(action, run, first, false);
        const std::vector<TSectionForces> atEnd = ReadElementForceSeries(action, run, end, false);
        for (std::size_t j = 0; j < series.size(); ++j) {
            // The order matters: the right half is saved into the left one before the loop below
            // overwrites it with the end forces.
            std::copy(series[j].Right, series[j].Right + 6, series[j].Left);
            // If the end series is shorter, its lacking steps are filled with zeros and the start
            // forces are kept.
            const float* endForces = j < atEnd.size() ? atEnd[j].Left : nullptr;
            for (int k = 0; k < 6; ++k)
                series[j].Right[k] = endForces != nullptr ? endForces[k] : 0.0f;
        }
        return series;
    }
    std::int64_t points = 0, elements = 0;
    const TRunResult* record = LocateRunRecord(*this, run, points, elements);
    if (record == nullptr || record->Elements.empty())
        return {};
    const std::int32_t p0 = ResultPointOfSignedSection(*run, first);
    const std::int32_t p1 = ResultPointOfSignedSection(*run, end);
    const std::vector<TSectionForces> a = ReadListedSeries(run->GetNumber(), p0, action);
    const std::vector<TSectionForces> b = ReadListedSeries(run->GetNumber(), p1, action);
    // Both series belong to the same action, so their lengths differ only when one of them could
    // not be read. A half-filled segment is not returned.
    if (a.empty() || b.size() != a.size())
        return {};
    const std::int32_t elementCount = static_cast<std::int32_t>(record->Elements.size());
    series.resize(a.size());
    for (std::size_t j = 0; j < a.size(); ++j) {
        std::copy(a[j].Right, a[j].Right + 6, series[j].Left);
        std::copy(b[j].Left, b[j].Left + 6, series[j].Right);
        // Element i joins points i and i + 1. The start point p0 takes the element after it and
        // the end point p1 the one before it: with 4 elements, p0 = 1 and p1 = 3 use elements 1
        // and 2. The bounds matter at the run's ends, where p0 = 4 falls back to element 3 and p1
        // = 0 to element 0.
        ToFrame(series[j].Left, *record, std::min(p0, elementCount - 1), 0);
        ToFrame(series[j].Right, *record, std::max(p1 - 1, 0), 1);
    }
    return series;
}

// Works in two passes, because the tee frame needs the directions of the first and the last run,
// known only after all three have been visited. When a later run gives no series, the result is
// false and out already holds the earlier runs' series, still in global axes; they are not to be
// used.
bool TResSeism::ReadTeeForceSeries(std::int32_t node, std::int32_t action, std::vector<TSixValues> out[3])
{
    std::vector<TSuperElement*> runs;
    if (Pipeline == nullptr || (Pipeline->FindTeeRunsAtNode(node, &runs, nullptr) & 0x1B) != 0 || runs.size() != 3)
        return false;
    CVector3D d[3];
    bool ends[3] = {};
    for (int k = 0; k < 3; ++k) {
        const TSuperElement* run = runs[static_cast<std::size_t>(k)];
        // A run that does not start at the node is taken to end there, so its last section is the
        // one at the node; otherwise it is section 0.
        ends[k] = run->GetStartNode() != node;
        const std::int32_t index = ends[k] ? run->GetLastIndex() : 0;
        out[k] = ReadRawLeftForceSeries(run->GetNumber(), index, action);
        if (out[k].empty())
            return false;
        CVector3D first, second, axis;
        run->GetSectionAxesAt(index, first, second, axis);
        // Away from the node.
        d[k] = ends[k] ? -axis : axis;
    }
    // The frame consists of the normal to the plane of branch and main line, the branch direction
    // and the direction of the first run, the last two pointing away from the node. The order of
    // the runs therefore decides the axes and their signs.
    const CVector3D e1 = CrossProduct(d[2], d[0]);
    for (int k = 0; k < 3; ++k)
        for (TSixValues& step : out[k]) {
            ToLocalSixValues(step.Values, e1, d[2], d[0]);
            // Values of runs ending at the node change sign, matching the axis reversed above, so
            // that all three runs follow one convention.
            if (ends[k])
                ScaleSixValues(step.Values, -1.0f);
        }
    return true;
}

std::vector<TSixValues> TResSeism::ReadSupportReactionSeries(std::int32_t action, const TSection* section)
{
    if (section == nullptr || action < 0 || action >= ActionCount)
        return {};
    // The callback supplies the record offset and the step size for each section ForceJump asks
    // about, which lets it follow other runs at a node as well.
    std::vector<TSixValues> series =
        SeriesOf(SeismForces, action, -1).ForceJump(section, [&](const TSection* end, std::int64_t& stepSize) {
            return SectionForceOffset(action, end, stepSize);
        });
    // The turn comes last, as forces of several runs can only be summed while they share the same
    // axes.
    TurnIntoSupportAxes(section, series);
    return series;
}

// Step j of the section lies at the returned offset plus j * stepSize. With a result of -1 the
// step size is 0, so test the offset before using either.
std::int64_t TResSeism::SectionForceOffset(std::int32_t action, const TSection* section, std::int64_t& stepSize) const
{
    stepSize = 0;
    if (section == nullptr || action < 0 || action >= ActionCount)
        return -1;
    // The range check above also protects the indexing of Actions below.
    const std::int64_t at = SeriesOf(SeismForces, action, -1).LeftForceOffset(section);
    if (at >= 0)
        stepSize = StepSize(Actions[static_cast<std::size_t>(action)]);
    return at;
}

// --- tables ---

double TResSeism::GetStepAbscissa(std::int32_t action, std::int32_t step) const
{
    // A spectrum's steps are the natural modes; every other action steps in time.
    const TSeismAffect* affect = Pipeline != nullptr ? Pipeline->FindSeismicAction(action) : nullptr;
    // A step without a matching mode, or missing modal results, gives 0 and the row is still
    // written.
    if (affect != nullptr && affect->IsSpectrum())
        return ModeResults != nullptr && step < ModeResults->GetModeCount() ? ModeResults->GetFrequency(step) : 0.0;
    // The product is formed in float and only then widened, so the value carries float rounding; a
    // double product could differ in the last digits.
    return static_cast<double>(static_cast<float>(step) * (Pipeline != nullptr ? Pipeline->DelTimeSeiStep : 0.0f));
}

// Checks everything before writing, so a false result leaves the stream untouched. Callers rely on
// a true result to use the section without testing it for null again.
bool TResSeism::WriteTableHead(std::FILE* stream, std::int32_t action, const TSection* section, const char* quantity)
{
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    if (stream == nullptr || run == nullptr)
        return false;
    std::fprintf(stream, "Результаты сейсмического расчета. Воздействие %d\n", action + 1);
    std::fprintf(stream, "%s%s\n", Document != nullptr ? Document->GetFolder().c_str() : "",
                 Document != nullptr ? Document->GetName().c_str() : "");
    WriteTableSectionLine(stream, quantity, section);
    return true;
}

// The head is written before the series is read, so an action without such records gives a head
// with no rows. The values are in global axes.
void TResSeism::WritePointTable(std::FILE* stream, TSeismRecordKind kind, std::int32_t action,
                                const TSection* section, const char* quantity)
{
    if (!WriteTableHead(stream, action, section, quantity))
        return;
    const std::vector<TSixValues> series = ReadPointSeries(kind, action, section, false);
    for (std::size_t j = 0; j < series.size(); ++j)
        WriteSixValueRow(stream, static_cast<std::int32_t>(j), GetStepAbscissa(action, static_cast<std::int32_t>(j)),
                         series[j]);
}

void TResSeism::WriteDisplacementTable(std::FILE* stream, std::int32_t action, const TSection* section)
{
    WritePointTable(stream, SeismDisplacements, action, section, "Перемещения");
}

void TResSeism::WriteVelocityTable(std::FILE* stream, std::int32_t action, const TSection* section)
{
    WritePointTable(stream, SeismVelocities, action, section, "Скорости");
}

void TResSeism::WriteAccelerationTable(std::FILE* stream, std::int32_t action, const TSection* section)
{
    WritePointTable(stream, SeismAccelerations, action, section, "Ускорения");
}

void TResSeism::WriteForceTable(std::FILE* stream, std::int32_t action, const TSection* section)
{
    if (!WriteTableHead(stream, action, section, "Усилия"))
        return;
    // The section can be dereferenced here only because WriteTableHead has already rejected a null
    // one.
    const std::vector<TSectionForces> series =
        ReadElementForceSeries(action, section->GetRun(), section->GetIndex(), true);
    for (std::size_t j = 0; j < series.size(); ++j)
        WriteForceRow(stream, static_cast<std::int32_t>(j), GetStepAbscissa(action, static_cast<std::int32_t>(j)),
                      series[j]);
}

void TResSeism::WriteStressTable(std::FILE* stream, std::int32_t action, const TSection* section)
{
    // The titles follow the order of the stress kinds in the descriptor, so an index serves both:
    // kind 3 prints the fourth title and reads Stress[3].
    static const char* const Titles[6] = {"Чистая сейсмика. Группа 1\n", "Чистая сейсмика. Группа 2\n",
                                          "Статика + сейсмика. Группа 1\n", "Статика + сейсмика. Группа 2\n",
                                          "Статика - сейсмика. Группа 1\n", "Статика - сейсмика. Группа 2\n"};
    // The action is tested first because Actions is indexed directly below; for an action out of
    // range not even the head is written.
    if (action < 0 || action >= ActionCount || !WriteTableHead(stream, action, section, "Напряжения"))
        return;
    for (std::int32_t kind = 0; kind < 6; ++kind) {
        // A kind without records is left out together with its title.
        if (Actions[static_cast<std::size_t>(action)].Stress[kind] == 0)
            continue;
        std::fputs(Titles[kind], stream);
        const std::vector<TStressPairs> series = ReadStressSeries(action, kind, section);
        for (std::size_t j = 0; j < series.size(); ++j)
            WriteStressPairRow(stream, static_cast<std::int32_t>(j), GetStepAbscissa(action, static_cast<std::int32_t>(j)),
                               series[j]);
    }
}

// Each action gets its own head, including one that has no displacement records. Without actions
// nothing is written.
void TResSeism::WriteDisplacementTables(std::FILE* stream, const TSection* section)
{
    for (std::int32_t a = 0; a < ActionCount; ++a)
        WriteDisplacementTable(stream, a, section);
}

void TResSeism::WriteVelocityTables(std::FILE* stream, const TSection* section)
{
    for (std::int32_t a = 0; a < ActionCount; ++a)
        WriteVelocityTable(stream, a, section);
}

void TResSeism::WriteAccelerationTables(std::FILE* stream, const TSection* section)
{
    for (std::int32_t a = 0; a < ActionCount; ++a)
        WriteAccelerationTable(stream, a, section);
}

void TResSeism::WriteForceTables(std::FILE* stream, const TSection* section)
{
    for (std::int32_t a = 0; a < ActionCount; ++a)
        WriteForceTable(stream, a, section);
}

void TResSeism::WriteStressTables(std::FILE* stream, const TSection* section)
{
    for (std::int32_t a = 0; a < ActionCount; ++a)
        WriteStressTable(stream, a, section);
}
