// The joint's models through the mesh check: the quarter solid mitre joint
// with and without its weld seam, the quarter shell, and the whole welded
// joint made by the solid mesh generator; their counts, sections, marks and
// end records, and the inputs that would give no sound mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "JointQuarterSolid.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvJoint.h"
#include "TextError.h"

namespace {
void ExpectSoundSolid(const CGridModel& model)
{
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_GT(r.boundaryFaces, 0);
    EXPECT_EQ(0, r.openEdges);
}

void ExpectGmshAccepts(const CGridModel& model)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-joint-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    double minJ = 0.0;
    std::string log;
    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(model), minJ, log)) << log;
    EXPECT_GT(minJ, 0.0) << log;
    std::filesystem::remove_all(dir);
}

std::unique_ptr<TOrvJoint> MitreJoint(int form)
{
    auto joint = std::make_unique<TOrvJoint>();
    joint->JointType = 0;
    joint->ModelForm = form;
    joint->AutoMesh = 1;
    return joint;
}

int CountElements(const CGridModel& model, const std::function<bool(const CBaseFE&)>& test)
{
    int count = 0;
    for (const CBaseFE* element : model.elements)
        count += element != nullptr && test(*element) ? 1 : 0;
    return count;
}

// The joints' elastic end: face 4 with its three values all
// 0.001 E pi (R^2 - r^2) / (4R) of the default pipe; the elements that
// carry it.
std::vector<const CBaseFE*> ElasticEndElements(const CGridModel& model, const TOrvJoint& joint)
{
    const double R = 0.1095, r = R - 0.012;
    const double ke =
        0.001 * joint.Material1.properties[CMaterialIso::E] * 3.141592653589793 * (R * R - r * r) / (4 * R);
    std::vector<const CBaseFE*> ends;
    for (const CBaseFE* e : model.elements)
        if (const CWinklerFace* face = e->FindWinklerFace(4)) {
            ends.push_back(e);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(ke, face->values[k], 1e-5 * ke);
        }
    return ends;
}

float MaxZ(const CGridModel& model)
{
    float z = -1e30f;
    for (const CGridNode* node : model.nodes)
        if (node != nullptr)
            z = std::max(z, node->coords.z);
    return z;
}
} // namespace

TEST(JointQuarterSolid, TheDefaultJointGivesItsCountsSectionsAndMarks)
{
    auto joint = MitreJoint(2);
    joint->FullLoading = 1;
    ASSERT_EQ(TJointBuilder::Solid, joint->ChooseBuilder());
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, joint->FullLoading);
    EXPECT_EQ(3, joint->GetVariantCount());
    EXPECT_FLOAT_EQ(0.0f, joint->ComputedPoint.v[0]);
    EXPECT_NEAR(0.0f, joint->ComputedPoint.v[1], 1e-6f);
    EXPECT_NEAR(0.090623f, joint->ComputedPoint.v[2], 1e-5f);
    EXPECT_EQ(2060, model->nodes.GetCount());
    EXPECT_EQ(360, model->elements.GetCount());
    EXPECT_NEAR(0.438f, MaxZ(*model), 1e-5f);
    // 7 graded and 8 uniform layers of 8 x 3 bricks, the first 5 uniform
    // ones in the result views; the middle brick of the odd wall marked.
    const auto flagged = [&](std::int32_t flags) {
        return CountElements(*model, [&](const CBaseFE& e) { return e.flags == flags; });
    };
    EXPECT_EQ(12 * 8, flagged(3));
    EXPECT_EQ(12 * 8 * 2, flagged(1));
    EXPECT_EQ(3 * 8, flagged(2));
    EXPECT_EQ(3 * 8 * 2, flagged(0));
    // The elastic end on the far faces of the last layer only.
    int ends = 0;
    for (const CBaseFE* e : model->elements)
        if (const CWinklerFace* face = e->FindWinklerFace(4)) {
            ++ends;
            EXPECT_GT(face->values[0], 0.0f);
            EXPECT_EQ(face->values[0], face->values[2]);
            for (int k = 0; k < e->GetNodeCount(); ++k)
                EXPECT_GT(model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])->coords.z, 0.38f);
        }
    EXPECT_EQ(24, ends);
    EXPECT_EQ(27, model->GetElementType(1)->pointCount);
    EXPECT_EQ(model->GetElementType(1)->IN1, model->GetElementType(1)->IN2);
    ExpectSoundSolid(*model);
    ExpectGmshAccepts(*model);
}

// At 150 degrees with a cladding the wall's middle pair is counted from
// the cladding's interface, the cladding's own bricks keep its material.
TEST(JointQuarterSolid, AnAngledCladJointIsSoundAndMarksTheBaseWallsMiddle)
{
    auto joint = MitreJoint(2);
    joint->JointAngle = 150.0f;
    joint->LayerCount = 4;
    joint->ZoneOn = 1;
    joint->ZoneCount = 1;
    std::unique_ptr<CGridModel> model(joint->BuildModel(1));
    ASSERT_NE(nullptr, model);
    ExpectSoundSolid(*model);
    const double a = 75.0 * 3.141592653589793 / 180.0;
    const CVector3D d(0.0f, static_cast<float>(-std::cos(a)), static_cast<float>(std::sin(a)));
    const float R = 0.1095f, r = R - 0.012f, h = joint->ZoneSize, mid = r + h + 0.5f * (0.012f - h);
    int marked4 = 0, marked8 = 0, clad = 0;
    for (const CBaseFE* element : model->elements) {
        const CVector3D x = static_cast<const CIPFE*>(element)->NaturalToGlobal(CVector3D(0, 0, 0));
        const float radius = (x - d * DotProduct(x, d)).Length();
        if ((element->flags & 4) != 0) {
            ++marked4;
            EXPECT_GT(radius, r + h);
            EXPECT_LT(radius, mid);
        }
        if ((element->flags & 8) != 0) {
            ++marked8;
            EXPECT_GT(radius, mid);
            EXPECT_LT(radius, R);
        }
        if (element->materialNumber == 2) {
            ++clad;
            EXPECT_LT(radius, r + h);
        }
    }
    EXPECT_GT(marked4, 0);
    EXPECT_EQ(marked4, marked8);
    EXPECT_EQ(model->elements.GetCount() / 5, clad);
}

// An angled joint by value: the joint plane cuts the pipe in the ellipse
// (R sin phi, R/s cos phi, 0), the graded zone ends on the normal section
// at L along the axis, every row starts with a0 and grows by its own ratio
// so that a0 (1 + q_i + .. + q_i^N) is the row's generatrix, and the far
// faces hold 0.001 E pi (R^2 - r^2) / (4R).
TEST(JointQuarterSolid, AnAngledJointsPlaneEndSectionGradingAndEndValue)
{
    auto joint = MitreJoint(2);
    joint->JointAngle = 150.0f;
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    const double pi = 3.141592653589793, a = 75.0 * pi / 180.0, s = std::sin(a), c = std::cos(a);
    const double R = 0.1095, t = 0.012, r = R - t, zone = 2.5 * std::sqrt(R * t);
    const double L = R * c / s + zone, a0 = 0.1 * std::sqrt(R * t), q = 1.4;
    const CVector3D d(0.0f, static_cast<float>(-c), static_cast<float>(s));
    const int N = static_cast<int>(std::trunc(std::log(((1 - q) * -zone + a0) / q / a0) / std::log(q)));
    EXPECT_NEAR(-c * L, joint->ComputedPoint.v[1], 1e-6);
    EXPECT_NEAR(s * L, joint->ComputedPoint.v[2], 1e-6);
    const auto has = [&](const CVector3D& want) {
        return NodesWhere(*model, [&](const CVector3D& p) { return (p - want).Length() < 3e-6f; }).size() == 1;
    };
    for (int i = 0; i <= 16; ++i) {
        SCOPED_TRACE(i);
        const double phi = i * pi / 16;
        const double b = (1 + std::cos(phi)) * R * c / s + zone;
        double lo = 1e-3, hi = 3.0; // a0 (qi^(N+1) - 1) / (qi - 1) = b
        for (int it = 0; it < 200; ++it) {
            const double mid = 0.5 * (lo + hi);
            (a0 * (std::pow(mid, N + 1) - 1) / (mid - 1) > b ? hi : lo) = mid;
        }
        const double qi = 0.5 * (lo + hi);
        for (const double radius : {R, r}) {
            const CVector3D plane(static_cast<float>(radius * std::sin(phi)), static_cast<float>(radius / s * std::cos(phi)),
                                  0.0f);
            EXPECT_TRUE(has(plane)) << radius;
            EXPECT_TRUE(has(plane + d * static_cast<float>(a0))) << radius;
            EXPECT_TRUE(has(plane + d * static_cast<float>(a0 * (1 + qi)))) << radius;
            const CVector3D end(static_cast<float>(radius * std::sin(phi)),
                                static_cast<float>(radius * s * std::cos(phi) - c * L),
                                static_cast<float>(radius * c * std::cos(phi) + s * L));
            EXPECT_TRUE(has(end)) << radius;
        }
    }
    EXPECT_EQ(24u, ElasticEndElements(*model, *joint).size());
}

TEST(JointSeamSolid, TheDefaultSeamHasItsZonesBeadsAndOneElasticEnd)
{
    auto joint = MitreJoint(2);
    joint->WeldSeamOn = 1;
    ASSERT_EQ(TJointBuilder::SolidSeam, joint->ChooseBuilder());
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    // 7 graded, 4 uniform and 4 weld layers.
    EXPECT_EQ((7 + 4 + 4) * 8 * 3, model->elements.GetCount());
    EXPECT_EQ(4 * 8 * 3, CountElements(*model, [](const CBaseFE& e) { return e.materialNumber == 3; }));
    // The crowns of the cap and the root in the joint plane.
    int capCrowns = 0, rootCrowns = 0;
    for (const CGridNode* node : model->nodes) {
        if (std::fabs(node->coords.z) > 1e-7f)
            continue;
        const float radius = std::hypot(node->coords.x, node->coords.y);
        capCrowns += std::fabs(radius - 0.1125f) < 1e-5f ? 1 : 0;
        rootCrowns += std::fabs(radius - 0.0965f) < 1e-5f ? 1 : 0;
    }
    EXPECT_EQ(17, capCrowns);
    EXPECT_EQ(17, rootCrowns);
    // The elastic support on the weld layer next to the toes.
    const auto ends = ElasticEndElements(*model, *joint);
    for (const CBaseFE* e : ends)
        for (int k = 0; k < e->GetNodeCount(); ++k)
            EXPECT_GT(model->GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])->coords.z, 0.3f);
    EXPECT_EQ(24u, ends.size());
    EXPECT_NEAR(0.438f, MaxZ(*model), 1e-5f);
    ExpectSoundSolid(*model);
    ExpectGmshAccepts(*model);
}

// The seam joint's zones by value (straight joint, default weld): the weld
// layers' outer and inner nodes on the cap's and the root's arcs at
// u = l / 4 (cap: centre 0.105, radius 0.0075, angle acos 0.6; root: centre
// 0.1015, radius 0.005, angle acos 0.8, in the radial-axial plane); the
// graded zone's first station a0 from the toes, the inner generatrix
// graded in proportion (lambda = (L - g/2) / (L - aw/2)).
TEST(JointSeamSolid, WeldLayersOnTheBeadArcsAndTheGradedZonesFirstStation)
{
    auto joint = MitreJoint(2);
    joint->WeldSeamOn = 1;
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    const double pi = 3.141592653589793, R = 0.1095, t = 0.012, r = R - t;
    const double aw = 0.012, g = 0.006, L = 2.5 * std::sqrt(R * t), a0 = 0.1 * std::sqrt(R * t);
    const double lambda = (L - g / 2) / (L - aw / 2);
    const auto has = [&](double radial, double phi, double z) {
        const CVector3D want(static_cast<float>(radial * std::sin(phi)), static_cast<float>(radial * std::cos(phi)),
                             static_cast<float>(z));
        return NodesWhere(*model, [&](const CVector3D& p) { return (p - want).Length() < 3e-6f; }).size() == 1;
    };
    const double capAngle = std::acos(0.6), rootAngle = std::acos(0.8);
    for (int i = 0; i <= 16; ++i) {
        SCOPED_TRACE(i);
        const double phi = i * pi / 16;
        for (int l = 1; l <= 3; ++l) {
            const double u = l / 4.0;
            EXPECT_TRUE(has(0.105 + 0.0075 * std::cos(u * capAngle), phi, 0.0075 * std::sin(u * capAngle))) << "cap " << l;
            EXPECT_TRUE(has(0.1015 - 0.005 * std::cos(u * rootAngle), phi, 0.005 * std::sin(u * rootAngle))) << "root " << l;
        }
        EXPECT_TRUE(has(R, phi, aw / 2 + a0)) << "graded outer";
        EXPECT_TRUE(has(r, phi, g / 2 + lambda * a0)) << "graded inner";
    }
}

// The bead arcs of the default weld at the crown (phi 0) of a straight
// joint: every point lies on the circle of its radius, the ends are the
// crown and the toe; without a bead the arc is the straight segment.
TEST(JointSeamSolid, TheBeadArcsRunOnTheirCircles)
{
    struct TCase {
        CVector3D crown, toe, centre;
        float radius;
    };
    const TCase cases[] = {
        {CVector3D(0.0f, 0.1125f, 0.0f), CVector3D(0.0f, 0.1095f, 0.006f), CVector3D(0.0f, 0.105f, 0.0f), 0.0075f},
        {CVector3D(0.0f, 0.0965f, 0.0f), CVector3D(0.0f, 0.0975f, 0.003f), CVector3D(0.0f, 0.1015f, 0.0f), 0.005f},
    };
    for (const TCase& c : cases) {
        EXPECT_NEAR(0.0f, (WeldCapArcPoint(c.crown, c.toe, 0.0f) - c.crown).Length(), 1e-6f);
        EXPECT_NEAR(0.0f, (WeldCapArcPoint(c.crown, c.toe, 1.0f) - c.toe).Length(), 1e-6f);
        float lastZ = 0.0f;
        for (const float u : {0.25f, 0.5f, 0.75f}) {
            const CVector3D p = WeldCapArcPoint(c.crown, c.toe, u);
            EXPECT_NEAR(c.radius, (p - c.centre).Length(), 1e-6f) << u;
            EXPECT_GT(p.z, lastZ);
            lastZ = p.z;
        }
    }
    const CVector3D foot(0.0f, 0.1095f, 0.0f), toe(0.0f, 0.1095f, 0.006f);
    EXPECT_NEAR(0.0f, (WeldCapArcPoint(foot, toe, 0.5f) - CVector3D(0.0f, 0.1095f, 0.003f)).Length(), 1e-7f);
}

TEST(JointQuarterShell, TheDefaultShellAndItsConstantThicknessForm)
{
    for (const std::uint8_t constant : {0, 1}) {
        auto joint = MitreJoint(0);
        joint->ShellSection = constant;
        ASSERT_EQ(TJointBuilder::Shell, joint->ChooseBuilder());
        std::unique_ptr<CGridModel> model(joint->BuildModel(0));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(485, model->nodes.GetCount());
        EXPECT_EQ(144, model->elements.GetCount());
        EXPECT_EQ(56, CountElements(*model, [](const CBaseFE& e) { return e.flags == 1; }));
        EXPECT_EQ(88, CountElements(*model, [](const CBaseFE& e) { return e.flags == 0; }));
        EXPECT_EQ(constant != 0 ? 0 : 1, model->GetElementType(1)->KEYOPT);
        EXPECT_EQ(constant != 0 ? 1 : 0, model->sections.GetCount());
        if (constant != 0) {
            EXPECT_EQ(0.012f, model->GetSection(1)->GetThickness());
            for (const CBaseFE* e : model->elements)
                EXPECT_EQ(model->GetSection(1), e->GetSection());
        }
        // The end section's centre: 2.5 sqrt(R t) along the straight arm.
        EXPECT_EQ(0.0f, joint->ComputedPoint.v[0]);
        EXPECT_NEAR(0.0f, joint->ComputedPoint.v[1], 1e-7f);
        EXPECT_NEAR(2.5 * std::sqrt(0.1095 * 0.012), joint->ComputedPoint.v[2], 1e-6);
        const float R = 0.1095f, r = R - 0.012f;
        int inPlane = 0;
        for (const CGridNode* node : model->nodes) {
            // On the mid-surface a node keeps no outer point.
            EXPECT_EQ(constant == 0, node->hasSecondPosition);
            if (constant != 0) {
                EXPECT_EQ(CVector3D(), node->secondPosition);
            }
            if (std::fabs(node->coords.z) > 1e-7f)
                continue;
            ++inPlane;
            EXPECT_NEAR(constant != 0 ? 0.5f * (R + r) : r, std::hypot(node->coords.x, node->coords.y), 1e-5f);
        }
        EXPECT_EQ(17, inPlane);
        // Variant 0: a unit pressure on every shell; the last uniform layer's
        // far faces hold the elastic end.
        for (const CBaseFE* e : model->elements) {
            const CFacePressure* p = e->FindFacePressure(1, 1);
            ASSERT_NE(nullptr, p);
            EXPECT_EQ(1.0f, p->value);
        }
        EXPECT_EQ(8u, ElasticEndElements(*model, *joint).size());
        const TMeshReport report = CheckMesh(*model);
        EXPECT_EQ(0, report.coincident);
        EXPECT_EQ(0, report.unused);
        EXPECT_EQ(0, report.overSharedEdges);
        ExpectGmshAccepts(*model);
    }
}

// Each variant's own loading of the shell: the unit pressure in variant 0
// alone; the symmetry plane (x = 0) and the joint plane (z = 0) held as
// the variant's symmetry asks (UX UY UZ ROTX ROTY ROTZ), the free end
// held by the end support kind 0; variant -1 with nothing at all.
TEST(JointQuarterShell, EachVariantHoldsItsPlanesAndOnlyTheFirstIsPressed)
{
    struct TCase {
        int variant, loadVariants;
        const char *symmetry, *jointPlane, *end, *endMiddle;
    };
    const TCase cases[] = {{0, 4, "100011", "001110", nullptr, "010000"},
                           {1, 1, "011100", "001110", "100000", "100000"},
                           {2, 1, "011100", "110001", "000010", "000010"},
                           {-1, 0, "000000", "000000", nullptr, nullptr}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.variant);
        auto joint = MitreJoint(0);
        std::unique_ptr<CGridModel> model(joint->BuildModel(c.variant));
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.loadVariants, model->loadVariants.GetCount());
        for (const CBaseFE* e : model->elements)
            for (int v = 1; v <= 4; ++v)
                EXPECT_EQ(c.variant == 0 && v == 1, e->FindFacePressure(v, 1) != nullptr) << v;
        const float end = 4.0f * 0.1095f;
        int ends = 0;
        for (const CGridNode* node : model->nodes) {
            const CVector3D& p = node->coords;
            const bool onEnd = std::fabs(p.z - end) < 1e-5f;
            std::string want = "000000";
            for (int d = 0; d < 6; ++d) {
                const bool sym = std::fabs(p.x) < 1e-6f && c.symmetry[d] == '1';
                const bool plane = std::fabs(p.z) < 1e-7f && c.jointPlane[d] == '1';
                want[static_cast<std::size_t>(d)] = sym || plane ? '1' : '0';
            }
            if (onEnd) {
                ++ends;
                const bool middle = std::fabs(p.y) < 1e-5f;
                if (middle && c.endMiddle != nullptr)
                    want = c.endMiddle;
                else if (c.end != nullptr)
                    want = c.end;
            }
            std::string held;
            for (int d = 0; d < 6; ++d)
                held += node->constraints != nullptr && node->constraints->values[d] == 0.0f ? '1' : '0';
            EXPECT_EQ(want, held) << p.x << " " << p.y << " " << p.z;
        }
        EXPECT_EQ(17, ends);
    }
    // Turned to 150 degrees the centre moves along the arm's axis to the
    // end of the graded zone, 2.5 sqrt(R t) past the joint plane's crown.
    auto angled = MitreJoint(0);
    angled->JointAngle = 150.0f;
    std::unique_ptr<CGridModel> model(angled->BuildModel(0));
    ASSERT_NE(nullptr, model);
    const double a = 75.0 * 3.141592653589793 / 180.0, R = 0.1095;
    const double L = 2.5 * std::sqrt(R * 0.012) + R * std::cos(a) / std::sin(a);
    EXPECT_EQ(0.0f, angled->ComputedPoint.v[0]);
    EXPECT_NEAR(-std::cos(a) * L, angled->ComputedPoint.v[1], 1e-6);
    EXPECT_NEAR(std::sin(a) * L, angled->ComputedPoint.v[2], 1e-6);
}

TEST(JointModels, InputsThatGiveNoSoundMeshAreRefusedAndLeaveTheJoint)
{
    struct TCase {
        const char* what;
        std::function<void(TOrvJoint&)> set;
    };
    const TCase cases[] = {
        {"ratio 1", [](TOrvJoint& j) { j.AutoMesh = 0, j.MeshGrowthRatio = 1.0f; }},
        {"no wall", [](TOrvJoint& j) { j.Thickness1 = 0.0f; }},
        {"weld below two", [](TOrvJoint& j) { j.WeldSeamOn = 1, j.MeshExtraCount = 1; }},
        {"weld past the grading", [](TOrvJoint& j) { j.WeldSeamOn = 1, j.SeamSizeB = 0.2f; }},
        {"no first element", [](TOrvJoint& j) { j.AutoMesh = 0, j.MeshSizeFactor = 0.0f; }},
        {"weld faces crossing", [](TOrvJoint& j) { j.JointType = 1, j.JointAngle = 150.0f; }},
        {"shell ratio 1", [](TOrvJoint& j) { j.ModelForm = 0, j.AutoMesh = 0, j.MeshGrowthRatio = 1.0f; }},
        {"weld wider than the pipe", [](TOrvJoint& j) { j.JointType = 1, j.SeamSizeB = 0.25f; }},
        {"weld joint ratio 1", [](TOrvJoint& j) { j.JointType = 1, j.AutoMesh = 0, j.MeshGrowthRatio = 1.0f; }},
    };
    for (const TCase& c : cases) {
        auto joint = MitreJoint(2);
        c.set(*joint);
        joint->FullLoading = 1;
        joint->ComputedPoint.v[2] = 7.0f;
        const int form = joint->ModelForm;
        EXPECT_THROW(delete joint->BuildModel(0), CTextError) << c.what;
        EXPECT_EQ(1, joint->FullLoading) << c.what;
        EXPECT_EQ(form, joint->ModelForm) << c.what;
        EXPECT_EQ(7.0f, joint->ComputedPoint.v[2]) << c.what;
    }
}

TEST(JointWelded, TheThroughWallCountIsRaisedToFoursAndHalved)
{
    // The end layer has the halved counts: through the wall nT / 2^k, round
    // the ring 2n.
    const struct {
        int nT, through;
    } cases[] = {{3, 2}, {4, 2}, {6, 2}, {8, 2}, {12, 6}};
    for (const auto& c : cases) {
        auto joint = std::make_unique<TOrvJoint>();
        joint->AutoMesh = 0;
        joint->MeshRingCount = 4;
        joint->MeshExtraCount = 4;
        joint->LayerCount = c.nT;
        joint->CalcOptions.kind = AnalysisThermal;
        std::unique_ptr<CGridModel> model(joint->BuildModel(-1));
        ASSERT_NE(nullptr, model) << c.nT;
        for (const std::int32_t bit : {1 << 18, 1 << 19})
            EXPECT_EQ(c.through * 8, CountElements(*model, [&](const CBaseFE& e) { return (e.flags & bit) != 0; }))
                << c.nT;
        ExpectSoundSolid(*model);
        // Each operation's counting pass reserved exactly what its creating
        // pass filled: no slot of either table is left empty.
        EXPECT_EQ(model->nodes.end(), std::find(model->nodes.begin(), model->nodes.end(), nullptr)) << c.nT;
        EXPECT_EQ(model->elements.end(), std::find(model->elements.begin(), model->elements.end(), nullptr)) << c.nT;
    }
}

TEST(JointWelded, TheDefaultWeldedJointIsOneFullSoundSolid)
{
    auto joint = std::make_unique<TOrvJoint>();
    ASSERT_EQ(TJointBuilder::Weld, joint->ChooseBuilder());
    joint->ModelForm = 0;
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(2, joint->ModelForm);
    EXPECT_EQ(1, joint->FullLoading);
    EXPECT_EQ(1, joint->GetVariantCount());
    EXPECT_EQ(1, model->loadVariants.GetCount());
    EXPECT_EQ(model->elements.GetCount(), CountElements(*model, [](const CBaseFE& e) { return e.flags == 1; }));
    // The wall section starts at half the root and cap widths and reaches
    // 0.024. The first graded run starts from the outer line's element
    // (0.018 in the inner line's 14 of c / nW) and takes 9 layers by 1.4; it
    // counts as reaching (cl q - es0) / (q - 1) with cl = pi D / 4n, more
    // than its layers' sum, so the last graded run ends short of two
    // diameters by the difference.
    const float R = 0.1095f, r = R - 0.012f;
    const double es0 = 0.018 / 14, q = 1.4, cl = 0.219 * 0.25 * 3.14159265358979 / 8;
    const double counted = (cl * q - es0) / (q - 1.0), laid = es0 * (std::pow(q, 9) - 1.0) / (q - 1.0);
    const double graded = 0.438 - (counted - laid);
    int root = 0, cap = 0, reach = 0, gradedEnd = 0, twoD = 0;
    for (const CGridNode* node : model->nodes) {
        const float radius = std::hypot(node->coords.x, node->coords.y), z = node->coords.z;
        root += std::fabs(radius - r) < 1e-5f && std::fabs(z - 0.003f) < 1e-6f ? 1 : 0;
        cap += std::fabs(radius - R) < 1e-5f && std::fabs(z - 0.006f) < 1e-6f ? 1 : 0;
        reach += std::fabs(radius - R) < 1e-5f && std::fabs(z - 0.024f) < 1e-6f ? 1 : 0;
        gradedEnd += std::fabs(std::fabs(z) - graded) < 2e-5 ? 1 : 0;
        twoD += std::fabs(std::fabs(z) - 0.438f) < 2e-5f ? 1 : 0;
    }
    EXPECT_GT(root, 0);
    EXPECT_GT(cap, 0);
    EXPECT_GT(reach, 0);
    EXPECT_GT(gradedEnd, 0);
    EXPECT_EQ(0, twoD);
    // Pipe 1's end carries the end-cap thrust along its axis, in the end's
    // own frame; pipe 2's end is held.
    int loaded = 0, held = 0;
    for (const CGridNode* node : model->nodes) {
        if (const CNodeInitialStress* s = node->FindStressLoad(1)) {
            ++loaded;
            EXPECT_EQ(1, s->signFlag);
            EXPECT_NEAR(0.0975 * 0.0975 / (R * R - 0.0975 * 0.0975), s->values[2], 1e-3);
            EXPECT_GT(node->coords.z, graded);
        }
        held += node->coords.z < -graded && node->constraints != nullptr ? 1 : 0;
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(held, 0);
    // The pressure lies on the bore: face 1 of every pressed brick.
    int pressed = 0;
    for (const CBaseFE* element : model->elements)
        if (element->FindFacePressure(1, 1) != nullptr) {
            ++pressed;
            int nodes[8];
            const int count = element->CopyFaceNodes(0, nodes);
            ASSERT_GT(count, 0);
            for (int k = 0; k < count; ++k) {
                const CVector3D p = model->GetNode(element->nodeNumbers[static_cast<std::size_t>(nodes[k])])->coords;
                const float radius = std::hypot(p.x, p.y);
                EXPECT_TRUE(std::fabs(radius - r) < 1e-4f || std::fabs(p.z) < 0.0031f)
                    << element->GetPosition() << " " << radius << " " << p.z;
            }
        }
    EXPECT_GT(pressed, 0);
    ExpectSoundSolid(*model);
    ExpectGmshAccepts(*model);
}

std::unique_ptr<TOrvJoint> SmallWeldedJoint()
{
    auto joint = std::make_unique<TOrvJoint>();
    joint->AutoMesh = 0;
    joint->MeshRingCount = 4;
    joint->MeshExtraCount = 4;
    joint->LayerCount = 4;
    return joint;
}

// Every result point of the joint gets the cylinder frame about Z: e1 the
// radial direction through the point, e2 the hoop direction, e3 the axis.
TEST(JointWelded, EveryPointHasTheRadialHoopAndAxialFrame)
{
    auto joint = SmallWeldedJoint();
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    int points = 0;
    for (const CBaseFE* element : model->elements) {
        ASSERT_NE(nullptr, element);
        ASSERT_EQ(1, element->hasPointResults);
        ASSERT_EQ(element->GetElementType()->pointCount, element->GetPointResultCount());
        for (const CPointResult& record : element->pointResults) {
            const CVector3D at = element->NaturalToGlobal(
                CVector3D(record.position[0], record.position[1], record.position[2]));
            const float radius = std::hypot(at.x, at.y);
            const float expected[9] = {at.x / radius, -at.y / radius, 0.0f, at.y / radius, at.x / radius,
                                       0.0f,          0.0f,           0.0f, 1.0f};
            for (int k = 0; k < 9; ++k)
                ASSERT_NEAR(expected[k], record.axes[k], 1e-5f) << k;
            ++points;
        }
    }
    EXPECT_GT(points, 0);
}

// Pipe 1 machined to a wall of 0.008 over 0.03 from the weld's middle,
// then tapered back to its own 0.012 over 0.02: its bore follows that
// profile, its outside stays round; pipe 2 keeps its plain wall.
TEST(JointWelded, AMachinedEndNarrowsTheWallOfItsOwnPipeAlone)
{
    auto joint = SmallWeldedJoint();
    joint->Side1On = 1;
    joint->Side1A = 0.03f;
    joint->Side1B = 0.02f;
    joint->Side1Thickness = 0.008f;
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    const double R = 0.1095, s = 0.012, La = 0.03, Lb = 0.02, sa = 0.008;
    const auto bore = [&](double z) {
        if (z < 0.0)
            return R - s;
        if (z <= La)
            return R - sa;
        return z < La + Lb ? R - sa - (s - sa) * (z - La) / Lb : R - s;
    };
    int inner = 0, outer = 0, face = 0, narrow = 0, tapered = 0, plain = 0;
    for (const CGridNode* node : model->nodes) {
        const double radius = std::hypot(node->coords.x, node->coords.y), z = node->coords.z;
        if ((node->meshCode & 0x8000) != 0 && std::fabs(z) > 0.003 - 1e-6) {
            ++inner;
            EXPECT_NEAR(bore(z), radius, 1e-5) << z;
            face += std::fabs(z - 0.003) < 1e-6 && std::fabs(radius - (R - sa)) < 1e-5 ? 1 : 0;
            narrow += std::fabs(z - La) < 1e-6 && std::fabs(radius - (R - sa)) < 1e-5 ? 1 : 0;
            tapered += std::fabs(z - La - Lb) < 1e-6 && std::fabs(radius - (R - s)) < 1e-5 ? 1 : 0;
            plain += std::fabs(z + 0.003) < 1e-6 && std::fabs(radius - (R - s)) < 1e-5 ? 1 : 0;
        }
        if ((node->meshCode & 0x4000) != 0 && std::fabs(z) > 0.006 - 1e-6) {
            ++outer;
            EXPECT_NEAR(R, radius, 1e-5) << z;
        }
    }
    EXPECT_GT(inner, 0);
    EXPECT_GT(outer, 0);
    EXPECT_GT(face, 0);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(tapered, 0);
    EXPECT_GT(plain, 0);
    ExpectSoundSolid(*model);
}

// Asked for the heat pre-run's temperatures, the joint takes the run's
// value less the installation temperature on every node, in its one
// variant, a temperature case; without the run's file it takes none.
TEST(JointWelded, WithThePreRunEveryNodeTakesItsHeatLessTheInstallation)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrune-joint-heat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TGridDoc doc;
    doc.PathStem = (folder / "job").string();
    auto joint = SmallWeldedJoint();
    joint->Document = &doc;
    joint->CalcOptions.WithThermal = 1;
    joint->CurrentLoad.TempT = 150.0f;
    joint->CurrentLoad.TempTX = 20.0f;
    std::unique_ptr<CGridModel> unread(joint->BuildModel(0));
    ASSERT_NE(nullptr, unread);
    ASSERT_EQ(1, unread->loadVariants.GetCount());
    EXPECT_EQ(6, unread->GetLoadVariant(1)->loadKinds[3]);
    for (const CGridNode* node : unread->nodes)
        ASSERT_EQ(nullptr, node->FindTemperature(1)) << node->GetPosition();

    // The run's nodal block: a word and six floats per node, the
    // temperature first.
    const int count = unread->nodes.GetCount();
    {
        std::FILE* file = std::fopen((folder / "job_therm_displ.001").c_str(), "wb");
        ASSERT_NE(nullptr, file);
        for (int i = 0; i < count; ++i) {
            unsigned char record[28] = {};
            const float value = 100.0f + 0.5f * static_cast<float>(i);
            std::memcpy(record + 4, &value, 4);
            std::fwrite(record, 1, sizeof record, file);
        }
        std::fclose(file);
    }
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(count, model->nodes.GetCount());
    ASSERT_EQ(1, model->loadVariants.GetCount());
    EXPECT_EQ(6, model->GetLoadVariant(1)->loadKinds[3]);
    for (int i = 0; i < count; ++i) {
        const CNodeTemperature* t = model->GetNode(i + 1)->FindTemperature(1);
        ASSERT_NE(nullptr, t) << i;
        EXPECT_DOUBLE_EQ(80.0 + 0.5 * i, t->value) << i;
    }
    std::filesystem::remove_all(folder);
}

// Pipes of 20 mm leave the last graded run room for one term only: that
// layer keeps the element size, as the end layer does, each half the
// length of the ring's halving layer before them (whose nodes stand a
// quarter of it apart), so the pipe's last planes are evenly spaced.
TEST(JointWelded, ARunOfOneTermKeepsTheElementSize)
{
    auto joint = std::make_unique<TOrvJoint>();
    joint->Diameter1 = joint->Diameter2 = 0.02f;
    joint->Thickness1 = joint->Thickness2 = 0.004f;
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    ExpectSoundSolid(*model);
    std::vector<float> planes;
    for (const CGridNode* node : model->nodes)
        planes.push_back(node->coords.z);
    std::sort(planes.begin(), planes.end());
    planes.erase(std::unique(planes.begin(), planes.end(), [](float a, float b) { return std::fabs(a - b) < 1e-7f; }),
                 planes.end());
    ASSERT_GT(planes.size(), 9u);
    const std::size_t top = planes.size() - 1;
    const float step = planes[top] - planes[top - 1];
    for (std::size_t k = 1; k < 8; ++k)
        EXPECT_NEAR(step, planes[top - k] - planes[top - k - 1], 1e-6f) << k;
}

// Pipe 1 turned by 2 degrees: the weld fills the wedge, the end loads
// keep to that pipe's own axis, so the cap's thrust is the same on every
// end node.
TEST(JointWelded, AnAngledJointIsSoundAndLoadsItsEndAlongItsAxis)
{
    auto joint = std::make_unique<TOrvJoint>();
    joint->JointAngle = 178.0f;
    joint->CurrentLoad.Components[3] = 1000.0f;
    std::unique_ptr<CGridModel> model(joint->BuildModel(0));
    ASSERT_NE(nullptr, model);
    ExpectSoundSolid(*model);
    double least = 1e30, most = -1e30;
    for (const CGridNode* node : model->nodes)
        if (const CNodeInitialStress* s = node->FindStressLoad(1)) {
            least = std::min(least, s->values[2]);
            most = std::max(most, s->values[2]);
        }
    // The bending about the end's own x axis spreads the values evenly
    // about the thrust.
    const double thrust = 0.0975 * 0.0975 / (0.1095 * 0.1095 - 0.0975 * 0.0975);
    EXPECT_NEAR(thrust, 0.5 * (least + most), 1e-3 * std::fabs(most - least) + 1e-4);
    EXPECT_GT(most - least, 0.0);
}

// Pipe 2's far end by the end support kind: 0 held in UX, UY and UZ; 1 in
// UZ alone with the elastic face 3 (1e6, its third value -1e-6, or the
// flag for local axes); 2 nothing. The temperature of the one variant:
// T_op - T_ref on every node with KTM 6, nothing with KTM 0 when equal.
TEST(JointWelded, EndSupportKindsAndTheTemperature)
{
    struct TCase {
        int support, localAxes;
        float top;
        const char* held; // UX UY UZ of the end's nodes
        int faces;
        float third;
        std::int32_t flag;
    };
    const TCase cases[] = {{0, 0, 150.0f, "111", 0, 0.0f, 0},
                           {1, 0, 20.0f, "001", 1, -0.000001f, 0},
                           {1, 1, 150.0f, "001", 1, 0.0f, 1},
                           {2, 0, 150.0f, "000", 0, 0.0f, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.support << " " << c.localAxes << " " << c.top);
        auto joint = std::make_unique<TOrvJoint>();
        joint->AutoMesh = 0;
        joint->MeshRingCount = 4;
        joint->MeshExtraCount = 4;
        joint->LayerCount = 4;
        joint->P584 = c.support;
        joint->CalcOptions.optionD = c.localAxes;
        joint->CurrentLoad.TempT = c.top;
        joint->CurrentLoad.TempTX = 20.0f;
        std::unique_ptr<CGridModel> model(joint->BuildModel(0));
        ASSERT_NE(nullptr, model);
        float zMin = 0.0f;
        for (const CGridNode* node : model->nodes)
            zMin = std::min(zMin, node->coords.z);
        int ends = 0, held = 0, warmed = 0;
        for (const CGridNode* node : model->nodes) {
            const bool end = std::fabs(node->coords.z - zMin) < 1e-6f;
            ends += end ? 1 : 0;
            std::string dofs;
            for (int d = 0; d < 3; ++d)
                dofs += node->constraints != nullptr && node->constraints->values[d] == 0.0f ? '1' : '0';
            if (end) {
                EXPECT_EQ(c.held, dofs) << node->GetPosition();
                held += dofs != "000" ? 1 : 0;
            } else {
                EXPECT_EQ("000", dofs) << node->GetPosition();
            }
            if (const CNodeTemperature* temperature = node->FindTemperature(1)) {
                EXPECT_FLOAT_EQ(c.top - 20.0f, temperature->value);
                ++warmed;
            }
        }
        EXPECT_GT(ends, 0);
        EXPECT_EQ(std::string(c.held) != "000" ? ends : 0, held);
        EXPECT_EQ(c.top != 20.0f ? model->nodes.GetCount() : 0, warmed);
        ASSERT_EQ(1, model->loadVariants.GetCount());
        EXPECT_EQ(c.top != 20.0f ? 6 : 0, model->loadVariants.GetAt(0)->loadKinds[3]);
        int faces = 0;
        for (const CBaseFE* e : model->elements)
            if (const CWinklerFace* face = e->FindWinklerFace(3)) {
                ++faces;
                EXPECT_EQ(1000000.0f, face->values[0]);
                EXPECT_EQ(c.third, face->values[2]);
                EXPECT_EQ(c.flag, face->flag);
            }
        // The end layer's bricks: 2n round, 2 through the wall.
        EXPECT_EQ(c.faces * 8 * 2, faces);
    }
}

// The actual end loads of the straight welded joint, one at a time, on
// pipe 1's end nodes: the axial force F/A, the bending moments as the
// beam's M y / I and -M x / I with I = pi/64 (D^4 - d^4), and the torque's
// shear of T rho / J (J = 2I) in the first component, negative, with the
// closing word set.
TEST(JointWelded, EndLoadsAreTheBeamStressesOfTheRecordsValues)
{
    const double pi = 3.141592653589793, R = 0.1095, r = R - 0.012;
    const double A = pi * (R * R - r * r), I = pi / 64 * (std::pow(2 * R, 4) - std::pow(2 * r, 4));
    for (int k = 2; k < 6; ++k) {
        SCOPED_TRACE(k);
        auto joint = std::make_unique<TOrvJoint>();
        joint->AutoMesh = 0;
        joint->MeshRingCount = 4;
        joint->MeshExtraCount = 4;
        joint->LayerCount = 4;
        joint->CurrentLoad.Pressure = 0.0f;
        joint->CurrentLoad.Components[k] = 1000.0f;
        std::unique_ptr<CGridModel> model(joint->BuildModel(0));
        ASSERT_NE(nullptr, model);
        int loaded = 0;
        for (const CGridNode* node : model->nodes) {
            const CNodeInitialStress* s = node->FindStressLoad(1);
            if (s == nullptr)
                continue;
            ++loaded;
            const double x = node->coords.x, y = node->coords.y, rho = std::hypot(x, y);
            const double normal[6] = {0, 0, 1000 / A, 1000 * y / I, -1000 * x / I, 0};
            const double shear = k == 5 ? -1000 * rho / (2 * I) : 0.0;
            const double scale = 1000 * R / I;
            EXPECT_NEAR(shear, s->values[0], 1e-4 * scale);
            EXPECT_NEAR(0.0, s->values[1], 1e-4 * scale);
            EXPECT_NEAR(normal[k], s->values[2], 1e-4 * scale);
            EXPECT_EQ(6, s->codeIndex);
            EXPECT_EQ(1, s->signFlag);
            EXPECT_GT(node->coords.z, 0.43f);
        }
        EXPECT_GT(loaded, 0);
    }
}

// The heat problem: the bore held at the operating temperature, films on
// the outer faces, no symmetry loads; the welded joint keeps the
// generator's marks for it.
TEST(JointModels, TheHeatModelsHoldTheBoreAndFilmTheOuterSurface)
{
    for (const std::int32_t type : {0, 1}) {
        auto joint = MitreJoint(2);
        joint->JointType = type;
        joint->CalcOptions.kind = AnalysisThermal;
        joint->CurrentLoad.TempT = 250.0f;
        std::unique_ptr<CGridModel> model(joint->BuildModel(-1));
        ASSERT_NE(nullptr, model) << type;
        EXPECT_EQ(0, model->loadVariants.GetCount()) << type;
        EXPECT_EQ(1, model->GetNodeType(1)->digits[0]) << type;
        const float ri = 0.0975f, ro = 0.1095f;
        int held = 0;
        for (const CGridNode* node : model->nodes)
            if (node->constraints != nullptr) {
                ++held;
                EXPECT_EQ(250.0f, node->constraints->values[0]) << type;
                // The root bead of the weld bulges into the bore.
                EXPECT_NEAR(ri, std::hypot(node->coords.x, node->coords.y), type != 0 ? 1.1e-3f : 1e-5f) << type;
            }
        EXPECT_GT(held, 0) << type;
        int films = 0;
        for (const CBaseFE* e : model->elements)
            if (const CWinklerFace* face = e->FindWinklerFace(2)) {
                ++films;
                EXPECT_EQ(750.0f, face->values[0]);
                EXPECT_EQ(20.0f, face->values[1]);
                const CVector3D x = static_cast<const CIPFE*>(e)->NaturalToGlobal(CVector3D(0, 0, 0));
                EXPECT_GT(std::hypot(x.x, x.y), 0.5f * (ri + ro)) << type;
            }
        EXPECT_GT(films, 0) << type;
    }
}

// With the stiffened ends only the last uniform layer takes the stiffened
// material; in the constant-thickness shell it has a section of its own.
TEST(JointModels, TheStiffenedEndIsTheLastUniformLayer)
{
    for (const int form : {2, 0}) {
        auto joint = MitreJoint(form);
        joint->StiffenedEnds = 1;
        joint->StiffeningFactor = 10.0f;
        joint->ShellSection = 1;
        std::unique_ptr<CGridModel> model(joint->BuildModel(0));
        ASSERT_NE(nullptr, model) << form;
        const int stiff = form == 2 ? 3 : 2;
        const int last = form == 2 ? 24 : 8;
        EXPECT_EQ(last, CountElements(*model, [&](const CBaseFE& e) { return e.materialNumber == stiff; })) << form;
        for (const CBaseFE* e : model->elements)
            EXPECT_EQ(e->materialNumber == stiff, e->FindWinklerFace(4) != nullptr) << form;
        if (form == 0) {
            ASSERT_EQ(2, model->sections.GetCount());
            for (const CBaseFE* e : model->elements)
                EXPECT_EQ(model->GetSection(e->materialNumber == stiff ? 2 : 1), e->GetSection());
        }
    }
}

// A steep joint (30 degrees) leaves no room for the uniform zone: L passes
// 4R, so the end section is the free end. Its nodes take the end's loads,
// no element gets the stiffened material or the elastic end, and no node is
// left without an element.
TEST(JointModels, AJointWhoseGradedZonePassesTheFreeEndEndsOnItsEndSection)
{
    const double pi = 3.141592653589793, a = 15.0 * pi / 180.0, s = std::sin(a), c = std::cos(a);
    const double R = 0.1095, t = 0.012, L = R * c / s + 2.5 * std::sqrt(R * t);
    ASSERT_GT(L, 4 * R);
    const CVector3D centre(0.0f, static_cast<float>(-c * L), static_cast<float>(s * L));
    const CVector3D d(0.0f, static_cast<float>(-c), static_cast<float>(s));
    for (const int form : {2, 0}) {
        SCOPED_TRACE(form);
        auto joint = MitreJoint(form);
        joint->JointAngle = 30.0f;
        joint->StiffenedEnds = 1;
        joint->StiffeningFactor = 10.0f;
        std::unique_ptr<CGridModel> model(joint->BuildModel(0));
        ASSERT_NE(nullptr, model);
        EXPECT_NEAR(centre.y, joint->ComputedPoint.v[1], 1e-6);
        EXPECT_NEAR(centre.z, joint->ComputedPoint.v[2], 1e-6);
        EXPECT_TRUE(ElasticEndElements(*model, *joint).empty());
        const int stiff = form == 2 ? 3 : 2;
        EXPECT_EQ(0, CountElements(*model, [&](const CBaseFE& e) { return e.materialNumber == stiff; }));
        const TMeshReport report = CheckMesh(*model);
        EXPECT_EQ(0, report.unused);
        EXPECT_EQ(0, report.coincident);
        int loaded = 0;
        for (const CGridNode* node : model->nodes) {
            const float along = DotProduct(node->coords - centre, d);
            EXPECT_LE(along, 1e-5f);
            if (node->FindStressLoad(1) != nullptr) {
                ++loaded;
                EXPECT_NEAR(0.0f, along, 1e-5f);
            }
        }
        EXPECT_GT(loaded, 0);
    }
}
