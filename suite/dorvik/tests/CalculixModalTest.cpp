// Frames of massless pipes with lumped masses, by Dorvik and by
// CalculiX's *FREQUENCY with mass elements: the first frequencies agree
// within half a percent, the shapes with a MAC above 0.99.
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "CalculixRun.h"
#include "CommonOpor.h"
#include "DynLib.h"
#include "DorvikChain.h"
#include "Mass.h"
#include "SolverRunner.h"

namespace {
using TPoint = std::array<double, 3>;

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
// The share of a's square that lies in the span of the vectors: the MAC
// when there is one.
double SpanMac(const std::vector<double>& a, std::vector<std::vector<double>> span)
{
    double inside = 0.0, whole = 0.0;
    for (double x : a)
        whole += x * x;
    for (std::size_t i = 0; i < span.size(); ++i) {
        std::vector<double>& e = span[i];
        for (std::size_t j = 0; j < i; ++j) {
            double dot = 0.0;
            for (std::size_t k = 0; k < e.size(); ++k)
                dot += e[k] * span[j][k];
            for (std::size_t k = 0; k < e.size(); ++k)
                e[k] -= dot * span[j][k];
        }
        double norm = 0.0;
        for (double x : e)
            norm += x * x;
        norm = std::sqrt(norm);
        if (norm == 0.0)
            continue;
        double dot = 0.0;
        for (std::size_t k = 0; k < e.size(); ++k) {
            e[k] /= norm;
            dot += e[k] * (k < a.size() ? a[k] : 0.0);
        }
        inside += dot * dot;
    }
    return whole > 0.0 ? inside / whole : 0.0;
}
} // namespace

// Straight legs between corners, each in equal pieces with a lumped mass at
// every inner section (its dynamic point X, Y, Z) and at the corners after
// the first; the first corner anchored, or pinned (X, Y, Z, RX) with a
// roller (Y, Z) at the last.
struct TPeerModel {
    std::vector<TPoint> Corners; // m
    std::vector<int> Pieces;     // per leg
    double PointMass = 0.4;      // t, the i-th inner point of leg l: + 0.1 (l + i)
    std::vector<double> CornerMasses; // corners 2, 3, ...
    bool Pinned = false;
    int Modes = 3;
};

class CalculixModal : public CalculixChain<DorvikChain> {
protected:
    void Build(const TPeerModel& m);
    TPeerModes SolveWithCalculix(const TPeerModel& m);
    // Own modes 1..m.Modes against the peer's of the best likeness.
    void Compare(const TPeerModel& m);

    std::vector<TPlace> Places;
};

void CalculixModal::Build(const TPeerModel& m)
{
    const TPipeSize size;
    for (std::size_t leg = 0; leg + 1 < m.Corners.size(); ++leg) {
        const int pieces = m.Pieces[leg];
        std::vector<CVector3D> points;
        for (int i = 0; i <= pieces; ++i) {
            const double s = static_cast<double>(i) / pieces;
            const TPoint& a = m.Corners[leg];
            const TPoint& b = m.Corners[leg + 1];
            points.emplace_back(static_cast<float>(1000 * (a[0] + s * (b[0] - a[0]))), static_cast<float>(1000 * (a[1] + s * (b[1] - a[1]))),
                                static_cast<float>(1000 * (a[2] + s * (b[2] - a[2]))));
        }
        const auto number = static_cast<std::int32_t>(leg + 1);
        TSuperElement* run = AddRun(Pipeline, number, number, number + 1, points, size);
        for (int i = 1; i < pieces; ++i) {
            TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
            for (int d = 0; d < 3; ++d)
                point->Switches[d] = 1;
            TPlace place;
            place.Run = static_cast<int>(leg);
            place.Point = i;
            place.Mass = m.PointMass + 0.1 * static_cast<double>(leg + static_cast<std::size_t>(i)) / pieces;
            run->GetSection(i)->GetOrCreateMass()->MassM = static_cast<float>(place.Mass);
            Places.push_back(place);
        }
    }
    for (std::size_t c = 0; c < m.CornerMasses.size(); ++c) {
        TPlace place;
        place.Node = static_cast<std::int32_t>(c + 2);
        place.Mass = m.CornerMasses[c];
        Pipeline.GetOrCreateNode(place.Node)->GetOrCreateMass()->MassM = static_cast<float>(place.Mass);
        Places.push_back(place);
    }
    if (!m.Pinned) {
        Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        return;
    }
    TCommonOpor* pin = Pipeline.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    for (int d : {0, 1, 2, 3})
        pin->Stiffness.At(0).Values[d] = 1.0f;
    TCommonOpor* roller = Pipeline.GetOrCreateNode(static_cast<std::int32_t>(m.Corners.size()))->GetOrCreateCommonOpor();
    for (int d : {1, 2})
        roller->Stiffness.At(0).Values[d] = 1.0f;
}

TPeerModes CalculixModal::SolveWithCalculix(const TPeerModel& m)
{
    // Quadratic pipe beams, 60 a leg, nearly without density.
    const int perLeg = 60;
    const TPipeSize size;
    std::ostringstream deck;
    deck.precision(12);
    deck << "*NODE,NSET=NALL\n";
    int node = 0;
    std::vector<int> cornerNode{1};
    for (std::size_t leg = 0; leg + 1 < m.Corners.size(); ++leg) {
        for (int k = leg == 0 ? 0 : 1; k <= 2 * perLeg; ++k) {
            const double s = static_cast<double>(k) / (2 * perLeg);
            const TPoint& a = m.Corners[leg];
            const TPoint& b = m.Corners[leg + 1];
            deck << ++node << "," << a[0] + s * (b[0] - a[0]) << "," << a[1] + s * (b[1] - a[1]) << "," << a[2] + s * (b[2] - a[2]) << "\n";
        }
        cornerNode.push_back(node);
    }
    for (TPlace& p : Places)
        p.PeerNode = p.Node >= 0 ? cornerNode[static_cast<std::size_t>(p.Node - 1)]
                                 : cornerNode[static_cast<std::size_t>(p.Run)] +
                                       static_cast<int>(std::lround(2.0 * perLeg * p.Point / m.Pieces[static_cast<std::size_t>(p.Run)]));
    deck << "*ELEMENT,TYPE=B32R,ELSET=EALL\n";
    for (int e = 0; 2 * e + 2 < node; ++e)
        deck << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
    for (std::size_t i = 0; i < Places.size(); ++i)
        deck << "*ELEMENT,TYPE=MASS,ELSET=M" << i << "\n" << 100000 + i << "," << Places[i].PeerNode << "\n*MASS,ELSET=M" << i << "\n"
             << Places[i].Mass << "\n";
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*DENSITY\n1.E-10\n";
    // The section's first axis: across every leg of a model in the x-y plane.
    deck << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << size.D / 2000.0 << "," << size.S / 1000.0 << "\n0,0,1\n";
    deck << "*BOUNDARY\n";
    if (m.Pinned)
        deck << "1,1,4\n" << cornerNode.back() << ",2,3\n";
    else
        deck << "1,1,6\n";
    deck << "*STEP\n*FREQUENCY\n" << m.Modes + 3 << "\n*NODE PRINT,NSET=NALL\nU\n*END STEP\n";
    RunCalculix(Dir, "peer", deck.str());
    return ReadPeer(Dir / "peer.dat");
}

void CalculixModal::Compare(const TPeerModel& m)
{
    Build(m);
    ASSERT_EQ(SolverNormalEnd, RunModal(m.Modes)) << Log();
    const TPeerModes peer = SolveWithCalculix(m);
    const auto candidates = static_cast<std::size_t>(m.Modes + 2);
    ASSERT_GE(peer.Hz.size(), candidates);
    ASSERT_EQ(peer.Hz.size(), peer.Shapes.size());
    const auto modes = Modes();
    ASSERT_EQ(m.Modes, modes->GetModeCount());
    for (int k = 0; k < m.Modes; ++k) {
        ASSERT_TRUE(modes->ReadMode(k));
        const TDynamicDofValues& v = modes->GetModeValues();
        std::vector<double> own;
        for (const TPlace& p : Places)
            for (int d = 0; d < 3; ++d) {
                if (p.Node >= 0) {
                    const auto& nodes = modes->GetMassNodes();
                    const auto at = static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), p.Node) - nodes.begin());
                    own.push_back(v.Nodes[d].at(at));
                } else {
                    own.push_back(v.Points[d].at(static_cast<std::size_t>(p.Run)).at(static_cast<std::size_t>(p.Point - 1)));
                }
            }
        // Straight legs bend alike in Y and Z: a shape is compared with the
        // span of the peer's modes of its frequency.
        double best = 0.0;
        std::size_t match = 0;
        for (std::size_t j = 0; j < candidates; ++j) {
            std::vector<std::vector<double>> span;
            for (std::size_t i = 0; i < peer.Hz.size(); ++i) {
                if (std::fabs(peer.Hz[i] - peer.Hz[j]) > 1e-3 * peer.Hz[j])
                    continue;
                span.emplace_back();
                for (const TPlace& p : Places)
                    for (int d = 0; d < 3; ++d)
                        span.back().push_back(peer.Shapes[i].at(p.PeerNode)[static_cast<std::size_t>(d)]);
            }
            const double likeness = SpanMac(own, span);
            if (likeness > best) {
                best = likeness;
                match = j;
            }
        }
        EXPECT_GT(best, 0.99) << "mode " << k + 1;
        EXPECT_NEAR(peer.Hz[match], modes->GetFrequency(k), 0.005 * peer.Hz[match]) << "mode " << k + 1;
    }
}

TEST_F(CalculixModal, CantileverWithATipMass)
{
    TPeerModel m;
    m.Corners = {{0, 0, 0}, {8, 0, 0}};
    m.Pieces = {1};
    m.CornerMasses = {0.8};
    m.Modes = 2;
    Compare(m);
}

TEST_F(CalculixModal, CantileverWithLumpedMasses)
{
    TPeerModel m;
    m.Corners = {{0, 0, 0}, {12, 0, 0}};
    m.Pieces = {12};
    m.CornerMasses = {0.2};
    m.Modes = 4;
    Compare(m);
}

TEST_F(CalculixModal, SimplySupportedBeamWithLumpedMasses)
{
    TPeerModel m;
    m.Corners = {{0, 0, 0}, {16, 0, 0}};
    m.Pieces = {16};
    m.Pinned = true;
    m.Modes = 2;
    Compare(m);
}

TEST_F(CalculixModal, LShapedFrameWithLumpedMasses)
{
    TPeerModel m;
    m.Corners = {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}};
    m.Pieces = {3, 2};
    m.CornerMasses = {0.6, 0.25};
    Compare(m);
}
