/*
 * Drives the editors for seismic actions, harmonics, measurements and frequency lists through
 * their public handlers, without a user. Each test fills a dialog, presses OK and checks the
 * dialog result together with the messages, the dropped results and the stored values. Across the
 * tests, result 0 stands for a refused OK, 2 for an accepted table without changes and 1 for an
 * accepted change. The dialogs are local to the tests, so they are gone before the fixture removes
 * its hooks.
 */
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "ActionDialogFixture.h"
#include "FloatEdit.h"
#include "FreqDialog.h"
#include "SeismAffect.h"
#include "SeismAffectDialog.h"
#include "UnitTables.h"
#include "VibrAffect.h"
#include "VibrAffectDialog.h"
#include "VibrMeterage.h"
#include "VibrMeterageDialog.h"

namespace {

std::string ReadAll(const std::string& path)
{
    // A file that cannot be opened gives an empty text, so a failed write shows up as a mismatch
    // in the comparison.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class EditorDialogsTest : public ActionDialogTest {
protected:
    void SetUp() override
    {
        ActionDialogTest::SetUp();
        // The static runs the set-up of the unit groups once per process, however many tests
        // follow. The comma expression only supplies a value to initialise it with.
        static const bool units = (InitPipelineUnitGroups(), true);
        (void)units;
    }
};

} // namespace

// Opens the same action three times, because each OK changes what the next dialog starts from:
// first the stored frequency unit is dropped, then nothing differs, then a new acceleration unit
// is chosen.
TEST_F(EditorDialogsTest, AccelerogramWithAFrequencyUnitCountsAsChangedAndStoresNone)
{
    TSeismAffect action(SeismAccelerogramModulus);
    action.FrequencyUnit = SeismFrequencyHz;
    action.AppendPoint(0.0f, 0.0f);
    action.AppendPoint(1.0f, 100.0f);
    action.AppendPoint(2.0f, 100.0f);
    {
        TSeismAffectDlg dialog(nullptr, action, &document);
        EXPECT_EQ("Ответная акселерограмма (модуль)", FromQString(dialog.windowTitle()));
        EXPECT_TRUE(dialog.ComboBoxIEF->isHidden());
        EXPECT_FALSE(dialog.ExtraBtn->isHidden());
        EXPECT_TRUE(dialog.VeloGraphAction->isEnabled());
        // Hz stored, nothing selected: OK without edits asks about seismic results.
        dialog.OkBtnClick();
        EXPECT_EQ(1, dialog.result());
        // The 4 names the seismic results, and exactly one request is expected.
        EXPECT_EQ(std::vector<int>{4}, document.Discarded);
        EXPECT_EQ(-1, action.FrequencyUnit);
    }
    {
        // -1 against -1: unchanged now.
        document.Discarded.clear();
        TSeismAffectDlg dialog(nullptr, action, &document);
        dialog.OkBtnClick();
        EXPECT_EQ(2, dialog.result());
        EXPECT_TRUE(document.Discarded.empty());
    }
    TSeismAffectDlg dialog(nullptr, action, &document);
    // Choosing another acceleration unit is the only edit here, and it is enough for OK to count
    // the action as changed.
    dialog.ComboBoxG->setCurrentIndex(0);
    dialog.ShowIntegral(2);
    ASSERT_EQ(1u, charts.size());
    EXPECT_EQ("Зависимость перемещения от времени", charts[0].TitleLines);
    EXPECT_EQ("d, мм", charts[0].Series[0].Title);
    // With points 1 s apart, the trapezoid rule turns accelerations 0, 100, 100 cm/s^2 into
    // velocities 0, 50, 150 and displacements 0, 25, 125 cm. The last is 1250 mm.
    EXPECT_FLOAT_EQ(1250.0f, charts[0].Series[0].Points[2].second);
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    // The list was cleared before the second dialog, which added nothing, so this one entry comes
    // from the third.
    EXPECT_EQ(std::vector<int>{4}, document.Discarded);
    EXPECT_EQ(0, document.GetStaleResults()); // not in use
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(SeismUnitCmPerS2, action.AccelerationUnit);
    EXPECT_EQ(-1, action.FrequencyUnit);
}

// The file's lines are deliberately out of order, which shows when the table gets sorted: reading
// keeps the order, drawing the chart changes it.
TEST_F(EditorDialogsTest, SpectrumCoefficientsFileAndChart)
{
    TSeismAffect action(SeismSpectrumProjections);
    action.AppendPoint(0.0f, 1.0f, 2.0f, 3.0f);
    const std::string path = (Folder / "spectrum.txt").string();
    std::ofstream(path) << "1 2 3 4\n0 5 6 7\n";
    FileName = path;
    TSeismAffectDlg dialog(nullptr, action, &document);
    dialog.InUse = true;
    EXPECT_FALSE(dialog.ComboBoxIEF->isHidden());
    EXPECT_TRUE(dialog.ExtraBtn->isHidden());
    EXPECT_FALSE(dialog.SeismoFileAction->isEnabled());
    EXPECT_EQ(1, dialog.ComboBoxIEF->currentIndex());
    dialog.FileBtnClick(); // replaces
    // Two rows, not three: the point taken from the action has been replaced.
    ASSERT_EQ(2, dialog.Table->GetRowCount());
    EXPECT_EQ("1", Cell(*dialog.Table, 0, 0));
    dialog.GraphBtnClick();
    ASSERT_EQ(1u, charts.size());
    EXPECT_EQ("Частота, Гц", charts[0].BottomAxisTitle);
    EXPECT_EQ("ay, м/с^2", charts[0].Series[1].Title);
    EXPECT_EQ("0", Cell(*dialog.Table, 0, 0)); // sorted for the chart

    // A zero coefficient is refused with one message box and leaves the dialog open, so the same
    // dialog can go on with 1.5.
    dialog.EditCF1->setText(QStringLiteral("0"));
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    EXPECT_EQ(1u, messages.Boxes.size());
    EXPECT_TRUE(messages.Balloons.empty());
    dialog.EditCF1->setText(QStringLiteral("1.5"));
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    // InUse was set above, so the seismic results become stale. In the accelerogram test the
    // action is not in use and this stays 0.
    EXPECT_EQ(4, document.GetStaleResults());
    EXPECT_FLOAT_EQ(1.5f, action.CF1);
    ASSERT_EQ(2, action.GetPointCount());
    // The file's second line, "0 5 6 7", has the lowest frequency and is stored first, hence 7
    // here.
    EXPECT_FLOAT_EQ(7.0f, action.Points[0].Az);
}

// Takes one table through two refusals, a file and a successful OK. The row order matters
// throughout, since harmonics are stored as entered.
TEST_F(EditorDialogsTest, VibrationHarmonicsKeepTheirOrder)
{
    TVibrAffect action;
    TVibrAffectDlg dialog(nullptr, &action, &document);
    EXPECT_EQ("Частота, Гц", dialog.Table->GetColumn(1)->Caption);
    dialog.AppendRows({{"1", "0", "0"}});
    dialog.OkBtnClick();
    EXPECT_EQ("Нарушение диапазона f > 0!\n", messages.Boxes.back());
    EXPECT_TRUE(messages.Balloons.empty());
    // The equal frequencies sit in rows 0 and 2 with another between them, so comparing neighbours
    // alone would miss them. The later of the two becomes the current row.
    dialog.SetRows({{"1", "10", "0"}, {"-2", "5", "-1"}, {"3", "10", "0"}});
    dialog.OkBtnClick();
    EXPECT_EQ("Присутствуют строки с одинаковой частотой!", messages.Boxes.back());
    EXPECT_EQ(2, dialog.Table->GetCurrentRow());
    // Frequency 1 is now the lowest but stands last, so any sorting on the way to the file or the
    // action would show in the checks below.
    dialog.Table->GetRow(2)->SetCell(1, "1");
    const std::string path = (Folder / "vibr.txt").string();
    FileName = path;
    dialog.InFileBtnClick();
    EXPECT_EQ("           1           10            0\n"
              "          -2            5           -1\n"
              "           3            1            0\n",
              ReadAll(path));
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    // The 8 stands for the vibration results, as 4 does for the seismic ones.
    EXPECT_EQ(8, document.GetStaleResults());
    ASSERT_EQ(3, action.GetHarmonicCount());
    EXPECT_FLOAT_EQ(10.0f, action.GetHarmonics()[0].Frequency);
    EXPECT_FLOAT_EQ(1.0f, action.GetHarmonics()[2].Frequency);
    // Read back, appended.
    dialog.FromFileBtnClick();
    EXPECT_EQ(6, dialog.Table->GetRowCount());
}

// Follows a measurement table from the empty dialog through OK and ApplyTo to a file and back. The
// element must stay untouched until ApplyTo is called.
TEST_F(EditorDialogsTest, MeasurementTableIsWrittenByTheOpener)
{
    TVibrMeterageDlg empty(nullptr, &document);
    EXPECT_EQ("Результаты виброизмерений", FromQString(empty.windowTitle()));
    EXPECT_EQ(7, empty.Table->GetColCount());
    empty.OkBtnClick();
    EXPECT_EQ(std::vector<std::string>{"Не задано ни одной точки!"}, messages.Boxes);

    TVibrMeterage element;
    element.AppendPoint()->f = 20.0f;
    TVibrMeterageDlg dialog(&element, &document);
    EXPECT_EQ("20", Cell(*dialog.Table, 0, 0));
    dialog.OkBtnClick();
    // The table still equals the element, so OK reports no change.
    EXPECT_EQ(2, dialog.result());
    // The lower frequency is added below 20 and four amplitudes stay blank, which gives both the
    // sorting and the chart something to handle.
    dialog.AppendRows({{"10", "0.1", "0.2", "", "", "", ""}});
    dialog.GraphBtnClick();
    ASSERT_EQ(1u, charts.size());
    // One series for each amplitude column, blank cells included.
    EXPECT_EQ(6u, charts[0].Series.size());
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    EXPECT_EQ(1, element.GetCount()); // not written by OK
    dialog.ApplyTo(element);
    ASSERT_EQ(2, element.GetCount());
    EXPECT_FLOAT_EQ(10.0f, element.At(0)->f); // sorted by OK

    const std::string path = (Folder / "meterage.txt").string();
    FileName = path;
    dialog.ToFileBtnClick();
    TVibrMeterageDlg back(nullptr, &document);
    back.FromFileBtnClick();
    ASSERT_EQ(2, back.Table->GetRowCount());
    // The file is written with "%f", so the value stands there as 0.100000; reading brings back
    // the short form.
    EXPECT_EQ("0.1", Cell(*back.Table, 0, 1));
    EXPECT_EQ("20", Cell(*back.Table, 1, 0));
}

// Walks the frequency list through its refusals one at a time, correcting each before the next OK,
// so every message can be tied to one cause.
TEST_F(EditorDialogsTest, FrequencyListOk)
{
    TFreqDlg dialog(nullptr);
    EXPECT_EQ(109, dialog.Table->GetRowCount());
    EXPECT_EQ("33", Cell(*dialog.Table, 108, 0));
    EXPECT_FLOAT_EQ(0.02f, dialog.EditXS->GetValue());
    // 100 is refused and 99.9 accepted, which pins the upper limit between them.
    dialog.EditU->setText(QStringLiteral("100"));
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    EXPECT_EQ(1u, messages.Boxes.size());
    dialog.EditU->setText(QStringLiteral("99.9"));
    dialog.ClearBtnClick();
    dialog.OkBtnClick();
    EXPECT_EQ("Не задано ни одной точки!", messages.Boxes.back());
    dialog.SetRows({{"1"}, {"0.5"}});
    dialog.OkBtnClick();
    EXPECT_EQ("Первая частота должна быть нулевой!", messages.Boxes.back());
    // The rows are already sorted although OK was refused: the sort comes before the check for a
    // zero first frequency.
    EXPECT_EQ("0.5", Cell(*dialog.Table, 0, 0));
    EXPECT_EQ(0, dialog.result());
    dialog.SetRows({{"1"}, {"0"}});
    dialog.Table->SelectRow(0);
    // Row 1 already holds 0. The message counts rows from 1 and therefore calls it row 2.
    EXPECT_FALSE(TypeCell(*dialog.Table, 0, 0, "0"));
    EXPECT_EQ("Присутствует строка 2 с такой же частотой!", messages.Boxes.back());
    // The refused entry is closed first, so that OK works on the two distinct frequencies and can
    // sort 0 to the top.
    dialog.Table->CloseEditors();
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    EXPECT_EQ("0", Cell(*dialog.Table, 0, 0));
    EXPECT_FLOAT_EQ(99.9f, dialog.EditU->GetValue());
}

// Reading a file into a cleared table leaves rows but no current one. Adding must still work in
// that state, while deleting does nothing.
TEST_F(EditorDialogsTest, FrequencyListNewFrequencyStaysEnabledWithoutACurrentRow)
{
    TFreqDlg dialog(nullptr);
    // The buttons are found by object name and clicked with the mouse, because a disabled button
    // ignores a click whereas a direct call of its handler would still run.
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("AddBtn"));
    auto* del = dialog.findChild<QPushButton*>(QStringLiteral("DelBtn"));
    ASSERT_NE(nullptr, add);
    ASSERT_NE(nullptr, del);
    dialog.ClearBtnClick();
    FileName = (Folder / "f.txt").string();
    std::ofstream(FileName) << "5\n6\n";
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("FileBtn")), Qt::LeftButton);
    ASSERT_EQ(2, dialog.Table->GetRowCount());
    ASSERT_EQ(-1, dialog.Table->GetCurrentRow());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    QTest::mouseClick(del, Qt::LeftButton); // no current row: nothing
    EXPECT_EQ(2, dialog.Table->GetRowCount());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(3, dialog.Table->GetRowCount());
    // Without a current row the new frequency goes to the top with the value 0 and becomes the
    // current row.
    EXPECT_EQ("0", Cell(*dialog.Table, 0, 0));
    EXPECT_EQ("5", Cell(*dialog.Table, 1, 0));
    EXPECT_EQ(0, dialog.Table->GetCurrentRow());
}

TEST_F(EditorDialogsTest, ActionTakenFromACatalogueIsStoredWithoutEdits)
{
    TSeismAffect action(SeismSpectrumModulus);
    action.AppendPoint(0.0f, 1.0f);
    TSeismAffectDlg dialog(nullptr, action, &document);
    EXPECT_FALSE(dialog.ForceModified);
    // The flag makes OK treat the action as changed though no cell was touched: the result is 1,
    // the seismic results are dropped and the document is marked as modified.
    dialog.ForceModified = true;
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    EXPECT_EQ(std::vector<int>{4}, document.Discarded);
    EXPECT_TRUE(document.IsModified());
}
