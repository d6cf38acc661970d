// The strength report of a solved fitting: six unit sets of results at
// every point, 20 static items and a spectrum of 50 modes under the 64 sign
// patterns; the time must grow linearly with the points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "OrvElbow.h"
#include "Show.h"

namespace {

// The folder is made once per process, at the first call, and shared by the fittings of all sizes.
// mkdtemp replaces the six X in the string itself, which is why it gets the writable data. The
// result ends in a slash in both cases, so callers append a bare file name.
std::string ReportBenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-bench-report-XXXXXX").string();
        return ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string("./");
    }();
    return folder;
}

// A fitting on a box of hexahedra with about `points` result points, its
// unit-case stress file beside it.
struct TReportBenchFitting {
    explicit TReportBenchFitting(int points)
    {
        TGridDoc source;
        const int cells = points / 8;
        // The box is 100 by ny by 10 cells, so each step of ny adds 1000 cells. At 8 points a
        // cell, 100000 points give 12500 cells, ny = 12 and 12000 cells. The size is therefore
        // approximate, and never below one layer.
        const int ny = cells >= 1000 ? cells / 1000 : 1;
        source.BuildHexahedronBox(10.0f, 1.0f, 1.0f, 100, ny, 10);
        // The document shows the same box, as the fitting's document does.
        doc.BuildHexahedronBox(10.0f, 1.0f, 1.0f, 100, ny, 10);
        doc.PathStem = ReportBenchFolder() + "fit" + std::to_string(points);
        doc.FileVersion = 202505;
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        elbow.AddModel(model);
        elbow.Document = &doc;
        elbow.FullLoading = 1;
        elbow.ReportSettings.EndZonesExcluded = 0;
        elbow.ReportSettings.SeismicSignMode = 2;
        // Must come after the box is built and PathStem is set: it counts the points from the
        // document and takes the file name from the stem.
        WriteUnitStresses();
        for (int i = 0; i < 20; ++i) {
            elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
            STAC_LOAD1& load = *elbow.StaticLoads.back();
            load.StageCode = 1 + i % 2;
            load.Pressure = 1.0f + 0.1f * static_cast<float>(i);
            load.Temperature = static_cast<float>(i);
            load.End(0)[2] = 0.5f * static_cast<float>(i);
            elbow.ResultItems.emplace_back();
            elbow.ResultItems.back().SetCaption("item");
            // Item i refers to the load added in the same pass, so the two lists must grow
            // together.
            elbow.ResultItems.back().LoadIndex = i;
        }
        constexpr int modes = 50;
        elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(modes));
        SEISM_LOAD1& set = *elbow.SeismicLoads.back();
        set.ActionKind = 11;
        set.ActionNumber = 1;
        for (int i = 0; i < modes; ++i) {
            set.Values[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i + 1);
            // The remainder spreads the components over -3 to 3, so the modes carry both signs;
            // mode 0 gets -3, -2, -1, 0, 1, 2.
            for (int c = 0; c < 6; ++c)
                set.Items[static_cast<std::size_t>(i)].End(0)[c] = static_cast<float>((i + c) % 7) - 3.0f;
        }
    }
    ~TReportBenchFitting()
    {
        std::filesystem::remove(doc.PathStem + "_STRESS.001");
        std::filesystem::remove(doc.PathStem + ".report");
    }
    // Unit case k: a stress state that varies over the points.
    void WriteUnitStresses()
    {
        CShow show(&doc);
        CShowSE& part = *show.GetAt(0);
        std::int64_t count = 0;
        for (int e = 0; e < part.GetElementCount(); ++e)
            count += part.GetElement(e)->pointCount;
        // Set before the file is opened, so the count holds even when the file cannot be written.
        Points = count;
        std::FILE* file = std::fopen((doc.PathStem + "_STRESS.001").c_str(), "wb");
        if (file == nullptr)
            return;
        // Each record is nine floats: the first three stay zero and the six stress components fill
        // places 3 to 8. Records run over all points of one unit case before the next case begins.
        std::vector<float> record(9, 0.0f);
        for (int k = 0; k < 6; ++k)
            for (std::int64_t p = 0; p < count; ++p) {
                // Values lie between -50 and 50. For p = 20, k = 1, c = 2 the sum is 145, the
                // remainder 44 and the stress -6.
                for (int c = 0; c < 6; ++c)
                    record[3 + static_cast<std::size_t>(c)] = static_cast<float>((p * 7 + k * 3 + c) % 101) - 50.0f;
                std::fwrite(record.data(), sizeof(float), record.size(), file);
            }
        std::fclose(file);
    }

    TGridDoc doc;
    TOrvElbow elbow;
    std::int64_t Points = 0;
};

void BM_StrengthReportWrite(benchmark::State& state)
{
    TReportBenchFitting fitting(static_cast<int>(state.range(0)));
    // The destructor removes the report under this same name, so the two must be changed together.
    const std::string path = fitting.doc.PathStem + ".report";
    for (auto _ : state)
        benchmark::DoNotOptimize(fitting.elbow.WriteReport(path, nullptr));
    state.counters["points"] = static_cast<double>(fitting.Points);
    // The fit uses the points counted in the mesh, because the requested number is rounded to
    // whole layers.
    state.SetComplexityN(fitting.Points);
}

} // namespace

BENCHMARK(BM_StrengthReportWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
