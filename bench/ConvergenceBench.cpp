// The convergence protocol of generated iteration files of about 1, 10 and
// 100 MB: the blocks read once in turn, each support's history and the last
// iterations read by positioning, so the time grows with the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "CommonOpor.h"
#include "ConvergenceProtocol.h"
#include "LinksOpor.h"
#include "ModelGenerator.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
std::string BenchPath(const char* suffix)
{
    return (std::filesystem::temp_directory_path() /
            ("kestrune-itebench-" + std::to_string(::getpid()) + suffix))
        .string();
}

template <class T>
void Put(TSection* section)
{
    auto* support = new T();
    section->Elements.Append(support);
    support->AttachToSection(section);
}

// 1000 sections, a simple support on every tenth, every tenth of those a
// link support; ten stages of equal iteration counts filling about mb MB.
void BM_ConvergenceProtocol(benchmark::State& state)
{
    TPipeline pipeline;
    GenerateModel(pipeline, 1000, true);
    int placed = 0;
    for (TSuperElement* run : pipeline.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); i += 10) {
            if (placed++ % 10 == 9)
                Put<TLinksOpor>(run->GetSection(i));
            else
                Put<TCommonOpor>(run->GetSection(i));
        }
    const std::vector<TIterationSupport> supports = CollectIterationSupports(pipeline);
    const std::int64_t blockSize = supports.back().Offset + (supports.back().Links ? 96 : 8);
    const std::int64_t stages = 10;
    const std::int64_t iterations = std::max<std::int64_t>(1, state.range(0) * 1048576 / blockSize / stages);

    const std::string ite = BenchPath(".ite"), out = BenchPath(".iterout");
    {
        std::FILE* file = std::fopen(ite.c_str(), "wb");
        std::vector<unsigned char> block(static_cast<std::size_t>(blockSize), 0);
        // Accuracies of 0.01 in every simple record: each stage stays unsettled.
        for (const TIterationSupport& support : supports)
            if (!support.Links) {
                const float eps = 0.01f;
                std::memcpy(block.data() + support.Offset, &eps, 4);
            }
        const std::int32_t unused = 0;
        std::fwrite(&unused, 4, 1, file);
        for (std::int64_t b = 0; b < stages * iterations; ++b)
            std::fwrite(block.data(), 1, block.size(), file);
        for (std::int64_t a = 0; a < stages; ++a) {
            const std::int32_t n = static_cast<std::int32_t>(iterations);
            std::fwrite(&n, 4, 1, file);
        }
        for (std::int64_t a = 0; a < stages; ++a) {
            const std::int32_t code = 2;
            std::fwrite(&code, 4, 1, file);
        }
        const std::int32_t k = static_cast<std::int32_t>(stages);
        std::fwrite(&k, 4, 1, file);
        std::fclose(file);
    }
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(ite));
    for (auto _ : state) {
        std::FILE* in = std::fopen(ite.c_str(), "rb");
        std::FILE* protocol = std::fopen(out.c_str(), "w");
        WriteConvergenceProtocol(pipeline, in, protocol);
        std::fclose(protocol);
        std::fclose(in);
    }
    state.counters["supports"] = static_cast<double>(supports.size());
    state.counters["file_MB"] = static_cast<double>(size) / 1048576.0;
    state.counters["protocol_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1048576.0;
    state.SetBytesProcessed(state.iterations() * size);
    state.SetComplexityN(size);
    std::filesystem::remove(ite);
    std::filesystem::remove(out);
}
BENCHMARK(BM_ConvergenceProtocol)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace
