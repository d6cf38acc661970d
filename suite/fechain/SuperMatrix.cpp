#include "SuperMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "Cp1251.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MSE.h"

namespace {
// PETSc's codes become a reason and false.
#define SUPER_CALL(call)                                                                                           \
    do {                                                                                                           \
        if ((call) != 0) {                                                                                         \
            error = "ошибка PETSc при конденсации (" #call ")";                                                  \
            return false;                                                                                          \
        }                                                                                                          \
    } while (false)

struct TPetscObjects {
    Mat K = nullptr, Kii = nullptr, Kib = nullptr, Kbb = nullptr, B = nullptr, X = nullptr, P = nullptr, F = nullptr;
    IS isI = nullptr, isB = nullptr, rows = nullptr, cols = nullptr;
    ~TPetscObjects()
    {
        for (Mat* m : {&K, &Kii, &Kib, &Kbb, &B, &X, &P, &F})
            MatDestroy(m);
        for (IS* s : {&isI, &isB, &rows, &cols})
            ISDestroy(s);
    }
};

// The free equation of a node's DOF; -1 with the reason when it has none.
PetscInt FreeEquation(const TDofMap& map, const CGridNode& node, int local, std::string& error)
{
    const PetscInt e = map.equation[static_cast<std::size_t>(map.Dof(node.serial, local))];
    if (e < 0)
        error = "внешний узел " + std::to_string(node.GetPosition()) + ": степень свободы " +
                std::to_string(local + 1) + (e == TDofMap::kTied ? " связана уравнением" : " закреплена");
    return e;
}

// S = Kbb - Kib^T Kii^-1 Kib over the sorted boundary equations.
bool Schur(const TFeSystem& system, const std::vector<PetscInt>& boundary, std::vector<double>& S, std::string& error)
{
    const PetscInt n = system.Map().equationCount;
    const auto nb = static_cast<PetscInt>(boundary.size());
    std::vector<char> onBoundary(static_cast<std::size_t>(n), 0);
    for (PetscInt e : boundary)
        onBoundary[static_cast<std::size_t>(e)] = 1;
    std::vector<PetscInt> interior;
    for (PetscInt e = 0; e < n; ++e)
        if (onBoundary[static_cast<std::size_t>(e)] == 0)
            interior.push_back(e);
    TPetscObjects o;
    if (!system.AssembleStiffness(MATAIJ, &o.K, error))
        return false;
    SUPER_CALL(ISCreateGeneral(PETSC_COMM_SELF, nb, boundary.data(), PETSC_COPY_VALUES, &o.isB));
    SUPER_CALL(ISCreateGeneral(PETSC_COMM_SELF, static_cast<PetscInt>(interior.size()), interior.data(),
                               PETSC_COPY_VALUES, &o.isI));
    SUPER_CALL(MatCreateSubMatrix(o.K, o.isB, o.isB, MAT_INITIAL_MATRIX, &o.Kbb));
    S.assign(static_cast<std::size_t>(nb * nb), 0.0);
    for (PetscInt i = 0; i < nb; ++i) {
        PetscInt count = 0;
        const PetscInt* columns = nullptr;
        const PetscScalar* values = nullptr;
        SUPER_CALL(MatGetRow(o.Kbb, i, &count, &columns, &values));
        for (PetscInt k = 0; k < count; ++k)
            S[static_cast<std::size_t>(i * nb + columns[k])] = values[k];
        SUPER_CALL(MatRestoreRow(o.Kbb, i, &count, &columns, &values));
    }
    if (interior.empty())
        return true;
    SUPER_CALL(MatCreateSubMatrix(o.K, o.isI, o.isI, MAT_INITIAL_MATRIX, &o.Kii));
    SUPER_CALL(MatCreateSubMatrix(o.K, o.isI, o.isB, MAT_INITIAL_MATRIX, &o.Kib));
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
    MatFactorError failed = MAT_FACTOR_NOERROR;
    SUPER_CALL(MatFactorGetError(o.F, &failed));
    if (failed != MAT_FACTOR_NOERROR) {
        error = "внутренние узлы не удерживаются внешними: матрица вырождена";
        return false;
    }
    SUPER_CALL(MatMatSolve(o.F, o.B, o.X));
    SUPER_CALL(MatTransposeMatMult(o.B, o.X, MAT_INITIAL_MATRIX, PETSC_DEFAULT, &o.P));
    const PetscScalar* p = nullptr;
    PetscInt lda = 0;
    SUPER_CALL(MatDenseGetLDA(o.P, &lda));
    SUPER_CALL(MatDenseGetArrayRead(o.P, &p));
    bool finite = true;
    for (PetscInt j = 0; j < nb; ++j)
        for (PetscInt i = 0; i < nb; ++i) {
            double& s = S[static_cast<std::size_t>(i * nb + j)];
            s -= p[j * lda + i];
            finite = finite && std::isfinite(s);
        }
    SUPER_CALL(MatDenseRestoreArrayRead(o.P, &p));
    if (!finite) {
        error = "матрица суперэлемента не конечна";
        return false;
    }
    return true;
}
} // namespace

bool CondenseOntoExternalNodes(const TFeSystem& system, const std::vector<int>& external, TSuperMatrix& matrix,
                               std::string& error)
{
    const CGridModel& model = system.Model();
    const TDofMap& map = system.Map();
    if (external.empty()) {
        error = "нет внешних узлов суперэлемента (таблица 2.11)";
        return false;
    }
    std::vector<const CGridNode*> nodes, references, held;
    for (int slot : external) {
        const CGridNode* node = model.GetNode(slot);
        if (node == nullptr) {
            error = "внешний узел " + std::to_string(slot) + " не задан";
            return false;
        }
        if (map.frames.count(node->serial) != 0) {
            error = "внешний узел " + std::to_string(slot) + " в локальной системе координат не конденсируется";
            return false;
        }
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) {
            error = "внешний узел " + std::to_string(slot) + " задан дважды";
            return false;
        }
        nodes.push_back(node);
        const bool reference = map.dofCount[static_cast<std::size_t>(node->serial)] == 6 &&
                               node->incidentElements.GetCount() == 0;
        (reference ? references : held).push_back(node);
    }
    // The matrix's nodes and the columns of the map from their DOFs onto the
    // held DOFs.
    const std::vector<const CGridNode*>& kept = references.empty() ? held : references;
    std::map<const CGridNode*, int> column;
    int order = 0;
    matrix = TSuperMatrix{};
    for (const CGridNode* node : kept) {
        column[node] = order;
        const int count = map.dofCount[static_cast<std::size_t>(node->serial)];
        matrix.nodes.push_back(node->GetPosition());
        matrix.dofCounts.push_back(count);
        order += count;
    }
    matrix.order = order;
    // The held DOFs' equations and their rows of T (u_held = T u_kept).
    std::vector<PetscInt> boundary;
    std::vector<std::vector<std::pair<int, double>>> rows;
    std::vector<const CGridNode*> masters(held.size(), nullptr);
    for (std::size_t h = 0; h < held.size(); ++h) {
        double best = std::numeric_limits<double>::max();
        for (const CGridNode* r : references) {
            const CVector3D d = held[h]->coords - r->coords;
            if (const double length = std::hypot(d.x, d.y, d.z); length < best) {
                best = length;
                masters[h] = r;
            }
        }
    }
    // A reference node that carries nothing would have no stiffness at all.
    for (const CGridNode* r : references)
        if (std::find(masters.begin(), masters.end(), r) == masters.end()) {
            error = "внешний узел " + std::to_string(r->GetPosition()) + " не несёт ни одного узла модели";
            return false;
        }
    for (std::size_t h = 0; h < held.size(); ++h) {
        const CGridNode* node = held[h];
        const int count = map.dofCount[static_cast<std::size_t>(node->serial)];
        const CGridNode* master = masters[h];
        for (int k = 0; k < count; ++k) {
            const PetscInt e = FreeEquation(map, *node, k, error);
            if (e < 0)
                return false;
            boundary.push_back(e);
            std::vector<std::pair<int, double>> row;
            if (master == nullptr) {
                row.emplace_back(column[node] + k, 1.0);
            } else {
                const int c = column[master];
                if (k >= 3) {
                    row.emplace_back(c + k, 1.0);
                } else {
                    // u + theta x r with r from the reference node.
                    const CVector3D d = node->coords - master->coords;
                    const double r[3] = {d.x, d.y, d.z};
                    row.emplace_back(c + k, 1.0);
                    const int a = (k + 1) % 3, b = (k + 2) % 3;
                    row.emplace_back(c + 3 + a, r[b]);
                    row.emplace_back(c + 3 + b, -r[a]);
                }
            }
            rows.push_back(std::move(row));
        }
    }
    for (const CGridNode* node : references)
        for (int k = 0; k < 6; ++k)
            if (FreeEquation(map, *node, k, error) < 0)
                return false;
    std::vector<PetscInt> loose;
    for (const CGridNode* node : references)
        for (int k = 0; k < 6; ++k)
            loose.push_back(map.equation[static_cast<std::size_t>(map.Dof(node->serial, k))]);
    std::vector<double> S;
    {
        // The reference nodes' own equations stand alone (the assembly's unit
        // diagonal): they join the boundary, and no row of T uses them.
        std::vector<PetscInt> withLoose = boundary;
        withLoose.insert(withLoose.end(), loose.begin(), loose.end());
        std::sort(withLoose.begin(), withLoose.end());
        if (!Schur(system, withLoose, S, error))
            return false;
        const auto nb = withLoose.size();
        std::vector<std::size_t> at(boundary.size());
        for (std::size_t i = 0; i < boundary.size(); ++i)
            at[i] = static_cast<std::size_t>(std::lower_bound(withLoose.begin(), withLoose.end(), boundary[i]) -
                                             withLoose.begin());
        // K = T^T S T over the held DOFs in their own order.
        const std::size_t m = boundary.size();
        const auto n = static_cast<std::size_t>(order);
        std::vector<double> ST(m * n, 0.0); // S T, row by held DOF
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = 0; j < m; ++j) {
                const double s = S[at[i] * nb + at[j]];
                if (s == 0.0)
                    continue;
                for (const auto& [c, w] : rows[j])
                    ST[i * n + static_cast<std::size_t>(c)] += s * w;
            }
        matrix.stiffness.assign(n * n, 0.0);
        for (std::size_t i = 0; i < m; ++i)
            for (const auto& [c, w] : rows[i])
                for (std::size_t j = 0; j < n; ++j)
                    matrix.stiffness[static_cast<std::size_t>(c) * n + j] += w * ST[i * n + j];
        // Symmetric by construction up to rounding; keep it exactly so.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                const double mean = 0.5 * (matrix.stiffness[i * n + j] + matrix.stiffness[j * n + i]);
                matrix.stiffness[i * n + j] = matrix.stiffness[j * n + i] = mean;
            }
    }
    return true;
}

bool WriteSuperMatrixFile(const std::string& path, const TSuperMatrix& matrix)
{
    TMSEMatrix stiffness(MSEStiffness, matrix.order, 1);
    const auto n = static_cast<std::size_t>(matrix.order);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j)
            stiffness[TMSEMatrix::TriangleIndex(matrix.order, static_cast<std::int32_t>(i),
                                                static_cast<std::int32_t>(j))] = matrix.stiffness[i * n + j];
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (file == nullptr)
        return false;
    stiffness.WriteMatrixFile(file);
    const bool failed = std::ferror(file) != 0;
    return std::fclose(file) == 0 && !failed;
}
