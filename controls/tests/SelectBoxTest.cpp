#include <QApplication>
#include <QFocusEvent>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "SelectBox.h"

namespace {

class SelectBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        box.SetVirtual(true);
        box.OnData = [](const TSelectBox&, int index, std::string& data) { data = "entry " + std::to_string(index); };
        box.OnChange = [this](QObject& sender) { Changes.push_back(&sender); };
        box.SetCount(10);
        box.move(10, 10);
        box.show();
    }
    void Disable(std::set<int> entries)
    {
        box.SetDisableItem(true);
        box.OnDisableItem = [entries](const TSelectBox&, int index) { return entries.count(index) != 0; };
    }
    TSelectBox box;
    std::vector<QObject*> Changes;
};

TEST_F(SelectBoxTest, ACountOfZeroDisablesTheBoxAndEmptiesItsText)
{
    box.SetItemIndex(3);
    EXPECT_EQ("entry 3", box.GetText());
    box.SetCount(0);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ("", box.GetText());
    EXPECT_EQ(-1, box.GetItemIndex());
    box.SetCount(4);
    EXPECT_TRUE(box.isEnabled());
}

// A box that fits its entries: its minimum width follows the widest entry
// of a virtual list, as its texts change with the count or the selection,
// and never falls below the minimum it was given.
TEST_F(SelectBoxTest, AFittingBoxKeepsRoomForItsWidestEntry)
{
    std::string wide = "a rather long entry text that needs its room";
    box.OnData = [&wide](const TSelectBox&, int index, std::string& data) {
        data = index == 2 ? wide : "e" + std::to_string(index);
    };
    box.setMinimumWidth(80);
    box.SetCount(3);
    EXPECT_EQ(80, box.minimumWidth()); // not fitting yet
    box.SetFitEntries(true);
    const int arrow = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int text = box.fontMetrics().horizontalAdvance(QString::fromLatin1(wide.c_str()));
    EXPECT_EQ(text + arrow + 6, box.minimumWidth());
    EXPECT_EQ(box.EntriesWidth(), box.minimumWidth());
    // The widest entry gone with the count: back to the least width.
    box.SetCount(2);
    EXPECT_EQ(80, box.minimumWidth());
    // Texts that came with a selection are measured when it is set.
    box.SetCount(3);
    wide = "short";
    box.SetItemIndex(0);
    EXPECT_EQ(80, box.minimumWidth());
    wide = std::string(60, 'W');
    box.SetItemIndex(1);
    EXPECT_GT(box.minimumWidth(), 80 + 200);
    box.SetFitEntries(false);
    EXPECT_EQ(80, box.minimumWidth());
}

TEST_F(SelectBoxTest, TheListIsAsHighAsItsVisibleEntries)
{
    const int row = box.GetEntryHeight() + 2;
    box.SetCount(100);
    EXPECT_EQ(8 * row, box.GetList().height());
    box.SetCount(3);
    EXPECT_EQ(3 * row, box.GetList().height());
    box.SetDropDownCount(2);
    EXPECT_EQ(2 * row, box.GetList().height());
}

TEST_F(SelectBoxTest, KeysSkipDisabledEntries)
{
    Disable({1, 2, 9});
    box.SetDropDownCount(3); // three visible rows
    box.SetItemIndex(0);
    struct {
        int Key;
        int Expected;
    } steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}, {Qt::Key_End, 8},
                 {Qt::Key_Right, 8}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, 3},
                 {Qt::Key_End, 8}, {Qt::Key_PageUp, 5}};
    for (const auto& step : steps) {
        QTest::keyClick(&box, static_cast<Qt::Key>(step.Key));
        EXPECT_EQ(step.Expected, box.GetItemIndex()) << step.Key;
    }
    // Changes are told with the list as sender, once per move.
    EXPECT_EQ(7u, Changes.size());
    EXPECT_EQ(&box.GetList(), Changes.front());
    EXPECT_EQ("entry 5", box.GetText());
}

// The pointer moved the open list's highlight off the box's entry; a key
// back onto it must move the highlight too, or Enter takes the other one.
TEST_F(SelectBoxTest, AKeyBackOntoTheBoxsEntryMovesTheListsHighlight)
{
    box.SetItemIndex(2);
    box.DropDown();
    TSelectList& list = box.GetList();
    list.SetItemIndex(3); // as the pointer does
    box.HandleListKey(Qt::Key_Up);
    EXPECT_EQ(2, list.GetItemIndex());
    // A navigation key raises the change even onto the box's own entry.
    EXPECT_EQ(1u, Changes.size());
    box.HandleListKey(Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(2, box.GetItemIndex());
}

TEST_F(SelectBoxTest, ChoosingWithTheMouseTakesOnlyEnabledEntries)
{
    Disable({1});
    box.SetItemIndex(0);
    int closed = 0;
    box.OnCloseUp = [&](TSelectBox&) { ++closed; };
    QTest::mouseClick(&box, Qt::LeftButton);
    ASSERT_TRUE(box.GetList().isVisible());
    EXPECT_TRUE(box.IsDroppedDown());
    TSelectList& list = box.GetList();
    const auto press = [&](int row) {
        const QRect cell = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    };
    press(1);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(0, box.GetItemIndex());
    EXPECT_TRUE(Changes.empty());
    QTest::mouseClick(&box, Qt::LeftButton);
    press(2);
    EXPECT_EQ(2, box.GetItemIndex());
    EXPECT_EQ(1u, Changes.size());
    EXPECT_EQ(&box, Changes[0]);
    EXPECT_EQ(2, closed);
    // A second press on the box closes an open list without a change.
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(1u, Changes.size());
}

// A list only as wide as a squeezed box would cut its entries (a run's end
// nodes, a variant's name): it opens as wide as its widest entry needs, at
// least the box's width.
TEST_F(SelectBoxTest, TheOpenListShowsItsWidestEntryWhole)
{
    std::string wide = "e";
    box.OnData = [&wide](const TSelectBox&, int index, std::string& data) {
        data = index == 1 ? wide : "e" + std::to_string(index);
    };
    box.resize(100, 24);
    box.SetCount(3);
    struct {
        std::string Text;
        bool Wider;
    } cases[] = {{"e", false}, {"Run 12 (1001 - 1045), a long load variant name", true}};
    for (const auto& c : cases) {
        wide = c.Text;
        box.DropDown();
        const TSelectList& list = box.GetList();
        const int text = list.fontMetrics().horizontalAdvance(QString::fromStdString(c.Text));
        if (c.Wider) {
            EXPECT_GT(list.width(), box.width());
            // The entry's text starts 2 pixels in and ends inside the viewport.
            EXPECT_GE(list.viewport()->width(), text + 2) << c.Text;
        } else {
            EXPECT_EQ(box.width(), list.width());
        }
        box.CloseUp(false);
    }
}

TEST_F(SelectBoxTest, TheListOpensAboveTheBoxNearTheScreensBottom)
{
    EXPECT_EQ(124, TSelectBox::DropDownTop(100, 24, 80, 600));
    EXPECT_EQ(500, TSelectBox::DropDownTop(580, 20, 80, 600));
    // On the screen itself: a box at the bottom edge.
    const QRect screen = box.screen()->geometry();
    box.move(10, screen.bottom() - box.height());
    box.SetCount(100);
    box.DropDown();
    EXPECT_LT(box.GetList().geometry().bottom(), box.mapToGlobal(QPoint(0, 0)).y());
    box.CloseUp(false);
}

TEST_F(SelectBoxTest, AFocusedBoxDrawsItsTextFieldHighlighted)
{
    box.SetItemIndex(1);
    const QColor highlight = box.palette().color(QPalette::Highlight);
    EXPECT_NE(highlight.rgb(), box.grab().toImage().pixel(4, 12));
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(highlight.rgb(), box.grab().toImage().pixel(box.width() / 2 - 5, box.height() - 4));
}

} // namespace
