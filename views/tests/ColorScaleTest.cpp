#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ColorBands.h"
#include "ColorScale.h"
#include "TextError.h"

TEST(ColorScaleTest, StagesDistinctValuesAndCommitsThemSorted)
{
    TColorScale scale;
    scale.AddValue(57.0f, "57", 0x11);
    scale.AddValue(std::nextafter(57.0f, 100.0f), "57b", 0x22); // one float step away: the same
    scale.AddValue(12.0f, "12", 0x33);
    scale.AddLabel("12", 99.0f, 0x44); // label already staged
    scale.AddLabel("steel", 3.0f, 0x55);
    EXPECT_EQ(3, scale.StagedCount());
    EXPECT_EQ(2, scale.StagedLabelIndex("steel"));
    EXPECT_EQ(-1, scale.StagedLabelIndex("none"));
    scale.Commit(false);
    EXPECT_EQ(0, scale.StagedCount());
    ASSERT_EQ(3, scale.EntryCount());
    EXPECT_FLOAT_EQ(3, scale.EntryAt(0).Value);
    EXPECT_STREQ("steel", scale.EntryAt(0).Label);
    EXPECT_FLOAT_EQ(12, scale.EntryAt(1).Value);
    EXPECT_EQ(0x11u, scale.EntryAt(2).Color);
    EXPECT_EQ(0x11u, scale.ColorOf(std::nextafter(57.0f, 0.0f)));
    EXPECT_EQ(SwitchedOffColor, scale.ColorOf(1000));
    EXPECT_EQ(0u, scale.ColorOfLabel("unknown"));
    EXPECT_EQ(0x55u, scale.ColorOfLabel("steel"));
    scale.EntryAt(1).Shown = 0;
    EXPECT_EQ(1, scale.HiddenCount());
    EXPECT_EQ(SwitchedOffColor, scale.ColorOf(12));
    EXPECT_EQ(SwitchedOffColor, scale.ColorOfLabel("12"));
    scale.SetColorOfLabel("steel", 0x66);
    EXPECT_EQ(0x66u, scale.ColorOfLabel("steel"));
    EXPECT_THROW(scale.EntryAt(3), CTextError);
    EXPECT_THROW(scale.EntryAt(-1), CTextError);
    scale.SortDescending();
    EXPECT_FLOAT_EQ(57, scale.EntryAt(0).Value);
    scale.SortAscending();
    EXPECT_FLOAT_EQ(3, scale.EntryAt(0).Value);
}

TEST(ColorScaleTest, LongLabelsKeepSixtyThreeCharacters)
{
    TColorScale scale;
    const std::string label(80, 'x');
    scale.AddValue(1, label.c_str(), 0);
    scale.Commit(false);
    EXPECT_EQ(63u, std::string(scale.EntryAt(0).Label).size());
    EXPECT_EQ(0, scale.IndexOfLabel(std::string(63, 'x').c_str()));
}

TEST(ColorScaleTest, CommitKeepsTheUsersColoursOfTheSameEntries)
{
    TColorScale scale;
    auto stage = [&scale] {
        scale.AddValue(1, "a", 0x10);
        scale.AddValue(2, "b", 0x20);
    };
    stage();
    scale.Commit(false);
    scale.EntryAt(0).Color = 0xABCDEF;
    scale.EntryAt(1).Shown = 0;
    stage();
    scale.Commit(false);
    EXPECT_EQ(0xABCDEFu, scale.EntryAt(0).Color);
    EXPECT_FALSE(scale.EntryAt(1).Shown);
    stage();
    scale.Commit(true); // the gradient recolours all the same
    EXPECT_EQ(0xFF00FFu, scale.EntryAt(0).Color);
    EXPECT_EQ(0x0000FFu, scale.EntryAt(1).Color);
    scale.AddValue(1, "other", 0x30);
    scale.AddValue(2, "b", 0x20);
    scale.Commit(false); // a label changed: every entry replaced
    EXPECT_EQ(0x30u, scale.EntryAt(0).Color);
    EXPECT_TRUE(scale.EntryAt(1).Shown);
    scale.Commit(true); // nothing staged: emptied
    EXPECT_EQ(0, scale.EntryCount());
}

TEST(ColorScaleTest, GradientCyclesEveryFifteenEntries)
{
    TColorScale scale;
    for (int i = 0; i < 20; ++i)
        scale.AddValue(float(i), std::to_string(i).c_str(), 0);
    scale.Commit(true);
    ASSERT_EQ(20, scale.EntryCount());
    EXPECT_EQ(0xFF00FFu, scale.EntryAt(0).Color);
    EXPECT_EQ(0xFF00FFu, scale.EntryAt(15).Color);
    EXPECT_EQ(scale.EntryAt(3).Color, scale.EntryAt(18).Color);
    EXPECT_NE(scale.EntryAt(0).Color, scale.EntryAt(1).Color);
}

TEST(ColorScaleTest, CopiesTakeTheEntriesOnly)
{
    TColorScale scale;
    scale.AddValue(5, "five", 0x05);
    scale.Commit(false);
    scale.AddValue(6, "staged", 0x06);
    scale.DefaultColor = 0x777777;
    TColorScale copy(scale);
    EXPECT_EQ(1, copy.EntryCount());
    EXPECT_EQ(0, copy.StagedCount());
    EXPECT_EQ(SwitchedOffColor, copy.DefaultColor);
    TColorScale target;
    target.AddValue(9, "nine", 0);
    target.AddValue(10, "ten", 0);
    target.Commit(false);
    target = copy;
    ASSERT_EQ(1, target.EntryCount());
    EXPECT_STREQ("five", target.EntryAt(0).Label);
    target = target;
    EXPECT_EQ(1, target.EntryCount());
}
