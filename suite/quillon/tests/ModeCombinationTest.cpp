// Combination of modal peaks against their closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ModalHistory.h"
#include "ModeCombination.h"
#include "SeismicAnalysis.h"

TEST(ModeCombination, SrssCqcAndAbsOfTwoModes)
{
    const std::vector<std::vector<double>> modes{{3.0, -1.0}, {4.0, 2.0}};
    const std::vector<double> zeta{0.05, 0.05};
    // Far apart: CQC is SRSS to within the small correlation.
    const std::vector<double> far{10.0, 200.0};
    const auto srss = CombineModes(modes, far, zeta, ESumMethod::Srss);
    EXPECT_DOUBLE_EQ(5.0, srss[0]);
    EXPECT_DOUBLE_EQ(std::sqrt(5.0), srss[1]);
    const auto cqc = CombineModes(modes, far, zeta, ESumMethod::Cqc);
    EXPECT_NEAR(5.0, cqc[0], 1e-3);
    EXPECT_NEAR(std::sqrt(5.0), cqc[1], 1e-3);
    const auto abs = CombineModes(modes, far, zeta, ESumMethod::Abs);
    EXPECT_DOUBLE_EQ(7.0, abs[0]);
    EXPECT_DOUBLE_EQ(3.0, abs[1]);
    // Coincident: the algebraic sum, signs kept.
    const std::vector<double> same{10.0, 10.0};
    const auto together = CombineModes(modes, same, zeta, ESumMethod::Cqc);
    EXPECT_NEAR(7.0, together[0], 1e-12);
    EXPECT_NEAR(1.0, together[1], 1e-12);
}

TEST(ModeCombination, CorrelationOfCloseModes)
{
    // Equal damping: rho = 8 z^2 (1 + r) r^1.5 / ((1 - r^2)^2 + 4 z^2 r (1 + r)^2).
    const double z = 0.05, r = 1.1;
    const double expected = 8 * z * z * (1 + r) * std::pow(r, 1.5) / ((1 - r * r) * (1 - r * r) + 4 * z * z * r * (1 + r) * (1 + r));
    EXPECT_NEAR(expected, CqcCorrelation(10.0, 11.0, z, z), 1e-12);
    EXPECT_NEAR(CqcCorrelation(11.0, 10.0, z, z), CqcCorrelation(10.0, 11.0, z, z), 1e-12);
    // Undamped modes apart do not correlate.
    EXPECT_DOUBLE_EQ(0.0, CqcCorrelation(10.0, 11.0, 0.0, 0.0));
}

TEST(ModeCombination, GroupingDoubleSumsAndNrlOfTwoModes)
{
    const std::vector<std::vector<double>> modes{{3.0, -1.0}, {4.0, 2.0}};
    const std::vector<double> zeta{0.05, 0.05};
    struct TCase {
        ESumMethod Method;
        std::vector<double> Omega;
        double Duration;
        double First, Second;
    };
    const double srss0 = 5.0, srss1 = std::sqrt(5.0);
    // Two modes 1.1 apart correlate by 1 / (1 + 1.998^2 / 1.5^2) with the
    // damping 2 / (10 w) a duration of 10 s adds to 0.05 at w 10 and 12.
    const double wd = std::sqrt(1 - 0.05 * 0.05), spread = 10 * wd - 12 * wd;
    const double eps = 1 / (1 + spread * spread / ((0.07 * 10 + (0.05 + 2.0 / 120) * 12) * (0.07 * 10 + (0.05 + 2.0 / 120) * 12)));
    const double far = 1 / (1 + (990 * wd / 50.5) * (990 * wd / 50.5));
    const std::vector<TCase> cases{
        // Within 10 % one group: the magnitudes add; beyond, SRSS.
        {ESumMethod::Grouping, {10.0, 10.9}, 0.0, 7.0, 3.0},
        {ESumMethod::Grouping, {10.0, 11.5}, 0.0, srss0, srss1},
        // Coincident: the double sum adds the magnitudes, Rosenblueth's the
        // signed values; far apart both near SRSS, the correlation falling
        // only to 1 / (1 + (990 wd / 50.5)^2).
        {ESumMethod::Dsum, {10.0, 10.0}, 0.0, 7.0, 3.0},
        {ESumMethod::Rosenblueth, {10.0, 10.0}, 0.0, 7.0, 1.0},
        {ESumMethod::Dsum, {10.0, 1000.0}, 0.0, std::sqrt(25 + 2 * 12 * far), std::sqrt(5 + 2 * 2 * far)},
        {ESumMethod::Rosenblueth, {10.0, 1000.0}, 0.0, std::sqrt(25 + 2 * 12 * far), std::sqrt(5 - 2 * 2 * far)},
        {ESumMethod::Dsum, {10.0, 12.0}, 10.0, std::sqrt(25 + 2 * 12 * eps), std::sqrt(5 + 2 * 2 * eps)},
        {ESumMethod::Rosenblueth, {10.0, 12.0}, 10.0, std::sqrt(25 + 2 * 12 * eps), std::sqrt(5 - 2 * 2 * eps)},
        // The largest by magnitude plus the others by SRSS.
        {ESumMethod::Nrl, {10.0, 200.0}, 0.0, 7.0, 3.0},
    };
    for (const TCase& c : cases) {
        const auto r = CombineModes(modes, c.Omega, zeta, c.Method, c.Duration);
        EXPECT_NEAR(c.First, r[0], 1e-3 * c.First) << static_cast<int>(c.Method) << " " << c.Omega[1];
        EXPECT_NEAR(c.Second, r[1], 1e-3 * c.Second) << static_cast<int>(c.Method) << " " << c.Omega[1];
    }
    // Three modes by NRL: 4 + sqrt(3^2 + 1^2).
    const auto nrl = CombineModes({{3.0}, {-4.0}, {1.0}}, {10.0, 20.0, 30.0}, {0.05, 0.05, 0.05}, ESumMethod::Nrl);
    EXPECT_NEAR(4.0 + std::sqrt(10.0), nrl[0], 1e-12);
    // Without a duration the widths are the modes' own damping.
    EXPECT_NEAR(1 / (1 + 4 * wd * wd / (1.1 * 1.1)), DoubleSumCorrelation(10.0, 12.0, 0.05, 0.05, 0.0), 1e-12);
}

TEST(ModeCombination, SpectrumIsInterpolatedInFrequencyAndHeldBeyond)
{
    const std::vector<std::pair<double, double>> points{{1.0, 2.0}, {3.0, 6.0}, {10.0, 1.0}};
    EXPECT_DOUBLE_EQ(2.0, InterpolateSpectrum(points, 0.5));
    EXPECT_DOUBLE_EQ(4.0, InterpolateSpectrum(points, 2.0));
    EXPECT_DOUBLE_EQ(3.5, InterpolateSpectrum(points, 6.5));
    EXPECT_DOUBLE_EQ(1.0, InterpolateSpectrum(points, 50.0));
    EXPECT_DOUBLE_EQ(0.0, InterpolateSpectrum({}, 5.0));
}

TEST(OscillatorHistory, StepLoadPeaksAtTwiceTheStaticResponseAndDecaysByItsDecrement)
{
    const double omega = 2 * 3.141592653589793 * 2.0, k = omega * omega, F = 3.0;
    std::vector<double> times;
    for (int i = 0; i <= 2000; ++i)
        times.push_back(0.001 * i);
    const std::vector<std::pair<double, double>> step{{0.0, F}, {100.0, F}};
    const auto undamped = OscillatorHistory(omega, 0.0, step, times);
    EXPECT_NEAR(2 * F / k, *std::max_element(undamped.begin(), undamped.end()), 1e-9);
    // x = F/k (1 - cos wt) at every output time.
    for (std::size_t i = 0; i < times.size(); i += 137)
        EXPECT_NEAR(F / k * (1 - std::cos(omega * times[i])), undamped[i], 1e-9);
    // Damped: the overshoots over the static value fall by exp(-delta)
    // from one period to the next, delta = 2 pi zeta / sqrt(1 - zeta^2).
    const double zeta = 0.05;
    const auto damped = OscillatorHistory(omega, zeta, step, times);
    const double wd = omega * std::sqrt(1 - zeta * zeta);
    for (std::size_t i = 0; i < times.size(); i += 97) {
        const double t = times[i];
        const double exact = F / k * (1 - std::exp(-zeta * omega * t) * (std::cos(wd * t) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t)));
        EXPECT_NEAR(exact, damped[i], 1e-9);
    }
}

TEST(OscillatorHistory, RampLoadIsFollowedExactlyBetweenSamples)
{
    // p = a t undamped: x = a / w^2 (t - sin(w t) / w); samples far apart.
    const double omega = 5.0, a = 2.0;
    const std::vector<std::pair<double, double>> ramp{{0.0, 0.0}, {10.0, 10 * a}};
    const std::vector<double> times{0.0, 0.37, 1.0, 2.5, 7.9};
    const auto x = OscillatorHistory(omega, 0.0, ramp, times);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(a / (omega * omega) * (times[i] - std::sin(omega * times[i]) / omega), x[i], 1e-10);
}
