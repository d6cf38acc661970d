// Zarmont's elastic-plastic run on the thick cylinder a = 100, b = 200 mm
// under internal pressure (plane strain, a quarter of 20-node hexahedra with
// 2 x 2 x 2 points, elastic-perfectly plastic, the plastic front driven to
// 160 mm in 10 load steps), and CalculiX (C3D20R, *PLASTIC, the same 10
// fixed increments) on the same mesh in the same run. Meshes of 12 x 12 x 4
// and 24 x 24 x 10 elements give about 10^4 and 10^5 DOF.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ChainBench.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"

namespace {
namespace fs = std::filesystem;

// Two benchmarks solve the same cylinder, one with Zarmont and one with ccx. BuildCylinder makes
// the model in memory and records each node's number under its grid position. The Zarmont case
// writes that model as text, while WriteCalculixCylinder looks the numbers up again to lay out the
// ccx deck. Each solver runs as an external process, and its steps and Newton iterations are read
// from its log or status file.
constexpr double kInner = 100.0, kOuter = 200.0, kLayer = 10.0, kYield = 250.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSteps = 10;

// The pressure that takes the plastic front to c (Mises, k = sy / sqrt 3).
double FrontPressure(double c)
{
    // For c = 160 this is 144.34 * (0.940 + 1 - 0.64) = 187.6. At c = kInner the logarithm
    // vanishes and the front is just starting at the bore.
    return kYield / std::sqrt(3.0) * (2.0 * std::log(c / kInner) + 1.0 - c * c / (kOuter * kOuter));
}

struct TCylinder {
    TGridDoc doc;
    CGridModel* model = nullptr;
    // The key counts in half elements: even indices are element corners, odd ones the middle of an
    // edge, so i runs from 0 to 2 * radial, and j and k likewise.
    std::map<std::array<int, 3>, int> numbers;
    int radial = 0, round = 0, axial = 0;
    std::size_t nodes = 0;
};

// The quarter cylinder of radial x round x axial 20-node hexahedra.
void BuildCylinder(TCylinder& c, int radial, int round, int axial)
{
    c.radial = radial;
    c.round = round;
    c.axial = axial;
    c.model = c.doc.AddModel();
    CGridModel* model = c.model;
    auto* three = new CNodeType(model);
    three->digits[0] = 3;
    model->AddNodeType(three);
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = 2.0e5f;
    steel->properties[CMaterialIso::NU] = 0.3f;
    steel->diagramKind = kDiagramBiso;
    steel->diagramValue1 = static_cast<float>(kYield);
    steel->diagramValue2 = 0.0f;
    model->AddMaterial(steel);
    auto* type = new CElementType(20840, model);
    type->SetOptions(222, 3, 0);
    model->AddElementType(type);
    model->loadVariants.Append(new CGridLoadVariant);
    for (int i = 0; i <= 2 * radial; ++i)
        for (int j = 0; j <= 2 * round; ++j)
            for (int k = 0; k <= 2 * axial; ++k) {
                // The element has corner and mid-edge nodes only. Two odd indices mean a face
                // centre and three the body centre, so {1, 0, 0} is kept and {1, 1, 0} is skipped.
                // The 12 x 12 x 4 mesh gets 3081 nodes, or 9243 DOF.
                if ((i % 2) + (j % 2) + (k % 2) > 1)
                    continue;
                const double r = kInner + (kOuter - kInner) * i / (2.0 * radial);
                const double t = kPi / 2.0 * j / (2.0 * round);
                CGridNode* node = model->GetOrCreateNode(0);
                node->SetCoords(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                                static_cast<float>(kLayer * k / 2.0));
                node->SetNodeType(three);
                CNodeDofValues* fixed = node->GetOrAddConstraints();
                // Holding the axial displacement at every node, not just on the end faces, gives
                // plane strain. The cut edges at j = 0 (y = 0) and j = 2 * round (x = 0) get
                // symmetry supports.
                fixed->values[2] = 0.0f;
                if (j == 0)
                    fixed->values[1] = 0.0f;
                if (j == 2 * round)
                    fixed->values[0] = 0.0f;
                c.numbers[{i, j, k}] = node->GetPosition();
            }
    const double pressure = FrontPressure(160.0);
    for (int i = 0; i < radial; ++i)
        for (int j = 0; j < round; ++j)
            for (int k = 0; k < axial; ++k) {
                auto* e = new CIPFE_20_6;
                for (int n = 0; n < 20; ++n) {
                    const CVector3D p = e->GetNodeNatural(n);
                    // Natural coordinates of -1, 0 and 1 turn into the half-element indices 2 * i,
                    // 2 * i + 1 and 2 * i + 2. In element (2, 0, 0) a node at (1, 0, -1) is looked
                    // up as {6, 1, 0}. A position skipped above would make at() throw.
                    e->nodeNumbers[static_cast<std::size_t>(n)] =
                        c.numbers.at({2 * i + 1 + static_cast<int>(p.x), 2 * j + 1 + static_cast<int>(p.y),
                                      2 * k + 1 + static_cast<int>(p.z)});
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
                if (i == 0)
                    for (int f = 0; f < e->GetFaceCount(); ++f) {
                        // The loaded face is the one whose nodes all have natural x = -1, a value
                        // float holds exactly, so the equality test works. Face numbers are passed
                        // on counting from 1.
                        bool inner = true;
                        for (int q = 0; q < e->GetFaceNodeCount(f); ++q)
                            inner = inner && e->GetNodeNatural(e->GetFaceNodes(f)[q]).x == -1.0f;
                        if (inner)
                            e->GetOrAddFacePressure(1, f + 1)->value = static_cast<float>(pressure);
                    }
            }
    model->LinkAndNumber();
    c.nodes = c.numbers.size();
    c.doc.CalcOptions.kind = AnalysisPlastic;
    c.doc.CalcOptions.LOADSTEP = kSteps;
}

// The ccx node order of C3D20 in natural coordinates.
constexpr int kCcxNaturals[20][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
    {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
    {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}};

// Coordinates, supports and node numbers come from the model, but the elastic constants are
// spelled out again in the text, so a change of the steel in BuildCylinder has to be made here
// too.
void WriteCalculixCylinder(const TCylinder& c, const fs::path& file)
{
    std::ofstream inp(file);
    inp.precision(12);
    inp << "*NODE, NSET=NALL\n";
    for (int n = 1; n <= c.model->nodes.GetCount(); ++n) {
        const CVector3D& p = c.model->GetNode(n)->coords;
        inp << n << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
    }
    inp << "*ELEMENT, TYPE=C3D20R, ELSET=EALL\n";
    std::ostringstream load;
    int number = 0;
    for (int i = 0; i < c.radial; ++i)
        for (int j = 0; j < c.round; ++j)
            for (int k = 0; k < c.axial; ++k) {
                inp << ++number;
                // An input line holds at most 16 entries. The element number and 15 nodes fill the
                // first, so the break comes before n = 15 and the last five nodes go on the
                // second.
                for (int n = 0; n < 20; ++n)
                    inp << (n == 15 ? ",\n" : ", ")
                        << c.numbers.at({2 * i + 1 + kCcxNaturals[n][0], 2 * j + 1 + kCcxNaturals[n][1],
                                         2 * k + 1 + kCcxNaturals[n][2]});
                inp << "\n";
                // Face 6 of a C3D20R element is its side at natural x = -1 in the order of
                // kCcxNaturals, which is the bore for the first radial layer.
                if (i == 0)
                    load << number << ", P6, " << FrontPressure(160.0) << "\n";
            }
    inp << "*BOUNDARY\n";
    for (int n = 1; n <= c.model->nodes.GetCount(); ++n)
        for (int d = 0; d < 3; ++d)
            if (c.model->GetNode(n)->constraints->values[d] != 3.4028235e38f)
                inp << n << ", " << d + 1 << ", " << d + 1 << ", 0.\n";
    inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n200000., 0.3\n*PLASTIC\n" << kYield << ", 0.\n";
    inp << "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n";
    // DIRECT keeps the increment fixed, so 0.1 in a step of length 1 gives ten increments. This
    // has to stay in line with kSteps and with the output frequency of 10 below.
    inp << "*STEP, INC=1000\n*STATIC, DIRECT\n0.1, 1.\n*DLOAD\n" << load.str();
    inp << "*NODE FILE, FREQUENCY=10\nU\n*END STEP\n";
}

// The meshes' files, removed when the benchmarks end.
const fs::path& Folder()
{
    static const TBenchFolder folder("kestrune-plastic-bench");
    return folder.path;
}

constexpr int kSizes[2][3] = {{12, 12, 4}, {24, 24, 10}};

// Argument: the mesh (0 about 10^4 DOF, 1 about 10^5). Counters: DOF, the
// converged steps, Newton iterations in all and per step, seconds per step.
void BM_ZarmontPlastic(benchmark::State& state)
{
    const int* size = kSizes[state.range(0)];
    TCylinder c;
    BuildCylinder(c, size[0], size[1], size[2]);
    const std::string stem = (Folder() / ("plastic" + std::to_string(state.range(0)))).string();
    c.doc.PathStem = stem;
    if (!c.model->WriteTextModel(stem + ".vlt")) {
        state.SkipWithError("the text model is not written");
        return;
    }
    const std::string command = "'" KESTRUNE_FECHAIN_PROGRAMS "/Zarmont' -datname '" + stem +
                                ".vlt' -form text -prjname '" + stem + "' -feature 66 -mtxformat none < /dev/null > '" +
                                stem + ".log' 2>&1";
    const std::string log = RunChainProgram(state, command, "Zarmont", stem);
    const double steps = LogFigure(log, "Время: ");
    const double iterations = LogFigure(log, "шагов, итераций Ньютона ");
    const std::size_t at = log.rfind("шагов, итераций Ньютона ");
    // The log is cut at the end of the last line with the Newton label, so nothing printed later
    // can be taken for the seconds. Without that label the seconds are 0.
    const double seconds = at == std::string::npos ? 0.0 : LogFigure(log.substr(0, log.find('\n', at)), ", ");
    state.counters["dof"] = 3.0 * static_cast<double>(c.nodes);
    state.counters["steps"] = steps;
    state.counters["newton"] = iterations;
    state.counters["newton_per_step"] = steps > 0 ? iterations / steps : 0.0;
    state.counters["s_per_step"] = steps > 0 ? seconds / steps : 0.0;
}
BENCHMARK(BM_ZarmontPlastic)->ArgName("mesh")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The peer on the same mesh; its iterations from its status file.
void BM_CalculixPlastic(benchmark::State& state)
{
    if (std::system("command -v ccx > /dev/null 2>&1") != 0) {
        state.SkipWithError("ccx is not installed");
        return;
    }
    const int* size = kSizes[state.range(0)];
    TCylinder c;
    BuildCylinder(c, size[0], size[1], size[2]);
    const fs::path dir = Folder() / ("ccxplastic" + std::to_string(state.range(0)));
    fs::create_directories(dir);
    WriteCalculixCylinder(c, dir / "cyl.inp");
    // ccx takes the job name without .inp and writes its files to the current directory, hence the
    // cd.
    const std::string command = "cd '" + dir.string() + "' && ccx cyl < /dev/null > cyl.log 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0 || !fs::exists(dir / "cyl.frd")) {
            state.SkipWithError("ccx failed");
            break;
        }
    }
    // cyl.sta: one line per increment, its iterations in the fifth field.
    std::ifstream sta(dir / "cyl.sta");
    std::string line;
    double increments = 0.0, iterations = 0.0;
    while (std::getline(sta, line)) {
        std::istringstream fields(line);
        int step = 0, inc = 0, att = 0, itrs = 0;
        // A line that does not start with four integers, such as a heading, fails the extraction
        // and is passed over.
        if (fields >> step >> inc >> att >> itrs) {
            increments += 1.0;
            iterations += itrs;
        }
    }
    state.counters["dof"] = 3.0 * static_cast<double>(c.nodes);
    state.counters["steps"] = increments;
    state.counters["newton"] = iterations;
    state.counters["newton_per_step"] = increments > 0 ? iterations / increments : 0.0;
}
BENCHMARK(BM_CalculixPlastic)->ArgName("mesh")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace
