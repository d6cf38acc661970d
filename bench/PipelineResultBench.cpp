// The pipeline view's value range over a shown result on generated
// pipelines: every value a new maximum, the dearest case.
#include <benchmark/benchmark.h>

#include <memory>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResultContainer.h"
#include "UnitTables.h"

namespace {

void ValueRange(benchmark::State& state)
{
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    TPipelineView view;
    view.SetPipeline(&document);
    view.FResults = std::make_unique<TResultContainer>(&document, &document);
    float value = 0.0f;
    for (TRunResult& run : view.FResults->RunResults)
        for (TElementResult& element : run.Elements) {
            element.StartDisplay = value;
            value += 1.0f;
            element.EndDisplay = value;
        }
    for (auto _ : state) {
        view.ComputeValueRange();
        benchmark::DoNotOptimize(view.ValueMax);
    }
    state.counters["elements"] = static_cast<double>(view.FResults->ElementTotal);
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
}

}  // namespace

BENCHMARK(ValueRange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
