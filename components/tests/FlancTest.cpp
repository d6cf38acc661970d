/*
 * Takes a flange joint through the forms it is stored in (library record, project record, copy
 * buffer, data file) and through its model check, its merging in a multiple selection and the
 * degrees of freedom it adds. The storage tests write a joint, read it into a fresh one and
 * compare values or rewritten bytes. The check tests hang a joint on a section point or a node and
 * compare the listing. CheckErrorCount and CurrentPipeline are globals: the fixture zeroes the
 * first before each test, and the test that swaps the second puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "PointValues.h"
#include "ElementFactory.h"
#include "Flanc.h"
#include "Node.h"
#include "Pipe.h"
#include "ProjectFile.h"
#include "Reducer.h"
#include "Rigid.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace fs = std::filesystem;

namespace {
// Gives the bit pattern of a float, so that integers and reals of one record can be compared in a
// single table of 32-bit words.
std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// The index counts 4-byte words, not bytes: index 11 reads bytes 44 to 47. There is no range
// check, so callers first make sure that the buffer is long enough.
std::uint32_t Word(const std::vector<char>& bytes, std::size_t index)
{
    std::uint32_t word;
    std::memcpy(&word, bytes.data() + 4 * index, 4);
    return word;
}

// Every value of every record gets a value of its own, so that a value
// written into the wrong place shows.
void FillDistinct(TFlanc& flanc)
{
    // Small integers read as reals are tiny positive numbers and never NaN, so a plain comparison
    // of two equal reals still holds after the fill.
    std::uint32_t next = 1000;
    // A generic lambda, because the value blocks passed to it differ in type; all it needs is a
    // Words array of 32-bit values.
    auto fill = [&next](auto& values) {
        for (std::uint32_t& word : values.Words)
            word = next++;
    };
    fill(flanc.Connection);
    fill(flanc.Whole.V);
    fill(flanc.Free.V);
    fill(flanc.Washers.V);
    fill(flanc.Gasket.V);
    fill(flanc.Bolts.V);
    fill(flanc.Loads.V);
    // Own values are numbered from 1 and may be integers or reals, so the bits are copied instead
    // of assigned. The comma keeps copy and increment in one loop body; without the increment all
    // own values would be alike.
    for (int n = 1; n <= TFlanc::OwnValueCount; ++n)
        std::memcpy(flanc.OwnValue(n), &next, 4), ++next;
}

void ExpectSameConnection(const TFlanc& a, const TFlanc& b)
{
    EXPECT_TRUE(a.ConnectionEquals(b));
}

// Compares bits in one sweep from value 1, which relies on the own values lying one after another
// in memory. Unlike a comparison of reals, it would also accept two NaNs with the same bits.
void ExpectSameOwnValues(const TFlanc& a, const TFlanc& b)
{
    EXPECT_EQ(std::memcmp(a.OwnValue(1), b.OwnValue(1), TFlanc::OwnValueCount * 4), 0);
}

// The buffer is sized by GetDataSize alone, and the cursor must end exactly at its end. A value
// added to SaveToBuffer but not to GetDataSize, or the other way round, shows up here in every
// test that saves an element.
std::vector<char> SaveBuffer(const TElement& element)
{
    std::vector<char> bytes(static_cast<std::size_t>(element.GetDataSize()));
    char* cursor = bytes.data();
    element.SaveToBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    return bytes;
}

std::string DatBlock(TElement& element)
{
    TScratchFile file;
    element.WriteDatRecords(file.File, 0);
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The text must start after the head line, since ReadDatRecords begins with the first value line.
// The answer is the reader's own: false when the END line is missing.
bool ReadDatText(TElement& element, const std::string& text)
{
    TScratchFile file;
    std::fputs(text.c_str(), file.File);
    file.Rewind();
    return element.ReadDatRecords(file.File);
}

// Gives the bytes of a project record as the given release would store it. Comparing two such
// results checks just what that release keeps, without listing its values.
std::vector<char> Written(const TFlanc& flanc, int version)
{
    TScratchFile file;
    flanc.WriteToStream(file.File, version);
    return file.Bytes();
}
} // namespace

class FlancTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // CheckModel adds to this global and does not clear it, so a test that checks more than
        // once and looks at the count resets it in between.
        CheckErrorCount = 0;
    }
    // A run of three section points: a segment of the kind at points 0 and 1.
    TSuperElement* RunWith(TSegment* first, TSegment* second)
    {
        TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {});
        // The listing names a joint by run number and point index, so a joint at point 1 of this
        // run is reported as "Участок №3(1)".
        run->SetNumber(3);
        // The segments are set directly in the field, so both sections are relinked afterwards.
        // For a joint at point 1, the first segment is the one before it and the second is its
        // own.
        run->GetSection(0)->Segment = first;
        run->GetSection(1)->Segment = second;
        run->GetSection(0)->RelinkElements();
        run->GetSection(1)->RelinkElements();
        return run;
    }
    // Two rigid pieces of 1000 along X.
    static void TwoRigids(TSuperElement& run)
    {
        for (int i = 0; i < 3; ++i) {
            auto* section = new TSection(&run);
            // The first point has a zero increment and marks the start of the run. Three points
            // therefore give two pieces, and the last point carries no segment.
            section->Increment = i == 0 ? CVector3D() : CVector3D(1000.0f, 0.0f, 0.0f);
            run.AddSection(section);
        }
        for (int i = 0; i < 2; ++i) {
            run.GetSection(i)->Segment = new TRigid();
            run.GetSection(i)->RelinkElements();
        }
    }
    TFlanc* JointAt(TSection* point)
    {
        auto* flanc = new TFlanc();
        point->AttachElement(flanc);
        return flanc;
    }
    std::string Check(TFlanc& flanc, bool expected)
    {
        TScratchFile file;
        // The expected answer is checked here and the listing returned, so callers have only the
        // text and CheckErrorCount left to judge.
        EXPECT_EQ(flanc.CheckModel(file.File, 0), expected);
        const std::vector<char> bytes = file.Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
};

// Pins the packed layout value by value. The struct sizes include padding and are larger: 816
// bytes for the joint against 186 packed values of 4 bytes, or 744.
TEST_F(FlancTest, TheLibraryRecordOfADefaultJoint)
{
    TFlanc flanc;
    EXPECT_EQ(flanc.GetKindCode(), 212);
    EXPECT_EQ(flanc.GetRecordSize(), 816);
    EXPECT_EQ(flanc.Whole.GetRecordSize(), 168);
    EXPECT_EQ(flanc.Loads.GetRecordSize(), 168);
    EXPECT_EQ(flanc.Gasket.GetRecordSize(), 120);
    EXPECT_EQ(flanc.Bolts.GetRecordSize(), 120);
    EXPECT_EQ(flanc.Washers.GetRecordSize(), 32);

    // Sized by the larger struct size, so packing cannot run out of room here and the cursor shows
    // how much was really written. The cursor counts the buffer's header too, hence the
    // subtraction.
    CByteBuffer buffer(static_cast<std::uint32_t>(flanc.GetRecordSize()) + 4);
    flanc.PackToBuffer(buffer);
    ASSERT_EQ(buffer.GetCursor() - CByteBuffer::kHeaderSize, TFlaSoe::LibraryRecordSize);
    std::vector<char> bytes(TFlaSoe::LibraryRecordSize);
    std::memcpy(bytes.data(), buffer.GetData() + CByteBuffer::kHeaderSize, bytes.size());

    // Value positions: connection 0..7, whole 8..46, free 47..85, washers
    // 86..91, gasket 92..118, bolts 119..146, loads 147..185.
    std::vector<std::uint32_t> expected(186, 0);
    // The index is the block's first position plus the value number less one, so 8 + 14 is value
    // 15 of the whole flange. Positions not set here must hold 0.
    expected[8 + 14] = Bits(1.0f);
    expected[47 + 14] = Bits(1.0f);
    expected[47 + 29] = 1;
    expected[86] = 1;
    expected[92 + 12] = Bits(0.1f);
    expected[92 + 13] = Bits(80.0f);
    expected[119 + 9] = Bits(0.1f);
    expected[119 + 12] = Bits(12.0f);
    expected[119 + 20] = Bits(2.0f);
    expected[119 + 21] = Bits(2.5f);
    expected[119 + 22] = Bits(1.5f);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Word(bytes, i), expected[i]) << "value " << i;
}

TEST_F(FlancTest, TheLibraryRecordReadsBackAndNeverOverrunsItsBuffer)
{
    TFlanc source;
    FillDistinct(source);
    // Exactly the record's length, with no spare bytes: a writer that put down one value more
    // would throw here.
    CByteBuffer buffer(TFlaSoe::LibraryRecordSize);
    source.PackToBuffer(buffer);
    buffer.Rewind();
    TFlanc back;
    back.UnpackFromBuffer(buffer);
    ExpectSameConnection(source, back);

    // One byte short: the last value does not fit.
    CByteBuffer small(TFlaSoe::LibraryRecordSize - 1);
    EXPECT_THROW_TEXT(source.PackToBuffer(small), "Не достаточная длина буфера");
    // The failed write left the cursor near the end. Without the rewind the read would fail at
    // once and say nothing about the last value.
    small.Rewind();
    EXPECT_THROW_TEXT(back.UnpackFromBuffer(small), "Не достаточная длина буфера");
    // All but the last value were there: none of them is taken.
    small.Rewind();
    TFlanc untouched;
    EXPECT_THROW_TEXT(untouched.UnpackFromBuffer(small), "Не достаточная длина буфера");
    // Reading must be all or nothing. The joint still equals a default one although 185 of the 186
    // values could have been read before the exception.
    ExpectSameConnection(TFlanc(), untouched);
}

// With the connection and catalogue switches at 0, the newest release stores only twelve words, 48
// bytes. Every other value of the joint is left out and comes back as its default.
TEST_F(FlancTest, ProjectRecordWithoutConnectionOrCatalogue)
{
    TFlanc flanc;
    flanc.FlancRtm = 1;
    flanc.FlancDHG = 100.0f;
    flanc.FlancDBG = 60.0f;
    flanc.FlancPF = 1.6f;
    flanc.FlancWeightFcel = 0.1f;
    flanc.FlancWeightFsvo = 0.2f;
    flanc.FlancWeightP = 0.3f;
    flanc.FlancWeightB = 0.4f;
    flanc.SetBoltCount(8);
    flanc.FlancKP = 1.2f;

    const std::vector<char> bytes = Written(flanc, 202505);
    ASSERT_EQ(bytes.size(), 48u);
    // Words 0 and 2 are the switches left at 0, with FlancRtm between them. The bolt count stands
    // as an integer among the reals, which is why the table holds bit patterns.
    const std::uint32_t expected[12] = {0,          1,          0,          Bits(100.0f), Bits(60.0f), Bits(1.6f),
                                        Bits(0.1f), Bits(0.2f), Bits(0.3f), Bits(0.4f),   8,           Bits(1.2f)};
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(Word(bytes, i), expected[i]) << i;

    // Before the switches: three values and the catalogue block, whatever
    // the catalogue switch holds.
    for (int catalogue : {0, 1}) {
        flanc.FlancCatalogue = catalogue;
        // 12 bytes for the three values and 180 for the catalogue block make 192. The size is the
        // same for both settings, which shows that this release does not look at the switch.
        EXPECT_EQ(Written(flanc, 201803).size(), 192u);
    }
    // This release is older than the catalogue block, so only the three values remain.
    EXPECT_EQ(Written(flanc, 201505).size(), 12u);
}

// The releases sit in pairs on both sides of each change of the format, such as 201505 and 201506,
// so a version limit that is off by one fails for a named release.
TEST_F(FlancTest, ProjectRecordsReadBackInEveryRelease)
{
    TFlanc source;
    FillDistinct(source);
    // Any non-zero switch stores the connection and the catalogue.
    source.FlancRd = 2;
    source.FlancCatalogue = 1;
    for (int version : {201400, 201505, 201506, 201803, 201804, 201809, 201810, 201904, 201905, 202004, 202005,
                        202505}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        source.WriteToStream(file.File, version);
        file.Rewind();
        TFlanc back;
        back.FlancCatalogue = 1; // what the reader held before must not decide
        ASSERT_TRUE(back.ReadFromStream(file.File, version));
        // The reader must take exactly what the writer put down. In a project file other records
        // follow, so a byte too many or too few would shift all of them.
        EXPECT_EQ(std::ftell(file.File), file.Size());
        // What was read writes the same bytes again.
        EXPECT_EQ(Written(back, version), Written(source, version));
        EXPECT_EQ(back.FlancDHG, source.FlancDHG);
        // Between 201804 and 201810 the catalogue switch is not stored, so
        // neither is the block it guards.
        const bool catalogue = version >= 201506 && (version < 201804 || version >= 201810);
        // The comparison works both ways: where the block is stored it must match, and where it is
        // not it must differ. For 201804 and 201809 it is false, for 201803 and 201810 true.
        EXPECT_EQ(std::memcmp(back.Catalogue, source.Catalogue, sizeof back.Catalogue) == 0, catalogue);
        if (version >= 201804) {
            EXPECT_EQ(back.Gasket.V.Int(24), source.Gasket.V.Int(24));
        }
        // The bolt count is stored from 201804 on. Before that the fresh joint keeps its default
        // of 0.
        EXPECT_EQ(back.GetBoltCount(), version >= 201804 ? source.GetBoltCount() : 0);
    }

    // Everything that the newest release stores comes back.
    TScratchFile file;
    source.WriteToStream(file.File, 202505);
    file.Rewind();
    TFlanc back;
    ASSERT_TRUE(back.ReadFromStream(file.File, 202505));
    ExpectSameOwnValues(source, back);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(back.Connection.Int(n), source.Connection.Int(n)) << n;
    for (int n = 1; n <= 29; ++n) {
        EXPECT_EQ(back.Whole.V.Int(n), source.Whole.V.Int(n)) << n;
        // Only one count is stored for both flanges, so value 6 of the free flange does not come
        // back as the distinct number it was filled with.
        if (n != 6) { // the bolt count is the whole flange's
            EXPECT_EQ(back.Free.V.Int(n), source.Free.V.Int(n)) << n;
        }
    }
    // Value 30 is not in the record. The source holds a distinct number there, so the 1 found here
    // can only be the default of the fresh joint.
    EXPECT_EQ(back.Free.V.Int(30), 1);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(back.Washers.V.Int(n), source.Washers.V.Int(n));
    // Only these values of the gasket are looked at; the loops around this one cover the numbers
    // of the other blocks the same way.
    for (int n : {1, 14, 19, 24})
        EXPECT_EQ(back.Gasket.V.Int(n), source.Gasket.V.Int(n));
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(back.Bolts.V.Int(n), source.Bolts.V.Int(n)) << n;
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(back.Loads.V.Int(n), source.Loads.V.Int(n)) << n;
    EXPECT_EQ(back.Loads.V.Int(6), 0);
}

// Release 201809 stores part of the connection data. Values it lacks must keep the defaults of a
// new joint, which are not always 0: bolt values 21 to 23 default to 2.0, 2.5 and 1.5.
TEST_F(FlancTest, OlderReleasesLeaveLaterValuesAtTheirDefaults)
{
    TFlanc source;
    FillDistinct(source);
    source.FlancRd = 1;
    TScratchFile file;
    source.WriteToStream(file.File, 201809);
    file.Rewind();
    TFlanc back;
    ASSERT_TRUE(back.ReadFromStream(file.File, 201809));
    const TFlanc defaults;
    // The gaps lie between stored values: connection value 3 is in this release while 2 and 4 are
    // not. A reader that took the values in plain sequence would shift them.
    EXPECT_EQ(back.Connection.Int(2), 0);
    EXPECT_EQ(back.Connection.Int(4), 0);
    EXPECT_EQ(back.Connection.Int(3), source.Connection.Int(3));
    EXPECT_EQ(back.Bolts.V.Int(3), 0);
    for (int n : {21, 22, 23, 24})
        EXPECT_EQ(back.Bolts.V.Int(n), defaults.Bolts.V.Int(n)) << n;
    for (int n : {1, 2, 3})
        EXPECT_EQ(back.Loads.V.Int(n), 0) << n;
    EXPECT_EQ(back.Loads.V.Int(4), source.Loads.V.Int(4));
    for (int n : {28, 29}) {
        EXPECT_EQ(back.Whole.V.Int(n), 0);
        EXPECT_EQ(back.Free.V.Int(n), 0);
    }
    EXPECT_EQ(back.Whole.V.Int(6), source.Whole.V.Int(6));
    EXPECT_EQ(back.FlancRtm, 0);
    EXPECT_EQ(back.FlancWeightP, defaults.FlancWeightP);
}

// Cuts the fullest record after each whole value, from nothing up to one value short. Each cut
// must give false, so no read in the chain may go unchecked. The full length is left out, since it
// reads successfully.
TEST_F(FlancTest, AShortRecordAnswersFalseAtEveryLength)
{
    TFlanc source;
    FillDistinct(source);
    source.FlancRd = 1;
    source.FlancCatalogue = 1;
    const std::vector<char> bytes = Written(source, 202505);
    for (std::size_t length = 0; length < bytes.size(); length += 4) {
        TScratchFile file;
        file.SetBytes(std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        TFlanc back;
        EXPECT_FALSE(back.ReadFromStream(file.File, 202505)) << length;
    }
}

// The copy buffer has no release and no switches to obey: all own values and the catalogue travel,
// including ones the project record drops, such as value 29 of the free flange here.
TEST_F(FlancTest, BufferAndCloneKeepEveryValueAndTheCatalogue)
{
    TFlanc source;
    FillDistinct(source);
    EXPECT_EQ(source.GetDataSize(), 704);
    const std::vector<char> bytes = SaveBuffer(source);
    TFlanc back;
    const char* cursor = bytes.data();
    back.LoadFromBuffer(cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    ExpectSameOwnValues(source, back);
    // Saving the copy again compares the whole buffer, and so also covers the values that are not
    // compared one by one.
    EXPECT_EQ(SaveBuffer(back), bytes);
    EXPECT_EQ(back.Free.V.Int(29), source.Free.V.Int(29));
    EXPECT_EQ(back.Bolts.V.Int(3), source.Bolts.V.Int(3));
    // Words of the first 524 bytes keep their order: connection value 2 before 4 before 3.
    EXPECT_EQ(Word(bytes, 11), source.Connection.Words[0]);
    EXPECT_EQ(Word(bytes, 12), source.Connection.Words[1]);
    EXPECT_EQ(Word(bytes, 13), source.Connection.Words[3]);
    EXPECT_EQ(Word(bytes, 14), source.Connection.Words[2]);

    std::unique_ptr<TElement> clone(source.Clone());
    const auto* copy = dynamic_cast<const TFlanc*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ExpectSameOwnValues(source, *copy);
    ExpectSameConnection(source, *copy);
}

// A section point recreates its elements from their kind code when it is read, so code 212 must
// lead the factory to a flange joint. Without that entry neither pasting nor loading could bring
// the joint back.
TEST_F(FlancTest, ASectionPointWithAJointReadsBack)
{
    std::unique_ptr<TElement> made(CreateElementOfKind(212, nullptr));
    ASSERT_NE(dynamic_cast<TFlanc*>(made.get()), nullptr);

    TSection source;
    auto* flanc = new TFlanc();
    FillDistinct(*flanc);
    flanc->FlancRd = 1;
    flanc->FlancCatalogue = 1;
    source.AttachElement(flanc);

    // A pasted or undone section point.
    const std::vector<char> bytes = SaveBuffer(source);
    TSection pasted;
    const char* cursor = bytes.data();
    pasted.LoadFromBuffer(cursor);
    ASSERT_EQ(pasted.Elements.GetCount(), 1);
    const auto* back = dynamic_cast<const TFlanc*>(pasted.Elements.First());
    ASSERT_NE(back, nullptr);
    ExpectSameOwnValues(*flanc, *back);

    TScratchFile file;
    source.WriteToStream(file.File, 202505);
    file.Rewind();
    TSection read;
    ASSERT_TRUE(read.ReadFromStream(file.File, 202505));
    ASSERT_EQ(read.Elements.GetCount(), 1);
    const auto* fromFile = dynamic_cast<const TFlanc*>(read.Elements.First());
    ASSERT_NE(fromFile, nullptr);
    ExpectSameOwnValues(*flanc, *fromFile);
}

// The connection type decides which flange weights the WEIGHTF line carries: type 0 the first,
// type 1 the second, type 2 both. Type 3 writes no such line. The other lines are the same for all
// types.
TEST_F(FlancTest, DataFileBlocksByConnectionType)
{
    struct TCase {
        int type;
        const char* weightLine;
    };
    // For types 0 and 1 a comma follows the single weight. Type 1 puts the second weight in the
    // first place, so the reader needs the type to know which weight it has got.
    const TCase cases[] = {{0, "WEIGHTF,0.25,\n"}, {1, "WEIGHTF,0.5,\n"}, {2, "WEIGHTF,0.25,0.5\n"}, {3, nullptr}};
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {0, 1});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.type);
        TFlanc* flanc = JointAt(run->GetSection(1));
        flanc->Connection.SetInt(3, c.type);
        flanc->FlancWeightFcel = 0.25f;
        flanc->FlancWeightFsvo = 0.5f;
        flanc->FlancWeightP = 0.125f;
        flanc->FlancWeightB = 0.0625f;
        flanc->SetBoltCount(12);
        flanc->FlancKP = 1.5f;
        const std::string text = DatBlock(*flanc);
        const std::string expected = std::string("FLANGE,1\nTypSoed,") + std::to_string(c.type) + "\n" +
                                     (c.weightLine ? c.weightLine : "") +
                                     "WEIGHTP,0.125\nWEIGHTB,0.0625\nZ,12\nKP,1.5\nEND\n";
        EXPECT_EQ(text, expected);

        TFlanc back;
        // Drops the head line "FLANGE,1", which the caller of ReadDatRecords has already consumed
        // when it reads a model.
        EXPECT_TRUE(ReadDatText(back, text.substr(text.find('\n') + 1)));
        EXPECT_EQ(back.GetConnectionType(), c.type);
        // The weight that the type leaves out is lost in the file, so the fresh joint keeps 0 for
        // it although the source had a value.
        EXPECT_EQ(back.FlancWeightFsvo, c.type == 1 || c.type == 2 ? 0.5f : 0.0f);
        EXPECT_EQ(back.FlancWeightFcel, c.type == 0 || c.type == 2 ? 0.25f : 0.0f);
        EXPECT_EQ(back.FlancWeightP, 0.125f);
        EXPECT_EQ(back.FlancWeightB, 0.0625f);
        EXPECT_EQ(back.GetBoltCount(), 12);
        EXPECT_EQ(back.FlancKP, 1.5f);
        // The point gives the joint up and the test deletes it. Otherwise the next round would
        // attach a second joint to the same point.
        delete run->GetSection(1)->TakeFlanc();
    }
    // The end of the file ends the block without its END line.
    TFlanc back;
    // Keywords match in any case, since the writer puts "TypSoed" and this text "TYPSOED". The
    // note and the empty line are passed over, a missing second weight stays 0 and a Z without a
    // number gives 0. The values read before the end are kept although the answer is false.
    EXPECT_FALSE(ReadDatText(back, "TYPSOED,2\n* note\n\nWEIGHTF,7\nZ\n"));
    EXPECT_EQ(back.GetConnectionType(), 2);
    EXPECT_EQ(back.FlancWeightFcel, 7.0f);
    EXPECT_EQ(back.FlancWeightFsvo, 0.0f);
    EXPECT_EQ(back.GetBoltCount(), 0);
}

class FlancDatFileTest : public FlancTest {
protected:
    void SetUp() override
    {
        FlancTest::SetUp();
        // Process number and test name make the directory unique, so test processes running side
        // by side do not write or remove each other's files.
        Dir = fs::temp_directory_path() / ("kestrune-flanc-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        FlancTest::TearDown();
    }
    fs::path Dir;
};

// A joint at a run's end point belongs to the node there. The head line must carry the node
// number, and on reading the joint must be found at that node.
TEST_F(FlancDatFileTest, AJointAtANodeReadsBackIntoItsNode)
{
    auto* run = new TSuperElement(pipeline.get());
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(7); // not the last index, 2
    for (int i = 0; i < 3; ++i) {
        auto* section = new TSection(run);
        section->Increment = i == 0 ? CVector3D() : CVector3D(1000.0f, 0.0f, 0.0f);
        run->AddSection(section);
    }
    for (int i = 0; i < 2; ++i) {
        run->GetSection(i)->Segment = new TRigid();
        run->GetSection(i)->RelinkElements();
    }
    pipeline->AppendRun(run);
    // Attached only after the run is in the pipeline. The check that follows makes sure that the
    // joint hangs on a node, as otherwise the test would only repeat the case of a joint inside a
    // run.
    auto* flanc = new TFlanc();
    run->GetSection(2)->AttachElement(flanc);
    ASSERT_NE(flanc->GetNode(), nullptr);
    flanc->Connection.SetInt(3, 2);
    flanc->FlancWeightFcel = 0.75f;
    flanc->FlancWeightFsvo = 0.5f;
    flanc->SetBoltCount(6);

    const std::string path = (Dir / "model.dat").string();
    ASSERT_TRUE(pipeline->WriteDatFileByName(path.c_str(), 2));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("FLANGE,7\nTypSoed,2\n"), std::string::npos) << Cp1251ToUtf8(text);

    TPipeline loaded(pipeline->NormCode);
    std::vector<std::string> warnings;
    // The document global points to the pipeline being read for the length of the read. It is set
    // back before the first ASSERT below, since a failed ASSERT leaves the test at once and would
    // keep a pointer to the local object.
    CurrentPipeline = &loaded;
    EXPECT_TRUE(loaded.ReadDatFile(path.c_str(), &warnings)) << Cp1251ToUtf8(text);
    CurrentPipeline = pipeline.get();
    // Any warning counts as a failure: the reader must understand each line that the writer
    // produces.
    for (const std::string& w : warnings)
        ADD_FAILURE() << Cp1251ToUtf8(w);
    const TNode* node = loaded.FindNode(7);
    ASSERT_NE(node, nullptr);
    const auto* back = dynamic_cast<const TFlanc*>(node->FindElementOfKind(212));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->DatValuesDiffer(*flanc));
}

// Weightless means that all the weights are exactly 0. Neither 0.01 nor a NaN counts as that, so a
// joint with an unusable weight is not passed over as having none.
TEST_F(FlancTest, WeightsAndDataFileValues)
{
    TFlanc flanc;
    EXPECT_TRUE(flanc.IsWeightless());
    flanc.FlancWeightB = 0.01f;
    EXPECT_FALSE(flanc.IsWeightless());
    flanc.FlancWeightB = 0.0f;
    flanc.FlancWeightP = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(flanc.IsWeightless());
    // A NaN always differs, even from itself.
    EXPECT_TRUE(flanc.DatValuesDiffer(flanc));

    TFlanc a, b;
    EXPECT_FALSE(a.DatValuesDiffer(b));
    b.SetBoltCount(4);
    EXPECT_TRUE(a.DatValuesDiffer(b));
    b.SetBoltCount(0);
    // Only values that the data file can hold take part in the comparison. Counting this diameter
    // would make a model differ from its own file after every save.
    b.FlancDHG = 5.0f; // not in the data file
    EXPECT_FALSE(a.DatValuesDiffer(b));
    b.Connection.SetInt(3, 1);
    EXPECT_TRUE(a.DatValuesDiffer(b));
}

// Follows an edit of several joints: merge them into a template where differing values become "not
// given", change one value, then apply the template to a joint without touching what is not given.
TEST_F(FlancTest, MultipleSelectionMergesAndApplies)
{
    TFlanc first, second;
    first.FlancWeightP = 0.5f;
    second.FlancWeightP = 0.5f;
    first.FlancKP = 1.0f;
    second.FlancKP = 2.0f;
    first.Gasket.V.SetReal(3, 50.0f);
    second.Gasket.V.SetReal(3, 60.0f);
    first.Loads.V.SetReal(1, 1.5f);
    second.Loads.V.SetReal(1, 1.5f);
    EXPECT_TRUE(first.IsSameClass(&second));
    EXPECT_FALSE(first.MatchesGiven(&second)); // the connection data differ

    TFlanc merged;
    // The template starts as a full copy of the first joint, then loses what differs from the
    // second. Here the weight 0.5 and the load 1.5 stay, while 1.0 against 2.0 and 50 against 60
    // become not given.
    merged.Assign(first);
    merged.MarkDifferences(&second);
    EXPECT_EQ(merged.FlancWeightP, 0.5f);
    EXPECT_FALSE(IsGivenValue(&merged.FlancKP));
    EXPECT_FALSE(IsGivenValue(merged.Gasket.V.Address(3)));
    EXPECT_EQ(merged.Loads.V.Real(1), 1.5f);

    // The template now gives a new gasket weight and leaves the rest.
    merged.FlancWeightP = 0.75f;
    TFlanc target;
    target.Assign(second);
    TUndoRecord undo;
    // The undo record is handed over before AssignGiven changes anything, so it can keep the old
    // state. One entry covers the joint, however many values change.
    EXPECT_TRUE(target.ApplyGiven(&merged, &undo, 0));
    EXPECT_EQ(undo.GetEntryCount(), 1);
    target.AssignGiven(&merged);
    EXPECT_EQ(target.FlancWeightP, 0.75f);
    EXPECT_EQ(target.FlancKP, 2.0f);
    EXPECT_EQ(target.Gasket.V.Real(3), 60.0f);

    TUndoRecord none;
    // The target now holds everything the template gives, so there is nothing to apply: the answer
    // is false and no empty undo step is left behind.
    EXPECT_FALSE(target.ApplyGiven(&merged, &none, 0));
    EXPECT_TRUE(none.IsEmpty());

    TFlanc same;
    same.Assign(target);
    EXPECT_TRUE(same.MatchesGiven(&target));
    same.FlancDBG = 3.0f;
    EXPECT_FALSE(same.MatchesGiven(&target));
    // Clears the own values only. A joint with nothing given matches any other in them, and the
    // connection data still agree because they were copied from the target.
    same.SetUndefined();
    EXPECT_TRUE(same.IsUndefined());
    EXPECT_TRUE(same.MatchesGiven(&target));
    EXPECT_EQ(same.Gasket.V.Real(3), 60.0f); // the connection data stay
    EXPECT_FALSE(target.IsUndefined());
}

// A joint with weight needs a mass that can move, so the three translations are switched on in the
// point's element of kind 216. A weightless joint leaves both the point and the undo record as
// they were.
TEST_F(FlancTest, AWeightyJointGetsItsTranslations)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {0, 1});
    TSection* point = run->GetSection(1);
    TFlanc* flanc = JointAt(point);

    TUndoRecord nothing;
    flanc->EnsureDynamicDofs(&nothing);
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_EQ(point->FindElementOfKind(216), nullptr);

    flanc->FlancWeightP = 0.2f;
    TUndoRecord added;
    flanc->EnsureDynamicDofs(&added);
    const auto* created = dynamic_cast<const TDynLib*>(point->FindElementOfKind(216));
    ASSERT_NE(created, nullptr);
    // One undo entry for the created element, so a single undo step takes it away again.
    EXPECT_EQ(added.GetEntryCount(), 1);
    const std::int32_t translations[6] = {1, 1, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(created->Switches, translations, sizeof translations), 0);

    auto* dofs = const_cast<TDynLib*>(created);
    // An element that already exists is completed, not replaced: only the missing third
    // translation is added, and the rotation switched on in place five stays.
    const std::int32_t before[6] = {1, 1, 0, 0, 1, 0};
    std::memcpy(dofs->Switches, before, sizeof before);
    TUndoRecord snapshot;
    flanc->EnsureDynamicDofs(&snapshot);
    const std::int32_t after[6] = {1, 1, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(dofs->Switches, after, sizeof after), 0);
    EXPECT_EQ(snapshot.GetEntryCount(), 1);

    TUndoRecord again;
    flanc->EnsureDynamicDofs(&again);
    // All three translations are on by now, so a repeated call changes nothing and records
    // nothing.
    EXPECT_TRUE(again.IsEmpty());
}

// The effective gasket diameter must not be smaller than the bore next to the joint. Both
// neighbours are tested, the segment before the joint and the one that starts at it, and each
// gives a finding of its own.
TEST_F(FlancTest, GasketCheckAgainstTheBores)
{
    auto* reducer = new TReducer();
    // The reducer lies before the joint, so its second end faces it. Both bores are 89 - 2 * 3 =
    // 83, just above 82.69, and both must be reported.
    reducer->Dh2 = 89.0f;
    reducer->S2 = 3.0f;
    auto* pipe = new TPipe();
    pipe->Dh = 89.0f;
    pipe->S = 3.0f;
    TSuperElement* run = RunWith(reducer, pipe);
    TFlanc* flanc = JointAt(run->GetSection(1));
    flanc->FlancRtm = 1;
    flanc->FlancDHG = 100.0f;
    flanc->FlancDBG = 60.0f; // b = 20, De ~ 82.69

    std::string text = Check(*flanc, false);
    EXPECT_NE(text.find("[Ошибка] Участок №3(1). Фланец: эффективный диаметр прокладки меньше внутреннего диаметра "
                        "трубы.\n"),
              std::string::npos)
        << Cp1251ToUtf8(text);
    EXPECT_NE(text.find("внутреннего диаметра перехода."), std::string::npos) << Cp1251ToUtf8(text);
    EXPECT_EQ(CheckErrorCount, 2);

    // A wall of 3.5 gives a bore of 89 - 7 = 82, now below 82.69. The limit is thus held from both
    // sides within one unit.
    pipe->S = 3.5f;
    reducer->S2 = 3.5f;
    CheckErrorCount = 0;
    EXPECT_EQ(Check(*flanc, true), "");
    EXPECT_EQ(CheckErrorCount, 0);

    // b = 10, De = 90: a bore of 89 passes, of 91 fails.
    flanc->FlancDBG = 80.0f;
    pipe->Dh = 92.0f;
    pipe->S = 0.5f;
    EXPECT_NE(Check(*flanc, false).find("трубы"), std::string::npos);
    pipe->Dh = 90.0f;
    EXPECT_EQ(Check(*flanc, true), "");

    struct TCase {
        float D, d;
        bool innerZero, outerZero;
    };
    // A zero diameter is reported by itself, and only the one that is zero. Both cases keep the
    // other diameter above 0 to tell the two messages apart.
    for (const TCase& c : {TCase{100.0f, 0.0f, true, false}, TCase{0.0f, 50.0f, false, true}}) {
        flanc->FlancDHG = c.D;
        flanc->FlancDBG = c.d;
        text = Check(*flanc, false);
        EXPECT_EQ(text.find("Внутренний диаметр прокладки равен 0.") != std::string::npos, c.innerZero) << Cp1251ToUtf8(text);
        EXPECT_EQ(text.find("Наружний диаметр прокладки равен 0.") != std::string::npos, c.outerZero) << Cp1251ToUtf8(text);
    }

    // A reducer as the joint's own segment is judged by its start end, a pipe
    // before the joint like the joint's own pipe.
    auto* ownReducer = new TReducer();
    ownReducer->Dh1 = 89.0f;
    ownReducer->S1 = 3.0f;
    // The far end has a bore of 50 - 6 = 44 and would pass. A check that looked at the wrong end
    // of the reducer would therefore miss the first finding.
    ownReducer->Dh2 = 50.0f;
    ownReducer->S2 = 3.0f;
    auto* pipeBefore = new TPipe();
    pipeBefore->Dh = 89.0f;
    pipeBefore->S = 3.0f;
    TFlanc* second = JointAt(RunWith(pipeBefore, ownReducer)->GetSection(1));
    second->FlancRtm = 1;
    second->FlancDHG = 100.0f;
    second->FlancDBG = 60.0f;
    CheckErrorCount = 0;
    // The whole text is compared, which also fixes the order: the joint's own segment first, the
    // segment before it second.
    EXPECT_TEXT_EQ("[Ошибка] Участок №3(1). Фланец: эффективный диаметр прокладки меньше внутреннего диаметра "
                   "перехода.\n"
                   "[Ошибка] Участок №3(1). Фланец: эффективный диаметр прокладки меньше внутреннего диаметра "
                   "трубы.\n",
                   Check(*second, false).c_str());
    EXPECT_EQ(CheckErrorCount, 2);

    // Under the norm without this check a zero gasket passes.
    pipeline->NormCode = 7;
    CheckErrorCount = 0;
    EXPECT_EQ(Check(*flanc, true), "");
    EXPECT_EQ(CheckErrorCount, 0);
}

// A joint block whose every value is consistent.
void MakeSoundJoint(TFlanc& flanc)
{
    // Switches on the check of the connection data. Without it the spoiled values below would not
    // be read at all.
    flanc.FlancRd = 1;
    TProkladka& g = flanc.Gasket;
    g.V.SetInt(1, 1);
    // Gasket radii 40 and 50 give a width of 10 and a mean radius of 45. Several cases below set a
    // value to exactly these limits.
    g.V.SetReal(2, 40.0f);
    g.V.SetReal(3, 50.0f);
    TBolty& b = flanc.Bolts;
    // Calculation diameter 10, thread 12 and mean thread 11 all stay below the nut ring of 20 and
    // the holes of 14, so each can be raised to its limit alone.
    b.V.SetReal(12, 10.0f);
    b.V.SetReal(13, 12.0f);
    b.V.SetReal(15, 11.0f);
    b.V.SetReal(19, 20.0f);
    flanc.Washers.V.SetReal(3, 24.0f);
    flanc.Washers.V.SetReal(4, 13.0f);
    // Both flanges get the same radii, in rising order: inner 30, ring 35, chamfer 40, holes 70,
    // outer 90. The connection type can then change without a finding.
    for (TFlanec* f : {&flanc.Whole, &flanc.Free}) {
        f->V.SetReal(23, 14.0f); // holes
        f->V.SetReal(22, 70.0f); // hole radius
        f->V.SetReal(16, 30.0f); // inner radius
        f->V.SetReal(18, 90.0f); // outer radius
        f->V.SetReal(17, 35.0f); // ring inner radius
        f->V.SetReal(19, 20.0f); // ring thickness
        f->V.SetReal(21, 2.0f);  // bevel height
        f->V.SetReal(5, 3.0f);
        f->V.SetReal(25, 6.0f);
        f->V.SetReal(24, 40.0f); // chamfer radius
        f->V.SetReal(27, 45.0f); // collar radius
    }
}

// Runs a sound joint through the connection types and flange shapes, then spoils it one way at a
// time. The full listing is compared, so a finding too many fails as surely as a missing one.
TEST_F(FlancTest, JointCheckFindsEachInconsistency)
{
    TSuperElement* run = MakeRun({0.0f, 0.0f, 0.0f}, {0, 1});
    TFlanc* flanc = JointAt(run->GetSection(1));
    run->SetNumber(4);
    MakeSoundJoint(*flanc);
    // Type 0 uses the whole flange, type 1 the free one and type 2 both, as the cases below show.
    for (int type : {0, 1, 2})
        for (int shape : {0, 1}) {
            flanc->Connection.SetInt(3, type);
            flanc->Whole.V.SetInt(1, shape);
            flanc->Free.V.SetInt(1, shape);
            EXPECT_EQ(Check(*flanc, true), "") << type << shape;
        }
    EXPECT_EQ(CheckErrorCount, 0);

    // Each spoils one thing of the sound joint and expects exactly these
    // findings, in this order.
    const char* const A = "Внутренний радиус фланца должен быть меньше наружного радиуса фланца.";
    const char* const B =
        "Начальная толщина конусной части втулки должна быть меньше толщины стенки втулки у основания.";
    const char* const C = "Толщина кольца фланца должна быть больше высоты скоса фланца.";
    const char* const D = "Внутренний радиус фланца должен быть меньше радиуса расположения отверстий под шпильки.";
    const char* const E = "Наружный радиус фланца должен быть больше радиуса расположения отверстий под шпильки.";
    const char* const F = "Внутренний радиус кольца фланца должен быть меньше наружного радиуса фланца.";
    const char* const G =
        "Внутренний радиус кольца фланца должен быть меньше радиуса расположения отверстий под шпильки.";
    const char* const H = "Радиус фаски свободного фланца должен быть больше внутреннего радиуса кольца фланца.";
    const char* const J = "Радиус фаски свободного фланца должен быть меньше радиуса расположения отверстий под шпильки.";
    const char* const K = "Радиус фаски свободного фланца должен быть меньше наружного радиуса фланца.";
    const char* const HoleBolt = "Диаметр отверстий под шпильки должен быть больше расчётного диаметра болта/шпильки.";
    const char* const HoleThread = "Диаметр отверстий под шпильки должен быть больше диаметра резьбы болта/шпильки.";
    const char* const HoleGasket = "Радиус расположения отверстий под шпильки должен быть больше среднего радиуса "
                                   "контактной площади прокладки.";
    const char* const HoleRing = "Радиус расположения отверстий под шпильки должен быть больше среднего радиуса "
                                 "контактной площади ограничительного кольца.";
    struct TCase {
        const char* name;
        int type;
        std::function<void(TFlanc&)> spoil;
        std::vector<const char*> findings;
    };
    const TCase cases[] = {
        {"gasket radii", 0,
         [](TFlanc& f) {
             // Equal radii already count as an error. The comparisons are strict, and this is why
             // many cases set a value exactly to its limit.
             f.Gasket.V.SetReal(2, 50.0f);
         },
         {"Внутренний радиус прокладки должен быть меньше наружного радиуса прокладки."}},
        {"serrated teeth fill the width", 0,
         [](TFlanc& f) {
             f.Gasket.V.SetInt(1, 0);
             f.Gasket.V.SetInt(10, 10);
             // Ten teeth at a pitch of 1.0 need 10, the full width of 50 - 40. They must take less
             // than the width, as the 0.99 at the end of the test shows.
             f.Gasket.V.SetReal(11, 1.0f);
         },
         {"Зубцы прокладки с указаным соотношением шага зубцов и их количества не помещаются по ширине прокладки."}},
        {"limiting ring radii", 0,
         [](TFlanc& f) {
             f.Gasket.V.SetInt(19, 1);
             f.Gasket.V.SetReal(20, 50.0f);
             f.Gasket.V.SetReal(21, 50.0f);
         },
         {"Внутренний радиус ограничительного кольца должен быть меньше наружного радиуса ограничительного "
          "кольца."}},
        {"nut ring against the bolt calculation diameter", 0,
         [](TFlanc& f) {
             f.Bolts.V.SetReal(12, 20.0f);
             // The holes grow along with the bolt. At 14 they would be smaller than the 20 set
             // above and add a second finding.
             f.Whole.V.SetReal(23, 25.0f);
         },
         {"Наружный диаметр контактного кольца гайки должен быть больше расчётного диаметра болта/шпильки."}},
        {"nut ring against the mean thread diameter", 0, [](TFlanc& f) { f.Bolts.V.SetReal(15, 20.0f); },
         {"Наружный диаметр контактного кольца гайки должен быть больше cреднего диаметра резьбы болта/шпильки."}},
        {"nut ring against the thread diameter", 0,
         [](TFlanc& f) {
             f.Bolts.V.SetReal(13, 20.0f);
             f.Whole.V.SetReal(23, 25.0f);
         },
         {"Наружный диаметр контактного кольца гайки должен быть больше диаметра резьбы болта/шпильки."}},
        {"whole flange's holes against the bolt", 0,
         [](TFlanc& f) {
             // The thread goes below the hole of 10, so only the calculation diameter, also 10, is
             // in conflict with it.
             f.Bolts.V.SetReal(13, 9.0f);
             f.Whole.V.SetReal(23, 10.0f);
         },
         {HoleBolt}},
        {"whole flange's holes against the thread", 0, [](TFlanc& f) { f.Whole.V.SetReal(23, 12.0f); }, {HoleThread}},
        {"whole flange's hole radius against the gasket", 0, [](TFlanc& f) { f.Whole.V.SetReal(22, 45.0f); },
         {HoleGasket}},
        // The ring's radii count even with the ring off.
        {"whole flange's hole radius against the ring", 0,
         [](TFlanc& f) {
             // The mean radius is (60 + 80) / 2 = 70, the same as the hole radius.
             f.Gasket.V.SetReal(20, 60.0f);
             f.Gasket.V.SetReal(21, 80.0f);
         },
         {HoleRing}},
        {"free flange's holes against the bolt", 1,
         [](TFlanc& f) {
             f.Bolts.V.SetReal(13, 9.0f);
             f.Free.V.SetReal(23, 10.0f);
         },
         {HoleBolt}},
        {"free flange's holes against the thread", 1, [](TFlanc& f) { f.Free.V.SetReal(23, 12.0f); }, {HoleThread}},
        {"free flange's hole radius against the gasket", 1, [](TFlanc& f) { f.Free.V.SetReal(22, 45.0f); },
         {HoleGasket}},
        {"free flange's hole radius against the ring", 1,
         [](TFlanc& f) {
             f.Gasket.V.SetReal(20, 60.0f);
             f.Gasket.V.SetReal(21, 80.0f);
         },
         {HoleRing}},
        {"bolt holes in both flanges", 2, [](TFlanc& f) { f.Whole.V.SetReal(23, 12.0f), f.Free.V.SetReal(23, 12.0f); },
         {HoleThread, HoleThread}},
        {"washers", 0, [](TFlanc& f) { f.Washers.V.SetReal(4, 24.0f); },
         {"Наружный диаметр шайбы должен быть больше в нутреннего диаметра шайбы."}},
        {"washers off", 0,
         [](TFlanc& f) {
             f.Washers.V.SetInt(1, 0);
             f.Washers.V.SetReal(4, 24.0f);
         },
         {}},
        {"whole type I, outer radius at the inner", 0, [](TFlanc& f) { f.Whole.V.SetReal(18, 30.0f); }, {A, E}},
        {"whole type I, hub", 0, [](TFlanc& f) { f.Whole.V.SetReal(5, 6.0f); }, {B}},
        {"whole type I, bevel", 0, [](TFlanc& f) { f.Whole.V.SetReal(21, 20.0f); }, {C}},
        {"whole type I, inner radius at the holes", 0, [](TFlanc& f) { f.Whole.V.SetReal(16, 70.0f); }, {D}},
        {"whole type I, holes at the outer radius", 0, [](TFlanc& f) { f.Whole.V.SetReal(22, 90.0f); }, {E}},
        {"whole type I, in its order", 0,
         [](TFlanc& f) {
             f.Whole.V.SetReal(18, 30.0f);
             f.Whole.V.SetReal(5, 6.0f);
             f.Whole.V.SetReal(21, 20.0f);
         },
         {A, B, C, E}},
        {"whole type II: no bevel test", 0,
         [](TFlanc& f) {
             f.Whole.V.SetInt(1, 1);
             f.Whole.V.SetReal(18, 30.0f);
             f.Whole.V.SetReal(5, 6.0f);
             f.Whole.V.SetReal(21, 20.0f);
         },
         {A, B, E}},
        {"whole type III, the bevel before the hub", 0,
         [](TFlanc& f) {
             f.Whole.V.SetInt(1, 2);
             f.Whole.V.SetReal(18, 30.0f);
             f.Whole.V.SetReal(5, 6.0f);
             f.Whole.V.SetReal(21, 20.0f);
         },
         {A, C, B, E}},
        {"free type I, ring at the outer radius, bevel", 1,
         [](TFlanc& f) {
             f.Free.V.SetReal(18, 35.0f);
             f.Free.V.SetReal(21, 20.0f);
         },
         {F, C, E, K}},
        {"free type I, ring at the holes", 1, [](TFlanc& f) { f.Free.V.SetReal(17, 70.0f); }, {G, H}},
        {"free type I, chamfer at the ring", 1, [](TFlanc& f) { f.Free.V.SetReal(24, 35.0f); }, {H}},
        {"free type I, chamfer past the holes", 1, [](TFlanc& f) { f.Free.V.SetReal(24, 80.0f); }, {J}},
        {"free type I, chamfer at the outer radius", 1, [](TFlanc& f) { f.Free.V.SetReal(24, 90.0f); }, {J, K}},
        {"free type II: no bevel test", 1,
         [](TFlanc& f) {
             f.Free.V.SetInt(1, 1);
             f.Free.V.SetReal(18, 35.0f);
             f.Free.V.SetReal(21, 20.0f);
         },
         {F, E, K}},
        {"collar of the free flange", 1, [](TFlanc& f) { f.Free.V.SetReal(27, 0.0f); },
         {"Внутренний радиус бурта наконечника должен быть меньше наружного радиуса бурта наконечника."}},
        {"free flange not present", 0, [](TFlanc& f) { f.Free.V.SetReal(27, 0.0f); }, {}},
        // A flange the connection does not use is not judged, whatever its type.
        {"whole type II not present", 1,
         [](TFlanc& f) {
             f.Whole.V.SetInt(1, 1);
             f.Whole.V.SetReal(18, 30.0f);
         },
         {}},
        {"whole type III not present", 1,
         [](TFlanc& f) {
             f.Whole.V.SetInt(1, 2);
             f.Whole.V.SetReal(18, 30.0f);
         },
         {}},
        {"free type II not present", 0,
         [](TFlanc& f) {
             f.Free.V.SetInt(1, 1);
             f.Free.V.SetReal(18, 35.0f);
         },
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFlanc* joint = flanc;
        // Takes over default values but not the place, so the joint stays at its point and is
        // still named in the findings. Each case thus starts without traces of the one before.
        joint->Assign(TFlanc());
        MakeSoundJoint(*joint);
        joint->Connection.SetInt(3, c.type);
        c.spoil(*joint);
        std::string expected;
        for (const char* finding : c.findings)
            expected += std::string("[Ошибка] Участок №4(1). Фланец: ") + finding + "\n";
        CheckErrorCount = 0;
        const std::string text = Check(*joint, c.findings.empty());
        // The check must answer false exactly when it lists something, and the counter must rise
        // by one for each line.
        EXPECT_TEXT_EQ(expected.c_str(), text.c_str());
        EXPECT_EQ(CheckErrorCount, static_cast<int>(c.findings.size()));
    }

    flanc->Assign(TFlanc());
    MakeSoundJoint(*flanc);
    // 0.99 of the width leaves room for the teeth.
    flanc->Connection.SetInt(3, 0);
    flanc->Gasket.V.SetInt(1, 0);
    flanc->Gasket.V.SetInt(10, 10);
    // Ten teeth now need 9.9 of the 10 available.
    flanc->Gasket.V.SetReal(11, 0.99f);
    EXPECT_EQ(Check(*flanc, true), "");
}

// The place in a finding comes from what the joint hangs on: a node here, a section point in the
// other tests. Having no place means no finding, no error counted and the answer true.
TEST_F(FlancTest, AFailedCheckAlwaysCountsItsError)
{
    // A joint on a node is checked with its own values and names the node.
    TNode* node = pipeline->GetOrCreateNode(5);
    auto* flanc = new TFlanc();
    flanc->AttachToNode(node);
    flanc->FlancRtm = 1;
    const std::string text = Check(*flanc, false);
    EXPECT_NE(text.find("[Ошибка] Узел №5. Фланец: Внутренний диаметр прокладки равен 0.\n"), std::string::npos)
        << Cp1251ToUtf8(text);
    // Both gasket diameters are 0 in a new joint, so the outer one is counted as well.
    EXPECT_EQ(CheckErrorCount, 2);
    delete flanc;

    // Attached nowhere, a joint has no place to name and passes.
    TFlanc loose;
    loose.FlancRtm = 1;
    CheckErrorCount = 0;
    EXPECT_EQ(Check(loose, true), "");
    EXPECT_EQ(CheckErrorCount, 0);
}

TEST_F(FlancTest, BothSwitchesOffLeaveASpoiledJointUnread)
{
    // The neighbours are neither pipes nor reducers, so no bore findings mix with those about the
    // gasket itself.
    TSuperElement* run = RunWith(new TKindSegment(), new TKindSegment());
    TFlanc* flanc = JointAt(run->GetSection(1));
    // Zero gasket diameters and a joint block whose gasket radii are both 0.
    flanc->FlancDHG = 0.0f;
    flanc->FlancDBG = 0.0f;
    EXPECT_EQ(Check(*flanc, true), "");
    EXPECT_EQ(CheckErrorCount, 0);

    // The switches are independent: FlancRtm brings the gasket diameters into the check and
    // FlancRd the connection data. The last part turns the first off again to see the second
    // alone.
    flanc->FlancRtm = 1;
    EXPECT_TEXT_EQ("[Ошибка] Участок №3(1). Фланец: Внутренний диаметр прокладки равен 0.\n"
                   "[Ошибка] Участок №3(1). Фланец: Наружний диаметр прокладки равен 0.\n",
                   Check(*flanc, false).c_str());
    flanc->FlancRtm = 0;
    flanc->FlancRd = 1;
    const std::string text = Check(*flanc, false);
    // Asks only that the listing starts with this finding, since a block full of zeros breaks
    // further rules after it. 0 is not less than 0, so the radii fail.
    EXPECT_EQ(text.rfind("[Ошибка] Участок №3(1). Фланец: Внутренний радиус прокладки должен быть меньше наружного "
                         "радиуса прокладки.\n",
                         0),
              0u)
        << Cp1251ToUtf8(text);
}

// Reading a run adds the translations to a joint with weight for some releases only. The same
// weight of 12.5 gets them in 202005 and 202505 but not in 201911, and a weight of 0 gets none.
TEST_F(FlancTest, AWeightyJointOfTheMiddleReleasesGetsItsDegreesOfFreedom)
{
    struct TCase {
        int release;
        float weight;
        bool dof;
    };
    const TCase cases[] = {{202505, 12.5f, true}, {202005, 12.5f, true}, {201911, 12.5f, false}, {202505, 0.0f, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release << " weight " << c.weight);
        TSuperElement run(pipeline.get());
        TwoRigids(run);
        TFlanc* flanc = JointAt(run.GetSection(1));
        flanc->FlancWeightFcel = c.weight;
        TScratchFile file;
        run.WriteToStream(file.File, c.release);
        file.Rewind();
        TSuperElement back(pipeline.get());
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release));
        ASSERT_EQ(back.GetSectionCount(), 3);
        const auto* dof = dynamic_cast<const TDynLib*>(back.GetSection(1)->FindElementOfKind(216));
        // Checks both directions, so an element that appears where none belongs fails as well.
        ASSERT_EQ(c.dof, dof != nullptr);
        if (dof != nullptr) {
            const std::int32_t expected[6] = {1, 1, 1, 0, 0, 0};
            EXPECT_EQ(0, std::memcmp(expected, dof->Switches, sizeof expected));
            // The added element must know the point of the run that was read, not just be listed
            // there.
            EXPECT_EQ(back.GetSection(1), dof->GetSection());
        }
    }
}

// Reads the joint as part of a whole run, where a record of the wrong length would upset the
// sections after it. The count of three sections guards against that.
TEST_F(FlancTest, AJointOnARunReadsBackFromTheRunRecord)
{
    TSuperElement run(pipeline.get());
    TwoRigids(run);
    TFlanc* flanc = JointAt(run.GetSection(1));
    FillDistinct(*flanc);
    flanc->FlancRd = 1;
    flanc->FlancCatalogue = 1;
    for (int release : {202505, 201905, 201803}) {
        SCOPED_TRACE(release);
        TScratchFile file;
        run.WriteToStream(file.File, release);
        file.Rewind();
        TSuperElement back(pipeline.get());
        ASSERT_TRUE(back.ReadFromStream(file.File, release));
        ASSERT_EQ(back.GetSectionCount(), 3);
        const auto* joint = dynamic_cast<const TFlanc*>(back.GetSection(1)->FindElementOfKind(212));
        ASSERT_NE(joint, nullptr);
        // Both joints are written for the same release before comparing, because an older release
        // does not keep every value and a direct comparison would fail on those.
        EXPECT_EQ(Written(*joint, release), Written(*flanc, release));
        EXPECT_EQ(joint->GetSection(), back.GetSection(1));
    }
}
