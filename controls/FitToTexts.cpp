/*
 * Measures the items of a list and sets its minimum size from the widest text and the tallest
 * line, limited by the screen. It reads the items present at the time of the call, so later
 * changes to them need another call.
 */
#include "FitToTexts.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

void FitListToTexts(QListWidget* list, int visibleLines)
{
    if (list == nullptr)
        return;
    QStyle* style = list->style();
    // The item view's own padding around a line's text, and the icon beside it.
    const int pad = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    int widest = 0;
    int lineHeight = list->fontMetrics().height() + 2;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        // Icon and check box take room beside the text, so each adds its own width and padding
        // only where the item has one.
        const int icon = item->icon().isNull() ? 0 : list->iconSize().width() + pad;
        const int check = (item->flags() & Qt::ItemIsUserCheckable) != 0
                              ? style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + pad
                              : 0;
        widest = std::max(widest, QFontMetrics(item->font()).horizontalAdvance(item->text()) + pad + icon + check);
        lineHeight = std::max(lineHeight, list->sizeHintForRow(i));
    }
    const int frame = 2 * list->frameWidth();
    const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    // An empty list still gets three lines, and 20 items with a limit of 12 get 12. The inner max
    // keeps the upper bound from falling below 3, which std::clamp does not allow.
    const int lines = std::clamp(list->count(), 3, std::max(3, visibleLines));
    // Used only when no screen can be found.
    QSize room(1600, 1000);
    if (const QScreen* screen = list->screen() ? list->screen() : QGuiApplication::primaryScreen())
        room = screen->availableGeometry().size();
    // Beyond the screen the list scrolls, as it must; the dialog's frame and buttons need the rest.
    list->setMinimumWidth(std::min(widest + frame + bar, room.width() - 80));
    list->setMinimumHeight(std::min(lines * lineHeight + frame, room.height() / 2));
}
