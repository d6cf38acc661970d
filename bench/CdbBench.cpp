// Writing and reading CDB files of generated ANSYS models: n nodes on a
// column of eight-node bricks, a constraint and a force on every hundredth
// node. The cost must grow linearly with n.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AnsysModel.h"

namespace {

// Nodes come in layers of four, 0.1 apart in z: nodes 1 to 4 lie at z = 0 and nodes 5 to 8 at 0.1.
void Generate(CAnsysModel& m, int n)
{
    auto type = std::make_unique<CAnsysElementType>();
    type->number = 1;
    type->ansysType = 185;
    m.StoreElementType(std::move(type));
    CAnsysMaterial& steel = m.MaterialFor(1);
    steel.property[kEX] = 2.06e11f;
    steel.property[kNUXY] = 0.3f;
    steel.property[kDENS] = 7850;
    for (int k = 1; k <= n; ++k) {
        auto node = std::make_unique<CAnsysNode>();
        node->number = k;
        node->x = float((k - 1) % 2);
        node->y = float(((k - 1) / 2) % 2);
        node->z = 0.1f * float((k - 1) / 4);
        m.StoreNode(std::move(node));
        if (k % 100 == 0) {
            m.ConstraintFor(k).values[0] = 0;
            m.ForceFor(k).values[2] = -1000;
        }
    }
    // Brick e takes nodes 4 * (e - 1) + 1 to 4 * (e - 1) + 8, so neighbours share four nodes. For
    // n = 10000 the last brick is 2496 and its highest node 9988, within the generated ones.
    for (int e = 1; e + 4 <= n / 4; ++e) {
        auto element = std::make_unique<CAnsysElement>();
        element->number = e;
        element->type = element->material = 1;
        element->nodeCount = 8;
        for (int k = 0; k < 8; ++k)
            element->nodes[k] = 4 * (e - 1) + k + 1;
        m.StoreElement(std::move(element));
    }
}

void BM_WriteCdb(benchmark::State& state)
{
    CAnsysModel model;
    Generate(model, int(state.range(0)));
    for (auto _ : state) {
        // Each pass writes to an empty file of its own; making and closing it is timed too.
        std::FILE* file = std::tmpfile();
        benchmark::DoNotOptimize(model.WriteCdb(file));
        std::fclose(file);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReadCdb(benchmark::State& state)
{
    // The file is written once, before the timing, and the block frees the source model before the
    // reads begin.
    std::FILE* file = std::tmpfile();
    {
        CAnsysModel model;
        Generate(model, int(state.range(0)));
        model.WriteCdb(file);
    }
    for (auto _ : state) {
        // The position is at the end after the write and after each read. Going from writing to
        // reading on one stream also needs such a call.
        std::rewind(file);
        // A fresh model each time, so that a read does not meet the nodes of the pass before.
        CAnsysModel model;
        benchmark::DoNotOptimize(model.ReadCdb(file));
    }
    std::fclose(file);
    state.SetComplexityN(state.range(0));
}

} // namespace

// Complexity() without an argument picks the curve that fits best, so growth other than linear
// shows in the report.
BENCHMARK(BM_WriteCdb)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadCdb)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
