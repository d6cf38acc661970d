// The pipeline view's whole picture: the drawing pass and its overlays with
// a stress result on the deformed shape, on generated pipelines; again as
// diagrams, and with every value label on.
#include <benchmark/benchmark.h>

#include "BenchToolkit.h"
#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "OffscreenViewHost.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResultContainer.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {

// All three kinds share one setup. Diagrams differs by FDrawEpure alone, and Labels by marking
// every point before the first frame.
enum class TPassKind { Bodies, Diagrams, Labels };

void StressFrame(benchmark::State& state, TPassKind kind)
{
    EnsureToolkitApplication();
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    SetSteelPipes(document);
    TOffscreenViewHost host;
    TPipelineView view(&host);
    view.InitContext();
    if (!view.HasContext()) {
        state.SkipWithError("no offscreen GL context");
        // The document is a local variable, so the current document is cleared on this early
        // return just as at the normal end.
        SetCurrentDocument(nullptr);
        return;
    }
    view.SetPipeline(&document);
    auto results = std::make_unique<TResultContainer>(&document, &document);
    // With base 100 the element values run from 100 to 109. The container is filled while it is
    // still held here, as the move below leaves this pointer null.
    FillResultField(*results, 2, 100.0f);
    view.FResults = std::move(results);
    // The point marks are sized once the results are in the view and before SetAllPointMarks sets
    // them.
    view.ResizePointMarks();
    view.FResultChoice = {1, 0, -1, 0};
    view.FQuantity = PipelineQuantity::Stresses;
    view.FShowDef = true;
    view.FDrawEpure = kind == TPassKind::Diagrams;
    view.RenderStyle = 2;
    view.DeformScale = 10.0f;
    // The range is computed after the results, the choice and the quantity are set, and the legend
    // is updated after the range.
    view.ComputeValueRange();
    view.UpdateLegend();
    if (kind == TPassKind::Labels)
        view.SetAllPointMarks();
    view.ResizeView(1000, 800);
    // Fitting the model comes after the resize, so that it is done for the 1000 x 800 window.
    view.ViewAll();
    for (auto _ : state)
        view.Redraw();
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
}

void WholePassStresses(benchmark::State& state) { StressFrame(state, TPassKind::Bodies); }
void WholePassDiagrams(benchmark::State& state) { StressFrame(state, TPassKind::Diagrams); }
void WholePassEveryLabel(benchmark::State& state) { StressFrame(state, TPassKind::Labels); }

}  // namespace

BENCHMARK(WholePassStresses)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(WholePassDiagrams)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// Only one size is run, so no growth curve is asked for.
BENCHMARK(WholePassEveryLabel)->Arg(10000)->Unit(benchmark::kMillisecond);
