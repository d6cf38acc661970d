// The same slender models solved by CalculiX with pipe-section beams: the
// displacements and reactions agree within half a percent, and the end loads
// of an L with an elbow, whose flexibility both apply, within two.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "CalculixRun.h"
#include "CommonOpor.h"
#include "Power.h"
#include "TesvikChain.h"

namespace {
constexpr int ExitNormal = 1000 & 0xFF;
using TPoint = std::array<double, 3>;

// A polyline of quadratic pipe beams, each leg in equal pieces, fixed at
// some corners, loaded at one, with a uniform temperature rise.
struct TPeerModel {
    std::vector<TPoint> Corners; // m
    int Pieces = 60;             // per leg
    double Outer = 0.219, Wall = 0.008;
    std::vector<int> Fixed;
    // A corner held by stiff springs in X, Y, Z and fixed in rotation: the
    // peer's reactions of expanded beams are not reliable, its displacements
    // are, and the spring's force is its stiffness times them.
    int Spring = -1;
    double SpringStiffness = 1.0e5; // kN/m
    int Loaded = -1;
    TPoint Load{};
    double Beta = 0.0, Rise = 0.0;
};

// Displacements (m) at the corners, reactions (kN) at the spring.
struct TPeerAnswer {
    std::map<int, TPoint> U;
    std::map<int, TPoint> RF;
};

TPeerAnswer SolveWithCalculix(const TPeerModel& m, const std::filesystem::path& dir)
{
    std::ostringstream deck;
    deck.precision(12);
    std::vector<int> cornerNode;
    int node = 0;
    deck << "*NODE,NSET=NALL\n";
    for (std::size_t leg = 0; leg + 1 < m.Corners.size(); ++leg)
        for (int k = leg == 0 ? 0 : 1; k <= 2 * m.Pieces; ++k) {
            const double s = static_cast<double>(k) / (2 * m.Pieces);
            const TPoint& a = m.Corners[leg];
            const TPoint& b = m.Corners[leg + 1];
            deck << ++node << "," << a[0] + s * (b[0] - a[0]) << "," << a[1] + s * (b[1] - a[1]) << ","
                 << a[2] + s * (b[2] - a[2]) << "\n";
            if (k == 0 || k == 2 * m.Pieces)
                cornerNode.push_back(node);
        }
    deck << "*ELEMENT,TYPE=B32R,ELSET=EALL\n";
    for (int e = 0; 2 * e + 2 < node; ++e)
        deck << e + 1 << "," << 2 * e + 1 << "," << 2 * e + 2 << "," << 2 * e + 3 << "\n";
    // The stiffness needs its decimal point, or the peer takes it for a
    // direction.
    if (m.Spring >= 0)
        for (int d = 1; d <= 3; ++d)
            deck << "*ELEMENT,TYPE=SPRING1,ELSET=S" << d << "\n" << 100000 + d << "," << cornerNode[static_cast<std::size_t>(m.Spring)]
                 << "\n*SPRING,ELSET=S" << d << "\n" << d << "\n" << std::scientific << m.SpringStiffness << std::defaultfloat << "\n";
    deck << "*MATERIAL,NAME=STEEL\n*ELASTIC\n2.0E8,0.3\n*EXPANSION\n" << m.Beta << "\n";
    // The section's first axis: across every leg of a model in the x-y plane.
    deck << "*BEAM SECTION,ELSET=EALL,MATERIAL=STEEL,SECTION=PIPE\n" << m.Outer / 2 << "," << m.Wall << "\n0,0,1\n";
    deck << "*INITIAL CONDITIONS,TYPE=TEMPERATURE\nNALL,0\n";
    deck << "*BOUNDARY\n";
    for (int c : m.Fixed)
        deck << cornerNode[static_cast<std::size_t>(c)] << ",1,6\n";
    if (m.Spring >= 0)
        deck << cornerNode[static_cast<std::size_t>(m.Spring)] << ",4,6\n";
    deck << "*STEP\n*STATIC\n";
    if (m.Loaded >= 0) {
        deck << "*CLOAD\n";
        for (int d = 0; d < 3; ++d)
            if (m.Load[static_cast<std::size_t>(d)] != 0.0)
                deck << cornerNode[static_cast<std::size_t>(m.Loaded)] << "," << d + 1 << "," << m.Load[static_cast<std::size_t>(d)] << "\n";
    }
    deck << "*TEMPERATURE\nNALL," << m.Rise << "\n";
    deck << "*NODE PRINT,NSET=NALL\nU\n*END STEP\n";
    RunCalculix(dir, "peer", deck.str());

    // The block of "node ux uy uz" lines.
    std::ifstream in(dir / "peer.dat");
    std::map<int, TPoint> displacements;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        inBlock = inBlock || line.find("displacements") != std::string::npos;
        std::istringstream fields(line);
        int n = 0;
        TPoint v{};
        if (inBlock && fields >> n >> v[0] >> v[1] >> v[2])
            displacements[n] = v;
    }
    TPeerAnswer answer;
    for (std::size_t c = 0; c < cornerNode.size(); ++c)
        answer.U[static_cast<int>(c)] = displacements[cornerNode[c]];
    if (m.Spring >= 0)
        for (int d = 0; d < 3; ++d)
            answer.RF[m.Spring][static_cast<std::size_t>(d)] = -m.SpringStiffness * answer.U[m.Spring][static_cast<std::size_t>(d)];
    return answer;
}

void ExpectPeer(double peer, double own, double scale, const std::string& what)
{
    // Half a percent of the value, or of the model's scale for small ones.
    EXPECT_NEAR(own, peer, 0.005 * std::max(std::fabs(peer), scale)) << what;
}
} // namespace

class CalculixPeer : public CalculixChain<TesvikChain> {
protected:
    // The model as one run per leg with anchors at the fixed corners.
    void Build(const TPeerModel& m)
    {
        TPipeSize size{static_cast<float>(m.Outer * 1000), static_cast<float>(m.Wall * 1000), 2.0e5f, 0.3f, 0.0f};
        for (std::size_t leg = 0; leg + 1 < m.Corners.size(); ++leg) {
            const TPoint& a = m.Corners[leg];
            const TPoint& b = m.Corners[leg + 1];
            TSuperElement* run = AddRun(Pipeline, static_cast<std::int32_t>(leg + 1), static_cast<std::int32_t>(leg + 1),
                                        static_cast<std::int32_t>(leg + 2),
                                        {CVector3D(a[0] * 1000, a[1] * 1000, a[2] * 1000), CVector3D(b[0] * 1000, b[1] * 1000, b[2] * 1000)}, size);
            TSegment* pipe = run->GetSection(0)->Segment;
            pipe->Beta = static_cast<float>(m.Beta);
            pipe->Loads[0].Tr = static_cast<float>(m.Rise);
        }
        for (int c : m.Fixed)
            Pipeline.GetOrCreateNode(c + 1)->GetOrCreateMertvOpor();
        if (m.Spring >= 0) {
            TCommonOpor* held = Pipeline.GetOrCreateNode(m.Spring + 1)->GetOrCreateCommonOpor();
            for (int d = 0; d < 6; ++d)
                held->Stiffness.At(0).Values[d] = d < 3 ? static_cast<float>(m.SpringStiffness) : 1.0f;
        }
        if (m.Loaded >= 0)
            for (int d = 0; d < 3; ++d)
                Pipeline.GetOrCreateNode(m.Loaded + 1)->GetOrCreatePower()->Values.At(0).Values[d] =
                    static_cast<float>(m.Load[static_cast<std::size_t>(d)]);
    }

    // Displacement of a corner (m) in state 2: the start point of its run,
    // or the last run's end.
    TPoint Corner(const std::vector<float>& u, int corner, int corners)
    {
        const int point = corner < corners - 1 ? 2 * corner : 2 * corner - 1;
        return {u[6 * point] / 1000.0, u[6 * point + 1] / 1000.0, u[6 * point + 2] / 1000.0};
    }
};

TEST_F(CalculixPeer, SlenderCantileverUnderEndLoad)
{
    TPeerModel m;
    m.Corners = {{0, 0, 0}, {10, 0, 0}};
    m.Fixed = {0};
    m.Loaded = 1;
    m.Load = {0, 3.0, -10.0};
    Build(m);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TPeerAnswer peer = SolveWithCalculix(m, Dir);
    const TPoint tip = Corner(Displacements(1), 1, 2);
    for (int d = 1; d < 3; ++d)
        ExpectPeer(peer.U.at(1)[static_cast<std::size_t>(d)], tip[static_cast<std::size_t>(d)], 0.0, "tip " + std::to_string(d));
}

TEST_F(CalculixPeer, AnchoredZBendUnderLoadAndHeat)
{
    // Three legs in the x-y plane between two anchors, heated and loaded at
    // a corner: statically indeterminate, so the reactions test the whole
    // stiffness.
    TPeerModel m;
    m.Corners = {{0, 0, 0}, {8, 0, 0}, {8, 6, 0}, {14, 6, 0}};
    m.Pieces = 40;
    m.Fixed = {0};
    m.Spring = 3;
    m.Loaded = 1;
    m.Load = {0, 0, -20.0};
    m.Beta = 1.2e-5;
    m.Rise = 80.0;
    Build(m);
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TPeerAnswer peer = SolveWithCalculix(m, Dir);
    const std::vector<float> u = Displacements(1);
    double scale = 0.0;
    for (int c : {1, 2})
        for (double v : peer.U.at(c))
            scale = std::max(scale, std::fabs(v));
    for (int c : {1, 2}) {
        const TPoint own = Corner(u, c, 4);
        for (int d = 0; d < 3; ++d)
            ExpectPeer(peer.U.at(c)[static_cast<std::size_t>(d)], own[static_cast<std::size_t>(d)], scale,
                       "corner " + std::to_string(c) + " direction " + std::to_string(d));
    }
    // The spring's record (the second support node) holds what the pipe
    // puts on it: minus the peer's reaction.
    const std::vector<float> loads = SupportLoads(0);
    double largest = 0.0;
    for (double v : peer.RF.at(3))
        largest = std::max(largest, std::fabs(v));
    for (int d = 0; d < 3; ++d)
        ExpectPeer(-peer.RF.at(3)[static_cast<std::size_t>(d)], loads[static_cast<std::size_t>(6 + d)], largest,
                   "reaction at the held corner, direction " + std::to_string(d));
}

namespace {
// An L of two 12 m legs along X and Y between anchors, heated, with an
// elbow of radius Arm at the corner (none for 0).
struct TElbowL {
    double Arm = 0.0; // m
    double Leg = 12.0;
    double Outer = 0.219, Wall = 0.008;
    double Beta = 1.2e-5, Rise = 100.0;

    // Bending flexibility of the elbow, 1.65 / h with h = t R / r^2.
    double Flexibility() const
    {
        const double r = (Outer - Wall) / 2;
        return Arm > 0.0 ? std::max(1.0, 1.65 * r * r / (Wall * Arm)) : 1.0;
    }
};

// What the pipe puts on the two anchors in global axes, the start first:
// forces (kN) and moments (kN m).
using TEndLoads = std::array<std::array<double, 6>, 2>;

// The peer's L: quadratic pipe beams on the legs and on the arc, the arc's
// modulus divided by the flexibility, and the end loads from its section
// forces (extrapolated to the end nodes in local axes: the first across the
// plane, the second the tangent cross the first, the third along the beam).
TEndLoads SolveElbowLWithCalculix(const TElbowL& m, const std::filesystem::path& dir)
{
    std::vector<TPoint> nodes;
    struct TElement {
        int A, B, C;
        bool Arc;
    };
    std::vector<TElement> elements;
    auto straight = [&](const TPoint& a, const TPoint& b, int pieces) {
        for (int e = 0; e < pieces; ++e) {
            const int first = static_cast<int>(nodes.size());
            for (int k = 1; k <= 2; ++k) {
                const double s = static_cast<double>(2 * e + k) / (2 * pieces);
                nodes.push_back({a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1]), a[2] + s * (b[2] - a[2])});
            }
            elements.push_back({first - 1, first, first + 1, false});
        }
    };
    const double R = m.Arm;
    nodes.push_back({0, 0, 0});
    straight({0, 0, 0}, {m.Leg - R, 0, 0}, 60);
    if (R > 0.0) {
        // Centre (Leg - R, R); the arc from angle -90 to 0 degrees.
        const int pieces = 16;
        for (int e = 0; e < pieces; ++e) {
            const int first = static_cast<int>(nodes.size());
            for (int k = 1; k <= 2; ++k) {
                const double a = std::numbers::pi / 2 * static_cast<double>(2 * e + k) / (2 * pieces);
                nodes.push_back({m.Leg - R + R * std::sin(a), R - R * std::cos(a), 0.0});
            }
            elements.push_back({first - 1, first, first + 1, true});
        }
    }
    straight({m.Leg, R, 0}, {m.Leg, m.Leg, 0}, 60);
    const int last = static_cast<int>(nodes.size());

    std::ostringstream deck;
    deck.precision(12);
    deck << "*NODE,NSET=NALL\n";
    for (std::size_t i = 0; i < nodes.size(); ++i)
        deck << i + 1 << "," << nodes[i][0] << "," << nodes[i][1] << "," << nodes[i][2] << "\n";
    for (const bool arc : {false, true}) {
        if (arc && R <= 0.0)
            continue;
        deck << "*ELEMENT,TYPE=B32R,ELSET=" << (arc ? "ARC" : "LEGS") << "\n";
        for (std::size_t e = 0; e < elements.size(); ++e)
            if (elements[e].Arc == arc)
                deck << e + 1 << "," << elements[e].A + 1 << "," << elements[e].B + 1 << "," << elements[e].C + 1 << "\n";
    }
    const double E = 2.0e8;
    for (const bool arc : {false, true}) {
        if (arc && R <= 0.0)
            continue;
        const char* name = arc ? "ARC" : "LEGS";
        deck << "*MATERIAL,NAME=M" << name << "\n*ELASTIC\n" << std::scientific << (arc ? E / m.Flexibility() : E)
             << std::defaultfloat << ",0.3\n*EXPANSION\n" << m.Beta << "\n";
        deck << "*BEAM SECTION,ELSET=" << name << ",MATERIAL=M" << name << ",SECTION=PIPE\n" << m.Outer / 2 << "," << m.Wall
             << "\n0,0,1\n";
    }
    deck << "*INITIAL CONDITIONS,TYPE=TEMPERATURE\nNALL,0\n";
    deck << "*BOUNDARY\n1,1,6\n" << last << ",1,6\n";
    deck << "*STEP\n*STATIC\n*TEMPERATURE\nNALL," << m.Rise << "\n";
    deck << "*EL FILE,SECTION FORCES,OUTPUT=2D\nS\n*END STEP\n";
    TEndLoads loads{};
    if (!RunCalculix(dir, "elbow", deck.str()))
        return loads;

    // The stress block of the results file: "-1", the node in 10 columns,
    // six values in 12 columns each.
    std::ifstream in(dir / "elbow.frd");
    std::map<int, std::array<double, 6>> section;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(" -4", 0) == 0)
            inBlock = line.find("STRESS") != std::string::npos;
        else if (inBlock && line.rfind(" -1", 0) == 0 && line.size() >= 13 + 6 * 12) {
            std::array<double, 6> v{};
            for (int i = 0; i < 6; ++i)
                v[static_cast<std::size_t>(i)] = std::stod(line.substr(static_cast<std::size_t>(13 + 12 * i), 12));
            section[std::stoi(line.substr(3, 10))] = v;
        }
    }
    EXPECT_TRUE(section.count(1) == 1 && section.count(last) == 1) << "no section forces at the ends";
    // At the start the pipe beyond the cut acts on the anchor; at the end the
    // anchor takes the opposite of the section's forces.
    const TPoint n1{0, 0, 1};
    const std::array<TPoint, 2> tangent{{{1, 0, 0}, {0, 1, 0}}};
    for (int end = 0; end < 2; ++end) {
        const std::array<double, 6>& s = section[end == 0 ? 1 : last];
        const TPoint& t = tangent[static_cast<std::size_t>(end)];
        const TPoint n2{t[1] * n1[2] - t[2] * n1[1], t[2] * n1[0] - t[0] * n1[2], t[0] * n1[1] - t[1] * n1[0]};
        const double sign = end == 0 ? 1.0 : -1.0;
        // Forces: shear 1, shear 2, normal; moments: torque, about 1, about 2.
        for (int c = 0; c < 3; ++c) {
            const auto i = static_cast<std::size_t>(c);
            loads[static_cast<std::size_t>(end)][i] = sign * (s[0] * n1[i] + s[1] * n2[i] + s[2] * t[i]);
            loads[static_cast<std::size_t>(end)][3 + i] = sign * (s[4] * n1[i] + s[5] * n2[i] + s[3] * t[i]);
        }
    }
    return loads;
}
} // namespace

class CalculixElbowL : public CalculixPeer, public testing::WithParamInterface<double> {
protected:
    // One run: the X leg, the elbow (or the corner), the Y leg; anchors at
    // its end nodes.
    void Build(const TElbowL& m)
    {
        TPipeSize size{static_cast<float>(m.Outer * 1000), static_cast<float>(m.Wall * 1000), 2.0e5f, 0.3f, 0.0f};
        const float L = static_cast<float>(m.Leg * 1000), a = static_cast<float>(m.Arm * 1000);
        TSuperElement* run = a > 0.0f ? AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {L - a, 0, 0}, {L, a, 0}, {L, L, 0}}, size)
                                      : AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {L, 0, 0}, {L, L, 0}}, size);
        if (a > 0.0f) {
            auto* elbow = new TElbow();
            SetPipeData(*elbow, size);
            elbow->R = a;
            // The arms: from the elbow's start to the corner, and on to its end.
            elbow->MiddleSection.Increment = CVector3D(a, 0, 0);
            delete run->GetSection(1)->Segment;
            run->GetSection(1)->Segment = elbow;
            run->GetSection(1)->RelinkElements();
            run->GetSection(2)->Increment = CVector3D(0, a, 0);
            run->RebuildSegmentList();
            run->UpdateGeometry();
        }
        const CVector3D& end = run->GetSection(run->GetSectionCount() - 1)->Coordinates;
        ASSERT_NEAR(end.x, L, 1e-3);
        ASSERT_NEAR(end.y, L, 1e-3);
        for (int i = 0; i + 1 < run->GetSectionCount(); ++i) {
            TSegment* segment = run->GetSection(i)->Segment;
            segment->Beta = static_cast<float>(m.Beta);
            segment->Loads[0].Tr = static_cast<float>(m.Rise);
        }
        Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        Pipeline.GetOrCreateNode(2)->GetOrCreateMertvOpor();
    }
};

TEST_P(CalculixElbowL, AnchoredLUnderHeatTakesThePeersEndLoads)
{
    TElbowL m;
    m.Arm = GetParam();
    Build(m);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Run(), ExitNormal) << Output;
    const TEndLoads peer = SolveElbowLWithCalculix(m, Dir);
    // Support records: the anchors of nodes 1 and 2, working state.
    const std::vector<float> own = SupportLoads(0);
    ASSERT_GE(own.size(), 12u);
    double force = 0.0, moment = 0.0;
    for (const auto& end : peer)
        for (int c = 0; c < 3; ++c) {
            force = std::max(force, std::fabs(end[static_cast<std::size_t>(c)]));
            moment = std::max(moment, std::fabs(end[static_cast<std::size_t>(3 + c)]));
        }
    ASSERT_GT(force, 0.0);
    for (int end = 0; end < 2; ++end)
        for (int c = 0; c < 6; ++c) {
            const double p = peer[static_cast<std::size_t>(end)][static_cast<std::size_t>(c)];
            // Two percent of the value, or of the largest of its kind for the
            // ones that vanish.
            EXPECT_NEAR(own[static_cast<std::size_t>(6 * end + c)], p, 0.02 * std::max(std::fabs(p), 0.01 * (c < 3 ? force : moment)))
                << "anchor " << end + 1 << " component " << c;
        }
}

// Arms of the elbow, m; 0 is the sharp corner.
INSTANTIATE_TEST_SUITE_P(Arms, CalculixElbowL, testing::Values(0.0, 0.3, 0.5));
