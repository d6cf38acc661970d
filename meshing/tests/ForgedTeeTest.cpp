// The forged tee's quarter through the shared mesh check and gmsh: its
// layer counts, its types and materials, its plane lists, the heat model's
// films and each variant's holds and end stresses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "ForgedTeeModel.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "OrvTroinik.h"
#include "ScratchFolder.h"
#include "TextError.h"

namespace {
// The forged tee of the tests: run 325 x 13, the block 0.4875 each way.
void T3(TOrvTroinik& tee)
{
    tee.TeeType = 3;
    tee.RunOuterDiameter = 0.325f;
    tee.RunWallThickness = 0.013f;
    tee.TeeLength1 = tee.TeeLength2 = tee.TeeLength3 = 0.4875f;
    tee.AutoMesh = 1;
    tee.TeeLayerCount2 = 2;
    tee.StiffenedEnds = 0;
    tee.ModelLoad.TempT = 150.0f;
    tee.ModelLoad.TempTX = 20.0f;
    tee.WinklerValue1 = 11.0f;
    tee.WinklerValue2 = 12.0f;
}
} // namespace

namespace {
constexpr float R = 0.1625f, T = 0.013f, Ri = R - T, a = 0.24375f, Lp = 4.0f * 0.325f;

// The face's nodes of a solid, 1-based face.
std::vector<const CGridNode*> FaceNodes(const CGridModel& model, const CBaseFE& e, int face)
{
    std::vector<const CGridNode*> nodes;
    const int* row = e.GetFaceNodes(face - 1);
    for (int k = 0; k < e.GetFaceNodeCount(face - 1); ++k)
        nodes.push_back(model.GetNode(e.nodeNumbers[static_cast<std::size_t>(row[k])]));
    return nodes;
}
float RadiusAbout(const CVector3D& p, bool runAxis)
{
    return runAxis ? std::hypot(p.x, p.y) : std::hypot(p.x, p.z);
}
// On a bore: about the run axis inside the block's reach in z (or beyond
// it), about the branch axis otherwise.
bool OnBore(const CVector3D& p)
{
    return std::fabs(RadiusAbout(p, true) - Ri) < 2e-5f || std::fabs(RadiusAbout(p, false) - Ri) < 2e-5f;
}
// On the block's outer faces or on a pipe's outer surface.
bool OnOuter(const CVector3D& p)
{
    const float eps = 2e-5f;
    if (std::fabs(p.x - a) < eps || std::fabs(p.y - a) < eps || std::fabs(p.y + a) < eps || std::fabs(p.z - a) < eps)
        return true;
    if (p.z > a - eps)
        return std::fabs(RadiusAbout(p, true) - R) < eps;
    if (p.y > a - eps)
        return std::fabs(RadiusAbout(p, false) - R) < eps;
    return false;
}
} // namespace

// T3: n 12 and k 12 from the default mesh, 12 layers to each block face;
// the block's regions hold the elements their layer counts give and the
// pipes the same graded layers each.
TEST(ForgedTee, TheMeshIsSoundClosedAndCountedByItsLayers)
{
    const TScratch scratch("kestrune-forgedtee-");
    for (const int stiff : {0, 1}) {
        SCOPED_TRACE(stiff);
        TOrvTroinik tee;
        T3(tee);
        tee.StiffenedEnds = stiff;
        tee.StiffeningFactor = 4.0f;
        tee.BranchMaterial.colour = 0x123456;
        TForgedTeeBuilder b(tee, 0, nullptr);
        std::unique_ptr<CGridModel> model(b.Build());
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(12, b.n);
        EXPECT_EQ(12, b.k);
        EXPECT_EQ(12, b.Nz);
        EXPECT_EQ(12, b.Ny);
        EXPECT_EQ(12, b.Nb);
        const int n = 12, k = 12, L = 2, N = 12;
        const int block = n * L * N + 2 * n * L * N + k * N * N + (k / 2) * N * N +
                          N * N * ((2 * n - k) / 2 + N) + ((2 * n - k) / 2) * N * N + N * N * N;
        const int pipes = model->elements.GetCount() - block;
        ASSERT_GT(pipes, 0);
        EXPECT_EQ(0, pipes % (3 * n * L));
        const TMeshReport report = CheckMesh(*model);
        EXPECT_GT(report.minJacobian, 0.0);
        EXPECT_EQ(0, report.coincident);
        EXPECT_EQ(0, report.unused);
        EXPECT_EQ(0, report.overShared);
        EXPECT_EQ(0, report.openEdges);
        EXPECT_EQ(model->nodes.GetCount(), report.nodes);

        ASSERT_EQ(1, model->elementTypes.GetCount());
        const CElementType* type = model->elementTypes.GetAt(0);
        EXPECT_EQ(20846, type->code);
        EXPECT_EQ(tee.CalcOptions.IntegrationSignFlag != 0 ? -333 : 333, type->IN1);
        EXPECT_EQ(333, type->IN2);
        EXPECT_EQ(27, type->pointCount);
        EXPECT_EQ(0, type->KMAT);
        EXPECT_EQ(-1, model->outputMode.KDSP);
        ASSERT_EQ(1 + stiff, model->materials.GetCount());
        if (stiff) {
            const auto* copy = static_cast<const CMaterialIso*>(model->materials.GetAt(1));
            EXPECT_FLOAT_EQ(4.0f * tee.WallMaterial.properties[CMaterialIso::E], copy->properties[CMaterialIso::E]);
            EXPECT_EQ(0x123456, copy->colour);
        }
        for (const CBaseFE* e : model->elements) {
            EXPECT_EQ(1, e->materialNumber);
            EXPECT_EQ(1, e->flags);
        }
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(scratch.dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
}

// The sections by value: the base section on the curve where the two bores
// (and the two outer cylinders) meet, then round the run's lower quarter
// in z = 0; every wall position on the straight line through the wall;
// after the extensions the branch and run end sections at a2 + 4D and
// a3 + 4D, the same rings moved along their axes.
TEST(ForgedTee, SectionsOnTheBoresAndTheFarEnds)
{
    TOrvTroinik tee;
    T3(tee);
    TForgedTeeBuilder b(tee, 0, nullptr);
    std::unique_ptr<CGridModel> model(b.Build());
    ASSERT_NE(nullptr, model);
    const int n = 12, L = 2;
    const double dphi = 3.141592653589793 / 2 / (2 * n), D = 0.325;
    const auto near = [](const CVector3D& want, const CGridNode* node, const char* what, int i, int j) {
        ASSERT_NE(nullptr, node) << what << " " << i << " " << j;
        EXPECT_LT((node->coords - want).Length(), 3e-6f) << what << " " << i << " " << j;
    };
    const auto V = [](double x, double y, double z) {
        return CVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    };
    ASSERT_EQ(4 * n + 1, b.baseSection.GetRows());
    ASSERT_EQ(2 * L + 1, b.baseSection.GetCols());
    for (int i = 0; i <= 4 * n; ++i) {
        for (int j = 0; j <= 2 * L; j += i % 2 == 0 ? 1 : 2) {
            const double rho = Ri + j * (R - Ri) / (2 * L);
            CVector3D base;
            if (i <= 2 * n) {
                const double phi = i * dphi, x = rho * std::sin(phi);
                base = V(x, std::sqrt(rho * rho - x * x), rho * std::cos(phi));
                // The branch's section at its far end, a2 + 4D up.
                near(V(x, a + 4 * D, rho * std::cos(phi)), b.branchEndSection.At(i, j), "branch end", i, j);
            } else {
                const double theta = (i - 2 * n) * dphi;
                base = V(rho * std::cos(theta), -rho * std::sin(theta), 0.0);
            }
            near(base, b.baseSection.At(i, j), "base", i, j);
            near(V(base.x, base.y, a + 4 * D), b.runEndSection.At(i, j), "run end", i, j);
        }
    }
}

// The heat model: one DOF, code 20841, the bore at the inner temperature,
// films on the outer faces only, no symmetry holds and no variant; a stress
// analysis's variant -1 is the bare mesh.
TEST(ForgedTee, TheHeatModelHasItsBoreTemperatureAndOuterFilms)
{
    TOrvTroinik tee;
    T3(tee);
    tee.CalcOptions.kind = AnalysisThermal;
    std::unique_ptr<CGridModel> model(BuildForgedTeeModel(tee, -1, nullptr));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(1, model->GetNodeType(1)->GetDofCount());
    EXPECT_EQ(20841, model->elementTypes.GetAt(0)->code);
    EXPECT_EQ(0, model->loadVariants.GetCount());
    int held = 0;
    for (const CGridNode* node : model->nodes)
        if (node->constraints != nullptr) {
            ++held;
            EXPECT_TRUE(OnBore(node->coords)) << node->GetPosition();
            EXPECT_FLOAT_EQ(150.0f, node->constraints->values[0]);
        }
    EXPECT_GT(held, 0);
    std::set<int> keys;
    int films = 0;
    for (const CBaseFE* e : model->elements) {
        if (e->winklerList == nullptr)
            continue;
        for (const CAttachRecord* record : e->winklerList->records) {
            const auto* face = dynamic_cast<const CWinklerFace*>(record);
            ASSERT_NE(nullptr, face);
            ++films;
            keys.insert(face->key);
            EXPECT_FLOAT_EQ(11.0f, face->values[0]);
            EXPECT_FLOAT_EQ(12.0f, face->values[1]);
            for (const CGridNode* node : FaceNodes(*model, *e, face->key))
                ASSERT_TRUE(OnOuter(node->coords)) << e->GetPosition() << " face " << face->key << " at "
                                                   << node->coords.x << " " << node->coords.y << " " << node->coords.z;
        }
    }
    EXPECT_GT(films, 0);
    EXPECT_EQ((std::set<int>{2, 3, 4}), keys);

    tee.CalcOptions.kind = AnalysisElastic;
    std::unique_ptr<CGridModel> bare(BuildForgedTeeModel(tee, -1, nullptr));
    EXPECT_EQ(model->nodes.GetCount(), bare->nodes.GetCount());
    EXPECT_EQ(0, bare->loadVariants.GetCount());
    for (const CGridNode* node : bare->nodes)
        EXPECT_EQ(nullptr, node->constraints);
}

namespace {
enum TLever { AboutX, AboutY, AboutZ };
// The run end's stresses of the variant times their lever (y, x or the
// radius) over the end section, by the 8-node rule of each (theta, rho)
// cell of the end grid; doubled for the whole ring.
double RunEndMoment(const CGridModel& model, int variant, int slot, TLever lever)
{
    const float zEnd = a + Lp;
    const int n = 12, L = 2;
    const double dphi = 3.141592653589793 / (4.0 * n), drho = T / (2.0 * L);
    std::map<std::pair<int, int>, double> g;
    for (const CGridNode* node : model.nodes) {
        if (std::fabs(node->coords.z - zEnd) > 1e-4f)
            continue;
        const CNodeInitialStress* s = node->FindStressLoad(variant);
        if (s == nullptr)
            continue;
        const double x = node->coords.x, y = node->coords.y, rho = std::hypot(x, y);
        const int i = static_cast<int>(std::lround(std::atan2(x, y) / dphi));
        const int j = static_cast<int>(std::lround((rho - Ri) / drho));
        g[{i, j}] = s->values[slot] * (lever == AboutX ? y : lever == AboutY ? x : rho) * rho;
    }
    double sum = 0.0;
    for (int i = 0; i + 2 <= 4 * n; i += 2)
        for (int j = 0; j + 2 <= 2 * L; j += 2) {
            const auto at = [&](int di, int dj) { return g.at({i + di, j + dj}); };
            const double corners = at(0, 0) + at(2, 0) + at(0, 2) + at(2, 2);
            const double mids = at(1, 0) + at(0, 1) + at(2, 1) + at(1, 2);
            sum += (-corners / 3.0 + 4.0 * mids / 3.0) * (dphi * drho);
        }
    return 2.0 * sum;
}
} // namespace

// Each variant's holds and end stresses; the run's unit moments add up to
// 1 over the whole end section.
TEST(ForgedTee, TheVariantsHoldTheirPlanesAndCarryTheirUnitLoads)
{
    const double A = T * (2.0 * R - T) * 3.141592653589793;
    const double W = (1.0 - std::pow(double(Ri / R), 4.0)) * std::pow(0.325, 3.0) * 0.09817477042468103;
    // A variant past the four gets the planes' plain holds and no load.
    const int variants[] = {5, 1, 2, 2, 0};
    for (int v = 0; v <= 4; ++v) {
        SCOPED_TRACE(v);
        TOrvTroinik tee;
        T3(tee);
        std::unique_ptr<CGridModel> model(BuildForgedTeeModel(tee, v, nullptr));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(0, tee.FullLoading);
        ASSERT_EQ(variants[v], model->loadVariants.GetCount());
        for (const CGridNode* node : model->nodes) {
            const CVector3D p = node->coords;
            const bool x0 = std::fabs(p.x) < 1e-6f, z0 = std::fabs(p.z) < 1e-6f;
            const bool runEnd = std::fabs(p.z - (a + Lp)) < 1e-4f;
            const CNodeDofValues* c = node->constraints;
            const auto held = [&](int dof) { return c != nullptr && c->values[dof] == 0.0f; };
            if (x0) {
                EXPECT_TRUE(v == 2 || v == 3 ? held(1) && held(2) : held(0)) << node->GetPosition();
            }
            if (z0) {
                EXPECT_TRUE(v == 1 || v == 3 ? held(0) && held(1) : held(2)) << node->GetPosition();
            }
            if (!x0 && !z0 && !runEnd) {
                EXPECT_EQ(nullptr, c) << node->GetPosition();
            }
            if (runEnd && v == 1) {
                EXPECT_TRUE(held(2));
            }
            if (runEnd && v == 2) {
                EXPECT_TRUE(held(0));
            }
        }
        int pressed = 0;
        for (const CBaseFE* e : model->elements)
            if (const CFacePressure* f = e->FindFacePressure(1, 1)) {
                ++pressed;
                EXPECT_FLOAT_EQ(1.0f, f->value);
                for (const CGridNode* node : FaceNodes(*model, *e, 1))
                    ASSERT_TRUE(OnBore(node->coords)) << e->GetPosition();
            }
        EXPECT_EQ(v == 0, pressed > 0);
        if (v == 0) {
            // Unit pressure: the caps' axial stress on both ends.
            for (const CGridNode* node : model->nodes)
                if (const CNodeInitialStress* s = node->FindStressLoad(1)) {
                    const bool branch = node->coords.y > a + Lp - 1e-4f;
                    EXPECT_NEAR(Ri * Ri * 3.141592653589793 / A, s->values[branch ? 1 : 2], 1e-3);
                }
            EXPECT_NEAR(-1.0, RunEndMoment(*model, 5, 2, AboutX), 0.01);
            // The branch force: 1 / A on the branch end; on the run end its
            // shear and the moment of its lever 4D.
            for (const CGridNode* node : model->nodes) {
                const CNodeInitialStress* s = node->FindStressLoad(3);
                const CNodeInitialStress* axial = node->FindStressLoad(4);
                if (s == nullptr)
                    continue;
                if (node->coords.y > a + Lp - 1e-4f) {
                    EXPECT_NEAR(1.0 / A, s->values[1], 1e-6 / A);
                    EXPECT_EQ(nullptr, axial);
                } else {
                    EXPECT_NEAR(-0.5 / A, s->values[1], 1e-6 / A);
                    EXPECT_NEAR(-2.0 * 0.325 / W * node->coords.y / R, s->values[2], 1e-3);
                    ASSERT_NE(nullptr, axial);
                    EXPECT_NEAR(1.0 / A, axial->values[2], 1e-6 / A);
                }
            }
        }
        if (v == 2) {
            EXPECT_NEAR(-1.0, RunEndMoment(*model, 2, 2, AboutY), 0.01);
        }
        if (v == 3) {
            EXPECT_NEAR(-1.0, RunEndMoment(*model, 2, 0, AboutZ), 0.01);
            for (const CGridNode* node : model->nodes)
                if (const CNodeInitialStress* s = node->FindStressLoad(2)) {
                    EXPECT_EQ(1, s->signFlag);
                }
        }
    }
}

// A load case: one full model, the case's pressure on the bore and its
// caps' stress on the ends, the run end's bottom bore node held in y.
// The branch end's unit moments are the beam's fields of a moment of 1:
// in-plane z / I ("_sa"), out-of-plane x / I ("_as") in the second value
// (the branch axis is Y), the torque's -rho / J in the first ("_aa"), with
// I = pi/64 (D^4 - d^4) and J = 2I; the run end of "_sa" and "_as" is
// held whole in Z or X, that of "_aa" on its flank row only.
TEST(ForgedTee, BranchEndUnitMomentsAndTheRunEndHolds)
{
    const double D = 0.325, d = D - 2 * T, I = 3.141592653589793 / 64 * (std::pow(D, 4) - std::pow(d, 4));
    struct TCase {
        int variant, slot;
        int heldDof; // at the run end, -1 none
    };
    const TCase cases[] = {{1, 1, 2}, {2, 1, 0}, {3, 0, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.variant);
        TOrvTroinik tee;
        T3(tee);
        std::unique_ptr<CGridModel> model(BuildForgedTeeModel(tee, c.variant, nullptr));
        ASSERT_NE(nullptr, model);
        int loaded = 0, runEnd = 0, flank = 0;
        for (const CGridNode* node : model->nodes) {
            const CVector3D p = node->coords;
            if (std::fabs(p.z - (a + Lp)) < 1e-4f) {
                ++runEnd;
                const bool held = node->constraints != nullptr && node->constraints->values[0] == 0.0f;
                if (c.heldDof >= 0) {
                    ASSERT_NE(nullptr, node->constraints);
                    EXPECT_EQ(0.0f, node->constraints->values[c.heldDof]);
                } else if (held) {
                    // The flank row lies in y = 0, off the plane x = 0.
                    EXPECT_NEAR(0.0f, p.y, 1e-6f);
                    flank += p.x > 1e-6f ? 1 : 0;
                }
            }
            const CNodeInitialStress* s = node->FindStressLoad(1);
            if (s == nullptr)
                continue;
            ++loaded;
            EXPECT_GT(p.y, a + Lp - 1e-4f);
            const double want = c.variant == 1 ? p.z / I : c.variant == 2 ? p.x / I : -std::hypot(p.x, p.z) / (2 * I);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(k == c.slot ? want : 0.0, s->values[k], 1e-4 * R / I) << node->GetPosition() << " " << k;
            EXPECT_EQ(c.variant == 3 ? 1 : 0, s->signFlag);
        }
        // 25 rows round the quarter, 5 or 3 positions through the wall.
        EXPECT_EQ(13 * 5 + 12 * 3, loaded);
        EXPECT_GT(runEnd, 0);
        if (c.heldDof < 0) {
            // The flank row: 5 positions, less the one on the plane x = 0.
            EXPECT_EQ(5, flank);
        }
    }
}

TEST(ForgedTee, ALoadCaseBuildsOneFullModel)
{
    TOrvTroinik tee;
    T3(tee);
    STAC_LOAD3 load;
    load.Pressure = 2.5f;
    std::unique_ptr<CGridModel> model(BuildForgedTeeModel(tee, 0, &load));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(1, tee.FullLoading);
    ASSERT_EQ(1, model->loadVariants.GetCount());
    const double A = T * (2.0 * R - T) * 3.141592653589793;
    int loaded = 0;
    for (const CGridNode* node : model->nodes)
        if (const CNodeInitialStress* s = node->FindStressLoad(1)) {
            ++loaded;
            const bool branch = node->coords.y > a + Lp - 1e-4f;
            EXPECT_NEAR(2.5 * Ri * Ri * 3.141592653589793 / A, s->values[branch ? 1 : 2], 1e-3);
            EXPECT_EQ(0.0, s->values[branch ? 2 : 1]);
        }
    EXPECT_GT(loaded, 0);
    int pressed = 0;
    for (const CBaseFE* e : model->elements)
        if (const CFacePressure* f = e->FindFacePressure(1, 1)) {
            ++pressed;
            EXPECT_FLOAT_EQ(2.5f, f->value);
        }
    EXPECT_GT(pressed, 0);
}

// What the block cannot hold is refused before anything is made.
TEST(ForgedTee, ABlockThatCannotHoldThePipeIsRefused)
{
    struct Case {
        std::function<void(TOrvTroinik&)> fault;
        const char* says;
    };
    const char* const tooSmall = "Тройник: размеры поковки должны быть больше наружного диаметра трубы";
    const Case cases[] = {
        {[](TOrvTroinik& t) { t.TeeLength1 = 0.3f; }, tooSmall},
        {[](TOrvTroinik& t) { t.TeeLength3 = 0.0f; }, tooSmall},
        {[](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 7; },
         "Тройник: число элементов по четверти окружности кованого тройника должно быть четным"},
        {[](TOrvTroinik& t) { t.TeeLayerCount2 = 0; }, "Тройник: неверное число слоев по толщине стенки"},
        {[](TOrvTroinik& t) { t.RunWallThickness = 0.2f; },
         "Тройник: неверные диаметр или толщина стенки кованого тройника"},
        // Counts whose mesh would not fit in memory, each refused for that.
        {[](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 1002; },
         "Тройник: число элементов по четверти окружности кованого тройника больше 1000"},
        {[](TOrvTroinik& t) { t.TeeLayerCount2 = 101; },
         "Тройник: число слоев по толщине стенки кованого тройника больше 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TOrvTroinik tee;
        T3(tee);
        c.fault(tee);
        tee.FullLoading = 1;
        try {
            std::unique_ptr<CGridModel>(BuildForgedTeeModel(tee, 0, nullptr));
            ADD_FAILURE() << "built";
        } catch (const CTextError& e) {
            EXPECT_STREQ(c.says, e.what());
        }
        EXPECT_EQ(1, tee.FullLoading);
    }
}
