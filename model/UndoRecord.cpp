/*
 * Builds the list of changes that undoes one editing action, and frees what the list still owns.
 * The recording methods all end up in AddEntry, which puts a blank entry at the front, and then
 * fill in saved bytes or ownership marks. A removed object belongs to its entry until a release
 * call hands it over, and the destructor deletes those never handed over. The two functions at the
 * end reverse variant entries and pass a redo record on to the element.
 */
#include "UndoRecord.h"

#include <cstring>
#include <unordered_set>

#include "TextError.h"
#include "Element.h"
#include "SuperElement.h"

void TUndoEntry::AllocData(std::size_t n)
{
    data.assign(n, 0);
    hasData = true;
}

void TUndoEntry::SetData(const void* bytes, std::size_t n)
{
    data.resize(n);
    // The test keeps memcpy away from null pointers, which it must not get even for zero bytes.
    if (n != 0)
        std::memcpy(data.data(), bytes, n);
    hasData = true;
}

// Fits snapshot entries only, where object is the address the bytes came from; in other kinds the
// data holds a name or numbers. The address must still be alive.
void TUndoEntry::Restore() const
{
    if (hasData && object != nullptr && !data.empty())
        std::memcpy(object, data.data(), data.size());
}

std::int32_t TUndoEntry::GetDataWord(std::size_t offset) const
{
    // Testing the offset first keeps the unsigned subtraction from wrapping: offset 5 in 4 bytes
    // would otherwise look like a huge remainder.
    if (offset > data.size() || data.size() - offset < sizeof(std::int32_t))
        ThrowText("Индекс вне диапазона");
    std::int32_t value;
    // Copied because the offset need not be aligned for an int32.
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

TUndoRecord::TUndoRecord(const char* actionName)
{
    SetName(actionName);
}

TUndoRecord::~TUndoRecord()
{
    // What was removed and never put back dies with the record; an object
    // removed twice within one action is deleted once.
    std::unordered_set<void*> deleted;
    for (TUndoEntry* entry : entries) {
        if (!entry->ownsObject)
            continue;
        if (deleted.insert(entry->object).second)
            entry->DestroyRemoved();
        else
            entry->ownsObject = false;
    }
    // Deleting an entry does not free its object, so the loop above has to come first.
    entries.DeleteAll();
}

TElement* TUndoEntry::ReleaseRemoved() const
{
    if (!ownsObject || stdObject)
        return nullptr;
    ownsObject = false;
    return static_cast<TElement*>(object);
}

CStdObject* TUndoEntry::ReleaseRemovedObject() const
{
    // The pointer was stored as void* from a CStdObject*, so it may only be cast back to that
    // type; stdObject tells the two forms apart.
    if (!ownsObject || !stdObject)
        return nullptr;
    ownsObject = false;
    return static_cast<CStdObject*>(object);
}

// Releasing clears ownership before the delete, so a second call gets null and does nothing.
void TUndoEntry::DestroyRemoved() const
{
    if (!stdObject) {
        delete ReleaseRemoved();
        return;
    }
    CStdObject* removed = ReleaseRemovedObject();
    if (removed != nullptr && destroy != nullptr)
        destroy(removed);
    else
        delete removed;
}

TElement* TUndoRecord::ReleaseRemoved(const TUndoEntry* entry)
{
    return entry != nullptr ? entry->ReleaseRemoved() : nullptr;
}

void TUndoRecord::SetName(const char* text)
{
    if (text == nullptr) {
        name.reset();
        return;
    }
    const std::size_t length = std::strlen(text);
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length + 1);
    // The old name goes only after the copy is made, so text may point into the current name.
    name = std::move(copy);
}

TUndoEntry* TUndoRecord::AddEntry(TUndoKind kind, void* object, int flags)
{
    auto entry = std::make_unique<TUndoEntry>();
    entry->kind = kind;
    entry->object = object;
    entry->updateFlags = flags;
    // The unique_ptr keeps hold of the entry until it is linked. The list owns it afterwards, and
    // the returned pointer is only for filling it in.
    entries.Prepend(entry.get());
    return entry.release();
}

void TUndoRecord::AddObjectAdded(TElement* element, int flags)
{
    AddEntry(UndoObjectAdded, element, flags);
}

void TUndoRecord::AddObjectRemoved(TElement* element, int flags)
{
    AddEntry(UndoObjectRemoved, element, flags)->ownsObject = element != nullptr;
}

void TUndoRecord::AddObjectAdded(CStdObject* object, int flags)
{
    AddEntry(UndoObjectAdded, object, flags)->stdObject = true;
}

void TUndoRecord::AddObjectRemoved(CStdObject* object, int flags, void (*destroy)(CStdObject*))
{
    TUndoEntry* entry = AddEntry(UndoObjectRemoved, object, flags);
    entry->stdObject = true;
    entry->ownsObject = object != nullptr;
    entry->destroy = destroy;
}

void TUndoRecord::AddTextChange(CStdObject* object, int flags)
{
    const char* current = object->GetName();
    if (current == nullptr)
        current = "";
    // The terminator is stored too, so an empty name still takes one byte.
    AddEntry(UndoNameChanged, object, flags)->SetData(current, std::strlen(current) + 1);
}

// The bytes are copied at once, so call this before changing them.
void TUndoRecord::AddSnapshot(void* address, std::size_t size, int flags)
{
    AddEntry(UndoSnapshot, address, flags)->SetData(address, size);
}

void TUndoRecord::AddRunChanged(TSuperElement* run)
{
    AddEntry(UndoRunReversed, run, UndoDefaultFlags);
}

// The removal is recorded last and so stands first: undoing puts the original back before it takes
// the copy out.
TSuperElement* TUndoRecord::AddRunReplacement(TSuperElement* run)
{
    TSuperElement* copy = CopyOfRun(*run);
    AddObjectAdded(copy, UndoAllFlags);
    AddObjectRemoved(run, UndoAllFlags);
    return copy;
}

void TUndoRecord::AddNodeInserted(std::int32_t nodeNumber, std::int32_t runNumber, std::int32_t newRunNumber)
{
    SetName("Вставить узел");
    const std::int32_t words[3] = {nodeNumber, runNumber, newRunNumber};
    // Three int32 words, read back with GetDataWord at offsets 0, 4 and 8.
    AddEntry(UndoNodeInserted, nullptr, UndoDefaultFlags)->SetData(words, sizeof words);
}

void TUndoRecord::AddNodeDeleted(TSection* jointSection, std::int32_t nodeNumber, bool firstReversed,
                                 bool secondReversed)
{
    SetName("Удаление узла");
    const std::int32_t words[3] = {nodeNumber, firstReversed ? 1 : 0, secondReversed ? 1 : 0};
    AddEntry(UndoNodeDeleted, jointSection, UndoDefaultFlags)->SetData(words, sizeof words);
}

void TUndoRecord::AddVariantSlot(TUndoKind kind, TElement* element, std::int32_t index, const void* first,
                                 std::size_t firstSize, const void* second, std::size_t secondSize, int flags)
{
    TUndoEntry* entry = AddEntry(kind, element, flags);
    // With a first part of 8 bytes and a second of 16, the block is 28 bytes: index at 0, first at
    // 4, second at 12.
    entry->AllocData(sizeof index + firstSize + secondSize);
    char* data = entry->GetData();
    std::memcpy(data, &index, sizeof index);
    if (firstSize != 0)
        std::memcpy(data + sizeof index, first, firstSize);
    if (secondSize != 0)
        std::memcpy(data + sizeof index + firstSize, second, secondSize);
}

void TUndoRecord::AddVariantInserted(TElement* element, std::int32_t index, const void* slot, std::size_t slotSize)
{
    AddVariantSlot(UndoVariantInserted, element, index, slot, slotSize, nullptr, 0, UndoDefaultFlags);
}

void TUndoRecord::AddVariantDeleted(TElement* element, std::int32_t index, const void* slot, std::size_t slotSize)
{
    AddVariantSlot(UndoVariantDeleted, element, index, slot, slotSize, nullptr, 0, UndoDefaultFlags);
}

int TUndoRecord::GetUpdateFlags() const
{
    int flags = 0;
    for (const TUndoEntry* entry : entries)
        flags |= entry->updateFlags;
    return flags;
}

void UndoVariantInsert(TUndoRecord* redo, const TUndoEntry* entry)
{
    auto* element = static_cast<TElement*>(entry->object);
    element->DeleteVariant(entry->GetDataWord(0), redo);
}

void UndoVariantDelete(TUndoRecord* redo, const TUndoEntry* entry)
{
    auto* element = static_cast<TElement*>(entry->object);
    const std::int32_t index = entry->GetDataWord(0);
    // The slot must exist before the saved bytes, which start right after the index, can be loaded
    // into it.
    element->InsertVariant(index, redo);
    const char* cursor = entry->GetData() + sizeof index;
    element->LoadVariantFromBuffer(cursor, index);
}
