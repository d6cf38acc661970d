/*
 * Runs CheckModel on a segment with known values and compares three results: the listing written
 * to a scratch file, the boolean answer, and the counters CheckErrorCount and CheckWarningCount.
 * Place sets up a pipeline of the wanted norm with one sound segment, a test then spoils chosen
 * values, and Check returns the listing as a string. The counters add up from one check to the
 * next, so a test that expects an exact count after an earlier finding has to zero them first. The
 * second fixture drives the same steps from tables in which a row names a field, a failing value,
 * the expected line, a place where the value is tested and mostly also one where it is not.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Cp1251.h"
#include "Mat.h"
#include "NormTable.h"
#include "THistory.h"
#include "TextError.h"

namespace {
// Values that pass every common test of every norm.
void MakeSound(TSegment& s)
{
    // The value has to lie strictly between 0 and 1 for the general check, and above 0 for norm
    // 202.
    s.Beta = 1.2e-5f;
    s.Ex = 2.0e5f;
    s.Er = 1.9e5f;
    s.Ep = 800.0f;
    s.Puass = 0.3f;
    // The rows for these fields ask for a value above 0, or at least 0 for Rmtt in the general
    // check, so one positive number serves them all. Fields not set here, such as Xi, Nv or K1 to
    // K4, keep what the segment was constructed with.
    for (float* v : {&s.Rpt, &s.Rmt, &s.Rmtt, &s.Rptg, &s.Rmtg, &s.GG, &s.SigD, &s.Sigx, &s.Slim, &s.Sigm1, &s.R1x,
                     &s.R2x, &s.R1n, &s.R2n, &s.R1i, &s.R2i, &s.R21, &s.R202, &s.R21x, &s.R202x, &s.Rp, &s.Ebt,
                     &s.Eb20, &s.R1c, &s.R2c, &s.Tau1, &s.Tau2})
        *v = 200.0f;
    s.AT = 1.0f;
    s.Acy = 1.0f;
    // Only load records that exist at this moment are filled, so the segment needs its variants
    // before MakeSound is called.
    for (int i = 0; i < s.Loads.GetCount(); ++i) {
        s.Loads[i].GAP = 100.0f;
        s.Loads[i].Bcy = 1.0f;
        s.Loads[i].Resource = 100000.0f;
    }
}

// The 7 and the 0 are the run number and the section index that Place uses. Changing either there
// means changing both prefixes here.
const char Head[] = "[Ошибка] Участок №7(0). Общие: ";
const char WarningHead[] = "[Предупреждение] Участок №7(0). Общие: ";
} // namespace

// Fixture for checks of a single segment. The two counters live outside the fixture, so they are
// zeroed before and after each test to keep one test's findings out of the next.
class SegmentCheckTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        CheckErrorCount = 0;
        CheckWarningCount = 0;
    }
    void TearDown() override
    {
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        // The runs are dropped while the base fixture is still set up, in the same order as in
        // Place, where old runs go before the pipeline is replaced.
        runs.clear();
        ComponentTest::TearDown();
    }

    // A sound segment at section 0 of run 7 of a pipeline of the norm.
    TKindSegment* Place(int norm, int variants = 1, int nrsta = 0)
    {
        // Place may be called repeatedly in one test. Each call starts over with a new run and a
        // pipeline without histories or materials, so those have to be added after it, and segment
        // pointers from an earlier call must no longer be used.
        runs.clear();
        UsePipeline(norm, variants);
        pipeline->NRSta = nrsta;
        TSuperElement* run = MakeRun({0.0f, 0.0f}, {});
        run->SetNumber(7);
        auto* segment = new TKindSegment(101);
        // The section takes the raw pointer, and the tests never delete the segment themselves.
        run->GetSection(0)->Segment = segment;
        // Relinking comes after the segment is in place, because the listing names it by its run
        // and section, and before MakeSound walks its load records.
        run->GetSection(0)->RelinkElements();
        MakeSound(*segment);
        return segment;
    }

    // Runs the check, answers the listing.
    std::string Check(TSegment& segment, int kind, bool* answer = nullptr)
    {
        // A new file for each call means the returned text holds the lines of this check alone.
        TScratchFile file;
        const bool passed = segment.CheckModel(file.File, kind);
        if (answer != nullptr)
            *answer = passed;
        const std::vector<char> bytes = file.Bytes();
        // The bytes are taken over as they are, without conversion, so the result is in the same
        // encoding as the listing.
        return std::string(bytes.begin(), bytes.end());
    }

    void AddHistories(int count, bool polymer)
    {
        // Histories are addressed from 0 by the segment's TH, so after adding three the valid
        // values are 0, 1 and 2.
        for (int i = 0; i < count; ++i) {
            auto* history = new TTHistory();
            history->Polymer = polymer ? 1 : 0;
            pipeline->THistories.Append(history);
        }
    }
};

// Thirteen norms times five kinds give 65 combinations. Static mode 10 and TypeTemp 1 switch on
// the rows for the test stage and for long-term strength, so those are covered too.
TEST_F(SegmentCheckTest, SoundSegmentsPassUnderEveryNorm)
{
    for (int norm : {0, 1, 2, 3, 4, 7, 8, 302, 402, 403, 404, 702, 202}) {
        for (int kind : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE("norm " + std::to_string(norm) + " kind " + std::to_string(kind));
            TKindSegment* segment = Place(norm, 1, 10);
            // One history for metal together with TH 0 satisfies the temperature history test,
            // which would otherwise add a line of its own to the listing.
            AddHistories(1, false);
            segment->TH = 0;
            pipeline->TypeTemp = 1;
            bool passed = false;
            EXPECT_EQ(Check(*segment, kind, &passed), "");
            EXPECT_TRUE(passed);
            // The counter is not zeroed inside the loops, so after a first error the later
            // combinations fail here as well. The trace of the earliest failure is the one to look
            // at.
            EXPECT_EQ(CheckErrorCount, 0);
        }
    }
}

// Each failing value is one counted line; the answer is false exactly when
// an error was written by the common tests.
TEST_F(SegmentCheckTest, ValueFindings)
{
    struct Case {
        const char* What;
        int Norm;
        int Kind;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Prepare)(TSegment&);
        const char* Line; // the whole listing; empty: passes
    };
    // The listing is compared as a whole, so a case also shows that no other row complains. The
    // value 1.1754944e-38 is the smallest normal float: it is above 0 and would pass a plain range
    // test, yet it must give the line for a value that is not set, which ends with an additional
    // blank line.
    const Case cases[] = {
        {"Beta 1 fails", 1, 1, [](TSegment& s) { s.Beta = 1.0f; },
         "Коэффициент линейного расширения: нарушение допустимого диапазона 0 < BETA < 1!\n"},
        {"Beta 1 passes under 202", 202, 3, [](TSegment& s) { s.Beta = 1.0f; }, ""},
        {"Puass 0.5 fails", 2, 1, [](TSegment& s) { s.Puass = 0.5f; },
         "Коэффициент Пуассона: нарушение допустимого диапазона 0 <= PUASS < 0.5!\n"},
        {"Puass 0 passes", 2, 1, [](TSegment& s) { s.Puass = 0.0f; }, ""},
        {"SIGX not tested in a modal analysis", 1, 2, [](TSegment& s) { s.Sigx = -1.0f; }, ""},
        {"SIGX tested in statics", 1, 1, [](TSegment& s) { s.Sigx = -1.0f; },
         "Допускаемое напряжение при холодной температуре: нарушение допустимого диапазона SIGX > 0!\n"},
        {"a not-set value", 7, 1, [](TSegment& s) { s.R2x = 1.1754944e-38f; },
         "Мин. зн. предела текучести при холодной температуре: не задано значение R2x!\n\n"},
        {"the not-given marker fails the range", 2, 1,
         [](TSegment& s) {
             // As a float this pattern is a NaN, for which every ordered comparison is false. SLIM
             // > 0 therefore fails and the range line appears, not the line for a value that is
             // not set. Copying the bytes avoids reading an integer through a float pointer.
             const std::int32_t bits = 0x7FFFFFFF;
             std::memcpy(&s.Slim, &bits, 4);
         },
         "Допускаемое напряжение: нарушение допустимого диапазона SLIM > 0!\n"},
        {"norm 7 elongation", 7, 2, [](TSegment& s) { s.Ar = 100.0f; },
         "Относительное удлинение при расчетной температуре: нарушение допустимого диапазона 0 <= AR < 100!\n"},
        {"202 polymer safety factor", 202, 3,
         [](TSegment& s) {
             // Material type 6 makes the segment a polymer, which is what brings the K3 row into
             // the check.
             s.MatType = 6;
             s.K3 = 0.5f;
         },
         "Коэффициент запаса прочности для максимальной температуры (полимер): нарушение допустимого диапазона K3 "
         ">= 1!\n"},
        {"202 percent sign", 202, 3,
         [](TSegment& s) {
             // A SIGX of 0 is not reported here. It switches norm 202 from allowable stresses to
             // the strength set, where R21 is tested. The label has a percent sign in it, which
             // must come out as a single ordinary character.
             s.Sigx = 0.0f;
             s.R21 = 0.0f;
         },
         "Условный предел текучести при деформации 1% при расчетной температуре: нарушение допустимого диапазона "
         "R21 > 0!\n"},
        {"202 strength set skipped when the allowable stresses are given", 202, 3,
         [](TSegment& s) {
             // XIP at 0 is not below 0 and SIGX is still 200, so the allowable stresses stay in
             // use and the zeroed R1x and Tau2 are not looked at.
             s.XIP = 0.0f;
             s.R1x = 0.0f;
             s.Tau2 = 0.0f;
         },
         ""},
        {"202 eta with two blanks", 202, 3, [](TSegment& s) { s.Eta1 = 0.0f; },
         " Поправочный коэффициент, учитывающий условия эксплуатации: нарушение допустимого диапазона 0 < ETA1 <= "
         "1!\n"},
        {"202 modal analysis: creep modulus of a polymer", 202, 2,
         [](TSegment& s) {
             // Beta is out of range too, but a modal analysis under norm 202 does not test it, so
             // the creep modulus gives the only line.
             s.MatType = 6;
             s.Ep = 0.0f;
             s.Beta = -1.0f;
         },
         "Модуль ползучести при растяжении: нарушение допустимого диапазона EP > 0!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TKindSegment* segment = Place(c.Norm);
        c.Prepare(*segment);
        // The cases share one counter, and each expects exactly 0 or 1.
        CheckErrorCount = 0;
        bool passed = true;
        const std::string listing = Check(*segment, c.Kind, &passed);
        const std::string expected = c.Line[0] != '\0' ? std::string(Head) + c.Line : "";
        EXPECT_TEXT_EQ(expected.c_str(), listing.c_str());
        // An empty expected listing stands for a passing check, so the same string decides the
        // answer and the error count.
        EXPECT_EQ(passed, expected.empty());
        EXPECT_EQ(CheckErrorCount, expected.empty() ? 0 : 1);
    }
}

// Zero lies inside the allowed range RMTT >= 0, so it gives a warning and keeps the answer true. A
// negative value leaves the range and becomes an error in place of the warning.
TEST_F(SegmentCheckTest, LongTermStrengthWarningUnderNorm0)
{
    TKindSegment* segment = Place(0);
    // The RMTT row runs only with TypeTemp 1.
    pipeline->TypeTemp = 1;
    segment->Rmtt = 0.0f;
    bool passed = false;
    EXPECT_TEXT_EQ((std::string(WarningHead) + "Минимальный предел длительной прочности: RMTT равно 0.\n").c_str(),
                   Check(*segment, 1, &passed).c_str());
    EXPECT_TRUE(passed);
    EXPECT_EQ(CheckWarningCount, 1);
    EXPECT_EQ(CheckErrorCount, 0);

    segment->Rmtt = -1.0f;
    // Only the warning counter needs zeroing, since the first check is expected to leave the error
    // counter at 0.
    CheckWarningCount = 0;
    const std::string listing = Check(*segment, 1, &passed);
    EXPECT_FALSE(passed);
    EXPECT_EQ(CheckErrorCount, 1);
    EXPECT_EQ(CheckWarningCount, 0);
    EXPECT_NE(listing.find("RMTT >= 0"), std::string::npos);
}

TEST_F(SegmentCheckTest, Norm202TestStageValuesFollowTheSetInUse)
{
    // Allowable stresses given: the test stress GG is checked, not the test strengths.
    TKindSegment* segment = Place(202, 1, 10);
    // Both test stage values are spoilt, but SIGX is still given, so the single expected line is
    // the one for GG.
    segment->GG = 0.0f;
    segment->R1i = 0.0f;
    EXPECT_TEXT_EQ((std::string(Head) + "Допускаемое напряжение для испытаний: нарушение допустимого диапазона GG > 0!\n")
                       .c_str(),
                   Check(*segment, 3).c_str());
    // Without the test stage GG is not asked.
    pipeline->NRSta = 9;
    // GG and R1i are still 0 here. The step from 10 to 9 alone takes the test stage out of the
    // check.
    EXPECT_TEXT_EQ("", Check(*segment, 3).c_str());
    // The strength set (SIGX not given) never asks GG; its test strengths only in statics.
    pipeline->NRSta = 10;
    // Analysis kind 3 is not statics, so even with the strength set in use the zeroed R1i stays
    // unmentioned.
    segment->Sigx = 0.0f;
    EXPECT_TEXT_EQ("", Check(*segment, 3).c_str());
}

TEST_F(SegmentCheckTest, ModalAnalysisRestoresTheStaticMode)
{
    // Static mode 5 is not 0, so a check that cleared the mode and left it that way would be
    // noticed below.
    TKindSegment* segment = Place(1, 1, 5);
    // SIGX and GAP are both bad for a static analysis. That neither is counted shows that kind 2
    // passed over both tests.
    segment->Sigx = -1.0f;
    segment->Loads[0].GAP = 0.0f; // tested by the load record only in a static or dynamic analysis
    Check(*segment, 2);
    EXPECT_EQ(pipeline->NRSta, 5);
    EXPECT_EQ(CheckErrorCount, 0);

    // Also when the check ends with a throw.
    segment->SetVariantCount(0);
    EXPECT_THROW_TEXT(Check(*segment, 2), "Нарушение дипазона");
    // Restoring the mode must not depend on a normal return: the exception leaves CheckModel
    // halfway, and the pipeline still has to show 5.
    EXPECT_EQ(pipeline->NRSta, 5);
}

TEST_F(SegmentCheckTest, TemperatureHistory)
{
    // General check: warnings; the polymer history an error.
    TKindSegment* segment = Place(3);
    // With three histories the index 4 points past the end. The message counts from 1, so it
    // speaks of number 5.
    AddHistories(3, false);
    segment->TH = 4;
    bool passed = false;
    EXPECT_TEXT_EQ((std::string(WarningHead) + "Отсутствуют данные для температурной истории №5\n").c_str(),
                   Check(*segment, 1, &passed).c_str());
    EXPECT_TRUE(passed);
    // A negative index means that no history was chosen, which has a warning of its own.
    segment->TH = -1;
    EXPECT_TEXT_EQ((std::string(WarningHead) + "Hе задана температурная история.\n").c_str(),
                   Check(*segment, 1).c_str());
    // The index is still -1, but kind 2 does not ask for a history.
    EXPECT_EQ(Check(*segment, 2), "");

    segment = Place(3);
    // The material type is left as it was, a metal, so a polymer history at index 0 does not match
    // it. Unlike the two findings before, this one turns the answer to false.
    AddHistories(1, true);
    segment->TH = 0;
    EXPECT_TEXT_EQ((std::string(Head) + "Неверный тип температурной истории для металла.\n").c_str(),
                   Check(*segment, 1, &passed).c_str());
    EXPECT_FALSE(passed);

    // Norm 202: errors, and a polymer needs a polymer history.
    segment = Place(202);
    // The metal error of the previous block was counted, and one single error is expected below.
    CheckErrorCount = 0;
    AddHistories(3, false);
    segment->TH = 4;
    EXPECT_TEXT_EQ((std::string(Head) + "Отсутствуют данные для температурной истории №5\n").c_str(),
                   Check(*segment, 1, &passed).c_str());
    EXPECT_FALSE(passed);
    EXPECT_EQ(CheckErrorCount, 1);
    segment->TH = 0;
    // The index is valid now, but the three histories were added for metal while the segment has
    // become a polymer.
    segment->MatType = 6;
    EXPECT_TEXT_EQ((std::string(Head) + "Неверный тип температурной истории для полимера.\n").c_str(),
                   Check(*segment, 1).c_str());
    // The mismatch remains. In static mode 3 norm 202 does not ask for the history, so the listing
    // is empty.
    pipeline->NRSta = 3;
    EXPECT_EQ(Check(*segment, 1), "");
}

TEST_F(SegmentCheckTest, MaterialReference)
{
    TKindSegment* segment = Place(1);
    // Materials are numbered from 1 in MatDB, so two grades serve numbers 1 and 2, and number 3
    // has no entry.
    pipeline->Materials.Append(new TMat(1));
    pipeline->Materials.Append(new TMat(1));
    // A grade needs at least one row to count as present, which the third grade further down
    // relies on.
    pipeline->Materials.At(0)->AddRow()->Values[0] = 20.0f;
    pipeline->Materials.At(1)->AddRow()->Values[0] = 20.0f;
    segment->MatDB = 3;
    segment->Beta = 5.0f; // no value test runs
    // A bad load value stands beside the bad Beta. The listing must still hold one line, so the
    // check ends at the absent material before it reaches either of them.
    segment->Loads[0].Kmat = -5.0f;
    bool passed = true;
    EXPECT_TEXT_EQ((std::string(Head) + "отсутствуют свойства материала с номером 3\n").c_str(),
                   Check(*segment, 1, &passed).c_str());
    EXPECT_FALSE(passed);
    EXPECT_EQ(CheckErrorCount, 1);

    // A grade without property rows is as good as none.
    pipeline->Materials.Append(new TMat(1));
    CheckErrorCount = 0;
    EXPECT_NE(Check(*segment, 1, &passed).find("с номером 3"), std::string::npos);
    EXPECT_FALSE(passed);
    // Number 3 exists by now, but without rows it gives the same message and the same single error
    // as before.
    EXPECT_EQ(CheckErrorCount, 1);

    // A negative number is not taken as "no reference": it is reported like any other number
    // without a grade.
    segment->MatDB = -1;
    CheckErrorCount = 0;
    EXPECT_NE(Check(*segment, 1, &passed).find("с номером -1"), std::string::npos);
    EXPECT_EQ(CheckErrorCount, 1);
}

TEST_F(SegmentCheckTest, MaterialOfAnotherNorm)
{
    TKindSegment* segment = Place(1);
    // The grade is made for norm 2 while the pipeline uses norm 1. It gets one row, since without
    // it the check would stop at the message about absent properties.
    auto* grade = new TMat(2);
    grade->Name = "Сталь 20";
    grade->AddRow()->Values[0] = 20.0f;
    pipeline->Materials.Append(grade);
    segment->MatDB = 1;
    bool passed = true;
    const std::string listing = Check(*segment, 1, &passed);
    // The names of the norm are taken from the norm table, so the expected text follows that
    // table.
    EXPECT_TEXT_EQ((std::string(Head) + "Материал №1 'Сталь 20' предназначен для норм " + GetNormDocumentName(2) +
                    " (" + GetNormBranchName(2) + ")\n")
                       .c_str(),
                   listing.c_str());
    EXPECT_FALSE(passed);
    EXPECT_EQ(CheckErrorCount, 1);

    // Norms 1 and 3 are the same for materials.
    grade->NormCode = 3;
    // Only the absence of this one message is asked. Other lines may be in the listing.
    EXPECT_EQ(Check(*segment, 1).find("предназначен"), std::string::npos);
}

TEST_F(SegmentCheckTest, TemperaturesOutsideTheGradeTable)
{
    TKindSegment* segment = Place(1, 1, 10);
    auto* grade = new TMat(1);
    // The first value of a row is its temperature, so this table reaches from 20 to 300. Tx at 0
    // and TGIDR at 10 lie below it, Tr at 400 lies above it, and each gives one warning.
    grade->AddRow()->Values[0] = 20.0f;
    grade->AddRow()->Values[0] = 300.0f;
    pipeline->Materials.Append(grade);
    segment->MatDB = 1;
    segment->Loads[0].Tx = 0.0f;
    segment->Loads[0].Tr = 400.0f;
    segment->TGIDR = 10.0f;
    const std::string listing = Check(*segment, 1);
    const char* expected[] = {
        "холодная температура меньше минимальной температуры в таблице свойств материала №1\n",
        "рабочая температура больше максимальной температуры в таблице свойств материала №1\n",
        "температура испытаний меньше минимальной температуры в таблице свойств материала №1\n",
    };
    // Each line is searched for on its own, so the order of the warnings is left open.
    for (const char* line : expected)
        EXPECT_NE(listing.find(std::string(WarningHead) + line), std::string::npos) << Cp1251ToUtf8(line);
    // A temperature below the table must be reported on that side only.
    EXPECT_EQ(listing.find("холодная температура больше"), std::string::npos);

    // TGIDR is still 10, but outside the test stage the test temperature is not compared with the
    // table.
    pipeline->NRSta = 0;
    EXPECT_EQ(Check(*segment, 1).find("температура испытаний"), std::string::npos);
}

TEST_F(SegmentCheckTest, LoadRecordFindingsAreCountedButKeepTheAnswer)
{
    TKindSegment* segment = Place(1, 2);
    // Only the first variant is spoilt. The second keeps the 100 from MakeSound, which is why one
    // error is expected and not two.
    segment->Loads[0].GAP = 0.0f;
    bool passed = false;
    const std::string listing = Check(*segment, 1, &passed);
    EXPECT_NE(listing.find("Допускаемая амплитуда напряжений"), std::string::npos);
    // The answer covers the segment's own tests. An error from a load record raises the counter
    // without changing it, so a caller that needs every finding has to look at the counter as
    // well.
    EXPECT_TRUE(passed);
    EXPECT_EQ(CheckErrorCount, 1);
    // Own material with two variants.
    EXPECT_NE(listing.find(std::string(WarningHead) +
                           "Для всех вариантов нагрузок используются единые характеристики материала.\n"),
              std::string::npos);
    // The segment refers to no grade, so both variants share its own values, and this is said
    // once, not once per variant.
    EXPECT_EQ(CheckWarningCount, 1);
}

TEST_F(SegmentCheckTest, SegmentWithoutVariantsIsRefused)
{
    TKindSegment* segment = Place(1);
    segment->SetVariantCount(0);
    // Having no load variants is not a finding in the listing but an exception, so there is no
    // answer to look at.
    EXPECT_THROW_TEXT(Check(*segment, 1), "Нарушение дипазона");
}

TEST_F(SegmentCheckTest, MaterialSlotRunsTheStaticCheck)
{
    TKindSegment* segment = Place(1, 1, 0);
    // SIGX is tested in statics and skipped in a modal analysis, so the error shows which kind was
    // run.
    segment->Sigx = -1.0f;
    TMaterial& material = *segment;
    TScratchFile file;
    // Called through the base class, the check takes no analysis kind and has to choose the static
    // one itself.
    EXPECT_FALSE(material.CheckModel(file.File));
    EXPECT_EQ(CheckErrorCount, 1);
}

namespace {
// Where a value row of a check is asked: norm, analysis kind, static mode and
// the switches below.
struct TCheckPlace {
    int Norm;
    int Kind;
    // Places written with two numbers rely on these defaults: {202, 1} means static mode 0, a
    // metal, and the allowable stresses in use.
    int NRSta = 0;
    // A set of bits from the constants below, which are 1, 2 and 4 so that they can be combined
    // with |. Long-term strength with a polymer, for example, would be 3.
    int Mode = 0;
};
constexpr int LongTermMode = 1; // the pipeline's TypeTemp 1
constexpr int PolymerMode = 2;  // material type 6
constexpr int StrengthMode = 4; // XIP below 0: the strength set of norm 202

// One value row: the field set to a failing value, the line's label and
// bounds, a place where the row runs and one where it must not (Norm -1: none).
struct TCheckRow {
    // A pointer to member lets one routine spoil whichever float field the row names.
    float TSegment::*Field;
    // The same value is used in both places, so it must fail the bounds where the row runs and go
    // unnoticed where it does not.
    float Bad;
    // Label and bounds are joined into the expected line and must match the listing character for
    // character, including a leading blank.
    const char* Label;
    const char* Bounds;
    TCheckPlace On;
    TCheckPlace Off;
};
} // namespace

// Fixture for the tables of value rows. CheckAt prepares one place from a row and runs the check
// there, and ExpectRows calls it for the place where the row runs and then for the one where it
// must not.
class SegmentCheckRowsTest : public SegmentCheckTest {
protected:
    std::string CheckAt(const TCheckRow& row, const TCheckPlace& at, bool& passed)
    {
        TKindSegment* segment = Place(at.Norm, 1, at.NRSta);
        const bool polymer = (at.Mode & PolymerMode) != 0;
        // The history is of the same type as the material, so the history test adds no line to
        // either listing.
        AddHistories(1, polymer);
        segment->TH = 0;
        pipeline->TypeTemp = (at.Mode & LongTermMode) != 0 ? 1 : 0;
        segment->MatType = polymer ? 6 : 0;
        // MakeSound leaves the polymer safety factors alone, so they are set here to 1.5, which
        // satisfies their bound of at least 1.
        segment->K1 = segment->K2 = segment->K3 = segment->K4 = 1.5f;
        if ((at.Mode & StrengthMode) != 0)
            segment->XIP = -1.0f;
        // The bad value has to be written last. Set earlier, a K1 of 0.5 would be overwritten by
        // the 1.5 above and the row would pass.
        segment->*row.Field = row.Bad;
        // Zeroed for each place, so the count belongs to this one check.
        CheckErrorCount = 0;
        return Check(*segment, at.Kind, &passed);
    }
    void ExpectRows(const std::vector<TCheckRow>& rows)
    {
        for (const TCheckRow& row : rows) {
            // The label is converted to UTF-8 only for the failure messages. The comparison itself
            // uses the unconverted text.
            const std::string label = Cp1251ToUtf8(row.Label);
            bool passed = true;
            std::string listing = CheckAt(row, row.On, passed);
            const std::string line =
                std::string(Head) + row.Label + ": нарушение допустимого диапазона " + row.Bounds + "!\n";
            EXPECT_TEXT_EQ(line.c_str(), listing.c_str()) << label << " norm " << row.On.Norm << " kind " << row.On.Kind;
            EXPECT_FALSE(passed) << label;
            // Together with the comparison of the whole listing, this shows that the bad value set
            // off one row and no neighbouring one.
            EXPECT_EQ(1, CheckErrorCount) << label;
            // A norm below 0 marks a row without a second place, so only its finding is tested.
            if (row.Off.Norm < 0)
                continue;
            listing = CheckAt(row, row.Off, passed);
            // The segment is built anew with the same bad value, and this time nothing may be
            // written.
            EXPECT_TEXT_EQ("", listing.c_str()) << label << " off: norm " << row.Off.Norm << " kind " << row.Off.Kind;
            EXPECT_TRUE(passed) << label;
        }
    }
};

TEST_F(SegmentCheckRowsTest, EveryValueRowOfTheGeneralCheckUnderItsCondition)
{
    const TCheckPlace none{-1, 0};
    // In the first row RPTG is 0 under norm 0, kind 1: static mode 10 must report it and 9 must
    // not. A field can have several rows because its label depends on the norm or the kind, as R2i
    // does under 402 and 302. Where a bound excludes its limit, the bad value is often the limit
    // itself, such as 1 for BETA or 100 for ZX.
    ExpectRows({
        {&TSegment::Rptg, 0.0f, "Минимальное значение предела текучести для испытаний", "RPTG > 0", {0, 1, 10}, {0, 1, 9}},
        {&TSegment::Rmtg, 0.0f, "Минимальное значение временного сопротивления для испытаний", "RMTG > 0", {8, 1, 10},
         {0, 3, 10}},
        {&TSegment::GG, 0.0f, "Допускаемое напряжение для испытаний", "GG > 0", {1, 1, 10}, {2, 1, 10}},
        {&TSegment::GG, -1.0f, "Допускаемое напряжение для испытаний", "GG > 0", {3, 1, 10}, {3, 1, 9}},
        {&TSegment::R1i, 0.0f, "Нормативное временное сопротивление для испытаний", "R1i > 0", {4, 1, 10},
         {302, 1, 10}},
        {&TSegment::R2i, 0.0f, "Нормативный предел текучести при испытаниях", "R2i > 0", {402, 1, 10}, {404, 1, 9}},
        {&TSegment::R2i, 0.0f, "Мин. зн. предела текучести при испытаниях", "R2i > 0", {302, 1, 10}, {7, 1, 10}},
        {&TSegment::R2i, 0.0f, "Мин. зн. предела текучести при испытаниях", "R2i > 0", {702, 1, 10}, {702, 2, 10}},
        {&TSegment::Beta, 1.0f, "Коэффициент линейного расширения", "0 < BETA < 1", {1, 1}, none},
        {&TSegment::Ex, 0.0f, "Модуль упругости в холодном состоянии", "EX > 0", {3, 2}, none},
        {&TSegment::Er, 0.0f, "Модуль упругости в рабочем состоянии", "ER > 0", {7, 5}, none},
        {&TSegment::Puass, -0.1f, "Коэффициент Пуассона", "0 <= PUASS < 0.5", {2, 1}, none},
        {&TSegment::Rpt, 0.0f, "Минимальное значение предела текучести", "RPT > 0", {0, 1}, {0, 2}},
        {&TSegment::Rmt, 0.0f, "Минимального значение временного сопротивления", "RMT > 0", {8, 3}, {8, 2}},
        {&TSegment::Rmtt, -1.0f, "Минимальный предел длительной прочности", "RMTT >= 0", {0, 1, 0, LongTermMode},
         {0, 1}},
        {&TSegment::Sigx, 0.0f, "Допускаемое напряжение при холодной температуре", "SIGX > 0", {3, 1}, {1, 2}},
        {&TSegment::SigD, 0.0f, "Допускаемое напряжение при рабочей температуре", "SIGD > 0", {1, 5}, {3, 2}},
        {&TSegment::Slim, 0.0f, "Допускаемое напряжение", "SLIM > 0", {2, 1}, {2, 2}},
        {&TSegment::AT, 1.5f, "Температурный коэффициент", "0 < AT <= 1", {2, 3}, {2, 2}},
        {&TSegment::Sigm1, 0.0f, "Предел усталости при симметричном цикле", "SIGM1 > 0", {4, 4}, {7, 4}},
        {&TSegment::Rmt, 0.0f, "Минимальное значения временного сопротивления", "RMT > 0", {1, 4}, {4, 4}},
        {&TSegment::Xi, 2.0f, "Коэффициент усреднения", "0 <= XI <= 1", {0, 1}, {3, 1}},
        {&TSegment::Delm, -1.0f, "Коэффициент релаксации", "0 <= DELM <= 1", {702, 2}, {404, 1}},
        {&TSegment::R1x, 0.0f, "Нормативное временное сопротивление при холодной температуре", "R1x > 0", {4, 1},
         {4, 3}},
        {&TSegment::R2x, 0.0f, "Нормативный предел текучести при холодной температуре", "R2x > 0", {403, 1}, {403, 5}},
        {&TSegment::R1x, 0.0f, "Мин. зн. временного сопротивления при холодной температуре", "R1x > 0", {7, 1},
         {702, 1}},
        {&TSegment::R2x, 0.0f, "Мин. зн. предела текучести при холодной температуре", "R2x > 0", {302, 1}, {302, 2}},
        {&TSegment::R1n, 0.0f, "Нормативное временное сопротивление при рабочей температуре", "R1 > 0", {404, 3},
         {404, 2}},
        {&TSegment::R2n, 0.0f, "Нормативный предел текучести при рабочей температуре", "R2 > 0", {402, 1}, {402, 2}},
        {&TSegment::R1n, 0.0f, "Мин. зн. временного сопротивления при рабочей температуре", "R1n > 0", {702, 1},
         {702, 2}},
        {&TSegment::R2n, 0.0f, "Мин. зн. предела текучести при рабочей температуре", "R2n > 0", {7, 4}, {0, 1}},
        {&TSegment::Zx, 100.0f, "Относительное сужение поперечного сечения образца при холодной температуре",
         "0 <= ZX < 100", {7, 2}, {702, 1}},
        {&TSegment::Zr, -1.0f, "Относительное сужение поперечного сечения образца при расчетной температуре",
         "0 <= ZR < 100", {7, 1}, {0, 1}},
        {&TSegment::Ax, 100.0f, "Относительное удлинение образца при холодной температуре", "0 <= AX < 100", {7, 3},
         {302, 1}},
        {&TSegment::Ar, 100.0f, "Относительное удлинение при расчетной температуре", "0 <= AR < 100", {7, 5}, {8, 1}},
    });
}

TEST_F(SegmentCheckRowsTest, EveryValueRowOfTheNorm202CheckUnderItsCondition)
{
    const TCheckPlace none{-1, 0};
    // Short forms that keep the places on one line. P asks for a polymer, S for the strength set.
    constexpr int P = PolymerMode, S = StrengthMode;
    // Two rows use this label: one for a polymer, asked in kind 4, and one for the strength set of
    // a metal.
    const char* r1n = "Мин. зн. временного сопротивления при расчётной температуре";
    // Many second places differ from the first in one switch, which pins the condition. Ep is
    // asked of a polymer and Er of a metal, each with the other as its opposite. Strength rows run
    // with S and fall silent without it, while GG does the reverse at static mode 10. R1i needs
    // kind 1 as well as S, and Acy is asked in static mode 0 but not in 5. A new row should
    // likewise change just the switch it is about.
    ExpectRows({
        // A natural-mode analysis: three values only.
        {&TSegment::Puass, 0.5f, "Коэффициент Пуассона", "0 <= PUASS < 0.5", {202, 2}, none},
        {&TSegment::Ep, 0.0f, "Модуль ползучести при растяжении", "EP > 0", {202, 2, 0, P}, {202, 2}},
        {&TSegment::Er, 0.0f, "Модуль упругости в рабочем состоянии", "ER > 0", {202, 2}, {202, 2, 0, P}},
        {&TSegment::Beta, 0.0f, "Коэффициент линейного расширения", "BETA > 0", {202, 1}, none},
        {&TSegment::Puass, 0.5f, "Коэффициент Пуассона", "0 <= PUASS < 0.5", {202, 3, 0, P}, none},
        // Polymers.
        {&TSegment::Ep, 0.0f, "Модуль ползучести при растяжении", "EP > 0", {202, 1, 0, P}, {202, 1}},
        {&TSegment::R1n, 0.0f, r1n, "R1n > 0", {202, 4, 0, P}, {202, 1, 0, P}},
        {&TSegment::Sigm1, 0.0f, "Предел усталости при симметричном цикле", "SIGM1 > 0", {202, 4, 0, P},
         {202, 3, 0, P}},
        {&TSegment::K1, 0.5f, "Коэффициент запаса прочности для рабочей температуры < 20 град (полимер)", "K1 >= 1",
         {202, 1, 0, P}, {202, 1}},
        {&TSegment::K2, 0.5f, "Коэффициент запаса прочности для рабочей температуры >= 20 град (полимер)", "K2 >= 1",
         {202, 3, 0, P}, {202, 3}},
        {&TSegment::K3, 0.5f, "Коэффициент запаса прочности для максимальной температуры (полимер)", "K3 >= 1",
         {202, 4, 0, P}, {202, 4}},
        {&TSegment::K4, 0.5f, "Коэффициент запаса прочности для аварийной температуры (полимер)", "K4 >= 1",
         {202, 5, 0, P}, {202, 5}},
        {&TSegment::Kc, 0.0f, "Коэффициент прочности соединения труб и деталей (полимер)", "Kc > 0", {202, 5, 0, P},
         {202, 5}},
        {&TSegment::Kp, 0.0f, "Коэффициент условий прокладки (полимер)", "Kp > 0", {202, 3, 0, P}, {202, 3}},
        // Metals.
        {&TSegment::Ex, 0.0f, "Модуль упругости в холодном состоянии", "EX > 0", {202, 1}, {202, 1, 0, P}},
        {&TSegment::Er, 0.0f, "Модуль упругости в рабочем состоянии", "ER > 0", {202, 4}, {202, 4, 0, P}},
        {&TSegment::R1x, 0.0f, "Мин. зн. временного сопротивления при холодной температуре", "R1x > 0",
         {202, 1, 0, S}, {202, 1}},
        {&TSegment::R2x, 0.0f, "Мин. зн. предела текучести при холодной температуре", "R2x > 0", {202, 3, 0, S},
         {202, 3}},
        {&TSegment::R1n, 0.0f, r1n, "R1n > 0", {202, 5, 0, S}, {202, 5}},
        {&TSegment::R2n, 0.0f, "Мин. зн. предела текучести при расчётной температуре", "R2n > 0", {202, 1, 0, S},
         {202, 1}},
        {&TSegment::R1i, 0.0f, "Мин. зн. временного сопротивления для испытаний", "R1i > 0", {202, 1, 10, S},
         {202, 3, 10, S}},
        {&TSegment::R2i, 0.0f, "Мин. зн. предела текучести для испытаний", "R2i > 0", {202, 1, 10, S},
         {202, 1, 9, S}},
        {&TSegment::Ebt, 0.0f,
         "Относительная пластическая деформация в момент потери устойчивости при расчетной температуре", "Eps1 > 0",
         {202, 1, 0, S}, {202, 1}},
        {&TSegment::Eb20, 0.0f,
         "Относительная пластическая деформация в момент потери устойчивости при холодной температуре", "Eps1x > 0",
         {202, 4, 0, S}, {202, 4}},
        {&TSegment::Rmtt, 0.0f, "Условный предел длительной прочности на ресурс 2•10^5 при расчётной температуре",
         "RMTT > 0", {202, 1, 0, S}, {202, 1}},
        {&TSegment::GG, 0.0f, "Допускаемое напряжение для испытаний", "GG > 0", {202, 1, 10}, {202, 1, 10, S}},
        {&TSegment::Xi, 2.0f, "Коэффициент усреднения", "0 <= XI <= 1", {202, 1}, {202, 1, 0, P}},
        {&TSegment::Delm, -1.0f, "Коэффициент релаксации", "0 <= DELM <= 1", {202, 5}, {202, 5, 0, P}},
        {&TSegment::R21, 0.0f, "Условный предел текучести при деформации 1% при расчетной температуре", "R21 > 0",
         {202, 1, 0, S}, {202, 1}},
        {&TSegment::R202, 0.0f, "Условный предел текучести при деформации 0,2% при расчетной температуре",
         "R202 > 0", {202, 3, 0, S}, {202, 3}},
        {&TSegment::R21x, 0.0f, "Условный предел текучести при деформации 1% при холодной температуре", "R21X > 0",
         {202, 1, 0, S}, {202, 1}},
        {&TSegment::R202x, 0.0f, "Условный предел текучести при деформации 0,2% при холодной температуре",
         "R202X > 0", {202, 4, 0, S}, {202, 4}},
        {&TSegment::Rp, 0.0f, "Условный предел ползучести при растяжении", "RP > 0", {202, 1, 0, S}, {202, 1}},
        {&TSegment::R1c, 0.0f, "Мин. значение временного сопротивления при сжатии при расчетной температуре",
         "R1C > 0", {202, 5, 0, S}, {202, 5}},
        {&TSegment::R2c, 0.0f, "Условный предел текучести при сжатии при расчетной температуре", "R2C > 0",
         {202, 1, 0, S}, {202, 1}},
        {&TSegment::Tau1, 0.0f, "Предел прочности при чистом сдвиге при расчетной температуре", "TAU1 > 0",
         {202, 3, 0, S}, {202, 3}},
        {&TSegment::Tau2, 0.0f, "Предел текучести при чистом сдвиге при расчетной температуре", "TAU2 > 0",
         {202, 1, 0, S}, {202, 1}},
        {&TSegment::Nv, 0.5f, "Коэффициент запаса по пределу прочности", "NV >= 1", {202, 1}, {202, 1, 0, P}},
        {&TSegment::Nt, 0.5f, "Коэффициент запаса по пределу текучести", "NT >= 1", {202, 3}, {202, 3, 0, P}},
        {&TSegment::Ndp, 0.5f, "Коэффициент запаса по пределу длительной прочности", "NDP >= 1", {202, 1},
         {202, 1, 0, P}},
        {&TSegment::Np, 0.5f, "Коэффициент запаса по пределу ползучести", "NP >= 1", {202, 4}, {202, 4, 0, P}},
        {&TSegment::Nvi, 0.5f, "Коэффициент запаса по пределу прочности при испытаниях", "NVI >= 1", {202, 1},
         {202, 1, 0, P}},
        {&TSegment::Nti, 0.5f, "Коэффициент запаса по пределу текучести при испытаниях", "NTI >= 1", {202, 5},
         {202, 5, 0, P}},
        {&TSegment::Nn, 0.5f, "Коэффициент запаса прочности по числу циклов", "NN >= 1", {202, 1}, {202, 1, 0, P}},
        {&TSegment::Nsig, 0.5f, "Коэффициент коэффициент запаса прочности по напряжениям", "NSIG >= 1", {202, 3},
         {202, 3, 0, P}},
        {&TSegment::Eta1, 1.5f, " Поправочный коэффициент, учитывающий условия эксплуатации", "0 < ETA1 <= 1",
         {202, 1}, {202, 1, 0, P}},
        {&TSegment::Sigm1, 0.0f, "Предел усталости при симметричном цикле", "SIGM1 > 0", {202, 4}, {202, 5}},
        {&TSegment::Acy, 0.0f, "Коэффициент A", "Aci > 0", {202, 1}, {202, 1, 5}},
    });
}
