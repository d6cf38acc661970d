// Hollin on a steel cantilever of 20-node hexahedra (1 m, 50 x 80 mm,
// clamped at x = 0), the load across its thin side at the free end, through
// the text model file as the dynamics run writes it: the steady harmonic
// amplitude, the response-spectrum peak and the peak under a step load
// against the closed forms of the Euler-Bernoulli cantilever's modes.
#include <numbers>

#include "CalcThread.h"
#include "ModalRunFixture.h"
#include "RecordingMonitor.h"

namespace {
using namespace modal;

constexpr double Length = 1.0, Thin = 0.05, Wide = 0.08;
constexpr double Area = Thin * Wide;
constexpr double Beta1 = 1.8751040687, Beta2 = 4.6940911330;
// The mass-normalised modes of the clamped-free beam have phi(L)^2 =
// 4 / (rho A L); their participation sum of phi over phi^2 is 0.7830 L
// (first) and 0.4340 L (second) for a shape with phi(L) = 2.
constexpr double Participation1 = 0.7830 * 2.0, Participation2 = 0.4340 * 2.0;

// omega_n of the bending across the thin side.
double Omega(double betaL)
{
    const double EIperRhoA = SteelE * Thin * Thin / (12.0 * SteelRho);
    return betaL * betaL / (Length * Length) * std::sqrt(EIperRhoA);
}

class HollinRun : public ModalRunTest {
protected:
    void SetUp() override
    {
        ModalRunTest::SetUp();
        BuildBlock<CIPFE_20_6>({20, 2, 2}, {Length, Thin, Wide}, 20840);
        ClampStart();
        for (const auto& [at, number] : nodeAt)
            if (at[0] == 40)
                tip.push_back(number);
        ASSERT_TRUE(model->LinkAndNumber());
    }
    // The text model of the run's kind with the given records behind it.
    void WriteModel(int kind, const std::string& records)
    {
        doc.CalcOptions.kind = kind;
        ASSERT_TRUE(doc.WriteTextModel(stem + ".vlt"));
        std::ofstream(stem + ".vlt", std::ios::app | std::ios::binary) << records;
    }
    int RunHollin(const std::string& input = "/dev/null")
    {
        return Run("'" + std::string(HOLLIN_PROGRAM) + "' -prjname \"" + stem + "\" -datname \"" + stem +
                       ".vlt\" -feature 8",
                   input);
    }
    // The mean UY of the free end in every block of the displacement file.
    std::vector<double> TipDeflections() const
    {
        std::vector<double> means;
        std::FILE* file = std::fopen((stem + "_DISPL.001").c_str(), "rb");
        if (file == nullptr)
            return means;
        const std::size_t count = static_cast<std::size_t>(model->nodes.GetCount());
        std::vector<TNodeRecord> block(count);
        for (;;) {
            for (TNodeRecord& r : block)
                if (std::fread(&r.code, 4, 1, file) != 1 || std::fread(r.v, 4, 6, file) != 6) {
                    std::fclose(file);
                    return means;
                }
            double sum = 0.0;
            for (int number : tip)
                sum += block[static_cast<std::size_t>(model->GetNode(number)->serial)].v[1];
            means.push_back(sum / static_cast<double>(tip.size()));
        }
    }
    // The end's nodes share a force along Y.
    std::string TipAffects(double force) const
    {
        std::string lines;
        for (int number : tip)
            lines += "AFFECT,POLYGARMONIC," + std::to_string(number) + ",1,0," +
                     std::to_string(force / static_cast<double>(tip.size())) + ",0\n";
        return lines;
    }
    void LoadTip(double force)
    {
        for (int number : tip)
            model->GetNode(number)->GetOrAddForces()->values[1] = static_cast<float>(force / static_cast<double>(tip.size()));
    }

    // CalculiX's input of the same mesh (C3D20, 27 points), clamped, the
    // end's nodes loaded alike along Y, its ten lowest modes first; the
    // steps after them as given.
    void WritePeer(double force, const std::string& steps) const
    {
        std::ofstream inp(folder / "peer.inp");
        WriteCalculixBlock(inp, *model, nodeAt, {20, 2, 2}, tip);
        inp << "*STEP\n*FREQUENCY, STORAGE=YES\n10\n*END STEP\n";
        const double share = force / static_cast<double>(tip.size());
        std::string loads;
        for (int number : tip)
            loads += std::to_string(number) + ", 2, " + std::to_string(share) + "\n";
        std::string text = steps;
        for (std::size_t at; (at = text.find("@CLOAD\n")) != std::string::npos;)
            text.replace(at, 7, loads);
        inp << text;
    }
    // The mean UY of the end in every block CalculiX printed for TIP, each
    // with the header it stood under.
    std::vector<std::pair<std::string, double>> PeerTip() const { return ReadCalculixTip(folder / "peer.dat"); }

    std::vector<int> tip;
};

TEST_F(HollinRun, HarmonicAmplitudeBelowAndAboveTheFirstModeMeetsTheSingleModeForm)
{
    // One mode, undamped: u = phi(L)^2 F / (omega1^2 - Omega^2), so in phase
    // at r = 0.5 and opposite at r = 2.
    const double F = 1000.0, w1 = Omega(Beta1);
    const double ratios[2] = {0.5, 2.0};
    std::string records = "SEISMOPT,cForm,1\nPOLYGARMONIC,1,2\n";
    for (int h = 0; h < 2; ++h)
        records += "GARMONIC," + std::to_string(h + 1) + "," + std::to_string(ratios[h] * w1 / (2.0 * std::numbers::pi)) +
                   "," + std::to_string(F) + ",0\n";
    WriteModel(9, records + TipAffects(1.0));
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<double> u = TipDeflections();
    ASSERT_EQ(2u, u.size()) << "a frame per frequency";
    for (int h = 0; h < 2; ++h) {
        const double Omega = ratios[h] * w1;
        const double expected = 4.0 * F / (SteelRho * Area * Length * (w1 * w1 - Omega * Omega));
        EXPECT_NEAR(expected, u[h], 0.03 * std::fabs(expected)) << ratios[h];
    }
    EXPECT_NE(std::string::npos, Log().find("вибрация")) << Log();
}

TEST_F(HollinRun, ResponseSpectrumPeakIsTheSrssOfTheModesAlongTheAction)
{
    // A flat spectrum of 3 m/s^2 along Y on the three lowest modes: the
    // first two across the thin side and one across the wide side, which
    // the action does not excite. Each mode's tip peak is
    // Gamma phi(L) Sa / omega^2; CQC with no damping is SRSS.
    const double Sa = 3.0, w1 = Omega(Beta1), w2 = Omega(Beta2);
    const double expected = std::hypot(Participation1 * Sa / (w1 * w1), Participation2 * Sa / (w2 * w2));
    for (const char* combination : {"0", "1"}) {
        SCOPED_TRACE(combination);
        WriteModel(10, "SEISMOPT,cDir,1\nSEISMOPT,TypCor," + std::string(combination) +
                           "\nSEISMOPT,cForm,3\nDYNOPT,STEP,0,3\nDYNOPT,STEP,1000,3\n");
        ASSERT_EQ(1000, RunHollin()) << Log();
        const std::vector<double> u = TipDeflections();
        ASSERT_EQ(1u, u.size());
        EXPECT_NEAR(expected, u[0], 0.03 * expected);
    }
    // Along Z the thin side's modes stand still and the wide one answers.
    WriteModel(10, "SEISMOPT,cDir,2\nSEISMOPT,cForm,3\nDYNOPT,STEP,0,3\n");
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<double> u = TipDeflections();
    ASSERT_EQ(1u, u.size());
    EXPECT_LT(std::fabs(u[0]), 1e-3 * expected);
}

TEST_F(HollinRun, StepLoadPeaksAtTwiceTheStaticDeflection)
{
    // A load held from t = 0 swings the undamped mode to twice its static
    // share F phi(L)^2 / omega1^2 at half the period; with 5 % damping the
    // peak is 1 + exp(-pi zeta / sqrt(1 - zeta^2)) times it.
    const double F = 2000.0, w1 = Omega(Beta1);
    const double period = 2.0 * std::numbers::pi / w1;
    const double modal = 4.0 * F / (SteelRho * Area * Length * w1 * w1);
    LoadTip(F);
    char times[160];
    std::snprintf(times, sizeof times, "SEISMOPT,cForm,1\nDYNOPT,Time,%.9g\nDYNOPT,dt,%.9g\nDYNOPT,NStep,1\n",
                  1.2 * period, period / 200.0);
    for (const double zeta : {0.0, 0.05}) {
        SCOPED_TRACE(zeta);
        WriteModel(8, std::string(times) + "DYNOPT,Damp," + std::to_string(2.0 * zeta * w1) + ",0\n");
        ASSERT_EQ(1000, RunHollin()) << Log();
        const std::vector<double> u = TipDeflections();
        ASSERT_EQ(240u, u.size()) << "a frame per step";
        const auto peak = std::max_element(u.begin(), u.end());
        const double expected = modal * (1.0 + std::exp(-std::numbers::pi * zeta / std::sqrt(1.0 - zeta * zeta)));
        EXPECT_NEAR(expected, *peak, 0.03 * expected);
        EXPECT_NEAR(99, peak - u.begin(), 3) << "the peak at half the period";
    }
}

TEST_F(HollinRun, ATipMassReachesHollinThroughTheTextModel)
{
    // Ten times the beam's mass at the free end: omega^2 = 3 EI / L^3 over
    // M + 33/140 of the beam's (Rayleigh), the first mode across the thin side.
    const double beam = SteelRho * Area * Length, M = 10.0 * beam;
    for (int number : tip)
        for (int d = 1; d <= 3; ++d)
            model->GetNode(number)->GetOrAddMasses()->SetValue(d, static_cast<float>(M / static_cast<double>(tip.size())));
    WriteModel(10, "SEISMOPT,cDir,1\nSEISMOPT,cForm,1\nDYNOPT,STEP,0,3\n");
    ASSERT_NE(std::string::npos, ReadWholeFile(stem + ".vlt").find("MASS,"));
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::string log = Log();
    // The spectrum's line of the mode: "Форма 1: <Hz> Гц, ..."
    const std::size_t at = log.find(": ", log.rfind("\xD4\xEE\xF0\xEC\xE0 1"));
    ASSERT_NE(std::string::npos, at) << log;
    const double hz = std::atof(log.c_str() + at + 2);
    const double EI = SteelE * Wide * Thin * Thin * Thin / 12.0;
    const double expected = std::sqrt(3.0 * EI / (Length * Length * Length) / (M + 33.0 / 140.0 * beam)) /
                            (2.0 * std::numbers::pi);
    EXPECT_NEAR(expected, hz, 0.02 * expected) << log;
}

TEST_F(HollinRun, RefusesWhatItCannotComputeAndStopsOnExit)
{
    struct Case {
        int kind;
        const char* records;
        int code;
        const char* logged;
    };
    const Case cases[] = {
        {10, "", 2, "не задан спектр"},
        {8, "DYNOPT,dt,-1\n", 2, "DYNOPT Time, dt"},
        {8, "DYNOPT,Time,100\nDYNOPT,dt,1e-5\n", 2, "слишком много кадров"},
        {10, "DYNOPT,STEP,0,1\nDYNOPT,Damp,0,1\n", 3, "демпфирование не меньше критического"},
        {9, "POLYGARMONIC,1,1\nGARMONIC,1,5,1,0\nAFFECT,POLYGARMONIC,99999,1,1,0,0\n", 2, "узле 99999"},
        // The modes hold the supports still: a support's motion is refused.
        {10, "DYNOPT,STEP,0,1\nD,1,UZ,0.001\n", 3, "узел 1: заданное ненулевое перемещение"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        WriteModel(c.kind, c.records);
        EXPECT_EQ(c.code, RunHollin());
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << Log();
        EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
    }
    WriteModel(10, "DYNOPT,STEP,0,1\n");
    std::ofstream(folder / "stop.txt") << "exit\n";
    EXPECT_EQ(999, RunHollin((folder / "stop.txt").string()));
    EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
}
} // namespace

namespace {
TEST_F(HollinRun, SteadyAndModalDynamicsMeetCalculixOnTheSameMesh)
{
    if (std::system("command -v ccx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ccx is not installed";
    // Ten modes, 2 % of critical on the first by mass-proportional damping,
    // the harmonic load at r = 0.5 and 2, and the step load.
    const double F = 1000.0, w1 = Omega(Beta1), alpha = 2.0 * 0.02 * w1;
    const double hz[2] = {0.5 * w1 / (2.0 * std::numbers::pi), 2.0 * w1 / (2.0 * std::numbers::pi)};
    const double period = 2.0 * std::numbers::pi / w1, dt = period / 100.0, span = 1.2 * period;
    char damping[64];
    std::snprintf(damping, sizeof damping, "*MODAL DAMPING, RAYLEIGH\n, , %.9g, 0\n", alpha);
    std::string peerSteps;
    for (double f : hz) {
        char line[96];
        std::snprintf(line, sizeof line, "*STEADY STATE DYNAMICS\n%.9g, %.9g, 2, 1\n", f, f * 1.0001);
        peerSteps += std::string("*STEP\n") + line + damping + "*CLOAD\n@CLOAD\n*NODE PRINT, NSET=TIP\nU\n*END STEP\n";
    }
    char modal[96];
    std::snprintf(modal, sizeof modal, "*MODAL DYNAMIC\n%.9g, %.9g\n", dt, span);
    peerSteps += "*AMPLITUDE, NAME=HELD\n0, 1, 10, 1\n*STEP, INC=100000\n" + std::string(modal) + damping +
             "*CLOAD, AMPLITUDE=HELD\n@CLOAD\n*NODE PRINT, NSET=TIP\nU\n*END STEP\n";
    WritePeer(F, peerSteps);
    ASSERT_EQ(0, Run("ccx peer")) << Log();
    const auto peer = PeerTip();
    // Each frequency prints its real and imaginary parts at both ends of
    // its little range; then one block per time step.
    const std::size_t steps = static_cast<std::size_t>(std::lround(span / dt));
    ASSERT_EQ(8u + steps, peer.size()) << Log();

    std::string records = "SEISMOPT,cForm,10\nDYNOPT,Damp," + std::to_string(alpha) + ",0\nPOLYGARMONIC,1,2\n";
    for (int h = 0; h < 2; ++h)
        records += "GARMONIC," + std::to_string(h + 1) + "," + std::to_string(hz[h]) + "," + std::to_string(F) + ",0\n";
    WriteModel(9, records + TipAffects(1.0));
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<double> u = TipDeflections();
    ASSERT_EQ(2u, u.size());
    for (int h = 0; h < 2; ++h) {
        const double re = peer[4 * static_cast<std::size_t>(h)].second, im = peer[4 * static_cast<std::size_t>(h) + 1].second;
        const double amplitude = std::copysign(std::hypot(re, im), re);
        EXPECT_NEAR(amplitude, u[h], 0.02 * std::fabs(amplitude)) << hz[h] << " Hz";
    }

    LoadTip(F);
    char times[160];
    std::snprintf(times, sizeof times, "DYNOPT,Time,%.12g\nDYNOPT,dt,%.12g\nDYNOPT,NStep,1\n", span, dt);
    WriteModel(8, records.substr(0, records.find("POLYGARMONIC")) + times);
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<double> history = TipDeflections();
    ASSERT_EQ(steps, history.size());
    double peerPeak = 0.0, peak = 0.0, worst = 0.0;
    for (std::size_t k = 0; k < steps; ++k) {
        peerPeak = std::max(peerPeak, peer[8 + k].second);
        peak = std::max(peak, history[k]);
        worst = std::max(worst, std::fabs(history[k] - peer[8 + k].second));
    }
    EXPECT_NEAR(peerPeak, peak, 0.02 * peerPeak);
    EXPECT_LT(worst, 0.02 * peerPeak) << "the histories step by step";
}
} // namespace

namespace {
TEST_F(HollinRun, TheDocumentsSeismicRunWritesTheResultsItReads)
{
    // The run as the FE window's seismic command starts it: the options of
    // the document (its correction coefficients left at 0), Hollin from the
    // program folder, the work files deleted and the results read.
    doc.CalcOptions.kind = AnalysisSeismic;
    doc.SeismOptions.cDir = 1;
    doc.SeismOptions.SetFormCount(1);
    doc.DynOptions.steps.SetRowCount(1);
    doc.DynOptions.steps[0].SetCount(2);
    doc.DynOptions.steps[0][0] = 0.0;
    doc.DynOptions.steps[0][1] = 3.0;
    TRecordingMonitor monitor;
    {
        TCalcThread thread(monitor, doc, fs::path(HOLLIN_PROGRAM).parent_path().string() + "/");
        thread.Execute();
    }
    const std::vector<std::string> logs = monitor.Logs();
    EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << ::testing::PrintToString(logs);
    EXPECT_TRUE(doc.HasResults());
    const std::vector<double> u = TipDeflections();
    ASSERT_EQ(1u, u.size());
    const double w1 = Omega(Beta1), expected = Participation1 * 3.0 / (w1 * w1);
    EXPECT_NEAR(expected, u[0], 0.03 * expected);
}
} // namespace

namespace {
// A frame of a response is a motion under the loads alone: load variant
// 1's temperatures, which the static run strains the elements by, add no
// stress to the seismic peak's frame.
TEST_F(HollinRun, TheFramesStressesTakeNoTemperatureOfTheLoadVariants)
{
    const auto stresses = [&] {
        std::vector<float> values;
        std::ifstream in(stem + "_STRESS.001", std::ios::binary);
        for (float v; in.read(reinterpret_cast<char*>(&v), 4);)
            values.push_back(v);
        return values;
    };
    WriteModel(10, "DYNOPT,STEP,0,1\n");
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<float> plain = stresses();
    ASSERT_FALSE(plain.empty());
    model->GetMaterial(1)->SetProperty("ALPHA", 1.2e-5f, 0.0f, 0.0f);
    if (model->loadVariants.GetCount() == 0)
        model->loadVariants.Append(new CGridLoadVariant);
    model->GetLoadVariant(1)->loadKinds[3] = 1;
    for (CBaseFE* element : model->elements)
        element->GetOrAddTemperature(1)[1] = 100.0f;
    WriteModel(10, "DYNOPT,STEP,0,1\n");
    ASSERT_NE(std::string::npos, ReadWholeFile(stem + ".vlt").find("100")) << "no temperature written";
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<float> warm = stresses();
    ASSERT_EQ(plain.size(), warm.size());
    float largest = 0.0f;
    for (float v : plain)
        largest = std::max(largest, std::fabs(v));
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(plain[i], warm[i], 1e-5f * largest) << i;
}
} // namespace

namespace {
// The seismic peak's stresses are the modes' own stresses combined, not
// those of the combined displacements (whose every DOF is a positive peak):
// on the first mode alone the cantilever's span bends as the mode does,
// sigma = E (y - c) phi''(x) / phi(L) times the tip's peak, tension on one
// side, compression on the other, both written as peaks.
TEST_F(HollinRun, TheSeismicPeaksStressesAreTheModesOwnCombined)
{
    WriteModel(10, "SEISMOPT,cDir,1\nSEISMOPT,cForm,1\nDYNOPT,STEP,0,3\nDYNOPT,STEP,1000,3\n");
    ASSERT_EQ(1000, RunHollin()) << Log();
    const std::vector<double> tipPeak = TipDeflections();
    ASSERT_EQ(1u, tipPeak.size());
    std::vector<float> s;
    {
        std::ifstream in(stem + "_STRESS.001", std::ios::binary);
        for (float v; in.read(reinterpret_cast<char*>(&v), 4);)
            s.push_back(v);
    }
    const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
    ASSERT_GT(elements, 0u);
    ASSERT_EQ(0u, s.size() % (elements * 9));
    const std::size_t points = s.size() / (elements * 9);
    const double beta = Beta1 / Length;
    const double sigma = (std::cosh(Beta1) + std::cos(Beta1)) / (std::sinh(Beta1) + std::sin(Beta1));
    const auto curvature = [&](double x) {
        return beta * beta *
               (std::cosh(beta * x) + std::cos(beta * x) - sigma * (std::sinh(beta * x) + std::sin(beta * x))) / 2.0;
    };
    int checked = 0;
    for (std::size_t e = 0; e < elements; ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(static_cast<int>(e) + 1));
        const CVector3D c = element.NaturalToGlobal(CVector3D(0, 0, 0));
        if (c.x < 0.3 * Length || c.x > 0.7 * Length)
            continue;
        const double fibre = SteelE * 0.5 * Thin * std::fabs(curvature(c.x)) * tipPeak[0];
        for (std::size_t k = 0; k < points; ++k) {
            const float* v = &s[(e * points + k) * 9];
            const CVector3D p = element.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
            const double expected = SteelE * std::fabs(p.y - 0.5 * Thin) * std::fabs(curvature(p.x)) * tipPeak[0];
            EXPECT_NEAR(expected, v[3], 0.05 * fibre) << e << " " << k;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
} // namespace
