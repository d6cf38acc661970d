/*
 * Exercises TPower, which holds six floats for each load variant, through its file formats, byte
 * buffer, model check, template merging, undo entries and edit text. The storage tests fill the
 * records with distinct numbers, write them, read them into another object and compare record by
 * record. The fixture sets the pipeline to three variants before each test, and a new TPower takes
 * its record count from there. A test that wants another count must call UsePipeline again before
 * it constructs the object. The colour tables, the check counter and the current variant are
 * shared state, so tests set them just before use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "ElementColors.h"
#include "ElementFactory.h"
#include "Node.h"
#include "Power.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {
// Builds the marker for a value that is not given. The pattern is a NaN, so it must be made from
// its bits; converting the integer 0x7FFFFFFF to float would yield an ordinary number near 2.1e9.
float NotGiven()
{
    float value;
    const std::uint32_t bits = 0x7FFFFFFF;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Compares bits because a NaN is unequal even to itself, so value == NotGiven() would be false for
// the marker too. A NaN with other bits does not count as the marker.
bool IsNotGiven(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0x7FFFFFFF;
}

// Variant i holds 10i + 1 ... 10i + 6.
void FillDistinct(TPower& power)
{
    // With three variants the numbers run 1 to 6, 11 to 16 and 21 to 26. No number repeats, so a
    // swapped variant or component shows up, and small whole numbers survive text and binary forms
    // exactly.
    for (int i = 0; i < power.GetRecordCount(); ++i)
        for (int d = 0; d < 6; ++d)
            power.GetRecord(i).Values[d] = static_cast<float>(10 * i + d + 1);
}

// Compares exactly, without tolerance. A not-given value would fail here even against itself, so
// use this only on records that hold real numbers.
void ExpectSameRecords(const TPower& expected, const TPower& actual)
{
    // Stops this helper before the loops could index past the shorter object. It returns only from
    // here, so the calling test carries on.
    ASSERT_EQ(expected.GetRecordCount(), actual.GetRecordCount());
    for (int i = 0; i < expected.GetRecordCount(); ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(expected.GetRecord(i).Values[d], actual.GetRecord(i).Values[d]) << i << "/" << d;
}

std::string TextOf(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Zeroes the other fields, so a lookup in these tests depends on the id alone.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo quantity{};
    quantity.id = id;
    return quantity;
}

class PowerTest : public ComponentTest {
protected:
    // The second argument is the variant count, which is why a fresh TPower in these tests has
    // records 0, 1 and 2.
    void SetUp() override { UsePipeline(1, 3); }
};
} // namespace

TEST_F(PowerTest, NewLoadsFollowTheVariantsAndWriteEveryVariantToTheDataFile)
{
    TSuperElement* run = MakeRun({0, 0, 0, 0, 0, 0, 0}, {});
    TPower power;
    ASSERT_EQ(power.GetRecordCount(), 3);
    EXPECT_TRUE(power.IsAllZero());
    // The section's index, 5, becomes the number on the FORCE line.
    power.AttachToSection(run->GetSection(5));
    TScratchFile file;
    power.WriteDatRecords(file.File, 0);
    // Each VAL line holds six components and then the zero-based variant index. Variants that are
    // entirely zero are written too.
    EXPECT_EQ(TextOf(file), "FORCE,5\nVAL,0,0,0,0,0,0,0\nVAL,0,0,0,0,0,0,1\nVAL,0,0,0,0,0,0,2\nEND\n");
}

TEST_F(PowerTest, DataFileBlockRoundTripsIntoEachVariant)
{
    TPower written;
    FillDistinct(written);
    // A negative fraction shows that sign and decimals survive the text form, which the whole
    // numbers from FillDistinct would not.
    written.GetRecord(1).Values[0] = -2.5f;
    TScratchFile file;
    written.WriteDatRecords(file.File, 0);
    file.Rewind();
    char head[64];
    ASSERT_NE(std::fgets(head, sizeof head, file.File), nullptr); // the caller takes the head line
    TPower read;
    EXPECT_TRUE(read.ReadDatRecords(file.File));
    ExpectSameRecords(written, read);
}

TEST_F(PowerTest, DataFileIndexOutsideTheVariantsIsRefused)
{
    TScratchFile file;
    // With three variants the valid indexes are 0 to 2, so 3 is the first one refused. The
    // lower-case keyword is still recognised, otherwise the index would never be examined.
    std::fputs("val,1,2,3,4,5,6,3\nEND\n", file.File);
    file.Rewind();
    TPower power;
    EXPECT_THROW_TEXT(power.ReadDatRecords(file.File), "Нарушение дипазона");
    // The refused line leaves no partial values behind, so the index has to be tested before
    // anything is stored.
    EXPECT_TRUE(power.IsAllZero());

    // A missing index reads as 0, like every missing value.
    TScratchFile bare;
    std::fputs("VAL,1,2,3,4,5,6\nEND\n", bare.File);
    bare.Rewind();
    EXPECT_TRUE(power.ReadDatRecords(bare.File));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(float(k + 1), power.GetRecord(0).Values[k]);
}

TEST_F(PowerTest, DisplayColourIsTheConfiguredOne)
{
    // The tables are global. They are put back before the expectations run, so the other tests see
    // the configured colours whatever the outcome here.
    const std::uint32_t kept3D = Colors3D[ColorPower], kept2D = Colors2D[ColorPower];
    Colors3D[ColorPower] = 0x00336699;
    Colors2D[ColorPower] = 0x00102030;
    TPower power;
    const CVector3D bodies = power.GetDisplayColor(true);
    const CVector3D lines = power.GetDisplayColor(false);
    Colors3D[ColorPower] = kept3D;
    Colors2D[ColorPower] = kept2D;
    // The lowest byte of the word goes to x and the third byte to z: 0x00336699 gives 153/255,
    // 102/255 and 51/255, that is 0.6, 0.4 and 0.2. True selects the 3D table and false the 2D
    // one.
    EXPECT_FLOAT_EQ(0x99 / 255.0f, bodies.x);
    EXPECT_FLOAT_EQ(0x66 / 255.0f, bodies.y);
    EXPECT_FLOAT_EQ(0x33 / 255.0f, bodies.z);
    EXPECT_FLOAT_EQ(0x30 / 255.0f, lines.x);
    EXPECT_FLOAT_EQ(0x20 / 255.0f, lines.y);
    EXPECT_FLOAT_EQ(0x10 / 255.0f, lines.z);
}

TEST_F(PowerTest, ProjectRecordRoundTripsInBothReleaseForms)
{
    TPower written;
    FillDistinct(written);
    {
        TScratchFile file;
        written.WriteToStream(file.File, 202111);
        // A 4-byte count followed by six 4-byte floats per variant: 4 + 24 * 3 = 76 bytes.
        EXPECT_EQ(file.Size(), 4 + 24 * 3);
        file.Rewind();
        UsePipeline(1, 1); // a reader with another count takes the record's
        TPower read;
        EXPECT_TRUE(read.ReadFromStream(file.File, 202111));
        ExpectSameRecords(written, read);
        UsePipeline(1, 3);
    }
    {
        TScratchFile file;
        written.WriteToStream(file.File, 202110);
        // The older form has no count and holds the first variant alone, hence 24 bytes.
        EXPECT_EQ(file.Size(), 24);
        file.Rewind();
        TPower read;
        // A marker in a variant the old record cannot carry. It must still be 7 after the read,
        // which shows that the reader fills record 0 and leaves the others as they were.
        read.GetRecord(2).Values[4] = 7.0f;
        EXPECT_TRUE(read.ReadFromStream(file.File, 202110));
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(read.GetRecord(0).Values[d], written.GetRecord(0).Values[d]);
        EXPECT_EQ(read.GetRecord(1).Values[0], 0.0f);
        EXPECT_EQ(read.GetRecord(2).Values[4], 7.0f);
    }
}

TEST_F(PowerTest, FailedProjectReadsAnswerFalseAndKeepTheLoads)
{
    struct Case {
        const char* name;
        int version;
        std::vector<std::int32_t> words;
    };
    // The first row promises three variants, 18 floats, but supplies six. The count 0x40000000
    // times 24 bytes is 6 * 2^32, which would wrap to 0 in 32-bit arithmetic, so the count must be
    // weighed against the file before it is multiplied or used to allocate. The last row has three
    // of the six floats an old record needs.
    const std::vector<Case> cases = {
        {"short current record", 202111, {3, 1, 2, 3, 4, 5, 6}},
        {"negative count", 202111, {-1}},
        {"count beyond the file", 202111, {0x40000000, 1, 2}},
        {"no count", 202111, {}},
        {"short old record", 202110, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        TScratchFile file;
        if (!c.words.empty())
            std::fwrite(c.words.data(), sizeof(std::int32_t), c.words.size(), file.File);
        file.Rewind();
        TPower power;
        FillDistinct(power);
        // Snapshot taken before the read. To pass, the reader must hold back its changes until the
        // whole record has arrived; even a partly read first variant would show as a difference.
        const std::unique_ptr<TElement> before(power.Clone());
        EXPECT_FALSE(power.ReadFromStream(file.File, c.version)) << c.name;
        ExpectSameRecords(static_cast<const TPower&>(*before), power);
    }
}

TEST_F(PowerTest, OldRecordNeedsAFirstVariant)
{
    TPower power;
    power.SetVariantCount(0);
    TScratchFile file;
    EXPECT_THROW_TEXT(power.WriteToStream(file.File, 202110), "Нарушение дипазона");
    // Twenty-four bytes are a complete old record, so the false below comes from having no variant
    // to put it in and not from a short file.
    std::fwrite("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 1, 24, file.File);
    file.Rewind();
    EXPECT_FALSE(power.ReadFromStream(file.File, 202110));
}

TEST_F(PowerTest, BufferImageRoundTripsAndRefusesACountThatDoesNotFit)
{
    TPower written;
    FillDistinct(written);
    ASSERT_EQ(written.GetDataSize(), 4 + 24 * 3);
    std::vector<char> bytes(static_cast<std::size_t>(written.GetDataSize()));
    char* out = bytes.data();
    // Both buffer calls take the pointer by reference and advance it. Ending exactly at the
    // buffer's end proves that GetDataSize and the writer agree, which callers that pack several
    // objects in a row depend on.
    written.SaveToBuffer(out);
    EXPECT_EQ(out, bytes.data() + bytes.size());

    // The reader starts with one variant and must resize itself to the three the buffer states.
    UsePipeline(1, 1);
    TPower read;
    const char* in = bytes.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(in, bytes.data() + bytes.size());
    ExpectSameRecords(written, read);

    // Overwrites the leading count. Unlike the stream reader, which answers false, the buffer
    // reader throws, but it too leaves the records it already had.
    const std::int32_t bad = -4;
    std::memcpy(bytes.data(), &bad, sizeof bad);
    in = bytes.data();
    EXPECT_THROW(read.LoadFromBuffer(in), CTextError);
    ExpectSameRecords(written, read);
}

TEST_F(PowerTest, CheckRefusesTheEndsOfARun)
{
    TSuperElement* run = MakeRun({0, 0, 0}, {});
    run->SetNumber(4);
    struct Case {
        int section;
        bool passes;
        const char* listing;
    };
    // A run of three sections has indexes 0 to 2. The two ends are refused and the inner one
    // passes silently; the listing shows the run number, 4, with the section index in brackets.
    const Case cases[] = {
        {0, false, "[Ошибка] Участок №4(0). Сосредоточенные нагрузки: заданы в начале участка.\n"},
        {1, true, ""},
        {2, false, "[Ошибка] Участок №4(2). Сосредоточенные нагрузки: заданы в конце участка.\n"},
    };
    for (const Case& c : cases) {
        TPower power;
        power.AttachToSection(run->GetSection(c.section));
        // The counter is global and accumulates, so it has to be cleared for each case.
        CheckErrorCount = 0;
        TScratchFile listing;
        EXPECT_EQ(power.CheckModel(listing.File, 1), c.passes) << c.section;
        EXPECT_TEXT_EQ(c.listing, TextOf(listing).c_str());
        EXPECT_EQ(CheckErrorCount, c.passes ? 0 : 1);
    }
    // The rule about ends concerns sections only: loads attached to a node pass with nothing
    // listed.
    TNode node(pipeline.get());
    node.SetNumber(7);
    TPower atNode;
    atNode.AttachToNode(&node);
    TScratchFile listing;
    EXPECT_TRUE(atNode.CheckModel(listing.File, 1));
    EXPECT_EQ(listing.Size(), 0);
}

TEST_F(PowerTest, MergingMarksDifferencesPerVariant)
{
    TPower mould;
    mould.GetRecord(0).Values[0] = 10.0f;
    mould.GetRecord(2).Values[5] = 3.0f;
    TPower other;
    other.GetRecord(0).Values[0] = NotGiven();
    other.GetRecord(2).Values[5] = 3.0f;
    other.GetRecord(1).Values[1] = 1.0f;
    // A value that differs, or that is not given on the other side, becomes not given in the
    // mould. Here 10 meets a marker and 0 meets 1, so both are lost, while 3 against 3 and 0
    // against 0 stay.
    mould.MarkDifferences(&other);
    EXPECT_TRUE(IsNotGiven(mould.GetRecord(0).Values[0]));
    EXPECT_EQ(mould.GetRecord(2).Values[5], 3.0f);
    EXPECT_TRUE(IsNotGiven(mould.GetRecord(1).Values[1]));
    EXPECT_EQ(mould.GetRecord(1).Values[0], 0.0f);

    // Applying: only given values that differ are recorded, nothing changes.
    TPower target;
    TUndoRecord undo;
    EXPECT_TRUE(target.ApplyGiven(&mould, &undo, 63));
    // Of the 18 values two are not given and fifteen are zero on both sides, which leaves only the
    // 3 to record.
    EXPECT_EQ(undo.GetEntryCount(), 1); // variant 2's moment about Z
    EXPECT_EQ(target.GetRecord(2).Values[5], 0.0f);
    EXPECT_FALSE(target.MatchesGiven(&mould));
    target.AssignGiven(&mould);
    EXPECT_EQ(target.GetRecord(2).Values[5], 3.0f);
    EXPECT_EQ(target.GetRecord(0).Values[0], 0.0f); // not given in the template
    // Values not given in the template are skipped in the comparison, so the target's 0 does not
    // clash with the marker.
    EXPECT_TRUE(target.MatchesGiven(&mould));

    // An object made now has one record against the target's three. The four template operations
    // refuse unequal counts instead of working on the common part.
    UsePipeline(1, 1);
    TPower shorter;
    EXPECT_THROW_TEXT(target.AssignGiven(&shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(target.MarkDifferences(&shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(target.MatchesGiven(&shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(target.ApplyGiven(&shorter, nullptr, 63), "Нарушение дипазона");
}

TEST_F(PowerTest, UndefinedStates)
{
    TPower power;
    EXPECT_FALSE(power.IsUndefined());
    power.ClearVariant(1);
    EXPECT_TRUE(IsNotGiven(power.GetRecord(1).Values[3]));
    // One cleared variant out of three is not enough; the whole object has to be undefined.
    EXPECT_FALSE(power.IsUndefined());
    power.SetUndefined();
    EXPECT_TRUE(power.IsUndefined());
    EXPECT_THROW_TEXT(power.ClearVariant(3), "Нарушение дипазона");
}

TEST_F(PowerTest, VariantCountKeepsValuesWhenUnchanged)
{
    TPower power;
    FillDistinct(power);
    const std::unique_ptr<TElement> before(power.Clone());
    power.SetVariantCount(3);
    ExpectSameRecords(static_cast<const TPower&>(*before), power);
    // A changed count resets every record to zero, it does not keep the first two. Only a call
    // with the present count preserves values.
    power.SetVariantCount(2);
    ASSERT_EQ(power.GetRecordCount(), 2);
    EXPECT_TRUE(power.IsAllZero());
}

TEST_F(PowerTest, VariantSlotsRecordTheirUndoEntries)
{
    TPower power;
    FillDistinct(power);
    TUndoRecord undo;
    EXPECT_EQ(power.InsertVariant(1, &undo), 1);
    ASSERT_EQ(power.GetRecordCount(), 4);
    // The new slot pushes the later variants up by one, so the former variant 1, starting with 11,
    // is now at 2.
    EXPECT_EQ(power.GetRecord(2).Values[0], 11.0f);
    const TUndoEntry* inserted = undo.GetEntries().First();
    EXPECT_EQ(inserted->kind, UndoVariantInserted);
    EXPECT_EQ(inserted->object, &power);
    // A 4-byte variant index followed by the 24 bytes of that variant's values.
    EXPECT_EQ(inserted->GetSize(), 28u);
    EXPECT_EQ(inserted->GetDataWord(0), 1);

    // Removes the former variant 1 from slot 2. The entry has to keep its values, since the record
    // itself is gone, and the former variant 2 drops from slot 3 to 2.
    power.DeleteVariant(2, &undo);
    const TUndoEntry* deleted = undo.GetEntries().First();
    EXPECT_EQ(deleted->kind, UndoVariantDeleted);
    ASSERT_EQ(deleted->GetSize(), 28u);
    EXPECT_EQ(deleted->GetDataWord(0), 2);
    float removed[6];
    std::memcpy(removed, deleted->GetData() + 4, sizeof removed);
    EXPECT_EQ(removed[0], 11.0f);
    EXPECT_EQ(power.GetRecord(2).Values[0], 21.0f);

    // Restore from the entry's bytes, as undo does.
    const char* cursor = deleted->GetData() + 4;
    // The cursor skips the index word, because this call takes the target slot as an argument and
    // reads only the six floats.
    power.LoadVariantFromBuffer(cursor, 1);
    EXPECT_EQ(power.GetRecord(1).Values[5], 16.0f);

    EXPECT_THROW_TEXT(power.DeleteVariant(7, &undo), "Нарушение дипазона");
    power.DeleteVariant(7, nullptr); // ignored without an undo record
    EXPECT_EQ(power.GetRecordCount(), 3);
    EXPECT_THROW_TEXT(power.InsertVariant(5, nullptr), "Нарушение диапазона");
    EXPECT_EQ(power.AppendVariant(nullptr), 3);
    // The target comes first and the source second: slot 3 receives variant 0, whose third value
    // is 3.
    power.CopyVariant(3, 0);
    EXPECT_EQ(power.GetRecord(3).Values[2], 3.0f);
    EXPECT_THROW_TEXT(power.CopyVariant(4, 0), "Нарушение дипазона");
}

TEST_F(PowerTest, EditTextShowsTheCurrentVariantInCurrentUnits)
{
    InitPipelineUnitGroups();
    TPower power;
    FillDistinct(power);
    // The edit text follows the pipeline's current variant, so the numbers expected are 11 to 16.
    // Moving it to 3, past the last record, makes the same call throw.
    pipeline->CurrentVariant = 1;
    const TQuantityInfo quantity = Quantity(1600);
    const char* text = power.GetEditFormat(&quantity);
    ASSERT_NE(text, nullptr);
    const CUnitGroup* force = GetPipelineUnitGroup(9);
    const CUnitGroup* moment = GetPipelineUnitGroup(10);
    char expected[256];
    // Three forces on one line and three moments on the next, each with its own unit group's
    // format. The expected text is built from the same groups, so it does not depend on their
    // number of decimals.
    std::snprintf(expected, sizeof expected, (force->MakeListFormat(3) + "\r\n" + moment->MakeListFormat(3)).c_str(),
                  11.0, 12.0, 13.0, 14.0, 15.0, 16.0);
    EXPECT_STREQ(text, expected);
    const TQuantityInfo other = Quantity(1601);
    EXPECT_EQ(power.GetEditFormat(&other), nullptr);
    pipeline->CurrentVariant = 3;
    EXPECT_THROW_TEXT(power.GetEditFormat(&quantity), "Нарушение дипазона");
}

TEST_F(PowerTest, FactoryMakesLoadsThatCloneWithTheirRecords)
{
    std::unique_ptr<TElement> made(CreateElementOfKind(210, nullptr));
    auto* power = dynamic_cast<TPower*>(made.get());
    ASSERT_NE(power, nullptr);
    FillDistinct(*power);
    std::unique_ptr<TElement> copy(power->Clone());
    ExpectSameRecords(*power, static_cast<const TPower&>(*copy));
    EXPECT_TRUE(power->IsSameClass(copy.get()));
}

TEST_F(PowerTest, SectionRecordCarriesTheLoadsOfEveryVariant)
{
    TSuperElement* run = MakeRun({0, 0, 0}, {});
    TSection* section = run->GetSection(1);
    auto* power = new TPower();
    FillDistinct(*power);
    section->AttachElement(power);
    // The two versions lie on either side of the change in the load record: 202110 carries only
    // variant 0 and the rest read back as zero, 202111 carries all three.
    for (int version : {202110, 202111}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        section->WriteToStream(file.File, version);
        file.Rewind();
        TSection target;
        ASSERT_TRUE(target.ReadFromStream(file.File, version));
        auto* read = dynamic_cast<TPower*>(target.FindElementOfKind(210));
        ASSERT_NE(read, nullptr);
        if (version >= 202111) {
            ExpectSameRecords(*power, *read);
        } else {
            EXPECT_EQ(read->GetRecord(0).Values[5], 6.0f);
            EXPECT_EQ(read->GetRecord(2).Values[0], 0.0f);
        }
    }
}
