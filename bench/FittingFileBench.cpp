// Writing and reading a fitting file with three FE models against the plain
// FE model file of the same three models; both must grow linearly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FittingFile.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "OrvFittings.h"

namespace {
// The folder is made on the first call and kept in a static, so both benchmarks of a run write to
// the same one. mkdtemp replaces the X's inside pattern itself, which is why pattern is the
// folder's real name afterwards. If it fails, the files go to the current directory.
std::string BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-bench-orv-XXXXXX").string();
        return ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string("./");
    }();
    return folder;
}

// A box of n hexahedra (n = 10^k, k >= 4): 100 x 10^(k-3) x 10 cells.
void FillBox(TGridDoc& doc, int n)
{
    // One layer of cells across y holds 100 x 10 = 1000 hexahedra, so n = 100000 gives ny = 100.
    // An n below 1000 divides to 0 and is raised to one layer.
    const int ny = n / 1000;
    doc.BuildHexahedronBox(10.0f, 1.0f, 1.0f, 100, ny > 0 ? ny : 1, 10);
}

// Each model is built in a document of its own and its contents are moved into a new model made
// for target. A null elbow puts the models straight into target.
void AddThreeModels(TGridDoc& target, TOrvElbow* elbow, int n)
{
    for (int i = 0; i < 3; ++i) {
        TGridDoc source;
        FillBox(source, n);
        auto* model = new CGridModel(&target);
        model->TakeContents(*source.GetFirstModel());
        if (elbow != nullptr)
            elbow->AddModel(model);
        else
            target.AddModel(model);
    }
}

void BM_FittingFileWriteRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TGridDoc owner;
    TOrvElbow elbow;
    AddThreeModels(owner, &elbow, n);
    const std::string path = BenchFolder() + "bench.orv";
    for (auto _ : state) {
        WriteFittingFile(path, elbow);
        TGridDoc doc;
        TFittingModelFile file(doc);
        doc.FittingFile = &file;
        doc.FittingPort = &file;
        file.ReadModelFile(path);
        benchmark::DoNotOptimize(doc.GetModelCount());
        // Emptying the document is kept out of the time, which should hold the writing and reading
        // only.
        state.PauseTiming();
        doc.DeleteContents();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    // n counts the hexahedra of one model, a third of what is written; the constant factor leaves
    // a linear fit linear.
    state.SetComplexityN(n);
}

void BM_PlainModelFileWriteRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TGridDoc source;
    AddThreeModels(source, nullptr, n);
    const std::string path = BenchFolder() + "plain.orv";
    for (auto _ : state) {
        source.SaveModelFile(path);
        TGridDoc doc;
        doc.LoadModelFile(path);
        benchmark::DoNotOptimize(doc.GetModelCount());
        state.PauseTiming();
        doc.DeleteContents();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.SetComplexityN(n);
}
} // namespace

BENCHMARK(BM_FittingFileWriteRead)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlainModelFileWriteRead)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
