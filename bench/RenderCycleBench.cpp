// The floor under every frame of a view: the render cycle of an empty scene
// (clear, gradient, read-back, show) on an offscreen context.
#include <benchmark/benchmark.h>

#include "OffscreenViewHost.h"
#include "OpenGLView.h"

namespace {

void RenderEmptyScene(benchmark::State& state)
{
    TOffscreenViewHost host;
    TOpenGLView view(&host);
    view.InitContext();
    if (!view.HasContext()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    view.SetBottomColor(0x402010);
    view.SetTopColor(0xFFE0C0);
    view.ResizeView(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        view.RenderScene();
}

} // namespace

BENCHMARK(RenderEmptyScene)->Args({1000, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
