// The modes of a chain of equal masses between two walls, joined by equal
// springs, against the closed form: omega_j = 2 sqrt(k/m) sin(j pi / (2 (n+1)))
// and shapes sin(i j pi / (n+1)) of unit modal mass.
#include <gtest/gtest.h>
#include <petscmat.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ModalSolver.h"

namespace {
// Solves the eigenproblem of a spring chain small enough to have exact answers and compares
// frequencies, shapes and failure outcomes with them. Each test calls Build once to fill the
// stiffness and mass matrices, then Solve, possibly several times on the same matrices, and reads
// the result through the fixture. Solve starts a fresh result each time, while the recording watch
// and the error text live as long as the test, so counts and log lines add up over its solves.
// TearDown releases the matrices.
constexpr int N = 12;
constexpr double Stiffness = 4.0e6; // N/m
constexpr double Mass = 2.5;        // kg

class CRecordingWatch : public CModalWatch {
public:
    // The counter rises on every question, even when stopping is off. StopAfter is the number of
    // questions answered with no: 0 stops at the first, 2 at the third, and a negative value never
    // stops.
    bool StopRequested() override { return ++Asked > StopAfter && StopAfter >= 0; }
    void Converged(int count) override { Counts.push_back(count); }
    void Log(const std::string& line) override { Lines.push_back(line); }
    int StopAfter = -1;
    int Asked = 0;
    std::vector<int> Counts;
    std::vector<std::string> Lines;
};

// j counts from 1. With these constants the factor before the sine is about 402.6 Hz, which no
// mode can exceed; mode 1 lies near 48.5 Hz and mode 12 near 399.7 Hz.
double ChainHz(int j)
{
    return 2.0 * std::sqrt(Stiffness / Mass) * std::sin(j * std::numbers::pi / (2.0 * (N + 1))) /
           (2.0 * std::numbers::pi);
}

// Walls at both ends, or none (a free chain has a rigid mode); a loose
// last mass is held by nothing at all.
class ModalChain : public testing::Test {
protected:
    void Build(bool walls, bool looseLast = false)
    {
        // Three entries per row are enough for the tridiagonal stiffness, and one for the diagonal
        // mass.
        MatCreateSeqAIJ(PETSC_COMM_SELF, N, N, 3, nullptr, &K);
        MatCreateSeqAIJ(PETSC_COMM_SELF, N, N, 1, nullptr, &M);
        for (PetscInt i = 0; i < N; ++i) {
            const bool end = i == 0 || i == N - 1;
            // An end mass without a wall has one spring instead of two. Each row of the free chain
            // then sums to zero, so moving all masses equally costs no force: that is the rigid
            // mode.
            MatSetValue(K, i, i, walls || !end ? 2.0 * Stiffness : Stiffness, INSERT_VALUES);
            if (i > 0)
                MatSetValue(K, i, i - 1, -Stiffness, INSERT_VALUES);
            if (i < N - 1)
                MatSetValue(K, i, i + 1, -Stiffness, INSERT_VALUES);
            MatSetValue(M, i, i, Mass, INSERT_VALUES);
        }
        // Overwrites the last row and column with zeros, which makes K singular. The mass before
        // it keeps its 2k diagonal, as if its last spring ended in a wall.
        if (looseLast) {
            MatSetValue(K, N - 1, N - 1, 0.0, INSERT_VALUES);
            MatSetValue(K, N - 1, N - 2, 0.0, INSERT_VALUES);
            MatSetValue(K, N - 2, N - 1, 0.0, INSERT_VALUES);
        }
        // PETSc needs both assembly calls after the last MatSetValue before a matrix can be used.
        for (Mat A : {K, M}) {
            MatAssemblyBegin(A, MAT_FINAL_ASSEMBLY);
            MatAssemblyEnd(A, MAT_FINAL_ASSEMBLY);
        }
    }
    void TearDown() override
    {
        MatDestroy(&K);
        MatDestroy(&M);
    }
    EModalEnd Solve(const TModalSettings& settings)
    {
        // A new result keeps the modes of an earlier solve in the same test from passing for those
        // of this one.
        result = std::make_unique<TModalResult>();
        return SolveModes(K, M, settings, watch, *result, error);
    }
    std::vector<double> Shape(std::size_t mode) const
    {
        std::vector<double> values(N);
        const PetscScalar* x = nullptr;
        // The array belongs to the vector and must be handed back, so the entries are copied out
        // in between.
        VecGetArrayRead(result->Shapes[mode], &x);
        values.assign(x, x + N);
        VecRestoreArrayRead(result->Shapes[mode], &x);
        return values;
    }

    Mat K = nullptr, M = nullptr;
    CRecordingWatch watch;
    std::unique_ptr<TModalResult> result;
    std::string error;
};
} // namespace

TEST_F(ModalChain, TheLowestModesMatchTheClosedFormWithEverySolver)
{
    Build(true);
    for (const char* method : {"veltor", "mumps", "pardiso", "cg"}) {
        SCOPED_TRACE(method);
        TModalSettings s;
        s.ModeCount = 4;
        s.Method = method;
        s.Tolerance = 1e-10;
        ASSERT_EQ(EModalEnd::Solved, Solve(s)) << error;
        ASSERT_EQ(4u, result->Eigenvalues.size());
        // The squared sines sum to (n+1)/2 = 6.5, so unit modal mass asks for 2.5 * 6.5 * a^2 = 1,
        // which gives a of about 0.248.
        const double a = std::sqrt(2.0 / (Mass * (N + 1)));
        for (int j = 1; j <= 4; ++j) {
            const std::size_t m = static_cast<std::size_t>(j - 1);
            EXPECT_NEAR(ChainHz(j), TModalResult::FrequencyOf(result->Eigenvalues[m]), ChainHz(j) * 1e-9);
            // Unit modal mass; of the two signs, the one with its largest
            // entry positive.
            const std::vector<double> x = Shape(m);
            std::vector<double> closed(N);
            double largest = 0.0;
            for (int i = 0; i < N; ++i) {
                // The walls are points 0 and n+1 of the sine, so the mass with index 0 sits at
                // point 1.
                closed[i] = a * std::sin((i + 1) * j * std::numbers::pi / (N + 1));
                // Even modes have two entries of equal size and opposite sign: in mode 2 they are
                // masses 3 and 10. The small margin keeps the first of them, so rounding does not
                // choose the sign; the solver has to settle the tie the same way.
                largest = std::fabs(closed[i]) > std::fabs(largest) * (1 + 1e-9) ? closed[i] : largest;
            }
            const double sign = largest > 0.0 ? 1.0 : -1.0;
            for (int i = 0; i < N; ++i)
                EXPECT_NEAR(sign * closed[i], x[i], 1e-7) << "mode " << j << ", mass " << i;
        }
    }
    // The lines of all four solves are gathered here, so the fallback notice must come from the
    // pardiso run alone. This expects a PETSc built without PARDISO.
    EXPECT_EQ(1, std::count(watch.Lines.begin(), watch.Lines.end(),
                            std::string("PARDISO нет в этой сборке PETSc: используется MUMPS")));
    EXPECT_FALSE(watch.Counts.empty());
}

TEST_F(ModalChain, AShiftFindsTheModesNearestToIt)
{
    Build(true);
    TModalSettings s;
    s.ModeCount = 2;
    // Between modes 6 and 7, nearer 6.
    const double f = 0.6 * ChainHz(6) + 0.4 * ChainHz(7);
    // The shift is given as an eigenvalue, the circular frequency squared, and not in Hz.
    s.Shift = std::pow(2.0 * std::numbers::pi * f, 2);
    ASSERT_EQ(EModalEnd::Solved, Solve(s)) << error;
    ASSERT_EQ(2u, result->Eigenvalues.size());
    EXPECT_NEAR(ChainHz(6), TModalResult::FrequencyOf(result->Eigenvalues[0]), 1e-6 * ChainHz(6));
    EXPECT_NEAR(ChainHz(7), TModalResult::FrequencyOf(result->Eigenvalues[1]), 1e-6 * ChainHz(7));
}

TEST_F(ModalChain, ARangeGivesEveryModeInsideItUpToTheLimit)
{
    Build(true);
    // The limits lie halfway between neighbouring modes, so modes 3 to 7 are inside and rounding
    // cannot move one across. Limit 0 means no limit and gives all five; limit 3 keeps the lowest
    // three, modes 3 to 5.
    const double low = 0.5 * (ChainHz(2) + ChainHz(3)), high = 0.5 * (ChainHz(7) + ChainHz(8));
    for (const char* method : {"veltor", "cg"}) {
        for (int limit : {0, 3}) {
            SCOPED_TRACE(std::string(method) + " limit " + std::to_string(limit));
            TModalSettings s;
            s.ModeCount = 1; // not looked at with a range
            s.LowHz = low;
            s.HighHz = high;
            s.MaxInRange = limit;
            s.Method = method;
            ASSERT_EQ(EModalEnd::Solved, Solve(s)) << error;
            const std::size_t expected = limit == 0 ? 5 : 3;
            ASSERT_EQ(expected, result->Eigenvalues.size());
            for (std::size_t m = 0; m < expected; ++m)
                EXPECT_NEAR(ChainHz(static_cast<int>(m) + 3), TModalResult::FrequencyOf(result->Eigenvalues[m]),
                            1e-6 * ChainHz(3));
        }
    }
}

TEST_F(ModalChain, TheOtherNormalisationMakesTheLargestEntryOne)
{
    Build(true);
    TModalSettings s;
    s.ModeCount = 3;
    s.Normalisation = 1;
    ASSERT_EQ(EModalEnd::Solved, Solve(s)) << error;
    for (std::size_t m = 0; m < 3; ++m) {
        const std::vector<double> x = Shape(m);
        EXPECT_NEAR(1.0, *std::max_element(x.begin(), x.end()), 1e-12);
        // The slack is for mode 2, whose negative peak is as large as its positive one.
        EXPECT_LE(-1.0 - 1e-8, *std::min_element(x.begin(), x.end()));
    }
}

TEST_F(ModalChain, MoreModesThanUnknownsGiveAllOfThem)
{
    Build(true);
    TModalSettings s;
    // Asks for 17 modes of a system with 12 unknowns; the solve succeeds with 12 and says
    // something in the log.
    s.ModeCount = N + 5;
    ASSERT_EQ(EModalEnd::Solved, Solve(s)) << error;
    ASSERT_EQ(static_cast<std::size_t>(N), result->Eigenvalues.size());
    EXPECT_NEAR(ChainHz(N), TModalResult::FrequencyOf(result->Eigenvalues.back()), 1e-6 * ChainHz(N));
    EXPECT_FALSE(watch.Lines.empty());
}

TEST_F(ModalChain, AMassHeldByNothingCannotBeShiftedAboutZero)
{
    // The shift is left at its default, and the zero row of K leaves nothing to factorise there.
    // The failure must carry a reason and leave no eigenvalues behind.
    Build(true, true);
    TModalSettings s;
    s.ModeCount = 2;
    EXPECT_EQ(EModalEnd::Failed, Solve(s));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(result->Eigenvalues.empty());
}

TEST_F(ModalChain, AFreeChainShiftedBelowZeroShowsItsRigidMode)
{
    Build(false);
    TModalSettings s;
    s.ModeCount = 2;
    // With a negative shift the matrix K + 1000 M is positive definite, although K alone is
    // singular.
    s.Shift = -1000.0;
    ASSERT_EQ(EModalEnd::Solved, Solve(s)) << error;
    ASSERT_EQ(2u, result->Eigenvalues.size());
    // Rounding can leave the rigid eigenvalue slightly below zero; FrequencyOf must then give 0
    // and not the root of a negative number.
    EXPECT_EQ(0.0, TModalResult::FrequencyOf(std::min(result->Eigenvalues[0], 0.0)));
    EXPECT_NEAR(0.0, TModalResult::FrequencyOf(result->Eigenvalues[0]), 1e-3);
    // The free chain's first flexible mode: 2 sqrt(k/m) sin(pi / (2 n)).
    const double hz = 2.0 * std::sqrt(Stiffness / Mass) * std::sin(std::numbers::pi / (2.0 * N)) /
                      (2.0 * std::numbers::pi);
    EXPECT_NEAR(hz, TModalResult::FrequencyOf(result->Eigenvalues[1]), 1e-6 * hz);
}

TEST_F(ModalChain, AStopRequestEndsTheSolve)
{
    Build(true);
    // Asked after the factorisation and in the solve's iterations (the
    // small chain converges in its first), or before, after the set-up and
    // after the solve of a range search.
    for (bool range : {false, true}) {
        for (int after = 0; after <= (range ? 2 : 1); ++after) {
            SCOPED_TRACE(std::to_string(range) + " after " + std::to_string(after));
            TModalSettings s;
            s.ModeCount = 6;
            s.ExtraBasis = 1;
            // Twice the top frequency puts all modes below the upper limit.
            if (range)
                s.HighHz = ChainHz(N) * 2;
            watch.StopAfter = after;
            // The watch is shared by all the runs, so its counter starts again for each one.
            watch.Asked = 0;
            EXPECT_EQ(EModalEnd::Stopped, Solve(s));
            // The solver must give up at the first yes and not ask again; a stopped solve hands
            // over no shapes.
            EXPECT_EQ(after + 1, watch.Asked);
            EXPECT_TRUE(result->Shapes.empty());
        }
    }
}
