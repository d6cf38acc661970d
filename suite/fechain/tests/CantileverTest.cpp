// Cantilevers against their closed forms: a frame of beams with shear under
// an end load in every direction and a torque, and strips of 8-node and of
// 4-node shells bent by an end load, all through the table chain.
#include "BeamFE.h"
#include "ChainFixture.h"
#include "CmdLine.h"
#include "FEMaterial.h"
#include "SPFE.h"

#include <map>

namespace {
using namespace chain;

class Cantilever : public ChainTest {
protected:
    // A strip of `along` shells (8- or 4-node) held at x = 0, P across it at
    // x = L: Poisson's ratio 0 makes it a beam exactly.
    void BendStrip(bool eightNode);
};

TEST_F(Cantilever, ABeamFrameBendsShearsTwistsAndStretchesAsTimoshenkoSays)
{
    // Values exact at the tables' three digits.
    const double E = 2.0e11, nu = 0.25, G = E / (2.0 * (1.0 + nu)), L = 2.0;
    const double A = 1.0e-2, Iy = 1.0e-5, Iz = 2.0e-5, J = 3.0e-5, k = 1.2;
    const double F[4] = {1.0e5, 2.0e3, -1.0e3, 5.0e2}; // FX, FY, FZ, MX
    const int segments = 10;
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(static_cast<float>(E), static_cast<float>(nu));
    auto* section = new CGridSection(CGridSection::kAsec);
    section->data[CGridSection::F] = static_cast<float>(A);
    section->data[CGridSection::JX] = static_cast<float>(Iy);
    section->data[CGridSection::JY] = static_cast<float>(Iz);
    section->data[CGridSection::JP] = static_cast<float>(J);
    section->data[CGridSection::KX] = static_cast<float>(k);
    section->data[CGridSection::KY] = static_cast<float>(k);
    steel->SetOwnSection(section);
    auto* type = new CElementType(2220, model);
    model->AddElementType(type);
    for (int i = 0; i <= segments; ++i) {
        CGridNode* node = model->GetOrCreateNode(0);
        node->SetCoords(static_cast<float>(L * i / segments), 0.0f, 0.0f);
        node->SetNodeType(six);
        if (i > 0) {
            auto* beam = new CBeamFE;
            beam->nodeNumbers[0] = i;
            beam->nodeNumbers[1] = i + 1;
            beam->SetElementType(type);
            beam->SetMaterial(steel);
            model->AddElement(beam);
        }
    }
    Fix(model->GetNode(1), {0, 1, 2, 3, 4, 5});
    for (int d = 0; d < 4; ++d)
        model->GetNode(segments + 1)->GetOrAddForces()->values[d] = static_cast<float>(F[d]);
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(segments + 1), u.size());
    const TNodeRecord& tip = u.back();
    EXPECT_EQ(6, tip.code);
    const double expected[4] = {F[0] * L / (E * A), F[1] * (L * L * L / (3.0 * E * Iz) + L * k / (G * A)),
                                F[2] * (L * L * L / (3.0 * E * Iy) + L * k / (G * A)), F[3] * L / (G * J)};
    const int dofs[4] = {0, 1, 2, 3};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(expected[c], tip.v[dofs[c]], 1e-4 * std::fabs(expected[c])) << c;
    // The tip's slope about Z: FY L^2 / (2 E Iz).
    EXPECT_NEAR(F[1] * L * L / (2.0 * E * Iz), tip.v[5], 1e-4 * F[1] * L * L / (2.0 * E * Iz));
    // The root section carries the axial force and the full moments.
    const std::vector<float> forces = ReadStressFile();
    ASSERT_EQ(static_cast<std::size_t>(segments * 2 * 9), forces.size());
    EXPECT_NEAR(F[0], forces[kNz], 1e-4 * F[0]);
    const double rootMoment = std::hypot(forces[kMx], forces[kMy]);
    EXPECT_NEAR(std::hypot(F[1], F[2]) * L, rootMoment, 1e-3 * std::hypot(F[1], F[2]) * L);
}

// A beam whose tip sits on a node of displacements only (a solid's) is
// hinged there: the tip load bends it as a cantilever, P L^3 / (3 E I),
// not as one clamped at both ends, and the tip moment is zero.
TEST_F(Cantilever, ABeamEndOnANodeOfDisplacementsIsHinged)
{
    const double E = 2.0e11, L = 1.5, A = 1.0e-2, I = 1.0e-5, P = 2.0e3;
    CNodeType* six = AddNodeType(6);
    CNodeType* three = AddNodeType(3);
    CMaterialIso* steel = AddMaterial(static_cast<float>(E), 0.3f);
    auto* section = new CGridSection(CGridSection::kAsec);
    section->data[CGridSection::F] = static_cast<float>(A);
    section->data[CGridSection::JX] = static_cast<float>(I);
    section->data[CGridSection::JY] = static_cast<float>(I);
    section->data[CGridSection::JP] = static_cast<float>(2.0 * I);
    steel->SetOwnSection(section);
    auto* type = new CElementType(2220, model);
    model->AddElementType(type);
    CGridNode* root = model->GetOrCreateNode(0);
    root->SetCoords(0.0f, 0.0f, 0.0f);
    root->SetNodeType(six);
    CGridNode* tip = model->GetOrCreateNode(0);
    tip->SetCoords(static_cast<float>(L), 0.0f, 0.0f);
    tip->SetNodeType(three);
    auto* beam = new CBeamFE;
    beam->nodeNumbers[0] = 1;
    beam->nodeNumbers[1] = 2;
    beam->SetElementType(type);
    beam->SetMaterial(steel);
    model->AddElement(beam);
    Fix(root, {0, 1, 2, 3, 4, 5});
    tip->GetOrAddForces()->values[1] = static_cast<float>(P);
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(2u, u.size());
    const double deflection = P * L * L * L / (3.0 * E * I);
    EXPECT_NEAR(deflection, u[1].v[1], 1e-3 * deflection);
    // The section forces: the full moment P L at the root, none at the tip.
    const std::vector<float> forces = ReadStressFile();
    ASSERT_EQ(2u * 9u, forces.size());
    EXPECT_NEAR(P * L, std::hypot(forces[kMx], forces[kMy]), 1e-3 * P * L);
    EXPECT_NEAR(0.0, std::hypot(forces[9 + kMx], forces[9 + kMy]), 1e-3 * P * L);
}

// The former's one beam carried on by the command language as a user types
// it: its far node moved, three nodes and elements more, the clamp freed to
// a pin and a roller, a load at midspan. The midspan deflection is
// P L^3 / (48 E I), the moment there P L / 4, the shear P / 2, and the
// section forces are where the view looks for them.
TEST_F(Cantilever, ABeamTypedIntoTheCommandsIsSimplySupported)
{
    const double L = 4.0, b = 0.6, h = 0.5, P = 0.01;
    ASSERT_TRUE(doc.BuildBeamLine(1.0f, 1, static_cast<float>(b), static_cast<float>(h)));
    model = doc.GetActiveModel();
    TCmdLine cmd;
    cmd.SetDocument(&doc);
    for (std::string line : {"N,2,1,0,0", "N,3,2,0,0", "N,4,3,0,0", "N,5,4,0,0", "E,2,3", "E,3,4", "E,4,5", "DDEL,1",
                             "D,1,UX", "D,1,UY", "D,1,UZ", "D,1,ROTX", "D,5,UY", "D,5,UZ", "F,3,UY,-0.01"})
        ASSERT_TRUE(cmd.Execute(line)) << line << ": " << cmd.Refusal;
    ASSERT_EQ(4, model->elements.GetCount());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(5u, u.size());
    const auto* steel = dynamic_cast<const CMaterialIso*>(model->GetMaterial(1));
    ASSERT_NE(nullptr, steel);
    // A load across the section's b bends it about the axis along b.
    const double E = steel->properties[CMaterialIso::E], I = h * b * b * b / 12.0;
    const double deflection = P * L * L * L / (48.0 * E * I);
    EXPECT_NEAR(-deflection, u[2].v[1], 1e-5 * deflection);
    EXPECT_NEAR(u[1].v[1], u[3].v[1], 1e-6 * deflection);
    const std::vector<float> s = ReadStressFile();
    ASSERT_EQ(4u * 2u * 9u, s.size());
    const std::size_t midspan = 3 * 9; // the second end of element 2
    EXPECT_NEAR(P * L / 4.0, std::fabs(s[midspan + kMy]), 1e-5 * P * L);
    for (std::size_t at = 0; at < s.size(); at += 9) {
        EXPECT_NEAR(P / 2.0, std::fabs(s[at + kQx]), 1e-5 * P) << at / 9;
        for (int c : {kQy, kNz, kMx, kMz})
            EXPECT_NEAR(0.0, s[at + static_cast<std::size_t>(c)], 1e-6 * P * L) << at / 9 << " " << c;
    }
    EXPECT_NEAR(0.0, s[kMy], 1e-6 * P * L);
}

void Cantilever::BendStrip(bool eightNode)
{
    const double E = 2.0e11, L = 1.0, b = 0.1, t = 0.01, P = 6.0;
    const int along = 10;
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(static_cast<float>(E), 0.0f);
    steel->AttachShellSection(static_cast<float>(t));
    auto* type = new CElementType(eightNode ? 8840 : 4440, model);
    model->AddElementType(type);
    const int step = eightNode ? 2 : 1;
    std::map<std::pair<int, int>, int> numbers;
    for (int i = 0; i <= step * along; ++i)
        for (int k = 0; k <= step; ++k) {
            if (eightNode && i % 2 == 1 && k == 1)
                continue;
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(static_cast<float>(L * i / (step * along)), static_cast<float>(b * k / step), 0.0f);
            node->SetNodeType(six);
            numbers[{i, k}] = node->GetPosition();
            if (i == 0)
                Fix(node, {0, 1, 2, 3, 4, 5});
            if (i == step * along)
                node->GetOrAddForces()->values[2] =
                    static_cast<float>(!eightNode ? P / 2.0 : k == 1 ? 4.0 * P / 6.0 : P / 6.0);
        }
    for (int e = 0; e < along; ++e) {
        CIPFE* shell = eightNode ? static_cast<CIPFE*>(new CSPFE_8_4) : new CSPFE_4_4;
        for (int j = 0; j < shell->GetNodeCount(); ++j) {
            const CVector3D p = shell->GetNodeNatural(2 * j);
            shell->nodeNumbers[static_cast<std::size_t>(j)] = numbers.at(
                {step * e + step * (1 + static_cast<int>(p.x)) / 2, step * (1 + static_cast<int>(p.y)) / 2});
        }
        shell->SetElementType(type);
        shell->SetMaterial(steel);
        model->AddElement(shell);
    }
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(model->nodes.GetCount(), static_cast<int>(u.size()));
    const double I = b * t * t * t / 12.0;
    const double bending = P * L * L * L / (3.0 * E * I);
    const double shear = P * L / (5.0 / 6.0 * E / 2.0 * b * t);
    for (int k = 0; k <= step; ++k) {
        const TNodeRecord& r = u[static_cast<std::size_t>(numbers.at({step * along, k}) - 1)];
        EXPECT_EQ(6, r.code);
        EXPECT_NEAR(bending + shear, r.v[2], 0.01 * bending) << k;
        // The end slope, P L^2 / (2 E I), about -Y.
        EXPECT_NEAR(-P * L * L / (2.0 * E * I), r.v[4], 0.01 * P * L * L / (2.0 * E * I)) << k;
    }
    // The bending stress at the root, 6 P L / (b t^2), bounds the surface
    // values of the stress file (its points lie inside the root element).
    const std::vector<float> s = ReadStressFile();
    ASSERT_FALSE(s.empty());
    float largest = 0.0f;
    for (std::size_t i = 0; i + 9 <= s.size(); i += 9)
        largest = std::max(largest, std::fabs(s[i + 3]));
    const double root = 6.0 * P * L / (b * t * t);
    EXPECT_GT(largest, 0.5 * root);
    EXPECT_LT(largest, 1.01 * root);
    // Two ranks, whose ICC becomes the multigrid on the shells' rigid-body
    // motions (rotations too), give the same strip.
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        return;
    std::ofstream(stem + "_STAC.petscrc") << "-ksp_type cg\n-pc_type icc\n-ksp_max_it 5000\n-ksp_rtol 1E-12\n";
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("cg", std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                                            "--oversubscribe -np 2"))
        << Log();
    EXPECT_NE(std::string::npos, Log().find("gamg")) << Log();
    const std::vector<TNodeRecord> ranks = ReadDisplacements();
    ASSERT_EQ(u.size(), ranks.size());
    for (std::size_t n = 0; n < u.size(); ++n)
        for (int d = 0; d < 6; ++d)
            EXPECT_NEAR(u[n].v[d], ranks[n].v[d], 1e-6 * std::fabs(bending) + 1e-6 * std::fabs(u[n].v[d]))
                << n << " " << d;
}
TEST_F(Cantilever, AStripOfEightNodeShellsBendsAsABeam)
{
    BendStrip(true);
}

// The thin 4-node strip locks unless its transverse shear is assumed.
TEST_F(Cantilever, AStripOfFourNodeShellsBendsAsABeam)
{
    BendStrip(false);
}
} // namespace
