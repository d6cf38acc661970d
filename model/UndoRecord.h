#pragma once
// One undoable editing action: its name and the changes that undo it, most
// recent first. Entries refer to model objects by address, which holds because
// model objects never move once created. Applying the entries is the
// document's work; each kind below says what applying it means.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ElementList.h"
#include "StdObject.h"

class TElement;
class TSection;
class TSuperElement;

enum TUndoKind : std::int32_t {
    UndoKindUnset = -1,
    UndoObjectAdded = 0,     // object: the element; apply removes it again
    UndoObjectRemoved = 1,   // object: the element, owned by the record; apply puts it back
    UndoNameChanged = 2,     // object: the element; data: previous name with terminator
    UndoSnapshot = 3,        // object: an address inside an element; data: the bytes there
    UndoRunReversed = 4,     // object: the run; apply reverses it again
    UndoNodeInserted = 5,    // data: node number, cut run number, new run number
    UndoNodeDeleted = 6,     // object: the joint section; data: node number, two reversed flags
    UndoVariantInserted = 7, // object: the element; data: index, then the slot's record
    UndoVariantDeleted = 8,  // object: the element; data: index, then the slot's record
};

constexpr int UndoDefaultFlags = 63;
constexpr int UndoAllFlags = -1;

class TUndoEntry {
public:
    TUndoEntry() = default;
    TUndoEntry(const TUndoEntry&) = delete;
    TUndoEntry& operator=(const TUndoEntry&) = delete;

    // size n and n new (zeroed) bytes
    void AllocData(std::size_t n);
    void SetData(const void* bytes, std::size_t n);
    // Copies the saved bytes back to the object's address, when there are any.
    void Restore() const;

    bool HasData() const { return hasData; }
    std::size_t GetSize() const { return data.size(); }
    char* GetData() { return data.data(); }
    const char* GetData() const { return data.data(); }
    // The int32 at a byte offset of the data (indices and node numbers).
    std::int32_t GetDataWord(std::size_t offset) const;

    // Whether the record still owns the object of this removal entry and
    // deletes it with itself.
    bool OwnsObject() const { return ownsObject; }
    // An applier that puts the removed object back into the model calls this
    // first: the model owns it again and the record no longer deletes it.
    // Answers the object; null for an entry that owns none (already released,
    // or not a removal).
    TElement* ReleaseRemoved() const;
    // The object of an entry made by the CStdObject forms below (objects of
    // other models than the pipeline's); null for every other entry.
    CStdObject* GetStdObject() const { return stdObject ? static_cast<CStdObject*>(object) : nullptr; }
    // ReleaseRemoved for those entries.
    CStdObject* ReleaseRemovedObject() const;
    // Frees the removed object the entry still owns, of either form.
    void DestroyRemoved() const;

    TUndoKind kind = UndoKindUnset;
    void* object = nullptr;
    int updateFlags = UndoDefaultFlags;

private:
    friend class TUndoRecord;

    std::vector<char> data;
    bool hasData = false;
    // Ownership moves while the entry itself stays as recorded, so appliers
    // holding the entry read-only can hand the object back.
    mutable bool ownsObject = false;
    bool stdObject = false;
    // How a removed CStdObject is freed; plain delete when null.
    void (*destroy)(CStdObject*) = nullptr;
};

class TUndoRecord : public CNameChangeLog {
public:
    explicit TUndoRecord(const char* actionName = nullptr);
    TUndoRecord(const TUndoRecord&) = delete;
    TUndoRecord& operator=(const TUndoRecord&) = delete;
    virtual ~TUndoRecord();

    const char* GetName() const { return name.get(); }
    // A copy of the text; null clears the name.
    void SetName(const char* text);

    // Inserts an empty entry at the front and answers it, for callers that
    // fill the data themselves.
    TUndoEntry* AddEntry(TUndoKind kind, void* object, int flags);

    void AddObjectAdded(TElement* element, int flags);
    // The record owns the removed element from here on (see ReleaseRemoved).
    void AddObjectRemoved(TElement* element, int flags);
    // The same for an object of another model, which the entry holds as a
    // CStdObject; a removed one is freed with destroy (plain delete when null).
    void AddObjectAdded(CStdObject* object, int flags);
    void AddObjectRemoved(CStdObject* object, int flags, void (*destroy)(CStdObject*) = nullptr);
    // The same as the entry's ReleaseRemoved, for appliers that hold the record.
    TElement* ReleaseRemoved(const TUndoEntry* entry);
    // The object's current name (the empty text when it has none).
    void AddTextChange(CStdObject* object, int flags) override;
    void AddSnapshot(void* address, std::size_t size, int flags);
    void AddRunChanged(TSuperElement* run);
    // A copy of the run recorded as added, the run itself as removed (so
    // the record owns it); the caller edits the copy in the run's place.
    TSuperElement* AddRunReplacement(TSuperElement* run);
    void AddNodeInserted(std::int32_t nodeNumber, std::int32_t runNumber, std::int32_t newRunNumber);
    void AddNodeDeleted(TSection* jointSection, std::int32_t nodeNumber, bool firstReversed, bool secondReversed);
    // Kinds 7 and 8 as the per-variant element operations record them.
    void AddVariantInserted(TElement* element, std::int32_t index, const void* slot, std::size_t slotSize);
    void AddVariantDeleted(TElement* element, std::int32_t index, const void* slot, std::size_t slotSize);
    // Kind 7 or 8 of an element whose slot lies in two arrays: the index, the
    // first record, then the second (none when its size is 0).
    void AddVariantSlot(TUndoKind kind, TElement* element, std::int32_t index, const void* first,
                        std::size_t firstSize, const void* second, std::size_t secondSize, int flags);

    bool IsEmpty() const { return entries.IsEmpty(); }
    // Bitwise OR of the entries' update flags; 0 for an empty record.
    int GetUpdateFlags() const;

    // Walked from the first cell: the most recent change first, the order of undoing.
    const TElementList<TUndoEntry>& GetEntries() const { return entries; }
    std::int32_t GetEntryCount() const { return entries.GetCount(); }
    // Unlinks the most recent entry for the applier, who owns it from then
    // on; null when the record is empty.
    TUndoEntry* TakeFirstEntry() { return entries.RemoveFirst(); }

private:
    std::unique_ptr<char[]> name;
    TElementList<TUndoEntry> entries; // owned
};

// Undo of a kind 7 entry: deletes the slot at the recorded index, recording
// into the redo record.
void UndoVariantInsert(TUndoRecord* redo, const TUndoEntry* entry);
// Undo of a kind 8 entry: inserts a slot at the recorded index and reads the
// recorded slot into it.
void UndoVariantDelete(TUndoRecord* redo, const TUndoEntry* entry);
