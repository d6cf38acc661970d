// "Температурная история" alone: the in-place editors of the grid, the rows
// a new history starts with, and the rows that may not be deleted.
#include "THistoryDlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "THistory.h"

namespace {

class TRecordedBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes;
};

class THistoryDlgTest : public testing::Test {
protected:
    void SetUp() override { SetControlDialogs(&boxes); }
    void TearDown() override { SetControlDialogs(nullptr); }
    // Opens the cell's editor, types the text and presses Enter; the cell
    // text afterwards.
    static std::string Type(TTHistoryDlg& dialog, int row, int column, const char* text)
    {
        QTableWidget& grid = *dialog.StringGrid1;
        grid.setCurrentCell(row, column);
        grid.editItem(grid.item(row, column));
        auto* edit = dynamic_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        EXPECT_NE(nullptr, edit);
        if (edit != nullptr) {
            edit->setText(ToQString(text));
            QTest::keyClick(edit, Qt::Key_Return);
            // The view commits after the key.
            QCoreApplication::processEvents();
        }
        return FromQString(grid.item(row, column)->text());
    }
    TRecordedBoxes boxes;
};

TEST_F(THistoryDlgTest, TheCellEditorsWriteOnlyCheckedValues)
{
    TTHistory history;
    TTHistoryDlg dialog(history, true, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    struct TCase {
        int Column;
        const char* Typed;
        const char* Cell; // nullptr: the cell keeps its text
    };
    const TCase cases[] = {
        {0, "12.345", "12.35"}, // rounded to two decimals
        {0, "-7", "-7"},        // no bounds
        {0, "abc", nullptr},
        {1, "250", "250"},
        {1, "0", nullptr}, // below 1
        {1, "2.5", nullptr},
    };
    for (const TCase& c : cases) {
        const std::string before = FromQString(dialog.StringGrid1->item(0, c.Column)->text());
        const std::size_t shown = boxes.Boxes.size();
        const std::string after = Type(dialog, 0, c.Column, c.Typed);
        EXPECT_EQ(c.Cell != nullptr ? std::string(c.Cell) : before, after) << c.Typed;
        EXPECT_EQ(c.Cell == nullptr, boxes.Boxes.size() > shown) << c.Typed << ": a refusal is shown";
    }
    // The type list takes a choice at once.
    QTableWidget& grid = *dialog.StringGrid1;
    grid.setCurrentCell(0, 2);
    grid.editItem(grid.item(0, 2));
    auto* box = dynamic_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(4, box->count());
    EXPECT_EQ(0, box->currentIndex());
    box->setCurrentIndex(3);
    emit box->activated(3);
    EXPECT_EQ("в день", FromQString(grid.item(0, 2)->text()));
}

TEST_F(THistoryDlgTest, ANewHistoryWithoutASegmentStartsAtZeroAndKeepsOneRow)
{
    for (const bool polymer : {false, true}) {
        TTHistory history;
        history.Polymer = polymer ? 1 : 0;
        TTHistoryDlg dialog(history, true, nullptr);
        QTableWidget& grid = *dialog.StringGrid1;
        ASSERT_EQ(polymer ? 1 : 4, grid.rowCount());
        EXPECT_EQ("0", FromQString(grid.item(0, 0)->text()));
        EXPECT_EQ(polymer ? "рабочая" : "в год", FromQString(grid.item(0, 2)->text()));
        dialog.AddBtnClick();
        EXPECT_EQ(polymer ? "рабочая" : "в год", FromQString(grid.item(grid.rowCount() - 1, 2)->text()));
        while (grid.rowCount() > 1) {
            grid.setCurrentCell(0, 0);
            dialog.DelBtnClick();
        }
        grid.setCurrentCell(0, 0);
        dialog.DelBtnClick();
        EXPECT_EQ(1, grid.rowCount()) << "the last row stays";
    }
}

// Stored values outside the type list leave the cell empty, and the grid
// then differs from the history only where it was changed.
TEST_F(THistoryDlgTest, AnUnknownTypeShowsEmptyAndStoresOne)
{
    TTHistory history;
    TTHistoryPoint* point = history.AppendPoint();
    point->Value = 40.0f;
    point->Count = 3;
    point->Code = 9;
    TTHistoryDlg dialog(history, false, nullptr);
    EXPECT_EQ("", FromQString(dialog.StringGrid1->item(0, 2)->text()));
    EXPECT_FALSE(dialog.IsChanged());
    dialog.StringGrid1->item(0, 1)->setText(QStringLiteral("4"));
    EXPECT_TRUE(dialog.IsChanged());
    dialog.OKBtnClick();
    EXPECT_EQ(ModalResultOk, dialog.result());
    EXPECT_EQ(4, history.GetPoint(0)->Count);
    EXPECT_EQ(1, history.GetPoint(0)->Code);
}

} // namespace
