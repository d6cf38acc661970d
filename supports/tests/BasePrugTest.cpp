/*
 * Tests the common base of the spring hangers and spring supports with small template classes that
 * answer from the spring tables. Data-driven cases check how a chain number is read, whether
 * stiffness and load agree with the table, and which selection mode applies. RunSpringResultCases
 * feeds vertical loads to the result check and compares the line written and the mark set. The
 * last tests deal with the catalogue folder, a setting that outlives a test and is therefore put
 * back at the end of each.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BasePrug.h"
#include "CatalogueFolder.h"
#include "Cp1251Assert.h"
#include "MaterialBase.h"
#include "ResultFake.h"
#include "SpringTable.h"
#include "SupportFixture.h"

namespace {

// A spring of either kind that answers its chain questions from the tables
// the way both spring classes do, so that the base can be tried on its own.
template <int Kind>
class TTestSpring : public TBasePrug {
public:
    // The kind code picks the table functions throughout the class: 207 takes those of the
    // hangers, any other kind those of the supports.
    static constexpr bool Hanger = Kind == 207;

    TElement* CreateNew() const override { return new TTestSpring(); }
    int GetKindCode() const override { return Kind; }

    // GetChainNumber turns the flag into the chain in use (true) or the selected one (false), so
    // each lookup here works for both without a branch of its own.
    float GetChainMaxLoad(bool current) const override
    {
        return Hanger ? SpringLoad(SpringType, GetChainNumber(current), true)
                      : SupportSpringLoad(SpringType, GetChainNumber(current));
    }
    int GetSingleSpringCount(bool current) const override { return SpringSingleCount(GetChainNumber(current)); }
    int GetDoubleSpringCount(bool current) const override { return SpringPairCount(GetChainNumber(current)); }
    float GetSingleSpringHeight(bool current) const override
    {
        return SpringSingleHeight(SpringType, GetChainNumber(current));
    }
    float GetDoubleSpringHeight(bool current) const override
    {
        return SpringDoubleHeight(SpringType, GetChainNumber(current));
    }
    int FormatChainDesignation(bool current, std::string* text) const override
    {
        return SpringDesignationText(SpringType, GetChainNumber(current), text);
    }
    int FormatChainTravel(bool current, std::string* text) const override
    {
        return SpringTravelText(SpringType, GetChainNumber(current), text);
    }
    // The search starts from the stored ChainStiffness and does not look at the chain number.
    int FindChainByStiffness() const override
    {
        return Hanger ? FindHangerChainByStiffness(SpringType, ChainStiffness)
                      : FindSupportChainByStiffness(SpringType, ChainStiffness);
    }
    int GetSelectionMode() const override { return Hanger ? HangerSelectionMode(*this) : SupportSelectionMode(*this); }
    bool MatchesTable(bool checkLoad) const override
    {
        return Hanger ? HangerMatchesTable(*this, checkLoad) : SupportMatchesTable(*this, checkLoad);
    }
};
using TTestHanger = TTestSpring<207>;
using TTestSupport = TTestSpring<220>;

class BasePrugTest : public SupportFixture {};

TEST_F(BasePrugTest, NewSpringDefaults)
{
    // The count has to be set before the spring is built, because the test expects the new spring
    // to have one own displacement per variant.
    SetVariantCount(3);
    TTestHanger spring;
    EXPECT_EQ(spring.OwnDisplacements.GetCount(), 3);
    EXPECT_EQ(spring.ChainNumber, 0);
    EXPECT_EQ(spring.SelectedNumber, 0);
    EXPECT_EQ(spring.SelectionFlag, 1);
    EXPECT_EQ(spring.TestState, 0);
    EXPECT_EQ(spring.LoadSafetyFactor, 1.3f);
    EXPECT_EQ(spring.LoadChange, 35.0f);
    EXPECT_EQ(spring.SelectedStiffness, 0.0f);
    EXPECT_EQ(spring.SelectedLoad, 0.0f);
    EXPECT_TRUE(spring.IsSupportElement());
}

TEST_F(BasePrugTest, CurrentOrSelectedChain)
{
    TTestHanger spring;
    // The last two digits are the row and the digits before them the column: 503 is column 5, row
    // 3, and 1204 is column 12, row 4. In both cases here the returned number equals the row.
    spring.ChainNumber = 503;
    spring.SelectedNumber = 1204;
    std::string text;
    EXPECT_EQ(spring.FormatChainDesignation(true, &text), 3);
    EXPECT_EQ(text, "1*05 + 1*17");
    EXPECT_EQ(spring.FormatChainDesignation(false, &text), 4);
    EXPECT_EQ(text, "0*12 + 2*24");
    EXPECT_EQ(spring.GetDoubleSpringCount(false), 2);
    EXPECT_EQ(spring.GetChainMaxLoad(false), 58.45f);
    EXPECT_EQ(spring.GetSingleSpringHeight(true), 188.0f);
}

// One chain with the expected answers of MatchesTable, first without and then with the load check.
struct TMatchCase {
    int type;
    int number;
    float stiffness;
    float load;
    int rods;
    bool plain;     // without the load check
    bool withLoad;  // with it
};

TEST_F(BasePrugTest, HangerTableMatch)
{
    // The stiffness tolerance is relative: 417.51 against 417.5 is off by about 0.000024 and
    // passes, 417.6 is off by about 0.00024 and fails. The load is divided by the rods first, so
    // 117 on two rods gives 58.5, above 58.45, while 116.9 just meets the limit. Numbers without a
    // chain pass whatever the load.
    const TMatchCase cases[] = {
        {100, 305, 1.0f, 1e6f, 1, true, true},       // LISEGA: the catalogue is trusted
        {10, 305, 37.43f, 1.0f, 1, false, false},     // no table for user springs
        {0, 100, 5.0f, 1e6f, 1, true, true},          // no chain chosen
        {3, 0, 0.0f, 0.0f, 1, true, true},
        {0, 1202, 417.5f, 116.9f, 2, true, true},     // 58.45 per rod
        {0, 1202, 417.5f, 117.0f, 2, true, false},
        {0, 1202, 417.5f, 58.45f, 1, true, true},
        {0, 1202, 417.51f, 0.0f, 1, true, true},      // within 1e-4
        {0, 1202, 417.6f, 0.0f, 1, false, false},
        {2, 101, 9.666f, 0.5884f, 1, true, true},     // the operating row
        {2, 101, 9.666f, 0.6f, 1, true, false},
        {0, 1301, 417.5f, 0.0f, 1, false, false},     // column outside the table
        {0, 511, 417.5f, 0.0f, 1, false, false},      // row outside the table
        {0, 303, 0.0f, 0.0f, 1, false, false},        // stiffness 0 never agrees
    };
    for (const TMatchCase& c : cases) {
        TTestHanger spring;
        spring.SpringType = c.type;
        spring.ChainNumber = c.number;
        spring.ChainStiffness = c.stiffness;
        spring.WorkingLoad = c.load;
        spring.RodCount = c.rods;
        EXPECT_EQ(spring.MatchesTable(false), c.plain) << c.type << " " << c.number << " " << c.load;
        // The load check only adds a condition, so a case that fails without it is expected to
        // fail with it too.
        EXPECT_EQ(spring.MatchesTable(true), c.withLoad) << c.type << " " << c.number << " " << c.load;
    }
}

TEST_F(BasePrugTest, SupportTableMatch)
{
    // For type 5010 chain number 0 agrees with everything, but a real number has no table to agree
    // with. In the table of 5275 chain 101 carries 8, so 16 on two rods passes and 16.1, or 8.05
    // per rod, does not. A stiffness of 835.0 against 835.3 is off by about 0.00036, which is too
    // much.
    const TMatchCase cases[] = {
        {5010, 0, 1.0f, 1e6f, 1, true, true},
        {5010, 101, 114.3f, 0.0f, 1, false, false},
        {5275, 901, 835.3f, 58.45f, 1, true, true},
        {5275, 901, 835.0f, 0.0f, 1, false, false},
        {5275, 101, 114.3f, 16.0f, 2, true, true},
        {5275, 101, 114.3f, 16.1f, 2, true, false},
        {5165, 50, 114.3f, 0.0f, 1, false, false},    // a number below 101 is no cell
        {5165, 102, 83.36f, 0.0f, 1, true, true},
    };
    for (const TMatchCase& c : cases) {
        TTestSupport spring;
        spring.SpringType = c.type;
        spring.ChainNumber = c.number;
        spring.ChainStiffness = c.stiffness;
        spring.WorkingLoad = c.load;
        spring.RodCount = c.rods;
        EXPECT_EQ(spring.MatchesTable(false), c.plain) << c.type << " " << c.number << " " << c.load;
        EXPECT_EQ(spring.MatchesTable(true), c.withLoad) << c.type << " " << c.number << " " << c.load;
    }
}

// A rod count of 0 from a damaged record must not turn the load per rod into
// an infinity that fails every load check.
TEST_F(BasePrugTest, NoRodsCountAsOne)
{
    TTestHanger spring;
    spring.SpringType = 0;
    spring.ChainNumber = 1201;
    // Stiffness and load both suit chain 1201 with a single rod, as 50 is below 58.45, so only a
    // wrong division could make the check fail.
    spring.ChainStiffness = 835.0f;
    spring.WorkingLoad = 50.0f;
    for (int rods : {0, -3}) {
        spring.RodCount = rods;
        EXPECT_EQ(spring.GetLoadPerRod(50.0f), 50.0f);
        EXPECT_TRUE(spring.MatchesTable(true)) << rods;
    }
    spring.RodCount = 4;
    // A positive count divides as usual: 50 / 4 = 12.5.
    EXPECT_EQ(spring.GetLoadPerRod(50.0f), 12.5f);
}

TEST_F(BasePrugTest, SelectionModeFollowsTheCalculationMode)
{
    // The expected mode is 0, 1 or 2. In these cases calculation modes 1 and 10 lead to 2, modes 8
    // and 12 to 1, and the others to 0. A cleared selection flag or a type without selection gives
    // 0 whatever the calculation mode.
    const struct {
        bool hanger;
        int type, flag, mode, expected;
    } cases[] = {
        {true, 11, 1, 1, 0},     {true, 11, 1, 10, 0},    {true, 10, 1, 1, 0},     {true, 12, 1, 1, 0},
        {true, 100, 1, 10, 2},   {true, 100, 1, 12, 1},   {true, 100, 1, 2, 0},    {true, 100, 1, 11, 0},
        {true, 0, 1, 1, 2},      {true, 3, 1, 8, 1},      {true, 2, 0, 1, 0},      {true, 1, 1, 3, 0},
        {false, 5275, 1, 1, 2},  {false, 5165, 1, 12, 1}, {false, 5010, 1, 1, 0},  {false, 5275, 0, 10, 0},
        {false, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        // The mode is read from the pipeline when GetSelectionMode is called, so it has to be set
        // first.
        pipeline.NRSta = c.mode;
        TTestHanger hanger;
        TTestSupport support;
        // Both branches must share one type for the conditional expression, hence the cast to the
        // base.
        TBasePrug& spring = c.hanger ? static_cast<TBasePrug&>(hanger) : support;
        spring.SpringType = c.type;
        spring.SelectionFlag = c.flag;
        EXPECT_EQ(spring.GetSelectionMode(), c.expected) << c.type << " mode " << c.mode;
    }
}

// --- result loads --------------------------------------------------------------------

struct TSpringResultCase {
    int analysis;
    int loadCase;
    float fz;
    const char* expected;  // null: no line
    std::uint32_t mark;
};

// Puts the load into the third component of a single run record and lets the spring check it. The
// spring must be the only support on run 1, since the record at index 0 is taken to be its own.
void RunSpringResultCases(TBasePrug* spring, const std::vector<TSpringResultCase>& cases)
{
    for (const TSpringResultCase& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.analysis;
        result.SetKindLabel("T");
        TSupportResultRecord record;
        record.Loads[2] = c.fz;
        result.SetRunSupports(1, {record});
        // The mark is preset to 0xFF, so an expected 0 shows that the check has cleared it.
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        TScratch file;
        // Without the reset, a case would start from the iterator state that the previous one left
        // behind.
        GetElementIteratorState().Reset();
        spring->CheckResultLoads(c.loadCase, &result, &marks, file.File);
        // A std::string cannot be built from a null pointer, so null is turned into an empty text
        // first.
        const std::string expected = c.expected != nullptr ? c.expected : "";
        EXPECT_TEXT_EQ(expected, file.Text());
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark) << c.analysis << " " << c.loadCase << " " << c.fz;
        EXPECT_EQ(result.CheckLineCount, c.expected != nullptr ? 1 : 0);
    }
}

TEST_F(BasePrugTest, HangerResultLoads)
{
    TSuperElement* run = MakeRun(3);
    auto* hanger = Put<TTestHanger>(run->GetSection(1));
    hanger->SpringType = 0;
    hanger->ChainNumber = 1201;  // 58.45 per chain
    // Two rods double the limit to 2 * 58.45 = 116.9. That load itself is still allowed, and 117
    // is reported.
    hanger->RodCount = 2;
    const char* none = "[T] Участок №1(1). Неположительная вертикальная нагрузка на пружинную подвеску. "
                       "Рабочее состояние (LOAD1)\n";
    const char* overOperating = "[T] Участок №1(1). Превышение максимальной табличной нагрузки на пружинную "
                                "подвеску. Рабочее состояние (LOAD1)\n";
    const char* overCold = "[T] Участок №1(1). Превышение табличной нагрузки на пружинную подвеску. "
                           "Холодное состояние (LOAD2)\n";
    const char* overFictive = "[T] Участок №1(1). Превышение максимальной табличной нагрузки на пружинную "
                              "подвеску. Рабочее состояние (фиктивная температура нагрева, для справки) (LOAD4)\n";
    // The load case decides between the two overload marks: cases 1 and 4 count as operating, case
    // 2 as cold. A load of 0 or less gets a line of its own. Kind 3 writes no line but still
    // clears the mark.
    RunSpringResultCases(hanger, {
                                     {1, 1, 0.0f, none, HangerMarkNonPositiveLoad},  // 0 is no exceedance
                                     {1, 1, -5.0f, none, HangerMarkNonPositiveLoad},
                                     {1, 1, 116.9f, nullptr, 0},
                                     {1, 1, 117.0f, overOperating, HangerMarkOperatingOverload},
                                     {1, 2, 117.0f, overCold, HangerMarkOverload},
                                     {1, 4, 117.0f, overFictive, HangerMarkOperatingOverload},
                                     {3, 1, 117.0f, nullptr, 0},  // static results only
                                 });
    // The special springs take the operating row in operating cases only.
    hanger->SpringType = 2;
    // The cold limit is 11.77 and the operating limit 10.59. A load of 11 therefore passes in case
    // 2 and is reported in case 1, while 11.8 is too much even when cold.
    hanger->ChainNumber = 201;  // 11.77 / 10.59
    hanger->RodCount = 1;
    const char* specialCold = "[T] Участок №1(1). Превышение табличной нагрузки на пружинную подвеску. "
                              "Холодное состояние (LOAD2)\n";
    const char* specialOperating = "[T] Участок №1(1). Превышение максимальной табличной нагрузки на пружинную "
                                   "подвеску. Рабочее состояние (LOAD1)\n";
    RunSpringResultCases(hanger, {
                                     {1, 2, 11.0f, nullptr, 0},
                                     {1, 2, 11.8f, specialCold, HangerMarkOverload},
                                     {1, 1, 11.0f, specialOperating, HangerMarkOperatingOverload},
                                 });
    // No chain: no limit.
    hanger->ChainNumber = 0;
    // Without a chain even a million gives no line, and the mark is cleared to 0.
    RunSpringResultCases(hanger, {{1, 1, 1e6f, nullptr, 0}});
}

TEST_F(BasePrugTest, SupportResultLoads)
{
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TTestSupport>(run->GetSection(1));
    support->SpringType = 5275;
    // The rod count keeps its default, and the limit stays at 8: a load of 8 passes and 8.5 is
    // reported.
    support->ChainNumber = 101;  // 8 per chain
    const char* none = "[T] Участок №1(1). Неположительная вертикальная нагрузка на пружинную опору. "
                       "Холодное состояние (LOAD2)\n";
    const char* overOperating = "[T] Участок №1(1). Превышение максимальной табличной нагрузки на пружинную "
                                "подвеску. Рабочее состояние (LOAD1)\n";
    const char* overCold = "[T] Участок №1(1). Превышение табличной нагрузки на пружинную подвеску. "
                           "Холодное состояние (LOAD2)\n";
    // Unlike the hanger, the support is also checked in results of kind 3.
    RunSpringResultCases(support, {
                                      {1, 2, 0.0f, none, SpringSupportMarkNonPositiveLoad},
                                      {1, 1, 8.0f, nullptr, 0},
                                      {1, 1, 8.5f, overOperating, SpringSupportMarkOperatingOverload},
                                      {1, 2, 8.5f, overCold, SpringSupportMarkOverload},
                                      {3, 2, 8.5f, overCold, SpringSupportMarkOverload},  // any result
                                  });
    support->SpringType = 5010;
    // Type 5010 has no table load, so even a very large load is accepted.
    RunSpringResultCases(support, {{1, 1, 1e6f, nullptr, 0}});
}

// A constant hanger whose catalogue file is missing answers -1 as its load;
// that is no limit, not one every load exceeds.
TEST_F(BasePrugTest, MissingCatalogueIsNoLimit)
{
    // The folder is only named and never created, so that no catalogue can be found in it.
    SetDatabaseFolder((std::filesystem::temp_directory_path() / "kestrune-no-such-database").string());
    TSuperElement* run = MakeRun(3);
    auto* hanger = Put<TTestHanger>(run->GetSection(1));
    hanger->SpringType = 12;
    hanger->ChainNumber = 1010000;
    // This first confirms the -1. A plain comparison with it would report the load of 10 used
    // below.
    EXPECT_EQ(hanger->GetChainMaxLoad(true), -1.0f);
    RunSpringResultCases(hanger, {{1, 1, 10.0f, nullptr, 0}});
    // The folder setting is shared by the whole program, so it is put back for the tests that
    // follow.
    SetDatabaseFolder("");
}

// The catalogues read under the material base's database folder.
TEST_F(BasePrugTest, CataloguesUseTheDatabaseFolder)
{
    TTestHanger spring;  // the spring library is in use
    SetDatabaseFolder("/some/base");
    // The catalogue folder is asked for after the change, which shows that it follows the database
    // folder instead of keeping an earlier value.
    EXPECT_EQ(GetCatalogueFolder(), "/some/base");
    SetDatabaseFolder("");
    EXPECT_EQ(GetCatalogueFolder(), GetDatabaseFolder());
}

} // namespace
