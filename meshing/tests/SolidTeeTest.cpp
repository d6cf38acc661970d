// The solid quarter tee's branch side through the shared mesh check: its
// types and materials, the counts of its layers, its plane lists, the marks,
// the stiffened end layer, the pressure faces and the heat model's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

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
#include "SolidTeeModel.h"
#include "TeeParameterSets.h"
#include "TextError.h"

namespace {
// The tee sets the tee builders are tested with.
void T0(TOrvTroinik& tee)
{
    SetQuarterTee(tee);
    tee.ModelForm = 2;
    tee.TeeLayerCount2 = 3, tee.TeeLayerCount4 = 2;
    tee.HasExtraLayer = 0;
    tee.StiffenedEnds = 0;
    tee.WinklerValue1 = 11.0f, tee.WinklerValue2 = 12.0f, tee.WinklerValue3 = 33.0f, tee.WinklerValue4 = 34.0f;
    tee.ModelLoad.TempT = 150.0f;
}
void T1(TOrvTroinik& tee, int joined)
{
    T0(tee);
    SetQuarterPad(tee, joined);
}
void T2(TOrvTroinik& tee)
{
    T0(tee);
    SetQuarterStamped(tee);
}
void T2e(TOrvTroinik& tee)
{
    T2(tee);
    SetEqualBranch(tee);
}

using TSet = std::function<void(TOrvTroinik&)>;

struct TBuilt {
    std::unique_ptr<TOrvTroinik> tee = std::make_unique<TOrvTroinik>();
    std::unique_ptr<TSolidTeeBuilder> b;
    std::unique_ptr<CGridModel> model;
};

TBuilt Build(const TSet& set, int form, int variant = 0, const STAC_LOAD3* load = nullptr,
             const std::function<void(TOrvTroinik&)>& more = {})
{
    TBuilt built;
    set(*built.tee);
    built.tee->ModelForm = form;
    if (more)
        more(*built.tee);
    built.tee->FullLoading = load != nullptr ? 1 : 0;
    built.b = std::make_unique<TSolidTeeBuilder>(*built.tee, variant, load);
    built.model.reset(built.b->Build());
    return built;
}

std::vector<const CBaseFE*> Elements(const CGridModel& model)
{
    std::vector<const CBaseFE*> all;
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        if (const CBaseFE* element = model.GetElement(e))
            all.push_back(element);
    return all;
}

// The branch, neck and pad elements, made before the run's regions.
bool BranchSide(const CBaseFE* e, int count) { return e->GetPosition() <= count; }

std::vector<const CBaseFE*> BranchElements(const CGridModel& model, int count)
{
    std::vector<const CBaseFE*> side;
    for (const CBaseFE* e : Elements(model))
        if (BranchSide(e, count))
            side.push_back(e);
    return side;
}
} // namespace

TEST(SolidTeeModel, ElementTypesFollowFormRuleSignAndHeat)
{
    struct TCase {
        int form, rule, sign, kind;
        bool equal;
        int code, in1, in2, points, wedgeCode, wedgeIn1, wedgePoints;
    };
    const TCase cases[] = {
        {2, 332, 1, 0, false, 20846, -333, 333, 27, 0, 0, 0},
        {2, 332, 0, 2, false, 20841, 333, 333, 27, 0, 0, 0},
        {1, 333, 1, 0, false, 16846, -333, 333, 27, 0, 0, 0},
        {1, 332, 1, 0, false, 16846, -332, 332, 18, 0, 0, 0},
        {1, 332, 0, 2, false, 16841, 332, 332, 18, 0, 0, 0},
        {1, 331, 1, 0, false, 16846, 3, 3, 0, 0, 0, 0},
        {2, 332, 1, 0, true, 20846, -333, 333, 27, 15636, -53, 21},
        {1, 332, 0, 0, true, 16846, 332, 332, 18, 12636, 52, 14},
        {1, 332, 1, 2, true, 16841, -332, 332, 18, 12631, -52, 14},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        TBuilt built = Build(c.equal ? TSet(T2e) : TSet(T2), c.form, c.kind == 2 ? -1 : 0, nullptr,
                             [&](TOrvTroinik& t) {
                                 t.IntegrationCode = c.rule;
                                 t.CalcOptions.IntegrationSignFlag = c.sign;
                                 t.CalcOptions.kind = c.kind;
                             });
        const CGridModel& m = *built.model;
        ASSERT_EQ(c.equal ? 2 : 1, m.elementTypes.GetCount());
        const CElementType* hex = m.elementTypes.GetAt(0);
        EXPECT_EQ(c.code, hex->code);
        EXPECT_EQ(c.in1, hex->IN1);
        EXPECT_EQ(c.in2, hex->IN2);
        EXPECT_EQ(c.points, hex->pointCount);
        if (c.equal) {
            const CElementType* wedge = m.elementTypes.GetAt(1);
            EXPECT_EQ(c.wedgeCode, wedge->code);
            EXPECT_EQ(c.wedgeIn1, wedge->IN1);
            EXPECT_EQ(c.wedgePoints, wedge->pointCount);
        }
    }
}

TEST(SolidTeeModel, MaterialsInOrderWithLayerAndStiffEnds)
{
    struct TCase {
        TSet set;
        bool layer, stiff, heatModel;
        std::vector<float> moduli; // of the model's materials in order
    };
    auto tagged = [](TOrvTroinik& t) {
        t.WallMaterial.properties[CMaterialIso::E] = 1.0f;
        t.BranchMaterial.properties[CMaterialIso::E] = 2.0f;
        t.PadMaterial.properties[CMaterialIso::E] = 3.0f;
        t.LayerMaterial.properties[CMaterialIso::E] = 5.0f;
        t.StiffeningFactor = 10.0f;
    };
    const TCase cases[] = {
        {T0, false, false, false, {1, 2}},
        {[](TOrvTroinik& t) { T1(t, 1); }, true, false, false, {1, 2, 3, 5}},
        {T0, true, true, false, {1, 2, 5, 10, 20, 50}},
        {T2, false, true, false, {1, 10, 10}},
        {[](TOrvTroinik& t) { T1(t, 1); }, true, true, true, {1, 2, 3, 5}},
    };
    for (const TCase& c : cases) {
        TBuilt built = Build(c.set, 2, c.heatModel ? -1 : 0, nullptr, [&](TOrvTroinik& t) {
            tagged(t);
            t.HasExtraLayer = c.layer ? 1 : 0;
            t.StiffenedEnds = c.stiff ? 1 : 0;
            t.CalcOptions.kind = c.heatModel ? 2 : 0;
        });
        const CGridModel& m = *built.model;
        ASSERT_EQ(static_cast<int>(c.moduli.size()), m.materials.GetCount());
        for (int i = 0; i < m.materials.GetCount(); ++i)
            EXPECT_FLOAT_EQ(c.moduli[static_cast<std::size_t>(i)],
                            static_cast<const CMaterialIso*>(m.materials.GetAt(i))->properties[CMaterialIso::E]);
    }
}

namespace {
int Count(const std::vector<const CBaseFE*>& all, const std::function<bool(const CBaseFE*)>& test)
{
    int count = 0;
    for (const CBaseFE* e : all)
        count += test(e) ? 1 : 0;
    return count;
}


float MaxY(const CGridModel& model, const CBaseFE* e)
{
    float y = -1e30f;
    for (const std::int32_t number : e->nodeNumbers)
        y = std::fmax(y, model.GetNode(number)->coords.y);
    return y;
}

float MaxZ(const CGridModel& model, const CBaseFE* e)
{
    float z = -1e30f;
    for (const std::int32_t number : e->nodeNumbers)
        z = std::fmax(z, model.GetNode(number)->coords.z);
    return z;
}

// Every node on the plane listed once, and nothing else.
void ExpectPlaneList(const CGridModel& model, const std::vector<CGridNode*>& list, float CVector3D::*axis)
{
    const std::set<const CGridNode*> listed(list.begin(), list.end());
    EXPECT_EQ(listed.size(), list.size());
    int onPlane = 0;
    for (int i = 1; i <= model.nodes.GetCount(); ++i)
        if (const CGridNode* node = model.GetNode(i)) {
            const bool on = std::fabs(node->coords.*axis) < 1e-5f;
            onPlane += on ? 1 : 0;
            EXPECT_EQ(on, listed.count(node) == 1)
                << i << " at " << node->coords.x << " " << node->coords.y << " " << node->coords.z;
        }
    EXPECT_EQ(onPlane, static_cast<int>(list.size()));
    EXPECT_GT(onPlane, 0);
}
} // namespace

// The partial mesh is a closed solid: the run patch's outer edge waits for
// the run, and a pad apart from the run has its own bottom nodes.
TEST(SolidTeeModel, CompleteQuarterPassesTheSharedCheck)
{
    struct TCase {
        const char* name;
        TSet set;
        bool innerLayer;
    };
    const TCase cases[] = {
        {"T0", T0, false},
        {"T1 joined", [](TOrvTroinik& t) { T1(t, 1); }, false},
        {"T1 apart", [](TOrvTroinik& t) { T1(t, 0); }, false},
        {"T2", T2, false},
        {"T2e", T2e, false},
        {"T0 layer", T0, true},
        {"T1 narrow", [](TOrvTroinik& t) { T1(t, 1), t.PadWidth = 0.0045f; }, false},
        {"T2 short", [](TOrvTroinik& t) { T2(t), t.TeeExtraValue2 = 0.29f; }, false},
        // Below the zone height rho + Ri + 2.5 sqrt(r t), above the root.
        {"T2 short below", [](TOrvTroinik& t) { T2(t), t.TeeExtraValue2 = 0.21f; }, false},
        {"T2e one", [](TOrvTroinik& t) { T2e(t), t.AutoMesh = 0, t.NeckDivisions = 1; }, false},
        {"T0 ratio 1", [](TOrvTroinik& t) { T0(t), t.AutoMesh = 0, t.GrowthRatio = 1.0f; }, false},
    };
    const TScratch scratch("kestrune-solidtee-");
    const std::filesystem::path& dir = scratch.dir;
    for (const TCase& c : cases)
        for (const int form : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " form " + std::to_string(form));
            TBuilt built = Build(c.set, form, 0, nullptr, [&](TOrvTroinik& t) {
                t.HasExtraLayer = c.innerLayer ? 1 : 0;
                t.ExtraLayers = 1;
            });
            const CGridModel& m = *built.model;
            const TSolidTeeBuilder& b = *built.b;
            const TMeshReport r = CheckMesh(m);
            EXPECT_GT(r.minJacobian, 0.0);
            EXPECT_EQ(0, r.overShared);
            EXPECT_EQ(0, r.unused);
            const bool apart = b.subKind == 1 && built.tee->ReinforcementOption != 1;
            if (apart) {
                const float L = 0.1f * std::sqrt(b.R * b.T);
                const int p = b.GradedLayers(1.1f, L, built.tee->PadWidth);
                EXPECT_EQ((p - 1) * (2 * b.n + 1) + p * (b.n + 1), r.coincident);
            } else {
                EXPECT_EQ(0, r.coincident);
                EXPECT_EQ(0, r.openEdges);
            }
            ExpectPlaneList(m, b.firstPlaneNodes, &CVector3D::x);
            ExpectPlaneList(m, b.lastPlaneNodes, &CVector3D::z);
            // The run's steps round the circumference and its end section.
            EXPECT_GE(b.nR, 2);
            EXPECT_EQ(0, b.nR % 2);
            EXPECT_EQ(b.n + 2 * b.nR, b.K);
            EXPECT_EQ(b.K + 1, b.runEndSection.GetRows());
            EXPECT_EQ(5, m.loadVariants.GetCount());

            const std::vector<const CBaseFE*> all = Elements(m);
            int wedges = 0;
            for (const CBaseFE* e : all)
                wedges += e->GetFaceCount() == 5 ? 1 : 0;
            const int neckLayers = built.tee->AutoMesh != 0 ? 4 : built.tee->NeckDivisions;
            EXPECT_EQ(b.equalDrawn ? neckLayers * 3 : 0, wedges);
            // A short drawn branch: the graded zone reaches the branch end.
            EXPECT_EQ(std::string(c.name).rfind("T2 short", 0) != 0, b.extension);
            if (!b.extension) {
                const float first = static_cast<float>(3.141592653589793 * 0.02 / 8.0);
                const int graded = b.GradedLayers(1.1f, first, 2.5f * std::sqrt(b.r * b.t));
                EXPECT_EQ((graded + neckLayers) * b.n * 3, static_cast<int>(BranchElements(m, b.branchElements).size()));
                for (const CBaseFE* e : all)
                    EXPECT_LE(MaxY(m, e), b.Lb);
            }
            if (std::string(c.name) == "T1 narrow") {
                EXPECT_EQ(1, b.GradedLayers(1.1f, 0.1f * std::sqrt(b.R * b.T), built.tee->PadWidth));
            }
            if (std::string(c.name).substr(0, 2) == "T0" && !c.innerLayer) {
                // 13 graded layers up to the zone end; a ratio of 1 gives one.
                int zone = 0;
                for (const CBaseFE* e : BranchElements(m, b.branchElements))
                    zone += MaxY(m, e) < b.R + 2.5f * std::sqrt(b.r * b.t) + 1e-5f ? 1 : 0;
                EXPECT_EQ((built.tee->AutoMesh != 0 ? 13 : 1) * b.n * 3, zone);
            }
            if (c.innerLayer) {
                // The layer's elements inside the interface, the wall's outside.
                const float rb = b.r - built.tee->BranchWallThickness;
                const float Rb = b.R - built.tee->RunWallThickness;
                for (const CBaseFE* e : all) {
                    const bool branch = BranchSide(e, b.branchElements);
                    for (const std::int32_t number : e->nodeNumbers) {
                        const CVector3D& q = m.GetNode(number)->coords;
                        const float rho = branch ? std::hypot(q.x, q.z) : std::hypot(q.x, q.y);
                        const float face = branch ? rb : Rb;
                        if (e->materialNumber == 3) {
                            EXPECT_LE(rho, face + 1e-5f);
                        } else {
                            EXPECT_GE(rho, face - 1e-5f);
                        }
                    }
                }
                EXPECT_EQ(static_cast<int>(all.size()) / 4,
                          Count(all, [](const CBaseFE* e) { return e->materialNumber == 3; }));
            }
            if (b.subKind == 2)
                for (int i = 1; i <= m.nodes.GetCount(); ++i)
                    // The equal tee's crotch meets the root in the plane z = 0.
                    for (std::size_t j = 0; j + (b.equalDrawn ? 1 : 0) < b.crotchInner.size(); ++j) {
                        EXPECT_GT((m.GetNode(i)->coords - b.crotchInner[j]).Length(), 1e-6f);
                        EXPECT_GT((m.GetNode(i)->coords - b.crotchOuter[j]).Length(), 1e-6f);
                    }

            // gmsh takes no two nodes at one place.
            if (apart)
                continue;
            double minJ = 0.0;
            std::string log;
            EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(m), minJ, log)) << log;
            EXPECT_GT(minJ, 0.0) << log;
        }
}

// The other variants, the heat model and both rules: the same closed,
// single-layered mesh; the variants' holds and loads as many as they carry.
TEST(SolidTeeModel, EveryVariantRuleAndTheHeatModelCloseTheQuarter)
{
    struct TCase {
        int variant, rule;
        bool heat;
        int variants;
    };
    const TCase cases[] = {{1, 0, false, 1}, {2, 332, false, 2}, {3, 333, false, 2}, {-1, 0, true, 0}};
    const TScratch scratch("kestrune-solidtee-");
    for (const TCase& c : cases)
        for (const TSet& set : {TSet(T0), TSet([](TOrvTroinik& t) { T1(t, 1); }), TSet(T2e)}) {
            SCOPED_TRACE(c.variant);
            TBuilt built = Build(set, 2, c.variant, nullptr, [&](TOrvTroinik& t) {
                t.IntegrationCode = c.rule;
                t.CalcOptions.kind = c.heat ? AnalysisThermal : AnalysisElastic;
            });
            const CGridModel& m = *built.model;
            const TMeshReport r = CheckMesh(m);
            EXPECT_GT(r.minJacobian, 0.0);
            EXPECT_EQ(0, r.overShared);
            EXPECT_EQ(0, r.unused);
            EXPECT_EQ(0, r.coincident);
            EXPECT_EQ(0, r.openEdges);
            EXPECT_EQ(c.variants, m.loadVariants.GetCount());
            // No result output asked for, the heat model included.
            EXPECT_EQ(-1, m.outputMode.KDSP);
            int held = 0;
            for (int i = 1; i <= m.nodes.GetCount(); ++i)
                held += m.GetNode(i)->constraints != nullptr ? 1 : 0;
            EXPECT_GT(held, 0);
            if (c.heat) {
                double minJ = 0.0;
                std::string log;
                EXPECT_TRUE(GmshAccepts(scratch.dir, WriteGmsh(m), minJ, log)) << log;
            }
        }
}

namespace {
// The branch length that leaves the extension about `parts` of the last
// graded element (by the plane z = 0) long.
float BranchLength(float parts)
{
    const float R = 0.1625f, r = 0.1095f, t = 0.007f;
    return R + 2.5f * std::sqrt(r * t) + parts * 0.0204f;
}
} // namespace

// The marks by the wall's parity, the bare last two layers at the branch end
// and the stiffened copies on the last one only.
TEST(SolidTeeModel, BranchEndLayersAndMidWallMarks)
{
    struct TCase {
        float parts;
        int mExt, walls, form;
    };
    const TCase cases[] = {{0.25f, 0, 3, 2}, {1.0f, 1, 2, 1}, {2.0f, 2, 3, 1}, {0.0f, -2, 2, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mExt);
        TBuilt built = Build(T0, c.form, 0, nullptr, [&](TOrvTroinik& t) {
            t.TeeExtraValue2 = c.parts > 0.0f ? BranchLength(c.parts) : 0.0f;
            t.TeeLayerCount2 = c.walls;
            t.StiffenedEnds = 1;
        });
        const CGridModel& m = *built.model;
        const TSolidTeeBuilder& b = *built.b;
        if (c.mExt >= 0) {
            EXPECT_EQ(c.mExt, b.mExt);
        }
        const int ring = b.n * c.walls, layers = std::min(b.mExt + 1, 2);
        const std::vector<const CBaseFE*> all = BranchElements(m, b.branchElements);
        EXPECT_EQ(layers * ring, Count(all, [](const CBaseFE* e) { return (e->flags & 1) == 0; }));
        const int stack = static_cast<int>(all.size()) / c.walls;
        EXPECT_EQ(0, Count(all, [](const CBaseFE* e) { return (e->flags & ~15) != 0; }));
        if (c.walls % 2 == 1) {
            EXPECT_EQ(stack, Count(all, [](const CBaseFE* e) { return (e->flags & 2) != 0; }));
            EXPECT_EQ(0, Count(all, [](const CBaseFE* e) { return (e->flags & 12) != 0; }));
        } else {
            EXPECT_EQ(stack, Count(all, [](const CBaseFE* e) { return e->flags == 5 || e->flags == 4; }));
            EXPECT_EQ(stack, Count(all, [](const CBaseFE* e) { return e->flags == 9 || e->flags == 8; }));
            EXPECT_EQ(0, Count(all, [](const CBaseFE* e) { return (e->flags & 2) != 0; }));
        }
        // Run, branch, stiffened run, stiffened branch: the last only at the end.
        ASSERT_EQ(4, m.materials.GetCount());
        EXPECT_EQ(ring, Count(all, [&](const CBaseFE* e) { return e->materialNumber == 4; }));
        for (const CBaseFE* e : all) {
            if (e->materialNumber == 4) {
                EXPECT_FLOAT_EQ(b.Lb, MaxY(m, e));
            }
        }
        EXPECT_EQ(0, Count(all, [&](const CBaseFE* e) { return e->materialNumber == 3; }));
        // The run end alike: K / 2 columns, its last layer stiffened, the
        // last two bare.
        std::vector<const CBaseFE*> run;
        for (const CBaseFE* e : Elements(m))
            if (!BranchSide(e, b.branchElements))
                run.push_back(e);
        const int runRing = b.K / 2 * c.walls;
        EXPECT_EQ(runRing, Count(run, [](const CBaseFE* e) { return e->materialNumber == 3; }));
        EXPECT_EQ(2 * runRing, Count(run, [](const CBaseFE* e) { return (e->flags & 1) == 0; }));
        for (const CBaseFE* e : run)
            if (e->materialNumber == 3) {
                EXPECT_FLOAT_EQ(b.halfRun, MaxZ(m, e));
            } else {
                EXPECT_NE(4, e->materialNumber);
            }
    }
}

TEST(SolidTeeModel, PressureOnTheBoreOfVariantZeroOnly)
{
    STAC_LOAD3 load;
    load.Pressure = 2.5f;
    struct TCase {
        int variant;
        const STAC_LOAD3* load;
        float value;
        bool full;
    };
    const TCase cases[] = {{0, nullptr, 1.0f, false}, {0, &load, 2.5f, true}, {1, nullptr, 0.0f, false},
                           {3, &load, 0.0f, true}};
    for (const TCase& c : cases)
        for (const TSet& set : {TSet(T2e), TSet([](TOrvTroinik& t) { T1(t, 1); })}) {
            TOrvTroinik tee;
            set(tee);
            tee.ModelForm = 1;
            std::set<int> bore;
            {
                TOrvTroinik heat;
                set(heat);
                heat.ModelForm = 1;
                heat.CalcOptions.kind = 2;
                std::unique_ptr<CGridModel> held(BuildSolidTeeModel(heat, -1, nullptr));
                for (int i = 1; i <= held->nodes.GetCount(); ++i)
                    if (held->GetNode(i)->constraints != nullptr)
                        bore.insert(i);
            }
            std::unique_ptr<CGridModel> model(BuildSolidTeeModel(tee, c.variant, c.load));
            EXPECT_EQ(c.full ? 1 : 0, tee.FullLoading);
            const std::vector<const CBaseFE*> all = Elements(*model);
            int pressed = 0;
            for (const CBaseFE* e : all)
                if (const CFacePressure* p = e->FindFacePressure(1, 1)) {
                    ++pressed;
                    EXPECT_FLOAT_EQ(c.value, p->value);
                    // The face on the bore: the nodes the heat model holds.
                    for (const int local : {0, 2, 4, 6})
                        EXPECT_EQ(1u, bore.count(e->nodeNumbers[static_cast<std::size_t>(local)]));
                    EXPECT_NE(3, e->materialNumber); // never on the pad
                }
            const int pad = Count(all, [&](const CBaseFE* e) { return tee.TeeType == 1 && e->materialNumber == 3; });
            EXPECT_EQ(c.value != 0.0f ? (static_cast<int>(all.size()) - pad) / 3 : 0, pressed);
        }
}

// The heat model: the bore's temperature held, the surface pairs of the
// branch and of the run and pad on the outermost elements, the plane lists
// holding the pad's nodes alone.
TEST(SolidTeeModel, HeatModelHoldsTheBoreAndCarriesSurfacePairs)
{
    const TSet sets[] = {[](TOrvTroinik& t) { T1(t, 1); }, T0, T2};
    for (const TSet& set : sets)
        for (const int form : {1, 2}) {
            TBuilt built = Build(set, form, -1, nullptr, [](TOrvTroinik& t) {
                t.CalcOptions.kind = 2;
                t.StiffenedEnds = 1;
                t.HasExtraLayer = 1;
                t.ExtraLayers = 1;
            });
            const CGridModel& m = *built.model;
            const TSolidTeeBuilder& b = *built.b;
            SCOPED_TRACE(b.subKind * 10 + form);
            for (int i = 1; i <= m.nodes.GetCount(); ++i) {
                const CGridNode* node = m.GetNode(i);
                const CVector3D& q = node->coords;
                const bool bore = std::fabs(std::hypot(q.x, q.z) - b.ri) < 2e-5f ||
                                  std::fabs(std::hypot(q.x, q.y) - b.Ri) < 2e-5f;
                // The neck's bore is its inner arc: checked against the
                // pressure faces below.
                if (b.subKind != 2) {
                    EXPECT_EQ(bore, node->constraints != nullptr) << i;
                }
                if (node->constraints != nullptr) {
                    EXPECT_FLOAT_EQ(150.0f, node->constraints->values[0]);
                }
            }
            // Pad nodes, and the bottom generator in the first list.
            EXPECT_EQ(b.subKind == 1, !b.lastPlaneNodes.empty());
            for (const std::vector<CGridNode*>* list : {&b.firstPlaneNodes, &b.lastPlaneNodes})
                for (const CGridNode* node : *list) {
                    const CVector3D& q = node->coords;
                    const bool bottom = list == &b.firstPlaneNodes && std::fabs(q.x) < 1e-6f && q.y < 0.0f;
                    EXPECT_TRUE(bottom || std::hypot(q.x, q.y) > b.R + 1e-6f);
                }
            int bottomNodes = 0, bottomListed = 0;
            for (int i = 1; i <= m.nodes.GetCount(); ++i) {
                const CVector3D& q = m.GetNode(i)->coords;
                bottomNodes += std::fabs(q.x) < 1e-6f && q.y < 0.0f && q.z <= b.zoneLength + 1e-6f ? 1 : 0;
            }
            for (const CGridNode* node : b.firstPlaneNodes)
                bottomListed += node->coords.y < 0.0f ? 1 : 0;
            EXPECT_GT(bottomNodes, 0);
            EXPECT_EQ(bottomNodes, bottomListed);
            const std::vector<const CBaseFE*> all = Elements(m);
            const int branchMaterial = b.subKind == 2 ? 1 : 2;
            // The regions in their order: the neck or the pad zone, then the
            // branch.
            const int stack = b.nW / b.s, padStack = b.nP / b.s;
            const int runElements = b.subKind == 2   ? 4 * b.n * stack
                                    : b.subKind == 1 ? b.GradedLayers(1.1f, 0.1f * std::sqrt(b.R * b.T),
                                                                      built.tee->PadWidth) * b.n * (stack + padStack)
                                                     : 0;
            int branchRecords = 0, runRecords = 0, padRecords = 0, index = 0;
            for (const CBaseFE* e : all) {
                ++index;
                EXPECT_EQ(nullptr, e->FindFacePressure(1, 1));
                const CWinklerFace* face = e->FindWinklerFace(2);
                if (face == nullptr)
                    continue;
                const bool branch = BranchSide(e, b.branchElements) && index > runElements;
                if (branch)
                    EXPECT_EQ(branchMaterial, e->materialNumber);
                else
                    EXPECT_TRUE(e->materialNumber == 1 || (b.subKind == 1 && e->materialNumber == 3));
                EXPECT_FLOAT_EQ(branch ? 33.0f : 11.0f, face->values[0]);
                EXPECT_FLOAT_EQ(branch ? 34.0f : 12.0f, face->values[1]);
                (branch ? branchRecords : e->materialNumber == 3 && b.subKind == 1 ? padRecords : runRecords)++;
            }
            const int pads = b.subKind == 1 ? Count(all, [](const CBaseFE* e) { return e->materialNumber == 3; }) : 0;
            EXPECT_EQ(pads / (b.nP / b.s), padRecords);
            EXPECT_EQ(static_cast<int>(all.size()) - pads, (branchRecords + runRecords) * stack);
            EXPECT_GT(branchRecords, 0);
            EXPECT_GT(runRecords, 0);
            // No stiffened copy in the heat model: run, branch, pad, layer.
            EXPECT_EQ(b.subKind == 1 ? 4 : b.subKind == 2 ? 2 : 3, m.materials.GetCount());
        }
}

TEST(SolidTeeModel, RefusesWhatTheQuarterCannotMesh)
{
    struct TCase {
        std::function<void(TOrvTroinik&)> fault;
        const char* text; // a part of the refusal
        int variant = 0;
    };
    const TCase cases[] = {
        {[](TOrvTroinik& t) { t.BranchSkewAngle = 15.0f; }, "полную модель"},
        {[](TOrvTroinik& t) { t.TeeLayerCount2 = 0; }, "толщине стенки"},
        {[](TOrvTroinik& t) { t.TeeType = 1, t.TeeLayerCount4 = 0; }, "толщине накладки"},
        {[](TOrvTroinik& t) { t.HasExtraLayer = 1, t.ExtraLayers = 0; }, "внутреннего слоя"},
        {[](TOrvTroinik& t) { t.TeeType = 2, t.AutoMesh = 0, t.NeckDivisions = 0; }, "горловины"},
        {[](TOrvTroinik& t) { t.TeeType = 3; }, "объемная четвертная"},
        {[](TOrvTroinik& t) { t.BranchOuterDiameter = 0.4f; }, "больше диаметра"},
        // Narrower than the crotch's slant through the run wall.
        {[](TOrvTroinik& t) { T1(t, 1), t.PadWidth = 0.001f; }, "ширину накладки"},
        // A drawn branch ending below its neck root (R + rho at the top).
        {[](TOrvTroinik& t) { T2(t), t.TeeExtraValue2 = 0.18f; }, "длина ответвления"},
        {[](TOrvTroinik&) {}, "дипазона", 4},
    };
    for (const TCase& c : cases) {
        TOrvTroinik tee;
        T0(tee);
        c.fault(tee);
        try {
            std::unique_ptr<CGridModel> model(BuildSolidTeeModel(tee, c.variant, nullptr));
            ADD_FAILURE() << "built";
        } catch (const CTextError& error) {
            EXPECT_NE(std::string::npos, error.Text().find(c.text));
        }
    }
}

// The quarter's reference sections and the run patch's outer edge, column
// by column, against the cut of the cylinder pairs and the zone extents of
// each sub-kind worked out here; thick walls take the wider zone.
TEST(SolidTeeModel, ReferenceSectionsAndPatchOutlineByValue)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        const char* name;
        TSet set;
        int subKind;
        float runWall, branchDiameter, branchWall;
    } cases[] = {{"welded", T0, 0, 0.013f, 0.219f, 0.007f},
                 {"padded", [](TOrvTroinik& t) { T1(t, 1); }, 1, 0.013f, 0.219f, 0.007f},
                 {"stamped", T2, 2, 0.013f, 0.219f, 0.007f},
                 {"welded thick", T0, 0, 0.3f * 0.325f, 0.1f, 0.005f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        c.set(tee);
        tee.ModelForm = 1;
        tee.RunWallThickness = c.runWall;
        tee.BranchOuterDiameter = c.branchDiameter;
        tee.BranchWallThickness = c.branchWall;
        TSolidTeeBuilder b(tee, 0, nullptr);
        b.BuildSetup();
        b.BuildReferenceSections();
        b.ZoneExtents();
        b.BuildPatchOutline();
        const double R = 0.1625, T = c.runWall, r = 0.5 * c.branchDiameter, t = c.branchWall, Ri = R - T, ri = r - t;
        const double g = std::asin(r / R), d = 2.5 * std::sqrt(R * T), w = c.subKind == 1 ? 0.04 : 0.0;
        const double rho = c.subKind == 2 ? 0.02 : 0.0;
        const bool thick = T / 0.325 > 0.25;
        const double psi = thick ? g + Pi / 4 + w / R : g + (d + w) / R;
        const double zeta = thick ? 2 * r + w + rho / 2 : r + d + w + rho / 2;
        EXPECT_NEAR(b.zoneAngle, psi, 2e-6);
        EXPECT_NEAR(b.zoneLength, zeta, 2e-6);
        const int n = b.n, last = b.nW;
        const auto expectAt = [](const CVector3D& got, double x, double y, double z, const std::string& what) {
            EXPECT_NEAR(got.x, x, 3e-6) << what;
            EXPECT_NEAR(got.y, y, 3e-6) << what;
            EXPECT_NEAR(got.z, z, 3e-6) << what;
        };
        for (int j = 0; j <= 2 * n; ++j) {
            const std::string column = "column " + std::to_string(j);
            const double phi = j * (Pi / 2.0) / (2.0 * n), sn = std::sin(phi), cs = std::cos(phi);
            const CVector3D in = c.subKind == 2 ? b.crotchInner[std::size_t(j)] : b.crotchSection.At(j, 0)->coords;
            const CVector3D out = c.subKind == 2 ? b.crotchOuter[std::size_t(j)] : b.crotchSection.At(j, last)->coords;
            expectAt(in, ri * sn, std::sqrt(Ri * Ri - ri * sn * ri * sn), ri * cs, column + " crotch inside");
            expectAt(out, r * sn, std::sqrt(R * R - r * sn * r * sn), r * cs, column + " crotch outside");
            double theta = 0, z = 0;
            if (j < n)
                theta = Pi / 2 - j * psi / n, z = zeta;
            else
                theta = Pi / 2 - psi, z = zeta - (j - n) * zeta / n;
            expectAt(b.runPatchOuter.At(j, 0)->coords, Ri * std::cos(theta), Ri * std::sin(theta), z,
                     column + " patch inside");
            expectAt(b.runPatchOuter.At(j, last)->coords, R * std::cos(theta), R * std::sin(theta), z,
                     column + " patch outside");
        }
        // The patch's first column lies in the plane x = 0, its last in z = 0.
        EXPECT_NEAR(b.runPatchOuter.At(0, last)->coords.x, 0.0, 1e-7);
        EXPECT_NEAR(b.runPatchOuter.At(2 * n, last)->coords.z, 0.0, 2e-6);
    }
}

// The run patch of the welded quarter: every column runs straight in
// developed coordinates from the crotch to the patch's outer edge; outside
// its steps start at 0.1 sqrt(R T) and grow by one ratio, inside they follow
// the outer steps in proportion to the two lengths; the middle column's
// progression from h0 to 2 zoneAngle R / n fixes the count for all.
TEST(SolidTeeModel, RunPatchColumnsFollowTheOuterGrading)
{
    constexpr double HalfPi = 1.5707963267948966;
    TBuilt built = Build(T0, 1);
    ASSERT_NE(nullptr, built.model);
    const TSolidTeeBuilder& b = *built.b;
    const CGridModel& m = *built.model;
    const double R = 0.1625, T = 0.013, Ri = R - T;
    struct TFlat {
        double z, u;
    };
    const auto flat = [](double a, const CVector3D& p) {
        return TFlat{p.z, a * (HalfPi - std::atan2(double(p.y), double(p.x)))};
    };
    // The nodes of the model on the developed segment of a column at radius
    // a, by their distance from its start.
    const auto chain = [&](int j, int e, double a) {
        const TFlat p0 = flat(a, b.runPatchInner.At(j, e)->coords), p1 = flat(a, b.runPatchOuter.At(j, e)->coords);
        const double d = std::hypot(p1.z - p0.z, p1.u - p0.u);
        const double dz = (p1.z - p0.z) / d, du = (p1.u - p0.u) / d;
        std::vector<double> at;
        for (const CGridNode* node : m.nodes) {
            const CVector3D& p = node->coords;
            if (std::fabs(std::hypot(double(p.x), double(p.y)) - a) > 1e-6)
                continue;
            const TFlat f = flat(a, p);
            const double along = (f.z - p0.z) * dz + (f.u - p0.u) * du;
            if (std::fabs((f.z - p0.z) * du - (f.u - p0.u) * dz) < 1e-6 && along > -1e-6 && along < d + 1e-6)
                at.push_back(along);
        }
        std::sort(at.begin(), at.end());
        return at;
    };
    const int n = b.n, nW = b.nW;
    const double h0 = 0.1 * std::sqrt(R * T), hL = 2.0 * b.zoneAngle * R / n;
    const TFlat mid0 = flat(R, b.runPatchInner.At(n, nW)->coords), mid1 = flat(R, b.runPatchOuter.At(n, nW)->coords);
    const double d = std::hypot(mid1.z - mid0.z, mid1.u - mid0.u);
    const int p = static_cast<int>(std::trunc(std::log(hL / h0) / std::log((d - h0) / (d - hL)))) + 1;
    ASSERT_GT(p, 2);
    for (int j = 1; j < 2 * n; j += 2) {
        const std::string column = "column " + std::to_string(j);
        const std::vector<double> out = chain(j, nW, R), in = chain(j, 0, Ri);
        ASSERT_EQ(out.size(), std::size_t(p + 1)) << column;
        ASSERT_EQ(in.size(), std::size_t(p + 1)) << column;
        EXPECT_NEAR(out[1] - out[0], h0, 2e-6) << column;
        const double ratio = (out[2] - out[1]) / (out[1] - out[0]);
        const double share = in.back() / out.back();
        for (int k = 1; k <= p; ++k) {
            const double step = out[std::size_t(k)] - out[std::size_t(k) - 1];
            if (k > 1 && k < p) {
                EXPECT_NEAR(step / (out[std::size_t(k) - 1] - out[std::size_t(k) - 2]), ratio, 1e-3) << column;
            }
            EXPECT_NEAR(in[std::size_t(k)] - in[std::size_t(k) - 1], share * step, 2e-6) << column << " step " << k;
        }
    }
}

// The quarter's run end: the end section's columns in equal angles from the
// top to the bottom line at halfRun, and the top line graded from twice the
// end section's inner step to about twice that, with mid nodes half-way.
TEST(SolidTeeModel, RunEndSectionAndItsAxialLayers)
{
    constexpr double Pi = 3.141592653589793;
    TBuilt built = Build(T0, 1);
    ASSERT_NE(nullptr, built.model);
    const TSolidTeeBuilder& b = *built.b;
    const double R = 0.1625, T = 0.013, Ri = R - T;
    const int K = b.K, nW = b.nW;
    for (int j = 0; j <= K; ++j) {
        const double angle = Pi / 2 - j * Pi / K;
        for (const auto& [e, rho] : {std::pair<int, double>{0, Ri}, {nW, R}}) {
            const CVector3D& p = b.runEndSection.At(j, e)->coords;
            EXPECT_NEAR(p.x, rho * std::cos(angle), 2e-6) << j;
            EXPECT_NEAR(p.y, rho * std::sin(angle), 2e-6) << j;
            EXPECT_NEAR(p.z, b.halfRun, 2e-6) << j;
        }
    }
    const double z0 = b.zoneRing.At(0, 0)->coords.z, Lz = b.halfRun - z0, h0 = 2 * Pi * Ri / K;
    ASSERT_GT(Lz, 2 * h0);
    const int L = static_cast<int>(std::trunc(std::log(2.0) / std::log((Lz - h0) / (Lz - 2 * h0)) + 1.0));
    std::vector<double> z;
    for (const CGridNode* node : built.model->nodes) {
        const CVector3D& p = node->coords;
        if (std::fabs(p.x) < 1e-7 && std::fabs(p.y - Ri) < 1e-6 && p.z > z0 - 1e-6)
            z.push_back(p.z);
    }
    std::sort(z.begin(), z.end());
    ASSERT_EQ(z.size(), std::size_t(2 * L + 1));
    std::vector<double> steps;
    for (std::size_t k = 2; k < z.size(); k += 2) {
        EXPECT_NEAR(z[k - 1], 0.5 * (z[k - 2] + z[k]), 2e-6) << k;
        steps.push_back(z[k] - z[k - 2]);
    }
    EXPECT_NEAR(steps.front(), h0, 2e-6);
    for (std::size_t k = 2; k < steps.size(); ++k)
        EXPECT_NEAR(steps[k] / steps[k - 1], steps[1] / steps[0], 1e-3) << k;
    EXPECT_GT(steps.back() / steps.front(), 1.5);
    EXPECT_LT(steps.back() / steps.front(), 3.0);
    // Its columns 0 and K lie in the plane x = 0, on the plane list.
    for (int j : {0, K})
        EXPECT_NE(std::find(b.firstPlaneNodes.begin(), b.firstPlaneNodes.end(), b.runEndSection.At(j, 0)),
                  b.firstPlaneNodes.end())
            << j;
}

// The quarter's graded branch zone: each column up the branch axis from the
// crotch to the zone end at R + 2.5 sqrt(r t), thirteen layers graded from
// 0.1 sqrt(r t) outside, the inside following the outer steps in
// proportion to its own length.
TEST(SolidTeeModel, BranchZoneColumnsFollowTheOuterGrading)
{
    constexpr double Pi = 3.141592653589793;
    TBuilt built = Build(T0, 1);
    ASSERT_NE(nullptr, built.model);
    const TSolidTeeBuilder& b = *built.b;
    const double R = 0.1625, r = 0.1095, t = 0.007, ri = r - t;
    const double hD = R + 2.5 * std::sqrt(r * t), a = 0.1 * std::sqrt(r * t), q = 1.1, L = 2.5 * std::sqrt(r * t);
    const int m = static_cast<int>(std::trunc(std::log(((q - 1) * L + a) / q / a) / std::log(q))) + 1;
    ASSERT_EQ(13, m);
    const auto heights = [&](int j, double rho) {
        const double phi = j * (Pi / 2.0) / (2.0 * b.n);
        std::vector<double> y;
        for (const CGridNode* node : built.model->nodes) {
            const CVector3D& p = node->coords;
            if (std::fabs(p.x - rho * std::sin(phi)) < 1e-6 && std::fabs(p.z - rho * std::cos(phi)) < 1e-6 &&
                p.y > 0.1 && p.y < hD + 1e-6)
                y.push_back(p.y);
        }
        std::sort(y.begin(), y.end());
        return y;
    };
    for (int j = 1; j < 2 * b.n; j += 2) {
        const std::vector<double> out = heights(j, r), in = heights(j, ri);
        ASSERT_EQ(out.size(), std::size_t(m + 1)) << j;
        ASSERT_EQ(in.size(), std::size_t(m + 1)) << j;
        EXPECT_NEAR(out.back(), hD, 2e-6) << j;
        EXPECT_NEAR(out[1] - out[0], a, 2e-6) << j;
        const double ratio = (out[2] - out[1]) / (out[1] - out[0]);
        const double share = (in.back() - in.front()) / (out.back() - out.front());
        for (int k = 1; k <= m; ++k) {
            const double step = out[std::size_t(k)] - out[std::size_t(k) - 1];
            if (k > 1 && k < m) {
                EXPECT_NEAR(step / (out[std::size_t(k) - 1] - out[std::size_t(k) - 2]), ratio, 1e-3) << j;
            }
            EXPECT_NEAR(in[std::size_t(k)] - in[std::size_t(k) - 1], share * step, 2e-6) << j << " layer " << k;
        }
    }
}

// The automatic circumferential count by the ratios R / r and t / r, the
// given one without it, and the default extents: the branch end section at
// y = 4 r + R, the run end at z = 4 R + r, each column at its own angle.
TEST(SolidTeeModel, AutomaticDivisionsAndDefaultExtents)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        float branchDiameter, branchWall;
        int autoMesh, given, n;
    } cases[] = {{0.219f, 0.007f, 1, 0, 12},
                 {0.219f, 0.005f, 1, 0, 16},
                 {0.1625f, 0.003f, 1, 0, 12}, // R / r = 2 whatever the wall
                 {0.219f, 0.005f, 0, 10, 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.n);
        TBuilt built = Build(T0, 1, 0, nullptr, [&](TOrvTroinik& t) {
            t.BranchOuterDiameter = c.branchDiameter;
            t.BranchWallThickness = c.branchWall;
            t.AutoMesh = c.autoMesh;
            t.CircumferentialDivisions = c.given;
            t.GrowthRatio = 1.1f, t.ElementSizeFactor = 0.1f;
        });
        const TSolidTeeBuilder& b = *built.b;
        ASSERT_EQ(c.n, b.n);
        const double R = 0.1625, r = 0.5 * c.branchDiameter, ri = r - c.branchWall, Ri = R - 0.013;
        ASSERT_EQ(2 * c.n + 1, b.branchEndSection.GetRows());
        for (int j = 0; j <= 2 * c.n; ++j) {
            const double phi = j * Pi / (4.0 * c.n);
            for (const auto& [k, rho] : {std::pair<int, double>{0, ri}, {b.nW, r}}) {
                const CVector3D& p = b.branchEndSection.At(j, k)->coords;
                EXPECT_NEAR(p.x, rho * std::sin(phi), 2e-6) << j;
                EXPECT_NEAR(p.y, 4.0 * r + R, 2e-6) << j;
                EXPECT_NEAR(p.z, rho * std::cos(phi), 2e-6) << j;
            }
        }
        for (int j = 0; j <= b.K; ++j) {
            EXPECT_NEAR(b.runEndSection.At(j, 0)->coords.z, 4.0 * R + r, 3e-6) << j;
            EXPECT_NEAR(std::hypot(b.runEndSection.At(j, 0)->coords.x, b.runEndSection.At(j, 0)->coords.y), Ri, 2e-6);
        }
    }
}

namespace {
// The rational quarter arc with the middle weight sqrt(2)/2, sampled finely
// in double: the point at a share of its length, and the whole length.
CVector3D ArcAtShare(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, double share,
                     double* whole = nullptr)
{
    const auto at = [&](double u) {
        const double w = std::sqrt(0.5), a = (1 - u) * (1 - u), m = 2 * u * (1 - u) * w, c = u * u, g = a + m + c;
        return std::array<double, 3>{(a * p0.x + m * p1.x + c * p2.x) / g, (a * p0.y + m * p1.y + c * p2.y) / g,
                                     (a * p0.z + m * p1.z + c * p2.z) / g};
    };
    constexpr int steps = 20000;
    std::vector<double> length(steps + 1, 0.0);
    std::array<double, 3> last = at(0.0);
    for (int i = 1; i <= steps; ++i) {
        const std::array<double, 3> q = at(double(i) / steps);
        length[std::size_t(i)] = length[std::size_t(i) - 1] + std::hypot(q[0] - last[0], q[1] - last[1], q[2] - last[2]);
        last = q;
    }
    if (whole != nullptr)
        *whole = length.back();
    const double goal = share * length.back();
    const auto it = std::lower_bound(length.begin(), length.end(), goal);
    const std::size_t i = std::max<std::size_t>(1, std::size_t(it - length.begin()));
    const double u = (double(i - 1) + (goal - length[i - 1]) / (length[i] - length[i - 1])) / steps;
    const std::array<double, 3> q = at(u);
    return CVector3D(float(q[0]), float(q[1]), float(q[2]));
}

bool HasNodeAt(const CGridModel& model, const CVector3D& p, float tolerance)
{
    for (const CGridNode* node : model.nodes)
        if ((node->coords - p).Length() < tolerance)
            return true;
    return false;
}

// Developed coordinates of a point on radius rho: z and the arc from the top.
std::pair<double, double> Developed(double rho, const CVector3D& p)
{
    return {p.z, rho * (1.5707963267948966 - std::atan2(double(p.y), double(p.x)))};
}

// The distinct places, by distance from `from`, of the model's nodes on the
// developed segment from `from` to `to` on radius rho.
std::vector<double> AlongDeveloped(const CGridModel& model, double rho, const CVector3D& from, const CVector3D& to)
{
    const auto [z0, u0] = Developed(rho, from);
    const auto [z1, u1] = Developed(rho, to);
    const double span = std::hypot(z1 - z0, u1 - u0), ez = (z1 - z0) / span, eu = (u1 - u0) / span;
    std::vector<double> along;
    for (const CGridNode* node : model.nodes) {
        if (std::fabs(std::hypot(double(node->coords.x), double(node->coords.y)) - rho) > 1e-6)
            continue;
        const auto [z, u] = Developed(rho, node->coords);
        const double s = (z - z0) * ez + (u - u0) * eu;
        if (std::fabs((z - z0) * eu - (u - u0) * ez) < 1e-6 && s > -1e-6 && s < span + 1e-6)
            along.push_back(s);
    }
    std::sort(along.begin(), along.end());
    along.erase(std::unique(along.begin(), along.end(), [](double x, double y) { return y - x < 1e-6; }),
                along.end());
    return along;
}
} // namespace

// The drawn neck: the root where the branch starts at the height of the
// torus of radius R + rho, the toe on the run at (ri + T + rho) cos(phi) and
// the angle asin(sin(phi) sin(alpha)) from the top, the zone end ring, and
// the transition's layers and mid nodes at equal shares of the arcs from the
// root over the crotch corner to the toe, all worked out here.
TEST(SolidTeeModel, NeckRootToeAndTransitionArcsByValue)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        const char* name;
        TSet set;
        bool equal;
        int form, divisions;
    } cases[] = {{"stamped", T2, false, 1, 4},
                 {"stamped 20", T2, false, 2, 3},
                 {"equal", T2e, true, 1, 4},
                 {"equal one", T2e, true, 2, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        c.set(tee);
        tee.ModelForm = c.form;
        if (c.divisions != 4)
            tee.AutoMesh = 0, tee.NeckDivisions = c.divisions, tee.CircumferentialDivisions = 12,
            tee.GrowthRatio = 1.1f, tee.ElementSizeFactor = 0.1f;
        TSolidTeeBuilder b(tee, 0, nullptr);
        b.BuildSetup();
        b.BuildReferenceSections();
        b.ZoneExtents();
        b.BuildPatchOutline();
        b.BuildNeck();
        const CGridModel& m = *b.model;
        // From the tee's float fields: the equal tee's root meets y = 0 only so.
        const double R = 0.5 * double(tee.RunOuterDiameter), T = tee.RunWallThickness, Ri = R - T;
        const double r = 0.5 * double(tee.BranchOuterDiameter);
        const double t = tee.BranchWallThickness, ri = r - t, rho = 0.02;
        const double kappa = (R + rho) / R, h = rho + Ri + 2.5 * std::sqrt(r * t);
        const double alpha = std::asin(ri / Ri) + (1 - ri / Ri) * (rho + T) / Ri;
        const bool equal = c.equal;
        ASSERT_EQ(equal, b.equalDrawn);
        ASSERT_TRUE(b.extension);
        const int n = b.n, nW = b.nW;
        std::vector<CVector3D> root[2], toe[2], corner[2];
        for (int j = 0; j <= 2 * n; ++j) {
            const std::string column = "column " + std::to_string(j);
            const double phi = j * Pi / (4.0 * n), sn = std::sin(phi), cs = std::cos(phi);
            const double y = std::sqrt(std::max(0.0, (R + rho) * (R + rho) - kappa * r * sn * kappa * r * sn));
            const double beta = std::asin(sn * std::sin(alpha)), z = (ri + T + rho) * cs;
            for (int side = 0; side < 2; ++side) {
                const int k = side == 0 ? 0 : nW;
                const double a = side == 0 ? ri : r, rr = side == 0 ? Ri : R;
                const CVector3D& p = b.branchZoneStart.At(j, k)->coords;
                EXPECT_NEAR(p.x, a * sn, 3e-6) << column;
                EXPECT_NEAR(p.y, y, 3e-6) << column;
                EXPECT_NEAR(p.z, a * cs, 3e-6) << column;
                root[side].push_back(p);
                corner[side].push_back(side == 0 ? b.crotchInner[std::size_t(j)] : b.crotchOuter[std::size_t(j)]);
                const CVector3D& e = b.branchZoneEnd.At(j, k)->coords;
                EXPECT_NEAR(e.x, a * sn, 3e-6) << column;
                EXPECT_NEAR(e.y, h, 3e-6) << column;
                EXPECT_NEAR(e.z, a * cs, 3e-6) << column;
                const CVector3D& q = b.runPatchInner.At(j, k)->coords;
                if (equal && j == 2 * n) {
                    // The toe meets the root in the plane z = 0.
                    EXPECT_EQ(b.branchZoneStart.At(j, k), b.runPatchInner.At(j, k));
                } else {
                    EXPECT_NEAR(q.x, rr * std::cos(Pi / 2 - beta), 3e-6) << column;
                    EXPECT_NEAR(q.y, rr * std::sin(Pi / 2 - beta), 3e-6) << column;
                    EXPECT_NEAR(q.z, z, 3e-6) << column;
                }
                toe[side].push_back(q);
            }
        }
        EXPECT_NEAR(toe[0][0].z, ri + T + rho, 3e-6);
        if (!equal) {
            EXPECT_NEAR(toe[1][std::size_t(2 * n)].z, 0.0, 3e-6);
            EXPECT_NEAR(std::atan2(toe[1][std::size_t(2 * n)].y, toe[1][std::size_t(2 * n)].x), Pi / 2 - alpha, 2e-6);
        }
        // The layers' sections and their mid sections on both arcs.
        const int mNeck = c.divisions;
        int found = 0, sought = 0;
        for (int j = 0; j <= 2 * n; ++j) {
            if (equal && j == 2 * n)
                continue;
            for (int side = 0; side < 2; ++side)
                for (int l = 1; l <= 2 * mNeck - 1; ++l) {
                    const bool mid = l % 2 == 1;
                    if (mid && j % 2 == 1)
                        continue;
                    const CVector3D p = ArcAtShare(root[side][std::size_t(j)], corner[side][std::size_t(j)],
                                                   toe[side][std::size_t(j)], double(l) / (2 * mNeck));
                    ++sought;
                    const bool at = HasNodeAt(m, p, 3e-5f);
                    found += at ? 1 : 0;
                    EXPECT_TRUE(at) << "column " << j << " side " << side << " share " << l << "/" << 2 * mNeck;
                }
        }
        EXPECT_EQ(sought, found);
        // The crotch corners are no nodes.
        for (int j = 0; j < 2 * n; ++j)
            EXPECT_FALSE(HasNodeAt(m, corner[0][std::size_t(j)], 1e-6f)) << j;
    }
}

// The run wall below the patch: nR from the rest of the half circumference
// over the patch's last inner step at its middle column (at least 2, even);
// every turned line radial at the next equal angle at its column's axial
// place, the half ring at zoneLength closing on the bottom generator.
TEST(SolidTeeModel, RunWallTurnsInEqualStepsToTheBottomLine)
{
    constexpr double Pi = 3.141592653589793, HalfPi = Pi / 2;
    for (const TSet& set : {TSet(T0), TSet(T2)}) {
        TBuilt built = Build(set, 1);
        const TSolidTeeBuilder& b = *built.b;
        const CGridModel& m = *built.model;
        SCOPED_TRACE(b.subKind);
        const double R = 0.1625, T = 0.013, Ri = R - T, psi = b.zoneAngle, zeta = b.zoneLength;
        const int n = b.n, nW = b.nW;
        // The inner nodes of column n's developed segment of the patch; the
        // last element's step is the span of its last two node steps (its
        // mid node between them).
        const std::vector<double> along =
            AlongDeveloped(m, Ri, b.runPatchInner.At(n, 0)->coords, b.runPatchOuter.At(n, 0)->coords);
        ASSERT_GE(along.size(), 3u);
        const double lastStep = along.back() - along[along.size() - 3];
        double nR = std::trunc((Pi - psi) * Ri / lastStep);
        nR = nR < 2 ? 2 : nR;
        nR += std::fmod(nR, 2.0) == 1.0 ? 1 : 0;
        ASSERT_EQ(int(nR), b.nR);
        ASSERT_EQ(n + 2 * b.nR, b.K);
        const double delta = (Pi - psi) * Ri / nR;
        // The half ring at zoneLength: the patch's front edge, then a column
        // every half step round to the bottom.
        for (int c = n; c <= b.K; ++c) {
            const double theta = HalfPi - psi - (c - n) * 0.5 * delta / Ri;
            for (const auto& [k, a] : {std::pair<int, double>{0, Ri}, {nW, R}}) {
                const CVector3D& p = b.zoneRing.At(c, k)->coords;
                EXPECT_NEAR(p.x, a * std::cos(theta), 3e-6) << c;
                EXPECT_NEAR(p.y, a * std::sin(theta), 3e-6) << c;
                EXPECT_NEAR(p.z, zeta, 3e-6) << c;
            }
        }
        EXPECT_NEAR(b.zoneRing.At(b.K, 0)->coords.x, 0.0, 1e-6);
        // Every turned line and the bottom line at the patch edge's axial
        // places, zeta - j zeta / n.
        for (int j = 0; j <= n; ++j)
            for (int l = 1; l <= 2 * b.nR; ++l) {
                if (l % 2 == 1 && j % 2 == 1)
                    continue;
                const double theta = HalfPi - psi - l * 0.5 * delta / Ri, z = zeta - j * zeta / n;
                for (const double a : {Ri, R})
                    EXPECT_TRUE(HasNodeAt(m, CVector3D(float(a * std::cos(theta)), float(a * std::sin(theta)), float(z)),
                                          3e-6f))
                        << "column " << j << " half step " << l << " radius " << a;
            }
        for (int j = 0; j <= n; ++j)
            for (const auto& [k, a] : {std::pair<int, double>{0, Ri}, {nW, R}}) {
                const CVector3D& p = b.bottomLine.At(j, k)->coords;
                EXPECT_NEAR(p.x, 0.0, 1e-6) << j;
                EXPECT_NEAR(p.y, -a, 2e-6) << j;
                EXPECT_NEAR(p.z, zeta - j * zeta / n, 3e-6) << j;
            }
    }
}

// The quarter's pad: its inner edge rises from the crotch to R + padThickness
// at the crotch's polar angle, its outer edge lies padWidth further along
// the developed ray from the point above the branch axis, the run wall under
// it radial; between them the run surface is graded from 0.1 sqrt(R T) by
// one ratio per column in p layers, joined pad or not.
TEST(SolidTeeModel, PadEdgesAndGradedLayersByValue)
{
    constexpr double HalfPi = 1.5707963267948966;
    for (const int joined : {1, 0}) {
        SCOPED_TRACE(joined);
        TBuilt built = Build([&](TOrvTroinik& t) { T1(t, joined); }, 1);
        const TSolidTeeBuilder& b = *built.b;
        const CGridModel& m = *built.model;
        const double R = 0.1625, T = 0.013, Ri = R - T, Rp = R + 0.007, w = 0.04, q = 1.1, L = 0.1 * std::sqrt(R * T);
        const int p = int(std::trunc(std::log(((q - 1) * w + L) / q / L) / std::log(q))) + 1;
        ASSERT_GT(p, 2);
        const auto flat = [](const CVector3D& c) {
            return std::pair<double, double>{c.z, HalfPi - std::atan2(double(c.y), double(c.x))};
        };
        const auto expectAt = [](const CVector3D& got, double rho, double angle, double z, const std::string& what) {
            EXPECT_NEAR(got.x, rho * std::sin(angle), 3e-6) << what;
            EXPECT_NEAR(got.y, rho * std::cos(angle), 3e-6) << what;
            EXPECT_NEAR(got.z, z, 3e-6) << what;
        };
        for (int j = 0; j <= 2 * b.n; ++j) {
            const std::string column = "column " + std::to_string(j);
            const auto [z, angle] = flat(b.crotchSection.At(j, b.nW)->coords);
            expectAt(b.padInnerEdge.At(j, b.nP)->coords, Rp, angle, z, column + " inner edge top");
            const double a = angle * R, d = std::hypot(z, a), z2 = z + z / d * w, angle2 = (a + a / d * w) / R;
            expectAt(b.runPatchInner.At(j, b.nW)->coords, R, angle2, z2, column + " outer edge");
            expectAt(b.runPatchInner.At(j, 0)->coords, Ri, angle2, z2, column + " under the outer edge");
            expectAt(b.padOuterEdge.At(j, b.nP)->coords, Rp, angle2, z2, column + " outer edge top");
            EXPECT_EQ(b.runPatchInner.At(j, b.nW), b.padOuterEdge.At(j, 0)) << column;
            if (j % 2 == 0)
                continue;
            // The run surface's distinct places on the developed segment.
            const std::vector<double> along =
                AlongDeveloped(m, R, b.crotchSection.At(j, b.nW)->coords, b.runPatchInner.At(j, b.nW)->coords);
            ASSERT_EQ(std::size_t(p + 1), along.size()) << column;
            EXPECT_NEAR(along[1] - along[0], L, 2e-6) << column;
            const double ratio = (along[2] - along[1]) / (along[1] - along[0]);
            for (int k = 3; k <= p; ++k)
                EXPECT_NEAR((along[std::size_t(k)] - along[std::size_t(k) - 1]) /
                                (along[std::size_t(k) - 1] - along[std::size_t(k) - 2]),
                            ratio, 1e-3)
                    << column << " layer " << k;
        }
    }
}

// The run patch's first outer step by sub-kind: the padded tee's is the
// length of the branch zone's last but one layer at column 0, the equal
// drawn tee's a quarter of the neck's quarter circle, the other drawn tee's
// a quarter of each column's outer transition arc; the count p comes from
// the middle column with the first length of the table.
TEST(SolidTeeModel, RunPatchFirstStepsBySubKind)
{
    constexpr double Pi = 3.141592653589793, HalfPi = Pi / 2;
    struct TCase {
        const char* name;
        TSet set;
    } cases[] = {{"padded", [](TOrvTroinik& t) { T1(t, 1); }}, {"stamped", T2}, {"equal", T2e}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBuilt built = Build(c.set, 1);
        const TSolidTeeBuilder& b = *built.b;
        const CGridModel& m = *built.model;
        const TOrvTroinik& tee = *built.tee;
        const double R = 0.5 * double(tee.RunOuterDiameter), T = tee.RunWallThickness, Ri = R - T;
        const double r = 0.5 * double(tee.BranchOuterDiameter), t = tee.BranchWallThickness, ri = r - t;
        const double rho = tee.NeckRadius;
        const int n = b.n, nW = b.nW;
        std::vector<double> first(std::size_t(2 * n + 1), 0.0);
        double h0 = 0;
        if (b.subKind == 1) {
            // The branch zone's inner line of column 0, its steps scaled to
            // the outer surface.
            const double hD = R + 2.5 * std::sqrt(r * t);
            std::vector<double> y;
            for (const CGridNode* node : m.nodes)
                if (std::fabs(node->coords.x) < 1e-7 && std::fabs(node->coords.z - ri) < 1e-6 &&
                    node->coords.y > Ri - 1e-6 && node->coords.y < hD + 1e-6)
                    y.push_back(node->coords.y);
            std::sort(y.begin(), y.end());
            ASSERT_EQ(std::size_t(2 * 13 + 1), y.size());
            h0 = (y[24] - y[22]) * (hD - R) / (hD - Ri);
            std::fill(first.begin(), first.end(), h0);
        } else if (b.equalDrawn) {
            h0 = 0.5 * rho * Pi / 4;
            std::fill(first.begin(), first.end(), h0);
        } else {
            h0 = 0.5 * rho * Pi / 4;
            const double kappa = (R + rho) / R, alpha = std::asin(ri / Ri) + (1 - ri / Ri) * (rho + T) / Ri;
            for (int j = 0; j <= 2 * n; ++j) {
                const double phi = j * Pi / (4.0 * n), sn = std::sin(phi), cs = std::cos(phi);
                const double y = std::sqrt(std::max(0.0, (R + rho) * (R + rho) - kappa * r * sn * kappa * r * sn));
                const double beta = std::asin(sn * std::sin(alpha)), z = (ri + T + rho) * cs;
                const CVector3D root(float(r * sn), float(y), float(r * cs));
                const CVector3D corner(float(r * sn), float(std::sqrt(R * R - r * sn * r * sn)), float(r * cs));
                const CVector3D toe(float(R * std::cos(HalfPi - beta)), float(R * std::sin(HalfPi - beta)), float(z));
                double whole = 0;
                ArcAtShare(root, corner, toe, 1.0, &whole);
                first[std::size_t(j)] = whole / 4;
            }
        }
        const auto [mz0, mu0] = Developed(R, b.runPatchInner.At(n, nW)->coords);
        const auto [mz1, mu1] = Developed(R, b.runPatchOuter.At(n, nW)->coords);
        const double d = std::hypot(mz1 - mz0, mu1 - mu0), hL = 2.0 * b.zoneAngle * R / n;
        const int p = std::max(1, int(std::trunc(std::log(hL / h0) / std::log((d - h0) / (d - hL)))) + 1);
        ASSERT_GT(p, 1);
        for (int j = 1; j < 2 * n; j += 2) {
            const std::vector<double> along =
                AlongDeveloped(m, R, b.runPatchInner.At(j, nW)->coords, b.runPatchOuter.At(j, nW)->coords);
            ASSERT_EQ(std::size_t(p + 1), along.size()) << j;
            EXPECT_NEAR(along[1] - along[0], first[std::size_t(j)], 1e-5) << j;
        }
    }
}

// A run end at most 2 h0 beyond the half ring: trunc(1.5 Lz / h0) layers of
// h0 / 1.5, the last closing on the end section; a run end closer than
// h0 / 1.5 still gets its one layer.
TEST(SolidTeeModel, AShortRunEndsInEqualLayers)
{
    constexpr double Pi = 3.141592653589793;
    TBuilt plain = Build(T0, 1);
    const double zeta = plain.b->zoneLength, Ri = 0.1625 - 0.013, h0 = 2 * Pi * Ri / plain.b->K;
    for (const double share : {1.7, 1.0, 0.3}) {
        SCOPED_TRACE(share);
        const double halfRun = zeta + share * h0;
        TBuilt built = Build(T0, 1, 0, nullptr, [&](TOrvTroinik& t) { t.TeeExtraValue1 = float(2 * halfRun); });
        const TSolidTeeBuilder& b = *built.b;
        ASSERT_EQ(plain.b->K, b.K);
        const int layers = std::max(1, int(std::trunc(share * 1.5)));
        std::vector<double> z;
        for (const CGridNode* node : built.model->nodes)
            if (std::fabs(node->coords.x) < 1e-7 && std::fabs(node->coords.y - Ri) < 1e-6 && node->coords.z > zeta - 1e-6)
                z.push_back(node->coords.z);
        std::sort(z.begin(), z.end());
        ASSERT_EQ(std::size_t(2 * layers + 1), z.size());
        for (int k = 1; k < layers; ++k)
            EXPECT_NEAR(z[std::size_t(2 * k)], zeta + k * h0 / 1.5, 3e-6) << k;
        EXPECT_NEAR(z.back(), halfRun, 3e-6);
        const TMeshReport r = CheckMesh(*built.model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(0, r.openEdges);
        EXPECT_EQ(0, r.unused);
    }
}

// With the inner layer every wall line takes nL steps to the interface (the
// base wall's own inner radius) and nB from there: the branch end across
// the branch wall, the run end across the run wall, the crotch to the cut
// of the base walls' cylinders; a 20-node mesh's odd columns at even k only.
TEST(SolidTeeModel, InnerLayerWallLinesSplitAtTheInterface)
{
    for (const int form : {1, 2}) {
        SCOPED_TRACE(form);
        TBuilt built = Build(T0, form, 0, nullptr, [](TOrvTroinik& t) {
            t.HasExtraLayer = 1, t.ExtraLayers = 1;
            t.RunLayerThickness = 0.003f, t.BranchLayerThickness = 0.002f;
        });
        const TSolidTeeBuilder& b = *built.b;
        const int nL = b.nL, nB = b.nB, nW = b.nW;
        ASSERT_EQ(form == 2 ? 2 : 1, nL);
        ASSERT_EQ(form == 2 ? 6 : 3, nB);
        const double R = 0.1625, r = 0.1095, Rb = R - 0.013, rb = r - 0.007, Ri = Rb - 0.003, ri = rb - 0.002;
        const auto radius = [](double in, double face, double out, int k, int nL, int nB) {
            return k <= nL ? in + k * (face - in) / nL : face + (k - nL) * (out - face) / nB;
        };
        for (int j = 0; j <= 2 * b.n; ++j)
            for (int k = 0; k <= nW; ++k) {
                const bool present = form == 1 || j % 2 == 0 || k % 2 == 0;
                ASSERT_EQ(present, b.branchEndSection.At(j, k) != nullptr) << j << " " << k;
                if (!present)
                    continue;
                const CVector3D& e = b.branchEndSection.At(j, k)->coords;
                EXPECT_NEAR(std::hypot(e.x, e.z), radius(ri, rb, r, k, nL, nB), 2e-6) << j << " " << k;
                // The crotch: straight from the bores' cut to the base walls'
                // cut, then on to the outer surfaces' cut.
                const double phi = j * 3.141592653589793 / (4.0 * b.n), sn = std::sin(phi), cs = std::cos(phi);
                const auto cut = [&](double a, double A) {
                    return std::array<double, 3>{a * sn, std::sqrt(A * A - a * sn * a * sn), a * cs};
                };
                const std::array<double, 3> in = cut(ri, Ri), face = cut(rb, Rb), out = cut(r, R);
                const CVector3D& c = b.crotchSection.At(j, k)->coords;
                const double got[3] = {c.x, c.y, c.z};
                for (int x = 0; x < 3; ++x)
                    EXPECT_NEAR(got[x], radius(in[x], face[x], out[x], k, nL, nB), 3e-6) << j << " " << k;
            }
        for (int j = 0; j <= b.K; ++j)
            for (int k = 0; k <= nW; k += (form == 2 && j % 2 == 1) ? 2 : 1) {
                const CVector3D& p = b.runEndSection.At(j, k)->coords;
                EXPECT_NEAR(std::hypot(p.x, p.y), radius(Ri, Rb, R, k, nL, nB), 2e-6) << j << " " << k;
            }
    }
}
