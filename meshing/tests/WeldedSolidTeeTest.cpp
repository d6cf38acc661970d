// The welded solid tee with its weld seam as a region, as far as it is
// built: set-up, branch, run wall round the hole and pad, through the
// shared mesh check and gmsh, its grids, grading, heat records and loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "OrvTroinik.h"
#include "ScratchFolder.h"
#include "TextError.h"
#include "WeldedSolidTeeModel.h"
#include "WeldedTeeParameterSets.h"

namespace {
using TSet = std::function<void(TOrvTroinik&)>;

struct TBuilt {
    std::unique_ptr<TOrvTroinik> tee = std::make_unique<TOrvTroinik>();
    std::unique_ptr<TWeldedSolidTeeBuilder> b;
    std::unique_ptr<CGridModel> model;
};

TBuilt Build(const TSet& set, int variant = 0, const STAC_LOAD3* load = nullptr,
             TWeldedSolidTeeBuilder::TStage stopAfter = TWeldedSolidTeeBuilder::StageAll)
{
    TBuilt built;
    set(*built.tee);
    built.b = std::make_unique<TWeldedSolidTeeBuilder>(*built.tee, variant, load);
    built.b->stopAfter = stopAfter;
    built.model.reset(built.b->Build());
    return built;
}

TSet Heat(const TSet& set)
{
    return [set](TOrvTroinik& tee) {
        set(tee);
        tee.CalcOptions.kind = 2;
    };
}

std::vector<const CBaseFE*> Elements(const CGridModel& model)
{
    std::vector<const CBaseFE*> all;
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        if (const CBaseFE* element = model.GetElement(e))
            all.push_back(element);
    return all;
}

template <class F>
int Count(const std::vector<const CBaseFE*>& all, F&& test)
{
    return static_cast<int>(std::count_if(all.begin(), all.end(), test));
}

// Sorted distinct values, closer ones than the tolerance taken as one.
std::vector<float> Distinct(std::vector<float> values, float tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<float> kept;
    for (float v : values)
        if (kept.empty() || v - kept.back() > tolerance)
            kept.push_back(v);
    return kept;
}
} // namespace

TEST(WeldedSolidTee, MaterialsTypesAndDivisionsOfTheSetUp)
{
    struct TCase {
        int subKind, stiff, kind;
        std::vector<float> moduli; // of the model's materials in order
    };
    const TCase cases[] = {
        {0, 0, 0, {1000, 2000, 4000}},
        {1, 0, 0, {1000, 2000, 3000, 4000}},
        {0, 1, 0, {1000, 2000, 4000, 10000, 20000}},
        {1, 1, 2, {1000, 2000, 3000, 4000, 10000, 20000}}, // the heat model too
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-kind " << c.subKind << " stiff " << c.stiff << " kind " << c.kind);
        TBuilt built = Build([&](TOrvTroinik& tee) {
            TW1(tee, 1, 1);
            tee.TeeType = c.subKind;
            tee.StiffenedEnds = c.stiff;
            tee.StiffeningFactor = 10.0f;
            tee.CalcOptions.kind = c.kind;
            // Neither is read: the types are fixed.
            tee.IntegrationCode = 332;
            tee.CalcOptions.IntegrationSignFlag = 1;
            CMaterialIso* sources[] = {&tee.WallMaterial, &tee.BranchMaterial, &tee.PadMaterial, &tee.WeldMaterial};
            for (int i = 0; i < 4; ++i)
                sources[i]->properties[CMaterialIso::E] = 1000.0f * static_cast<float>(i + 1);
        }, c.kind == 2 ? -1 : 0);
        const CGridModel& m = *built.model;
        ASSERT_EQ(static_cast<int>(c.moduli.size()), m.materials.GetCount());
        for (int i = 0; i < m.materials.GetCount(); ++i)
            EXPECT_FLOAT_EQ(c.moduli[static_cast<std::size_t>(i)],
                            static_cast<const CMaterialIso*>(m.materials.GetAt(i))->properties[CMaterialIso::E]);
        if (c.stiff == 1) {
            const int n = m.materials.GetCount();
            EXPECT_NE(built.tee->WallMaterial.colour, static_cast<const CMaterialIso*>(m.materials.GetAt(n - 2))->colour);
        }
        ASSERT_EQ(2, m.elementTypes.GetCount());
        const CElementType* hex = m.elementTypes.GetAt(0);
        const CElementType* wedge = m.elementTypes.GetAt(1);
        EXPECT_EQ(c.kind == 2 ? 20841 : 20846, hex->code);
        EXPECT_EQ(333, hex->IN1);
        EXPECT_EQ(333, hex->IN2);
        EXPECT_EQ(27, hex->pointCount);
        EXPECT_EQ(c.kind == 2 ? 15631 : 15636, wedge->code);
        EXPECT_EQ(53, wedge->IN1);
        EXPECT_EQ(53, wedge->IN2);
        EXPECT_EQ(21, wedge->pointCount);
        // Wedges only at the root of the pad's edge weld.
        for (const CBaseFE* e : Elements(m))
            EXPECT_EQ(e->GetNodeCount() == 15 ? wedge : hex, e->GetElementType());
    }

    struct TDivisions {
        int autoMesh, circum;
        float runDiameter, branchWall;
        int N;
    };
    const TDivisions divisions[] = {
        {1, 7, 0.325f, 0.007f, 12}, // t / r 0.064
        {1, 7, 0.325f, 0.005f, 16}, // thin branch, run under twice the branch
        {1, 7, 0.5f, 0.005f, 12},   // thin branch on a wide run
        {0, 6, 0.325f, 0.005f, 6},
    };
    for (const TDivisions& d : divisions) {
        TBuilt built = Build([&](TOrvTroinik& tee) {
            TW0(tee);
            tee.AutoMesh = static_cast<std::uint8_t>(d.autoMesh);
            tee.CircumferentialDivisions = d.circum;
            tee.RunOuterDiameter = d.runDiameter;
            tee.BranchWallThickness = d.branchWall;
        });
        EXPECT_EQ(d.N, built.b->N) << d.runDiameter << " " << d.branchWall;
        EXPECT_EQ(2 * d.N + 1, built.b->toeSection.GetRows());
    }
}

TEST(WeldedSolidTee, DrawnTeeAndBadValuesBuildNothing)
{
    STAC_LOAD3 load;
    TOrvTroinik drawn;
    TW0(drawn);
    drawn.TeeType = 2;
    drawn.FullLoading = 0;
    TWeldedSolidTeeBuilder b(drawn, 0, &load);
    EXPECT_EQ(nullptr, b.Build());
    EXPECT_EQ(0, drawn.FullLoading);
    EXPECT_EQ(nullptr, b.model);
    EXPECT_EQ(0, b.toeSection.GetRows());
    EXPECT_EQ(nullptr, BuildWeldedSolidTeeModel(drawn, 0, &load));

    const TSet bad[] = {
        [](TOrvTroinik& t) { t.TeeLayerCount2 = 0; },
        [](TOrvTroinik& t) { t.TeeLayerCount3 = 0; },
        [](TOrvTroinik& t) { t.TeeType = 1, t.TeeLayerCount4 = 0; },
        [](TOrvTroinik& t) { t.TeeType = 1, t.PadThickness = 0.0f; },
        [](TOrvTroinik& t) { t.Seams[0].SeamSize2 = -0.001f; },
        [](TOrvTroinik& t) { t.Seams[1].SeamSize2 = 0.1f; }, // the foot above the reference section
        // A seam of no height folds the branch wall's layers onto each other.
        [](TOrvTroinik& t) { t.Seams[0].SeamSize2 = 0.0f; },
        [](TOrvTroinik& t) { t.TeeType = 1, t.Seams[1].SeamSize2 = 0.0f; },
        [](TOrvTroinik& t) { t.Seams[0] = t.Seams[1] = CTrnShov(); }, // a fresh tee's seams
        [](TOrvTroinik& t) { t.BranchWallThickness = 0.2f; },
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 0; },
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 7; }, // the run's row pairs end on row N
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 12, t.GrowthRatio = 0.0f; },
        [](TOrvTroinik& t) { t.TeeType = 3; },
    };
    for (const TSet& spoil : bad) {
        TOrvTroinik tee;
        TW0(tee);
        spoil(tee);
        tee.FullLoading = 0;
        EXPECT_THROW(BuildWeldedSolidTeeModel(tee, 0, &load), CTextError);
        EXPECT_EQ(0, tee.FullLoading);
    }
}

// The run beyond the refined zone (r + 2.5 sqrt(R T), plus the pad) must
// have a length: one just short of it is refused by name, one just past it
// builds a sound mesh with the run's end where it was asked.
TEST(WeldedSolidTee, ARunNoLongerThanItsRefinedZoneIsRefusedAndOneJustLongerIsSound)
{
    struct TCase {
        const char* name;
        TSet set;
        double factor; // of twice the zone's half length
        bool builds;
    };
    const TCase cases[] = {
        {"TW0 at the zone", TW0, 0.999, false},
        {"TW0 inside the zone", TW0, 0.8, false},
        {"TW0 just past the zone", TW0, 1.05, true},
        {"TW1 at the zone with its pad", [](TOrvTroinik& t) { TW1(t, 1, 1); }, 0.999, false},
        {"TW1 just past the zone", [](TOrvTroinik& t) { TW1(t, 1, 1); }, 1.05, true},
    };
    STAC_LOAD3 load;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        c.set(tee);
        const double R = 0.5 * tee.RunOuterDiameter, T = tee.RunWallThickness, r = 0.5 * tee.BranchOuterDiameter;
        const double zone = r + 2.5 * std::sqrt(R * T) + (tee.TeeType == 1 ? tee.PadWidth : 0.0);
        tee.TeeExtraValue1 = static_cast<float>(2.0 * zone * c.factor);
        if (!c.builds) {
            try {
                delete BuildWeldedSolidTeeModel(tee, 0, &load);
                ADD_FAILURE() << "built";
            } catch (const CTextError& e) {
                EXPECT_STREQ("Тройник: длина магистрали не выходит за зону сгущения", e.what());
            }
            continue;
        }
        std::unique_ptr<CGridModel> model(BuildWeldedSolidTeeModel(tee, 0, &load));
        ASSERT_NE(nullptr, model);
        const TMeshReport report = CheckMesh(*model);
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.overShared);
        float zMax = 0.0f;
        for (int n = 1; n <= model->nodes.GetCount(); ++n)
            zMax = std::max(zMax, model->GetNode(n)->coords.z);
        EXPECT_NEAR(0.5 * tee.TeeExtraValue1, zMax, 1e-5);
    }
}

TEST(WeldedSolidTee, PartialMeshIsSoundAndItsGridsFollowTheNodeLineRule)
{
    struct TCase {
        const char* name;
        TSet set;
    };
    const TCase cases[] = {
        {"TW0", TW0},
        {"TW1 one layer unjoined", [](TOrvTroinik& t) { TW1(t, 1, 0); }},
        {"TW1 one layer joined", [](TOrvTroinik& t) { TW1(t, 1, 1); }},
        {"TW1 two layers unjoined", [](TOrvTroinik& t) { TW1(t, 2, 0); }},
        {"TW1 two layers joined", [](TOrvTroinik& t) { TW1(t, 2, 1); }},
    };
    TScratch scratch("kestrune-weldedtee-");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBuilt built = Build(c.set);
        const CGridModel& m = *built.model;
        const TWeldedSolidTeeBuilder& b = *built.b;
        const TMeshReport report = CheckMesh(m);
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.overShared);
        // Only an unjoined pad's own bottom nodes lie on run nodes: column 0
        // of every row of the 2p - 1 inner layer lines and of the even rows
        // of the 2p mid lines. Such a pad touches the run's nodes only along
        // its two edges, and its two welds close both.
        const int p = b.padBandLayers / 2;
        const bool unjoined = b.subKind == 1 && built.tee->ReinforcementOption != 1;
        EXPECT_EQ(unjoined ? (2 * p - 1) * (2 * b.N + 1) + 2 * p * (b.N + 1) : 0, report.coincident);
        EXPECT_EQ(0, report.openEdges);
        // The run swept out to its end uses every node.
        EXPECT_EQ(0, report.unused);
        if (!unjoined) {
            double minJ = 0;
            std::string log;
            EXPECT_TRUE(GmshAccepts(scratch.dir, WriteGmsh(m), minJ, log)) << log;
            EXPECT_GT(minJ, 0.0);
        }

        std::vector<const CNodeGrid*> grids = {&b.branchEndSection, &b.branchFootSection, &b.branchRefSection,
                                               &b.holeFaceSection,  &b.toeSection,        &b.weldBaseSurface};
        if (b.subKind == 1)
            for (const CNodeGrid* g : {&b.footEdgeSection, &b.padEdgeSection, &b.padInnerEdge, &b.padEdgeFace})
                grids.push_back(g);
        const float tolerance = 1e-6f;
        for (const CNodeGrid* g : grids)
            for (int i = 0; i < g->GetRows(); ++i)
                for (int j = 0; j < g->GetCols(); ++j) {
                    const CGridNode* node = g->At(i, j);
                    ASSERT_EQ(i % 2 == 1 && j % 2 == 1, node == nullptr) << i << " " << j;
                    if (i == 0) {
                        EXPECT_NEAR(0.0f, node->coords.x, tolerance);
                    }
                    if (i == 2 * b.N) {
                        EXPECT_NEAR(0.0f, node->coords.z, tolerance);
                    }
                }
        for (int i = 0; i <= 2 * b.N; ++i)
            for (int j = 0; j <= 2 * b.B; ++j)
                EXPECT_EQ(b.branchFootSection.At(i, j), b.weldTopSection.At(i, j));
        // The seam's base runs from the hole's edge to the footprint's.
        const CNodeGrid& target = b.subKind == 1 ? b.footEdgeSection : b.toeSection;
        for (int i = 0; i <= 2 * b.N; ++i) {
            EXPECT_EQ(b.holeFaceSection.At(i, 2 * b.A), b.weldBaseSurface.At(i, 0));
            EXPECT_EQ(target.At(i, 2 * b.A), b.weldBaseSurface.At(i, 2 * b.B));
        }
        // The plane lists hold every node of the two planes once.
        std::set<const CGridNode*> first(b.firstPlaneNodes.begin(), b.firstPlaneNodes.end());
        std::set<const CGridNode*> last(b.lastPlaneNodes.begin(), b.lastPlaneNodes.end());
        EXPECT_EQ(first.size(), b.firstPlaneNodes.size());
        EXPECT_EQ(last.size(), b.lastPlaneNodes.size());
        std::size_t inFirst = 0, inLast = 0;
        for (int n = 1; n <= m.nodes.GetCount(); ++n) {
            const CGridNode* node = m.GetNode(n);
            inFirst += std::fabs(node->coords.x) < tolerance ? 1 : 0;
            inLast += std::fabs(node->coords.z) < tolerance ? 1 : 0;
        }
        EXPECT_EQ(inFirst, first.size());
        EXPECT_EQ(inLast, last.size());
    }
}

TEST(WeldedSolidTee, BranchIsGradedFromTheSeamToTheEnd)
{
    TBuilt built = Build(TW0);
    const TWeldedSolidTeeBuilder& b = *built.b;
    const float r = 0.1095f, t = 0.007f, R = 0.1625f, q = 1.1f;
    const float aOut = 0.1f * std::sqrt(r * t);
    const int n = static_cast<int>(
                      std::trunc(std::log(((q - 1.0) * 2.5 * std::sqrt(r * t) + aOut) / q / aOut) / std::log(1.1))) +
                  1;
    EXPECT_EQ(n, b.lowerLayers);
    // The outer surface of row 0: the line x = 0, z = r above the run.
    const float foot = b.branchFootSection.At(0, 2 * b.B)->coords.y;
    std::vector<float> heights;
    for (int i = 1; i <= built.model->nodes.GetCount(); ++i) {
        const CVector3D& c = built.model->GetNode(i)->coords;
        if (std::fabs(c.x) < 1e-6f && std::fabs(c.z - r) < 1e-6f && c.y > foot - 1e-6f)
            heights.push_back(c.y);
    }
    heights = Distinct(heights, 1e-6f);
    const float H = R + 2.5f * std::sqrt(r * t), L = R + 4.0f * r;
    EXPECT_NEAR(R + 0.008f, foot, 1e-6f);
    ASSERT_EQ(static_cast<std::size_t>(2 * (b.lowerLayers + b.upperLayers) + 1), heights.size());
    EXPECT_FLOAT_EQ(foot, heights.front());
    EXPECT_NEAR(L, heights.back(), 1e-6f);
    std::vector<float> steps; // corner to corner
    for (std::size_t k = 2; k < heights.size(); k += 2)
        steps.push_back(heights[k] - heights[k - 2]);
    EXPECT_NEAR(aOut, steps.front(), 1e-6f);
    EXPECT_NEAR(H, heights[static_cast<std::size_t>(2 * b.lowerLayers)], 1e-5f);
    // One ratio below the reference section, another above it starting
    // from the last lower size.
    const int lower = b.lowerLayers;
    for (int k = 2; k < lower; ++k)
        EXPECT_NEAR(steps[1] / steps[0], steps[k] / steps[k - 1], 1e-3f) << k;
    const float d0 = steps[lower - 1], d1 = L - H;
    const int K = static_cast<int>(std::trunc(std::log(((q - 1.0) * d1 + d0) / q / d0) / std::log(1.1))) + 1;
    EXPECT_EQ(K, b.upperLayers);
    EXPECT_NEAR(d0, steps[lower], 1e-5f);
    for (int k = lower + 2; k < lower + K; ++k)
        EXPECT_NEAR(steps[lower + 1] / steps[lower], steps[k] / steps[k - 1], 1e-3f) << k;
    // The foot's inner node stands 4 mm above the bore's line on the run.
    const CGridNode* hole = b.holeFaceSection.At(0, 2 * b.A);
    EXPECT_NEAR(0.004f, b.branchFootSection.At(0, 0)->coords.y - hole->coords.y, 1e-6f);
    EXPECT_NEAR(r - t, hole->coords.z, 1e-6f);
}

TEST(WeldedSolidTee, FootprintTakesEqualStepsAndRingsMoveAlongAndRoundTheRun)
{
    struct TCase {
        int layers;
        float leg;
    };
    for (const TCase c : {TCase{2, 0.007f}, TCase{2, 0.0f}, TCase{3, 0.007f}, TCase{1, 0.007f}}) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, leg " << c.leg);
        // The work grids and sizes as the footprint leaves them.
        TBuilt built = Build(
            [&](TOrvTroinik& t) {
                TW0(t);
                t.TeeLayerCount3 = c.layers;
                t.Seams[1].SeamSize1 = c.leg;
            },
            0, nullptr, TWeldedSolidTeeBuilder::StageFootprint);
        TWeldedSolidTeeBuilder& b = *built.b;
        const float R = 0.1625f, Ri = 0.1495f, ri = 0.1025f, t = 0.007f;
        const int last = 2 * b.N;
        for (int i = 0; i <= last; ++i) {
            const float whole = UnrolledDistance(Ri, b.holeFaceSection.At(i, 0), b.toeSection.At(i, 0));
            if (b.B > 1) {
                // The previous section is the last layer below the toe.
                const float final = UnrolledDistance(Ri, b.prevSection.At(i, 0), b.toeSection.At(i, 0));
                EXPECT_NEAR(whole / b.B, final, 1e-6f) << i;
                EXPECT_NEAR(whole / b.B, b.firstSizeInner[i], 1e-6f);
                EXPECT_NEAR(whole / b.B, b.firstSizeOuter[i], 1e-6f);
            } else {
                // One layer: the sizes stay those the branch grading left.
                const float aIn = 0.1f * std::sqrt(t * (0.1095f - t));
                EXPECT_NEAR(aIn * std::pow(b.ratioInner[i], float(b.lowerLayers - 1)), b.firstSizeInner[i], 1e-6f);
            }
            for (int j = 0; j <= 2 * b.B; ++j)
                EXPECT_EQ(i % 2 == 1 && j % 2 == 1, b.weldBaseSurface.At(i, j) == nullptr);
            EXPECT_NEAR(t + c.leg,
                        UnrolledDistance(R, b.holeFaceSection.At(i, 2 * b.A), b.toeSection.At(i, 2 * b.A)), 2e-6f)
                << i;
        }
        // Row 0 moves along the run axis, row 2N round the run.
        EXPECT_NEAR(ri + t + c.leg, b.toeSection.At(0, 2 * b.A)->coords.z, 1e-6f);
        EXPECT_NEAR(0.0f, b.toeSection.At(0, 2 * b.A)->coords.x, 1e-6f);
        EXPECT_NEAR(0.0f, b.toeSection.At(last, 2 * b.A)->coords.z, 1e-6f);
        EXPECT_GT(CheckMesh(*built.model).minJacobian, 0.0);
    }
}

TEST(WeldedSolidTee, PadBandGrowsToItsMiddleAndShrinksToItsEdge)
{
    for (const int joined : {0, 1}) {
        SCOPED_TRACE(joined);
        TBuilt built = Build([&](TOrvTroinik& t) { TW1(t, 2, joined); });
        const TWeldedSolidTeeBuilder& b = *built.b;
        const float R = 0.1625f;
        const float d = (b.footEdgeSection.At(0, 0)->coords.z - b.holeFaceSection.At(0, 0)->coords.z) / b.B;
        const float zInner = b.padInnerEdge.At(0, 0)->coords.z, zEdge = b.padEdgeFace.At(0, 0)->coords.z;
        // The run's outer surface on the top line, row 0.
        std::vector<float> along;
        for (int i = 1; i <= built.model->nodes.GetCount(); ++i) {
            const CVector3D& c = built.model->GetNode(i)->coords;
            if (std::fabs(c.x) < 1e-6f && std::fabs(c.y - R) < 1e-6f && c.z > zInner - 1e-6f && c.z < zEdge + 1e-6f)
                along.push_back(c.z);
        }
        along = Distinct(along, 1e-6f);
        const int layers = b.padBandLayers, p = layers / 2;
        ASSERT_EQ(static_cast<std::size_t>(2 * layers + 1), along.size());
        std::vector<float> sizes;
        for (std::size_t k = 2; k < along.size(); k += 2)
            sizes.push_back(along[k] - along[k - 2]);
        EXPECT_NEAR(d, sizes.front(), 1e-5f);
        EXPECT_NEAR(sizes[static_cast<std::size_t>(p - 1)], sizes[static_cast<std::size_t>(p)], 1e-5f);
        for (int k = 0; k < layers; ++k)
            EXPECT_NEAR(sizes[static_cast<std::size_t>(k)], sizes[static_cast<std::size_t>(layers - 1 - k)], 1e-5f);
        if (p > 1) {
            EXPECT_GT(sizes[1], sizes[0]);
        }
        // The last layer of every row is as wide as the first: each row's
        // own ratio fills its band exactly up to the pad's edge.
        for (int i = 0; i <= 2 * b.N; ++i)
            EXPECT_NEAR(d, UnrolledDistance(R, b.padPrevSection.At(i, 0), b.padEdgeSection.At(i, 2 * b.A)), 2e-5f)
                << i;
        EXPECT_EQ(b.padEdgeSection.At(0, 2 * b.A), b.padEdgeFace.At(0, 0));
        // The pad stands on the run: joined, on its nodes.
        std::set<int> runNodes;
        for (const CBaseFE* e : Elements(*built.model))
            if (e->materialNumber == 1)
                runNodes.insert(e->nodeNumbers.begin(), e->nodeNumbers.end());
        for (int i = 0; i <= 2 * b.N; ++i) {
            const CGridNode* pad = b.padPrevSection.At(i, 0);
            EXPECT_EQ(joined == 1, runNodes.count(pad->GetPosition()) == 1);
            EXPECT_NEAR(R, std::hypot(pad->coords.x, pad->coords.y), 1e-6f);
        }
    }
}

// In the heat model only the seam fill's rows 0 and 2N and the bottom line
// enter the plane lists; the other regions list nothing there.
TEST(WeldedSolidTee, HeatModelHoldsTheWettedNodesAndListsOnlyTheFillAndTheBottomLine)
{
    for (const int joined : {0, 1}) {
        SCOPED_TRACE(joined);
        TBuilt built = Build(Heat([&](TOrvTroinik& t) { TW1(t, 2, joined); }), -1);
        const TWeldedSolidTeeBuilder& b = *built.b;
        const auto held = [](const CGridNode* node) { return node != nullptr && node->constraints != nullptr; };
        for (int i = 0; i <= 2 * b.N; ++i) {
            for (int j = 0; j <= 2 * b.A; ++j)
                if (const CGridNode* node = b.holeFaceSection.At(i, j)) {
                    ASSERT_TRUE(held(node)) << i << " " << j;
                    EXPECT_FLOAT_EQ(150.0f, node->constraints->values[0]);
                }
            for (int j = 0; j <= 2 * b.C; ++j) {
                EXPECT_FALSE(held(b.padInnerEdge.At(i, j)));
                EXPECT_FALSE(held(b.padEdgeFace.At(i, j)));
            }
            EXPECT_TRUE(held(b.toeSection.At(i, 0)));
            EXPECT_FALSE(held(b.toeSection.At(i, 2 * b.A)));
            // An unjoined pad's own bottom node takes the temperature.
            EXPECT_EQ(joined != 1, held(b.padPrevSection.At(i, 0)));
        }
        std::set<const CGridNode*> fillFirst, fillLast, bottom;
        for (const CGridNode* node : built.model->nodes) {
            if ((node->meshCode & kFirstRowBit) != 0)
                fillFirst.insert(node);
            if ((node->meshCode & kLastRowBit) != 0)
                fillLast.insert(node);
        }
        for (int j = 0; j <= 2 * b.B; ++j) {
            EXPECT_EQ(1u, fillFirst.count(b.weldBaseSurface.At(0, j))) << j;
            EXPECT_EQ(1u, fillFirst.count(b.weldTopSection.At(0, j))) << j;
            EXPECT_EQ(1u, fillLast.count(b.weldBaseSurface.At(2 * b.N, j))) << j;
            EXPECT_EQ(1u, fillLast.count(b.weldTopSection.At(2 * b.N, j))) << j;
        }
        EXPECT_GT(fillFirst.size(), std::size_t(2 * (2 * b.B + 1)));
        for (int i = 0; i <= b.N; ++i)
            for (int j = 0; j <= 2 * b.A; ++j)
                if (const CGridNode* node = b.runBottomSection.At(i, j))
                    bottom.insert(node);
        ASSERT_EQ(std::size_t((b.N / 2 + 1) * (2 * b.A + 1) + b.N / 2 * (b.A + 1)), bottom.size());
        // Each node once, the fill's first, then the bottom line.
        const std::vector<const CGridNode*> first(b.firstPlaneNodes.begin(), b.firstPlaneNodes.end());
        ASSERT_EQ(fillFirst.size() + bottom.size(), first.size());
        EXPECT_EQ(fillFirst, std::set<const CGridNode*>(first.begin(), first.begin() + fillFirst.size()));
        EXPECT_EQ(bottom, std::set<const CGridNode*>(first.begin() + fillFirst.size(), first.end()));
        EXPECT_EQ(b.runBottomSection.At(0, 0), first[fillFirst.size()]);
        const std::vector<const CGridNode*> last(b.lastPlaneNodes.begin(), b.lastPlaneNodes.end());
        EXPECT_EQ(fillLast.size(), last.size());
        EXPECT_EQ(fillLast, std::set<const CGridNode*>(last.begin(), last.end()));
        for (const CGridNode* node : first)
            EXPECT_NEAR(0.0f, node->coords.x, 1e-6f);
        for (const CGridNode* node : last)
            EXPECT_NEAR(0.0f, node->coords.z, 1e-6f);
        const std::vector<const CBaseFE*> all = Elements(*built.model);
        const int branch = b.N * b.B * (b.lowerLayers + b.upperLayers);
        int branchFaces = 0, padFaces = 0, seamFaces = 0, runFaces = 0;
        for (const CBaseFE* e : all) {
            EXPECT_EQ(nullptr, e->FindFacePressure(1, 1));
            if (const CWinklerFace* face = e->FindWinklerFace(2)) {
                // The pad, the seam's outside and the run beyond the welds
                // face the air round the run; under the welds the run has none.
                const bool pad = e->materialNumber == 3, seam = e->materialNumber == 4, run = e->materialNumber == 1;
                EXPECT_FLOAT_EQ(pad || seam || run ? 11.0f : 33.0f, face->values[0]);
                EXPECT_FLOAT_EQ(pad || seam || run ? 12.0f : 34.0f, face->values[1]);
                (pad ? padFaces : seam ? seamFaces : run ? runFaces : branchFaces) += 1;
            }
        }
        EXPECT_EQ(branch / b.B, branchFaces);
        EXPECT_EQ(b.N * b.padBandLayers, padFaces);
        EXPECT_EQ(b.N * b.seamLayers, seamFaces);
        // Round the run the sweep has N / 2 row pairs, along it N / 2 + K.
        const int K = b.sweepLayers;
        EXPECT_EQ(b.N * b.zoneLayers + b.N / 2 * K + (b.N / 2 + K) * b.axialLayers, runFaces);
    }
}

TEST(WeldedSolidTee, PressureMarksStiffEndAndMiddleColumnFlags)
{
    STAC_LOAD3 load;
    load.Pressure = 2.5f;
    int nodes = 0, elements = 0;
    for (const int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        TBuilt built = Build(
            [](TOrvTroinik& t) {
                TW1(t, 1, 1);
                t.StiffenedEnds = 1;
            },
            variant, variant == 0 ? &load : nullptr);
        const CGridModel& m = *built.model;
        const TWeldedSolidTeeBuilder& b = *built.b;
        EXPECT_EQ(variant == 0 ? 1 : 0, built.tee->FullLoading);
        // Another variant, the same mesh.
        if (variant == 0) {
            nodes = m.nodes.GetCount(), elements = m.elements.GetCount();
        } else {
            EXPECT_EQ(nodes, m.nodes.GetCount());
            EXPECT_EQ(elements, m.elements.GetCount());
        }
        const std::vector<const CBaseFE*> all = Elements(m);
        // Materials: m1 run, m2 branch, m3 pad, m4 weld, m5 and m6 stiffened.
        const int N = b.N, layers = b.lowerLayers + b.upperLayers;
        // Run element rows: N round the branch, N / 2 in the sweep round the
        // run and N / 2 + K along it, whose last layer is stiffened and whose
        // last two layers carry no mark but the middle surface's bit.
        const int K = b.sweepLayers, endPairs = N / 2 + K;
        const int ends = std::min(2, b.axialLayers) * endPairs * b.A;
        const int run = b.A * (N * (b.B + b.padBandLayers + b.C + b.zoneLayers) + N / 2 * K + endPairs * b.axialLayers);
        const int pad = N * b.C * b.padBandLayers;
        const auto onRun = [](const CBaseFE* e) { return e->materialNumber == 1 || e->materialNumber == 5; };
        EXPECT_EQ(run, Count(all, onRun));
        EXPECT_EQ(endPairs * b.A, Count(all, [](const CBaseFE* e) { return e->materialNumber == 5; }));
        EXPECT_EQ(ends / 3, Count(all, [&](const CBaseFE* e) { return onRun(e) && e->GetFlags() == 2; }));
        EXPECT_EQ(2 * ends / 3, Count(all, [&](const CBaseFE* e) { return onRun(e) && e->GetFlags() == 0; }));
        EXPECT_EQ(N * b.B * (layers - 1), Count(all, [](const CBaseFE* e) { return e->materialNumber == 2; }));
        EXPECT_EQ(N * b.B, Count(all, [](const CBaseFE* e) { return e->materialNumber == 6; }));
        EXPECT_EQ(pad, Count(all, [](const CBaseFE* e) { return e->materialNumber == 3 && e->GetFlags() == 1; }));
        // Three run layers: the middle column halved by the middle surface.
        EXPECT_EQ((run - ends) / 3, Count(all, [&](const CBaseFE* e) { return onRun(e) && e->GetFlags() == 3; }));
        EXPECT_EQ(2 * (run - ends) / 3, Count(all, [&](const CBaseFE* e) { return onRun(e) && e->GetFlags() == 1; }));
        // Two branch layers: the middle surface between them; no mark on
        // the two layers at the branch end.
        const auto branchWith = [&](int flags) {
            return Count(all, [&](const CBaseFE* e) {
                return (e->materialNumber == 2 || e->materialNumber == 6) && e->GetFlags() == flags;
            });
        };
        EXPECT_EQ(N * (layers - 2), branchWith(5));
        EXPECT_EQ(N * (layers - 2), branchWith(9));
        EXPECT_EQ(2 * N * b.B, branchWith(0));

        // The bore of branch and run, and the hole's face.
        std::set<int> hole;
        for (int i = 0; i <= 2 * N; ++i)
            for (int j = 0; j <= 2 * b.A; ++j)
                if (const CGridNode* node = b.holeFaceSection.At(i, j))
                    hole.insert(node->GetPosition());
        int bore = 0, face = 0;
        for (const CBaseFE* e : all) {
            if (const CFacePressure* p = e->FindFacePressure(1, 1)) {
                ++bore;
                EXPECT_FLOAT_EQ(2.5f, p->value);
                for (const int k : {0, 1, 2, 3}) {
                    const CVector3D& c = m.GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])->coords;
                    const bool runBore = onRun(e);
                    EXPECT_NEAR(runBore ? 0.1495f : 0.1025f,
                                runBore ? std::hypot(c.x, c.y) : std::hypot(c.x, c.z), 1e-5f);
                }
            }
            if (e->FindFacePressure(1, 5) != nullptr) {
                ++face;
                for (const int k : {2, 3, 7, 6})
                    EXPECT_EQ(1u, hole.count(e->nodeNumbers[static_cast<std::size_t>(k)]));
            }
        }
        // The seam's first column lies on the bore.
        EXPECT_EQ(variant == 0 ? N * layers + run / b.A + N * b.seamLayers : 0, bore);
        EXPECT_EQ(variant == 0 ? N * b.A : 0, face);
    }
}

TEST(WeldedSolidTee, PadEdgeStripAndWeldFanJoinThePadToTheRun)
{
    STAC_LOAD3 load;
    load.Pressure = 3.0f;
    TScratch scratch("kestrune-weldedtee-");
    for (const int layers : {1, 2, 3}) {
        for (const int kind : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "pad layers " << layers << " kind " << kind);
            const bool heat = kind == 2;
            TBuilt built = Build(
                [&](TOrvTroinik& t) {
                    TW1(t, layers, 1);
                    t.CalcOptions.kind = kind;
                },
                heat ? -1 : 0, heat ? nullptr : &load, TWeldedSolidTeeBuilder::StageWelds);
            const CGridModel& m = *built.model;
            TWeldedSolidTeeBuilder& b = *built.b;
            const TMeshReport report = CheckMesh(m);
            EXPECT_GT(report.minJacobian, 0.0);
            EXPECT_EQ(0, report.overShared);
            EXPECT_EQ(0, report.coincident);
            EXPECT_EQ(0, report.openEdges);
            if (!heat) {
                double minJ = 0;
                std::string log;
                EXPECT_TRUE(GmshAccepts(scratch.dir, WriteGmsh(m), minJ, log)) << log;
                EXPECT_GT(minJ, 0.0);
            }
            // One pad layer still makes a fan of two layers, of wedges only.
            const int fan = layers > 1 ? layers : 2;
            // The edge weld's elements lie beyond half the pad's width from
            // the branch axis, the seam's within it.
            std::vector<const CBaseFE*> all;
            for (const CBaseFE* e : Elements(m))
                if (std::all_of(e->nodeNumbers.begin(), e->nodeNumbers.end(), [&](int n) {
                        const CVector3D& c = m.GetNode(n)->coords;
                        return std::hypot(c.x, c.z) > 0.1095f + 0.02f;
                    }))
                    all.push_back(e);
            const auto wedge = [](const CBaseFE* e) { return e->GetNodeCount() == 15; };
            EXPECT_EQ(fan * b.N, Count(all, wedge));
            EXPECT_EQ(fan * b.N, Count(all, [&](const CBaseFE* e) { return wedge(e) && e->materialNumber == 4; }));
            EXPECT_EQ(fan * b.N * (layers - 1),
                      Count(all, [](const CBaseFE* e) { return e->GetNodeCount() == 20 && e->materialNumber == 4; }));
            // The strip's outer surface: the pad edge at column 0, the toe at
            // the last, the steps equal.
            const float R = 0.1625f;
            for (int i = 0; i <= 2 * b.N; i += 2) {
                EXPECT_EQ(b.padEdgeFace.At(i, 0), b.toeStripSurface.At(i, 0));
                EXPECT_EQ(b.toeSection.At(i, 2 * b.A), b.toeStripSurface.At(i, 2 * b.C));
                const float whole = UnrolledDistance(R, b.padEdgeSection.At(i, 2 * b.A), b.toeSection.At(i, 2 * b.A));
                for (int j = 2; j <= 2 * b.C; j += 2)
                    EXPECT_NEAR(whole / static_cast<float>(b.C),
                                UnrolledDistance(R, b.toeStripSurface.At(i, j - 2), b.toeStripSurface.At(i, j)),
                                2e-5f);
                if (layers > 1) {
                    EXPECT_NEAR(whole / static_cast<float>(b.C), b.firstSizeInner[i], 1e-6f);
                }
            }
            // The weld's toe lies a pad thickness beyond the pad's edge.
            EXPECT_NEAR(0.007f,
                        UnrolledDistance(R, b.padEdgeSection.At(0, 2 * b.A), b.toeSection.At(0, 2 * b.A)), 1e-5f);
            int welded = 0, faces = 0;
            for (const CBaseFE* e : all) {
                if (e->materialNumber == 4) {
                    ++welded;
                    for (int face = 1; face <= e->GetFaceCount(); ++face)
                        EXPECT_EQ(nullptr, e->FindFacePressure(1, face));
                    if (const CWinklerFace* w = e->FindWinklerFace(5)) {
                        ++faces;
                        EXPECT_FLOAT_EQ(11.0f, w->values[0]);
                        EXPECT_FLOAT_EQ(12.0f, w->values[1]);
                        EXPECT_EQ(20, e->GetNodeCount());
                    }
                }
                if (const CFacePressure* p = e->FindFacePressure(1, 1)) {
                    EXPECT_FALSE(heat);
                    EXPECT_FLOAT_EQ(3.0f, p->value);
                }
            }
            EXPECT_GT(welded, 0);
            EXPECT_EQ(heat && layers > 1 ? fan * b.N : 0, faces);
        }
    }
}

TEST(WeldedSolidTee, SeamFillTakesTheLargerLayerCountAndLeavesOnlyItsLayerBitsCleared)
{
    struct TCase {
        int subKind, weldLayers, variant, layers;
    };
    // Two branch wall layers: fewer weld layers give way to them.
    const TCase cases[] = {{0, 3, 0, 3}, {0, 1, 0, 2}, {1, 4, 0, 4}, {1, 1, 1, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-kind " << c.subKind << " weld layers " << c.weldLayers);
        TBuilt built = Build(
            [&](TOrvTroinik& t) {
                TW1(t, 2, 1);
                t.TeeType = c.subKind;
                t.TeeLayerCount1 = c.weldLayers;
            },
            c.variant, nullptr, TWeldedSolidTeeBuilder::StageWelds);
        const CGridModel& m = *built.model;
        const TWeldedSolidTeeBuilder& b = *built.b;
        EXPECT_EQ(c.layers, b.seamLayers);
        const std::vector<const CBaseFE*> all = Elements(m);
        const int weld = c.subKind == 1 ? 4 : 3;
        const int seam = Count(all, [&](const CBaseFE* e) {
            return e->materialNumber == weld && e->GetNodeCount() == 20 &&
                   std::hypot(m.GetNode(e->nodeNumbers[0])->coords.x, m.GetNode(e->nodeNumbers[0])->coords.z) <
                       0.1095f + 0.02f;
        });
        // With the pad, the weld to the branch adds its bricks beside the seam.
        EXPECT_EQ(b.N * b.B * c.layers + (c.subKind == 1 ? b.N * (c.layers - 1) * b.C : 0), seam);
        EXPECT_EQ(0, Count(all, [](const CBaseFE* e) { return (e->GetFlags() & 0x3000) != 0; }));
        // Three run wall layers keep their middle column's mark.
        EXPECT_GT(Count(all, [](const CBaseFE* e) { return e->materialNumber == 1 && e->GetFlags() == 3; }), 0);
        if (c.variant != 0) {
            EXPECT_EQ(0, Count(all, [](const CBaseFE* e) { return e->FindFacePressure(1, 1) != nullptr; }));
        }
        // The pad's seam hands its outer line on: from the run surface to
        // the branch wall's foot.
        if (c.subKind == 1) {
            ASSERT_EQ(2 * c.layers + 1, b.weldOuterLine.GetCols());
            for (int i = 0; i <= 2 * b.N; i += 2) {
                EXPECT_EQ(b.weldBaseSurface.At(i, 2 * b.B), b.weldOuterLine.At(i, 0));
                EXPECT_EQ(b.weldTopSection.At(i, 2 * b.B), b.weldOuterLine.At(i, 2 * c.layers));
            }
        }
        const TMeshReport report = CheckMesh(m);
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.unused);
        EXPECT_EQ(0, report.overShared);
    }
}

TEST(WeldedSolidTee, BranchWeldFansFromTheSeamTopToThePadBevel)
{
    for (const int weldLayers : {1, 3}) {
        for (const int kind : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "weld layers " << weldLayers << " kind " << kind);
            const bool heat = kind == 2;
            TBuilt built = Build(
                [&](TOrvTroinik& t) {
                    TW1(t, 2, 1);
                    t.TeeLayerCount1 = weldLayers;
                    // One branch wall layer lets a single weld layer stand.
                    t.TeeLayerCount3 = 1;
                    t.CalcOptions.kind = kind;
                },
                heat ? -1 : 0, nullptr, TWeldedSolidTeeBuilder::StageWelds);
            const CGridModel& m = *built.model;
            const TWeldedSolidTeeBuilder& b = *built.b;
            const int L = b.seamLayers;
            EXPECT_EQ(weldLayers, L);
            const TMeshReport report = CheckMesh(m);
            EXPECT_GT(report.minJacobian, 0.0);
            EXPECT_EQ(0, report.openEdges);
            EXPECT_EQ(0, report.coincident);
            // Near the branch only this weld has wedges, one per row pair and layer.
            const std::vector<const CBaseFE*> all = Elements(m);
            const auto nearBranch = [&](const CBaseFE* e) {
                const CVector3D& c = m.GetNode(e->nodeNumbers[0])->coords;
                return std::hypot(c.x, c.z) < 0.1095f + 0.02f;
            };
            int wedges = 0, free = 0;
            for (const CBaseFE* e : all) {
                if (!nearBranch(e) || e->materialNumber != 4)
                    continue;
                if (e->GetNodeCount() == 15) {
                    ++wedges;
                    EXPECT_EQ(nullptr, e->FindFacePressure(1, 1));
                }
                if (const CWinklerFace* w = e->FindWinklerFace(4)) {
                    ++free;
                    EXPECT_FLOAT_EQ(11.0f, w->values[0]);
                    // The free face lies on the last line, root to bevel top.
                    for (const int k : e->GetNodeCount() == 15 ? std::vector<int>{1, 2, 5, 4}
                                                                : std::vector<int>{1, 2, 6, 5}) {
                        const CGridNode* node = m.GetNode(e->nodeNumbers[static_cast<std::size_t>(k)]);
                        bool onLine = false;
                        for (int i = 0; i <= 2 * b.N; ++i)
                            for (int j = 0; j <= 2 * L; ++j)
                                onLine = onLine || b.curSection.At(i, j) == node;
                        EXPECT_TRUE(onLine) << k;
                    }
                }
            }
            EXPECT_EQ(b.C * b.N, wedges);
            EXPECT_EQ(heat ? b.N * L : 0, free);
            // The last line reaches the bevel's top from the seam's top.
            for (int i = 0; i <= 2 * b.N; i += 2) {
                EXPECT_EQ(b.weldOuterLine.At(i, 2 * L), b.curSection.At(i, 0));
                EXPECT_EQ(b.padInnerEdge.At(i, 2 * b.C), b.curSection.At(i, 2 * L));
                // Its nodes in equal steps on the straight line between them.
                const CVector3D& root = b.curSection.At(i, 0)->coords;
                const CVector3D& edge = b.curSection.At(i, 2 * L)->coords;
                for (int j = 1; j < 2 * L; ++j) {
                    const CVector3D& p = b.curSection.At(i, j)->coords;
                    const float share = static_cast<float>(j) / static_cast<float>(2 * L);
                    EXPECT_NEAR(root.x + share * (edge.x - root.x), p.x, 2e-6f) << i << " " << j;
                    EXPECT_NEAR(root.y + share * (edge.y - root.y), p.y, 2e-6f) << i << " " << j;
                    EXPECT_NEAR(root.z + share * (edge.z - root.z), p.z, 2e-6f) << i << " " << j;
                }
            }
        }
    }
}

TEST(WeldedSolidTee, RunZoneIsGradedFromTheToeAndLeavesItsSideAndBottomLines)
{
    struct TCase {
        const char* name;
        TSet set;
        float width; // added to the zone by the pad
    };
    const TCase cases[] = {{"TW0", TW0, 0.0f}, {"TW1", [](TOrvTroinik& t) { TW1(t, 2, 1); }, 0.04f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBuilt built = Build(c.set);
        const TWeldedSolidTeeBuilder& b = *built.b;
        const float R = 0.1625f, Ri = 0.1495f, r = 0.1095f;
        const float wz = 2.5f * std::sqrt(R * 0.013f) + c.width;
        EXPECT_NEAR(r + wz, b.zoneLength, 1e-6f);
        EXPECT_NEAR(std::asin(r / R) + wz / R, b.zoneAngle, 1e-6f);
        // Row 0 ends on the top line at the zone's end, row N at its corner,
        // row 2N in the plane z = 0.
        const CVector3D& top = b.zoneBoundary.At(0, 2 * b.A)->coords;
        EXPECT_NEAR(0.0f, top.x, 1e-6f);
        EXPECT_NEAR(b.zoneLength, top.z, 1e-6f);
        const CVector3D& corner = b.zoneBoundary.At(b.N, 0)->coords;
        EXPECT_NEAR(b.zoneLength, corner.z, 1e-6f);
        EXPECT_NEAR(std::cos(3.14159265f / 2 - b.zoneAngle) * Ri, corner.x, 1e-5f);
        EXPECT_NEAR(0.0f, b.zoneBoundary.At(2 * b.N, 0)->coords.z, 1e-6f);
        EXPECT_GE(b.zoneLayers, 2);
        EXPECT_GE(b.sweepLayers, 2);
        EXPECT_EQ(0, b.sweepLayers % 2);
        EXPECT_EQ(b.N + 2 * b.sweepLayers + 1, b.runEndSection.GetRows());
        for (int i = 0; i <= b.N; ++i) {
            EXPECT_EQ(b.zoneBoundary.At(b.N + i, 0), b.zoneSideSection.At(i, 0));
            // The bottom line: x = 0, below the axis, at the side line's z.
            for (const int j : {0, 2 * b.A}) {
                const CVector3D& p = b.runBottomSection.At(i, j)->coords;
                EXPECT_NEAR(0.0f, p.x, 1e-6f);
                EXPECT_NEAR(j == 0 ? -Ri : -R, p.y, 1e-6f);
                EXPECT_NEAR(b.zoneSideSection.At(i, j)->coords.z, p.z, 1e-6f);
            }
        }
        const std::set<const CGridNode*> first(b.firstPlaneNodes.begin(), b.firstPlaneNodes.end());
        EXPECT_EQ(1u, first.count(b.runBottomSection.At(0, 0)));
        const std::set<const CGridNode*> last(b.lastPlaneNodes.begin(), b.lastPlaneNodes.end());
        EXPECT_EQ(1u, last.count(b.runBottomSection.At(b.N, 2 * b.A)));
        EXPECT_EQ(1u, last.count(b.zoneBoundary.At(2 * b.N, 2 * b.A)));
    }
}

TEST(WeldedSolidTee, FinishLoadsAndHoldsEveryVariantButTheHeatModel)
{
    STAC_LOAD3 load;
    load.Pressure = 2.0f;
    struct TCase {
        int variant;
        bool heat;
        int variants; // at least
    };
    const TCase cases[] = {{0, false, 1}, {1, false, 1}, {3, false, 2}, {-1, true, 0}};
    const int freshKdsp = CGridModel(nullptr).outputMode.KDSP;
    for (const TSet& set : {TSet(TW0), TSet([](TOrvTroinik& t) { TW1(t, 2, 1); })})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.variant);
            TBuilt built = Build(c.heat ? Heat(set) : set, c.variant, c.variant == 0 ? &load : nullptr);
            const CGridModel& m = *built.model;
            if (c.heat) {
                EXPECT_EQ(0, m.loadVariants.GetCount());
            } else {
                EXPECT_GE(m.loadVariants.GetCount(), c.variants);
            }
            // The load case's pressure reaches the bore of the symmetric variant.
            int pressed = 0;
            for (const CBaseFE* e : Elements(m))
                if (const CFacePressure* p = e->FindFacePressure(1, 1)) {
                    ++pressed;
                    EXPECT_FLOAT_EQ(2.0f, p->value);
                }
            EXPECT_EQ(c.variant == 0, pressed > 0);
            EXPECT_EQ(c.heat ? freshKdsp : -1, m.outputMode.KDSP);
            const TMeshReport r = CheckMesh(m);
            EXPECT_GT(r.minJacobian, 0.0);
            EXPECT_EQ(0, r.unused);
            EXPECT_EQ(0, r.openEdges);
            // The plane x = 0 is held in every loaded model; the heat model
            // holds the bore's temperature only.
            int planeHeld = 0, plane = 0;
            for (int i = 1; i <= m.nodes.GetCount(); ++i) {
                const CGridNode* node = m.GetNode(i);
                if (std::fabs(node->coords.x) > 1e-6f)
                    continue;
                ++plane;
                planeHeld += node->constraints != nullptr ? 1 : 0;
            }
            if (c.heat) {
                EXPECT_LT(planeHeld, plane);
            } else {
                EXPECT_EQ(plane, planeHeld);
            }
            // Every node the planes list is held, in the loaded models.
            if (!c.heat)
                for (const auto* list : {&built.b->firstPlaneNodes, &built.b->lastPlaneNodes}) {
                    EXPECT_FALSE(list->empty());
                    for (const CGridNode* node : *list)
                        EXPECT_NE(nullptr, node->constraints) << node->GetPosition();
                }
            // The run end's middle row carries the beam's hold.
            if (!c.heat) {
                const CNodeGrid& end = built.b->runEndSection;
                int held = 0;
                for (int j = 0; j < end.GetCols(); ++j)
                    if (const CGridNode* node = end.At((end.GetRows() - 1) / 2, j)) {
                        EXPECT_NE(nullptr, node->constraints) << j;
                        ++held;
                    }
                EXPECT_GT(held, 0);
            }
        }
}

// The padded tee's rings in the unrolled plane of the run: each row moves
// out from the hole's edge along the ray from the branch axis, by t to the
// footprint's edge, by h tan(bevel) more to the bevel's top on the pad,
// by the pad's width to its edge and by h to the toe; the inner nodes lie
// radially below, the pad's tops at R + h.
TEST(WeldedSolidTee, PadRingsLieOnTheUnrolledRayFromTheBranchAxis)
{
    constexpr double HalfPi = 1.5707963267948966;
    TBuilt built = Build(
        [](TOrvTroinik& t) {
            TW1(t, 2, 1);
            t.WeldAngle1 = 30.0f;
        },
        0, nullptr, TWeldedSolidTeeBuilder::StageFootprint);
    const TWeldedSolidTeeBuilder& b = *built.b;
    const double R = 0.1625, Ri = 0.1495, h = 0.007, w = 0.04, t = 0.007, g = h * std::tan(30.0 * HalfPi / 90.0);
    // Unrolled on the outer surface's scale, whatever the node's radius.
    const auto unrolled = [&](const CGridNode* node) {
        const CVector3D& p = node->coords;
        return std::pair<double, double>{p.z, R * (HalfPi - std::atan2(double(p.y), double(p.x)))};
    };
    for (int i = 0; i <= 2 * b.N; ++i) {
        SCOPED_TRACE(i);
        const auto [u0, v0] = unrolled(b.holeFaceSection.At(i, 2 * b.A));
        const double far0 = std::hypot(u0, v0), eu = u0 / far0, ev = v0 / far0;
        struct TRing {
            const CNodeGrid* grid;
            int column;
            double beyond, radius;
        } rings[] = {{&b.footEdgeSection, 2 * b.A, t, R},       {&b.footEdgeSection, 0, t, Ri},
                     {&b.padInnerEdge, 2 * b.C, t + g, R + h},   {&b.padEdgeSection, 2 * b.A, t + g + w, R},
                     {&b.padEdgeSection, 0, t + g + w, Ri},      {&b.padEdgeFace, 2 * b.C, t + g + w, R + h},
                     {&b.toeSection, 2 * b.A, t + g + w + h, R}, {&b.toeSection, 0, t + g + w + h, Ri}};
        for (const TRing& ring : rings) {
            const CGridNode* node = ring.grid->At(i, ring.column);
            const auto [u, v] = unrolled(node);
            EXPECT_NEAR(u, u0 + eu * ring.beyond, 3e-6) << ring.beyond << " " << ring.radius;
            EXPECT_NEAR(v, v0 + ev * ring.beyond, 3e-6) << ring.beyond << " " << ring.radius;
            EXPECT_NEAR(std::hypot(node->coords.x, node->coords.y), ring.radius, 2e-6);
        }
        // The bevel's foot and the pad's edge stand on the run's nodes.
        EXPECT_EQ(b.footEdgeSection.At(i, 2 * b.A), b.padInnerEdge.At(i, 0));
        EXPECT_EQ(b.padEdgeSection.At(i, 2 * b.A), b.padEdgeFace.At(i, 0));
    }
}

namespace {
// The distances along the unrolled segment from p to q on radius rho of the
// model's nodes on it, sorted.
std::vector<double> AlongUnrolled(const CGridModel& model, double rho, const CGridNode* p, const CGridNode* q)
{
    constexpr double HalfPi = 1.5707963267948966;
    const auto flat = [&](const CVector3D& c) {
        return std::pair<double, double>{c.z, rho * (HalfPi - std::atan2(double(c.y), double(c.x)))};
    };
    const auto [u0, v0] = flat(p->coords);
    const auto [u1, v1] = flat(q->coords);
    const double span = std::hypot(u1 - u0, v1 - v0), eu = (u1 - u0) / span, ev = (v1 - v0) / span;
    std::vector<double> along;
    for (const CGridNode* node : model.nodes) {
        if (std::fabs(std::hypot(double(node->coords.x), double(node->coords.y)) - rho) > 1e-6)
            continue;
        const auto [u, v] = flat(node->coords);
        const double s = (u - u0) * eu + (v - v0) * ev;
        if (std::fabs((u - u0) * ev - (v - v0) * eu) < 1e-6 && s > -1e-6 && s < span + 1e-6)
            along.push_back(s);
    }
    std::sort(along.begin(), along.end());
    return along;
}
} // namespace

// The run wall from the weld's toe to the zone boundary: n from the middle
// row's first size and length, each row graded from its first size by one
// ratio; the sweep's K from the rest of the half circumference over the
// middle row's last inner step; the half ring at Lz, the run end's rows
// pi / (N + 2K) apart at halfRun, and the axial layers growing from
// 2 pi Ri / (N + 2K) to about twice that.
TEST(WeldedSolidTee, RunZoneSweepAndRunEndByValue)
{
    constexpr double Pi = 3.141592653589793;
    // The automatic ratio, and one below 1 that grades the zone down.
    for (const double q : {1.1, 0.99})
    for (const TSet& set : {TSet(TW0), TSet([](TOrvTroinik& t) { TW1(t, 2, 1); })}) {
        TBuilt built = Build([&](TOrvTroinik& t) {
            set(t);
            if (q != 1.1)
                t.AutoMesh = 0, t.CircumferentialDivisions = 16, t.GrowthRatio = static_cast<float>(q);
        });
        const TWeldedSolidTeeBuilder& b = *built.b;
        const CGridModel& m = *built.model;
        SCOPED_TRACE(std::to_string(b.subKind) + " q " + std::to_string(q));
        const double R = 0.1625, Ri = 0.1495;
        const int N = b.N, A2 = 2 * b.A;
        // The first size: the footprint's step without a pad, the strip's
        // beyond the pad's edge with one.
        const double a = b.subKind == 0
                             ? UnrolledDistance(Ri, b.holeFaceSection.At(N, 0), b.toeSection.At(N, 0)) / b.B
                             : UnrolledDistance(R, b.padEdgeSection.At(N, A2), b.toeSection.At(N, A2)) / b.C;
        const double d = UnrolledDistance(R, b.toeSection.At(N, A2), b.zoneBoundary.At(N, A2));
        const double count = std::trunc(std::log(((q - 1) * d + a) / (q * a)) / std::log(q)) + 1;
        const int n = count > 1 ? int(count) : 1;
        ASSERT_EQ(n, b.zoneLayers);
        double lastInner = 0;
        for (int i = 0; i <= 2 * N; i += 2)
            for (const auto& [j, rho] : {std::pair<int, double>{0, Ri}, {A2, R}}) {
                const std::vector<double> at = AlongUnrolled(m, rho, b.toeSection.At(i, j), b.zoneBoundary.At(i, j));
                ASSERT_EQ(std::size_t(2 * n + 1), at.size()) << i << " " << j;
                std::vector<double> steps;
                for (std::size_t k = 2; k < at.size(); k += 2) {
                    EXPECT_NEAR(at[k - 1], 0.5 * (at[k - 2] + at[k]), 2e-6) << i << " " << j;
                    steps.push_back(at[k] - at[k - 2]);
                }
                if (i == N) {
                    EXPECT_NEAR(steps.front(), a, 2e-6) << j;
                }
                for (std::size_t k = 2; k < steps.size(); ++k)
                    EXPECT_NEAR(steps[k] / steps[k - 1], steps[1] / steps[0], 2e-3) << i << " " << j << " " << k;
                if (i == N && j == 0)
                    lastInner = steps.back();
            }
        double K = std::trunc((Pi - b.zoneAngle) * Ri / lastInner);
        K = K <= 1 ? 2 : K;
        K += std::fmod(K, 2.0) == 1.0 ? 1 : 0;
        ASSERT_EQ(int(K), b.sweepLayers);
        const double sigma = (Pi - b.zoneAngle) * Ri / K;
        const int last = N + 2 * b.sweepLayers;
        for (int i = N; i <= last; ++i) {
            const double theta = Pi / 2 - b.zoneAngle - (i - N) * 0.5 * sigma / Ri;
            for (const auto& [j, rho] : {std::pair<int, double>{0, Ri}, {A2, R}}) {
                const CVector3D& p = b.zoneEndRing.At(i, j)->coords;
                EXPECT_NEAR(p.x, rho * std::cos(theta), 3e-6) << i;
                EXPECT_NEAR(p.y, rho * std::sin(theta), 3e-6) << i;
                EXPECT_NEAR(p.z, b.zoneLength, 3e-6) << i;
            }
        }
        const double halfRun = 4 * R + 0.1095;
        for (int i = 0; i <= last; ++i) {
            const double theta = Pi / 2 - i * Pi / last;
            for (const auto& [j, rho] : {std::pair<int, double>{0, Ri}, {A2, R}}) {
                const CVector3D& p = b.runEndSection.At(i, j)->coords;
                EXPECT_NEAR(p.x, rho * std::cos(theta), 3e-6) << i;
                EXPECT_NEAR(p.y, rho * std::sin(theta), 3e-6) << i;
                EXPECT_NEAR(p.z, halfRun, 3e-6) << i;
            }
        }
        // Along the top line from the ring to the run end.
        const double D = halfRun - b.zoneLength, h0 = 2 * Pi * Ri / last;
        ASSERT_GT(D, 2 * h0);
        const int layers = std::max(1, int(std::trunc(std::log(2.0) / std::log((D - h0) / (D - 2 * h0)) + 1)));
        ASSERT_EQ(layers, b.axialLayers);
        std::vector<double> z;
        for (const CGridNode* node : m.nodes)
            if (std::fabs(node->coords.x) < 1e-7 && std::fabs(node->coords.y - Ri) < 1e-6 &&
                node->coords.z > b.zoneLength - 1e-6)
                z.push_back(node->coords.z);
        std::sort(z.begin(), z.end());
        ASSERT_EQ(std::size_t(2 * layers + 1), z.size());
        std::vector<double> steps;
        for (std::size_t k = 2; k < z.size(); k += 2) {
            EXPECT_NEAR(z[k - 1], 0.5 * (z[k - 2] + z[k]), 3e-6) << k;
            steps.push_back(z[k] - z[k - 2]);
        }
        EXPECT_NEAR(steps.front(), h0, 3e-6);
        for (std::size_t k = 2; k < steps.size(); ++k)
            EXPECT_NEAR(steps[k] / steps[k - 1], steps[1] / steps[0], 1e-3) << k;
        EXPECT_NEAR(z.back(), halfRun, 3e-6);
    }
}

// A growth ratio of 1 without the automatic mesh: one layer in each graded
// region (two in the pad band), the lower branch straight from the foot to
// the reference section with its mid nodes half-way; with the automatic
// mesh the tee's ratio is not read.
TEST(WeldedSolidTee, RatioOneGivesSingleGradedLayersAndAutoMeshIgnoresIt)
{
    TBuilt single = Build([](TOrvTroinik& t) {
        TW1(t, 2, 1);
        t.AutoMesh = 0, t.CircumferentialDivisions = 12, t.GrowthRatio = 1.0f, t.ElementSizeFactor = 0.1f;
    });
    const TWeldedSolidTeeBuilder& b = *single.b;
    EXPECT_EQ(1, b.lowerLayers);
    EXPECT_EQ(1, b.upperLayers);
    EXPECT_EQ(1, b.zoneLayers);
    EXPECT_EQ(2, b.padBandLayers);
    const TMeshReport report = CheckMesh(*single.model);
    EXPECT_GT(report.minJacobian, 0.0);
    EXPECT_EQ(0, report.openEdges);
    EXPECT_EQ(0, report.coincident);
    EXPECT_EQ(0, report.unused);
    // Row 0's outer surface from the foot to the branch end: the foot, the
    // mid node, the reference section, the mid node, the end.
    const float r = 0.1095f, R = 0.1625f, t = 0.007f;
    const float foot = b.branchFootSection.At(0, 2 * b.B)->coords.y, H = R + 2.5f * std::sqrt(r * t), L = R + 4 * r;
    std::vector<float> heights;
    for (const CGridNode* node : single.model->nodes)
        if (std::fabs(node->coords.x) < 1e-6f && std::fabs(node->coords.z - r) < 1e-6f && node->coords.y > foot - 1e-6f)
            heights.push_back(node->coords.y);
    heights = Distinct(heights, 1e-6f);
    const std::vector<float> expected = {foot, 0.5f * (foot + H), H, 0.5f * (H + L), L};
    ASSERT_EQ(expected.size(), heights.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(expected[k], heights[k], 2e-6f) << k;

    TBuilt plain = Build(TW0);
    TBuilt ignored = Build([](TOrvTroinik& t) {
        TW0(t);
        t.GrowthRatio = 1.5f;
    });
    EXPECT_EQ(plain.b->lowerLayers, ignored.b->lowerLayers);
    EXPECT_EQ(plain.b->upperLayers, ignored.b->upperLayers);
    EXPECT_EQ(plain.b->zoneLayers, ignored.b->zoneLayers);
    EXPECT_EQ(plain.model->nodes.GetCount(), ignored.model->nodes.GetCount());
}

// A growth ratio below 1: the lower branch takes as many layers as the
// shrinking series needs to cover 2.5 sqrt(r t) from its first size, each
// row's steps shrink by one ratio, and the whole quarter stays sound.
TEST(WeldedSolidTee, ARatioBelowOneGradesTheLayersDownInASoundMesh)
{
    for (const TSet& set : {TSet(TW0), TSet([](TOrvTroinik& t) { TW1(t, 2, 1); })}) {
        TBuilt built = Build([&](TOrvTroinik& t) {
            set(t);
            t.AutoMesh = 0, t.CircumferentialDivisions = 12, t.GrowthRatio = 0.9f, t.ElementSizeFactor = 0.5f;
        });
        const TWeldedSolidTeeBuilder& b = *built.b;
        SCOPED_TRACE(b.subKind);
        const TMeshReport report = CheckMesh(*built.model);
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.overShared);
        EXPECT_EQ(0, report.openEdges);
        EXPECT_EQ(0, report.coincident);
        EXPECT_EQ(0, report.unused);
        const double q = 0.9, rt = 0.1095 * 0.007, a = 0.5 * std::sqrt(rt), zone = 2.5 * std::sqrt(rt);
        const int n = int(std::trunc(std::log(((q - 1) * zone + a) / q / a) / std::log(q))) + 1;
        ASSERT_EQ(6, n);
        EXPECT_EQ(n, b.lowerLayers);
        // Row 0's outer surface from the foot up to the reference section.
        const float r = 0.1095f, H = b.branchRefSection.At(0, 2 * b.B)->coords.y;
        const float foot = b.branchFootSection.At(0, 2 * b.B)->coords.y;
        std::vector<float> heights;
        for (const CGridNode* node : built.model->nodes)
            if (std::fabs(node->coords.x) < 1e-6f && std::fabs(node->coords.z - r) < 1e-6f &&
                node->coords.y > foot - 1e-6f && node->coords.y < H + 1e-6f)
                heights.push_back(node->coords.y);
        heights = Distinct(heights, 1e-7f);
        ASSERT_EQ(std::size_t(2 * n + 1), heights.size());
        std::vector<float> steps;
        for (std::size_t k = 2; k < heights.size(); k += 2)
            steps.push_back(heights[k] - heights[k - 2]);
        EXPECT_LT(steps[1], steps[0]);
        for (std::size_t k = 2; k < steps.size(); ++k)
            EXPECT_NEAR(steps[k] / steps[k - 1], steps[1] / steps[0], 1e-3) << k;
    }
}

// Every row's branch foot and hole face: the bore's cut with the run's
// outer surface P0 raised by the inner seam height, the outer bottom edge t
// further out radially and the outer seam height above P0; the hole face
// from radially below P0 on the bore of the run up to P0, wetted or not.
TEST(WeldedSolidTee, FootHoleFaceAndBranchEndOfEveryRow)
{
    TBuilt built = Build(TW0, 0, nullptr, TWeldedSolidTeeBuilder::StageFootprint);
    const TWeldedSolidTeeBuilder& b = *built.b;
    const double R = 0.1625, Ri = 0.1495, r = 0.1095, t = 0.007, ri = r - t, hIn = 0.004, hOut = 0.008;
    for (int i = 0; i <= 2 * b.N; ++i) {
        const double phi = i * 3.141592653589793 / (4.0 * b.N), sn = std::sin(phi), cs = std::cos(phi);
        const double a = ri * sn, y0 = std::sqrt(R * R - a * a);
        const auto expectAt = [&](const CGridNode* node, double x, double y, double z, const char* what) {
            EXPECT_NEAR(node->coords.x, x, 3e-6) << i << " " << what;
            EXPECT_NEAR(node->coords.y, y, 3e-6) << i << " " << what;
            EXPECT_NEAR(node->coords.z, z, 3e-6) << i << " " << what;
        };
        expectAt(b.branchFootSection.At(i, 0), a, y0 + hIn, ri * cs, "foot inside");
        expectAt(b.branchFootSection.At(i, 2 * b.B), a + t * sn, y0 + hOut, ri * cs + t * cs, "foot outside");
        expectAt(b.holeFaceSection.At(i, 2 * b.A), a, y0, ri * cs, "hole top");
        const double theta = std::atan2(y0, a);
        expectAt(b.holeFaceSection.At(i, 0), Ri * std::cos(theta), Ri * std::sin(theta), ri * cs, "hole bottom");
        // The branch end: the bore and the outer surface at L = R + 4 r.
        expectAt(b.branchEndSection.At(i, 0), ri * sn, R + 4 * r, ri * cs, "end inside");
        expectAt(b.branchEndSection.At(i, 2 * b.B), r * sn, R + 4 * r, r * cs, "end outside");
    }
}

// The pad edge weld's fan: layer k of m moves every node of the strip's
// outer surface k / m of the way to the pad's edge line, the root shared by
// all; the mid layers lie half-way between.
TEST(WeldedSolidTee, PadEdgeWeldLayersTurnAboutTheRoot)
{
    for (const int layers : {3, 1}) {
        SCOPED_TRACE(layers);
        TBuilt built = Build([&](TOrvTroinik& t) { TW1(t, layers, 1); }, 0, nullptr, TWeldedSolidTeeBuilder::StageWelds);
        const TWeldedSolidTeeBuilder& b = *built.b;
        const CGridModel& m = *built.model;
        const int fan = layers > 1 ? layers : 2;
        const auto nodeAt = [&](const CVector3D& p) {
            for (const CGridNode* node : m.nodes)
                if ((node->coords - p).Length() < 2e-6f)
                    return true;
            return false;
        };
        for (int i = 0; i <= 2 * b.N; i += 2)
            for (int j = 1; j <= 2 * b.C; ++j)
                for (int half = 1; half < 2 * fan; ++half) {
                    if (half % 2 == 1 && j % 2 == 1)
                        continue;
                    const CVector3D& from = b.toeStripSurface.At(i, j)->coords;
                    const CVector3D& to = b.padEdgeFace.At(i, j)->coords;
                    const CVector3D p = from + (to - from) * (static_cast<float>(half) / static_cast<float>(2 * fan));
                    EXPECT_TRUE(nodeAt(p)) << "row " << i << " column " << j << " half layer " << half;
                }
    }
}
