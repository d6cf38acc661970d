// Hollin's steady amplitude on the steel cantilever of 20-node hexahedra
// (1 m x 50 x 80 mm, clamped at x = 0, the load across its thin side at the
// free end) as suite/fennick/tests/HollinRunTest.cpp builds it (its
// block and CalculiX deck from the tests' HexBlock.h), finer: ten
// modes, 2 % of critical on the first by mass-proportional damping, the
// load at r = 0.5 of the first bending mode. CalculiX (C3D20, *FREQUENCY of
// ten modes and *STEADY STATE DYNAMICS) on the same mesh is the peer. One
// process; the BLAS threads as the environment says (scripts/bench.sh: one).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "ChainBench.h"
#include "GridDoc.h"
#include "HexBlock.h"
#include "IPFE.h"

namespace {
namespace fs = std::filesystem;
using namespace modal;

constexpr double Length = 1.0, Thin = 0.05, Wide = 0.08, Force = 1000.0;

// The Euler-Bernoulli cantilever's first bending across the thin side
// (rad/s): the frequency and the damping are set from it, as in the test.
double FirstOmega()
{
    constexpr double Beta1 = 1.8751040687;
    return Beta1 * Beta1 / (Length * Length) * std::sqrt(SteelE * Thin * Thin / (12.0 * SteelRho));
}

// The cantilever of nx x n x n cells: its document, its nodes by their
// point on the lattice of doubled cell indices, the free end's nodes.
struct TCantilever {
    explicit TCantilever(const std::string& path, int cells, int across) : nx(cells), n(across)
    {
        doc.PathStem = path;
        model = doc.AddModel();
        doc.FormOptions.cProVec = 4;
        auto* three = new CNodeType(model);
        three->digits[0] = 3;
        model->AddNodeType(three);
        auto* steel = AddSteel(*model);
        auto* type = new CElementType(20840, model);
        type->SetOptions(333, 3, 0);
        model->AddElementType(type);
        std::vector<TLattice> lattice;
        AddHexBlock<CIPFE_20_6>(*model, three, type, steel, {nx, n, n}, {Length, Thin, Wide}, nodeAt, lattice);
        for (const auto& [at, number] : nodeAt)
            if (at[0] == 0)
                for (int d = 0; d < 3; ++d)
                    model->GetNode(number)->GetOrAddConstraints()->values[d] = 0.0f;
            else if (at[0] == 2 * nx)
                tip.push_back(number);
        linked = model->LinkAndNumber();
    }

    // The text model of the vibration run: ten modes, the damping, one
    // harmonic of the given frequency shared by the end's nodes along Y.
    bool WriteModel(double hz, double alpha)
    {
        doc.CalcOptions.kind = 9;
        if (!doc.WriteTextModel(doc.PathStem + ".vlt"))
            return false;
        std::ofstream out(doc.PathStem + ".vlt", std::ios::app | std::ios::binary);
        out.precision(12);
        out << "SEISMOPT,cForm,10\nDYNOPT,Damp," << alpha << ",0\nPOLYGARMONIC,1,1\nGARMONIC,1," << hz << "," << Force
            << ",0\n";
        for (int number : tip)
            out << "AFFECT,POLYGARMONIC," << number << ",1,0," << 1.0 / static_cast<double>(tip.size()) << ",0\n";
        return static_cast<bool>(out);
    }
    // The mean UY of the end in the first frame Hollin wrote (0 without it).
    double TipAmplitude() const
    {
        std::ifstream in(doc.PathStem + "_DISPL.001", std::ios::binary);
        std::vector<std::array<float, 7>> records(static_cast<std::size_t>(model->nodes.GetCount()));
        for (auto& r : records)
            if (!in.read(reinterpret_cast<char*>(r.data()), sizeof r))
                return 0.0;
        double sum = 0.0;
        for (int number : tip)
            sum += records[static_cast<std::size_t>(model->GetNode(number)->serial)][2];
        return sum / static_cast<double>(tip.size());
    }

    // CalculiX's deck of the same mesh: the modes, then the steady state at
    // the frequency with the same damping, the end's U printed.
    void WritePeer(const fs::path& inpPath, double hz, double alpha) const
    {
        std::ofstream inp(inpPath);
        WriteCalculixBlock(inp, *model, nodeAt, {nx, n, n}, tip);
        inp << "*STEP\n*FREQUENCY, STORAGE=YES\n10\n*END STEP\n";
        inp << "*STEP\n*STEADY STATE DYNAMICS\n" << hz << ", " << hz * 1.0001 << ", 2, 1\n";
        inp << "*MODAL DAMPING, RAYLEIGH\n, , " << alpha << ", 0\n*CLOAD\n";
        for (int number : tip)
            inp << number << ", 2, " << Force / static_cast<double>(tip.size()) << "\n";
        inp << "*NODE PRINT, NSET=TIP\nU\n*END STEP\n";
    }

    TGridDoc doc;
    CGridModel* model = nullptr;
    int nx, n;
    bool linked = false;
    std::map<TLattice, int> nodeAt;
    std::vector<int> tip;
};

// The number on the line after "number of equations" in CalculiX's output.
double PeerEquations(const fs::path& log)
{
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("number of equations") != std::string::npos && std::getline(in, line))
            return std::atof(line.c_str());
    return 0.0;
}

const fs::path& Folder()
{
    static const TBenchFolder folder("kestrune-hollin-bench");
    return folder.path;
}

// CalculiX's folder for the mesh, its deck written once.
fs::path PeerDeck(int cells, int across)
{
    const fs::path dir = Folder() / ("ccx" + std::to_string(cells) + "x" + std::to_string(across));
    if (fs::exists(dir / "peer.inp"))
        return dir;
    fs::create_directories(dir);
    const double w1 = FirstOmega();
    TCantilever((dir / "beam").string(), cells, across)
        .WritePeer(dir / "peer.inp", 0.5 * w1 / (2.0 * std::numbers::pi), 2.0 * 0.02 * w1);
    return dir;
}

bool RunPeer(const fs::path& dir)
{
    fs::remove(dir / "peer.dat");
    const std::string command =
        "cd '" + dir.string() + "' && /usr/bin/time -f '%M' -o peak.txt ccx peer < /dev/null > peer.log 2>&1";
    return std::system(command.c_str()) == 0 && fs::exists(dir / "peer.dat");
}

// The signed amplitude of the end from the real and imaginary parts
// CalculiX printed first (0 without them).
double PeerAmplitude(const fs::path& dir)
{
    const auto blocks = ReadCalculixTip(dir / "peer.dat");
    return blocks.size() >= 2 ? std::copysign(std::hypot(blocks[0].second, blocks[1].second), blocks[0].second) : 0.0;
}

// Arguments: cells along, cells across (both ways), the factorisation (0
// MUMPS as Hollin asks for it, 1 PETSc's own Cholesky in nested dissection
// through the run's options file). Counters: the equations, the peak
// memory (MB, /usr/bin/time), the tip amplitude (m) and CalculiX's for the
// same mesh, which must agree to 1e-4.
void BM_HollinSolve(benchmark::State& state)
{
    if (!HaveCalculixAndTime()) {
        state.SkipWithError("ccx or /usr/bin/time is not installed");
        return;
    }
    const int cells = static_cast<int>(state.range(0)), across = static_cast<int>(state.range(1));
    const fs::path dir = Folder() / ("hollin" + std::to_string(cells) + "x" + std::to_string(across));
    fs::create_directories(dir);
    const std::string stem = (dir / "beam").string();
    TCantilever beam(stem, cells, across);
    const double w1 = FirstOmega();
    if (!beam.linked || !beam.WriteModel(0.5 * w1 / (2.0 * std::numbers::pi), 2.0 * 0.02 * w1)) {
        state.SkipWithError("the model was not written");
        return;
    }
    if (state.range(2) == 1)
        std::ofstream(stem + "_DYN.petscrc") << "-st_pc_factor_mat_solver_type petsc\n-st_pc_factor_mat_ordering_type nd\n";
    else
        fs::remove(stem + "_DYN.petscrc");
    const std::string command = "cd '" + dir.string() + "' && /usr/bin/time -f '%M' -o peak.txt '" +
                                KESTRUNE_FECHAIN_PROGRAMS "/Hollin' -prjname '" + stem + "' -datname '" + stem +
                                ".vlt' -feature 8 < /dev/null > '" + stem + ".log' 2>&1";
    const std::string log = RunChainProgram(state, command, "Hollin", stem);
    const double ours = beam.TipAmplitude();
    // The peer's answer, from its benchmark's run where that came first.
    const fs::path peer = PeerDeck(cells, across);
    const double theirs = fs::exists(peer / "peer.dat") || RunPeer(peer) ? PeerAmplitude(peer) : 0.0;
    state.counters["equations"] = LogFigure(log, "уравнений ");
    state.counters["peak_MB"] = PeakMegabytes(dir / "peak.txt");
    state.counters["tip_m"] = ours;
    state.counters["ccx_tip_m"] = theirs;
    if (ours == 0.0 || !(std::fabs(ours - theirs) <= 1e-4 * std::fabs(theirs)))
        state.SkipWithError("Hollin's tip amplitude is not CalculiX's");
}
BENCHMARK(BM_HollinSolve)
    ->ArgNames({"cells", "across", "factor"})
    ->Args({10, 2, 0})
    ->Args({50, 12, 0})
    // PETSc's Cholesky at 10^5 equations takes minutes: by hand,
    // --benchmark_filter='BM_HollinSolve/cells:50/across:12/factor:1'.
    ->Args({50, 12, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The peer's run of a mesh; each iteration solves it again.
void BM_CalculixHollin(benchmark::State& state)
{
    if (!HaveCalculixAndTime()) {
        state.SkipWithError("ccx or /usr/bin/time is not installed");
        return;
    }
    const int cells = static_cast<int>(state.range(0)), across = static_cast<int>(state.range(1));
    const fs::path dir = PeerDeck(cells, across);
    for (auto _ : state) {
        if (!RunPeer(dir)) {
            state.SkipWithError("ccx failed");
            return;
        }
    }
    state.counters["equations"] = PeerEquations(dir / "peer.log");
    state.counters["peak_MB"] = PeakMegabytes(dir / "peak.txt");
    state.counters["tip_m"] = PeerAmplitude(dir);
}
BENCHMARK(BM_CalculixHollin)
    ->ArgNames({"cells", "across"})
    ->Args({10, 2})
    ->Args({50, 12})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
