/*
 * Checks the rules behind the static analysis settings without opening a window. Stored numbers
 * are turned into list items and switches and back, a norm code is turned into a window layout,
 * and whole settings are loaded from a pipeline, compared with it and stored again. The way back
 * is not always the way in: numbers that share an item are stored as one number, and flags become
 * 0 or 1.
 */
#include "CalcStacRules.h"

#include <gtest/gtest.h>

#include "Pipeline.h"

TEST(CalcStacRules, NRStaLoadsAndStoresThroughTheListAndTheSwitch)
{
    // nrsta is decoded into item and gidro, and stored is what that pair encodes to. They differ
    // where numbers share a pair: 3 gives item 2 without gidro, which goes back as 1.
    struct Case {
        int nrsta, item;
        bool gidro;
        int stored;
    };
    // Items 0, 1 and 2 are stored as 2, 8 and 1, or as 11, 12 and 10 with gidro. Numbers outside
    // these fall to item 0, and 13 keeps its gidro, so it is stored as 11.
    const Case cases[] = {
        {1, 2, false, 1},  {2, 0, false, 2},  {3, 2, false, 1},   {4, 0, false, 2},  {8, 1, false, 8},
        {10, 2, true, 10}, {11, 0, true, 11}, {12, 1, true, 12},  {5, 0, false, 2},  {0, 0, false, 2},
        {13, 0, true, 11}, {-3, 0, false, 2}, {9, 0, false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item, TypeCalcItemOfNRSta(c.nrsta)) << c.nrsta;
        EXPECT_EQ(c.gidro, GidroOfNRSta(c.nrsta)) << c.nrsta;
        EXPECT_EQ(c.stored, NRStaOf(TypeCalcItemOfNRSta(c.nrsta), GidroOfNRSta(c.nrsta))) << c.nrsta;
    }
    // The items just outside 0 to 2 give -1, the mark for no number; it must not reach the
    // pipeline.
    EXPECT_EQ(-1, NRStaOf(-1, false));
    EXPECT_EQ(-1, NRStaOf(3, true));
}

TEST(CalcStacRules, AFrictionSettingOutsideTheListIsTheInitialItem)
{
    for (int t : {0, 1, 2})
        EXPECT_EQ(t, TrenieItemOfTypTre(t));
    // The fallback is item 1, not the first item of the list.
    for (int t : {3, 5, 9, 10, 100, -1})
        EXPECT_EQ(1, TrenieItemOfTypTre(t)) << t;
}

TEST(CalcStacRules, TheNormShapesTheWindow)
{
    const TStacNormLayout n2 = StacLayoutForNorm(2);
    EXPECT_EQ("Коэффициент перегрузки по температурным деформациям", n2.KPCaption);
    EXPECT_EQ((std::vector<std::string>{"Среднетемпературный", "Высокотемпературный"}), n2.TypePipeItems);
    EXPECT_TRUE(n2.ShowKP && n2.ShowModesAndLenses && n2.TypePipeEnabled);

    const TStacNormLayout n7 = StacLayoutForNorm(7);
    EXPECT_FALSE(n7.ShowModesAndLenses || n7.TypePipeEnabled || n7.ShowKP);
    EXPECT_EQ("Коэффициент перегрузки", n7.KPCaption);

    EXPECT_EQ(3u, StacLayoutForNorm(202).TypePipeItems.size());
    for (int norm : {3, 4, 302, 402, 403, 404}) {
        const TStacNormLayout layout = StacLayoutForNorm(norm);
        EXPECT_FALSE(layout.TypePipeEnabled) << norm;
        EXPECT_FALSE(layout.ShowKP) << norm;
        EXPECT_TRUE(layout.ShowModesAndLenses) << norm;
    }
    // The two flags are independent: this norm hides KP but leaves the pipe type open to choice.
    const TStacNormLayout n702 = StacLayoutForNorm(702);
    EXPECT_FALSE(n702.ShowKP);
    EXPECT_TRUE(n702.TypePipeEnabled);
    EXPECT_EQ((std::vector<std::string>{"Низкотемпературный", "Высокотемпературный"}), StacLayoutForNorm(1).TypePipeItems);
}

TEST(CalcStacSettings, LoadingAndStoringKeepTheModelsValues)
{
    TPipeline pipeline;
    pipeline.NRSta = 12;
    pipeline.TypTre = 2;
    pipeline.KP = 1.5f;
    pipeline.uRaspor = 1;
    pipeline.uRasporComp = 2; // ticked only when 1
    pipeline.uPro = 5;        // ticked when not 0
    TStacSettings settings = LoadStacSettings(pipeline);
    EXPECT_EQ(1, settings.TypeCalcItem);
    EXPECT_TRUE(settings.Gidro);
    EXPECT_TRUE(settings.OtherAxialForces);
    EXPECT_FALSE(settings.LensAxialForces);
    EXPECT_TRUE(settings.Pro);
    // The comparison has to be made on the loaded form. Against the raw 2 and 5 the settings would
    // count as changed before anyone touched them.
    EXPECT_FALSE(IsStacChanged(settings, pipeline));
    // Storing writes plain flags, so 2 becomes 0 and 5 becomes 1, while 12 survives because item 1
    // with gidro encodes to 12 again.
    StoreStacSettings(settings, pipeline);
    EXPECT_EQ(12, pipeline.NRSta);
    EXPECT_EQ(2, pipeline.TypTre);
    EXPECT_EQ(1.5f, pipeline.KP);
    EXPECT_EQ(0, pipeline.uRasporComp);
    EXPECT_EQ(1, pipeline.uPro);

    settings.KP = 2.0f;
    EXPECT_TRUE(IsStacChanged(settings, pipeline));
}

TEST(CalcStacSettings, OutOfListValuesAreStoredAsTheirItems)
{
    TPipeline pipeline;
    pipeline.NRSta = 3;
    pipeline.TypTre = 5; // 3 to 9 select nothing in the list
    TStacSettings settings = LoadStacSettings(pipeline);
    StoreStacSettings(settings, pipeline);
    // 3 was loaded as item 2, whose number is 1; 5 fell to friction item 1.
    EXPECT_EQ(1, pipeline.NRSta);
    EXPECT_EQ(1, pipeline.TypTre);

    pipeline.NRSta = 8;
    settings = LoadStacSettings(pipeline);
    settings.TypeCalcItem = -1; // nothing selected: NRSta stays
    StoreStacSettings(settings, pipeline);
    EXPECT_EQ(8, pipeline.NRSta);
}

TEST(CalcStacSettings, DefaultsChangeOnlyTheSwitches)
{
    TStacSettings settings;
    settings.KP = 3.0f;
    settings.LiftOffInSelection = true;
    // The switches expected to go off start on, so a call that left them alone would fail.
    settings.LateralHangers = settings.FrictionInTests = settings.TemperatureInTests = true;
    settings.OtherAxialForces = settings.LameEffect = settings.ElbowUnbending = true;
    SetDefaultStacSwitches(settings);
    EXPECT_EQ(3.0f, settings.KP);
    EXPECT_TRUE(settings.LiftOffInSelection);
    EXPECT_FALSE(settings.LateralHangers || settings.FrictionInTests || settings.TemperatureInTests
                 || settings.OtherAxialForces || settings.LameEffect || settings.ElbowUnbending);
    EXPECT_TRUE(settings.Pro && settings.GroundSections && settings.LensAxialForces);
}
