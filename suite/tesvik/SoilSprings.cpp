/*
 * Turns pipe size, burial depth and three soils into four pairs of spring stiffness and limit
 * force per metre of pipe. BuriedPipeSprings works each direction out in its own block: first the
 * limit force from bearing or adhesion factors, then the displacement that mobilises it, and the
 * stiffness as their quotient. The helpers are pure functions of their arguments, so the blocks
 * share only H/D and the result.
 */
#include "SoilSprings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {
constexpr double KsfInKpa = 47.880259; // the guideline's adhesion fit is in kip/ft^2

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Any positive cohesion selects the clay displacements, even when Phi is also set; the limit
// forces still add both the cohesive and the frictional terms.
bool Cohesive(const TSoilData& soil)
{
    return soil.Cohesion > 0.0;
}

// Adhesion factor of a clay.
double Adhesion(double cohesionKpa)
{
    const double c = cohesionKpa / KsfInKpa;
    const double alpha = 0.608 - 0.123 * c - 0.274 / (c * c + 1) + 0.695 / (c * c * c + 1);
    // The fit leaves the range at both ends: at zero cohesion it gives 1.029, cut to 1, and for
    // very stiff clay its linear term drives it below 0.
    return std::clamp(alpha, 0.0, 1.0);
}

double BearingNq(double phi)
{
    const double t = std::tan(Radians(45.0 + phi / 2));
    return std::exp(std::numbers::pi * std::tan(Radians(phi))) * t * t;
}
} // namespace

double LateralSandFactor(double phi, double x)
{
    struct TRow {
        double Phi, A, B, C, D, E;
    };
    static const TRow Rows[] = {
        {20, 2.399, 0.439, -0.03, 1.059e-3, -1.754e-5},  {25, 3.332, 0.839, -0.090, 5.606e-3, -1.319e-4},
        {30, 4.565, 1.234, -0.089, 4.275e-3, -9.159e-5}, {35, 6.816, 2.019, -0.146, 7.651e-3, -1.683e-4},
        {40, 10.959, 1.783, 0.045, -5.425e-3, -1.153e-4}, {45, 17.658, 3.309, 0.048, -6.443e-3, -1.299e-4},
    };
    auto value = [x](const TRow& r) { return r.A + r.B * x + r.C * x * x + r.D * x * x * x + r.E * x * x * x * x; };
    if (!(phi > 0.0))
        return 0.0;
    if (phi <= Rows[0].Phi)
        return value(Rows[0]) * phi / Rows[0].Phi;
    for (std::size_t i = 1; i < std::size(Rows); ++i)
        if (phi <= Rows[i].Phi) {
            // For 22 degrees t is 0.4, so the result is 0.6 of the 20 degree row plus 0.4 of the
            // 25 degree row.
            const double t = (phi - Rows[i - 1].Phi) / (Rows[i].Phi - Rows[i - 1].Phi);
            return (1 - t) * value(Rows[i - 1]) + t * value(Rows[i]);
        }
    // Above 45 degrees the last row holds; nothing is extrapolated.
    return value(Rows[std::size(Rows) - 1]);
}

TSoilSpringSet BuriedPipeSprings(double D, double H, const TSoilData& backfill, const TSoilData& side, const TSoilData& base)
{
    TSoilSpringSet s;
    // Written as negations so that NaN is turned away too; the caller then gets a set of zeros.
    if (!(D > 0.0) || !(H > 0.0))
        return s;
    const double x = H / D;

    // Axial: adhesion and the friction of the mean earth pressure on a
    // steel surface (f = 0.8).
    {
        const TSoilData& soil = backfill;
        const double K0 = 1.0 - std::sin(Radians(soil.Phi));
        const double delta = Radians(0.8 * soil.Phi);
        s.AxialLimit = std::numbers::pi * D * soil.Cohesion * Adhesion(soil.Cohesion) +
                       std::numbers::pi * D * H * soil.Gamma * (1 + K0) / 2 * std::tan(delta);
        const double reach = Cohesive(soil) ? (soil.Cohesion >= 50.0 ? 0.008 : 0.010) : (soil.Phi >= 35.0 ? 0.003 : 0.005);
        s.AxialStiff = soil.AxialModulus > 0.0 ? soil.AxialModulus * std::numbers::pi * D : s.AxialLimit / reach;
    }
    // Lateral: Hansen's factors.
    {
        const TSoilData& soil = side;
        const double Nch = soil.Cohesion > 0.0 ? std::min(6.752 + 0.065 * x - 11.063 / std::pow(x + 1, 2) + 7.119 / std::pow(x + 1, 3), 9.0) : 0.0;
        s.LateralLimit = std::max(Nch, 0.0) * soil.Cohesion * D + LateralSandFactor(soil.Phi, x) * soil.Gamma * H * D;
        // With D = 0.5 and H = 1 this is min(0.05, 0.075) = 0.05 m; the diameter governs once H
        // exceeds 3.25 D.
        const double reach = std::min(0.04 * (H + D / 2), 0.15 * D);
        s.LateralStiff = s.LateralLimit / reach;
    }
    // Upward.
    {
        const TSoilData& soil = backfill;
        const double Ncv = soil.Cohesion > 0.0 ? std::min(2 * x, 10.0) : 0.0;
        const double Nqv = std::min(soil.Phi * x / 44.0, BearingNq(soil.Phi));
        s.UpLimit = Ncv * soil.Cohesion * D + Nqv * soil.Gamma * H * D;
        const double reach = Cohesive(soil) ? std::min((soil.Cohesion >= 50.0 ? 0.1 : 0.2) * H, 0.2 * D)
                                            : std::min((soil.Phi >= 35.0 ? 0.01 : 0.02) * H, 0.1 * D);
        s.UpStiff = s.UpLimit / reach;
    }
    // Downward: bearing of the base under the overburden of the backfill.
    {
        const TSoilData& soil = base;
        // The small addition keeps Nc from becoming 0/0 at zero friction; there it comes out near
        // 5.14.
        const double phi = soil.Phi + 0.001;
        const double Nq = BearingNq(phi);
        const double Nc = (Nq - 1) / std::tan(Radians(phi));
        const double Ngamma = std::exp(0.18 * soil.Phi - 2.5);
        s.DownLimit = Nc * soil.Cohesion * D + Nq * backfill.Gamma * H * D + Ngamma * soil.Gamma * D * D / 2;
        s.DownStiff = s.DownLimit / ((Cohesive(soil) ? 0.2 : 0.1) * D);
    }
    return s;
}
