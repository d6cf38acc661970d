// The welded tee's whole shell model solved on the FE chain under its unit
// pressure variant, the run's -z end held: away from the junction the run
// carries the hoop stress p ri / T and the branch p ri / t; CalculiX on the
// same mesh and loads moves the junction, where the peak lies, as the chain
// does.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementLoads.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeFullModel.h"
#include "TeeStressCheck.h"

namespace {
using namespace chain;

constexpr double R = 0.1625, T = 0.013, r = 0.1095, t = 0.007;

class ShellTeeFullChain : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        tee.TeeType = 0;
        tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
        tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
        tee.AutoMesh = 1, tee.EndMode = 0;
        tee.WallMaterial.properties[CMaterialIso::E] = tee.BranchMaterial.properties[CMaterialIso::E] = 2.0e11f;
        tee.WallMaterial.properties[CMaterialIso::NU] = tee.BranchMaterial.properties[CMaterialIso::NU] = 0.3f;
        tee.Document = &doc;
    }
    TOrvTroinik tee;
};

CVector3D Mean(const CGridNode* node) { return (node->coords + node->secondPosition) * 0.5f; }
} // namespace

TEST_F(ShellTeeFullChain, PressureHoopStressesAndTheJunctionAgainstCalculix)
{
    // Shell sections: each wall its own thickness in both solvers (the node
    // pairs across the junction would give the two their own normals there).
    tee.ShellSection = 1;
    Adopt(BuildShellTeeFullModel(tee, 0));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
    const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
    ASSERT_EQ(10u, variants);
    ASSERT_GT(values.size(), 0u);
    ASSERT_EQ(0u, values.size() % (variants * elements * 9));
    const std::size_t points = values.size() / (variants * elements * 9);

    const double zoneLength = r + 2.5 * std::sqrt(R * T), halfRun = 4 * R + r, Lb = 4 * r + R;
    const double zMid = 0.5 * (zoneLength + halfRun);
    double runWorst = 0.0, branchMean = 0.0;
    int runSeen = 0, branchSeen = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const CVector3D c = element.NaturalToGlobal(CVector3D(0, 0, 0));
        const bool run = c.y < -0.9 * R && std::fabs(c.z - zMid) < 0.1 * (halfRun - zoneLength);
        const bool branch = c.y > 0.4 * Lb + 0.3 * R && c.y < 0.85 * Lb && std::hypot(c.x, c.z) < r + 1e-3;
        if (!run && !branch)
            continue;
        const double h = MeanHoopStress(element, &values[(static_cast<std::size_t>(e) - 1) * points * 9], points, run);
        if (run) {
            ++runSeen;
            runWorst = std::max(runWorst, std::fabs(h - (R - T) / T) / ((R - T) / T));
        } else {
            ++branchSeen;
            branchMean += h;
        }
    }
    ASSERT_GT(runSeen, 0);
    ASSERT_GT(branchSeen, 0);
    EXPECT_LT(runWorst, 0.02);
    EXPECT_LT(std::fabs(branchMean / branchSeen - (r - t) / t) / ((r - t) / t), 0.02);

    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    // The peer: the same mesh and holds, the face pressures and the end
    // stresses as the consistent forces of each loaded quadratic edge.
    std::string deck = WriteCalculixMesh(*model, 2.0e11, 0.3);
    {
        // Each wall its section: the run's and the branch's.
        const std::size_t from = deck.find("*NODAL THICKNESS\n");
        ASSERT_NE(std::string::npos, from);
        std::string sets[2];
        for (int e = 1; e <= model->elements.GetCount(); ++e)
            sets[model->GetElement(e)->GetMaterial()->GetPosition() == 1 ? 0 : 1] += std::to_string(e) + ",\n";
        const std::size_t to = deck.find("\n", deck.find("*SHELL SECTION", from) + 15);
        deck.replace(from, deck.find("\n", to + 1) - from + 1,
                     "*ELSET, ELSET=ERUN\n" + sets[0] + "*ELSET, ELSET=EBRANCH\n" + sets[1] +
                         "*SHELL SECTION, ELSET=ERUN, MATERIAL=WALL\n0.013\n*SHELL SECTION, ELSET=EBRANCH, MATERIAL=WALL\n0.007\n");
    }
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    std::map<int, std::array<double, 3>> forces;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const CBaseFE* element = model->GetElement(e);
        if (const CFacePressure* p = element->FindFacePressure(1, 1))
            deck += std::to_string(e) + ", P, " + std::to_string(p->value) + "\n";
        for (int k = 0; k < 4; ++k) {
            const int side[3] = {k, (k + 1) % 4, 4 + k};
            const CGridNode* nodes[3];
            bool loaded = true;
            for (int j = 0; j < 3 && loaded; ++j) {
                nodes[j] = model->GetNode(element->nodeNumbers[static_cast<std::size_t>(side[j])]);
                loaded = nodes[j]->FindStressLoad(1) != nullptr;
            }
            if (!loaded)
                continue;
            const double wall = element->GetMaterial()->GetPosition() == 1 ? T : t;
            const double length = (Mean(nodes[0]) - Mean(nodes[2])).Length() + (Mean(nodes[2]) - Mean(nodes[1])).Length();
            const double share[3] = {1.0 / 6.0, 1.0 / 6.0, 4.0 / 6.0};
            for (int j = 0; j < 3; ++j)
                for (std::size_t d = 0; d < 3; ++d)
                    forces[nodes[j]->GetPosition()][d] +=
                        share[j] * wall * length * nodes[j]->FindStressLoad(1)->values[d];
        }
    }
    deck += "*CLOAD\n";
    for (const auto& [node, f] : forces)
        for (std::size_t d = 0; d < 3; ++d)
            if (f[d] != 0.0)
                deck += std::to_string(node) + ", " + std::to_string(d + 1) + ", " + std::to_string(f[d]) + "\n";
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "peer", deck));
    const std::map<int, std::array<double, 3>> theirs = ReadCalculixDisplacements(folder / "peer.dat");
    const std::vector<TNodeRecord> ours = ReadDisplacements(0);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    // The largest movement is the junction's, at its flanks (x = +-R2,
    // mirror images, either may be the larger): both solvers place it there
    // and agree on it and on the whole field.
    double peakOurs = 0.0, peakTheirs = 0.0, worst = 0.0;
    CVector3D atOurs, atTheirs;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const auto it = theirs.find(n);
        ASSERT_NE(theirs.end(), it) << n;
        const float* u = ours[static_cast<std::size_t>(n - 1)].v;
        const std::array<double, 3>& v = it->second;
        const double mine = std::sqrt(double(u[0]) * u[0] + double(u[1]) * u[1] + double(u[2]) * u[2]);
        const double peer = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (mine > peakOurs)
            peakOurs = mine, atOurs = Mean(model->GetNode(n));
        if (peer > peakTheirs)
            peakTheirs = peer, atTheirs = Mean(model->GetNode(n));
        worst = std::max(worst, std::sqrt((u[0] - v[0]) * (u[0] - v[0]) + (u[1] - v[1]) * (u[1] - v[1]) +
                                          (u[2] - v[2]) * (u[2] - v[2])));
    }
    ASSERT_GT(peakOurs, 0.0);
    EXPECT_LT(std::fabs(peakOurs - peakTheirs) / peakOurs, 0.03) << peakOurs << " " << peakTheirs;
    EXPECT_LT(worst / peakOurs, 0.05);
    for (const CVector3D& at : {atOurs, atTheirs}) {
        EXPECT_NEAR(r - t / 2, std::fabs(at.x), 0.01) << at.x;
        EXPECT_NEAR(std::sqrt(R * R - r * r), at.y, 0.01) << at.y;
        EXPECT_NEAR(0.0, at.z, 0.01) << at.z;
    }
}
