#include "ResponseSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;

struct TRecord {
    std::vector<double> t;
    std::vector<double> a;
};

TRecord Sine(double amplitude, double frequency, double duration, double dt)
{
    TRecord r;
    const int n = static_cast<int>(std::lround(duration / dt));
    for (int i = 0; i <= n; ++i) {
        r.t.push_back(i * dt);
        r.a.push_back(amplitude * std::sin(2.0 * Pi * frequency * i * dt));
    }
    return r;
}

double Peak(const TRecord& r, double f, double z) { return ComputeResponseSpectrum(r.t, r.a, {f}, z).at(0); }
} // namespace

TEST(ResponseSpectrum, DampedOscillatorAtResonanceReachesItsSteadyAmplification)
{
    // Steady state at resonance: |u'' + a| = A sqrt(1 + 4 z^2) / (2 z).
    for (double z : {0.02, 0.05, 0.1}) {
        const TRecord r = Sine(2.0, 1.0, 120.0, 0.005);
        const double expected = 2.0 * std::sqrt(1.0 + 4.0 * z * z) / (2.0 * z);
        EXPECT_NEAR(expected, Peak(r, 1.0, z), expected * 0.005) << "damping " << z;
    }
}

TEST(ResponseSpectrum, UndampedOscillatorAtResonanceGrowsLinearly)
{
    // u = A/(2 w^2) (sin wt - wt cos wt): after 10 s at 1 Hz the peak is A pi 10.
    const TRecord r = Sine(1.0, 1.0, 10.0, 0.001);
    EXPECT_NEAR(10.0 * Pi, Peak(r, 1.0, 0.0), 10.0 * Pi * 0.01);
}

TEST(ResponseSpectrum, ConstantGroundAccelerationDoublesWithoutDamping)
{
    TRecord r;
    for (int i = 0; i <= 200; ++i) {
        r.t.push_back(i * 0.01);
        r.a.push_back(3.0);
    }
    EXPECT_NEAR(6.0, Peak(r, 1.0, 0.0), 1e-9);
    // With damping the overshoot is smaller, but still above the load.
    const double damped = Peak(r, 1.0, 0.1);
    EXPECT_GT(damped, 3.0);
    EXPECT_LT(damped, 6.0);
}

TEST(ResponseSpectrum, StiffOscillatorFollowsTheGround)
{
    // A 1 Hz ground motion and an oscillator at 100 Hz: peak = peak ground acceleration.
    const TRecord r = Sine(3.0, 1.0, 5.0, 0.01);
    for (double z : {0.0, 0.05})
        EXPECT_NEAR(3.0, Peak(r, 100.0, z), 0.02) << "damping " << z;
}

TEST(ResponseSpectrum, UnevenTimeStepsGiveTheSameResponse)
{
    TRecord even = Sine(1.0, 2.0, 4.0, 0.01);
    TRecord uneven;
    for (double t = 0.0; t <= 4.0; t += (uneven.t.size() % 2 == 0 ? 0.004 : 0.006)) {
        uneven.t.push_back(t);
        uneven.a.push_back(std::sin(2.0 * Pi * 2.0 * t));
    }
    EXPECT_NEAR(Peak(even, 2.0, 0.05), Peak(uneven, 2.0, 0.05), 0.05);
}

TEST(ResponseSpectrum, NonPositiveFrequencyGivesZero)
{
    const TRecord r = Sine(1.0, 1.0, 1.0, 0.01);
    const std::vector<double> s = ComputeResponseSpectrum(r.t, r.a, {0.0, -1.0}, 0.05);
    EXPECT_EQ(0.0, s[0]);
    EXPECT_EQ(0.0, s[1]);
}

TEST(BroadenSpectrum, APeakSpreadsOverTheBroadeningRange)
{
    const std::vector<double> f = {1.0, 1.8, 2.0, 2.2, 3.0};
    const std::vector<double> s = {1.0, 1.0, 5.0, 1.0, 1.0};
    const std::vector<double> b = BroadenSpectrum(f, s, 15.0);
    // 1.8 and 2.2 see 2.0 within 15 %; 1.0 and 3.0 do not.
    EXPECT_DOUBLE_EQ(5.0, b[1]);
    EXPECT_DOUBLE_EQ(5.0, b[2]);
    EXPECT_DOUBLE_EQ(5.0, b[3]);
    EXPECT_DOUBLE_EQ(1.0, b[0]);
    // 3.0 - 15 % = 2.55 lies between 2.2 and 3.0, both 1.
    EXPECT_DOUBLE_EQ(1.0, b[4]);
    EXPECT_EQ(s, BroadenSpectrum(f, s, 0.0));
}

TEST(BroadenSpectrum, WindowEdgesAreInterpolated)
{
    const std::vector<double> f = {1.0, 2.0};
    const std::vector<double> s = {0.0, 10.0};
    // 1.0 + 10 % = 1.1 lies a tenth of the way to 2.0.
    EXPECT_NEAR(1.0, BroadenSpectrum(f, s, 10.0)[0], 1e-12);
}
