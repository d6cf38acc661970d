// Select-all, invert, hide and show through the pipeline document, on
// generated models of growing size.
#include <benchmark/benchmark.h>

#include <functional>

#include "ModelGenerator.h"
#include "PipelineDoc.h"

namespace {
// prepare runs outside the timing before each command.
void RunSelectionCommand(benchmark::State& state, const std::function<void(TPipelineDoc&)>& prepare,
                         const std::function<void(TPipelineDoc&)>& command)
{
    TPipelineDoc document;
    SetCurrentDocument(&document);
    // Generated once for all passes, so what a command changes is still there in the next pass
    // unless prepare undoes it.
    GenerateModel(document, static_cast<std::int32_t>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        prepare(document);
        state.ResumeTiming();
        command(document);
    }
    // Read once after the loop, so it shows the selection left by the last command.
    state.counters["selected"] = document.GetSelectedSegments().GetCount();
    state.SetComplexityN(state.range(0));
    // The document is a local, so the global pointer must be cleared before it goes out of scope.
    SetCurrentDocument(nullptr);
}

void BM_SelectAll(benchmark::State& state)
{
    RunSelectionCommand(
        state, [](TPipelineDoc& d) { d.ClearSelection(); }, [](TPipelineDoc& d) { d.SelectAll(1); });
}

void BM_InvertSelection(benchmark::State& state)
{
    // Nothing is prepared: each pass inverts the selection that the pass before it left.
    RunSelectionCommand(
        state, [](TPipelineDoc&) {}, [](TPipelineDoc& d) { d.InvertSelection(1); });
}

void BM_HideSelected(benchmark::State& state)
{
    RunSelectionCommand(
        state,
        [](TPipelineDoc& d) {
            // The previous pass hid the selection, so the segments are shown and selected again;
            // otherwise later passes would not time the same full hide.
            d.ShowAll();
            d.SelectAllSegments(1);
        },
        [](TPipelineDoc& d) { d.HideSelected(); });
}

void BM_ShowAll(benchmark::State& state)
{
    RunSelectionCommand(
        state, [](TPipelineDoc& d) { d.HideAllSegments(); }, [](TPipelineDoc& d) { d.ShowAll(); });
}
} // namespace

// No order is given, so the library picks the curve that fits the three sizes best.
BENCHMARK(BM_SelectAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_InvertSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_HideSelected)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ShowAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
