/*
 * Exercises the spring hanger TPrug from construction to model check, including its project
 * records, buffer image, data file lines, undo and the spring file that brings back the solver's
 * selection. The storage tests follow one path: fill a hanger with distinct values, send it
 * through a writer and a reader, and compare both ends through Bits. A new hanger sizes its two
 * per-variant arrays from the pipeline, so SetVariantCount has to run before the hanger is built.
 * The calculation mode in the pipeline and the global error and warning counters are shared state
 * that the check tests set before each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Prug.h"
#include "PrugSpringFile.h"
#include "QuantityInfo.h"
#include "SegmentLoad.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UpOpor.h"

namespace {

// Copies the bytes because float equality cannot serve here: a NaN, which marks a value that is
// not given, is unequal to itself. Equal bit patterns compare as equal, while 0.0 and -0.0 count
// as different.
std::uint32_t BitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every value of a hanger as bit patterns, so that not-given values compare too.
std::vector<std::uint32_t> Bits(const TPrug& h)
{
    // The fourteen scalars come first and the two arrays follow. A scalar left out of this list
    // would escape the clone, round-trip and failure tests, so a new field of the hanger belongs
    // both here and in Fill.
    std::vector<std::uint32_t> v{BitsOf(h.ChainStiffness),    BitsOf(h.WorkingLoad),
                                 std::uint32_t(h.RodCount),    BitsOf(h.RodLength),
                                 BitsOf(h.SelectedStiffness),  BitsOf(h.SelectedLoad),
                                 std::uint32_t(h.SelectedNumber), std::uint32_t(h.SpringType),
                                 BitsOf(h.LoadSafetyFactor),   BitsOf(h.LoadChange),
                                 std::uint32_t(h.SelectionFlag), std::uint32_t(h.TestState),
                                 std::uint32_t(h.ChainNumber), BitsOf(h.TestTemperature)};
    // The count goes in before the values, so arrays of different length stay apart even when the
    // words that follow happen to agree.
    v.push_back(std::uint32_t(h.OwnDisplacements.GetCount()));
    for (int i = 0; i < h.OwnDisplacements.GetCount(); ++i)
        for (float value : h.OwnDisplacements.At(i).Values)
            v.push_back(BitsOf(value));
    v.push_back(std::uint32_t(h.SpringMaterials.GetCount()));
    for (int i = 0; i < h.SpringMaterials.GetCount(); ++i) {
        // Walks the record as six consecutive floats. This holds only while ColdTemperature is the
        // first of them and the other five follow with nothing between; Fill relies on the same
        // layout.
        const float* m = &h.SpringMaterials.At(i).ColdTemperature;
        for (int k = 0; k < 6; ++k)
            v.push_back(BitsOf(m[k]));
    }
    return v;
}

// Value-initialises the descriptor and then sets just the id and the unit group, so a test can
// name a quantity by its number alone.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo q{};
    q.id = id;
    q.unitGroup = -1;
    return q;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// GoogleTest builds a new instance of the fixture for every test. Fill is static because it
// touches nothing but the hanger it is given.
class PrugTest : public SupportFixture {
protected:
    // A distinct value in every field and variant, of a special spring.
    static void Fill(TPrug& h)
    {
        // The scalars mostly differ from those of a new hanger, for example 3 rods against 2 and
        // selection flag 0 against 1, so a reader that skips one leaves a visible difference.
        // TestState is an exception: 0 is also what a new hanger has.
        h.ChainStiffness = 24.95f;
        h.WorkingLoad = 7.5f;
        h.RodCount = 3;
        h.RodLength = 1234.5f;
        h.SelectedStiffness = 12.5f;
        h.SelectedLoad = 6.25f;
        h.SelectedNumber = 402;
        h.SpringType = 2;
        h.LoadSafetyFactor = 1.5f;
        h.LoadChange = 25.0f;
        h.SelectionFlag = 0;
        h.TestState = 0;
        h.ChainNumber = 303;
        h.TestTemperature = 15.0f;
        // Variant 0 gets 11, 12, 13 and variant 2 gets 31, 32, 33. The loops run over the records
        // the hanger has at this moment, so its variant count must be settled before the call.
        for (int i = 0; i < h.OwnDisplacements.GetCount(); ++i)
            for (int d = 0; d < 3; ++d)
                h.OwnDisplacements.At(i).Values[d] = 10.0f * (i + 1) + d + 1;
        for (int i = 0; i < h.SpringMaterials.GetCount(); ++i) {
            // Variant 0 gets 101 to 106 and variant 1 gets 201 to 206. The hundreds tell the
            // variant and the last digit tells the field, which is how the data file test
            // recognises a line such as GP,206,1.
            float* m = &h.SpringMaterials.At(i).ColdTemperature;
            for (int k = 0; k < 6; ++k)
                m[k] = 100.0f * (i + 1) + k + 1;
        }
    }
};

TEST_F(PrugTest, NewHangerAndItsCopy)
{
    // Has to precede the constructor: both arrays hold three records below only because the
    // pipeline already has three variants.
    SetVariantCount(3);
    TPrug hanger;
    EXPECT_EQ(207, hanger.GetKindCode());
    EXPECT_EQ(2, hanger.RodCount);
    EXPECT_EQ(15000.0f, hanger.RodLength);
    EXPECT_EQ(0, hanger.SpringType);
    EXPECT_EQ(1, hanger.SelectionFlag);
    EXPECT_FLOAT_EQ(1.3f, hanger.LoadSafetyFactor);
    EXPECT_EQ(35.0f, hanger.LoadChange);
    ASSERT_EQ(3, hanger.OwnDisplacements.GetCount());
    ASSERT_EQ(3, hanger.SpringMaterials.GetCount());
    EXPECT_EQ(20.0f, hanger.SpringMaterials.At(2).ColdTemperature);
    EXPECT_EQ(72000.0f, hanger.SpringMaterials.At(2).WorkShearModulus);
    EXPECT_FALSE(hanger.HasFriction());
    EXPECT_FALSE(hanger.IsOneSided());
    bool directions[6];
    hanger.GetActiveDirections(directions);
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(d < 3, directions[d]) << d;

    Fill(hanger);
    // Clone returns a base pointer that the caller owns, hence the delete at the end. The cast
    // proves that the copy has the hanger's own class before its fields are compared.
    TElement* copy = hanger.Clone();
    auto* clone = dynamic_cast<TPrug*>(copy);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(Bits(hanger), Bits(*clone));
    EXPECT_TRUE(hanger.IsSameClass(clone));
    // For both calls another class is an ordinary negative answer. A hanger with too few records
    // is treated differently: there MatchesGiven throws.
    TUpOpor support;
    EXPECT_FALSE(hanger.IsSameClass(&support));
    EXPECT_FALSE(hanger.MatchesGiven(&support));
    delete copy;
}

// The record length of each release pins its layout; what the release does
// not store keeps the reader's own value or the pipeline's.
TEST_F(PrugTest, ProjectRecordOfEveryRelease)
{
    SetVariantCount(3);
    // Fill sets the hanger's own TestState to 0, so the 1 expected below for releases before
    // 202105 can come only from this word.
    pipeline.CommonWordC = 1; // the common test state of old files: released
    struct Case {
        int release;
        int type;
        // Length of the whole record in bytes, checked against both what the writer produced and
        // what the reader consumed.
        long size;
    };
    // Type 2 adds 24 bytes in 201411, which is six floats, and 28 from 201705, which is seven, the
    // cold temperature being the new one. From 202111 all variants are stored: type 0 then takes
    // thirteen scalars, 52 bytes, plus a count and three displacement records, 4 + 36, which makes
    // 92.
    const Case cases[] = {
        {200911, 0, 24}, {201411, 0, 40}, {201505, 0, 52}, {201705, 0, 52},  {202011, 0, 52},
        {202105, 0, 56}, {202111, 0, 92}, {202505, 0, 92}, {200911, 2, 24},  {201411, 2, 64},
        {201505, 2, 76}, {201705, 2, 80}, {202011, 2, 80}, {202105, 2, 84},  {202111, 2, 172},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release << " type " << c.type);
        TPrug source;
        Fill(source);
        source.SpringType = c.type;
        TScratch file;
        source.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size());
        file.Rewind();
        TPrug back;
        // A mark that differs from the source, where Fill puts 11. The old layouts must leave the
        // 7 alone, while the full layouts from 202111 replace it.
        back.OwnDisplacements.At(0).Values[0] = 7.0f;
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release));
        // Comparing the position catches a reader that takes too few or too many bytes although
        // the fields it did read look right.
        EXPECT_EQ(c.size, std::ftell(file.File));
        if (c.release >= 202111) {
            // Only a special spring stores its material and test temperature.
            if (c.type != 2) {
                // What the record leaves out keeps the constructor's values, 0 and 72000, and not
                // those of the source, 15 and the numbers from Fill.
                EXPECT_EQ(0.0f, back.TestTemperature);
                EXPECT_EQ(72000.0f, back.SpringMaterials.At(2).WorkShearModulus);
                // Copied over by hand so that Bits can still compare all remaining fields in one
                // step.
                back.TestTemperature = source.TestTemperature;
                back.SpringMaterials = source.SpringMaterials;
            }
            EXPECT_EQ(Bits(source), Bits(back));
            continue;
        }
        // Supplies the constructor's values as the expectation for fields that a release does not
        // store.
        const TPrug fresh;
        EXPECT_EQ(source.ChainStiffness, back.ChainStiffness);
        EXPECT_EQ(source.RodLength, back.RodLength);
        EXPECT_EQ(c.type, back.SpringType);
        // Only Z of the first variant; X stays as the hanger held it.
        EXPECT_EQ(source.OwnDisplacements.At(0).Values[2], back.OwnDisplacements.At(0).Values[2]);
        EXPECT_EQ(7.0f, back.OwnDisplacements.At(0).Values[0]);
        // The source holds 23 here, 10 * 2 + 2 + 1. The 0 shows that these layouts do not carry
        // the second variant.
        EXPECT_EQ(0.0f, back.OwnDisplacements.At(1).Values[2]);
        // Of the releases in the table just 200911 lies below this limit. Its 24-byte record has
        // neither the load change nor the chain number, so the constructor's values are expected
        // there.
        const bool tail = c.release >= 201002;
        EXPECT_EQ(tail ? source.LoadChange : fresh.LoadChange, back.LoadChange);
        EXPECT_EQ(tail ? source.ChainNumber : fresh.ChainNumber, back.ChainNumber);
        EXPECT_EQ(c.release >= 202105 ? source.TestState : 1, back.TestState);
        // For the same type the 201505 record is 12 bytes longer than that of 201411, 52 against
        // 40, which is room for three 4-byte values. Below this release the selection stays at the
        // zeros of a new hanger.
        const bool selected = c.release >= 201505;
        EXPECT_EQ(selected ? source.SelectedNumber : 0, back.SelectedNumber);
        EXPECT_EQ(selected ? source.SelectedLoad : 0.0f, back.SelectedLoad);
        if (c.type == 2 && tail) {
            const TSpringMaterialValues& m = back.SpringMaterials.At(0);
            const TSpringMaterialValues& s = source.SpringMaterials.At(0);
            // 201411 and 201505 store the other five material values but not this one, so the
            // constructor's 20 remains instead of the 101 from Fill.
            EXPECT_EQ(c.release >= 201705 ? s.ColdTemperature : 20.0f, m.ColdTemperature);
            EXPECT_EQ(s.WorkTemperature, m.WorkTemperature);
            EXPECT_EQ(s.ColdExpansion, m.ColdExpansion);
            EXPECT_EQ(s.WorkExpansion, m.WorkExpansion);
            EXPECT_EQ(s.ColdShearModulus, m.ColdShearModulus);
            EXPECT_EQ(s.WorkShearModulus, m.WorkShearModulus);
            EXPECT_EQ(source.TestTemperature, back.TestTemperature);
            EXPECT_EQ(20.0f, back.SpringMaterials.At(1).ColdTemperature);
        }
    }
}

// Old special springs keep their values of variant 0 in an order of their own.
TEST_F(PrugTest, OldSpecialSpringOrder)
{
    SetVariantCount(1);
    TPrug source;
    Fill(source);
    // A reference into the source, so the expected lists below take their numbers from the same
    // record that is written.
    const TSpringMaterialValues& m = source.SpringMaterials.At(0);
    // Release 201705 puts the cold temperature in third place and thereby moves everything after
    // it by 4 bytes: the work temperature goes from the third float to the fourth. Since Fill
    // makes all values distinct, two swapped fields cannot go unnoticed.
    struct Case {
        int release;
        std::vector<float> values;
    } cases[] = {
        {201411, {m.WorkExpansion, m.ColdExpansion, m.WorkTemperature, source.TestTemperature, m.WorkShearModulus,
                  m.ColdShearModulus}},
        {201705, {m.WorkExpansion, m.ColdExpansion, m.ColdTemperature, m.WorkTemperature, source.TestTemperature,
                  m.WorkShearModulus, m.ColdShearModulus}},
    };
    for (const Case& c : cases) {
        TScratch file;
        source.WriteToStream(file.File, c.release);
        const std::string bytes = file.Text();
        std::vector<float> stored(c.values.size());
        // Guards the memcpy below, which for the seven floats of 201705 needs 24 + 28 = 52 bytes.
        ASSERT_GE(bytes.size(), 24 + 4 * stored.size());
        std::memcpy(stored.data(), bytes.data() + 24, 4 * stored.size()); // after the type
        EXPECT_EQ(c.values, stored) << c.release;
    }
}

TEST_F(PrugTest, ProjectRecordFailuresChangeNothing)
{
    SetVariantCount(2);
    TPrug source;
    Fill(source);
    TScratch file;
    source.WriteToStream(file.File, 202505);
    const std::string bytes = file.Text();
    TPrug target;
    const std::vector<std::uint32_t> before = Bits(target);
    // The last cut is the hardest one: all but the final 4 bytes can be read, and still nothing
    // may reach the target. The reader therefore has to collect the values first and hand them
    // over only once the record is complete.
    for (std::size_t cut : {std::size_t{2}, std::size_t{20}, bytes.size() - 4}) {
        TScratch shorter;
        shorter.Set(bytes.substr(0, cut));
        EXPECT_FALSE(target.ReadFromStream(shorter.File, 202505)) << cut;
        EXPECT_EQ(before, Bits(target)) << cut;
    }
    // The old layouts need the first variant.
    TPrug empty;
    // Without variants there is no first displacement to store. The writer throws before its first
    // byte, as the size of 0 shows, while the reader answers with false and does not throw.
    empty.SetVariantCount(0);
    TScratch old;
    EXPECT_THROW_TEXT(empty.WriteToStream(old.File, 202105), "Нарушение дипазона");
    EXPECT_EQ(0, old.Size());
    EXPECT_FALSE(empty.ReadFromStream(file.File, 202105));
}

TEST_F(PrugTest, BufferImageRoundTrip)
{
    SetVariantCount(3);
    TPrug source;
    Fill(source);
    // Fill leaves 0, which a new hanger has as well. With 1 a reader that forgot this field would
    // be noticed.
    source.TestState = 1;
    std::vector<char> memory(static_cast<std::size_t>(source.GetDataSize()));
    char* cursor = memory.data();
    // The cursor is taken by reference and left behind the last byte written, so its distance from
    // the start is the length of the image.
    source.SaveToBuffer(cursor);
    const std::size_t used = static_cast<std::size_t>(cursor - memory.data());
    // A count and three displacement records of 12 bytes, a count and three material records of 24
    // bytes, then the fourteen scalars: 172 bytes.
    EXPECT_EQ(4 + 36 + 4 + 72 + 56u, used);

    // The receiving hanger starts with one variant on purpose. It can match the source only if the
    // image brings its own counts and both arrays grow to three.
    SetVariantCount(1);
    TPrug back;
    const char* in = memory.data();
    back.LoadFromBuffer(in);
    EXPECT_EQ(used, static_cast<std::size_t>(in - memory.data()));
    EXPECT_EQ(Bits(source), Bits(back));

    TPrug other;
    const std::vector<std::uint32_t> before = Bits(other);
    // The lengths end inside the first count, directly behind the second count (4 + 36 + 4 = 44)
    // and one byte before the end. The middle one checks that the material records are measured as
    // well as announced.
    for (std::size_t available : {std::size_t{3}, std::size_t{44}, used - 1}) {
        in = memory.data();
        EXPECT_THROW_TEXT(other.LoadFromBuffer(in, available), "Не достаточная длина буфера");
        // A refused image must leave the caller's cursor where it was, in addition to leaving the
        // hanger untouched.
        EXPECT_EQ(memory.data(), in);
        EXPECT_EQ(before, Bits(other));
    }
}

// Which lines a type writes.
TEST_F(PrugTest, DataFileLinesByType)
{
    SetVariantCount(1);
    TSuperElement* run = MakeRun(3);
    struct Case {
        int type;
        // TI goes with type 2 alone. Type 11 writes none of the four lines, and types 10 and 12
        // differ only in ID.
        bool stiff, casting, id, ti;
    } cases[] = {
        {0, true, true, true, false},  {2, true, true, true, true},     {10, true, false, false, false},
        {11, false, false, false, false}, {12, true, false, true, false}, {100, true, true, true, false},
    };
    for (const Case& c : cases) {
        auto* hanger = Put<TPrug>(run->GetSection(1));
        hanger->SpringType = c.type;
        TScratch out;
        hanger->WriteDatRecords(out.File, 1);
        const std::string text = out.Text();
        // The newline in front ties each keyword to the start of a line, so the same letters
        // within another line do not count. It works for these keywords because the header line
        // precedes them all.
        EXPECT_EQ(c.stiff, Contains(text, "\nSTIFF,")) << c.type << text;
        EXPECT_EQ(c.casting, Contains(text, "\nCASTING,")) << c.type << text;
        EXPECT_EQ(c.id, Contains(text, "\nID,")) << c.type << text;
        EXPECT_EQ(c.ti, Contains(text, "\nTI,")) << c.type << text;
        EXPECT_EQ(0u, text.find("SPRING_HANGER,1\nSORT,")) << text;
        // Taken out of the section before it is deleted, as the section's list would otherwise
        // keep a dangling pointer. The next case then starts with an empty section again.
        run->GetSection(1)->Elements.Remove(hanger);
        delete hanger;
    }
}

TEST_F(PrugTest, DataFileRecordsRoundTrip)
{
    for (int variants : {1, 3}) {
        SCOPED_TRACE(variants);
        // Drops the variants of the previous pass, so that the second pass starts from an empty
        // list before it asks for three.
        pipeline.LoadVariants.DeleteAll();
        SetVariantCount(variants);
        TSuperElement* run = MakeRun(3);
        auto* hanger = Put<TPrug>(run->GetSection(1));
        Fill(*hanger);
        // With X and Y at zero only Z carries a number in the DISP line, 13 for variant 0, which
        // is the value Fill computes as 10 + 2 + 1.
        for (int i = 0; i < variants; ++i)
            hanger->OwnDisplacements.At(i).Values[0] = hanger->OwnDisplacements.At(i).Values[1] = 0.0f;
        TScratch out;
        hanger->WriteDatRecords(out.File, 1);
        const std::string text = out.Text();
        // With a single variant the material lines end in a comma with no index behind it; with
        // several each line ends in its variant index, counted from 0. The six lines of one
        // variant stand together, so GP,206,1 is followed directly by TX,301,2.
        if (variants == 1) {
            EXPECT_TRUE(Contains(text, "\nTI,15\nTX,101,\nTP,102,\nBETAX,103,\nBETAP,104,\nGX,105,\nGP,106,\nEND\n"))
                << text;
        } else {
            EXPECT_TRUE(Contains(text, "\nTI,15\nTX,101,0\nTP,102,0\n")) << text;
            EXPECT_TRUE(Contains(text, "\nGP,206,1\nTX,301,2\n")) << text;
        }
        // Unlike the material lines, DISP carries its variant index, the last 0, even when there
        // is only one variant.
        EXPECT_TRUE(Contains(text, "\nDISP,0,0,13,0,0,0,0\n")) << text;

        TScratch in;
        // Cuts off the SPRING_HANGER header, because ReadDatRecords is given the lines that come
        // after it.
        in.Set(text.substr(text.find('\n') + 1));
        TPrug back;
        ASSERT_TRUE(back.ReadDatRecords(in.File));
        // The solver's last selection is not in the data file.
        back.SelectedStiffness = hanger->SelectedStiffness;
        back.SelectedLoad = hanger->SelectedLoad;
        back.SelectedNumber = hanger->SelectedNumber;
        EXPECT_EQ(Bits(*hanger), Bits(back));
    }
}

TEST_F(PrugTest, DataFileReaderRules)
{
    SetVariantCount(2);
    struct Case {
        const char* text;
        const char* error; // null: read
        float load;
        float tp1; // TP of variant 1
    };
    // The first case combines several rules: the star line and the blank line are passed over,
    // keywords may be in lower case, and END stops the reading, so the load is 20 and not 99. With
    // two variants the valid indices are 0 and 1, which makes 2 and -1 errors in the cases that
    // throw.
    const Case cases[] = {
        {"* note\n\nload,20\ntp,55,1\nEND\nLOAD,99\n", nullptr, 20.0f, 55.0f},
        {"PDOP,5\nLOAD,30\n", nullptr, 30.0f, 20.0f}, // ends with the file; unknown keyword skipped
        {"TP,70,\nLOAD,3\n", nullptr, 3.0f, 20.0f},    // no variant text: the first
        {"LOAD,40\nTP,1,2\nEND\n", "Нарушение дипазона", 0, 0},
        {"LOAD,40\nGX,1,-1\nEND\n", "Нарушение дипазона", 0, 0},
        {"LOAD,40\nDISP,1,2,3,0,0,0,2\nEND\n", "Нарушение дипазона", 0, 0},
    };
    for (const Case& c : cases) {
        TPrug hanger;
        TScratch file;
        file.Set(c.text);
        if (c.error != nullptr) {
            EXPECT_THROW_TEXT(hanger.ReadDatRecords(file.File), c.error);
            // LOAD,40 stands before the faulty line in every refused text, yet the load is still
            // the 0 of a new hanger. Values may therefore be handed over only after the whole text
            // has been accepted.
            EXPECT_EQ(0.0f, hanger.WorkingLoad) << c.text; // a refused record changes nothing
            continue;
        }
        EXPECT_TRUE(hanger.ReadDatRecords(file.File)) << c.text;
        EXPECT_EQ(c.load, hanger.WorkingLoad) << c.text;
        EXPECT_EQ(c.tp1, hanger.SpringMaterials.At(1).WorkTemperature) << c.text;
    }
    // Completes the third case of the table, which could only show that variant 1 kept its 20: the
    // 70 went to variant 0.
    TPrug hanger;
    TScratch file;
    file.Set("TP,70,\n");
    ASSERT_TRUE(hanger.ReadDatRecords(file.File));
    EXPECT_EQ(70.0f, hanger.SpringMaterials.At(0).WorkTemperature);
    EXPECT_FALSE(hanger.ReadDatRecords(nullptr));
}

TEST_F(PrugTest, MultipleSelectionAndItsUndo)
{
    SetVariantCount(2);
    TPrug a, b, target;
    a.ChainStiffness = 10.0f;
    b.ChainStiffness = 20.0f;
    a.SpringMaterials.At(1).WorkTemperature = b.SpringMaterials.At(1).WorkTemperature = 80.0f;
    a.TestState = b.TestState = 1;
    TPrug templ;
    templ.AssignGiven(&a);
    // Sets to NaN what differs between the template and the second hanger, here the stiffness, 10
    // against 20. Values that agree, such as the 80 of variant 1, stay given.
    templ.MarkDifferences(&b);
    EXPECT_TRUE(std::isnan(templ.ChainStiffness));
    EXPECT_EQ(80.0f, templ.SpringMaterials.At(1).WorkTemperature);
    EXPECT_FALSE(templ.MatchesGiven(&target));
    templ.RodLength = 900.0f; // the page's edit

    target.ChainStiffness = 5.0f;
    TUndoRecord undo;
    // Only compares and records; the values change later in AssignGiven. The order matters,
    // because entries recorded after the assignment would hold the new values and Restore could
    // bring nothing back.
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 5));
    EXPECT_EQ(3, undo.GetEntryCount()); // TP of variant 1, the rod length, the test state
    for (const TUndoEntry* entry : undo.GetEntries())
        EXPECT_EQ(UndoAllFlags, entry->updateFlags);
    EXPECT_EQ(15000.0f, target.RodLength); // recorded, not changed
    // Takes over the given values and passes over the NaN ones, so the target keeps its own
    // stiffness of 5.
    target.AssignGiven(&templ);
    EXPECT_EQ(5.0f, target.ChainStiffness); // not given in the template
    EXPECT_EQ(900.0f, target.RodLength);
    EXPECT_EQ(1, target.TestState);
    EXPECT_EQ(80.0f, target.SpringMaterials.At(1).WorkTemperature);
    EXPECT_TRUE(target.MatchesGiven(&templ));
    // False means that nothing is left to change, since the target now agrees with each value
    // given in the template.
    EXPECT_FALSE(target.ApplyGiven(&templ, nullptr, 5));

    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(15000.0f, target.RodLength);
    EXPECT_EQ(0, target.TestState);
    EXPECT_EQ(20.0f, target.SpringMaterials.At(1).WorkTemperature);

    // A template with fewer records is refused before anything changes.
    TPrug shorter;
    // The target has two variants and this template has one. Its rod length of 1 is given and
    // would be taken over if the counts were compared too late, so the 15000 below shows that the
    // check comes first.
    shorter.SetVariantCount(1);
    shorter.RodLength = 1.0f;
    EXPECT_THROW_TEXT(target.AssignGiven(&shorter), "Нарушение дипазона");
    EXPECT_EQ(15000.0f, target.RodLength);
    EXPECT_THROW_TEXT(target.MatchesGiven(&shorter), "Нарушение дипазона");

    TPrug undefined;
    EXPECT_FALSE(undefined.IsUndefined());
    undefined.SetUndefined();
    EXPECT_TRUE(undefined.IsUndefined());
    // One given value is enough to end the undefined state.
    undefined.TestTemperature = 1.0f;
    EXPECT_FALSE(undefined.IsUndefined());
}

TEST_F(PrugTest, ValuesTakenFromASpringSupport)
{
    SetVariantCount(1);
    struct Case {
        int supportType;
        int hangerType;
        float stiffness;
    } cases[] = {{5010, 10, 100.0f}, {5275, 0, 7.0f}, {5165, 3, 7.0f}, {4, 1, 7.0f}};
    for (const Case& c : cases) {
        TUpOpor support;
        support.SpringType = c.supportType;
        support.ChainStiffness = 100.0f;
        support.WorkingLoad = 9.0f;
        support.RodCount = 4;
        support.TestState = 1;
        support.ChainNumber = 505;
        // Two records against the hanger's one, so the assertions below also show that the
        // hanger's array takes over the length of the support's.
        support.OwnDisplacements.Resize(2);
        support.OwnDisplacements.At(1).Values[2] = 3.0f;
        TPrug hanger;
        hanger.SpringType = 1;
        hanger.ChainStiffness = 7.0f;
        hanger.AssignGiven(&support);
        EXPECT_EQ(c.hangerType, hanger.SpringType) << c.supportType;
        EXPECT_EQ(c.stiffness, hanger.ChainStiffness) << c.supportType;
        EXPECT_EQ(9.0f, hanger.WorkingLoad);
        EXPECT_EQ(4, hanger.RodCount);
        EXPECT_EQ(1, hanger.TestState);
        // The support's 505 is not taken over, unlike the load, the rod count and the test state.
        EXPECT_EQ(0, hanger.ChainNumber);
        ASSERT_EQ(2, hanger.OwnDisplacements.GetCount());
        EXPECT_EQ(3.0f, hanger.OwnDisplacements.At(1).Values[2]);
    }
}

TEST_F(PrugTest, VariantSlotsFollowBothArrays)
{
    SetVariantCount(2);
    TPrug hanger;
    hanger.OwnDisplacements.At(1).Values[2] = 6.0f;
    hanger.SpringMaterials.At(1).WorkTemperature = 90.0f;
    TUndoRecord undo;
    // Removes the slot from both arrays but records one entry, so a single undo step restores them
    // together. Of its 40 bytes, 12 are the displacement record and 24 the material record.
    hanger.DeleteVariant(1, &undo);
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoVariantDeleted, entry->kind);
    EXPECT_EQ(40u, entry->GetSize());
    EXPECT_EQ(1, hanger.OwnDisplacements.GetCount());
    EXPECT_EQ(1, hanger.SpringMaterials.GetCount());

    TUndoRecord redo;
    // Puts the deleted slot back with its old values and writes a matching entry of the same size
    // to the other record, so the step can be taken again.
    UndoVariantDelete(&redo, entry);
    ASSERT_EQ(2, hanger.SpringMaterials.GetCount());
    EXPECT_EQ(6.0f, hanger.OwnDisplacements.At(1).Values[2]);
    EXPECT_EQ(90.0f, hanger.SpringMaterials.At(1).WorkTemperature);
    ASSERT_EQ(1, redo.GetEntryCount());
    EXPECT_EQ(40u, redo.GetEntries().First()->GetSize());

    // Returns the index of the new slot: two variants exist, so it is 2. Without an undo record
    // the slot is still added.
    EXPECT_EQ(2, hanger.AppendVariant(nullptr));
    EXPECT_EQ(1.31e-5f, hanger.SpringMaterials.At(2).WorkExpansion); // a new record has the defaults
    // With three variants, position 4 lies beyond even the end of the arrays, and the refused call
    // adds nothing to them. For DeleteVariant and CopyVariant index 3 is already out of range,
    // because they need an existing slot.
    EXPECT_THROW_TEXT(hanger.InsertVariant(4, nullptr), "Нарушение диапазона");
    EXPECT_EQ(3, hanger.SpringMaterials.GetCount());
    EXPECT_THROW_TEXT(hanger.DeleteVariant(3, &undo), "Нарушение дипазона");
    // The destination comes first and the source second: slot 0 receives the 90 of slot 1.
    hanger.CopyVariant(0, 1);
    EXPECT_EQ(90.0f, hanger.SpringMaterials.At(0).WorkTemperature);
    EXPECT_THROW_TEXT(hanger.CopyVariant(3, 0), "Нарушение дипазона");
    // Clearing means not given, so both records of the slot turn to NaN instead of going back to
    // their defaults.
    hanger.ClearVariant(2);
    EXPECT_TRUE(std::isnan(hanger.SpringMaterials.At(2).ColdShearModulus));
    EXPECT_TRUE(std::isnan(hanger.OwnDisplacements.At(2).Values[1]));
    hanger.SetVariantCount(3);
    EXPECT_EQ(20.0f, hanger.SpringMaterials.At(0).WorkTemperature); // reset even for the same count
    EXPECT_EQ(0.0f, hanger.OwnDisplacements.At(1).Values[2]);
}

TEST_F(PrugTest, ModelCheckByCalculationMode)
{
    SetVariantCount(1);
    TSuperElement* run = MakeRun(3);
    struct Case {
        int mode;
        int type;
        float stiffness;
        float load;
        int chain;
        float testTemperature;
        std::vector<const char*> lines; // expected findings
        int errors;
        int warnings;
    };
    // Mode 1 accepts a type 0 hanger without any values, mode 8 wants a stiffness, and mode 2
    // wants a stiffness and a load. The pair 33.34 and 100 with chain 505 shows the difference: no
    // finding in mode 8, a warning in mode 2. Type 11 needs only its constant force, and type 2
    // needs a test temperature.
    const Case cases[] = {
        {1, 0, 0.0f, 0.0f, 503, 0.0f, {}, 0, 0},
        {8, 0, 0.0f, 0.0f, 0, 0.0f, {"не задана жёсткость цепи"}, 1, 0},
        {8, 0, 10.0f, 0.0f, 503, 0.0f, {"характеристики не соответствуют"}, 0, 1},
        {8, 0, 33.34f, 100.0f, 505, 0.0f, {}, 0, 0}, // the load is not checked in mode 8
        {2, 0, 33.34f, 100.0f, 505, 0.0f, {"характеристики не соответствуют"}, 0, 1},
        {2, 0, 0.0f, 0.0f, 0, 0.0f, {"не задана жёсткость цепи", "не задана рабочая нагрузка"}, 2, 0},
        {2, 11, 0.0f, 0.0f, 0, 0.0f, {"не задано постоянное усилие"}, 1, 0},
        {2, 2, 9.666f, 0.5f, 101, 0.0f, {"температура при испытаниях"}, 1, 0},
        {1, 2, 9.666f, 0.5f, 101, 30.0f, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " type " << c.type);
        pipeline.NRSta = c.mode;
        auto* hanger = Put<TPrug>(run->GetSection(1));
        hanger->SpringType = c.type;
        hanger->ChainStiffness = c.stiffness;
        hanger->WorkingLoad = c.load;
        hanger->ChainNumber = c.chain;
        hanger->TestTemperature = c.testTemperature;
        // The counters are global and CheckModel adds to them, so each case has to start from
        // zero.
        CheckErrorCount = CheckWarningCount = 0;
        TScratch out;
        // The result depends on errors alone: a case with just a warning still returns true.
        EXPECT_EQ(c.errors == 0, hanger->CheckModel(out.File, 0));
        const std::string text = out.Text();
        for (const char* line : c.lines)
            EXPECT_TRUE(Contains(text, line)) << text;
        EXPECT_EQ(c.errors, CheckErrorCount) << text;
        EXPECT_EQ(c.warnings, CheckWarningCount) << text;
        // The first line of the output names the severity and the place. An error prefix is
        // expected as soon as there is any error, otherwise the warning prefix.
        if (!c.lines.empty()) {
            EXPECT_EQ(0u, text.find(c.errors > 0 ? "[Ошибка] Участок №1(1). Пружинная подвеска: "
                                                 : "[Предупреждение] Участок №1(1). Пружинная подвеска: "))
                << text;
        }
        run->GetSection(1)->Elements.Remove(hanger);
        delete hanger;
    }

    // Special springs without an operating temperature.
    pipeline.NRSta = 1;
    // The cases above left the work temperature at the constructor's 20, so only here, with 0,
    // does this check fire. It does so in mode 1, where a type 0 hanger passes without any values.
    auto* special = Put<TPrug>(run->GetSection(1));
    special->SpringType = 2;
    special->ChainStiffness = 9.666f;
    special->ChainNumber = 101;
    special->TestTemperature = 30.0f;
    special->SpringMaterials.At(0).WorkTemperature = 0.0f;
    TScratch out;
    EXPECT_FALSE(special->CheckModel(out.File, 0));
    EXPECT_TRUE(Contains(out.Text(), "для спецпружины не задана рабочая температура")) << out.Text();

    CheckErrorCount = 0;
    // A hanger may stand only in a section of a run. The text is compared as a whole, including
    // the advice in the second line, and counts as one error.
    auto* atNode = Put<TPrug>(pipeline.GetOrCreateNode(7));
    TScratch node;
    EXPECT_FALSE(atNode->CheckModel(node.File, 0));
    EXPECT_TEXT_EQ("[Ошибка] Узел №7. Пружинная подвеска: нельзя задать в узле!\n"
                   "         Перенесите пружинную подвеску в рядом расположенное сечение\n",
                   node.Text().c_str());
    EXPECT_EQ(1, CheckErrorCount);
}

// At an elbow's middle every run line names the elbow.
TEST_F(PrugTest, ModelCheckAtAnElbowMiddle)
{
    SetVariantCount(1);
    pipeline.NRSta = 2;
    TSuperElement* run = MakeRun(4);
    TElbow* elbow = PutElbow(run);
    auto* hanger = Put<TPrug>(elbow->GetMiddleSection());
    hanger->ChainStiffness = 10.0f;
    hanger->ChainNumber = 503;
    CheckErrorCount = CheckWarningCount = 0;
    TScratch out;
    EXPECT_FALSE(hanger->CheckModel(out.File, 0));
    // Comparing the whole output also fixes the order, the error about the load before the warning
    // about the chain.
    EXPECT_TEXT_EQ("[Ошибка] Участок №1(1 отвод). Пружинная подвеска: не задана рабочая нагрузка.\n"
                   "[Предупреждение] Участок №1(1 отвод). Пружинная подвеска: характеристики не соответствуют "
                   "выбранным из БД.\n",
                   out.Text().c_str());
    EXPECT_EQ(1, CheckErrorCount);
    EXPECT_EQ(1, CheckWarningCount);
}

TEST_F(PrugTest, NamedQuantities)
{
    SetVariantCount(1);
    TPrug hanger;
    struct EditCase {
        std::uint32_t id;
        int type;
        bool editable;
    } edits[] = {{1402, 0, false}, {1402, 2, true}, {1398, 1, false}, {1404, 2, true}, {1396, 12, false},
                 {1396, 10, false}, {1396, 0, true}, {1388, 10, true}, {1388, 11, false}, {1389, 11, true}};
    // Whether a quantity can be edited depends on the spring type as well: 1396 is open for type 0
    // and closed for 10 and 12, the same types for which the data file has no CASTING line.
    for (const EditCase& c : edits) {
        hanger.SpringType = c.type;
        const TQuantityInfo q = Quantity(c.id);
        EXPECT_EQ(c.editable, hanger.CanEdit(&q)) << c.id << " type " << c.type;
    }

    char buffer[64];
    hanger.SpringType = 3;
    hanger.LoadChange = 12.5f;
    hanger.SelectionFlag = 0;
    const TQuantityInfo sort = Quantity(1393), change = Quantity(1395), casting = Quantity(1396);
    EXPECT_TEXT_EQ("ОСТ 24.125.109-01", hanger.FormatValue(&sort, buffer, sizeof buffer));
    EXPECT_TEXT_EQ("12.5 %", hanger.FormatValue(&change, buffer, sizeof buffer));
    EXPECT_TEXT_EQ("Нет", hanger.FormatValue(&casting, buffer, sizeof buffer));
    EXPECT_TRUE(hanger.SetValue(&casting, "Да", nullptr));
    EXPECT_EQ(1, hanger.SelectionFlag);
    EXPECT_TRUE(hanger.SetValue(&sort, "Пружины LISEGA", nullptr));
    EXPECT_EQ(100, hanger.SpringType);
    // An unknown name is not refused: the call still returns true and the type falls back to 0.
    EXPECT_TRUE(hanger.SetValue(&sort, "нет такой", nullptr));
    EXPECT_EQ(0, hanger.SpringType);

    const TQuantityInfo chain = Quantity(1634), displacement = Quantity(OporDispQuantity), rods = Quantity(1630),
                        safety = Quantity(1632), view = Quantity(1633);
    // The type is 0 again after the unknown name above, and the chain is described from that
    // type's table.
    hanger.ChainNumber = 503;
    EXPECT_TEXT_EQ("ОСТ 108.764.01-80\r\nZ = 1*05 + 1*17", hanger.GetEditFormat(&chain));
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&displacement)); // z is 0
    hanger.OwnDisplacements.At(0).Values[0] = 4.0f;          // x is never shown
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&displacement));
    // These expect the constructor's values, 2 rods and a factor of 1.3; the factor is shown with
    // two decimals.
    EXPECT_TEXT_EQ("2", hanger.GetEditFormat(&rods));
    EXPECT_TEXT_EQ("1.30", hanger.GetEditFormat(&safety));
    // The answer follows the calculation mode: no text in mode 2, a text in mode 1.
    pipeline.NRSta = 2;
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&view));
    pipeline.NRSta = 1;
    EXPECT_TEXT_EQ("Подбор", hanger.GetEditFormat(&view));
}

TEST_F(PrugTest, GeneralSupportEquivalent)
{
    SetVariantCount(2);
    TPrug hanger;
    hanger.OwnDisplacements.At(1).Values[2] = 4.0f;
    TCommonOpor general;
    // Set to values other than zero so that the zeros below prove that FillCommonOpor overwrites
    // what the general support held.
    general.Ktr1 = 0.5f;
    general.Oneway = 1;
    hanger.FillCommonOpor(&general);
    EXPECT_EQ(0.0f, general.Ktr1);
    EXPECT_EQ(0, general.Oneway);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(1.0f, general.Stiffness.At(i).Values[2]) << i; // rigid without a stiffness
    EXPECT_EQ(4.0f, general.Displacements.At(1).Values[2]);
    hanger.ChainStiffness = 55.0f;
    hanger.FillCommonOpor(&general);
    EXPECT_EQ(55.0f, general.Stiffness.At(1).Values[2]);
    // The general support must not have more variants than the hanger.
    hanger.SetVariantCount(1);
    EXPECT_THROW_TEXT(hanger.FillCommonOpor(&general), "Нарушение дипазона");
}

TEST_F(PrugTest, AdjacentColdTemperature)
{
    SetVariantCount(1);
    TPrug loose; // stands nowhere
    EXPECT_EQ(20.0f, loose.GetAdjacentColdTemperature());
    TSuperElement* run = MakeRun(3);
    auto* hanger = Put<TPrug>(run->GetSection(1));
    for (int i = 0; i < 2; ++i) {
        TSegment* segment = run->GetSection(i)->Segment;
        segment->Loads.Resize(1);
        // The section lies between two segments with 40 and 60, so the expected answer is their
        // mean, 50.
        segment->Loads[0].Tx = i == 0 ? 40.0f : 60.0f;
    }
    EXPECT_FLOAT_EQ(50.0f, hanger->GetAdjacentColdTemperature());
    // One neighbour without a load record is enough to make the call throw; the other segment's
    // value is not used in its place.
    run->GetSection(0)->Segment->Loads.Resize(0);
    EXPECT_THROW_TEXT(hanger->GetAdjacentColdTemperature(), "Нарушение дипазона");

    // An intermediate point takes the segment it lies on.
    TSuperElement* leg = MakeRun(3);
    leg->GetSection(0)->Segment->Loads.Resize(1);
    leg->GetSection(0)->Segment->Loads[0].Tx = 50.0f;
    leg->GetSection(1)->Segment->Loads.Resize(1);
    // A mean of both segments would give 70, so the 50 expected below can come only from the first
    // segment.
    leg->GetSection(1)->Segment->Loads[0].Tx = 90.0f;
    TSection* point = leg->InsertSection(1);
    point->Distance = 400.0f;
    point->Increment = CVector3D();
    leg->RebuildSegmentList();
    auto* inside = Put<TPrug>(point);
    EXPECT_FLOAT_EQ(50.0f, inside->GetAdjacentColdTemperature());
}

// The hanger's answers about its chain come from its own type's table.
TEST_F(PrugTest, ChainAnswers)
{
    SetVariantCount(1);
    TPrug hanger;
    hanger.SpringType = 2;
    hanger.ChainNumber = 101;
    // The two chain numbers are deliberately different. GetChainMaxLoad gives 0.5884 for true and
    // 20.59 for false, so mixing up the two answers would be noticed.
    hanger.SelectedNumber = 402;
    EXPECT_FLOAT_EQ(0.5884f, hanger.GetChainMaxLoad(true)); // the second row
    EXPECT_FLOAT_EQ(0.6766f, hanger.GetTableMaxLoad(true)); // the first row
    EXPECT_FLOAT_EQ(20.59f, hanger.GetChainMaxLoad(false));
    EXPECT_EQ(0.0f, hanger.GetSingleSpringHeight(true));
    // The same call that gave a height of 0 for type 2 gives 188 from here on, because another
    // type means another table.
    hanger.SpringType = 0;
    hanger.ChainNumber = 503;
    EXPECT_EQ(188.0f, hanger.GetSingleSpringHeight(true));
    EXPECT_EQ(346.0f, hanger.GetDoubleSpringHeight(true));
    EXPECT_EQ(1, hanger.GetSingleSpringCount(true));
    EXPECT_EQ(1, hanger.GetDoubleSpringCount(false));
    std::string travel;
    EXPECT_EQ(3, hanger.FormatChainTravel(true, &travel));
    EXPECT_EQ("210", travel);
    // Finds the chain from the stiffness alone: 24.95 leads to 303 while the hanger itself still
    // carries 503. The type must still be 0 at this point.
    hanger.ChainStiffness = 24.95f;
    EXPECT_EQ(303, hanger.FindChainByStiffness());
    hanger.SpringType = 11;
    pipeline.NRSta = 1;
    EXPECT_EQ(0, hanger.GetSelectionMode());
    hanger.SpringType = 100;
    EXPECT_EQ(2, hanger.GetSelectionMode());
    EXPECT_TRUE(hanger.MatchesTable(true));
}

// The solver's selection comes back through the spring file.
TEST_F(PrugTest, SpringFileSelectionIsTakenOver)
{
    SetVariantCount(1);
    TSuperElement* run = MakeRun(4);
    auto* hanger = Put<TPrug>(run->GetSection(1));
    auto* support = Put<TUpOpor>(run->GetSection(2));
    hanger->ChainStiffness = 5.0f;
    hanger->WorkingLoad = 6.0f;
    hanger->ChainNumber = 303;
    support->ChainStiffness = 5.0f;
    support->ChainNumber = 303;
    // Builds the file as consecutive 4-byte words: first the head, then four words per spring. An
    // entry's Run is not written, since the run number stands in the head; this is why the entries
    // below say 0 and come back with 1.
    auto image = [](std::vector<std::int32_t> head, std::vector<TSpringFileEntry> springs) {
        std::string bytes;
        auto put = [&bytes](const void* p) { bytes.append(static_cast<const char*>(p), 4); };
        for (std::int32_t& word : head)
            put(&word);
        for (const TSpringFileEntry& e : springs) {
            put(&e.Section);
            put(&e.Stiffness);
            put(&e.Load);
            put(&e.Number);
        }
        return bytes;
    };
    const std::vector<TSpringFileEntry> springs = {{0, 1, 24.95f, 4.0f, 303}, {0, 2, 0.0f, -1.0f, 505}};
    TScratch file;
    // In the head the second word counts the runs, and each run brings its number and its count of
    // springs: one run, number 1, with two springs. The file is 16 + 2 * 16 = 48 bytes long.
    file.Set(image({0, 1, 1, 2}, springs));
    const std::vector<TSpringFileEntry> entries = ReadSpringFile(file.File);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(1, entries[1].Run);
    EXPECT_EQ(505, entries[1].Number);

    // Loads only: the stiffness and the chain stay.
    EXPECT_TRUE(ApplySpringFile(pipeline, entries, SpringLoadAccepted));
    EXPECT_EQ(4.0f, hanger->WorkingLoad);
    EXPECT_EQ(5.0f, hanger->ChainStiffness);
    EXPECT_EQ(0.0f, support->WorkingLoad); // a load that is not positive
    EXPECT_EQ(24.95f, hanger->SelectedStiffness);
    EXPECT_EQ(505, support->SelectedNumber);
    // Both: no chain where none was selected.
    EXPECT_TRUE(ApplySpringFile(pipeline, entries, SpringLoadAccepted | SpringStiffnessAccepted));
    EXPECT_EQ(24.95f, hanger->ChainStiffness);
    EXPECT_EQ(303, hanger->ChainNumber);
    EXPECT_EQ(0.0f, support->ChainStiffness);
    EXPECT_EQ(0, support->ChainNumber);
    // The return value tells whether anything changed; a second pass with the same entries finds
    // everything in place.
    EXPECT_FALSE(ApplySpringFile(pipeline, entries, SpringLoadAccepted | SpringStiffnessAccepted));

    // A file naming a missing run or spring changes nothing.
    struct Case {
        std::vector<std::int32_t> head;
        std::vector<TSpringFileEntry> springs;
        const char* error;
    } refused[] = {
        {{0, 1, 1, 2}, {{0, 1, 1.0f, 1.0f, 101}, {0, 3, 1.0f, 1.0f, 101}}, "Пружина не найдена"},
        {{0, 1, 9, 1}, {{0, 1, 1.0f, 1.0f, 101}}, "Участок не найден"},
    };
    for (const Case& c : refused) {
        TScratch bad;
        bad.Set(image(c.head, c.springs));
        const std::vector<TSpringFileEntry> read = ReadSpringFile(bad.File);
        EXPECT_THROW_TEXT(ApplySpringFile(pipeline, read, 3), c.error);
        EXPECT_EQ(24.95f, hanger->ChainStiffness);
        EXPECT_EQ(24.95f, hanger->SelectedStiffness);
    }
    // Counts the file cannot hold and short files are refused.
    for (const std::string& bytes : {image({0, 1000000}, {}), image({0, 1, 1, 3}, springs), image({0}, {})}) {
        TScratch bad;
        bad.Set(bytes);
        EXPECT_THROW_TEXT(ReadSpringFile(bad.File), "Ошибка при чтении файла!");
    }
    // This overload takes a path and opens the file itself, so its message includes the path.
    EXPECT_THROW_TEXT(ReadSpringFile("/nonexistent/kestrune.apu"),
                      "Ошибка при открытии файла (файл /nonexistent/kestrune.apu)");
}

} // namespace
