// The whole solid welded tee solved on the FE chain under unit pressure,
// held at its -Z run end: away from the junction the run and the branch
// carry the mean hoop stress p ri / t of a thin pipe, and CalculiX on the
// same mesh, with the end thrusts as pressures on the end faces, agrees.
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

class FullTeeChain : public ChainTest {
protected:
    void BuildTee(int form)
    {
        tee.Document = &doc;
        tee.TeeType = 0;
        tee.RunOuterDiameter = 0.325f;
        tee.RunWallThickness = 0.013f;
        tee.BranchOuterDiameter = 0.219f;
        tee.BranchWallThickness = 0.007f;
        tee.ModelForm = form;
        // A coarse mesh of the tee's own settings keeps the solves short.
        tee.AutoMesh = 0;
        tee.CircumferentialDivisions = 8;
        tee.GrowthRatio = 1.4f;
        tee.ElementSizeFactor = 0.3f;
        tee.P584 = 0;
        load.Pressure = 1.0f;
        Adopt(tee.BuildSolidModel(&load));
    }

    TOrvTroinik tee;
    STAC_LOAD3 load;
};

bool InRun(const CVector3D& c) { return c.z > 0.40f && c.z < 0.55f; }
bool InBranch(const CVector3D& c) { return c.y > 0.35f && c.y < 0.48f && std::fabs(c.z) < 0.2f; }

TEST_F(FullTeeChain, UnitPressureGivesTheThinPipeHoopStressInRunAndBranch)
{
    tee.TeeLayerCount2 = 2;
    BuildTee(1);
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> stresses = ReadStressFile();
    EXPECT_NEAR(11.50, MeanSolidHoop(*model, stresses, CVector3D(0, 0, 1), InRun), 0.02 * 11.50);
    EXPECT_NEAR(14.64, MeanSolidHoop(*model, stresses, CVector3D(0, 1, 0), InBranch), 0.02 * 14.64);
}

TEST_F(FullTeeChain, CalculixAgreesUnderUnitPressure)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    // 20-node bricks, as CalculiX has no 16-node one.
    tee.TeeLayerCount2 = 1;
    BuildTee(2);
    if (HasFatalFailure())
        return;
    // The end thrusts as pressures on the end faces of the +Z run end (face
    // 4) and of the branch end (face 5), for both peers.
    const double R = 0.1625, Ri = R - 0.013, r = 0.1095, ri = r - 0.007;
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
