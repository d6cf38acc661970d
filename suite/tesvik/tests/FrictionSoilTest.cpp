// Friction at sliding supports and guides, and soil along buried runs,
// through the program's chain: against the sum of the friction forces, a
// CalculiX run at the converged slip state, and the closed form of a bar on
// axial springs.
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "CalculixRun.h"
#include "Ground.h"
#include "GroundProps.h"
#include "NaprOpor.h"
#include "Power.h"
#include "SlideOpor.h"
#include "SoilSprings.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 1000 & 0xFF;
constexpr int Spans = 5;
constexpr double Span = 6.0, Beta = 1.2e-5, Rise = 120.0, Weight = 1.5;

enum class EKind { Slide, Guide };

// A straight run along X from an anchor at node 1 over a rest at every
// further section, heated: it grows away from the anchor.
TSuperElement* AddHotRun(TPipeline& pipeline, EKind kind, float mu)
{
    std::vector<CVector3D> points;
    for (int i = 0; i <= Spans; ++i)
        points.push_back({static_cast<float>(1000 * Span * i), 0, 0});
    TPipeSize size;
    size.Qmat = static_cast<float>(Weight);
    TSuperElement* run = AddRun(pipeline, 1, 1, 2, points, size);
    for (int i = 0; i < Spans; ++i) {
        run->GetSection(i)->Segment->Beta = static_cast<float>(Beta);
        run->GetSection(i)->Segment->Loads[0].Tr = static_cast<float>(Rise);
    }
    pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    for (int i = 1; i < Spans; ++i)
        if (kind == EKind::Slide) {
            TSlideOpor* rest = run->GetSection(i)->GetOrCreateSlideOpor();
            rest->Ktr1 = rest->Ktr2 = mu;
        } else {
            run->GetSection(i)->GetOrCreateNaprOpor()->Ktr = mu;
        }
    TSlideOpor* end = pipeline.GetOrCreateNode(2)->GetOrCreateSlideOpor();
    end->Ktr1 = end->Ktr2 = mu;
    return run;
}

struct TFrictionCase {
    EKind Kind;
    int TypTre;
    float Mu;
};

void PrintTo(const TFrictionCase& c, std::ostream* os)
{
    *os << (c.Kind == EKind::Slide ? "sliding" : "guides") << ", TypTre " << c.TypTre << ", mu " << c.Mu;
}

class TesvikFriction : public TesvikChain, public testing::WithParamInterface<TFrictionCase> {};
} // namespace

// Every rest slides and holds back mu N against the growth; the anchor takes
// their sum. Without friction (by the method or the coefficients) nothing.
TEST_P(TesvikFriction, RestsHoldBackMuNAndTheAnchorTakesTheSum)
{
    const TFrictionCase c = GetParam();
    AddHotRun(Pipeline, c.Kind, c.Mu);
    Pipeline.TypTre = c.TypTre;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const double mu = c.TypTre != 0 ? c.Mu : 0.0;
    // Records: the run's rests (sections 1 to 4), then nodes 1 and 2.
    const std::vector<float> loads = SupportLoads(0);
    ASSERT_EQ(loads.size(), 6u * (Spans + 1));
    double sum = 0.0, weight = 0.0;
    for (int r = 0; r < Spans; ++r) {
        const int at = r < Spans - 1 ? r : Spans; // the far node's record is last
        const float* f = loads.data() + 6 * at;
        // A guide's loads in its own axes: lateral, vertical, along the pipe.
        const bool guide = c.Kind == EKind::Guide && r < Spans - 1;
        const double normal = guide ? std::hypot(f[0], f[1]) : std::fabs(f[2]);
        const double along = guide ? f[2] : f[0];
        weight += normal;
        EXPECT_GT(normal, 0.1 * Weight * Span) << "rest " << r;
        // The pipe drags the rest along +X with mu N.
        EXPECT_NEAR(along, mu * normal, 0.02 * mu * normal + 1e-5) << "rest " << r;
        sum += along;
    }
    const float* anchor = loads.data() + 6 * (Spans - 1);
    EXPECT_NEAR(anchor[0], -sum, 0.02 * sum + 1e-5) << "the anchor holds the rests' friction";
    EXPECT_NEAR(weight + std::fabs(anchor[2]), Weight * Span * Spans, 1e-3);
    // The pipe still grows: the tip by beta dT L less the friction's squeeze.
    const double grown = 1000 * Beta * Rise * Span * Spans;
    EXPECT_NEAR(Displacements(1)[6 * Spans], grown, 0.01 * grown);
}

INSTANTIATE_TEST_SUITE_P(MethodsKindsAndOff, TesvikFriction,
                         testing::Values(TFrictionCase{EKind::Slide, 1, 0.3f}, TFrictionCase{EKind::Slide, 2, 0.5f},
                                         TFrictionCase{EKind::Guide, 1, 0.3f}, TFrictionCase{EKind::Slide, 0, 0.3f},
                                         TFrictionCase{EKind::Slide, 1, 0.0f}));

namespace {
class TesvikStickSlip : public TesvikChain, public testing::WithParamInterface<double> {};
} // namespace

// A rest that the pipe does not push away sticks: a force across a sliding
// support below mu N leaves it where it stands, one above makes it slip
// with exactly mu N.
TEST_P(TesvikStickSlip, ARestSticksBelowMuNAndSlipsAboveIt)
{
    const double share = GetParam();
    TPipeSize size;
    size.Qmat = static_cast<float>(Weight);
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    TSlideOpor* rest = run->GetSection(1)->GetOrCreateSlideOpor();
    rest->Ktr1 = rest->Ktr2 = 0.3f;
    Pipeline.TypTre = 1;
    // N of the middle rest of two spans fixed at both ends: q L.
    const double N = Weight * 3.0, push = share * 0.3 * N;
    run->GetSection(1)->GetOrCreatePower()->Values.At(0).Values[1] = static_cast<float>(push);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const std::vector<float> loads = SupportLoads(0);
    const double normal = std::fabs(loads[2]);
    EXPECT_NEAR(normal, N, 0.01 * N);
    if (share < 1.0) {
        EXPECT_NEAR(loads[1], push, 1e-4) << "sticks, takes the whole push";
        EXPECT_NEAR(Displacements(1)[6 + 1], 0.0, 1e-5);
    } else {
        EXPECT_NEAR(loads[1], 0.3 * normal, 0.02 * 0.3 * normal) << "slips with mu N";
        EXPECT_GT(Displacements(1)[6 + 1], 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(BelowAndAboveMuN, TesvikStickSlip, testing::Values(0.5, 2.0));

namespace {
// The hot run in CalculiX: its weight on rests held vertically gives each
// rest's N; then heat and weight with the rests' friction -mu N along X at
// the slip state the program converged to.
struct TPeerFriction {
    std::vector<double> Normal; // per rest
    std::vector<double> U;      // along X per rest
};

std::map<int, std::array<double, 3>> ReadNodeBlock(const std::filesystem::path& file, const char* caption)
{
    std::ifstream in(file);
    std::map<int, std::array<double, 3>> out;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(caption) != std::string::npos) {
            inBlock = true;
            continue;
        }
        std::istringstream fields(line);
        int n = 0;
        std::array<double, 3> v{};
        if (inBlock && fields >> n >> v[0] >> v[1] >> v[2])
            out[n] = v;
        else if (inBlock && !out.empty() && line.find_first_not_of(" \t\r") != std::string::npos)
            inBlock = false;
    }
    return out;
}

TPeerFriction SolveFrictionPeer(const std::filesystem::path& dir, double mu)
{
    constexpr int Pieces = 24; // per span, quadratic beams
    constexpr double RestStiffness = 1.0e7; // kN/m
    const double ro = 0.1095, wall = 0.008;
    const int last = 2 * Pieces * Spans + 1;
    auto deck = [&](const std::vector<double>& friction) {
        std::ostringstream d;
        d.precision(12);
        d << "*NODE,NSET=NALL\n";
        for (int k = 1; k <= last; ++k)
            d << k << "," << Span * Spans * (k - 1) / (last - 1) << ",0,0\n";
        d << "*ELEMENT,TYPE=B32R,ELSET=EALL\n";
        for (int e = 0; 2 * e + 2 < last; ++e)
            d << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
        d << "*NSET,NSET=RESTS\n";
        for (int r = 1; r <= Spans; ++r)
            d << 1 + 2 * Pieces * r << "\n";
        // The rests as stiff vertical springs: the peer's reactions of
        // expanded beams are not reliable, its displacements are.
        d << "*ELEMENT,TYPE=SPRING1,ELSET=RESTSPRINGS\n";
        for (int r = 1; r <= Spans; ++r)
            d << 100000 + r << "," << 1 + 2 * Pieces * r << "\n";
        d << "*SPRING,ELSET=RESTSPRINGS\n3\n" << std::scientific << RestStiffness << std::defaultfloat << "\n";
        d << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*EXPANSION\n" << Beta << "\n";
        d << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << ro << "," << wall << "\n0,0,1\n";
        d << "*INITIAL CONDITIONS,TYPE=TEMPERATURE\nNALL,0\n";
        d << "*BOUNDARY\n1,1,6\n";
        // The weight as the quadratic beams' consistent nodal loads (h/6,
        // 2h/3, h/6 of q h per element): gravity would load the peer's
        // expanded section, whose area is not the tube's.
        const double h = Span * Spans / (last - 1) * 2;
        d << "*STEP\n*STATIC\n*CLOAD\n";
        for (int node = 1; node <= last; ++node) {
            const bool middle = node % 2 == 0, end = node == 1 || node == last;
            d << node << ",3," << -Weight * h * (middle ? 2.0 / 3 : end ? 1.0 / 6 : 1.0 / 3) << "\n";
        }
        if (!friction.empty()) {
            for (int r = 1; r <= Spans; ++r)
                d << 1 + 2 * Pieces * r << ",1," << -friction[static_cast<std::size_t>(r - 1)] << "\n";
            d << "*TEMPERATURE\nNALL," << Rise << "\n";
        }
        d << "*NODE PRINT,NSET=RESTS\nU\n*END STEP\n";
        return d.str();
    };
    TPeerFriction peer;
    if (!RunCalculix(dir, "weight", deck({})))
        return peer;
    const auto sag = ReadNodeBlock(dir / "weight.dat", "displacements");
    std::vector<double> friction;
    for (int r = 1; r <= Spans; ++r) {
        const auto it = sag.find(1 + 2 * Pieces * r);
        peer.Normal.push_back(it != sag.end() ? -RestStiffness * it->second[2] : 0.0);
        friction.push_back(mu * peer.Normal.back());
    }
    if (!RunCalculix(dir, "slip", deck(friction)))
        return peer;
    const auto u = ReadNodeBlock(dir / "slip.dat", "displacements");
    for (int r = 1; r <= Spans; ++r) {
        const auto it = u.find(1 + 2 * Pieces * r);
        peer.U.push_back(it != u.end() ? it->second[0] : 0.0);
    }
    return peer;
}

class CalculixFriction : public CalculixChain<TesvikChain> {};
} // namespace

TEST_F(CalculixFriction, HotRunOnRestsAgreesWithThePeerAtTheSlipState)
{
    const double mu = 0.4;
    AddHotRun(Pipeline, EKind::Slide, static_cast<float>(mu));
    Pipeline.TypTre = 1;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const std::vector<float> loads = SupportLoads(0);
    const std::vector<float> u = Displacements(1);

    // Against the free growth the friction's squeeze is small: compare the
    // squeeze itself, beta dT x less the displacement.
    const TPeerFriction peer = SolveFrictionPeer(Dir, mu);
    ASSERT_EQ(peer.U.size(), static_cast<std::size_t>(Spans));
    for (int r = 0; r < Spans; ++r) {
        const int at = r < Spans - 1 ? r : Spans;
        const double normal = std::fabs(loads[static_cast<std::size_t>(6 * at + 2)]);
        EXPECT_NEAR(normal, peer.Normal[static_cast<std::size_t>(r)], 0.02 * normal) << "N at rest " << r;
        EXPECT_NEAR(loads[static_cast<std::size_t>(6 * at)], mu * peer.Normal[static_cast<std::size_t>(r)], 0.02 * mu * normal)
            << "friction at rest " << r;
        const double free = Beta * Rise * Span * (r + 1);
        const double squeeze = free - u[static_cast<std::size_t>(6 * (r + 1))] / 1000.0;
        const double peerSqueeze = free - peer.U[static_cast<std::size_t>(r)];
        EXPECT_GT(peerSqueeze, 0.0);
        EXPECT_NEAR(squeeze, peerSqueeze, 0.02 * peerSqueeze) << "squeeze at rest " << r;
    }
}

namespace {
// A buried straight run between free ends, one pipe over many points, in a
// soil whose axial resistance is given.
struct TBuriedCase {
    double Rise;
    bool Elastic;
};

void PrintTo(const TBuriedCase& c, std::ostream* os)
{
    *os << "rise " << c.Rise << (c.Elastic ? ", elastic" : ", yielding ends");
}

class TesvikBuried : public TesvikChain, public testing::WithParamInterface<TBuriedCase> {};

constexpr double BuriedLength = 40.0, AxialModulus = 2.0e4; // m, kN/m^3
constexpr int BuriedPieces = 40;

TGroundProps* AddSoilRecord(TPipeline& pipeline)
{
    auto* soil = new TGroundProps();
    soil->PHI = 30.0f;
    soil->RHO = 1.8f;
    soil->S = 0.05f;
    soil->C = static_cast<float>(AxialModulus);
    pipeline.GroundPropsList.Append(soil);
    return soil;
}
} // namespace

// Elastic: u = e0 sinh(l (x - L/2)) / (l cosh(l L/2)), l^2 = k / EA. Yielding
// ends: the soil holds the limit Tu there, and the whole run's growth
// against it follows from the force balance of each half.
TEST_P(TesvikBuried, AxialProfileOfAHotRunBetweenFreeEnds)
{
    const TBuriedCase c = GetParam();
    std::vector<CVector3D> points;
    for (int i = 0; i <= BuriedPieces; ++i)
        points.push_back({static_cast<float>(1000 * BuriedLength * i / BuriedPieces), 0, 0});
    TPipeSize size;
    TSuperElement* run = AddRun(Pipeline, 1, 1, 2, points, size);
    MergeIntoOneLeg(*run);
    TSegment* pipe = run->GetSection(0)->Segment;
    pipe->Beta = static_cast<float>(Beta);
    pipe->Loads[0].Tr = static_cast<float>(c.Rise);
    AddSoilRecord(Pipeline);
    TGround* ground = pipe->GetOrCreateGround();
    ASSERT_NE(ground, nullptr);
    ground->GrnExist = 1;
    ground->H1 = ground->H2 = 1500.0f;
    ground->GrnO = ground->GrnZ = ground->GrnB = 1;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    // The data file holds the soil and Tesvik took it.
    {
        std::ifstream dat(Base() + ".dat");
        const std::string text((std::istreambuf_iterator<char>(dat)), std::istreambuf_iterator<char>());
        ASSERT_NE(text.find("GROUND,1,"), std::string::npos) << text;
    }

    const double D = size.D / 1000.0, ro = D / 2, ri = ro - size.S / 1000.0;
    const double EA = size.E * 1000.0 * std::numbers::pi * (ro * ro - ri * ri);
    const double e0 = Beta * c.Rise, L = BuriedLength;
    TSoilData soil{30.0, 50.0, 1.8 * 9.81, AxialModulus};
    const TSoilSpringSet springs = BuriedPipeSprings(D, 1.5 + D / 2, soil, soil, soil);
    const double k = springs.AxialStiff, Tu = springs.AxialLimit;
    ASSERT_NEAR(k, AxialModulus * std::numbers::pi * D, 1e-6 * k);
    const double l = std::sqrt(k / EA);
    const std::vector<float> u = Displacements(1);
    ASSERT_EQ(u.size(), 6u * (BuriedPieces + 1));
    const double tip = e0 * std::tanh(l * L / 2) / l;
    if (c.Elastic) {
        ASSERT_LT(k * tip, Tu) << "the case must stay elastic";
        for (int i = 0; i <= BuriedPieces; ++i) {
            const double x = L * i / BuriedPieces;
            const double expected = e0 * std::sinh(l * (x - L / 2)) / (l * std::cosh(l * L / 2));
            EXPECT_NEAR(u[static_cast<std::size_t>(6 * i)] / 1000.0, expected, 0.03 * std::fabs(expected) + 1e-3 * tip) << "x " << x;
            EXPECT_NEAR(u[static_cast<std::size_t>(6 * i + 1)], 0.0f, 1e-4f);
        }
    } else {
        // Elastic-plastic: from the middle the soil is elastic up to the
        // displacement Tu/k at a distance a, plastic with Tu beyond. With
        // the elastic zone |x - L/2| < a: u = A sinh(l s), N = EA(A l cosh(l s) - e0);
        // plastic zone: N falls linearly to 0 at the end, dN/ds = Tu.
        // Continuity of u = Tu/k and of N at s = a fixes A and a.
        const double uy = Tu / k;
        // N(a) from the plastic side: -Tu (L/2 - a); from the elastic:
        // EA (uy l / tanh(l a) - e0).
        double lo = 0.0, hi = L / 2;
        for (int it = 0; it < 200; ++it) {
            const double a = (lo + hi) / 2;
            const double f = EA * (uy * l / std::tanh(l * a) - e0) + Tu * (L / 2 - a);
            (f > 0.0 ? lo : hi) = a;
        }
        const double a = (lo + hi) / 2;
        ASSERT_GT(a, 0.05 * L);
        ASSERT_LT(a, 0.45 * L) << "the case must yield at the ends";
        const double A = uy / std::sinh(l * a);
        const double Na = -Tu * (L / 2 - a);
        for (int i = BuriedPieces / 2; i <= BuriedPieces; ++i) {
            const double s = L * i / BuriedPieces - L / 2;
            double expected;
            if (s <= a)
                expected = A * std::sinh(l * s);
            else // u' = e0 + N/EA, N = Na + Tu (s - a)
                expected = uy + e0 * (s - a) + (Na * (s - a) + Tu * (s - a) * (s - a) / 2) / EA;
            EXPECT_NEAR(u[static_cast<std::size_t>(6 * i)] / 1000.0, expected, 0.03 * std::fabs(expected) + 1e-3 * uy) << "s " << s;
            // Antisymmetric about the middle.
            EXPECT_NEAR(u[static_cast<std::size_t>(6 * (BuriedPieces - i))], -u[static_cast<std::size_t>(6 * i)],
                        1e-3f * std::fabs(u[static_cast<std::size_t>(6 * i)]) + 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ElasticAndYielding, TesvikBuried, testing::Values(TBuriedCase{15.0, true}, TBuriedCase{120.0, false}));

// The guideline's lateral factor at its own table points and between them.
TEST(SoilSprings, LateralSandFactorFollowsTheTableAndItsAngles)
{
    const double x = 4.0;
    const double at30 = 4.565 + 1.234 * x - 0.089 * x * x + 4.275e-3 * x * x * x - 9.159e-5 * x * x * x * x;
    const double at35 = 6.816 + 2.019 * x - 0.146 * x * x + 7.651e-3 * x * x * x - 1.683e-4 * x * x * x * x;
    EXPECT_NEAR(LateralSandFactor(30.0, x), at30, 1e-12);
    EXPECT_NEAR(LateralSandFactor(32.5, x), (at30 + at35) / 2, 1e-12);
    EXPECT_EQ(LateralSandFactor(0.0, x), 0.0);
    // A sand without cohesion: no adhesion, the bearing factors of its angle.
    const TSoilData sand{30.0, 0.0, 18.0, 0.0};
    const double D = 0.5, H = 1.5;
    const TSoilSpringSet s = BuriedPipeSprings(D, H, sand, sand, sand);
    const double K0 = 1 - std::sin(std::numbers::pi / 6);
    EXPECT_NEAR(s.AxialLimit, std::numbers::pi * D * H * 18.0 * (1 + K0) / 2 * std::tan(0.8 * std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(s.AxialStiff, s.AxialLimit / 0.005, 1e-9);
    EXPECT_NEAR(s.LateralLimit, LateralSandFactor(30.0, H / D) * 18.0 * H * D, 1e-9);
    EXPECT_NEAR(s.UpLimit, 30.0 * (H / D) / 44.0 * 18.0 * H * D, 1e-9);
    EXPECT_GT(s.DownLimit, 10 * s.UpLimit);
}
