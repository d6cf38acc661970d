// The frame core against closed forms of beam theory, shear included.
#include <gtest/gtest.h>

#include <cmath>

#include "FrameSolver.h"

namespace {
constexpr double E = 2.0e8; // kN/m^2
constexpr double Nu = 0.3;
constexpr double D = 0.219, S = 0.008;

struct TLine {
    TFrameModel Model;
    int Count = 0;
};

// n beams along x from 0 to L.
TLine Line(double L, int n, const TVec3& q = {})
{
    TLine line;
    line.Count = n;
    for (int i = 0; i <= n; ++i)
        line.Model.AddNode({L * i / n, 0, 0});
    for (int i = 0; i < n; ++i) {
        TFrameBeam b;
        b.Node1 = i;
        b.Node2 = i + 1;
        b.Outer = D;
        b.Wall = S;
        b.E = E;
        b.Nu = Nu;
        b.Q = q;
        line.Model.Beams.push_back(b);
    }
    return line;
}

TFrameSupport Fixed(int node)
{
    TFrameSupport s;
    s.Node = node;
    s.Rigid.fill(true);
    return s;
}

double ShearTerm()
{
    const TTubeSection s = TubeSection(D, S);
    return E / (2 * (1 + Nu)) * s.ShearArea;
}

double EI()
{
    return E * TubeSection(D, S).I;
}
} // namespace

TEST(FrameSolverTest, CantileverUnderEndLoadAndOwnWeight)
{
    const double L = 3.0, P = 10.0, q = 2.0;
    for (const int n : {1, 5}) {
        TLine line = Line(L, n);
        line.Model.Supports.push_back(Fixed(0));
        line.Model.NodeLoads[static_cast<std::size_t>(n)][2] = -P;
        const TFrameSolution end = SolveFrame(line.Model);
        const double tip = P * L * L * L / (3 * EI()) + P * L / ShearTerm();
        EXPECT_NEAR(end.U[static_cast<std::size_t>(6 * n + 2)], -tip, 1e-7 * tip) << n;
        EXPECT_NEAR(end.Reactions[0][2], P, 1e-6);
        EXPECT_NEAR(end.Reactions[0][4], -P * L, 1e-6); // moment about y holds the tip up

        TLine own = Line(L, n, {0, 0, -q});
        own.Model.Supports.push_back(Fixed(0));
        const TFrameSolution weight = SolveFrame(own.Model);
        const double sag = q * std::pow(L, 4) / (8 * EI()) + q * L * L / (2 * ShearTerm());
        EXPECT_NEAR(weight.U[static_cast<std::size_t>(6 * n + 2)], -sag, 1e-7 * sag) << n;
        EXPECT_NEAR(weight.Reactions[0][2], q * L, 1e-6);
    }
}

TEST(FrameSolverTest, SimplySupportedSpanUnderOwnWeight)
{
    const double L = 6.0, q = 1.5;
    TLine line = Line(L, 2, {0, 0, -q});
    TFrameSupport a;
    a.Node = 0;
    a.Rigid = {true, true, true, true, false, false};
    TFrameSupport b;
    b.Node = 2;
    b.Rigid = {false, true, true, false, false, false};
    line.Model.Supports = {a, b};
    const TFrameSolution r = SolveFrame(line.Model);
    const double mid = 5 * q * std::pow(L, 4) / (384 * EI()) + q * L * L / (8 * ShearTerm());
    EXPECT_NEAR(r.U[6 + 2], -mid, 1e-7 * mid);
    EXPECT_NEAR(r.Reactions[0][2], q * L / 2, 1e-6);
    EXPECT_NEAR(r.Reactions[1][2], q * L / 2, 1e-6);
}

TEST(FrameSolverTest, SpringCarriesItsShareAndFreeBodyIsAMechanism)
{
    // A rigid-ended beam on a spring at its tip: the spring takes the load
    // that makes its deflection match the beam's.
    const double L = 2.0, P = 5.0, k = 2000.0;
    TLine line = Line(L, 1);
    line.Model.Supports.push_back(Fixed(0));
    TFrameSupport spring;
    spring.Node = 1;
    spring.Stiff[2] = k;
    line.Model.Supports.push_back(spring);
    line.Model.NodeLoads[1][2] = -P;
    const TFrameSolution r = SolveFrame(line.Model);
    const double flexibility = L * L * L / (3 * EI()) + L / ShearTerm();
    const double share = P / (1 + k * flexibility) * k * flexibility;
    EXPECT_NEAR(r.Reactions[1][2], share, 1e-7 * P);

    TLine loose = Line(L, 1);
    loose.Model.Supports.push_back(spring);
    try {
        SolveFrame(loose.Model);
        FAIL() << "a beam on one spring has no stiffness against sliding";
    } catch (const EFrameMechanism& m) {
        EXPECT_NE(m.Dof, 2);
    }
}

TEST(FrameSolverTest, OneWaySupportLiftsOff)
{
    // A cantilever lifted at its tip by a load: a one-way rest under it
    // carries nothing, one above it would.
    const double L = 2.0, P = 4.0;
    TLine line = Line(L, 2);
    line.Model.Supports.push_back(Fixed(0));
    TFrameSupport rest;
    rest.Node = 2;
    rest.Rigid[2] = true;
    rest.Oneway[2] = 1;
    rest.ResetContacts();
    line.Model.Supports.push_back(rest);
    line.Model.NodeLoads[2][2] = P;
    const TFrameSolution up = SolveFrame(line.Model);
    EXPECT_EQ(line.Model.Supports[1].Contact[2], 0);
    EXPECT_GT(up.Iterations, 1);
    EXPECT_NEAR(up.Reactions[1][2], 0.0, 1e-12);
    EXPECT_NEAR(up.U[6 * 2 + 2], P * L * L * L / (3 * EI()) + P * L / ShearTerm(), 1e-9);

    line.Model.Supports[1].ResetContacts();
    line.Model.NodeLoads[2][2] = -P;
    const TFrameSolution down = SolveFrame(line.Model);
    EXPECT_EQ(line.Model.Supports[1].Contact[2], -1);
    EXPECT_NEAR(down.Reactions[1][2], P, 1e-5);
}

TEST(FrameSolverTest, ThermalStrainBetweenAnchorsGivesEAEpsilon)
{
    TLine line = Line(4.0, 4);
    for (auto& b : line.Model.Beams)
        b.Strain = 1.2e-5 * 100;
    line.Model.Supports = {Fixed(0), Fixed(4)};
    const TFrameSolution r = SolveFrame(line.Model);
    const double force = E * TubeSection(D, S).A * 1.2e-3;
    EXPECT_NEAR(r.Reactions[0][0], force, 1e-6 * force);
    EXPECT_NEAR(r.Forces[1][0], force, 1e-6 * force); // the beam is pushed at its start
}

TEST(FrameSolverTest, GapsCloseOnlyOnceTheClearanceIsUsed)
{
    // A tip load on a cantilever against a stop 2 mm below (and one 1 mm
    // above): the stop takes what the tip would move beyond the gap.
    const double L = 2.0, gap = 0.002;
    const double flexibility = L * L * L / (3 * EI()) + L / ShearTerm();
    struct Case {
        double Load; // kN, along z
        int Oneway;
        double Reaction;
    } cases[] = {
        {-gap / flexibility / 2, 0, 0.0},                    // stays inside the gap
        {-2 * gap / flexibility, 0, gap / flexibility},      // closes the lower gap
        {2 * gap / flexibility, 1, 0.0},                     // a rest below only: free above
        {2 * gap / flexibility, 0, -1.5 * gap / flexibility}, // the upper stop, 1 mm away
    };
    for (const Case& c : cases) {
        TLine line = Line(L, 2);
        line.Model.Supports.push_back(Fixed(0));
        TFrameSupport stop;
        stop.Node = 2;
        stop.Rigid[2] = true;
        stop.Oneway[2] = c.Oneway;
        stop.GapMinus[2] = gap;
        stop.GapPlus[2] = gap / 2;
        stop.ResetContacts();
        line.Model.Supports.push_back(stop);
        line.Model.NodeLoads[2][2] = c.Load;
        const TFrameSolution r = SolveFrame(line.Model);
        EXPECT_NEAR(r.Reactions[1][2], c.Reaction, 1e-5 * std::fabs(c.Load)) << c.Load << " " << c.Oneway;
    }
}

TEST(FrameSolverTest, ShortPiecesAtAnAnchorLeaveALongLegSoundAndAFreeOneAMechanism)
{
    // A 12 m cantilever whose first 30 mm are in short pieces, as an elbow's
    // chords are: its tip is soft against those pieces and the anchor's
    // penalty, and still no mechanism.
    const double L = 12.0, a = 0.03, P = 1.0;
    TFrameModel m;
    for (int i = 0; i <= 4; ++i)
        m.AddNode({a * i / 4, 0, 0});
    m.AddNode({L, 0, 0});
    for (int i = 0; i < 5; ++i) {
        TFrameBeam b;
        b.Node1 = i;
        b.Node2 = i + 1;
        b.Outer = D;
        b.Wall = S;
        b.E = E;
        b.Nu = Nu;
        m.Beams.push_back(b);
    }
    m.NodeLoads[5][2] = -P;
    TFrameModel free = m;
    m.Supports.push_back(Fixed(0));
    const TFrameSolution end = SolveFrame(m);
    const double tip = P * L * L * L / (3 * EI()) + P * L / ShearTerm();
    EXPECT_NEAR(end.U[6 * 5 + 2], -tip, 1e-6 * tip);
    EXPECT_NEAR(end.Reactions[0][4], -P * L, 1e-6 * P * L);

    // Without the anchor, or held only against moving up and down, it moves freely.
    EXPECT_THROW(SolveFrame(free), EFrameMechanism);
    TFrameSupport rest;
    rest.Node = 0;
    rest.Rigid[2] = true;
    free.Supports.push_back(rest);
    EXPECT_THROW(SolveFrame(free), EFrameMechanism);
}

TEST(FrameSolverTest, StatesStillChangingAtTheLastPassNameTheirSupport)
{
    // The tip rest must let go, which takes a second pass: with one pass
    // allowed the solution is refused, naming the rest.
    TLine line = Line(2.0, 2);
    line.Model.Supports.push_back(Fixed(0));
    TFrameSupport rest;
    rest.Node = 2;
    rest.Rigid[2] = true;
    rest.Oneway[2] = 1;
    rest.ResetContacts();
    line.Model.Supports.push_back(rest);
    line.Model.NodeLoads[2][2] = 4.0;
    try {
        SolveFrame(line.Model, 1);
        ADD_FAILURE() << "no refusal";
    } catch (const EFrameNotConverged& e) {
        EXPECT_EQ(e.Support, 1);
        EXPECT_EQ(e.Soil, -1);
    }
}

TEST(FrameSolverTest, PulledBarOnYieldingSoilHoldsThePullWithSpringsAtTheirLimits)
{
    // A free bar on axial soil springs pulled at one end: the soil near the
    // pull yields and holds its limit, the rest holds elastically, and all
    // of it together holds the pull.
    const int n = 20;
    TLine line = Line(20.0, n);
    const double k = 2.0e4, limit = 5.0, P = 0.6 * limit * (n + 1);
    for (int i = 0; i <= n; ++i) {
        TFrameSoil soil;
        soil.Node = i;
        soil.StiffPlus.fill(k);
        soil.StiffMinus.fill(k);
        soil.LimitPlus.fill(limit);
        soil.LimitMinus.fill(limit);
        line.Model.Soil.push_back(soil);
    }
    line.Model.NodeLoads[static_cast<std::size_t>(n)][0] = P;
    const TFrameSolution s = SolveFrame(line.Model);
    double held = 0.0;
    int yielded = 0;
    for (int i = 0; i <= n; ++i) {
        const double f = s.SoilForces[static_cast<std::size_t>(i)][0];
        EXPECT_LE(f, 1e-9) << i;
        EXPECT_LE(-f, limit * (1 + 1e-9)) << i;
        held -= f;
        yielded += line.Model.Soil[static_cast<std::size_t>(i)].Yielded[0] ? 1 : 0;
    }
    EXPECT_NEAR(held, P, 1e-6 * P);
    EXPECT_GT(yielded, 0);
    EXPECT_TRUE(line.Model.Soil[static_cast<std::size_t>(n)].Yielded[0]);
    EXPECT_FALSE(line.Model.Soil[0].Yielded[0]);
}
