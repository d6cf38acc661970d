#include "ModalSolver.h"

#include <slepceps.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {
// Options of the inner solvers that have no call of their own; they hold
// for one solve only.
constexpr const char* MumpsInertia = "-st_mat_mumps_icntl_13";
constexpr const char* BlockPreconditioner = "-st_sub_pc_type";

struct TSolveContext {
    CModalWatch* Watch = nullptr;
    MPI_Comm Comm = MPI_COMM_NULL;
    int Rank = 0;
    bool Stopped = false;
    PetscInt LastConverged = -1;

    bool CheckStop()
    {
        Stopped = Watch->StopRequested() || Stopped;
        return Stopped;
    }
};

PetscErrorCode StoppingTest(EPS eps, PetscInt its, PetscInt maxIt, PetscInt nconv, PetscInt nev,
                            EPSConvergedReason* reason, void* context)
{
    PetscCall(EPSStoppingBasic(eps, its, maxIt, nconv, nev, reason, nullptr));
    if (static_cast<TSolveContext*>(context)->CheckStop())
        *reason = EPS_CONVERGED_USER;
    return 0;
}

// Reports each new count of converged modes.
PetscErrorCode Monitor(EPS, PetscInt, PetscInt nconv, PetscScalar*, PetscScalar*, PetscReal*, PetscInt, void* context)
{
    auto& c = *static_cast<TSolveContext*>(context);
    if (c.Rank == 0 && nconv != c.LastConverged)
        c.Watch->Converged(static_cast<int>(nconv));
    c.LastConverged = nconv;
    return 0;
}

double LambdaOf(double hz)
{
    const double omega = 2.0 * std::numbers::pi * hz;
    return omega * omega;
}

bool IsDirect(const std::string& method) { return method == "veltor" || method == "mumps" || method == "pardiso"; }

// The solver of the factorisation: PETSc's own on one process, else MUMPS.
const char* FactorPackage(const std::string& method, int size)
{
    return method == "veltor" && size == 1 ? MATSOLVERPETSC : MATSOLVERMUMPS;
}

PetscErrorCode SetUpSolver(EPS eps, const TModalSettings& s, TSolveContext& c, int size)
{
    ST st;
    PetscCall(EPSGetST(eps, &st));
    PetscCall(STSetType(st, STSINVERT));
    KSP ksp;
    PetscCall(STGetKSP(st, &ksp));
    PC pc;
    PetscCall(KSPGetPC(ksp, &pc));
    // A range needs the inertia of a factorisation.
    const bool direct = IsDirect(s.Method) || s.HasRange();
    if (direct) {
        PetscCall(KSPSetType(ksp, KSPPREONLY));
        PetscCall(PCSetType(pc, PCCHOLESKY));
        const std::string package = FactorPackage(s.Method, size);
        PetscCall(PCFactorSetMatSolverType(pc, package.c_str()));
        // PETSc's own Cholesky keeps the natural order unless told; nested
        // dissection keeps the fill of a solid mesh low.
        if (package == MATSOLVERPETSC)
            PetscCall(PCFactorSetMatOrderingType(pc, MATORDERINGND));
        if (s.HasRange() && package == MATSOLVERMUMPS)
            PetscCall(PetscOptionsSetValue(nullptr, MumpsInertia, "1"));
    } else {
        PetscCall(KSPSetType(ksp, KSPCG));
        if (s.Preconditioner == "icc" && size > 1) {
            PetscCall(PCSetType(pc, PCBJACOBI));
            PetscCall(PetscOptionsSetValue(nullptr, BlockPreconditioner, "icc"));
        } else {
            PetscCall(PCSetType(pc, s.Preconditioner == "icc" ? PCICC : PCSOR));
        }
        // The inner solves must be far tighter than the modes.
        PetscCall(KSPSetTolerances(ksp, 1e-12, PETSC_DEFAULT, PETSC_DEFAULT, 100000));
    }
    PetscCall(KSPSetErrorIfNotConverged(ksp, PETSC_TRUE));
    if (c.Rank == 0 && s.Method == "pardiso")
        c.Watch->Log("PARDISO нет в этой сборке PETSc: используется MUMPS");
    if (c.Rank == 0 && s.HasRange() && !IsDirect(s.Method))
        c.Watch->Log("Поиск в диапазоне частот ведётся прямым методом");
    return 0;
}

// Unit modal mass, or a largest component of 1; the largest component (the
// first of equal ones) is made positive either way, so that the same mode
// always looks the same.
PetscErrorCode Normalise(Mat M, Vec x, int normalisation)
{
    Vec y;
    PetscCall(VecDuplicate(x, &y));
    PetscCall(MatMult(M, x, y));
    PetscScalar mass = 0.0;
    PetscCall(VecDot(x, y, &mass));
    PetscCall(VecDestroy(&y));
    PetscInt atMax = 0, atMin = 0;
    PetscReal max = 0.0, min = 0.0;
    PetscCall(VecMax(x, &atMax, &max));
    PetscCall(VecMin(x, &atMin, &min));
    const double largest = std::max(max, -min);
    const double tie = 1e-9 * largest;
    const bool negative = -min > max + tie || (std::fabs(-min - max) <= tie && atMin < atMax);
    double scale = 1.0;
    if (normalisation == 0 && mass > 0.0)
        scale = 1.0 / std::sqrt(mass);
    else if (normalisation != 0 && largest > 0.0)
        scale = 1.0 / (negative ? -min : max);
    PetscCall(VecScale(x, negative ? -scale : scale));
    return 0;
}

struct TEpsHolder {
    EPS Eps = nullptr;
    Mat Symmetric[2] = {nullptr, nullptr};
    ~TEpsHolder()
    {
        if (Eps != nullptr)
            EPSDestroy(&Eps);
        for (Mat& A : Symmetric)
            if (A != nullptr)
                MatDestroy(&A);
    }
};

// The inertia that a range search counts with comes only from factors of
// the symmetric storage.
PetscErrorCode SymmetricStorage(Mat A, Mat* copy, Mat* used)
{
    PetscBool symmetric = PETSC_FALSE;
    PetscCall(PetscObjectTypeCompareAny(reinterpret_cast<PetscObject>(A), &symmetric, MATSEQSBAIJ, MATMPISBAIJ, ""));
    if (symmetric) {
        *used = A;
        return 0;
    }
    PetscCall(MatSetOption(A, MAT_SYMMETRIC, PETSC_TRUE));
    PetscCall(MatConvert(A, MATSBAIJ, MAT_INITIAL_MATRIX, copy));
    *used = *copy;
    return 0;
}

PetscErrorCode Solve(Mat K, Mat M, const TModalSettings& s, TSolveContext& c, TModalResult& result,
                     std::string& error)
{
    int size = 1;
    MPI_Comm_size(c.Comm, &size);
    PetscInt n = 0;
    PetscCall(MatGetSize(K, &n, nullptr));
    const PetscInt wanted = std::min<PetscInt>(s.ModeCount, n);
    if (n == 0 || (!s.HasRange() && wanted == 0))
        return 0;
    if (c.Rank == 0 && !s.HasRange() && wanted < s.ModeCount)
        c.Watch->Log("Число форм ограничено числом степеней свободы: " + std::to_string(wanted));

    // Spectrum slicing takes no stopping test of ours: a range search is
    // asked before its EPS exists (one that slices is not destroyed cleanly
    // unless it was set up), after its set-up and after its solve.
    if (s.HasRange() && c.CheckStop())
        return 0;
    TEpsHolder holder;
    PetscCall(EPSCreate(c.Comm, &holder.Eps));
    EPS eps = holder.Eps;
    if (s.HasRange()) {
        PetscCall(SymmetricStorage(K, &holder.Symmetric[0], &K));
        PetscCall(SymmetricStorage(M, &holder.Symmetric[1], &M));
    }
    PetscCall(EPSSetOperators(eps, K, M));
    PetscCall(EPSSetProblemType(eps, EPS_GHEP));
    PetscCall(EPSSetType(eps, EPSKRYLOVSCHUR));
    PetscCall(SetUpSolver(eps, s, c, size));
    if (s.HasRange()) {
        PetscCall(EPSSetInterval(eps, LambdaOf(s.LowHz), LambdaOf(s.HighHz)));
        PetscCall(EPSSetWhichEigenpairs(eps, EPS_ALL));
    } else {
        PetscCall(EPSSetTarget(eps, s.Shift));
        PetscCall(EPSSetWhichEigenpairs(eps, EPS_TARGET_MAGNITUDE));
        const PetscInt basis = std::min<PetscInt>(n, wanted + std::max<PetscInt>(wanted, s.ExtraBasis));
        PetscCall(EPSSetDimensions(eps, wanted, basis, PETSC_DEFAULT));
    }
    PetscCall(EPSSetTolerances(eps, s.Tolerance > 0.0 ? s.Tolerance : PETSC_DEFAULT,
                               s.MaxIterations > 0 ? s.MaxIterations : PETSC_DEFAULT));
    if (!s.HasRange())
        PetscCall(EPSSetStoppingTestFunction(eps, StoppingTest, &c, nullptr));
    PetscCall(EPSMonitorSet(eps, Monitor, &c, nullptr));
    // An options file of the run may still tune the solve.
    PetscCall(EPSSetFromOptions(eps));
    // The set-up factorises K - sigma M, the longest step of a direct solve.
    PetscCall(EPSSetUp(eps));
    if (c.CheckStop())
        return 0;
    PetscCall(EPSSolve(eps));
    if (c.Stopped || (s.HasRange() && c.CheckStop()))
        return 0;

    PetscInt converged = 0;
    PetscCall(EPSGetConverged(eps, &converged));
    if (!s.HasRange() && converged < wanted) {
        error = "Сошлось форм: " + std::to_string(converged) + " из " + std::to_string(wanted);
        return 0;
    }
    // The result owns each shape as soon as it exists, so a failure part way
    // leaves nothing behind.
    const PetscInt taken = s.HasRange() ? converged : wanted;
    for (PetscInt i = 0; i < taken; ++i) {
        PetscScalar lambda = 0.0;
        Vec x;
        PetscCall(MatCreateVecs(K, &x, nullptr));
        result.Shapes.push_back(x);
        result.Eigenvalues.push_back(0.0);
        PetscCall(EPSGetEigenpair(eps, i, &lambda, nullptr, x, nullptr));
        PetscCall(Normalise(M, x, s.Normalisation));
        result.Eigenvalues.back() = lambda;
    }
    std::vector<std::size_t> order(result.Shapes.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<double> lambdas = result.Eigenvalues;
    const std::vector<Vec> shapes = result.Shapes;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lambdas[a] < lambdas[b]; });
    std::size_t keep = order.size();
    if (s.HasRange() && s.MaxInRange > 0)
        keep = std::min<std::size_t>(keep, static_cast<std::size_t>(s.MaxInRange));
    result.Eigenvalues.clear();
    result.Shapes.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
        Vec x = shapes[order[k]];
        if (k < keep) {
            result.Eigenvalues.push_back(lambdas[order[k]]);
            result.Shapes.push_back(x);
        } else {
            VecDestroy(&x);
        }
    }
    return 0;
}
} // namespace

TModalResult::~TModalResult() { Clear(); }

void TModalResult::Clear()
{
    for (Vec& v : Shapes)
        VecDestroy(&v);
    Shapes.clear();
    Eigenvalues.clear();
}

double TModalResult::FrequencyOf(double lambda) { return CircularFrequencyOf(lambda) / (2.0 * std::numbers::pi); }

double TModalResult::CircularFrequencyOf(double lambda) { return lambda > 0.0 ? std::sqrt(lambda) : 0.0; }

EModalEnd SolveModes(Mat K, Mat M, const TModalSettings& settings, CModalWatch& watch, TModalResult& result,
                     std::string& error)
{
    TSolveContext context;
    context.Watch = &watch;
    PetscObjectGetComm(reinterpret_cast<PetscObject>(K), &context.Comm);
    MPI_Comm_rank(context.Comm, &context.Rank);
    error.clear();
    // Failures come back as codes; the program words them for the log.
    PetscPushErrorHandler(PetscReturnErrorHandler, nullptr);
    const PetscErrorCode code = Solve(K, M, settings, context, result, error);
    PetscPopErrorHandler();
    for (const char* option : {MumpsInertia, BlockPreconditioner})
        PetscOptionsClearValue(nullptr, option);
    if (context.Stopped || code != 0 || !error.empty())
        result.Clear();
    if (context.Stopped)
        return EModalEnd::Stopped;
    if (code != 0) {
        const char* text = nullptr;
        PetscErrorMessage(code, &text, nullptr);
        error = std::string("Ошибка решения задачи на собственные значения (PETSc ") + std::to_string(code) +
                (text != nullptr ? std::string(": ") + text : std::string()) + ")";
        return EModalEnd::Failed;
    }
    return error.empty() ? EModalEnd::Solved : EModalEnd::Failed;
}
