// The tee with weld seams solved on the FE chain under unit pressure, its
// -Z run end held: the run and the branch carry the thin pipe's mean hoop
// stress p ri / t away from the junction, and CalculiX on the same mesh,
// with the end thrusts as pressures on the end faces, agrees.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "SolidPeer.h"

namespace {
using namespace chain;

constexpr double R = 0.1625, Ri = R - 0.013, r = 0.1095, ri = r - 0.007;

class WeldSeamTeeChain : public ChainTest {
protected:
    void BuildTee()
    {
        tee.Document = &doc;
        tee.TeeType = 0;
        // One wall layer of a coarse own mesh keeps the solves short.
        tee.AutoMesh = 0;
        tee.CircumferentialDivisions = 8;
        tee.GrowthRatio = 1.4f;
        tee.ElementSizeFactor = 0.3f;
        tee.TeeLayerCount2 = 1;
        tee.TeeLayerCount1 = 2;
        tee.Seams[0] = tee.Seams[2] = CTrnShov(0.003f, 0.003f, 0.0f);
        tee.Seams[1] = tee.Seams[3] = CTrnShov(0.008f, 0.008f, 0.002f);
        tee.WeldMaterial.Assign(tee.WallMaterial);
        tee.BranchMaterial.Assign(tee.WallMaterial);
        tee.P584 = 0;
        load.Pressure = 1.0f;
        Adopt(tee.BuildWeldSeamModel(&load));
    }

    TOrvTroinik tee;
    STAC_LOAD3 load;
};

bool InRun(const CVector3D& c) { return c.z > 0.40f && c.z < 0.55f; }
bool InBranch(const CVector3D& c) { return c.y > 0.35f && c.y < 0.48f && std::fabs(c.z) < 0.2f; }

TEST_F(WeldSeamTeeChain, UnitPressureGivesTheThinPipeHoopStress)
{
    BuildTee();
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> stresses = ReadStressFile();
    EXPECT_NEAR(Ri / 0.013, MeanSolidHoop(*model, stresses, CVector3D(0, 0, 1), InRun), 0.02 * Ri / 0.013);
    EXPECT_NEAR(ri / 0.007, MeanSolidHoop(*model, stresses, CVector3D(0, 1, 0), InBranch), 0.02 * ri / 0.007);
}

TEST_F(WeldSeamTeeChain, CalculixAgreesUnderUnitPressure)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    BuildTee();
    if (HasFatalFailure())
        return;
    // The end thrusts as pressures on the +Z run end (face 4) and the
    // branch end (face 5), the same for both solvers.
    const float runCap = static_cast<float>(Ri * Ri / (R * R - Ri * Ri));
    const float branchCap = static_cast<float>(ri * ri / (r * r - ri * ri));
    const float zEnd = 4.0f * 0.1625f + 0.1095f, yEnd = 4.0f * 0.1095f + 0.1625f;
    int runEnds = 0, branchEnds = 0;
    PressTeeEnds(*model, zEnd, yEnd, runCap, branchCap, runEnds, branchEnds);
    EXPECT_GT(runEnds, 0);
    EXPECT_GT(branchEnds, 0);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());

    const auto theirs = CalculixPressureDisplacements(*model, folder, tee.WallMaterial.properties[CMaterialIso::E],
                                                      tee.WallMaterial.properties[CMaterialIso::NU]);
    ASSERT_FALSE(theirs.empty());
    EXPECT_LT(VectorDifference(ours, theirs), 0.02);
}
} // namespace
