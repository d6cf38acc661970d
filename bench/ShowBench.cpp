// The result show on generated boxes of 10,000 and 100,000 hexahedra:
// reading one nodal and one element block, the deformed shape, the three
// evaluation passes and the face and outline lists; each step must grow
// linearly with the element count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "Show.h"

namespace {
// Times the steps of a result show, from reading result blocks to building the face lists, on box
// models of two sizes. A case bundles the document, its show and two result files, and is built on
// first use and then kept for all benchmarks of that size. The box must exist before the show, and
// the files are written from the show's own node and element lists so that their lengths match. A
// shared runner fetches the case outside the timing and passes it to the step. The files are
// deleted when the cached cases are destroyed at exit.
struct ShowCase {
    ~ShowCase()
    {
        std::remove(nodal.c_str());
        std::remove(element.c_str());
    }
    // Declared before the show, so the show, which was built on its address, is destroyed first.
    TGridDoc doc;
    std::unique_ptr<CShow> show;
    std::string nodal, element;
};

// n hexahedra as a box of 100 x (n / 1000) x 10 cells, with one nodal and
// one element block written beside it (a record's fields little-endian).
ShowCase& Case(int n)
{
    static std::map<int, std::unique_ptr<ShowCase>> cases;
    // The lookup inserts a null pointer for a new size; the reference lets the code below fill
    // that same slot.
    std::unique_ptr<ShowCase>& c = cases[n];
    if (c != nullptr)
        return *c;
    c = std::make_unique<ShowCase>();
    // With n = 10000 this is 100 x 10 x 10 cells, with 100000 it is 100 x 100 x 10. The division
    // is an integer one, so n must be a multiple of 1000 for the cell count to equal n.
    c->doc.BuildHexahedronBox(100.0f, static_cast<float>(n / 1000), 10.0f, 100, n / 1000, 10);
    c->show = std::make_unique<CShow>(&c->doc);
    const CShowSE& se = *c->show->GetAt(0);
    // The process id keeps runs apart, and n keeps the files of both sizes apart while their cases
    // are cached together.
    const std::string stem = "/tmp/kestrune-show-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    c->nodal = stem + "_displ.001";
    c->element = stem + "_stress.001";
    std::FILE* f = std::fopen(c->nodal.c_str(), "wb");
    // A record is 28 bytes, a 32-bit code and six floats. Only the first float varies, with a
    // period of seven nodes: node 9 gets 0.002.
    for (int i = 0; i < se.nodeCount; ++i) {
        const std::int32_t code = 3;
        const float v[6] = {0.001f * static_cast<float>(i % 7), 0.0f, 0.002f, 0.0f, 0.0f, 0.0f};
        std::fwrite(&code, 4, 1, f);
        std::fwrite(v, 4, 6, f);
    }
    std::fclose(f);
    f = std::fopen(c->element.c_str(), "wb");
    for (const CShowFE* fe : se.elements)
        for (int p = 0; fe != nullptr && p < fe->pointCount; ++p) {
            // The low three bits of the point index choose the signs: p = 5 gives plus, minus,
            // plus. The last float carries the index itself, and null elements write no record.
            const float r[9] = {(p & 1) ? 0.577f : -0.577f, (p & 2) ? 0.577f : -0.577f, (p & 4) ? 0.577f : -0.577f,
                                1.0f, 2.0f, 3.0f, 0.5f, 0.25f, static_cast<float>(p)};
            std::fwrite(r, 4, 9, f);
        }
    std::fclose(f);
    return *c;
}

// The show is not reset between benchmarks of one size, so what one step leaves in it is there for
// the next.
template <class Step>
void Run(benchmark::State& state, Step step)
{
    const int n = static_cast<int>(state.range(0));
    ShowCase& c = Case(n);
    CShowSE& se = *c.show->GetAt(0);
    for (auto _ : state)
        step(c, se);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ShowReadNodalBlock(benchmark::State& state)
{
    Run(state, [](ShowCase& c, CShowSE& se) {
        // Opening and closing the file are part of the timed step, and reopening starts each pass
        // at the beginning of the file.
        std::FILE* f = std::fopen(c.nodal.c_str(), "rb");
        benchmark::DoNotOptimize(se.ReadNodalBlock(f, 0, 0));
        std::fclose(f);
    });
}

void BM_ShowReadElementBlock(benchmark::State& state)
{
    Run(state, [](ShowCase& c, CShowSE& se) {
        std::FILE* f = std::fopen(c.element.c_str(), "rb");
        benchmark::DoNotOptimize(se.ReadElementResults(f, 0, 0));
        std::fclose(f);
    });
}

void BM_ShowDeformedShape(benchmark::State& state)
{
    Run(state, [](ShowCase& c, CShowSE& se) {
        // The reset makes each pass start afresh instead of from the shape the last one computed;
        // its cost is timed too.
        se.ResetDeformedShape();
        se.ComputeDeformedShape();
        benchmark::DoNotOptimize(c.show->ComputeAutoScale());
    });
}

void BM_ShowMapPointsToNodes(benchmark::State& state)
{
    Run(state, [](ShowCase&, CShowSE& se) {
        // Cleared first so that a pass does not start from the node values of the one before.
        se.ClearNodeValues();
        se.MapPointsToNodes(0);
    });
}

void BM_ShowComputeNodeScalars(benchmark::State& state)
{
    Run(state, [](ShowCase&, CShowSE& se) { se.ComputeNodeScalars(77); });
}

void BM_ShowAverageNodeValues(benchmark::State& state)
{
    Run(state, [](ShowCase&, CShowSE& se) {
        se.SetAllElementsMode(1);
        se.AverageNodeValues(1);
    });
}

void BM_ShowUpdateAll(benchmark::State& state)
{
    Run(state, [](ShowCase&, CShowSE& se) {
        se.UpdateAll();
        benchmark::DoNotOptimize(se.GetFaces().size());
    });
}
} // namespace

// The fit is forced to a linear order, so the reported error tells how far the two sizes depart
// from it.
BENCHMARK(BM_ShowReadNodalBlock)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowReadElementBlock)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowDeformedShape)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowMapPointsToNodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowComputeNodeScalars)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowAverageNodeValues)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowUpdateAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
