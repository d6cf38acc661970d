/*
 * Checks the binary record of a segment as it is written for, and read back from, different
 * releases. One table describes the 4-byte values by block and offset, a source segment gets a
 * distinct value in each, and the bytes are compared with the expected layout of the given
 * version. There are three layouts: A up to 201704, B from 201705 to 202110 and C from 202111.
 * What a layout does not carry must keep the default of the segment read into. A refused read must
 * leave the target as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Mat.h"
#include "TextError.h"

namespace {
// Every 4-byte value of a segment: the material image, the attribute block
// and the records of load variants 0 and 1.
struct TField {
    // For load values the name ends in the variant, as in "Tx/1", and this is the spelling the
    // lists of missing fields and the offset tables must use.
    std::string Name;
    int Variant;   // -1 not a load value
    int Offset;    // in its block
    int Block;     // 0 material, 1 attributes, 2 load record
};

#define MAT(f) TField{#f, -1, static_cast<int>(offsetof(TMaterialValues, f)), 0}
#define ATT(f) TField{#f, -1, static_cast<int>(offsetof(TSegmentAttribValues, f)), 1}
#define LOAD(f, v) TField{#f "/" #v, v, static_cast<int>(offsetof(TSegmentLoadValues, f)), 2}
#define LOADS(f) LOAD(f, 0), LOAD(f, 1)

// The order matters: entry 3 must stay Ex, because the round trip test picks it by index, and
// FillDistinct derives each value from the position.
const std::vector<TField>& AllFields()
{
    static const std::vector<TField> fields = {
        MAT(MatDB), MAT(MatType), MAT(Er), MAT(Ex), MAT(Ep), MAT(Beta), MAT(Delm), MAT(Xi), MAT(Rpt), MAT(Rmt),
        MAT(Rmtt), MAT(Rptg), MAT(Rmtg), MAT(GG), MAT(SigD), MAT(Sigx), MAT(Slim), MAT(AT), MAT(Zx), MAT(Zr),
        MAT(Ax), MAT(Ar), MAT(R1x), MAT(R2x), MAT(R1n), MAT(R2n), MAT(R1i), MAT(R2i), MAT(R1d), MAT(R1p),
        MAT(R21), MAT(R202), MAT(R21x), MAT(R202x), MAT(Rp), MAT(Ebt), MAT(Eb20), MAT(R1c), MAT(R2c), MAT(Tau1),
        MAT(Tau2), MAT(XIP), MAT(A1), MAT(A2), MAT(B1), MAT(B2), MAT(G1), MAT(G2), MAT(J1), MAT(J2), MAT(K1),
        MAT(K2), MAT(K3), MAT(K4), MAT(Sigm1), MAT(MatReserve), MAT(Puass),
        ATT(TypeIso), ATT(WinkIso), ATT(Tmount), ATT(RhoIso), ATT(RhoPro), ATT(RhoMat), ATT(DGIDR), ATT(PGIDR),
        ATT(TGIDR), ATT(PD1), ATT(PD2), ATT(PD3), ATT(TD1), ATT(TD2), ATT(TD3), ATT(TH), ATT(Acy), ATT(Nsig),
        ATT(Nn), ATT(Ksig), ATT(Mmag), ATT(K1mag), ATT(K2mag), ATT(Nv), ATT(Nt), ATT(Ndp), ATT(Np), ATT(Nvi),
        ATT(Nti), ATT(Eta1), ATT(Kc), ATT(Kp), ATT(Kaux), ATT(KU), ATT(AlfaSig), ATT(ALFAD), ATT(BETAD), ATT(kZa),
        LOADS(Tx), LOADS(Tr), LOADS(Te), LOADS(P), LOADS(PipeQpro), LOADS(PipeQ1), LOADS(PipeQ2), LOADS(PipeQ3),
        LOADS(PipeM3), LOADS(Kmat), LOADS(Kpro), LOADS(Kiso), LOADS(FIU), LOADS(FI), LOADS(FIBW), LOADS(Nm),
        LOADS(Nmag), LOADS(Knmag), LOADS(Ky), LOADS(Ke), LOADS(PipeNy), LOADS(fil), LOADS(E_ppu),
        LOADS(EDop_pe), LOADS(SDop_ppu), LOADS(TDop_ppu), LOADS(SDop_pe), LOADS(GAP), LOADS(NC), LOADS(Rcy),
        LOADS(STEX), LOADS(TRANSP), LOADS(Resource), LOADS(At2), LOADS(Bcy), LOADS(Kx),
    };
    return fields;
}

char* FieldAddress(TSegment& segment, const TField& field)
{
    // The static_cast has to come first: it moves the pointer to the base part of the segment,
    // which is where offsetof counts from. For block 2 the load variant must exist.
    char* block = field.Block == 0   ? reinterpret_cast<char*>(static_cast<TMaterialValues*>(&segment))
                  : field.Block == 1 ? reinterpret_cast<char*>(static_cast<TSegmentAttribValues*>(&segment))
                                     : reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(&segment.Loads[field.Variant]));
    return block + field.Offset;
}

// Values are compared as raw bits, so integer and float fields share one check and no rounding
// tolerance hides a swapped field.
std::int32_t Bits(TSegment& segment, const TField& field)
{
    std::int32_t bits;
    std::memcpy(&bits, FieldAddress(segment, field), 4);
    return bits;
}

// Distinct values everywhere; the material class stays a metal one.
void FillDistinct(TSegment& segment)
{
    int k = 0;
    for (const TField& field : AllFields()) {
        ++k;
        // These fields hold integers, the rest floats. MatDB, the first entry, becomes 501, while
        // Ex, the fourth, becomes 1004.0, so a value landing in the wrong field shows up.
        if (field.Name == "MatType" || field.Name == "MatDB" || field.Name == "TH" || field.Name == "TypeIso" ||
            field.Name.rfind("NC/", 0) == 0 || field.Name.rfind("STEX/", 0) == 0 ||
            field.Name.rfind("TRANSP/", 0) == 0) {
            // Class 3 keeps the polymer handling of Ex and Ep out of the round trip. A polymer
            // class would change Ex on writing.
            const std::int32_t value = field.Name == "MatType" ? 3 : 500 + k;
            std::memcpy(FieldAddress(segment, field), &value, 4);
        } else {
            const float value = 1000.0f + static_cast<float>(k);
            std::memcpy(FieldAddress(segment, field), &value, 4);
        }
    }
    std::strcpy(segment.MatName, "12Х18Н10Т");
}

std::set<std::string> LoadValues(std::initializer_list<const char*> names, std::initializer_list<int> variants)
{
    std::set<std::string> out;
    for (const char* n : names)
        for (int v : variants)
            out.insert(std::string(n) + "/" + std::to_string(v));
    return out;
}

// What a record of the release does not carry, by the list of its layout.
std::set<std::string> MissingFields(int version)
{
    // XIP is absent from the records of every version, so it comes back as the default in all
    // cases.
    std::set<std::string> missing = {"XIP"};
    const auto allOfVariant1 = LoadValues({"Tx", "Tr", "Te", "P", "PipeQpro", "PipeQ1", "PipeQ2", "PipeQ3", "PipeM3",
                                           "Kmat", "Kpro", "Kiso", "FIU", "FI", "FIBW", "Nm", "Nmag", "Knmag", "Ky",
                                           "Ke", "PipeNy", "fil", "E_ppu", "EDop_pe", "SDop_ppu", "TDop_ppu",
                                           "SDop_pe", "GAP", "NC", "Rcy", "STEX", "TRANSP", "Resource", "At2", "Bcy",
                                           "Kx"},
                                          {1});
    // Layout C stores a full record for each variant, so no load value is missing from it.
    if (version >= 202111) {
        if (version < 202005)
            missing.insert({"ALFAD", "BETAD"});
        return missing;
    }
    // Layouts A and B hold load values of variant 0 only.
    missing.insert(allOfVariant1.begin(), allOfVariant1.end());
    // These values of variant 0 are missing from both A and B, so they are added before the
    // version splits the two.
    const auto notInTail = LoadValues({"PipeQpro", "PipeQ1", "PipeQ2", "PipeQ3", "PipeM3", "Nm", "PipeNy", "fil"}, {0});
    missing.insert(notInTail.begin(), notInTail.end());
    if (version < 202005)
        missing.insert({"ALFAD", "BETAD"});
    if (version < 201805)
        missing.insert({"Kaux", "MatReserve"});
    // What follows applies to layout A only, which lacks these on top of everything gathered so
    // far.
    if (version >= 201705)
        return missing;
    missing.insert({"Ep", "WinkIso", "Nv", "Nt", "Ndp", "Np", "Nvi", "Nti", "Eta1", "Kc", "Kp", "Acy", "KU",
                    "AlfaSig", "kZa", "Kaux", "ALFAD", "BETAD", "Ax", "Ar", "A1", "A2", "B1", "B2", "G1", "G2", "J1",
                    "J2", "K1", "K2", "K3", "K4", "R1d", "R1p", "R21", "R202", "R21x", "R202x", "Rp", "Ebt", "Eb20",
                    "R1c", "R2c", "Tau1", "Tau2", "MatReserve"});
    const auto notInA = LoadValues({"FIBW", "Ky", "Kx", "Ke", "Bcy", "At2"}, {0});
    missing.insert(notInA.begin(), notInA.end());
    return missing;
}

// Copied and not read through a cast pointer, because the visibility byte at the front puts most
// words at odd addresses. The caller must keep offset + 4 within the bytes.
std::int32_t WordAt(const std::vector<char>& bytes, std::size_t offset)
{
    std::int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// Serves as a snapshot of the state of a segment: two equal buffers mean that a refused read
// changed nothing that is saved.
std::vector<char> SaveBuffer(const TSegment& segment)
{
    std::vector<char> bytes(static_cast<std::size_t>(segment.GetDataSize()));
    char* cursor = bytes.data();
    segment.SaveToBuffer(cursor);
    return bytes;
}
} // namespace

class SegmentRecordTest : public ComponentTest {
protected:
    void SetUp() override { UsePipeline(1, 2); }

    // Each call uses its own scratch file, so the bytes returned are exactly one record and
    // offsets count from its start.
    std::vector<char> Write(const TSegment& segment, int version)
    {
        TScratchFile file;
        segment.WriteToStream(file.File, version);
        return file.Bytes();
    }
    bool Read(TSegment& segment, const std::vector<char>& bytes, int version)
    {
        TScratchFile file;
        file.SetBytes(bytes);
        return segment.ReadFromStream(file.File, version);
    }
};

TEST_F(SegmentRecordTest, EachRegimeCarriesItsFields)
{
    struct Case {
        int version;
        std::size_t size;
    };
    // Sizes counted from the layouts: regime A 71 words and the 12-byte name;
    // B 55 head words (56 from 201805), 63 tail words plus Kaux (201805) and
    // ALFAD, BETAD (202005); C 55 head words, the count, 164 bytes a record,
    // 38 tail words. One visibility byte from 201606.
    const Case cases[] = {{201605, 296},       {201704, 297}, {201804, 1 + 12 + 55 * 4 + 63 * 4},
                          {201905, 1 + 12 + 56 * 4 + 64 * 4}, {202004, 493},
                          {202005, 501},       {202110, 501}, {202111, 1 + 12 + 55 * 4 + 4 + 2 * 164 + 38 * 4},
                          {202505, 717}};
    TSegment source;
    FillDistinct(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::vector<char> bytes = Write(source, c.version);
        EXPECT_EQ(bytes.size(), c.size);
        TSegment target;
        // An untouched segment supplies the expected value of each field the version leaves out.
        TSegment defaults;
        ASSERT_TRUE(Read(target, bytes, c.version));
        const std::set<std::string> missing = MissingFields(c.version);
        for (const TField& field : AllFields()) {
            // Ep comes back as the Ex it was written beside, from regime B on.
            if (field.Name == "Ep" && c.version >= 201705) {
                // Entry 3 is Ex. The source holds different values in Ex and Ep, so this fails if
                // Ep were stored and read on its own.
                EXPECT_EQ(Bits(target, field), Bits(source, AllFields()[3]));
                continue;
            }
            std::int32_t expected = missing.count(field.Name) ? Bits(defaults, field) : Bits(source, field);
            // These releases store the grade's catalogue number; the list here is empty.
            if (field.Name == "MatDB" && c.version >= 201705 && c.version <= 201904)
                expected = 0;
            EXPECT_EQ(Bits(target, field), expected) << field.Name;
        }
        EXPECT_STREQ(target.MatName, "12Х18Н10Т");
        EXPECT_EQ(target.PolymerFlag, 0);
        // Reading must leave the load records tied to the segment they were read into.
        EXPECT_EQ(target.Loads[0].GetOwner(), &target);
    }
}

TEST_F(SegmentRecordTest, RegimeAKeepsTheMaterialInTheTail)
{
    TSegment source;
    FillDistinct(source);
    source.MatDB = 4;
    const std::vector<char> bytes = Write(source, 201704);
    // Visibility byte, then 23 tail words up to TD3.
    EXPECT_EQ(WordAt(bytes, 1 + 23 * 4), 4);
    EXPECT_EQ(std::memcmp(bytes.data() + 1 + 24 * 4, "12Х18Н10Т", 9), 0);
    float er = 0.0f;
    std::memcpy(&er, bytes.data() + 1 + 24 * 4 + 12, 4);
    EXPECT_FLOAT_EQ(er, source.Er);
    float first = 0.0f;
    std::memcpy(&first, bytes.data() + 1, 4);
    EXPECT_FLOAT_EQ(first, source.Loads[0].P);
}

TEST_F(SegmentRecordTest, FieldsStandWhereTheLayoutPutsThem)
{
    struct Case {
        int version;
        std::size_t offset;
        const char* field;
    };
    // From the layouts: visibility byte, MatDB, the 12-byte name, then words.
    const Case cases[] = {
        {202004, 1 + 16 + 5 * 4, "Sigm1"},  {202004, 41, "Resource/0"}, {202004, 41 + 4 + 8 * 4, "MatType"},
        {202004, 81, "Beta"},               {202004, 225, "Tau2"},       {202004, 229, "Tau1"},
        {202004, 233, "MatReserve"},        {202004, 237, "P/0"},        {202004, 489, "Kaux"},
        {202505, 41, "Sigx"},               {202505, 237, "Tx/0"},       {202505, 237 + 15 * 4, "Knmag/0"},
        {202505, 237 + 35 * 4, "PipeNy/0"}, {202505, 237 + 40 * 4, "Bcy/0"}, {202505, 237 + 164, "Tx/1"},
        {202505, 565, "Tmount"},            {202505, 713, "BETAD"},      {201605, 0, "P/0"},
        {201605, 292, "TRANSP/0"},
    };
    TSegment source;
    FillDistinct(source);
    for (const Case& c : cases) {
        const std::vector<char> bytes = Write(source, c.version);
        const TField* field = nullptr;
        for (const TField& f : AllFields())
            if (f.Name == c.field)
                field = &f;
        // A misspelt name in the table stops the test here, before the null pointer is used.
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(WordAt(bytes, c.offset), Bits(source, *field)) << c.version << " " << c.field;
    }
}

TEST_F(SegmentRecordTest, TheRepeatedFoamStressIsSkippedOnReading)
{
    TSegment source;
    source.Loads[0].SDop_ppu = 0.25f;
    std::vector<char> bytes = Write(source, 201905);
    // Head 56 words and the name; in the tail E_ppu is word 28, SDop_ppu 29, the copy 30.
    const std::size_t copyAt = 1 + 12 + 56 * 4 + 30 * 4;
    float stored = 0.0f;
    std::memcpy(&stored, bytes.data() + copyAt, 4);
    ASSERT_FLOAT_EQ(stored, 0.25f);
    // The copy is made to differ from the first value, so the reader shows which of the two it
    // takes. TDop_ppu is checked as well, since a copy that was not stepped over would shift the
    // values after it.
    const float other = 9.0f;
    std::memcpy(bytes.data() + copyAt, &other, 4);
    TSegment target;
    ASSERT_TRUE(Read(target, bytes, 201905));
    EXPECT_FLOAT_EQ(target.Loads[0].SDop_ppu, 0.25f);
    EXPECT_FLOAT_EQ(target.Loads[0].TDop_ppu, source.Loads[0].TDop_ppu);
}

TEST_F(SegmentRecordTest, SavingAPolymerStoresItsCreepModulusAsTheColdOne)
{
    TSegment source;
    source.MatType = 7;
    source.Ex = 900.0f;
    source.Ep = 650.0f;
    const std::vector<char> bytes = Write(source, 202505);
    // Writing changes the source itself here: Ex takes over the 650 of Ep and the 900 is lost.
    EXPECT_FLOAT_EQ(source.Ex, 650.0f);  // the model agrees with its file
    EXPECT_FLOAT_EQ(source.Ep, 650.0f);
    float stored = 0.0f;
    // Offset 21 lies behind the visibility byte, MatDB, the 12-byte name and one more word.
    std::memcpy(&stored, bytes.data() + 1 + 4 + 12 + 4, 4);
    EXPECT_FLOAT_EQ(stored, 650.0f);

    TSegment target;
    ASSERT_TRUE(Read(target, bytes, 202505));
    EXPECT_FLOAT_EQ(target.Ex, 650.0f);
    EXPECT_FLOAT_EQ(target.Ep, 650.0f);
    EXPECT_EQ(target.PolymerFlag, 1);
    EXPECT_EQ(target.MatType, 7);
}

TEST_F(SegmentRecordTest, ReleasesUpTo201904StoreTheCatalogueNumber)
{
    auto* grade = new TMat();
    grade->Code = 77;
    pipeline->Materials.Append(grade);
    struct Case {
        std::int32_t matDB;
        int version;
        std::int32_t stored;
    };
    // With one grade in the list, index 1 becomes its Code 77 from 201705 to 201904, while 201704
    // and 201905 store the index itself. Index 0 means no grade, and 5 is beyond the list, so both
    // are stored as 0.
    for (const Case c : {Case{1, 201904, 77}, Case{1, 201705, 77}, Case{1, 201905, 1}, Case{0, 201904, 0},
                         Case{5, 201904, 0}, Case{1, 201704, 1}}) {
        TSegment source;
        source.MatDB = c.matDB;
        const std::vector<char> bytes = Write(source, c.version);
        // In layout A MatDB follows 23 words of other values; in B it comes right after the
        // visibility byte.
        const std::size_t at = c.version < 201705 ? 1 + 23 * 4 : 1;
        EXPECT_EQ(WordAt(bytes, at), c.stored) << c.matDB << " " << c.version;
        EXPECT_EQ(source.MatDB, c.matDB);
        TSegment target;
        ASSERT_TRUE(Read(target, bytes, c.version));
        // Reading does not turn the catalogue number back into an index: a stored 77 arrives as
        // 77.
        EXPECT_EQ(target.MatDB, c.stored);
    }
}

TEST_F(SegmentRecordTest, RegimeCSetsTheVariantCountFirst)
{
    // The pipeline must be replaced before the segment is created, because a new segment takes its
    // number of load variants from it.
    UsePipeline(1, 3);
    TSegment source;
    source.Loads[2].Tr = 250.0f;
    const std::vector<char> bytes = Write(source, 202111);
    EXPECT_EQ(WordAt(bytes, 1 + 12 + 55 * 4), 3);
    // The target now starts with one variant, so it has to grow to the three announced by the
    // record before their values are read.
    UsePipeline(1, 1);
    TSegment target;
    ASSERT_TRUE(Read(target, bytes, 202111));
    ASSERT_EQ(target.Loads.GetCount(), 3);
    EXPECT_FLOAT_EQ(target.Loads[2].Tr, 250.0f);
    EXPECT_EQ(target.Loads[2].GetOwner(), &target);
}

TEST_F(SegmentRecordTest, TheNameKeepsWhatTheRecordHolds)
{
    TSegment source;
    std::strcpy(source.MatName, "ABCDEFGHIJKLMNOPQRST");
    TSegment target;
    // The field is filled with a longer text first, so a reader that copied 12 bytes without
    // ending the string would leave letters z behind them.
    std::strcpy(target.MatName, "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz");
    ASSERT_TRUE(Read(target, Write(source, 202505), 202505));
    EXPECT_STREQ(target.MatName, "ABCDEFGHIJKL");
    // Only the record is cut to 12 characters; the name in the source stays whole.
    EXPECT_STREQ(source.MatName, "ABCDEFGHIJKLMNOPQRST");

    // A short name leaves no stale bytes of the field behind it in the file.
    TSegment shortName;
    // The field is full of x behind the short name, so copying 12 raw bytes would carry them into
    // the file.
    std::memset(shortName.MatName, 'x', sizeof shortName.MatName);
    std::strcpy(shortName.MatName, "Ст3");
    const std::vector<char> bytes = Write(shortName, 202505);
    // The remaining nine elements are zero, which is the padding the file must hold. The name
    // begins at byte 5, after the visibility byte and MatDB.
    const char expected[12] = {'С', 'т', '3'};
    EXPECT_EQ(std::memcmp(bytes.data() + 5, expected, 12), 0);
}

TEST_F(SegmentRecordTest, RegimesAAndBNeedTheFirstLoadRecord)
{
    TSegment empty;
    empty.SetVariantCount(0);
    TScratchFile file;
    EXPECT_THROW_TEXT(empty.WriteToStream(file.File, 202110), "Нарушение дипазона");
    EXPECT_THROW_TEXT(empty.WriteToStream(file.File, 201605), "Нарушение дипазона");
    // The exception has to come before the first byte is written, or half a record would be left
    // in the file.
    EXPECT_EQ(file.Size(), 0);
    // Layout C stores the number of load records, so a segment without any can be written.
    empty.WriteToStream(file.File, 202111);
    EXPECT_GT(file.Size(), 0);

    TSegment full;
    const std::vector<char> bytes = Write(full, 202004);
    // On reading, the missing load record is reported by the return value and not by an exception,
    // and no record is created to hold the data.
    EXPECT_FALSE(Read(empty, bytes, 202004));
    EXPECT_EQ(empty.Loads.GetCount(), 0);
}

TEST_F(SegmentRecordTest, AShortRecordIsRefusedAndTheSegmentKept)
{
    TSegment source;
    FillDistinct(source);
    for (int version : {201605, 202004, 202505}) {
        SCOPED_TRACE(version);
        std::vector<char> bytes = Write(source, version);
        TSegment target;
        // The target gets values of its own, so falling back to defaults would be noticed just
        // like a partial read.
        target.SetVisible(false);
        target.Tmount = -5.0f;
        const std::vector<char> before = SaveBuffer(target);
        // The cuts cover an empty file, a single byte, a break in the middle and a record lacking
        // only its last byte. In the versions with a visibility byte, a cut of 1 leaves that byte
        // complete, and it must still not take effect.
        for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
            std::vector<char> shortBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_FALSE(Read(target, shortBytes, version)) << cut;
            EXPECT_EQ(SaveBuffer(target), before) << cut;
            EXPECT_FALSE(target.IsVisible());
        }
    }
}

TEST_F(SegmentRecordTest, ALoadRecordCountBeyondTheFileIsRefused)
{
    TSegment source;
    std::vector<char> bytes = Write(source, 202505);
    const std::size_t countAt = 1 + 12 + 55 * 4;
    // A negative count, one record too many and the largest integer. After the count the file
    // holds 2 * 164 + 38 * 4 = 480 bytes, while three records alone need 492. For the largest
    // value, count times 164 does not fit into 32 bits.
    for (std::int32_t bad : {-1, 3, 0x7FFFFFFF}) {
        std::memcpy(bytes.data() + countAt, &bad, 4);
        TSegment target;
        EXPECT_FALSE(Read(target, bytes, 202505)) << bad;
        // The target keeps its own two variants, so the count is checked before the list is
        // resized.
        EXPECT_EQ(target.Loads.GetCount(), 2);
    }
}
