// The whole welded solid tee with its weld seam: its set-up by the tee's
// settings, the closed sound mesh through the shared checker and gmsh, and
// the supports and load variants it is finished with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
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
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "OrvTroinik.h"
#include "TeeEndMomentCases.h"
#include "TextError.h"
#include "WeldedSolidTeeFullModel.h"
#include "WeldedTeeParameterSets.h"
#include "TempFolder.h"

namespace {
// The welded tee with its weld seam, as a stress model.
void TF0(TOrvTroinik& tee)
{
    TW0(tee);
    tee.CalcOptions.kind = 0;
}
// The coarse set of the solves.
void TF0c(TOrvTroinik& tee)
{
    TF0(tee);
    tee.AutoMesh = 0;
    tee.CircumferentialDivisions = 8;
    tee.GrowthRatio = 1.1f;
    tee.ElementSizeFactor = 0.1f;
    tee.TeeLayerCount2 = 2;
}

struct TBuilt {
    std::unique_ptr<TOrvTroinik> tee = std::make_unique<TOrvTroinik>();
    std::unique_ptr<TWeldedTeeFullBuilder> b;
    std::unique_ptr<CGridModel> model;
};

TBuilt Build(void (*set)(TOrvTroinik&), const std::function<void(TOrvTroinik&)>& more = {},
             const STAC_LOAD3* load = nullptr)
{
    TBuilt built;
    set(*built.tee);
    if (more)
        more(*built.tee);
    built.b = std::make_unique<TWeldedTeeFullBuilder>(*built.tee, load);
    built.model.reset(built.b->Build());
    return built;
}

// Both ends on their elastic faces, no pressure and no temperature: the
// load case's one end component (of its 18) at 10, all else 0.
// The resultant force and moment (about the tee's centre) of an end face's
// tractions in variant 1: the corner nodes of its rings, each a share of
// the ring's area by its arc and its place through the wall.
void EndResultants(const CNodeGrid& grid, CVector3D& force, CVector3D& moment)
{
    force = moment = CVector3D();
    const int rows = grid.GetRows() - 1, cols = grid.GetCols() - 1;
    for (int i = 0; i < rows; i += 2)
        for (int j = 0; j <= cols; j += 2) {
            const CGridNode& node = *grid.At(i, j);
            const CNodeInitialStress* s = node.FindStressLoad(1);
            if (s == nullptr)
                continue;
            const CVector3D across = grid.At(i, cols)->coords - grid.At(i, 0)->coords;
            const float dr = across.Length() / float(cols / 2) * (j == 0 || j == cols ? 0.5f : 1.0f);
            const float arc = (grid.At(i + 2, j)->coords - grid.At(i, j)->coords).Length();
            const float area = dr * arc;
            const CVector3D traction(float(s->values[0]), float(s->values[1]), float(s->values[2]));
            force = force + traction * area;
            moment = moment + CrossProduct(node.coords, traction * area);
        }
}

TBuilt BuildUnderOneComponent(int component, STAC_LOAD3& load)
{
    load.Pressure = 0.0f;
    load.Components[component] = 10.0f;
    return Build(
        TF0c,
        [](TOrvTroinik& t) {
            t.P584 = 2;
            t.ModelLoad.TempT = 0.0f;
        },
        &load);
}

int UsersOf(const CGridModel& model, int material)
{
    int users = 0;
    for (int e = 0; e < model.elements.GetCount(); ++e)
        users += model.elements.GetAt(e)->materialNumber == material ? 1 : 0;
    return users;
}

// Every node of the end grid once, as the end loads walk it.
template <class F>
void ForEndNodes(const CNodeGrid& grid, F&& each)
{
    for (int i = 0; i + 1 < grid.GetRows(); ++i)
        for (int j = 0; j < grid.GetCols(); j += i % 2 != 0 ? 2 : 1)
            each(*grid.At(i, j));
}

int Held(const CNodeGrid& grid, int dof)
{
    int held = 0;
    ForEndNodes(grid, [&](CGridNode& node) {
        held += node.constraints != nullptr && node.constraints->values[dof - 1] == 0.0f ? 1 : 0;
    });
    return held;
}

// Sum of the stress loads of a variant over the grid's nodes.
CVector3D StressSum(const CNodeGrid& grid, int variant)
{
    double s[3] = {0, 0, 0};
    ForEndNodes(grid, [&](CGridNode& node) {
        if (const CNodeInitialStress* load = node.FindStressLoad(variant))
            for (int d = 0; d < 3; ++d)
                s[d] += load->values[d];
    });
    return CVector3D(float(s[0]), float(s[1]), float(s[2]));
}
} // namespace

TEST(WeldedSolidTeeFull, SetUpByTheTeeSettings)
{
    // Elements per quarter by the automatic rule.
    struct TCount {
        float t, n, rows;
    } counts[] = {{0.004f, 16, 129}, {0.005f, 12, 97}};
    for (const TCount& c : counts) {
        TOrvTroinik tee;
        TF0(tee);
        tee.RunOuterDiameter = 0.3f, tee.BranchOuterDiameter = 0.2f, tee.BranchWallThickness = c.t;
        // t / r at 0.05 as the rule computes it.
        while (c.n == 12 && tee.BranchWallThickness / 0.1f < 0.05f)
            tee.BranchWallThickness = std::nextafter(tee.BranchWallThickness, 1.0f);
        TWeldedTeeFullBuilder b(tee, nullptr);
        EXPECT_EQ(int(c.n), b.n) << c.t;
        EXPECT_EQ(int(c.rows), b.Rows()) << c.t;
    }
    // The drawn tee gives no model; the padded one, whose pad is not
    // meshed, is refused with its reason.
    TOrvTroinik drawn, padded;
    TF0(drawn);
    drawn.TeeType = 2;
    EXPECT_EQ(nullptr, BuildWeldedSolidTeeFullModel(drawn, nullptr));
    TF0(padded);
    padded.TeeType = 1;
    try {
        BuildWeldedSolidTeeFullModel(padded, nullptr);
        ADD_FAILURE() << "built";
    } catch (const CTextError& e) {
        EXPECT_STREQ("Тройник: полная объемная модель тройника с накладкой не строится", e.what());
    }
    TOrvTroinik wrong;
    TF0(wrong);
    wrong.TeeType = 4;
    EXPECT_THROW(BuildWeldedSolidTeeFullModel(wrong, nullptr), CTextError);

    // The stress model: 20-node solids and the wedge type, the default
    // lengths, the three materials.
    TBuilt s = Build(TF0c);
    ASSERT_NE(nullptr, s.model);
    const CGridModel& model = *s.model;
    ASSERT_EQ(2, model.elementTypes.GetCount());
    const CElementType* brick = model.elementTypes.GetAt(0);
    const CElementType* wedge = model.elementTypes.GetAt(1);
    EXPECT_EQ(20846, brick->code);
    EXPECT_EQ(333, brick->IN1);
    EXPECT_EQ(27, brick->pointCount);
    EXPECT_EQ(15636, wedge->code);
    EXPECT_EQ(53, wedge->IN1);
    EXPECT_EQ(21, wedge->pointCount);
    int emptyNodes = 0, emptyElements = 0;
    for (int k = 0; k < model.nodes.GetCount(); ++k)
        emptyNodes += model.nodes.GetAt(k) == nullptr ? 1 : 0;
    for (int e = 0; e < model.elements.GetCount(); ++e)
        emptyElements += model.elements.GetAt(e) == nullptr ? 1 : 0;
    ASSERT_EQ(0, emptyNodes);
    ASSERT_EQ(0, emptyElements);
    for (int e = 0; e < model.elements.GetCount(); ++e)
        ASSERT_EQ(brick, model.elements.GetAt(e)->GetElementType()) << e;
    EXPECT_EQ(3, model.nodeTypes.GetAt(0)->digits[0]);
    EXPECT_EQ(2, model.nodeTypes.GetAt(0)->digits[1]);
    const float R = 0.1625f, r = 0.1095f;
    float zMax = -1, zMin = 1, yMax = -1;
    for (int k = 0; k < model.nodes.GetCount(); ++k) {
        const CVector3D& p = model.nodes.GetAt(k)->coords;
        zMax = std::max(zMax, p.z), zMin = std::min(zMin, p.z), yMax = std::max(yMax, p.y);
    }
    EXPECT_NEAR(4 * R + r, zMax, 1e-5);
    EXPECT_NEAR(-(4 * R + r), zMin, 1e-5);
    EXPECT_NEAR(R + 4 * r, yMax, 1e-5);
    ASSERT_EQ(3, model.materials.GetCount());
    EXPECT_GT(UsersOf(model, 1), 0);
    EXPECT_GT(UsersOf(model, 2), 0);
    EXPECT_GT(UsersOf(model, 3), 0);
    // Two wall layers: the first and second element of every column carry
    // 5 and 9; three carry 3 in the middle one.
    const auto directMarks = [](const TBuilt& built) {
        std::set<int> marks;
        for (int e = 0; e < built.model->elements.GetCount(); ++e) {
            const CBaseFE* element = built.model->elements.GetAt(e);
            // The run wall between the patch ends is made element by element.
            if (element->materialNumber == 1 &&
                std::fabs(built.model->GetNode(element->nodeNumbers[0])->coords.z) < built.b->Lb - 1e-4f)
                marks.insert(element->GetFlags() & 0xE);
        }
        return marks;
    };
    EXPECT_EQ((std::set<int>{4, 8}), directMarks(s));

    // The heat model and the stiffened copies nobody uses.
    TBuilt h = Build(TF0c, [](TOrvTroinik& t) {
        t.CalcOptions.kind = 2;
        t.StiffenedEnds = 1;
        t.StiffeningFactor = 10.0f;
        t.TeeLayerCount2 = 3;
    });
    ASSERT_NE(nullptr, h.model);
    EXPECT_EQ(20841, h.model->elementTypes.GetAt(0)->code);
    EXPECT_EQ(15631, h.model->elementTypes.GetAt(1)->code);
    EXPECT_EQ(1, h.model->nodeTypes.GetAt(0)->digits[0]);
    EXPECT_EQ(0, h.model->nodeTypes.GetAt(0)->digits[1]);
    ASSERT_EQ(5, h.model->materials.GetCount());
    EXPECT_EQ(0, UsersOf(*h.model, 4));
    EXPECT_EQ(0, UsersOf(*h.model, 5));
    const auto* run = static_cast<const CMaterialIso*>(h.model->materials.GetAt(0));
    const auto* stiff = static_cast<const CMaterialIso*>(h.model->materials.GetAt(3));
    EXPECT_FLOAT_EQ(10.0f * run->properties[CMaterialIso::E], stiff->properties[CMaterialIso::E]);
    EXPECT_EQ((std::set<int>{0, 2}), directMarks(h));

    // Sub-kind 3 is sub-kind 0 without the weld's reach on the run.
    TBuilt forged = Build(TF0c, [](TOrvTroinik& t) { t.TeeType = 3; });
    TBuilt noLeg = Build(TF0c, [](TOrvTroinik& t) { t.Seams[1].SeamSize1 = 0.0f; });
    ASSERT_NE(nullptr, forged.model);
    ASSERT_NE(nullptr, noLeg.model);
    ASSERT_EQ(noLeg.model->nodes.GetCount(), forged.model->nodes.GetCount());
    float apart = 0.0f;
    for (int k = 0; k < noLeg.model->nodes.GetCount(); ++k)
        apart = std::max(apart, (noLeg.model->nodes.GetAt(k)->coords - forged.model->nodes.GetAt(k)->coords).Length());
    EXPECT_EQ(0.0f, apart);
}

// The sections of the regions by value: the branch end face at H; the weld
// top where the branch bore meets the run's outer surface, raised by the
// inner weld height at the bore and the outer one at the branch's outer
// face; the hole face radially under it; the toe pushed t + leg outward in
// the developed run surface; the patch boundary in its five stretches; the
// run end faces with N even steps round.
TEST(WeldedSolidTeeFull, SectionsByValue)
{
    TBuilt built = Build(TF0c);
    ASSERT_NE(nullptr, built.model);
    const TWeldedTeeFullBuilder& b = *built.b;
    ASSERT_GT(b.hOut, b.hIn);
    ASSERT_GT(b.runLeg, 0.0f);
    const double pi = 3.141592653589793, R = 0.1625, T = 0.013, Ri = R - T, r = 0.1095, t = 0.007, ri = r - t;
    const double H = R + 4 * r, Lr = 4 * R + r;
    const int n = 8;
    const auto near = [](const CVector3D& want, const CVector3D& got, const char* what, int row) {
        EXPECT_LT((want - got).Length(), 3e-6f) << what << " row " << row;
    };
    const auto V = [](double x, double y, double z) {
        return CVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    };
    const auto onRun = [&](double rho, double theta, double z) {
        return V(rho * std::cos(theta), rho * std::sin(theta), z);
    };
    for (int i = 0; i < 8 * n; ++i) {
        const double phi = i * (pi / 2) / (2 * n), sp = std::sin(phi), cp = std::cos(phi);
        near(V(ri * sp, H, ri * cp), b.branchEndSection.At(i, 0)->coords, "branch end inner", i);
        near(V(r * sp, H, r * cp), b.branchEndSection.At(i, b.b)->coords, "branch end outer", i);
        const double x = ri * sp, y = std::sqrt(R * R - x * x), z = ri * cp;
        near(V(x, y + b.hIn, z), b.weldTopSection.At(i, 0)->coords, "weld top inner", i);
        near(V(x + t * sp, y + b.hOut, z + t * cp), b.weldTopSection.At(i, b.b)->coords, "weld top outer", i);
        const double theta = std::atan2(y, x);
        near(V(x, y, z), b.crotchSection.At(i, b.a)->coords, "hole face outer", i);
        near(onRun(Ri, theta, z), b.crotchSection.At(i, 0)->coords, "hole face inner", i);
        // Developed on R: (z, arc from the top line toward +x).
        const double arc = (pi / 2 - theta) * R, d = std::hypot(z, arc), e = t + b.runLeg;
        const double zF = z + z / d * e, aF = arc + arc / d * e;
        near(onRun(R, pi / 2 - aF / R, zF), b.toeSection.At(i, b.a)->coords, "toe outer", i);
        near(onRun(Ri, pi / 2 - aF / R, zF), b.toeSection.At(i, 0)->coords, "toe inner", i);
    }
    // Thin welded tee: the patch r + d long and asin(r/R) + d/R wide.
    const double dR = 2.5 * std::sqrt(R * T), Lb = r + dR, psi = std::asin(r / R) + dR / R;
    EXPECT_NEAR(Lb, b.Lb, 1e-6);
    EXPECT_NEAR(psi, b.psi, 1e-6);
    for (int k = 0; k < 8 * n; ++k) {
        double z = Lb, theta = pi / 2 - k * psi / n;
        if (k >= n && k < 3 * n)
            z = Lb - (k - n) * Lb / n, theta = pi / 2 - psi;
        else if (k >= 3 * n && k < 5 * n)
            z = -Lb, theta = pi / 2 - (4 * n - k) * psi / n;
        else if (k >= 5 * n && k < 7 * n)
            z = -Lb + (k - 5 * n) * Lb / n, theta = pi / 2 + psi;
        else if (k >= 7 * n)
            theta = pi / 2 + psi - (k - 7 * n) * psi / n;
        near(onRun(Ri, theta, z), b.runPatchOuter.At(k, 0)->coords, "patch inner", k);
        near(onRun(R, theta, z), b.runPatchOuter.At(k, b.a)->coords, "patch outer", k);
    }
    for (int k = 0; k < b.N; ++k) {
        const double theta = pi / 2 - k * 2 * pi / b.N;
        for (const double z : {Lr, -Lr}) {
            const CNodeGrid& end = z > 0 ? b.runEndPositive : b.runEndNegative;
            near(onRun(Ri, theta, z), end.At(k, 0)->coords, "run end inner", k);
            near(onRun(R, theta, z), end.At(k, b.a)->coords, "run end outer", k);
        }
    }
    // The patch's first layer: c sqrt(R T) from the toe towards the
    // boundary in the surface developed at R, the inner point the same
    // share of its own span at Ri.
    const double first = 0.1 * std::sqrt(R * T);
    const auto develop = [&](const CVector3D& p, double rho) {
        return std::pair<double, double>(p.z, (pi / 2 - std::atan2(double(p.y), double(p.x))) * rho);
    };
    for (int i = 0; i < 8 * n; ++i) {
        const auto [zt, st] = develop(b.toeSection.At(i, b.a)->coords, R);
        const auto [zp, sp] = develop(b.runPatchOuter.At(i, b.a)->coords, R);
        const auto [zti, sti] = develop(b.toeSection.At(i, 0)->coords, Ri);
        const auto [zpi, spi] = develop(b.runPatchOuter.At(i, 0)->coords, Ri);
        const double Do = std::hypot(zp - zt, sp - st), Di = std::hypot(zpi - zti, spi - sti);
        const double zo = zt + first * (zp - zt) / Do, so = st + first * (sp - st) / Do;
        const double zi = zti + Di / Do * first * (zpi - zti) / Di, si = sti + Di / Do * first * (spi - sti) / Di;
        const CVector3D outer = onRun(R, pi / 2 - so / R, zo), inner = onRun(Ri, pi / 2 - si / Ri, zi);
        EXPECT_EQ(1u, NodesWhere(*built.model, [&](const CVector3D& p) { return (p - outer).Length() < 3e-6f; }).size())
            << "patch first layer outer " << i;
        EXPECT_EQ(1u, NodesWhere(*built.model, [&](const CVector3D& p) { return (p - inner).Length() < 3e-6f; }).size())
            << "patch first layer inner " << i;
    }
    // The run extensions: from 2e at the end face (e the end's step round
    // the run) the layers grow to about twice that over Lr - Lb; on the top
    // line their stations lie at Lb + se (q^k - 1) / (q - 1), mid nodes
    // between them.
    const double e = 2 * pi * Ri / b.N, se = 2 * e, Dz = Lr - Lb;
    ASSERT_GT(Dz, 2 * se);
    const int L = static_cast<int>(std::trunc(std::log(2.0) / std::log((Dz - se) / (Dz - 2 * se)) + 1.0));
    double lo = 1.0 + 1e-9, hi = 2.0; // se (q^L - 1) / (q - 1) = Dz
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (se * (std::pow(mid, L) - 1) / (mid - 1) > Dz ? hi : lo) = mid;
    }
    const double q = 0.5 * (lo + hi);
    for (const double side : {1.0, -1.0}) {
        std::vector<double> levels;
        for (const CGridNode* node : built.model->nodes) {
            const CVector3D& p = node->coords;
            if (std::fabs(p.x) < 1e-6f && std::fabs(p.y - Ri) < 1e-6f && side * p.z > Lb - 1e-5)
                levels.push_back(side * p.z);
        }
        std::sort(levels.begin(), levels.end());
        ASSERT_EQ(static_cast<std::size_t>(2 * L + 1), levels.size()) << side;
        for (int k = 0; k <= L; ++k)
            EXPECT_NEAR(Lb + se * (std::pow(q, k) - 1) / (q - 1), levels[static_cast<std::size_t>(2 * k)], 2e-5)
                << side << " station " << k;
    }
}

// The patch's size by its table: thin while both walls are at most a
// quarter of their diameters (exactly a quarter included), else 2r long and
// alpha + pi/4 wide; the boundary line's corners follow it.
TEST(WeldedSolidTeeFull, PatchSizeByTheWallRatios)
{
    struct Case {
        const char* name;
        float R, T, r, t;
        bool thin;
    };
    // 250 x 62.5 is a quarter exactly, in binary too; 100 x 30 is 0.3.
    const Case cases[] = {{"quarter run wall", 0.125f, 0.0625f, 0.05f, 0.005f, true},
                          {"thick branch", 0.1625f, 0.013f, 0.05f, 0.03f, false},
                          {"thick run", 0.125f, 0.07f, 0.05f, 0.005f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBuilt built = Build(TF0c, [&](TOrvTroinik& tee) {
            tee.RunOuterDiameter = 2 * c.R, tee.RunWallThickness = c.T;
            tee.BranchOuterDiameter = 2 * c.r, tee.BranchWallThickness = c.t;
        });
        ASSERT_NE(nullptr, built.model);
        const TWeldedTeeFullBuilder& b = *built.b;
        const double pi = 3.141592653589793, R = c.R, Ri = R - c.T, r = c.r, d = 2.5 * std::sqrt(R * c.T);
        const double Lb = c.thin ? r + d : 2 * r, psi = std::asin(r / R) + (c.thin ? d / R : pi / 4);
        EXPECT_NEAR(Lb, b.Lb, 1e-6);
        EXPECT_NEAR(psi, b.psi, 1e-6);
        const int n = 8;
        // The four corners of the boundary line, inner and outer.
        const std::pair<int, std::pair<double, double>> corners[] = {
            {n, {Lb, pi / 2 - psi}}, {3 * n, {-Lb, pi / 2 - psi}}, {5 * n, {-Lb, pi / 2 + psi}}, {7 * n, {Lb, pi / 2 + psi}}};
        for (const auto& [k, at] : corners)
            for (const double rho : {Ri, R}) {
                const CVector3D want(static_cast<float>(rho * std::cos(at.second)),
                                     static_cast<float>(rho * std::sin(at.second)), static_cast<float>(at.first));
                EXPECT_LT((want - b.runPatchOuter.At(k, rho == R ? b.a : 0)->coords).Length(), 3e-6f) << k;
            }
    }
}

TEST(WeldedSolidTeeFull, RefusesWhatCannotBeMeshed)
{
    const std::function<void(TOrvTroinik&)> wrong[] = {
        [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.4f; },
        [](TOrvTroinik& t) { t.BranchWallThickness = 0.2f; },
        [](TOrvTroinik& t) { t.TeeLayerCount2 = 0; },
        [](TOrvTroinik& t) { t.TeeLayerCount3 = 0; },
        [](TOrvTroinik& t) { t.TeeExtraValue2 = 0.17f; }, // below the graded zone
        [](TOrvTroinik& t) { t.TeeExtraValue1 = 0.3f; },  // inside the run patch
        [](TOrvTroinik& t) { t.Seams[0].SeamSize2 = -0.001f; },
        // A seam of no height folds the branch wall's layers onto each other.
        [](TOrvTroinik& t) { t.Seams[0].SeamSize2 = 0.0f; },
        [](TOrvTroinik& t) { t.Seams[1].SeamSize2 = 0.0f; },
        // Odd: the underside's corner rows would fall on mid-side rows.
        [](TOrvTroinik& t) { t.CircumferentialDivisions = 7; },
    };
    for (const auto& set : wrong) {
        TOrvTroinik tee;
        TF0c(tee);
        set(tee);
        EXPECT_THROW(BuildWeldedSolidTeeFullModel(tee, nullptr), CTextError);
    }
}

TEST(WeldedSolidTeeFull, MeshesAreClosedAndSound)
{
    const auto dir = MakeTempFolder("kestrune-weldedteefull");
    for (auto set : {TF0, TF0c}) {
        TBuilt built = Build(set);
        ASSERT_NE(nullptr, built.model);
        const TWeldedTeeFullBuilder& b = *built.b;
        const TMeshReport report = CheckMesh(*built.model);
        EXPECT_GT(report.minJacobian, 0.0) << b.n;
        EXPECT_EQ(0, report.coincident) << b.n;
        EXPECT_EQ(0, report.unused) << b.n;
        EXPECT_EQ(0, report.overShared) << b.n;
        EXPECT_EQ(0, report.openEdges) << b.n;
        EXPECT_GT(report.boundaryFaces, 0);
        // The run rings: N = 2n + 4G steps round, G even, row N row 0.
        EXPECT_GE(b.G, 2);
        EXPECT_EQ(0, b.G % 2);
        EXPECT_EQ(2 * b.n + 4 * b.G, b.N);
        for (const CNodeGrid* ring : {&b.zoneRingPositive, &b.zoneRingNegative, &b.runEndPositive, &b.runEndNegative}) {
            ASSERT_EQ(b.N + 1, ring->GetRows());
            for (int j = 0; j <= b.a; ++j)
                EXPECT_EQ(ring->At(0, j), ring->At(b.N, j));
        }
        for (const CNodeGrid* grid : {&b.branchEndSection, &b.weldTopSection, &b.toeSection, &b.runPatchOuter})
            EXPECT_EQ(grid->At(0, 0), grid->At(b.Rows() - 1, 0));
        // The weld seam is a region of its own material.
        EXPECT_GT(UsersOf(*built.model, 3), 0);
        double gmshJacobian = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*built.model), gmshJacobian, log)) << log;
        EXPECT_GT(gmshJacobian, 0.0);
    }
    std::filesystem::remove_all(dir);
}

TEST(WeldedSolidTeeFull, HeatModelTakesFilmAndWettedTemperatures)
{
    // The medium at the initial temperature is still prescribed.
    TBuilt h = Build(TF0c, [](TOrvTroinik& t) {
        t.CalcOptions.kind = 2;
        t.ModelLoad.TempTX = t.ModelLoad.TempT;
    });
    ASSERT_NE(nullptr, h.model);
    const CGridModel& model = *h.model;
    EXPECT_EQ(0, model.loadVariants.GetCount());
    int films = 0;
    for (int e = 0; e < model.elements.GetCount(); ++e) {
        const CBaseFE* element = model.elements.GetAt(e);
        const CWinklerFace* face = nullptr;
        if (element->winklerList != nullptr)
            face = dynamic_cast<const CWinklerFace*>(element->winklerList->FindRecord(2));
        if ((element->GetFlags() & 0x1000) != 0) {
            ASSERT_NE(nullptr, face) << e;
            EXPECT_EQ(11.0f, face->values[0]);
            EXPECT_EQ(12.0f, face->values[1]);
        }
        films += face != nullptr ? 1 : 0;
        EXPECT_EQ(nullptr, element->FindFacePressure(1, 1));
    }
    EXPECT_GT(films, 0);
    int wetted = 0;
    for (int k = 0; k < model.nodes.GetCount(); ++k) {
        const CGridNode* node = model.nodes.GetAt(k);
        if ((node->meshCode & 0x8000) == 0)
            continue;
        ++wetted;
        ASSERT_NE(nullptr, node->constraints) << k;
        EXPECT_EQ(150.0f, node->constraints->values[0]);
    }
    EXPECT_GT(wetted, 0);
}

TEST(WeldedSolidTeeFull, SupportsAndVariantsOfTheStressModel)
{
    // Without a load case: ten unit variants; the -z end held by kind 0.
    TBuilt unit = Build(TF0c);
    ASSERT_NE(nullptr, unit.model);
    {
        const CGridModel& model = *unit.model;
        ASSERT_EQ(10, model.loadVariants.GetCount());
        EXPECT_EQ(2, model.loadVariants.GetAt(0)->loadKinds[0]);
        EXPECT_EQ(0, model.loadVariants.GetAt(0)->loadKinds[1]);
        EXPECT_EQ(6, model.loadVariants.GetAt(1)->loadKinds[3]); // 150 against 0
        for (int v = 2; v < 10; ++v)
            EXPECT_EQ(3, model.loadVariants.GetAt(v)->loadKinds[1]) << v;
        const TWeldedTeeFullBuilder& b = *unit.b;
        int nodes = 0;
        ForEndNodes(b.runEndNegative, [&](CGridNode&) { ++nodes; });
        for (int dof : {1, 2, 3})
            EXPECT_EQ(nodes, Held(b.runEndNegative, dof));
        EXPECT_EQ(0, Held(b.runEndPositive, 3));
        for (int v = 1; v <= 10; ++v)
            EXPECT_EQ(0.0f, StressSum(b.runEndNegative, v).Length()) << v;
        // Every wetted face carries the unit pressure.
        int pressed = 0;
        for (int e = 0; e < model.elements.GetCount(); ++e)
            if (const CFacePressure* p = model.elements.GetAt(e)->FindFacePressure(1, 1)) {
                EXPECT_EQ(1.0f, p->value);
                ++pressed;
            }
        EXPECT_GT(pressed, 0);
    }

    // The supports by kind; kind 3 with the infinite stiffness holds both.
    struct TSupport {
        int kind;
        float stiffness;
        int negHeld, posHeld, springs;
        int analysis = 0; // 7: the end records keep their third value, marked
    } supports[] = {{1, 5.0f, 3, 0, 0}, {2, 5.0f, 0, 0, 0}, {2, 5.0f, 0, 0, 0, 7}, {3, 5.0f, 0, 0, 2},
                    {3, FLT_MAX, 1, 1, 0}};
    for (const TSupport& s : supports) {
        TBuilt built = Build(TF0c, [&](TOrvTroinik& t) {
            t.P584 = s.kind;
            t.P588 = s.stiffness;
            t.CalcOptions.kind = s.analysis;
        });
        ASSERT_NE(nullptr, built.model);
        const TWeldedTeeFullBuilder& b = *built.b;
        int nodes = 0;
        ForEndNodes(b.runEndNegative, [&](CGridNode&) { ++nodes; });
        EXPECT_EQ(s.negHeld == 3 || s.negHeld == 1 ? nodes : 0, Held(b.runEndNegative, 3)) << s.kind;
        EXPECT_EQ(s.negHeld == 1 ? nodes : 0, Held(b.runEndNegative, 1)) << s.kind;
        EXPECT_EQ(s.posHeld == 1 ? nodes : 0, Held(b.runEndPositive, 2)) << s.kind;
        int springs = 0;
        for (const CNodeGrid* grid : {&b.runEndPositive, &b.runEndNegative})
            ForEndNodes(*grid, [&](CGridNode& node) {
                if (node.stiffnesses != nullptr) {
                    EXPECT_EQ(5.0f, node.stiffnesses->values[2]);
                    ++springs;
                }
            });
        EXPECT_EQ(s.springs == 2 ? 2 * nodes : 0, springs) << s.kind;
        // The end faces' Winkler records: key 6 at -z (kind 1 and 2), 3 at
        // +z (kind 2 only).
        int plus = 0, minus = 0;
        for (int e = 0; e < built.model->elements.GetCount(); ++e) {
            const CBaseFE* element = built.model->elements.GetAt(e);
            if (element->winklerList == nullptr)
                continue;
            if (const auto* face = dynamic_cast<const CWinklerFace*>(element->winklerList->FindRecord(3))) {
                ++plus;
                EXPECT_EQ(s.analysis == 7 ? 5.0f : -5.0f, face->values[2]);
                EXPECT_EQ(s.analysis == 7 ? 1 : 0, face->flag);
            }
            if (const auto* face = dynamic_cast<const CWinklerFace*>(element->winklerList->FindRecord(6))) {
                ++minus;
                EXPECT_EQ(s.analysis == 7 ? 5.0f : s.kind == 2 ? -5.0f : -1.0e-6f, face->values[2]);
                EXPECT_EQ(5.0f, face->values[0]);
            }
        }
        const int perFace = b.N / 2 * b.A;
        EXPECT_EQ(s.kind == 2 ? perFace : 0, plus) << s.kind;
        EXPECT_EQ(s.kind == 1 || s.kind == 2 ? perFace : 0, minus) << s.kind;
        // Kind 2 loads the -z end with its thrust, kinds 1 and 3 do not.
        const float thrust = StressSum(b.runEndNegative, 1).z;
        // Item A's reaction of the branch force: half at each free end.
        const float reaction = StressSum(b.runEndNegative, 3).y;
        if (s.kind == 2) {
            EXPECT_LT(thrust, 0.0f);
            EXPECT_LT(reaction, 0.0f);
            EXPECT_NEAR(StressSum(b.runEndPositive, 3).y, reaction, 1e-3f * std::fabs(reaction));
        } else if (s.kind == 1) {
            EXPECT_EQ(0.0f, thrust);
            EXPECT_EQ(0.0f, reaction);
        }
    }

    // With a load case: one variant; a load scale of 2 doubles the
    // pressure, the end thrusts and every end force alike.
    STAC_LOAD3 load;
    load.Pressure = 3.0f;
    load.Components[2] = 100.0f;  // end 1, force z
    load.Components[13] = 40.0f;  // end 3, force y
    load.Components[9] = 0.0f;
    TBuilt one = Build(TF0c, [](TOrvTroinik& t) { t.P584 = 2; }, &load);
    TBuilt two = Build(
        TF0c,
        [](TOrvTroinik& t) {
            t.P584 = 2;
            t.CalcOptions.LOADSCALE = 2.0f;
        },
        &load);
    ASSERT_NE(nullptr, one.model);
    ASSERT_NE(nullptr, two.model);
    ASSERT_EQ(1, one.model->loadVariants.GetCount());
    EXPECT_EQ(2, one.model->loadVariants.GetAt(0)->loadKinds[0]);
    EXPECT_EQ(3, one.model->loadVariants.GetAt(0)->loadKinds[1]);
    EXPECT_EQ(6, one.model->loadVariants.GetAt(0)->loadKinds[3]);
    for (int e = 0; e < one.model->elements.GetCount(); ++e) {
        const CFacePressure* p1 = one.model->elements.GetAt(e)->FindFacePressure(1, 1);
        const CFacePressure* p2 = two.model->elements.GetAt(e)->FindFacePressure(1, 1);
        ASSERT_EQ(p1 == nullptr, p2 == nullptr);
        if (p1 != nullptr) {
            EXPECT_EQ(3.0f, p1->value);
            EXPECT_EQ(6.0f, p2->value);
        }
        const CFacePressure* h1 = one.model->elements.GetAt(e)->FindFacePressure(1, 5);
        if (h1 != nullptr) {
            EXPECT_EQ(3.0f, h1->value);
            EXPECT_EQ(6.0f, two.model->elements.GetAt(e)->FindFacePressure(1, 5)->value);
        }
    }
    for (const auto grid : {&TWeldedTeeFullBuilder::branchEndSection, &TWeldedTeeFullBuilder::runEndPositive,
                            &TWeldedTeeFullBuilder::runEndNegative}) {
        const CVector3D s1 = StressSum((*one.b).*grid, 1), s2 = StressSum((*two.b).*grid, 1);
        EXPECT_GT(s1.Length(), 0.0f);
        EXPECT_NEAR(2.0f * s1.x, s2.x, 1e-4f * s2.Length());
        EXPECT_NEAR(2.0f * s1.y, s2.y, 1e-4f * s2.Length());
        EXPECT_NEAR(2.0f * s1.z, s2.z, 1e-4f * s2.Length());
    }
}

TEST(WeldedSolidTeeFull, TransverseEndForcesCarryTheirLeverMoments)
{
    // Forces across the three ends, nothing else: each end section's
    // tractions then have no moment about the tee's centre.
    STAC_LOAD3 load;
    load.Pressure = 0.0f;
    load.Components[0] = 50.0f, load.Components[1] = -30.0f;  // +z run end
    load.Components[6] = 20.0f, load.Components[7] = 70.0f;   // -z run end
    load.Components[12] = -40.0f, load.Components[14] = 60.0f; // branch end
    TBuilt built = Build(
        TF0c,
        [](TOrvTroinik& t) {
            t.P584 = 2;
            t.LateralEndForces = 1;
            t.ModelLoad.TempT = 0.0f;
        },
        &load);
    ASSERT_NE(nullptr, built.model);
    const TWeldedTeeFullBuilder& b = *built.b;
    CVector3D F3, M3, F1, M1, F2, M2;
    EndResultants(b.branchEndSection, F3, M3);
    EndResultants(b.runEndPositive, F1, M1);
    EndResultants(b.runEndNegative, F2, M2);
    // The forces as given (the sampled ring areas within a percent).
    EXPECT_NEAR(-40.0f, F3.x, 0.6f);
    EXPECT_NEAR(60.0f, F3.z, 0.8f);
    EXPECT_NEAR(50.0f, F1.x, 0.6f);
    EXPECT_NEAR(-30.0f, F1.y, 0.4f);
    EXPECT_NEAR(20.0f, F2.x, 0.3f);
    EXPECT_NEAR(70.0f, F2.y, 0.8f);
    // No moment about the centre: the lever moments take off r x F, which
    // would be of the order Lr F, about 40 here.
    for (const CVector3D& M : {M1, M2, M3}) {
        EXPECT_NEAR(0.0f, M.x, 0.5f);
        EXPECT_NEAR(0.0f, M.y, 0.5f);
        EXPECT_NEAR(0.0f, M.z, 0.5f);
    }
}

// Each end moment of a load case alone, on its reference row: a bending
// moment's tractions are those whose resultant is that moment in the tee's
// axes, linear across the section; a torque's are tangential about the run
// or branch axis, their resultant that moment too (+Z at both run ends, +Y
// at the branch). No other end is loaded.
// Item A, the branch force F3.y alone, end support 2: the branch end
// carries F/A_b along its axis; each run end half the force against it,
// -F/2 along Y, and the bending F Lr / 2 y / I that presses the top line,
// mirrored about z = 0 as the load is (the quarter model's unit branch
// force bends its run end so); each run end's moment then takes off the
// moment of its force about the tee's centre. Item B: the run ends' axial
// forces F1.z and F2.z as uniform tractions along Z.
TEST(WeldedSolidTeeFull, BranchForceAndRunAxialForcesByValue)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        const char* item;
        int component;
    } cases[] = {{"A", 13}, {"B +z", 2}, {"B -z", 8}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.item);
        STAC_LOAD3 load;
        TBuilt built = BuildUnderOneComponent(c.component, load);
        ASSERT_NE(nullptr, built.model);
        const TWeldedTeeFullBuilder& b = *built.b;
        const double Ab = Pi * b.t * (2.0 * b.r - b.t), Ar = Pi * b.T * (2.0 * b.R - b.T);
        const double Ir = Pi / 64.0 * (std::pow(2.0 * b.R, 4) - std::pow(2.0 * b.Ri, 4));
        const double F = 10.0, Lr = 4 * b.R + b.r;
        const double scale = F * b.R * Lr / Ir;
        int loaded[3] = {0, 0, 0};
        const CNodeGrid* grids[3] = {&b.runEndPositive, &b.runEndNegative, &b.branchEndSection};
        for (int e = 0; e < 3; ++e)
            ForEndNodes(*grids[e], [&](CGridNode& node) {
                const CNodeInitialStress* s = node.FindStressLoad(1);
                const CVector3D p = node.coords;
                CVector3D want;
                if (c.component == 13) {
                    if (e == 2)
                        want = CVector3D(0.0f, float(F / Ab), 0.0f);
                    else // mirrored about z = 0 as the load is: the top pressed at both ends
                        want = CVector3D(0.0f, float(-0.5 * F / Ar),
                                         float((e == 0 ? -0.5 : 0.5) * F * Lr * p.y / Ir));
                } else if ((c.component == 2 && e == 0) || (c.component == 8 && e == 1)) {
                    want = CVector3D(0.0f, 0.0f, float(F / Ar));
                }
                if (want.Length() == 0.0f) {
                    EXPECT_TRUE(s == nullptr || CVector3D(float(s->values[0]), float(s->values[1]),
                                                          float(s->values[2])).Length() == 0.0f)
                        << e << " " << node.GetPosition();
                    return;
                }
                ASSERT_NE(nullptr, s) << e;
                ++loaded[e];
                const CVector3D got(float(s->values[0]), float(s->values[1]), float(s->values[2]));
                EXPECT_LT((got - want).Length(), 1e-4f * float(scale)) << e << " " << node.GetPosition();
            });
        EXPECT_EQ(c.component == 13 || c.component == 2, loaded[0] > 0);
        EXPECT_EQ(c.component == 13 || c.component == 8, loaded[1] > 0);
        EXPECT_EQ(c.component == 13, loaded[2] > 0);
    }
}

TEST(WeldedSolidTeeFull, EndMomentsLoadTheirOwnEndWithTheirResultant)
{
    constexpr double Pi = 3.141592653589793;
    enum TEnd { Plus, Minus, Branch };
    struct TCase {
        const char* item;
        int component; // of the load case's 18
        TEnd end;
        CVector3D moment;
    } cases[] = {{"C +z", 3, Plus, {1, 0, 0}},   {"C -z", 9, Minus, {1, 0, 0}},  {"D", 15, Branch, {1, 0, 0}},
                 {"E", 17, Branch, {0, 0, 1}},   {"F +z", 4, Plus, {0, 1, 0}},   {"F -z", 10, Minus, {0, 1, 0}},
                 {"G", 16, Branch, {0, 1, 0}},   {"H +z", 5, Plus, {0, 0, 1}},   {"H -z", 11, Minus, {0, 0, 1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.item);
        STAC_LOAD3 load;
        TBuilt built = BuildUnderOneComponent(c.component, load);
        ASSERT_NE(nullptr, built.model);
        const TWeldedTeeFullBuilder& b = *built.b;
        const CNodeGrid* grids[3] = {&b.runEndPositive, &b.runEndNegative, &b.branchEndSection};
        for (int e = 0; e < 3; ++e) {
            const CNodeGrid& grid = *grids[e];
            if (e != c.end) {
                EXPECT_EQ(0.0f, StressSum(grid, 1).Length()) << e;
                continue;
            }
            const int last = grid.GetCols() - 1, half = (grid.GetRows() - 1) / 2;
            const CVector3D centre = (grid.At(0, last)->coords + grid.At(half, last)->coords) * 0.5f;
            const CVector3D n = centre * (1.0f / centre.Length());
            const double Ro = e == Branch ? b.r : b.R, wall = e == Branch ? b.t : b.T;
            const double I = Pi / 64.0 * (std::pow(2.0 * Ro, 4) - std::pow(2.0 * (Ro - wall), 4));
            const CVector3D M = c.moment * 10.0f;
            const bool torque = std::fabs(DotProduct(M, n)) > 1.0f;
            const CVector3D g = e == Branch ? CVector3D(0, 1, 0) : CVector3D(0, 0, 1);
            double largest = 0.0;
            ForEndNodes(grid, [&](CGridNode& node) {
                const CVector3D p = node.coords - centre;
                const CVector3D expected =
                    torque ? CrossProduct(g, p) * static_cast<float>(10.0 / (2.0 * I))
                           : n * static_cast<float>(DotProduct(CrossProduct(n, M), p) / I);
                const CNodeInitialStress* s = node.FindStressLoad(1);
                ASSERT_NE(nullptr, s);
                const CVector3D got(float(s->values[0]), float(s->values[1]), float(s->values[2]));
                largest = std::max(largest, double(expected.Length()));
                EXPECT_LT((got - expected).Length(), 0.01f * (10.0f * Ro / I)) << node.GetPosition();
            });
            EXPECT_GT(largest, 0.5 * 10.0 * Ro / I);
        }
    }
}

// End moments that balance load the model with a zero resultant, each end
// with its own moment (the cases of TeeEndMomentCases.h).
TEST(WeldedSolidTeeFull, BalancedEndMomentsLeaveTheModelBalanced)
{
    for (const TBalancedEndMoments& c : BalancedEndMomentCases()) {
        SCOPED_TRACE(c.name);
        STAC_LOAD3 load;
        load.Pressure = 0.0f;
        for (const auto& [k, value] : c.components)
            load.Components[k] = value;
        TBuilt built = Build(
            TF0c,
            [](TOrvTroinik& t) {
                t.P584 = 2;
                t.ModelLoad.TempT = 0.0f;
            },
            &load);
        ASSERT_NE(nullptr, built.model);
        const TWeldedTeeFullBuilder& b = *built.b;
        const CNodeGrid* grids[3] = {&b.runEndPositive, &b.runEndNegative, &b.branchEndSection};
        CVector3D total;
        for (int e = 0; e < 3; ++e) {
            CVector3D F, M;
            EndResultants(*grids[e], F, M);
            const CVector3D given(load.Components[6 * e + 3], load.Components[6 * e + 4], load.Components[6 * e + 5]);
            EXPECT_LT((M - given).Length(), 0.2f) << e;
            EXPECT_LT(F.Length(), 0.01f) << e;
            total = total + M;
        }
        EXPECT_LT(total.Length(), 0.3f);
    }
}
