// The shell tee built whole on the named tees: its counts, the rings it
// is built between, the ends, the placement into the tee's axes, and the
// mesh checker and gmsh on every junction kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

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

TEST(TeeShellBuild, TransitionRingStandsAboveTheSquareRun)
{
    TTeePtr tee = TeeA();
    TTeeShellBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    b.BuildJunction();
    b.BuildBranchZones();
    // After the far zone the first of the two rings holds the transition.
    const TTeeRing& transition = b.BranchZoneStartRing();
    std::set<const CGridNode*> distinct;
    for (int i = 0; i < 96; ++i) {
        EXPECT_NEAR(transition[i]->coords.y, 0.2317143f, 2e-6f) << i;
        EXPECT_NEAR(transition[i]->secondPosition.y, 0.2317143f, 2e-6f) << i;
        EXPECT_NEAR(std::hypot(transition[i]->coords.x, transition[i]->coords.z), 0.1025f, 1e-6f);
        distinct.insert(transition[i]);
    }
    EXPECT_EQ(distinct.size(), 96u);
    EXPECT_EQ(transition[96], transition[0]);
    EXPECT_EQ(b.BranchTransitionRing()[5], b.BranchEndRing()[5]);
}

TEST(TeeShellBuild, CapsAndSpokesAtTheEnds)
{
    struct Case {
        int ends, triangles, spokes;
    } cases[] = {{0, 96, 96}, {1, 96, 0}, {2, 0, 96}, {7, 96, 96}};
    for (const Case& c : cases) {
        TTeePtr tee = TeeA();
        tee->EndMode = c.ends;
        SCOPED_TRACE(c.ends);
        const TBuilt b = BuildWhole(std::move(tee));
        const CGridModel& m = *b.model;
        int perCentre[2][4] = {};
        const CElementType* capType = nullptr;
        for (const CBaseFE* e : m.elements) {
            const CElementType* type = e->GetElementType();
            if (type == b.builder->Frame().shellQuadType)
                continue;
            const int centre = e->nodeNumbers[0];
            ASSERT_TRUE(centre >= 1 && centre <= 3);
            EXPECT_EQ(e->FindFacePressure(1, 1), nullptr);
            if (e->IsBeam()) {
                EXPECT_EQ(type->code, 2226);
                ++perCentre[1][centre];
            } else {
                ASSERT_EQ(e->GetNodeCount(), 6);
                EXPECT_EQ(type->code, 6635);
                EXPECT_EQ(type->IN1, 3);
                capType = type;
                ++perCentre[0][centre];
                // The mid-sides towards the centre: halfway, one position.
                for (const int k : {3, 5}) {
                    const CGridNode* middle = m.GetNode(e->nodeNumbers[static_cast<std::size_t>(k)]);
                    EXPECT_FALSE(middle->hasSecondPosition);
                    EXPECT_EQ(middle->GetNodeType(), b.builder->Frame().endNodeType);
                }
                const CVector3D half = (m.GetNode(centre)->coords + m.GetNode(e->nodeNumbers[1])->coords) * 0.5f;
                EXPECT_LT((m.GetNode(e->nodeNumbers[3])->coords - half).Length(), 1e-6f);
            }
        }
        EXPECT_EQ(perCentre[0][1] + perCentre[0][2] + perCentre[0][3], c.triangles);
        EXPECT_EQ(perCentre[1][1] + perCentre[1][2] + perCentre[1][3], c.spokes);
        if (c.triangles > 0) {
            EXPECT_EQ(perCentre[0][1], 48);
            EXPECT_EQ(perCentre[0][2], 24);
            EXPECT_EQ(perCentre[0][3], 24);
        }
        if (c.spokes > 0) {
            EXPECT_EQ(perCentre[1][1], 48);
            EXPECT_EQ(perCentre[1][2], 24);
        }
        // The caps' type is made before the spokes', both after the body's.
        const int types = m.elementTypes.GetCount();
        EXPECT_EQ(types, 1 + (c.triangles > 0) + (c.spokes > 0));
        if (c.triangles > 0 && c.spokes > 0) {
            EXPECT_EQ(m.elementTypes.GetAt(1)->code, 6635);
            EXPECT_EQ(m.elementTypes.GetAt(2)->code, 2226);
            EXPECT_EQ(capType, m.elementTypes.GetAt(1));
        }
    }
}

TEST(TeeShellBuild, MidSurfaceOrBothSurfacesOfTheRunPipe)
{
    for (const int mid : {1, 0}) {
        TTeePtr tee = TeeA();
        tee->ShellSection = static_cast<std::uint8_t>(mid);
        const TBuilt b = BuildWhole(std::move(tee));
        int seen = 0;
        for (const CGridNode* node : b.model->nodes) {
            if (std::fabs(node->coords.z) < b.builder->Hz() + 0.01f || node->GetPosition() <= 3)
                continue;
            if (node->GetNodeType() == b.builder->Frame().endNodeType)
                continue; // the caps' mid-sides
            ++seen;
            if (mid != 0) {
                EXPECT_NEAR(Radius(node->coords), 0.156f, 1e-6f);
                EXPECT_FALSE(node->hasSecondPosition);
            } else {
                EXPECT_NEAR(Radius(node->coords), 0.1495f, 1e-6f);
                ASSERT_TRUE(node->hasSecondPosition);
                EXPECT_NEAR(Radius(node->secondPosition), 0.1625f, 1e-6f);
            }
        }
        EXPECT_GT(seen, 400) << mid;
        EXPECT_EQ(b.model->GetElement(1)->GetSection() != nullptr, mid != 0);
    }
}

TEST(TeeShellBuild, PlacedInTheTeesOwnAxes)
{
    const TBuilt turned = BuildWhole(TurnedTee());
    const CGridModel& m = *turned.model;
    const CVector3D expected[3] = {{0.0f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}};
    for (int k = 0; k < 3; ++k)
        EXPECT_LT((m.GetNode(k + 1)->coords - expected[k]).Length(), 1e-6f) << k + 1;
    // The run lies along x now: every run end ring node is a run radius off it.
    for (int k = 0; k + 1 < turned.builder->Mr(); ++k) {
        const CVector3D p = turned.builder->RunTopEndRing()[k]->coords;
        EXPECT_NEAR(p.x, 0.5f, 1e-6f);
        EXPECT_NEAR(std::hypot(p.y, p.z), 0.156f, 1e-6f);
    }

    // The directions' lengths do not matter.
    TTeePtr longer = TeeA();
    longer->RunDirection = {{0.0f, 0.0f, 5.0f}};
    longer->BranchDirection = {{0.0f, 3.0f, 0.0f}};
    const TBuilt a = BuildWhole(TeeA()), b = BuildWhole(std::move(longer));
    ASSERT_EQ(a.model->nodes.GetCount(), b.model->nodes.GetCount());
    ASSERT_EQ(a.model->elements.GetCount(), b.model->elements.GetCount());
    for (int n = 1; n <= a.model->nodes.GetCount(); ++n)
        ASSERT_EQ((a.model->GetNode(n)->coords - b.model->GetNode(n)->coords).Length(), 0.0f) << n;
}

TEST(TeeShellBuild, AutomaticLengthsAndRefusedShortOnes)
{
    // Zero asks for the automatic lengths; every zone then climbs towards
    // its end ring and no row folds back.
    TTeePtr tee = TeeA();
    tee->TeeExtraValue1 = 0.0f;
    tee->TeeExtraValue2 = 0.0f;
    const TBuilt b = BuildWhole(std::move(tee));
    const CGridModel& m = *b.model;
    EXPECT_NEAR(m.GetNode(1)->coords.y, 0.6005f, 1e-6f);
    EXPECT_NEAR(m.GetNode(2)->coords.z, 0.7595f, 1e-6f);
    for (const CGridNode* node : m.nodes) {
        EXPECT_LE(node->coords.y, 0.6005f + 1e-6f);
        EXPECT_LE(std::fabs(node->coords.z), 0.7595f + 1e-6f);
    }
    EXPECT_GT(CheckMesh(m).minJacobian, 0.0);
    // Lengths that would send the far zone or the run pipe back into the
    // refined zones are refused before anything is built.
    for (const auto& [run, branch] : {std::pair{1.0f, 0.23f}, std::pair{0.44f, 0.5f}}) {
        TTeePtr shortTee = TeeA();
        shortTee->TeeExtraValue1 = run;
        shortTee->TeeExtraValue2 = branch;
        EXPECT_THROW(BuildTeeShellModel(*shortTee), CTextError) << run << " " << branch;
        EXPECT_EQ(shortTee->GenericResults, 0);
    }
}

namespace {
// Positions of a graded or equal row sequence, each row's width checked
// against a first width and one ratio.
void ExpectGraded(const std::vector<float>& at, float first, float total, const char* what)
{
    ASSERT_GE(at.size(), 2u) << what;
    EXPECT_NEAR(at.back() - at.front(), total, 2e-5f) << what;
    if (at.size() == 2)
        return;
    EXPECT_NEAR(at[1] - at[0], first, 2e-5f) << what;
    const float q = (at[2] - at[1]) / (at[1] - at[0]);
    for (std::size_t k = 2; k + 1 < at.size(); ++k)
        EXPECT_NEAR((at[k + 1] - at[k]) / (at[k] - at[k - 1]), q, 2e-3f) << what << " row " << k;
}

void ExpectEqualSteps(const std::vector<float>& at, float step, const char* what)
{
    for (std::size_t k = 1; k < at.size(); ++k)
        EXPECT_NEAR(at[k] - at[k - 1], step, 2e-5f) << what << " row " << k;
}

// Even columns carry the mid-side nodes of the rows' crossing edges: half-way
// between the corners; the corners are returned.
std::vector<float> CornersOf(const std::vector<float>& at, bool withMids, const char* what)
{
    if (!withMids)
        return at;
    std::vector<float> corners;
    for (std::size_t k = 0; k < at.size(); k += 2)
        corners.push_back(at[k]);
    for (std::size_t k = 1; k + 1 < at.size(); k += 2)
        EXPECT_NEAR(at[k], 0.5f * (at[k - 1] + at[k + 1]), 2e-5f) << what << " mid " << k;
    return corners;
}

int GradedRows(float q, float length, float first)
{
    const double rows = std::trunc(std::log(((q - 1.0f) * length + first) / q / first) / std::log(q)) + 1.0;
    return rows >= 1.0 ? static_cast<int>(rows) : 1;
}

struct TDevelopedPoint {
    float z, s;
};

TDevelopedPoint Developed(float R, const CVector3D& p)
{
    TDevelopedPoint d{};
    UnrollCylinderPoint(R, p.x, p.y, p.z, &d.z, &d.s);
    return d;
}

// The patch nodes of a column, inner or outer, by their developed distance
// from the run zone's start ring (the intersection or the pad's edge) along the straight segment to the outline.
std::vector<float> PatchColumn(const TTeeShellBuilder& s, const CGridModel& m, int column, bool outer, float& length)
{
    const float R = outer ? 0.1625f : 0.1495f;
    const auto surface = [&](const CGridNode* node) { return outer ? node->secondPosition : node->coords; };
    const TDevelopedPoint a = Developed(R, surface(s.RunZoneStartRing()[column]));
    const TDevelopedPoint o = Developed(R, surface(s.OutlineRing()[column]));
    length = std::hypot(o.z - a.z, o.s - a.s);
    const float uz = (o.z - a.z) / length, us = (o.s - a.s) / length;
    std::vector<float> at;
    for (const CGridNode* node : m.nodes) {
        if (node == nullptr || !node->hasSecondPosition)
            continue;
        const CVector3D p = surface(node);
        if (std::fabs(Radius(p) - R) > 1e-5f)
            continue;
        const TDevelopedPoint q = Developed(R, p);
        const float along = (q.z - a.z) * uz + (q.s - a.s) * us;
        const float across = (q.s - a.s) * uz - (q.z - a.z) * us;
        if (std::fabs(across) < 2e-5f && along > -2e-5f && along < length + 2e-5f)
            at.push_back(along);
    }
    std::sort(at.begin(), at.end());
    return at;
}

// Both surfaces kept, square branch, ends of spokes only.
TBuilt PlainTeeA()
{
    TTeePtr tee = TeeA();
    tee->ShellSection = 0;
    tee->EndMode = 2;
    return BuildWhole(std::move(tee));
}
} // namespace

// The branch: graded rows along the branch axis from the intersection to
// the transition ring, then equal rows as long as the last graded one.
TEST(TeeShellBuild, BranchRowsGradedThenEqual)
{
    // Welded, padded (its branch as the welded one's) and stamped (rows
    // from the knuckle's branch edge, first width a quarter of the
    // knuckle's quarter circle on both surfaces).
    for (const int subKind : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "sub-kind " << subKind);
        TTeePtr tee = subKind == 1 ? PaddedTeeA() : subKind == 2 ? StampedTeeA() : TeeA();
        tee->ShellSection = 0;
        tee->EndMode = 2;
        const TBuilt b = BuildWhole(std::move(tee));
        const TTeeShellBuilder& s = *b.builder;
        const int N = s.N();
        ASSERT_EQ(N, 12);
        const float Rr = 0.1625f, Rb = 0.1095f, tb = 0.007f, Rbi = Rb - tb, Rf = 0.02f;
        const float zone = 2.5f * std::sqrt(Rb * tb), end = 0.5f;
        const float h = subKind == 2 ? zone + Rf + (Rr - 0.013f) : zone + Rr;
        const float knuckleStep = Rf * 0.5f * std::numbers::pi_v<float> / 4.0f;
        const int K = GradedRows(1.1f, zone, subKind == 2 ? knuckleStep : 0.1f * std::sqrt(Rb * tb));
        EXPECT_EQ(s.Counts().branchNear, K);
        const double dphi = 0.5 * std::numbers::pi / (2 * N);
        float d = 0.0f;
        for (const int column : {2 * N, 1, 7, 2 * N + 1, 5 * N + 3, 0}) {
            const float phi = static_cast<float>(column * dphi);
            for (const bool outer : {false, true}) {
                const float rho = outer ? Rb : Rbi;
                std::vector<float> at;
                for (const CGridNode* node : b.model->nodes) {
                    if (node == nullptr || !node->hasSecondPosition)
                        continue;
                    // A branch wall node has both its points on the column's
                    // line (the pad's nodes at the junction only one).
                    const CVector3D p = node->coords, q = node->secondPosition;
                    if (std::fabs(p.x - Rbi * std::sin(phi)) < 1e-5f && std::fabs(p.z - Rbi * std::cos(phi)) < 1e-5f &&
                        std::fabs(q.x - Rb * std::sin(phi)) < 1e-5f && std::fabs(q.z - Rb * std::cos(phi)) < 1e-5f)
                        at.push_back(outer ? q.y : p.y);
                }
                std::sort(at.begin(), at.end());
                SCOPED_TRACE(testing::Message() << "column " << column << (outer ? " outer" : " inner"));
                const bool even = column % 2 == 0;
                const int R = s.Counts().branchFar;
                ASSERT_EQ(static_cast<int>(at.size()), even ? 2 * (K + R) + 1 : K + R + 1);
                const std::vector<float> corners = CornersOf(at, even, "branch");
                // The intersection on the run's cylinder, the transition
                // ring at h, the end ring at the branch's length.
                if (subKind != 2) {
                    EXPECT_NEAR(corners[0], std::sqrt((outer ? Rr * Rr : (Rr - 0.013f) * (Rr - 0.013f)) -
                                                      rho * rho * std::sin(phi) * std::sin(phi)),
                                2e-5f);
                }
                EXPECT_NEAR(corners[static_cast<std::size_t>(K)], h, 2e-5f);
                EXPECT_NEAR(corners.back(), end, 2e-5f);
                const std::vector<float> near(corners.begin(), corners.begin() + K + 1);
                ExpectGraded(near, subKind == 2 ? knuckleStep : 0.1f * std::sqrt(rho * tb), h - corners[0],
                             "near zone");
                if (column == 2 * N && !outer) {
                    // The far rows take the last near row's width at the saddle.
                    d = near[static_cast<std::size_t>(K)] - near[static_cast<std::size_t>(K - 1)];
                    EXPECT_EQ(R, static_cast<int>(std::trunc((end - h) / d + 0.5f)) + 1);
                }
                const std::vector<float> far(corners.begin() + K, corners.end());
                ExpectEqualSteps(far, (end - h) / static_cast<float>(R), "far zone");
            }
        }
        EXPECT_GT(d, 0.0f);
    }
}

// The run patch: every column a straight developed segment from the
// intersection to the outline, graded from the run's first width.
TEST(TeeShellBuild, RunPatchColumnsAreStraightGradedSegments)
{
    // Sub-kinds 0, 1, 2 and the equal stamped tee (3 here).
    for (const int subKind : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "sub-kind " << subKind);
        TTeePtr tee = subKind == 1 ? PaddedTeeA() : subKind == 2 ? StampedTeeA() : subKind == 3 ? EqualStampedTee() : TeeA();
        tee->ShellSection = 0;
        tee->EndMode = 2;
        const TBuilt b = BuildWhole(std::move(tee));
        const TTeeShellBuilder& s = *b.builder;
        const int N = s.N();
        const float Rr = 0.1625f, tr = 0.013f, Rri = Rr - tr;
        // Welded: the run's own first widths. Padded: the width of the
        // branch near zone's last made row at column 0, on each surface.
        float first[2] = {0.1f * std::sqrt(tr * Rri), 0.1f * std::sqrt(tr * Rr)};
        if (subKind == 1) {
            const int K = s.Counts().branchNear;
            ASSERT_GE(K, 3);
            for (const bool outer : {false, true}) {
                const float rho = outer ? 0.1095f : 0.1025f;
                std::vector<float> y;
                for (const CGridNode* node : b.model->nodes)
                    if (node->hasSecondPosition && std::fabs(node->coords.x) < 1e-5f &&
                        std::fabs(node->coords.z - 0.1025f) < 1e-5f &&
                        std::fabs(node->secondPosition.z - 0.1095f) < 1e-5f)
                        y.push_back(outer ? node->secondPosition.y : node->coords.y);
                std::sort(y.begin(), y.end());
                const std::vector<float> rows = CornersOf(y, true, "branch column 0");
                ASSERT_GT(static_cast<int>(rows.size()), K) << rho;
                first[outer] = rows[static_cast<std::size_t>(K - 1)] - rows[static_cast<std::size_t>(K - 2)];
            }
        }
        // Stamped: the count from a quarter of the knuckle's quarter circle;
        // each column's first width a quarter of its outer knuckle arc on
        // both surfaces, or that quarter circle's quarter on the equal tee.
        const float knuckle = 0.02f * 0.5f * std::numbers::pi_v<float> / 4.0f;
        const float b0 = subKind >= 2 ? knuckle : first[1];
        const TDevelopedPoint g0 = Developed(Rr, s.RunZoneStartRing()[N]->secondPosition);
        const TDevelopedPoint g1 = Developed(Rr, s.OutlineRing()[N]->secondPosition);
        const float G = std::hypot(g1.z - g0.z, g1.s - g0.s), W = 2.0f * s.Theta() * Rr / static_cast<float>(N);
        const int P = static_cast<int>(std::trunc(std::log(W / b0) / std::log((G - b0) / (G - W)))) + 1;
        EXPECT_EQ(s.Counts().patch, P);
        for (const int column : {1, N, 2 * N + 1, 3 * N, 4 * N, 6 * N - 1, 7 * N + 3}) {
            for (const bool outer : {false, true}) {
                float length = 0.0f;
                std::vector<float> at = PatchColumn(s, *b.model, column, outer, length);
                SCOPED_TRACE(testing::Message() << "column " << column << (outer ? " outer" : " inner"));
                const bool even = column % 2 == 0;
                ASSERT_EQ(static_cast<int>(at.size()), even ? 2 * P + 1 : P + 1);
                const std::vector<float> corners = CornersOf(at, even, "patch");
                const float start = subKind == 2   ? b.builder->KnuckleArcOuter(column) / 4.0f
                                    : subKind == 3 ? knuckle
                                                   : first[outer];
                ExpectGraded(corners, start, length, "patch");
            }
        }
    }
}

// The band behind the patch in C even rows of one width, and the run pipe
// graded from twice the end ring's step to the ends; the rings collected at
// the patch edges and the end rings lie where their angles say.
TEST(TeeShellBuild, BandRingsAndRunPipeRows)
{
    const TBuilt b = PlainTeeA();
    const TTeeShellBuilder& s = *b.builder;
    const int N = s.N();
    const float Rr = 0.1625f, Rri = Rr - 0.013f, pi = std::numbers::pi_v<float>;
    const float zt = s.Zc() + s.Hz(), zb = s.Zc() - s.Hz();
    // The last patch row's inner width at column N sets the band's rows.
    float length = 0.0f;
    const std::vector<float> column = CornersOf(PatchColumn(s, *b.model, N, false, length), true, "column N");
    ASSERT_GE(column.size(), 2u);
    const float last = column.back() - column[column.size() - 2];
    int C = std::max(2, static_cast<int>(std::trunc(Rri * (pi - s.Theta()) / last)));
    C += C % 2;
    EXPECT_EQ(s.Counts().back, C);
    const int Mr = 2 * N + 4 * C + 1;
    ASSERT_EQ(s.Mr(), Mr);
    const float width = 2.0f * Rri * (pi - s.Theta()) / (2.0f * static_cast<float>(C));
    const auto angleOf = [&](int k) {
        if (k <= N)
            return pi / 2 - static_cast<float>(k) * s.Theta() / static_cast<float>(N);
        if (k <= N + 4 * C)
            return pi / 2 - s.Theta() - static_cast<float>(k - N) * 0.5f * width / Rri;
        return pi / 2 + s.Theta() - static_cast<float>(k - N - 4 * C) * s.Theta() / static_cast<float>(N);
    };
    for (int k = 0; k < Mr; ++k)
        for (const bool top : {true, false}) {
            const CGridNode* node = top ? s.RunTopRing()[k] : s.RunBottomRing()[k];
            const float a = angleOf(k), z = top ? zt : zb;
            SCOPED_TRACE(testing::Message() << (top ? "top " : "bottom ") << k);
            EXPECT_NEAR(node->coords.x, Rri * std::cos(a), 2e-5f);
            EXPECT_NEAR(node->coords.y, Rri * std::sin(a), 2e-5f);
            EXPECT_NEAR(node->coords.z, z, 2e-5f);
            EXPECT_NEAR(node->secondPosition.x, Rr * std::cos(a), 2e-5f);
            EXPECT_NEAR(node->secondPosition.y, Rr * std::sin(a), 2e-5f);
        }
    EXPECT_EQ(s.RunTopRing()[Mr - 1], s.RunTopRing()[0]);
    EXPECT_EQ(s.RunBottomRing()[Mr - 1], s.RunBottomRing()[0]);

    // End rings in equal steps round the run; the rows along the top line
    // grow from two steps to about four.
    const float ds = 2.0f * pi * Rri / static_cast<float>(Mr - 1), a = 2.0f * ds;
    for (const bool top : {true, false}) {
        const float zEnd = top ? 0.5f : -0.5f, zBand = top ? zt : zb;
        const TTeeRing& ring = top ? s.RunTopEndRing() : s.RunBottomEndRing();
        for (int k = 0; k < Mr - 1; ++k) {
            const float angle = pi / 2 - static_cast<float>(k) * ds / Rri;
            EXPECT_NEAR(ring[k]->coords.x, Rri * std::cos(angle), 2e-5f) << k;
            EXPECT_NEAR(ring[k]->coords.y, Rri * std::sin(angle), 2e-5f) << k;
            EXPECT_NEAR(ring[k]->coords.z, zEnd, 2e-5f) << k;
        }
        EXPECT_EQ(ring[Mr - 1], ring[0]);
        const float L = std::fabs(zEnd - zBand);
        const int K = std::max(1, static_cast<int>(std::trunc(std::log(2.0f) / std::log((L - a) / (L - 2.0f * a)) + 1)));
        EXPECT_EQ(top ? s.Counts().runTop : s.Counts().runBottom, K);
        std::vector<float> at;
        for (const CGridNode* node : b.model->nodes)
            if (node != nullptr && node->hasSecondPosition && std::fabs(node->coords.x) < 1e-5f &&
                std::fabs(node->coords.y - Rri) < 1e-5f && (top ? node->coords.z > zt - 1e-5f : node->coords.z < zb + 1e-5f))
                at.push_back(std::fabs(node->coords.z - zBand));
        std::sort(at.begin(), at.end());
        ASSERT_EQ(static_cast<int>(at.size()), 2 * K + 1) << top;
        ExpectGraded(CornersOf(at, true, "run pipe"), a, L, top ? "top" : "bottom");
    }
}

// A pad so wide that the patch wraps nearly the whole run still leaves two
// band rows on each side of the back, and a run ending just beyond the
// patch gets one stiffened row at each end; the mesh stays sound.
TEST(TeeShellBuild, WidePatchAndShortRunKeepTheirLeastRows)
{
    TTeePtr tee = PaddedTeeA();
    tee->PadWidth = 0.25f;
    tee->StiffenedEnds = 1;
    tee->EndMode = 2;
    TTeeShellBuilder probe(*tee);
    ASSERT_GT(probe.Theta(), 2.8f);
    tee->TeeExtraValue1 = 2.0f * (probe.Hz() + 0.01f);
    const TBuilt b = BuildWhole(std::move(tee));
    const TTeeShellBuilder& s = *b.builder;
    EXPECT_EQ(s.Counts().back, 2);
    EXPECT_EQ(s.Mr(), 2 * s.N() + 4 * 2 + 1);
    EXPECT_EQ(s.Counts().runTop, 1);
    EXPECT_EQ(s.Counts().runBottom, 1);
    int stiff = 0;
    for (const CBaseFE* e : b.model->elements)
        stiff += e->GetMaterial() == s.Frame().runStiffMaterial;
    EXPECT_EQ(stiff, s.Mr() - 1); // one row of (Mr - 1) / 2 at each run end
    const TMeshReport r = CheckMesh(*b.model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.overSharedEdges, 0);
}

// The end pieces' zone codes: round the branch end by the quarter of their
// first ring node, at the run ends by the half of the run it lies in (1 and
// 4 at the +z end, 2 and 3 at the -z end).
TEST(TeeShellBuild, EndPiecesTakeTheQuarterOfTheirFirstRingNode)
{
    TTeePtr tee = TeeA();
    tee->EndMode = 0;
    const TBuilt b = BuildWhole(std::move(tee));
    const TTeeShellBuilder& s = *b.builder;
    const int N = s.N(), h = N + 2 * s.Counts().back;
    std::map<int, int> branchIndex, topIndex, bottomIndex;
    for (int i = 0; i < 8 * N; ++i)
        branchIndex[s.BranchEndRing()[i]->GetPosition()] = i;
    for (int k = 0; k + 1 < s.Mr(); ++k) {
        topIndex[s.RunTopEndRing()[k]->GetPosition()] = k;
        bottomIndex[s.RunBottomEndRing()[k]->GetPosition()] = k;
    }
    int seen[4] = {};
    for (const CBaseFE* e : b.model->elements) {
        if (e->GetElementType() == s.Frame().shellQuadType)
            continue;
        const int centre = e->nodeNumbers[0], first = e->nodeNumbers[1];
        const bool spoke = e->IsBeam();
        SCOPED_TRACE(testing::Message() << e->GetPosition() << (spoke ? " spoke" : " cap"));
        if (centre == 1) {
            ASSERT_EQ(branchIndex.count(first), 1u);
            const int i = branchIndex[first];
            EXPECT_EQ(i % 2, 0);
            EXPECT_EQ(e->GetFlags(), i < 2 * N ? 1 : i < 4 * N ? 2 : i < 6 * N ? 3 : 4);
        } else {
            std::map<int, int>& index = centre == 2 ? topIndex : bottomIndex;
            ASSERT_EQ(index.count(first), 1u);
            const int k = index[first];
            EXPECT_EQ(k % 2, 0);
            EXPECT_EQ(e->GetFlags(), centre == 2 ? (k < h ? 1 : 4) : (k < h ? 2 : 3));
        }
        ++seen[spoke ? 1 : 0];
    }
    EXPECT_EQ(seen[0], 4 * N + 2 * h);
    EXPECT_EQ(seen[1], 4 * N + 2 * h);
}

// The least rows: a branch ending just above its transition ring keeps
// one far row, of the stiffened branch material; a first width of most of
// the patch leaves one patch row; both meshes sound.
TEST(TeeShellBuild, OneFarRowAndOnePatchRow)
{
    TTeePtr shortBranch = TeeA();
    shortBranch->StiffenedEnds = 1;
    shortBranch->TeeExtraValue2 = 2.5f * std::sqrt(0.1095f * 0.007f) + 0.1625f + 3e-4f;
    TTeePtr coarse = TeeA();
    coarse->AutoMesh = 0;
    coarse->CircumferentialDivisions = 12;
    coarse->GrowthRatio = 1.1f;
    coarse->ElementSizeFactor = 4.0f; // a first width of most of the patch
    for (TTeePtr* tee : {&shortBranch, &coarse}) {
        const bool isShort = tee == &shortBranch;
        SCOPED_TRACE(isShort ? "short branch" : "coarse");
        const TBuilt b = BuildWhole(std::move(*tee));
        const TTeeShellBuilder& s = *b.builder;
        if (isShort) {
            EXPECT_EQ(s.Counts().branchFar, 1);
            int stiff = 0;
            for (const CBaseFE* e : b.model->elements)
                stiff += e->GetMaterial() == s.Frame().branchStiffMaterial;
            EXPECT_EQ(stiff, 4 * s.N());
        } else {
            EXPECT_EQ(s.Counts().patch, 1);
            // The patch row joins the intersection to the outline directly.
            std::set<int> outline, start;
            for (int i = 0; i < 8 * s.N(); ++i) {
                outline.insert(s.OutlineRing()[i]->GetPosition());
                start.insert(s.IntersectionRing()[i]->GetPosition());
            }
            int joined = 0;
            for (const CBaseFE* e : b.model->elements) {
                if (e->GetNodeCount() != 8)
                    continue;
                const bool onOutline = outline.count(e->nodeNumbers[1]) != 0 && outline.count(e->nodeNumbers[2]) != 0;
                const bool onStart = start.count(e->nodeNumbers[0]) != 0 && start.count(e->nodeNumbers[3]) != 0;
                joined += onOutline && onStart;
            }
            EXPECT_EQ(joined, 4 * s.N());
        }
        const TMeshReport r = CheckMesh(*b.model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.coincident, 0);
        EXPECT_EQ(r.overSharedEdges, 0);
    }
}

// A first width longer than a column's whole way to the outline has no
// ratio that ends its rows there: refused, not a model of rows folded back.
TEST(TeeShellBuild, AColumnShorterThanItsFirstRowsIsRefused)
{
    TTeePtr tee = TeeA();
    tee->AutoMesh = 0;
    tee->CircumferentialDivisions = 12;
    tee->GrowthRatio = 1.1f;
    tee->ElementSizeFactor = 3.0f; // two patch rows from 0.138; column 0 is about 0.12 long
    try {
        delete BuildTeeShellModel(*tee);
        ADD_FAILURE() << "built";
    } catch (const CTextError& e) {
        EXPECT_EQ(e.Text(), "Не найден коэффициент роста сетки магистрали");
    }
}

// A small branch on a thin run: the band needs more rows than the branch
// rings have positions (2N + 4C > 8N), so its rows and rings grow; the
// rings still close and the mesh is sound.
TEST(TeeShellBuild, BandLongerThanTheBranchRings)
{
    TTeePtr tee = TeeA();
    tee->RunWallThickness = 0.0016f;
    tee->BranchOuterDiameter = 0.1f;
    tee->BranchWallThickness = 0.004f;
    tee->EndMode = 0;
    const TBuilt b = BuildWhole(std::move(tee));
    const TTeeShellBuilder& s = *b.builder;
    const int N = s.N(), C = s.Counts().back;
    ASSERT_GT(2 * N + 4 * C, 8 * N);
    ASSERT_EQ(s.Mr(), 2 * N + 4 * C + 1);
    for (const TTeeRing* ring : {&s.RunTopRing(), &s.RunBottomRing(), &s.RunTopEndRing(), &s.RunBottomEndRing()}) {
        ASSERT_GE(ring->Size(), s.Mr());
        EXPECT_EQ((*ring)[s.Mr() - 1], (*ring)[0]);
        std::set<const CGridNode*> distinct;
        for (int k = 0; k + 1 < s.Mr(); ++k)
            distinct.insert((*ring)[k]);
        EXPECT_EQ(static_cast<int>(distinct.size()), s.Mr() - 1);
    }
    const TMeshReport r = CheckMesh(*b.model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.overSharedEdges, 0);
    EXPECT_EQ(r.unused, 0);
}
