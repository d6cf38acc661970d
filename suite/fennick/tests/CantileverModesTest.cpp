// A steel cantilever of 20-node hexahedra, 1 m long, 50 x 80 mm, clamped at
// x = 0: its bending frequencies against Euler-Bernoulli (the first in each
// plane within 1 %, the second in the thin plane within 3 %: shear and the
// clamped face's Poisson restraint move the solid a little off the beam),
// and all four against CalculiX's *FREQUENCY on the same mesh (C3D20, the
// same 27-point rule) within 1 %.
#include <algorithm>
#include <numbers>

#include "ModalRunFixture.h"

namespace {
using namespace modal;

constexpr double Length = 1.0, Thin = 0.05, Wide = 0.08;
constexpr std::array<int, 3> Cells = {20, 2, 2};

// f_n = (beta_n L)^2 / (2 pi L^2) sqrt(E I / (rho A)) of a rectangle bent
// across its side `depth`.
double EulerBernoulliHz(double betaL, double depth)
{
    const double EIperRhoA = SteelE * depth * depth / (12.0 * SteelRho);
    return betaL * betaL / (2.0 * std::numbers::pi * Length * Length) * std::sqrt(EIperRhoA);
}
constexpr double Beta1 = 1.8751040687, Beta2 = 4.6940911330;

class CantileverModes : public ModalRunTest {
protected:
    void SetUp() override
    {
        ModalRunTest::SetUp();
        BuildBlock<CIPFE_20_6>(Cells, {Length, Thin, Wide}, 20840);
        ClampStart();
        WriteInputs();
    }

    // CalculiX's frequencies of the same mesh, in Hz; empty without ccx.
    std::vector<double> PeerFrequencies(int count)
    {
        std::ofstream inp(folder / "peer.inp");
        WriteCalculixBlock(inp, *model, nodeAt, Cells, {});
        inp << "*STEP\n*FREQUENCY\n" << count << "\n*END STEP\n";
        inp.close();
        std::vector<double> hz;
        if (Run("ccx peer") != 0)
            return hz;
        std::ifstream dat(folder / "peer.dat");
        bool table = false;
        for (std::string line; std::getline(dat, line);) {
            if (line.find("E I G E N V A L U E   O U T P U T") != std::string::npos)
                table = true;
            if (line.find("P A R T I C I P A T I O N") != std::string::npos)
                table = false;
            std::istringstream fields(line);
            int mode = 0;
            double lambda, omega, cycles, imaginary;
            if (table && fields >> mode >> lambda >> omega >> cycles >> imaginary && mode == static_cast<int>(hz.size()) + 1)
                hz.push_back(cycles);
        }
        return hz;
    }
};
} // namespace

TEST_F(CantileverModes, TheBendingFrequenciesMeetEulerBernoulli)
{
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> f = FrequenciesHz();
    ASSERT_EQ(4u, f.size()) << Log();
    const double f1 = EulerBernoulliHz(Beta1, Thin), f1wide = EulerBernoulliHz(Beta1, Wide);
    const double f2 = EulerBernoulliHz(Beta2, Thin);
    EXPECT_NEAR(f1, f[0], 0.01 * f1);
    EXPECT_NEAR(f1wide, f[1], 0.01 * f1wide);
    EXPECT_NEAR(f2, f[2], 0.03 * f2);
    EXPECT_TRUE(std::is_sorted(f.begin(), f.end()));

    // The first mode bends in y: the free end moves most, along y, and the
    // clamped end stands still.
    const std::vector<TNodeRecord> shape = Shape(0);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), shape.size());
    double tip = 0.0, clamp = 0.0, across = 0.0;
    for (const auto& [at, number] : nodeAt) {
        const TNodeRecord& r = shape[static_cast<std::size_t>(model->GetNode(number)->serial)];
        EXPECT_EQ(3, r.code);
        if (at[0] == 2 * Cells[0])
            tip = std::max(tip, std::fabs(static_cast<double>(r.v[1])));
        if (at[0] == 0)
            clamp = std::max(clamp, std::fabs(static_cast<double>(r.v[0])) + std::fabs(r.v[1]) + std::fabs(r.v[2]));
        across = std::max(across, std::fabs(static_cast<double>(r.v[2])));
    }
    EXPECT_GT(tip, 0.0);
    EXPECT_EQ(0.0, clamp);
    EXPECT_LT(across, 1e-3 * tip);
    // Unit modal mass: a beam's tip amplitude of its first mode is
    // 2 / sqrt(rho A L).
    EXPECT_NEAR(2.0 / std::sqrt(SteelRho * Thin * Wide * Length), tip, 0.02 * tip);
}

TEST_F(CantileverModes, TheFrequenciesMeetCalculixOnTheSameMesh)
{
    if (std::system("command -v ccx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ccx is not installed";
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> f = FrequenciesHz();
    const std::vector<double> peer = PeerFrequencies(4);
    ASSERT_EQ(4u, peer.size()) << "ccx gave no eigenvalue table";
    ASSERT_EQ(4u, f.size());
    for (std::size_t m = 0; m < 4; ++m)
        EXPECT_NEAR(peer[m], f[m], 0.01 * peer[m]) << "mode " << m + 1;
}
