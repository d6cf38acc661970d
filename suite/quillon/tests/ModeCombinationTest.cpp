// Combination of modal peaks against their closed forms.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(ModeCombination, SpectrumIsInterpolatedInFrequencyAndHeldBeyond)
{
    const std::vector<std::pair<double, double>> points{{1.0, 2.0}, {3.0, 6.0}, {10.0, 1.0}};
    EXPECT_DOUBLE_EQ(2.0, InterpolateSpectrum(points, 0.5));
    EXPECT_DOUBLE_EQ(4.0, InterpolateSpectrum(points, 2.0));
    EXPECT_DOUBLE_EQ(3.5, InterpolateSpectrum(points, 6.5));
    EXPECT_DOUBLE_EQ(1.0, InterpolateSpectrum(points, 50.0));
    EXPECT_DOUBLE_EQ(0.0, InterpolateSpectrum({}, 5.0));
}
