// A pipe's superelement matrix taken back into the pipeline: the tube of
// solids condensed onto its end centres by Gorrick, read as the matrices of
// a superelement between two nodes, stands for the straight pipe it
// replaces in Tesvik's static run.
#include <cstdlib>
#include <string>

#include "GridDoc.h"
#include "MSE.h"
#include "Power.h"
#include "ProgramRun.h"
#include "SolidTube.h"
#include "TesvikChain.h"

namespace {
using namespace chain;

class PipelineSuperelement : public TesvikChain {
protected:
    // The matrix file of the tube of the pipe's size (m, kN/m^2).
    std::string FormMatrix(const TPipeSize& size, double length)
    {
        // The chain's programs run without the leak check, as in the chain
        // fixture: OpenMPI and PETSc leave memory of plugins they unloaded.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        TGridDoc grid;
        const std::string stem = (Dir / "tube").string();
        grid.PathStem = stem;
        CGridModel* model = grid.AddModel();
        TSolidTube tube{size.D / 2000.0, size.S / 1000.0, length, 16, 12, size.E * 1000.0f, size.Nu};
        EXPECT_EQ(2u, BuildSolidTube(*model, tube).size());
        EXPECT_TRUE(grid.WriteModelTables(stem + ".dat", model));
        const std::string q = "\"" + stem + "\"";
        const std::string programs = std::string("cd '") + Dir.string() + "' && '" + KESTRUNE_FECHAIN_PROGRAMS + "/";
        EXPECT_EQ(1000, RunProgramLine(programs + "Bramdel' " + q + " " + q.substr(0, q.size() - 1) +
                                       ".dat\" 66 < /dev/null >> fe.log 2>&1"));
        EXPECT_EQ(1000, RunProgramLine(programs + "Gorrick' -prjname " + q + " -datname " + q.substr(0, q.size() - 1) +
                                       ".dat\" -feature 66 -method veltor < /dev/null >> fe.log 2>&1"))
            << ReadWholeFile(Dir / "fe.log");
        return stem + "_MSE.txt";
    }
};

TEST_F(PipelineSuperelement, TheImportedMatrixMovesThePipelineAsThePipeItReplaces)
{
    const TPipeSize size; // 219 x 8
    const double length = 1.0;
    const std::string file = FormMatrix(size, length);
    // Node 1 anchored, the superelement between nodes 2 and 3, a leg across
    // to node 4 loaded at its end.
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {0, 0, 2000}}, size);
    AddRun(Pipeline, 3, 3, 4, {{0, 0, 3000}, {1500, 0, 3000}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    auto& force = Pipeline.GetOrCreateNode(4)->GetOrCreatePower()->Values.At(0).Values;
    force[0] = 3.0f;
    force[1] = 5.0f;
    force[2] = -4.0f;
    auto* mse = new TMSE();
    mse->SetPipeline(&Pipeline);
    mse->Nodes = {TMSENode{2, 0.0f, 0.0f, 2000.0f}, TMSENode{3, 0.0f, 0.0f, 3000.0f}};
    ASSERT_TRUE(mse->ReadMatrixFile(file.c_str()));
    Pipeline.UMSEList.Append(mse);
    ASSERT_EQ(Run(), 1000 & 0xFF) << Output;
    const std::vector<float> withMatrix = Displacements(1);

    // The plain pipeline: the pipe itself between nodes 2 and 3.
    Pipeline.UMSEList.Remove(mse);
    delete mse;
    AddRun(Pipeline, 2, 2, 3, {{0, 0, 2000}, {0, 0, 3000}}, size);
    ASSERT_EQ(Run(), 1000 & 0xFF) << Output;
    const std::vector<float> plain = Displacements(1);
    ASSERT_GE(plain.size(), withMatrix.size());
    ASSERT_FALSE(withMatrix.empty());
    // Translations and turns each against the largest of their kind.
    double largest[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < withMatrix.size(); ++i)
        largest[i % 6 / 3] = std::max(largest[i % 6 / 3], std::fabs(static_cast<double>(plain[i])));
    ASSERT_GT(largest[0], 0.0);
    ASSERT_GT(largest[1], 0.0);
    for (std::size_t i = 0; i < withMatrix.size(); ++i)
        EXPECT_NEAR(plain[i], withMatrix[i], 0.02 * largest[i % 6 / 3]) << "value " << i;
}

TEST_F(PipelineSuperelement, AMatrixOnANodeOutsideTheSchemeIsRefused)
{
    const TPipeSize size;
    AddRun(Pipeline, 1, 1, 2, {{0, 0, 0}, {0, 0, 2000}}, size);
    Pipeline.GetOrCreateNode(1)->GetOrCreateMertvOpor();
    auto* mse = new TMSE();
    mse->SetPipeline(&Pipeline);
    mse->Nodes = {TMSENode{2, 0.0f, 0.0f, 0.0f}, TMSENode{7, 0.0f, 0.0f, 0.0f}};
    mse->Matrices.push_back(std::make_unique<TMSEMatrix>(MSEStiffness, 12, 1));
    Pipeline.UMSEList.Append(mse);
    EXPECT_NE(Run(), 1000 & 0xFF);
    EXPECT_NE(std::string::npos, Output.find("отсутствует в схеме")) << Output;
}
} // namespace
