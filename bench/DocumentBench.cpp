// Open, input check (static) and save through the pipeline document, on
// generated projects of growing size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ModelGenerator.h"
#include "PipelineDoc.h"

namespace {
// The process id keeps two benchmark processes running at once from sharing files. Within one
// process the same suffix gives the same path, so a later benchmark of the same size writes its
// project to that path again.
std::string DocumentBenchPath(const char* suffix)
{
    return (std::filesystem::temp_directory_path() /
            ("kestrune-docbench-" + std::to_string(::getpid()) + "-" + suffix))
        .string();
}

// A project of about n sections saved once, for the runs to open.
std::string MakeProject(std::int32_t sections)
{
    const std::string path = DocumentBenchPath((std::to_string(sections) + ".kep").c_str());
    TPipelineDoc document;
    // The document is made current before the model is generated into it. It is a local, so the
    // pointer is cleared again before the return destroys it.
    SetCurrentDocument(&document);
    GenerateModel(document, sections, true);
    document.SaveFile(path.c_str());
    SetCurrentDocument(nullptr);
    return path;
}

void RemoveProject(const std::string& path)
{
    // Cuts the four characters of ".kep", so "x-1000.kep" becomes "x-1000"; the path must end in
    // an extension of that length.
    std::string base = path.substr(0, path.size() - 4);
    // Removing a file that does not exist is no error here, so a benchmark need not have produced
    // all three.
    for (const char* extension : {".kep", ".bak", ".outp"})
        std::filesystem::remove(base + extension);
}

void BM_DocumentOpen(benchmark::State& state)
{
    const std::string path = MakeProject(static_cast<std::int32_t>(state.range(0)));
    TPipelineDoc document;
    SetCurrentDocument(&document);
    // The first pass opens into an empty document, later ones into the document already loaded, so
    // replacing the old contents is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(document.OpenFile(path.c_str()));
    state.counters["runs"] = document.GetRuns().GetCount();
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
    RemoveProject(path);
}

void BM_DocumentInputCheck(benchmark::State& state)
{
    const std::string path = MakeProject(static_cast<std::int32_t>(state.range(0)));
    TPipelineDoc document;
    SetCurrentDocument(&document);
    // Opened once outside the loop, so that only the check is timed.
    document.OpenFile(path.c_str());
    const std::string listing = document.GetListingName();
    for (auto _ : state) {
        // Each pass starts without the listing of the one before; the removal itself falls within
        // the measured time.
        std::filesystem::remove(listing);
        benchmark::DoNotOptimize(document.RunInputCheck(listing.c_str(), 1));
    }
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
    RemoveProject(path);
}

void BM_DocumentSave(benchmark::State& state)
{
    const std::string path = MakeProject(static_cast<std::int32_t>(state.range(0)));
    TPipelineDoc document;
    SetCurrentDocument(&document);
    document.OpenFile(path.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.SaveFile(path.c_str()));
    state.SetComplexityN(state.range(0));
    SetCurrentDocument(nullptr);
    RemoveProject(path);
}
} // namespace

// With no order given, Complexity() fits the best matching curve to the times at the three sizes,
// using the N each run sets.
BENCHMARK(BM_DocumentOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DocumentInputCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DocumentSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
