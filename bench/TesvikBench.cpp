// The static solver on generated models: reading the data file, the three
// load states, and the result files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "StaticResults.h"
#include "TesvikMain.h"

namespace {
// Writes a generated model as a data file in the temporary folder and returns its path; the
// benchmarks delete it. The name depends on the element count alone.
std::string WriteModel(std::int32_t elements)
{
    TPipeline pipeline;
    // The generator is asked for somewhat more than the element count: 1000 becomes 1000 + 10 + 1
    // = 1011.
    GenerateModel(pipeline, elements + elements / 99 + 1, true);
    SetSteelPipes(pipeline);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kestrune-tesvik-bench-" + std::to_string(elements) + ".dat")).string();
    pipeline.WriteDatFileByName(path.c_str(), 1);
    // The pipeline is local, so the global must not point at it after the return.
    CurrentPipeline = nullptr;
    return path;
}

void BM_TesvikStaticRun(benchmark::State& state)
{
    const std::string path = WriteModel(static_cast<std::int32_t>(state.range(0)));
    std::FILE* sink = std::fopen("/dev/null", "w");
    // argv needs writable characters, hence a string and not a literal; the array ends in null, as
    // for a real main.
    std::string program = "Tesvik";
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
    int code = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(code = TesvikMain(2, argv, nullptr, sink));
    std::fclose(sink);
    // The code is that of the last pass, and 1000 is the one value taken as success.
    if (code != 1000)
        state.SkipWithError("the run failed");
    state.SetLabel(std::to_string(state.range(0)) + " elements");
    // Cutting the four characters of ".dat" leaves the stem shared by the result files. Removing a
    // file that does not exist is no error.
    const std::string base = path.substr(0, path.size() - 4);
    for (const char* extension : {".dat", ".rsta", ".lsta"})
        std::filesystem::remove(base + extension);
}
// The analysis alone: the model read once, then the states and the files.
void BM_TesvikAnalysis(benchmark::State& state)
{
    const std::string path = WriteModel(static_cast<std::int32_t>(state.range(0)));
    TPipeline pipeline;
    // Set before the data file is read and cleared after the loop, since the pipeline is local
    // here too.
    CurrentPipeline = &pipeline;
    pipeline.ReadDatFile(path.c_str());
    const std::string base = path.substr(0, path.size() - 4);
    bool written = false;
    for (auto _ : state) {
        // A new analysis in each pass keeps the results of one pass out of the next, while the
        // model is read outside the timing.
        TStaticAnalysis analysis(pipeline);
        analysis.Run([](int, const char*) {}, [] { return false; });
        written = analysis.WriteFiles(base);
    }
    CurrentPipeline = nullptr;
    if (!written)
        state.SkipWithError("the files were not written");
    for (const char* extension : {".dat", ".rsta", ".lsta"})
        std::filesystem::remove(base + extension);
}
} // namespace

BENCHMARK(BM_TesvikAnalysis)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TesvikStaticRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
