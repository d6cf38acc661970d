// The element sheet over every segment of generated models: BuildPages, and
// one accepted row edit on that selection (the apply with its undo record
// and the rebuilt sheet).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "ElementSheet.h"
#include "ElbowPage.h"
#include "KindPages.h"
#include "ModelGenerator.h"
#include "Pipe.h"
#include "UnitTables.h"
#include "PipelineDoc.h"

namespace {
// The document is made current before the model is generated and the selection filled. The
// destructor body clears that pointer before the members go, and Sheet, declared last, is
// destroyed ahead of Document.
struct TSheetModel {
    explicit TSheetModel(std::int32_t sections)
    {
        SetCurrentDocument(&Document);
        GenerateModel(Document, sections, true);
        Document.SelectAllSegments(1);
    }
    ~TSheetModel() { SetCurrentDocument(nullptr); }
    TPipelineDoc Document;
    TElementSheet Sheet{nullptr};
};

void BM_BuildPages(benchmark::State& state)
{
    TSheetModel model(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        model.Sheet.BuildPages(false);
    // The counter shows how many segments the sheet really covered: 1000 sections carry 990 pipes.
    state.counters["selected"] = model.Document.GetSelectedSegments().GetCount();
    state.SetComplexityN(state.range(0));
}

void BM_AcceptedRowEdit(benchmark::State& state)
{
    TSheetModel model(static_cast<std::int32_t>(state.range(0)));
    model.Sheet.BuildPages(false);
    // The page is looked up by its title, so the sheet must have been built once before.
    auto* page = dynamic_cast<TPipePage*>(model.Sheet.FindPage("Труба", false));
    if (page == nullptr) {
        state.SkipWithError("no pipe page");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        auto* copy = static_cast<TPipe*>(page->GetCopy());
        // The diameter alternates between 220 and 219, so each pass applies a value that differs
        // from the previous one.
        copy->Dh = 219.0f + static_cast<float>(++step % 2);
        if (!model.Document.ApplySegmentProperties(copy, 1))
            state.SkipWithError("not applied");
        model.Sheet.BuildPages(false);
        state.PauseTiming();
        // Undo records are dropped outside the timing; otherwise they would pile up from pass to
        // pass.
        model.Document.ClearUndoList();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

// Without an argument the library chooses the best fitting growth curve itself.
BENCHMARK(BM_BuildPages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AcceptedRowEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This must precede QApplication,
    // which picks its platform plugin on construction.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InitPipelineUnitGroups();
    // On Unix QApplication takes the locale from the environment, so the decimal point is restored
    // after it.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
