/*
 * Keeps each colour in its list item's data, under a role of its own, and has a delegate paint it
 * as a swatch beside the item's text. The delegate asks the list for RowHeight both when it
 * reports a row's size and when it paints, so the two agree. A double click passes the stored
 * colour through the colour dialog and puts the answer back under the same role.
 */
#include "MyColorBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ControlDialogs.h"
#include "QtText.h"

namespace {

const int kColorRole = Qt::UserRole + 1;

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromColorRef(uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The row: a swatch two rows' heights wide, the name after it, a silver frame
// raised by a pixel so that neighbouring rows share a line.
class TColorRowDelegate : public QStyledItemDelegate {
public:
    explicit TColorRowDelegate(TMyColorBox* box) : QStyledItemDelegate(box), m_Box(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_Box->RowHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect row = option.rect;
        const int h = m_Box->RowHeight();
        const QRect name(row.left() + 2 * h, row.top(), row.width() - 2 * h, h);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(row, option.palette.base());
        if (selected)
            painter->fillRect(name, option.palette.highlight());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->setClipRect(name);
        painter->drawText(name.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->setClipping(false);
        const QRect swatch = QRect(row.left(), row.top(), 2 * h, h).adjusted(2, 2, -2, -2);
        painter->fillRect(swatch, FromColorRef(index.data(kColorRole).toUInt()));
        painter->setPen(QColor(192, 192, 192));
        painter->setBrush(Qt::NoBrush);
        // A row at y 20 and 20 high is framed from 19 to 39, and the next row's frame starts at
        // that same 39.
        painter->drawRect(row.adjusted(0, -1, -1, -1));
        painter->restore();
    }

private:
    TMyColorBox* m_Box;
};

} // namespace

TMyColorBox::TMyColorBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TColorRowDelegate(this));
    setUniformItemSizes(true);
}

void TMyColorBox::AddColor(uint32_t color, const std::string& name)
{
    auto* item = new QListWidgetItem(ToQString(name), this);
    item->setData(kColorRole, color);
}

uint32_t TMyColorBox::GetColor(int index) const
{
    const QListWidgetItem* row = item(index);
    // A missing row gives 0, which is also the value of black.
    return row ? row->data(kColorRole).toUInt() : 0;
}

int TMyColorBox::RowHeight() const
{
    return fontMetrics().boundingRect(ToQString("Аур")).height() + 4;
}

void TMyColorBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidgetItem* row = itemAt(event->position().toPoint());
    // A double click below the last row has no colour to edit.
    if (!row)
        return;
    uint32_t color = row->data(kColorRole).toUInt();
    // A false answer leaves the stored colour alone.
    if (GetControlDialogs().ExecuteColorDialog(this, color)) {
        row->setData(kColorRole, color);
        viewport()->update();
    }
}
