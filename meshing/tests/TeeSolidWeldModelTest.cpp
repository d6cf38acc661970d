// The welded solid quarter tee's first stages on the weld tee and its
// variants: the set-up, the refused inputs, the branch end and the
// intersection, the weld toes and seam, the branch zones, the run patch's
// outline and the pad's grids, each through the shared mesh checker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeType.h"
#include "StacLoad.h"
#include "TeeParameterSets.h"
#include "TeeSolidModel.h"
#include "TeeSolidWeldModel.h"
#include "TextError.h"

namespace {
// Absolute tolerance for node positions, in the tee's length unit. Sizes that follow directly from
// a formula are held to tighter limits of their own, such as 1e-6 for Hz and Theta.
constexpr float Tol = 2e-5f;

// Lets a test compare the message of a refusal. Only CTextError is caught; an exception of another
// type passes through and fails the test.
std::string TextOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const CTextError& e) {
        return e.Text();
    }
    return "";
}

// The order is fixed, because the stages read what earlier ones left in the builder: BuildWeld
// without BuildBranchEnd before it ends in the index error that the pad test expects. The pad
// grids are asked for only on a tee of TeeType 1.
void BuildAll(TTeeWeldBuilder& b, bool pad)
{
    b.BuildBranchEnd();
    b.BuildWeld();
    b.BuildBranchZones();
    b.BuildOutline();
    if (pad)
        b.BuildPadGrids();
}

// The sound mesh of the stages so far: positive Jacobians, no twin nodes,
// no face of three elements, a closed surface, no node 0.
void ExpectSound(CGridModel& m, int unused)
{
    // Node numbers count from 1 up to and including the node count. They are checked before
    // anything follows them to a node. A failed ASSERT here leaves only this helper, so the
    // calling test goes on.
    for (const CBaseFE* e : m.elements)
        for (const std::int32_t id : e->nodeNumbers) {
            ASSERT_GE(id, 1);
            ASSERT_LE(id, m.nodes.GetCount());
        }
    m.LinkAndNumber();
    const TMeshReport r = CheckMesh(m);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.overShared, 0);
    EXPECT_EQ(r.openEdges, 0);
    // The caller gives the exact number of nodes that no element uses yet. A partly built tee
    // holds nodes waiting for later stages, so one stray node fails the check just as one missing
    // node does.
    EXPECT_EQ(r.unused, unused);
}

// The developed point on the run: z and the arc from the top line.
TTeeSolidBuilder::TDeveloped On(float R, const CVector3D& p) { return TTeeSolidBuilder::Develop(R, p); }

// Copies the list's pointers in list order, so that a test can count them and loop over them. The
// nodes still belong to the model.
std::vector<CGridNode*> Listed(const CMeshList<CGridNode>& list)
{
    std::vector<CGridNode*> nodes;
    list.ForEach([&](CGridNode* node) { nodes.push_back(node); });
    return nodes;
}
} // namespace

// The first case meets both conditions for 16 divisions. Each of the other two moves one ratio
// onto its limit, 2.0 or 0.05, and falls back to 12, so the limits themselves belong to the
// coarser mesh.
TEST(TeeSolidWeldModel, QuarterCountByAutoMesh)
{
    struct Case {
        float Rr, Rb, tb;
        int N;
    } cases[] = {
        {0.2375f, 0.125f, 0.005f, 16},   // Rr / Rb 1.9, tb / Rb 0.04
        {0.25f, 0.125f, 0.005f, 12},     // Rr / Rb 2.0
        {0.2375f, 0.125f, 0.00625f, 12}, // tb / Rb 0.05
    };
    for (const Case& c : cases) {
        TTeePtr tee = WeldTee();
        // The table holds radii while the tee takes outer diameters: 0.2375 becomes 0.475.
        tee->RunOuterDiameter = 2.0f * c.Rr;
        tee->BranchOuterDiameter = 2.0f * c.Rb;
        tee->BranchWallThickness = c.tb;
        tee->AutoMesh = 1;
        TTeeWeldBuilder b(*tee, -1, nullptr);
        EXPECT_EQ(b.N(), c.N) << c.Rr << " " << c.tb;
    }
    // With AutoMesh off the tee's own count is used unchanged, whatever the ratios are.
    TTeePtr tee = WeldTee();
    tee->AutoMesh = 0;
    tee->CircumferentialDivisions = 6;
    EXPECT_EQ(TTeeWeldBuilder(*tee, -1, nullptr).N(), 6);
}

// Each source material gets its own modulus, so the order of E in the model's list shows which
// record was copied where, and which copies were stiffened.
TEST(TeeSolidWeldModel, MaterialsAndTypesBySwitches)
{
    struct Case {
        int subKind;
        bool cladding, stiff, heat;
        // 1 to 5 stand for wall, branch, pad, weld and cladding. The second case thus reads wall,
        // branch, pad, cladding, weld, then stiffened wall, branch and cladding; pad and weld get
        // no stiffened copy. With sub-kind 2 the branch has no record and the run's is stiffened
        // twice. The thermal case has no stiffened copies although the switch is on.
        std::vector<float> moduli; // the records' E, 10 times for the stiffened copies
        bool wedge;
    } cases[] = {
        {0, false, false, false, {1, 2, 4}, false},
        {1, true, true, false, {1, 2, 3, 5, 4, 10, 20, 50}, false},
        {2, false, true, false, {1, 4, 10, 10}, false},
        {2, true, true, true, {1, 5, 4}, true},
    };
    for (const Case& c : cases) {
        TTeePtr tee = WeldTee();
        tee->TeeType = c.subKind;
        tee->HasExtraLayer = c.cladding ? 1 : 0;
        tee->StiffenedEnds = c.stiff ? 1 : 0;
        tee->StiffeningFactor = 10.0f;
        tee->CalcOptions.kind = c.heat ? AnalysisThermal : AnalysisElastic;
        tee->CalcOptions.IntegrationSignFlag = c.heat ? 0 : 1;
        // A branch as large as the run is what brings in the second element type, the wedge; the
        // other cases expect the solid type alone.
        if (c.wedge) {
            tee->BranchOuterDiameter = tee->RunOuterDiameter;
            tee->BranchWallThickness = tee->RunWallThickness;
            tee->BranchLayerThickness = tee->RunLayerThickness;
        }
        const float records[] = {1, 2, 3, 4, 5};
        CMaterialIso* sources[] = {&tee->WallMaterial, &tee->BranchMaterial, &tee->PadMaterial, &tee->WeldMaterial,
                                   &tee->LayerMaterial};
        // One colour for all sources, so a difference in the model's colours can come only from
        // the darkening of stiffened copies.
        for (int i = 0; i < 5; ++i) {
            sources[i]->properties[CMaterialIso::E] = records[i];
            sources[i]->colour = 0x408060;
        }
        TTeeWeldBuilder b(*tee, -1, nullptr);
        SCOPED_TRACE(testing::Message() << c.subKind << c.cladding << c.stiff << c.heat);
        const CGridModel& m = b.Model();
        ASSERT_EQ(m.materials.GetCount(), static_cast<int>(c.moduli.size()));
        for (int i = 0; i < m.materials.GetCount(); ++i) {
            const auto* material = static_cast<const CMaterialIso*>(m.materials.GetAt(i));
            EXPECT_EQ(material->properties[CMaterialIso::E], c.moduli[static_cast<std::size_t>(i)]) << i;
            // The plain moduli end at 5 and the stiffened ones start at 1 * 10, so 10 separates
            // the two groups.
            const bool stiffened = c.moduli[static_cast<std::size_t>(i)] >= 10.0f;
            EXPECT_EQ(static_cast<std::uint32_t>(material->colour),
                      stiffened ? DarkenColor(0x408060, 50) : 0x408060u) << i;
        }
        // The pad pointer is the third record for sub-kind 1, the run's own material for sub-kind
        // 2 and null for sub-kind 0. These are pointer comparisons: sharing the run's record is
        // expected, an equal copy would fail.
        EXPECT_EQ(b.PadMaterial, c.subKind == 1 ? m.materials.GetAt(2) : c.subKind == 2 ? b.RunMaterial : nullptr);
        EXPECT_EQ(b.BranchMaterial, c.subKind == 2 ? b.RunMaterial : m.materials.GetAt(1));
        ASSERT_EQ(m.nodeTypes.GetCount(), 1);
        EXPECT_EQ(b.SolidNodeType->digits[0], c.heat ? 1 : 3);
        EXPECT_EQ(b.SolidNodeType->digits[1], c.heat ? 0 : 2);
        ASSERT_EQ(m.elementTypes.GetCount(), c.wedge ? 2 : 1);
        EXPECT_EQ(b.SolidType->code, c.heat ? 20841 : 20846);
        // The cases change the analysis kind and IntegrationSignFlag together, so the sign is
        // checked for these two pairs: elastic with 1 and thermal with 0.
        EXPECT_EQ(b.SolidType->IN1, c.heat ? 333 : -333);
        EXPECT_EQ(b.SolidType->IN2, 333);
        EXPECT_EQ(b.SolidType->pointCount, 27);
        if (c.wedge) {
            EXPECT_EQ(b.WedgeType->code, 15631);
            EXPECT_EQ(b.WedgeType->IN1, 53);
            EXPECT_EQ(b.WedgeType->pointCount, 21);
        }
        // The constructor alone has run at this point, and it leaves the model without load
        // variants.
        EXPECT_EQ(m.loadVariants.GetCount(), 0);
    }
}

TEST(TeeSolidWeldModel, PatchSizeByWallsAndSubKind)
{
    // S is 2.5 * sqrt(radius * wall) of the run, here 2.5 * sqrt(0.1625 * 0.013) = 0.114905. Along
    // the run it is added as a length, round the run as the angle S / Rr.
    const float Rr = 0.1625f, S = 2.5f * std::sqrt(Rr * 0.013f), w = 0.04f, r = 0.02f;
    struct Case {
        float Rb, tb;
        int subKind;
        // Hz is a length along the run and Theta an angle from its top line. A pad widens both, by
        // w and by w / Rr, while the neck radius adds its half to Hz only.
        float Hz, Theta;
    } cases[] = {
        {0.1095f, 0.007f, 0, S + 0.1095f, std::asin(0.1095f / Rr) + S / Rr},
        {0.1095f, 0.007f, 1, S + 0.1095f + w, std::asin(0.1095f / Rr) + (S + w) / Rr},
        {0.1095f, 0.007f, 2, S + 0.1095f + 0.5f * r, std::asin(0.1095f / Rr) + S / Rr},
        // A branch wall of more than a quarter of its diameter.
        {0.05f, 0.03f, 0, 0.1f, std::asin(0.05f / Rr) + 0.7853982f},
        {0.05f, 0.03f, 1, 0.1f + w, std::asin(0.05f / Rr) + 0.7853982f + w / Rr},
        {0.05f, 0.03f, 2, 0.1f + 0.5f * r, std::asin(0.05f / Rr) + 0.7853982f},
    };
    for (const Case& c : cases) {
        TTeePtr tee = WeldTee();
        tee->BranchOuterDiameter = 2.0f * c.Rb;
        tee->BranchWallThickness = c.tb;
        tee->TeeType = c.subKind;
        // Pad width and neck radius are set in every case, so the rows of the other sub-kinds also
        // show that these values leave their patch alone.
        tee->PadWidth = w;
        tee->NeckRadius = r;
        TTeeWeldBuilder b(*tee, -1, nullptr);
        // 0.02 merely separates the table's two wall thicknesses, 0.007 and 0.03; it is not the
        // builder's own limit.
        EXPECT_EQ(b.ThinWalls(), c.tb < 0.02f) << c.Rb << " " << c.subKind;
        EXPECT_NEAR(b.Hz(), c.Hz, 1e-6f) << c.Rb << " " << c.subKind;
        EXPECT_NEAR(b.Theta(), c.Theta, 1e-6f) << c.Rb << " " << c.subKind;
    }
}

// Every case starts from a fresh weld tee that builds and spoils it just enough to reach one
// refusal, so the message shows which check answered.
TEST(TeeSolidWeldModel, RefusedBeforeAnythingIsMade)
{
    // The general index error. It is expected where a value has no message of its own, here a
    // manual count of 7.
    const std::string range = "Индекс вне диапазона";
    struct Case {
        std::function<void(TOrvTroinik&)> spoil;
        // Only the beginning of the message is compared, which leaves its remaining words free to
        // change.
        std::string starts;
    } cases[] = {
        {[](TOrvTroinik& t) { t.ModelForm = 1; }, "Тройник со сварными швами строится только из 20-узловых"},
        {[](TOrvTroinik& t) { t.ModelForm = 0; }, "Тройник со сварными швами строится только из 20-узловых"},
        {[](TOrvTroinik& t) { t.ModelForm = 3; }, "Тройник со сварными швами строится только из 20-узловых"},
        {[](TOrvTroinik& t) { t.Seams[0] = CTrnShov(); }, "Катеты шва 1"},
        {[](TOrvTroinik& t) { t.Seams[1].SeamSize1 = 0.0f; }, "Катет шва 2"},
        {[](TOrvTroinik& t) { t.Seams[3].SeamSize2 = -0.001f; }, "Неверный катет шва на ответвлении, шов 4"},
        {[](TOrvTroinik& t) { t.BranchOuterDiameter = 0.33f; }, "Диаметр ответвления больше"},
        {[](TOrvTroinik& t) {
             // The outer diameter equals the run's, so the check on it passes. The inner radius
             // 0.1625 - 0.005 = 0.1575 then exceeds the run's 0.1495.
             t.BranchOuterDiameter = 0.325f;
             t.BranchWallThickness = 0.005f;
         },
         "Внутренний радиус ответвления больше"},
        {[](TOrvTroinik& t) {
             // Wall and layer together leave the same bore, 0.1475, in both pipes, so the inner
             // radius check passes. The boundary between wall and cladding does not fit: 0.1495 in
             // the branch against 0.1485 in the run.
             t.HasExtraLayer = 1;
             t.BranchOuterDiameter = 0.325f;
             t.BranchWallThickness = 0.013f;
             t.RunWallThickness = 0.014f;
             t.RunLayerThickness = 0.001f;
             t.BranchLayerThickness = 0.002f;
         },
         "Плакирующий слой ответвления"},
        {[](TOrvTroinik& t) { t.TeeLayerCount2 = 0; }, "Число элементов по толщине стенки"},
        {[](TOrvTroinik& t) {
             // The layer count is spoiled together with the switch that gives the tee its
             // cladding; the pad's count below goes with TeeType 1 in the same way.
             t.HasExtraLayer = 1;
             t.ExtraLayers = 0;
         },
         "Число элементов по толщине плакирующего"},
        {[](TOrvTroinik& t) {
             t.TeeType = 1;
             t.TeeLayerCount4 = 0;
         },
         "Число элементов по толщине накладки"},
        {[](TOrvTroinik& t) {
             // Growth ratio and first step factor are spoiled with AutoMesh off, where the tee's
             // own mesh values count. A ratio of exactly 1 is already refused.
             t.AutoMesh = 0;
             t.GrowthRatio = 1.0f;
         },
         "Коэффициент роста"},
        {[](TOrvTroinik& t) {
             t.AutoMesh = 0;
             t.ElementSizeFactor = 0.0f;
         },
         "Коэффициент первого шага"},
        {[](TOrvTroinik& t) {
             t.TeeType = 2;
             t.NeckRadius = 0.0f;
         },
         "Неверный радиус галтели"},
        {[](TOrvTroinik& t) { t.BranchSkewAngle = 89.0f; }, "Неверный угол наклона"},
        {[](TOrvTroinik& t) { t.TeeExtraValue2 = 0.2f; }, "Ответвление короче зоны сгущения"},
        {[](TOrvTroinik& t) { t.Seams[1].SeamSize1 = 0.12f; }, "Катет шва 2 на магистрали выходит"},
        {[](TOrvTroinik& t) {
             // 6 is accepted as a manual count in the test of N above, 7 is not.
             t.AutoMesh = 0;
             t.CircumferentialDivisions = 7;
         },
         range},
    };
    for (const Case& c : cases) {
        TTeePtr tee = WeldTee();
        c.spoil(*tee);
        // 7 is neither of the values 0 and 1 that a successful build leaves here, so a write made
        // before the refusal would show.
        tee->GenericResults = 7;
        // Only the constructor runs: all these inputs have to be refused there, before any stage
        // is called.
        const std::string text = TextOf([&] { TTeeWeldBuilder b(*tee, -1, nullptr); });
        // rfind with position 0 can match only at the start of the text, so this is a prefix test.
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
        EXPECT_EQ(tee->GenericResults, 7) << text;
    }
}

TEST(TeeSolidWeldModel, DefaultWeldTeeThroughTheBranchZones)
{
    TTeePtr tee = WeldTee();
    TTeeWeldBuilder b(*tee, -1, nullptr);
    BuildAll(b, false);
    // Rows run from 0 to 2N round the quarter and columns from 0 at the bore to K at the outer
    // face. Both step by half an element: K = 6 is three solids through the wall, and odd rows or
    // columns hold the middle nodes.
    const int n = b.N(), K = b.K();
    ASSERT_EQ(n, 12);
    ASSERT_EQ(K, 6);
    // The branch end plane at 4 Rb + Rr, the patch and the branch grading.
    EXPECT_NEAR(b.He(), 4 * 0.1095f + 0.1625f, Tol);
    // Without a tilt the end plane is level, so one node gives its height: 4 * 0.1095 + 0.1625 =
    // 0.6005.
    EXPECT_NEAR(b.BranchEndGrid.At(2 * n, 0)->coords.y, b.He(), Tol);
    EXPECT_TRUE(b.ThinWalls());
    EXPECT_NEAR(b.Hz(), 0.224405f, 2e-6f);
    EXPECT_NEAR(b.Theta(), 1.44651f, 2e-5f);
    // 0.069214 is 2.5 * sqrt(0.1095 * 0.007), the run's formula with the branch's radius and wall.
    EXPECT_NEAR(b.Lz(), 0.069214f, 2e-6f);
    // A tenth of sqrt(radius * wall), taken with each face's own radius: 0.1095 gives 0.0027686
    // and 0.1025 gives 0.0026786.
    EXPECT_NEAR(b.FirstSizeOuter(), 0.0027686f, 2e-7f);
    EXPECT_NEAR(b.FirstSizeInner(), 0.0026786f, 2e-7f);
    EXPECT_EQ(b.Nnear(), 13);
    EXPECT_GE(b.Nfar(), 1);

    const float Rr = 0.1625f, Rri = 0.1495f, Rb = 0.1095f, Rbi = 0.1025f;
    for (int k = 0; k <= 2 * n; ++k) {
        // Both ends of the intersection on both cylinders of their surface.
        const CVector3D I0 = b.IntersectionTemplate.At(k, 0), I1 = b.IntersectionTemplate.At(k, K);
        // The run's axis is z and the branch's is y, so hypot(x, y) is the distance from the run's
        // axis and hypot(x, z) that from the branch's.
        EXPECT_NEAR(std::hypot(I0.x, I0.y), Rri, Tol) << k;
        EXPECT_NEAR(std::hypot(I0.x, I0.z), Rbi, Tol) << k;
        EXPECT_NEAR(std::hypot(I1.x, I1.y), Rr, Tol) << k;
        EXPECT_NEAR(std::hypot(I1.x, I1.z), Rb, Tol) << k;
        // The branch root raised by record 1's branch leg; the face toe stays.
        const CVector3D B0 = b.BranchToeGrid.At(k, 0)->coords;
        EXPECT_NEAR(B0.y - I0.y, 0.004f, Tol) << k;
        EXPECT_EQ(b.BranchToeGrid.At(k, K)->coords, I1) << k;
        // Node pointers are compared, not positions. Neighbouring zones have to hold the very same
        // node; a second one at the same place would be a twin and leave the surface open between
        // them.
        EXPECT_EQ(b.BranchFillStartGrid.At(k, K), b.BranchToeGrid.At(k, K));
        EXPECT_EQ(b.RunZoneStartGrid.At(k, 0), b.RunToeGrid.At(k, 0));
        // The run toes on their cylinders, the legs' length away in the developed plane.
        const CVector3D R0 = b.RunToeGrid.At(k, 0)->coords, R1 = b.RunToeGrid.At(k, K)->coords;
        EXPECT_NEAR(std::hypot(R0.x, R0.y), Rri, Tol) << k;
        EXPECT_NEAR(std::hypot(R1.x, R1.y), Rr, Tol) << k;
        const auto d0 = On(Rri, R0), i0 = On(Rri, I0), d1 = On(Rr, R1), i1 = On(Rr, I1);
        // The weld leg lies along the curved surface, so it is measured in the developed plane;
        // the straight distance in space would come out shorter. The root's leg is 0.004 and the
        // face's 0.007.
        EXPECT_NEAR(std::hypot(d0.z - i0.z, d0.u - i0.u), 0.004f, Tol) << k;
        EXPECT_NEAR(std::hypot(d1.z - i1.z, d1.u - i1.u), 0.007f, Tol) << k;
        // Odd rows hold the even columns only.
        for (int j = 0; j <= K; ++j)
            EXPECT_EQ(b.BranchEndGrid.At(k, j) != nullptr, k % 2 == 0 || j % 2 == 0) << k << " " << j;
    }
    // Row 2N, the flank: the run leg only round the run; row 0, the crotch:
    // only along it.
    const auto flankToe = On(Rr, b.RunToeGrid.At(2 * n, K)->coords);
    const auto flankCut = On(Rr, b.IntersectionTemplate.At(2 * n, K));
    EXPECT_NEAR(flankToe.z, flankCut.z, Tol);
    EXPECT_NEAR(flankToe.u - flankCut.u, 0.007f, Tol);
    const CVector3D crotchToe = b.RunToeGrid.At(0, K)->coords, crotchCut = b.IntersectionTemplate.At(0, K);
    EXPECT_NEAR(crotchToe.x, 0.0f, Tol);
    EXPECT_NEAR(crotchToe.z - crotchCut.z, 0.007f, Tol);
    // The outline: row N is the corner at z = Hz, row 2N on z = 0.
    EXPECT_NEAR(b.OutlineGrid.At(n, K)->coords.z, b.Hz(), Tol);
    // atan2 counts the angle from the x axis, Theta counts from the top line, hence the quarter
    // turn minus Theta: 1.5708 - 1.4465 = 0.1243.
    EXPECT_NEAR(std::atan2(b.OutlineGrid.At(n, K)->coords.y, b.OutlineGrid.At(n, K)->coords.x),
                1.5707963f - b.Theta(), Tol);
    EXPECT_NEAR(b.OutlineGrid.At(2 * n, 0)->coords.z, 0.0f, Tol);
    // Row 3 is a row of middle nodes. They too must lie on the cylinder, not on the chord between
    // their neighbours.
    EXPECT_NEAR(std::hypot(b.OutlineGrid.At(3, 0)->coords.x, b.OutlineGrid.At(3, 0)->coords.y), Rri, Tol);

    // Our lines' nodes of rows 0 and 2N, and only on their planes.
    const auto longitudinal = Listed(b.LongitudinalPlaneNodes), transverse = Listed(b.TransversePlaneNodes);
    // Rows 0 and 2N are even and so hold all K + 1 columns: five lines of 7 nodes, 35 in each
    // plane.
    EXPECT_EQ(longitudinal.size(), 5u * (K + 1));
    EXPECT_EQ(transverse.size(), 5u * (K + 1));
    for (const CGridNode* node : longitudinal)
        EXPECT_NEAR(node->coords.x, 0.0f, Tol);
    for (const CGridNode* node : transverse)
        EXPECT_NEAR(node->coords.z, 0.0f, Tol);

    CGridModel& m = b.Model();
    // Weld: MeshWeldCount (3) layers, branch: Nnear + Nfar layers, each of
    // 12 x 3 solids.
    ASSERT_EQ(tee->TeeLayerCount1, 3);
    EXPECT_EQ(m.elements.GetCount(), 36 * (3 + b.Nnear() + b.Nfar()));
    int weld = 0;
    for (const CBaseFE* e : m.elements)
        weld += e->materialNumber == b.WeldMaterial->GetPosition();
    // Three layers of 36 solids: the weld's material fills the whole thickness between its toes.
    EXPECT_EQ(weld, 108);
    // The outline waits for the run zones: 13 even rows of 7, 12 odd of 4.
    ExpectSound(m, 13 * 7 + 12 * 4);
}

TEST(TeeSolidWeldModel, WeldFacesBulgeByTheirOwnSeams)
{
    // Four different bulges: the inner face takes seams 1 and 3, the outer
    // face seams 2 and 4, each pair from row 0 to row 2N.
    TTeePtr tee = WeldTee();
    const float bulge[4] = {0.0005f, 0.001f, 0.0015f, 0.002f};
    for (int s = 0; s < 4; ++s)
        tee->Seams[s].SeamSize3 = bulge[s];
    tee->TeeLayerCount1 = 1; // one layer: its middle nodes are the arcs' middles
    TTeeWeldBuilder b(*tee, -1, nullptr);
    b.BuildBranchEnd();
    b.BuildWeld();
    const int n = b.N(), K = b.K(), rows = 2 * n + 1;
    // The bulge changes by (last - first) / rows from row to row.
    const float lastRow = static_cast<float>(rows - 1) / static_cast<float>(rows);
    // toeCorner is the place of the run toe's node within its solid, and middle that of the middle
    // node on the edge from this toe to the branch toe.
    struct Face {
        int row, column, toeCorner, middle;
        float expected;
    } faces[] = {
        {0, 0, 1, 12, bulge[0]},
        {2 * n, 0, 2, 14, bulge[0] + (bulge[2] - bulge[0]) * lastRow},
        {0, K, 5, 16, bulge[1]},
        {2 * n, K, 6, 18, bulge[1] + (bulge[3] - bulge[1]) * lastRow},
    };
    const CGridModel& m = b.Model();
    for (const Face& f : faces) {
        SCOPED_TRACE(testing::Message() << "row " << f.row << " column " << f.column);
        const CGridNode* runToe = b.RunToeGrid.At(f.row, f.column);
        const CGridNode* branchToe = b.BranchToeGrid.At(f.row, f.column);
        const CGridNode* middle = nullptr;
        // The grids hold only the toes, so the arc's middle node is reached through the solid that
        // has the run toe at the given corner.
        for (const CBaseFE* e : m.elements)
            if (e->GetNode(f.toeCorner) == runToe)
                middle = e->GetNode(f.middle);
        ASSERT_NE(middle, nullptr);
        // The bulge is the arc's height over its chord, hence the distance from the chord's middle
        // to the middle node. Being a length, it does not tell to which side the face bulges.
        const CVector3D chordMiddle = (runToe->coords + branchToe->coords) * 0.5f;
        EXPECT_NEAR((middle->coords - chordMiddle).Length(), f.expected, 2e-6f);
    }
}

TEST(TeeSolidWeldModel, BranchZoneCounts)
{
    struct Case {
        int subKind;
        float branchLength; // 0: automatic
        // 0.0078540 equals 0.02 * pi / 8, from the neck radius set below; with sub-kind 2 both
        // faces start with this same size.
        float first;        // both first sizes when above 0
        int nFar;           // checked when above 0
    } cases[] = {
        {2, 0.0f, 0.0078540f, 0},
        {0, 0.0f, 0.0f, 0},
        // A far zone shorter than half a last size keeps one layer.
        {0, 0.1625f + 0.069214f + 0.0005f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        TTeePtr tee = WeldTee();
        tee->TeeType = c.subKind;
        tee->NeckRadius = 0.02f;
        tee->TeeExtraValue2 = c.branchLength;
        TTeeWeldBuilder b(*tee, -1, nullptr);
        SCOPED_TRACE(testing::Message() << c.subKind << " " << c.branchLength);
        b.BuildBranchEnd();
        b.BuildWeld();
        b.BuildBranchZones();
        if (c.first > 0.0f) {
            EXPECT_NEAR(b.FirstSizeInner(), c.first, 1e-7f);
            EXPECT_NEAR(b.FirstSizeOuter(), c.first, 1e-7f);
        }
        // The near zone's largest last inner size, not its first, counts the far layers.
        EXPECT_GT(b.NearLastInner(), b.FirstSizeInner());
        const int n = b.N();
        const CVector3D a = b.BranchZoneEndGrid.At(2 * n, 0)->coords, e = b.BranchEndGrid.At(2 * n, 0)->coords;
        const float D = (e - a).Length();
        // Rounds D over the last near size to the nearest whole number and adds one, so there is
        // never a far zone without layers. A remainder of 0.0005 against a size above 0.0026786
        // gives less than 0.19; with the half added it truncates to 0, and one layer is left.
        EXPECT_EQ(b.Nfar(), static_cast<int>(std::trunc(D / b.NearLastInner() + 0.5f)) + 1);
        if (c.nFar > 0) {
            EXPECT_EQ(b.Nfar(), c.nFar);
        }
        // The run patch's outline has not been built here, so no node is left waiting.
        ExpectSound(b.Model(), 0);
    }
}

TEST(TeeSolidWeldModel, CladdingThermalAndTheBuiltModel)
{
    TTeePtr tee = WeldTee();
    tee->HasExtraLayer = 1;
    tee->ExtraLayers = 1;
    tee->CalcOptions.kind = AnalysisThermal;
    tee->ModelLoad.TempT = 75.0f;
    TTeeWeldBuilder b(*tee, -1, nullptr);
    BuildAll(b, false);
    // One cladding layer joins the wall's three: K = 2 * (3 + 1) = 8, of which columns 0 to 2
    // belong to the cladding.
    ASSERT_EQ(b.K(), 8);
    ASSERT_EQ(b.Kc(), 2);
    EXPECT_FLOAT_EQ(b.InnerTemperature(), 75.0f);
    const int n = b.N();
    for (int k = 0; k <= 2 * n; ++k) {
        for (int j = 0; j <= 8; ++j)
            EXPECT_EQ(b.RunToeGrid.At(k, j) != nullptr, k % 2 == 0 || j % 2 == 0);
        // The cladding's edge inside the branch wall.
        const CVector3D c = b.BranchEndGrid.At(k, 2)->coords;
        // Wall thickness does not include the layer: the boundary stays at 0.1025, the bore radius
        // of the plain tee, and the cladding lies inside it.
        EXPECT_NEAR(std::hypot(c.x, c.z), 0.1095f - 0.007f, Tol) << k;
        for (const CNodeGrid* grid : {&b.BranchEndGrid, &b.BranchToeGrid, &b.RunToeGrid, &b.BranchZoneEndGrid,
                                      &b.OutlineGrid}) {
            // The bore's nodes carry the inner temperature as a prescribed value, in odd rows too.
            // Column 2, the boundary between cladding and wall, has to stay free, or the layer
            // would have no temperature drop.
            const CNodeDofValues* held = grid->At(k, 0)->constraints;
            ASSERT_NE(held, nullptr);
            EXPECT_FLOAT_EQ(held->values[0], 75.0f);
            EXPECT_EQ(grid->At(k, 2)->constraints, nullptr);
        }
    }
    // In a thermal run these stages enter no nodes in the plane lists; the pad stage still does,
    // as the pad test shows.
    EXPECT_EQ(b.LongitudinalPlaneNodes.GetCount(), 0);
    EXPECT_EQ(b.TransversePlaneNodes.GetCount(), 0);
    int clad = 0;
    for (const CBaseFE* e : b.Model().elements)
        clad += e->materialNumber == b.CladMaterial->GetPosition();
    // One clad solid through the thickness, 12 round the quarter, in the branch layers only: the
    // weld's layers are not counted because they have no clad solids.
    EXPECT_EQ(clad, 12 * (b.Nnear() + b.Nfar()));
    ExpectSound(b.Model(), 13 * 9 + 12 * 5);

    // The whole call: a load record's pressure and GenericResults.
    STAC_LOAD3 load;
    load.Pressure = 2.5f;
    TTeePtr plain = WeldTee();
    // The caller owns the returned model.
    std::unique_ptr<CGridModel> built(BuildTeeSolidWeldModel(*plain, 0, &load));
    EXPECT_EQ(plain->GenericResults, 1);
    EXPECT_GT(built->elements.GetCount(), 0);
    EXPECT_FLOAT_EQ(TTeeWeldBuilder(*plain, 0, &load).LoadCasePressure(), 2.5f);
    EXPECT_FLOAT_EQ(TTeeWeldBuilder(*plain, -1, nullptr).LoadCasePressure(), 1.0f);
    // The flag follows the builder made last. The one just above had no load record and put it
    // back to 0, so this check depends on the order of the lines.
    EXPECT_EQ(plain->GenericResults, 0);
}

// Runs the pad's stages for both analysis kinds, because the plane lists are filled differently in
// the two.
TEST(TeeSolidWeldModel, PadGridsAtTheIntersectionAndTheEdge)
{
    for (const bool heat : {false, true}) {
        TTeePtr tee = WeldTee();
        tee->TeeType = 1;
        tee->TeeLayerCount4 = 1;
        if (heat)
            tee->CalcOptions.kind = AnalysisThermal;
        TTeeWeldBuilder b(*tee, -1, nullptr);
        BuildAll(b, true);
        SCOPED_TRACE(heat);
        const int n = b.N(), K = b.K();
        ASSERT_EQ(b.Kp(), 2);
        const float Rr = 0.1625f, Rp = Rr + tee->PadThickness;
        for (int k = 0; k <= 2 * n; ++k) {
            // The pad sits on the run's outer face and shares its nodes there: column 0 of the pad
            // is column K of the run wall, at the weld toe and at the pad's edge alike.
            EXPECT_EQ(b.PadStartGrid.At(k, 0), b.RunToeGrid.At(k, K));
            EXPECT_EQ(b.PadEdgeGrid.At(k, 0), b.RunZoneStartGrid.At(k, K));
            // With a pad the run zone starts at the pad's edge and not at the weld toe, so the
            // wall needs a separate line of nodes there.
            EXPECT_NE(b.RunZoneStartGrid.At(k, 0), b.RunToeGrid.At(k, 0));
            // With one pad layer column 1 holds middle nodes, which exist only in even rows.
            EXPECT_EQ(b.PadStartGrid.At(k, 1) != nullptr, k % 2 == 0) << k;
            EXPECT_EQ(b.PadEdgeGrid.At(k, 1) != nullptr, k % 2 == 0) << k;
            const CVector3D top = b.PadEdgeGrid.At(k, 2)->coords, start = b.PadStartGrid.At(k, 2)->coords;
            EXPECT_NEAR(std::hypot(top.x, top.y), Rp, Tol) << k;
            EXPECT_NEAR(std::hypot(start.x, start.y), Rp, Tol) << k;
            // The edge PadWidth from the intersection in the developed plane.
            const auto e = On(Rr, b.PadEdgeGrid.At(k, 0)->coords);
            const auto j = On(Rr, b.IntersectionTemplate.At(k, K));
            // The width counts from the intersection, not from the weld toe, so the weld's leg is
            // part of it.
            EXPECT_NEAR(std::hypot(e.z - j.z, e.u - j.u), tee->PadWidth, Tol) << k;
        }
        const auto flankEdge = On(Rr, b.PadEdgeGrid.At(2 * n, 0)->coords);
        const auto flankCut = On(Rr, b.IntersectionTemplate.At(2 * n, K));
        EXPECT_NEAR(flankEdge.z, flankCut.z, Tol);
        const CVector3D crotch = b.PadEdgeGrid.At(0, 0)->coords;
        EXPECT_NEAR(crotch.x, 0.0f, Tol);
        EXPECT_NEAR(crotch.z - b.IntersectionTemplate.At(0, K).z, tee->PadWidth, Tol);
        // The pad's own nodes enter the plane lists in the thermal variant too.
        const std::size_t pad = 2 * 2; // two pad lines of two nodes in row 0
        // Of the pad lines' three columns the first belongs to the run wall, which leaves two own
        // nodes each, 4 in all. The stress variant adds six wall lines of 7 nodes, one more than
        // the plain tee, and comes to 46.
        EXPECT_EQ(Listed(b.LongitudinalPlaneNodes).size(), heat ? pad : pad + 6u * (K + 1));
        EXPECT_EQ(b.PrevPadLayer.GetRows(), 2 * n + 1);
        EXPECT_EQ(b.MidPadLayer.GetCols(), 3);
        // Waiting for the pad and run zones: the outline, the run wall under
        // the pad's edge and both pad lines (two nodes in even rows, one in odd).
        if (!heat)
            ExpectSound(b.Model(), 2 * (13 * 7 + 12 * 4) + 2 * (13 * 2 + 12));
    }
    // A stage out of order reads an intersection position not yet made.
    TTeePtr tee = WeldTee();
    // A fresh builder, with no branch end built, so that BuildWeld has nothing to read.
    TTeeWeldBuilder b(*tee, -1, nullptr);
    EXPECT_EQ(TextOf([&] { b.BuildWeld(); }), "Индекс вне диапазона");
}

TEST(TeeSolidWeldModel, GmshReadsTheWeldAndBranchMesh)
{
    // Without gmsh on the path the test is skipped rather than failed.
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    // The process number in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-weld-tee-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TTeePtr tee = WeldTee();
    tee->HasExtraLayer = 1;
    std::unique_ptr<CGridModel> m(BuildTeeSolidWeldModel(*tee, -1, nullptr));
    double minJ = 0.0;
    std::string log;
    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*m), minJ, log)) << log;
    // Acceptance alone would not show lost elements, so the count in gmsh's log has to equal the
    // model's.
    EXPECT_NE(std::string::npos, log.find(std::to_string(m->elements.GetCount()) + " elements")) << log;
    EXPECT_GT(minJ, 0.0) << log;
    // The checks above are EXPECTs, which do not return on failure, so the folder is removed then
    // as well.
    std::filesystem::remove_all(dir);
}

TEST(TeeSolidWeldModel, TiltTurnsTheBranchEndNotTheIntersection)
{
    TTeePtr straight = WeldTee(), tilted = WeldTee();
    tilted->BranchSkewAngle = 10.0f;
    TTeeWeldBuilder a(*straight, -1, nullptr), b(*tilted, -1, nullptr);
    a.BuildBranchEnd();
    b.BuildBranchEnd();
    const float psi = 10.0f * 0.017453292f, Rbi = 0.1025f;
    // He = 4 Rb + Rr / cos(psi) along the tilted axis (0, cos, sin).
    EXPECT_NEAR(b.He(), 4 * 0.1095f + 0.1625f / std::cos(psi), Tol);
    // Row 0 at the bore is the point (0, 0, Rbi) of the end circle, turned by psi about the x axis
    // and moved by He along the tilted axis.
    const CVector3D crown = b.BranchEndGrid.At(0, 0)->coords;
    EXPECT_NEAR(crown.x, 0.0f, Tol);
    EXPECT_NEAR(crown.y, -Rbi * std::sin(psi) + b.He() * std::cos(psi), Tol);
    EXPECT_NEAR(crown.z, Rbi * std::cos(psi) + b.He() * std::sin(psi), Tol);
    // Compared exactly and not within a tolerance: the tilt must not enter the intersection's
    // calculation at all. RowStep keeps the loop to the columns that the row holds.
    for (int k = 0; k <= 2 * a.N(); ++k)
        for (int j = 0; j <= a.K(); j += a.RowStep(k))
            EXPECT_EQ(a.IntersectionTemplate.At(k, j), b.IntersectionTemplate.At(k, j)) << k << " " << j;
}

// An equal tee: the flank row of the intersection reaches the run's side
// (y = 0) on both surfaces, and the whole quarter is still a sound mesh.
TEST(TeeSolidWeldModel, EqualTeeFlankReachesTheRunsSide)
{
    TTeePtr tee = WeldTee();
    SetEqualBranch(*tee);
    TTeeWeldBuilder b(*tee, -1, nullptr);
    b.BuildBranchEnd();
    const int n = b.N(), K = b.K();
    for (const int j : {0, K}) {
        const CVector3D flank = b.IntersectionTemplate.At(2 * n, j);
        // Ten times wider than Tol on purpose. At the run's side y is the root of a difference of
        // nearly equal squares, so a rounding of 1.5e-8 in x already moves y by sqrt(2 * 0.1625 *
        // 1.5e-8), about 7e-5.
        EXPECT_NEAR(flank.y, 0.0f, 2e-4f) << j;
        EXPECT_NEAR(flank.x, j == 0 ? 0.1495f : 0.1625f, Tol) << j;
        EXPECT_NEAR(flank.z, 0.0f, Tol) << j;
    }
    std::unique_ptr<CGridModel> m(BuildTeeSolidWeldModel(*tee, -1, nullptr));
    const TMeshReport r = CheckMesh(*m);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.overShared, 0);
    // The finished model has no later stage to wait for, so every node must be used.
    EXPECT_EQ(r.unused, 0);
}
