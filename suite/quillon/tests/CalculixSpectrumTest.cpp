// A response spectrum on a cantilever with two lumped masses, by Quillon's
// per-mode records and by the frequencies, participation factors and mass
// normalised shapes of CalculiX's *FREQUENCY (CalculiX has no spectrum
// analysis of its own): per natural frequency the records times
// omega^2 / Sa(f) agree with Gamma phi within 1 %, the first frequency
// within 1 % and the second within 1.5 % (the peer expands the pipe into
// solid elements, a little stiffer in the second mode).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "CalculixRun.h"
#include "DorvikChain.h"
#include "DynLib.h"
#include "Mass.h"
#include "Node.h"
#include "ResSeism.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SolverRunner.h"

namespace {
struct TPeerMode {
    double Hz = 0.0;
    double GammaZ = 0.0;
    std::map<int, double> Uz; // by node
};

// The eigenvalue table, the participation factors and each mode's
// displacements of the output.
std::vector<TPeerMode> PeerModes(const std::filesystem::path& dat)
{
    std::vector<TPeerMode> modes;
    std::ifstream in(dat);
    enum { None, Eigen, Participation, Shape } part = None;
    std::size_t shape = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("E I G E N V A L U E   O U T P U T") != std::string::npos) {
            part = Eigen;
            continue;
        }
        if (line.find("P A R T I C I P A T I O N") != std::string::npos) {
            part = Participation;
            continue;
        }
        if (line.find("E F F E C T I V E") != std::string::npos) {
            part = None;
            continue;
        }
        if (line.find("E I G E N V A L U E    N U M B E R") != std::string::npos) {
            part = Shape;
            shape = static_cast<std::size_t>(std::stoi(line.substr(line.rfind(' ') + 1))) - 1;
            continue;
        }
        std::istringstream fields(line);
        int n = 0;
        double v[5];
        if (!(fields >> n >> v[0] >> v[1] >> v[2]))
            continue;
        if (part == Eigen && fields >> v[3]) {
            modes.push_back({v[2], 0.0, {}});
        } else if (part == Participation && n >= 1 && static_cast<std::size_t>(n) <= modes.size()) {
            modes[static_cast<std::size_t>(n - 1)].GammaZ = v[2];
        } else if (part == Shape && shape < modes.size()) {
            modes[shape].Uz[n] = v[2];
        }
    }
    return modes;
}

using CalculixSpectrum = CalculixChain<DorvikChain>;
} // namespace

TEST_F(CalculixSpectrum, PerModeRecordsFollowThePeersFrequenciesAndParticipation)
{
    const double L = 8.0, midMass = 0.6, tipMass = 1.2;
    const TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {CVector3D(0, 0, 0), CVector3D(4000, 0, 0), CVector3D(8000, 0, 0)}, size);
    TDynLib* point = run->GetSection(1)->GetOrCreateDynLib();
    for (int d = 0; d < 3; ++d)
        point->Switches[d] = 1;
    run->GetSection(1)->GetOrCreateMass()->MassM = static_cast<float>(midMass);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(tipMass);
    // A spectrum along Z rising with frequency.
    auto* action = new TSeismAffect(SeismSpectrumProjections);
    action->AppendPoint(0.5f, 0.0f, 0.0f, 2.0f);
    action->AppendPoint(100.0f, 0.0f, 0.0f, 6.0f);
    Pipeline.SeismAffects.Append(action);
    auto* use = new TSeismParams;
    use->ActionNumber = 1;
    Pipeline.SeismParamsList.Append(use);
    auto sa = [](double f) { return 2.0 + 4.0 * (f - 0.5) / 99.5; };
    ASSERT_EQ(SolverNormalEnd, RunModal(4)) << Log();
    const std::string dat = Base() + ".dat";
    ASSERT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 3));
    Monitor.KeepRunning = true;
    ASSERT_EQ(SolverNormalEnd, RunSolverProcess(Monitor, QUILLON_PROGRAM, {"Quillon", dat})) << Log();

    const int perLeg = 8, mid = perLeg + 1, tip = 2 * perLeg + 1;
    std::ostringstream model;
    model.precision(12);
    model << "*NODE,NSET=NALL\n";
    for (int k = 0; k <= 2 * perLeg; ++k)
        model << k + 1 << "," << L * k / (2 * perLeg) << ",0,0\n";
    model << "*NSET,NSET=OUT\n" << mid << "," << tip << "\n*ELEMENT,TYPE=B32R,ELSET=EALL\n";
    for (int e = 0; e < perLeg; ++e)
        model << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
    model << "*ELEMENT,TYPE=MASS,ELSET=M1\n1001," << mid << "\n*MASS,ELSET=M1\n" << midMass << "\n";
    model << "*ELEMENT,TYPE=MASS,ELSET=M2\n1002," << tip << "\n*MASS,ELSET=M2\n" << tipMass << "\n";
    model << "*MATERIAL,NAME=STEEL\n*ELASTIC\n" << size.E * 1000.0 << "," << size.Nu << "\n*DENSITY\n1.E-10\n";
    model << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << size.D / 2000.0 << "," << size.S / 1000.0 << "\n0,0,1\n";
    model << "*BOUNDARY\n1,1,6\n*STEP\n*FREQUENCY\n4\n*NODE PRINT,NSET=OUT\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(Dir, "modes", model.str()));
    const std::vector<TPeerMode> peer = PeerModes(Dir / "modes.dat");
    ASSERT_EQ(4u, peer.size());

    // Bending in Y and in Z share their frequencies, so each pair's
    // directions are the solver's choice: compare the sums over a pair.
    const auto ours = Modes();
    ASSERT_EQ(4, ours->GetModeCount());
    TResSeism r(Base(), &Document);
    for (std::size_t first = 0; first < peer.size(); first += 2) {
        const double hz = peer[first].Hz;
        ASSERT_NEAR(hz, peer[first + 1].Hz, 1e-6 * hz);
        std::map<int, double> peerSum;
        for (std::size_t j = first; j < first + 2; ++j)
            for (const int node : {mid, tip})
                peerSum[node] += peer[j].GammaZ * peer[j].Uz.at(node);
        std::map<int, double> oursSum;
        int matched = 0;
        for (int j = 0; j < ours->GetModeCount(); ++j) {
            const double f = ours->GetFrequency(j);
            if (std::fabs(f - hz) > 0.02 * hz)
                continue;
            EXPECT_NEAR(hz, f, (first == 0 ? 0.01 : 0.015) * hz);
            ++matched;
            const double w2 = std::pow(2 * std::numbers::pi * f, 2);
            ASSERT_TRUE(r.ReadDisplacements(TResultSelector{0, j, -1, 0}));
            const auto& points = r.RunResults.at(0).Displacements;
            oursSum[mid] += points.at(1).Values[2] / 1000.0 * w2 / sa(f);
            oursSum[tip] += points.at(2).Values[2] / 1000.0 * w2 / sa(f);
        }
        EXPECT_EQ(2, matched) << hz;
        // The second pair moves the middle most.
        const int largest = first == 0 ? tip : mid;
        for (const int node : {mid, tip})
            EXPECT_NEAR(peerSum.at(node), oursSum[node], 0.01 * std::fabs(peerSum.at(largest))) << hz << " node " << node;
    }
}
