// Shells under the loads the chain takes on their nodes: a tube of 8-node
// shells clamped at one end, its free edge carrying an axial traction in
// global axes and a torque and an axial traction in the frame of the edge
// (away from the ends sigma = F / A and tau = T r / J; the end moves by
// F L / (E A) and turns by T L / (G J)); and a square plate whose two
// surfaces have different temperatures: free, it curves by alpha dT / t and
// carries no stress; clamped, sigma = -E alpha T / (1 - nu) through the
// wall. The tube and the free plate also under CalculiX on the same mesh.
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <unistd.h>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "SPFE.h"

namespace {
using namespace chain;

constexpr double kPi = std::numbers::pi;
constexpr float kE = 2.0e11f, kNu = 0.3f, kAlpha = 1.2e-5f;

// A model of 8-node shells whose nodes sit on a quadratic lattice (i, k):
// no node where both are odd.
class ShellLattice : public ChainTest {
protected:
    void Start(double thickness)
    {
        six = AddNodeType(6);
        steel = AddMaterial(kE, kNu);
        steel->properties[CMaterialIso::ALPHA] = kAlpha;
        // A section of the model's, as the text model carries it.
        auto* section = new CGridSection(CGridSection::kShell);
        section->data[CGridSection::THICK] = static_cast<float>(thickness);
        sectionNumber = model->AddSection(section);
        type = new CElementType(8840, model);
        model->AddElementType(type);
    }
    CGridNode* AddNode(int i, int k, double x, double y, double z)
    {
        CGridNode* node = model->GetOrCreateNode(0);
        node->SetCoords(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        node->SetNodeType(six);
        lattice[{i, k}] = node;
        return node;
    }
    // The element of cell (i, k); `round` closes the i direction on itself.
    void AddCell(int i, int k, int round)
    {
        auto* e = new CSPFE_8_4;
        for (int n = 0; n < 8; ++n) {
            const CVector3D p = e->GetNodeNatural(2 * n);
            int a = 2 * i + 1 + static_cast<int>(p.x);
            if (round > 0)
                a %= 2 * round;
            e->nodeNumbers[static_cast<std::size_t>(n)] = lattice.at({a, 2 * k + 1 + static_cast<int>(p.y)})->GetPosition();
        }
        e->SetElementType(type);
        e->SetMaterial(steel);
        e->sectionNumber = sectionNumber;
        model->AddElement(e);
    }
    CGridLoadVariant* AddVariant()
    {
        auto* variant = new CGridLoadVariant;
        model->loadVariants.Append(variant);
        return variant;
    }
    static void SetTraction(CGridNode* node, int variant, double a, double b, double c, bool frame, int kind = 4)
    {
        CNodeInitialStress* s = node->GetOrAddStressLoad(variant);
        s->values[0] = a;
        s->values[1] = b;
        s->values[2] = c;
        s->codeIndex = kind;
        s->signFlag = frame ? 1 : 0;
    }
    int ElementCount() const
    {
        int count = 0;
        for (const CBaseFE* e : model->elements)
            count += e != nullptr ? 1 : 0;
        return count;
    }
    // The ccx deck of the same mesh (S8 with the section's thickness), its
    // node numbers ours; `loads` holds the step's load cards.
    std::string CalculixDeck(double thickness, const std::string& boundary, const std::string& loads) const
    {
        std::ostringstream inp;
        inp.precision(12);
        inp << "*NODE, NSET=NALL\n";
        for (const CGridNode* node : model->nodes)
            if (node != nullptr)
                inp << node->GetPosition() << ", " << node->coords.x << ", " << node->coords.y << ", " << node->coords.z
                    << "\n";
        inp << "*ELEMENT, TYPE=S8, ELSET=EALL\n";
        for (const CBaseFE* e : model->elements)
            if (e != nullptr) {
                inp << e->GetPosition();
                for (int n = 0; n < 8; ++n)
                    inp << ", " << e->GetNode(n)->GetPosition();
                inp << "\n";
            }
        inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", " << kNu << "\n*EXPANSION\n" << kAlpha << "\n";
        inp << "*SHELL SECTION, ELSET=EALL, MATERIAL=STEEL\n" << thickness << "\n";
        inp << boundary << "*STEP\n*STATIC\n" << loads << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        return inp.str();
    }

    std::map<std::array<int, 2>, CGridNode*> lattice;
    CNodeType* six = nullptr;
    CMaterialIso* steel = nullptr;
    CElementType* type = nullptr;
    int sectionNumber = 0;
};

class ShellTube : public ShellLattice {
protected:
    static constexpr double kRadius = 0.1, kWall = 0.004, kLength = 1.0;
    static constexpr int kRound = 12, kAxial = 10;
    static constexpr double kStress = 5.0e7, kTorque = 3.0e4;

    void SetUp() override
    {
        ShellLattice::SetUp();
        Start(kWall);
        for (int k = 0; k <= 2 * kAxial; ++k)
            for (int j = 0; j < 2 * kRound; ++j) {
                if (j % 2 == 1 && k % 2 == 1)
                    continue;
                const double a = kPi * j / kRound;
                CGridNode* node = AddNode(j, k, kRadius * std::cos(a), kRadius * std::sin(a), kLength * k / (2 * kAxial));
                if (k == 0)
                    Fix(node, {0, 1, 2, 3, 4, 5});
                if (k == 2 * kAxial)
                    end.push_back(node);
            }
        for (int k = 0; k < kAxial; ++k)
            for (int j = 0; j < kRound; ++j) {
                AddCell(j, k, kRound);
                middle.push_back(k >= kAxial / 3 && k < 2 * kAxial / 3);
            }
        // Axial in global axes; a torque and an axial traction in the
        // edge's frame (tangential, radial, normal).
        for (int v = 1; v <= 3; ++v)
            AddVariant()->loadKinds[1] = 3;
        // The builders write kinds 3, 4 and 6 alike.
        for (std::size_t n = 0; n < end.size(); ++n) {
            CGridNode* node = end[n];
            SetTraction(node, 1, 0.0, 0.0, kStress, false, n % 3 == 0 ? 3 : n % 3 == 1 ? 4 : 6);
            SetTraction(node, 2, kTorque * kRadius / Polar(), 0.0, 0.0, true);
            SetTraction(node, 3, 0.0, 0.0, kStress, true);
        }
        ASSERT_TRUE(model->LinkAndNumber());
    }
    static double Polar()
    {
        const double outer = kRadius + kWall / 2.0, inner = kRadius - kWall / 2.0;
        return kPi / 2.0 * (std::pow(outer, 4) - std::pow(inner, 4));
    }

    std::vector<CGridNode*> end;
    std::vector<bool> middle;
};

TEST_F(ShellTube, EdgeTractionsGiveTheMembraneStressesAndTheEndMotion)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    const std::size_t elements = static_cast<std::size_t>(ElementCount());
    ASSERT_GT(values.size(), 0u);
    ASSERT_EQ(0u, values.size() % (3 * elements * 9));
    const std::size_t points = values.size() / (3 * elements * 9);
    const double tau = kTorque * kRadius / Polar();
    double axial[2] = {0.0, 0.0}, shear = 0.0, spurious = 0.0, twistSpurious = 0.0;
    for (std::size_t e = 0; e < elements; ++e) {
        if (!middle[e])
            continue;
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(static_cast<int>(e) + 1));
        for (std::size_t p = 0; p < points; ++p) {
            for (const int v : {0, 2}) {
                const float* r = &values[((static_cast<std::size_t>(v) * elements + e) * points + p) * 9];
                axial[v / 2] = std::max(axial[v / 2], std::fabs(r[5] - kStress) / kStress);
                spurious = std::max({spurious, std::fabs(r[3]) / kStress, std::fabs(r[4]) / kStress,
                                     std::fabs(r[6]) / kStress});
            }
            const float* r = &values[((elements + e) * points + p) * 9];
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            const double rho = std::hypot(x.x, x.y);
            // The shear grows with the radius through the wall.
            shear = std::max(shear, std::fabs((-r[7] * x.y + r[8] * x.x) / rho - tau * rho / kRadius) / tau);
            twistSpurious = std::max({twistSpurious, std::fabs(r[5]) / tau, std::fabs(r[3]) / tau, std::fabs(r[4]) / tau});
        }
    }
    EXPECT_LT(axial[0], 0.01);
    EXPECT_LT(axial[1], 0.01);
    EXPECT_LT(shear, 0.01);
    // A node's two layers move alike, so the Poisson contraction leaves a
    // hoop stress of the order of nu t / R on the surfaces.
    EXPECT_LT(spurious, 0.02);
    EXPECT_LT(twistSpurious, 0.01);

    // The free end: F L / (E A) along, T L / (G J) round, in each form.
    const std::vector<TNodeRecord> stretched = ReadDisplacements(0);
    const std::vector<TNodeRecord> twisted = ReadDisplacements(1);
    const std::vector<TNodeRecord> framed = ReadDisplacements(2);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), twisted.size());
    const double stretch = kStress * kLength / kE;
    const double turn = kTorque * kLength / (kE / (2.0 * (1.0 + kNu)) * Polar());
    for (const CGridNode* node : end) {
        const std::size_t n = static_cast<std::size_t>(node->serial);
        EXPECT_NEAR(stretch, stretched[n].v[2], 0.01 * stretch);
        EXPECT_NEAR(stretch, framed[n].v[2], 0.01 * stretch);
        const double round = (-twisted[n].v[0] * node->coords.y + twisted[n].v[1] * node->coords.x) / kRadius;
        EXPECT_NEAR(turn, round / kRadius, 0.01 * turn);
    }

    // The text model through Zarmont: the same motion.
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                       "\" -feature 65 -mtxformat none"))
        << Log();
    const std::vector<TNodeRecord> text = ReadDisplacements(1);
    ASSERT_EQ(twisted.size(), text.size());
    for (std::size_t n = 0; n < text.size(); ++n)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(twisted[n].v[c], text[n].v[c], 1e-4 * turn * kRadius) << n << " " << c;
}

using CalculixShellTube = CalculixChain<ShellTube>;

TEST_F(CalculixShellTube, TheEndMovesAsUnderCalculix)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> stretched = ReadDisplacements(0);
    const std::vector<TNodeRecord> twisted = ReadDisplacements(1);
    // The edge's consistent forces: each 8-node edge of arc length s
    // carries t s / 6 at its corners and 2 t s / 3 at its middle.
    std::map<const CGridNode*, double> share;
    const double arc = 2.0 * kPi * kRadius / kRound;
    for (const CGridNode* node : end) {
        const double a = std::atan2(node->coords.y, node->coords.x);
        const long step = std::lround(a / (kPi / kRound));
        share[node] = kWall * arc * (step % 2 == 0 ? 2.0 / 6.0 : 2.0 / 3.0);
    }
    std::ostringstream boundary, axial, torque;
    boundary.precision(12);
    axial.precision(12);
    torque.precision(12);
    boundary << "*BOUNDARY\n";
    for (const CGridNode* node : model->nodes)
        if (node != nullptr && std::fabs(node->coords.z) < 1e-9)
            boundary << node->GetPosition() << ", 1, 6\n";
    axial << "*CLOAD\n";
    torque << "*CLOAD\n";
    const double tau = kTorque * kRadius / Polar();
    for (const auto& [node, s] : share) {
        axial << node->GetPosition() << ", 3, " << kStress * s << "\n";
        const double a = std::atan2(node->coords.y, node->coords.x);
        torque << node->GetPosition() << ", 1, " << -tau * s * std::sin(a) << "\n";
        torque << node->GetPosition() << ", 2, " << tau * s * std::cos(a) << "\n";
    }
    for (const auto& [job, loads, ours] :
         {std::tuple{"axial", axial.str(), &stretched}, std::tuple{"torque", torque.str(), &twisted}}) {
        SCOPED_TRACE(job);
        ASSERT_TRUE(RunCalculix(folder, job, CalculixDeck(kWall, boundary.str(), loads)));
        const auto theirs = ReadCalculixDisplacements(folder / (std::string(job) + ".dat"));
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), theirs.size());
        double largest = 0.0, worst = 0.0;
        for (const CGridNode* node : end) {
            const auto& u = theirs.at(node->GetPosition());
            const TNodeRecord& r = (*ours)[static_cast<std::size_t>(node->serial)];
            for (int c = 0; c < 3; ++c) {
                largest = std::max(largest, std::fabs(u[static_cast<std::size_t>(c)]));
                worst = std::max(worst, std::fabs(u[static_cast<std::size_t>(c)] - r.v[c]));
            }
        }
        EXPECT_GT(largest, 0.0);
        EXPECT_LT(worst, 0.02 * largest);
    }
}

// A square plate of 8-node shells in the XY plane, 4 x 4 cells of side a / 4
// with its centre at the origin, its surfaces at different temperatures.
class ShellPlate : public ShellLattice {
protected:
    static constexpr double kSide = 0.4, kThickness = 0.01;
    static constexpr int kCells = 4;
    static constexpr float kFirst = 20.0f, kSecond = 120.0f;

    void Build(bool clamped, float first, float second)
    {
        Start(kThickness);
        for (int i = 0; i <= 2 * kCells; ++i)
            for (int k = 0; k <= 2 * kCells; ++k) {
                if (i % 2 == 1 && k % 2 == 1)
                    continue;
                CGridNode* node = AddNode(i, k, kSide * (i - kCells) / (2 * kCells), kSide * (k - kCells) / (2 * kCells),
                                          0.0);
                const bool edge = i == 0 || k == 0 || i == 2 * kCells || k == 2 * kCells;
                if ((clamped && edge) || (!clamped && i == kCells && k == kCells))
                    Fix(node, {0, 1, 2, 3, 4, 5});
                // The drilling stiffness does not hold the free plate's turn
                // in its plane: a second node on the X axis does.
                if (!clamped && i == 2 * kCells && k == kCells)
                    Fix(node, {1});
            }
        for (int i = 0; i < kCells; ++i)
            for (int k = 0; k < kCells; ++k)
                AddCell(i, k, 0);
        AddVariant()->loadKinds[3] = 1;
        for (CBaseFE* e : model->elements) {
            float* pair = e->GetOrAddTemperature(1);
            pair[0] = first;
            pair[1] = second;
        }
        ASSERT_TRUE(model->LinkAndNumber());
        // Which way the second surface lies from the first.
        const auto& shell = static_cast<const CIPFE&>(*model->GetElement(1));
        side = shell.nodePoints[1].z > shell.nodePoints[0].z ? 1.0 : -1.0;
        ASSERT_EQ(-1.0f, shell.GetNodeNatural(0).z);
    }
    double side = 1.0;
};

TEST_F(ShellPlate, AFreePlateCurvesWithTheGradientAndCarriesNoStress)
{
    Build(false, kFirst, kSecond);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements(0);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    // The wall's mean temperature stretches it, the difference bends it
    // into a bowl: w = -kappa (x^2 + y^2) / 2 towards the hotter side.
    const double mean = 0.5 * (kFirst + kSecond);
    const double kappa = kAlpha * (kSecond - kFirst) / kThickness;
    const double corner = kappa * kSide * kSide / 4.0;
    for (const CGridNode* node : model->nodes) {
        const TNodeRecord& r = u[static_cast<std::size_t>(node->serial)];
        const double x = node->coords.x, y = node->coords.y;
        EXPECT_NEAR(kAlpha * mean * x, r.v[0], 1e-3 * kAlpha * mean * kSide);
        EXPECT_NEAR(kAlpha * mean * y, r.v[1], 1e-3 * kAlpha * mean * kSide);
        EXPECT_NEAR(-side * kappa * (x * x + y * y) / 2.0, r.v[2], 1e-3 * corner) << x << " " << y;
    }
    const std::vector<float> values = ReadStressFile();
    ASSERT_GT(values.size(), 0u);
    const double scale = kE * kAlpha * (kSecond - kFirst) / (2.0 * (1.0 - kNu));
    double largest = 0.0;
    for (std::size_t p = 0; p < values.size() / 9; ++p)
        for (int c = 3; c < 9; ++c)
            largest = std::max(largest, std::fabs(static_cast<double>(values[9 * p + static_cast<std::size_t>(c)])));
    EXPECT_LT(largest, 1e-3 * scale);

    // The text model gives the pair in the same order: Zarmont bends it alike.
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                       "\" -feature 65 -mtxformat none"))
        << Log();
    const std::vector<TNodeRecord> text = ReadDisplacements(0);
    ASSERT_EQ(u.size(), text.size());
    for (std::size_t n = 0; n < u.size(); ++n)
        EXPECT_NEAR(u[n].v[2], text[n].v[2], 1e-4 * corner) << n;
}

TEST_F(ShellPlate, AClampedPlateCarriesTheRestrainedThermalStress)
{
    const float dT = 100.0f;
    Build(true, -dT / 2.0f, dT / 2.0f);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    ASSERT_GT(values.size(), 0u);
    const double surface = kE * kAlpha * dT / (2.0 * (1.0 - kNu));
    double worst = 0.0, reached = 0.0;
    for (std::size_t p = 0; p < values.size() / 9; ++p) {
        const float* r = &values[9 * p];
        // Linear through the wall, the first surface at zeta = -1.
        const double T = 0.5 * dT * r[2];
        const double expected = -kE * kAlpha * T / (1.0 - kNu);
        worst = std::max({worst, std::fabs(r[3] - expected) / surface, std::fabs(r[4] - expected) / surface,
                          std::fabs(r[6]) / surface});
        reached = std::max(reached, std::fabs(expected));
    }
    EXPECT_LT(worst, 0.01);
    // Some result points lie on the surfaces or near them.
    EXPECT_GT(reached, 0.5 * surface);
}

// An edge set whose nodes run through every rank's slab keeps its one frame
// (centroid on the edge's middle, normal +Y): the frame form pulls and
// twists the plate as the same traction in global axes, in one process and
// in three.
TEST_F(ShellPlate, AnEdgeSetOverSeveralRanksKeepsItsFrame)
{
    Build(false, 0.0f, 0.0f);
    const double pull = 1.0e7, twist = 2.0e8;
    model->GetLoadVariant(1)->loadKinds[1] = 3;
    AddVariant()->loadKinds[1] = 3;
    int loaded = 0;
    for (CGridNode* node : model->nodes)
        if (std::fabs(node->coords.y - kSide / 2.0) < 1e-6) {
            const double x = node->coords.x;
            SetTraction(node, 1, twist * std::fabs(x), 0.0, pull, true);
            SetTraction(node, 2, 0.0, pull, -twist * x, false);
            ++loaded;
        } else if (std::fabs(node->coords.y + kSide / 2.0) < 1e-6) {
            Fix(node, {0, 1, 2, 3, 4, 5});
        }
    ASSERT_EQ(2 * kCells + 1, loaded);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> framed = ReadDisplacements(0), global = ReadDisplacements(1);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), framed.size());
    double largest[6] = {0, 0, 0, 0, 0, 0};
    for (const TNodeRecord& r : global)
        for (int c = 0; c < 6; ++c)
            largest[c] = std::max(largest[c], std::fabs(static_cast<double>(r.v[c])));
    ASSERT_GT(largest[1], 0.0);
    ASSERT_GT(largest[2], 0.0);
    // The frame is polar about the edge's middle, so through the wall the
    // radial direction leans by up to t / x off the plate: a few in 10^4.
    for (std::size_t n = 0; n < framed.size(); ++n)
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(global[n].v[c], framed[n].v[c], 2e-3 * largest[c] + 1e-12) << n << " " << c;
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        return;
    std::ofstream(stem + "_STAC.petscrc") << "-ksp_type cg\n-pc_type icc\n-ksp_max_it 20000\n-ksp_rtol 1E-13\n";
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("cg", std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                                            "--oversubscribe -np 3"))
        << Log();
    const std::vector<TNodeRecord> ranks = ReadDisplacements(0);
    ASSERT_EQ(framed.size(), ranks.size());
    for (std::size_t n = 0; n < framed.size(); ++n)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(framed[n].v[c], ranks[n].v[c], 1e-6 * largest[c] + 1e-12) << n << " " << c;
}

using CalculixShellPlate = CalculixChain<ShellPlate>;

TEST_F(CalculixShellPlate, TheFreePlateBendsAsUnderCalculix)
{
    Build(false, kFirst, kSecond);
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements(0);
    const CGridNode* centre = nullptr;
    for (const CGridNode* node : model->nodes)
        if (std::fabs(node->coords.x) < 1e-9 && std::fabs(node->coords.y) < 1e-9)
            centre = node;
    ASSERT_NE(nullptr, centre);
    // ccx takes a shell's temperature at its mid-surface and the gradient
    // along the element's normal (the first corner's turn about the second).
    std::ostringstream boundary, loads;
    boundary << "*BOUNDARY\n" << centre->GetPosition() << ", 1, 6\n";
    for (const CGridNode* node : model->nodes)
        if (std::fabs(node->coords.x - kSide / 2.0) < 1e-6 && std::fabs(node->coords.y) < 1e-9)
            boundary << node->GetPosition() << ", 2, 2\n";
    boundary << "*INITIAL CONDITIONS, TYPE=TEMPERATURE\nNALL, 0\n";
    loads << "*TEMPERATURE\nNALL, " << 0.5 * (kFirst + kSecond) << ", " << side * (kSecond - kFirst) / kThickness
          << "\n";
    ASSERT_TRUE(RunCalculix(folder, "plate", CalculixDeck(kThickness, boundary.str(), loads.str())));
    const auto theirs = ReadCalculixDisplacements(folder / "plate.dat");
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), theirs.size());
    double largest = 0.0, worst = 0.0;
    for (const CGridNode* node : model->nodes) {
        const auto& u = theirs.at(node->GetPosition());
        const TNodeRecord& r = ours[static_cast<std::size_t>(node->serial)];
        for (int c = 0; c < 3; ++c) {
            largest = std::max(largest, std::fabs(u[static_cast<std::size_t>(c)]));
            worst = std::max(worst, std::fabs(u[static_cast<std::size_t>(c)] - r.v[c]));
        }
    }
    EXPECT_GT(largest, 0.0);
    EXPECT_LT(worst, 0.02 * largest);
}

} // namespace
