// The fragment window on generated models: the tree built anew, the value
// list of the pipes' outer diameter with one distinct value per pipe, and
// "Применить" with "Новый фрагмент".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QStandardItemModel>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "ElementTemplates.h"
#include "FragmentForm.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "QuantityCatalogue.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {
constexpr std::uint32_t DiameterId = 1131;

// The document is made current before the model is generated and stays current until the window is
// gone. Document is a member, so it outlives the destructor's body and the window deleted there.
struct TFragmentModel {
    explicit TFragmentModel(std::int32_t sections)
    {
        SetCurrentDocument(&Document);
        GenerateModel(Document, sections, true);
        // Every pipe a diameter of its own.
        const TQuantityInfo* q = FindQuantityInfo(DiameterId);
        // The step is added before the write, so the first pipe gets 100.5 and the second 101.
        // Steps of 0.5 are exact in a float up to about 8 million, so the values stay distinct at
        // the largest size.
        float diameter = 100.0f;
        for (TSuperElement* run : Document.GetRuns())
            for (TSegment* segment : run->GetSegments())
                if (void* at = q->LocateValue(segment, -1)) {
                    diameter += 0.5f;
                    std::memcpy(at, &diameter, sizeof diameter);
                }
        // The window comes last, when the model and its diameters are complete: two of the
        // benchmarks search its tree without calling Refill first.
        Window = new TFragmentForm(nullptr);
    }
    ~TFragmentModel()
    {
        delete Window;
        SetCurrentDocument(nullptr);
    }
    // Searches the tree depth first for the item whose record has the diameter's id, and gives
    // null when there is none. The record's address is stored in the item as an integer; an item
    // without one reads as 0 and is only searched through for its children. A std::function holds
    // the lambda because it has to call itself by name.
    QStandardItem* DiameterNode() const
    {
        std::function<QStandardItem*(QStandardItem*)> find = [&](QStandardItem* item) -> QStandardItem* {
            for (int i = 0; i < item->rowCount(); ++i) {
                QStandardItem* child = item->child(i);
                const auto* q = reinterpret_cast<const TQuantityInfo*>(
                    child->data(TFragmentForm::RecordRole).value<quintptr>());
                if (q != nullptr && q->id == DiameterId)
                    return child;
                if (QStandardItem* found = find(child))
                    return found;
            }
            return nullptr;
        };
        return find(Window->Model->invisibleRootItem());
    }
    TPipelineDoc Document;
    TFragmentForm* Window = nullptr;
};

void BM_FragmentFill(benchmark::State& state)
{
    TFragmentModel model(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        model.Window->Refill();
    // Counts the top-level rows only, not the items below them.
    state.counters["nodes"] = model.Window->Model->rowCount();
    state.SetComplexityN(state.range(0));
}

void BM_FragmentValues(benchmark::State& state)
{
    TFragmentModel model(static_cast<std::int32_t>(state.range(0)));
    QStandardItem* node = model.DiameterNode();
    if (node == nullptr) {
        state.SkipWithError("no diameter node");
        return;
    }
    // Ticked once before the loop, so the tick is not timed and each pass starts from the same
    // state.
    node->setCheckState(Qt::Checked);
    for (auto _ : state)
        model.Window->FillValues(node);
    state.counters["values"] = model.Window->lbValue->count();
    state.SetComplexityN(state.range(0));
}

void BM_FragmentApply(benchmark::State& state)
{
    TFragmentModel model(static_cast<std::int32_t>(state.range(0)));
    QStandardItem* node = model.DiameterNode();
    if (node == nullptr) {
        state.SkipWithError("no diameter node");
        return;
    }
    node->setCheckState(Qt::Checked);
    for (auto _ : state)
        model.Document.FilterFragmentVisibility(FilterTemplates, 0);
    state.SetComplexityN(state.range(0));
}
} // namespace

// Complexity without an argument lets the library choose the curve that fits best; N is the number
// of sections asked for, not of pipes.
BENCHMARK(BM_FragmentFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FragmentValues)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FragmentApply)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment. It must be set before
    // QApplication is constructed, which is when Qt reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InitPipelineUnitGroups();
    // On Unix QApplication sets the locale from the environment, so the decimal point is put back
    // after it is constructed and not before.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
