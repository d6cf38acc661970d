/*
 * Puts the owner's callbacks between the user's input and three Qt widgets. In the list box a
 * mouse press asks OnChange before the selection moves, while a key is handled first and taken
 * back if refused. The panel hands its painting to OnPaint, and the track bar turns a press into a
 * value and then reports it through OnTracking.
 */
#include "MyListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TMyListBox::TMyListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TMyListBox::SetItemIndex(int index)
{
    if (index != currentRow() && OnChange) {
        bool change = true;
        OnChange(change, currentRow(), index);
    }
    setCurrentRow(index);
}

template <class Handle>
void TMyListBox::VetoAfter(Handle handle)
{
    const int before = currentRow();
    handle();
    const int after = currentRow();
    if (!OnChange)
        return;
    bool change = true;
    OnChange(change, before, after);
    if (!change && after != before)
        setCurrentRow(before);
}

void TMyListBox::keyPressEvent(QKeyEvent* event)
{
    VetoAfter([&] { QListWidget::keyPressEvent(event); });
}

void TMyListBox::keyReleaseEvent(QKeyEvent* event)
{
    VetoAfter([&] { QListWidget::keyReleaseEvent(event); });
}

void TMyListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnChange) {
        const QModelIndex hit = indexAt(event->position().toPoint());
        if (hit.isValid() && hit.row() != currentRow()) {
            bool change = true;
            OnChange(change, currentRow(), hit.row());
            if (!change) {
                // The base class doesn't get a refused press, so the current row stays where it
                // is.
                event->accept();
                return;
            }
        }
    }
    QListWidget::mousePressEvent(event);
}

TMyPanel::TMyPanel(QWidget* parent) : QWidget(parent)
{
    // Nothing of its own: what lies behind shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TMyPanel::paintEvent(QPaintEvent*)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(*this, painter);
}

TMyTrackBar::TMyTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

int TMyTrackBar::PositionAt(int x) const
{
    // Keeps the division below from a width of 0.
    if (width() <= 0)
        return minimum();
    // With a range of 10 to 110 and a width of 200, x 51 gives 10 + round(25.5) = 36.
    const double span = static_cast<double>(maximum() - minimum());
    return minimum() + static_cast<int>(std::lround(span * x / width()));
}

void TMyTrackBar::mousePressEvent(QMouseEvent* event)
{
    if (!TrackByClick || event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    setValue(PositionAt(event->position().toPoint().x()));
    // Called after setValue, so the owner reads the new position.
    if (OnTracking)
        OnTracking(*this);
}
