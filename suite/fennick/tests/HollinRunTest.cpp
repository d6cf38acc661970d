// Hollin on a steel cantilever of 20-node hexahedra (1 m, 50 x 80 mm,
// clamped at x = 0), the load across its thin side at the free end, through
// the text model file as the dynamics run writes it: the steady harmonic
// amplitude, the response-spectrum peak and the peak under a step load
// against the closed forms of the Euler-Bernoulli cantilever's modes.
#include <numbers>

#include "ModalRunFixture.h"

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
