// The seismic chain: a pipeline written as the data file, its modes found by
// Dorvik, its spectrum response by Quillon through the program's runner,
// and read back by the program's seismic results, against the closed forms
// of a tip mass on a massless cantilever.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

#include "DorvikChain.h"
#include "Mass.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SolverRunner.h"

namespace {
constexpr double Pi = std::numbers::pi;

class QuillonChain : public DorvikChain {
protected:
    // A cantilever of L metres along X, anchored at node 1, mass m at node 2.
    TSuperElement* Cantilever()
    {
        TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {CVector3D(0, 0, 0), CVector3D(static_cast<float>(1000 * L), 0, 0)}, Size);
        Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(M);
        return run;
    }
    // A flat spectrum by projections (m/s²) used once.
    void Spectrum(float ax, float ay, float az)
    {
        auto* action = new TSeismAffect(SeismSpectrumProjections);
        for (float f : {0.1f, 1000.0f})
            action->AppendPoint(f, ax, ay, az);
        Pipeline.SeismAffects.Append(action);
        auto* use = new TSeismParams;
        use->ActionNumber = Pipeline.SeismAffects.GetCount();
        Pipeline.SeismParamsList.Append(use);
    }
    // A ground acceleration (m/s²) along Z by projections from time 0 on.
    void Accelerogram(const std::vector<std::pair<float, float>>& points)
    {
        auto* action = new TSeismAffect(SeismAccelerogramProjections);
        for (const auto& [t, a] : points)
            action->AppendPoint(t, 0.0f, 0.0f, a);
        Pipeline.SeismAffects.Append(action);
        auto* use = new TSeismParams;
        use->ActionNumber = Pipeline.SeismAffects.GetCount();
        Pipeline.SeismParamsList.Append(use);
    }
    unsigned RunSeismic()
    {
        const std::string dat = Base() + ".dat";
        EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 3));
        Monitor.KeepRunning = true;
        return RunSolverProcess(Monitor, QUILLON_PROGRAM, {"Quillon", dat});
    }
    double Omega2() const
    {
        const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
        const double EI = Size.E * 1000.0 * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
        const double GAs = Size.E * 1000.0 / (2 * (1 + Size.Nu)) * Pi * (ro * ro - ri * ri) / 2;
        return 1.0 / (L * L * L / (3 * EI) + L / GAs) / M;
    }
    // Six values of the tip (second point) and the anchor's support loads.
    std::array<float, 6> Tip(TResSeism& r, const TResultSelector& item)
    {
        EXPECT_TRUE(r.ReadDisplacements(item));
        std::array<float, 6> out{};
        const auto& points = r.RunResults.at(0).Displacements;
        for (int d = 0; d < 6; ++d)
            out[static_cast<std::size_t>(d)] = points.at(1).Values[d];
        return out;
    }
    std::array<float, 6> Anchor(TResSeism& r, std::int32_t item)
    {
        EXPECT_TRUE(r.ReadSupportLoads(TResultSelector{0, item, -1, r.GetActionCount()}));
        std::array<float, 6> out{};
        const TSupportResult& s = r.NodeSupports.empty() ? r.RunResults.at(0).Supports.at(0) : r.NodeSupports.at(0);
        for (int d = 0; d < 6; ++d)
            out[static_cast<std::size_t>(d)] = s.Loads[d];
        return out;
    }

    TPipeSize Size;
    const double L = 4.0, M = 1.5;
};
} // namespace

TEST_F(QuillonChain, TipMassUnderASpectrumMovesSaOverOmegaSquaredAndLoadsItsSupportWithMassTimesSa)
{
    Cantilever();
    const float az = 3.0f, ax = 2.0f;
    Spectrum(ax, 0.0f, az);
    Pipeline.TypSumForm = 1; // the two bending modes coincide
    Pipeline.uOtbrFre = 1;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    EXPECT_EQ(5, Monitor.Ranges.at(Monitor.Ranges.size() - 2));

    const auto modes = Modes();
    TResSeism r(Base(), &Document);
    ASSERT_EQ(1, r.GetActionCount());
    const std::int32_t n = r.GetActionCount();
    // The maximum of the action: bending in Z by the modes, the axial mass
    // by the residual response, which the two modes leave out.
    const auto tip = Tip(r, TResultSelector{0, 0, -1, n});
    EXPECT_NEAR(1000.0 * az / Omega2(), tip[2], 1e-3 * 1000.0 * az / Omega2());
    EXPECT_NEAR(0.0, tip[1], 1e-6);
    const auto loads = Anchor(r, 0);
    EXPECT_NEAR(M * az, std::fabs(loads[2]), 1e-3 * M * az);
    EXPECT_NEAR(M * ax, std::fabs(loads[0]), 1e-3 * M * ax);
    EXPECT_NEAR(M * az * L, std::fabs(loads[4]), 1e-3 * M * az * L);
    // The overall maximum of one action is that action's.
    const auto all = Anchor(r, n);
    EXPECT_NEAR(loads[2], all[2], 1e-6 * M * az);
    // Step 2 is the residual response by X: the axial mass at rest on its
    // static support, M ax.
    const auto residualX = Tip(r, TResultSelector{0, 2, -1, 0});
    EXPECT_GT(std::fabs(residualX[0]), 0.0f);
    EXPECT_NEAR(0.0, residualX[2], 1e-6);
    char caption[ItemNameSize];
    EXPECT_STREQ("Воздействие №1. Отброшенные частоты по X", r.GetDisplacementItemName(TResultSelector{0, 2, -1, 0}, caption, true));
    // No allowables: the exceedance section lists none, and says that the
    // stresses were not checked rather than that they passed.
    const std::string listing = Base() + ".outp";
    r.WriteExceedanceSection(listing.c_str());
    std::ifstream in(listing, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("Превышения 0, напряжения не проверены: критерии не вычислены")) << text;
}

TEST_F(QuillonChain, SrssOfCoincidentModesIsNotTheirSumWhileCqcIs)
{
    // A spectrum at 45 degrees in Y-Z excites both bending modes: with CQC
    // the response is the one of the whole direction, with SRSS less.
    Cantilever();
    Spectrum(0.0f, 3.0f, 3.0f);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    Pipeline.TypSumForm = 1;
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    double cqc = 0.0;
    {
        TResSeism r(Base(), &Document);
        const auto tip = Tip(r, TResultSelector{0, 0, -1, 1});
        cqc = tip[2];
        // Directions combine by SRSS: each direction alone gives Sa / w^2.
        EXPECT_NEAR(1000.0 * 3.0 / Omega2(), tip[1], 1e-3 * 1000.0 * 3.0 / Omega2());
    }
    Pipeline.TypSumForm = 2;
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    TResSeism r(Base(), &Document);
    const auto tip = Tip(r, TResultSelector{0, 0, -1, 1});
    EXPECT_GE(tip[2], cqc * (1 - 1e-5));
}

TEST_F(QuillonChain, EveryCombinationOfOneActingModeIsItsPeak)
{
    // Along Z only the Z bending mode takes part: every method gives Sa / w^2
    // and names itself in the protocol.
    Cantilever();
    Spectrum(0.0f, 0.0f, 3.0f);
    Pipeline.TimeDsum = 10.0f;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const char* const names[] = {"SRSS", "CQC", "ABS", "Grouping", "DSUM", "Rosenblueth", "NRL"};
    for (std::int32_t method = 0; method <= 6; ++method) {
        Pipeline.TypSumForm = method;
        ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
        TResSeism r(Base(), &Document);
        EXPECT_NEAR(1000.0 * 3.0 / Omega2(), Tip(r, TResultSelector{0, 0, -1, 1})[2], 1e-3 * 1000.0 * 3.0 / Omega2()) << method;
        std::ifstream prts(Base() + ".prts", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(prts)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, text.find(std::string(": ") + names[method] + ",")) << method;
    }
}

TEST_F(QuillonChain, MissingModesOrARefusedMethodEndTheRunWithALogLineAndNoFiles)
{
    Cantilever();
    Spectrum(0.0f, 0.0f, 3.0f);
    EXPECT_EQ(2u, RunSeismic());
    EXPECT_TRUE(Monitor.Logged("собственных форм")) << Log();
    EXPECT_FALSE(Exists(".rsei"));
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    // A modal file cut short is named, never read past its end.
    const auto frm = std::filesystem::path(Base() + ".frm");
    const auto full = std::filesystem::file_size(frm);
    std::filesystem::resize_file(frm, full - 6);
    EXPECT_EQ(2u, RunSeismic());
    EXPECT_TRUE(Monitor.Logged("model.frm\": неверное число записей")) << Log();
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    Pipeline.TypSumForm = 7;
    EXPECT_EQ(2u, RunSeismic());
    EXPECT_TRUE(Monitor.Logged("Метод комбинации форм 7")) << Log();
    EXPECT_FALSE(Exists(".rsei"));
    // The full equations with a Newmark beta of 0.
    Pipeline.TypSumForm = 0;
    Pipeline.MetSeism = 1;
    Pipeline.AlphaSeism = 0.0f;
    EXPECT_EQ(2u, RunSeismic());
    EXPECT_TRUE(Monitor.Logged("Неверно заданы параметры метода Ньюмарка")) << Log();
    EXPECT_FALSE(Exists(".rsei"));
    Pipeline.MetSeism = 0;
    Pipeline.AlphaSeism = 0.25f;
    // A model that is not the one of the modes.
    Pipeline.TypSumForm = 0;
    Pipeline.GetOrCreateNode(3);
    AddRun(Pipeline, 2, 2, 3, {CVector3D(static_cast<float>(1000 * L), 0, 0), CVector3D(static_cast<float>(1000 * L), 1000, 0)}, Size);
    EXPECT_EQ(2u, RunSeismic());
    EXPECT_TRUE(Monitor.Logged("не соответствуют модели")) << Log();
}

TEST_F(QuillonChain, AStepOfGroundAccelerationPeaksAtTwiceTheStaticResponseOfTheMass)
{
    Cantilever();
    const float a = 2.0f;
    Accelerogram({{0.0f, a}, {10.0f, a}});
    Pipeline.LogDSei = 0.0f;
    Pipeline.TimeSeiTotal = 1.0f;
    Pipeline.DelTimeSeiStep = 0.001f;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    TResSeism r(Base(), &Document);
    ASSERT_EQ(1, r.GetActionCount());
    EXPECT_EQ(1001, r.GetDescriptors().at(0).Displacement);
    const double peak = 2.0 * a / Omega2();
    const auto tip = Tip(r, TResultSelector{0, 0, -1, 1});
    EXPECT_NEAR(1000.0 * peak, tip[2], 2e-3 * 1000.0 * peak);
    EXPECT_NEAR(2.0 * M * a, std::fabs(Anchor(r, 0)[2]), 2e-3 * M * a);
    // The mass lags the ground: at rest relative to it at first, then
    // thrown against the acceleration.
    EXPECT_NEAR(0.0, Tip(r, TResultSelector{0, 0, -1, 0})[2], 1e-9);
    const double t = 0.05;
    const double w = std::sqrt(Omega2());
    EXPECT_NEAR(-1000.0 * a / Omega2() * (1 - std::cos(w * t)), Tip(r, TResultSelector{0, 50, -1, 0})[2],
                5e-3 * 1000.0 * a / Omega2());
    char caption[ItemNameSize];
    EXPECT_STREQ("Воздействие №1. t(51) = 0.05 сек", r.GetDisplacementItemName(TResultSelector{0, 50, -1, 0}, caption, true));
}

// The full equations need no modal run: the same oscillator, its phase and
// its support load; with mass-proportional damping the peak of the step
// falls to 1 + exp(-pi zeta / sqrt(1 - zeta^2)) times the static response.
TEST_F(QuillonChain, TheFullEquationsUnderAStepOfGroundAccelerationGiveTheOscillator)
{
    Cantilever();
    const float a = 2.0f;
    Accelerogram({{0.0f, a}, {10.0f, a}});
    Pipeline.MetSeism = 1;
    Pipeline.TypeMmSeism = 2;
    Pipeline.AlfaD = Pipeline.BetaD = 0.0f;
    Pipeline.TimeSeiTotal = 1.0f;
    Pipeline.DelTimeSeiStep = 0.001f;
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    const double w = std::sqrt(Omega2());
    {
        TResSeism r(Base(), &Document);
        EXPECT_EQ(1001, r.GetDescriptors().at(0).Displacement);
        const double peak = 2.0 * a / Omega2();
        EXPECT_NEAR(1000.0 * peak, Tip(r, TResultSelector{0, 0, -1, 1})[2], 2e-3 * 1000.0 * peak);
        EXPECT_NEAR(2.0 * M * a, std::fabs(Anchor(r, 0)[2]), 2e-3 * M * a);
        EXPECT_NEAR(-1000.0 * a / Omega2() * (1 - std::cos(w * 0.05)), Tip(r, TResultSelector{0, 50, -1, 0})[2],
                    5e-3 * 1000.0 * a / Omega2());
    }
    const double zeta = 0.05;
    Pipeline.AlfaD = static_cast<float>(2 * zeta * w);
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    TResSeism r(Base(), &Document);
    const double peak = a / Omega2() * (1 + std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta)));
    EXPECT_NEAR(1000.0 * peak, Tip(r, TResultSelector{0, 0, -1, 1})[2], 3e-3 * 1000.0 * peak);
}

// Relative to the ground the tip under a step of acceleration a moves at
// -(a / w) sin(w t) with the acceleration -a cos(w t), by modes and by the
// full equations: the largest magnitudes a / w and a.
TEST_F(QuillonChain, VelocitiesAndAccelerationsOfAStepOfGroundAccelerationFollowTheOscillator)
{
    Cantilever();
    const float a = 2.0f;
    Accelerogram({{0.0f, a}, {10.0f, a}});
    Pipeline.LogDSei = 0.0f;
    Pipeline.AlfaD = Pipeline.BetaD = 0.0f;
    Pipeline.TypeMmSeism = 2;
    Pipeline.TimeSeiTotal = 1.0f;
    Pipeline.DelTimeSeiStep = 0.001f;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const double w = std::sqrt(Omega2());
    for (const std::int32_t method : {0, 1}) {
        Pipeline.MetSeism = method;
        ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
        TResSeism r(Base(), &Document);
        EXPECT_EQ(1001, r.GetDescriptors().at(0).Velocity);
        auto tipZ = [&](bool velocity, int item, int group) {
            const TResultSelector s{0, item, -1, group};
            EXPECT_TRUE(velocity ? r.ReadVelocities(s) : r.ReadAccelerations(s));
            return r.RunResults.at(0).SecondValues.at(1).Values[2] / 1000.0;
        };
        EXPECT_NEAR(a / w, tipZ(true, 0, 1), 3e-3 * a / w) << method;
        EXPECT_NEAR(a, tipZ(false, 0, 1), 3e-3 * a) << method;
        EXPECT_NEAR(-a / w * std::sin(w * 0.05), tipZ(true, 50, 0), 5e-3 * a / w) << method;
        EXPECT_NEAR(-a * std::cos(w * 0.05), tipZ(false, 50, 0), 5e-3 * a) << method;
    }
}

TEST_F(QuillonChain, WithoutPerStepForcesTheMarkedSectionsGetTheirForcesInTheListFile)
{
    TSuperElement* run = Cantilever();
    const float ax = 2.0f;
    Spectrum(ax, 0.0f, 3.0f);
    Pipeline.uOtbrFre = 1;
    Pipeline.OutIntPtSei = 0;
    ASSERT_TRUE(run->SetDetailMark(0));
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    ASSERT_TRUE(Exists(".smlf"));
    TResSeism r(Base(), &Document);
    EXPECT_EQ(0, r.GetDescriptors().at(0).Force);
    const auto series = r.ReadRawSectionForceSeries(1, 0, 1);
    // Two modes and the three residual steps; at the anchor both halves are
    // the element's start. The residual by X carries the axial mass, M ax.
    ASSERT_EQ(5u, series.size());
    EXPECT_NEAR(M * ax, std::fabs(series[2].Left[0]), 1e-3 * M * ax);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(series[2].Left[i], series[2].Right[i]);
    EXPECT_NEAR(0.0, series[3].Left[0], 1e-6);
}

TEST_F(QuillonChain, WithTheFirstStaticStageTheStressesAddTheWeightsMomentToTheSeismicOne)
{
    // The pipe's weight q bends the anchor by q L^2 / 2; half the pipe's
    // mass swings with the tip mass, by (M + q L / 2g) Sa L.
    Size.Qmat = 0.8f;
    Cantilever();
    const float az = 3.0f;
    Spectrum(0.0f, 0.0f, az);
    Pipeline.TypSumForm = 1;
    Pipeline.uStaSei = 3;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    TResSeism r(Base(), &Document);
    ASSERT_EQ(1, r.GetActionCount());
    EXPECT_EQ(5, r.GetDescriptors().at(0).Stress[5]); // two modes, three residual steps
    const double q = Size.Qmat;
    const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
    const double W = std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4)) / ro;
    const double staticMoment = q * L * L / 2;
    const double seismicMoment = (M + q * L / (2 * 9.81)) * az * L;
    auto anchorStress = [&](const TResultSelector& item) {
        EXPECT_TRUE(r.ReadStresses(item));
        return r.RunResults.at(0).Elements.at(0).StartStress;
    };
    // Maximum, full stresses: the larger of statics plus and minus seismic.
    const double full = (staticMoment + seismicMoment) / W / 1000.0;
    EXPECT_NEAR(full, anchorStress(TResultSelector{StressItems, 0, 2, 1}), 2e-3 * full);
    // Mode 1 alone, statics minus its part (kind 5), and the seismic part
    // alone from moments (kind 1) of the same step.
    const double mode = anchorStress(TResultSelector{StressItems, 0, 1, 0});
    const double minus = anchorStress(TResultSelector{StressItems, 0, 5, 0});
    EXPECT_NEAR(std::fabs(staticMoment / W / 1000.0 - mode), minus, 2e-3 * full);
    char caption[ItemNameSize];
    EXPECT_STREQ("Максимум по воздействию №1. Статика (давл. + вес) и сейсмика.",
                 r.GetStressItemName(TResultSelector{StressItems, 0, 2, 1}, caption, true));
}

TEST_F(QuillonChain, FewerModesThanFoundKeepEveryModeStepAndTheResidualStepsAfterTheLastModeFound)
{
    // Two modes found, one taken: step 1 stays empty, the residual steps are
    // 2 to 4 as the results number them, and mode 1 with the residual by Z
    // give the whole static response to M az.
    Cantilever();
    const float ax = 2.0f, az = 3.0f;
    Spectrum(ax, 0.0f, az);
    Pipeline.uOtbrFre = 1;
    Pipeline.cFormSei = 1;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunSeismic()) << Log();
    const auto modes = Modes();
    ASSERT_EQ(2, modes->GetModeCount());
    ModeResults = modes.get();
    struct TReset {
        ~TReset() { ModeResults = nullptr; }
    } reset;
    TResSeism r(Base(), &Document);
    ASSERT_EQ(1, r.GetActionCount());
    EXPECT_EQ(5, r.GetStepCount(0));
    char caption[ItemNameSize];
    char expected[ItemNameSize];
    std::snprintf(expected, sizeof expected, "Воздействие №1. f(2)=%6.3f Гц", static_cast<double>(modes->GetFrequency(1)));
    EXPECT_STREQ(expected, r.GetDisplacementItemName(TResultSelector{0, 1, -1, 0}, caption, true));
    const char* const residual[] = {"Воздействие №1. Отброшенные частоты по X", "Воздействие №1. Отброшенные частоты по Y",
                                    "Воздействие №1. Отброшенные частоты по Z"};
    for (int d = 0; d < 3; ++d)
        EXPECT_STREQ(residual[d], r.GetDisplacementItemName(TResultSelector{0, 2 + d, -1, 0}, caption, true));

    for (const float v : Tip(r, TResultSelector{0, 1, -1, 0}))
        EXPECT_EQ(0.0f, v);
    const double whole = 1000.0 * az / Omega2();
    EXPECT_NEAR(whole, Tip(r, TResultSelector{0, 0, -1, 0})[2] + Tip(r, TResultSelector{0, 4, -1, 0})[2], 1e-3 * whole);
    // Each residual step holds its own direction only: X the axial mass.
    auto anchorOfStep = [&](std::int32_t step) {
        EXPECT_TRUE(r.ReadSupportLoads(TResultSelector{0, step, -1, 0}));
        return r.NodeSupports.empty() ? r.RunResults.at(0).Supports.at(0).Loads : r.NodeSupports.at(0).Loads;
    };
    const auto byX = anchorOfStep(2);
    EXPECT_NEAR(M * ax, std::fabs(byX[0]), 1e-3 * M * ax);
    EXPECT_NEAR(0.0, byX[2], 1e-6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(0.0, anchorOfStep(3)[i], 1e-6);
    EXPECT_NEAR(0.0, anchorOfStep(4)[0], 1e-6);
}

TEST_F(QuillonChain, IntermediatePointsAreNodesOfTheLegsPipe)
{
    // Masses at the inner sections of a cantilever under a spectrum in
    // every direction: first with a pipe per section, then with the inner
    // sections as points on one pipe.
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1000, 0, 0}, {2500, 0, 0}, {4000, 0, 0}}, Size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(M);
    AddPointMasses(*run, 0.5f);
    Spectrum(2.0f, 1.0f, 3.0f);
    auto results = [&] {
        EXPECT_EQ(SolverNormalEnd, RunModal(4)) << Log();
        EXPECT_EQ(SolverNormalEnd, RunSeismic()) << Log();
        TResSeism r(Base(), &Document);
        return ResultValues(r, {0, 0, -1, 1}, {1, 0, -1, 1}, {3, 0, -1, 1});
    };
    const std::vector<float> apart = results();
    MergeIntoOneLeg(*run);
    ASSERT_TRUE(run->IsIntermediateAt(1) && run->IsIntermediateAt(2));
    ExpectSameValues(apart, results(), "the action's maximum");
}
