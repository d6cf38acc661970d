// The alternative models of the elbow and the tee, which only the fitting's
// matrix analysis builds, solved through the calculation thread: the matrix
// on their end nodes costs nothing for a rigid motion, and held at all but
// one end it moves that end under a load as the static solve of the same
// model does.
#include <algorithm>
#include <cmath>

#include "DenseNumerics.h"
#include "FittingRunFixture.h"
#include "MSE.h"
#include "OrvElbow.h"
#include "OrvTroinik.h"

namespace {
using namespace chain;

// Solves the n x n system (row-major) by core's elimination with row pivoting.
std::vector<double> Solve(std::vector<double> A, std::vector<double> b)
{
    SolveLinearSystem(static_cast<int>(b.size()), A.data(), b.data());
    return b;
}

template <class Fitting>
class AlternativeMatrixRun : public FittingRun<Fitting> {
protected:
    using Base = FittingRun<Fitting>;
    // The matrix run of the fitting's alternative model, then the checks of
    // its matrix with the first end node loaded by `load` (six values).
    void RunAndCheck(const double load[6])
    {
        Fitting& f = this->fitting;
        f.CalcOptions.kind = AnalysisMatrix;
        ASSERT_TRUE(f.RebuildModels());
        ASSERT_EQ(1u, f.GetModels().size());
        this->ShareModels();
        CGridModel* m = this->model;
        const int ends = m->externalNodes.GetCount();
        ASSERT_GE(ends, 2);
        std::vector<int> nodes;
        for (const CExternalNode* record : m->externalNodes)
            nodes.push_back(record->nodeNumber);
        const std::vector<std::string> logs = this->RunThread();
        ASSERT_TRUE(this->Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << this->Log();
        TMSE read;
        ASSERT_TRUE(read.ReadMatrixFile((this->stem + "_MSE.txt").c_str())) << this->Log();
        ASSERT_FALSE(read.Matrices.empty());
        const TMSEMatrix& matrix = *read.Matrices[0];
        const int n = 6 * ends;
        ASSERT_EQ(n, matrix.N);
        const auto K = [&](int i, int j) {
            return matrix[TMSEMatrix::TriangleIndex(n, std::min(i, j), std::max(i, j))];
        };
        double largest = 0.0;
        for (int i = 0; i < n; ++i)
            largest = std::max(largest, std::fabs(K(i, i)));
        ASSERT_GT(largest, 0.0);
        // Rigid shifts and turns about the origin: the end at p moves by
        // w x p and turns by w.
        for (int mode = 0; mode < 6; ++mode) {
            std::vector<double> u(static_cast<std::size_t>(n), 0.0);
            double reach = 0.0;
            for (int e = 0; e < ends; ++e) {
                const CVector3D p = m->GetNode(nodes[static_cast<std::size_t>(e)])->coords;
                CVector3D shift, w;
                if (mode < 3)
                    shift[mode] = 1.0f;
                else
                    w[mode - 3] = 1.0f;
                const CVector3D move = shift + CrossProduct(w, p);
                for (int d = 0; d < 3; ++d) {
                    u[static_cast<std::size_t>(6 * e + d)] = move[d];
                    u[static_cast<std::size_t>(6 * e + 3 + d)] = w[d];
                    reach = std::max({reach, std::fabs(static_cast<double>(move[d])), std::fabs(static_cast<double>(w[d]))});
                }
            }
            for (int i = 0; i < n; ++i) {
                double force = 0.0;
                for (int j = 0; j < n; ++j)
                    force += K(i, j) * u[static_cast<std::size_t>(j)];
                // Single-precision geometry leaves a residue of a few 1e-4.
                EXPECT_NEAR(0.0, force, 1e-3 * largest * reach) << "mode " << mode << " row " << i;
            }
        }
        // The other ends held: the first end's block against the load.
        std::vector<double> A(36), b(load, load + 6);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                A[static_cast<std::size_t>(i * 6 + j)] = K(i, j);
        const std::vector<double> condensed = Solve(A, b);

        // The same model solved statically with those ends held.
        m->externalNodes.DeleteItems();
        for (int e = 1; e < ends; ++e)
            this->Fix(m->GetNode(nodes[static_cast<std::size_t>(e)]), {0, 1, 2, 3, 4, 5});
        CGridNode* first = m->GetNode(nodes[0]);
        for (int d = 0; d < 6; ++d)
            first->GetOrAddForces()->values[d] = static_cast<float>(load[d]);
        this->doc.Fitting = nullptr;
        this->WriteTables();
        ASSERT_EQ(1000, this->RunTableChain("veltor")) << this->Log();
        const std::vector<TNodeRecord> u = this->ReadDisplacements(0);
        ASSERT_FALSE(u.empty());
        const std::size_t at = static_cast<std::size_t>(first->GetPosition() - 1);
        double scale = 0.0;
        for (int d = 0; d < 6; ++d)
            scale = std::max(scale, std::fabs(condensed[static_cast<std::size_t>(d)]));
        ASSERT_GT(scale, 0.0);
        for (int d = 0; d < 6; ++d)
            EXPECT_NEAR(u[at].v[d], condensed[static_cast<std::size_t>(d)], 0.01 * scale) << d;
    }
};

using AlternativeElbow = AlternativeMatrixRun<TOrvElbow>;

class AlternativeTee : public AlternativeMatrixRun<TOrvTroinik> {
protected:
    // The branch end pushed across the run and turned about the run.
    void RunForm(int form)
    {
        fitting.ModelForm = form;
        fitting.AutoMesh = 0;
        // A coarse mesh (4 per quarter, one solid through the wall): the
        // check is of the condensation, not of the mesh.
        fitting.CircumferentialDivisions = 4;
        fitting.TeeLayerCount2 = 1;
        fitting.TeeExtraValue1 = 1.0f;
        fitting.TeeExtraValue2 = 0.5f;
        const double load[6] = {1.0e3, 0.0, 0.0, 0.0, 1.0e2, 0.0};
        RunAndCheck(load);
    }
};

TEST_F(AlternativeTee, TheShellTeeFormsItsMatrixAndMovesAsItsModel)
{
    RunForm(0);
}

TEST_F(AlternativeTee, TheSolidTeeFormsItsMatrixAndMovesAsItsModel)
{
    RunForm(2);
}

TEST_F(AlternativeElbow, TheShellElbowFormsItsMatrixThroughTheFittingRunAndMovesAsItsModel)
{
    fitting.AutoMesh = 0;
    fitting.MeshRingCount = 8;
    fitting.EndMode = 0;
    const double load[6] = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    RunAndCheck(load);
}
} // namespace
