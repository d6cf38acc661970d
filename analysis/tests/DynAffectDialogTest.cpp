/*
 * Drives the editor of a dynamic action the way a user would and compares its table, its messages
 * and the action behind it. Edits live in the dialog's table until OK passes its checks; then the
 * points are sorted and written to the action, after the document has been asked about results
 * that become stale. A result of 0 means the dialog did not close, 1 that the edit was stored and
 * 2 that nothing had changed. The tests share an action with three points, which the fixture fills
 * before each dialog is built.
 */
#include "DynAffectDialog.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "ActionDialogFixture.h"
#include "DynAffect.h"

namespace {

class DynAffectDialogTest : public ActionDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture is ready before the action is filled. The points are (0, 1), (1, 2) and
        // (2, 3), so row r starts with time r and value r + 1, and later expectations count on
        // that.
        ActionDialogTest::SetUp();
        action.Init(DynForceModulus);
        action.AppendPoint({0.0f, 1.0f});
        action.AppendPoint({1.0f, 2.0f});
        action.AppendPoint({2.0f, 3.0f});
        action.SetName("Импульс");
    }
    TDynAffect action;
};

} // namespace

TEST_F(DynAffectDialogTest, OpensWithTheKindsFormAndOkWithoutChangesAsksNothing)
{
    TDynAffectDlg dialog(nullptr, action, &document);
    EXPECT_EQ("Сосредоточенная сила (модуль)", FromQString(dialog.windowTitle()));
    // A force modulus needs a time column and one value column, while the projections kind tested
    // below has four columns.
    EXPECT_EQ(2, dialog.Table->GetColCount());
    EXPECT_EQ("|F|", dialog.Table->GetColumn(1)->Caption);
    EXPECT_EQ(2, dialog.ComboBoxKST->count());
    EXPECT_EQ("кг", FromQString(dialog.ComboBoxKST->itemText(1)));
    EXPECT_EQ(3, dialog.Table->GetRowCount());
    EXPECT_EQ(0, dialog.Table->GetCurrentRow());
    EXPECT_EQ("Импульс", FromQString(dialog.Opisanie->toPlainText()));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
    // Nothing was edited, so OK closes with 2, asks the document nothing and leaves it unmodified.
    EXPECT_EQ(2, dialog.result());
    EXPECT_TRUE(document.Discarded.empty());
    EXPECT_FALSE(document.IsModified());
}

// Equal times are caught at two places: when a typed cell is left, and again on OK for values that
// reached the table another way.
TEST_F(DynAffectDialogTest, EqualNeighbourTimesStopOkAndTheCellExitRefusesThem)
{
    TDynAffectDlg dialog(nullptr, action, &document);
    // Typing 1 into row 3 while row 2 holds 1 is refused: the cell keeps 2.
    EXPECT_FALSE(TypeCell(*dialog.Table, 2, 0, "1.0"));
    ASSERT_EQ(1u, messages.Balloons.size());
    // The message counts rows from 1, so table row 1 is named as row 2. The typed "1.0" is
    // compared and shown as the number 1.
    EXPECT_EQ("Строка 2 уже содержит введённое значение 1!", messages.Balloons[0]);
    EXPECT_EQ(2, messages.BalloonFlags);
    EXPECT_EQ("2", Cell(*dialog.Table, 2, 0));
    // A refusal keeps the editor open with the old value restored, so it has to be closed before
    // the cells are set directly.
    ASSERT_NE(nullptr, dialog.Table->GetEditBox());
    EXPECT_EQ("2", FromQString(dialog.Table->GetEditBox()->text()));
    dialog.Table->CloseEditors();

    // Rows 0, 0, 1: neighbours with one time stop OK at the later row.
    dialog.Table->GetRow(1)->SetCell(0, "0");
    // SetCell puts the text in without the check made on typed input, so the equal times 0 and 0
    // get as far as OK.
    dialog.Table->GetRow(2)->SetCell(0, "1");
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    EXPECT_EQ("Присутствуют строки с одинаковыми аргументами!", messages.Balloons.back());
    EXPECT_EQ(1, dialog.Table->GetCurrentRow());
    // A refused OK leaves the action as it was: three points, the last still at time 2.
    EXPECT_EQ(3, action.GetPointCount());
    EXPECT_FLOAT_EQ(2.0f, action.GetPoints()[2].T);
}

TEST_F(DynAffectDialogTest, EqualTimesApartPassAndOkStoresThemSorted)
{
    // 0, 1, 0: no two neighbours equal; OK sorts to 0, 0, 1 and keeps both
    // points at 0 (a step of the load).
    TDynAffectDlg dialog(nullptr, action, &document);
    dialog.Table->GetRow(2)->SetCell(0, "0");
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    ASSERT_EQ(3, action.GetPointCount());
    const float times[] = {0.0f, 0.0f, 1.0f};
    // Each value moves with its time. The points at 0 keep their table order, 1 from the first row
    // and then 3 from the last, and the point at time 1 with value 2 goes to the end.
    const float values[] = {1.0f, 3.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(times[i], action.GetPoints()[static_cast<std::size_t>(i)].T) << i;
        EXPECT_FLOAT_EQ(values[i], action.GetPoints()[static_cast<std::size_t>(i)].A1) << i;
    }
}

TEST_F(DynAffectDialogTest, ANegativeTimePassesTheCellButNotTheTable)
{
    TDynAffectDlg dialog(nullptr, action, &document);
    // -0.5 differs from both neighbours, 0 and 2, so leaving the cell accepts it. The range t >= 0
    // is checked on OK, which then selects the row and opens its editor.
    EXPECT_TRUE(TypeCell(*dialog.Table, 1, 0, "-0.5"));
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    ASSERT_FALSE(messages.Balloons.empty());
    EXPECT_EQ("Нарушение диапазона t >= 0!\n", messages.Balloons.back());
    EXPECT_EQ(1, dialog.Table->GetCurrentRow());
    EXPECT_NE(nullptr, dialog.Table->GetEditBox());
}

TEST_F(DynAffectDialogTest, OkWritesTheSortedTableInTheUnitShownAfterAsking)
{
    TDynAffectDlg dialog(nullptr, action, &document);
    // The times become 5, 1, 2 with values 1, 2, 3. After sorting, the stored points must be (1,
    // 2), (2, 3) and (5, 1).
    dialog.Table->GetRow(0)->SetCell(0, "5");
    dialog.ComboBoxKST->setCurrentIndex(1);
    dialog.Opisanie->setPlainText(QStringLiteral("a\nb"));
    // With consent withheld, OK asks, stores nothing and stays open, so the same dialog can be
    // confirmed again once Agree is true.
    document.Agree = false;
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    EXPECT_EQ(std::vector<int>{16}, document.Discarded);
    EXPECT_FLOAT_EQ(0.0f, action.GetPoints()[0].T); // refused: untouched
    EXPECT_FALSE(document.IsModified());
    document.Agree = true;
    dialog.OkBtnClick();
    EXPECT_EQ(1, dialog.result());
    EXPECT_TRUE(document.Asked);
    // The flag marked stale after consent is the same 16 that the question was asked about.
    EXPECT_EQ(16, document.GetStaleResults());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(1, action.Unit);
    // The edit box separates lines with a bare newline, but the action's name stores a carriage
    // return before it.
    EXPECT_STREQ("a\r\nb", action.GetName());
    ASSERT_EQ(3, action.GetPointCount());
    EXPECT_FLOAT_EQ(1.0f, action.GetPoints()[0].T);
    EXPECT_FLOAT_EQ(5.0f, action.GetPoints()[2].T);
    EXPECT_FLOAT_EQ(1.0f, action.GetPoints()[2].A1);
}

TEST_F(DynAffectDialogTest, EmptyProjectionsTableAndTheFrameSteps)
{
    TDynAffect empty;
    empty.Init(DynForceProjections);
    TDynAffectDlg dialog(nullptr, empty, &document);
    EXPECT_EQ(4, dialog.Table->GetColCount());
    EXPECT_TRUE(dialog.AddActionEnabled());
    EXPECT_FALSE(dialog.DelActionEnabled());
    EXPECT_FALSE(dialog.SortActionEnabled());
    // With no rows OK answers with a message box instead of a balloon, as there is no cell to
    // point at.
    dialog.OkBtnClick();
    EXPECT_EQ(0, dialog.result());
    EXPECT_EQ(std::vector<std::string>{"Не задано ни одной точки!"}, messages.Boxes);
    dialog.AddActionExecute();
    dialog.AddActionExecute();
    EXPECT_EQ(2, dialog.Table->GetRowCount());
    // A new row becomes the current one and its cells are filled with zeros, as the last column
    // shows.
    EXPECT_EQ(1, dialog.Table->GetCurrentRow());
    EXPECT_EQ("0", Cell(*dialog.Table, 1, 3));
    dialog.DelActionExecute();
    EXPECT_EQ(1, dialog.Table->GetRowCount());
}

TEST_F(DynAffectDialogTest, FilesAppendReadBackAndAnUnreadableOneIsTold)
{
    const std::string path = (Folder / "points.txt").string();
    // The second line has no number in its second place and adds no row, so the table grows from
    // three rows to four.
    std::ofstream(path) << "3 4\r\n4 x\n";
    FileName = path;
    TDynAffectDlg dialog(nullptr, action, &document);
    dialog.InFileBtnClick();
    ASSERT_EQ(4, dialog.Table->GetRowCount());
    EXPECT_EQ("3", Cell(*dialog.Table, 3, 0));
    EXPECT_EQ(3, action.GetPointCount()); // nothing stored before OK

    // The times are now 9, 1, 2, 3. Writing sorts the table itself, so the file and the grid both
    // start with time 1 and its value 2.
    dialog.Table->GetRow(0)->SetCell(0, "9");
    dialog.OutFileBtnClick();
    std::ifstream written(path);
    std::string first;
    std::getline(written, first);
    EXPECT_EQ("1.000000 2.000000", first); // sorted before writing
    EXPECT_EQ("1", Cell(*dialog.Table, 0, 0));

    // A file that cannot be opened leaves the four rows in place and names the path in the
    // message.
    FileName = (Folder / "missing.txt").string();
    dialog.InFileBtnClick();
    ASSERT_EQ(1u, messages.Boxes.size());
    EXPECT_EQ("Не удалось открыть файл \"" + FileName + "\"", messages.Boxes[0]);
    EXPECT_EQ(4, dialog.Table->GetRowCount());
}

TEST_F(DynAffectDialogTest, ChartOfTheSortedTable)
{
    TDynAffectDlg dialog(nullptr, action, &document);
    dialog.Table->GetRow(0)->SetCell(0, "7");
    QTest::mouseClick(dialog.GraphBtn, Qt::LeftButton);
    ASSERT_EQ(1u, charts.size());
    EXPECT_EQ("Зависимость модуля сосредоточенной силы от времени", charts[0].TitleLines);
    EXPECT_EQ("Импульс", charts[0].FootLines);
    ASSERT_EQ(1u, charts[0].Series.size());
    EXPECT_EQ("|F|, кН", charts[0].Series[0].Title);
    // Row 0 now has time 7 and value 1. Sorting moves it to the end of the curve, where the last
    // point must be (7, 1).
    EXPECT_EQ((std::pair<float, float>(7.0f, 1.0f)), charts[0].Series[0].Points.back());
}

TEST_F(DynAffectDialogTest, KeysTypedIntoACellAreVetoedOnReturn)
{
    TDynAffectDlg dialog(nullptr, action, &document);
    ASSERT_TRUE(dialog.Table->OpenCellEditor(1, 0));
    QLineEdit* box = dialog.Table->GetEditBox();
    ASSERT_NE(nullptr, box);
    box->selectAll();
    // 2 is the time of the row below, so Return is refused with that row's one-based number, 3.
    QTest::keyClicks(box, QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(1u, messages.Balloons.size());
    EXPECT_EQ("Строка 3 уже содержит введённое значение 2!", messages.Balloons[0]);
    EXPECT_EQ("1", Cell(*dialog.Table, 1, 0));
    ASSERT_NE(nullptr, dialog.Table->GetEditBox());
    // The edit box is fetched again instead of reusing the pointer taken before Return. 1.5 lies
    // between the neighbours 0 and 2 and is accepted, so the editor closes and no second balloon
    // appears.
    dialog.Table->GetEditBox()->selectAll();
    QTest::keyClicks(dialog.Table->GetEditBox(), QStringLiteral("1.5"));
    QTest::keyClick(dialog.Table->GetEditBox(), Qt::Key_Return);
    EXPECT_EQ(nullptr, dialog.Table->GetEditBox());
    EXPECT_EQ("1.5", Cell(*dialog.Table, 1, 0));
    EXPECT_EQ(1u, messages.Balloons.size());
}
