// Views drawing real content: the render cycle of scenes of many box items
// (one item a box, or all boxes in one item) on llvmpipe, and the picture
// written as a BMP file and as AVI frames at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AviWriter.h"
#include "MeshBuilders.h"
#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "Scene.h"

namespace {

// Times repeated rendering of a generated box scene, and the writing of single large frames to a
// BMP file and to an AVI file. The view subclass passes drawing and bounds on to a scene it owns,
// so the ordinary render cycle works on the generated boxes. The two runs that need a view first
// bring up an offscreen context through a shared check and leave early without one. The AVI run
// has no view and feeds one constant pixel buffer to the writer.
class TBoxSceneView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void DrawScene() override { Scene.DrawItems(this); }
    void ComputeBounds() override { BoundsFromScene(Scene); }
    TScene Scene;
};

// Boxes on a square grid in the z = 0 plane.
void FillScene(TScene& scene, int boxes, bool oneItem)
{
    // Rounded up so that the grid holds all boxes: 10000 give a side of 100, and 100000 give 317
    // with the last row partly filled.
    const int side = int(std::ceil(std::sqrt(double(boxes))));
    // A null pointer here means that the loop adds a new item for each box; otherwise all meshes
    // go into this one.
    TSceneItem* shared = oneItem ? scene.AddItem(nullptr, 0) : nullptr;
    for (int i = 0; i < boxes; ++i) {
        // The integer remainder is the column and the quotient the row: with a side of 100, box
        // 250 lands at x = 150, y = 6.
        const CVector3D centre(float(i % side) * 3, float(i / side) * 3, 0);
        TSceneItem* item = shared != nullptr ? shared : scene.AddItem(nullptr, i + 1);
        AppendPlacedBoxMesh(*item, CVector3D(2, 2, 1), CMatrix3x3::Identity, centre, CVector3D(0.5f, 0.5f, 0.8f),
                            1);
    }
}

bool Started(TOpenGLView& view, benchmark::State& state)
{
    view.InitContext();
    // SkipWithError does not leave the benchmark function, so the caller must return when this
    // gives false.
    if (!view.HasContext())
        state.SkipWithError("no offscreen GL context");
    return view.HasContext();
}

void RenderBoxScene(benchmark::State& state)
{
    TOffscreenViewHost host;
    TBoxSceneView view(&host);
    if (!Started(view, state))
        return;
    FillScene(view.Scene, int(state.range(0)), state.range(1) != 0);
    view.ResizeView(1000, 800);
    view.SetStandardView(6);
    for (auto _ : state)
        view.RenderScene();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::string TempFile(const char* name)
{
    // The process id in the name keeps two runs at the same time from writing the same file.
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name)).string();
}

void WriteBmpFrame(benchmark::State& state)
{
    TOffscreenViewHost host;
    TOpenGLView view(&host);
    if (!Started(view, state))
        return;
    view.ResizeView(1920, 1080);
    const std::string path = TempFile("_bench.bmp");
    for (auto _ : state)
        view.Picture.SaveToFile(1920, 1080, path);
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * 1920 * 1080 * 4);
}

void WriteAviFrame(benchmark::State& state)
{
    std::vector<uint32_t> pixels(size_t(1920) * 1080, 0x336699u);
    const std::string path = TempFile("_bench.avi");
    CAviWriter writer;
    writer.Create(path, 1920, 1080, 100, 1);
    uint32_t sample = 0;
    for (auto _ : state) {
        // Restart the file before it nears the 32-bit sizes.
        if (sample == 400) {
            // At four bytes a pixel, 400 frames make 3,317,760,000 bytes, still below 2^32. The
            // sample number starts again at 0 with the new file.
            writer.Close();
            writer.Create(path, 1920, 1080, 100, 1);
            sample = 0;
        }
        writer.WriteFrame(sample++, pixels.data());
    }
    writer.Close();
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * 1920 * 1080 * 4);
}

} // namespace

BENCHMARK(RenderBoxScene)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBmpFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteAviFrame)->Unit(benchmark::kMillisecond);
