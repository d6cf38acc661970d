// The FE view on generated models of hexahedra and of shells: the time of a
// frame (shaded, flat, and a result coloured by bands) on an offscreen
// context, and of attaching the document (the show made for every element).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "ElementType.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridView.h"
#include "IPFE.h"
#include "OffscreenViewHost.h"
#include "SPFE.h"

namespace {

// nx * ny * nz unit hexahedra on one shared node grid.
void AddHexahedra(CGridModel& model, int nx, int ny, int nz)
{
    auto* type = new CElementType(8440, nullptr);
    type->IN1 = 222;
    type->IN2 = 2;
    model.AddElementType(type);
    std::vector<int32_t> grid(size_t(nx + 1) * size_t(ny + 1) * size_t(nz + 1));
    // Maps a lattice point to its slot, with x running fastest, then y, then z. With nx = 25 and
    // ny = 20 the point (1, 2, 3) is at (3 * 21 + 2) * 26 + 1 = 1691. The reference lets the same
    // lambda store and read the number.
    const auto at = [&](int i, int j, int k) -> int32_t& {
        return grid[(size_t(k) * size_t(ny + 1) + size_t(j)) * size_t(nx + 1) + size_t(i)];
    };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                CGridNode* node = model.GetOrCreateNode(0);
                node->SetCoords(float(i), float(j), float(k));
                // The node's position is read back from the model rather than assumed, and the
                // elements refer to the node by it.
                at(i, j, k) = node->GetPosition();
            }
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                auto* element = new CIPFE_8_6;
                for (int n = 0; n < 8; ++n) {
                    // The signs of a node's natural coordinates choose its corner of the cell:
                    // (-1, 1, -1) takes the point (i, j + 1, k). The numbering thus follows the
                    // element's own node order without a table here.
                    const CVector3D c = element->GetNodeNatural(n);
                    element->nodeNumbers[size_t(n)] = at(i + (c.x > 0), j + (c.y > 0), k + (c.z > 0));
                }
                model.AddElement(element);
                element->SetElementType(type);
                // Prepare is called last, when the element has its nodes, its model and its type.
                element->Prepare();
            }
}

// nx * ny unit quadrilateral shells in the z = 0 plane.
void AddShells(CGridModel& model, int nx, int ny)
{
    std::vector<int32_t> grid(size_t(nx + 1) * size_t(ny + 1));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            CGridNode* node = model.GetOrCreateNode(0);
            node->SetCoords(float(i), float(j), 0.0f);
            grid[size_t(j) * size_t(nx + 1) + size_t(i)] = node->GetPosition();
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            auto* shell = new CSPFE_4_4;
            // The corners go row by row, not round the edge: the second and third are diagonally
            // opposite.
            const int corners[4][2] = {{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}};
            for (int n = 0; n < 4; ++n)
                shell->nodeNumbers[size_t(n)] = grid[size_t(corners[n][1]) * size_t(nx + 1) + size_t(corners[n][0])];
            model.AddElement(shell);
            shell->Prepare();
        }
}

// Argument 0 the element count (10,000 or 100,000), 1 the kind (0 hexahedra, 1 shells).
std::unique_ptr<TGridDoc> MakeDocument(const benchmark::State& state)
{
    // Any count below 100000 gives the small model. The sizes multiply out exactly: 50 x 50 x 40
    // and 400 x 250 are 100000, 25 x 20 x 20 and 100 x 100 are 10000.
    auto document = std::make_unique<TGridDoc>();
    CGridModel* model = document->AddModel();
    const bool large = state.range(0) >= 100000;
    if (state.range(1) == 0)
        large ? AddHexahedra(*model, 50, 50, 40) : AddHexahedra(*model, 25, 20, 20);
    else
        large ? AddShells(*model, 400, 250) : AddShells(*model, 100, 100);
    return document;
}

// shading 0-2; a result of -1 draws the source model, otherwise display
// kind 16 coloured by the bands from a value per display node (its x).
void RenderFrame(benchmark::State& state, int shading, int result = -1)
{
    // The document and the host are declared before the view, so they are destroyed after it.
    const std::unique_ptr<TGridDoc> document = MakeDocument(state);
    TOffscreenViewHost host;
    TGridView view(&host);
    view.InitContext();
    if (!view.HasContext()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    view.SetGridDocument(document.get());
    view.FOptions.ShadingMode = shading;
    // This has to follow SetGridDocument, because the values are written into the show elements
    // made from the document. Every grid starts at x = 0, so bands from 0 to the largest x cover
    // all values: 0 to 50 for the large block, 0 to 400 for the large shell plate.
    if (result > 0) {
        float high = 0;
        for (CShowSE* se : view.FShow.GetList())
            for (CShowFE* show : se->elements)
                for (int k = 0; k < show->GetNodeCount(); ++k) {
                    const float x = show->DisplayNodeCoords(k).x;
                    show->Node(k).value = x;
                    high = std::max(high, x);
                }
        view.FOptions.DisplayKind = result;
        view.FOptions.FlaggedOnly = 0;
        view.FOptions.ShowDeformed = 0;
        view.ColorBands.Build(0, high, 15);
        view.ColorBands.Shown = 1;
    }
    view.ResizeView(1000, 800);
    // The view gets its size first, so that the fit is made for the picture that is drawn.
    view.FitAll();
    for (auto _ : state)
        view.Redraw();
    state.counters["elements"] = double(document->GetFirstModel()->elements.GetCount());
}

void GridViewFrameShaded(benchmark::State& state)
{
    RenderFrame(state, 2);
}

void GridViewFrameFlat(benchmark::State& state)
{
    RenderFrame(state, 1);
}

void GridViewFrameResult(benchmark::State& state)
{
    // Uses the shading of the flat frame, so the difference between the two times is the cost of
    // showing the result.
    RenderFrame(state, 1, 16);
}

void GridViewSetDocument(benchmark::State& state)
{
    const std::unique_ptr<TGridDoc> document = MakeDocument(state);
    TOffscreenViewHost host;
    TGridView view(&host);
    // The same document is attached again on each pass; nothing is drawn and InitContext is not
    // called.
    for (auto _ : state)
        view.SetGridDocument(document.get());
}

// The arguments go in the order MakeDocument reads them, count and then kind. The iterations are
// fixed at five, so the library does not search for a number itself.
void Sizes(benchmark::internal::Benchmark* b)
{
    for (int64_t count : {10000, 100000})
        for (int64_t kind : {0, 1})
            b->Args({count, kind});
    b->Iterations(5)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(GridViewFrameShaded)->Apply(Sizes);
BENCHMARK(GridViewFrameFlat)->Apply(Sizes);
BENCHMARK(GridViewFrameResult)->Apply(Sizes);
BENCHMARK(GridViewSetDocument)->Apply(Sizes);
