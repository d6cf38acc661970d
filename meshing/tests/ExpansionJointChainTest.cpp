// The expansion joint's shell models solved on the FE chain: under internal
// pressure each connecting pipe carries, away from the bellows, the hoop
// stress p ri / t and the closed end's axial stress p ri^2 / (t (D - t));
// the full model's unit end loads give the pipe their own stresses; and
// CalculiX on the same mesh moves the joint as the chain does.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvFittings.h"

namespace {
using namespace chain;

constexpr double Dp = 0.273, tp = 0.007, ri = Dp / 2 - tp;

class JointChain : public ChainTest {
protected:
    void Solve(bool quarter)
    {
        joint.Document = &doc;
        Adopt(quarter ? joint.BuildExpansionJointSym(0) : joint.BuildExpansionJointFull());
        if (HasFatalFailure())
            return;
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        values = ReadStressFile();
        const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
        const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
        ASSERT_GT(values.size(), 0u);
        ASSERT_EQ(0u, values.size() % (variants * elements * 9));
        points = values.size() / (variants * elements * 9);
    }
    // The largest errors of the hoop and the axial stress of the pressure
    // variant at the points of the pipe elements between y0 and y1, relative
    // to the hoop stress.
    void PipeErrors(double y0, double y1, double& hoop, double& axial)
    {
        const double wantHoop = ri / tp, wantAxial = ri * ri / (tp * (Dp - tp));
        hoop = axial = 0.0;
        int seen = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
            const double y = element.NaturalToGlobal(CVector3D(0, 0, 0)).y;
            if (y < y0 || y > y1)
                continue;
            ++seen;
            // Per element the points' mean through the wall is what the
            // closed forms give.
            double h = 0.0, a = 0.0;
            for (std::size_t k = 0; k < points; ++k) {
                const float* r = &values[((static_cast<std::size_t>(e) - 1) * points + k) * 9];
                const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                const double rho = std::hypot(x.x, x.z), c = x.x / rho, s = x.z / rho;
                // Stresses in the order xx, yy, zz, xy, xz, yz.
                h += r[3] * s * s + r[5] * c * c - 2.0 * r[7] * s * c;
                a += r[4];
            }
            hoop = std::max(hoop, std::fabs(h / points - wantHoop) / wantHoop);
            axial = std::max(axial, std::fabs(a / points - wantAxial) / wantHoop);
        }
        EXPECT_GT(seen, 0);
    }

    // CalculiX's S8 on the same mesh under the pressure variant: the
    // largest difference of the displacements relative to the largest of
    // ours, and of the radial ones alone relative to the largest radial.
    void CalculixDifferences(double& difference, double& radialDifference)
    {
        difference = radialDifference = 1.0;
        const CMaterialIso& wall = joint.Material1;
        const std::string mesh = WriteCalculixMesh(*model, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
        std::string deck = mesh;
        deck += "*STEP\n*STATIC\n*DLOAD\n";
        std::map<int, std::array<double, 3>> forces;
        auto mean = [&](const CGridNode* node) { return (node->coords + node->secondPosition) * 0.5f; };
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            // Ours pushes along the normal of the node order, as the peer's.
            if (const CFacePressure* p = element->FindFacePressure(1, 1))
                deck += std::to_string(e) + ", P, " + std::to_string(p->value) + "\n";
            // An edge whose three nodes carry end stresses: the consistent
            // nodal forces of the quadratic edge.
            for (int k = 0; k < 4; ++k) {
                const int ends[3] = {k, (k + 1) % 4, 4 + k};
                const CGridNode* nodes[3];
                bool loaded = true;
                for (int j = 0; j < 3 && loaded; ++j) {
                    nodes[j] = model->GetNode(element->nodeNumbers[static_cast<std::size_t>(ends[j])]);
                    loaded = nodes[j]->FindStressLoad(1) != nullptr;
                }
                if (!loaded)
                    continue;
                const double t = (nodes[0]->secondPosition - nodes[0]->coords).Length();
                const double length = (mean(nodes[0]) - mean(nodes[2])).Length() + (mean(nodes[2]) - mean(nodes[1])).Length();
                const double share[3] = {1.0 / 6.0, 1.0 / 6.0, 4.0 / 6.0};
                for (int j = 0; j < 3; ++j)
                    for (std::size_t d = 0; d < 3; ++d)
                        forces[nodes[j]->GetPosition()][d] += share[j] * t * length * nodes[j]->FindStressLoad(1)->values[d];
            }
        }
        deck += "*CLOAD\n";
        for (const auto& [n, f] : forces)
            for (std::size_t d = 0; d < 3; ++d)
                if (f[d] != 0.0)
                    deck += std::to_string(n) + ", " + std::to_string(d + 1) + ", " + std::to_string(f[d]) + "\n";
        deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        if (!RunCalculix(folder, "peer", deck))
            return;
        const std::map<int, std::array<double, 3>> theirs = ReadCalculixDisplacements(folder / "peer.dat");
        const std::vector<TNodeRecord> ours = ReadDisplacements(0);
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
        double largest = 0.0, worst = 0.0, largestRadial = 0.0, worstRadial = 0.0;
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const auto it = theirs.find(n);
            ASSERT_NE(theirs.end(), it) << n;
            const CVector3D p = mean(model->GetNode(n));
            const double r = std::hypot(p.x, p.z);
            const float* u = ours[static_cast<std::size_t>(n - 1)].v;
            const std::array<double, 3>& v = it->second;
            largest = std::max(largest, std::sqrt(double(u[0]) * u[0] + double(u[1]) * u[1] + double(u[2]) * u[2]));
            worst = std::max(worst, std::sqrt((u[0] - v[0]) * (u[0] - v[0]) + (u[1] - v[1]) * (u[1] - v[1]) +
                                              (u[2] - v[2]) * (u[2] - v[2])));
            const double mine = (u[0] * p.x + u[2] * p.z) / r;
            largestRadial = std::max(largestRadial, std::fabs(mine));
            worstRadial = std::max(worstRadial, std::fabs(mine - (v[0] * p.x + v[2] * p.z) / r));
        }
        difference = worst / largest;
        radialDifference = worstRadial / largestRadial;
    }

    TOrvCompense joint;
    std::vector<float> values;
    std::size_t points = 0;
};

TEST_F(JointChain, TheQuarterModelsPipeCarriesThePressuresStresses)
{
    joint.MeshRingCount = 4;
    Solve(true);
    if (HasFatalFailure())
        return;
    double hoop = 0.0, axial = 0.0;
    // The pipe runs from 0.201 to 0.747.
    PipeErrors(0.35, 0.6, hoop, axial);
    EXPECT_LT(hoop, 0.02);
    EXPECT_LT(axial, 0.02);
}

TEST_F(JointChain, TheFullModelsPipesCarryThePressureAndTheUnitEndLoads)
{
    joint.MeshRingCount = 4;
    Solve(false);
    if (HasFatalFailure())
        return;
    double hoop = 0.0, axial = 0.0;
    PipeErrors(0.55, 0.8, hoop, axial);
    EXPECT_LT(hoop, 0.02);
    EXPECT_LT(axial, 0.02);
    PipeErrors(-0.4, -0.15, hoop, axial);
    EXPECT_LT(hoop, 0.02);
    EXPECT_LT(axial, 0.02);

    // The unit end loads away from the bellows (four elements a quarter ring
    // for the moments): the axial force 1 / A, the
    // moments z / (W R) and x / (W R), the torque's shear 1 / (2 W), each
    // the element's mean against its centre, relative to 1 / W.
    const double A = 3.141592653589793 * tp * (Dp - tp);
    const double W = 3.141592653589793 / 32 * Dp * Dp * Dp * (1 - std::pow((Dp - 2 * tp) / Dp, 4));
    const double Rm = Dp / 2 - tp / 2;
    const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
    double worst[4] = {0, 0, 0, 0};
    double shearSign = 0.0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const CVector3D c = element.NaturalToGlobal(CVector3D(0, 0, 0));
        if (c.y < 0.55 || c.y > 0.8)
            continue;
        const double theta = std::atan2(c.z, c.x);
        const double want[4] = {1 / A, c.z / (W * Rm), c.x / (W * Rm), 1 / (2 * W)};
        for (int k = 0; k < 4; ++k) {
            double sum = 0.0;
            for (std::size_t q = 0; q < points; ++q) {
                const float* r = &values[(((static_cast<std::size_t>(k) + 2) * elements + e - 1) * points + q) * 9];
                // Axial yy; the shear between the axis and the hoop.
                sum += k < 3 ? r[4] : -r[6] * std::sin(theta) + r[8] * std::cos(theta);
            }
            double mean = sum / points;
            if (k == 3) {
                if (shearSign == 0.0)
                    shearSign = mean > 0 ? 1.0 : -1.0;
                mean *= shearSign;
            }
            worst[k] = std::max(worst[k], std::fabs(mean - want[k]) * W);
        }
    }
    EXPECT_LT(worst[0], 0.02 * W / A);
    for (int k = 1; k < 4; ++k)
        EXPECT_LT(worst[k], 0.02) << k;
}

// The quarter's cut planes stand for the rest of the joint: under pressure
// its pipe end moves along the axis as the full joint's loaded end moves
// from the bellows' middle ring.
TEST_F(JointChain, TheQuarterStretchesAsHalfTheFullJoint)
{
    auto meanUy = [&](const std::vector<TNodeRecord>& u, double y) {
        double sum = 0.0;
        int count = 0;
        for (const CGridNode* node : model->nodes)
            if (std::fabs(node->coords.y - y) < 1e-6) {
                sum += u[static_cast<std::size_t>(node->serial)].v[1];
                ++count;
            }
        EXPECT_GT(count, 0) << y;
        return count > 0 ? sum / count : 0.0;
    };
    joint.MeshRingCount = 2;
    Solve(true);
    if (HasFatalFailure())
        return;
    const double quarter = meanUy(ReadDisplacements(0), 0.747);
    Solve(false);
    if (HasFatalFailure())
        return;
    const std::vector<TNodeRecord> full = ReadDisplacements(0);
    const double half = meanUy(full, 0.948) - meanUy(full, 0.201);
    EXPECT_GT(quarter, 0.0);
    EXPECT_NEAR(half, quarter, 0.02 * half);
}

// The whole joint, clamped at one end, against CalculiX: the peer's
// rotations held on the symmetry planes of a quarter would make its nodes
// rigid knots, so the full model is the one compared. Eight rows an arc
// bring the two shells' thick arcs together.
using CalculixJointChain = CalculixChain<JointChain>;

TEST_F(CalculixJointChain, TheFullModelMovesAsUnderCalculix)
{
    joint.AutoMesh = 0;
    joint.WaveElementCount = 8;
    joint.MeshRingCount = 2;
    Solve(false);
    if (HasFatalFailure())
        return;
    double difference = 1.0, radial = 1.0;
    CalculixDifferences(difference, radial);
    EXPECT_LT(difference, 0.02);
    // Over the root arcs the radial motion is a small part of the whole.
    EXPECT_LT(radial, 0.03);
}
} // namespace
