// The choice dialogs of the summary tables, the composer's moves of tables
// and the office openers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <cstring>

#include "SummaryTables.h"

#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <deque>
#include <fstream>
#include <functional>

#include "ReportJobWriter.h"
#include "SmallDialogs.h"
#include "FloatEdit.h"
#include "StaticResultFixture.h"

#include "ColumnDialog.h"
#include "Cp1251.h"
#include "DocumentFixture.h"
#include "OfficeOutput.h"
#include "QtText.h"
#include "ReportDialog.h"
#include "ReportDlg.h"
#include "ReportItems.h"
#include "ResVibr.h"
#include "ResultGlobals.h"

namespace {
// Reads the keys of a list from top to bottom. Comparing the whole vector checks the entries,
// their order and their number at once.
std::vector<int> Keys(const TMlnListBox* list)
{
    std::vector<int> keys;
    for (int row = 0; row < list->count(); ++row)
        keys.push_back(TTwoListDlg::KeyOf(list, row));
    return keys;
}

// Installs a recording shell for each test, so questions and balloons are collected as text and
// can be compared. TearDown uninstalls it while the member still exists, so the services do not
// keep a pointer to a destroyed object.
class ReportDialogsTest : public testing::Test {
protected:
    void SetUp() override { SetShellServices(&shell); }
    void TearDown() override { SetShellServices(nullptr); }
    TRecordingShell shell;
};
} // namespace

// Moves entries between the two lists by the buttons and by drops. Two rules are followed
// throughout: the source list stays sorted by key, and the chosen list keeps the order in which
// the user built it.
TEST_F(ReportDialogsTest, EntriesGoBackInKeyOrderAndTheChosenOrderIsKept)
{
    TSTDisplDlg dialog;
    // The keys have gaps, so a key cannot be mistaken for a row: row 3 holds key 9 and row 1 holds
    // key 2.
    for (int key : {0, 2, 5, 9})
        dialog.AddEntry(dialog.lbSource, "stage", key);
    dialog.SelectFirst();
    // Nothing has been chosen yet, so there is nothing to send back.
    EXPECT_FALSE(dialog.LeftBtn->isEnabled());
    // 9 first, then 2: the chosen list keeps that order.
    dialog.lbSource->setCurrentRow(3);
    dialog.RightBtnClick();
    dialog.lbSource->setCurrentRow(1);
    dialog.RightBtnClick();
    EXPECT_EQ(dialog.ChosenKeys(), (std::vector<int>{9, 2}));
    // With 9 and 2 gone the source holds 0 and 5. The selection stays at row 1, now key 5, so
    // repeated clicks walk down the list.
    EXPECT_EQ(dialog.lbSource->currentRow(), 1);
    // The largest key goes to the end, a middle key between its neighbours.
    dialog.lbTarget->setCurrentRow(0);
    // Row 0 of the chosen list is key 9, which goes behind 5. The second click relies on the
    // selection the first one leaves: key 2 is then the only entry and goes between 0 and 5.
    dialog.LeftBtnClick();
    EXPECT_EQ(Keys(dialog.lbSource), (std::vector<int>{0, 5, 9}));
    dialog.LeftBtnClick();
    EXPECT_EQ(Keys(dialog.lbSource), (std::vector<int>{0, 2, 5, 9}));
    EXPECT_FALSE(dialog.LeftAllBtn->isEnabled());
    // With everything moved, the source is empty and the button that takes from it is disabled.
    dialog.RightAllBtnClick();
    EXPECT_TRUE(Keys(dialog.lbSource).empty());
    EXPECT_FALSE(dialog.RightBtn->isEnabled());
    dialog.LeftAllBtnClick();
    EXPECT_EQ(Keys(dialog.lbSource), (std::vector<int>{0, 2, 5, 9}));

    // A drop below the entries takes the last one's place; a drag inside
    // the chosen list moves the entry.
    dialog.RightAllBtnClick();
    // The chosen list is 0, 2, 5, 9 here. Key 0 is dropped at row -1, which means below the
    // entries, and ends up last. The drop also clears the mark, so DropIndex is back at -1.
    dialog.lbTarget->setCurrentRow(0);
    dialog.DropOnTarget(dialog.lbTarget, -1);
    EXPECT_EQ(dialog.ChosenKeys(), (std::vector<int>{2, 5, 9, 0}));
    EXPECT_EQ(dialog.DropIndex, -1);
    // Key 0 first returns to the source, where it is the single entry. Dropped from there at row 1
    // it goes in before 5, and the rest of the chosen order is untouched.
    dialog.lbTarget->setCurrentRow(3);
    dialog.LeftBtnClick();
    dialog.lbSource->setCurrentRow(0);
    dialog.DropOnTarget(dialog.lbSource, 1);
    EXPECT_EQ(dialog.ChosenKeys(), (std::vector<int>{2, 0, 5, 9}));
}

// Checks what OK demands before it closes a choice dialog. The stage dialog needs a chosen entry;
// the second dialog needs a chosen action and at least one kind of result.
TEST_F(ReportDialogsTest, OkWantsAChoiceAndTheDvaDialogKeepsTheActionsOfAFailedResultCheck)
{
    TSTDisplDlg stages;
    stages.AddEntry(stages.lbSource, "a", 0);
    stages.show();
    // The chosen list is empty, so OK asks its question and leaves the dialog open.
    stages.OkBtn->click();
    EXPECT_TRUE(stages.isVisible());
    ASSERT_EQ(shell.Questions, std::vector<std::string>{"Не выбраны этапы (группы) расчета!"});
    // The entries go straight into the chosen list, without the move buttons, as OK looks at that
    // list alone.
    for (int i = 0; i < 7; ++i)
        stages.AddEntry(stages.lbTarget, "b", 10 + i);
    stages.OkBtn->click();
    EXPECT_EQ(stages.result(), QDialog::Accepted);

    // Spectrum, accelerogram, spectrum: keys 0, 1, 2.
    TReportDVAItem item(209, "");
    // The stored stage 1 is a 0-based key, so the second action opens on the chosen side. The
    // captions count from 1: key 2 is shown as number 3.
    item.Stages = {1};
    TSelectExDVADlg dva(item, {11, 21, 12});
    EXPECT_EQ(FromQString(dva.lbSource->item(0)->text()), "Возд.№1(спектр)");
    EXPECT_EQ(FromQString(dva.lbTarget->item(0)->text()), "Возд.№2(акс-ма)");
    EXPECT_EQ(FromQString(dva.lbSource->item(1)->text()), "Возд.№3(спектр)");
    EXPECT_EQ(Keys(dva.lbSource), (std::vector<int>{0, 2}));
    // Row 1 of the source is key 2, since key 1 is on the other side. The chosen keys become 1 and
    // 2.
    dva.lbSource->setCurrentRow(1);
    dva.RightBtnClick();
    // With no result kind ticked OK refuses, but by then it has already written the chosen actions
    // to the item. The component choice is not written yet: DisplType is still 1 although index 2
    // is selected.
    dva.cbDisp->setChecked(false);
    dva.cbVelo->setChecked(false);
    dva.cbAccel->setChecked(false);
    dva.cbComp->setCurrentIndex(2);
    shell.Questions.clear();
    dva.show();
    dva.OkBtnClick();
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Не выбраны результаты!"});
    EXPECT_EQ(item.Stages, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(item.DisplType, 1);
    // One ticked box is enough. DisplType is the list index plus one, so index 2 gives 3, and the
    // flags follow the boxes: ShowD is 0 and ShowV is 1.
    dva.cbVelo->setChecked(true);
    dva.OkBtnClick();
    EXPECT_EQ(dva.result(), QDialog::Accepted);
    EXPECT_EQ(item.DisplType, 3);
    EXPECT_EQ(item.ShowD, 0);
    EXPECT_EQ(item.ShowV, 1);

    TReportDVAItem none(209, "");
    // Nothing is chosen and no stage is stored, so the missing action is what OK asks about.
    TSelectExDVADlg empty(none, {11});
    shell.Questions.clear();
    empty.OkBtnClick();
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Не выбраны воздействия!"});
}

// Follows tables through the composer: adding at a position, returning by order, a table that is
// added even on a cancelled dialog, and the font and viewer controls.
TEST_F(ReportDialogsTest, TheComposerReturnsTablesByOrderAndAddsTheDamperTableWhenItsColumnsAreCancelled)
{
    TReportDlg window(1, nullptr, QFont());
    ASSERT_GE(window.lbSource->count(), 3);
    // Tables without a choice move at once.
    std::vector<TReportItem*> plain;
    // Kinds that open no dialog are picked, as an unanswered modal dialog would block the test.
    for (int row = 0; row < window.lbSource->count(); ++row)
        if (TReportItem* item = TReportDlg::ItemOf(window.lbSource, row);
            item->Kind == 1 || item->Kind == 10 || item->Kind == 14 || item->Kind == 31 || item->Kind == 32)
            plain.push_back(item);
    ASSERT_GE(plain.size(), 2u);
    TReportItem* first = plain.front();
    TReportItem* last = plain.back();
    const int offered = window.lbSource->count();
    // Row -1 appends and row 0 inserts in front, so the item added second stands first.
    ASSERT_TRUE(window.AddItem(first, -1));
    ASSERT_TRUE(window.AddItem(last, 0));
    EXPECT_EQ(TReportDlg::ItemOf(window.lbTarget, 0), last);
    EXPECT_EQ(window.lbSource->count(), offered - 2);
    EXPECT_TRUE(window.ViewBtn->isEnabled());
    // Back in the order of the offer, whichever goes first.
    window.lbTarget->setCurrentRow(0);
    // Row 0 is the table that was offered later, so it goes back before the earlier one. The
    // source still has to come out with strictly rising Order.
    window.DeleteBtnClick();
    window.DelAllBtnClick();
    ASSERT_EQ(window.lbSource->count(), offered);
    for (int row = 1; row < offered; ++row)
        EXPECT_LT(TReportDlg::ItemOf(window.lbSource, row - 1)->Order, TReportDlg::ItemOf(window.lbSource, row)->Order);
    EXPECT_FALSE(window.ViewBtn->isEnabled());

    // Kind 38 is added even when its column dialog is cancelled.
    TReportItem damper(38, "Демпферы");
    auto* entry = new QListWidgetItem(QStringLiteral("d"), window.lbSource);
    // The item lives in the test and the list entry holds just its address, in the same role from
    // which ItemOf reads it.
    entry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&damper)));
    // Queued before AddItem, which blocks inside the modal dialog. The dialog's own event loop
    // runs the shot, which then presses Cancel.
    QTimer::singleShot(0, [] {
        if (auto* columns = dynamic_cast<TColumnDlg*>(QApplication::activeModalWidget()))
            columns->CancelBtn->click();
    });
    EXPECT_TRUE(window.AddItem(&damper, -1));
    EXPECT_EQ(TReportDlg::ItemOf(window.lbTarget, window.lbTarget->count() - 1), &damper);
    window.DelAllBtnClick();

    // A size becomes the report font's height; above 16 it changes nothing.
    const std::vector<std::uint8_t> savedFont = ReportFont;
    window.cbSize->setCurrentText(QStringLiteral("12"));
    std::int32_t height = 0;
    ASSERT_EQ(ReportFont.size(), ReportFontSize);
    // The height is the first four bytes of the font record; copying them avoids reading a byte
    // array through an integer pointer.
    std::memcpy(&height, ReportFont.data(), sizeof height);
    const int ppi = static_cast<int>(window.screen()->logicalDotsPerInchY() + 0.5);
    // At 96 dots per inch 12 points give -(1152 + 36) / 72, which truncates to -16. Adding 36,
    // half of 72, rounds to the nearest pixel; the minus sign is part of the stored value.
    EXPECT_EQ(height, -(12 * ppi + 36) / 72);
    window.cbSize->setCurrentText(QStringLiteral("17"));
    std::int32_t unchanged = 0;
    std::memcpy(&unchanged, ReportFont.data(), sizeof unchanged);
    EXPECT_EQ(unchanged, height);
    // The refused 17 has left both the preview label and the job at 12 points.
    EXPECT_EQ(window.FontLabel->font().pointSize(), 12);
    EXPECT_EQ(window.MakeJobContext("x").FontSize, 12);
    ReportFont = savedFont;

    // Only digits reach the size; Excel has no paper.
    window.cbSize->setFocus();
    QTest::keyClick(window.cbSize, Qt::Key_A);
    EXPECT_FALSE(window.cbSize->currentText().contains(QLatin1Char('a')));
    // Switching to index 4 disables the paper and orientation controls, and going back to index 1
    // enables the paper list again.
    window.cbViewer->setCurrentIndex(4);
    EXPECT_FALSE(window.cbPaperName->isEnabled());
    EXPECT_FALSE(window.rgOrient->isEnabled());
    window.cbViewer->setCurrentIndex(1);
    EXPECT_TRUE(window.cbPaperName->isEnabled());
}

// Opens the composer on different stored settings and checks both what the controls show and what
// closing writes back. The settings are a global, so they are saved first and restored at the end.
TEST_F(ReportDialogsTest, TheWindowStartsFromTheStoredSettings)
{
    const TReportSettings saved = ReportSettings;
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(13);
    // Only Word and Writer take the paper, the orientation and the pages.
    for (const auto& [viewer, paper] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}, std::pair{3, false},
                                        std::pair{4, false}, std::pair{5, false}}) {
        // The fields are page splitting, viewer, paper index and orientation. The controls have to
        // be enabled or disabled right at construction, as no viewer change follows here.
        ReportSettings = TReportSettings{true, viewer, 1, 1};
        TReportDlg window(1, nullptr, font);
        EXPECT_EQ(window.cbViewer->currentIndex(), viewer);
        EXPECT_EQ(window.cbPaperName->currentIndex(), 1);
        EXPECT_TRUE(window.OrientLandscape->isChecked());
        EXPECT_TRUE(window.cbSplitPage->isChecked());
        for (const QWidget* control : {static_cast<QWidget*>(window.cbPaperName), static_cast<QWidget*>(window.rgOrient),
                                       static_cast<QWidget*>(window.cbSplitPage)})
            EXPECT_EQ(control->isEnabled(), paper) << viewer;
    }
    {
        // Starts from values that differ from everything set below, so that each field shows
        // whether closing wrote it.
        ReportSettings = TReportSettings{false, 3, 0, 0};
        TReportDlg window(1, nullptr, font);
        EXPECT_EQ(FromQString(window.cbSize->currentText()), "13");
        EXPECT_FALSE(window.gbSet->isHidden());
        // Each offered table knows its place in the list.
        ASSERT_GT(window.lbSource->count(), 0);
        EXPECT_EQ(window.lbSource->currentRow(), 0);
        for (int row = 0; row < window.lbSource->count(); ++row)
            EXPECT_EQ(TReportDlg::ItemOf(window.lbSource, row)->Order, row);
        // Closing keeps the page splitting; the viewer only a view keeps.
        window.cbSplitPage->setChecked(true);
        window.cbViewer->setCurrentIndex(1);
        window.OrientLandscape->setChecked(true);
        // Closing without a view stores the page splitting alone: the viewer stays 3 and the
        // orientation 0, although both controls were changed.
        window.reject();
        EXPECT_TRUE(ReportSettings.ReportSplitPage);
        EXPECT_EQ(ReportSettings.ReportViewer, 3);
        EXPECT_EQ(ReportSettings.ReportOrientation, 0);
    }
    {
        // A stored paper the printer no longer offers leaves none chosen, and
        // the job then names no paper size.
        ReportSettings = TReportSettings{false, 1, 99, 0};
        TReportDlg window(1, nullptr, font);
        EXPECT_EQ(window.cbPaperName->currentIndex(), -1);
        EXPECT_EQ(window.MakeJobContext("x").PaperCode, -1);
    }
    // The table set group is hidden in the type 3 window, while the type 1 window above shows it.
    // In the type 6 window it is the select button that is hidden.
    EXPECT_TRUE(TReportDlg(3, nullptr, font).gbSet->isHidden());
    EXPECT_TRUE(TReportDlg(6, nullptr, font).SelectBtn->isHidden());
    ReportSettings = saved;
}

// The flag in the job has to follow the loaded results: 0 or 1 frequency steps give false, 2 give
// true.
TEST_F(ReportDialogsTest, TheVibrationMaximaNeedTwoFrequencySteps)
{
    TResVibr vibration(testing::TempDir() + "no-vibration-results", nullptr);
    VibrationResults = &vibration;
    TReportDlg window(4, nullptr, QFont());
    for (const auto& [steps, maxima] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}}) {
        // The count is changed behind the open window, so the job has to read the global results
        // at each call and not when the window is built.
        vibration.FrequencyCount = steps;
        EXPECT_EQ(window.MakeJobContext("x").MaxCondition, maxima) << steps;
    }
    // Without results the flag is false. Clearing the global here also keeps it from pointing at
    // the local object after the test ends.
    VibrationResults = nullptr;
    EXPECT_FALSE(window.MakeJobContext("x").MaxCondition);
}

// Checks the text of file URLs, and that the openers pass on the path and report a failure.
TEST_F(ReportDialogsTest, FileUrlsAndTheOpenersHandTheFileOver)
{
    // Backslashes become slashes and a space becomes %20. A path that starts with a slash keeps
    // it, hence the double slash after the host in the next case, where the Cyrillic letters stay
    // unescaped.
    EXPECT_EQ(MakeFileUrl("C:\\Program Files\\Reports\\ST.html"), "file://localhost/C:/Program%20Files/Reports/ST.html");
    EXPECT_EQ(MakeFileUrl("/tmp/Отчёт.html"), "file://localhost//tmp/Отчёт.html");
    const auto saved = OfficeFileOpener;
    std::vector<std::string> opened;
    bool answer = true;
    // The replacement records the path and returns the answer set by the test, so no program is
    // started. It captures locals by reference and must be removed before they go out of scope.
    OfficeFileOpener = [&](const std::string& path) {
        opened.push_back(path);
        return answer;
    };
    OpenWithExcel("/tmp/a #1%.xlsx");
    OpenWithOpenOffice("/tmp/Отчёт.odt", 2100, 2970, false);
    // The opener gets the path itself, not a URL: '#', '%' and the space arrive unescaped, and the
    // Cyrillic name arrives as UTF-8.
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/a #1%.xlsx", Cp1251ToUtf8("/tmp/Отчёт.odt")}));
    EXPECT_TRUE(shell.Questions.empty());
    // With a failing opener the Excel call asks its question, while the browser call adds none.
    answer = false;
    OpenWithExcel("/tmp/b.xlsx");
    OpenWithBrowser("/tmp/c.html");
    EXPECT_EQ(shell.Questions, std::vector<std::string>{"Ошибка при открытии сервера Excel"});
    OfficeFileOpener = saved;
}

namespace {
// Answers the modal dialogs as they open, each by the next handler; a
// dialog that a handler leaves open is closed with reject.
class TModalAnswers {
public:
    // Dialogs opened by the tested code block it until they close, so the answers come from a
    // timer, which keeps firing in the dialog's event loop. The object has to exist before the
    // call that opens the dialog.
    explicit TModalAnswers(std::deque<std::function<void(QWidget*)>> handlers) : Handlers(std::move(handlers))
    {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog stays the active modal widget over several ticks; remembering it gives it
            // one handler only. A handler therefore has to close its dialog, since the same dialog
            // is not looked at twice.
            if (modal == nullptr || modal == Last.data())
                return;
            Last = modal;
            if (Handlers.empty()) {
                // With no handler left the dialog is rejected, so the test fails on its count and
                // does not hang.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                ++Unexpected;
                return;
            }
            auto handler = std::move(Handlers.front());
            Handlers.pop_front();
            // The title is read before the handler runs, because the handler normally closes the
            // dialog.
            Titles.push_back(FromQString(modal->windowTitle()));
            handler(modal);
        });
        Timer.start();
    }
    std::deque<std::function<void(QWidget*)>> Handlers;
    std::vector<std::string> Titles;
    // Dialogs that opened after the handlers ran out. Their titles are not recorded, so a test
    // that expects no further dialog checks this count.
    int Unexpected = 0;

private:
    QTimer Timer;
    // A guarded pointer: it turns null when the dialog is destroyed, so a later dialog at the same
    // address still counts as new.
    QPointer<QWidget> Last;
};

// The visible texts of a list from top to bottom, for comparison as a whole.
std::vector<std::string> Lines(const QListWidget* list)
{
    std::vector<std::string> lines;
    for (int row = 0; row < list->count(); ++row)
        lines.push_back(FromQString(list->item(row)->text()));
    return lines;
}

// A check list answered: the rows given checked, the rest not, then OK.
std::function<void(QWidget*)> Check(std::vector<int> rows, std::vector<std::string>* seen = nullptr)
{
    // The rows are copied, as the handler runs long after Check has returned. The optional vector
    // is held by address and must live until the dialog has been answered.
    return [rows, seen](QWidget* widget) {
        auto* dialog = dynamic_cast<TCheckListDlg*>(widget);
        ASSERT_NE(dialog, nullptr);
        if (seen != nullptr)
            *seen = Lines(dialog->CheckListBox1);
        // Every row is set one way or the other, so marks kept from an earlier choice cannot leak
        // into the result.
        for (int row = 0; row < dialog->CheckListBox1->count(); ++row)
            dialog->CheckListBox1->item(row)->setCheckState(
                std::find(rows.begin(), rows.end(), row) != rows.end() ? Qt::Checked : Qt::Unchecked);
        dialog->OkBtn->click();
    };
}

// Answers a dialog of any class by rejecting it.
std::function<void(QWidget*)> Cancel()
{
    return [](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); };
}

// The composer on the L with its static results, two seismic actions (a
// spectrum and an accelerogram) and three natural frequencies.
class ComposerChoicesTest : public ResultModesTest {
protected:
    // The model and its static results come first, then the two actions, then the results that
    // refer to the document. The composer is built last, when the global results are in place.
    void SetUp() override
    {
        ResultModesTest::SetUp();
        MakeModel();
        LoadSet();
        document.SeismAffects.Append(new TSeismAffect(11));
        document.SeismAffects.Append(new TSeismAffect(SeismAccelerogramProjections));
        for (std::int32_t n : {1, 2}) {
            auto* action = new TSeismParams();
            action->ActionNumber = n;
            document.SeismParamsList.Append(action);
        }
        // A minimal result file: five leading words and 28 zeros, 33 words in all. The second
        // word, 3 + 24 + 4 = 31, equals the number of words that follow it.
        std::vector<std::int32_t> words = {202400, 3 + 12 * 2 + 4, 0, 0, 2};
        words.resize(words.size() + 12 * 2 + 4, 0);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the results are opened from it.
        std::ofstream(base + ".rsei", std::ios::binary)
            .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(4 * words.size()));
        seismic = std::make_unique<TResSeism>(base, &document);
        SeismicResults = seismic.get();
        modes = std::make_unique<TResFreq>(base, &document);
        // The frequencies are set directly, so no file with modes is needed.
        modes->SetFrequencies({1.5f, 3.25f, 12.0f});
        ModeResults = modes.get();
        window = std::make_unique<TReportDlg>(3, &document, QFont());
        window->Document = &document;
        // Only the tables a test offers itself.
        window->lbSource->clear();
    }
    // Goes in reverse: the window first, then the globals, then the objects they pointed to. This
    // way no global refers to a destroyed result. The base class cleans up last.
    void TearDown() override
    {
        window.reset();
        SeismicResults = nullptr;
        ModeResults = nullptr;
        seismic.reset();
        modes.reset();
        std::remove((base + ".rsei").c_str());
        ResultModesTest::TearDown();
    }
    // The item offered in the source list, as the catalogue would.
    void Offer(TReportItem& item)
    {
        auto* entry = new QListWidgetItem(ToQString(item.Caption), window->lbSource);
        // The entry stores the address of the test's own item, which therefore has to stay alive
        // while the window uses the entry.
        entry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&item)));
    }
    // The position of an item in a list, or -1 when it is not there. The tests use a row of 0 or
    // more in the source as proof that nothing moved.
    int RowOf(const QListWidget* list, const TReportItem& item) const
    {
        for (int row = 0; row < list->count(); ++row)
            if (TReportDlg::ItemOf(list, row) == &item)
                return row;
        return -1;
    }
    std::unique_ptr<TResSeism> seismic;
    std::unique_ptr<TResFreq> modes;
    std::unique_ptr<TReportDlg> window;
};
} // namespace

// Kinds 205 and 206 are refused with a balloon unless seismic results are loaded and the setting
// is 2. Once accepted, each of these tables and the accelerations keep their own list of actions.
TEST_F(ComposerChoicesTest, SeismicResistanceTablesWantStaticsAndSeismicsWithoutStatics)
{
    const char* const balloon = "Для оценки по методу граничной сейсмостойкости необходимы результаты статического "
                                "расчета и сейсмического расчета без учёта статики!";
    TReportItem mgs(205, "МГС"), mgsTee(206, "МГС тройников"), accel(203, "Ускорения");
    for (TReportItem* item : {&mgs, &mgsTee, &accel})
        Offer(*item);
    // Seismics with statics, or no seismic results: refused, nothing moves.
    struct TRefusal {
        std::int32_t setting;
        bool seismicLoaded;
    } refusals[] = {{1, true}, {0, true}, {2, false}};
    // Settings 1 and 0 fail with results loaded, and setting 2 fails without them. Each refusal is
    // tried for both tables, with the balloons cleared in between so that exactly one is expected.
    for (const TRefusal& r : refusals) {
        document.uStaSei = r.setting;
        SeismicResults = r.seismicLoaded ? seismic.get() : nullptr;
        for (TReportItem* item : {&mgs, &mgsTee}) {
            shell.Balloons.clear();
            EXPECT_FALSE(window->AddItem(item, -1));
            EXPECT_EQ(shell.Balloons, std::vector<std::string>{balloon}) << r.setting << " " << item->Kind;
            EXPECT_GE(RowOf(window->lbSource, *item), 0);
        }
    }
    EXPECT_EQ(window->lbTarget->count(), 0);
    SeismicResults = seismic.get();
    document.uStaSei = 2;
    shell.Balloons.clear();

    // The actions by their 0-based positions, each table its own list; a
    // cancelled choice moves nothing and keeps the list.
    std::vector<std::string> seen;
    {
        // The handlers are used in the order of the calls: the first table takes action 1, the
        // second takes both, and the third dialog is cancelled.
        TModalAnswers answers({Check({1}, &seen), Check({0, 1}), Cancel()});
        EXPECT_TRUE(window->AddItem(&mgs, -1));
        // Inserted at row 0, so this table stands before the one added first, as the row checks
        // below expect.
        EXPECT_TRUE(window->AddItem(&mgsTee, 0));
        EXPECT_FALSE(window->AddItem(&accel, -1));
        EXPECT_EQ(answers.Titles, (std::vector<std::string>{"Выбор воздействий", "Выбор воздействий",
                                                              "Выбор воздействий"}));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Воздействие №1", "Воздействие №2"}));
    EXPECT_EQ(window->MgsActions, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(window->MgsTeeActions, (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(window->AccelActions.empty());
    EXPECT_TRUE(shell.Balloons.empty());
    EXPECT_EQ(RowOf(window->lbTarget, mgsTee), 0);
    EXPECT_EQ(RowOf(window->lbTarget, mgs), 1);
    EXPECT_GE(RowOf(window->lbSource, accel), 0);
    // Reopening shows the kept marks; its cancel keeps them.
    {
        // A double click on the chosen table opens its dialog again. Row 1 is the first table,
        // whose kept list {1} has to show as the second mark alone.
        TModalAnswers answers({[&](QWidget* w) {
            auto* dialog = dynamic_cast<TCheckListDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->CheckListBox1->item(0)->checkState(), Qt::Unchecked);
            EXPECT_EQ(dialog->CheckListBox1->item(1)->checkState(), Qt::Checked);
            dialog->reject();
        }});
        window->lbTarget->setCurrentRow(1);
        window->lbTargetDblClick();
    }
    EXPECT_EQ(window->MgsActions, (std::vector<std::int32_t>{1}));
    // The accelerations need no static results.
    document.uStaSei = 0;
    {
        // The setting is back at 0, which the two tables above do not accept, and the
        // accelerations still go through with their own choice.
        TModalAnswers answers({Check({0})});
        EXPECT_TRUE(window->AddItem(&accel, -1));
    }
    EXPECT_EQ(window->AccelActions, (std::vector<std::int32_t>{0}));
}

// Checks which tables need a selected section, and what the stage dialog offers for an overall
// table and for a section's table.
TEST_F(ComposerChoicesTest, SeismicForceTablesAndTheSectionTheyNeed)
{
    TReportSeismItem forces(207, "Усилия"), sectionForces(208, "Усилия в сечении");
    TReportDVAItem vibration(210, "Вибрации"), dynamics(211, "Динамика");
    // The pointers have different types, so the element type of the list has to be written out.
    for (TReportItem* item : std::initializer_list<TReportItem*>{&forces, &sectionForces, &vibration, &dynamics})
        Offer(*item);
    // Without a selected section the section tables say which one they need.
    const struct {
        TReportItem* Item;
        const char* Balloon;
    } needs[] = {{&sectionForces, "Для вывода результатов сейсмического расчёта необходимо выбрать сечение указателем!"},
                 {&vibration, "Для вывода результатов вибрационного расчёта необходимо выбрать сечение указателем!"},
                 {&dynamics, "Для вывода результатов динамического расчёта необходимо выбрать сечение указателем!"}};
    // Each refusal names its own kind of calculation, and the table stays offered.
    for (const auto& need : needs) {
        shell.Balloons.clear();
        TModalAnswers answers({});
        EXPECT_FALSE(window->AddItem(need.Item, -1));
        EXPECT_EQ(shell.Balloons, std::vector<std::string>{need.Balloon});
        EXPECT_EQ(answers.Titles.size(), 0u);
        EXPECT_GE(RowOf(window->lbSource, *need.Item), 0);
    }

    // Every action by its source, and their maximum, which is kept chosen.
    forces.Stages = {0, 2};
    forces.Marker = 1;
    {
        TModalAnswers answers({[](QWidget* w) {
            auto* dialog = dynamic_cast<TSTDisplDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Lines(dialog->lbSource), std::vector<std::string>{"Возд.№2(акс-ма)"});
            EXPECT_EQ(Lines(dialog->lbTarget),
                      (std::vector<std::string>{"Возд.№1(спектр)", "Максимум по воздействиям"}));
            EXPECT_FALSE(dialog->gbOut->isHidden());
            EXPECT_EQ(dialog->cbOut->count(), 4);
            EXPECT_EQ(dialog->cbOut->currentIndex(), 1);
            // Moving the one remaining action appends key 1 behind 0 and 2, so the stages read
            // back as 0, 2, 1 and not sorted. The output line and the axes are read back as list
            // indexes.
            dialog->lbSource->setCurrentRow(0);
            dialog->RightBtnClick();
            dialog->cbOut->setCurrentIndex(2);
            dialog->cbCS->setCurrentIndex(1);
            dialog->OkBtnClick();
        }});
        EXPECT_TRUE(window->AddItem(&forces, -1));
        EXPECT_EQ(answers.Titles, std::vector<std::string>{"Усилия по воздействиям"});
    }
    EXPECT_EQ(forces.Stages, (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(forces.Marker, 2);
    EXPECT_EQ(forces.Lcs, 1);

    // With a section: no maximum and no output choice for the section's table.
    document.SelectSection(run->GetSection(1));
    shell.Balloons.clear();
    {
        TModalAnswers answers({[](QWidget* w) {
            auto* dialog = dynamic_cast<TSTDisplDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Lines(dialog->lbSource), (std::vector<std::string>{"Возд.№1(спектр)", "Возд.№2(акс-ма)"}));
            EXPECT_TRUE(dialog->gbOut->isHidden());
            // The rejected dialog makes AddItem return false, and the table remains in the source
            // list.
            dialog->reject();
        }});
        EXPECT_FALSE(window->AddItem(&sectionForces, -1));
    }
    EXPECT_TRUE(shell.Balloons.empty());
    EXPECT_GE(RowOf(window->lbSource, sectionForces), 0);
}

// Kind 202 asks for the modes and then for a closeness value; kind 201 asks for the modes alone.
TEST_F(ComposerChoicesTest, ModesAndTheClosenessOfTheirComponents)
{
    TReportItem shapes(201, "Формы"), maxima(202, "Максимумы форм");
    Offer(shapes);
    Offer(maxima);
    std::vector<std::string> seen;
    // The closeness goes to the job; cancelling it empties the modes again.
    {
        // Rows 0 and 2 are stored as mode numbers counted from 1, so the stages become 1 and 3.
        // The second handler answers the value dialog that follows the check list.
        TModalAnswers answers({Check({0, 2}, &seen), [](QWidget* w) {
                                   auto* dialog = dynamic_cast<TFloatValueDlg*>(w);
                                   ASSERT_NE(dialog, nullptr);
                                   EXPECT_EQ(dialog->Edit->GetValue(), 0.0f);
                                   dialog->Edit->SetValue(0.95f);
                                   dialog->OKBtnClick();
                               }});
        EXPECT_TRUE(window->AddItem(&maxima, -1));
        EXPECT_EQ(answers.Titles, (std::vector<std::string>{"Выбор собственных частот", "Близость компонент к 1"}));
    }
    // Numbers and frequencies are padded to a fixed width so that the lines align.
    EXPECT_EQ(seen, (std::vector<std::string>{"  1. f =  1.500 Гц", "  2. f =  3.250 Гц", "  3. f = 12.000 Гц"}));
    EXPECT_EQ(maxima.Stages, (std::vector<std::int32_t>{1, 3}));
    EXPECT_FLOAT_EQ(window->FormEps, 0.95f);
    EXPECT_FLOAT_EQ(window->MakeJobContext("x").FormEps, 0.95f);
    {
        // The mode choice is confirmed and the value dialog cancelled. The stages come out empty,
        // neither the old 1 and 3 nor the new 2, while the closeness keeps its earlier 0.95.
        TModalAnswers answers({Check({1}), Cancel()});
        window->lbTarget->setCurrentRow(RowOf(window->lbTarget, maxima));
        window->lbTargetDblClick();
    }
    EXPECT_TRUE(maxima.Stages.empty());
    EXPECT_FLOAT_EQ(window->FormEps, 0.95f);
    // The shapes need no closeness.
    {
        // A single handler is given. A second dialog would be counted as unexpected, which shows
        // that no closeness is asked for here.
        TModalAnswers answers({Check({1})});
        EXPECT_TRUE(window->AddItem(&shapes, 0));
        EXPECT_EQ(answers.Titles.size(), 1u);
        EXPECT_EQ(answers.Unexpected, 0);
    }
    EXPECT_EQ(shapes.Stages, (std::vector<std::int32_t>{2}));
}

// Covers the choice of pipes, elbows and tees: the caption of each line, the order of the result,
// and a cancel that leaves everything as it was.
TEST_F(ComposerChoicesTest, SortamentsAreChosenInListOrderAndKeptOnCancel)
{
    window->Sortaments.Pipes = {{219.0f, 8.0f}, {325.0f, 10.0f}, {57.0f, 3.5f}};
    // One flag per size: the flags run parallel to the list and need the same length.
    window->PipeFlags.assign(3, 0);
    ElbowSortament elbow;
    elbow.Dh = 219.0f, elbow.S = 8.0f, elbow.R = 300.0f;
    window->Sortaments.Elbows = {elbow};
    window->ElbowFlags.assign(1, 0);
    TeeSortament tee;
    tee.Dmag = 325.0f, tee.Smag = 10.0f, tee.Dst = 219.0f, tee.Sst = 8.0f;
    window->Sortaments.Tees = {tee};
    window->TeeFlags.assign(1, 0);
    std::vector<std::string> pipes, elbows, tees;
    {
        // The pipe rows are given as 2, 0, yet the result follows the list: 219 comes before 57.
        TModalAnswers answers({Check({2, 0}, &pipes), Check({0}, &elbows), Check({0}, &tees)});
        EXPECT_TRUE(window->ChoosePipeSortaments());
        EXPECT_TRUE(window->ChooseElbowSortaments());
        EXPECT_TRUE(window->ChooseTeeSortaments());
        EXPECT_EQ(answers.Titles, (std::vector<std::string>{"Cортаменты прямых D x S", "Cортаменты гибов R x D x S",
                                                              "Cортаменты тройников D x S, d x s"}));
    }
    // Whole sizes print without decimals, and 3.5 keeps its fraction.
    EXPECT_EQ(pipes, (std::vector<std::string>{"219 x 8", "325 x 10", "57 x 3.5"}));
    EXPECT_EQ(elbows, std::vector<std::string>{"300 x 219 x8"});
    EXPECT_EQ(tees, std::vector<std::string>{"325 x 10, 219 x 8"});
    ASSERT_EQ(window->ChosenPipeSortaments.size(), 2u);
    EXPECT_EQ(window->ChosenPipeSortaments[0].Dh, 219.0f);
    EXPECT_EQ(window->ChosenPipeSortaments[1].Dh, 57.0f);
    ASSERT_EQ(window->ChosenTeeSortaments.size(), 1u);
    EXPECT_EQ(window->ChosenTeeSortaments[0].Dst, 219.0f);
    // A cancel keeps the marks and the chosen list; the job takes them.
    {
        TModalAnswers answers({[](QWidget* w) {
            auto* dialog = dynamic_cast<TCheckListDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->CheckListBox1->item(0)->checkState(), Qt::Checked);
            EXPECT_EQ(dialog->CheckListBox1->item(1)->checkState(), Qt::Unchecked);
            // A mark is changed before the dialog is rejected, so the check below fails if a
            // cancel took over what was on screen.
            dialog->CheckListBox1->item(1)->setCheckState(Qt::Checked);
            dialog->reject();
        }});
        EXPECT_FALSE(window->ChoosePipeSortaments());
    }
    // The flags are still 1, 0, 1, and the job gets the two pipes confirmed earlier.
    EXPECT_EQ(window->PipeFlags, (std::vector<std::uint8_t>{1, 0, 1}));
    EXPECT_EQ(window->MakeJobContext("x").PipeSortaments.size(), 2u);
}

// Follows a table set from saving through applying to deleting. The sets are a global, so they are
// saved first and restored at the end.
TEST_F(ComposerChoicesTest, TableSetsAreAppliedAndDeleted)
{
    const std::vector<TTableSet> saved = TableSets;
    TableSets.clear();
    window->cbSet->clear();
    // Row 0 of the list means no set is selected, so the first set stands at row 1.
    window->cbSet->addItem(QStringLiteral("Не выбрано"));
    TReportItem a(1, "a"), b(10, "b"), c(14, "c");
    // The orders are given by hand, since a table that goes back to the source is placed by them.
    a.Order = 1, b.Order = 2, c.Order = 3;
    for (TReportItem* item : {&a, &b, &c})
        Offer(*item);
    ASSERT_TRUE(window->AddItem(&c, -1));
    ASSERT_TRUE(window->AddItem(&a, -1));
    // The name is stored without the surrounding spaces. The items are the kinds in the chosen
    // order, 14 before 1, not in the order of the offer, and the new set becomes the selected one.
    EXPECT_TRUE(window->AddSet("  Мой набор  "));
    ASSERT_EQ(TableSets.size(), 1u);
    EXPECT_EQ(TableSets[0].Name, "Мой набор");
    EXPECT_EQ(TableSets[0].Items, (std::vector<std::int32_t>{14, 1}));
    EXPECT_EQ(window->cbSet->currentIndex(), 1);
    EXPECT_EQ(FromQString(window->cbSet->currentText()), "Мой набор");
    EXPECT_TRUE(window->ApplySetBtn->isEnabled());

    // Applying a set empties the chosen list and takes its kinds in order;
    // a kind no longer offered is passed over without a word.
    window->lbTarget->setCurrentRow(0);
    // Makes the chosen list differ from the set: c goes back and b comes in, leaving a and b.
    window->DeleteBtnClick();
    window->AddItem(&b, -1);
    // Kind 999 belongs to no table. Applying the set gives c and then a, returns b to the source,
    // and shows no balloon for the unknown kind.
    TableSets[0].Items = {14, 999, 1};
    shell.Balloons.clear();
    window->ApplySetBtnClick();
    ASSERT_EQ(window->lbTarget->count(), 2);
    EXPECT_EQ(TReportDlg::ItemOf(window->lbTarget, 0), &c);
    EXPECT_EQ(TReportDlg::ItemOf(window->lbTarget, 1), &a);
    EXPECT_EQ(TReportDlg::ItemOf(window->lbSource, 0), &b);
    EXPECT_TRUE(shell.Balloons.empty());
    EXPECT_TRUE(window->ViewBtn->isEnabled());
    // A set of unknown kinds alone still empties the chosen list, and with nothing chosen the view
    // button is disabled.
    TableSets[0].Items = {999};
    window->ApplySetBtnClick();
    EXPECT_EQ(window->lbTarget->count(), 0);
    EXPECT_FALSE(window->ViewBtn->isEnabled());

    // Deleting asks first; No keeps the set.
    const auto answer = [](QMessageBox::StandardButton button) {
        return [button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(FromQString(box->text()), "Вы уверены, что хотите удалить?");
            box->button(button)->click();
        };
    };
    {
        TModalAnswers answers({answer(QMessageBox::No)});
        // Both the stored set and its line in the list survive a No.
        window->DelSetBtnClick();
    }
    EXPECT_EQ(TableSets.size(), 1u);
    EXPECT_EQ(window->cbSet->count(), 2);
    {
        TModalAnswers answers({answer(QMessageBox::Yes)});
        window->DelSetBtnClick();
    }
    EXPECT_TRUE(TableSets.empty());
    // After a Yes the selection falls back to row 0, where there is nothing to delete.
    EXPECT_EQ(window->cbSet->count(), 1);
    EXPECT_EQ(window->cbSet->currentIndex(), 0);
    EXPECT_FALSE(window->DelSetBtn->isEnabled());

    // A blank name trims to an empty one; the set is still kept.
    EXPECT_TRUE(window->AddSet("   "));
    ASSERT_EQ(TableSets.size(), 1u);
    // The empty name still gets its own line in the list, and that line is selected.
    EXPECT_EQ(TableSets[0].Name, "");
    EXPECT_EQ(window->cbSet->count(), 2);
    EXPECT_EQ(window->cbSet->currentIndex(), 1);
    TableSets = saved;
}

// Sends a drag event to the chosen list to check the mark, then calls the drop handler directly to
// check where the entries go.
TEST_F(ComposerChoicesTest, DragsMarkTheirRowAndDropsInsertOrMove)
{
    TReportItem a(1, "a"), b(10, "b"), c(14, "c"), d(31, "d");
    a.Order = 1, b.Order = 2, c.Order = 3, d.Order = 4;
    for (TReportItem* item : {&a, &b, &c, &d})
        Offer(*item);
    ASSERT_TRUE(window->AddItem(&a, -1));
    ASSERT_TRUE(window->AddItem(&b, -1));
    ASSERT_TRUE(window->AddItem(&c, -1));
    window->resize(900, 600);
    window->show();
    // The row rectangles and the grabbed picture need a window that is laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // Dragging over an entry marks it with a black frame.
    QListWidget* target = window->lbTarget;
    const QRect second = target->visualItemRect(target->item(1));
    QMimeData mime;
    // An event made by hand has no source widget. Over the chosen list it is accepted all the
    // same, as only the source list asks where a drag began.
    QDragEnterEvent move(second.center(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, which is where a list view receives its drag events.
    QApplication::sendEvent(target->viewport(), &move);
    EXPECT_EQ(window->DropIndex, 1);
    EXPECT_TRUE(move.isAccepted());
    const QImage picture = target->viewport()->grab().toImage();
    // The first point lies on the top edge of the entry, where the frame is drawn. The second lies
    // in its middle, so a filled black row would fail.
    EXPECT_EQ(picture.pixelColor(second.left() + second.width() / 2, second.top()), QColor(Qt::black));
    EXPECT_NE(picture.pixelColor(second.left() + second.width() / 2, second.top() + second.height() / 2),
              QColor(Qt::black));

    // From the source list at the marked row; inside the chosen list to the
    // row, or to the last one below the entries.
    window->lbSource->setCurrentRow(RowOf(window->lbSource, d));
    // The chosen list was a, b, c. Inserting d at row 1 gives a, d, b, c, and the new entry
    // becomes the current one.
    window->DropOnTarget(window->lbSource, 1);
    EXPECT_EQ(TReportDlg::ItemOf(target, 1), &d);
    EXPECT_EQ(target->currentRow(), 1);
    EXPECT_EQ(window->DropIndex, -1);
    target->setCurrentRow(0);
    // The entry a leaves row 0 and goes to the end, giving d, b, c, a. The selection follows it to
    // row 3.
    window->DropOnTarget(target, -1);
    std::vector<TReportItem*> order;
    for (int row = 0; row < target->count(); ++row)
        order.push_back(TReportDlg::ItemOf(target, row));
    EXPECT_EQ(order, (std::vector<TReportItem*>{&d, &b, &c, &a}));
    EXPECT_EQ(target->currentRow(), 3);
    // A drop back on the source list returns the chosen entry by its order.
    target->setCurrentRow(0);
    // Row 0 is d, which has the largest order, so it returns to the end of the source list.
    window->DeleteBtnClick();
    EXPECT_EQ(TReportDlg::ItemOf(window->lbSource, window->lbSource->count() - 1), &d);
    window->hide();
}

// Adds three tables and compares the select button right after the adding with its state after a
// click on the chosen entry.
TEST_F(ComposerChoicesTest, TheSelectButtonAfterAddingAndAfterAClick)
{
    // A click on the chosen entry offers the choice for more kinds than the
    // adding does (the stresses of every element kind among them).
    TReportItem plain(1, "Исходные"), stresses(4, "Напряжения"), shapes(201, "Формы");
    // Accepts the column dialog as it stands, for the table that asks for its columns on adding.
    const auto columns = [](QWidget* w) {
        auto* dialog = dynamic_cast<TColumnDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->OkBtn->click();
    };
    const struct {
        TReportItem* Item;
        std::deque<std::function<void(QWidget*)>> Answers;
        // The stresses are the case where the two states differ: disabled after the adding,
        // enabled after the click. The other two tables give the same answer both times.
        bool AfterAdding, AfterClick;
    } cases[] = {{&plain, {}, false, false}, {&stresses, {columns}, false, true}, {&shapes, {Check({0})}, true, true}};
    for (const auto& c : cases) {
        Offer(*c.Item);
        {
            // The handlers are copied from the constant table, and the count below shows that no
            // dialog beyond them opened.
            TModalAnswers answers(c.Answers);
            ASSERT_TRUE(window->AddItem(c.Item, -1)) << c.Item->Kind;
            EXPECT_EQ(answers.Unexpected, 0);
        }
        EXPECT_EQ(window->SelectBtn->isEnabled(), c.AfterAdding) << c.Item->Kind;
        window->lbTargetClick();
        EXPECT_EQ(window->SelectBtn->isEnabled(), c.AfterClick) << c.Item->Kind;
        EXPECT_TRUE(window->DeleteBtn->isEnabled());
    }
    // Nothing selected: none of the three buttons that need an entry.
    window->lbTarget->setCurrentRow(-1);
    window->lbTargetClick();
    for (const QPushButton* button : {window->SelectBtn, window->DeleteBtn, window->DelAllBtn})
        EXPECT_FALSE(button->isEnabled()) << FromQString(button->text());
}

// Each member of the stage choice offers the stages its filter lets through,
// in ascending order with the chosen ones on the right, and reads back only
// its own controls.
TEST_F(ComposerChoicesTest, EachStageChoiceFiltersItsStagesAndReadsBackItsControls)
{
    // Stress codes 1, 2 (stages), 101 (insulation), 201 (sheath); the
    // displacement stage of code 6 is no joint's end.
    document.NormCode = 3;
    // The keys in the table below are positions in these lists, not codes: keys 2 and 3 stand for
    // the stresses 101 and 201. In the displacement list key 1 has code 6, so the joints are
    // offered 0 and 2.
    set.StressCodes = {1, 2, 101, 201};
    set.DisplacementCodes = {1, 6, 2};
    // The changed set has to be written and read again, as the composer takes its stages from the
    // loaded results. The global pointer is renewed because the assignment destroys the old
    // object.
    ASSERT_TRUE(set.Save(base));
    statics = std::make_unique<TResStac>(base, &document);
    StaticResults = statics.get();
    TReportDlg composer(1, &document, QFont());
    composer.Document = &document;
    // The catalogue's own offers are removed, so each case works on an item with known starting
    // values.
    composer.lbSource->clear();
    TReportItem plain(17, "с"), coating(16, "ппу"), insulation(15, "из"), tees(18, "т"), reducers(35, "п"),
        pipes(4, "тр"), joints(33, "к");
    TReportDisplItem forces(34, "у");
    const struct {
        TReportItem* Item;
        const char* Title;
        std::vector<int> Keys;
        int Outputs; // lines of cbOut, 0 with gbOut hidden
        bool Axes, Columns;
    } cases[] = {
        {&plain, "Напряжения", {0, 1}, 4, false, false},
        {&coating, "Напряжения в изоляции ППУ + ПЭ", {2, 3}, 4, false, false},
        {&insulation, "Напряжения в изоляции", {2}, 4, false, false},
        {&tees, "Напряжения в тройниках", {0, 1}, 3, false, false},
        {&reducers, "Напряжения в переходах", {0, 1, 2, 3}, 3, false, false},
        {&pipes, "Напряжения", {0, 1}, 0, false, true},
        {&joints, "Взаимные перемещения торцов компенсаторов", {0, 2}, 0, false, false},
        {&forces, "Усилия по этапам", {0}, 4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item->Kind);
        // The last key is preselected and has to open on the right, with the remaining ones on the
        // left in ascending order.
        c.Item->Stages = {c.Keys.back()};
        auto* entry = new QListWidgetItem(ToQString(c.Item->Caption), composer.lbSource);
        entry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c.Item)));
        {
            TModalAnswers answers({[&c](QWidget* w) {
                auto* dialog = dynamic_cast<TSTDisplDlg*>(w);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(FromQString(dialog->windowTitle()), c.Title);
                EXPECT_EQ(Keys(dialog->lbSource), std::vector<int>(c.Keys.begin(), c.Keys.end() - 1));
                EXPECT_EQ(Keys(dialog->lbTarget), std::vector<int>{c.Keys.back()});
                EXPECT_EQ(dialog->gbOut->isHidden(), c.Outputs == 0);
                if (c.Outputs != 0) {
                    EXPECT_EQ(dialog->cbOut->count(), c.Outputs);
                    // The tee table speaks of nodes, the other tables with an output list of
                    // sections.
                    EXPECT_EQ(FromQString(dialog->cbOut->itemText(0)), c.Item->Kind == 18
                                                                          ? "Во всех узлах без печати маркеров"
                                                                          : "Во всех сечениях без печати маркеров");
                }
                EXPECT_EQ(dialog->gbCS->isHidden(), !c.Axes);
                EXPECT_EQ(dialog->cbMarker->isHidden(), !c.Columns);
                EXPECT_TRUE(dialog->gbDisplType->isHidden());
                // A case with a single key has nothing left to move, since that key is already
                // chosen.
                if (dialog->lbSource->count() > 0) {
                    dialog->lbSource->setCurrentRow(0);
                    dialog->RightBtnClick();
                }
                // All controls are set, including those hidden for this table, to show that a
                // table takes back only what belongs to it.
                dialog->cbOut->setCurrentIndex(dialog->cbOut->count() - 1);
                dialog->cbCS->setCurrentIndex(1);
                dialog->cbMarker->setChecked(true);
                dialog->cbPrim->setChecked(true);
                dialog->OkBtnClick();
            }});
            EXPECT_TRUE(composer.AddItem(c.Item, -1));
            EXPECT_EQ(answers.Unexpected, 0);
        }
        // The preselected key stays first and the moved one follows: for the tees the stages
        // become 1, 0.
        std::vector<std::int32_t> chosen = {c.Keys.back()};
        if (c.Keys.size() > 1)
            chosen.push_back(c.Keys.front());
        EXPECT_EQ(c.Item->Stages, chosen);
        // The output line, the marker column, or nothing for the joints.
        EXPECT_EQ(c.Item->Marker, c.Columns ? 1 : c.Outputs != 0 ? c.Outputs - 1 : 0);
        // Although every dialog had this box ticked, the pipes alone take it over.
        EXPECT_EQ(c.Item->Prim, c.Columns ? 1 : 0);
    }
    EXPECT_EQ(forces.Lcs, 1);
}

// The equipment-loads table is chosen with its columns like the other load
// tables: OK adds it with the marks taken, cancel leaves it offered.
TEST_F(ReportDialogsTest, TheEquipmentLoadsTableIsAddedThroughItsColumnChoice)
{
    TReportDlg window(1, nullptr, QFont());
    TReportItem* equipment = nullptr;
    // The item is taken from the real offer by its kind, so the test also fails if the table is
    // not offered at all.
    for (int row = 0; row < window.lbSource->count(); ++row)
        if (TReportItem* item = TReportDlg::ItemOf(window.lbSource, row); item->Kind == 13)
            equipment = item;
    ASSERT_NE(equipment, nullptr);
    const int offered = window.lbSource->count();
    const auto answer = [](bool ok) {
        // Sets the same marks in both runs and ends with OK or a reject, so a different result can
        // come only from how the dialog was closed.
        return [ok](QWidget* w) {
            auto* dialog = dynamic_cast<TColumnDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->cbMarker->setChecked(true);
            dialog->cbPrim->setChecked(false);
            if (ok)
                dialog->OkBtn->click();
            else
                dialog->reject();
        };
    };
    // The starting values are the opposite of the marks set in the dialog, so a written field
    // cannot look like an untouched one.
    equipment->Marker = 0;
    equipment->Prim = 1;
    {
        TModalAnswers answers({answer(false)});
        // After a cancel the table has to stay in the source list, with nothing added on the other
        // side.
        EXPECT_FALSE(window.AddItem(equipment, -1));
        EXPECT_EQ(answers.Unexpected, 0);
    }
    EXPECT_EQ(window.lbSource->count(), offered);
    EXPECT_EQ(window.lbTarget->count(), 0);
    EXPECT_EQ(equipment->Marker, 0) << "cancel keeps the columns";
    {
        TModalAnswers answers({answer(true)});
        EXPECT_TRUE(window.AddItem(equipment, -1));
        EXPECT_EQ(answers.Unexpected, 0);
    }
    ASSERT_EQ(window.lbTarget->count(), 1);
    EXPECT_EQ(TReportDlg::ItemOf(window.lbTarget, 0), equipment);
    EXPECT_EQ(window.lbSource->count(), offered - 1);
    // After OK both fields hold the marks from the dialog, the reverse of their starting values.
    EXPECT_EQ(equipment->Marker, 1);
    EXPECT_EQ(equipment->Prim, 0);
}
