// The whole welded tee with its weld seam solved on the FE chain under
// internal pressure, held at its -z run end: far from the branch the run
// carries Lamé's mean hoop stress p Ri / T, and at the weld toe CalculiX
// on the same mesh finds the same peak.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "SolidPeer.h"
#include "WeldedSolidTeeFullModel.h"

namespace {
using namespace chain;

class WeldedTeeFullChain : public ChainTest {};

// One solve serves two checks: the run's mean hoop stress against the closed form, then the toe
// peak against CalculiX. The first still runs where ccx is absent.
TEST_F(WeldedTeeFullChain, PressureAgreesWithLameAndCalculix)
{
    TOrvTroinik tee;
    tee.Document = &doc;
    tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
    tee.ModelForm = 2;
    tee.AutoMesh = 0, tee.CircumferentialDivisions = 8, tee.GrowthRatio = 1.1f, tee.ElementSizeFactor = 0.1f;
    tee.TeeLayerCount2 = 2, tee.TeeLayerCount3 = 2, tee.TeeLayerCount1 = 3;
    tee.HasWeldSeams = 1;
    // Both seams need a height above zero: the builder refuses a seam of none, which would fold
    // the branch wall's layers onto each other.
    tee.Seams[0] = CTrnShov(0.0f, 0.004f, 0.0f), tee.Seams[1] = CTrnShov(0.007f, 0.008f, 0.0f);
    // Equal temperatures leave no heating, so the pressure alone makes the stresses.
    tee.ModelLoad.TempT = tee.ModelLoad.TempTX = 20.0f;
    // Kind 0 holds the -z run end in all three directions; its reaction balances the +z cap, so
    // only the two free ends get a thrust below.
    tee.P584 = 0;
    STAC_LOAD3 load;
    load.Pressure = 1.0f;
    TWeldedTeeFullBuilder builder(tee, &load);
    Adopt(builder.Build());
    if (HasFatalFailure())
        return;

    // The end thrusts as pressures on the end faces for both peers.
    const double R = 0.1625, Ri = R - 0.013, r = 0.1095, ri = r - 0.007;
    // The cap's force p Ri² spread over the wall ring R² - Ri²: 0.02235 / 0.004056 gives about
    // 5.51 for the run, and the branch gets about 7.08.
    const float runCap = static_cast<float>(Ri * Ri / (R * R - Ri * Ri));
    const float branchCap = static_cast<float>(ri * ri / (r * r - ri * ri));
    const float zEnd = builder.Lr, yEnd = builder.H;
    int runFaces = 0, branchFaces = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        CBaseFE* element = model->GetElement(e);
        for (int f = 0; f < element->GetFaceCount(); ++f) {
            const int* rows = element->GetFaceNodes(f);
            // A face lies on an end only if all its nodes do; one node off the plane clears the
            // flag.
            bool atRun = true, atBranch = true;
            for (int k = 0; k < element->GetFaceNodeCount(f); ++k) {
                const CVector3D& p =
                    model->GetNode(element->nodeNumbers[static_cast<std::size_t>(rows[k])])->coords;
                atRun = atRun && std::fabs(p.z - zEnd) < 1e-5f;
                atBranch = atBranch && std::fabs(p.y - yEnd) < 1e-5f;
            }
            if (atRun) {
                // A positive pressure pushes on the face, so the minus sign makes it the outward
                // pull of a closed end.
                element->GetOrAddFacePressure(1, f + 1)->value = -runCap;
                ++runFaces;
            }
            if (atBranch) {
                element->GetOrAddFacePressure(1, f + 1)->value = -branchCap;
                ++branchFaces;
            }
        }
    }
    // The rings' steps include mid-side nodes, so N steps make N / 2 faces round the run, times A
    // layers; a missed or extra face shows here.
    EXPECT_EQ(builder.N / 2 * builder.A, runFaces);
    EXPECT_EQ(4 * builder.n * builder.B, branchFaces);
    // The faces now carry the caps' pull, so the builder's own thrusts must go before the tables
    // are written, or the ends would be loaded twice.
    DropEndThrusts(*model);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> ours = ReadStressFile();
    const int points = model->GetElementType(1)->pointCount;
    ASSERT_GE(ours.size(), static_cast<std::size_t>(model->elements.GetCount() * points * 9));

    // Lamé: the mean hoop stress through the run wall far from the branch
    // and from both ends.
    double hoop = 0.0;
    int counted = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const CVector3D centre = element.NaturalToGlobal(CVector3D(0, 0, 0));
        if (centre.z < 0.42f || centre.z > 0.60f)
            continue;
        for (int k = 0; k < points; ++k) {
            // Elements count from 1 and each point takes nine floats: with 27 points, element 2
            // starts at 243. Natural coordinates come first, then xx, yy, zz, xy, xz, yz.
            const float* v = &ours[static_cast<std::size_t>(((e - 1) * points + k) * 9)];
            const CVector3D x = element.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
            const CVector3D radial = Normalize(CVector3D(x.x, x.y, 0.0f));
            // The tangent round the run: on the top line radial is (0, 1, 0), h is (-1, 0, 0), and
            // the sum below reduces to the xx stress.
            const CVector3D h(-radial.y, radial.x, 0.0f);
            const double S[3][3] = {{v[3], v[6], v[7]}, {v[6], v[4], v[8]}, {v[7], v[8], v[5]}};
            double value = 0.0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    value += h[i] * S[i][j] * h[j];
            hoop += value;
            ++counted;
        }
    }
    ASSERT_GT(counted, 0);
    // With unit pressure the target is 0.1495 / 0.013 = 11.5, met within 0.115.
    EXPECT_NEAR(Ri / 0.013, hoop / counted, 0.01 * Ri / 0.013);

    // The peak at the weld toe: the elements on either side of it.
    std::set<int> toeNodes;
    for (int i = 0; i < builder.toeSection.GetRows(); ++i)
        for (int j = 0; j < builder.toeSection.GetCols(); ++j)
            if (const CGridNode* node = builder.toeSection.At(i, j))
                toeNodes.insert(node->GetPosition());
    // Slot 0 stays unused, so that element numbers index the flags directly.
    std::vector<bool> atToe(static_cast<std::size_t>(model->elements.GetCount() + 1), false);
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        for (int k = 0; k < 20; ++k)
            if (toeNodes.count(model->GetElement(e)->nodeNumbers[static_cast<std::size_t>(k)]) != 0)
                atToe[static_cast<std::size_t>(e)] = true;
    const double mine = PeakVonMises(*model, ours, atToe);
    EXPECT_GT(mine, Ri / 0.013);
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    const double theirs = CalculixPeakVonMises(*model, folder, tee.WallMaterial.properties[CMaterialIso::E],
                                               tee.WallMaterial.properties[CMaterialIso::NU], atToe);
    ASSERT_GT(theirs, 0.0);
    EXPECT_NEAR(theirs, mine, 0.02 * theirs);
}
} // namespace
