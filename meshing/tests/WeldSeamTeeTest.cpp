// The tee with weld seams: its counts, materials and types, the weld block
// between the toes, the face records and inner temperatures, its entry
// checks, and every construction through the shared mesh check and gmsh.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldSeamTee.h"

namespace {
constexpr float Top = 150.0f;

// Run 325 x 13, branch 219 x 7, legs 8 mm outside and 3 mm inside, faces
// bulging 2 mm outside, each material told apart by its modulus.
std::unique_ptr<TOrvTroinik> SeamTee(int construction)
{
    auto tee = std::make_unique<TOrvTroinik>();
    tee->TeeType = construction;
    tee->AutoMesh = 1;
    tee->ModelForm = 2;
    tee->TeeLayerCount2 = 3;
    tee->ReinforcementOption = 1;
    tee->Seams[0] = tee->Seams[2] = CTrnShov(0.003f, 0.003f, 0.0f);
    tee->Seams[1] = tee->Seams[3] = CTrnShov(0.008f, 0.008f, 0.002f);
    CMaterialIso* records[5] = {&tee->WallMaterial, &tee->BranchMaterial, &tee->PadMaterial, &tee->LayerMaterial,
                                &tee->WeldMaterial};
    for (int i = 0; i < 5; ++i) {
        records[i]->properties[CMaterialIso::E] = 1.0e5f * float(i + 1);
        records[i]->colour = 0x406080 + i;
    }
    tee->ModelLoad.TempT = Top;
    tee->ModelLoad.TempTX = 20.0f;
    return tee;
}

std::unique_ptr<CGridModel> Build(TOrvTroinik& tee, const STAC_LOAD3* load = nullptr)
{
    return std::unique_ptr<CGridModel>(tee.BuildWeldSeamModel(load));
}

void ExpectSound(const CGridModel& model, const std::string& what)
{
    const TMeshReport report = CheckMesh(model);
    EXPECT_GT(report.minJacobian, 0.0) << what;
    EXPECT_EQ(0, report.coincident) << what;
    EXPECT_EQ(0, report.unused) << what;
    EXPECT_EQ(0, report.overShared) << what;
    EXPECT_EQ(0, report.openEdges) << what;
    EXPECT_GT(report.boundaryFaces, 0) << what;
}

const CMaterialIso& MaterialAt(const CGridModel& model, int i)
{
    return static_cast<const CMaterialIso&>(*model.materials.GetAt(i));
}

float Modulus(const CGridModel& model, int i) { return MaterialAt(model, i).properties[CMaterialIso::E]; }

const CVector3D& NodeAt(const CNodeGrid& grid, int row, int c) { return grid.At(row, c)->coords; }

float DistanceToSegment(const CVector3D& x, const CVector3D& a, const CVector3D& b)
{
    const CVector3D ab = b - a;
    float t = DotProduct(x - a, ab) / DotProduct(ab, ab);
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return (x - (a + ab * t)).Length();
}

// The wall surfaces of the welded right-angled tee with straight weld
// faces: a node on the run or branch cylinder of the radii, or on the
// straight weld face between the toes' nodes of the column.
struct TSurfaces {
    const TWeldSeamTee& b;
    bool On(const CVector3D& x, bool inner) const
    {
        const int c = inner ? 0 : b.N;
        const float R = inner ? b.R - b.s : b.R, r = inner ? b.r - b.s1 : b.r;
        if (std::fabs(std::hypot(x.x, x.y) - R) < 2e-5f)
            return true;
        if (x.y > 0.0f && std::fabs(std::hypot(x.x, x.z) - r) < 2e-5f)
            return true;
        for (int j = 0; j < 8 * b.cT; ++j)
            if (DistanceToSegment(x, NodeAt(b.runToe, j, c), NodeAt(b.branchToe, j, c)) < 2e-6f)
                return true;
        return false;
    }
    // Elements with a whole face (eight nodes) on the surface.
    bool HasFace(const CGridModel& model, const CBaseFE& element, bool inner) const
    {
        int on = 0;
        for (int k = 0; k < 20; ++k)
            on += On(model.GetNode(element.nodeNumbers[static_cast<std::size_t>(k)])->coords, inner) ? 1 : 0;
        return on >= 8;
    }
};
} // namespace

TEST(WeldSeamTee, CountsAndTheTwentyNodeForm)
{
    struct TCase {
        float R, s1;
        int n;
    } cases[] = {{0.375f, 0.01f, 16}, {0.5f, 0.01f, 12}, {0.375f, 0.0125f, 12}};
    for (const TCase& c : cases) {
        auto tee = SeamTee(0);
        tee->BranchOuterDiameter = 0.5f;
        tee->BranchWallThickness = c.s1;
        tee->RunOuterDiameter = 2.0f * c.R;
        EXPECT_EQ(c.n, TWeldSeamTee(*tee, nullptr).cT) << c.R << " " << c.s1;
    }
    // Three wall layers and one lining layer: 9 positions, 5 on odd rows,
    // and a 16-node model form is meshed as 20-node all the same.
    for (int form : {1, 2}) {
        auto tee = SeamTee(0);
        tee->ModelForm = form;
        tee->HasExtraLayer = 1;
        tee->ExtraLayers = 1;
        tee->CalcOptions.IntegrationSignFlag = 1;
        TWeldSeamTee b(*tee, nullptr);
        b.SetupWeld();
        b.BuildSeamRings();
        EXPECT_EQ(6, b.nW);
        EXPECT_EQ(2, b.nL);
        for (int row : {0, 1}) {
            int held = 0;
            for (int c = 0; c < b.branchEnd.GetCols(); ++c)
                held += b.branchEnd.At(row, c) != nullptr ? 1 : 0;
            EXPECT_EQ(row == 0 ? 9 : 5, held) << form;
        }
        const CElementType* type = b.frame.model->GetElementType(1);
        EXPECT_EQ(20846, type->code) << form;
        EXPECT_EQ(-333, type->IN1) << form;
        EXPECT_EQ(27, type->pointCount) << form;
    }
}

TEST(WeldSeamTee, MaterialsByConstructionAndKind)
{
    // Welded, stiffened, structural: run, branch, weld and the stiffened
    // run and branch copies, half as bright; thermal: no copies.
    auto tee = SeamTee(0);
    tee->StiffenedEnds = 1;
    tee->StiffeningFactor = 3.0f;
    auto model = Build(*tee);
    ASSERT_EQ(5, model->materials.GetCount());
    EXPECT_FLOAT_EQ(5.0e5f, Modulus(*model, 2));
    EXPECT_FLOAT_EQ(3.0e5f, Modulus(*model, 3));
    EXPECT_FLOAT_EQ(6.0e5f, Modulus(*model, 4));
    EXPECT_EQ(static_cast<std::int32_t>(DarkenColor(0x406080, 50)), MaterialAt(*model, 3).colour);
    EXPECT_EQ(static_cast<std::int32_t>(DarkenColor(0x406081, 50)), MaterialAt(*model, 4).colour);
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        const CMaterial* used = model->elements.GetAt(e)->GetMaterial();
        EXPECT_TRUE(used != model->materials.GetAt(3) && used != model->materials.GetAt(4));
    }
    tee->CalcOptions.kind = 2;
    EXPECT_EQ(3, Build(*tee)->materials.GetCount());

    // Padded with lining: run, branch, pad, lining, weld.
    auto padded = SeamTee(1);
    padded->HasExtraLayer = 1;
    padded->RunWallThickness = 0.010f;
    padded->BranchWallThickness = 0.005f;
    model = Build(*padded);
    ASSERT_EQ(5, model->materials.GetCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(1.0e5f * float(i + 1), Modulus(*model, i)) << i;
    ExpectSound(*model, "padded with lining");
}

// The branch's graded stretch: N1 from the default grading over the decay
// length 2.5 sqrt(r s1), 13 for any welded or padded tee, and its first
// layer a first size up the branch from the ring it starts on: f sqrt(r s1)
// outside, or the forged tee's transition division pi rho / (2 m); the
// inner line steps in proportion to its rise (the generator's rule).
TEST(WeldSeamTee, GradedBranchStretchOfTheDefaults)
{
    constexpr double Pi = 3.141592653589793;
    const double r = 0.1095, q = 1.1, f = 0.1, rho = 0.02;
    for (int construction : {0, 1, 2}) {
        for (float s1 : {0.007f, 0.012f}) {
            SCOPED_TRACE(std::to_string(construction) + " " + std::to_string(s1));
            auto tee = SeamTee(construction);
            tee->BranchWallThickness = s1;
            tee->NeckRadius = static_cast<float>(rho);
            TWeldSeamTee b(*tee, nullptr);
            std::unique_ptr<CGridModel> model(b.BuildWeld());
            ASSERT_NE(nullptr, model);
            const double decay = 2.5 * std::sqrt(r * s1);
            const double forged = Pi * rho / (2.0 * 4);
            const double outer = construction == 2 ? forged : f * std::sqrt(r * s1);
            const int N1 = static_cast<int>(std::log(((q - 1.0) * decay + outer) / q / outer) / std::log(q)) + 1;
            if (construction != 2) {
                EXPECT_EQ(13, N1);
            }
            EXPECT_EQ(N1, b.N1);
            const CNodeGrid& start = construction == 2 ? b.transitionTop : b.branchToe;
            for (int j : {1, 2 * b.cT, 3 * b.cT + 1}) {
                const double rise = NodeAt(b.branchZone, j, b.N).y - NodeAt(start, j, b.N).y;
                const double inner = outer * (NodeAt(b.branchZone, j, 0).y - NodeAt(start, j, 0).y) / rise;
                for (const auto& [c, first] : {std::pair<int, double>{0, inner}, {b.N, outer}}) {
                    const CVector3D at = NodeAt(start, j, c) + CVector3D(0.0f, static_cast<float>(first), 0.0f);
                    bool found = false;
                    for (int n = 1; n <= model->nodes.GetCount() && !found; ++n)
                        found = (model->GetNode(n)->coords - at).Length() < 3e-6f;
                    EXPECT_TRUE(found) << "row " << j << " column " << c;
                }
            }
        }
    }
}

TEST(WeldSeamTee, WeldBlockBetweenTheToes)
{
    for (const bool bulging : {true, false}) {
        SCOPED_TRACE(bulging ? "bulging faces" : "straight faces");
        auto tee = SeamTee(0);
        // The inner face's sagitta grows from 0 to 1 mm round the rows, the
        // outer one's falls from 2 to 1 mm.
        const float s0 = 0.0f, s2 = bulging ? 0.001f : 0.0f;
        const float s1 = bulging ? 0.002f : 0.0f, s3 = bulging ? 0.001f : 0.0f;
        tee->Seams[0].SeamSize3 = s0;
        tee->Seams[2].SeamSize3 = s2;
        tee->Seams[1].SeamSize3 = s1;
        tee->Seams[3].SeamSize3 = s3;
        TWeldSeamTee b(*tee, nullptr);
        std::unique_ptr<CGridModel> model(b.BuildWeld());
        ASSERT_NE(nullptr, model);
        const CMaterial* weld = model->materials.GetAt(2);
        int blocks = 0;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->elements.GetAt(e);
            if (element->GetMaterial() != weld)
                continue;
            ++blocks;
            EXPECT_NE(nullptr, dynamic_cast<const CIPFE_20_6*>(element));
        }
        // Three layers of the ring's row pairs and wall layers.
        EXPECT_EQ(3 * 4 * b.cT * 3, blocks);
        // The middle of each face's arc over its chord lies the row's sagitta
        // off the chord's middle.
        const int rows = 8 * b.cT + 1;
        for (int j : {0, 2 * b.cT, 5 * b.cT}) {
            for (int c : {0, b.N}) {
                const CVector3D P = NodeAt(b.runToe, j, c), Q = NodeAt(b.branchToe, j, c);
                const CVector3D M = (P + Q) * 0.5f;
                const float expected = c == 0 ? s0 + (s2 - s0) * float(j) / float(rows)
                                              : s1 + (s3 - s1) * float(j) / float(rows);
                float best = 1.0f;
                for (int n = 1; n <= model->nodes.GetCount(); ++n) {
                    const CVector3D& x = model->GetNode(n)->coords;
                    if (std::fabs((x - P).Length() - (x - Q).Length()) < 2e-5f)
                        best = std::fmin(best, std::fabs((x - M).Length() - expected));
                }
                EXPECT_LT(best, 2e-5f) << j << " " << c;
            }
        }
        // No node is left at the intersection curve.
        const float ri = b.r - b.s1, Ri = b.R - b.s;
        const CVector3D corners[2] = {{0.0f, Ri, ri}, {b.r, std::sqrt(b.R * b.R - b.r * b.r), 0.0f}};
        for (const CVector3D& corner : corners)
            for (int n = 1; n <= model->nodes.GetCount(); ++n)
                EXPECT_GT((model->GetNode(n)->coords - corner).Length(), 1e-4f);
        ExpectSound(*model, "welded");
    }
}

TEST(WeldSeamTee, PressureHeatExchangeAndInnerTemperature)
{
    auto tee = SeamTee(0);
    for (CTrnShov& seam : tee->Seams)
        seam.SeamSize3 = 0.0f;
    TWeldSeamTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.BuildWeld());
    const TSurfaces surfaces{b};
    int pressed = 0;
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        const CBaseFE& element = *model->elements.GetAt(e);
        const CFacePressure* face = element.FindFacePressure(1, 1);
        ASSERT_EQ(surfaces.HasFace(*model, element, true), face != nullptr) << e;
        if (face != nullptr) {
            EXPECT_FLOAT_EQ(1.0f, face->value);
            ++pressed;
        }
    }
    EXPECT_GT(pressed, 0);
    ASSERT_NE(nullptr, model->GetLoadVariant(1));

    // A load record: its pressure times the load scale.
    STAC_LOAD3 load;
    load.Pressure = 2.0f;
    tee->CalcOptions.LOADSCALE = 1.5f;
    model = Build(*tee, &load);
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        if (const CFacePressure* face = model->elements.GetAt(e)->FindFacePressure(1, 1)) {
            ASSERT_FLOAT_EQ(3.0f, face->value);
        }
    }

    // Thermal, operating and reference temperatures equal or not: the heat
    // exchange on the outer faces, the operating temperature on every inner
    // node and on no other.
    for (float reference : {20.0f, Top}) {
        auto hot = SeamTee(0);
        for (CTrnShov& seam : hot->Seams)
            seam.SeamSize3 = 0.0f;
        hot->CalcOptions.kind = 2;
        hot->ModelLoad.TempTX = reference;
        TWeldSeamTee h(*hot, nullptr);
        std::unique_ptr<CGridModel> thermal(h.BuildWeld());
        const TSurfaces on{h};
        int exchanged = 0;
        for (int e = 0; e < thermal->elements.GetCount(); ++e) {
            const CBaseFE& element = *thermal->elements.GetAt(e);
            EXPECT_EQ(nullptr, element.FindFacePressure(1, 1));
            const CWinklerFace* face = element.FindWinklerFace(2);
            ASSERT_EQ(on.HasFace(*thermal, element, false), face != nullptr) << e;
            if (face != nullptr) {
                EXPECT_FLOAT_EQ(hot->WinklerValue1, face->values[0]);
                EXPECT_FLOAT_EQ(hot->WinklerValue2, face->values[1]);
                ++exchanged;
            }
        }
        EXPECT_GT(exchanged, 0);
        for (int n = 1; n <= thermal->nodes.GetCount(); ++n) {
            const CGridNode* node = thermal->GetNode(n);
            const bool inner = on.On(node->coords, true);
            const bool held = node->constraints != nullptr && node->constraints->values[0] == Top;
            ASSERT_EQ(inner, held) << n << " " << reference;
        }
    }
}

// The rings of the seams by value: the intersection of the branch's and
// the run's cylinders of a branch along +Y, the branch toes a leg above it
// along Y, the run toes a leg further out along the developed ray from the
// crown point, and the branch zone ring at R + 2.5 sqrt(r s1) up the
// (inclined) branch axis.
TEST(WeldSeamTee, SeamRingsByValue)
{
    constexpr double Pi = 3.141592653589793;
    auto tee = SeamTee(0);
    tee->BranchSkewAngle = 10.0f;
    TWeldSeamTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.BuildWeld());
    ASSERT_NE(nullptr, model);
    const double R = 0.1625, Ri = R - 0.013, r = 0.1095, ri = r - 0.007, beta = 10.0 * Pi / 180.0;
    const double Hz = R + 2.5 * std::sqrt(r * 0.007);
    const auto expectAt = [](const CVector3D& got, double x, double y, double z, const std::string& what) {
        EXPECT_NEAR(got.x, x, 3e-6) << what;
        EXPECT_NEAR(got.y, y, 3e-6) << what;
        EXPECT_NEAR(got.z, z, 3e-6) << what;
    };
    for (int j = 0; j < 8 * b.cT; ++j) {
        const double t = j * (Pi / 2.0) / (2.0 * b.cT);
        for (const auto& [c, branchRadius, runRadius, seam] :
             {std::tuple<int, double, double, int>{0, ri, Ri, 0}, {b.N, r, R, 1}}) {
            const std::string what = "row " + std::to_string(j) + (c == 0 ? " inside" : " outside");
            const double x = branchRadius * std::sin(t), y = std::sqrt(runRadius * runRadius - x * x);
            const double z = branchRadius * std::cos(t);
            const CTrnShov& legs = tee->Seams[seam];
            expectAt(NodeAt(b.branchToe, j, c), x, y + legs.SeamSize2, z, what + " branch toe");
            const double u = runRadius * std::atan2(x, y), d = std::hypot(u, z);
            const double u2 = u + u / d * legs.SeamSize1, z2 = z + z / d * legs.SeamSize1;
            expectAt(NodeAt(b.runToe, j, c), runRadius * std::sin(u2 / runRadius), runRadius * std::cos(u2 / runRadius),
                     z2, what + " run toe");
            const double rho = c == 0 ? ri : r;
            expectAt(NodeAt(b.branchZone, j, c), rho * std::sin(t), -rho * std::cos(t) * std::sin(beta) + Hz * std::cos(beta),
                     rho * std::cos(t) * std::cos(beta) + Hz * std::sin(beta), what + " branch zone");
        }
    }
    // The run zone's boundary does not lean with the branch: half length h
    // and half angle theta of a right-angled branch about the axial place
    // R tan a, its sides at +-theta and its ends at z_top and z_bot.
    const double h = r + 2.5 * std::sqrt(R * 0.013), theta = std::asin(r / R) + 2.5 * std::sqrt(R * 0.013) / R;
    const double zTop = R * std::tan(beta) + h, zBot = R * std::tan(beta) - h;
    const int n = b.cT;
    for (int k = 0; k < 8 * n; ++k) {
        double psi = 0, z = 0;
        if (k < n)
            psi = theta * k / n, z = zTop;
        else if (k < 3 * n)
            psi = theta, z = zTop - (k - n) * h / n;
        else if (k < 5 * n)
            psi = theta - theta * (k - 3 * n) / n, z = zBot;
        else if (k < 7 * n)
            psi = -theta, z = zBot + (k - 5 * n) * h / n;
        else
            psi = -theta + theta * (k - 7 * n) / n, z = zTop;
        for (const auto& [c, radius] : {std::pair<int, double>{0, Ri}, {b.N, R}})
            expectAt(NodeAt(b.boundary, k, c), radius * std::sin(psi), radius * std::cos(psi), z,
                     "zone boundary row " + std::to_string(k) + " column " + std::to_string(c));
    }
}

// The branch's even stretch: its layer count from the flank's length over
// the largest last size of the graded stretch's inner line (each row graded
// from f sqrt(s1 ri) over N1 layers to its own rise), every layer of one
// length.
TEST(WeldSeamTee, EvenBranchStretchByTheGradedOnesLastLayer)
{
    auto tee = SeamTee(0);
    TWeldSeamTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.BuildWeld());
    ASSERT_NE(nullptr, model);
    const double r = 0.1095, s1 = 0.007, ri = r - s1, Hz = 0.1625 + 2.5 * std::sqrt(r * s1), H = 4.0 * r + 0.1625;
    const double first = 0.1 * std::sqrt(s1 * ri);
    ASSERT_EQ(13, b.N1);
    double largest = 0;
    for (int j = 0; j < 8 * b.cT; ++j) {
        const double rise = NodeAt(b.branchZone, j, 0).y - NodeAt(b.branchToe, j, 0).y;
        // The ratio of N1 steps from first filling the rise, by bisection.
        const auto sum = [&](double q) { return first * (std::pow(q, b.N1) - 1.0) / (q - 1.0); };
        double lo = 1.0 + 1e-9, hi = 3.0;
        for (int i = 0; i < 200; ++i)
            (sum(0.5 * (lo + hi)) < rise ? lo : hi) = 0.5 * (lo + hi);
        largest = std::max(largest, first * std::pow(0.5 * (lo + hi), b.N1 - 1));
    }
    const int layers = int((H - Hz) / largest + 0.5) + 1;
    EXPECT_EQ(layers, b.N2);
    // The inner line at the flank from the branch zone ring to the end:
    // the layers and the mid layers between them.
    std::vector<double> y;
    for (int i = 1; i <= model->nodes.GetCount(); ++i) {
        const CVector3D& p = model->GetNode(i)->coords;
        if (std::fabs(p.x - ri) < 1e-6 && std::fabs(p.z) < 1e-6 && p.y > Hz - 1e-6)
            y.push_back(p.y);
    }
    std::sort(y.begin(), y.end());
    ASSERT_EQ(y.size(), std::size_t(2 * layers + 1));
    EXPECT_NEAR(y.front(), Hz, 2e-6);
    EXPECT_NEAR(y.back(), H, 2e-6);
    for (std::size_t k = 1; k < y.size(); ++k)
        EXPECT_NEAR(y[k] - y[k - 1], 0.5 * (H - Hz) / layers, 2e-6) << k;
}

// The last two element layers at the branch end and at each run end are
// left out of the result views; the layer before them is in.
TEST(WeldSeamTee, EndLayersLeftOutOfTheResultViews)
{
    auto tee = SeamTee(0);
    TWeldSeamTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.BuildWeld());
    ASSERT_NE(nullptr, model);
    const double R = b.R, Ri = b.R - b.s, r = b.r, s1 = b.s1, L = 4.0 * R + r, H = 4.0 * r + R;
    const double Hz = R + 2.5 * std::sqrt(r * s1), layer = (H - Hz) / b.N2;
    ASSERT_GT(b.N2, 3);
    // The run's ring places on its top line beyond the zone: ring ends and
    // mid nodes alternate.
    std::vector<double> plusZ, minusZ;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CVector3D& p = model->GetNode(n)->coords;
        if (std::fabs(p.x) < 1e-6f && std::fabs(p.y - Ri) < 1e-6 && std::fabs(p.z) > b.zMax + 1e-6)
            (p.z > 0 ? plusZ : minusZ).push_back(std::fabs(p.z));
    }
    std::sort(plusZ.begin(), plusZ.end());
    std::sort(minusZ.begin(), minusZ.end());
    ASSERT_GE(plusZ.size(), 7u);
    ASSERT_GE(minusZ.size(), 7u);
    ASSERT_NEAR(L, plusZ.back(), 1e-6);
    const double plusHidden = plusZ[plusZ.size() - 5], minusHidden = minusZ[minusZ.size() - 5];
    const double plusShown = plusZ[plusZ.size() - 7], minusShown = minusZ[minusZ.size() - 7];
    int branchHidden = 0, branchShown = 0, runHidden = 0, runShown = 0;
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        const CBaseFE& element = *model->elements.GetAt(e);
        double yLow = 1e9, zLow = 1e9, zHigh = -1e9;
        for (int k = 0; k < 20; ++k) {
            const CVector3D& p = model->GetNode(element.nodeNumbers[static_cast<std::size_t>(k)])->coords;
            yLow = std::min(yLow, double(p.y)), zLow = std::min(zLow, double(p.z)), zHigh = std::max(zHigh, double(p.z));
        }
        const int flag = element.GetFlags() & 1;
        if (yLow > H - 2.0 * layer - 1e-6) {
            EXPECT_EQ(0, flag) << e;
            ++branchHidden;
        } else if (yLow > H - 3.0 * layer - 1e-6) {
            EXPECT_EQ(1, flag) << e;
            ++branchShown;
        } else if (zLow > plusHidden - 1e-6 || zHigh < -minusHidden + 1e-6) {
            EXPECT_EQ(0, flag) << e;
            ++runHidden;
        } else if (zLow > plusShown - 1e-6 || zHigh < -minusShown + 1e-6) {
            EXPECT_EQ(1, flag) << e;
            ++runShown;
        }
    }
    EXPECT_EQ(4 * b.cT * b.N / 2, branchShown);
    EXPECT_EQ(2 * branchShown, branchHidden);
    EXPECT_EQ(2 * (b.K / 2) * b.N / 2, runShown);
    EXPECT_EQ(2 * runShown, runHidden);
}

TEST(WeldSeamTee, ForgedTeeWedgesAtTheFlanks)
{
    for (const bool equal : {true, false}) {
        auto tee = SeamTee(2);
        if (equal) {
            tee->BranchOuterDiameter = tee->RunOuterDiameter;
            tee->BranchWallThickness = tee->RunWallThickness;
        }
        auto model = Build(*tee);
        ASSERT_NE(nullptr, model);
        ASSERT_EQ(equal ? 2 : 1, model->elementTypes.GetCount());
        int plus = 0, minus = 0;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->elements.GetAt(e);
            if (dynamic_cast<const CIPFE_15_5*>(element) == nullptr)
                continue;
            EXPECT_EQ(model->GetElementType(2), element->GetElementType());
            const CVector3D& x = model->GetNode(element->nodeNumbers[0])->coords;
            (x.x > 0.0f ? plus : minus) += 1;
        }
        EXPECT_EQ(equal, plus > 0);
        EXPECT_EQ(equal, minus > 0);
        // Run and weld materials only: a forged tee is one body.
        EXPECT_EQ(2, model->materials.GetCount());
        ExpectSound(*model, equal ? "forged, equal" : "forged");
    }
}

TEST(WeldSeamTee, PadLiesOnTheRunUnlessBonded)
{
    auto tee = SeamTee(1);
    tee->ReinforcementOption = 0;
    auto model = Build(*tee);
    const TMeshReport report = CheckMesh(*model);
    EXPECT_GT(report.minJacobian, 0.0);
    EXPECT_EQ(0, report.unused);
    EXPECT_GT(report.coincident, 0);
    // The pad's elements: pad material, in the views, no pressure.
    int pad = 0;
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        const CBaseFE* element = model->elements.GetAt(e);
        if (element->GetMaterial() != model->materials.GetAt(2))
            continue;
        ++pad;
        EXPECT_EQ(1, element->GetFlags());
        EXPECT_EQ(nullptr, element->FindFacePressure(1, 1));
    }
    EXPECT_GT(pad, 0);
}

// The run zone's and the pad's bricks take the zone's node order: corners
// N k, N k+2, P k+2, P k at the wall positions j, j+2, j+1, then the mids
// N k+1, M k+2, P k+1, M k at j and j+2 (N the next ring, P the previous,
// M the mid ring). The first ring's P side is the ring the region starts
// from, the last ring's N side the ring it ends on; a mid node lies half-way
// between the P and N nodes of its row.
TEST(WeldSeamTee, ZoneAndPadBricksTakeTheZoneNodeOrder)
{
    struct TSlot {
        char ring;
        int dk, dj;
    };
    const TSlot order[20] = {{'N', 0, 0}, {'N', 2, 0}, {'P', 2, 0}, {'P', 0, 0}, {'N', 0, 2}, {'N', 2, 2}, {'P', 2, 2},
                             {'P', 0, 2}, {'N', 0, 1}, {'N', 2, 1}, {'P', 2, 1}, {'P', 0, 1}, {'N', 1, 0}, {'M', 2, 0},
                             {'P', 1, 0}, {'M', 0, 0}, {'N', 1, 2}, {'M', 2, 2}, {'P', 1, 2}, {'M', 0, 2}};
    // The bricks of one ring, row pair by row pair and layer by layer
    // (every stride-th group of per bricks from first), against the grid
    // of their P or N side.
    const auto expectRing = [&](const CGridModel& model, int first, int stride, int per, int cT, char side,
                                const CNodeGrid& grid, const std::string& what) {
        for (int pair = 0; pair < 4 * cT; ++pair)
            for (int layer = 0; layer < per; ++layer) {
                const CBaseFE& brick = *model.elements.GetAt(first + pair * stride + layer);
                const int k = 2 * pair, j = 2 * layer;
                const auto node = [&](int slot) { return brick.nodeNumbers[static_cast<std::size_t>(slot)]; };
                for (int slot = 0; slot < 20; ++slot) {
                    const TSlot& at = order[slot];
                    const std::string where = what + " row " + std::to_string(k) + " layer " + std::to_string(layer) +
                                              " slot " + std::to_string(slot);
                    if (at.ring == side) {
                        ASSERT_EQ(grid.At(k + at.dk, j + at.dj)->GetPosition(), node(slot)) << where;
                    } else if (at.ring == 'M') {
                        int p = 0, n = 0;
                        for (int other = 0; other < 20; ++other)
                            if (order[other].dk == at.dk && order[other].dj == at.dj && order[other].ring != 'M')
                                (order[other].ring == 'P' ? p : n) = other;
                        const CVector3D& P = model.GetNode(node(p))->coords;
                        const CVector3D& N = model.GetNode(node(n))->coords;
                        ASSERT_LT((model.GetNode(node(slot))->coords - (P + N) * 0.5f).Length(), 0.1f * (N - P).Length())
                            << where;
                    }
                }
            }
    };
    for (int construction : {0, 1}) {
        SCOPED_TRACE(construction);
        auto tee = SeamTee(construction);
        tee->PadWidth = 0.04f;
        tee->PadThickness = 0.007f;
        tee->TeeLayerCount4 = 2;
        TWeldSeamTee b(*tee, nullptr);
        b.CheckWeldInput();
        b.SetupWeld();
        b.BuildSeamRings();
        b.BuildWeldBlock();
        b.BuildZone();
        const CGridModel& model = *b.frame.model;
        const int wall = b.N / 2, rowBricks = 4 * b.cT;
        if (construction == 1) {
            const int before = model.elements.GetCount();
            b.BuildPad(&b.runToe);
            const int pad = b.nP / 2, ringBricks = rowBricks * (wall + pad);
            const int rings = (model.elements.GetCount() - before) / ringBricks;
            ASSERT_GT(rings, 1);
            ASSERT_EQ(rings * ringBricks, model.elements.GetCount() - before);
            const int last = before + (rings - 1) * ringBricks;
            expectRing(model, before, wall + pad, wall, b.cT, 'P', b.runToe, "under the pad, first ring");
            expectRing(model, last, wall + pad, wall, b.cT, 'N', b.padEdge, "under the pad, last ring");
            expectRing(model, last + wall, wall + pad, pad, b.cT, 'N', b.padEdgeColumn, "pad, last ring");
            // The pad's first ring stands on the run toes' outer nodes.
            for (int pair = 0; pair < rowBricks; ++pair) {
                const CBaseFE& brick = *model.elements.GetAt(before + pair * (wall + pad) + wall);
                for (const auto& [slot, dk] : {std::pair<int, int>{3, 0}, {14, 1}, {2, 2}})
                    EXPECT_EQ(b.runToe.At(2 * pair + dk, b.N)->GetPosition(), brick.nodeNumbers[std::size_t(slot)])
                        << "pad, first ring, row " << 2 * pair << " slot " << slot;
            }
            b.zoneInner.Assign(b.padEdge);
        } else {
            b.zoneInner.Assign(b.runToe);
        }
        b.CheckZone();
        const int before = model.elements.GetCount();
        b.BuildRunZone();
        const int layers = (model.elements.GetCount() - before) / (rowBricks * wall);
        ASSERT_GT(layers, 1);
        expectRing(model, before, wall, wall, b.cT, 'P', b.zoneInner, "zone, first ring");
        expectRing(model, before + (layers - 1) * rowBricks * wall, wall, wall, b.cT, 'N', b.boundary,
                   "zone, last ring");
    }
}

TEST(WeldSeamTee, EntryChecksAndShortRunEnds)
{
    struct TCase {
        const char* what;
        void (*set)(TOrvTroinik&);
    } refused[] = {
        {"branch bore wider than the run's", [](TOrvTroinik& t) {
             t.BranchOuterDiameter = t.RunOuterDiameter;
             t.BranchWallThickness = 0.5f * t.RunWallThickness;
         }},
        {"zone smaller than its first element", [](TOrvTroinik& t) {
             t.AutoMesh = 0;
             t.ElementSizeFactor = 5.0f;
         }},
        {"no weld layer", [](TOrvTroinik& t) { t.TeeLayerCount1 = 0; }},
        {"negative leg", [](TOrvTroinik& t) { t.Seams[1].SeamSize1 = -0.001f; }},
        {"inner seam without legs", [](TOrvTroinik& t) { t.Seams[0].SeamSize1 = t.Seams[0].SeamSize2 = 0.0f; }},
        {"a fresh tee's seams", [](TOrvTroinik& t) { t.Seams[0] = t.Seams[1] = CTrnShov(); }},
        {"branch end inside the branch zone", [](TOrvTroinik& t) { t.TeeExtraValue2 = 0.2f; }},
    };
    for (const TCase& c : refused) {
        auto tee = SeamTee(0);
        c.set(*tee);
        EXPECT_THROW(Build(*tee), CTextError) << c.what;
    }
    // A run end zone shorter than two thirds of an end element still gets
    // one layer.
    auto tee = SeamTee(0);
    const float h = tee->BranchOuterDiameter / 2 + 2.5f * std::sqrt(tee->RunOuterDiameter / 2 * tee->RunWallThickness);
    tee->TeeExtraValue1 = 2.0f * (h + 0.002f);
    TWeldSeamTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.BuildWeld());
    EXPECT_EQ(1, b.endLayers[0]);
    EXPECT_EQ(1, b.endLayers[1]);
    ExpectSound(*model, "short run");
    // Without a run length the end rings stand 4 R + r off the branch axis.
    auto plain = SeamTee(0);
    TWeldSeamTee p(*plain, nullptr);
    model.reset(p.BuildWeld());
    const float L = 4.0f * p.R + p.r;
    for (int row : {0, p.K / 3}) {
        EXPECT_FLOAT_EQ(L, p.endPlus.At(row, 0)->coords.z);
        EXPECT_FLOAT_EQ(-L, p.endMinus.At(row, p.N)->coords.z);
    }
}

TEST(WeldSeamTee, AllConstructionsPassGmsh)
{
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-seamtee-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int construction : {0, 1, 2}) {
        auto tee = SeamTee(construction);
        tee->AutoMesh = 0;
        tee->CircumferentialDivisions = 8;
        auto model = Build(*tee);
        ExpectSound(*model, std::to_string(construction));
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
        EXPECT_GT(minJ, 0.0) << construction << log;
    }
    std::filesystem::remove_all(dir);
}

TEST(WeldSeamTee, SettingsVariantsAreSound)
{
    struct TCase {
        const char* what;
        int construction;
        void (*set)(TOrvTroinik&);
    } cases[] = {
        {"welded, branch leaning 10 degrees", 0, [](TOrvTroinik& t) { t.BranchSkewAngle = 10.0f; }},
        {"welded, 16-node form, lining", 0, [](TOrvTroinik& t) {
             t.ModelForm = 1;
             t.HasExtraLayer = 1;
         }},
        {"welded, thick branch wall", 0, [](TOrvTroinik& t) { t.BranchWallThickness = 0.056f; }},
        {"forged with lining, thermal", 2, [](TOrvTroinik& t) {
             t.HasExtraLayer = 1;
             t.CalcOptions.kind = 2;
         }},
        {"padded, two wall layers", 1, [](TOrvTroinik& t) { t.TeeLayerCount2 = 2; }},
    };
    for (const TCase& c : cases) {
        auto tee = SeamTee(c.construction);
        c.set(*tee);
        auto model = Build(*tee);
        ASSERT_NE(nullptr, model) << c.what;
        ExpectSound(*model, c.what);
    }
}

TEST(WeldSeamTee, ElasticEndSupportsOnTheLastLayers)
{
    auto tee = SeamTee(0);
    tee->P584 = 2;
    tee->P588 = 1.0e6f;
    TWeldSeamTee b(*tee, nullptr);
    std::unique_ptr<CGridModel> model(b.BuildWeld());
    const float L = 4.0f * b.R + b.r;
    int plus = 0, minus = 0;
    for (int e = 0; e < model->elements.GetCount(); ++e) {
        const CBaseFE& element = *model->elements.GetAt(e);
        float zMin = 1e9f, zMax = -1e9f;
        for (int k = 0; k < 20; ++k) {
            const float z = model->GetNode(element.nodeNumbers[static_cast<std::size_t>(k)])->coords.z;
            zMin = std::fmin(zMin, z), zMax = std::fmax(zMax, z);
        }
        const CWinklerFace* up = element.FindWinklerFace(4);
        const CWinklerFace* down = element.FindWinklerFace(5);
        ASSERT_EQ(std::fabs(zMax - L) < 1e-5f, up != nullptr) << e;
        ASSERT_EQ(std::fabs(zMin + L) < 1e-5f, down != nullptr) << e;
        for (const CWinklerFace* face : {up, down})
            if (face != nullptr) {
                EXPECT_FLOAT_EQ(1.0e6f, face->values[0]);
                EXPECT_FLOAT_EQ(-1.0e6f, face->values[2]);
            }
        plus += up != nullptr ? 1 : 0;
        minus += down != nullptr ? 1 : 0;
    }
    EXPECT_EQ(b.K / 2 * b.N / 2, plus);
    EXPECT_EQ(plus, minus);
}
