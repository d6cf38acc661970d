// The eigen solver on frames in plain numbers against closed forms of
// Euler-Bernoulli beams and of a mass on a spring.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FrameModes.h"
#include "FrameSolver.h"

namespace {
constexpr double E = 2.0e8; // kN/m^2
constexpr double D = 0.219, S = 0.008;
constexpr double Pi = std::numbers::pi;

double EI()
{
    return E * TubeSection(D, S).I;
}

// n beams along x from 0 to L.
TFrameModel Line(double L, int n)
{
    TFrameModel model;
    for (int i = 0; i <= n; ++i)
        model.AddNode({L * i / n, 0, 0});
    for (int i = 0; i < n; ++i) {
        TFrameBeam b;
        b.Node1 = i;
        b.Node2 = i + 1;
        b.Outer = D;
        b.Wall = S;
        b.E = E;
        model.Beams.push_back(b);
    }
    return model;
}

TFrameSupport Held(int node, std::array<bool, 6> rigid)
{
    TFrameSupport s;
    s.Node = node;
    s.Rigid = rigid;
    return s;
}

// Every node the same mass in the directions given (0..2).
std::vector<double> Masses(const TFrameModel& model, double m, std::initializer_list<int> directions)
{
    std::vector<double> mass(6 * model.Nodes.size(), 0.0);
    for (std::size_t i = 0; i < model.Nodes.size(); ++i)
        for (int d : directions)
            mass[6 * i + static_cast<std::size_t>(d)] = m;
    return mass;
}

// G A_s of the tube (half its area carries the shear).
double ShearStiffness()
{
    return E / 2.6 * TubeSection(D, S).ShearArea;
}

// The sine mode j of a simply supported shear beam without rotary inertia.
double SineModeFactor(double L, int j)
{
    const double k = j * Pi / L;
    return 1 / std::sqrt(1 + k * k * EI() / ShearStiffness());
}

double Hz(double omega2)
{
    return FrequencyOf(omega2);
}

TModeRequest Lowest(int count)
{
    TModeRequest r;
    r.Count = count;
    return r;
}

// Simply supported beam: ends held in translation and in torsion, masses
// m L / (n + 1)... lumped on the n - 1 inner nodes in Z.
TFrameModel SimplySupported(double L, int n)
{
    TFrameModel model = Line(L, n);
    model.Supports.push_back(Held(0, {true, true, true, true, false, false}));
    model.Supports.push_back(Held(n, {false, true, true, false, false, false}));
    return model;
}
} // namespace

TEST(FrameModes, AMassOnASpring)
{
    // One node held everywhere but in Z, where a spring carries it.
    TFrameModel model;
    model.AddNode({0, 0, 0});
    TFrameSupport s = Held(0, {true, true, false, true, true, true});
    s.Stiff[2] = 2500.0; // kN/m
    model.Supports.push_back(s);
    std::vector<double> mass(6, 0.0);
    mass[2] = 4.0; // t
    const TFrameModes modes = SolveFrameModes(FrameStiffness(model), mass, Lowest(1));
    ASSERT_EQ(1u, modes.Omega2.size());
    EXPECT_NEAR(std::sqrt(2500.0 / 4.0) / (2 * Pi), Hz(modes.Omega2[0]), 1e-9);
    // Normalised to the mass: 4 phi^2 = 1.
    EXPECT_NEAR(0.5, std::fabs(modes.Shapes[0][2]), 1e-9);
    // A shift right on the frequency still finds it.
    TModeRequest onIt = Lowest(1);
    onIt.Shift = 2500.0 / 4.0;
    const TFrameModes again = SolveFrameModes(FrameStiffness(model), mass, onIt);
    ASSERT_EQ(1u, again.Omega2.size());
    EXPECT_NEAR(625.0, again.Omega2[0], 1e-6);
}

TEST(FrameModes, ATipMassOnAMasslessCantilever)
{
    const double L = 6.0, m = 0.8;
    TFrameModel model = Line(L, 8);
    model.Supports.push_back(Held(0, {true, true, true, true, true, true}));
    std::vector<double> mass(6 * model.Nodes.size(), 0.0);
    mass[6 * 8 + 1] = mass[6 * 8 + 2] = m;
    const TFrameModes modes = SolveFrameModes(FrameStiffness(model), mass, Lowest(2));
    ASSERT_EQ(2u, modes.Omega2.size());
    // Euler-Bernoulli, and exactly the tip flexibility with the tube's shear
    // term, which lowers it by about a thousandth.
    const double bending = std::sqrt(3 * EI() / (m * L * L * L)) / (2 * Pi);
    const double flexibility = L * L * L / (3 * EI()) + L / (ShearStiffness());
    const double shear = std::sqrt(1 / (m * flexibility)) / (2 * Pi);
    for (double omega2 : modes.Omega2) {
        EXPECT_NEAR(bending, Hz(omega2), 5e-3 * bending);
        EXPECT_NEAR(shear, Hz(omega2), 1e-9 * shear);
    }
    // The rest of the beam follows the cubic of a tip load: the middle
    // moves 5/16 of the tip.
    for (const std::vector<double>& phi : modes.Shapes) {
        const int d = std::fabs(phi[6 * 8 + 1]) > std::fabs(phi[6 * 8 + 2]) ? 1 : 2;
        EXPECT_NEAR(5.0 / 16.0, phi[6 * 4 + d] / phi[6 * 8 + d], 2e-3);
    }
}

TEST(FrameModes, DistributedMassTendsToTheContinuousBeams)
{
    const double L = 10.0, mu = 0.05; // t/m
    const double base = std::sqrt(EI() / (mu * std::pow(L, 4)));
    struct TCase {
        bool Cantilever;
        int N;
        int Mode;
        double Coefficient; // f = c sqrt(EI / (mu L^4))
    };
    // Euler-Bernoulli; the sine modes with the shear of the tube, the
    // cantilever's first modes without (below 0.5 % there).
    // Lumped points: n per span, an end point takes half its share.
    const TCase cases[] = {
        {true, 20, 0, 1.875104 * 1.875104 / (2 * Pi)},
        {true, 40, 1, 4.694091 * 4.694091 / (2 * Pi)},
        {false, 20, 0, Pi / 2},
        {false, 20, 1, 4 * Pi / 2},
        {false, 40, 2, 9 * Pi / 2},
    };
    for (const TCase& c : cases) {
        TFrameModel model = c.Cantilever ? Line(L, c.N) : SimplySupported(L, c.N);
        if (c.Cantilever)
            model.Supports.push_back(Held(0, {true, true, true, true, true, true}));
        std::vector<double> mass = Masses(model, mu * L / c.N, {2});
        mass[2] = 0.0;
        mass[6 * static_cast<std::size_t>(c.N) + 2] *= c.Cantilever ? 0.5 : 0.0;
        const TFrameModes modes = SolveFrameModes(FrameStiffness(model), mass, Lowest(c.Mode + 1));
        ASSERT_EQ(static_cast<std::size_t>(c.Mode + 1), modes.Omega2.size());
        const double expected = c.Coefficient * base * (c.Cantilever ? 1.0 : SineModeFactor(L, c.Mode + 1));
        EXPECT_NEAR(expected, Hz(modes.Omega2[static_cast<std::size_t>(c.Mode)]), 0.01 * expected)
            << (c.Cantilever ? "cantilever" : "simply supported") << " n " << c.N << " mode " << c.Mode + 1;
    }
}

TEST(FrameModes, LanczosOnManyMassesAgreesWithTheSineModes)
{
    // 2 x 399 massed DOF: past the dense solution, so the Lanczos iteration
    // finds them, each twice (Y and Z bend alike).
    const double L = 12.0, mu = 0.05;
    const int n = 400;
    TFrameModel model = SimplySupported(L, n);
    std::vector<double> mass = Masses(model, mu * L / n, {1, 2});
    for (int d : {1, 2}) {
        mass[static_cast<std::size_t>(d)] = 0.0;
        mass[6 * n + static_cast<std::size_t>(d)] = 0.0;
    }
    TModeRequest request = Lowest(6);
    request.Tolerance = 1e-9;
    const TFrameModes modes = SolveFrameModes(FrameStiffness(model), mass, request);
    ASSERT_EQ(6u, modes.Omega2.size());
    const double base = std::sqrt(EI() / (mu * std::pow(L, 4)));
    const Eigen::SparseMatrix<double> K = FrameStiffness(model);
    for (std::size_t k = 0; k < 6; ++k) {
        const double j = static_cast<double>(k / 2 + 1);
        const double expected = j * j * Pi / 2 * base * SineModeFactor(L, static_cast<int>(j));
        EXPECT_NEAR(expected, Hz(modes.Omega2[k]), 1e-3 * expected) << "mode " << k + 1;
        // Mass-normalised and K-orthogonal: phi' K phi = omega^2.
        const Eigen::Map<const Eigen::VectorXd> phi(modes.Shapes[k].data(), static_cast<Eigen::Index>(modes.Shapes[k].size()));
        double mm = 0.0;
        for (std::size_t i = 0; i < mass.size(); ++i)
            mm += mass[i] * modes.Shapes[k][i] * modes.Shapes[k][i];
        EXPECT_NEAR(1.0, mm, 1e-8);
        EXPECT_NEAR(modes.Omega2[k], phi.dot(K * phi), 1e-6 * modes.Omega2[k]);
    }
}

TEST(FrameModes, ARangeAroundAShiftGivesTheModesInside)
{
    const double L = 10.0, mu = 0.05;
    const int n = 20;
    TFrameModel model = SimplySupported(L, n);
    std::vector<double> mass = Masses(model, mu * L / n, {2});
    mass[2] = mass[6 * n + 2] = 0.0;
    const TFrameModes all = SolveFrameModes(FrameStiffness(model), mass, Lowest(5));
    ASSERT_EQ(5u, all.Omega2.size());
    // Between modes 2 and 4 with the shift at mode 3: modes 2, 3, 4 only.
    TModeRequest r;
    r.Lowest = 0.99 * all.Omega2[1];
    r.Highest = 1.01 * all.Omega2[3];
    r.Shift = all.Omega2[2] * 1.001;
    const TFrameModes inside = SolveFrameModes(FrameStiffness(model), mass, r);
    ASSERT_EQ(3u, inside.Omega2.size());
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(all.Omega2[k + 1], inside.Omega2[k], 1e-8 * all.Omega2[k + 1]);
    // A count with the range: the nearest the shift of those inside.
    r.Count = 1;
    const TFrameModes one = SolveFrameModes(FrameStiffness(model), mass, r);
    ASSERT_EQ(1u, one.Omega2.size());
    EXPECT_NEAR(all.Omega2[2], one.Omega2[0], 1e-8 * all.Omega2[2]);
}

TEST(FrameModes, AFreeFrameOrNoMassIsRefused)
{
    const TFrameModel free = Line(4.0, 4);
    EXPECT_THROW(SolveFrameModes(FrameStiffness(free), Masses(free, 1.0, {0, 1, 2}), Lowest(3)), EFrameMechanism);
    TFrameModel held = Line(4.0, 4);
    held.Supports.push_back(Held(0, {true, true, true, true, true, true}));
    EXPECT_THROW(SolveFrameModes(FrameStiffness(held), std::vector<double>(30, 0.0), Lowest(3)), EModalFailure);
}
