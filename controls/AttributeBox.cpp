/*
 * Shows named values in two columns on top of a QListWidget, with headers that fold over their
 * child items, and lets the user edit them in place. The box owns the headers, while the list
 * lines carry bare item pointers, so lines and items have to go together. One edit box, one button
 * and one pick list serve all lines: OpenEditor lays them over the selected line, and CommitEdit,
 * ButtonClick and PickListClick bring the input into the item. ApplyValues then checks the items
 * and stores them to the caller's data. CreateEditors has to run before anything can be edited,
 * and Rebuild after headers were added, because AddHeader makes no line.
 */
#include "AttributeBox.h"

#include <cstring>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

#include "Colors.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "QtText.h"
#include "TextTools.h"

namespace {

// Shared by every box and pick list; computed again whenever a box is made.
struct TBoxColors {
    QColor Background, ExpandFill, ReadOnly, HighlightName, Text, DisabledText, SelectionText, Selection;
} Colors;

const QColor GridColor(0xA0, 0xA0, 0xA0);
const QColor DisabledEntryColor(0x80, 0x80, 0x80);

// Puts red in the lowest byte and blue in the third, the order used for item colours and the
// colour dialog: red 255, green 128, blue 0 gives 0x0080FF.
uint32_t Packed(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

// The reverse of Packed. Bits above the lowest 24 are ignored.
QColor Unpacked(uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void ComputeColors(const QPalette& palette)
{
    Colors.Background = palette.color(QPalette::Active, QPalette::Base);
    Colors.ExpandFill = Colors.Background;
    // DarkenColorHsl works on packed numbers, hence the way there and back. Read-only cells are
    // darkened more than highlighted names, so the two can be told apart.
    Colors.ReadOnly = Unpacked(DarkenColorHsl(Packed(Colors.Background), 25));
    Colors.HighlightName = Unpacked(DarkenColorHsl(Packed(Colors.Background), 15));
    Colors.Text = palette.color(QPalette::Active, QPalette::Text);
    Colors.DisabledText = palette.color(QPalette::Disabled, QPalette::Text);
    Colors.SelectionText = palette.color(QPalette::Active, QPalette::HighlightedText);
    Colors.Selection = palette.color(QPalette::Active, QPalette::Highlight);
}

// Windows-style rectangles (right and bottom exclusive) keep the layout rules readable.
struct TRect {
    int l, t, r, b;
    QRect Q() const { return QRect(l, t, r - l, b - t); }
    int Width() const { return r - l; }
    int Height() const { return b - t; }
};

// Adds the width and height because QRect::right() is left + width - 1: a rectangle from 0 with
// width 100 has to give r = 100, not 99.
TRect FromQ(const QRect& q)
{
    return {q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
}

// Hands painting to the box and passes on just the rectangle and the row. The selection state in
// the option is not used; DrawLine asks the box for it.
class TBoxDelegate : public QStyledItemDelegate {
public:
    explicit TBoxDelegate(TAttributeBox* box) : QStyledItemDelegate(box), m_Box(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_Box->DrawLine(*painter, option.rect, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(1, m_Box->GetRowHeight());
    }

private:
    TAttributeBox* m_Box;
};

// Rows of the pick list at the box's row height.
class TRowDelegate : public QStyledItemDelegate {
public:
    TRowDelegate(QObject* parent, const TAttributeBox* box) : QStyledItemDelegate(parent), m_Box(box) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_Box->GetRowHeight());
    }

private:
    const TAttributeBox* m_Box;
};

} // namespace

// The parts of one row: Line is the whole row, Grid the framed part right of the expand column,
// Name and Value the two cells inside it, and Square the place of the button at the right end of
// Value.
struct TAttributeBox::TCells {
    TRect Line, Grid, Name, Value, Square;
};

// Cuts characters from the end until the rest and the dots fit. At least one character stays, so
// in a very narrow cell the result can still be wider than asked.
QString FitTextToWidth(const QFontMetrics& metrics, const QString& text, int width)
{
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    while (cut.size() > 1 && metrics.horizontalAdvance(cut + dots) > width)
        cut.chop(1);
    return cut + dots;
}

// ---- TPickList ----

TPickList::TPickList(TAttributeBox* box) : QListWidget(nullptr), m_Box(box)
{
    // A popup is a window of its own, made without a parent, which is why the box deletes it in
    // its destructor.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setItemDelegate(new TRowDelegate(this, box));
    setFont(box->font());
    // Without tracking, move events would come only while a button is held, and the entry under
    // the mouse would not follow it.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* entry) {
        m_Box->PickListClick(row(entry));
    });
}

void TPickList::AddEntry(const char* text)
{
    addItem(ToQString(text));
}

std::string TPickList::GetEntry(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? FromQString(entry->text()) : std::string();
}

// Marks count only while DisableItem is set. An entry that was never marked has no data there,
// which reads as false.
bool TPickList::IsItemDisabled(int index) const
{
    const QListWidgetItem* entry = item(index);
    return DisableItem && entry && entry->data(Qt::UserRole).toBool();
}

void TPickList::SetItemDisabled(int index, bool flag)
{
    if (QListWidgetItem* entry = item(index)) {
        entry->setData(Qt::UserRole, flag);
        // The empty brush gives the entry the list's normal text colour back.
        entry->setForeground(flag ? QBrush(DisabledEntryColor) : QBrush());
    }
}

void TPickList::keyPressEvent(QKeyEvent* event)
{
    // These keys just close the list, and none of them chooses an entry. A choice is made by
    // clicking, through PickListClick.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TPickList::mouseMoveEvent(QMouseEvent* event)
{
    // Over empty space itemAt gives null and the row is -1, so the highlighted entry stays.
    const int entry = row(itemAt(event->position().toPoint()));
    if (entry >= 0)
        setCurrentRow(entry);
    QListWidget::mouseMoveEvent(event);
}

void TPickList::hideEvent(QHideEvent* event)
{
    QListWidget::hideEvent(event);
    // The popup had taken the focus. It goes back to the box unless the box itself is hidden.
    if (m_Box->isVisible())
        m_Box->setFocus();
}

// ---- TAttributeBox: building ----

TAttributeBox::TAttributeBox(QWidget* parent) : QListWidget(parent), m_Title(GetApplicationTitle())
{
    ComputeColors(palette());
    setItemDelegate(new TBoxDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    // Qt's own item editing is off because the box places its own editors over the cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { UserScrollEnded(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        // The value changes after the signal: open again once it has.
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, [this] { UserScrollEnded(); }, Qt::QueuedConnection);
    });
    UpdateRowHeight();
}

TAttributeBox::~TAttributeBox()
{
    // The application outlives the box, so the filter must not stay behind. Removing it does no
    // harm if CreateEditors never installed it.
    qApp->removeEventFilter(this);
    // The editors outlive this body as children: they must not call back.
    if (m_Edit) {
        m_Edit->OnReturn = nullptr;
        m_Edit->OnPressTab = nullptr;
    }
    // Nothing else deletes the pick list, as it has no parent. The pointer is null when none was
    // made.
    delete m_PickList.data();
}

void TAttributeBox::UpdateRowHeight()
{
    // A font set in pixels has no point size and reports -1, so its size is converted to points
    // first.
    const int points = font().pointSize() > 0 ? font().pointSize() : font().pixelSize() * 72 / logicalDpiY();
    // 9 points at 96 dots per inch give 9 * 96 / 72 + 4 = 16 pixels. The delegates, the button
    // column and the drag limits all go by this height.
    m_RowHeight = points * logicalDpiY() / 72 + 4;
    if (m_PickList)
        m_PickList->setFont(font());
    doItemsLayout();
}

// The flags are bits: 1 makes the button, 2 the edit box and 4 the pick list. The editors start
// hidden and disabled until OpenEditor or ShowPickList needs them.
bool TAttributeBox::CreateEditors(int flags)
{
    // A pick list is opened by the button, so asking for the list brings the button too.
    if ((flags & 1) || (flags & 4)) {
        m_Button = new QPushButton(QStringLiteral("."), viewport());
        // A click on the button must not take the focus from the edit box beside it.
        m_Button->setFocusPolicy(Qt::NoFocus);
        connect(m_Button.data(), &QPushButton::clicked, this, [this] { ButtonClick(); });
    }
    if (flags & 2) {
        m_Edit = new TEditEx(viewport());
        m_Edit->setFrame(false);
        m_Edit->OnReturn = [this](QObject*) { CommitEdit(); };
        m_Edit->OnPressTab = [this](QObject*) { TabPressed(m_Edit->TabWithShift()); };
        // The filter sits on the application because the presses that should commit an edit land
        // on other widgets.
        qApp->installEventFilter(this);
    }
    if (flags & 4)
        m_PickList = new TPickList(this);
    for (QWidget* editor : std::initializer_list<QWidget*>{m_Button, m_Edit, m_PickList}) {
        if (!editor)
            continue;
        editor->setFont(font());
        editor->hide();
        editor->setEnabled(false);
    }
    m_LastWidth = viewport()->width();
    // The name column starts with 60 percent of the width, 180 of 300 pixels. m_LastWidth is kept
    // so that resizeEvent can hold this share.
    m_NameWidth = static_cast<int>(m_LastWidth * 0.6);
    return true;
}

// The box keeps ownership of the returned header. The pointer stays good while more headers are
// added, because a growing vector moves the unique_ptrs and not the headers.
CHeader* TAttributeBox::AddHeader(const char* name, int32_t style, int32_t type, const char* units, float factor)
{
    auto header = std::make_unique<CHeader>();
    header->SetName(name);
    header->SetStyle(style);
    header->SetType(type);
    header->SetUnits(units, factor);
    m_Headers.push_back(std::move(header));
    return m_Headers.back().get();
}

void TAttributeBox::InsertLine(int row, CItem* item)
{
    auto* line = new QListWidgetItem(ToQString(item->GetName()));
    // The pointer is already a CItem* when it becomes void*, so ItemOfLine may cast it back to
    // CItem* for headers as well as for plain items.
    line->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
    insertItem(row, line);
}

bool TAttributeBox::Rebuild()
{
    // Half the side of the expand box, rounded up: a row height of 16 gives 4 and so a box of 2 *
    // 4 + 1 = 9 pixels.
    m_HalfBox = static_cast<int>(std::ceil(m_RowHeight * 0.25));
    HideEditors();
    QListWidget::clear();
    for (const auto& header : m_Headers) {
        if (!header->GetVisible())
            continue;
        InsertLine(count(), header.get());
        // Children of a folded header get no line, so LineOfItem answers -1 for them until the
        // header is expanded.
        if (header->IsExpanded())
            header->ForEach([&](CItem* item) {
                if (item->GetVisible())
                    InsertLine(count(), item);
            });
    }
    LinesChanged();
    return true;
}

// Lines are laid out at once, so that a paint or a hit test never sees the old ones.
void TAttributeBox::LinesChanged()
{
    executeDelayedItemsLayout();
    viewport()->update();
}

// A line outside the list, such as the -1 of an empty selection, gives null.
CItem* TAttributeBox::ItemOfLine(int line) const
{
    const QListWidgetItem* entry = item(line);
    return entry ? static_cast<CItem*>(entry->data(Qt::UserRole).value<void*>()) : nullptr;
}

int TAttributeBox::LineOfItem(const CItem* item) const
{
    for (int i = 0; i < count(); ++i)
        if (ItemOfLine(i) == item)
            return i;
    return -1;
}

// The current row of a list need not be selected, so both are asked. -1 means that there is no
// line to edit.
int TAttributeBox::SelectedLine() const
{
    const int line = currentRow();
    return line >= 0 && item(line)->isSelected() ? line : -1;
}

void TAttributeBox::SelectLine(int line)
{
    if (line < 0) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(line);
    }
}

// ---- queries and bulk operations ----

template <typename F> void TAttributeBox::ForEachItem(F&& f) const
{
    // A header comes before its children, so FindItem, which keeps the first match, prefers it.
    for (const auto& header : m_Headers) {
        f(header.get());
        header->ForEach(f);
    }
}

template <typename P> CItem* TAttributeBox::FindItem(P&& match) const
{
    CItem* found = nullptr;
    ForEachItem([&](CItem* item) {
        if (!found && match(item))
            found = item;
    });
    return found;
}

CItem* TAttributeBox::FindItemById(int32_t id) const
{
    for (const auto& header : m_Headers) {
        if (header->Id == id)
            return header.get();
        if (CItem* item = header->FindById(id))
            return item;
    }
    return nullptr;
}

CItem* TAttributeBox::FindItemByData(const void* data) const
{
    for (const auto& header : m_Headers) {
        if (header->GetData() == data)
            return header.get();
        if (CItem* item = header->FindByData(data))
            return item;
    }
    return nullptr;
}

// Names are compared exactly, with case. A header without a name is passed over, though its
// children are still searched.
CItem* TAttributeBox::FindItemByName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const auto& header : m_Headers) {
        if (header->GetName() && std::strcmp(header->GetName(), name) == 0)
            return header.get();
        if (CItem* item = header->FindByName(name))
            return item;
    }
    return nullptr;
}

void TAttributeBox::SetAllUndefined(bool flag)
{
    ForEachItem([flag](CItem* item) { item->SetUndefined(flag); });
}

void TAttributeBox::SetAllReadOnly(bool flag)
{
    ForEachItem([flag](CItem* item) { item->SetReadOnly(flag); });
}

void TAttributeBox::SetItemVisible(CItem* item, bool visible)
{
    ChangeItemLines(item, visible);
    LinesChanged();
}

// Sets the item's flag and inserts or removes its lines to match. A call that asks for the present
// state does nothing, so no line is added twice.
void TAttributeBox::ChangeItemLines(CItem* item, bool visible)
{
    if (!item || item->GetVisible() == visible)
        return;
    item->SetVisible(visible);
    if (!visible) {
        // The children's lines go with the header, but their own flags are left alone, so showing
        // the header again brings back the same children.
        if (item->IsHeader() && static_cast<CHeader*>(item)->IsExpanded())
            static_cast<CHeader*>(item)->ForEach([&](CItem* child) {
                // takeItem only detaches a line and leaves it to the caller, hence the delete.
                for (int line; (line = LineOfItem(child)) >= 0;)
                    delete takeItem(line);
            });
        for (int line; (line = LineOfItem(item)) >= 0;)
            delete takeItem(line);
        return;
    }
    if (item->IsHeader()) {
        auto* header = static_cast<CHeader*>(item);
        // After the last shown header before it, and after that header's children.
        int row = 0;
        for (const auto& other : m_Headers) {
            if (other.get() == header)
                break;
            const int line = LineOfItem(other.get());
            if (!other->GetVisible() || line < 0)
                continue;
            row = line + 1;
            if (other->IsExpanded())
                other->ForEach([&](CItem* child) { row += LineOfItem(child) >= 0 ? 1 : 0; });
        }
        InsertLine(row++, header);
        if (header->IsExpanded())
            header->ForEach([&](CItem* child) {
                if (child->GetVisible())
                    InsertLine(row++, child);
            });
        return;
    }
    CHeader* header = item->GetParent();
    // Under a folded header the flag is enough: ToggleExpand makes the line when the header is
    // opened.
    if (!header || !header->IsExpanded())
        return;
    const int headerLine = LineOfItem(header);
    if (headerLine < 0) {
        InsertLine(count(), item);
        return;
    }
    int row = headerLine + 1;
    bool before = true;
    header->ForEach([&](CItem* child) {
        if (child == item)
            before = false;
        else if (before && child->GetVisible() && LineOfItem(child) >= 0)
            ++row;
    });
    InsertLine(row, item);
}

void TAttributeBox::SetChildrenVisible(CHeader* header, bool visible)
{
    if (!header)
        return;
    for (int i = 0; i < header->GetCount(); ++i) {
        CItem* child = header->GetItem(i);
        if (child->GetVisible() == visible)
            break;
        SetItemVisible(child, visible);
    }
}

// Relies on the shown children of an expanded header standing directly below it. Lines of plain
// items are ignored.
void TAttributeBox::ToggleExpand(int line)
{
    CItem* item = ItemOfLine(line);
    if (!item || !item->IsHeader())
        return;
    auto* header = static_cast<CHeader*>(item);
    if (header->IsExpanded()) {
        // Each removal brings the next child up to line + 1, so the same index is taken again
        // until the shown children are gone.
        for (int n = header->GetVisibleCount(); n > 0 && line + 1 < count(); --n)
            delete takeItem(line + 1);
        header->SetExpanded(false);
    } else {
        int row = line + 1;
        header->ForEach([&](CItem* child) {
            if (child->GetVisible())
                InsertLine(row++, child);
        });
        header->SetExpanded(true);
    }
    LinesChanged();
}

void TAttributeBox::Clear()
{
    m_Headers.clear();
    HideEditors();
    QListWidget::clear();
}

void TAttributeBox::DeleteHeaders()
{
    // The lines point at the items: they are dropped with them.
    HideEditors();
    QListWidget::clear();
    m_Headers.clear();
}

// An item that is hidden or under a folded header has no line and needs no repaint.
void TAttributeBox::InvalidateItem(CItem* item)
{
    const int line = LineOfItem(item);
    if (line >= 0)
        viewport()->update(LineRect(line));
}

void TAttributeBox::SetFontFromLogFont(const TLogFont& logFont)
{
    QFont f = font();
    // A height of 0 keeps the present size, and the sign is dropped: -13 and 13 both give 13
    // pixels.
    if (logFont.Height != 0)
        f.setPixelSize(std::abs(logFont.Height));
    if (!logFont.FaceName.empty())
        f.setFamily(ToQString(logFont.FaceName));
    // Style flags are only added.
    if (logFont.Italic)
        f.setItalic(true);
    if (logFont.Underline)
        f.setUnderline(true);
    if (logFont.StrikeOut)
        f.setStrikeOut(true);
    if (logFont.Weight >= 700)
        f.setBold(true);
    setFont(f);
    UpdateRowHeight();
}

// A disabled header disables its children too, whatever their own flags say.
bool TAttributeBox::IsItemEnabled(const CItem* item) const
{
    return item->GetEnabled() && (!item->GetParent() || item->GetParent()->GetEnabled());
}

// ---- drawing ----

TAttributeBox::TCells TAttributeBox::CellsOf(const QRect& line) const
{
    // For a row from x 0 to 300 and y 32 to 48 with the divider at 180, Grid is 16..301 by 31..48,
    // Name 17..179, Value 181..300 and Square 285..300. Grid starts one pixel above the row, so
    // neighbouring rows share a frame line.
    TCells c;
    c.Line = FromQ(line);
    const int h = c.Line.Height();
    c.Grid = {c.Line.l + h, c.Line.t - 1, c.Line.r + 1, c.Line.b};
    const TRect inner = {c.Grid.l + 1, c.Grid.t + 1, c.Grid.r - 1, c.Grid.b - 1};
    c.Name = {inner.l, inner.t, m_NameWidth - 1, inner.b};
    c.Value = {m_NameWidth + 1, inner.t, inner.r, inner.b};
    c.Square = {c.Value.r - c.Value.Height(), c.Value.t, c.Value.r, c.Value.b};
    return c;
}

QRect TAttributeBox::LineRect(int line) const
{
    return visualItemRect(item(line));
}

void TAttributeBox::DrawLine(QPainter& painter, const QRect& line, int row) const
{
    const CItem* item = ItemOfLine(row);
    if (!item || !item->GetVisible())
        return;
    const TCells c = CellsOf(line);
    const int h = c.Line.Height();
    painter.save();
    painter.fillRect(c.Line.Q(), Colors.Background);
    painter.setPen(QPen(Colors.Text, 1));

    // Headers with no shown child get no expand box, as there is nothing to open.
    if (item->IsHeader() && static_cast<const CHeader*>(item)->GetVisibleCount() > 0) {
        const int x = c.Line.l + h / 2;
        const int y = (c.Line.t + c.Line.b) / 2;
        const int s = m_HalfBox;
        const QRect box(x - s, y - s, 2 * s + 1, 2 * s + 1);
        painter.fillRect(box, Colors.ExpandFill);
        // drawRect paints its right and bottom edge one pixel beyond the given size, hence the 1
        // taken off here and at the other frames.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawLine(x - s + 1, y, x + s - 1, y);
        // The upright stroke turns the minus of an open header into the plus of a folded one.
        if (!static_cast<const CHeader*>(item)->IsExpanded())
            painter.drawLine(x, y - s + 1, x, y + s - 1);
    }

    painter.setPen(GridColor);
    painter.drawRect(c.Grid.l, c.Grid.t, c.Grid.Width() - 1, c.Grid.Height() - 1);
    painter.drawLine(m_NameWidth, c.Grid.t, m_NameWidth, c.Grid.b - 1);

    const bool selected = row == SelectedLine();
    // Selection wins over read-only, and read-only over highlighting.
    const QColor nameBack = selected                  ? Colors.Selection
                            : item->GetReadOnly()     ? Colors.ReadOnly
                            : item->GetHighlight()    ? Colors.HighlightName
                                                      : Colors.Background;
    // The name cell ends a pixel short of the divider, so the fill runs up to m_NameWidth to leave
    // no gap.
    painter.fillRect(QRect(c.Name.l, c.Name.t, m_NameWidth - c.Name.l, c.Name.Height()), nameBack);
    QFont nameFont = font();
    nameFont.setBold(item->IsHeader());
    painter.setFont(nameFont);
    painter.setPen(selected ? Colors.SelectionText : Colors.Text);
    painter.drawText(c.Name.Q(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(item->GetName()));
    painter.setFont(font());

    // A colour item shows a swatch and no text. The painter has to be restored before this early
    // return as well.
    if (item->GetType() == itColor) {
        const QRect swatch = c.Value.Q().adjusted(2, 2, -2, -2);
        painter.fillRect(swatch, Unpacked(static_cast<uint32_t>(item->GetColor()) & 0xFFFFFF));
        painter.setPen(GridColor);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.restore();
        return;
    }
    painter.fillRect(c.Value.Q(), item->GetReadOnly() ? Colors.ReadOnly : Colors.Background);
    painter.setPen(IsItemEnabled(item) ? Colors.Text : Colors.DisabledText);
    const QRect cell = c.Value.Q().adjusted(2, 0, -2, 0);
    const QString text = ToQString(item->GetText());
    const QString units = ToQString(item->GetUnits());
    const QFontMetrics metrics(font());
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setClipRect(cell);
    // If text and units fit together, both are drawn whole. If the text alone fits, the units are
    // clipped to the rest: with a cell of 100 and a text of 60, units of 50 lose their left 10
    // pixels. A text wider than the cell is cut with dots and the units are left out.
    if (metrics.horizontalAdvance(text + QLatin1Char(' ') + units) <= cell.width()) {
        painter.drawText(cell, flags | Qt::AlignLeft, text);
        painter.drawText(cell, flags | Qt::AlignRight, units);
    } else if (!text.isEmpty()) {
        const int textWidth = metrics.horizontalAdvance(text);
        if (textWidth > cell.width()) {
            painter.drawText(cell, flags | Qt::AlignLeft, FitTextToWidth(metrics, text, cell.width()));
        } else {
            painter.drawText(cell, flags | Qt::AlignLeft, text);
            const QRect rest(cell.left() + textWidth, cell.top(), cell.width() - textWidth, cell.height());
            painter.setClipRect(rest);
            painter.drawText(rest, flags | Qt::AlignRight, units);
        }
    }
    painter.restore();
}

void TAttributeBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!m_Dragging)
        return;
    QPainter painter(viewport());
    // With a black pen this mode inverts the pixels below, so the drag line shows on light and
    // dark cells alike.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(m_DragPos, viewport()->height(), m_DragPos, 0);
}

// ---- mouse and keys ----

void TAttributeBox::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (m_Dragging) {
        // The divider keeps clear of both sides: with a row height of 16 and a width of 300 it can
        // go from 49 to 267. Until the button is released only m_DragPos moves, and the columns
        // stay as they are.
        if (x > 3 * m_RowHeight && x < viewport()->width() - 2 * m_RowHeight) {
            m_DragPos = x;
            viewport()->update();
        }
        return;
    }
    // The divider can be gripped one pixel to either side, the same range mousePressEvent uses.
    viewport()->setCursor(std::abs(x - m_NameWidth) <= 1 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (std::abs(x - m_NameWidth) > 1)
        ShowTooltip(event->position().toPoint());
}

void TAttributeBox::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called on a press. The line is selected on release, so gripping the
    // divider does not change the selection.
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    const int x = event->position().toPoint().x();
    if (std::abs(x - m_NameWidth) <= 1 && !m_Dragging) {
        // The editors were placed for the old column width and would stand in the wrong place
        // after the drag.
        HideEditors();
        m_Dragging = true;
        m_DragPos = m_NameWidth;
        viewport()->update();
    } else if (x < m_RowHeight) {
        HideEditors();
    }
}

void TAttributeBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_Dragging) {
        // The new width takes effect here, and the return keeps the end of a drag from selecting a
        // line or opening an editor.
        m_NameWidth = m_DragPos;
        m_Dragging = false;
        viewport()->update();
        return;
    }
    const QPoint point = event->position().toPoint();
    const int line = row(itemAt(point));
    // A release below the last line gives -1, which clears the selection.
    SelectLine(line);
    viewport()->update();
    if (line >= 0 && point.x() >= m_RowHeight && point.x() < CellsOf(LineRect(line)).Grid.r)
        OpenEditor();
}

void TAttributeBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click's release has already selected the line, so the double click can go by the
    // selection.
    const int line = SelectedLine();
    if (line >= 0 && event->position().toPoint().x() < m_RowHeight)
        ToggleExpand(line);
}

void TAttributeBox::keyPressEvent(QKeyEvent* event)
{
    // Closing without CommitEdit drops what was typed, and the item keeps its value.
    if (event->key() == Qt::Key_Escape) {
        HideEditors();
        return;
    }
    QListWidget::keyPressEvent(event);
}

bool TAttributeBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab is caught here because QWidget::event would use it to move the focus before
        // keyPressEvent saw it. With Ctrl or Alt it is left to Qt.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TabPressed(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QListWidget::event(event);
}

void TAttributeBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    HideEditors();
    const int width = viewport()->width();
    // Keeps the column's share of the width: 180 of 300 becomes 240 of 400. Multiplying first
    // keeps the integer division from losing the fraction.
    if (m_LastWidth > 0)
        m_NameWidth = width * m_NameWidth / m_LastWidth;
    m_LastWidth = width;
    viewport()->update();
}

void TAttributeBox::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    HideEditors();
}

// A scroll by the user closes the editors while it runs and opens them again
// over the selected line at its end; scrolls by the program only close them.
void TAttributeBox::UserScrollEnded()
{
    // While the slider is held the scroll is not over yet; sliderReleased calls this again.
    if (!verticalScrollBar()->isSliderDown() && SelectedLine() >= 0)
        OpenEditor();
}

void TAttributeBox::wheelEvent(QWheelEvent* event)
{
    // The base class scrolls first, which closes the editors through scrollContentsBy. They can
    // then be opened at the line's new place.
    QListWidget::wheelEvent(event);
    UserScrollEnded();
}

void TAttributeBox::hideEvent(QHideEvent* event)
{
    HideEditors();
    QListWidget::hideEvent(event);
}

void TAttributeBox::changeEvent(QEvent* event)
{
    // The editors do not stay open over the box once its window is no longer the active one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        HideEditors();
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
    QListWidget::changeEvent(event);
}

// Sees the events of the whole application, so the tests narrow them to a left press on a widget
// while the edit box is open. The base class's answer is returned, so the press still reaches its
// target.
bool TAttributeBox::eventFilter(QObject* watched, QEvent* event)
{
    // A press anywhere outside the open edit box commits it; the press goes on.
    if (event->type() == QEvent::MouseButtonPress && m_Edit && m_Edit->isVisible() && watched != m_Edit.data() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && watched->isWidgetType())
        CommitEdit();
    return QListWidget::eventFilter(watched, event);
}

// ---- editors ----

void TAttributeBox::HideEditors()
{
    // The focus goes to the box before the editor hides, not along the tab chain.
    HandFocusToBox();
    // The editors are disabled as well as hidden; PickListClick relies on this to refuse a click
    // on a closed list.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_Edit, m_Button, m_PickList}) {
        if (editor) {
            editor->hide();
            editor->setEnabled(false);
        }
    }
}

void TAttributeBox::HandFocusToBox()
{
    for (QWidget* editor : std::initializer_list<QWidget*>{m_Edit, m_Button, m_PickList})
        if (editor && editor->hasFocus() && isVisible())
            setFocus();
}

void TAttributeBox::OpenEditor()
{
    const int line = SelectedLine();
    if (line < 0)
        return;
    // Clears away the editors of the line selected before. This does not commit: an edit has to go
    // through CommitEdit first.
    HideEditors();
    CItem* item = ItemOfLine(line);
    if (!IsItemEnabled(item))
        return;
    const TCells c = CellsOf(LineRect(line));
    const int style = item->GetStyle();
    const bool withEdit = (style == isEdit || style == isEditButton || style == isEditPickList) && m_Edit;
    if (withEdit) {
        m_Edit->SetText(item->GetText() ? item->GetText() : "");
        // A read-only item still gets the edit box, so its text can be selected and copied but not
        // changed.
        m_Edit->setReadOnly(item->GetReadOnly());
        m_Edit->Precision = item->GetPrecision();
        QPalette pal = m_Edit->palette();
        pal.setColor(QPalette::Base, item->GetReadOnly() ? Colors.ReadOnly : Colors.Background);
        m_Edit->setPalette(pal);
        m_Edit->NumLock = item->GetType() != itText;
        m_Edit->Transcriptor = item->GetExpressions();
        PlaceEdit(c.Value.Q(), style != isEdit);
    }
    // A read-only item with a plain button or pick list gets no button, while the styles with an
    // edit box show theirs even then.
    if ((style == isButton || style == isPickList) && !item->GetReadOnly())
        ShowButton(c.Square.Q());
    else if (style == isEditButton || style == isEditPickList)
        ShowButton(c.Square.Q());
}

void TAttributeBox::PlaceEdit(const QRect& cell, bool withButton)
{
    const int width = cell.width() - (withButton ? cell.height() : 0);
    m_Edit->setFixedHeight(cell.height());
    // Centres the edit box in the row and moves it down a pixel: a cell 15 high at y 32 in a row
    // of 16 gives 33.5, cut to 33.
    const int top = static_cast<int>(cell.top() + (m_RowHeight - m_Edit->height()) * 0.5 + 1.0);
    m_Edit->setGeometry(cell.left() + 2, top, width, cell.height());
    m_Edit->show();
    m_Edit->setEnabled(true);
    // The focus comes last because a hidden or disabled widget cannot take it.
    m_Edit->setFocus();
}

void TAttributeBox::ShowButton(const QRect& square)
{
    if (!m_Button)
        return;
    m_Button->setGeometry(square.left() + 2, square.top() + 2, square.width(), square.height());
    m_Button->show();
    m_Button->setEnabled(true);
}

// Takes the edit text into the selected item and closes the edit box. The box closes even if the
// text is refused, and the item then keeps its old value.
void TAttributeBox::CommitEdit()
{
    const int line = SelectedLine();
    if (line < 0 || !m_Edit)
        return;
    CItem* item = ItemOfLine(line);
    std::string text = m_Edit->GetText();
    // An undefined item whose edit box was left empty is neither evaluated nor offered to
    // OnEditExit.
    if (item->IsUndefined() && text.empty()) {
        item->SetText("");
    } else if (!item->GetReadOnly()) {
        // The handler is asked only while the edit box is visible. The text is evaluated first and
        // read again, so the handler judges the result and not the typed expression.
        if (OnEditExit && m_Edit->isVisible()) {
            m_Edit->EvaluateText();
            text = m_Edit->GetText();
            bool accept = true;
            OnEditExit(item, text.c_str(), accept);
            if (accept)
                item->SetValueText(text.c_str());
        } else {
            item->SetValueText(text.c_str());
        }
    }
    HandFocusToBox();
    m_Edit->hide();
    m_Edit->setEnabled(false);
    InvalidateItem(item);
    if (isVisible())
        setFocus();
}

void TAttributeBox::TabPressed(bool backwards)
{
    setFocus();
    if (count() == 0)
        return;
    const int line = SelectedLine();
    // The order wraps round: among five lines Tab goes from 4 to 0 and Shift+Tab from 0 to 4. With
    // nothing selected they start at 0 and 4.
    int next = 0;
    if (backwards)
        next = line <= 0 ? count() - 1 : line - 1;
    else
        next = line < 0 || line >= count() - 1 ? 0 : line + 1;
    SelectLine(next);
    // Scrolling closes the editors through scrollContentsBy, so OpenEditor has to come after it.
    scrollToItem(item(next));
    viewport()->update();
    OpenEditor();
}

// Acts by the item's type and style: a colour opens the colour dialog, yes/no and pick list styles
// open the list, and the rest goes straight to OnBtnClick.
void TAttributeBox::ButtonClick()
{
    const int line = SelectedLine();
    if (line < 0)
        return;
    CItem* item = ItemOfLine(line);
    // The common end of a click that opens no list. The button is disabled before the handler
    // runs, so it cannot be pressed again meanwhile, and is hidden afterwards. A true answer from
    // OnBtnClick repaints the line.
    auto finish = [&] {
        if (m_Button)
            m_Button->setEnabled(false);
        if (m_Edit) {
            m_Edit->hide();
            m_Edit->setEnabled(false);
        }
        if (OnBtnClick && OnBtnClick(item))
            InvalidateItem(item);
        if (m_Button)
            m_Button->hide();
    };
    if (item->GetType() == itColor) {
        uint32_t color = static_cast<uint32_t>(item->GetColor()) & 0xFFFFFF;
        // The dialog changes color in place. A cancelled dialog leaves the item alone, but finish
        // still calls OnBtnClick.
        if (GetControlDialogs().ExecuteColorDialog(this, color)) {
            item->SetColor(static_cast<int32_t>(color & 0xFFFFFF));
            InvalidateItem(item);
        }
        finish();
        return;
    }
    if (!m_PickList) {
        finish();
        return;
    }
    if (item->GetType() == itYesNo) {
        m_PickList->clear();
        // The order matters: PickListClick takes entry 0 as no and any other as yes.
        m_PickList->AddEntry("Нет");
        m_PickList->AddEntry("Да");
        m_PickList->setCurrentRow(item->GetYesNo() ? 1 : 0);
        ShowPickList(line);
        return;
    }
    if (item->GetStyle() & isPickList) {
        // A click on the button while the list is open closes it.
        if (m_PickList->isVisible()) {
            HideEditors();
            setFocus();
            return;
        }
        m_PickList->clear();
        // The handler fills the list, and its false answer leaves it closed. Without a handler the
        // list stays empty and ShowPickList does nothing.
        if (OnCreateList && !OnCreateList(item, m_PickList))
            return;
        ShowPickList(line);
        return;
    }
    finish();
}

void TAttributeBox::ShowPickList(int line)
{
    if (!m_PickList || m_PickList->count() == 0)
        return;
    const QRect cell = CellsOf(LineRect(line)).Value.Q();
    const QFontMetrics metrics(m_PickList->font());
    // The list is at least as wide as the value cell and grows to its longest entry.
    int width = cell.width();
    for (int i = 0; i < m_PickList->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(m_PickList->item(i)->text()));
    // Half a row is added to the height: five entries at 16 pixels give 80 + 8 = 88.
    const int height = m_PickList->count() * m_RowHeight + m_RowHeight / 2;
    const QRect area = screen()->geometry();
    QPoint place = viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height()));
    // A list that would leave the screen is aligned with the cell's right edge, or opened above
    // the cell. The + 1 is there because QRect::right() and bottom() name the last pixel inside.
    if (place.x() + width > area.right() + 1)
        place.setX(viewport()->mapToGlobal(QPoint(cell.left() + cell.width(), 0)).x() - width);
    if (place.y() + height > area.bottom() + 1)
        place.setY(viewport()->mapToGlobal(QPoint(0, cell.top())).y() - height);
    m_PickList->setGeometry(place.x(), place.y(), width, height);
    m_PickList->setEnabled(true);
    m_PickList->show();
    m_PickList->setFocus();
}

void TAttributeBox::PickListClick(int entry)
{
    setFocus();
    const int line = SelectedLine();
    // A click on a disabled entry changes nothing and leaves the list open.
    if (line < 0 || !m_PickList || !m_PickList->isEnabled() || entry < 0 || m_PickList->IsItemDisabled(entry))
        return;
    CItem* item = ItemOfLine(line);
    bool accept = true;
    if (OnPickListClick) {
        // While the handler runs the list is disabled, so a second click is turned away by the
        // test above.
        m_PickList->setEnabled(false);
        OnPickListClick(item, m_PickList, accept);
        m_PickList->setEnabled(true);
    }
    // A refused entry leaves the item as it was, but the list closes in both cases.
    if (accept) {
        if (item->GetType() == itYesNo)
            item->SetYesNo(entry != 0);
        else
            item->SetText(m_PickList->GetEntry(entry).c_str());
    }
    HideEditors();
    InvalidateItem(item);
}

// ---- applying ----

bool TAttributeBox::ApplyValues()
{
    // Hidden, disabled and read-only items are neither checked nor stored. A header that fails
    // this test takes its children out with it.
    auto considered = [](const CItem* item) {
        return item->GetVisible() && item->GetEnabled() && !item->GetReadOnly();
    };
    // The first pass checks and the second stores. Nothing reaches the caller's data until each
    // considered item has passed, so a failure leaves no half-written set.
    for (const auto& header : m_Headers) {
        if (!considered(header.get()))
            continue;
        CItem* failed = nullptr;
        std::string reason;
        auto check = [&](CItem* item) {
            // After the first failure the remaining items of this header are skipped, so one
            // message is shown at a time.
            if (failed || !considered(item))
                return;
            // In dialog mode an undefined item loses its mark here, before NeedsCheck and
            // CheckText look at it.
            if (m_DialogMode)
                item->SetUndefined(false);
            const std::string text = item->GetText() ? item->GetText() : "";
            if (item->NeedsCheck() && !item->CheckText(text.c_str(), nullptr, &reason))
                failed = item;
        };
        check(header.get());
        header->ForEach(check);
        if (!failed)
            continue;
        std::string message;
        const char* headerName = header->GetName() ? header->GetName() : "";
        if (failed == header.get()) {
            FormatToString(message, "%s\n%s", headerName, reason.c_str());
        } else {
            // A child of a folded header has no line to select, so the header is opened first.
            if (!header->IsExpanded() && LineOfItem(header.get()) >= 0)
                ToggleExpand(LineOfItem(header.get()));
            FormatToString(message, "%s (%s)\n%s", headerName, failed->GetName() ? failed->GetName() : "",
                           reason.c_str());
        }
        SelectLine(LineOfItem(failed));
        // The failed line is marked before the message box opens, so the user sees which one is
        // meant.
        viewport()->update();
        GetControlDialogs().MessageBox(this, message.c_str(), m_Title.c_str(), mbOk | mbIconWarning);
        return false;
    }
    for (const auto& header : m_Headers) {
        if (!considered(header.get()))
            continue;
        header->StoreToData();
        header->ForEach([&](CItem* item) {
            if (considered(item))
                item->StoreToData();
        });
    }
    return true;
}

// ---- hints ----

std::string TAttributeBox::HintTextAt(const QPoint& point) const
{
    // A hint is given only for text that its cell cuts off. Empty space, the expand column and
    // colour items give none.
    const int line = row(itemAt(point));
    if (line < 0 || point.x() < m_RowHeight)
        return {};
    const CItem* item = ItemOfLine(line);
    if (item->GetType() == itColor)
        return {};
    const TCells c = CellsOf(LineRect(line));
    const bool nameColumn = point.x() < m_NameWidth;
    const char* text = nameColumn ? item->GetName() : item->GetText();
    if (!text || !*text)
        return {};
    QFont f = font();
    // Header names are drawn bold and so run wider; measuring them in the plain font could miss a
    // cut name.
    f.setBold(nameColumn && item->IsHeader());
    const int cellWidth = nameColumn ? c.Name.Width() : c.Value.Width();
    if (QFontMetrics(f).horizontalAdvance(ToQString(text)) <= cellWidth)
        return {};
    return text;
}

void TAttributeBox::ShowTooltip(const QPoint& point)
{
    const int line = row(itemAt(point));
    if (count() == 0 || line < 0 || point.x() < m_RowHeight)
        return;
    const int column = point.x() < m_NameWidth ? 1 : 2;
    // Moving within one cell does not show the hint again. The cell is remembered even if it has
    // no hint, so its text is measured once and not at each move.
    if (line == m_HintLine && column == m_HintColumn)
        return;
    m_HintLine = line;
    m_HintColumn = column;
    const std::string text = HintTextAt(point);
    if (text.empty())
        return;
    const TCells c = CellsOf(LineRect(line));
    const TRect& cell = column == 1 ? c.Name : c.Value;
    const CItem* item = ItemOfLine(line);
    QFont hintFont = font();
    // The hint takes over the cell's font and colours, so it looks like the cell's own text
    // written out in full.
    hintFont.setBold(column == 1 && item->IsHeader());
    QPalette hintPalette = QToolTip::palette();
    const bool selectedCaption = column == 1 && line == SelectedLine();
    hintPalette.setColor(QPalette::ToolTipText, selectedCaption ? Colors.SelectionText : Colors.Text);
    hintPalette.setColor(QPalette::ToolTipBase, selectedCaption       ? Colors.Selection
                                                : item->GetReadOnly() ? Colors.ReadOnly
                                                                      : Colors.Background);
    QToolTip::setFont(hintFont);
    QToolTip::setPalette(hintPalette);
    const QPoint at = viewport()->mapToGlobal(QPoint(cell.l - 1, cell.t - 2));
    // The hint goes away after three seconds, or sooner when the mouse leaves the cell given here
    // in viewport coordinates.
    QToolTip::showText(at, ToQString(text), viewport(), cell.Q(), 3000);
}
