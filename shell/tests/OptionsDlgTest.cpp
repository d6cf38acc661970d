/*
 * Fills in the options dialog, presses OK or Cancel, and compares the global settings with what
 * should have been taken over. The fixture gives the globals known values, replaces message boxes
 * and the colour choice with prepared answers, and restores the settings afterwards. OK takes
 * values over in a fixed order and stops at the first refusal, so several checks depend on which
 * settings come before the refused one. The folder chooser is also tested on its own and through
 * the result exports. The last test runs the whole command, where the dialog is modal and is
 * operated from a queued call.
 */
#include "OptionsDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "MainServices.h"
#include "MeasureListBox.h"
#include "MyColorBox.h"
#include "ProgramSettings.h"
#include "ResultCheckWindows.h"
#include "QtFont.h"
#include "QtText.h"
#include "SelectFolder.h"
#include "TempMainWindow.h"
#include "UnitTables.h"

namespace {

// Stands in for the message boxes and the colour dialog. Messages are collected and answered with
// OK; a colour choice succeeds with ColorAnswer, which a test may change between two clicks to
// tell their results apart.
class TOptionsDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t& color) override
    {
        color = ColorAnswer;
        return true;
    }
    void Beep() override {}
    std::vector<std::string> Messages;
    uint32_t ColorAnswer = 0x123456;
};

class OptionsDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetEditionSettings();
        InitPipelineUnitGroups();
        // TearDown puts these back through std::tie, which matches by position, so both lists must
        // name the same settings in the same order.
        Saved = {FramesCount, GradientBackground, ExtendedGL, color_background_top, color_background_bottom};
        SetControlDialogs(&Dialogs);
        // A start value that differs from the 7, 9 and 10 typed in the tests, so a kept count can
        // be told from one taken over.
        RecentFilesCount = 4;
        AutoSave = false;
        DatabaseFolder = "/opt/DATABASES";
    }
    void TearDown() override
    {
        // The services hold a pointer to a member of this fixture and choosers that may capture a
        // test's locals by reference. They are dropped here, before anything else can call them.
        SetControlDialogs(nullptr);
        SetFolderChooser(nullptr);
        SetFontChooser(nullptr);
        ResetEditionSettings();
        InitPipelineUnitGroups();
        std::tie(FramesCount, GradientBackground, ExtendedGL, color_background_top, color_background_bottom) = Saved;
    }
    std::tuple<int32_t, bool, bool, uint32_t, uint32_t> Saved;
    TOptionsDialogs Dialogs;
};

// Installs a chooser that changes the font it is given and confirms. It stays in place until the
// next SetFontChooser, so several rows can be edited with it. Only the pointer to the family is
// captured, so the text must outlive the chooser; the callers pass literals.
void ChooseFamily(const char* family)
{
    SetFontChooser([family](QWidget*, QFont& font) {
        font.setFamily(QString::fromLatin1(family));
        font.setPixelSize(21);
        font.setItalic(true);
        return true;
    });
}

} // namespace

TEST_F(OptionsDlgTest, RefusalsKeepTheDialogOpenWithWhatWasTakenOverBefore)
{
    struct Case {
        // A pointer to member lets the table name an edit before a dialog exists; each case builds
        // its own.
        TIntEdit* TOptionsDlg::*edit;
        const char* text;
        bool fontsTaken; // the checks after the fonts refuse
    };
    // The values lie just outside what is accepted where the limit is known from the other tests:
    // an interval of 1441 is refused while 1440 passes, and 1 frame is refused while 2 pass.
    const Case cases[] = {
        {&TOptionsDlg::EditFileCount, "3", false},   {&TOptionsDlg::EditFileCount, "x", false},
        {&TOptionsDlg::IntervalEdit, "0", true},     {&TOptionsDlg::IntervalEdit, "1441", true},
        {&TOptionsDlg::EditFramesCount, "11", true}, {&TOptionsDlg::EditFramesCount, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A refused OK may already have changed the file count, RTM_LCS and the node font, so each
        // case starts from fresh settings.
        ResetEditionSettings();
        RecentFilesCount = 4;
        // The opposite of the box unticked below, so a value that is still true proves that
        // auto-save was not taken over.
        AutoSave = true;
        const LOGFONTA node = NodeFont.Data;
        const bool rtm = RTM_LCS;
        TOptionsDlg dialog;
        dialog.show();
        dialog.EditFileCount->SetText("7");
        dialog.CheckBoxRTM->setChecked(!RTM_LCS);
        dialog.cbQuickDraw->setChecked(!QuickDraw);
        dialog.EditFramesCount->SetText("5");
        dialog.cbAutoSave->setChecked(false);
        ChooseFamily("Arial");
        dialog.EditFont(TOptionsDlg::NodeRow);
        (dialog.*c.edit)->SetText(c.text);
        // The messages pile up over the cases, so the count is compared with the one just before
        // OK.
        const size_t before = Dialogs.Messages.size();
        dialog.OKClick();
        EXPECT_TRUE(dialog.isVisible());
        // Zero is also the result of a dialog that has not been closed yet; OK would have made it
        // 1.
        EXPECT_EQ(0, dialog.result());
        EXPECT_EQ(before + 1, Dialogs.Messages.size());
        // With "0" as the interval the count is already 7 when the check refuses; with "3" as the
        // count itself it stays 4.
        EXPECT_EQ(c.fontsTaken ? 7 : 4, RecentFilesCount);
        EXPECT_EQ(c.fontsTaken ? !rtm : rtm, RTM_LCS);
        EXPECT_EQ(c.fontsTaken, std::string(NodeFont.Data.lfFaceName) == "Arial");
        if (!c.fontsTaken) {
            // Compares the whole record, so a changed height or italic flag shows up as well as a
            // changed name.
            EXPECT_EQ(0, std::memcmp(&node, &NodeFont.Data, sizeof node));
        }
        // Nothing after the second check is taken.
        EXPECT_TRUE(AutoSave);
    }
}

TEST_F(OptionsDlgTest, AFontRecordThatCannotBeMadeStopsTheTakeOver)
{
    TOptionsDlg dialog;
    dialog.show();
    dialog.EditFileCount->SetText("9");
    // The name has 44 characters, while the face name in a LOGFONTA has room for 32 with the
    // closing zero.
    ChooseFamily("A face name far longer than the record holds");
    dialog.EditFont(TOptionsDlg::SizeRow);
    // The rows are edited in a different order from the one OK uses, so the result below shows the
    // take-over order and not the order of the edits.
    ChooseFamily("Arial");
    dialog.EditFont(TOptionsDlg::NodeRow);
    dialog.EditFont(TOptionsDlg::TextRow);
    const bool rtm = RTM_LCS;
    dialog.CheckBoxRTM->setChecked(!rtm);
    dialog.OKClick();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(1u, Dialogs.Messages.size());
    EXPECT_EQ("Не удалось получить данные шрифта", Dialogs.Messages[0]);
    // The file count is taken before the fonts and stays changed, while RTM_LCS follows them and
    // is not reached.
    EXPECT_EQ(9, RecentFilesCount);
    // Node comes before size in the take-over order, text after it.
    EXPECT_STREQ("Arial", NodeFont.Data.lfFaceName);
    EXPECT_STREQ("Courier New", TextFont.Data.lfFaceName);
    EXPECT_EQ(rtm, RTM_LCS);
}

TEST_F(OptionsDlgTest, ValuesAreReadBackIntoTheSettings)
{
    // A copy of the whole record, compared byte by byte at the end to prove that a cancelled font
    // choice changes nothing.
    const TStoredFont section = SectionFont;
    TOptionsDlg dialog;
    dialog.show();
    EXPECT_EQ(ToQString("Настройки"), dialog.windowTitle());
    EXPECT_EQ("4", dialog.EditFileCount->GetText());
    // With auto-save off the interval and the confirmation wait for the box.
    EXPECT_FALSE(dialog.IntervalEdit->isEnabled());
    EXPECT_FALSE(dialog.cbPerformSave->isEnabled());
    // A real click near the left edge, where the check mark is, so that the enabling of the other
    // fields is tested as a user would cause it.
    QTest::mouseClick(dialog.cbAutoSave, Qt::LeftButton, {}, QPoint(4, dialog.cbAutoSave->height() / 2));
    EXPECT_TRUE(dialog.IntervalEdit->isEnabled());
    EXPECT_TRUE(dialog.cbPerformSave->isEnabled());

    dialog.EditFileCount->SetText("10");
    dialog.EditEps->SetText("0.25");
    dialog.IntervalEdit->SetText("1440");
    dialog.EditFramesCount->SetText("2");
    dialog.cbPerformSave->setChecked(!PerformSave);
    dialog.cbReservCopy->setChecked(!ReservCopy);
    dialog.cbGradientGround->setChecked(!GradientBackground);
    // Worked out before OK, because OK changes the very globals they are derived from.
    const bool performSave = !PerformSave, reservCopy = !ReservCopy, gradient = !GradientBackground;
    ChooseFamily("Arial");
    dialog.EditFont(TOptionsDlg::CtrlRow);
    SetFontChooser([](QWidget*, QFont&) { return false; });
    dialog.EditFont(TOptionsDlg::SectionRow);

    // Colours of both model lists and of the result lists.
    auto doubleClick = [](TMyColorBox* box, int row) {
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
    };
    ASSERT_EQ(21, dialog.MyColorBox2D->count());
    ASSERT_EQ(3, dialog.MyColorBoxPost3D->count());
    EXPECT_EQ(ToQString("Выделенный элемент"), dialog.MyColorBox3D->item(20)->text());
    // The page has to be current before its lists are clicked, as the clicks aim at the places
    // where the rows are laid out.
    dialog.PageControl1->setCurrentIndex(2);
    doubleClick(dialog.MyColorBox2D, 20);
    QTest::mouseClick(dialog.rgPreModel->button(1), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(dialog.MyColorBox2D->isVisible());
    EXPECT_TRUE(dialog.MyColorBox3D->isVisible());
    // A different colour for each group of clicks shows in the settings which click reached which
    // entry.
    Dialogs.ColorAnswer = 0x00ABCDEF;
    doubleClick(dialog.MyColorBox3D, 0);
    doubleClick(dialog.MyColorBoxCommon, 2);
    dialog.PageControl1->setCurrentIndex(3);
    Dialogs.ColorAnswer = 0x00010203;
    // The result rows follow the 21 model rows in the colour table, so row 1 here is entry 21 + 1
    // = 22 of Colors2D.
    doubleClick(dialog.MyColorBoxPost2D, 1);

    // Units: the listed groups of more than one unit, in table order.
    std::vector<int> listed;
    for (int i = 0; i < PipelineUnitGroupCount; ++i)
        if (PipelineUnitGroups[i].GetListed() && PipelineUnitGroups[i].GetCount() > 1)
            listed.push_back(i);
    ASSERT_FALSE(listed.empty());
    ASSERT_EQ(static_cast<int>(listed.size()), dialog.MeasureListBox1->count());
    // A row of the list and an index into the unit table differ: row n stands for group listed[n].
    const int last = static_cast<int>(listed.size()) - 1;
    dialog.MeasureListBox1->GetUnitGroup(last)->SetCurrent(1);
    // The dialog works on its own copies of the groups, so the table keeps unit 0 until OK.
    EXPECT_EQ(0, PipelineUnitGroups[listed.back()].GetCurrent());

    SetFolderChooser([](const QString& title, const QString& start) {
        EXPECT_EQ(ToQString("Выбор папки"), title);
        EXPECT_EQ(QStringLiteral("/opt/DATABASES"), start);
        return ToQString("/data/Базы");
    });
    dialog.DBPathBtnClick();
    dialog.OKClick();
    EXPECT_EQ(1, dialog.result());
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(10, RecentFilesCount);
    EXPECT_FLOAT_EQ(0.25f, CADEps);
    EXPECT_EQ(1440, SaveInterval);
    EXPECT_EQ(2, FramesCount);
    EXPECT_TRUE(AutoSave);
    EXPECT_EQ(performSave, PerformSave);
    EXPECT_EQ(reservCopy, ReservCopy);
    EXPECT_EQ(gradient, GradientBackground);
    EXPECT_STREQ("Arial", CtrlFont.Data.lfFaceName);
    // The 21 pixels are stored negative, which in a LOGFONTA means the character height and not
    // the cell height.
    EXPECT_EQ(-21, CtrlFont.Data.lfHeight);
    EXPECT_EQ(1, CtrlFont.Data.lfItalic);
    EXPECT_EQ(0, std::memcmp(&section, &SectionFont, sizeof section));
    EXPECT_EQ(0x123456u, Colors2D[20]);
    EXPECT_EQ(0xABCDEFu, Colors3D[0]);
    EXPECT_EQ(0xABCDEFu, color_marker);
    EXPECT_EQ(0x010203u, Colors2D[22]);
    EXPECT_EQ(1, PipelineUnitGroups[listed.back()].GetCurrent());
    EXPECT_EQ("/data/Базы", DatabaseFolder);
}

TEST_F(OptionsDlgTest, TheDatabaseFolderChangesOnlyWithOKAndStaysInTheCodePage)
{
    {
        TOptionsDlg dialog;
        dialog.DefaultPathBtnClick();
        // The default folder has the same last name as the fixture's folder but a different path,
        // so both checks are needed to see that the button replaced the text.
        EXPECT_TRUE(dialog.DBPathEdit->text().endsWith(QStringLiteral("DATABASES")));
        EXPECT_NE(QStringLiteral("/opt/DATABASES"), dialog.DBPathEdit->text());
        dialog.reject();
    }
    EXPECT_EQ("/opt/DATABASES", DatabaseFolder);

    // A cancelled choice keeps the folder; one with characters the catalogues
    // could not keep is refused with a message.
    TOptionsDlg dialog;
    QString answer;
    // Captures answer by reference, so assigning to it later changes the reply without a new
    // chooser. While it is empty, the choice counts as cancelled.
    SetFolderChooser([&answer](const QString&, const QString&) { return answer; });
    dialog.DBPathBtnClick();
    EXPECT_EQ(QStringLiteral("/opt/DATABASES"), dialog.DBPathEdit->text());
    answer = QString::fromUtf8("/data/\xe6\x95\xb0\xe6\x8d\xae");
    dialog.DBPathBtnClick();
    EXPECT_EQ(QStringLiteral("/opt/DATABASES"), dialog.DBPathEdit->text());
    ASSERT_EQ(1u, Dialogs.Messages.size());
    dialog.OKClick();
    EXPECT_EQ(1, dialog.result());
    EXPECT_EQ("/opt/DATABASES", DatabaseFolder);
}

TEST(SelectFolder, AnEmptyAnswerIsACancel)
{
    std::string path = "/start";
    std::string seen;
    SetFolderChooser([&seen](const QString&, const QString& start) {
        seen = FromQString(start);
        return QString();
    });
    EXPECT_FALSE(SelectFolder("Выбор папки", path));
    EXPECT_EQ("/start", seen);
    // At this level a cancel empties the path. Callers that want to keep the old folder must hold
    // on to it themselves.
    EXPECT_EQ("", path);
    SetFolderChooser([](const QString&, const QString&) { return ToQString("/тест"); });
    EXPECT_TRUE(SelectFolder("Выбор папки", path));
    EXPECT_EQ("/тест", path);
    SetFolderChooser(nullptr);
}

// The result exports of the main window ask the same chooser; a cancel keeps
// the folder the export started from.
TEST(SelectFolder, TheResultExportsChooseThroughIt)
{
    TMainResultCheckDialogs dialogs(nullptr);
    std::string seenTitle, seenStart;
    QString answer;
    SetFolderChooser([&](const QString& title, const QString& start) {
        seenTitle = FromQString(title);
        seenStart = FromQString(start);
        return answer;
    });
    // The same string supplies the start folder and receives the result; the empty second argument
    // is not what the chooser is given as the start.
    std::string folder = "/проекты/труба";
    EXPECT_FALSE(dialogs.BrowseForFolder("Выбор папки", "", folder));
    EXPECT_EQ("Выбор папки", seenTitle);
    EXPECT_EQ("/проекты/труба", seenStart);
    EXPECT_EQ("/проекты/труба", folder);
    answer = ToQString("/отчёты");
    EXPECT_TRUE(dialogs.BrowseForFolder("Выбор папки", "", folder));
    EXPECT_EQ("/отчёты", folder);
    SetFolderChooser(nullptr);
}

TEST(OptionsCommand, OKSetsTheTimerAndTheRecentFileListsCancelChangesNothing)
{
    TTempMainWindow main;
    AutoSave = false;
    // Brings the timer in line with AutoSave being off, so it is known to be idle before the
    // cancelled round.
    RestartAutoSaveTimer();
    const int items = main.Form->MRUListKep.MaxItems;
    // If the lists already held 6, a cancel and an OK would look the same.
    ASSERT_NE(6, items);
    // Cancel goes first, while the settings still have their start values; OK then changes them
    // for good.
    for (bool ok : {false, true}) {
        // Queued before the command, because OptionsCommand blocks in the modal dialog. The call
        // is delivered by that dialog's event loop, when the dialog is the active modal widget.
        QMetaObject::invokeMethod(
            qApp,
            [ok] {
                auto* dialog = dynamic_cast<TOptionsDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(nullptr, dialog);
                dialog->EditFileCount->SetText("6");
                dialog->cbAutoSave->setChecked(true);
                dialog->IntervalEdit->setEnabled(true);
                dialog->IntervalEdit->SetText("3");
                if (ok)
                    dialog->OKClick();
                else
                    dialog->Cancel->click();
            },
            Qt::QueuedConnection);
        // The document's options command reaches the dialog through the shell.
        main.Document.OptionsCommand();
        EXPECT_EQ(ok, AutoSave);
        EXPECT_EQ(ok, main.Form->GetAutoSaveTimer().isActive());
        EXPECT_EQ(ok ? 6 : items, main.Form->MRUListKep.MaxItems);
        EXPECT_EQ(ok ? 6 : items, main.Form->MRUListOrv.MaxItems);
    }
    // The interval is typed in minutes and the timer counts milliseconds: 3 minutes are 180000.
    EXPECT_EQ(3 * 60000, main.Form->GetAutoSaveTimer().interval());
}
