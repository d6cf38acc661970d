// The small input dialogs.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ControlDialogs.h"
#include "Cp1251Assert.h"
#include "FloatEdit.h"
#include "MlnListBox.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "SmallDialogs.h"

namespace {

// The range is closed at both ends: 0 and 1 pass, 1.5 is refused with one message that quotes the
// limits, and the dialog stays unaccepted.
TEST(SmallDialogsTest, TheValueDialogAcceptsOnlyValuesInItsRange)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case c : {Case{"0", true}, Case{"1", true}, Case{"1.5", false}}) {
        // A new recorder and dialog for each case, so the count of one message and the result
        // cannot come from the case before.
        TRecordingDialogs dialogs;
        TFloatValueDlg dialog;
        dialog.Edit->SetText(c.text);
        dialog.OKBtnClick();
        EXPECT_EQ(c.accepted, dialog.result() == QDialog::Accepted) << c.text;
        if (!c.accepted) {
            ASSERT_EQ(1u, dialogs.Messages.size());
            EXPECT_TEXT_EQ("Нарушение диапазона ввода\n0 <= Значение <= 1! ", dialogs.Messages[0].text);
        }
    }
}

TEST(SmallDialogsTest, ANameOfBlanksIsRefusedUnlessEmptyIsAllowed)
{
    TRecordingDialogs dialogs;
    TNameDlg dialog;
    // Three blanks count as no name: the refusal is a balloon, not a message box, and the result
    // stays unaccepted.
    dialog.SetName("   ");
    dialog.OKBtnClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_TEXT_EQ("Необходимо ввести название!", dialogs.Balloons[0].text);
    EXPECT_EQ(2, dialogs.Balloons[0].flags);
    // The same blanks pass once empty names are allowed, and GetName gives them back trimmed to an
    // empty string.
    dialog.SetAllowEmpty(true);
    dialog.OKBtnClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ("", dialog.GetName());
    dialog.SetName("  Отвод 1 ");
    EXPECT_EQ("Отвод 1", dialog.GetName());
    // SetName leaves the whole text selected, so typing replaces it.
    EXPECT_EQ(dialog.Edit->text(), dialog.Edit->selectedText());
}

TEST(SmallDialogsTest, TheListAnswersOkOnlyWithALineSelected)
{
    TListDlg dialog;
    for (const char* line : {"Новый", "219 x 8 x 300 мм"})
        dialog.ListBox->addItem(ToQString(line));
    // Rejected is 0, also the result of a dialog not yet answered, so the index of -1 is checked
    // as well.
    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Rejected, dialog.result());
    EXPECT_EQ(-1, dialog.GetItemIndex());
    dialog.SelectItem(-3);
    EXPECT_EQ(0, dialog.GetItemIndex());
    dialog.SelectItem(1);
    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(1, dialog.GetItemIndex());
    // A line unselected again (Ctrl+click) stays the current row but is no choice.
    dialog.setResult(0);
    dialog.ListBox->item(1)->setSelected(false);
    ASSERT_EQ(1, dialog.ListBox->currentRow());
    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Rejected, dialog.result());
    EXPECT_EQ(-1, dialog.GetItemIndex());

    dialog.setResult(0);
    // Shown and settled first: the row's rectangle and the mouse events below need a laid-out
    // viewport.
    dialog.show();
    QApplication::processEvents();
    const QRect row = dialog.ListBox->visualItemRect(dialog.ListBox->item(0));
    QTest::mouseClick(dialog.ListBox->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(dialog.ListBox->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(0, dialog.GetItemIndex());
}

// A caller's minimum size smaller than the lines need: the window grows, so
// the list ends above the buttons and inside the window.
TEST(SmallDialogsTest, TheListNeverRunsUnderItsButtons)
{
    TListDlg dialog;
    dialog.setMinimumSize(200, 120);
    dialog.resize(200, 120);
    // Twelve lines, too long for the 200 pixels set above, press the window to grow both ways.
    for (int i = 0; i < 12; ++i)
        dialog.ListBox->addItem(QStringLiteral("Изменение нагрузки при переходе из холодного в рабочее состояние %1").arg(i));
    dialog.show();
    QApplication::processEvents();
    const QRect list = dialog.ListBox->geometry();
    EXPECT_LT(list.bottom(), dialog.OkBtn->geometry().top());
    EXPECT_LE(list.right(), dialog.width());
    EXPECT_TRUE(dialog.rect().contains(dialog.CancelBtn->geometry()));
}

TEST(SmallDialogsTest, CtrlSWritesTheLinesAsEightBitText)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/kestrune-list-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string path = std::string(folder) + "/lines.txt";
    TRecordingDialogs dialogs;
    TListDlg dialog;
    // Takes the place of the file dialog, which would wait for a user.
    dialog.ChooseSaveFile = [&] { return QString::fromUtf8(path.c_str()); };
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(0u, std::filesystem::file_size(path)) << "an empty list gives an empty file";

    dialog.ListBox->addItem(ToQString("Труба"));
    dialog.ListBox->addItem(ToQString("Отвод"));
    QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
    // Read in binary so that the bytes are compared as written: one \n after each line, the last
    // included. The two lines replace the empty file of the first save.
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(std::string("Труба\nОтвод\n"), content);
    EXPECT_TRUE(dialogs.Messages.empty());

    // A file that cannot be created is a warning, not silence.
    EXPECT_FALSE(dialog.SaveLines(QString::fromUtf8(folder) + QStringLiteral("/missing/lines.txt")));
    // The folder "missing" does not exist, so the file cannot be created; the earlier saves left
    // no message, so this is the first.
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ(mbOk | mbIconWarning, dialogs.Messages[0].flags);
    std::filesystem::remove_all(folder);
}

TEST(SmallDialogsTest, TheCheckListNeedsACheckedItem)
{
    TRecordingDialogs dialogs;
    TCheckListDlg dialog;
    for (const char* text : {"ГОСТ 8732", "ГОСТ 10704"}) {
        auto* item = new QListWidgetItem(ToQString(text), dialog.CheckListBox1);
        item->setCheckState(Qt::Unchecked);
    }
    // Both items start unchecked, so OK is refused with a message.
    dialog.OkBtnClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Ничего не выбрано!", dialogs.Messages[0].text);
    QTest::mouseClick(dialog.SelectAllBtn, Qt::LeftButton);
    EXPECT_EQ(Qt::Checked, dialog.CheckListBox1->item(1)->checkState());
    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    dialog.UnselectAllBtnClick();
    EXPECT_EQ(Qt::Unchecked, dialog.CheckListBox1->item(0)->checkState());
}

// The text window: its caption is the given one or the application's title,
// the memo holds the text, and its one button answers Cancel.
TEST(SmallDialogsTest, TheInfoDialogShowsTheTextAndAnswersCancel)
{
    struct TSeen {
        std::string title;
        std::string text;
    };
    const auto show = [](const char* caption) {
        TSeen seen;
        // ShowInfoDialog does not return until the dialog is answered, so the check is queued
        // beforehand and runs inside its event loop. It has to press the button itself, or the
        // call would go on waiting. The captured seen is still alive then, since the outer lambda
        // returns only after the dialog.
        QTimer::singleShot(0, [&seen] {
            auto* dialog = dynamic_cast<TInfoDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            seen.title = FromQString(dialog->windowTitle());
            seen.text = FromQString(dialog->Memo->toPlainText());
            dialog->OkBtn->click();
        });
        EXPECT_EQ(idCancel, ShowInfoDialog("Узлов: 12\nУчастков: 3", caption));
        return seen;
    };
    const TSeen titled = show("Протокол");
    EXPECT_TEXT_EQ("Протокол", titled.title);
    EXPECT_TEXT_EQ("Узлов: 12\nУчастков: 3", titled.text);
    EXPECT_EQ(GetApplicationTitle(), show(nullptr).title);
}

} // namespace
