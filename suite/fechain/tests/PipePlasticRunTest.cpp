// The straight-pipe fitting's elastic-plastic runs through the calculation
// thread on the chain's programs: a closed thick pipe a = 100, b = 200 mm
// under internal pressure, elastic-perfectly plastic, against the closed
// forms of first yield, the plastic front and the collapse pressure.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "CalcThread.h"
#include "ChainFixture.h"
#include "IPFE.h"
#include "OrvPipe.h"
#include "RecordingMonitor.h"

namespace {
using namespace chain;

class PipePlasticRun : public ChainTest {
protected:
    static constexpr double kA = 0.1, kB = 0.2, kYield = 250.0;
    static double K() { return kYield / std::sqrt(3.0); }
    // Closed ends keep the axial stress the mean of the other two, so the
    // Mises stress at the bore is sqrt(3) p b^2 / (b^2 - a^2).
    static double FirstYield() { return K() * (1.0 - kA * kA / (kB * kB)); }
    static double FrontPressure(double c) { return K() * (2.0 * std::log(c / kA) + 1.0 - c * c / (kB * kB)); }

    void SetUp() override
    {
        ChainTest::SetUp();
        pipe.Document = &doc;
        doc.Fitting = &pipe;
        pipe.OuterDiameter = static_cast<float>(2.0 * kB);
        pipe.WallThickness = static_cast<float>(kB - kA);
        pipe.AutoMesh = 0;
        pipe.RingDivisions = 2;
        pipe.MeshCount = 6;
        pipe.ModelForm = 2;
        pipe.Material1.diagramKind = kDiagramBiso;
        pipe.Material1.diagramValue1 = static_cast<float>(kYield);
        pipe.Material1.diagramValue2 = 0.0f;
    }
    void SetKind(int kind, int steps, double pressure)
    {
        pipe.CalcOptions.kind = kind;
        doc.CalcOptions.kind = kind;
        doc.CalcOptions.LOADSTEP = steps;
        doc.CalcOptions.outresMode = 1;
        pipe.CurrentLoad.Pressure = static_cast<float>(pressure);
        ASSERT_TRUE(pipe.RebuildModels());
    }
    std::vector<std::string> RunThread()
    {
        TRecordingMonitor monitor;
        monitor.KeepRunning = true;
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
        thread.Execute();
        return monitor.Logs();
    }
    static bool Has(const std::vector<std::string>& logs, const char* line)
    {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    std::vector<float> ReadFloats(const std::string& kind) const
    {
        std::vector<float> values;
        std::ifstream in(stem + "_" + kind + ".001", std::ios::binary);
        for (float v; in.read(reinterpret_cast<char*>(&v), 4);)
            values.push_back(v);
        return values;
    }
    // Per written step, the radii of the mid-length integration points that
    // flowed.
    std::vector<std::vector<double>> PlasticRadii() const
    {
        const CGridModel& built = *pipe.GetModels().front();
        const int points = built.GetElementType(1)->pointCount;
        const std::size_t block = static_cast<std::size_t>(built.elements.GetCount() * points * 9);
        const std::vector<float> all = ReadFloats("pstrain");
        std::vector<std::vector<double>> steps;
        if (block == 0 || all.size() % block != 0)
            return steps;
        for (std::size_t at = 0; at < all.size(); at += block) {
            std::vector<double> radii;
            for (int e = 0; e < built.elements.GetCount(); ++e) {
                const auto& element = static_cast<const CIPFE&>(*built.GetElement(e + 1));
                for (int p = 0; p < points; ++p) {
                    const float* r = &all[at + static_cast<std::size_t>((e * points + p) * 9)];
                    double largest = 0.0;
                    for (int k = 3; k < 9; ++k)
                        largest = std::max(largest, std::fabs(double(r[k])));
                    const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                    // Mid-length, clear of both ends' disturbance.
                    if (largest > 1e-9 && x.z > 0.3f && x.z < 0.5f)
                        radii.push_back(std::hypot(x.x, x.y));
                }
            }
            steps.push_back(radii);
        }
        return steps;
    }

    TOrvPipe pipe;
};

TEST_F(PipePlasticRun, ThePlasticRunYieldsAtTheClosedFormPressureAndTheFrontFollows)
{
    // Twelve steps to the pressure that takes the front to 150 mm: the
    // seventh stays under first yield, the eighth is over it.
    const double pressure = FrontPressure(0.15);
    SetKind(AnalysisPlastic, 12, pressure);
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    EXPECT_TRUE(Has(logs, "Расчет НДС трубы"));
    EXPECT_TRUE(doc.HasResults());
    EXPECT_TRUE(doc.HasPlasticStrainResults());
    ASSERT_TRUE(doc.ReadResultSteps());
    ASSERT_EQ(12u, doc.StepNumbers.size());
    EXPECT_NEAR(1.0, doc.LoadParameters.back(), 1e-6);
    const std::vector<std::vector<double>> steps = PlasticRadii();
    ASSERT_EQ(12u, steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const double p = pressure * (s + 1.0) / 12.0;
        SCOPED_TRACE(p / FirstYield());
        if (p < 0.98 * FirstYield()) {
            EXPECT_TRUE(steps[s].empty());
        } else if (p > 1.08 * FirstYield()) {
            EXPECT_FALSE(steps[s].empty());
        }
    }
    // The outermost flowing point stands at the closed-form front.
    const double front = *std::max_element(steps.back().begin(), steps.back().end());
    EXPECT_NEAR(0.15, front, 0.03 * 0.15);
}

} // namespace
