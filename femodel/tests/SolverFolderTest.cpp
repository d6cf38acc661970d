// The listing of a solver folder: names in any case, a file that comes or
// goes seen at once, and a folder that has been quiet listed only once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>

#include "SolverFolder.h"
#include "TempFolder.h"

namespace {

void Touch(const std::filesystem::path& path)
{
    std::ofstream(path) << "x";
}

timespec SecondsAgo(int seconds)
{
    timespec time {};
    clock_gettime(CLOCK_REALTIME, &time);
    time.tv_sec -= seconds;
    return time;
}

void SetFolderTime(const std::filesystem::path& folder, const timespec& time)
{
    const timespec times[2] = {time, time};
    ASSERT_EQ(0, utimensat(AT_FDCWD, folder.c_str(), times, 0));
}

class SolverFolderTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::filesystem::path Folder = MakeTempFolder("solver-folder");
    std::string Stem = (Folder / "model").string();
};

TEST_F(SolverFolderTest, AFileThatComesOrGoesIsSeenAtOnceInAnyCase)
{
    EXPECT_FALSE(TSolverFolder(Stem).Exists(Stem + "_displ.001"));
    Touch(Folder / "model_DISPL.001");
    const TSolverFolder listed(Stem);
    ASSERT_EQ(1u, listed.Find(Stem + "_displ.001").size());
    EXPECT_EQ((Folder / "model_DISPL.001").string(), listed.Find(Stem + "_displ.001").front());

    TSolverFolder deleting(Stem);
    deleting.Delete(Stem + "_displ.001");
    EXPECT_FALSE(deleting.Exists(Stem + "_displ.001"));
    EXPECT_FALSE(std::filesystem::exists(Folder / "model_DISPL.001"));
    // The listing taken before keeps what it saw; a new one sees the change.
    EXPECT_TRUE(listed.Exists(Stem + "_displ.001"));
    EXPECT_FALSE(TSolverFolder(Stem).Exists(Stem + "_displ.001"));
}

TEST_F(SolverFolderTest, AQuietFolderIsListedOnceUntilItsTimeChanges)
{
    Touch(Folder / "model_STRESS.001");
    const timespec quiet = SecondsAgo(60);
    SetFolderTime(Folder, quiet);
    EXPECT_TRUE(TSolverFolder(Stem).Exists(Stem + "_stress.001"));
    // A name that comes without a change of the folder's time (as within one
    // tick of a coarse clock) is not looked for again: the listing is kept.
    Touch(Folder / "model_EIGFORM.001");
    SetFolderTime(Folder, quiet);
    EXPECT_FALSE(TSolverFolder(Stem).Exists(Stem + "_eigform.001"));
    // Any change of the time lists it again.
    SetFolderTime(Folder, SecondsAgo(50));
    EXPECT_TRUE(TSolverFolder(Stem).Exists(Stem + "_eigform.001"));
}

TEST_F(SolverFolderTest, AFolderChangedJustNowIsListedEveryTime)
{
    // Within the quiet time a change in the same tick would go unseen, so
    // the listing is never kept for a folder that has just changed.
    EXPECT_FALSE(TSolverFolder(Stem).Exists(Stem + "_displ.001"));
    struct stat info {};
    ASSERT_EQ(0, ::stat(Folder.c_str(), &info));
    Touch(Folder / "model_DISPL.001");
    SetFolderTime(Folder, info.st_mtim);
    EXPECT_TRUE(TSolverFolder(Stem).Exists(Stem + "_displ.001"));
}

} // namespace
