// The multi-line list and combo boxes: row shading, wrapping, fitting the
// owner and the drop-down that shows every row.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "MlnListBox.h"
#include "QtText.h"

namespace {

TEST(MlnListBoxTest, RowsAreShadedByBlocksAfterTheBaseRows)
{
    struct Case {
        int base, load;
        const char* shaded; // one character per row 0..10
    };
    // For base 2 and load 3, rows 0 and 1 stay plain, 2 to 4 are shaded, 5 to 7 plain and 8 to 10
    // shaded. With both at 0 the rows alternate, starting plain; with base 0 and load 2 the
    // shading starts at row 0.
    const Case cases[] = {
        {2, 3, "..###...###"},
        {0, 0, ".#.#.#.#.#."},
        // No block size: nothing after the base rows is shaded, nothing divides by 0.
        {2, 0, "..........."},
        {0, 2, "##..##..##."},
    };
    for (const Case& c : cases)
        for (int row = 0; row < 11; ++row)
            EXPECT_EQ(c.shaded[row] == '#', TMlnListBox::IsShadedRow(row, c.base, c.load))
                << "base " << c.base << " load " << c.load << " row " << row;
    // The 25 is a percentage taken off each channel: 200 becomes 150, 100 becomes 75, and 0 stays.
    EXPECT_EQ(QColor(150, 75, 0), DarkenColor(QColor(200, 100, 0), 25));
}

TEST(MlnListBoxTest, AShadedRowIsDrawnDarker)
{
    TMlnListBox list;
    list.resize(200, 200);
    for (const char* text : {"a", "b", "c"})
        list.addItem(ToQString(text));
    list.SetTwoColor(true);
    list.show();
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QColor base = list.palette().color(QPalette::Base);
    // Samples near the right edge, clear of the one-letter text, so that the pixel shows the
    // background.
    const auto colourOfRow = [&](int row) {
        const QRect rect = list.visualItemRect(list.item(row));
        return image.pixelColor(rect.right() - 10, rect.center().y());
    };
    EXPECT_EQ(base, colourOfRow(0));
    EXPECT_EQ(DarkenColor(base, 25), colourOfRow(1));
    EXPECT_EQ(base, colourOfRow(2));
}

TEST(MlnListBoxTest, LongRowsWrapUnlessMultiLineIsOff)
{
    TMlnListBox list;
    list.resize(120, 300);
    list.addItem(ToQString("слово слово слово слово слово слово слово слово"));
    list.addItem(ToQString("x"));
    list.show();
    QApplication::processEvents();
    const int oneLine = list.MeasureItem(1);
    EXPECT_GT(list.MeasureItem(0), 2 * oneLine - 6);
    EXPECT_EQ(list.MeasureItem(0) + list.MeasureItem(1), list.TotalHeight(false));
    // With a base count of 1, TotalHeight(true) takes in row 0 alone, whereas TotalHeight(false)
    // above added up both rows.
    list.SetBaseCount(1);
    EXPECT_EQ(list.MeasureItem(0), list.TotalHeight(true));
    list.SetMultiLine(false);
    EXPECT_EQ(oneLine, list.MeasureItem(0));
    // Widening the list re-flows the wrapped rows.
    list.SetMultiLine(true);
    // At 2000 pixels the eight words need fewer lines than at 120, so the row must then measure
    // lower than this.
    const int narrow = list.MeasureItem(0);
    list.resize(2000, 300);
    QApplication::processEvents();
    EXPECT_LT(list.MeasureItem(0), narrow);
}

TEST(MlnListBoxTest, AListLongerThanTheMainFormMakesItsFormTenPixelsLower)
{
    QWidget main;
    main.resize(400, 300);
    // A window of its own, yet a child of main, whose height of 300 sets the limit: 300 - 10 =
    // 290.
    QWidget form(&main, Qt::Window);
    form.resize(200, 100);
    auto* list = new TMlnListBox(&form);
    list->setGeometry(0, 0, 200, 80);
    for (int i = 0; i < 60; ++i)
        list->addItem(ToQString("строка"));
    list->setCurrentRow(5);
    form.show();
    QApplication::processEvents();
    // Sixty rows need more than the main form's height, so the form grows from 100 to 290, and the
    // selected row survives the fitting.
    list->FitOwner(false, true);
    EXPECT_EQ(290, form.height());
    EXPECT_EQ(5, list->currentRow());

    // A short list that has room keeps the form's height.
    while (list->count() > 1)
        delete list->takeItem(list->count() - 1);
    list->FitOwner(false, true);
    EXPECT_EQ(290, form.height());
}

TEST(MlnComboBoxTest, TheDropDownShowsAllTwentyRows)
{
    TMlnComboBox box;
    box.resize(150, 25);
    // QComboBox shows ten rows by default, so twenty tell whether the box raises that limit.
    for (int i = 0; i < 20; ++i)
        box.addItem(ToQString("элемент ") + QString::number(i));
    box.show();
    box.showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = box.view();
    int total = 0;
    for (int i = 0; i < 20; ++i)
        total += view->sizeHintForRow(i);
    // Compared with the viewport, which leaves out the frame: if all row heights fit in it, no row
    // needs scrolling.
    EXPECT_GE(view->viewport()->height(), total);
    EXPECT_EQ(box.MeasureItem(0), view->sizeHintForRow(0));
    box.hidePopup();
}

} // namespace
