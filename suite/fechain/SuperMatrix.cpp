/*
 * Reduces a finite element model to a dense superelement matrix on its external nodes and writes
 * it as text. TieExternalNodes comes first: it picks the nodes to keep and may add rigid equations
 * to the model, so the system handed to CondenseOntoExternalNodes has to be built from the model
 * after that. Condensation collects the kept nodes' equations, lets Reduce work on them in
 * ascending order, then puts the results back into the order of the kept nodes. A shift of zero
 * gives stiffness alone; a positive shift adds the mass, and the interior modes below it with
 * their coupling. WriteSuperMatrixFile needs nothing but the finished TSuperMatrix.
 */
#include "SuperMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "Cp1251.h"
#include "GridModel.h"
#include "ConstraintEq.h"
#include "GridNode.h"
#include "NodeType.h"
#include "MSE.h"
#include "NumberFields.h"
#include "TextTools.h"
#ifdef KESTRUNE_GORRICK_CMS
#include <slepcsys.h>

#include "ModalSolver.h"
#endif

namespace {
// PETSc's codes become a reason and false.
#define SUPER_CALL(call)                                                                                           \
    do {                                                                                                           \
        if ((call) != 0) {                                                                                         \
            error = "ошибка PETSc при конденсации (" #call ")";                                                  \
            return false;                                                                                          \
        }                                                                                                          \
    } while (false)

// Owns the PETSc handles of one reduction, because SUPER_CALL returns from the middle of Reduce. A
// handle added here has to join a list in the destructor as well.
struct TPetscObjects {
    Mat K = nullptr, Kii = nullptr, Kib = nullptr, Kbb = nullptr, B = nullptr, X = nullptr, P = nullptr, F = nullptr;
    Mat M = nullptr, Mii = nullptr, Mib = nullptr, Mbb = nullptr, Y = nullptr, Z = nullptr;
    IS isI = nullptr, isB = nullptr, rows = nullptr, cols = nullptr;
    ~TPetscObjects()
    {
        // MatDestroy accepts a handle that is still null, so it does not matter how far the
        // reduction got.
        for (Mat* m : {&K, &Kii, &Kib, &Kbb, &B, &X, &P, &F, &M, &Mii, &Mib, &Mbb, &Y, &Z})
            MatDestroy(m);
        for (IS* s : {&isI, &isB, &rows, &cols})
            ISDestroy(s);
    }
};

// The free equation of a node's DOF; -1 with the reason when it has none.
PetscInt FreeEquation(const TDofMap& map, const CGridNode& node, int local, std::string& error)
{
    // A negative entry is a code for a DOF without an equation of its own: kTied when an equation
    // determines it, otherwise a support. Such a DOF cannot be a row of the condensed matrix.
    // local counts from 0, the message from 1.
    const PetscInt e = map.equation[static_cast<std::size_t>(map.Dof(node.serial, local))];
    if (e < 0)
        error = "внешний узел " + std::to_string(node.GetPosition()) + ": степень свободы " +
                std::to_string(local + 1) + (e == TDofMap::kTied ? " связана уравнением" : " закреплена");
    return e;
}

// A dense PETSc matrix as a row-major array.
bool DenseValues(Mat A, PetscInt rows, PetscInt cols, std::vector<double>& to, std::string& error)
{
    // PETSc stores dense matrices by columns, with lda entries from one column to the next, and
    // lda may exceed the row count. With 2 rows, 3 columns and lda 2, the entry of row 0, column 2
    // is p[4] and goes to to[2].
    const PetscScalar* p = nullptr;
    PetscInt lda = 0;
    SUPER_CALL(MatDenseGetLDA(A, &lda));
    SUPER_CALL(MatDenseGetArrayRead(A, &p));
    to.assign(static_cast<std::size_t>(rows * cols), 0.0);
    for (PetscInt j = 0; j < cols; ++j)
        for (PetscInt i = 0; i < rows; ++i)
            to[static_cast<std::size_t>(i * cols + j)] = p[j * lda + i];
    SUPER_CALL(MatDenseRestoreArrayRead(A, &p));
    return true;
}

// Expands a sparse matrix into a row-major array. Entries PETSc does not store keep the zero from
// assign, and each MatGetRow must be paired with MatRestoreRow before the next row is taken.
bool SparseValues(Mat A, PetscInt rows, PetscInt cols, std::vector<double>& to, std::string& error)
{
    to.assign(static_cast<std::size_t>(rows * cols), 0.0);
    for (PetscInt i = 0; i < rows; ++i) {
        PetscInt count = 0;
        const PetscInt* columns = nullptr;
        const PetscScalar* values = nullptr;
        SUPER_CALL(MatGetRow(A, i, &count, &columns, &values));
        for (PetscInt k = 0; k < count; ++k)
            to[static_cast<std::size_t>(i * cols + columns[k])] = values[k];
        SUPER_CALL(MatRestoreRow(A, i, &count, &columns, &values));
    }
    return true;
}

// Results of Reduce, still in the order of the ascending boundary equations and not in node order.
// M, C and lambda stay empty without a shift; row k of C belongs to lambda[k].
struct TReduced {
    std::vector<double> S, M;  // nb x nb
    std::vector<double> C;     // modes x nb
    std::vector<double> lambda;
};

// S = Kbb - Kib^T Kii^-1 Kib over the sorted boundary equations; with a
// shift also the Craig-Bampton mass Mbb - Mib^T X - X^T Mib + X^T Mii X
// (X = Kii^-1 Kib) and the coupling Phi^T (Mib - Mii X) of the interior's
// modes below the shift.
bool Reduce(const TFeSystem& system, const std::vector<PetscInt>& boundary, double shift, CModalWatch* watch,
            TReduced& out, std::string& error, bool& stopped)
{
    const PetscInt n = system.Map().equationCount;
    const auto nb = static_cast<PetscInt>(boundary.size());
    // Flags split the equations in one pass and leave the interior ascending: with n = 6 and
    // boundary {1, 4} the interior is {0, 2, 3, 5}.
    std::vector<char> onBoundary(static_cast<std::size_t>(n), 0);
    for (PetscInt e : boundary)
        onBoundary[static_cast<std::size_t>(e)] = 1;
    std::vector<PetscInt> interior;
    for (PetscInt e = 0; e < n; ++e)
        if (onBoundary[static_cast<std::size_t>(e)] == 0)
            interior.push_back(e);
    const auto ni = static_cast<PetscInt>(interior.size());
    // The shift is compared with eigenvalues of K x = lambda M x, so it is a squared circular
    // frequency and not a frequency in hertz.
    const bool cms = shift > 0.0;
    TPetscObjects o;
    if (!system.AssembleStiffness(MATAIJ, &o.K, error))
        return false;
    SUPER_CALL(ISCreateGeneral(PETSC_COMM_SELF, nb, boundary.data(), PETSC_COPY_VALUES, &o.isB));
    SUPER_CALL(ISCreateGeneral(PETSC_COMM_SELF, ni, interior.data(), PETSC_COPY_VALUES, &o.isI));
    SUPER_CALL(MatCreateSubMatrix(o.K, o.isB, o.isB, MAT_INITIAL_MATRIX, &o.Kbb));
    // S starts as Kbb, and the interior's share is subtracted once X is known. M starts as Mbb in
    // the same way.
    if (!SparseValues(o.Kbb, nb, nb, out.S, error))
        return false;
    if (cms) {
        if (!system.AssembleMass(MATAIJ, &o.M, error))
            return false;
        SUPER_CALL(MatCreateSubMatrix(o.M, o.isB, o.isB, MAT_INITIAL_MATRIX, &o.Mbb));
        if (!SparseValues(o.Mbb, nb, nb, out.M, error))
            return false;
    }
    // With every equation on the boundary, Kbb and Mbb are already the result. There are no
    // interior modes then, so this succeeds for a positive shift even in a build without SLEPc.
    if (interior.empty())
        return true;
    SUPER_CALL(MatCreateSubMatrix(o.K, o.isI, o.isI, MAT_INITIAL_MATRIX, &o.Kii));
    SUPER_CALL(MatCreateSubMatrix(o.K, o.isI, o.isB, MAT_INITIAL_MATRIX, &o.Kib));
    // MatMatSolve takes its right-hand sides as a dense matrix, one column per boundary equation;
    // X gets the same shape.
    SUPER_CALL(MatConvert(o.Kib, MATDENSE, MAT_INITIAL_MATRIX, &o.B));
    SUPER_CALL(MatDuplicate(o.B, MAT_DO_NOT_COPY_VALUES, &o.X));
    // The interior is symmetric positive definite once the external nodes
    // hold the body: MUMPS's Cholesky where PETSc has it, else its own LU on
    // a nested-dissection ordering.
    PetscBool mumps = PETSC_FALSE;
    MatGetFactorAvailable(o.Kii, MATSOLVERMUMPS, MAT_FACTOR_CHOLESKY, &mumps);
    MatFactorInfo info;
    SUPER_CALL(MatFactorInfoInitialize(&info));
    if (mumps) {
        SUPER_CALL(MatSetOption(o.Kii, MAT_SYMMETRIC, PETSC_TRUE));
        SUPER_CALL(MatGetFactor(o.Kii, MATSOLVERMUMPS, MAT_FACTOR_CHOLESKY, &o.F));
        SUPER_CALL(MatCholeskyFactorSymbolic(o.F, o.Kii, nullptr, &info));
        SUPER_CALL(MatCholeskyFactorNumeric(o.F, o.Kii, &info));
    } else {
        SUPER_CALL(MatGetOrdering(o.Kii, MATORDERINGND, &o.rows, &o.cols));
        SUPER_CALL(MatGetFactor(o.Kii, MATSOLVERPETSC, MAT_FACTOR_LU, &o.F));
        SUPER_CALL(MatLUFactorSymbolic(o.F, o.Kii, o.rows, o.cols, &info));
        SUPER_CALL(MatLUFactorNumeric(o.F, o.Kii, &info));
    }
    // A zero pivot can be recorded in the factor while the factorization calls still return 0, so
    // it has to be asked for before the solve. It means that part of the interior can move without
    // strain while the external nodes are fixed.
    MatFactorError failed = MAT_FACTOR_NOERROR;
    SUPER_CALL(MatFactorGetError(o.F, &failed));
    if (failed != MAT_FACTOR_NOERROR) {
        error = "внутренние узлы не удерживаются внешними: матрица вырождена";
        return false;
    }
    SUPER_CALL(MatMatSolve(o.F, o.B, o.X));
    // P = Kib^T X is the stiffness the interior takes away when it follows the boundary freely. It
    // is nb x nb, like S, so the two subtract entry by entry.
    SUPER_CALL(MatTransposeMatMult(o.B, o.X, MAT_INITIAL_MATRIX, PETSC_DEFAULT, &o.P));
    std::vector<double> product;
    if (!DenseValues(o.P, nb, nb, product, error))
        return false;
    for (std::size_t k = 0; k < product.size(); ++k)
        out.S[k] -= product[k];
    if (!cms)
        return true;
    // Z = Mib - Mii X; the mass gains - X^T Mib - Mib^T X + X^T Mii X
    // = - X^T Z - Mib^T X.
    SUPER_CALL(MatCreateSubMatrix(o.M, o.isI, o.isI, MAT_INITIAL_MATRIX, &o.Mii));
    SUPER_CALL(MatCreateSubMatrix(o.M, o.isI, o.isB, MAT_INITIAL_MATRIX, &o.Mib));
    SUPER_CALL(MatConvert(o.Mib, MATDENSE, MAT_INITIAL_MATRIX, &o.Z));
    SUPER_CALL(MatMatMult(o.Mii, o.X, MAT_INITIAL_MATRIX, PETSC_DEFAULT, &o.Y));
    // Z was converted from Mib and is overwritten here with Mib - Mii X. It serves twice: in the
    // mass below and in the coupling with the modes.
    SUPER_CALL(MatAXPY(o.Z, -1.0, o.Y, SAME_NONZERO_PATTERN));
    Mat XtZ = nullptr, MtX = nullptr;
    SUPER_CALL(MatTransposeMatMult(o.X, o.Z, MAT_INITIAL_MATRIX, PETSC_DEFAULT, &XtZ));
    std::vector<double> a, b;
    // The outcome is held back so that XtZ, which TPetscObjects does not own, is destroyed before
    // a possible return.
    const bool read = DenseValues(XtZ, nb, nb, a, error);
    MatDestroy(&XtZ);
    if (!read)
        return false;
    Mat dense = nullptr;
    SUPER_CALL(MatConvert(o.Mib, MATDENSE, MAT_INITIAL_MATRIX, &dense));
    SUPER_CALL(MatTransposeMatMult(dense, o.X, MAT_INITIAL_MATRIX, PETSC_DEFAULT, &MtX));
    MatDestroy(&dense);
    const bool readB = DenseValues(MtX, nb, nb, b, error);
    MatDestroy(&MtX);
    if (!readB)
        return false;
    // a is X^T Z and b is Mib^T X. Neither is symmetric in general, but the sum they form with Mbb
    // is, up to rounding.
    for (std::size_t k = 0; k < out.M.size(); ++k)
        out.M[k] -= a[k] + b[k];
#ifdef KESTRUNE_GORRICK_CMS
    // The lowest modes about 0, asked for in growing numbers until one
    // lies above the shift (or the interior has no more).
    // SLEPc starts on the PETSc the program already runs, for this solve.
    struct TSlepc {
        TSlepc() { started = SlepcInitializeNoArguments() == 0; }
        ~TSlepc()
        {
            if (started)
                SlepcFinalize();
        }
        bool started = false;
    } slepc;
    if (!slepc.started) {
        error = "SLEPc не запущен";
        return false;
    }
    // Declared after slepc, so the modes are destroyed before SlepcFinalize runs.
    TModalResult modes;
    // The number of modes below the shift is unknown beforehand, so each round solves anew for
    // twice as many, capped at the interior's size. With ni = 20 the requests are 8, 16 and 20.
    // Stopping earlier takes a last eigenvalue at or above the shift, which shows that none below
    // it is left out; this relies on ascending eigenvalues.
    for (PetscInt wanted = 8;; wanted *= 2) {
        TModalSettings settings;
        settings.ModeCount = static_cast<int>(std::min(wanted, ni));
        settings.Method = "veltor";
        // watch is dereferenced here, so a caller that passes a positive shift must supply one.
        const EModalEnd end = SolveModes(o.Kii, o.Mii, settings, *watch, modes, error);
        if (end == EModalEnd::Stopped) {
            stopped = true;
            return false;
        }
        if (end != EModalEnd::Solved)
            return false;
        if (wanted >= ni || (!modes.Eigenvalues.empty() && modes.Eigenvalues.back() >= shift))
            break;
    }
    // An eigenvalue equal to the shift is left out: {3, 7, 12} with a shift of 7 keeps one mode.
    std::size_t below = 0;
    while (below < modes.Eigenvalues.size() && modes.Eigenvalues[below] < shift)
        ++below;
    Vec w = nullptr;
    SUPER_CALL(MatCreateVecs(o.Z, &w, nullptr));
    for (std::size_t k = 0; k < below; ++k) {
        // Z^T phi has nb entries and is row k of C. The rows are appended in step with lambda,
        // which keeps the two aligned.
        SUPER_CALL(MatMultTranspose(o.Z, modes.Shapes[k], w));
        const PetscScalar* v = nullptr;
        SUPER_CALL(VecGetArrayRead(w, &v));
        out.C.insert(out.C.end(), v, v + nb);
        SUPER_CALL(VecRestoreArrayRead(w, &v));
        out.lambda.push_back(modes.Eigenvalues[k]);
    }
    VecDestroy(&w);
    return true;
#else
    (void)watch;
    (void)stopped;
    error = "моды CMS не рассчитываются: программа собрана без SLEPc";
    return false;
#endif
}
} // namespace

bool TieExternalNodes(CGridModel& model, const std::vector<int>& external, std::vector<int>& kept,
                      std::string& error)
{
    kept.clear();
    if (external.empty()) {
        error = "нет внешних узлов суперэлемента (таблица 2.11)";
        return false;
    }
    std::vector<CGridNode*> references, held;
    std::set<const CGridNode*> seen;
    for (int slot : external) {
        // Two slots that lead to the same node count as a duplicate, since the set compares nodes
        // and not numbers.
        CGridNode* node = model.GetNode(slot);
        if (node == nullptr) {
            error = "внешний узел " + std::to_string(slot) + " не задан";
            return false;
        }
        if (!seen.insert(node).second) {
            error = "внешний узел " + std::to_string(slot) + " задан дважды";
            return false;
        }
        const CNodeType* type = node->GetNodeType();
        // A six-DOF node without elements is a reference node, which can only gain stiffness
        // through equations. Any other node, a shell node with elements for example, is held.
        const bool reference = type != nullptr && type->GetDofCount() == 6 && node->incidentElements.GetCount() == 0;
        (reference ? references : held).push_back(node);
    }
    // With reference nodes present only they are kept, and the held nodes follow them rigidly;
    // otherwise the external nodes themselves are kept. Their order here becomes the row order of
    // the matrix.
    for (const CGridNode* node : references.empty() ? held : references)
        kept.push_back(node->GetPosition());
    if (references.empty())
        return true;
    std::set<const CGridNode*> carrying;
    for (CGridNode* node : held) {
        CGridNode* master = nullptr;
        double best = std::numeric_limits<double>::max();
        for (CGridNode* r : references) {
            const CVector3D d = node->coords - r->coords;
            // Each held node goes to its nearest reference node; at equal distance the earlier one
            // in the external list wins.
            if (const double length = std::hypot(d.x, d.y, d.z); length < best) {
                best = length;
                master = r;
            }
        }
        carrying.insert(master);
        // u = u_m + theta_m x r, and the turns of a six-DOF node are theta_m.
        const CVector3D d = node->coords - master->coords;
        const float r[3] = {d.x, d.y, d.z};
        const CNodeType* type = node->GetNodeType();
        const int count = type != nullptr ? type->GetDofCount() : 3;
        for (int k = 0; k < count && k < 6; ++k) {
            CConstraintEq* equation = model.AddConstraintEquation(0.0f);
            equation->AddTerm(node, k + 1, 1.0f, 0.0f);
            equation->AddTerm(master, k + 1, -1.0f, 0.0f);
            if (k < 3) {
                // a and b follow k cyclically, so component k of theta x r is theta_a r_b -
                // theta_b r_a, moved to the left side with opposite signs. For r = (0, 0, 5) and k
                // = 0 the one turning term is DOF 5 with -5, which gives u_x = u_mx + 5 theta_y.
                // Zero arms add no term.
                const int a = (k + 1) % 3, b = (k + 2) % 3;
                if (r[b] != 0.0f)
                    equation->AddTerm(master, 4 + a, -r[b], 0.0f);
                if (r[a] != 0.0f)
                    equation->AddTerm(master, 4 + b, r[a], 0.0f);
            }
        }
    }
    // A reference node that carries nothing would have no stiffness at all.
    for (const CGridNode* r : references)
        if (carrying.count(r) == 0) {
            // The equations of the other reference nodes are already in the model at this point,
            // and a false return does not take them out.
            error = "внешний узел " + std::to_string(r->GetPosition()) + " не несёт ни одного узла модели";
            return false;
        }
    return true;
}

bool CondenseOntoExternalNodes(const TFeSystem& system, const std::vector<int>& kept, double shift,
                               CModalWatch* watch, TSuperMatrix& matrix, std::string& error, bool* stopped)
{
    const CGridModel& model = system.Model();
    const TDofMap& map = system.Map();
    // Starts from an empty result. It is filled step by step, so its contents count only after a
    // true return.
    matrix = TSuperMatrix{};
    // The matrix's DOFs in node order, and where each stands among the
    // sorted boundary equations.
    std::vector<PetscInt> boundary;
    for (int slot : kept) {
        const CGridNode* node = model.GetNode(slot);
        if (node == nullptr) {
            error = "внешний узел " + std::to_string(slot) + " не задан";
            return false;
        }
        // The DOFs of such a node refer to its own axes, while the matrix is written without any
        // frame for its nodes.
        if (map.frames.count(node->serial) != 0) {
            error = "внешний узел " + std::to_string(slot) + " в локальной системе координат не конденсируется";
            return false;
        }
        const int count = map.dofCount[static_cast<std::size_t>(node->serial)];
        for (int k = 0; k < count; ++k) {
            const PetscInt e = FreeEquation(map, *node, k, error);
            if (e < 0)
                return false;
            // kept must not name a node twice: each equation needs its own place among the sorted
            // ones. TieExternalNodes delivers it that way.
            boundary.push_back(e);
        }
        matrix.nodes.push_back(slot);
        matrix.dofCounts.push_back(count);
    }
    matrix.order = static_cast<int>(boundary.size());
    std::vector<PetscInt> sorted = boundary;
    std::sort(sorted.begin(), sorted.end());
    TReduced reduced;
    bool halted = false;
    if (!Reduce(system, sorted, shift, watch, reduced, error, halted)) {
        // Written only on failure, where it separates a stop by the watch from an error. The
        // caller sets its starting value.
        if (stopped != nullptr)
            *stopped = halted;
        return false;
    }
    const std::size_t n = boundary.size();
    // at[i] is the sorted position of the matrix's DOF i. Boundary {7, 8, 2} sorts to {2, 7, 8}
    // and gives at = {1, 2, 0}.
    std::vector<std::size_t> at(n);
    for (std::size_t i = 0; i < n; ++i)
        at[i] = static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), boundary[i]) - sorted.begin());
    // In the nodes' order, kept exactly symmetric.
    const auto reorder = [&](const std::vector<double>& A, std::vector<double>& to) {
        to.assign(n * n, 0.0);
        // Averaging with the transpose removes the rounding differences between the triangles; the
        // file stores only one of them.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                to[i * n + j] = 0.5 * (A[at[i] * n + at[j]] + A[at[j] * n + at[i]]);
    };
    reorder(reduced.S, matrix.stiffness);
    const auto finite = [](const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
    };
    // A nearly singular interior can pass the factor check and still yield infinities or NaN, so
    // the numbers themselves are tested.
    bool good = finite(matrix.stiffness);
    if (shift > 0.0) {
        reorder(reduced.M, matrix.mass);
        matrix.modes = static_cast<int>(reduced.lambda.size());
        matrix.eigenvalues = reduced.lambda;
        const auto c = static_cast<std::size_t>(matrix.modes);
        matrix.coupling.assign(n * c, 0.0);
        // Transposes while reordering: C has a row per mode, coupling a row per DOF and a column
        // per mode.
        for (std::size_t k = 0; k < c; ++k)
            for (std::size_t i = 0; i < n; ++i)
                matrix.coupling[i * c + k] = reduced.C[k * n + at[i]];
        good = good && finite(matrix.mass) && finite(matrix.coupling);
    }
    if (!good) {
        error = "матрица суперэлемента не конечна";
        return false;
    }
    return true;
}

bool WriteSuperMatrixFile(const std::string& path, const TSuperMatrix& matrix)
{
    const auto n = static_cast<std::size_t>(matrix.order);
    const auto triangle = [&](std::int32_t type, std::int32_t second, const std::vector<double>& values) {
        TMSEMatrix out(type, matrix.order, second);
        // Only j >= i is visited, so the values must be symmetric and the lower triangle is never
        // read.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i; j < n; ++j)
                out[TMSEMatrix::TriangleIndex(matrix.order, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j))] =
                    values[i * n + j];
        return out;
    };
    std::vector<TMSEMatrix> written;
    written.push_back(triangle(MSEStiffness, 1, matrix.stiffness));
    if (!matrix.mass.empty())
        written.push_back(triangle(MSEMass, 2, matrix.mass));
    if (matrix.modes > 0) {
        const auto c = static_cast<std::size_t>(matrix.modes);
        // Holds the n x modes coupling by rows, followed by one reciprocal eigenvalue per mode.
        // The eigenvalues must therefore not be zero.
        TMSEMatrix additional(MSEAdditionalMass, matrix.order, matrix.modes);
        for (std::size_t k = 0; k < n * c; ++k)
            additional[k] = matrix.coupling[k];
        for (std::size_t k = 0; k < c; ++k)
            additional[n * c + k] = 1.0 / matrix.eigenvalues[k];
        written.push_back(std::move(additional));
    }
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (file == nullptr)
        return false;
    // The layout of the superelement's own file, but every double to 17
    // digits: the end faces of a slender solid condense onto entries some
    // 1e6 times the stiffness of its bending, which 8 digits lose (a
    // cantilever of 20 x 1 came out 0.3 % soft); the file's reader takes
    // any count of digits.
    for (const TMSEMatrix& m : written) {
        const std::size_t count = m.GetCount();
        // The last number is the count of lines that follow, at six values a line and rounded up.
        // Order 6 has 21 values in its triangle, so (21 + 5) / 6 = 4 lines, the last with three
        // values. It must agree with the line breaks below.
        FilePrintf(file, "%d %d %d %d\n", m.Type, m.Second, m.N, static_cast<int>((count + 5) / 6));
        for (std::size_t i = 0; i < count; ++i) {
            FilePrintf(file, " ");
            WriteExpD(file, 24, 17, m[i]);
            if ((i + 1) % 6 == 0 || i + 1 == count)
                FilePrintf(file, "\n");
        }
    }
    // Both checks are needed: ferror remembers a write that failed earlier, and fclose reports one
    // that fails while the buffer is flushed, as on a full disk.
    const bool failed = std::ferror(file) != 0;
    return std::fclose(file) == 0 && !failed;
}
