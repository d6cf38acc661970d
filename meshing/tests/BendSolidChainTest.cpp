// The smooth bend's quarter solid model solved on the FE chain as built:
// under its unit pressure the middle of the tangent pipe carries the end
// cap's axial stress and Lamé's hoop stress; CalculiX on the same mesh
// agrees.
#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "BendStressCheck.h"
#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvElbow.h"

namespace {
using namespace chain;

class BendChain : public ChainTest {
protected:
    void Adopt(CGridModel* built)
    {
        ASSERT_NE(nullptr, built);
        CGridModel* empty = model;
        ASSERT_TRUE(doc.TakeOutModel(empty));
        delete empty;
        doc.AddModel(built);
        model = built;
    }

    std::pair<double, double> TangentErrors(const std::vector<float>& values, double from, double to)
    {
        int seen = 0;
        const auto errors = BendTangentErrors(*model, values, 0.4, 3.141592653589793 / 4.0, 0.1365, 0.007, from, to,
                                              seen);
        EXPECT_GT(seen, 0);
        return errors;
    }
};

TEST_F(BendChain, TheQuarterBendUnderUnitPressureMeetsTheClosedFormsInItsTangentPipe)
{
    TOrvElbow elbow;
    elbow.Document = &doc;
    elbow.ModelForm = 2;
    elbow.AutoMesh = 1;
    elbow.P584 = 0;
    Adopt(elbow.BuildQuarterSolidBend(0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const auto [axial, hoop] = TangentErrors(ReadStressFile(), 0.22, 0.33);
    EXPECT_LT(axial, 0.02);
    EXPECT_LT(hoop, 0.02);
}

// The whole bend held at the far end of its second tangent pipe, the end
// cap's thrust on the first's: that pipe's middle meets the same forms.
TEST_F(BendChain, TheWholeBendUnderUnitPressureMeetsTheClosedFormsInItsFirstTangentPipe)
{
    TOrvElbow elbow;
    elbow.Document = &doc;
    elbow.ModelForm = 2;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    elbow.P584 = 0;
    Adopt(elbow.BuildFullSolidBend(0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const auto [axial, hoop] = TangentErrors(ReadStressFile(), 0.22, 0.33);
    EXPECT_LT(axial, 0.02);
    EXPECT_LT(hoop, 0.02);
}

// Both peers without the elastic end faces and with the end cap's stress as
// the equivalent pressure on the far faces of the last layer.
TEST_F(BendChain, CalculixAgreesOnTheQuarterBendUnderPressure)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    TOrvElbow elbow;
    elbow.Document = &doc;
    elbow.ModelForm = 2;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    elbow.P584 = 0;
    Adopt(elbow.BuildQuarterSolidBend(0, nullptr));
    if (HasFatalFailure())
        return;
    const double ro = 0.1365, ri = ro - 0.007;
    const float cap = static_cast<float>(ri * ri / (ro * ro - ri * ri));
    int ends = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        CBaseFE* element = model->GetElement(e);
        if (element->FindWinklerFace(4) != nullptr) {
            element->GetOrAddFacePressure(1, 4)->value = -cap;
            ++ends;
        }
        delete element->winklerList;
        element->winklerList = nullptr;
    }
    EXPECT_EQ(8 * 3, ends);
    for (int n = 1; n <= model->nodes.GetCount(); ++n)
        if (model->GetNode(n)->FindStressLoad(1) != nullptr)
            model->GetNode(n)->RemoveStressLoad(1, 4);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());

    const CMaterialIso& wall = elbow.Material1;
    std::string deck = WriteCalculixMesh(*model, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
    deck += "*STEP\n*STATIC\n*DLOAD\n";
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        for (int f = 1; f <= 6; ++f)
            if (const CFacePressure* p = model->GetElement(e)->FindFacePressure(1, f))
                deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(*model, e, f)) + ", " +
                        std::to_string(p->value) + "\n";
    deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "peer", deck));
    std::ifstream dat(folder / "peer.dat");
    std::string line;
    std::map<int, std::array<double, 3>> theirs;
    while (std::getline(dat, line)) {
        std::istringstream in(line);
        int n = 0;
        double u[3];
        if (in >> n >> u[0] >> u[1] >> u[2])
            theirs[n] = {u[0], u[1], u[2]};
    }
    double largest = 0.0, worst = 0.0;
    for (int n = 1; n <= static_cast<int>(ours.size()); ++n) {
        const auto it = theirs.find(n);
        ASSERT_NE(theirs.end(), it) << n;
        for (int d = 0; d < 3; ++d) {
            const double mine = ours[static_cast<std::size_t>(n - 1)].v[d];
            largest = std::max(largest, std::fabs(mine));
            worst = std::max(worst, std::fabs(mine - it->second[static_cast<std::size_t>(d)]));
        }
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_LT(worst / largest, 0.02);
}
} // namespace
