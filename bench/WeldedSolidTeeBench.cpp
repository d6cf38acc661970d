// The quarter tee with its weld seam as a region (run 325 x 13, branch
// 219 x 7, the seam 4 and 8 mm high reaching 7 mm onto the run) at 8, 16
// and 32 divisions, beside as many bare nodes and bricks appended to an
// empty model: the time per node must stay flat and near the appends'.
#include <benchmark/benchmark.h>

#include <memory>

#include "GridModel.h"
#include "GridNode.h"
#include "IPFE.h"
#include "MeshBench.h"
#include "OrvTroinik.h"
#include "WeldedSolidTeeModel.h"

namespace {
void SetTee(TOrvTroinik& tee, int n)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 0;
    tee.CircumferentialDivisions = n;
    tee.GrowthRatio = 1.1f;
    tee.ElementSizeFactor = 0.1f;
    tee.ModelForm = 2;
    tee.TeeLayerCount1 = 3, tee.TeeLayerCount2 = 3, tee.TeeLayerCount3 = 2, tee.TeeLayerCount4 = 2;
    tee.HasExtraLayer = 0;
    tee.StiffenedEnds = 0;
    tee.HasWeldSeams = 1;
    tee.Seams[0] = CTrnShov(0.0f, 0.004f, 0.0f);
    tee.Seams[1] = CTrnShov(0.007f, 0.008f, 0.0f);
}

void BM_WeldedSolidTeeModel(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)));
    int nodes = 0, elements = 0;
    for (auto _ : state) {
        std::unique_ptr<CGridModel> model(BuildWeldedSolidTeeModel(tee, 0, nullptr));
        nodes = model->nodes.GetCount();
        elements = model->elements.GetCount();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["elements"] = elements;
    ReportPerNode(state, nodes);
}

// As many nodes and 20-node solids as the tee of the same divisions,
// appended to an empty model and numbered.
void BM_WeldedSolidTeeEmptyModelAppend(benchmark::State& state)
{
    TOrvTroinik tee;
    SetTee(tee, static_cast<int>(state.range(0)));
    std::unique_ptr<CGridModel> built(BuildWeldedSolidTeeModel(tee, 0, nullptr));
    const int nodes = built->nodes.GetCount(), elements = built->elements.GetCount();
    built.reset();
    TimeBareAppends<CIPFE_20_6, 20>(state, nodes, elements, 5, false, true);
}
} // namespace

BENCHMARK(BM_WeldedSolidTeeModel)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldedSolidTeeEmptyModelAppend)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
