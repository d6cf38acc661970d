/*
 * Checks allowable stress amplitudes taken from built-in tables, interpolated from hand-made
 * points, and computed from a material's own strengths. In each of the three, input outside the
 * covered range is expected to give 0, not an extrapolated value.
 */
#include <gtest/gtest.h>

#include "Material.h"
#include "StressAmplitude.h"

namespace {
TEST(StressAmplitudeTest, BuiltInCurves)
{
    struct Case {
        int materialClass;
        int cycles;
        bool elbow;
        double expected;
    };
    // Without an elbow, class 0 gives 1000 at 75 cycles but 0 at 70, and 100 at 100000 but 0 at
    // 200000, so the curve is cut off on both sides.
    const Case cases[] = {
        {0, 1000, false, 380},   {0, 70, false, 0},        {0, 200000, false, 0}, {0, 300, false, 634},
        {0, 75, false, 1000},    {0, 100000, false, 100},  {1, 350000, false, 100}, {2, 16000, false, 200},
        {0, 1800, true, 500},    {0, 760000, true, 0},     {1, 1000000, true, 150}, {1, 349, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, AllowableAmplitudeByTable(c.materialClass, c.cycles, c.elbow))
            << c.materialClass << " " << c.cycles << " " << c.elbow;
}

TEST(StressAmplitudeTest, LogTableTruncatesTowardZero)
{
    const TLogTablePoint points[] = {{10, -5}, {100, -10}};
    // -7.5 at the logarithmic middle truncates to -7, not -8.
    EXPECT_EQ(-7, InterpolateLogTable(points, 2, 31.6227766));
    EXPECT_EQ(-5, InterpolateLogTable(points, 2, 10));
    // Just below the first point there is no extrapolation, and below, a count of 0 gives 0
    // although the array holds points.
    EXPECT_EQ(0, InterpolateLogTable(points, 2, 9.99));
    EXPECT_EQ(0, InterpolateLogTable(points, 0, 10));
}

TMaterial Block(float rm, float rp)
{
    TMaterial block;
    block.Rmt = rm;
    block.Rpt = rp;
    block.Er = 200000.0f;
    return block;
}

TEST(StressAmplitudeTest, FatigueCurve)
{
    struct Case {
        float rm, rp;
        int cycles;
        float r, z, kSigma;
        double expected;
        const char* what;
    };
    // 350/500 sits on the 0.7 limit and 351/500 = 0.702 just past it, which lifts the result from
    // about 476 to 699.
    const Case cases[] = {
        // Rp/Rm = 0.7 exactly: the third curve takes part and is the lowest.
        {500, 350, 1000, -1, 50, 1, 476.3436, "ratio 0.7"},
        {500, 351, 1000, -1, 50, 1, 699.1159, "ratio above 0.7"},
        {500, 350, 10000, 0, 40, 2, 246.2524, "first curve lowest"},
        // Z of 60: et takes 50, me and Rc take 60.
        {800, 500, 100, 0.5f, 60, 3, 1215.0688, "Z above 50"},
        {0, 0, 1000, -1, 50, 1, 0, "no tensile strength"},
        {1201, 900, 1000, -1, 50, 1, 0, "tensile strength above 1200"},
        {500, 350, 0, -1, 50, 1, 0, "no cycle"},
        {500, 350, 1000, 1, 50, 1, 0, "stress ratio 1"},
    };
    for (const Case& c : cases) {
        const TMaterial block = Block(c.rm, c.rp);
        // The absolute 1e-6 keeps a usable tolerance where the expected value is 0 and the
        // relative part vanishes.
        EXPECT_NEAR(c.expected, block.AllowableAmplitude(c.cycles, c.r, c.z, 2.0f, 10.0f, c.kSigma),
                    c.expected * 2e-5 + 1e-6)
            << c.what;
    }
}
} // namespace
