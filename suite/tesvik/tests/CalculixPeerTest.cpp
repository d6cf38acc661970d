// The same slender models solved by CalculiX with pipe-section beams: the
// displacements and reactions agree within half a percent.
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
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
