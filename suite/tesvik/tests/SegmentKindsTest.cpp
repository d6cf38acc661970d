// Valves, reducers and expansion joints through the program's chain, held
// against closed forms, and the valve and the joint against CalculiX.
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "Armature.h"
#include "CalculixRun.h"
#include "Compense.h"
#include "Nkolc.h"
#include "Power.h"
#include "Reducer.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 1000 & 0xFF;
constexpr double Pi = std::numbers::pi;

struct TTube {
    double EI, GAs, EA;
};

TTube TubeOf(double D, double S, double E = 2.0e8, double nu = 0.3)
{
    const double ro = D / 2, ri = ro - S;
    const double A = Pi * (ro * ro - ri * ri);
    const double I = Pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    return {E * I, E / (2 * (1 + nu)) * A / 2, E * A};
}

void ExpectWithin(double expected, double actual, double share, const std::string& what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * share) << what;
}

// The valve's end: the weight at the valve's middle, c = a/2 past the
// pipe's tip, which the rigid valve turns by its slope over a.
double ValveEndSag(const TValveCase& c, const TTube& t)
{
    const double W = c.Total(), L = c.L, m = c.a / 2;
    const double tip = W * (L * L * L / (3 * t.EI) + m * L * L / (2 * t.EI) + L / t.GAs);
    const double slope = W * (L * L / (2 * t.EI) + m * L / t.EI);
    return tip + c.a * slope;
}
} // namespace

TEST_F(TesvikChain, ValveAtACantileversTipWeighsAtItsMiddleAndStaysStraight)
{
    const TValveCase c;
    AddValveCantilever(Pipeline, c);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(0.219, 0.008);
    // Points: anchor, pipe tip, valve middle, valve end; state 1 (weights).
    const std::vector<float> u = Displacements(0);
    ASSERT_EQ(4u * 6, u.size());
    ExpectWithin(-1000 * ValveEndSag(c, t), u[6 * 3 + 2], 0.01, "valve end");
    // The valve turns as a body: its middle lies halfway on the chord.
    EXPECT_NEAR(u[6 * 2 + 2], (u[6 * 1 + 2] + u[6 * 3 + 2]) / 2, 1e-4 * std::fabs(u[6 * 3 + 2]));
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(-c.Total(), loads[2], 0.01, "anchor: the weights");
    ExpectWithin(c.Total() * (c.L + c.a / 2), loads[4], 0.01, "anchor moment from the valve's lever");
    ExpectWithin(-c.Wstok * c.StemY, loads[3], 0.01, "anchor torsion from the stem's lever");
}

TEST_F(TesvikChain, ReducerStiffensAsATaperedTube)
{
    // 325 x 10 into 219 x 6.74 (walls in proportion, so I = I1 g^4 with g
    // linear), a load at the tip of the stepped cantilever.
    const double D1 = 0.325, S1 = 0.010, D2 = 0.219, r = D2 / D1, S2 = S1 * r;
    const double L1 = 2.0, Lr = 2.0, L2 = 2.0, P = 10.0;
    TPipeSize big{325.0f, 10.0f, 2.0e5f, 0.3f, 0.0f};
    TPipeSize small{219.0f, static_cast<float>(S2 * 1000), 2.0e5f, 0.3f, 0.0f};
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {2000, 0, 0}, {4000, 0, 0}, {6000, 0, 0}}, big);
    SetPipeData(static_cast<TPipe&>(*run->GetSection(2)->Segment), small);
    auto* reducer = ReplaceSegment<TReducer>(*run, 1);
    reducer->Dh1 = big.D;
    reducer->S1 = big.S;
    reducer->Dh2 = small.D;
    reducer->S2 = small.S;
    reducer->Ex = reducer->Er = 2.0e5f;
    reducer->Puass = 0.3f;
    reducer->Wmat = 2.0f;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values[2] = static_cast<float>(-P);
    ASSERT_EQ(Run(), ExitNormal) << Output;

    // Unit-load integral of M m / EI over the three pieces; over the cone
    // with y = 1 + k x, k = (r - 1)/Lr, b = a k + 1 (a the reducer's start
    // to the tip): (1/k^3) [-b^2/(3y^3) + b/y^2 - 1/y] from 1 to r.
    const TTube t1 = TubeOf(D1, S1), t2 = TubeOf(D2, S2);
    const double Lt = L1 + Lr + L2, a = Lr + L2, k = (r - 1) / Lr, b = a * k + 1;
    auto F = [&](double y) { return -b * b / (3 * y * y * y) + b / (y * y) - 1 / y; };
    const double cone = (F(r) - F(1.0)) / (k * k * k * t1.EI);
    const double bending = (std::pow(Lt, 3) - std::pow(Lt - L1, 3)) / (3 * t1.EI) + cone + std::pow(L2, 3) / (3 * t2.EI);
    // Shear: the shear area goes with g^2, its integral over the cone Lr / r.
    const double shear = L1 / t1.GAs + Lr / (r * t1.GAs) + L2 / t2.GAs;
    const double expected = P * (bending + shear);
    // State 3 (2 - 4): the tip load without the reducer's weight.
    const std::vector<float> u = Displacements(2);
    ExpectWithin(-1000 * expected, u[6 * 3 + 2], 0.02, "tip of the stepped cantilever");
    // The big tube over the reducer's length would be far off.
    const double asBig = P * ((std::pow(Lt, 3) - std::pow(L2, 3)) / (3 * t1.EI) + std::pow(L2, 3) / (3 * t2.EI));
    EXPECT_GT(std::fabs(-1000 * asBig - u[6 * 3 + 2]), 0.05 * 1000 * asBig);
    // The tip load's moment at the anchor, whatever the section, and the
    // reducer's weight at its middle.
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(-(P + 2.0), loads[2], 1e-4, "anchor vertical");
    ExpectWithin(P * Lt + 2.0 * (L1 + Lr / 2), loads[4], 1e-4, "anchor moment");
}

namespace {
// Two anchors, pipes of L1 and L2 either side of an axial joint of length
// Lj, heated by Rise; with a pressure the joint's effective area pushes
// its ends apart.
struct TJointCase {
    double L1 = 5.0, Lj = 0.3, L2 = 5.0;
    double K = 2000.0; // kN/m
    double Beta = 1.2e-5, Rise = 100.0;
    double P = 0.0, Acom = 0.05; // MPa, m^2
};

// Three springs in series (pipe, joint, pipe) under the free expansion,
// and the thrust pair at the joint's ends (x1 its start, x2 its end:
// k1 x1 + k (x1 - x2) = -T, k2 x2 + k (x2 - x1) = T). Answers what the pipe
// puts on the first anchor along the run and the joint's force.
struct TJointForces {
    double FirstAnchor, Joint;
};

TJointForces JointForces(const TJointCase& c, const TTube& t)
{
    const double k1 = t.EA / c.L1, k2 = t.EA / c.L2, k = c.K;
    const double free = c.Beta * c.Rise * (c.L1 + c.L2);
    const double thermal = -free / (1 / k1 + 1 / k + 1 / k2);
    const double T = c.P * 1000 * c.Acom;
    const double det = (k1 + k) * (k2 + k) - k * k;
    const double x1 = (-T * (k2 + k) + k * T) / det;
    const double x2 = ((k1 + k) * T - k * T) / det;
    return {thermal + k1 * x1, thermal + k * (x2 - x1)};
}

TSuperElement* BuildJoint(TPipeline& p, const TJointCase& c, TCompense*& joint)
{
    const float x1 = static_cast<float>(1000 * c.L1), x2 = static_cast<float>(1000 * (c.L1 + c.Lj));
    TSuperElement* run = AddRun(p, 1, 1, 2, {{0, 0, 0}, {x1, 0, 0}, {x2, 0, 0}, {static_cast<float>(x2 + 1000 * c.L2), 0, 0}}, {});
    joint = ReplaceSegment<TCompense>(*run, 1);
    joint->Type = CompensatorAxial;
    joint->Stiffness.at(0) = {};
    joint->Stiffness.at(0).Tension = static_cast<float>(c.K);
    joint->Acom = static_cast<float>(c.Acom);
    for (int i = 0; i < 3; ++i) {
        TSegment* s = run->GetSection(i)->Segment;
        s->Beta = static_cast<float>(c.Beta);
        s->Loads[0].Tr = static_cast<float>(c.Rise);
        s->Loads[0].P = static_cast<float>(c.P);
    }
    p.uRasporComp = 1;
    p.uRaspor = 0;
    p.uRasporPuass = 0;
    p.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    p.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    return run;
}
} // namespace

class JointBetweenAnchors : public TesvikChain, public testing::WithParamInterface<double> {};

TEST_P(JointBetweenAnchors, CarriesItsStiffnessTimesTheExpansionAndThePressureThrust)
{
    TJointCase c;
    c.P = GetParam();
    TCompense* joint = nullptr;
    BuildJoint(Pipeline, c, joint);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TTube t = TubeOf(0.219, 0.008);
    const TJointForces expected = JointForces(c, t);
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(expected.FirstAnchor, loads[0], 0.01, "first anchor");
    ExpectWithin(-expected.FirstAnchor, loads[6], 0.01, "second anchor");
    // The joint's closing times its stiffness.
    const std::vector<float> u = Displacements(1);
    ExpectWithin(expected.Joint, c.K * (u[6 * 2] - u[6 * 1]) / 1000.0, 0.01, "joint force");
    // Not the pipe held between anchors, E A beta dT.
    EXPECT_LT(std::fabs(expected.Joint), 0.05 * t.EA * c.Beta * c.Rise);
}

// Heat alone, and with the pressure thrust.
INSTANTIATE_TEST_SUITE_P(Pressure, JointBetweenAnchors, testing::Values(0.0, 1.6));

namespace {
struct TPeerNodes {
    std::map<int, std::array<double, 3>> U;
};

TPeerNodes ReadPeerDisplacements(const std::filesystem::path& dat)
{
    std::ifstream in(dat);
    TPeerNodes out;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        inBlock = inBlock || line.find("displacements") != std::string::npos;
        std::istringstream fields(line);
        int n = 0;
        std::array<double, 3> v{};
        if (inBlock && fields >> n >> v[0] >> v[1] >> v[2])
            out.U[n] = v;
    }
    return out;
}

// Nodes 1..n+1 evenly from x0 to x1 on the x axis, from the first number.
void PeerLine(std::ostringstream& deck, int first, double x0, double x1, int pieces)
{
    for (int i = 0; i <= 2 * pieces; ++i)
        deck << first + i << "," << x0 + (x1 - x0) * i / (2 * pieces) << ",0,0\n";
}

void PeerBeams(std::ostringstream& deck, const char* set, int firstNode, int firstElement, int pieces)
{
    deck << "*ELEMENT,TYPE=B32R,ELSET=" << set << "\n";
    for (int e = 0; e < pieces; ++e)
        deck << firstElement + e << "," << firstNode + 2 * e << "," << firstNode + 2 * e + 1 << "," << firstNode + 2 * e + 2 << "\n";
}
} // namespace

using CalculixSegmentKinds = CalculixChain<TesvikChain>;

TEST_F(CalculixSegmentKinds, ValveAtACantileversTip)
{
    // The peer's valve: beams of the pipe's section a thousand times stiffer,
    // the weights at its middle, the stem's lever as a moment there.
    const TValveCase c;
    AddValveCantilever(Pipeline, c);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const int pieces = 40;
    std::ostringstream deck;
    deck.precision(12);
    deck << "*NODE,NSET=NALL\n";
    PeerLine(deck, 1, 0.0, c.L, pieces);
    const int valveFirst = 2 * pieces + 1; // the pipe's tip
    deck << valveFirst + 1 << "," << c.L + c.a / 4 << ",0,0\n"
         << valveFirst + 2 << "," << c.L + c.a / 2 << ",0,0\n"
         << valveFirst + 3 << "," << c.L + 3 * c.a / 4 << ",0,0\n"
         << valveFirst + 4 << "," << c.L + c.a << ",0,0\n";
    PeerBeams(deck, "PIPE", 1, 1, pieces);
    PeerBeams(deck, "VALVE", valveFirst, pieces + 1, 2);
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*MATERIAL,NAME=STIFF\n*ELASTIC\n2.0E11,0.3\n";
    deck << "*BEAM SECTION,ELSET=PIPE,MATERIAL=STEEL,SECTION=PIPE\n0.1095,0.008\n0,0,1\n";
    deck << "*BEAM SECTION,ELSET=VALVE,MATERIAL=STIFF,SECTION=PIPE\n0.1095,0.008\n0,0,1\n";
    deck << "*BOUNDARY\n1,1,6\n*STEP\n*STATIC\n*CLOAD\n"
         << valveFirst + 2 << ",3," << -c.Total() << "\n"
         << valveFirst + 2 << ",4," << -c.Wstok * c.StemY << "\n";
    deck << "*NODE PRINT,NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(Dir, "valve", deck.str()));
    const TPeerNodes peer = ReadPeerDisplacements(Dir / "valve.dat");
    const std::vector<float> u = Displacements(0);
    ExpectWithin(peer.U.at(valveFirst + 4)[2], u[6 * 3 + 2] / 1000.0, 0.02, "valve end");
    ExpectWithin(peer.U.at(valveFirst)[2], u[6 * 1 + 2] / 1000.0, 0.02, "pipe tip");
}

TEST_F(CalculixSegmentKinds, HeatedAxialJointBetweenAnchors)
{
    // The peer's joint: an axial spring element between the pipes' ends.
    TJointCase c;
    TCompense* joint = nullptr;
    BuildJoint(Pipeline, c, joint);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const int pieces = 20;
    std::ostringstream deck;
    deck.precision(12);
    const int second = 2 * pieces + 2;
    deck << "*NODE,NSET=NALL\n";
    PeerLine(deck, 1, 0.0, c.L1, pieces);
    PeerLine(deck, second, c.L1 + c.Lj, c.L1 + c.Lj + c.L2, pieces);
    PeerBeams(deck, "PIPE", 1, 1, pieces);
    deck << "*ELEMENT,TYPE=B32R,ELSET=PIPE\n";
    for (int e = 0; e < pieces; ++e)
        deck << pieces + 1 + e << "," << second + 2 * e << "," << second + 2 * e + 1 << "," << second + 2 * e + 2 << "\n";
    deck << "*ELEMENT,TYPE=SPRINGA,ELSET=JOINT\n" << 1000 << "," << 2 * pieces + 1 << "," << second << "\n";
    deck << "*SPRING,ELSET=JOINT\n\n" << std::scientific << c.K << std::defaultfloat << "\n";
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*EXPANSION\n" << c.Beta << "\n";
    deck << "*BEAM SECTION,ELSET=PIPE,MATERIAL=STEEL,SECTION=PIPE\n0.1095,0.008\n0,0,1\n";
    deck << "*INITIAL CONDITIONS,TYPE=TEMPERATURE\nNALL,0\n";
    deck << "*BOUNDARY\n1,1,6\n" << second + 2 * pieces << ",1,6\n*STEP\n*STATIC\n*TEMPERATURE\nNALL," << c.Rise << "\n";
    deck << "*NODE PRINT,NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(Dir, "joint", deck.str()));
    const TPeerNodes peer = ReadPeerDisplacements(Dir / "joint.dat");
    const double peerForce = c.K * (peer.U.at(second)[0] - peer.U.at(2 * pieces + 1)[0]);
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(peerForce, loads[0], 0.02, "first anchor against the peer's joint force");
    const std::vector<float> u = Displacements(1);
    ExpectWithin(peer.U.at(2 * pieces + 1)[0], u[6 * 1] / 1000.0, 0.02, "the joint's start");
}

// A cantilever of a non-circular section along X (X' across it along global
// Y, Y' up), loaded at its tip across, down and in torsion; turned by 90
// degrees its two inertias change places.
class NonCircularSection : public TesvikChain, public testing::WithParamInterface<double> {};

TEST_P(NonCircularSection, BendsByItsOwnInertiasAndShearCoefficients)
{
    const double angle = GetParam();
    const double L = 3.0, A = 0.01, Ix = 2.0e-5, Iy = 8.0e-5, Ik = 1.0e-5, kx = 0.6, ky = 0.8, q = 0.5;
    const double Py = 3.0, Pz = -10.0, Mt = 2.0, E = 2.0e8, G = E / 2.6;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}}, {});
    auto* section = ReplaceSegment<TNkolc>(*run, 0);
    section->Area = static_cast<float>(A);
    section->Ix = static_cast<float>(Ix);
    section->Iy = static_cast<float>(Iy);
    section->Ik = static_cast<float>(Ik);
    section->ShearX = static_cast<float>(kx);
    section->ShearY = static_cast<float>(ky);
    section->Qmat = static_cast<float>(q);
    section->Angle = static_cast<float>(angle);
    section->Ex = section->Er = 2.0e5f;
    section->Puass = 0.3f;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    float* load = Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values;
    load[1] = static_cast<float>(Py);
    load[2] = static_cast<float>(Pz);
    load[3] = static_cast<float>(Mt);
    ASSERT_EQ(Run(), ExitNormal) << Output;

    // Unturned, the vertical bends about X' with the shear along Y'; turned,
    // about Y' with the shear along X'.
    const bool turned = angle != 0.0;
    const double Iv = turned ? Iy : Ix, Ih = turned ? Ix : Iy;
    const double kv = turned ? kx : ky, kh = turned ? ky : kx;
    const double w = (Pz - q * 3.0 / 8.0 * L) * L * L * L / (3 * E * Iv) + (Pz - q * L / 2) * L / (G * kv * A);
    const double v = Py * L * L * L / (3 * E * Ih) + Py * L / (G * kh * A);
    const std::vector<float> u = Displacements(1);
    ExpectWithin(1000 * v, u[6 + 1], 1e-3, "tip across");
    ExpectWithin(1000 * w, u[6 + 2], 1e-3, "tip down");
    ExpectWithin(Mt * L / (G * Ik), u[6 + 3], 1e-3, "twist");
    // Its own weight per length on the anchor.
    ExpectWithin(Pz - q * L, SupportLoads(0)[2], 1e-4, "anchor vertical");
}

INSTANTIATE_TEST_SUITE_P(Angle, NonCircularSection, testing::Values(0.0, 90.0));

TEST_F(TesvikChain, GeneralJointBendsShearsAndTwistsByItsStiffnesses)
{
    // A cantilever through a joint of every stiffness: the tip load's
    // moment at the joint's middle turns it by M / kb, its shear shifts it
    // by P / ks, the torque twists it by Mt / kt; the pipes bend as ever.
    const double L1 = 3.0, Lj = 0.4, L2 = 2.0, P = 5.0, Mt = 2.0;
    const double kb = 4000.0, ks = 50000.0, kt = 3000.0, ka = 20000.0;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}, {3400, 0, 0}, {5400, 0, 0}}, {});
    auto* joint = ReplaceSegment<TCompense>(*run, 1);
    joint->Type = CompensatorGeneral;
    joint->Stiffness.at(0) = {static_cast<float>(kb), static_cast<float>(kb), static_cast<float>(kt),
                              static_cast<float>(ka), static_cast<float>(ks), static_cast<float>(ks)};
    joint->Wmat = 1.5f;
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    float* load = Pipeline.GetOrCreateNode(2)->GetOrCreatePower()->Values.At(0).Values;
    load[2] = static_cast<float>(-P);
    load[3] = static_cast<float>(Mt);
    ASSERT_EQ(Run(), ExitNormal) << Output;

    const TTube t = TubeOf(0.219, 0.008);
    const double G = 2.0e8 / 2.6, GJ = G * 2 * t.EI / 2.0e8;
    const double Lt = L1 + Lj + L2, arm = L2 + Lj / 2;
    const double pipes = (std::pow(Lt, 3) - std::pow(Lt - L1, 3)) / (3 * t.EI) + std::pow(L2, 3) / (3 * t.EI) + (L1 + L2) / t.GAs;
    const double sag = P * (pipes + arm * arm / kb + 1 / ks);
    // State 3 (2 - 4): the tip's load and torque without the joint's weight.
    const std::vector<float> u = Displacements(2);
    ExpectWithin(-1000 * sag, u[6 * 3 + 2], 0.01, "tip");
    ExpectWithin(Mt * (1 / kt + (L1 + L2) / GJ), u[6 * 3 + 3], 0.01, "twist");
    // The joint's weight in the working state, at its middle.
    const std::vector<float> loads = SupportLoads(0);
    ExpectWithin(-(P + 1.5), loads[2], 1e-4, "anchor vertical");
    ExpectWithin(P * Lt + 1.5 * (L1 + Lj / 2), loads[4], 1e-4, "anchor moment");
}
