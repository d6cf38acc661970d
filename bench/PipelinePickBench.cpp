// Picking on the pipeline view of generated pipelines: a click at a section
// through the named drawing, and a rectangle over the whole window in the
// segment and section selection modes.
#include <benchmark/benchmark.h>

#include "DocumentGlobals.h"
#include "EditionSettings.h"
#include "ModelGenerator.h"
#include "OffscreenViewHost.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "Section.h"
#include "SuperElement.h"

namespace {

// The source drawing stands for the whole drawing pass while picking.
class TPickedView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    void DrawForPicking() override { DrawModel(); }
};

// Shared by the click and the rectangle benchmarks. Ready stays false if there is no GL context,
// and callers must check it before using View.
struct TPickSetup {
    TPipelineDoc Document;
    // Host is declared before View, which receives its address, and is therefore destroyed after
    // it.
    TOffscreenViewHost Host;
    TPickedView View{&Host};
    bool Ready = false;

    explicit TPickSetup(std::int32_t sections)
    {
        ResetEditionSettings();
        SetCurrentDocument(&Document);
        GenerateModel(Document, sections, true);
        SetSteelPipes(Document);
        View.SetPipeline(&Document);
        View.InitContext();
        // Returning from the constructor here still leaves a complete object, so the destructor
        // runs and clears the current document.
        if (!View.HasContext())
            return;
        View.ResizeView(1000, 800);
        View.RenderStyle = 0;
        // The fit needs the final window size, and the matrices need the fitted camera. ToWindow
        // in ClickAtSection depends on both.
        View.FitAll();
        View.Camera.ComputeMatrices();
        View.RebuildPickTable();
        Ready = true;
    }
    ~TPickSetup() { SetCurrentDocument(nullptr); }
};

void ClickAtSection(benchmark::State& state)
{
    TPickSetup setup(static_cast<std::int32_t>(state.range(0)));
    if (!setup.Ready) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    setup.View.EditMode = 1;
    setup.View.MouseMode = 5;
    const TSuperElement* run = setup.Document.GetRuns().First();
    const TSection* a = run->GetSection(0);
    const TSection* b = run->GetSection(1);
    // The middle of the first leg, 500 from either end of its 1000, lies on the pipe's axis and
    // away from the nodes.
    const TWindowPoint at = setup.View.Camera.ToWindow((a->Coordinates + b->Coordinates) * 0.5f, true);
    int hits = 0;
    for (auto _ : state)
        hits += setup.View.PickAt(0, at) ? 1 : 0;
    // Equals the number of passes when every click finds something; a smaller count means that
    // misses were timed too.
    state.counters["hits"] = hits;
    state.SetComplexityN(state.range(0));
}

void WindowRectangle(benchmark::State& state, int mode)
{
    TPickSetup setup(static_cast<std::int32_t>(state.range(0)));
    if (!setup.Ready) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    setup.View.EditMode = mode;
    setup.View.MouseMode = 6;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from an empty selection, and clearing it is not timed. The selection of
        // the last pass is left in place for the counters below.
        setup.Document.ClearSelection();
        state.ResumeTiming();
        // The corners 0, 0 and 999, 799 take in the full 1000 x 800 window.
        setup.View.PickInBox(0, MakeWindowPoint(0, 0), MakeWindowPoint(999, 799));
    }
    state.counters["segments"] = setup.Document.GetSelectedSegments().GetCount();
    state.counters["sections"] = setup.Document.GetSelectedSections().GetCount();
    state.SetComplexityN(state.range(0));
}

void SegmentsInWindow(benchmark::State& state) { WindowRectangle(state, 1); }
void SectionsInWindow(benchmark::State& state) { WindowRectangle(state, 6); }

}  // namespace

// Even a single click goes through the drawing of the model, so its time is fitted as linear in
// the sections and not as constant.
BENCHMARK(ClickAtSection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(SegmentsInWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(SectionsInWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
