// Lamé's thick cylinder under internal pressure, plane strain, on a quarter
// pipe of 20-node hexahedra: the table chain with each method, the text
// model through Zarmont, the chain under MPI, and CalculiX on the same mesh.
#include <array>
#include <map>

#include "ChainFixture.h"

namespace {
using namespace chain;

// Meshes a quarter ring one element thick, has the external programs solve it, and compares the
// displacements and stresses they write with the closed solution. SetUp builds the mesh before
// each test and records the node number of every grid point and the radius and angle of every
// node. A test then writes its input, runs a program and reads the result file. Results are
// matched by node or element number alone, so the numbers stored while meshing must still hold
// when the files are read.
constexpr double kInner = 1.0, kOuter = 2.0, kLength = 0.25;
// Values exact at the tables' three digits.
constexpr float kE = 2.0e11f, kNu = 0.3f, kPressure = 1.0e8f;
constexpr int kRadial = 4, kRound = 8;
constexpr double kPi = 3.14159265358979323846;

// At r = 1 the factor 1e8 / (2e11 * 3) times (0.52 + 5.2) gives about 9.53e-4, and at r = 2 about
// 6.07e-4. The inner wall moves most, which is why its value serves as the scale of the errors.
double LameRadial(double r)
{
    const double a2 = kInner * kInner, b2 = kOuter * kOuter;
    return kPressure * a2 / (kE * (b2 - a2)) * ((1.0 + kNu) * (1.0 - 2.0 * kNu) * r + (1.0 + kNu) * b2 / r);
}

// The ccx node order of C3D20 in natural coordinates.
constexpr float kCcxNaturals[20][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
    {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
    {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}};

class LameCylinder : public ChainTest {
protected:
    // The base SetUp goes first because BuildMesh fills the fixture's model. A failed ASSERT in
    // BuildMesh keeps the test body from running.
    void SetUp() override
    {
        ChainTest::SetUp();
        BuildMesh();
    }

    // Grid index (radial, round, axial) of the quadratic lattice.
    using TIndex = std::array<int, 3>;

    void BuildMesh()
    {
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(kE, kNu);
        auto* type = new CElementType(20840, model);
        type->SetOptions(333, 3, 0);
        model->AddElementType(type);
        auto* variant = new CGridLoadVariant;
        variant->loadKinds[0] = 1;
        model->loadVariants.Append(variant);
        for (int i = 0; i <= 2 * kRadial; ++i)
            for (int j = 0; j <= 2 * kRound; ++j)
                for (int k = 0; k <= 2; ++k) {
                    // At most one index may be odd: (1, 0, 0) is the middle of an edge and stays,
                    // (1, 1, 0) is the middle of a face and is skipped. That leaves 90 corners and
                    // 197 mid-edge nodes.
                    if ((i % 2) + (j % 2) + (k % 2) > 1)
                        continue; // no serendipity node there
                    // Radius and angle are interpolated, not x and y, so mid-edge nodes lie on the
                    // true arc and not on its chord. For i = 3 the radius is 1 + 3/8 = 1.375, and
                    // for j = 8 the angle is 45 degrees.
                    const double r = kInner + (kOuter - kInner) * i / (2.0 * kRadial);
                    const double t = kPi / 2.0 * j / (2.0 * kRound);
                    CGridNode* node = model->GetOrCreateNode(0);
                    node->SetCoords(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                                    static_cast<float>(kLength * k / 2.0));
                    node->SetNodeType(three);
                    // Plane strain; the two symmetry planes.
                    Fix(node, {2});
                    // The edge j = 0 lies on y = 0 and j = 16 on x = 0. Each loses only the motion
                    // across its plane and stays free to move radially.
                    if (j == 0)
                        Fix(node, {1});
                    if (j == 2 * kRound)
                        Fix(node, {0});
                    numbers[{i, j, k}] = node->GetPosition();
                    radius[node->GetPosition()] = r;
                    angle[node->GetPosition()] = t;
                }
        for (int i = 0; i < kRadial; ++i)
            for (int j = 0; j < kRound; ++j) {
                // The element's own natural coordinates choose its grid nodes, so its local node
                // order need not be known here.
                auto* e = new CIPFE_20_6;
                for (int n = 0; n < 20; ++n) {
                    const CVector3D p = e->GetNodeNatural(n);
                    e->nodeNumbers[static_cast<std::size_t>(n)] = NumberAt(i, j, p);
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
                // Only the eight elements at the bore carry the pressure. They are all oriented
                // alike, natural x pointing outwards, so one face number serves them all.
                if (i == 0) {
                    innerFace = FaceAt(*e, 0, -1.0f);
                    e->GetOrAddFacePressure(1, innerFace)->value = kPressure;
                    // The position is read after AddElement, and the CalculiX deck later names the
                    // loaded elements by it.
                    innerElements.push_back(e->GetPosition());
                }
            }
        ASSERT_TRUE(model->LinkAndNumber());
        ASSERT_GT(innerFace, 0);
    }
    // Element (i, j) has its centre at grid point (2i + 1, 2j + 1, 1), and natural coordinates of
    // -1, 0 or 1 step from there. For i = 1, j = 2 and natural (1, -1, 0) the point is (4, 4, 1).
    // A point without a node makes at() throw.
    int NumberAt(int i, int j, const CVector3D& natural) const
    {
        const TIndex at = {2 * i + 1 + static_cast<int>(natural.x), 2 * j + 1 + static_cast<int>(natural.y),
                           1 + static_cast<int>(natural.z)};
        return numbers.at(at);
    }

    // The largest error of the radial displacement against Lamé's, and of
    // the round one, relative to the largest radial displacement.
    void ExpectLame(const std::vector<TNodeRecord>& u, double tolerance)
    {
        // The count is asserted first because the loop indexes the records by node number, record
        // n - 1 for node n.
        ASSERT_EQ(model->nodes.GetCount(), static_cast<int>(u.size()));
        double worst = 0.0, round = 0.0;
        const double largest = LameRadial(kInner);
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const TNodeRecord& r = u[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(3, r.code);
            const double t = angle[n];
            // Turns the x and y displacements into radial and round ones. At 90 degrees the radial
            // one is v[1] and the round one -v[0], which should vanish everywhere.
            const double ur = r.v[0] * std::cos(t) + r.v[1] * std::sin(t);
            const double ut = -r.v[0] * std::sin(t) + r.v[1] * std::cos(t);
            worst = std::max(worst, std::fabs(ur - LameRadial(radius[n])) / largest);
            round = std::max(round, std::fabs(ut) / largest);
        }
        EXPECT_LT(worst, tolerance);
        EXPECT_LT(round, tolerance);
    }

    std::map<TIndex, int> numbers;
    std::map<int, double> radius, angle;
    std::vector<int> innerElements;
    int innerFace = 0;
};

TEST_F(LameCylinder, TheTableChainMeetsLameWithEachMethod)
{
    WriteTables();
    struct Case {
        const char* method;
        const char* options; // the PETSc options file, empty for none
        const char* logged;
    };
    // The log text shows which solver really ran, which may differ from the one asked for: the
    // pardiso row expects the note that PARDISO is absent, and the answer must still be right.
    const Case cases[] = {
        {"veltor", "", "Холецкого CHOLMOD"},
        {"veltor", "-pc_factor_mat_solver_type petsc\n", "Холецкого PETSc"},
        {"mumps", "", "MUMPS"},
        {"pardiso", "", "PARDISO нет"},
        {"cg", "-ksp_type cg\n-pc_type icc\n-ksp_max_it 5000\n-ksp_rtol 1E-10\n", "итераций"},
        // ICC asked for on quadratic solids: the multigrid on their linear level.
        {"cg", "-ksp_type cg\n-pc_type icc\n-ksp_rtol 1E-10\n", "Метод: итерационный (cg, mg)"},
        {"cg", "-ksp_type cg\n-pc_type sor\n-ksp_max_it 5000\n-ksp_rtol 1E-10\n", "sor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.options);
        // An options file left by the previous case would steer this one, so it goes even when the
        // case has none of its own.
        fs::remove(stem + "_STAC.petscrc");
        if (*c.options != '\0')
            std::ofstream(stem + "_STAC.petscrc") << c.options;
        // With the old log and displacements gone, neither check below can pass on the output of
        // an earlier case.
        fs::remove(folder / "run.log");
        fs::remove(stem + "_DISPL.001");
        ASSERT_EQ(1000, RunTableChain(c.method)) << Log();
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << Log();
        ExpectLame(ReadDisplacements(), 0.005);
    }
}

TEST_F(LameCylinder, StressesAtTheResultPointsMeetLame)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    // 27 points of 9 words for each element; one block.
    ASSERT_EQ(static_cast<std::size_t>(kRadial * kRound * 27 * 9), values.size());
    const double a2 = kInner * kInner, b2 = kOuter * kOuter;
    double worst = 0.0;
    const double hoopInner = kPressure * (a2 + b2) / (b2 - a2);
    for (int e = 0; e < kRadial * kRound; ++e) {
        // Elements count from 1 in the model and from 0 in the file. Point 5 of the third element
        // (e = 2) starts at word (2 * 27 + 5) * 9 = 531.
        const CIPFE& element = static_cast<const CIPFE&>(*model->GetElement(e + 1));
        for (int p = 0; p < 27; ++p) {
            const float* r = &values[static_cast<std::size_t>((e * 27 + p) * 9)];
            // Words 0 to 2 are natural coordinates, within -1..1. A shifted layout would put a
            // stress of the order of 1e8 here.
            EXPECT_LE(std::fabs(r[0]), 1.0f);
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            const double rr = std::hypot(x.x, x.y), c = x.x / rr, s = x.y / rr;
            // Words 3, 4 and 6 are the xx, yy and xy stresses, rotated to the point's own radial
            // direction. On the x axis c = 1 and s = 0, leaving r[3] as the radial stress and r[4]
            // as the hoop stress.
            const double radial = r[3] * c * c + r[4] * s * s + 2.0 * r[6] * s * c;
            const double hoop = r[3] * s * s + r[4] * c * c - 2.0 * r[6] * s * c;
            const double f = kPressure * a2 / (b2 - a2);
            // At the bore f = 3.33e7, so the radial stress is f * (1 - 4) = -1e8, the applied
            // pressure, and the hoop stress f * 5 = 1.67e8, the scale of all three errors.
            worst = std::max(worst, std::fabs(radial - f * (1.0 - b2 / (rr * rr))) / hoopInner);
            worst = std::max(worst, std::fabs(hoop - f * (1.0 + b2 / (rr * rr))) / hoopInner);
            // Plane strain: szz = nu (srr + shh).
            worst = std::max(worst, std::fabs(r[5] - kNu * 2.0 * f) / hoopInner);
        }
    }
    EXPECT_LT(worst, 0.02);
}

TEST_F(LameCylinder, TheTextModelThroughZarmontMeetsLame)
{
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    // The quotes keep a path with spaces as one argument.
    const std::string q = "\"" + stem + "\"";
    struct Case {
        const char* keys;
    };
    for (const char* keys : {"", " -solver mumps", " -solver petsc -ksp_type cg -pc_type icc -ksp_rtol 1E-10"}) {
        SCOPED_TRACE(keys);
        fs::remove(stem + "_DISPL.001");
        ASSERT_EQ(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname " + q +
                                           " -feature 65 -mtxformat none" + keys))
            << Log();
        ExpectLame(ReadDisplacements(), 0.005);
    }
}

TEST_F(LameCylinder, GorrickUnderMpiGivesTheSameAnswer)
{
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "mpirun is not installed";
    WriteTables();
    // Open MPI refuses to start as root without the first flag, and the second lets two ranks run
    // on a machine with a single slot.
    const std::string mpirun = std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                               "--oversubscribe -np 2";
    // The order matters: veltor runs before the options file is written, and cg runs last so that
    // the log searched after the loop is its own.
    for (const char* method : {"veltor", "cg"}) {
        SCOPED_TRACE(method);
        if (std::string(method) == "cg")
            std::ofstream(stem + "_STAC.petscrc") << "-ksp_type cg\n-pc_type icc\n-ksp_max_it 5000\n-ksp_rtol 1E-10\n";
        fs::remove(stem + "_DISPL.001");
        ASSERT_EQ(1000, RunTableChain(method, mpirun)) << Log();
        ExpectLame(ReadDisplacements(), 0.005);
    }
    // ICC on quadratic solids becomes the multigrid on their linear level
    // under MPI too, its coarse rows agreed among ranks that each hold only
    // their own slab's elements.
    EXPECT_NE(std::string::npos, Log().find("Метод: итерационный (cg, mg)")) << Log();
}

TEST_F(LameCylinder, CalculixOnTheSameMeshAgrees)
{
    if (std::system("command -v ccx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ccx is not installed";
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    {
        // The inner scope closes the stream, so the deck is complete on disk before ccx starts.
        std::ofstream inp(folder / "ccx.inp");
        inp.precision(12);
        inp << "*NODE, NSET=NALL\n";
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CVector3D& p = model->GetNode(n)->coords;
            inp << n << ", " << p.x << ", " << p.y << ", " << p.z << "\n";
        }
        inp << "*ELEMENT, TYPE=C3D20, ELSET=EALL\n";
        for (int i = 0; i < kRadial; ++i)
            for (int j = 0; j < kRound; ++j) {
                // Repeats the order in which BuildMesh adds elements, so the numbers agree with
                // innerElements.
                inp << (i * kRound + j + 1);
                // Fifteen nodes on the first line, five on the second.
                for (int n = 0; n < 20; ++n) {
                    const CVector3D p(kCcxNaturals[n][0], kCcxNaturals[n][1], kCcxNaturals[n][2]);
                    // The element number and fifteen nodes fill the sixteen entries CalculiX
                    // allows on a line, so node 16 opens the continuation.
                    inp << (n == 0 ? ", " : (n == 15 ? ",\n" : ", ")) << NumberAt(i, j, p);
                }
                inp << "\n";
            }
        inp << "*BOUNDARY\n";
        // FLT_MAX marks a free direction. Directions count from 0 in the model and from 1 in the
        // deck.
        for (int n = 1; n <= model->nodes.GetCount(); ++n)
            for (int d = 0; d < 3; ++d)
                if (model->GetNode(n)->constraints->values[d] != FLT_MAX)
                    inp << n << ", " << d + 1 << ", " << d + 1 << ", 0.\n";
        inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", " << kNu << "\n";
        inp << "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n*STEP\n*STATIC\n*DLOAD\n";
        // P6 is the C3D20 face through nodes 4, 1, 5 and 8, which is natural x = -1, the bore.
        for (int e : innerElements)
            inp << e << ", P6, " << kPressure << "\n";
        inp << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    }
    // ccx takes the job name without its extension and writes ccx.dat to the current folder, hence
    // the cd.
    ASSERT_EQ(0, std::system(("cd '" + folder.string() + "' && ccx ccx > ccx.log 2>&1").c_str()))
        << std::ifstream(folder / "ccx.log").rdbuf();
    std::ifstream in(folder / "ccx.dat");
    std::string line;
    std::map<int, std::array<double, 3>> theirs;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.find("displacements") != std::string::npos) {
            inTable = true;
            continue;
        }
        // Blank lines fail to parse as a number and three values and are passed over.
        std::istringstream fields(line);
        int n = 0;
        std::array<double, 3> u{};
        if (inTable && fields >> n >> u[0] >> u[1] >> u[2])
            theirs[n] = u;
    }
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), theirs.size());
    double largest = 0.0, worst = 0.0;
    for (const auto& [n, u] : theirs)
        for (int d = 0; d < 3; ++d) {
            largest = std::max(largest, std::fabs(u[static_cast<std::size_t>(d)]));
            worst = std::max(worst, std::fabs(u[static_cast<std::size_t>(d)] - ours[static_cast<std::size_t>(n - 1)].v[d]));
        }
    EXPECT_GT(largest, 0.0);
    // Both programs share the mesh and its discretisation error, so the limit is far tighter than
    // the 0.005 allowed against the closed solution.
    EXPECT_LT(worst, 1e-4 * largest);
}
} // namespace
