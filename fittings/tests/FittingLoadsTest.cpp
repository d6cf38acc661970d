// The load records of the fitting models and the work files of a fitting's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Cp1251Assert.h"
#include "TextError.h"
#include "FittingFile.h"
#include "OrvFittings.h"
#include "OrvElbow.h"
#include "OrvJoint.h"
#include "OrvReducer.h"
#include "OrvTroinik.h"
#include "StacLoad.h"
#include "TempFolder.h"

namespace {

// Load records are checked on their own first: stage captions, defaults, rounding and set sizes.
// The fitting classes follow, with their kind codes, a failing write and the deletion of result
// files by base name. Last, one template runs over three families and checks through each one's
// typed pointer how a given load case lands in the current one.
TEST(FittingLoadsTest, StageCaptionsAndDefaults)
{
    // Codes 5 and 0 have no caption and must give an empty string; EXPECT_STREQ would fail on a
    // null pointer.
    const struct {
        int code;
        const char* caption;
    } cases[] = {{1, "Этап 1"},    {4, "Этап 4"},     {11, "Испытания"},       {21, "Этап 2 (фиктивная т-ра)"},
                 {22, "Этап 2 (полная т-ра)"}, {31, "1-ый доп. режим"}, {33, "3-ий доп. режим"}, {5, ""}, {0, ""}};
    for (const auto& c : cases) {
        STAC_LOAD load;
        load.StageCode = c.code;
        EXPECT_STREQ(c.caption, load.GetStageCaption()) << c.code;
    }
    STAC_LOAD3 load;
    EXPECT_EQ(1.0f, load.Pressure);
    EXPECT_EQ(2, load.FactorSource);
    EXPECT_EQ(1, load.GroupIndex);
    for (float component : load.Components)
        EXPECT_EQ(0.0f, component);
    load.SetName("Этап 2");
    EXPECT_EQ("Этап 2", load.Name);
    // The name is filled just before, so this shows that null clears it.
    load.SetName(nullptr);
    EXPECT_TRUE(load.Name.empty());
}

TEST(FittingLoadsTest, RoundingToEightDecimalsAndSeismicSets)
{
    SEISM_LOAD2 set(3);
    EXPECT_EQ(3, set.GetCount());
    EXPECT_EQ(11, set.ActionKind);
    set.Items[2].End(1)[5] = 0.123456789f;
    // Half a unit of the eighth decimal: it must round away from zero to -0.00000001, not vanish.
    set.Items[0].Components[0] = -0.000000005f;
    set.Round(8);
    EXPECT_FLOAT_EQ(0.12345679f, set.Items[2].End(1)[5]);
    EXPECT_FLOAT_EQ(-0.00000001f, set.Items[0].Components[0]);
    // A negative count gives an empty set.
    EXPECT_EQ(0, SEISM_LOAD1(-2).GetCount());
}

TEST(FittingLoadsTest, KindsOfTheModels)
{
    EXPECT_EQ(FittingTee, TOrvTroinik().GetKind());
    EXPECT_EQ(FittingElbow, TOrvElbow().GetKind());
    EXPECT_EQ(FittingReducer, TOrvReducer().GetKind());
    EXPECT_EQ(FittingExpansionJoint, TOrvCompense().GetKind());
    EXPECT_EQ(FittingJoint, TOrvJoint().GetKind());
    EXPECT_THROW_TEXT(WriteFittingFile("/nonexistent/x.orv", TOrvElbow()), "Ошибка при записи в файл");
}

TEST(FittingLoadsTest, WorkFilesOfTheNameGoAndOthersStay)
{
    const auto folder = MakeTempFolder("kestrune-fitting-files");
    const std::string base = (folder / "tee").string();
    // Eight files, six to be deleted: tee.orv is kept despite its matching base name, and tee2.dat
    // only shares the prefix.
    for (const char* name : {"tee_ss.dat", "tee_SBramdel.001", "tee.tbl5", "tee.report", "tee_therm_RES.001",
                             "tee.orv", "tee2.dat", "tee_aa_LIMITLOAD.TXT"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(6, DeleteFittingResultFiles(base));
    EXPECT_TRUE(std::filesystem::exists(folder / "tee.orv"));
    EXPECT_TRUE(std::filesystem::exists(folder / "tee2.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "tee_ss.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "tee.report"));
    // With nothing left to delete, a repeated call returns 0.
    EXPECT_EQ(0, DeleteFittingResultFiles(base));
    std::filesystem::remove_all(folder);
}

} // namespace

// The current case of every family takes a case of its own ends whole, and
// of other ends only its common part, its components kept.
template <class Fitting, class Stac>
void ExpectCurrentLoadAssigned(Fitting& fitting, Stac& current)
{
    Stac same;
    same.Pressure = 3.5f;
    same.End(0)[1] = 7.0f;
    // Differs from the 7 in the given case, so the check below proves that components were copied.
    current.End(0)[1] = 2.0f;
    // The reference was bound before this call, so the fitting must write into that same record.
    fitting.SetCurrentLoad(same);
    EXPECT_FLOAT_EQ(3.5f, current.Pressure);
    EXPECT_FLOAT_EQ(7.0f, current.End(0)[1]);
    STAC_LOAD plain;
    plain.Pressure = 1.25f;
    plain.StageCode = 4;
    fitting.SetCurrentLoad(plain);
    EXPECT_FLOAT_EQ(1.25f, current.Pressure);
    EXPECT_EQ(4, current.StageCode);
    // The 7 comes from the first assignment, so the order of the two matters.
    EXPECT_FLOAT_EQ(7.0f, current.End(0)[1]);
}

TEST(FittingLoads, EveryFamilyAssignsItsCurrentCaseAlike)
{
    TOrvReducer reducer;
    ExpectCurrentLoadAssigned(reducer, *reducer.GetCurrentLoad2());
    TOrvTroinik tee;
    ExpectCurrentLoadAssigned(tee, *tee.GetCurrentLoad3());
    TOrvElbow elbow;
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    // The elbow answers its own CurrentLoad whatever item is selected, so the listed case is not
    // the one checked.
    elbow.SetCurrentItem(0);
    ExpectCurrentLoadAssigned(elbow, *elbow.GetCurrentLoad1());
}
