/*
 * Provides a list box and a combo box whose rows take their height from their text. The delegates
 * ask MeasureItem for the height and paint with the flags used for measuring, so wrapped text gets
 * the room it was measured for. Since wrapping depends on width, the list box lays its rows out
 * again after a resize or a change of MultiLine. FitOwner goes further and resizes the surrounding
 * window to suit the rows.
 */
#include "MlnListBox.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "Colors.h"
#include "MeasureListBox.h"
#include "QtText.h"

QColor DarkenColor(const QColor& color, int percent)
{
    // Packs red into the lowest byte for the overload that takes a number, then unpacks the result
    // the same way: red 200, green 100, blue 50 become 0x3264C8. The clamp keeps percent from
    // wrapping round in uint8_t.
    const uint32_t rgb = static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
                         static_cast<uint32_t>(color.blue()) << 16;
    const uint32_t dark = DarkenColor(rgb, static_cast<uint8_t>(std::clamp(percent, 0, 255)));
    return QColor(static_cast<int>(dark & 0xFF), static_cast<int>(dark >> 8 & 0xFF), static_cast<int>(dark >> 16 & 0xFF));
}

namespace {
// Measuring and painting must both use these flags, or the text would wrap differently from the
// height reserved for it.
int TextFlags(bool multiLine)
{
    return Qt::AlignLeft | Qt::AlignTop | (multiLine ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// Rows: filled, framed in the grey-text colour (the rectangle one pixel
// lower so that neighbours share a line) and the text 2 pixels inside.
class TMlnListDelegate : public QStyledItemDelegate {
public:
    explicit TMlnListDelegate(TMlnListBox* list) : QStyledItemDelegate(list), List(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(option.rect.width(), List->MeasureItem(index.row()));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = List->palette();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        QColor back = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
        // Selection takes precedence over shading.
        if (!selected && List->IsShaded(index.row()))
            back = DarkenColor(back, 25);
        const QRect rect = option.rect.adjusted(0, 0, 0, 1);
        painter->save();
        painter->fillRect(rect, back);
        painter->setPen(palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 2, -2, -2), TextFlags(List->GetMultiLine()),
                          index.data().toString());
        painter->restore();
    }

private:
    TMlnListBox* List;
};

// Paints the combo box's rows, wrapped over as many lines as they need, while the closed box shows
// a single shortened line.
class TMlnComboDelegate : public QStyledItemDelegate {
public:
    explicit TMlnComboDelegate(TMlnComboBox* box) : QStyledItemDelegate(box), Box(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(option.rect.width(), Box->MeasureItem(index.row()));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = Box->palette();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter->drawText(option.rect, TextFlags(true), index.data().toString());
        painter->setPen(palette.color(QPalette::Button));
        // The bottom edge is not pulled in, so the lower line falls on the first pixel row of the
        // next item and neighbours share it.
        painter->drawRect(option.rect.adjusted(0, 0, -1, 0));
        painter->restore();
    }

private:
    TMlnComboBox* Box;
};
} // namespace

TMlnListBox::TMlnListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TMlnListDelegate(this));
    setResizeMode(QListView::Adjust);
    // Rows can be of very different heights, so the list scrolls by pixels instead of jumping a
    // whole row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMlnListBox::SetTwoColor(bool value)
{
    TwoColor = value;
    viewport()->update();
}

void TMlnListBox::SetMultiLine(bool value)
{
    MultiLine = value;
    // This changes row heights, so a repaint alone, as for the colour settings, would not do.
    Remeasure();
}

void TMlnListBox::SetBaseCount(int value)
{
    BaseCount = value;
    viewport()->update();
}

void TMlnListBox::SetLoadCount(int value)
{
    LoadCount = value;
    viewport()->update();
}

bool TMlnListBox::IsShadedRow(int index, int baseCount, int loadCount)
{
    // With both counts zero, odd rows are shaded. Otherwise the first baseCount rows stay plain
    // and blocks of loadCount rows alternate, starting shaded: for 3 and 2, rows 3 and 4 are
    // shaded, 5 and 6 plain, 7 and 8 shaded. The loadCount test also prevents a division by zero.
    if (baseCount == 0 && loadCount == 0)
        return index % 2 == 1;
    if (index < baseCount || loadCount <= 0)
        return false;
    return (index - baseCount) / loadCount % 2 == 0;
}

int TMlnListBox::TextWidth() const
{
    // The 4 is the inset of 2 pixels on both sides used in painting. At least 1 remains, so a very
    // narrow viewport still gives a usable width.
    return std::max(1, viewport()->width() - 4);
}

int TMlnListBox::MeasureItem(int index) const
{
    const QListWidgetItem* row = item(index);
    if (row == nullptr)
        return 0;
    // The height of 1 << 20 is only a bound large enough not to limit the wrapped text.
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, TextWidth(), 1 << 20), TextFlags(MultiLine),
                                                    row->text());
    return bounds.height() + 2 + 2 + 2;
}

int TMlnListBox::MaxTextWidth() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(item(i)->text()) + 4);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for a scroll bar is added to the widest unwrapped text, along with what the widget now
    // uses outside its viewport.
    return widest + scrollBar + (width() - viewport()->width());
}

int TMlnListBox::TotalHeight(bool limitToBaseCount) const
{
    // Callers pass BaseCount != 0 for the limit, so a count of 0 means all rows.
    const int rows = limitToBaseCount && count() > BaseCount ? BaseCount : count();
    int total = 0;
    for (int i = 0; i < rows; ++i)
        total += MeasureItem(i);
    return total;
}

void TMlnListBox::FitOwner(bool fitWidth, bool fitHeight)
{
    QWidget* owner = window();
    // A list that is itself the top-level window has no owner to resize.
    if (owner == this)
        return;
    const int selected = currentRow();
    clearSelection();
    if (fitWidth) {
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The window changes by the difference between needed and present viewport width, so it
        // can also shrink: 300 wide with a viewport of 280, a text width of 200 and a border of 1
        // becomes 223.
        owner->resize(owner->width() + MaxTextWidth() + 2 * border - viewport()->width() + 1, owner->height());
    }
    if (fitHeight) {
        // Measured after the width step, because wrapped heights depend on the width.
        const int h = TotalHeight(BaseCount != 0);
        const int client = viewport()->height();
        const QWidget* main = owner->parentWidget() != nullptr ? owner->parentWidget()->window() : nullptr;
        const int mainHeight = main != nullptr ? main->height() : 1 << 20;
        // With rows of 500, a window of 300 and a viewport of 250, the wanted height is 550. A
        // main window of 540 limits it to 530; a taller one gives 551. If the rows need less than
        // the viewport and the limit is not reached, the height stays.
        if (h + owner->height() - client >= mainHeight)
            owner->resize(owner->width(), mainHeight - 10);
        else if (h >= client)
            owner->resize(owner->width(), h + owner->height() - client + 1);
    }
    if (viewport()->height() >= TotalHeight(BaseCount != 0))
        verticalScrollBar()->setValue(0);
    Remeasure();
    // The selection was cleared before resizing; it is put back once the rows have their final
    // layout, so the scroll position is right.
    if (selected >= 0) {
        setCurrentRow(selected);
        scrollToItem(item(selected), QAbstractItemView::PositionAtTop);
    }
}

void TMlnListBox::Remeasure()
{
    // The delegate's sizes are asked for again when the layout is redone.
    doItemsLayout();
    viewport()->update();
}

void TMlnListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    if (count() == 0)
        return;
    // A new width can change the wrapping and with it the row heights.
    Remeasure();
    if (viewport()->height() >= TotalHeight(BaseCount != 0))
        verticalScrollBar()->setValue(0);
}

TMlnComboBox::TMlnComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new TMlnComboDelegate(this));
}

int TMlnComboBox::MeasureItem(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    const int width = std::max(1, this->width());
    const QRect bounds =
        fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), TextFlags(true), itemText(index));
    return bounds.height() + 2;
}

void TMlnComboBox::showPopup()
{
    // Raised to the full count so that the pop-up does not stop at the default number of rows.
    setMaxVisibleItems(std::max(1, count()));
    // The base call comes first because it builds and places the pop-up, whose size is then
    // corrected.
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    int total = 0;
    for (int i = 0; i < count(); ++i)
        total += list->sizeHintForRow(i);
    QWidget* popup = list->window();
    // The frame is whatever the pop-up has beyond the viewport: 120 high with a viewport of 100
    // leaves 20, so rows totalling 180 make it 200.
    const int frame = popup->height() - list->viewport()->height();
    popup->resize(popup->width(), total + frame);
}

void TMlnComboBox::paintEvent(QPaintEvent* event)
{
    (void)event;
    // The closed box shows the current row on one line, shortened to fit.
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Only the style option gets the shortened text; the item itself keeps its full text.
    option.currentText = ToQString(
        FitTextWithEllipsis(FromQString(currentText()), field.width(), 2, [this](const std::string& text) {
            return fontMetrics().horizontalAdvance(ToQString(text));
        }));
    // The label is drawn after the frame, which would otherwise cover it.
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}
