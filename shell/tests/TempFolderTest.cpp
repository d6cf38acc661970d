#include "TempFolder.h"
#include "ReportsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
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

// Only the other folders whose mark names this edition and a process that
// still runs count: not this instance's own, not another edition's, not one
// left by an instance that is gone, not an unmarked one.
TEST_F(TempFolderTest, OtherLiveInstancesOfTheEditionAreCounted)
{
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(gone, ::waitpid(gone, &status, 0));
    const auto mark = [&](const char* name, const char* text) {
        fs::create_directories(root / name);
        if (text != nullptr) {
            std::FILE* f = std::fopen((root / name / "edition").c_str(), "w");
            std::fputs(text, f);
            std::fclose(f);
        }
    };
    const std::string live = std::to_string(::getpid()), dead = std::to_string(gone);
    mark("kestrune-own", ("1 " + live + " :5").c_str());
    mark("kestrune-other", ("1 " + live + " :5").c_str());
    mark("kestrune-third", ("1 " + live + " :5\n").c_str());
    mark("kestrune-pipe", ("0 " + live + " :5").c_str());
    // Windows on another display, or a mark that names none, lie over nothing here.
    mark("kestrune-elsewhere", ("1 " + live + " :6").c_str());
    mark("kestrune-nodisplay", ("1 " + live).c_str());
    mark("kestrune-crashed", ("1 " + dead + " :5").c_str());
    mark("kestrune-unmarked", nullptr);
    mark("kestrune-garbled", "one");
    mark("unrelated", ("1 " + live + " :5").c_str());
    const std::string own = (root / "kestrune-own").string();
    EXPECT_EQ(2, CountLiveInstancesOf(root.string(), own, 1, ":5"));
    EXPECT_EQ(1, CountLiveInstancesOf(root.string(), own + "/", 0, ":5"));
    EXPECT_EQ(0, CountLiveInstancesOf(root.string(), own, 2, ":5"));
    EXPECT_EQ(1, CountLiveInstancesOf(root.string(), own, 1, ":6"));
    EXPECT_EQ(0, CountLiveInstancesOf((root / "missing").string(), std::string(), 1, ":5"));
}
