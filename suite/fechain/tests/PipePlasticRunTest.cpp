// The straight-pipe fitting's elastic-plastic runs through the calculation
// thread on the chain's programs: a closed thick pipe a = 100, b = 200 mm
// under internal pressure, elastic-perfectly plastic, against the closed
// forms of first yield, the plastic front, the residual stress of an
// autofrettage and the limit pressure.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "FittingRunFixture.h"
#include "IPFE.h"
#include "OrvPipe.h"

namespace {
using namespace chain;

class PipePlasticRun : public FittingRun<TOrvPipe> {
protected:
    static constexpr double kA = 0.1, kB = 0.2, kYield = 250.0;
    static double K() { return kYield / std::sqrt(3.0); }
    // Closed ends keep the axial stress the mean of the other two, so the
    // Mises stress at the bore is sqrt(3) p b^2 / (b^2 - a^2).
    static double FirstYield() { return K() * (1.0 - kA * kA / (kB * kB)); }
    static double FrontPressure(double c) { return K() * (2.0 * std::log(c / kA) + 1.0 - c * c / (kB * kB)); }

    void SetUp() override
    {
        FittingRun::SetUp();
        pipe.OuterDiameter = static_cast<float>(2.0 * kB);
        pipe.WallThickness = static_cast<float>(kB - kA);
        pipe.AutoMesh = 0;
        pipe.CircumferentialDivisions = 2;
        pipe.WallLayers = 6;
        pipe.ModelForm = 2;
        pipe.WallMaterial.diagramKind = kDiagramBiso;
        pipe.WallMaterial.diagramValue1 = static_cast<float>(kYield);
        pipe.WallMaterial.diagramValue2 = 0.0f;
    }
    void SetKind(int kind, int steps, double pressure)
    {
        pipe.CalcOptions.kind = kind;
        doc.CalcOptions.kind = kind;
        doc.CalcOptions.LOADSTEP = steps;
        doc.CalcOptions.outresMode = 1;
        pipe.ModelLoad.Pressure = static_cast<float>(pressure);
        ASSERT_TRUE(pipe.RebuildModels());
    }
    struct TPipePoint {
        CVector3D x;
        float v[6];
    };
    // Per written step, the result points of an element file.
    std::vector<std::vector<TPipePoint>> Blocks(const std::string& kind) const
    {
        const CGridModel& built = *pipe.GetModels().front();
        const int points = built.GetElementType(1)->pointCount;
        const std::size_t block = static_cast<std::size_t>(built.elements.GetCount() * points * 9);
        const std::vector<float> all = ReadFloats(stem + "_" + kind + ".001");
        std::vector<std::vector<TPipePoint>> steps;
        if (block == 0 || all.size() % block != 0)
            return steps;
        for (std::size_t at = 0; at < all.size(); at += block) {
            std::vector<TPipePoint> step;
            for (int e = 0; e < built.elements.GetCount(); ++e) {
                const auto& element = static_cast<const CIPFE&>(*built.GetElement(e + 1));
                for (int p = 0; p < points; ++p) {
                    const float* r = &all[at + static_cast<std::size_t>((e * points + p) * 9)];
                    TPipePoint point{element.NaturalToGlobal(CVector3D(r[0], r[1], r[2])), {}};
                    std::copy(r + 3, r + 9, point.v);
                    step.push_back(point);
                }
            }
            steps.push_back(step);
        }
        return steps;
    }
    // Mid-length, clear of both ends' disturbance.
    static bool MidLength(const TPipePoint& p) { return p.x.z > 0.3f && p.x.z < 0.5f; }
    // Per written step, the radii of the mid-length points that flowed.
    std::vector<std::vector<double>> PlasticRadii() const
    {
        std::vector<std::vector<double>> steps;
        for (const std::vector<TPipePoint>& block : Blocks("pstrain")) {
            std::vector<double> radii;
            for (const TPipePoint& p : block) {
                double largest = 0.0;
                for (float v : p.v)
                    largest = std::max(largest, std::fabs(double(v)));
                if (largest > 1e-9 && MidLength(p))
                    radii.push_back(std::hypot(p.x.x, p.x.y));
            }
            steps.push_back(radii);
        }
        return steps;
    }

    TOrvPipe& pipe = fitting;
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

TEST_F(PipePlasticRun, AutofrettageLeavesTheClosedFormResidualHoopStress)
{
    // The raised pressure takes the front to 150 mm; the working pressure
    // is nil, so the second phase shows the residual stresses alone.
    const double raised = FrontPressure(0.15);
    pipe.WallLayers = 4;
    pipe.Pa = static_cast<float>(raised);
    SetKind(AnalysisAutofrettage, 6, 0.0);
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    EXPECT_EQ(3, doc.AutofrettageStage);
    EXPECT_FLOAT_EQ(0.0f, pipe.ModelLoad.Pressure);
    EXPECT_TRUE(doc.HasResults());
    const std::vector<std::vector<TPipePoint>> stresses = Blocks("STRESS");
    ASSERT_EQ(1u, stresses.size());
    const double k = K(), f = kA * kA / (kB * kB - kA * kA);
    const auto residualHoop = [&](double r) {
        return -raised + 2.0 * k * std::log(r / kA) + 2.0 * k - raised * f * (1.0 + kB * kB / (r * r));
    };
    const double atBore = residualHoop(kA);
    ASSERT_LT(atBore, -0.2 * kYield);
    int near = 0;
    for (const TPipePoint& p : stresses.front()) {
        const double r = std::hypot(p.x.x, p.x.y);
        if (!MidLength(p) || r > kA + 0.2 * (kB - kA))
            continue;
        ++near;
        const double c = p.x.x / r, s = p.x.y / r;
        const double hoop = p.v[0] * s * s + p.v[1] * c * c - 2.0 * p.v[3] * s * c;
        EXPECT_NEAR(residualHoop(r), hoop, 0.03 * std::fabs(atBore)) << r;
    }
    EXPECT_GT(near, 0);
}

// The far end carries the closed end's force as a uniform axial stress
// p a^2 / (b^2 - a^2), where a long pipe's own axial stress would be the
// mean of the other two: that section flows through first. Its limit is
// the largest pressure for which the section under that axial stress holds
// a yield-admissible field (dsr/dr = (sh - sr) / r, the hoop stress as far
// as the Mises condition allows), a little below the long pipe's
// (2/sqrt 3) sy ln(b/a).
double EndSectionLimit(double a, double b, double yield)
{
    const auto bore = [&](double p) {
        const double axial = p * a * a / (b * b - a * a);
        constexpr int n = 20000;
        const double h = (b - a) / n;
        double sr = -p;
        for (int i = 0; i < n; ++i) {
            const double r = a + (i + 0.5) * h, s = sr - axial;
            // 3/4 d^2 + (sr + d/2 - axial)^2 = yield^2, the larger root.
            const double disc = 4.0 * yield * yield - 3.0 * s * s;
            if (disc < 0.0)
                return -1.0;
            sr += h * (-s + std::sqrt(disc)) / 2.0 / r;
        }
        return sr; // the radial stress it leaves at the outer face
    };
    double low = 0.0, high = 2.0 * yield;
    for (int i = 0; i < 60; ++i)
        (bore(0.5 * (low + high)) >= 0.0 ? low : high) = 0.5 * (low + high);
    return low;
}

TEST_F(PipePlasticRun, TheLimitLoadIsThatOfTheLoadedEnd)
{
    // Half the long pipe's collapse pressure given, raised in quarters.
    const double collapse = 2.0 * K() * std::log(kB / kA);
    const double endLimit = EndSectionLimit(kA, kB, kYield);
    ASSERT_LT(endLimit, 0.98 * collapse);
    pipe.WallLayers = 3;
    SetKind(AnalysisLimitLoad, 4, 0.5 * collapse);
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    std::ifstream in(stem + "_limitload.txt");
    int count = 0;
    ASSERT_TRUE(in >> count) << Log();
    double q = 0.0, rest[4];
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(in >> q >> rest[0] >> rest[1] >> rest[2] >> rest[3]);
    const double limit = 0.5 * collapse * q;
    EXPECT_NEAR(endLimit, limit, 0.02 * endLimit) << testing::PrintToString(logs);
    EXPECT_LT(limit, collapse);
    // The results are the limit state's alone, and its flow gathers at the
    // loaded end.
    ASSERT_TRUE(doc.ReadResultSteps());
    ASSERT_EQ(1u, doc.LoadParameters.size());
    EXPECT_NEAR(q, doc.LoadParameters.back(), 1e-6 * q);
    const std::vector<std::vector<TPipePoint>> strains = Blocks("pstrain");
    ASSERT_EQ(1u, strains.size());
    double largest = 0.0, at = 0.0, length = 0.0;
    for (const TPipePoint& p : strains.front()) {
        length = std::max(length, double(p.x.z));
        const double e = std::hypot(std::hypot(p.v[0], p.v[1]), p.v[2]);
        if (e > largest) {
            largest = e;
            at = p.x.z;
        }
    }
    EXPECT_GT(at, 0.9 * length);
}

} // namespace
