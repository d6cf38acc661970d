#pragma once
// Natural modes of a frame with lumped masses: K phi = omega^2 M phi with M
// diagonal and zero on most DOF. The DOF without mass are condensed out by
// solving with the whole sparse (K - sigma M), so the eigenproblem lives on
// the massed DOF only: shift-invert Lanczos there, or a dense solution for
// small ones.
#include <functional>
#include <stdexcept>
#include <vector>

#include <Eigen/SparseCore>

// The Lanczos iteration did not converge, or nothing carries mass.
class EModalFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TModeRequest {
    // Modes wanted (the nearest to the shift); 0: every mode in the range.
    int Count = 0;
    // Range of omega^2, (rad/s)^2; a negative bound is not given.
    double Lowest = -1.0;
    double Highest = -1.0;
    // sigma, (rad/s)^2.
    double Shift = 0.0;
    double Tolerance = 1e-10;
    int MaxIterations = 1000;
    // The most modes a range may give.
    int Limit = 400;
};

struct TFrameModes {
    std::vector<double> Omega2;              // ascending, (rad/s)^2
    std::vector<std::vector<double>> Shapes; // every DOF, phi' M phi = 1
};

// mass: one value per DOF of stiffness (t, t m^2), 0 where none.
// Throws EFrameMechanism when K - sigma M has no pivot at a DOF, EModalFailure.
TFrameModes SolveFrameModes(const Eigen::SparseMatrix<double>& stiffness, const std::vector<double>& mass,
                            const TModeRequest& request);

// Frequencies in hertz of omega^2.
double FrequencyOf(double omega2);
