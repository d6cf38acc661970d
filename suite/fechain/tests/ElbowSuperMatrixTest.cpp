// The superelement matrix of the elbow's alternative shell model, condensed
// on its two end nodes as the fitting's matrix run builds it: rigid shifts
// and turns of the whole elbow cost nothing, the first end node's block
// answers a moment as the static solve of the same model does, and a pipe
// all but straight has the matrix of a Timoshenko beam.
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "ChainFixture.h"
#include "MSE.h"
#include "NodeDofValues.h"
#include "OrvElbow.h"

namespace {
using namespace chain;

constexpr double Pi = 3.14159265358979323846;

class ElbowSuperMatrix : public ChainTest {
protected:
    // The run's stiffness matrix as a full 12 x 12 accessor.
    const TMSEMatrix* ReadStiffness(TMSE& read)
    {
        if (!read.ReadMatrixFile((stem + "_MSE.txt").c_str()) || read.Matrices.empty())
            return nullptr;
        const TMSEMatrix* m = read.Matrices[0].get();
        return m->Type == MSEStiffness && m->N == 12 ? m : nullptr;
    }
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

// The 12 x 12 stiffness of a Timoshenko beam along z from node 2 (z < 0) to
// node 1 (z > 0), DOFs ux uy uz rx ry rz of node 1 then node 2.
std::vector<double> BeamMatrix(double L, double E, double G, double A, double I, double J, double kappa)
{
    std::vector<double> K(144, 0.0);
    const auto at = [&](int i, int j) -> double& { return K[static_cast<std::size_t>(12 * i + j)]; };
    const double phi = 12.0 * E * I / (kappa * G * A * L * L);
    const double b = E * I / (L * L * L * (1.0 + phi));
    // Axial and torsion.
    for (const auto& [d, k] : {std::pair{2, E * A / L}, std::pair{5, G * J / L}}) {
        at(d, d) = at(d + 6, d + 6) = k;
        at(d, d + 6) = at(d + 6, d) = -k;
    }
    // Bending: ux with ry, uy with rx; node 1 at +z, so a rise of uy at
    // node 1 turns the beam about -x there.
    for (const auto& [u, r, sign] : {std::tuple{0, 4, 1.0}, std::tuple{1, 3, -1.0}}) {
        const int u1 = u, r1 = r, u2 = u + 6, r2 = r + 6;
        at(u1, u1) = at(u2, u2) = 12.0 * b;
        at(u1, u2) = at(u2, u1) = -12.0 * b;
        at(r1, r1) = at(r2, r2) = (4.0 + phi) * b * L * L;
        at(r1, r2) = at(r2, r1) = (2.0 - phi) * b * L * L;
        at(u1, r1) = at(r1, u1) = at(u1, r2) = at(r2, u1) = -sign * 6.0 * b * L;
        at(u2, r1) = at(r1, u2) = at(u2, r2) = at(r2, u2) = sign * 6.0 * b * L;
    }
    return K;
}

// A pipe of two 1.5 m straights joined by a bend of half a degree: its
// matrix on the end nodes is the beam's within 2 % of each term's scale
// (the closures are no longer what the matrix describes).
TEST_F(ElbowSuperMatrix, AnAllButStraightPipeHasTheMatrixOfABeam)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    elbow.MeshSizeFactor = 1.0f;
    elbow.MeshGrowthRatio = 1.3f;
    elbow.BendRadius = 2.0f;
    elbow.BendAngle = 0.5f;
    elbow.ElbowParam8 = 1.5f;
    elbow.EndMode = 2;
    elbow.CalcOptions.kind = AnalysisMatrix;
    elbow.Document = &doc;
    Adopt(elbow.BuildAlternativeModel());
    if (HasFatalFailure())
        return;
    ASSERT_EQ(1000, RunMatrix()) << Log();
    TMSE read;
    const TMSEMatrix* m = ReadStiffness(read);
    ASSERT_NE(nullptr, m) << Log();
    const auto K = [&](int i, int j) { return (*m)[TMSEMatrix::TriangleIndex(12, std::min(i, j), std::max(i, j))]; };

    const auto* wall = static_cast<const CMaterialIso*>(model->materials.GetAt(0));
    const double E = wall->properties[CMaterialIso::E], nu = wall->properties[CMaterialIso::NU];
    const double G = E / (2.0 * (1.0 + nu));
    const double t = elbow.WallThickness, rm = 0.5 * (elbow.OuterDiameter - t);
    const double A = 2.0 * Pi * rm * t, I = Pi * rm * rm * rm * t, J = 2.0 * I;
    // Cowper's shear factor of a thin tube.
    const double kappa = 2.0 * (1.0 + nu) / (4.0 + 3.0 * nu);
    const double L = model->GetNode(1)->coords.z - model->GetNode(2)->coords.z;
    // The chord: both straights and the arc's own chord.
    const double h = elbow.BendAngle * Pi / 360.0;
    ASSERT_NEAR(2.0 * (elbow.BendRadius * std::sin(h) + elbow.ElbowParam8 * std::cos(h)), L, 1e-5);
    const std::vector<double> B = BeamMatrix(L, E, G, A, I, J, kappa);
    const auto b = [&](int i, int j) { return B[static_cast<std::size_t>(12 * i + j)]; };
    for (int i = 0; i < 12; ++i)
        for (int j = i; j < 12; ++j) {
            const double scale = std::sqrt(b(i, i) * b(j, j));
            EXPECT_NEAR(b(i, j), K(i, j), 0.02 * scale)
                << "term " << i << " " << j << ": " << K(i, j) << " against " << b(i, j) << " ("
                << 100.0 * (K(i, j) - b(i, j)) / scale << " % of the scale)";
        }
    for (const auto& [i, j, what] : {std::tuple{2, 2, "EA/L"}, std::tuple{0, 0, "12EI/L^3"}, std::tuple{1, 1, "12EI/L^3"},
                                     std::tuple{3, 3, "(4+phi)EI/L"}, std::tuple{3, 9, "(2-phi)EI/L"},
                                     std::tuple{1, 3, "6EI/L^2"}, std::tuple{5, 5, "GJ/L"}})
        std::printf("%-12s %2d %2d  shell %.6g  beam %.6g  %+.3f %%\n", what, i, j, K(i, j), b(i, j),
                    100.0 * (K(i, j) - b(i, j)) / b(i, j));
}
} // namespace
