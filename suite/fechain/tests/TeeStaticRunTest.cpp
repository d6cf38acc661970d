// The welded tee's static run through the calculation thread on the chain's
// programs: its four symmetry models (shells, or solids with the weld seam
// modelled) built by the fitting, written, solved and read; the symmetric
// variant's run, far from the branch, carries the mean hoop stress of its
// unit pressure, p ri / T. With the heat run first its temperatures reach
// the stress models; its elastic-plastic run flows at the junction first.
#include <algorithm>
#include <cmath>

#include "FEMaterial.h"
#include "FittingRunFixture.h"
#include "IPFE.h"
#include "OrvTroinik.h"

namespace {
using namespace chain;

class TeeStaticRun : public FittingRun<TOrvTroinik> {
protected:
    // Builds, solves and checks the four models with the run end as given:
    // the shell quarters, or the solid ones with the weld seam modelled.
    void SolveAndCheckTheHoopStress(int endMode, bool weldSeam = false);
    // The weld seam modelled on a coarse mesh, which keeps the four solves
    // short.
    void ModelTheWeldSeam()
    {
        tee.ModelForm = 2;
        tee.HasWeldSeams = 1;
        tee.Seams[0] = CTrnShov(0.0f, 0.004f, 0.0f);
        tee.Seams[1] = CTrnShov(0.007f, 0.008f, 0.0f);
        tee.AutoMesh = 0, tee.CircumferentialDivisions = 8;
        tee.TeeLayerCount1 = 2, tee.TeeLayerCount2 = 2, tee.TeeLayerCount3 = 1, tee.TeeLayerCount4 = 1;
    }
    TOrvTroinik& tee = fitting;
};

void TeeStaticRun::SolveAndCheckTheHoopStress(int endMode, bool weldSeam)
{
    tee.TeeType = 0;
    tee.ModelForm = 0;
    if (weldSeam)
        ModelTheWeldSeam();
    tee.FullLoading = 0;
    tee.EndMode = endMode;
    tee.CalcOptions.kind = AnalysisElastic;
    ASSERT_TRUE(tee.RebuildModels());
    ASSERT_EQ(4u, tee.GetModels().size());
    ShareModels();

    doc.CalcOptions.kind = AnalysisElastic;
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    for (const char* suffix : {"_ss", "_sa", "_as", "_aa"})
        EXPECT_TRUE(fs::exists(stem + suffix + "_STRESS.001")) << suffix;

    // Variant 1 of the symmetric model: unit pressure with the end caps.
    const std::vector<float> values = ReadFloats(stem + "_ss_STRESS.001");
    const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
    const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
    ASSERT_GT(values.size(), 0u);
    ASSERT_EQ(0u, values.size() % (variants * elements * 9));
    const std::size_t points = values.size() / (variants * elements * 9);
    const double R = 0.1625, T = 0.013, r = 0.1095;
    const double zoneLength = r + 2.5 * std::sqrt(R * T), halfRun = 4 * R + r;
    const double zMid = 0.5 * (zoneLength + halfRun);
    double worst = 0.0, sum = 0.0;
    int seen = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const CVector3D c = element.NaturalToGlobal(CVector3D(0, 0, 0));
        if (c.y > -0.9 * R || std::fabs(c.z - zMid) > 0.1 * (halfRun - zoneLength))
            continue;
        double hoop = 0.0;
        for (std::size_t k = 0; k < points; ++k) {
            const float* v = &values[((static_cast<std::size_t>(e) - 1) * points + k) * 9];
            const CVector3D x = element.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
            const double rho = std::hypot(x.x, x.y), co = x.x / rho, si = x.y / rho;
            hoop += v[3] * si * si + v[4] * co * co - 2.0 * v[6] * si * co;
        }
        sum += hoop;
        hoop /= static_cast<double>(points);
        ++seen;
        // The wall's mean hoop stress balances the pressure on the bore:
        // p ri / T.
        const double expected = (R - T) / T;
        worst = std::max(worst, std::fabs(hoop - expected) / expected);
    }
    ASSERT_GT(seen, 0);
    const double expected = (R - T) / T;
    // A solid's element holds only its layer of the wall: the wall's mean
    // is the mean over all the layers' points.
    if (weldSeam)
        EXPECT_NEAR(expected, sum / (seen * static_cast<double>(points)), 0.02 * expected);
    else
        EXPECT_LT(worst, 0.02);
}

TEST_F(TeeStaticRun, TheFourShellModelsSolveAndTheRunCarriesItsHoopStress)
{
    SolveAndCheckTheHoopStress(0); // the run end held, as the symmetry variants ask
}

// The tee's own run end: the elastic foundation laid on the shells' edge
// faces of the end layer, about as stiff as the run's wall over its length.
TEST_F(TeeStaticRun, TheDefaultRunEndOnItsFoundationSolvesWithTheSameHoopStress)
{
    ASSERT_EQ(2, tee.EndMode);
    tee.endSupportStiffness = 1.0e12f;
    SolveAndCheckTheHoopStress(tee.EndMode);
}

// The solid quarters with the weld seam modelled, on the tee's own run end.
TEST_F(TeeStaticRun, TheWeldSeamTeesFourSolidModelsSolveWithTheSameHoopStress)
{
    SolveAndCheckTheHoopStress(tee.EndMode, true);
}

// Shells that keep both surface points of every node in place of a section
// (the wall taken between them): the same hoop stress.
TEST_F(TeeStaticRun, ShellsOnBothSurfacePointsSolveWithTheSameHoopStress)
{
    tee.ShellSection = 0;
    SolveAndCheckTheHoopStress(0);
    ASSERT_FALSE(tee.GetModels().empty());
    const CGridModel& built = *tee.GetModels().front();
    ASSERT_GT(built.nodes.GetCount(), 0);
    EXPECT_TRUE(built.GetNode(1)->hasSecondPosition);
}
// The weld-seam tee with the heat run first: the heat model solved, its
// temperatures read into the symmetric model's temperature case (the bore's
// the tee's temperature less the initial one, the outer surface cooler),
// then the four stress models.
TEST_F(TeeStaticRun, TheWeldSeamTeesHeatRunFeedsItsStressModels)
{
    tee.TeeType = 0;
    ModelTheWeldSeam();
    tee.FullLoading = 0;
    tee.CalcOptions.kind = AnalysisElastic;
    tee.CalcOptions.WithThermal = 1;
    tee.ModelLoad.TempT = 150.0f, tee.ModelLoad.TempTX = 20.0f;
    tee.WinklerValue1 = tee.WinklerValue3 = 750.0f;
    tee.WinklerValue2 = tee.WinklerValue4 = 20.0f;
    ASSERT_TRUE(tee.RebuildModels());
    ASSERT_EQ(5u, tee.GetModels().size());
    ShareModels(1);

    doc.CalcOptions.kind = AnalysisElastic;
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    EXPECT_TRUE(fs::exists(stem + "_therm_DISPL.001"));
    for (const char* suffix : {"_ss", "_sa", "_as", "_aa"})
        EXPECT_TRUE(fs::exists(stem + suffix + "_STRESS.001")) << suffix;

    // The bore holds 150 - 20; the outer surface, under its film, less.
    double bore = 0.0, outside = 1e9;
    int held = 0;
    for (const CGridNode* node : model->nodes) {
        const CNodeTemperature* t = node->FindTemperature(2);
        ASSERT_NE(nullptr, t) << node->GetPosition();
        const double rho = std::hypot(node->coords.x, node->coords.y);
        if (node->coords.z > 0.5f && std::fabs(rho - 0.1495) < 1e-4) {
            bore = std::max(bore, std::fabs(t->value - 130.0));
            ++held;
        }
        if (node->coords.z > 0.5f && std::fabs(rho - 0.1625) < 1e-4)
            outside = std::min(outside, 130.0 - t->value);
    }
    ASSERT_GT(held, 0);
    EXPECT_LT(bore, 1e-3);
    EXPECT_GT(outside, 1.0);
}
// The weld-seam tee's elastic-plastic run under its own pressure alone (unit
// factors): one model, eight steps to 8 MPa. The junction's peak, some five
// times the run's hoop stress p Ri / T = 11.5 p, stays elastic at the first
// step (1 MPa) and flows by the last, where the walls far from it do not.
TEST_F(TeeStaticRun, TheWeldSeamTeesPlasticRunFlowsAtTheJunctionFirst)
{
    tee.TeeType = 0;
    ModelTheWeldSeam();
    tee.CircumferentialDivisions = 4;
    tee.TeeLayerCount1 = tee.TeeLayerCount2 = tee.TeeLayerCount3 = tee.TeeLayerCount4 = 1;
    tee.FullLoading = 0;
    tee.CalcOptions.kind = AnalysisPlastic;
    tee.ModelLoad.FactorSource = 1;
    tee.ModelLoad.Pressure = 8.0f;
    for (CMaterialIso* m : {&tee.WallMaterial, &tee.BranchMaterial, &tee.WeldMaterial}) {
        m->diagramKind = kDiagramBiso;
        m->diagramValue1 = 250.0f;
        m->diagramValue2 = 0.0f;
    }
    doc.CalcOptions.kind = AnalysisPlastic;
    doc.CalcOptions.LOADSTEP = 8;
    doc.CalcOptions.outresMode = 1;
    ASSERT_TRUE(tee.RebuildModels());
    ASSERT_EQ(1u, tee.GetModels().size());
    ShareModels();
    EXPECT_EQ(1, model->loadVariants.GetCount());
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    EXPECT_TRUE(doc.HasPlasticStrainResults());

    // Per step, the largest plastic strain component near the junction and
    // far along the run (beyond 0.5 m).
    const std::vector<float> all = ReadFloats(stem + "_pstrain.001");
    const int points = model->GetElementType(1)->pointCount;
    const std::size_t block = static_cast<std::size_t>(model->elements.GetCount() * points * 9);
    ASSERT_GT(block, 0u);
    ASSERT_EQ(8u * block, all.size());
    const auto largest = [&](std::size_t step, bool far) {
        double most = 0.0;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(e + 1));
            if ((element.NaturalToGlobal(CVector3D(0, 0, 0)).z > 0.5f) != far)
                continue;
            for (int k = 0; k < points; ++k)
                for (int c = 3; c < 9; ++c)
                    most = std::max(most, std::fabs(double(all[step * block +
                                                                static_cast<std::size_t>((e * points + k) * 9 + c)])));
        }
        return most;
    };
    int far = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        far += static_cast<const CIPFE&>(*model->GetElement(e)).NaturalToGlobal(CVector3D(0, 0, 0)).z > 0.5f ? 1 : 0;
    ASSERT_GT(far, 0);
    ASSERT_LT(far, model->elements.GetCount());
    EXPECT_EQ(0.0, largest(0, false));
    EXPECT_GT(largest(7, false), 1e-5);
    EXPECT_EQ(0.0, largest(7, true));
}
} // namespace
