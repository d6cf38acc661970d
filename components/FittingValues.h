#pragma once
// What the fitting segments (reducer, valve, non-circular section) share:
// their own values as tables of 32-bit fields that a multiple selection
// merges through the not-given pattern, and the lines of their data-file
// blocks that every such kind reads alike (soil, per-variant loads).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "SegmentLoad.h"

class TDatRecordLine;
class TGround;
class TSegment;
class TSegmentLoad;
class TUndoRecord;

// One 32-bit value of a value block: where it lies and how it compares
// (integers as integers, reals as floats, so that a NaN always differs).
struct TFieldSpec {
    std::size_t Offset;
    bool Integer;
};

// Over the fields of one block; each operation takes the block of another
// element of the same class.
class CFieldTable {
public:
    CFieldTable(const TFieldSpec* fields, std::size_t count) : Fields(fields), Count(count) {}

    // Every field, given or not.
    void Assign(void* block, const void* other) const;
    // Each field given in the other.
    void AssignGiven(void* block, const void* other) const;
    // Each field given in the other that differs becomes not given here.
    void Merge(void* block, const void* other) const;
    // A field given in both that differs.
    bool Differs(const void* block, const void* other) const;
    // A 4-byte snapshot (flags -1) of each field that the other gives
    // differently; changes nothing. True when any would change.
    bool Snapshot(void* block, const void* other, TUndoRecord* undo) const;
    void SetNotGiven(void* block) const;
    bool AllNotGiven(const void* block) const;

private:
    const TFieldSpec* Fields;
    std::size_t Count;
};

// The lines of a fitting's data-file block that are not its own: "GROUND"
// gets or creates the soil element of the start section (it becomes the
// current one), the soil lines go to the current soil ("Ошибка в дат-файле"
// without one). True when the line was one of these.
bool ReadFittingSoilLine(TSegment& segment, TDatRecordLine& line, TGround*& ground);

// "Q,q1,q2,q3,v" and, where the kind keeps a product weight, "WPRO,w,v":
// the loads of the variant the line names. True when the line was one of
// these.
bool ReadFittingLoadLine(TSegment& segment, TDatRecordLine& line, bool withWeight);

// A fitting's data-file block up to its "END" (true; false when the file
// ends first): the soil and load lines, the kind's own lines (own answers
// whether it took the line) and any other line to the segment's common
// reader.
bool ReadFittingDatBlock(TSegment& segment, std::FILE* stream, bool withWeight,
                         const std::function<bool(TDatRecordLine&)>& own);

// The head of a fitting's project record: without the load record the
// release needs (needsLoad) writing throws "Нарушение дипазона" and reading
// answers false; from segmentRelease on the common segment record.
void WriteFittingHead(const TSegment& segment, std::FILE* file, int version, bool needsLoad, int segmentRelease);
bool ReadFittingHead(TSegment& segment, std::FILE* file, int version, bool needsLoad, int segmentRelease);
// The values of the first load record, the defaults without one; and back
// into it when there is one.
TSegmentLoadValues FirstLoadValues(const TSegment& segment);
void KeepFirstLoadValues(TSegment& segment, const TSegmentLoadValues& values);

// The record of the variant index that ends a per-variant line; "Нарушение
// дипазона" for an index outside the records.
TSegmentLoad& VariantOfLine(TSegment& segment, TDatRecordLine& line);

// "[Ошибка] ..." or "[Предупреждение] ..." of a segment: the head with the
// run number and the start index, the finding, a line feed; counted.
void ReportSegmentError(std::FILE* stream, const TSegment& segment, const char* finding);
void ReportSegmentWarning(std::FILE* stream, const TSegment& segment, const char* finding);

// The frame of a fitting's model check: the common segment check's verdict,
// which each error line (ReportSegmentError) then fails.
class CFittingCheck {
public:
    CFittingCheck(std::FILE* stream, const TSegment& segment, bool passed)
        : Stream(stream), Segment(segment), Ok(passed)
    {
    }
    void Error(const char* finding)
    {
        ReportSegmentError(Stream, Segment, finding);
        Ok = false;
    }
    bool Passed() const { return Ok; }

private:
    std::FILE* Stream;
    const TSegment& Segment;
    bool Ok;
};

// Whether the 32-bit value holds the not-given pattern.
bool IsFieldGiven(const void* value);
