/*
 * Runs the calculation thread with a fake host, a recording monitor and real child processes. The
 * thread prepares the model through the host, writes the data file, starts the solver found in the
 * program folder and reports to the monitor. The tests compare the recorded host steps, events and
 * exit code: 1000 for a completed run, 888 for a failed check, a failed write or an exception, 999
 * for a monitor closed beforehand, and otherwise the solver's own code.
 */
#include "CalcThread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeRunHost.h"
#include "RecordingMonitor.h"

namespace {

namespace fs = std::filesystem;

class CalcThreadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X marks, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-calc-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        // The solvers the thread finds beside the program.
        fs::create_symlink(KESTRUNE_SCRIPT_CHILD, folder / "Tesvik");
        for (const char* name : {"Dorvik", "Quillon", "Warbeck", "Yelden"})
            fs::create_symlink(fs::path(KESTRUNE_PROGRAM_FOLDER) / name, folder / name);
    }
    // Removes the links themselves, not the programs they point to.
    void TearDown() override { fs::remove_all(folder); }

    void Run(int kind)
    {
        TCalcThread thread(monitor, host, kind, folder.string() + "/");
        EXPECT_TRUE(monitor.KeepRunning);
        thread.Start();
        // The records may be read only after the join, since the thread writes them while it runs.
        thread.Join();
    }

    fs::path folder;
    // Starts without a folder, so a test sets host.Folder before it calls Run.
    TFakeHost host{fs::path{}};
    TRecordingMonitor monitor;
};

TEST(SolverArguments, EachKindNamesItsSolverAndKeepsThePathWhole)
{
    using Args = std::vector<std::string>;
    // Blanks, quotes and shell marks have to stay inside one argument, neither split nor escaped.
    const std::string odd = "/p/a \"b\" ;$(x)/p.dat";
    // The last parameter matters to the modal solver alone: the static one gets "0" even when 1 is
    // passed, and the seismic one gets no flag.
    EXPECT_EQ((Args{"Tesvik", odd, "0"}), SolverArguments(CalcStatic, odd, 1));
    EXPECT_EQ((Args{"Dorvik", "x.dat", "1"}), SolverArguments(CalcModal, "x.dat", 1));
    EXPECT_EQ((Args{"Dorvik", "x.dat", "0"}), SolverArguments(CalcModal, "x.dat", 0));
    EXPECT_EQ((Args{"Quillon", "x.dat"}), SolverArguments(CalcSeismic, "x.dat", 1));
    EXPECT_EQ((Args{"Warbeck", "x.dat"}), SolverArguments(CalcVibration, "x.dat", 0));
    EXPECT_EQ((Args{"Yelden", "x.dat"}), SolverArguments(CalcDynamic, "x.dat", 0));
    // A number that is no kind gives an empty list instead of a default solver.
    EXPECT_EQ(Args{}, SolverArguments(6, "x.dat", 0));
}

TEST_F(CalcThreadTest, AStaticRunGoesThroughItsStepsAndTheSolver)
{
    host.Folder = folder;
    Run(CalcStatic);
    // The soil step belongs to the static run; the modal and dynamic runs below go from tees
    // straight to their check.
    EXPECT_EQ((std::vector<std::string>{"reset", "tees", "soil", "check1", "write", "flash"}), host.Steps);
    EXPECT_EQ(1000u, monitor.ExitCode);
    const std::vector<std::string> logs = monitor.Logs();
    EXPECT_EQ((std::vector<std::string>{"Проверка исходных данных", "Создание dat-файла", "Запуск расчёта"}), logs);
    ASSERT_FALSE(monitor.Events.empty());
    EXPECT_EQ("finished", monitor.Events.back());
}

TEST_F(CalcThreadTest, AStandInSolverRunsToItsEndWithProgress)
{
    host.Folder = folder;
    host.Direct = true;
    // The protocol-only solver in the place of the dynamic one.
    fs::remove(folder / "Yelden");
    fs::create_symlink(fs::path(KESTRUNE_PIPE_STANDIN), folder / "Yelden");
    Run(CalcDynamic);
    EXPECT_EQ(1000u, monitor.ExitCode);
    // With Direct on, drop and reload come after the data file is written and before the final
    // flash.
    EXPECT_EQ((std::vector<std::string>{"reset", "tees", "check5", "write", "drop", "reload", "flash"}), host.Steps);
    const auto has = [&](const std::string& e) {
        return std::find(monitor.Events.begin(), monitor.Events.end(), e) != monitor.Events.end();
    };
    EXPECT_TRUE(has("range:5"));
    EXPECT_TRUE(has("pos:5:Шаг 5"));
    EXPECT_TRUE(has("log:Расчет завершен"));
}

TEST_F(CalcThreadTest, AModalRunWithoutTheDirectMethodKeepsTheModes)
{
    host.Folder = folder;
    host.Friction = 1;
    Run(CalcModal);
    // The fake host's data file holds no model: the modal solver refuses it
    // with a log line and an abnormal end.
    EXPECT_EQ(2u, monitor.ExitCode);
    // Counted from the end, because the events before depend on the run. The at call throws if
    // there are too few events, where an index would read outside the vector.
    EXPECT_EQ("log:Ошибка чтения файла \"" + (folder / "p.dat").string() + "\"", monitor.Events.at(monitor.Events.size() - 4));
    EXPECT_EQ("log:Процесс завершился аварийно (2)!", monitor.Events.at(monitor.Events.size() - 3));
    EXPECT_EQ((std::vector<std::string>{"reset", "tees", "check2", "write", "message", "flash"}), host.Steps);
}

TEST_F(CalcThreadTest, AFailedCheckRemovesTheOldDataFileAndGives888)
{
    host.Folder = folder;
    host.CheckPasses = false;
    std::ofstream(folder / "p.dat") << "old\n";
    // A read-only file can still be removed, since that depends on the rights of its folder. The
    // thread must not stumble over it.
    fs::permissions(folder / "p.dat", fs::perms::owner_read);
    Run(CalcStatic);
    EXPECT_FALSE(fs::exists(folder / "p.dat"));
    EXPECT_EQ(888u, monitor.ExitCode);
    // The whole list is compared, which also shows that neither the writing of the data file nor a
    // solver was started.
    EXPECT_EQ((std::vector<std::string>{"log:Проверка исходных данных", "exit:888", "log:Ошибки при проверке исходных данных",
                                        "log:Подробнее в окне \"Сообщения\"", "finished", "beep"}),
              monitor.Events);
}

TEST_F(CalcThreadTest, AnUnwritableDataFileStopsTheRunWith888)
{
    host.Folder = folder;
    host.WriteWorks = false;
    // The check passes here and the writing fails. The stale file must not stay behind, or it
    // could be taken for the data of this run.
    std::ofstream(folder / "p.dat") << "stale\n";
    Run(CalcStatic);
    EXPECT_FALSE(fs::exists(folder / "p.dat"));
    EXPECT_EQ(888u, monitor.ExitCode);
    EXPECT_EQ("log:Ошибка записи файла \"" + (folder / "p.dat").string() + "\"", monitor.Events.at(monitor.Events.size() - 4));
    EXPECT_EQ("beep", monitor.Events.back());
}

TEST_F(CalcThreadTest, AListingThatCannotBeRemovedStopsTheRunBeforeAnyChange)
{
    host.Folder = folder;
    host.ListingLocked = true;
    std::ofstream(folder / "p.outp") << "old\n";
    Run(CalcStatic);
    EXPECT_EQ((std::vector<std::string>{"reset", "tees"}), host.Steps);
    // No exit event is in the list below, so the monitor still has the code it started with.
    EXPECT_EQ(0u, monitor.ExitCode);
    EXPECT_EQ((std::vector<std::string>{"log:Ошибка доступа к файлу \"" + (folder / "p.outp").string() + "\"", "finished", "beep"}),
              monitor.Events);
}

TEST_F(CalcThreadTest, AnExceptionIsLoggedAndFinishesTheRun)
{
    host.Folder = folder;
    host.Throw = true;
    Run(CalcStatic);
    EXPECT_EQ(888u, monitor.ExitCode);
    // The log of the check comes first, so the exception struck during that step. Unlike a failed
    // check, this ending has no beep.
    EXPECT_EQ((std::vector<std::string>{"log:Проверка исходных данных", "log:Нарушение диапазона", "exit:888", "finished"}),
              monitor.Events);
}

TEST_F(CalcThreadTest, EverySolverGetsADataPathWithQuotesShellMarksAndCyrillicLettersWhole)
{
    // The folder's name is CP1251 inside the program, UTF-8 on the disk.
    host.Folder = folder / Cp1251ToUtf8("a \"b\" ;$(x) Кириллица");
    // Only the data goes into the oddly named folder; the solvers stay in the plain one.
    fs::create_directories(host.Folder);
    for (int kind : {CalcStatic, CalcModal, CalcSeismic, CalcVibration, CalcDynamic}) {
        SCOPED_TRACE(kind);
        const fs::path solver = folder / SolverFileName(kind);
        fs::remove(solver);
        fs::create_symlink(fs::path(KESTRUNE_PIPE_STANDIN), solver);
        // One monitor serves all rounds, so without clearing, the last log line could come from
        // the round before.
        monitor.Events.clear();
        Run(kind);
        EXPECT_EQ(1000u, monitor.ExitCode);
        EXPECT_EQ("Расчет завершен", monitor.Logs().back());
    }
}

TEST_F(CalcThreadTest, AKilledOrCrashedSolverIsReportedInTheLogAndTheMessages)
{
    host.Folder = folder;
    const struct {
        const char* step;
        unsigned code;
    } cases[] = {{"kill:9", 137}, {"crash", 134}, {"exit:7", 7}, {"exit:0", 0}};
    // A death by signal is reported as 128 plus the signal number: kill 9 gives 137, an abort (6)
    // gives 134. An exit code passes through unchanged, and even 0 is abnormal here, because the
    // solver ended without reporting completion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // A solver that says a line and then dies, as a kill or a crash ends it.
        const fs::path script = folder / "Tesvik";
        // In the first round this is a link. Opening it for writing would follow the link and
        // overwrite the scripted child itself.
        fs::remove(script);
        // exec replaces the shell with the child, so the signal ends the very process the thread
        // started. The stream is a temporary, closed at the end of the statement and so before the
        // script is run.
        std::ofstream(script) << "#!/bin/sh\nexec '" KESTRUNE_SCRIPT_CHILD "' 'out:Расчёт\\n' " << c.step << "\n";
        fs::permissions(script, fs::perms::owner_all);
        monitor.Events.clear();
        host.Steps.clear();
        host.Messages.clear();
        Run(CalcStatic);
        const std::string text = "Процесс завершился аварийно (" + std::to_string(c.code) + ")!";
        EXPECT_EQ(c.code, monitor.ExitCode);
        const std::vector<std::string> logs = monitor.Logs();
        EXPECT_EQ((std::vector<std::string>{"Проверка исходных данных", "Создание dat-файла", "Запуск расчёта", "Расчёт",
                                            text}),
                  logs);
        EXPECT_EQ(std::vector<std::string>{text}, host.Messages);
        EXPECT_EQ((std::vector<std::string>{"reset", "tees", "soil", "check1", "write", "message", "flash"}), host.Steps);
        EXPECT_EQ("finished", monitor.Events.back());
    }
}

TEST_F(CalcThreadTest, AMonitorClosedBeforeTheStartRunsNoSolver)
{
    host.Folder = folder;
    TCalcThread thread(monitor, host, CalcStatic, folder.string() + "/");
    // Cleared after the construction, since Run expects it to be true at that point.
    monitor.KeepRunning = false;
    // Called directly instead of through Start, so it all happens on the test's own thread and
    // needs no join.
    thread.Execute();
    EXPECT_EQ(999u, monitor.ExitCode);
    // The preparation still runs up to this line; the closed monitor is noticed before the solver
    // gets going.
    EXPECT_EQ("Запуск расчёта", monitor.Logs().back());
}

} // namespace
