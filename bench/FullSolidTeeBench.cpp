// The whole solid tee, welded at 12, 24 and 48 elements per quarter and
// forged at 12 and 24, beside as many bare nodes and bricks appended to a
// model: the time per node must stay flat over the sizes and near that of
// the bare appends.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "OrvTroinik.h"

namespace {
void Count(benchmark::State& state, int nodes)
{
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// range(0) the quarter count, range(1) the construction (0 welded, 2 forged).
void SetUp(TOrvTroinik& tee, const benchmark::State& state)
{
    tee.TeeType = static_cast<int>(state.range(1));
    tee.ModelForm = 2;
    tee.AutoMesh = 0;
    tee.CircumferentialDivisions = static_cast<int>(state.range(0));
}

void BM_FullSolidTee(benchmark::State& state)
{
    TOrvTroinik tee;
    SetUp(tee, state);
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(tee.BuildSolidModel(nullptr));
        nodes = model->nodes.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    Count(state, nodes);
}

// As many nodes and bricks as the tee of the same counts, each brick on
// twenty consecutive nodes.
void BM_TeeBareNodesAndBricks(benchmark::State& state)
{
    TOrvTroinik tee;
    SetUp(tee, state);
    std::unique_ptr<CGridModel> sized(tee.BuildSolidModel(nullptr));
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
    for (const int n : {12, 24, 48})
        b->Args({n, 0});
    for (const int n : {12, 24})
        b->Args({n, 2});
    b->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(BM_FullSolidTee)->Apply(Sizes);
BENCHMARK(BM_TeeBareNodesAndBricks)->Apply(Sizes);
