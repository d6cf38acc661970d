// A valve's mass in the modal chain: at its middle point with its stem's
// inertia, carried by the cantilever as a rigid body, against the closed
// form of a point mass with rotary inertia on a massless cantilever.
#include <cmath>
#include <numbers>

#include "Armature.h"
#include "DorvikChain.h"
#include "SolverRunner.h"

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double Gravity = 9.81;

// The lowest frequency (Hz) of a mass m with rotary inertia J, c past the
// tip of a cantilever of L (EI, GAs), joined to it rigidly: the largest
// eigenvalue of F M, F the flexibility of the mass point for a force and a
// moment there, M = diag(m, J).
double LowestFrequency(double L, double c, double EI, double GAs, double m, double J)
{
    const double f11 = L * L * L / (3 * EI) + L / GAs + c * L * L / EI + c * c * L / EI;
    const double f12 = L * L / (2 * EI) + c * L / EI;
    const double f22 = L / EI;
    const double trace = f11 * m + f22 * J;
    const double det = m * J * (f11 * f22 - f12 * f12);
    const double lambda = (trace + std::sqrt(trace * trace - 4 * det)) / 2;
    return 1 / std::sqrt(lambda) / (2 * Pi);
}
} // namespace

TEST_F(DorvikChain, ValveMassSitsAtItsMiddlePointWithTheStemsInertia)
{
    const TValveCase c;
    AddValveCantilever(Pipeline, c);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const auto modes = Modes();
    ASSERT_EQ(2, modes->GetModeCount());

    const double ro = 0.1095, ri = ro - 0.008, E = 2.0e8;
    const double EI = E * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double GAs = E / 2.6 * Pi * (ro * ro - ri * ri) / 2;
    const double m = c.Total() / Gravity, stem = c.Wstok / Gravity;
    // The stem's inertia about the middle point: about Y from its height,
    // about Z from its offset across the pipe.
    const double vertical = LowestFrequency(c.L, c.a / 2, EI, GAs, m, stem * c.StemZ * c.StemZ);
    const double across = LowestFrequency(c.L, c.a / 2, EI, GAs, m, stem * c.StemY * c.StemY);
    EXPECT_NEAR(vertical, modes->GetFrequency(0), 0.01 * vertical);
    EXPECT_NEAR(across, modes->GetFrequency(1), 0.01 * across);

    float total[6];
    modes->GetTotalMass(total);
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(m, total[d], 1e-4 * m) << d;
}
