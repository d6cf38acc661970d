// The FE document's superelement matrix analysis through the calculation
// thread: a slender cantilever of 20-node hexahedra whose two end faces are
// its external nodes. The matrix file's stiffness, held at the root and
// loaded at the tip, must bend the tip as the full model does (a
// condensation is exact, never softer) and as the Timoshenko beam.
#include <algorithm>
#include <cmath>

#include "CalcThread.h"
#include "ChainFixture.h"
#include "DenseNumerics.h"
#include "HexBlock.h"
#include "MSE.h"
#include "RecordingMonitor.h"

namespace {
using namespace chain;

// N and mm: 1000 x 50 x 50 in 20 x 2 x 2 cells.
constexpr double kE = 2.0e5, kNu = 0.3, kLength = 1000.0, kSide = 50.0, kLoad = 4800.0;

class DocumentMatrix : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(static_cast<float>(kE), static_cast<float>(kNu));
        auto* type = new CElementType(20840, model);
        type->SetOptions(333, 3, 0);
        model->AddElementType(type);
        const double size[3] = {kLength, kSide, kSide};
        const int cells[3] = {20, 2, 2};
        block = BuildHexBlock(*model, 0.0, size, cells, three, steel, type);
        model->loadVariants.Append(new CGridLoadVariant);
        for (int face : {0, 40})
            for (const CGridNode* node : block.Face(face)) {
                auto* record = new CExternalNode;
                record->nodeNumber = node->GetPosition();
                model->externalNodes.Append(record);
            }
        ASSERT_TRUE(model->LinkAndNumber());
    }
    // The tip load: down on the five nodes of the end face's middle line.
    static bool Loaded(const std::array<int, 3>& at) { return at[0] == 40 && at[1] == 2; }

    unsigned RunThread(std::vector<std::string>& logs)
    {
        TRecordingMonitor monitor;
        monitor.KeepRunning = true;
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
        thread.Execute();
        logs = monitor.Logs();
        return std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН") != logs.end() ? 1 : 0;
    }

    THexBlock block;
};

// Solves A x = b (n x n, row-major) by core's elimination with row pivoting.
std::vector<double> SolveDense(std::vector<double> A, std::vector<double> b)
{
    SolveLinearSystem(static_cast<int>(b.size()), A.data(), b.data());
    return b;
}

TEST_F(DocumentMatrix, TheCalculationThreadFormsTheMatrixThatBendsTheTipAsTheFullModel)
{
    doc.CalcOptions.kind = AnalysisMatrix;
    doc.CalcOptions.outputForm = 1; // the text route computes no matrix: the run takes the tables
    doc.CalcOptions.matrixFormat = 3; // a Matrix Market dump, which the chain does not write
    std::vector<std::string> logs;
    ASSERT_EQ(1u, RunThread(logs)) << testing::PrintToString(logs);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& line) {
        return line.find("Выгрузка матрицы жёсткости (формат 3) не выполняется") != std::string::npos;
    })) << testing::PrintToString(logs);
    TMSE read;
    ASSERT_TRUE(read.ReadMatrixFile((stem + "_MSE.txt").c_str())) << testing::PrintToString(logs);
    ASSERT_EQ(1u, read.Matrices.size());
    const TMSEMatrix& m = *read.Matrices[0];
    ASSERT_EQ(MSEStiffness, m.Type);
    // The external nodes' order: the root face, then the tip face, three
    // DOFs each.
    std::vector<std::array<int, 3>> order;
    for (int face : {0, 40})
        for (const auto& [at, node] : block.nodes)
            if (at[0] == face)
                order.push_back(at);
    const int n = static_cast<int>(order.size()) * 3;
    ASSERT_EQ(n, m.N);
    const auto S = [&](int i, int j) { return m[TMSEMatrix::TriangleIndex(n, std::min(i, j), std::max(i, j))]; };
    // A rigid shift along Z and a rigid turn about Y cost nothing.
    double largest = 0.0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(S(i, i)));
    for (int i = 0; i < n; ++i) {
        double shift = 0.0, turn = 0.0;
        for (int j = 0; j < n; ++j) {
            const auto& at = order[static_cast<std::size_t>(j / 3)];
            const double x = kLength * at[0] / 40.0, z = kSide * at[2] / 4.0;
            shift += j % 3 == 2 ? S(i, j) : 0.0;
            turn += j % 3 == 0 ? S(i, j) * z : j % 3 == 2 ? -S(i, j) * x : 0.0;
        }
        EXPECT_NEAR(0.0, shift, 1e-6 * largest) << i;
        EXPECT_NEAR(0.0, turn, 1e-6 * largest * kLength) << i;
    }
    // Held at the root: the tip face's block of S against the tip load.
    const int half = n / 2;
    std::vector<double> A(static_cast<std::size_t>(half * half)), F(static_cast<std::size_t>(half), 0.0);
    for (int i = 0; i < half; ++i)
        for (int j = 0; j < half; ++j)
            A[static_cast<std::size_t>(i * half + j)] = S(half + i, half + j);
    int centre = -1;
    for (int k = 0; k < half / 3; ++k) {
        const auto& at = order[static_cast<std::size_t>(half / 3 + k)];
        if (Loaded(at))
            F[static_cast<std::size_t>(3 * k + 2)] = -kLoad / 5.0;
        if (at[1] == 2 && at[2] == 2)
            centre = 3 * k + 2;
    }
    ASSERT_GE(centre, 0);
    const double condensed = SolveDense(A, F)[static_cast<std::size_t>(centre)];

    // The full model, held and loaded alike, through the tables.
    for (const auto& [at, node] : block.nodes) {
        if (at[0] == 0)
            Fix(node, {0, 1, 2});
        if (Loaded(at))
            node->GetOrAddForces()->values[2] = static_cast<float>(-kLoad / 5.0);
    }
    model->externalNodes.DeleteItems();
    ASSERT_TRUE(model->LinkAndNumber());
    doc.CalcOptions.kind = AnalysisElastic;
    doc.CalcOptions.outputForm = 0;
    doc.CalcOptions.matrixFormat = 0;
    ASSERT_EQ(1u, RunThread(logs)) << testing::PrintToString(logs);
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    const double full = u[static_cast<std::size_t>(block.At(40, 2, 2)->GetPosition() - 1)].v[2];
    EXPECT_NEAR(full, condensed, 5e-4 * std::fabs(full));
    RecordProperty("full", std::to_string(full));
    RecordProperty("condensed", std::to_string(condensed));
    // Timoshenko with Cowper's shear factor of a rectangle.
    const double I = std::pow(kSide, 4) / 12.0, A0 = kSide * kSide, G = kE / (2.0 * (1.0 + kNu));
    const double kappa = 10.0 * (1.0 + kNu) / (12.0 + 11.0 * kNu);
    const double beam = -(kLoad * std::pow(kLength, 3) / (3.0 * kE * I) + kLoad * kLength / (kappa * G * A0));
    EXPECT_NEAR(beam, condensed, 0.01 * std::fabs(beam));
}

// A matrix analysis of a model without external nodes is refused before
// any program starts, and the run does not end as done.
TEST_F(DocumentMatrix, WithoutExternalNodesTheMatrixRunIsRefusedBeforeItStarts)
{
    model->externalNodes.DeleteItems();
    doc.CalcOptions.kind = AnalysisMatrix;
    EXPECT_NE("", doc.RunRefusal());
    std::vector<std::string> logs;
    EXPECT_EQ(0u, RunThread(logs));
    EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(),
                                    "Ошибка: Матрица суперэлемента не формируется: у модели нет внешних узлов"))
        << testing::PrintToString(logs);
    EXPECT_FALSE(fs::exists(stem + ".dat"));
}
} // namespace
