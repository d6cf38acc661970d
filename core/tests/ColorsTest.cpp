/*
 * Checks colour arithmetic on two forms: a packed integer with red in the low byte, and a vector
 * of channels from 0 to 1. One family of functions changes each byte directly; the other goes
 * through hue in degrees, saturation and lightness, changes the lightness and converts back.
 * Conversion to bytes truncates, so packed results are compared exactly where the rounding is
 * known and within bounds elsewhere. The vector variants first scale their input to unit length.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Colors.h"

namespace {

// For 0x8000FF these give red 255, green 0 and blue 128. The masks drop the top byte.
uint32_t Red(uint32_t c) { return c & 0xFF; }
uint32_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }

// A tolerance of 0 demands equal values, and a NaN fails at any tolerance.
void ExpectVectorNear(const CVector3D& expected, const CVector3D& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(ColorsTest, PackedColourHasRedInTheLowByte)
{
    struct Case {
        uint32_t color;
        float red, green, blue;
    } cases[] = {
        {0x0000FF, 1, 0, 0},
        {0x00FF00, 0, 1, 0},
        {0xFF0000, 0, 0, 1},
        {0xFF336699, 0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f}, // the top byte is no channel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        CVector3D v = ColorToVector(c.color);
        EXPECT_FLOAT_EQ(v.x, c.red);
        EXPECT_FLOAT_EQ(v.y, c.green);
        EXPECT_FLOAT_EQ(v.z, c.blue);
    }
}

TEST(ColorsTest, ChannelDarkenAndLightenTruncate)
{
    // The truncated part is the change, not the result: for blue 10 at 25 percent the change is 2,
    // giving 8 and 12, while truncating 10 * 0.75 = 7.5 would give 7. At 150 percent red 200
    // changes by 300, so it must stop at 0 and at 255 instead of wrapping into the next channel.
    struct Case {
        uint32_t color;
        uint8_t percent;
        uint32_t darker, lighter;
    } cases[] = {
        {0x808080, 50, 0x404040, 0xC0C0C0},
        {0xC8C8C8, 50, 0x646464, 0xFFFFFF},     // lightening stops at 255
        {0x0A64C8, 25, 0x084B96, 0x0C7DFA},     // 10 * 0.25 = 2.5 goes to 2 both ways
        {0xFF808080, 0, 0x808080, 0x808080},    // top byte cleared
        {0x0A64C8, 100, 0x000000, 0x14C8FF},
        {0x0A64C8, 150, 0x000000, 0x19FAFF},    // beyond 100 % darkening ends at black
    };
    for (const Case& c : cases) {
        // The cast to int prints the percentage as a number; a uint8_t would be printed as a
        // character.
        SCOPED_TRACE(testing::Message() << std::hex << c.color << " by " << std::dec << int(c.percent));
        EXPECT_EQ(DarkenColor(c.color, c.percent), c.darker);
        EXPECT_EQ(LightenColor(c.color, c.percent), c.lighter);
    }
}

TEST(ColorsTest, HslOfThePrimaryAndSecondaryColours)
{
    struct Case {
        CVector3D rgb;
        float hue;
    } cases[] = {
        {{1, 0, 0}, 0},   {{1, 1, 0}, 60},  {{0, 1, 0}, 120},
        {{0, 1, 1}, 180}, {{0, 0, 1}, 240}, {{1, 0, 1}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        // Pure colours have saturation 1 and lightness 0.5, so only the hue varies. Both
        // directions are checked against the table, since a round trip alone would hide two errors
        // that cancel out.
        ExpectVectorNear(CVector3D(c.hue, 1, 0.5f), RgbToHsl(c.rgb), 1e-5f);
        ExpectVectorNear(c.rgb, HslToRgb(CVector3D(c.hue, 1, 0.5f)), 1e-6f);
    }
}

TEST(ColorsTest, HslRoundTripOfMixedColours)
{
    // Each channel is the largest in some entry, and red is so both with more green and with more
    // blue. For (0.9, 0.1, 0.3) the hue is 60 * (0.1 - 0.3) / 0.8 = -15, which must come out as
    // 345.
    const CVector3D colours[] = {{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.5f, 0.7f, 0.1f},
                                 {0.3f, 0.2f, 0.8f}, {0.95f, 0.9f, 0.05f}, {0.1f, 0.12f, 0.11f}};
    for (const CVector3D& rgb : colours) {
        SCOPED_TRACE(testing::Message() << rgb.x << " " << rgb.y << " " << rgb.z);
        CVector3D hsl = RgbToHsl(rgb);
        EXPECT_GE(hsl.x, 0.0f);
        EXPECT_LT(hsl.x, 360.0f);
        ExpectVectorNear(rgb, HslToRgb(hsl), 1e-5f);
    }
    // Red 0.4 green 0.2 blue 0.6: blue is max, hue 60 * ((0.4 - 0.2) / 0.4 + 4) = 270.
    ExpectVectorNear(CVector3D(270, 0.5f, 0.4f), RgbToHsl(CVector3D(0.4f, 0.2f, 0.6f)), 1e-4f);
}

TEST(ColorsTest, HueOf360IsRed)
{
    // A red with a trace more blue than green: its hue is a tiny negative
    // number, which plus 360 rounds to 360 itself.
    CVector3D hsl = RgbToHsl(CVector3D(1, 0, 1e-9f));
    EXPECT_EQ(hsl.x, 360.0f);
    // In steps of 60 degrees, 360 is 6, one past the sectors 0 to 5. The conversion back must
    // still take it as red.
    ExpectVectorNear(CVector3D(1, 0, 0), HslToRgb(hsl), 1e-6f);
    ExpectVectorNear(CVector3D(0.5f, 0, 0), DarkenColorVector(CVector3D(1, 0, 1e-9f), 50), 1e-6f);
}

TEST(ColorsTest, HslDarkenOfPureRedTruncates)
{
    // L falls from 0.5 to 0.25, red becomes 0.5, and 0.5 * 255 truncates to 127.
    EXPECT_EQ(DarkenColorHsl(0x0000FF, 50), 0x00007Fu);
    // Channels a hair below 1 would truncate to 254, so no change at all must bring back the exact
    // 255.
    EXPECT_EQ(DarkenColorHsl(0x0000FF, 0), 0x0000FFu);
    EXPECT_EQ(DarkenColorHsl(0x0000FF, 100), 0x000000u);
}

TEST(ColorsTest, GreyStaysGreyUnderEveryLightnessChange)
{
    const uint32_t greys[] = {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF};
    const uint8_t percents[] = {0, 10, 50, 100};
    for (uint32_t grey : greys) {
        CVector3D hsl = RgbToHsl(ColorToVector(grey));
        // With all channels equal, the largest minus the smallest is 0 and the usual hue and
        // saturation formulas would divide by it. Both are expected to be exactly 0.
        EXPECT_EQ(hsl.x, 0.0f);
        EXPECT_EQ(hsl.y, 0.0f);
        for (uint8_t p : percents) {
            SCOPED_TRACE(testing::Message() << std::hex << grey << " by " << std::dec << int(p));
            for (uint32_t c : {DarkenColorHsl(grey, p), LightenColorHsl(grey, p)}) {
                EXPECT_EQ(Red(c), Green(c));
                EXPECT_EQ(Green(c), Blue(c));
                EXPECT_EQ(c >> 24, 0u);
            }
            EXPECT_LE(Red(DarkenColorHsl(grey, p)), Red(grey));
            // White may come back a hair below 1 and truncate to 254, so that one step is allowed;
            // no darker grey may lose anything.
            EXPECT_GE(Red(LightenColorHsl(grey, p)), std::min<uint32_t>(Red(grey), 254));
        }
    }
    EXPECT_EQ(DarkenColorHsl(0x808080, 50), 0x404040u);
}

TEST(ColorsTest, HslDarkenKeepsTheHueOfARedWithMoreBlueThanGreen)
{
    const uint32_t color = 0x8000FF; // red 255, green 0, blue 128
    // 60 * (0 - 128 / 255) is about -30, hence 330 once 360 is added.
    EXPECT_NEAR(RgbToHsl(ColorToVector(color)).x, 330.0f, 0.5f);
    for (uint8_t p : {10, 30, 50, 70}) {
        SCOPED_TRACE(int(p));
        uint32_t darker = DarkenColorHsl(color, p);
        // The wider tolerance is for the truncation to whole bytes, which shifts the hue a little
        // more the darker the colour gets.
        EXPECT_NEAR(RgbToHsl(ColorToVector(darker)).x, 330.0f, 1.0f);
        EXPECT_GT(Red(darker), Blue(darker));
        EXPECT_GT(Blue(darker), Green(darker));
        EXPECT_LT(Red(darker), 255u);
    }
}

TEST(ColorsTest, HslLightenBy100OfALightColourGivesWhite)
{
    for (uint32_t color : {0x0000FFu, 0x80FFFFu, 0xC0C0C0u, 0xFFFFFFu, 0x00FF00u, 0x8000FFu}) {
        SCOPED_TRACE(color);
        // Lightening by 100 percent doubles the lightness and stops at 1, so only colours from 0.5
        // up are sure to reach white.
        ASSERT_GE(RgbToHsl(ColorToVector(color)).z, 0.5f);
        EXPECT_EQ(LightenColorHsl(color, 100), 0xFFFFFFu);
    }
    // A dark colour only doubles its lightness: pure dark red 0x7F goes to about 0xFE.
    uint32_t lighter = LightenColorHsl(0x00007F, 100);
    // The lightness goes from about 0.249 to 0.498, which makes red about 254; one less is allowed
    // for truncation. Green and blue stay 0 because the colour is fully saturated.
    EXPECT_GE(Red(lighter), 0xFDu);
    EXPECT_EQ(Green(lighter), 0u);
    EXPECT_EQ(Blue(lighter), 0u);
}

TEST(ColorsTest, VectorVariantsWorkOnTheUnitColour)
{
    // (2, 0, 0) is scaled to pure red first and not scaled back.
    ExpectVectorNear(CVector3D(0.5f, 0, 0), DarkenColorVector(CVector3D(2, 0, 0), 50), 1e-6f);
    ExpectVectorNear(CVector3D(1, 0, 0), DarkenColorVector(CVector3D(1, 0, 0), 0), 1e-6f);
    // (0, 0, 3) becomes pure blue with lightness 0.5, which 100 percent doubles to white.
    ExpectVectorNear(CVector3D(1, 1, 1), LightenColorVector(CVector3D(0, 0, 3), 100), 1e-6f);

    // (0, 0.6, 0.8) has unit length, hue 195: L 0.4 becomes 0.2.
    CVector3D darker = DarkenColorVector(CVector3D(0, 0.6f, 0.8f), 50);
    ExpectVectorNear(CVector3D(0, 0.3f, 0.4f), darker, 1e-5f);
    EXPECT_NEAR(RgbToHsl(darker).x, RgbToHsl(CVector3D(0, 0.6f, 0.8f)).x, 1e-3f);
}

TEST(ColorsTest, ZeroVectorStaysBlack)
{
    // A zero vector has no length to divide by, and 0 / 0 would put NaN in the result. Lightening
    // multiplies the lightness, so black stays black even at 100 percent.
    for (uint8_t p : {0, 50, 100}) {
        SCOPED_TRACE(int(p));
        ExpectVectorNear(CVector3D(0, 0, 0), DarkenColorVector(CVector3D(0, 0, 0), p), 0.0f);
        ExpectVectorNear(CVector3D(0, 0, 0), LightenColorVector(CVector3D(0, 0, 0), p), 0.0f);
    }
}

} // namespace
