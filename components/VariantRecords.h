#pragma once
// Operations shared by the elements that keep six values per load variant
// (concentrated loads, vessel nozzles): merging a multiple selection record
// by record and the load-variant slots with their undo entries.
#include "VariantArray.h"

class TElement;
class TUndoRecord;

// Each pairs the records of mine with those of theirs up to mine's count and
// throws "Нарушение дипазона" when theirs has fewer.
void AssignGivenRecords(TSixValueArray& mine, const TSixValueArray& theirs);
void MarkRecordDifferences(TSixValueArray& mine, const TSixValueArray& theirs);
bool RecordsMatchGiven(const TSixValueArray& mine, const TSixValueArray& theirs);
// A 4-byte snapshot of every value that theirs gives differently; changes nothing.
bool ApplyGivenRecords(TSixValueArray& mine, const TSixValueArray& theirs, TUndoRecord* undo);

bool AreRecordsUndefined(const TSixValueArray& records);
void SetRecordsUndefined(TSixValueArray& records);
void ClearRecord(TSixValueArray& records, int index);

// A zero record at index (0 to count); with an undo record an entry of kind 7
// holding the index and the record.
int InsertRecord(TSixValueArray& records, int index, TUndoRecord* undo, TElement* owner);
// With an undo record first an entry of kind 8 (an index outside the records
// throws); without one an index outside removes nothing.
void DeleteRecord(TSixValueArray& records, int index, TUndoRecord* undo, TElement* owner);
void CopyRecord(TSixValueArray& records, int target, int source);
void LoadRecordFromBuffer(TSixValueArray& records, const char*& cursor, int index);

// The six values of one record, each followed by a comma, then the index.
void WriteRecordLine(std::FILE* stream, const char* key, const TSixValues& record, int index);
