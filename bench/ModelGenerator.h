#pragma once
// Models of a chosen size for the benchmarks: a chain of runs of zigzag
// legs, an anchor at every run start.
#include <cstdint>

class CResult;
class TPipeline;

// About sectionCount sections in runs of 100 sections each; with pipes, a
// straight pipe starts at every section but the last of each run.
void GenerateModel(TPipeline& pipeline, std::int32_t sectionCount, bool withPipes = false);

// The same chain grown by fittings: an elbow at every tenth vertex, a branch
// run with its tee at every tenth run's end, a one-sided sliding support at
// every fifth section and a rigid hanger at every seventh.
void GenerateFittedModel(TPipeline& pipeline, std::int32_t sectionCount);

// Every pipe of the model steel 219 x 8 with its weight (0.42 kN/m), heated
// by 150 degrees in the first variant.
void SetSteelPipes(TPipeline& pipeline);

// A made-up result in a container laid out for the model: point p of every
// run moved by 0.01 (p mod 50) along the axis, element e valued base + e mod 10
// at its start and base + (e + 1) mod 10 at its end.
void FillResultField(CResult& results, int axis, float base);
