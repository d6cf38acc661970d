/*
 * Checks the files a document exchanges with its solver: the option and method texts, the text
 * model, the deletion of work files and the reading of a result index. The fixture gives each of
 * its tests a fresh temporary folder and a document whose PathStem points into it. A test sets
 * CalcOptions, calls one writer and compares the text read back with ReadAll. The deletion and
 * result tests instead put files beside the stem and look at what remains or is accepted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cp1251Assert.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"
#include "SolverWorkFiles.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing output shows up as a text
// mismatch. Binary mode keeps the line ends as written.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SolverFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kestrune-femodel-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        // A prefix without extension: names are made by appending to it, such as ".dat" or
        // "_res.001".
        doc.PathStem = (folder / "m").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // A model of the document with n hexahedra.
    CGridModel* AddModel(int elements)
    {
        auto* model = new CGridModel(&doc);
        for (int i = 0; i < elements; ++i)
            model->AddElement(new CIPFE_8_6);
        doc.AddModel(model);
        return model;
    }

    fs::path folder;
    TGridDoc doc;
};

TEST(SolverMethodKeys, TheTableGivesEachIndexItsKey)
{
    EXPECT_STREQ("veltor", SolverMethodName(0));
    EXPECT_STREQ("mumps", SolverMethodName(1));
    EXPECT_STREQ("pardiso", SolverMethodName(2));
    // The iterative method sits at 100, apart from the direct ones at 0 to 2, so 3 falls into the
    // gap and 101 past cg.
    EXPECT_STREQ("cg", SolverMethodName(100));
    // No index outside the table reaches a command line as a null text.
    EXPECT_STREQ("", SolverMethodName(3));
    EXPECT_STREQ("", SolverMethodName(101));
    EXPECT_FALSE(IsIterativeSolverMethod(2));
    EXPECT_TRUE(IsIterativeSolverMethod(100));
    EXPECT_STREQ("icc", GetPreconditionerName(1));
    EXPECT_STREQ("hb", GetMatrixFormatName(4));
    EXPECT_STREQ("", GetMatrixFormatName(5));
    EXPECT_TEXT_EQ("Метод Хинтца смешанной границы", GetCmsMethodCaption(4));
}

TEST_F(SolverFilesTest, PetscOptionsFollowTheMethodKind)
{
    const std::string path = (folder / "o.petscrc").string();
    doc.CalcOptions.solver = 100;
    doc.CalcOptions.preconditioner = 1;
    doc.CalcOptions.iterationLimit = 250;
    doc.CalcOptions.tolerance = 1e-7f;
    doc.WritePetscOptions(path);
    EXPECT_EQ("-ksp_type cg\n-pc_type icc\n-ksp_max_it 250\n-ksp_rtol 1E-07\n", ReadAll(path));
    // The preconditioner, limit and tolerance set above stay in place, yet a direct method writes
    // none of them: preonly applies the factorisation once. The exact match also shows that the
    // second write replaces the first text.
    doc.CalcOptions.solver = 1;
    doc.WritePetscOptions(path);
    EXPECT_EQ("-ksp_type preonly\n-pc_type cholesky\n-pc_factor_mat_solver_package mumps\n", ReadAll(path));
    // A file that cannot be made is passed over.
    doc.WritePetscOptions((folder / "none" / "o.petscrc").string());
    EXPECT_FALSE(fs::exists(folder / "none"));
}

TEST_F(SolverFilesTest, TheMethodFileIsOneLineOfSixFields)
{
    struct Case {
        std::int32_t method, preconditioner, maxIt, format, kind;
        float rtol;
        const char* line;
    };
    // The first field is 0 for method 0 and 1 for the other methods here, and preconditioner 2 is
    // written as 1. The last field is 1 for kind 1 only. So method 1, preconditioner 2, tolerance
    // 2.5, limit 7, format 4 and kind 5 give "1 1 2.5 7 4 0".
    const Case cases[] = {
        {0, 0, 1000, 0, 0, 1e-5f, "0 0 1E-05 1000 0 0\n"},
        {2, 1, 1000, 3, 1, 1e-5f, "1 1 1E-05 1000 3 1\n"},
        {100, 0, 50, 2, 4, 0.001f, "1 0 0.001 50 2 0\n"},
        {1, 2, 7, 4, 5, 2.5f, "1 1 2.5 7 4 0\n"},
    };
    const std::string path = (folder / "m.met").string();
    for (const Case& c : cases) {
        doc.CalcOptions.solver = c.method;
        doc.CalcOptions.preconditioner = c.preconditioner;
        doc.CalcOptions.iterationLimit = c.maxIt;
        doc.CalcOptions.matrixFormat = c.format;
        doc.CalcOptions.kind = c.kind;
        doc.CalcOptions.tolerance = c.rtol;
        doc.WriteMethodFile(path);
        EXPECT_EQ(c.line, ReadAll(path)) << c.method << " " << c.kind;
    }
}

TEST_F(SolverFilesTest, TheTextModelStatesTheProblemOfTheKindAndStage)
{
    struct Case {
        std::int32_t kind, stage;
        const char* problem;
    };
    // Kind 6 is the one tried at two stages: stage 1 is PLASTIC, stage 3 ELASTIC.
    const Case cases[] = {
        {0, 0, "ELASTIC"}, {1, 0, "ELASTIC"}, {2, 0, "THERMAL"}, {4, 0, "EPS"},     {5, 0, "PLASTIC"},
        {6, 1, "PLASTIC"}, {6, 3, "ELASTIC"}, {7, 0, "PLASTIC"}, {8, 0, "MDA"},     {9, 0, "ELASTIC"},
        {10, 0, "ELASTIC"},
    };
    CGridModel* model = AddModel(2);
    const std::string path = (folder / "m.vlt").string();
    for (const Case& c : cases) {
        doc.CalcOptions.kind = c.kind;
        doc.AutofrettageStage = c.stage;
        ASSERT_TRUE(doc.WriteTextModel(path));
        // The 10 is the nine characters of "PROBLEM, " plus the line end, so a longer problem word
        // would not pass as its own beginning.
        EXPECT_EQ(std::string("PROBLEM, ") + c.problem + "\n", ReadAll(path).substr(0, 10 + std::strlen(c.problem)))
            << c.kind << " " << c.stage;
    }
    model->InitialStrainFile = "/x/m_pstrain.001";
    ASSERT_TRUE(model->WriteTextModel(path));
    const std::string text = ReadAll(path);
    EXPECT_NE(std::string::npos, text.find("\nINITSTRAIN,FILENAME,\"/x/m_pstrain.001\"\n"));
    EXPECT_NE(std::string::npos, text.find("\nEBLOCK,2,2\n"));
    // Without a name on the model the second autofrettage pass names the
    // strains of the document's first.
    model->InitialStrainFile.clear();
    // The kind is still 10 from the last case, so the strain line does not depend on kind 6.
    doc.AutofrettageStage = 2;
    ASSERT_TRUE(model->WriteTextModel(path));
    EXPECT_NE(std::string::npos, ReadAll(path).find("\nINITSTRAIN,FILENAME,\"" + doc.PathStem + "_pstrain.001\"\n"));
    EXPECT_FALSE(model->WriteTextModel((folder / "none" / "m.vlt").string()));
    TGridDoc empty;
    EXPECT_FALSE(empty.WriteTextModel(path));
}

TEST_F(SolverFilesTest, WorkFilesGoAndOtherFilesStay)
{
    const std::string stem = doc.PathStem;
    for (const char* variant : VariantSuffixes)
        for (const char* suffix : VariantWorkFileSuffixes)
            std::ofstream(stem + variant + suffix) << "x";
    std::ofstream(stem + ".vlt") << "x";
    std::ofstream(stem + "_res.001") << "x";
    // Throws if the file is absent, so the two suffix tables must together yield ".dat" right
    // after the stem.
    fs::permissions(stem + ".dat", fs::perms::owner_read);

    DeleteWorkFiles(stem);
    EXPECT_FALSE(fs::exists(stem + ".dat")); // read-only too
    EXPECT_FALSE(fs::exists(stem + "_squendal.all"));
    // These two go only with DeleteVariantWorkFiles below.
    EXPECT_TRUE(fs::exists(stem + "_displ.001"));
    EXPECT_TRUE(fs::exists(stem + "_ss.dat"));

    DeleteVariantWorkFiles(stem);
    for (const char* variant : VariantSuffixes)
        for (const char* suffix : VariantWorkFileSuffixes)
            EXPECT_FALSE(fs::exists(stem + variant + suffix)) << variant << suffix;
    EXPECT_TRUE(fs::exists(stem + ".vlt"));
    EXPECT_TRUE(fs::exists(stem + "_res.001"));
}

TEST_F(SolverFilesTest, ResultsAreReadOnlyFromAWholeIndex)
{
    EXPECT_FALSE(doc.ReadResultSteps());
    // Four bytes, the length of a single index word, are too short to count as an index.
    std::ofstream(doc.PathStem + "_res.001") << "abcd";
    EXPECT_FALSE(doc.ReadResultSteps());
    const std::int32_t index[8] = {202505, 0, 0, 0, 1, 1, 1, 0};
    // The temporary stream closes at the end of this statement, so all 32 bytes are on disk before
    // the read.
    std::ofstream(doc.PathStem + "_res.001", std::ios::binary)
        .write(reinterpret_cast<const char*>(index), sizeof index);
    EXPECT_TRUE(doc.ReadResultSteps());
}

} // namespace
