// The superelement matrix of the elbow's alternative shell model, condensed
// on its two end nodes as the fitting's matrix run builds it: rigid shifts
// and turns of the whole elbow cost nothing, and the first end node's
// block answers a moment as the static solve of the same model does.
#include <cmath>

#include "ChainFixture.h"
#include "MSE.h"
#include "NodeDofValues.h"
#include "OrvElbow.h"

namespace {
using namespace chain;

class ElbowSuperMatrix : public ChainTest {
protected:
    int RunMatrix()
    {
        if (!doc.WriteModelTables(stem + ".dat", model))
            return -1;
        const std::string q = "\"" + stem + "\"";
        const int code = Run("Bramdel", q + " \"" + stem + ".dat\" 62");
        if (code != 1000)
            return code;
        return Run("Gorrick", "-prjname " + q + " -datname \"" + stem + ".dat\" -feature 62 -method veltor");
    }
};

// Solves the 6 x 6 system by elimination with row pivoting.
void Solve6(double A[6][6], double b[6])
{
    for (int c = 0; c < 6; ++c) {
        int p = c;
        for (int r = c + 1; r < 6; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c]))
                p = r;
        std::swap(A[c], A[p]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < 6; ++r) {
            const double f = A[r][c] / A[c][c];
            for (int k = c; k < 6; ++k)
                A[r][k] -= f * A[c][k];
            b[r] -= f * b[c];
        }
    }
    for (int c = 5; c >= 0; --c) {
        for (int k = c + 1; k < 6; ++k)
            b[c] -= A[c][k] * b[k];
        b[c] /= A[c][c];
    }
}

TEST_F(ElbowSuperMatrix, TheElbowCondensedOnItsEndNodesMovesAsItsModel)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    elbow.EndMode = 0;
    elbow.CalcOptions.kind = AnalysisMatrix;
    elbow.Document = &doc;
    Adopt(elbow.BuildAlternativeModel());
    if (HasFatalFailure())
        return;
    ASSERT_EQ(1000, RunMatrix()) << Log();
    TMSE read;
    ASSERT_TRUE(read.ReadMatrixFile((stem + "_MSE.txt").c_str())) << Log();
    ASSERT_FALSE(read.Matrices.empty());
    const TMSEMatrix& m = *read.Matrices[0];
    ASSERT_EQ(MSEStiffness, m.Type);
    ASSERT_EQ(12, m.N);
    const auto K = [&](int i, int j) { return m[TMSEMatrix::TriangleIndex(12, std::min(i, j), std::max(i, j))]; };
    double largest = 0.0;
    for (int i = 0; i < 12; ++i)
        largest = std::max(largest, std::fabs(K(i, i)));
    ASSERT_GT(largest, 0.0);

    // Rigid shifts along each axis and turns about each axis through the
    // origin: the end nodes at p move by w x p.
    const CVector3D p[2] = {model->GetNode(1)->coords, model->GetNode(2)->coords};
    for (int axis = 0; axis < 6; ++axis) {
        double u[12] = {};
        for (int node = 0; node < 2; ++node) {
            CVector3D shift;
            CVector3D w;
            if (axis < 3)
                shift[axis] = 1.0f;
            else
                w[axis - 3] = 1.0f;
            const CVector3D move = shift + CrossProduct(w, p[node]);
            for (int d = 0; d < 3; ++d) {
                u[6 * node + d] = move[d];
                u[6 * node + 3 + d] = w[d];
            }
        }
        double reach = 0.0;
        for (const double value : u)
            reach = std::max(reach, std::fabs(value));
        // Single-precision geometry leaves a residue of a few 1e-4.
        for (int i = 0; i < 12; ++i) {
            double force = 0.0;
            for (int j = 0; j < 12; ++j)
                force += K(i, j) * u[j];
            EXPECT_NEAR(0.0, force, 1e-3 * largest * reach) << "mode " << axis << " row " << i;
        }
    }

    // Node 2 held: the first node's block under a unit moment about X.
    double A[6][6], b[6] = {0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            A[i][j] = K(i, j);
    Solve6(A, b);
    model->externalNodes.DeleteItems();
    Fix(model->GetNode(2), {0, 1, 2, 3, 4, 5});
    model->GetNode(1)->GetOrAddForces()->values[3] = 1.0f;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements(0);
    ASSERT_FALSE(u.empty());
    for (int d = 0; d < 6; ++d)
        EXPECT_NEAR(u[0].v[d], b[d], 0.01 * std::fabs(b[3]) + 1e-9) << d;
}
} // namespace
