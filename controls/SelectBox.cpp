/*
 * Implements a self-painted selector whose box holds the entries, the selected index and the shown
 * text, while a pop-up list view reads the entries back from the box through a small model. Mouse,
 * wheel and key input ends in SetItemIndex, which stays silent; the callers then raise OnChange.
 * Opening goes through DropDown, and whichever way the list disappears, ListClosed does the final
 * work once, guarded by m_DroppedDown. Code that changes the entries must reset the model and
 * recompute the list's height.
 */
#include "SelectBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>

#include "QtText.h"

int TSelectListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Box.GetCount();
}

QVariant TSelectListModel::data(const QModelIndex& index, int role) const
{
    // An index outside the current entries yields an empty value instead of reaching OnData.
    if (!index.isValid() || index.row() >= m_Box.GetCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(m_Box.GetEntryText(index.row()));
    case Qt::ForegroundRole:
        if (m_Box.IsItemDisabled(index.row()))
            return QColor(0x80, 0x80, 0x80);
        return {};
    case Qt::SizeHintRole:
        // The width is left at 0 because ListWidth sizes the whole list; the height must match the
        // one UpdateListHeight counts with.
        return QSize(0, m_Box.GetEntryHeight());
    default:
        return {};
    }
}

TSelectList::TSelectList(TSelectBox& box) : QListView(&box), m_Box(box)
{
    // A pop-up: it takes the mouse and the keys while open, and a press
    // outside closes it, with or without a window manager.
    setWindowFlags(Qt::Popup);
    setFrameShape(QFrame::Box);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // Moves arrive without a pressed button, which lets the highlight follow the pointer.
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    hide();
}

int TSelectList::GetCount() const
{
    return m_Box.GetCount();
}

int TSelectList::PrevEnabled(int index) const
{
    // The clamp lets a caller pass the count itself, or more, to start at the last entry: with 5
    // entries, index 5 begins at 4.
    for (int i = std::min(index, GetCount()) - 1; i >= 0; --i)
        if (!m_Box.IsItemDisabled(i))
            return i;
    return -1;
}

int TSelectList::NextEnabled(int index) const
{
    // The mirror of PrevEnabled: -1, or less, starts the search at entry 0.
    for (int i = std::max(index, -1) + 1; i < GetCount(); ++i)
        if (!m_Box.IsItemDisabled(i))
            return i;
    return -1;
}

void TSelectList::SetItemIndex(int index)
{
    if (index < 0 || index >= GetCount())
        setCurrentIndex(QModelIndex());
    else
        setCurrentIndex(model()->index(index, 0));
}

void TSelectList::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(viewport()->mapFrom(this, event->position().toPoint()));
    if (hit.isValid())
        setCurrentIndex(hit);
}

void TSelectList::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point)) {
        // A press on the box closes the list and does not open it again.
        if (m_Box.rect().contains(m_Box.mapFromGlobal(event->globalPosition().toPoint())))
            setAttribute(Qt::WA_NoMouseReplay);
        // While open, the pop-up also receives presses outside its own rectangle; they close it
        // without a choice.
        m_Box.CloseUp(false);
        return;
    }
    const QPoint inViewport = viewport()->mapFrom(this, point);
    if (!viewport()->rect().contains(inViewport)) {
        // Border and scroll bar are the list's own.
        QListView::mousePressEvent(event);
        return;
    }
    const QModelIndex hit = indexAt(inViewport);
    if (hit.isValid())
        setCurrentIndex(hit);
    // Empty space below the entries closes without choosing. A disabled entry closes the list too,
    // but CloseUp refuses to take it.
    m_Box.CloseUp(hit.isValid());
}

void TSelectList::keyPressEvent(QKeyEvent* event)
{
    // Esc is handled here because HandleListKey has no case for it.
    if (event->key() == Qt::Key_Escape)
        m_Box.CloseUp(false);
    else
        m_Box.HandleListKey(event->key());
    event->accept();
}

void TSelectList::hideEvent(QHideEvent* event)
{
    QListView::hideEvent(event);
    // Closed by Qt too (a press elsewhere, the window deactivated).
    m_Box.ListClosed();
}

// The list is a child widget of the box, which therefore deletes it. The model refers back to the
// box and takes its row count from there.
TSelectBox::TSelectBox(QWidget* parent) : QWidget(parent), m_Model(*this), m_List(new TSelectList(*this))
{
    m_List->setModel(&m_Model);
    m_ArrowWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(100, 24);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    UpdateListHeight();
}

TSelectBox::~TSelectBox() = default;

int TSelectBox::GetCount() const
{
    return m_Virtual ? m_Count : static_cast<int>(m_Items.size());
}

// An index out of range gives an empty text, and so does a virtual list without an OnData handler.
std::string TSelectBox::GetEntryText(int index) const
{
    if (index < 0 || index >= GetCount())
        return std::string();
    if (!m_Virtual)
        return m_Items[static_cast<std::size_t>(index)];
    std::string data;
    if (OnData)
        OnData(*this, index, data);
    return data;
}

int TSelectBox::GetEntryHeight() const
{
    return fontMetrics().height() + 2;
}

// Stores the index, moves the list's highlight and takes over the entry's text without calling
// OnChange. A negative index clears the selection and the text.
void TSelectBox::SetItemIndex(int index)
{
    m_ItemIndex = index;
    m_List->SetItemIndex(index);
    m_Text = index < 0 ? std::string() : GetEntryText(index);
    // A virtual list's texts may have come with the selection.
    FitEntries();
    update();
}

void TSelectBox::SetFitEntries(bool value)
{
    // Switching on twice must not run the code below again: it would record the already widened
    // minimum as the least width, and the box could no longer shrink back.
    if (value == m_FitEntries)
        return;
    if (value)
        m_LeastWidth = minimumWidth();
    else
        setMinimumWidth(m_LeastWidth);
    m_FitEntries = value;
    FitEntries();
}

int TSelectBox::EntriesWidth() const
{
    const QFontMetrics metrics(font());
    // The shown text is measured too, since SetText can set one that is not among the entries.
    int widest = metrics.horizontalAdvance(ToQString(m_Text));
    // The limit bounds the work for long lists; with a virtual list each measured entry costs a
    // call of OnData.
    const int count = std::min(GetCount(), MeasuredEntries);
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(GetEntryText(i))));
    // The text starts 2 pixels in and ends a pixel before the arrow; a pixel to spare.
    return widest + m_ArrowWidth + 6;
}

void TSelectBox::FitEntries()
{
    if (!m_FitEntries)
        return;
    // The minimum also goes down again when the entries get shorter, but not below the width
    // recorded by SetFitEntries.
    const int width = std::max(m_LeastWidth, EntriesWidth());
    if (width != minimumWidth())
        setMinimumWidth(width);
}

void TSelectBox::SetCount(int count)
{
    m_Count = std::max(count, 0);
    // The model is reset before the selection is cleared, so that the view has dropped its old
    // rows by then.
    m_Model.Reset();
    if (m_Count == 0) {
        setEnabled(false);
        m_Focused = false;
    } else {
        setEnabled(true);
    }
    SetItemIndex(-1);
    UpdateListHeight();
}

void TSelectBox::SetDropDownCount(int count)
{
    m_DropDownCount = count;
    UpdateListHeight();
}

// Replaces the entries but leaves the selected index and the shown text alone; a caller that wants
// them to match the new entries calls SetItemIndex afterwards.
void TSelectBox::SetItems(std::vector<std::string> items)
{
    m_Items = std::move(items);
    m_Model.Reset();
    UpdateListHeight();
    FitEntries();
}

// Changes just the shown text; the selected index stays.
void TSelectBox::SetText(const std::string& text)
{
    m_Text = text;
    FitEntries();
    update();
}

void TSelectBox::SetVirtual(bool value)
{
    m_Virtual = value;
    m_Model.Reset();
    UpdateListHeight();
    FitEntries();
}

void TSelectBox::SetDisableItem(bool value)
{
    m_DisableItem = value;
    m_List->viewport()->update();
}

// Shows at most m_DropDownCount rows: 20 entries, a limit of 8 and an entry height of 17 give (17
// + 2) * 8 = 152 pixels. The width is settled later, in DropDown.
void TSelectBox::UpdateListHeight()
{
    const int rows = std::min(GetCount(), m_DropDownCount);
    m_List->resize(m_List->width(), (GetEntryHeight() + 2) * std::max(rows, 0));
}

// A box at 700 of height 24 with a list of 152 on a screen ending at 768 would reach 876, so the
// list opens at 700 - 152 = 548. A list that just touches the bottom stays below.
int TSelectBox::DropDownTop(int boxTop, int boxHeight, int listHeight, int screenBottom)
{
    const int below = boxTop + boxHeight;
    return below + listHeight > screenBottom ? boxTop - listHeight : below;
}

int TSelectBox::ListWidth(int room) const
{
    // As wide as the longest entry, never narrower than the box.
    const QFontMetrics metrics(font());
    int widest = 0;
    const int count = std::min(GetCount(), MeasuredEntries);
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(GetEntryText(i))));
    // Adds the frame on both sides and an average character's width of margin at either end.
    int wanted = widest + 2 * m_List->frameWidth() + 2 * metrics.averageCharWidth();
    if (GetCount() > m_DropDownCount)
        wanted += m_List->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    wanted = std::max(wanted, width());
    return room > 0 ? std::min(wanted, room) : wanted;
}

// OnDropDown runs first, so a handler can fill or change the entries before they are measured and
// shown.
void TSelectBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(*this);
    m_List->setPalette(palette());
    m_List->setFont(font());
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    const QScreen* where = screen();
    const QRect area = where != nullptr ? where->geometry() : QRect();
    m_List->resize(ListWidth(area.width()), m_List->height());
    // Set before the list is shown: ListClosed does nothing without this flag, and the box stops
    // painting its focus highlight.
    m_DroppedDown = true;
    // Undoes the setting that a press on the box may have left from the previous closing.
    m_List->setAttribute(Qt::WA_NoMouseReplay, false);
    m_List->show();
    // Placed once shown, at the size the shown list has.
    const int bottom = where != nullptr ? area.bottom() + 1 : corner.y() + height() + m_List->height();
    // A list that would pass the right edge moves left, but not beyond the screen's left edge.
    int left = corner.x();
    if (where != nullptr && left + m_List->width() > area.right() + 1)
        left = std::max(area.left(), area.right() + 1 - m_List->width());
    m_List->move(left, DropDownTop(corner.y(), height(), m_List->height(), bottom));
    // The pointer may have moved the highlight the last time without a choice; the list starts
    // again from the box's own entry.
    m_List->SetItemIndex(m_ItemIndex);
    // focusOutEvent recognises this reason and does not take the opening for a loss of focus.
    m_List->setFocus(Qt::PopupFocusReason);
    m_List->viewport()->update();
}

// Takes the highlighted entry if accept is set and the entry is enabled, then hides the list.
// OnChange is called even when the chosen entry was already selected, and at that moment the list
// is still visible.
void TSelectBox::CloseUp(bool accept)
{
    if (!m_List->isVisible())
        return;
    const int chosen = m_List->GetItemIndex();
    if (accept && chosen >= 0 && !IsItemDisabled(chosen)) {
        SetItemIndex(chosen);
        if (OnChange)
            OnChange(*this);
    }
    m_List->hide();
    // Hiding has normally run this already through hideEvent; the m_DroppedDown guard makes the
    // second call do nothing.
    ListClosed();
}

void TSelectBox::ListClosed()
{
    if (!m_DroppedDown)
        return;
    // Cleared before setFocus and the handler run, so a nested call returns at once and OnCloseUp
    // is not repeated.
    m_DroppedDown = false;
    setFocus();
    if (OnCloseUp)
        OnCloseUp(*this);
    update();
}

// Takes the index found by a search in the list, where -1 means no enabled entry and changes
// nothing. OnChange gets the list as its sender, which tells keys from mouse choices.
void TSelectBox::ChooseFromKey(int index)
{
    if (index < 0)
        return;
    // The open list follows even onto the box's own entry: the pointer may
    // have moved its highlight, which Enter would take.
    m_List->SetItemIndex(index);
    SetItemIndex(index);
    if (OnChange)
        OnChange(*m_List);
}

void TSelectBox::HandleListKey(int key)
{
    const int count = GetCount();
    // An open list moves on from its highlight, which the pointer may have changed; a closed one
    // from the box's selection.
    const int current = m_List->isVisible() ? m_List->GetItemIndex() : m_ItemIndex;
    const int rows = std::max(1, m_List->height() / GetEntryHeight());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Read before CloseUp. With an open list and an enabled entry, OnChange is called twice,
        // first by CloseUp with the box as sender and then here with the list.
        const bool selected = m_List->GetItemIndex() >= 0;
        CloseUp(selected);
        if (selected && OnChange)
            OnChange(*m_List);
        break;
    }
    case Qt::Key_PageUp:
        // From entry 10 with 8 rows the search starts at 3 and looks at 2 first, a full page up;
        // Page Down looks at 18 first in the same way.
        ChooseFromKey(m_List->PrevEnabled(std::max(0, current - rows + 1)));
        break;
    case Qt::Key_PageDown:
        ChooseFromKey(m_List->NextEnabled(std::min(count - 1, current + rows - 1)));
        break;
    case Qt::Key_End:
        ChooseFromKey(m_List->PrevEnabled(count));
        break;
    case Qt::Key_Home:
        ChooseFromKey(m_List->NextEnabled(-1));
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (current > 0)
            ChooseFromKey(m_List->PrevEnabled(current));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        // With nothing selected, current is -1 and the search finds the first enabled entry.
        if (current < count - 1)
            ChooseFromKey(m_List->NextEnabled(current));
        break;
    default:
        break;
    }
}

void TSelectBox::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    setFocus();
    // Makes the next paint draw the arrow pressed; paintEvent clears it afterwards.
    m_ArrowPressed = true;
    if (m_List->isVisible())
        CloseUp(false);
    else
        DropDown();
}

void TSelectBox::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    HandleListKey(event->key());
    // The base handler marks the key as ignored, so it is accepted last to keep it from going on
    // to the parent.
    event->accept();
}

void TSelectBox::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y();
    if (steps == 0)
        return;
    // One event moves by one enabled entry, whatever the size of its turn; turning up goes towards
    // the first. At either end the result is -1 and the selection stays.
    const int index = steps > 0 ? m_List->PrevEnabled(m_ItemIndex) : m_List->NextEnabled(m_ItemIndex);
    if (index >= 0 && index != m_ItemIndex) {
        SetItemIndex(index);
        if (OnChange)
            OnChange(*this);
    }
    event->accept();
}

void TSelectBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_Focused = true;
    update();
}

// When the focus goes elsewhere while the list is open and the list does not hold it, the
// highlighted entry is accepted.
void TSelectBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_Focused = false;
    // The list's own opening takes the focus for a while.
    if (event->reason() != Qt::PopupFocusReason && m_List->isVisible() && !m_List->hasFocus())
        CloseUp(true);
    update();
}

void TSelectBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
    if (event->type() == QEvent::FontChange)
        FitEntries();
}

void TSelectBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    // The area left of the arrow, inside a border of one pixel. While the list is open it is drawn
    // without the highlight, though the box may still count as focused.
    const QRect field(1, 1, width() - m_ArrowWidth - 2, height() - 2);
    QColor text = isEnabled() ? colours.color(QPalette::Text) : colours.color(QPalette::Disabled, QPalette::Text);
    if (m_Focused && !m_DroppedDown) {
        painter.fillRect(field, colours.color(QPalette::Highlight));
        text = colours.color(QPalette::HighlightedText);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = field;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
    painter.setPen(text);
    painter.drawText(field.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     ToQString(m_Text));
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(width() - m_ArrowWidth, 0, m_ArrowWidth, height());
    if (!isEnabled())
        arrow.state &= ~QStyle::State_Enabled;
    if (m_ArrowPressed)
        arrow.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    m_ArrowPressed = false;
}
