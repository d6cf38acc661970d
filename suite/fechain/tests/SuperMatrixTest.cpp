// The superelement matrix of a free tube of 20-node hexahedra whose end
// faces hang on their centres: against the Timoshenko beam's stiffness, and
// read back as the pipeline superelement's matrices.
#include "ChainFixture.h"
#include "MSE.h"
#include "SolidTube.h"

namespace {
using namespace chain;

constexpr double kOuter = 0.1, kWall = 0.02, kLength = 2.0;
constexpr int kRound = 16, kAxial = 20;
constexpr float kE = 2.0e11f, kNu = 0.3f;
constexpr double kPi = 3.14159265358979323846;

class SuperMatrix : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        centres = BuildSolidTube(*model, TSolidTube{kOuter, kWall, kLength, kRound, kAxial, kE, kNu, rho});
        ASSERT_EQ(2u, centres.size());
    }
    // Bramdel and Gorrick as the fitting's matrix run starts them.
    int RunMatrix()
    {
        if (!doc.WriteModelTables(stem + ".dat", model))
            return -1;
        const std::string q = "\"" + stem + "\"";
        const int code = Run("Bramdel", q + " \"" + stem + ".dat\" 63");
        if (code != 1000)
            return code;
        return Run("Gorrick", "-prjname " + q + " -datname \"" + stem + ".dat\" -feature 63 -method veltor");
    }

    std::vector<CGridNode*> centres;
    float rho = 0.0f;
};

// The tube of steel's density.
class SuperMatrixModes : public SuperMatrix {
protected:
    SuperMatrixModes() { rho = 7850.0f; }
};

TEST_F(SuperMatrix, TheTubeCondensedOnItsEndCentresIsTheTimoshenkoBeam)
{
    ASSERT_EQ(1000, RunMatrix()) << Log();
    TMSE read;
    ASSERT_TRUE(read.ReadMatrixFile((stem + "_MSE.txt").c_str())) << Log();
    ASSERT_EQ(1u, read.Matrices.size());
    const TMSEMatrix& m = *read.Matrices[0];
    ASSERT_EQ(MSEStiffness, m.Type);
    ASSERT_EQ(1, m.Second);
    ASSERT_EQ(12, m.N);
    const auto K = [&](int i, int j) {
        return m[TMSEMatrix::TriangleIndex(12, std::min(i, j), std::max(i, j))];
    };
    const double ri = kOuter - kWall;
    const double A = kPi * (kOuter * kOuter - ri * ri);
    const double I = kPi / 4.0 * (std::pow(kOuter, 4) - std::pow(ri, 4));
    const double G = kE / (2.0 * (1.0 + kNu));
    const double L = kLength;
    // Cowper's shear factor of a hollow circle.
    const double r2 = (ri / kOuter) * (ri / kOuter);
    const double kappa = 6.0 * (1.0 + kNu) * (1.0 + r2) * (1.0 + r2) /
                         ((7.0 + 6.0 * kNu) * (1.0 + r2) * (1.0 + r2) + (20.0 + 12.0 * kNu) * r2);
    const double phi = 12.0 * kE * I / (kappa * G * A * L * L);
    const double EI = kE * I / (1.0 + phi);
    struct TTerm {
        const char* name;
        int i, j;
        double expected;
    };
    const TTerm terms[] = {
        {"axial", 2, 2, kE * A / L},
        {"axial, far end", 2, 8, -kE * A / L},
        {"torsion", 5, 5, G * 2.0 * I / L},
        {"torsion, far end", 5, 11, -G * 2.0 * I / L},
        {"shear X", 0, 0, 12.0 * EI / (L * L * L)},
        {"shear Y", 1, 1, 12.0 * EI / (L * L * L)},
        {"shear X, far end", 0, 6, -12.0 * EI / (L * L * L)},
        {"shear X against turn Y", 0, 4, 6.0 * EI / (L * L)},
        {"shear Y against turn X", 1, 3, -6.0 * EI / (L * L)},
        {"bending about Y", 4, 4, (4.0 + phi) * EI / L},
        {"bending about X", 3, 3, (4.0 + phi) * EI / L},
        {"bending about Y, far end", 4, 10, (2.0 - phi) * EI / L},
        {"bending about X, far end", 9, 3, (2.0 - phi) * EI / L},
    };
    for (const TTerm& t : terms)
        EXPECT_NEAR(t.expected, K(t.i, t.j), 0.02 * std::fabs(t.expected)) << t.name;
    // A rigid turn about X costs nothing: the far centre moves by -L along Y.
    const double turn[12] = {0, 0, 0, 1, 0, 0, 0, -L, 0, 1, 0, 0};
    for (int i = 0; i < 12; ++i) {
        double force = 0.0;
        for (int j = 0; j < 12; ++j)
            force += K(i, j) * turn[j];
        EXPECT_NEAR(0.0, force, 1e-6 * K(4, 4)) << "row " << i;
    }
}

TEST_F(SuperMatrix, AnExternalNodeThatIsHeldIsRefusedAndNothingIsWritten)
{
    Fix(centres[0], {2});
    EXPECT_EQ(2, RunMatrix());
    EXPECT_NE(std::string::npos, Log().find("закреплена")) << Log();
    EXPECT_FALSE(fs::exists(stem + "_MSE.txt"));
}
TEST_F(SuperMatrixModes, WithAShiftTheMassKeepsTheRigidBodyAndTheModesHoldTheTorsionOfTheClampedTube)
{
    // The shift lies above the first torsion mode of the tube clamped at
    // both ends, (pi / L)^2 G / rho.
    const double G = kE / (2.0 * (1.0 + kNu));
    const double torsion = kPi * kPi / (kLength * kLength) * G / rho;
    doc.CalcOptions.SHIFT = static_cast<float>(1.2 * torsion);
    ASSERT_EQ(1000, RunMatrix()) << Log();
    TMSE read;
    ASSERT_TRUE(read.ReadMatrixFile((stem + "_MSE.txt").c_str())) << Log();
    ASSERT_EQ(3u, read.Matrices.size());
    const TMSEMatrix& mass = *read.Matrices[1];
    const TMSEMatrix& modes = *read.Matrices[2];
    ASSERT_EQ(MSEMass, mass.Type);
    ASSERT_EQ(MSEAdditionalMass, modes.Type);
    ASSERT_EQ(12, modes.N);
    const int c = modes.Second;
    ASSERT_GE(c, 1);
    const auto M = [&](int i, int j) { return mass[TMSEMatrix::TriangleIndex(12, std::min(i, j), std::max(i, j))]; };
    // A rigid shift along X carries the whole mass, a rigid turn about Z
    // the polar moment of the tube.
    const double ri = kOuter - kWall;
    const double total = rho * kPi * (kOuter * kOuter - ri * ri) * kLength;
    double along = 0.0, about = 0.0;
    for (int i : {0, 6})
        for (int j : {0, 6})
            along += M(i, j);
    for (int i : {5, 11})
        for (int j : {5, 11})
            about += M(i, j);
    EXPECT_NEAR(total, along, 1e-3 * total);
    const double polar = total * (kOuter * kOuter + ri * ri) / 2.0;
    EXPECT_NEAR(polar, about, 1e-3 * polar);
    // Every mode lies below the shift, and one of them is the torsion.
    double nearest = 0.0;
    for (int k = 0; k < c; ++k) {
        const double lambda = 1.0 / modes[static_cast<std::size_t>(12 * c + k)];
        EXPECT_LT(lambda, doc.CalcOptions.SHIFT * 1.001);
        if (std::fabs(lambda - torsion) < std::fabs(nearest - torsion))
            nearest = lambda;
    }
    EXPECT_NEAR(torsion, nearest, 5e-3 * torsion) << c << " modes";
}
} // namespace
