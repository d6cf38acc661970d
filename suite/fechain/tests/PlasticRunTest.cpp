// Elastic-plastic runs of Zarmont: the radial return and its tangent at a
// point, a bar in uniaxial tension with hardening, the thick cylinder
// under internal pressure (first yield, the plastic front, the collapse
// pressure, autofrettage) against the closed forms, and the runs that
// must end without results.
#include <array>
#include <cstring>
#include <map>

#include "CalcThread.h"
#include "ChainFixture.h"
#include "FEMaterial.h"
#include "PlasticRun.h"
#include "Plasticity.h"
#include "RecordingMonitor.h"

namespace {
using namespace chain;

constexpr double kPi = 3.14159265358979323846;

// ---- one material point -------------------------------------------------

TEST(RadialReturn, TheTangentIsTheDerivativeOfTheStressAndTheStressStaysOnTheSurface)
{
    const double E = 2.0e5, nu = 0.3;
    TYieldCurve hardening, perfect, multi;
    std::string error;
    // The three curves share a yield stress of 250 and differ after it. The bilinear one climbs
    // with H = 2.0e5 * 2.0e4 / 1.8e5 = 22222 per unit of plastic strain, the second stays flat,
    // and the multilinear one has its kink at a plastic strain of 0.004 - 300 / E = 0.0025.
    ASSERT_TRUE(BilinearCurve(E, 250.0, 2.0e4, hardening, error));
    ASSERT_TRUE(BilinearCurve(E, 250.0, 0.0, perfect, error));
    ASSERT_TRUE(MultilinearCurve(E, {{{250.0 / E, 250.0}}, {{0.004, 300.0}}, {{0.02, 330.0}}}, multi, error)) << error;
    // One strain-driven step from a given state. The strain is the total one at the end of the
    // step, not an increment, with engineering shears in the last three places.
    struct Case {
        const char* name;
        const TYieldCurve* curve;
        TVoigt strain;
        double alpha; // of the converged state
        bool plastic;
    };
    // Far outside the yield surface: taken elastically, this strain gives a Mises stress of about
    // 471 against a yield stress of 250, while the elastic case above all the others reaches only
    // about 50. Neither is near the surface, so the small perturbations below can't switch a case
    // between elastic and plastic.
    const TVoigt shear = {0.0016, -0.0004, 0.0002, 0.0025, -0.0009, 0.0011};
    // The last case starts at alpha = 0.001, on the first segment of its curve, and ends near
    // 0.0086, well past the kink at 0.0025. The return therefore has to find the right segment
    // instead of staying on the one it began with.
    const Case cases[] = {
        {"elastic", &hardening, {0.0002, 0.0001, -0.0001, 0.0002, 0.0, 0.0001}, 0.0, false},
        {"hardening", &hardening, shear, 0.0, true},
        {"perfectly plastic", &perfect, shear, 0.0, true},
        {"multilinear, two segments", &multi, {0.01, -0.004, -0.003, 0.004, 0.001, -0.002}, 0.001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPointState from;
        from.alpha = c.alpha;
        // The starting plastic strain sums to zero over its normal components (0.5 - 0.25 - 0.25),
        // so the volume check on the returned state isn't spoilt by its own starting point.
        from.plasticStrain = {0.5 * c.alpha, -0.25 * c.alpha, -0.25 * c.alpha, 0.0, 0.0, 0.0};
        TReturnResult base;
        TTangent D{};
        ASSERT_TRUE(RadialReturn(E, nu, c.curve, c.strain, from, base, &D));
        EXPECT_EQ(c.plastic, base.plastic);
        if (c.plastic) {
            // The returned stress must lie on the yield surface as it has grown, so the curve is
            // read at the updated alpha and not at the one the step started with.
            EXPECT_NEAR(c.curve->Stress(base.state.alpha), MisesStress(base.stress), 1e-9 * MisesStress(base.stress));
            // Plastic flow keeps the volume.
            const TVoigt& ep = base.state.plasticStrain;
            EXPECT_NEAR(0.0, ep[0] + ep[1] + ep[2], 1e-12);
        }
        double worst = 0.0, largest = 0.0;
        for (std::size_t j = 0; j < 6; ++j) {
            // Column j of the tangent by a central difference in strain component j. Both
            // perturbed returns start from the same converged state as the base one, since the
            // tangent belongs to the whole finite step. Starting them from the base result would
            // measure a different derivative.
            TVoigt plus = c.strain, minus = c.strain;
            // Small enough to keep the truncation error low and large enough for the stress
            // difference to stand clear of rounding: with moduli of order 1e5 it moves the stress
            // by about 1e-3.
            const double h = 1.0e-8;
            plus[j] += h;
            minus[j] -= h;
            TReturnResult a, b;
            ASSERT_TRUE(RadialReturn(E, nu, c.curve, plus, from, a, nullptr));
            ASSERT_TRUE(RadialReturn(E, nu, c.curve, minus, from, b, nullptr));
            for (std::size_t i = 0; i < 6; ++i) {
                const double numeric = (a.stress[i] - b.stress[i]) / (2.0 * h);
                worst = std::max(worst, std::fabs(numeric - D[i][j]));
                largest = std::max(largest, std::fabs(D[i][j]));
                // Symmetry is measured against the largest entry met so far, because many entries
                // are zero or tiny and a relative check on them would mean nothing.
                EXPECT_NEAR(D[i][j], D[j][i], 1e-9 * largest);
            }
        }
        // Checked after the loops, when the largest entry of the whole matrix is known.
        EXPECT_LT(worst, 1e-5 * largest);
    }
}

TEST(YieldCurves, DiagramsGiveTheirCurvesAndBadOnesAreRefused)
{
    const double E = 2.0e5;
    TYieldCurve curve;
    std::string error;
    // With E = 2.0e5 and Et = 2.0e4 the hardening modulus is 4.0e9 / 1.8e5 = 22222, so a plastic
    // strain of 0.01 raises the yield stress by 222.2 to 472.2. The argument of Stress is the
    // plastic strain, not the total one.
    ASSERT_TRUE(BilinearCurve(E, 250.0, 2.0e4, curve, error));
    // H = E Et / (E - Et).
    EXPECT_NEAR(250.0 + 0.01 * 2.0e5 * 2.0e4 / 1.8e5, curve.Stress(0.01), 1e-9);
    ASSERT_TRUE(MultilinearCurve(E, {{{0.00125, 250.0}}, {{0.0115, 300.0}}}, curve, error));
    // The second point's plastic strain: 0.0115 - 300 / E = 0.01.
    EXPECT_NEAR(275.0, curve.Stress(0.005), 1e-9);
    // Beyond the last point the curve stays level: 0.5 is far past the plastic strain of 0.01
    // where the data end, and the stress is still 300.
    EXPECT_NEAR(300.0, curve.Stress(0.5), 1e-9);
    // A tangent equal to E would make the denominator E - Et of the hardening modulus zero. The
    // refusals after it cover a zero yield stress and a diagram without points.
    EXPECT_FALSE(BilinearCurve(E, 250.0, E, curve, error));
    EXPECT_FALSE(BilinearCurve(E, 0.0, 0.0, curve, error));
    EXPECT_FALSE(MultilinearCurve(E, {}, curve, error));
    // A second point under the elastic line, and a falling one.
    EXPECT_FALSE(MultilinearCurve(E, {{{0.00125, 250.0}}, {{0.001, 260.0}}}, curve, error));
    // Here the strain grows but the stress drops from 250 to 240: softening is refused. The pair
    // before it fails for another reason, as 0.001 - 260 / E = -0.0003 would be a negative plastic
    // strain.
    EXPECT_FALSE(MultilinearCurve(E, {{{0.00125, 250.0}}, {{0.01, 240.0}}}, curve, error));
    // The largest principal strain of a pure shear of gamma is gamma / 2.
    EXPECT_NEAR(0.001, LargestPrincipal({0.0, 0.0, 0.0, 0.002, 0.0, 0.0}), 1e-12);
    // Without shears the principal strains are the normal components themselves, so the answer is
    // the second one. It is the largest by sign.
    EXPECT_NEAR(0.003, LargestPrincipal({0.001, 0.003, -0.002, 0.0, 0.0, 0.0}), 1e-12);
}

// ---- the runs -----------------------------------------------------------

class PlasticModel : public ChainTest {
protected:
    // Model and results share one stem: the program reads the text model from the .vlt file there
    // and leaves its results beside it under the same name.
    std::string Args() const
    {
        return " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem + "\" -feature 66 -mtxformat none";
    }
    // Writes the model anew before each run, so loads, materials and options changed since the
    // previous run take effect without further calls. The launcher is put in front of the command,
    // which lets a test feed the program's input, as with "echo exit |". The write is an EXPECT
    // because ASSERT can't be used in a function that returns a value.
    int RunZarmont(const std::string& launcher = {})
    {
        EXPECT_TRUE(model->WriteTextModel(stem + ".vlt"));
        return Run("Zarmont", Args(), launcher);
    }
    // Every float of a result file.
    std::vector<float> ReadFloats(const std::string& kind) const
    {
        // A missing file gives an empty vector, the same as an empty file, and an incomplete last
        // word is dropped. Callers therefore check the size before they index into the result.
        std::vector<float> values;
        std::FILE* file = std::fopen((stem + "_" + kind + ".001").c_str(), "rb");
        if (file == nullptr)
            return values;
        float v;
        while (std::fread(&v, 4, 1, file) == 1)
            values.push_back(v);
        std::fclose(file);
        return values;
    }
    // The step index: the load factors of the written steps.
    std::vector<float> StepFactors() const
    {
        std::vector<float> factors;
        std::vector<float> words = ReadFloats("res");
        if (words.size() < 6)
            return factors;
        // The count is an integer stored among words that were read as floats. Copying its four
        // bytes recovers it, where a conversion from float would give a meaningless number.
        std::int32_t count = 0;
        std::memcpy(&count, &words[5], 4);
        // From word 6 on there are two words for each written step, and the load factor is the
        // second of them: words 7, 9, 11 and so on. The second condition stops at the end of a
        // file shorter than its count claims.
        for (std::int32_t s = 0; s < count && 7 + 2 * s < static_cast<std::int32_t>(words.size()); ++s)
            factors.push_back(words[static_cast<std::size_t>(7 + 2 * s)]);
        return factors;
    }
    // True as soon as one of the result files stands, so a refused or failed run passes only if it
    // left none at all. The plastic strain file counts too, even when a test put it there itself.
    bool AnyResultFile() const
    {
        for (const char* kind : {"DISPL", "STRESS", "strain", "pstrain", "res"})
            if (fs::exists(stem + "_" + kind + ".001"))
                return true;
        return fs::exists(stem + "_limitload.txt");
    }
    // A zero tangent makes the material perfectly plastic. The setting stays on the material, so a
    // test that runs several cases must set it again or rely on the last one.
    void SetBilinear(CMaterialIso* material, float yield, float tangent)
    {
        material->diagramKind = kDiagramBiso;
        material->diagramValue1 = yield;
        material->diagramValue2 = tangent;
    }
};

// A unit square column of 8-node hexahedra, sliding on its base, pulled at
// its top: uniaxial stress everywhere.
class PlasticBar : public PlasticModel {
protected:
    static constexpr int kStorey = 3;
    static constexpr float kE = 2.0e5f, kNu = 0.3f, kYield = 250.0f;
    void SetUp() override
    {
        ChainTest::SetUp();
        CNodeType* three = AddNodeType(3);
        steel = AddMaterial(kE, kNu);
        auto* type = new CElementType(8440, model);
        type->SetOptions(222, 2, 0);
        model->AddElementType(type);
        model->loadVariants.Append(new CGridLoadVariant);
        // Four nodes per level in the order (0,0), (1,0), (1,1), (0,1), level by level. Corner c
        // of level k thus becomes node 4k + c + 1, which the element connectivity and the
        // restraints of nodes 1 and 2 below count on.
        for (int k = 0; k <= kStorey; ++k)
            for (int c = 0; c < 4; ++c) {
                CGridNode* node = model->GetOrCreateNode(0);
                node->SetCoords(static_cast<float>(c == 1 || c == 2), static_cast<float>(c >= 2),
                                static_cast<float>(k));
                node->SetNodeType(three);
                if (k == 0)
                    Fix(node, {2});
                if (k == kStorey)
                    top.push_back(node);
            }
        // Node 1 holds x and y, and node 2 holds y, which together stop the column from sliding
        // and turning on its base. Nothing else is held sideways, so it can contract freely and
        // the stress stays uniaxial. Node 1 at the origin also makes each displacement
        // proportional to its coordinate.
        Fix(model->GetNode(1), {0, 1});
        Fix(model->GetNode(2), {1});
        for (int k = 0; k < kStorey; ++k) {
            auto* e = new CIPFE_8_6;
            for (int n = 0; n < 8; ++n) {
                // The element's own natural coordinates decide which corner each of its nodes
                // takes, so its node order need not be known here. For example (1, -1, 1) in the
                // lowest storey gives c = 1 on level 1, which is node 4 + 1 + 1 = 6.
                const CVector3D p = e->GetNodeNatural(n);
                const int c = p.y < 0 ? (p.x < 0 ? 0 : 1) : (p.x < 0 ? 3 : 2);
                e->nodeNumbers[static_cast<std::size_t>(n)] = 4 * (k + (p.z > 0 ? 1 : 0)) + c + 1;
            }
            e->SetElementType(type);
            e->SetMaterial(steel);
            model->AddElement(e);
        }
        ASSERT_TRUE(model->LinkAndNumber());
        doc.CalcOptions.kind = AnalysisPlastic;
    }
    void Pull(float stress)
    {
        // The section is of unit area, so four equal forces of a quarter of the stress add up to
        // it. The value is assigned and not added: a second call replaces the earlier load.
        for (CGridNode* node : top)
            node->GetOrAddForces()->values[2] = stress / 4.0f;
    }
    CMaterialIso* steel = nullptr;
    std::vector<CGridNode*> top;
};

TEST_F(PlasticBar, EveryStepMeetsTheUniaxialClosedForm)
{
    struct Case {
        const char* name;
        int kind;        // of the diagram
        float tangent;   // bilinear
        double stress;   // at the last step
        int steps;
    };
    const Case cases[] = {
        {"elastic only", kDiagramBiso, 2.0e4f, 200.0, 2},
        {"bilinear hardening", kDiagramBiso, 2.0e4f, 320.0, 4},
        {"multilinear, into the second segment", kDiagramMiso, 0.0f, 315.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's log goes first, so the search for the Newton line at the end can't
        // be met by an earlier run.
        fs::remove(folder / "run.log");
        TYieldCurve curve;
        std::string error;
        if (c.kind == kDiagramBiso) {
            SetBilinear(steel, kYield, c.tangent);
            ASSERT_TRUE(BilinearCurve(kE, kYield, c.tangent, curve, error));
        } else {
            steel->diagramKind = kDiagramMiso;
            steel->diagram.SetRowCount(3);
            // In plastic strain the points lie at 0, 0.0045 - 300 / E = 0.003 and 0.03 - 330 / E =
            // 0.02835. The last step's stress of 315 is halfway up the second segment, which makes
            // its plastic strain 0.003 + 0.02535 / 2 = 0.015675. The step before it, at 252, has
            // just entered the first segment.
            const double rows[3][2] = {{kYield / kE, kYield}, {0.0045, 300.0}, {0.03, 330.0}};
            std::vector<std::array<double, 2>> points;
            for (int i = 0; i < 3; ++i) {
                steel->diagram[i][0] = rows[i][0];
                steel->diagram[i][1] = rows[i][1];
                points.push_back({rows[i][0], rows[i][1]});
            }
            ASSERT_TRUE(MultilinearCurve(kE, points, curve, error));
        }
        Pull(static_cast<float>(c.stress));
        doc.CalcOptions.LOADSTEP = c.steps;
        doc.CalcOptions.outresMode = 1;
        ASSERT_EQ(1000, RunZarmont()) << Log();
        const std::vector<float> factors = StepFactors();
        ASSERT_EQ(static_cast<std::size_t>(c.steps), factors.size());
        for (int s = 0; s < c.steps; ++s) {
            SCOPED_TRACE(s);
            EXPECT_NEAR((s + 1.0) / c.steps, factors[static_cast<std::size_t>(s)], 1e-6);
            const double sigma = c.stress * (s + 1.0) / c.steps;
            // The plastic strain whose yield stress is sigma.
            double ep = 0.0;
            if (sigma > kYield) {
                // Bisection on a curve that rises with plastic strain: lo keeps a stress below
                // sigma and hi one at or above it. Both sides of the assignment use the old
                // bounds, since the store comes last. The bracket up to 1 is far wider than the
                // strains met here.
                double lo = 0.0, hi = 1.0;
                for (int it = 0; it < 200; ++it)
                    (curve.Stress(0.5 * (lo + hi)) < sigma ? lo : hi) = 0.5 * (lo + hi);
                ep = 0.5 * (lo + hi);
            }
            // The elastic part contracts sideways by Poisson's ratio, the plastic part by one half
            // because it keeps the volume. At 320 with bilinear hardening the plastic strain is 70
            // / 22222 = 0.00315, so the bar narrows by 0.00158 from flow and 0.00048 elastically.
            const double axial = sigma / kE + ep, lateral = -kNu * sigma / kE - 0.5 * ep;
            const std::vector<TNodeRecord> u = ReadDisplacements(s);
            ASSERT_EQ(static_cast<std::size_t>(4 * (kStorey + 1)), u.size());
            for (int n = 1; n <= static_cast<int>(u.size()); ++n) {
                const CVector3D& p = model->GetNode(n)->coords;
                const TNodeRecord& r = u[static_cast<std::size_t>(n - 1)];
                EXPECT_NEAR(axial * p.z, r.v[2], 1e-5 * axial * kStorey) << n;
                EXPECT_NEAR(lateral * p.x, r.v[0], 1e-5 * axial) << n;
            }
            // Plastic strains: one block per step of 3 elements of 8 points.
            const std::vector<float> plastic = ReadFloats("pstrain");
            // Nine words per point: three natural coordinates, then six components. Word 5 is
            // therefore the axial component and word 3 the one along x.
            ASSERT_EQ(static_cast<std::size_t>(c.steps * kStorey * 8 * 9), plastic.size());
            const float* first = &plastic[static_cast<std::size_t>(s * kStorey * 8 * 9)];
            // The absolute part of the tolerance is needed for the steps below yield, where ep is
            // zero and a purely relative one would demand an exact match.
            EXPECT_NEAR(ep, first[5], 1e-6 + 1e-5 * ep);
            EXPECT_NEAR(-0.5 * ep, first[3], 1e-6 + 1e-5 * ep);
            const std::vector<float> stress = ReadFloats("STRESS");
            EXPECT_NEAR(sigma, stress[static_cast<std::size_t>(s * kStorey * 8 * 9 + 5)], 1e-4 * sigma);
        }
        EXPECT_NE(std::string::npos, Log().find("итераций Ньютона")) << Log();
    }
}

TEST_F(PlasticBar, RunsThatCannotEndWellLeaveNoResults)
{
    SetBilinear(steel, kYield, 0.0f);
    // Past the yield stress a perfectly plastic bar under force has no
    // equilibrium: the halved steps fail and the run ends with code 4.
    Pull(1.5f * kYield);
    // The load comes in parts of 0.375, 0.75, 1.125 and 1.5 of the yield force. The first two have
    // an equilibrium and the third has none, so the run fails midway, and still no result file may
    // be left.
    doc.CalcOptions.LOADSTEP = 4;
    EXPECT_EQ(4, RunZarmont()) << Log();
    EXPECT_NE(std::string::npos, Log().find("не сошёлся при нагрузке")) << Log();
    EXPECT_FALSE(AnyResultFile());
    // "exit" on the input stops it between iterations.
    fs::remove(folder / "run.log");
    // Half the yield force could be carried without trouble, so the stop can come from the input
    // alone.
    Pull(0.5f * kYield);
    // A process status may keep just the low byte, which turns 999 into 231. Reducing both sides
    // accepts either form.
    EXPECT_EQ(999 % 256, RunZarmont("echo exit |") % 256) << Log();
    EXPECT_FALSE(AnyResultFile());
    // A material without plastic data is refused by number.
    fs::remove(folder / "run.log");
    steel->diagramKind = kDiagramLinear;
    EXPECT_EQ(3, RunZarmont()) << Log();
    EXPECT_NE(std::string::npos, Log().find("материал 1: нет диаграммы деформирования")) << Log();
    EXPECT_FALSE(AnyResultFile());
    // Large displacements are asked for and not computed.
    fs::remove(folder / "run.log");
    // The diagram is put back first, so that the large displacements are the one reason left for a
    // refusal. The option is cleared again afterwards for the same reason.
    steel->diagramKind = kDiagramBiso;
    doc.CalcOptions.LARGEDISPLACEMENT = 1;
    EXPECT_EQ(3, RunZarmont()) << Log();
    EXPECT_NE(std::string::npos, Log().find("большие перемещения не рассчитываются")) << Log();
    doc.CalcOptions.LARGEDISPLACEMENT = 0;
    EXPECT_FALSE(AnyResultFile());
    // An initial-strain file that does not fit the model.
    fs::remove(folder / "run.log");
    doc.CalcOptions.kind = AnalysisAutofrettage;
    doc.AutofrettageStage = 3;
    // Five bytes can't be the strains of this model, which take 3 * 8 * 9 = 216 words or 864
    // bytes. The temporary stream closes at the end of the statement, so the file is complete
    // before the run starts.
    std::ofstream(stem + "_pstrain.001", std::ios::binary) << "short";
    EXPECT_EQ(2, RunZarmont()) << Log();
    EXPECT_NE(std::string::npos, Log().find("не подходит к модели")) << Log();
    // The planted file bears the name of a result file and has to go before the check for
    // leftovers.
    fs::remove(stem + "_pstrain.001");
    EXPECT_FALSE(AnyResultFile());
}

TEST_F(PlasticBar, TheDocumentsPlasticRunGoesThroughTheThreadAndLeavesThePlasticStrains)
{
    SetBilinear(steel, kYield, 2.0e4f);
    // Steps of 75, 150, 225 and 300: the last one alone passes the yield stress of 250.
    Pull(300.0f);
    doc.CalcOptions.LOADSTEP = 4;
    doc.CalcOptions.outresMode = 1;
    // The table form too: the plastic kinds take the text model.
    doc.CalcOptions.outputForm = 0;
    TRecordingMonitor monitor;
    monitor.KeepRunning = true;
    TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
    thread.Execute();
    const std::vector<std::string> logs = monitor.Logs();
    ASSERT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs);
    EXPECT_TRUE(doc.HasResults());
    EXPECT_TRUE(doc.HasPlasticStrainResults());
    EXPECT_TRUE(doc.HasStrainResults());
    ASSERT_TRUE(doc.ReadResultSteps());
    ASSERT_EQ(4u, doc.StepNumbers.size());
    EXPECT_NEAR(1.0, doc.LoadParameters.back(), 1e-6);
    // The last step's axial plastic strain: (300 - 250) / H.
    const double H = 2.0e5 * 2.0e4 / 1.8e5;
    const std::vector<float> plastic = ReadFloats("pstrain");
    ASSERT_EQ(static_cast<std::size_t>(4 * kStorey * 8 * 9), plastic.size());
    // The last of the four blocks starts at word 3 * 216 = 648, and its first point's axial
    // component is word 653. The expected value is 50 / 22222 = 0.00225.
    EXPECT_NEAR(50.0 / H, plastic[static_cast<std::size_t>(3 * kStorey * 8 * 9 + 5)], 1e-5 * 50.0 / H);
    // No solver tables were written for it.
    EXPECT_FALSE(fs::exists(stem + ".dat"));
}

// The document's other two plastic kinds through the thread: the
// autofrettage's elastic pass starts from the plastic strains of the first,
// so under the same force the bar keeps its plastic elongation; the limit
// load of a perfectly plastic bar is its yield force.
TEST_F(PlasticBar, TheDocumentsAutofrettageAndLimitLoadGoThroughTheThread)
{
    // Gives an empty string for a finished run and the printed log for any other, so comparing
    // with "" shows the log when it fails.
    const auto run = [&] {
        TRecordingMonitor monitor;
        monitor.KeepRunning = true;
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
        thread.Execute();
        const std::vector<std::string> logs = monitor.Logs();
        return std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН") != logs.end() ? std::string()
                                                                                    : testing::PrintToString(logs);
    };
    doc.CalcOptions.LOADSTEP = 4;
    doc.CalcOptions.kind = AnalysisAutofrettage;
    SetBilinear(steel, kYield, 2.0e4f);
    Pull(300.0f);
    ASSERT_EQ("", run());
    EXPECT_EQ(3, doc.AutofrettageStage);
    ASSERT_TRUE(doc.ReadResultSteps());
    EXPECT_EQ(1u, doc.StepNumbers.size());
    const double H = 2.0e5 * 2.0e4 / 1.8e5;
    const std::vector<float> stress = ReadFloats("STRESS"), strain = ReadFloats("strain");
    const std::size_t block = static_cast<std::size_t>(kStorey * 8 * 9);
    ASSERT_EQ(block, stress.size());
    ASSERT_EQ(block, strain.size());
    // The force fixes the stress at 300 in a bar of unit section, whatever plastic strain it
    // starts with. The total strain is what shows that the first pass was carried over: 0.0015
    // elastic plus 0.00225 plastic, 0.00375 in all, held to a tolerance set by the plastic part.
    for (std::size_t p = 0; p < block; p += 9) {
        EXPECT_NEAR(300.0, stress[p + 5], 1e-4 * 300.0);
        EXPECT_NEAR(300.0 / 2.0e5 + 50.0 / H, strain[p + 5], 1e-4 * (50.0 / H));
    }

    // The autofrettage leaves its stage at 3, so it is cleared before the document is used for
    // another kind of run.
    doc.AutofrettageStage = 0;
    doc.CalcOptions.kind = AnalysisLimitLoad;
    SetBilinear(steel, kYield, 0.0f);
    // The load parameter is a factor on the given force: 250 of yield force over 100 given makes
    // 2.5.
    Pull(100.0f);
    ASSERT_EQ("", run());
    ASSERT_TRUE(doc.ReadResultSteps());
    ASSERT_EQ(1u, doc.LoadParameters.size());
    EXPECT_NEAR(2.5, doc.LoadParameters.back(), 0.005 * 2.5);
    EXPECT_TRUE(fs::exists(stem + "_limitload.txt"));
}

TEST_F(PlasticBar, TheOutputOptionChoosesTheWrittenSteps)
{
    SetBilinear(steel, kYield, 2.0e4f);
    Pull(300.0f);
    doc.CalcOptions.LOADSTEP = 5;
    // Mode 0 writes the last step alone, mode 1 each step, and mode 2 each step whose number is a
    // multiple of the second value. With five steps and an interval of 2 these are steps 2 and 4,
    // at 0.4 and 0.8, and then the fifth as the last.
    struct Case {
        int mode, every;
        std::vector<float> factors;
    };
    // The last step is always written.
    const Case cases[] = {{0, 1, {1.0f}}, {1, 1, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}}, {2, 2, {0.4f, 0.8f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        doc.CalcOptions.outresMode = c.mode;
        doc.CalcOptions.outresStep = c.every;
        ASSERT_EQ(1000, RunZarmont()) << Log();
        const std::vector<float> factors = StepFactors();
        ASSERT_EQ(c.factors.size(), factors.size());
        for (std::size_t i = 0; i < factors.size(); ++i)
            EXPECT_NEAR(c.factors[i], factors[i], 1e-6);
        // Seven words per node in the displacement file, so three written steps of the 16 nodes
        // make 336 words.
        EXPECT_EQ(c.factors.size() * 4 * (kStorey + 1) * 7, ReadFloats("DISPL").size());
        EXPECT_EQ(c.factors.size() * kStorey * 8 * 9, ReadFloats("strain").size());
    }
}

// A cantilever of 20-node hexahedra (2 x 2 x 2 points), L = 200, h = 10,
// b = 1 mm (a narrow one, so that its hinge is a beam's, not one in plane
// strain), on a plane of symmetry at its root and at y = 0, loaded by a
// pressure on the top of its last element: the plastic hinge at the root
// carries M_p = sy b h^2 / 4.
TEST_F(PlasticModel, TheCantileversLimitLoadIsThePlasticHinge)
{
    constexpr double L = 200.0, h = 10.0, b = 1.0, yield = 250.0;
    constexpr int nx = 20, nz = 4;
    CNodeType* three = AddNodeType(3);
    CMaterialIso* steel = AddMaterial(2.0e5f, 0.3f);
    SetBilinear(steel, static_cast<float>(yield), 0.0f);
    auto* type = new CElementType(20840, model);
    type->SetOptions(222, 3, 0);
    model->AddElementType(type);
    model->loadVariants.Append(new CGridLoadVariant);
    // Maps a place on a lattice of half-element steps to its node number. Corner nodes have three
    // even indices and mid-edge nodes exactly one odd index.
    std::map<std::array<int, 3>, int> numbers;
    for (int i = 0; i <= 2 * nx; ++i)
        for (int j = 0; j <= 2; ++j)
            for (int k = 0; k <= 2 * nz; ++k) {
                // Two or three odd indices mark the middle of a face or of an element, where a
                // 20-node hexahedron has no node. A node created there would belong to no element.
                if ((i % 2) + (j % 2) + (k % 2) > 1)
                    continue;
                CGridNode* node = model->GetOrCreateNode(0);
                node->SetCoords(static_cast<float>(L * i / (2.0 * nx)), static_cast<float>(b * j / 2.0),
                                static_cast<float>(h * k / (2.0 * nz)));
                node->SetNodeType(three);
                if (j == 0)
                    Fix(node, {1});
                if (i == 0)
                    Fix(node, {0});
                // The vertical support is at mid-height of the root section only. Holding the
                // section over its full height would stop it from changing its depth as it flows,
                // and the hinge would carry more than a beam's.
                if (i == 0 && k == nz)
                    Fix(node, {2});
                numbers[{i, j, k}] = node->GetPosition();
            }
    const double pressure = 1.0;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            auto* e = new CIPFE_20_6;
            for (int n = 0; n < 20; ++n) {
                const CVector3D p = e->GetNodeNatural(n);
                // The element's centre is at the odd indices 2i + 1, 1 and 2k + 1, and the natural
                // coordinates -1, 0 and 1 step from there to its nodes. For i = 2 they give 4, 5
                // and 6 along the length. A place missing from the lattice makes at() throw
                // instead of yielding node 0.
                e->nodeNumbers[static_cast<std::size_t>(n)] = numbers.at(
                    {2 * i + 1 + static_cast<int>(p.x), 1 + static_cast<int>(p.y), 2 * k + 1 + static_cast<int>(p.z)});
            }
            e->SetElementType(type);
            e->SetMaterial(steel);
            model->AddElement(e);
            if (i == nx - 1 && k == nz - 1)
                e->GetOrAddFacePressure(1, FaceAt(*e, 2, 1.0f))->value = static_cast<float>(pressure);
        }
    ASSERT_TRUE(model->LinkAndNumber());
    // The loaded element is 10 long, so the resultant is 10 and acts 195 from the root. The hinge
    // moment of 6250 is reached at a force of 6250 / 195 = 32.05, which is a factor q of about
    // 3.2.
    const double length = L / nx, arm = L - 0.5 * length;
    const double force = pressure * length * b;
    const double hinge = yield * b * h * h / 4.0 / arm;
    doc.CalcOptions.kind = AnalysisLimitLoad;
    // Half the hinge's load first, in tenths.
    doc.CalcOptions.LOADSCALE = static_cast<float>(0.5 * hinge / force);
    doc.CalcOptions.LOADSTEP = 10;
    ASSERT_EQ(1000, RunZarmont()) << Log();
    std::ifstream in(stem + "_limitload.txt");
    int count = 0;
    ASSERT_TRUE(in >> count);
    double q = 0.0, rest = 0.0;
    // The rows are read over one another, so q ends as the load factor of the last one.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(in >> q >> rest >> rest >> rest >> rest);
    // q is the factor on the given loads (times LOADSCALE).
    EXPECT_NEAR(hinge, q * force, 0.03 * hinge) << Log();
}

// The thick cylinder a = 100, b = 200 mm under internal pressure, plane
// strain, a quarter of 20-node hexahedra (2 x 2 x 2 points), graded
// towards the bore; elastic-perfectly plastic.
class PlasticCylinder : public PlasticModel {
protected:
    static constexpr double kA = 100.0, kB = 200.0, kLength = 10.0;
    static constexpr float kE = 2.0e5f, kNu = 0.3f, kYield = 250.0f;
    static constexpr int kRadial = 20, kRound = 4;
    // The Mises shear yield stress.
    static double K() { return kYield / std::sqrt(3.0); }
    // Radii on half-element steps, crowded towards the bore by the power 1.5: the first element is
    // about 1.1 thick and the last about 7.4. Step 0 gives kA exactly, which a later comparison of
    // radii relies on.
    static double Radius(int i) { return kA + (kB - kA) * std::pow(i / (2.0 * kRadial), 1.5); }

    void SetUp() override
    {
        ChainTest::SetUp();
        CNodeType* three = AddNodeType(3);
        steel = AddMaterial(kE, kNu);
        SetBilinear(steel, kYield, 0.0f);
        auto* type = new CElementType(20840, model);
        type->SetOptions(222, 3, 0);
        model->AddElementType(type);
        model->loadVariants.Append(new CGridLoadVariant);
        for (int i = 0; i <= 2 * kRadial; ++i)
            for (int j = 0; j <= 2 * kRound; ++j)
                for (int k = 0; k <= 2; ++k) {
                    if ((i % 2) + (j % 2) + (k % 2) > 1)
                        continue;
                    // Mid-side nodes halfway in radius.
                    const double r = i % 2 == 0 ? Radius(i) : 0.5 * (Radius(i - 1) + Radius(i + 1));
                    const double t = kPi / 2.0 * j / (2.0 * kRound);
                    CGridNode* node = model->GetOrCreateNode(0);
                    node->SetCoords(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                                    static_cast<float>(kLength * k / 2.0));
                    node->SetNodeType(three);
                    // Holding z at each node makes the state plane strain. The edges at 0 and 90
                    // degrees are planes of symmetry, where the node can move along its radius but
                    // not across it.
                    Fix(node, {2});
                    if (j == 0)
                        Fix(node, {1});
                    if (j == 2 * kRound)
                        Fix(node, {0});
                    numbers[{i, j, k}] = node->GetPosition();
                    radius[node->GetPosition()] = r;
                    angle[node->GetPosition()] = t;
                }
        // Elements are added ring by ring from the bore, so element number i * kRound + j + 1 sits
        // in ring i and the first kRound elements touch the bore. The comparison with ccx depends
        // on this order.
        for (int i = 0; i < kRadial; ++i)
            for (int j = 0; j < kRound; ++j) {
                auto* e = new CIPFE_20_6;
                for (int n = 0; n < 20; ++n) {
                    const CVector3D p = e->GetNodeNatural(n);
                    e->nodeNumbers[static_cast<std::size_t>(n)] = numbers.at(
                        {2 * i + 1 + static_cast<int>(p.x), 2 * j + 1 + static_cast<int>(p.y), 1 + static_cast<int>(p.z)});
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
                if (i == 0)
                    bore.push_back(e);
            }
        ASSERT_TRUE(model->LinkAndNumber());
        // All elements take their nodes by the same mapping, so the face found on the first bore
        // element serves the whole ring.
        boreFace = FaceAt(*bore.front(), 0, -1.0f);
        ASSERT_GT(boreFace, 0);
    }
    void Press(double p)
    {
        for (CIPFE* e : bore)
            e->GetOrAddFacePressure(1, boreFace)->value = static_cast<float>(p);
    }
    // The elastic pressure of first yield at the bore (von Mises, plane
    // strain: szz = nu (srr + shh)).
    static double FirstYield()
    {
        // Stresses at the bore for a unit pressure: f = 1/3, so sh = 5/3 and sz = 0.2 beside sr =
        // -1. Their Mises stress is 2.313, and the pressure of first yield is 250 / 2.313 = 108.1.
        const double f = kA * kA / (kB * kB - kA * kA);
        const double sr = -1.0, sh = f * (1.0 + kB * kB / (kA * kA)), sz = kNu * 2.0 * f;
        const double q = std::sqrt(0.5 * ((sr - sh) * (sr - sh) + (sh - sz) * (sh - sz) + (sz - sr) * (sz - sr)));
        return kYield / q;
    }
    // The pressure that drives the plastic front to c (plastic zone
    // sh - sr = 2k).
    static double FrontPressure(double c) { return K() * (2.0 * std::log(c / kA) + 1.0 - c * c / (kB * kB)); }

    // LastBlock fills the three normal components; the shears stay zero.
    struct TPoint {
        double r;
        TVoigt v; // in cylinder axes: rr, hh, zz, rh, rz, hz
    };
    // The points of the last block of an element result file, with the
    // components turned to the cylinder's axes.
    std::vector<TPoint> LastBlock(const std::string& kind) const
    {
        const std::vector<float> all = ReadFloats(kind);
        const std::size_t block = static_cast<std::size_t>(kRadial * kRound * 8 * 9);
        std::vector<TPoint> points;
        // A missing file or one that isn't a whole number of blocks gives no points. An empty
        // result can make a loop of checks pass without checking anything, so the callers also
        // compare a count or a front with what they expect.
        if (all.size() < block || all.size() % block != 0)
            return points;
        const float* at = &all[all.size() - block];
        for (int e = 0; e < kRadial * kRound; ++e) {
            const CIPFE& element = static_cast<const CIPFE&>(*model->GetElement(e + 1));
            for (int p = 0; p < 8; ++p) {
                const float* r = at + (e * 8 + p) * 9;
                const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                const double rr = std::hypot(x.x, x.y), c = x.x / rr, s = x.y / rr;
                // Shear words are engineering strains in the strain files.
                const double w = kind == "STRESS" ? 1.0 : 0.5;
                TPoint point{rr, {}};
                point.v[0] = r[3] * c * c + r[4] * s * s + 2.0 * w * r[6] * s * c;
                point.v[1] = r[3] * s * s + r[4] * c * c - 2.0 * w * r[6] * s * c;
                point.v[2] = r[5];
                points.push_back(point);
            }
        }
        return points;
    }
    // The front: halfway between the outermost plastic point and the
    // innermost elastic point outside it.
    double PlasticFront() const
    {
        const std::vector<TPoint> points = LastBlock("pstrain");
        // The starting values cover a wall without points of one kind. When the whole wall flows,
        // the elastic bound stays at kB: the outermost points lie near 198.4, and the front is put
        // at about 199.2. The second search needs the final plastic radius, so the two loops can't
        // be joined.
        double plastic = kA, elastic = kB;
        for (const TPoint& p : points)
            if (std::fabs(p.v[1]) > 1e-9)
                plastic = std::max(plastic, p.r);
        for (const TPoint& p : points)
            if (std::fabs(p.v[1]) <= 1e-9 && p.r > plastic)
                elastic = std::min(elastic, p.r);
        return points.empty() ? 0.0 : 0.5 * (plastic + elastic);
    }

    CMaterialIso* steel = nullptr;
    std::vector<CIPFE*> bore;
    int boreFace = 0;
    std::map<std::array<int, 3>, int> numbers;
    std::map<int, double> radius, angle;
};

TEST_F(PlasticCylinder, YieldBeginsAtTheClosedFormPressureAndTheFrontFollowsIt)
{
    doc.CalcOptions.kind = AnalysisPlastic;
    // Just under first yield nothing flows; above it the front stands where
    // the closed form puts it.
    for (double pressure : {0.98 * FirstYield(), 1.02 * FirstYield(), FrontPressure(130.0), FrontPressure(160.0)}) {
        SCOPED_TRACE(pressure);
        Press(pressure);
        doc.CalcOptions.LOADSTEP = 8;
        ASSERT_EQ(1000, RunZarmont()) << Log();
        int plastic = 0;
        for (const TPoint& p : LastBlock("pstrain"))
            plastic += std::fabs(p.v[1]) > 1e-9 ? 1 : 0;
        if (pressure < FirstYield()) {
            EXPECT_EQ(0, plastic);
            continue;
        }
        // Inverts the closed form by bisection, which works because the pressure rises with c all
        // the way from kA to kB. At 1.02 of first yield the front is still only near 100.9, within
        // the first ring of elements.
        double lo = kA, hi = kB;
        for (int it = 0; it < 100; ++it)
            (FrontPressure(0.5 * (lo + hi)) < pressure ? lo : hi) = 0.5 * (lo + hi);
        const double c = 0.5 * (lo + hi);
        EXPECT_GT(plastic, 0);
        EXPECT_NEAR(c, PlasticFront(), 0.03 * c);
    }
}
TEST_F(PlasticCylinder, TheLimitLoadIsTheCollapsePressure)
{
    doc.CalcOptions.kind = AnalysisLimitLoad;
    // Half the collapse pressure, raised in tenths of itself.
    const double collapse = 2.0 * K() * std::log(kB / kA);
    // The collapse pressure is about 200.1, so the expected factor at the limit is 2.
    Press(0.5 * collapse);
    doc.CalcOptions.LOADSTEP = 10;
    ASSERT_EQ(1000, RunZarmont()) << Log();
    std::ifstream in(stem + "_limitload.txt");
    int count = 0;
    ASSERT_TRUE(in >> count) << Log();
    // Ten steps reach the given pressure, which is half the limit. The run has to go on beyond
    // them.
    ASSERT_GT(count, 10);
    // The work starts at -1 so that a first row without plastic work passes, whereas the factor
    // starts at 0 and has to be positive from the first row on.
    double q = 0.0, e = 0.0, plastic = 0.0, total = 0.0, rate = 0.0, last = 0.0, lastWork = -1.0;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(in >> q >> e >> plastic >> total >> rate);
        EXPECT_GT(q, last);
        EXPECT_GE(plastic, lastWork);
        EXPECT_GE(total, plastic);
        last = q;
        lastWork = plastic;
    }
    EXPECT_NEAR(collapse, 0.5 * collapse * q, 0.02 * collapse) << Log();
    // The results are those of the last converged step.
    const std::vector<float> factors = StepFactors();
    ASSERT_EQ(1u, factors.size());
    EXPECT_NEAR(q, factors[0], 1e-6 * q);
    // The whole wall flows.
    EXPECT_NEAR(kB, PlasticFront(), 0.03 * kB);
}

TEST_F(PlasticCylinder, AutofrettageLeavesTheClosedFormResidualHoopStress)
{
    doc.CalcOptions.kind = AnalysisAutofrettage;
    // The first pass to the pressure that takes the front to 150 mm.
    const double pressure = FrontPressure(150.0);
    // The order matters: this pass writes the plastic strains that the next one reads, and its
    // pressure must still be applied when it runs.
    doc.AutofrettageStage = 1;
    Press(pressure);
    doc.CalcOptions.LOADSTEP = 8;
    ASSERT_EQ(1000, RunZarmont()) << Log();
    ASSERT_TRUE(fs::exists(stem + "_pstrain.001"));
    // The second, elastic pass on those strains, unloaded.
    doc.AutofrettageStage = 3;
    model->InitialStrainFile = stem + "_pstrain.001";
    Press(0.0);
    ASSERT_EQ(1000, RunZarmont()) << Log();
    EXPECT_EQ(1u, StepFactors().size());
    // The loaded hoop stress in the plastic zone, -p + 2k ln(r/a) + 2k, less the elastic hoop
    // stress of the same pressure taken off. At the bore with p = 180.2 this is 108.5 - 300.3 =
    // -191.9. It holds inside the front at 150 alone.
    const double k = K(), f = kA * kA / (kB * kB - kA * kA);
    const auto residualHoop = [&](double r) {
        return -pressure + 2.0 * k * std::log(r / kA) + 2.0 * k - pressure * f * (1.0 + kB * kB / (r * r));
    };
    const double atBore = residualHoop(kA);
    EXPECT_LT(atBore, 0.0);
    int near = 0;
    for (const TPoint& p : LastBlock("STRESS")) {
        // Keeps to the two innermost rings, up to a radius of about 103.2, where the residual
        // stress is greatest.
        if (p.r > Radius(4))
            continue;
        ++near;
        EXPECT_NEAR(residualHoop(p.r), p.v[1], 0.03 * std::fabs(atBore)) << p.r;
    }
    EXPECT_GT(near, 0);
}
// The ccx node order of C3D20 in natural coordinates.
constexpr float kCcxNaturals[20][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
    {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
    {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}};

TEST_F(PlasticCylinder, CalculixOnTheSameMeshAgrees)
{
    if (std::system("command -v ccx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ccx is not installed";
    doc.CalcOptions.kind = AnalysisPlastic;
    const double pressure = FrontPressure(160.0);
    Press(pressure);
    doc.CalcOptions.LOADSTEP = 8;
    ASSERT_EQ(1000, RunZarmont()) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements(0);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    {
        // The enclosing braces close this stream, so the whole deck is on disk before ccx is
        // started.
        std::ofstream inp(folder / "ccx.inp");
        inp.precision(12);
        inp << "*NODE, NSET=NALL\n";
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CVector3D& p = model->GetNode(n)->coords;
            inp << n << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
        }
        // The reduced element has 2 x 2 x 2 integration points like the model's own, so the
        // plastic strains of the bore ring can be compared as means over equally many points.
        inp << "*ELEMENT, TYPE=C3D20R, ELSET=EALL\n";
        for (int i = 0; i < kRadial; ++i)
            for (int j = 0; j < kRound; ++j) {
                inp << (i * kRound + j + 1);
                for (int n = 0; n < 20; ++n) {
                    const int at = numbers.at({2 * i + 1 + static_cast<int>(kCcxNaturals[n][0]),
                                               2 * j + 1 + static_cast<int>(kCcxNaturals[n][1]),
                                               1 + static_cast<int>(kCcxNaturals[n][2])});
                    // An input line may hold 16 entries. The element number and 15 nodes fill the
                    // first, and the trailing comma carries the list on to the next.
                    inp << (n == 15 ? ",\n" : ", ") << at;
                }
                inp << "\n";
            }
        inp << "*ELSET, ELSET=EBORE\n";
        for (int j = 0; j < kRound; ++j)
            inp << j + 1 << (j + 1 < kRound ? ", " : "\n");
        inp << "*BOUNDARY\n";
        // A component left at FLT_MAX is free. Each node of this mesh is held in z at least, so it
        // has a constraint record to read. The directions count from 1 in the deck and from 0
        // here.
        for (int n = 1; n <= model->nodes.GetCount(); ++n)
            for (int d = 0; d < 3; ++d)
                if (model->GetNode(n)->constraints->values[d] != FLT_MAX)
                    inp << n << ", " << d + 1 << ", " << d + 1 << ", 0.\n";
        inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", " << kNu << "\n*PLASTIC\n" << kYield << ", 0.\n";
        inp << "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n";
        // First and largest increments of 0.125 match the eight load steps of the run above.
        inp << "*STEP, INC=1000\n*STATIC\n0.125, 1., 0.001, 0.125\n*DLOAD\n";
        // Face 6 of this element joins its nodes 1, 4, 5 and 8, which all have -1 as first natural
        // coordinate: the side towards the bore.
        for (int j = 0; j < kRound; ++j)
            inp << j + 1 << ", P6, " << pressure << "\n";
        inp << "*NODE PRINT, NSET=NALL\nU\n*EL PRINT, ELSET=EBORE\nPEEQ\n*END STEP\n";
    }
    ASSERT_EQ(0, std::system(("cd '" + folder.string() + "' && ccx ccx > ccx.log 2>&1").c_str()))
        << std::ifstream(folder / "ccx.log").rdbuf();
    // The last printed tables: displacements by node, PEEQ of the bore
    // ring's points.
    std::ifstream in(folder / "ccx.dat");
    std::string line;
    std::map<int, std::array<double, 3>> theirs;
    std::vector<double> theirPeeq;
    int table = 0;
    while (std::getline(in, line)) {
        if (line.find("displacements") != std::string::npos) {
            table = 1;
            continue;
        }
        if (line.find("equivalent plastic strain") != std::string::npos) {
            table = 2;
            theirPeeq.clear();
            continue;
        }
        // Headings and blank lines fail to parse as numbers and are passed over. Should a table be
        // printed more than once, later displacements replace earlier ones by node, and the
        // plastic strains start again at their heading, so the last state remains.
        std::istringstream fields(line);
        int n = 0, ip = 0;
        std::array<double, 3> u{};
        double peeq = 0.0;
        if (table == 1 && fields >> n >> u[0] >> u[1] >> u[2])
            theirs[n] = u;
        else if (table == 2 && fields >> n >> ip >> peeq)
            theirPeeq.push_back(peeq);
    }
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), theirs.size());
    ASSERT_EQ(static_cast<std::size_t>(kRound * 8), theirPeeq.size());
    // The radial displacement at the bore.
    double worst = 0.0, largest = 0.0;
    for (const auto& [n, u] : theirs) {
        const double t = angle[n];
        const TNodeRecord& r = ours[static_cast<std::size_t>(n - 1)];
        const double mine = r.v[0] * std::cos(t) + r.v[1] * std::sin(t);
        const double other = u[0] * std::cos(t) + u[1] * std::sin(t);
        largest = std::max(largest, std::fabs(other));
        // An exact comparison is enough, as the stored radius of the innermost nodes is kA itself
        // and not a value read back from the float coordinates.
        if (radius[n] == kA)
            worst = std::max(worst, std::fabs(mine - other) / std::fabs(other));
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_LT(worst, 0.02);
    // The mean equivalent plastic strain of the bore ring's points.
    double mine = 0.0, other = 0.0;
    for (double v : theirPeeq)
        other += v / static_cast<double>(theirPeeq.size());
    const std::vector<float> plastic = ReadFloats("pstrain");
    ASSERT_GE(plastic.size(), static_cast<std::size_t>(kRound * 8 * 9));
    for (int p = 0; p < kRound * 8; ++p) {
        const float* r = &plastic[static_cast<std::size_t>(p * 9)];
        // The equivalent strain is the root of 2/3 e:e. A tensor shear is half the engineering one
        // and counts twice in the product, hence 0.5 on the squares of the shear words. PEEQ adds
        // up along the path, so the two match as long as the flow keeps its direction, as it
        // nearly does under a steadily rising pressure.
        const double tensor = r[3] * r[3] + r[4] * r[4] + r[5] * r[5] + 0.5 * (r[6] * r[6] + r[7] * r[7] + r[8] * r[8]);
        mine += std::sqrt(2.0 / 3.0 * tensor) / (kRound * 8.0);
    }
    EXPECT_GT(other, 0.0);
    EXPECT_NEAR(other, mine, 0.02 * other);
}
} // namespace
