/*
 * Checks the hanger TPodvesk: its length, its two allowed loads and one displacement record for
 * each load variant. Fill gives a hanger distinct values and Values flattens it into a vector, so
 * most storage tests fill one hanger, send it through a file, a buffer or text records, and
 * compare the two vectors. Other tests cover the model and result checks, editing of several
 * hangers at once, variant slots with their undo entries, and the texts for the edit page. A new
 * hanger takes its number of records from the variant count set at that moment, so SetVariantCount
 * has to come before the hanger is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Podvesk.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SupportFixture.h"
#include "TextError.h"

namespace {

class PodveskTest : public SupportFixture {
protected:
    // A hanger with a distinct value in every field and variant.
    void Fill(TPodvesk& hanger)
    {
        // A displacement is 10 * (variant + 1) + direction + 1, so the first record is 11, 12, 13
        // and Z of the third is 33. The expected numbers further down are read off this rule.
        hanger.L = 1234.5f;
        hanger.Pdop[0] = 70.0f;
        hanger.Pdop[1] = 90.0f;
        for (int i = 0; i < hanger.Disp.GetCount(); ++i)
            for (int d = 0; d < 3; ++d)
                hanger.Disp.At(i).Values[d] = 10.0f * (i + 1) + d + 1;
    }
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Puts the length, the two loads and then the records one after another. Hangers with different
// numbers of records give vectors of different length and so never compare equal. Values that are
// not given are NaN and would make even equal hangers differ, so this suits filled hangers only.
std::vector<float> Values(const TPodvesk& hanger)
{
    std::vector<float> v{hanger.L, hanger.Pdop[0], hanger.Pdop[1]};
    for (int i = 0; i < hanger.Disp.GetCount(); ++i)
        for (float value : hanger.Disp.At(i).Values)
            v.push_back(value);
    return v;
}

TEST_F(PodveskTest, NewHangerAndItsSupportAnswers)
{
    // The count is set before the hanger is made, which is why three records are expected without
    // any further call.
    SetVariantCount(3);
    TPodvesk hanger;
    EXPECT_EQ(15000.0f, hanger.L);
    EXPECT_EQ(0.0f, hanger.Pdop[0]);
    EXPECT_EQ(0.0f, hanger.Pdop[1]);
    ASSERT_EQ(3, hanger.Disp.GetCount());
    for (int i = 0; i < 3; ++i)
        for (float value : hanger.Disp.At(i).Values)
            EXPECT_EQ(0.0f, value);
    EXPECT_EQ(208, hanger.GetKindCode());
    EXPECT_TRUE(hanger.IsOneSided());
    EXPECT_FALSE(hanger.HasFriction());
    EXPECT_FALSE(hanger.UsesLocalAxes());
    EXPECT_FALSE(IsSupportInLocalSystem(&hanger));
    bool directions[6];
    // Of the six directions the first three are active and the last three are not.
    hanger.GetActiveDirections(directions);
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(d < 3, directions[d]) << d;

    Fill(hanger);
    // Clone returns a pointer to the base class that the caller has to delete. The cast shows that
    // the copy is a real TPodvesk and not a plain element.
    TElement* copy = hanger.Clone();
    auto* clone = dynamic_cast<TPodvesk*>(copy);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(Values(hanger), Values(*clone));
    EXPECT_TRUE(hanger.IsSameClass(clone));
    delete copy;
}

TEST_F(PodveskTest, ProjectRecordRoundTripsAtEveryRelease)
{
    SetVariantCount(3);
    TPodvesk source;
    Fill(source);
    struct Case {
        int release;
        long size;           // bytes of the record
        bool allRecords;     // every variant travels
        bool firstXY;        // X and Y of the first record travel
        bool firstZ;         // Z of the first record travels
        bool staticLoad;
        bool seismicLoad;
    };
    // The sizes add up in file order. Release 202111 has the length, a count, three records of 12
    // bytes and two loads, 52 bytes in all; 202110 has the first record alone and no count, 24
    // bytes. Up to 201212 the seismic load is missing, 200511 keeps only Z of the first record,
    // and 200505 has just the length.
    const Case cases[] = {
        {202111, 4 + 4 + 36 + 8, true, true, true, true, true},
        {202110, 4 + 12 + 8, false, true, true, true, true},
        {201301, 4 + 12 + 8, false, true, true, true, true},
        {201212, 4 + 12 + 4, false, true, true, true, false},
        {200512, 4 + 12 + 4, false, true, true, true, false},
        {200511, 4 + 4, false, false, true, false, false},
        {200508, 4 + 4, false, false, false, false, false}, // a float that is not used
        {200505, 4, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        TScratch file;
        source.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size()) << c.release;
        file.Rewind();
        TPodvesk back;
        // Values an old record does not hold are kept, except the first
        // record, which the oldest layouts clear.
        back.Disp.At(0) = TTripleValues{{-1.0f, -2.0f, -3.0f}};
        // The negative marks differ from what Fill gives, so a value that was read, one that was
        // cleared and one that was left alone can be told apart: 33, 0 or -9 for Z of the third
        // record.
        back.Disp.At(2) = TTripleValues{{-7.0f, -8.0f, -9.0f}};
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release)) << c.release;
        EXPECT_EQ(source.L, back.L) << c.release;
        // The new hanger starts with both loads at 0, so a load that the release does not hold is
        // expected as 0.
        EXPECT_EQ(c.staticLoad ? 70.0f : 0.0f, back.Pdop[0]) << c.release;
        EXPECT_EQ(c.seismicLoad ? 90.0f : 0.0f, back.Pdop[1]) << c.release;
        const float* first = back.Disp.At(0).Values;
        // Releases up to 200510 set the first record to zero, while 200511 reads Z and leaves X
        // and Y as they were. The nested choice below spells this out: stored, else cleared, else
        // the mark.
        const bool cleared = c.release <= 200510;
        EXPECT_EQ(c.firstXY ? 11.0f : cleared ? 0.0f : -1.0f, first[0]) << c.release;
        EXPECT_EQ(c.firstXY ? 12.0f : cleared ? 0.0f : -2.0f, first[1]) << c.release;
        EXPECT_EQ(c.firstZ ? 13.0f : 0.0f, first[2]) << c.release;
        EXPECT_EQ(c.allRecords ? 33.0f : -9.0f, back.Disp.At(2).Values[2]) << c.release;
        if (c.allRecords) {
            EXPECT_EQ(Values(source), Values(back));
        }
    }
}

TEST_F(PodveskTest, FullRecordTakesTheFilesVariantCount)
{
    SetVariantCount(2);
    TPodvesk source;
    Fill(source);
    TScratch file;
    source.WriteToStream(file.File, 202111);
    file.Rewind();
    // The reading hanger starts with four records, and the count in the file wins: it ends with
    // two, whatever the program's current count is.
    SetVariantCount(4);
    TPodvesk back;
    ASSERT_TRUE(back.ReadFromStream(file.File, 202111));
    EXPECT_EQ(2, back.Disp.GetCount());
    EXPECT_EQ(Values(source), Values(back));
}

TEST_F(PodveskTest, BadProjectRecordsAreRefusedAndChangeNothing)
{
    // With two variants the record is 4 + 4 + 24 + 8 = 40 bytes, which the cuts below refer to.
    SetVariantCount(2);
    TPodvesk source;
    Fill(source);
    TScratch full;
    source.WriteToStream(full.File, 202111);
    const std::string bytes = full.Text();

    // The count stands right after the four bytes of the length, hence the offset of 4. The lambda
    // works on a copy, so each case starts from the intact record.
    auto withCount = [&bytes](std::int32_t n) {
        std::string b = bytes;
        std::memcpy(b.data() + 4, &n, sizeof n);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int release;
    };
    // The first cut leaves 38 bytes, half of the last load missing; the second leaves 20, the
    // header and one of the two records. A million records would need 12 million bytes, so the
    // count has to be held against the file before room is made for it. The old layout needs 20
    // bytes and gets 10.
    const Case cases[] = {
        {"cut in the loads", bytes.substr(0, bytes.size() - 2), 202111},
        {"cut in the records", bytes.substr(0, 20), 202111},
        {"count larger than the file", withCount(1000000), 202111},
        {"negative count", withCount(-1), 202111},
        {"old layout cut short", bytes.substr(0, 10), 201212},
        {"empty file", std::string(), 200505},
    };
    for (const Case& c : cases) {
        // The hanger gets values of its own first, so that a reader which changes fields before it
        // has the whole record is caught.
        TPodvesk hanger;
        hanger.L = 5.0f;
        hanger.Pdop[1] = 6.0f;
        hanger.Disp.At(1).Values[2] = 7.0f;
        const std::vector<float> before = Values(hanger);
        TScratch file;
        file.Set(c.bytes);
        EXPECT_FALSE(hanger.ReadFromStream(file.File, c.release)) << c.what;
        EXPECT_EQ(before, Values(hanger)) << c.what;
        EXPECT_EQ(2, hanger.Disp.GetCount()) << c.what;
    }

    // The old layouts need the first variant, for reading and for writing.
    TPodvesk empty;
    // Without variants there is no first record to write, and the refusal must come before the
    // length goes out. The 200505 layout stores only the length, so writing it works, but reading
    // it clears the first record and therefore fails on the same hanger.
    empty.SetVariantCount(0);
    TScratch file;
    EXPECT_THROW_TEXT(empty.WriteToStream(file.File, 202110), "Нарушение дипазона");
    EXPECT_EQ(0, file.Size()); // nothing half written
    empty.WriteToStream(file.File, 200505);
    file.Rewind();
    EXPECT_FALSE(empty.ReadFromStream(file.File, 200505));
}

TEST_F(PodveskTest, BufferImageRoundTripAndBound)
{
    SetVariantCount(3);
    TPodvesk source;
    Fill(source);
    // GetDataSize is an upper bound and not the exact length: it allows 92 bytes and 12 for each
    // variant, while the image takes 16 and 12 for each. The cursor tells how much was really
    // used.
    EXPECT_EQ(92 + 36, source.GetDataSize());
    std::vector<char> memory(static_cast<std::size_t>(source.GetDataSize()), '\0');
    char* cursor = memory.data();
    source.SaveToBuffer(cursor);
    EXPECT_EQ(16 + 36, cursor - memory.data());

    // The receiving hanger starts with one record and must take the image's three.
    SetVariantCount(1);
    TPodvesk back;
    const char* in = memory.data();
    back.LoadFromBuffer(in);
    EXPECT_EQ(16 + 36, in - memory.data());
    EXPECT_EQ(Values(source), Values(back));

    // A short image is refused before anything changes.
    TPodvesk other;
    const std::vector<float> before = Values(other);
    // 3 bytes are too few for a single float, 30 get past the fixed 16 bytes and end within the
    // records, and 51 are one short of the 52 needed. Each time the caller's pointer must stay
    // where it was, so that the caller can still go on from there.
    for (std::size_t available : {std::size_t{3}, std::size_t{30}, std::size_t{16 + 36 - 1}}) {
        in = memory.data();
        EXPECT_THROW_TEXT(other.LoadFromBuffer(in, available), "Не достаточная длина буфера");
        EXPECT_EQ(memory.data(), in);
        EXPECT_EQ(before, Values(other));
    }
    in = memory.data();
    // The exact length is enough; the check may not ask for the larger size that GetDataSize
    // gives.
    other.LoadFromBuffer(in, 16 + 36);
    EXPECT_EQ(Values(source), Values(other));
}

TEST_F(PodveskTest, DataFileRecordsRoundTrip)
{
    // Three variants give three DISP lines, with the variant's index as the last number. The
    // allowed loads have no line of their own here, so they are not part of this round trip.
    SetVariantCount(3);
    TSuperElement* run = MakeRun(4);
    auto* hanger = Put<TPodvesk>(run->GetSection(2));
    Fill(*hanger);
    TScratch out;
    hanger->WriteDatRecords(out.File, 1);
    // Only Z is written: X and Y are zero whatever the hanger holds.
    EXPECT_EQ("RIGID_HANGER,2\nLENGTH,1234.5\nDISP,0,0,13,0,0,0,0\nDISP,0,0,23,0,0,0,1\n"
              "DISP,0,0,33,0,0,0,2\nEND\n",
              out.Text());

    const std::string text = out.Text();
    TScratch in;
    // The reader expects to start after the RIGID_HANGER line, so that line is cut off before the
    // text is handed back.
    in.Set(text.substr(text.find('\n') + 1));
    TPodvesk back;
    ASSERT_TRUE(back.ReadDatRecords(in.File));
    EXPECT_EQ(1234.5f, back.L);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0f, back.Disp.At(i).Values[0]);
        EXPECT_EQ(hanger->Disp.At(i).Values[2], back.Disp.At(i).Values[2]) << i;
    }
}

TEST_F(PodveskTest, DataFileReaderRules)
{
    // Two variants make 0 and 1 the valid indices, and the cases with an index of 2, of -1 or with
    // none must be refused; a missing index is not taken for 0.
    SetVariantCount(2);
    struct Case {
        const char* text;
        const char* error; // null: read
        float length;
        float x1, z1; // X and Z of variant 1
    };
    // The first case shows the skipping of a line with a star and of a blank one, keywords in
    // small letters, and the stop at END: the LENGTH of 99 after it has no effect.
    const Case cases[] = {
        {"* note\n\nlength,20\ndisp,4,5,6,0,0,0,1\nEND\nLENGTH,99\n", nullptr, 20.0f, 4.0f, 6.0f},
        {"PDOP,5\nLENGTH,30\n", nullptr, 30.0f, 0.0f, 0.0f}, // ends with the file; unknown keyword skipped
        {"LENGTH,40\nDISP,1,2,3,0,0,0,2\nEND\n", "Нарушение дипазона", 0, 0, 0},
        {"LENGTH,40\nDISP,1,2,3,0,0,0,-1\nEND\n", "Нарушение дипазона", 0, 0, 0},
        {"LENGTH,40\nDISP,1,2,3\nEND\n", "Нарушение дипазона", 0, 0, 0}, // no index
    };
    for (const Case& c : cases) {
        TPodvesk hanger;
        TScratch file;
        file.Set(c.text);
        if (c.error != nullptr) {
            // LENGTH,40 comes before the bad line in each of these cases, so the reader may not
            // store values in the hanger until the whole record has proved good.
            EXPECT_THROW_TEXT(hanger.ReadDatRecords(file.File), c.error);
            // A refused record changes nothing.
            EXPECT_EQ(15000.0f, hanger.L) << c.text;
            EXPECT_EQ(0.0f, hanger.Disp.At(1).Values[2]) << c.text;
            continue;
        }
        EXPECT_TRUE(hanger.ReadDatRecords(file.File)) << c.text;
        EXPECT_EQ(c.length, hanger.L) << c.text;
        EXPECT_EQ(c.x1, hanger.Disp.At(1).Values[0]) << c.text;
        EXPECT_EQ(c.z1, hanger.Disp.At(1).Values[2]) << c.text;
    }
    TPodvesk hanger;
    // A null file is answered with false and not with an exception.
    EXPECT_FALSE(hanger.ReadDatRecords(nullptr));
}

TEST_F(PodveskTest, ModelCheckRefusesANode)
{
    // A hanger may stand inside a run but neither in its first section nor in a node. The accepted
    // one also has to leave the file empty.
    TSuperElement* run = MakeRun(4);
    auto* inside = Put<TPodvesk>(run->GetSection(1));
    TScratch first;
    EXPECT_TRUE(inside->CheckModel(first.File, 0));
    EXPECT_EQ("", first.Text());

    auto* atStart = Put<TPodvesk>(run->GetSection(0));
    TScratch second;
    EXPECT_FALSE(atStart->CheckModel(second.File, 0));
    EXPECT_TRUE(Contains(second.Text(), "Жёсткая подвеска: задана в начале участка.")) << second.Text();

    // The counter is global and the check before this one reported an error too, so it is set back
    // to count the node's error alone.
    CheckErrorCount = 0;
    TNode* node = pipeline.GetOrCreateNode(7);
    auto* atNode = Put<TPodvesk>(node);
    TScratch third;
    EXPECT_FALSE(atNode->CheckModel(third.File, 0));
    EXPECT_TEXT_EQ("[Ошибка] Узел №7. Жёсткая подвеска: нельзя задать в узле!\n"
                   "         Перенесите жёсткую подвеску в рядом расположенное сечение\n",
                   third.Text().c_str());
    EXPECT_EQ(1, CheckErrorCount);
}

TEST_F(PodveskTest, ResultCheckOfZeroLoadAndAllowedLoads)
{
    // A load counts as carried when Z is negative; zero or a positive value is reported as no
    // load. The limit is compared with the size of the force whatever its sign, and a limit of 0
    // means none.
    TSuperElement* run = MakeRun(3);
    auto* hanger = Put<TPodvesk>(run->GetSection(1));
    struct Case {
        int kind;
        float fz;
        float pdopStatic, pdopSeismic;
        std::vector<std::string> lines;
        std::uint32_t mark;
    };
    const std::string zero = "[T] Участок №1(1). Нулевая нагрузка на подвеску. Рабочее состояние (LOAD1)\n";
    const std::string over =
        "[T] Участок №1(1). Превышение допускаемой нагрузки на подвеску. Рабочее состояние (LOAD1)\n";
    // At 200 with a limit of 100 both lines appear, but the mark is the one for overload. Kind 3
    // uses the second limit: -60 exceeds 50 there, and the first limit of 10 has no say.
    const Case cases[] = {
        {1, 0.0f, 0, 0, {zero}, TPodvesk::MarkZeroLoad},  // exactly 0 counts as no load
        {1, 5.0f, 0, 0, {zero}, TPodvesk::MarkZeroLoad},
        {1, -50.0f, 0, 0, {}, 0},                           // no limit
        {1, -99.0f, 100, 0, {}, 0},
        {1, -100.0f, 100, 0, {over}, SupportMarkOverload}, // reaching the limit exceeds it
        {1, 200.0f, 100, 0, {zero, over}, SupportMarkOverload},
        {3, -1e6f, 100, 0, {}, 0},                          // seismic: its own limit, 0 here
        {3, -60.0f, 10, 50, {over}, SupportMarkOverload},
    };
    for (const Case& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        result.SetRunSupports(1, {TSupportResultRecord{{0, 0, c.fz, 0, 0, 0}, 0}});
        // The mark starts as 0xFF, so an expected 0 shows that the check wrote the mark even when
        // there was nothing to report.
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        hanger->Pdop[0] = c.pdopStatic;
        hanger->Pdop[1] = c.pdopSeismic;
        TScratch file;
        // This state is shared between the cases, so it is set back before each check.
        GetElementIteratorState().Reset();
        hanger->CheckResultLoads(1, &result, &marks, file.File);
        std::string expected;
        for (const std::string& line : c.lines)
            expected += line;
        EXPECT_TEXT_EQ(expected.c_str(), file.Text().c_str());
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark) << c.fz;
        EXPECT_EQ(static_cast<int>(c.lines.size()), result.CheckLineCount) << c.fz;
    }
}

TEST_F(PodveskTest, MultipleSelectionMergeAndApply)
{
    // The template stands for two selected hangers: it starts as a copy of one, and whatever
    // differs in the other becomes NaN, the sign for "not given". Here that is the length, 100
    // against 200.
    SetVariantCount(2);
    TPodvesk a, b, target;
    a.L = 100.0f;
    b.L = 200.0f;
    a.Disp.At(1).Values[2] = 5.0f;
    b.Disp.At(1).Values[2] = 5.0f;
    a.Pdop[0] = 10.0f;
    b.Pdop[0] = 10.0f;
    TPodvesk templ;
    templ.AssignGiven(&a);
    templ.MarkDifferences(&b);
    EXPECT_TRUE(std::isnan(templ.L));           // differs: not given
    EXPECT_EQ(5.0f, templ.Disp.At(1).Values[2]); // same in both
    EXPECT_FALSE(templ.MatchesGiven(&target));
    templ.Pdop[1] = 30.0f; // the page's edit

    target.L = 999.0f;
    TUndoRecord undo;
    // Three values differ from the target: Z of variant 1 (5 against 0), the first load (10
    // against 0) and the second (30 against 0). The length is NaN in the template and is passed
    // over although the target holds 999.
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 5));
    // Z of variant 1 and both loads differ; the length is not given.
    ASSERT_EQ(3, undo.GetEntryCount());
    std::vector<int> flags;
    for (const TUndoEntry* entry : undo.GetEntries())
        flags.push_back(entry->updateFlags);
    // The order of the entries is left open, so the flags are counted. The displacement entry
    // carries UndoAllFlags in place of the caller's 5.
    EXPECT_EQ(2, std::count(flags.begin(), flags.end(), 5)) << "the two loads carry the caller's flags";
    EXPECT_EQ(1, std::count(flags.begin(), flags.end(), UndoAllFlags));
    EXPECT_EQ(999.0f, target.L); // ApplyGiven records, it does not change
    // Changing the values is a second step after recording. Once it is done the target matches,
    // and ApplyGiven answers false, with no undo record needed for the question.
    target.AssignGiven(&templ);
    EXPECT_EQ(999.0f, target.L);
    EXPECT_EQ(5.0f, target.Disp.At(1).Values[2]);
    EXPECT_EQ(10.0f, target.Pdop[0]);
    EXPECT_EQ(30.0f, target.Pdop[1]);
    EXPECT_TRUE(target.MatchesGiven(&templ));
    EXPECT_FALSE(target.ApplyGiven(&templ, nullptr, 5));

    // A template with fewer records is refused before anything changes.
    TPodvesk shorter;
    // The template has one record and the target two. Its length is a given value, so a copy that
    // started before comparing the counts would show as 1 in place of 999.
    shorter.SetVariantCount(1);
    shorter.L = 1.0f;
    EXPECT_THROW_TEXT(target.AssignGiven(&shorter), "Нарушение дипазона");
    EXPECT_EQ(999.0f, target.L);

    TPodvesk undefined;
    EXPECT_FALSE(undefined.IsUndefined());
    undefined.SetUndefined();
    EXPECT_TRUE(undefined.IsUndefined());
    EXPECT_TRUE(undefined.IsSameClass(&a));
    TCommonOpor general;
    // An element of another class is simply unequal; no exception is expected.
    EXPECT_FALSE(undefined.IsSameClass(&general));
    EXPECT_FALSE(undefined.MatchesGiven(&general));
}

TEST_F(PodveskTest, VariantSlotsAndTheirUndoEntries)
{
    SetVariantCount(2);
    TPodvesk hanger;
    // The record to be deleted gets a 6, which makes it recognisable when the undo brings it back.
    hanger.Disp.At(1).Values[2] = 6.0f;
    TUndoRecord undo;
    hanger.DeleteVariant(1, &undo);
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoVariantDeleted, entry->kind);
    // The entry is 16 bytes long, four more than the three floats of the record.
    EXPECT_EQ(16u, entry->GetSize());
    EXPECT_EQ(1, hanger.Disp.GetCount());

    TUndoRecord redo;
    // Undoing a deletion puts the record back at its place and at the same time writes the
    // opposite entry into the redo record, so that the step can be repeated.
    UndoVariantDelete(&redo, entry);
    ASSERT_EQ(2, hanger.Disp.GetCount());
    EXPECT_EQ(6.0f, hanger.Disp.At(1).Values[2]);
    ASSERT_EQ(1, redo.GetEntryCount());
    EXPECT_EQ(UndoVariantInserted, redo.GetEntries().First()->kind);
    EXPECT_EQ(16u, redo.GetEntries().First()->GetSize());

    // With two records an insertion at 3 would leave a gap and is refused. Appending returns the
    // new record's index, here 2, and fills it with zeros.
    EXPECT_THROW_TEXT(hanger.InsertVariant(3, nullptr), "Нарушение диапазона");
    EXPECT_EQ(2, hanger.AppendVariant(nullptr));
    EXPECT_EQ(0.0f, hanger.Disp.At(2).Values[2]);
    // With an undo record a wrong index is an error; without one the same call does nothing and
    // the count stays at 3.
    EXPECT_THROW_TEXT(hanger.DeleteVariant(3, &undo), "Нарушение дипазона");
    hanger.DeleteVariant(3, nullptr); // nothing
    EXPECT_EQ(3, hanger.Disp.GetCount());
    // The target comes first and the source second: variant 0 receives the 6 from variant 1.
    hanger.CopyVariant(0, 1);
    EXPECT_EQ(6.0f, hanger.Disp.At(0).Values[2]);
    EXPECT_THROW_TEXT(hanger.CopyVariant(0, 3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(hanger.ClearVariant(-1), "Нарушение дипазона");
    // Clearing makes the record "not given", which is NaN, unlike the zeros of an appended one.
    hanger.ClearVariant(2);
    EXPECT_TRUE(std::isnan(hanger.Disp.At(2).Values[0]));
    const TTripleValues slot{{1.0f, 2.0f, 3.0f}};
    const char* cursor = reinterpret_cast<const char*>(&slot);
    // The same cursor serves the next call, so the refused one must leave it at the start of the
    // slot.
    EXPECT_THROW_TEXT(hanger.LoadVariantFromBuffer(cursor, 3), "Нарушение дипазона");
    hanger.LoadVariantFromBuffer(cursor, 2);
    EXPECT_EQ(3.0f, hanger.Disp.At(2).Values[2]);
    hanger.SetVariantCount(3);
    EXPECT_EQ(0.0f, hanger.Disp.At(1).Values[2]); // reset even for the same count
}

TEST_F(PodveskTest, GeneralSupportEquivalent)
{
    SetVariantCount(2);
    TPodvesk hanger;
    hanger.Disp.At(0).Values[2] = -4.0f;
    hanger.Disp.At(1).Values[2] = -8.0f;
    TCommonOpor general;
    // The general support gets other values first, to show which ones the hanger replaces: both
    // friction factors and Oneway become 0, though the hanger itself answers IsOneSided with true.
    // Stiffness along Z becomes 1 in both variants and the Z displacements are copied.
    general.Ktr1 = 0.3f;
    general.Ktr2 = 0.4f;
    general.Oneway = 1;
    general.Stiffness.At(1).Values[0] = 77.0f;
    hanger.FillCommonOpor(&general);
    EXPECT_EQ(0.0f, general.Ktr1);
    EXPECT_EQ(0.0f, general.Ktr2);
    EXPECT_EQ(0, general.Oneway);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(1.0f, general.Stiffness.At(i).Values[2]) << i;
    EXPECT_EQ(-4.0f, general.Displacements.At(0).Values[2]);
    EXPECT_EQ(-8.0f, general.Displacements.At(1).Values[2]);
    EXPECT_EQ(77.0f, general.Stiffness.At(1).Values[0]); // left alone
}

TEST_F(PodveskTest, EditTexts)
{
    SetVariantCount(2);
    TPodvesk hanger;
    TQuantityInfo disp{};
    disp.id = TPodvesk::DisplacementQuantity;
    TQuantityInfo oporDisp{};
    oporDisp.id = OporDispQuantity;
    TQuantityInfo length{};
    length.id = TPodvesk::LengthQuantity;
    TQuantityInfo load{};
    load.id = TPodvesk::SeismicLoadQuantity;
    TQuantityInfo other{};
    other.id = 1500;
    // Null means there is nothing to show: the displacement is zero or the quantity is not one of
    // the hanger's.
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&disp));
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&oporDisp));
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&other));
    hanger.Disp.At(1).Values[2] = 2.5f;
    EXPECT_EQ(nullptr, hanger.GetEditFormat(&disp)); // variant 0 is still zero
    // The displacement text follows the pipeline's current variant, so the 2.5 in variant 1
    // appears only after this switch. OporDispQuantity gives the same text as the hanger's own
    // quantity.
    pipeline.CurrentVariant = 1;
    const char* text = hanger.GetEditFormat(&disp);
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(Contains(text, "2.5")) << text;
    EXPECT_EQ(std::string(text), hanger.GetEditFormat(&oporDisp));
    EXPECT_TRUE(Contains(hanger.GetEditFormat(&length), "15000")) << hanger.GetEditFormat(&length);
    hanger.Pdop[1] = 42.0f;
    EXPECT_TRUE(Contains(hanger.GetEditFormat(&load), "42")) << hanger.GetEditFormat(&load);
    hanger.SetUndefined();
    // A value that is not given yields an empty text and not null, which sets it apart from a zero
    // displacement.
    EXPECT_TEXT_EQ("", hanger.GetEditFormat(&length));
    // Two variants have the indices 0 and 1, so 2 is out of range and raises the error when a
    // displacement is asked for.
    pipeline.CurrentVariant = 2;
    EXPECT_THROW_TEXT(hanger.GetEditFormat(&disp), "Нарушение дипазона");
}

} // namespace
