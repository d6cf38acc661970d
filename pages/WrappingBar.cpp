#include "WrappingBar.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>

TWrappingBar::TWrappingBar(QWidget* bar, std::vector<QToolButton*> buttons)
    : QObject(bar), Bar(bar), Buttons(std::move(buttons)), Grid(new QGridLayout(bar))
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
    const int columns =
        std::clamp((width + Grid->spacing()) / (cell + Grid->spacing()), 1, static_cast<int>(Buttons.size()));
    if (columns == Columns && cell == Cell)
        return;
    Columns = columns;
    Cell = cell;
    for (QToolButton* button : Buttons)
        Grid->removeWidget(button);
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        Grid->addWidget(Buttons[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    for (int c = 0; c < static_cast<int>(Buttons.size()); ++c)
        Grid->setColumnMinimumWidth(c, c < columns ? cell : 0);
}
