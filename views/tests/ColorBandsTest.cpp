#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "ColorBands.h"

namespace {

constexpr uint32_t Magenta = 0xFF00FF, Blue = 0xFF0000, Cyan = 0xFFFF00, Green = 0x00FF00, Yellow = 0x00FFFF,
                   Red = 0x0000FF;

struct TBand {
    uint32_t Color;
    float Lower, Upper;
};

std::vector<TBand> BandsOf(const TColorBands& bands)
{
    std::vector<TBand> out;
    for (int i = 0; i < bands.Count; ++i)
        out.push_back({bands.Colors[i], bands.Bounds[i], bands.Bounds[i + 1]});
    return out;
}

void ExpectBands(const TColorBands& bands, const std::vector<TBand>& expected)
{
    const std::vector<TBand> actual = BandsOf(bands);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].Color, actual[i].Color) << "band " << i;
        EXPECT_FLOAT_EQ(expected[i].Lower, actual[i].Lower) << "band " << i;
        EXPECT_FLOAT_EQ(expected[i].Upper, actual[i].Upper) << "band " << i;
        EXPECT_TRUE(bands.BandShown[i]);
    }
}

} // namespace

TEST(ColorBandsTest, GradientRunsTheHuePath)
{
    TColorBands bands;
    bands.Colors[0] = 0x123456;
    bands.BuildGradient(0, 1, 1);
    EXPECT_EQ(0x123456u, bands.Colors[0]); // one band keeps its colour
    bands.BuildGradient(0, 1, 2);
    EXPECT_EQ(Magenta, bands.Colors[0]);
    EXPECT_EQ(Red, bands.Colors[1]);
    bands.BuildGradient(0, 6, 6);
    const uint32_t six[] = {Magenta, Blue, Cyan, Green, Yellow, Red};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(six[i], bands.Colors[i]) << i;
    for (int i = 0; i <= 6; ++i)
        EXPECT_FLOAT_EQ(float(i), bands.Bounds[i]);
    EXPECT_FLOAT_EQ(0, bands.RangeMin);
    EXPECT_FLOAT_EQ(6, bands.RangeMax);
    // Inside a segment: position 20 of 200 is halfway from magenta to blue.
    EXPECT_EQ(0xFF0000u | 128u, GradientColorAt(20.0) | 0u);
}

TEST(ColorBandsTest, ValuesFallIntoBands)
{
    TColorBands bands;
    bands.BuildGradient(0, 3, 3);
    EXPECT_EQ(0, bands.BandOf(-5));
    EXPECT_EQ(0, bands.BandOf(1)); // a bound belongs to the band below
    EXPECT_EQ(1, bands.BandOf(1.5f));
    EXPECT_EQ(2, bands.BandOf(99)); // above every bound: the last band
    EXPECT_EQ(2, bands.BandOf(std::nanf("")));
    bands.BandShown[1] = 0;
    EXPECT_EQ(SwitchedOffColor, bands.ColorOf(1.5f));
    EXPECT_FALSE(bands.IsBandShown(1.5f));
    EXPECT_EQ(bands.Colors[2], bands.ColorOf(2.5f));
    const CVector3D red = bands.ColorVectorOf(2.5f);
    EXPECT_FLOAT_EQ(1, red.x);
    EXPECT_FLOAT_EQ(0, red.z);
    bands.SetShownRange(1.2f, 1.8f);
    EXPECT_FALSE(bands.BandShown[0]);
    EXPECT_TRUE(bands.BandShown[1]);
    EXPECT_FALSE(bands.BandShown[2]);
}

TEST(ColorBandsTest, EmptyRangePairGivesEveryBoundButTheLastTheMinimum)
{
    TColorBands bands;
    bands.Count = 4;
    bands.SetEqualBounds(FLT_MAX, -FLT_MAX);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(FLT_MAX, bands.Bounds[i]);
    EXPECT_EQ(-FLT_MAX, bands.Bounds[4]);
    bands.Bounds[0] = 0;
    bands.Bounds[4] = 8;
    bands.Respread();
    EXPECT_FLOAT_EQ(2, bands.Bounds[1]);
    EXPECT_FLOAT_EQ(6, bands.Bounds[3]);
}

TEST(ColorBandsTest, FixedSchemesByMode)
{
    struct TCase {
        int Mode;
        bool Variant;
        float Min, Max;
        std::vector<TBand> Expected;
    };
    const TCase cases[] = {
        {2, false, 0.5f, 2.0f, {{Green, 0.5f, 1.0f}, {Red, 1.0f, 2.0f}}},
        {2, false, 1.5f, 2.0f, {{Red, 1.5f, 2.0f}}},
        {2, false, 0.1f, 1.0f, {{Green, 0.1f, 1.0f}}},
        {3, false, 0.9f, 0.95f, {{Yellow, 0.9f, 0.95f}}},
        {3, false, 0.1f, 0.5f, {{Green, 0.1f, 0.5f}}},
        {3, false, 0.1f, 0.9f, {{Green, 0.1f, 0.8f}, {Yellow, 0.8f, 0.9f}}},
        {3, false, 0.9f, 1.5f, {{Yellow, 0.9f, 1.0f}, {Red, 1.0f, 1.5f}}},
        {3, false, 0.1f, 1.5f, {{Green, 0.1f, 0.8f}, {Yellow, 0.8f, 1.0f}, {Red, 1.0f, 1.5f}}},
        {3, false, 1.0f, 1.5f, {{Red, 1.0f, 1.5f}}},
        {2, true, -1.0f, 2.0f, {{Magenta, -1.0f, 0.0f}, {Red, 0.0f, 1.0f}, {Green, 1.0f, 2.0f}}},
        {2, true, 0.2f, 0.7f, {{Red, 0.2f, 0.7f}}},
        {3, true, -1.0f, 3.0f,
         {{Magenta, -1.0f, 0.0f}, {Red, 0.0f, 1.0f}, {Yellow, 1.0f, 1.2f}, {Green, 1.2f, 3.0f}}},
        {3, true, 1.1f, 1.15f, {{Yellow, 1.1f, 1.15f}}},
        // Ranges on a step bound reach no step; one band in the colour of the step holding min.
        {2, true, 0.0f, 0.0f, {{Magenta, 0.0f, 0.0f}}},
        {2, true, 1.0f, 1.0f, {{Red, 1.0f, 1.0f}}},
        {3, true, 1.2f, 1.2f, {{Yellow, 1.2f, 1.2f}}},
        {3, true, FLT_MAX, -FLT_MAX, {{Green, FLT_MAX, -FLT_MAX}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " variant " << c.Variant << " [" << c.Min << ", "
                                        << c.Max << "]");
        TColorBands bands;
        bands.ScaleMode = c.Mode;
        bands.RatioVariant = c.Variant;
        bands.Build(c.Min, c.Max, 7);
        ExpectBands(bands, c.Expected);
        EXPECT_FALSE(bands.LegendFlags[0]);
        EXPECT_FALSE(bands.LegendFlags[1]);
        EXPECT_FLOAT_EQ(0, bands.RangeMin); // only mode 0 stores the range
        const int band = bands.BandOf(c.Min);
        EXPECT_GE(band, 0);
        EXPECT_LT(band, bands.Count);
    }
}

TEST(ColorBandsTest, OtherModesAndAssignmentLeaveFieldsAlone)
{
    TColorBands bands;
    bands.BuildGradient(0, 10, 5);
    bands.ScaleMode = 1;
    const TColorBands before(bands);
    bands.Build(-3, 3, 9);
    EXPECT_EQ(0, std::memcmp(&before, &bands, sizeof bands));

    TColorBands target;
    target.ScaleMode = 3;
    target.RatioVariant = 1;
    target.RangeMin = 42;
    TColorBands source;
    source.BuildGradient(1, 4, 3);
    source.LegendFlags[1] = 0;
    source.DefaultColor = 0x010203;
    source.ScaleMode = 2;
    target = source;
    EXPECT_EQ(3, target.Count);
    EXPECT_EQ(source.Colors[1], target.Colors[1]);
    EXPECT_FLOAT_EQ(4, target.Bounds[3]);
    EXPECT_EQ(0, target.LegendFlags[1]);
    EXPECT_EQ(0x010203u, target.DefaultColor);
    EXPECT_EQ(3, target.ScaleMode);
    EXPECT_EQ(1, target.RatioVariant);
    EXPECT_FLOAT_EQ(42, target.RangeMin);
}
