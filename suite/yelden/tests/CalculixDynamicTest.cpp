// A cantilever with two lumped masses under a step force at its tip, by
// Yelden's full equations, by Yelden on the modes and by CalculiX's *DYNAMIC (direct integration,
// no numerical damping): the tip's swing over its static displacement and
// the time of its first peak agree within 1 %.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>

#include "CalculixRun.h"
#include "DorvikChain.h"
#include "DynAffect.h"
#include "DynLib.h"
#include "Dyn.h"
#include "Mass.h"
#include "Node.h"
#include "ResDyn.h"
#include "SolverRunner.h"

namespace {
// uz of a node in every "displacements" block of the output, in order.
std::vector<double> PeerHistory(const std::filesystem::path& dat, int node)
{
    std::vector<double> out;
    std::ifstream in(dat);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int n = 0;
        double u[3];
        // Headings and blank lines do not yield a number and three values, so they drop out
        // without a test of their own.
        if (fields >> n >> u[0] >> u[1] >> u[2] && n == node)
            out.push_back(u[2]);
    }
    return out;
}

using CalculixDynamic = CalculixChain<DorvikChain>;
} // namespace

TEST_F(CalculixDynamic, StepForceOnACantileverWithTwoMasses)
{
    // Metres, kilonewtons and seconds, which puts the masses in tonnes. The run's coordinates
    // below are in millimetres.
    const double L = 4.0, midMass = 0.05, tipMass = 0.15, F = 3.0, dt = 0.001, T = 0.2;
    const TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {CVector3D(0, 0, 0), CVector3D(2000, 0, 0), CVector3D(4000, 0, 0)}, size);
    // The middle a dynamic point, so that the lumping keeps its mass there.
    TDynLib* point = run->GetSection(1)->GetOrCreateDynLib();
    for (int d = 0; d < 3; ++d)
        point->Switches[d] = 1;
    run->GetSection(1)->GetOrCreateMass()->MassM = static_cast<float>(midMass);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMass()->MassM = static_cast<float>(tipMass);
    auto* action = new TDynAffect;
    action->Init(DynForceProjections);
    // The same force at 0 and at 100 s, far beyond the 0.2 s computed, makes a step that is there
    // from the start.
    action->AppendPoint({0.0f, 0.0f, 0.0f, static_cast<float>(F)});
    action->AppendPoint({100.0f, 0.0f, 0.0f, static_cast<float>(F)});
    Pipeline.DynAffects.Append(action);
    Pipeline.GetOrCreateNode(2)->GetOrCreateDyn()->ActionNumber = 1;
    Pipeline.MetDyn = 1;
    Pipeline.TypeMmDyn = 2;
    Pipeline.AlfaD = Pipeline.BetaD = 0.0f;
    // With alpha 1/4 and delta 1/2 Newmark's method is the average acceleration rule, which adds
    // no damping of its own; any loss of amplitude would spoil the comparison of the peaks.
    Pipeline.AlphaDyn = 0.25f;
    Pipeline.DeltaDyn = 0.5f;
    Pipeline.TimeDyn = static_cast<float>(T);
    Pipeline.DelTimeDyn = static_cast<float>(dt);
    Pipeline.LogDDyn = 0.0f;
    // Writes the data file anew at each call, so settings changed on Pipeline in between take
    // effect.
    auto runOurs = [&] {
        std::vector<double> u;
        const std::string dat = Base() + ".dat";
        EXPECT_TRUE(Pipeline.WriteDatFileByName(dat.c_str(), 5));
        Monitor.KeepRunning = true;
        EXPECT_EQ(SolverNormalEnd, RunSolverProcess(Monitor, YELDEN_PROGRAM, {"Yelden", dat})) << Log();
        TResDyn r(Base(), &Document);
        // Rounded rather than truncated, since 0.2 / 0.001 need not come out as exactly 200. The
        // loop reads 201 items, time 0 included.
        for (int i = 0; i <= static_cast<int>(std::lround(T / dt)); ++i) {
            EXPECT_TRUE(r.ReadDisplacements(TResultSelector{0, i, -1, 0}));
            u.push_back(r.RunResults.at(0).Displacements.at(2).Values[2] / 1000.0);
        }
        return u;
    };
    // Comes before the modal run, which the full equations do not need.
    const std::vector<double> direct = runOurs();
    // The same on the modes of the modal run.
    ASSERT_EQ(SolverNormalEnd, RunModal(2)) << Log();
    Pipeline.MetDyn = 0;
    const std::vector<double> modal = runOurs();
    // The frame's tip under a static force: the Timoshenko cantilever.
    const double ro = size.D / 2000.0, ri = ro - size.S / 1000.0, E = size.E * 1000.0;
    const double EI = E * std::numbers::pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    // Half the area of the ring serves as its shear area, the usual value for a thin pipe.
    const double GAs = E / (2 * (1 + size.Nu)) * std::numbers::pi * (ro * ro - ri * ri) / 2;
    const double staticOurs = F * (L * L * L / (3 * EI) + L / GAs);

    // The peer: its statics, then from rest under the same step force.
    const int perLeg = 8, mid = perLeg + 1, tip = 2 * perLeg + 1;
    std::ostringstream model;
    model.precision(12);
    model << "*NODE,NSET=NALL\n";
    // Eight intervals per leg give 17 nodes 0.25 m apart: node 9 at 2 m carries the middle mass,
    // node 17 at 4 m the tip mass.
    for (int k = 0; k <= 2 * perLeg; ++k)
        model << k + 1 << "," << L * k / (2 * perLeg) << ",0,0\n";
    model << "*NSET,NSET=OUT\n" << tip << "\n*ELEMENT,TYPE=B32R,ELSET=EALL\n";
    // Each three-node beam spans two intervals, so eight of them cover both legs; the last joins
    // nodes 15, 16 and 17.
    for (int e = 0; e < perLeg; ++e)
        model << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
    model << "*ELEMENT,TYPE=MASS,ELSET=M1\n1001," << mid << "\n*MASS,ELSET=M1\n" << midMass << "\n";
    model << "*ELEMENT,TYPE=MASS,ELSET=M2\n1002," << tip << "\n*MASS,ELSET=M2\n" << tipMass << "\n";
    // The tiny density leaves practically all inertia to the two lumped masses.
    model << "*MATERIAL,NAME=STEEL\n*ELASTIC\n" << E << "," << size.Nu << "\n*DENSITY\n1.E-10\n";
    model << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << ro << "," << size.S / 1000.0 << "\n0,0,1\n*BOUNDARY\n1,1,6\n";
    const std::string cload = "*CLOAD\n" + std::to_string(tip) + ",3," + std::to_string(F) + "\n*NODE PRINT,NSET=OUT\nU\n";
    auto solve = [&](const std::string& name, const std::string& step) {
        RunCalculix(Dir, name, model.str() + step);
        return PeerHistory(Dir / (name + ".dat"), tip);
    };
    const std::vector<double> statics = solve("static", "*STEP\n*STATIC\n" + cload + "*END STEP\n");
    // A single printed row is expected; it is the deflection the peer's swing is divided by. Each
    // program is scaled by its own static value, so a small difference in beam stiffness does not
    // enter the swing.
    ASSERT_EQ(1u, statics.size());
    std::ostringstream dynamic;
    // DIRECT holds the increment at dt, so the peer's rows fall on the same times as our steps.
    dynamic << "*STEP,INC=100000\n*DYNAMIC,DIRECT,ALPHA=0.0\n" << dt << "," << T << "\n" << cload << "*END STEP\n";
    std::vector<double> peer = solve("dynamic", dynamic.str());
    ASSERT_GE(peer.size(), direct.size() - 1);
    // The peer's rows begin after the first increment. The zero for the state of rest makes index
    // i mean i * dt in both histories.
    peer.insert(peer.begin(), 0.0);

    auto firstPeak = [](const std::vector<double>& u) {
        // A flat top counts at its last point: 1, 2, 2, 1 gives index 2. The ends cannot be peaks,
        // so 0 is free to mean that none was found, which the assertions catch.
        for (std::size_t i = 1; i + 1 < u.size(); ++i)
            if (u[i] >= u[i - 1] && u[i] > u[i + 1])
                return i;
        return std::size_t{0};
    };
    const std::size_t atPeer = firstPeak(peer);
    ASSERT_GT(atPeer, 0u);
    const double swingPeer = peer[atPeer] / statics[0];
    for (const auto* ours : {&direct, &modal}) {
        const std::size_t atOurs = firstPeak(*ours);
        ASSERT_GT(atOurs, 0u);
        EXPECT_NEAR(swingPeer, (*ours)[atOurs] / staticOurs, 0.01 * swingPeer) << (ours == &direct ? "direct" : "modal");
        // A peak is located only to a whole step, hence the extra step on top of 1 %: at index 60
        // the allowance is 1.6 steps.
        EXPECT_NEAR(static_cast<double>(atPeer), static_cast<double>(atOurs), 0.01 * static_cast<double>(atPeer) + 1.0);
    }
}
