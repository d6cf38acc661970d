// The pipe's and the reducer's solid models through the mesh check: counts
// of the default settings and their variants, cut-plane conditions, loads,
// the settings that give no model, and Gmsh reading the meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

#include "BaseFE.h"
#include "CalculixRun.h"
#include "IPFE.h"
#include "NodeType.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvPipe.h"
#include "OrvReducer.h"

namespace {
// Takes the expected counts and treats the rest as fixed rules for a sound mesh: no inverted
// element, no coincident or unused nodes, no face shared too often. Having boundary faces and no
// open edges together means the outer skin exists and closes. These are EXPECT checks, so one run
// reports each broken rule.
void ExpectSound(const CGridModel& model, int nodes, int elements)
{
    const TMeshReport r = CheckMesh(model);
    EXPECT_EQ(nodes, r.nodes);
    EXPECT_EQ(elements, r.elements);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_GT(r.boundaryFaces, 0);
    EXPECT_EQ(0, r.openEdges);
}

// The dof is 0-based here, whereas SetValue counts from 1. Held means fixed at exactly zero: a
// node without a constraints record, a free direction marked FLT_MAX or a prescribed 300 degrees
// all answer false.
bool Held(const CGridModel& model, int n, int dof)
{
    const CNodeDofValues* c = model.GetNode(n)->constraints;
    return c != nullptr && c->values[dof] == 0.0f;
}

// Counts the elements whose pressure record in load variant 1 on the given face matches the value.
// The tolerance is relative, one part in a million, so an expected value of 0 matches exact zeros
// only; elements without a record are not counted.
int FacePressures(const CGridModel& model, int face, float value)
{
    int count = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        if (const CFacePressure* p = model.GetElement(e)->FindFacePressure(1, face))
            count += std::fabs(p->value - value) <= 1e-6f * std::fabs(value) ? 1 : 0;
    return count;
}
} // namespace

TEST(PipeSolidMesh, CountsAndConditionsOfTheQuarterPipe)
{
    struct Case {
        int form, divisions;
        bool autoMesh;
        int nodes, elements;
    };
    // 20-node: 283 nodes a face, 102 a mid-plane; 16-node: 198 and 102.
    // AutoMesh takes 16 divisions whatever the setting holds; without it 8
    // divisions give 9 x 11 + 8 x 6 nodes a face and 9 x 6 a mid-plane.
    for (const Case c : {Case{2, 7, true, 12603, 2560}, Case{1, 7, true, 9798, 2560},
                         Case{2, 8, false, 147 + 32 * (147 + 54), 8 * 5 * 32}}) {
        SCOPED_TRACE(std::to_string(c.form) + (c.autoMesh ? " auto" : " set"));
        // Both automatic cases set 7 divisions, so a builder that used the setting instead of its
        // own 16 would miss the expected counts.
        const int Nc = c.autoMesh ? 16 : c.divisions;
        TOrvPipe pipe;
        pipe.ModelForm = c.form;
        pipe.AutoMesh = c.autoMesh ? 1 : 0;
        pipe.CircumferentialDivisions = c.divisions;
        pipe.ModelLoad.Pressure = 10.0f;
        // The builder hands back a raw pointer that the caller owns; the unique_ptr frees it at
        // the end of each case.
        std::unique_ptr<CGridModel> model(pipe.BuildSolidModel(&pipe.ModelLoad));
        ASSERT_NE(nullptr, model);
        ExpectSound(*model, c.nodes, c.elements);
        EXPECT_EQ(1, pipe.FullLoading);
        EXPECT_EQ(1, pipe.CalcOptions.DirectLoadFlag);
        ASSERT_EQ(1, model->loadVariants.GetCount());
        EXPECT_EQ(2, model->GetLoadVariant(1)->loadKinds[0]);
        // The end cap carries the pressure on the bore's area as tension over the ring's area,
        // hence the minus sign: 10 x 0.1495^2 / (0.1625^2 - 0.1495^2) gives about -55.1.
        const double Ro = 0.1625, Ri = Ro - 0.013;
        const float cap = static_cast<float>(-10.0 * Ri * Ri / (Ro * Ro - Ri * Ri));
        // One inner element for each division and axial layer, 16 x 32 = 512 with 16 divisions;
        // the cap is on one end only, five wall layers by 16 divisions = 80 elements.
        EXPECT_EQ(Nc * 32, FacePressures(*model, 1, 10.0f));
        EXPECT_EQ(Nc * 5, FacePressures(*model, 5, cap));
        // The near face row by row: row 1 starts at the inner radius a half
        // step round, the last row ends on the y axis outside; the far end
        // lies four outer radii on.
        const int q = c.form == 2 ? 2 : 1;
        // V is the number of node steps through the wall. The 20-node brick has a mid-side node
        // there, so five layers make 10 steps; the 16-node brick has none and makes 5. Row 0
        // therefore takes nodes 1 to V + 1, and row 1 starts at V + 2.
        const int V = 5 * q;
        // Rows lie half an element apart, so row 1 holds mid-side nodes: 90 / 32 = 2.8125 degrees
        // with 16 divisions.
        const double half = 3.141592653589793 / 2.0 / (2 * Nc);
        const CVector3D row1 = model->GetNode(V + 2)->coords;
        EXPECT_NEAR(Ri * std::cos(half), row1.x, 1e-6);
        EXPECT_NEAR(Ri * std::sin(half), row1.y, 1e-6);
        EXPECT_EQ(0.0f, row1.z);
        // Nc + 1 full rows on the element edges, with Nc rows between them. A between row of the
        // 20-node form has nodes on the layer boundaries only, V / 2 + 1 = 6, giving 17 x 11 + 16
        // x 6 = 283; the 16-node form has all columns there, giving 17 x 6 + 16 x 6 = 198.
        const int faceNodes = (Nc + 1) * (V + 1) + Nc * (q == 2 ? V / 2 + 1 : V + 1);
        const CVector3D last = model->GetNode(faceNodes)->coords;
        EXPECT_NEAR(0.0, last.x, 1e-6);
        EXPECT_NEAR(Ro, last.y, 1e-6);
        float zMax = 0.0f;
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CVector3D p = model->GetNode(n)->coords;
            // This also proves that mid-side nodes follow the circle. With 16 divisions the middle
            // of a straight chord on the bore would lie at 0.1495 x cos(2.8125 degrees) = 0.14932,
            // well below the allowed radius.
            const double r = std::hypot(p.x, p.y);
            ASSERT_GE(r, Ri - 1e-6) << n;
            ASSERT_LE(r, Ro + 1e-6) << n;
            zMax = std::max(zMax, p.z);
        }
        EXPECT_NEAR(4.0 * Ro, zMax, 1e-6);
        // A tolerance is needed because a coordinate computed from a cosine near 90 degrees need
        // not round to exactly zero.
        const auto zero = [](float v) { return std::fabs(v) < 1e-6f; };
        // Each cut plane holds the displacement normal to it: y on the plane y = 0, x on the plane
        // x = 0 and z on the near end.
        for (const int n : NodesWhere(*model, [&](const CVector3D& p) { return zero(p.y); }))
            EXPECT_TRUE(Held(*model, n, 1)) << n;
        for (const int n : NodesWhere(*model, [&](const CVector3D& p) { return zero(p.x); }))
            EXPECT_TRUE(Held(*model, n, 0)) << n;
        const std::vector<int> nearEnd = NodesWhere(*model, [&](const CVector3D& p) { return zero(p.z); });
        // Matching the face count shows that the near end is exactly the first numbered face, with
        // no other node at z = 0.
        EXPECT_EQ(static_cast<std::size_t>(faceNodes), nearEnd.size());
        for (const int n : nearEnd)
            EXPECT_TRUE(Held(*model, n, 2)) << n;
        // A node numbered past the near face must be free along the axis, which catches a builder
        // that holds z everywhere.
        EXPECT_FALSE(Held(*model, nearEnd.size() + 100, 2));
    }
}

// Two pipes: one in heat conduction, where the bore's temperature takes the place of the pressure,
// and one under a zero pressure, which leaves the variant record but no face records.
TEST(PipeSolidMesh, HeatConductionAndZeroPressure)
{
    TOrvPipe pipe;
    pipe.CalcOptions.kind = AnalysisThermal;
    pipe.ModelLoad.TempT = 300.0f;
    std::unique_ptr<CGridModel> model(pipe.BuildSolidModel(&pipe.ModelLoad));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(20841, model->GetElementType(1)->code);
    // The sign follows IntegrationSignFlag: the default gives -333 here, and the second pipe, with
    // the flag at 0, gives 333.
    EXPECT_EQ(-333, model->GetElementType(1)->IN1);
    // One unknown a node, the temperature; the displacement model of the single-element test sets
    // 3.
    EXPECT_EQ(1, model->GetNodeType(1)->digits[0]);
    int hot = 0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CGridNode* node = model->GetNode(n);
        const double r = std::hypot(node->coords.x, node->coords.y);
        // Columns of nodes are 1.3 mm apart through the wall (13 mm over 10 steps), so a tolerance
        // of 0.01 mm picks the bore and nothing else.
        const bool inner = std::fabs(r - (0.1625 - 0.013)) < 1e-5;
        // Comparing the two truth values checks both directions: a bore node without a constraint
        // fails, and so does a constrained node elsewhere.
        ASSERT_EQ(inner, node->constraints != nullptr) << n;
        if (inner) {
            EXPECT_EQ(300.0f, node->constraints->values[0]);
            // FLT_MAX marks a direction that is not prescribed; temperature uses the first value
            // alone.
            EXPECT_EQ(FLT_MAX, node->constraints->values[1]);
            ++hot;
        }
    }
    // A face has 17 + 16 = 33 bore nodes, one a row, and there are 33 faces; each of the 32
    // mid-planes has 17. That makes 1089 + 544 = 1633.
    EXPECT_EQ(33 * 33 + 17 * 32, hot) << "faces: 33 rows, mid-planes: 17";
    EXPECT_EQ(0, FacePressures(*model, 1, 1.0f));

    TOrvPipe cold;
    cold.ModelLoad.Pressure = 0.0f;
    cold.CalcOptions.IntegrationSignFlag = 0;
    // Frees the heat model before the second set of checks; the two models come from separate pipe
    // objects.
    model.reset(cold.BuildSolidModel(&cold.ModelLoad));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(333, model->GetElementType(1)->IN1);
    EXPECT_EQ(1, model->loadVariants.GetCount()) << "the variant record stays";
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        EXPECT_EQ(nullptr, model->GetElement(e)->FindFacePressure(1, 1));
}

TEST(ReducerSolidMesh, CountsOfTheDefaultReducerAndItsVariants)
{
    struct Case {
        const char* name;
        // The variant is the builder's first argument. The value -1 stands for the heat row, where
        // the analysis kind is switched as well.
        int form, extra, stiffened, variant;
        // Expected load variants: three unit cases for variant 0, one for each of variants 1 to 3,
        // none for heat. Materials start at one, and the extra layer and the stiffened ends each
        // add one.
        int nodes, elements, materials, loadVariants;
    };
    // Layers 16 + 11 + 13 + 13 = 53; 183 nodes a face, 68 a mid-plane.
    const Case cases[] = {
        {"default", 2, 0, 0, 0, 13486, 2544, 1, 3},
        {"_sa", 2, 0, 0, 1, 13486, 2544, 1, 1},
        {"_as", 2, 0, 0, 2, 13486, 2544, 1, 1},
        {"_aa", 2, 0, 0, 3, 13486, 2544, 1, 1},
        {"16-node", 1, 0, 0, 0, 119 + 64 + 53 * (119 + 64 + 68) - 53 * 0, 2544, 1, 3},
        {"extra layer", 2, 1, 0, 0, 17 * 11 + 16 * 6 + 53 * (17 * 11 + 16 * 6 + 17 * 6), 53 * 16 * 5, 2, 3},
        {"stiffened", 2, 0, 1, 0, 13486, 2544, 2, 3},
        {"stiffened, extra", 2, 1, 1, 0, 17 * 11 + 16 * 6 + 53 * (17 * 11 + 16 * 6 + 17 * 6), 53 * 16 * 5, 3, 3},
        {"heat", 2, 0, 0, -1, 13486, 2544, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvReducer reducer;
        // With automatic meshing the wall has three element layers: 53 x 16 x 3 = 2544 elements.
        // The extra zone brings two more, 53 x 16 x 5 = 4240, and widens a full row from 7 to 11
        // nodes.
        reducer.AutoMesh = 1;
        reducer.ModelForm = c.form;
        reducer.HasExtraLayer = static_cast<std::uint8_t>(c.extra);
        reducer.ExtraLayerThickness = 0.002f;
        reducer.StiffenedEnds = c.stiffened;
        if (c.variant == -1)
            reducer.CalcOptions.kind = AnalysisThermal;
        std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(c.variant, nullptr));
        ASSERT_NE(nullptr, model);
        // The 16-node faces: every column in every row.
        const int nodes = c.form == 1 ? 17 * 4 + 16 * 4 + 53 * (17 * 4 + 16 * 4 + 17 * 4) : c.nodes;
        // The 16-node form has 17 x 4 + 16 x 4 = 132 nodes a face and 68 more a layer, so 132 + 53
        // x 200 = 10732 nodes, with the same 2544 elements as the 20-node form.
        ExpectSound(*model, nodes, c.elements);
        EXPECT_EQ(c.materials, model->materials.GetCount());
        EXPECT_EQ(c.loadVariants, model->loadVariants.GetCount());
        // No model load is passed here, so the mechanical rows expect -1 and the heat row 0. The
        // unit-case test below shows that a nonzero model load also gives 0.
        EXPECT_EQ(c.variant >= 0 ? -1 : 0, model->outputMode.KDSP);
        if (c.stiffened != 0) {
            // The stiffened material is added last, so its number equals the material count: 2
            // alone, 3 when the extra layer has taken 2. It is the wall's material with ten times
            // the modulus, and element 1, at the large end, must use it.
            const auto* stiff = static_cast<const CMaterialIso*>(model->GetMaterial(c.materials));
            EXPECT_FLOAT_EQ(reducer.WallMaterial.properties[CMaterialIso::E] * 10.0f, stiff->properties[CMaterialIso::E]);
            EXPECT_EQ(stiff->GetPosition(), model->GetElement(1)->materialNumber);
            EXPECT_EQ(0, model->GetElement(1)->flags);
        }
        if (c.extra != 0) {
            // The extra layer's material is number 2 with or without stiffened ends, and its
            // modulus must not get the factor of ten.
            const auto* layer = static_cast<const CMaterialIso*>(model->GetMaterial(2));
            EXPECT_FLOAT_EQ(reducer.LayerMaterial.properties[CMaterialIso::E], layer->properties[CMaterialIso::E])
                << "the inner zone keeps its own modulus";
        }
    }
}

// The heat model's records: the bore's nodes, and only they, held at T;
// the outer column's elements, and only they, cooled on face 2 by the two
// values in their order. The wall is a constant s from the outer profile
// (large pipe, cone, small pipe), so the bore lies a wall s inside it.
TEST(ReducerSolidMesh, TheHeatModelHoldsTheBoreAtTAndCoolsTheOuterFace)
{
    TOrvReducer reducer;
    reducer.AutoMesh = 1;
    reducer.ModelForm = 2;
    reducer.CalcOptions.kind = AnalysisThermal;
    reducer.ModelLoad.TempT = 210.0f;
    reducer.WinklerValue1 = 11.0f;
    reducer.WinklerValue2 = 12.0f;
    std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(-1, nullptr));
    ASSERT_NE(nullptr, model);
    const double R1 = 0.1625, R2 = 0.054, s = 0.007, L = 0.5, y1 = 4.0 * R1, y2 = y1 + L;
    // Distance from each straight piece of the outer profile, each taken as
    // its line past its ends by the mitre's cut, so a mitred corner of the
    // bore is a wall away from both pieces it joins.
    const double alpha = std::atan((R1 - R2) / L), m = s * std::tan(alpha / 2.0) + 1e-5;
    // The reducer's axis is y, unlike the pipe's z, so the radius comes from x and z. The result
    // is the distance inward from the nearest piece of the outer profile: 0 on the outside, s on
    // the bore. The three ranges overlap and cover the whole length, so 1e9 is never returned.
    const auto depth = [&](const CGridNode* n) {
        const double r = std::hypot(n->coords.x, n->coords.z), y = n->coords.y;
        double d = 1e9;
        if (y <= y1 + m)
            d = std::min(d, R1 - r);
        if (y >= y1 - m && y <= y2 + m)
            d = std::min(d, (R1 - r) * std::cos(alpha) - (y - y1) * std::sin(alpha));
        if (y >= y2 - m)
            d = std::min(d, R2 - r);
        return d;
    };
    int bore = 0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CGridNode* node = model->GetNode(n);
        // Nodes stand about 1.17 mm apart through the wall (7 mm over six steps), far more than
        // the tolerance.
        const bool inner = std::fabs(depth(node) - s) < 1e-5;
        ASSERT_EQ(inner, node->constraints != nullptr) << n;
        if (inner) {
            EXPECT_EQ(210.0f, node->constraints->values[0]) << n;
            EXPECT_EQ(FLT_MAX, node->constraints->values[1]) << n;
            EXPECT_EQ(FLT_MAX, node->constraints->values[2]) << n;
            ++bore;
        }
    }
    // Without this the loop would also pass if no node lay on the bore and none were constrained.
    EXPECT_GT(bore, 0);
    int cooled = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const CBaseFE* element = model->GetElement(e);
        // An element belongs to the outer column if at least one of its nodes lies on the outer
        // profile.
        bool outer = false;
        for (int m = 0; m < element->GetNodeCount(); ++m)
            outer = outer || depth(element->nodePointers[static_cast<std::size_t>(m)]) < 1e-5;
        const CWinklerFace* face = element->FindWinklerFace(2);
        ASSERT_EQ(outer, face != nullptr) << e;
        for (const int other : {1, 3, 4, 5, 6})
            EXPECT_EQ(nullptr, element->FindWinklerFace(other)) << e;
        if (face != nullptr) {
            // The two values differ so that a builder which swaps them fails.
            EXPECT_EQ(11.0f, face->values[0]) << e;
            EXPECT_EQ(12.0f, face->values[1]) << e;
            ++cooled;
        }
    }
    EXPECT_EQ(53 * 16, cooled) << "one outer element a layer and a column step";
}

// Ratio 1, where the steps do not grow, must still give a model. The other rows each spoil one
// setting and must return null rather than a broken mesh.
TEST(ReducerSolidMesh, SettingsThatGiveNoMeshBuildNoModel)
{
    struct Case {
        const char* name;
        float ratio, factor;
        int divisions;
        bool model;
    };
    const Case cases[] = {
        {"ratio 1", 1.0f, 0.5f, 4, true},
        {"ratio 0", 0.0f, 0.2f, 4, false},
        {"negative ratio", -1.2f, 0.2f, 4, false},
        {"factor 0", 1.2f, 0.0f, 4, false},
        {"negative factor", 1.2f, -0.2f, 4, false},
        {"no divisions", 1.2f, 0.2f, 0, false},
        {"NaN ratio", std::nanf(""), 0.2f, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvReducer reducer;
        // Automatic meshing is off so that the ratio, the size factor and the divisions of the row
        // are the ones in force.
        reducer.AutoMesh = 0;
        reducer.ModelForm = 2;
        // The NaN row needs its own place in the table: every ordered comparison with NaN is
        // false, so a guard written as ratio <= 0 would let it through.
        reducer.GrowthRatio = c.ratio;
        reducer.ElementSizeFactor = c.factor;
        reducer.CircumferentialDivisions = c.divisions;
        std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(0, nullptr));
        ASSERT_EQ(c.model, model != nullptr);
        // The counts depend on the grading, so the model's own figures are passed in; what is
        // tested here is that the mesh is sound.
        if (model)
            ExpectSound(*model, model->nodes.GetCount(), model->elements.GetCount());
    }
}

// Counts of a damaged file that no model of the node limit could hold are
// refused before anything is allocated for them.
TEST(SolidMeshLimits, CountsPastTheNodeLimitGiveNoModel)
{
    // In the last row each layer count fits an int, but their sum, 3000000000, exceeds 2147483647.
    // A limit check has to survive adding them.
    struct TCase {
        const char* name;
        int divisions, layers, zoneLayers;
    };
    for (const TCase& c : {TCase{"divisions", 1000000000, 3, 0}, TCase{"wall layers", 16, 2000000000, 0},
                           TCase{"zone layers", 16, 3, 2000000000},
                           TCase{"both layer counts", 16, 1500000000, 1500000000}}) {
        SCOPED_TRACE(c.name);
        TOrvPipe pipe;
        pipe.AutoMesh = 0;
        pipe.CircumferentialDivisions = c.divisions;
        pipe.WallLayers = c.layers;
        // The zone is switched on only in the rows that give it layers, so the other rows test
        // divisions or wall layers alone.
        pipe.HasExtraLayer = c.zoneLayers != 0 ? 1 : 0;
        pipe.ExtraLayers = c.zoneLayers;
        pipe.ExtraLayerThickness = 0.004f;
        // Wrapping the result means a model that is built against expectation is still freed.
        EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(pipe.BuildSolidModel(nullptr)));
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.ModelForm = 2;
        reducer.CircumferentialDivisions = c.divisions;
        reducer.WallLayers = c.layers;
        reducer.HasExtraLayer = c.zoneLayers != 0 ? 1 : 0;
        reducer.ExtraLayers = c.zoneLayers;
        reducer.ExtraLayerThickness = 0.002f;
        EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildSolidModel(0, nullptr)));
        // The three shell builders are tried only in the row with too many divisions; the other
        // rows change layer counts alone.
        if (c.divisions > 16) {
            EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildQuarterShellModel(0)));
            EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildFullShellModel()));
            EXPECT_EQ(nullptr, std::unique_ptr<CGridModel>(reducer.BuildFullTwoSurfaceShellModel(0)));
        }
    }
    // A finer ring well inside the limit is built.
    TOrvPipe pipe;
    // Guards against a limit that is too strict: this mesh has 1681 + 32 x 2266 = 74193 nodes and
    // must still be built.
    pipe.AutoMesh = 0;
    pipe.CircumferentialDivisions = 64;
    pipe.WallLayers = 8;
    std::unique_ptr<CGridModel> model(pipe.BuildSolidModel(nullptr));
    ASSERT_NE(nullptr, model);
    // 65 x 17 + 64 x 9 nodes a face, 65 x 9 a mid-plane.
    EXPECT_EQ(1681 + 32 * (1681 + 585), model->nodes.GetCount());
}

TEST(SolidMeshPeers, GmshReadsThePipeAndTheReducerWithPositiveJacobians)
{
    // The shell command returns 0 only if it finds the program. GTEST_SKIP leaves the test at
    // once, before the directory is created.
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    // The process number in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kestrune-gmsh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const int form : {2, 1}) {
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 3;
        reducer.ModelForm = form;
        std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(0, nullptr));
        ASSERT_NE(nullptr, model);
        // Starts at 0, so the positive check fails unless the reader reports a real minimum.
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << log;
        TOrvPipe pipe;
        pipe.ModelForm = form;
        model.reset(pipe.BuildSolidModel(nullptr));
        ASSERT_NE(nullptr, model);
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    std::filesystem::remove_all(dir);
}

TEST(PipeSolidMesh, TheInnerZoneIsGradedApart)
{
    TOrvPipe pipe;
    pipe.HasExtraLayer = 1;
    pipe.ExtraLayers = 2;
    // The zone is part of the 13 mm wall, not added to it: 4 mm for the zone's two layers, 9 mm
    // for the other five.
    pipe.ExtraLayerThickness = 0.004f;
    std::unique_ptr<CGridModel> model(pipe.BuildSolidModel(nullptr));
    ASSERT_NE(nullptr, model);
    // V = 2 (5 + 2) = 14: 17 x 15 + 16 x 8 nodes a face, 17 x 8 a mid-plane.
    ExpectSound(*model, 383 + 32 * (383 + 136), 32 * 16 * 7);
    EXPECT_TRUE(model->loadVariants.GetCount() == 0) << "no load, no variant";
    // Row 0 of the near face: the zone's four columns over 4 mm, the outer
    // ten over the rest of the wall.
    const double Ri = 0.1625 - 0.013;
    // Row 0 lies on y = 0, so x is the radius. The step is 1 mm up to column 4 and 0.9 mm after
    // it: column 5 is at Ri + 0.0049 and column 14 at the outer radius 0.1625.
    for (int j = 0; j <= 14; ++j) {
        const double r = j <= 4 ? Ri + 0.001 * j : Ri + 0.004 + (0.013 - 0.004) * (j - 4) / 10.0;
        EXPECT_NEAR(r, model->GetNode(j + 1)->coords.x, 1e-6) << j;
    }
    // The same pipe object is built again with the zone off. ExtraLayers still holds 2 but must
    // have no effect, and nothing from the first build may carry over: the default counts return.
    pipe.HasExtraLayer = 0;
    model.reset(pipe.BuildSolidModel(nullptr));
    ExpectSound(*model, 12603, 2560);
}

TEST(ReducerSolidMesh, CutPlanesAndSmallEndHoldByVariant)
{
    struct Case {
        // A symmetric cut plane holds its normal direction, {0} on x = 0 or {2} on z = 0; an
        // antisymmetric one holds the two directions in the plane. Variant 1 is symmetric on x = 0
        // and antisymmetric on z = 0, variant 2 the reverse, variant 3 antisymmetric on both. The
        // -1 row leaves the small end free.
        int variant;
        std::vector<int> planeX, planeZ, smallEnd; // 0-based DOFs held
    };
    const Case cases[] = {
        {0, {0}, {2}, {1}},
        {1, {0}, {0, 1}, {1, 2}},
        {2, {1, 2}, {2}, {0, 1}},
        {3, {1, 2}, {0, 1}, {0, 2}},
        {-1, {0}, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        TOrvReducer reducer;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 2;
        reducer.ModelForm = 2;
        std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(c.variant, nullptr));
        ASSERT_NE(nullptr, model);
        // The far end is read from the model, so the small-end test compares stored coordinates
        // with each other; the next check ties it to 0.65 + 0.5 + 0.216 = 1.366.
        double yEnd = 0.0;
        for (int n = 1; n <= model->nodes.GetCount(); ++n)
            yEnd = std::max(yEnd, double(model->GetNode(n)->coords.y));
        EXPECT_NEAR(4.0 * 0.1625 + 0.5 + 4.0 * 0.054, yEnd, 1e-4);
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CVector3D p = model->GetNode(n)->coords;
            // A node on a cut plane and on the small end gets the union of both lists. In variant
            // 1 a node at z = 0 on the small end takes {0, 1} and {1, 2}, so all three directions
            // are held.
            bool want[3] = {};
            for (const auto& [on, dofs] : {std::pair{std::fabs(p.x) < 1e-6f, &c.planeX},
                                          std::pair{std::fabs(p.z) < 1e-6f, &c.planeZ},
                                          std::pair{std::fabs(p.y - yEnd) < 1e-5, &c.smallEnd}})
                if (on)
                    for (const int d : *dofs)
                        want[d] = true;
            // All three directions are compared on each node, so a hold too many fails just as a
            // missing one does.
            for (int d = 0; d < 3; ++d)
                ASSERT_EQ(want[d], Held(*model, n, d)) << "node " << n << " dof " << d;
        }
    }
}

// Every solid kind the builders make, alone: a brick and a wedge placed by
// their natural coordinates (a sheared, stretched image), through the check,
// Gmsh (a positive minimum Jacobian) and a CalculiX solve (which refuses an
// element of its own order that it finds inverted).
TEST(MeshCheckerKinds, EachSolidKindOnOneElement)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-kinds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each outside program is optional here: if one is missing, its part is passed over and the
    // remaining checks still run.
    const bool gmsh = std::system("command -v gmsh > /dev/null 2>&1") == 0;
    const bool ccx = std::system("command -v ccx > /dev/null 2>&1") == 0;
    struct Kind {
        const char* name;
        // Makes a fresh element for each kind, which is then added to that kind's own model.
        std::function<CBaseFE*()> make;
        // An element alone shares no face, so all its faces are boundary: six for a brick, five
        // for a wedge.
        int boundaryFaces;
    };
    const Kind kinds[] = {
        {"20-node brick", [] { return new CIPFE_20_6; }, 6},
        {"16-node brick", [] { return new CIPFE_16_6; }, 6},
        {"15-node wedge", [] { return new CIPFE_15_5; }, 5},
        {"12-node wedge", [] { return new CIPFE_12_5; }, 5},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        CGridModel model;
        auto* type = new CNodeType(&model);
        type->digits[0] = 3;
        model.AddNodeType(type);
        auto* material = new CMaterialIso;
        material->properties[CMaterialIso::E] = 200000.0f;
        material->properties[CMaterialIso::NU] = 0.3f;
        model.AddMaterial(material);
        CBaseFE* e = k.make();
        for (int m = 0; m < e->GetNodeCount(); ++m) {
            const CVector3D n = e->GetNodeNatural(m);
            auto* node = new CGridNode(&model);
            // The map is linear with determinant 2 x 1.5 x 0.5 = 1.5. Being positive and constant,
            // it shears the element without turning it inside out, so a Jacobian that is not
            // positive points to the element's own node order or shape functions.
            node->SetCoords(2.0f * n.x + 0.3f * n.y, 1.5f * n.y, 0.5f * n.z + 0.1f * n.x);
            node->SetNodeType(type);
            model.AddNode(node);
            // The element refers to nodes by their number in the model, so this comes after
            // AddNode.
            e->nodeNumbers[static_cast<std::size_t>(m)] = node->GetPosition();
            // The bottom held, the top pulled.
            if (n.z == -1.0f)
                for (int d = 1; d <= 3; ++d)
                    node->GetOrAddConstraints()->SetValue(d, 0.0f);
        }
        e->SetMaterial(material);
        model.AddElement(e);
        // Nodes were given to the element as numbers only; linking has to come before the mesh
        // check, which works on the connected model.
        ASSERT_TRUE(model.LinkAndNumber());
        const TMeshReport r = CheckMesh(model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(k.boundaryFaces, r.boundaryFaces);
        EXPECT_EQ(0, r.openEdges);
        EXPECT_EQ(0, r.unused);
        if (gmsh) {
            double minJ = 0.0;
            std::string log;
            EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(model), minJ, log)) << log;
            EXPECT_GT(minJ, 0.0) << log;
        }
        if (ccx) {
            // The modulus and Poisson's ratio repeat those of the material set above.
            std::string deck = WriteCalculixMesh(model, 200000.0, 0.3);
            deck += "*STEP\n*STATIC\n*CLOAD\n";
            // Puts a unit force in direction 3 on each node of the top face, opposite the held
            // bottom.
            for (int m = 0; m < e->GetNodeCount(); ++m)
                if (e->GetNodeNatural(m).z == 1.0f)
                    deck += std::to_string(e->nodeNumbers[static_cast<std::size_t>(m)]) + ", 3, 1.\n";
            // The print request names the set NALL, so the mesh part of the deck has to define it.
            deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
            EXPECT_TRUE(RunCalculix(dir, "one", deck));
        }
    }
    std::filesystem::remove_all(dir);
}

namespace {
// Node of row 0 (the plane z = 0) and column j of the far face of layer k
// (1-based) of a 20-node reducer of 16 divisions and three wall layers:
// 183 nodes a face, 68 a mid-plane, row 0 first with its seven columns.
const CVector3D& ReducerRow0(const CGridModel& model, int k, int j)
{
    // After the large end's 183 nodes, each layer numbers its far face first and its mid-plane
    // second, 251 nodes in all. Layer 16, column 6 is node 183 + 15 x 251 + 1 + 6 = 3955. The
    // reference points into the model and is valid only while the model lives.
    return model.GetNode(183 + (k - 1) * (183 + 68) + 1 + j)->coords;
}
} // namespace

// With equal walls the cone's lines through the wall are normal to it and a
// wall thick; the large pipe ends with the outer point at 4 R1 and the inner
// one s1 tan(alpha / 2) short of it.
TEST(ReducerSolidMesh, TheConesLinesThroughTheWallAreNormalToIt)
{
    TOrvReducer reducer;
    reducer.AutoMesh = 1;
    reducer.ModelForm = 2;
    std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(0, nullptr));
    ASSERT_NE(nullptr, model);
    const double R1 = 0.1625, R2 = 0.054, s = 0.007, L = 0.5;
    const double alpha = std::atan((R1 - R2) / L);
    const double cut = s * std::tan(alpha / 2.0);
    // Face 16 ends the large pipe's 16 layers. Column 6 is on the outside, at y = 0.65, and column
    // 0 on the bore, about 0.75 mm nearer the large end.
    EXPECT_NEAR(4.0 * R1, ReducerRow0(*model, 16, 6).y, 1e-5);
    EXPECT_NEAR(4.0 * R1 - cut, ReducerRow0(*model, 16, 0).y, 1e-5);
    EXPECT_NEAR(R1 - s, ReducerRow0(*model, 16, 0).x, 1e-6);
    // Faces 17 to 39 lie inside the cone, 40 is the small junction.
    for (int k = 17; k < 40; ++k) {
        SCOPED_TRACE(k);
        const CVector3D inner = ReducerRow0(*model, k, 0), outer = ReducerRow0(*model, k, 6);
        const double dx = outer.x - inner.x, dy = outer.y - inner.y;
        // A length of s and, below, no component along the generatrix together make the line
        // normal to the wall.
        EXPECT_NEAR(s, std::hypot(dx, dy), 1e-6);
        // The generatrix runs along (-sin alpha, cos alpha) in (x, y).
        EXPECT_NEAR(0.0, -std::sin(alpha) * dx + std::cos(alpha) * dy, 1e-6);
        // The outer nodes must lie on the straight line between the two pipes' radii: halfway
        // along, at y = 0.9, x is 0.10825.
        EXPECT_NEAR(R1 - (R1 - R2) * (outer.y - 4.0 * R1) / L, outer.x, 1e-6);
        EXPECT_EQ(0.0f, inner.z);
    }
    EXPECT_NEAR(4.0 * R1 + L, ReducerRow0(*model, 40, 6).y, 1e-5);
    EXPECT_NEAR(4.0 * R1 + L - cut, ReducerRow0(*model, 40, 0).y, 1e-5);
    EXPECT_NEAR(R2 - s, ReducerRow0(*model, 40, 0).x, 1e-6);
}

// The unit cases of variant 0 and what a model load puts in their place:
// the end-cap tension -p pi Ri1^2 / A1 and a unit axial force -1 / A1 on the
// large end, the temperature difference on every node unless it is zero.
TEST(ReducerSolidMesh, TheUnitCasesOfTheFirstVariantAndTheModelLoad)
{
    const double R1 = 0.1625, s1 = 0.007, Ri1 = R1 - s1;
    // The ring's area written as pi s (2R - s), equal to pi (R1^2 - Ri1^2), about 0.006993. A unit
    // pressure then gives a cap stress of about -10.86 and a unit force about -143.
    const double A1 = 3.141592653589793 * s1 * (2.0 * R1 - s1);
    const double cap = -3.141592653589793 * Ri1 * Ri1 / A1;
    struct TCase {
        const char* name;
        float pressure;
        // Whether the load is handed to the builder. A passed load with zero pressure still gives
        // the three cases, but with zero in place of the unit pressure; a nonzero one reduces them
        // to a single variant.
        bool passed;
        float T, TX;
        std::vector<std::array<int, 4>> variants; // KPR, KDS, KFV, KTM
        // For the zero load this is 0, and the face records must still exist with that value,
        // unlike the pipe, which drops them.
        float face;                                // inner face pressure
        int temperatures;                          // nodes with a temperature
    };
    const int all = 13486;
    const TCase cases[] = {
        {"unit", 0.0f, false, 150.0f, 20.0f, {{2, 3, 0, 0}, {0, 0, 0, 6}, {0, 3, 0, 0}}, 1.0f, all},
        {"no difference", 0.0f, false, 20.0f, 20.0f, {{2, 3, 0, 0}, {0, 0, 0, 0}, {0, 3, 0, 0}}, 1.0f, 0},
        {"zero model load", 0.0f, true, 150.0f, 20.0f, {{2, 3, 0, 0}, {0, 0, 0, 6}, {0, 3, 0, 0}}, 0.0f, all},
        {"model load", 5.0f, true, 150.0f, 20.0f, {{2, 3, 0, 0}}, 5.0f, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvReducer reducer;
        reducer.AutoMesh = 1;
        reducer.ModelForm = 2;
        reducer.ModelLoad.Pressure = c.pressure;
        reducer.ModelLoad.TempT = c.T;
        reducer.ModelLoad.TempTX = c.TX;
        std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(0, c.passed ? &reducer.ModelLoad : nullptr));
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(c.variants.size(), static_cast<std::size_t>(model->loadVariants.GetCount()));
        for (std::size_t v = 0; v < c.variants.size(); ++v)
            for (int key = 0; key < 4; ++key)
                EXPECT_EQ(c.variants[v][static_cast<std::size_t>(key)],
                          model->GetLoadVariant(static_cast<int>(v) + 1)->loadKinds[key])
                    << v << " " << key;
        EXPECT_EQ(c.variants.size() == 3 ? -1 : 0, model->outputMode.KDSP);
        // The large end: nodes 1 to 183 at y = 0.
        const double p = c.passed ? c.pressure : 1.0;
        for (int n = 1; n <= 183; ++n) {
            // Stress loads are looked up by load variant: 1 is the pressure case with its end cap,
            // 3 the axial force. The second value is the one along y, the reducer's axis.
            const CNodeInitialStress* end = model->GetNode(n)->FindStressLoad(1);
            ASSERT_NE(nullptr, end) << n;
            // The tolerance is relative for large values but never below 1e-6, so it still works
            // when the expected stress is zero.
            EXPECT_NEAR(p * cap, end->values[1], 1e-6 * std::max(1.0, std::fabs(p * cap))) << n;
            EXPECT_EQ(6, end->codeIndex);
            const CNodeInitialStress* force = model->GetNode(n)->FindStressLoad(3);
            if (c.variants.size() == 3) {
                ASSERT_NE(nullptr, force) << n;
                EXPECT_NEAR(-1.0 / A1, force->values[1], 1e-6 / A1) << n;
            } else {
                EXPECT_EQ(nullptr, force) << n;
            }
        }
        // Node 184 is the first one past the large end; the cap must stop at the end face.
        EXPECT_EQ(nullptr, model->GetNode(184)->FindStressLoad(1));
        EXPECT_EQ(53 * 16, FacePressures(*model, 1, c.face));
        int warm = 0;
        for (int n = 1; n <= model->nodes.GetCount(); ++n)
            if (const CNodeTemperature* t = model->GetNode(n)->FindTemperature(2)) {
                // The temperature case is variant 2 and stores the difference, 150 - 20 = 130.
                // With equal temperatures the variant remains but no node gets a record, so the
                // count is 0.
                EXPECT_FLOAT_EQ(c.T - c.TX, static_cast<float>(t->value));
                ++warm;
            }
        EXPECT_EQ(c.temperatures, warm);
    }
}
