// Results on the pipeline view's deformed shape: one frame of a static
// displacement field coloured element by element, as bodies and as lines,
// on generated pipelines, and the diagrams along the runs.
#include <benchmark/benchmark.h>

#include <functional>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "OffscreenViewHost.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResultContainer.h"
#include "SuperElement.h"

namespace {

// Lets each benchmark choose what a redraw paints. Draw must be set before the first redraw,
// because calling an empty std::function throws.
class TBenchPipelineView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    void DrawScene() override { Draw(); }
    std::function<void()> Draw;
};

// kind 0 lines, 1 bodies, 2 diagrams.
void DeformedFrame(benchmark::State& state, int kind)
{
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    SetSteelPipes(document);
    TOffscreenViewHost host;
    TBenchPipelineView view(&host);
    view.InitContext();
    if (!view.HasContext()) {
        state.SkipWithError("no offscreen GL context");
        SetCurrentDocument(nullptr);
        return;
    }
    view.SetPipeline(&document);
    view.CaptionsShown = false;
    auto results = std::make_unique<TResultContainer>(&document, &document);
    // The bounds are gathered from the undisplaced section positions and used by FitToBounds
    // further down; the displacements do not enter them.
    view.ResetBounds();
    // With base 0 the element values run from 0 to 9, inside the fixed range of 0 to 10 given to
    // the bands and to ValueMin and ValueMax below.
    FillResultField(*results, 1, 0.0f);
    for (const TSuperElement* run : document.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            view.AddToBounds(run->GetSection(i)->Coordinates);
    // The view owns the results from here on, and the local pointer is null.
    view.FResults = std::move(results);
    view.ColorBands.Build(0.0f, 10.0f, 15);
    view.ValueMin = 0.0f;
    view.ValueMax = 10.0f;
    // Diagrams use the same style as bodies; only kind 0 switches to lines.
    view.RenderStyle = kind == 0 ? 0 : 2;
    const CVector3D byValues(-1, -1, -1);
    // The function captures locals by reference, so it is valid only while this call runs. It is
    // set before the resize, so that a redraw from there on finds it.
    view.Draw = [&] {
        if (kind == 0)
            view.DrawResultLines(10, 10, 10, byValues);
        else if (kind == 1)
            view.DrawResultBodies(10, 10, 10, byValues);
        else
            for (const TSuperElement* run : document.GetRuns())
                view.DrawRunDiagram(run, 10, 10, 10);
    };
    view.ResizeView(1000, 800);
    view.FitToBounds();
    for (auto _ : state)
        view.Redraw();
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
}

void DeformedLines(benchmark::State& state) { DeformedFrame(state, 0); }
void DeformedBodies(benchmark::State& state) { DeformedFrame(state, 1); }
void RunDiagrams(benchmark::State& state) { DeformedFrame(state, 2); }

}  // namespace

BENCHMARK(DeformedLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(DeformedBodies)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// The diagrams are drawn run by run, so their time is expected to follow the total number of
// sections, not the length of one run.
BENCHMARK(RunDiagrams)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
