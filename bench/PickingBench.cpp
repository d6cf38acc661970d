// Picking and vector output of views on llvmpipe: the nearest item under a
// point and every item in the whole window, on scenes of many named boxes;
// the scene as lines on a painter and as a PDF file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "MeshBuilders.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "Scene.h"
#include "StdObject.h"

namespace {

// The smallest concrete object that can stand behind a pick name. It has no data of its own, so a
// clone is simply a new object.
class TBenchObject : public CStdObject {
public:
    CStdObject* CreateNew() const override { return new TBenchObject; }
    CStdObject* Clone() const override { return new TBenchObject; }
};

// A view whose scene is a field of boxes. Start has to succeed before any picking or output; on
// false it has already marked the benchmark as skipped and the caller just returns.
class TNamedBoxView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void DrawScene() override { Scene.DrawItems(this); }
    void ComputeBounds() override { BoundsFromScene(Scene); }
    // Boxes on a square grid, each its own named item.
    bool Start(benchmark::State& state, int boxes)
    {
        InitContext();
        if (!HasContext()) {
            state.SkipWithError("no offscreen GL context");
            return false;
        }
        // Rounding up makes the grid wide enough for every box: 10000 boxes give a side of 100,
        // 100000 give 317 with the last row partly filled.
        const int side = int(std::ceil(std::sqrt(double(boxes))));
        // Sized in full before the loop, since the addresses of the objects are handed to the pick
        // table and the scene.
        Objects.resize(size_t(boxes));
        for (int i = 0; i < boxes; ++i) {
            PickTable.push_back(&Objects[size_t(i)]);
            // Names start at one, so no box carries the name 0.
            TSceneItem* item = Scene.AddItem(&Objects[size_t(i)], i + 1);
            // Boxes stand three units apart. With a side of 100, box 205 is placed at (15, 6, 0).
            AppendPlacedBoxMesh(*item, CVector3D(2, 2, 1), CMatrix3x3::Identity,
                                CVector3D(float(i % side) * 3, float(i / side) * 3, 0), CVector3D(0.5f, 0.5f, 0.8f), 1);
        }
        // The window points and the rectangle in the benchmarks below rely on this size.
        ResizeView(1000, 800);
        SetStandardView(6);
        return true;
    }
    TScene Scene;
    std::deque<TBenchObject> Objects;
};

void PickNearestItem(benchmark::State& state)
{
    // The view keeps working with the host it is given, so the host is declared first and
    // destroyed last.
    TOffscreenViewHost host;
    TNamedBoxView view(&host);
    if (!view.Start(state, int(state.range(0))))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(view.PickNearest(MakeWindowPoint(500, 400)));
    // The items are boxes, not picks, so the reported rate is boxes handled per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SelectWholeWindow(benchmark::State& state)
{
    TOffscreenViewHost host;
    TNamedBoxView view(&host);
    if (!view.Start(state, int(state.range(0))))
        return;
    std::vector<CStdObject*> found;
    for (auto _ : state)
        benchmark::DoNotOptimize(view.SelectInRect({0, 799, 999, 0}, found, int(state.range(0)) * 2));
    // Read after the last pass, for comparison with the number of boxes in the scene.
    state.counters["found"] = double(found.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PrintVectorScene(benchmark::State& state)
{
    TOffscreenViewHost host;
    TNamedBoxView view(&host);
    if (!view.Start(state, int(state.range(0))))
        return;
    view.RenderStyle = 0;
    QImage page(2000, 1600, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter lives for one pass, so its start and end are timed as well. The page is not
        // wiped in between; each pass paints over the one before.
        QPainter painter(&page);
        benchmark::DoNotOptimize(view.PrintVector(&painter, {0, 0, 1999, 1599}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ExportPdfScene(benchmark::State& state)
{
    TOffscreenViewHost host;
    TNamedBoxView view(&host);
    if (!view.Start(state, int(state.range(0))))
        return;
    // The process id in the name keeps benchmarks running at the same time from writing to one
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_bench.pdf")).string();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.ExportPdf(path));
    // The size is that of the last export. It has to be read before the file is removed, and
    // file_size throws if there is no file.
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(PickNearestItem)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectWholeWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintVectorScene)->Arg(10000)->Unit(benchmark::kMillisecond);
// Fixed at one pass, so the reported time is a single export and not an average.
BENCHMARK(ExportPdfScene)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
