#pragma once
// What the dynamic and vibration load elements share: the not-given mark of
// their 4-byte values in a merge template, the value-by-value steps of a
// multiple selection, and the "№n" text of the action they name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "RigidOporParts.h"
#include "UndoRecord.h"

// Display quantities of the named-quantity catalogue that show the action.
inline constexpr std::uint32_t QuantityVibr = 1603;
inline constexpr std::uint32_t QuantityDyn = 1604;
inline constexpr std::uint32_t QuantityVibrMeterage = 1605;
inline constexpr std::uint32_t QuantityVibrSource = 1607;
inline constexpr std::uint32_t QuantityDynSource = 1608;

template <class T>
concept LoadValueType = sizeof(T) == 4 && (std::is_same_v<T, float> || std::is_same_v<T, std::int32_t>);

// The pattern and its comparisons are those of the rigid supports.
template <LoadValueType T>
bool IsLoadValueGiven(const T& value)
{
    return rigidopor::IsGiven(value);
}

template <LoadValueType T>
void MarkLoadValueNotGiven(T& value)
{
    rigidopor::MarkNotGiven(value);
}

// Integers compare as words; floats as floats, so that a not-given float
// (a NaN) is never equal to anything.
inline bool LoadValuesEqual(std::int32_t a, std::int32_t b) { return !rigidopor::Differs(a, b); }
inline bool LoadValuesEqual(float a, float b) { return !rigidopor::Differs(a, b); }

// The template's value, when it gives one, into mine (bit for bit).
template <LoadValueType T>
void AssignLoadValueIfGiven(T& mine, const T& theirs)
{
    if (IsLoadValueGiven(theirs))
        std::memcpy(&mine, &theirs, sizeof mine);
}

// Mine becomes not given when it is given and differs from theirs.
template <LoadValueType T>
void MarkLoadValueIfDiffers(T& mine, const T& theirs)
{
    if (IsLoadValueGiven(mine) && !LoadValuesEqual(mine, theirs))
        MarkLoadValueNotGiven(mine);
}

// Whether the template gives a value that differs from mine; if so, and an
// undo record is there, the old value is recorded first.
template <LoadValueType T>
bool SnapshotLoadValueIfDiffers(T& mine, const T& theirs, TUndoRecord* undo)
{
    if (!IsLoadValueGiven(theirs) || LoadValuesEqual(mine, theirs))
        return false;
    if (undo != nullptr)
        undo->AddSnapshot(&mine, sizeof mine, -1);
    return true;
}

// "№n"; empty when the number is not given.
char* FormatActionNumber(std::int32_t number, char* buffer, std::size_t size);
// Scans "№n" (blanks allowed before the number); false, and number
// unchanged, when the text does not hold that form.
bool ScanActionNumber(const char* text, std::int32_t& number);
