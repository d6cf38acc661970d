/*
 * Checks how a solver's listing file becomes lines in a message panel and tags kept apart from
 * those lines. The fixture gives each test a temporary folder for its listing; the reader fills a
 * recording panel and the global ListingTags, where Line is an index into the shown lines.
 * ListingTags and ShowListingWarnings outlive a single test, so the fixture puts them back. The
 * issue counts are taken from lines added by hand, without a file.
 */
#include "SolverListing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Keeps the lines in memory and counts the calls, so a test can see what was done to the panel
// without a window.
class TRecordingPanel : public TMessagesPanel {
public:
    void ClearMessages() override
    {
        Lines.clear();
        ++Clears;
    }
    void AddMessage(const char* text) override { Lines.emplace_back(text); }
    void ShowPanel() override { ++Shown; }
    void SetMessagesVisible(bool visible) override { Visible = visible; }
    // Begin adds one and End takes one away, so 0 after a read means that no update was left open.
    void BeginMessagesUpdate() override { ++Updates; }
    void EndMessagesUpdate() override { --Updates; }
    std::vector<std::string> GetMessageLines() const override { return Lines; }
    std::vector<std::string> Lines;
    int Clears = 0;
    int Shown = 0;
    int Updates = 0;
    bool Visible = false;
};

class SolverListingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the name is built in a writable string, which
        // then holds the real folder.
        std::string pattern = (fs::temp_directory_path() / "kestrune-listing-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        Folder = pattern + "/";
        Path = Folder + "p.outp";
        ShowListingWarnings = true;
    }
    void TearDown() override
    {
        fs::remove_all(Folder);
        ShowListingWarnings = true;
        ListingTags.clear();
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a reader opens it.
    void Write(const std::string& text) { std::ofstream(Path, std::ios::binary) << text; }
    std::string Folder;
    std::string Path;
    TRecordingPanel panel;
};

TEST_F(SolverListingTest, ListingNameOfNamedAndUntitledProjects)
{
    EXPECT_EQ("/w/p/proj.outp", GetSolverListingName("/w/p/", "proj", "/tmp/k/"));
    EXPECT_EQ("/tmp/k/Kestrune.outp", GetSolverListingName("", "", "/tmp/k/"));
    // No temporary folder known: the system's, never a path relative to the current folder.
    EXPECT_EQ((std::filesystem::temp_directory_path() / "Kestrune.outp").string(), GetSolverListingName("", "", ""));
}

TEST_F(SolverListingTest, TagsAreCutOffInTheOrderOfTheForms)
{
    struct Case {
        const char* line;
        const char* shown;
        const char* tag;
    };
    // A tag needs text before it, an opening parenthesis, a known word and a number. One blank or
    // tab before the parenthesis goes with it: "b  (MGS3" has two blanks and leaves "b ", and it
    // also shows that the closing parenthesis may be missing. The last four lines each lack one of
    // these and stay whole.
    const Case cases[] = {
        {"Напряжения превышены (STRESS7)", "Напряжения превышены", "STRESS7"},
        {"a (STRESSISO12)", "a", "STRESSISO12"},
        {"b  (MGS3", "b ", "MGS3"},
        {"c (LOAD-2)", "c", "LOAD-2"},
        {"d\t(DISPL5)", "d", "DISPL5"},
        {"(STRESS7)", "(STRESS7)", ""},
        {"e (STRESS)", "e (STRESS)", ""},
        {"f (OTHER4)", "f (OTHER4)", ""},
        {"g STRESS4", "g STRESS4", ""},
    };
    std::string text;
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    Write(text);
    ReadSolverListing(Path, panel);
    ASSERT_EQ(std::size(cases), panel.Lines.size());
    std::size_t tag = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].shown, panel.Lines[i]) << i;
        // Lines without a tag have no entry in ListingTags, so the tags are walked with an index
        // of their own.
        if (*cases[i].tag != '\0') {
            ASSERT_LT(tag, ListingTags.size());
            EXPECT_EQ(cases[i].tag, ListingTags[tag].Text);
            EXPECT_EQ(static_cast<int>(i), ListingTags[tag].Line);
            ++tag;
        }
    }
    EXPECT_EQ(tag, ListingTags.size());
    EXPECT_EQ(0, panel.Updates);
    EXPECT_EQ(0, panel.Shown);
}

TEST_F(SolverListingTest, HiddenWarningsAreNotCountedAndLongLinesSplit)
{
    ShowListingWarnings = false;
    Write("[Предупреждение] w\nx (LOAD1)\n" + std::string(1500, 'z') + "\nlast without feed");
    ReadSolverListing(Path, panel);
    ASSERT_EQ(4u, panel.Lines.size());
    EXPECT_EQ("x", panel.Lines[0]);
    ASSERT_EQ(1u, ListingTags.size());
    EXPECT_EQ(0, ListingTags[0].Line);
    EXPECT_EQ(1023u, panel.Lines[1].size());
    EXPECT_EQ(477u, panel.Lines[2].size());
    EXPECT_EQ("last without feed", panel.Lines[3]);
}

// A listing whose lines end in CR LF shows and tags them as one with LF.
TEST_F(SolverListingTest, LinesEndingInCrLfKeepTheirTags)
{
    // The last line ends in a CR with no LF behind it, and that CR must go as well.
    Write("[СТАЦ] Участок №1(2). Превышение допускаемого напряжения. Этап 1 (STRESS3)\r\n"
          "[Предупреждение] w\r\nlast\r");
    ReadSolverListing(Path, panel);
    EXPECT_EQ((std::vector<std::string>{"[СТАЦ] Участок №1(2). Превышение допускаемого напряжения. Этап 1",
                                        "[Предупреждение] w", "last"}),
              panel.Lines);
    ASSERT_EQ(1u, ListingTags.size());
    EXPECT_EQ("STRESS3", ListingTags[0].Text);
    EXPECT_EQ(0, ListingTags[0].Line);
    ShowFileInMessages(Path, panel);
    EXPECT_EQ("[Предупреждение] w", panel.Lines.at(1));
}

TEST_F(SolverListingTest, LimitsOfTheListingAndOfOtherFiles)
{
    std::string text;
    // Five lines past the limit: 100000 are shown and one notice follows, hence 100001.
    for (int i = 0; i < 100005; ++i)
        text += "l\n";
    Write(text);
    ReadSolverListing(Path, panel);
    ASSERT_EQ(100001u, panel.Lines.size());
    EXPECT_EQ("Превышение количества строк (100000)", panel.Lines.back());

    // The same file under the smaller limit replaces what the panel held: 1000 lines and two
    // notices make 1002.
    ShowFileInMessages(Path, panel);
    ASSERT_EQ(1002u, panel.Lines.size());
    EXPECT_EQ("Превышение допускаемого количества строк", panel.Lines[1000]);
    EXPECT_EQ("См. файл " + Path, panel.Lines[1001]);
    EXPECT_EQ(1, panel.Shown);
}

TEST_F(SolverListingTest, MissingListingAndReset)
{
    panel.Lines = {"old"};
    // A missing listing still empties the panel, so lines of an earlier run do not stay.
    ReadSolverListing(Folder + "none.outp", panel);
    EXPECT_TRUE(panel.Lines.empty());
    ShowFileInMessages(Folder + "none.outp", panel);
    EXPECT_EQ(0, panel.Shown);

    Write("a (STRESS1)\n");
    ReadSolverListing(Path, panel);
    ASSERT_EQ(1u, ListingTags.size());
    // Without a panel the file and the tags go while the shown line stays. The second call finds
    // no file any more and still clears the panel.
    ResetSolverListing(Path, nullptr);
    EXPECT_FALSE(fs::exists(Path));
    EXPECT_TRUE(ListingTags.empty());
    EXPECT_EQ(1u, panel.Lines.size());
    ResetSolverListing(Path, &panel);
    EXPECT_TRUE(panel.Lines.empty());
}

TEST_F(SolverListingTest, TheIssuesOfThePanelAreCounted)
{
    TRecordingPanel panel;
    // Starting from -1 shows that both counts are written even for an empty panel.
    int errors = -1, warnings = -1;
    EXPECT_FALSE(CountMessageIssues(panel, errors, warnings));
    EXPECT_EQ(0, errors);
    EXPECT_EQ(0, warnings);
    AddMessageLine(panel, "[Предупреждение] Участок №1(0). Труба: отсутствует вес!");
    AddMessageLine(panel, "[Предупреждение] второе");
    AddMessageLine(panel, "--------------------  Ошибки 1, Предупреждения 2 --------------------");
    // The result tells whether there are errors, so warnings alone give false. The line of totals
    // is not itself counted as an issue.
    EXPECT_FALSE(CountMessageIssues(panel, errors, warnings));
    EXPECT_EQ(2, warnings);
    AddMessageLine(panel, "[Ошибка] Общие данные: не заданы свойства грунтов");
    EXPECT_TRUE(CountMessageIssues(panel, errors, warnings));
    EXPECT_EQ(1, errors);
    EXPECT_EQ(2, warnings);
}

} // namespace
