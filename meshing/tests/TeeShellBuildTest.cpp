// The shell tee built whole on the named tees: its counts, the rings it
// is built between, the ends, the placement into the tee's axes, and the
// mesh checker and gmsh on every junction kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "AlternativeTeeFrame.h"
#include "BaseFE.h"
#include "ElementType.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NumberFields.h"
#include "TeeParameterSets.h"
#include "TeeShellModel.h"
#include "TextError.h"

namespace {
float Radius(const CVector3D& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

int CountOfCode(const CGridModel& m, std::int32_t code)
{
    int k = 0;
    for (const CBaseFE* e : m.elements)
        k += e->GetElementType() != nullptr && e->GetElementType()->code == code;
    return k;
}
} // namespace

TEST(TeeShellBuild, TeeAHasTheCountsOfItsRowRules)
{
    TTeePtr tee = TeeA();
    TTeeShellBuilder b(*tee);
    std::unique_ptr<CGridModel> m(b.Build());
    const TTeeShellBuilder::TCounts& c = b.Counts();
    EXPECT_EQ(c.branchNear, 13);
    EXPECT_EQ(c.branchFar, 13);
    EXPECT_EQ(c.patch, 12);
    EXPECT_EQ(c.back, 6);
    EXPECT_EQ(b.Mr(), 49);
    EXPECT_EQ(c.runTop, 4);
    EXPECT_EQ(c.runBottom, 4);
    EXPECT_EQ(m->nodes.GetCount(), 6578);
    EXPECT_EQ(CountOfCode(*m, 8845), 2160);
    EXPECT_EQ(CountOfCode(*m, 2226), 96);
    EXPECT_EQ(m->elements.GetCount(), 2160 + 96);
    EXPECT_EQ(tee->GenericResults, 1);
    // Spokes: 48 at the branch, 24 at each run end, centre node first.
    int spokes[4] = {};
    for (const CBaseFE* e : m->elements)
        if (e->IsBeam()) {
            ASSERT_GE(e->nodeNumbers[0], 1);
            ASSERT_LE(e->nodeNumbers[0], 3);
            ++spokes[e->nodeNumbers[0]];
        }
    EXPECT_EQ(spokes[1], 48);
    EXPECT_EQ(spokes[2], 24);
    EXPECT_EQ(spokes[3], 24);
}

namespace {
struct TBuilt {
    TTeePtr tee;
    std::unique_ptr<TTeeShellBuilder> builder;
    std::unique_ptr<CGridModel> model;
};

TBuilt BuildWhole(TTeePtr tee)
{
    TBuilt b;
    b.tee = std::move(tee);
    b.builder = std::make_unique<TTeeShellBuilder>(*b.tee);
    b.model.reset(b.builder->Build());
    return b;
}

bool OnCylinder(const CVector3D& p, const CVector3D& axis, std::initializer_list<float> radii)
{
    const CVector3D across = p - axis * (p.x * axis.x + p.y * axis.y + p.z * axis.z);
    for (const float r : radii)
        if (std::fabs(across.Length() - r) < 1e-4f)
            return true;
    return false;
}

CVector3D Across(const CVector3D& p, const CVector3D& axis)
{
    return p - axis * (p.x * axis.x + p.y * axis.y + p.z * axis.z);
}

// Corner pairs of a ring's element edges, the way the checker lists them.
void AddRingEdges(std::set<std::pair<int, int>>& edges, const TTeeRing& ring, int last)
{
    for (int i = 0; i + 2 <= last; i += 2)
        edges.insert(std::minmax(ring[i]->GetPosition(), ring[i + 2]->GetPosition()));
}

// What every built tee must satisfy: valid numbers, sound elements, each
// inner edge of two shells, free edges only where designed, every body
// shell facing out of the tee, and, when the nodes keep both surfaces,
// the wall between them away from the junction.
void CheckWholeTee(const TBuilt& b)
{
    const CGridModel& m = *b.model;
    const TTeeShellBuilder& s = *b.builder;
    const TOrvTroinik& tee = *b.tee;
    const int count = m.nodes.GetCount();
    for (const CBaseFE* e : m.elements)
        for (int k = 0; k < e->GetNodeCount(); ++k) {
            const std::int32_t id = e->nodeNumbers[static_cast<std::size_t>(k)];
            ASSERT_GE(id, 1);
            ASSERT_LE(id, count);
            ASSERT_NE(m.GetNode(id), nullptr);
        }
    const TMeshReport r = CheckMesh(m);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.unused, 0);
    EXPECT_EQ(r.overSharedEdges, 0);

    std::set<std::pair<int, int>> designed;
    const int last = 8 * s.N();
    if (tee.EndMode == 2) {
        AddRingEdges(designed, s.BranchEndRing(), last);
        AddRingEdges(designed, s.RunTopEndRing(), s.Mr() - 1);
        AddRingEdges(designed, s.RunBottomEndRing(), s.Mr() - 1);
    }
    if (tee.TeeType == 1) {
        AddRingEdges(designed, s.PadInnerRing(), last);
        AddRingEdges(designed, s.PadEdgeLayerRing(), last);
    }
    const std::set<std::pair<int, int>> free(r.shellBoundary.begin(), r.shellBoundary.end());
    EXPECT_EQ(free, designed);

    const CVector3D runAxis(0.0f, 0.0f, 1.0f);
    const CVector3D uB(tee.BranchDirection.v[0], tee.BranchDirection.v[1], tee.BranchDirection.v[2]);
    const CVector3D branchAxis = Normalize(uB);
    const float Rr = 0.1625f, Rri = 0.1495f, tp = tee.PadThickness;
    const float Rb = 0.5f * tee.BranchOuterDiameter, tb = tee.BranchWallThickness;
    const std::initializer_list<float> runRadii = {Rri, Rr, 0.5f * (Rr + Rri), Rr + tp, Rr + 0.5f * tp};
    int checked = 0;
    for (const CBaseFE* e : m.elements) {
        if (e->GetElementType() != s.Frame().shellQuadType && e->GetElementType() != s.Frame().shellTriType)
            continue;
        const int corners = e->GetNodeCount() == 8 ? 4 : 3;
        CVector3D p[4], centre;
        bool run = true, branch = true;
        for (int k = 0; k < corners; ++k) {
            p[k] = m.GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])->coords;
            centre += p[k] * (1.0f / static_cast<float>(corners));
            run = run && OnCylinder(p[k], runAxis, runRadii);
            branch = branch && OnCylinder(p[k], branchAxis, {Rb - tb, Rb, Rb - 0.5f * tb});
        }
        const CVector3D normal = CrossProduct(p[1] - p[0], p[corners - 1] - p[0]);
        const CVector3D out = run ? Across(centre, runAxis)
                              : branch ? Across(centre, branchAxis)
                                       : Normalize(Across(centre, runAxis)) + Normalize(Across(centre, branchAxis));
        EXPECT_GT(normal.x * out.x + normal.y * out.y + normal.z * out.z, 0.0f) << e->GetPosition();
        ++checked;
    }
    EXPECT_GT(checked, 0);

    if (s.Frame().useShellSections)
        return;
    // Two surfaces a wall apart: the branch's far zone and the run's band
    // and pipe zones (the graded zones step each surface on its own).
    const float sinAlpha = branchAxis.y, tanBeta = branchAxis.z / branchAxis.y;
    const float transition = 2.5f * std::sqrt(Rb * tb) + Rb * std::fabs(tanBeta) + Rr / sinAlpha;
    int walls = 0;
    for (const CGridNode* node : m.nodes) {
        if (!node->hasSecondPosition)
            continue;
        const float wall = (node->secondPosition - node->coords).Length();
        const CVector3D p = node->coords;
        const float h = p.x * branchAxis.x + p.y * branchAxis.y + p.z * branchAxis.z;
        const float angle = std::fabs(std::atan2(p.x, p.y));
        if (OnCylinder(p, branchAxis, {Rb - tb}) && h > transition + 1e-4f) {
            EXPECT_NEAR(wall, tb, 1e-6f) << node->GetPosition();
            ++walls;
        } else if (OnCylinder(p, runAxis, {Rri}) && (angle > s.Theta() + 1e-3f || std::fabs(p.z - s.Zc()) > s.Hz() + 1e-4f)) {
            EXPECT_NEAR(wall, 0.013f, 1e-6f) << node->GetPosition();
            ++walls;
        }
    }
    EXPECT_GT(walls, 500);
}
} // namespace

TEST(TeeShellBuild, EveryJunctionKindPassesTheCheckerAndGmsh)
{
    struct Case {
        const char* name;
        TTeePtr (*make)();
        int tied;
    } cases[] = {
        {"welded", TeeA, 0},       {"padded", PaddedTeeA, 0},     {"padded, tied over", PaddedTeeA, 1},
        {"stamped", StampedTeeA, 0}, {"equal stamped", EqualStampedTee, 0}, {"oblique", ObliqueTee, 0},
    };
    const bool gmsh = std::system("command -v gmsh > /dev/null 2>&1") == 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-tee-shell-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases)
        for (const int ends : {2, 0})
            for (const int mid : {0, 1}) {
                TTeePtr tee = c.make();
                tee->ReinforcementOption = c.tied;
                tee->EndMode = ends;
                tee->ShellSection = static_cast<std::uint8_t>(mid);
                SCOPED_TRACE(testing::Message() << c.name << ", ends " << ends << ", mid-surface " << mid);
                const TBuilt b = BuildWhole(std::move(tee));
                CheckWholeTee(b);
                if (b.tee->TeeType == 1) {
                    // Every group ties a run wall node to the pad node on its
                    // outer surface.
                    const CGridModel& m = *b.model;
                    EXPECT_GE(m.renumberGroups.GetCount(), c.tied != 0 ? 192 + 96 + 48 : 192);
                    if (c.tied == 0) {
                        EXPECT_EQ(m.renumberGroups.GetCount(), 192);
                    }
                    for (const CRenumberGroup* g : m.renumberGroups) {
                        ASSERT_EQ(g->GetCount(), 1);
                        const CGridNode* master = m.GetNode(g->key);
                        const CGridNode* member = m.GetNode(*g->numbers.GetFirst());
                        EXPECT_NE(master, member);
                        if (mid == 0) {
                            EXPECT_LT((member->coords - master->secondPosition).Length(), 1e-6f);
                            EXPECT_NEAR(Radius(member->secondPosition), 0.1625f + b.tee->PadThickness, 2e-5f);
                        }
                    }
                }
                if (gmsh && mid == 0) {
                    double minJ = 0.0;
                    std::string log;
                    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*b.model), minJ, log)) << log;
                    EXPECT_GT(minJ, 0.0) << log;
                }
            }
    std::filesystem::remove_all(dir);
}
