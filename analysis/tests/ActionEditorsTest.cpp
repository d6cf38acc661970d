/*
 * Checks the conversions between stored action records and the text rows that the editors show. A
 * typical test builds a record, turns it into rows or a dialog state, asks whether the shown
 * values differ from the record, then applies edited values and asks again. The vibration and
 * measurement tests also pass unit factors, because their rows are in display units and the record
 * is in internal ones. Chart tests hand rows straight to the chart builders, with no record behind
 * them. The unit groups are shared between tests, so a test that needs them fills them first.
 */
#include "ActionEditors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DynAffect.h"
#include "SeismAffect.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "VibrAffect.h"
#include "VibrMeterage.h"
#include "TempFolder.h"

namespace {
void EnsureUnits()
{
    // A function-local static is initialised once, so the groups are filled on the first call
    // only, however many tests call this. The comma operator turns the call into the bool that is
    // stored.
    static const bool filled = (InitPipelineUnitGroups(), true);
    (void)filled;
}
} // namespace

TEST(DynAffectEditor, RowsChangeTestAndWriteBack)
{
    TDynAffect action;
    action.Init(DynForceProjections);
    action.AppendPoint({0.0f, 1.0f, 2.0f, 3.0f});
    action.AppendPoint({0.5f, 0.1f, 0.2f, 0.3f});
    action.SetName("Удар");
    TActionRows rows = DynAffectRows(action);
    EXPECT_EQ((TActionRows{{"0", "1", "2", "3"}, {"0.5", "0.1", "0.2", "0.3"}}), rows);
    // The second argument is the unit: 0 matches the record, which was never given a unit here.
    EXPECT_FALSE(IsDynAffectModified(action, 0, "Удар", rows));
    EXPECT_TRUE(IsDynAffectModified(action, 1, "Удар", rows));
    EXPECT_TRUE(IsDynAffectModified(action, 0, "Удар ", rows)); // kept as typed
    // One row against two stored points: a different count alone is a change.
    EXPECT_TRUE(IsDynAffectModified(action, 0, "Удар", {rows[0]}));
    TActionRows edited = rows;
    edited[1][3] = "0.3000001"; // within the tolerance
    // Floats near 0.3 lie about 3e-8 apart, so 0.3000001 is a different float from 0.3, and only a
    // tolerance makes the two equal.
    EXPECT_FALSE(IsDynAffectModified(action, 0, "Удар", edited));
    edited[1][3] = "0.31";
    EXPECT_TRUE(IsDynAffectModified(action, 0, "Удар", edited));

    ApplyDynAffect(action, 1, "Новое", edited);
    EXPECT_EQ(1, action.Unit);
    EXPECT_STREQ("Новое", action.GetName());
    // The rows replace the stored points: two rows leave two points, not four.
    ASSERT_EQ(2, action.GetPointCount());
    EXPECT_FLOAT_EQ(0.31f, action.GetPoints()[1].A3);
    EXPECT_FALSE(IsDynAffectModified(action, 1, "Новое", edited));
}

TEST(DynAffectEditor, KindSetupsAndChart)
{
    // An unknown kind gives a null pointer and no default setup, so the result has to be tested
    // before use.
    EXPECT_EQ(nullptr, GetDynKindSetup(12));
    const TDynKindSetup* pressure = GetDynKindSetup(DynPressure);
    ASSERT_NE(nullptr, pressure);
    EXPECT_STREQ("Динамическое давление", pressure->Caption);
    EXPECT_EQ(100680, pressure->HelpContext);
    EXPECT_EQ((std::vector<std::string>{"t, сек", "P"}), pressure->Columns);
    EXPECT_EQ(100690, GetDynKindSetup(DynForceProjections)->HelpContext);
    const TGraphContent chart =
        DynAffectChart(DynForceProjections, 1, "Первая\r\nвторая", {{"0", "1", "2", "3"}, {"1", "4", "5", "x"}});
    EXPECT_EQ("Время, сек", chart.BottomAxisTitle);
    EXPECT_EQ("Зависимость сосредоточенной силы от времени", chart.TitleLines);
    // The name has two lines, and the foot takes only the text before the line break.
    EXPECT_EQ("Первая", chart.FootLines);
    ASSERT_EQ(3u, chart.Series.size());
    EXPECT_EQ("Fy, кг", chart.Series[1].Title);
    EXPECT_EQ(clBlue, chart.Series[2].Color);
    // Series i draws column i + 1, so series 2 takes "3" and then "x". A cell that is not a number
    // is drawn as 0, and its point is kept.
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0.0f, 3.0f}, {1.0f, 0.0f}}), chart.Series[2].Points);
    // Without rows the series still exists with its title; only its points are missing.
    EXPECT_EQ("P, МПа", DynAffectChart(DynPressure, 0, "", {}).Series[0].Title);
}

TEST(SeismAffectEditor, AccelerogramStoresNoFrequencyUnitAndIsThenUnchanged)
{
    TSeismAffect action(SeismAccelerogramModulus);
    action.FrequencyUnit = SeismFrequencyHz;
    action.AppendPoint(0.0f, 1.0f);
    action.AppendPoint(1.0f, 2.0f);
    const TSeismDialogState state = SeismDialogState(action);
    // The record holds Hz, but an accelerogram has no frequency to choose, so the state carries
    // -1.
    EXPECT_EQ(-1, state.FrequencyItem);
    EXPECT_EQ(1, state.AccelerationItem);
    // The list without selection differs from the stored Hz.
    EXPECT_TRUE(IsSeismAffectModified(action, state));
    TSeismDialogState edited = state;
    edited.Rows[1][1] = "3";
    ApplySeismAffect(action, edited);
    // The write stores the -1 too. The state built from the record afterwards therefore matches
    // it, and the change reported before is gone.
    EXPECT_EQ(-1, action.FrequencyUnit);
    EXPECT_FLOAT_EQ(3.0f, action.Points[1].Ax);
    EXPECT_FALSE(IsSeismAffectModified(action, SeismDialogState(action)));
}

TEST(SeismAffectEditor, SpectrumUnitsCoefficientsAndDescription)
{
    TSeismAffect action(SeismSpectrumProjections);
    action.AccelerationUnit = 50;
    action.AppendPoint(0.0f, 1.0f, 2.0f, 3.0f);
    TSeismDialogState state = SeismDialogState(action);
    // Code 50 has no entry in the list, so nothing is selected.
    EXPECT_EQ(-1, state.AccelerationItem);
    EXPECT_EQ(1, state.FrequencyItem);
    // No unit chosen compares as code 1, so it counts as changed, and 50 stays.
    EXPECT_TRUE(IsSeismAffectModified(action, state));
    state.Description = "Спектр  \r\n";
    ApplySeismAffect(action, state);
    EXPECT_EQ(50, action.AccelerationUnit);
    // The write cuts trailing blanks and line breaks from the description.
    EXPECT_EQ("Спектр", action.Description);

    action.AccelerationUnit = SeismUnitG;
    state = SeismDialogState(action);
    // The state holds a list position, not the stored code: SeismUnitG is item 2, and item 0 is
    // written back below as SeismUnitCmPerS2.
    EXPECT_EQ(2, state.AccelerationItem);
    EXPECT_FALSE(IsSeismAffectModified(action, state));
    // The unary plus turns each lambda into a plain function pointer. Without it the braces would
    // hold different types and no list could be deduced.
    for (auto change : {+[](TSeismDialogState& s) { s.CF1 = 1.5f; }, +[](TSeismDialogState& s) { s.CF2 = 2.0f; },
                        +[](TSeismDialogState& s) { s.FrequencyItem = 0; },
                        +[](TSeismDialogState& s) { s.AccelerationItem = 0; },
                        +[](TSeismDialogState& s) { s.Rows[0][3] = "3.0001"; },
                        +[](TSeismDialogState& s) { s.Description = "Другое"; }}) {
        // A fresh copy on each pass, so one field is tested at a time. 3 against 3.0001 has to
        // count as a change.
        TSeismDialogState edited = state;
        change(edited);
        EXPECT_TRUE(IsSeismAffectModified(action, edited));
    }
    TSeismDialogState trailing = state;
    // The comparison ignores trailing blanks, as the write cuts them; otherwise a description just
    // stored could still count as changed.
    trailing.Description += "   ";
    EXPECT_FALSE(IsSeismAffectModified(action, trailing));
    state.FrequencyItem = 0;
    state.AccelerationItem = 0;
    ApplySeismAffect(action, state);
    EXPECT_EQ(SeismFrequencyRadPerS, action.FrequencyUnit);
    EXPECT_EQ(SeismUnitCmPerS2, action.AccelerationUnit);
}

TEST(SeismAffectEditor, AccelerogramIntegration)
{
    const TActionRows rows{{"0", "0"}, {"1", "100"}, {"2", "100"}};
    // The last argument is the number of integrations, 1 for velocity in m/s and 2 for
    // displacement in mm. Mean values are summed over each step: (0 + 100) / 2 = 50 cm/s is 0.5
    // m/s, and another 100 cm/s makes 1.5. Integrated again, (0 + 0.5) / 2 = 0.25 m is 250 mm, and
    // adding (0.5 + 1.5) / 2 = 1 m gives 1250.
    const auto velocity = IntegrateAccelerogram(rows, 1, SeismItemFactor(0), 1);
    const auto displacement = IntegrateAccelerogram(rows, 1, SeismItemFactor(0), 2);
    ASSERT_EQ(3u, velocity.size());
    EXPECT_FLOAT_EQ(0.0f, velocity[0].second);
    EXPECT_FLOAT_EQ(0.5f, velocity[1].second);
    EXPECT_FLOAT_EQ(1.5f, velocity[2].second);
    EXPECT_FLOAT_EQ(250.0f, displacement[1].second);
    EXPECT_FLOAT_EQ(1250.0f, displacement[2].second);
    EXPECT_FLOAT_EQ(2.0f, displacement[2].first);

    TSeismDialogState state;
    state.AccelerationItem = 0;
    state.Rows = {{"0", "0", "0", "0"}, {"1", "100", "200", "0"}};
    const TGraphContent chart = SeismIntegralChart(SeismAccelerogramProjections, state, 1);
    EXPECT_EQ("Зависимость скорости от времени", chart.TitleLines);
    ASSERT_EQ(3u, chart.Series.size());
    EXPECT_EQ("vy, м/c", chart.Series[1].Title);
    // Series 1 integrates the second component: (0 + 200) / 2 = 100 cm/s, which is 1 m/s.
    EXPECT_FLOAT_EQ(1.0f, chart.Series[1].Points[1].second);
    EXPECT_EQ("d, мм", SeismIntegralChart(SeismAccelerogramModulus, state, 2).Series[0].Title);
    // A third integration is not offered: the chart comes back with no series.
    EXPECT_TRUE(SeismIntegralChart(SeismAccelerogramModulus, state, 3).Series.empty());

    const std::filesystem::path folder = MakeTempFolder("kestrune-integral");
    const std::string path = (folder / "integral.txt").string();
    ASSERT_TRUE(SaveSeismIntegral(path.c_str(), SeismAccelerogramProjections, state, 2));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // Columns are 12 characters wide with a blank between. At t = 1 the accelerations 100 and 200
    // give 250 and 500 mm.
    EXPECT_EQ("           0            0            0            0\n"
              "           1          250          500            0\n",
              text.str());
    std::filesystem::remove_all(folder);
}

TEST(VibrAffectEditor, ShownInTheCurrentUnitsAndWrittenBackInInternalOnes)
{
    EnsureUnits();
    CUnitGroup* frequency = GetPipelineUnitGroup(13);
    ASSERT_NE(nullptr, frequency);
    // The current unit outlives this test, so it is remembered here and put back below.
    const int previous = frequency->GetCurrent();
    frequency->SetCurrentByName("рад/с");
    TVibrAffect action;
    action.AppendHarmonic({2.0f, 1.0f, 0.5f});
    action.SetName("Насос");
    // Has to follow the switch to rad/s, because the factors are taken from the units current at
    // the call.
    const TVibrFactors factors = CurrentVibrFactors();
    const TActionRows rows = VibrAffectRows(action, factors);
    ASSERT_EQ(1u, rows.size());
    // The stored 1 is in hertz, shown as 2π rad/s with six significant digits. Read back, 6.28319
    // / 2π is about 1.0000007.
    EXPECT_EQ("6.28319", rows[0][1]);
    EXPECT_EQ("Частота, рад/с", VibrColumnCaptions()[1]);
    // The shown text does not give the stored number back exactly.
    EXPECT_TRUE(IsVibrAffectModified(action, "Насос", rows, factors));
    const TActionRows typed{{"2", "12.5663706", "0.5"}, {"1", "6.28318531", "0"}};
    ApplyVibrAffect(action, "Насос  ", typed, factors);
    EXPECT_STREQ("Насос", action.GetName());
    ASSERT_EQ(2, action.GetHarmonicCount());
    // 12.5663706 / 2π = 2, so the typed rad/s are stored as hertz.
    EXPECT_NEAR(2.0, action.GetHarmonics()[0].Frequency, 1e-6);
    EXPECT_NEAR(1.0, action.GetHarmonics()[1].Frequency, 1e-6);
    frequency->SetCurrent(previous);
    // In hertz the write-back and the rows agree.
    ApplyVibrAffect(action, "", {{"1", "5", "0"}}, CurrentVibrFactors());
    EXPECT_FALSE(IsVibrAffectModified(action, "", VibrAffectRows(action, CurrentVibrFactors()), CurrentVibrFactors()));
}

TEST(VibrMeterageEditor, ApplyToAndChangeTest)
{
    EnsureUnits();
    const TMeterageFactors factors{1.0f, 0.001f, 1.0f};
    TVibrMeterage element;
    // With no element yet there is nothing to compare with, so even an empty table counts as a
    // change.
    EXPECT_TRUE(IsMeterageModified(nullptr, "", {}, factors));
    const TActionRows rows{{"10", "0.1", "0.2", "", "", "", ""}, {"", "1", "2", "3", "4", "5", "6"}};
    ApplyMeterage(element, "Замер", rows, factors);
    EXPECT_STREQ("Замер", element.GetDescription());
    ASSERT_EQ(2, element.GetCount());
    // The second factor scales U: 0.1 × 0.001 = 0.0001.
    EXPECT_FLOAT_EQ(0.0001f, element.At(0)->U);
    // A blank cell is stored as 0, and the comparison below treats both as equal. It is shown as
    // "0" afterwards.
    EXPECT_FLOAT_EQ(0.0f, element.At(1)->f);
    EXPECT_FLOAT_EQ(6.0f, element.At(1)->C);
    EXPECT_FALSE(IsMeterageModified(&element, "Замер", rows, factors));
    EXPECT_TRUE(IsMeterageModified(&element, "Замер ", rows, factors));
    const TActionRows shown = MeterageRows(element, factors);
    EXPECT_EQ("0.1", shown[0][1]);
    EXPECT_EQ("0", shown[1][0]);
    EXPECT_FALSE(IsMeterageModified(&element, "Замер", shown, factors));
    TActionRows edited = shown;
    edited[1][4] = "4.5";
    EXPECT_TRUE(IsMeterageModified(&element, "Замер", edited, factors));

    const TGraphContent chart = MeterageChart("Замер", {{"5", "x", "1", "2", "3", "4", "5"}});
    EXPECT_EQ("Частота, Гц", chart.BottomAxisTitle);
    ASSERT_EQ(6u, chart.Series.size());
    EXPECT_EQ(clAqua, chart.Series[5].Color);
    EXPECT_EQ(2, chart.Series[0].LineWidth);
    EXPECT_FLOAT_EQ(0.0f, chart.Series[0].Points[0].second); // not a number: drawn as 0
    // Position 0 means that the title starts with this text; the unit after the comma is left
    // open.
    EXPECT_EQ(0u, chart.Series[3].Title.find("Вокруг X, "));
}

TEST(FreqEditor, InitialListAndFirstFrequency)
{
    const TActionRows rows = InitialFrequencyRows();
    // Rows 0 to 100 go up by 0.25, so row 99 is 99 × 0.25 = 24.75 and row 100 is 25. From there
    // the step is 1, and row 108 is 25 + 8 = 33.
    ASSERT_EQ(109u, rows.size());
    EXPECT_EQ("0", rows[0][0]);
    EXPECT_EQ("24.75", rows[99][0]);
    EXPECT_EQ("25", rows[100][0]);
    EXPECT_EQ("26", rows[101][0]);
    EXPECT_EQ("33", rows[108][0]);
    EXPECT_FALSE(CheckActionTable(FreqTableFrame(), rows).has_value());
    TActionRows list{{"1"}, {"0"}};
    // The check looks at the first row, so the list is sorted before it; unsorted, this one would
    // start with 1.
    SortActionRows(list, 0);
    EXPECT_FALSE(CheckFirstFrequency(list).has_value());
    const auto fault = CheckFirstFrequency({{"0.5"}, {"1"}});
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ("Первая частота должна быть нулевой!", fault->Message);
}
