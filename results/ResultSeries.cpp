/*
 * Reads how one quantity changes over the steps of an analysis, directly from the result file, and
 * prints it as table rows. For each request LocateRunRecord counts the points and elements stored
 * ahead of the run; with the place of the section in the run this gives an offset that is added to
 * the start of every step's record. Values are then decoded and, where asked, turned into local or
 * support axes. A request that cannot be placed gives an empty series, while a single step that
 * cannot be read keeps its place in the series.
 */
#include "ResultSeries.h"

#include <algorithm>
#include <cstdlib>

#include "NumberFields.h"
#include "Pipeline.h"
#include "ResFreq.h"
#include "ResultFile.h"
#include "ResultListing.h"
#include "Section.h"
#include "SuperElement.h"
#include "Support.h"

namespace {
// Takes the axes at one end of an element, 0 for the start and 1 for the end, and turns the six
// values in place.
void ToFrame(float values[6], const TRunResult& run, std::int32_t element, int end)
{
    CVector3D e1, e2, e3;
    run.GetAxesAtPoint(element, end, e1, e2, e3, true);
    ToLocalSixValues(values, e1, e2, e3);
}

// The section's own local axes; false for a section the run does not hold.
bool SectionAxes(const TSection* section, CVector3D& e1, CVector3D& e2, CVector3D& e3)
{
    if (section == nullptr)
        return false;
    // The global unit axes are filled in first, so the three vectors hold defined values before
    // GetLocalAxes works on them.
    e1 = CVector3D(1.0f, 0.0f, 0.0f);
    e2 = CVector3D(0.0f, 1.0f, 0.0f);
    e3 = CVector3D(0.0f, 0.0f, 1.0f);
    section->GetLocalAxes(e1, e2, e3, 0.0f);
    return true;
}
} // namespace

bool ReadFloatsAt(const TResultFile& file, std::int64_t offset, float* out, std::size_t n)
{
    // 48 bytes are twelve floats, the end forces of one element and the largest block requested
    // here. A longer request, a negative offset or a failed read returns false before anything is
    // decoded, so out keeps what it held; callers rely on this to keep their zeros.
    unsigned char bytes[48];
    if (n * 4 > sizeof bytes || offset < 0 || !file.ReadAt(offset, bytes, n * 4))
        return false;
    DecodeFloats(bytes, out, n);
    return true;
}

// Walks the records in file order and adds up what lies ahead of the wanted run. With runs of 5
// and 8 points in front, pointsBefore is 13; elements are summed separately because a run's
// element count differs from its point count. Null is returned for a null or unlisted run and for
// a record that does not match its run; the two counts are of use only with a non-null result.
const TRunResult* LocateRunRecord(const CResult& result, const TSuperElement* run, std::int64_t& pointsBefore,
                                  std::int64_t& elementsBefore)
{
    pointsBefore = 0;
    elementsBefore = 0;
    for (const TRunResult& record : result.RunResults) {
        if (record.Run == run && run != nullptr)
            return record.MatchesRun(false) ? &record : nullptr;
        pointsBefore += record.PointCount;
        elementsBefore += static_cast<std::int64_t>(record.Elements.size());
    }
    return nullptr;
}

// Reads six floats, 24 bytes, per step for one result point. With 13 points ahead and point 2 of
// the run, the values start 24 * 15 = 360 bytes into the record.
std::vector<TSixValues> TSeriesReader::Points(const TSuperElement* run, std::int32_t section, bool local) const
{
    std::vector<TSixValues> series;
    std::int64_t points = 0, elements = 0;
    const TRunResult* record = LocateRunRecord(Result, run, points, elements);
    if (record == nullptr)
        return series;
    const std::int32_t point = ResultPointOfSignedSection(*run, section);
    if (point < 0 || point >= record->PointCount)
        return series;
    series.resize(static_cast<std::size_t>(Steps));
    for (std::size_t j = 0; j < series.size(); ++j) {
        const std::int64_t at = RecordAt(static_cast<std::int32_t>(j));
        // A step without a record or with a failed read is passed over before the turn, and the
        // series keeps its length so that index j still means step j.
        if (at < 0 || !ReadFloatsAt(File, at + 24 * (points + point), series[j].Values, 6))
            continue;
        CVector3D e1, e2, e3;
        if (local && !record->Elements.empty() && SectionAxes(run->GetSection(section), e1, e2, e3))
            ToLocalSixValues(series[j].Values, e1, e2, e3);
    }
    return series;
}

// Gives the stress pairs left and right of a section. A step's record holds 16 bytes per element,
// a value and an allowable at either end, for all runs together, followed by 8 bytes per tee.
std::vector<TStressPairs> TSeriesReader::Stresses(const TSection* section, bool teeFirst) const
{
    std::vector<TStressPairs> series;
    if (section == nullptr)
        return series;
    std::int64_t points = 0, elements = 0;
    const TRunResult* record = LocateRunRecord(Result, section->GetRun(), points, elements);
    if (record == nullptr || record->Elements.empty())
        return series;
    const std::int32_t point = ResultPointOfSignedSection(*record->Run, section->GetIndex());
    // n elements have points 0 to n, so last is itself a valid point, the end of the run.
    const std::int32_t last = static_cast<std::int32_t>(record->Elements.size());
    if (point < 0 || point > last)
        return series;
    // A tee at the node gives its own record after the element part.
    std::int64_t teeAt = -1;
    if (teeFirst && section->IsAtNode() && section->FindTee() != nullptr) {
        // The tee's place in the file is its place in TeeNodeNumbers. With 20 elements in total
        // and k = 2 its pair starts at 16 * 20 + 8 * 2 = 336.
        for (std::size_t k = 0; k < Result.TeeNodeNumbers.size(); ++k)
            if (Result.TeeNodeNumbers[k] == section->GetNodeNumber())
                teeAt = 16 * std::int64_t{Result.ElementTotal} + 8 * static_cast<std::int64_t>(k);
    }
    series.resize(static_cast<std::size_t>(Steps));
    for (std::size_t j = 0; j < series.size(); ++j) {
        const std::int64_t at = RecordAt(static_cast<std::int32_t>(j));
        if (at < 0)
            continue;
        float* v = series[j].Values;
        if (teeAt >= 0) {
            if (ReadFloatsAt(File, at + teeAt, v, 2)) {
                // A tee has a single pair for the node, so it is repeated and both sides show the
                // same.
                v[2] = v[0];
                v[3] = v[1];
            }
            continue;
        }
        // Element pairs: (start value, start allowable, end value, end allowable).
        float left[4] = {}, right[4] = {};
        // Point p lies between elements p - 1 and p. In a run of three elements, point 2 takes the
        // end of element 1 and the start of element 2. Point 0 has nothing to its left and uses
        // the start of element 0; the last point uses the end of the last element. Both repeat
        // that pair on the two sides.
        const std::int32_t leftElement = point == 0 ? 0 : point - 1;
        ReadFloatsAt(File, at + 16 * (elements + leftElement), left, 4);
        if (point == 0) {
            v[0] = v[2] = left[0];
            v[1] = v[3] = left[1];
        } else if (point == last) {
            v[0] = v[2] = left[2];
            v[1] = v[3] = left[3];
        } else {
            ReadFloatsAt(File, at + 16 * (elements + point), right, 4);
            v[0] = left[2];
            v[1] = left[3];
            v[2] = right[0];
            v[3] = right[1];
        }
    }
    return series;
}

// Reads only the stress value of a tee, the first float of its pair, and leaves the allowable
// aside. A node without a tee gives an empty series; a step that cannot be read stays 0.
std::vector<float> TSeriesReader::TeeStresses(std::int32_t node) const
{
    const auto it = std::find(Result.TeeNodeNumbers.begin(), Result.TeeNodeNumbers.end(), node);
    if (it == Result.TeeNodeNumbers.end())
        return {};
    const std::int64_t teeAt = 16 * std::int64_t{Result.ElementTotal} + 8 * (it - Result.TeeNodeNumbers.begin());
    std::vector<float> series(static_cast<std::size_t>(Steps), 0.0f);
    for (std::size_t j = 0; j < series.size(); ++j) {
        const std::int64_t at = RecordAt(static_cast<std::int32_t>(j));
        if (at >= 0)
            ReadFloatsAt(File, at + teeAt, &series[j], 1);
    }
    return series;
}

// Gives the six forces and moments on either side of a section. Each element takes 48 bytes, six
// floats for its start and then six for its end, and the neighbours are chosen as in Stresses.
std::vector<TSectionForces> TSeriesReader::ElementForces(const TSuperElement* run, std::int32_t section,
                                                         bool global) const
{
    std::vector<TSectionForces> series;
    std::int64_t points = 0, elements = 0;
    const TRunResult* record = LocateRunRecord(Result, run, points, elements);
    if (record == nullptr || record->Elements.empty())
        return series;
    const std::int32_t point = ResultPointOfSignedSection(*run, section);
    const std::int32_t last = static_cast<std::int32_t>(record->Elements.size());
    if (point < 0 || point > last)
        return series;
    series.resize(static_cast<std::size_t>(Steps));
    for (std::size_t j = 0; j < series.size(); ++j) {
        const std::int64_t at = RecordAt(static_cast<std::int32_t>(j));
        if (at < 0)
            continue;
        TSectionForces& step = series[j];
        float element[12] = {};
        const std::int32_t leftElement = point == 0 ? 0 : point - 1;
        ReadFloatsAt(File, at + 48 * (elements + leftElement), element, 12);
        const float* leftHalf = point == 0 ? element : element + 6;
        // Both sides first get the left element's values. Only a point inside the run then
        // replaces the right side, so at the ends of a run left and right are equal.
        std::copy(leftHalf, leftHalf + 6, step.Left);
        std::copy(leftHalf, leftHalf + 6, step.Right);
        if (point > 0 && point < last) {
            float next[12] = {};
            ReadFloatsAt(File, at + 48 * (elements + point), next, 12);
            std::copy(next, next + 6, step.Right);
        }
        if (global)
            continue;
        // Each side must be turned with the axes of the element end it was read from: end 1 of the
        // left element, end 0 of the right one. At point 0 both sides come from the start of
        // element 0.
        ToFrame(step.Left, *record, leftElement, point == 0 ? 0 : 1);
        if (point > 0 && point < last)
            ToFrame(step.Right, *record, point, 0);
        else
            ToFrame(step.Right, *record, leftElement, point == 0 ? 0 : 1);
    }
    return series;
}

// Finds the unbalanced force at a section. Inside a run it is right minus left; at a node it is
// the sum over all run ends meeting there, starts added and ends subtracted. A caller may pass
// sectionOffset to read the forces from places of its own, with a step size it also supplies; this
// is used at nodes only.
std::vector<TSixValues> TSeriesReader::ForceJump(const TSection* section, const TSectionOffset& sectionOffset) const
{
    std::vector<TSixValues> series;
    const TSuperElement* own = section != nullptr ? section->GetRun() : nullptr;
    const TPipeline* pipeline = Result.GetPipeline();
    if (own == nullptr || pipeline == nullptr)
        return series;
    const std::int32_t node = section->IsAtNode() ? section->GetNodeNumber() : 0;
    if (node == 0) {
        // Asked for in global axes, since the two sides can have different local ones and could
        // not be subtracted.
        for (const TSectionForces& step : ElementForces(own, section->GetIndex(), true)) {
            TSixValues& jump = series.emplace_back();
            for (int k = 0; k < 6; ++k)
                jump.Values[k] = step.Right[k] - step.Left[k];
        }
        return series;
    }
    std::vector<TSuperElement*> runs;
    pipeline->CollectRunsAtNode(node, runs);
    // A run from the node to itself is listed twice; it counts once.
    std::sort(runs.begin(), runs.end());
    // unique removes only neighbouring duplicates, which is why the pointers are sorted first.
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    series.resize(static_cast<std::size_t>(Steps));
    for (const TSuperElement* run : runs) {
        // Both ends are tried, so a run that starts and ends at the node contributes twice from
        // its one entry.
        for (const bool atStart : {true, false}) {
            if ((atStart ? run->GetStartNode() : run->GetEndNode()) != node)
                continue;
            const TSection* end = run->GetSection(atStart ? 0 : run->GetLastIndex());
            std::int64_t stepSize = 0;
            const std::int64_t first = sectionOffset ? sectionOffset(end, stepSize) : LeftForceOffset(end);
            const std::int64_t base = RecordAt(0);
            if (first < 0 || base < 0)
                continue;
            for (std::size_t j = 0; j < series.size(); ++j) {
                const std::int64_t at = RecordAt(static_cast<std::int32_t>(j));
                if (at < 0)
                    continue;
                // LeftForceOffset gives a position in the first record, so first - base is the
                // distance from the record's start and fits every step: base 1000 and first 1480
                // with a record at 3000 give 3480. Offsets from the caller advance by stepSize
                // instead.
                const std::int64_t record =
                    sectionOffset ? first + static_cast<std::int64_t>(j) * stepSize : at + (first - base);
                float forces[6] = {};
                // The end values lie 24 bytes after the start values of the same element. If the
                // read fails, forces stays zero and this run end adds nothing to the step.
                ReadFloatsAt(File, record + (atStart ? 0 : 24), forces, 6);
                for (int k = 0; k < 6; ++k)
                    series[j].Values[k] += atStart ? forces[k] : -forces[k];
            }
        }
    }
    return series;
}

// Succeeds only when the run has a matching record with elements and the section maps to one of
// its points, the conditions under which Points turns its values.
bool TSeriesReader::SectionFrame(const TSection* section, CVector3D& e1, CVector3D& e2, CVector3D& e3) const
{
    std::int64_t points = 0, elements = 0;
    const TRunResult* record = section != nullptr ? LocateRunRecord(Result, section->GetRun(), points, elements) : nullptr;
    if (record == nullptr || record->Elements.empty())
        return false;
    const std::int32_t point = ResultPointOfSignedSection(*record->Run, section->GetIndex());
    if (point < 0 || point >= record->PointCount)
        return false;
    return SectionAxes(section, e1, e2, e3);
}

// Gives the file position, in the first step's record, of the element left of the section, or of
// the first element at the start of a run. It is -1 when there are no steps, no first record or no
// matching run.
std::int64_t TSeriesReader::LeftForceOffset(const TSection* section) const
{
    if (section == nullptr)
        return -1;
    std::int64_t points = 0, elements = 0;
    const TRunResult* record = LocateRunRecord(Result, section->GetRun(), points, elements);
    const std::int64_t at = Steps > 0 ? RecordAt(0) : -1;
    if (record == nullptr || at < 0)
        return -1;
    const std::int32_t point = ResultPointOfSignedSection(*record->Run, section->GetIndex());
    return at + 48 * (elements + (point > 0 ? point - 1 : 0));
}

// A blank and a field of 15 make each column 16 characters wide.
void WriteTableNumber(std::FILE* stream, double value)
{
    std::fputc(' ', stream);
    WriteFixed(stream, 15, 6, value);
}

// Steps count from 0 in the code and from 1 in the table. The number, a blank and the abscissa
// fill 5 + 1 + 16 = 22 characters.
void WriteTableRowStart(std::FILE* stream, std::int32_t step, double abscissa)
{
    std::fprintf(stream, "%5d ", static_cast<int>(step) + 1);
    WriteTableNumber(stream, abscissa);
}

void WriteTableRowBreak(std::FILE* stream)
{
    // The 22 blanks match the row start, so the second line's values stand under those of the
    // first.
    std::fputs("\n                      ", stream);
}

void WriteTableSectionLine(std::FILE* stream, const char* quantity, const TSection* section)
{
    const TSuperElement* run = section->GetRun();
    const std::int32_t index = section->GetIndex();
    // A negative index marks an elbow's middle and selects the other wording; the sign is dropped
    // in print. Both formats must take the same arguments in the same order.
    std::fprintf(stream, index < 0 ? "%s в сечении %d (отвод), участок №%d ( %d - %d )\n"
                                   : "%s в сечении %d, участок №%d ( %d - %d )\n",
                 quantity, std::abs(index), run->GetNumber(), run->GetStartNode(), run->GetEndNode());
}

// The left pair goes on the first line and the right pair below it, in the same columns. An
// allowable of 0 appears as words, so the blank is written here to keep the column 16 wide.
void WriteStressPairRow(std::FILE* stream, std::int32_t step, double abscissa, const TStressPairs& pairs)
{
    WriteTableRowStart(stream, step, abscissa);
    WriteTableNumber(stream, pairs.Values[0]);
    std::fputc(' ', stream);
    WriteAllowableField(stream, 15, 6, pairs.Values[1]);
    WriteTableRowBreak(stream);
    WriteTableNumber(stream, pairs.Values[2]);
    std::fputc(' ', stream);
    WriteAllowableField(stream, 15, 6, pairs.Values[3]);
    std::fputc('\n', stream);
}

void TurnIntoSupportAxes(const TSection* section, std::vector<TSixValues>& series)
{
    CVector3D x, y, z;
    // Without a section or support axes the series stays as it was, in the axes it came in.
    if (section == nullptr || !section->GetSupportAxes(x, y, z))
        return;
    for (TSixValues& step : series)
        ToLocalSixValues(step.Values, x, y, z);
}

void WriteSixValueRow(std::FILE* stream, std::int32_t step, double abscissa, const TSixValues& values)
{
    WriteTableRowStart(stream, step, abscissa);
    for (const float v : values.Values)
        WriteTableNumber(stream, v);
    std::fputc('\n', stream);
}

// The six values left of the section fill the first line, those to the right the second, aligned
// under them.
void WriteForceRow(std::FILE* stream, std::int32_t step, double abscissa, const TSectionForces& forces)
{
    WriteTableRowStart(stream, step, abscissa);
    for (const float v : forces.Left)
        WriteTableNumber(stream, v);
    WriteTableRowBreak(stream);
    for (const float v : forces.Right)
        WriteTableNumber(stream, v);
    std::fputc('\n', stream);
}
