/*
 * Checks the tee element TTroinik against its defaults, its binary records for a range of release
 * versions, its buffer image, its data-file text, and its density, merging and named quantities.
 * The binary tests treat the tee's values as an array of 4-byte words: one helper fills a source
 * tee, another fills the target with sentinels, and after the write and read each word is compared
 * either with the source or with the target's former state. That shows both what was carried over
 * and what was left alone. Many tests set NormCode on the fixture's pipeline before they use a
 * tee, because types, records and text blocks depend on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "ElementFactory.h"
#include "Node.h"
#include "PointValues.h"
#include "QuantityInfo.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {
// The count equals the number of positions in the enum below, WType = 0 to WB2 = 29. A new value
// in the tee needs both changed, or the loops here skip it.
constexpr int ValueCount = 30;
// Word positions inside the tee's values.
enum : int {
    // The order must follow the memory order of TTroinikValues, because Word reads at offset 4 *
    // i. It is not the order of a record: Lst is word 12 here but word 11 in a 202310 record.
    WType, WPodatl, WDmag, WSmag, WS1mag, WDst, WSst, WS1st, WRin, WRout, WSn, WBn, WLst, WHb, WSb, WForm,
    WMass, WLmag, WDensity, WByMass, WConstruction, WGamma, WZoneL, WZoneH, WKsi, WK, WDT1, WDT2, WB1, WB2
};

// Values are compared as bits, not as floats: the not-given mark 0x7FFFFFFF is a NaN when read as
// a float and would not equal itself.
std::uint32_t Word(const TTroinik& tee, int i)
{
    std::uint32_t bits;
    // The static_cast to the base comes first so that the offsets count from the values themselves
    // and not from the start of the whole object.
    std::memcpy(&bits, reinterpret_cast<const char*>(static_cast<const TTroinikValues*>(&tee)) + 4 * i, 4);
    return bits;
}

// Every word of actual is expected's, except those listed, which are kept's.
void ExpectWords(const TTroinik& expected, const TTroinik& actual, const TTroinik& kept,
                 const std::set<int>& keptWords, const std::string& label)
{
    for (int i = 0; i < ValueCount; ++i) {
        // A word listed in keptWords must still hold what the target had before the read; an
        // unlisted one must have come from the source.
        const TTroinik& source = keptWords.count(i) != 0 ? kept : expected;
        EXPECT_EQ(Word(source, i), Word(actual, i)) << label << ", word " << i;
    }
}

void ExpectSame(const TTroinik& expected, const TTroinik& actual, const std::string& label = "")
{
    // With no kept words the third argument is never consulted, so expected simply fills the
    // place.
    ExpectWords(expected, actual, expected, {}, label);
}

// A tee detail whose values survive every conversion of the older records.
void FillDetail(TTroinik& tee)
{
    tee.Type = 2;
    tee.Podatl = 1;
    tee.Dmag = 219.0f;
    tee.Smag = 10.0f;
    // Records such as 201109 hold the boss together with the wall, here 10 + 3 = 13, and the read
    // takes the wall off again. A positive boss is needed for it to come back, since a negative
    // difference reads as 0.
    tee.S1mag = 3.0f;
    tee.Dst = 108.0f;
    tee.Sst = 6.0f;
    tee.S1st = 2.0f;
    // Both radii are equal because records up to 202310 hold one radius, the mean of the two.
    // Radii of 40 and 45 would both come back as 42.5.
    tee.NeckRin = 40.0f;
    tee.NeckRout = 40.0f;
    tee.Sn = 8.0f;
    tee.Bn = 50.0f;
    // Older records store this length from the pipe's surface: 300 - 219 / 2 = 190.5. That is
    // exact in a float, so the sum on reading gives 300 again bit for bit.
    tee.Lst = 300.0f;
    tee.Hb = 25.0f;
    tee.Sb = 7.0f;
    tee.Form = TeeFormDetail;
    tee.Mass = 42.0f;
    tee.Lmag = 500.0f;
    tee.Density = 7.5f;
    tee.ByMass = 1;
    tee.Construction = 1;
    tee.Gamma = 0.9f;
    tee.ZoneHalfLength = 60.0f;
    tee.ZoneHeight = 30.0f;
    tee.Ksi = 0.6f;
    tee.K = 0.75f;
    tee.DT1 = 11.0f;
    tee.DT2 = 12.0f;
    tee.B1 = 13.0f;
    tee.B2 = 14.0f;
}

// Values no record writes, to see which ones a read leaves alone.
void FillSentinels(TTroinik& tee)
{
    for (int i = 0; i < ValueCount; ++i) {
        // Each word gets its own pattern, a float just above 0.5 that differs from what FillDetail
        // sets, so a word that was overwritten or moved shows up.
        const std::uint32_t bits = 0x3F000000u + static_cast<std::uint32_t>(i);
        std::memcpy(reinterpret_cast<char*>(static_cast<TTroinikValues*>(&tee)) + 4 * i, &bits, 4);
    }
    // The form gets a real value instead of a pattern. It is neither the detail form that is
    // written nor the plain tee some releases read back, so a kept form can still be told apart.
    tee.Form = TeeFormInsert;
}

std::string TextOf(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

void WriteWords(TScratchFile& file, const std::vector<float>& words)
{
    // The words go out as raw bits, so an integer field has to be passed through AsFloat.
    std::fwrite(words.data(), sizeof(float), words.size(), file.File);
    file.Rewind();
}

// Carries the integer's bits and not its value: AsFloat(2) is read back as the integer 2, while
// 2.0f would be read back as 0x40000000.
float AsFloat(std::int32_t value)
{
    float f;
    std::memcpy(&f, &value, sizeof f);
    return f;
}

TQuantityInfo Quantity(std::uint32_t id, int unitGroup = -1)
{
    // The braces zero the fields that are not set here. A unitGroup of -1 stands for no unit, and
    // formatted sizes then end without a unit name.
    TQuantityInfo quantity{};
    quantity.id = id;
    quantity.unitGroup = unitGroup;
    return quantity;
}

class TroinikTest : public ComponentTest {
protected:
    // UsePipeline has to run first, since the node is built on the pipeline's pointer. The number
    // 12 is what the data-file test expects in its TEE line.
    void SetUp() override
    {
        UsePipeline(1, 1);
        node = std::make_unique<TNode>(pipeline.get());
        node->SetNumber(12);
    }
    std::unique_ptr<TNode> node;
};
} // namespace

TEST_F(TroinikTest, ShellFlexibilityDefaultDependsOnTheNorm)
{
    EXPECT_EQ(TTroinik().Podatl, 1);
    for (const int norm : {0, 1, 2, 3, 4, 7, 202}) {
        TPipeline owner(norm);
        // The norm is set before the tee is built, because the constructor picks Podatl from the
        // owner's norm: 1 under norms 2 and 3, 0 under the others listed. A tee without an owner
        // gets 1.
        owner.NormCode = norm;
        TTroinik tee(&owner);
        EXPECT_EQ(tee.GetPipeline(), &owner);
        EXPECT_EQ(tee.Podatl, norm == 2 || norm == 3 ? 1 : 0) << norm;
    }
    TTroinik plain;
    EXPECT_EQ(plain.Type, 1);
    EXPECT_EQ(plain.Form, TeeFormTee);
    EXPECT_FLOAT_EQ(plain.Density, 7.85f);
    EXPECT_FLOAT_EQ(plain.Ksi, 0.7f);
    EXPECT_FLOAT_EQ(plain.K, 0.8f);
    EXPECT_FLOAT_EQ(plain.Gamma, 1.0f);
    std::unique_ptr<TElement> made(plain.CreateNew());
    EXPECT_EQ(static_cast<TTroinik&>(*made).Podatl, 1);
}

TEST_F(TroinikTest, CloneAndFactoryKeepEveryValue)
{
    TTroinik tee;
    FillDetail(tee);
    std::unique_ptr<TElement> copy(tee.Clone());
    ASSERT_NE(dynamic_cast<TTroinik*>(copy.get()), nullptr);
    ExpectSame(tee, static_cast<TTroinik&>(*copy));
    // 4 is the tee's kind code; the node test below looks the tee up by the same number.
    std::unique_ptr<TElement> made(CreateElementOfKind(4, nullptr));
    ASSERT_NE(dynamic_cast<TTroinik*>(made.get()), nullptr);
    EXPECT_EQ(made->GetKindCode(), 4);
}

TEST_F(TroinikTest, TypeNamesFollowTheNorm)
{
    struct Case {
        int norm;
        int count;
        int type;
        const char* name;
    };
    // Types count from 1. A type of 0, a type above the norm's count, or a norm without a list (7
    // and 999) gives an empty name and not an error.
    const Case cases[] = {
        {1, 2, 2, "Штампованный"},
        {404, 2, 1, "Сварной"},
        {402, 3, 3, "Штампованный и штампосварной"},
        {302, 4, 4, "Штампованный с вытянутой горловиной"},
        {702, 3, 3, "Приварной патрубок"},
        {7, 0, 1, ""},
        {999, 0, 1, ""},
        {1, 2, 3, ""},
        {1, 2, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTeeTypeCount(c.norm), c.count) << c.norm;
        EXPECT_TEXT_EQ(c.name, GetTeeTypeName(c.norm, c.type));
    }
}

TEST_F(TroinikTest, ShellFlexibilityAppliesByNormTypeAndForm)
{
    struct Case {
        int norm;
        int type;
        int form;
        bool uses;
    };
    const Case cases[] = {
        {1, 1, 0, true},    {1, 2, 0, false},  {1, 2, 1, true},  {404, 1, 2, true}, {3, 2, 0, true},
        {3, 3, 0, false},   {202, 2, 0, true}, {7, 4, 0, true},  {702, 3, 0, true}, {702, 1, 0, false},
        {999, 1, 0, false}, {999, 1, 1, true},
    };
    for (const Case& c : cases) {
        // The tee below has no owner given, yet its answer follows the norm of the fixture's
        // pipeline.
        pipeline->NormCode = c.norm;
        TTroinik tee;
        tee.Type = c.type;
        tee.Form = c.form;
        EXPECT_EQ(tee.UsesShellFlexibility(), c.uses) << c.norm << "/" << c.type << "/" << c.form;
    }
    // The last row left norm 999, where type 1 as an insert answers true. The first false below
    // therefore comes from the missing type alone.
    TTroinik tee;
    tee.Form = TeeFormInsert;
    SetNotGivenValue(&tee.Type);
    EXPECT_FALSE(tee.UsesShellFlexibility());
    tee.Type = 1;
    SetNotGivenValue(&tee.Form);
    EXPECT_FALSE(tee.UsesShellFlexibility());
}

TEST_F(TroinikTest, ProjectRecordRoundTripsInEachReleaseForm)
{
    const std::set<int> construction = {WConstruction, WGamma, WZoneL, WZoneH, WKsi, WK};
    const std::set<int> mainSizes = {WDT1, WDT2, WB1, WB2};
    const std::set<int> detail = {WMass, WLmag, WDensity, WByMass};
    auto join = [](std::initializer_list<std::set<int>> sets) {
        std::set<int> all;
        for (const auto& s : sets)
            all.insert(s.begin(), s.end());
        return all;
    };
    // Here words is the record's length in 4-byte words and kept lists the values it does not
    // carry. The length is 30 less the kept values, less one below 202311 because the radii share
    // a word, plus one up to 201704 for the old type word. For 201605 that is 30 - 14 - 1 + 1 =
    // 16.
    struct Case {
        int version;
        long words;
        std::set<int> kept;
    };
    const std::vector<Case> cases = {
        {202311, 30, {}},
        {202310, 29, {}},
        {202012, 29, {}},
        {202011, 28, {WPodatl}},
        {201705, 28, {WPodatl}},
        {201704, 25, join({{WPodatl}, mainSizes})},
        {201606, 25, join({{WPodatl}, mainSizes})},
        {201605, 16, join({{WPodatl}, mainSizes, construction, {WMass, WDensity, WByMass}})},
        {201211, 16, join({{WPodatl}, mainSizes, construction, {WMass, WDensity, WByMass}})},
        {201210, 15, join({{WPodatl}, mainSizes, construction, detail})},
        {201109, 14, join({{WPodatl}, mainSizes, construction, detail, {WForm}})},
        {200603, 13, join({{WPodatl}, mainSizes, construction, detail, {WForm, WSb}})},
    };
    // Norm 1 reads the type from the old type word and norm 3 from the newer one, so the pair
    // shows that the writer fills both.
    for (const int norm : {1, 3}) {
        pipeline->NormCode = norm;
        // Records before 202012 take the pipeline's common setting, which
        // differs from the written tee's.
        pipeline->CommonWordD = 0;
        TTroinik written;
        FillDetail(written);
        for (const Case& c : cases) {
            const std::string label = std::to_string(c.version) + " norm " + std::to_string(norm);
            TScratchFile file;
            written.WriteToStream(file.File, c.version);
            EXPECT_EQ(file.Size(), 4 * c.words) << label;
            file.Rewind();
            TTroinik read;
            FillSentinels(read);
            // The sentinel state is copied before the read, because the read overwrites the tee it
            // would be compared with.
            TTroinik before;
            before.Assign(read);
            // Podatl counts as kept in the older rows, but the read sets it from CommonWordD, so
            // the comparison needs that 0 here and not the sentinel.
            before.Podatl = 0;
            EXPECT_TRUE(read.ReadFromStream(file.File, c.version)) << label;
            TTroinik expected;
            expected.Assign(written);
            // Details of 201211 to 201605 come back as plain tees.
            if (c.version >= 201211 && c.version < 201606)
                expected.Form = TeeFormTee;
            ExpectWords(expected, read, before, c.kept, label);
        }
    }
}

TEST_F(TroinikTest, OlderRecordsConvertBossesRadiiAndBranchLength)
{
    // Release 201109 words: old type, type, Dmag, Smag, boss, Dst, Sst, boss,
    // radius, Sn, Bn, Lst from the surface, Hb, Sb.
    for (const float boss : {12.0f, 8.0f}) {
        // The boss word includes the wall. With a wall of 10, a word of 12 gives 2, and a word of
        // 8 would give -2 and is held at 0. On the branch, 9 - 6 = 3. The length gains half the
        // main diameter: 100 + 109.5 = 209.5.
        TScratchFile file;
        WriteWords(file, {AsFloat(2), AsFloat(1), 219.0f, 10.0f, boss, 108.0f, 6.0f, 9.0f, 5.0f, 0.0f, 0.0f,
                          100.0f, 0.0f, 0.0f});
        TTroinik tee;
        ASSERT_TRUE(tee.ReadFromStream(file.File, 201109));
        EXPECT_FLOAT_EQ(tee.S1mag, boss == 12.0f ? 2.0f : 0.0f);
        EXPECT_FLOAT_EQ(tee.S1st, 3.0f);
        EXPECT_FLOAT_EQ(tee.Lst, 209.5f);
        EXPECT_FLOAT_EQ(tee.NeckRin, 5.0f);
        EXPECT_FLOAT_EQ(tee.NeckRout, 5.0f);
        EXPECT_EQ(tee.Type, 2); // norm 1 takes the old type word
    }
    // The same conversions in the writing direction: the radius is the mean (4 + 6) / 2 = 5, and
    // the length drops to 209.5 - 109.5 = 100. These are words 8 and 11 of the record, counted
    // from 0.
    TTroinik tee;
    tee.Dmag = 219.0f;
    tee.Lst = 209.5f;
    tee.NeckRin = 4.0f;
    tee.NeckRout = 6.0f;
    TScratchFile file;
    tee.WriteToStream(file.File, 202310);
    const std::vector<char> bytes = file.Bytes();
    float radius = 0.0f;
    float length = 0.0f;
    std::memcpy(&radius, bytes.data() + 4 * 8, 4);
    std::memcpy(&length, bytes.data() + 4 * 11, 4);
    EXPECT_FLOAT_EQ(radius, 5.0f);
    EXPECT_FLOAT_EQ(length, 100.0f);
}

TEST_F(TroinikTest, OldTypeWordCountsOnlyUnderSomeNorms)
{
    for (const int norm : {0, 1, 2, 403, 404, 3, 202, 7}) {
        pipeline->NormCode = norm;
        TScratchFile file;
        // The old type word says 2 and the newer one 1, so the resulting Type tells which of them
        // the norm made the reader take.
        std::vector<float> words = {AsFloat(2), AsFloat(1)};
        // The writer makes 25 words for this release; the read still answers true with these 21.
        words.resize(21, 0.0f); // up to the construction values
        WriteWords(file, words);
        TTroinik tee;
        ASSERT_TRUE(tee.ReadFromStream(file.File, 201704));
        const bool old = norm == 0 || norm == 1 || norm == 2 || norm == 403 || norm == 404;
        EXPECT_EQ(tee.Type, old ? 2 : 1) << norm;
    }
}

TEST_F(TroinikTest, ShortRecordAnswersFalseAndKeepsWhatWasRead)
{
    TScratchFile file;
    // These four words fill Type, Podatl, Dmag and Smag. Dst is the sixth word of the record, past
    // the end, so it must keep the 77 set beforehand.
    WriteWords(file, {AsFloat(3), AsFloat(0), 219.0f, 10.0f});
    TTroinik tee;
    tee.Dst = 77.0f;
    EXPECT_FALSE(tee.ReadFromStream(file.File, 202311));
    EXPECT_EQ(tee.Type, 3);
    EXPECT_EQ(tee.Podatl, 0);
    EXPECT_FLOAT_EQ(tee.Smag, 10.0f);
    EXPECT_FLOAT_EQ(tee.Dst, 77.0f);
    TScratchFile empty;
    EXPECT_FALSE(tee.ReadFromStream(empty.File, 202311));
}

TEST_F(TroinikTest, BufferImageLeavesTheConstructionValuesAlone)
{
    TTroinik written;
    FillDetail(written);
    EXPECT_EQ(written.GetDataSize(), 100);
    // 100 bytes are 25 words: the 30 values less the six construction ones, with the form stored
    // twice. The 8 spare bytes leave room behind the image.
    std::vector<char> bytes(static_cast<std::size_t>(written.GetDataSize()) + 8, '\x55');
    // SaveToBuffer moves the pointer it is given past what it wrote, so a separate cursor is
    // passed and its distance from the start is the size. LoadFromBuffer does the same.
    char* out = bytes.data();
    written.SaveToBuffer(out);
    EXPECT_EQ(out - bytes.data(), 100);
    // The form is in the image twice: word 16 and word 21.
    std::int32_t form = 0;
    std::memcpy(&form, bytes.data() + 4 * 20, 4);
    EXPECT_EQ(form, TeeFormDetail);

    TTroinik read;
    FillSentinels(read);
    TTroinik before;
    before.Assign(read);
    const char* in = bytes.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(in - bytes.data(), 100);
    ExpectWords(written, read, before, {WConstruction, WGamma, WZoneL, WZoneH, WKsi, WK}, "buffer");
}

TEST_F(TroinikTest, NodeRecordAndImageCarryTheTee)
{
    auto* tee = new TTroinik();
    FillDetail(*tee);
    node->Elements.Append(tee);
    node->AttachElements();
    // 201606 is the oldest release here that brings a detail back as a detail. It does not carry
    // Podatl or the DT and B sizes, so the full comparison is made for 202311 only.
    for (const int version : {202311, 201606}) {
        TScratchFile file;
        node->WriteToStream(file.File, version);
        file.Rewind();
        TNode target(pipeline.get());
        ASSERT_TRUE(target.ReadFromStream(file.File, version)) << version;
        auto* read = dynamic_cast<TTroinik*>(target.FindElementOfKind(4));
        ASSERT_NE(read, nullptr);
        EXPECT_FLOAT_EQ(read->Lst, tee->Lst);
        EXPECT_EQ(read->Form, TeeFormDetail);
        if (version == 202311)
            ExpectSame(*tee, *read, "node record");
    }
    std::vector<char> bytes(static_cast<std::size_t>(node->GetDataSize()));
    char* out = bytes.data();
    node->SaveToBuffer(out);
    EXPECT_EQ(static_cast<std::size_t>(out - bytes.data()), bytes.size());
    TNode target(pipeline.get());
    const char* in = bytes.data();
    target.LoadFromBuffer(in);
    auto* read = dynamic_cast<TTroinik*>(target.FindElementOfKind(4));
    ASSERT_NE(read, nullptr);
    // Loading a node builds a new tee, so the six construction values missing from the image must
    // equal a fresh tee's defaults, not sentinels as in the test above.
    TTroinik fresh;
    ExpectWords(*tee, *read, fresh, {WConstruction, WGamma, WZoneL, WZoneH, WKsi, WK}, "node image");
}

TEST_F(TroinikTest, DataFileBlockFollowsNormTypeAndForm)
{
    struct Case {
        int norm;
        int type;
        int form;
        const char* text;
    };
    // A # in a row's text marks where these two size lines belong. The insert rows have none,
    // since an insert's block carries no sizes.
    const char* sizes = "DxS_mag,219,10,\nDxS_st,108,6,\n";
    const std::vector<Case> cases = {
        {1, 1, 0, "TYPE,1,\nPODATL,1,\n#S1,3,2,\n"},
        {7, 2, 0, "PODATL,1,\n#"},
        {2, 2, 0, "TYPE,2,\n#"},
        {702, 1, 0, "TYPE,1,\n#"},
        {702, 3, 0, "TYPE,3,\nPODATL,1,\n#"},
        {3, 3, 0, "TYPE,3,\n#r,40,45,\n"},
        {402, 2, 2, "TYPE,2,\nNOTE,DETAIL\nPODATL,1,\n#Sn,8,\nBn,50,\n"},
        {404, 2, 0, "TYPE,2,\n#r,40,45,\n"},
        {202, 3, 0, "TYPE,3,\n#Lst,300,\nr,40,45,\nHb,25,\nSb,7,\n"},
        {302, 2, 1, "TYPE,2,\nNOTE,VREZK\nPODATL,1,\nSn,8,\nBn,50,\n"},
        {202, 1, 1, "TYPE,1,\nNOTE,VREZK\nPODATL,1,\n"},
    };
    for (const Case& c : cases) {
        pipeline->NormCode = c.norm;
        TTroinik tee;
        FillDetail(tee);
        tee.NeckRout = 45.0f;
        tee.Type = c.type;
        tee.Form = c.form;
        // Attaching supplies the node number that goes into the TEE line.
        tee.AttachToNode(node.get());
        TScratchFile file;
        tee.WriteDatRecords(file.File, 0);
        std::string expected = std::string("TEE,12,\n") + c.text + "END\n";
        const std::size_t mark = expected.find('#');
        if (mark != std::string::npos)
            expected.replace(mark, 1, sizes);
        EXPECT_EQ(TextOf(file), expected) << c.norm << "/" << c.type << "/" << c.form;

        // The block reads back into the values it was written from.
        char head[64];
        // ReadDatRecords starts after the TEE line, so that line is taken off first.
        ASSERT_NE(std::fgets(head, sizeof head, file.File), nullptr);
        TTroinik read;
        ASSERT_TRUE(read.ReadDatRecords(file.File));
        EXPECT_EQ(read.Form, c.form);
        // Under norm 7 the block has no TYPE line, so the tee read back keeps its default type 1
        // although 2 was written.
        if (c.norm != 7) {
            EXPECT_EQ(read.Type, c.type);
        }
        if (c.form != TeeFormInsert) {
            EXPECT_FLOAT_EQ(read.Dmag, 219.0f);
            EXPECT_FLOAT_EQ(read.Sst, 6.0f);
        }
        // The newline in the search ties the key to the start of a line, so only blocks with a
        // radius line are checked for radii.
        if (expected.find("\nr,") != std::string::npos) {
            EXPECT_FLOAT_EQ(read.NeckRin, 40.0f);
            EXPECT_FLOAT_EQ(read.NeckRout, 45.0f);
        }
        if (expected.find("Lst") != std::string::npos) {
            EXPECT_FLOAT_EQ(read.Lst, 300.0f);
        }
    }
}

TEST_F(TroinikTest, DataFileReaderTakesOlderAndOddLines)
{
    TScratchFile file;
    // Keys match in either case and after leading blanks; comments, empty lines and unknown keys
    // are passed over. A single R sets both radii, hbs counts from the surface (50 + 219 / 2 =
    // 159.5), 1.9 is cut to 1, and text that is no number reads as 0.
    std::fputs("* comment\n\n  note,detail\nR,5\nDxS_mag,219,8,\nhbs,50,\nPodatl,1.9,\nUNKNOWN,3\nSn,abc\nEND\n",
               file.File);
    file.Rewind();
    TTroinik tee;
    // Starts away from 0, so the 0 expected below proves that the Sn line was taken and not
    // skipped.
    tee.Sn = 4.0f;
    ASSERT_TRUE(tee.ReadDatRecords(file.File));
    EXPECT_EQ(tee.Form, TeeFormDetail);
    EXPECT_FLOAT_EQ(tee.NeckRin, 5.0f);
    EXPECT_FLOAT_EQ(tee.NeckRout, 5.0f);
    EXPECT_FLOAT_EQ(tee.Lst, 159.5f);
    EXPECT_EQ(tee.Podatl, 1);
    EXPECT_FLOAT_EQ(tee.Sn, 0.0f);

    TScratchFile other;
    // Without END the answer is false, but the lines before it still count: Type becomes 2, and
    // the unknown note turns the detail form left by the first block into a plain tee.
    std::fputs("NOTE,SOMETHING\nTYPE,2,\n", other.File);
    other.Rewind();
    EXPECT_FALSE(tee.ReadDatRecords(other.File));
    EXPECT_EQ(tee.Form, TeeFormTee);
    EXPECT_EQ(tee.Type, 2);
    EXPECT_FALSE(tee.ReadDatRecords(nullptr));
}

TEST_F(TroinikTest, DensityNeverDividesByZero)
{
    TTroinik tee;
    // A missing size does not matter while ByMass is 0, because the stored density is returned
    // without any computing.
    SetNotGivenValue(&tee.Dmag);
    EXPECT_FLOAT_EQ(tee.ComputeDensity(), 7.85f); // by density: the stored value

    tee.ByMass = 1;
    EXPECT_EQ(tee.ComputeDensity(), 0.0f); // a size not given
    tee.Dmag = 219.0f;
    tee.Smag = 10.0f;
    tee.Dst = 108.0f;
    tee.Sst = 6.0f;
    tee.Mass = 42.0f;
    // Default lengths: no volume.
    EXPECT_EQ(tee.ComputeDensity(), 0.0f);
    SetNotGivenValue(&tee.Lmag);
    EXPECT_EQ(tee.ComputeDensity(), 0.0f);

    tee.Lmag = 500.0f;
    tee.Lst = 300.0f;
    const double pi = 3.14159265358979323846;
    // Two tube volumes, main and branch, in cubic millimetres: pi * (500 * 2090 + 300 * 612) is
    // about 3.86 million, or 0.00386 after the factor 1e-9. The expected density is then 0.042 /
    // 0.00386, about 10.88.
    const double volume =
        (500.0 * pi * (109.5 * 109.5 - 99.5 * 99.5) + 300.0 * pi * (54.0 * 54.0 - 48.0 * 48.0)) * 1e-9;
    EXPECT_NEAR(tee.ComputeDensity(), 42.0 * 0.001 / volume, 1e-3);
    tee.Smag = 0.0f;
    tee.Sst = 0.0f;
    EXPECT_EQ(tee.ComputeDensity(), 0.0f); // no wall, no volume
}

TEST_F(TroinikTest, MergingWorksOnEveryGivenValue)
{
    TTroinik mould;
    // An undefined tee has no value given, so AssignGiven from the first tee must fill all of
    // them.
    mould.SetUndefined();
    EXPECT_TRUE(mould.IsUndefined());
    TTroinik first;
    FillDetail(first);
    mould.AssignGiven(&first);
    ExpectSame(first, mould, "assign");
    EXPECT_FALSE(mould.IsUndefined());

    TTroinik second;
    FillDetail(second);
    second.Dmag = 325.0f;
    second.Type = 1;
    EXPECT_FALSE(mould.MatchesGiven(&second));
    // Values that differ become not given: Dmag (219 against 325) and Type (2 against 1).
    // MatchesGiven skips such values, which is why the same second tee matches afterwards.
    mould.MarkDifferences(&second);
    EXPECT_FALSE(IsGivenValue(&mould.Dmag));
    EXPECT_FALSE(IsGivenValue(&mould.Type));
    EXPECT_FLOAT_EQ(mould.Smag, 10.0f);
    EXPECT_TRUE(mould.MatchesGiven(&second));

    EXPECT_TRUE(mould.IsSameClass(&second));
    // IsSameClass compares the form as well as the kind of element, so a tee of another form is
    // refused just like a segment.
    second.Form = TeeFormInsert;
    EXPECT_FALSE(mould.IsSameClass(&second));
    TKindSegment segment;
    EXPECT_FALSE(mould.IsSameClass(&segment));
    EXPECT_FALSE(mould.MatchesGiven(&segment));
    EXPECT_FALSE(mould.ApplyGiven(&segment, nullptr, 63));

    // Applying records one snapshot per value that would change, and changes nothing.
    TTroinik target;
    TUndoRecord undo;
    mould.Smag = 12.0f;
    EXPECT_TRUE(target.ApplyGiven(&mould, &undo, 63));
    TTroinik defaults;
    int differing = 0;
    // Counts the entries to expect: words that are given, so not 0x7FFFFFFF, and that differ from
    // the defaults the target still holds.
    for (int i = 0; i < ValueCount; ++i)
        if (Word(mould, i) != 0x7FFFFFFFu && Word(mould, i) != Word(defaults, i))
            ++differing;
    EXPECT_EQ(undo.GetEntryCount(), differing);
    ExpectSame(defaults, target, "apply changes nothing");
    // A tee with equal values leaves nothing to record, and ApplyGiven then answers false.
    TTroinik same;
    same.Assign(target);
    EXPECT_FALSE(target.ApplyGiven(&same, &undo, 63));
}

TEST_F(TroinikTest, NamedQuantities)
{
    // The unit groups must exist before sizes are formatted or GetPipelineUnitGroup is asked for
    // one.
    InitPipelineUnitGroups();
    pipeline->NormCode = 3;
    TTroinik tee;
    tee.Type = 2;
    char text[96];
    const TQuantityInfo type = Quantity(1195);
    EXPECT_TEXT_EQ("Сварной с укрепляющими накладками", tee.FormatValue(&type, text, sizeof text));
    pipeline->NormCode = 7;
    EXPECT_TEXT_EQ("", tee.FormatValue(&type, text, sizeof text));

    const TQuantityInfo podatl = Quantity(1196);
    const std::int32_t zero = 0;
    // With no text the value behind the pointer is taken. When text is given it wins: "да" sets 1
    // although the pointer still leads to 0, and an unknown word is accepted and stored as -1.
    EXPECT_TRUE(tee.SetValue(&podatl, nullptr, &zero));
    EXPECT_TEXT_EQ("Нет", tee.FormatValue(&podatl, text, sizeof text));
    EXPECT_TRUE(tee.SetValue(&podatl, "да", &zero));
    EXPECT_EQ(tee.Podatl, 1);
    EXPECT_TEXT_EQ("Да", tee.FormatValue(&podatl, text, sizeof text));
    EXPECT_TRUE(tee.SetValue(&podatl, "может быть", &zero));
    EXPECT_EQ(tee.Podatl, -1);
    EXPECT_TEXT_EQ("-1", tee.FormatValue(&podatl, text, sizeof text));
    SetNotGivenValue(&tee.Podatl);
    // A value that is not given leaves the caller's buffer untouched, so the old text must
    // survive.
    std::strcpy(text, "keep");
    EXPECT_STREQ("keep", tee.FormatValue(&podatl, text, sizeof text));

    CUnitGroup* group = GetPipelineUnitGroup(1);
    ASSERT_NE(group, nullptr);
    const TQuantityInfo sizes = Quantity(1197, 1);
    tee.Dmag = 219.0f;
    tee.Smag = 10.0f;
    tee.Dst = 108.0f;
    tee.Sst = 6.0f;
    EXPECT_TEXT_EQ("219 x 10, 108 x 6 мм", tee.FormatValue(&sizes, text, sizeof text));
    // Unit 1 of this group is the centimetre. The tee keeps millimetres, so 219 shows as 21.9, and
    // typed text is converted back: 32.5 is stored as 325.
    group->SetCurrent(1);
    EXPECT_TEXT_EQ("21.9 x 1, 10.8 x 0.6 см", tee.FormatValue(&sizes, text, sizeof text));
    EXPECT_TRUE(tee.SetValue(&sizes, "32.5 x 1.2, 15.9X0.8", nullptr));
    EXPECT_FLOAT_EQ(tee.Dmag, 325.0f);
    EXPECT_FLOAT_EQ(tee.Smag, 12.0f);
    EXPECT_FLOAT_EQ(tee.Dst, 159.0f);
    EXPECT_FLOAT_EQ(tee.Sst, 8.0f);
    // Back to millimetres, or the 273 typed next would be stored as 2730.
    group->SetCurrent(0);
    // A short text sets what it gives and keeps the rest.
    EXPECT_TRUE(tee.SetValue(&sizes, "273 x", nullptr));
    EXPECT_FLOAT_EQ(tee.Dmag, 273.0f);
    EXPECT_FLOAT_EQ(tee.Smag, 12.0f);
    EXPECT_TRUE(tee.SetValue(&sizes, "garbage", nullptr));
    EXPECT_FLOAT_EQ(tee.Dmag, 273.0f);
    // Without a unit group the numbers are shown as stored, and the blank before the missing unit
    // name remains.
    const TQuantityInfo bare = Quantity(1197);
    EXPECT_TEXT_EQ("273 x 12, 159 x 8 ", tee.FormatValue(&bare, text, sizeof text));

    // One quantity stands for four values here, so marking it mixed must clear them all.
    tee.MarkValueMixed(&sizes, -1);
    for (const float* value : {&tee.Dmag, &tee.Smag, &tee.Dst, &tee.Sst})
        EXPECT_FALSE(IsGivenValue(value));
    std::strcpy(text, "keep");
    EXPECT_STREQ("keep", tee.FormatValue(&sizes, text, sizeof text));
}
