// The elbow's alternative shell model solved on the FE chain and by
// CalculiX on the same mesh (S8 on the mid-surface with the nodal wall, each
// end ring a rigid body on its end node as the model ties it, the closures
// then left out as they carry nothing): with the second end node held and a
// unit moment on the first, rings clear of the ends turn as a beam does in a
// straight pipe and alike on both in the bend.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "BaseFE.h"
#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ConstraintEq.h"
#include "FEMaterial.h"
#include "GridSection.h"
#include "NodeDofValues.h"
#include "OrvElbow.h"

namespace {
using namespace chain;

// The mid-surface point of a shell node, the node itself otherwise.
CVector3D Mid(const CGridNode* node)
{
    return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
}

class ElbowChain : public ChainTest {
protected:
    // The alternative model with node 2 held and the moment about the
    // axis on node 1.
    void Build(int axis, int closure)
    {
        elbow.Document = &doc;
        elbow.EndMode = closure;
        Adopt(elbow.BuildAlternativeModel());
        if (HasFatalFailure())
            return;
        Fix(model->GetNode(2), {0, 1, 2, 3, 4, 5});
        model->GetNode(1)->GetOrAddForces()->values[3 + axis] = 1.0f;
        // The first end ring: the corners the closure meets at node 1.
        for (const CBaseFE* e : model->elements)
            if (!e->IsShell() || e->GetNodeCount() == 6)
                if (e->nodeNumbers[0] == 1 && (e->IsBeam() || closure == 1))
                    ring.push_back(e->nodeNumbers[1]);
    }

    // The ring's rigid turn about its centre fitted to the translations by
    // least squares: (sum |p|^2 I - sum p p^T) w = sum p x u over its
    // mid-surface points.
    template <class U>
    CVector3D RingTurn(U&& displacement) const
    {
        CVector3D centre;
        for (const int n : ring)
            centre += Mid(model->GetNode(n));
        centre = centre / static_cast<float>(ring.size());
        double A[3][3] = {}, b[3] = {};
        for (const int n : ring) {
            const CVector3D p = Mid(model->GetNode(n)) - centre;
            const CVector3D t = CrossProduct(p, displacement(n));
            const double q[3] = {p.x, p.y, p.z};
            const double pp = q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
            for (int r = 0; r < 3; ++r) {
                b[r] += t[r];
                for (int c = 0; c < 3; ++c)
                    A[r][c] += (r == c ? pp : 0.0) - q[r] * q[c];
            }
        }
        const auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double d = det(A);
        float w[3];
        for (int k = 0; k < 3; ++k) {
            double m[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    m[r][c] = c == k ? b[r] : A[r][c];
            w[k] = static_cast<float>(det(m) / d);
        }
        return CVector3D(w[0], w[1], w[2]);
    }

    // The full rings of shell nodes, by their place along the direction.
    std::vector<std::pair<float, std::vector<int>>> RingsAlong(const CVector3D& direction) const
    {
        std::map<long, std::vector<int>> rings;
        for (const CGridNode* node : model->nodes)
            if (node->hasSecondPosition)
                rings[std::lround(DotProduct(node->coords, direction) * 1e4)].push_back(node->GetPosition());
        std::vector<std::pair<float, std::vector<int>>> full;
        for (auto& [key, list] : rings)
            if (list.size() == 4u * static_cast<std::size_t>(elbow.MeshRingCount))
                full.emplace_back(static_cast<float>(key) * 1e-4f, list);
        return full;
    }
    // The ring whose place is nearest.
    static std::vector<int> Nearest(const std::vector<std::pair<float, std::vector<int>>>& rings, float place)
    {
        std::size_t best = 0;
        for (std::size_t i = 0; i < rings.size(); ++i)
            if (std::fabs(rings[i].first - place) < std::fabs(rings[best].first - place))
                best = i;
        return rings.empty() ? std::vector<int>{} : rings[best].second;
    }

    // Both solves of the moment about the axis: the displacements by node.
    void Solve(int axis, int closure)
    {
        ring.clear();
        Build(axis, closure);
        if (HasFatalFailure())
            return;
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<TNodeRecord> records = ReadDisplacements(0);
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), records.size());
        ours.clear();
        theirs.clear();
        for (std::size_t n = 0; n < records.size(); ++n)
            ours[static_cast<int>(n) + 1] = CVector3D(records[n].v[0], records[n].v[1], records[n].v[2]);
        ASSERT_TRUE(RunCalculix(folder, "peer", CalculixDeck(axis)));
        std::ifstream dat(folder / "peer.dat");
        std::string line;
        while (std::getline(dat, line)) {
            std::istringstream in(line);
            int n = 0;
            float u[3];
            if (in >> n >> u[0] >> u[1] >> u[2])
                theirs[n] = CVector3D(u[0], u[1], u[2]);
        }
        ASSERT_GE(theirs.size(), ours.size());
    }
    // The turn of the second ring against the first, ours and the peer's.
    void RelativeTurns(const std::vector<int>& first, const std::vector<int>& second, CVector3D& mine, CVector3D& peer)
    {
        const auto at = [](std::map<int, CVector3D>& u) { return [&u](int n) { return u[n]; }; };
        ring = second;
        mine = RingTurn(at(ours));
        peer = RingTurn(at(theirs));
        ring = first;
        mine -= RingTurn(at(ours));
        peer -= RingTurn(at(theirs));
    }

    std::string CalculixDeck(int axis) const
    {
        std::ostringstream out;
        out.precision(9);
        out << "*NODE, NSET=NALL\n";
        for (const CGridNode* node : model->nodes) {
            const CVector3D p = Mid(node);
            out << node->GetPosition() << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
        }
        out << "*ELEMENT, TYPE=S8, ELSET=EWALL\n";
        for (const CBaseFE* e : model->elements)
            if (e->IsShell() && e->GetNodeCount() == 8) {
                out << e->GetPosition();
                for (int k = 0; k < 8; ++k)
                    out << ", " << e->nodeNumbers[static_cast<std::size_t>(k)];
                out << "\n";
            }
        // The end rings tied to their end nodes: the ring nodes of each end
        // node, from the equations' first (tied) and second (end) terms.
        std::map<int, std::vector<int>> tied;
        for (const CConstraintEq* equation : model->constraintEquations)
            if (equation->GetTermCount() >= 2 && equation->GetTerm(0)->dof == 1)
                tied[equation->GetTerm(1)->node->GetPosition()].push_back(equation->GetTerm(0)->node->GetPosition());
        // The peer takes a round bar only on quadratic beams: each spoke
        // gets its middle node, numbered after ours. With the rings tied
        // the closures carry nothing and are left out: a closure node in a
        // rigid body would be one of two knots.
        int next = model->nodes.GetCount();
        std::ostringstream spokes;
        out << "*NODE, NSET=NALL\n";
        for (const CBaseFE* e : model->elements)
            if (e->IsBeam() && tied.empty()) {
                const CVector3D p = (Mid(model->GetNode(e->nodeNumbers[0])) + Mid(model->GetNode(e->nodeNumbers[1]))) * 0.5f;
                out << ++next << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
                spokes << e->GetPosition() << ", " << e->nodeNumbers[0] << ", " << next << ", " << e->nodeNumbers[1]
                       << "\n";
            }
        if (!spokes.str().empty())
            out << "*ELEMENT, TYPE=B32R, ELSET=ESPOKE\n" << spokes.str();
        out << "*ELEMENT, TYPE=S6, ELSET=EPLATE\n";
        bool plates = false;
        for (const CBaseFE* e : model->elements)
            if (e->IsShell() && e->GetNodeCount() == 6 && tied.empty()) {
                plates = true;
                out << e->GetPosition();
                for (int k = 0; k < 6; ++k)
                    out << ", " << e->nodeNumbers[static_cast<std::size_t>(k)];
                out << "\n";
            }
        out << "*NODAL THICKNESS\n";
        for (const CGridNode* node : model->nodes)
            if (node->hasSecondPosition)
                out << node->GetPosition() << ", " << (node->secondPosition - node->coords).Length() << "\n";
        out << "*SHELL SECTION, ELSET=EWALL, MATERIAL=M1, NODAL THICKNESS\n0.007\n";
        for (int m = 1; m <= model->materials.GetCount(); ++m) {
            const auto* material = static_cast<const CMaterialIso*>(model->GetMaterial(m));
            out << "*MATERIAL, NAME=M" << m << "\n*ELASTIC\n"
                << material->properties[CMaterialIso::E] << ", " << material->properties[CMaterialIso::NU] << "\n";
            const CGridSection* own = material->GetOwnSection();
            if (own != nullptr && own->kind == CGridSection::kShell && plates)
                out << "*SHELL SECTION, ELSET=EPLATE, MATERIAL=M" << m << "\n" << own->data[CGridSection::THICK] << "\n";
            // A circle's diameter both ways; the first axis across the
            // spokes' plane, which no spoke lies along.
            if (own != nullptr && own->kind == CGridSection::kSolid && !spokes.str().empty())
                out << "*BEAM SECTION, ELSET=ESPOKE, MATERIAL=M" << m << ", SECTION=CIRC\n"
                    << 2.0f * own->data[CGridSection::R] << ", " << 2.0f * own->data[CGridSection::R]
                    << "\n0.3, 0.5, 0.7\n";
        }
        if (tied.empty()) {
            out << "*BOUNDARY\n2, 1, 6, 0\n*STEP\n*STATIC\n*CLOAD\n1, " << 4 + axis << ", 1.0\n"
                << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
            return out.str();
        }
        // Each tied ring a rigid body on its end node, whose turns are the
        // shifts of a node of its own.
        std::map<int, int> turns;
        for (const auto& [end, ring] : tied) {
            turns[end] = ++next;
            const CVector3D p = model->GetNode(end)->coords;
            out << "*NODE, NSET=NALL\n" << next << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
            out << "*NSET, NSET=RING" << end << "\n";
            for (std::size_t k = 0; k < ring.size(); ++k)
                out << ring[k] << (k + 1 == ring.size() || k % 8 == 7 ? "\n" : ", ");
            out << "*RIGID BODY, NSET=RING" << end << ", REF NODE=" << end << ", ROT NODE=" << next << "\n";
        }
        out << "*BOUNDARY\n2, 1, 3, 0\n" << turns.at(2) << ", 1, 3, 0\n*STEP\n*STATIC\n*CLOAD\n"
            << turns.at(1) << ", " << 1 + axis << ", 1.0\n*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        return out.str();
    }

    TOrvElbow elbow;
    std::vector<int> ring;
    std::map<int, CVector3D> ours, theirs;
};

using CalculixElbowChain = CalculixChain<ElbowChain>;

// A nearly straight elbow with long pipes: between two rings of a pipe the
// turn under the end moment is M l / (E I) in bending and M l / (G J) in
// torsion, on the chain and under the peer.
TEST_F(CalculixElbowChain, ItsStraightPipeTurnsAsABeam)
{
    elbow.BendAngle = 2.0f;
    elbow.ElbowParam8 = 0.6f;
    // Eight elements a half circumference keep the peer's run short.
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    const float h = static_cast<float>(3.141592653589793 / 180.0);
    const CVector3D tangent(0.0f, -std::sin(h), std::cos(h));
    const double rm = 0.1365 - 0.0035, t = 0.007, E = 200000.0, G = E / 2.6;
    const double I = 3.141592653589793 * rm * rm * rm * t;
    for (const int axis : {0, 2}) {
        SCOPED_TRACE(axis);
        Solve(axis, 0);
        if (HasFatalFailure())
            return;
        const auto rings = RingsAlong(tangent);
        const std::vector<int> a = Nearest(rings, 0.15f), b = Nearest(rings, 0.45f);
        ASSERT_EQ(32u, a.size());
        ASSERT_EQ(32u, b.size());
        const double l = DotProduct(Mid(model->GetNode(b[0])) - Mid(model->GetNode(a[0])), tangent);
        const double want = axis == 0 ? l / (E * I) : l / (G * 2.0 * I);
        CVector3D mine, peer;
        RelativeTurns(a, b, mine, peer);
        const double alongMine = axis == 0 ? mine.x : DotProduct(mine, tangent);
        const double alongPeer = axis == 0 ? peer.x : DotProduct(peer, tangent);
        EXPECT_NEAR(want, alongMine, 0.05 * want);
        EXPECT_NEAR(want, alongPeer, 0.05 * want);
    }
}

// The bend closed by plates and spokes on its tied end rings, in its plane
// (about X) and out of it (about Y): between the rings 0.3 rad either side
// of the middle the chain turns as the peer does: 4.4 % (about X) and 4.1 %
// (about Y) less on the default mesh. (With the rings held by the closures
// alone the two stood 5.5 % apart, and the peer's turn, not the chain's,
// moved by 20 % between eight and sixteen elements a half circumference.)
TEST_F(CalculixElbowChain, TheBendTurnsInAndOutOfItsPlaneAsUnderCalculix)
{
    for (const int axis : {0, 1}) {
        SCOPED_TRACE(axis);
        Solve(axis, 0);
        if (HasFatalFailure())
            return;
        // Rings by their angle about the bend axis.
        std::map<long, std::vector<int>> byAngle;
        for (const CGridNode* node : model->nodes)
            if (node->hasSecondPosition)
                byAngle[std::lround(std::atan2(node->coords.z, node->coords.y) * 1e4)].push_back(node->GetPosition());
        std::vector<std::pair<float, std::vector<int>>> rings;
        for (auto& [key, list] : byAngle)
            if (list.size() == 64u)
                rings.emplace_back(static_cast<float>(key) * 1e-4f, list);
        CVector3D mine, peer;
        RelativeTurns(Nearest(rings, -0.3f), Nearest(rings, 0.3f), mine, peer);
        std::printf("turn about %c: chain %.6g, CalculiX %.6g (%+.2f %%)\n", "XY"[axis], mine[axis], peer[axis],
                    100.0 * (mine[axis] - peer[axis]) / peer[axis]);
        EXPECT_GT(mine[axis], 0.0f);
        EXPECT_NEAR(peer[axis], mine[axis], 0.07 * peer[axis]);
        // About the moment's axis alone, as the bend's symmetry asks.
        EXPECT_LT((mine - (axis == 0 ? CVector3D(mine.x, 0.0f, 0.0f) : CVector3D(0.0f, mine.y, 0.0f))).Length(),
                  1e-3f * mine[axis]);
    }
}
} // namespace
