/*
 * Draws a table in a list box by splitting each item's text at paint time, so the text is the one
 * record of a row's cells. The delegate takes the column widths and line height from the grid and
 * reports row heights by the grid's own RowHeight, which multiplies the lines found in the text by
 * the height of one line. CalcColWidth and CalcSize measure the same text, but the widths used for
 * painting are those given to SetColWidth.
 */
#include "MyGrid.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "GridText.h"
#include "QtText.h"

namespace {

// The cells of a row from its left edge, each its column's width wide; a
// cell's first line at (left + 1, top + 1), further lines indented by one
// more pixel, every line clipped to its cell, and a frame in BoundColor grown
// by a pixel right and down so that neighbours share their lines.
class TGridRowDelegate : public QStyledItemDelegate {
public:
    explicit TGridRowDelegate(TMyGrid* grid) : QStyledItemDelegate(grid), m_Grid(grid) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The hint's width comes from the measured contents, not from the widths that were set.
        return QSize(m_Grid->CalcSize().width(), m_Grid->RowHeight(index.row()));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QBrush background = selected ? option.palette.highlight() : option.palette.base();
        const QColor ink = selected ? option.palette.highlightedText().color() : option.palette.text().color();
        const std::vector<std::string> cells = SplitText(FromQString(index.data().toString()), '\n');
        const int h = m_Grid->LineHeight();
        const int ascent = painter->fontMetrics().ascent();
        painter->save();
        int left = option.rect.left();
        // Only the row's own cells are drawn; the rest of the row stays unpainted.
        for (int column = 0; column < m_Grid->ColCount() && column < static_cast<int>(cells.size()); ++column) {
            const QRect box(left, option.rect.top(), m_Grid->GetColWidth(column), option.rect.height());
            painter->fillRect(box, background);
            painter->setPen(ink);
            const std::vector<std::string> lines = SplitText(cells[column], '|');
            for (size_t k = 0; k < lines.size(); ++k) {
                const int top = box.top() + static_cast<int>(k) * h;
                // Clipped line by line, so that a long line can't run into the next column or a
                // tall font into the line below.
                painter->setClipRect(QRect(box.left(), top, box.width(), h));
                // drawText with a point takes the baseline, hence the ascent added to the line's
                // top.
                painter->drawText(QPoint(box.left() + (k == 0 ? 1 : 2), top + 1 + ascent), ToQString(lines[k]));
                painter->setClipping(false);
            }
            painter->setPen(m_Grid->BoundColor);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box); // one pixel past the right and bottom edges
            // The next cell's background covers the line shared with this one, and its own frame
            // then draws it again.
            left += box.width();
        }
        painter->restore();
    }

private:
    TMyGrid* m_Grid;
};

} // namespace

TMyGrid::TMyGrid(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TGridRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetColCount(2);
}

void TMyGrid::SetColCount(int count)
{
    // Added columns start 0 wide, columns that stay keep their widths, and a negative count gives
    // no columns.
    m_Widths.resize(static_cast<size_t>(std::max(count, 0)), 0);
}

void TMyGrid::AddRow(const std::string& text)
{
    addItem(ToQString(text));
}

void TMyGrid::SetColWidth(int column, int width)
{
    if (column >= 0 && column < ColCount())
        m_Widths[column] = width;
}

int TMyGrid::GetColWidth(int column) const
{
    return column >= 0 && column < ColCount() ? m_Widths[column] : 0;
}

int TMyGrid::LineHeight() const
{
    return ItemHeight > 0 ? ItemHeight : fontMetrics().height() + 2;
}

int TMyGrid::LinesInRow(int row) const
{
    if (row < 0 || row >= count())
        return 1;
    return LinesInRowText(FromQString(item(row)->text()));
}

int TMyGrid::RowHeight(int row) const
{
    return (row < 0 ? LineCount : LinesInRow(row)) * LineHeight();
}

std::string TMyGrid::GetCell(int row, int column) const
{
    if (row < 0 || row >= count())
        return {};
    std::string cell = FromQString(item(row)->text());
    SelectColumn(cell, column);
    return cell;
}

int TMyGrid::CalcColWidth(int column) const
{
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        const std::vector<std::string> cells = SplitText(FromQString(item(row)->text()), '\n');
        if (column < 0 || column >= static_cast<int>(cells.size()))
            continue;
        // The lines of a cell stand under each other, so the widest of them counts, not their sum;
        // the 4 is room at the sides.
        for (const std::string& line : SplitText(cells[column], '|'))
            widest = std::max(widest, fontMetrics().horizontalAdvance(ToQString(line)) + 4);
    }
    return widest;
}

QSize TMyGrid::CalcSize() const
{
    int width = 0;
    for (int column = 0; column < ColCount(); ++column)
        width += CalcColWidth(column);
    int height = 0;
    for (int row = 0; row < count(); ++row)
        height += RowHeight(row);
    return QSize(width, height);
}
