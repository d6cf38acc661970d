/*
 * Exercises TReducer through the project file of many releases, the byte buffer, the text data
 * file, the model check, template operations and named quantities. The storage tests give each of
 * the reducer's own fields a different number, write the object, read it into a new one and
 * compare what that format is able to carry. The own fields sit in the base TReducerAttrib, while
 * TSegment supplies a common part with its own record, size and check; several tests call the
 * TSegment version directly and subtract its result to isolate the reducer's share. The check
 * counters are global and are reset before a check is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "FittingTestSupport.h"
#include "FittingValues.h"
#include "Ground.h"
#include "QuantityInfo.h"
#include "Reducer.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Distinct own values and variant-1 values the record may carry.
void FillReducer(TReducer& r)
{
    r.Type = 2;
    r.Subtype = 1;
    // Counts up from 100 in the order of the list, so Dh1 is 100 and Wiso 113. Several tests spell
    // these numbers out, so reordering the list or adding to its middle breaks them.
    float k = 100.0f;
    for (float* value : {&r.Dh1, &r.S1, &r.Dh2, &r.S2, &r.C1, &r.C11, &r.C12, &r.C2, &r.C3, &r.V1, &r.V2, &r.Siso,
                         &r.Wmat, &r.Wiso})
        *value = k++;
    // Set although the project file and the buffer leave it out, so that a reader which did
    // restore it would be noticed.
    r.Length = 777.0f;
    // These fractions are exact in binary, so they can be compared with EXPECT_EQ after a round
    // trip.
    r.Loads[0].PipeNy = 3.25f;
    r.Loads[0].PipeQpro = 4.5f;
    r.Loads[0].PipeQ1 = 5.5f;
    r.Loads[0].PipeQ2 = 6.5f;
    r.Loads[0].PipeQ3 = 7.5f;
}

class ReducerTest : public FittingTest {};

// --- project file ---

struct TReleaseCase {
    int Version;
    bool TypeWord;     // Type (and Subtype) stored
    bool Weights;      // Siso, C1, Qpro, Wiso
    bool Allowances;   // C11 .. V2, Ny
    bool Loads;        // Q1 .. Q3
    bool OwnS2;        // S2 stored in its own right
    bool VariantValues;
};

TEST_F(ReducerTest, ProjectRecordCarriesWhatEachReleaseHolds)
{
    // The rows sit on both sides of each change of layout. VariantValues turns false again at
    // 202111 because the load values then travel in the common record and no longer among the
    // reducer's own words.
    const TReleaseCase cases[] = {
        {200805, false, false, false, false, false, false}, {200806, true, true, false, false, false, true},
        {201007, true, true, false, false, false, true},    {201008, true, true, false, false, false, true},
        {201009, true, true, false, false, false, true},    {201010, true, true, false, false, true, true},
        {201606, true, true, false, false, true, true},     {201705, true, true, true, false, true, true},
        {202005, true, true, true, true, true, true},       {202110, true, true, true, true, true, true},
        {202111, true, true, true, false, true, false},     {202505, true, true, true, false, true, false},
    };
    for (const TReleaseCase& c : cases) {
        SCOPED_TRACE(c.Version);
        TReducer written;
        FillReducer(written);
        TScratchFile file;
        written.WriteToStream(file.File, c.Version);
        file.Rewind();
        TReducer read;
        // An untouched reducer supplies the expected value wherever a release does not store Qpro
        // or Ny.
        const TReducer defaults;
        ASSERT_TRUE(read.ReadFromStream(file.File, c.Version));
        // Reading one byte more must hit the end of the file. A reader that consumed too little
        // would leave the next record in a project misaligned, even if all the values here looked
        // right.
        EXPECT_EQ(std::fgetc(file.File), EOF) << "the reader takes what the writer wrote";

        EXPECT_EQ(written.Dh1, read.Dh1);
        EXPECT_EQ(written.S1, read.S1);
        EXPECT_EQ(written.Dh2, read.Dh2);
        EXPECT_EQ(written.Wmat, read.Wmat);
        // Releases before 201010 give the second wall the thickness of the first: 103 is written,
        // but 201009 reads back 101.
        EXPECT_EQ(c.OwnS2 ? written.S2 : written.S1, read.S2);
        // Without a stored type the result is type 1, subtype 0, not the 2 and 1 that were set.
        EXPECT_EQ(c.TypeWord ? 2 : 1, read.Type);
        EXPECT_EQ(c.TypeWord ? 1 : 0, read.Subtype);
        EXPECT_EQ(c.Weights ? written.Siso : 0.0f, read.Siso);
        EXPECT_EQ(c.Weights ? written.C1 : 0.0f, read.C1);
        EXPECT_EQ(c.Weights ? written.Wiso : 0.0f, read.Wiso);
        for (auto field : {&TReducer::C11, &TReducer::C12, &TReducer::C2, &TReducer::C3, &TReducer::V1,
                           &TReducer::V2})
            EXPECT_EQ(c.Allowances ? written.*field : 0.0f, read.*field);
        // From 202111 the common record carries every load record whole.
        const bool whole = c.Version >= 202111;
        // The condition groups as (whole || ...) ? a : b. For 202110 whole is false, but weights
        // and variant values are both stored, so 4.5 is expected; for 200805 neither holds and the
        // default remains.
        EXPECT_EQ(whole || (c.Weights && c.VariantValues) ? 4.5f : defaults.Loads[0].PipeQpro,
                  read.Loads[0].PipeQpro);
        EXPECT_EQ(whole || (c.Allowances && c.VariantValues) ? 3.25f : defaults.Loads[0].PipeNy,
                  read.Loads[0].PipeNy);
        EXPECT_EQ(whole || c.Loads ? 5.5f : 0.0f, read.Loads[0].PipeQ1);
        EXPECT_EQ(whole || c.Loads ? 7.5f : 0.0f, read.Loads[0].PipeQ3);
        EXPECT_EQ(0.0f, read.Length) << "the length is never stored";
    }
}

TEST_F(ReducerTest, ProjectRecordSizeBeforeTheCommonRecord)
{
    // Release 200806 adds one type word, Siso, C1, Qpro and Wiso to the first five words, giving
    // 10. From 201008 the type and subtype take a word each, giving 11.
    const struct {
        int Version;
        long Words;
    } cases[] = {{200805, 5}, {200806, 10}, {201007, 10}, {201008, 11}, {201605, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TReducer r;
        TScratchFile file;
        r.WriteToStream(file.File, c.Version);
        EXPECT_EQ(4 * c.Words, file.Size());
    }
}

TEST_F(ReducerTest, CurrentRecordIsTheCommonRecordAndSixteenWords)
{
    TReducer r;
    TScratchFile whole;
    TScratchFile common;
    r.WriteToStream(whole.File, 202505);
    // The qualified name bypasses the override, so only the common part is written and the
    // difference in size is the reducer's own.
    r.TSegment::WriteToStream(common.File, 202505);
    EXPECT_EQ(common.Size() + 16 * 4, whole.Size());
}

// The words after the common record, each in its place. FillReducer: Dh1
// 100, S1 101, Dh2 102, S2 103, C1 104, C11 105, C12 106, C2 107, C3 108,
// V1 109, V2 110, Siso 111, Wmat 112, Wiso 113, Type 2, Subtype 1; first
// variant Ny 3.25, Qpro 4.5, Q1 5.5, Q2 6.5, Q3 7.5.
TEST_F(ReducerTest, RecordEntriesLieInTheirOrder)
{
    // Short names that keep the word lists readable: one gives the word of a float, the other that
    // of an integer.
    auto f = RealWord;
    auto i = IntWord;
    // Wmat comes fifth, ahead of the type, and Siso precedes the C values, so the file order
    // differs from the order in FillReducer. The 202110 list is the same sixteen words plus five
    // from the first variant: Ny and Qpro before Wiso, Q1 to Q3 after it.
    const struct {
        int version;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {202505, {f(100), f(101), f(102), f(103), f(112), i(2), i(1), f(111), f(104), f(105), f(106), f(107), f(108),
                  f(109), f(110), f(113)}},
        {202110, {f(100), f(101), f(102), f(103), f(112), i(2), i(1), f(111), f(104), f(105), f(106), f(107), f(108),
                  f(109), f(110), f(3.25f), f(4.5f), f(113), f(5.5f), f(6.5f), f(7.5f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TReducer r;
        FillReducer(r);
        ExpectWordsAfterCommonRecord(r, c.version, c.words);
    }
}

// The one type word of releases 200806 to 201007.
TEST_F(ReducerTest, OldTypeCodesReadBackAsWritten)
{
    for (std::int32_t type : {1, 2})
        for (std::int32_t subtype : {0, 1}) {
            SCOPED_TRACE(testing::Message() << type << "/" << subtype);
            TReducer written;
            written.Type = type;
            written.Subtype = subtype;
            TScratchFile file;
            written.WriteToStream(file.File, 201007);
            const std::vector<char> bytes = file.Bytes();
            std::int32_t code;
            // Five 4-byte words precede the type word, so it starts at byte 20. Type 2 with
            // subtype 1 is stored there as 21.
            std::memcpy(&code, bytes.data() + 20, 4);
            EXPECT_EQ(type * 10 + subtype, code);
            TReducer read;
            ASSERT_TRUE(read.ReadFromStream(file.File, 201007));
            EXPECT_EQ(type, read.Type);
            EXPECT_EQ(subtype, read.Subtype);
        }
}

TEST_F(ReducerTest, OtherOldTypeCodesFollowTheOldRule)
{
    // None of these codes is one the writer makes for types 1 and 2. All of them decode to type 2,
    // and the subtype is 1 just where the code divided by 10, dropping the fraction, is not zero:
    // -9 gives 0, -10 gives 1, 15 gives 1.
    const struct {
        std::int32_t Code, Type, Subtype;
    } cases[] = {{1, 2, 0}, {0, 2, 0}, {-9, 2, 0}, {-10, 2, 1}, {15, 2, 1}, {9, 2, 0}, {12, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Starting from -1 shows that the decoder sets both outputs for every code.
        std::int32_t type = -1, subtype = -1;
        DecodeReducerType(c.Code, type, subtype);
        EXPECT_EQ(c.Type, type);
        EXPECT_EQ(c.Subtype, subtype);
    }
    // Encoding is plain arithmetic even for type 0. Since code 0 decodes as 2/0, a reducer of type
    // 0 would not come back as it was.
    EXPECT_EQ(0, EncodeReducerType(0, 0));
    EXPECT_EQ(20, EncodeReducerType(2, 0));
}

TEST_F(ReducerTest, ShortRecordFailsAndKeepsTheValues)
{
    TReducer written;
    FillReducer(written);
    TScratchFile file;
    written.WriteToStream(file.File, 202505);
    std::vector<char> bytes = file.Bytes();
    // Drops the last word and half of the one before it, so the read fails only near its end,
    // after most fields have been seen.
    bytes.resize(bytes.size() - 6);
    file.SetBytes(bytes);
    TReducer read;
    // Both differ from the written 100 and 2. They survive only if the reader stores nothing until
    // the whole record has been read.
    read.Dh1 = 57.0f;
    read.Type = 1;
    EXPECT_FALSE(read.ReadFromStream(file.File, 202505));
    EXPECT_EQ(57.0f, read.Dh1);
    EXPECT_EQ(1, read.Type);
}

TEST_F(ReducerTest, VariantValuesNeedAVariantRecord)
{
    TReducer r;
    // The 202110 record takes Ny, Qpro and Q1 to Q3 from the first variant. With no variant,
    // writing throws and reading answers false.
    r.SetVariantCount(0);
    TScratchFile file;
    EXPECT_THROW_TEXT(r.WriteToStream(file.File, 202110), "Нарушение дипазона");
    EXPECT_FALSE(r.ReadFromStream(file.File, 202110));
    // The current release keeps no variant value in the record.
    TScratchFile current;
    r.WriteToStream(current.File, 202505);
    current.Rewind();
    EXPECT_TRUE(r.ReadFromStream(current.File, 202505));
}

// --- byte buffer ---

TEST_F(ReducerTest, BufferRoundTripCarriesSixteenValues)
{
    // Two variants, so that the load value set below in the second one shows whether the common
    // part of the buffer carries more than the first.
    UsePipeline(1, 2);
    TReducer written;
    FillReducer(written);
    written.Loads[1].P = 1.5f;
    // The reducer adds sixteen 4-byte values, 64 bytes, to the common part.
    ASSERT_EQ(written.TSegment::GetDataSize() + 64, written.GetDataSize());
    std::vector<char> buffer(static_cast<std::size_t>(written.GetDataSize()));
    char* out = buffer.data();
    written.SaveToBuffer(out);
    EXPECT_EQ(buffer.data() + buffer.size(), out);

    TReducer read;
    const char* in = buffer.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(buffer.data() + buffer.size(), in);
    // Copies just the attribute base out of the reducer. Its length is then cleared, because the
    // buffer does not carry it and the new reducer holds 0.
    TReducerAttrib expected = written;
    expected.Length = 0.0f;
    // Compares all attribute bytes at once, so a field added to TReducerAttrib but forgotten in
    // the buffer code fails here once FillReducer sets it.
    EXPECT_EQ(0, std::memcmp(&expected, static_cast<TReducerAttrib*>(&read), sizeof expected));
    EXPECT_EQ(1.5f, read.Loads[1].P);
}

// --- data file ---

TEST_F(ReducerTest, DatBlockReadsBackUnderEachNormGroup)
{
    for (int norm : {1, 7, 202, 302, 702}) {
        SCOPED_TRACE(norm);
        UsePipeline(norm, 2);
        TReducer* written = PlaceOnRun<TReducer>({0.0f, 0.0f});
        FillReducer(*written);
        written->Type = 2;
        // Values in the second variant show that the index on the load lines is written and
        // honoured, not just the first record filled.
        written->Loads[1].PipeQpro = 9.0f;
        written->Loads[1].PipeQ2 = 8.0f;
        TReducer* read = new TReducer();
        // The reader is put on a run of its own, so both reducers have a place and neither
        // replaces the other.
        auto* other = MakeRun({0.0f, 0.0f}, {});
        other->SetSectionSegment(0, read);
        std::string text;
        ASSERT_TRUE(ReadBackDat(*written, *read, 1, &text));

        // Position 0 means that the text begins with this line; the later searches accept any
        // place.
        EXPECT_EQ(0u, text.find("REDUCER,0,1\n"));
        EXPECT_NE(std::string::npos, text.find("\nTYPE,2\n"));
        EXPECT_NE(std::string::npos, text.find("\nDH,100,102,\n"));
        EXPECT_NE(std::string::npos, text.find("\nS,101,103,\n"));
        EXPECT_NE(std::string::npos, text.find("\nWMAT,112\nWISO,113\nSISO,111\nEND\n"));
        // The norm group decides which allowances are written. Groups 1 and 7 get the single C1,
        // 202 and 302 the separate values beginning with C11, 302 alone also V2, and 702 none of
        // these.
        const bool c1 = norm != 202 && norm != 302 && norm != 702;
        const bool split = norm == 202 || norm == 302;
        EXPECT_EQ(c1, text.find("\nC1,") != std::string::npos);
        EXPECT_EQ(split, text.find("\nC11,") != std::string::npos);
        EXPECT_EQ(norm == 302, text.find("\nv2,") != std::string::npos);

        EXPECT_EQ(2, read->Type);
        for (auto field : {&TReducer::Dh1, &TReducer::S1, &TReducer::Dh2, &TReducer::S2, &TReducer::Wmat,
                           &TReducer::Wiso, &TReducer::Siso})
            EXPECT_EQ(written->*field, read->*field);
        // A value the norm group leaves out of the text stays at the new reducer's 0, although the
        // written object holds 104 for C1.
        EXPECT_EQ(c1 ? written->C1 : 0.0f, read->C1);
        EXPECT_EQ(split ? written->C11 : 0.0f, read->C11);
        EXPECT_EQ(split ? written->V1 : 0.0f, read->V1);
        EXPECT_EQ(norm == 302 ? written->V2 : 0.0f, read->V2);
        EXPECT_EQ(9.0f, read->Loads[1].PipeQpro);
        EXPECT_EQ(8.0f, read->Loads[1].PipeQ2);
    }
}

TEST_F(ReducerTest, DatReadingRefusesBadLines)
{
    TReducer* r = PlaceOnRun<TReducer>({0.0f, 0.0f});
    // A malformed line and an index outside the variants both throw, each with its own message.
    // The last field of the WPRO and Q lines is the variant index, here 3 and -1.
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"NM,0.5\nEND\n", "Ошибка в дат-файле"},
        {"WPRO,1.5,3\nEND\n", "Нарушение дипазона"},
        {"Q,1,2,3,-1\nEND\n", "Нарушение дипазона"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TScratchFile file;
        std::fputs(c.Text, file.File);
        file.Rewind();
        EXPECT_THROW_TEXT(r->ReadDatRecords(file.File), c.Error);
    }
    // Input that stops before END is answered with false and not with an exception, and so is a
    // null file.
    TScratchFile unfinished;
    std::fputs("DH,1,2\n", unfinished.File);
    unfinished.Rewind();
    EXPECT_FALSE(r->ReadDatRecords(unfinished.File));
    EXPECT_FALSE(r->ReadDatRecords(nullptr));
}

TEST_F(ReducerTest, DatSoilLinesGoToTheStartSection)
{
    TReducer* r = PlaceOnRun<TReducer>({0.0f, 0.0f});
    TScratchFile file;
    // Soil lines may stand inside a reducer's block. They do not become reducer values but a
    // TGround element on the section where the reducer starts.
    std::fputs("ground,1,\nH_tr,1500,1600\nEND\n", file.File);
    file.Rewind();
    ASSERT_TRUE(r->ReadDatRecords(file.File));
    TGround* ground = nullptr;
    // Keeps the first TGround met and passes over elements of other kinds.
    for (TElement* e : run->GetSection(0)->Elements)
        ground = ground != nullptr ? ground : dynamic_cast<TGround*>(e);
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(1500.0f, ground->H1);
    EXPECT_EQ(1600.0f, ground->H2);
}

// --- model check ---

TEST_F(ReducerTest, CheckFindings)
{
    struct TCase {
        const char* Name;
        std::vector<float> Distances;
        float Dh1, S1, Dh2, S2, Wmat;
        const char* Finding; // null: none of the reducer's own
        int Errors, Warnings;
    };
    // In the rows for the two diameters the wall is wrong as well, so two errors are counted
    // although only the diameter's text is looked up. The half wall row uses exactly half of 219,
    // 109.5, which is already refused. Equal diameters and a missing weight are only warnings.
    const TCase cases[] = {
        {"sound", {0, 0}, 219, 8, 159, 6, 1, nullptr, 0, 0},
        {"inner point", {0, 400, 0}, 219, 8, 159, 6, 1, "Переход: сечения внутри детали недопустимы.", 1, 0},
        {"no weight", {0, 0}, 219, 8, 159, 6, 0, "Переход: не задан вес.", 0, 1},
        {"first diameter", {0, 0}, 0, -1, 159, 6, 1, "Переход: неверно задан первый диаметр перехода.", 2, 0},
        {"second diameter", {0, 0}, 219, 8, -1, -2, 1, "Переход: неверно задан второй диаметр перехода.", 2, 0},
        {"half wall", {0, 0}, 219, 109.5f, 159, 6, 1, "Переход: неверно задана первая толщина стенки перехода.", 1,
         0},
        {"second wall", {0, 0}, 219, 8, 159, 0, 1, "Переход: неверно задана вторая толщина стенки перехода.", 1, 0},
        {"equal diameters", {0, 0}, 159, 8, 159, 6, 1, "Переход: Совпадают основной и переходный диаметры.", 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TReducer* r = PlaceOnRun<TReducer>(c.Distances);
        r->Dh1 = c.Dh1;
        r->S1 = c.S1;
        r->Dh2 = c.Dh2;
        r->S2 = c.S2;
        r->Wmat = c.Wmat;
        // The common check alone, whose answer starts the reducer's.
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        TScratchFile commonListing;
        // Runs the common check on the same object first. Its listing and counts are the baseline,
        // so findings that the common part may report are not charged to the reducer.
        const bool common = r->TSegment::CheckModel(commonListing.File, 1);
        const std::string baseline = TextOf(commonListing);
        const int baseErrors = CheckErrorCount;
        const int baseWarnings = CheckWarningCount;

        bool answer = false;
        const std::string listing = CheckListing(*r, answer);
        // The common findings must come first and unchanged; only then does cutting off that many
        // characters leave just the reducer's own text.
        ASSERT_EQ(0u, listing.find(baseline));
        const std::string own = listing.substr(baseline.size());
        EXPECT_EQ(baseErrors + c.Errors, CheckErrorCount) << Cp1251ToUtf8(own);
        EXPECT_EQ(baseWarnings + c.Warnings, CheckWarningCount) << Cp1251ToUtf8(own);
        // Warnings do not make the check fail. The answer is true only when the reducer adds no
        // error and the common check passed.
        EXPECT_EQ(c.Errors == 0 && common, answer);
        if (c.Finding == nullptr) {
            EXPECT_EQ("", own);
            continue;
        }
        const std::string head = c.Errors != 0 ? "[Ошибка] Участок" : "[Предупреждение] Участок";
        EXPECT_EQ(0u, own.find(head)) << Cp1251ToUtf8(own);
        EXPECT_NE(std::string::npos, own.find(std::string("(0). ") + c.Finding + "\n")) << Cp1251ToUtf8(own);
    }
}

TEST_F(ReducerTest, CheckRefusesAReducerWithoutPlace)
{
    TReducer free;
    // Starts as true, so the false expected below has to come from the check itself.
    bool answer = true;
    EXPECT_EQ("", CheckListing(free, answer));
    EXPECT_FALSE(answer);

    // Places the reducer on section 1, the last of two. The dimensions repeat the sound case
    // above, which leaves the position as the thing to complain about.
    TReducer* last = PlaceOnRun<TReducer>({0.0f, 0.0f}, 1);
    last->Dh1 = 219;
    last->S1 = 8;
    last->Dh2 = 159;
    last->S2 = 6;
    last->Wmat = 1;
    const std::string listing = CheckListing(*last, answer);
    EXPECT_NE(std::string::npos, listing.find("Переход: задан в последнем сечении участка.")) << Cp1251ToUtf8(listing);
    EXPECT_FALSE(answer);
}

// --- multiple selection ---

TEST_F(ReducerTest, TemplateKeepsWhatTheSelectionShares)
{
    TReducer first, second, templ;
    FillReducer(first);
    FillReducer(second);
    second.Dh1 = 1.0f;
    second.Type = 1;
    templ.SetUndefined();
    // For a reducer this stays false even straight after SetUndefined, so it cannot be used to
    // tell whether a template has been filled.
    EXPECT_FALSE(templ.IsUndefined());
    // The order matters: the template first takes all values of one object, and then loses those
    // in which another object differs.
    templ.AssignGiven(&first);
    templ.MarkDifferences(&second);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Dh1));
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&templ.Type));
    EXPECT_EQ(first.S1, templ.S1);
    // Values not given are ignored in matching, so the template fits both objects despite their
    // different Dh1 and Type. S1 is still given, and changing it in one object breaks the match.
    EXPECT_TRUE(templ.MatchesGiven(&first));
    EXPECT_TRUE(templ.MatchesGiven(&second));
    second.S1 = 2.0f;
    EXPECT_FALSE(templ.MatchesGiven(&second));

    // Applying: one snapshot per value that would change; the length is
    // copied but never recorded.
    TReducer target;
    TUndoRecord undo;
    // Applying an object to itself is refused with false.
    EXPECT_FALSE(target.ApplyGiven(&target, &undo, 63));
    templ.S1 = 9.0f;
    templ.Length = 5.0f;
    const int before = undo.GetEntryCount();
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 63));
    EXPECT_EQ(before + 14, undo.GetEntryCount()); // 16 values less Dh1 and Type
    // ApplyGiven only recorded the old values; this call makes the change. The type stays at the
    // target's own 1, because the template has none to give.
    target.AssignGiven(&templ);
    EXPECT_EQ(9.0f, target.S1);
    EXPECT_EQ(5.0f, target.Length);
    EXPECT_EQ(1, target.Type);

    TReducer cleared;
    cleared.Length = 3.0f;
    cleared.SetUndefined();
    // Clearing leaves the length alone, while the reducer's own values and the loads receive the
    // marker. Integer fields such as Subtype hold the same bit pattern as the floats.
    EXPECT_EQ(3.0f, cleared.Length);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&cleared.Subtype));
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&cleared.Loads[0].P));
}

TEST_F(ReducerTest, CloneAndCopiesTakeTheOwnValues)
{
    TReducer source;
    FillReducer(source);
    // Kp belongs to the common part. Setting it to something other than 1 shows that a clone
    // copies only the attribute base.
    source.Kp = 1.7f;
    std::unique_ptr<TElement> clone(source.Clone());
    auto* copy = dynamic_cast<TReducer*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0, std::memcmp(static_cast<TReducerAttrib*>(&source), static_cast<TReducerAttrib*>(copy),
                             sizeof(TReducerAttrib)));
    EXPECT_EQ(1.0f, copy->Kp) << "the common part is a new segment's";
    EXPECT_TRUE(copy->IsEccentric());
    EXPECT_EQ(102.0f, copy->GetDiameter());
    // The insulation counts on both sides of the pipe: 102 + 2 * 111 = 324.
    EXPECT_EQ(102.0f + 2 * 111.0f, copy->GetInsulatedDiameter());
    EXPECT_TRUE(source.IsSameClass(copy));
}

TEST_F(ReducerTest, InsulationDensityOverTheConeShell)
{
    TReducer r;
    // Equal diameters turn the cone into a cylinder, so the expected weight can be worked out by
    // hand.
    r.Dh1 = 100.0f;
    r.Dh2 = 100.0f;
    r.Siso = 10.0f;
    r.Length = 1000.0f;
    // The shell between radii 50 and 60 over 1000 mm, filled at 1.5 t/m3.
    r.Wiso = static_cast<float>(1.5 * 9.81e-9 * 3.141592653589793 * 1000.0 * (3600.0 - 2500.0));
    EXPECT_NEAR(1.5, r.GetInsulationDensity(), 1e-5);
    // Without thickness the shell has no volume, and the answer must be 0 instead of a division by
    // zero.
    r.Siso = 0.0f;
    EXPECT_EQ(0.0f, r.GetInsulationDensity());
    // The thickness is restored below, so the 0 now comes from the diameter that is not given.
    std::memcpy(&r.Dh2, &FittingNotGivenBits, 4);
    r.Siso = 10.0f;
    EXPECT_EQ(0.0f, r.GetInsulationDensity());
}

// --- named quantities ---

TEST_F(ReducerTest, SizeAndTypeQuantities)
{
    TQuantityInfo size{};
    size.id = ReducerSizeQuantity;
    size.type = QuantityText;
    size.unitGroup = -1;
    TQuantityInfo type = size;
    type.id = ReducerTypeQuantity;

    TReducer r;
    char text[64];
    EXPECT_TEXT_EQ("Концентрический", r.FormatValue(&type, text, sizeof text));
    r.Type = 2;
    EXPECT_TEXT_EQ("Эксцентрический", r.FormatValue(&type, text, sizeof text));
    // A type other than 1 or 2 has no name and shows as an empty text.
    r.Type = 3;
    EXPECT_TEXT_EQ("", r.FormatValue(&type, text, sizeof text));

    EXPECT_TRUE(r.SetValue(&size, "219 x 8, 159 x 4.5", nullptr));
    EXPECT_EQ(219.0f, r.Dh1);
    EXPECT_EQ(8.0f, r.S1);
    EXPECT_EQ(159.0f, r.Dh2);
    EXPECT_EQ(4.5f, r.S2);
    // The formatted text ends with a space that the entered one did not have.
    EXPECT_TEXT_EQ("219 x 8, 159 x 4.5 ", r.FormatValue(&size, text, sizeof text));
    // A text that stops reading leaves the values after it alone.
    EXPECT_TRUE(r.SetValue(&size, "273 x abc", nullptr));
    // The number before the unreadable part has already been stored and the call still answers
    // true, so a partly readable text changes the object.
    EXPECT_EQ(273.0f, r.Dh1);
    EXPECT_EQ(8.0f, r.S1);
    EXPECT_EQ(4.5f, r.S2);
    r.Dh1 = 219.0f;
    // One mixed mark on the size quantity reaches its wall thickness too, and the combined text
    // then turns empty.
    r.MarkValueMixed(&size, -1);
    EXPECT_EQ(FittingNotGivenBits, BitsOf(&r.S2));
    EXPECT_TEXT_EQ("", r.FormatValue(&size, text, sizeof text));

    // List positions count from 0 and types from 1. Whatever has no counterpart becomes 0 as a
    // type and -1 as a position, so position 2 does not survive a conversion there and back.
    EXPECT_EQ(1, ReducerTypeFromIndex(0));
    EXPECT_EQ(2, ReducerTypeFromIndex(1));
    EXPECT_EQ(0, ReducerTypeFromIndex(2));
    EXPECT_EQ(0, ReducerIndexFromType(1));
    EXPECT_EQ(1, ReducerIndexFromType(2));
    EXPECT_EQ(-1, ReducerIndexFromType(0));
}

// --- section records ---

TEST_F(ReducerTest, SectionsHoldingAReducerReadBack)
{
    TSection section;
    auto* r = new TReducer();
    FillReducer(*r);
    section.Segment = r;
    section.RelinkElements();
    // One release for each way of storing the type and loads: a packed type word, separate words
    // with the first variant's loads, and loads in the common record.
    for (int version : {201007, 202110, 202505}) {
        SCOPED_TRACE(version);
        TScratchFile file;
        section.WriteToStream(file.File, version);
        file.Rewind();
        TSection read;
        ASSERT_TRUE(read.ReadFromStream(file.File, version));
        // The section must rebuild a reducer and not just a plain segment, so its record has to
        // tell which class to create.
        auto* back = dynamic_cast<TReducer*>(read.Segment);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(r->Dh2, back->Dh2);
        // In release 201007 the subtype is the last digit of the packed word 21, so it returns
        // only if the decoding works within a section too.
        EXPECT_EQ(r->Subtype, back->Subtype);
    }
}
} // namespace
