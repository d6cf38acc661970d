// The whole solid tee: the zones' layer and node counts on tee A in both
// element orders, the transition ring, materials, pressures and zone codes
// by zone, the fans, the placement of a turned tee, the stiffened end
// layers, and every sub-kind through the mesh checker and gmsh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "AlternativeTeeFrame.h"
#include "BaseFE.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "TeeParameterSets.h"
#include "TeeSolidModel.h"
#include "TextError.h"

namespace {
TTeePtr Solid(TTeePtr tee, int mode)
{
    tee->ModelForm = mode;
    return tee;
}

std::unique_ptr<CGridModel> Whole(TOrvTroinik& tee)
{
    std::unique_ptr<CGridModel> model(tee.BuildAlternativeModel());
    EXPECT_NE(model, nullptr);
    return model;
}

// The nodes made from `from` on that lie on row j's developed segment from
// the run zone's start ring to the outline at a radius, by their distance
// along it, with both ends.
std::vector<double> DevelopedRowNodes(const TTeeSolidBuilder& b, const CGridModel& m, int from, int j, int column,
                                      double radius)
{
    // The arc from the top line, towards +x: a patch wider than a half
    // turn reaches below the run's side lines.
    struct TFlat {
        double z, u;
    };
    const auto flat = [&](const CVector3D& p) { return TFlat{p.z, radius * std::atan2(double(p.x), double(p.y))}; };
    const TFlat p0 = flat(b.runZoneStartRing.At(j, column)->coords);
    const TFlat p1 = flat(b.outlineRing.At(j, column)->coords);
    const double length = std::hypot(p1.z - p0.z, p1.u - p0.u);
    const double dz = (p1.z - p0.z) / length, du = (p1.u - p0.u) / length;
    std::vector<double> at{0.0, length};
    for (int i = from; i < m.nodes.GetCount(); ++i) {
        const CVector3D& p = m.nodes.GetAt(i)->coords;
        if (std::fabs(std::hypot(double(p.x), double(p.y)) - radius) > 1e-6)
            continue;
        const TFlat f = flat(p);
        const double along = (f.z - p0.z) * dz + (f.u - p0.u) * du;
        if (std::fabs((f.z - p0.z) * du - (f.u - p0.u) * dz) < 1e-6 && along > 1e-7 && along < length - 1e-7)
            at.push_back(along);
    }
    std::sort(at.begin(), at.end());
    return at;
}

// Every boundary face of a hexahedral model built as columns of
// MeshWallCount solids: one bore face and one outer face per column, and
// the wall sections of the three pipe ends.
int ExpectedBoundary(int solids, int walls, int branchSection, int runSection)
{
    return 2 * solids / walls + branchSection + 2 * runSection;
}
} // namespace

TEST(TeeSolidBuild, TeeAZonesAndCountsInBothOrders)
{
    struct Case {
        int mode, nodes;
    } cases[] = {{1, 28607}, {2, 35804}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TTeePtr tee = Solid(TeeA(), c.mode);
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        b.BuildJunction();
        const int before = b.Model().nodes.GetCount();
        b.BuildTransition();
        // The transition ring at Rr + 2.5 sqrt(Rb tb) up the square branch.
        EXPECT_EQ(b.Model().nodes.GetCount() - before, c.mode == 2 ? 528 : 384);
        for (int j = 0; j < b.M(); ++j)
            for (int i = 0; i <= b.K(); i += c.mode == 2 && j % 2 != 0 ? 2 : 1)
                ASSERT_NEAR(b.branchZoneEndRing.At(j, i)->coords.y, 0.2317143f, 2e-6f) << j << " " << i;
        EXPECT_EQ(b.branchStartRing.At(5, 1), b.intersectionRing.At(5, 1));
        EXPECT_EQ(b.runZoneStartRing.At(5, 1), b.intersectionRing.At(5, 1));
        b.BuildGradedBranch();
        b.BuildStraightBranch();
        b.BuildGradedRun();
        b.BuildLowerWall();
        b.BuildRunEnds();
        EXPECT_EQ(b.BranchLayers(), 13);
        EXPECT_EQ(b.StraightLayers(), 13);
        EXPECT_EQ(b.RunLayers(), 12);
        EXPECT_EQ(b.ArcLayers(), 6);
        EXPECT_EQ(b.EndRows(), 49);
        EXPECT_EQ(b.EndLayers(0), 8);
        EXPECT_EQ(b.EndLayers(1), 8);
        // The last graded layer of a row closes the row exactly on the
        // outline; the lower wall's arc count comes from row N's last step.
        const CGridModel& m = b.Model();
        EXPECT_EQ(m.elements.GetCount(), 7056);
        b.BuildEndBeams();
        b.Place();
        EXPECT_EQ(m.nodes.GetCount(), c.nodes);
        ASSERT_EQ(m.elements.GetCount(), 7056 + 96);
        for (int e = 1; e <= 7056; ++e) {
            const CBaseFE* element = m.GetElement(e);
            ASSERT_EQ(element->GetNodeCount(), c.mode == 2 ? 20 : 16) << e;
            if (c.mode == 2) {
                ASSERT_NE(dynamic_cast<const CIPFE_20_6*>(element), nullptr) << e;
            } else {
                ASSERT_NE(dynamic_cast<const CIPFE_16_6*>(element), nullptr) << e;
            }
        }
        const TMeshReport r = CheckMesh(m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.coincident, 0);
        EXPECT_EQ(r.overShared, 0);
        EXPECT_EQ(r.unused, 0); // the end centres hold their fans
        EXPECT_EQ(r.openEdges, 0);
        EXPECT_EQ(r.boundaryFaces, ExpectedBoundary(7056, 3, 144, 72));
    }
}

TEST(TeeSolidBuild, MaterialsPressuresAndCodesByZone)
{
    TTeePtr tee = Solid(TeeA(), 2);
    TTeeSolidBuilder b(*tee);
    std::unique_ptr<CGridModel> owned(b.Build());
    const CGridModel& m = *owned;
    const TAlternativeTeeFrame& f = b.Frame();
    ASSERT_EQ(m.elements.GetCount(), 7152);
    auto quadrant = [](int r) { return r < 24 ? 1 : r < 48 ? 2 : r < 72 ? 3 : 4; };
    // The branch, graded then straight: 144 solids a layer, rows outer.
    for (int e = 1; e <= 3744; ++e) {
        const CBaseFE* element = m.GetElement(e);
        const int pos = (e - 1) % 144, r = pos / 3 * 2, c = pos % 3;
        ASSERT_EQ(element->GetMaterial(), f.branchMaterial) << e;
        const CFacePressure* p = element->FindFacePressure(1, 1);
        ASSERT_EQ(p != nullptr, c == 0) << e;
        if (p != nullptr) {
            EXPECT_EQ(p->value, 1.0f);
        }
        EXPECT_EQ(element->GetFlags(), quadrant(r)) << e;
    }
    // The run patch and the lower wall: the run's material, the bore loaded.
    for (int e = 3745; e <= 3744 + 1728 + 432; ++e) {
        const CBaseFE* element = m.GetElement(e);
        ASSERT_EQ(element->GetMaterial(), f.runMaterial) << e;
        ASSERT_EQ(element->FindFacePressure(1, 1) != nullptr, (e - 1) % 3 == 0) << e;
        ASSERT_GE(element->GetFlags(), 1);
    }
    // The lower wall's codes: the Zt half first, the +x side first.
    for (int layer = 0; layer < 12; ++layer)
        for (int pos = 0; pos < 36; ++pos) {
            const int e = 3744 + 1728 + 1 + layer * 36 + pos, r = pos / 3 * 2;
            const int want = layer < 6 ? (r < 12 ? 1 : 2) : (r < 12 ? 4 : 3);
            ASSERT_EQ(m.GetElement(e)->GetFlags(), want) << e;
        }
    // The run ends: no load, no code.
    for (int e = 5905; e <= 7056; ++e) {
        const CBaseFE* element = m.GetElement(e);
        ASSERT_EQ(element->GetMaterial(), f.runMaterial) << e;
        ASSERT_EQ(element->FindFacePressure(1, 1), nullptr) << e;
        ASSERT_EQ(element->GetFlags(), 0) << e;
    }
    // The fans: 48 spokes at the branch end, 24 at each run end, each from
    // the end centre to a bore node of an even row.
    for (int k = 0; k < 96; ++k) {
        const CBaseFE* beam = m.GetElement(7057 + k);
        ASSERT_TRUE(beam->IsBeam());
        const int centre = k < 48 ? 1 : k < 72 ? 2 : 3;
        EXPECT_EQ(beam->nodeNumbers[0], centre);
        EXPECT_EQ(beam->GetMaterial(), k < 48 ? f.branchBeamMaterial : f.runBeamMaterial);
        const int want = k < 48 ? 1 + k / 12 : k < 72 ? (k - 48 < 12 ? 1 : 4) : (k - 72 < 12 ? 2 : 3);
        EXPECT_EQ(beam->GetFlags(), want) << k;
        const CGridNode* ring = m.GetNode(beam->nodeNumbers[1]);
        const CVector3D p = ring->coords;
        if (k < 48) {
            EXPECT_NEAR(p.y, 0.5f, 1e-5f);
            EXPECT_NEAR(std::hypot(p.x, p.z), 0.1025f, 2e-5f);
        } else {
            EXPECT_NEAR(p.z, k < 72 ? 0.5f : -0.5f, 1e-5f);
            EXPECT_NEAR(std::hypot(p.x, p.y), 0.1495f, 2e-5f);
        }
    }
}

TEST(TeeSolidBuild, TurnedTeeAndStiffEndLayers)
{
    TTeePtr plain = Solid(TeeA(), 1);
    TTeePtr turned = Solid(TurnedTee(), 1);
    TTeePtr stiff = Solid(TeeA(), 1);
    stiff->StiffenedEnds = 1;
    std::unique_ptr<CGridModel> a = Whole(*plain), t = Whole(*turned);
    TTeeSolidBuilder sb(*stiff);
    std::unique_ptr<CGridModel> s(sb.Build());
    ASSERT_TRUE(a && t && s);
    // The run along x and the branch along z: (x, y, z) goes to (z, x, y).
    ASSERT_EQ(a->nodes.GetCount(), t->nodes.GetCount());
    for (int n = 1; n <= a->nodes.GetCount(); ++n) {
        const CVector3D p = a->GetNode(n)->coords, q = t->GetNode(n)->coords;
        ASSERT_NEAR(q.x, p.z, 1e-5f) << n;
        ASSERT_NEAR(q.y, p.x, 1e-5f) << n;
        ASSERT_NEAR(q.z, p.y, 1e-5f) << n;
    }
    EXPECT_NEAR(t->GetNode(1)->coords.z, 0.5f, 1e-6f);
    EXPECT_NEAR(t->GetNode(2)->coords.x, 0.5f, 1e-6f);
    // The same mesh; only the last layer of each pipe end changes material.
    ASSERT_EQ(a->elements.GetCount(), s->elements.GetCount());
    ASSERT_EQ(a->nodes.GetCount(), s->nodes.GetCount());
    auto last = [](int e) {
        return (e > 3744 - 144 && e <= 3744) || (e > 6480 - 72 && e <= 6480) || (e > 7056 - 72 && e <= 7056);
    };
    const TAlternativeTeeFrame& f = sb.Frame();
    for (int e = 1; e <= 7056; ++e) {
        const CMaterial* material = s->GetElement(e)->GetMaterial();
        if (last(e)) {
            ASSERT_EQ(material, e <= 3744 ? f.branchStiffMaterial : f.runStiffMaterial) << e;
        } else {
            ASSERT_TRUE(material == f.runMaterial || material == f.branchMaterial) << e;
        }
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(s->GetElement(e)->nodeNumbers[static_cast<std::size_t>(k)],
                      a->GetElement(e)->nodeNumbers[static_cast<std::size_t>(k)]);
    }
}

TEST(TeeSolidBuild, EverySubKindPassesTheChecker)
{
    struct Case {
        TTeePtr (*make)();
        int mode, tied;
        bool coincident; // an untied pad lies on the run face
    } cases[] = {
        {StampedTeeA, 2, 0, false}, {StampedTeeA, 1, 0, false}, {EqualStampedTee, 2, 0, false},
        {EqualStampedTee, 1, 0, false}, {PaddedTeeA, 2, 1, false}, {PaddedTeeA, 1, 0, true},
        {ObliqueTee, 2, 0, false}, {DefaultTee, 1, 0, false},
        {[] {
             TTeePtr t = ObliqueTee();
             t->TeeType = 2;
             t->NeckRadius = 0.02f;
             return t;
         },
         2, 0, false},
        {[] {
             TTeePtr t = ObliqueTee();
             t->TeeType = 1;
             return t;
         },
         1, 1, false},
    };
    for (const Case& c : cases) {
        TTeePtr tee = Solid(c.make(), c.mode);
        tee->ReinforcementOption = c.tied;
        SCOPED_TRACE(testing::Message() << tee->TeeType << " " << c.mode << " " << c.tied);
        const auto model = Whole(*tee);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(tee->GenericResults, 1);
        const TMeshReport r = CheckMesh(*model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.overShared, 0);
        EXPECT_EQ(r.unused, 0);
        // An untied pad's underside lies on the run face and meets it along
        // the pad's inner edge, where four free faces share each edge.
        if (!c.coincident) {
            EXPECT_EQ(r.coincident, 0);
            EXPECT_EQ(r.openEdges, 0);
        } else {
            EXPECT_GT(r.coincident, 0);
        }
        // The run end fans reach rings at the run's ends.
        const float half = 0.5f * TeeRunLength(*tee);
        for (const CBaseFE* e : model->elements)
            if (e->IsBeam() && e->nodeNumbers[0] > 1) {
                const float z = model->GetNode(e->nodeNumbers[1])->coords.z;
                const float zc = model->GetNode(e->nodeNumbers[0])->coords.z;
                ASSERT_NEAR(z, zc, 1e-5f);
                ASSERT_NEAR(std::fabs(zc - model->GetNode(2)->coords.z + half), half, 1e-4f);
            }
    }
}

TEST(TeeSolidBuild, EndClosuresAndLengths)
{
    // Caps alone would leave the end centres hanging free: fans are made.
    for (const int closure : {0, 1, 2}) {
        TTeePtr tee = Solid(TeeA(), 1);
        tee->EndMode = closure;
        const auto model = Whole(*tee);
        ASSERT_NE(model, nullptr);
        int beams = 0;
        for (const CBaseFE* e : model->elements)
            beams += e->IsBeam() ? 1 : 0;
        EXPECT_EQ(beams, 96) << closure;
        EXPECT_EQ(CheckMesh(*model).unused, 0) << closure;
    }
    // Lengths 0 ask for the automatic ones, which always leave run end
    // layers; a run too short for the patch is refused and the tee kept.
    TTeePtr automatic = Solid(DefaultTee(), 2);
    TTeeSolidBuilder b(*automatic);
    std::unique_ptr<CGridModel> model(b.Build());
    EXPECT_GT(b.EndLayers(0), 0);
    EXPECT_GT(b.EndLayers(1), 0);
    EXPECT_NEAR(model->GetNode(2)->coords.z, 0.5f * TeeRunLength(*automatic), 1e-6f);
    TTeePtr shortRun = Solid(TeeA(), 2);
    shortRun->TeeExtraValue1 = 0.4f;
    EXPECT_THROW(shortRun->BuildAlternativeModel(), CTextError);
    EXPECT_EQ(shortRun->GenericResults, 0);
}

TEST(TeeSolidBuild, GmshReadsTheWholeModels)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-whole-tee-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        TTeePtr (*make)();
        int mode;
    } cases[] = {{TeeA, 2}, {TeeA, 1}, {EqualStampedTee, 2}, {PaddedTeeA, 1}};
    for (const Case& c : cases) {
        TTeePtr tee = Solid(c.make(), c.mode);
        tee->ReinforcementOption = 1; // gmsh refuses the untied pad's coincident nodes
        const auto model = Whole(*tee);
        ASSERT_NE(model, nullptr);
        double minJ = 0.0;
        std::string log;
        SCOPED_TRACE(testing::Message() << tee->TeeType << " " << c.mode);
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_NE(std::string::npos, log.find(std::to_string(model->elements.GetCount()) + " elements")) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    std::filesystem::remove_all(dir);
}

// The graded run zone of the welded tee: every row runs straight in
// developed coordinates from the run zone's start ring to the outline, its
// steps starting at 0.1 sqrt(tr Rr) outside and 0.1 sqrt(tr Rri) inside and
// growing by the row's own ratio; the count comes from row N's diagonal.
TEST(TeeSolidBuild, GradedRunRowsAreStraightDevelopedLines)
{
    constexpr double HalfPi = 1.5707963267948966;
    TTeePtr tee = Solid(TeeA(), 1);
    TTeeSolidBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    b.BuildJunction();
    b.BuildTransition();
    b.BuildGradedBranch();
    b.BuildStraightBranch();
    const int before = b.Model().nodes.GetCount();
    b.BuildGradedRun();
    const CGridModel& m = b.Model();
    const double Rr = 0.1625, tr = 0.013, Rri = Rr - tr;
    struct TFlat {
        double z, u;
    };
    const auto flat = [](double a, const CVector3D& p) {
        return TFlat{p.z, a * (HalfPi - std::atan2(double(p.y), double(p.x)))};
    };
    const int N = b.N(), K = b.K();
    const double a = 0.1 * std::sqrt(tr * Rr), aIn = 0.1 * std::sqrt(tr * Rri);
    const TFlat d0 = flat(Rr, b.runZoneStartRing.At(N, K)->coords), d1 = flat(Rr, b.outlineRing.At(N, K)->coords);
    const double D = std::hypot(d1.z - d0.z, d1.u - d0.u), e = 2.0 * b.Theta() * Rr / N;
    const int n = static_cast<int>(std::trunc(std::log(e / a) / std::log((D - a) / (D - e)))) + 1;
    ASSERT_EQ(n, b.RunLayers());
    // The new nodes of a row on a surface, by their distance along the row.
    const auto row = [&](int j, int column, double radius) {
        return DevelopedRowNodes(b, m, before, j, column, radius);
    };
    for (int j = 1; j < 8 * N; j += 2) {
        for (const auto& [column, radius, first] :
             {std::tuple<int, double, double>{0, Rri, aIn}, std::tuple<int, double, double>{K, Rr, a}}) {
            const std::string what = "row " + std::to_string(j) + (column == 0 ? " inside" : " outside");
            const std::vector<double> at = row(j, column, radius);
            ASSERT_EQ(at.size(), std::size_t(n + 1)) << what;
            EXPECT_NEAR(at[1] - at[0], first, 2e-6) << what;
            const double ratio = (at[2] - at[1]) / (at[1] - at[0]);
            for (int k = 2; k < n - 1; ++k)
                EXPECT_NEAR((at[std::size_t(k) + 1] - at[std::size_t(k)]) / (at[std::size_t(k)] - at[std::size_t(k) - 1]),
                            ratio, 1e-3)
                    << what << " step " << k;
        }
    }
}

// The lower run wall: an even count of at least two arc layers from the
// corner row's inner step, the arc round the bottom in equal inner steps
// from the outline's +Theta side to its -Theta side at both ends of the
// patch, the outer nodes on the inner nodes' radial lines.
TEST(TeeSolidBuild, LowerRunWallArcInEqualSteps)
{
    constexpr double Pi = 3.141592653589793;
    TTeePtr tee = Solid(TeeA(), 1);
    TTeeSolidBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    b.BuildJunction();
    b.BuildTransition();
    b.BuildGradedBranch();
    b.BuildStraightBranch();
    b.BuildGradedRun();
    const double Rr = 0.1625, Rri = Rr - 0.013, theta = b.Theta();
    const int N = b.N(), K = b.K();
    const double h = b.StepInnerAt(N);
    int C = static_cast<int>(std::trunc(Rri * (Pi - theta) / h));
    C = C < 2 ? 2 : C % 2 != 0 ? C + 1 : C;
    b.BuildLowerWall();
    ASSERT_EQ(C, b.ArcLayers());
    const double step = (Pi - theta) * 2.0 * Rri / (2.0 * C) / 2.0; // half a layer, mid rows between
    const double zt = b.outlineRing.At(0, 0)->coords.z, zb = b.outlineRing.At(4 * N, 0)->coords.z;
    for (const auto& [ring, z] : {std::pair<const CNodeGrid*, double>{&b.runTopRing, zt}, {&b.runBottomRing, zb}}) {
        for (int k = 0; k <= 4 * C; ++k) {
            const double angle = Pi / 2 - theta - k * step / Rri;
            const CVector3D& in = ring->At(N + k, 0)->coords;
            const CVector3D& out = ring->At(N + k, K)->coords;
            EXPECT_NEAR(in.x, Rri * std::cos(angle), 3e-6) << "row " << N + k;
            EXPECT_NEAR(in.y, Rri * std::sin(angle), 3e-6) << "row " << N + k;
            EXPECT_NEAR(in.z, z, 3e-6) << "row " << N + k;
            EXPECT_NEAR(out.x, Rr * std::cos(angle), 3e-6) << "row " << N + k;
            EXPECT_NEAR(out.y, Rr * std::sin(angle), 3e-6) << "row " << N + k;
        }
        // The arc ends on the outline's other side.
        EXPECT_EQ(ring->At(N + 4 * C, 0), ring == &b.runTopRing ? b.outlineRing.At(7 * N, 0) : b.outlineRing.At(5 * N, 0));
    }
}

// The square branch of the welded tee: every row up the branch axis graded
// from 0.1 sqrt(Rb tb) outside (0.1 sqrt(Rbi tb) inside) over thirteen
// layers to the transition ring, then in equal layers about as long as the
// last graded one at the flank to the branch end.
TEST(TeeSolidBuild, BranchRowsGradedThenEven)
{
    constexpr double Pi = 3.141592653589793;
    TTeePtr tee = Solid(TeeA(), 1);
    TTeeSolidBuilder b(*tee);
    std::unique_ptr<CGridModel> model(b.Build());
    ASSERT_NE(nullptr, model);
    const double Rb = 0.1095, tb = 0.007, Rbi = Rb - tb, h = 0.2317143, end = 0.5;
    const int N = b.N();
    const double L = 2.5 * std::sqrt(Rb * tb), a = 0.1 * std::sqrt(Rb * tb), q = 1.1;
    const int n = static_cast<int>(std::trunc(std::log(((q - 1) * L + a) / (q * a)) / std::log(q))) + 1;
    ASSERT_EQ(13, n);
    // The heights of the nodes of row j at radius rho about the branch axis
    // (before the placement, which leaves the square tee as it is).
    const auto heights = [&](int j, double rho) {
        const double phi = j * (Pi / 2.0) / (2.0 * N);
        std::vector<double> y;
        for (const CGridNode* node : model->nodes) {
            const CVector3D& p = node->coords;
            if (std::fabs(p.x - rho * std::sin(phi)) < 1e-6 && std::fabs(p.z - rho * std::cos(phi)) < 1e-6 && p.y > 0.1)
                y.push_back(p.y);
        }
        std::sort(y.begin(), y.end());
        return y;
    };
    const std::vector<double> flank = heights(2 * N + 1, Rbi);
    ASSERT_GT(flank.size(), std::size_t(n + 1));
    const double l = flank[std::size_t(n)] - flank[std::size_t(n) - 1];
    const int even = static_cast<int>(std::trunc((end - h) / l + 0.5)) + 1;
    for (int j : {1, 7, 2 * N + 1, 5 * N + 3}) {
        for (const double rho : {Rb, Rbi}) {
            const std::string what = "row " + std::to_string(j) + (rho == Rb ? " outside" : " inside");
            const std::vector<double> y = heights(j, rho);
            ASSERT_EQ(y.size(), std::size_t(n + even + 1)) << what;
            EXPECT_NEAR(y[1] - y[0], 0.1 * std::sqrt(rho * tb), 2e-6) << what;
            const double ratio = (y[2] - y[1]) / (y[1] - y[0]);
            for (int k = 2; k < n; ++k)
                EXPECT_NEAR((y[std::size_t(k) + 1] - y[std::size_t(k)]) / (y[std::size_t(k)] - y[std::size_t(k) - 1]),
                            ratio, 1e-3)
                    << what << " layer " << k;
            EXPECT_NEAR(y[std::size_t(n)], h, 2e-6) << what;
            for (std::size_t k = std::size_t(n) + 1; k < y.size(); ++k)
                EXPECT_NEAR(y[k] - y[k - 1], (end - h) / even, 2e-6) << what << " even layer " << k;
            EXPECT_NEAR(y.back(), end, 2e-6) << what;
        }
    }
}

// The run end zones: each end ring plane at the run end with its rows in
// equal angles, and m + 1 equal layers of about two ring steps along the
// top line from the patch's edge, mid nodes half-way.
TEST(TeeSolidBuild, RunEndRingsAndTheirEqualLayers)
{
    constexpr double Pi = 3.141592653589793;
    TTeePtr tee = Solid(TeeA(), 1);
    TTeeSolidBuilder b(*tee);
    std::unique_ptr<CGridModel> model(b.Build());
    ASSERT_NE(nullptr, model);
    const double Rr = 0.1625, Rri = Rr - 0.013;
    const int Mr = b.EndRows(), K = b.K();
    for (const auto& [ring, zE] : {std::pair<const CNodeGrid*, double>{&b.runTopEndRing, 0.5}, {&b.runBottomEndRing, -0.5}}) {
        for (int i = 0; i + 1 < Mr; ++i) {
            const double phi = Pi / 2 - 2 * Pi * i / (Mr - 1);
            const CVector3D& in = ring->At(i, 0)->coords;
            const CVector3D& out = ring->At(i, K)->coords;
            EXPECT_NEAR(in.x, Rri * std::cos(phi), 3e-6) << i;
            EXPECT_NEAR(in.y, Rri * std::sin(phi), 3e-6) << i;
            EXPECT_NEAR(in.z, zE, 3e-6) << i;
            EXPECT_NEAR(out.x, Rr * std::cos(phi), 3e-6) << i;
            EXPECT_NEAR(out.y, Rr * std::sin(phi), 3e-6) << i;
        }
        EXPECT_EQ(ring->At(Mr - 1, 0), ring->At(0, 0));
    }
    const double a = 2 * Pi * Rri / (Mr - 1), zt = b.outlineRing.At(0, 0)->coords.z, D = 0.5 - zt;
    const int m = static_cast<int>(std::trunc(float(D) / float(2 * a) + 0.5f));
    std::vector<double> z;
    for (const CGridNode* node : model->nodes) {
        const CVector3D& p = node->coords;
        if (std::fabs(p.x) < 1e-7 && std::fabs(p.y - Rri) < 1e-6 && p.z > zt - 1e-6)
            z.push_back(p.z);
    }
    std::sort(z.begin(), z.end());
    ASSERT_EQ(z.size(), std::size_t(2 * (m + 1) + 1));
    for (std::size_t k = 1; k < z.size(); ++k)
        EXPECT_NEAR(z[k] - z[k - 1], D / (m + 1) / 2, 2e-6) << k;
}

// The branch of an oblique and of a stamped tee: each row's nodes on the
// branch cylinder, measured along the branch axis, grade from the first
// step (the knuckle's element length for a stamped tee) in the ratio whose
// n steps sum to the row's rise in y, the last layer ending on the graded
// zone's end ring (longer when the branch is oblique), and go on in equal
// layers to the branch end.
TEST(TeeSolidBuild, ObliqueAndStampedBranchesGradeAlongTheirAxis)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        const char* name;
        TTeePtr (*make)();
        int subKind, mode, layers;
    } cases[] = {{"oblique welded", ObliqueTee, 0, 1, 13},
                 {"stamped", TeeA, 2, 2, 6},
                 {"oblique stamped", ObliqueTee, 2, 1, 6}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTeePtr tee = Solid(c.make(), c.mode);
        tee->TeeType = c.subKind;
        tee->NeckRadius = 0.02f;
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        b.BuildJunction();
        b.BuildTransition();
        b.BuildGradedBranch();
        b.BuildStraightBranch();
        const CGridModel& m = b.Model();
        const double Rr = 0.1625, Rri = Rr - 0.013, Rb = 0.1095, tb = 0.007, Rbi = Rb - tb, k = 0.02, end = 0.5;
        const double by = tee->BranchDirection.v[1], bz = tee->BranchDirection.v[2];
        const double beta = std::asin(bz / std::sqrt(by * by + bz * bz));
        const CVector3D ez(0.0f, float(std::cos(beta)), float(std::sin(beta)));
        const CVector3D ex(0.0f, float(-std::sin(beta)), float(std::cos(beta))), ey(1.0f, 0.0f, 0.0f);
        const bool stamped = c.subKind == 2;
        const double S = 2.5 * std::sqrt(Rb * tb);
        const double h2 = stamped ? S + Rb * std::fabs(std::tan(beta)) + (k + Rri) / std::cos(beta)
                                  : Rr / std::cos(beta) + Rb * std::fabs(std::tan(beta)) + S;
        const double q = 1.1, a = stamped ? k * Pi / 8 : 0.1 * std::sqrt(Rb * tb);
        const int n = static_cast<int>(std::trunc(std::log(((q - 1) * S + a) / (q * a)) / std::log(q))) + 1;
        ASSERT_EQ(n, c.layers);
        ASSERT_EQ(n, b.BranchLayers());
        const int N = b.N();
        // The heights along the axis of the nodes of row j at rho from it,
        // from the branch's start on.
        const auto heights = [&](int j, double rho) {
            const double phi = j * (Pi / 2.0) / (2.0 * N);
            const CVector3D off = ex * float(rho * std::cos(phi)) + ey * float(rho * std::sin(phi));
            const CVector3D start = b.branchStartRing.At(j, rho == Rb ? b.K() : 0)->coords;
            const double h0 = start.x * ez.x + start.y * ez.y + start.z * ez.z;
            std::vector<double> h;
            for (const CGridNode* node : m.nodes) {
                const CVector3D& p = node->coords;
                const double along = p.x * ez.x + p.y * ez.y + p.z * ez.z;
                if (along > h0 - 1e-6 && (p - ez * float(along) - off).Length() < 2e-6f)
                    h.push_back(along);
            }
            std::sort(h.begin(), h.end());
            if (j % 2 != 0)
                return h;
            // An even row also holds the mid nodes, half-way between.
            std::vector<double> corners;
            for (std::size_t i = 0; i < h.size(); i += 2) {
                if (i + 2 < h.size()) {
                    EXPECT_NEAR(h[i + 1], 0.5 * (h[i] + h[i + 2]), 2e-6) << "row " << j << " mid node " << i + 1;
                }
                corners.push_back(h[i]);
            }
            return corners;
        };
        const std::vector<double> flank = heights(2 * N, Rbi);
        ASSERT_GT(flank.size(), std::size_t(n + 1));
        const double l = flank[std::size_t(n)] - flank[std::size_t(n) - 1];
        const int even = static_cast<int>(std::trunc((end - h2) / l + 0.5)) + 1;
        EXPECT_EQ(even, b.StraightLayers());
        for (int j : {0, 5, 2 * N, 4 * N, 6 * N + 2, 7 * N + 4}) {
            for (const double rho : {Rb, Rbi}) {
                const std::string what = "row " + std::to_string(j) + (rho == Rb ? " outside" : " inside");
                const std::vector<double> h = heights(j, rho);
                ASSERT_EQ(h.size(), std::size_t(n + even + 1)) << what;
                const double first = stamped ? a : 0.1 * std::sqrt(rho * tb);
                // The ratio q with first·(1 + q + .. + q^(n-1)) = the rise in
                // y, by bisection.
                const double rise = ez.y * (h2 - h[0]);
                const auto sum = [&](double r) {
                    double total = 0.0, term = first;
                    for (int i = 0; i < n; ++i, term *= r)
                        total += term;
                    return total;
                };
                double lo = 0.0, hi = 4.0;
                for (int i = 0; i < 200; ++i)
                    (sum(0.5 * (lo + hi)) < rise ? lo : hi) = 0.5 * (lo + hi);
                const double ratio = 0.5 * (lo + hi);
                double step = first;
                for (int i = 1; i < n; ++i, step *= ratio)
                    EXPECT_NEAR(h[std::size_t(i)] - h[std::size_t(i) - 1], step, 3e-6) << what << " layer " << i;
                EXPECT_NEAR(h[std::size_t(n)], h2, 3e-6) << what;
                for (std::size_t i = std::size_t(n) + 1; i < h.size(); ++i)
                    EXPECT_NEAR(h[i] - h[i - 1], (end - h2) / even, 3e-6) << what << " even layer " << i;
                EXPECT_NEAR(h.back(), end, 3e-6) << what;
            }
        }
    }
}

// The graded run zone's first steps by sub-kind: a padded tee takes, in
// every row, the next-to-last branch layer of row 0 (outside and inside);
// a stamped tee one knuckle element, kπ/2C, where the knuckle vanishes at
// the flanks, else each row's outer knuckle arc over C; the layer count
// comes from that first step and row N's diagonal.
TEST(TeeSolidBuild, RunZoneFirstStepsBySubKind)
{
    constexpr double Pi = 3.141592653589793;
    struct TCase {
        const char* name;
        TTeePtr (*make)();
        int mode;
    } cases[] = {{"padded", PaddedTeeA, 1}, {"stamped", StampedTeeA, 2}, {"equal stamped", EqualStampedTee, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTeePtr tee = Solid(c.make(), c.mode);
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        b.BuildJunction();
        b.BuildTransition();
        b.BuildGradedBranch();
        b.BuildStraightBranch();
        const int before = b.Model().nodes.GetCount();
        b.BuildGradedRun();
        const CGridModel& m = b.Model();
        const int N = b.N(), K = b.K();
        const double Rr = 0.5 * tee->RunOuterDiameter, Rri = Rr - tee->RunWallThickness;
        const double Rb = 0.5 * tee->BranchOuterDiameter, Rbi = Rb - tee->BranchWallThickness, k = 0.02;
        const bool padded = tee->TeeType == 1, equal = c.make == EqualStampedTee;
        // The first steps outside and inside of row j.
        std::vector<std::pair<double, double>> first(std::size_t(8 * N));
        if (padded) {
            // Row 0 of the square branch: heights of its corner nodes (mid
            // nodes between them), layer n - 1 of the graded zone.
            const int n = b.BranchLayers();
            ASSERT_GT(n, 2);
            double step[2];
            for (const int side : {0, 1}) {
                const double rho = side == 0 ? Rb : Rbi;
                const double y0 = b.branchStartRing.At(0, side == 0 ? K : 0)->coords.y;
                std::vector<double> y;
                for (const CGridNode* node : m.nodes) {
                    const CVector3D& p = node->coords;
                    // The pad's inner edge stands on the same line.
                    bool padEdge = false;
                    for (int column = 1; column <= b.P(); ++column)
                        padEdge = padEdge || b.padInnerEdge.At(0, column) == node;
                    if (!padEdge && std::fabs(p.x) < 1e-7 && std::fabs(p.z - rho) < 1e-6 && p.y > y0 - 1e-6)
                        y.push_back(p.y);
                }
                std::sort(y.begin(), y.end());
                ASSERT_GT(y.size(), std::size_t(2 * n));
                step[side] = y[std::size_t(2 * (n - 1))] - y[std::size_t(2 * (n - 2))];
            }
            for (auto& f : first)
                f = {step[0], step[1]};
        } else {
            for (int j = 0; j < 8 * N; ++j) {
                double arc = 0;
                if (!equal) {
                    // The outer knuckle arc of row j, its own chords.
                    const CVector3D p0 = b.branchStartRing.At(j, K)->coords, p1 = b.intersectionRing.At(j, K)->coords,
                                    p2 = b.runZoneStartRing.At(j, K)->coords;
                    const double w = std::sqrt(2.0) / 2;
                    CVector3D prev = p0;
                    for (int i = 1; i <= 4000; ++i) {
                        const double t = i / 4000.0, f0 = (1 - t) * (1 - t), f1 = 2 * w * t * (1 - t), f2 = t * t;
                        const CVector3D at = (p0 * float(f0) + p1 * float(f1) + p2 * float(f2)) / float(f0 + f1 + f2);
                        arc += (at - prev).Length();
                        prev = at;
                    }
                }
                const double a = equal ? k * Pi / 8 : arc / 4;
                first[std::size_t(j)] = {a, a};
            }
        }
        const auto flat = [](double R, const CVector3D& p) {
            return std::pair<double, double>{p.z, R * std::atan2(double(p.x), double(p.y))};
        };
        const auto d0 = flat(Rr, b.runZoneStartRing.At(N, K)->coords), d1 = flat(Rr, b.outlineRing.At(N, K)->coords);
        const double D = std::hypot(d1.first - d0.first, d1.second - d0.second), e = 2.0 * b.Theta() * Rr / N;
        const double a = padded ? first[0].first : k * Pi / 8;
        const int n = static_cast<int>(std::trunc(std::log(e / a) / std::log((D - a) / (D - e)))) + 1;
        ASSERT_EQ(n, b.RunLayers());
        ASSERT_GT(n, 2);
        for (int j = 1; j < 8 * N; j += 2) {
            for (const int column : {0, K}) {
                const std::string what = "row " + std::to_string(j) + (column == 0 ? " inside" : " outside");
                // The equal tee's patch reaches past the run's side lines:
                // its rows stay straight across them.
                const std::vector<double> at = DevelopedRowNodes(b, m, before, j, column, column == 0 ? Rri : Rr);
                ASSERT_EQ(at.size(), std::size_t(n + 1)) << what;
                const auto& f = first[std::size_t(j)];
                EXPECT_NEAR(at[1] - at[0], column == 0 ? f.second : f.first, 3e-6) << what;
                const double ratio = (at[2] - at[1]) / (at[1] - at[0]);
                for (int i = 2; i < n - 1; ++i)
                    EXPECT_NEAR((at[std::size_t(i) + 1] - at[std::size_t(i)]) / (at[std::size_t(i)] - at[std::size_t(i) - 1]),
                                ratio, 1e-3)
                        << what << " step " << i;
            }
        }
    }
}

// The run ends of an oblique tee: both end rings shifted by Rr tan(beta),
// and every row's inner nodes on the straight developed line from its node
// on the band's edge ring to its end-ring node, in m + 1 equal axial steps
// (mid nodes half-way in the even rows); the bottom line's row stays on
// the bottom line.
TEST(TeeSolidBuild, RunEndRowsRunStraightToTheirEvenEndPositions)
{
    constexpr double Pi = 3.141592653589793;
    TTeePtr tee = Solid(ObliqueTee(), 1);
    TTeeSolidBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    b.BuildJunction();
    b.BuildTransition();
    b.BuildGradedBranch();
    b.BuildStraightBranch();
    b.BuildGradedRun();
    b.BuildLowerWall();
    const int before = b.Model().nodes.GetCount();
    b.BuildRunEnds();
    const CGridModel& m = b.Model();
    const double Rr = 0.1625, Rri = Rr - 0.013;
    const double by = tee->BranchDirection.v[1], bz = tee->BranchDirection.v[2];
    const double zc = Rr * bz / by;
    const int Mr = b.EndRows(), C = b.ArcLayers(), N = b.N();
    ASSERT_EQ(Mr, 2 * N + 4 * C + 1);
    const int bottom = N + 2 * C;
    const double a = 2 * Pi * Rri / (Mr - 1);
    const auto flat = [&](const CVector3D& p) {
        return std::pair<double, double>{p.z, Rri * std::atan2(double(p.x), double(p.y))};
    };
    for (int end = 0; end < 2; ++end) {
        const CNodeGrid& S = end == 0 ? b.runTopRing : b.runBottomRing;
        const CNodeGrid& E = end == 0 ? b.runTopEndRing : b.runBottomEndRing;
        const double zE = zc + (end == 0 ? 0.5 : -0.5);
        SCOPED_TRACE(end == 0 ? "top" : "bottom");
        for (int i = 0; i + 1 < Mr; ++i)
            EXPECT_NEAR(E.At(i, 0)->coords.z, zE, 3e-6) << i;
        const double D = std::fabs(zE - S.At(0, 0)->coords.z);
        const int layers = static_cast<int>(std::trunc(float(D) / float(2 * a) + 0.5f)) + 1;
        ASSERT_EQ(layers, b.EndLayers(end));
        for (int j = 0; j + 1 < Mr; ++j) {
            const std::string what = "row " + std::to_string(j);
            std::vector<double> z;
            if (j == bottom) {
                for (int i = before; i < m.nodes.GetCount(); ++i) {
                    const CVector3D& p = m.nodes.GetAt(i)->coords;
                    const double middle = 0.5 * (zE + S.At(j, 0)->coords.z);
                    if (std::fabs(p.x) < 1e-6 && std::fabs(p.y + Rri) < 1e-6 && std::fabs(p.z - middle) < 0.5 * D + 1e-6)
                        z.push_back(p.z);
                }
                z.push_back(S.At(j, 0)->coords.z);
            } else {
                const auto s0 = flat(S.At(j, 0)->coords), s1 = flat(E.At(j, 0)->coords);
                const double length = std::hypot(s1.first - s0.first, s1.second - s0.second);
                const double dz = (s1.first - s0.first) / length, du = (s1.second - s0.second) / length;
                z.push_back(s0.first);
                for (int i = before; i < m.nodes.GetCount(); ++i) {
                    const CVector3D& p = m.nodes.GetAt(i)->coords;
                    if (std::fabs(std::hypot(double(p.x), double(p.y)) - Rri) > 1e-6)
                        continue;
                    const auto f = flat(p);
                    const double along = (f.first - s0.first) * dz + (f.second - s0.second) * du;
                    if (std::fabs((f.first - s0.first) * du - (f.second - s0.second) * dz) < 2e-6 && along > 1e-7 &&
                        along < length + 1e-7)
                        z.push_back(p.z);
                }
            }
            std::sort(z.begin(), z.end());
            const int perLayer = j % 2 == 0 ? 2 : 1;
            ASSERT_EQ(z.size(), std::size_t(perLayer * layers + 1)) << what;
            for (std::size_t i = 1; i < z.size(); ++i)
                EXPECT_NEAR(z[i] - z[i - 1], D / layers / perLayer, 3e-6) << what << " step " << i;
        }
    }
}

// Pipe ends just beyond their refined zones: the branch's straight zone,
// shorter than half its last graded layer, and each run end, shorter than
// a ring step, are one layer each, made of the stiffened material and
// ending on the end ring; the whole model stays sound.
TEST(TeeSolidBuild, ShortPipeEndsAreOneStiffLayer)
{
    struct TCase {
        TTeePtr (*make)();
        int mode;
    } cases[] = {{TeeA, 1}, {TeeA, 2}, {StampedTeeA, 1}};
    for (const TCase& c : cases) {
        TTeePtr tee = Solid(c.make(), c.mode);
        const bool stamped = tee->TeeType == 2;
        SCOPED_TRACE(testing::Message() << c.mode << (stamped ? " stamped" : ""));
        tee->StiffenedEnds = 1;
        // The end of the graded branch zone; a stamped tee has one piece
        // and its branch end takes the run's stiffened material.
        const double Rb = 0.1095, tb = 0.007, S = 2.5 * std::sqrt(Rb * tb);
        const double h = stamped ? S + 0.02 + 0.1495 : 0.1625 + S;
        tee->TeeExtraValue2 = static_cast<float>(h + 0.003);
        TTeeSolidBuilder probe(*tee);
        tee->TeeExtraValue1 = 2.0f * (probe.Hz() + 0.005f);
        TTeeSolidBuilder b(*tee);
        std::unique_ptr<CGridModel> model(b.Build());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(b.StraightLayers(), 1);
        EXPECT_EQ(b.EndLayers(0), 1);
        EXPECT_EQ(b.EndLayers(1), 1);
        const TAlternativeTeeFrame& f = b.Frame();
        // The solids of the branch end and of the two run ends, in that order
        // among the model's: the last solids before the fans are the run
        // ends' single layers, the branch's layer before the graded run zone.
        const int walls = 3, around = 4 * b.N() * walls, runAround = (b.EndRows() - 1) / 2 * walls;
        int solids = 0;
        for (const CBaseFE* e : model->elements)
            solids += e->IsBeam() ? 0 : 1;
        for (int e = solids - 2 * runAround + 1; e <= solids; ++e) {
            const CBaseFE* solid = model->GetElement(e);
            ASSERT_EQ(solid->GetMaterial(), f.runStiffMaterial) << e;
            // From the band's edge ring at Hz over half a layer to the end ring.
            for (const std::int32_t id : solid->nodeNumbers) {
                const double along = (std::fabs(model->GetNode(id)->coords.z) - b.Hz()) / 0.005;
                EXPECT_NEAR(along, std::round(2.0 * along) / 2.0, 2e-3) << e;
                EXPECT_GT(along, -1e-3) << e;
                EXPECT_LT(along, 1.0 + 1e-3) << e;
            }
        }
        int stiffBranch = 0, stiffRun = 0;
        for (const CBaseFE* e : model->elements) {
            stiffBranch += e->GetMaterial() == f.branchStiffMaterial ? 1 : 0;
            stiffRun += e->GetMaterial() == f.runStiffMaterial ? 1 : 0;
        }
        EXPECT_EQ(f.branchStiffMaterial == nullptr, stamped);
        EXPECT_EQ(stiffBranch, stamped ? 0 : around);
        EXPECT_EQ(stiffRun, 2 * runAround + (stamped ? around : 0));
        const TMeshReport r = CheckMesh(*model);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.coincident, 0);
        EXPECT_EQ(r.unused, 0);
    }
}

// A small branch on a large run: the lower arc needs more rows than the
// junction's rings hold (2N + 4C > 8N), so the work rings are made anew at
// 2N + 4C + 1 rows; the whole model stays sound in both orders and its
// lower arc keeps its equal inner steps.
TEST(TeeSolidBuild, ALongLowerArcRemakesTheWorkRings)
{
    constexpr double Pi = 3.141592653589793;
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TTeePtr tee = Solid(TeeA(), mode);
        tee->RunOuterDiameter = 0.63f;
        tee->RunWallThickness = 0.01f;
        tee->BranchOuterDiameter = 0.108f;
        tee->BranchWallThickness = 0.004f;
        tee->TeeExtraValue1 = 0.6f;
        tee->TeeExtraValue2 = 0.45f;
        TTeeSolidBuilder b(*tee);
        b.BuildEndNodes();
        b.BuildBaseRings();
        b.BuildOutline();
        b.BuildJunction();
        b.BuildTransition();
        b.BuildGradedBranch();
        b.BuildStraightBranch();
        b.BuildGradedRun();
        const double Rri = 0.305, Rr = 0.315, theta = b.Theta();
        const int N = b.N(), K = b.K();
        int C = static_cast<int>(std::trunc(Rri * (Pi - theta) / b.StepInnerAt(N)));
        C = C < 2 ? 2 : C % 2 != 0 ? C + 1 : C;
        b.BuildLowerWall();
        ASSERT_EQ(C, b.ArcLayers());
        ASSERT_GT(2 * N + 4 * C, 8 * N);
        EXPECT_EQ(b.EndRows(), 2 * N + 4 * C + 1);
        const double step = (Pi - theta) * Rri / (2.0 * C);
        for (int k = 0; k <= 4 * C; ++k) {
            const double angle = Pi / 2 - theta - k * step / Rri;
            for (const CNodeGrid* ring : {&b.runTopRing, &b.runBottomRing}) {
                EXPECT_NEAR(ring->At(N + k, 0)->coords.x, Rri * std::cos(angle), 3e-6) << "row " << N + k;
                EXPECT_NEAR(ring->At(N + k, 0)->coords.y, Rri * std::sin(angle), 3e-6) << "row " << N + k;
                EXPECT_NEAR(ring->At(N + k, K)->coords.x, Rr * std::cos(angle), 3e-6) << "row " << N + k;
            }
        }
        b.BuildRunEnds();
        b.BuildEndBeams();
        b.Place();
        CGridModel& m = b.Model();
        m.LinkAndNumber();
        const TMeshReport r = CheckMesh(m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.coincident, 0);
        EXPECT_EQ(r.overShared, 0);
        EXPECT_EQ(r.unused, 0);
    }
}

// The placement of an oblique tee whose run lies along x: the tee's axes
// are gz = the run, gx = branch × run, gy = gz × gx, so every node of the
// tee built along z goes from (x, y, z) to (z, y, -x); the branch end
// centre lies at the branch length along the branch, the run end centres
// Rr tan(beta) ± L/2 along the run.
TEST(TeeSolidBuild, AnObliqueTeeIsPlacedInItsOwnAxes)
{
    TTeePtr along = Solid(ObliqueTee(), 1);
    TTeePtr turned = Solid(ObliqueTee(), 1);
    turned->RunDirection = {{1.0f, 0.0f, 0.0f}};
    turned->BranchDirection = {{0.259f, 0.966f, 0.0f}};
    const auto a = Whole(*along), t = Whole(*turned);
    ASSERT_TRUE(a && t);
    ASSERT_EQ(a->nodes.GetCount(), t->nodes.GetCount());
    for (int n = 1; n <= a->nodes.GetCount(); ++n) {
        const CVector3D p = a->GetNode(n)->coords, q = t->GetNode(n)->coords;
        ASSERT_NEAR(q.x, p.z, 1e-5f) << n;
        ASSERT_NEAR(q.y, p.y, 1e-5f) << n;
        ASSERT_NEAR(q.z, -p.x, 1e-5f) << n;
    }
    const double length = std::hypot(0.259, 0.966), tanBeta = 0.259 / 0.966;
    const CVector3D branchEnd = t->GetNode(1)->coords;
    EXPECT_NEAR(branchEnd.x, 0.5 * 0.259 / length, 1e-5);
    EXPECT_NEAR(branchEnd.y, 0.5 * 0.966 / length, 1e-5);
    EXPECT_NEAR(branchEnd.z, 0.0, 1e-6);
    for (const auto& [node, sign] : {std::pair{2, 1.0}, std::pair{3, -1.0}}) {
        const CVector3D p = t->GetNode(node)->coords;
        EXPECT_NEAR(p.x, 0.1625 * tanBeta + sign * 0.5, 1e-5) << node;
        EXPECT_NEAR(p.y, 0.0, 1e-6) << node;
        EXPECT_NEAR(p.z, 0.0, 1e-6) << node;
    }
}

// A growth ratio a hair above 1 with a tiny first element asks for tens of
// thousands of graded layers: refused by the zone, nothing built.
// The straight branch keeps its layer length: a branch ten thousand layers
// long is refused like a graded zone, not meshed as one layer.
TEST(TeeSolidBuild, AStraightBranchOfTooManyLayersIsRefused)
{
    TTeePtr tee = Solid(TeeA(), 1);
    tee->TeeExtraValue2 = 1e4f;
    std::string refusal;
    try {
        std::unique_ptr<CGridModel> model(tee->BuildAlternativeModel());
    } catch (const CTextError& e) {
        refusal = e.Text();
    }
    EXPECT_EQ(refusal, "Слишком мелкий шаг сетки на ответвлении");
}

TEST(TeeSolidBuild, AZoneOfTooManyGradedLayersIsRefused)
{
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        TTeePtr tee = Solid(TeeA(), 1);
        tee->TeeType = type; // the branch's zone comes before the pad's
        tee->AutoMesh = 0;
        tee->GrowthRatio = 1.000001f;
        tee->ElementSizeFactor = 1e-4f;
        std::string refusal;
        try {
            std::unique_ptr<CGridModel> model(tee->BuildAlternativeModel());
        } catch (const CTextError& e) {
            refusal = e.Text();
        }
        EXPECT_EQ(refusal, "Слишком мелкий шаг сетки на ответвлении");
        EXPECT_EQ(tee->GenericResults, 0);
    }
}
