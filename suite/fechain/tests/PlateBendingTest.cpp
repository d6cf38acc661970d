// A thin simply supported square plate of 4-node shells (16 x 16) or of
// 3-node shells (32 x 32 squares, each cut on one diagonal) under a uniform
// pressure (as consistent nodal forces), through the table chain: its
// centre deflection against Navier's series for Kirchhoff's plate,
// w = 16 q / (pi^6 D) sum over odd m, n of sin(m pi/2) sin(n pi/2) / (m n (m^2 + n^2)^2) a^4.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "ChainFixture.h"
#include "ElementMatrices.h"
#include "GridModel.h"
#include "SolverTables.h"
#include "SPFE.h"

namespace {
using namespace chain;

class PlateBending : public ChainTest {};

struct TPlateMesh {
    const char* name;
    bool quads;
    int cells;
};

class NavierPlate : public ChainTest, public testing::WithParamInterface<TPlateMesh> {};

double NavierCentre(double q, double a, double D)
{
    double sum = 0.0;
    for (int m = 1; m < 200; m += 2)
        for (int n = 1; n < 200; n += 2) {
            const double sign = ((m + n) / 2) % 2 == 1 ? 1.0 : -1.0;
            sum += sign / (m * n * std::pow(m * m + n * n, 2));
        }
    return 16.0 * q * std::pow(a, 4) / (std::pow(std::numbers::pi, 6) * D) * sum;
}

TEST_P(NavierPlate, AThinSimplySupportedSquareMeetsNavier)
{
    const double E = 2.0e11, nu = 0.3, a = 1.0, t = 0.01, q = 1.0e3;
    const bool quads = GetParam().quads;
    const int cells = GetParam().cells;
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(static_cast<float>(E), static_cast<float>(nu));
    steel->AttachShellSection(static_cast<float>(t));
    auto* type = new CElementType(quads ? 4440 : 3330, model);
    model->AddElementType(type);
    std::map<std::pair<int, int>, CGridNode*> nodes;
    for (int i = 0; i <= cells; ++i)
        for (int k = 0; k <= cells; ++k) {
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(static_cast<float>(a * i / cells), static_cast<float>(a * k / cells), 0.0f);
            node->SetNodeType(six);
            // The edges held across and in their plane; the rotations free.
            if (i == 0 || k == 0 || i == cells || k == cells)
                Fix(node, {0, 1, 2});
            nodes[{i, k}] = node;
        }
    // Each corner takes its share of the element's load.
    const double cell = q * (a / cells) * (a / cells);
    const auto addShell = [&](CIPFE* shell, const std::vector<std::pair<int, int>>& corners) {
        for (std::size_t j = 0; j < corners.size(); ++j) {
            CGridNode* node = nodes.at(corners[j]);
            shell->nodeNumbers[j] = node->GetPosition();
            node->GetOrAddForces()->values[2] -= static_cast<float>(cell / (quads ? 4.0 : 6.0));
        }
        shell->SetElementType(type);
        shell->SetMaterial(steel);
        model->AddElement(shell);
    };
    for (int i = 0; i < cells; ++i)
        for (int k = 0; k < cells; ++k) {
            if (quads) {
                auto* shell = new CSPFE_4_4;
                std::vector<std::pair<int, int>> corners;
                for (int j = 0; j < 4; ++j) {
                    const CVector3D p = shell->GetNodeNatural(2 * j);
                    corners.emplace_back(i + (1 + static_cast<int>(p.x)) / 2, k + (1 + static_cast<int>(p.y)) / 2);
                }
                addShell(shell, corners);
            } else {
                addShell(new CSPFE_3_3, {{i, k}, {i + 1, k}, {i + 1, k + 1}});
                addShell(new CSPFE_3_3, {{i, k}, {i + 1, k + 1}, {i, k + 1}});
            }
        }
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(model->nodes.GetCount(), static_cast<int>(u.size()));
    const double D = E * t * t * t / (12.0 * (1.0 - nu * nu));
    const double expected = NavierCentre(q, a, D);
    const TNodeRecord& centre = u[static_cast<std::size_t>(nodes.at({cells / 2, cells / 2})->GetPosition() - 1)];
    EXPECT_NEAR(-expected, centre.v[2], 0.02 * expected);
    // The plate's symmetry: a quarter point moves like its mirror image
    // across the diagonal (the triangles' cuts keep that one). The mirror
    // turns a triangle's node order; its assumed shear is then a little
    // different, within half a per cent here.
    const TNodeRecord& p1 = u[static_cast<std::size_t>(nodes.at({cells / 4, 3 * cells / 4})->GetPosition() - 1)];
    const TNodeRecord& p2 = u[static_cast<std::size_t>(nodes.at({3 * cells / 4, cells / 4})->GetPosition() - 1)];
    EXPECT_NEAR(p1.v[2], p2.v[2], (quads ? 1e-3 : 1e-2) * std::fabs(p1.v[2]));
    EXPECT_LT(p1.v[2], 0.0f);
    // Under MPI ICC becomes the multigrid; the thin plate must not stall it.
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        return;
    std::ofstream(stem + "_STAC.petscrc") << "-ksp_type cg\n-pc_type icc\n-ksp_max_it 5000\n-ksp_rtol 1E-10\n";
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("cg", std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                                            "--oversubscribe -np 2"))
        << Log();
    EXPECT_NE(std::string::npos, Log().find("gamg")) << Log();
    const std::vector<TNodeRecord> ranks = ReadDisplacements();
    ASSERT_EQ(u.size(), ranks.size());
    for (std::size_t n = 0; n < u.size(); ++n)
        EXPECT_NEAR(u[n].v[2], ranks[n].v[2], 1e-6 * expected) << n;
}

// Both lock (a fraction of the deflection) unless their shear is assumed.
INSTANTIATE_TEST_SUITE_P(ThinShells, NavierPlate,
                         testing::Values(TPlateMesh{"FourNode16x16", true, 16}, TPlateMesh{"ThreeNode32x32", false, 32}),
                         [](const testing::TestParamInfo<TPlateMesh>& info) { return std::string(info.param.name); });
} // namespace

namespace {
// The program's own plate former keeps four node slots per 4-node shell;
// its tables must read back into the chain with every element.
TEST_F(PlateBending, ThePlateFormersShellsReadBackFromTheTables)
{
    ASSERT_TRUE(doc.BuildQuadPlate(1.0f, 1.0f, 3, 2, 0.01f, 0));
    CGridModel* formed = doc.GetModels().back();
    const std::string path = stem + "_formed.dat";
    ASSERT_TRUE(doc.WriteModelTables(path, formed));
    CGridModel read(nullptr);
    std::string error;
    ASSERT_TRUE(ReadSolverTables(path, read, error)) << error;
    ASSERT_EQ(6, read.elements.GetCount());
    // Each reads with its own four nodes and gives the shell's stiffness.
    TDofMap map;
    ASSERT_TRUE(BuildDofMap(read, map, error)) << error;
    for (int i = 0; i < read.elements.GetCount(); ++i) {
        const CBaseFE* e = read.elements[i];
        ASSERT_NE(nullptr, e);
        ASSERT_EQ(4, e->GetNodeCount());
        TElementMatrix K;
        ASSERT_TRUE(ElementStiffness(*e, map, K, error)) << error;
        EXPECT_EQ(24u, K.dofs.size());
    }
}
} // namespace

// Table 2.12's groups tie each member to its master DOF by DOF; a group
// naming a node the model lacks is refused with the group's number.
TEST_F(PlateBending, NodeGroupsTieTheirMembersAndBadOnesAreRefused)
{
    ASSERT_TRUE(doc.BuildQuadPlate(1.0f, 1.0f, 3, 2, 0.01f, 0));
    CGridModel* formed = doc.GetModels().back();
    formed->renumberingMode = 1;
    for (const auto& [master, member] : {std::pair{1, 5}, std::pair{2, 6}}) {
        auto group = std::make_unique<CRenumberGroup>(master);
        group->AddNumber(member);
        formed->renumberGroups.Append(group.release());
    }
    const std::string path = stem + "_groups.dat";
    ASSERT_TRUE(doc.WriteModelTables(path, formed));
    CGridModel read(nullptr);
    std::string error;
    ASSERT_TRUE(ReadSolverTables(path, read, error)) << error;
    const int dofs = read.GetNode(1)->GetNodeType()->GetDofCount();
    ASSERT_EQ(2 * dofs, read.constraintEquations.GetCount());
    std::map<std::pair<int, int>, int> joined;
    for (const CConstraintEq* equation : read.constraintEquations) {
        ASSERT_EQ(2, equation->GetTermCount());
        EXPECT_EQ(1.0f, equation->GetTerm(0)->coefficient);
        EXPECT_EQ(-1.0f, equation->GetTerm(1)->coefficient);
        EXPECT_EQ(equation->GetTerm(0)->dof, equation->GetTerm(1)->dof);
        ++joined[{equation->GetTerm(1)->nodeNumber, equation->GetTerm(0)->nodeNumber}];
    }
    EXPECT_EQ(dofs, (joined[{1, 5}]));
    EXPECT_EQ(dofs, (joined[{2, 6}]));

    // The last group's member made a node the model has not.
    std::string text = ReadWholeFile(path);
    const std::size_t at = text.find("\n2\n    6\n");
    ASSERT_NE(std::string::npos, at) << text.substr(text.find("2.12"), 200);
    text.replace(at, 9, "\n2\n 9999\n");
    std::ofstream(path, std::ios::trunc) << text;
    CGridModel bad(nullptr);
    EXPECT_FALSE(ReadSolverTables(path, bad, error));
    EXPECT_NE(std::string::npos, error.find("группа узлов 2")) << error;
}

// Tables carried through a Windows editor end their lines in CR LF; they
// read as they were, and a bad number is refused with its own line.
TEST_F(PlateBending, TablesWithCrLfReadAsWrittenAndABadNumberNamesItsLine)
{
    ASSERT_TRUE(doc.BuildQuadPlate(1.0f, 1.0f, 3, 2, 0.01f, 0));
    const std::string path = stem + "_crlf.dat";
    ASSERT_TRUE(doc.WriteModelTables(path, doc.GetModels().back()));
    const std::string text = ReadWholeFile(path);
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << crlf;
    CGridModel plain(nullptr), read(nullptr);
    std::string error;
    const std::string lf = stem + "_lf.dat";
    std::ofstream(lf, std::ios::binary | std::ios::trunc) << text;
    ASSERT_TRUE(ReadSolverTables(lf, plain, error)) << error;
    ASSERT_TRUE(ReadSolverTables(path, read, error)) << error;
    ASSERT_EQ(plain.nodes.GetCount(), read.nodes.GetCount());
    ASSERT_EQ(plain.elements.GetCount(), read.elements.GetCount());
    for (int i = 0; i < read.nodes.GetCount(); ++i) {
        EXPECT_EQ(plain.nodes[i]->coords.x, read.nodes[i]->coords.x);
        EXPECT_EQ(plain.nodes[i]->coords.y, read.nodes[i]->coords.y);
    }

    // Table 3's first line of numbers: its last number spoilt.
    const std::size_t table = text.find("ТАБЛИЦА 3");
    ASSERT_NE(std::string::npos, table) << text.substr(0, 400);
    std::size_t at = text.find('\n', table);
    while (text[at + 1] == '*')
        at = text.find('\n', at + 1);
    const std::size_t end = text.find('\n', at + 1);
    std::string bad = text;
    bad.replace(end - 1, 1, "x");
    const long line = static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n')) + 1;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;
    CGridModel refused(nullptr);
    EXPECT_FALSE(ReadSolverTables(path, refused, error));
    EXPECT_NE(std::string::npos, error.find("строка " + std::to_string(line) + ": ")) << error;
    EXPECT_EQ(0, refused.nodes.GetCount());
}
