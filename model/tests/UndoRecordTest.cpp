/*
 * Exercises an undo record by filling it through its Add calls and then reading back the kind,
 * object, flags and data bytes of its entries, in some tests also playing an entry back. Entries
 * come out newest first, so First() and index 0 mean the latest one added. Ownership shapes the
 * set-up: elements passed as removed are heap-allocated because the record deletes those it still
 * holds, while added ones stay with the test. The small element classes make variant slots and
 * destructor calls observable.
 */
#include "UndoRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Element.h"
#include "ElementFactory.h"
#include "LoadVariant.h"
#include "Pipeline.h"
#include "Pipe.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {

// An element with one per-variant record array, as the variant-carrying
// classes keep them, so that kinds 7 and 8 can be undone and redone.
class TVariantElement : public TElement {
public:
    // Must stay trivially copyable, because slots travel through the undo data as raw bytes of
    // sizeof(Slot).
    struct Slot {
        std::int32_t a;
        float b;
    };

    // Inserts before recording, so that &slots[index] already refers to the new zeroed slot. The
    // index may equal the current size, which appends; a null undo skips the recording.
    int InsertVariant(int index, TUndoRecord* undo) override
    {
        slots.insert(slots.begin() + index, Slot{0, 0.0f});
        if (undo != nullptr)
            undo->AddVariantInserted(this, index, &slots[index], sizeof(Slot));
        return index;
    }
    // Records before erasing: afterwards slots[index] would be the following slot, or past the end
    // for the last one, and the deleted values would be lost.
    void DeleteVariant(int index, TUndoRecord* undo) override
    {
        if (undo != nullptr)
            undo->AddVariantDeleted(this, index, &slots[index], sizeof(Slot));
        slots.erase(slots.begin() + index);
    }
    // Overwrites a slot that must already exist, so an insertion has to come first. The cursor is
    // a reference and moves past the bytes read, which lets the caller carry on from there.
    void LoadVariantFromBuffer(const char*& cursor, int index) override
    {
        std::memcpy(&slots[index], cursor, sizeof(Slot));
        cursor += sizeof(Slot);
    }

    std::vector<Slot> slots;
};

// Copies the entry pointers in visiting order to allow access by index. The record keeps the
// entries, so the pointers are good only while it lives.
std::vector<TUndoEntry*> EntriesOf(const TUndoRecord& record)
{
    std::vector<TUndoEntry*> list;
    for (TUndoEntry* entry : record.GetEntries())
        list.push_back(entry);
    return list;
}

TEST(UndoRecord, NewRecordIsEmpty)
{
    TUndoRecord record("Правка");
    EXPECT_TEXT_EQ("Правка", record.GetName());
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(0, record.GetUpdateFlags());
    // A null name stays null and is not turned into an empty string.
    TUndoRecord unnamed(nullptr);
    EXPECT_EQ(nullptr, unnamed.GetName());
}

TEST(UndoRecord, SetNameCopiesAndNullClears)
{
    char text[] = "abc";
    TUndoRecord record(nullptr);
    record.SetName(text);
    // Changing the caller's buffer after the call shows that the record holds its own copy of the
    // text.
    text[0] = 'x';
    EXPECT_STREQ("abc", record.GetName());
    record.SetName(nullptr);
    EXPECT_EQ(nullptr, record.GetName());
}

TEST(UndoRecord, EntriesAreVisitedMostRecentFirst)
{
    int a = 1, b = 2, c = 3;
    TUndoRecord record(nullptr);
    record.AddSnapshot(&a, sizeof a, -1);
    record.AddSnapshot(&b, sizeof b, -1);
    record.AddSnapshot(&c, sizeof c, -1);
    const auto entries = EntriesOf(record);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(&c, entries[0]->object);
    EXPECT_EQ(&b, entries[1]->object);
    EXPECT_EQ(&a, entries[2]->object);
    EXPECT_EQ(3, record.GetEntryCount());
}

TEST(UndoRecord, UpdateFlagsAreOredOverEntries)
{
    TElement element;
    TUndoRecord record(nullptr);
    record.AddObjectAdded(&element, 63);
    EXPECT_EQ(63, record.GetUpdateFlags());
    // -1 has all bits set, so OR-ing it with the earlier 63 gives -1. The element comes from new
    // because the record takes over removed objects.
    record.AddObjectRemoved(new TElement(), -1);
    EXPECT_EQ(-1, record.GetUpdateFlags());

    TUndoRecord bits(nullptr);
    bits.AddObjectAdded(&element, 1);
    bits.AddObjectRemoved(new TElement(), 8);
    // 1 | 8 = 9: separate bits add up, and the later entry does not replace the earlier flags.
    EXPECT_EQ(9, bits.GetUpdateFlags());
}

TEST(UndoRecord, ObjectEntriesCarryKindObjectAndFlags)
{
    TElement element;
    TUndoRecord record(nullptr);
    record.AddObjectAdded(&element, 5);
    record.AddObjectRemoved(new TElement(), 7);
    const auto entries = EntriesOf(record);
    EXPECT_EQ(UndoObjectRemoved, entries[0]->kind);
    EXPECT_EQ(7, entries[0]->updateFlags);
    EXPECT_EQ(UndoObjectAdded, entries[1]->kind);
    EXPECT_EQ(&element, entries[1]->object);
    EXPECT_FALSE(entries[1]->HasData());

    TUndoRecord reversed(nullptr);
    TSuperElement run;
    reversed.AddRunChanged(&run);
    EXPECT_EQ(UndoRunReversed, reversed.GetEntries().First()->kind);
    EXPECT_EQ(static_cast<void*>(&run), reversed.GetEntries().First()->object);
    // AddRunChanged takes no flags argument; its entry carries 63.
    EXPECT_EQ(63, reversed.GetUpdateFlags());
}

// An element that counts its deaths.
class TCountedElement : public TElement {
public:
    explicit TCountedElement(int* deaths) : Deaths(deaths) {}
    ~TCountedElement() override { ++*Deaths; }

private:
    int* Deaths;
};

// Counts destructor calls to pin down who deletes what. A removed object dies with the record
// unless it was released, an added one is never deleted by it, and an object recorded as removed
// twice must still be deleted just once.
TEST(UndoRecord, RemovedObjectsAreOwnedUntilPutBack)
{
    int deaths = 0;
    TCountedElement* kept = nullptr;
    {
        TUndoRecord record(nullptr);
        auto* gone = new TCountedElement(&deaths);
        kept = new TCountedElement(&deaths);
        auto* twice = new TCountedElement(&deaths);
        // Lives on the stack, so a delete by the record would be an error. It is destroyed before
        // the record, being declared after it.
        TCountedElement added(&deaths);
        record.AddObjectRemoved(gone, 1);
        record.AddObjectRemoved(twice, 1);
        record.AddObjectRemoved(kept, 1);
        record.AddObjectRemoved(twice, 1);
        record.AddObjectAdded(&added, 1);
        // Newest first the order is added, twice, kept, twice, gone, which puts kept at index 2.
        const TUndoEntry* keptEntry = EntriesOf(record)[2]; // newest first
        ASSERT_EQ(kept, keptEntry->object);
        EXPECT_TRUE(keptEntry->OwnsObject());
        // Putting it back hands it over once; a second call has nothing left.
        EXPECT_EQ(kept, record.ReleaseRemoved(keptEntry));
        EXPECT_FALSE(keptEntry->OwnsObject());
        EXPECT_EQ(nullptr, keptEntry->ReleaseRemoved());
        // An added object is the model's.
        EXPECT_EQ(nullptr, EntriesOf(record)[0]->ReleaseRemoved());
        EXPECT_EQ(0, deaths);
    }
    // gone and twice (once), then the added one on the stack.
    EXPECT_EQ(3, deaths);
    // Once released, the object belongs to the caller, and this delete brings the count from 3 to
    // 4.
    delete kept;
    EXPECT_EQ(4, deaths);
}

TEST(UndoRecord, TextChangeOfUnnamedElementStoresTheTerminator)
{
    TElement element;
    TUndoRecord record(nullptr);
    record.AddTextChange(&element, 0);
    const TUndoEntry* entry = record.GetEntries().First();
    EXPECT_EQ(UndoNameChanged, entry->kind);
    // An unnamed element still yields one byte, the terminator, so the entry has data to read as
    // an empty string.
    ASSERT_EQ(1u, entry->GetSize());
    EXPECT_EQ('\0', entry->GetData()[0]);
}

TEST(UndoRecord, SetNameOfAnElementRecordsThePreviousName)
{
    TElement element;
    element.SetName("Опора");
    TUndoRecord record(nullptr);
    element.SetName("Подвеска", &record);
    const TUndoEntry* entry = record.GetEntries().First();
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(UndoNameChanged, entry->kind);
    // The cast makes the comparison use the address of the CStdObject part, which is the pointer
    // the entry stores.
    EXPECT_EQ(static_cast<CStdObject*>(&element), entry->object);
    EXPECT_EQ(0, entry->updateFlags);
    EXPECT_TEXT_EQ("Опора", std::string(entry->GetData()));
    // The stored size includes the terminator, so GetData() can be read as a C string.
    EXPECT_EQ(std::strlen("Опора") + 1, entry->GetSize());
    EXPECT_TEXT_EQ("Подвеска", element.GetName());
}

TEST(UndoRecord, SnapshotRestoresAfterSeveralChanges)
{
    struct {
        float x, y, z;
    } values{1.0f, 2.0f, 3.0f};
    TUndoRecord record(nullptr);
    record.AddSnapshot(&values, sizeof values, -1);
    values.x = 10.0f;
    values.y = 20.0f;
    values.x = 30.0f;
    // One snapshot covers any number of later writes: x went 1, 10, 30 and returns straight to 1,
    // because the bytes saved at the start are copied back over the object.
    record.GetEntries().First()->Restore();
    EXPECT_EQ(1.0f, values.x);
    EXPECT_EQ(2.0f, values.y);
    EXPECT_EQ(3.0f, values.z);
    EXPECT_EQ(-1, record.GetEntries().First()->updateFlags);
}

TEST(UndoRecord, NodeEntriesNameTheRecordAndCarryThreeWords)
{
    TUndoRecord inserted("x");
    // The call also replaces the record's name "x". Its three arguments become three 4-byte words,
    // hence 12 bytes, read at byte offsets 0, 4 and 8.
    inserted.AddNodeInserted(12, 3, 7);
    EXPECT_TEXT_EQ("Вставить узел", inserted.GetName());
    const TUndoEntry* entry = inserted.GetEntries().First();
    EXPECT_EQ(UndoNodeInserted, entry->kind);
    EXPECT_EQ(nullptr, entry->object);
    ASSERT_EQ(12u, entry->GetSize());
    EXPECT_EQ(12, entry->GetDataWord(0));
    EXPECT_EQ(3, entry->GetDataWord(4));
    EXPECT_EQ(7, entry->GetDataWord(8));
    EXPECT_EQ(63, entry->updateFlags);

    TUndoRecord deleted(nullptr);
    // The two bool arguments are stored as words too, true as 1 and false as 0.
    deleted.AddNodeDeleted(nullptr, 5, true, false);
    EXPECT_TEXT_EQ("Удаление узла", deleted.GetName());
    entry = deleted.GetEntries().First();
    EXPECT_EQ(UndoNodeDeleted, entry->kind);
    EXPECT_EQ(5, entry->GetDataWord(0));
    EXPECT_EQ(1, entry->GetDataWord(4));
    EXPECT_EQ(0, entry->GetDataWord(8));
    // The argument is a byte offset, not a word number. A word at 9 would need bytes 9 to 12, but
    // the last byte of the three words is 11, so the read must throw.
    EXPECT_THROW_TEXT(entry->GetDataWord(9), "Индекс вне диапазона");
}

TEST(UndoRecord, EntryDataOperations)
{
    TUndoEntry entry;
    EXPECT_EQ(UndoKindUnset, entry.kind);
    EXPECT_EQ(nullptr, entry.object);
    EXPECT_EQ(0u, entry.GetSize());
    EXPECT_EQ(63, entry.updateFlags);
    entry.Restore(); // no data, no object: nothing happens

    entry.AllocData(6);
    EXPECT_EQ(6u, entry.GetSize());
    const char bytes[3] = {'a', 'b', 'c'};
    // New data replaces the old buffer along with its size, so 6 shrinks to 3.
    entry.SetData(bytes, 3);
    ASSERT_EQ(3u, entry.GetSize());
    EXPECT_EQ(0, std::memcmp(bytes, entry.GetData(), 3));
}

// Walks one slot through delete, undo and redo. The a values go 1,2,3, then 1,3 after the delete,
// 1,2,3 after the undo and 1,3 again after the redo, each step recording its inverse in the record
// passed to it.
TEST(UndoRecord, DeletedVariantSlotComesBackWithItsRecord)
{
    TVariantElement element;
    element.slots = {{1, 1.5f}, {2, 2.5f}, {3, 3.5f}};
    TUndoRecord undo(nullptr);
    element.DeleteVariant(1, &undo);
    ASSERT_EQ(2u, element.slots.size());

    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoVariantDeleted, entry->kind);
    // The data is a 4-byte index word followed by the raw bytes of the slot.
    EXPECT_EQ(4u + sizeof(TVariantElement::Slot), entry->GetSize());
    EXPECT_EQ(1, entry->GetDataWord(0));

    TUndoRecord redo(nullptr);
    UndoVariantDelete(&redo, entry);
    ASSERT_EQ(3u, element.slots.size());
    EXPECT_EQ(2, element.slots[1].a);
    EXPECT_EQ(2.5f, element.slots[1].b);
    // The redo record holds the inverse: the slot inserted at index 1.
    const TUndoEntry* inverse = redo.GetEntries().First();
    ASSERT_NE(nullptr, inverse);
    EXPECT_EQ(UndoVariantInserted, inverse->kind);
    EXPECT_EQ(1, inverse->GetDataWord(0));

    TUndoRecord again(nullptr);
    // The inverse entry belongs to redo, which therefore has to stay alive during this call.
    UndoVariantInsert(&again, inverse);
    ASSERT_EQ(2u, element.slots.size());
    EXPECT_EQ(3, element.slots[1].a);
    EXPECT_EQ(UndoVariantDeleted, again.GetEntries().First()->kind);
}

} // namespace

namespace {
// Replacing a run records two entries. The removed original is visited before the added copy, and
// ownership splits accordingly: the record takes the run, so the test must not delete it, while
// the copy is left to the test.
TEST(UndoRecord, RunReplacementRecordsTheRunRemovedFirstAndItsCopyAdded)
{
    auto* run = new TSuperElement(nullptr);
    run->SetNumber(4);
    run->SetStartNode(7);
    run->SetEndNode(9);
    for (int i = 0; i < 3; ++i) {
        auto* section = new TSection();
        section->Increment = CVector3D(100.0f * float(i), 0.0f, 0.0f);
        run->AddSection(section);
    }
    auto* pipe = new TPipe();
    pipe->Dh = 219.0f;
    run->GetSection(0)->Segment = pipe;
    // The segment was assigned directly to the section, so the links and the run's segment list
    // are brought up to date before the run is copied.
    run->GetSection(0)->RelinkElements();
    run->RebuildSegmentList();

    TUndoRecord record(nullptr);
    TSuperElement* copy = record.AddRunReplacement(run);
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(run, copy);
    const std::vector<TUndoEntry*> entries = EntriesOf(record);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(UndoObjectRemoved, entries[0]->kind);
    EXPECT_EQ(static_cast<void*>(run), entries[0]->object);
    EXPECT_EQ(UndoObjectAdded, entries[1]->kind);
    EXPECT_EQ(static_cast<void*>(copy), entries[1]->object);
    EXPECT_EQ(UndoAllFlags, record.GetUpdateFlags());

    // The copy has the run's sections, segments, number and end nodes.
    EXPECT_EQ(4, copy->GetNumber());
    EXPECT_EQ(7, copy->GetStartNode());
    EXPECT_EQ(9, copy->GetEndNode());
    ASSERT_EQ(3, copy->GetSectionCount());
    // Section i was given an x increment of 100 * i, so 200 at index 2 shows that the order was
    // kept as well.
    EXPECT_FLOAT_EQ(200.0f, copy->GetSection(2)->Increment.x);
    const auto* copied = dynamic_cast<const TPipe*>(copy->GetSection(0)->Segment);
    ASSERT_NE(nullptr, copied);
    // A different address proves that the segment itself was duplicated and is not shared between
    // the two runs.
    EXPECT_NE(static_cast<const TSegment*>(pipe), copied);
    EXPECT_FLOAT_EQ(219.0f, copied->Dh);
    delete copy; // the record owns the run, the caller the copy
}

// The copy a run replacement keeps must carry every segment's material,
// attributes and load records, whatever its kind.
TEST(UndoRecord, RunCopyKeepsTheCommonDataOfEverySegmentKind)
{
    TPipeline pipeline(1);
    // Appends only as many variants as are needed to reach two, whatever the pipeline starts with.
    while (pipeline.LoadVariants.GetCount() < 2)
        pipeline.LoadVariants.Append(new TLoadVariant(&pipeline));
    // Set before any segment is created: the factory gets a null second argument below, yet each
    // segment is expected to have two load records, matching the two variants.
    CurrentPipeline = &pipeline;
    for (int kind = 101; kind <= 107; ++kind) {
        // Adds the kind to failure messages, since all kinds run through the same checks.
        SCOPED_TRACE(kind);
        auto* run = new TSuperElement(&pipeline);
        for (int i = 0; i < 3; ++i) {
            auto* section = new TSection();
            section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(section);
        }
        auto* segment = dynamic_cast<TSegment*>(CreateElementOfKind(kind, nullptr));
        ASSERT_NE(nullptr, segment);
        ASSERT_EQ(2, segment->Loads.GetCount());
        segment->MatDB = 3;
        segment->Er = 1.9e5f;
        segment->RhoPro = 0.85f;
        // Different fields are set in the two load records, so a copy that took only the first, or
        // swapped them, would fail.
        segment->Loads[0].P = 2.5f;
        segment->Loads[1].Tr = 120.0f;
        run->GetSection(0)->Segment = segment;
        run->GetSection(0)->RelinkElements();
        run->RebuildSegmentList();

        TUndoRecord record(nullptr);
        TSuperElement* copy = record.AddRunReplacement(run);
        ASSERT_NE(nullptr, copy);
        const TSegment* copied = copy->GetSection(0)->Segment;
        ASSERT_NE(nullptr, copied);
        EXPECT_EQ(kind, copied->GetKindCode());
        EXPECT_EQ(3, copied->MatDB);
        // Exact comparison is right here, since a copied float goes through no arithmetic.
        EXPECT_EQ(1.9e5f, copied->Er);
        EXPECT_EQ(0.85f, copied->RhoPro);
        ASSERT_EQ(2, copied->Loads.GetCount());
        EXPECT_EQ(2.5f, copied->Loads[0].P);
        EXPECT_EQ(120.0f, copied->Loads[1].Tr);
        delete copy;
    }
    // The pipeline is local to this test, so the global must not go on pointing at it.
    CurrentPipeline = nullptr;
}
} // namespace
