/*
 * Runs the solver monitor window against a real child process and checks its log, buttons, exit
 * code and dialog result. The fixture writes a shell script that stands in for the solver, and a
 * fake host and recorded answers replace the rest of the program. A test writes the script, shows
 * the dialog, spins the event loop until ThreadDone() and only then reads the final state. The
 * last two tests go through a document instead: one reads captions, the other runs the blocking
 * modal call.
 */
#include "MonitorDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "AnsweringDialogs.h"
#include "CalcOptions.h"
#include "ControlDialogs.h"
#include "GridDoc.h"
#include "DocumentGlobals.h"
#include "FakeRunHost.h"
#include "PipelineDoc.h"
#include "PipelineRunHost.h"
#include "QtText.h"
#include "SolverRunner.h"

namespace {

namespace fs = std::filesystem;

class MonitorDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-monitor-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        host.Folder = folder;
        // The dialogs hook is program-wide and keeps a plain pointer to this fixture's member, so
        // TearDown has to reset it before the fixture is destroyed.
        SetControlDialogs(&dialogs);
    }
    void TearDown() override
    {
        SetControlDialogs(nullptr);
        fs::remove_all(folder);
    }
    // A Tesvik that runs the scripted child with the given steps.
    void SolverScript(const std::string& steps)
    {
        // The steps are pasted into the command line as they are, so a caller puts its own single
        // quotes around a step with spaces or backslashes. The temporary stream closes at the end
        // of its statement, before the file is made executable and run. Because of exec the child
        // takes over the shell's process, so a signal sent to the script reaches the child itself.
        const fs::path script = folder / "Tesvik";
        std::ofstream(script) << "#!/bin/sh\nexec '" KESTRUNE_SCRIPT_CHILD "' " << steps << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string Log(TMonitorDlg& dlg) { return FromQString(dlg.Memo1->toPlainText()); }

    fs::path folder;
    TFakeHost host{fs::path{}};
    TAnsweringDialogs dialogs;
};

TEST_F(MonitorDialogTest, ARunEndsInTheFinishedStateAndOkAccepts)
{
    // The doubled backslashes leave \r\n as plain characters in the script. The expected log has
    // the solver's third line directly after the start message, so the two tagged lines must not
    // show up between them, nor may a carriage return remain.
    SolverScript("'out: <SMPB> 4\\r\\n <PPB> 2 Шаг\\r\\nрешение\\r\\n'");
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/");
    EXPECT_EQ("Ход расчета на статическую и циклическую прочность", FromQString(dlg.windowTitle()));
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ThreadDone(), 20000);
    // ThreadDone() can turn true while work queued for the window is still waiting; one more pass
    // of events lets it run before the button and the bar are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.IsFinished());
    EXPECT_EQ("OK", FromQString(dlg.Button1->text()));
    EXPECT_FALSE(dlg.ProgressBar1->isVisible());
    EXPECT_EQ(1000u, dlg.ExitCode());
    EXPECT_NE(std::string::npos, Log(dlg).find("Запуск расчёта\nрешение"));
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MonitorDialogTest, EscCancelsTheSolverAndTheWindowStaysOpen)
{
    // The script's last step names status 231, but the expected code is 999: a cancelled run
    // reports the dialog's own code and not the child's.
    SolverScript("'out:started\\n' hang exit:231");
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/");
    dlg.show();
    // Esc is sent only once the child's output has reached the log, which proves that the solver
    // is running and there is something to cancel.
    QTRY_VERIFY_WITH_TIMEOUT(Log(dlg).find("started") != std::string::npos, 20000);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ThreadDone(), 20000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(999u, dlg.ExitCode());
    EXPECT_EQ("OK", FromQString(dlg.Button1->text()));
    // The same key has a second meaning once the run is over: it now accepts and closes the
    // window, where the first press only stopped the solver.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}

TEST_F(MonitorDialogTest, ClosingDuringARunAsksAndKillsOnYes)
{
    SolverScript("'out:started\\n' hang hang");
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/");
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(Log(dlg).find("started") != std::string::npos, 20000);
    // The answer has to be set before close(), because the question is asked and answered inside
    // that call.
    dialogs.Answer = idNo;
    dlg.close();
    ASSERT_EQ(1u, dialogs.Asked.size());
    EXPECT_EQ("Убить процесс расчёта " + folder.string() + "/Tesvik?", dialogs.Asked[0]);
    EXPECT_EQ(mbIconWarning | mbYesNo, dialogs.Flags);
    // After "no" the close request is dropped: the process lives on and the dialog is still in its
    // running state.
    EXPECT_TRUE(IsSolverRunning());
    EXPECT_FALSE(dlg.IsFinished());

    dialogs.Answer = idYes;
    dlg.close();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ThreadDone(), 20000);
    QCoreApplication::processEvents();
    EXPECT_EQ(999u, dlg.ExitCode());
    // The close that killed the solver does not close the window, so the log can still be read. It
    // takes another close(), which then counts as acceptance.
    EXPECT_TRUE(dlg.isVisible());
    dlg.close();
    EXPECT_EQ(QDialog::Accepted, dlg.result());
}

TEST_F(MonitorDialogTest, AKilledSolverIsLoggedWithoutAPressAndClosesWithCancel)
{
    SolverScript("'out:started\\n' kill:9");
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/");
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ThreadDone(), 20000);
    QCoreApplication::processEvents();
    // 137 is 128 + 9, the usual shell form for a process ended by signal 9.
    EXPECT_EQ(137u, dlg.ExitCode());
    EXPECT_NE(std::string::npos, Log(dlg).find("started\nПроцесс завершился аварийно (137)!")) << Log(dlg);
    // The text goes to the host as well as to the log, and exactly once.
    EXPECT_EQ(std::vector<std::string>{"Процесс завершился аварийно (137)!"}, host.Messages);
    EXPECT_EQ("OK", FromQString(dlg.Button1->text()));
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    // The button reads "OK" here too, but the result follows how the run ended, so a crash gives
    // Rejected where a cancelled run gives Accepted.
    EXPECT_EQ(QDialog::Rejected, dlg.result());
}

TEST_F(MonitorDialogTest, AFailedCheckClosesWithCancel)
{
    // No script is written in this test: with the check failing, the run ends with 888 and needs
    // no solver.
    host.CheckPasses = false;
    TMonitorDlg dlg(CalcModal, host, folder.string() + "/");
    EXPECT_EQ("Ход расчета собственных частот и форм", FromQString(dlg.windowTitle()));
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ThreadDone(), 20000);
    QCoreApplication::processEvents();
    EXPECT_EQ(888u, dlg.ExitCode());
    EXPECT_EQ(1, dialogs.Beeps);
    dlg.close();
    EXPECT_EQ(QDialog::Rejected, dlg.result());
}

TEST_F(MonitorDialogTest, MinimisingTheMonitorMinimisesTheProgram)
{
    host.CheckPasses = false;
    QWidget main;
    main.show();
    // The dialog gets the main window as its parent, and that is the window expected to go down in
    // its place, while the dialog itself is brought back from the minimised state.
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/", &main);
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ThreadDone(), 20000);
    dlg.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.isMinimized());
    EXPECT_FALSE(dlg.isMinimized());
    EXPECT_TRUE(dlg.isVisible());
    dlg.close();
}

TEST_F(MonitorDialogTest, TheCopyItemFollowsTheSelection)
{
    host.CheckPasses = false;
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/");
    dlg.Memo1->appendPlainText(QStringLiteral("text"));
    // The handler is called directly instead of opening a menu. It sets the item's state at that
    // moment, so it has to be called again after the selection changes.
    dlg.PopupMenuPopup();
    EXPECT_FALSE(dlg.CopyItem->isEnabled());
    dlg.Memo1->selectAll();
    dlg.PopupMenuPopup();
    EXPECT_TRUE(dlg.CopyItem->isEnabled());
}

TEST_F(MonitorDialogTest, TheCaptionIsSetFromTheThreadOfTheRun)
{
    host.CheckPasses = false;
    TMonitorDlg dlg(CalcStatic, host, folder.string() + "/");
    dlg.SetCaption("Ход расчёта собственных чстот и форм");
    // Events are processed before the title is read, so the check holds whether the caption is set
    // at once or posted to the window's thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(ToQString("Ход расчёта собственных чстот и форм"), dlg.windowTitle());
}

} // namespace

namespace {
// The monitor over the pipeline document: the run's document steps come
// back to the user interface thread while the modal loop runs.
// An FE document's window is captioned by its FE analysis kind; the window
// is not shown, so no run starts.
TEST_F(MonitorDialogTest, AnFeRunIsCaptionedByTheDocumentsAnalysisKind)
{
    struct Case {
        std::int32_t kind;
        const char* caption;
    };
    // Three kinds have captions of their own, apart from the modal one, and the last three share
    // the static strength caption. The modal text is not the one the CalcModal title uses in the
    // test above, so the two must not be merged.
    const Case cases[] = {
        {AnalysisModal, "Ход расчета собственых частот и форм колебаний"},
        {AnalysisDynamics, "Ход расчета на динамические воздействия"},
        {AnalysisVibration, "Ход расчета на вибрационные воздействия"},
        {AnalysisSeismic, "Ход расчета на сейсмические воздействия"},
        {AnalysisElastic, "Ход расчета на статическую и циклическую прочность"},
        {AnalysisThermal, "Ход расчета на статическую и циклическую прочность"},
        {AnalysisLimitLoad, "Ход расчета на статическую и циклическую прочность"},
    };
    TGridDoc document;
    for (const Case& c : cases) {
        document.CalcOptions.kind = c.kind;
        TMonitorDlg dlg(document, folder.string() + "/");
        EXPECT_EQ(c.caption, FromQString(dlg.windowTitle())) << c.kind;
    }
}

TEST_F(MonitorDialogTest, TheDocumentsRunGoesThroughTheModalLoop)
{
    SolverScript("'out:решение\\n'");
    TPipelineDoc document;
    // The global pointer refers to a local object, hence the reset at the end of the test.
    SetCurrentDocument(&document);
    document.SetPathName((folder / "p.kep").string().c_str());
    TPipelineDocRunHost documentHost(document);
    // The lambda is queued before the blocking call and runs inside its event loop. Capturing by
    // reference works because this function is still on the stack then.
    bool sawFinished = false;
    // Once the modal loop runs: wait for the end of the run, then "OK".
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // The window is created inside ExecutePipelineMonitor, so the test has no pointer to
            // it and asks Qt for the active modal widget.
            auto* monitor = qobject_cast<TMonitorDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, monitor);
            QTRY_VERIFY_WITH_TIMEOUT(monitor->ThreadDone(), 20000);
            QCoreApplication::processEvents();
            sawFinished = monitor->IsFinished();
            monitor->Button1->click();
        },
        Qt::QueuedConnection);
    unsigned code = 0;
    EXPECT_TRUE(ExecutePipelineMonitor(CalcStatic, documentHost, code, nullptr, folder.string() + "/"));
    EXPECT_TRUE(sawFinished);
    EXPECT_EQ(1000u, code);
    EXPECT_FALSE(documentHost.UiDispatcher) << "the host no longer reaches the closed window";
    // The output files take their stem from the document's path: p.kep gives p.outp and p.dat in
    // the same folder.
    std::ifstream listing(folder / "p.outp");
    std::string first;
    std::getline(listing, first);
    EXPECT_EQ("---------------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ---------------------", first);
    EXPECT_TRUE(fs::exists(folder / "p.dat"));
    SetCurrentDocument(nullptr);
}
} // namespace
