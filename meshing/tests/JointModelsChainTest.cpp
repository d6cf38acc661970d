// The joint's solid models solved on the FE chain as built: a straight
// joint under unit pressure carries the end cap's axial stress and Lamé's
// hoop stress in its pipe, in the quarter model and in the whole welded
// one; CalculiX on the quarter model's mesh agrees.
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
#include "OrvJoint.h"
#include "SolidPeer.h"

namespace {
using namespace chain;

class JointModelChain : public ChainTest {
protected:
    // A straight pipe along z: the checks of a bend of no radius and no
    // angle.
    std::pair<double, double> PipeErrors(double from, double to)
    {
        int seen = 0;
        const auto errors = BendTangentErrors(*model, ReadStressFile(), 0.0, 0.0, 0.1095, 0.012, from, to, seen);
        EXPECT_GT(seen, 0);
        return errors;
    }
    // The whole welded joint of equal pipes without beads, coarse.
    std::unique_ptr<TOrvJoint> WholeWelded()
    {
        auto joint = std::make_unique<TOrvJoint>();
        joint->Document = &doc;
        joint->SeamSizeC = 0.0f;
        joint->SeamSizeD = 0.0f;
        joint->AutoMesh = 0;
        joint->MeshRingCount = 4;
        joint->LayerCount = 4;
        joint->MeshExtraCount = 4;
        return joint;
    }
    std::unique_ptr<TOrvJoint> Mitre()
    {
        auto joint = std::make_unique<TOrvJoint>();
        joint->Document = &doc;
        joint->JointType = 0;
        joint->ModelForm = 2;
        joint->AutoMesh = 1;
        joint->P584 = 0;
        return joint;
    }
};

TEST_F(JointModelChain, TheQuarterJointUnderUnitPressureMeetsTheClosedForms)
{
    auto joint = Mitre();
    Adopt(joint->BuildModel(0));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const auto [axial, hoop] = PipeErrors(0.1, 0.3);
    EXPECT_LT(axial, 0.02);
    EXPECT_LT(hoop, 0.02);
}

// Equal pipes, no beads: away from the weld and the held end of pipe 2 the
// first pipe is a closed pipe under pressure, its end cap's thrust carried
// by the end's own frame.
TEST_F(JointModelChain, TheWholeWeldedJointUnderUnitPressureMeetsTheClosedForms)
{
    auto joint = WholeWelded();
    Adopt(joint->BuildModel(0));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    // Between the weld and the halvings of the mesh, and between them and
    // the loaded end: the halvings' distorted layers disturb their
    // neighbours by a few percent.
    for (const auto& [from, to] : {std::pair{0.03, 0.12}, std::pair{0.34, 0.40}}) {
        const auto [axial, hoop] = PipeErrors(from, to);
        EXPECT_LT(axial, 0.02) << from;
        EXPECT_LT(hoop, 0.02) << from;
    }
}

// The whole welded joint under the record's actual end loads of pipe 1 at
// once, no pressure, pipe 2 held: a stretch of pipe 1 between the mesh's
// halvings and the loaded end carries them as its resultant, the axial
// force and the two bending moments as given. The torque comes out
// against the record's sense (-T about +Z): the end's stress holds -T rho
// / J in its hoop slot, as the builder writes it; which sense the fitting
// means is its own convention.
TEST_F(JointModelChain, TheWholeWeldedJointCarriesItsEndLoadsThroughPipeOne)
{
    auto joint = WholeWelded();
    joint->CurrentLoad.Pressure = 0.0f;
    const float F = 1000.0f, Mx = 300.0f, My = -200.0f, T = 150.0f;
    joint->CurrentLoad.Components[2] = F;
    joint->CurrentLoad.Components[3] = Mx;
    joint->CurrentLoad.Components[4] = My;
    joint->CurrentLoad.Components[5] = T;
    Adopt(joint->BuildModel(0));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> all = ReadStressFile();
    ASSERT_GE(all.size(), static_cast<std::size_t>(model->elements.GetCount()) * 27 * 9);
    const double ro = 0.1095, ri = ro - 0.012, A = 3.141592653589793 * (ro * ro - ri * ri);
    const TStretchResultant got =
        StretchResultant(*model, all.data(), CVector3D(0, 0, 0), CVector3D(0, 0, 1), 0.34, 0.40, A);
    const CVector3D wantF(0.0f, 0.0f, F), wantM(Mx, My, -T);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(wantF[i], got.F[i], 0.01 * F) << "F " << i;
        EXPECT_NEAR(wantM[i], got.M[i], 0.01 * Mx) << "M " << i;
    }
}

// Both peers without the elastic end faces and with the end cap's stress as
// the equivalent pressure on the far faces of the last layer.
TEST_F(JointModelChain, CalculixAgreesOnTheQuarterJointUnderPressure)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    auto joint = Mitre();
    Adopt(joint->BuildModel(0));
    if (HasFatalFailure())
        return;
    const double ro = 0.1095, ri = ro - 0.012;
    const float cap = static_cast<float>(ri * ri / (ro * ro - ri * ri));
    int ends = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        CBaseFE* element = model->GetElement(e);
        // The far faces of the last layer lie on the free end.
        bool atEnd = false;
        for (int k = 0; k < element->GetNodeCount(); ++k)
            atEnd = atEnd || std::fabs(model->GetNode(element->nodeNumbers[static_cast<std::size_t>(k)])->coords.z -
                                       0.438f) < 1e-5f;
        if (atEnd) {
            element->GetOrAddFacePressure(1, 4)->value = -cap;
            ++ends;
        }
        delete element->winklerList;
        element->winklerList = nullptr;
    }
    EXPECT_EQ(8 * 3, ends);
    for (int n = 1; n <= model->nodes.GetCount(); ++n)
        if (const CNodeInitialStress* s = model->GetNode(n)->FindStressLoad(1))
            model->GetNode(n)->RemoveStressLoad(1, s->codeIndex);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());

    const CMaterialIso& wall = joint->Material1;
    const auto theirs =
        CalculixPressureDisplacements(*model, folder, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
    ASSERT_FALSE(theirs.empty());
    EXPECT_LT(VectorDifference(ours, theirs), 0.02);
}
} // namespace
