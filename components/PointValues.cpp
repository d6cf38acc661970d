/*
 * Works value by value on a block of 4-byte integers or floats in which one reserved bit pattern
 * stands for "not given". The methods reach the block through Values, so they are const and yet
 * can change it, and the other block must have the same layout. ApplyGiven only records what
 * AssignGiven would overwrite, so it has to run first. Free functions read a data-file block up to
 * its end line, find an element's place in its run, and print and count check errors.
 */
#include "PointValues.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "Element.h"
#include "FileBlocks.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
std::uint32_t Bits(const void* value)
{
    // Copying the bytes reads an integer or a float alike without breaking the aliasing rules.
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return bits;
}
} // namespace

bool IsGivenValue(const void* value)
{
    return Bits(value) != NotGivenPattern;
}

void SetNotGivenValue(void* value)
{
    std::memcpy(value, &NotGivenPattern, sizeof NotGivenPattern);
}

bool CPointValues::Differ(const char* a, const char* b) const
{
    if (Type == TValueType::Integer) {
        std::int32_t x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        return x != y;
    }
    float x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    // The negated equality makes NaN differ from everything, itself included; 0 and -0 count as
    // equal.
    return !(x == y);
}

void CPointValues::AssignGiven(const void* other) const
{
    const char* from = static_cast<const char*>(other);
    for (int i = 0; i < Count; ++i)
        if (IsGivenValue(from + 4 * i))
            std::memcpy(Values + 4 * i, from + 4 * i, 4);
}

void CPointValues::MarkDifferences(const void* other) const
{
    const char* from = static_cast<const char*>(other);
    // Once a value is marked it stays not given, so repeated calls over several blocks leave only
    // the values common to them.
    for (int i = 0; i < Count; ++i)
        if (IsGivenValue(Values + 4 * i) && Differ(Values + 4 * i, from + 4 * i))
            SetNotGivenValue(Values + 4 * i);
}

bool CPointValues::MatchesGiven(const void* other) const
{
    const char* from = static_cast<const char*>(other);
    // A value not given on either side matches anything.
    for (int i = 0; i < Count; ++i)
        if (IsGivenValue(Values + 4 * i) && IsGivenValue(from + 4 * i) && Differ(Values + 4 * i, from + 4 * i))
            return false;
    return true;
}

bool CPointValues::ApplyGiven(const void* other, TUndoRecord* undo, int flags) const
{
    const char* from = static_cast<const char*>(other);
    bool any = false;
    for (int i = 0; i < Count; ++i) {
        // Values that would not change need no snapshot. With a null undo the loop still answers
        // whether something would change.
        if (!IsGivenValue(from + 4 * i) || !Differ(Values + 4 * i, from + 4 * i))
            continue;
        if (undo != nullptr)
            undo->AddSnapshot(Values + 4 * i, 4, flags);
        any = true;
    }
    return any;
}

bool CPointValues::AreAllNotGiven() const
{
    for (int i = 0; i < Count; ++i)
        if (IsGivenValue(Values + 4 * i))
            return false;
    return true;
}

void CPointValues::SetAllNotGiven() const
{
    for (int i = 0; i < Count; ++i)
        SetNotGivenValue(Values + 4 * i);
}

void CPointValues::Read(std::FILE* file) const
{
    for (int i = 0; i < Count; ++i)
        ReadFileBlock(file, Values + 4 * i, 4);
}

void CPointValues::Write(std::FILE* file) const
{
    WriteFileBlock(file, Values, static_cast<std::size_t>(Count) * 4);
}

bool ReadPointBlock(std::FILE* stream, const std::function<void(TDatRecordLine&)>& onValues)
{
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        if (line.GetKey() == DK_END)
            return true;
        if (line.GetKey() == DK_VAL)
            onValues(line);
    }
    return false;
}

bool GetRunPlace(const TElement& element, int& runNumber, int& index, int& lastIndex)
{
    const TSection* section = element.GetSection();
    if (section == nullptr || section->GetRun() == nullptr)
        return false;
    runNumber = section->GetRun()->GetNumber();
    index = section->GetIndex();
    // A run of 5 sections gives 4 here. When the element has no section or run, the outputs are
    // left untouched.
    lastIndex = section->GetRun()->GetSectionCount() - 1;
    return true;
}

void ReportError(std::FILE* stream, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text;
    char buffer[512];
    // The first pass uses up the copy and keeps args for a second one. A text of 511 characters
    // fits the buffer with its terminator; one of 512 is formatted again at full length.
    std::va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buffer) {
        text = buffer;
    } else if (n >= 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    // Going through %s keeps percent signs in the finished text from being read as a format.
    FilePrintf(stream, "%s", text.c_str());
    ++CheckErrorCount;
}
