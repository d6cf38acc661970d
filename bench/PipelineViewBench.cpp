// The pipeline view's source quantities on generated pipelines: building a
// legend and colouring every segment by it.
#include <benchmark/benchmark.h>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "Section.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {

// Each iteration builds the legend for one quantity and then asks for the colour of every section
// of every run, so the time covers both. PipeSizes and CatalogueValue differ only in the quantity
// number they pass. The generated document is current for the whole measurement and stops being
// current before it goes out of scope.
void ColourBy(benchmark::State& state, int quantity)
{
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateFittedModel(document, static_cast<std::int32_t>(state.range(0)));
    SetSteelPipes(document);
    TPipelineView view;
    view.SetPipeline(&document);
    for (auto _ : state) {
        view.SetDisplayQuantity(quantity, false);
        float sum = 0.0f;
        // Adding up one colour component gives the lookups a result that is used; DoNotOptimize
        // then keeps the compiler from dropping the loop.
        for (const TSuperElement* run : document.GetRuns())
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
                sum += view.GetSegmentColor(run, i).x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["entries"] = view.ColorScale.EntryCount();
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
}

void PipeSizes(benchmark::State& state) { ColourBy(state, 1621); }
// Nsig, a segment value of the named-quantity catalogue.
void CatalogueValue(benchmark::State& state) { ColourBy(state, 1105); }

}  // namespace

BENCHMARK(PipeSizes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(CatalogueValue)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
