// The quarter tee with its weld seam as a region, solved on the FE chain
// under unit internal pressure with the end caps' stresses: far from the
// weld the run carries Lamé's hoop stress, and at the weld toe CalculiX on
// the same mesh (its wedges as C3D15) finds the same peak; its heat model
// meets the wall's radial closed form.
#include <algorithm>
#include <cmath>
#include <set>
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
#include "WeldedSolidTeeModel.h"
#include "WeldedTeeParameterSets.h"

namespace {
using namespace chain;

class WeldedSolidTeeChain : public ChainTest {
protected:
    TOrvTroinik tee;
    std::unique_ptr<TWeldedSolidTeeBuilder> builder;
    // TW0 with a coarse mesh of its own, so that the solve stays short.
    void Build(float runLength, int padLayers = 0)
    {
        if (padLayers > 0)
            TW1(tee, padLayers, 1);
        else
            TW0(tee);
        tee.Document = &doc;
        tee.AutoMesh = 0, tee.CircumferentialDivisions = 8, tee.GrowthRatio = 1.1f, tee.ElementSizeFactor = 0.1f;
        tee.TeeExtraValue1 = runLength;
        tee.ModelLoad.TempT = tee.ModelLoad.TempTX = 20.0f;
        builder = std::make_unique<TWeldedSolidTeeBuilder>(tee, 0, nullptr);
        Adopt(builder->Build());
    }
    // The elements with a node on the weld toe's ring on the outer surface.
    std::vector<bool> AtToe() const
    {
        std::set<const CGridNode*> toe;
        const CNodeGrid& grid = builder->toeSection;
        for (int i = 0; i < grid.GetRows(); ++i)
            toe.insert(grid.At(i, grid.GetCols() - 1));
        return ElementsWithANode(*model, [&](const CGridNode& node) { return toe.count(&node) != 0; });
    }
};
} // namespace

TEST_F(WeldedSolidTeeChain, RunFarFromTheWeldMeetsLame)
{
    // A long run: the junction's ovalling dies away slowly.
    Build(3.0f);
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const int points = model->GetElementType(1)->pointCount;
    ASSERT_GE(values.size(), static_cast<std::size_t>(model->elements.GetCount() * points * 9));
    // The branch's cap thrust bends the run as a beam whose moment falls to
    // nothing at its end (z = 1.5), and the axial stress with it: the points
    // are compared near the end, the mean hoop stress over most of the run.
    const TRunLameErrors lame = RunPipeLameErrors(*model, values, 0.1625, 0.013, 1.3f, 1.45f);
    const TRunLameErrors run = RunPipeLameErrors(*model, values, 0.1625, 0.013, 0.6f, 1.45f);
    EXPECT_LT(std::fabs(run.hoopMean - 1.0), 0.005);
    ASSERT_GT(lame.elements, 0);
    EXPECT_LT(std::fabs(lame.hoopMean - 1.0), 0.005);
    EXPECT_LT(lame.hoop, 0.02);
    EXPECT_LT(lame.axial, 0.02);
}

// The bore pressure alone (the caps' end thrusts dropped) with the
// quarter's own holds on both peers: the largest von Mises stress in the
// elements at the weld toe agrees.
TEST_F(WeldedSolidTeeChain, CalculixFindsThePeakAtTheWeldToe)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    Build(0.0f);
    if (HasFatalFailure())
        return;
    DropEndThrusts(*model);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> ours = ReadStressFile();
    const int points = model->GetElementType(1)->pointCount;
    ASSERT_GE(ours.size(), static_cast<std::size_t>(model->elements.GetCount() * points * 9));

    const std::vector<bool> atToe = AtToe();
    ASSERT_TRUE(std::find(atToe.begin(), atToe.end(), true) != atToe.end());
    const double mine = PeakVonMises(*model, ours, atToe);
    // The toe concentrates the run's hoop stress.
    const double Ri = 0.1625 - 0.013;
    EXPECT_GT(mine, Ri / 0.013);
    const CMaterialIso& wall = tee.WallMaterial;
    const double theirs = CalculixPeakVonMises(*model, folder, wall.properties[CMaterialIso::E],
                                               wall.properties[CMaterialIso::NU], atToe);
    ASSERT_GT(theirs, 0.0);
    EXPECT_NEAR(theirs, mine, 0.02 * theirs);
}

// The padded tee, its pad welded to the run by a fan of wedges (one pad
// layer): both peers agree on the displacements over the whole quarter.
TEST_F(WeldedSolidTeeChain, CalculixAgreesOnThePaddedTeeWithItsWedges)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    Build(0.0f, 1);
    if (HasFatalFailure())
        return;
    int wedges = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        wedges += model->GetElement(e)->GetNodeCount() == 15 ? 1 : 0;
    EXPECT_GT(wedges, 0);
    DropEndThrusts(*model);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    const CMaterialIso& wall = tee.WallMaterial;
    const auto theirs = CalculixPressureDisplacements(*model, folder, wall.properties[CMaterialIso::E],
                                                      wall.properties[CMaterialIso::NU]);
    ASSERT_FALSE(theirs.empty());
    EXPECT_LT(VectorDifference(ours, theirs), 0.02);
}

// The heat model on the chain's heat program: the bore held at the tee's
// temperature, films on the outer surfaces; far from the branch the run
// wall carries the radial closed form, and nothing lies outside the bore's
// and the air's temperatures.
TEST_F(WeldedSolidTeeChain, HeatModelMeetsTheRadialClosedFormInTheRun)
{
    TW0(tee);
    tee.Document = &doc;
    tee.AutoMesh = 0, tee.CircumferentialDivisions = 8, tee.GrowthRatio = 1.1f, tee.ElementSizeFactor = 0.1f;
    tee.TeeExtraValue1 = 3.0f;
    tee.CalcOptions.kind = AnalysisThermal;
    doc.CalcOptions.kind = AnalysisThermal;
    const double Ti = 200.0, ambient = 20.0, h = 750.0;
    tee.ModelLoad.TempT = static_cast<float>(Ti);
    tee.WinklerValue1 = tee.WinklerValue3 = static_cast<float>(h);
    tee.WinklerValue2 = tee.WinklerValue4 = static_cast<float>(ambient);
    // The fitting's one thermal value stands in the capacity slot.
    const double k = tee.WallMaterial.properties[CMaterialIso::CAPACITY];
    builder = std::make_unique<TWeldedSolidTeeBuilder>(tee, -1, nullptr);
    Adopt(builder->Build());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    ASSERT_EQ(1000, Run("Zarmont", "-datname \"" + stem + ".vlt\" -prjname \"" + stem + "\" -feature 66 -mtxformat 0"))
        << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    const double ro = 0.1625, ri = ro - 0.013;
    const auto exact = [&](double r) {
        return Ti + (ambient - Ti) * std::log(r / ri) / (std::log(ro / ri) + k / (h * ro));
    };
    const double drop = Ti - exact(ro);
    ASSERT_GT(drop, 10.0);
    double worst = 0.0;
    int seen = 0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const double T = ours[static_cast<std::size_t>(n - 1)].v[0];
        EXPECT_LE(T, Ti + 1e-3) << n;
        EXPECT_GT(T, ambient) << n;
        // Between the zone and the run end (z = 1.5).
        const CVector3D& p = model->GetNode(n)->coords;
        if (p.z < 0.8f || p.z > 1.4f)
            continue;
        ++seen;
        worst = std::max(worst, std::fabs(T - exact(std::hypot(p.x, p.y))));
    }
    ASSERT_GT(seen, 0);
    EXPECT_LT(worst / drop, 0.005);
}
