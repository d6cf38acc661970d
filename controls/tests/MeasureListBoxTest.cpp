// The units list box: its rows, the drop-down of units, and the keys that
// step the unit of the selected row.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "MeasureListBox.h"
#include "QtText.h"

namespace {

// Sample group whose numbers are millimetres per unit. The tests rely on the order, with "см" at
// index 1, and on a new group starting at unit 0.
CUnitGroup LengthGroup()
{
    CUnitGroup group;
    group.SetName("Длины");
    group.SetCount(3);
    group.SetUnit(0, 1.0f, "мм");
    group.SetUnit(1, 10.0f, "см");
    group.SetUnit(2, 1000.0f, "м");
    return group;
}

TEST(MeasureListBoxTest, TextsAreShortenedWithAnEllipsis)
{
    // Counts ten per byte, so widths can be checked by hand: six letters take 60, and 60 + 2 just
    // fits into 62.
    const auto tenEach = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    EXPECT_EQ("abcdef", FitTextWithEllipsis("abcdef", 62, 2, tenEach));
    // With one less the whole text no longer fits; "abc..." would need 62 again, while "ab..."
    // needs 52.
    EXPECT_EQ("ab...", FitTextWithEllipsis("abcdef", 61, 2, tenEach));
    EXPECT_EQ("a...", FitTextWithEllipsis("abcdef", 5, 2, tenEach)) << "at least one character stays";
    EXPECT_EQ("", FitTextWithEllipsis("", 0, 2, tenEach));
}

class MeasureListBoxFixture : public testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 200);
        CUnitGroup group = LengthGroup();
        list.AddUnitGroup(group);
        group.SetName("Силы");
        list.AddUnitGroup(group);
        // The rows hold copies.
        group.SetCurrent(2);
        list.show();
        QApplication::processEvents();
    }
    // visualItemRect answers in viewport coordinates, so this point must be sent to
    // list.viewport() and not to the list.
    QPoint ArrowOf(int row) { return list.ArrowRect(list.visualItemRect(list.item(row))).center(); }
    TMeasureListBox list;
};

TEST_F(MeasureListBoxFixture, KeysStepTheUnitWithinItsRange)
{
    ASSERT_EQ(2, list.count());
    // SetUp switched its own group to unit 2 after adding it; 0 here shows that the row did not
    // follow.
    EXPECT_EQ(0, list.GetUnitGroup(1)->GetCurrent());
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(0, list.GetUnitGroup(0)->GetCurrent());
    // Two steps lead from 0 to 2; the other two presses must stay there and not wrap round to 0.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(2, list.GetUnitGroup(0)->GetCurrent());
    EXPECT_EQ(0, list.currentRow()) << "keys never move between rows";
    QTest::keyClick(&list, Qt::Key_PageUp);
    EXPECT_EQ(1, list.GetUnitGroup(0)->GetCurrent());
    EXPECT_EQ(nullptr, list.GetUnitGroup(2));
}

TEST_F(MeasureListBoxFixture, TheArrowOfTheSelectedRowDropsDownItsUnits)
{
    list.setCurrentRow(0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, ArrowOf(1));
    EXPECT_EQ(1, list.currentRow());
    EXPECT_TRUE(list.GetDropDown() == nullptr || !list.GetDropDown()->isVisible())
        << "a first click only selects the row";
    // Row 1 is selected by now, so a press alone opens the list. The release comes later, to check
    // that it clears the pressed arrow.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, ArrowOf(1));
    ASSERT_NE(nullptr, list.GetDropDown());
    EXPECT_TRUE(list.GetDropDown()->isVisible());
    ASSERT_EQ(3, list.GetDropDown()->count());
    EXPECT_EQ("см", FromQString(list.GetDropDown()->item(1)->text()));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, ArrowOf(1));
    EXPECT_FALSE(list.IsArrowPressed());

    TDropDownListBox* drop = list.GetDropDown();
    // Choosing an entry closes the list and writes its index to row 1; row 0 keeps its unit.
    QTest::mouseClick(drop->viewport(), Qt::LeftButton, {}, drop->visualItemRect(drop->item(2)).center());
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(2, list.GetUnitGroup(1)->GetCurrent());
    EXPECT_EQ(0, list.GetUnitGroup(0)->GetCurrent());
}

TEST(MeasureListBoxTest, AnEmptyListIgnoresKeys)
{
    TMeasureListBox list;
    list.show();
    QTest::keyClick(&list, Qt::Key_Down);
    // With no row there is no group to change: the call must return quietly and create no
    // drop-down.
    list.SetCurrentUnit(1);
    EXPECT_EQ(0, list.count());
    EXPECT_EQ(nullptr, list.GetDropDown());
}

} // namespace
