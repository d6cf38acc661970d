// The reducer's solid and full shell models at growing circumferential
// divisions: the time per node must stay flat from the smallest to the
// largest mesh.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "MeshBench.h"
#include "OrvReducer.h"

namespace {
// Both benchmarks set AutoMesh to 0, take the circumferential division count from the argument and
// build a whole model per iteration. The node count of the last build goes to ReportPerNode, and
// the oN fit at registration shows how well the time follows linear growth.
void BM_ReducerSolidModel(benchmark::State& state)
{
    TOrvReducer reducer;
    reducer.AutoMesh = 0;
    reducer.ModelForm = 2;
    reducer.CircumferentialDivisions = static_cast<int>(state.range(0));
    int nodes = 0;
    for (auto _ : state) {
        // The unique_ptr owns the returned model and frees it inside the loop, so the time covers
        // destruction too.
        std::unique_ptr<CGridModel> model(reducer.BuildSolidModel(0, nullptr));
        // A null model counts as zero nodes instead of being dereferenced.
        nodes = model != nullptr ? model->nodes.GetCount() : 0;
        benchmark::DoNotOptimize(nodes);
    }
    ReportPerNode(state, nodes);
}

void BM_ReducerFullShellModel(benchmark::State& state)
{
    TOrvReducer reducer;
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = static_cast<int>(state.range(0));
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(reducer.BuildFullShellModel());
        nodes = model != nullptr ? model->nodes.GetCount() : 0;
        benchmark::DoNotOptimize(nodes);
    }
    ReportPerNode(state, nodes);
}
} // namespace

BENCHMARK(BM_ReducerFullShellModel)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReducerSolidModel)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
