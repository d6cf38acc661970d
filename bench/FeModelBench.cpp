// Appending nodes and hexahedra to an FE model as the mesh builders do; the
// cost must grow linearly with the model.
#include <benchmark/benchmark.h>

#include "FEElementFactory.h"
#include "GridModel.h"

namespace {
// A column of n hexahedra on a 2 x 2 grid of node rows: n nodes and n elements.
void BuildColumn(CGridModel& model, int n)
{
    for (int i = 0; i < n; ++i) {
        auto* node = new CGridNode(&model);
        node->SetCoords(static_cast<float>(i % 2), static_cast<float>((i / 2) % 2), static_cast<float>(i / 4));
        model.AddNode(node);
    }
    for (int e = 0; e < n; ++e) {
        CBaseFE* element = CreateElementByCode(8440);
        const int base = (e / 4) * 4;
        for (int k = 0; k < 8; ++k)
            element->nodeNumbers[static_cast<std::size_t>(k)] = (base + k) % n + 1;
        model.AddElement(element);
    }
}

void BM_AppendNodesAndHexahedra(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CGridModel model;
        BuildColumn(model, n);
        benchmark::DoNotOptimize(model.elements.GetCount());
        state.PauseTiming();
        model.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
} // namespace

BENCHMARK(BM_AppendNodesAndHexahedra)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
