/*
 * Checks which folder is chosen for temporary files and how the folders of one running instance
 * are made, emptied and removed. Each test works under a fresh directory that the fixture makes
 * and deletes, so expected paths can be compared exactly. GetTempFolderFor receives its candidates
 * as arguments (programs folder, override, cache folder, home), which keeps four tests independent
 * of the environment. The last test changes process-wide variables instead and has to put them
 * back.
 */
#include "TempFolder.h"
#include "ReportsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-shell-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

} // namespace

TEST_F(TempFolderTest, TheFolderBesideTheProgramsFolderIsMade)
{
    std::string path;
    ASSERT_TRUE(GetTempFolderFor((root / "bin").string() + "/", nullptr, nullptr, nullptr, path));
    EXPECT_EQ((root / "Temp").string() + "/", path);
    EXPECT_TRUE(fs::is_directory(root / "Temp"));
}

TEST_F(TempFolderTest, AProgramParentThatCannotHoldTheFolderFallsBackToTheCache)
{
    // The program's parent is a file: no folder can be made in it, not even
    // by the superuser.
    { std::FILE* f = std::fopen((root / "plain").c_str(), "w"); std::fclose(f); }
    const std::string cache = (root / "cache").string();
    std::string path;
    // The programs folder lies below a regular file, and the home argument names another place, so
    // the expected path can come only from the cache argument.
    ASSERT_TRUE(GetTempFolderFor((root / "plain" / "bin").string() + "/", nullptr, cache.c_str(), "/nonexistent", path));
    EXPECT_EQ(cache + "/kestrune/Temp/", path);
}

TEST_F(TempFolderTest, TheVariableOverridesAndABadOneFails)
{
    std::string path = "kept";
    const fs::path chosen = root / "mine" / "tmp";
    ASSERT_TRUE(GetTempFolderFor((root / "bin").string() + "/", chosen.c_str(), nullptr, nullptr, path));
    EXPECT_EQ(chosen.string() + "/", path);
    EXPECT_FALSE(fs::exists(root / "Temp"));

    const fs::path file = root / "file";
    { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    path = "kept";
    // Here bin has a usable parent, so the failure shows that a bad override is not replaced by
    // the default place. The preset "kept" shows that a failed call leaves the output string
    // alone.
    EXPECT_FALSE(GetTempFolderFor((root / "bin").string() + "/", (file / "sub").c_str(), nullptr, nullptr, path));
    EXPECT_EQ("kept", path);
}

TEST_F(TempFolderTest, TheCacheUnderHomeWhenNoCacheFolderIsSet)
{
    std::string path;
    ASSERT_TRUE(GetTempFolderFor("", nullptr, nullptr, root.c_str(), path));
    EXPECT_EQ(root.string() + "/.cache/kestrune/Temp/", path);
}

TEST_F(TempFolderTest, EachInstanceHasItsOwnWorkingFoldersRemovedAtExit)
{
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv may invalidate the pointer from getenv; later, old is
    // only tested for null.
    const std::string saved = old ? old : "";
    const char* oldOverride = std::getenv(TempFolderVariable);
    const std::string savedOverride = oldOverride ? oldOverride : "";
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    unsetenv(TempFolderVariable);
    // Before: nothing of ours to empty.
    EXPECT_FALSE(EmptyTempFolder());
    ASSERT_TRUE(MakeInstanceFolders());
    std::string temp;
    ASSERT_TRUE(GetTempFolder(temp));
    EXPECT_EQ(0u, temp.find(root.string() + "/kestrune-"));
    const std::string reports = GetReportsFolder();
    EXPECT_TRUE(fs::is_directory(reports));
    { std::FILE* f = std::fopen((temp + "work.tmp").c_str(), "w"); std::fclose(f); }
    { std::FILE* f = std::fopen((reports + "a.htm").c_str(), "w"); std::fclose(f); }
    // A subfolder must survive the emptying, which takes the files beside it.
    fs::create_directories(temp + "kept");
    EXPECT_TRUE(EmptyTempFolder());
    EXPECT_TRUE(EmptyReportsFolder());
    EXPECT_FALSE(fs::exists(temp + "work.tmp"));
    EXPECT_FALSE(fs::exists(reports + "a.htm"));
    EXPECT_TRUE(fs::is_directory(temp + "kept"));
    RemoveInstanceFolders();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ("", GetReportsFolder());
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    if (oldOverride)
        setenv(TempFolderVariable, savedOverride.c_str(), 1);
}

