/*
 * Checks the part of a pipeline element that its kinds share, together with its list of load
 * records, one per variant. A segment reads the norm and the variant count from the current
 * pipeline while it is constructed, so a test calls UsePipeline first and creates its segments
 * afterwards. Further tests follow those records through insertion, deletion, undo, buffer images
 * and clones, where each record must keep pointing at its owner. The last groups place segments in
 * runs, parts and tee junctions, and look at the answers that depend on these neighbours or on the
 * shared colour tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Armature.h"
#include "Colors.h"
#include "ComponentFixture.h"
#include "Compense.h"
#include "Cp1251Assert.h"
#include "Elbow.h"
#include "ElementColors.h"
#include "Mat.h"
#include "Nkolc.h"
#include "Part.h"
#include "Pipe.h"
#include "Reducer.h"
#include "Rigid.h"
#include "TeeJunctionFixture.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// SaveToBuffer gets no length, so the room it may use rests on GetDataSize alone. The cursor is
// advanced by the call and must stop exactly at the end; a mismatch is reported, yet the bytes are
// still returned.
std::vector<char> SaveBuffer(const TElement& element)
{
    std::vector<char> bytes(static_cast<std::size_t>(element.GetDataSize()));
    char* cursor = bytes.data();
    element.SaveToBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    return bytes;
}
} // namespace

using SegmentTest = ComponentTest;

// Norms 403 and 404 raise K2mag to 1.15, and norm 202 lowers Eta1 to 0.9. Norms 1 and 302 are the
// counter-examples where both stay at 1. The segment is built inside the loop because the norm
// takes effect in the constructor.
TEST_F(SegmentTest, NormDecidesTwoDefaults)
{
    struct Case {
        int norm;
        float k2mag;
        float eta1;
    };
    for (const Case c : {Case{403, 1.15f, 1.0f}, Case{404, 1.15f, 1.0f}, Case{202, 1.0f, 0.9f}, Case{1, 1.0f, 1.0f},
                         Case{302, 1.0f, 1.0f}}) {
        UsePipeline(c.norm, 1);
        TSegment segment;
        EXPECT_FLOAT_EQ(segment.K2mag, c.k2mag) << c.norm;
        EXPECT_FLOAT_EQ(segment.Eta1, c.eta1) << c.norm;
    }
}

// No UsePipeline call here: the single load record comes from the pipeline that the fixture has
// set up beforehand.
TEST_F(SegmentTest, DefaultsOfTheCommonPart)
{
    TSegment segment;
    EXPECT_EQ(segment.TH, -1);
    EXPECT_FLOAT_EQ(segment.Tmount, 20.0f);
    EXPECT_FLOAT_EQ(segment.RhoMat, 7.85f);
    EXPECT_FLOAT_EQ(segment.kZa, 1.15f);
    EXPECT_FLOAT_EQ(segment.Puass, 0.3f);
    EXPECT_EQ(segment.MatDB, 0);
    ASSERT_EQ(segment.Loads.GetCount(), 1);
    EXPECT_FLOAT_EQ(segment.Loads[0].Kmat, 1.1f);
    EXPECT_EQ(segment.Loads[0].NC, 1000);
    EXPECT_EQ(segment.GetKindCode(), 0);
    EXPECT_FALSE(segment.IsUndefined());
}

TEST_F(SegmentTest, OneRecordPerVariantOwnedByTheSegment)
{
    UsePipeline(1, 3);
    TSegment segment;
    ASSERT_EQ(segment.Loads.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(segment.Loads[i].GetOwner(), &segment);
}

// Setting the count a segment already has leaves its records alone. Any other count tested here
// starts the list afresh, so even record 1, which exists before and after the step from 2 to 3,
// loses its P of 5 and reads 0.
TEST_F(SegmentTest, SetVariantCountKeepsValuesOnlyForTheSameCount)
{
    UsePipeline(1, 2);
    TSegment segment;
    segment.Loads[1].P = 5.0f;
    segment.SetVariantCount(2);
    EXPECT_FLOAT_EQ(segment.Loads[1].P, 5.0f);
    segment.SetVariantCount(3);
    ASSERT_EQ(segment.Loads.GetCount(), 3);
    EXPECT_FLOAT_EQ(segment.Loads[1].P, 0.0f);
    EXPECT_EQ(segment.Loads[2].GetOwner(), &segment);
    // A negative count is taken as zero and empties the list instead of throwing.
    segment.SetVariantCount(-4);
    EXPECT_EQ(segment.Loads.GetCount(), 0);
}

// The new record takes the requested slot with default values, and the undo entry remembers both
// the slot and those values.
TEST_F(SegmentTest, InsertingAVariantRecordsItsSlot)
{
    TSegment segment;
    segment.Loads[0].P = 2.0f;
    TUndoRecord undo;
    EXPECT_EQ(segment.InsertVariant(1, &undo), 1);
    ASSERT_EQ(segment.Loads.GetCount(), 2);
    EXPECT_FLOAT_EQ(segment.Loads[0].P, 2.0f);
    EXPECT_FLOAT_EQ(segment.Loads[1].Kiso, 1.2f);
    EXPECT_EQ(segment.Loads[1].GetOwner(), &segment);
    ASSERT_EQ(undo.GetEntryCount(), 1);
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(entry->kind, UndoVariantInserted);
    EXPECT_EQ(entry->object, static_cast<TElement*>(&segment));
    // 148 bytes are a 4-byte slot index followed by the 144 bytes of the record's values.
    ASSERT_EQ(entry->GetSize(), 148u);
    EXPECT_EQ(entry->GetDataWord(0), 1);
    // The cast selects the TSegmentLoadValues part of the record, which is what the entry stores
    // after the index.
    EXPECT_EQ(std::memcmp(entry->GetData() + 4, static_cast<const TSegmentLoadValues*>(&segment.Loads[1]), 144), 0);

    // A null undo record means that nothing is logged. The result is the new record's index, here
    // the old count of 2.
    EXPECT_EQ(segment.AppendVariant(nullptr), 2);
    EXPECT_EQ(segment.Loads.GetCount(), 3);
    // With three records, an index equal to the count would still be accepted as an append, so 4
    // is the first one refused at the upper end. A refused call leaves the list as it was.
    EXPECT_THROW_TEXT(segment.InsertVariant(4, nullptr), "Нарушение диапазона");
    EXPECT_THROW_TEXT(segment.InsertVariant(-1, nullptr), "Нарушение диапазона");
    EXPECT_EQ(segment.Loads.GetCount(), 3);
}

// The entry must hold the slot and the values from before the deletion, since the record itself is
// gone afterwards. The later record moves down: Tr of 200 goes from slot 2 to slot 1.
TEST_F(SegmentTest, DeletingAVariantRecordsItsValues)
{
    UsePipeline(1, 3);
    TSegment segment;
    segment.Loads[1].Tr = 120.0f;
    segment.Loads[2].Tr = 200.0f;
    TUndoRecord undo;
    segment.DeleteVariant(1, &undo);
    ASSERT_EQ(segment.Loads.GetCount(), 2);
    EXPECT_FLOAT_EQ(segment.Loads[1].Tr, 200.0f);
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(entry->kind, UndoVariantDeleted);
    EXPECT_EQ(entry->GetDataWord(0), 1);
    float stored = 0.0f;
    // The values start after the 4-byte index, hence the 4 added to the offset of Tr.
    std::memcpy(&stored, entry->GetData() + 4 + offsetof(TSegmentLoadValues, Tr), 4);
    EXPECT_FLOAT_EQ(stored, 120.0f);

    // Without undo a bad index deletes nothing; with undo it is refused.
    segment.DeleteVariant(5, nullptr);
    EXPECT_EQ(segment.Loads.GetCount(), 2);
    EXPECT_THROW_TEXT(segment.DeleteVariant(5, &undo), "Нарушение дипазона");
    // The index is refused before anything is logged, so the entry of the first deletion is still
    // the only one.
    EXPECT_EQ(undo.GetEntryCount(), 1);
}

// With one record, only index 0 is valid. CopyVariant checks its target as well as its source, and
// the load refuses the index before it moves the cursor.
TEST_F(SegmentTest, VariantIndexErrors)
{
    TSegment segment;
    const char bytes[144] = {};
    const char* cursor = bytes;
    EXPECT_THROW_TEXT(segment.CopyVariant(0, 1), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.CopyVariant(1, 0), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.ClearVariant(1), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.LoadVariantFromBuffer(cursor, -1), "Нарушение дипазона");
    EXPECT_EQ(cursor, bytes);
}

TEST_F(SegmentTest, CopyAndClearAVariant)
{
    UsePipeline(1, 2);
    TSegment segment;
    segment.Loads[0].P = 1.6f;
    segment.Loads[0].PipeQpro = 0.3f;
    // The target comes first, the source second: record 1 receives the values of record 0.
    segment.CopyVariant(1, 0);
    EXPECT_FLOAT_EQ(segment.Loads[1].P, 1.6f);
    EXPECT_FLOAT_EQ(segment.Loads[1].PipeQpro, 0.3f);
    segment.ClearVariant(1);
    std::int32_t bits = 0;
    // Clearing writes the undefined mark 0x7FFFFFFF into float fields too. As a float this pattern
    // is a NaN, which equals nothing, not even itself, so the bits are compared instead of the
    // value.
    std::memcpy(&bits, &segment.Loads[1].P, 4);
    EXPECT_EQ(bits, 0x7FFFFFFF);
    EXPECT_EQ(segment.Loads[1].NC, 0x7FFFFFFF);
    EXPECT_FLOAT_EQ(segment.Loads[0].P, 1.6f);
}

// Assign looks at the owners' kinds. PipeQpro passes from a pipe (101) to an elbow (102), but a
// valve (104) keeps its own 7.0 while still taking P from the pipe.
TEST_F(SegmentTest, ProductWeightGoesOverOnlyBetweenOwnersOfOneSort)
{
    TKindSegment pipe(101), elbow(102), valve(104);
    pipe.Loads[0].PipeQpro = 0.5f;
    pipe.Loads[0].P = 2.0f;
    elbow.Loads[0].Assign(pipe.Loads[0]);
    EXPECT_FLOAT_EQ(elbow.Loads[0].PipeQpro, 0.5f);
    valve.Loads[0].PipeQpro = 7.0f;
    valve.Loads[0].Assign(pipe.Loads[0]);
    EXPECT_FLOAT_EQ(valve.Loads[0].PipeQpro, 7.0f);
    EXPECT_FLOAT_EQ(valve.Loads[0].P, 2.0f);
    // A record without an owner has no kind to compare, and it takes PipeQpro from a valve's
    // record.
    TSegmentLoad free;
    free.Assign(valve.Loads[0]);
    EXPECT_FLOAT_EQ(free.PipeQpro, 7.0f);
}

TEST_F(SegmentTest, BufferImageOfTwoRecords)
{
    UsePipeline(1, 2);
    TSegment segment;
    // The record count lies at byte 420 and takes 4 bytes; two records of 144 bytes follow, so 424
    // + 288 = 712.
    EXPECT_EQ(segment.GetDataSize(), 712);
    segment.MatDB = 2;
    std::strcpy(segment.MatName, "09Г2С");
    segment.Ex = 2.0e5f;
    segment.TypeIso = 3;
    segment.kZa = 1.3f;
    segment.Loads[1].Tr = 300.0f;
    const std::vector<char> bytes = SaveBuffer(segment);

    // The copy is built under a one-variant pipeline on purpose: loading must grow its list to the
    // two records of the image instead of trusting the pipeline's count.
    UsePipeline(1, 1);
    TSegment copy;
    const char* cursor = bytes.data();
    copy.LoadFromBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    EXPECT_EQ(copy.MatDB, 2);
    EXPECT_STREQ(copy.MatName, "09Г2С");
    EXPECT_FLOAT_EQ(copy.Ex, 2.0e5f);
    EXPECT_EQ(copy.TypeIso, 3);
    EXPECT_FLOAT_EQ(copy.kZa, 1.3f);
    ASSERT_EQ(copy.Loads.GetCount(), 2);
    EXPECT_FLOAT_EQ(copy.Loads[1].Tr, 300.0f);
    EXPECT_EQ(copy.Loads[1].GetOwner(), &copy);
    // Saving the copy again and comparing all bytes also covers the fields that are not checked
    // one by one above.
    EXPECT_EQ(SaveBuffer(copy), bytes);
}

TEST_F(SegmentTest, BufferWithAnImpossibleCountIsRefusedAndNothingChanges)
{
    TSegment segment;
    std::vector<char> bytes = SaveBuffer(segment);
    // Position of the record count in the image; the records come directly after it.
    const std::size_t countAt = 268 + 152;
    TSegment target;
    target.Tmount = 55.0f;
    target.Loads[0].P = 9.0f;
    // One count is negative, the other so large that multiplied by 144 it no longer fits in 32
    // bits. Both must be refused before any field, record or the cursor has changed, which is why
    // the same target can serve both rounds.
    for (std::int32_t bad : {-1, 0x7FFFFFF0}) {
        std::memcpy(bytes.data() + countAt, &bad, 4);
        const char* cursor = bytes.data();
        EXPECT_THROW_TEXT(target.LoadFromBuffer(cursor), "Не достаточная длина буфера");
        EXPECT_EQ(cursor, bytes.data());
        EXPECT_FLOAT_EQ(target.Tmount, 55.0f);
        ASSERT_EQ(target.Loads.GetCount(), 1);
        EXPECT_FLOAT_EQ(target.Loads[0].P, 9.0f);
    }
}

// A clone takes the material data and the load records, with the records pointing to the clone as
// their owner. Visibility is not taken along: the hidden source yields a visible copy. CreateNew
// copies no values and gives a segment with defaults.
TEST_F(SegmentTest, CloneCopiesTheCommonPartButNotThePlace)
{
    UsePipeline(1, 2);
    TSegment segment;
    segment.MatDB = 3;
    segment.Loads[1].P = 4.0f;
    segment.SetVisible(false);
    std::unique_ptr<TElement> clone(segment.Clone());
    auto* copy = dynamic_cast<TSegment*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MatDB, 3);
    EXPECT_FLOAT_EQ(copy->Loads[1].P, 4.0f);
    EXPECT_EQ(copy->Loads[1].GetOwner(), copy);
    EXPECT_TRUE(copy->IsVisible());
    std::unique_ptr<TElement> fresh(segment.CreateNew());
    EXPECT_EQ(static_cast<TSegment*>(fresh.get())->MatDB, 0);

    // A derived kind must clone as itself, so the kind code 104 has to survive along with the
    // common fields.
    TKindSegment valve(104);
    valve.Tmount = 12.0f;
    std::unique_ptr<TElement> valveClone(valve.Clone());
    EXPECT_EQ(valveClone->GetKindCode(), 104);
    EXPECT_FLOAT_EQ(static_cast<TSegment*>(valveClone.get())->Tmount, 12.0f);
}

// Integers and floats receive the same bit pattern 0x7FFFFFFF, while the material name is marked
// by a line feed as its first character. The load records are marked as well.
TEST_F(SegmentTest, SetUndefinedMarksEveryValue)
{
    TSegment segment;
    segment.SetUndefined();
    EXPECT_EQ(segment.MatDB, 0x7FFFFFFF);
    EXPECT_EQ(segment.MatName[0], '\n');
    EXPECT_EQ(segment.TH, 0x7FFFFFFF);
    std::int32_t bits = 0;
    std::memcpy(&bits, &segment.kZa, 4);
    EXPECT_EQ(bits, 0x7FFFFFFF);
    std::memcpy(&bits, &segment.Puass, 4);
    EXPECT_EQ(bits, 0x7FFFFFFF);
    EXPECT_EQ(segment.Loads[0].TRANSP, 0x7FFFFFFF);
}

TEST_F(SegmentTest, KindNamesAndInsulationTypes)
{
    struct Case {
        int kind;
        const char* name;
    };
    for (const Case c : {Case{101, "труба"}, Case{102, "отвод"}, Case{103, "компенсатор"}, Case{104, "арматура"},
                         Case{105, "некольцевое"}, Case{106, "переход"}, Case{107, "жёсткий эл-т"}}) {
        TKindSegment segment(c.kind);
        EXPECT_TEXT_EQ(c.name, segment.GetKindName());
    }
    // An unknown kind answers a null pointer, whereas an insulation type outside 0 to 5 answers an
    // empty string. Callers therefore need a null check for the first only.
    EXPECT_EQ(TKindSegment(108).GetKindName(), nullptr);
    EXPECT_EQ(TSegment().GetKindName(), nullptr);

    EXPECT_EQ(GetInsulationTypeCount(), 6);
    EXPECT_TEXT_EQ("Не определена", GetInsulationTypeName(0));
    EXPECT_TEXT_EQ("Битумкерамзит", GetInsulationTypeName(5));
    EXPECT_TEXT_EQ("", GetInsulationTypeName(6));
    EXPECT_TEXT_EQ("", GetInsulationTypeName(-1));
}

// The usual answer is Er. Under norm 202 with material type 6 it becomes Ep times Ke, here 800 *
// 0.5 = 400.
TEST_F(SegmentTest, ElasticModulusOfPolymersUnderNorm202)
{
    UsePipeline(202, 1);
    TSegment segment;
    segment.Er = 2.0e5f;
    segment.Ep = 800.0f;
    segment.Loads[0].Ke = 0.5f;
    EXPECT_FLOAT_EQ(segment.GetElasticModulus(), 2.0e5f);
    segment.MatType = 6;
    EXPECT_FLOAT_EQ(segment.GetElasticModulus(), 400.0f);
    // Ke lives in a load record, so without records the polymer branch throws.
    segment.SetVariantCount(0);
    EXPECT_THROW_TEXT(segment.GetElasticModulus(), "Нарушение дипазона");
}

TEST_F(SegmentTest, PositionInTheRun)
{
    // 0 vertex with a pipe, 1 and 2 intermediate points (2 a valve middle), 3 vertex with a pipe, 4 end.
    TSuperElement* run = MakeRun({0.0f, 100.0f, 300.0f, 0.0f, 0.0f}, {0, 3});
    run->GetSection(2)->Flags = SectionValveMiddle;
    // The end vertex carries the increment of the whole segment: the root of 600² + 800² is 1000,
    // and the intermediate points add nothing to that length.
    run->GetSection(3)->Increment = CVector3D(0.0f, 600.0f, 800.0f);
    TSegment* first = run->GetSection(0)->Segment;
    TSegment* second = run->GetSection(3)->Segment;
    EXPECT_EQ(first->GetStartIndex(), 0);
    EXPECT_EQ(first->GetEndIndex(), 3);
    EXPECT_EQ(first->GetEndSection(), run->GetSection(3));
    EXPECT_FLOAT_EQ(first->GetLength(), 1000.0f);
    // Sections 0 to 3 give four points and three spans. The end vertex counts for this segment and
    // is also the first point of the next one.
    EXPECT_EQ(first->GetSpanCount(), 3);
    EXPECT_EQ(first->GetPointCount(), 4);
    EXPECT_EQ(first->FindMiddlePoint(), run->GetSection(2));
    EXPECT_EQ(first->GetNextSegment(), second);
    EXPECT_EQ(first->GetPrevSegment(), nullptr);
    EXPECT_EQ(second->GetPrevSegment(), first);
    EXPECT_EQ(second->GetPointCount(), 2);
    EXPECT_EQ(second->FindMiddlePoint(), nullptr);
    EXPECT_EQ(second->GetNextSegment(), nullptr);

    // An elbow outside any run has no sections to count and still reports three points.
    TKindSegment elbow(102);
    EXPECT_EQ(elbow.GetPointCount(), 3);
}

TEST_F(SegmentTest, NamedGroupsThatHoldTheSegment)
{
    TSegment segment, other;
    auto* holding = new TPart(pipeline.get());
    auto* elsewhere = new TPart(pipeline.get());
    holding->AddMember(&segment);
    elsewhere->AddMember(&other);
    pipeline->Parts.Append(elsewhere);
    pipeline->Parts.Append(holding);
    // The null entry stands for leftovers of an earlier call: CollectParts must replace the
    // contents of the list, not append to them.
    std::vector<TPart*> list = {nullptr};
    EXPECT_EQ(segment.CollectParts(list), 1);
    EXPECT_EQ(list, std::vector<TPart*>{holding});
    // The segments are locals, while the parts stay with the pipeline after this function returns,
    // so the membership has to end before the segments are destroyed.
    holding->RemoveMember(&segment);
    elsewhere->RemoveMember(&other);
}

TEST_F(SegmentTest, EveryKindIsDrawnInItsEntriesOfTheColourSettings)
{
    // Red goes into the low byte, so magenta (255, 0, 255) becomes 0x00FF00FF.
    const auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); };
    constexpr std::uint32_t RunTime = 0xFFFFFFFF; // no initial value to check
    const std::uint32_t grey = rgb(128, 128, 128), magenta = rgb(255, 0, 255);
    TPipe pipe;
    TElbow elbow;
    TReducer reducer;
    TArmature valve;
    TCompense joint;
    TNkolc profile;
    TRigid rigid;
    struct Row {
        const TElement* Kind;
        int Entry;
        // Expected initial colours: Set for GetDisplayColor(true), which reads Colors3D, and Clear
        // for GetDisplayColor(false), which reads Colors2D.
        std::uint32_t Set, Clear;
    } rows[] = {{&pipe, ColorPipe, grey, RunTime},        {&elbow, ColorElbow, grey, RunTime},
                {&reducer, ColorReducer, magenta, grey},  {&valve, ColorArmature, grey, grey},
                {&joint, ColorCompense, magenta, grey},   {&profile, ColorNkolc, grey, grey},
                {&rigid, ColorRigid, grey, RunTime}};
    for (const Row& row : rows) {
        EXPECT_EQ(ColorToVector(row.Set), row.Kind->GetDisplayColor(true)) << row.Entry;
        if (row.Clear != RunTime) {
            EXPECT_EQ(ColorToVector(row.Clear), row.Kind->GetDisplayColor(false)) << row.Entry;
        }
        // A colour changed in the settings reaches the drawing.
        const std::uint32_t bodies = Colors3D[row.Entry], lines = Colors2D[row.Entry];
        Colors3D[row.Entry] = 0x102030;
        Colors2D[row.Entry] = 0x405060;
        EXPECT_EQ(ColorToVector(0x102030), row.Kind->GetDisplayColor(true)) << row.Entry;
        EXPECT_EQ(ColorToVector(0x405060), row.Kind->GetDisplayColor(false)) << row.Entry;
        // The tables are shared by the whole program, so the old values go back before the next
        // row. A failed EXPECT does not leave the loop, and the restoring lines still run.
        Colors3D[row.Entry] = bodies;
        Colors2D[row.Entry] = lines;
    }
}

using SegmentTeeEndTest = TeeJunctionTest;

TEST_F(SegmentTeeEndTest, TheTeeOfAnEndOnlyWhereThreeRunsMeetSoundly)
{
    Build(1);
    // The argument chooses the end of the segment: true for its end, false for its start. Run 1
    // ends at node 2, while runs 2 and 3 start there.
    EXPECT_EQ(tee, PipeOf(1)->FindTeeAtEnd(true));
    EXPECT_EQ(tee, PipeOf(2)->FindTeeAtEnd(false));
    EXPECT_EQ(tee, PipeOf(3)->FindTeeAtEnd(false));
    EXPECT_EQ(nullptr, PipeOf(1)->FindTeeAtEnd(false)); // node 1 holds none
    // A tee on the free end of run 1: one run there, no junction.
    pipeline->GetOrCreateNode(1)->GetOrCreateTroinik();
    EXPECT_EQ(nullptr, PipeOf(1)->FindTeeAtEnd(false));
    // A branch at 45 degrees is no sound junction either.
    Build(1, 45.0f);
    EXPECT_EQ(nullptr, PipeOf(1)->FindTeeAtEnd(true));
    EXPECT_EQ(nullptr, PipeOf(3)->FindTeeAtEnd(false));
}

// The colour is worked out at each call from the tee next to the pipe. Changing the tee's Form to
// TeeFormDetail is enough to move the pipe from the ColorPipe entries to the ColorTrn entries,
// with no relinking in between.
TEST_F(SegmentTeeEndTest, APipeOfATeeDetailIsDrawnInTheTeeEntries)
{
    Build(1);
    EXPECT_EQ(ElementTableColor(ColorPipe, true), PipeOf(1)->GetDisplayColor(true));
    tee->Form = TeeFormDetail;
    // Initially (255, 0, 255).
    EXPECT_EQ(ColorToVector(0x00FF00FF), PipeOf(1)->GetDisplayColor(true));
    EXPECT_EQ(ElementTableColor(ColorTrn, true), PipeOf(1)->GetDisplayColor(true));
    EXPECT_EQ(ElementTableColor(ColorTrn, false), PipeOf(1)->GetDisplayColor(false));
}
