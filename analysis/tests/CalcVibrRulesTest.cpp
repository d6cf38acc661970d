/*
 * Checks the rules behind the vibration window without any widgets: how modal frequencies or
 * stored mode numbers become a list of lines, and when settings taken from a project count as
 * changed.
 */
#include "CalcVibrRules.h"

#include <gtest/gtest.h>

#include "Pipeline.h"

TEST(CalcVibrRules, TheModeListCountsOnlyForTheFirstKind)
{
    TPipeline p;
    p.NRVib = 1;
    p.MetVibr = 0;
    p.VibrModes.Append(3);
    const std::vector<float> frequencies = {1.0f, 2.0f, 3.0f, 4.0f};
    const TVibrModeList list = VibrModeLines(&frequencies, p);
    EXPECT_EQ((std::vector<bool>{false, false, true, false}), list.Ticked);
    TVibrSettings s = LoadVibrSettings(p, list);
    EXPECT_FALSE(IsVibrChanged(s, p));
    s.Ticked[0] = true;
    EXPECT_TRUE(IsVibrChanged(s, p));
    // NRVib 2 goes with item 1, so both are moved together and the extra tick on mode 1 is the one
    // difference left.
    p.NRVib = 2;
    s.KindItem = 1;
    EXPECT_FALSE(IsVibrChanged(s, p)) << "the polyharmonic kind ignores the list";
    StoreVibrSettings(s, p);
    std::vector<std::int32_t> stored;
    for (std::int32_t m : p.VibrModes)
        stored.push_back(m);
    EXPECT_EQ((std::vector<std::int32_t>{1, 3}), stored);
}

TEST(CalcVibrRules, WithoutResultsLinesReachTheLargestStoredMode)
{
    TPipeline p;
    EXPECT_TRUE(VibrModeLines(nullptr, p).Lines.empty());
    // Appended out of order: the four lines expected below come from the largest number, not from
    // the last one or the count.
    p.VibrModes.Append(4);
    p.VibrModes.Append(2);
    const TVibrModeList list = VibrModeLines(nullptr, p);
    ASSERT_EQ(4u, list.Lines.size());
    EXPECT_EQ("  1. Форма не посчитана", list.Lines[0]);
    EXPECT_FALSE(list.Enabled);
    EXPECT_FALSE(HasTickedMode(LoadVibrSettings(p, list)));
}
