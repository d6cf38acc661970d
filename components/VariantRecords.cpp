/*
 * Carries out the operations on per-variant records of six floats by wrapping each record in a
 * CPointValues and letting that class handle values that are not given. The pairwise functions
 * first check that the other array is long enough, then walk both by index. Inserting and deleting
 * change the array itself and, when an undo record is passed, log the affected slot with its
 * owner.
 */
#include "VariantRecords.h"

#include <cstring>

#include "FileBlocks.h"
#include "PointValues.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
constexpr int RecordValues = 6;

CPointValues RecordValuesOf(const TSixValues& record)
{
    // The view points into the record, so changes made through it land in the array. The
    // const_cast serves the callers holding const records, which only call MatchesGiven and
    // AreAllNotGiven and so write nothing.
    return CPointValues(const_cast<float*>(record.Values), RecordValues, TValueType::Real);
}

void RequireRecords(const TSixValueArray& mine, const TSixValueArray& theirs)
{
    // Checked before any loop starts, so a throw leaves mine unchanged. Surplus records in theirs
    // are ignored.
    if (theirs.GetCount() < mine.GetCount())
        ThrowText(VariantRangeText);
}
} // namespace

void AssignGivenRecords(TSixValueArray& mine, const TSixValueArray& theirs)
{
    RequireRecords(mine, theirs);
    for (int i = 0; i < mine.GetCount(); ++i)
        RecordValuesOf(mine.At(i)).AssignGiven(theirs.At(i).Values);
}

void MarkRecordDifferences(TSixValueArray& mine, const TSixValueArray& theirs)
{
    RequireRecords(mine, theirs);
    for (int i = 0; i < mine.GetCount(); ++i)
        RecordValuesOf(mine.At(i)).MarkDifferences(theirs.At(i).Values);
}

bool RecordsMatchGiven(const TSixValueArray& mine, const TSixValueArray& theirs)
{
    RequireRecords(mine, theirs);
    for (int i = 0; i < mine.GetCount(); ++i)
        if (!RecordValuesOf(mine.At(i)).MatchesGiven(theirs.At(i).Values))
            return false;
    return true;
}

bool ApplyGivenRecords(TSixValueArray& mine, const TSixValueArray& theirs, TUndoRecord* undo)
{
    RequireRecords(mine, theirs);
    bool any = false;
    // The call stands left of ||, so every record is processed even after any has become true;
    // swapped, the first hit would stop the snapshots.
    for (int i = 0; i < mine.GetCount(); ++i)
        any = RecordValuesOf(mine.At(i)).ApplyGiven(theirs.At(i).Values, undo, UndoAllFlags) || any;
    return any;
}

bool AreRecordsUndefined(const TSixValueArray& records)
{
    for (int i = 0; i < records.GetCount(); ++i)
        if (!RecordValuesOf(records.At(i)).AreAllNotGiven())
            return false;
    return true;
}

void SetRecordsUndefined(TSixValueArray& records)
{
    for (int i = 0; i < records.GetCount(); ++i)
        RecordValuesOf(records.At(i)).SetAllNotGiven();
}

void ClearRecord(TSixValueArray& records, int index)
{
    // Clearing means not given, unlike the zeros of a newly inserted record.
    RecordValuesOf(records.At(index)).SetAllNotGiven();
}

int InsertRecord(TSixValueArray& records, int index, TUndoRecord* undo, TElement* owner)
{
    records.Insert(index, TSixValues{});
    // Logged after the insertion, because At(index) is the new record only then.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantInserted, owner, index, &records.At(index), sizeof(TSixValues), nullptr, 0, 1);
    return index;
}

void DeleteRecord(TSixValueArray& records, int index, TUndoRecord* undo, TElement* owner)
{
    // Logged before the deletion, while the record's values can still be read.
    if (undo != nullptr)
        undo->AddVariantSlot(UndoVariantDeleted, owner, index, &records.At(index), sizeof(TSixValues), nullptr, 0, 1);
    records.Delete(index);
}

void CopyRecord(TSixValueArray& records, int target, int source)
{
    const TSixValues copy = records.At(source);
    records.At(target) = copy;
}

void LoadRecordFromBuffer(TSixValueArray& records, const char*& cursor, int index)
{
    ReadMemoryBlock(cursor, &records.At(index), sizeof(TSixValues));
}

void WriteRecordLine(std::FILE* stream, const char* key, const TSixValues& record, int index)
{
    const float* v = record.Values;
    FilePrintf(stream, "%s,%G,%G,%G,%G,%G,%G,%d\n", key, static_cast<double>(v[0]), static_cast<double>(v[1]),
               static_cast<double>(v[2]), static_cast<double>(v[3]), static_cast<double>(v[4]),
               static_cast<double>(v[5]), index);
}
