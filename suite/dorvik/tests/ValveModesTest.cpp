// A valve's mass in the modal chain: at its middle point with its stem's
// inertia, carried by the cantilever as a rigid body, against the closed
// form of a point mass with rotary inertia on a massless cantilever.
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "CalculixRun.h"

#include "Armature.h"
#include "DorvikChain.h"
#include "SolverRunner.h"

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double Gravity = 9.81;

// The lowest frequency (Hz) of a mass m with rotary inertia J, c past the
// tip of a cantilever of L (EI, GAs), joined to it rigidly: the largest
// eigenvalue of F M, F the flexibility of the mass point for a force and a
// moment there, M = diag(m, J).
double LowestFrequency(double L, double c, double EI, double GAs, double m, double J)
{
    const double f11 = L * L * L / (3 * EI) + L / GAs + c * L * L / EI + c * c * L / EI;
    const double f12 = L * L / (2 * EI) + c * L / EI;
    const double f22 = L / EI;
    const double trace = f11 * m + f22 * J;
    const double det = m * J * (f11 * f22 - f12 * f12);
    const double lambda = (trace + std::sqrt(trace * trace - 4 * det)) / 2;
    return 1 / std::sqrt(lambda) / (2 * Pi);
}

// The frequencies (Hz) of a CalculiX eigenvalue output.
std::vector<double> PeerFrequencies(const std::filesystem::path& dat)
{
    std::ifstream in(dat);
    std::vector<double> hz;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("E I G E N V A L U E   O U T P U T") != std::string::npos) {
            inBlock = true;
            continue;
        }
        if (line.find("P A R T I C I P A T I O N") != std::string::npos)
            break;
        std::istringstream fields(line);
        int mode = 0;
        double value = 0.0, omega = 0.0, f = 0.0;
        if (inBlock && fields >> mode >> value >> omega >> f)
            hz.push_back(f);
    }
    return hz;
}
} // namespace

TEST_F(DorvikChain, ValveMassSitsAtItsMiddlePointWithTheStemsInertia)
{
    const TValveCase c;
    AddValveCantilever(Pipeline, c);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const auto modes = Modes();
    ASSERT_EQ(2, modes->GetModeCount());

    const double ro = 0.1095, ri = ro - 0.008, E = 2.0e8;
    const double EI = E * Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double GAs = E / 2.6 * Pi * (ro * ro - ri * ri) / 2;
    const double m = c.Total() / Gravity, stem = c.Wstok / Gravity;
    // The stem's inertia about the middle point: about Y from its height,
    // about Z from its offset across the pipe.
    const double vertical = LowestFrequency(c.L, c.a / 2, EI, GAs, m, stem * c.StemZ * c.StemZ);
    const double across = LowestFrequency(c.L, c.a / 2, EI, GAs, m, stem * c.StemY * c.StemY);
    EXPECT_NEAR(vertical, modes->GetFrequency(0), 0.01 * vertical);
    EXPECT_NEAR(across, modes->GetFrequency(1), 0.01 * across);

    float total[6];
    modes->GetTotalMass(total);
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(m, total[d], 1e-4 * m) << d;
}

using CalculixValveModes = CalculixChain<DorvikChain>;

TEST_F(CalculixValveModes, ValveAtACantileversTip)
{
    // The peer: massless pipe beams, the valve as beams a thousand times
    // stiffer, its mass and the stem's at the middle node, the stem's
    // inertia as four quarter masses at (0, +-y, +-z) on stiff arms.
    const TValveCase c;
    AddValveCantilever(Pipeline, c);
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    const auto modes = Modes();
    ASSERT_EQ(2, modes->GetModeCount());

    const int pieces = 40, tip = 2 * pieces + 1, middle = tip + 2;
    std::ostringstream deck;
    deck.precision(12);
    deck << "*NODE,NSET=NALL\n";
    for (int i = 0; i <= 2 * pieces; ++i)
        deck << 1 + i << "," << c.L * i / (2 * pieces) << ",0,0\n";
    for (int i = 1; i <= 4; ++i)
        deck << tip + i << "," << c.L + c.a * i / 4 << ",0,0\n";
    const double xm = c.L + c.a / 2;
    const int arms = tip + 10;
    for (int k = 0; k < 4; ++k) {
        const double y = k % 2 == 0 ? c.StemY : -c.StemY, z = k < 2 ? c.StemZ : -c.StemZ;
        deck << arms + k << "," << xm << "," << y << "," << z << "\n" << arms + 4 + k << "," << xm << "," << y / 2 << "," << z / 2 << "\n";
    }
    deck << "*ELEMENT,TYPE=B32R,ELSET=PIPE\n";
    for (int e = 0; e < pieces; ++e)
        deck << 1 + e << "," << 1 + 2 * e << "," << 2 + 2 * e << "," << 3 + 2 * e << "\n";
    deck << "*ELEMENT,TYPE=B32R,ELSET=VALVE\n"
         << pieces + 1 << "," << tip << "," << tip + 1 << "," << tip + 2 << "\n"
         << pieces + 2 << "," << tip + 2 << "," << tip + 3 << "," << tip + 4 << "\n";
    deck << "*ELEMENT,TYPE=B32R,ELSET=ARMS\n";
    for (int k = 0; k < 4; ++k)
        deck << pieces + 10 + k << "," << middle << "," << arms + 4 + k << "," << arms + k << "\n";
    const double m = c.Total() / Gravity, stem = c.Wstok / Gravity;
    deck << "*ELEMENT,TYPE=MASS,ELSET=MMID\n900," << middle << "\n*MASS,ELSET=MMID\n" << m - stem << "\n";
    for (int k = 0; k < 4; ++k)
        deck << "*ELEMENT,TYPE=MASS,ELSET=MARM" << k << "\n" << 901 + k << "," << arms + k << "\n*MASS,ELSET=MARM" << k << "\n"
             << stem / 4 << "\n";
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*DENSITY\n1.E-10\n";
    deck << "*MATERIAL,NAME=STIFF\n*ELASTIC\n2.0E11,0.3\n*DENSITY\n1.E-10\n";
    deck << "*BEAM SECTION,ELSET=PIPE,MATERIAL=STEEL,SECTION=PIPE\n0.1095,0.008\n0,0,1\n";
    deck << "*BEAM SECTION,ELSET=VALVE,MATERIAL=STIFF,SECTION=PIPE\n0.1095,0.008\n0,0,1\n";
    deck << "*BEAM SECTION,ELSET=ARMS,MATERIAL=STIFF,SECTION=PIPE\n0.1095,0.008\n1,0,0\n";
    deck << "*BOUNDARY\n1,1,6\n*STEP\n*FREQUENCY\n4\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(Dir, "valve", deck.str()));
    const std::vector<double> peer = PeerFrequencies(Dir / "valve.dat");
    ASSERT_GE(peer.size(), 2u);
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(peer[static_cast<std::size_t>(k)], modes->GetFrequency(k), 0.02 * peer[static_cast<std::size_t>(k)]) << "mode " << k + 1;
}
