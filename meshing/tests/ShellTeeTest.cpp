// The quarter shell tee through the shared mesh check, its counts, its
// cut planes and the end conditions and unit loads of its four variants.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeParameterSets.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

// The tee sets shared by the tee builders' tests.
void T0(TOrvTroinik& tee)
{
    SetQuarterTee(tee);
    tee.ShellSection = 1;
    tee.EndMode = 0;
    tee.TeeLayerCount1 = 3, tee.TeeLayerCount2 = 3, tee.TeeLayerCount3 = 2, tee.TeeLayerCount4 = 2;
    tee.ModelLoad.Pressure = 1.0f;
}
void T0t(TOrvTroinik& tee)
{
    T0(tee);
    tee.BranchWallThickness = 0.005f;
}
void T1(TOrvTroinik& tee, int joined)
{
    T0(tee);
    SetQuarterPad(tee, joined);
    tee.WeldAngle1 = 45.0f;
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
void T1a(TOrvTroinik& tee) { T1(tee, 0); }
void T1b(TOrvTroinik& tee) { T1(tee, 1); }

std::unique_ptr<CGridModel> Build(TOrvTroinik& tee, int variant)
{
    return std::unique_ptr<CGridModel>(BuildShellTeeSymmetryModel(tee, variant, nullptr));
}

CVector3D Mid(const CGridNode* node)
{
    return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
}

bool Held(const CGridNode* node, int dof)
{
    const CNodeDofValues* c = node->constraints;
    return c != nullptr && c->values[dof - 1] == 0.0f;
}

int ElementsOf(const CGridModel& model, int material, float yAbove, float yBelow)
{
    int count = 0;
    for (const CBaseFE* e : model.elements) {
        if (e->GetMaterial()->GetPosition() != material)
            continue;
        double y = 0.0;
        for (int k = 0; k < 4; ++k)
            y += model.GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])->coords.y;
        y /= 4.0;
        if (y > yAbove && y < yBelow)
            ++count;
    }
    return count;
}
} // namespace

TEST(ShellTeeSymmetryModel, EverySetAndVariantPassesTheMeshCheck)
{
    struct Case {
        const char* name;
        void (*make)(TOrvTroinik&);
        int n;
    };
    const Case cases[] = {{"T0", T0, 12}, {"T0t", T0t, 16}, {"T1/0", T1a, 12}, {"T1/1", T1b, 12}, {"T2", T2, 12}, {"T2e", T2e, 12}};
    char pattern[] = "/tmp/kestrune-shelltee-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::filesystem::path dir = pattern;
    for (const Case& c : cases)
        for (const std::uint8_t sections : {std::uint8_t(1), std::uint8_t(0)})
            for (int variant = 0; variant < 4; ++variant) {
                SCOPED_TRACE(std::string(c.name) + " sections " + std::to_string(sections) + " variant " +
                             std::to_string(variant));
                TOrvTroinik tee;
                c.make(tee);
                tee.ShellSection = sections;
                tee.FullLoading = 1;
                const auto model = Build(tee, variant);
                EXPECT_EQ(0, tee.FullLoading);
                const TMeshReport r = CheckMesh(*model);
                EXPECT_GT(r.minJacobian, 0.0);
                EXPECT_EQ(0, r.coincident);
                EXPECT_EQ(0, r.unused);
                EXPECT_EQ(0, r.overSharedEdges);
                const float R1 = 0.1625f, R2 = tee.BranchOuterDiameter * 0.5f;
                const float Lb = 4 * R2 + R1, halfRun = 4 * R1 + R2;
                // Open edges only at the cut planes and at the two ends; the
                // pad adds its own rim (its edges and its cut ends).
                for (const auto& [a, b] : r.shellBoundary) {
                    const CVector3D p = Mid(model->GetNode(a)), q = Mid(model->GetNode(b));
                    const auto both = [&](auto f) { return f(p) && f(q); };
                    const bool cut = both([](const CVector3D& v) { return std::fabs(v.x) < 1e-5f; }) ||
                                     both([](const CVector3D& v) { return std::fabs(v.z) < 1e-5f; });
                    const bool end = both([&](const CVector3D& v) { return std::fabs(v.y - Lb) < 1e-4f; }) ||
                                     both([&](const CVector3D& v) { return std::fabs(v.z - halfRun) < 1e-4f; });
                    const bool padRim = tee.TeeType == 1 && both([&](const CVector3D& v) {
                                            return std::hypot(v.x, v.y) > R1 + 1e-4f || v.y > R1 - 0.01f;
                                        });
                    EXPECT_TRUE(cut || end || padRim) << "open edge " << a << " " << b;
                }
                // One orientation: two shells that share an edge run it in
                // opposite directions.
                std::set<std::pair<int, int>> directed;
                int clashes = 0;
                for (const CBaseFE* e : model->elements) {
                    const int corners = e->GetNodeCount() == 6 ? 3 : 4;
                    for (int k = 0; k < corners; ++k) {
                        const int from = e->nodeNumbers[static_cast<std::size_t>(k)];
                        const int to = e->nodeNumbers[static_cast<std::size_t>((k + 1) % corners)];
                        clashes += !directed.insert({from, to}).second;
                    }
                }
                EXPECT_EQ(0, clashes);
                // The graded branch zone: 13 element rows of n elements.
                const int branchMaterial = 2;
                const float dB = 2.5f * std::sqrt(R2 * tee.BranchWallThickness);
                if (tee.TeeType != 2) {
                    EXPECT_EQ(13 * c.n, ElementsOf(*model, branchMaterial, -1.0f, R1 + dB - 1e-4f));
                }
                // The drawn tee: no sections, one triangle per neck layer at
                // the equal tee's saddle and none otherwise.
                int triangles = 0;
                for (const CBaseFE* e : model->elements)
                    triangles += e->GetNodeCount() == 6;
                const bool equal = tee.TeeType == 2 && tee.BranchOuterDiameter == tee.RunOuterDiameter;
                EXPECT_EQ(equal ? 4 : 0, triangles);
                EXPECT_EQ(equal ? 2 : 1, model->elementTypes.GetCount());
                if (tee.TeeType == 2) {
                    EXPECT_EQ(0, model->sections.GetCount());
                    EXPECT_EQ(1, model->elementTypes.GetAt(0)->KEYOPT);
                }
                // A DOF each plane alone holds in the variant: held exactly
                // on the nodes of that plane.
                static const int planeDofs[4][2] = {{6, 3}, {5, 2}, {2, 5}, {4, 6}};
                int onX = 0, onZ = 0;
                for (const CGridNode* node : model->nodes) {
                    const bool inX = std::fabs(Mid(node).x) < 1e-6f, inZ = std::fabs(Mid(node).z) < 1e-6f;
                    onX += inX, onZ += inZ;
                    if (Held(node, planeDofs[variant][0]) != inX || Held(node, planeDofs[variant][1]) != inZ)
                        ADD_FAILURE() << "node " << node->GetPosition() << " x " << Mid(node).x << " z " << Mid(node).z;
                }
                EXPECT_GT(onX, 0);
                EXPECT_GT(onZ, 0);
                if (variant == 0 && sections == 1) {
                    double jac = 0.0;
                    std::string log;
                    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), jac, log)) << log;
                    EXPECT_GT(jac, 0.0);
                }
            }
    std::filesystem::remove_all(dir);
}

// The rings of the quarter by value, unsectioned (each node keeps its
// inner and its outer point). Welded: the junction, the branch end at
// Lb = 4 R2 + R1, the saddle edge (n steps round the far edge, n along the
// side), the bottom line under the side and the run end ring of NR nodes
// spread evenly over the half circumference. Drawn: the neck root on the
// branch cylinders at the height of the (R1 + rk) circle and the neck toe
// on the run at psi = pi/2 - asin(sin a sin b1). Padded: the pad's edges.
TEST(ShellTeeSymmetryModel, RingsByValue)
{
    const double R1 = 0.1625, t1 = 0.013, Ri = R1 - t1, R2 = 0.1095, t2 = 0.007, ri = R2 - t2;
    const int n = 12;
    const double da = Pi / 2 / (2 * n);
    const auto run = [](double rho, double psi, double z) {
        return CVector3D(static_cast<float>(rho * std::cos(psi)), static_cast<float>(rho * std::sin(psi)),
                         static_cast<float>(z));
    };
    const auto branch = [](double rho, double a, double h) {
        return CVector3D(static_cast<float>(rho * std::sin(a)), static_cast<float>(h), static_cast<float>(rho * std::cos(a)));
    };
    const auto pairs = PairsAt;
    {
        TOrvTroinik tee;
        T0(tee);
        tee.ShellSection = 0;
        const auto model = Build(tee, 0);
        const double dR = 2.5 * std::sqrt(R1 * t1), zoneLength = R2 + dR, zoneAngle = std::asin(R2 / R1) + dR / R1;
        const double Lb = 4 * R2 + R1, halfRun = 4 * R1 + R2;
        for (int j = 0; j <= 2 * n; ++j) {
            SCOPED_TRACE(j);
            const double a = j * da;
            EXPECT_EQ(1, pairs(*model, branch(ri, a, Lb), branch(R2, a, Lb))) << "branch end";
            const CVector3D in(static_cast<float>(ri * std::sin(a)),
                               static_cast<float>(std::sqrt(Ri * Ri - std::pow(ri * std::sin(a), 2))),
                               static_cast<float>(ri * std::cos(a)));
            const CVector3D out(static_cast<float>(R2 * std::sin(a)),
                                static_cast<float>(std::sqrt(R1 * R1 - std::pow(R2 * std::sin(a), 2))),
                                static_cast<float>(R2 * std::cos(a)));
            EXPECT_EQ(1, pairs(*model, in, out)) << "junction";
            // The graded branch zone: its end ring at R1 + dB; its first row
            // eOut up on the outer surface, the inner one scaled to its span.
            const double dB = 2.5 * std::sqrt(R2 * t2), hB = R1 + dB, eOut = 0.1 * std::sqrt(R2 * t2);
            EXPECT_EQ(1, pairs(*model, branch(ri, a, hB), branch(R2, a, hB))) << "branch zone end";
            const double f = (hB - in.y) / (hB - out.y);
            EXPECT_EQ(1, pairs(*model, in + CVector3D(0.0f, static_cast<float>(f * eOut), 0.0f),
                               out + CVector3D(0.0f, static_cast<float>(eOut), 0.0f)))
                << "first branch row";
            const double psi = j < n ? Pi / 2 - j * zoneAngle / n : Pi / 2 - zoneAngle;
            const double z = j < n ? zoneLength : zoneLength - (j - n) * zoneLength / n;
            EXPECT_EQ(1, pairs(*model, run(Ri, psi, z), run(R1, psi, z))) << "saddle edge";
            if (j >= n) {
                EXPECT_EQ(1, pairs(*model, run(Ri, -Pi / 2, z), run(R1, -Pi / 2, z))) << "bottom line";
            }
        }
        std::vector<const CGridNode*> end;
        for (const CGridNode* node : model->nodes)
            if (std::fabs(node->coords.z - halfRun) < 1e-5f)
                end.push_back(node);
        const int NR = static_cast<int>(end.size());
        // NR = n + 2 kc + 1 with kc even and at least 2.
        EXPECT_EQ(0, (NR - n - 1) % 4);
        EXPECT_GE(NR, n + 5);
        for (int k = 0; k < NR; ++k) {
            const double psi = Pi / 2 - k * Pi / (NR - 1);
            EXPECT_EQ(1, pairs(*model, run(Ri, psi, halfRun), run(R1, psi, halfRun))) << "run end " << k;
        }
        // The ring at the zone's far edge: the saddle edge's n steps, then
        // the band's 2 kc half steps of (pi - zoneAngle) / (2 kc) down to
        // the bottom line.
        const int kc = (NR - n - 1) / 2;
        for (int k = n; k < NR; ++k) {
            const double psi = Pi / 2 - zoneAngle - (k - n) * (Pi - zoneAngle) / (2 * kc);
            EXPECT_EQ(1, pairs(*model, run(Ri, psi, zoneLength), run(R1, psi, zoneLength))) << "far edge ring " << k;
        }
    }
    TOrvTroinik tee;
    T2(tee);
    const auto model = Build(tee, 0);
    const double rk = 0.02, rho = R1 + rk;
    const double b1 = std::asin(ri / Ri) + (1 - ri / Ri) * (rk + t1) / Ri;
    for (int j = 0; j <= 2 * n; ++j) {
        SCOPED_TRACE(j);
        const double a = j * da;
        const double y = std::sqrt(rho * rho - std::pow(std::sin(a) * R2 * rho / R1, 2));
        EXPECT_EQ(1, pairs(*model, branch(ri, a, y), branch(R2, a, y))) << "neck root";
        const double psi = Pi / 2 - std::asin(std::sin(a) * std::sin(b1)), z = std::cos(a) * (rk + t1 + ri);
        EXPECT_EQ(1, pairs(*model, run(Ri, psi, z), run(R1, psi, z))) << "neck toe";
    }
    // The pad: its inner edge on the outer intersection point (under the
    // pad) and R1 + tp above it; its outer edge w further out from the foot
    // of the branch axis in the developed run surface, with the run node
    // under it.
    TOrvTroinik padded;
    T1b(padded);
    padded.ShellSection = 0;
    const auto withPad = Build(padded, 0);
    const double w = 0.04, tp = 0.007;
    for (int j = 0; j <= 2 * n; ++j) {
        SCOPED_TRACE(j);
        const double a = j * da, x = R2 * std::sin(a), y = std::sqrt(R1 * R1 - x * x), z = R2 * std::cos(a);
        const double theta = std::atan2(y, x), arc = (Pi / 2 - theta) * R1;
        EXPECT_EQ(1, pairs(*withPad, CVector3D(float(x), float(y), float(z)), run(R1 + tp, theta, z))) << "pad inner edge";
        const double d = std::hypot(z, arc), z2 = z + z / d * w, psi = Pi / 2 - (arc + arc / d * w) / R1;
        EXPECT_EQ(1, pairs(*withPad, run(Ri, psi, z2), run(R1, psi, z2))) << "run under the pad edge";
        EXPECT_EQ(1, pairs(*withPad, run(R1, psi, z2), run(R1 + tp, psi, z2))) << "pad edge";
    }
}

// The refined zone's edge on the quarter for every row of its table: thick
// (a wall over a quarter of its diameter) or not, welded, padded or drawn;
// a run wall of exactly a quarter of its diameter is not thick.
TEST(ShellTeeSymmetryModel, SaddleEdgeFollowsTheZoneTable)
{
    const auto none = [](TOrvTroinik&) {};
    // The branch 100 x 30 makes a tee thick (0.3 of its diameter).
    const auto thickBranch = [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.1f, t.BranchWallThickness = 0.03f; };
    struct Case {
        const char* name;
        void (*make)(TOrvTroinik&);
        void (*change)(TOrvTroinik&);
        bool thick;
    };
    const Case cases[] = {
        {"padded", T1b, none, false},
        {"drawn", T2, none, false},
        {"thick welded", T0, thickBranch, true},
        {"thick padded", T1b, thickBranch, true},
        {"thick drawn", T2, thickBranch, true},
        // 250 x 62.5: t1 / D = 0.25 exactly, in binary too.
        {"quarter wall", T0,
         [](TOrvTroinik& t) {
             t.RunOuterDiameter = 0.25f, t.RunWallThickness = 0.0625f;
             t.BranchOuterDiameter = 0.1f, t.BranchWallThickness = 0.005f;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        c.make(tee);
        c.change(tee);
        tee.ShellSection = 0;
        const auto model = Build(tee, 0);
        const int n = 12;
        const double R1 = tee.RunOuterDiameter / 2, t1 = tee.RunWallThickness, Ri = R1 - t1;
        const double R2 = tee.BranchOuterDiameter / 2, dR = 2.5 * std::sqrt(R1 * t1);
        const double w = tee.TeeType == 1 ? tee.PadWidth : 0.0, rk = tee.TeeType == 2 ? tee.NeckRadius : 0.0;
        const double zoneLength = (c.thick ? 2 * R2 : R2 + dR) + w + rk / 2;
        const double zoneAngle = std::asin(R2 / R1) + (c.thick ? Pi / 4 + w / R1 : (dR + w) / R1);
        int found = 0;
        for (int j = 0; j <= 2 * n; ++j) {
            const double psi = j < n ? Pi / 2 - j * zoneAngle / n : Pi / 2 - zoneAngle;
            const double z = j < n ? zoneLength : zoneLength - (j - n) * zoneLength / n;
            const auto on = [&](double rho) {
                return CVector3D(static_cast<float>(rho * std::cos(psi)), static_cast<float>(rho * std::sin(psi)),
                                 static_cast<float>(z));
            };
            found += PairsAt(*model, on(Ri), on(R1));
        }
        EXPECT_EQ(2 * n + 1, found);
    }
}

// The end conditions on the model as built: titles, the number and kind of
// variants, the run-end hold of each support kind, and the unit values
// against their formulas.
TEST(ShellTeeSymmetryModel, EndConditionsAndUnitLoadsOfTheVariants)
{
    const double D = 0.325, T = 0.013, d = 0.219, t = 0.007, R = D / 2, r = d / 2;
    const double Arun = Pi * T * (D - T), Abr = Pi * t * (d - t);
    const double Wrun = Pi / 32 * D * D * D * (1 - std::pow((D - 2 * T) / D, 4));
    const double Wbr = Pi / 32 * d * d * d * (1 - std::pow((d - 2 * t) / d, 4));
    const float halfRun = static_cast<float>(4 * R + r), Lb = static_cast<float>(4 * r + R);
    const auto onRunEnd = [&](const CGridNode* n) { return std::fabs(n->coords.z - halfRun) < 1e-4f; };
    const auto onBranchEnd = [&](const CGridNode* n) { return std::fabs(n->coords.y - Lb) < 1e-4f; };

    struct Case {
        int variant;
        const char* title;
        int variants;
    };
    const Case cases[] = {{0, "С-С", 5}, {1, "С-А", 1}, {2, "А-С", 2}, {3, "А-А", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        TOrvTroinik tee;
        T0(tee);
        tee.ModelLoad.TempT = 50.0f;
        const auto model = Build(tee, c.variant);
        EXPECT_STREQ(c.title, model->GetTitle());
        ASSERT_EQ(c.variants, model->loadVariants.GetCount());
        int runEnd = 0, branchEnd = 0;
        for (const CGridNode* node : model->nodes) {
            const CVector3D m = Mid(node);
            if (onRunEnd(node)) {
                ++runEnd;
                if (c.variant == 1) {
                    EXPECT_EQ(nullptr, node->FindStressLoad(1));
                    continue;
                }
                const CNodeInitialStress* s = node->FindStressLoad(c.variants);
                ASSERT_NE(nullptr, s);
                EXPECT_EQ(4, s->codeIndex);
                EXPECT_EQ(c.variant == 2 ? 0 : 1, s->signFlag);
                if (c.variant == 0) {
                    const CNodeInitialStress* p = node->FindStressLoad(1);
                    EXPECT_NEAR(Pi * (R - T) * (R - T) / Arun, p->values[2], 1e-4);
                    EXPECT_NEAR(1.0 / Arun, node->FindStressLoad(4)->values[2], 1e-2);
                    // Bending of the run: the mid-surface top at 1 / W.
                    const double top = (R - T / 2);
                    EXPECT_NEAR(m.y / top / Wrun, s->values[2], 2e-3 / Wrun);
                    // The branch force's reaction: its moment over the half
                    // run 4R + r, linear in y from the top.
                    const double Lh = 4 * R + r;
                    EXPECT_NEAR(m.y * (-0.5 * Lh / Wrun) / top, node->FindStressLoad(3)->values[2], 2e-3 * Lh / Wrun);
                }
                if (c.variant == 3) {
                    EXPECT_NEAR(-0.5 / Wrun, s->values[0], 1e-3);
                }
                if (c.variant == 2) {
                    EXPECT_NEAR(-m.x / (R - T / 2) / Wrun, s->values[2], 2e-3 / Wrun);
                }
            }
            if (onBranchEnd(node)) {
                ++branchEnd;
                const CNodeInitialStress* s = node->FindStressLoad(1);
                ASSERT_NE(nullptr, s);
                EXPECT_EQ(5, s->codeIndex);
                EXPECT_EQ(1, s->signFlag);
                if (c.variant == 0) {
                    EXPECT_NEAR(Pi * (r - t) * (r - t) / Abr, s->values[2], 1e-4);
                    EXPECT_NEAR(1.0 / Abr, node->FindStressLoad(3)->values[2], 1e-2);
                }
                if (c.variant == 2) {
                    // Linear in x, the last node (in the plane z = 0) at 1 / W.
                    EXPECT_NEAR(-m.x / (r - t / 2) / Wbr, s->values[2], 2e-3 / Wbr);
                }
                if (c.variant == 1) {
                    EXPECT_NEAR(-m.z / (r - t / 2) / Wbr, s->values[2], 2e-3 / Wbr);
                }
                if (c.variant == 3) {
                    EXPECT_NEAR(-0.5 / Wbr, s->values[0], 1e-3);
                }
            }
        }
        EXPECT_GT(runEnd, 0);
        EXPECT_EQ(25, branchEnd);
        // Unit pressure on every shell and the temperature pair of variant 2.
        for (const CBaseFE* e : model->elements) {
            const CFacePressure* p = e->FindFacePressure(1, 1);
            EXPECT_EQ(c.variant == 0, p != nullptr);
            if (c.variant == 0) {
                EXPECT_EQ(1.0f, p->value);
                const float* pair = e->FindTemperature(2);
                ASSERT_NE(nullptr, pair);
                EXPECT_EQ(50.0f, pair[0]);
                EXPECT_EQ(49.0f, pair[1]);
            }
        }
    }
    // A run of length 2 given: the reaction's lever is its half, 1.
    TOrvTroinik tee;
    T0(tee);
    tee.TeeExtraValue1 = 2.0f;
    const auto model = Build(tee, 0);
    int ends = 0;
    for (const CGridNode* node : model->nodes)
        if (std::fabs(node->coords.z - 1.0f) < 1e-4f) {
            ++ends;
            EXPECT_NEAR(Mid(node).y * (-0.5 / Wrun) / (R - T / 2), node->FindStressLoad(3)->values[2], 2e-3 / Wrun);
        }
    EXPECT_GT(ends, 0);
}

TEST(ShellTeeSymmetryModel, RunEndSupportKinds)
{
    const float halfRun = static_cast<float>(4 * 0.1625 + 0.1095);
    struct Case {
        int kind;
        float stiffness;
        bool held, springs;
        float k;
    };
    const Case cases[] = {{0, 0.0f, true, false, 0.0f},    {1, 0.0f, true, false, 0.0f},
                          {2, 5e8f, false, false, 0.0f},   {3, FLT_MAX, false, true, 0.0f},
                          {3, 2e9f, false, true, 2e9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TOrvTroinik tee;
        T0(tee);
        tee.EndMode = c.kind;
        tee.endSupportStiffness = c.stiffness;
        const auto model = Build(tee, 1); // every run-end node held UZ under kinds 0 and 1
        int held = 0, springs = 0, ends = 0;
        for (const CGridNode* node : model->nodes) {
            if (std::fabs(node->coords.z - halfRun) > 1e-4f)
                continue;
            ++ends;
            held += Held(node, 3);
            if (node->stiffnesses != nullptr) {
                ++springs;
                for (int dof = 0; dof < 3; ++dof)
                    EXPECT_EQ(c.k, node->stiffnesses->values[dof]);
            }
        }
        EXPECT_EQ(c.held ? ends : 0, held);
        EXPECT_EQ(c.springs ? ends : 0, springs);
        // The foundation of kind 2 on the last run layer's elements only.
        int winkler = 0;
        for (const CBaseFE* e : model->elements)
            if (e->winklerList != nullptr) {
                const CWinklerFace* f = e->FindWinklerFace(4);
                ASSERT_NE(nullptr, f);
                EXPECT_EQ(c.stiffness, f->values[0]);
                EXPECT_EQ(0, e->GetFlags() & 1);
                ++winkler;
            }
        EXPECT_EQ(c.kind == 2, winkler > 0);
    }
}

TEST(ShellTeeSymmetryModel, PadLinksPadMaterialAndStiffenedEnds)
{
    for (const int joined : {0, 1}) {
        SCOPED_TRACE(joined);
        TOrvTroinik tee;
        T1(tee, joined);
        tee.StiffenedEnds = 1;
        tee.StiffeningFactor = 10.0f;
        const auto model = Build(tee, 0);
        // run, branch, pad, stiffened run and branch, each with its section.
        ASSERT_EQ(5, model->materials.GetCount());
        ASSERT_EQ(5, model->sections.GetCount());
        EXPECT_FLOAT_EQ(0.007f, model->sections.GetAt(2)->data[CGridSection::THICK]);
        const int n = 12, mP = 6;
        const int links = joined ? (mP + 1) * (2 * n + 1) + mP * (n + 1) : 2 * (2 * n + 1);
        EXPECT_EQ(links, model->renumberGroups.GetCount());
        EXPECT_EQ(6 * links, model->constraintEquations.GetCount());
        // Pad shells: no pressure, the pair (m - 1, m - 1).
        int pad = 0, stiff = 0;
        for (const CBaseFE* e : model->elements) {
            const int mat = e->GetMaterial()->GetPosition();
            if (mat == 3) {
                ++pad;
                EXPECT_EQ(nullptr, e->FindFacePressure(1, 1));
                EXPECT_EQ(-1.0f, e->FindTemperature(2)[0]);
            }
            stiff += mat >= 4;
        }
        EXPECT_EQ(mP * n, pad);
        EXPECT_GT(stiff, 0);
        const auto* run = static_cast<const CMaterialIso*>(model->materials.GetAt(0));
        const auto* stiffRun = static_cast<const CMaterialIso*>(model->materials.GetAt(3));
        EXPECT_FLOAT_EQ(10.0f * run->properties[CMaterialIso::E], stiffRun->properties[CMaterialIso::E]);
    }
}

TEST(ShellTeeSymmetryModel, RefusesWhatTheSweepsCannotMesh)
{
    struct Case {
        const char* name;
        void (*spoil)(TOrvTroinik&);
    };
    const Case cases[] = {
        {"odd n", [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 7; }},
        {"no n", [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 0; }},
        {"no pad width", [](TOrvTroinik& t) { t.TeeType = 1, t.PadWidth = 0.0f; }},
        {"no pad thickness", [](TOrvTroinik& t) { t.TeeType = 1, t.PadThickness = -0.01f; }},
        {"short run", [](TOrvTroinik& t) { t.TeeExtraValue1 = 0.2f; }},
        {"short branch", [](TOrvTroinik& t) { t.TeeExtraValue2 = 0.17f; }},
        {"wall", [](TOrvTroinik& t) { t.RunWallThickness = 0.2f; }},
        {"branch over run", [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.4f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        T0(tee);
        c.spoil(tee);
        EXPECT_THROW(Build(tee, 0), CTextError);
    }
}

// The branch continued into the run bore: graded over its whole depth when
// it is short, over the decay length and then straight when it is long; its
// shells keep the branch's side, carry no pressure and both its faces take
// the inner temperature.
TEST(ShellTeeSymmetryModel, ProjectingBranch)
{
    struct Case {
        const char* name;
        bool padded;
        float projection;
        bool straight; // graded over the decay length, then straight
    };
    const Case cases[] = {{"short", false, 0.05f, false}, {"long", false, 0.2f, true}, {"padded long", true, 0.2f, true}};
    const double R1 = 0.1625, t1 = 0.013, Ri = R1 - t1, R2 = 0.1095, t2 = 0.007, ri = R2 - t2;
    const double dB = 2.5 * std::sqrt(R2 * t2), e = 0.1 * std::sqrt(R2 * t2);
    const int n = 12;
    char pattern[] = "/tmp/kestrune-shelltee-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::filesystem::path dir = pattern;
    for (const Case& c : cases)
        for (const std::uint8_t sections : {std::uint8_t(1), std::uint8_t(0)})
            for (int variant = 0; variant < 4; ++variant) {
                SCOPED_TRACE(std::string(c.name) + " sections " + std::to_string(sections) + " variant " +
                             std::to_string(variant));
                TOrvTroinik tee;
                c.padded ? T1(tee, 0) : T0(tee);
                tee.ShellSection = sections;
                tee.BranchOptionFlag = 1;
                tee.BranchOptionLength = c.projection;
                tee.ModelLoad.TempT = 50.0f;
                const auto model = Build(tee, variant);
                const double hp = Ri - c.projection;
                // Per column: branch end, projection end, junction.
                EXPECT_NEAR(Ri + 0.5 * t1 * sections, model->GetNode(3)->coords.y, 1e-5);
                EXPECT_NEAR(hp, model->GetNode(2)->coords.y, 1e-6);
                const TMeshReport r = CheckMesh(*model);
                EXPECT_GT(r.minJacobian, 0.0);
                EXPECT_EQ(0, r.coincident);
                EXPECT_EQ(0, r.unused);
                // Branch, run and projection meet on the junction line.
                EXPECT_EQ(n, r.overSharedEdges);
                for (const auto& [a, b] : r.shellBoundary) {
                    const CVector3D p = Mid(model->GetNode(a)), q = Mid(model->GetNode(b));
                    const bool cut = (std::fabs(p.x) < 1e-5f && std::fabs(q.x) < 1e-5f) ||
                                     (std::fabs(p.z) < 1e-5f && std::fabs(q.z) < 1e-5f);
                    const bool projectionEnd = std::fabs(p.y - hp) < 1e-5 && std::fabs(q.y - hp) < 1e-5;
                    const bool end = std::fabs(p.y - (4 * R2 + R1)) < 1e-4 || std::fabs(p.z - (4 * R1 + R2)) < 1e-4;
                    const bool padRim = c.padded && (std::hypot(p.x, p.y) > R1 + 1e-4 || p.y > R1 - 0.01);
                    EXPECT_TRUE(cut || projectionEnd || end || padRim) << "open edge " << a << " " << b;
                }
                // The projection's own material, the last; its graded layers
                // and, when long, its straight ones.
                const int projection = model->materials.GetCount();
                EXPECT_EQ(c.padded ? 4 : 3, projection);
                const auto* copy = static_cast<const CMaterialIso*>(model->materials.GetAt(projection - 1));
                EXPECT_EQ(tee.BranchMaterial.properties[CMaterialIso::E], copy->properties[CMaterialIso::E]);
                if (sections == 1) {
                    ASSERT_EQ(projection, model->sections.GetCount());
                    EXPECT_FLOAT_EQ(0.007f, model->sections.GetAt(projection - 1)->data[CGridSection::THICK]);
                }
                int graded = 0, straight = 0;
                double lowest = 1.0, straightTop = -1.0;
                for (const CBaseFE* el : model->elements) {
                    if (el->GetMaterial()->GetPosition() != projection)
                        continue;
                    (el->GetFlags() & 1) != 0 ? ++graded : ++straight;
                    const CVector3D a = Mid(model->GetNode(el->nodeNumbers[0])),
                                    b = Mid(model->GetNode(el->nodeNumbers[1])),
                                    d = Mid(model->GetNode(el->nodeNumbers[3]));
                    // The wall's outer side, as on the branch above.
                    const CVector3D normal = CrossProduct(b - a, d - a);
                    EXPECT_GT(normal.x * a.x + normal.z * a.z, 0.0f) << el->GetPosition();
                    for (int k = 0; k < 8; ++k) {
                        const CVector3D p = Mid(model->GetNode(el->nodeNumbers[static_cast<std::size_t>(k)]));
                        lowest = std::min(lowest, double(p.y));
                        if ((el->GetFlags() & 1) == 0)
                            straightTop = std::max(straightTop, double(p.y));
                        const double rho = std::hypot(p.x, p.z);
                        EXPECT_TRUE(rho > ri - 1e-5 && rho < R2 + 1e-5) << rho;
                    }
                    if (variant == 0) {
                        EXPECT_EQ(nullptr, el->FindFacePressure(1, 1));
                        const float* pair = el->FindTemperature(2);
                        ASSERT_NE(nullptr, pair);
                        EXPECT_EQ(50.0f, pair[0]);
                        EXPECT_EQ(50.0f, pair[1]);
                    }
                }
                EXPECT_NEAR(hp, lowest, 1e-5);
                if (c.straight) {
                    // 13 graded layers over the decay length, as above the
                    // junction, below the junction's lowest point.
                    EXPECT_EQ(13 * n, graded);
                    EXPECT_GT(straight, 0);
                    EXPECT_EQ(0, straight % n);
                    const double yo = std::sqrt(R1 * R1 - R2 * R2), yi = std::sqrt(Ri * Ri - ri * ri);
                    EXPECT_NEAR(std::min(yi, yo) - dB, straightTop, 1e-5);
                } else {
                    const double Lp = 0.5 * t1 + c.projection, q = 1.1;
                    const int m = static_cast<int>(std::log(((q - 1) * Lp + e) / q / e) / std::log(q)) + 1;
                    EXPECT_EQ(m * n, graded);
                    EXPECT_EQ(0, straight);
                }
                // The cut planes hold the projection's nodes too.
                static const int planeDofs[4][2] = {{6, 3}, {5, 2}, {2, 5}, {4, 6}};
                for (const CGridNode* node : model->nodes) {
                    const bool inX = std::fabs(Mid(node).x) < 1e-6f, inZ = std::fabs(Mid(node).z) < 1e-6f;
                    if (Held(node, planeDofs[variant][0]) != inX || Held(node, planeDofs[variant][1]) != inZ)
                        ADD_FAILURE() << "node " << node->GetPosition();
                }
                if (variant == 0 && sections == 1 && !c.padded) {
                    double jac = 0.0;
                    std::string log;
                    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), jac, log)) << log;
                    EXPECT_GT(jac, 0.0);
                }
            }
    std::filesystem::remove_all(dir);

    // A drawn tee has no junction nodes to continue: the projection is
    // refused with its reason, not left out.
    TOrvTroinik flagged;
    T2(flagged);
    flagged.BranchOptionFlag = 1;
    flagged.BranchOptionLength = 0.1f;
    try {
        Build(flagged, 0);
        ADD_FAILURE() << "built";
    } catch (const CTextError& e) {
        EXPECT_STREQ("Тройник: у штампованного тройника ответвление не может выступать внутрь магистрали", e.what());
    }
}

TEST(ShellTeeSymmetryModel, RefusesAProjectionOutsideTheBore)
{
    struct Case {
        const char* name;
        float d, t, projection;
    };
    const Case cases[] = {{"none", 0.219f, 0.007f, 0.0f},
                          {"above the junction's low point", 0.219f, 0.007f, 0.035f},
                          {"through the far wall", 0.219f, 0.007f, 0.26f},
                          {"no room in the bore", 0.325f, 0.013f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        T0(tee);
        tee.BranchOuterDiameter = c.d, tee.BranchWallThickness = c.t;
        tee.BranchOptionFlag = 1;
        tee.BranchOptionLength = c.projection;
        EXPECT_THROW(Build(tee, 0), CTextError);
    }
}

namespace {
// The element's two surface points of each node against the nodes as the
// model now holds them: the mid-surface node and the section's thickness
// about it, or the node's two surfaces where the section gives none.
void ExpectLayerPointsOnTheNodes(const CGridModel& model, const std::string& label)
{
    int shells = 0;
    for (const CBaseFE* e : model.elements) {
        if (e == nullptr || !(e->IsShell() || e->IsShellLike()))
            continue;
        ++shells;
        const CGridSection* section = e->GetSection();
        const bool thick = section != nullptr && section->IsShellSection() && section->GetThickness() != 0.0f;
        const std::size_t count = static_cast<std::size_t>(e->GetNodeCount());
        ASSERT_GE(e->nodePoints.size(), 2 * count) << label << " element " << e->GetPosition();
        for (std::size_t j = 0; j < count; ++j) {
            const CGridNode* node = model.GetNode(e->nodeNumbers[j]);
            ASSERT_NE(nullptr, node) << label << " element " << e->GetPosition();
            const CVector3D& lower = e->nodePoints[2 * j];
            const CVector3D& upper = e->nodePoints[2 * j + 1];
            if (thick) {
                const CVector3D mid = (lower + upper) * 0.5f;
                ASSERT_NEAR((mid - node->coords).Length(), 0.0, 1e-5) << label << " element " << e->GetPosition();
                ASSERT_NEAR((upper - lower).Length(), section->GetThickness(), 1e-5)
                    << label << " element " << e->GetPosition();
            } else {
                ASSERT_NEAR((lower - node->coords).Length(), 0.0, 1e-5) << label << " element " << e->GetPosition();
                ASSERT_NEAR((upper - node->secondPosition).Length(), 0.0, 1e-5)
                    << label << " element " << e->GetPosition();
            }
        }
    }
    EXPECT_GT(shells, 0) << label;
}
} // namespace

// A tee rebuilt with other sizes: every shell's surface points follow the
// new nodes, whether the walls are given by sections or by both surfaces.
TEST(ShellTeeSymmetryModel, ARebuildPutsTheLayerPointsOnTheNewGeometry)
{
    struct TCase {
        const char* name;
        void (*set)(TOrvTroinik&);
    };
    const TCase cases[] = {{"welded", T0}, {"padded", T1a}, {"stamped", T2}};
    for (const TCase& c : cases)
        for (int sections = 0; sections < 2; ++sections) {
            TOrvTroinik tee;
            c.set(tee);
            tee.ShellSection = sections;
            const std::string label = std::string(c.name) + (sections != 0 ? " sections" : " surfaces");
            ExpectLayerPointsOnTheNodes(*Build(tee, 0), label + " first");
            tee.RunOuterDiameter = 0.426f;
            tee.RunWallThickness = 0.016f;
            tee.BranchWallThickness = 0.009f;
            ExpectLayerPointsOnTheNodes(*Build(tee, 0), label + " rebuilt");
            ExpectLayerPointsOnTheNodes(*std::unique_ptr<CGridModel>(BuildShellTeeFullModel(tee, 0)),
                                        label + " full");
        }
}
