// The smooth bend's solid models through the mesh check: the counts and
// reference values of the default elbow, the shapes and settings that vary
// the mesh, the repeated build, the marks through the wall, the heat
// problem, and the inputs that would give no sound mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "IPFE.h"
#include "NodeLoadSet.h"
#include "NodeRowArray.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeType.h"
#include "OrvElbow.h"
#include "TextError.h"

namespace {
void ExpectSound(const CGridModel& model)
{
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_GT(r.boundaryFaces, 0);
    EXPECT_EQ(0, r.openEdges);
}

std::unique_ptr<TOrvElbow> DefaultElbow()
{
    auto elbow = std::make_unique<TOrvElbow>();
    elbow->ModelForm = 2;
    elbow->AutoMesh = 1;
    return elbow;
}

int ElementsWithFlags(const CGridModel& model, std::int32_t flags)
{
    int count = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        count += model.GetElement(e)->flags == flags ? 1 : 0;
    return count;
}
} // namespace

TEST(QuarterSolidBend, DefaultElbowCountsAndReferenceValues)
{
    auto elbow = DefaultElbow();
    std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(0, nullptr));
    ASSERT_NE(nullptr, model);
    // 33 rows, 48 elements a layer, 18 arc and 15 tangent layers.
    EXPECT_EQ(8466, model->nodes.GetCount());
    EXPECT_EQ(1584, model->elements.GetCount());
    EXPECT_NEAR(0.4, elbow->ComputedPoint.v[0], 1e-6);
    EXPECT_NEAR(-0.10324, elbow->ComputedPoint.v[1], 1e-5);
    EXPECT_NEAR(0.66892, elbow->ComputedPoint.v[2], 1e-5);
    ExpectSound(*model);
    // Middle of three through the wall marked; arc and the first 7 tangent
    // layers in the result zone, 16 a layer each.
    EXPECT_EQ(16 * (18 + 7), ElementsWithFlags(*model, 3));
    EXPECT_EQ(32 * (18 + 7), ElementsWithFlags(*model, 1));
    EXPECT_EQ(16 * 8, ElementsWithFlags(*model, 2));
    EXPECT_EQ(2, model->materials.GetCount());
    EXPECT_EQ(20846, model->elementTypes.GetAt(0)->code);
    EXPECT_EQ(-333, model->elementTypes.GetAt(0)->IN1);
    EXPECT_EQ(333, model->elementTypes.GetAt(0)->IN2);
    EXPECT_EQ(-1, model->outputMode.KDSP);
    // The far face of the last layer carries the end's torsional restraint.
    int keyed = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        if (const CWinklerFace* face = model->GetElement(e)->FindWinklerFace(4)) {
            ++keyed;
            EXPECT_FLOAT_EQ(-1e-6f, face->values[2]);
        }
    EXPECT_EQ(48, keyed);
}

TEST(FullSolidBend, DefaultElbowCountsAndFirstStraightLayer)
{
    auto elbow = DefaultElbow();
    std::unique_ptr<CGridModel> model(elbow->BuildFullSolidBend(0, nullptr));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(32032, model->nodes.GetCount());
    EXPECT_EQ(6336, model->elements.GetCount());
    EXPECT_EQ(1, elbow->FullLoading);
    EXPECT_NEAR(0.4, elbow->ComputedPoint.v[0], 1e-6);
    EXPECT_NEAR(-0.10324, elbow->ComputedPoint.v[1], 1e-5);
    EXPECT_NEAR(0.66892, elbow->ComputedPoint.v[2], 1e-5);
    ExpectSound(*model);
    // The extrados inner node of the bend end (y, z on the end axis) and the
    // next station's: 0.0049599 apart along the end axis.
    const float c = std::cos(static_cast<float>(3.141592653589793 / 4.0));
    const float ri = 0.1365f - 0.007f;
    const auto at = [&](float along) {
        return NodesWhere(*model, [&](const CVector3D& p) {
            const float dy = p.y - (0.4f * c + ri * c - along * c);
            const float dz = p.z - (0.4f * c + ri * c + along * c);
            return std::fabs(p.x) < 1e-5f && std::fabs(dy) < 1e-5f && std::fabs(dz) < 1e-5f;
        });
    };
    EXPECT_EQ(1u, at(0.0f).size());
    EXPECT_EQ(1u, at(0.0049599f).size());
    // Six unit variants; no temperature difference gives the second KTM 0.
    ASSERT_EQ(6, model->loadVariants.GetCount());
    EXPECT_EQ(2, model->GetLoadVariant(1)->loadKinds[0]);
    EXPECT_EQ(0, model->GetLoadVariant(2)->loadKinds[3]);
    for (int v = 3; v <= 6; ++v)
        EXPECT_EQ(3, model->GetLoadVariant(v)->loadKinds[1]);
}

namespace {
struct TBendCase {
    const char* name;
    float ovality, s1, s2, angle;
    int zone;   // inner-layer elements, 0 none
    int form;   // 2: 20-node, 1: 16-node
    int m;
};

void Apply(TOrvElbow& elbow, const TBendCase& c)
{
    elbow.Ovality = c.ovality;
    elbow.WallThickness = c.s1;
    elbow.WallThickness2 = c.s2;
    elbow.BendAngle = c.angle;
    elbow.ZoneOn = c.zone > 0 ? 1 : 0;
    elbow.ZoneCount = c.zone;
    elbow.ZoneSize = 0.003f;
    elbow.ModelForm = c.form;
    elbow.LayerCount = c.m;
}

const TBendCase BendCases[] = {
    {"ovality", 8.0f, 0.007f, 0.007f, 90.0f, 0, 2, 3},
    {"thicknesses", 0.0f, 0.009f, 0.006f, 90.0f, 0, 2, 3},
    {"angle", 0.0f, 0.007f, 0.007f, 60.0f, 0, 2, 3},
    {"inner layer", 0.0f, 0.007f, 0.007f, 90.0f, 2, 2, 3},
    {"16-node", 8.0f, 0.009f, 0.006f, 90.0f, 2, 1, 3},
    {"even wall", 0.0f, 0.007f, 0.007f, 90.0f, 2, 2, 4},
};

// The marks through the wall of one column: middle of the main wall 2, or
// its two middle elements 4 and 8.
void ExpectWallMarks(const CGridModel& model, const TBendCase& c)
{
    const int marked = c.m % 2 == 1 ? 2 : 4;
    int wall = 0, inner = 0, low = 0, high = 0, odd = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const CBaseFE* element = model.GetElement(e);
        const std::int32_t f = element->flags;
        if ((f & 1) == 0)
            continue;
        (element->materialNumber == 2 ? inner : wall) += 1;
        odd += (f & 2) != 0 ? 1 : 0;
        low += (f & 4) != 0 ? 1 : 0;
        high += (f & 8) != 0 ? 1 : 0;
        // No mark falls in the inner layer.
        if (element->materialNumber == 2) {
            EXPECT_EQ(1, f);
        }
    }
    const int columns = wall / c.m;
    if (marked == 2) {
        EXPECT_EQ(columns, odd);
        EXPECT_EQ(0, low + high);
    } else {
        EXPECT_EQ(columns, low);
        EXPECT_EQ(columns, high);
        EXPECT_EQ(0, odd);
    }
    EXPECT_EQ(columns * c.zone, inner);
}
} // namespace

TEST(SolidBend, ShapesAndSettingsGiveSoundMeshes)
{
    for (const TBendCase& c : BendCases) {
        SCOPED_TRACE(c.name);
        for (const bool full : {false, true}) {
            SCOPED_TRACE(full ? "full" : "quarter");
            auto elbow = DefaultElbow();
            Apply(*elbow, c);
            std::unique_ptr<CGridModel> model(full ? elbow->BuildFullSolidBend(0, nullptr)
                                                   : elbow->BuildQuarterSolidBend(0, nullptr));
            ASSERT_NE(nullptr, model);
            ExpectSound(*model);
            ExpectWallMarks(*model, c);
            EXPECT_EQ(c.form == 2 ? 20846 : 16846, model->elementTypes.GetAt(0)->code);
            // The bend end is round with the mean wall: its extrados outer
            // node lies ro from the end section's centre.
            const double a = c.angle * 3.141592653589793 / 360.0;
            const double ye = 0.4 * std::cos(a), ze = 0.4 * std::sin(a);
            const auto onEnd = NodesWhere(*model, [&](const CVector3D& p) {
                const double along = -(p.y - ye) * std::sin(a) + (p.z - ze) * std::cos(a);
                return std::fabs(along) < 1e-6 && std::fabs(p.x) < 1e-6;
            });
            double farthest = 0.0;
            for (const int number : onEnd) {
                const CVector3D p = model->GetNode(number)->coords;
                farthest = std::max(farthest, std::hypot(p.y - ye, p.z - ze));
            }
            EXPECT_NEAR(0.1365, farthest, 2e-6);
        }
    }
}

TEST(SolidBend, TwoBuildsNumberAlike)
{
    for (const bool full : {false, true}) {
        auto elbow = DefaultElbow();
        Apply(*elbow, BendCases[4]);
        std::unique_ptr<CGridModel> a(full ? elbow->BuildFullSolidBend(0, nullptr)
                                           : elbow->BuildQuarterSolidBend(1, nullptr));
        std::unique_ptr<CGridModel> b(full ? elbow->BuildFullSolidBend(0, nullptr)
                                           : elbow->BuildQuarterSolidBend(1, nullptr));
        ASSERT_EQ(a->nodes.GetCount(), b->nodes.GetCount());
        ASSERT_EQ(a->elements.GetCount(), b->elements.GetCount());
        for (int k = 1; k <= a->nodes.GetCount(); ++k)
            ASSERT_EQ(0, std::memcmp(&a->GetNode(k)->coords, &b->GetNode(k)->coords, sizeof(CVector3D))) << k;
        for (int e = 1; e <= a->elements.GetCount(); ++e)
            ASSERT_EQ(a->GetElement(e)->nodeNumbers, b->GetElement(e)->nodeNumbers) << e;
    }
}

TEST(SolidBend, InputsWithoutASoundMeshAreRefusedByName)
{
    struct Case {
        const char* name;
        std::function<void(TOrvElbow&)> set;
    };
    const Case cases[] = {
        {"q", [](TOrvElbow& e) { e.AutoMesh = 0, e.MeshGrowthRatio = 1.0f; }},
        {"f", [](TOrvElbow& e) { e.AutoMesh = 0, e.MeshSizeFactor = 0.0f; }},
        {"L1", [](TOrvElbow& e) { e.AutoMesh = 0, e.MeshSizeFactor = 40.0f; }},
        {"s1", [](TOrvElbow& e) { e.WallThickness = -0.001f; }},
        {"s", [](TOrvElbow& e) { e.WallThickness2 = 0.2f; }},
        {"R", [](TOrvElbow& e) { e.BendRadius = 0.0f; }},
        {"angle", [](TOrvElbow& e) { e.BendAngle = 0.0f; }},
        {"m", [](TOrvElbow& e) { e.LayerCount = 0; }},
        {"nodes", [](TOrvElbow& e) { e.AutoMesh = 0, e.MeshRingCount = 100000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool full : {false, true}) {
            auto elbow = DefaultElbow();
            c.set(*elbow);
            try {
                std::unique_ptr<CGridModel> model(full ? elbow->BuildFullSolidBend(0, nullptr)
                                                       : elbow->BuildQuarterSolidBend(0, nullptr));
                ADD_FAILURE() << "built";
            } catch (const CTextError& error) {
                const std::string text = error.what();
                EXPECT_NE(std::string::npos, text.find(std::string(" ") + c.name + " = ")) << text;
            }
            // A refused build leaves the elbow as it was.
            EXPECT_EQ(0, elbow->FullLoading);
            EXPECT_EQ(0.0f, elbow->ComputedPoint.v[1]);
        }
    }
}

// The heat problem: one DOF, the operating temperature held on the inner
// surface, the outer faces exchanging heat; no loads, lists or end records.
TEST(SolidBend, TheThermalKindHoldsTheInnerTemperatureAndExchangesOutside)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "quarter");
        auto elbow = DefaultElbow();
        elbow->CalcOptions.kind = AnalysisThermal;
        elbow->CurrentLoad.TempT = 250.0f;
        elbow->StiffenedEnds = 1;
        elbow->StiffeningFactor = 10.0f;
        std::unique_ptr<CGridModel> model(full ? elbow->BuildFullSolidBend(-1, nullptr)
                                               : elbow->BuildQuarterSolidBend(-1, nullptr));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(1, model->nodeTypes.GetAt(0)->GetDofCount());
        EXPECT_EQ(20841, model->elementTypes.GetAt(0)->code);
        EXPECT_EQ(0, model->loadVariants.GetCount());
        // The stiffened copies exist but no element takes them.
        EXPECT_EQ(4, model->materials.GetCount());
        const double ri = 0.1365 - 0.007;
        int held = 0, inner = 0, exchanging = 0;
        for (int k = 1; k <= model->nodes.GetCount(); ++k) {
            const CGridNode* node = model->GetNode(k);
            const CVector3D p = node->coords;
            // Distance from the pipe's centre line: the inner surface lies
            // ri from it everywhere on a round bend.
            const double a = 3.141592653589793 / 4.0;
            const double Z = std::atan2(std::fabs(p.z), p.y);
            double r;
            if (Z <= a + 1e-6) {
                r = std::hypot(std::hypot(p.y, p.z) - 0.4, p.x);
            } else {
                const double along = -(p.y - 0.4 * std::cos(a)) * std::sin(a) + (std::fabs(p.z) - 0.4 * std::sin(a)) * std::cos(a);
                const double y = p.y - 0.4 * std::cos(a) + along * std::sin(a);
                const double z = std::fabs(p.z) - 0.4 * std::sin(a) - along * std::cos(a);
                r = std::sqrt(p.x * p.x + y * y + z * z);
            }
            const bool onInner = std::fabs(r - ri) < 1e-5;
            inner += onInner ? 1 : 0;
            if (node->constraints != nullptr) {
                EXPECT_TRUE(onInner) << k;
                EXPECT_FLOAT_EQ(250.0f, node->constraints->values[0]);
                ++held;
            }
        }
        EXPECT_EQ(inner, held);
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            EXPECT_LE(element->materialNumber, 2);
            EXPECT_EQ(nullptr, element->FindWinklerFace(4));
            if (const CWinklerFace* face = element->FindWinklerFace(2)) {
                EXPECT_FLOAT_EQ(750.0f, face->values[0]);
                EXPECT_FLOAT_EQ(20.0f, face->values[1]);
                ++exchanging;
            }
        }
        EXPECT_EQ(model->elements.GetCount() / 3, exchanging);
    }
}

// The load variants: the quarter's symmetry variants 4, 1 and 1; the whole
// bend six unit variants without a record, one with it.
TEST(SolidBend, LoadVariantsAndEndSupports)
{
    auto elbow = DefaultElbow();
    elbow->AutoMesh = 0;
    elbow->MeshRingCount = 4;
    elbow->P584 = 0;
    for (int variant = 0; variant < 3; ++variant) {
        std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(variant, nullptr));
        EXPECT_EQ(variant == 0 ? 4 : 1, model->loadVariants.GetCount()) << variant;
    }
    // A temperature difference puts it on every node of both halves.
    elbow->CurrentLoad.TempT = 120.0f;
    elbow->CurrentLoad.TempTX = 20.0f;
    std::unique_ptr<CGridModel> full(elbow->BuildFullSolidBend(0, nullptr));
    ASSERT_EQ(6, full->loadVariants.GetCount());
    EXPECT_EQ(6, full->GetLoadVariant(2)->loadKinds[3]);
    int warmed = 0, fixed = 0, loaded = 0;
    for (int k = 1; k <= full->nodes.GetCount(); ++k) {
        const CGridNode* node = full->GetNode(k);
        if (const CNodeTemperature* t = node->FindTemperature(2)) {
            EXPECT_FLOAT_EQ(100.0f, t->value);
            ++warmed;
        }
        if (node->constraints != nullptr) {
            for (int d = 0; d < 3; ++d)
                EXPECT_EQ(0.0f, node->constraints->values[d]);
            // The held end is the second tangent pipe's, z < 0.
            EXPECT_LT(node->coords.z, 0.0f);
            ++fixed;
        }
        if (const CNodeInitialStress* s = node->FindStressLoad(1)) {
            // The end-cap thrust along each pipe's axis, away from the bend:
            // a closed bend has a cap at both ends.
            const double cap = 0.1295 * 0.1295 / (0.1365 * 0.1365 - 0.1295 * 0.1295);
            const double side = node->coords.z > 0.0f ? 1.0 : -1.0;
            EXPECT_NEAR(-cap * std::sqrt(0.5), s->values[1], 1e-4 * cap);
            EXPECT_NEAR(side * cap * std::sqrt(0.5), s->values[2], 1e-4 * cap);
            EXPECT_EQ(4, s->codeIndex);
            ++loaded;
        }
    }
    EXPECT_EQ(full->nodes.GetCount(), warmed);
    // 17 rows of 7 positions and 16 of 4 less the shared row.
    const int endNodes = 8 * 7 + 8 * 4;
    EXPECT_EQ(endNodes, fixed);
    EXPECT_EQ(2 * endNodes, loaded);

    // Elastic faces at both ends: face 4 on the first pipe's last layer,
    // face 5 on the second's.
    elbow->P584 = 2;
    elbow->P588 = 0.5f;
    full.reset(elbow->BuildFullSolidBend(0, &elbow->CurrentLoad));
    EXPECT_EQ(1, full->loadVariants.GetCount());
    int fours = 0, fives = 0;
    const double A = 3.141592653589793 * (0.1365 * 0.1365 - 0.1295 * 0.1295);
    const double want = 0.5 * elbow->Material1.properties[CMaterialIso::E] * A /
                        (0.4 * 3.141592653589793 / 4.0 + 2.0 * 0.273);
    for (int e = 1; e <= full->elements.GetCount(); ++e) {
        const CBaseFE* element = full->GetElement(e);
        if (const CWinklerFace* face = element->FindWinklerFace(4)) {
            EXPECT_NEAR(want, face->values[0], 1e-5 * want);
            ++fours;
        }
        fives += element->FindWinklerFace(5) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(8 * 3, fours);
    EXPECT_EQ(8 * 3, fives);
}

// The four unit end loads on the first pipe's far end are the beam's stress
// fields of their resultants: a unit force along Z through the bend's centre
// (0, R, 0), and unit moments about X, Y and Z. Every end node carries
// F/A + n ((n x M).p)/I + (M.n)(n x p)/J, p from the end's centre, with
// I = pi/64 (D^4 - d^4) and J = 2I.
TEST(FullSolidBend, UnitEndLoadsAreTheFieldsOfTheirResultants)
{
    for (const float angle : {90.0f, 60.0f}) {
        SCOPED_TRACE(angle);
        auto elbow = DefaultElbow();
        elbow->AutoMesh = 0;
        elbow->MeshRingCount = 4;
        elbow->BendAngle = angle;
        std::unique_ptr<CGridModel> model(elbow->BuildFullSolidBend(0, nullptr));
        ASSERT_EQ(6, model->loadVariants.GetCount());
        const double R = 0.4, D = 0.273, d = D - 2 * 0.007;
        const double t = angle * 3.141592653589793 / 360.0;
        const double ye = R * std::cos(t) - 2 * D * std::sin(t), ze = R * std::sin(t) + 2 * D * std::cos(t);
        const double I = 3.141592653589793 / 64.0 * (D * D * D * D - d * d * d * d), J = 2 * I;
        const double A = 3.141592653589793 / 4.0 * (D * D - d * d);
        const CVector3D n(0.0f, static_cast<float>(-std::sin(t)), static_cast<float>(std::cos(t)));
        struct TResultant {
            int variant;
            CVector3D F, M;
        };
        const TResultant loads[] = {
            {3, {0, 0, 1}, {static_cast<float>(R - ye), 0, 0}},
            {4, {0, 0, 0}, {1, 0, 0}},
            {5, {0, 0, 0}, {0, 1, 0}},
            {6, {0, 0, 0}, {0, 0, 1}},
        };
        int ends = 0;
        for (int k = 1; k <= model->nodes.GetCount(); ++k) {
            const CGridNode* node = model->GetNode(k);
            const CVector3D p = node->coords - CVector3D(0.0f, static_cast<float>(ye), static_cast<float>(ze));
            const bool onEnd = std::fabs(DotProduct(p, n)) < 1e-6f && node->coords.z > 0.0f;
            for (const TResultant& load : loads) {
                const CNodeInitialStress* s = node->FindStressLoad(load.variant);
                ASSERT_EQ(onEnd, s != nullptr) << k << " variant " << load.variant;
                if (s == nullptr)
                    continue;
                const double bending = DotProduct(CrossProduct(n, load.M), p) / I;
                const CVector3D twist = CrossProduct(n, p) * static_cast<float>(DotProduct(load.M, n) / J);
                const CVector3D want = load.F / static_cast<float>(A) + n * static_cast<float>(bending) + twist;
                const double scale = D / 2 / I;
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(want[c], s->values[c], 1e-4 * scale) << k << " variant " << load.variant << " " << c;
                EXPECT_EQ(4, s->codeIndex);
            }
            ends += onEnd ? 1 : 0;
        }
        // 17 rows of 7 positions and 16 of 4, less the shared row.
        EXPECT_EQ(8 * 7 + 8 * 4, ends);
    }
}

// With the elbow's own case the whole bend carries it in one variant: the
// pressure's cap thrust and each end load, scaled by the record's pressure
// and end forces, summed on every end node; the temperature by the rule of
// T_op against T_ref.
TEST(FullSolidBend, TheRecordsCaseIsTheSumOfItsScaledUnitLoadsInOneVariant)
{
    auto elbow = DefaultElbow();
    elbow->AutoMesh = 0;
    elbow->MeshRingCount = 4;
    std::unique_ptr<CGridModel> unit(elbow->BuildFullSolidBend(0, nullptr));
    ASSERT_EQ(6, unit->loadVariants.GetCount());
    STAC_LOAD1& load = elbow->CurrentLoad;
    load.FactorSource = 2;
    load.Pressure = 2.0f;
    const float forces[4] = {30.0f, -40.0f, 50.0f, 60.0f};
    for (int k = 0; k < 4; ++k)
        load.Components[2 + k] = forces[k];
    for (const float top : {20.0f, 120.0f}) {
        SCOPED_TRACE(top);
        load.TempT = top;
        load.TempTX = 20.0f;
        std::unique_ptr<CGridModel> actual(elbow->BuildFullSolidBend(0, &load));
        ASSERT_NE(nullptr, actual);
        ASSERT_EQ(1, actual->loadVariants.GetCount());
        EXPECT_EQ(top != 20.0f ? 6 : 0, actual->GetLoadVariant(1)->loadKinds[3]);
        ASSERT_EQ(unit->nodes.GetCount(), actual->nodes.GetCount());
        int loaded = 0;
        for (int k = 1; k <= unit->nodes.GetCount(); ++k) {
            const CNodeInitialStress* s = actual->GetNode(k)->FindStressLoad(1);
            const CNodeInitialStress* cap = unit->GetNode(k)->FindStressLoad(1);
            ASSERT_EQ(cap != nullptr, s != nullptr) << k;
            if (s == nullptr)
                continue;
            ++loaded;
            double want[3] = {2.0 * cap->values[0], 2.0 * cap->values[1], 2.0 * cap->values[2]};
            for (int v = 3; v <= 6; ++v)
                if (const CNodeInitialStress* end = unit->GetNode(k)->FindStressLoad(v))
                    for (int c = 0; c < 3; ++c)
                        want[c] += forces[v - 3] * end->values[c];
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(want[c], s->values[c], 1e-5 * (std::fabs(want[c]) + 1e4)) << k << " " << c;
            EXPECT_EQ(4, s->codeIndex);
            const CNodeTemperature* t = actual->GetNode(k)->FindTemperature(1);
            EXPECT_EQ(top != 20.0f, t != nullptr) << k;
        }
        // Both ends' nodes: 17 rows of 7 positions and 16 of 4 less the
        // shared row, each.
        EXPECT_EQ(2 * (8 * 7 + 8 * 4), loaded);
        for (int e = 1; e <= actual->elements.GetCount(); ++e)
            if (const CFacePressure* p = actual->GetElement(e)->FindFacePressure(1, 1)) {
                EXPECT_EQ(2.0f, p->value) << e;
            }
    }
}

// End support kind 1: the elastic face 5 on the second pipe's last layer
// only, its third value signed by the local-axes option or a plastic kind;
// kind 3 supports nothing.
TEST(FullSolidBend, EndSupportKindsOneAndThree)
{
    struct TCase {
        int support, kind, localAxes;
        int faces;        // elements with face 5
        float third;      // its third value
        std::int32_t flag;
    };
    const TCase cases[] = {
        {1, 0, 0, 8 * 3, -1.0e6f, 0},
        {1, 0, 1, 8 * 3, 1.0e6f, 1},
        {1, 5, 0, 8 * 3, 1.0e6f, 1},
        {3, 0, 0, 0, 0.0f, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.support << " " << c.kind << " " << c.localAxes);
        auto elbow = DefaultElbow();
        elbow->AutoMesh = 0;
        elbow->MeshRingCount = 4;
        elbow->P584 = c.support;
        elbow->CalcOptions.kind = c.kind;
        elbow->CalcOptions.optionD = c.localAxes;
        std::unique_ptr<CGridModel> model(elbow->BuildFullSolidBend(0, c.kind == 5 ? &elbow->CurrentLoad : nullptr));
        int faces = 0, fours = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            fours += element->FindWinklerFace(4) != nullptr ? 1 : 0;
            const CWinklerFace* face = element->FindWinklerFace(5);
            if (face == nullptr)
                continue;
            ++faces;
            EXPECT_FLOAT_EQ(1.0e6f, face->values[0]);
            EXPECT_EQ(0.0f, face->values[1]);
            EXPECT_FLOAT_EQ(c.third, face->values[2]);
            EXPECT_EQ(c.flag, face->flag);
        }
        EXPECT_EQ(c.faces, faces);
        EXPECT_EQ(0, fours);
        for (int k = 1; k <= model->nodes.GetCount(); ++k)
            EXPECT_EQ(nullptr, model->GetNode(k)->constraints) << k;
    }
}

// The stiffened copies: numbered after the fitting's own, E times the
// factor, darker, and only in the last three layers of the tangent pipes.
TEST(SolidBend, StiffenedEndZones)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "quarter");
        auto elbow = DefaultElbow();
        elbow->StiffenedEnds = 1;
        elbow->StiffeningFactor = 10.0f;
        std::unique_ptr<CGridModel> model(full ? elbow->BuildFullSolidBend(0, nullptr)
                                               : elbow->BuildQuarterSolidBend(0, nullptr));
        ASSERT_EQ(4, model->materials.GetCount());
        const auto* wall = static_cast<const CMaterialIso*>(model->materials.GetAt(0));
        const auto* stiff = static_cast<const CMaterialIso*>(model->materials.GetAt(2));
        EXPECT_FLOAT_EQ(10.0f * wall->properties[CMaterialIso::E], stiff->properties[CMaterialIso::E]);
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = (wall->colour >> shift) & 0xFF;
            EXPECT_EQ(c - static_cast<int>(c * 25 / 100.0), (stiff->colour >> shift) & 0xFF) << shift;
        }
        EXPECT_EQ(0, stiff->colour >> 24);
        int stiffened = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e)
            stiffened += model->GetElement(e)->materialNumber == 3 ? 1 : 0;
        EXPECT_EQ((full ? 2 : 1) * 3 * (full ? 96 : 48), stiffened);
        elbow->StiffenedEnds = 2;
        model.reset(full ? elbow->BuildFullSolidBend(0, nullptr) : elbow->BuildQuarterSolidBend(0, nullptr));
        EXPECT_EQ(2, model->materials.GetCount());
    }
}

// The frames of an arc element: e1 along the hoop about X, orthonormal;
// an element on the X axis gets e1 = 0 without failing.
TEST(SolidBend, PointFramesOfTheArcAndOfAnElementOnTheAxis)
{
    auto elbow = DefaultElbow();
    std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(0, nullptr));
    const CBaseFE* arc = model->GetElement(1);
    ASSERT_EQ(27, arc->GetPointResultCount());
    for (const CPointResult& r : arc->pointResults) {
        const CVector3D P = arc->NaturalToGlobal(CVector3D(r.position[0], r.position[1], r.position[2]));
        const CVector3D e1(r.axes[0], r.axes[3], r.axes[6]), e3(r.axes[2], r.axes[5], r.axes[8]);
        const CVector3D hoop = Normalize(CVector3D(0.0f, -P.z, P.y));
        EXPECT_NEAR(1.0, DotProduct(e1, hoop), 1e-5);
        EXPECT_NEAR(0.0, DotProduct(e1, e3), 1e-3);
        // e2 = e3 x e1 completes a right-handed orthonormal frame.
        const CVector3D e2(r.axes[1], r.axes[4], r.axes[7]);
        EXPECT_NEAR(1.0, e2.Length(), 1e-5);
        EXPECT_NEAR(0.0, DotProduct(e2, e1), 1e-5);
        EXPECT_NEAR(0.0, DotProduct(e2, e3), 1e-5);
        EXPECT_NEAR(1.0, DotProduct(CrossProduct(e3, e1), e2), 1e-3);
    }
    CGridModel line;
    auto* type = new CNodeType(&line);
    type->digits[0] = 3;
    line.AddNodeType(type);
    auto* brick = new CElementType(20846, &line);
    brick->pointCount = 27;
    brick->IN1 = brick->IN2 = 333;
    line.AddElementType(brick);
    auto* element = new CIPFE_20_6();
    for (int k = 0; k < 20; ++k) {
        auto* node = new CGridNode(&line);
        const CVector3D n = element->GetNodeNatural(k);
        node->SetCoords(n.x, 0.0f, 0.0f);
        node->SetNodeType(type);
        line.AddNode(node);
        element->nodeNumbers[static_cast<std::size_t>(k)] = k + 1;
    }
    line.AddElement(element);
    element->SetElementType(brick);
    SetPointFramesAboutAxis(*element);
    ASSERT_EQ(27, element->GetPointResultCount());
    EXPECT_EQ(0.0f, element->pointResults[0].axes[0]);
    EXPECT_EQ(0.0f, element->pointResults[0].axes[3]);
    EXPECT_EQ(0.0f, element->pointResults[0].axes[6]);
}

// The mid-plane section of an oval bend with an uneven wall: row i's outer
// point ((1 + e) ro sin phi, R + (1 - e) ro cos phi, 0), its wall s1 at the
// extrados growing linearly to s2 at the intrados, the positions through it
// evenly spaced (odd rows of 20-node bricks only the even ones). The arc's
// stations: widths L1/R Q^k from both ends of the half arc, mirrored about
// its middle, summing to half the bend angle. With an inner layer the wall
// splits at h / T into the layer's steps and the wall's.
TEST(QuarterSolidBend, MidPlaneSectionAndArcLayerWidths)
{
    const double R = 0.4, ro = 0.1365, pi = 3.141592653589793;
    // The oval, uneven mid-plane section of the quarter and of the whole
    // bend: the whole one's rows past the intrados (x < 0) mirror the
    // first half's walls.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "quarter");
        auto elbow = DefaultElbow();
        elbow->Ovality = 8.0f;
        elbow->WallThickness = 0.009f;
        elbow->WallThickness2 = 0.006f;
        std::unique_ptr<CGridModel> model(full ? elbow->BuildFullSolidBend(0, nullptr)
                                               : elbow->BuildQuarterSolidBend(0, nullptr));
        const double e = 0.04;
        const int n = 16, M = 6;
        int found = 0;
        for (int i = 0; i <= (full ? 4 * n - 1 : 2 * n); ++i) {
            const double phi = i * pi / (2 * n);
            const double T = 0.009 + std::min(i, 4 * n - i) * (0.006 - 0.009) / (2 * n);
            const CVector3D Po(static_cast<float>((1 + e) * ro * std::sin(phi)),
                               static_cast<float>(R + (1 - e) * ro * std::cos(phi)), 0.0f);
            const CVector3D Pin(static_cast<float>(((1 + e) * ro - T) * std::sin(phi)),
                               static_cast<float>(R + ((1 - e) * ro - T) * std::cos(phi)), 0.0f);
            for (int j = 0; j <= M; j += i % 2 == 1 ? 2 : 1) {
                const CVector3D want = Pin + (Po - Pin) * (static_cast<float>(j) / M);
                const auto at = NodesWhere(*model, [&](const CVector3D& p) { return (p - want).Length() < 2e-6f; });
                EXPECT_EQ(1u, at.size()) << "row " << i << " position " << j;
                found += static_cast<int>(at.size());
            }
        }
        EXPECT_EQ(static_cast<int>(NodesWhere(*model, [](const CVector3D& p) { return p.z == 0.0f; }).size()),
                  found);
    }
    {
        // An inner layer 3 mm thick of two elements: its interface at
        // h / T of the wall, four steps below it and six above (20-node).
        auto elbow = DefaultElbow();
        elbow->WallThickness = 0.009f;
        elbow->WallThickness2 = 0.006f;
        elbow->ZoneOn = 1;
        elbow->ZoneCount = 2;
        elbow->ZoneSize = 0.003f;
        std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(0, nullptr));
        const int n = 16, m1 = 6, m2 = 4;
        for (int i = 0; i <= 2 * n; i += 2) {
            const double phi = i * pi / (2 * n), T = 0.009 + i * (0.006 - 0.009) / (2 * n);
            const CVector3D Po(static_cast<float>(ro * std::sin(phi)), static_cast<float>(R + ro * std::cos(phi)), 0.0f);
            const CVector3D Pin(static_cast<float>((ro - T) * std::sin(phi)),
                                static_cast<float>(R + (ro - T) * std::cos(phi)), 0.0f);
            const CVector3D Ph = Pin + (Po - Pin) * static_cast<float>(0.003 / T);
            for (int j = 0; j <= m1 + m2; ++j) {
                const CVector3D want = j < m2 ? Pin + (Ph - Pin) * (static_cast<float>(j) / m2)
                                              : Ph + (Po - Ph) * (static_cast<float>(j - m2) / m1);
                EXPECT_EQ(1u, NodesWhere(*model, [&](const CVector3D& p) { return (p - want).Length() < 2e-6f; }).size())
                    << "layered row " << i << " position " << j;
            }
        }
    }
    auto elbow = DefaultElbow();
    std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(0, nullptr));
    const double a = pi / 4, s = 0.007, q = 1.2;
    // The outer extrados line of the arc: stations and mid-stations alternate.
    std::vector<double> angles;
    for (const int k : NodesWhere(*model, [&](const CVector3D& p) {
             return std::fabs(p.x) < 1e-6f && std::fabs(std::hypot(p.y, p.z) - (R + ro)) < 1e-5 &&
                    std::atan2(p.z, p.y) < a + 1e-6;
         })) {
        const CVector3D p = model->GetNode(k)->coords;
        angles.push_back(std::atan2(static_cast<double>(p.z), static_cast<double>(p.y)));
    }
    std::sort(angles.begin(), angles.end());
    const double L1 = 0.2 * std::sqrt(ro * s), S = R * a / 2;
    const int c = static_cast<int>(std::trunc(std::log(((L1 - (1 - q) * S) / q) / L1) / std::log(q))) + 1;
    ASSERT_EQ(9, c);
    // L1 (Q^c - 1) / (Q - 1) = S by bisection.
    double lo = 1.0 + 1e-9, hi = 2.0;
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (L1 * (std::pow(mid, c) - 1) / (mid - 1) > S ? hi : lo) = mid;
    }
    const double Q = 0.5 * (lo + hi);
    EXPECT_NEAR(1.24643, Q, 1e-4);
    ASSERT_EQ(static_cast<std::size_t>(4 * c + 1), angles.size());
    EXPECT_NEAR(0.0, angles.front(), 1e-7);
    EXPECT_NEAR(a, angles.back(), 1e-5);
    for (int k = 0; k < 2 * c; ++k) {
        const double width = L1 / R * std::pow(Q, k < c ? k : 2 * c - 1 - k);
        EXPECT_NEAR(width, angles[2 * k + 2] - angles[2 * k], 1e-5 * width + 1e-7) << k;
        // The mid-station half-way.
        EXPECT_NEAR(0.5 * width, angles[2 * k + 1] - angles[2 * k], 1e-5 * width + 1e-7) << k;
    }
}

// The quarter's cut planes: in the symmetric variant every node of the bend
// plane x = 0 has UX held and every node of the mid-plane z = 0 UZ; in the
// variant antisymmetric about both they hold UY, UZ and UX, UY. An inner
// layer of no elements is no inner layer.
TEST(QuarterSolidBend, SymmetryPlanesAndAnEmptyInnerLayer)
{
    auto elbow = DefaultElbow();
    elbow->AutoMesh = 0;
    elbow->MeshRingCount = 4;
    const auto held = [](const CGridNode* node, int dof) {
        return node->constraints != nullptr && node->constraints->values[dof] == 0.0f;
    };
    struct Case {
        int variant;
        std::vector<int> plane, mid;
    };
    for (const Case& c : {Case{0, {0}, {2}}, Case{2, {1, 2}, {0, 1}}}) {
        SCOPED_TRACE(c.variant);
        std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(c.variant, nullptr));
        int onPlane = 0, onMid = 0;
        for (int k = 1; k <= model->nodes.GetCount(); ++k) {
            const CGridNode* node = model->GetNode(k);
            EXPECT_GE(node->coords.x, -1e-7f);
            if (std::fabs(node->coords.x) < 1e-7f) {
                ++onPlane;
                for (const int dof : c.plane)
                    EXPECT_TRUE(held(node, dof)) << k;
            }
            if (node->coords.z == 0.0f) {
                ++onMid;
                for (const int dof : c.mid)
                    EXPECT_TRUE(held(node, dof)) << k;
            }
        }
        // Rows 0 and 8 of 34 stations and 33 mid-stations; the mid-plane
        // section: 5 rows of 7 and 4 of 4.
        EXPECT_EQ(2 * (34 * 7 + 33 * 4), onPlane);
        EXPECT_EQ(5 * 7 + 4 * 4, onMid);
    }
    std::unique_ptr<CGridModel> plain(elbow->BuildQuarterSolidBend(0, nullptr));
    elbow->ZoneOn = 1;
    elbow->ZoneCount = 0;
    std::unique_ptr<CGridModel> empty(elbow->BuildQuarterSolidBend(0, nullptr));
    EXPECT_EQ(plain->nodes.GetCount(), empty->nodes.GetCount());
    EXPECT_EQ(plain->elements.GetCount(), empty->elements.GetCount());
}

// The row arrays: the same count keeps rows and nodes, another one gives
// empty rows; every access outside a count is refused.
TEST(NodeRowArray, ResizeKeepsOrEmptiesAndAccessIsChecked)
{
    CGridModel model;
    auto* node = new CGridNode(&model);
    model.AddNode(node);
    CNodeRowArray rows;
    rows.Resize(3);
    rows.ResizeRows(4);
    rows.At(2, 3) = node;
    rows.Resize(3);
    EXPECT_EQ(node, rows.At(2, 3));
    EXPECT_EQ(4, rows.Row(0).GetCount());
    const auto refused = [&](auto&& access) {
        try {
            access();
        } catch (const CTextError& error) {
            return error.Text() == "Нарушение дипазона";
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { (void)rows.At(3, 0); }));
    EXPECT_TRUE(refused([&] { (void)rows.At(-1, 0); }));
    EXPECT_TRUE(refused([&] { (void)rows.At(0, 4); }));
    rows.Resize(2);
    EXPECT_EQ(2, rows.GetCount());
    EXPECT_EQ(0, rows.Row(1).GetCount());
    EXPECT_TRUE(refused([&] { (void)rows.At(1, 0); }));
}

TEST(SolidBend, GmshReadsBothBendsWithPositiveJacobians)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-bend-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const int form : {2, 1}) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::to_string(form) + (full ? " full" : " quarter"));
            auto elbow = DefaultElbow();
            Apply(*elbow, BendCases[4]);
            elbow->ModelForm = form;
            elbow->AutoMesh = 0;
            elbow->MeshRingCount = 4;
            std::unique_ptr<CGridModel> model(full ? elbow->BuildFullSolidBend(0, nullptr)
                                                   : elbow->BuildQuarterSolidBend(0, nullptr));
            double minJ = 0.0;
            std::string log;
            EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
            EXPECT_GT(minJ, 0.0) << log;
        }
    }
    std::filesystem::remove_all(dir);
}
