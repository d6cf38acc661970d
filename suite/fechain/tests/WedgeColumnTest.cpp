// A column of 6-node wedges in tension, solved by the document's static run
// and read back as the FE view reads its stresses: every result point of
// every wedge holds sigma_z = F / A and nothing else, at the place the
// element's own points give.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "CalcThread.h"
#include "ChainFixture.h"
#include "RecordingMonitor.h"
#include "Show.h"
#include "ShowSE.h"
#include "SolverFolder.h"

namespace {
using namespace chain;

constexpr float kE = 2.0e11f, kNu = 0.3f, kForce = 3.0e5f;
constexpr int kStorey = 3;

class WedgeColumn : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(kE, kNu);
        // The wedge former's element type.
        type = new CElementType(6336, model);
        type->SetOptions(3, 3, 0);
        model->AddElementType(type);
        // A unit square column; corners 0 (0, 0), 1 (1, 0), 2 (1, 1), 3 (0, 1).
        // The top takes the consistent loads of a uniform traction on the two
        // triangles 0-1-2 and 0-2-3: a third at 0 and 2, a sixth at 1 and 3.
        for (int k = 0; k <= kStorey; ++k)
            for (int c = 0; c < 4; ++c) {
                CGridNode* node = model->GetOrCreateNode(0);
                node->SetCoords(static_cast<float>(c == 1 || c == 2), static_cast<float>(c >= 2),
                                static_cast<float>(k));
                node->SetNodeType(three);
                if (k == 0)
                    Fix(node, {2});
                if (k == kStorey)
                    node->GetOrAddForces()->values[2] = kForce * (c % 2 == 0 ? 1.0f / 3.0f : 1.0f / 6.0f);
            }
        Fix(model->GetNode(1), {0, 1});
        Fix(model->GetNode(2), {1});
        // Natural (1, 0), (0, 1), (0, 0) of each triangle on these corners.
        constexpr int kTriangles[2][3] = {{1, 2, 0}, {2, 3, 0}};
        for (int k = 0; k < kStorey; ++k)
            for (const auto& corners : kTriangles) {
                auto* e = new CIPFE_6_5;
                for (int n = 0; n < 6; ++n) {
                    const CVector3D p = e->GetNodeNatural(n);
                    const int c = p.x > 0.5f ? corners[0] : p.y > 0.5f ? corners[1] : corners[2];
                    e->nodeNumbers[static_cast<std::size_t>(n)] = 4 * (k + (p.z > 0 ? 1 : 0)) + c + 1;
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
            }
        ASSERT_TRUE(model->LinkAndNumber());
    }
    void Solve()
    {
        TRecordingMonitor monitor;
        monitor.KeepRunning = true;
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
        thread.Execute();
        const std::vector<std::string> logs = monitor.Logs();
        ASSERT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs);
    }
    CElementType* type = nullptr;
};

TEST_F(WedgeColumn, EveryResultPointReadBackHoldsTheForceOverTheArea)
{
    ASSERT_NO_FATAL_FAILURE(Solve());
    // The elements hold their own point records, as a saved model does.
    for (CBaseFE* element : model->elements)
        element->InitPointResults(CVector3D(0.0f, 0.0f, 1.0f));
    const int points = type->pointCount;
    ASSERT_GT(points, 0);
    EXPECT_EQ(static_cast<std::size_t>(2 * kStorey * points * 9), ReadStressFile().size());

    std::unique_ptr<CShow> show;
    ASSERT_NO_THROW(show = std::make_unique<CShow>(&doc));
    ASSERT_EQ(1u, show->GetList().size());
    CShowSE& se = *show->GetList()[0];
    const std::string name = doc.GetResultFileName("stress", 1);
    std::FILE* file = TSolverFolder(name).Open(name, "rb");
    ASSERT_NE(nullptr, file) << name;
    const bool read = se.ReadElementResults(file, 0, 0);
    std::fclose(file);
    ASSERT_TRUE(read);

    const double sigma = kForce / 1.0; // the column's section is the unit square
    float xi[64], eta[64], zeta[64], weight[64];
    for (const CShowFE* fe : se.elements) {
        ASSERT_NE(nullptr, fe);
        const CBaseFE& element = *fe->element;
        SCOPED_TRACE("element " + std::to_string(element.GetPosition()));
        ASSERT_EQ(points, fe->pointCount);
        ASSERT_EQ(points, element.GetIntegrationPoints(xi, eta, zeta, weight));
        for (int p = 0; p < points; ++p) {
            const CPointResult& r = fe->points[p];
            EXPECT_NEAR(sigma, r.tensor[2], 1e-5 * sigma) << p;
            for (int c : {0, 1, 3, 4, 5})
                EXPECT_NEAR(0.0, r.tensor[c], 1e-5 * sigma) << p << " " << c;
            // The place written with the values is the element's own point,
            // the one its records keep.
            EXPECT_FLOAT_EQ(xi[p], r.position[0]) << p;
            EXPECT_FLOAT_EQ(eta[p], r.position[1]) << p;
            EXPECT_FLOAT_EQ(zeta[p], r.position[2]) << p;
            EXPECT_FLOAT_EQ(xi[p], element.pointResults[static_cast<std::size_t>(p)].position[0]) << p;
            EXPECT_FLOAT_EQ(zeta[p], element.pointResults[static_cast<std::size_t>(p)].position[2]) << p;
        }
    }
}
} // namespace
