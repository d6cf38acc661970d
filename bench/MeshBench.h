#pragma once
// What the mesh builders' benchmarks share: the per-node figures and the
// bare appends that a builder's time is set beside.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "GridModel.h"
#include "GridNode.h"

// The node count, the time per node and the size for the complexity fit.
inline void ReportPerNode(benchmark::State& state, int nodes)
{
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(nodes);
}

// As many bare nodes (on the x axis; shells' nodes with a second position
// beside) and elements of Points nodes as a built model, appended to an
// empty one: element e on the consecutive nodes from e * stride.
template <class Element, int Points>
void AppendBareMesh(CGridModel& model, int nodes, int elements, int stride, bool secondPosition)
{
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_unique<CGridNode>(nullptr);
        node->SetCoords(static_cast<float>(i), 0.0f, 0.0f);
        if (secondPosition)
            node->SetAltCoords(static_cast<float>(i), 1.0f, 0.0f);
        model.AddNode(node.release());
    }
    for (int e = 0; e < elements; ++e) {
        auto element = std::make_unique<Element>();
        for (int k = 0; k < Points; ++k)
            element->nodeNumbers[static_cast<std::size_t>(k)] = (e * stride + k) % nodes + 1;
        model.AddElement(element.release());
    }
}

// The bare appends of as many nodes and elements as a built model, timed
// as the benchmark's loop; numbered too where the builder numbers its own.
template <class Element, int Points>
void TimeBareAppends(benchmark::State& state, int nodes, int elements, int stride, bool secondPosition, bool number)
{
    for (auto _ : state) {
        CGridModel model(nullptr);
        AppendBareMesh<Element, Points>(model, nodes, elements, stride, secondPosition);
        if (number)
            model.LinkAndNumber();
        benchmark::DoNotOptimize(model.nodes.GetCount());
    }
    ReportPerNode(state, nodes);
}
