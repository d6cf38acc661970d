/*
 * Shows quantities with their units and lets the user change the unit. The list box owns one
 * CUnitGroup copy per added row, and the delegate paints from these copies, looked up by row
 * number. A press on the arrow of the row that is already current fills and shows the pop-up; a
 * choice there comes back through SetCurrentUnit, which stores the index in the group and
 * repaints. The arrow and page keys step the same group without the pop-up.
 */
#include "MeasureListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include "QtText.h"

std::string FitTextWithEllipsis(const std::string& text, int width, int margin,
                                const std::function<int(const std::string&)>& measure)
{
    if (text.empty() || measure(text) + margin <= width)
        return text;
    const int dots = measure("...");
    std::size_t length = text.size() - 1;
    // Drops one character at a time until the rest, the dots and the margin fit. With characters
    // 10 wide, dots 9, margin 2 and width 50, three characters remain: 30 + 9 + 2 is 41, while
    // four would need 51. The loop stops at one character even if that is still too wide.
    while (length > 1 && measure(text.substr(0, length)) + dots + margin > width)
        --length;
    return text.substr(0, length) + "...";
}

// Paints a row from its unit group, since the list items carry no text of their own. As a friend
// of the list box it also reads DropDown and Pressed, so a change to either needs a viewport
// update to become visible.
class TMeasureDelegate : public QStyledItemDelegate {
public:
    explicit TMeasureDelegate(TMeasureListBox* list) : QStyledItemDelegate(list), List(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), List->RowHeight());
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CUnitGroup* group = List->GetUnitGroup(index.row());
        if (group == nullptr)
            return;
        const QPalette& palette = List->palette();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const bool dropped = List->DropDown != nullptr && List->DropDown->isVisible();
        const QColor back = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
        const QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        const QRect left = List->LeftCell(option.rect);
        const QRect right = List->RightCell(option.rect);
        painter->save();
        painter->setPen(QColor(160, 160, 160));
        painter->setBrush(back);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence the -1 on the right and bottom.
        painter->drawRect(left.adjusted(0, 0, -1, -1));
        // While the pop-up is open, the unit cell of the selected row takes the normal colours and
        // only the quantity cell stays highlighted.
        if (dropped && selected)
            painter->setBrush(palette.color(QPalette::Base));
        painter->drawRect(right.adjusted(0, 0, -1, -1));
        const auto measure = [painter](const std::string& s) {
            return painter->fontMetrics().horizontalAdvance(ToQString(s));
        };
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        painter->setPen(text);
        // The text starts 2 pixels inside the cell, and the same 2 goes to the fitting as margin.
        painter->drawText(left.adjusted(2, 0, 0, 0), flags,
                          ToQString(FitTextWithEllipsis(group->GetName(), left.width(), 2, measure)));
        painter->setPen(dropped && selected ? palette.color(QPalette::Text) : text);
        painter->drawText(right.adjusted(2, 0, 0, 0), flags,
                          ToQString(FitTextWithEllipsis(group->GetCurrentName(), right.width(), 2, measure)));
        if (selected) {
            QStyleOption arrow;
            // A pressed arrow is drawn one pixel lower and further right.
            arrow.rect = List->ArrowRect(option.rect).translated(List->Pressed ? QPoint(1, 1) : QPoint());
            arrow.palette = palette;
            List->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, List);
            if ((option.state & QStyle::State_HasFocus) != 0 && !dropped) {
                QStyleOptionFocusRect focus;
                // The focus frame stops a row height short of the right edge, leaving out the
                // arrow square.
                focus.rect = right.adjusted(0, 0, -List->RowHeight(), 0);
                focus.palette = palette;
                List->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, List);
            }
        }
        painter->restore();
    }

private:
    TMeasureListBox* List;
};

TDropDownListBox::TDropDownListBox(TMeasureListBox* owner)
    : QListWidget(owner), Owner(owner)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    // Without tracking, move events would arrive only with a button held, and the highlight could
    // not follow the pointer.
    setMouseTracking(true);
    hide();
}

// A position on no row leaves the current row as the choice. With no current row the index is -1,
// which SetCurrentUnit does not store.
void TDropDownListBox::Choose(const QPoint& position)
{
    if (QListWidgetItem* row = itemAt(position))
        setCurrentItem(row);
    Owner->SetCurrentUnit(currentRow());
    hide();
}

void TDropDownListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    // A press outside the pop-up closes it without a choice.
    if (!rect().contains(event->position().toPoint())) {
        hide();
        return;
    }
    Choose(event->position().toPoint());
}

void TDropDownListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press inside has already chosen and hidden the pop-up, so the visibility test keeps its
    // release from choosing again. A release that ends a drag from elsewhere still chooses.
    if (event->button() == Qt::LeftButton && isVisible() && rect().contains(event->position().toPoint()))
        Choose(event->position().toPoint());
    else
        QListWidget::mouseReleaseEvent(event);
}

void TDropDownListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (QListWidgetItem* row = itemAt(event->position().toPoint()))
        setCurrentItem(row);
}

void TDropDownListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    hide();
}

TMeasureListBox::TMeasureListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TMeasureDelegate(this));
    setMouseTracking(true);
}

TMeasureListBox::~TMeasureListBox() = default;

// Groups and rows must grow together, because row i is shown and changed through Groups[i];
// adding, removing or reordering rows by other means would break the pairing. The group goes in
// before its row, so that anything the insertion triggers can already find it.
void TMeasureListBox::AddUnitGroup(const CUnitGroup& group)
{
    auto copy = std::make_unique<CUnitGroup>();
    copy->Assign(group);
    Groups.push_back(std::move(copy));
    addItem(QString());
}

CUnitGroup* TMeasureListBox::GetUnitGroup(int index) const
{
    // currentRow() is -1 when nothing is current, so callers pass it in unchecked and test for
    // null.
    if (index < 0 || index >= static_cast<int>(Groups.size()))
        return nullptr;
    return Groups[static_cast<std::size_t>(index)].get();
}

int TMeasureListBox::RowHeight() const
{
    return fontMetrics().boundingRect(ToQString("Аур")).height() + 4;
}

QRect TMeasureListBox::LeftCell(const QRect& row) const
{
    const int split = static_cast<int>(row.width() * 0.75);
    return QRect(row.left(), row.top(), split, row.height());
}

QRect TMeasureListBox::RightCell(const QRect& row) const
{
    const int split = static_cast<int>(row.width() * 0.75);
    // The cells share one pixel column so that their borders fall on one line: in a row 200 wide
    // starting at 0, the left cell covers 0 to 149 and the right one starts at 149.
    return QRect(QPoint(row.left() + split - 1, row.top()), row.bottomRight());
}

QRect TMeasureListBox::ArrowRect(const QRect& row) const
{
    const int side = row.height();
    // For a row 200 wide and 20 high starting at 0, the square covers 180 to 199 and, shrunk by
    // one on each side, 181 to 198.
    return QRect(row.right() - side + 1, row.top(), side, side).adjusted(1, 1, -1, -1);
}

void TMeasureListBox::SetPressed(bool value)
{
    // Mouse moves call this repeatedly, so an unchanged state must not cause a repaint.
    if (Pressed == value)
        return;
    Pressed = value;
    viewport()->update();
}

void TMeasureListBox::SetCurrentUnit(int index)
{
    if (index != -1)
        if (CUnitGroup* group = GetUnitGroup(currentRow())) {
            group->SetCurrent(index);
            viewport()->update();
        }
    setFocus();
}

void TMeasureListBox::ShowDropDown()
{
    const CUnitGroup* group = GetUnitGroup(currentRow());
    if (group == nullptr)
        return;
    // The list box is the parent, so Qt deletes the pop-up with it.
    if (DropDown == nullptr)
        DropDown = new TDropDownListBox(this);
    // Filled anew at each opening, since another row may be current or the units may differ.
    DropDown->clear();
    for (int i = 0; i < group->GetCount(); ++i)
        DropDown->addItem(ToQString(group->GetUnitName(i)));
    const QRect row = visualItemRect(currentItem());
    const QRect right = RightCell(row);
    // The pop-up is a window of its own and needs screen coordinates; its left edge lines up with
    // the unit cell.
    const QPoint corner = viewport()->mapToGlobal(QPoint(right.left(), row.bottom() + 1));
    DropDown->setGeometry(corner.x(), corner.y(), right.width(), group->GetCount() * RowHeight() + 2);
    DropDown->setCurrentRow(group->GetCurrent());
    DropDown->show();
    // The current row looks different while the pop-up is visible, so it is repainted after
    // show().
    viewport()->update();
}

void TMeasureListBox::mousePressEvent(QMouseEvent* event)
{
    // Read before the base handler, which may move the selection. The first press on a row
    // therefore only selects it, and the arrow reacts from the next press on.
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    QListWidgetItem* row = itemAt(event->position().toPoint());
    if (row == nullptr || this->row(row) != before)
        return;
    if (ArrowRect(visualItemRect(row)).contains(event->position().toPoint())) {
        SetPressed(true);
        ShowDropDown();
    }
}

void TMeasureListBox::mouseMoveEvent(QMouseEvent* event)
{
    // With the button held and the pop-up open, the arrow looks pressed only while the pointer is
    // over it. The base handler is not called, so such a drag does not move the selection.
    if ((event->buttons() & Qt::LeftButton) != 0 && DropDown != nullptr && DropDown->isVisible()) {
        QListWidgetItem* row = currentItem();
        SetPressed(row != nullptr && ArrowRect(visualItemRect(row)).contains(event->position().toPoint()));
    }
}

void TMeasureListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        SetPressed(false);
}

void TMeasureListBox::leaveEvent(QEvent* event)
{
    QListWidget::leaveEvent(event);
    SetPressed(false);
}

void TMeasureListBox::keyPressEvent(QKeyEvent* event)
{
    // The keyboard never moves the selection between rows: it steps the unit.
    if (DropDown != nullptr && DropDown->isVisible()) {
        QApplication::sendEvent(DropDown, event);
        return;
    }
    CUnitGroup* group = GetUnitGroup(currentRow());
    if (group == nullptr)
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // Stepping stops at both ends without wrapping: with three units, index 0 stays on Up and
        // index 2 stays on Down.
        if (group->GetCurrent() > 0)
            group->SetCurrent(group->GetCurrent() - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (group->GetCurrent() < group->GetCount() - 1)
            group->SetCurrent(group->GetCurrent() + 1);
        break;
    default:
        return;
    }
    viewport()->update();
}
