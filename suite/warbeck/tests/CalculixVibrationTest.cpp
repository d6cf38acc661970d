// A cantilever with two lumped masses under a harmonic force at its tip, by
// Warbeck and by CalculiX's *STEADY STATE DYNAMICS on the modes of its
// *FREQUENCY, each at 0.6 of its own first frequency: the amplitudes of both
// masses over their static displacements agree within 1 % (the two beam
// models differ by about that much in stiffness itself).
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
#include "ResVibr.h"
#include "SolverRunner.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {
// The "displacements" blocks of the output: uz by node, block by block;
// and the first frequency of the eigenvalue table (the participation
// factors that follow it are numbered alike).
struct TPeerOutput {
    std::vector<std::map<int, double>> Blocks;
    double FirstHz = 0.0;
};
TPeerOutput ReadPeer(const std::filesystem::path& dat)
{
    TPeerOutput out;
    std::ifstream in(dat);
    bool eigen = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("displacements") != std::string::npos) {
            out.Blocks.emplace_back();
            eigen = false;
            continue;
        }
        if (line.find("E I G E N V A L U E   O U T P U T") != std::string::npos) {
            eigen = true;
            continue;
        }
        std::istringstream fields(line);
        if (eigen) {
            int mode = 0;
            double value = 0.0, omega = 0.0, hz = 0.0;
            if (fields >> mode >> value >> omega >> hz && mode == 1 && out.FirstHz == 0.0)
                out.FirstHz = hz;
            continue;
        }
        int node = 0;
        double u[3];
        if (!out.Blocks.empty() && fields >> node >> u[0] >> u[1] >> u[2])
            out.Blocks.back()[node] = u[2];
    }
    return out;
}

using CalculixVibration = CalculixChain<DorvikChain>;
} // namespace

TEST_F(CalculixVibration, HarmonicForceOnACantileverWithTwoMasses)
{
    const double L = 4.0, midMass = 0.6, tipMass = 1.2, F = 3.0, delta = 0.3;
    const TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {CVector3D(0, 0, 0), CVector3D(2000, 0, 0), CVector3D(4000, 0, 0)}, size);
    TDynLib* point = run->GetSection(1)->GetOrCreateDynLib();
    for (int d = 0; d < 3; ++d)
        point->Switches[d] = 1;
    run->GetSection(1)->GetOrCreateMass()->MassM = static_cast<float>(midMass);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(tipMass);
    ASSERT_EQ(SolverNormalEnd, RunModal(5)) << Log();
    const auto modes = Modes();
    // Below the first bending frequency, so that the two bending modes do
    // not cancel at the middle mass; and far below it, nearly static.
    const double ratio = 0.6;
    auto* action = new TVibrAffect;
    for (double r : {ratio, 1e-4})
        action->AppendHarmonic({static_cast<float>(F), static_cast<float>(r * modes->GetFrequency(0)), 0.0f});
    Pipeline.VibrAffects.Append(action);
    TVibr* load = Pipeline.GetOrCreateNode(2)->GetOrCreateVibr();
    load->ActionNumber = 1;
    load->DirZ = 1.0f;
    Pipeline.NRVib = 2;
    Pipeline.LogDVib = static_cast<float>(delta);
    const std::string dat = Base() + ".dat";
    ASSERT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 4));
    Monitor.KeepRunning = true;
    ASSERT_EQ(SolverNormalEnd, RunSolverProcess(Monitor, WARBECK_PROGRAM, {"Warbeck", dat})) << Log();

    const int perLeg = 40;
    const int mid = perLeg + 1, tip = 2 * perLeg + 1;
    std::ostringstream model;
    model.precision(12);
    model << "*NODE,NSET=NALL\n";
    for (int k = 0; k <= 2 * perLeg; ++k)
        model << k + 1 << "," << L * k / (2 * perLeg) << ",0,0\n";
    model << "*NSET,NSET=OUT\n" << mid << "," << tip << "\n";
    model << "*ELEMENT,TYPE=B32R,ELSET=EALL\n";
    for (int e = 0; e < perLeg; ++e)
        model << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
    model << "*ELEMENT,TYPE=MASS,ELSET=M1\n1001," << mid << "\n*MASS,ELSET=M1\n" << midMass << "\n";
    model << "*ELEMENT,TYPE=MASS,ELSET=M2\n1002," << tip << "\n*MASS,ELSET=M2\n" << tipMass << "\n";
    model << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*DENSITY\n1.E-10\n";
    model << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << size.D / 2000.0 << "," << size.S / 1000.0 << "\n0,0,1\n";
    model << "*BOUNDARY\n1,1,6\n";
    const std::string cload = "*CLOAD\n" + std::to_string(tip) + ",3," + std::to_string(F) + "\n*NODE PRINT,NSET=OUT\nU\n";
    auto solve = [&](const std::string& name, const std::string& steps) {
        RunCalculix(Dir, name, model.str() + steps);
        return ReadPeer(Dir / (name + ".dat"));
    };
    const TPeerOutput statics = solve("static", "*STEP\n*STATIC\n" + cload + "*END STEP\n*STEP\n*FREQUENCY\n4\n*END STEP\n");
    ASSERT_GE(statics.Blocks.size(), 1u);
    ASSERT_GT(statics.FirstHz, 0.0);
    std::ostringstream steady;
    steady.precision(12);
    const double fPeer = ratio * statics.FirstHz;
    steady << "*STEP\n*FREQUENCY,STORAGE=YES\n8\n*END STEP\n*STEP\n*STEADY STATE DYNAMICS\n" << fPeer << "," << fPeer
           << ",2\n*MODAL DAMPING\n1,8," << delta / (2 * std::numbers::pi) << "\n" << cload << "*END STEP\n";
    const TPeerOutput dynamics = solve("steady", steady.str());
    // The real and the imaginary part of the first frequency point.
    ASSERT_GE(dynamics.Blocks.size(), 2u);
    std::map<int, double> peer;
    for (int node : {mid, tip})
        peer[node] = std::hypot(dynamics.Blocks[0].at(node), dynamics.Blocks[1].at(node)) / std::fabs(statics.Blocks[0].at(node));

    TResVibr r(Base(), &Document);
    // Step 0 is nearly static, step 1 the ratio's frequency.
    ASSERT_TRUE(r.ReadDisplacements(TResultSelector{0, 0, -1, 0}));
    const double staticMid = r.RunResults.at(0).Displacements.at(1).Values[2];
    const double staticTip = r.RunResults.at(0).Displacements.at(2).Values[2];
    ASSERT_TRUE(r.ReadDisplacements(TResultSelector{0, 1, -1, 0}));
    const auto& points = r.RunResults.at(0).Displacements;
    EXPECT_NEAR(peer.at(mid), points.at(1).Values[2] / staticMid, 0.01 * peer.at(mid));
    EXPECT_NEAR(peer.at(tip), points.at(2).Values[2] / staticTip, 0.01 * peer.at(tip));
}
