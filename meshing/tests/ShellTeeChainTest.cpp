// The welded tee's quarter shell model of the symmetric variant solved on
// the FE chain under its unit pressure with the end caps' stresses: away
// from the junction the run carries the mean hoop stress p ri / T through
// its wall and the branch p ri / t.
#include <algorithm>
#include <cmath>

#include "ChainFixture.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"

namespace {
using namespace chain;

class ShellTeeChain : public ChainTest {
protected:
    TOrvTroinik tee;
};
} // namespace

TEST_F(ShellTeeChain, RunAndBranchCarryTheHoopStressOfThePressure)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 1, tee.ShellSection = 1, tee.EndMode = 0;
    tee.Document = &doc;
    CGridModel* built = BuildShellTeeSymmetryModel(tee, 0, nullptr);
    ASSERT_NE(nullptr, built);
    CGridModel* empty = model;
    ASSERT_TRUE(doc.TakeOutModel(empty));
    delete empty;
    doc.AddModel(built);
    model = built;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const std::size_t elements = static_cast<std::size_t>(model->elements.GetCount());
    const std::size_t variants = static_cast<std::size_t>(model->loadVariants.GetCount());
    ASSERT_GT(values.size(), 0u);
    ASSERT_EQ(0u, values.size() % (variants * elements * 9));
    const std::size_t points = values.size() / (variants * elements * 9);

    const double R = 0.1625, T = 0.013, r = 0.1095, t = 0.007;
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
        double h = 0.0;
        for (std::size_t k = 0; k < points; ++k) {
            const float* v = &values[((static_cast<std::size_t>(e) - 1) * points + k) * 9];
            const CVector3D x = element.NaturalToGlobal(CVector3D(v[0], v[1], v[2]));
            // Stresses in the order xx, yy, zz, xy, xz, yz.
            if (run) {
                const double rho = std::hypot(x.x, x.y), co = x.x / rho, si = x.y / rho;
                h += v[3] * si * si + v[4] * co * co - 2.0 * v[6] * si * co;
            } else {
                const double rho = std::hypot(x.x, x.z), co = x.x / rho, si = x.z / rho;
                h += v[3] * si * si + v[5] * co * co - 2.0 * v[7] * si * co;
            }
        }
        h /= points;
        if (run) {
            ++runSeen;
            runWorst = std::max(runWorst, std::fabs(h - (R - T) / T) / ((R - T) / T));
        } else {
            ++branchSeen;
            branchMean += h;
        }
    }
    // The branch ovalises under the run's pull over its whole length; the
    // mean round the quarter is what the pressure alone sets.
    const double branchWorst = std::fabs(branchMean / branchSeen - (r - t) / t) / ((r - t) / t);
    EXPECT_GT(runSeen, 0);
    EXPECT_GT(branchSeen, 0);
    EXPECT_LT(runWorst, 0.02);
    EXPECT_LT(branchWorst, 0.02);
}
