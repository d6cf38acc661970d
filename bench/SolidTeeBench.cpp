// The solid quarter tee from the tee to the numbered model with its holds
// and unit variants, at growing divisions and two wall layer counts: the
// time per node must stay flat, and within a few times that of appending as
// many nodes and solids to an empty model.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshBench.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"
#include "TeeSolidModel.h"

namespace {
void SetTee(TOrvTroinik& tee, int n, int walls)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 0;
    tee.CircumferentialDivisions = n;
    tee.GrowthRatio = 1.1f;
    tee.ElementSizeFactor = 0.1f;
    tee.ModelForm = 2;
    tee.TeeLayerCount2 = walls;
    tee.HasExtraLayer = 0;
    tee.StiffenedEnds = 0;
}

void BM_SolidTeeModel(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int nodes = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(BuildSolidTeeModel(tee, 0, nullptr));
        nodes = model->nodes.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    ReportPerNode(state, nodes);
}

// As many nodes and 20-node solids as the tee of the same divisions,
// appended to an empty model and numbered.
void BM_SolidTeeEmptyModelAppend(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::unique_ptr<CGridModel> built(BuildSolidTeeModel(tee, 0, nullptr));
    const int nodes = built->nodes.GetCount(), elements = built->elements.GetCount();
    built.reset();
    TimeBareAppends<CIPFE_20_6, 20>(state, nodes, elements, 5, false, true);
}

// The whole solid tee of modes 1 and 2 (wall, branch, run and their end
// fans), from the tee to the numbered model.
void BM_TeeSolidModel(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)), 3);
    tee.ModelForm = static_cast<std::int32_t>(state.range(1));
    int nodes = 0, elements = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(BuildTeeSolidModel(tee));
        nodes = model->nodes.GetCount();
        elements = model->elements.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["elements"] = elements;
    ReportPerNode(state, nodes);
}
} // namespace

BENCHMARK(BM_SolidTeeModel)->ArgsProduct({{8, 16, 32}, {2, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidTeeEmptyModelAppend)->ArgsProduct({{8, 16, 32}, {2, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeeSolidModel)->ArgsProduct({{12, 24, 48}, {1, 2}})->Unit(benchmark::kMillisecond);
