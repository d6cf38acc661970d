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
#include "OrvElbow.h"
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
} // namespace
