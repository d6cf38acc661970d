/*
 * Drives the small controls and dialogs through key presses, mouse clicks and direct calls, and
 * compares their state, texts and painted pixels. Tests whose controls ask the user something
 * create a TRecordingDialogs first, so that the questions land in its lists. The grid tests go
 * from the pure text functions, which cut a row into cells and lines, to the heights and widths
 * the grid derives from them. Help requests pass through one handler shared by the program, which
 * its test has to set and clear.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "AboutDlg.h"
#include "ComboBox98.h"
#include "Cp1251Assert.h"
#include "GridText.h"
#include "HelpFrm.h"
#include "IntEdit.h"
#include "ModelPage.h"
#include "MyCheckBox.h"
#include "MyColorBox.h"
#include "MyGrid.h"
#include "NormTable.h"
#include "QtText.h"
#include "RecordingDialogs.h"

namespace {

// Items by letter; a lower-case letter is a disabled item.
void Fill(TComboBox98& box, const std::string& items)
{
    box.clear();
    for (const char c : items) {
        box.addItem(QString(QLatin1Char(static_cast<char>(std::toupper(c)))));
        // Marks enabled items too, since an item without a mark counts as disabled. The cast keeps
        // isupper defined for characters with negative codes.
        box.SetItemEnabled(box.count() - 1, std::isupper(static_cast<unsigned char>(c)));
    }
}

TEST(ComboBox98Test, KeysStepOverDisabledItemsToTheNearestEnabledOne)
{
    // Home and PageDown also stop at the first enabled item in their direction: from D in "ABcD",
    // Home skips c and takes B at 1, not A at 0. With no enabled item that way, as in "Ab" with
    // Down, the selection stays.
    const struct {
        const char* items;
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {"AbC", 0, Qt::Key_Down, 2},
        {"AbC", 2, Qt::Key_Up, 0},
        {"Ab", 0, Qt::Key_Down, 0},
        {"ABcD", 3, Qt::Key_Home, 1},
        {"AbcD", 0, Qt::Key_PageDown, 3},
        {"aBC", 1, Qt::Key_Left, 1},
    };
    for (const auto& c : cases) {
        TComboBox98 box;
        box.SetStyle(csDropDownList);
        Fill(box, c.items);
        // Concerns selection by the program only; the keys still step over the disabled items.
        box.SelDisabled = true;
        box.SetItemIndex(c.from);
        int changes = 0;
        box.OnChange = [&] { ++changes; };
        QTest::keyClick(&box, c.key);
        EXPECT_EQ(c.to, box.currentIndex()) << c.items << " from " << c.from;
        EXPECT_EQ(1, changes) << "the change event fires even when the selection stays";
    }
    TComboBox98 box;
    box.SetStyle(csDropDownList);
    Fill(box, "ABC");
    box.SetItemIndex(0);
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    QTest::keyClick(&box, Qt::Key_Down); // the neighbour is enabled: the default handling
    EXPECT_EQ(1, box.currentIndex());
    // The default handling moves the selection without calling OnChange; the handler runs only
    // where the box moves the selection itself, as in the cases above.
    EXPECT_EQ(0, changes);
}

TEST(ComboBox98Test, TheProgramSelectsDisabledItemsOnlyWhenAllowed)
{
    TComboBox98 box;
    box.SetStyle(csDropDownList);
    Fill(box, "Ab");
    box.addItem(QStringLiteral("unmarked"));
    box.SetItemIndex(0);
    box.SetItemIndex(1);
    EXPECT_EQ(0, box.currentIndex());
    box.SetItemIndex(2);
    EXPECT_EQ(0, box.currentIndex()) << "an item is enabled only once marked so";
    // Indices outside the list, here -1 and 3 in a box of three items, count as enabled.
    EXPECT_TRUE(box.IsItemEnabled(-1));
    EXPECT_TRUE(box.IsItemEnabled(3));
    box.SelDisabled = true;
    box.SetItemIndex(1);
    EXPECT_EQ(1, box.currentIndex());
}

TEST(ComboBox98Test, AStyleOtherThanOwnerDrawnSwitchesDisableItemOff)
{
    TComboBox98 box;
    Fill(box, "Ab");
    // Turning this on also switches the style to owner-drawn, and any disabled mark is then passed
    // on to the model's flags.
    box.SetDisableItem(true);
    EXPECT_EQ(csOwnerDrawFixed, box.Style());
    const auto* items = box.model();
    EXPECT_FALSE(items->flags(items->index(1, 0)) & Qt::ItemIsEnabled) << "drawn grey, not choosable in the list";
    box.SetStyle(csDropDown);
    EXPECT_FALSE(box.DisableItem());
    EXPECT_TRUE(items->flags(items->index(1, 0)) & Qt::ItemIsEnabled);
    // The item's own mark outlives the switch; only the model's flag has been given back.
    EXPECT_FALSE(box.IsItemEnabled(1));
}

TEST(MyCheckBoxTest, AClickChangesTheStateOnlyWithAutoClick)
{
    TMyCheckBox box;
    box.show();
    // The signal comes for the mouse and for the space key even though the state stays, so a
    // handler can decide about the state itself.
    QSignalSpy clicks(&box, &QCheckBox::clicked);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(2, clicks.count());
    box.setChecked(true);
    EXPECT_TRUE(box.isChecked()) << "the program sets it";
    box.AutoClick = true;
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
}

TEST(MyColorBoxTest, DoubleClickEditsTheRowsColour)
{
    // Declared before the box, so that it is destroyed after it and is there for every dialog the
    // box opens.
    TRecordingDialogs dialogs;
    TMyColorBox box;
    box.resize(200, 120);
    // Red is the lowest byte of the number: this is red, and the next row is green.
    box.AddColor(0x0000FF, "Фон");
    box.AddColor(0x00FF00, "Выбор");
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(box.fontMetrics().boundingRect(ToQString("Аур")).height() + 4, box.visualItemRect(box.item(0)).height());

    // The swatch shows the row's colour.
    const QRect row = box.visualItemRect(box.item(1));
    const QImage shot = box.viewport()->grab().toImage();
    // Samples one row height in from the left edge, at mid-height, where the swatch is painted.
    EXPECT_EQ(QColor(0, 255, 0), shot.pixelColor(row.left() + row.height(), row.center().y()));

    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, QPoint(10, box.viewport()->height() - 2));
    EXPECT_TRUE(dialogs.ColorAsked.empty()) << "below the last row: nothing";
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(1u, dialogs.ColorAsked.size());
    EXPECT_EQ(0x00FF00u, dialogs.ColorAsked[0]);
    // The dialog was asked but declined, so the row keeps its colour; the same double click with
    // ColorChosen set stores the answer in that row alone.
    EXPECT_EQ(0x00FF00u, box.GetColor(1)) << "cancelled";
    dialogs.ColorChosen = true;
    dialogs.ColorAnswer = 0x123456;
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(0x123456u, box.GetColor(1));
    EXPECT_EQ(0x0000FFu, box.GetColor(0));
}

TEST(GridTextTest, CellsAndLinesAreCutAtTheirSeparators)
{
    // A line break parts the cells of a row, a bar the lines of a cell. The text is cut in place
    // to piece k, counted from 0, and the result is true only if a separator follows that piece.
    // For k past the end the last piece remains: "B" with 2 gives "B" and false.
    const struct {
        const char* text;
        int k;
        bool line;
        bool ok;
        const char* rest;
    } cases[] = {
        {"B\n0.60", 0, false, true, "B"},
        {"B\n0.60", 1, false, false, "0.60"},
        {"B\n0.60\nx", 1, false, true, "0.60"},
        {"B", 2, false, false, "B"},
        {"a|b|c", 1, true, true, "b"},
        {"a|b|c", 2, true, false, "c"},
        {"one", 0, true, false, "one"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(c.ok, c.line ? SelectLine(text, c.k) : SelectColumn(text, c.k)) << c.text;
        EXPECT_EQ(c.rest, text) << c.text;
    }
    EXPECT_EQ(3, LinesInRowText("a|b|c\nd"));
    // Only the first cell counts: the bars here are in the second one. An empty row still has one
    // line.
    EXPECT_EQ(1, LinesInRowText("a\nb|c|d"));
    EXPECT_EQ(1, LinesInRowText(""));
}

TEST(MyGridTest, RowsAreAsHighAsTheirFirstCellAndColumnsAsWideAsTheirText)
{
    TMyGrid grid;
    grid.ItemHeight = 16;
    grid.SetColCount(3);
    // The first cell has three lines, so the row is 3 * ItemHeight = 48 high; the two rows below
    // have one line and 16 each.
    grid.AddRow("Класс|A|B\n0.60");
    grid.AddRow("C\n1.25\nдлинный текст");
    grid.AddRow("D");
    EXPECT_EQ(3, grid.LinesInRow(0));
    EXPECT_EQ(1, grid.LinesInRow(1));
    // A row index out of range gives one line, the height of a plain row.
    EXPECT_EQ(1, grid.LinesInRow(-1));
    EXPECT_EQ(48, grid.RowHeight(0));
    EXPECT_TEXT_EQ("1.25", grid.GetCell(1, 1));
    EXPECT_TEXT_EQ("длинный текст", grid.GetCell(1, 2));
    const QFontMetrics metrics = grid.fontMetrics();
    // A column is as wide as its widest single line plus 4 pixels; a cell of several lines is not
    // measured as one text.
    EXPECT_EQ(metrics.horizontalAdvance(ToQString("Класс")) + 4, grid.CalcColWidth(0));
    EXPECT_EQ(metrics.horizontalAdvance(ToQString("длинный текст")) + 4, grid.CalcColWidth(2));
    EXPECT_EQ(QSize(grid.CalcColWidth(0) + grid.CalcColWidth(1) + grid.CalcColWidth(2), 48 + 16 + 16), grid.CalcSize());
    TMyGrid empty;
    EXPECT_EQ(0, empty.CalcColWidth(0));

    for (int c = 0; c < 3; ++c)
        grid.SetColWidth(c, grid.CalcColWidth(c));
    grid.BoundColor = QColor(255, 0, 0);
    // Larger than the content, so that the whole grid is in sight when its pixels are read.
    grid.resize(grid.CalcSize() + QSize(60, 20));
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(48, grid.visualItemRect(grid.item(0)).height());
    const QImage shot = grid.viewport()->grab().toImage();
    const int edge = grid.GetColWidth(0);
    // Row 24 is the middle of the first row, which is 48 high; x is the border after the first
    // column.
    EXPECT_EQ(QColor(255, 0, 0), shot.pixelColor(edge, 24)) << "the frame between the first two cells";
    // The third row has one cell: past it the row is not painted by the grid.
    const int y = grid.visualItemRect(grid.item(2)).center().y();
    EXPECT_NE(QColor(255, 0, 0), shot.pixelColor(edge + grid.GetColWidth(1), y));
    // The same x in the second row, which has three cells, does show the frame, so the check above
    // fails for the missing cell and not for a wrong position.
    EXPECT_EQ(QColor(255, 0, 0), shot.pixelColor(edge + grid.GetColWidth(1), grid.visualItemRect(grid.item(1)).center().y()));
}

TEST(AboutBoxTest, ShowsTheReleaseAndOneLinePerNorm)
{
    TAboutBox about;
    EXPECT_TEXT_EQ("Релиз: 202505 (20251003)", FromQString(about.VersionLabel->text()));
    // The description names the release the title shows.
    EXPECT_TEXT_EQ("Программный комплекс КЕСТРУН'2025 предназначен для автоматизированных прочностных "
                   "расчетов трубопроводов  различного назначения в соответствии с требованиями российских Норм",
                   FromQString(about.Label2->text()));
    // One text block per norm also means no line break after the last norm, which would add an
    // empty block.
    EXPECT_EQ(NormCount, about.Memo1->document()->blockCount());
    const std::vector<std::string> lines = NormLines();
    ASSERT_EQ(static_cast<size_t>(NormCount), lines.size());
    // Extra is an untyped pointer; the cast relies on it pointing to a zero-terminated text for
    // the norms.
    EXPECT_EQ(std::string(NormTable[0].Label) + " (" + static_cast<const char*>(NormTable[0].Extra) + ")", lines[0]);
    EXPECT_TEXT_EQ(lines[12], FromQString(about.Memo1->document()->findBlockByNumber(12).text()));
}

TEST(HelpFormTest, F1OnAnyControlAsksForTheFormsContext)
{
    std::vector<int> asked;
    SetHelpRequest([&](int context) { asked.push_back(context); });
    THelpForm form;
    form.HelpContext = 4711;
    // The form owns the edit and deletes it, so the test must not.
    QLineEdit* edit = new QLineEdit(&form);
    form.show();
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::keyClick(&form, Qt::Key_F1);
    QTest::keyClick(edit, Qt::Key_F2);
    // One request from the edit and one from the form, both with the form's context; F2 adds none.
    EXPECT_EQ((std::vector<int>{4711, 4711}), asked);
    // The handler refers to the local list, so it has to be removed before the test ends. F1
    // without a handler is then simply ignored.
    SetHelpRequest(nullptr);
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(2u, asked.size());
}

TEST(ModelPageTest, MarginIsCheckedAndTextsAreCut)
{
    TRecordingDialogs dialogs;
    TPageSettings settings{{12, 7, 8, 9}, "Верх", "Низ"};
    // The dialog works on the caller's settings, but writes them only when OK passes the checks.
    TModelPageDlg dialog(settings);
    EXPECT_EQ(100330, dialog.HelpContext);
    dialog.show();
    EXPECT_TEXT_EQ("12", dialog.EditLeft->GetText());
    EXPECT_TEXT_EQ("Верх", FromQString(dialog.EditColTop->text()));

    // One above the upper limit; 100 itself is accepted further down. An empty field gets a
    // message of its own.
    dialog.EditLeft->SetText("101");
    dialog.OkBtnClick();
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Нарушение диапазона ввода [0 ,100]", dialogs.Messages[0].text);
    dialog.EditLeft->SetText("");
    dialog.OkBtnClick();
    ASSERT_EQ(2u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Необходимо задать значение", dialogs.Messages[1].text);
    // Both refusals left the settings and the dialog's result as they were.
    EXPECT_EQ(12, settings.Numbers[0]);
    EXPECT_NE(QDialog::Accepted, dialog.result());

    dialog.EditLeft->SetText("100");
    dialog.EditColTop->setText(QString(300, QLatin1Char('x')));
    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ((std::array<int32_t, 4>{100, 7, 8, 9}), settings.Numbers);
    // Of the 300 characters typed, 255 are kept; the margins and the footer that were not edited
    // come back unchanged.
    EXPECT_EQ(std::string(255, 'x'), settings.Header);
    EXPECT_TEXT_EQ("Низ", settings.Footer);
}

} // namespace
