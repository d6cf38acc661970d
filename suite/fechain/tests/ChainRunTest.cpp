// A column of 8-node hexahedra in tension: the FE document's static run
// through the real chain (the program's thread, work files, result reads),
// and the chain's answers to bad inputs and to a stop request.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CalcThread.h"
#include "ChainFixture.h"
#include "RecordingMonitor.h"
#include "Show.h"
#include "ShowSE.h"
#include "SolverFolder.h"

namespace {
using namespace chain;

// E, nu and the forces exact at the tables' three digits.
constexpr float kE = 2.0e11f, kNu = 0.3f, kForce = 2.5e5f;
// Node numbers follow from this height: level k holds nodes 4k + 1 to 4k + 4, so three storeys
// give 16 nodes, with 13 to 16 on top.
constexpr int kStorey = 3;

// Counts matches that do not overlap, since each search starts past the end of the last match. The
// part must not be empty, or the search would never move on.
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The tables with the first node of the first element replaced.
std::string FirstNodeOfFirstElement(std::string tables, const std::string& number)
{
    // If the marker is missing, the inner find gives npos, the outer search from npos finds
    // nothing either, and the check below catches both cases.
    const std::size_t line = tables.find("\n1 ", tables.find("9908440"));
    // Skips the newline, the element number 1 and the space. When the line was not found this sum
    // wraps to a small index, which is harmless because the result is tested before it is used.
    const std::size_t node = line + 3;
    const std::size_t end = tables.find(' ', node);
    if (line == std::string::npos || end == std::string::npos)
        return {};
    // The text was taken by value, so the caller's tables stay intact. The new number may be
    // longer or shorter than the old one.
    return tables.replace(node, end - node, number);
}

// Fixture with a column whose exact answer is known by hand. The tests change its loads, supports
// or options and then write and run it, so node and element numbers set here are relied on
// throughout.
class Column : public ChainTest {
protected:
    // The base fixture goes first, because the model filled here belongs to it. Nodes come before
    // elements, which refer to them by number, and linking comes last.
    void SetUp() override
    {
        ChainTest::SetUp();
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddMaterial(kE, kNu);
        auto* type = new CElementType(8440, model);
        // Rule 222 gives 8 integration points an element, the count the stress file sizes are
        // checked against.
        type->SetOptions(222, 2, 0);
        model->AddElementType(type);
        // A unit square column, kStorey units high; sliding on its base.
        for (int k = 0; k <= kStorey; ++k)
            for (int c = 0; c < 4; ++c) {
                // The nodes must come out numbered from 1 in creation order: the supports below
                // and the element node formula both count on it.
                CGridNode* node = model->GetOrCreateNode(0);
                // Corners 0 to 3 run round the square: (0,0), (1,0), (1,1), (0,1).
                node->SetCoords(static_cast<float>(c == 1 || c == 2), static_cast<float>(c >= 2),
                                static_cast<float>(k));
                node->SetNodeType(three);
                if (k == 0)
                    Fix(node, {2});
                // Four equal quarters on a face of area 1 add up to kForce, so the axial stress is
                // uniform and equals 2.5e5.
                if (k == kStorey)
                    node->GetOrAddForces()->values[2] = kForce / 4.0f;
            }
        // Node 1 at the origin is held in x and y, and node 2 at (1,0) in y. That stops sliding
        // and turning about z, yet leaves the column free to contract sideways, which the expected
        // answer needs.
        Fix(model->GetNode(1), {0, 1});
        Fix(model->GetNode(2), {1});
        for (int k = 0; k < kStorey; ++k) {
            auto* e = new CIPFE_8_6;
            for (int n = 0; n < 8; ++n) {
                // The local node order is taken from the element itself through its natural
                // coordinates, so this loop does not assume one.
                const CVector3D p = e->GetNodeNatural(n);
                // Corner c of the square from the natural (x, y).
                const int c = p.y < 0 ? (p.x < 0 ? 0 : 1) : (p.x < 0 ? 3 : 2);
                // For example, in storey k = 1 the local node at natural (1, 1, 1) is corner 2 of
                // level 2: 4 * (1 + 1) + 2 + 1 = 11, the node at (1, 1, 2).
                e->nodeNumbers[static_cast<std::size_t>(n)] = 4 * (k + (p.z > 0 ? 1 : 0)) + c + 1;
            }
            e->SetElementType(type);
            e->SetMaterial(steel);
            model->AddElement(e);
        }
        // Linking needs all nodes and elements in place. Tests that change supports or loads
        // afterwards link again before they write the model. A failure here keeps the test body
        // from running.
        ASSERT_TRUE(model->LinkAndNumber());
    }
    // Every node's displacement in uniaxial tension.
    void ExpectTension(const std::vector<TNodeRecord>& u) const
    {
        // The loop below indexes u by node number, so a wrong count must end the check first. This
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(static_cast<std::size_t>(4 * (kStorey + 1)), u.size());
        // 2.5e5 / 2e11 = 1.25e-6, so the top rises by 3.75e-6 and the side at x = 1 moves in by
        // 3.75e-7.
        const double strain = kForce / kE;
        for (int n = 1; n <= static_cast<int>(u.size()); ++n) {
            const CVector3D& p = model->GetNode(n)->coords;
            const TNodeRecord& r = u[static_cast<std::size_t>(n - 1)];
            // The allowed error is a millionth of the top's displacement for z and of the strain
            // for x and y. It has to be absolute, as many expected values are zero.
            EXPECT_NEAR(strain * p.z, r.v[2], 1e-6 * strain * kStorey) << n;
            EXPECT_NEAR(-kNu * strain * p.x, r.v[0], 1e-6 * strain) << n;
            EXPECT_NEAR(-kNu * strain * p.y, r.v[1], 1e-6 * strain) << n;
        }
    }
};

TEST_F(Column, TheDocumentsStaticRunGoesThroughTheChainAndLoadsItsResults)
{
    TRecordingMonitor monitor;
    monitor.KeepRunning = true;
    for (int form : {0, 1}) {
        SCOPED_TRACE(form);
        // The monitor serves both passes, so without this the finish line logged by the first form
        // would also satisfy the second.
        monitor.Events.clear();
        doc.CalcOptions.outputForm = form;
        // With the old file gone, the displacements read below must come from this pass.
        fs::remove(stem + "_DISPL.001");
        TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
        // Execute is called directly and the logs are read straight after it, so the run has to be
        // over when it returns.
        thread.Execute();
        const std::vector<std::string> logs = monitor.Logs();
        ASSERT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs);
        // The document's default method, PARDISO, is done by MUMPS.
        if (form == 0) {
            EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "PARDISO нет в этой сборке PETSc: решает MUMPS"));
        }
        ExpectTension(ReadDisplacements());
        EXPECT_TRUE(doc.HasResults());
        EXPECT_TRUE(doc.ReadResultSteps());
        // After a finished run the intermediate files must be gone, whichever form was used.
        for (const char* work : {".dat", ".met", ".tbl5", "_displ.veltor", "_SBramdel.001"})
            EXPECT_FALSE(fs::exists(stem + work)) << work;
    }
}

// Order 3 as a text model gives it: solved, written and shown at the 18
// points of the rule 332 the elements expand it to, each holding F / A.
TEST_F(Column, AShortOrderIsSolvedAndShownAtTheRulesPoints)
{
    // This is the type added in SetUp, shared by all the elements, so one change reaches the whole
    // column.
    CElementType* type = model->GetElementType(1);
    type->SetOptions(3, 2, 0);
    // The count is already 18 (3 * 3 * 2) before any run, and it must still be 18 after the
    // elements have set up their point results.
    ASSERT_EQ(18, type->pointCount);
    TRecordingMonitor monitor;
    monitor.KeepRunning = true;
    TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
    thread.Execute();
    const std::vector<std::string> logs = monitor.Logs();
    ASSERT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs);
    ExpectTension(ReadDisplacements());
    for (CBaseFE* element : model->elements)
        element->InitPointResults(CVector3D(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(332, type->IN1);
    ASSERT_EQ(18, type->pointCount);
    // Three elements of 18 points with 9 floats each make 486 values for the single block of
    // results.
    EXPECT_EQ(static_cast<std::size_t>(kStorey * 18 * 9), ReadStressFile().size());

    // Declared outside the assertion because the macro runs its statement in a scope of its own,
    // and the object is needed further down.
    std::unique_ptr<CShow> show;
    ASSERT_NO_THROW(show = std::make_unique<CShow>(&doc));
    ASSERT_EQ(1u, show->GetList().size());
    CShowSE& se = *show->GetList()[0];
    const std::string name = doc.GetResultFileName("stress", 1);
    std::FILE* file = TSolverFolder(name).Open(name, "rb");
    ASSERT_NE(nullptr, file) << name;
    // The outcome is kept and tested after fclose: a failing ASSERT returns at once and would
    // leave the file open.
    const bool read = se.ReadElementResults(file, 0, 0);
    std::fclose(file);
    ASSERT_TRUE(read);
    float xi[64], eta[64], zeta[64], weight[64];
    for (const CShowFE* fe : se.elements) {
        ASSERT_NE(nullptr, fe);
        SCOPED_TRACE("element " + std::to_string(fe->element->GetPosition()));
        ASSERT_EQ(18, fe->pointCount);
        // The element's own points are the reference for the positions below. The four arrays have
        // room for 64 points, well over the 18 expected.
        ASSERT_EQ(18, fe->element->GetIntegrationPoints(xi, eta, zeta, weight));
        for (int p = 0; p < 18; ++p) {
            const CPointResult& r = fe->points[p];
            // Component 2 is the axial stress, 2.5e5 with an allowance of 2.5; the other five must
            // vanish within the same allowance.
            EXPECT_NEAR(kForce, r.tensor[2], 1e-5 * kForce) << p;
            for (int c : {0, 1, 3, 4, 5})
                EXPECT_NEAR(0.0, r.tensor[c], 1e-5 * kForce) << p << " " << c;
            // Comparing point by point also proves the order: a stress shown at the right set of
            // points but in another sequence would fail here.
            EXPECT_FLOAT_EQ(xi[p], r.position[0]) << p;
            EXPECT_FLOAT_EQ(eta[p], r.position[1]) << p;
            EXPECT_FLOAT_EQ(zeta[p], r.position[2]) << p;
        }
    }
}

TEST_F(Column, EachVariantTakesItsOwnTemperaturesAndFacePressures)
{
    // Variant 1: the column warmed by 100 degrees expands freely; variant 2:
    // a pressure on its top face squeezes it as the force did.
    const float alpha = 1.2e-5f, warming = 100.0f, pressure = 2.5e5f;
    model->GetMaterial(1)->SetProperty("ALPHA", alpha, 0.0f, 0.0f);
    // The nodal forces from SetUp would add to the new loads and spoil both closed-form answers.
    for (CGridNode* node : model->nodes)
        node->RemoveForces();
    for (int v = 0; v < 2; ++v)
        model->loadVariants.Append(new CGridLoadVariant);
    // The kind flags pick what each variant takes: entry 3 lets in the temperatures, entry 0 the
    // face pressures. Variants count from 1 here, while the result blocks read below count from 0.
    model->GetLoadVariant(1)->loadKinds[3] = 1;
    model->GetLoadVariant(2)->loadKinds[0] = 1;
    for (int e = 1; e <= kStorey; ++e)
        model->GetElement(e)->GetOrAddTemperature(1)[1] = warming;
    auto& top = static_cast<CIPFE&>(*model->GetElement(kStorey));
    // The minus sign turns the pressure into a pull of 2.5e5 on the unit area, the same resultant
    // as the removed forces, so the tension check applies to this variant unchanged.
    top.GetOrAddFacePressure(2, FaceAt(top, 2, 1.0f))->value = -pressure;
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    // 1000 is the exit code of a successful run; the smaller codes in the tests below stand for
    // failures.
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> warm = ReadDisplacements(0);
    ASSERT_EQ(static_cast<std::size_t>(4 * (kStorey + 1)), warm.size());
    // 1.2e-5 * 100 = 1.2e-3. The supports do not hinder the expansion, so each node moves by this
    // times its coordinate, up to 3.6e-3 at the top.
    const double free = alpha * warming;
    for (int n = 1; n <= static_cast<int>(warm.size()); ++n) {
        const CVector3D& p = model->GetNode(n)->coords;
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(free * p[d], warm[static_cast<std::size_t>(n - 1)].v[d], 1e-6 * free * kStorey) << n;
    }
    // A free expansion is free of stress: 8 points of 9 words an element.
    const std::vector<float> stress = ReadStressFile();
    // Two variants of 3 elements, 8 points and 9 words make 432 floats, the first 216 of them
    // belonging to variant 1.
    ASSERT_EQ(static_cast<std::size_t>(2 * kStorey * 8 * 9), stress.size());
    // Steps from point to point through variant 1's half and checks the last six words of each
    // nine. The allowance is 240, against the 2.4e8 that E times the free strain would give.
    for (std::size_t i = 0; i < stress.size() / 2; i += 9)
        for (int c = 3; c < 9; ++c)
            EXPECT_NEAR(0.0, stress[i + static_cast<std::size_t>(c)], 1e-6 * kE * free);
    // A negative pressure pulls the top face out: the column in tension.
    const std::vector<TNodeRecord> pulled = ReadDisplacements(1);
    ExpectTension(pulled);
    // An iterative solve forms both variants' loads before it lets the model
    // go, and lands on the same displacements.
    std::ofstream(stem + "_STAC.petscrc") << "-ksp_type cg\n-pc_type jacobi\n-ksp_rtol 1E-12\n";
    // The direct run's file has to go, or a solve that wrote nothing would be compared with
    // itself.
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("cg")) << Log();
    const std::vector<TNodeRecord> iterated[2] = {ReadDisplacements(0), ReadDisplacements(1)};
    const std::vector<TNodeRecord>* direct[2] = {&warm, &pulled};
    for (int v = 0; v < 2; ++v) {
        ASSERT_EQ(direct[v]->size(), iterated[v].size());
        for (std::size_t n = 0; n < iterated[v].size(); ++n)
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR((*direct[v])[n].v[d], iterated[v][n].v[d], 1e-6 * free * kStorey) << v << " " << n;
    }
}

// The document's heat run goes through the text model whatever the output
// form (the table chain computes statics only): the column held at 100
// degrees at its base and 0 at its top conducts linearly between them.
TEST_F(Column, TheDocumentsHeatRunTakesTheTextModelWhateverTheForm)
{
    // A conductivity must be given for a heat run, but its value does not matter here: in a
    // uniform column with fixed end temperatures it cancels out.
    static_cast<CMaterialIso*>(model->GetMaterial(1))->properties[CMaterialIso::CONDUCTION] = 50.0f;
    for (CGridNode* node : model->nodes) {
        node->RemoveForces();
        // The displacement supports must go, since in a heat run entry 0 of the constraints holds
        // a prescribed temperature. Levels in between get none and are solved for.
        node->RemoveConstraints();
        if (node->coords.z == 0.0f || node->coords.z == static_cast<float>(kStorey))
            node->GetOrAddConstraints()->values[0] = node->coords.z == 0.0f ? 100.0f : 0.0f;
    }
    ASSERT_TRUE(model->LinkAndNumber());
    doc.CalcOptions.kind = AnalysisThermal;
    doc.CalcOptions.outputForm = 0;
    TRecordingMonitor monitor;
    monitor.KeepRunning = true;
    TCalcThread thread(monitor, doc, std::string(KESTRUNE_FECHAIN_PROGRAMS) + "/");
    thread.Execute();
    const std::vector<std::string> logs = monitor.Logs();
    ASSERT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(logs);
    const std::vector<TNodeRecord> t = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(4 * (kStorey + 1)), t.size());
    // The temperature comes back in the first component of the node record: 100, 66.7, 33.3 and 0
    // going up the levels.
    for (int n = 1; n <= static_cast<int>(t.size()); ++n)
        EXPECT_NEAR(100.0 * (1.0 - model->GetNode(n)->coords.z / kStorey), t[static_cast<std::size_t>(n - 1)].v[0], 1e-4)
            << n;
}

// Under mpirun each rank keeps the elements of its slab of nodes; the loads
// on the others (a temperature, a face pressure) are theirs to apply.
TEST_F(Column, RanksUnderMpiGiveTheSerialAnswer)
{
    // The shell's lookup returns nonzero when the launcher is absent, and the test is then
    // skipped, not failed.
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "mpirun is not installed";
    const float alpha = 1.2e-5f, pressure = 2.5e5f;
    model->GetMaterial(1)->SetProperty("ALPHA", alpha, 0.0f, 0.0f);
    model->loadVariants.Append(new CGridLoadVariant);
    model->loadVariants.Append(new CGridLoadVariant);
    model->GetLoadVariant(1)->loadKinds[3] = 1;
    model->GetLoadVariant(2)->loadKinds[0] = 1;
    // A warming that grows up the column, a spring at the top, a pressure
    // on the top face, and the forces in every variant.
    for (int e = 1; e <= kStorey; ++e)
        model->GetElement(e)->GetOrAddTemperature(1)[1] = 40.0f * static_cast<float>(e);
    // Node 14 is the top corner at (1, 0, 3), and the spring acts on it in x.
    model->GetNode(4 * kStorey + 2)->GetOrAddStiffnesses()->values[0] = 1.0e9f;
    auto& top = static_cast<CIPFE&>(*model->GetElement(kStorey));
    top.GetOrAddFacePressure(2, FaceAt(top, 2, 1.0f))->value = pressure;
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> serial[2] = {ReadDisplacements(0), ReadDisplacements(1)};
    ASSERT_EQ(static_cast<std::size_t>(4 * (kStorey + 1)), serial[1].size());
    // The largest movement over both variants sets the scale for every comparison below, so
    // components that are close to zero are not held to a relative error of their own.
    double largest = 0.0;
    for (const std::vector<TNodeRecord>& block : serial)
        for (const TNodeRecord& r : block)
            for (float v : r.v)
                largest = std::max(largest, static_cast<double>(std::fabs(v)));
    // A zero scale would make the tolerance zero and the comparison meaningless.
    ASSERT_GT(largest, 0.0);
    struct Case {
        int ranks;
        const char* method;
        const char* options;
        const char* logged;
    };
    // PETSc's icc works within one process, so with two ranks the log must name gamg in its place.
    // With bjacobi each rank applies icc to its own block, and that choice stands.
    const Case cases[] = {
        {2, "veltor", "", "MUMPS"},
        {3, "veltor", "", "MUMPS"},
        {2, "cg", "-ksp_type cg\n-pc_type icc\n-ksp_rtol 1E-12\n", "gamg"},
        {3, "cg", "-ksp_type cg\n-pc_type bjacobi\n-sub_pc_type icc\n-ksp_rtol 1E-12\n", "bjacobi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ranks) + " " + c.method + " " + c.options);
        // The direct cases have no options, and a file left by an earlier case would otherwise
        // choose their solver.
        fs::remove(stem + "_STAC.petscrc");
        if (*c.options != '\0')
            std::ofstream(stem + "_STAC.petscrc") << c.options;
        fs::remove(folder / "run.log");
        fs::remove(stem + "_DISPL.001");
        // Open MPI refuses to start as root without the first flag, and the second lets it start
        // more ranks than the machine has slots.
        const std::string mpirun = std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                                   "--oversubscribe -np " + std::to_string(c.ranks);
        ASSERT_EQ(1000, RunTableChain(c.method, mpirun)) << Log();
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << Log();
        // The process count in the log shows that the ranks worked as one job; separate serial
        // copies would give the same displacements.
        EXPECT_NE(std::string::npos, Log().find("(процессов " + std::to_string(c.ranks) + ")")) << Log();
        for (int block = 0; block < 2; ++block) {
            const std::vector<TNodeRecord> u = ReadDisplacements(block);
            ASSERT_EQ(serial[block].size(), u.size());
            for (std::size_t n = 0; n < u.size(); ++n)
                for (int d = 0; d < 3; ++d)
                    EXPECT_NEAR(serial[block][n].v[d], u[n].v[d], 1e-7 * largest) << block << " " << n << " " << d;
        }
    }
    // A file that only another rank would find bad fails on every rank: the
    // first element, which the last rank leaves out, names a missing node.
    std::ifstream in(stem + ".dat", std::ios::binary);
    // The whole file is read into memory before the next statement truncates it. The extra
    // parentheses keep this from being parsed as a function declaration.
    const std::string tables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(stem + ".dat", std::ios::binary) << FirstNodeOfFirstElement(tables, "99");
    fs::remove(folder / "run.log");
    const std::string mpirun = std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") +
                               "--oversubscribe -np 3";
    // Gorrick is started alone on the files left by the last case, because Bramdel refuses the
    // same change itself, as the next test shows.
    EXPECT_EQ(2, Run("Gorrick", "-prjname \"" + stem + "\" -datname \"" + stem + ".met\" -feature 65 -method cg",
                     mpirun));
    EXPECT_NE(std::string::npos, Log().find("нет узла 99")) << Log();
}

TEST_F(Column, BadInputsEndWithALogLineAndTheirCode)
{
    WriteTables();
    const std::string q = "\"" + stem + "\"";
    const std::string dat = fs::exists(stem + ".dat") ? stem + ".dat" : "";
    std::ifstream in(dat, std::ios::binary);
    const std::string tables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Changes the first match in a copy of the good tables, so the cases do not build on each
    // other. It uses EXPECT because the fatal assertions cannot be used in a function that returns
    // a value.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = tables;
        const std::size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string tables;
        int code;
        const char* logged;
    };
    // The modulus 2e11 stands in the tables as .200E+12. Both replacements for it have the same
    // length, so the rest of the line keeps its columns. Text that cannot be read gives 2, while a
    // readable but impossible modulus gives 3.
    const Case cases[] = {
        {"cut short", tables.substr(0, tables.size() / 2), 2, "строка"},
        {"a node that is not there", FirstNodeOfFirstElement(tables, "99"), 2, "нет узла 99"},
        {"a number that is no number", with(".200E+12", ".2x0E+12"), 2, "не число"},
        {"no modulus", with(".200E+12", ".000E+00"), 3, "неверные E или NU"},
        {"a node number past the file", with("\n    5 ", "\n9000000 "), 2, "неверный номер узла"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "run.log");
        std::ofstream(stem + ".dat", std::ios::binary) << c.tables;
        EXPECT_EQ(c.code, Run("Bramdel", q + " \"" + stem + ".dat\" 65"));
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << Log();
    }
    fs::remove(folder / "run.log");
    // A named file that does not exist gives 2, as bad content does; a command line with arguments
    // left out gives 1.
    EXPECT_EQ(2, Run("Bramdel", q + " \"" + stem + ".none\" 65"));
    EXPECT_EQ(1, Run("Bramdel", q));
    EXPECT_EQ(1, Run("Gorrick", "-feature 65"));
    // Juniver works from the solution that Gorrick writes, and Gorrick has not completed a run in
    // this test.
    EXPECT_EQ(2, Run("Juniver", q + " \"" + stem + ".tbl5\" 65")) << "no solution yet";
    EXPECT_EQ(2, Run("Hollin", "-prjname " + q + " -datname \"" + stem + ".vlt\" -feature 8")) << "no model file";
    EXPECT_NE(std::string::npos, Log().find("нет текстовой модели")) << Log();
    EXPECT_EQ(1, Run("Hollin", "-prjname " + q + " -feature 8"));
    EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
}

TEST_F(Column, ZarmontRefusesWhatItDoesNotComputeAndMissingFiles)
{
    ASSERT_TRUE(model->WriteTextModel(stem + ".vlt"));
    std::ifstream in(stem + ".vlt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The loop below writes changed text to this same path, so the reader is closed first.
    in.close();
    const std::string args = " -datname \"" + stem + ".vlt\" -form text -prjname \"" + stem + "\" -feature 65 -mtxformat none";
    struct Case {
        const char* from;
        const char* to;
        int code;
        const char* logged;
    };
    // In the third case the declared number of equations disagrees with the zero equations
    // present; in the last, a temperature names a variant the model never declares.
    const Case cases[] = {
        // A heat problem needs the materials' thermal values.
        {"PROBLEM, ELASTIC", "PROBLEM, THERMAL", 2, "элемент 1: не задана теплопроводность материала"},
        // A plastic run needs the materials' stress-strain diagrams.
        {"PROBLEM, ELASTIC", "PROBLEM, PLASTIC", 3, "материал 1: нет диаграммы деформирования"},
        {"NUMOFF, CEQN, 0", "NUMOFF, CEQN, 2", 2, "кинематических уравнений 0 вместо 2"},
        {"NUMOFF, LOAD, 0", "NUMOFF, LOAD, 0\nTEMP,7,NODE,1,20", 3, "вариант нагрузки 7 не объявлен"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string changed = text;
        const std::size_t at = changed.find(c.from);
        // Without this check a keyword that had changed in the written model would let the case
        // run on unaltered text.
        ASSERT_NE(std::string::npos, at);
        changed.replace(at, std::strlen(c.from), c.to);
        std::ofstream(stem + ".vlt", std::ios::binary) << changed;
        fs::remove(folder / "run.log");
        EXPECT_EQ(c.code, Run("Zarmont", args));
        EXPECT_NE(std::string::npos, Log().find(c.logged)) << Log();
        EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
    }
    // The same arguments now point at a missing file, which gives 2; leaving the file arguments
    // out altogether gives 1.
    fs::remove(stem + ".vlt");
    EXPECT_EQ(2, Run("Zarmont", args));
    EXPECT_EQ(1, Run("Zarmont", " -feature 65"));
}

// The options file left from another run decides what PETSc runs; the log
// names that solver, and says when it is not the one the key asked for.
TEST_F(Column, TheLogNamesTheSolverPetscReallyRuns)
{
    WriteTables();
    struct Case {
        const char* method;
        const char* options; // "%s_STAC.petscrc", empty for none
        const char* logged;
        bool overridden;
    };
    // A run counts as overridden when the options swap a direct method for an iterative one, the
    // reverse, or one factorization for another. Choosing sor for the cg method leaves it
    // iterative, so no notice is due.
    const Case cases[] = {
        {"veltor", "", "Метод: прямой (разложение Холецкого CHOLMOD)", false},
        {"mumps", "", "Метод: прямой (MUMPS)", false},
        {"veltor", "-ksp_type cg\n-pc_type icc\n-ksp_rtol 1E-12\n", "Метод: итерационный (cg, icc)", true},
        {"mumps", "-pc_factor_mat_solver_type petsc\n", "Метод: прямой (разложение Холецкого PETSc)", true},
        {"cg", "-ksp_type cg\n-pc_type sor\n-ksp_rtol 1E-12\n", "Метод: итерационный (cg, sor)", false},
        {"cg", "-ksp_type preonly\n-pc_type cholesky\n-pc_factor_mat_solver_type mumps\n", "Метод: прямой (MUMPS)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.options);
        fs::remove(stem + "_STAC.petscrc");
        if (*c.options != '\0')
            std::ofstream(stem + "_STAC.petscrc") << c.options;
        fs::remove(folder / "run.log");
        fs::remove(stem + "_DISPL.001");
        ASSERT_EQ(1000, RunTableChain(c.method)) << Log();
        const std::string log = Log();
        // Including the line end makes the match cover the rest of the line, so extra text after
        // the solver's name would fail.
        EXPECT_NE(std::string::npos, log.find(std::string(c.logged) + "\r\n")) << log;
        EXPECT_EQ(1u, CountOf(log, "Метод: ")) << log;
        // Compares two truth values, so the notice must appear when the method was replaced and
        // must be absent when it was not.
        EXPECT_EQ(c.overridden, log.find(std::string("Параметры PETSc заменили метод ") + c.method) != std::string::npos)
            << log;
        // Whichever solver ran, the displacements must be those of the exact tension answer.
        ExpectTension(ReadDisplacements());
    }
}

TEST_F(Column, AModelThatIsNotHeldFailsInTheSolverAndWritesNoResults)
{
    // With no supports the column can move and turn as a rigid body, and nothing balances the
    // upward force, so the stiffness matrix is singular and no solution exists.
    for (CGridNode* node : model->nodes)
        node->RemoveConstraints();
    ASSERT_TRUE(model->LinkAndNumber());
    WriteTables();
    struct Case {
        const char* method;
        const char* options;
    };
    // Direct and iterative methods must end alike, with code 4 and the message about the supports.
    // An iteration may not blame its own accuracy for a model that is not held.
    for (const Case& c : {Case{"veltor", ""}, Case{"mumps", ""}, Case{"cg", ""},
                          Case{"cg", "-ksp_type cg\n-pc_type jacobi\n-ksp_rtol 1E-12\n"}}) {
        SCOPED_TRACE(std::string(c.method) + " " + c.options);
        fs::remove(stem + "_STAC.petscrc");
        if (*c.options != '\0')
            std::ofstream(stem + "_STAC.petscrc") << c.options;
        fs::remove(folder / "run.log");
        EXPECT_EQ(4, RunTableChain(c.method)) << Log();
        EXPECT_NE(std::string::npos, Log().find("матрица жёсткости вырождена (проверьте закрепления)")) << Log();
        EXPECT_EQ(std::string::npos, Log().find("итерационный метод не достиг точности")) << Log();
        EXPECT_FALSE(fs::exists(stem + "_displ.veltor"));
        EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
    }
}

// The number that follows a part of the log; -1 without one.
double NumberAfter(const std::string& log, const std::string& part)
{
    // Uses the first match. If the part is there but no number follows, strtod gives 0, which
    // stays distinct from the -1 for a missing part.
    const std::size_t at = log.find(part);
    return at == std::string::npos ? -1.0 : std::strtod(log.c_str() + at + part.size(), nullptr);
}

// An iteration stopped early by an absolute tolerance leaves the true residual
// far above the limit: the run goes on iterating from that point and lands on
// the direct method's displacements.
TEST_F(Column, AnIterationShortOfTheTrueResidualGoesOnToTheDirectAnswer)
{
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> direct = ReadDisplacements();
    // Any residual of this small model is below 1E30, so PETSc reports convergence at its first
    // check, before the solution is of any use.
    std::ofstream(stem + "_STAC.petscrc") << "-ksp_type cg\n-pc_type jacobi\n-ksp_rtol 1E-12\n-ksp_atol 1E30\n";
    fs::remove(folder / "run.log");
    fs::remove(stem + "_DISPL.001");
    ASSERT_EQ(1000, RunTableChain("cg")) << Log();
    const std::vector<TNodeRecord> iterated = ReadDisplacements();
    ASSERT_EQ(direct.size(), iterated.size());
    const double scale = kForce / kE * kStorey;
    for (std::size_t n = 0; n < direct.size(); ++n)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(direct[n].v[k], iterated[n].v[k], 1e-6 * scale) << n << " " << k;
    // The iterations of the passes that went on are counted.
    EXPECT_GT(NumberAfter(Log(), "итераций "), 0.0) << Log();
}

// Where the iteration cannot reach the limit, the message gives the residual
// reached and the limit, and does not send the user to the supports.
TEST_F(Column, AnIterationThatStaysShortSaysSoWithItsResidualAndLimit)
{
    WriteTables();
    const char* const options[] = {
        // The iteration cap ends the solve.
        "-ksp_type cg\n-pc_type jacobi\n-ksp_rtol 1E-12\n-ksp_max_it 2\n",
        // It converges at once on the absolute tolerance, and the cap ends
        // the pass that goes on.
        "-ksp_type cg\n-pc_type jacobi\n-ksp_rtol 1E-12\n-ksp_atol 1E30\n-ksp_max_it 2\n",
    };
    // Both texts must lead to the same report, whether the cap ends the first pass or the one that
    // continues it.
    for (const char* text : options) {
        SCOPED_TRACE(text);
        std::ofstream(stem + "_STAC.petscrc") << text;
        fs::remove(folder / "run.log");
        fs::remove(stem + "_DISPL.001");
        // A singular matrix ends with 4 as well, so the code alone does not tell the two apart;
        // the messages checked below do.
        EXPECT_EQ(4, RunTableChain("cg")) << Log();
        const std::string log = Log();
        const double residual = NumberAfter(log, "итерационный метод не достиг точности: невязка ");
        // The residual must lie above the limit of 1e-05 that the log prints. A missing message
        // gives -1 and fails here too.
        EXPECT_GT(residual, 1e-5) << log;
        EXPECT_LT(residual, 10.0) << log;
        EXPECT_NE(std::string::npos, log.find(" при допуске 1e-05")) << log;
        EXPECT_EQ(std::string::npos, log.find("вырождена")) << log;
        EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
    }
}

TEST_F(Column, ExitOnTheInputStopsTheProgramWith999)
{
    WriteTables();
    const std::string q = "\"" + stem + "\"";
    // Bramdel has to run first, since Gorrick starts from the files it prepares.
    ASSERT_EQ(1000, Run("Bramdel", q + " \"" + stem + ".dat\" 65"));
    const std::string gorrick = "-prjname " + q + " -datname \"" + stem + ".met\" -feature 65 -method veltor";
    // The pipe puts the word exit on the program's standard input, which is how a stop request
    // reaches it.
    EXPECT_EQ(999, Run("Gorrick", gorrick, "echo exit |"));
    EXPECT_NE(std::string::npos, Log().find("Расчет прерван")) << Log();
    EXPECT_FALSE(fs::exists(stem + "_displ.veltor"));
    // The same command without the pipe must now succeed on the same files, which shows that the
    // stopped run left its inputs usable. Juniver then turns the solution into the displacement
    // file.
    EXPECT_EQ(1000, Run("Gorrick", gorrick));
    EXPECT_EQ(1000, Run("Juniver", q + " \"" + stem + ".tbl5\" 65"));
    ExpectTension(ReadDisplacements());
}
} // namespace
