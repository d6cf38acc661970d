// The vibration chain: a pipeline written as the data file, its modes
// found by Dorvik, its steady-state vibration by Warbeck through the
// program's runner, read back by the program's vibration results, against
// a tip mass on a massless cantilever under a harmonic force.
#include <cmath>
#include <numbers>

#include "DorvikChain.h"
#include "Mass.h"
#include "Node.h"
#include "ResVibr.h"
#include "ResultFiles.h"
#include "SolverRunner.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {
constexpr double Pi = std::numbers::pi;

class WarbeckChain : public DorvikChain {
protected:
    void SetUp() override
    {
        DorvikChain::SetUp();
        Run = AddRun(Pipeline, 1, 1, 2, RunPoints(), Size);
        Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(M);
    }
    virtual std::vector<CVector3D> RunPoints() const { return {CVector3D(0, 0, 0), CVector3D(static_cast<float>(1000 * L), 0, 0)}; }
    // A harmonic force along Z at the tip (kN, Hz).
    void Harmonic(const std::vector<std::pair<float, float>>& harmonics)
    {
        auto* action = new TVibrAffect;
        for (const auto& [amplitude, frequency] : harmonics)
            action->AppendHarmonic({amplitude, frequency, 0.0f});
        Pipeline.VibrAffects.Append(action);
        TVibr* load = Pipeline.GetOrCreateNode(2)->GetOrCreateVibr();
        load->ActionNumber = Pipeline.VibrAffects.GetCount();
        load->DirZ = 1.0f;
    }
    unsigned RunVibration()
    {
        const std::string dat = Base() + ".dat";
        EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 4));
        Monitor.KeepRunning = true;
        return RunSolverProcess(Monitor, WARBECK_PROGRAM, {"Warbeck", dat});
    }
    double Stiffness() const
    {
        const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
        const double EI = Size.E * 1000.0 * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
        const double GAs = Size.E * 1000.0 / (2 * (1 + Size.Nu)) * Pi * (ro * ro - ri * ri) / 2;
        return 1.0 / (L * L * L / (3 * EI) + L / GAs);
    }
    double TipZ(TResVibr& r, int step)
    {
        EXPECT_TRUE(r.ReadDisplacements(TResultSelector{0, step, -1, 0}));
        return r.RunResults.at(0).Displacements.at(1).Values[2];
    }

    TPipeSize Size;
    TSuperElement* Run = nullptr;
    const double L = 4.0, M = 1.5;
};

// The same with a result point half way, which carries no mass.
class WarbeckMiddle : public WarbeckChain {
protected:
    std::vector<CVector3D> RunPoints() const override
    {
        return {CVector3D(0, 0, 0), CVector3D(static_cast<float>(500 * L), 0, 0), CVector3D(static_cast<float>(1000 * L), 0, 0)};
    }
};

// The same with two inner sections, which carry masses.
class WarbeckPoints : public WarbeckChain {
protected:
    std::vector<CVector3D> RunPoints() const override
    {
        return {CVector3D(0, 0, 0), CVector3D(static_cast<float>(250 * L), 0, 0), CVector3D(static_cast<float>(625 * L), 0, 0),
                CVector3D(static_cast<float>(1000 * L), 0, 0)};
    }
};
} // namespace

TEST_F(WarbeckChain, HarmonicForceOnATipMassGivesTheAmplitudeOfTheOscillator)
{
    const double k = Stiffness(), omega = std::sqrt(k / M);
    const double F = 2.0, delta = 0.3, zeta = delta / (2 * Pi);
    // Below, near and above the resonance, in the order of the list.
    const std::vector<double> ratios{0.5, 0.97, 2.0};
    std::vector<std::pair<float, float>> harmonics;
    for (double r : {2.0, 0.5, 0.97})
        harmonics.emplace_back(static_cast<float>(F), static_cast<float>(r * omega / (2 * Pi)));
    Harmonic(harmonics);
    Pipeline.NRVib = 2;
    Pipeline.LogDVib = static_cast<float>(delta);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunVibration()) << Log();
    TResVibr r(Base(), &Document);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        const double x = ratios[i];
        // The frequency is the one of the harmonic as a float, so is the ratio.
        const double f = static_cast<float>(x * omega / (2 * Pi));
        const double rr = 2 * Pi * f / omega;
        const double amplitude = F / k / std::sqrt((1 - rr * rr) * (1 - rr * rr) + (2 * zeta * rr) * (2 * zeta * rr));
        EXPECT_NEAR(1000.0 * amplitude, TipZ(r, static_cast<int>(i)), 2e-3 * 1000.0 * amplitude) << x;
        EXPECT_NEAR(f, r.GetFrequency(static_cast<int>(i)), 1e-4 * f);
    }
    // The anchor's moment amplitude follows the tip's: k u L.
    ASSERT_TRUE(r.ReadForces(TResultSelector{1, 0, -1, 0}));
    const TElementResult& e = r.RunResults.at(0).Elements.at(0);
    const double rr = 2 * Pi * static_cast<float>(0.5 * omega / (2 * Pi)) / omega;
    const double u = F / k / std::sqrt((1 - rr * rr) * (1 - rr * rr) + (2 * zeta * rr) * (2 * zeta * rr));
    EXPECT_NEAR(k * u * L, std::hypot(e.StartForces[4], e.StartForces[5]), 3e-3 * k * u * L);
}

TEST_F(WarbeckChain, SelectedModesGiveTheirShapesAndBadLoadsAreRefused)
{
    Harmonic({{1.0f, 3.0f}});
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    Pipeline.NRVib = 1;
    Pipeline.VibrModes.Append(2);
    ASSERT_EQ(SolverNormalEnd, RunVibration()) << Log();
    {
        TResVibr r(Base(), &Document);
        ASSERT_TRUE(r.ReadDisplacements(TResultSelector{0, 0, -1, 0}));
        // Mass normalised: m (uy^2 + uz^2) = 1 at the tip, in metres.
        const float* v = r.RunResults.at(0).Displacements.at(1).Values;
        EXPECT_NEAR(1.0, M * (v[1] * v[1] + v[2] * v[2]) / 1e6, 1e-3);
    }
    Pipeline.VibrModes.Append(7);
    EXPECT_EQ(2u, RunVibration());
    EXPECT_TRUE(Monitor.Logged("Нет собственной формы №7")) << Log();
    // A refused run leaves the set of the run before whole.
    EXPECT_TRUE(CheckResultSetWhole(4, Base()));
    EXPECT_FALSE(Exists(".rvib.tmp"));
    Pipeline.NRVib = 2;
    Pipeline.GetOrCreateNode(2)->GetOrCreateVibr()->DirZ = 0.0f;
    EXPECT_EQ(2u, RunVibration());
    EXPECT_TRUE(Monitor.Logged("узел 2): не задано направление")) << Log();
}

// The full complex equations need no modes: the tip mass lumped, damping
// c = alpha m + beta k, alpha of the model on the concentrated mass, beta
// of the pipe's segment on its stiffness.
TEST_F(WarbeckChain, TheFullComplexEquationsGiveTheRayleighDampedOscillator)
{
    const double k = Stiffness(), omega = std::sqrt(k / M), F = 2.0;
    const double alpha = 0.8, beta = 0.002;
    const std::vector<double> ratios{0.5, 1.0, 2.0};
    std::vector<std::pair<float, float>> harmonics;
    for (double x : ratios)
        harmonics.emplace_back(static_cast<float>(F), static_cast<float>(x * omega / (2 * Pi)));
    Harmonic(harmonics);
    Pipeline.NRVib = 2;
    Pipeline.MetVibr = 1;
    Pipeline.TypeMmVibr = 2;
    Pipeline.AlfaD = static_cast<float>(alpha);
    // The model's beta would act on no beam that has a segment.
    Pipeline.BetaD = 0.0f;
    Pipeline.SetDampingCoefficients(0.0f, static_cast<float>(beta));
    ASSERT_EQ(SolverNormalEnd, RunVibration()) << Log();
    TResVibr r(Base(), &Document);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        const double W = 2 * Pi * static_cast<float>(ratios[i] * omega / (2 * Pi));
        const double c = static_cast<float>(alpha) * M + static_cast<float>(beta) * k;
        const double amplitude = F / std::hypot(k - M * W * W, c * W);
        EXPECT_NEAR(1000.0 * amplitude, TipZ(r, static_cast<int>(i)), 2e-3 * 1000.0 * amplitude) << ratios[i];
    }
}

// A harmonic force on the massless middle, undamped: the beam condenses onto
// the tip, whose amplitude is its static one over 1 - r^2; the middle keeps
// its static deflection plus the tip's dynamic surplus times the middle's
// share of a tip displacement. By modes (the static part the tip's mode
// leaves) and by the full equations alike.
TEST_F(WarbeckMiddle, AHarmonicForceOnAMasslessPointGetsItsStaticPart)
{
    const double F = 2.0, a = L / 2, r = 0.5;
    const double omega = std::sqrt(Stiffness() / M);
    const float f = static_cast<float>(r * omega / (2 * Pi));
    auto* action = new TVibrAffect;
    action->AppendHarmonic({static_cast<float>(F), f, 0.0f});
    Pipeline.VibrAffects.Append(action);
    auto* load = new TVibr();
    load->ActionNumber = 1;
    load->DirZ = 1.0f;
    Run->GetSection(1)->Elements.Append(load);
    load->AttachToSection(Run->GetSection(1));
    Pipeline.NRVib = 2;
    Pipeline.LogDVib = 0.0f;
    Pipeline.AlfaD = Pipeline.BetaD = 0.0f;
    const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
    const double EI = Size.E * 1000.0 * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double GAs = Size.E * 1000.0 / (2 * (1 + Size.Nu)) * Pi * (ro * ro - ri * ri) / 2;
    const double middleStatic = F * (a * a * a / (3 * EI) + a / GAs), tipStatic = F * (a * a * (3 * L - a) / (6 * EI) + a / GAs);
    const double share = (a * a * (3 * L - a) / (6 * EI) + a / GAs) / (L * L * L / (3 * EI) + L / GAs);
    const double rr = 2 * Pi * f / omega;
    const double tip = tipStatic / (1 - rr * rr), middle = middleStatic + (tip - tipStatic) * share;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    for (const std::int32_t method : {0, 1}) {
        Pipeline.MetVibr = method;
        ASSERT_EQ(SolverNormalEnd, RunVibration()) << Log();
        TResVibr res(Base(), &Document);
        ASSERT_TRUE(res.ReadDisplacements(TResultSelector{0, 0, -1, 0}));
        const auto& points = res.RunResults.at(0).Displacements;
        EXPECT_NEAR(1000 * middle, points.at(1).Values[2], 2e-3 * 1000 * middle) << method;
        EXPECT_NEAR(1000 * tip, points.at(2).Values[2], 2e-3 * 1000 * tip) << method;
    }
}

TEST_F(WarbeckPoints, IntermediatePointsAreNodesOfTheLegsPipe)
{
    // A harmonic at the first inner section as well as at the tip: first
    // with a pipe per section, then with the inner sections as points on one
    // pipe.
    AddPointMasses(*Run, 0.5f);
    Harmonic({{1.0f, 3.0f}, {2.0f, 7.0f}});
    TVibr* inner = Run->GetSection(1)->GetOrCreateVibr();
    inner->ActionNumber = 1;
    inner->DirY = 1.0f;
    Pipeline.NRVib = 2;
    Pipeline.LogDVib = 0.3f;
    auto results = [&] {
        EXPECT_EQ(SolverNormalEnd, RunModal(4)) << Log();
        EXPECT_EQ(SolverNormalEnd, RunVibration()) << Log();
        TResVibr r(Base(), &Document);
        std::vector<float> out;
        for (int step = 0; step < 2; ++step) {
            const std::vector<float> values = ResultValues(r, {0, step, -1, 0}, {1, step, -1, 0}, {3, step, -1, 0});
            out.insert(out.end(), values.begin(), values.end());
        }
        return out;
    };
    const std::vector<float> apart = results();
    MergeIntoOneLeg(*Run);
    ASSERT_TRUE(Run->IsIntermediateAt(1) && Run->IsIntermediateAt(2));
    ExpectSameValues(apart, results(), "amplitudes of both harmonics");
}
