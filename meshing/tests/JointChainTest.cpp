// The solid builder's operations chained as a welded butt joint of two pipes
// uses them: per pipe the wall section at the weld, the ring, a graded run,
// transition layers through the wall and round the ring, a graded run to the
// pipe's length and a one-layer cap; then the weld seam as hex layers
// between the two weld faces. The whole model must be one sound solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "BaseFE.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "SolidMeshBuilder.h"

#include <unistd.h>

namespace {
// Grows the model's tables by what the builder counted and opens them.
void Reserve(CSolidMeshBuilder& b, CGridModel& model)
{
    b.nextNode = model.nodes.GetCount();
    b.nextElement = model.elements.GetCount();
    model.GrowNodeArray(b.nextNode + b.nodeCount);
    model.GrowElementArray(b.nextElement + b.elementCount);
}

void ExpectAllStored(const CSolidMeshBuilder& b, const CGridModel& model)
{
    EXPECT_EQ(model.nodes.GetCount(), b.nextNode);
    EXPECT_EQ(model.elements.GetCount(), b.nextElement);
}

struct TPipe {
    float tilt;
    bool direction;
    bool inverted;
    std::int32_t material;
    CNodeGrid weldFace, far;
    int transitions = 0;
};

// One pipe of outer radius R, wall s: weld gap g at the root and c at the
// cap, nW weld layers, nT elements through the wall, 4n round the ring,
// grading ratio q, pipe length L from the weld's middle.
void BuildPipe(CSolidMeshBuilder& b, CGridModel& model, TPipe& pipe, float R, float s, float g, float c, int nW,
               int nT, int n, float q, float L)
{
    float es = c / static_cast<float>(nW);
    const float reach = 2.0f * std::max(g, c);
    const float ix[] = {R - s, R - s}, iz[] = {g / 2, reach}, ox[] = {R, R}, oz[] = {c / 2, reach};
    b.BuildWallSection(ix, iz, ox, oz, 2, es, 1.0f, nT);
    // How far the far grid has come from the weld's middle.
    const auto reached = [&] { return std::fabs(pipe.far.At(0, 0)->coords.z); };

    b.nodeCount = b.elementCount = 0;
    b.RevolveRing(nullptr, 4 * n, pipe.material, pipe.weldFace, pipe.far, pipe.tilt, pipe.direction);
    Reserve(b, model);
    b.RevolveRing(&model, 4 * n, pipe.material, pipe.weldFace, pipe.far, pipe.tilt, pipe.direction);
    ExpectAllStored(b, model);

    const auto extrude = [&](int layers, float& h, float ratio, std::int32_t material) {
        b.nodeCount = b.elementCount = 0;
        float scratch = h;
        b.ExtrudeHexLayers(nullptr, pipe.far, layers, scratch, ratio, material, pipe.tilt, pipe.inverted, 0, 0);
        Reserve(b, model);
        b.ExtrudeHexLayers(&model, pipe.far, layers, h, ratio, material, pipe.tilt, pipe.inverted, 0, 0);
        ExpectAllStored(b, model);
        EXPECT_FLOAT_EQ(scratch, h);
    };
    const auto transition = [&](bool rowBits, bool reverse, int kind, int turns) {
        const float before = reached();
        b.nodeCount = b.elementCount = 0;
        b.BuildTransitionLayer(nullptr, pipe.far, 2 * es, pipe.material, pipe.tilt, rowBits, reverse, kind, turns);
        Reserve(b, model);
        b.BuildTransitionLayer(&model, pipe.far, 2 * es, pipe.material, pipe.tilt, rowBits, reverse, kind, turns);
        ExpectAllStored(b, model);
        EXPECT_NEAR(2 * es, std::fabs(pipe.far.At(0, 0)->coords.z) - before, 1e-4f);
        ++pipe.transitions;
    };

    // Graded up to the ring's element length on the outer surface.
    const float cl = static_cast<float>(2.0 * R * 0.25 * 3.141592653589793 / n);
    const int N1 = static_cast<int>(std::log(cl / es) / std::log(q)) + 1;
    extrude(N1, es, q, pipe.material);

    // Halve the elements through the wall while their count allows, then
    // the ones round the ring.
    pipe.far.Transpose();
    for (int v = nT; v % 4 == 0; v /= 2)
        transition(true, pipe.direction, pipe.direction ? 2 : 1, pipe.direction ? 1 : 3);
    pipe.far.Transpose();
    transition(false, !pipe.direction, 0, 0);

    // Graded to the pipe's length, then the cap.
    const float L2 = L - reached();
    const int N2 = static_cast<int>(std::log(((q - 1.0) * L2 + es) / q / es) / std::log(static_cast<double>(q))) + 1;
    const float q2 = SolveGeometricRatio(N2, es, L2);
    ASSERT_GT(q2, 0.0f);
    extrude(N2, es, q2, pipe.material);
    EXPECT_NEAR(L, reached(), 1e-3f);
    extrude(1, es, 1.0f, 3);
    EXPECT_NEAR(L + es, reached(), 1e-3f);
}
} // namespace

TEST(SolidBuilderChain, AWeldedButtJointIsOneSoundSolid)
{
    auto model = std::make_unique<CGridModel>();
    for (int k = 0; k < 3; ++k)
        model->AddMaterial(new CMaterialIso);
    model->AddNodeType(new CNodeType(model.get()));
    model->AddElementType(new CElementType(20846, model.get()));

    const float R = 1.0f, s = 0.2f, g = 0.1f, c = 0.3f, q = 1.3f, L = 12.0f;
    const int nW = 3, nT = 4, n = 2;
    CSolidMeshBuilder b;
    TPipe first{0.0f, true, false, 1, {}, {}}, second{180.0f, false, true, 2, {}, {}};
    for (TPipe* pipe : {&first, &second}) {
        BuildPipe(b, *model, *pipe, R, s, g, c, nW, nT, n, q, L);
        ASSERT_FALSE(HasFatalFailure());
    }
    // 4 through the wall halves once; 8 round the ring halve to 4.
    EXPECT_EQ(2, first.transitions);
    ASSERT_EQ(4 * n + 1, first.far.GetRows());
    ASSERT_EQ(nT + 1, first.far.GetCols());
    EXPECT_EQ(first.far.At(0, 0), first.far.At(4 * n, 0));
    // The two caps lie on either side of the weld.
    EXPECT_GT(first.far.At(2, 2)->coords.z, L);
    EXPECT_LT(second.far.At(2, 2)->coords.z, -L);
    // The weld faces meet row by row across the gap.
    ASSERT_EQ(first.weldFace.GetRows(), second.weldFace.GetRows());
    for (int i = 0; i < first.weldFace.GetRows(); i += 2) {
        const CVector3D a = first.weldFace.At(i, 0)->coords, d = second.weldFace.At(i, 0)->coords;
        EXPECT_NEAR(a.x, d.x, 1e-5f) << i;
        EXPECT_NEAR(a.y, d.y, 1e-5f) << i;
        EXPECT_NEAR(g, a.z - d.z, 1e-5f) << i;
    }

    const int before = static_cast<int>(model->elements.GetCount());
    b.BuildHexLayers(model.get(), second.weldFace, first.weldFace, 0.02f, 0.02f, 0.05f, 0.05f, nW, 3, nullptr);
    // 8 x 4 elements per weld layer.
    EXPECT_EQ(before + nW * 4 * n * nT, model->elements.GetCount());

    ASSERT_TRUE(model->LinkAndNumber());
    const TMeshReport r = CheckMesh(*model);
    EXPECT_EQ(model->elements.GetCount(), r.elements);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_EQ(0, r.openEdges);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-joint-chain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    double minJ = 0.0;
    std::string log;
    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), minJ, log)) << log;
    EXPECT_GT(minJ, 0.0) << log;
    std::filesystem::remove_all(dir);
}
