#pragma once
// The full equations of motion of the frame, M u'' + C u' + K u = p(t), for
// the solvers' direct methods: the frame's stiffness, a mass matrix of the
// kind asked, Rayleigh damping of every beam by its segment's coefficients,
// C = sum (alpha_b M_b + beta_b K_b), the concentrated masses by the
// model's alpha.
#include <complex>
#include <cstddef>
#include <functional>
#include <vector>

#include <Eigen/SparseCore>

class TModalModel;

// Kinds of mass matrix: consistent beams, half of each beam at its ends,
// or the modal model's lumping onto its dynamic DOF.
enum class EMassMatrix { Consistent = 0, Diagonal = 1, Lumped = 2 };

class TDirectEquations {
public:
    // The model must be prepared; alpha and beta the model's coefficients,
    // for beams without a segment and alpha for the concentrated masses.
    // Throws ETesvikModel for an unknown kind.
    TDirectEquations(const TModalModel& model, int massKind, double alpha, double beta);

    // Newmark's method from rest over steps of dt with beta (alpha of the
    // data file) and gamma (delta); load(t) gives six values per frame
    // node. Answers u at the times i dt, i from 0 to steps - 1, and u' and
    // u'' there when asked.
    std::vector<std::vector<double>> Newmark(const std::function<std::vector<double>(double)>& load, double dt,
                                             std::size_t steps, double beta, double gamma,
                                             std::vector<std::vector<double>>* velocities = nullptr,
                                             std::vector<std::vector<double>>* accelerations = nullptr) const;
    // The steady state under a harmonic load of circular frequency w:
    // (K - w^2 M + i w C) u = p. Throws ETesvikModel at a singular system.
    std::vector<std::complex<double>> Harmonic(const std::vector<std::complex<double>>& load, double w) const;

    // M times a vector of six per frame node.
    std::vector<double> MassTimes(const std::vector<double>& v) const;

    Eigen::SparseMatrix<double> K, M, C;
};
