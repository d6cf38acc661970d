// Fennick's modal solve on clamped blocks of 8-node hexahedra of about 10k
// and 100k DOF: the lowest ten modes by shift-and-invert with the direct
// solvers (the assembly of K and M is done once, outside the timing). Run
// as build/bench/fennick_bench; under mpirun -np N the same solve spreads.
#include <benchmark/benchmark.h>
#include <slepcsys.h>

#include <string>

#include "FEMaterial.h"
#include "FeSystem.h"
#include "GridModel.h"
#include "IPFE.h"
#include "ModalSolver.h"
#include "NodeType.h"

namespace {
class CQuietWatch : public CModalWatch {
public:
    bool StopRequested() override { return false; }
    void Converged(int) override {}
    void Log(const std::string&) override {}
};

// n[0] x n[1] x n[2] cells of 0.1 m, clamped at x = 0.
void BuildBlock(CGridModel& model, int nx, int ny, int nz)
{
    auto* three = new CNodeType(&model);
    three->digits[0] = 3;
    model.AddNodeType(three);
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = 2.0e11f;
    steel->properties[CMaterialIso::NU] = 0.3f;
    steel->properties[CMaterialIso::RHO] = 7850.0f;
    model.AddMaterial(steel);
    auto* type = new CElementType(8446, &model);
    type->SetOptions(222, 222, 0);
    model.AddElementType(type);
    const auto number = [&](int i, int j, int k) { return (i * (ny + 1) + j) * (nz + 1) + k + 1; };
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
            for (int k = 0; k <= nz; ++k) {
                CGridNode* node = model.GetOrCreateNode(number(i, j, k));
                node->SetCoords(0.1f * i, 0.1f * j, 0.1f * k);
                node->SetNodeType(three);
                if (i == 0)
                    for (int d = 0; d < 3; ++d)
                        node->GetOrAddConstraints()->values[d] = 0.0f;
            }
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j)
            for (int k = 0; k < nz; ++k) {
                auto* e = new CIPFE_8_6;
                // The formers' node order of a hexahedron.
                e->nodeNumbers = {number(i - 1, j - 1, k), number(i - 1, j - 1, k + 1), number(i - 1, j, k),
                                  number(i - 1, j, k + 1),  number(i, j, k),             number(i, j, k + 1),
                                  number(i, j - 1, k),      number(i, j - 1, k + 1)};
                e->SetElementType(type);
                e->SetMaterial(steel);
                model.AddElement(e);
            }
}

void BM_FennickModes(benchmark::State& state, const char* method)
{
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    CGridModel model;
    BuildBlock(model, nx, ny, ny);
    TDofMap map;
    std::string error;
    Mat K = nullptr, M = nullptr;
    if (!model.LinkAndNumber() || !BuildDofMap(model, map, error)) {
        state.SkipWithError("no model");
        return;
    }
    TFeSystem system(model, map);
    if (!system.AssembleStiffness(MATAIJ, &K, error) || !system.AssembleMass(MATAIJ, &M, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    TModalSettings settings;
    settings.ModeCount = 10;
    settings.ExtraBasis = 10;
    settings.Method = method;
    CQuietWatch watch;
    double first = 0.0;
    for (auto _ : state) {
        TModalResult result;
        if (SolveModes(K, M, settings, watch, result, error) != EModalEnd::Solved) {
            state.SkipWithError(error.c_str());
            break;
        }
        first = TModalResult::FrequencyOf(result.Eigenvalues.front());
    }
    state.counters["DOF"] = static_cast<double>(map.equationCount);
    state.counters["f1_Hz"] = first;
    MatDestroy(&K);
    MatDestroy(&M);
}
} // namespace

// About 10k and 100k free DOF; PETSc's own Cholesky has no supernodes and
// stays at the smaller model.
BENCHMARK_CAPTURE(BM_FennickModes, veltor, "veltor")->Args({24, 11})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FennickModes, mumps, "mumps")->Args({24, 11})->Args({60, 22})->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    int petscArgc = 1;
    if (SlepcInitialize(&petscArgc, &argv, nullptr, nullptr) != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SlepcFinalize();
    return 0;
}
