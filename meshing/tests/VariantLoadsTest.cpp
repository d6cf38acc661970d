// Variant loads and symmetry conditions of quarter models of a joint: the
// titles, load-variant words, end tractions and constraint records.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "TextError.h"
#include "FittingVariantLoads.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "NodeGrid.h"
#include "OrvElbow.h"
#include "OrvJoint.h"

namespace {

constexpr double Pi = 3.141592653589793;

// Fixture with one joint, one model and the nodes and element that the tests load. The helpers
// recompute the expected section values by hand, so each test compares the load functions with
// formulas and not with stored output. SetUp can be called again within a test, provided endRow is
// emptied first.
class VariantLoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The half angle follows from phi = (180 - JointAngle) / 2, so 180 gives 0 here and the 90
        // set by other tests gives 45 degrees.
        joint.JointAngle = 180.0f; // phi = 0
        joint.P584 = 0;
        joint.CurrentLoad.TempT = 120.0f;
        joint.CurrentLoad.TempTX = 20.0f;
        // The end row: a half ring in the plane x = 0.4 round (y, z) = (0.2, 0).
        for (int k = 0; k < 5; ++k) {
            const double a = Pi / 4.0 * k;
            // Angle a runs from 0 to Pi, so k = 0 lies at (y, z) = (0.3035, 0) and k = 2 at (0.2,
            // 0.1035). That middle node, endRow[2], is the one the symmetric case holds.
            endRow.push_back(Node(0.4f, static_cast<float>(0.2 + Rm() * std::cos(a)),
                                  static_cast<float>(Rm() * std::sin(a))));
        }
        plane1 = {Node(0.0f, 0.3f, 0.0f), Node(0.0f, 0.1f, 0.05f)};
        plane2 = {Node(0.2f, 0.3f, 0.0f)};
        // The model is handed the raw pointer and the fixture never deletes it; element only keeps
        // access to its loads.
        auto* hex = new CIPFE_8_6;
        model.AddElement(hex);
        element = hex;
        // Without at least one node type the load functions throw, as the last test shows.
        model.AddNodeType(new CNodeType(&model));
    }
    // The diameter 0.219 and wall 0.012 must match the joint's own defaults, because SetUp sets
    // neither on the joint.
    static double R() { return 0.5 * 0.219; }
    static double Inner() { return R() - 0.012; }
    static double Rm() { return R() - 0.006; }
    static double Area() { return Pi * (R() * R() - Inner() * Inner()); }
    // Section modulus of the ring, about 0.000383 for these radii. A unit moment gives the stress
    // b / rho / W at distance b from the bending axis, where rho is the radius of the reference
    // fibre.
    static double Modulus() { return Pi / 32.0 * std::pow(2.0 * R(), 3) * (1.0 - std::pow(Inner() / R(), 4)); }
    CGridNode* Node(float x, float y, float z)
    {
        auto* node = new CGridNode(&model);
        node->SetCoords(x, y, z);
        model.AddNode(node);
        return node;
    }
    // An empty vector means that the node has no constraint record at all, which differs from a
    // record with six unheld values.
    static std::vector<float> Constraints(const CGridNode* node)
    {
        if (node->constraints == nullptr)
            return {};
        return std::vector<float>(node->constraints->values, node->constraints->values + 6);
    }
    // Variant numbers start at 1. The pointer is dereferenced without a null test, so n must lie
    // within the count of loadVariants.
    const CGridLoadVariant& Variant(int n) const { return *model.GetLoadVariant(n); }

    TOrvJoint joint;
    CGridModel model;
    std::vector<CGridNode*> endRow, plane1, plane2;
    CBaseFE* element = nullptr;
};

// Expected in the places where a constraint record holds nothing; a 0 marks a held component. The
// order is three displacements x, y, z and then the three rotations about them.
constexpr float F = FLT_MAX;

TEST_F(VariantLoadsTest, TheShellSymmetricModelCarriesFourUnitCases)
{
    ApplyShellVariantLoads(joint, model, 0, plane1, plane2, endRow);
    EXPECT_STREQ("C-C", model.GetTitle());
    ASSERT_EQ(4, model.loadVariants.GetCount());
    // The columns are loadKinds[0], [1] and [3], not three neighbours; loadKinds[2] is checked
    // separately as 0. The rows are pressure with its end stress, temperature, axial force and
    // bending.
    const int words[4][3] = {{2, 3, 0}, {0, 0, 2}, {0, 3, 0}, {0, 3, 0}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(words[n][0], Variant(n + 1).loadKinds[0]) << n;
        EXPECT_EQ(words[n][1], Variant(n + 1).loadKinds[1]) << n;
        EXPECT_EQ(0, Variant(n + 1).loadKinds[2]) << n;
        EXPECT_EQ(words[n][2], Variant(n + 1).loadKinds[3]) << n;
        EXPECT_EQ(0, Variant(n + 1).weightKind) << n;
    }
    // phi = 0: the end pressure share along the straight joint's arm, z.
    const double q = Pi * Inner() * Inner() / Area();
    // The pressure on the bore is spread over the wall section: q = 0.0975² / (0.1095² - 0.0975²),
    // about 3.83 per unit of pressure.
    for (const CGridNode* node : endRow) {
        const CNodeInitialStress* s = node->FindStressLoad(1);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(0.0, s->values[1]);
        EXPECT_NEAR(q, s->values[2], 1e-6 * q);
        EXPECT_EQ(4, s->codeIndex);
        EXPECT_EQ(0, s->signFlag);
        // Axial force: 1 / A along z plus the bending of the offset y0 - yc.
        const CNodeInitialStress* axial = node->FindStressLoad(3);
        ASSERT_NE(nullptr, axial);
        // With phi = 0 the distance from the bending axis is just the y offset from the end
        // centre.
        const double b = node->coords.y - 0.2;
        // At k = 0 the ratio b / Rm is 1, so with 1 / W about 2611 and 1 / A about 128 the stress
        // is 128 - 0.2 * 2611, about -394. At k = 2 the bending part vanishes and only 1 / A
        // remains.
        EXPECT_NEAR(b / Rm() / Modulus() * (0.0 - 0.2) + 1.0 / Area(), axial->values[2], 1e-3);
        const CNodeInitialStress* bending = node->FindStressLoad(4);
        ASSERT_NE(nullptr, bending);
        EXPECT_NEAR(b / Rm() / Modulus(), bending->values[2], 1e-3);
    }
    const float* pair = element->FindTemperature(2);
    ASSERT_NE(nullptr, pair);
    // The shell takes TempT itself and a second value one lower. The reference of 20 is not
    // subtracted, unlike in the solid model, where the node gets the difference 100.
    EXPECT_FLOAT_EQ(120.0f, pair[0]);
    EXPECT_FLOAT_EQ(119.0f, pair[1]);
    // Symmetry about the plane x = 0 holds the displacement x and the rotations about y and z;
    // plane2 at z = 0 holds z and the rotations about x and y in the same way.
    EXPECT_EQ((std::vector<float>{0, F, F, F, 0, 0}), Constraints(plane1[1]));
    EXPECT_EQ((std::vector<float>{F, F, 0, 0, 0, F}), Constraints(plane2[0]));
    // Both symmetry planes leave the model free to slide along y, so a single node of the end row
    // holds y. Holding more of them would resist the deformation of the end.
    EXPECT_EQ((std::vector<float>{F, 0, F, F, F, F}), Constraints(endRow[2]));
    EXPECT_TRUE(Constraints(endRow[0]).empty());
}

TEST_F(VariantLoadsTest, AntisymmetricShellModelsAreTitledAndHeldByTheirKind)
{
    const struct {
        int kind;
        const char* title;
        // An antisymmetric plane holds exactly the components that a symmetric one leaves free.
        // Kind 1 has this on plane1 only and can still move along x and turn about z, which
        // holding x along the end row stops. Kind 2 has it on both planes and can only turn about
        // y, so the end holds that rotation.
        std::vector<float> plane1, plane2, end;
    } cases[] = {
        {1, "\xC0-C", {F, 0, 0, 0, F, F}, {F, F, 0, 0, 0, F}, {0, F, F, F, F, F}},
        {2, "\xC0-\xC0", {F, 0, 0, 0, F, F}, {0, 0, F, F, F, 0}, {F, F, F, F, 0, F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // End mode 0 adds the end constraints and mode 2 leaves the end row without any record;
        // the stresses are the same in both.
        for (const std::int32_t endMode : {0, 2}) {
            TearDown();
            model.Clear();
            // SetUp appends to endRow, so without this the row would keep nodes of the cleared
            // model. The two plane lists are assigned anew and need no clearing.
            endRow.clear();
            SetUp();
            // Angle and end mode must follow SetUp, which resets them to 180 and 0.
            joint.JointAngle = 90.0f; // phi = 45 degrees
            joint.P584 = endMode;
            ApplyShellVariantLoads(joint, model, c.kind, plane1, plane2, endRow);
            EXPECT_EQ(0, std::strcmp(c.title, model.GetTitle()));
            ASSERT_EQ(1, model.loadVariants.GetCount());
            EXPECT_EQ(0, Variant(1).loadKinds[0]);
            EXPECT_EQ(3, Variant(1).loadKinds[1]);
            EXPECT_EQ(c.plane1, Constraints(plane1[0]));
            EXPECT_EQ(c.plane2, Constraints(plane2[0]));
            for (const CGridNode* node : endRow) {
                if (endMode == 0)
                    EXPECT_EQ(c.end, Constraints(node));
                else
                    EXPECT_TRUE(Constraints(node).empty());
                const CNodeInitialStress* s = node->FindStressLoad(1);
                ASSERT_NE(nullptr, s);
                EXPECT_EQ(1, s->signFlag);
                const double dy = node->coords.y - 0.2;
                const double dz = node->coords.z;
                // The 0.16 is the square of the end row's x = 0.4, so r includes the distance
                // along x and not just the offset within the ring.
                const double r = std::sqrt(0.16 + dy * dy + dz * dz);
                // At 45 degrees sine and cosine are equal, so one factor serves both kinds. The
                // angle is narrowed to float before the sine is taken, and the tolerances cover
                // the rounding.
                const double sc = std::sin(static_cast<float>(Pi / 4.0));
                // The kinds differ only in sign here. For the node at k = 0, r is about 0.4132 and
                // the value about 3685 for kind 1 and -3685 for kind 2.
                const double x = (c.kind == 1 ? 1.0 : -1.0) * r * sc / (2.0 * Modulus() * Rm());
                EXPECT_NEAR(x, s->values[0], 1e-4 * std::fabs(x));
                EXPECT_NEAR(-0.4 / Rm() / Modulus() * sc, s->values[2], 1e-3);
            }
        }
    }
}

TEST_F(VariantLoadsTest, AShellWithItsPositionFlagClearUsesTheMidSurface)
{
    joint.JointAngle = 90.0f;
    joint.ShellSection = 0;
    for (CGridNode* node : endRow) {
        // The second position lies 0.2 further along x, so the halfway point is (0.4 + 0.6) / 2 =
        // 0.5. Using either surface alone would give 0.4 or 0.6 and miss the expected stress.
        node->SetAltCoords(node->coords.x + 0.2f, node->coords.y, node->coords.z);
    }
    ApplyShellVariantLoads(joint, model, 2, plane1, plane2, endRow);
    const CNodeInitialStress* s = endRow[0]->FindStressLoad(1);
    ASSERT_NE(nullptr, s);
    // x of the mid-surface: 0.5.
    EXPECT_NEAR(-0.5 / Rm() / Modulus() * std::sin(static_cast<float>(Pi / 4.0)), s->values[2], 1e-3);
}

TEST_F(VariantLoadsTest, SolidModelsHoldOneValueAndKeepTheOthers)
{
    CNodeGrid end(3, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            end.At(i, j) = Node(0.4f, 0.1f * i, 0.01f * j);
    // Held beforehand so that the check below shows that the plane condition writes its own
    // component into an existing record and leaves this one in place.
    plane1[0]->GetOrAddConstraints()->values[4] = 0.0f;
    ApplySolidVariantLoads(joint, model, 0, plane1, plane2, {element}, end, nullptr);
    ASSERT_EQ(4, model.loadVariants.GetCount());
    EXPECT_EQ(6, Variant(2).loadKinds[3]);
    EXPECT_EQ((std::vector<float>{0, F, F, F, 0, F}), Constraints(plane1[0]));
    // A solid plane gets only the displacement normal to it, without the rotations that the shell
    // planes also hold.
    EXPECT_EQ((std::vector<float>{F, F, 0, 0, F, F}), Constraints(plane2[0]));
    EXPECT_EQ((std::vector<float>{F, 0, F, F, F, F}), Constraints(end.At(1, 1)));
    EXPECT_TRUE(Constraints(end.At(0, 0)).empty());
    ASSERT_NE(nullptr, element->FindFacePressure(1, 1));
    EXPECT_FLOAT_EQ(1.0f, element->FindFacePressure(1, 1)->value);
    const CNodeInitialStress* s = end.At(2, 1)->FindStressLoad(1);
    ASSERT_NE(nullptr, s);
    EXPECT_NEAR(Pi * Inner() * Inner() / Area(), s->values[2], 1e-5);
    EXPECT_EQ(1, s->signFlag);
    ASSERT_NE(nullptr, plane1[0]->FindTemperature(2));
    // The uniform difference TempT - TempTX = 120 - 20.
    EXPECT_DOUBLE_EQ(100.0, plane1[0]->FindTemperature(2)->value);
}

// The solid unit cases with rho the outer radius, for a joint and for an
// elbow whose wall is the mean of its two thicknesses (0.010 and 0.014 give
// the joint's 0.012, so one A and W serve both).
TEST_F(VariantLoadsTest, SolidUnitCasesOfEveryKindForAJointAndAnElbow)
{
    TOrvElbow elbow;
    elbow.OuterDiameter = 0.219f;
    elbow.WallThickness = 0.010f;
    elbow.WallThickness2 = 0.014f;
    elbow.ElbowShape = 0;
    // At 30 degrees sine and cosine differ, so the elbow would reveal a swap of the two that the
    // joint at 45 degrees cannot show.
    elbow.BendAngle = 60.0f; // phi = 30 degrees
    elbow.P584 = 0;
    elbow.ComputedPoint = {{0.5f, 0.0f, 0.0f}};
    const struct {
        TOrvElement* fitting;
        double phi;
    } fittings[] = {{&joint, Pi / 4.0}, {&elbow, Pi / 6.0}};
    joint.JointAngle = 90.0f; // phi = 45 degrees
    joint.ComputedPoint = {{0.5f, 0.0f, 0.0f}};
    for (const auto& f : fittings) {
        for (const int kind : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << f.fitting->GetKind() << " kind " << kind);
            CGridModel solid;
            solid.AddNodeType(new CNodeType(&solid));
            CNodeGrid end(3, 2);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j) {
                    auto* node = new CGridNode(&solid);
                    node->SetCoords(0.4f + 0.05f * j, 0.1f * i, 0.01f * j);
                    solid.AddNode(node);
                    end.At(i, j) = node;
                }
            // The plane and element lists are empty, so the constraints and stresses checked below
            // come from the end grid alone.
            ApplySolidVariantLoads(*f.fitting, solid, kind, {}, {}, {}, end, nullptr);
            // End centre (0.1, 0); the node (0.45, 0.2, 0.01).
            const CGridNode& node = *end.At(2, 1);
            const double sin = std::sin(static_cast<float>(f.phi));
            const double cos = std::cos(static_cast<float>(f.phi));
            const double x = 0.45, dy = 0.1, dz = 0.01;
            const double r = std::sqrt(x * x + dy * dy + dz * dz);
            const double b = dz * sin + dy * cos;
            const double rho = R(), w = Modulus();
            // A failed ASSERT leaves only this lambda, so the remaining variants are still
            // checked. The added 1e-9 gives expected zeros a tolerance, since the relative part is
            // then zero.
            const auto expect = [&](int variant, double ex, double ey, double ez, int last) {
                const CNodeInitialStress* s = node.FindStressLoad(variant);
                ASSERT_NE(nullptr, s) << variant;
                EXPECT_NEAR(ex, s->values[0], 1e-4 * std::fabs(ex) + 1e-9) << variant;
                EXPECT_NEAR(ey, s->values[1], 1e-4 * std::fabs(ey) + 1e-9) << variant;
                EXPECT_NEAR(ez, s->values[2], 1e-4 * std::fabs(ez) + 1e-9) << variant;
                EXPECT_EQ(4, s->codeIndex) << variant;
                EXPECT_EQ(last, s->signFlag) << variant;
            };
            if (kind == 0) {
                // A unit axial force acts at an offset from the end centre and so also bends the
                // section. The arm is the first value of ComputedPoint less the centre's y, 0.5 -
                // 0.1 = 0.4.
                const double a = b / rho / w * (0.5 - 0.1);
                expect(3, 0.0, -sin * a, cos * a + 1.0 / Area(), 0);
                expect(4, 0.0, 0.0, b / rho / w, 1);
                EXPECT_EQ((std::vector<float>{F, 0, F, F, F, F}), Constraints(end.At(1, 1)));
                EXPECT_TRUE(Constraints(&node).empty());
            } else {
                // Kind 1 takes the sine in x and the cosine in z; kind 2 swaps them and turns the
                // sign of x.
                const double ex = kind == 1 ? r * sin / (2.0 * w * rho) : -r * cos / (2.0 * w * rho);
                expect(1, ex, 0.0, -x / rho / w * (kind == 1 ? cos : sin), 1);
                // In solids every end node is held in one displacement. For kind 2 this is z,
                // which stops the turn about y that the shell stops through its rotation.
                const std::vector<float> held =
                    kind == 1 ? std::vector<float>{0, F, F, F, F, F} : std::vector<float>{F, F, 0, F, F, F};
                EXPECT_EQ(held, Constraints(&node));
            }
        }
    }
}

TEST_F(VariantLoadsTest, NoTemperatureDifferenceMeansNoTemperatureLoad)
{
    // Equal temperatures must clear the load word as well as the node records, while the variant
    // itself remains.
    joint.CurrentLoad.TempT = joint.CurrentLoad.TempTX;
    CNodeGrid end(1, 1);
    end.At(0, 0) = Node(0.4f, 0.1f, 0.0f);
    ApplySolidVariantLoads(joint, model, 0, plane1, plane2, {}, end, nullptr);
    EXPECT_EQ(0, Variant(2).loadKinds[3]);
    EXPECT_EQ(nullptr, plane1[0]->FindTemperature(2));
}

// After a heat run each node takes its own temperature of the run less the
// load case's reference, not the load case's uniform difference.
TEST_F(VariantLoadsTest, AfterAHeatRunEachNodeTakesItsRunTemperatureLessTheReference)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrune-variantheat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TGridDoc doc;
    doc.PathStem = (folder / "job").string();
    {
        // Block 0: a word and six floats per node, the temperature first.
        std::FILE* file = std::fopen((folder / "job_therm_displ.001").c_str(), "wb");
        ASSERT_NE(nullptr, file);
        for (const float value : {100.0f, 120.0f}) {
            unsigned char record[28] = {};
            std::memcpy(record + 4, &value, 4);
            std::fwrite(record, 1, sizeof record, file);
        }
        // Closing flushes the buffered records, which must be on disk before the loads are
        // applied.
        std::fclose(file);
    }
    joint.CalcOptions.WithThermal = 1; // TempT 120, TempTX 20
    // The model is tied to doc, whose PathStem leads to the result file written above.
    CGridModel solid(&doc);
    solid.AddNodeType(new CNodeType(&solid));
    CNodeGrid end(2, 1);
    for (int i = 0; i < 2; ++i) {
        auto* node = new CGridNode(&solid);
        node->SetCoords(0.4f, 0.1f * i, 0.0f);
        solid.AddNode(node);
        end.At(i, 0) = node;
    }
    ApplySolidVariantLoads(joint, solid, 0, {}, {}, {}, end, nullptr);
    // Removed before the checks, because a failing ASSERT would return and leave the folder
    // behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(4, solid.loadVariants.GetCount());
    EXPECT_EQ(6, solid.GetLoadVariant(2)->loadKinds[3]);
    // 100 - 20 and 120 - 20. The uniform difference would give 100 at both nodes, so the first
    // node tells the two sources apart.
    const double expected[] = {80.0, 100.0};
    for (int i = 0; i < 2; ++i) {
        const CNodeTemperature* t = end.At(i, 0)->FindTemperature(2);
        ASSERT_NE(nullptr, t) << i;
        EXPECT_DOUBLE_EQ(expected[i], t->value) << i;
    }
}

TEST_F(VariantLoadsTest, ARealPressureIsTheOnlyLoad)
{
    CNodeGrid end(3, 1);
    for (int i = 0; i < 3; ++i)
        end.At(i, 0) = Node(0.4f, 0.1f * i, 0.0f);
    const float p = 2.5f;
    // Kind 1 is passed on purpose: a given pressure overrides it, leaving one variant, no
    // conditions on the planes and the y hold of the symmetric case at the middle end node.
    ApplySolidVariantLoads(joint, model, 1, plane1, plane2, {element}, end, &p);
    ASSERT_EQ(1, model.loadVariants.GetCount());
    EXPECT_EQ(2, Variant(1).loadKinds[0]);
    EXPECT_FLOAT_EQ(p, element->FindFacePressure(1, 1)->value);
    // The end stress scales with the pressure, 2.5 * 3.83 or about 9.57.
    EXPECT_NEAR(p * Pi * Inner() * Inner() / Area(), end.At(0, 0)->FindStressLoad(1)->values[2], 1e-5);
    EXPECT_EQ((std::vector<float>{F, 0, F, F, F, F}), Constraints(end.At(1, 0)));
    EXPECT_TRUE(Constraints(plane1[0]).empty()) << "no symmetry conditions";
}

TEST_F(VariantLoadsTest, AnEmptyEndOrAModelWithoutNodeTypesIsRefused)
{
    EXPECT_THROW_TEXT(ApplyShellVariantLoads(joint, model, 0, plane1, plane2, {}), "Нарушение дипазона");
    EXPECT_THROW_TEXT(ApplySolidVariantLoads(joint, model, 0, plane1, plane2, {}, CNodeGrid(), nullptr),
                      "Нарушение дипазона");
    CGridModel bare;
    CNodeGrid end(1, 1);
    // The grid is filled, so the missing node type is what makes this call throw. The node itself
    // belongs to the fixture's model, not to bare.
    end.At(0, 0) = Node(0.4f, 0.1f, 0.0f);
    EXPECT_THROW_TEXT(ApplySolidVariantLoads(joint, bare, 0, plane1, plane2, {}, end, nullptr), "Нарушение дипазона");
}

} // namespace
