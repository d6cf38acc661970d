// Stresses across the wall of pipes and elbows and the autofrettage answers.
#include <gtest/gtest.h>

#include <cmath>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Elbow.h"
#include "Pipe.h"

namespace {

class WallStressChannelsTest : public ComponentTest {
protected:
    // Dh 200, S 20: a = 80, b = 100, k = 1.25.
    void Fill(TPipe& pipe, float pressure, float testPressure)
    {
        pipe.SetVariantCount(1);
        pipe.Dh = 200.0f;
        pipe.S = 20.0f;
        pipe.Loads[0].P = pressure;
        pipe.Loads[0].Tr = 20.0f;
        pipe.Loads[0].Te = 20.0f;
        pipe.PGIDR = testPressure;
        pipe.Er = 2.0e5f;
        pipe.Ex = 2.1e5f;
        pipe.Beta = 1.2e-5f;
        pipe.Puass = 0.3f;
        pipe.R2x = 300.0f;
        pipe.R1n = 450.0f;
        pipe.R2n = 280.0f;
        pipe.Zx = 50.0f;
    }
};

TEST_F(WallStressChannelsTest, ElasticPipeChannels)
{
    TPipe pipe;
    Fill(pipe, 10.0f, 15.0f);
    const double kk = 1.25 * 1.25 - 1.0;
    EXPECT_NEAR(0.0f, pipe.GetWallStress(21, 100.0f, 0.0f), 1e-4f);
    EXPECT_NEAR(-10.0f, pipe.GetWallStress(21, 80.0f, 0.0f), 1e-4f);
    for (const float r : {80.0f, 90.0f, 100.0f})
        EXPECT_NEAR(10.0 / kk, pipe.GetWallStress(23, r, 0.0f), 1e-3) << r;
    EXPECT_NEAR(10.0 * (1.0 + 1.25 * 1.25) / kk, pipe.GetWallStress(22, 80.0f, 0.0f), 1e-3);
    // No temperature drop: no thermal stress, and the both-channels equal the pressure ones.
    EXPECT_EQ(0.0f, pipe.GetWallStress(14, 90.0f, 0.0f));
    EXPECT_FLOAT_EQ(pipe.GetWallStress(24, 90.0f, 0.0f), pipe.GetWallStress(34, 90.0f, 0.0f));
    EXPECT_EQ(0.0f, pipe.GetWallStress(99, 90.0f, 0.0f));
}

TEST_F(WallStressChannelsTest, ThermalStressBalancesAcrossTheWall)
{
    TPipe pipe;
    Fill(pipe, 10.0f, 15.0f);
    pipe.Loads[0].Tr = 120.0f;
    // Radial stress vanishes at both surfaces; the hoop stress changes sign.
    EXPECT_NEAR(0.0f, pipe.GetWallStress(11, 80.0f, 0.0f), 1e-3f);
    EXPECT_NEAR(0.0f, pipe.GetWallStress(11, 100.0f, 0.0f), 1e-3f);
    EXPECT_LT(pipe.GetWallStress(12, 80.0f, 0.0f) * pipe.GetWallStress(12, 100.0f, 0.0f), 0.0f);
    EXPECT_GT(pipe.GetWallStress(14, 80.0f, 0.0f), 0.0f);
}

TEST_F(WallStressChannelsTest, PlasticRadius)
{
    TPipe pipe;
    Fill(pipe, 10.0f, 15.0f);
    const double s = 300.0 / std::sqrt(3.0);
    const float elastic = static_cast<float>(s * (1.0 - 0.64));
    EXPECT_EQ(0.0f, pipe.GetPlasticRadius(0.9f * elastic));
    // A front at 90 needs s (2 ln(90/80) - 0.81 + 1).
    const float x = static_cast<float>(s * (2.0 * std::log(90.0 / 80.0) - 0.81 + 1.0));
    EXPECT_NEAR(90.0f, pipe.GetPlasticRadius(x), 1e-3f);
    // With autofrettage and no pressure given the front grows with the pressure.
    pipe.Afre = 1;
    const float low = pipe.GetWallStress(22, 100.0f, 0.0f);
    pipe.Loads[0].P = 30.0f;
    EXPECT_NE(low, pipe.GetWallStress(22, 100.0f, 0.0f));
}

TEST_F(WallStressChannelsTest, AutofrettagedWallWithoutAGivenPressure)
{
    // Pa 0: the front lies at a exp((sqrt3/2) P / sy), as if the pressure that
    // puts it there had been given.
    for (const float p : {10.0f, 40.0f}) {
        TPipe found;
        Fill(found, p, 75.0f);
        found.Afre = 1;
        const double s = 300.0 / std::sqrt(3.0);
        const double rho = 80.0 * std::exp(std::sqrt(3.0) / 2.0 * p / 300.0);
        const double atFront = s * (2.0 * std::log(rho / 80.0) - rho * rho / 1.0e4 + 1.0);
        TPipe given;
        Fill(given, p, 75.0f);
        given.Afre = 1;
        given.Pa = static_cast<float>(atFront);
        for (const float r : {80.0f, 81.0f, 85.0f, 90.0f, 100.0f})
            for (int channel : {21, 22, 23})
                EXPECT_NEAR(given.GetWallStress(channel, r, 0.0f), found.GetWallStress(channel, r, 0.0f), 2e-2f)
                    << p << " " << r << " " << channel;
        // The bore carries the pressure, the outer surface nothing.
        EXPECT_NEAR(-p, found.GetWallStress(21, 80.0f, 0.0f), 1e-3f) << p;
        EXPECT_NEAR(0.0f, found.GetWallStress(21, 100.0f, 0.0f), 1e-3f) << p;
    }
}

TEST_F(WallStressChannelsTest, AutofrettageCodes)
{
    struct Case {
        float pressure;
        float testPressure;
        int code;
    } cases[] = {
        {10.0f, 10.0f, -1},  // operating pressure not below the test pressure
        {10.0f, 0.0f, -1},
        {10.0f, 30.0f, 0},   // the test stays elastic: s (1 - 1/k^2) = 62.35
        {10.0f, 80.0f, -2},  // beyond (2/sqrt3) sy ln k = 77.3
    };
    for (const Case& c : cases) {
        TPipe pipe;
        Fill(pipe, c.pressure, c.testPressure);
        EXPECT_EQ(c.code, pipe.NeedsAutofrettage()) << c.testPressure;
        EXPECT_EQ(static_cast<float>(c.code), pipe.GetAutofrettagePressure()) << c.testPressure;
    }
    TPipe pipe;
    Fill(pipe, 10.0f, 75.0f);
    EXPECT_EQ(1, pipe.NeedsAutofrettage());
    const float pa = pipe.GetAutofrettagePressure();
    EXPECT_GT(pa, 0.0f);
    EXPECT_FLOAT_EQ(std::round(pa * 10.0f) / 10.0f, pa);
    pipe.Zx = 0.0f;
    EXPECT_EQ(-1.0f, pipe.GetAutofrettagePressure());
}

TEST_F(WallStressChannelsTest, WithoutLoadRecordThrows)
{
    TPipe pipe;
    pipe.SetVariantCount(0);
    EXPECT_THROW_TEXT(pipe.GetWallStress(21, 1.0f, 0.0f), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipe.NeedsAutofrettage(), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipe.GetAutofrettagePressure(), "Нарушение дипазона");
}

TEST_F(WallStressChannelsTest, ElbowAtTheNeutralPlaneActsLikeAPipe)
{
    TElbow elbow;
    Fill(elbow, 10.0f, 15.0f);
    elbow.R = 1000.0f;
    TPipe pipe;
    Fill(pipe, 10.0f, 15.0f);
    // phi = 0: the torus terms vanish for the radial stress.
    EXPECT_NEAR(pipe.GetWallStress(21, 90.0f, 0.0f), elbow.GetWallStress(21, 90.0f, 0.0f), 1e-3f);
    EXPECT_NEAR(pipe.GetPlasticRadius(70.0f), elbow.GetPlasticRadius(0.0f, 70.0f), 1e-3f);
    // Cold bending: the elastic core carries Ex y / R, the residual is their sum.
    const float y = 90.0f * std::sin(0.01f);
    EXPECT_NEAR(2.1e5f * y / 1000.0f, elbow.GetWallStress(41, 90.0f, 0.01f), 1e-2f);
    EXPECT_FLOAT_EQ(300.0f, elbow.GetWallStress(41, 90.0f, 1.5f));
    EXPECT_NEAR(elbow.GetWallStress(41, 90.0f, 1.0f) + elbow.GetWallStress(42, 90.0f, 1.0f),
                elbow.GetWallStress(43, 90.0f, 1.0f), 1e-3f);
}

// The recommended pressures worked by hand for the Fill wall (a 80, b 100,
// sy 300, Ex 2.1e5) at a test pressure of 75: the front
// a exp((sqrt3/2) P / sy), the pressure that holds it there, and with a
// small reduction of area the front pulled back to the strain limit
// sqrt(Ex e* a^2 / sy), e* = 0.05 ln(1 / (1 - 0.01 psi)). The elbow
// (R 1000) moves its front by the torus correction and takes the torus
// expression at t = 1.
TEST_F(WallStressChannelsTest, RecommendedAutofrettagePressures)
{
    const struct {
        float pressure;
        float psi;
        float pipe, elbow;
    } cases[] = {
        {10.0f, 50.0f, 65.8f, 68.3f},
        {40.0f, 50.0f, 73.6f, 76.3f},
        {10.0f, 2.9f, 64.1f, 66.8f}, // the strain limit decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressure << " " << c.psi);
        TPipe pipe;
        Fill(pipe, c.pressure, 75.0f);
        pipe.Zx = c.psi;
        EXPECT_NEAR(c.pipe, pipe.GetAutofrettagePressure(), 1e-4f);
        TElbow elbow;
        Fill(elbow, c.pressure, 75.0f);
        elbow.R = 1000.0f;
        elbow.Zx = c.psi;
        EXPECT_EQ(1, elbow.NeedsAutofrettage());
        EXPECT_NEAR(c.elbow, elbow.GetAutofrettagePressure(), 1e-4f);
    }
}

// At the extrados (phi = pi/2) of an elbow of R 1000, P 10, no heat: hoop
// and axial stresses with the torus and thickness terms, and the springback
// stress of the cold bending with its elastic core c = sy R / Ex, all worked
// by hand from the formulas.
TEST_F(WallStressChannelsTest, ElbowStressesAtTheExtrados)
{
    TElbow elbow;
    Fill(elbow, 10.0f, 15.0f);
    elbow.R = 1000.0f;
    const float phi = 1.57079633f;
    const struct {
        int channel;
        float r;
        double value;
    } cases[] = {
        {22, 80.0f, 45.10860}, {22, 90.0f, 38.19503}, {23, 80.0f, 19.11442},
        {23, 90.0f, 18.50180}, {42, 90.0f, -378.8506}, {42, 100.0f, -420.9451},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, elbow.GetWallStress(c.channel, c.r, phi), 1e-3 * std::fabs(c.value))
            << c.channel << " at " << c.r;
}

// An autofrettaged elbow (R 1000, P 10, no heat) at the extrados, its front
// worked by hand: with Pa 0 the front estimate a exp((sqrt3/2) P / sy) moved
// by the torus correction (rho 82.257) and the pressure s T1(rho) that holds
// it there (68.328); with Pa 72 the torus front found by bisection at t = 1
// (rho 85.096). Radial and hoop stresses inside the front take the plastic
// terms s G(rho), outside it H (s rho^2 - (P* - P) / D1).
TEST_F(WallStressChannelsTest, AutofrettagedElbowAtTheExtrados)
{
    const float phi = 1.57079633f;
    const struct {
        float pa, r;
        int channel;
        double value;
    } cases[] = {
        {0.0f, 81.0f, 21, -9.498716}, {0.0f, 81.0f, 22, 33.20883}, // plastic
        {0.0f, 95.0f, 21, -1.981832}, {0.0f, 95.0f, 22, 36.94318}, // elastic
        {0.0f, 80.0f, 21, -10.0},                                  // the bore carries P
        {72.0f, 82.0f, 21, -9.397783}, {72.0f, 82.0f, 22, 22.01812},
        {72.0f, 95.0f, 21, -2.202613}, {72.0f, 95.0f, 22, 41.05875},
    };
    for (const auto& c : cases) {
        TElbow elbow;
        Fill(elbow, 10.0f, 15.0f);
        elbow.R = 1000.0f;
        elbow.Afre = 1;
        elbow.Pa = c.pa;
        EXPECT_NEAR(c.value, elbow.GetWallStress(c.channel, c.r, phi), 1e-4 * std::fabs(c.value))
            << "Pa " << c.pa << " channel " << c.channel << " at " << c.r;
    }
}

} // namespace
