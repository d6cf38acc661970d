/*
 * Builds seismic spectra from design norms and envelopes of several spectra, and compares them
 * with values worked out by hand. In the norm tests MakeSnipSpectrum or MakeNpSpectrum fills a
 * TSeismAffect, and AtPeriod picks the point to check. Points are kept by frequency while the
 * expectations speak of periods, so a period T is looked up as 1/T. Expected accelerations are
 * products of 9.81, the coefficient for seismicity and soil, and the dynamic factor. The envelope
 * tests append their points by hand and vary units, scales and kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Cp1251Assert.h"
#include "NormSpectra.h"

namespace {
constexpr double TwoPi = 6.283185307179586;

// The point whose frequency is 1/T.
const TSeismPoint& AtPeriod(const TSeismAffect& action, float T)
{
    // The match is relative because 1/T is rounded to float: for T = 0.05 the frequency is 20 and
    // the tolerance 0.002. A point at frequency 0 gets zero tolerance and cannot match.
    for (const TSeismPoint& p : action.Points)
        if (std::fabs(p.X - 1.0f / T) < 1e-4f * p.X)
            return p;
    // ADD_FAILURE does not leave the function, so a reference must still be returned; the static
    // object outlives the call.
    static const TSeismPoint none{-1.0f, -1.0f, -1.0f, -1.0f};
    ADD_FAILURE() << "no point at T = " << T;
    return none;
}

// Frequencies must grow strictly, so a repeated one is rejected too, and the three components must
// be exactly equal, with no tolerance.
void ExpectIncreasingAndEqualComponents(const TSeismAffect& action)
{
    for (std::size_t i = 0; i < action.Points.size(); ++i) {
        const TSeismPoint& p = action.Points[i];
        EXPECT_EQ(p.Ax, p.Ay);
        EXPECT_EQ(p.Ax, p.Az);
        if (i > 0) {
            EXPECT_LT(action.Points[i - 1].X, p.X);
        }
    }
}
} // namespace

TEST(NormSpectra, SeismicCoefficientFollowsSeismicityAndSoil)
{
    // On soil 2 seismicity 8 gives 0.2; soil 3 doubles that and soil 1 halves it, as does one
    // degree of seismicity up or down. 8.5 gives the same as 8.
    const struct {
        float s;
        int c;
        float a;
    } cases[] = {{8, 2, 0.2f}, {8, 3, 0.4f}, {8, 1, 0.1f}, {7, 2, 0.1f}, {9, 2, 0.4f}, {8.5f, 2, 0.2f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.a, SeismicCoefficient(c.s, c.c)) << c.s << " " << c.c;
}

TEST(NormSpectra, SnipSpectrumOnSoilII)
{
    TSeismAffect action(SeismSpectrumProjections);
    MakeSnipSpectrum(action, 0, 8, 2, 1, 0, 1, 1);
    // A wrong count ends the test here, before Points[0] is read.
    ASSERT_EQ(27, action.GetPointCount());
    ExpectIncreasingAndEqualComponents(action);
    EXPECT_EQ(0.0f, action.Points[0].X);
    // Frequency 0 is an infinitely long period, so the lower bound of beta applies: 0.8 * 9.81 *
    // 0.2 = 1.5696.
    EXPECT_NEAR(1.5696, action.Points[0].Ax, 1e-5);
    EXPECT_NEAR(3.4335, AtPeriod(action, 0.05f).Ax, 1e-4);         // beta 1.75
    EXPECT_NEAR(2.5 * 1.962, AtPeriod(action, 0.4f).Ax, 1e-4);     // 0.4 s leaves the plateau
    // Past 0.4 s beta falls as 2.5 * sqrt(0.4 / T), which is 1.581 at 1 s.
    EXPECT_NEAR(2.5 * std::sqrt(0.4) * 1.962, AtPeriod(action, 1.0f).Ax, 1e-4);
    EXPECT_NEAR(0.8 * 1.962, AtPeriod(action, 10.0f).Ax, 1e-5);    // 0.5 raised to 0.8
    EXPECT_TEXT_EQ("СНиП II-7-81* (главы 2-4)\r\nСейсмичность площадки (баллы): 8\r\nКатегория грунта: II\r\n"
                   "Коэффициент K1: 1\r\nКоэффициент Kpsi: 1",
                   action.GetName());
}

TEST(NormSpectra, SnipChapterForHydraulicStructuresAndTheSp)
{
    TSeismAffect action(SeismSpectrumProjections);
    // Passing 1 instead of 0 selects the other chapter, whose name also lists K2 and Ka. At 10 s
    // the falling curve alone would give 2.5 * sqrt(0.04) = 0.5, so the bound of 1.6 decides.
    MakeSnipSpectrum(action, 1, 8, 2, 1, 0.5f, 0.5f, 1);
    // S = 9.81 * 0.2 * 0.5; the lower bound of beta is 0.8 / Kpsi = 1.6, K2 halves.
    EXPECT_NEAR(1.6 * 0.981 * 0.5, AtPeriod(action, 10.0f).Ax, 1e-5);
    EXPECT_NEAR(2.5 * 0.981 * 0.5, AtPeriod(action, 0.1f).Ax, 1e-4);
    EXPECT_TEXT_EQ("СП 14.13330.2011 (глава 8)\r\nСейсмичность площадки (баллы): 8\r\nКатегория грунта: II\r\n"
                   "Коэффициент K1: 1\r\nКоэффициент Kpsi: 0.5\r\nКоэффициент K2: 0.5\r\nКоэффициент Ka: 1",
                   action.GetName());
}

TEST(NormSpectra, SnipPlateauIsLongerOnSoilIII)
{
    TSeismAffect action(SeismSpectrumProjections);
    MakeSnipSpectrum(action, 0, 7, 3, 1, 0, 1, 1);
    const double S = 9.81 * 0.2;
    // With the soil II limit of 0.4 s beta would already be down to 2.04 here; on soil III it
    // stays at 2.5 until 0.8 s.
    EXPECT_NEAR(2.5 * S, AtPeriod(action, 0.6f).Ax, 1e-4);
    EXPECT_NEAR(2.5 * std::sqrt(0.8 / 1.2) * S, AtPeriod(action, 1.2f).Ax, 1e-4);
    // Searching for II would prove nothing, since the title of the norm contains it.
    EXPECT_NE(std::string::npos, action.GetName().find("III"));
}

TEST(NormSpectra, NpSpectrumAtATableDecrement)
{
    TSeismAffect action(SeismSpectrumProjections);
    MakeNpSpectrum(action, 8, 2, 1, 0.12f);
    ASSERT_EQ(25, action.GetPointCount());
    ExpectIncreasingAndEqualComponents(action);
    const double S = 0.2 * 9.81;
    EXPECT_NEAR(1.1 * S, action.Points[0].Ax, 1e-5);
    EXPECT_NEAR(1.0 * S, AtPeriod(action, 0.03f).Ax, 1e-4);
    EXPECT_NEAR(4.48 * S, AtPeriod(action, 0.4f).Ax, 1e-4);
    EXPECT_NEAR(4.48 * S, AtPeriod(action, 0.6f).Ax, 1e-4);
    EXPECT_NEAR(1.1 * S, AtPeriod(action, 10.0f).Ax, 1e-4);
    // Log-linear between 0.03 s and 0.1 s.
    const double r = (std::log10(0.05) + 1.5228787452803376) / 0.5228787452803376;
    // r = (-1.3010 + 1.5229) / 0.5229 = 0.424, so beta is 1 + 3.48 * 0.424 = 2.477; 3.48 is the
    // rise from 1.0 to 4.48.
    EXPECT_NEAR((1.0 + 3.48 * r) * S, AtPeriod(action, 0.05f).Ax, 1e-4);
    EXPECT_TEXT_EQ("НП 031-01\r\nСейсмичность площадки (баллы): 8\r\nКатегория грунта: II\r\nКоэффициент Ke: 1\r\n"
                   "Логарифмический декремент: 0.12",
                   action.GetName());
}

TEST(NormSpectra, NpCoefficientsAreInterpolatedBetweenDecrements)
{
    TSeismAffect action(SeismSpectrumProjections);
    MakeNpSpectrum(action, 8, 2, 1, 0.185f);
    const double S = 0.2 * 9.81;
    // 0.185 lies halfway between the 0.12 row (1.1 and 4.48) and its neighbour (0.87 and 3.52), so
    // both factors are plain averages, 0.985 and 4.0.
    EXPECT_NEAR((1.1 + 0.87) / 2 * S, action.Points[0].Ax, 1e-4);
    EXPECT_NEAR((4.48 + 3.52) / 2 * S, AtPeriod(action, 0.4f).Ax, 1e-4);
    // Outside the table the nearer row holds.
    TSeismAffect low(SeismSpectrumProjections);
    MakeNpSpectrum(low, 8, 2, 1, 0.001f);
    EXPECT_NEAR(1.45 * S, low.Points[0].Ax, 1e-4);
}

TEST(SpectrumEnvelope, CombinesSpectraInDifferentUnits)
{
    TSeismAffect hz(SeismSpectrumModulus); // m/s^2, Hz
    hz.AppendPoint(1, 9.81f);
    hz.AppendPoint(3, 9.81f);
    TSeismAffect rad(SeismSpectrumModulus);
    rad.AccelerationUnit = SeismUnitG;
    rad.FrequencyUnit = SeismFrequencyRadPerS;
    rad.AppendPoint(float(2 * TwoPi), 2.0f);
    rad.AppendPoint(float(4 * TwoPi), 0.5f);

    const auto envelope = MakeSpectrumEnvelope({&hz, &rad});
    ASSERT_NE(nullptr, envelope);
    EXPECT_EQ(SeismSpectrumModulus, envelope->Kind);
    EXPECT_TEXT_EQ("Огибающая", envelope->GetName());
    EXPECT_EQ(100, envelope->AccelerationUnit);
    EXPECT_EQ(1, envelope->FrequencyUnit);
    // 3 Hz lies between the second spectrum's points (1.25 g), 4 Hz past the
    // first spectrum's end (its last value, 1 g); 1 Hz before the second's start.
    const float x[] = {1, 2, 3, 4};
    // The two ends are treated differently: holding the second spectrum's first value down to 1 Hz
    // would give 2 g there, but 1 g is expected.
    const double g[] = {1, 2, 1.25, 1};
    ASSERT_EQ(4, envelope->GetPointCount());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], envelope->Points[i].X, 1e-5);
        EXPECT_NEAR(g[i] * 9.81, envelope->Points[i].Ax, 1e-4) << i;
    }

    // In the units of the first spectrum whichever comes first.
    const auto reverse = MakeSpectrumEnvelope({&rad, &hz});
    ASSERT_NE(nullptr, reverse);
    // The first list entry sets the units, so accelerations now stay in g and 3 Hz becomes 18.85
    // rad/s.
    EXPECT_EQ(981, reverse->AccelerationUnit);
    EXPECT_EQ(0, reverse->FrequencyUnit);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i] * TwoPi, reverse->Points[i].X, 1e-4);
        EXPECT_NEAR(g[i], reverse->Points[i].Ax, 1e-5) << i;
    }
}

TEST(SpectrumEnvelope, AppliesEachSpectrumsScalesPerComponent)
{
    TSeismAffect a(SeismSpectrumProjections);
    a.AppendPoint(1, 1, 1, 1);
    // Scaled, this spectrum is (1, 3, 1) against (2, 2, 2), so the larger values come from
    // different spectra: (2, 3, 2).
    a.ScaleY = 3.0f;
    TSeismAffect b(SeismSpectrumProjections);
    b.AppendPoint(1, 2, 2, 2);
    const auto envelope = MakeSpectrumEnvelope({&a, &b});
    ASSERT_NE(nullptr, envelope);
    ASSERT_EQ(1, envelope->GetPointCount());
    EXPECT_NEAR(2.0, envelope->Points[0].Ax, 1e-5);
    EXPECT_NEAR(3.0, envelope->Points[0].Ay, 1e-5);
    EXPECT_NEAR(2.0, envelope->Points[0].Az, 1e-5);
    // The factor 3 is already inside the points; keeping it in ScaleY as well would apply it
    // twice.
    EXPECT_EQ(1.0f, envelope->ScaleY);
}

TEST(SpectrumEnvelope, RefusesMixedOrNonSpectrumLists)
{
    TSeismAffect projections(SeismSpectrumProjections);
    projections.AppendPoint(1, 1, 1, 1);
    TSeismAffect modulus(SeismSpectrumModulus);
    modulus.AppendPoint(1, 1);
    TSeismAffect accelerogram(SeismAccelerogramModulus);
    accelerogram.AppendPoint(0, 1);
    EXPECT_EQ(nullptr, MakeSpectrumEnvelope({&projections, &modulus}));
    EXPECT_EQ(nullptr, MakeSpectrumEnvelope({&accelerogram}));
    EXPECT_EQ(nullptr, MakeSpectrumEnvelope({}));
    EXPECT_EQ(nullptr, MakeSpectrumEnvelope({&modulus, nullptr}));
    // A spectrum without points adds nothing.
    TSeismAffect empty(SeismSpectrumModulus);
    const auto envelope = MakeSpectrumEnvelope({&modulus, &empty});
    ASSERT_NE(nullptr, envelope);
    EXPECT_EQ(1, envelope->GetPointCount());
}
