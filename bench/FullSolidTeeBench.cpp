// The whole solid tee, welded at 12, 24 and 48 elements per quarter and
// forged at 12 and 24, beside as many bare nodes and bricks appended to a
// model: the time per node must stay flat over the sizes and near that of
// the bare appends.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshBench.h"
#include "OrvTroinik.h"

namespace {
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
    ReportPerNode(state, nodes);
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
    TimeBareAppends<CIPFE_20_6, 20>(state, nodeCount, brickCount, 1, false, false);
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
