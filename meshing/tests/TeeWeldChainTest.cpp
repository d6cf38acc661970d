// The welded solid quarter tee of the symmetric variant, as built, solved on
// the FE chain under its unit bore pressure and the end sections' cap
// stresses: far from the junction the run and the branch carry Lamé's hoop
// stress on the mean round each ring, and CalculiX on the same mesh, holds
// and loads agrees, the peak stress at the crotch included.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "SolidPeer.h"
#include "TeeSolidWeldModel.h"

namespace {
using namespace chain;

constexpr double Rr = 0.1625, Rri = Rr - 0.013, Rb = 0.1095, Rbi = Rb - 0.007;

class WeldTeeChain : public ChainTest {
protected:
    TOrvTroinik tee;
    void SetUp() override
    {
        ChainTest::SetUp();
        tee.ModelForm = 2;
        tee.Seams[0] = tee.Seams[2] = CTrnShov(0.004f, 0.004f, 0.0f);
        tee.Seams[1] = tee.Seams[3] = CTrnShov(0.007f, 0.007f, 0.001f);
        tee.Document = &doc;
    }
};

// The hoop stress of a point's record (xx, yy, zz, xy, xz, yz) about the
// axis along z (run) or y (branch).
double Hoop(const CVector3D& x, const float* s, bool run)
{
    if (run) {
        const double rho = std::hypot(double(x.x), double(x.y)), c = x.x / rho, sn = x.y / rho;
        return sn * sn * s[0] + c * c * s[1] - 2.0 * sn * c * s[3];
    }
    const double rho = std::hypot(double(x.x), double(x.z)), c = x.x / rho, sn = x.z / rho;
    return sn * sn * s[0] + c * c * s[2] - 2.0 * sn * c * s[4];
}
} // namespace

TEST_F(WeldTeeChain, FarFromTheWeldTheWallsMeetLameAndCalculixAgrees)
{
    Adopt(BuildTeeSolidWeldModel(tee, 0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const int elements = model->elements.GetCount();
    const int points = model->GetElementType(1)->pointCount;
    ASSERT_GE(values.size(), static_cast<std::size_t>(elements * points * 9));

    // The run's end zone from Hz = 0.2244 to Zr = 0.7595, the branch's even
    // zone from Hm = 0.2317 to He = 0.6005: their middles.
    const double zMid = 0.5 * (0.2244 + 0.7595), yMid = 0.5 * (0.2317 + 0.6005);
    double mean[2] = {0.0, 0.0};
    int sampled[2] = {0, 0};
    for (int e = 1; e <= elements; ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const CVector3D centre = element.NaturalToGlobal(CVector3D(0, 0, 0));
        const bool run = std::fabs(centre.z - zMid) < 0.04 && std::hypot(centre.x, centre.y) < Rr;
        const bool branch = std::fabs(centre.y - yMid) < 0.04 && std::hypot(centre.x, centre.z) < Rb;
        if (!run && !branch)
            continue;
        const double R = run ? Rr : Rb, Ri = run ? Rri : Rbi, f = Ri * Ri / (R * R - Ri * Ri);
        for (int k = 0; k < points; ++k) {
            const float* r = &values[static_cast<std::size_t>(((e - 1) * points + k) * 9)];
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            const double rho = run ? std::hypot(double(x.x), double(x.y)) : std::hypot(double(x.x), double(x.z));
            const double lame = f * (1.0 + R * R / (rho * rho));
            mean[run ? 0 : 1] += Hoop(x, r + 3, run) / lame;
            ++sampled[run ? 0 : 1];
        }
    }
    ASSERT_GT(sampled[0], 0);
    ASSERT_GT(sampled[1], 0);
    // The junction's ovalling (twice round) is still there at these
    // lengths, bending the walls; over the quarter's evenly spaced rows it
    // sums to nothing, so the ring's mean meets Lamé.
    EXPECT_NEAR(mean[0] / sampled[0], 1.0, 0.005);
    EXPECT_NEAR(mean[1] / sampled[1], 1.0, 0.005);

    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    const CMaterialIso& wall = tee.WallMaterial;
    std::string deck = WriteCalculixMesh(*model, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    // The caps' axial stresses pull on the end sections as a negative pressure.
    const double runCap = Rri * Rri / (Rr * Rr - Rri * Rri), branchCap = Rbi * Rbi / (Rb * Rb - Rbi * Rbi);
    const double He = 4.0 * Rb + Rr, Zr = 4.0 * Rr + Rb;
    int pressed = 0, capped = 0;
    for (int e = 1; e <= elements; ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        for (int f = 0; f < element.GetFaceCount(); ++f) {
            if (const CFacePressure* p = element.FindFacePressure(1, f + 1)) {
                deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(*model, e, f + 1)) + ", " +
                        std::to_string(p->value) + "\n";
                ++pressed;
            }
            bool atRunEnd = true, atBranchEnd = true;
            const int* rows = element.GetFaceNodes(f);
            for (int i = 0; i < element.GetFaceNodeCount(f); ++i) {
                const CVector3D& c = model->GetNode(element.nodeNumbers[static_cast<std::size_t>(rows[i])])->coords;
                atRunEnd = atRunEnd && std::fabs(c.z - Zr) < 1e-5;
                atBranchEnd = atBranchEnd && std::fabs(c.y - He) < 1e-5;
            }
            if (atRunEnd || atBranchEnd) {
                deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(*model, e, f + 1)) + ", " +
                        std::to_string(-(atRunEnd ? runCap : branchCap)) + "\n";
                ++capped;
            }
        }
    }
    EXPECT_GT(pressed, 0);
    EXPECT_GT(capped, 0);
    deck += "*NODE PRINT, NSET=NALL\nU\n*EL PRINT, ELSET=EALL\nS\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "peer", deck));
    const auto theirs = ReadCalculixDisplacements(folder / "peer.dat");
    EXPECT_LT(VectorDifference(ours, theirs), 0.01);

    // The peak stress in the elements at the crotch, within 5 mm of both
    // bores (the inner seam fills the line where they would meet).
    const std::vector<bool> atCrotch = ElementsWithANode(*model, [](const CGridNode& node) {
        const CVector3D& p = node.coords;
        return std::fabs(std::hypot(p.x, p.y) - Rri) < 0.005 && std::fabs(std::hypot(p.x, p.z) - Rbi) < 0.005;
    });
    ASSERT_NE(atCrotch.end(), std::find(atCrotch.begin(), atCrotch.end(), true));
    const double mine = PeakVonMises(*model, values, atCrotch);
    double peak = 0.0;
    ForEachCalculixStress(folder / "peer.dat", [&](int e, int, const double* s) {
        if (e >= 1 && e < static_cast<int>(atCrotch.size()) && atCrotch[static_cast<std::size_t>(e)])
            peak = std::max(peak, VonMises(s));
    });
    EXPECT_GT(mine, Rri / 0.013);
    EXPECT_NEAR(peak, mine, 0.02 * peak);
}
