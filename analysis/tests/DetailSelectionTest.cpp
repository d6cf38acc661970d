// The detail selection: the data file by norm and method, the result file
// put into the model as one undoable step with its refused values, and the
// whole run through the stand-ins of the detail and report programs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "Cp1251Assert.h"
#include "../../document/tests/DocumentFixture.h"
#include "DetailSelection.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "MaterialBase.h"
#include "ModelPlacing.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

// Reads bytes as they are, without newline or encoding changes, so CP1251 text can be compared
// directly. A file that cannot be opened gives an empty string, so tests that care about the
// difference check that the file exists.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces an existing file. Binary mode keeps line ends and CP1251 bytes exactly as given.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Takes the place of the options dialog and the HTML viewer: it answers the first with Accept,
// counts how often it was asked, and remembers the last path to be shown. An empty Shown means no
// report was displayed since it was last cleared.
class RecordingPorts : public TDetailSelectionPorts {
public:
    bool ExecutePodborDialog(TPipelineDoc&) override
    {
        ++Dialogs;
        return Accept;
    }
    void ShowHtmlFile(const std::string& path) override { Shown = path; }
    std::string GetProgramFolder() override { return Folder; }

    bool Accept = true;
    int Dialogs = 0;
    std::string Shown;
    // The folder must end with a slash, since program names are joined to it directly. Tests
    // replace it to choose which programs can be found.
    std::string Folder = std::string(KESTRUNE_DETAIL_PROGRAMS) + "/";
};

// Run 1, nodes 1 -> 2: a pipe from section 0, a reducer from section 1, an
// elbow from section 2, end section 3; a tee at node 2.
class DetailSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentDocument(&document);
        // The iterator state is shared by the whole process, so what an earlier test left in it
        // must not reach this document.
        GetElementIteratorState().Reset();
        // The test's name is part of the path, so the tests do not share files. What an aborted
        // earlier run left there is removed before the folder is made.
        folder = testing::TempDir() + "kestrune_detail_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        document.SetPathName((folder + "proj.kep").c_str());
        document.GetOrCreateNode(1);
        document.GetOrCreateNode(2);
        run = NewRun(document, 1, 2);
        // Three segments need four sections, the last one just closing the run. The first has no
        // increment because it sits at the start node.
        for (int i = 0; i < 4; ++i) {
            auto* section = new TSection();
            if (i > 0)
                section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(section);
        }
        pipe = new TPipe();
        // The sizes join along the run: 219 x 8 for the pipe and the reducer's first end, 159 x 6
        // for its second end, the elbow and the tee's Dmag and Smag. A value that lands in the
        // wrong element or at the wrong end is therefore easy to spot.
        pipe->Dh = 219.0f;
        pipe->S = 8.0f;
        SetSegment(run->GetSection(0), pipe);
        reducer = new TReducer();
        reducer->Dh1 = 219.0f;
        reducer->S1 = 8.0f;
        reducer->Dh2 = 159.0f;
        reducer->S2 = 6.0f;
        SetSegment(run->GetSection(1), reducer);
        elbow = new TElbow();
        elbow->Dh = 159.0f;
        elbow->S = 6.0f;
        elbow->R = 300.0f;
        SetSegment(run->GetSection(2), elbow);
        // Rebuilt once, after all the segments are in place and before the run joins the document.
        run->RebuildSegmentList();
        document.AppendRun(run);
        // The tee belongs to node 2, not to a section, so the result file addresses it by node
        // number.
        tee = PutElement<TTroinik>(document.FindNode(2));
        tee->Dmag = 159.0f;
        tee->Smag = 6.0f;
        tee->Dst = 89.0f;
        tee->Sst = 4.0f;
    }
    void TearDown() override
    {
        SetCurrentDocument(nullptr);
        std::filesystem::remove_all(folder);
    }

    // The project's path without its extension. The data file (.pdat), the result (.sdout) and the
    // listing (.outp) are all found beside the project under this name.
    std::string Base() const { return folder + "proj"; }

    TPipelineDoc document;
    std::string folder;
    TSuperElement* run = nullptr;
    TPipe* pipe = nullptr;
    TReducer* reducer = nullptr;
    TElbow* elbow = nullptr;
    TTroinik* tee = nullptr;
};

TEST_F(DetailSelectionTest, DataFileLinesFollowTheNormAndTheMethod)
{
    struct TCase {
        std::int32_t norm;
        std::int32_t method;
        const char* material; // the catalogue line, empty for none
        // In these cases the tables are written exactly when the method is 1, whatever the norm.
        // Norm 702 has tables but no material line, and 202 has neither.
        bool pipeTables;
    } cases[] = {
        {0, 0, "DATABASES, MATERIAL, \"/db/MATERIALS/AES/stlabel.dbf\", 0\n", false},
        {3, 0, "DATABASES, MATERIAL, \"/db/MATERIALS/TES/stlabel.dbf\", 0\n", false},
        {403, 0, "DATABASES, MATERIAL, \"/db/MATERIALS/MAG/stlabel.dbf\", 0\n", false},
        {8, 1, "DATABASES, MATERIAL, \"/db/MATERIALS/SUDPROM/stlabel.dbf\", 0\n", true},
        {702, 1, "", true},
        {202, 0, "", false},
    };
    // The data file gives the number of tables on the DATABASES line and then one DATABASE line
    // for each, made from the last field. Two pipe entries with 3 and 5 give a count of 2 followed
    // by 3 and 5.
    document.PipeDatabases = {{"", "", "a", 3}, {"", "", "b", 5}};
    document.TeeDatabases = {{"", "", "c", 2}};
    document.EpsTee = 0.25f;
    const std::string path = Base() + ".pdat";
    for (const TCase& c : cases) {
        document.NormCode = c.norm;
        document.PodborType = c.method;
        ASSERT_TRUE(WriteDetailDataFile(document, path, "/r/proj.sdout", "/r/proj.outp", "/db"));
        const std::string text = ReadAll(path);
        std::string head = "NAMEOUT, \"/r/proj.sdout\"\nNAMEERR, \"/r/proj.outp\"\nEPSANGLETEE,0.25\n"
                           "EPSANGLEELBOW,0.1\n*БД по материалам\n";
        head += c.material;
        if (c.pipeTables)
            head += "*БД по трубам\nDATABASES, PIPE, \"/db/PIPES/PIPELBL.DBF\", 2\nDATABASE, 3\nDATABASE, 5\n"
                    "*БД по тройникам \nDATABASES, TEE, \"/db/TEES/TEELBL.DBF\", 1\nDATABASE, 2\n";
        head += "NORM, " + std::to_string(c.norm) + "\n";
        // The comparison ends with the NORM line. What follows describes the model and is checked
        // by searching, so additions there do not break this test.
        EXPECT_TEXT_EQ(head, text.substr(0, head.size())) << c.norm;
        EXPECT_EQ(c.pipeTables, text.find("DATABASES, PIPE") != std::string::npos);
        // No elbow or reducer table was chosen.
        EXPECT_EQ(std::string::npos, text.find("ELBLBL"));
        // Run number 1 from node 1 to node 2. The result file uses the same run number to find its
        // way back to the model.
        EXPECT_NE(std::string::npos, text.find("SE,1,1,2\n"));
    }
}

TEST_F(DetailSelectionTest, ResultValuesGoIntoTheModelAsOneUndoStep)
{
    const std::string path = Base() + ".sdout";
    // The reader has to accept a star comment, a key in lower case and spaces around a line.
    // Section numbers in the file count from one, so PIPE,1 means section 0 and REDUCER,2 means
    // section 1. The tee is found by its node even though the block before it names an unknown
    // run.
    WriteText(path, "* подбор\n"
                    "se,1,1,2\n"
                    "PIPE,1,0\n VALID,1 \nDH,273\nS,10\n"
                    "REDUCER,2,0\nVALID,1\nDH,273\nS,10\nDHE,219\nSEND,8\n"
                    "ELBOW,3,0\nVALID,0\nDH,999\n"                    // not valid: kept
                    "PIPE,2,0\nVALID,1\nDH,555\n"                     // a reducer there: no pipe
                    "PIPE,9,0\nVALID,1\nS,77\n"                       // outside the run
                    "SE,5,0,0\nPIPE,1,0\nVALID,1\nDH,444\n"           // no such run
                    "TEE,2\nVALID,1\nDHM,219\nSM,8\nDHC,108\nSC,5\nWIDTH,30\n");
    // Allocated with new because it is handed to the document further down. The test does not
    // delete it.
    auto* undo = new TUndoRecord("Подбор деталей");
    std::FILE* listing = std::fopen((Base() + ".outp").c_str(), "wb");
    ApplyDetailResults(&document, path.c_str(), undo, listing);
    // Closed before the listing is read below, since buffered text would not be in the file yet.
    std::fclose(listing);
    EXPECT_EQ(273.0f, pipe->Dh);
    EXPECT_EQ(10.0f, pipe->S);
    EXPECT_EQ(273.0f, reducer->Dh1);
    EXPECT_EQ(10.0f, reducer->S1);
    EXPECT_EQ(219.0f, reducer->Dh2);
    EXPECT_EQ(8.0f, reducer->S2);
    EXPECT_EQ(159.0f, elbow->Dh);
    EXPECT_EQ(219.0f, tee->Dmag);
    EXPECT_EQ(108.0f, tee->Dst);
    EXPECT_EQ(5.0f, tee->Sst);
    EXPECT_EQ(30.0f, tee->B2);
    // Blocks that are not valid, name another kind of element or point outside the model are
    // passed over without a warning. Warnings are for refused values.
    EXPECT_EQ("", ReadAll(Base() + ".outp"));

    // One undo brings every value back.
    document.AddUndoRecord(undo);
    // A single call must bring back the pipe, the reducer and the tee together, including B2,
    // which was zero before WIDTH set it.
    document.Undo();
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_EQ(8.0f, pipe->S);
    EXPECT_EQ(219.0f, reducer->Dh1);
    EXPECT_EQ(8.0f, reducer->S1);
    EXPECT_EQ(159.0f, reducer->Dh2);
    EXPECT_EQ(6.0f, reducer->S2);
    EXPECT_EQ(159.0f, tee->Dmag);
    EXPECT_EQ(89.0f, tee->Dst);
    EXPECT_EQ(4.0f, tee->Sst);
    EXPECT_EQ(0.0f, tee->B2);
}

TEST_F(DetailSelectionTest, ValuesThatAreNoSizesAreRefusedWithAWarning)
{
    const std::string path = Base() + ".sdout";
    // Each refused value fails in its own way: negative, not a number, not numeric text, zero, too
    // large for a float, infinite. DHC,90 comes after a refused SM in the same block and must
    // still be taken, so one bad value does not drop the rest.
    WriteText(path, "SE,1\nPIPE,1\nVALID,1\nDH,-5\nS,nan\nREDUCER,2\nVALID,1\nDH,abc\nS,0\nSEND,1e40\n"
                    "TEE,2\nVALID,1\nSM,inf\nDHC,90\n");
    // A local record is enough here, because it is never given to the document.
    TUndoRecord undo("Подбор деталей");
    std::FILE* listing = std::fopen((Base() + ".outp").c_str(), "wb");
    ApplyDetailResults(&document, path.c_str(), &undo, listing);
    std::fclose(listing);
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_EQ(8.0f, pipe->S);
    EXPECT_EQ(219.0f, reducer->Dh1);
    EXPECT_EQ(8.0f, reducer->S1);
    EXPECT_EQ(6.0f, reducer->S2);
    EXPECT_EQ(6.0f, tee->Smag);
    EXPECT_EQ(90.0f, tee->Dst);
    const std::string text = ReadAll(Base() + ".outp");
    std::size_t warnings = 0;
    // Counts the warnings by searching again from one character after each hit.
    for (std::size_t at = text.find("[Предупреждение]"); at != std::string::npos;
         at = text.find("[Предупреждение]", at + 1))
        ++warnings;
    // Six refusals: DH and S of the pipe, DH, S and SEND of the reducer, and SM of the tee.
    EXPECT_EQ(6u, warnings) << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos, text.find("[Предупреждение] Подбор деталей: участок №1, сечение 1: значение DH = -5 "
                                           "не принято\n"));
    // A missing file changes nothing.
    ApplyDetailResults(&document, (Base() + ".none").c_str(), &undo, nullptr);
    // The 90 is the value accepted by the first call. The call without a result file neither
    // changes it nor needs a listing.
    EXPECT_EQ(90.0f, tee->Dst);
}

// Adds what a whole run needs to the model of the base fixture: a reports folder and a database
// folder inside the test's own folder. Both settings hold for the whole process, so TearDown takes
// them back before the folder is deleted.
class DetailRunTest : public DetailSelectionTest {
protected:
    void SetUp() override
    {
        DetailSelectionTest::SetUp();
        setenv("KESTRUNE_REPORTS", (folder + "Reports").c_str(), 1);
        SetDatabaseFolder(folder + "DATABASES");
    }
    void TearDown() override
    {
        unsetenv("KESTRUNE_REPORTS");
        SetDatabaseFolder("");
        DetailSelectionTest::TearDown();
    }
    RecordingPorts ports;
};

TEST_F(DetailRunTest, TheStandInsKeepTheSizesAndReportThem)
{
    // ResultInSource lets the chosen sizes go into the model, and GenerateReport asks for the HTML
    // report. The tests below switch them to separate the two halves of the run.
    document.ResultInSource = 1;
    document.GenerateReport = 1;
    const int undoBefore = document.GetUndoList().GetCount();
    RunDetailSelection(document, ports);
    EXPECT_EQ(1, ports.Dialogs);
    const std::string result = ReadAll(Base() + ".sdout");
    EXPECT_NE(std::string::npos, result.find("PIPE,1,0\nVALID,1\nDH,219\nS,8\n")) << Cp1251ToUtf8(result);
    EXPECT_NE(std::string::npos, result.find("REDUCER,2,0\nVALID,1\nDH,219\nS,8\nDHEND,159\nSEND,6\n"))
        << Cp1251ToUtf8(ReadAll(Base() + ".pdat"));
    EXPECT_NE(std::string::npos, result.find("TEE,2\nVALID,1\n"));
    // The sizes stay what they were, in one undo step.
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_EQ(159.0f, reducer->Dh2);
    // The undo step is recorded and the project marked as modified even though every checked size
    // is equal to the old one.
    EXPECT_EQ(undoBefore + 1, document.GetUndoList().GetCount());
    EXPECT_TRUE(document.IsModified());
    // The report: a numbered HTML file with the table, shown.
    EXPECT_EQ(folder + "Reports/Podbor_1.html", ports.Shown);
    const std::string html = ReadAll(ports.Shown);
    EXPECT_NE(std::string::npos, html.find("<td>DHEND</td><td>159</td>")) << Cp1251ToUtf8(html);
    const std::string job = ReadAll(folder + "Reports/report.cfg");
    // The job is compared as a whole, so the order of its lines counts too. The project's name
    // goes in without an extension, the result file with it.
    EXPECT_TEXT_EQ("KEPNAME,\"" + folder + "Reports/report.kep\"\nOUTNAME,\"" + ports.Shown + "\"\nPRJNAME,\"" +
                       Base() + "\"\nPAGENUMBER,0\nENDLESSWIDTH,1\nENDLESSHEIGHT,1\nSHOWREPORT,0\nTABLE,PODBOR\n"
                       "RESNAME,\"" + Base() + ".sdout\"\nEND\n",
                   job);
    EXPECT_TRUE(std::filesystem::exists(folder + "Reports/report.kep"));
}

TEST_F(DetailRunTest, AResultOfAnEarlierCallIsNotTakenWhenTheProgramDoesNotRun)
{
    // A leftover result with a size of 999. If the run did not remove it before starting the
    // program, the failed start would end with 999 in the pipe.
    WriteText(Base() + ".sdout", "SE,1\nPIPE,1\nVALID,1\nDH,999\n");
    ports.Folder = folder + "nowhere/";
    RunDetailSelection(document, ports);
    EXPECT_EQ(219.0f, pipe->Dh);
    EXPECT_FALSE(std::filesystem::exists(Base() + ".sdout"));
    EXPECT_EQ("", ports.Shown);
    EXPECT_EQ(0, document.GetUndoList().GetCount());

    // An unnamed project that is not saved (no shell: the dialog is
    // cancelled) does not reach the options.
    document.SetUntitled();
    RunDetailSelectionCommand(document, ports);
    // Still 1, counted by the run above: the command stopped before the options dialog.
    EXPECT_EQ(1, ports.Dialogs);
    document.SetPathName((folder + "proj.kep").c_str());

    // A declined dialog writes nothing.
    std::filesystem::remove(Base() + ".pdat");
    ports.Accept = false;
    RunDetailSelection(document, ports);
    // The dialog was opened a second time, so it was the refusal that ended the run.
    EXPECT_EQ(2, ports.Dialogs);
    EXPECT_FALSE(std::filesystem::exists(Base() + ".pdat"));
}

TEST_F(DetailRunTest, AFailedSelectionShowsItsListingOnly)
{
    // The result file cannot be made (a folder holds its name): quorran
    // ends with 2 after its reason in the listing.
    std::filesystem::create_directories(Base() + ".sdout/keep");
    document.GenerateReport = 1;
    RunDetailSelection(document, ports);
    EXPECT_NE(std::string::npos,
              ReadAll(Base() + ".outp").find("[Ошибка] Подбор деталей: не удалось создать файл " + Base() + ".sdout"));
    // Neither half of the run may go on after the failure: no undo step and no report, although
    // one was asked for.
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_EQ("", ports.Shown);
}

// Asks to stop the program waited for at the first chance, and records the
// window's caption.
class TStoppingWaitPort : public TChildWaitPort {
public:
    void BeginChildWait(const std::string& caption) override { Captions.push_back(caption); }
    bool ChildWaitStep(int) override { return true; }
    void EndChildWait() override {}
    std::vector<std::string> Captions;
};

TEST_F(DetailRunTest, AProgramThatDoesNotStartOrEndByItselfIsTold)
{
    // A stand-in folder per case: quorran missing, killed or stopped by the
    // user, or the real quorran with no report program beside it.
    const std::string programs = std::string(KESTRUNE_DETAIL_PROGRAMS) + "/";
    // What the case puts into its program folder and the one message the user must get. The stop
    // flag is set just for the program that has to be interrupted.
    struct Case {
        const char* name;
        const char* quorranScript; // null: none, or the real one
        bool realQuorran;
        std::string message;
        bool stop = false;
    };
    const std::string base = folder + "programs";
    // The digits in the messages are the cases' positions, because the folder names are numbered
    // in this order. The first case looks in folder 0 and the third in folder 2, so moving a case
    // means changing its message as well.
    const Case cases[] = {
        {"missing", nullptr, false, "Не удалось запустить программу " + base + "0/quorran"},
        {"killed", "kill -9 $$", false, "Программа quorran завершилась аварийно"},
        {"no report program", nullptr, true, "Не удалось запустить программу " + base + "2/Myrden"},
        {"stopped", "sleep 30", false, "Программа quorran: прервано по требованию пользователя", true},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string programFolder = base + std::to_string(index++) + "/";
        std::filesystem::create_directories(programFolder);
        // A case with neither a script nor the real program leaves the folder empty, so the start
        // itself fails.
        if (c.quorranScript != nullptr) {
            WriteText(programFolder + "quorran", std::string("#!/bin/sh\n") + c.quorranScript + "\n");
            std::filesystem::permissions(programFolder + "quorran", std::filesystem::perms::owner_all);
        }
        if (c.realQuorran)
            std::filesystem::create_symlink(programs + "quorran", programFolder + "quorran");
        TRecordingShell shell;
        SetShellServices(&shell);
        // The port and the shell live for one pass of the loop. Both global pointers are cleared
        // before the pass ends, or they would point at destroyed objects.
        TStoppingWaitPort stopper;
        SetChildWaitPort(c.stop ? &stopper : nullptr);
        ports.Folder = programFolder;
        ports.Shown.clear();
        document.ResultInSource = 0;
        document.GenerateReport = 1;
        const auto start = std::chrono::steady_clock::now();
        RunDetailSelection(document, ports);
        SetChildWaitPort(nullptr);
        SetShellServices(nullptr);
        // The limit is shorter than the script's 30 seconds of sleep, so it holds only if the stop
        // really ends the wait instead of letting the program finish.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.message}, shell.Questions) << c.name;
        EXPECT_EQ("", ports.Shown) << c.name;
        // The third case leaves a result file behind and the fourth must end without one, so the
        // old result is removed there too.
        EXPECT_EQ(c.realQuorran, std::filesystem::exists(Base() + ".sdout")) << c.name;
        // The hourglass is on only while the program runs.
        if (c.quorranScript != nullptr) {
            EXPECT_EQ((std::vector<std::string>{"Busy", "NotBusy"}), shell.Calls) << c.name;
        }
        if (c.stop) {
            EXPECT_EQ(std::vector<std::string>{"Выполняется программа quorran"}, stopper.Captions);
        }
    }
}

// A stand-in program of the folder: the shell script's lines.
void WriteProgram(const std::string& path, const std::string& lines)
{
    WriteText(path, "#!/bin/sh\n" + lines);
    // The owner needs the execute right, because the program is started directly by its path.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// quorran's stand-in here widens the pipe to 300; the real Myrden reports.
TEST_F(DetailRunTest, NoToTheResultsQuestionLeavesTheModelAndTheResults)
{
    const std::string programs = folder + "programs/";
    std::filesystem::create_directories(programs);
    // The sed line takes the path between the quotes of the NAMEOUT line in the data file, which
    // is the first argument. The script then writes a result there that changes the pipe alone.
    WriteProgram(programs + "quorran", "out=$(sed -n 's/^NAMEOUT, \"\\(.*\\)\"$/\\1/p' \"$1\")\n"
                                       "printf 'SE,1\\nPIPE,1,0\\nVALID,1\\nDH,300\\n' > \"$out\"\n");
    std::filesystem::create_symlink(std::string(KESTRUNE_DETAIL_PROGRAMS) + "/Myrden", programs + "Myrden");
    ports.Folder = programs;
    document.ResultInSource = 1;
    document.GenerateReport = 1;
    // The two answers side by side: No keeps the 219, adds no undo step and leaves the results
    // alone; Yes gives 300, one undo step and drops the results.
    struct Case {
        int answer;
        float dh;
        int undo;
        bool resultsKept;
    };
    for (const Case& c : {Case{IDNO, 219.0f, 0, true}, Case{IDYES, 300.0f, 1, false}}) {
        // Both passes share one document, so the size and the modified mark are reset and the undo
        // count is taken anew. Without this the second pass would be judged by traces of the
        // first.
        pipe->Dh = 219.0f;
        document.SetModified(0);
        const int undoBefore = document.GetUndoList().GetCount();
        // Static results have to be present for the question to be asked at all, and its text
        // lists them by name. The object is never filled, since its presence is enough here.
        auto* statics = new TResStac("/nonexistent/none", &document);
        StaticResults = statics;
        TRecordingShell shell;
        shell.Answers = {c.answer};
        SetShellServices(&shell);
        ports.Shown.clear();
        RunDetailSelection(document, ports);
        SetShellServices(nullptr);
        ASSERT_EQ(1u, shell.Questions.size()) << c.answer;
        EXPECT_NE(std::string::npos, shell.Questions[0].find("1. Статика и циклика\n")) << c.answer;
        EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, shell.QuestionFlags[0]);
        EXPECT_EQ(c.dh, pipe->Dh) << c.answer;
        EXPECT_EQ(undoBefore + c.undo, document.GetUndoList().GetCount()) << c.answer;
        EXPECT_EQ(c.undo == 1, document.IsModified()) << c.answer;
        // After No the global pointer is still the same object. After Yes the run has let go of it
        // and the pointer is null, as checked at the end of the pass.
        EXPECT_EQ(c.resultsKept, StaticResults == statics) << c.answer;
        // The report is made either way.
        EXPECT_FALSE(ports.Shown.empty()) << c.answer;
        EXPECT_TRUE(std::filesystem::exists(ports.Shown)) << c.answer;
        // Results that were kept belong to the test again, so it clears the global pointer and
        // deletes them. After Yes there is nothing left to delete.
        if (c.resultsKept) {
            StaticResults = nullptr;
            delete statics;
        }
        EXPECT_EQ(nullptr, StaticResults);
    }
}

TEST_F(DetailRunTest, AReportWithWarningsIsToldInABalloonAndStillShown)
{
    const std::string programs = folder + "programs/";
    std::filesystem::create_directories(programs);
    std::filesystem::create_symlink(std::string(KESTRUNE_DETAIL_PROGRAMS) + "/quorran", programs + "quorran");
    ports.Folder = programs;
    document.ResultInSource = 0;
    document.GenerateReport = 1;
    // Of these exit codes only 1 brings the balloon. With 0 and 3 the report is shown without a
    // word, and in no case is it held back.
    for (int code : {0, 1, 3}) {
        // Works like the script for NAMEOUT above, but the report's job file has no space after
        // the comma, so the pattern differs.
        WriteProgram(programs + "Myrden", "out=$(sed -n 's/^OUTNAME,\"\\(.*\\)\"$/\\1/p' \"$1\")\n"
                                          "echo '<html></html>' > \"$out\"\nexit " + std::to_string(code) + "\n");
        TRecordingShell shell;
        SetShellServices(&shell);
        ports.Shown.clear();
        RunDetailSelection(document, ports);
        SetShellServices(nullptr);
        EXPECT_TRUE(shell.Questions.empty()) << code;
        if (code == 1) {
            EXPECT_EQ(std::vector<std::string>{"Имеются предупреждения"}, shell.Balloons);
            EXPECT_EQ(std::vector<std::string>{"Сводные таблицы"}, shell.BalloonTitles);
            EXPECT_EQ(std::vector<int>{BalloonWarning}, shell.BalloonFlags);
        } else {
            EXPECT_TRUE(shell.Balloons.empty()) << code;
        }
        ASSERT_FALSE(ports.Shown.empty()) << code;
        // The trailing line end comes from echo. The match proves that the shown file is the one
        // this pass wrote.
        EXPECT_EQ("<html></html>\n", ReadAll(ports.Shown)) << code;
    }
}

TEST_F(DetailRunTest, AReportsFolderThatCannotBeMadeIsTold)
{
    // A plain file stands where the parent of the reports folder would be, so the folder cannot be
    // created whatever rights the user running the tests has.
    WriteText(folder + "plain", "a file, not a folder");
    // Replaces the value set by the fixture, whose TearDown removes the variable in either case.
    setenv("KESTRUNE_REPORTS", (folder + "plain/Reports").c_str(), 1);
    document.ResultInSource = 0;
    document.GenerateReport = 1;
    TRecordingShell shell;
    SetShellServices(&shell);
    RunDetailSelection(document, ports);
    SetShellServices(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Не удалось создать каталог " + folder + "plain/Reports/"}, shell.Questions);
    EXPECT_EQ(std::vector<int>{MB_OK | 0x10}, shell.QuestionFlags);
    EXPECT_EQ("", ports.Shown);
    // The selection was finished before the report failed, so its result file stays.
    EXPECT_TRUE(std::filesystem::exists(Base() + ".sdout"));
}

} // namespace

namespace {
TEST_F(DetailRunTest, AProjectInAFolderWithQuotesShellMarksAndCyrillicLettersRunsTheSelection)
{
    // The project's path is CP1251 inside, UTF-8 on the disk; the data file
    // and the report's job quote paths that hold quotes themselves.
    const std::string odd = folder + Cp1251ToUtf8("a \"b\" ;$(x) Кириллица") + "/";
    std::filesystem::create_directories(odd);
    document.SetPathName(Utf8ToCp1251(odd + "proj.kep").c_str());
    document.ResultInSource = 1;
    document.GenerateReport = 1;
    const int undoBefore = document.GetUndoList().GetCount();
    RunDetailSelection(document, ports);
    // Read through the UTF-8 path, so the result is found only if the programs wrote it into this
    // very folder and not under a garbled name.
    const std::string result = ReadAll(odd + "proj.sdout");
    EXPECT_NE(std::string::npos, result.find("PIPE,1,0\nVALID,1\nDH,219\nS,8\n")) << Cp1251ToUtf8(result);
    EXPECT_EQ(undoBefore + 1, document.GetUndoList().GetCount());
    // The reports folder comes from the environment, so the project's odd path does not change
    // where the report goes.
    EXPECT_EQ(folder + "Reports/Podbor_1.html", ports.Shown);
    EXPECT_NE(std::string::npos, ReadAll(ports.Shown).find("<td>DHEND</td><td>159</td>"));
}
} // namespace
