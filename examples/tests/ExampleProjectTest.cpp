#include "ExampleProject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <unistd.h>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "Prug.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UnitTables.h"

namespace {
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))).string();
}
} // namespace

// When the project format changes on purpose, rewrite the kept file with
// make_example examples/example.kep.
TEST(ExampleProjectTest, TheKeptFileIsWhatTheBuilderWrites)
{
    InitPipelineUnitGroups();
    const std::string path = TempPath("example-");
    ASSERT_TRUE(WriteExampleProject(path.c_str()));
    const std::string written = ReadAll(path);
    std::remove(path.c_str());
    const std::string kept = ReadAll(KESTRUNE_EXAMPLE_FILE);
    ASSERT_FALSE(kept.empty()) << KESTRUNE_EXAMPLE_FILE;
    EXPECT_TRUE(written == kept) << "the example project differs from " << KESTRUNE_EXAMPLE_FILE;
}

TEST(ExampleProjectTest, TheKeptFileOpensWithItsRunsSupportsAndVariants)
{
    InitPipelineUnitGroups();
    TPipeline pipeline;
    CurrentPipeline = &pipeline;
    pipeline.LoadFromFile(KESTRUNE_EXAMPLE_FILE);
    EXPECT_EQ(3, pipeline.GetRuns().GetCount());
    EXPECT_EQ(2, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(1, pipeline.Materials.GetCount());
    int elbows = 0;
    for (const TSuperElement* run : pipeline.GetRuns())
        for (int i = 0; i < run->GetSectionCount(); ++i)
            if (const auto* elbow = dynamic_cast<const TElbow*>(run->GetSection(i)->Segment)) {
                ++elbows;
                // The elbow's own bend is the legs' right angle.
                EXPECT_NEAR(std::numbers::pi / 2, elbow->GetBendAngle(), 1e-5);
            }
    EXPECT_EQ(2, elbows);
    EXPECT_EQ(1, pipeline.CountTroinik(false));
    EXPECT_EQ(1, pipeline.CountPrug(false));
    EXPECT_EQ(1, pipeline.CountPodvesk(false));
    EXPECT_EQ(1, pipeline.SeismAffects.GetCount());
    EXPECT_EQ(1, pipeline.SeismParamsList.GetCount());
    EXPECT_EQ(1, pipeline.VibrAffects.GetCount());
    EXPECT_EQ(1, pipeline.DynAffects.GetCount());
    EXPECT_EQ(5, pipeline.cForm);
    CurrentPipeline = nullptr;
}

// The example is a project one can run at once: it passes the input check
// of every analysis kind with no error and no warning line, with nothing
// taken from a material catalogue.
TEST(ExampleProjectTest, TheExamplePassesTheInputCheck)
{
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    // A copy in a folder of the test's: opening writes the listing beside it.
    const std::filesystem::path folder = TempPath("example-open-");
    std::filesystem::create_directories(folder);
    const std::string copy = (folder / "example.kep").string();
    std::filesystem::copy_file(KESTRUNE_EXAMPLE_FILE, copy);
    ASSERT_TRUE(document.OpenFile(copy.c_str()));
    const std::string listing = TempPath("example-check-");
    for (const int kind : {1, 2, 3, 4, 5}) {
        std::remove(listing.c_str());
        const bool passed = document.RunInputCheck(listing.c_str(), kind);
        const std::string text = ReadAll(listing);
        EXPECT_TRUE(passed) << "kind " << kind << ":\n" << text;
        EXPECT_EQ(0, CheckErrorCount) << text;
        EXPECT_EQ(0, CheckWarningCount) << text;
        EXPECT_EQ(std::string::npos, text.find("[Ошибка]")) << text;
        EXPECT_EQ(std::string::npos, text.find("[Предупреждение]")) << text;
    }
    std::remove(listing.c_str());
    SetCurrentDocument(nullptr);
    std::filesystem::remove_all(folder);
}
