// Two blocks of 20-node hexahedra joined face to face by constraint
// equations, through the solver tables (the FE document's default route)
// and through the text model: both against CalculiX's *EQUATION on the same
// mesh, held at both outer ends and at one.
#include "CalculixRun.h"
#include "ChainFixture.h"
#include "HexBlock.h"

#include <cmath>
#include <map>
#include <unistd.h>

namespace {
using namespace chain;

// N and mm: a steel bar 1000 x 50 x 50 in two halves of 10 x 2 x 2 cells.
constexpr double kE = 2.0e5, kNu = 0.3, kLength = 1000.0, kSide = 50.0, kLoad = 4800.0;

class TiedBlocks : public CalculixChain<ChainTest> {
protected:
    void Build(bool bothEndsHeld)
    {
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(static_cast<float>(kE), static_cast<float>(kNu));
        auto* type = new CElementType(20840, model);
        type->SetOptions(333, 3, 0);
        model->AddElementType(type);
        const double size[3] = {kLength / 2.0, kSide, kSide};
        const int cells[3] = {10, 2, 2};
        for (int b = 0; b < 2; ++b)
            blocks[b] = BuildHexBlock(*model, b * kLength / 2.0, size, cells, three, steel, type);
        // The halves meet at x = L/2 on coincident nodes, every DOF tied.
        const std::vector<CGridNode*> a = blocks[0].Face(20), c = blocks[1].Face(0);
        ASSERT_EQ(21u, a.size());
        for (std::size_t m = 0; m < a.size(); ++m)
            for (int dof = 1; dof <= 3; ++dof) {
                CConstraintEq* equation = model->AddConstraintEquation(0.0f);
                equation->AddTerm(a[m], dof, 1.0f, 1e-5f);
                equation->AddTerm(c[m], dof, -1.0f, 1e-5f);
                ties.emplace_back(a[m]->GetPosition(), c[m]->GetPosition());
            }
        for (CGridNode* node : blocks[0].Face(0))
            Fix(node, {0, 1, 2});
        if (bothEndsHeld)
            for (CGridNode* node : blocks[1].Face(20))
                Fix(node, {0, 1, 2});
        // Down at the tie, on the five nodes of its middle line (960 N
        // each, exact in the tables' three digits).
        for (int k = 0; k <= 4; ++k)
            blocks[0].At(20, 2, k)->GetOrAddForces()->values[2] = static_cast<float>(-kLoad / 5.0);
        model->loadVariants.Append(new CGridLoadVariant);
        ASSERT_TRUE(model->LinkAndNumber());
    }

    // CalculiX on the same mesh, ties and loads: UZ by node.
    std::map<int, double> Calculix(bool bothEndsHeld)
    {
        std::ostringstream deck;
        deck.precision(12);
        deck << "*NODE, NSET=NALL\n";
        for (const CGridNode* node : model->nodes)
            deck << node->GetPosition() << ", " << node->coords.x << ", " << node->coords.y << ", " << node->coords.z
                 << "\n";
        deck << "*ELEMENT, TYPE=C3D20, ELSET=EALL\n"
             << CalculixElements(blocks[0], 1) << CalculixElements(blocks[1], 41);
        deck << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", " << kNu << "\n*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n";
        deck << "*BOUNDARY\n";
        for (const CGridNode* node : blocks[0].Face(0))
            deck << node->GetPosition() << ", 1, 3, 0.\n";
        if (bothEndsHeld)
            for (const CGridNode* node : blocks[1].Face(20))
                deck << node->GetPosition() << ", 1, 3, 0.\n";
        deck << "*EQUATION\n";
        for (std::size_t t = 0; t < ties.size(); ++t)
            deck << "2\n" << ties[t].first << ", " << t % 3 + 1 << ", 1., " << ties[t].second << ", " << t % 3 + 1
                 << ", -1.\n";
        deck << "*STEP\n*STATIC\n*CLOAD\n";
        for (int k = 0; k <= 4; ++k)
            deck << blocks[0].At(20, 2, k)->GetPosition() << ", 3, " << -kLoad / 5.0 << "\n";
        deck << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        std::map<int, double> uz;
        if (!RunCalculix(folder, "tied", deck.str()))
            return uz;
        for (const auto& [n, u] : ReadCalculixDisplacements(folder / "tied.dat"))
            uz[n] = u[2];
        return uz;
    }

    // The deflection of the tie's centre and of the second block's far
    // end centre, by the tables and by the text model.
    void ExpectCalculix(bool bothEndsHeld)
    {
        const std::map<int, double> theirs = Calculix(bothEndsHeld);
        const int centre = blocks[0].At(20, 2, 2)->GetPosition();
        const int far = blocks[1].At(20, 2, 2)->GetPosition();
        ASSERT_EQ(1u, theirs.count(centre));
        const double reference = theirs.at(centre);
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        std::vector<TNodeRecord> u = ReadDisplacements();
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
        EXPECT_NEAR(reference, u[static_cast<std::size_t>(centre - 1)].v[2], 0.01 * std::fabs(reference)) << "tables";
        RecordProperty("ccx", std::to_string(reference));
        RecordProperty("tables", std::to_string(u[static_cast<std::size_t>(centre - 1)].v[2]));
        EXPECT_NEAR(theirs.at(far), u[static_cast<std::size_t>(far - 1)].v[2], 0.01 * std::fabs(reference)) << "tables";
        // Tied nodes move as one.
        for (const auto& [a, b] : ties)
            EXPECT_EQ(u[static_cast<std::size_t>(a - 1)].v[2], u[static_cast<std::size_t>(b - 1)].v[2]) << a;
        ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
        fs::remove(stem + "_DISPL.001");
        ASSERT_EQ(1000, Run("Zarmont", "-datname \"" + stem + ".vlt\" -prjname \"" + stem +
                                           "\" -feature 65 -mtxformat none"))
            << Log();
        u = ReadDisplacements();
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
        EXPECT_NEAR(reference, u[static_cast<std::size_t>(centre - 1)].v[2], 0.01 * std::fabs(reference)) << "text";
        RecordProperty("text", std::to_string(u[static_cast<std::size_t>(centre - 1)].v[2]));
    }

    THexBlock blocks[2];
    std::vector<std::pair<int, int>> ties;
};

// Clamped at both ends, loaded at the middle: about P L^3 / (192 E I) with
// shear (0.24 mm), not the first half's cantilever (1.9 mm) with the tie cut.
TEST_F(TiedBlocks, HeldAtBothEndsTheTablesMeetCalculixsEquations)
{
    Build(true);
    ExpectCalculix(true);
    const double I = kSide * kSide * kSide * kSide / 12.0;
    const std::vector<TNodeRecord> u = ReadDisplacements();
    const float w = u[static_cast<std::size_t>(blocks[0].At(20, 2, 2)->GetPosition() - 1)].v[2];
    EXPECT_NEAR(-kLoad * std::pow(kLength, 3) / (192.0 * kE * I), w, 0.05 * kLoad * std::pow(kLength, 3) / (192.0 * kE * I));
    // Two ranks, each keeping the elements of its slab of nodes, tie alike.
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "mpirun is not installed";
    fs::remove(stem + "_DISPL.001");
    const std::string mpirun =
        std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") + "--oversubscribe -np 2";
    ASSERT_EQ(1000, RunTableChain("veltor", mpirun)) << Log();
    const std::vector<TNodeRecord> ranks = ReadDisplacements();
    ASSERT_EQ(u.size(), ranks.size());
    for (std::size_t n = 0; n < u.size(); ++n)
        EXPECT_NEAR(u[n].v[2], ranks[n].v[2], 1e-6 * std::fabs(w)) << n;
}

// Held at one end only the second block hangs on the ties alone and rides
// on the first one's tip: without them the model is not held.
TEST_F(TiedBlocks, HeldAtOneEndTheSecondBlockRidesOnTheTies)
{
    Build(false);
    ExpectCalculix(false);
}
} // namespace
