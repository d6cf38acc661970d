/*
 * Checks how a TMaterial block is stored, merged, undone and filled from a grade. The helpers at
 * the top build a block with recognisable values, give the record size expected at a release and
 * expose the packed image; the stream and undo tests rest on them. The grade tests write small
 * dBase tables, load one grade into a pipeline and let the block find it through MatDB, a number
 * counted from 1 in the pipeline's Materials. CurrentPipeline is global state that outlives a
 * test, so the grade fixture clears it on leaving and the record layout test sets it to null
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Mat.h"
#include "Material.h"
#include "MaterialBaseFixture.h"
#include "Pipeline.h"
#include "UndoRecord.h"

namespace {
// As a float this bit pattern is a NaN, which compares unequal even to itself. A test for "not
// given" therefore has to compare bits, as BitsOf allows, and not floats.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// Copies the four bytes unchanged instead of converting the number, so 1.0f gives 0x3F800000 and a
// NaN keeps its pattern.
std::int32_t BitsOf(const float& value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Returns the packed bytes of a block and checks on the way that exactly PackedSize bytes were
// written. WriteToBuffer moves the cursor forward, so its distance from the start is the number of
// bytes written.
std::vector<unsigned char> Image(const TMaterial& block)
{
    // The eight spare bytes keep a small overrun inside the vector, and the 0xCC fill makes it
    // visible: the first byte after the image must still hold 0xCC.
    std::vector<unsigned char> bytes(TMaterial::PackedSize + 8, 0xCC);
    char* cursor = reinterpret_cast<char*>(bytes.data());
    block.WriteToBuffer(cursor);
    EXPECT_EQ(TMaterial::PackedSize, static_cast<std::size_t>(cursor - reinterpret_cast<char*>(bytes.data())));
    EXPECT_EQ(0xCC, bytes[TMaterial::PackedSize]);
    bytes.resize(TMaterial::PackedSize);
    return bytes;
}

TEST(MaterialTest, NewBlockImage)
{
    // The image is read as a row of four-byte floats whatever a word really holds. Integer or text
    // words pass as well, because a word of zero bits reads as 0.0f, so the loop also shows that a
    // new block has no number, type or name left over.
    const std::vector<unsigned char> bytes = Image(TMaterial());
    for (std::size_t offset = 0; offset < bytes.size(); offset += 4) {
        float value;
        std::memcpy(&value, &bytes[offset], 4);
        float expected = 0.0f;
        if (offset == 68 || offset == 108 || (offset >= 240 && offset <= 252))
            expected = 1.0f;  // Xi, AT, K1 to K4
        else if (offset == 264)
            expected = 0.3f;  // Puass
        // Exact comparison is right here: the defaults are assigned constants and not computed,
        // and 0.3f on both sides is the same float.
        EXPECT_EQ(expected, value) << "offset " << offset;
    }
}

// Adds up the record in file order: base number, 12 name bytes, six floats, a word present up to
// 202110, eight floats, the material type, 38 floats, then XIP and MatReserve from their releases
// on. Release 202110 gives 4+12+24+4+32+4+152+0+4 = 236 bytes and 202305 also gives 236 with
// different contents, so a matching size alone does not prove the layout.
std::size_t StreamSize(int version)
{
    return 4 + 12 + 24 + (version <= 202110 ? 4 : 0) + 32 + 4 + 38 * 4 + (version >= 202305 ? 4 : 0) +
           (version >= 201805 ? 4 : 0);
}

// Builds the sample block of the stream and undo tests. The 20-character name is longer than the
// 12 bytes a record has for it, which lets the tests tell storing in a file from copying in
// memory.
TMaterial Filled()
{
    TMaterial block;
    block.MatDB = 2;
    std::strcpy(block.MatName, "ABCDEFGHIJKLMNOPQRST");
    block.MatType = 1;
    // Every real a value of its own, so that a swapped pair shows.
    char* first = reinterpret_cast<char*>(&block.Er);
    // Walks the memory from Er up to and including Puass in steps of four bytes, giving 10, 11, 12
    // and so on. This needs the fields between the two to be floats without gaps; a field of
    // another type placed there would be overwritten with float bits.
    for (int i = 0; first + 4 * i < reinterpret_cast<char*>(&block.Puass) + 4; ++i) {
        const float value = 10.0f + static_cast<float>(i);
        std::memcpy(first + 4 * i, &value, 4);
    }
    // Set by name after the walk, so these two hold 10 and 20 wherever they lie in the block.
    block.Tau1 = 10.0f;
    block.Tau2 = 20.0f;
    return block;
}

class MaterialStreamTest : public testing::TestWithParam<int> {};

TEST_P(MaterialStreamTest, RoundTripAtRelease)
{
    // Writes a block at one release, reads it into a fresh one at the same release and compares.
    // The fresh block starts from the defaults, so a value that the release does not store is
    // expected to come back as 0.
    const int version = GetParam();
    const TMaterial block = Filled();
    std::FILE* file = std::tmpfile();
    block.WriteToStream(file, version);
    // ftell has to be asked before rewind, while the position still equals the number of bytes
    // written.
    EXPECT_EQ(StreamSize(version), static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    TMaterial read;
    ASSERT_TRUE(read.ReadFromStream(file, version));
    std::fclose(file);
    // Up to 201904 the grade's base number stands there; without a pipeline there is none.
    EXPECT_EQ(version <= 201904 ? 0 : 2, read.MatDB);
    // The 12 stored bytes are all letters and leave no room for a terminating zero, so this
    // comparison passes only if the reader ends the string itself.
    EXPECT_STREQ("ABCDEFGHIJKL", read.MatName);  // 12 characters reach the file
    EXPECT_EQ(10.0f, read.Tau1);
    EXPECT_EQ(20.0f, read.Tau2);
    EXPECT_EQ(block.Puass, read.Puass);
    EXPECT_EQ(block.J2, read.J2);
    EXPECT_EQ(version >= 202305 ? block.XIP : 0.0f, read.XIP);
    EXPECT_EQ(version >= 201805 ? block.MatReserve : 0.0f, read.MatReserve);
    EXPECT_EQ(0, read.PolymerFlag);
    EXPECT_EQ(0.0f, read.Ep);  // not stored for steels
}

// The releases lie on both sides of the layout changes: 201705 comes before MatReserve, 201805
// starts it, 202110 is the last with the extra word and 202111 the first without it, and 202305
// starts XIP. The first two also fall under the old rule for the base number, which ends with
// 201904.
INSTANTIATE_TEST_SUITE_P(Releases, MaterialStreamTest, testing::Values(201705, 201805, 202110, 202111, 202305, 202505));

// The record's words in the file's own order: a swap written and read alike
// would pass a round trip.
TEST(MaterialTest, RecordWordsInFileOrder)
{
    // Builds the expected words by hand and compares them with the raw file, so the reader plays
    // no part. The values start at 1000 and rise by one, which lets a failed comparison show which
    // field stands in the wrong place.
    TMaterial block;
    block.MatDB = 3;
    block.MatType = 2;
    std::strcpy(block.MatName, "Ст20");
    char* first = reinterpret_cast<char*>(&block.Er);
    for (int i = 0; first + 4 * i < reinterpret_cast<char*>(&block.Puass) + 4; ++i) {
        const float value = 1000.0f + static_cast<float>(i);
        std::memcpy(first + 4 * i, &value, 4);
    }
    const TMaterial& m = block;
    // The three lists are the runs of floats between the words that are not plain floats: after
    // head comes the extra word of releases up to 202110, after middle the material type. Their
    // lengths of 6, 8 and 38 are the 24, 32 and 38 * 4 bytes in StreamSize.
    const std::vector<const float*> head = {&m.Er, &m.Ex, &m.Rpt, &m.Rmt, &m.Rmtt, &m.Sigm1};
    const std::vector<const float*> middle = {&m.Sigx, &m.SigD, &m.Slim, &m.AT, &m.Zx, &m.Zr, &m.Ax, &m.Ar};
    // This order differs from a simple listing in places: A1 is followed by A2 and not by B1, and
    // Tau2 comes before Tau1. Sorting the list would break the comparison with the file.
    const std::vector<const float*> tail = {
        &m.Beta, &m.Delm, &m.Xi,   &m.Rptg, &m.Rmtg, &m.GG,  &m.R1n,  &m.R2n, &m.R1i,  &m.R2i, &m.R1x,
        &m.R2x,  &m.Puass, &m.A1,  &m.A2,   &m.B1,   &m.B2,  &m.G1,   &m.G2,  &m.J1,   &m.J2,  &m.K1,
        &m.K2,   &m.K3,   &m.K4,   &m.R1d,  &m.R1p,  &m.R21, &m.R202, &m.R21x, &m.R202x, &m.Rp, &m.Ebt,
        &m.Eb20, &m.R1c,  &m.R2c,  &m.Tau2, &m.Tau1};
    // A pipeline left in place could supply a base number for release 201705, where the expected
    // first word is 0.
    CurrentPipeline = nullptr;
    // Release 202505 has both trailing values and no extra word, 202110 has the extra word and
    // MatReserve, and 201705 has the extra word alone.
    for (const int version : {202505, 202110, 201705}) {
        std::vector<std::int32_t> expected;
        auto bits = [&](const float* value) { expected.push_back(BitsOf(*value)); };
        expected.push_back(version <= 201904 ? 0 : 3);  // no pipeline: no base number
        // The name takes one byte for each character, so four bytes fill the first of the three
        // words, and the other two have to reach the file as zeros.
        std::int32_t name[3] = {};
        std::memcpy(name, "Ст20", 4);
        expected.insert(expected.end(), name, name + 3);
        for (const float* value : head)
            bits(value);
        if (version <= 202110)
            expected.push_back(0);
        for (const float* value : middle)
            bits(value);
        expected.push_back(2);
        for (const float* value : tail)
            bits(value);
        if (version >= 202305)
            bits(&m.XIP);
        if (version >= 201805)
            bits(&m.MatReserve);

        std::FILE* file = std::tmpfile();
        block.WriteToStream(file, version);
        // Sized from the file itself, so a record with too many or too few words also fails, as
        // vectors of different length are unequal.
        std::vector<std::int32_t> words(static_cast<std::size_t>(std::ftell(file)) / 4);
        std::rewind(file);
        ASSERT_EQ(words.size(), std::fread(words.data(), 4, words.size(), file));
        std::fclose(file);
        EXPECT_EQ(expected, words) << version;
    }
}

TEST(MaterialTest, PolymerKeepsItsCreepModulusInTheColdPlace)
{
    // The record has one place for Ex and Ep. Writing a polymer puts Ep there and into Ex as well,
    // so Ex goes from 1 to 950 in the written block, and reading fills both from that place.
    // PolymerFlag has no word of its own in the record, so the reader has to work it out.
    TMaterial block;
    block.MatType = 6;
    block.PolymerFlag = 1;
    block.Ex = 1.0f;
    block.Ep = 950.0f;
    std::FILE* file = std::tmpfile();
    block.WriteToStream(file, 202505);
    EXPECT_EQ(950.0f, block.Ex);  // the block agrees with its file
    EXPECT_EQ(950.0f, block.Ep);
    std::rewind(file);
    TMaterial read;
    ASSERT_TRUE(read.ReadFromStream(file, 202505));
    std::fclose(file);
    EXPECT_EQ(950.0f, read.Ex);
    EXPECT_EQ(950.0f, read.Ep);
    EXPECT_EQ(1, read.PolymerFlag);
}

TEST(MaterialTest, ShortRecordKeepsTheBlock)
{
    // Leaves out the last two bytes, so that 234 of 236 remain and the final float is cut in half.
    // Nearly the whole record can be read before the failure, yet Er and MatDB must keep their
    // values: the reader may not fill the block as it goes.
    std::FILE* file = std::tmpfile();
    Filled().WriteToStream(file, 202505);
    std::rewind(file);
    std::vector<char> bytes(StreamSize(202505) - 2);
    ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    TMaterial block;
    block.Er = 5.0f;
    EXPECT_FALSE(block.ReadFromStream(file, 202505));
    std::fclose(file);
    EXPECT_EQ(5.0f, block.Er);
    EXPECT_EQ(0, block.MatDB);
}

TEST(MaterialTest, OldReleasesStoreTheBaseRecordNumber)
{
    // The grade with Code 77 is second in the list, so its number is 2. Up to 201904 the file gets
    // the grade's Code, from 201905 the number itself; a number past the end of the list, such as
    // 3, or a zero is stored as 0.
    TPipeline pipeline(1);
    auto* grade = new TMat(1);
    grade->Code = 77;
    pipeline.Materials.Append(new TMat(1));
    pipeline.Materials.Append(grade);
    TMaterial block;
    for (auto [number, version, stored] : {std::tuple{2, 201904, 77}, {2, 201905, 2}, {3, 201904, 0}, {0, 201904, 0}}) {
        block.MatDB = number;
        std::FILE* file = std::tmpfile();
        block.WriteToStream(file, version, &pipeline);
        std::rewind(file);
        // Starts at a value that none of the cases expects, so a word that was not read cannot
        // pass for a right one.
        std::int32_t first = -5;
        ASSERT_EQ(1u, std::fread(&first, 4, 1, file));
        std::fclose(file);
        EXPECT_EQ(stored, first) << number << " " << version;
    }
}

TEST(MaterialTest, LongNameSurvivesCopiesAndUndo)
{
    // Copies within memory keep all 20 characters; the limit of 12 belongs to the file record.
    const TMaterial source = Filled();
    TMaterial copy;
    copy.Assign(source);
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRST", copy.MatName);
    TMaterial target;
    TUndoRecord undo;
    // Recording comes before assigning, since the entries must hold the old contents. Restoring
    // them has to bring back the image of a new block byte for byte.
    EXPECT_TRUE(target.RecordChanges(source, &undo));
    target.AssignGivenValues(source);
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRST", target.MatName);
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(0, std::memcmp(Image(TMaterial()).data(), Image(target).data(), TMaterial::PackedSize));
}

TEST(MaterialTest, MergingMakesDifferingValuesNotGiven)
{
    // The template starts as a copy of one block and is merged with the other: GG is 0 in one and
    // 150 in the other and becomes not given, while Puass is 0.3 in both and stays. A value not
    // given counts as no difference, is not recorded and is not assigned, so both blocks keep
    // their own GG.
    TMaterial a;
    TMaterial b;
    b.GG = 150.0f;
    TMaterial templ;
    templ.Assign(a);
    templ.MergeCommon(b);
    EXPECT_EQ(NotGiven, BitsOf(templ.GG));
    EXPECT_EQ(0.3f, templ.Puass);
    EXPECT_FALSE(templ.DiffersGiven(a));
    EXPECT_FALSE(templ.DiffersGiven(b));
    TUndoRecord undo;
    EXPECT_FALSE(b.RecordChanges(templ, &undo));
    b.AssignGivenValues(templ);
    a.AssignGivenValues(templ);
    EXPECT_EQ(150.0f, b.GG);
    EXPECT_EQ(0.0f, a.GG);
    // A name has no NaN to stand for "not given"; a line feed as its first character does that
    // job, and assigning such a name leaves the target's text alone.
    std::strcpy(b.MatName, "X");
    templ.MergeCommon(b);
    EXPECT_EQ('\n', templ.MatName[0]);
    a.AssignGivenValues(templ);
    EXPECT_STREQ("", a.MatName);
    b.Er = 7.0f;
    EXPECT_TRUE(b.DiffersGiven(a));
}

TEST(MaterialTest, UndoRestoresExactlyTheChangedFields)
{
    TMaterial block;
    block.Rmt = 400.0f;
    std::strcpy(block.MatName, "X");
    TMaterial templ;
    templ.SetUndefined();
    templ.Ebt = 0.5f;
    templ.K1 = 1.4f;
    templ.Rmt = 400.0f;  // equal: nothing to record
    TUndoRecord undo;
    EXPECT_TRUE(block.RecordChanges(templ, &undo));
    // Ebt, K1 and the name, whose text differs from the template's even
    // though the template does not give it.
    ASSERT_EQ(3, undo.GetEntryCount());
    // The sizes are sorted because the order of the entries is not what is tested: two floats of 4
    // bytes and the name of 40.
    std::vector<std::size_t> sizes;
    for (const TUndoEntry* entry : undo.GetEntries())
        sizes.push_back(entry->GetSize());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ((std::vector<std::size_t>{4, 4, 40}), sizes);
    block.AssignGivenValues(templ);
    EXPECT_EQ(0.5f, block.Ebt);
    EXPECT_EQ(1.4f, block.K1);
    EXPECT_STREQ("X", block.MatName);
    // Rmt equalled the template's value, so no entry was made for it and restoring must leave the
    // 410 in place.
    block.Rmt = 410.0f;  // a later change that is no part of this step
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(0.0f, block.Ebt);
    EXPECT_EQ(1.0f, block.K1);
    EXPECT_EQ(410.0f, block.Rmt);
    EXPECT_STREQ("X", block.MatName);

    // A template with only the name not given still records the name alone.
    TMaterial named;
    std::strcpy(named.MatName, "X");
    TMaterial unnamed;
    unnamed.Assign(named);
    unnamed.MatName[0] = '\n';
    TUndoRecord nameOnly;
    EXPECT_TRUE(named.RecordChanges(unnamed, &nameOnly));
    ASSERT_EQ(1, nameOnly.GetEntryCount());
    EXPECT_EQ(40u, nameOnly.GetEntries().First()->GetSize());
}

TEST(MaterialTest, ClassNames)
{
    // A class is an index from 0, so with a count of 8 the last one is 7. An index outside the
    // range gives an empty name under 702 and 202, but under norm 4 the class 5 still reads as
    // austenitic. The reverse search depends on the norm and on letter case, and answers 0 for an
    // unknown or null name, the same number as the first class.
    EXPECT_EQ(8, MaterialClassCount(202));
    EXPECT_EQ(3, MaterialClassCount(702));
    EXPECT_EQ(2, MaterialClassCount(4));
    EXPECT_TEXT_EQ("", MaterialClassName(702, 5));
    EXPECT_TEXT_EQ("Аустенитная сталь", MaterialClassName(4, 5));
    EXPECT_TEXT_EQ("Неаустенитная сталь", MaterialClassName(1, 0));
    EXPECT_TEXT_EQ("Полимерный материал (тип 2)", MaterialClassName(202, 7));
    EXPECT_TEXT_EQ("", MaterialClassName(202, -1));
    EXPECT_EQ(2, MaterialClassFromName(702, "Аустенитная сталь"));
    EXPECT_EQ(1, MaterialClassFromName(3, "Аустенитная сталь"));
    EXPECT_EQ(0, MaterialClassFromName(3, "аустенитная сталь"));
    EXPECT_EQ(0, MaterialClassFromName(3, nullptr));
}

// The block against grades of a small base.
class MaterialGradeTest : public CMaterialBaseTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because it creates the folder and points the program at
        // it before a grade is loaded.
        CMaterialBaseTest::SetUp();
        Pipeline = std::make_unique<TPipeline>(0);
        CurrentPipeline = Pipeline.get();
    }
    void TearDown() override
    {
        // Pipeline is a member and is destroyed only after TearDown, with the fixture; without
        // this line the global pointer would dangle into the next test.
        CurrentPipeline = nullptr;
        CMaterialBaseTest::TearDown();
    }

    // A grade of the given norm from a one-grade base; its number in the list is 1.
    TMat* AddGrade(int norm, const char* folder, std::initializer_list<const char*> fields,
                   const std::vector<std::vector<std::string>>& rows, int materialClass = 0)
    {
        // Folder creates the directory, which must exist before the tables are written. The record
        // in stlabel.dbf names g.dbf as the grade's own table and carries the material class in
        // TYPE.
        const std::string path = Folder(folder);
        EXPECT_TRUE(WriteTestTable(path + "/stlabel.dbf", GradeListFields(),
                                   {{"Ст20", "ГОСТ 1050", "g.dbf", "", std::to_string(materialClass), "1"}}));
        EXPECT_TRUE(WriteTestTable(path + "/g.dbf", NumberFields(fields), rows));
        // Norm 202 also gets a table of factors. Its one record has TYPE 2, which fits class 7,
        // named "тип 2"; A1, B1, G1 and J1 are 1 to 4, A2 to J2 are 5 to 8, and K1 to K4 are 1.1
        // to 1.4.
        if (norm == 202) {
            EXPECT_TRUE(WriteTestTable(path + "/KOEFF.DBF", FactorFields(),
                                       {{"1", "2", "1", "2", "3", "4", "5", "6", "7", "8", "1.1", "1.2", "1.3", "1.4"}}));
        }
        // The tables must be complete by now, as loading reads them. NormCode is set along with
        // the grade because the block's update depends on it.
        auto* grade = TMat::CreateForNorm(norm);
        grade->Code = 1;
        EXPECT_TRUE(grade->LoadFromDatabase(1));
        Pipeline->Materials.Append(grade);
        Pipeline->NormCode = norm;
        return grade;
    }

    std::unique_ptr<TPipeline> Pipeline;
};

TEST_F(MaterialGradeTest, NumberWithoutGradeChangesNothing)
{
    // Number 0 means no grade is chosen and counts as success, while 3 names a grade that the
    // empty list does not have and is reported as a failure.
    TMaterial block;
    block.MatDB = 0;
    EXPECT_TRUE(block.UpdateFromGrade(20, 100, 20, 100000));
    block.MatDB = 3;
    block.Er = 9.0f;
    EXPECT_FALSE(block.UpdateFromGrade(20, 100, 20, 100000));
    EXPECT_EQ(9.0f, block.Er);
    EXPECT_FALSE(block.MatchesDatabase(0, 20, 100, 20, 100000));
}

TEST_F(MaterialGradeTest, Norm2FillsItsOwnValuesOnly)
{
    AddGrade(2, "MATERIALS/OIL", {"T", "E", "RPT", "RMT", "RMTT", "AT", "BETA", "SLIM", "XI", "DELTA", "NU"},
             {{"20", "200000", "250", "400", "300", "1", "11", "150", "1", "0", "0.3"},
              {"200", "190000", "200", "380", "280", "0.9", "12", "140", "0.8", "0.1", "0"}});
    TMaterial block;
    block.MatDB = 1;
    // The negative marks cannot come from the table, so a field that is still negative afterwards
    // was not written.
    block.Rpt = -1.0f, block.Rmtt = -2.0f, block.Rptg = -3.0f, block.Rmtg = -4.0f, block.GG = -5.0f;
    ASSERT_TRUE(block.UpdateFromGrade(20, 200, 20, 100000));
    EXPECT_TEXT_EQ("Ст20", block.MatName);
    EXPECT_EQ(200000.0f, block.Ex);
    EXPECT_EQ(190000.0f, block.Er);
    EXPECT_EQ(140.0f, block.Slim);
    EXPECT_EQ(0.9f, block.AT);
    EXPECT_EQ(380.0f, block.Rmt);
    EXPECT_EQ(12.0f, block.Beta);
    EXPECT_EQ(0.8f, block.Xi);
    EXPECT_EQ(0.3f, block.Puass);  // the Poisson column is 0 at this temperature
    for (float untouched : {block.Rpt, block.Rmtt, block.Rptg, block.Rmtg, block.GG})
        EXPECT_GT(0.0f, untouched);
}

TEST_F(MaterialGradeTest, Norm0TakesDesignAndTestValues)
{
    AddGrade(0, "materials/aes", {"T", "E", "RPT", "RMT", "RMTT", "BETA", "XI", "DELTA", "NU"},
             {{"20", "200000", "250", "400", "300", "11", "1", "0", "0.28"},
              {"300", "180000", "200", "360", "260", "13", "0.8", "0.2", "0.3"}});
    // The temperatures are, in order, the one for Ex, the operating one and the test one. 160 lies
    // half way from 20 to 300, so Er is 190000 and Rpt is (250 + 200) / 2 = 225, while Rptg and
    // Rmtg come straight from the row at 300.
    TMaterial block;
    block.MatDB = 1;
    ASSERT_TRUE(block.UpdateFromGrade(20, 160, 300, 0));
    EXPECT_EQ(200000.0f, block.Ex);
    EXPECT_FLOAT_EQ(190000.0f, block.Er);
    EXPECT_FLOAT_EQ(225.0f, block.Rpt);
    EXPECT_FLOAT_EQ(380.0f, block.Rmt);
    EXPECT_FLOAT_EQ(280.0f, block.Rmtt);
    EXPECT_FLOAT_EQ(0.29f, block.Puass);
    EXPECT_EQ(200.0f, block.Rptg);
    EXPECT_EQ(360.0f, block.Rmtg);
    EXPECT_TRUE(block.MatchesDatabase(0, 20, 160, 300, 0));
    block.Rmtg += 1.0f;
    EXPECT_FALSE(block.MatchesDatabase(0, 20, 160, 300, 0));
    block.Rmtg -= 1.0f;
    std::strcpy(block.MatName, "ст20");  // the name is compared ignoring case
    EXPECT_TRUE(block.MatchesDatabase(0, 20, 160, 300, 0));
    block.MatType = 1;
    EXPECT_FALSE(block.MatchesDatabase(0, 20, 160, 300, 0));
}

TEST_F(MaterialGradeTest, Norm1TakesAllowableStressesForTheResource)
{
    AddGrade(1, "MATERIALS/TES",
             {"T", "E", "BETA", "XI", "DELTA", "SIG1", "SIG2", "SIG3", "SIG4", "SIG5", "NU"},
             {{"20", "200000", "11", "1", "0", "150", "140", "130", "120", "110", "0.3"},
              {"300", "180000", "13", "0.8", "0.2", "120", "100", "95", "90", "85", "0.3"}});
    // The last argument is the resource. 150000 falls half way between SIG2 and SIG3: (140 + 130)
    // / 2 = 135 at 20 degrees and (100 + 95) / 2 = 97.5 at 300. The same block no longer matches
    // when asked for 200000.
    TMaterial block;
    block.MatDB = 1;
    ASSERT_TRUE(block.UpdateFromGrade(20, 300, 20, 150000));
    EXPECT_FLOAT_EQ(135.0f, block.Sigx);
    EXPECT_FLOAT_EQ(97.5f, block.SigD);
    EXPECT_FLOAT_EQ(135.0f, block.GG);
    EXPECT_TRUE(block.MatchesDatabase(1, 20, 300, 20, 150000));
    EXPECT_FALSE(block.MatchesDatabase(1, 20, 300, 20, 200000));
}

// Norm 7 takes its yield and tensile values from RPT and RMT and adds the
// reduction of area and the elongation; the values at 160 degrees lie half
// way between the rows at 20 and 300.
TEST_F(MaterialGradeTest, Norm7TakesYieldTensileAreaAndElongation)
{
    AddGrade(7, "MATERIALS/SVD", {"T", "E", "RPT", "RMT", "RMTT", "BETA", "XI", "DELTA", "NU", "Z", "A"},
             {{"20", "200000", "250", "400", "300", "11", "1", "0", "0.3", "60", "22"},
              {"300", "180000", "200", "360", "260", "13", "0.8", "0.2", "0.3", "50", "18"}});
    // RPT lands in R2x, R2n and R2i and RMT in R1x, R1n and R1i, for the first, operating and test
    // temperatures. Z and A are taken at the first two.
    TMaterial block;
    block.MatDB = 1;
    block.Rpt = -1.0f;
    block.Rmtt = -2.0f;
    ASSERT_TRUE(block.UpdateFromGrade(20, 160, 300, 0));
    EXPECT_EQ(250.0f, block.R2x);
    EXPECT_EQ(400.0f, block.R1x);
    EXPECT_EQ(60.0f, block.Zx);
    EXPECT_EQ(22.0f, block.Ax);
    EXPECT_FLOAT_EQ(225.0f, block.R2n);
    EXPECT_FLOAT_EQ(380.0f, block.R1n);
    EXPECT_FLOAT_EQ(55.0f, block.Zr);
    EXPECT_FLOAT_EQ(20.0f, block.Ar);
    EXPECT_EQ(200.0f, block.R2i);
    EXPECT_EQ(360.0f, block.R1i);
    EXPECT_EQ(-1.0f, block.Rpt);  // the design columns of norm 0 are not taken
    EXPECT_EQ(-2.0f, block.Rmtt);
    EXPECT_TRUE(block.MatchesDatabase(7, 20, 160, 300, 0));
    block.Ar += 1.0f;
    EXPECT_FALSE(block.MatchesDatabase(7, 20, 160, 300, 0));
}

// Norm 702: the mean long-term strength and creep limit at the operating
// temperature beside the yield and tensile values.
TEST_F(MaterialGradeTest, Norm702TakesItsLongTermValues)
{
    AddGrade(702, "MATERIALS/VD", {"T", "E", "PUASS", "BETA", "XI", "DELM", "R1", "R2", "R1D", "R1P"},
             {{"20", "200000", "0.28", "11", "1", "0", "500", "300", "0", "0"},
              {"420", "170000", "0.32", "14", "0.8", "0.2", "420", "220", "160", "120"}});
    TMaterial block;
    block.MatDB = 1;
    ASSERT_TRUE(block.UpdateFromGrade(20, 320, 120, 0));
    EXPECT_EQ(300.0f, block.R2x);
    EXPECT_EQ(500.0f, block.R1x);
    // 320 lies at three quarters from 20 to 420, 120 at one quarter.
    EXPECT_FLOAT_EQ(177500.0f, block.Er);
    // A zero in the first row counts as a real value when interpolating: R1d is three quarters of
    // the way from 0 to 160, which is 120.
    EXPECT_FLOAT_EQ(0.31f, block.Puass);
    EXPECT_FLOAT_EQ(240.0f, block.R2n);
    EXPECT_FLOAT_EQ(440.0f, block.R1n);
    EXPECT_FLOAT_EQ(120.0f, block.R1d);
    EXPECT_FLOAT_EQ(90.0f, block.R1p);
    EXPECT_FLOAT_EQ(280.0f, block.R2i);
    EXPECT_FLOAT_EQ(480.0f, block.R1i);
}

TEST_F(MaterialGradeTest, Norm202SteelWithoutPoissonFieldMatchesTheBase)
{
    AddGrade(202, "MATERIALS/OIL2",
             {"T", "E", "BETA", "XI", "DELM", "R1", "R2", "R21", "R202", "RMTT", "RP", "R1C", "R2C", "TAU1", "TAU2",
              "EPS", "SIG", "XIP"},
             {{"20", "206000", "11.6", "1", "0", "490", "325", "1", "2", "3", "4", "5", "6", "7", "8", "9", "170",
               "11"}});
    // With a single row and all temperatures at 20 nothing is interpolated. SIG feeds both SigD
    // and GG, and the missing PUASS column leaves 0.3, which the comparison with the base must
    // accept too.
    TMaterial block;
    block.MatDB = 1;
    ASSERT_TRUE(block.UpdateFromGrade(20, 20, 20, 0));
    EXPECT_EQ(11.6f, block.Beta);
    EXPECT_EQ(0.3f, block.Puass);
    EXPECT_EQ(490.0f, block.R1n);
    EXPECT_EQ(325.0f, block.R2x);
    EXPECT_EQ(170.0f, block.SigD);
    EXPECT_EQ(170.0f, block.GG);
    EXPECT_EQ(11.0f, block.XIP);
    EXPECT_EQ(0, block.PolymerFlag);
    EXPECT_TRUE(block.MatchesDatabase(202, 20, 20, 20, 0));
}

TEST_F(MaterialGradeTest, PolymerTakesItsFactors)
{
    AddGrade(202, "MATERIALS/OIL2", {"T", "BETA", "PUASS"}, {{"0", "200", "0.4"}, {"40", "220", "0"}}, 7);
    // Puass at 40 degrees is 0 in the table and 0.4 at 0, so the expected 0.3 is the default and
    // no table value. There is no E column, and Er keeps its mark.
    TMaterial block;
    block.MatDB = 1;
    block.Er = -1.0f;
    ASSERT_TRUE(block.UpdateFromGrade(0, 40, 0, 0));
    EXPECT_EQ(1, block.PolymerFlag);
    EXPECT_EQ(7, block.MatType);
    EXPECT_EQ(220.0f, block.Beta);
    EXPECT_EQ(0.3f, block.Puass);
    EXPECT_EQ(5.0f, block.A2);
    EXPECT_EQ(1.4f, block.K4);
    EXPECT_EQ(-1.0f, block.Er);
    EXPECT_TRUE(block.MatchesDatabase(202, 0, 40, 0, 0));
    // The factors take part in the comparison: K2 was 1.2 from the table.
    block.K2 = 1.0f;
    EXPECT_FALSE(block.MatchesDatabase(202, 0, 40, 0, 0));
    // Under another norm the same grade is no polymer.
    Pipeline->NormCode = 2;
    ASSERT_TRUE(block.UpdateFromGrade(0, 40, 0, 0));
    EXPECT_EQ(0, block.PolymerFlag);
}
} // namespace
