/*
 * Checks the text a document writes for the solver: the tables of one model, the tables of all
 * models with their assemblies, and the modal, method and PETSc option files. Where rows need real
 * data, BuildSmallModel fills a model, and the test compares the result with literal rows or a
 * stored file. Writers that take a path are read back with ReadAll; those that take a FILE* run
 * inside Written and stay in memory. The expected strings carry exact column widths, so changed
 * padding in a writer fails here just as a wrong number does. Errors the document reports go
 * through Record into the global Messages, which SetUp empties before a test starts.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BeamFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"
#include "NodeLoadSet.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk, so comparisons are byte for byte. A file that
// cannot be opened reads as an empty string, not as an error, which is why callers first assert
// that the writer succeeded.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a FILE* writer against a memory stream and returns what it wrote. An exception from the
// writer passes on to the caller after the stream and its buffer are released, so EXPECT_THROW can
// be put around a call.
std::string Written(const std::function<void(std::FILE*)>& write)
{
    char* data = nullptr;
    std::size_t size = 0;
    // The stream allocates the buffer and sets data and size itself; the buffer then belongs to
    // this function and has to be freed with free.
    std::FILE* stream = ::open_memstream(&data, &size);
    try {
        write(stream);
    } catch (...) {
        std::fclose(stream);
        std::free(data);
        throw;
    }
    // Closing comes before the copy: data and size are brought up to date only by a flush or a
    // close, so reading them earlier could miss the last rows.
    std::fclose(stream);
    // Built from pointer and length, so a zero byte in the output would not cut the text short.
    std::string text(data, size);
    std::free(data);
    return text;
}

// Record is a free function without an object to write to, so the messages it hears are kept in a
// global that all tests of the process share.
std::vector<std::string> Messages;
void Record(const char* text)
{
    Messages.emplace_back(text);
}

// Gives each test its own temporary folder and a fresh document whose messages are recorded.
class SolverTablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-tables-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        doc.PathStem = (folder / "m").string();
        // Without this, a message left by an earlier test would satisfy or spoil a check on
        // Messages.
        Messages.clear();
        doc.Message = Record;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Beams of types A, B, A over nodes 1-2-3 and 5 (slot 4 empty), a
    // material, a matrix superelement with one internal node, an external
    // node, loads of two variants and every node datum.
    CGridModel* BuildSmallModel()
    {
        CGridModel* model = doc.AddModel();
        auto* steel = new CMaterialIso;
        steel->properties[CMaterialIso::E] = 2.0e11f;
        steel->properties[CMaterialIso::NU] = 0.3f;
        model->AddMaterial(steel);
        model->AddNodeType(new CNodeType(model));
        auto* three = new CNodeType(model);
        // The second node type is the one node 5 gets below. Its 3 is why a row for node 5 has
        // three value columns, as the damper row of table 4.5 shows.
        three->digits[0] = 3;
        model->AddNodeType(three);
        auto* a = new CElementType(2220, model);
        auto* b = new CElementType(2221, model);
        model->AddElementType(a);
        model->AddElementType(b);
        // Number 4 is left out so that the writers meet a gap in the node numbering.
        for (int n : {1, 2, 3, 5}) {
            CGridNode* node = model->GetOrCreateNode(n);
            node->SetCoords(static_cast<float>(n), 0.0f, 0.0f);
            node->SetNodeType(model->GetNodeType(n == 5 ? 2 : 1));
        }
        // The middle beam has type 2221 and the outer two 2220, so elements of one type are not
        // neighbours and the writer cannot take the element order for the type order.
        const int ends[3][2] = {{1, 2}, {2, 3}, {3, 5}};
        CElementType* types[3] = {a, b, a};
        for (int i = 0; i < 3; ++i) {
            auto* beam = new CBeamFE;
            beam->nodeNumbers[0] = ends[i][0];
            beam->nodeNumbers[1] = ends[i][1];
            beam->SetElementType(types[i]);
            beam->SetMaterial(steel);
            model->AddElement(beam);
        }
        CGridNode* first = model->GetNode(1);
        // A constraint value of 0 is a real condition, a fixed degree of freedom, and not the
        // absence of one.
        first->GetOrAddConstraints()->values[0] = 0.0f;
        first->GetOrAddForces()->values[2] = -1000.0f;
        model->GetNode(5)->GetOrAddMasses()->values[0] = 2.5f;
        model->GetNode(3)->GetOrAddStiffnesses()->values[1] = 1.0e6f;

        auto* ref = new CSuperElementRef;
        ref->AddNode(2);
        ref->AddNode(3);
        ref->internalNodeCount = 1;
        model->superElementRefs.Append(ref);
        auto* external = new CExternalNode;
        external->nodeNumber = 5;
        model->externalNodes.Append(external);

        // Variant 1: gravity and a pressure; variant 2: temperatures and an
        // initial stress.
        auto* gravity = new CGridLoadVariant;
        gravity->weightKind = 2;
        gravity->loadKinds[0] = 1;
        gravity->acceleration = CVector3D(0.0f, 0.0f, -9.81f);
        model->loadVariants.Append(gravity);
        auto* thermal = new CGridLoadVariant;
        thermal->loadKinds[1] = 1;
        thermal->loadKinds[3] = 1;
        model->loadVariants.Append(thermal);
        model->GetElement(2)->GetOrAddFacePressure(1, 2)->value = 0.25f;
        model->GetElement(2)->GetOrAddTemperature(2)[1] = 80.0f;
        // The load set is told the variant's number, 2, while it is stored at index 1: numbers
        // count from one and list slots from zero.
        auto* loads = new CNodeLoadSet(model->GetNode(2), 2);
        loads->stress = new CNodeInitialStress(model->GetNode(2));
        loads->stress->values[0] = 1.5;
        loads->stress->values[2] = -2.0;
        model->GetNode(2)->loadSets.SetAt(1, loads);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a pointer. The call comes last, when elements, references and loads are all in place.
        EXPECT_TRUE(model->LinkAndNumber());
        return model;
    }

    fs::path folder;
    TGridDoc doc;
};

// Compares the whole file with a stored one, so any deliberate change of the table format needs
// SmallModel.tables to be changed with it.
TEST_F(SolverTablesTest, TheTableFileOfASmallModelIsTheHandCheckedOne)
{
    CGridModel* model = BuildSmallModel();
    const std::string path = (folder / "m.dat").string();
    ASSERT_TRUE(doc.WriteModelTables(path, model));
    const std::string golden = ReadAll(fs::path(KESTRUNE_TEST_DATA) / "SmallModel.tables");
    EXPECT_EQ(golden, ReadAll(path));
    // What the writer keeps in the model.
    EXPECT_EQ(5, model->NNP);
    // These members are checked after the writing because WriteModelTables sets them on the model
    // as it goes; they are not inputs of BuildSmallModel.
    EXPECT_EQ(3, model->NEL);
    EXPECT_EQ(10, model->renumberingMode);
    EXPECT_EQ(2, model->KWG);
    EXPECT_EQ(1, model->KPR);
    EXPECT_EQ(1, model->KDS);
    EXPECT_EQ(1, model->KTM);
}

// The text between a table's caption and the next table's.
std::string TableOf(const std::string& text, const std::string& table)
{
    // The space after the number ends the match: a search for 2.1 does not stop at the caption of
    // 2.13.
    const std::string head = "*------------------- ТАБЛИЦА " + table + " ";
    const std::size_t at = text.find(head);
    // A table that was not written gives an empty string, and the tests rely on that to show that
    // a table is absent.
    if (at == std::string::npos)
        return {};
    // The search starts behind the caption just found, or it would find that same caption again.
    // The last table has no successor and runs to the end of the text.
    const std::size_t next = text.find("*------------------- ТАБЛИЦА", at + head.size());
    return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// Writes the model twice, before and after the special data is added, so the four tables are shown
// to depend on that data and not to be there in every file.
TEST_F(SolverTablesTest, LinksWinklerFacesAndDampersGetTheirTables)
{
    CGridModel* model = BuildSmallModel();
    const std::string path = (folder / "m.dat").string();
    ASSERT_TRUE(doc.WriteModelTables(path, model));
    const std::string plain = ReadAll(path);
    for (const char* table : {"2.4", "2.6", "2.7", "4.5"})
        EXPECT_EQ("", TableOf(plain, table)) << table;

    // Element 2 with a rigid and an elastic link; side faces on elements 1
    // (both sides) and 3, an end face on element 2; a damper at node 5.
    CBaseFE* second = model->GetElement(2);
    // The list is created by hand here, so the element is also entered in linkedElements by hand
    // further down.
    second->linkList = new CElementAttachList(second);
    CElementLink* rigid = second->linkList->GetOrAddLink(1);
    rigid->flags = CElementLink::kRigid;
    rigid->firstOffset = CVector3D(0.5f, 0.0f, 0.0f);
    CElementLink* elastic = second->linkList->GetOrAddLink(2);
    elastic->flags = CElementLink::kElastic;
    elastic->dofMask = 111;
    model->linkedElements.Append(second);
    // Gives a face the values c, 2c and 3c, so a swapped column would show. With c = 4 they are 4,
    // 8 and 12, and the flag of 1 makes the last one come out as -.120E+02.
    const auto winkler = [](CBaseFE* element, std::int32_t key, float c, std::int32_t flag) {
        if (element->winklerList == nullptr)
            element->winklerList = new CElementAttachList(element);
        CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(key);
        face->values[0] = c;
        face->values[1] = 2 * c;
        face->values[2] = 3 * c;
        face->flag = flag;
    };
    winkler(model->GetElement(1), 1, 1.0f, 0);
    winkler(model->GetElement(1), 2, 2.0f, 0);
    winkler(model->GetElement(3), 1, 4.0f, 1);
    winkler(second, 4, 5.0f, 0);
    model->GetNode(5)->GetOrAddDampers()->values[0] = 7.5f;
    ASSERT_TRUE(doc.WriteModelTables(path, model));
    const std::string text = ReadAll(path);

    const std::string links = TableOf(text, "2.4");
    ASSERT_FALSE(links.empty());
    // The total, then -1 for each link; then the element's link rows.
    EXPECT_EQ(0u, links.find("*------------------- ТАБЛИЦА 2.4 ----------------------\n"
                             "* Поэлементное задание координат, жестких и упругих связей узлов\n"
                             "    2   -1   -1\n"));
    // The expected rows come from the list's own writer, so this checks that the table contains
    // them, not how a row is formatted.
    EXPECT_NE(std::string::npos, links.find(Written([&](std::FILE* f) { second->linkList->WriteSolverLines(f); })));

    // Element 1 has two side faces and element 3 has one, which agrees with the 3, 2 and 1 of the
    // count line. The face on element 2 is an end face and does not count here.
    const std::string sides = TableOf(text, "2.6");
    EXPECT_EQ(0u, sides.find("*------------------- ТАБЛИЦА 2.6 ----------------------\n"
                             "* Винклеровское основание по неторцевым граням и его аналоги\n"
                             "   3     2    1\n"));
    // Joined in element order into one string, so the rows of elements 1 and 3 must also follow
    // each other directly in the table.
    const std::string sideRows =
        Written([&](std::FILE* f) { model->GetElement(1)->winklerList->WriteSideFaceLines(f); }) +
        Written([&](std::FILE* f) { model->GetElement(3)->winklerList->WriteSideFaceLines(f); });
    EXPECT_NE(std::string::npos, sides.find(sideRows));
    EXPECT_NE(std::string::npos, sideRows.find("-.120E+02")); // the third value negated by the flag

    const std::string ends = TableOf(text, "2.7");
    // The cut looks for the next ruled line from position 10 on, since the table's own caption
    // starts with the same dashes and would otherwise end the text at once.
    EXPECT_EQ("*------------------- ТАБЛИЦА 2.7 ----------------------\n"
              "* Винклеровское основание по торцевым граням и его аналоги\n"
              "   1     1\n"
              "  .500E+01   .100E+02   .150E+02\n"
              "    2    2\n",
              ends.substr(0, ends.find("*----------------", 10)));

    // BuildSmallModel puts constraints, forces, stiffnesses and masses on one node each, and the
    // damper added above is the fifth kind, so all five counts are 1.
    EXPECT_NE(std::string::npos, text.find("    1     1     1     1     1\n")); // KB KF KST KMS KVS
    // Node 5 has three degrees of freedom.
    EXPECT_NE(std::string::npos, text.find("*\tСосредоточенные демпферы (ТАБЛИЦА 4.5)\n*NCOM   NB\n    3    1\n"
                                           "   5  .750E+01  .000E+00  .000E+00\n*-----"))
        << TableOf(text, "4");
}

// The block writers take the variant as an index from zero, while the GetOrAdd calls take its
// number from one: number 1 here is index 0 there.
TEST_F(SolverTablesTest, LoadBlocksFollowTheirVariantAndFace)
{
    CGridModel* model = BuildSmallModel();
    // No variant, no block at all.
    EXPECT_EQ("", Written([&](std::FILE* f) { model->WriteFacePressureBlock(f, -1); }));
    EXPECT_EQ("", Written([&](std::FILE* f) { model->WriteTemperatureBlock(f, -1); }));
    EXPECT_EQ("", Written([&](std::FILE* f) { model->WriteNodeStressBlock(f, -1); }));
    // Faces 1 and 2 are signed; a solid's face goes as its number.
    model->GetElement(1)->GetOrAddFacePressure(1, 1)->value = 0.5f;
    model->GetElement(3)->GetOrAddFacePressure(1, 4)->value = 2.0f;
    // Each pressure gives a line with its value and face, then a line with the element's number.
    // Face 1 of element 1 becomes -1, face 2 of element 2 becomes 1, and face 4 of element 3 stays
    // 4. The 0.25 of element 2 comes from BuildSmallModel.
    EXPECT_EQ("    0     3\n"
              "    1        0.5         -1\n    1\n"
              "    1       0.25          1\n    2\n"
              "    1          2          4\n    3\n",
              Written([&](std::FILE* f) { model->WriteFacePressureBlock(f, 0); }));
    // Node temperatures only where no element of the variant has one.
    CGridNode* node = model->GetNode(3);
    auto* loads = new CNodeLoadSet(node, 1);
    loads->temperature = new CNodeTemperature(node);
    loads->temperature->value = 35.0;
    node->loadSets.SetAt(0, loads);
    EXPECT_EQ("    0     1\n    1         35\n    3\n",
              Written([&](std::FILE* f) { model->WriteTemperatureBlock(f, 0); }));
    // One element temperature in the variant is enough to drop the 35 of node 3 from the block:
    // the next text holds the 10 of element 1 alone.
    model->GetElement(1)->GetOrAddTemperature(1)[0] = 10.0f;
    EXPECT_EQ("    0     1\n    1          0         10\n    1\n",
              Written([&](std::FILE* f) { model->WriteTemperatureBlock(f, 0); }));
    // Initial stresses: none is the empty block; a node's carries its code.
    EXPECT_EQ("         0         0\n", Written([&](std::FILE* f) { model->WriteNodeStressBlock(f, 0); }));
    CGridNode* stressed = model->GetNode(5);
    auto* stressLoads = new CNodeLoadSet(stressed, 1);
    stressLoads->stress = new CNodeInitialStress(stressed);
    stressLoads->stress->values[0] = 1.5;
    stressLoads->stress->values[1] = -2.0;
    stressLoads->stress->values[2] = 0.125;
    stressLoads->stress->SetCode(-20);
    stressed->loadSets.SetAt(0, stressLoads);
    // The row holds the three values and the code -20 given to SetCode; the node number 5 follows
    // on its own line.
    EXPECT_EQ("    0     1\n    1          1.5           -2        0.125  -20    1\n   5\n",
              Written([&](std::FILE* f) { model->WriteNodeStressBlock(f, 0); }));
}

// Uses the same model as the other tests, loads included, so what is missing from the file is left
// out because of the analysis kind and not for want of data.
TEST_F(SolverTablesTest, TheThermalKindTakesNoLoadsAndOneVariant)
{
    CGridModel* model = BuildSmallModel();
    doc.CalcOptions.kind = AnalysisThermal;
    const std::string path = (folder / "t.dat").string();
    ASSERT_TRUE(doc.WriteModelTables(path, model));
    const std::string text = ReadAll(path);
    // The sixth number is NFVAR: it is 1 although the model holds two load variants.
    EXPECT_NE(std::string::npos, text.find("    1    0    1    0    0    1    0"));
    EXPECT_NE(std::string::npos, text.find("*---|-----|-----|-----|-----|\n    0     0     0     0     0\n*---"));
    EXPECT_EQ(std::string::npos, text.find("3.1)"));
    EXPECT_EQ(0, model->KWG);
}

// Needs nodes and a reference but no elements, and calls the table writer without LinkAndNumber.
TEST_F(SolverTablesTest, AReferenceListWrapsAtSixteenAndCountsItsInternalNodes)
{
    CGridModel* model = doc.AddModel();
    const auto write = [&] { return Written([&](std::FILE* f) { model->WriteSolverTables(f, 0); }); };
    auto* ref = new CSuperElementRef;
    for (int n = 1; n <= 16; ++n) {
        model->GetOrCreateNode(n);
        ref->AddNode(n);
    }
    model->superElementRefs.Append(ref);
    std::string text = write();
    std::string line;
    // Builds the expected line with every number right-aligned in five columns: four blanks before
    // one digit, three before two.
    for (int n = 1; n <= 16; ++n)
        line += (n < 10 ? "    " : "   ") + std::to_string(n);
    EXPECT_NE(std::string::npos, text.find("   1   16   -1   11    0\n" + line + "\n*----"));
    // Four internal nodes: the first and the negated last, two entries.
    ref->internalNodeCount = 4;
    text = write();
    // The entry count grows from 16 to 18, not 20: internal nodes 17 to 20 are given as the pair
    // 17 and -20. These two no longer fit the line of sixteen and go to the next one.
    EXPECT_NE(std::string::npos, text.find("   1   18   -1   11    0\n" + line + "\n   17  -20\n"));
    // The writer counts the internal nodes in: 16 listed nodes and 4 internal ones make 20.
    EXPECT_EQ(20, model->NNP);
    EXPECT_NE(std::string::npos, text.find("    4   17    1\n"));
}

// The model has one material and gets two sections. A model without sections is accepted, as the
// other tests show, so the mismatch starts only once sections exist.
TEST_F(SolverTablesTest, SectionsMustMatchTheMaterialsAndTheFailureIsReported)
{
    CGridModel* model = BuildSmallModel();
    model->AddSection(new CGridSection(CGridSection::kShell));
    model->AddSection(new CGridSection(CGridSection::kShell));
    // The inner writer throws, while WriteModelTables turns the same failure into a false result
    // and a message through doc.Message.
    EXPECT_THROW(Written([&](std::FILE* f) { model->WriteSolverTables(f, 0); }), CTextError);
    EXPECT_FALSE(doc.WriteModelTables((folder / "s.dat").string(), model));
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ("Для старых дат-файлов должно совпадать", Messages.back());
}

// The tables carry every equation whole: the count, then per equation its
// term count and constant and a line per term, every float to nine digits.
TEST_F(SolverTablesTest, ConstraintEquationsAreWrittenWholeBeforeTheNodeGroups)
{
    // The first equation ties degree of freedom 1 of nodes 1 and 3 with factors 1 and -1; the
    // second has a single term and a constant of 0.25.
    CGridModel* model = BuildSmallModel();
    CConstraintEq* first = model->AddConstraintEquation(0.0f);
    first->AddTerm(model->GetNode(1), 1, 1.0f, 0.0f);
    first->AddTerm(model->GetNode(3), 1, -1.0f, 0.0f);
    CConstraintEq* second = model->AddConstraintEquation(0.25f);
    second->AddTerm(model->GetNode(5), 6, 0.1f, 0.0f);
    ASSERT_TRUE(doc.WriteModelTables((folder / "c.dat").string(), model));
    EXPECT_TRUE(Messages.empty());
    const std::string text = Written([&](std::FILE* f) { model->WriteSolverTables(f, 0); });
    const std::size_t table = text.find("ТАБЛИЦА 2.13");
    ASSERT_NE(std::string::npos, table);
    // The equation count stands alone on its line, so the first line that is just 2 after the
    // caption is where the rows begin.
    const std::size_t rows = text.find("\n2\n", table);
    ASSERT_NE(std::string::npos, rows);
    // 43 is the length of the expected text and has to change with it. The float 0.1 shows as
    // 0.100000001 because nine significant digits are what it takes to get a float back exactly.
    EXPECT_EQ(0u, text.compare(rows, 43, "\n2\n2 0\n1 1 1\n3 1 -1\n1 0.25\n5 6 0.100000001\n"));
    // Table 2.13 stands before 2.12 in the file, against the order of their numbers.
    EXPECT_LT(table, text.find("ТАБЛИЦА 2.12"));
}

TEST_F(SolverTablesTest, TheAllModelsFileCarriesEverySuperelementAndAssembly)
{
    // No model: the head alone, no variants and no dampers.
    EXPECT_EQ("* \n*  NPR  KY1  KY2  KDYN KWR NFVAR NITER KVIS KFOR NLIM KSH     SHIFT\n"
              "*---|----|----|----|----|----|----|----|----|----|----|---------|\n"
              "    1    0    1    0    0    0    1    0    0    0    0         0\nВЕЛТОР'2024\n",
              Written([&](std::FILE* f) { doc.WriteAllTables(f); }));
    BuildSmallModel();
    CGridModel* second = doc.AddModel();
    // The only damper of the document sits in the second model, yet it turns KVIS to 1 in the
    // common head, next to the 2 variants that come from the first model.
    second->GetOrCreateNode(1)->GetOrAddDampers()->values[0] = 1.0f;
    second->LinkAndNumber();
    auto* assembly = new CSuperElementAssembly(&doc);
    auto* member = new CAssemblyMember;
    member->modelNumber = 1;
    member->connections = {7};
    assembly->members.Append(member);
    doc.Assemblies.Append(assembly);
    const std::string text = Written([&](std::FILE* f) { EXPECT_TRUE(doc.WriteAllTables(f)); });
    EXPECT_NE(std::string::npos, text.find("    1    0    1    0    0    2    1    1    0    0    0         0\n"));
    // The S line tells the two kinds of block apart: 0 follows a superelement and 1 an assembly.
    EXPECT_NE(std::string::npos, text.find("*   Суперэлемент №1\nS   0\n"));
    EXPECT_NE(std::string::npos, text.find("*   Суперэлемент №2\nS   0\n"));
    EXPECT_NE(std::string::npos, text.find("*   Сборка №1\nS   1\n*   NNP   NEL  NDIP\n*----|-----|-----|\n"
                                           "     0     0     0     0     0\n    1    1    7\n"));
}

// The expected texts are whole files, so an option that should not be there fails as well. Writing
// to the same path again replaces the earlier content.
TEST_F(SolverTablesTest, MethodAndPetscFilesFollowTheSolverCode)
{
    const std::string petsc = (folder / "p.petscrc").string();
    const std::string method = (folder / "m.met").string();
    doc.CalcOptions.solver = 100;
    doc.CalcOptions.preconditioner = 1;
    doc.CalcOptions.tolerance = 1e-6f;
    doc.CalcOptions.iterationLimit = 500;
    ASSERT_TRUE(doc.WritePetscOptions(petsc));
    EXPECT_EQ("-ksp_type cg\n-pc_type icc\n-ksp_max_it 500\n-ksp_rtol 1E-06\n", ReadAll(petsc));
    doc.CalcOptions.kind = AnalysisMatrix;
    ASSERT_TRUE(doc.WriteMethodFile(method));
    EXPECT_EQ("1 1 1E-06 500 0 1\n", ReadAll(method));
    // Solver code 1 is a direct solution: preonly applies the factorization once, so the iteration
    // limit and tolerance still set in CalcOptions are not written, and the preconditioner choice
    // of 1 has no effect.
    doc.CalcOptions.solver = 1;
    ASSERT_TRUE(doc.WritePetscOptions(petsc));
    EXPECT_EQ("-ksp_type preonly\n-pc_type cholesky\n-pc_factor_mat_solver_package mumps\n", ReadAll(petsc));
    // Every writer says when its file cannot be made.
    const std::string nowhere = (folder / "none" / "x").string();
    CGridModel* model = doc.AddModel();
    EXPECT_FALSE(doc.WritePetscOptions(nowhere));
    EXPECT_FALSE(doc.WriteMethodFile(nowhere));
    EXPECT_FALSE(doc.WriteModalTables(nowhere));
    EXPECT_FALSE(doc.WriteModelTables(nowhere, model));
    EXPECT_FALSE(doc.WriteModelTables((folder / "null.dat").string(), nullptr));
}

// The end both modal files share. The 50 under FREQ2 is the RangeFre[1] that the test sets, so the
// two have to be changed together.
const char* const ModalTail = "*  NIL  NVEC   NMAX  EPS          FREQ1     FREQ2 KNORM\n"
                              "*---|-----|-----|-----|-------------|---------|-----|\n"
                              " 1000     1     0     1E-05         0        50     0\n";

TEST_F(SolverTablesTest, TheModalFileWithAndWithoutCms)
{
    const std::string path = (folder / "f.met").string();
    CFormOptions& o = doc.FormOptions;
    o.RangeFre[1] = 50.0f;
    ASSERT_TRUE(doc.WriteModalTables(path));
    const std::string head = "*------------------- ТАБЛИЦА 1 ----------------------------------------\n"
                             "*  NPR  KY1  KY2  KDYN KWR NFVAR NITER KVIS KFOR NLIM KSH     SHIFT\n"
                             "*---|----|----|----|----|----|----|----|----|----|----|---------|\n";
    const std::string table6 = "*------------------- ТАБЛИЦА 6 ----------------------------------------\n"
                               "* KMET  NITER  NBLOK KSOL  KPREC KADDM\n*---|-----|-----|-----|-----|-----|\n"
                               "    2     2    10     0     0     0\n*  CMS (0 - Нет, 1 - Да)\n*---|\n";
    // With CMS off, its flag line is 0 and the tail follows at once, without the table of CMS
    // parameters.
    EXPECT_EQ(head + "    1    6    0    0    0    1    0    0    0    0    0         0\n" + table6 + "    0\n" +
                  ModalTail,
              ReadAll(path));

    // Through the reference these settings go into the document, and the next file shows them:
    // SHIFT as 1.5 with KSH at 2, and CFIX, MCMS and CRB as 12, 2 and 6 in the CMS row.
    o.SHIFT = 1.5f;
    o.MCMS = 2;
    o.CFIX = 12;
    o.CRB = 6;
    CGridModel* model = doc.AddModel();
    // The supported node is what the last count of the CMS part reports: one node with a kinematic
    // condition.
    model->GetOrCreateNode(1)->GetOrAddSupports()->values[0] = 0.0f;
    model->LinkAndNumber();
    ASSERT_TRUE(doc.WriteModalTables(path));
    const std::string text = ReadAll(path);
    EXPECT_EQ(0u, text.find(head + "    1    6    0    0    0    1    0    0    0    0    2       1.5\n" + table6 +
                            "    1\n* СFIX - количество фиксированных степеней свободы\n"));
    EXPECT_NE(std::string::npos,
              text.find("* TOLERRB - близость частот к нулю\n"
                        "* СFIX  СFREE  MCMS  FRMT  MET      SCLK      SCLM      SCLF  DEFRB  CRB     TOLERRB\n"
                        "*---|-----|-----|-----|-----|---------|---------|---------|-----|-----|---------|\n"
                        "   12     0     2     0     1         1         1         1     0     6      0.01\n"
                        "* Кинематические граничные условия для ограничения движения твёрдого тела\n"
                        "    1\n"));
    EXPECT_NE(std::string::npos, text.find(std::string(" ") + o.GetName() + "\n" + ModalTail));
}
} // namespace
