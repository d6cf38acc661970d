#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "ResFreq.h"
#include "ResultGlobals.h"

namespace {

class ResultSetsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        document.SetPathName((Folder + "proj.kep").c_str());
    }
    void TearDown() override
    {
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
};

TEST_F(ResultSetsTest, WithoutFilesNothingIsLoadedAndNoViewIsTold)
{
    document.LoadResults(0);
    EXPECT_FALSE(document.HasAnyResults());
    EXPECT_TRUE(document.Hints.empty());
}

TEST_F(ResultSetsTest, EachSetIsLoadedExactlyWhenItsFilesArePresent)
{
    Write("proj.RSTA", "");
    Write("proj.hfr", "");
    Write("proj.rvib", "");
    document.LoadResults(0);
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_EQ(nullptr, ModeResults);
    EXPECT_EQ(nullptr, SeismicResults);
    EXPECT_NE(nullptr, VibrationResults);
    EXPECT_EQ(nullptr, DynamicResults);
    EXPECT_TRUE(document.HasStaticResultFile());
    EXPECT_FALSE(document.HasModeResultFiles());
    ASSERT_EQ(1u, document.Hints.size());
    EXPECT_EQ(std::make_pair(16, 0), document.Hints[0]);

    Write("proj.frm", "");
    std::filesystem::remove(Folder + "proj.RSTA");
    Write("proj.rsei", "");
    Write("proj.rdyn", "");
    document.LoadResults(3);
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_NE(nullptr, ModeResults);
    EXPECT_NE(nullptr, SeismicResults);
    EXPECT_NE(nullptr, DynamicResults);
    EXPECT_EQ(std::make_pair(16, 3), document.Hints.back());
    // Empty modal files offer no modes.
    EXPECT_EQ(0, ModeResults->GetModeCount());

    std::filesystem::remove(Folder + "proj.frm");
    document.ReloadModeResults();
    EXPECT_EQ(nullptr, ModeResults);
    EXPECT_EQ(2u, document.Hints.size());

    document.DestroyAllResults();
    EXPECT_FALSE(document.HasAnyResults());
}

TEST_F(ResultSetsTest, AnUntitledProjectHasNoResults)
{
    Write(".rsta", "");
    document.SetUntitled();
    document.LoadResults(0);
    EXPECT_FALSE(document.HasAnyResults());
    EXPECT_FALSE(document.HasStaticResultFile());
}

TEST_F(ResultSetsTest, EmptyingTheDocumentDropsItsResults)
{
    Write("proj.rsta", "");
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    document.DeleteContents();
    EXPECT_FALSE(document.HasAnyResults());
}

} // namespace
