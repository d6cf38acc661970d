/*
 * Lays buttons out in a grid and lays them out again when the bar is resized or its layout is
 * asked to update. Arrange derives the column count from the bar's width and the widest button,
 * and the last count and cell width are kept to skip needless work.
 */
#include "WrappingBar.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>

TWrappingBar::TWrappingBar(QWidget* bar, std::vector<QToolButton*> buttons, QWidget* separator, int breakBefore)
    : QObject(bar), Bar(bar), Buttons(std::move(buttons)), Separator(separator),
      BreakBefore(separator != nullptr ? breakBefore : -1), Grid(new QGridLayout(bar))
{
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setSpacing(1);
    bar->installEventFilter(this);
    Arrange(bar->width());
}

bool TWrappingBar::eventFilter(QObject* watched, QEvent* event)
{
    // A caption or glyph that comes later changes the buttons' widths.
    if (watched == Bar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        Arrange(Bar->width());
    return false;
}

void TWrappingBar::Arrange(int width)
{
    int cell = 1;
    for (QToolButton* button : Buttons) {
        // Never squeezed below its caption by a short panel.
        button->setMinimumSize(button->sizeHint());
        cell = std::max(cell, button->sizeHint().width());
    }
    // One spacing is added to the width because n columns have only n - 1 gaps. At width 300, cell
    // 99 and spacing 1 this gives 301 / 100, so three columns.
    const int columns =
        std::clamp((width + Grid->spacing()) / (cell + Grid->spacing()), 1, static_cast<int>(Buttons.size()));
    if (columns == Columns && cell == Cell)
        return;
    Columns = columns;
    Cell = cell;
    for (QToolButton* button : Buttons)
        Grid->removeWidget(button);
    if (Separator != nullptr)
        Grid->removeWidget(Separator);
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (static_cast<int>(i) == BreakBefore) {
            // A full row has already moved the counter on; only a partly filled one needs this
            // step.
            if (column != 0)
                ++row;
            Grid->addWidget(Separator, row++, 0, 1, columns);
            column = 0;
        }
        Grid->addWidget(Buttons[i], row, column);
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    // Columns no longer used are reset to 0, or they would keep the minimum width of a wider
    // arrangement.
    for (int c = 0; c < static_cast<int>(Buttons.size()); ++c)
        Grid->setColumnMinimumWidth(c, c < columns ? cell : 0);
}
