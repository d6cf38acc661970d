// The seismic check of the default reducer: an accelerogram of 100, 1,000
// and 10,000 time steps enveloped into the view's show. The time per step
// must stay flat (one step show reused), and so must the memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "OrvReducer.h"
#include "Show.h"
#include "ShowFE.h"
#include "ShowSE.h"

namespace {

// A folder of the run's own, removed with everything in it at exit.
std::string SeismicBenchFolder()
{
    // A function-local static: the folder is made on the first call, shared by later calls, and
    // removed when the process exits normally.
    static const struct TFolder {
        TFolder()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-bench-seismic-XXXXXX").string();
            // mkdtemp writes the final name over the X characters, hence the writable string. On
            // failure path stays empty, and the current folder is used instead.
            if (::mkdtemp(pattern.data()) != nullptr)
                path = pattern;
        }
        ~TFolder()
        {
            // The error_code overload reports a failed removal here instead of throwing out of a
            // destructor.
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    } folder;
    // The slash is part of the result because the caller appends a file name directly. The empty
    // check also keeps the fallback folder out of the removal above.
    return folder.path.empty() ? std::string("./") : folder.path + "/";
}

long MaxResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the peak of the process, in kilobytes on Linux. It never falls, so memory reused
    // below an earlier peak does not show in a difference.
    return usage.ru_maxrss;
}

// The default reducer's first variant model in the document and the
// fitting, with six unit blocks of stresses in each variant's file.
struct TSeismicBenchFitting {
    // The order matters: the document gets its model first, the probe show then counts the result
    // points of that model, and the count sets the length of the variant files. The view is
    // attached last, when the model, files and loads are in place.
    explicit TSeismicBenchFitting(int steps)
    {
        doc.PathStem = SeismicBenchFolder() + "reducer";
        reducer.Document = &doc;
        CGridModel* shown = reducer.BuildSolidModel(0, nullptr);
        doc.AddModel(shown);
        reducer.AddModel(reducer.BuildSolidModel(0, nullptr));
        CShow probe(&doc);
        // Element lists can hold null entries, which add no points.
        for (const CShowSE* se : probe.GetList())
            for (const CShowFE* fe : se->elements)
                Points += fe != nullptr ? fe->pointCount : 0;
        for (int v = 0; v < reducer.GetVariantCount(); ++v)
            WriteVariant(std::string(reducer.GetVariantSuffix(v)) + "_STRESS.001", v);
        reducer.SeismicLoads.push_back(std::make_unique<SEISM_LOAD2>(steps));
        SEISM_LOAD2& set = *reducer.SeismicLoads.back();
        set.ActionKind = 21;
        for (int i = 0; i < steps; ++i) {
            // Step i gets the value 0.01 * i, so 100 steps run from 0 to 0.99. The components
            // cycle through -4 to 4: step 0 holds -4 to 4 in the first nine and -4, -3, -2 in the
            // last three.
            set.Values[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i);
            for (int c = 0; c < 12; ++c)
                set.Items[static_cast<std::size_t>(i)].Components[c] = static_cast<float>((i + c) % 9) - 4.0f;
        }
        reducer.AppendSeismValue(1.0f);
        reducer.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
        reducer.StaticLoads.back()->StageCode = 1;
        view.Attach(&doc);
    }
    ~TSeismicBenchFitting()
    {
        // Uses the same names as the constructor. When the folder fell back to the current one,
        // nothing else removes these files.
        for (int v = 0; v < reducer.GetVariantCount(); ++v)
            std::filesystem::remove(doc.PathStem + reducer.GetVariantSuffix(v) + "_STRESS.001");
    }
    void WriteVariant(const std::string& suffix, int variant)
    {
        std::FILE* file = std::fopen((doc.PathStem + suffix).c_str(), "wb");
        if (file == nullptr)
            return;
        // One record is nine floats; the first three stay zero and only the last six are filled
        // for each point.
        std::vector<float> record(9, 0.0f);
        for (int k = 0; k < 6; ++k)
            for (std::int64_t p = 0; p < Points; ++p) {
                // Values stay within -50 to 50 and differ by variant: point 10, block 2, component
                // 1 of variant 0 gives 77 - 50 = 27.
                for (int c = 0; c < 6; ++c)
                    record[3 + static_cast<std::size_t>(c)] =
                        static_cast<float>((p * 7 + k * 3 + c + variant) % 101) - 50.0f;
                std::fwrite(record.data(), sizeof(float), record.size(), file);
            }
        std::fclose(file);
    }

    // Declared first and so destroyed last, because the reducer keeps its address.
    TGridDoc doc;
    TOrvReducer reducer;
    CShow view;
    std::int64_t Points = 0;
};

void BM_SeismicStrength(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    TSeismicBenchFitting fitting(steps);
    // Read after the fitting is built, so the setup does not count as growth.
    const long before = MaxResidentKb();
    for (auto _ : state)
        benchmark::DoNotOptimize(fitting.reducer.ShowSeismicStrength(fitting.view, 0, false, 131, false, false,
                                                                      false, 0));
    state.counters["points"] = static_cast<double>(fitting.Points);
    // The two flags together give seconds per step: 1000 steps in 2 seconds show as 0.002.
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["rss_growth_kb"] = static_cast<double>(MaxResidentKb() - before);
    state.SetComplexityN(steps);
}

} // namespace

// The sizes are registered in rising order, which suits the memory counter: after a larger run,
// the raised peak would hide the growth of a smaller one.
BENCHMARK(BM_SeismicStrength)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();
