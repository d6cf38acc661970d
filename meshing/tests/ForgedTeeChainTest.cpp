// The forged tee's symmetric variant solved on the FE chain: under its unit
// pressure with the caps' stresses the run pipe, away from the block,
// carries Lamé's hoop stress and the cap's axial stress; under the bore
// pressure alone the chain and CalculiX agree on the whole quarter, the
// bores' crossing included.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BendStressCheck.h"
#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "ForgedTeeModel.h"
#include "IPFE.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "SolidPeer.h"

namespace {
using namespace chain;

class ForgedTeeChain : public ChainTest {
protected:
    TOrvTroinik tee;
    void SetT3(int n, int layers)
    {
        tee.TeeType = 3;
        tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
        tee.TeeLength1 = tee.TeeLength2 = tee.TeeLength3 = 0.4875f;
        tee.AutoMesh = n == 12 ? 1 : 0;
        tee.CircumferentialDivisions = n;
        tee.TeeLayerCount2 = layers;
        tee.StiffenedEnds = 0;
        tee.Document = &doc;
    }
};
} // namespace

TEST_F(ForgedTeeChain, TheRunPipeAwayFromTheBlockMeetsLame)
{
    SetT3(8, 1);
    Adopt(BuildForgedTeeModel(tee, 0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const int elements = model->elements.GetCount();
    const int points = model->GetElementType(1)->pointCount;
    ASSERT_GE(values.size(), static_cast<std::size_t>(elements * points * 9));

    // Variant 1 first; the run pipe from 0.24 to 1.54 along z, the block's
    // reach a few sqrt(R T) = 0.046 beyond its face. The branch's cap
    // bends the run a little: the axial stress is looser than the hoop.
    const TRunLameErrors lame = RunPipeLameErrors(*model, values, 0.1625, 0.013, 0.6f, 1.2f);
    ASSERT_GT(lame.elements, 0);
    EXPECT_LT(lame.hoop, 0.01);
    EXPECT_LT(lame.axial, 0.02);
}

// The symmetric variant's unit end loads solved: a stretch of the run pipe
// away from the block carries them as its resultant, counted for the whole
// ring (the quarter holds half of it): the branch force's shear -1/2 with
// the end's moment -2D (the half force on its lever 4D) plus (zEnd - z)/2,
// the half force carried back to the section; the unit axial force 1; the
// unit in-plane moment -1 about X (the run end's stresses are divided by
// the outer radius so that it is 1, not R/Ri).
TEST_F(ForgedTeeChain, TheRunPipeCarriesTheResultantsOfTheUnitEndLoads)
{
    SetT3(8, 1);
    Adopt(BuildForgedTeeModel(tee, 0, nullptr));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(5, model->loadVariants.GetCount());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> all = ReadStressFile();
    const std::size_t block = static_cast<std::size_t>(model->elements.GetCount()) * 27 * 9;
    ASSERT_EQ(27, model->GetElementType(1)->pointCount);
    ASSERT_GE(all.size(), 5 * block);
    const double R = 0.1625, T = 0.013, D = 0.325, A = 3.141592653589793 * T * (2 * R - T);
    const double zEnd = 0.24375 + 4 * D;
    for (const int variant : {3, 4, 5}) {
        SCOPED_TRACE(variant);
        const TStretchResultant got =
            StretchResultant(*model, &all[block * static_cast<std::size_t>(variant - 1)], CVector3D(0, 0, 0),
                             CVector3D(0, 0, 1), 0.7, 1.1, A);
        ASSERT_GT(got.centre.z, 0.7f);
        const double Fy = variant == 3 ? -0.5 : 0.0, Fz = variant == 4 ? 1.0 : 0.0;
        const double Mx = variant == 3 ? -2 * D + 0.5 * (zEnd - got.centre.z) : variant == 5 ? -1.0 : 0.0;
        EXPECT_NEAR(Fy, got.F.y, 0.01);
        EXPECT_NEAR(Fz, got.F.z, 0.01);
        EXPECT_NEAR(Mx, got.M.x, 0.01);
    }
}

TEST_F(ForgedTeeChain, CalculixAgreesOnTheQuarterUnderBorePressure)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    SetT3(8, 1);
    Adopt(BuildForgedTeeModel(tee, 0, nullptr));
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
    // The largest move and the worst difference over every node, and the
    // same at the bores' crossing (the line where the two bores meet).
    double largest = 0.0, worst = 0.0, crossing = 0.0, crossingWorst = 0.0;
    for (int n = 1; n <= static_cast<int>(ours.size()); ++n) {
        const auto it = theirs.find(n);
        ASSERT_NE(theirs.end(), it) << n;
        const CVector3D p = model->GetNode(n)->coords;
        const bool atCrossing = std::fabs(std::hypot(p.x, p.y) - 0.1495f) < 1e-4f &&
                                std::fabs(std::hypot(p.x, p.z) - 0.1495f) < 1e-4f;
        for (int d = 0; d < 3; ++d) {
            const double mine = ours[static_cast<std::size_t>(n - 1)].v[d];
            const double diff = std::fabs(mine - it->second[static_cast<std::size_t>(d)]);
            largest = std::max(largest, std::fabs(mine));
            worst = std::max(worst, diff);
            if (atCrossing) {
                crossing = std::max(crossing, std::fabs(mine));
                crossingWorst = std::max(crossingWorst, diff);
            }
        }
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_GT(crossing, 0.0);
    EXPECT_LT(worst / largest, 0.02);
    EXPECT_LT(crossingWorst / crossing, 0.02);

    // The peak stress in the elements at the crossing, where the bores
    // concentrate the hoop stress.
    const std::vector<bool> atCrossing = ElementsWithANode(*model, [](const CGridNode& node) {
        const CVector3D& p = node.coords;
        return std::fabs(std::hypot(p.x, p.y) - 0.1495f) < 1e-4f && std::fabs(std::hypot(p.x, p.z) - 0.1495f) < 1e-4f;
    });
    const double mine = PeakVonMises(*model, ReadStressFile(), atCrossing);
    EXPECT_GT(mine, 0.1495 / 0.013);
    const double peak = CalculixPeakVonMises(*model, folder, wall.properties[CMaterialIso::E],
                                             wall.properties[CMaterialIso::NU], atCrossing);
    EXPECT_NEAR(peak, mine, 0.02 * peak);
}
