// The FE chain's static solve on a cube of 8-node hexahedra, clamped at its
// base (or resting on a Winkler face with its top tied by constraint
// equations) and sheared by a load on its top: one Gorrick run (tables read, stiffness assembled,
// factored or iterated, solved, node values written) per iteration, by
// method and by the number of MPI ranks; CalculiX (ccx, C3D8 elements,
// its default solver or its iterative one) on the same cube as the peer. Sizes 14, 31 and 68
// elements a side give about 10k, 100k and 1M DOF.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "ChainBench.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"
#include "OrvTroinik.h"
#include "SolidTeeModel.h"

namespace {
namespace fs = std::filesystem;

// The number of the cube's node (i, j, k), counted from 1.
int CubeNode(int n, int i, int j, int k) { return (k * (n + 1) + j) * (n + 1) + i + 1; }

// The n^3 cube's nodes and 8-node hexahedra in a new model of the
// document, steel; `node` sets each node's conditions by its layer k,
// `element` runs on each element of layer k once it is added.
template <class NodeSetup, class ElementSetup>
CGridModel* AddCube(TGridDoc& doc, int n, NodeSetup node, ElementSetup element)
{
    CGridModel* model = doc.AddModel();
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = 2.0e11f;
    steel->properties[CMaterialIso::NU] = 0.3f;
    model->AddMaterial(steel);
    auto* type = new CElementType(8440, model);
    type->SetOptions(222, 2, 0);
    model->AddElementType(type);
    const int m = n + 1;
    for (int k = 0; k < m; ++k)
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i) {
                CGridNode* created = model->GetOrCreateNode(0);
                created->SetCoords(static_cast<float>(i) / n, static_cast<float>(j) / n, static_cast<float>(k) / n);
                node(model, created, k);
            }
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                auto* e = new CIPFE_8_6;
                for (int c = 0; c < 8; ++c) {
                    const CVector3D p = e->GetNodeNatural(c);
                    e->nodeNumbers[static_cast<std::size_t>(c)] =
                        CubeNode(n, i + (p.x > 0), j + (p.y > 0), k + (p.z > 0));
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
                element(model, e, k);
            }
    return model;
}

// The cube's *NODE and C3D8 *ELEMENT blocks; answers the last element number.
int WriteCalculixCubeMesh(std::ofstream& inp, int n)
{
    const int m = n + 1;
    inp << "*NODE, NSET=NALL\n";
    for (int k = 0; k < m; ++k)
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i)
                inp << CubeNode(n, i, j, k) << ", " << static_cast<float>(i) / n << ", " << static_cast<float>(j) / n
                    << ", " << static_cast<float>(k) / n << "\n";
    inp << "*ELEMENT, TYPE=C3D8, ELSET=EALL\n";
    int e = 0;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                inp << ++e << ", " << CubeNode(n, i, j, k) << ", " << CubeNode(n, i + 1, j, k) << ", "
                    << CubeNode(n, i + 1, j + 1, k) << ", " << CubeNode(n, i, j + 1, k) << ", "
                    << CubeNode(n, i, j, k + 1) << ", " << CubeNode(n, i + 1, j, k + 1) << ", "
                    << CubeNode(n, i + 1, j + 1, k + 1) << ", " << CubeNode(n, i, j + 1, k + 1) << "\n";
    return e;
}

// Writes the tables, table 5 and the method file of an n^3 cube; answers
// the stem.
std::string WriteCube(int n, const fs::path& folder)
{
    const std::string stem = (folder / ("cube" + std::to_string(n))).string();
    if (fs::exists(stem + ".dat"))
        return stem;
    TGridDoc doc;
    doc.PathStem = stem;
    auto* three = static_cast<CNodeType*>(nullptr);
    CGridModel* model = AddCube(
        doc, n,
        [&three, n](CGridModel* cube, CGridNode* node, int k) {
            if (!three) {
                three = new CNodeType(cube);
                three->digits[0] = 3;
                cube->AddNodeType(three);
            }
            node->SetNodeType(three);
            if (k == 0)
                for (int d = 0; d < 3; ++d)
                    node->GetOrAddConstraints()->values[d] = 0.0f;
            if (k == n)
                node->GetOrAddForces()->values[0] = 1.0e3f;
        },
        [](CGridModel*, CIPFE_8_6*, int) {});
    model->LinkAndNumber();
    doc.WriteModelTables(stem + ".dat", model);
    model->WriteTable5(stem + ".tbl5", 0);
    doc.WriteMethodFile(stem + ".met");
    return stem;
}

// The same cube as a CalculiX deck, for its default solver or its own
// iterative one; answers the job's folder.
fs::path WriteCalculixCube(int n, const fs::path& folder, bool iterative)
{
    const fs::path dir = folder / ("ccx" + std::to_string(n) + (iterative ? "i" : ""));
    if (fs::exists(dir / "cube.inp"))
        return dir;
    fs::create_directories(dir);
    std::ofstream inp(dir / "cube.inp");
    inp.precision(9);
    WriteCalculixCubeMesh(inp, n);
    const int m = n + 1;
    const auto id = [n](int i, int j, int k) { return CubeNode(n, i, j, k); };
    inp << "*NSET, NSET=BASE\n";
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            inp << id(i, j, 0) << ",\n";
    inp << "*BOUNDARY\nBASE, 1, 3\n*MATERIAL, NAME=STEEL\n*ELASTIC\n2.0E11, 0.3\n"
           "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n*STEP\n"
        << (iterative ? "*STATIC, SOLVER=ITERATIVE CHOLESKY\n" : "*STATIC\n") << "*CLOAD\n";
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            inp << id(i, j, n) << ", 1, 1000.\n";
    inp << "*NODE FILE\nU\n*END STEP\n";
    return dir;
}

// The cubes' files, removed when the benchmarks end.
const fs::path& Folder()
{
    static const TBenchFolder folder("kestrune-fechain-bench");
    return folder.path;
}

// The command of a Gorrick run of the tables at stem on that many ranks, its
// log to stem.log. With cg's preconditioner options, the run's options file
// holds them and the iteration's limits; without, the file is removed.
std::string GorrickCommand(const std::string& stem, const std::string& method, const char* preconditioner, int ranks)
{
    if (preconditioner != nullptr)
        std::ofstream(stem + "_STAC.petscrc")
            << "-ksp_type cg\n" << preconditioner << "-ksp_max_it 20000\n-ksp_rtol 1E-8\n";
    else
        fs::remove(stem + "_STAC.petscrc");
    return MpiLauncher(ranks) + "'" KESTRUNE_FECHAIN_PROGRAMS "/Gorrick' -prjname '" + stem + "' -datname '" + stem +
           ".met' -feature 65 -method " + method + " < /dev/null > '" + stem + ".log' 2>&1";
}

// Arguments: cube size, method (0 "veltor", PETSc's Cholesky in one process
// and MUMPS under MPI; 1 cg with "icc", which on large solids and under MPI
// becomes the algebraic multigrid; 2 "mumps"; 3 cg with block Jacobi and ICC
// on each block, in one process ICC kept; 4 cg with the algebraic
// multigrid by smoothed aggregation as PETSc sets it up), MPI ranks (1 runs without mpirun). The
// counters: the iterations, and the peak memory of the largest rank and of
// all ranks (MB) as the run logs them.
void BM_GorrickSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const bool cg = kind == 1 || kind >= 3;
    const char* method = cg ? "cg" : (kind == 2 ? "mumps" : "veltor");
    const int ranks = static_cast<int>(state.range(2));
    const std::string stem = WriteCube(n, Folder());
    const char* preconditioner[] = {"", "-pc_type icc\n", "", "-pc_type bjacobi\n-sub_pc_type icc\n",
                                    "-pc_type gamg\n-pc_gamg_agg_nsmooths 1\n"};
    const std::string command = GorrickCommand(stem, method, cg ? preconditioner[kind] : nullptr, ranks);
    const std::string log = RunChainProgram(state, command, "Gorrick", stem);
    state.counters["dof"] = 3.0 * (n + 1) * (n + 1) * (n + 1);
    state.counters["iterations"] = LogFigure(log, "итераций ");
    state.counters["rank_MB"] = LogFigure(log, "Память: до ");
    state.counters["all_MB"] = LogFigure(log, "МБ на процесс, всего ");
}
BENCHMARK(BM_GorrickSolve)
    ->ArgNames({"n", "method", "ranks"})
    ->Args({14, 0, 1})
    ->Args({14, 2, 1})
    ->Args({14, 1, 1})
    ->Args({14, 3, 1})
    ->Args({14, 4, 1})
    ->Args({31, 0, 1})
    ->Args({31, 2, 1})
    ->Args({31, 1, 1})
    ->Args({31, 3, 1})
    ->Args({31, 0, 2})
    ->Args({31, 1, 2})
    ->Args({31, 0, 4})
    ->Args({31, 1, 4})
    ->Args({31, 3, 4})
    ->Args({31, 4, 1})
    // The 10^6 case, by hand: --benchmark_filter='BM_GorrickSolve/n:68/'.
    ->Args({68, 1, 1})
    ->Args({68, 3, 1})
    ->Args({68, 4, 1})
    ->Args({68, 1, 2})
    ->Args({68, 4, 2})
    ->Args({68, 1, 4})
    ->Args({68, 4, 4})
    ->Args({68, 3, 4})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The peer in one process (ccx's own thread count, one unless its
// variables say otherwise). Arguments: cube size, solver (0 its default
// direct one, 1 its iterative one, "SOLVER=ITERATIVE CHOLESKY"). Counter:
// the peak memory by /usr/bin/time where it is there (MB).
void BM_CalculixSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    if (std::system("command -v ccx > /dev/null 2>&1") != 0) {
        state.SkipWithError("ccx is not installed");
        return;
    }
    const fs::path dir = WriteCalculixCube(n, Folder(), state.range(1) == 1);
    const bool timed = std::system("test -x /usr/bin/time") == 0;
    const std::string command = "cd '" + dir.string() + "' && " +
                                (timed ? "/usr/bin/time -f '%M' -o peak.txt " : "") + "ccx cube < /dev/null > cube.log 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || !fs::exists(dir / "cube.frd")) {
            state.SkipWithError("ccx failed");
            break;
        }
    }
    state.counters["dof"] = 3.0 * (n + 1) * (n + 1) * (n + 1);
    state.counters["peak_MB"] = PeakMegabytes(dir / "peak.txt");
}
BENCHMARK(BM_CalculixSolve)
    ->ArgNames({"n", "solver"})
    ->Args({14, 0})
    ->Args({31, 0})
    ->Args({14, 1})
    ->Args({31, 1})
    // Beside BM_GorrickSolve/n:68/method:1/ranks:1, by hand.
    ->Args({68, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The solid quarter tee (run 325x13, branch 219x7, 32 divisions, 2 wall
// layers: about 10^5 equations, five unit load variants) through Gorrick.
// Arguments: method (0 "veltor", MUMPS under MPI; 1 cg with ICC as the
// document writes it, which on these quadratic solids runs the two-level
// multigrid on their linear level; 2 cg with ICC through one block of block
// Jacobi, kept at any size; 3 cg with the algebraic multigrid asked for; 4
// the same with ICC as its smoother, one step a level, and the weak
// couplings of the thin wall dropped from its graph), MPI ranks (1 runs
// without mpirun).
void BM_SolidTeeSolve(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const fs::path dir = Folder() / "tee";
    const std::string stem = (dir / "tee").string();
    if (!fs::exists(stem + ".dat")) {
        fs::create_directories(dir);
        TGridDoc doc;
        doc.PathStem = stem;
        TOrvTroinik tee;
        tee.TeeType = 0;
        tee.RunOuterDiameter = 0.325f, tee.RunWallThickness = 0.013f;
        tee.BranchOuterDiameter = 0.219f, tee.BranchWallThickness = 0.007f;
        tee.AutoMesh = 0, tee.CircumferentialDivisions = 32;
        tee.GrowthRatio = 1.1f, tee.ElementSizeFactor = 0.1f;
        tee.ModelForm = 2, tee.TeeLayerCount2 = 2;
        tee.HasExtraLayer = 0, tee.StiffenedEnds = 0;
        tee.Document = &doc;
        CGridModel* model = BuildSolidTeeModel(tee, 0, nullptr);
        if (model == nullptr) {
            state.SkipWithError("the tee was not built");
            return;
        }
        doc.AddModel(model);
        doc.WriteModelTables(stem + ".dat", model);
        model->WriteTable5(stem + ".tbl5", 0);
        doc.WriteMethodFile(stem + ".met");
    }
    const char* preconditioner[] = {"", "-pc_type icc\n", "-pc_type bjacobi\n-sub_pc_type icc\n", "-pc_type gamg\n",
                                    "-pc_type gamg\n-pc_gamg_threshold 0.02\n-mg_levels_pc_type icc\n"
                                    "-mg_levels_ksp_max_it 1\n"};
    const std::string command =
        "cd '" + dir.string() + "' && " +
        GorrickCommand(stem, kind > 0 ? "cg" : "veltor", kind > 0 ? preconditioner[kind] : nullptr,
                       static_cast<int>(state.range(1)));
    const std::string log = RunChainProgram(state, command, "Gorrick", stem);
    state.counters["equations"] = LogFigure(log, "Формирование матрицы жёсткости: ");
    state.counters["iterations"] = LogFigure(log, "итераций ");
    state.counters["peak_MB"] = LogFigure(log, "Память: до ");
}
BENCHMARK(BM_SolidTeeSolve)
    ->ArgNames({"method", "ranks"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The cube resting on a Winkler face (the foundation under every base
// element: 1e9 per area across, 1e8 along) instead of clamped, its top
// tied by constraint equations (every top node's UX to the first top
// node's), through the text model and Zarmont; CalculiX on the same cube
// with *EQUATION and the base on SPRING1 elements of each node's share.
constexpr float kFoundation = 1.0e9f;

void WriteTiedCube(int n, const std::string& stem)
{
    if (fs::exists(stem + ".vlt"))
        return;
    TGridDoc doc;
    doc.PathStem = stem;
    const float foundation[3] = {kFoundation, kFoundation / 10.0f, kFoundation / 10.0f};
    CGridModel* model = AddCube(
        doc, n,
        [n](CGridModel*, CGridNode* node, int k) {
            if (k == n)
                node->GetOrAddForces()->values[0] = 1.0e3f;
        },
        [&foundation](CGridModel* cube, CIPFE_8_6* e, int k) {
            if (k > 0)
                return;
            // The face whose nodes all lie at natural z = -1: the base.
            for (int f = 0; f < e->GetFaceCount(); ++f) {
                bool base = true;
                for (int r = 0; r < e->GetFaceNodeCount(f); ++r)
                    base = base && e->GetNodeNatural(e->GetFaceNodes(f)[r]).z < 0.0f;
                if (base)
                    cube->AddWinklerFaces(f + 1, foundation, e->GetPosition(), e->GetPosition());
            }
        });
    const int m = n + 1;
    const auto id = [n](int i, int j, int k) { return CubeNode(n, i, j, k); };
    model->LinkAndNumber();
    CGridNode* master = model->GetNode(id(0, 0, n));
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            if (i + j > 0) {
                CConstraintEq* equation = model->AddConstraintEquation(0.0f);
                equation->AddTerm(model->GetNode(id(i, j, n)), 1, 1.0f, 1e-5f);
                equation->AddTerm(master, 1, -1.0f, 1e-5f);
            }
    model->WriteTextModel(stem + ".vlt");
}

void WriteTiedCalculixCube(int n, const fs::path& dir)
{
    if (fs::exists(dir / "cube.inp"))
        return;
    fs::create_directories(dir);
    std::ofstream inp(dir / "cube.inp");
    inp.precision(9);
    int e = WriteCalculixCubeMesh(inp, n);
    const int m = n + 1;
    const auto id = [n](int i, int j, int k) { return CubeNode(n, i, j, k); };
    // Each base node's share of the foundation: its part of the base area.
    for (int d = 1; d <= 3; ++d)
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i) {
                const double share = (i == 0 || i == n ? 0.5 : 1.0) * (j == 0 || j == n ? 0.5 : 1.0) / (n * n);
                const double k = (d == 3 ? kFoundation : kFoundation / 10.0) * share;
                const int spring = ++e;
                inp << "*ELEMENT, TYPE=SPRING1, ELSET=S" << spring << "\n"
                    << spring << ", " << id(i, j, 0) << "\n*SPRING, ELSET=S" << spring << "\n" << d << "\n"
                    << k << "\n";
            }
    inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n2.0E11, 0.3\n*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n";
    inp << "*EQUATION\n";
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            if (i + j > 0)
                inp << "2\n" << id(i, j, n) << ", 1, 1., " << id(0, 0, n) << ", 1, -1.\n";
    inp << "*STEP\n*STATIC\n*CLOAD\n";
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            inp << id(i, j, n) << ", 1, 1000.\n";
    inp << "*NODE FILE\nU\n*END STEP\n";
}

// Arguments: cube size, method (0 "veltor", 1 cg with ICC). Counters: the
// peak memory of the solve (MB, as Zarmont logs it).
void BM_ZarmontTiedSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string stem = (Folder() / ("tied" + std::to_string(n))).string();
    WriteTiedCube(n, stem);
    const std::string keys = state.range(1) == 1 ? " -solver petsc -ksp_type cg -pc_type icc -ksp_rtol 1E-8 -ksp_max_it 20000" : "";
    const std::string command = "'" KESTRUNE_FECHAIN_PROGRAMS "/Zarmont' -datname '" + stem + ".vlt' -form text -prjname '" +
                                stem + "' -feature 65 -mtxformat none" + keys + " < /dev/null > '" + stem + ".log' 2>&1";
    const std::string log = RunChainProgram(state, command, "Zarmont", stem);
    state.counters["dof"] = 3.0 * (n + 1) * (n + 1) * (n + 1);
    state.counters["iterations"] = LogFigure(log, "итераций ");
    state.counters["peak_MB"] = LogFigure(log, "Память: до ");
}
BENCHMARK(BM_ZarmontTiedSolve)
    ->ArgNames({"n", "method"})
    ->Args({14, 0})
    ->Args({31, 0})
    ->Args({14, 1})
    ->Args({31, 1})
    // The 10^6 case, by hand: --benchmark_filter='BM_ZarmontTiedSolve/n:68/'.
    ->Args({68, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The tied cube in CalculiX; its peak memory by /usr/bin/time.
void BM_CalculixTiedSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    if (!HaveCalculixAndTime()) {
        state.SkipWithError("ccx or /usr/bin/time is not installed");
        return;
    }
    const fs::path dir = Folder() / ("ccxtied" + std::to_string(n));
    WriteTiedCalculixCube(n, dir);
    const std::string command =
        "cd '" + dir.string() + "' && /usr/bin/time -f '%M' -o peak.txt ccx cube < /dev/null > cube.log 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || !fs::exists(dir / "cube.frd")) {
            state.SkipWithError("ccx failed");
            break;
        }
    }
    state.counters["dof"] = 3.0 * (n + 1) * (n + 1) * (n + 1);
    state.counters["peak_MB"] = PeakMegabytes(dir / "peak.txt");
}
BENCHMARK(BM_CalculixTiedSolve)->ArgName("n")->Arg(14)->Arg(31)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace
