// Reading DXF drawings of many entities (lines, arcs and bulged lightweight
// polylines in turn) into the geometric model: both passes, the layers first.
// The entities lie on a grid, in scattered order and sorted by position
// (DxfReadSorted): the node set finds points by position, so the order in
// which they arrive must not change the cost. The model's teardown is timed
// with the reading: at 10^5 entities neither fits the cache any more.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>
#include <filesystem>
#include <string>

#include "DxfFile.h"
#include "GModel.h"

namespace {

std::string WriteDrawing(int entities, bool sorted)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kestrune-bench-" + std::to_string(getpid()) + "-" +
                                                   std::to_string(entities) + ".dxf"))
            .string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\nParts\n 70\n0\n"
                    "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
    std::vector<int> cells(static_cast<size_t>(entities));
    std::iota(cells.begin(), cells.end(), 0);
    if (!sorted)
        std::shuffle(cells.begin(), cells.end(), std::mt19937(20261227));
    for (int i = 0; i < entities; ++i) {
        const int cell = cells[size_t(i)];
        const double x = double(cell % 1000) * 10.0, y = double(cell / 1000) * 10.0;
        switch (i % 3) {
        case 0:
            std::fprintf(f, "  0\nLINE\n  8\nParts\n 10\n%f\n 20\n%f\n 30\n0.0\n 11\n%f\n 21\n%f\n 31\n0.0\n", x, y,
                         x + 7.5, y + 3.25);
            break;
        case 1:
            std::fprintf(f, "  0\nARC\n  8\nParts\n 10\n%f\n 20\n%f\n 30\n0.0\n 40\n3.0\n 50\n15.0\n 51\n200.0\n", x,
                         y);
            break;
        default:
            std::fprintf(f, "  0\nLWPOLYLINE\n  8\nParts\n 90\n3\n 70\n0\n 10\n%f\n 20\n%f\n 42\n0.5\n 10\n%f\n 20\n%f\n"
                            " 10\n%f\n 20\n%f\n", x, y, x + 4, y, x + 4, y + 4);
            break;
        }
    }
    std::fprintf(f, "  0\nENDSEC\n  0\nEOF\n");
    std::fclose(f);
    return path;
}

void ReadDrawing(benchmark::State& state, bool sorted)
{
    const int entities = int(state.range(0));
    const std::string path = WriteDrawing(entities, sorted);
    size_t objects = 0;
    for (auto _ : state) {
        TGModel model;
        TDxfFile file(&model);
        file.ReadLayers(path.c_str());
        file.Read(path.c_str());
        objects = size_t(model.Objects.GetCount());
        benchmark::DoNotOptimize(objects);
    }
    std::filesystem::remove(path);
    state.counters["objects"] = double(objects);
    state.SetComplexityN(entities);
    state.SetItemsProcessed(state.iterations() * entities);
}
void BM_DxfRead(benchmark::State& state)
{
    ReadDrawing(state, false);
}
BENCHMARK(BM_DxfRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_DxfReadSorted(benchmark::State& state)
{
    ReadDrawing(state, true);
}
BENCHMARK(BM_DxfReadSorted)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
