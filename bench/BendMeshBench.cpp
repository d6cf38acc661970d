// The smooth bend's quarter and whole solid models at growing
// circumferential counts and two wall counts, beside the same numbers of
// bare nodes and bricks appended to a model: the time per node must stay
// flat over the sizes and near that of the bare appends.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "OrvElbow.h"

namespace {
void Count(benchmark::State& state, int nodes)
{
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(nodes);
}

void SetUp(TOrvElbow& elbow, const benchmark::State& state)
{
    elbow.ModelForm = 2;
    elbow.AutoMesh = 0;
    elbow.MeshRingCount = static_cast<int>(state.range(0));
    elbow.LayerCount = static_cast<int>(state.range(1));
}

void BM_QuarterSolidBend(benchmark::State& state)
{
    TOrvElbow elbow;
    SetUp(elbow, state);
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(elbow.BuildQuarterSolidBend(0, nullptr));
        nodes = model->nodes.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    Count(state, nodes);
}

void BM_FullSolidBend(benchmark::State& state)
{
    TOrvElbow elbow;
    SetUp(elbow, state);
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(elbow.BuildFullSolidBend(0, nullptr));
        nodes = model->nodes.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    Count(state, nodes);
}

// As many nodes and bricks as the whole bend of the same counts, each brick
// on twenty consecutive nodes.
void BM_BareNodesAndBricks(benchmark::State& state)
{
    TOrvElbow elbow;
    SetUp(elbow, state);
    std::unique_ptr<CGridModel> sized(elbow.BuildFullSolidBend(0, nullptr));
    const int nodeCount = sized->nodes.GetCount(), brickCount = sized->elements.GetCount();
    sized.reset();
    for (auto _ : state) {
        CGridModel model;
        for (int n = 0; n < nodeCount; ++n) {
            auto* node = new CGridNode(nullptr);
            model.AddNode(node);
            node->SetCoords(static_cast<float>(n), 0.0f, 0.0f);
        }
        for (int e = 0; e < brickCount; ++e) {
            auto* brick = new CIPFE_20_6();
            for (int k = 0; k < 20; ++k)
                brick->nodeNumbers[static_cast<std::size_t>(k)] = 1 + (e + k) % nodeCount;
            model.AddElement(brick);
        }
        benchmark::DoNotOptimize(model.nodes.GetCount());
    }
    Count(state, nodeCount);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (const int m : {3, 6})
        for (const int n : {16, 32, 64})
            b->Args({n, m});
    b->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(BM_QuarterSolidBend)->Apply(Sizes);
BENCHMARK(BM_FullSolidBend)->Apply(Sizes);
BENCHMARK(BM_BareNodesAndBricks)->Apply(Sizes);
