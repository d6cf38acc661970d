// The page switcher: entries follow the pages, one page shows at a time,
// and removing or closing pages leaves the list as the sheet says.
#include "PrpSheet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>

#include "PrpPage.h"
#include "QtText.h"

namespace {

TEST(PrpSheetTest, PagesAreListedOnceAndShownOneAtATime)
{
    TPrpSheet sheet;
    sheet.resize(300, 400);
    sheet.show();
    auto* first = new TPrpPage(nullptr, "Первая");
    auto* second = new TPrpPage(nullptr, "Вторая");
    sheet.AddPage(first);
    sheet.AddPage(second);
    // Only the caption changes. The page is still found by the name it was created with.
    first->SetCaption("Первая страница");
    sheet.AddPage(first); // refreshed in place, not added twice
    ASSERT_EQ(2, sheet.PagesList->count());
    EXPECT_EQ(ToQString("Первая страница"), sheet.PagesList->itemText(0));
    EXPECT_EQ(second, sheet.FindPage("Вторая"));
    EXPECT_EQ(nullptr, sheet.FindPage("Третья"));

    sheet.ShowPage(second);
    EXPECT_EQ(second, sheet.GetCurrentPage());
    EXPECT_EQ(1, sheet.PagesList->currentIndex());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(&sheet, second->parentWidget());
    // The page sits 2 pixels from the left edge and 6 below the height of the list.
    EXPECT_EQ(2, second->x());
    EXPECT_EQ(sheet.PagesList->height() + 6, second->y());

    // A page the sheet does not hold shows the first one.
    TPrpPage stranger(nullptr, "Чужая");
    // The stranger was never added and lives on the stack, so the sheet must not take it over.
    sheet.ShowPage(&stranger);
    EXPECT_EQ(first, sheet.GetCurrentPage());
    EXPECT_FALSE(second->isVisible());

    // Choosing in the list shows that page.
    sheet.PagesList->setCurrentIndex(1);
    EXPECT_EQ(second, sheet.GetCurrentPage());

    auto* front = new TPrpPage(nullptr, "Начало");
    // Inserting at the front moves the others up by one: the second page goes from index 1 to 2,
    // and the selection has to move with it.
    sheet.AddPageFirst(front);
    EXPECT_EQ(ToQString("Начало"), sheet.PagesList->itemText(0));
    second->SetCaption("Вторая (2)");
    sheet.RefreshCaptions();
    EXPECT_EQ(ToQString("Вторая (2)"), sheet.PagesList->itemText(2));
    EXPECT_EQ(2, sheet.PagesList->currentIndex()) << "the selection stays";
    sheet.ClosePages();
}

TEST(PrpSheetTest, RemovingTheLastPageHidesTheListAndClosingSaysNothingIsSelected)
{
    TPrpSheet sheet;
    sheet.show();
    // A QPointer turns null when its object is destroyed, which lets the test observe deletion
    // without touching freed memory.
    QPointer<TPrpPage> page = new TPrpPage(nullptr, "Одна");
    sheet.AddPage(page);
    sheet.ShowPage(page);
    sheet.RemovePage(page);
    EXPECT_TRUE(page.isNull()) << "the removed page is destroyed";
    EXPECT_EQ(nullptr, sheet.GetCurrentPage());
    EXPECT_FALSE(sheet.PagesList->isVisible());
    EXPECT_FALSE(sheet.PagesList->isEnabled());
    // With an empty list the change handler has no page to show and must leave the current page
    // null.
    sheet.PagesListChange();
    EXPECT_EQ(nullptr, sheet.GetCurrentPage());

    QPointer<TPrpPage> kept = new TPrpPage(nullptr, "Живая");
    sheet.AddPage(kept);
    // Hiding takes the pages out of the sheet without deleting them; closing, below, deletes them.
    sheet.HidePages();
    ASSERT_FALSE(kept.isNull()) << "hidden pages stay alive";
    EXPECT_EQ(0, sheet.GetPageCount());
    QPointer<TPrpPage> closed = kept.data();
    sheet.AddPage(closed);
    sheet.ClosePages();
    EXPECT_TRUE(closed.isNull());
    // The list is not left empty: one disabled entry says that nothing is selected.
    ASSERT_EQ(1, sheet.PagesList->count());
    EXPECT_EQ(ToQString("Элементы не выбраны"), sheet.PagesList->itemText(0));
    EXPECT_FALSE(sheet.PagesList->isEnabled());
}

} // namespace
