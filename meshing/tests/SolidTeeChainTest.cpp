// The solid quarter tee of the symmetric variant solved on the FE chain
// under its unit pressure with the end caps' stresses: away from the
// junction the run carries Lamé's hoop stress at every integration point's
// radius and the cap's axial stress.
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <cmath>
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
#include "SolidTeeModel.h"

namespace {
using namespace chain;

class SolidTeeChain : public ChainTest {
protected:
    TOrvTroinik tee;
    void SetT0(float runLength)
    {
        tee.TeeType = 0;
        tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
        tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
        tee.AutoMesh = 1, tee.ModelForm = 2;
        tee.TeeLayerCount2 = 2, tee.TeeLayerCount4 = 2;
        tee.HasExtraLayer = 0, tee.StiffenedEnds = 0;
        tee.TeeExtraValue1 = runLength, tee.TeeExtraValue2 = 0.0f;
        tee.Document = &doc;
    }
};
} // namespace

TEST_F(SolidTeeChain, TheRunAwayFromTheBranchMeetsLameUnderUnitPressure)
{
    // A long run: the junction's ovalling dies away slowly.
    SetT0(4.0f);
    Adopt(BuildSolidTeeModel(tee, 0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const int elements = model->elements.GetCount();
    const int points = model->GetElementType(1)->pointCount;
    ASSERT_GE(values.size(), static_cast<std::size_t>(elements * points * 9));

    // Variant 1 comes first in the file; halfway between the patch and the
    // run end (halfRun = 4 R + r) the junction has died away.
    const TRunLameErrors lame = RunPipeLameErrors(*model, values, 0.1625, 0.013, 1.3f, 1.6f);
    ASSERT_GT(lame.elements, 0);
    // What is left of the ovalling bends the wall: the points spread about
    // Lamé by a per cent or so, their mean meets it closely.
    EXPECT_LT(std::fabs(lame.hoopMean - 1.0), 0.005);
    EXPECT_LT(lame.hoop, 0.02);
    EXPECT_LT(lame.axial, 0.02);
}

// The bore pressure alone (the caps' stresses dropped) on both peers with
// the quarter's own holds: variant 1's displacements over the whole mesh, the
// crotch's included, agree, and so does the peak stress at the crotch.
TEST_F(SolidTeeChain, CalculixAgreesOnTheQuarterUnderBorePressure)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    SetT0(0.0f);
    Adopt(BuildSolidTeeModel(tee, 0, nullptr));
    if (HasFatalFailure())
        return;
    DropEndThrusts(*model);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());

    const CMaterialIso& wall = tee.WallMaterial;
    int pressed = 0;
    const auto theirs = CalculixPressureDisplacements(*model, folder, wall.properties[CMaterialIso::E],
                                                      wall.properties[CMaterialIso::NU], &pressed);
    EXPECT_GT(pressed, 0);
    ASSERT_FALSE(theirs.empty());
    EXPECT_LT(VectorDifference(ours, theirs), 0.02);

    // The peak stress in the elements at the crotch, where the two bores meet.
    const std::vector<bool> atCrotch = ElementsWithANode(*model, [](const CGridNode& node) {
        const CVector3D& p = node.coords;
        return std::fabs(std::hypot(p.x, p.y) - 0.1495f) < 1e-4f && std::fabs(std::hypot(p.x, p.z) - 0.1025f) < 1e-4f;
    });
    ASSERT_NE(atCrotch.end(), std::find(atCrotch.begin(), atCrotch.end(), true));
    const double mine = PeakVonMises(*model, ReadStressFile(), atCrotch);
    EXPECT_GT(mine, 0.1495 / 0.013);
    const double peak = CalculixPeakVonMises(*model, folder, wall.properties[CMaterialIso::E],
                                             wall.properties[CMaterialIso::NU], atCrotch);
    EXPECT_NEAR(peak, mine, 0.02 * peak);
}

// The drawn tee of equal diameters (its neck closed by wedges in the plane
// z = 0) and the padded tee with its pad bonded to the run, under the bore
// pressure alone: both peers' displacements over the whole mesh agree.
TEST_F(SolidTeeChain, CalculixAgreesOnTheDrawnAndPaddedQuarters)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    for (const int subKind : {2, 1}) {
        SCOPED_TRACE(subKind);
        SetT0(0.0f);
        tee.TeeType = subKind;
        if (subKind == 2) {
            tee.NeckRadius = 0.02f;
            tee.BranchOuterDiameter = 0.325f, tee.BranchWallThickness = 0.013f;
        } else {
            tee.PadWidth = 0.04f, tee.PadThickness = 0.007f, tee.ReinforcementOption = 1;
        }
        Adopt(BuildSolidTeeModel(tee, 0, nullptr));
        if (HasFatalFailure())
            return;
        int wedges = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e)
            wedges += model->GetElement(e)->GetNodeCount() == 15 ? 1 : 0;
        EXPECT_EQ(subKind == 2, wedges > 0);
        DropEndThrusts(*model);
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<TNodeRecord> ours = ReadDisplacements();
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
        const CMaterialIso& wall = tee.WallMaterial;
        int pressed = 0;
        const auto theirs = CalculixPressureDisplacements(*model, folder, wall.properties[CMaterialIso::E],
                                                          wall.properties[CMaterialIso::NU], &pressed);
        EXPECT_GT(pressed, 0);
        ASSERT_FALSE(theirs.empty());
        EXPECT_LT(VectorDifference(ours, theirs), 0.02);
    }
}
