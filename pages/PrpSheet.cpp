/*
 * Shows one of several pages at a time under a combo box whose entries follow the order of the
 * page vector. Code that changes the entries blocks the combo box's signals, so PagesListChange
 * runs for a choice made in the list and passes the page to ShowPage. Adding a page does not show
 * it; the caller has to call ShowPage for that. An entry is matched to its page by position alone,
 * so both sequences must be changed together.
 */
#include "PrpSheet.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "QtText.h"

TPrpSheet::TPrpSheet(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("PrpSheet"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    PagesList = new QComboBox(this);
    PagesList->setObjectName(QStringLiteral("PagesList"));
    PagesList->setEditable(false);
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(15);
    PagesList->setFont(font);
    PagesList->move(3, 3);
    connect(PagesList, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { PagesListChange(); });
}

TPrpSheet::~TPrpSheet()
{
    // The pages belong to whoever built them: the toolkit must not free
    // those the sheet showed as its children.
    for (QWidget* page : Pages)
        if (page->parentWidget() == this)
            page->setParent(nullptr);
}

std::string TPrpSheet::CaptionOf(const QWidget* page)
{
    return FromQString(page->windowTitle());
}

int TPrpSheet::IndexOf(const QWidget* page) const
{
    const auto it = std::find(Pages.begin(), Pages.end(), page);
    return it == Pages.end() ? -1 : static_cast<int>(it - Pages.begin());
}

void TPrpSheet::ReplaceEntry(int index, const QWidget* page)
{
    const QSignalBlocker blocker(PagesList);
    // Removing an entry can move the combo box's selection to a neighbour, so the position is
    // noted first and put back after the insert.
    const int selected = PagesList->currentIndex();
    PagesList->removeItem(index);
    PagesList->insertItem(index, ToQString(CaptionOf(page)));
    PagesList->setCurrentIndex(selected);
}

void TPrpSheet::AddPage(QWidget* page)
{
    if (page == nullptr)
        return;
    if (const int index = IndexOf(page); index >= 0) {
        ReplaceEntry(index, page);
        return;
    }
    const QSignalBlocker blocker(PagesList);
    // ClosePages leaves one line in the list that stands for no page. It has to go before the
    // first real entry, or the entry numbers would run one ahead of Pages.
    if (Pages.empty())
        PagesList->clear();
    Pages.push_back(page);
    PagesList->addItem(ToQString(CaptionOf(page)));
    PagesList->setVisible(true);
    PagesList->setEnabled(true);
}

void TPrpSheet::AddPageFirst(QWidget* page)
{
    if (page == nullptr)
        return;
    if (const int index = IndexOf(page); index >= 0) {
        ReplaceEntry(index, page);
        return;
    }
    const QSignalBlocker blocker(PagesList);
    Pages.insert(Pages.begin(), page);
    PagesList->insertItem(0, ToQString(CaptionOf(page)));
    PagesList->setVisible(true);
    PagesList->setEnabled(true);
}

void TPrpSheet::RemovePage(QWidget* page)
{
    const int index = IndexOf(page);
    if (index < 0)
        return;
    Pages.erase(Pages.begin() + index);
    // Cleared before the page is destroyed, so that a later resize or ShowPage does not touch a
    // freed widget.
    if (CurrentPage == page)
        CurrentPage = nullptr;
    {
        const QSignalBlocker blocker(PagesList);
        PagesList->removeItem(index);
    }
    delete page;
    if (Pages.empty()) {
        CurrentPage = nullptr;
        PagesList->setVisible(false);
        PagesList->setEnabled(false);
    }
}

void TPrpSheet::HidePages()
{
    {
        const QSignalBlocker blocker(PagesList);
        PagesList->clear();
    }
    PagesList->setVisible(false);
    PagesList->setEnabled(false);
    for (QWidget* page : Pages)
        page->hide();
    Pages.clear();
    CurrentPage = nullptr;
}

void TPrpSheet::ClosePages()
{
    {
        const QSignalBlocker blocker(PagesList);
        PagesList->clear();
        PagesList->addItem(ToQString("Элементы не выбраны"));
        PagesList->setCurrentIndex(0);
    }
    PagesList->setEnabled(false);
    // The pages move to a local vector and the members are emptied before the first close, so code
    // run by a close event finds a sheet without pages. The explicit clear is needed because a
    // moved-from vector has no guaranteed content.
    const std::vector<QWidget*> pages = std::move(Pages);
    Pages.clear();
    CurrentPage = nullptr;
    for (QWidget* page : pages) {
        page->close();
        delete page;
    }
}

void TPrpSheet::PlacePage(QWidget* page)
{
    const int list = PagesList->height();
    const QRect area = rect();
    // In a sheet of 400 by 300 with a list 24 high, the page starts at (2, 30) and measures 396 by
    // 268. It ends at 298, which leaves 2 pixels at the bottom.
    page->setGeometry(area.left() + 2, area.top() + list + 6, area.width() - 4, area.height() - list - 8);
}

void TPrpSheet::ShowPage(QWidget* page)
{
    if (page == CurrentPage || Pages.empty())
        return;
    int index = IndexOf(page);
    if (index < 0) {
        index = 0;
        page = Pages.front();
        // The fallback to the first page may land on the page already shown, which the test at the
        // top could not catch.
        if (page == CurrentPage)
            return;
    }
    {
        const QSignalBlocker blocker(PagesList);
        PagesList->setCurrentIndex(index);
    }
    // Changing the parent hides the widget and makes it a child instead of a window, so the
    // geometry is set afterwards and show is called explicitly.
    page->setParent(this);
    PlacePage(page);
    if (CurrentPage != nullptr)
        CurrentPage->hide();
    CurrentPage = page;
    page->show();
}

void TPrpSheet::PagesListChange()
{
    const int index = PagesList->currentIndex();
    // The bounds check covers an index of -1 and the line left by ClosePages, which has index 0
    // while Pages is empty.
    QWidget* page = index >= 0 && index < static_cast<int>(Pages.size()) ? Pages[static_cast<std::size_t>(index)] : nullptr;
    if (page != nullptr && page != CurrentPage)
        ShowPage(page);
}

void TPrpSheet::RefreshCaptions()
{
    const QSignalBlocker blocker(PagesList);
    const int selected = PagesList->currentIndex();
    PagesList->setUpdatesEnabled(false);
    // Captions are read again from the window titles, and the loop stops at the shorter of the two
    // sequences.
    for (int i = 0; i < static_cast<int>(Pages.size()) && i < PagesList->count(); ++i)
        PagesList->setItemText(i, ToQString(CaptionOf(Pages[static_cast<std::size_t>(i)])));
    PagesList->setUpdatesEnabled(true);
    PagesList->setCurrentIndex(selected);
}

// Compares with the page's present window title, not with the list text, so a renamed page is
// found before RefreshCaptions has run. Among equal captions the first one wins.
QWidget* TPrpSheet::FindPage(const std::string& caption) const
{
    for (QWidget* page : Pages)
        if (CaptionOf(page) == caption)
            return page;
    return nullptr;
}

void TPrpSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list sits 3 pixels from the left, so taking 6 off the width leaves the same margin on
    // the right. It is resized before the page because PlacePage reads its height.
    PagesList->resize(width() - 6, PagesList->sizeHint().height());
    if (CurrentPage != nullptr)
        PlacePage(CurrentPage);
}
