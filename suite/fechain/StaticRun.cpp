#include "StaticRun.h"

#include <petscksp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/stat.h>
#include <vector>

#include "ElementMatrices.h"
#include "GridModel.h"

namespace {
constexpr std::int32_t kRelease = 202505;
constexpr std::int32_t kWorkMagic = 0x4B465356; // node values work file

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

struct TMonitorState {
    TRunProtocol* protocol;
    void* defaultContext = nullptr;
    bool stopped = false;
};

// The stop request is checked every tenth iteration, on every rank alike.
PetscErrorCode StopTest(KSP ksp, PetscInt it, PetscReal rnorm, KSPConvergedReason* reason, void* context)
{
    auto* state = static_cast<TMonitorState*>(context);
    PetscCall(KSPConvergedDefault(ksp, it, rnorm, reason, state->defaultContext));
    if (*reason == KSP_CONVERGED_ITERATING && it % 10 == 0 && state->protocol->StopRequested()) {
        state->stopped = true;
        *reason = KSP_DIVERGED_BREAKDOWN;
    }
    return 0;
}

// The relative residual a solution must meet: far above the round-off of a
// sound system, far below the answer of a singular one.
constexpr double kResidualLimit = 1.0e-5;

double RelativeResidual(Mat K, Vec u, Vec F)
{
    Vec r;
    VecDuplicate(F, &r);
    MatMult(K, u, r);
    VecAXPY(r, -1.0, F);
    PetscReal rn = 0.0, fn = 0.0;
    VecNorm(r, NORM_2, &rn);
    VecNorm(F, NORM_2, &fn);
    VecDestroy(&r);
    if (fn == 0.0)
        return rn == 0.0 ? 0.0 : 1.0;
    return rn / fn;
}

std::string Seconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f с", value);
    return text;
}

bool IsDirect(const std::string& method)
{
    return method == "veltor" || method == "mumps" || method == "pardiso" || method == "none" || method.empty();
}

// An iterative solution is as good as its tolerance asks.
double ResidualLimit(KSP ksp, bool direct)
{
    if (direct)
        return kResidualLimit;
    PetscReal rtol = 0.0, abstol = 0.0, dtol = 0.0;
    PetscInt maxIt = 0;
    KSPGetTolerances(ksp, &rtol, &abstol, &dtol, &maxIt);
    return std::max(kResidualLimit, 1000.0 * rtol);
}

// The reasons a Krylov method gives when the stiffness is singular or not
// positive definite: a model that is not held. A residual grown past the
// divergence bound is one of them: CG on a model free to move, whose loads
// the supports do not take.
bool IsNotHeld(KSPConvergedReason reason)
{
    return reason == KSP_DIVERGED_DTOL || reason == KSP_DIVERGED_INDEFINITE_PC ||
           reason == KSP_DIVERGED_INDEFINITE_MAT || reason == KSP_DIVERGED_BREAKDOWN ||
           reason == KSP_DIVERGED_BREAKDOWN_BICG || reason == KSP_DIVERGED_PC_FAILED;
}

// An iteration stops on its own, preconditioned, residual; the true one can
// fall just short of the limit. The solve then goes on from where it stopped,
// each pass asking for the reduction still lacking with a margin, a few passes
// at most and only while they gain. Answers the true residual reached;
// notHeld when a pass met its own reduction while the true residual did not
// follow, or broke down: the part of the loads that the supports do not take
// cannot be reduced.
double Refine(KSP ksp, Mat K, Vec F, Vec u, double limit, double residual, PetscInt& iterations, bool& notHeld)
{
    constexpr int kPasses = 3;
    PetscReal rtol = 0.0, abstol = 0.0, dtol = 0.0;
    PetscInt maxIt = 0;
    KSPGetTolerances(ksp, &rtol, &abstol, &dtol, &maxIt);
    KSPSetInitialGuessNonzero(ksp, PETSC_TRUE);
    for (int pass = 0; pass < kPasses && !(residual < limit); ++pass) {
        // Relative to the residual the pass starts from; an absolute floor
        // of the options would end it at once.
        KSPSetTolerances(ksp, 0.1 * limit / residual, 0.0, dtol, maxIt);
        KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
        if (KSPSolve(ksp, F, u) != 0)
            break;
        KSPGetConvergedReason(ksp, &reason);
        PetscInt more = 0;
        KSPGetIterationNumber(ksp, &more);
        iterations += more;
        const double before = residual;
        residual = RelativeResidual(K, u, F);
        const bool gained = residual < 0.5 * before;
        if (IsNotHeld(reason) || (reason > 0 && !gained && !(residual < limit)))
            notHeld = true;
        if (reason < 0 || !gained)
            break;
    }
    KSPSetTolerances(ksp, rtol, abstol, dtol, maxIt);
    KSPSetInitialGuessNonzero(ksp, PETSC_FALSE);
    return residual;
}

std::string ShortOfLimit(double residual, double limit)
{
    char text[160];
    std::snprintf(text, sizeof text, "итерационный метод не достиг точности: невязка %.1e при допуске %.2g", residual,
                  limit);
    return text;
}

// What PETSc will really run once every option is applied: a left-over
// options file can turn a direct key into an iteration or the reverse.
// Answers whether it is a factorisation, and logs it; the key asked for a
// factorisation by that package, or (package null) for that KSP type.
bool DescribeSolver(TRunProtocol& protocol, KSP ksp, const std::string& method, MatSolverType package)
{
    PC pc;
    KSPGetPC(ksp, &pc);
    KSPType kspType = nullptr;
    PCType pcType = nullptr;
    KSPGetType(ksp, &kspType);
    PCGetType(pc, &pcType);
    const std::string kspName = kspType != nullptr ? kspType : "";
    const std::string pcName = pcType != nullptr ? pcType : "";
    const bool direct = kspName == KSPPREONLY && (pcName == PCCHOLESKY || pcName == PCLU);
    bool asked = package == nullptr ? !direct && kspName == method : direct;
    if (direct) {
        MatSolverType solverType = nullptr;
        PCFactorGetMatSolverType(pc, &solverType);
        const std::string used = solverType != nullptr ? solverType : MATSOLVERPETSC;
        asked = asked && package != nullptr && used == package;
        if (used == MATSOLVERPETSC && pcName == PCCHOLESKY)
            protocol.Log("Метод: прямой (разложение Холецкого PETSc)");
        else if (used == MATSOLVERCHOLMOD && pcName == PCCHOLESKY)
            protocol.Log("Метод: прямой (разложение Холецкого CHOLMOD)");
        else if (used == MATSOLVERMUMPS)
            protocol.Log("Метод: прямой (MUMPS)");
        else
            protocol.Log("Метод: прямой (" + pcName + ", " + used + ")");
    } else {
        protocol.Log("Метод: итерационный (" + kspName + ", " + pcName + ")");
    }
    if (!asked)
        protocol.Log("Параметры PETSc заменили метод " + method);
    return direct;
}

bool UsesCholmod(KSP ksp)
{
    PC pc;
    KSPGetPC(ksp, &pc);
    PetscBool cholesky = PETSC_FALSE;
    PetscObjectTypeCompare(reinterpret_cast<PetscObject>(pc), PCCHOLESKY, &cholesky);
    MatSolverType package = nullptr;
    if (cholesky)
        PCFactorGetMatSolverType(pc, &package);
    return package != nullptr && std::strcmp(package, MATSOLVERCHOLMOD) == 0;
}

bool UsesMultigrid(KSP ksp)
{
    PC pc;
    KSPGetPC(ksp, &pc);
    // Each algebraic multigrid at hand takes the rigid-body motions as its
    // near null space (ML only through "-pc_ml_nullspace user").
    PetscBool multigrid = PETSC_FALSE;
    PetscObjectTypeCompareAny(reinterpret_cast<PetscObject>(pc), &multigrid, PCGAMG, PCML, PCHYPRE, "");
    return multigrid != PETSC_FALSE;
}

// The peak resident memory of this process (VmHWM) in bytes; 0 where the
// system does not tell.
double PeakMemory()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0.0;
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atof(line + 6);
    std::fclose(status);
    return kb * 1024.0;
}

// Logs the peak memory of the largest rank and of all (collective).
void LogPeakMemory(const TRunProtocol& protocol)
{
    const double own = PeakMemory();
    double largest = 0.0, total = 0.0;
    MPI_Allreduce(&own, &largest, 1, MPI_DOUBLE, MPI_MAX, PETSC_COMM_WORLD);
    MPI_Allreduce(&own, &total, 1, MPI_DOUBLE, MPI_SUM, PETSC_COMM_WORLD);
    PetscMPIInt size = 1;
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    char text[160];
    std::snprintf(text, sizeof text, "Память: до %.0f МБ на процесс, всего %.0f МБ (процессов %d)",
                  largest / 1048576.0, total / 1048576.0, static_cast<int>(size));
    protocol.Log(text);
}

// Below this many equations ICC beats the multigrid in one process: on the
// cube 3.6 s against 4.6 s at 10^5, 61 s against 39 s at 10^6, ICC's
// iterations growing as the side (bench/FeChainBench.cpp, BM_GorrickSolve).
constexpr PetscInt kMultigridFrom = 250000;

// Up to this many load variants are formed before an iterative solve, so
// that the model can go; more are formed one by one from the model.
constexpr int kLoadsFormedAhead = 64;

// Sets an option the run's own options left out.
void SetDefaultOption(const char* name, const char* value)
{
    PetscBool given = PETSC_FALSE;
    PetscOptionsHasName(nullptr, nullptr, name, &given);
    if (!given)
        PetscOptionsSetValue(nullptr, name, value);
}

// Whether the rigid-body motions from the node coordinates are the near null
// space of the whole matrix: every node moves in the global axes alone (no
// turns of shells or beams, no node frames, no ties mixing DOFs).
bool SolidOnly(const TDofMap& map)
{
    if (!map.frames.empty() || !map.ties.empty())
        return false;
    for (const int count : map.dofCount)
        if (count != 0 && count != 3)
            return false;
    return true;
}

// At most this many coarse equations are factored for the two-level
// multigrid of quadratic solids; larger models take the algebraic one.
constexpr PetscInt kCoarseFactorUpTo = 150000;

// The two-level multigrid of a model of quadratic solids: the coarse level
// is the same mesh with linear elements, factored, and ICC smooths what is
// left between the corners. Thin walls make the algebraic multigrid's
// aggregates poor (hundreds of iterations on a fitting's solid model); the
// coarse level here keeps every element. False where it does not apply.
bool SetUpLinearLevel(TRunProtocol& protocol, PC pc, const TFeSystem& system)
{
    PetscMPIInt size = 1;
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    Mat K = nullptr;
    PCGetOperators(pc, &K, nullptr);
    // The coarse factor: CHOLMOD in one process where it is built in,
    // else PETSc's own; MUMPS across ranks, without which the algebraic
    // multigrid stays.
    PetscBool cholmod = PETSC_FALSE, mumps = PETSC_FALSE;
    if (size == 1)
        MatGetFactorAvailable(K, MATSOLVERCHOLMOD, MAT_FACTOR_CHOLESKY, &cholmod);
    else
        MatGetFactorAvailable(K, MATSOLVERMUMPS, MAT_FACTOR_CHOLESKY, &mumps);
    if (size > 1 && !mumps)
        return false;
    Mat P = nullptr;
    PetscInt coarse = 0;
    if (!system.LinearProlongation(&P, &coarse))
        return false;
    if (coarse > kCoarseFactorUpTo) {
        MatDestroy(&P);
        return false;
    }
    PetscOptionsSetValue(nullptr, "-pc_type", PCMG);
    PCSetType(pc, PCMG);
    PCMGSetLevels(pc, 2, nullptr);
    PCMGSetType(pc, PC_MG_MULTIPLICATIVE);
    PCMGSetGalerkin(pc, PC_MG_GALERKIN_BOTH);
    PCMGSetInterpolation(pc, 1, P);
    MatDestroy(&P);
    SetDefaultOption("-mg_levels_ksp_type", KSPCHEBYSHEV);
    // ICC has no parallel form: each rank's block of it across ranks.
    if (size > 1) {
        SetDefaultOption("-mg_levels_pc_type", PCBJACOBI);
        SetDefaultOption("-mg_levels_sub_pc_type", PCICC);
    } else {
        SetDefaultOption("-mg_levels_pc_type", PCICC);
    }
    // One Chebyshev step a side: on the solid quarter tee 23 iterations of
    // 0.085 s in place of 17 of 0.155 s with two.
    SetDefaultOption("-mg_levels_ksp_max_it", "1");
    SetDefaultOption("-mg_coarse_ksp_type", KSPPREONLY);
    SetDefaultOption("-mg_coarse_pc_type", PCCHOLESKY);
    if (size > 1)
        SetDefaultOption("-mg_coarse_pc_factor_mat_solver_type", MATSOLVERMUMPS);
    else if (cholmod)
        SetDefaultOption("-mg_coarse_pc_factor_mat_solver_type", MATSOLVERCHOLMOD);
    else
        SetDefaultOption("-mg_coarse_pc_factor_mat_ordering_type", MATORDERINGND);
    protocol.Log("Многосеточный метод: линейный уровень " + std::to_string(static_cast<long long>(coarse)) +
                 " уравнений");
    return true;
}

// scalarFactor: PETSc's own factorisation for the own method even where
// CHOLMOD is built in. solid: SolidOnly of the model's map.
bool SetUpSolver(TRunProtocol& protocol, KSP ksp, const std::string& method, bool scalarFactor, bool solid,
                 PetscInt equations, const TFeSystem& system)
{
    PetscMPIInt size = 1;
    MPI_Comm_size(PETSC_COMM_WORLD, &size);
    PC pc;
    KSPGetPC(ksp, &pc);
    if (IsDirect(method)) {
        KSPSetType(ksp, KSPPREONLY);
        PCSetType(pc, PCCHOLESKY);
        if (method == "pardiso")
            protocol.Log("PARDISO нет в этой сборке PETSc: решает MUMPS");
        // The own method in one process: a supernodal Cholesky on the BLAS,
        // with its own fill-reducing ordering. PETSc's scalar factorisation
        // needs N^2 flops on solids even in nested dissection order (hours
        // at 10^5 equations); it remains where CHOLMOD is not built in.
        const bool own = (method == "veltor" || method == "none" || method.empty()) && size == 1;
        PetscBool cholmod = PETSC_FALSE;
        if (own) {
            Mat K = nullptr;
            KSPGetOperators(ksp, &K, nullptr);
            MatGetFactorAvailable(K, MATSOLVERCHOLMOD, MAT_FACTOR_CHOLESKY, &cholmod);
            cholmod = scalarFactor ? PETSC_FALSE : cholmod;
        }
        const MatSolverType package = !own ? MATSOLVERMUMPS : cholmod ? MATSOLVERCHOLMOD : MATSOLVERPETSC;
        PCFactorSetMatSolverType(pc, package);
        if (own && !cholmod)
            PCFactorSetMatOrderingType(pc, MATORDERINGND);
        KSPSetFromOptions(ksp);
        return DescribeSolver(protocol, ksp, method, package);
    }
    KSPSetType(ksp, method.c_str());
    KSPSetInitialGuessNonzero(ksp, PETSC_FALSE);
    // ICC has no parallel form: the algebraic multigrid on the rigid-body
    // motions, which needs fewer iterations than block Jacobi with ICC on
    // each block (at hand as "-pc_type bjacobi -sub_pc_type icc"). In one
    // process it wins on large solids too; ICC stays where the motions from
    // coordinates are not the whole null space, or the model is small.
    char pcType[64] = "";
    PetscBool given = PETSC_FALSE;
    PetscOptionsGetString(nullptr, nullptr, "-pc_type", pcType, sizeof pcType, &given);
    const bool asIcc = given && std::strcmp(pcType, "icc") == 0;
    const bool multigrid = size > 1 || (solid && equations >= kMultigridFrom);
    const bool linearLevel = asIcc && solid && SetUpLinearLevel(protocol, pc, system);
    if (multigrid && asIcc && !linearLevel) {
        PetscOptionsSetValue(nullptr, "-pc_type", PCGAMG);
        if (size > 1) {
            // Plain aggregation: at four ranks on 10^6 equations 580 MB a
            // rank where the smoothed one holds 850. Its coarse levels are
            // weak, so each is visited twice a cycle: 30 iterations in place
            // of 50, where the smoothed one needs 15. Its Galerkin product
            // formed through A P sets up in 1.5 to 2 s, for 50 MB a rank
            // more than the one-pass product's 5 s.
            SetDefaultOption("-pc_gamg_agg_nsmooths", "0");
            SetDefaultOption("-matptap_via", "nonscalable");
            SetDefaultOption("-pc_mg_cycle_type", "w");
            // A W-cycle visits its k-th level 2^k times, and levels of a few
            // hundred equations cost a visit little but its messages: the
            // coarsening stops below 2,000 equations, which are factored
            // (on the 10^6 cube four levels in place of eight, 3 to 7 % off the
            // iterations' time).
            SetDefaultOption("-pc_gamg_coarse_eq_limit", "2000");
        } else {
            // One process keeps the smoothed aggregation (14 iterations in
            // place of 52 on the 10^6 cube) and forms its Galerkin products
            // through the prolongator's transpose: 10 s in place of 22 for
            // 1 GB more.
            SetDefaultOption("-matptap_via", "rap");
        }
    }
    KSPSetFromOptions(ksp);
    return DescribeSolver(protocol, ksp, method, nullptr);
}
} // namespace

TPetscSession::TPetscSession(int& argc, char**& argv, const std::string& optionsFile)
{
    withFile = !optionsFile.empty() && Exists(optionsFile);
    started = PetscInitialize(&argc, &argv, withFile ? optionsFile.c_str() : nullptr, nullptr) == 0;
}

TPetscSession::~TPetscSession()
{
    if (started)
        PetscFinalize();
}

int VariantCount(const CGridModel& model)
{
    return std::max(1, model.loadVariants.GetCount());
}

unsigned SolveStatic(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const std::string& method,
                     TNodeValues& solution, CGridModel* spent)
{
    TFeSystem system(model, map);
    std::string error;
    Mat K = nullptr;
    protocol.Log("Формирование матрицы жёсткости: " + std::to_string(map.equationCount) + " уравнений");
    if (map.equationCount == 0) {
        protocol.Fail(kRunBadInput, "нет неизвестных перемещений");
        return kRunBadInput;
    }
    const double started = MPI_Wtime();
    system.SetNodeBlocks(!IsDirect(method));
    if (!system.AssembleStiffness(MATAIJ, &K, error)) {
        MatDestroy(&K);
        protocol.Fail(kRunBadInput, error);
        return kRunBadInput;
    }
    if (protocol.StopRequested()) {
        MatDestroy(&K);
        protocol.Fail(kRunStopped, "Расчет прерван");
        return kRunStopped;
    }
    KSP ksp;
    KSPCreate(PETSC_COMM_WORLD, &ksp);
    KSPSetOperators(ksp, K, K);
    const bool solid = SolidOnly(map);
    bool direct = SetUpSolver(protocol, ksp, method, false, solid, map.equationCount, system);
    if (UsesMultigrid(ksp))
        system.SetRigidBodyModes(K);
    const int variants = VariantCount(model);
    // An iterative solve needs no more of the model once the loads are
    // formed: cleared before the preconditioner is set up, it leaves the
    // multigrid's set-up its memory (130 MB a rank on four ranks at 10^6
    // equations). A direct method may set its solver up again from the model.
    std::vector<Vec> loads;
    if (spent == &model && !direct && !UsesCholmod(ksp) && variants <= kLoadsFormedAhead) {
        for (int v = 1; v <= variants; ++v) {
            loads.push_back(nullptr);
            if (!system.AssembleLoads(v, &loads.back(), error)) {
                for (Vec& F : loads)
                    VecDestroy(&F);
                KSPDestroy(&ksp);
                MatDestroy(&K);
                protocol.Fail(kRunBadInput, error);
                return kRunBadInput;
            }
        }
        spent->Clear();
        malloc_trim(0);
    }
    TMonitorState state{&protocol};
    if (!direct) {
        KSPConvergedDefaultCreate(&state.defaultContext);
        KSPSetConvergenceTest(ksp, StopTest, &state, nullptr);
    }
    unsigned code = kRunDone;
    const double assembled = MPI_Wtime();
    PetscErrorCode setUp = KSPSetUp(ksp);
    if (setUp != 0 && UsesCholmod(ksp)) {
        // CHOLMOD refuses a stiffness that round-off leaves not quite
        // positive definite (the drilling terms of thin shells).
        protocol.Log("CHOLMOD: матрица не положительно определена, решает разложение Холецкого PETSc");
        KSPDestroy(&ksp);
        KSPCreate(PETSC_COMM_WORLD, &ksp);
        KSPSetOperators(ksp, K, K);
        direct = SetUpSolver(protocol, ksp, method, true, solid, map.equationCount, system);
        setUp = KSPSetUp(ksp);
    }
    if (setUp != 0) {
        code = kRunSolverFailed;
        protocol.Fail(code, "матрица жёсткости вырождена (проверьте закрепления)");
    }
    const double factored = MPI_Wtime();
    protocol.Log("Время: формирование " + Seconds(assembled - started) + ", подготовка решателя " +
                 Seconds(factored - assembled));
    solution.assign(static_cast<std::size_t>(variants), {});
    for (int v = 1; v <= variants && code == kRunDone; ++v) {
        if (protocol.StopRequested()) {
            code = kRunStopped;
            protocol.Fail(code, "Расчет прерван");
            break;
        }
        Vec F = nullptr, u = nullptr;
        if (!loads.empty())
            std::swap(F, loads[static_cast<std::size_t>(v - 1)]);
        else if (!system.AssembleLoads(v, &F, error)) {
            VecDestroy(&F);
            code = kRunBadInput;
            protocol.Fail(code, error);
            break;
        }
        VecDuplicate(F, &u);
        const double before = MPI_Wtime();
        const PetscErrorCode solved = KSPSolve(ksp, F, u);
        const double solveTime = MPI_Wtime() - before;
        KSPConvergedReason reason;
        KSPGetConvergedReason(ksp, &reason);
        PetscInt iterations = 0;
        KSPGetIterationNumber(ksp, &iterations);
        const double limit = ResidualLimit(ksp, direct);
        double residual = 0.0;
        bool notHeld = direct;
        if (!state.stopped && solved == 0 && reason > 0) {
            residual = RelativeResidual(K, u, F);
            if (!direct && !(residual < limit))
                residual = Refine(ksp, K, F, u, limit, residual, iterations, notHeld);
        }
        if (state.stopped) {
            code = kRunStopped;
            protocol.Fail(code, "Расчет прерван");
        } else if (solved == 0 && reason == KSP_DIVERGED_ITS) {
            code = kRunSolverFailed;
            protocol.Fail(code, ShortOfLimit(RelativeResidual(K, u, F), limit) + ", итераций " +
                                    std::to_string(static_cast<long long>(iterations)));
        } else if (solved == 0 && IsNotHeld(reason)) {
            code = kRunSolverFailed;
            protocol.Fail(code, "матрица жёсткости вырождена (проверьте закрепления)");
        } else if (solved != 0 || reason < 0) {
            code = kRunSolverFailed;
            protocol.Fail(code, "решение не найдено (причина " + std::to_string(static_cast<int>(reason)) + ")");
        } else if (!(residual < limit)) {
            // A model that is not held factors with round-off pivots and
            // answers nonsense; an iteration that gains no more says so.
            code = kRunSolverFailed;
            if (notHeld)
                protocol.Fail(code, "матрица жёсткости вырождена (проверьте закрепления), невязка " +
                                        std::to_string(residual));
            else
                protocol.Fail(code, ShortOfLimit(residual, limit));
        } else if (!system.GatherNodeValues(u, solution[static_cast<std::size_t>(v - 1)])) {
            code = kRunSolverFailed;
            protocol.Fail(code, "решение содержит нечисла");
        } else {
            protocol.Log("Вариант нагрузки " + std::to_string(v) + " решён за " + Seconds(solveTime) +
                         (direct ? std::string() : ", итераций " + std::to_string(iterations)));
        }
        VecDestroy(&F);
        VecDestroy(&u);
    }
    LogPeakMemory(protocol);
    for (Vec& F : loads)
        VecDestroy(&F);
    KSPDestroy(&ksp);
    if (state.defaultContext != nullptr)
        KSPConvergedDefaultDestroy(state.defaultContext);
    MatDestroy(&K);
    return code;
}

bool WriteNodeValuesWork(const std::string& path, const TDofMap& map, const TNodeValues& solution)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const std::int64_t head[3] = {kWorkMagic, map.nodeDofCount, static_cast<std::int64_t>(solution.size())};
    bool good = std::fwrite(head, sizeof head, 1, file) == 1;
    for (const std::vector<double>& values : solution)
        good = good && std::fwrite(values.data(), sizeof(double), values.size(), file) == values.size();
    return std::fclose(file) == 0 && good;
}

bool ReadNodeValuesWork(const std::string& path, const TDofMap& map, TNodeValues& solution, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "нет результатов решения \"" + path + "\"";
        return false;
    }
    std::int64_t head[3] = {};
    bool good = std::fread(head, sizeof head, 1, file) == 1 && head[0] == kWorkMagic && head[1] == map.nodeDofCount &&
                head[2] >= 1 && head[2] <= 10000;
    struct stat info {};
    // The variants must all be there before they are allocated.
    good = good && fstat(fileno(file), &info) == 0 &&
           static_cast<std::int64_t>(info.st_size) ==
               static_cast<std::int64_t>(sizeof head) + head[2] * head[1] * static_cast<std::int64_t>(sizeof(double));
    if (good) {
        solution.assign(static_cast<std::size_t>(head[2]), std::vector<double>(static_cast<std::size_t>(head[1])));
        for (std::vector<double>& values : solution)
            good = good && std::fread(values.data(), sizeof(double), values.size(), file) == values.size();
        for (const std::vector<double>& values : solution)
            for (double v : values)
                good = good && std::isfinite(v);
    }
    std::fclose(file);
    if (!good)
        error = "результаты решения \"" + path + "\" не подходят к модели";
    return good;
}

bool WriteNodalBlock(std::FILE* file, const TDofMap& map, const std::vector<double>& values,
                     const std::vector<int>* serials)
{
    bool good = true;
    const std::size_t count = serials != nullptr ? serials->size() : map.dofCount.size();
    for (std::size_t i = 0; i < count && good; ++i) {
        const std::size_t s = serials != nullptr ? static_cast<std::size_t>((*serials)[i]) : i;
        unsigned char record[28] = {};
        const std::int32_t code = map.dofCount[s];
        std::memcpy(record, &code, 4);
        for (int k = 0; k < code && k < 6; ++k) {
            const float f = static_cast<float>(values[static_cast<std::size_t>(map.Dof(static_cast<int>(s), k))]);
            std::memcpy(record + 4 + 4 * k, &f, 4);
        }
        good = std::fwrite(record, sizeof record, 1, file) == 1;
    }
    return good;
}

bool WriteStepIndex(const std::string& path, int sets, int feature)
{
    std::FILE* index = std::fopen(path.c_str(), "wb");
    if (index == nullptr)
        return false;
    std::vector<std::int32_t> words = {kRelease, 0, feature, 0, sets};
    for (std::int32_t s = 0; s < sets; ++s)
        words.push_back(1);
    const float t = 1.0f;
    std::int32_t tWord = 0;
    std::memcpy(&tWord, &t, sizeof t);
    for (std::int32_t s = 0; s < sets; ++s) {
        words.push_back(1);
        words.push_back(tWord);
    }
    const bool good = std::fwrite(words.data(), sizeof(std::int32_t), words.size(), index) == words.size();
    return std::fclose(index) == 0 && good;
}

std::string ResultFileName(const std::string& stem, const char* kind, int number)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%03d", number);
    return stem + "_" + kind + suffix;
}

namespace {
// The node serials and elements of one piece, in table order.
void PieceItems(const CGridModel& model, const TModelPiece& piece, std::vector<int>& serials,
                std::vector<const CBaseFE*>& elements)
{
    for (int n = piece.firstNode; n <= piece.lastNode; ++n)
        if (const CGridNode* node = model.GetNode(n))
            serials.push_back(node->serial);
    for (int e = piece.firstElement; e <= piece.lastElement; ++e)
        if (const CBaseFE* element = model.GetElement(e))
            elements.push_back(element);
}
} // namespace

unsigned WriteResultFiles(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const std::string& stem,
                          const TNodeValues& solution, int feature, const std::vector<TModelPiece>& pieces,
                          bool variantTemperatures, const TElementRecords* recordsOf)
{
    if (!protocol.IsMaster())
        return kRunDone;
    // Without pieces the whole model is superelement 1.
    std::vector<TModelPiece> parts = pieces;
    if (parts.empty())
        parts.push_back(TModelPiece{1, 1, model.nodes.GetCount(), 1, model.elements.GetCount(), {}});
    std::vector<std::string> written;
    bool good = true;
    std::string error;
    std::vector<float> records;
    for (std::size_t p = 0; p < parts.size() && good; ++p) {
        std::vector<int> serials;
        std::vector<const CBaseFE*> elements;
        PieceItems(model, parts[p], serials, elements);
        const int number = static_cast<int>(p) + 1;
        written.push_back(ResultFileName(stem, "DISPL", number));
        written.push_back(ResultFileName(stem, "STRESS", number));
        std::FILE* displ = std::fopen(written[written.size() - 2].c_str(), "wb");
        std::FILE* stress = std::fopen(written.back().c_str(), "wb");
        good = displ != nullptr && stress != nullptr;
        for (std::size_t v = 0; v < solution.size() && good; ++v) {
            const std::vector<double>& values = solution[v];
            good = WriteNodalBlock(displ, map, values, &serials);
            for (const CBaseFE* element : elements) {
                if (!good)
                    break;
                const CElementType* type = element->GetElementType();
                const int points = type != nullptr ? type->pointCount : 0;
                const bool computed =
                    recordsOf != nullptr
                        ? (*recordsOf)(*element, v, points, records, error)
                        : ElementResults(*element, map, values, variantTemperatures ? static_cast<int>(v) + 1 : 0,
                                         points, records, error);
                if (!computed) {
                    std::fclose(displ);
                    std::fclose(stress);
                    for (const std::string& name : written)
                        std::remove(name.c_str());
                    protocol.Fail(kRunBadInput, error);
                    return kRunBadInput;
                }
                for (float& f : records)
                    if (!std::isfinite(f))
                        f = 0.0f, good = false;
                if (!good) {
                    error = "элемент " + std::to_string(element->GetPosition()) + ": напряжения не вычислены";
                    break;
                }
                good = std::fwrite(records.data(), sizeof(float), records.size(), stress) == records.size();
            }
        }
        if (displ != nullptr)
            good = std::fclose(displ) == 0 && good;
        if (stress != nullptr)
            good = std::fclose(stress) == 0 && good;
    }
    // The load-step index: one set of one step (number 1 at t = 1) per
    // variant.
    good = good && WriteStepIndex(stem + "_res.001", static_cast<int>(solution.size()), feature);
    if (!good) {
        for (const std::string& name : written)
            std::remove(name.c_str());
        protocol.Fail(kRunWriteFailed, error.empty() ? "результаты не записаны" : error);
        return kRunWriteFailed;
    }
    return kRunDone;
}
