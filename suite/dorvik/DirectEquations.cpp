/*
 * Assembles sparse stiffness, mass and damping matrices for a pipe frame and solves the equations
 * of motion with them, either step by step in time or for one harmonic frequency. The constructor
 * collects beam contributions as triplets, lets Eigen sum those that fall on the same entry, and
 * fixes K, M and C. The solving methods are const and read these matrices without changing them,
 * so one object can serve several loads. Vectors hold six values per node, with degree of freedom
 * d of a node at index 6 * node + d.
 */
#include "DirectEquations.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>

#include "FrameSolver.h"
#include "ModalModel.h"
#include "PipeFrame.h"
#include "Segment.h"

namespace {
using Vector = Eigen::VectorXd;

// The map is just a view of v's storage; returning it as a Vector copies the values, so the result
// does not depend on v's lifetime.
Vector ToVector(const std::vector<double>& v)
{
    return Eigen::Map<const Vector>(v.data(), static_cast<Eigen::Index>(v.size()));
}

std::vector<double> FromVector(const Vector& v)
{
    return {v.data(), v.data() + v.size()};
}

// The consistent mass of a tube beam in its own axes: translations by the
// cubic shape functions, torsion by the polar radius of gyration.
TBeamMatrix LocalBeamMass(const TFrameBeam& beam, double m, double L)
{
    TBeamMatrix k{};
    // A wall thicker than the radius would give a negative inner radius, which squaring would turn
    // into a false hole. Clamping makes it a solid bar: Outer 100 and Wall 60 give ro 50 and ri 0.
    const double ro = beam.Outer / 2, ri = std::max(0.0, ro - beam.Wall);
    // With f = m L / 6, the diagonal entries are m L / 3 and the coupling ones m L / 6, so the
    // four add up to the beam's mass m L. Torsion is the same pattern times the squared polar
    // radius of gyration, (ro² + ri²) / 2.
    const double axial = m * L / 6, torsion = axial * (ro * ro + ri * ri) / 2;
    for (const auto& [a, b, f] : {std::tuple{0, 6, axial}, std::tuple{3, 9, torsion}}) {
        k[a][a] = k[b][b] = 2 * f;
        k[a][b] = k[b][a] = f;
    }
    // Indices 0 to 5 are the first end and 6 to 11 the second, translations before rotations. Each
    // row lists deflection and rotation at one end, then at the other, for one bending plane.
    const int v[2][4] = {{1, 5, 7, 11}, {2, 4, 8, 10}};
    // The translation entries 156 + 54 + 54 + 156 make 420, so a rigid sideways shift moves
    // exactly the mass m L.
    const double c = m * L / 420;
    for (int plane = 0; plane < 2; ++plane) {
        // In the second plane a positive rotation tilts the beam the opposite way relative to its
        // deflection, so the terms coupling the two change sign.
        const double sg = plane == 0 ? 1.0 : -1.0;
        const double n[4][4] = {
            {156, sg * 22 * L, 54, -sg * 13 * L},
            {sg * 22 * L, 4 * L * L, sg * 13 * L, -3 * L * L},
            {54, sg * 13 * L, 156, -sg * 22 * L},
            {-sg * 13 * L, -3 * L * L, -sg * 22 * L, 4 * L * L},
        };
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                k[v[plane][i]][v[plane][j]] = c * n[i][j];
    }
    return k;
}

Eigen::SparseMatrix<double> Diagonal(const std::vector<double>& d)
{
    Eigen::SparseMatrix<double> m(static_cast<Eigen::Index>(d.size()), static_cast<Eigen::Index>(d.size()));
    std::vector<Eigen::Triplet<double>> t;
    // Zero entries are left out so that they do not become stored elements of the sparse matrix.
    for (std::size_t i = 0; i < d.size(); ++i)
        if (d[i] != 0.0)
            t.emplace_back(static_cast<int>(i), static_cast<int>(i), d[i]);
    m.setFromTriplets(t.begin(), t.end());
    return m;
}
} // namespace

// Damping is built along with the mass in one pass over the beams, because each beam may have its
// own coefficients and C is then no single combination of M and K.
TDirectEquations::TDirectEquations(const TModalModel& model, int massKind, double alpha, double beta)
{
    const TPipeFrame& frame = model.Frame;
    K = model.Stiffness();
    const std::size_t n = 6 * frame.Model.Nodes.size();
    const bool consistent = massKind == static_cast<int>(EMassMatrix::Consistent);
    // The kind arrives as a plain integer, so it is checked before the loop; the branches below
    // rely on it being one of the three.
    if (massKind != static_cast<int>(EMassMatrix::Lumped) && massKind != static_cast<int>(EMassMatrix::Diagonal) && !consistent)
        throw ETesvikModel("Неизвестный тип матрицы масс " + std::to_string(massKind));
    // The beams' masses, and the damping of each beam by its segment's
    // coefficients; the concentrated masses by the model's alpha.
    std::vector<double> diagonal = model.PointMass, damped(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        damped[i] = alpha * model.PointMass[i];
    std::vector<Eigen::Triplet<double>> mass, damping;
    for (std::size_t b = 0; b < frame.Model.Beams.size(); ++b) {
        const TFrameBeam& beam = frame.Model.Beams[b];
        // BeamRefs may be shorter than the list of beams. A beam past its end, or one with no
        // segment, takes the model's coefficients.
        const TSegment* segment = b < frame.BeamRefs.size() ? frame.BeamRefs[b].Segment : nullptr;
        const double a = segment != nullptr ? segment->ALFAD : alpha, c = segment != nullptr ? segment->BETAD : beta;
        const double L = model.BeamLength(b);
        const double m = frame.MassPerLength(b, 0);
        const auto axes = BeamAxes(frame.Model, beam);
        if (c != 0.0) {
            // The local stiffness is scaled by the beam's own coefficient first and then turned
            // into global axes, as the consistent mass is below.
            TBeamMatrix k = LocalBeamStiffness(beam, L);
            for (auto& row : k)
                for (double& v : row)
                    v *= c;
            AddGlobalBeamMatrix(damping, beam, axes, k);
        }
        // The same local matrix serves twice: unscaled for M and times a for C. The continue keeps
        // the beam out of the lumping below, which would count its mass a second time.
        if (consistent) {
            const TBeamMatrix local = LocalBeamMass(beam, m, L);
            AddGlobalBeamMatrix(mass, beam, axes, local);
            TBeamMatrix scaled = local;
            for (auto& row : scaled)
                for (double& v : row)
                    v *= a;
            AddGlobalBeamMatrix(damping, beam, axes, scaled);
            continue;
        }
        // Half of the beam's mass goes to each end, on the three translations and not on the
        // rotations. With m = 50, L = 4 and a = 0.5, each end gets 100 in the mass and 50 in the
        // damping per direction.
        for (int d = 0; d < 3; ++d)
            for (const int node : {beam.Node1, beam.Node2}) {
                diagonal[static_cast<std::size_t>(6 * node + d)] += m * L / 2;
                damped[static_cast<std::size_t>(6 * node + d)] += a * m * L / 2;
            }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (damped[i] != 0.0)
            damping.emplace_back(static_cast<int>(i), static_cast<int>(i), damped[i]);
    // setFromTriplets sums repeated positions, which is what joins beams meeting at a node;
    // overwriting would lose all but one of them.
    C.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    C.setFromTriplets(damping.begin(), damping.end());
    if (massKind == static_cast<int>(EMassMatrix::Lumped)) {
        // The modal model's lumping onto its dynamic DOF; the damping keeps
        // the beams' masses where they are.
        M = Diagonal(model.SolverMass());
        return;
    }
    // For the consistent kind this adds the concentrated masses to the beams' entries; for the
    // diagonal kind it is the whole matrix, since the loop put nothing into the mass list.
    for (std::size_t i = 0; i < n; ++i)
        if (diagonal[i] != 0.0)
            mass.emplace_back(static_cast<int>(i), static_cast<int>(i), diagonal[i]);
    M.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    M.setFromTriplets(mass.begin(), mass.end());
}

// v needs one value per column of M, six per node.
std::vector<double> TDirectEquations::MassTimes(const std::vector<double>& v) const
{
    return FromVector(M * ToVector(v));
}

std::vector<std::vector<double>> TDirectEquations::Newmark(const std::function<std::vector<double>(double)>& load, double dt,
                                                          std::size_t steps, double beta, double gamma,
                                                          std::vector<std::vector<double>>* velocities,
                                                          std::vector<std::vector<double>>* accelerations) const
{
    std::vector<std::vector<double>> out;
    if (steps == 0)
        return out;
    const Eigen::Index n = K.rows();
    // Both beta and dt are divisors and must not be zero. With beta = 0.25, gamma = 0.5 and dt =
    // 0.01 the constants are a1 = 40000, a2 = 400, a3 = 1, b1 = 200, b2 = 1 and b3 = 0.
    const double a1 = 1 / (beta * dt * dt), a2 = 1 / (beta * dt), a3 = 1 / (2 * beta) - 1;
    const double b1 = gamma / (beta * dt), b2 = gamma / beta - 1, b3 = dt * (gamma / (2 * beta) - 1);
    // The step is constant, so this matrix is factored once and each step costs just a solve. A
    // varying dt would need a new factorization whenever it changed.
    const Eigen::SparseMatrix<double> effective = K + a1 * M + b1 * C;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(effective);
    if (solver.info() != Eigen::Success)
        throw ETesvikModel("Матрица уравнений движения вырождена");
    Vector u = Vector::Zero(n), v = Vector::Zero(n), a = Vector::Zero(n);
    // The start's acceleration on the DOF that carry mass: M a = p(0).
    {
        // Maps each degree of freedom to its place in the reduced system, or -1 where it has no
        // mass and would make M singular. Diagonal masses 5, 0, 5 give 0, -1, 1 and a count of 2.
        std::vector<int> massed(static_cast<std::size_t>(n), -1);
        int count = 0;
        for (Eigen::Index i = 0; i < n; ++i)
            if (M.coeff(i, i) > 0.0)
                massed[static_cast<std::size_t>(i)] = count++;
        if (count > 0) {
            std::vector<Eigen::Triplet<double>> t;
            for (int col = 0; col < M.outerSize(); ++col)
                for (Eigen::SparseMatrix<double>::InnerIterator it(M, col); it; ++it)
                    if (massed[static_cast<std::size_t>(it.row())] >= 0 && massed[static_cast<std::size_t>(col)] >= 0)
                        t.emplace_back(massed[static_cast<std::size_t>(it.row())], massed[static_cast<std::size_t>(col)], it.value());
            Eigen::SparseMatrix<double> reduced(count, count);
            reduced.setFromTriplets(t.begin(), t.end());
            Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> start(reduced);
            // Displacement and velocity are zero at the start, so the stiffness and damping forces
            // drop out and the load alone sets the acceleration.
            const Vector p = ToVector(load(0.0));
            Vector pm(count);
            for (Eigen::Index i = 0; i < n; ++i)
                if (massed[static_cast<std::size_t>(i)] >= 0)
                    pm[massed[static_cast<std::size_t>(i)]] = p[i];
            const Vector am = start.solve(pm);
            if (start.info() == Eigen::Success)
                for (Eigen::Index i = 0; i < n; ++i)
                    if (massed[static_cast<std::size_t>(i)] >= 0)
                        a[i] = am[massed[static_cast<std::size_t>(i)]];
        }
    }
    // Stores the current state. The optional vectors are appended to and not cleared, so they must
    // come in empty for their indices to match the displacements.
    auto keep = [&] {
        out.push_back(FromVector(u));
        if (velocities != nullptr)
            velocities->push_back(FromVector(v));
        if (accelerations != nullptr)
            accelerations->push_back(FromVector(a));
    };
    out.reserve(steps);
    // The state at time 0 counts as the first of the steps: steps = 3 with dt = 0.01 gives times
    // 0, 0.01 and 0.02 from two solves.
    keep();
    for (std::size_t i = 1; i < steps; ++i) {
        // The load is taken at the new time, while the inertia and damping terms carry over the
        // state at the old one.
        const Vector p = ToVector(load(static_cast<double>(i) * dt)) + M * (a1 * u + a2 * v + a3 * a) + C * (b1 * u + b2 * v + b3 * a);
        const Vector next = solver.solve(p);
        // Velocity and acceleration follow from the new displacement and the old u, v and a, so
        // the old values may be replaced only after both are computed.
        const Vector nextV = b1 * (next - u) - b2 * v - b3 * a;
        const Vector nextA = a1 * (next - u) - a2 * v - a3 * a;
        u = next;
        v = nextV;
        a = nextA;
        keep();
    }
    return out;
}

std::vector<std::complex<double>> TDirectEquations::Harmonic(const std::vector<std::complex<double>>& load, double w) const
{
    using Complex = std::complex<double>;
    // At w = 0 the mass and damping terms vanish and this is the static system K u = p.
    const Eigen::SparseMatrix<Complex> system =
        K.cast<Complex>() - (w * w) * M.cast<Complex>() + Complex(0.0, w) * C.cast<Complex>();
    // The matrix is complex and, near or above resonance, not positive definite, so a general LU
    // factorization is used in place of the LDLT of Newmark.
    Eigen::SparseLU<Eigen::SparseMatrix<Complex>> solver;
    solver.compute(system);
    if (solver.info() != Eigen::Success)
        throw ETesvikModel("Система уравнений вынужденных колебаний вырождена");
    // load must have as many values as K has rows. Load and answer are complex amplitudes: the
    // modulus is the size and the argument the phase.
    const Eigen::VectorXcd p = Eigen::Map<const Eigen::VectorXcd>(load.data(), static_cast<Eigen::Index>(load.size()));
    const Eigen::VectorXcd u = solver.solve(p);
    return {u.data(), u.data() + u.size()};
}
