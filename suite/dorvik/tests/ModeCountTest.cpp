// How many modes a modal run finds: the number asked for, when the model has
// as many free massed dynamic DOF, and all of them, with the reason said,
// when its supports leave it fewer.
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "DorvikChain.h"
#include "DynLib.h"
#include "Mass.h"
#include "Node.h"
#include "SolverRunner.h"

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double Gravity = 9.81;

struct TTube {
    double EI, EA, GAs;
};

TTube TubeOf(const TPipeSize& s)
{
    const double ro = s.D / 2000.0, ri = ro - s.S / 1000.0;
    const double E = s.E * 1000.0, A = Pi * (ro * ro - ri * ri);
    return {E * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4)), E * A, E / (2 * (1 + s.Nu)) * A / 2};
}

std::vector<CVector3D> Pieces(double L, int n)
{
    std::vector<CVector3D> points;
    for (int i = 0; i <= n; ++i)
        points.emplace_back(static_cast<float>(1000 * L * i / n), 0.0f, 0.0f);
    return points;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// A clamped pipe of 10 m with dynamic points across it (Y and Z) at every
// inner section: the first five modes are the bending pairs of
// the cantilever, 1, 1, 2, 2, 3. Forty pieces are solved whole,
// a hundred and sixty (321 massed DOF) by Lanczos.
class FiveModes : public DorvikChain, public testing::WithParamInterface<int> {};

TEST_P(FiveModes, AskedForFiveModesACantileverWithEnoughFreeDofsFindsFive)
{
    const int pieces = GetParam();
    TPipeSize size;
    size.Qmat = 0.6f;
    const double L = 10.0;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(L, pieces), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    for (int i = 1; i < pieces; ++i) {
        TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
        point->Switches[1] = point->Switches[2] = 1;
    }
    // The window's defaults: no band, no shift; only the count given.
    ASSERT_EQ(SolverNormalEnd, RunModal(5)) << Log();
    const std::string data = ReadText(Base() + ".dat");
    EXPECT_NE(std::string::npos, data.find("cForm,5\n"));
    for (const char* key : {"MinFre", "MaxFre", "Shift,"})
        EXPECT_EQ(std::string::npos, data.find(key)) << key;
    EXPECT_TRUE(Monitor.Logged("Найдено частот: 5")) << Log();
    EXPECT_FALSE(Monitor.Logged("Задано частот")) << Log();

    const auto modes = Modes();
    ASSERT_EQ(5, modes->GetModeCount());
    const TTube t = TubeOf(size);
    const double mu = size.Qmat / Gravity;
    const double betaL[] = {1.8751040687, 1.8751040687, 4.6940911330, 4.6940911330, 7.8547574382};
    for (int k = 0; k < 5; ++k) {
        // Euler-Bernoulli, lowered by the tube's shear at the mode's wave
        // number (1 % at the third mode).
        const double beta = betaL[k] / L;
        const double hz = beta * beta * std::sqrt(t.EI / mu) / std::sqrt(1 + beta * beta * t.EI / t.GAs) / (2 * Pi);
        EXPECT_NEAR(hz, modes->GetFrequency(k), 0.005 * hz) << "mode " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(WholeAndLanczos, FiveModes, testing::Values(40, 160));

TEST_F(DorvikChain, AModelWithFewerFreeDofsThanAskedGivesThemAllAndSaysWhy)
{
    // As in the example project: anchors hold every node, so of the nine
    // dynamic DOF only the three of the middle point move. A massless pipe
    // of 2a clamped at both ends with a mass m in its middle: across it
    // 1 / (L^3 / 192 EI + L / 4 GAs), along it 2 EA / a.
    TPipeSize size;
    const double a = 3.0, m = 0.5;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, Pieces(2 * a, 2), size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    TDynLib* point = run->GetSection(1)->GetOrCreateDynLib();
    for (int d = 0; d < 3; ++d)
        point->Switches[d] = 1;
    run->GetSection(1)->GetOrCreateMass()->MassM = static_cast<float>(m);
    ASSERT_EQ(SolverNormalEnd, RunModal(5)) << Log();
    EXPECT_TRUE(Monitor.Logged("Динамических степеней свободы: 9, из них незакреплённых с массой: 3")) << Log();
    EXPECT_TRUE(Monitor.Logged("Найдено частот: 3")) << Log();
    EXPECT_TRUE(Monitor.Logged("у модели только 3 незакреплённых динамических степеней свободы")) << Log();

    const auto modes = Modes();
    EXPECT_EQ(9, modes->DofCount);
    ASSERT_EQ(3, modes->GetModeCount());
    const TTube t = TubeOf(size);
    const double L = 2 * a;
    const double across = std::sqrt(1 / (m * (L * L * L / (192 * t.EI) + L / (4 * t.GAs)))) / (2 * Pi);
    const double along = std::sqrt(2 * t.EA / (a * m)) / (2 * Pi);
    EXPECT_NEAR(across, modes->GetFrequency(0), 1e-4 * across);
    EXPECT_NEAR(across, modes->GetFrequency(1), 1e-4 * across);
    EXPECT_NEAR(along, modes->GetFrequency(2), 1e-4 * along);
}
