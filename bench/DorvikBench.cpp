// The modal solver on generated models: a dynamic point (X, Y, Z) every
// fifth section, the pipes' weight lumped on them, 20 modes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DocumentGlobals.h"
#include "DorvikMain.h"
#include "DynLib.h"
#include "ModelGenerator.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
constexpr int DynamicPointEvery = 5;

std::string WriteModalModel(std::int32_t elements)
{
    TPipeline pipeline;
    // Asks for one section more per 99 elements, plus one: 1000 elements give 1000 + 10 + 1 = 1011
    // sections.
    GenerateModel(pipeline, elements + elements / 99 + 1, true);
    SetSteelPipes(pipeline);
    for (TSuperElement* run : pipeline.GetRuns())
        for (std::int32_t i = DynamicPointEvery; i + 1 < run->GetSectionCount(); i += DynamicPointEvery) {
            TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
            for (int d = 0; d < 3; ++d)
                point->Switches[d] = 1;
        }
    pipeline.cForm = 20;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kestrune-dorvik-bench-" + std::to_string(elements) + ".dat")).string();
    pipeline.WriteDatFileByName(path.c_str(), 2);
    // The pipeline is a local that dies on return, so the global must not be left pointing at it.
    CurrentPipeline = nullptr;
    return path;
}

void BM_DorvikModalRun(benchmark::State& state)
{
    const std::string path = WriteModalModel(static_cast<std::int32_t>(state.range(0)));
    std::FILE* sink = std::fopen("/dev/null", "w");
    // These are named strings because argv needs writable characters that outlive every call; the
    // closing nullptr is not counted in the 3 passed as argc.
    std::string program = "Dorvik", option = "0";
    char* argv[] = {program.data(), const_cast<char*>(path.c_str()), option.data(), nullptr};
    int code = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(code = DorvikMain(3, argv, nullptr, sink));
    std::fclose(sink);
    // 1000 is the code taken as success. A failure only marks the result, and the cleanup below
    // still runs.
    if (code != 1000)
        state.SkipWithError("the run failed");
    state.SetLabel(std::to_string(state.range(0)) + " elements, 20 modes");
    const std::string base = path.substr(0, path.size() - 4);
    for (const char* extension : {".dat", ".hfr", ".frm", ".prtf"})
        std::filesystem::remove(base + extension);
}
} // namespace

// One fixed iteration times each size by a single solver run, so the code checked after the loop
// is that run's own.
BENCHMARK(BM_DorvikModalRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
