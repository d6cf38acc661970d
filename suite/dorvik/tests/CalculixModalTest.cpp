// An L-shaped frame of massless pipes with lumped masses, by Dorvik and by
// CalculIX's *FREQUENCY with mass elements: the first frequencies agree
// within half a percent, the shapes with a MAC above 0.99.
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "DynLib.h"
#include "DorvikChain.h"
#include "Mass.h"
#include "SolverRunner.h"

namespace {
using TPoint = std::array<double, 3>;

bool HasCalculix()
{
    return std::system("command -v ccx > /dev/null 2>&1") == 0;
}

// A mass of the model: at a node, or at a run's section (with its dynamic
// point), and where the peer's mesh has it.
struct TPlace {
    std::int32_t Node = -1; // node number, or -1 for a dynamic point
    int Run = 0;            // run index and point among the run's points
    int Point = 0;
    double Mass = 0.0;
    int PeerNode = 0;
};

struct TPeerModes {
    std::vector<double> Hz;
    std::vector<std::map<int, TPoint>> Shapes; // per mode, by node
};

TPeerModes ReadPeer(const std::filesystem::path& dat)
{
    TPeerModes peer;
    std::ifstream in(dat);
    enum { None, Eigenvalues, Shape } block = None;
    for (std::string line; std::getline(in, line);) {
        if (line.find("E I G E N V A L U E   O U T P U T") != std::string::npos) {
            block = Eigenvalues;
            continue;
        }
        if (line.find("P A R T I C I P A T I O N") != std::string::npos) {
            block = None;
            continue;
        }
        if (line.find("E I G E N V A L U E    N U M B E R") != std::string::npos) {
            block = Shape;
            peer.Shapes.emplace_back();
            continue;
        }
        std::istringstream fields(line);
        if (block == Eigenvalues) {
            int mode = 0;
            double value = 0.0, omega = 0.0, hz = 0.0;
            if (fields >> mode >> value >> omega >> hz)
                peer.Hz.push_back(hz);
        } else if (block == Shape) {
            int node = 0;
            TPoint u{};
            if (fields >> node >> u[0] >> u[1] >> u[2])
                peer.Shapes.back()[node] = u;
        }
    }
    return peer;
}
} // namespace

class CalculixModal : public DorvikChain {
protected:
    void SetUp() override
    {
        if (!HasCalculix())
            GTEST_SKIP() << "ccx is not installed";
        DorvikChain::SetUp();
    }
};

TEST_F(CalculixModal, LShapedFrameWithLumpedMasses)
{
    // Leg 1 along x, 6 m, masses at its thirds and at the corner; leg 2
    // along y, 4 m, a mass at its middle and at the free end. Anchored at
    // the start.
    const TPoint corners[3] = {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}};
    const int pieces[2] = {3, 2};
    TPipeSize size;
    std::vector<TPlace> places;
    for (int leg = 0; leg < 2; ++leg) {
        std::vector<CVector3D> points;
        for (int i = 0; i <= pieces[leg]; ++i) {
            const double s = static_cast<double>(i) / pieces[leg];
            const TPoint& a = corners[leg];
            const TPoint& b = corners[leg + 1];
            points.emplace_back(static_cast<float>(1000 * (a[0] + s * (b[0] - a[0]))), static_cast<float>(1000 * (a[1] + s * (b[1] - a[1]))), 0.0f);
        }
        TSuperElement* run = AddRun(Pipeline, leg + 1, leg + 1, leg + 2, points, size);
        for (int i = 1; i < pieces[leg]; ++i) {
            TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
            for (int d = 0; d < 3; ++d)
                point->Switches[d] = 1;
            TPlace place;
            place.Run = leg;
            place.Point = i;
            place.Mass = 0.3 + 0.1 * (leg + i);
            run->GetSection(i)->GetOrCreateMass()->MassM = static_cast<float>(place.Mass);
            places.push_back(place);
        }
    }
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    for (const auto& [node, mass] : {std::pair{2, 0.6}, std::pair{3, 0.25}}) {
        Pipeline.GetOrCreateNode(node)->GetOrCreateMass()->MassM = static_cast<float>(mass);
        TPlace place;
        place.Node = node;
        place.Mass = mass;
        places.push_back(place);
    }
    ASSERT_EQ(SolverNormalEnd, RunModal(4)) << Log();

    // The peer: quadratic pipe beams, 30 a leg, nearly without density.
    const int perLeg = 30;
    std::ostringstream deck;
    deck.precision(12);
    deck << "*NODE,NSET=NALL\n";
    int node = 0;
    std::vector<int> legStart;
    for (int leg = 0; leg < 2; ++leg) {
        legStart.push_back(node + (leg == 0 ? 1 : 0));
        for (int k = leg == 0 ? 0 : 1; k <= 2 * perLeg; ++k) {
            const double s = static_cast<double>(k) / (2 * perLeg);
            const TPoint& a = corners[leg];
            const TPoint& b = corners[leg + 1];
            deck << ++node << "," << a[0] + s * (b[0] - a[0]) << "," << a[1] + s * (b[1] - a[1]) << ",0\n";
        }
    }
    // Node of leg l at fraction s: leg 1 starts at node 1, leg 2 at the corner.
    const auto peerNode = [&](int leg, double s) { return (leg == 0 ? 1 : 2 * perLeg + 1) + static_cast<int>(std::lround(s * 2 * perLeg)); };
    for (TPlace& p : places)
        p.PeerNode = p.Node == 2 ? peerNode(0, 1.0) : p.Node == 3 ? peerNode(1, 1.0) : peerNode(p.Run, static_cast<double>(p.Point) / pieces[p.Run]);
    deck << "*ELEMENT,TYPE=B32R,ELSET=EALL\n";
    for (int e = 0; 2 * e + 2 < node; ++e)
        deck << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
    for (std::size_t i = 0; i < places.size(); ++i)
        deck << "*ELEMENT,TYPE=MASS,ELSET=M" << i << "\n" << 1000 + i << "," << places[i].PeerNode << "\n*MASS,ELSET=M" << i << "\n"
             << places[i].Mass << "\n";
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*DENSITY\n1.E-10\n";
    deck << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << size.D / 2000.0 << "," << size.S / 1000.0 << "\n0,0,1\n";
    deck << "*BOUNDARY\n1,1,6\n*STEP\n*FREQUENCY\n6\n*NODE PRINT,NSET=NALL\nU\n*END STEP\n";
    std::ofstream(Dir / "peer.inp") << deck.str();
    ASSERT_EQ(0, std::system(("cd '" + Dir.string() + "' && ccx peer > peer.log 2>&1").c_str()));
    const TPeerModes peer = ReadPeer(Dir / "peer.dat");
    ASSERT_GE(peer.Hz.size(), 5u);
    ASSERT_EQ(peer.Hz.size(), peer.Shapes.size());

    const auto modes = Modes();
    ASSERT_EQ(4, modes->GetModeCount());
    for (int m = 0; m < 3; ++m) {
        ASSERT_TRUE(modes->ReadMode(m));
        const TDynamicDofValues& v = modes->GetModeValues();
        std::vector<double> own;
        for (const TPlace& p : places)
            for (int d = 0; d < 3; ++d) {
                if (p.Node >= 0) {
                    const auto& nodes = modes->GetMassNodes();
                    const auto at = static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), p.Node) - nodes.begin());
                    own.push_back(v.Nodes[d].at(at));
                } else {
                    own.push_back(v.Points[d].at(static_cast<std::size_t>(p.Run)).at(static_cast<std::size_t>(p.Point - 1)));
                }
            }
        // The peer's mode of the best likeness among its first five.
        double best = 0.0;
        std::size_t match = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            std::vector<double> theirs;
            for (const TPlace& p : places)
                for (int d = 0; d < 3; ++d)
                    theirs.push_back(peer.Shapes[k].at(p.PeerNode)[static_cast<std::size_t>(d)]);
            const double mac = Mac(own, theirs);
            if (mac > best) {
                best = mac;
                match = k;
            }
        }
        EXPECT_GT(best, 0.99) << "mode " << m + 1;
        EXPECT_NEAR(peer.Hz[match], modes->GetFrequency(m), 0.005 * peer.Hz[match]) << "mode " << m + 1;
    }
}
