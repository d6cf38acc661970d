#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "GridDoc.h"
#include "ModelBodyFixture.h"
#include "ProgressCallback.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DocumentFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-griddoc-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        path = (folder / "doc.bin").string();
    }
    void TearDown() override
    {
        ProgressCallback = nullptr;
        fs::remove_all(folder);
    }

    fs::path folder;
    std::string path;
};

TEST_F(DocumentFileTest, SaveAndResumeGiveTheSameDocumentBack)
{
    TGridDoc saved;
    BuildModelWithEveryRecord(*saved.AddModel());
    saved.AddModel()->GetOrCreateNode(4)->SetCoords(1.0f, 2.0f, 3.0f);
    saved.CalcOptions.kind = AnalysisModal;
    saved.CalcOptions.tolerance = 1e-8f;
    saved.FormOptions.MCMS = 3;
    saved.DynOptions.NStep = 7;
    saved.SeismOptions.SetFormCount(2);
    saved.AlignmentFlag = 0;
    std::string error;
    ASSERT_TRUE(saved.SaveModelFile(path, &error)) << error;
    EXPECT_EQ(202411, saved.FileVersion);

    TGridDoc resumed;
    ASSERT_TRUE(resumed.LoadModelFile(path, &error)) << error;
    ASSERT_EQ(2, resumed.GetModelCount());
    EXPECT_EQ(resumed.GetModel(0), resumed.GetActiveModel());
    EXPECT_EQ(AnalysisModal, resumed.CalcOptions.kind);
    EXPECT_FLOAT_EQ(1e-8f, resumed.CalcOptions.tolerance);
    EXPECT_EQ(3, resumed.FormOptions.MCMS);
    EXPECT_EQ(7, resumed.DynOptions.NStep);
    EXPECT_EQ(2, resumed.SeismOptions.GetFormCount());
    EXPECT_EQ(0, resumed.AlignmentFlag);
    EXPECT_EQ(3, resumed.GetModel(0)->elements.GetCount());
    EXPECT_FLOAT_EQ(2.0f, resumed.GetModel(1)->GetNode(4)->coords.y);
    // Saved again, the file is byte for byte the same.
    const std::string again = (folder / "again.bin").string();
    ASSERT_TRUE(resumed.SaveModelFile(again));
    EXPECT_EQ(ReadAll(path), ReadAll(again));
}

TEST_F(DocumentFileTest, ABadFileLeavesTheDocumentAsItWas)
{
    TGridDoc saved;
    BuildModelWithEveryRecord(*saved.AddModel());
    ASSERT_TRUE(saved.SaveModelFile(path));
    const std::string whole = ReadAll(path);

    TGridDoc doc;
    CGridModel* kept = doc.AddModel();
    doc.SetActiveModel(kept);
    doc.CalcOptions.kind = AnalysisThermal;
    std::string error;
    EXPECT_FALSE(doc.LoadModelFile((folder / "missing.bin").string(), &error));
    EXPECT_FALSE(error.empty());
    // Cut at the version word, inside the options, inside the model.
    for (std::size_t size : {std::size_t{2}, std::size_t{40}, whole.size() - 9}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<long>(size));
        EXPECT_FALSE(doc.LoadModelFile(path)) << size;
        ASSERT_EQ(1, doc.GetModelCount()) << size;
        EXPECT_EQ(kept, doc.GetActiveModel());
        EXPECT_EQ(AnalysisThermal, doc.CalcOptions.kind);
    }
}

std::int32_t RefuseAfterOne(const char*, const char* text, std::int32_t, std::int32_t position)
{
    return std::string(text) == "Чтение данных подконструкции" && position >= 1 ? 0 : 1;
}

TEST_F(DocumentFileTest, CancellingTheReadChangesNothing)
{
    TGridDoc saved;
    saved.AddModel();
    saved.AddModel();
    ASSERT_TRUE(saved.SaveModelFile(path));
    TGridDoc doc;
    ProgressCallback = RefuseAfterOne;
    std::string error;
    EXPECT_FALSE(doc.LoadModelFile(path, &error));
    EXPECT_EQ("Прервано по требованию", error);
    EXPECT_EQ(0, doc.GetModelCount());
    EXPECT_EQ(nullptr, doc.GetActiveModel());
}

TEST_F(DocumentFileTest, ASaveThatCannotBeMadeIsReported)
{
    TGridDoc doc;
    doc.AddModel();
    std::string error;
    EXPECT_FALSE(doc.SaveModelFile((folder / "none" / "doc.bin").string(), &error));
    EXPECT_FALSE(error.empty());
    // A full device fails the write.
    if (fs::exists("/dev/full")) {
        error.clear();
        EXPECT_FALSE(doc.SaveModelFile("/dev/full", &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(GridDocModels, TheActiveModelStaysInTheList)
{
    TGridDoc doc;
    EXPECT_EQ(nullptr, doc.GetModel(0));
    EXPECT_FALSE(doc.DeleteModel(0));
    CGridModel* first = doc.AddModel();
    CGridModel* second = doc.AddModel();
    EXPECT_EQ(nullptr, doc.GetModel(2));
    EXPECT_EQ(nullptr, doc.GetModel(-1));
    doc.SetActiveModel(first);
    EXPECT_TRUE(doc.DeleteModel(0));
    EXPECT_EQ(second, doc.GetActiveModel());
    EXPECT_FALSE(doc.DeleteModel(1));
    EXPECT_TRUE(doc.DeleteModel(0));
    EXPECT_EQ(nullptr, doc.GetActiveModel());
    doc.AddModel();
    doc.Assemblies.Append(new CSuperElementAssembly(&doc));
    doc.DeleteContents();
    EXPECT_EQ(0, doc.GetModelCount());
    EXPECT_EQ(0, doc.Assemblies.GetCount());
}

TEST(GridDocModels, PreparingNumbersTheModelsAndAlignsTheAssemblies)
{
    TGridDoc doc;
    for (int m = 0; m < 2; ++m) {
        CGridModel* model = doc.AddModel();
        model->number = 9;
        model->GetOrCreateNode(1)->SetCoords(m == 0 ? 5.0f : 0.0f, 0.0f, 0.0f);
        model->GetOrCreateNode(2)->SetCoords(m == 0 ? 6.0f : 1.0f, 0.0f, 0.0f);
        auto* external = new CExternalNode;
        external->nodeNumber = m == 0 ? 2 : 1;
        model->externalNodes.Append(external);
    }
    auto* assembly = new CSuperElementAssembly(&doc);
    for (int m = 1; m <= 2; ++m) {
        auto* member = new CAssemblyMember;
        member->modelNumber = m;
        member->connections = {100};
        assembly->members.Append(member);
    }
    auto* lost = new CAssemblyMember;
    lost->modelNumber = 3;
    assembly->members.Append(lost);
    doc.Assemblies.Append(assembly);
    ASSERT_TRUE(doc.PrepareModels());
    EXPECT_EQ(1, doc.GetModel(0)->number);
    EXPECT_EQ(2, doc.GetModel(1)->number);
    EXPECT_EQ(nullptr, lost->model);
    // Model 2's node 1 joins model 1's node 2 at x = 6.
    const CAssemblyMember* second = *std::next(assembly->members.begin());
    EXPECT_EQ(doc.GetModel(1), second->model);
    EXPECT_FLOAT_EQ(6.0f, second->offset.x);
}
} // namespace
