// Reading every item of a static result set (displacements, forces,
// stresses, support loads) on generated models of growing size, beside
// reading the same bytes with fread alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ModelGenerator.h"
#include "PipelineDoc.h"
#include "ResStac.h"

namespace {

// Writes the value low byte first by shifting, so the file has the same byte order on any host.
// For example, 202505 is 0x00031709 and goes out as 09 17 03 00.
void PutInt32(std::FILE* file, std::int32_t value)
{
    // The cast to unsigned comes before the shift, so a negative value is cut into its two's
    // complement bytes without relying on how a signed shift behaves.
    unsigned char bytes[4];
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * k));
    std::fwrite(bytes, 1, 4, file);
}

// Writes the zeros in blocks of 64 KiB from one static buffer, so a large result file needs no
// memory of its own size. The last block is cut by the minimum: 70000 bytes go out as 65536 and
// 4464, after which the count is negative and the loop ends. A count of zero writes nothing.
void PutZeros(std::FILE* file, std::int64_t bytes)
{
    static const char zeros[65536] = {};
    for (; bytes > 0; bytes -= static_cast<std::int64_t>(sizeof zeros))
        std::fwrite(zeros, 1, static_cast<std::size_t>(std::min<std::int64_t>(bytes, sizeof zeros)), file);
}

// Three stages of every kind and three load stages, sized for the model.
void WriteSet(const std::string& base, const TResStac& layout)
{
    const std::int64_t points = layout.PointTotal;
    const std::int64_t elements = layout.ElementTotal;
    const std::int64_t tees = static_cast<std::int64_t>(layout.Tees.size());
    // Supports stand both at nodes and inside the runs, and each has a record in a load item, so
    // both are counted. The constructor of TResultSet repeats this sum and the two must agree.
    std::int64_t supports = static_cast<std::int64_t>(layout.NodeSupports.size());
    for (const TRunResult& run : layout.RunResults)
        supports += static_cast<std::int64_t>(run.Supports.size());
    if (std::FILE* file = std::fopen((base + ".rsta").c_str(), "wb")) {
        // The head is 2 + 3 + 9 = 14 integers, which gives the 56 bytes that the fread benchmark
        // skips: two leading values, three counts of stages, then the codes 1, 2, 3 for each
        // count.
        PutInt32(file, 202505);
        PutInt32(file, 3);
        for (int k = 0; k < 3; ++k)
            PutInt32(file, 3);
        for (int k = 0; k < 3; ++k)
            for (std::int32_t code : {1, 2, 3})
                PutInt32(file, code);
        // For each of the three stages there are 24 bytes a point for displacements, 48 an element
        // for forces, and 16 an element plus 8 a tee for stresses. Since all of it is zero, one
        // run of bytes can stand for the nine items.
        PutZeros(file, 3 * (24 * points + 48 * elements + 16 * elements + 8 * tees));
        std::fclose(file);
    }
    if (std::FILE* file = std::fopen((base + ".lsta").c_str(), "wb")) {
        // Five integers make the 20-byte head; the three load items of 24 bytes a support follow
        // it.
        PutInt32(file, 202505);
        PutInt32(file, 3);
        for (std::int32_t code : {1, 2, 3})
            PutInt32(file, code);
        PutZeros(file, 3 * 24 * supports);
        std::fclose(file);
    }
}

// The model and its result set for one size; the files go with it.
class TResultSet {
public:
    // The process number and the size in the name keep the files of parallel runs and of different
    // sizes apart.
    explicit TResultSet(std::int64_t sections)
        : base((std::filesystem::temp_directory_path() /
                ("kestrune-resbench-" + std::to_string(::getpid()) + "-" + std::to_string(sections)))
                   .string())
    {
        SetCurrentDocument(&document);
        GenerateModel(document, static_cast<std::int32_t>(sections), true);
        // Files left under this name are deleted before the layout object is built, which here
        // serves just to count points, elements, tees and supports.
        TResStac::DeleteResultFiles(base);
        TResStac layout(base, &document);
        WriteSet(base, layout);
        const std::int64_t points = layout.PointTotal;
        const std::int64_t elements = layout.ElementTotal;
        std::int64_t supports = static_cast<std::int64_t>(layout.NodeSupports.size());
        for (const TRunResult& run : layout.RunResults)
            supports += static_cast<std::int64_t>(run.Supports.size());
        // The order is that of the file: three displacement items, three of forces, three of
        // stresses. With 10 points, 9 elements and 1 tee the sizes are 240, 432 and 152, each
        // three times, and their sum of 2472 equals what WriteSet puts after the head.
        for (int k = 0; k < 3; ++k)
            mainItems.push_back(24 * points);
        for (int k = 0; k < 3; ++k)
            mainItems.push_back(48 * elements);
        for (int k = 0; k < 3; ++k)
            mainItems.push_back(16 * elements + 8 * static_cast<std::int64_t>(layout.Tees.size()));
        loadItem = 24 * supports;
    }
    // The current document is a member of this object, so the global pointer is cleared before
    // that member is destroyed.
    ~TResultSet()
    {
        TResStac::DeleteResultFiles(base);
        SetCurrentDocument(nullptr);
    }

    const std::string base;
    TPipelineDoc document;
    // Item sizes in ".rsta" in file order after its 56-byte head; three
    // load items of one size follow the 20-byte head of ".lsta".
    std::vector<std::int64_t> mainItems;
    std::int64_t loadItem = 0;
};

void BM_StaticResultsReadAll(benchmark::State& state)
{
    TResultSet set(state.range(0));
    // Declared after the set, so it is destroyed first, while the document and the files it was
    // built on still exist.
    TResStac statics(set.base, &set.document);
    std::int64_t items = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter reports the items of one pass and not of the whole
        // run.
        items = 0;
        for (std::int32_t i = 0; i < statics.DisplacementItemCount(); ++i, ++items)
            benchmark::DoNotOptimize(statics.ReadDisplacements(TResultSelector{0, i, -1, 0}));
        for (std::int32_t i = 0; i < statics.CountForceItems(); ++i, ++items)
            benchmark::DoNotOptimize(statics.ReadForces(TResultSelector{0, i, -1, 0}));
        for (std::int32_t i = 0; i < statics.StressItemCount(); ++i, ++items)
            benchmark::DoNotOptimize(statics.ReadStresses(TResultSelector{0, i, -1, 0}));
        for (std::int32_t i = 0; i < statics.LoadItemCount(); ++i, ++items)
            benchmark::DoNotOptimize(statics.ReadSupportLoads(TResultSelector{0, i, -1, 0}));
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["points"] = statics.PointTotal;
    state.SetComplexityN(state.range(0));
}

// The floor: each of the same items by one seek and one fread into memory
// that is reused, on files kept open as the result object keeps them.
void BM_StaticResultsFreadAlone(benchmark::State& state)
{
    TResultSet set(state.range(0));
    std::FILE* main = std::fopen((set.base + ".rsta").c_str(), "rb");
    std::FILE* loads = std::fopen((set.base + ".lsta").c_str(), "rb");
    if (main == nullptr || loads == nullptr) {
        state.SkipWithError("result files not written");
        return;
    }
    std::vector<unsigned char> bytes;
    std::int64_t items = 0;
    for (auto _ : state) {
        items = 0;
        long at = 56;
        for (const std::int64_t size : set.mainItems) {
            // The capacity stays at the largest item after the first pass, so later passes
            // allocate nothing.
            bytes.resize(static_cast<std::size_t>(size));
            std::fseek(main, at, SEEK_SET);
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), main));
            benchmark::ClobberMemory();
            at += static_cast<long>(size);
            ++items;
        }
        bytes.resize(static_cast<std::size_t>(set.loadItem));
        for (int k = 0; k < 3; ++k, ++items) {
            std::fseek(loads, 20 + k * static_cast<long>(set.loadItem), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), loads));
            benchmark::ClobberMemory();
        }
    }
    std::fclose(main);
    std::fclose(loads);
    state.counters["items"] = static_cast<double>(items);
    state.SetComplexityN(state.range(0));
}

} // namespace

// Both benchmarks take the same sizes, so their rows can be set side by side.
BENCHMARK(BM_StaticResultsReadAll)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_StaticResultsFreadAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();
