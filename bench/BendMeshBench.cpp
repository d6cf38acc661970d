// The smooth bend's quarter and whole solid models at growing
// circumferential counts and two wall counts, beside the same numbers of
// bare nodes and bricks appended to a model: the time per node must stay
// flat over the sizes and near that of the bare appends.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshBench.h"
#include "OrvElbow.h"

namespace {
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
    ReportPerNode(state, nodes);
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
    ReportPerNode(state, nodes);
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
    TimeBareAppends<CIPFE_20_6, 20>(state, nodeCount, brickCount, 1, false, false);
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
