// Writing and reading the binary body and the text model file of a model of
// n nodes in a column of hexahedra, and its table file; each must cost time
// linear in the model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ElementType.h"
#include "FEElementFactory.h"
#include "GridModel.h"

namespace {
// The same value goes to the writer and the reader, so a body is read back under the release it
// was written for.
constexpr int kRelease = 202411;

// Four nodes a layer, one hexahedron between two layers.
void BuildHexColumn(CGridModel& model, int n)
{
    // The loops below take currentNodeType and currentMaterial from the model, so the material and
    // the types are added before any node or element.
    model.AddMaterial(new CMaterialIso);
    model.AddNodeType(new CNodeType(nullptr));
    auto* type = new CElementType(8440, nullptr);
    type->UpdatePointCount();
    model.AddElementType(type);
    model.nodes.Reserve(n);
    // Node i sits at x = i mod 2, y = (i / 2) mod 2, z = i / 4 in whole numbers: node index 6 gets
    // (0, 1, 1), the third node of the second layer.
    for (int i = 0; i < n; ++i) {
        auto* node = new CGridNode(&model);
        node->SetCoords(static_cast<float>(i % 2), static_cast<float>((i / 2) % 2), static_cast<float>(i / 4));
        node->SetNodeType(model.currentNodeType);
        model.AddNode(node);
    }
    // Within a layer the nodes are stored as (0,0), (1,0), (0,1), (1,1). The last two are swapped
    // here so that the corners run round the square; in stored order the face would cross itself.
    static constexpr int kCorner[4] = {0, 1, 3, 2};
    const int layers = n / 4;
    model.elements.Reserve(layers);
    // There is one element fewer than there are layers: 10000 nodes give 2500 layers and 2499
    // hexahedra. With n not divisible by four, the nodes left over at the top belong to no
    // element.
    for (int layer = 0; layer + 1 < layers; ++layer) {
        CBaseFE* element = CreateElementByCode(8440);
        // k / 4 picks the lower or the upper layer and the final + 1 makes node numbers start at
        // one. For layer 1 and k = 6 this gives (1 + 1) * 4 + 3 + 1 = 12.
        for (int k = 0; k < 8; ++k)
            element->nodeNumbers[static_cast<std::size_t>(k)] = (layer + k / 4) * 4 + kCorner[k % 4] + 1;
        element->SetElementType(type);
        element->SetMaterial(model.currentMaterial);
        model.AddElement(element);
    }
    // The elements carry only node numbers up to here, so this comes after the last node and
    // element have been added.
    model.LinkAndNumber();
}

void BM_WriteModelBody(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGridModel model;
    BuildHexColumn(model, n);
    for (auto _ : state) {
        // A new file in each pass starts at offset zero, so ftell gives the length of one body.
        // Opening it is part of the measured time, closing it is not.
        std::FILE* stream = std::tmpfile();
        model.WriteBinary(stream, kRelease);
        benchmark::DoNotOptimize(std::ftell(stream));
        state.PauseTiming();
        std::fclose(stream);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadModelBody(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::FILE* stream = std::tmpfile();
    {
        // The source model lives only in this block, so it is gone before the timed reads begin.
        CGridModel model;
        BuildHexColumn(model, n);
        model.WriteBinary(stream, kRelease);
    }
    for (auto _ : state) {
        // The stream stands at its end after the write or the previous read. A repositioning call
        // is also what C requires between writing and reading on one stream.
        std::rewind(stream);
        CGridModel model;
        if (!model.ReadBinary(stream, kRelease))
            state.SkipWithError("the body did not read back");
        benchmark::DoNotOptimize(model.nodes.GetCount());
        state.PauseTiming();
        // The model is emptied while the timer is stopped, which leaves little for the destructor
        // to do once timing has resumed.
        model.Clear();
        state.ResumeTiming();
    }
    std::fclose(stream);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

// The solvers' table file of the same column, every node constrained at
// one end layer and loaded at the other.
void BM_WriteModelTables(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGridModel model;
    BuildHexColumn(model, n);
    // Nodes 1 to 4 form the first layer and n + 1 - i walks the last four: for n = 10000 these are
    // 10000 down to 9997.
    for (int i = 1; i <= 4; ++i) {
        model.GetNode(i)->GetOrAddConstraints()->values[0] = 0.0f;
        model.GetNode(n + 1 - i)->GetOrAddForces()->values[2] = -1.0f;
    }
    // The call inside BuildHexColumn ran before these constraints and forces existed, so the model
    // is linked and numbered again.
    model.LinkAndNumber();
    for (auto _ : state) {
        std::FILE* stream = std::tmpfile();
        model.WriteSolverTables(stream, 0);
        benchmark::DoNotOptimize(std::ftell(stream));
        state.PauseTiming();
        std::fclose(stream);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

// The text model file of the column, written and read back with its listing.
std::string TextModelPath(const char* suffix)
{
    // TMPDIR names the directory if it is set, /tmp otherwise. The stem is fixed, so the same
    // suffix gives the same file to the write and the read benchmark, and each creates and removes
    // it itself.
    return std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/kestrune-bench-model" +
           suffix;
}

void BM_WriteTextModel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGridModel model;
    BuildHexColumn(model, n);
    const std::string path = TextModelPath(".vlt");
    for (auto _ : state)
        if (!model.WriteTextModel(path))
            state.SkipWithError("the text model was not written");
    // Each pass writes to this one path, so a single removal after the loop is enough.
    std::remove(path.c_str());
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ReadTextModel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = TextModelPath(".vlt");
    const std::string listing = TextModelPath(".outp");
    {
        CGridModel model;
        BuildHexColumn(model, n);
        if (!model.WriteTextModel(path))
            state.SkipWithError("the text model was not written");
    }
    for (auto _ : state) {
        CGridModel model;
        // A read that reports success but yields another number of nodes counts as a failure too.
        if (!model.ReadTextFile(path, listing) || model.nodes.GetCount() != n)
            state.SkipWithError("the text model did not read back");
        state.PauseTiming();
        model.Clear();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    std::remove(listing.c_str());
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
} // namespace

// The sizes grow tenfold so that the fit against oN has three points over two decades; time that
// grows faster than the model shows up as a larger fit error.
BENCHMARK(BM_WriteTextModel)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadTextModel)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteModelTables)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteModelBody)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadModelBody)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
