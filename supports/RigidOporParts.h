/*
 * Handles a support's values as two shapes, an array of per-variant records and a list of
 * references to its scalars, and runs the same selection rules over both. One bit pattern marks a
 * value as not given, and assigning, comparing, marking and applying all rest on IsGiven and
 * Differs. The functions ending in From or Of join the two shapes for a whole support. The rest
 * insert, delete, copy and load single variants and move the variant array through project files
 * and buffer images. ThrowText reports a bad index or a short input.
 */
#pragma once
// Pieces shared by the rigid supports (anchor, fixed, sliding, guide): the
// not-given rule over their scalar values and per-variant records, their
// per-variant undo slots and their data-file "DISP" lines.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "UndoRecord.h"
#include "VariantArray.h"

namespace rigidopor {

// Read as a float these bits are a NaN, and as an int32 they are 2147483647. One pattern thus
// serves both types, at the price that this integer cannot be stored as a real value.
inline constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
// Releases that changed the records.
inline constexpr int VariantRecordsRelease = 202111;
inline constexpr int SeismicPairsRelease = 201213;

// The bits are compared because a NaN is unequal even to itself. A NaN with other bits counts as
// given.
inline bool IsGiven(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != NotGivenBits;
}
inline bool IsGiven(std::int32_t value) { return static_cast<std::uint32_t>(value) != NotGivenBits; }
// Copied as bytes, since assigning the number would convert it to a float of about 2.1e9.
inline void MarkNotGiven(float& value) { std::memcpy(&value, &NotGivenBits, sizeof value); }
inline void MarkNotGiven(std::int32_t& value) { value = static_cast<std::int32_t>(NotGivenBits); }
// A not-given value (a NaN) differs from everything.
inline bool Differs(float a, float b) { return !(a == b); }
inline bool Differs(std::int32_t a, std::int32_t b) { return a != b; }

// One scalar value of a support: a float or an int32, and whether its undo
// snapshot takes all flags (-1) instead of the caller's.
struct TScalarRef {
    // Points into the support itself, so a list must not outlive the support it was made from.
    // IsInt decides the type the address is read as.
    void* Address;
    bool IsInt;
    bool AllFlags;
};
inline TScalarRef Real(float& v, bool allFlags = false) { return {&v, false, allFlags}; }
inline TScalarRef Int(std::int32_t& v, bool allFlags = false) { return {&v, true, allFlags}; }
using TScalarList = std::vector<TScalarRef>;

// Visits the value pairs of two lists of the same layout.
template <class Visit>
void ForEachPair(const TScalarList& mine, const TScalarList& theirs, Visit&& visit)
{
    // The second list is walked without a test of its length, and its type is taken from the
    // first. Both must therefore come from the same scalarsOf, with the same order and count.
    const TScalarRef* b = theirs.data();
    for (const TScalarRef& a : mine) {
        if (a.IsInt)
            visit(*static_cast<std::int32_t*>(a.Address), *static_cast<std::int32_t*>(b->Address), a.AllFlags);
        else
            visit(*static_cast<float*>(a.Address), *static_cast<float*>(b->Address), a.AllFlags);
        ++b;
    }
}

template <class Record>
void AssignGivenRecords(CDynArray<Record>& to, const CDynArray<Record>& from)
{
    // The shorter array sets the range; variants beyond it in the target are left alone.
    const int n = to.GetCount() < from.GetCount() ? to.GetCount() : from.GetCount();
    for (int i = 0; i < n; ++i)
        for (std::size_t d = 0; d < std::size(to.At(i).Values); ++d)
            if (IsGiven(from.At(i).Values[d]))
                to.At(i).Values[d] = from.At(i).Values[d];
}

template <class Record>
void MarkDifferentRecords(CDynArray<Record>& mine, const CDynArray<Record>& theirs)
{
    const int n = mine.GetCount() < theirs.GetCount() ? mine.GetCount() : theirs.GetCount();
    for (int i = 0; i < n; ++i)
        for (std::size_t d = 0; d < std::size(mine.At(i).Values); ++d) {
            float& value = mine.At(i).Values[d];
            // A value not given in the other one also counts as different. Comparing 5 with 5 and
            // then with 7 marks it, and a marked value stays marked, so what survives a series of
            // calls is common to all.
            if (IsGiven(value) && Differs(value, theirs.At(i).Values[d]))
                MarkNotGiven(value);
        }
}

template <class Record>
bool RecordsMatch(const CDynArray<Record>& a, const CDynArray<Record>& b)
{
    // Variants that one side lacks are not compared, so two arrays with nothing in common to
    // compare match.
    const int n = a.GetCount() < b.GetCount() ? a.GetCount() : b.GetCount();
    for (int i = 0; i < n; ++i)
        for (std::size_t d = 0; d < std::size(a.At(i).Values); ++d) {
            const float x = a.At(i).Values[d];
            const float y = b.At(i).Values[d];
            // A value missing on either side matches: not given against 7 passes, 5 against 7
            // fails.
            if (IsGiven(x) && IsGiven(y) && Differs(x, y))
                return false;
        }
    return true;
}

// Records undo snapshots (flags -1) of the per-variant values the template
// gives and that differ; true when there is any.
template <class Record>
bool ApplyGivenRecords(CDynArray<Record>& mine, const CDynArray<Record>& wanted, TUndoRecord* undo)
{
    // The template must cover each variant of the support. This is tested before the loop, so a
    // refusal leaves no snapshots behind; surplus variants of the template are ignored.
    if (wanted.GetCount() < mine.GetCount())
        ThrowText(VariantRangeText);
    bool any = false;
    for (int i = 0; i < mine.GetCount(); ++i)
        for (std::size_t d = 0; d < std::size(mine.At(i).Values); ++d) {
            float& value = mine.At(i).Values[d];
            const float w = wanted.At(i).Values[d];
            // The function itself does not write the wanted value; it hands the value's address to
            // the undo record and notes the difference. Without an undo record it is a plain test
            // for differences.
            if (IsGiven(w) && Differs(value, w)) {
                if (undo != nullptr)
                    undo->AddSnapshot(&value, sizeof value, UndoAllFlags);
                any = true;
            }
        }
    return any;
}

template <class Record>
bool RecordsUndefined(const CDynArray<Record>& a)
{
    // An array with no variants counts as undefined, since no given value is found in it.
    for (int i = 0; i < a.GetCount(); ++i)
        for (float value : a.At(i).Values)
            if (IsGiven(value))
                return false;
    return true;
}

template <class Record>
void MarkRecordsNotGiven(CDynArray<Record>& a)
{
    for (int i = 0; i < a.GetCount(); ++i)
        for (float& value : a.At(i).Values)
            MarkNotGiven(value);
}

// The scalar operations of a multiple selection over two value lists.
inline void AssignGivenScalars(const TScalarList& mine, const TScalarList& theirs)
{
    // The lambda is generic because ForEachPair calls it with floats and with int32 values; the
    // first argument is a reference into the support, so assigning to it changes the support.
    ForEachPair(mine, theirs, [](auto& a, const auto& b, bool) {
        if (IsGiven(b))
            a = b;
    });
}
inline void MarkDifferentScalars(const TScalarList& mine, const TScalarList& theirs)
{
    ForEachPair(mine, theirs, [](auto& a, const auto& b, bool) {
        if (IsGiven(a) && Differs(a, b))
            MarkNotGiven(a);
    });
}
inline bool ScalarsMatch(const TScalarList& mine, const TScalarList& theirs)
{
    // The visit cannot stop early, so a mismatch is kept in a flag and the remaining pairs are
    // still walked.
    bool match = true;
    ForEachPair(mine, theirs, [&match](const auto& a, const auto& b, bool) {
        if (IsGiven(a) && IsGiven(b) && Differs(a, b))
            match = false;
    });
    return match;
}
inline bool ApplyGivenScalars(const TScalarList& mine, const TScalarList& wanted,
                              TUndoRecord* undo, int updateFlags)
{
    bool any = false;
    ForEachPair(mine, wanted, [&](auto& a, const auto& w, bool allFlags) {
        if (IsGiven(w) && Differs(a, w)) {
            // A scalar marked AllFlags is recorded with all flags, the others with the flags the
            // caller passed. Variant records have no such choice and take all flags.
            if (undo != nullptr)
                undo->AddSnapshot(&a, sizeof a, allFlags ? UndoAllFlags : updateFlags);
            any = true;
        }
    });
    return any;
}
inline bool ScalarsUndefined(const TScalarList& values)
{
    bool undefined = true;
    // The list is paired with itself, to reuse the type dispatch for a single list; the second
    // argument is ignored.
    ForEachPair(values, values, [&undefined](const auto& a, const auto&, bool) {
        if (IsGiven(a))
            undefined = false;
    });
    return undefined;
}
inline void MarkScalarsNotGiven(const TScalarList& values)
{
    ForEachPair(values, values, [](auto& a, const auto&, bool) { MarkNotGiven(a); });
}

template <class Record>
int InsertVariantRecord(CDynArray<Record>& a, int index, TUndoRecord* undo, TElement* owner)
{
    // The count itself is allowed and appends: with 3 variants, indexes 0 to 3 are accepted.
    if (index < 0 || index > a.GetCount())
        ThrowText(VariantInsertRangeText);
    a.Insert(index, Record{});
    // Recorded after the insertion, so that the address is that of the new record.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantInserted, owner, index, &a.At(index), sizeof(Record), nullptr, 0, 1);
    return index;
}

template <class Record>
void DeleteVariantRecord(CDynArray<Record>& a, int index, TUndoRecord* undo, TElement* owner)
{
    // Recorded before the deletion, while the record can still be reached at this index.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantDeleted, owner, index, &a.At(index), sizeof(Record), nullptr, 0, 1);
    a.Delete(index);
}

template <class Record>
void CopyVariantRecord(CDynArray<Record>& a, int target, int source)
{
    // Both indexes are tested before the copy, so a refused call changes nothing.
    if (!a.IsIndex(target) || !a.IsIndex(source))
        ThrowText(VariantRangeText);
    a.At(target) = a.At(source);
}

template <class Record>
void LoadVariantRecord(CDynArray<Record>& a, const char*& cursor, int index)
{
    Record& record = a.At(index);
    ReadMemoryBlock(cursor, &record, sizeof record);
}

// Reads a per-variant part of a project record into a copy: the current
// layout's count and records, or variant 0 alone of an older one.
template <class Record>
void ReadVariantPart(std::FILE* file, int version, CDynArray<Record>& into)
{
    if (version >= VariantRecordsRelease) {
        if (!into.ReadFromStream(file))
            ThrowText("Ошибка при чтении файла!");
        return;
    }
    // An older layout has no count, just the values of variant 0. They go into the first record,
    // which must exist already, and further variants keep what the copy held.
    Record& first = into.At(0);
    ReadFileBlock(file, first.Values, sizeof first.Values);
}

template <class Record>
void WriteVariantPart(std::FILE* file, int version, const CDynArray<Record>& from)
{
    if (version >= VariantRecordsRelease) {
        from.WriteToStream(file);
        return;
    }
    // Writing for an older release keeps variant 0 alone; the values of the other variants do not
    // reach the file.
    const Record& first = from.At(0);
    WriteFileBlock(file, first.Values, sizeof first.Values);
}

// Bounded reads of a buffer image: the per-variant array, then a block of
// scalars; the available byte count is checked before anything is copied.
template <class Record>
void LoadVariantImage(const char*& p, std::size_t& available, CDynArray<Record>& into)
{
    const char* start = p;
    into.LoadFromBuffer(p, available);
    // What the array used up is read off the moved pointer: with 100 bytes available and 40 taken,
    // 60 are left for the scalars.
    available -= static_cast<std::size_t>(p - start);
}

inline void LoadScalarImage(const char*& p, std::size_t& available, void* into, std::size_t size)
{
    // Checked before the copy, so neither the target nor the pointer is touched on a short buffer.
    if (available < size)
        ThrowText("Не достаточная длина буфера");
    ReadMemoryBlock(p, into, size);
    // SIZE_MAX is kept as it is, so that an unlimited read stays unlimited for a following block.
    if (available != SIZE_MAX)
        available -= size;
}

// The multiple-selection and load-variant steps of a support whose
// per-variant part is its Displacements array; the source is already cast
// to the support's class (null when it is of another one) and scalarsOf
// lists a support's scalar values.
template <class Opor, class ScalarsOf>
void AssignGivenFrom(Opor& self, const Opor* source, ScalarsOf scalarsOf)
{
    // A support compared with itself has nothing to take over, so it is skipped along with a
    // source of another class.
    if (source == nullptr || source == &self)
        return;
    AssignGivenRecords(self.Displacements, source->Displacements);
    AssignGivenScalars(scalarsOf(self), scalarsOf(*source));
}

template <class Opor, class ScalarsOf>
void MarkDifferencesFrom(Opor& self, const Opor* source, ScalarsOf scalarsOf)
{
    if (source == nullptr || source == &self)
        return;
    MarkDifferentRecords(self.Displacements, source->Displacements);
    MarkDifferentScalars(scalarsOf(self), scalarsOf(*source));
}

template <class Opor, class ScalarsOf>
bool MatchesGivenOf(const Opor& self, const Opor* source, ScalarsOf scalarsOf)
{
    // The null test must come first, as both parts read the source. Scalars are looked at when the
    // records already match.
    return source != nullptr && RecordsMatch(self.Displacements, source->Displacements) &&
           ScalarsMatch(scalarsOf(self), scalarsOf(*source));
}

template <class Opor, class ScalarsOf>
bool ApplyGivenFrom(Opor& self, const Opor* source, TUndoRecord* undo, int updateFlags, ScalarsOf scalarsOf)
{
    if (source == nullptr)
        return false;
    // Both calls are made before the results are joined. Written as one || expression, a change in
    // the records would skip the scalars and their snapshots.
    const bool records = ApplyGivenRecords(self.Displacements, source->Displacements, undo);
    const bool scalars = ApplyGivenScalars(scalarsOf(self), scalarsOf(*source), undo, updateFlags);
    return records || scalars;
}

template <class Opor, class ScalarsOf>
bool IsUndefinedOf(const Opor& self, ScalarsOf scalarsOf)
{
    // One given value in either part is enough to make the support defined.
    return RecordsUndefined(self.Displacements) && ScalarsUndefined(scalarsOf(self));
}

template <class Opor, class ScalarsOf>
void SetUndefinedOf(Opor& self, ScalarsOf scalarsOf)
{
    MarkRecordsNotGiven(self.Displacements);
    MarkScalarsNotGiven(scalarsOf(self));
}

template <class Record>
void ClearVariantRecord(CDynArray<Record>& a, int index)
{
    // Clearing sets the values to not given rather than to 0, so a cleared variant differs from
    // one with zero displacements.
    for (float& value : a.At(index).Values)
        MarkNotGiven(value);
}

} // namespace rigidopor
