// The dynamic chain: a pipeline written as the data file, its modes found
// by Dorvik, its time history by Yelden through the program's runner, read
// back by the program's dynamic results, against a tip mass on a massless
// cantilever under a step force.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "DorvikChain.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "Mass.h"
#include "ModalHistory.h"
#include "Node.h"
#include "Pipe.h"
#include "ResDyn.h"
#include "ResStac.h"
#include "SolverRunner.h"

namespace {
constexpr double Pi = std::numbers::pi;

class YeldenChain : public DorvikChain {
protected:
    void SetUp() override
    {
        DorvikChain::SetUp();
        Run = AddRun(Pipeline, 1, 1, 2, RunPoints(), Size);
        Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(M);
        Pipeline.TimeDyn = 1.0f;
        Pipeline.DelTimeDyn = 0.001f;
    }
    virtual std::vector<CVector3D> RunPoints() const { return {CVector3D(0, 0, 0), CVector3D(static_cast<float>(1000 * L), 0, 0)}; }
    // A force along Z at the tip from time 0 on, of the kind given.
    void StepForce(float F, std::int32_t kind = DynForceProjections)
    {
        auto* action = new TDynAffect;
        action->Init(kind);
        action->AppendPoint({0.0f, 0.0f, 0.0f, F});
        action->AppendPoint({100.0f, 0.0f, 0.0f, F});
        Pipeline.DynAffects.Append(action);
        Pipeline.GetOrCreateNode(2)->GetOrCreateDyn()->ActionNumber = Pipeline.DynAffects.GetCount();
    }
    unsigned RunDynamic()
    {
        const std::string dat = Base() + ".dat";
        EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 5));
        Monitor.KeepRunning = true;
        return RunSolverProcess(Monitor, YELDEN_PROGRAM, {"Yelden", dat});
    }
    double Stiffness() const
    {
        const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
        const double EI = Size.E * 1000.0 * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
        const double GAs = Size.E * 1000.0 / (2 * (1 + Size.Nu)) * Pi * (ro * ro - ri * ri) / 2;
        return 1.0 / (L * L * L / (3 * EI) + L / GAs);
    }
    std::vector<double> TipZ(TResDyn& r, int steps)
    {
        std::vector<double> out;
        for (int i = 0; i < steps; ++i) {
            EXPECT_TRUE(r.ReadDisplacements(TResultSelector{0, i, -1, 0}));
            out.push_back(r.RunResults.at(0).Displacements.at(1).Values[2] / 1000.0);
        }
        return out;
    }

    TPipeSize Size;
    TSuperElement* Run = nullptr;
    const double L = 4.0, M = 1.5;
};

// The same with a result point half way, which carries no mass.
class YeldenMiddle : public YeldenChain {
protected:
    std::vector<CVector3D> RunPoints() const override
    {
        return {CVector3D(0, 0, 0), CVector3D(static_cast<float>(500 * L), 0, 0), CVector3D(static_cast<float>(1000 * L), 0, 0)};
    }
};

// The same with two inner sections, which carry masses.
class YeldenPoints : public YeldenChain {
protected:
    std::vector<CVector3D> RunPoints() const override
    {
        return {CVector3D(0, 0, 0), CVector3D(static_cast<float>(250 * L), 0, 0), CVector3D(static_cast<float>(625 * L), 0, 0),
                CVector3D(static_cast<float>(1000 * L), 0, 0)};
    }
};
} // namespace

TEST(NewmarkHistory, AverageAccelerationKeepsTheAmplitudeOfAStepResponse)
{
    const double omega = 10.0, F = 4.0;
    const auto x = NewmarkHistory(omega, 0.0, {{0.0, F}, {100.0, F}}, 0.001, 3001, 0.25, 0.5);
    EXPECT_NEAR(2 * F / (omega * omega), *std::max_element(x.begin(), x.end()), 1e-5);
    // The period lengthens by about (w dt)^2 / 12: the phase after 3 s.
    EXPECT_NEAR(F / (omega * omega) * (1 - std::cos(omega * 3.0)), x.back(), 2e-4);
}

TEST_F(YeldenChain, AStepForcePeaksAtTwiceItsStaticDisplacementAndDecaysByItsDecrement)
{
    const double F = 3.0, k = Stiffness();
    StepForce(static_cast<float>(F));
    Pipeline.LogDDyn = 0.0f;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    {
        TResDyn r(Base(), &Document);
        const auto u = TipZ(r, 1001);
        EXPECT_NEAR(2 * F / k, *std::max_element(u.begin(), u.end()), 1e-3 * 2 * F / k);
        // The maximum item and the support load of the maximum: k 2F/k.
        ASSERT_TRUE(r.ReadDisplacements(TResultSelector{0, 1001, -1, 0}));
        EXPECT_NEAR(1000 * 2 * F / k, r.RunResults.at(0).Displacements.at(1).Values[2], 1e-3 * 1000 * 2 * F / k);
        ASSERT_TRUE(r.ReadSupportLoads(TResultSelector{3, 1001, -1, 0}));
        const TSupportResult& s = r.NodeSupports.empty() ? r.RunResults.at(0).Supports.at(0) : r.NodeSupports.at(0);
        EXPECT_NEAR(2 * F, std::fabs(s.Loads[2]), 2e-3 * F);
        char caption[ItemNameSize];
        EXPECT_STREQ("t(11) = 0.010 сек", r.GetDisplacementItemName(TResultSelector{0, 10, -1, 0}, caption, true));
    }
    // Damped: the swings about the static displacement shrink by exp(-delta)
    // from one period to the next.
    const double delta = 0.4;
    Pipeline.LogDDyn = static_cast<float>(delta);
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    TResDyn r(Base(), &Document);
    const auto u = TipZ(r, 1001);
    const double T = 2 * Pi / std::sqrt(k / M);
    auto peak = [&](double from) {
        double best = 0.0;
        for (std::size_t i = 0; i < u.size(); ++i)
            if (i * 0.001 >= from && i * 0.001 < from + T)
                best = std::max(best, u[i] - F / k);
        return best;
    };
    EXPECT_NEAR(std::exp(-delta), peak(T) / peak(0.0), 5e-3);
}

TEST_F(YeldenChain, AForceModulusHasNoDirectionAndIsRefusedByItsElement)
{
    StepForce(3.0f, DynForceModulus);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    EXPECT_EQ(2u, RunDynamic());
    EXPECT_TRUE(Monitor.Logged("Динамическая нагрузка (узел 2): сила по модулю не поддерживается")) << Log();
    EXPECT_FALSE(Exists(".rdyn"));
}

TEST_F(YeldenChain, TheFullEquationsRefuseAnUnknownKindOfMassMatrix)
{
    StepForce(3.0f);
    Pipeline.MetDyn = 1;
    Pipeline.TypeMmDyn = 3;
    EXPECT_EQ(2u, RunDynamic());
    EXPECT_TRUE(Monitor.Logged("Неизвестный тип матрицы масс 3")) << Log();
    EXPECT_FALSE(Exists(".rdyn"));
}

// The full equations on a tip mass with the beam's own mass left out (the
// modal model's lumping): the same oscillator as the modal run.
TEST_F(YeldenChain, TheFullEquationsGiveTheStepForcesPeakAndTheRayleighDecrement)
{
    const double F = 3.0, k = Stiffness();
    StepForce(static_cast<float>(F));
    Pipeline.MetDyn = 1;
    Pipeline.TypeMmDyn = 2;
    Pipeline.AlfaD = 0.0f;
    Pipeline.BetaD = 0.0f;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    {
        TResDyn r(Base(), &Document);
        const auto u = TipZ(r, 1001);
        EXPECT_NEAR(2 * F / k, *std::max_element(u.begin(), u.end()), 1e-3 * 2 * F / k);
        ASSERT_TRUE(r.ReadSupportLoads(TResultSelector{3, 1001, -1, 0}));
        const TSupportResult& s = r.NodeSupports.empty() ? r.RunResults.at(0).Supports.at(0) : r.NodeSupports.at(0);
        EXPECT_NEAR(2 * F, std::fabs(s.Loads[2]), 2e-3 * F);
    }
    // Mass-proportional damping alpha = 2 zeta omega: the decrement 2 pi zeta.
    const double omega = std::sqrt(k / M), zeta = 0.05;
    Pipeline.AlfaD = static_cast<float>(2 * zeta * omega);
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    TResDyn r(Base(), &Document);
    const auto u = TipZ(r, 1001);
    const double T = 2 * Pi / (omega * std::sqrt(1 - zeta * zeta));
    auto peak = [&](double from) {
        double best = 0.0;
        for (std::size_t i = 0; i < u.size(); ++i)
            if (i * 0.001 >= from && i * 0.001 < from + T)
                best = std::max(best, u[i] - F / k);
        return best;
    };
    EXPECT_NEAR(std::exp(-2 * Pi * zeta / std::sqrt(1 - zeta * zeta)), peak(T) / peak(0.0), 5e-3);
}

// The beam's own mass on the full equations, no modal run: with the
// diagonal matrix half of it sits at the tip, an oscillator of k and m L / 2;
// with the consistent matrix on the one beam the first swing is the
// continuous cantilever's to the beam's discretisation error.
TEST_F(YeldenChain, TheFullEquationsCarryTheBeamsOwnMassByTheKindOfMatrix)
{
    Size.Qmat = 2.0f;
    SetPipeData(*dynamic_cast<TPipe*>(Run->GetSection(0)->Segment), Size);
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = 0.0f;
    const double mu = Size.Qmat / 9.81, k = Stiffness();
    auto firstPeakTime = [&](const std::vector<double>& u) {
        for (std::size_t i = 1; i + 1 < u.size(); ++i)
            if (u[i] >= u[i - 1] && u[i] > u[i + 1])
                return static_cast<double>(i) * 0.001;
        return 0.0;
    };
    Pipeline.MetDyn = 1;
    Pipeline.TypeMmDyn = 1;
    const double F = 3.0;
    StepForce(static_cast<float>(F));
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    {
        TResDyn r(Base(), &Document);
        const auto u = TipZ(r, 1001);
        EXPECT_NEAR(2 * F / k, *std::max_element(u.begin(), u.end()), 1e-3 * 2 * F / k);
        // Half a period of the tip oscillator, to the output step.
        EXPECT_NEAR(Pi / std::sqrt(k / (mu * L / 2)), firstPeakTime(u), 1.5e-3);
    }
    Pipeline.TypeMmDyn = 0;
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    TResDyn r(Base(), &Document);
    const auto u = TipZ(r, 1001);
    const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
    const double EI = Size.E * 1000.0 * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double omega = 1.875104 * 1.875104 * std::sqrt(EI / (mu * std::pow(L, 4)));
    // The period from the upward crossings of the static displacement over
    // the whole history, which the higher modes barely shift.
    std::vector<double> ups;
    for (std::size_t i = 1; i < u.size(); ++i)
        if (u[i - 1] < F / k && u[i] >= F / k)
            ups.push_back(static_cast<double>(i) * 0.001);
    ASSERT_GT(ups.size(), 5u);
    EXPECT_NEAR(2 * Pi / omega, (ups.back() - ups.front()) / static_cast<double>(ups.size() - 1), 0.01 * 2 * Pi / omega);
}

// With the second static stage the pipe's weight bends the anchor by
// q L^2 / 2 and the step force's peak by 2 F L: the stresses of the
// maximum add (kind 1) and subtract (kind 2) the two, kind 0 is the
// dynamics alone.
TEST_F(YeldenChain, WithTheSecondStaticStageTheStressesAddAndSubtractTheWeightsMoment)
{
    Size.Qmat = 0.8f;
    SetPipeData(*dynamic_cast<TPipe*>(Run->GetSection(0)->Segment), Size);
    const double F = 0.5;
    StepForce(static_cast<float>(F));
    Pipeline.LogDDyn = 0.0f;
    Pipeline.uStaDyn = 6;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
    TResDyn r(Base(), &Document);
    const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
    const double W = Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4)) / ro;
    const double staticMoment = Size.Qmat * L * L / 2, dynamicMoment = 2 * F * L;
    auto anchorStress = [&](int kind) {
        EXPECT_TRUE(r.ReadStresses(TResultSelector{StressItems, 1001, kind, 0}));
        return r.RunResults.at(0).Elements.at(0).StartStress;
    };
    const std::vector<std::pair<int, double>> expected{{0, dynamicMoment / W / 1000.0},
                                                       {1, (staticMoment + dynamicMoment) / W / 1000.0},
                                                       {2, std::fabs(staticMoment - dynamicMoment) / W / 1000.0}};
    for (const auto& [kind, stress] : expected)
        EXPECT_NEAR(stress, anchorStress(kind), 3e-3 * (staticMoment + dynamicMoment) / W / 1000.0) << kind;
    char caption[ItemNameSize];
    EXPECT_STREQ("Статика + динамика. Максимум", r.GetStressItemName(TResultSelector{StressItems, 1001, 1, 0}, caption, true));
}

// Velocities and accelerations of the undamped step response, by modes and
// by the full equations: the tip's largest speed F / k omega, its largest
// acceleration F / M, a quarter period in the speed F / k omega sin(omega t).
TEST_F(YeldenChain, VelocitiesAndAccelerationsOfAStepForceFollowTheOscillator)
{
    const double F = 3.0, k = Stiffness(), omega = std::sqrt(k / M);
    StepForce(static_cast<float>(F));
    Pipeline.LogDDyn = 0.0f;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    for (const std::int32_t method : {0, 1}) {
        Pipeline.MetDyn = method;
        ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
        TResDyn r(Base(), &Document);
        auto tipZ = [&](bool velocity, int item) {
            EXPECT_TRUE(velocity ? r.ReadVelocities(TResultSelector{0, item, -1, 0}) : r.ReadAccelerations(TResultSelector{0, item, -1, 0}));
            return r.RunResults.at(0).SecondValues.at(1).Values[2] / 1000.0;
        };
        const double vMax = F / k * omega;
        EXPECT_NEAR(vMax, tipZ(true, 1001), 2e-3 * vMax) << method;
        EXPECT_NEAR(F / M, tipZ(false, 1001), 2e-3 * F / M) << method;
        const double t = 0.02;
        EXPECT_NEAR(vMax * std::sin(omega * t), tipZ(true, 20), 5e-3 * vMax) << method;
        EXPECT_NEAR(F / M * std::cos(omega * t), tipZ(false, 20), 5e-3 * F / M) << method;
    }
}

// A force ramped slowly onto the massless middle and held, damped: by modes
// the static part the tip's mode leaves comes in, so both points settle at
// the cantilever's static deflections under a load at a = L / 2,
// F a^3 / 3EI + F a / GAs and F a^2 (3L - a) / 6EI + F a / GAs, as by the
// full equations.
TEST_F(YeldenMiddle, ALoadOnAMasslessPointGetsItsStaticPartByModes)
{
    const double F = 3.0, a = L / 2;
    auto* action = new TDynAffect;
    action->Init(DynForceProjections);
    action->AppendPoint({0.0f, 0.0f, 0.0f, 0.0f});
    action->AppendPoint({2.0f, 0.0f, 0.0f, static_cast<float>(F)});
    action->AppendPoint({100.0f, 0.0f, 0.0f, static_cast<float>(F)});
    Pipeline.DynAffects.Append(action);
    auto* load = new TDyn();
    load->ActionNumber = 1;
    Run->GetSection(1)->Elements.Append(load);
    load->AttachToSection(Run->GetSection(1));
    Pipeline.TimeDyn = 8.0f;
    Pipeline.DelTimeDyn = 0.002f;
    Pipeline.LogDDyn = 1.0f;
    const double ro = Size.D / 2000.0, ri = ro - Size.S / 1000.0;
    const double EI = Size.E * 1000.0 * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double GAs = Size.E * 1000.0 / (2 * (1 + Size.Nu)) * Pi * (ro * ro - ri * ri) / 2;
    const double middle = F * a * a * a / (3 * EI) + F * a / GAs, tip = F * a * a * (3 * L - a) / (6 * EI) + F * a / GAs;
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    for (const std::int32_t method : {0, 1}) {
        Pipeline.MetDyn = method;
        // Rayleigh damping of about the same ratio for the full equations.
        Pipeline.AlfaD = static_cast<float>(2 * 0.16 * std::sqrt(Stiffness() / M));
        ASSERT_EQ(SolverNormalEnd, RunDynamic()) << Log();
        TResDyn r(Base(), &Document);
        ASSERT_TRUE(r.ReadDisplacements(TResultSelector{0, 4000, -1, 0}));
        const auto& points = r.RunResults.at(0).Displacements;
        EXPECT_NEAR(1000 * middle, points.at(1).Values[2], 5e-3 * 1000 * middle) << method;
        EXPECT_NEAR(1000 * tip, points.at(2).Values[2], 5e-3 * 1000 * tip) << method;
    }
}

TEST_F(YeldenPoints, IntermediatePointsAreNodesOfTheLegsPipe)
{
    // The force history at the first inner section as well as at the tip:
    // first with a pipe per section, then with the inner sections as points
    // on one pipe.
    AddPointMasses(*Run, 0.5f);
    StepForce(3.0f);
    Run->GetSection(1)->GetOrCreateDyn()->ActionNumber = 1;
    Pipeline.TimeDyn = 0.2f;
    auto results = [&] {
        EXPECT_EQ(SolverNormalEnd, RunModal(4)) << Log();
        EXPECT_EQ(SolverNormalEnd, RunDynamic()) << Log();
        TResDyn r(Base(), &Document);
        std::vector<float> out;
        // A step on the way and the maximum over the history.
        for (int item : {100, 201}) {
            const std::vector<float> values = ResultValues(r, {0, item, -1, 0}, {1, item, -1, 0}, {3, item, -1, 0});
            out.insert(out.end(), values.begin(), values.end());
        }
        return out;
    };
    const std::vector<float> apart = results();
    MergeIntoOneLeg(*Run);
    ASSERT_TRUE(Run->IsIntermediateAt(1) && Run->IsIntermediateAt(2));
    ExpectSameValues(apart, results(), "history");
}
