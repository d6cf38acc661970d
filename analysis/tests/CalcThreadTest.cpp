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
        char pattern[] = "/tmp/kestrune-calc-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        // The solvers the thread finds beside the program.
        fs::create_symlink(KESTRUNE_SCRIPT_CHILD, folder / "Tesvik");
        for (const char* name : {"Dorvik", "Quillon", "Warbeck", "Yelden"})
            fs::create_symlink(fs::path(KESTRUNE_PROGRAM_FOLDER) / name, folder / name);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Run(int kind)
    {
        TCalcThread thread(monitor, host, kind, folder.string() + "/");
        EXPECT_TRUE(monitor.KeepRunning);
        thread.Start();
        thread.Join();
    }

    fs::path folder;
    TFakeHost host{fs::path{}};
    TRecordingMonitor monitor;
};

TEST(SolverCommandLine, EachKindNamesItsSolver)
{
    EXPECT_EQ("Tesvik \"/p/a b.dat\" 0", SolverCommandLine(CalcStatic, "/p/a b.dat", 1));
    EXPECT_EQ("Dorvik \"x.dat\" 1", SolverCommandLine(CalcModal, "x.dat", 1));
    EXPECT_EQ("Dorvik \"x.dat\" 0", SolverCommandLine(CalcModal, "x.dat", 0));
    EXPECT_EQ("Quillon \"x.dat\"", SolverCommandLine(CalcSeismic, "x.dat", 1));
    EXPECT_EQ("Warbeck \"x.dat\"", SolverCommandLine(CalcVibration, "x.dat", 0));
    EXPECT_EQ("Yelden \"x.dat\"", SolverCommandLine(CalcDynamic, "x.dat", 0));
    EXPECT_EQ("", SolverCommandLine(6, "x.dat", 0));
}

TEST_F(CalcThreadTest, AStaticRunGoesThroughItsStepsAndTheSolver)
{
    host.Folder = folder;
    Run(CalcStatic);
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
    EXPECT_EQ("log:Ошибка чтения файла \"" + (folder / "p.dat").string() + "\"", monitor.Events.at(monitor.Events.size() - 3));
    EXPECT_EQ((std::vector<std::string>{"reset", "tees", "check2", "write", "flash"}), host.Steps);
}

TEST_F(CalcThreadTest, AFailedCheckRemovesTheOldDataFileAndGives888)
{
    host.Folder = folder;
    host.CheckPasses = false;
    std::ofstream(folder / "p.dat") << "old\n";
    fs::permissions(folder / "p.dat", fs::perms::owner_read);
    Run(CalcStatic);
    EXPECT_FALSE(fs::exists(folder / "p.dat"));
    EXPECT_EQ(888u, monitor.ExitCode);
    EXPECT_EQ((std::vector<std::string>{"log:Проверка исходных данных", "exit:888", "log:Ошибки при проверке исходных данных",
                                        "log:Подробнее в окне \"Сообщения\"", "finished", "beep"}),
              monitor.Events);
}

TEST_F(CalcThreadTest, AnUnwritableDataFileStopsTheRunWith888)
{
    host.Folder = folder;
    host.WriteWorks = false;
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
    EXPECT_EQ((std::vector<std::string>{"log:Проверка исходных данных", "log:Нарушение диапазона", "exit:888", "finished"}),
              monitor.Events);
}

TEST_F(CalcThreadTest, AMonitorClosedBeforeTheStartRunsNoSolver)
{
    host.Folder = folder;
    TCalcThread thread(monitor, host, CalcStatic, folder.string() + "/");
    monitor.KeepRunning = false;
    thread.Execute();
    EXPECT_EQ(999u, monitor.ExitCode);
    EXPECT_EQ("Запуск расчёта", monitor.Logs().back());
}

} // namespace
