#pragma once
// Von Mises plasticity with isotropic hardening and associated flow at one
// material point, small strains: the radial return from the last converged
// state and its consistent tangent. Strains and stresses are in the order
// XX, YY, ZZ, XY, XZ, YZ; shear strains are engineering strains (gamma).
#include <array>
#include <string>
#include <vector>

using TVoigt = std::array<double, 6>;
using TTangent = std::array<std::array<double, 6>, 6>;

// The yield stress against the equivalent plastic strain: piecewise linear
// through the points, then on at the last slope (0 for a multilinear
// diagram: perfectly plastic past its last point).
struct TYieldCurve {
    std::vector<double> plasticStrain; // rising, the first 0
    std::vector<double> stress;
    double tailSlope = 0.0;

    double Stress(double alpha) const;
    double Slope(double alpha) const;
};

// The curve of a bilinear diagram (yield stress, tangent modulus) or of a
// multilinear one (points of total strain and stress, the first on the
// elastic line or at zero strain); false with a reason for data that
// gives no curve.
bool BilinearCurve(double E, double yield, double tangent, TYieldCurve& curve, std::string& error);
bool MultilinearCurve(double E, const std::vector<std::array<double, 2>>& points, TYieldCurve& curve,
                      std::string& error);

struct TPointState {
    TVoigt plasticStrain{};
    double alpha = 0.0; // equivalent plastic strain
    bool yielding = false; // the point flowed in its last step
};

struct TReturnResult {
    TVoigt stress{};
    TPointState state;
    bool plastic = false;
};

// The stress of the total strain from the converged state `from`; the
// consistent tangent when `tangent` is given. A null curve keeps the point
// elastic (the strains of `from` stay as initial strains). A point that
// flowed in its last step and still stands on the yield surface answers
// the tangent of further flow, so that the first iteration of a step sees
// the softening it will meet.
bool RadialReturn(double E, double nu, const TYieldCurve* curve, const TVoigt& strain, const TPointState& from,
                  TReturnResult& out, TTangent* tangent);

// The von Mises equivalent of a stress.
double MisesStress(const TVoigt& stress);
