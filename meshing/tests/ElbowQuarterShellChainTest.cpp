// The quarter shell elbow solved on the FE chain as built, under its unit
// pressure with the end ring held: in the middle of the tangent pipe the
// through-wall mean hoop stress is the pressure's ring force over the wall,
// the ring grows as a closed pipe's, and CalculiX's S8 on the same mesh
// grows alike.
#include <array>
#include <cmath>
#include <map>

#include "ChainFixture.h"
#include "FEMaterial.h"
#include "NodeLoadSet.h"
#include "OrvElbow.h"
#include "OrvJoint.h"
#include "ShellPeer.h"

namespace {
using namespace chain;

constexpr double R = 0.4, ro = 0.1365, t = 0.007, a = 3.141592653589793 / 4.0;

class ElbowQuarterShellChain : public ChainTest {
protected:
    void Build(std::uint8_t section)
    {
        elbow.Document = &doc;
        elbow.AutoMesh = 0;
        elbow.MeshRingCount = 8;
        elbow.ShellSection = section;
        elbow.P584 = 0;
        Adopt(elbow.BuildQuarterShellModel(0));
    }
    // The mean hoop stress over the integration points of the shells whose
    // centres lie between the two distances from the bend end.
    double TangentHoop(const std::vector<float>& values, double from, double to)
    {
        const CVector3D d(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)));
        const CVector3D end(0.0f, static_cast<float>(R * std::cos(a)), static_cast<float>(R * std::sin(a)));
        const int points = model->GetElementType(1)->pointCount;
        double sum = 0.0;
        int seen = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
            const double along = DotProduct(element.NaturalToGlobal(CVector3D(0, 0, 0)) - end, d);
            if (along < from || along > to)
                continue;
            for (int k = 0; k < points; ++k) {
                const std::size_t at = static_cast<std::size_t>(((e - 1) * points + k) * 9);
                if (at + 9 > values.size())
                    return 0.0;
                const float* r = &values[at];
                const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                CVector3D radial = x - end - d * DotProduct(x - end, d);
                radial = radial / radial.Length();
                const CVector3D h = CrossProduct(d, radial);
                // Stresses xx, yy, zz, xy, xz, yz.
                const double S[3][3] = {{r[3], r[6], r[7]}, {r[6], r[4], r[8]}, {r[7], r[8], r[5]}};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        sum += h[i] * S[i][j] * h[j];
                ++seen;
            }
        }
        EXPECT_GT(seen, 0);
        return seen > 0 ? sum / seen : 0.0;
    }
    // The wall's outward direction at a point of the arc or the tangent pipe.
    static CVector3D Outward(const CVector3D& p)
    {
        const double Z = std::atan2(p.z, p.y);
        if (Z <= a)
            return p - CVector3D(0.0f, static_cast<float>(R * std::cos(Z)), static_cast<float>(R * std::sin(Z)));
        const CVector3D d(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)));
        const CVector3D end(0.0f, static_cast<float>(R * std::cos(a)), static_cast<float>(R * std::sin(a)));
        return p - end - d * DotProduct(p - end, d);
    }

    // The mean radial displacement of the nodes between the two distances
    // from the bend end: the ring's growth, free of the pipe's rigid motion
    // in the bend plane, whose radial parts cancel over the half ring.
    template <class U>
    double Growth(U&& displacement, double from, double to) const
    {
        const CVector3D d(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)));
        const CVector3D end(0.0f, static_cast<float>(R * std::cos(a)), static_cast<float>(R * std::sin(a)));
        double sum = 0.0;
        int seen = 0;
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CVector3D p = model->GetNode(n)->coords;
            const double along = DotProduct(p - end, d);
            if (along < from || along > to)
                continue;
            CVector3D radial = p - end - d * static_cast<float>(along);
            radial = radial / radial.Length();
            // Rows 0 and 2n count half, as the ends of the half ring.
            const double weight = std::fabs(p.x) < 1e-6f ? 0.5 : 1.0;
            sum += weight * DotProduct(displacement(n), radial);
            seen += weight == 1.0 ? 2 : 1;
        }
        return seen > 0 ? 2.0 * sum / seen : 0.0;
    }

    TOrvElbow elbow;
};

// The shells' image puts face 1 on the inner layer whether the thickness
// comes from a section or from the nodes' two points, so the ring force is
// p ri here too; the ring grows by rm / E (hoop - nu axial) and CalculiX's
// S8, which takes the pressure on the mid-surface, grows within 2 % of it.
TEST_F(ElbowQuarterShellChain, ConstantThicknessShellsCarryTheInnerRingForceAndGrowAsUnderCalculix)
{
    Build(1);
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const double ri = ro - t, rm = ro - 0.5 * t;
    const double hoop = ri / t; // 18.5
    EXPECT_NEAR(hoop, TangentHoop(ReadStressFile(), 0.22, 0.33), 0.02 * hoop);
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    const CMaterialIso& wall = elbow.Material1;
    const double E = wall.properties[CMaterialIso::E], nu = wall.properties[CMaterialIso::NU];
    const double axial = ri * ri / (ro * ro - ri * ri);
    const double growth = rm / E * (hoop - nu * axial);
    const double mine = Growth(
        [&](int n) {
            const TNodeRecord& r = ours[static_cast<std::size_t>(n - 1)];
            return CVector3D(r.v[0], r.v[1], r.v[2]);
        },
        0.22, 0.33);
    EXPECT_NEAR(growth, mine, 0.01 * growth);
    if (!HasCalculix())
        return;
    const auto theirs = CalculixShellDisplacements(*model, folder, 1, E, nu, static_cast<float>(t), Outward);
    ASSERT_FALSE(theirs.empty());
    const double peer = Growth(
        [&](int n) {
            const std::array<double, 3>& u = theirs.at(n);
            return CVector3D(static_cast<float>(u[0]), static_cast<float>(u[1]), static_cast<float>(u[2]));
        },
        0.22, 0.33);
    EXPECT_NEAR(mine, peer, 0.02 * mine);
}

TEST_F(ElbowQuarterShellChain, TwoPointShellsTakeThePressureOnTheirInnerLayer)
{
    Build(0);
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const double want = (ro - t) / t; // 18.5
    EXPECT_NEAR(want, TangentHoop(ReadStressFile(), 0.22, 0.33), 0.02 * want);
}

// A quarter shell model's arm: its axis from the origin o along d, its
// outer radius and wall.
struct TArm {
    const char* name;
    CVector3D o, d;
    double ro, t;
};

// The resultant of load variant 1's end tractions: each shell edge whose
// three nodes carry one, the traction of its nodes (the same at each)
// times the edge's length (three Gauss points on its quadratic) and the
// wall.
CVector3D EndTractionResultant(const CGridModel& model, double wall)
{
    const double g[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    auto mean = [&](int n) {
        const CGridNode* node = model.GetNode(n);
        return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
    };
    CVector3D sum;
    for (const CBaseFE* e : model.elements) {
        if (e->GetNodeCount() != 8)
            continue;
        for (int k = 0; k < 4; ++k) {
            const int ends[3] = {e->nodeNumbers[static_cast<std::size_t>(k)],
                                 e->nodeNumbers[static_cast<std::size_t>((k + 1) % 4)],
                                 e->nodeNumbers[static_cast<std::size_t>(4 + k)]};
            const CNodeInitialStress* s[3];
            bool all = true;
            for (int j = 0; j < 3; ++j)
                all = all && (s[j] = model.GetNode(ends[j])->FindStressLoad(1)) != nullptr;
            if (!all)
                continue;
            double length = 0.0;
            for (int q = 0; q < 3; ++q) {
                const double x = g[q];
                // d/dx of x(x-1)/2, x(x+1)/2, 1 - x^2.
                const CVector3D tangent = mean(ends[0]) * static_cast<float>(x - 0.5) +
                                          mean(ends[1]) * static_cast<float>(x + 0.5) +
                                          mean(ends[2]) * static_cast<float>(-2.0 * x);
                length += w[q] * tangent.Length();
            }
            sum += CVector3D(s[0]->values[0], s[0]->values[1], s[0]->values[2]) * static_cast<float>(length * wall);
        }
    }
    return sum;
}

// The largest error of an element's mean hoop stress from p ri / t, over
// the shells whose centres lie between the two distances along the arm.
double WorstArmHoop(const CGridModel& model, const std::vector<float>& values, const TArm& arm, double from,
                    double to)
{
    const int points = model.GetElementType(1)->pointCount;
    const double want = (arm.ro - arm.t) / arm.t;
    double worst = 0.0;
    int seen = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model.GetElement(e));
        const double along = DotProduct(element.NaturalToGlobal(CVector3D(0, 0, 0)) - arm.o, arm.d);
        if (along < from || along > to)
            continue;
        double sum = 0.0;
        for (int k = 0; k < points; ++k) {
            const std::size_t at = static_cast<std::size_t>(((e - 1) * points + k) * 9);
            if (at + 9 > values.size())
                return 1.0;
            const float* r = &values[at];
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            CVector3D radial = x - arm.o - arm.d * DotProduct(x - arm.o, arm.d);
            radial = radial / radial.Length();
            const CVector3D h = CrossProduct(arm.d, radial);
            const double S[3][3] = {{r[3], r[6], r[7]}, {r[6], r[4], r[8]}, {r[7], r[8], r[5]}};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    sum += h[i] * S[i][j] * h[j];
        }
        ++seen;
        worst = std::max(worst, std::fabs(sum / points - want) / want);
    }
    EXPECT_GT(seen, 0);
    return worst;
}

// The cap of a quarter shell model pushes along its arm's axis at every
// half angle, not only at 45 degrees: a 60 degree elbow and a 150 degree
// skew joint, each held at one end node, take the cap's p pi ri^2 / 2
// along the arm, and next to that end the wall meets p ri / t.
TEST_F(ElbowQuarterShellChain, TheCapsPushAlongTheArmsOfA60DegreeElbowAndA150DegreeJoint)
{
    {
        SCOPED_TRACE("elbow of 60 degrees");
        elbow.BendAngle = 60.0f;
        Build(1);
        if (HasFatalFailure())
            return;
        const double half = 3.141592653589793 / 6.0;
        const TArm arm{"elbow", CVector3D(0.0f, static_cast<float>(R * std::cos(half)), static_cast<float>(R * std::sin(half))),
                       CVector3D(0.0f, static_cast<float>(-std::sin(half)), static_cast<float>(std::cos(half))), ro, t};
        const double ri = ro - t, cap = 0.5 * 3.141592653589793 * ri * ri;
        const CVector3D resultant = EndTractionResultant(*model, t);
        EXPECT_LT((resultant - arm.d * static_cast<float>(cap)).Length(), 0.01 * cap)
            << resultant.x << " " << resultant.y << " " << resultant.z;
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        // The tangent pipe is 4 ro long.
        EXPECT_LT(WorstArmHoop(*model, ReadStressFile(), arm, 3.0 * ro, 3.8 * ro), 0.02);
    }
    {
        SCOPED_TRACE("skew joint of 150 degrees");
        TOrvJoint joint;
        joint.Document = &doc;
        joint.JointType = 0;
        joint.ModelForm = 0;
        joint.ShellSection = 1;
        joint.JointAngle = 150.0f;
        joint.P584 = 0;
        Adopt(joint.BuildModel(0));
        if (HasFatalFailure())
            return;
        const double half = 75.0 * 3.141592653589793 / 180.0;
        const double Rj = 0.5 * joint.Diameter1, tj = joint.Thickness1, ri = Rj - tj;
        const TArm arm{"joint", CVector3D(0.0f, 0.0f, 0.0f),
                       CVector3D(0.0f, static_cast<float>(-std::cos(half)), static_cast<float>(std::sin(half))), Rj, tj};
        const double cap = 0.5 * 3.141592653589793 * ri * ri;
        const CVector3D resultant = EndTractionResultant(*model, tj);
        EXPECT_LT((resultant - arm.d * static_cast<float>(cap)).Length(), 0.01 * cap)
            << resultant.x << " " << resultant.y << " " << resultant.z;
        std::filesystem::remove(folder / "run.log");
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        // The free end lies 4 R out along the arm; the weld zone ends near
        // 1.1 R.
        EXPECT_LT(WorstArmHoop(*model, ReadStressFile(), arm, 2.5 * Rj, 3.5 * Rj), 0.02);
    }
}

// The mean radial displacement of the nodes whose mid-surface points lie
// between the two distances along an arm: the ring's growth (rows on the
// plane x = 0 count half, as the ends of the half ring).
template <class U>
double ArmGrowth(const CGridModel& model, const TArm& arm, U&& displacement, double from, double to)
{
    double sum = 0.0, seen = 0.0;
    for (int n = 1; n <= model.nodes.GetCount(); ++n) {
        const CGridNode* node = model.GetNode(n);
        const CVector3D p = node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
        const double along = DotProduct(p - arm.o, arm.d);
        if (along < from || along > to)
            continue;
        CVector3D radial = p - arm.o - arm.d * static_cast<float>(along);
        radial = radial / radial.Length();
        const double weight = std::fabs(p.x) < 1e-6f ? 0.5 : 1.0;
        sum += weight * DotProduct(displacement(n), radial);
        seen += weight;
    }
    return seen > 0.0 ? sum / seen : 0.0;
}

// The mitre elbow's and the skew joint's quarter shells, built but solved by
// no other test: under their unit pressure, each held at one end node, the
// pipe's rings grow on the chain as a closed pipe's, rm / E (hoop - nu
// axial), within 2 %, and as under CalculiX's S8 on the same mesh and loads
// within 3 % (2.3 % and 2.1 % here: the peer's expanded shells take the
// pressure on the mid-surface, a ring force rm / ri larger). The joint's
// end layer rests on its elastic end faces, which the peer's deck leaves
// out: they take no share of a balanced load.
TEST_F(ElbowQuarterShellChain, TheMitreElbowAndTheSkewJointGrowAsClosedPipesAndAsUnderCalculix)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    const auto check = [&](const TArm& arm, const CMaterialIso& wall, double from, double to) {
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<TNodeRecord> ours = ReadDisplacements();
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
        const double E = wall.properties[CMaterialIso::E], nu = wall.properties[CMaterialIso::NU];
        const auto outward = [&](const CVector3D& p) { return p - arm.o - arm.d * DotProduct(p - arm.o, arm.d); };
        const auto theirs = CalculixShellDisplacements(*model, folder, 1, E, nu, static_cast<float>(arm.t), outward);
        ASSERT_FALSE(theirs.empty());
        const double ri = arm.ro - arm.t, rm = arm.ro - 0.5 * arm.t;
        const double hoop = ri / arm.t, axial = ri * ri / (arm.ro * arm.ro - ri * ri);
        const double want = rm / E * (hoop - nu * axial);
        const double mine = ArmGrowth(*model, arm, [&](int n) {
            const TNodeRecord& r = ours[static_cast<std::size_t>(n - 1)];
            return CVector3D(r.v[0], r.v[1], r.v[2]);
        }, from, to);
        const double peer = ArmGrowth(*model, arm, [&](int n) {
            const std::array<double, 3>& u = theirs.at(n);
            return CVector3D(static_cast<float>(u[0]), static_cast<float>(u[1]), static_cast<float>(u[2]));
        }, from, to);
        EXPECT_NEAR(want, mine, 0.02 * want);
        EXPECT_NEAR(mine, peer, 0.03 * mine);
    };
    {
        SCOPED_TRACE("mitre elbow of 90 degrees, 3 segments");
        elbow.ElbowShape = 1;
        elbow.ShapeCount = 3;
        Build(1);
        if (HasFatalFailure())
            return;
        const TArm arm{"elbow", CVector3D(0.0f, static_cast<float>(R * std::cos(a)), static_cast<float>(R * std::sin(a))),
                       CVector3D(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a))), ro, t};
        check(arm, elbow.Material1, 0.22, 0.33);
        if (HasFatalFailure())
            return;
    }
    {
        SCOPED_TRACE("skew joint of 150 degrees");
        TOrvJoint joint;
        joint.Document = &doc;
        joint.JointType = 0;
        joint.ModelForm = 0;
        joint.ShellSection = 1;
        joint.JointAngle = 150.0f;
        joint.P584 = 0;
        Adopt(joint.BuildModel(0));
        if (HasFatalFailure())
            return;
        std::filesystem::remove(folder / "run.log");
        const double half = 75.0 * 3.141592653589793 / 180.0, Rj = 0.5 * joint.Diameter1;
        const TArm arm{"joint", CVector3D(0.0f, 0.0f, 0.0f),
                       CVector3D(0.0f, static_cast<float>(-std::cos(half)), static_cast<float>(std::sin(half))), Rj,
                       joint.Thickness1};
        check(arm, joint.Material1, 2.0 * Rj, 3.0 * Rj);
    }
}
} // namespace
