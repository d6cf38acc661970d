// Myrden on generated projects with a static result set: the input data,
// the maximum displacements and the stresses of one stage, into HTML and
// XLSX, from the job to the written document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "DocumentGlobals.h"
#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "ProgramVersion.h"
#include "ReportProgram.h"
#include "ResStac.h"

namespace {
// TReportProject sets up a folder with a generated project, a static result set and, through Job,
// the settings file that names them; SummaryTables then times RunSummaryTables on that file for
// one output format. WriteStaticSet sizes the result files from a TResStac laid out on the same
// model, so the counts agree with it. PutInt32 writes the integers of their heads.
void PutInt32(std::FILE* file, std::int32_t value)
{
    unsigned char bytes[4];
    // The low byte goes first on any host: 0x01020304 is written as 04 03 02 01. The unsigned cast
    // keeps a negative value's sign bits out of the shift.
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * k));
    std::fwrite(bytes, 1, 4, file);
}

// One stage of displacements, forces and stresses, each value its word's
// index: a set the result object takes for the model.
void WriteStaticSet(const std::string& base, const TResStac& layout)
{
    const std::int64_t points = layout.PointTotal;
    const std::int64_t elements = layout.ElementTotal;
    const std::int64_t tees = static_cast<std::int64_t>(layout.Tees.size());
    std::FILE* file = std::fopen((base + ".rsta").c_str(), "wb");
    if (file == nullptr)
        return;
    // The head: the release, three kinds of one stage each, their codes.
    PutInt32(file, ProgramRelease);
    PutInt32(file, 3);
    for (int k = 0; k < 3; ++k)
        PutInt32(file, 1);
    for (int k = 0; k < 3; ++k)
        PutInt32(file, 1);
    // Byte counts are turned into 4-byte words: six per point, sixteen per element, two per tee.
    // With 10 points, 9 elements and 1 tee that is (240 + 432 + 144 + 8) / 4 = 206 words.
    const std::int64_t words = (24 * points + 48 * elements + 16 * elements + 8 * tees) / 4;
    for (std::int64_t w = 0; w < words; ++w) {
        const float value = static_cast<float>(w % 1000) * 0.001f;
        std::fwrite(&value, 4, 1, file);
    }
    std::fclose(file);
    // The load file gets six zero words for each support, so those at nodes and those inside each
    // run are added up first.
    std::int64_t supports = static_cast<std::int64_t>(layout.NodeSupports.size());
    for (const TRunResult& run : layout.RunResults)
        supports += static_cast<std::int64_t>(run.Supports.size());
    if (std::FILE* loads = std::fopen((base + ".lsta").c_str(), "wb")) {
        PutInt32(loads, ProgramRelease);
        PutInt32(loads, 1);
        PutInt32(loads, 1);
        const float zero = 0.0f;
        for (std::int64_t w = 0; w < 6 * supports; ++w)
            std::fwrite(&zero, 4, 1, loads);
        std::fclose(loads);
    }
}

class TReportProject {
public:
    // The order matters: the folder must exist before anything is saved, and the model must be
    // complete before TResStac counts its points, elements and supports for the result files.
    explicit TReportProject(std::int64_t sections)
        : folder((std::filesystem::temp_directory_path() /
                  ("kestrune-reportbench-" + std::to_string(::getpid()) + "-" + std::to_string(sections)))
                     .string() +
                 "/")
    {
        std::filesystem::create_directories(folder);
        SetCurrentDocument(&document);
        GenerateModel(document, static_cast<std::int32_t>(sections), true);
        document.SaveToFile((folder + "report.kep").c_str(), ProgramRelease);
        TResStac layout(folder + "project", &document);
        WriteStaticSet(folder + "project", layout);
        SetCurrentDocument(nullptr);
    }
    // Takes the written report along with the inputs, so the report's size has to be read while
    // the project is alive.
    ~TReportProject() { std::filesystem::remove_all(folder); }

    std::string Job(const char* extension) const
    {
        const std::string path = folder + "report.cfg";
        // Binary mode writes the explicit line ends as they stand, and the stream closes on
        // return, so the file is complete before the job is run.
        std::ofstream out(path, std::ios::binary);
        out << "KEPNAME,\"" << folder << "report.kep\"\r\nOUTNAME,\"" << folder << "ST_1." << extension
            << "\"\r\nPRJNAME,\"" << folder << "project\"\r\nLOGNAME,\"" << folder << "report.log\"\r\n"
            << "ENDLESSWIDTH,1\r\nENDLESSHEIGHT,1\r\nPAPER_ORIENT,0\r\nPAPER_SIZE,9\r\nFONT_NAME,\"Arial\"\r\n"
            << "FONT_SIZE,10\r\nTABLE,INITIAL_DATA\r\nEND\r\nTABLE,INITIAL_DATA_COORD\r\nEND\r\n"
            << "TABLE,DISPL_MAX\r\nMODULE,STAC\r\nEND\r\nTABLE,STRESS_STAGE\r\nMODULE,STAC\r\nINDSTAGE,0\r\nEND\r\n";
        return path;
    }

    // Ends with a slash, because every path is made by plain concatenation. The names report.kep
    // and project must match between the constructor and Job.
    const std::string folder;
    TPipelineDoc document;
};

void SummaryTables(benchmark::State& state, const char* extension)
{
    TReportProject project(state.range(0));
    const std::string job = project.Job(extension);
    int code = 0;
    for (auto _ : state)
        code = RunSummaryTables(job);
    if (code != 0)
        state.SkipWithError("Myrden reported errors or warnings");
    state.counters["kB"] = static_cast<double>(std::filesystem::file_size(project.folder + "ST_1." + extension)) / 1024.0;
    state.SetComplexityN(state.range(0));
}

void BM_MyrdenHtml(benchmark::State& state) { SummaryTables(state, "html"); }
void BM_MyrdenXlsx(benchmark::State& state) { SummaryTables(state, "xlsx"); }
} // namespace

BENCHMARK(BM_MyrdenHtml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_MyrdenXlsx)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
