// The mitre bend's key sections and solid quarter model, and the quarter
// shell elbow of the smooth and the mitre bend, through the mesh check:
// the key sections' figures, counts, element types, sections, the two
// points of the shell nodes, the open edges, and the loads by variant.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "BaseFE.h"
#include "BendWall.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeType.h"
#include "OrvElbow.h"
#include "TextError.h"

namespace {
constexpr double Deg = 3.141592653589793 / 180.0;

std::unique_ptr<TOrvElbow> MitreElbow(int form)
{
    auto elbow = std::make_unique<TOrvElbow>();
    elbow->ElbowShape = 1;
    elbow->ModelForm = form;
    elbow->AutoMesh = 1;
    return elbow;
}

bool HasNodeAt(const CGridModel& model, const CVector3D& p, float tol = 2e-5f)
{
    return !NodesWhere(model, [&](const CVector3D& q) { return (q - p).Length() < tol; }).empty();
}

void ExpectSoundSolid(const CGridModel& model)
{
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_EQ(0, r.openEdges);
}

// Positive Jacobians, no edge of more than two shells, the open edges only
// on the planes x = 0 and z = 0 and on the end ring, whose nodes lie in the
// plane through the end centre across the tangent pipe.
void ExpectSoundShell(const CGridModel& model, const CVector3D& endCentre, float a)
{
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overSharedEdges);
    const CVector3D d(0.0f, -std::sin(a), std::cos(a));
    int x0 = 0, z0 = 0, end = 0;
    for (const auto& [i, j] : r.shellBoundary) {
        const CVector3D p = model.GetNode(i)->coords, q = model.GetNode(j)->coords;
        if (std::fabs(p.x) < 1e-6f && std::fabs(q.x) < 1e-6f)
            ++x0;
        else if (p.z == 0.0f && q.z == 0.0f)
            ++z0;
        else if (std::fabs(DotProduct(p - endCentre, d)) < 1e-4f && std::fabs(DotProduct(q - endCentre, d)) < 1e-4f)
            ++end;
        else
            ADD_FAILURE() << "open edge " << i << " " << j;
    }
    EXPECT_GT(x0, 0);
    EXPECT_GT(z0, 0);
    EXPECT_GT(end, 0);
}

int CountFlags(const CGridModel& model, std::int32_t flags)
{
    int count = 0;
    for (const CBaseFE* e : model.elements)
        count += e->flags == flags ? 1 : 0;
    return count;
}
} // namespace

TEST(MitreKeySections, TheFiguresOfTheFiveSegmentBend)
{
    float Lm = 0.0f, Le = 0.0f;
    const auto keys = MitreKeySections(5, 0.4f, 0.1365f, static_cast<float>(45.0 * Deg), 0.0f, 0.0f, &Lm, &Le);
    ASSERT_EQ(4u, keys.size());
    EXPECT_NEAR(0.15913, Lm, 1e-5);
    EXPECT_NEAR(0.07956, Le, 1e-5);
    EXPECT_NEAR(0.4, keys[0].y, 1e-5);
    EXPECT_EQ(0.0f, keys[0].z);
    EXPECT_EQ(1.0f, keys[0].k);
    EXPECT_NEAR(0.07956, keys[1].z, 1e-5);
    EXPECT_NEAR(0.28284, keys[3].y, 1e-5);
    EXPECT_NEAR(0.28284, keys[3].z, 1e-5);
    EXPECT_NEAR(1.0 / std::cos(11.25 * Deg), keys[1].k, 1e-6);
    EXPECT_NEAR(33.75 * Deg, keys[2].theta, 1e-6);
}

TEST(MitreKeySections, EverySegmentCountClosesOnTheEndTangentLine)
{
    struct Case {
        int N;
        double angle;
        std::size_t K;
        double y0, k0; // the mid-plane section's centre and stretch
    };
    const double R = 0.4;
    const Case cases[] = {
        {2, 90.0, 2, R / std::cos(45.0 * Deg), 1.0 / std::cos(45.0 * Deg)},
        {3, 90.0, 3, R, 1.0},
        {4, 90.0, 3, R / std::cos(15.0 * Deg), 1.0 / std::cos(15.0 * Deg)},
        {5, 90.0, 4, R, 1.0},
        {3, 60.0, 3, R, 1.0},
        {4, 120.0, 3, R / std::cos(20.0 * Deg), 1.0 / std::cos(20.0 * Deg)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.N << " segments, " << c.angle);
        const float a = static_cast<float>(c.angle * 0.5 * Deg);
        const auto keys = MitreKeySections(c.N, 0.4f, 0.1365f, a, 0.0f, 0.0f);
        ASSERT_EQ(c.K, keys.size());
        EXPECT_NEAR(c.y0, keys[0].y, 1e-5);
        EXPECT_NEAR(c.k0, keys[0].k, 1e-5);
        EXPECT_EQ(0.0f, keys[0].theta);
        // The bend end is a normal section at (R cos a, R sin a) and the
        // last joint lies on the end tangent line too.
        EXPECT_NEAR(R * std::cos(a), keys.back().y, 1e-5);
        EXPECT_NEAR(R * std::sin(a), keys.back().z, 1e-5);
        EXPECT_EQ(1.0f, keys.back().k);
        const TMitreSection& joint = keys[keys.size() - 2];
        EXPECT_NEAR(R, joint.y * std::cos(a) + joint.z * std::sin(a), 1e-5);
        // Each joint bisects the segments it joins: its plane's normal is
        // the mean of their axes.
        for (std::size_t j = 1; j + 1 < keys.size(); ++j) {
            const double in = std::atan2(keys[j].z - keys[j - 1].z, keys[j].y - keys[j - 1].y);
            const double out = std::atan2(keys[j + 1].z - keys[j].z, keys[j + 1].y - keys[j].y);
            EXPECT_NEAR(keys[j].theta + 90.0 * Deg, 0.5 * (in + out), 1e-5);
        }
    }
    // The crotch lengths count only together.
    float Lm = 0.0f, Le = 0.0f;
    MitreKeySections(5, 0.4f, 0.1365f, static_cast<float>(45.0 * Deg), 0.1f, 0.0f, &Lm, &Le);
    EXPECT_NEAR(0.15913, Lm, 1e-5);
    MitreKeySections(5, 0.4f, 0.1365f, static_cast<float>(45.0 * Deg), 0.1f, 0.05f, &Lm, &Le);
    EXPECT_NEAR(0.1 + 2.0 * 0.1365 * std::tan(11.25 * Deg), Lm, 1e-6);
    EXPECT_NEAR(0.05 + 0.1365 * std::tan(11.25 * Deg), Le, 1e-6);
    EXPECT_THROW(MitreKeySections(1, 0.4f, 0.1365f, 0.7f, 0.0f, 0.0f), CTextError);
    EXPECT_THROW(MitreKeySections(6, 0.4f, 0.1365f, 0.7f, 0.0f, 0.0f), CTextError);
}

TEST(QuarterSolidMitreBend, TheDefaultBendItsReferenceValuesTypesAndLayers)
{
    auto elbow = MitreElbow(2);
    ASSERT_NE(0, elbow->CalcOptions.IntegrationSignFlag);
    std::unique_ptr<CGridModel> model(elbow->BuildModel(0));
    ASSERT_NE(nullptr, model);
    ExpectSoundSolid(*model);
    EXPECT_NEAR(0.4, elbow->ComputedPoint.v[0], 1e-5);
    EXPECT_NEAR(-0.10324, elbow->ComputedPoint.v[1], 1e-5);
    EXPECT_NEAR(0.66892, elbow->ComputedPoint.v[2], 1e-5);
    const CElementType* type = model->elementTypes.GetAt(0);
    EXPECT_EQ(20846, type->code);
    EXPECT_EQ(333, type->IN1);
    EXPECT_EQ(333, type->IN2);
    EXPECT_EQ(-1, model->outputMode.KDSP);
    for (const CBaseFE* e : model->elements)
        ASSERT_EQ(0, e->GetPointResultCount());
    // 48 bricks a layer; the last tangent layer carries the end records.
    EXPECT_EQ(0, model->elements.GetCount() % 48);
    int keyed = 0;
    for (const CBaseFE* e : model->elements)
        keyed += e->FindWinklerFace(4) != nullptr ? 1 : 0;
    EXPECT_EQ(48, keyed);

    // Every row's first and last layer of a segment is L1 long: the inner
    // nodes one L1 from key section 0 along the first segment's axis z and
    // one L1 before the first joint, on the extrados and the intrados.
    const float ri = 0.1365f - 0.007f, L1 = 0.2f * std::sqrt(0.1365f * 0.007f);
    const float b = static_cast<float>(11.25 * Deg), k = 1.0f / std::cos(b), z1 = 0.0795649f;
    for (const float side : {1.0f, -1.0f}) {
        EXPECT_TRUE(HasNodeAt(*model, CVector3D(0.0f, 0.4f + side * ri, L1)));
        const CVector3D joint(0.0f, 0.4f + side * k * ri * std::cos(b), z1 + side * k * ri * std::sin(b));
        EXPECT_TRUE(HasNodeAt(*model, joint));
        EXPECT_TRUE(HasNodeAt(*model, joint - CVector3D(0.0f, 0.0f, L1)));
    }
    // The first tangent layer is L1 long too.
    const float a = static_cast<float>(45.0 * Deg);
    const CVector3D endExtrados(0.0f, 0.4f * std::cos(a) + ri * std::cos(a), 0.4f * std::sin(a) + ri * std::sin(a));
    EXPECT_TRUE(HasNodeAt(*model, endExtrados));
    EXPECT_TRUE(HasNodeAt(*model, endExtrados + CVector3D(0.0f, -std::sin(a), std::cos(a)) * L1));
}

TEST(QuarterSolidMitreBend, EverySegmentCountAndBrickMakesASoundMesh)
{
    struct Case {
        int N, form;
        double angle;
        float crotchMiddle, crotchEnd;
        int m, zone;
    };
    const Case cases[] = {
        {2, 2, 90.0, 0.0f, 0.0f, 3, 0}, {3, 1, 90.0, 0.0f, 0.0f, 2, 0}, {4, 2, 60.0, 0.0f, 0.0f, 3, 0},
        {5, 1, 90.0, 0.0f, 0.0f, 3, 0}, {4, 2, 90.0, 0.05f, 0.03f, 2, 1}, {5, 2, 120.0, 0.0f, 0.0f, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.N << " segments, form " << c.form << ", " << c.angle);
        auto elbow = MitreElbow(c.form);
        elbow->AutoMesh = 0;
        elbow->MeshRingCount = 4;
        elbow->ShapeCount = c.N;
        elbow->BendAngle = static_cast<float>(c.angle);
        elbow->ShapeParamA = c.crotchMiddle;
        elbow->ShapeParamB = c.crotchEnd;
        elbow->LayerCount = c.m;
        elbow->ZoneOn = c.zone > 0 ? 1 : 0;
        elbow->ZoneCount = c.zone;
        elbow->ZoneSize = 0.002f;
        std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidMitreBend(0, nullptr));
        ASSERT_NE(nullptr, model);
        ExpectSoundSolid(*model);
        EXPECT_EQ(c.form == 2 ? 333 : 332, model->elementTypes.GetAt(0)->IN1);
        // The mid-plane section: a joint stretched by 1 / cos b when the
        // count is even, a normal section otherwise.
        const float a = static_cast<float>(c.angle * 0.5 * Deg);
        const float b = a / static_cast<float>(c.N - 1);
        const bool crotch = c.crotchMiddle != 0.0f;
        if (!crotch) {
            const float y0 = c.N % 2 == 0 ? 0.4f / std::cos(b) : 0.4f;
            const float k = c.N % 2 == 0 ? 1.0f / std::cos(b) : 1.0f;
            EXPECT_NEAR(y0, elbow->ComputedPoint.v[0], 1e-5);
            EXPECT_TRUE(HasNodeAt(*model, CVector3D(0.0f, y0 + k * 0.1365f, 0.0f)));
        }
    }
}

TEST(QuarterSolidMitreBend, TheHeatModelStiffenedEndsAndRefusedInputs)
{
    auto heat = MitreElbow(2);
    heat->AutoMesh = 0;
    heat->MeshRingCount = 4;
    heat->CalcOptions.kind = 2;
    heat->CurrentLoad.TempT = 250.0f;
    std::unique_ptr<CGridModel> model(heat->BuildModel(-1));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(20841, model->elementTypes.GetAt(0)->code);
    EXPECT_EQ(0, model->loadVariants.GetCount());
    int held = 0;
    for (const CGridNode* node : model->nodes)
        if (node->constraints != nullptr) {
            EXPECT_EQ(250.0f, node->constraints->values[0]);
            ++held;
        }
    EXPECT_GT(held, 0);

    auto stiff = MitreElbow(1);
    stiff->AutoMesh = 0;
    stiff->MeshRingCount = 4;
    stiff->StiffenedEnds = 1;
    stiff->StiffeningFactor = 10.0f;
    model.reset(stiff->BuildQuarterSolidMitreBend(0, nullptr));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(4, model->materials.GetCount());
    int stiffened = 0;
    for (const CBaseFE* e : model->elements)
        stiffened += e->materialNumber == 3 ? 1 : 0;
    EXPECT_EQ(3 * 4 * 3, stiffened); // the last three layers of 4 columns of 3

    const auto refused = [](auto&& set) {
        auto elbow = MitreElbow(2);
        set(*elbow);
        EXPECT_THROW(delete elbow->BuildQuarterSolidMitreBend(0, nullptr), CTextError);
        EXPECT_THROW(delete elbow->BuildQuarterShellModel(0), CTextError);
    };
    refused([](TOrvElbow& e) { e.ShapeCount = 1; });
    refused([](TOrvElbow& e) { e.ShapeCount = 6; });
    refused([](TOrvElbow& e) { e.BendAngle = 180.0f; });
    refused([](TOrvElbow& e) { e.WallThickness = 0.2f; });
    refused([](TOrvElbow& e) { e.AutoMesh = 0, e.MeshGrowthRatio = 1.0f; });
}

TEST(QuarterShellElbow, TheDefaultSmoothBend)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 1;
    elbow.FullLoading = 1;
    elbow.P584 = 2;
    std::unique_ptr<CGridModel> model(elbow.BuildQuarterShellModel(0));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, elbow.FullLoading);
    // 16 shells a layer, 18 arc and 15 tangent layers.
    EXPECT_EQ(1683, model->nodes.GetCount());
    EXPECT_EQ(528, model->elements.GetCount());
    EXPECT_EQ(16 * (18 + 7), CountFlags(*model, 1));
    EXPECT_EQ(16 * 8, CountFlags(*model, 0));
    EXPECT_EQ(0, model->sections.GetCount());
    const CElementType* type = model->elementTypes.GetAt(0);
    EXPECT_EQ(8845, type->code);
    EXPECT_EQ(1, type->KEYOPT);
    EXPECT_EQ(6, model->nodeTypes.GetAt(0)->digits[0]);
    EXPECT_EQ(-1, model->outputMode.KDSP);
    EXPECT_NEAR(0.4, elbow.ComputedPoint.v[0], 1e-6);
    EXPECT_NEAR(-0.10324, elbow.ComputedPoint.v[1], 1e-5);
    EXPECT_NEAR(0.66892, elbow.ComputedPoint.v[2], 1e-5);
    const float a = static_cast<float>(45.0 * Deg);
    const CVector3D endCentre(0.0f, 0.4f * std::cos(a) - 0.546f * std::sin(a), 0.4f * std::sin(a) + 0.546f * std::cos(a));
    ExpectSoundShell(*model, endCentre, a);
    // Every node's two points lie the wall apart.
    for (const CGridNode* node : model->nodes) {
        ASSERT_TRUE(node->hasSecondPosition);
        ASSERT_NEAR(0.007f, (node->secondPosition - node->coords).Length(), 2e-6f);
    }
    // The unit pressure on every shell; the elastic end on the last layer.
    int pressed = 0, keyed = 0;
    for (const CBaseFE* e : model->elements) {
        if (const CFacePressure* p = e->FindFacePressure(1, 1))
            pressed += p->value == 1.0f ? 1 : 0;
        if (const CWinklerFace* face = e->FindWinklerFace(4)) {
            EXPECT_FLOAT_EQ(-1e-6f, face->values[2]);
            ++keyed;
        }
    }
    EXPECT_EQ(528, pressed);
    EXPECT_EQ(16, keyed);
    EXPECT_EQ(4, model->loadVariants.GetCount());
    EXPECT_STREQ("C-C", model->GetTitle());
}

TEST(QuarterShellElbow, SectionsVariantsAndTheEndSupport)
{
    struct Case {
        const char* name;
        std::uint8_t section;
        float s2;
        int variant;
        int support;
        int sections, keyopt;
        bool pressure;
        int variants; // load variants
    };
    const Case cases[] = {
        {"constant thickness", 1, 0.007f, 0, 2, 1, 0, true, 4},
        {"constant thickness, walls differ", 1, 0.009f, 0, 2, 0, 1, true, 4},
        {"antisymmetric", 0, 0.007f, 1, 0, 0, 1, false, 1},
        {"twice antisymmetric", 0, 0.007f, 2, 2, 0, 1, false, 1},
        {"heat", 0, 0.007f, -1, 2, 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvElbow elbow;
        elbow.AutoMesh = 0;
        elbow.MeshRingCount = 4;
        elbow.ShellSection = c.section;
        elbow.WallThickness2 = c.s2;
        elbow.P584 = c.support;
        std::unique_ptr<CGridModel> model(elbow.BuildQuarterShellModel(c.variant));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.sections, model->sections.GetCount());
        EXPECT_EQ(c.keyopt, model->elementTypes.GetAt(0)->KEYOPT);
        EXPECT_EQ(c.variants, model->loadVariants.GetCount());
        int pressed = 0, keyed = 0, held = 0;
        for (const CBaseFE* e : model->elements) {
            pressed += e->FindFacePressure(1, 1) != nullptr ? 1 : 0;
            keyed += e->FindWinklerFace(4) != nullptr ? 1 : 0;
            if (c.sections == 1) {
                EXPECT_EQ(model->GetSection(1), e->GetSection());
            }
        }
        for (const CGridNode* node : model->nodes)
            held += node->constraints != nullptr ? 1 : 0;
        EXPECT_EQ(c.pressure ? model->elements.GetCount() : 0, pressed);
        EXPECT_EQ(c.support == 2 ? 4 : 0, keyed);
        EXPECT_EQ(c.variant == -1, held == 0);
        if (c.sections == 1) {
            // On the mid-surface, one point each: the mid-plane ring at the
            // mean radius about the centre (0, R, 0).
            int ring = 0;
            for (const CGridNode* node : model->nodes) {
                EXPECT_FALSE(node->hasSecondPosition);
                if (node->coords.z == 0.0f) {
                    const float r = (node->coords - CVector3D(0.0f, 0.4f, 0.0f)).Length();
                    EXPECT_NEAR(0.1365f - 0.0035f, r, 2e-6f);
                    ++ring;
                }
            }
            EXPECT_EQ(9, ring);
        } else if (c.s2 != 0.007f) {
            for (const CGridNode* node : model->nodes)
                EXPECT_TRUE(node->hasSecondPosition);
        }
        // With the end support kind 0 the end ring of an antisymmetric
        // variant holds UX alone.
        if (c.variant == 1 && c.support == 0) {
            int ux = 0;
            for (const CGridNode* node : model->nodes)
                if (const CNodeDofValues* v = node->constraints)
                    ux += v->values[0] == 0.0f && v->values[1] == FLT_MAX && v->values[4] == FLT_MAX ? 1 : 0;
            EXPECT_GE(ux, 9);
        }
    }
}

// The stiffened copy: material 2, E times the factor and a colour 25
// percent darker, with a section of its own when the walls take one, on
// the last tangent layer's shells alone (the ones with the elastic end).
TEST(QuarterShellElbow, TheStiffenedCopyServesTheLastTangentLayerAlone)
{
    for (const std::uint8_t section : {std::uint8_t(0), std::uint8_t(1)}) {
        SCOPED_TRACE(int(section));
        TOrvElbow elbow;
        elbow.AutoMesh = 0;
        elbow.MeshRingCount = 4;
        elbow.ShellSection = section;
        elbow.StiffenedEnds = 1;
        elbow.StiffeningFactor = 10.0f;
        elbow.P584 = 2;
        std::unique_ptr<CGridModel> model(elbow.BuildQuarterShellModel(0));
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(2, model->materials.GetCount());
        const auto* wall = static_cast<const CMaterialIso*>(model->materials.GetAt(0));
        const auto* stiff = static_cast<const CMaterialIso*>(model->materials.GetAt(1));
        EXPECT_FLOAT_EQ(10.0f * wall->properties[CMaterialIso::E], stiff->properties[CMaterialIso::E]);
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = (wall->colour >> shift) & 0xFF;
            EXPECT_EQ(c - static_cast<int>(c * 25 / 100.0), (stiff->colour >> shift) & 0xFF) << shift;
        }
        EXPECT_EQ(section != 0 ? 2 : 0, model->sections.GetCount());
        int stiffened = 0;
        for (const CBaseFE* e : model->elements) {
            const bool last = e->FindWinklerFace(4) != nullptr;
            EXPECT_EQ(last ? 2 : 1, e->materialNumber);
            if (section != 0) {
                EXPECT_EQ(model->GetSection(last ? 2 : 1), e->GetSection());
            }
            stiffened += last ? 1 : 0;
        }
        EXPECT_EQ(4, stiffened);
    }
}

TEST(QuarterShellElbow, TheMitreBendOfEverySegmentCount)
{
    for (int N = 2; N <= 5; ++N) {
        SCOPED_TRACE(testing::Message() << N << " segments");
        auto elbow = MitreElbow(0);
        elbow->AutoMesh = 0;
        elbow->MeshRingCount = 4;
        elbow->ShapeCount = N;
        elbow->WallThickness2 = 0.009f; // not read by the mitre bend
        elbow->ComputedPoint = {{7.0f, 7.0f, 7.0f}};
        std::unique_ptr<CGridModel> model(elbow->BuildModel(0));
        ASSERT_NE(nullptr, model);
        const float a = static_cast<float>(45.0 * Deg);
        const float b = a / static_cast<float>(N - 1);
        const auto keys = MitreKeySections(N, 0.4f, 0.1365f, a, 0.0f, 0.0f);
        EXPECT_EQ(keys[0].y, elbow->ComputedPoint.v[0]);
        EXPECT_EQ(7.0f, elbow->ComputedPoint.v[1]);
        const CVector3D endCentre = CVector3D(0.0f, keys.back().y, keys.back().z) +
                                    CVector3D(0.0f, -std::sin(a), std::cos(a)) * 0.546f;
        const TMeshReport r = CheckMesh(*model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(0, r.coincident);
        EXPECT_EQ(0, r.overSharedEdges);
        const CVector3D d(0.0f, -std::sin(a), std::cos(a));
        for (const auto& [i, j] : r.shellBoundary) {
            const CVector3D p = model->GetNode(i)->coords, q = model->GetNode(j)->coords;
            const bool planeX = std::fabs(p.x) < 1e-6f && std::fabs(q.x) < 1e-6f;
            const bool planeZ = std::fabs(p.z) < 1e-6f && std::fabs(q.z) < 1e-6f;
            const bool end = std::fabs(DotProduct(p - endCentre, d)) < 1e-4f &&
                             std::fabs(DotProduct(q - endCentre, d)) < 1e-4f;
            EXPECT_TRUE(planeX || planeZ || end) << i << " " << j;
        }
        // The wall: s off the joints, up to s / cos b across one.
        for (const CGridNode* node : model->nodes) {
            const float t = (node->secondPosition - node->coords).Length();
            ASSERT_GE(t, 0.007f - 2e-6f);
            ASSERT_LE(t, 0.007f / std::cos(b) + 2e-6f);
        }
        // Each row of a segment is graded by its own ratio from both key
        // rings towards the middle: its first and its last layer are L1
        // along the segment's axis, its middle station halfway between.
        const float L1 = 0.2f * std::sqrt(0.1365f * 0.007f), ri = 0.1365f - 0.007f;
        const auto keyPoint = [&](const TMitreSection& key, int i) {
            const float phi = static_cast<float>(i * 90.0 / 4 * Deg);
            return CVector3D(ri * std::sin(phi), key.y + std::cos(key.theta) * ri * key.k * std::cos(phi),
                             key.z + std::sin(key.theta) * ri * key.k * std::cos(phi));
        };
        for (std::size_t k = 1; k < keys.size(); ++k) {
            const CVector3D u =
                Normalize(CVector3D(0.0f, keys[k].y - keys[k - 1].y, keys[k].z - keys[k - 1].z));
            for (int i = 0; i <= 8; ++i) {
                const CVector3D from = keyPoint(keys[k - 1], i), to = keyPoint(keys[k], i);
                EXPECT_TRUE(HasNodeAt(*model, from + u * L1)) << "segment " << k << " row " << i;
                EXPECT_TRUE(HasNodeAt(*model, to - u * L1)) << "segment " << k << " row " << i;
                EXPECT_TRUE(HasNodeAt(*model, (from + to) * 0.5f)) << "segment " << k << " row " << i;
            }
        }
        EXPECT_EQ(4, model->loadVariants.GetCount());
    }
}

TEST(QuarterShellElbow, GmshReadsTheMitreAndShellModels)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-elbow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const int form : {0, 1, 2}) {
        SCOPED_TRACE(form);
        auto elbow = MitreElbow(form);
        elbow->AutoMesh = 0;
        elbow->MeshRingCount = 3;
        std::unique_ptr<CGridModel> model(elbow->BuildModel(0));
        ASSERT_NE(nullptr, model);
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_GT(minJ, 0.0);
    }
    std::filesystem::remove_all(dir);
}

// The elastic end of the quarter models: face 4 of every element of the
// last tangent layer with k_e Gm J, Gm = E / 2(1 + nu) and
// J = pi/2 (ro^4 - (ro - s)^4); the values in the face's own axes (flag 1)
// with the local-axes option or a plastic analysis, else the third value
// -1e-6. The shell keeps it for the end support kind 2.
TEST(QuarterElbowModels, TheElasticEndHoldsTheTubesTorsionalStiffness)
{
    struct TCase {
        const char* name;
        std::int32_t shape, form, localAxes, kind;
        int faces;
    };
    const TCase cases[] = {
        {"smooth solid", 0, 2, 0, 0, 4 * 3},       {"smooth solid, local axes", 0, 2, 1, 0, 4 * 3},
        {"smooth solid, plastic", 0, 2, 0, 6, 4 * 3}, {"mitre solid", 1, 2, 0, 0, 4 * 3},
        {"mitre solid, local axes", 1, 2, 1, 0, 4 * 3}, {"shell", 0, 0, 0, 0, 4},
        {"shell, local axes", 0, 0, 1, 0, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvElbow elbow;
        elbow.AutoMesh = 0;
        elbow.MeshRingCount = 4;
        elbow.ElbowShape = c.shape;
        elbow.ModelForm = c.form;
        elbow.P584 = 2;
        elbow.P588 = 0.25f;
        elbow.CalcOptions.optionD = c.localAxes;
        elbow.CalcOptions.kind = c.kind;
        elbow.Material1.properties[CMaterialIso::E] = 2.0e5f;
        elbow.Material1.properties[CMaterialIso::NU] = 0.28f;
        std::unique_ptr<CGridModel> model(c.form == 0    ? elbow.BuildQuarterShellModel(0)
                                          : c.shape == 1 ? elbow.BuildQuarterSolidMitreBend(0, nullptr)
                                                         : elbow.BuildQuarterSolidBend(0, nullptr));
        ASSERT_NE(nullptr, model);
        const double ro = 0.1365, s = 0.007;
        const double J = 3.141592653589793 / 2 * (std::pow(ro, 4) - std::pow(ro - s, 4));
        const double value = 0.25 * 2.0e5 / (2 * 1.28) * J;
        const bool local = c.localAxes != 0 || c.kind == 6;
        int faces = 0;
        for (const CBaseFE* e : model->elements)
            if (const CWinklerFace* face = e->FindWinklerFace(4)) {
                ++faces;
                EXPECT_NEAR(value, face->values[0], 1e-6 * value);
                EXPECT_EQ(0.0f, face->values[1]);
                EXPECT_EQ(local ? 0.0f : -1e-6f, face->values[2]);
                EXPECT_EQ(local ? 1 : 0, face->flag);
            }
        EXPECT_EQ(c.faces, faces);
    }
}

// The shell ring at the mid-plane of an oval bend whose wall thins from
// extrados to intrados: each row's outer point on the ellipse of semi-axes
// (1 + e) ro across and (1 - e) ro in the bend plane, its inner point the
// row's own wall T_i inside it.
TEST(QuarterShellElbow, TheMidPlaneRingIsOvalAndItsWallGradedRoundIt)
{
    TOrvElbow elbow;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 4;
    elbow.Ovality = 8.0f;
    elbow.WallThickness = 0.009f;
    elbow.WallThickness2 = 0.006f;
    std::unique_ptr<CGridModel> model(elbow.BuildQuarterShellModel(0));
    ASSERT_NE(nullptr, model);
    const double R = 0.4, ro = 0.1365, e = 0.04, pi = 3.141592653589793;
    const int n = 4;
    int ring = 0;
    for (const CGridNode* node : model->nodes)
        ring += node->coords.z == 0.0f ? 1 : 0;
    EXPECT_EQ(2 * n + 1, ring);
    for (int i = 0; i <= 2 * n; ++i) {
        const double phi = i * pi / (2 * n), T = 0.009 + i * (0.006 - 0.009) / (2 * n);
        const CVector3D outer(static_cast<float>((1 + e) * ro * std::sin(phi)),
                              static_cast<float>(R + (1 - e) * ro * std::cos(phi)), 0.0f);
        const CVector3D inner(static_cast<float>(((1 + e) * ro - T) * std::sin(phi)),
                              static_cast<float>(R + ((1 - e) * ro - T) * std::cos(phi)), 0.0f);
        int found = 0;
        for (const CGridNode* node : model->nodes)
            if (node->coords.z == 0.0f && (node->coords - inner).Length() < 2e-6f) {
                ++found;
                EXPECT_TRUE(node->hasSecondPosition);
                EXPECT_NEAR(0.0f, (node->secondPosition - outer).Length(), 2e-6f) << "row " << i;
            }
        EXPECT_EQ(1, found) << "row " << i;
    }
}
