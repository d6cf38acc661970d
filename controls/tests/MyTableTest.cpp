/*
 * Drives a table widget through its public calls and simulated clicks, with three columns that
 * open an edit box, a button and a drop-down list. Rows are created by the table, filled, then
 * handed back to it, and their numbers follow the position, not the row object. Opening an editor
 * depends on the column's kind, the row's ReadOnly mark and the cell's flag; OnEditExit then
 * decides whether the typed text is stored. Drawing is checked by reading pixels from grabbed
 * images.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cstdlib>
#include <gtest/gtest.h>

#include "MyTable.h"
#include "TextError.h"

namespace {

class MyTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The columns must exist before the setters below address them; the tests then use 0 for
        // the edit box, 1 for the button and 2 for the list.
        table.SetColCount(3);
        table.SetColCaption(0, "Номер");
        table.SetColName(0, "n");
        table.SetColEditor(0, TableEditorEdit);
        table.SetColEditor(1, TableEditorButton);
        table.SetColEditor(2, TableEditorList);
        table.SetHeader(true);
        table.SetRowNumbers(true, nullptr);
        table.resize(400, 200);
        table.show();
    }
    void Add(std::initializer_list<const char*> firstCells)
    {
        for (const char* text : firstCells) {
            auto row = table.NewRow();
            row->SetCell(0, text);
            table.AddRow(std::move(row), false);
        }
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> list;
        for (int i = 0; i < table.GetRowCount(); ++i)
            list.push_back(table.GetRow(i)->Number);
        return list;
    }
    std::vector<std::string> Firsts() const
    {
        std::vector<std::string> list;
        for (int i = 0; i < table.GetRowCount(); ++i)
            list.push_back(table.GetRow(i)->GetCell(0));
        return list;
    }
    // Viewport coordinates, so clicks must go to table.viewport(), and pixels must be read from an
    // image of the viewport.
    QPoint CellCentre(int row, int column) { return table.visualRect(table.model()->index(row, column)).center(); }
    TMyTable table;
};

TEST(TableRowTest, CellsOutsideTheRowThrowAndUnsetCellsAreEmpty)
{
    TTableRow row(2, 0xFFFFFF);
    EXPECT_EQ("", row.GetCell(1));
    row.SetCell(1, "x");
    row.SetCellFlag(0, 1);
    EXPECT_EQ("x", row.GetCell(1));
    EXPECT_EQ(1, row.GetCellFlag(0));
    for (int bad : {-1, 2}) {
        try {
            row.GetCell(bad);
            ADD_FAILURE() << bad;
        } catch (const CTextError& error) {
            EXPECT_EQ("Нарушение диапазона", error.Text());
        }
        EXPECT_THROW(row.SetCell(bad, "y"), CTextError);
        EXPECT_THROW(row.SetCellFlag(bad, 1), CTextError);
        EXPECT_THROW(row.GetCellFlag(bad), CTextError);
    }
    // Taking 25 percent off 0x64 (100) leaves 75, which is 0x4B, in all three channels.
    row.SetColor(0x646464, 25);
    EXPECT_EQ(0x4B4B4Bu, row.GetColor());
    // Blanks before the number are skipped and parsing stops at the x, so the text reads as 2.5e0.
    EXPECT_EQ(2.5, TableCellNumber(" 2.5e0x"));
    EXPECT_EQ(0.0, TableCellNumber("abc"));
}

TEST_F(MyTableTest, RowsAreNumberedInOrderThroughInsertAndDelete)
{
    Add({"a", "b", "c"});
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Numbers());
    auto row = table.NewRow();
    row->SetCell(0, "new");
    // The new row lands before "b" and becomes the current one; the rows behind it are renumbered.
    table.InsertRow(1, std::move(row), true);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Numbers());
    EXPECT_EQ((std::vector<std::string>{"a", "new", "b", "c"}), Firsts());
    EXPECT_EQ(1, table.GetCurrentRow());
    EXPECT_EQ(4, table.GetHighestNumber());
    // Deleting "c" does not leave the current line at 1: it goes to 2, the end of the three rows
    // left.
    table.DeleteRow(3);
    EXPECT_EQ(2, table.GetCurrentRow()); // the last line
    table.DeleteRow(0);
    EXPECT_EQ((std::vector<int>{1, 2}), Numbers());
    EXPECT_EQ("2", table.model()->headerData(1, Qt::Vertical).toString().toStdString());
    table.SetRowNumbers(true, "Стр");
    EXPECT_EQ("Стр 2", table.RowNumberText(2));
    table.Clear();
    EXPECT_EQ(0, table.GetRowCount());
    EXPECT_EQ(-1, table.GetCurrentRow());
}

TEST_F(MyTableTest, SortingByAColumnMovesRowsAndKeepsNumbersInPlace)
{
    Add({"3", "1", "2"});
    // Keeps the row object that holds "1": sorting must move the object itself to index 0, not
    // copy texts between rows.
    TTableRow* first = table.GetRow(1);
    table.SortByColumn(0, true);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Firsts());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Numbers());
    EXPECT_EQ(first, table.GetRow(0));
    table.Clear();
    Add({"1", "2", "2"});
    // Of two equal rows the later one must stay later, so the sort has to be stable.
    TTableRow* last = table.GetRow(2);
    table.SortByColumn(0, true);
    EXPECT_EQ(last, table.GetRow(2));
    table.SortByColumn(7, true); // no such column
    EXPECT_EQ((std::vector<std::string>{"1", "2", "2"}), Firsts());
}

TEST_F(MyTableTest, ColumnsAreFoundByCaptionAndNameAndBadIndicesIgnored)
{
    // Caption and name are separate keys: "n" finds column 0 by name but nothing by caption.
    EXPECT_EQ(0, table.FindColumn("Номер"));
    EXPECT_EQ(0, table.FindColumnByName("n"));
    EXPECT_EQ(-1, table.FindColumn("n"));
    EXPECT_EQ(nullptr, table.GetColumn(3));
    table.SetColWidth(3, 10);
    table.SetColWidth(1, 60);
    EXPECT_EQ(60, table.GetColumn(1)->Width);
    EXPECT_EQ(60, table.columnWidth(1));
}

TEST_F(MyTableTest, AReadOnlyRowOpensOnlyButtonsAndFlaggedLists)
{
    Add({"a"});
    table.OnCreateList = [](TMyTable&, QComboBox& list, int, int) {
        list.addItems({QStringLiteral("x"), QStringLiteral("y")});
        return true;
    };
    TTableRow* row = table.GetRow(0);
    row->ReadOnly = true;
    EXPECT_FALSE(table.OpenCellEditor(0, 0));
    EXPECT_TRUE(table.OpenCellEditor(0, 1));
    EXPECT_TRUE(table.GetCellButton()->isVisible());
    EXPECT_FALSE(table.OpenCellEditor(0, 2));
    // Flag 1 works in opposite ways: it opens a list in a read-only row, but shuts an edit cell in
    // a writable one.
    row->SetCellFlag(2, 1);
    ASSERT_TRUE(table.OpenCellEditor(0, 2));
    // The chosen entry goes into the cell.
    table.GetCellList()->setCurrentIndex(1);
    // Called by hand because setCurrentIndex from code does not send the activated signal that a
    // user's choice does.
    table.CellListChosen();
    EXPECT_EQ("y", row->GetCell(2));
    // A writable row with a flagged edit cell keeps it shut too.
    row->ReadOnly = false;
    row->SetCellFlag(0, 1);
    EXPECT_FALSE(table.OpenCellEditor(0, 0));
    row->SetCellFlag(0, 0);
    EXPECT_TRUE(table.OpenCellEditor(0, 0));
}

TEST_F(MyTableTest, ARefusedEditKeepsTheBoxOpenAndTheCellUnchanged)
{
    Add({"a", "b"});
    bool accept = false;
    std::vector<std::string> asked;
    // Records the question as row:column:text. The lambda captures accept by reference, so the
    // test can change the answer later.
    table.OnEditExit = [&](TMyTable&, int row, int column, const std::string& text) {
        asked.push_back(std::to_string(row) + ":" + std::to_string(column) + ":" + text);
        return accept;
    };
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    ASSERT_NE(nullptr, table.GetEditBox());
    table.GetEditBox()->setText(QStringLiteral("changed"));
    // A press on another cell is blocked by the refusal.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    EXPECT_EQ(0, table.GetCurrentRow());
    ASSERT_NE(nullptr, table.GetEditBox());
    EXPECT_EQ("a", table.GetRow(0)->GetCell(0));
    accept = true;
    EXPECT_TRUE(table.CommitEdit());
    EXPECT_EQ(nullptr, table.GetEditBox());
    EXPECT_EQ("changed", table.GetRow(0)->GetCell(0));
    // One question comes from the blocked click and one from CommitEdit; opening the box and
    // setting its text ask nothing.
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("0:0:changed", asked[1]);
}

TEST_F(MyTableTest, LongTextsAndCaptionsAreCutAndHinted)
{
    const QFontMetrics metrics = table.fontMetrics();
    EXPECT_EQ("", TMyTable::FitCellText(metrics, "", 1, 2));
    EXPECT_EQ("short", TMyTable::FitCellText(metrics, "short", 1000, 2));
    const std::string cut = TMyTable::FitCellText(metrics, "a rather long cell text", 60, 2);
    // Must come before substr: with fewer than three bytes the unsigned size() - 3 would wrap
    // round.
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ("...", cut.substr(cut.size() - 3));
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(cut)) + 2, 60);
    EXPECT_EQ("a...", TMyTable::FitCellText(metrics, "abcdef", 1, 2));
    table.SetColCaption(1, "A caption far wider than its column");
    table.SetColWidth(1, 40);
    EXPECT_TRUE(table.IsCaptionClipped(1));
    EXPECT_FALSE(table.IsCaptionClipped(0));
    // A tooltip is offered just for a clipped caption; once AutoSizeColumn has widened the column
    // it must be null again.
    EXPECT_FALSE(table.model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isNull());
    // Resting on the header cell shows the whole caption.
    QWidget* header = table.horizontalHeader()->viewport();
    const QPoint over(table.horizontalHeader()->sectionViewportPosition(1) + 10, 5);
    QHelpEvent rest(QEvent::ToolTip, over, header->mapToGlobal(over));
    // Sent straight to the header's viewport, so the test need not wait for the hover delay.
    QCoreApplication::sendEvent(header, &rest);
    EXPECT_EQ("A caption far wider than its column", QToolTip::text().toStdString());
    table.AutoSizeColumn(1, true);
    EXPECT_FALSE(table.IsCaptionClipped(1));
    EXPECT_TRUE(table.model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isNull());
}

TEST_F(MyTableTest, AReadOnlyRowIsDrawnOnTheDarkenedBackground)
{
    // Empty cells, so that the centre pixels show background and no text.
    Add({"", ""});
    table.GetRow(1)->ReadOnly = true;
    // Red is the low byte of the colour; the expected value below is unpacked the same way, with
    // blue on top.
    table.GetRow(0)->SetColor(0x0000FF, 0); // red
    const QImage image = table.viewport()->grab().toImage();
    const QPoint plain = CellCentre(0, 0);
    const QPoint readOnly = CellCentre(1, 0);
    EXPECT_EQ(QColor(255, 0, 0).rgb(), image.pixel(plain));
    const std::uint32_t expected = table.ReadOnlyColor();
    EXPECT_EQ(QColor(expected & 0xFF, (expected >> 8) & 0xFF, expected >> 16).rgb(), image.pixel(readOnly));
}

TEST_F(MyTableTest, TheFixedAreaShowsTheNumberSignAndTheIndicator)
{
    Add({"a", "b"});
    table.SetIndicator(true);
    table.SelectRow(1);
    // The corner over the fixed area holds text ("№") over plain numbers
    // only: pixels of the header's text colour, inside its frame.
    auto* corner = table.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(nullptr, corner);
    // Counts pixels whose grey is within 40 of the text colour, leaving out a two-pixel border so
    // that the frame is not taken for text.
    const auto textPixels = [&] {
        const QImage image = corner->grab().toImage();
        const int text = qGray(corner->palette().color(QPalette::ButtonText).rgb());
        int count = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                count += std::abs(qGray(image.pixel(x, y)) - text) < 40 ? 1 : 0;
        return count;
    };
    EXPECT_GT(textPixels(), 5);
    table.SetRowNumbers(true, "Стр");
    EXPECT_EQ(0, textPixels());
    const QImage prefixed = table.grab().toImage();
    // The triangle points at the selected line.
    const QRect line = table.visualRect(table.model()->index(1, 0));
    const int w = static_cast<int>(0.75 * line.height());
    const QPoint inside(w / 3 + 2, table.horizontalHeader()->height() + line.center().y());
    EXPECT_EQ(qRgb(0, 0, 0), prefixed.pixel(inside));
    const QPoint other(w / 3 + 2, table.horizontalHeader()->height() + table.visualRect(table.model()->index(0, 0)).center().y());
    EXPECT_NE(qRgb(0, 0, 0), prefixed.pixel(other));
}

} // namespace
