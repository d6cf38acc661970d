// The data-dialog launchers through a scripted dialog runner, the stiffness
// program through a fake one and the hidden modal run through the real
// modal solver and a fake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "DocumentGlobals.h"
#include "DynAffect.h"
#include "GroundProps.h"
#include "Mat.h"
#include "../../supports/tests/MaterialBaseFixture.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResultGlobals.h"
#include "ShellServices.h"
#include "TempFolder.h"
#include "UnitTables.h"

namespace {

// Answers every dialog as the test says and records what was opened.
class TScriptedDialogs : public TModalDialogs {
public:
    // The chosen index goes back through the reference; the launcher under test reads it after the
    // OK.
    int RunMaterialsDlg(TPipeline&, std::int32_t& lastChosen) override
    {
        Opened.push_back("Материалы");
        lastChosen = MaterialChosen;
        return ModalResultOk;
    }
    // Logs the kind, the mode and the initial row as one string before deciding on the answer, so
    // a cancelled browser is recorded too. On Cancel the request is left as it came.
    int RunDetailSortDlg(TDetailSortRequest& request) override
    {
        Opened.push_back("БД " + std::to_string(request.Kind) + " " + std::to_string(request.Mode) + " " +
                         std::to_string(request.InitialRow));
        if (!DetailOk)
            return ModalResultCancel;
        request.RecordNumber = Record;
        // The name stays the same whatever the record number, so a test can tell a name taken from
        // this answer from one read out of the base.
        request.Name = "09Г2С";
        request.BaseKind = BaseKind;
        return ModalResultOk;
    }
    int RunGrnPropDlg(TGroundProps&) override { return Answer("Грунт"); }
    // The kind is kept in a list of its own, because the entry Answer writes is the same for every
    // kind.
    int RunDynAffectDlg(TDynAffect& action) override
    {
        Kinds.push_back(action.Kind);
        return Answer("Динамика");
    }
    // Shared by the soil and dynamic action dialogs, which both follow EditOk; the database
    // browser has DetailOk instead, so one can be cancelled without the other.
    int Answer(const char* name)
    {
        Opened.emplace_back(name);
        return EditOk ? ModalResultOk : ModalResultCancel;
    }
    std::vector<std::string> Opened;
    std::vector<int> Kinds;
    std::int32_t MaterialChosen = 0;
    bool DetailOk = true;
    bool EditOk = true;
    // Counted from one: 12 is the last of the twelve rows that WriteOil2Base makes.
    int Record = 12;
    int BaseKind = 1;
};

// Message boxes take their answers from a queue in the order of asking and keep their texts. With
// the queue empty a box is answered with Cancel, so an unplanned question neither blocks the run
// nor confirms something.
class TAnswers : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        const int answer = Answers.empty() ? idCancel : Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        return answer;
    }
    // Text and flags are stored at the same index of their two lists.
    void ShowTrayBalloon(const char* text, const char*, int flags) override
    {
        Balloons.emplace_back(text);
        Flags.push_back(flags);
    }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::deque<int> Answers;
    std::vector<std::string> Boxes;
    std::vector<std::string> Balloons;
    std::vector<int> Flags;
};

// Each test gets a temporary folder of its own, a new document and scripted dialogs in place of
// the real ones. The programs that get started are chosen by SiblingProgramFolder, and the fake
// one is steered through environment variables, which a child process inherits.
class DataLaunchersTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-launch-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the writable
        // buffer of the string.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        Folder = pattern + "/";
        setenv(TempFolderVariable, Folder.c_str(), 1);
        setenv("KESTRUNE_FAKE_LOG", (Folder + "starts.log").c_str(), 1);
        // The environment outlives a test within one process, so settings left by an earlier test
        // are dropped here.
        unsetenv("KESTRUNE_FAKE_TEXT");
        unsetenv("KESTRUNE_FAKE_TOUCH");
        unsetenv("KESTRUNE_FAKE_EXIT");
        SiblingProgramFolder = KESTRUNE_FAKE_SIBLINGS;
        InitPipelineUnitGroups();
        Document = std::make_unique<TPipelineDoc>();
        SetCurrentDocument(Document.get());
        SetModalDialogs(&dialogs);
        SetControlDialogs(&answers);
    }
    // The globals are detached from the dialogs, which die with the fixture. The results are
    // destroyed while the document still exists and is current, and the folder goes last.
    void TearDown() override
    {
        SetDatabaseFolder("");
        SetControlDialogs(nullptr);
        SetModalDialogs(nullptr);
        Document->DestroyAllResults();
        SetCurrentDocument(nullptr);
        Document.reset();
        SiblingProgramFolder.clear();
        unsetenv(TempFolderVariable);
        std::filesystem::remove_all(Folder);
    }
    // The fake program's log holds a line for each start, with the arguments separated by spaces.
    // A missing log reads as an empty string, which is how the tests see that nothing was started.
    std::string Starts() const
    {
        std::ifstream in(Folder + "starts.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string Folder;
    std::unique_ptr<TPipelineDoc> Document;
    TScriptedDialogs dialogs;
    TAnswers answers;
};

// A base of norm 202 whose twelfth grade is a steel, the third a polymer and
// the second one whose property table is missing.
std::string WriteOil2Base(const std::string& root)
{
    const std::string folder = root + "MATERIALS/OIL2";
    std::filesystem::create_directories(folder);
    // Filled with twelve equal rows, of which three are then replaced. Grade n is row n - 1, so
    // grades 2, 3 and 12 are set at indexes 1, 2 and 11.
    std::vector<std::vector<std::string>> grades(12, {"Ст3", "ГОСТ 380", "st3.dbf", "", "0", "0"});
    grades[1] = {"12Х18Н10Т", "ГОСТ 5632", "missing.dbf", "", "1", "0"};
    grades[2] = {"ПЭ100", "ГОСТ 18599", "pe.dbf", "", "6", "1"};
    grades[11] = {"09Г2С", "ГОСТ 19281", "g09.dbf", "", "1", "0"};
    // A failed write is reported as a test failure, but the function goes on and still returns the
    // folder.
    EXPECT_TRUE(WriteTestTable(folder + "/stlabel.dbf", GradeListFields(), grades));
    EXPECT_TRUE(WriteTestTable(folder + "/g09.dbf", NumberFields({"T", "E", "PUASS", "BETA"}),
                               {{"20", "206000", "0.3", "11.6"}}));
    EXPECT_TRUE(WriteTestTable(folder + "/pe.dbf", NumberFields({"T", "BETA", "PUASS"}), {{"0", "200", "0.4"}}));
    // The polymer's factors: the K2 of 1.2 that the test expects comes from this row.
    EXPECT_TRUE(WriteTestTable(folder + "/KOEFF.DBF", FactorFields(),
                               {{"1", "1", "1", "2", "3", "4", "5", "6", "7", "8", "1.1", "1.2", "1.3", "1.4"}}));
    // Returned without a trailing slash; the expected messages add the slash and the table name.
    return folder;
}

// Goes through the launcher's branches on one document, so the material count grows from step to
// step: one after the first choice, two after the repeated grade, three after the polymer. The
// refusals that follow must leave it at three.
TEST_F(DataLaunchersTest, MaterialsComeFromTheNormsDatabaseAndAGradeListedAlreadyIsOffered)
{
    const std::string base = WriteOil2Base(Folder + "db/");
    SetDatabaseFolder(Folder + "db");
    Document->NormCode = 202;
    // No material yet: straight to the steel database of the norm (4), mode 1.
    EXPECT_EQ(0, ChooseMaterial());
    EXPECT_EQ((std::vector<std::string>{"БД 4 1 -1"}), dialogs.Opened);
    ASSERT_EQ(1, Document->Materials.GetCount());
    EXPECT_EQ(12, Document->Materials.At(0)->Code);
    EXPECT_EQ("09Г2С", Document->Materials.At(0)->Name);

    // With materials the list dialog answers.
    dialogs.Opened.clear();
    dialogs.MaterialChosen = 0;
    // The 0 is the index the list dialog handed back, and the database browser is not opened.
    EXPECT_EQ(0, ChooseMaterial());
    EXPECT_EQ((std::vector<std::string>{"Материалы"}), dialogs.Opened);

    // The same grade again: No takes the listed one, Cancel nothing, Yes a new one.
    struct TCase {
        int Answer;
        int Result;
        int Count;
    };
    // The order matters: No and Cancel leave the list at one entry, so the question offers number
    // 2 each time, and Yes, which adds the entry, comes last. The results are indexes: 0 is the
    // listed material, 1 the new one, -1 none.
    for (const TCase& c : {TCase{idNo, 0, 1}, TCase{idCancel, -1, 1}, TCase{idYes, 1, 2}}) {
        answers.Answers = {c.Answer};
        answers.Boxes.clear();
        EXPECT_EQ(c.Result, AddMaterialFromDatabase()) << c.Answer;
        EXPECT_EQ(c.Count, Document->Materials.GetCount()) << c.Answer;
        ASSERT_EQ(1u, answers.Boxes.size());
        // The text counts from one while the results count from zero: the listed material at index
        // 0 is called number 1.
        EXPECT_EQ("Материал 09Г2С (12) уже присутствует в списке!\nДобавить новый материал?\nДа - внести данный "
                  "материал в список под номером 2\nНет - использовать уже существующий материал под номером 1\n",
                  answers.Boxes[0]);
    }
    // A polymer base kind makes a polymer grade; a cancelled browser nothing.
    dialogs.Record = 3;
    dialogs.BaseKind = 6;
    // Grade 3 is not listed yet, so no question is asked and no answer is queued.
    EXPECT_EQ(2, AddMaterialFromDatabase());
    EXPECT_TRUE(Document->Materials.At(2)->IsPolymer());
    EXPECT_EQ("ПЭ100", Document->Materials.At(2)->Name); // from the base
    EXPECT_FLOAT_EQ(1.2f, Document->Materials.At(2)->K2);
    // A grade whose properties do not load is refused, naming its table.
    answers.Boxes.clear();
    // Row 2 of the base names missing.dbf, a table that was not written.
    dialogs.Record = 2;
    dialogs.BaseKind = 1;
    EXPECT_EQ(-1, AddMaterialFromDatabase());
    EXPECT_EQ(3, Document->Materials.GetCount());
    ASSERT_EQ(1u, answers.Boxes.size());
    EXPECT_EQ("Не удалось загрузить свойства материала 09Г2С (2) из БД:\n" + base +
                  "/missing.dbf\nМатериал не добавлен в список.",
              answers.Boxes[0]);
    // The polymer's own table is there but its coefficient table is not: that one is named.
    // (It is listed already: Yes asks for a new one.)
    ASSERT_TRUE(std::filesystem::remove(base + "/KOEFF.DBF"));
    answers.Boxes.clear();
    answers.Answers = {idYes};
    dialogs.Record = 3;
    dialogs.BaseKind = 6;
    EXPECT_EQ(-1, AddMaterialFromDatabase());
    EXPECT_EQ(3, Document->Materials.GetCount());
    // Two boxes: the question about the listed grade, answered with Yes, and then the refusal
    // checked below at index 1.
    ASSERT_EQ(2u, answers.Boxes.size());
    EXPECT_EQ("Не удалось загрузить свойства материала 09Г2С (3) из БД:\n" + base +
                  "/KOEFF.DBF\nМатериал не добавлен в список.",
              answers.Boxes[1]);
    dialogs.DetailOk = false;
    EXPECT_EQ(-1, AddMaterialFromDatabase());
    EXPECT_EQ(3, Document->Materials.GetCount());
}

// Both launchers are run once with OK and once with Cancel. The cancelled records must not stay in
// their lists, although the second dialog was opened and its kind 23 was logged.
TEST_F(DataLaunchersTest, ARecordIsAppendedOnOkAndDroppedOnCancel)
{
    EXPECT_EQ(0, AddSoil());
    EXPECT_EQ(0, AddDynamicAction(21));
    dialogs.EditOk = false;
    EXPECT_EQ(-1, AddSoil());
    EXPECT_EQ(-1, AddDynamicAction(23));
    EXPECT_EQ(1, Document->GroundPropsList.GetCount());
    EXPECT_EQ(1, Document->DynAffects.GetCount());
    EXPECT_EQ((std::vector<int>{21, 23}), dialogs.Kinds);

    // Editing: an index that names no action opens nothing.
    dialogs.Opened.clear();
    // The list holds one action, so 0 is the valid index; the values tried lie below it, just past
    // the end and far past it.
    for (int index : {-1, 1, 5})
        EditDynamicAction(index);
    EXPECT_TRUE(dialogs.Opened.empty());
    EditDynamicAction(0);
    EXPECT_EQ((std::vector<std::string>{"Динамика"}), dialogs.Opened);

    // The section catalogue opens on the remembered row.
    LastChosenSectionRow = 4;
    dialogs.Opened.clear();
    EXPECT_EQ(0, OpenSectionCatalogue());
    // The remembered row counts from one and the browser's from zero: row 4 opens the browser at
    // 3.
    EXPECT_EQ((std::vector<std::string>{"БД 18 0 3"}), dialogs.Opened);
    // A global, put back so that a later test does not start on this row.
    LastChosenSectionRow = 0;
}

// Takes the answer as all or nothing: with the wrong exit code, a missing value or an unreadable
// number the call fails and the caller's six values stay as they were.
TEST_F(DataLaunchersTest, TheStiffnessProgramsAnswerIsTakenOnlyWhenItIsWhole)
{
    struct TCase {
        const char* Name;
        const char* Exit;
        const char* Text;
        bool Ok;
    };
    // The run that counts as successful exits with 1; the same complete text with exit code 0 is
    // refused.
    const TCase cases[] = {
        {"success", "1", " kfx= 2.5  kfy= 1.0  kfz= 1.0\nkmx= 3.0 kmy= 4.0 kmz= 5.0\n", true},
        {"exit code 0", "0", " kfx= 2.5  kfy= 1.0  kfz= 1.0\nkmx= 3.0 kmy= 4.0 kmz= 5.0\n", false},
        {"short", "1", " kfx= 2.5  kfy= 1.0  kfz= 1.0\nkmx= 3.0\n", false},
        {"damaged", "1", " kfx= 2.5  kfy= x  kfz= 1.0\nkmx= 3.0 kmy= 4.0 kmz= 5.0\n", false},
        {"no output", "7", nullptr, false},
    };
    for (const TCase& c : cases) {
        setenv("KESTRUNE_FAKE_EXIT", c.Exit, 1);
        if (c.Text != nullptr)
            setenv("KESTRUNE_FAKE_TEXT", c.Text, 1);
        else
            unsetenv("KESTRUNE_FAKE_TEXT");
        // None of the texts contains -1, so a value that was overwritten in a failed run shows at
        // once.
        float stiffness[6] = {-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(c.Ok, RunVesselStiffness(stiffness, nullptr)) << c.Name;
        if (c.Ok) {
            // The program's numbers are multiplied by a thousand: 2.5 becomes 2500 in the first
            // place and 5.0 becomes 5000 in the last.
            EXPECT_FLOAT_EQ(2500.0f, stiffness[0]);
            EXPECT_FLOAT_EQ(5000.0f, stiffness[5]);
        } else {
            for (float value : stiffness)
                EXPECT_EQ(-1.0f, value) << c.Name;
        }
        // The output file is gone after every run, failed ones included, so one run cannot read
        // the answer of the one before.
        EXPECT_FALSE(std::filesystem::exists(Folder + "Pellick.outp")) << c.Name;
    }
    // The output path, and the input path when given, as two arguments.
    std::filesystem::remove(Folder + "starts.log");
    // Filled with zeros, as just the command line matters here; the log was removed first because
    // it still held the starts of the cases above.
    float stiffness[6] = {};
    RunVesselStiffness(stiffness, "/d/Pellick.inp");
    EXPECT_EQ(Folder + "Pellick.outp /d/Pellick.inp\n", Starts());

    // No program: false.
    SiblingProgramFolder = Folder + "nowhere/";
    // A program that cannot be started is reported by the return value, as a failed run is.
    EXPECT_FALSE(RunVesselStiffness(stiffness, nullptr));
}

// Three calls on one document, in an order that matters: a failed run must leave no results, so
// that the second call does start the solver, and the third call depends on the modes the second
// one loaded.
TEST_F(DataLaunchersTest, TheModalRunStartsOnlyWithoutResultsAndLeavesNoFilesWhenItFails)
{
    // The example is copied because the run writes its files beside the project.
    const std::string project = Folder + "example.kep";
    std::filesystem::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    ASSERT_TRUE(Document->OpenFile(project.c_str()));
    const std::string base = Folder + "example";

    // A failed run: its result files go.
    setenv("KESTRUNE_FAKE_EXIT", "3", 1);
    // Tells the fake program to create both result files, separated by a bar, before it fails;
    // without them their removal could not be seen.
    setenv("KESTRUNE_FAKE_TOUCH", (base + ".hfr|" + base + ".frm").c_str(), 1);
    EXPECT_FALSE(EnsureModalResults());
    // The arguments are the data file, 100 and the flag from the document, so a set flag gives a
    // line ending in "example.dat 100 1".
    EXPECT_EQ(base + ".dat 100 " + (Document->uTrenOtrZaz != 0 ? "1" : "0") + "\n", Starts());
    // The input file is kept after a failure; the result files are what is removed.
    EXPECT_TRUE(std::filesystem::exists(base + ".dat"));
    EXPECT_FALSE(std::filesystem::exists(base + ".hfr"));
    EXPECT_FALSE(std::filesystem::exists(base + ".frm"));
    EXPECT_EQ(nullptr, ModeResults);

    // The real solver: the modes are loaded.
    SiblingProgramFolder = KESTRUNE_DORVIK_FOLDER;
    // Nothing but the program folder differs from the failed call, although the variables for the
    // fake program are still set.
    ASSERT_TRUE(EnsureModalResults());
    ASSERT_NE(nullptr, ModeResults);
    EXPECT_GT(ModeResults->GetModeCount(), 0);

    // Loaded already: nothing starts.
    SiblingProgramFolder = KESTRUNE_FAKE_SIBLINGS;
    std::filesystem::remove(Folder + "starts.log");
    EXPECT_TRUE(EnsureModalResults());
    // With the log removed beforehand, an empty text means that the fake program, which would have
    // logged its start, was not called.
    EXPECT_EQ("", Starts());
}

// The balloons are not cleared between the calls, so their number goes up by one with each
// refusal.
TEST_F(DataLaunchersTest, TheModalRunRefusesWhatCannotBeWrittenOrStarted)
{
    // An untitled project has no data file: no run, the error balloon.
    EXPECT_FALSE(EnsureModalResults());
    EXPECT_EQ("", Starts());
    ASSERT_EQ(1u, answers.Balloons.size());
    EXPECT_EQ(3, answers.Flags[0]);

    // A folder that cannot take the data file: the same.
    Document->SetPathName((Folder + "missing/proj.kep").c_str());
    EXPECT_FALSE(EnsureModalResults());
    EXPECT_EQ("", Starts());
    EXPECT_EQ(2u, answers.Balloons.size());

    // No solver: the program path and the system's reason.
    Document->SetPathName((Folder + "proj.kep").c_str());
    // The project's folder exists this time, so the data file can be written and the start of the
    // program is what fails.
    SiblingProgramFolder = Folder + "nowhere/";
    EXPECT_FALSE(EnsureModalResults());
    ASSERT_EQ(3u, answers.Balloons.size());
    // Position 0 means that the text begins with the path and a line break. What follows is the
    // system's own wording and is not compared.
    EXPECT_EQ(0u, answers.Balloons[2].find(Folder + "nowhere/Dorvik\n"));
}

} // namespace
