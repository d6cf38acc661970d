/*
 * Exercises the compensator joint TCompense from construction to model check. The rule behind much
 * of it is that a joint holds one stiffness record and one load slot per variant, and both must
 * grow, shrink, move and load together. A shared filler gives each value a distinct number, which
 * is then sent through the project file, the byte buffer, the text data file, cloning or undo and
 * compared on the far side. Refused input is tested as closely as good input, since a failed
 * project read or buffer load must leave the joint's stiffnesses as they were. The pipeline set by
 * the fixture decides the norm and how many variants a new joint gets, so it has to be chosen
 * before a joint is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Compense.h"
#include "Cp1251Assert.h"
#include "ElementFactory.h"
#include "FittingTestSupport.h"
#include "Pipe.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Six consecutive numbers make a swapped or shifted stiffness visible: Record(10) is 11, 12, 13,
// 14, 15, 16 and Record(20) starts at 21, so two records filled from different tens share no
// value.
TCompenseStiffness Record(float base)
{
    return {base + 1, base + 2, base + 3, base + 4, base + 5, base + 6};
}

// Prints the actual values on a mismatch, because a failed byte comparison alone would not tell
// which stiffness is wrong.
void ExpectRecord(const TCompenseStiffness& expected, const TCompenseStiffness& actual)
{
    // Comparing bytes rather than floats lets a not-given bit pattern match itself, which a float
    // comparison would refuse if the pattern were a NaN. It also means that 0.0 and -0.0 count as
    // different here.
    EXPECT_EQ(0, std::memcmp(&expected, &actual, sizeof expected))
        << actual.BendX << " " << actual.BendY << " " << actual.Torsion << " " << actual.Tension << " "
        << actual.ShearX << " " << actual.ShearY;
}

// Distinct own values and stiffnesses in every record.
void FillJoint(TCompense& c)
{
    // The order of this list fixes the numbers that other tests spell out: Angle is 100, DAcom
    // 101, and so on to Natag at 115. Inserting a value in the middle shifts every later one and
    // breaks the word lists of the record layout test.
    float k = 100.0f;
    for (float* value : {&c.Angle, &c.DAcom, &c.Dcom, &c.Scom, &c.Hcom, &c.AllowStroke, &c.AllowAngle,
                         &c.AllowShift, &c.Extra1, &c.Extra2, &c.Extra3, &c.Wmat, &c.Acom, &c.Diso, &c.Wiso,
                         &c.Natag})
        *value = k++;
    c.CalcStress = 12;
    c.Ncom = 7;
    c.Type = CompensatorGeneral;
    // The length gets a value of its own so that the stream and buffer tests can show it coming
    // back as 0 instead of 555.
    c.Length = 555.0f;
    // Record i starts from 10 * (i + 1), so variant 0 holds 11 to 16, variant 1 holds 21 to 26 and
    // variant 2 holds 31 to 36.
    for (int i = 0; i < c.GetStiffnessCount(); ++i)
        c.Stiffness[static_cast<std::size_t>(i)] = Record(10.0f * static_cast<float>(i + 1));
    // Only the first load slot gets the four distributed loads, and only if there is one. Tests
    // that need a value in another variant set it themselves after this call.
    if (!c.Loads.IsEmpty()) {
        c.Loads[0].PipeQpro = 4.5f;
        c.Loads[0].PipeQ1 = 5.5f;
        c.Loads[0].PipeQ2 = 6.5f;
        c.Loads[0].PipeQ3 = 7.5f;
    }
}

// A joint takes its variant count from the pipeline in force when it is constructed, so a test
// that needs a certain count calls UsePipeline(norm, variants) before declaring the joint.
class CompenseTest : public FittingTest {};

// --- defaults, types, names ---

TEST_F(CompenseTest, NewJointIsGeneralWithAZeroedRecordPerVariant)
{
    UsePipeline(1, 3);
    TCompense c;
    EXPECT_EQ(CompensatorGeneral, c.Type);
    ASSERT_EQ(3, c.GetStiffnessCount());
    EXPECT_EQ(3, c.Loads.GetCount());
    for (const TCompenseStiffness& s : c.Stiffness)
        ExpectRecord(TCompenseStiffness(), s);
    EXPECT_EQ(103, c.GetKindCode());
    char text[32];
    TQuantityInfo type{};
    type.id = CompensatorTypeQuantity;
    EXPECT_TEXT_EQ("Общего вида", c.FormatValue(&type, text, sizeof text));
}

// These are free functions that need no pipeline, hence the plain TEST without the fixture.
TEST(CompensatorTypes, ListIndexesNamesAndStressKinds)
{
    EXPECT_EQ(4, CompensatorTypeCount());
    // List position and type code are different numbers: position 3 is type 4, and the general
    // type 15 comes first at position 0.
    const struct {
        int Index;
        std::int32_t Type;
    } list[] = {{0, 15}, {1, 1}, {2, 2}, {3, 4}};
    for (const auto& c : list) {
        EXPECT_EQ(c.Type, CompensatorTypeFromIndex(c.Index));
        EXPECT_EQ(c.Index, CompensatorTypeToIndex(c.Type));
    }
    // Values outside the list fall back to the general type in both directions: position 7 gives
    // type 15, and type 3, which is not in the list, gives position 0.
    EXPECT_EQ(15, CompensatorTypeFromIndex(7));
    EXPECT_EQ(0, CompensatorTypeToIndex(3));
    // The name lookup ignores letter case, Cyrillic included. The general type's display name is
    // not accepted by it and gives -1, so a caller must handle that answer separately.
    EXPECT_EQ(1, CompensatorTypeFromName("осевой"));
    EXPECT_EQ(2, CompensatorTypeFromName("УГЛОВОЙ"));
    EXPECT_EQ(4, CompensatorTypeFromName("Сдвиговой"));
    EXPECT_EQ(-1, CompensatorTypeFromName("Общего вида"));
    char text[32];
    EXPECT_TEXT_EQ("Сдвиговой", GetCompensatorTypeName(4, text, sizeof text));
    EXPECT_TEXT_EQ("Неизвестный", GetCompensatorTypeName(3, text, sizeof text));
    EXPECT_TEXT_EQ("Нет", GetCompensatorStressName(0));
    EXPECT_TEXT_EQ("Сильфонный", GetCompensatorStressName(3));
    EXPECT_TEXT_EQ("Сильфонный с промежуточной вставкой", GetCompensatorStressName(4));
    EXPECT_TEXT_EQ("Линзовый", GetCompensatorStressName(11));
    EXPECT_TEXT_EQ("Линзовый с промежуточной вставкой", GetCompensatorStressName(14));
    EXPECT_TEXT_EQ("", GetCompensatorStressName(5));
}

// The type works as a set of bits: 1 keeps tension, 2 both bending stiffnesses, 4 both shears, 8
// torsion, and 15 = 1 + 2 + 4 + 8 keeps all six. With Record(0) as the start, type 4 therefore
// leaves only the values 5 and 6.
TEST_F(CompenseTest, TypeMaskKeepsOnlyTheActingStiffnesses)
{
    const struct {
        std::int32_t Type;
        TCompenseStiffness Expected;
    } cases[] = {
        {1, {0, 0, 0, 4, 0, 0}},
        {2, {1, 2, 0, 0, 0, 0}},
        {4, {0, 0, 0, 0, 5, 6}},
        {8, {0, 0, 3, 0, 0, 0}},
        {15, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        UsePipeline(1, 2);
        TCompense joint;
        joint.Type = c.Type;
        joint.Stiffness = {Record(0), Record(0)};
        // Masking one record must leave its neighbour alone, so record 1 is checked before the
        // call that masks every record.
        joint.ApplyTypeMask(0);
        ExpectRecord(c.Expected, joint.Stiffness[0]);
        ExpectRecord(Record(0), joint.Stiffness[1]);
        joint.ApplyTypeMaskToAll();
        ExpectRecord(c.Expected, joint.Stiffness[1]);
        // With two records the valid indexes are 0 and 1, which makes 2 the first one refused.
        EXPECT_THROW_TEXT(joint.ApplyTypeMask(2), "Нарушение дипазона");
    }
}

// --- per-variant records ---

TEST_F(CompenseTest, SameVariantCountKeepsEveryValue)
{
    UsePipeline(1, 2);
    TCompense c;
    FillJoint(c);
    c.Loads[1].P = 2.5f;
    // Asking for the count the joint already has is a no-op. A different count is not a resize
    // that preserves data: going from 2 to 3 below clears all three records, including the two
    // that existed.
    c.SetVariantCount(2);
    ExpectRecord(Record(10), c.Stiffness[0]);
    ExpectRecord(Record(20), c.Stiffness[1]);
    EXPECT_EQ(2.5f, c.Loads[1].P);
    c.SetVariantCount(3);
    ASSERT_EQ(3, c.GetStiffnessCount());
    EXPECT_EQ(3, c.Loads.GetCount());
    for (const TCompenseStiffness& s : c.Stiffness)
        ExpectRecord(TCompenseStiffness(), s);
}

TEST_F(CompenseTest, VariantSlotsMoveWithTheirStiffnesses)
{
    UsePipeline(1, 2);
    TCompense c;
    FillJoint(c);
    c.Loads[0].P = 1.0f;
    c.Loads[1].P = 2.0f;

    TUndoRecord undo;
    // The insertion pushes the old record 1 to index 2, together with its load slot, and leaves a
    // zeroed record in the gap. The return value is the index of the new slot.
    EXPECT_EQ(1, c.InsertVariant(1, &undo));
    ASSERT_EQ(3, c.GetStiffnessCount());
    ExpectRecord(TCompenseStiffness(), c.Stiffness[1]);
    ExpectRecord(Record(20), c.Stiffness[2]);
    EXPECT_EQ(2.0f, c.Loads[2].P);
    const TUndoEntry* inserted = undo.GetEntries().First();
    ASSERT_NE(nullptr, inserted);
    EXPECT_EQ(UndoVariantInserted, inserted->kind);
    // The entry holds a 4-byte slot index, the 144-byte buffer form of one load slot and one
    // 24-byte stiffness record, 172 bytes in all. A change to either structure changes this sum.
    EXPECT_EQ(4u + 144u + 24u, inserted->GetSize());
    EXPECT_EQ(1, inserted->GetDataWord(0));
    // Three records accept an insertion index up to 3, which would be an append; 4 would leave a
    // hole and is refused.
    EXPECT_THROW_TEXT(c.InsertVariant(4, nullptr), "Нарушение диапазона");

    EXPECT_EQ(3, c.AppendVariant(nullptr));
    // The destination comes first: slot 3, just appended, receives the stiffnesses and loads of
    // slot 2.
    c.CopyVariant(3, 2);
    ExpectRecord(Record(20), c.Stiffness[3]);
    EXPECT_EQ(2.0f, c.Loads[3].P);

    // Deleting records the slot; undoing puts the stiffnesses back.
    TUndoRecord removal;
    c.DeleteVariant(2, &removal);
    ASSERT_EQ(3, c.GetStiffnessCount());
    EXPECT_EQ(3, c.Loads.GetCount());
    const TUndoEntry* deleted = removal.GetEntries().First();
    ASSERT_NE(nullptr, deleted);
    EXPECT_EQ(UndoVariantDeleted, deleted->kind);
    // The entry itself leads back to the joint it was recorded for, so the joint is not passed in.
    // The undo reinserts the slot at its old index 2 with both its stiffnesses and its loads.
    UndoVariantDelete(nullptr, deleted);
    ASSERT_EQ(4, c.GetStiffnessCount());
    ExpectRecord(Record(20), c.Stiffness[2]);
    EXPECT_EQ(2.0f, c.Loads[2].P);

    // Clearing marks the record as not given, which differs from the zeros that a newly inserted
    // record gets.
    c.ClearVariant(0);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&c.Stiffness[0].ShearY));
    // The unary plus turns each lambda into a plain function pointer. Without it the three
    // closures would have three different types and the braced list could not be deduced.
    for (auto call : {+[](TCompense& j) { j.ClearVariant(4); }, +[](TCompense& j) { j.CopyVariant(0, -1); },
                      +[](TCompense& j) { j.DeleteVariant(9, nullptr); TUndoRecord u; j.DeleteVariant(9, &u); }})
        EXPECT_THROW_TEXT(call(c), "Нарушение дипазона");
    EXPECT_EQ(4, c.GetStiffnessCount()) << "deleting outside the records removes nothing";
}

TEST_F(CompenseTest, UndefinedCoversStiffnessesAndOwnValues)
{
    UsePipeline(1, 2);
    TCompense c;
    EXPECT_FALSE(c.IsUndefined());
    // Marks every value, integers such as Type included, with the not-given bit pattern. One given
    // value anywhere, even a single stiffness of the second variant, is enough to end the
    // undefined state.
    c.SetUndefined();
    EXPECT_TRUE(c.IsUndefined());
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&c.Stiffness[1].Torsion));
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&c.Type));
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&c.Length));
    c.Stiffness[1].Torsion = 1.0f;
    EXPECT_FALSE(c.IsUndefined());
    // The buffer starts with text in it, so an empty answer cannot come from a buffer that was
    // merely left untouched.
    char text[32] = "x";
    TQuantityInfo type{};
    type.id = CompensatorTypeQuantity;
    EXPECT_TEXT_EQ("", c.FormatValue(&type, text, sizeof text));
}

// --- project file ---

struct TReleaseCase {
    // The flags tell what a round trip at this version preserves. A value whose flag is off is
    // expected to keep the zero of a newly built joint.
    int Version;
    bool SecondAxis;   // Y' stiffnesses kept, angle stored
    bool Allowances;
    bool TypeWord;
    bool Weights;      // product and insulation weights
    bool Casing;
    bool Loads;        // distributed loads and pre-tension
    bool AllRecords;   // every stiffness record stored
};

TEST_F(CompenseTest, ProjectRecordCarriesWhatEachReleaseHolds)
{
    // Neighbouring versions sit on both sides of a layout change: 202110 still stores one
    // stiffness record while 202111 stores them all, and 200510 lacks the allowances that 200511
    // has.
    const TReleaseCase cases[] = {
        {200510, false, false, false, false, false, false, false},
        {200511, false, true, false, false, false, false, false},
        {200711, false, true, true, false, false, false, false},
        {200806, false, true, true, true, false, false, false},
        {201110, false, true, true, true, true, false, false},
        {201500, false, true, true, true, true, false, false},
        {201606, true, true, true, true, true, false, false},
        {202005, true, true, true, true, true, true, false},
        {202110, true, true, true, true, true, true, false},
        {202111, true, true, true, true, true, true, true},
        {202505, true, true, true, true, true, true, true},
    };
    for (const TReleaseCase& c : cases) {
        SCOPED_TRACE(c.Version);
        UsePipeline(1, 2);
        TCompense written;
        FillJoint(written);
        TScratchFile file;
        written.WriteToStream(file.File, c.Version);
        file.Rewind();
        TCompense read;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.Version));
        // Reaching the end of the file proves that reader and writer agree on the record's length.
        // A surplus word would otherwise be taken for the start of whatever follows the joint.
        EXPECT_EQ(std::fgetc(file.File), EOF) << "the reader takes what the writer wrote";

        TCompenseStiffness first = Record(10);
        // Layouts without the second axis store one bending and one shear stiffness, and the
        // reader uses each for both directions. A record written as 11, 12, 13, 14, 15, 16 comes
        // back as 11, 11, 13, 14, 15, 15.
        if (!c.SecondAxis) {
            first.BendY = first.BendX;
            first.ShearY = first.ShearX;
        }
        ExpectRecord(first, read.Stiffness[0]);
        ExpectRecord(c.AllRecords ? Record(20) : TCompenseStiffness(), read.Stiffness[1]);
        // The angle entered the layout before the second axis did. The 201500 row is the one that
        // shows it: Angle comes back as 100 although the Y' stiffnesses are still copies of the X'
        // ones.
        EXPECT_EQ(c.SecondAxis || c.Version >= 201406 ? written.Angle : 0.0f, read.Angle);
        for (auto field : {&TCompense::DAcom, &TCompense::Dcom, &TCompense::Scom, &TCompense::Hcom})
            EXPECT_EQ(written.*field, read.*field);
        EXPECT_EQ(12, read.CalcStress);
        EXPECT_EQ(7, read.Ncom);
        for (auto field : {&TCompense::AllowStroke, &TCompense::AllowShift, &TCompense::Extra3})
            EXPECT_EQ(c.Allowances ? written.*field : 0.0f, read.*field);
        EXPECT_EQ(c.TypeWord ? written.Wmat : 0.0f, read.Wmat);
        EXPECT_EQ(c.TypeWord ? written.Acom : 0.0f, read.Acom);
        EXPECT_EQ(c.Weights ? written.Wiso : 0.0f, read.Wiso);
        EXPECT_EQ(c.Weights ? 4.5f : 0.0f, read.Loads[0].PipeQpro);
        EXPECT_EQ(c.Casing ? written.Diso : 0.0f, read.Diso);
        EXPECT_EQ(c.Loads ? written.Natag : 0.0f, read.Natag);
        EXPECT_EQ(c.Loads ? 7.5f : 0.0f, read.Loads[0].PipeQ3);
        EXPECT_EQ(0.0f, read.Length) << "the length is never stored";
    }
}

// The words after the common record, each in its place. FillJoint: angle
// 100, DAcom 101, Dcom 102, Scom 103, Hcom 104, allowances 105 to 107,
// further values 108 to 110, Wmat 111, Acom 112, Diso 113, Wiso 114, Natag
// 115, stress calculation 12, Ncom 7, type 15, stiffnesses 11 to 16; first
// variant Qpro 4.5, Q1 5.5, Q2 6.5, Q3 7.5.
TEST_F(CompenseTest, RecordEntriesLieInTheirOrder)
{
    auto f = RealWord;
    auto i = IntWord;
    // The two layouts differ in more than length. The 202505 one opens with the record count, here
    // 1, and holds no distributed loads after the common record. The 202110 one has no count and
    // mixes the first variant's loads in: 4.5 before the weight 114, then 5.5, 6.5 and 7.5 before
    // 115. In both, Wiso (114) precedes Diso (113), the reverse of their order in FillJoint.
    const struct {
        int version;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {202505, {i(1),   f(11),  f(12),  f(13),  f(14),  f(15),  f(16), f(100), i(12), f(101), f(102),
                  f(103), f(104), i(7),   f(105), f(106), f(107), f(108), f(109), f(110), i(15), f(111),
                  f(112), f(114), f(113), f(115)}},
        {202110, {f(11),  f(12),  f(13),  f(14),  f(15),  f(16),  f(100), i(12), f(101), f(102), f(103),
                  f(104), i(7),   f(105), f(106), f(107), f(108), f(109), f(110), i(15), f(111), f(112),
                  f(4.5f), f(114), f(113), f(5.5f), f(6.5f), f(7.5f), f(115)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TCompense joint;
        FillJoint(joint);
        ExpectWordsAfterCommonRecord(joint, c.version, c.words);
    }
}

TEST_F(CompenseTest, OldTypeCodesAreConvertedAndMaskTheFirstRecord)
{
    // Up to 200710 the type used another coding, so a stored 3 reads as 4 and a stored 0 or 1 as
    // the general 15. From 200711 on the code is taken as it is, and 3 stays 3.
    const struct {
        int Version;
        std::int32_t Stored, Read;
    } cases[] = {{200702, 1, 15}, {200710, 3, 4}, {200710, 0, 15}, {200710, 2, 2}, {200711, 3, 3},
                 {202110, 1, 1}, {202111, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << "/" << c.Stored);
        TCompense written;
        written.Type = c.Stored;
        written.Stiffness[0] = Record(0);
        TScratchFile file;
        written.WriteToStream(file.File, c.Version);
        file.Rewind();
        TCompense read;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.Version));
        EXPECT_EQ(c.Read, read.Type);
        // Of the older versions only the 202110 row reads type 1. Its record 1 to 6 must come back
        // with nothing but the tension 4, because that layout applies the type mask.
        if (c.Version <= 202110 && c.Read == 1)
            ExpectRecord({0, 0, 0, 4, 0, 0}, read.Stiffness[0]);
        if (c.Version > 202110)
            ExpectRecord(Record(0), read.Stiffness[0]); // the current layout keeps what was stored
    }
}

TEST_F(CompenseTest, FailedReadsAnswerFalseAndKeepTheJoint)
{
    UsePipeline(1, 2);
    TCompense written;
    FillJoint(written);
    TScratchFile file;
    written.WriteToStream(file.File, 202505);
    const std::vector<char> whole = file.Bytes();

    TScratchFile common;
    written.TSegment::WriteToStream(common.File, 202505);
    // The common segment part is written alone to measure it. Its size is the offset at which the
    // joint's own data begins, and in this layout that is the stiffness count.
    const std::size_t countAt = static_cast<std::size_t>(common.Size());

    struct TCase {
        const char* Name;
        std::vector<char> Bytes;
    };
    std::vector<TCase> cases;
    // Cutting 6 bytes removes the last 4-byte word and half of the one before it. The failure
    // comes only after the stiffnesses and most values have been read, so the joint stays
    // unchanged only if the reader stores nothing until the whole record is in.
    cases.push_back({"short", std::vector<char>(whole.begin(), whole.end() - 6)});
    // The counts cover a negative number, one far larger than the file can back, and the largest
    // 32-bit integer, whose product with the 24-byte record size does not fit in 32 bits. Each
    // must be rejected before it sizes an allocation.
    for (std::int32_t count : {-1, 1000000, 0x7FFFFFFF}) {
        std::vector<char> bytes = whole;
        std::memcpy(bytes.data() + countAt, &count, 4);
        cases.push_back({"bad count", bytes});
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        file.SetBytes(c.Bytes);
        TCompense read;
        // Values that occur nowhere in the file show that a failed read has not overwritten the
        // joint, not even in part.
        read.Stiffness[1] = Record(70);
        read.Wmat = 57.0f;
        EXPECT_FALSE(read.ReadFromStream(file.File, 202505));
        ASSERT_EQ(2, read.GetStiffnessCount());
        ExpectRecord(Record(70), read.Stiffness[1]);
        EXPECT_EQ(57.0f, read.Wmat);
    }

    // The old layouts need a first record to read into and write from.
    TCompense none;
    none.SetVariantCount(0);
    TScratchFile empty;
    EXPECT_THROW_TEXT(none.WriteToStream(empty.File, 202110), "Нарушение дипазона");
    EXPECT_FALSE(none.ReadFromStream(empty.File, 202110));
}

TEST_F(CompenseTest, CurrentRecordReallocatesToTheStoredCount)
{
    UsePipeline(1, 3);
    TCompense written;
    FillJoint(written);
    TScratchFile file;
    written.WriteToStream(file.File, 202505);
    file.Rewind();
    // Switching to one variant before building the reader makes the counts differ, so the stored
    // count of 3 has to win over the count the new joint started with.
    UsePipeline(1, 1);
    TCompense read;
    ASSERT_EQ(1, read.GetStiffnessCount());
    ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
    ASSERT_EQ(3, read.GetStiffnessCount());
    ExpectRecord(Record(30), read.Stiffness[2]);
}

// --- byte buffer ---

TEST_F(CompenseTest, BufferRoundTripCarriesEveryRecordAndValue)
{
    UsePipeline(1, 2);
    TCompense written;
    FillJoint(written);
    written.Loads[1].P = 1.5f;
    // The parts are the common segment, a 4-byte count, two 24-byte stiffness records and 76 bytes
    // of own values. Those 76 bytes are 19 words: the sixteen floats numbered by FillJoint plus
    // CalcStress, Ncom and Type. The length is not among them.
    ASSERT_EQ(written.TSegment::GetDataSize() + 4 + 2 * 24 + 76, written.GetDataSize());
    std::vector<char> buffer(static_cast<std::size_t>(written.GetDataSize()));
    char* out = buffer.data();
    // Both calls move the pointer they are given past the bytes they handled. Ending exactly at
    // the buffer's end shows that GetDataSize and the actual layout agree; a difference would
    // overrun the buffer or misplace the next element.
    written.SaveToBuffer(out);
    EXPECT_EQ(buffer.data() + buffer.size(), out);

    UsePipeline(1, 1);
    TCompense read;
    const char* in = buffer.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(buffer.data() + buffer.size(), in);
    ASSERT_EQ(2, read.GetStiffnessCount());
    ExpectRecord(Record(10), read.Stiffness[0]);
    ExpectRecord(Record(20), read.Stiffness[1]);
    // Copying into the base type slices off everything but the joint's own values, which are then
    // compared as one block. The length is set to 0 first because the buffer does not carry it.
    TCompenseAttrib expected = written;
    expected.Length = 0.0f;
    EXPECT_EQ(0, std::memcmp(&expected, static_cast<TCompenseAttrib*>(&read), sizeof expected));
    EXPECT_EQ(1.5f, read.Loads[1].P);

    // A variant slot read back from its buffer form lands in its own variant.
    const char* slot = buffer.data() + written.TSegment::GetDataSize() - 144;
    std::vector<char> image(slot, slot + 144);
    const TCompenseStiffness extra = Record(90);
    image.insert(image.end(), reinterpret_cast<const char*>(&extra), reinterpret_cast<const char*>(&extra) + 24);
    const char* at = image.data();
    read.LoadVariantFromBuffer(at, 0);
    ExpectRecord(extra, read.Stiffness[0]);
    ExpectRecord(Record(20), read.Stiffness[1]);
    EXPECT_EQ(1.5f, read.Loads[0].P);
}

TEST_F(CompenseTest, BufferWithAnImpossibleCountIsRefused)
{
    TCompense written;
    std::vector<char> buffer(static_cast<std::size_t>(written.GetDataSize()));
    char* out = buffer.data();
    written.SaveToBuffer(out);
    const std::int32_t bad = -3;
    // The count lies directly after the common part, so this overwrites it and nothing else. The
    // load must throw before it touches the existing stiffness records.
    std::memcpy(buffer.data() + written.TSegment::GetDataSize(), &bad, 4);
    TCompense read;
    read.Stiffness[0] = Record(5);
    const char* in = buffer.data();
    EXPECT_THROW(read.LoadFromBuffer(in), CTextError);
    ExpectRecord(Record(5), read.Stiffness[0]);
}

// --- data file ---

TEST_F(CompenseTest, DatBlockReadsBackIntoTheVariantsItCameFrom)
{
    for (int variants : {1, 2}) {
        SCOPED_TRACE(variants);
        UsePipeline(1, variants);
        TCompense* written = PlaceOnRun<TCompense>({0.0f, 0.0f, 0.0f});
        FillJoint(*written);
        // The load goes into the last variant, so with two variants it comes back only if the
        // line's variant index is written and read correctly.
        written->Loads[variants - 1].PipeQ2 = 8.0f;
        auto* read = new TCompense();
        auto* other = MakeRun({0.0f, 0.0f, 0.0f}, {});
        other->SetSectionSegment(0, read);
        std::string text;
        ASSERT_TRUE(ReadBackDat(*written, *read, 1, &text));

        EXPECT_EQ(0u, text.find("COMPENSE,0,1\n")) << text;
        EXPECT_NE(std::string::npos, text.find("\nTYPE,15,\nCALCSTRESS,12,\n"));
        // A STIFF line lists both shears, tension, both bendings and torsion, so the record 11 to
        // 16 appears as 15, 16, 14, 11, 12, 13. The variant index at the end is left empty when
        // there is a single variant.
        if (variants == 1) {
            EXPECT_NE(std::string::npos, text.find("\nSTIFF,15,16,14,11,12,13,\n")) << text;
        } else {
            EXPECT_NE(std::string::npos, text.find("\nSTIFF,15,16,14,11,12,13,0\n")) << text;
            EXPECT_NE(std::string::npos, text.find("\nSTIFF,25,26,24,21,22,23,1\n")) << text;
        }
        EXPECT_NE(std::string::npos, text.find("\nNcom,7,\nEND\n"));
        for (int i = 0; i < variants; ++i)
            ExpectRecord(written->Stiffness[static_cast<std::size_t>(i)], read->Stiffness[static_cast<std::size_t>(i)]);
        for (auto field : {&TCompense::Angle, &TCompense::DAcom, &TCompense::Dcom, &TCompense::Scom,
                           &TCompense::Hcom, &TCompense::Wmat, &TCompense::Acom, &TCompense::Diso,
                           &TCompense::Wiso, &TCompense::Natag})
            EXPECT_EQ(written->*field, read->*field);
        EXPECT_EQ(12, read->CalcStress);
        EXPECT_EQ(7, read->Ncom);
        EXPECT_EQ(15, read->Type);
        EXPECT_EQ(8.0f, read->Loads[variants - 1].PipeQ2);
    }
}

TEST_F(CompenseTest, DatGeometryLinesOnlyWithAStressCalculation)
{
    // A new joint has no stress calculation, so DAcom is left out, while the angle, weights and
    // the other closing lines are written even when they are zero.
    TCompense* c = PlaceOnRun<TCompense>({0.0f, 0.0f});
    TScratchFile file;
    c->WriteDatRecords(file.File, 1);
    const std::string text = TextOf(file);
    EXPECT_EQ(std::string::npos, text.find("DAcom"));
    EXPECT_NE(std::string::npos, text.find("\nAngle,0,\nACOM,0,\nDISO,0,\nWMAT,0,\nWISO,0,\nNATAG,0,\nEND\n"));
}

TEST_F(CompenseTest, DatReadingRefusesBadLines)
{
    TCompense* c = PlaceOnRun<TCompense>({0.0f, 0.0f});
    // An unsuitable line and a variant index outside the joint's records give different errors.
    // Index 1 is already too high here because the joint has a single variant, and the index on a
    // load line is checked as well.
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"NM,0.5\nEND\n", "Ошибка в дат-файле"},
        {"STIFF,1,2,3,4,5,6,1\nEND\n", "Нарушение дипазона"},
        {"STIFF,1,2,3,4,5,6,-1\nEND\n", "Нарушение дипазона"},
        {"WPRO,1.5,3\nEND\n", "Нарушение дипазона"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Text);
        TScratchFile file;
        std::fputs(k.Text, file.File);
        file.Rewind();
        EXPECT_THROW_TEXT(c->ReadDatRecords(file.File), k.Error);
    }
    // Input that ends without END answers false instead of throwing, and the lines read before
    // that point stay applied. This differs from the project file, where a failed read changes
    // nothing. The text also shows that keywords ignore case, that 3.9 becomes the integer 3, and
    // that a STIFF line without an index goes to variant 0.
    TScratchFile truncated;
    std::fputs("ncom,3.9\nstiff,1,2,3,4,5,6\n", truncated.File);
    truncated.Rewind();
    EXPECT_FALSE(c->ReadDatRecords(truncated.File));
    EXPECT_EQ(3, c->Ncom);
    ExpectRecord({4, 5, 6, 3, 1, 2}, c->Stiffness[0]);
}

// --- model check ---

TEST_F(CompenseTest, CheckFindings)
{
    struct TCase {
        const char* Name;
        std::vector<float> Distances;
        std::int32_t Type, CalcStress;
        float DAcom, Dcom, Scom, Hcom;
        std::int32_t Ncom;
        float Wmat;
        TCompenseStiffness Stiff;
        // Passed to the pipeline. It also selects which standard the ALPHA and BETA messages cite:
        // the rows with 3 expect a different text from the rows with 1.
        int Norm;
        const char* Finding; // null: none of the joint's own
        int Errors, Warnings;
    };
    const TCompenseStiffness good = Record(0);
    // Each row breaks one condition at most, so a single finding can be expected. The limits agree
    // with alpha = Hcom / (DAcom - Dcom): 20 / 20 = 1 passes and 21 / 20 = 1.05 is refused. That
    // row's Scom of 20 keeps beta at about 0.2035, just inside its range, so that alpha alone is
    // reported. Type 15 skips the geometry checks, and a zero stiffness matters only if the type
    // uses it.
    const TCase cases[] = {
        {"sound", {0, 0}, 15, 0, 0, 0, 0, 0, 0, 1, good, 1, nullptr, 0, 0},
        {"inner point", {0, 400, 0}, 15, 0, 0, 0, 0, 0, 0, 1, good, 1,
         "Компенсатор: сечения внутри детали недопустимы.", 1, 0},
        {"weight", {0, 0}, 15, 0, 0, 0, 0, 0, 0, -1, good, 1, "Компенсатор: не задан вес.", 0, 1},
        {"stiffness", {0, 0}, 15, 0, 0, 0, 0, 0, 0, 1, {1, 2, 0, 4, 5, 6}, 1,
         "Компенсатор: неверно заданы жесткости.", 1, 0},
        {"unused stiffness", {0, 0}, 1, 0, 0, 0, 0, 0, 0, 1, {0, 0, 0, 4, 0, 0}, 1, nullptr, 0, 0},
        {"general skips geometry", {0, 0}, 15, 1, 0, 0, 0, 0, 0, 1, good, 1, nullptr, 0, 0},
        {"geometry", {0, 0}, 1, 1, 100, 100, 1, 5, 2, 1, good, 1,
         "Компенсатор: неверны геометрические параметры.", 1, 0},
        {"alpha one passes", {0, 0}, 1, 1, 120, 100, 10, 20, 2, 1, good, 1, nullptr, 0, 0},
        {"alpha", {0, 0}, 1, 1, 120, 100, 20, 21, 2, 1, good, 3,
         "Компенсатор: значения параметра ALPHA (РД 10-400-01,раздел 5.7,рис.5.8-5.10) вне диапазона (0,1].", 1,
         0},
        {"alpha under other norms", {0, 0}, 1, 1, 120, 100, 20, 21, 2, 1, good, 1,
         "Компенсатор: значения параметра ALPHA (РТМ 38.001-94,приложение 4,раздел 5, черт.3-5) вне диапазона "
         "(0,1].",
         1, 0},
        {"beta under norm 3", {0, 0}, 1, 1, 120, 100, 20, 0.5f, 2, 1, good, 3,
         "Компенсатор: значения параметра BETA (РД 10-400-01,раздел 5.7,рис.5.8-5.10) вне диапазона [0.2,4].", 1, 0},
        // sqrt(0.5 S (d + D)) = 10: beta = width / 22.
        {"beta 4 passes", {0, 0}, 1, 1, 150, 50, 1, 88, 2, 1, good, 1, nullptr, 0, 0},
        {"beta 0.2 passes", {0, 0}, 1, 1, 150, 50, 1, 4.4f, 2, 1, good, 1, nullptr, 0, 0},
        {"beta above 4", {0, 0}, 1, 1, 150, 50, 1, 89, 2, 1, good, 1,
         "Компенсатор: значения параметра BETA (РТМ 38.001-94,приложение 4,раздел 5, черт.3-5) вне диапазона "
         "[0.2,4].",
         1, 0},
        {"beta", {0, 0}, 1, 1, 120, 100, 20, 0.5f, 2, 1, good, 1,
         "Компенсатор: значения параметра BETA (РТМ 38.001-94,приложение 4,раздел 5, черт.3-5) вне диапазона "
         "[0.2,4].",
         1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UsePipeline(c.Norm, 1);
        TCompense* j = PlaceOnRun<TCompense>(c.Distances);
        j->Type = c.Type;
        j->CalcStress = c.CalcStress;
        j->DAcom = c.DAcom;
        j->Dcom = c.Dcom;
        j->Scom = c.Scom;
        j->Hcom = c.Hcom;
        j->Ncom = c.Ncom;
        j->Wmat = c.Wmat;
        j->Stiffness[0] = c.Stiff;
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        TScratchFile commonListing;
        // The common segment check runs alone first. What it reports and counts is the baseline,
        // so the rows state only the joint's own findings and do not depend on those of the base
        // class.
        const bool common = j->TSegment::CheckModel(commonListing.File, 1);
        const std::string baseline = TextOf(commonListing);
        const int baseErrors = CheckErrorCount;
        const int baseWarnings = CheckWarningCount;

        bool answer = false;
        const std::string listing = CheckListing(*j, answer);
        // The joint's check must start with the common findings; cutting them off by length is
        // valid only under that condition.
        ASSERT_EQ(0u, listing.find(baseline));
        const std::string own = listing.substr(baseline.size());
        EXPECT_EQ(baseErrors + c.Errors, CheckErrorCount) << Cp1251ToUtf8(own);
        EXPECT_EQ(baseWarnings + c.Warnings, CheckWarningCount) << Cp1251ToUtf8(own);
        // A warning does not make the check fail: the weight row expects one warning and still the
        // common check's answer.
        EXPECT_EQ(c.Errors == 0 && common, answer);
        if (c.Finding == nullptr) {
            EXPECT_EQ("", own) << Cp1251ToUtf8(own);
            continue;
        }
        EXPECT_NE(std::string::npos, own.find(std::string("(0). ") + c.Finding + "\n")) << Cp1251ToUtf8(own);
    }
}

TEST_F(CompenseTest, CheckRefusesAJointWithoutPlaceOrLength)
{
    TCompense free;
    // Starts as true so that the false expected below must come from the check. A joint that is on
    // no run is refused without writing anything to the listing.
    bool answer = true;
    EXPECT_EQ("", CheckListing(free, answer));
    EXPECT_FALSE(answer);

    // The last argument places the joint in section 1, the last of the two, where no following
    // section is left to give it a length.
    TCompense* last = PlaceOnRun<TCompense>({0.0f, 0.0f}, 1);
    last->Stiffness[0] = Record(0);
    std::string listing = CheckListing(*last, answer);
    EXPECT_NE(std::string::npos, listing.find("Компенсатор: задан в последнем сечении участка."))
        << Cp1251ToUtf8(listing);
    EXPECT_FALSE(answer);

    TCompense* flat = PlaceOnRun<TCompense>({0.0f, 0.0f});
    flat->Stiffness[0] = Record(0);
    // The joint in section 0 spans the increment of section 1, so a zero increment there gives it
    // zero length. The pipe stiffnesses divide by a length, and the call must answer false and
    // leave its output as it was.
    run->GetSection(1)->Increment = CVector3D();
    listing = CheckListing(*flat, answer);
    EXPECT_NE(std::string::npos, listing.find("Компенсатор: нулевая длина.")) << Cp1251ToUtf8(listing);
    EXPECT_FALSE(answer);
    TCompenseStiffness out = Record(50);
    EXPECT_FALSE(flat->GetPipeStiffness(out));
    ExpectRecord(Record(50), out);
}

// --- the attached pipe ---

// Under norm 202 a polymer pipe's modulus is its variant's Ke times Ep.
TEST_F(CompenseTest, PipeStiffnessTakesThePolymerModulus)
{
    // The polymer modulus needs both conditions: norm 202 with material type 6 gives 0.5 * 1200 =
    // 600 MPa, while changing either one brings back Er, 2.0e5 MPa.
    const struct {
        int norm;
        std::int32_t matType;
        double modulus; // MPa
    } cases[] = {{202, 6, 0.5 * 1200.0}, {202, 1, 2.0e5}, {1, 6, 2.0e5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.norm << "/" << c.matType);
        UsePipeline(c.norm, 1);
        run = MakeRun({0.0f, 0.0f, 0.0f}, {});
        auto* pipe = new TPipe();
        pipe->Dh = 100.0f;
        pipe->S = 10.0f;
        pipe->Er = 2.0e5f;
        pipe->Ep = 1200.0f;
        pipe->MatType = c.matType;
        pipe->Puass = 0.25f;
        pipe->Loads[0].Ke = 0.5f;
        run->SetSectionSegment(0, pipe);
        auto* joint = new TCompense();
        run->SetSectionSegment(1, joint);
        // The segment list is rebuilt after both elements are placed and before the joint is asked
        // for the stiffness of the pipe next to it.
        run->RebuildSegmentList();
        TCompenseStiffness out;
        ASSERT_TRUE(joint->GetPipeStiffness(out));
        // E' A / L with A of the 100 x 10 tube in m2, L 1 m, E' in kPa.
        const double a = 3.141592653589793 * (0.05 * 0.05 - 0.04 * 0.04);
        // The factor 1000 turns MPa into kPa. The tube area is about 0.002827 m2, so the polymer
        // row expects a tension stiffness near 1696 and the other two rows near 565487. The
        // tolerance is relative, so one factor serves both sizes.
        EXPECT_NEAR(1000.0 * c.modulus * a, out.Tension, 1e-4 * 1000.0 * c.modulus * a);
    }
}

TEST_F(CompenseTest, PipeStiffnessOfTheAttachedPipe)
{
    run = MakeRun({0.0f, 0.0f, 0.0f}, {});
    auto* pipe = new TPipe();
    pipe->Dh = 100.0f;
    pipe->S = 10.0f;
    pipe->Er = 2.0e5f;
    pipe->Puass = 0.25f;
    run->SetSectionSegment(0, pipe);
    auto* joint = new TCompense();
    run->SetSectionSegment(1, joint);
    run->RebuildSegmentList();

    TCompenseStiffness out;
    ASSERT_TRUE(joint->GetPipeStiffness(out));
    const double pi = 3.141592653589793;
    const double ro = 0.05, ri = 0.04, l = 1.0;
    const double a = pi * (ro * ro - ri * ri);
    const double i = pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double e = 2.0e8;
    EXPECT_NEAR(e * i / l, out.BendX, 1e-3 * e * i);
    EXPECT_EQ(out.BendX, out.BendY);
    EXPECT_NEAR(e * i / (1.25 * l), out.Torsion, 1e-3 * e * i);
    EXPECT_NEAR(e * a / l, out.Tension, 1e-3 * e * a);
    EXPECT_NEAR(0.5 * e * a / 1.25 / l, out.ShearX, 1e-3 * e * a);

    // Without a pipe on either side the answer is false.
    TCompense* alone = PlaceOnRun<TCompense>({0.0f, 0.0f});
    TCompenseStiffness untouched = Record(1);
    EXPECT_FALSE(alone->GetPipeStiffness(untouched));
    ExpectRecord(Record(1), untouched);
}

// --- multiple selection ---

TEST_F(CompenseTest, TemplateKeepsWhatTheSelectionShares)
{
    UsePipeline(1, 2);
    TCompense first, second, templ;
    FillJoint(first);
    FillJoint(second);
    second.Type = 1;
    second.Stiffness[1].Torsion = -1.0f;
    // The template starts with nothing given, takes all values of the first joint, and then loses
    // those in which the second one differs. What remains given is what the selection has in
    // common.
    templ.SetUndefined();
    templ.AssignGiven(&first);
    templ.MarkDifferences(&second);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Type));
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Stiffness[1].Torsion));
    EXPECT_EQ(first.Stiffness[1].Tension, templ.Stiffness[1].Tension);
    char text[32] = "x";
    TQuantityInfo type{};
    type.id = CompensatorTypeQuantity;
    EXPECT_TEXT_EQ("", templ.FormatValue(&type, text, sizeof text)) << "types differ: no type text";
    // Values that are not given are ignored in the comparison, so both joints match in spite of
    // their different types. Changing BendX, which the template still holds as 11, ends the match
    // for the second joint.
    EXPECT_TRUE(templ.MatchesGiven(&first));
    EXPECT_TRUE(templ.MatchesGiven(&second));
    second.Stiffness[0].BendX = 99.0f;
    EXPECT_FALSE(templ.MatchesGiven(&second));

    // Applying snapshots each differing value but the inner diameter and length.
    TCompense target;
    TUndoRecord undo;
    // A joint compared with itself has no differing value, so the answer is false and no undo
    // entry is made.
    EXPECT_FALSE(target.ApplyGiven(&target, &undo, 63));
    TCompense only;
    only.SetUndefined();
    only.Dcom = 5.0f;
    only.Length = 5.0f;
    EXPECT_FALSE(target.ApplyGiven(&only, &undo, 63));
    only.Stiffness[1].ShearY = 3.0f;
    only.Acom = 2.0f;
    EXPECT_TRUE(target.ApplyGiven(&only, &undo, 63));
    // The undo record is shared by all three calls, so the count of 2 also shows that the earlier
    // ones added nothing. The two entries stand for ShearY and Acom; Dcom and Length differ too
    // but are passed over.
    EXPECT_EQ(2, undo.GetEntryCount());
    EXPECT_EQ(0.0f, target.Acom) << "applying changes nothing itself";
    // ApplyGiven has to come before AssignGiven: the first saves the old values for undo, the
    // second overwrites them. Unlike the snapshot, the assignment does include the length.
    target.AssignGiven(&only);
    EXPECT_EQ(3.0f, target.Stiffness[1].ShearY);
    EXPECT_EQ(5.0f, target.Length);

    UsePipeline(1, 1);
    TCompense shorter;
    // The target has two variants and the other joint one. Both calls refuse the pair, since
    // walking the target's records would run past the end of the shorter list.
    EXPECT_THROW_TEXT(target.AssignGiven(&shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(target.MatchesGiven(&shorter), "Нарушение дипазона");
}

TEST_F(CompenseTest, CloneTakesTheOwnDataOnly)
{
    UsePipeline(1, 2);
    TCompense source;
    FillJoint(source);
    // Kp belongs to the common segment part. Set to 1.7 here, it must read 1.0 in the clone, the
    // value of a newly built segment.
    source.Kp = 1.7f;
    // The caller owns the clone, so it is put into a unique_ptr at once and freed even when an
    // assertion ends the test early.
    std::unique_ptr<TElement> clone(source.Clone());
    auto* copy = dynamic_cast<TCompense*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0, std::memcmp(static_cast<TCompenseAttrib*>(&source), static_cast<TCompenseAttrib*>(copy),
                             sizeof(TCompenseAttrib)));
    ExpectRecord(Record(20), copy->Stiffness[1]);
    EXPECT_EQ(1.0f, copy->Kp) << "the common part is a new segment's";
    EXPECT_TRUE(copy->HasStressCalculation());
}

// --- section records ---

TEST_F(CompenseTest, SectionsHoldingAJointReadBack)
{
    UsePipeline(1, 2);
    TSection section;
    auto* c = new TCompense();
    FillJoint(*c);
    section.Segment = c;
    section.RelinkElements();
    // The versions cover the older layouts with a single stiffness record and the current one with
    // all of them. Only values that every one of these layouts stores are compared, which is why
    // the tension is used and not a Y' stiffness.
    for (int version : {201007, 202110, 202505}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        section.WriteToStream(file.File, version);
        file.Rewind();
        TSection read;
        ASSERT_TRUE(read.ReadFromStream(file.File, version));
        auto* back = dynamic_cast<TCompense*>(read.Segment);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(c->Wmat, back->Wmat);
        EXPECT_EQ(c->Stiffness[0].Tension, back->Stiffness[0].Tension);
    }
    // Kind code 103 is the one the joint reports through GetKindCode, so the factory must build a
    // TCompense for it; otherwise a stored joint could not be recreated from its code.
    std::unique_ptr<TElement> made(CreateElementOfKind(103, nullptr));
    EXPECT_NE(nullptr, dynamic_cast<TCompense*>(made.get()));
}
} // namespace
