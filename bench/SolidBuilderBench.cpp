// The solid mesh builder's block operations on rings of growing row counts
// through a wall of 5 columns in 8 layers: the time per node made must stay
// flat from the smallest ring to the largest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshBench.h"
#include "NodeType.h"
#include "SolidMeshBuilder.h"

namespace {
// Times two block operations of the solid mesh builder between a pair of closed node rings. For
// each pass the measuring helper makes a fresh model with its types, lays two rings into it one
// unit apart along the chosen axis, and hands them with a new builder to the operation. Only the
// operation is meant to be timed, so setup and the model's removal run with the clock paused. The
// builder's node count from the last pass then gives the time per node.
constexpr int Columns = 5;
constexpr int Layers = 8;

std::unique_ptr<CGridModel> NewModel()
{
    auto model = std::make_unique<CGridModel>();
    model->AddMaterial(new CMaterialIso);
    // Must be in place before a ring is laid, because the ring's nodes look up node type 1 of this
    // model.
    model->AddNodeType(new CNodeType(model.get()));
    model->AddElementType(new CElementType(20846, model.get()));
    return model;
}

// A closed ring of rows x Columns nodes (serendipity layout) in the plane
// at `level` along the axis (2: z, 1: y).
CNodeGrid Ring(CGridModel& model, int rows, float level, int axis)
{
    CNodeGrid grid(rows, Columns);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < Columns; ++j) {
            // Positions odd in both directions get no node. A ring of 33 rows thus makes 16 * 5 +
            // 16 * 3 = 128 nodes.
            if (i % 2 != 0 && j % 2 != 0)
                continue;
            // The last row reuses the nodes of row 0, which closes the ring without doubled nodes
            // at the seam. The row count must be odd, so that this row has the full layout of an
            // even one.
            if (i == rows - 1) {
                grid.At(i, j) = grid.At(0, j);
                continue;
            }
            // The divisor is rows - 1 because the last row repeats the first: with 33 rows, row 8
            // lies at a quarter turn.
            const double a = 2.0 * 3.141592653589793 * i / (rows - 1);
            // The radius runs from 1.0 in the first column to 1.1 in the last; column 2 lies at
            // 1.05.
            const double r = 1.0 + 0.1 * j / (Columns - 1);
            const float u = static_cast<float>(r * std::cos(a)), v = static_cast<float>(r * std::sin(a));
            auto* node = new CGridNode(&model);
            // The minus sign in the other branch makes it a rotation of the z layout about x, not
            // a mirror image, so the ring keeps its handedness.
            if (axis == 2)
                node->SetCoords(u, v, level);
            else
                node->SetCoords(u, level, -v);
            node->SetNodeType(model.GetNodeType(1));
            model.AddNode(node);
            grid.At(i, j) = node;
        }
    return grid;
}

template <class Operation>
void Measure(benchmark::State& state, int axis, Operation&& run)
{
    const int rows = static_cast<int>(state.range(0));
    int made = 0;
    for (auto _ : state) {
        // The operation adds to the model, so reusing one would let it grow from pass to pass.
        state.PauseTiming();
        std::unique_ptr<CGridModel> model = NewModel();
        CNodeGrid A = Ring(*model, rows, 0.0f, axis), B = Ring(*model, rows, 1.0f, axis);
        CSolidMeshBuilder builder;
        state.ResumeTiming();
        run(builder, *model, A, B);
        made = builder.nodeCount;
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    ReportPerNode(state, made);
}

void BM_BuildHexLayers(benchmark::State& state)
{
    Measure(state, 2, [](CSolidMeshBuilder& b, CGridModel& model, const CNodeGrid& A, const CNodeGrid& B) {
        b.BuildHexLayers(&model, A, B, 0.01f, 0.02f, 0.01f, 0.0f, Layers, 1, nullptr);
    });
}

void BM_FillBetweenGrids(benchmark::State& state)
{
    // Axis 1 puts the rings in planes of constant y, which agrees with the direction vector passed
    // below.
    Measure(state, 1, [](CSolidMeshBuilder& b, CGridModel& model, const CNodeGrid& A, const CNodeGrid& B) {
        float s0 = 0.05f, sL = 0.05f;
        const CVector3D y(0.0f, 1.0f, 0.0f);
        b.FillBetweenGrids(&model, A, B, 2, &s0, &sL, Layers, 1, 1, 0.1f, 0.05f, 2, &y, 2);
    });
}
} // namespace

// The row counts are powers of two plus one, so all are odd as the ring closure needs.
BENCHMARK(BM_BuildHexLayers)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
    ->ArgsProduct({{33, 65, 129, 257, 513}});
BENCHMARK(BM_FillBetweenGrids)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->ArgsProduct({{33, 65, 129, 257, 513}});
