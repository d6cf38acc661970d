// The source drawing of the pipeline view on generated pipelines: one frame
// as lines, as bodies, and the quick centre lines, into an offscreen picture.
#include <benchmark/benchmark.h>

#include "DocumentGlobals.h"
#include "EditionSettings.h"
#include "ModelGenerator.h"
#include "OffscreenViewHost.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "UnitTables.h"
#include "ViewGL.h"

namespace {

void DrawFrames(benchmark::State& state, int style, bool quick)
{
    ResetEditionSettings();
    // The coordination axes label their lengths in the current units.
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    SetSteelPipes(document);
    TOffscreenViewHost host;
    TPipelineView view(&host);
    view.SetPipeline(&document);
    view.InitContext();
    if (!view.HasContext()) {
        state.SkipWithError("no offscreen GL context");
        SetCurrentDocument(nullptr);
        return;
    }
    view.ResizeView(1000, 800);
    view.Camera.Scale = 0.01f;
    view.RenderStyle = style;
    view.MakeCurrent();
    view.Camera.Apply();
    for (auto _ : state) {
        view.ClearBackground();
        if (quick)
            view.QuickDrawScene();
        else
            view.DrawModel();
        glFinish();
    }
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
}

void DrawModelLines(benchmark::State& state) { DrawFrames(state, 0, false); }
void DrawModelBodies(benchmark::State& state) { DrawFrames(state, 2, false); }
void QuickDrawLines(benchmark::State& state) { DrawFrames(state, 0, true); }

}  // namespace

BENCHMARK(DrawModelLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(DrawModelBodies)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(QuickDrawLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
