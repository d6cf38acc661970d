// The single-mode responses and the combinations Hollin builds on, against
// their closed forms, and the reading of its records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ModalResponse.h"

namespace {
TEST(ModalStepper, StepAndRampLoadsFollowTheClosedForms)
{
    // A mode of 10 rad/s: under a step p (at rest at t = 0) the undamped
    // answer is p / w^2 (1 - cos w t), whose peak is twice the static one;
    // damped, the known decaying form; under a ramp a t it is
    // a / w^2 (t - sin(w t) / w). The stepper is exact for any step size.
    const double w = 10.0, p = 3.0, a = 5.0;
    struct Case {
        double zeta, dt;
    };
    for (const Case c : {Case{0.0, 0.01}, Case{0.0, 0.37}, Case{0.05, 0.01}, Case{0.3, 0.2}}) {
        SCOPED_TRACE(c.zeta);
        SCOPED_TRACE(c.dt);
        CModalStepper step(w, c.zeta, c.dt), ramp(w, 0.0, c.dt);
        const double wd = w * std::sqrt(1.0 - c.zeta * c.zeta);
        double peak = 0.0;
        for (int k = 1; k <= 200; ++k) {
            const double t = k * c.dt;
            step.Step(p, p);
            ramp.Step(a * (t - c.dt), a * t);
            const double stepped = p / (w * w) *
                                   (1.0 - std::exp(-c.zeta * w * t) *
                                              (std::cos(wd * t) + c.zeta / std::sqrt(1.0 - c.zeta * c.zeta) * std::sin(wd * t)));
            EXPECT_NEAR(stepped, step.Value(), 1e-12);
            EXPECT_NEAR(a / (w * w) * (t - std::sin(w * t) / w), ramp.Value(), 1e-12 * (1.0 + a * t));
            peak = std::max(peak, step.Value());
        }
        if (c.zeta == 0.0 && c.dt == 0.01) {
            EXPECT_NEAR(2.0 * p / (w * w), peak, 1e-3 * p / (w * w));
        }
    }
}

TEST(ModalResponse, HarmonicFactorAndDampingRatios)
{
    // |H| = 1 / (w^2 sqrt((1 - r^2)^2 + (2 zeta r)^2)), the phase lag
    // atan2(2 zeta r, 1 - r^2).
    const double w = 40.0;
    for (double r : {0.0, 0.5, 1.0, 2.0})
        for (double zeta : {0.02, 0.2}) {
            const std::complex<double> h = HarmonicFactor(w, zeta, r * w);
            EXPECT_NEAR(1.0 / (w * w * std::hypot(1.0 - r * r, 2.0 * zeta * r)), std::abs(h), 1e-12) << r;
            EXPECT_NEAR(-std::atan2(2.0 * zeta * r, 1.0 - r * r), std::arg(h), 1e-12) << r;
        }
    // Rayleigh: zeta = alpha / 2w + beta w / 2.
    EXPECT_DOUBLE_EQ(0.05, RayleighRatio(4.0, 0.0, 40.0));
    EXPECT_DOUBLE_EQ(0.02, RayleighRatio(0.0, 0.001, 40.0));
    EXPECT_DOUBLE_EQ(0.0, RayleighRatio(1.0, 1.0, 0.0));
}

TEST(ModalResponse, CombinationRules)
{
    const std::vector<double> values = {3.0, -4.0};
    // Well-separated modes: CQC goes to SRSS; undamped it is SRSS exactly.
    EXPECT_DOUBLE_EQ(5.0, CombinePeaks(values, {10.0, 100.0}, 0.0, false));
    EXPECT_DOUBLE_EQ(5.0, CombinePeaks(values, {10.0, 100.0}, 0.0, true));
    EXPECT_NEAR(5.0, CombinePeaks(values, {10.0, 100.0}, 0.05, true), 0.01);
    // Equal frequencies are fully correlated: the sum with signs.
    EXPECT_DOUBLE_EQ(1.0, CombinePeaks(values, {10.0, 10.0}, 0.05, true));
    // Close modes with 5 % damping: rho of r = 1.05 (Der Kiureghian) is
    // about 0.81, so opposite signs cancel much of SRSS.
    const double rho = CqcCorrelation(10.0, 10.5, 0.05);
    EXPECT_NEAR(0.81, rho, 0.01);
    EXPECT_NEAR(std::sqrt(25.0 - 2.0 * rho * 12.0), CombinePeaks(values, {10.0, 10.5}, 0.05, true), 1e-12);
    EXPECT_NEAR(rho, CqcCorrelation(10.5, 10.0, 0.05), 1e-12) << "symmetric";
}

TEST(ModalResponse, TableValuesAreLinearAndHeldAtTheEnds)
{
    const std::vector<std::pair<double, double>> rows = {{1.0, 2.0}, {3.0, 6.0}, {5.0, 6.0}};
    EXPECT_DOUBLE_EQ(2.0, TableValue(rows, 0.0));
    EXPECT_DOUBLE_EQ(4.0, TableValue(rows, 2.0));
    EXPECT_DOUBLE_EQ(6.0, TableValue(rows, 4.0));
    EXPECT_DOUBLE_EQ(6.0, TableValue(rows, 9.0));
    EXPECT_DOUBLE_EQ(0.0, TableValue({}, 1.0));
}

class DynamicRecords : public testing::Test {
protected:
    void SetUp() override
    {
        path = (std::filesystem::temp_directory_path() /
                ("kestrune-dynrecords-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".vlt"))
                   .string();
    }
    void TearDown() override { std::filesystem::remove(path); }
    bool Read(const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
        error.clear();
        return ReadDynamicRecords(path, records, error);
    }
    std::string path, error;
    TDynamicRecords records;
};

TEST_F(DynamicRecords, KindsOptionsAndLoadsAsTheFileGivesThem)
{
    ASSERT_TRUE(Read("PROBLEM, MDA\r\nDYNOPT,NStep,5\r\nDYNOPT,Damp,2,0.001\r\nDYNOPT,Time,3\r\nDYNOPT,dt,0.002\r\n"
                     "DYNOPT,cStep,2\r\nDYNOPT,STEP,1,0\r\nDYNOPT,STEP,0,1\r\n"))
        << error;
    EXPECT_EQ(8, records.kind);
    EXPECT_EQ(5, records.NStep);
    EXPECT_DOUBLE_EQ(0.001, records.Damp[1]);
    EXPECT_DOUBLE_EQ(0.002, records.dt);
    ASSERT_EQ(2u, records.steps.size());
    EXPECT_DOUBLE_EQ(0.0, records.steps[0].first) << "rows sorted by their first value";

    ASSERT_TRUE(Read("PROBLEM, ELASTIC\nSEISMOPT,cDir,1\nSEISMOPT,TypCor,1\nSEISMOPT,cForm,2\nSEISMOPT,KCorr,1.5\n"
                     "SEISMOPT,KCorr,1\nDYNOPT,STEP,0,3\n"))
        << error;
    EXPECT_EQ(10, records.kind);
    EXPECT_EQ(1, records.cDir);
    EXPECT_EQ(1, records.TypCor);
    EXPECT_EQ((std::vector<double>{1.5, 1.0}), records.KCorr);

    ASSERT_TRUE(Read("PROBLEM, ELASTIC\nPOLYGARMONIC,1,2\nGARMONIC,1,50,100,0\nGARMONIC,2,80,10,90\n"
                     "AFFECT,POLYGARMONIC,7,1,0,1,0\n"))
        << error;
    EXPECT_EQ(9, records.kind);
    ASSERT_EQ(1u, records.harmonicLoads.size());
    ASSERT_EQ(2u, records.harmonicLoads[0].size());
    EXPECT_DOUBLE_EQ(90.0, records.harmonicLoads[0][1].phaseDeg);
    ASSERT_EQ(1u, records.affects.size());
    EXPECT_EQ(7, records.affects[0].node);
    EXPECT_DOUBLE_EQ(1.0, records.affects[0].factors[1]);
}

TEST_F(DynamicRecords, BadRecordsAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"PROBLEM, MDA\nDYNOPT,dt,0\n", "DYNOPT Time, dt"},
        {"PROBLEM, MDA\nDYNOPT,Time,1e9\nDYNOPT,dt,1e-3\n", "DYNOPT Time, dt"},
        {"PROBLEM, ELASTIC\n", "не задан спектр"},
        {"DYNOPT,STEP,0,1\nDYNOPT,Damp,-1,0\n", "отрицательное демпфирование"},
        {"DYNOPT,STEP,0,1\nSEISMOPT,cDir,3\n", "строка 2"},
        {"GARMONIC,1,50,1,0\n", "вне полигармонической"},
        {"POLYGARMONIC,2,1\n", "не по порядку"},
        {"POLYGARMONIC,1,1\nGARMONIC,1,-5,1,0\n", "отрицательная частота"},
        {"POLYGARMONIC,1,1\nGARMONIC,1,5,1,0\nAFFECT,POLYGARMONIC,3,2,1,0,0\n", "нет полигармонической нагрузки 2"},
        {"DYNOPT,STEP,0,1\nDYNOPT,Time,nan\n", "не число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Read(c.text));
        EXPECT_NE(std::string::npos, error.find(c.why)) << error;
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadDynamicRecords(path, records, error));
    EXPECT_NE(std::string::npos, error.find("нет текстовой модели")) << error;
}
} // namespace
