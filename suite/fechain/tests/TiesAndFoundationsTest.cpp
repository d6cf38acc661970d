// Constraint equations, rigid ties and Winkler foundations through the text
// model and Zarmont: two cantilevers tied at their tips (closed form and
// CalculiX), a plate hung rigidly from a beam's tip, a beam on an elastic
// foundation (Hetényi), a block sinking into its foundation, superelements
// joined by an assembly, and the records still refused.
#include "BeamAxes.h"
#include "BeamFE.h"
#include "ChainFixture.h"
#include "ConstraintTies.h"
#include "ElementAttachList.h"
#include "ElementMatrices.h"
#include "FeSystem.h"
#include "SPFE.h"
#include "SuperElementAssembly.h"

#include <array>
#include <cstring>
#include <map>
#include <utility>

namespace {
using namespace chain;

class Ties : public ChainTest {
protected:
    CGridSection* SquareBeamSection(double a)
    {
        auto* section = new CGridSection(CGridSection::kAsec);
        section->data[CGridSection::F] = static_cast<float>(a * a);
        section->data[CGridSection::JX] = static_cast<float>(a * a * a * a / 12.0);
        section->data[CGridSection::JY] = static_cast<float>(a * a * a * a / 12.0);
        section->data[CGridSection::JP] = static_cast<float>(0.1406 * a * a * a * a);
        model->AddSection(section);
        return section;
    }
    CElementType* Type(int code)
    {
        auto* type = new CElementType(code, model);
        model->AddElementType(type);
        return type;
    }
    CGridNode* Node(double x, double y, double z)
    {
        CGridNode* node = model->GetOrCreateNode(0);
        node->SetCoords(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        return node;
    }
    CBeamFE* Beam(int a, int b, CMaterialIso* material, CGridSection* section, CElementType* type)
    {
        auto* beam = new CBeamFE;
        beam->nodeNumbers[0] = a;
        beam->nodeNumbers[1] = b;
        beam->SetElementType(type);
        beam->SetMaterial(material);
        beam->SetSection(section);
        model->AddElement(beam);
        return beam;
    }
    // A straight line of beams from `from` to `to`: the node numbers.
    std::vector<int> BeamLine(const CVector3D& from, const CVector3D& to, int segments, CMaterialIso* material,
                              CGridSection* section, CElementType* type)
    {
        std::vector<int> numbers;
        for (int i = 0; i <= segments; ++i) {
            const double t = static_cast<double>(i) / segments;
            numbers.push_back(Node(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
                                   from.z + t * (to.z - from.z))
                                  ->GetPosition());
            if (i > 0)
                Beam(numbers[static_cast<std::size_t>(i - 1)], numbers.back(), material, section, type);
        }
        return numbers;
    }
    // Writes the text model (with `extra` lines at its end and the count of
    // equations set to `equations` when that is not negative) and runs it.
    int RunText(const std::string& extra = {}, int equations = -1)
    {
        EXPECT_TRUE(model->LinkAndNumber());
        EXPECT_TRUE(model->WriteTextModel(stem + ".vlt"));
        if (!extra.empty() || equations >= 0) {
            std::ifstream in(stem + ".vlt", std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            const std::string count = "NUMOFF, CEQN, 0";
            if (const std::size_t at = text.find(count); equations >= 0 && at != std::string::npos)
                text.replace(at, count.size(), "NUMOFF, CEQN, " + std::to_string(equations));
            std::ofstream(stem + ".vlt", std::ios::binary) << text << extra;
        }
        fs::remove(stem + "_DISPL.001");
        return Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                  "\" -feature 65 -mtxformat none");
    }
    static void Tie(CConstraintEq* equation, CGridNode* a, CGridNode* b, int dof)
    {
        equation->AddTerm(a, dof, 1.0f, 1e-5f);
        equation->AddTerm(b, dof, -1.0f, 1e-5f);
    }
};

constexpr double kE = 2.0e11;

// Ties that lean on DOFs tied later, and one with a constant, resolve to
// the free DOFs alone: a = b, c = d, then b = d + 0.5 makes all four follow
// d; a fixed e = 0.25 goes in as a constant.
TEST_F(Ties, ChainedEquationsResolveToTheFreeDofs)
{
    CNodeType* three = AddNodeType(3);
    for (int i = 0; i < 5; ++i)
        Node(i, 0, 0)->SetNodeType(three);
    model->GetNode(5)->GetOrAddConstraints()->values[0] = 0.25f;
    ASSERT_TRUE(model->LinkAndNumber());
    const auto tie = [&](int a, int b, float constant) {
        CConstraintEq* equation = model->AddConstraintEquation(constant);
        equation->AddTerm(model->GetNode(a), 1, 1.0f, 1e-5f);
        equation->AddTerm(model->GetNode(b), 1, -1.0f, 1e-5f);
    };
    tie(1, 2, 0.0f);
    tie(3, 4, 0.0f);
    tie(2, 4, 0.5f);
    tie(4, 5, 0.0f); // d = e: only fixed DOFs are left for b, c and d
    TDofMap map;
    std::string error;
    ASSERT_TRUE(BuildDofMap(*model, map, error)) << error;
    EXPECT_EQ(15 - 1 - 4, map.equationCount);
    std::vector<PetscScalar> solution(static_cast<std::size_t>(map.equationCount), 7.0);
    const double expected[5] = {0.75, 0.75, 0.25, 0.25, 0.25};
    for (int n = 0; n < 5; ++n)
        EXPECT_DOUBLE_EQ(expected[n], NodeDofValue(map, map.Dof(n, 0), solution.data())) << n + 1;
    // An equation that contradicts the others is refused by its number.
    tie(1, 3, 0.0f);
    EXPECT_FALSE(BuildDofMap(*model, map, error));
    EXPECT_NE(std::string::npos, error.find("уравнение 5 противоречит")) << error;
}

TEST_F(Ties, TwoCantileversTiedAtTheirTipsShareTheLoadByTheirStiffnesses)
{
    // Moments of inertia of four digits, as the text model writes them.
    const double L[2] = {1.0, 0.8}, I[2] = {1.2e-8, 4.0e-9}, P = 100.0;
    const double a[2] = {std::pow(12.0 * I[0], 0.25), std::pow(12.0 * I[1], 0.25)};
    const int segments = 20;
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
    CElementType* type = Type(2220);
    std::vector<int> lines[2];
    for (int c = 0; c < 2; ++c) {
        lines[c] = BeamLine(CVector3D(0.0f, 0.5f * c, 0.0f), CVector3D(static_cast<float>(L[c]), 0.5f * c, 0.0f),
                            segments, steel, SquareBeamSection(a[c]), type);
        Fix(model->GetNode(lines[c].front()), {0, 1, 2, 3, 4, 5});
    }
    CGridNode* tipA = model->GetNode(lines[0].back());
    CGridNode* tipB = model->GetNode(lines[1].back());
    Tie(model->AddConstraintEquation(0.0f), tipA, tipB, 3);
    tipA->GetOrAddForces()->values[2] = static_cast<float>(P);
    ASSERT_EQ(1000, RunText()) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    double k[2];
    for (int c = 0; c < 2; ++c)
        k[c] = 3.0 * kE * I[c] / (L[c] * L[c] * L[c]);
    const double delta = P / (k[0] + k[1]);
    const float wA = u[static_cast<std::size_t>(tipA->GetPosition() - 1)].v[2];
    const float wB = u[static_cast<std::size_t>(tipB->GetPosition() - 1)].v[2];
    EXPECT_NEAR(delta, wA, 1e-4 * delta);
    EXPECT_NEAR(delta, wB, 1e-4 * delta);
    // The other cantilever's root moment is its share of the load times
    // its length.
    const std::vector<float> s = ReadStressFile();
    const std::size_t rootB = static_cast<std::size_t>(segments) * 2 * 9; // first element of the second line
    ASSERT_LT(rootB + 9, s.size());
    EXPECT_NEAR(k[1] * delta * L[1], std::hypot(s[rootB + kMx], s[rootB + kMy]), 1e-3 * k[1] * delta * L[1]);

    if (std::system("command -v ccx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ccx is not installed";
    {
        std::ofstream inp(folder / "ccx.inp");
        inp.precision(12);
        inp << "*NODE, NSET=NALL\n";
        for (const CGridNode* node : model->nodes)
            inp << node->GetPosition() << ", " << node->coords.x << ", " << node->coords.y << ", " << node->coords.z
                << "\n";
        for (int c = 0; c < 2; ++c) {
            inp << "*ELEMENT, TYPE=B31, ELSET=E" << c << "\n";
            for (int i = 0; i < segments; ++i)
                inp << c * segments + i + 1 << ", " << lines[c][static_cast<std::size_t>(i)] << ", "
                    << lines[c][static_cast<std::size_t>(i + 1)] << "\n";
        }
        inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", 0.3\n";
        for (int c = 0; c < 2; ++c)
            inp << "*BEAM SECTION, ELSET=E" << c << ", MATERIAL=STEEL, SECTION=RECT\n"
                << a[c] << ", " << a[c] << "\n0., 0., 1.\n";
        inp << "*BOUNDARY\n";
        for (int c = 0; c < 2; ++c)
            inp << lines[c].front() << ", 1, 6, 0.\n";
        inp << "*EQUATION\n2\n"
            << tipA->GetPosition() << ", 3, 1., " << tipB->GetPosition() << ", 3, -1.\n"
            << "*STEP\n*STATIC\n*CLOAD\n"
            << tipA->GetPosition() << ", 3, " << P << "\n*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    }
    ASSERT_EQ(0, std::system(("cd '" + folder.string() + "' && ccx ccx > ccx.log 2>&1").c_str()))
        << std::ifstream(folder / "ccx.log").rdbuf();
    std::ifstream in(folder / "ccx.dat");
    std::string line;
    std::map<int, double> theirs;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int n = 0;
        double v[3];
        if (fields >> n >> v[0] >> v[1] >> v[2])
            theirs[n] = v[2];
    }
    ASSERT_EQ(1u, theirs.count(tipA->GetPosition()));
    EXPECT_NEAR(theirs[tipA->GetPosition()], wA, 0.005 * std::fabs(wA));
    EXPECT_NEAR(theirs[tipB->GetPosition()], wB, 0.005 * std::fabs(wB));
}

// A plate of shells rigidly tied to a cantilever's tip: the tip moves as
// under the plate's load carried to it, and the plate moves with it as one
// body.
TEST_F(Ties, APlateHungFromABeamTipByRigidTiesTurnsAsOneBody)
{
    const double L = 1.0, a = 0.05, plate = 0.4, t = 0.01, P = 500.0;
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
    const std::vector<int> beam =
        BeamLine(CVector3D(0, 0, 0), CVector3D(static_cast<float>(L), 0, 0), 10, steel, SquareBeamSection(a), Type(2220));
    Fix(model->GetNode(beam.front()), {0, 1, 2, 3, 4, 5});
    auto* shellSection = new CGridSection(CGridSection::kShell);
    shellSection->data[CGridSection::THICK] = static_cast<float>(t);
    model->AddSection(shellSection);
    CElementType* quads = Type(4440);
    const int n = 2;
    std::map<std::pair<int, int>, int> grid;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            grid[{i, j}] = Node(L + plate * i / n, plate * (j - n / 2.0) / n, 0.0)->GetPosition();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            auto* shell = new CSPFE_4_4;
            for (int k = 0; k < 4; ++k) {
                const CVector3D p = shell->GetNodeNatural(2 * k);
                shell->nodeNumbers[static_cast<std::size_t>(k)] =
                    grid.at({i + (1 + static_cast<int>(p.x)) / 2, j + (1 + static_cast<int>(p.y)) / 2});
            }
            shell->SetElementType(quads);
            shell->SetMaterial(steel);
            shell->SetSection(shellSection);
            model->AddElement(shell);
        }
    const int tip = beam.back();
    for (const auto& [ij, number] : grid)
        ASSERT_TRUE(model->AddRigidLink(tip, number));
    // The corner's force, and the same force with its moment put at the tip
    // of a second, untied cantilever beside it.
    const CVector3D corner = model->GetNode(grid.at({n, n}))->coords;
    model->GetNode(grid.at({n, n}))->GetOrAddForces()->values[2] = static_cast<float>(P);
    const std::vector<int> twin = BeamLine(CVector3D(0, 5, 0), CVector3D(static_cast<float>(L), 5, 0), 10, steel,
                                           model->GetSection(1), model->GetElementType(1));
    Fix(model->GetNode(twin.front()), {0, 1, 2, 3, 4, 5});
    const double r[3] = {corner.x - L, corner.y, corner.z};
    CNodeDofValues* f = model->GetNode(twin.back())->GetOrAddForces();
    f->values[2] = static_cast<float>(P);
    f->values[3] = static_cast<float>(r[1] * P);
    f->values[4] = static_cast<float>(-r[0] * P);
    ASSERT_EQ(1000, RunText()) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    const TNodeRecord& m = u[static_cast<std::size_t>(tip - 1)];
    const TNodeRecord& w = u[static_cast<std::size_t>(twin.back() - 1)];
    const double scale = std::fabs(w.v[2]);
    ASSERT_GT(scale, 0.0);
    for (int d = 0; d < 6; ++d)
        EXPECT_NEAR(w.v[d], m.v[d], 1e-4 * (d < 3 ? scale : scale / L)) << d;
    for (const auto& [ij, number] : grid) {
        const CVector3D p = model->GetNode(number)->coords;
        const double arm[3] = {p.x - L, p.y, p.z};
        const TNodeRecord& s = u[static_cast<std::size_t>(number - 1)];
        const double rigid[3] = {m.v[0] + m.v[4] * arm[2] - m.v[5] * arm[1], m.v[1] + m.v[5] * arm[0] - m.v[3] * arm[2],
                                 m.v[2] + m.v[3] * arm[1] - m.v[4] * arm[0]};
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(rigid[d], s.v[d], 1e-5 * scale) << number << " " << d;
        for (int d = 3; d < 6; ++d)
            EXPECT_NEAR(m.v[d], s.v[d], 1e-5 * scale / L) << number << " " << d;
    }
    // Two ranks, the tied rows on either, give the same answer.
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        return;
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                       "\" -feature 65 -mtxformat none",
                        std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                            "--oversubscribe -np 2"))
        << Log();
    const std::vector<TNodeRecord> ranks = ReadDisplacements();
    ASSERT_EQ(u.size(), ranks.size());
    for (std::size_t i = 0; i < u.size(); ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_NEAR(u[i].v[d], ranks[i].v[d], 1e-5 * scale) << i << " " << d;
}

// Hetényi's infinite beam on an elastic foundation under a point load:
// w0 = P beta / (2 k) and M0 = P / (4 beta), beta = (k / (4 E I))^(1/4).
TEST_F(Ties, ABeamOnAWinklerFoundationMeetsHetenyi)
{
    const double a = 0.1, I = a * a * a * a / 12.0, k = 2.0e6, P = 1.0e4, half = 12.0;
    const int segments = 240;
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
    const std::vector<int> line = BeamLine(CVector3D(static_cast<float>(-half), 0, 0),
                                           CVector3D(static_cast<float>(half), 0, 0), segments, steel,
                                           SquareBeamSection(a), Type(2220));
    const float coefficients[3] = {static_cast<float>(k), 0.0f, 0.0f};
    model->AddWinklerFaces(1, coefficients, 1, segments);
    // The beam bends only across its Y axis.
    CVector3D X, Y, Z;
    ComputeBeamAxes(CVector3D(0, 0, 0), CVector3D(1, 0, 0), 0.0f, X, Y, Z);
    const int mid = line[static_cast<std::size_t>(segments / 2)];
    int alongZ = 0, alongY = 0;
    for (int axis = 0; axis < 3; ++axis) {
        alongZ = std::fabs(Z[axis]) > 0.5f ? axis : alongZ;
        alongY = std::fabs(Y[axis]) > 0.5f ? axis : alongY;
    }
    ASSERT_NE(alongY, alongZ);
    for (int number : line) {
        CNodeDofValues* c = model->GetNode(number)->GetOrAddConstraints();
        c->values[3] = 0.0f;
        c->values[alongZ] = 0.0f;
        c->values[3 + alongY] = 0.0f;
    }
    model->GetNode(mid)->GetOrAddConstraints()->values[0] = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        model->GetNode(mid)->GetOrAddForces()->values[axis] = static_cast<float>(P * Y[axis]);
    ASSERT_EQ(1000, RunText()) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(segments + 1), u.size());
    const double beta = std::pow(k / (4.0 * kE * I), 0.25);
    double w0 = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        w0 += u[static_cast<std::size_t>(mid - 1)].v[axis] * Y[axis];
    EXPECT_NEAR(P * beta / (2.0 * k), w0, 0.02 * P * beta / (2.0 * k));
    // The moment at the load: the second end of the element before it.
    const std::vector<float> s = ReadStressFile();
    const std::size_t at = static_cast<std::size_t>(segments / 2 - 1) * 2 * 9 + 9;
    ASSERT_LT(at + 9, s.size());
    EXPECT_NEAR(P / (4.0 * beta), std::hypot(s[at + kMx], s[at + kMy]), 0.02 * P / (4.0 * beta));
    // Far from the load the beam lies still.
    EXPECT_LT(std::fabs(u.front().v[0]) + std::fabs(u.front().v[1]) + std::fabs(u.front().v[2]), 1e-3 * w0);
}

// A block pressed on its top sinks into the foundation under its bottom
// by p / k and shortens by p H / E, through the text model and through the
// tables (one face in table 2.6, the other in 2.7).
TEST_F(Ties, ABlockOnAWinklerFaceSinksByPressureOverStiffness)
{
    const double H = 0.5, p = 1.0e5, k = 1.0e8;
    CMaterialIso* material = AddMaterial(static_cast<float>(kE), 0.0f);
    CElementType* type = Type(8446);
    auto* block = new CIPFE_8_6;
    for (int i = 0; i < 8; ++i) {
        const CVector3D nat = block->GetNodeNatural(i);
        block->nodeNumbers[static_cast<std::size_t>(i)] =
            Node((1.0 + nat.x) / 2.0, (1.0 + nat.y) / 2.0, H * (1.0 + nat.z) / 2.0)->GetPosition();
    }
    block->SetElementType(type);
    block->SetMaterial(material);
    model->AddElement(block);
    ASSERT_TRUE(model->LinkAndNumber());
    const int bottom = FaceAt(*block, 2, -1.0f), top = FaceAt(*block, 2, 1.0f);
    ASSERT_GT(bottom, 0);
    ASSERT_GT(top, 0);
    // Tangential springs hold the block in place; they carry nothing, nor
    // does the normal one on a side face, which does not move across.
    const float coefficients[3] = {static_cast<float>(k), static_cast<float>(k / 10.0), static_cast<float>(k / 10.0)};
    model->AddWinklerFaces(bottom, coefficients, 1, 1);
    int side = 0;
    for (int f = 1; f <= block->GetFaceCount() && side == 0; ++f)
        if (f != bottom && f != top && (f <= 2) != (bottom <= 2))
            side = f;
    ASSERT_GT(side, 0);
    const float across[3] = {static_cast<float>(k), 0.0f, 0.0f};
    model->AddWinklerFaces(side, across, 1, 1);
    model->loadVariants.Append(new CGridLoadVariant);
    model->GetLoadVariant(1)->loadKinds[0] = 2; // face pressures, as the PRESS command marks them
    block->GetOrAddFacePressure(1, top)->value = static_cast<float>(p);
    const auto expect = [&](const char* chain) {
        SCOPED_TRACE(chain);
        const std::vector<TNodeRecord> u = ReadDisplacements();
        ASSERT_EQ(8u, u.size());
        for (const CGridNode* node : model->nodes) {
            const double expected = -p / k - (node->coords.z > 0.0f ? p * H / kE : 0.0);
            const TNodeRecord& r = u[static_cast<std::size_t>(node->GetPosition() - 1)];
            EXPECT_NEAR(expected, r.v[2], 1e-6 * p / k) << node->GetPosition();
            EXPECT_NEAR(0.0, r.v[0], 1e-6 * p / k);
            EXPECT_NEAR(0.0, r.v[1], 1e-6 * p / k);
        }
    };
    ASSERT_EQ(1000, RunText()) << Log();
    expect("text");
    AddNodeType(3);
    for (CGridNode* node : model->nodes)
        node->SetNodeType(model->GetNodeType(1));
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    expect("tables");
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        return;
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("veltor", std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                                                "--oversubscribe -np 2"))
        << Log();
    expect("tables, two ranks");
}

// A flat strip held only by the foundation on its edge x = 0 and pulled
// along x at x = L: the edge sinks by F / (k b t), the far edge adds the
// strip's stretch F L / (E b t). A quad shell and two triangles; a key that
// is no face of the shell is refused by name. The tables carry a node's
// force in three digits: F is chosen so that its shares (F/6, 4F/6 on one
// span; F/12, 4F/12, 2F/12 on two) are exact in them.
TEST_F(Ties, AShellStripOnAnEdgeFoundationSlidesByForceOverStiffnessTimesEdgeArea)
{
    const double L = 0.2, b = 0.1, t = 0.01, k = 1.0e12, F = 1200.0;
    struct Case {
        const char* name;
        bool triangles;
    };
    bool fresh = true;
    for (const Case c : {Case{"triangles", true}, Case{"quad", false}}) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(fresh, false)) {
            CGridModel* used = model;
            ASSERT_TRUE(doc.TakeOutModel(used));
            delete used;
            model = doc.AddModel();
        }
        CNodeType* six = AddNodeType(6);
        CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.0f);
        steel->AttachShellSection(static_cast<float>(t));
        CElementType* type = Type(c.triangles ? 6630 : 8840);
        std::map<std::pair<long, long>, int> numbers;
        const auto at = [&](double x, double y) {
            const std::pair<long, long> key{std::lround(x * 1e6), std::lround(y * 1e6)};
            if (!numbers.count(key)) {
                CGridNode* node = Node(x, y, 0.0);
                node->SetNodeType(six);
                numbers[key] = node->GetPosition();
            }
            return numbers[key];
        };
        std::vector<CIPFE*> shells;
        // Each shell's corners P0, P1, P2 (and P3 for the quad) in the plane.
        using Corners = std::array<std::array<double, 2>, 3>;
        const std::vector<Corners> triangles = {Corners{{{0.0, 0.0}, {L, b}, {0.0, b}}},
                                                Corners{{{0.0, 0.0}, {L, 0.0}, {L, b}}}};
        // One quad alone keeps the spurious mode of its reduced rule: four.
        for (int s = 0; s < (c.triangles ? 2 : 4); ++s) {
            CIPFE* shell = c.triangles ? static_cast<CIPFE*>(new CSPFE_6_3) : new CSPFE_8_4;
            for (int j = 0; j < shell->GetNodeCount(); ++j) {
                const CVector3D p = shell->GetNodeNatural(2 * j);
                double x, y;
                if (c.triangles) {
                    const Corners& q = triangles[static_cast<std::size_t>(s)];
                    x = q[0][0] + p.x * (q[1][0] - q[0][0]) + p.y * (q[2][0] - q[0][0]);
                    y = q[0][1] + p.x * (q[1][1] - q[0][1]) + p.y * (q[2][1] - q[0][1]);
                } else {
                    x = L * (s % 2 + (1.0 + p.x) / 2.0) / 2.0;
                    y = b * (s / 2 + (1.0 + p.y) / 2.0) / 2.0;
                }
                shell->nodeNumbers[static_cast<std::size_t>(j)] = at(x, y);
            }
            shell->SetElementType(type);
            shell->SetMaterial(steel);
            model->AddElement(shell);
            shells.push_back(shell);
        }
        // The edge faces (image points 2j, 2j + 1 are shell node j's) on x = 0.
        int key = 0;
        CIPFE* held = nullptr;
        for (CIPFE* shell : shells)
            for (int f = 3; f <= shell->GetFaceCount(); ++f) {
                const int* rows = shell->GetFaceNodes(f - 1);
                bool onEdge = shell->GetFaceNodeCount(f - 1) > 0;
                for (int i = 0; i < shell->GetFaceNodeCount(f - 1); ++i)
                    onEdge = onEdge &&
                             model->GetNode(shell->nodeNumbers[static_cast<std::size_t>(rows[i] / 2)])->coords.x == 0.0f;
                if (onEdge) {
                    key = f;
                    held = shell;
                    const float values[3] = {static_cast<float>(k), static_cast<float>(k), static_cast<float>(k)};
                    model->AddWinklerFaces(f, values, shell->GetPosition(), shell->GetPosition());
                }
            }
        ASSERT_GT(key, 2);
        // The edge x = L loaded as its quadratic shape functions share it.
        const int spans = c.triangles ? 1 : 2;
        for (int i = 0; i <= 2 * spans; ++i)
            model->GetNode(at(L, b * i / (2 * spans)))->GetOrAddForces()->values[0] =
                static_cast<float>(F / spans * (i % 2 == 1 ? 4.0 : (i == 0 || i == 2 * spans ? 1.0 : 2.0)) / 6.0);
        ASSERT_TRUE(model->LinkAndNumber());
        WriteTables();
        fs::remove(stem + "_DISPL.001");
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<TNodeRecord> u = ReadDisplacements();
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
        const double sink = F / (k * b * t), stretch = F * L / (kE * b * t);
        for (const CGridNode* node : model->nodes) {
            const TNodeRecord& r = u[static_cast<std::size_t>(node->GetPosition() - 1)];
            const double expected = sink + stretch * node->coords.x / L;
            EXPECT_NEAR(expected, r.v[0], 1e-4 * sink) << node->GetPosition();
            EXPECT_NEAR(0.0, r.v[1], 1e-4 * sink) << node->GetPosition();
            EXPECT_NEAR(0.0, r.v[2], 1e-4 * sink) << node->GetPosition();
        }

        // A key past the shell's faces.
        const int none = held->GetFaceCount() + 1;
        held->winklerList->GetOrAddWinklerFace(none)->values[0] = static_cast<float>(k);
        TDofMap map;
        std::string error;
        ASSERT_TRUE(BuildDofMap(*model, map, error)) << error;
        TElementMatrix K;
        EXPECT_FALSE(ElementStiffness(*held, map, K, error));
        EXPECT_EQ("основание Винклера на грани " + std::to_string(none) + " элемента " +
                      std::to_string(held->GetPosition()) + ": нет такой грани",
                  error);
    }
}

// A tip held on a roller turned 30 degrees, by a node frame, moves as the
// same cantilever turned back by 30 degrees with the roller on the global
// axes; its root carries the same end forces.
TEST_F(Ties, ASupportInANodeFrameTurnedThirtyDegreesActsAsTheModelTurnedBack)
{
    // The turn as the tables carry it, in five digits.
    const double L = 1.0, c = 0.86603 / std::hypot(0.86603, 0.5), sn = 0.5 / std::hypot(0.86603, 0.5);
    const double F[3] = {800.0, 2000.0, -500.0}; // on the node axes
    const int segments = 10;
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
    auto* section = new CGridSection(CGridSection::kAsec);
    section->data[CGridSection::F] = 4.0e-4f;
    section->data[CGridSection::JX] = 1.2e-8f;
    section->data[CGridSection::JY] = 2.0e-8f;
    section->data[CGridSection::JP] = 2.5e-8f;
    steel->SetOwnSection(section);
    CNodeType* plain = AddNodeType(6);
    CNodeType* turned = AddNodeType(6);
    turned->digits[4] = 1;
    const float frame[6] = {0.86603f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f};
    std::copy(frame, frame + 6, turned->frame);
    CElementType* type = Type(2220);
    // Cantilever 0 along X with the turned tip; cantilever 1, beside it,
    // turned by -30 degrees about Z with a plain tip.
    int tips[2] = {0, 0}, roots[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i <= segments; ++i) {
            const double x = L * i / segments;
            CGridNode* node = k == 0 ? Node(x, 0.0, 0.0) : Node(c * x, 5.0 - sn * x, 0.0);
            node->SetNodeType(k == 0 && i == segments ? turned : plain);
            if (i == 0)
                roots[k] = node->GetPosition();
            if (i > 0) {
                auto* beam = new CBeamFE;
                beam->nodeNumbers[0] = node->GetPosition() - 1;
                beam->nodeNumbers[1] = node->GetPosition();
                beam->SetElementType(type);
                beam->SetMaterial(steel);
                model->AddElement(beam);
            }
            tips[k] = node->GetPosition();
        }
    for (int k = 0; k < 2; ++k) {
        Fix(model->GetNode(roots[k]), {0, 1, 2, 3, 4, 5});
        Fix(model->GetNode(tips[k]), {1});
        for (int d = 0; d < 3; ++d)
            model->GetNode(tips[k])->GetOrAddForces()->values[d] = static_cast<float>(F[d]);
    }
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(2 * segments + 2), u.size());
    // The turn to the second cantilever's axes: R (x, y) = (c x + s y, -s x + c y).
    // The files hold floats: the answers agree to their digits.
    double largest = 0.0;
    for (const TNodeRecord& r : u)
        for (int d = 0; d < 3; ++d)
            largest = std::max(largest, static_cast<double>(std::fabs(r.v[d])));
    EXPECT_GT(largest, 1e-3);
    for (int i = 0; i <= segments; ++i) {
        const TNodeRecord& a = u[static_cast<std::size_t>(roots[0] - 1 + i)];
        const TNodeRecord& b = u[static_cast<std::size_t>(roots[1] - 1 + i)];
        for (int block = 0; block < 6; block += 3) {
            const double turnedA[3] = {c * a.v[block] + sn * a.v[block + 1], -sn * a.v[block] + c * a.v[block + 1],
                                       a.v[block + 2]};
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(b.v[block + d], turnedA[d], 1e-6 * largest / (block == 0 ? 1.0 : L)) << i << " " << block + d;
        }
    }
    // The tip of the first moves along its roller only: across it, nothing.
    const TNodeRecord& tip = u[static_cast<std::size_t>(tips[0] - 1)];
    EXPECT_NEAR(0.0, -sn * tip.v[0] + c * tip.v[1], 1e-6 * largest);
    const std::vector<float> s = ReadStressFile();
    const std::size_t second = static_cast<std::size_t>(segments) * 2 * 9;
    ASSERT_EQ(2 * second, s.size());
    double force = 0.0;
    for (int r = 3; r < 9; ++r)
        force = std::max(force, static_cast<double>(std::fabs(s[static_cast<std::size_t>(r)])));
    EXPECT_GT(force, 100.0);
    for (int r = 3; r < 9; ++r)
        EXPECT_NEAR(s[second + static_cast<std::size_t>(r)], s[static_cast<std::size_t>(r)], 1e-5 * force) << r;
    // Two ranks, each with its share of the elements, give the same.
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        return;
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("veltor", std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                                                "--oversubscribe -np 2"))
        << Log();
    const std::vector<TNodeRecord> ranks = ReadDisplacements();
    ASSERT_EQ(u.size(), ranks.size());
    for (std::size_t i = 0; i < u.size(); ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_NEAR(u[i].v[d], ranks[i].v[d], 1e-6 * largest) << i << " " << d;
}

// What the chain does not take ends with a line that names the record and
// its element or equation, code 2, and no result file.
TEST_F(Ties, RecordsTheChainCannotTakeAreRefusedByName)
{
    CMaterialIso* material = AddMaterial(static_cast<float>(kE), 0.3f);
    CElementType* type = Type(8446);
    auto* block = new CIPFE_8_6;
    for (int i = 0; i < 8; ++i) {
        const CVector3D nat = block->GetNodeNatural(i);
        block->nodeNumbers[static_cast<std::size_t>(i)] =
            Node((1.0 + nat.x) / 2.0, (1.0 + nat.y) / 2.0, (1.0 + nat.z) / 2.0)->GetPosition();
        if (nat.z < 0.0f)
            Fix(model->GetNode(i + 1), {0, 1, 2});
    }
    block->SetElementType(type);
    block->SetMaterial(material);
    model->AddElement(block);
    int fixed = 0, loose = 0;
    for (const CGridNode* node : model->nodes)
        (node->constraints != nullptr ? fixed : loose) = node->GetPosition();
    model->GetNode(loose)->GetOrAddForces()->values[2] = 1.0f;
    ASSERT_EQ(1000, RunText()) << Log();
    const std::string free = std::to_string(loose), held = std::to_string(fixed);
    struct Case {
        const char* extra;
        int code;
        const char* logged;
    };
    const Case cases[] = {
        {"POEL,1,2,RIGID\nPOEL,1,2,DX,0.1,0.1\n", 2,
         "жёсткая связь узла 2 элемента 1 со смещением не рассчитывается (только у оболочек и стержней)"},
        {"POEL,1,3,STIFF1,1E6\n", 2, "упругая связь узла 3 элемента 1 не рассчитывается"},
        {"CE,1,DEFI,2,0\nCE,1,NODE,#,ROTX,1\nCE,1,NODE,#,UX,-1\n", 2,
         "кинематическое уравнение 1: у узла # нет степени свободы ROTX"},
        {"CE,1,DEFI,2,0\nCE,1,NODE,#,UX,1\n", 2, "у кинематического уравнения 1 1 членов из 2"},
        {"CE,1,DEFI,1,0\nCE,1,NODE,99,UX,1\n", 2, "кинематическое уравнение 1: нет узла 99"},
        {"CE,1,DEFI,1,0.5\nCE,1,NODE,@,UX,1\n", 2, "кинематическое уравнение 1 противоречит закреплениям"},
        {"CE,1,DEFI,1,0\nCE,1,NODE,@,UX,1\nCE,2,DEFI,1,0\nCE,2,NODE,@,UY,1\n", 2,
         "кинематических уравнений 2 вместо 1 (NUMOFF, CEQN)"},
        {"W,1,9,1E6,0,0,0\n", 2, "основание Винклера на грани 9 элемента 1: нет такой грани"},
        {"W,4,1,1E6,0,0,0\n", 2, "основание Винклера: нет элемента 4"},
    };
    const auto fill = [&](std::string text) {
        for (std::size_t at; (at = text.find('#')) != std::string::npos;)
            text.replace(at, 1, free);
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, held);
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        fs::remove(folder / "run.log");
        const std::string extra = fill(c.extra);
        EXPECT_EQ(c.code, RunText(extra, extra.starts_with("CE") ? 1 : -1));
        EXPECT_NE(std::string::npos, Log().find(fill(c.logged))) << Log();
        EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
    }
}
// A second superelement of the whole document's tables (code 2), and a
// link of an element node the matrices do not carry (code 3), end the input
// program with a line that names them.
TEST_F(Ties, TheTablesRefuseASuperelementNoAssemblyTakesAndLinksTheyCannotCarryByName)
{
    CNodeType* three = AddNodeType(3);
    CMaterialIso* material = AddMaterial(static_cast<float>(kE), 0.3f);
    CElementType* type = Type(8446);
    auto* block = new CIPFE_8_6;
    for (int i = 0; i < 8; ++i) {
        const CVector3D nat = block->GetNodeNatural(i);
        CGridNode* node = Node((1.0 + nat.x) / 2.0, (1.0 + nat.y) / 2.0, (1.0 + nat.z) / 2.0);
        node->SetNodeType(three);
        block->nodeNumbers[static_cast<std::size_t>(i)] = node->GetPosition();
        if (nat.z < 0.0f)
            Fix(node, {0, 1, 2});
    }
    block->SetElementType(type);
    block->SetMaterial(material);
    model->AddElement(block);
    ASSERT_TRUE(model->LinkAndNumber());
    const std::string q = "\"" + stem + "\"";
    // Two superelements and an assembly that leaves the second out.
    CGridModel* first = model;
    model = doc.AddModel();
    CNodeType* other = AddNodeType(3);
    for (int i = 1; i <= 8; ++i) {
        CGridNode* node = Node(first->GetNode(i)->coords.x, first->GetNode(i)->coords.y, first->GetNode(i)->coords.z);
        node->SetNodeType(other);
    }
    ASSERT_TRUE(model->LinkAndNumber());
    auto* assembly = new CSuperElementAssembly(&doc);
    auto* member = new CAssemblyMember;
    member->modelNumber = 1;
    assembly->members.Append(member);
    doc.Assemblies.Append(assembly);
    {
        std::FILE* file = std::fopen((stem + ".dat").c_str(), "w");
        ASSERT_NE(nullptr, file);
        ASSERT_TRUE(doc.WriteAllTables(file));
        std::fclose(file);
    }
    EXPECT_EQ(2, Run("Bramdel", q + " \"" + stem + ".dat\" 65"));
    EXPECT_NE(std::string::npos, Log().find("суперэлемент 2 не входит ни в одну сборку")) << Log();
    // A member naming more assembly nodes than its model has external nodes.
    member->connections = {1};
    {
        std::FILE* file = std::fopen((stem + ".dat").c_str(), "w");
        ASSERT_NE(nullptr, file);
        auto* second = new CAssemblyMember;
        second->modelNumber = 2;
        assembly->members.Append(second);
        ASSERT_TRUE(doc.WriteAllTables(file));
        std::fclose(file);
    }
    EXPECT_EQ(2, Run("Bramdel", q + " \"" + stem + ".dat\" 65"));
    EXPECT_NE(std::string::npos, Log().find("сборка 1, суперэлемент 1: узлов стыковки 1, внешних узлов 0")) << Log();
    doc.DeleteAssemblies();
    // A rigid link that moves a solid's corner off its node.
    model = first;
    model->AddElementLink(1, 3, "R");
    CElementLink* link = block->linkList->GetOrAddLink(3);
    link->AddFlags(CElementLink::kRigid);
    link->firstOffset = CVector3D(0.0f, 0.0f, 0.1f);
    model->LinkAndNumber();
    fs::remove(folder / "run.log");
    WriteTables();
    // The input program checks every element's matrix: not computed.
    EXPECT_EQ(3, Run("Bramdel", q + " \"" + stem + ".dat\" 65"));
    EXPECT_NE(std::string::npos, Log().find("жёсткая связь узла 3 элемента 1 со смещением не рассчитывается")) << Log();
    EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
}
// A strip of shells whose nodes lie an offset e below its mid-surface,
// each corner rigidly linked up to it (table 2.4): it bends as the plain
// strip, and its nodes, hung below, move along by -e times the slope.
TEST_F(Ties, AShellStripOnRigidLinksBelowItsNodesBendsAsThePlainStrip)
{
    const double L = 1.0, b = 0.1, t = 0.01, P = 6.0, e = 0.05;
    const int along = 10;
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.0f);
    steel->AttachShellSection(static_cast<float>(t));
    CElementType* type = Type(4440);
    std::map<std::pair<int, int>, int> numbers;
    for (int i = 0; i <= along; ++i)
        for (int k = 0; k <= 1; ++k) {
            CGridNode* node = Node(L * i / along, b * k, -e);
            node->SetNodeType(six);
            numbers[{i, k}] = node->GetPosition();
            if (i == 0)
                Fix(node, {0, 1, 2, 3, 4, 5});
            if (i == along)
                node->GetOrAddForces()->values[2] = static_cast<float>(P / 2.0);
        }
    for (int i = 0; i < along; ++i) {
        auto* shell = new CSPFE_4_4;
        for (int j = 0; j < 4; ++j) {
            const CVector3D p = shell->GetNodeNatural(2 * j);
            shell->nodeNumbers[static_cast<std::size_t>(j)] =
                numbers.at({i + (1 + static_cast<int>(p.x)) / 2, (1 + static_cast<int>(p.y)) / 2});
        }
        shell->SetElementType(type);
        shell->SetMaterial(steel);
        model->AddElement(shell);
        for (int j = 1; j <= 4; ++j) {
            model->AddElementLink(shell->GetPosition(), j, "R");
            CElementLink* link = shell->linkList->GetOrAddLink(j);
            link->AddFlags(CElementLink::kRigid);
            link->firstOffset = CVector3D(0.0f, 0.0f, static_cast<float>(e));
        }
    }
    ASSERT_TRUE(model->LinkAndNumber());
    // The element's points stand on the mid-surface.
    EXPECT_NEAR(0.0, static_cast<const CIPFE*>(model->GetElement(1))->nodePoints[0].z + t / 2.0, 1e-6);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    const double I = b * t * t * t / 12.0;
    const double bending = P * L * L * L / (3.0 * kE * I);
    const double shear = P * L / (5.0 / 6.0 * kE / 2.0 * b * t);
    const double slope = -P * L * L / (2.0 * kE * I); // about Y
    for (int k = 0; k <= 1; ++k) {
        const TNodeRecord& r = u[static_cast<std::size_t>(numbers.at({along, k}) - 1)];
        EXPECT_NEAR(bending + shear, r.v[2], 0.01 * bending) << k;
        EXPECT_NEAR(slope, r.v[4], 0.01 * std::fabs(slope)) << k;
        // theta x (0, 0, -e) along X: -e theta_y.
        EXPECT_NEAR(-e * slope, r.v[0], 0.01 * e * std::fabs(slope)) << k;
    }
}
// The same with a cantilever of beams on links: its ends stand an offset
// above the nodes, and the nodes follow the turned ends.
TEST_F(Ties, ABeamOnRigidLinksAboveItsNodesBendsAsThePlainBeam)
{
    const double L = 2.0, I = 1.2e-8, P = 10.0, e = 0.1;
    const int segments = 10;
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
    auto* section = new CGridSection(CGridSection::kAsec);
    section->data[CGridSection::F] = 4.0e-4f;
    section->data[CGridSection::JX] = static_cast<float>(I);
    section->data[CGridSection::JY] = static_cast<float>(I);
    section->data[CGridSection::JP] = 2.0e-8f;
    steel->SetOwnSection(section);
    CElementType* type = Type(2220);
    for (int i = 0; i <= segments; ++i) {
        CGridNode* node = Node(L * i / segments, 0.0, -e);
        node->SetNodeType(six);
        if (i == 0)
            Fix(node, {0, 1, 2, 3, 4, 5});
        if (i > 0) {
            auto* beam = new CBeamFE;
            beam->nodeNumbers[0] = i;
            beam->nodeNumbers[1] = i + 1;
            beam->SetElementType(type);
            beam->SetMaterial(steel);
            model->AddElement(beam);
            for (int end = 1; end <= 2; ++end) {
                model->AddElementLink(i, end, "R");
                CElementLink* link = beam->linkList->GetOrAddLink(end);
                link->AddFlags(CElementLink::kRigid);
                link->firstOffset = CVector3D(0.0f, 0.0f, static_cast<float>(e));
            }
        }
    }
    model->GetNode(segments + 1)->GetOrAddForces()->values[2] = static_cast<float>(P);
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(segments + 1), u.size());
    const TNodeRecord& tip = u.back();
    const double w = P * L * L * L / (3.0 * kE * I), slope = -P * L * L / (2.0 * kE * I);
    EXPECT_NEAR(w, tip.v[2], 1e-4 * w);
    EXPECT_NEAR(slope, tip.v[4], 1e-4 * std::fabs(slope));
    EXPECT_NEAR(-e * slope, tip.v[0], 1e-3 * e * std::fabs(slope));
    // The root's end forces: the load and its moment about the beam's axis.
    const std::vector<float> s = ReadStressFile();
    ASSERT_EQ(static_cast<std::size_t>(segments * 2 * 9), s.size());
    EXPECT_NEAR(P * L, std::hypot(s[kMx], s[kMy]), 1e-3 * P * L);
    EXPECT_NEAR(0.0, s[kNz], 1e-3 * P);
}
// A pad of solids tied node by node to the wall under it by constraint
// equations (its own nodes on the joint): the same mesh in CalculiX, C3D8
// with *EQUATION, gives the same displacements.
TEST_F(Ties, APadTiedToAWallMeetsCalculixOnTheSameMesh)
{
    if (std::system("command -v ccx > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ccx is not installed";
    CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
    auto* type = new CElementType(8440, model);
    type->SetOptions(222, 2, 0);
    model->AddElementType(type);
    struct TBlock {
        std::vector<int> nodes; // (k * (n + 1) + j) * (n + 1) + i
        int n, nz;
        int At(int i, int j, int k) const { return nodes[static_cast<std::size_t>((k * (n + 1) + j) * (n + 1) + i)]; }
    };
    std::vector<std::array<int, 8>> cells; // C3D8 order
    const auto block = [&](double x0, double y0, double z0, double size, double height, int n, int nz) {
        TBlock b{{}, n, nz};
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= n; ++j)
                for (int i = 0; i <= n; ++i)
                    b.nodes.push_back(Node(x0 + size * i / n, y0 + size * j / n, z0 + height * k / nz)->GetPosition());
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    auto* e = new CIPFE_8_6;
                    for (int c = 0; c < 8; ++c) {
                        const CVector3D p = e->GetNodeNatural(c);
                        e->nodeNumbers[static_cast<std::size_t>(c)] = b.At(i + (p.x > 0), j + (p.y > 0), k + (p.z > 0));
                    }
                    e->SetElementType(type);
                    e->SetMaterial(steel);
                    model->AddElement(e);
                    cells.push_back({b.At(i, j, k), b.At(i + 1, j, k), b.At(i + 1, j + 1, k), b.At(i, j + 1, k),
                                     b.At(i, j, k + 1), b.At(i + 1, j, k + 1), b.At(i + 1, j + 1, k + 1),
                                     b.At(i, j + 1, k + 1)});
                }
        return b;
    };
    const TBlock wall = block(0.0, 0.0, 0.0, 1.0, 0.2, 4, 2);
    const TBlock pad = block(0.25, 0.25, 0.2, 0.5, 0.3, 2, 3);
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i)
            Fix(model->GetNode(wall.At(i, j, 0)), {0, 1, 2});
    std::vector<std::pair<int, int>> joints;
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i)
            joints.emplace_back(pad.At(i, j, 0), wall.At(i + 1, j + 1, 2));
    for (const auto& [p, w] : joints)
        for (int d = 1; d <= 3; ++d)
            Tie(model->AddConstraintEquation(0.0f), model->GetNode(p), model->GetNode(w), d);
    const double F[3] = {2.0e4, -1.0e4, -3.0e4};
    for (int d = 0; d < 3; ++d)
        model->GetNode(pad.At(2, 2, 3))->GetOrAddForces()->values[d] = static_cast<float>(F[d]);
    ASSERT_EQ(1000, RunText()) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    {
        std::ofstream inp(folder / "ccx.inp");
        inp.precision(12);
        inp << "*NODE, NSET=NALL\n";
        for (const CGridNode* node : model->nodes)
            inp << node->GetPosition() << ", " << node->coords.x << ", " << node->coords.y << ", " << node->coords.z
                << "\n";
        inp << "*ELEMENT, TYPE=C3D8, ELSET=EALL\n";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            inp << c + 1;
            for (int n : cells[c])
                inp << ", " << n;
            inp << "\n";
        }
        inp << "*BOUNDARY\n";
        for (int j = 0; j <= 4; ++j)
            for (int i = 0; i <= 4; ++i)
                inp << wall.At(i, j, 0) << ", 1, 3, 0.\n";
        inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", 0.3\n*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n";
        inp << "*EQUATION\n";
        for (const auto& [p, w] : joints)
            for (int d = 1; d <= 3; ++d)
                inp << "2\n" << p << ", " << d << ", 1., " << w << ", " << d << ", -1.\n";
        inp << "*STEP\n*STATIC\n*CLOAD\n";
        for (int d = 0; d < 3; ++d)
            inp << pad.At(2, 2, 3) << ", " << d + 1 << ", " << F[d] << "\n";
        inp << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    }
    ASSERT_EQ(0, std::system(("cd '" + folder.string() + "' && ccx ccx > ccx.log 2>&1").c_str()))
        << std::ifstream(folder / "ccx.log").rdbuf();
    std::ifstream in(folder / "ccx.dat");
    std::string line;
    std::map<int, std::array<double, 3>> theirs;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int n = 0;
        std::array<double, 3> v{};
        if (fields >> n >> v[0] >> v[1] >> v[2])
            theirs[n] = v;
    }
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), theirs.size());
    double largest = 0.0, worst = 0.0;
    for (const auto& [n, v] : theirs)
        for (int d = 0; d < 3; ++d) {
            largest = std::max(largest, std::fabs(v[static_cast<std::size_t>(d)]));
            worst = std::max(worst, std::fabs(v[static_cast<std::size_t>(d)] - ours[static_cast<std::size_t>(n - 1)].v[d]));
        }
    EXPECT_GT(largest, 0.0);
    EXPECT_LT(worst, 1e-5 * largest); // the files hold floats
    // The joint moves as one.
    for (const auto& [p, w] : joints)
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(ours[static_cast<std::size_t>(p - 1)].v[d], ours[static_cast<std::size_t>(w - 1)].v[d], 1e-6 * largest);
}
} // namespace

namespace {
// A cantilever of beams split at its middle into two superelements joined
// at the middle node by an assembly: the tip deflects by P L^3 / (3 E I)
// as the whole beam, each superelement's result files hold its own nodes
// and beams, and the joined node moves alike in both.
TEST_F(Ties, TwoSuperelementsOfAnAssemblyBendAsTheWholeCantilever)
{
    const double L = 2.0, a = 0.05, P = 1000.0;
    const int segments = 4;
    CGridModel* halves[2] = {model, doc.AddModel()};
    for (int h = 0; h < 2; ++h) {
        model = halves[h];
        CNodeType* six = AddNodeType(6);
        CMaterialIso* steel = AddMaterial(static_cast<float>(kE), 0.3f);
        CGridSection* section = SquareBeamSection(a);
        const std::vector<int> line = BeamLine(CVector3D(static_cast<float>(h * L / 2), 0, 0),
                                               CVector3D(static_cast<float>((h + 1) * L / 2), 0, 0), segments,
                                               steel, section, Type(2220));
        for (int n : line)
            model->GetNode(n)->SetNodeType(six);
        auto* external = new CExternalNode;
        external->nodeNumber = h == 0 ? line.back() : line.front();
        model->externalNodes.Append(external);
        if (h == 0)
            Fix(model->GetNode(line.front()), {0, 1, 2, 3, 4, 5});
        else
            model->GetNode(line.back())->GetOrAddForces()->values[1] = static_cast<float>(P);
        ASSERT_TRUE(model->LinkAndNumber());
    }
    auto* assembly = new CSuperElementAssembly(&doc);
    for (int h = 1; h <= 2; ++h) {
        auto* member = new CAssemblyMember;
        member->modelNumber = h;
        member->connections = {7};
        assembly->members.Append(member);
    }
    doc.Assemblies.Append(assembly);
    {
        std::FILE* file = std::fopen((stem + ".dat").c_str(), "w");
        ASSERT_NE(nullptr, file);
        ASSERT_TRUE(doc.WriteAllTables(file));
        std::fclose(file);
    }
    model = halves[0];
    ASSERT_TRUE(model->WriteTable5(stem + ".tbl5", 0));
    ASSERT_TRUE(doc.WriteMethodFile(stem + ".met"));
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const auto nodes = [&](int number) {
        std::vector<TNodeRecord> records;
        std::ifstream in(stem + "_DISPL.00" + std::to_string(number), std::ios::binary);
        TNodeRecord r{};
        while (in.read(reinterpret_cast<char*>(&r.code), 4) && in.read(reinterpret_cast<char*>(r.v), 24))
            records.push_back(r);
        return records;
    };
    const std::vector<TNodeRecord> root = nodes(1), tip = nodes(2);
    ASSERT_EQ(static_cast<std::size_t>(segments + 1), root.size());
    ASSERT_EQ(static_cast<std::size_t>(segments + 1), tip.size());
    const double I = a * a * a * a / 12.0;
    // Cubic beams are exact under end loads: w(x) = P x^2 (3 L - x) / (6 E I);
    // the tables carry the section to three digits (I as 0.521E-06).
    const auto w = [&](double x) { return P * x * x * (3.0 * L - x) / (6.0 * kE * I); };
    const double written = 0.521e-6 / I;
    EXPECT_NEAR(w(L) / written, tip.back().v[1], 1e-5 * w(L));
    EXPECT_NEAR(w(L / 2) / written, root.back().v[1], 1e-5 * w(L / 2));
    for (int d = 0; d < 6; ++d)
        EXPECT_FLOAT_EQ(root.back().v[d], tip.front().v[d]) << d;
    EXPECT_FLOAT_EQ(0.0f, root.front().v[1]);
    // Each stress file holds its own beams: the root carries P L, the
    // second half's first section P L / 2.
    const auto moments = [&](int number) {
        std::vector<float> values;
        std::ifstream in(stem + "_STRESS.00" + std::to_string(number), std::ios::binary);
        float v;
        while (in.read(reinterpret_cast<char*>(&v), 4))
            values.push_back(v);
        return values;
    };
    const std::vector<float> first = moments(1), second = moments(2);
    ASSERT_EQ(static_cast<std::size_t>(segments * 2 * 9), first.size());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NEAR(P * L, std::hypot(first[kMx], first[kMy]), 1e-3 * P * L);
    EXPECT_NEAR(P * L / 2, std::hypot(second[kMx], second[kMy]), 1e-3 * P * L);
    EXPECT_FALSE(fs::exists(stem + "_DISPL.003"));
}
} // namespace

namespace {
// A column of unit blocks, levels `from` to `to` (z = level), in the
// fixture's current model: the node numbers by level and corner (x + 2 y).
std::map<int, std::array<int, 4>> BlockColumn(CGridModel* model, int from, int to, CNodeType* three,
                                              CMaterialIso* material, CElementType* type)
{
    std::map<int, std::array<int, 4>> numbers;
    for (int level = from; level <= to; ++level)
        for (int c = 0; c < 4; ++c) {
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(static_cast<float>(c % 2), static_cast<float>(c / 2), static_cast<float>(level));
            node->SetNodeType(three);
            numbers[level][static_cast<std::size_t>(c)] = node->GetPosition();
        }
    for (int level = from; level < to; ++level) {
        auto* block = new CIPFE_8_6;
        for (int i = 0; i < 8; ++i) {
            const CVector3D nat = block->GetNodeNatural(i);
            const int c = (nat.x > 0.0f ? 1 : 0) + (nat.y > 0.0f ? 2 : 0);
            block->nodeNumbers[static_cast<std::size_t>(i)] =
                numbers[level + (nat.z > 0.0f ? 1 : 0)][static_cast<std::size_t>(c)];
        }
        block->SetElementType(type);
        block->SetMaterial(material);
        model->AddElement(block);
    }
    return numbers;
}

// The column of four blocks as one superelement and as two joined at their
// four shared nodes (the second listing them in reverse): every node moves
// alike in both load variants, and the shared ones alike in both result
// files. Variant 1 warms the lower blocks, variant 2 the upper ones; the
// lower superelement has only variant 1.
TEST_F(Ties, AColumnSplitIntoTwoJoinedSuperelementsMovesAsTheWholeColumn)
{
    const auto build = [&](CGridModel* m, int from, int to) {
        model = m;
        CNodeType* three = AddNodeType(3);
        CMaterialIso* material = AddMaterial(static_cast<float>(kE), 0.3f);
        material->SetProperty("ALPHA", 1.2e-5f, 0.0f, 0.0f);
        const auto numbers = BlockColumn(model, from, to, three, material, Type(8446));
        const int variants = to == 4 ? 2 : 1;
        for (int v = 1; v <= variants; ++v) {
            model->loadVariants.Append(new CGridLoadVariant);
            model->GetLoadVariant(v)->loadKinds[3] = 1;
        }
        for (int e = 1; e <= to - from; ++e)
            model->GetElement(e)->GetOrAddTemperature(from + e <= 2 ? 1 : 2)[1] = 50.0f;
        if (from == 0)
            for (int n : numbers.at(0))
                Fix(model->GetNode(n), {0, 1, 2});
        if (to == 4)
            for (int c = 0; c < 4; ++c) {
                float* f = model->GetNode(numbers.at(4)[static_cast<std::size_t>(c)])->GetOrAddForces()->values;
                f[0] = 1.0e6f;
                f[2] = c % 2 == 0 ? 2.0e6f : -1.0e6f;
            }
        return numbers;
    };
    const auto whole = build(model, 0, 4);
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> reference[2] = {ReadDisplacements(0), ReadDisplacements(1)};
    ASSERT_EQ(20u, reference[1].size());
    ASSERT_GT(std::fabs(reference[1].back().v[2] - reference[0].back().v[2]), 1e-5f);
    fs::remove(stem + "_DISPL.001");

    TGridDoc split;
    split.PathStem = stem;
    CGridModel* halves[2] = {split.AddModel(), split.AddModel()};
    const auto lower = build(halves[0], 0, 2);
    const auto upper = build(halves[1], 2, 4);
    for (int h = 0; h < 2; ++h)
        for (int c = 0; c < 4; ++c) {
            auto* external = new CExternalNode;
            const auto& level = h == 0 ? lower.at(2) : upper.at(2);
            external->nodeNumber = level[static_cast<std::size_t>(h == 0 ? c : 3 - c)];
            halves[h]->externalNodes.Append(external);
        }
    auto* assembly = new CSuperElementAssembly(&split);
    for (int h = 1; h <= 2; ++h) {
        auto* member = new CAssemblyMember;
        member->modelNumber = h;
        member->connections = h == 1 ? std::vector<std::int32_t>{11, 12, 13, 14} : std::vector<std::int32_t>{14, 13, 12, 11};
        assembly->members.Append(member);
    }
    split.Assemblies.Append(assembly);
    for (CGridModel* half : halves)
        ASSERT_TRUE(half->LinkAndNumber());
    {
        std::FILE* file = std::fopen((stem + ".dat").c_str(), "w");
        ASSERT_NE(nullptr, file);
        ASSERT_TRUE(split.WriteAllTables(file));
        std::fclose(file);
    }
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const auto records = [&](int number) {
        std::vector<TNodeRecord> out;
        std::ifstream in(stem + "_DISPL.00" + std::to_string(number), std::ios::binary);
        TNodeRecord r{};
        while (in.read(reinterpret_cast<char*>(&r.code), 4) && in.read(reinterpret_cast<char*>(r.v), 24))
            out.push_back(r);
        return out;
    };
    const std::vector<TNodeRecord> a = records(1), b = records(2);
    ASSERT_EQ(24u, a.size());
    ASSERT_EQ(24u, b.size());
    for (std::size_t v = 0; v < 2; ++v) {
        const double scale = std::fabs(reference[v].back().v[2]);
        for (int level = 0; level <= 4; ++level)
            for (int c = 0; c < 4; ++c) {
                const auto k = static_cast<std::size_t>(c);
                const TNodeRecord& expected = reference[v][static_cast<std::size_t>(whole.at(level)[k] - 1)];
                std::vector<const TNodeRecord*> got;
                if (level <= 2)
                    got.push_back(&a[12 * v + static_cast<std::size_t>(lower.at(level)[k] - 1)]);
                if (level >= 2)
                    got.push_back(&b[12 * v + static_cast<std::size_t>(upper.at(level)[k] - 1)]);
                for (const TNodeRecord* r : got) {
                    EXPECT_EQ(3, r->code);
                    for (int d = 0; d < 3; ++d)
                        EXPECT_NEAR(expected.v[d], r->v[d], 1e-5 * scale) << v << " " << level << " " << c << " " << d;
                }
            }
    }
    // Each stress file holds its own two blocks' points.
    EXPECT_EQ(fs::file_size(stem + "_STRESS.001"), fs::file_size(stem + "_STRESS.002"));
    EXPECT_GT(fs::file_size(stem + "_STRESS.001"), 0u);
}
} // namespace
