#pragma once
// The history of one quantity at one place over the steps of a result file:
// one record part per step, read straight from the file without touching
// the arrays that hold the current item. The seismic, vibration and dynamic
// results lay their steps out differently; each hands the reader the offset
// of a step's record and the number of steps.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "Result.h"

class TResultFile;
class TSection;
class TSuperElement;

// One step of a section force series: the element left of the section
// (force, moment), then the element right of it.
struct TSectionForces {
    float Left[6] = {};
    float Right[6] = {};
};
// One step of a stress series: (value, allowable) left, then right.
struct TStressPairs {
    float Values[4] = {};
};

// The offset of step j's record (points, forces or stresses of the whole
// model) in the file; negative when the step holds none.
using TStepOffset = std::function<std::int64_t(std::int32_t step)>;

class TSeriesReader {
public:
    TSeriesReader(const CResult& result, const TResultFile& file, std::int32_t steps, TStepOffset recordAt)
        : Result(result), File(file), Steps(steps < 0 ? 0 : steps), RecordAt(std::move(recordAt))
    {
    }

    // Empty for a section the arrays do not know. A step whose record lies
    // past the end of the file stays zero.
    // With local, each record in the section's local axes.
    std::vector<TSixValues> Points(const TSuperElement* run, std::int32_t section, bool local) const;
    // The left element's end pair and the right one's start pair; a tee at
    // the section's node gives its own record when teeFirst is set.
    std::vector<TStressPairs> Stresses(const TSection* section, bool teeFirst) const;
    // The stress of the tee node at every step; empty for a node that is
    // not a tee node of the arrays.
    std::vector<float> TeeStresses(std::int32_t node) const;
    // Signed section index; unless global, each half in its element's frame.
    std::vector<TSectionForces> ElementForces(const TSuperElement* run, std::int32_t section, bool global) const;
    // At a node section the sum over the runs meeting there of the start
    // forces of those starting there minus the end forces of those ending
    // there; elsewhere the right element's start forces minus the left
    // element's end forces. Global axes.
    // sectionOffset, when given, answers a run end's left force record in
    // step 0 and the step size (the result class's own offset rule).
    using TSectionOffset = std::function<std::int64_t(const TSection*, std::int64_t& stepSize)>;
    std::vector<TSixValues> ForceJump(const TSection* section, const TSectionOffset& sectionOffset = {}) const;
    // The section's local axes; false for a section the arrays do not know
    // or a run without elements.
    bool SectionFrame(const TSection* section, CVector3D& e1, CVector3D& e2, CVector3D& e3) const;
    // The left element's force record in step 0; -1 when there is none.
    std::int64_t LeftForceOffset(const TSection* section) const;

private:
    const CResult& Result;
    const TResultFile& File;
    std::int32_t Steps;
    TStepOffset RecordAt;
};

// The record of the run and the points and elements of the runs before it;
// null when the arrays do not know the run or it changed shape.
const TRunResult* LocateRunRecord(const CResult& result, const TSuperElement* run, std::int64_t& pointsBefore,
                                  std::int64_t& elementsBefore);

// Every record into the axes of the support at the section, when there is one.
void TurnIntoSupportAxes(const TSection* section, std::vector<TSixValues>& series);

// n floats at the offset; false, out untouched, past the end.
bool ReadFloatsAt(const TResultFile& file, std::int64_t offset, float* out, std::size_t n);

// The rows of the section tables: numbers of width 15 with 6 decimals, each
// after a blank; a row starts with the step from 1 and its abscissa.
void WriteTableNumber(std::FILE* stream, double value);
void WriteTableRowStart(std::FILE* stream, std::int32_t step, double abscissa);
// The line feed and 22 blanks between a row's left and right halves.
void WriteTableRowBreak(std::FILE* stream);
// The section line: "<quantity> в сечении %d[ (отвод)], участок №%d ( %d - %d )".
void WriteTableSectionLine(std::FILE* stream, const char* quantity, const TSection* section);
// A row of (value, allowable) left, the row break, (value, allowable) right.
void WriteStressPairRow(std::FILE* stream, std::int32_t step, double abscissa, const TStressPairs& pairs);
// A row of six values; a row of the left six, the row break, the right six.
void WriteSixValueRow(std::FILE* stream, std::int32_t step, double abscissa, const TSixValues& values);
void WriteForceRow(std::FILE* stream, std::int32_t step, double abscissa, const TSectionForces& forces);
