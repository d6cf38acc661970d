/*
 * Tests the absorber support by itself, at a section of a run and at a node. Fill and Words supply
 * known contents and a bitwise view, which the tests compare after a copy, a file record or a
 * memory image. Further tests cover the text records of the data file, the warnings of the model
 * check, the load check against results, the merging of several selected absorbers and the texts
 * of named quantities. The fixture supplies the pipeline on which runs and nodes are built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Amort.h"
#include "Cp1251Assert.h"
#include "Podvesk.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SupportFixture.h"
#include "TextError.h"

namespace {

class AmortTest : public SupportFixture {};

// The values all differ from one another, so swapped fields show up in a comparison. The 0 in the
// middle makes one direction inactive.
void Fill(TAmort& absorber)
{
    absorber.AM[0] = 100.0f;
    absorber.AM[1] = 0.0f;
    absorber.AM[2] = 500.0f;
    absorber.PAM = 45.5f;
    absorber.LCS = 1;
    absorber.Angle = -30.0f;
}

// Compares as raw bits, so NaN equals the same NaN and 0 differs from -0. The buffer has six
// words, so TAmortData must not grow beyond 24 bytes without a change here.
std::vector<std::uint32_t> Words(const TAmortData& data)
{
    std::vector<std::uint32_t> words(6);
    std::memcpy(words.data(), &data, sizeof data);
    return words;
}

TEST_F(AmortTest, NewAbsorberAndItsSupportAnswers)
{
    TAmort absorber;
    EXPECT_EQ(std::vector<std::uint32_t>(6, 0u), Words(absorber));
    EXPECT_EQ(209, absorber.GetKindCode());
    EXPECT_FALSE(absorber.IsOneSided());
    EXPECT_FALSE(absorber.HasFriction());
    EXPECT_FALSE(absorber.UsesLocalAxes());
    EXPECT_FALSE(absorber.HasTurnedAxes());
    // The start value 5 shows that the call writes 0 for the global system instead of leaving the
    // variable alone.
    float angle = 5.0f;
    EXPECT_FALSE(IsSupportInLocalSystem(&absorber, &angle));
    EXPECT_EQ(0.0f, angle);

    Fill(absorber);
    bool directions[6];
    absorber.GetActiveDirections(directions);
    // A direction counts when its stiffness is not 0, and the last three stay false. With 100, 0
    // and 500 that leaves the first and the third.
    const bool expected[6] = {true, false, true, false, false, false};
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(expected[d], directions[d]) << d;
    EXPECT_TRUE(absorber.UsesLocalAxes());
    EXPECT_TRUE(absorber.HasTurnedAxes());
    EXPECT_TRUE(IsSupportInLocalSystem(&absorber, &angle));
    EXPECT_EQ(-30.0f, angle);

    // The caller owns the clone, hence the delete at the end of the test.
    TElement* copy = absorber.Clone();
    auto* clone = dynamic_cast<TAmort*>(copy);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(Words(absorber), Words(*clone));
    delete copy;
}

TEST_F(AmortTest, LocalAbsorberAtASectionIsSeenAsLocal)
{
    TSuperElement* run = MakeRun(3);
    TSection* section = run->GetSection(1);
    auto* absorber = Put<TAmort>(section);
    // The absorber is looked up again through the section's list and asked as a plain TElement, so
    // the answer has to come from its actual class.
    const TElement* asElement = section->Elements.First();
    EXPECT_FALSE(IsSupportInLocalSystem(asElement));
    absorber->LCS = 1;
    absorber->Angle = 40.0f;
    float angle = 0.0f;
    EXPECT_TRUE(IsSupportInLocalSystem(asElement, &angle));
    EXPECT_EQ(40.0f, angle);
    // Its axes are those of the place, whatever the code.
    CVector3D x, y, z, px, py, pz;
    // One component of each axis is compared, enough to show that the 40 degrees do not turn the
    // axes returned here.
    absorber->GetAxes(x, y, z);
    absorber->GetPlaceAxes(px, py, pz);
    EXPECT_EQ(px.x, x.x);
    EXPECT_EQ(py.y, y.y);
    EXPECT_EQ(pz.z, z.z);
}

TEST_F(AmortTest, ProjectRecordIsTwentyFourBytesAtEveryRelease)
{
    TAmort source;
    Fill(source);
    // The releases differ but the record does not: three stiffnesses, the capacity, the axis code
    // and the angle, each four bytes, make 24.
    for (int release : {200505, 201002, 202110, 202111, 202405}) {
        TScratch file;
        source.WriteToStream(file.File, release);
        EXPECT_EQ(24, file.Size()) << release;
        file.Rewind();
        TAmort back;
        ASSERT_TRUE(back.ReadFromStream(file.File, release)) << release;
        EXPECT_EQ(Words(source), Words(back)) << release;
    }
    // A record cut short is refused and changes nothing.
    TScratch full;
    source.WriteToStream(full.File, 202111);
    const std::string bytes = full.Text();
    // The cuts are an empty file, a break inside a field and a record one byte short.
    for (std::size_t cut : {std::size_t{0}, std::size_t{13}, std::size_t{23}}) {
        TAmort absorber;
        // A value other than the default shows both a partial read and a reset to zero.
        absorber.AM[1] = 9.0f;
        const auto before = Words(absorber);
        TScratch file;
        file.Set(bytes.substr(0, cut));
        EXPECT_FALSE(absorber.ReadFromStream(file.File, 202111)) << cut;
        EXPECT_EQ(before, Words(absorber)) << cut;
    }
}

TEST_F(AmortTest, BufferImageRoundTrip)
{
    TAmort source;
    Fill(source);
    // The announced size is 80, but the image moves the cursor by only 24 bytes. Take the used
    // length from the cursor and not from GetDataSize.
    EXPECT_EQ(80, source.GetDataSize());
    std::vector<char> memory(80, '\0');
    char* cursor = memory.data();
    source.SaveToBuffer(cursor);
    EXPECT_EQ(24, cursor - memory.data());
    TAmort back;
    const char* in = memory.data();
    back.LoadFromBuffer(in);
    EXPECT_EQ(24, in - memory.data());
    EXPECT_EQ(Words(source), Words(back));
}

TEST_F(AmortTest, DataFileRecords)
{
    TSuperElement* run = MakeRun(4);
    auto* absorber = Put<TAmort>(run->GetSection(2));
    struct Case {
        float am[3];
        std::int32_t lcs;
        float angle;
        const char* text;
    };
    // LINK counts directions from 1, so AM[2] is written as link 3. A stiffness of 0 writes no
    // link, and ANGLE appears only with the local system.
    const Case cases[] = {
        {{0, 0, 500}, 0, 0, "AMORT_SUPPORT,2\nTYPECS,0\nLINK,3,2\nSTIFF,500\nEND\nEND\n"},
        {{0, 0, 0}, 0, 15, "AMORT_SUPPORT,2\nTYPECS,0\nEND\n"}, // no angle for the global system
        {{1.5f, 2, 0}, 1, -45,
         "AMORT_SUPPORT,2\nTYPECS,1\nANGLE,-45\nLINK,1,2\nSTIFF,1.5\nEND\nLINK,2,2\nSTIFF,2\nEND\nEND\n"},
    };
    for (const Case& c : cases) {
        for (int d = 0; d < 3; ++d)
            absorber->AM[d] = c.am[d];
        absorber->LCS = c.lcs;
        absorber->Angle = c.angle;
        TScratch out;
        absorber->WriteDatRecords(out.File, 1);
        const std::string text = out.Text();
        EXPECT_EQ(c.text, text);

        TScratch in;
        // The reader starts after the AMORT_SUPPORT line, so the text is handed over from the line
        // that follows it.
        in.Set(text.substr(text.find('\n') + 1));
        TAmort back;
        ASSERT_TRUE(back.ReadDatRecords(in.File)) << text;
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(c.am[d], back.AM[d]) << text;
        EXPECT_EQ(c.lcs, back.LCS);
        // The angle 15 of the second case is not written, so it comes back as 0.
        EXPECT_EQ(c.lcs == 1 ? c.angle : 0.0f, back.Angle);
    }

    // At a node the place number is the node's.
    TNode* node = pipeline.GetOrCreateNode(12);
    auto* atNode = Put<TAmort>(node);
    atNode->LCS = 1;
    TScratch out;
    atNode->WriteDatRecords(out.File, 1);
    // Position 0 means that the text begins with these lines; what follows them is not compared.
    EXPECT_EQ(0u, out.Text().find("AMORT_SUPPORT,12\nTYPECS,1\n")) << out.Text();
}

TEST_F(AmortTest, DataFileReaderRules)
{
    struct Case {
        const char* text;
        bool ok;
        float am[3];
        std::int32_t lcs;
        float angle;
    };
    // Lines starting with an asterisk and blank lines are skipped, and keywords may be in lower
    // case. DAMP is passed over, and of two STIFF lines in a link the last one counts. Reading
    // ends at the record's own END, so the TYPECS after it has no effect.
    const Case cases[] = {
        // "ANGLE" is stored even with the global system.
        {"* c\n\ntypecs,0\nangle,12\nLINK,2\nSTIFF,7\nEND\nEND\n", true, {0, 7, 0}, 0, 12},
        // A link of another direction stores nothing; its own END does not
        // end the record.
        {"LINK,5,2\nSTIFF,9\nEND\nLINK,1,2\nDAMP,3\nSTIFF,4\nEND\nEND\n", true, {4, 0, 0}, 0, 0},
        {"LINK,3,2\nSTIFF,1\nSTIFF,2\nEND\nEND\nTYPECS,1\n", true, {0, 0, 2}, 0, 0},
        // Cut short: refused, nothing taken over.
        {"TYPECS,1\nANGLE,30\n", false, {0, 0, 0}, 0, 0},
        {"LINK,1,2\nSTIFF,8\n", false, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new absorber is all zeros, so the zeros expected of the refused texts show that
        // nothing was stored from them.
        TAmort absorber;
        TScratch file;
        file.Set(c.text);
        EXPECT_EQ(c.ok, absorber.ReadDatRecords(file.File)) << c.text;
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(c.am[d], absorber.AM[d]) << c.text << d;
        EXPECT_EQ(c.lcs, absorber.LCS) << c.text;
        EXPECT_EQ(c.angle, absorber.Angle) << c.text;
    }
    TAmort absorber;
    EXPECT_FALSE(absorber.ReadDatRecords(nullptr));
}

TEST_F(AmortTest, ModelCheckWarnings)
{
    TSuperElement* run = MakeRun(4);
    auto* onRun = Put<TAmort>(run->GetSection(1));
    TScratch first;
    // A warning leaves the answer at true; the call at the end of this test shows that an error
    // makes it false.
    EXPECT_TRUE(onRun->CheckModel(first.File, 0));
    EXPECT_TEXT_EQ("[Предупреждение] Участок №1(1). Амортизатор: все жёсткости нулевые.\n", first.Text().c_str());
    EXPECT_EQ(1, CheckWarningCount);
    EXPECT_EQ(0, CheckErrorCount);

    onRun->AM[1] = 3.0f;
    onRun->LCS = 1; // a local system on a run is fine
    TScratch second;
    // The counter keeps adding up over calls, so it is cleared before the next check.
    CheckWarningCount = 0;
    EXPECT_TRUE(onRun->CheckModel(second.File, 0));
    EXPECT_EQ("", second.Text());
    EXPECT_EQ(0, CheckWarningCount);

    TNode* node = pipeline.GetOrCreateNode(5);
    auto* atNode = Put<TAmort>(node);
    atNode->LCS = 1;
    TScratch third;
    // Starting from 0 warnings, this one call adds two, one for the stiffnesses and one for the
    // local system.
    EXPECT_TRUE(atNode->CheckModel(third.File, 0));
    EXPECT_TEXT_EQ("[Предупреждение] Узел №5. Амортизатор: все жёсткости нулевые.\n"
                   "[Предупреждение] Узел №5. Амортизатор: в узле не может быть в локальной СК. Опора будет "
                   "учтена в глобальной СК\n",
                   third.Text().c_str());
    EXPECT_EQ(2, CheckWarningCount);
    EXPECT_EQ(1, atNode->LCS); // written with its code unchanged

    // The shared place rules still apply: a second support at the node.
    Put<TPodvesk>(node);
    // Cleared so that the 1 expected below belongs to this call alone.
    CheckErrorCount = 0;
    TScratch fourth;
    EXPECT_FALSE(atNode->CheckModel(fourth.File, 0));
    EXPECT_EQ(1, CheckErrorCount);
}

TEST_F(AmortTest, ResultCheckOnlyInSeismicResults)
{
    TSuperElement* run = MakeRun(3);
    auto* absorber = Put<TAmort>(run->GetSection(1));
    const std::string over = "[T] Участок №1(1). Превышение допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    struct Case {
        int kind;
        float pam;
        float f[6];
        bool reported;
        std::uint32_t mark;
    };
    // The kinds 1 and 5 leave the old mark in place, while kind 3 overwrites it even when nothing
    // is exceeded. Reaching the capacity counts as an excess: -100 against 100 is reported by its
    // absolute value, 99.9 is not. Only the first three loads are looked at.
    const Case cases[] = {
        {1, 100, {1e6f, 1e6f, 1e6f, 0, 0, 0}, false, 0xFF}, // static: untouched
        {5, 100, {1e6f, 0, 0, 0, 0, 0}, false, 0xFF},
        {3, 100, {0, -100, 0, 0, 0, 0}, true, SupportMarkOverload}, // reaching the capacity
        {3, 100, {99, -99, 99.9f, 1e6f, 1e6f, 1e6f}, false, 0},    // moments do not count
        {3, 0, {1e6f, 1e6f, 1e6f, 0, 0, 0}, false, 0},             // no limit
    };
    for (const Case& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        TSupportResultRecord record;
        std::memcpy(record.Loads, c.f, sizeof record.Loads);
        result.SetRunSupports(1, {record});
        // The mark starts as 0xFF, so a check that writes 0 can be told from one that does not
        // run.
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        absorber->PAM = c.pam;
        TScratch file;
        // The iterator state lives outside the call, so each case has to begin from a fresh one.
        GetElementIteratorState().Reset();
        absorber->CheckResultLoads(1, &result, &marks, file.File);
        EXPECT_TEXT_EQ(c.reported ? over.c_str() : "", file.Text().c_str());
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark) << c.kind << " " << c.pam;
        EXPECT_EQ(c.reported ? 1 : 0, result.CheckLineCount);
    }
}

TEST_F(AmortTest, MultipleSelectionMergeAndApply)
{
    TAmort a, b, target;
    a.AM[0] = 10.0f;
    b.AM[0] = 20.0f;
    a.PAM = 5.0f;
    b.PAM = 5.0f;
    a.LCS = 1;
    b.LCS = 0;
    TAmort templ;
    templ.AssignGiven(&a);
    // A field that differs between the two becomes a marker: NaN for a float, 0x7FFFFFFF for an
    // integer. PAM is 5 in both and keeps its value.
    templ.MarkDifferences(&b);
    EXPECT_TRUE(std::isnan(templ.AM[0]));
    EXPECT_EQ(0x7FFFFFFF, templ.LCS);
    EXPECT_EQ(5.0f, templ.PAM);
    templ.Angle = 12.0f; // the page's edit

    // The template holds the marker for LCS, so this 1 has to survive the assignment.
    target.LCS = 1;
    TUndoRecord undo;
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 9));
    // The target starts with 0 for both fields, so 5 and 12 are real changes. The marked fields
    // AM[0] and LCS give no entry.
    ASSERT_EQ(2, undo.GetEntryCount()); // the capacity and the angle
    int callerFlags = 0;
    for (const TUndoEntry* entry : undo.GetEntries())
        callerFlags += entry->updateFlags == 9 ? 1 : 0;
    // The caller's flags appear on one entry only, not on each, whatever the order of the entries.
    EXPECT_EQ(1, callerFlags);
    target.AssignGiven(&templ);
    // Marked fields are skipped, so the target keeps its own 0 and its own axis code.
    EXPECT_EQ(0.0f, target.AM[0]);
    EXPECT_EQ(1, target.LCS);
    EXPECT_EQ(5.0f, target.PAM);
    EXPECT_EQ(12.0f, target.Angle);
    // Marked fields do not count in the comparison either. Against b, which has no markers, AM[0],
    // LCS and the angle differ.
    EXPECT_TRUE(target.MatchesGiven(&templ));
    EXPECT_FALSE(target.MatchesGiven(&b));

    TAmort undefined;
    EXPECT_FALSE(undefined.IsUndefined());
    undefined.SetUndefined();
    EXPECT_TRUE(undefined.IsUndefined());
    TPodvesk hanger;
    EXPECT_FALSE(undefined.IsSameClass(&hanger));
    EXPECT_TRUE(undefined.IsSameClass(&a));
}

TEST_F(AmortTest, NamedQuantityTexts)
{
    TAmort absorber;
    TQuantityInfo lcs{};
    // The named quantities are told apart by their id; the rest of the structure stays zero.
    lcs.id = TAmort::LcsQuantity;
    TQuantityInfo angle{};
    angle.id = TAmort::AngleQuantity;
    char buffer[64];
    EXPECT_TEXT_EQ("Нет", absorber.FormatValue(&lcs, buffer, sizeof buffer));
    absorber.LCS = 1;
    EXPECT_TEXT_EQ("Да", absorber.FormatValue(&lcs, buffer, sizeof buffer));
    absorber.Angle = 22.5f;
    EXPECT_TEXT_EQ("22.5 град", absorber.FormatValue(&angle, buffer, sizeof buffer));
    EXPECT_EQ(nullptr, absorber.GetEditFormat(&angle));

    struct Case {
        const char* text;
        std::int32_t code;
    };
    const Case cases[] = {{"Нет", 0}, {"нЕТ", 0}, {"Да", 1}, {"ДА", 1}, {"yes", -1}, {"", -1}};
    for (const Case& c : cases) {
        // 7 is not among the expected codes, so every case shows that the call stored something.
        // Unknown text stores -1 and is still answered with true.
        absorber.LCS = 7;
        EXPECT_TRUE(absorber.SetValue(&lcs, c.text, nullptr));
        EXPECT_EQ(c.code, absorber.LCS) << c.text;
    }
    // The value goes to the quantity's template when it has one.
    TAmort templ;
    lcs.filterTemplate = &templ;
    EXPECT_TRUE(absorber.SetValue(&lcs, "да", nullptr));
    // The absorber itself was left at -1 by the loop, so the 1 can only have been put into the
    // template.
    EXPECT_EQ(1, templ.LCS);
}

} // namespace

namespace {

// The node record stores the absorber and the hanger by kind code and reads
// them back through the element factory.
TEST_F(AmortTest, NodeRecordCarriesAbsorberAndHanger)
{
    // Two variants are needed because the hanger's displacement is set at index 1 below.
    SetVariantCount(2);
    TNode* node = pipeline.GetOrCreateNode(3);
    auto* absorber = Put<TAmort>(node);
    Fill(*absorber);
    auto* hanger = Put<TPodvesk>(node);
    hanger->L = 321.0f;
    hanger->Disp.At(1).Values[2] = -6.0f;
    hanger->Pdop[1] = 8.0f;
    TScratch file;
    node->WriteToStream(file.File, 202111);
    file.Rewind();
    TNode back(&pipeline);
    ASSERT_TRUE(back.ReadFromStream(file.File, 202111));
    const TAmort* readAbsorber = nullptr;
    const TPodvesk* readHanger = nullptr;
    // The list is searched by class, so the test does not depend on the order in which the
    // elements come back.
    for (const TElement* element : back.Elements) {
        if (auto* a = dynamic_cast<const TAmort*>(element))
            readAbsorber = a;
        if (auto* h = dynamic_cast<const TPodvesk*>(element))
            readHanger = h;
    }
    ASSERT_NE(nullptr, readAbsorber);
    ASSERT_NE(nullptr, readHanger);
    // The absorber is compared as a whole; of the hanger only the three fields set above are
    // checked.
    EXPECT_EQ(Words(*absorber), Words(*readAbsorber));
    EXPECT_EQ(321.0f, readHanger->L);
    EXPECT_EQ(-6.0f, readHanger->Disp.At(1).Values[2]);
    EXPECT_EQ(8.0f, readHanger->Pdop[1]);
}

} // namespace
