// The welded tee's quarter shell model and its whole shell model at
// growing divisions of the quarter circumference: the time per node must
// stay flat, and near that of appending as many nodes and shells to an
// empty model.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "MeshBench.h"
#include "OrvTroinik.h"
#include "SPFE.h"
#include "ShellTeeSymmetryModel.h"
#include "TeeShellModel.h"

namespace {
void SetTee(TOrvTroinik& tee, int n)
{
    tee.AutoMesh = 0;
    tee.CircumferentialDivisions = n;
    tee.GrowthRatio = 1.1f;
    tee.ElementSizeFactor = 0.1f;
    tee.ShellSection = 1;
}

void BM_ShellTeeSymmetryModel(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)));
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(BuildShellTeeSymmetryModel(tee, 0, nullptr));
        nodes = model->nodes.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    ReportPerNode(state, nodes);
}

// As many nodes and shells as the tee of the same divisions, appended to an
// empty model and numbered.
void BM_ShellTeeEmptyModelAppend(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)));
    std::unique_ptr<CGridModel> built(BuildShellTeeSymmetryModel(tee, -1, nullptr));
    const int nodes = built->nodes.GetCount(), elements = built->elements.GetCount();
    built.reset();
    TimeBareAppends<CSPFE_8_4, 8>(state, nodes, elements, 3, true, true);
}

// The default tee's whole shell model, from the tee to the numbered model.
void BM_TeeShellModel(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)));
    int nodes = 0, elements = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(BuildTeeShellModel(tee));
        nodes = model->nodes.GetCount();
        elements = model->elements.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["elements"] = elements;
    ReportPerNode(state, nodes);
}
} // namespace

BENCHMARK(BM_TeeShellModel)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShellTeeSymmetryModel)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShellTeeEmptyModelAppend)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
