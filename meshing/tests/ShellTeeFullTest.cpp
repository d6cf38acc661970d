// The whole shell tee through the shared mesh check, its rings and counts,
// its run end supports and its ten unit load variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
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
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

void T0(TOrvTroinik& tee)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 1;
    tee.TeeExtraValue1 = tee.TeeExtraValue2 = 0.0f;
    tee.ShellSection = 1;
    tee.EndMode = 0;
    tee.endSupportStiffness = 1.0e6f;
    tee.ModelLoad.TempT = 200.0f;
}
void T1(TOrvTroinik& tee, int joined)
{
    T0(tee);
    tee.TeeType = 1;
    tee.PadWidth = 0.04f, tee.PadThickness = 0.007f;
    tee.ReinforcementOption = joined;
}
void T1a(TOrvTroinik& tee) { T1(tee, 0); }
void T1b(TOrvTroinik& tee) { T1(tee, 1); }
void T2(TOrvTroinik& tee)
{
    T0(tee);
    tee.TeeType = 2;
    tee.NeckRadius = 0.02f;
}
void T2e(TOrvTroinik& tee)
{
    T2(tee);
    tee.BranchOuterDiameter = 0.325f, tee.BranchWallThickness = 0.013f;
}
void T0a(TOrvTroinik& tee)
{
    T0(tee);
    tee.BranchSkewAngle = 30.0f;
}
void T1s(TOrvTroinik& tee)
{
    T1(tee, 1);
    tee.BranchSkewAngle = 30.0f;
}
// The steepest branch built, with lengths that reach past its long
// footprint.
void T0s70(TOrvTroinik& tee)
{
    T0(tee);
    tee.BranchSkewAngle = 70.0f;
}
void T1s75(TOrvTroinik& tee)
{
    T1(tee, 1);
    tee.BranchSkewAngle = -75.0f;
    tee.TeeExtraValue1 = 1.6f, tee.TeeExtraValue2 = 1.5f;
}
// Inclined branches just inside the widest an inclined tee takes, both
// diameters about 0.89 of the run's.
void T0s70w(TOrvTroinik& tee)
{
    T0s70(tee);
    tee.BranchOuterDiameter = 0.29f, tee.BranchWallThickness = 0.013f;
}
void T1s60w(TOrvTroinik& tee)
{
    T1(tee, 1);
    tee.BranchSkewAngle = -60.0f;
    tee.BranchOuterDiameter = 0.29f, tee.BranchWallThickness = 0.013f;
}
// A small inclined branch whose footprint leaves the foot of the run's
// top line (z = 0) outside: its pad is pushed out from the footprint's centre.
void T1s100(TOrvTroinik& tee)
{
    T1s(tee);
    tee.BranchOuterDiameter = 0.1f, tee.BranchWallThickness = 0.005f;
}

std::unique_ptr<CGridModel> Build(TOrvTroinik& tee)
{
    return std::unique_ptr<CGridModel>(BuildShellTeeFullModel(tee, 0));
}

// The mean of a node's two points (a sectioned model holds it already).
CVector3D Mid(const CGridNode* node)
{
    return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
}

CVector3D Axis(float degrees)
{
    const double a = degrees * Pi / 180.0;
    return CVector3D(0.0f, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
}

bool Held(const CGridNode* node, int dof)
{
    const CNodeDofValues* c = node->constraints;
    return c != nullptr && c->values[dof - 1] == 0.0f;
}

// Nodes whose mid point satisfies the test.
template <class F>
std::vector<const CGridNode*> Nodes(const CGridModel& model, F&& test)
{
    std::vector<const CGridNode*> out;
    for (const CGridNode* node : model.nodes)
        if (node != nullptr && test(Mid(node)))
            out.push_back(node);
    return out;
}

struct TSizes {
    float R1, t1, Ri, R2, t2, ri, a, Lb, halfRun, zc;
};

TSizes SizesOf(const TOrvTroinik& tee)
{
    TSizes s{};
    s.R1 = tee.RunOuterDiameter / 2, s.t1 = tee.RunWallThickness, s.Ri = s.R1 - s.t1;
    s.R2 = tee.BranchOuterDiameter / 2, s.t2 = tee.BranchWallThickness, s.ri = s.R2 - s.t2;
    s.a = static_cast<float>(tee.BranchSkewAngle * Pi / 180.0);
    s.Lb = tee.TeeExtraValue2 != 0.0f ? tee.TeeExtraValue2 : s.R1 / std::cos(s.a) + 4 * s.R2;
    s.halfRun = tee.TeeExtraValue1 != 0.0f ? tee.TeeExtraValue1 / 2 : 4 * s.R1 + s.R2;
    s.zc = s.R1 * std::tan(s.a);
    return s;
}
} // namespace

TEST(ShellTeeFullModel, EverySetPassesTheMeshCheckWithClosedRings)
{
    struct Case {
        const char* name;
        void (*make)(TOrvTroinik&);
    };
    const Case cases[] = {{"T0", T0}, {"T1/0", T1a}, {"T1/1", T1b}, {"T2", T2}, {"T2e", T2e}, {"T0 30deg", T0a}, {"T1/1 30deg", T1s}, {"T1/1 30deg 100", T1s100},
                          {"T0 70deg", T0s70}, {"T1/1 -75deg", T1s75},
                          {"T0 70deg wide", T0s70w}, {"T1/1 -60deg wide", T1s60w}};
    char pattern[] = "/tmp/kestrune-fulltee-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::filesystem::path dir = pattern;
    for (const Case& c : cases)
        for (const std::uint8_t sections : {std::uint8_t(1), std::uint8_t(0)}) {
            SCOPED_TRACE(std::string(c.name) + " sections " + std::to_string(sections));
            TOrvTroinik tee;
            c.make(tee);
            tee.ShellSection = sections;
            tee.FullLoading = 0;
            const auto model = Build(tee);
            EXPECT_EQ(1, tee.FullLoading);
            const TSizes s = SizesOf(tee);
            const CVector3D ez = Axis(tee.BranchSkewAngle);
            const TMeshReport r = CheckMesh(*model);
            EXPECT_GT(r.minJacobian, 0.0);
            EXPECT_EQ(0, r.coincident);
            EXPECT_EQ(0, r.unused);
            EXPECT_EQ(0, r.overSharedEdges);
            const int n = 12;
            // The rings are closed: the open edges lie only on the three end
            // rings (and on the pad's rims), none at a seam.
            const auto atBranchEnd = [&](const CVector3D& v) {
                const float h = DotProduct(v, ez);
                return std::fabs(h - s.Lb) < 1e-4f && (v - ez * h).Length() < s.R2 + 1e-4f;
            };
            const auto atRunEnd = [&](const CVector3D& v, float sign) {
                return std::fabs(v.z - (s.zc + sign * s.halfRun)) < 1e-4f;
            };
            for (const auto& [p, q] : r.shellBoundary) {
                const CVector3D u = Mid(model->GetNode(p)), v = Mid(model->GetNode(q));
                const bool end = (atBranchEnd(u) && atBranchEnd(v)) || (atRunEnd(u, 1) && atRunEnd(v, 1)) ||
                                 (atRunEnd(u, -1) && atRunEnd(v, -1));
                const auto onPad = [&](const CVector3D& x) { return std::hypot(x.x, x.y) > s.R1 + 1e-4f; };
                const bool padRim = tee.TeeType == 1 && onPad(u) && onPad(v);
                EXPECT_TRUE(end || padRim) << "open edge " << p << " " << q;
            }
            // One orientation over the whole wall.
            std::set<std::pair<int, int>> directed;
            int clashes = 0;
            for (const CBaseFE* e : model->elements) {
                const int corners = e->GetNodeCount() == 6 ? 3 : 4;
                for (int k = 0; k < corners; ++k)
                    clashes += !directed
                                    .insert({e->nodeNumbers[static_cast<std::size_t>(k)],
                                             e->nodeNumbers[static_cast<std::size_t>((k + 1) % corners)]})
                                    .second;
            }
            EXPECT_EQ(0, clashes);
            // Ring sizes: 8n round the branch end, NR = 2n + 4 kc round each
            // run end with kc even and at least 2.
            EXPECT_EQ(8u * n, Nodes(*model, atBranchEnd).size());
            const std::size_t NR = Nodes(*model, [&](const CVector3D& v) { return atRunEnd(v, 1); }).size();
            EXPECT_EQ(NR, Nodes(*model, [&](const CVector3D& v) { return atRunEnd(v, -1); }).size());
            EXPECT_GE(NR, 2u * n + 8u);
            EXPECT_EQ(0u, (NR - 2 * n) % 8);
            // The end rings lie at zc +- halfRun and the branch end at Lb
            // along its axis: found above; the end ring's first node sits on
            // the top line.
            EXPECT_FALSE(Nodes(*model, [&](const CVector3D& v) {
                             return atRunEnd(v, 1) && std::fabs(v.x) < 1e-5f && v.y > 0;
                         }).empty());
            // The graded branch zone of the welded tees: 13 rows of 4n.
            if (tee.TeeType != 2 && tee.BranchSkewAngle == 0.0f) {
                const float dB = 2.5f * std::sqrt(s.R2 * s.t2);
                int zone = 0;
                for (const CBaseFE* e : model->elements) {
                    if (e->GetMaterial()->GetPosition() != 2)
                        continue;
                    float y = 0;
                    for (int k = 0; k < 4; ++k)
                        y += Mid(model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])).y / 4;
                    zone += y < s.R1 + dB;
                }
                EXPECT_EQ(13 * 4 * n, zone);
            }
            // The equal drawn tee: mk = 4 neck rows with triangles at the
            // two saddles, two each side of the saddle point (x = +-R2).
            int triangles = 0, atSaddle = 0;
            for (const CBaseFE* e : model->elements) {
                if (e->GetNodeCount() != 6)
                    continue;
                ++triangles;
                for (int k = 0; k < 3; ++k) {
                    const CVector3D v = Mid(model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)]));
                    atSaddle += std::fabs(std::fabs(v.x) - 0.5f * (s.R2 + s.ri)) < 1e-4f && std::fabs(v.z) < 1e-5f;
                }
            }
            const bool equal = tee.TeeType == 2 && tee.RunOuterDiameter == tee.BranchOuterDiameter;
            EXPECT_EQ(equal ? 4 * 4 : 0, triangles);
            EXPECT_EQ(equal ? 4 * 4 : 0, atSaddle);
            EXPECT_EQ(equal ? 2 : 1, model->elementTypes.GetCount());
            // Sections move every node to its mid-surface; the drawn tee,
            // whose wall varies through the neck, never takes them.
            const bool sectioned = sections == 1 && tee.TeeType != 2;
            EXPECT_EQ(sectioned ? 0 : 1, model->elementTypes.GetAt(0)->KEYOPT);
            if (!sectioned) {
                EXPECT_EQ(0, model->sections.GetCount());
            }
            int pairs = 0;
            for (const CGridNode* node : model->nodes)
                pairs += node->hasSecondPosition;
            EXPECT_EQ(sectioned ? 0 : r.nodes, pairs);
            // The junction's inner point on the top line toward +z.
            if (!sectioned && tee.TeeType != 2 && tee.BranchSkewAngle == 0.0f) {
                int found = 0;
                for (const CGridNode* node : model->nodes)
                    found += std::fabs(node->coords.x) < 1e-6f && std::fabs(node->coords.y - s.Ri) < 1e-6f &&
                             std::fabs(node->coords.z - s.ri) < 1e-6f;
                EXPECT_EQ(1, found);
            }
            EXPECT_EQ(10, model->loadVariants.GetCount());
            if (sections == 1) {
                double jac = 0.0;
                std::string log;
                EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), jac, log)) << log;
                EXPECT_GT(jac, 0.0);
            }
        }
    std::filesystem::remove_all(dir);
}

// The first rings by value, unsectioned so that every node keeps its inner
// point and its outer one: the junction on both walls' intersection,
// z = rho c / cos a + tan a y; the branch end ring at Lb along the axis;
// the saddle edge round the refined zone's rectangle, 2n steps a side. And
// the automatic n: 12, or 16 for a thin branch on a run under twice its
// radius.
TEST(ShellTeeFullModel, JunctionBranchEndAndSaddleEdgeRings)
{
    for (const float angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        TOrvTroinik tee;
        T0(tee);
        tee.ShellSection = 0;
        tee.BranchSkewAngle = angle;
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        const int n = 12;
        const double da = Pi / 2 / (2 * n), ca = std::cos(s.a), ta = std::tan(s.a);
        const CVector3D ex(0.0f, static_cast<float>(-std::sin(s.a)), static_cast<float>(ca)), ey(1, 0, 0);
        const CVector3D ez = Axis(angle);
        const auto pair = [&](const CVector3D& in, const CVector3D& out) { return PairsAt(*model, in, out); };
        const auto junction = [&](double rho, double Rrun, double phi) {
            const double x = rho * std::sin(phi), y = std::sqrt(Rrun * Rrun - x * x);
            return CVector3D(static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(rho * std::cos(phi) / ca + ta * y));
        };
        const auto branch = [&](double rho, double phi, double h) {
            return ex * static_cast<float>(rho * std::cos(phi)) + ey * static_cast<float>(rho * std::sin(phi)) +
                   ez * static_cast<float>(h);
        };
        for (int j = 0; j < 8 * n; ++j) {
            const double phi = j * da;
            EXPECT_EQ(1, pair(junction(s.ri, s.Ri, phi), junction(s.R2, s.R1, phi))) << "junction " << j;
            EXPECT_EQ(1, pair(branch(s.ri, phi, s.Lb), branch(s.R2, phi, s.Lb))) << "branch end " << j;
        }
        // Not thick, welded: the zone's half-length and half-angle.
        const double dR = 2.5 * std::sqrt(s.R1 * s.t1);
        const double zoneLength = s.R2 / ca + dR, zoneAngle = std::asin(s.R2 / s.R1) + dR / s.R1;
        for (int k = 0; k < 8 * n; ++k) {
            double psi = 0.0, z = 0.0;
            if (k < n)
                psi = Pi / 2 - k * zoneAngle / n, z = s.zc + zoneLength;
            else if (k < 3 * n)
                psi = Pi / 2 - zoneAngle, z = s.zc + zoneLength - (k - n) * zoneLength / n;
            else if (k < 5 * n)
                psi = Pi / 2 - zoneAngle + (k - 3 * n) * zoneAngle / n, z = s.zc - zoneLength;
            else if (k < 7 * n)
                psi = Pi / 2 + zoneAngle, z = s.zc - zoneLength + (k - 5 * n) * zoneLength / n;
            else
                psi = Pi / 2 + zoneAngle - (k - 7 * n) * zoneAngle / n, z = s.zc + zoneLength;
            const auto on = [&](double rho) {
                return CVector3D(static_cast<float>(rho * std::cos(psi)), static_cast<float>(rho * std::sin(psi)),
                                 static_cast<float>(z));
            };
            EXPECT_EQ(1, pair(on(s.Ri), on(s.R1))) << "saddle edge " << k;
        }
    }
    struct TCase {
        float branchDiameter, branchWall;
        int n;
    };
    // t2 / R2 0.064 -> 12; 0.046 with R1 / R2 1.48 -> 16; R1 / R2 exactly 2 -> 12.
    for (const TCase& c : {TCase{0.219f, 0.007f, 12}, TCase{0.219f, 0.005f, 16}, TCase{0.1625f, 0.003f, 12}}) {
        SCOPED_TRACE(c.branchDiameter);
        TOrvTroinik tee;
        T0(tee);
        tee.BranchOuterDiameter = c.branchDiameter, tee.BranchWallThickness = c.branchWall;
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        EXPECT_EQ(static_cast<std::size_t>(8 * c.n),
                  Nodes(*model, [&](const CVector3D& v) { return std::fabs(v.y - s.Lb) < 1e-4f; }).size());
    }
}

// The refined zone's edge for every row of its table: thick (a wall over a
// quarter of its diameter) or not, welded, padded or drawn, straight or
// inclined; a run wall of exactly a quarter of its diameter is not thick.
TEST(ShellTeeFullModel, SaddleEdgeFollowsTheZoneTable)
{
    // The branch 100 x 30 makes a tee thick (0.3 of its diameter).
    const auto thickBranch = [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.1f, t.BranchWallThickness = 0.03f; };
    struct Case {
        const char* name;
        void (*make)(TOrvTroinik&);
        void (*change)(TOrvTroinik&);
        bool thick;
    };
    const auto none = [](TOrvTroinik&) {};
    const Case cases[] = {
        {"welded", T0, none, false},
        {"padded", T1b, none, false},
        {"drawn", T2, none, false},
        {"padded 30deg", T1s, none, false},
        {"thick welded", T0, thickBranch, true},
        {"thick padded", T1b, thickBranch, true},
        {"thick drawn", T2, thickBranch, true},
        {"thick welded 30deg", T0a, thickBranch, true},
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
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        const int n = 12;
        const double ca = std::cos(s.a), dR = 2.5 * std::sqrt(s.R1 * s.t1);
        const double w = tee.TeeType == 1 ? tee.PadWidth : 0.0, rk = tee.TeeType == 2 ? tee.NeckRadius : 0.0;
        double zoneLength = s.R2 / ca + (c.thick ? s.R2 : dR) + w + rk / 2;
        double zoneAngle = std::asin(s.R2 / s.R1) + (c.thick ? Pi / 4 + w / s.R1 : (dR + w) / s.R1);
        int found = 0;
        for (int k = 0; k < 8 * n; ++k) {
            double psi = 0.0, z = 0.0;
            if (k < n)
                psi = Pi / 2 - k * zoneAngle / n, z = s.zc + zoneLength;
            else if (k < 3 * n)
                psi = Pi / 2 - zoneAngle, z = s.zc + zoneLength - (k - n) * zoneLength / n;
            else if (k < 5 * n)
                psi = Pi / 2 - zoneAngle + (k - 3 * n) * zoneAngle / n, z = s.zc - zoneLength;
            else if (k < 7 * n)
                psi = Pi / 2 + zoneAngle, z = s.zc - zoneLength + (k - 5 * n) * zoneLength / n;
            else
                psi = Pi / 2 + zoneAngle - (k - 7 * n) * zoneAngle / n, z = s.zc + zoneLength;
            const auto on = [&](double rho) {
                return CVector3D(static_cast<float>(rho * std::cos(psi)), static_cast<float>(rho * std::sin(psi)),
                                 static_cast<float>(z));
            };
            found += PairsAt(*model, on(s.Ri), on(s.R1));
        }
        EXPECT_EQ(8 * n, found);
    }
}

// The pad's outer edge by value: the junction's outer point developed on
// R1 and pushed w further from the footprint's centre (z = zc, s = 0), with
// the run node under it (Ri, R1) and the pad edge node (R1, R1 + tp); the
// graded branch zone starts one first size (0.1 sqrt(R2 t2) outside,
// 0.1 sqrt(t2 ri) inside) up the axis from the junction and ends at
// hB = R1 / cos a + |tan a| R2 + dB. On the inclined branch each column's
// series is fitted to its rise in y, so its last row but one lies the
// series' sum less its last term up the axis.
TEST(ShellTeeFullModel, PadEdgeAndBranchZoneRows)
{
    for (const float angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        TOrvTroinik tee;
        T1(tee, 1);
        tee.ShellSection = 0;
        tee.BranchSkewAngle = angle;
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        const int n = 12;
        const double w = 0.04, tp = 0.007, da = Pi / 2 / (2 * n), ca = std::cos(s.a), ta = std::tan(s.a);
        const CVector3D ez = Axis(angle);
        const CVector3D ex(0.0f, static_cast<float>(-std::sin(s.a)), static_cast<float>(ca));
        const auto pair = [&](const CVector3D& in, const CVector3D& out) { return PairsAt(*model, in, out); };
        const auto run = [](double rho, double psi, double z) {
            return CVector3D(static_cast<float>(rho * std::cos(psi)), static_cast<float>(rho * std::sin(psi)),
                             static_cast<float>(z));
        };
        const auto junction = [&](double rho, double Rrun, double phi) {
            const double x = rho * std::sin(phi), y = std::sqrt(Rrun * Rrun - x * x);
            return CVector3D(static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(rho * std::cos(phi) / ca + ta * y));
        };
        const auto branch = [&](double rho, double phi, double h) {
            return ex * static_cast<float>(rho * std::cos(phi)) + CVector3D(1, 0, 0) * static_cast<float>(rho * std::sin(phi)) +
                   ez * static_cast<float>(h);
        };
        const double dB = 2.5 * std::sqrt(s.R2 * s.t2), hB = s.R1 / ca + std::fabs(ta) * s.R2 + dB;
        const double eOut = 0.1 * std::sqrt(s.R2 * s.t2), eIn = 0.1 * std::sqrt(s.t2 * s.ri);
        const int mb = static_cast<int>(std::log((0.1 * dB + eOut) / 1.1 / eOut) / std::log(1.1)) + 1;
        // The sum of the first mb - 1 terms of the series of mb terms from e
        // that adds up to span.
        const auto allButLast = [mb](double e, double span) {
            double lo = 1.0 + 1e-12, hi = 3.0;
            for (int it = 0; it < 200; ++it) {
                const double q = 0.5 * (lo + hi);
                (e * (std::pow(q, mb) - 1) / (q - 1) < span ? lo : hi) = q;
            }
            return span - e * std::pow(lo, mb - 1);
        };
        int nearLast = 0;
        for (int j = 0; j < 8 * n; ++j) {
            SCOPED_TRACE(j);
            const double phi = j * da;
            const CVector3D in = junction(s.ri, s.Ri, phi), out = junction(s.R2, s.R1, phi);
            // Developed on R1: the arc from the top line toward +x.
            const double arc = (Pi / 2 - std::atan2(out.y, out.x)) * s.R1, dz = out.z - s.zc, d = std::hypot(dz, arc);
            const double z2 = out.z + dz / d * w, arc2 = arc + arc / d * w, psi = Pi / 2 - arc2 / s.R1;
            EXPECT_EQ(1, pair(run(s.Ri, psi, z2), run(s.R1, psi, z2))) << "run under the pad edge";
            EXPECT_EQ(1, pair(run(s.R1, psi, z2), run(s.R1 + tp, psi, z2))) << "pad edge";
            EXPECT_EQ(1, pair(in + ez * static_cast<float>(eIn), out + ez * static_cast<float>(eOut))) << "first branch row";
            const CVector3D endIn = branch(s.ri, phi, hB), endOut = branch(s.R2, phi, hB);
            EXPECT_EQ(1, pair(endIn, endOut)) << "branch zone end";
            const CVector3D lastIn = in + ez * static_cast<float>(allButLast(eIn, endIn.y - in.y));
            const CVector3D lastOut = out + ez * static_cast<float>(allButLast(eOut, endOut.y - out.y));
            for (const CGridNode* node : model->nodes)
                nearLast += (node->coords - lastIn).Length() < 1e-5f && (node->secondPosition - lastOut).Length() < 1e-5f;
        }
        EXPECT_EQ(8 * n, nearLast) << "last graded row but one";
    }
}

// The drawn tee's neck by value, both surfaces of every entry: the root on
// the branch at Y = sqrt((R1 + rk)^2 - (sin psi R2 (R1 + rk) / R1)^2), the
// toe on the run at z = cos psi (rk + t1 + ri) and the developed arc
// s = Ri asin(sin psi sin b), b = asin(ri / Ri) + (1 - ri / Ri) (rk + t1) / Ri,
// and the branch zone's end at hN = rk + Ri + dB. At the equal tee's two
// saddles the toe is the root itself: one node where both formulas meet.
TEST(ShellTeeFullModel, NeckRootToeAndBranchZoneEndRows)
{
    for (void (*make)(TOrvTroinik&) : {T2, T2e}) {
        TOrvTroinik tee;
        make(tee);
        tee.ShellSection = 0;
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        SCOPED_TRACE(s.R2);
        const int n = 12;
        const double rk = 0.02, da = Pi / 2 / (2 * n);
        const double dB = 2.5 * std::sqrt(double(s.R2) * s.t2), hN = rk + s.Ri + dB;
        const double b = std::asin(s.ri / s.Ri) + (1.0 - double(s.ri) / s.Ri) * (rk + s.t1) / s.Ri;
        const auto point = [](double x, double y, double z) {
            return CVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        };
        for (int j = 0; j < 8 * n; ++j) {
            SCOPED_TRACE(j);
            const double psi = j * da, sp = std::sin(psi), cp = std::cos(psi);
            const double K = double(s.R1) + rk, Y = std::sqrt(std::max(0.0, K * K - std::pow(sp * s.R2 * K / s.R1, 2)));
            EXPECT_EQ(1, PairsAt(*model, point(s.ri * sp, Y, s.ri * cp), point(s.R2 * sp, Y, s.R2 * cp))) << "root";
            EXPECT_EQ(1, PairsAt(*model, point(s.ri * sp, hN, s.ri * cp), point(s.R2 * sp, hN, s.R2 * cp)))
                << "zone end";
            const double z = cp * (rk + s.t1 + s.ri), arc = s.Ri * std::asin(std::clamp(sp * std::sin(b), -1.0, 1.0));
            const double angle = Pi / 2 - arc / s.Ri;
            EXPECT_EQ(1, PairsAt(*model, point(s.Ri * std::cos(angle), s.Ri * std::sin(angle), z),
                                 point(s.R1 * std::cos(angle), s.R1 * std::sin(angle), z)))
                << "toe";
        }
    }
}

// The refined run zone's rows and the band's columns counted from their
// formulas: ms = trunc(ln(E / e0) / ln((D - e0) / (D - E))) + 1 with D the
// developed span at entry n on R1 and E = 2 zoneAngle R1 / n, found as the
// levels of its corner and mid rows on the top line; kc =
// trunc((pi - zoneAngle) Ri / last inner step) made even, found as the run
// end ring's NR = 2n + 4 kc. Worked for the welded tee (e0 = 0.1 sqrt(t1
// R1), 0.1 sqrt(t1 Ri) inside: D 0.21314, E 0.039176, ms 12, the last
// inner step 0.041914 of the series over 0.20699, kc 6.05 -> 6) and the
// equal drawn tee (e0 = rk pi / 8 on both faces from the neck's toe: D
// 0.28965, E 0.061693, ms 10, last step 0.062589, kc 2).
TEST(ShellTeeFullModel, RefinedZoneRowsAndBandColumnsByCount)
{
    struct Case {
        const char* name;
        void (*make)(TOrvTroinik&);
        int ms, kc;
    };
    for (const Case& c : {Case{"T0", T0, 12, 6}, Case{"T2e", T2e, 10, 2}}) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        c.make(tee);
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        const int n = 12;
        const double dR = 2.5 * std::sqrt(double(s.R1) * s.t1);
        const bool drawn = tee.TeeType == 2;
        const double zoneLength = s.R2 + dR + (drawn ? 0.01 : 0.0);
        // The zone starts past the junction (welded) or the neck's toe.
        const double start = drawn ? 0.02 + s.t1 + s.ri : 0.5 * (s.ri + s.R2);
        std::set<long> levels;
        for (const CGridNode* node : Nodes(*model, [&](const CVector3D& v) {
                 return std::fabs(v.x) < 1e-5f && v.y > 0 && v.z > start + 1e-4 && v.z < zoneLength + 1e-4;
             }))
            levels.insert(std::lround(Mid(node).z * 1e5));
        EXPECT_EQ(static_cast<std::size_t>(2 * c.ms), levels.size());
        const std::size_t NR =
            Nodes(*model, [&](const CVector3D& v) { return std::fabs(v.z - s.zc - s.halfRun) < 1e-4f; }).size();
        EXPECT_EQ(static_cast<std::size_t>(2 * n + 4 * c.kc), NR);
    }
}

TEST(ShellTeeFullModel, StraightRunRowsStiffenedEndsAndMaterials)
{
    for (const float angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        TOrvTroinik tee;
        T0(tee);
        tee.BranchSkewAngle = angle;
        tee.StiffenedEnds = 1;
        tee.StiffeningFactor = 10.0f;
        tee.WallMaterial.properties[CMaterialIso::E] = 2.0e11f;
        tee.WallMaterial.diagramKind = kDiagramBiso;
        tee.WallMaterial.colour = 0x80C0FF;
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        // Run, branch and their stiffened copies, in that order.
        ASSERT_EQ(4, model->materials.GetCount());
        EXPECT_FLOAT_EQ(2.0e12f, static_cast<const CMaterialIso*>(model->materials.GetAt(2))->properties[CMaterialIso::E]);
        // The copy's colour half as bright in each channel; linear elastic.
        const auto* run = static_cast<const CMaterialIso*>(model->materials.GetAt(0));
        const auto* stiff = static_cast<const CMaterialIso*>(model->materials.GetAt(2));
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = (run->colour >> shift) & 0xFF;
            EXPECT_EQ(c - static_cast<int>(c * 50 / 100.0), (stiff->colour >> shift) & 0xFF) << shift;
        }
        EXPECT_EQ(kDiagramLinear, stiff->diagramKind);
        const std::size_t NR =
            Nodes(*model, [&](const CVector3D& v) { return std::fabs(v.z - s.zc - s.halfRun) < 1e-4f; }).size();
        // The straight run's rows toward +z on the bottom line: a corner and
        // a mid row each, the last element about twice the first.
        const double zoneLength = s.R2 / std::cos(s.a) + 2.5 * std::sqrt(s.R1 * s.t1);
        const double L = s.halfRun - zoneLength, e = 2 * 2 * Pi * s.Ri / NR;
        const int me = static_cast<int>(std::log(2.0) / std::log((L - e) / (L - 2 * e)) + 1);
        std::set<long> levels;
        for (const CGridNode* node : Nodes(*model, [&](const CVector3D& v) {
                 return std::fabs(v.x) < 1e-5f && v.y < 0 && v.z > s.zc + zoneLength + 1e-4f;
             }))
            levels.insert(std::lround(Mid(node).z * 1e5));
        EXPECT_EQ(static_cast<std::size_t>(2 * me), levels.size());
        // Only the end rows are stiffened: NR / 2 run elements at each run
        // end, 4n at the branch end.
        const CVector3D ez = Axis(angle);
        int runEnds = 0, branchEnd = 0;
        for (const CBaseFE* el : model->elements) {
            const int mat = el->GetMaterial()->GetPosition();
            bool touchesRunEnd = false, touchesBranchEnd = false;
            for (int k = 0; k < 8; ++k) {
                const CVector3D v = Mid(model->GetNode(el->nodeNumbers[static_cast<std::size_t>(k)]));
                touchesRunEnd = touchesRunEnd || std::fabs(std::fabs(v.z - s.zc) - s.halfRun) < 1e-4f;
                touchesBranchEnd = touchesBranchEnd || std::fabs(DotProduct(v, ez) - s.Lb) < 1e-4f;
            }
            EXPECT_EQ(mat == 3, touchesRunEnd);
            EXPECT_EQ(mat == 4, touchesBranchEnd);
            runEnds += mat == 3;
            branchEnd += mat == 4;
            // The last two rows at each end are not shown.
            if (touchesRunEnd || touchesBranchEnd) {
                EXPECT_EQ(0, el->GetFlags());
            }
        }
        EXPECT_EQ(static_cast<int>(NR), runEnds);
        EXPECT_EQ(4 * 12, branchEnd);
    }
    // The drawn tee has one material; without stiffening the padded three.
    TOrvTroinik drawn, padded;
    T2(drawn), T1(padded, 0);
    EXPECT_EQ(1, Build(drawn)->materials.GetCount());
    EXPECT_EQ(3, Build(padded)->materials.GetCount());
}

TEST(ShellTeeFullModel, PadLinksPairTheRunAndThePad)
{
    for (const int joined : {0, 1}) {
        TOrvTroinik tee;
        T1(tee, joined);
        const auto model = Build(tee);
        const int n = 12;
        // Pad rows from the pad's grading: eOut = 0.1 sqrt(R1 t1) over w.
        const double e = 0.1 * std::sqrt(0.1625 * 0.013), q = 1.1, w = 0.04;
        const int mp = static_cast<int>(std::log(((q - 1) * w + e) / q / e) / std::log(q)) + 1;
        const int links = joined ? 8 * n + mp * 8 * n + mp * 4 * n : 2 * 8 * n;
        EXPECT_EQ(links, model->renumberGroups.GetCount()) << joined;
        EXPECT_EQ(1, model->renumberingMode);
        // Every pad element is linked only through its nodes: no shared node
        // with the run wall.
        std::set<int> padNodes, wallNodes;
        for (const CBaseFE* e : model->elements)
            for (int k = 0; k < e->GetNodeCount(); ++k)
                (e->GetMaterial()->GetPosition() == 3 ? padNodes : wallNodes)
                    .insert(e->nodeNumbers[static_cast<std::size_t>(k)]);
        EXPECT_EQ(0u, padNodes.count(0));
        for (const int k : padNodes)
            EXPECT_EQ(0u, wallNodes.count(k)) << k;
    }
}

TEST(ShellTeeFullModel, RunEndsAreSupportedByTheirKind)
{
    struct Case {
        int kind, analysis, local;
        int fixedNodes, uzOnly;
        bool plusFace, minusFace;
        float cf3Plus, cf3Minus;
        int flag;
    };
    const float K = 1.0e6f;
    const Case cases[] = {
        {0, 0, 0, 1, 0, false, false, 0, 0, 0},         {0, 5, 1, 1, 0, false, false, 0, 0, 0},
        {1, 0, 0, 0, 1, false, true, 0, -0.000001f, 0}, {1, 5, 0, 0, 1, false, true, 0, 0.0f, 1},
        {1, 0, 1, 0, 1, false, true, 0, 0.0f, 1},       {2, 0, 0, 0, 0, true, true, -K, -K, 0},
        {2, 5, 0, 0, 0, true, true, K, K, 1},           {2, 0, 1, 0, 0, true, true, K, K, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " analysis " + std::to_string(c.analysis) + " local " +
                     std::to_string(c.local));
        TOrvTroinik tee;
        T0(tee);
        tee.EndMode = c.kind;
        tee.CalcOptions.kind = c.analysis;
        tee.supportLocalAxes = c.local;
        const auto model = Build(tee);
        const TSizes s = SizesOf(tee);
        const std::size_t NR =
            Nodes(*model, [&](const CVector3D& v) { return std::fabs(v.z - s.zc - s.halfRun) < 1e-4f; }).size();
        int all = 0, uz = 0, other = 0;
        for (const CGridNode* node : model->nodes) {
            const bool minusEnd = std::fabs(Mid(node).z - (s.zc - s.halfRun)) < 1e-4f;
            const bool x = Held(node, 1), y = Held(node, 2), z = Held(node, 3);
            if (x && y && z && minusEnd)
                ++all;
            else if (z && !x && !y && minusEnd)
                ++uz;
            else if (x || y || z || node->constraints != nullptr)
                ++other;
        }
        EXPECT_EQ(c.fixedNodes * static_cast<int>(NR), all);
        EXPECT_EQ(c.uzOnly * static_cast<int>(NR), uz);
        EXPECT_EQ(0, other);
        // Winkler records on the last element row at each supported end:
        // NR / 2 elements, key 4 at +z and 5 at -z.
        std::map<int, int> faces;
        for (const CBaseFE* e : model->elements) {
            if (e->winklerList == nullptr)
                continue;
            for (const int key : {4, 5}) {
                const auto* face = dynamic_cast<const CWinklerFace*>(e->winklerList->FindRecord(key));
                if (face == nullptr)
                    continue;
                ++faces[key];
                EXPECT_EQ(K, face->values[0]);
                EXPECT_EQ(0.0f, face->values[1]);
                EXPECT_EQ(key == 4 ? c.cf3Plus : c.cf3Minus, face->values[2]);
                EXPECT_EQ(c.flag, face->flag);
                // The element lies in the run's end row.
                int atEnd = 0;
                for (int k = 0; k < 4; ++k) {
                    const float z = Mid(model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])).z;
                    atEnd += std::fabs((key == 4 ? s.zc + s.halfRun : s.zc - s.halfRun) - z) < 1e-4f;
                }
                EXPECT_EQ(2, atEnd);
            }
        }
        EXPECT_EQ(c.plusFace ? static_cast<int>(NR / 2) : 0, faces[4]);
        EXPECT_EQ(c.minusFace ? static_cast<int>(NR / 2) : 0, faces[5]);
    }

    // A tee that gives no foundation stiffness: the run's modulus over the
    // half run, else the ends would be free; with no modulus it is refused.
    for (const float E : {2.0e11f, 0.0f}) {
        SCOPED_TRACE(E);
        TOrvTroinik tee;
        T0(tee);
        tee.EndMode = 2;
        tee.endSupportStiffness = 0.0f;
        tee.WallMaterial.properties[CMaterialIso::E] = E;
        if (E == 0.0f) {
            EXPECT_THROW(Build(tee), CTextError);
            continue;
        }
        const auto model = Build(tee);
        const float expected = E / SizesOf(tee).halfRun;
        int faces = 0;
        for (const CBaseFE* e : model->elements)
            if (e->winklerList != nullptr)
                for (const int key : {4, 5})
                    if (const auto* face = dynamic_cast<const CWinklerFace*>(e->winklerList->FindRecord(key))) {
                        ++faces;
                        EXPECT_FLOAT_EQ(expected, face->values[0]);
                        EXPECT_FLOAT_EQ(-expected, face->values[2]);
                    }
        EXPECT_GT(faces, 0);
    }
}

TEST(ShellTeeFullModel, TenUnitLoadVariants)
{
    for (const int kind : {0, 2}) {
        for (const bool padded : {false, true}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + (padded ? " padded" : ""));
            TOrvTroinik tee;
            padded ? T1(tee, 0) : T0(tee);
            tee.EndMode = kind;
            tee.ShellSection = 0; // each node keeps both points
            const auto model = Build(tee);
            ASSERT_EQ(10, model->loadVariants.GetCount());
            const int words[10][4] = {{2, 3, 0, 0}, {0, 0, 0, 2}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0},
                                      {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}, {0, 3, 0, 0}};
            for (int v = 0; v < 10; ++v)
                for (int w = 0; w < 4; ++w)
                    EXPECT_EQ(words[v][w], model->loadVariants.GetAt(v)->loadKinds[w]) << v << " " << w;

            const TSizes s = SizesOf(tee);
            const double A1 = Pi * (s.R1 * s.R1 - s.Ri * s.Ri), A2 = Pi * (s.R2 * s.R2 - s.ri * s.ri);
            const double W1 = Pi / 32 * std::pow(2 * s.R1, 3) * (1 - std::pow(s.Ri / s.R1, 4));
            const double W2 = Pi / 32 * std::pow(2 * s.R2, 3) * (1 - std::pow(s.ri / s.R2, 4));
            const float xm = 0.5f * (s.R1 + s.Ri), ym = xm;
            const auto at = [&](float x, float y, float z) {
                const auto found = Nodes(*model, [&](const CVector3D& v) {
                    return std::fabs(v.x - x) < 1e-4f && std::fabs(v.y - y) < 1e-4f && std::fabs(v.z - z) < 1e-4f;
                });
                EXPECT_EQ(1u, found.size()) << x << " " << y << " " << z;
                return found.empty() ? nullptr : found.front();
            };
            const CGridNode* top = at(0, ym, s.halfRun);  // entry 0 of the +z ring
            const CGridNode* side = at(xm, 0, s.halfRun); // entry NR / 4
            const CGridNode* bottom = at(0, -ym, -s.halfRun);
            const float rb = 0.5f * (s.R2 + s.ri);
            const CGridNode* b0 = at(0, s.Lb, rb); // entry 0 of the branch end
            const CGridNode* b2 = at(rb, s.Lb, 0); // entry 2n
            ASSERT_TRUE(top && side && bottom && b0 && b2);
            const CNodeInitialStress none;
            const auto stress = [&](const CGridNode* node, int v) {
                const CNodeInitialStress* found = node->FindStressLoad(v);
                return found != nullptr ? found : &none;
            };
            // 1: end caps.
            EXPECT_NEAR(Pi * s.ri * s.ri / A2, stress(b0, 1)->values[1], 1e-3);
            EXPECT_EQ(5, stress(b0, 1)->codeIndex);
            EXPECT_NEAR(Pi * s.Ri * s.Ri / A1, stress(top, 1)->values[2], 1e-3);
            EXPECT_EQ(4, stress(top, 1)->codeIndex);
            EXPECT_NEAR(kind == 2 ? -Pi * s.Ri * s.Ri / A1 : 0.0, stress(bottom, 1)->values[2], 1e-3);
            // 3: the branch's axial force and the run's reaction.
            EXPECT_NEAR(1 / A2, stress(b0, 3)->values[1], 1e-2);
            EXPECT_NEAR(-0.5 / A1, stress(top, 3)->values[1], 1e-2);
            EXPECT_NEAR(-0.5 * s.halfRun / W1, stress(top, 3)->values[2], 1e-2 * 0.5 * s.halfRun / W1);
            EXPECT_NEAR(kind == 2 ? -0.5 * s.halfRun / W1 : 0.0, stress(bottom, 3)->values[2],
                        1e-2 * 0.5 * s.halfRun / W1);
            // 4, 5, 8 on the +z run end.
            EXPECT_NEAR(1 / A1, stress(top, 4)->values[2], 1e-2);
            EXPECT_NEAR(1 / W1, stress(top, 5)->values[2], 1e-3 / W1);
            EXPECT_NEAR(0.0, stress(side, 5)->values[2], 1e-3 / W1);
            EXPECT_NEAR(-1 / W1, stress(side, 8)->values[2], 1e-3 / W1);
            EXPECT_NEAR(0.0, stress(top, 8)->values[2], 1e-3 / W1);
            // 6, 7 on the branch end, along its axis.
            EXPECT_NEAR(-1 / W2, stress(b0, 6)->values[1], 1e-3 / W2);
            EXPECT_NEAR(0.0, stress(b2, 6)->values[1], 1e-3 / W2);
            EXPECT_NEAR(1 / W2, stress(b2, 7)->values[1], 1e-3 / W2);
            EXPECT_NEAR(0.0, stress(b0, 7)->values[1], 1e-3 / W2);
            // 9, 10: torsion with the flag.
            EXPECT_NEAR(-0.5 / W2, stress(b0, 9)->values[0], 1e-3 / W2);
            EXPECT_EQ(1, stress(b0, 9)->signFlag);
            EXPECT_NEAR(-0.5 / W1, stress(top, 10)->values[0], 1e-3 / W1);
            EXPECT_EQ(1, stress(top, 10)->signFlag);
            EXPECT_EQ(0, stress(top, 5)->signFlag);
            // The -z ring only in 1 and 3, only under kind 2.
            for (int v = 1; v <= 10; ++v)
                if ((v != 1 && v != 3) || kind != 2) {
                    EXPECT_EQ(nullptr, bottom->FindStressLoad(v)) << v;
                }

            // Pressure on every wall but the pad; the pad at T - 1 on both
            // surfaces.
            const float T = tee.ModelLoad.TempT;
            for (CBaseFE* e : model->elements) {
                const bool pad = e->GetMaterial()->GetPosition() == 3 && padded;
                const CFacePressure* p = e->FindFacePressure(1, 1);
                if (pad) {
                    EXPECT_EQ(nullptr, p);
                } else {
                    ASSERT_TRUE(p != nullptr && p->value == 1.0f);
                }
                const float* pair = e->GetOrAddTemperature(2);
                EXPECT_EQ(pad ? T - 1 : T, pair[0]);
                EXPECT_EQ(T - 1, pair[1]);
            }
        }
    }
}

TEST(ShellTeeFullModel, InclinedBranchMomentsLieAlongItsAxisAndSumToZero)
{
    TOrvTroinik tee;
    T0a(tee);
    tee.ShellSection = 0;
    const auto model = Build(tee);
    const TSizes s = SizesOf(tee);
    const CVector3D ez = Axis(30.0f);
    EXPECT_NEAR(0.1625 * std::tan(Pi / 6), s.zc, 1e-6);
    const auto ring = Nodes(*model, [&](const CVector3D& v) { return std::fabs(DotProduct(v, ez) - s.Lb) < 1e-4f; });
    ASSERT_EQ(96u, ring.size());
    for (const int v : {1, 3, 6, 7}) {
        double sum[3] = {0, 0, 0};
        double peak = 0;
        for (const CGridNode* node : ring) {
            const CNodeInitialStress* r = node->FindStressLoad(v);
            ASSERT_NE(nullptr, r);
            const CVector3D d(static_cast<float>(r->values[0]), static_cast<float>(r->values[1]),
                              static_cast<float>(r->values[2]));
            // Along the axis.
            EXPECT_NEAR(0.0, (d - ez * DotProduct(d, ez)).Length(), 1e-3 * (d.Length() + 1)) << v;
            for (int k = 0; k < 3; ++k)
                sum[k] += r->values[k];
            peak = std::max(peak, static_cast<double>(d.Length()));
        }
        if (v == 6 || v == 7) {
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(0.0, sum[k], 1e-4 * peak * ring.size()) << v << " " << k;
        }
    }
}

TEST(ShellTeeFullModel, RefusesWhatItCannotMeshAndLeavesTheTee)
{
    const char* WideInclinedRefusal =
        "Тройник: у наклонного ответвления наружный и внутренний диаметры должны быть не больше 0,9 тех же "
        "диаметров магистрали";
    struct Case {
        const char* name;
        void (*change)(TOrvTroinik&);
        const char* says = "Тройник";
    };
    const Case cases[] = {
        {"forged", [](TOrvTroinik& t) { t.TeeType = 3; }},
        {"negative sub-kind", [](TOrvTroinik& t) { t.TeeType = -1; }},
        {"support kind 3", [](TOrvTroinik& t) { t.EndMode = 3; }},
        {"inclined drawn", [](TOrvTroinik& t) { T2(t), t.BranchSkewAngle = 20.0f; }},
        {"steep", [](TOrvTroinik& t) { t.BranchSkewAngle = 76.0f; },
         "угол наклона ответвления должен быть не больше 75 градусов"},
        {"steep padded toward -z", [](TOrvTroinik& t) { T1s75(t), t.BranchSkewAngle = -76.0f; },
         "угол наклона ответвления должен быть не больше 75 градусов"},
        {"padded toward +z past 60", [](TOrvTroinik& t) { T1s75(t), t.BranchSkewAngle = 61.0f; },
         "ответвление может быть наклонено к оси Z не больше чем на 60 градусов"},
        {"branch wider", [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.4f; }},
        {"inclined as wide as the run", [](TOrvTroinik& t) { T0a(t), t.BranchOuterDiameter = 0.325f, t.BranchWallThickness = 0.013f; },
         WideInclinedRefusal},
        {"inclined, outside too wide, bore narrow", [](TOrvTroinik& t) { t.BranchSkewAngle = 10.0f, t.BranchOuterDiameter = 0.325f, t.BranchWallThickness = 0.028f; },
         WideInclinedRefusal},
        {"inclined, bore too wide", [](TOrvTroinik& t) { t.BranchSkewAngle = 50.0f, t.RunWallThickness = 0.03f, t.BranchOuterDiameter = 0.28f; },
         WideInclinedRefusal},
        {"inclined padded toward -z, 0.95", [](TOrvTroinik& t) { T1s75(t), t.BranchSkewAngle = -65.0f, t.BranchOuterDiameter = 0.95f * 0.325f; },
         WideInclinedRefusal},
        {"short run", [](TOrvTroinik& t) { t.TeeExtraValue1 = 0.2f; }},
        {"projection outside the bore", [](TOrvTroinik& t) { t.BranchOptionFlag = 1, t.BranchOptionLength = 0.0f; }},
        {"projecting drawn", [](TOrvTroinik& t) { T2(t), t.BranchOptionFlag = 1, t.BranchOptionLength = 0.06f; },
         "у штампованного тройника ответвление не может выступать внутрь магистрали"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrvTroinik tee;
        T0(tee);
        c.change(tee);
        tee.FullLoading = 0;
        try {
            Build(tee);
            ADD_FAILURE() << "built";
        } catch (const CTextError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.says)) << e.what();
        }
        EXPECT_EQ(0, tee.FullLoading);
    }
}

// The projection: its end ring inside the bore, its wall facing the way
// the branch's does (sound with both surfaces given), and, wetted on both
// faces, no pressure and the fluid's temperature on both.
TEST(ShellTeeFullModel, ProjectingBranchReachesIntoTheBore)
{
    for (const std::uint8_t sections : {std::uint8_t(1), std::uint8_t(0)})
        for (const float projection : {0.06f, 0.12f}) {
            SCOPED_TRACE(std::to_string(projection) + " sections " + std::to_string(sections));
            TOrvTroinik tee;
            T0(tee);
            tee.ShellSection = sections;
            tee.BranchOptionFlag = 1;
            tee.BranchOptionLength = projection;
            const auto model = Build(tee);
            const TSizes s = SizesOf(tee);
            const TMeshReport r = CheckMesh(*model);
            EXPECT_GT(r.minJacobian, 0.0);
            EXPECT_EQ(0, r.coincident);
            EXPECT_EQ(0, r.unused);
            // The projection's end ring: 8n nodes at Ri - projection on the
            // axis, inside the bore.
            const float h = 0.1625f - 0.013f - projection;
            const auto ring = Nodes(*model, [&](const CVector3D& v) { return std::fabs(v.y - h) < 1e-4f && std::hypot(v.x, v.z) < 0.11f; });
            EXPECT_EQ(96u, ring.size());
            // A long projection is graded over the decay length down to a ring
            // that far below the junction's lowest point, then straight.
            const float hD = std::sqrt(0.1625f * 0.1625f - 0.1095f * 0.1095f) - 2.5f * std::sqrt(0.1095f * 0.007f);
            const auto decay = Nodes(*model, [&](const CVector3D& v) { return std::fabs(v.y - hD) < 1e-4f && std::hypot(v.x, v.z) < 0.11f; });
            EXPECT_EQ(projection > 0.1f ? 96u : 0u, decay.size());
            // The junction ring is the only edge three walls share.
            EXPECT_GT(r.overSharedEdges, 0);
            // The projection's shells, of the branch material, lie inside
            // the branch cylinder, below the junction's mid point at their
            // angle and above the run's bottom.
            const float T = tee.ModelLoad.TempT;
            int projecting = 0, pressed = 0;
            for (CBaseFE* e : model->elements) {
                CVector3D c(0, 0, 0);
                bool inside = true;
                for (int k = 0; k < 4; ++k) {
                    const CVector3D v = Mid(model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)]));
                    inside = inside && std::hypot(v.x, v.z) < s.R2 + 1e-4f;
                    c = c + v * 0.25f;
                }
                const double sn = std::sin(std::atan2(c.x, c.z));
                const double yJ = 0.5 * (std::sqrt(s.Ri * s.Ri - std::pow(s.ri * sn, 2)) +
                                         std::sqrt(s.R1 * s.R1 - std::pow(s.R2 * sn, 2)));
                const float* pair = e->GetOrAddTemperature(2);
                if (e->GetMaterial()->GetPosition() == 2 && inside && c.y > 0.0f && c.y < yJ) {
                    ++projecting;
                    EXPECT_EQ(nullptr, e->FindFacePressure(1, 1)) << e->GetPosition();
                    EXPECT_EQ(T, pair[0]);
                    EXPECT_EQ(T, pair[1]);
                } else {
                    pressed += e->FindFacePressure(1, 1) != nullptr;
                    EXPECT_EQ(T - 1, pair[1]);
                }
            }
            EXPECT_GT(projecting, 0);
            EXPECT_EQ(model->elements.GetCount() - projecting, pressed);
        }
}
