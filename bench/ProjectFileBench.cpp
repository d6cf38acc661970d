// Save, open, data-file writing and reading of generated models of growing size.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "Pipeline.h"

namespace {
// Each benchmark works on a file of its own, named by BenchPath with the process number so that
// parallel runs do not collide, and removes it afterwards. The writing cases generate the model
// once and time only the write. The reading cases write the file in an inner block, so the source
// model is gone before timing starts. ScanDatNumbers supplies the floor to compare BM_ReadDatFile
// with.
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
        // A fresh pipeline per iteration means that the time includes its construction and
        // destruction as well as the load.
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
        // The pipeline dies at the closing brace, so the global must not be left pointing at it
        // when the timed loop starts.
        CurrentPipeline = nullptr;
    }
    for (auto _ : state) {
        TPipeline pipeline;
        if (!pipeline.ReadDatFile(path.c_str()))
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(pipeline.GetRuns().GetCount());
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) * 1e-6;
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

// What reading the same file costs at least: its bytes read in, cut at line
// ends and commas, and every field that starts like a number parsed. Out of
// line, so that an instruction count can be taken of it alone.
[[gnu::noinline]] std::size_t ScanDatNumbers(const std::string& path, std::string& bytes)
{
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr)
        return 0;
    // The caller's string is reused between iterations, so later passes over the same file find
    // the buffer already large enough. The second resize cuts it to what fread delivered.
    bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(path)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    std::fclose(stream);
    double sum = 0.0;
    std::size_t numbers = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    // Each turn handles one field. From "+12.5mm, A,7" it takes 12.5, drops mm, finds no number in
    // A and takes 7, which makes two numbers. Every turn either steps over a separator or reaches
    // the end, so the loop finishes.
    while (at < end) {
        while (at < end && (*at == ' ' || *at == '\t'))
            ++at;
        // from_chars accepts a minus sign but no leading plus, and it skips no blanks, so both are
        // stepped over by hand.
        if (at < end && *at == '+')
            ++at;
        double value = 0.0;
        const auto [stop, error] = std::from_chars(at, end, value);
        // On an error the position stays where it was, and the loop below drops the whole field
        // uncounted.
        if (error == std::errc()) {
            sum += value;
            ++numbers;
            at = stop;
        }
        while (at < end && *at != ',' && *at != '\n')
            ++at;
        // At the end of the buffer there is no separator to step over, and moving on would go past
        // end.
        if (at < end)
            ++at;
    }
    benchmark::DoNotOptimize(sum);
    return numbers;
}

void BM_ReadDatFileFloor(benchmark::State& state)
{
    const std::string path = BenchPath("-floor.dat");
    {
        TPipeline pipeline;
        GenerateModel(pipeline, static_cast<std::int32_t>(state.range(0)), true);
        SetSteelPipes(pipeline);
        pipeline.WriteDatFileByName(path.c_str(), 1);
        CurrentPipeline = nullptr;
    }
    std::string bytes;
    for (auto _ : state) {
        const std::size_t numbers = ScanDatNumbers(path, bytes);
        // Zero stands both for a file that did not open and for one without a number.
        if (numbers == 0) {
            state.SkipWithError("the file was not read");
            break;
        }
        benchmark::DoNotOptimize(numbers);
    }
    // The string still holds the last pass, so its size is what fread delivered.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    // The same file as the reader's: the CSV of both wants the same counters.
    state.counters["file_MB"] = double(bytes.size()) * 1e-6;
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}
} // namespace

BENCHMARK(BM_SaveProject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OpenProject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteDatFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadDatFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadDatFileFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
