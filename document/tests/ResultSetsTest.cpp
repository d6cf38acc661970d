/*
 * Exercises how the document's result sets follow the files on disk. The tests write small binary
 * files beside the project, call LoadResults with a run kind, and then look at the global set
 * pointers, the hints recorded by the document and the texts collected by the shell. The kind is
 * passed on in the hint and selects whose exceedance section goes into the listing; it does not
 * limit which sets are loaded. A set is judged by its own files, so one that is refused leaves the
 * others in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultGlobals.h"

namespace {

// Little-endian 32-bit words, as the result files hold them.
std::string Words(std::initializer_list<std::int32_t> words)
{
    // The shift is done on the unsigned value and the low byte goes first, so the bytes do not
    // depend on the machine's own order. For example 202505 is hexadecimal 31709 and gives 09 17
    // 03 00.
    std::string bytes;
    for (const std::int32_t word : words)
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((static_cast<std::uint32_t>(word) >> (8 * k)) & 0xFF);
    return bytes;
}

// Sound files of each kind for a model without runs: no items, heads only;
// the modal set for mass node 5 (3 DOF) and no mode.
const std::string SoundMain = Words({202505, 3, 0, 0, 0});
// With no items, a support-load file and a spring file have the same bytes; only the file name
// tells them apart.
const std::string SoundLoads = Words({202505, 0});
const std::string SoundSprings = Words({202505, 0});
const std::string SoundHeader = Words({202505, 1, 3, 5, 0, 0, 0});
// Unlike the other samples, this one does not start with 202505.
const std::string SoundModes = Words({0, 0, 0, 0, 0, 0});
const std::string SoundSeismic = Words({202505, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const std::string SoundVibration = Words({202505, 3, 0, 0, 0});
const std::string SoundDynamic = Words({202505, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

class ResultSetsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base part runs first, and then the project gets its path: the stem "proj" and the
        // folder are what the result file names are built from.
        DocumentTest::SetUp();
        document.SetPathName((Folder + "proj.kep").c_str());
    }
    void TearDown() override
    {
        // The sets are reached through global pointers, so they are dropped here, before the base
        // cleans up, and not left for the next test.
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
};

// Loading with nothing to load is silent: no hint is recorded at all, not even one with kind 0.
TEST_F(ResultSetsTest, WithoutFilesNothingIsLoadedAndNoViewIsTold)
{
    document.LoadResults(0);
    EXPECT_FALSE(document.HasAnyResults());
    EXPECT_TRUE(document.Hints.empty());
}

TEST_F(ResultSetsTest, EachSetIsLoadedExactlyWhenItsFilesArePresent)
{
    // The extension is in capitals here and in small letters in other tests; the set must be found
    // either way.
    Write("proj.RSTA", SoundMain);
    Write("proj.lsta", SoundLoads);
    Write("proj.apu", SoundSprings);
    // Only half of the modal set: without proj.frm the header file loads nothing, and it counts as
    // no modal files at all.
    Write("proj.hfr", SoundHeader);
    Write("proj.rsei", SoundSeismic);
    Write("proj.lsei", SoundLoads);
    document.LoadResults(0);
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_EQ(nullptr, ModeResults);
    EXPECT_NE(nullptr, SeismicResults);
    EXPECT_EQ(nullptr, VibrationResults);
    EXPECT_EQ(nullptr, DynamicResults);
    EXPECT_TRUE(document.HasStaticResultFile());
    EXPECT_FALSE(document.HasModeResultFiles());
    // One hint covers the whole load, although two sets came in. Its second number is the kind
    // given to LoadResults.
    ASSERT_EQ(1u, document.Hints.size());
    EXPECT_EQ(std::make_pair(16, 0), document.Hints[0]);

    // This completes the modal pair, while removing the main static file leaves its loads and
    // springs behind. Those two alone do not make a static set.
    Write("proj.frm", SoundModes);
    std::filesystem::remove(Folder + "proj.RSTA");
    Write("proj.rsei", SoundSeismic);
    Write("proj.lsei", SoundLoads);
    Write("proj.rdyn", SoundDynamic);
    Write("proj.ldyn", SoundLoads);
    document.LoadResults(3);
    // The static set was in memory from the first load, so this also shows that a new load drops a
    // set whose main file has gone.
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_NE(nullptr, ModeResults);
    EXPECT_NE(nullptr, SeismicResults);
    EXPECT_NE(nullptr, DynamicResults);
    EXPECT_EQ(std::make_pair(16, 3), document.Hints.back());
    // A modal set without modes offers none.
    EXPECT_EQ(0, ModeResults->GetModeCount());
    EXPECT_TRUE(shell.Questions.empty());

    std::filesystem::remove(Folder + "proj.frm");
    // Reloading the modes alone drops the set when a file is missing, but records no hint: the
    // count stays at the 2 made by the two full loads.
    document.ReloadModeResults();
    EXPECT_EQ(nullptr, ModeResults);
    EXPECT_EQ(2u, document.Hints.size());

    document.DestroyAllResults();
    EXPECT_FALSE(document.HasAnyResults());
}

// A static, seismic or dynamic set without its support-load file keeps its
// other results; it only offers no support loads, and nobody is told of a
// fault.
TEST_F(ResultSetsTest, ASetWithoutSupportLoadsStaysLoaded)
{
    // The dynamic maximum's loads are the item after the last force step (0).
    const struct {
        // Object is a function and not a pointer value because the global pointers are set only by
        // the load inside the loop; a value copied while the table is built would be out of date.
        const char* Name;
        std::string Content;
        TResAsStac* (*Object)();
        TResultSelector Loads;
    } cases[] = {
        {"proj.rsta", SoundMain, []() -> TResAsStac* { return StaticResults; }, {1, 0, -1, 0}},
        {"proj.rsei", SoundSeismic, []() -> TResAsStac* { return SeismicResults; }, {0, 0, -1, 0}},
        {"proj.rdyn", SoundDynamic, []() -> TResAsStac* { return DynamicResults; }, {0, 0, -1, 0}},
    };
    for (const auto& c : cases) {
        // Only the main file is written, so the support loads are missing for each kind in turn.
        Write(c.Name, c.Content);
        shell.Questions.clear();
        shell.Messages.clear();
        document.LoadResults(0);
        ASSERT_NE(nullptr, c.Object()) << c.Name;
        EXPECT_TRUE(shell.Questions.empty()) << c.Name;
        EXPECT_TRUE(shell.Messages.empty()) << c.Name;
        // The missing file shows itself only here, as a false return when the loads are asked for.
        EXPECT_FALSE(c.Object()->ReadSupportLoads(c.Loads)) << c.Name;
        std::filesystem::remove(Folder + c.Name);
    }
}

// A run's set brings its exceedance section into the listing and the
// listing into the panel; loading every set (kind 0) writes nothing.
TEST_F(ResultSetsTest, OnlyTheRunsOwnKindIsReportedInTheListing)
{
    // Each banner is expected with an empty line after it.
    const std::string static_ = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ) -------------\n\n";
    const std::string seismic = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СЕЙСМ) -------------\n\n";
    const std::string vibration = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ВИБР) -------------\n\n";
    const std::string dynamic = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ДИН) -------------\n\n";
    const struct {
        int Kind;
        // A null banner means that no listing may be written. Kind 2 has no row.
        const std::string* Banner;
    } cases[] = {{0, nullptr}, {1, &static_}, {3, &seismic}, {4, &vibration}, {5, &dynamic}};
    const std::string listing = document.GetListingName();
    for (const auto& c : cases) {
        // Four sets are present on every turn, so a section in the listing can be there only
        // because of the kind and not because the other sets were missing.
        Write("proj.RSTA", SoundMain);
        Write("proj.lsta", SoundLoads);
        Write("proj.apu", SoundSprings);
        Write("proj.rsei", SoundSeismic);
        Write("proj.lsei", SoundLoads);
        Write("proj.rvib", SoundVibration);
        Write("proj.rdyn", SoundDynamic);
        Write("proj.ldyn", SoundLoads);
        // Without this, a section left by the previous kind could be taken for one written now.
        std::filesystem::remove(listing);
        shell.Messages.clear();
        document.LoadResults(c.Kind);
        ASSERT_NE(nullptr, StaticResults) << c.Kind;
        ASSERT_NE(nullptr, SeismicResults) << c.Kind;
        ASSERT_NE(nullptr, VibrationResults) << c.Kind;
        ASSERT_NE(nullptr, DynamicResults) << c.Kind;
        // For kind 0 the listing must not even be created, so the test does not try to read it.
        if (c.Banner == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(listing));
            EXPECT_TRUE(shell.Messages.empty());
            continue;
        }
        const std::string text = Read(listing);
        // All four banners are looked for, and each must be present exactly when it is the row's
        // own. For kind 3 the seismic one must be found and the other three must not.
        for (const std::string* banner : {&static_, &seismic, &vibration, &dynamic})
            EXPECT_EQ(banner == c.Banner, text.find(*banner) != std::string::npos) << c.Kind << "\n" << text;
        EXPECT_FALSE(shell.Messages.empty()) << c.Kind;
    }
}

// A set the solver left half published, or whose file is damaged, is not
// loaded: the user is told which file, and the other sets still load.
TEST_F(ResultSetsTest, APartOrDamagedSetIsRefusedWithAMessageAndTheOthersLoad)
{
    // Files are what is put on disk for the static set, and Named is the one of them that the
    // message must mention.
    struct TCase {
        const char* Name;
        std::vector<std::pair<const char*, std::string>> Files;
        const char* Named;
    };
    // Each row spoils one file: a single word where a sound spring file has two, a main file or a
    // loads file of no bytes, and a main file with four bytes too many. The last shows that a file
    // longer than its content is refused as well.
    const TCase cases[] = {
        {"short spring file", {{"proj.rsta", SoundMain}, {"proj.lsta", SoundLoads}, {"proj.apu", Words({202505})}},
         "proj.apu"},
        {"empty main file", {{"proj.rsta", ""}, {"proj.lsta", SoundLoads}, {"proj.apu", SoundSprings}}, "proj.rsta"},
        {"trailing bytes", {{"proj.rsta", SoundMain + Words({0})}, {"proj.lsta", SoundLoads}, {"proj.apu", SoundSprings}},
         "proj.rsta"},
        {"empty support loads", {{"proj.rsta", SoundMain}, {"proj.lsta", ""}, {"proj.apu", SoundSprings}}, "proj.lsta"},
    };
    // Springs were chosen: their file is read with the set.
    document.NRSta = 1;
    for (const TCase& c : cases) {
        // The seismic set is sound on every turn and serves as the control that a refused static
        // set does not stop the rest.
        Write("proj.rsei", SoundSeismic);
        Write("proj.lsei", SoundLoads);
        for (const auto& [name, content] : c.Files)
            Write(name, content);
        shell.Questions.clear();
        document.LoadResults(1);
        EXPECT_EQ(nullptr, StaticResults) << c.Name;
        EXPECT_NE(nullptr, SeismicResults) << c.Name;
        // Exactly one message is expected, although three static files are present: the sound ones
        // are not mentioned. The text must hold the full path of the spoiled one.
        ASSERT_EQ(1u, shell.Questions.size()) << c.Name;
        EXPECT_NE(std::string::npos, shell.Questions[0].find(Folder + c.Named)) << c.Name << ": " << shell.Questions[0];
        // The files must not outlast the loop, since the check after it relies on there being no
        // spring file.
        for (const auto& file : c.Files)
            std::filesystem::remove(Folder + file.first);
    }
    // No spring file at all: the set loads, the spring offer tells of it.
    Write("proj.rsta", SoundMain);
    // A missing spring file is thus treated differently from a damaged one, even with springs
    // chosen: the set loads and no message appears.
    Write("proj.lsta", SoundLoads);
    shell.Questions.clear();
    document.LoadResults(1);
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_TRUE(shell.Questions.empty());
    std::filesystem::remove(Folder + "proj.rsta");
    std::filesystem::remove(Folder + "proj.lsta");
    // An empty header beside sound modes: the separate reload of the modes refuses a damaged file
    // and names it, just as the full load does.
    Write("proj.hfr", "");
    Write("proj.frm", SoundModes);
    shell.Questions.clear();
    document.ReloadModeResults();
    EXPECT_EQ(nullptr, ModeResults);
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_NE(std::string::npos, shell.Questions[0].find(Folder + "proj.hfr"));
}

TEST_F(ResultSetsTest, AnUntitledProjectHasNoResults)
{
    // This is the name that an extension without a project name would give. An untitled document
    // must not pick such a file up.
    Write(".rsta", "");
    document.SetUntitled();
    document.LoadResults(0);
    EXPECT_FALSE(document.HasAnyResults());
    EXPECT_FALSE(document.HasStaticResultFile());
}

TEST_F(ResultSetsTest, EmptyingTheDocumentDropsItsResults)
{
    Write("proj.rsta", SoundMain);
    Write("proj.lsta", SoundLoads);
    Write("proj.apu", SoundSprings);
    document.LoadResults(0);
    // Fatal, because if nothing had been loaded the last check would hold without showing
    // anything.
    ASSERT_TRUE(document.HasAnyResults());
    document.DeleteContents();
    EXPECT_FALSE(document.HasAnyResults());
}

} // namespace
