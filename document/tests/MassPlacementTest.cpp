// Automatic mass placement: the result file, the built-in method, the
// placement program and the removal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "DocumentFixture.h"
#include "DynLib.h"
#include "Elbow.h"
#include "MassPlacementFile.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"

namespace {

// Tests mass placement along both routes, the result file parsed into blocks and PlaceMassesAuto
// driven through the recorded shell's scripted dialog. SetUp gives each test one processed run of
// four pipes, sections 0 to 4, so only sections 1 to 3 lie inside it. In the dialog data rgMethod
// 1 takes the built-in method and 0 the external program. Most tests take ModelImage before a
// command and compare it afterwards, so a refusal or an undo has to restore the whole model and
// not only the fields a test names.
class MassPlacementTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        run = AddRun(1, 1, 2, 4);
        document.ProcessRuns(nullptr);
    }
    TSuperElement* run = nullptr;
};

// Builds a result file in memory, each word as four bytes with the lowest first, whatever the byte
// order of the host. Words({0, 7}) gives 00 00 00 00 07 00 00 00. The cast to unsigned keeps the
// shift well defined for negative words, so -1 becomes four FF bytes.
std::string Words(std::initializer_list<std::int32_t> words)
{
    std::string bytes;
    for (std::int32_t w : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(w) >> shift) & 0xFF));
    return bytes;
}

// Counts read from the file have to be checked before they are used as sizes. B, the number of
// blocks, is the last word, and M, the number of pairs, stands inside each block. In {0, 7, 2, 1,
// 63, 2, 5, 1} the block starts at 7, M is 2, the pairs are (1, 63) and (2, 5), and B is 1.
TEST(MassPlacementFileTest, CountsAreCheckedAgainstTheFileSize)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::size_t blocks;
    };
    // Each bad row spoils one count: 1000 blocks or 100000 pairs cannot fit into a few words, and
    // a negative count must not turn into a huge unsigned one. A failed parse has to leave no
    // blocks behind.
    const Case cases[] = {
        {"no block", Words({0, 0}), true, 0},
        {"one block of two pairs", Words({0, 7, 2, 1, 63, 2, 5, 1}), true, 1},
        {"too short for B", Words({0}), false, 0},
        {"B beyond the file", Words({0, 7, 0, 1000}), false, 0},
        {"negative B", Words({0, -1}), false, 0},
        {"M beyond the file", Words({0, 7, 100000, 1, 63, 1}), false, 0},
        {"negative M", Words({0, 7, -2, 1}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TMassPlacementBlock> blocks;
        EXPECT_EQ(c.ok, ParseMassPlacement(c.bytes, blocks));
        EXPECT_EQ(c.blocks, blocks.size());
    }
    // Formatting what was parsed must give the same bytes back, which ties the writer to the
    // reader's layout.
    std::vector<TMassPlacementBlock> blocks;
    ASSERT_TRUE(ParseMassPlacement(Words({0, 7, 2, 1, 63, 2, 5, 1}), blocks));
    EXPECT_EQ(Words({0, 7, 2, 1, 63, 2, 5, 1}), FormatMassPlacement(blocks));
}

// A point is a section number and a mask whose bit n sets Switches[n]. Mask 5 is binary 000101, so
// flags 0 and 2 are set; 63 sets all six.
TEST_F(MassPlacementTest, FlagsFollowTheBitsAndABadPlaceChangesNothing)
{
    std::vector<TMassPlacementBlock> blocks(1);
    blocks[0].Run = 1;
    blocks[0].Points = {{1, 5}, {3, 63}};
    const std::string before = ModelImage();
    // The record joins the document's undo list before the placement fills it, so the later Undo
    // has something to take back. The test does not delete it.
    auto* record = new TUndoRecord("x");
    document.AddUndoRecord(record);
    ASSERT_TRUE(document.ApplyMassPlacement(blocks, record));
    const TDynLib* element = run->FindDynLibAtSection(1);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ((std::vector<std::int32_t>{1, 0, 1, 0, 0, 0}),
              std::vector<std::int32_t>(element->Switches, element->Switches + 6));
    document.Undo();
    // Compared inside EXPECT_TRUE so that a failure does not print two whole model images.
    EXPECT_TRUE(before == ModelImage());

    // Sections 0 and 4 are the ends of the run and 99 is past it. The valid point (1, 63) comes
    // first on purpose: a placement that checked points one by one while applying them would leave
    // a mass at section 1.
    for (std::int32_t bad : {0, 4, 99}) {
        SCOPED_TRACE(bad);
        blocks[0].Points = {{1, 63}, {bad, 63}};
        EXPECT_FALSE(document.ApplyMassPlacement(blocks, nullptr));
        EXPECT_TRUE(before == ModelImage());
    }
    // The place is valid now, but the model has no run 9, so the block is refused because of its
    // run.
    blocks[0].Run = 9;
    blocks[0].Points = {{1, 63}};
    EXPECT_FALSE(document.ApplyMassPlacement(blocks, nullptr));
}

// Undo must put the old flags back into the same element and not swap in a copy, hence the pointer
// comparison before and after. The element starts with flag 0 set and mask 63 sets the rest, so
// Switches[5] shows that the placement reached it.
TEST_F(MassPlacementTest, AnElementAlreadyThereStaysAttachedAndOnlyItsFlagsGoBack)
{
    auto* own = new TDynLib();
    own->Switches[0] = 1;
    ASSERT_TRUE(run->AddDynLibAtSection(2, own));
    const std::string before = ModelImage();
    std::vector<TMassPlacementBlock> blocks(1);
    blocks[0].Run = 1;
    blocks[0].Points = {{2, 63}};
    auto* record = new TUndoRecord("x");
    document.AddUndoRecord(record);
    ASSERT_TRUE(document.ApplyMassPlacement(blocks, record));
    EXPECT_EQ(own, run->FindDynLibAtSection(2));
    EXPECT_EQ(1, own->Switches[5]);
    document.Undo();
    EXPECT_EQ(own, run->FindDynLibAtSection(2));
    EXPECT_TRUE(before == ModelImage());
}

// Places and removes as two separate undo steps. The first Undo brings back the placed masses, the
// second the model without them, so the images are compared in the reverse order of the commands.
TEST_F(MassPlacementTest, TheBuiltInMethodFillsEveryInnerSectionAndRemovalIsUndone)
{
    ASSERT_TRUE(document.SaveFile((Folder + "p.kep").c_str()));
    const std::string before = ModelImage();
    shell.MassDialogOk = true;
    shell.MassDialog.rgMethod = 1;
    document.PlaceMassesAuto();
    // A plain pipe has no rotary inertia: translations only.
    for (std::int32_t s = 1; s < 4; ++s) {
        const TDynLib* element = run->FindDynLibAtSection(s);
        ASSERT_NE(nullptr, element) << s;
        EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1, 0, 0, 0}),
                  std::vector<std::int32_t>(element->Switches, element->Switches + 6)) << s;
    }
    EXPECT_EQ(nullptr, run->FindDynLibAtSection(0));
    // 30 is binary 11110, so bits 1 to 4 of the stale results must all be set; the mask leaves any
    // other bit out of the check.
    EXPECT_EQ(30, document.GetStaleResults() & 30);
    EXPECT_STREQ("Автоматическая расстанова масс", document.GetUndoList().Last()->GetName());
    const std::string placed = ModelImage();

    // Removal works on the selected runs, while the placement above was made with nothing
    // selected.
    document.SelectRun(run);
    document.RemoveMasses();
    EXPECT_EQ(nullptr, run->FindDynLibAtSection(2));
    EXPECT_EQ("Динамические степени свободы удалены!", shell.Balloons.back());
    document.Undo();
    EXPECT_TRUE(placed == ModelImage());
    document.Undo();
    EXPECT_TRUE(before == ModelImage());
}

// The seismic results the masses would make stale: "No" to losing them leaves
// the model, the undo list and the results as they were.
TEST_F(MassPlacementTest, RefusingTheLossOfResultsChangesNothing)
{
    ASSERT_TRUE(document.SaveFile((Folder + "p.kep").c_str()));
    document.SelectRun(run);
    shell.MassDialogOk = true;
    shell.MassDialog.rgMethod = 1;
    document.PlaceMassesAuto();
    ASSERT_NE(nullptr, run->FindDynLibAtSection(2));
    WriteResultSet("p", 3);
    document.LoadResults(0);
    ASSERT_NE(nullptr, SeismicResults);
    const std::string before = ModelImage();
    const int steps = document.GetUndoList().GetCount();
    for (const char* command : {"place", "remove"}) {
        SCOPED_TRACE(command);
        shell.Questions.clear();
        // One answer is queued for each command, and the count of questions below shows that it
        // was asked for exactly once.
        shell.Answers = {IDNO};
        // Wrapped in std::string to compare the text; two const char pointers would compare
        // addresses.
        if (std::string(command) == "place")
            document.PlaceMassesAuto();
        else
            document.RemoveMasses();
        EXPECT_EQ(1u, shell.Questions.size());
        EXPECT_TRUE(before == ModelImage());
        EXPECT_EQ(steps, document.GetUndoList().GetCount());
        EXPECT_NE(nullptr, SeismicResults);
    }
}

// The two elbow boxes of the built-in method: the middle point, and the
// elbow's start and end sections; the pipe's inner sections always.
TEST_F(MassPlacementTest, TheElbowBoxesChooseTheElbowsPlaces)
{
    TSuperElement* bent = AddRun(5, 5, 6, 2);
    // Turns the second pipe off the line of the first, so that there is a bend at section 1 for
    // the elbow. The geometry has to be updated before InsertElbow relies on it.
    bent->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
    bent->UpdateGeometry();
    TElbow* elbow = bent->InsertElbow(1, 300.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    // The elbow replaces the corner section by two, so three sections become four: the elbow runs
    // from section 1 to section 2, and 0 and 3 are the ends of the run.
    const std::int32_t start = elbow->GetStartIndex();
    ASSERT_EQ(1, start);
    ASSERT_EQ(4, bent->GetSectionCount());
    ASSERT_TRUE(document.SaveFile((Folder + "p.kep").c_str()));
    shell.MassDialogOk = true;
    shell.MassDialog.rgMethod = 1;
    // Goes through all four settings of the two boxes. The masses of the previous pass are removed
    // first, otherwise a place chosen then would still be filled now.
    for (const bool middles : {false, true})
        for (const bool ends : {false, true}) {
            SCOPED_TRACE(std::to_string(middles) + " " + std::to_string(ends));
            document.ClearSelection();
            document.SelectRun(bent);
            document.RemoveMasses();
            ASSERT_EQ(nullptr, bent->FindDynLibAtSection(start + 1));
            shell.MassDialog.CheckBox1 = middles;
            shell.MassDialog.CheckBox2 = ends;
            document.PlaceMassesAuto();
            // The middle of an elbow has no section of its own and is addressed by the complement
            // of the start index: for start 1 it is ~1, which is -2.
            EXPECT_EQ(middles, bent->FindDynLibAtSection(~start) != nullptr);
            EXPECT_EQ(ends, bent->FindDynLibAtSection(start) != nullptr);
            EXPECT_EQ(ends, bent->FindDynLibAtSection(start + 1) != nullptr);
            EXPECT_EQ(nullptr, bent->FindDynLibAtSection(0));
            EXPECT_EQ(nullptr, bent->FindDynLibAtSection(3));
        }
}

// Runs the real program from the folder set at build time, so this covers the whole path from the
// written data to the masses in the model.
TEST_F(MassPlacementTest, ThePlacementProgramPlacesAtInnerSections)
{
    document.MassProgramFolder = KESTRUNE_DUNMERE_FOLDER;
    for (TSegment* segment : run->GetSegments()) {
        // The unchecked cast holds only while AddRun fills the run with pipes alone.
        auto* pipe = static_cast<TPipe*>(segment);
        pipe->Ex = pipe->Er = 2.0e5f;
        pipe->Beta = 1.2e-5f;
        pipe->Puass = 0.3f;
        pipe->Qmat = 0.4f;
    }
    shell.MassDialogOk = true;
    shell.MassDialog.rgMethod = 0;
    shell.MassDialog.EditIKSS = 12;
    // The project's folder is CP1251 inside, UTF-8 on the disk.
    for (const std::string& sub : {std::string(), Cp1251ToUtf8("a \"b\" ;$(x) Кириллица") + "/"}) {
        SCOPED_TRACE(sub);
        const std::string folder = Folder + sub;
        std::filesystem::create_directories(folder);
        // The document takes its path in CP1251, whereas the std::filesystem calls around it need
        // the UTF-8 form.
        ASSERT_TRUE(document.SaveFile(Utf8ToCp1251(folder + "p.kep").c_str()));
        document.SelectRun(run);
        document.RemoveMasses();
        ASSERT_EQ(nullptr, run->FindDynLibAtSection(2));
        // RemoveMasses above may report too, so the list is emptied to leave only what the
        // placement says.
        shell.Balloons.clear();
        document.PlaceMassesAuto();
        ASSERT_FALSE(shell.Balloons.empty());
        EXPECT_EQ("Расстановка масс проведена!", shell.Balloons.back());
        // Counts the filled places without fixing which two of the three inner sections the
        // program picks.
        int placed = 0;
        for (std::int32_t s = 1; s < 4; ++s)
            placed += run->FindDynLibAtSection(s) != nullptr ? 1 : 0;
        EXPECT_EQ(2, placed);
        // Neither the program's result nor the data written for it may stay beside the project.
        EXPECT_FALSE(std::filesystem::exists(folder + "p.dms"));
        EXPECT_FALSE(std::filesystem::exists(folder + "$p.dat"));
    }
}

// What the placement program is told after the model's data: the expected
// degrees of freedom (an empty count stays empty) and, when only some of the
// runs take part, their numbers.
TEST_F(MassPlacementTest, TheProgramsDataEndWithTheCountAndTheChosenRuns)
{
    TSuperElement* second = AddRun(2, 3, 4, 2);
    // The run added here came after the ProcessRuns of SetUp, so the runs are processed again once
    // the pipes are filled in.
    for (TSuperElement* each : {run, second})
        for (TSegment* segment : each->GetSegments()) {
            auto* pipe = static_cast<TPipe*>(segment);
            pipe->Ex = pipe->Er = 2.0e5f;
            pipe->Beta = 1.2e-5f;
            pipe->Puass = 0.3f;
            pipe->Qmat = 0.4f;
        }
    document.ProcessRuns(nullptr);
    ASSERT_TRUE(document.SaveFile((Folder + "p.kep").c_str()));
    // A program that keeps what it was given and fails, so nothing is placed.
    document.MassProgramFolder = Folder;
    // The script copies its first argument, the data file, to seen.dat, because the document
    // deletes the original. Exit code 3 has to turn up in the error text. Write alone is not
    // enough to start it, so the owner gets the right to execute.
    Write("Dunmere", "#!/bin/sh\ncp \"$1\" \"" + Folder + "seen.dat\"\nexit 3\n");
    std::filesystem::permissions(Folder + "Dunmere", std::filesystem::perms::owner_all);
    shell.MassDialogOk = true;
    shell.MassDialog.rgMethod = 0;
    // Returns the text from the last "RMAS," on. Without that mark the whole text comes back, so
    // that a failure shows what was written; without the file the result is empty.
    const auto tail = [&] {
        std::ifstream in(Folder + "seen.dat");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::size_t at = text.rfind("RMAS,");
        return at == std::string::npos ? text : text.substr(at);
    };
    struct Case {
        const char* name;
        std::int32_t count;
        bool selectedOnly;
        std::vector<TSuperElement*> selected;
        std::string expected;
    };
    // The list of runs is written only when it narrows the choice. With 120 and just the second
    // run selected, the count line is followed by cSEs with 1 and nSE with that run's number; with
    // both runs selected the list is left out, as it is when selectedOnly is off.
    const Case cases[] = {
        {"no count, every run", MassCountNotGiven, false, {run}, "RMAS,\nEND\n"},
        {"a count, the one selected run", 120, true, {second},
         "RMAS,120\ncSEs,1,\nnSE," + std::to_string(second->GetNumber()) + ",\nEND\n"},
        {"only selected, but all are", 7, true, {run, second}, "RMAS,7\nEND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy of the previous case, which would otherwise pass for this one if the
        // program were not started.
        std::filesystem::remove(Folder + "seen.dat");
        document.ClearSelection();
        for (TSuperElement* chosen : c.selected)
            document.SelectRun(chosen);
        shell.MassDialog.EditIKSS = c.count;
        shell.MassDialog.rbSelect = c.selectedOnly;
        shell.Balloons.clear();
        shell.Messages.clear();
        document.PlaceMassesAuto();
        ASSERT_EQ(1u, shell.Balloons.size()) << (shell.Messages.empty() ? "" : shell.Messages.back());
        EXPECT_EQ("Ошибка при расстановке масс (3)\nОбратитесь к разработчикам", shell.Balloons[0]);
        EXPECT_EQ(c.expected, tail());
        EXPECT_FALSE(std::filesystem::exists(Folder + "$p.dat"));
    }
}

// An exit code of 0 is not taken as success by itself: the result file has to be readable as well.
// The two scripts show that the failures have different messages, and that only the one for a
// failed program carries its code.
TEST_F(MassPlacementTest, ASuccessWithoutAResultFileIsAReadingFailure)
{
    ASSERT_TRUE(document.SaveFile((Folder + "p.kep").c_str()));
    // A program that exits 0 and writes nothing.
    document.MassProgramFolder = Folder;
    Write("Dunmere", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(Folder + "Dunmere", std::filesystem::perms::owner_all);
    EXPECT_FALSE(document.RunMassPlacementProgram(nullptr));
    EXPECT_EQ("Ошибка при чтении результатов расстановки масс!", shell.Balloons.back());
    // This script gets no permissions call of its own and relies on Write keeping those set above.
    Write("Dunmere", "#!/bin/sh\nexit 4\n");
    EXPECT_FALSE(document.RunMassPlacementProgram(nullptr));
    EXPECT_EQ("Ошибка при расстановке масс (4)\nОбратитесь к разработчикам", shell.Balloons.back());
}

} // namespace
