#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "ProcessMonitor.h"
#include "ProgressCallback.h"
#include "QtText.h"
#include "RecordingDialogs.h"

namespace {

struct ProgressFixture : testing::Test {
    TRecordingDialogs dialogs;
    ~ProgressFixture() override { CloseProgressDialog(); }

    static void PressEscape()
    {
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
    EXPECT_EQ(0, ProgressCallback(nullptr, nullptr, 10, 5));
    // Stopping does not close the window; a report without Esc goes on.
    ASSERT_NE(nullptr, GetStepDlg());
    EXPECT_TRUE(GetStepDlg()->isVisible());
    EXPECT_EQ(1, ProgressCallback(nullptr, nullptr, 10, 6));
    EXPECT_EQ(2u, dialogs.Messages.size());
}

} // namespace
