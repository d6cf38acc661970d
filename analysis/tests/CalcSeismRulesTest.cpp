/*
 * Checks the functions behind the seismic analysis settings without a window: conversion between
 * list items and stored codes, the round trip of the settings with their lists, captions, and the
 * checks of a chosen action. The fixture holds a pipeline with four actions, one of each kind, and
 * known settings. Most tests load or build settings, change them and compare the result with that
 * pipeline.
 */
#include "CalcSeismRules.h"

#include <gtest/gtest.h>

#include "Pipeline.h"
#include "SeismAffect.h"

namespace {
class CalcSeismRules : public testing::Test {
protected:
    void SetUp() override
    {
        // Actions are referred to by position counted from 1, so this order decides what the
        // numbers 1 to 4 mean in the caption and accelerogram tests.
        for (std::int32_t kind : {SeismSpectrumProjections, SeismSpectrumModulus, SeismAccelerogramProjections,
                                  SeismAccelerogramModulus})
            pipeline.SeismAffects.Append(new TSeismAffect(kind));
        pipeline.uStaSei = 7;
        pipeline.MetSeism = 0;
        pipeline.uTrenSeism = 0;
        pipeline.uTrenOtrZaz = 1;
        pipeline.TypSumSpec = 2;
        pipeline.TypSumForm = 4;
        pipeline.cFormSei = 30;
    }
    // Init runs first so that the fields not set here have its values; the scales 2 and 3 are
    // among them.
    static TSeismParams Use(std::int32_t action, float angle, float scale)
    {
        TSeismParams use;
        use.Init();
        use.ActionNumber = action;
        use.Angle1 = angle;
        use.Scale1 = scale;
        return use;
    }
    TPipeline pipeline;
};
} // namespace

TEST_F(CalcSeismRules, SettingsRoundTripWithTheirListsAndEveryDifferenceCounts)
{
    TSeismSettings s = LoadSeismSettings(pipeline);
    EXPECT_EQ(2, s.StaticsItem);
    EXPECT_EQ(1, s.SpectrumItem);
    EXPECT_TRUE(s.Friction) << "the modal method shows the modal analysis' option";
    EXPECT_FALSE(IsSeismChanged(s, pipeline));

    // Action 2 is used twice with different angles: a use is a record of its own and is not
    // identified by the action number.
    s.Uses = {Use(2, 30.0f, 1.0f), Use(3, 0.0f, 0.5f), Use(2, 45.0f, 2.0f)};
    s.Damping = {{1, 0.02f}, {5, 0.05f}};
    s.CommonDamping = 0.03f;
    s.StaticsItem = 0;
    // Under the modal method this must change neither friction field, which is why 1 and 0 are
    // expected after the store.
    s.Friction = false;
    EXPECT_TRUE(IsSeismChanged(s, pipeline));
    StoreSeismSettings(s, pipeline);
    EXPECT_FALSE(IsSeismChanged(s, pipeline));
    EXPECT_EQ(2, pipeline.uStaSei);
    EXPECT_EQ(1, pipeline.uTrenOtrZaz) << "the modal option is not this window's";
    EXPECT_EQ(0, pipeline.uTrenSeism);
    ASSERT_EQ(3, pipeline.SeismParamsList.GetCount());
    EXPECT_EQ(45.0f, pipeline.SeismParamsList.At(2)->Angle1);
    ASSERT_EQ(2, pipeline.FrequencyList.GetCount());
    EXPECT_EQ(5, pipeline.FrequencyList.At(1)->ModeNumber);
    EXPECT_EQ(0.05f, pipeline.FrequencyList.At(1)->Damping);

    // A second store replaces the lists rather than adding to them.
    s.Uses.pop_back();
    // Two uses and no damping rows are left. Adding instead of replacing would give 3 + 2 = 5 uses
    // and keep the 2 damping rows.
    s.Damping.clear();
    StoreSeismSettings(s, pipeline);
    EXPECT_EQ(2, pipeline.SeismParamsList.GetCount());
    EXPECT_EQ(0, pipeline.FrequencyList.GetCount());

    // Loaded after the second store, so base equals the pipeline and each difference below comes
    // from its one change.
    const TSeismSettings base = LoadSeismSettings(pipeline);
    const auto changes = [&](auto change) {
        TSeismSettings t = base;
        change(t);
        return IsSeismChanged(t, pipeline);
    };
    EXPECT_TRUE(changes([](TSeismSettings& t) { t.Uses[1].Scale3 = 0.7f; }));
    EXPECT_TRUE(changes([](TSeismSettings& t) { t.Uses[0].Angle2 = 1.0f; }));
    EXPECT_TRUE(changes([](TSeismSettings& t) { std::swap(t.Uses[0], t.Uses[1]); })) << "order counts";
    EXPECT_TRUE(changes([](TSeismSettings& t) { t.Damping.push_back({2, 0.0f}); }));
    EXPECT_TRUE(changes([](TSeismSettings& t) { t.DsumTime = 12.0f; }));
    EXPECT_TRUE(changes([](TSeismSettings& t) { t.Modes = 31; }));
    EXPECT_FALSE(changes([](TSeismSettings& t) { t.Friction = !t.Friction; })) << "friction is not compared";
    EXPECT_FALSE(changes([](TSeismSettings& t) { t.Uses[0].Duration = 3.0f; })) << "nor what the window hides";
}

TEST_F(CalcSeismRules, DirectIntegrationOwnsItsFrictionOption)
{
    pipeline.MetSeism = 1;
    // The two friction fields are set opposite to each other, so a tick can only have come from
    // uTrenSeism.
    pipeline.uTrenOtrZaz = 0;
    pipeline.uTrenSeism = 1;
    TSeismSettings s = LoadSeismSettings(pipeline);
    EXPECT_TRUE(s.Friction);
    s.Friction = false;
    StoreSeismSettings(s, pipeline);
    EXPECT_EQ(0, pipeline.uTrenSeism);
}

TEST_F(CalcSeismRules, StaticsListItems)
{
    // The codes 2, 3 and 7 are the items 0, 1 and 2; the other values tried, 5 and 0, fall back to
    // item 1.
    const std::pair<int, int> cases[] = {{2, 0}, {3, 1}, {7, 2}, {5, 1}, {0, 1}};
    for (const auto& [value, item] : cases)
        EXPECT_EQ(item, StaticsItemOfUStaSei(value)) << value;
    EXPECT_EQ(7, UStaSeiOfItem(2));
    pipeline.uStaSei = 5;
    // Item 1 stands for code 3, not 5, so these settings count as changed before anything is
    // edited.
    EXPECT_TRUE(IsSeismChanged(LoadSeismSettings(pipeline), pipeline)) << "a value off the list shows item 1";
}

TEST_F(CalcSeismRules, CaptionsByKindAndMissingActions)
{
    EXPECT_EQ("1. Спектр (1) проекции", SeismUseCaption(pipeline, 1, 1));
    EXPECT_EQ("2. Спектр (2) модуль", SeismUseCaption(pipeline, 2, 2));
    EXPECT_EQ("3. Акселерограмма (3) проекции", SeismUseCaption(pipeline, 3, 3));
    EXPECT_EQ("4. Акселерограмма (4) модуль", SeismUseCaption(pipeline, 4, 4));
    // Just below, and one past, the four actions. The text then has no line number in front.
    for (int action : {0, -1, 5})
        EXPECT_EQ("Отсутствует воздействие", SeismUseCaption(pipeline, 1, action)) << action;
}

TEST_F(CalcSeismRules, AnglesAndScalesOfAChosenAction)
{
    TSeismParams use = Use(2, 0.0f, 0.0f);
    // Use sets the first scale only, and the message needs all three at zero.
    use.Scale2 = use.Scale3 = 0.0f;
    EXPECT_EQ("Все масштабные коэффициенты нулевые!", CheckSeismUse(use, true)) << "the scales first";
    use.Scale1 = 1.0f;
    EXPECT_EQ("Все значения углов нулевые!", CheckSeismUse(use, true));
    EXPECT_EQ("", CheckSeismUse(use, false)) << "a projection action takes zero angles";
    use.Scale1 = 0.0f;
    use.Scale3 = 1.0f; // a scale the modulus action does not use still counts
    use.Angle3 = 10.0f;
    EXPECT_EQ("", CheckSeismUse(use, true));
}

TEST_F(CalcSeismRules, DampingRowsStayAscendingByMode)
{
    std::vector<TSeismDampRow> rows = {{1, 0.1f}, {5, 0.5f}};
    // The result is the index of the row. Mode 3 goes between 1 and 5, at 1; mode 5 is then at 2
    // and is replaced; mode 0 goes to the front; mode 9 follows the four rows, at 4.
    EXPECT_EQ(1u, SetModeDamping(rows, 3, 0.3f));
    EXPECT_EQ(2u, SetModeDamping(rows, 5, 0.9f)) << "replaces mode 5";
    EXPECT_EQ(0u, SetModeDamping(rows, 0, 0.0f));
    EXPECT_EQ(4u, SetModeDamping(rows, 9, 0.2f));
    const std::vector<TSeismDampRow> expected = {{0, 0.0f}, {1, 0.1f}, {3, 0.3f}, {5, 0.9f}, {9, 0.2f}};
    EXPECT_EQ(expected, rows);
    EXPECT_EQ(0u, DampInsertPosition({}, 4));
}

TEST_F(CalcSeismRules, WhatTheSpectrumPageShows)
{
    EXPECT_FALSE(SeismShowsCombination(0));
    EXPECT_TRUE(SeismShowsCombination(1));
    for (int combination = 0; combination < SeismSummationMethodCount; ++combination) {
        // Damping goes with combinations 1, 4 and 5, the duration with 4 and 5 only, so
        // combination 1 shows damping without a time. Spectrum item 0 hides damping for every
        // combination.
        const bool damped = combination == 1 || combination == 4 || combination == 5;
        EXPECT_EQ(damped, SeismShowsDamping(1, combination)) << combination;
        EXPECT_FALSE(SeismShowsDamping(0, combination));
        EXPECT_EQ(combination == 4 || combination == 5, SeismShowsDsumTime(combination));
    }
}

TEST_F(CalcSeismRules, AccelerogramsAmongTheChosenActions)
{
    TSeismSettings s;
    // There is no action 7. The search has to pass over it without taking it for an accelerogram;
    // action 4 then gives true.
    s.Uses = {Use(1, 0, 1), Use(2, 0, 1), Use(7, 0, 1)};
    EXPECT_FALSE(SeismUsesAccelerogram(s, pipeline));
    s.Uses.push_back(Use(4, 0, 1));
    EXPECT_TRUE(SeismUsesAccelerogram(s, pipeline));
}
