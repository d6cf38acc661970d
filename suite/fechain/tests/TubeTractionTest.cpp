// A straight tube of 20-node hexahedra held at one end, its other end
// loaded through the end tractions of an axial force, a bending moment and
// a torque: away from the ends the stresses are F / A, M x / I and T r / J.
// What the chain leaves of such loads is refused by name.
#include <map>
#include <sstream>

#include "CalculixRun.h"

#include "ChainFixture.h"
#include "FittingEndLoads.h"
#include "NodeGrid.h"
#include "OrvElbow.h"
#include "SPFE.h"

namespace {
using namespace chain;

constexpr double kOuter = 0.1, kWall = 0.02, kLength = 1.2;
constexpr int kRound = 16, kAxial = 12;
constexpr float kE = 2.0e11f, kNu = 0.3f;
constexpr float kForce = 1.0e6f, kMoment = 1.0e5f, kTorque = 2.0e5f;
constexpr double kPi = 3.14159265358979323846;

// The fixture gives each test the same loaded tube: SetUp builds mesh, supports and loads in
// memory, and the tests then alter the load records, write the model out, run the solvers and
// compare the results. Lengths, forces and stresses must stay in one consistent set of units,
// since the expected values are computed from the same constants.
class TubeTraction : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        BuildTube();
    }
    void BuildTube()
    {
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(kE, kNu);
        auto* type = new CElementType(20840, model);
        type->SetOptions(333, 3, 0);
        model->AddElementType(type);
        // One load variant each for the axial force, the bending moment and the torque, in that
        // order. Load records number them from 1, while the results are read with variants counted
        // from 0.
        for (int v = 0; v < 3; ++v) {
            auto* variant = new CGridLoadVariant;
            variant->loadKinds[1] = 3;
            model->loadVariants.Append(variant);
        }
        std::map<std::array<int, 3>, CGridNode*> nodes;
        // Nodes lie on a lattice of half-element steps: i through the wall, j round the tube, k
        // along it. Row j = 32 would coincide with row 0, so j stops one short, while k includes
        // both ends.
        for (int k = 0; k <= 2 * kAxial; ++k)
            for (int j = 0; j < 2 * kRound; ++j)
                for (int i = 0; i <= 2; ++i) {
                    // Corner nodes have three even indices and mid-edge nodes exactly one odd
                    // index. Two odd indices would be a face centre and three the middle of the
                    // element, which a 20-node hexahedron does not have.
                    if ((i % 2) + (j % 2) + (k % 2) > 1)
                        continue; // no serendipity node there
                    // For i = 0, 1, 2 the radius is 0.08, 0.09 and 0.10. Mid-edge nodes round the
                    // tube are also placed at the full radius, so the element edges follow the
                    // circle instead of its chord.
                    const double r = kOuter - kWall + kWall * i / 2.0;
                    const double t = 2.0 * kPi * j / (2.0 * kRound);
                    CGridNode* node = model->GetOrCreateNode(0);
                    node->SetCoords(static_cast<float>(r * std::cos(t)), static_cast<float>(r * std::sin(t)),
                                    static_cast<float>(kLength * k / (2.0 * kAxial)));
                    node->SetNodeType(three);
                    if (k == 0)
                        Fix(node, {0, 1, 2});
                    if (k == 2 * kAxial)
                        endNodes.push_back(node);
                    nodes[{i, j, k}] = node;
                }
        // With k as the inner loop, elements are added as columns along the axis: 1 to 12 for j =
        // 0, then 13 to 24 for j = 1. The `middle` flags and the choice of end elements in the
        // CalculiX test depend on this order.
        for (int j = 0; j < kRound; ++j)
            for (int k = 0; k < kAxial; ++k) {
                auto* e = new CIPFE_20_6;
                for (int n = 0; n < 20; ++n) {
                    const CVector3D p = e->GetNodeNatural(n);
                    // Natural coordinates are -1, 0 or 1, so the casts are exact and each element
                    // spans three lattice steps in every direction. The modulo closes the ring:
                    // for j = 15 and p.y = 1 the row is 32, which becomes 0.
                    const std::array<int, 3> at = {1 + static_cast<int>(p.x),
                                                   (2 * j + 1 + static_cast<int>(p.y)) % (2 * kRound),
                                                   2 * k + 1 + static_cast<int>(p.z)};
                    // `at` throws if the element asks for a lattice place where no node was made,
                    // so a mismatch between the element's node layout and the loop above cannot
                    // pass silently.
                    e->nodeNumbers[static_cast<std::size_t>(n)] = nodes.at(at)->GetPosition();
                }
                e->SetElementType(type);
                e->SetMaterial(steel);
                model->AddElement(e);
                // Marks layers k = 4 to 7, that is z from 0.4 to 0.8. The clamped and the loaded
                // end both disturb the stresses nearby, so the beam formulas are compared only
                // here.
                middle.push_back(k >= kAxial / 3 && k < 2 * kAxial / 3);
            }
        // A fatal failure here leaves BuildTube before any load is applied, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(model->LinkAndNumber());
        // The end ring: rows round the tube closing on row 0, columns
        // through the wall; a 20-node face has no node inside its edges.
        CNodeGrid end(2 * kRound + 1, 3);
        for (int j = 0; j <= 2 * kRound; ++j)
            for (int i = 0; i <= 2; ++i)
                if ((i % 2) + (j % 2) <= 1)
                    end.At(j, i) = nodes.at({i, j % (2 * kRound), 2 * kAxial});
        // The number after `fitting` in the three calls is the load variant, 1 to 3. The calls
        // leave stress records on the nodes of the end ring, which the tests later find with
        // FindStressLoad.
        TOrvElbow fitting;
        fitting.ModelForm = 2;
        ApplyEndForce(fitting, 1, end, 0.0f, 0.0f, kForce, 2, false, false);
        ApplyEndBendingMoment(fitting, 2, 0, end, kMoment, 2);
        ApplyEndTorque(fitting, 3, end, kTorque, 2);
    }

    // The worst error over the result points of the middle third, relative
    // to `scale`, of the stress `measure` against `expected`.
    template <class Measure, class Expected>
    double Worst(const std::vector<float>& values, int variant, Measure measure, Expected expected, double scale) const
    {
        // Results are stored variant by variant, then element by element, with 27 points of 9
        // floats each. For 192 elements a block is 192 * 27 * 9 = 46656 floats.
        const std::size_t block = middle.size() * 27 * 9;
        double worst = 0.0;
        for (std::size_t e = 0; e < middle.size(); ++e) {
            if (!middle[e])
                continue;
            // Elements are numbered from 1, while `middle` and the result blocks count from 0.
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(static_cast<int>(e) + 1));
            for (int p = 0; p < 27; ++p) {
                const float* r = &values[static_cast<std::size_t>(variant) * block + (e * 27 + static_cast<std::size_t>(p)) * 9];
                // The first three floats of a record are the point's natural coordinates, and the
                // expected stress needs the place in the tube, so they are mapped through the
                // element's geometry first.
                const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                // The error is divided by one fixed scale, not by the local expected value, which
                // goes through zero on the neutral axis in bending.
                worst = std::max(worst, std::fabs(measure(r, x) - expected(x)) / scale);
            }
        }
        return worst;
    }

    // The three variants against F / A, M x / I and T r / J.
    void ExpectBeamStresses(const std::vector<float>& values) const
    {
        // Worst indexes the array without a bounds check, so the size must match before it is
        // called: 3 variants * 46656 = 139968 floats.
        ASSERT_EQ(3 * middle.size() * 27 * 9, values.size());
        const double inner = kOuter - kWall;
        const double area = kPi * (kOuter * kOuter - inner * inner);
        const double inertia = kPi / 4.0 * (std::pow(kOuter, 4) - std::pow(inner, 4));
        const auto zz = [](const float* r, const CVector3D&) { return static_cast<double>(r[5]); };
        // F / A is about 88.4 MPa. Bending and torsion below both peak at about 215.7 MPa at the
        // outer radius, because the torque is twice the moment and J is twice I. Each variant may
        // err by 1% of its peak.
        EXPECT_LT(Worst(values, 0, zz, [&](const CVector3D&) { return kForce / area; }, kForce / area), 0.01);
        EXPECT_LT(Worst(values, 1, zz, [&](const CVector3D& x) { return kMoment * x.x / inertia; },
                        kMoment * kOuter / inertia),
                  0.01);
        // Turns the two shear stresses on the cross-section into the one along the circumference,
        // -sin * zx + cos * zy, with sin = y / rho and cos = x / rho. On the x axis this is just
        // r[8].
        const auto hoopShear = [](const float* r, const CVector3D& x) {
            const double rho = std::hypot(x.x, x.y);
            return (-r[7] * x.y + r[8] * x.x) / rho;
        };
        const double polar = 2.0 * inertia;
        EXPECT_LT(Worst(values, 2, hoopShear,
                        [&](const CVector3D& x) { return kTorque * std::hypot(x.x, x.y) / polar; },
                        kTorque * kOuter / polar),
                  0.01);
    }
    // Runs the model through its text form and returns the program's exit code, or -1 if the model
    // could not be written, which equals none of the codes the tests expect. The displacement file
    // of an earlier run is removed first, so results read afterwards cannot be left over from it.
    int RunText()
    {
        if (!model->WriteTextModel(stem + ".vlt"))
            return -1;
        fs::remove(stem + "_DISPL.001");
        return Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                  "\" -feature 65 -mtxformat none");
    }

    // One flag per element, in the order the elements were added; its size also serves as the
    // element count.
    std::vector<bool> middle;
    std::vector<CGridNode*> endNodes;
};

TEST_F(TubeTraction, EndTractionsGiveTheBeamStressesAwayFromTheEnds)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    ExpectBeamStresses(ReadStressFile());

    // The text model through Zarmont moves the nodes alike.
    const std::vector<TNodeRecord> tables = ReadDisplacements(2);
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                       "\" -feature 65 -mtxformat none"))
        << Log();
    const std::vector<TNodeRecord> text = ReadDisplacements(2);
    ASSERT_EQ(tables.size(), text.size());
    // Torque moves the nodes in the plane of the section, so the largest in-plane displacement
    // sets the tolerance. Requiring it to be above zero keeps two all-zero results from passing as
    // agreement.
    float largest = 0.0f;
    for (const TNodeRecord& r : tables)
        largest = std::max(largest, std::hypot(r.v[0], r.v[1]));
    ASSERT_GT(largest, 0.0f);
    for (std::size_t n = 0; n < text.size(); ++n)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(tables[n].v[c], text[n].v[c], 1e-4f * largest) << n << " " << c;
}

// The same end loads in the frame of the end face set (its centroid on the
// axis, its outward normal +Z): tangential, radial, normal.
TEST_F(TubeTraction, TheEndFrameFormLoadsAsTheGlobalOne)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    // The displacements of the global form are kept in memory here because the later runs write
    // their results under the same names.
    std::vector<std::vector<TNodeRecord>> global;
    for (int v = 0; v < 3; ++v)
        global.push_back(ReadDisplacements(v));
    for (const CGridNode* node : endNodes)
        for (int v = 1; v <= 3; ++v) {
            CNodeInitialStress* s = node->FindStressLoad(v);
            ASSERT_NE(nullptr, s);
            const double rho = std::hypot(node->coords.x, node->coords.y);
            const double c = node->coords.x / rho, n = node->coords.y / rho;
            // The components are copied first, since values[0] is overwritten before values[1] is
            // computed from it.
            const double t[3] = {s->values[0], s->values[1], s->values[2]};
            // Projects the traction on the tangent (-n, c) and the radius (c, n). At (0.1, 0) the
            // tangential part is the old y component and the radial part the old x; at (0, 0.1)
            // they are minus the old x and the old y. The divisor rho is at least 0.08 here.
            s->values[0] = -n * t[0] + c * t[1];
            s->values[1] = c * t[0] + n * t[1];
            s->values[2] = t[2];
            // The flag says that the three values are in the end frame. It must change together
            // with them, or the solver would read the rotated numbers on the global axes.
            s->signFlag = 1;
        }
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    ExpectBeamStresses(ReadStressFile());
    ASSERT_EQ(1000, RunText()) << Log();
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        const std::vector<TNodeRecord> text = ReadDisplacements(v);
        ASSERT_EQ(global[static_cast<std::size_t>(v)].size(), text.size());
        float largest = 0.0f;
        // Takes the largest of all three components, because the three variants move the tube
        // mainly in different directions: along the axis, sideways and round it.
        for (const TNodeRecord& r : global[static_cast<std::size_t>(v)])
            largest = std::max({largest, std::fabs(r.v[0]), std::fabs(r.v[1]), std::fabs(r.v[2])});
        ASSERT_GT(largest, 0.0f);
        for (std::size_t n = 0; n < text.size(); ++n)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(global[static_cast<std::size_t>(v)][n].v[c], text[n].v[c], 1e-4f * largest) << n << " " << c;
    }
}

// A face whose nodes carry both forms, and a node given both in one
// variant, are refused: the solver tables by the element, the text model by
// the line.
TEST_F(TubeTraction, BothFormsOnOneFaceOrNodeAreRefused)
{
    CGridNode* node = endNodes.front();
    // Only one node is switched, so its element face mixes this record with neighbours still in
    // global axes.
    node->FindStressLoad(1)->signFlag = 1;
    WriteTables();
    EXPECT_EQ(2, RunTableChain("veltor"));
    EXPECT_NE(std::string::npos, Log().find("в разных осях на элементе")) << Log();
    // The flag goes back to 0 so that the written text model is consistent, and the only conflict
    // is the second record appended for this same node.
    node->FindStressLoad(1)->signFlag = 0;
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    std::ofstream(stem + ".vlt", std::ios::app) << "STRESS,1,NODE," << node->GetPosition() << ",4,0,0,1,1\n";
    // Clears the log of the table run, so the text looked for next has to come from Zarmont.
    fs::remove(folder / "run.log");
    // Zarmont ends every refusal of its load reader with code 3.
    EXPECT_EQ(3, Run("Zarmont", " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem +
                                    "\" -feature 65 -mtxformat none"));
    EXPECT_NE(std::string::npos, Log().find("нагрузка STRESS узла " + std::to_string(node->GetPosition()) +
                                            " в разных осях"))
        << Log();
}

using CalculixTube = CalculixChain<TubeTraction>;

// The end pulled by its frame's normal stress moves as CalculiX moves the
// same mesh (C3D20) under the same stress as a negative end pressure.
TEST_F(CalculixTube, TheEndFramePullMovesAsUnderCalculix)
{
    const double inner = kOuter - kWall;
    const double stress = kForce / (kPi * (kOuter * kOuter - inner * inner));
    for (const CGridNode* node : endNodes) {
        CNodeInitialStress* s = node->FindStressLoad(1);
        ASSERT_NE(nullptr, s);
        // Variant 1 becomes a plain normal stress of F / A, about 88.4 MPa, on every end node. The
        // other two variants keep their global records.
        s->values[0] = s->values[1] = 0.0;
        s->values[2] = stress;
        s->signFlag = 1;
    }
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements(0);
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());
    // ccx's C3D20 order in our natural coordinates; its face 2 is zeta = 1.
    static constexpr float kCcx[20][3] = {
        {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1},
        {-1, 1, 1},   {0, -1, -1}, {1, 0, -1}, {0, 1, -1},  {-1, 0, -1}, {0, -1, 1}, {1, 0, 1},
        {0, 1, 1},    {-1, 0, 1},  {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},  {-1, 1, 0}};
    std::ostringstream inp;
    inp.precision(12);
    inp << "*NODE, NSET=NALL\n";
    for (const CGridNode* node : model->nodes)
        inp << node->GetPosition() << ", " << node->coords.x << ", " << node->coords.y << ", " << node->coords.z << "\n";
    inp << "*ELEMENT, TYPE=C3D20, ELSET=EALL\n";
    // The surface loads are gathered apart while the elements are written, because *DLOAD belongs
    // inside the step, after the mesh, the material and the section.
    std::ostringstream loads;
    loads << "*DLOAD\n";
    for (const CBaseFE* e : model->elements) {
        inp << e->GetPosition();
        for (int c = 0; c < 20; ++c) {
            // The two programs order an element's nodes differently, so each CalculiX place is
            // matched to our node by its natural coordinates. Exact comparison works because they
            // are all -1, 0 or 1; a place with no match stays -1 and fails the test.
            int local = -1;
            for (int n = 0; n < 20; ++n)
                if (e->GetNodeNatural(n) == CVector3D(kCcx[c][0], kCcx[c][1], kCcx[c][2]))
                    local = n;
            ASSERT_GE(local, 0);
            // A CalculiX data line takes at most 16 entries. The element number and 15 nodes fill
            // the first one, and its closing comma continues the list on the next.
            inp << (c == 15 ? ",\n" : ", ") << e->GetNode(local)->GetPosition();
        }
        inp << "\n";
        // Selects the last element of every axial column: numbers 12, 24 and so on up to 192.
        // Pressure is positive towards the body, so the pull is written with a minus sign.
        if ((e->GetPosition() - 1) % kAxial == kAxial - 1)
            loads << e->GetPosition() << ", P2, " << -stress << "\n";
    }
    inp << "*BOUNDARY\n";
    for (const CGridNode* node : model->nodes)
        if (std::fabs(node->coords.z) < 1e-9)
            inp << node->GetPosition() << ", 1, 3\n";
    inp << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << kE << ", " << kNu << "\n";
    inp << "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n*STEP\n*STATIC\n" << loads.str();
    inp << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
    ASSERT_TRUE(RunCalculix(folder, "tube", inp.str()));
    std::ifstream in(folder / "tube.dat");
    std::string line;
    std::map<int, std::array<double, 3>> theirs;
    bool inTable = false;
    // Lines before the displacement heading are ignored, and after it only those that read as a
    // node number and three values are kept, which skips blank lines.
    while (std::getline(in, line)) {
        if (line.find("displacements") != std::string::npos) {
            inTable = true;
            continue;
        }
        std::istringstream fields(line);
        int n = 0;
        std::array<double, 3> u{};
        if (inTable && fields >> n >> u[0] >> u[1] >> u[2])
            theirs[n] = u;
    }
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), theirs.size());
    // The stretch of a uniform bar, 88.4e6 * 1.2 / 2e11, is about 5.3e-4. Both comparisons allow
    // 2% of it, which leaves room for the clamped end, where the section cannot contract.
    const double stretch = stress * kLength / kE;
    for (const CGridNode* node : endNodes) {
        const auto& u = theirs.at(node->GetPosition());
        // CalculiX results are keyed by the node number written to its input, ours are indexed by
        // the node's `serial`; the two must not be swapped.
        const TNodeRecord& r = ours[static_cast<std::size_t>(node->serial)];
        EXPECT_NEAR(u[2], r.v[2], 0.02 * stretch);
        EXPECT_NEAR(stretch, r.v[2], 0.02 * stretch);
    }
}

// End-frame records that name no frame are refused by their node, by both
// inputs, with the code of bad input.
TEST_F(TubeTraction, EndFrameRecordsWithoutAFrameAreRefusedByNode)
{
    struct TCase {
        const char* name;
        bool (*picks)(const CGridNode&);
        const char* message;
    };
    const TCase cases[] = {
        // One node inside the wall: no loaded face.
        {"no face",
         [](const CGridNode& n) {
             // This picks the single node at i = 1, j = 0, k = 12: radius 0.09, z = 0.6, on the
             // positive x axis. Its y is exactly zero because it comes from sin(0).
             return std::fabs(std::hypot(n.coords.x, n.coords.y) - (kOuter - kWall / 2.0)) < 1e-6 &&
                    std::fabs(n.coords.z - kLength / 2.0) < 1e-6 && n.coords.y == 0.0f && n.coords.x > 0.0f;
         },
         "не лежит на нагруженной грани"},
        // A band of the outer surface: its outward normals cancel.
        {"zero normal",
         [](const CGridNode& n) {
             // The limits lie between lattice planes and take z = 0.4 to 0.6, two full layers of
             // elements. The band closes round the tube, so each outward normal has an opposite
             // one.
             return std::fabs(std::hypot(n.coords.x, n.coords.y) - kOuter) < 1e-6 && n.coords.z > 0.39f &&
                    n.coords.z < 0.61f;
         },
         "нет нормали"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the end loads, and the values left by the previous case, to zero, so the picked
        // nodes carry the only nonzero stresses.
        for (CGridNode* node : model->nodes)
            if (node != nullptr)
                for (int v = 1; v <= 3; ++v)
                    if (CNodeInitialStress* s = node->FindStressLoad(v))
                        s->values[0] = s->values[1] = s->values[2] = 0.0;
        int picked = 0;
        for (CGridNode* node : model->nodes)
            if (node != nullptr && c.picks(*node)) {
                CNodeInitialStress* s = node->GetOrAddStressLoad(1);
                s->values[2] = 1.0e6;
                s->signFlag = 1;
                ++picked;
            }
        // A condition that matched no node would leave nothing to refuse, so an empty pick stops
        // the test here.
        ASSERT_GT(picked, 0);
        fs::remove(folder / "run.log");
        WriteTables();
        EXPECT_EQ(2, RunTableChain("veltor"));
        EXPECT_NE(std::string::npos, Log().find(c.message)) << Log();
        EXPECT_NE(std::string::npos, Log().find("STRESS в осях торца (узел ")) << Log();
        // The log is removed between the two runs so that each program has to report the message
        // itself.
        fs::remove(folder / "run.log");
        EXPECT_EQ(2, RunText());
        EXPECT_NE(std::string::npos, Log().find(c.message)) << Log();
        // Puts the picked records back to the global form, so the next case holds no end-frame
        // records but its own.
        for (CGridNode* node : model->nodes)
            if (node != nullptr && c.picks(*node))
                node->FindStressLoad(1)->signFlag = 0;
    }
}

} // namespace
