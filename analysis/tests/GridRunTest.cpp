#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "GridRunFixture.h"
#include "ProgramRun.h"
#include "RunTimes.h"

namespace {
using Lines = std::vector<std::string>;

// Adds one model of two elements to the empty document. The analysis kind is left at the
// document's default, and the tests that don't change it expect feature 65 in the program
// arguments.
class GridStaticTest : public GridRunTest {
protected:
    void SetUp() override
    {
        GridRunTest::SetUp();
        doc.AddModel(NewModel(&doc, 2));
    }
};

TEST_F(GridStaticTest, TheTableChainRunsItsThreeProgramsAndCleansUp)
{
    // Method 100 is the iterative one: it reaches Gorrick as cg and is logged with PETSc on.
    doc.CalcOptions.solver = 100;
    // The clock answers 3600 at the start and 3725 at the end. In UTC, which the fixture sets,
    // these print as 1 : 00 : 00 and 1 : 02 : 05, and the difference of 125 seconds gives 2 min 5
    // s.
    Run({3600, 3725});
    EXPECT_EQ((Lines{"Bramdel|@|@.dat|65", "Gorrick|-prjname|@|-datname|@.met|-feature|65|-method|cg",
                     "Juniver|@|@.tbl5|65"}),
              Starts());
    // The whole log is compared, so an added, dropped or reordered line fails here, the empty
    // separator lines included.
    EXPECT_EQ((Lines{"ВРЕМЯ НАЧАЛА: 1 : 00 : 00", "", "Статический расчёт", "Генерация данных для расчетного модуля",
                     "Bramdel 65", "Gorrick 65", "Метод cg, PETSc: да", "Juniver 65", "Удаление рабочих файлов",
                     "Чтение результатов", "", "РАСЧЕТ ЗАВЕРШЕН", "", "ВРЕМЯ ОКОНЧАНИЯ: 1 : 02 : 05", "",
                     "ОБЩЕЕ ВРЕМЯ СЧЁТА 2 мин 5 сек"}),
              monitor.Logs());
    EXPECT_EQ("finished", monitor.Events.back());
    EXPECT_EQ(0, Count("beep"));
    // A normal end lowers the flag as well, so a false KeepRunning after a run doesn't by itself
    // mean that the user stopped it.
    EXPECT_FALSE(monitor.KeepRunning);
    EXPECT_EQ(1, doc.Reads);
    // An elastic run that ends raises the change word to 1. The modal run further down ends just
    // as well and leaves it at 0.
    EXPECT_EQ(1, doc.GetChangeWord());
    // The work files are gone, the programs' results stay.
    for (const char* suffix : {".dat", ".met", ".tbl5", "_STAC.petscrc", "_001.newdat", "_displ.veltor"})
        EXPECT_FALSE(Exists(suffix)) << suffix;
    EXPECT_TRUE(Exists("_res.001"));
    EXPECT_TRUE(Exists("_displ.001"));
    // The FE runs leave the exit code alone.
    EXPECT_EQ(0u, monitor.ExitCode);
}

TEST_F(GridStaticTest, ADirectMethodWritesNoOptionsFile)
{
    // Method 2 is pardiso. The log line reports PETSc as off for it, where method 100 reports it
    // as on.
    doc.CalcOptions.solver = 2;
    Run();
    EXPECT_TRUE(Logged("Метод pardiso, PETSc: нет"));
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
}

TEST_F(GridStaticTest, AFailingProgramEndsTheRunWithItsMessage)
{
    // One program of the chain fails per case. The started count is the position of that program,
    // since the ones after it must not start: Gorrick is second, so its failure leaves two starts.
    struct Case {
        const char* fail;
        const char* message; // null: none of its own
        std::size_t started;
    };
    const Case cases[] = {
        {"Bramdel=7", "Ошибка при вводе данных (7)", 1},
        {"Gorrick=1", "Ошибка при расчёте (1)", 2},
        {"Juniver=999", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fail);
        ResetMonitor();
        // The document lives through all three cases, so the read count and change word are
        // cleared before each run; otherwise the zeros expected below could be spoiled by the case
        // before.
        doc.Reads = 0;
        doc.SetChangeWord(0);
        // Without this the starts of the earlier cases would be counted too.
        fs::remove(folder / "starts.log");
        std::ofstream(stem + "_res.001") << "earlier";
        setenv("KESTRUNE_STANDIN_FAIL", c.fail, 1);
        Run();
        EXPECT_EQ(c.started, Starts().size());
        const Lines logs = monitor.Logs();
        ASSERT_GE(logs.size(), 2u);
        // The general line closes the log and the program's own message stands just before it.
        // Juniver has no message of its own in the table, so the line with its name and code is
        // expected there.
        EXPECT_EQ("Ошибка: !", logs.back());
        if (c.message != nullptr)
            EXPECT_EQ(c.message, logs[logs.size() - 2]);
        else
            EXPECT_EQ(std::string("Juniver: Ошибка 999"), logs[logs.size() - 2]);
        // A failed program beeps twice, while a failed result read, tested below, beeps once.
        EXPECT_EQ(2, Count("beep"));
        EXPECT_EQ("finished", monitor.Events.back());
        EXPECT_FALSE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
        EXPECT_EQ(0, doc.Reads);
        EXPECT_EQ(0, doc.GetChangeWord());
        EXPECT_FALSE(AnyWorkFileLeft());
        EXPECT_TRUE(Exists("_res.001")); // results of an earlier run stay
    }
}

// The matrix kind ends at Gorrick; without the matrix it was to form the run
// fails, and no results program is started on node values that do not exist.
TEST_F(GridStaticTest, AMatrixRunThatFormsNoMatrixFails)
{
    doc.CalcOptions.kind = AnalysisMatrix;
    // The matrix kind gets one external node, number 1, so that the run gets as far as starting
    // Gorrick.
    auto* external = new CExternalNode;
    external->nodeNumber = 1;
    doc.GetFirstModel()->externalNodes.Append(external);
    Run();
    const Lines starts = Starts();
    ASSERT_EQ(2u, starts.size());
    // With a start position of 0, rfind can match only at the beginning, so 0 means that the line
    // begins with the program's name and anything else gives npos.
    EXPECT_EQ(0u, starts[0].rfind("Bramdel|", 0));
    EXPECT_EQ(0u, starts[1].rfind("Gorrick|", 0));
    const Lines logs = monitor.Logs();
    ASSERT_GE(logs.size(), 2u);
    // The last two lines are cut out by iterator; the size check above is an ASSERT because
    // stepping back two from the end of a shorter vector would be undefined.
    EXPECT_EQ((Lines{"Ошибка: Матрица суперэлемента не сформирована", "Ошибка: !"}), Lines(logs.end() - 2, logs.end()));
    EXPECT_FALSE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    EXPECT_EQ(0, doc.Reads);
    EXPECT_EQ("finished", monitor.Events.back());
}

TEST_F(GridStaticTest, TheStressSolverTakesTheTextModelAndKeepsIt)
{
    // The output form chooses the chain: a form of 1 or 2 starts Zarmont alone on the .vlt model,
    // as text or binary, in place of the three table programs. Solver 1 becomes mumps and matrix
    // format 2 becomes petsc.
    const struct {
        int form;
        const char* start;
    } cases[] = {
        {1, "Zarmont|-datname|@.vlt|-form|text|-prjname|@|-feature|65|-mtxformat|petsc|-solver|mumps"},
        {2, "Zarmont|-datname|@.vlt|-form|binary|-prjname|@|-feature|65|-mtxformat|petsc|-solver|mumps"},
    };
    doc.CalcOptions.solver = 1;
    doc.CalcOptions.matrixFormat = 2;
    for (const auto& c : cases) {
        fs::remove(folder / "starts.log");
        ResetMonitor();
        doc.CalcOptions.outputForm = c.form;
        Run();
        EXPECT_EQ(Lines{c.start}, Starts());
        EXPECT_TRUE(Logged("Задача ELASTIC"));
        EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
        EXPECT_TRUE(Exists(".vlt"));
        EXPECT_FALSE(Exists("_STRARM.001"));
    }
    // The options of the last case are still set, so this failure is that of the binary form. Code
    // 4 gives the message for input data, not the one for the calculation that Gorrick's failure
    // gives.
    setenv("KESTRUNE_STANDIN_FAIL", "Zarmont=4", 1);
    ResetMonitor();
    Run();
    const Lines logs = monitor.Logs();
    EXPECT_EQ((Lines{"Ошибка при вводе данных (4)", "Ошибка: !"}), Lines(logs.end() - 2, logs.end()));
}

TEST_F(GridStaticTest, AFileThatCannotBeWrittenStartsNoProgram)
{
    // Form 0 writes the tables and form 1 the text model, so both writers meet a path they can't
    // open.
    for (int form : {0, 1}) {
        ResetMonitor();
        // The folder "missing" is not created, so opening a file there fails. The start log lies
        // one level higher in a folder that exists, which makes its absence proof that no program
        // ran.
        doc.PathStem = (folder / "missing" / "m").string();
        doc.CalcOptions.outputForm = form;
        Run();
        EXPECT_FALSE(fs::exists(folder / "starts.log"));
        EXPECT_TRUE(Logged("Ошибка: Не удалось открыть файл"));
        EXPECT_FALSE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
        EXPECT_EQ("finished", monitor.Events.back());
    }
}

TEST_F(GridStaticTest, AModelTheTablesCannotHoldStopsTheRunWithTheReason)
{
    // A section table longer than the material table.
    CGridModel* model = doc.GetFirstModel();
    // The bound is inclusive, so one section more than the number of materials is added: with no
    // materials one section, with two materials three. The table is too long whatever the model
    // starts with.
    for (int i = 0; i <= model->materials.GetCount(); ++i)
        model->AddSection(new CGridSection(CGridSection::kShell));
    Run();
    EXPECT_FALSE(fs::exists(folder / "starts.log"));
    EXPECT_TRUE(Logged("Ошибка: Для старых дат-файлов должно совпадать"));
    EXPECT_FALSE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
}

TEST_F(GridStaticTest, AResultReadThatFailsEndsTheRunAsAFailure)
{
    // The programs still run to their end; the counted read then returns false without calling the
    // document's real one.
    doc.FailRead = true;
    Run();
    const Lines logs = monitor.Logs();
    EXPECT_EQ("Ошибка: Не удалось прочитать результаты расчёта", logs.back());
    EXPECT_FALSE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    EXPECT_EQ(1, Count("beep"));
    EXPECT_EQ("finished", monitor.Events.back());
    // The change word stays 0 although the programs succeeded, because the results were not taken
    // in.
    EXPECT_EQ(0, doc.GetChangeWord());
}

TEST_F(GridStaticTest, CancellingAProgramEndsTheChainWith999)
{
    setenv("KESTRUNE_STANDIN_WAIT", "Gorrick", 1);
    // The callback fires on the log line that names the program and its feature number, which is
    // how the test knows that the chain has reached Gorrick.
    monitor.OnLog = [this](const char* line) {
        if (std::string(line) == "Gorrick 65")
            monitor.KeepRunning = false; // the user's cancel
    };
    // Results of an earlier run are on disk and stay as they were.
    for (const char* kind : {"_DISPL.001", "_STRESS.001", "_res.001"})
        std::ofstream(stem + kind) << "earlier" << kind;
    Run();
    EXPECT_TRUE(Logged("Gorrick: Расчет прерван"));
    // A cancelled program counts as failed with code 999, so the cancel passes through the same
    // message as a real error and Juniver is not started.
    EXPECT_TRUE(Logged("Ошибка при расчёте (999)"));
    EXPECT_EQ(2u, Starts().size());
    EXPECT_FALSE(AnyWorkFileLeft());
    const Lines logs = monitor.Logs();
    EXPECT_EQ((Lines{"Ошибка: !", "Расчёт остановлен пользователем", "Результаты предыдущего расчёта сохранены"}),
              Lines(logs.end() - 3, logs.end()));
    for (const char* kind : {"_DISPL.001", "_STRESS.001", "_res.001"}) {
        std::ifstream in(stem + kind);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(std::string("earlier") + kind, text);
    }
}

// Whatever the kind, a run the user stops puts the results of the run
// before back as they were, or leaves none when there were none, and says
// which; the files it wrote meanwhile go.
TEST_F(GridStaticTest, AStoppedRunOfAnyKindLeavesThePreviousResultsWhole)
{
    const Lines staticResults{"_DISPL.001", "_STRESS.001", "_DISPL.002", "_res.001"};
    const Lines stopped{"Расчёт остановлен пользователем", "Результаты предыдущего расчёта сохранены"};
    // Each row names the program at whose nth start the stop comes, the result files laid down
    // beforehand and the closing log lines particular to that kind. Only autofrettage stops at a
    // second start, so that the first pass has already written over the earlier strains.
    const struct {
        int kind;
        const char* program;
        int nth;
        Lines earlier;
        Lines ending; // before the lines of the stop
    } cases[] = {
        // The second pass starts from the strains the first one wrote.
        {AnalysisAutofrettage, "Zarmont", 2, {"_DISPL.001", "_STRESS.001", "_pstrain.001", "_strain.001", "_res.001"},
         {"Ошибка при вводе данных (999)", "Ошибка: !"}},
        {AnalysisPlastic, "Zarmont", 1, {"_DISPL.001", "_pstrain.001", "_res.001"},
         {"Ошибка при вводе данных (999)", "Ошибка: !"}},
        {AnalysisThermal, "Zarmont", 1, {"_DISPL.001", "_res.001"}, {"Ошибка при вводе данных (999)", "Ошибка: !"}},
        // The run deletes an earlier matrix before it forms its own.
        {AnalysisMatrix, "Gorrick", 1, {"_MSE.txt", "_res.001"}, {"Ошибка при расчёте (999)", "Ошибка: !"}},
        // Gorrick has written its step index when the eigenproblem stops.
        {AnalysisModal, "Fennick", 1, {".F13", "_EIGFORM.001", "_EIGFORM.002", "_res.001"},
         {"Ошибка при расчёте (999)"}},
        {AnalysisElastic, "Juniver", 1, staticResults, {"Ошибка: !"}},
        {AnalysisDynamics, "Hollin", 1, staticResults, {"Прервано по требованию пользователя"}},
    };
    CGridModel* model = doc.GetFirstModel();
    auto* external = new CExternalNode;
    external->nodeNumber = 1;
    model->externalNodes.Append(external);
    // The modal row needs vectors asked for; with none and no CMS, Fennick doesn't run and the
    // stop would find no start to hit.
    doc.FormOptions.cProVec = 1;
    for (const auto& c : cases) {
        // Each kind runs twice, over earlier results and over an empty folder, because the
        // expected files and the final message differ.
        for (bool earlier : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (earlier ? " over earlier results" : ""));
            // Clearing the folder also removes the start log, so the count below covers this run
            // alone.
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                fs::remove(entry.path());
            // A wait left from the row before would hold the first start of a program that is to
            // be stopped at its second. StopAt sets the wait at once for the first start, and for
            // the second only when the first has been logged.
            unsetenv("KESTRUNE_STANDIN_WAIT");
            ResetMonitor();
            doc.CalcOptions.kind = c.kind;
            if (earlier)
                WriteEarlier(c.earlier);
            StopAt(c.program, c.nth);
            Run();
            const Lines starts = Starts();
            // Exactly nth starts of the program prove that the stop hit the intended one and that
            // it was not started again.
            EXPECT_EQ(c.nth, std::count_if(starts.begin(), starts.end(), [&](const std::string& start) {
                          return start.rfind(std::string(c.program) + "|", 0) == 0;
                      }));
            Lines ending = c.ending;
            // Dynamics reports the stop in its own words, already in its row, so the common line
            // is left out for it.
            if (c.kind != AnalysisDynamics)
                ending.push_back(stopped[0]);
            ending.push_back(earlier ? stopped[1] : "Результаты расчёта не получены");
            const Lines logs = monitor.Logs();
            ASSERT_GE(logs.size(), ending.size());
            EXPECT_EQ(ending, Lines(logs.end() - static_cast<std::ptrdiff_t>(ending.size()), logs.end()));
            EXPECT_EQ(1, Count("finished"));
            EXPECT_EQ("finished", monitor.Events.back());
            // With an empty list no result file of the stem may remain, so anything the run wrote
            // must be gone.
            ExpectOnlyEarlier(earlier ? c.earlier : Lines{});
        }
    }
}

// The programs name their files in either case and number them by
// superelement: every result file of the stem is set aside and comes back,
// and nothing else, another document's beside it least of all. A run that
// ends replaces the kinds of result it wrote and leaves the others.
TEST(PreviousResults, TakeEveryResultFileOfTheStemInAnyCaseAndNumber)
{
    char pattern[] = "/tmp/kestrune-previous-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::string folder = std::string(pattern) + "/";
    // The literals and the stem are CP1251 bytes, while names on disk are UTF-8. That is why both
    // helpers below convert the path before opening it.
    const std::string stem = folder + "Отвод";
    const auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(Cp1251ToUtf8(path), std::ios::binary) << text;
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(Cp1251ToUtf8(path), std::ios::binary);
        // A file that can't be opened reads as "(none)", so one comparison covers both presence
        // and content.
        return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "(none)";
    };
    const Lines statics{"Отвод_DISPL.001", "ОТВОД_stress.002", "Отвод.report"};
    const Lines modes{"отвод_EIGFORM.010", "Отвод.F13", "Отвод_mse.TXT"};
    // These must stay in place throughout: a longer stem that begins with the same letters, two
    // extensions that are not results, a number of two digits instead of three, and a name with
    // _ss between stem and kind, since only the bare stem is handed over.
    const Lines others{"Отвод2_DISPL.001", "Отвод.orv", "Отвод.vlt", "Отвод_displ.01", "Отвод_ss_DISPL.001"};
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended" : "stopped");
        for (const Lines* names : {&statics, &modes})
            for (const std::string& name : *names)
                write(folder + name, "earlier " + name);
        for (const std::string& name : others)
            write(folder + name, "other " + name);
        // Construction already moves the files aside; the checks below find them gone before the
        // run has written anything.
        TPreviousResults previous({stem});
        EXPECT_TRUE(previous.HadAny());
        for (const Lines* names : {&statics, &modes})
            for (const std::string& name : *names)
                EXPECT_EQ("(none)", read(folder + name)) << name;
        // The run's static results, in the case and numbers its programs give.
        write(stem + "_displ.001", "new");
        // Together with the line above, this repeats an earlier name in another case and adds a
        // number that the earlier run didn't have. Replacement must therefore go by kind of
        // result, not by exact file name.
        write(stem + "_DISPL.002", "new");
        write(stem + "_res.001", "new");
        if (ended) {
            // Keep drops the set-aside files of the kinds that the run replaced and puts the
            // others back. The earlier stress file and report go although the run wrote neither,
            // as they belong with the static results.
            previous.Keep();
            for (const char* name : {"_displ.001", "_DISPL.002", "_res.001"})
                EXPECT_EQ("new", read(stem + name)) << name;
            // The static results and their report go whole, the modes stay.
            for (const std::string& name : statics)
                EXPECT_EQ("(none)", read(folder + name)) << name;
            for (const std::string& name : modes)
                EXPECT_EQ("earlier " + name, read(folder + name)) << name;
        } else {
            // Restore does the reverse: the new files are deleted and the earlier ones return
            // under their exact old names, letter case included.
            EXPECT_TRUE(previous.Restore());
            for (const Lines* names : {&statics, &modes})
                for (const std::string& name : *names)
                    EXPECT_EQ("earlier " + name, read(folder + name)) << name;
            for (const char* name : {"_displ.001", "_DISPL.002", "_res.001"})
                EXPECT_EQ("(none)", read(stem + name)) << name;
        }
        for (const std::string& name : others)
            EXPECT_EQ("other " + name, read(folder + name)) << name;
        // Nothing may be left under a set-aside name, and the folder is emptied so that the second
        // pass starts afresh.
        for (const fs::directory_entry& entry : fs::directory_iterator(pattern)) {
            EXPECT_EQ(std::string::npos, entry.path().string().find(".previous")) << entry.path();
            fs::remove(entry.path());
        }
    }
    // A step index or a report alone is no result to keep.
    write(stem + "_RES.001", "earlier");
    write(stem + ".report", "earlier");
    // Restore answers false because an index and a report don't count as results, yet the index is
    // still put back with its content.
    TPreviousResults onlyIndex({stem});
    EXPECT_FALSE(onlyIndex.Restore());
    EXPECT_EQ("earlier", read(stem + "_RES.001"));
    fs::remove_all(pattern);
}

TEST(StressSolverArgs, TheMethodDecidesTheSolverKeys)
{
    struct Case {
        int method, preconditioner, form, format;
        const char* tail;
    };
    // Methods 1 and 2 become one solver name, while method 100 adds the PETSc keys, with
    // preconditioner 1 as icc. Method 0 with format 0 ends at the matrix format, with no solver
    // key.
    const Case cases[] = {
        {0, 0, 0, 0, "|-mtxformat|none"},
        {2, 0, 1, 1, "|-form|text|-prjname|/p/m|-feature|61|-mtxformat|veltor|-solver|pardiso"},
        {1, 0, 2, 3, "|-form|binary|-prjname|/p/m|-feature|61|-mtxformat|mm|-solver|mumps"},
        {100, 1, 0, 4, "|-mtxformat|hb|-solver|petsc|-ksp_type|cg|-pc_type|icc|-ksp_max_it|1000|-ksp_rtol|1E-05"},
    };
    TGridDoc doc;
    TRecordingMonitor monitor;
    // The thread is built for its argument builder alone and is not executed, so the paths here
    // are plain text.
    TCalcThread thread(monitor, doc, "/s/");
    for (const Case& c : cases) {
        doc.CalcOptions.solver = c.method;
        doc.CalcOptions.preconditioner = c.preconditioner;
        doc.CalcOptions.outputForm = c.form;
        doc.CalcOptions.matrixFormat = c.format;
        std::string args;
        for (const std::string& argument : thread.BuildStressSolverArgs("/p/m", "/p/m.vlt", 61))
            args += (args.empty() ? "" : "|") + argument;
        EXPECT_EQ(0u, args.find("Zarmont|-datname|/p/m.vlt|")) << args;
        // The last match must start exactly one tail length before the end, which means that the
        // arguments end with the tail. What lies between the common beginning and the tail is not
        // compared.
        EXPECT_EQ(args.size() - std::strlen(c.tail), args.rfind(c.tail)) << args;
    }
}

TEST(RunTimes, TheTotalTimeTakesTheFirstUnitAboveZero)
{
    // The largest unit above zero comes first and the smaller ones follow even when zero: 3600
    // gives 1 h 0 min 0 s. Below an hour minutes lead, also at 0. The last row is 86400 + 3600 +
    // 60 + 1 seconds, one of each unit.
    const struct {
        long long seconds;
        const char* plain;
        const char* aligned;
    } cases[] = {
        {0, "ОБЩЕЕ ВРЕМЯ СЧЁТА 0 мин 0 сек", "ОБЩЕЕ ВРЕМЯ СЧЁТА:    0 мин 0 сек"},
        {3599, "ОБЩЕЕ ВРЕМЯ СЧЁТА 59 мин 59 сек", "ОБЩЕЕ ВРЕМЯ СЧЁТА:    59 мин 59 сек"},
        {3600, "ОБЩЕЕ ВРЕМЯ СЧЁТА 1 ч 0 мин 0 сек", "ОБЩЕЕ ВРЕМЯ СЧЁТА:    1 ч 0 мин 0 сек"},
        {90061, "ОБЩЕЕ ВРЕМЯ СЧЁТА 1 д 1 ч 1 мин 1 сек", "ОБЩЕЕ ВРЕМЯ СЧЁТА:    1 д 1 ч 1 мин 1 сек"},
    };
    for (const auto& c : cases) {
        EXPECT_TEXT_EQ(c.plain, FormatTotalTime(c.seconds, false));
        EXPECT_TEXT_EQ(c.aligned, FormatTotalTime(c.seconds, true));
    }
    std::tm time{};
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 7;
    // The hour is printed without padding, minutes and seconds with two digits.
    EXPECT_TEXT_EQ("ВРЕМЯ НАЧАЛА: 9 : 05 : 07", FormatStartStamp(time));
    EXPECT_TEXT_EQ("ВРЕМЯ ОКОНЧАНИЯ:   9 : 05 : 07", FormatEndStamp(time, true));
}

TEST_F(GridStaticTest, ARunOverMidnightStillGivesTheElapsedTime)
{
    // The stamps wrap from 23 : 59 : 30 to 0 : 00 : 40, but the total comes from the full times:
    // 40 + 30 = 70 seconds, or 1 min 10 s. A difference of the printed clock times would be
    // negative.
    Run({86400 - 30, 86400 + 40});
    const Lines logs = monitor.Logs();
    EXPECT_EQ("ВРЕМЯ НАЧАЛА: 23 : 59 : 30", logs.front());
    EXPECT_EQ("ВРЕМЯ ОКОНЧАНИЯ: 0 : 00 : 40", logs[logs.size() - 3]);
    EXPECT_EQ("ОБЩЕЕ ВРЕМЯ СЧЁТА 1 мин 10 сек", logs.back());
}

// Builds on the static set-up, so the document holds two models, of two and three elements, and
// the kind is modal. The programs then get feature 72 instead of 65.
class GridModalTest : public GridStaticTest {
protected:
    void SetUp() override
    {
        GridStaticTest::SetUp();
        doc.AddModel(NewModel(&doc, 3));
        doc.CalcOptions.kind = AnalysisModal;
    }
};

TEST_F(GridModalTest, WithoutVectorsOrCmsFennickDoesNotRun)
{
    // With vectors, CMS and solver at 0 the run ends after Gorrick, which itself gets the method
    // veltor. Once the eigenproblem is asked for, as in the next test, Gorrick gets none and
    // Fennick carries the method.
    doc.FormOptions.cProVec = 0;
    doc.FormOptions.cmsMET = 0;
    doc.FormOptions.Solver = 0;
    Run();
    EXPECT_EQ("caption:Ход расчёта собственных чстот и форм", monitor.Events.front());
    EXPECT_EQ((Lines{"Bramdel|@|@.dat|72", "Gorrick|-prjname|@|-datname|@.met|-feature|72|-method|veltor"}), Starts());
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    EXPECT_EQ(1, doc.Reads);
    EXPECT_EQ(0, doc.GetChangeWord());
    EXPECT_FALSE(Exists(".dat"));
}

TEST_F(GridModalTest, TheEigenproblemRunsWithItsMethodTables)
{
    doc.FormOptions.cProVec = 2;
    doc.FormOptions.Solver = 1;
    doc.FormOptions.cmsMET = 0;
    Run();
    EXPECT_EQ((Lines{"Bramdel|@|@.dat|72", "Gorrick|-prjname|@|-datname|@.met|-feature|72|-method|none",
                     "Fennick|-prjname|@|-datname|@.met|-feature|72|-method|mumps|-method_cms|veltor"}),
              Starts());
    // The test sets 1 in the form options; after the run the calculation options must hold the
    // same number.
    EXPECT_EQ(1, doc.CalcOptions.solver);
    EXPECT_TRUE(Logged("Метод mumps, CMS veltor"));
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    // The modal options files are asked for, and none is made.
    EXPECT_FALSE(Exists("_FORM.petscrc"));
    EXPECT_FALSE(Exists("_CMS.petscrc"));
}

TEST_F(GridModalTest, AFailingFennickEndsTheRun)
{
    doc.FormOptions.cProVec = 1;
    setenv("KESTRUNE_STANDIN_FAIL", "Fennick=3", 1);
    Run();
    const Lines logs = monitor.Logs();
    // Unlike a failure in the static chain, the message itself is the last line, with no general
    // error line after it, and there is one beep instead of two.
    EXPECT_EQ("Ошибка при расчёте (3)", logs.back());
    EXPECT_EQ(1, Count("beep"));
    EXPECT_EQ(0, doc.Reads);
    EXPECT_FALSE(AnyWorkFileLeft());
}

// A run that ends replaces what it wrote: the static results stay beside
// the modes an FE model's modal run leaves, and go with a fitting's run,
// whose parameter step would have cleared them.
TEST_F(GridModalTest, ARunThatEndsLeavesTheStaticResultsOfAnFEModel)
{
    const Lines earlier{"_DISPL.001", "_STRESS.001", "_res.001"};
    WriteEarlier(earlier);
    Run();
    ASSERT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    for (const char* kind : {"_DISPL.001", "_STRESS.001"})
        EXPECT_EQ("earlier" + std::string(kind), ReadWholeFile(stem + kind)) << kind;
    // The modal run writes its own step index, so this one earlier file is replaced while the
    // static results beside it stay.
    EXPECT_NE("earlier_res.001", ReadWholeFile(stem + "_res.001"));
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_EQ(std::string::npos, entry.path().string().find(".previous")) << entry.path();
}

TEST_F(GridStaticTest, DynamicsRunsHollinOnTheTextModel)
{
    // The three kinds give identical arguments, with feature 8 and no solver or form keys.
    for (int kind : {AnalysisDynamics, AnalysisVibration, AnalysisSeismic}) {
        SCOPED_TRACE(kind);
        ResetMonitor();
        fs::remove(folder / "starts.log");
        doc.CalcOptions.kind = kind;
        Run({100, 161});
        EXPECT_EQ(Lines{"Hollin|-prjname|@|-datname|@.vlt|-feature|8"}, Starts());
        const Lines logs = monitor.Logs();
        // The total, 161 - 100 = 61 seconds, stands before the line that says the run has ended,
        // and no end stamp is logged between them; the static chain has these in another order.
        EXPECT_EQ((Lines{"Удаление рабочих файлов", "Чтение результатов", "", "ОБЩЕЕ ВРЕМЯ СЧЁТА 1 мин 1 сек", "",
                         "РАСЧЕТ ЗАВЕРШЕН"}),
                  Lines(logs.end() - 6, logs.end()));
        EXPECT_EQ("finished", monitor.Events.back());
    }
    EXPECT_TRUE(Logged("Задача ELASTIC")); // kind 10
}

TEST_F(GridStaticTest, AStoppedDynamicsRunKeepsItsFiles)
{
    doc.CalcOptions.kind = AnalysisDynamics;
    // Code 999 is reported as a stop by the user and any other code, here 6, as an error with its
    // number. Both pairs deduce to the same type of two char pointers, which the braced list
    // needs.
    for (const auto& [fail, message] : {std::pair{"Hollin=999", "Прервано по требованию пользователя"},
                                        std::pair{"Hollin=6", "Прервано из-за ошибок (6)"}}) {
        ResetMonitor();
        setenv("KESTRUNE_STANDIN_FAIL", fail, 1);
        Run();
        EXPECT_EQ(message, monitor.Logs().back());
        EXPECT_EQ(0, Count("beep"));
        EXPECT_EQ("finished", monitor.Events.back());
        // The text model stays on disk after either ending, and its first line must still name the
        // problem type.
        EXPECT_TRUE(Exists(".vlt"));
        std::ifstream model(stem + ".vlt");
        std::string problem;
        std::getline(model, problem);
        EXPECT_EQ("PROBLEM, MDA", problem);
    }
}
} // namespace

namespace {
TEST_F(GridStaticTest, ACyrillicStemNamesTheFilesAsTheSystemDoes)
{
    // The document's stem is set in CP1251 while the fixture's own stem keeps its old value, so
    // the files are looked up by a path built here and not through Exists.
    doc.PathStem = folder.string() + "/модель";
    Run();
    EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН"));
    const std::string onDisk = folder.string() + "/" + Cp1251ToUtf8("модель");
    EXPECT_TRUE(fs::exists(onDisk + "_res.001"));
    EXPECT_FALSE(fs::exists(onDisk + ".dat"));
    // A file under the raw CP1251 bytes would mean that some step skipped the conversion.
    EXPECT_FALSE(fs::exists(doc.PathStem + "_res.001"));
}
} // namespace

namespace {
TEST_F(GridStaticTest, EveryProgramOfTheChainGetsAStemWithQuotesShellMarksAndCyrillicLettersWhole)
{
    // The stem is CP1251 inside; the programs get it as the system names it.
    const fs::path odd = folder / Cp1251ToUtf8("a \"b\" ;$(x) Кириллица");
    fs::create_directories(odd);
    // The fixture's stem is changed too, since Starts replaces it with "@". A stem that was split
    // at a space, expanded by a shell or passed in the wrong encoding would not match and would
    // show up in the arguments.
    stem = (odd / "m").string();
    doc.PathStem = Utf8ToCp1251(stem);
    doc.AddModel(NewModel(&doc, 3));
    const struct {
        int kind, form, vectors;
        Lines starts;
    } cases[] = {
        {AnalysisElastic, 0, 0, {"Bramdel|@|@.dat|65", "Gorrick|-prjname|@|-datname|@.met|-feature|65|-method|cg",
                                 "Juniver|@|@.tbl5|65"}},
        {AnalysisElastic, 1, 0, {"Zarmont|-datname|@.vlt|-form|text|-prjname|@|-feature|65|-mtxformat|none|-solver|mumps"}},
        {AnalysisModal, 0, 2, {"Bramdel|@|@.dat|72", "Gorrick|-prjname|@|-datname|@.met|-feature|72|-method|none",
                               "Fennick|-prjname|@|-datname|@.met|-feature|72|-method|mumps|-method_cms|veltor"}},
        {AnalysisDynamics, 0, 0, {"Hollin|-prjname|@|-datname|@.vlt|-feature|8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starts.front());
        ResetMonitor();
        fs::remove(folder / "starts.log");
        doc.CalcOptions.kind = c.kind;
        doc.CalcOptions.outputForm = c.form;
        // Method 100 is for the elastic table chain, which expects cg; the other rows use 1, which
        // shows up as mumps where a solver is named.
        doc.CalcOptions.solver = c.kind == AnalysisElastic && c.form == 0 ? 100 : 1;
        // The vectors matter to the modal row, where 2 brings Fennick into the chain.
        doc.FormOptions.cProVec = c.vectors;
        doc.FormOptions.Solver = 1;
        doc.FormOptions.cmsMET = 0;
        Run();
        EXPECT_EQ(c.starts, Starts());
        EXPECT_TRUE(Logged("РАСЧЕТ ЗАВЕРШЕН")) << testing::PrintToString(monitor.Logs());
    }
}
} // namespace
