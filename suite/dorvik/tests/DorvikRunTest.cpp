// The modal chain: a pipeline written as the data file of a modal run,
// solved by Dorvik through the program's runner, and read back by the
// program's modal results, against closed forms of beams with lumped masses.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "CommonOpor.h"
#include "DorvikChain.h"
#include "DynLib.h"
#include "Elbow.h"
#include "LinksOpor.h"
#include "Mass.h"
#include "Power.h"
#include "Result.h"
#include "ResultFiles.h"
#include "SolverRunner.h"
#include "SlideOpor.h"
#include "SupportLink.h"

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double Gravity = 9.81;

struct TBeam {
    double EI, GAs;
};

TBeam BeamOf(const TPipeSize& s)
{
    const double ro = s.D / 2000.0, ri = ro - s.S / 1000.0;
    const double E = s.E * 1000.0;
    return {E * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4)), E / (2 * (1 + s.Nu)) * Pi * (ro * ro - ri * ri) / 2};
}

// n equal pieces along x, L metres.
std::vector<CVector3D> Pieces(double L, int n)
{
    std::vector<CVector3D> points;
    for (int i = 0; i <= n; ++i)
        points.emplace_back(static_cast<float>(1000 * L * i / n), 0.0f, 0.0f);
    return points;
}

// The direction (0..2) in which the mode moves a mass node most.
int Dominant(const TResFreq& modes, std::size_t node)
{
    const TDynamicDofValues& v = modes.GetModeValues();
    int best = 0;
    for (int d = 1; d < 3; ++d)
        if (std::fabs(v.Nodes[d][node]) > std::fabs(v.Nodes[best][node]))
            best = d;
    return best;
}

// Sum over every dynamic DOF of mass times the squared mode value.
double ModalMass(const TResFreq& modes)
{
    double sum = 0.0;
    const TDynamicDofValues& m = modes.GetMasses();
    const TDynamicDofValues& v = modes.GetModeValues();
    for (int d = 0; d < 6; ++d) {
        for (std::size_t i = 0; i < m.Nodes[d].size(); ++i)
            sum += m.Nodes[d][i] * v.Nodes[d][i] * v.Nodes[d][i];
        for (std::size_t r = 0; r < m.Points[d].size(); ++r)
            for (std::size_t k = 0; k < m.Points[d][r].size(); ++k)
                sum += m.Points[d][r][k] * v.Points[d][r][k] * v.Points[d][r][k];
    }
    return sum;
}

std::size_t MassNodeIndex(const TResFreq& modes, std::int32_t number)
{
    const auto& nodes = modes.GetMassNodes();
    return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), number) - nodes.begin());
}
} // namespace

TEST_F(DorvikChain, TipMassOnAMasslessCantilever)
{
    TPipeSize size;
    const double L = 6.0, m = 0.8;
    AddRun(Pipeline, 1, 1, 2, Pieces(L, 2), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(m);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    EXPECT_EQ(4, Monitor.Ranges.front());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Monitor.Positions);
    EXPECT_TRUE(Exists(".prtf"));

    const auto modes = Modes();
    ASSERT_EQ(2, modes->GetModeCount());
    EXPECT_EQ(202505, modes->Version);
    EXPECT_EQ(6, modes->DofCount);
    const TBeam b = BeamOf(size);
    const double bending = std::sqrt(3 * b.EI / (m * L * L * L)) / (2 * Pi);
    const double withShear = 1 / std::sqrt(m * (L * L * L / (3 * b.EI) + L / b.GAs)) / (2 * Pi);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(bending, modes->GetFrequency(k), 5e-3 * bending);
        EXPECT_NEAR(withShear, modes->GetFrequency(k), 1e-5 * withShear);
    }
    float total[6];
    modes->GetTotalMass(total);
    for (int d = 0; d < 6; ++d)
        EXPECT_NEAR(d < 3 ? m : 0.0, total[d], 1e-6) << d;

    // The shape the view draws: held at the anchor, the tip 1 / sqrt(m)
    // across the pipe, the middle point half of it (no dynamic point there).
    CResult shape(&Document);
    ASSERT_TRUE(modes->FillModeShape(0, shape));
    const auto& points = shape.RunResults.at(0).Displacements;
    ASSERT_EQ(3u, points.size());
    const float* tip = points[2].Values;
    EXPECT_NEAR(1 / std::sqrt(m), std::hypot(tip[1], tip[2]), 1e-5);
    EXPECT_NEAR(0.0f, tip[0], 1e-6);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(0.0f, points[0].Values[d]);
        EXPECT_NEAR(0.5f * tip[d], points[1].Values[d], 1e-6);
    }
    EXPECT_NEAR(1.0, ModalMass(*modes), 1e-5);
}

TEST_F(DorvikChain, DistributedMassOnACantileverWithEveryDofRule)
{
    // Dynamic points with the Z flag alone; the tip's mass element only an
    // inertia about Y, the anchor's node no mass element. In Y the pipe's
    // mass then lumps on the two nodes, so Y is a tip mass of half the pipe,
    // and Z tends to the continuous cantilever.
    TPipeSize size;
    size.Qmat = 0.6f;
    const double L = 10.0, inertia = 1e-6;
    const int n = 20;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(L, n), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    for (int i = 1; i < n; ++i)
        run->GetSection(i)->GetOrCreateDynLib()->Switches[2] = 1;
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassI2 = static_cast<float>(inertia);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();

    const auto modes = Modes();
    // 3 + 3 + 1 (RY at the tip) + 19.
    EXPECT_EQ(26, modes->DofCount);
    ASSERT_EQ(2, modes->GetModeCount());
    const double mu = size.Qmat / Gravity;
    float total[6];
    modes->GetTotalMass(total);
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(mu * L, total[d], 1e-5 * mu * L) << d;
    EXPECT_NEAR(inertia, total[4], 1e-9);
    EXPECT_EQ(0.0f, total[3]);
    EXPECT_EQ(0.0f, total[5]);

    const TBeam b = BeamOf(size);
    const std::size_t tip = MassNodeIndex(*modes, 2);
    const double tipMass = 1 / std::sqrt((mu * L / 2) * (L * L * L / (3 * b.EI) + L / b.GAs)) / (2 * Pi);
    const double continuous = 1.875104 * 1.875104 / (2 * Pi) * std::sqrt(b.EI / (mu * std::pow(L, 4)));
    CResult shape(&Document);
    bool sawY = false, sawZ = false;
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(modes->FillModeShape(k, shape));
        EXPECT_NEAR(1.0, ModalMass(*modes), 1e-4) << k;
        if (Dominant(*modes, tip) == 1) {
            sawY = true;
            EXPECT_NEAR(tipMass, modes->GetFrequency(k), 1e-5 * tipMass);
        } else {
            sawZ = true;
            EXPECT_NEAR(continuous, modes->GetFrequency(k), 0.01 * continuous);
            // Half way out the first cantilever mode has 0.338 of the tip.
            const auto& points = shape.RunResults.at(0).Displacements;
            const auto shapeAt = [](double x) {
                const double beta = 1.875104, s = 0.734096;
                return std::cosh(beta * x) - std::cos(beta * x) - s * (std::sinh(beta * x) - std::sin(beta * x));
            };
            EXPECT_NEAR(shapeAt(0.5) / shapeAt(1.0), points[n / 2].Values[2] / points[n].Values[2], 0.01);
        }
    }
    EXPECT_TRUE(sawY && sawZ);
}

TEST_F(DorvikChain, AnElbowsWeightLumpsAlongItsArc)
{
    // Legs of 1 m along x and y with a 90 degree elbow between, a dynamic
    // point at the elbow's middle: by symmetry half the weight over g goes
    // to it, a quarter to each node.
    TPipeSize size;
    size.Qmat = 0.8f;
    const double R = 0.305, Lleg = 1.0;
    const float r_mm = static_cast<float>(R * 1000);
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1000 - r_mm, 0, 0}, {1000, r_mm, 0}, {1000, 1000, 0}}, size);
    auto* elbow = new TElbow();
    SetPipeData(*elbow, size);
    elbow->R = r_mm;
    elbow->MiddleSection.Increment = CVector3D(r_mm, 0, 0);
    delete run->GetSection(1)->Segment;
    run->GetSection(1)->Segment = elbow;
    run->GetSection(1)->RelinkElements();
    run->GetSection(2)->Increment = CVector3D(0, r_mm, 0);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    TDynLib* middle = elbow->GetMiddleSection()->GetOrCreateDynLib();
    for (int d = 0; d < 3; ++d)
        middle->Switches[d] = 1;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const auto modes = Modes();
    EXPECT_EQ(9, modes->DofCount);
    const double length = 2 * (Lleg - R) + Pi * R / 2;
    // The arc in chords: its length a little short of the arc's.
    const double mass = size.Qmat / Gravity * length;
    const TDynamicDofValues& m = modes->GetMasses();
    ASSERT_EQ(1u, m.Points[0].at(0).size());
    for (int d = 0; d < 3; ++d) {
        EXPECT_NEAR(mass / 2, m.Points[d][0][0], 2e-3 * mass) << d;
        EXPECT_NEAR(mass / 4, m.Nodes[d][MassNodeIndex(*modes, 2)], 1e-3 * mass) << d;
    }
    float total[6];
    modes->GetTotalMass(total);
    EXPECT_NEAR(mass, total[2], 2e-3 * mass);
    // The elbow's middle moves in the mode the view draws.
    CResult shape(&Document);
    ASSERT_TRUE(modes->FillModeShape(0, shape));
    const auto& points = shape.RunResults.at(0).Displacements;
    const std::int32_t at = ResultPointOfSignedSection(*run, ~1);
    ASSERT_LT(static_cast<std::size_t>(at), points.size());
    EXPECT_NE(0.0f, std::hypot(points[static_cast<std::size_t>(at)].Values[0], points[static_cast<std::size_t>(at)].Values[1],
                               points[static_cast<std::size_t>(at)].Values[2]));
}

TEST_F(DorvikChain, SimplySupportedBeamOnLumpedPoints)
{
    TPipeSize size;
    size.Qmat = 0.6f;
    const double L = 12.0;
    const int n = 24;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(L, n), size);
    // A pin that holds the torsion too, and a roller.
    TCommonOpor* pin = Pipeline.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    for (int d : {0, 1, 2, 3})
        pin->Stiffness.At(0).Values[d] = 1.0f;
    TCommonOpor* roller = Pipeline.GetOrCreateNode(2)->GetOrCreateCommonOpor();
    for (int d : {1, 2})
        roller->Stiffness.At(0).Values[d] = 1.0f;
    for (int i = 1; i < n; ++i) {
        TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
        point->Switches[1] = point->Switches[2] = 1;
    }
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const auto modes = Modes();
    ASSERT_EQ(2, modes->GetModeCount());
    const TBeam b = BeamOf(size);
    const double mu = size.Qmat / Gravity;
    // Euler-Bernoulli's first mode, lowered by the tube's shear.
    const double k = Pi / L;
    const double expected = Pi / 2 * std::sqrt(b.EI / (mu * std::pow(L, 4))) / std::sqrt(1 + k * k * b.EI / b.GAs);
    for (int m = 0; m < 2; ++m)
        EXPECT_NEAR(expected, modes->GetFrequency(m), 0.01 * expected);
    // The held DOF: zero in every mode.
    ASSERT_TRUE(modes->ReadMode(0));
    const std::size_t first = MassNodeIndex(*modes, 1);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(0.0f, modes->GetModeValues().Nodes[d][first]) << d;
}

TEST_F(DorvikChain, TheFrictionOptionKeepsTheStaticContactState)
{
    // A cantilever whose tip rests on a one-way support: weighed down it
    // stays on it, lifted by a force it leaves it; option 0 holds it both
    // ways in either case.
    struct TCase {
        const char* Option;
        double Force; // kN, upwards
        bool Propped;
    };
    const TCase cases[] = {{"0", 0.0, true}, {"0", 50.0, true}, {"1", 0.0, true}, {"1", 50.0, false}};
    TPipeSize size;
    size.Qmat = 0.6f;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(6.0, 6), size);
    for (int i = 1; i < 6; ++i) {
        TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
        point->Switches[1] = point->Switches[2] = 1;
    }
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    TLinksOpor* rest = Pipeline.GetOrCreateNode(2)->GetOrCreateLinksOpor();
    rest->Links[2].Type = LinkTypeRigid;
    rest->Links[2].Oneway = 1;
    TPower* force = Pipeline.GetOrCreateNode(2)->GetOrCreatePower();
    for (const TCase& c : cases) {
        force->Values.At(0).Values[2] = static_cast<float>(c.Force);
        ASSERT_EQ(SolverNormalEnd, RunModal(2, {c.Option})) << c.Option << " " << c.Force;
        const auto modes = Modes();
        ASSERT_EQ(2, modes->GetModeCount());
        // Free, Y and Z bend alike; propped, Z is far stiffer than Y.
        const double ratio = modes->GetFrequency(1) / modes->GetFrequency(0);
        if (c.Propped)
            EXPECT_GT(ratio, 2.0) << c.Option << " " << c.Force;
        else
            EXPECT_NEAR(1.0, ratio, 1e-4) << c.Option << " " << c.Force;
    }
}

TEST_F(DorvikChain, ARangeInEitherUnitGivesTheModesInside)
{
    TPipeSize size;
    size.Qmat = 0.6f;
    const int n = 20;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(10.0, n), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    for (int i = 1; i < n; ++i)
        run->GetSection(i)->GetOrCreateDynLib()->Switches[2] = 1;
    ASSERT_EQ(SolverNormalEnd, RunModal(4)) << Log();
    std::vector<float> all;
    {
        const auto modes = Modes();
        ASSERT_EQ(4, modes->GetModeCount());
        for (int k = 0; k < 4; ++k)
            all.push_back(modes->GetFrequency(k));
    }
    // Modes 2 and 3 only, the bounds given in Hz and in rad/s.
    for (int unit : {1, 0}) {
        const float scale = unit == 1 ? 1.0f : static_cast<float>(2 * Pi);
        Pipeline.EdIzmFreq = unit;
        Pipeline.MinFre = 0.99f * all[1] * scale;
        Pipeline.MaxFre = 1.01f * all[2] * scale;
        ASSERT_EQ(SolverNormalEnd, RunModal(0)) << unit;
        const auto modes = Modes();
        ASSERT_EQ(2, modes->GetModeCount()) << unit;
        EXPECT_NEAR(all[1], modes->GetFrequency(0), 1e-5 * all[1]);
        EXPECT_NEAR(all[2], modes->GetFrequency(1), 1e-5 * all[2]);
    }
}

TEST_F(DorvikChain, TheHiddenMassesRunTakesTheModesOfItsCommandLine)
{
    TPipeSize size;
    size.Qmat = 0.6f;
    AddRun(Pipeline, 1, 1, 2, Pieces(6.0, 3), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    // Neither cForm nor a range: the run with the option alone is refused,
    // the hidden run's "100 0" finds what the model has (N - 1 at most).
    EXPECT_EQ(2u, RunModal(0, {"0"}));
    EXPECT_TRUE(Monitor.Logged("Не задан ни диапазон, ни число определяемых частот"));
    EXPECT_FALSE(Exists(".hfr"));
    ASSERT_EQ(SolverNormalEnd, RunModal(0, {"100", "0"})) << Log();
    TResFreq masses(Base(), &Document);
    ASSERT_TRUE(masses.ReadHeader(false));
    EXPECT_EQ(0, masses.GetModeCount());
    float total[6];
    masses.GetTotalMass(total);
    EXPECT_NEAR(0.6 * 6.0 / Gravity, total[2], 1e-5);
    const auto modes = Modes();
    EXPECT_GE(modes->GetModeCount(), 1);
    EXPECT_LE(modes->GetModeCount(), modes->DofCount - 1);
}

TEST_F(DorvikChain, AFreePipeIsAMechanismNamedByItsPlace)
{
    TPipeSize size;
    size.Qmat = 0.6f;
    AddRun(Pipeline, 1, 1, 2, Pieces(6.0, 3), size);
    EXPECT_EQ(2u, RunModal(2)) << Log();
    ASSERT_FALSE(Monitor.Logs.empty());
    EXPECT_TRUE(Monitor.Logged("участок 1")) << Monitor.Logs.back();
    EXPECT_FALSE(Exists(".hfr"));
}

TEST_F(DorvikChain, ASectionWithoutItsSegmentIsRefused)
{
    TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(6.0, 3), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    delete run->GetSection(1)->Segment;
    run->GetSection(1)->Segment = nullptr;
    EXPECT_EQ(2u, RunModal(2)) << Log();
    EXPECT_TRUE(Monitor.Logged("Участок 1, сечение 1")) << Log();
    EXPECT_FALSE(Exists(".hfr"));
}

TEST_F(DorvikChain, BadInputEndsTheRunWithALogLineAndKeepsThePreviousSet)
{
    TPipeSize size;
    size.Qmat = 0.6f;
    AddRun(Pipeline, 1, 1, 2, Pieces(6.0, 3), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    ASSERT_TRUE(CheckResultSetWhole(2, Base()));

    // "exit" on the input: 999, and the set of the run before stays whole.
    EXPECT_EQ(999 & 0xFF, RunWithInput("exit"));
    EXPECT_NE(std::string::npos, Output.find("Расчёт прерван")) << Output;
    EXPECT_TRUE(CheckResultSetWhole(2, Base()));
    std::filesystem::remove(Base() + ".hfr");

    // Not a data file at all, and no file.
    std::ofstream(Base() + ".dat") << "DATA\nNODES,garbage\n";
    Monitor.KeepRunning = true;
    EXPECT_EQ(2u, RunSolverProcess(Monitor, DORVIK_PROGRAM, {"Dorvik", Base() + ".dat", "0"}));
    EXPECT_TRUE(Monitor.Logged("Ошибка"));
    EXPECT_EQ(2u, RunSolverProcess(Monitor, DORVIK_PROGRAM, {"Dorvik", Base() + ".none", "0"}));
    EXPECT_FALSE(Exists(".hfr"));
    EXPECT_FALSE(Exists(".hfr.tmp"));
}

TEST_F(DorvikChain, IntermediatePointsAreNodesOfTheLegsPipe)
{
    // Masses at the inner sections, a rest at one of them: first with a
    // pipe per section, then with the inner sections as points on one pipe.
    TPipeSize size;
    size.Qmat = 0.6f;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {1500, 0, 0}, {3500, 0, 0}, {6000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    run->GetSection(2)->GetOrCreateSlideOpor()->Oneway = 0;
    AddPointMasses(*run, 0.5f);
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = 0.8f;
    ASSERT_EQ(SolverNormalEnd, RunModal(4)) << Log();
    const std::vector<float> apart = ModeList(*Modes());

    MergeIntoOneLeg(*run);
    ASSERT_TRUE(run->IsIntermediateAt(1) && run->IsIntermediateAt(2));
    ASSERT_EQ(SolverNormalEnd, RunModal(4)) << Log();
    const auto modes = Modes();
    ASSERT_EQ(4, modes->GetModeCount());
    ExpectSameValues(apart, ModeList(*modes), "frequencies and modes");
}

TEST_F(DorvikChain, ShortPiecesAtAnAnchorLeaveAMassBetweenAnchorsItsFrequency)
{
    // A mass at the middle of a 12 m pipe between anchors, with sections
    // 10 and 20 mm from one anchor (as short as an elbow's chords): the
    // spring of the middle, L^3 / 192 EI + L / 4 GAs, against the mass.
    TPipeSize size;
    const double L = 12.0, m = 0.9;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {6000, 0, 0}, {12000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    run->GetSection(3)->GetOrCreateDynLib()->Switches[2] = 1;
    run->GetSection(3)->GetOrCreateMass()->MassM = static_cast<float>(m);
    ASSERT_EQ(SolverNormalEnd, RunModal(1)) << Log();
    const auto modes = Modes();
    ASSERT_EQ(1, modes->GetModeCount());
    const TBeam b = BeamOf(size);
    const double k = 1 / (L * L * L / (192 * b.EI) + L / (4 * b.GAs));
    const double f = std::sqrt(k / m) / (2 * Pi);
    EXPECT_NEAR(f, modes->GetFrequency(0), 1e-4 * f);
}
