/*
 * Covers the progress window and the window shown while a child program runs. ShowProgressDialog
 * creates one shared window and sets a global callback; work reports through that pointer and
 * reads the answer, 1 to go on or 0 to stop, and CloseProgressDialog clears both. Esc is noticed
 * during a report and leads to a question, which the recording dialogs answer here. The child
 * window test uses a real shell and a timer, because the waiting call returns after the program
 * has ended.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "ProcessMonitor.h"
#include "ProgressCallback.h"
#include "QtText.h"
#include "RecordingDialogs.h"

namespace {

struct ProgressFixture : testing::Test {
    TRecordingDialogs dialogs;
    // Closes the window after a failed assertion too, so that the global window and callback do
    // not reach the next test, which may expect a null hook.
    ~ProgressFixture() override { CloseProgressDialog(); }

    static void PressEscape()
    {
        // Posted, not sent: the key waits in the queue until events are processed, like a real key
        // press during work. Qt deletes the event.
        QApplication::postEvent(GetStepDlg(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
};

TEST_F(ProgressFixture, OpeningSetsTheHookAndClosingClearsIt)
{
    EXPECT_EQ(nullptr, ProgressCallback);
    ShowProgressDialog("Чтение проекта");
    ASSERT_NE(nullptr, GetStepDlg());
    EXPECT_EQ(&ProgressDialogCallback, ProgressCallback);
    EXPECT_TRUE(GetStepDlg()->isVisible());
    EXPECT_FALSE(GetStepDlg()->isModal());
    EXPECT_TEXT_EQ("Чтение проекта", FromQString(GetStepDlg()->windowTitle()));
    EXPECT_EQ(100, GetStepDlg()->height());
    EXPECT_GE(GetStepDlg()->width(), 400);
    EXPECT_EQ(21, GetStepDlg()->ProgressBar1->height());
    CloseProgressDialog();
    EXPECT_EQ(nullptr, GetStepDlg());
    EXPECT_EQ(nullptr, ProgressCallback);
    // A stale copy of the hook answers stop; closing twice only clears.
    EXPECT_EQ(0, ProgressDialogCallback(nullptr, "x", 10, 5));
    CloseProgressDialog();
    EXPECT_EQ(nullptr, ProgressCallback);
}

TEST_F(ProgressFixture, TheWindowStandsAtTheCentreOfTheMainForm)
{
    QMainWindow main;
    main.setGeometry(100, 80, 900, 600);
    main.show();
    QDialog other;
    other.setGeometry(700, 500, 200, 100);
    other.show();
    // The active dialog's centre lies about 250 right of and 170 below that of the main form, so
    // centring on the wrong window is far outside the 4 pixels allowed.
    other.activateWindow();
    ShowProgressDialog("Расчёт");
    const QRect area = main.frameGeometry();
    const QPoint centre = GetStepDlg()->geometry().center();
    EXPECT_LE(std::abs(centre.x() - area.center().x()), 4) << "not at the active dialog";
    EXPECT_LE(std::abs(centre.y() - area.center().y()), 4);
}

TEST_F(ProgressFixture, StepsChangeOnlyWhatTheyGive)
{
    ShowProgressDialog(nullptr);
    TStepDlg& dlg = *GetStepDlg();
    EXPECT_EQ(100, dlg.ProgressBar1->maximum());
    EXPECT_EQ(1, ProgressCallback("Узлы", nullptr, 0, 0));
    EXPECT_TEXT_EQ("Узлы", FromQString(dlg.windowTitle()));
    EXPECT_EQ(1, ProgressCallback(nullptr, "Обработка узлов (3 из 40)", 40, 3));
    EXPECT_TEXT_EQ("Обработка узлов (3 из 40)", FromQString(dlg.Label->text()));
    EXPECT_EQ(40, dlg.ProgressBar1->maximum());
    EXPECT_EQ(3, dlg.ProgressBar1->value());
    // Zero numbers and null texts leave their items: the bar cannot go back to 0.
    EXPECT_EQ(1, ProgressCallback(nullptr, nullptr, 0, 0));
    EXPECT_EQ(40, dlg.ProgressBar1->maximum());
    EXPECT_EQ(3, dlg.ProgressBar1->value());
    EXPECT_TEXT_EQ("Узлы", FromQString(dlg.windowTitle()));
    EXPECT_TEXT_EQ("Обработка узлов (3 из 40)", FromQString(dlg.Label->text()));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ProgressFixture, TheBarShowsThePosition)
{
    ShowProgressDialog("Расчёт");
    TStepDlg& dlg = *GetStepDlg();
    // Reports a position out of 100, then counts pixels along the bar's middle row whose red,
    // green and blue differ from the highlight colour by less than 60 together.
    auto filled = [&](int position) {
        ProgressCallback(nullptr, nullptr, 100, position);
        const QImage image = dlg.ProgressBar1->grab().toImage();
        const QColor chunk = dlg.ProgressBar1->palette().color(QPalette::Highlight);
        int count = 0;
        const int y = image.height() / 2;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - chunk.red()) + std::abs(c.green() - chunk.green()) +
                                 std::abs(c.blue() - chunk.blue()) < 60
                         ? 1
                         : 0;
        }
        return count;
    };
    const int quarter = filled(25);
    const int most = filled(90);
    EXPECT_GT(quarter, 0);
    EXPECT_GT(most, 2 * quarter);
}

TEST_F(ProgressFixture, EscapeAsksOnlyInCallsThatReportAPosition)
{
    ShowProgressDialog("Расчёт");
    PressEscape();
    // This call gives no position, so the key press raises no question and the work goes on.
    EXPECT_EQ(1, ProgressCallback("Фаза", nullptr, 0, 0));
    EXPECT_TRUE(dialogs.Messages.empty());

    dialogs.Answer = idNo;
    PressEscape();
    EXPECT_EQ(1, ProgressCallback(nullptr, nullptr, 10, 4));
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Прервать текущее действие?", dialogs.Messages[0].text);
    EXPECT_EQ("Kestrune", dialogs.Messages[0].caption);
    EXPECT_EQ(mbYesNo | mbIconQuestion, dialogs.Messages[0].flags);

    dialogs.Answer = idYes;
    PressEscape();
    // A yes turns the answer into 0, yet the next report gives 1 again: a stop holds for one call,
    // and the caller must act on it at once.
    EXPECT_EQ(0, ProgressCallback(nullptr, nullptr, 10, 5));
    // Stopping does not close the window; a report without Esc goes on.
    ASSERT_NE(nullptr, GetStepDlg());
    EXPECT_TRUE(GetStepDlg()->isVisible());
    EXPECT_EQ(1, ProgressCallback(nullptr, nullptr, 10, 6));
    EXPECT_EQ(2u, dialogs.Messages.size());
}

} // namespace

namespace {
// Gone within two seconds, or a zombie waiting for its new parent.
bool ProcessEnds(int pid)
{
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        std::getline(stat, text);
        // The state letter follows the command name, which stands in brackets and may itself hold
        // blanks or brackets; hence the search from the end. In "12 (sleep) Z" the letter is two
        // places after the bracket.
        const std::size_t close = text.rfind(')');
        if (!stat.good() || text.empty() || (close != std::string::npos && text.substr(close + 2, 1) == "Z"))
            return true;
        ::usleep(10000);
    }
    return false;
}
} // namespace

// A real program waited for: the window is modal while the events run, and
// its button kills the program with what it started.
TEST(ChildWaitWindow, TheStopButtonKillsTheProgramAndWhatItStarted)
{
    char pattern[] = "/tmp/kestrune-wait-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::string folder = pattern;
    TChildRunRequest request;
    request.Program = "/bin/sh";
    // The shell starts sleep in the background, writes its process number to pid.txt and waits, so
    // there is a grandchild to look for.
    request.Arguments = {"-c", "sleep 30 & echo $! > pid.txt; wait"};
    request.WorkingFolder = folder;
    // Gives 0 as long as the file is missing or empty.
    const auto grandchild = [&] {
        std::ifstream in(folder + "/pid.txt");
        int pid = 0;
        in >> pid;
        return pid;
    };

    TQtChildWaitPort port;
    SetChildWaitPort(&port);
    bool modal = false;
    QString title;
    QString button;
    QTimer presser;
    // RunChildProcessShown blocks, so the test reaches the window from a timer, fired by the
    // events that run meanwhile.
    QObject::connect(&presser, &QTimer::timeout, [&] {
        TChildWaitDlg* window = port.Window();
        // Pressing before the process number is written would kill the shell with no grandchild to
        // check.
        if (window == nullptr || !window->isVisible() || grandchild() <= 0)
            return;
        modal = window->isModal();
        title = window->windowTitle();
        button = window->StopButton->text();
        presser.stop();
        QTest::mouseClick(window->StopButton, Qt::LeftButton);
    });
    presser.start(20);
    const auto start = std::chrono::steady_clock::now();
    const TChildRunResult result = RunChildProcessShown(request, "Выполняется программа quorran");
    const auto took = std::chrono::steady_clock::now() - start;
    SetChildWaitPort(nullptr);

    EXPECT_EQ(TChildOutcome::Stopped, result.Outcome);
    // Far below the 30 seconds of sleep, so the program was ended and did not finish by itself.
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_TRUE(modal);
    EXPECT_TEXT_EQ("Выполняется программа quorran", FromQString(title));
    EXPECT_TEXT_EQ("Прервать", FromQString(button));
    EXPECT_EQ(nullptr, port.Window());
    ASSERT_GT(grandchild(), 0);
    // Killing the shell alone would leave sleep running beyond the two seconds that ProcessEnds
    // allows.
    EXPECT_TRUE(ProcessEnds(grandchild()));
    std::filesystem::remove_all(folder);
}
