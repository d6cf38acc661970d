#pragma once
// What the point elements share: blocks of 32-bit values that a multiple
// selection merges through the not-given pattern, their project-file
// transfer, the reading of their data-file blocks and the place their check
// messages name.
#include <cstdint>
#include <cstdio>
#include <functional>

class TElement;
class TDatRecordLine;
class TUndoRecord;

// The not-given state of a 32-bit value, tested on the bits.
inline constexpr std::uint32_t NotGivenPattern = 0x7FFFFFFF;

bool IsGivenValue(const void* value);
void SetNotGivenValue(void* value);

// How two values of a block are compared: reals as floats (a NaN, and with
// it the not-given pattern, differs from everything), integers as integers.
enum class TValueType { Real, Integer };

// Over count consecutive 32-bit values of one type.
class CPointValues {
public:
    CPointValues(void* values, int count, TValueType type) : Values(static_cast<char*>(values)), Count(count), Type(type)
    {
    }

    // Each value given in other is copied.
    void AssignGiven(const void* other) const;
    // Each value that is given here and differs from other's becomes not given.
    void MarkDifferences(const void* other) const;
    // False as soon as a value is given in both and differs.
    bool MatchesGiven(const void* other) const;
    // A snapshot of each value here that other gives differently; nothing is
    // copied. Answers whether any would change.
    bool ApplyGiven(const void* other, TUndoRecord* undo, int flags) const;
    bool AreAllNotGiven() const;
    void SetAllNotGiven() const;

    // Value by value, so that a short read keeps what was read before it.
    void Read(std::FILE* file) const;
    void Write(std::FILE* file) const;

private:
    bool Differ(const char* a, const char* b) const;

    char* Values;
    int Count;
    TValueType Type;
};

// Reads a point element's block after its head line: "VAL" lines go to the
// handler with the line positioned after the key, other keys are skipped,
// "END" answers true, the end of the file (or no file) false.
bool ReadPointBlock(std::FILE* stream, const std::function<void(TDatRecordLine&)>& onValues);

// The run number and the section index of an element on a run's section;
// false for an element on a node or nowhere.
bool GetRunPlace(const TElement& element, int& runNumber, int& index, int& lastIndex);

// Prints one finding and counts it as an error.
void ReportError(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
