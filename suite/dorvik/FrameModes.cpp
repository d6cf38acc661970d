/*
 * Finds a frame's modes by factorising K - sigma M and giving its inverse, seen from the massed
 * DOF, to an eigenvalue solver. SolveFrameModes picks out the massed DOF, factorises, and takes
 * candidates from DenseModes or from LanczosModes, which may run several times with more modes.
 * Select cuts them down by range and count, and the same factor then spreads each one over the
 * whole frame. The shift must be one and the same in the factor, in turning nu back into omega^2
 * and in the final shapes.
 */
#include "FrameModes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include <Eigen/Dense>
#include <Eigen/SparseCholesky>
#include <Spectra/SymEigsSolver.h>

#include "FrameSolver.h"

namespace {
// Up to this many massed DOF the condensed matrix is formed and solved whole.
constexpr Eigen::Index DenseLimit = 300;

using TFactor = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>;

// y = M^1/2 (K - sigma M)^-1 M^1/2 x over the massed DOF: symmetric, its
// eigenvalues nu = 1 / (omega^2 - sigma).
class CCondensedShiftInvert {
public:
    using Scalar = double;
    CCondensedShiftInvert(const TFactor& factor, const std::vector<Eigen::Index>& massed, const Eigen::VectorXd& root, Eigen::Index n)
        : m_Factor(factor), m_Massed(massed), m_Root(root), m_Full(Eigen::VectorXd::Zero(n))
    {
    }
    Eigen::Index rows() const { return static_cast<Eigen::Index>(m_Massed.size()); }
    Eigen::Index cols() const { return rows(); }
    void perform_op(const double* in, double* out) const
    {
        m_Full.setZero();
        for (std::size_t i = 0; i < m_Massed.size(); ++i)
            m_Full[m_Massed[i]] = m_Root[static_cast<Eigen::Index>(i)] * in[i];
        const Eigen::VectorXd u = m_Factor.solve(m_Full);
        for (std::size_t i = 0; i < m_Massed.size(); ++i)
            out[i] = m_Root[static_cast<Eigen::Index>(i)] * u[m_Massed[i]];
    }

private:
    // The factor, the massed list and the roots are held by reference: they must outlive the
    // operator, and a new factorisation changes what it computes.
    const TFactor& m_Factor;
    const std::vector<Eigen::Index>& m_Massed;
    const Eigen::VectorXd& m_Root;
    // Scratch for the full right-hand side, written by the const perform_op, so one operator
    // cannot serve two threads at once.
    mutable Eigen::VectorXd m_Full;
};

struct TCandidate {
    double Omega2;
    Eigen::VectorXd Y; // unit, over the massed DOF
};

void Factorise(TFactor& factor, const Eigen::SparseMatrix<double>& a)
{
    factor.compute(a);
    // DOF are numbered six to a node: 14 is reported as node 2, direction 2.
    if (const int dof = VanishingPivot(factor, a); dof >= 0)
        throw EFrameMechanism(dof / 6, dof % 6);
}

std::vector<TCandidate> FromPairs(const Eigen::VectorXd& nu, const Eigen::MatrixXd& y, double shift)
{
    std::vector<TCandidate> out;
    // A zero nu would be an infinite omega^2 and is dropped. With shift 100, nu = 0.01 gives 200
    // and nu = -0.02 gives 50, below the shift.
    for (Eigen::Index k = 0; k < nu.size(); ++k)
        if (nu[k] != 0.0 && std::isfinite(nu[k]))
            out.push_back({shift + 1.0 / nu[k], y.col(k)});
    return out;
}

// Builds the condensed matrix column by column, applying the operator to each unit vector: m
// solves with the sparse factor.
std::vector<TCandidate> DenseModes(const CCondensedShiftInvert& op, double shift)
{
    const Eigen::Index m = op.rows();
    Eigen::MatrixXd c(m, m);
    Eigen::VectorXd e = Eigen::VectorXd::Zero(m), column(m);
    for (Eigen::Index j = 0; j < m; ++j) {
        e[j] = 1.0;
        op.perform_op(e.data(), column.data());
        c.col(j) = column;
        e[j] = 0.0;
    }
    // Rounding in the solves leaves the two halves slightly different; the mean is exactly
    // symmetric, as the solver assumes.
    const Eigen::MatrixXd symmetric = 0.5 * (c + c.transpose());
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(symmetric);
    if (solver.info() != Eigen::Success)
        throw EModalFailure("Собственные частоты не найдены");
    return FromPairs(solver.eigenvalues(), solver.eigenvectors(), shift);
}

std::vector<TCandidate> LanczosModes(CCondensedShiftInvert& op, Eigen::Index nev, const TModeRequest& request)
{
    const Eigen::Index m = op.rows();
    // Spectra wants nev < ncv <= m, so nev may be at most m - 1, which the caller sees to. For nev
    // = 10 the basis has 30 vectors, for nev = 30 it has 61.
    const Eigen::Index ncv = std::min(m, std::max(2 * nev + 1, nev + 20));
    Spectra::SymEigsSolver<CCondensedShiftInvert> solver(op, nev, ncv);
    solver.init();
    // The largest |nu| belong to the omega^2 nearest the shift, on either side of it.
    solver.compute(Spectra::SortRule::LargestMagn, std::max(request.MaxIterations, 1), std::max(request.Tolerance, 1e-14),
                   Spectra::SortRule::LargestMagn);
    if (solver.info() != Spectra::CompInfo::Successful)
        throw EModalFailure("Итерации Ланцоша не сошлись");
    return FromPairs(solver.eigenvalues(), solver.eigenvectors(), request.Shift);
}

bool InRange(const TModeRequest& r, double omega2)
{
    return (r.Lowest < 0.0 || omega2 >= r.Lowest) && (r.Highest < 0.0 || omega2 <= r.Highest);
}

// The modes found nearest the shift, of which those in the range, lowest
// first, as many as asked.
std::vector<TCandidate> Select(std::vector<TCandidate> found, const TModeRequest& r)
{
    // The range goes first, so that modes outside it do not use up the count. With shift 10, count
    // 2 and 4, 9, 25 found, the distances 6, 1, 15 keep 9 and 4, returned as 4, 9.
    std::erase_if(found, [&](const TCandidate& c) { return !InRange(r, c.Omega2); });
    std::sort(found.begin(), found.end(), [&](const TCandidate& a, const TCandidate& b) {
        return std::fabs(a.Omega2 - r.Shift) < std::fabs(b.Omega2 - r.Shift);
    });
    const std::size_t wanted = static_cast<std::size_t>(r.Count > 0 ? r.Count : r.Limit);
    if (found.size() > wanted)
        found.resize(wanted);
    std::sort(found.begin(), found.end(), [](const TCandidate& a, const TCandidate& b) { return a.Omega2 < b.Omega2; });
    return found;
}

// Whether the modes found reach past the range on the side away from the
// shift, so that none in the range is missing.
bool CoversRange(const std::vector<TCandidate>& found, const TModeRequest& r)
{
    // Lanczos gives the nearest modes first, so whatever lies closer to the shift than the
    // farthest one found is found too. With shift 100 and range 100 to 400 the reach must pass
    // 300: a mode at 450 is enough. Without an upper bound the answer is false.
    double reach = 0.0;
    for (const TCandidate& c : found)
        reach = std::max(reach, std::fabs(c.Omega2 - r.Shift));
    const double needed = std::max(r.Highest >= 0.0 ? std::fabs(r.Highest - r.Shift) : 0.0,
                                   r.Lowest >= 0.0 ? std::fabs(r.Lowest - r.Shift) : 0.0);
    return r.Highest >= 0.0 && reach > needed;
}
} // namespace

// A slightly negative omega^2, which rounding can give for a rigid-body motion, becomes 0 instead
// of a NaN. For 39.478 the result is 1 Hz.
double FrequencyOf(double omega2)
{
    return std::sqrt(std::max(omega2, 0.0)) / (2 * std::numbers::pi);
}

TFrameModes SolveFrameModes(const Eigen::SparseMatrix<double>& stiffness, const std::vector<double>& mass,
                            const TModeRequest& request)
{
    const Eigen::Index n = stiffness.rows();
    std::vector<Eigen::Index> massed;
    for (Eigen::Index i = 0; i < n && i < static_cast<Eigen::Index>(mass.size()); ++i)
        if (mass[static_cast<std::size_t>(i)] > 0.0)
            massed.push_back(i);
    const auto m = static_cast<Eigen::Index>(massed.size());
    if (m == 0)
        throw EModalFailure("Нет масс в динамических степенях свободы");
    Eigen::VectorXd root(m);
    for (Eigen::Index i = 0; i < m; ++i)
        root[i] = std::sqrt(mass[static_cast<std::size_t>(massed[static_cast<std::size_t>(i)])]);

    TFactor factor;
    const auto factorise = [&](double shift) {
        Eigen::SparseMatrix<double> shifted = stiffness;
        // Only the diagonal at massed DOF changes; coeffRef adds the entry where the sparse matrix
        // has none.
        for (Eigen::Index i : massed)
            shifted.coeffRef(i, i) -= shift * mass[static_cast<std::size_t>(i)];
        Factorise(factor, shifted);
    };
    // A copy, since the shift may be moved below; from there on r.Shift counts, not request.Shift.
    TModeRequest r = request;
    try {
        factorise(r.Shift);
    } catch (const EFrameMechanism&) {
        // A shift right on a frequency: a little off it serves as well; a
        // mechanism stays one.
        if (r.Shift == 0.0)
            throw;
        // The step is relative, 10000 becoming 10000.01; if this fails too, the exception goes to
        // the caller.
        r.Shift *= 1 + 1e-6;
        factorise(r.Shift);
    }
    CCondensedShiftInvert op(factor, massed, root, n);

    std::vector<TCandidate> chosen;
    if (m <= DenseLimit) {
        chosen = Select(DenseModes(op, r.Shift), r);
    } else {
        // Lanczos cannot give all m modes, hence m - 1 at most.
        const Eigen::Index most = std::min<Eigen::Index>(m - 1, r.Limit);
        Eigen::Index nev = std::min<Eigen::Index>(r.Count > 0 ? r.Count : 20, most);
        for (;;) {
            std::vector<TCandidate> found = LanczosModes(op, nev, r);
            const bool enough = r.Count > 0 ? static_cast<int>(Select(found, r).size()) >= r.Count : false;
            // A plain count needs one pass, as the nearest nev modes are the ones wanted. A range
            // goes on with 20, 40, 80 and so on until enough modes lie in it, it is covered, or
            // the limit is reached.
            if (enough || CoversRange(found, r) || nev >= most || (r.Count > 0 && r.Lowest < 0.0 && r.Highest < 0.0)) {
                chosen = Select(std::move(found), r);
                break;
            }
            nev = std::min(most, 2 * nev);
        }
    }

    TFrameModes modes;
    Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
    for (const TCandidate& c : chosen) {
        // The whole shape from its massed part: phi = (omega^2 - sigma) (K - sigma M)^-1 M phi.
        load.setZero();
        for (Eigen::Index i = 0; i < m; ++i)
            load[massed[static_cast<std::size_t>(i)]] = root[i] * c.Y[i];
        // On the massed DOF this gives back M^-1/2 y, so with y of unit length phi' M phi = 1
        // needs no further scaling.
        const Eigen::VectorXd phi = (c.Omega2 - r.Shift) * factor.solve(load);
        modes.Omega2.push_back(c.Omega2);
        modes.Shapes.emplace_back(phi.data(), phi.data() + n);
    }
    return modes;
}
