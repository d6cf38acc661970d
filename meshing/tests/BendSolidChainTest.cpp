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
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvElbow.h"
#include "SolidPeer.h"

namespace {
using namespace chain;

class BendChain : public ChainTest {
protected:
    // 20-node bricks, n elements round half the pipe, the far end held.
    void HeldAtTheFarEnd(TOrvElbow& elbow, int n)
    {
        elbow.Document = &doc;
        elbow.ModelForm = 2;
        elbow.AutoMesh = 0;
        elbow.MeshRingCount = n;
        elbow.P584 = 0;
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
    HeldAtTheFarEnd(elbow, 8);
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
    HeldAtTheFarEnd(elbow, 4);
    Adopt(elbow.BuildFullSolidBend(0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const auto [axial, hoop] = TangentErrors(ReadStressFile(), 0.22, 0.33);
    EXPECT_LT(axial, 0.02);
    EXPECT_LT(hoop, 0.02);
}

// The whole bend as it comes, both ends on their elastic faces: a closed
// bend under pressure carries a cap's thrust at each end, so the faces take
// no share of it and both tangent pipes are closed pipes: their mean hoop
// and axial stresses meet Lamé within 1 %, every point of this coarse mesh
// within 2.5 % (one cap alone left them 3.9 % off, pointwise -1.5 to 3.2
// times Lamé next to the bend).
TEST_F(BendChain, TheWholeBendOnItsElasticEndsMeetsLameInBothTangentPipes)
{
    TOrvElbow elbow;
    elbow.Document = &doc;
    elbow.ModelForm = 2;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 4;
    ASSERT_EQ(2, elbow.P584);
    Adopt(elbow.BuildFullSolidBend(0, nullptr));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    for (const double mirror : {1.0, -1.0}) {
        SCOPED_TRACE(mirror > 0 ? "first tangent pipe" : "second tangent pipe");
        int seen = 0;
        TBendMeans means;
        const auto [axial, hoop] = BendTangentErrors(*model, values, 0.4, 3.141592653589793 / 4.0, 0.1365, 0.007,
                                                     0.22, 0.33, seen, mirror, &means);
        EXPECT_GT(seen, 0);
        EXPECT_LT(std::fabs(means.axial), 0.01);
        EXPECT_LT(std::fabs(means.hoop), 0.01);
        EXPECT_LT(axial, 0.025);
        EXPECT_LT(hoop, 0.025);
    }
}

// The whole bend held at its second pipe's far end, solved under its four
// unit end loads. Whatever the bend's ovalling does to the stresses near
// it, statics fixes what a stretch of the first tangent pipe carries: the
// end's resultant, the force F and the moment M about the sections' centres
// of its stresses integrated over the stretch: a unit force
// along Z through the bend's centre (0, R, 0) (variant 3, M = (Q - C) x F),
// unit moments about X, Y and Z (variants 4 to 6).
TEST_F(BendChain, TheWholeBendCarriesTheResultantsOfItsUnitEndLoadsInItsFirstTangentPipe)
{
    TOrvElbow elbow;
    HeldAtTheFarEnd(elbow, 8);
    Adopt(elbow.BuildFullSolidBend(0, nullptr));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(6, model->loadVariants.GetCount());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> all = ReadStressFile();
    const double R = 0.4, ro = 0.1365, ri = ro - 0.007, a = 3.141592653589793 / 4.0;
    const double A = 3.141592653589793 * (ro * ro - ri * ri);
    const CVector3D d(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)));
    const CVector3D end(0.0f, static_cast<float>(R * std::cos(a)), static_cast<float>(R * std::sin(a)));
    ASSERT_EQ(27, model->GetElementType(1)->pointCount);
    const std::size_t block = static_cast<std::size_t>(model->elements.GetCount()) * 27 * 9;
    ASSERT_GE(all.size(), 6 * block);
    struct TCase {
        int variant;
        CVector3D F, M;
    };
    const TCase cases[] = {{3, {0, 0, 1}, {0, 0, 0}}, {4, {0, 0, 0}, {1, 0, 0}}, {5, {0, 0, 0}, {0, 1, 0}},
                           {6, {0, 0, 0}, {0, 0, 1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.variant);
        const TStretchResultant got =
            StretchResultant(*model, &all[block * static_cast<std::size_t>(c.variant - 1)], end, d, 0.22, 0.33, A);
        ASSERT_GT(got.centre.Length(), 0.0f);
        const CVector3D wantM =
            c.variant == 3 ? CrossProduct(CVector3D(0.0f, static_cast<float>(R), 0.0f) - got.centre, c.F) : c.M;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.F[i], got.F[i], 0.01) << "F " << i;
            EXPECT_NEAR(wantM[i], got.M[i], 0.01) << "M " << i;
        }
    }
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
    const auto theirs =
        CalculixPressureDisplacements(*model, folder, wall.properties[CMaterialIso::E], wall.properties[CMaterialIso::NU]);
    ASSERT_FALSE(theirs.empty());
    EXPECT_LT(VectorDifference(ours, theirs), 0.02);
}
} // namespace

namespace {
// The heat problem of the quarter bend in CalculiX: the inner surface held
// at the operating temperature, the outer faces' records as films. In the
// middle of the tangent pipe the temperature follows the radial closed form
// of a pipe wall with a film outside.
TEST_F(BendChain, CalculixSolvesTheHeatModelAsTheRadialClosedForm)
{
    if (!HasCalculix())
        GTEST_SKIP() << "ccx is not installed";
    TOrvElbow elbow;
    elbow.ModelForm = 2;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    elbow.CalcOptions.kind = AnalysisThermal;
    elbow.CurrentLoad.TempT = 300.0f;
    const double k = 5.0, h = elbow.FaceParam1, Ta = elbow.FaceParam2, Ti = 300.0;
    std::unique_ptr<CGridModel> heat(elbow.BuildQuarterSolidBend(-1, nullptr));
    ASSERT_NE(nullptr, heat);
    std::string deck = WriteCalculixMesh(*heat, 200000.0, 0.3);
    // Held temperatures in place of held displacements, and the conductivity.
    const std::size_t from = deck.find("*BOUNDARY\n"), to = deck.find("*MATERIAL");
    ASSERT_NE(std::string::npos, from);
    ASSERT_NE(std::string::npos, to);
    std::string held = "*BOUNDARY\n";
    int inner = 0;
    for (int n = 1; n <= heat->nodes.GetCount(); ++n)
        if (const CNodeDofValues* c = heat->GetNode(n)->constraints) {
            held += std::to_string(n) + ", 11, 11, " + std::to_string(c->values[0]) + "\n";
            ++inner;
        }
    EXPECT_GT(inner, 0);
    deck = deck.substr(0, from) + held + deck.substr(to);
    const std::size_t section = deck.find("*SOLID SECTION");
    ASSERT_NE(std::string::npos, section);
    deck.insert(section, "*CONDUCTIVITY\n" + std::to_string(k) + "\n");
    deck += "*STEP\n*HEAT TRANSFER, STEADY STATE\n*FILM\n";
    int films = 0;
    for (int e = 1; e <= heat->elements.GetCount(); ++e)
        if (const CWinklerFace* face = heat->GetElement(e)->FindWinklerFace(2)) {
            deck += std::to_string(e) + ", F" + std::to_string(CalculixFace(*heat, e, 2)) + ", " +
                    std::to_string(face->values[1]) + ", " + std::to_string(face->values[0]) + "\n";
            ++films;
        }
    EXPECT_EQ(heat->elements.GetCount() / 3, films);
    deck += "*NODE PRINT, NSET=NALL\nNT\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "heat", deck));
    std::ifstream dat(folder / "heat.dat");
    std::string line;
    std::map<int, double> temperature;
    while (std::getline(dat, line)) {
        std::istringstream in(line);
        int n = 0;
        double t = 0.0;
        if (in >> n >> t)
            temperature[n] = t;
    }
    const double ro = 0.1365, ri = ro - 0.007, a = 3.141592653589793 / 4.0;
    const CVector3D d(0.0f, static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)));
    const CVector3D end(0.0f, static_cast<float>(0.4 * std::cos(a)), static_cast<float>(0.4 * std::sin(a)));
    const double drop = std::log(ro / ri) + k / (h * ro);
    double worst = 0.0;
    int seen = 0;
    for (int n = 1; n <= heat->nodes.GetCount(); ++n) {
        const CVector3D p = heat->GetNode(n)->coords;
        const double along = DotProduct(p - end, d);
        if (along < 0.22 || along > 0.33)
            continue;
        const double r = (p - end - d * static_cast<float>(along)).Length();
        const double want = Ti - (Ti - Ta) * std::log(r / ri) / drop;
        ASSERT_TRUE(temperature.count(n)) << n;
        worst = std::max(worst, std::fabs(temperature[n] - want) / (Ti - Ta));
        ++seen;
    }
    EXPECT_GT(seen, 0);
    EXPECT_LT(worst, 0.01);
}
} // namespace
