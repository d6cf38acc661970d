// The reducer's three shell models through the mesh check: counts, edges
// shared by two elements with the open ones only at the ends and the cut
// planes, the two points of every node a wall apart, materials, sections,
// the unit load variants and the supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "BaseFE.h"
#include "BeamFE.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "CalculixRun.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "OrvPipe.h"
#include "OrvReducer.h"
#include "ProgressCallback.h"
#include "SPFE.h"

namespace {
enum Form { Quarter, Full, TwoSurface };

CGridModel* Build(TOrvReducer& r, Form form, int variant)
{
    switch (form) {
    case Quarter:
        return r.BuildQuarterShellModel(variant);
    case Full:
        return r.BuildFullShellModel();
    default:
        return r.BuildFullTwoSurfaceShellModel(0);
    }
}

// The open edges lie on the two free ends (y = 0 and the far end) or, in a
// quarter model, on the planes x = 0 and z = 0.
void ExpectOpenEdgesOnlyAtEndsAndCuts(const CGridModel& model, const TMeshReport& r, double yEnd, bool quarter)
{
    int ends = 0, cuts = 0;
    for (const auto& [a, b] : r.shellBoundary) {
        const CVector3D p = model.GetNode(a)->coords, q = model.GetNode(b)->coords;
        const auto both = [&](auto f) { return f(p) && f(q); };
        if (both([](const CVector3D& v) { return std::fabs(v.y) < 1e-5f; }) ||
            both([&](const CVector3D& v) { return std::fabs(v.y - yEnd) < 1e-4f; }))
            ++ends;
        else if (quarter && (both([](const CVector3D& v) { return std::fabs(v.x) < 1e-5f; }) ||
                             both([](const CVector3D& v) { return std::fabs(v.z) < 1e-5f; })))
            ++cuts;
        else
            ADD_FAILURE() << "open edge " << a << " " << b;
    }
    EXPECT_GT(ends, 0);
    EXPECT_EQ(quarter, cuts > 0);
}
} // namespace

TEST(ReducerShellMesh, CountsEdgesAndWallOfTheThreeModels)
{
    struct Case {
        const char* name;
        Form form;
        std::uint8_t section;
        int nodes, elements;
    };
    // 53 rows: 54 rings of 128 (33) nodes and 53 rows of 64 (17) mid-row nodes.
    const Case cases[] = {
        {"quarter", Quarter, 0, 2683, 848},
        {"quarter, sections", Quarter, 1, 2683, 848},
        {"full", Full, 0, 10304, 3392},
        {"full, sections", Full, 1, 10304, 3392},
        {"two surfaces", TwoSurface, 1, 10304, 3392},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvReducer reducer;
        reducer.AutoMesh = 1;
        reducer.ShellSection = c.section;
        std::unique_ptr<CGridModel> model(Build(reducer, c.form, 0));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.form == Quarter ? 0 : 1, reducer.FullLoading);
        const TMeshReport r = CheckMesh(*model);
        EXPECT_EQ(c.nodes, r.nodes);
        EXPECT_EQ(c.elements, r.elements);
        EXPECT_EQ(0, r.unused);
        EXPECT_EQ(0, r.overSharedEdges);
        EXPECT_GT(r.minJacobian, 0.0);
        const double yEnd = 2.0 * 0.325 + 0.5 + 2.0 * 0.108;
        ExpectOpenEdgesOnlyAtEndsAndCuts(*model, r, yEnd, c.form == Quarter);
        // Both points of a node: one when the section carries the wall,
        // else a wall apart (a junction's mitre a little more).
        const bool mid = c.section != 0 && c.form != TwoSurface;
        const double t = std::tan(0.5 * std::atan((0.1625 - 0.054) / 0.5));
        for (int n = 1; n <= r.nodes; ++n) {
            const CGridNode* node = model->GetNode(n);
            const double gap = mid ? 0.0 : (node->secondPosition - node->coords).Length();
            if (mid) {
                EXPECT_EQ(node->coords.x, node->secondPosition.x) << n;
                continue;
            }
            ASSERT_GE(gap, 0.007 * 0.999) << n;
            ASSERT_LE(gap, 0.007 * std::sqrt(1.0 + t * t) * 1.001) << n;
        }
        const CElementType* type = model->GetElementType(1);
        EXPECT_EQ(8845, type->code);
        EXPECT_EQ(c.form != TwoSurface && c.section == 0 ? 1 : 0, type->KEYOPT);
        // The quarter model lists the wall's section; the full one leaves
        // it to the material.
        EXPECT_EQ(c.form == Quarter && c.section != 0 ? 1 : 0, model->sections.GetCount());
        EXPECT_EQ(c.form == Full && c.section != 0, model->GetMaterial(1)->GetOwnSection() != nullptr);
        // The free ends' two rows each side are left out of the results.
        EXPECT_EQ(0, model->GetElement(1)->flags);
        EXPECT_EQ(1, model->GetElement(r.elements / 2)->flags);
        EXPECT_EQ(0, model->GetElement(r.elements)->flags);
    }
}

TEST(ReducerShellMesh, UnitLoadsAndSupportsOfTheFullModels)
{
    TOrvReducer reducer;
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = 2;
    reducer.ModelLoad.TempT = 80.0f;
    std::unique_ptr<CGridModel> model(reducer.BuildFullTwoSurfaceShellModel(0));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(6, model->loadVariants.GetCount());
    const int kinds[6][4] = {{2, 3, 0, 0}, {0, 0, 0, 2}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}};
    for (int v = 0; v < 6; ++v)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(kinds[v][k], model->GetLoadVariant(v + 1)->loadKinds[k]) << v << " " << k;
    EXPECT_EQ(-1, model->outputMode.KDSP);
    const double D1 = 0.325, s1 = 0.007, A = 3.141592653589793 * s1 * (D1 - s1);
    const double W = 3.141592653589793 / 32.0 * D1 * D1 * D1 * (1.0 - std::pow((D1 - 2.0 * s1) / D1, 4));
    // The cap thrust over the bore, Lamé's.
    const double Ri = 0.5 * D1 - s1;
    // The first ring: 16 nodes from node 1; phi = 0 is node 1, pi/2 node 5.
    for (int n = 1; n <= 16; ++n) {
        const CGridNode* node = model->GetNode(n);
        ASSERT_NE(nullptr, node->FindStressLoad(1)) << n;
        EXPECT_NEAR(-3.141592653589793 * Ri * Ri / A, node->FindStressLoad(1)->values[1], 1e-3);
        EXPECT_NEAR(-1.0 / A, node->FindStressLoad(3)->values[1], 1e-6 / A);
        EXPECT_EQ(1, node->FindStressLoad(6)->signFlag);
        EXPECT_NEAR(1.0 / (2.0 * W), node->FindStressLoad(6)->values[0], 1e-6 / W);
        EXPECT_EQ(6, node->FindStressLoad(4)->codeIndex);
    }
    EXPECT_NEAR(-1.0 / W, model->GetNode(5)->FindStressLoad(4)->values[1], 1e-4 / W);
    EXPECT_NEAR(1.0 / W, model->GetNode(1)->FindStressLoad(5)->values[1], 1e-4 / W);
    EXPECT_EQ(nullptr, model->GetNode(17)->FindStressLoad(1)) << "only the first ring is loaded";
    const float* pair = model->GetElement(1)->FindTemperature(2);
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(80.0f, pair[0]);
    EXPECT_EQ(79.0f, pair[1]);
    ASSERT_NE(nullptr, model->GetElement(1)->FindFacePressure(1, 1));
    // The last ring is held in all six, nothing else.
    const int count = model->nodes.GetCount();
    for (int n = 1; n <= count; ++n) {
        const bool last = std::fabs(model->GetNode(n)->coords.y - (2.0 * 0.325 + 0.5 + 2.0 * 0.108)) < 1e-4;
        const CNodeDofValues* held = model->GetNode(n)->constraints;
        ASSERT_EQ(last, held != nullptr) << n;
        if (!last)
            continue;
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(0.0f, held->values[d]);
    }
}

TEST(ReducerShellMesh, TheQuarterModelsVariantsCutPlanesAndMends)
{
    struct Case {
        int variant;
        int loadVariants;
        int xHeld[3], zHeld[3]; // 0-based DOFs held on x = 0 and z = 0
        int lastHeld[2];
    };
    const Case cases[] = {
        {0, 3, {0, 4, 5}, {2, 3, 4}, {1, -1}},
        {1, 1, {0, 4, 5}, {0, 1, 5}, {1, 2}},
        {2, 1, {1, 2, 3}, {2, 3, 4}, {0, 1}},
        {3, 1, {1, 2, 3}, {0, 1, 5}, {0, 2}},
    };
    const double yEnd = 2.0 * 0.325 + 0.5 + 2.0 * 0.108;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 2;
        reducer.StiffenedEnds = 1;
        std::unique_ptr<CGridModel> model(reducer.BuildQuarterShellModel(c.variant));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.loadVariants, model->loadVariants.GetCount());
        EXPECT_EQ(-1, model->outputMode.KDSP);
        ASSERT_EQ(2, model->materials.GetCount());
        EXPECT_EQ(2, model->GetElement(1)->materialNumber) << "the free end's row is stiffened";
        EXPECT_EQ(1, model->GetElement(3)->materialNumber);
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CGridNode* node = model->GetNode(n);
            const bool onX = std::fabs(node->coords.x) < 1e-5f, onZ = std::fabs(node->coords.z) < 1e-5f;
            const bool last = std::fabs(node->coords.y - yEnd) < 1e-4;
            bool want[6] = {};
            if (onX)
                for (const int d : c.xHeld)
                    want[d] = true;
            if (onZ)
                for (const int d : c.zHeld)
                    want[d] = true;
            if (last) {
                for (const int d : c.lastHeld)
                    if (d >= 0)
                        want[d] = true;
            }
            for (int d = 0; d < 6; ++d) {
                const bool held = node->constraints != nullptr && node->constraints->values[d] == 0.0f;
                ASSERT_EQ(want[d], held) << "node " << n << " dof " << d;
            }
        }
    }
    // The heat-conduction model: no loads, no supports, free cut planes.
    TOrvReducer heat;
    std::unique_ptr<CGridModel> model(heat.BuildQuarterShellModel(-1));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, model->loadVariants.GetCount());
    for (int n = 1; n <= model->nodes.GetCount(); ++n)
        ASSERT_EQ(nullptr, model->GetNode(n)->constraints) << n;

    struct Bad {
        const char* name;
        float ratio, factor;
        int divisions;
    };
    for (const Bad b : {Bad{"ratio 0", 0.0f, 0.2f, 4}, Bad{"factor 0", 1.2f, 0.0f, 4}, Bad{"factor < 0", 1.2f, -1.0f, 4},
                        Bad{"no divisions", 1.2f, 0.2f, 0}}) {
        SCOPED_TRACE(b.name);
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.GrowthRatio = b.ratio;
        reducer.ElementSizeFactor = b.factor;
        reducer.CircumferentialDivisions = b.divisions;
        EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildQuarterShellModel(0)));
        EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildFullShellModel()));
    }
    // A ratio of 1 takes the rule's limit: rows of the finest length.
    TOrvReducer even;
    even.AutoMesh = 0;
    even.GrowthRatio = 1.0f;
    even.ElementSizeFactor = 0.5f;
    even.CircumferentialDivisions = 2;
    model.reset(even.BuildFullShellModel());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, CheckMesh(*model).overSharedEdges);
}

// The rings of the quarter model at phi = 0 against the zones' closed
// forms: the junctions with their mitres, the finest rows next to them, the
// cone's inner points a wall away along the normal with equal walls, the
// small end 2 D2 on. The stiffened copy is k times as stiff, a quarter darker.
TEST(ReducerShellMesh, TheRingsMeetTheJunctionsAndTheConeIsAWallThick)
{
    TOrvReducer reducer;
    reducer.AutoMesh = 1;
    reducer.StiffenedEnds = 1;
    reducer.WallMaterial.colour = 0x80c0ff;
    reducer.ShellSection = 0; // both points of each node kept
    std::unique_ptr<CGridModel> model(reducer.BuildQuarterShellModel(0));
    ASSERT_NE(nullptr, model);
    // The first ring's 33 nodes, then per row 33 ring nodes and 17 mid-row
    // nodes: the ring node at phi = 0 of ring k opens its row.
    const auto ring = [&](int k) -> const CGridNode& { return *model->GetNode(k == 0 ? 1 : 33 + (k - 1) * 50 + 1); };
    const double D1 = 0.325, R1 = 0.1625, D2 = 0.108, R2 = 0.054, s = 0.007, L = 0.5;
    const double alpha = std::atan((R1 - R2) / L), cut = s * std::tan(alpha / 2.0);
    const double a1 = 0.2 * std::sqrt(R1 * s), a3 = 0.2 * std::sqrt(R2 * s);
    EXPECT_NEAR(2.0 * D1, ring(16).secondPosition.y, 1e-5);
    EXPECT_NEAR(2.0 * D1 - cut, ring(16).coords.y, 1e-5);
    EXPECT_NEAR(a1, ring(16).coords.y - ring(15).coords.y, 1e-6);
    for (int k = 17; k < 40; ++k) {
        SCOPED_TRACE(k);
        const CVector3D inner = ring(k).coords, outer = ring(k).secondPosition;
        const double dx = outer.x - inner.x, dy = outer.y - inner.y;
        EXPECT_NEAR(s, std::hypot(dx, dy), 1e-6);
        EXPECT_NEAR(0.0, -std::sin(alpha) * dx + std::cos(alpha) * dy, 1e-6);
        EXPECT_NEAR(R1 - (R1 - R2) * (outer.y - 2.0 * D1) / L, outer.x, 1e-6);
    }
    EXPECT_NEAR(2.0 * D1 + L, ring(40).secondPosition.y, 1e-5);
    EXPECT_NEAR(2.0 * D1 + L - cut, ring(40).coords.y, 1e-5);
    EXPECT_NEAR(R2 - s, ring(40).coords.x, 1e-6);
    EXPECT_NEAR(a3, ring(41).secondPosition.y - ring(40).secondPosition.y, 1e-6);
    for (const CVector3D& end : {ring(53).coords, ring(53).secondPosition})
        EXPECT_NEAR(2.0 * D1 + L + 2.0 * D2, end.y, 1e-5);

    ASSERT_EQ(2, model->materials.GetCount());
    const auto* wall = static_cast<const CMaterialIso*>(model->GetMaterial(1));
    const auto* stiff = static_cast<const CMaterialIso*>(model->GetMaterial(2));
    EXPECT_FLOAT_EQ(reducer.StiffeningFactor * wall->properties[CMaterialIso::E], stiff->properties[CMaterialIso::E]);
    for (int shift : {0, 8, 16}) {
        const int w = (static_cast<std::uint32_t>(wall->colour) >> shift) & 0xff;
        const int d = (static_cast<std::uint32_t>(stiff->colour) >> shift) & 0xff;
        EXPECT_NEAR(0.75 * w, d, 1.0) << shift;
    }
}

// With walls of their own each row's section is the wall it lies in: s1
// along the large pipe, s2 along the small one, in the cone the mean of its
// two rings' walls, each ring's wall being the distance of its inner point
// from its outer one; the end rows keep the stiffened copy of the wall
// whatever section they carry. The two-surface model lists a stiffened copy
// of the layer that no element names, so the stiffened wall is material 3.
TEST(ReducerShellMesh, EachRowsWallAndTheStiffenedCopies)
{
    const double s1 = 0.007, s2 = 0.005, D1 = 0.325, L = 0.5, yEnd = 2.0 * D1 + L + 2.0 * 0.108;
    const double R1 = 0.5 * D1, R2 = 0.5 * 0.108;
    const double alpha = std::atan((R1 - R2) / L), t = std::tan(alpha / 2.0);
    const double beta = std::atan(((R1 - s1) - (R2 - s2)) / (L + (s1 - s2) * t));
    const double gamma = 0.5 * (alpha + beta);
    for (const Form form : {Quarter, Full}) {
        SCOPED_TRACE(form);
        TOrvReducer reducer;
        reducer.AutoMesh = 1;
        reducer.ShellSection = 1;
        reducer.StiffenedEnds = 1;
        reducer.WallThickness2 = static_cast<float>(s2);
        std::unique_ptr<CGridModel> model(Build(reducer, form, 0));
        ASSERT_NE(nullptr, model);
        // The same mesh without sections keeps each node's inner and outer
        // point, so a ring's place on the cone and its wall can be read.
        reducer.ShellSection = 0;
        std::unique_ptr<CGridModel> points(Build(reducer, form, 0));
        ASSERT_NE(nullptr, points);
        ASSERT_EQ(model->elements.GetCount(), points->elements.GetCount());
        // The wall across the ring of the node: s1 at the large junction,
        // s2 at the small one, between them the cone's distance e = cos g * d
        // with the inner point checked where the outer one puts it.
        const auto ringWall = [&](const CGridNode* node) {
            const CVector3D outer = node->secondPosition, inner = node->coords;
            const double c = outer.y - 2.0 * D1;
            if (c < 1e-4)
                return s1;
            if (c > L - 1e-4)
                return s2;
            const double r = std::hypot(double(outer.x), double(outer.z));
            EXPECT_NEAR(R1 - c * (R1 - R2) / L, r, 1e-6);
            const double d = r - ((R2 - s2) + (L - s2 * t - c) * std::tan(beta));
            const double e = std::cos(gamma) * d;
            EXPECT_NEAR(r - std::cos(gamma) * e, std::hypot(double(inner.x), double(inner.z)), 1e-6);
            EXPECT_NEAR(2.0 * D1 + c - std::sin(gamma) * e, inner.y, 1e-6);
            return e;
        };
        const double E = reducer.WallMaterial.properties[CMaterialIso::E];
        int large = 0, small = 0, cone = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            double yMin = 1e9, yMax = -1e9;
            for (int m = 0; m < element->GetNodeCount(); ++m) {
                const CGridNode* n = element->nodePointers[static_cast<std::size_t>(m)];
                ASSERT_NE(nullptr, n) << e;
                yMin = std::min(yMin, double(n->coords.y));
                yMax = std::max(yMax, double(n->coords.y));
            }
            const auto* material = static_cast<const CMaterialIso*>(element->GetMaterial());
            const CGridSection* section = form == Quarter ? element->GetSection() : material->GetOwnSection();
            ASSERT_NE(nullptr, section) << e;
            const double thick = section->data[CGridSection::THICK];
            const bool endRow = yMin < 1e-5 || yMax > yEnd - 1e-4;
            EXPECT_FLOAT_EQ(static_cast<float>(endRow ? reducer.StiffeningFactor * E : E),
                            material->properties[CMaterialIso::E]) << e;
            if (yMax < 2.0 * D1 - 0.01) {
                EXPECT_NEAR(s1, thick, 1e-7) << e;
                ++large;
            } else if (yMin > 2.0 * D1 + L + 0.01) {
                EXPECT_NEAR(s2, thick, 1e-7) << e;
                ++small;
            } else {
                EXPECT_GT(thick, s2 - 1e-7) << e;
                EXPECT_LT(thick, s1 + 1e-7) << e;
                // The first two nodes are the previous ring's and the new
                // ring's at one position.
                const CBaseFE* twin = points->GetElement(e);
                const double wall = 0.5 * (ringWall(twin->nodePointers[0]) + ringWall(twin->nodePointers[1]));
                EXPECT_NEAR(wall, thick, 2e-7) << e;
                ++cone;
            }
        }
        EXPECT_GT(large, 0);
        EXPECT_GT(small, 0);
        EXPECT_GT(cone, 0);
    }

    TOrvReducer reducer;
    reducer.AutoMesh = 1;
    reducer.HasExtraLayer = 1;
    reducer.StiffenedEnds = 1;
    reducer.LayerMaterial.properties[CMaterialIso::E] = 150000.0f;
    std::unique_ptr<CGridModel> model(reducer.BuildFullTwoSurfaceShellModel(0));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(3, model->materials.GetCount());
    const auto* layer = static_cast<const CMaterialIso*>(model->GetMaterial(2));
    const auto* stiff = static_cast<const CMaterialIso*>(model->GetMaterial(3));
    EXPECT_FLOAT_EQ(reducer.StiffeningFactor * 150000.0f, layer->properties[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(reducer.StiffeningFactor * reducer.WallMaterial.properties[CMaterialIso::E],
                    stiff->properties[CMaterialIso::E]);
    EXPECT_EQ(stiff, model->GetElement(1)->GetMaterial());
    EXPECT_EQ(stiff, model->GetElement(model->elements.GetCount())->GetMaterial());
    EXPECT_EQ(model->GetMaterial(1), model->GetElement(model->elements.GetCount() / 2)->GetMaterial());
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        ASSERT_NE(layer, model->GetElement(e)->GetMaterial()) << e;
}

TEST(ReducerShellMesh, GmshReadsTheShellModels)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-shell-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Form form : {Quarter, Full, TwoSurface}) {
        SCOPED_TRACE(form);
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 3;
        std::unique_ptr<CGridModel> model(Build(reducer, form, 0));
        ASSERT_NE(nullptr, model);
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_NE(std::string::npos, log.find(std::to_string(model->elements.GetCount()) + " elements")) << log;
    }
    std::filesystem::remove_all(dir);
}

// A user who stops the numbering gets no model from any of the builders.
TEST(ReducerShellMesh, EveryBuilderAnswersNoModelWhenTheNumberingIsStopped)
{
    struct Stop {
        Stop() { ProgressCallback = [](const char*, const char*, std::int32_t, std::int32_t) { return 0; }; }
        ~Stop() { ProgressCallback = nullptr; }
    };
    const Stop stop;
    TOrvReducer reducer;
    reducer.ModelForm = 2;
    TOrvPipe pipe;
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildQuarterShellModel(0)));
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildFullShellModel()));
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildFullTwoSurfaceShellModel(0)));
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildSolidModel(0, nullptr)));
    EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(pipe.BuildSolidModel(nullptr)));
    EXPECT_FALSE(reducer.RebuildModels());
    EXPECT_TRUE(reducer.GetModels().empty());
}

// The eight-node shell alone, its nodes' two points a wall apart on a curved
// patch: Gmsh reads it, and CalculiX solves it with that nodal thickness.
TEST(MeshCheckerKinds, TheEightNodeShellOnOneElement)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-shell-kind-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    CGridModel model;
    auto* type = new CNodeType(&model);
    model.AddNodeType(type);
    auto* material = new CMaterialIso;
    material->properties[CMaterialIso::E] = 200000.0f;
    material->properties[CMaterialIso::NU] = 0.3f;
    model.AddMaterial(material);
    auto* e = new CSPFE_8_4;
    // Corners, then the sides' midpoints, round a patch of a cylinder of
    // radius 1 about y: (angle, y) of each node.
    const double at[8][2] = {{0, 0}, {0, 1}, {0.4, 1}, {0.4, 0}, {0, 0.5}, {0.2, 1}, {0.4, 0.5}, {0.2, 0}};
    for (int m = 0; m < 8; ++m) {
        auto* node = new CGridNode(&model);
        const float c = static_cast<float>(std::cos(at[m][0])), s = static_cast<float>(std::sin(at[m][0]));
        const float y = static_cast<float>(at[m][1]);
        node->SetCoords(0.99f * c, y, 0.99f * s);
        node->SetAltCoords(1.01f * c, y, 1.01f * s);
        node->SetNodeType(type);
        model.AddNode(node);
        e->nodeNumbers[static_cast<std::size_t>(m)] = node->GetPosition();
        if (at[m][1] == 0.0)
            for (int d = 1; d <= 6; ++d)
                node->GetOrAddConstraints()->SetValue(d, 0.0f);
    }
    e->SetMaterial(material);
    model.AddElement(e);
    ASSERT_TRUE(model.LinkAndNumber());
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(4u, r.shellBoundary.size());
    if (std::system("command -v gmsh > /dev/null 2>&1") == 0) {
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(model), minJ, log)) << log;
    }
    if (std::system("command -v ccx > /dev/null 2>&1") == 0) {
        std::string deck = WriteCalculixMesh(model, 200000.0, 0.3);
        const std::size_t at = deck.find("*NODAL THICKNESS\n1, ");
        ASSERT_NE(std::string::npos, at) << deck;
        EXPECT_NEAR(0.02, std::atof(deck.c_str() + at + 20), 1e-6) << deck;
        deck += "*STEP\n*STATIC\n*CLOAD\n2, 2, 1.\n3, 2, 1.\n6, 2, 2.\n*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        EXPECT_TRUE(RunCalculix(dir, "shell", deck));
    }
    std::filesystem::remove_all(dir);
}

// The six-node shell alone, a triangle of a cylinder patch: the check sees
// its three open sides, Gmsh reads it as type 9 with a positive Jacobian,
// and CalculiX solves it as S6 of the nodes' wall, the pulled corner moving
// along the pull.
TEST(MeshCheckerKinds, TheSixNodeShellOnOneElement)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-shell6-kind-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    CGridModel model;
    auto* type = new CNodeType(&model);
    model.AddNodeType(type);
    auto* material = new CMaterialIso;
    material->properties[CMaterialIso::E] = 200000.0f;
    material->properties[CMaterialIso::NU] = 0.3f;
    model.AddMaterial(material);
    auto* e = new CSPFE_6_3;
    // Corners, then the midpoints of sides 1-2, 2-3 and 3-1: (angle, y).
    const double at[6][2] = {{0, 0}, {0, 1}, {0.4, 0}, {0, 0.5}, {0.2, 0.5}, {0.2, 0}};
    for (int m = 0; m < 6; ++m) {
        auto* node = new CGridNode(&model);
        const float c = static_cast<float>(std::cos(at[m][0])), s = static_cast<float>(std::sin(at[m][0]));
        const float y = static_cast<float>(at[m][1]);
        node->SetCoords(0.99f * c, y, 0.99f * s);
        node->SetAltCoords(1.01f * c, y, 1.01f * s);
        node->SetNodeType(type);
        model.AddNode(node);
        e->nodeNumbers[static_cast<std::size_t>(m)] = node->GetPosition();
        if (at[m][1] == 0.0)
            for (int d = 1; d <= 6; ++d)
                node->GetOrAddConstraints()->SetValue(d, 0.0f);
    }
    e->SetMaterial(material);
    model.AddElement(e);
    ASSERT_TRUE(model.LinkAndNumber());
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(3u, r.shellBoundary.size());
    if (std::system("command -v gmsh > /dev/null 2>&1") == 0) {
        double minJ = 0.0;
        std::string log;
        const std::string msh = WriteGmsh(model);
        EXPECT_NE(std::string::npos, msh.find("\n1 9 2 1 1 1 2 3 4 5 6\n")) << msh;
        EXPECT_TRUE(GmshAccepts(dir, msh, minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    if (std::system("command -v ccx > /dev/null 2>&1") == 0) {
        std::string deck = WriteCalculixMesh(model, 200000.0, 0.3);
        EXPECT_NE(std::string::npos, deck.find("*ELEMENT, TYPE=S6, ELSET=ESHELL\n1, 1, 2, 3, 4, 5, 6\n")) << deck;
        const std::size_t at = deck.find("*NODAL THICKNESS\n1, ");
        EXPECT_NE(std::string::npos, at) << deck;
        if (at != std::string::npos) {
            EXPECT_NEAR(0.02, std::atof(deck.c_str() + at + 20), 1e-6) << deck;
        }
        deck += "*STEP\n*STATIC\n*CLOAD\n2, 2, 1.\n*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        // The pulled corner moves along the pull.
        EXPECT_TRUE(RunCalculix(dir, "shell6", deck));
        std::ifstream dat(dir / "shell6.dat");
        std::string line;
        double pulled = 0.0;
        while (std::getline(dat, line)) {
            std::istringstream in(line);
            int n = 0;
            double u[3];
            if (in >> n >> u[0] >> u[1] >> u[2] && n == 2)
                pulled = u[1];
        }
        EXPECT_GT(pulled, 0.0);
    }
    std::filesystem::remove_all(dir);
}

// A beam alone, of a tube and of a solid circle: the check takes its half
// length for its Jacobian, Gmsh reads it as a line, and CalculiX's B32R
// under the circular section, clamped at one end, stretches by F L / (E A)
// and bends by M L^2 / (2 E I) at the other (CalculiX expands the section
// into one brick across, some 7% stiffer in bending).
TEST(MeshCheckerKinds, TheBeamOnOneElement)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-beam-kind-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        std::int32_t kind;
        float R, S;
        const char* line;
    };
    for (const Case c : {Case{CGridSection::kTube, 0.05f, 0.005f, "SECTION=PIPE\n0.05, 0.005\n0, 1, 0\n"},
                         Case{CGridSection::kSolid, 0.05f, 0.0f, "SECTION=CIRC\n0.1, 0.1\n0, 1, 0\n"}}) {
        SCOPED_TRACE(c.line);
        CGridModel model;
        auto* type = new CNodeType(&model);
        type->digits[0] = 6;
        model.AddNodeType(type);
        auto* material = new CMaterialIso;
        material->properties[CMaterialIso::E] = 200000.0f;
        material->properties[CMaterialIso::NU] = 0.3f;
        model.AddMaterial(material);
        auto* section = new CGridSection(c.kind);
        section->data[CGridSection::R] = c.R;
        section->data[CGridSection::S] = c.S;
        model.AddSection(section);
        const double L = 2.0;
        auto* beam = new CBeamFE;
        for (int m = 0; m < 2; ++m) {
            auto* node = new CGridNode(&model);
            node->SetCoords(static_cast<float>(m * L), 0.0f, 0.0f);
            node->SetNodeType(type);
            model.AddNode(node);
            beam->nodeNumbers[static_cast<std::size_t>(m)] = node->GetPosition();
            if (m == 0)
                for (int d = 1; d <= 6; ++d)
                    node->GetOrAddConstraints()->SetValue(d, 0.0f);
        }
        beam->SetMaterial(material);
        beam->SetSection(section);
        model.AddElement(beam);
        ASSERT_TRUE(model.LinkAndNumber());
        const TMeshReport r = CheckMesh(model);
        EXPECT_NEAR(0.5 * L, r.minJacobian, 1e-6);
        EXPECT_EQ(0, r.unused);
        if (std::system("command -v gmsh > /dev/null 2>&1") == 0) {
            double minJ = 0.0;
            std::string log;
            const std::string msh = WriteGmsh(model);
            EXPECT_NE(std::string::npos, msh.find("\n1 1 2 1 1 1 2\n")) << msh;
            EXPECT_TRUE(GmshAccepts(dir, msh, minJ, log)) << log;
        }
        if (std::system("command -v ccx > /dev/null 2>&1") != 0)
            continue;
        std::string deck = WriteCalculixMesh(model, 200000.0, 0.3);
        EXPECT_NE(std::string::npos, deck.find(c.line)) << deck;
        const double F = 1.0, M = 0.01;
        deck += "*STEP\n*STATIC\n*CLOAD\n2, 1, " + std::to_string(F) + "\n2, 5, " + std::to_string(M) +
                "\n*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        if (!RunCalculix(dir, "beam", deck))
            continue; // the run's log is the failure
        std::ifstream dat(dir / "beam.dat");
        std::string line;
        double tip[3] = {0.0, 0.0, 0.0};
        while (std::getline(dat, line)) {
            std::istringstream in(line);
            int n = 0;
            double u[3];
            if (in >> n >> u[0] >> u[1] >> u[2] && n == 2)
                std::copy(u, u + 3, tip);
        }
        const double ro = c.R, ri = c.R - c.S, pi = 3.141592653589793;
        const double A = pi * (ro * ro - ri * ri), I = pi / 4.0 * (std::pow(ro, 4) - std::pow(ri, 4));
        const double stretch = F * L / (200000.0 * A), bend = -M * L * L / (2.0 * 200000.0 * I);
        EXPECT_NEAR(stretch, tip[0], 0.01 * stretch);
        EXPECT_NEAR(bend, tip[2], 0.1 * std::fabs(bend));
        EXPECT_LT(std::fabs(tip[1]), 1e-3 * std::fabs(bend));
    }
    std::filesystem::remove_all(dir);
}
