// Save, open, data-file writing and reading of generated models of growing size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "Pipeline.h"

namespace {
std::string BenchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("kestrune-bench-" + std::to_string(::getpid()) + name))
        .string();
}

void BM_SaveProject(benchmark::State& state)
{
    TPipeline pipeline;
    GenerateModel(pipeline, static_cast<std::int32_t>(state.range(0)));
    const std::string path = BenchPath(".kep");
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeline.SaveToFile(path.c_str(), ProgramRelease));
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

void BM_OpenProject(benchmark::State& state)
{
    const std::string path = BenchPath("-open.kep");
    {
        TPipeline pipeline;
        GenerateModel(pipeline, static_cast<std::int32_t>(state.range(0)));
        pipeline.SaveToFile(path.c_str(), ProgramRelease);
    }
    for (auto _ : state) {
        TPipeline pipeline;
        pipeline.LoadFromFile(path.c_str());
        benchmark::DoNotOptimize(pipeline.GetRuns().GetCount());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

void BM_WriteDatFile(benchmark::State& state)
{
    TPipeline pipeline;
    GenerateModel(pipeline, static_cast<std::int32_t>(state.range(0)));
    const std::string path = BenchPath(".dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeline.WriteDatFileByName(path.c_str(), 1));
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

// The solvers' side: a model with pipe data, as the Dorvik and Tesvik
// benchmarks write it, read back.
void BM_ReadDatFile(benchmark::State& state)
{
    const std::string path = BenchPath("-read.dat");
    {
        TPipeline pipeline;
        GenerateModel(pipeline, static_cast<std::int32_t>(state.range(0)), true);
        SetSteelPipes(pipeline);
        pipeline.WriteDatFileByName(path.c_str(), 1);
        CurrentPipeline = nullptr;
    }
    for (auto _ : state) {
        TPipeline pipeline;
        if (!pipeline.ReadDatFile(path.c_str()))
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(pipeline.GetRuns().GetCount());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}
} // namespace

BENCHMARK(BM_SaveProject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OpenProject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteDatFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadDatFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
