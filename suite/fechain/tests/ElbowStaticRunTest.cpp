// The solid elbow's static run through the calculation thread on the
// chain's programs: its three quarter models written, solved and read, the
// symmetric variant's tangent pipe against the closed forms of a closed
// pipe under its unit pressure.
#include <algorithm>
#include <cmath>

#include "BendStressCheck.h"
#include "FittingRunFixture.h"
#include "ElementType.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "OrvElbow.h"

namespace {
using namespace chain;

class ElbowStaticRun : public FittingRun<TOrvElbow> {
protected:
    TOrvElbow& elbow = fitting;
};

TEST_F(ElbowStaticRun, TheThreeQuarterModelsSolveAndTheTangentPipeMeetsLame)
{
    elbow.ModelForm = 2;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = 8;
    elbow.P584 = 0;
    ASSERT_TRUE(elbow.RebuildModels());
    ASSERT_EQ(3u, elbow.GetModels().size());
    ShareModels();

    // The text model reads back the same mesh.
    const std::string text = (folder / "ss.txt").string();
    ASSERT_TRUE(model->WriteTextModel(text));
    CGridModel read(&doc);
    ASSERT_TRUE(read.ReadTextFile(text, (folder / "ss.lst").string()));
    ASSERT_EQ(model->nodes.GetCount(), read.nodes.GetCount());
    ASSERT_EQ(model->elements.GetCount(), read.elements.GetCount());
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CVector3D a = model->GetNode(n)->coords, b = read.GetNode(n)->coords;
        ASSERT_NEAR(0.0, (a - b).Length(), 1e-6) << n;
    }
    // The program's reader takes the mesh and the held DOFs; the loads are
    // the chain's to read, which the run below shows.
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        ASSERT_EQ(model->GetElement(e)->nodeNumbers, read.GetElement(e)->nodeNumbers) << e;
    int held = 0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CGridNode* a = model->GetNode(n);
        const CGridNode* b = read.GetNode(n);
        ASSERT_EQ(a->constraints != nullptr, b->constraints != nullptr) << n;
        if (a->constraints == nullptr)
            continue;
        ++held;
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(a->constraints->values[d], b->constraints->values[d]) << n;
    }
    EXPECT_GT(held, 0);
    EXPECT_EQ(model->materials.GetCount(), read.materials.GetCount());
    EXPECT_EQ(model->elementTypes.GetAt(0)->code, read.elementTypes.GetAt(0)->code);

    doc.CalcOptions.kind = AnalysisElastic;
    const std::vector<std::string> logs = RunThread();
    ASSERT_TRUE(Has(logs, "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs) << Log();
    for (const char* suffix : {"_ss", "_as", "_aa"})
        EXPECT_TRUE(fs::exists(stem + suffix + "_STRESS.001")) << suffix;
    int seen = 0;
    const auto [axial, hoop] = BendTangentErrors(*model, ReadFloats(stem + "_ss_STRESS.001"), 0.4,
                                                 3.141592653589793 / 4.0, 0.1365, 0.007, 0.22, 0.33, seen);
    EXPECT_GT(seen, 0);
    EXPECT_LT(axial, 0.02);
    EXPECT_LT(hoop, 0.02);
}
} // namespace
