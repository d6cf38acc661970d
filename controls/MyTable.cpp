/*
 * Shows rows that the table itself owns: the model holds no data and reads cells, colours,
 * captions and row numbers from the table when the view asks. The delegate makes the cell editors
 * and notes them and their cell in the table, and the text returns to the row through CommitEdit
 * or CellListChosen, not through the model. Adding and removing rows goes through Renumber, which
 * resets the model unless a BeginUpdate is open; the matching EndUpdate then does it once. An open
 * editor is known by row position, so it is settled or closed before rows move.
 */
#include "MyTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStyleOptionHeader>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "Colors.h"
#include "QtText.h"

namespace {

// Red sits in the lowest byte, so 0x000000FF is pure red.
QColor ToQColor(std::uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::uint32_t FromQColor(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

// The indicator: a black triangle pointing right, w the indicator's width.
QPixmap IndicatorPixmap(int w)
{
    QPixmap pixmap(std::max(w, 1), std::max(w, 1));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int centre = w / 2;
    // For w 15 the corners are (5, 12), (10, 7) and (5, 2).
    const QPoint corners[] = {{w / 3, centre + w / 3}, {2 * w / 3, centre}, {w / 3, centre - w / 3}};
    painter.setBrush(Qt::black);
    painter.setPen(Qt::black);
    painter.drawPolygon(corners, 3);
    return pixmap;
}

} // namespace

int TMyTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Table.GetRowCount();
}

int TMyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Table.GetColCount();
}

QVariant TMyTableModel::data(const QModelIndex& index, int role) const
{
    const TTableRow* row = m_Table.GetRow(index.row());
    // A row can hold fewer cells than the table has columns; the places it lacks are shown empty.
    if (row == nullptr || index.column() >= row->GetCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQString(row->GetCell(index.column()));
    case Qt::BackgroundRole:
        // The read-only shade wins over the row's own colour unless OwnColor is set.
        return QBrush(ToQColor(row->ReadOnly && !row->OwnColor ? m_Table.ReadOnlyColor() : row->GetColor()));
    default:
        return {};
    }
}

QVariant TMyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_Table.GetColCount())
            return {};
        const std::string& caption = m_Table.m_Columns[static_cast<std::size_t>(section)].Caption;
        // The caption is cut to the column's present width, so the display text changes as the
        // column is resized; the tool tip has it whole.
        if (role == Qt::DisplayRole)
            return ToQString(TMyTable::FitCellText(m_Table.horizontalHeader()->fontMetrics(), caption,
                                                   m_Table.columnWidth(section), 2));
        if (role == Qt::ToolTipRole && m_Table.IsCaptionClipped(section))
            return ToQString(caption);
        return {};
    }
    if (role == Qt::DecorationRole && m_Table.m_Indicator && section == m_Table.GetCurrentRow())
        return IndicatorPixmap(static_cast<int>(0.75 * m_Table.verticalHeader()->defaultSectionSize()));
    if (role == Qt::DisplayRole && m_Table.m_RowNumbers) {
        if (const TTableRow* row = m_Table.GetRow(section))
            return ToQString(m_Table.RowNumberText(row->Number));
    }
    return {};
}

Qt::ItemFlags TMyTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() < m_Table.GetColCount()) {
        const int editor = m_Table.m_Columns[static_cast<std::size_t>(index.column())].Editor;
        // The view refuses to edit a cell without this flag. A button column goes without it, as
        // its button is no delegate editor.
        if (editor == TableEditorEdit || editor == TableEditorList)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QWidget* TMyTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int editor = m_Table.m_Columns[static_cast<std::size_t>(index.column())].Editor;
    // CommitEdit and CellListChosen write to the cell named here, whatever the current cell is by
    // then.
    m_Table.m_EditRow = index.row();
    m_Table.m_EditColumn = index.column();
    if (editor == TableEditorList) {
        auto* list = new QComboBox(parent);
        m_Table.m_CellList = list;
        if (m_Table.OnCreateList)
            m_Table.OnCreateList(m_Table, *list, index.row(), index.column());
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        list->view()->setMinimumWidth(widest + 5);
        return list;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setReadOnly(m_Table.GetRow(index.row())->ReadOnly);
    edit->installEventFilter(const_cast<TMyTableDelegate*>(this));
    m_Table.m_EditBox = edit;
    return edit;
}

void TMyTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // Text that is not in the list gives index -1, and CellListChosen then leaves the cell as
        // it is.
        list->setCurrentIndex(list->findText(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
    }
}

void TMyTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    // The edit box is written by CommitEdit, which may refuse it.
    if (qobject_cast<QComboBox*>(editor) != nullptr)
        m_Table.CellListChosen();
}

void TMyTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    const QRect c = option.rect;
    // The combo box may be taller than the cell: it doesn't go below its own minimum height, which
    // a low row can't hold.
    if (qobject_cast<QComboBox*>(editor) != nullptr)
        editor->setGeometry(c.left() - 1, c.top() - 1, c.width() + 1, std::max(c.height() - 4, editor->minimumSizeHint().height()));
    else
        editor->setGeometry(c.left() + 2, c.top() + 1, c.width() - 2, c.height() - 1);
}

void TMyTableDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The view can destroy an editor by itself, for example after Escape, and the table's pointer
    // would then dangle. The comparison spares an editor that has been opened since.
    if (editor == m_Table.m_EditBox)
        m_Table.m_EditBox = nullptr;
    if (editor == m_Table.m_CellList)
        m_Table.m_CellList = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool TMyTableDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_Table.m_EditBox) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Taken from the base delegate, which would close the editor on these keys even if
            // OnEditExit refuses the text. Here a refusal leaves it open.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
                m_Table.CommitEdit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_Table.CommitEdit();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

TMyTable::TMyTable(QWidget* parent) : QTableView(parent), m_Model(*this), m_Delegate(*this)
{
    setModel(&m_Model);
    setItemDelegate(&m_Delegate);
    // The view starts no editing itself; OpenCellEditor does, after checking the row's and the
    // cell's marks.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Whole columns at a time.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setVisible(false);
    horizontalHeader()->setMouseTracking(true);
    horizontalHeader()->viewport()->installEventFilter(this);
    // QTableView gives no access to its corner button, so it is looked up as a direct child;
    // eventFilter paints the heading over the row numbers on it.
    m_Corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_Corner != nullptr)
        m_Corner->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    // The selection model exists once setModel has run. The header is repainted because its
    // indicator follows the current row.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { verticalHeader()->viewport()->update(); });
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int column) { AutoSizeColumn(column, true); });
    // A width dragged by the user is copied into the column's record, from which ApplyColumns sets
    // the view.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column >= 0 && column < GetColCount())
            m_Columns[static_cast<std::size_t>(column)].Width = width;
    });
    // Scrolling drops an open edit without writing it to the row.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { CloseEditors(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CloseEditors(); });
}

TMyTable::~TMyTable()
{
    // The model outlives no view: detach before the members go.
    setModel(nullptr);
}

void TMyTable::SetColCount(int count)
{
    CloseEditors();
    // The new columns all start from defaults: captions, widths and editors set before are lost,
    // while the rows stay.
    m_Columns.assign(static_cast<std::size_t>(std::max(count, 0)), TTableColumn());
    m_Model.Reset();
    ApplyColumns();
}

TTableColumn* TMyTable::GetColumn(int index)
{
    return index >= 0 && index < GetColCount() ? &m_Columns[static_cast<std::size_t>(index)] : nullptr;
}

void TMyTable::SetColWidth(int index, int width)
{
    if (TTableColumn* column = GetColumn(index)) {
        column->Width = width;
        setColumnWidth(index, width);
    }
}

void TMyTable::SetColEditor(int index, int editor)
{
    if (TTableColumn* column = GetColumn(index))
        column->Editor = editor;
}

void TMyTable::SetColCaption(int index, const std::string& caption)
{
    if (TTableColumn* column = GetColumn(index)) {
        column->Caption = caption;
        horizontalHeader()->viewport()->update();
    }
}

void TMyTable::SetColName(int index, const std::string& name)
{
    if (TTableColumn* column = GetColumn(index))
        column->Name = name;
}

void TMyTable::SetColVisible(int index, bool visible)
{
    if (TTableColumn* column = GetColumn(index)) {
        column->Visible = visible;
        setColumnHidden(index, !visible);
    }
}

// Compares the whole caption byte for byte, so case counts; of equal captions the one with the
// lowest index is found, and -1 means none.
int TMyTable::FindColumn(const std::string& caption) const
{
    for (int i = 0; i < GetColCount(); ++i)
        if (m_Columns[static_cast<std::size_t>(i)].Caption == caption)
            return i;
    return -1;
}

int TMyTable::FindColumnByName(const std::string& name) const
{
    for (int i = 0; i < GetColCount(); ++i)
        if (m_Columns[static_cast<std::size_t>(i)].Name == name)
            return i;
    return -1;
}

void TMyTable::ApplyColumns()
{
    for (int i = 0; i < GetColCount(); ++i) {
        setColumnWidth(i, m_Columns[static_cast<std::size_t>(i)].Width);
        setColumnHidden(i, !m_Columns[static_cast<std::size_t>(i)].Visible);
    }
}

void TMyTable::SetHeader(bool on)
{
    m_Header = on;
    horizontalHeader()->setVisible(on);
}

void TMyTable::SetIndicator(bool on)
{
    m_Indicator = on;
    UpdateFixedArea();
}

void TMyTable::SetRowNumbers(bool on, const char* prefix)
{
    m_RowNumbers = on;
    // Null and an empty prefix differ: for row 5 null gives "5", while an empty one gives a space
    // and "5".
    m_HasPrefix = prefix != nullptr;
    m_NumberPrefix = prefix != nullptr ? prefix : "";
    UpdateFixedArea();
}

void TMyTable::SetRowSelect(bool on)
{
    m_RowSelect = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

std::string TMyTable::RowNumberText(int number) const
{
    return m_HasPrefix ? m_NumberPrefix + " " + std::to_string(number) : std::to_string(number);
}

int TMyTable::FixedAreaWidth() const
{
    const int h = verticalHeader()->defaultSectionSize();
    // With rows 20 high the indicator takes 15, the same size headerData draws it in.
    int width = m_Indicator ? static_cast<int>(0.75 * h) : 0;
    if (m_RowNumbers) {
        // Every character as wide as the widest letter.
        const QString sample(static_cast<qsizetype>(RowNumberText(m_HighestNumber).size()), QChar(0x0428));
        width += verticalHeader()->fontMetrics().horizontalAdvance(sample) + 5;
    }
    return width;
}

void TMyTable::UpdateFixedArea()
{
    const bool shown = m_Indicator || m_RowNumbers;
    verticalHeader()->setVisible(shown);
    if (shown)
        verticalHeader()->setFixedWidth(FixedAreaWidth());
}

std::uint32_t TMyTable::WindowColor() const
{
    return FromQColor(palette().color(QPalette::Base));
}

std::uint32_t TMyTable::ReadOnlyColor() const
{
    return DarkenColor(WindowColor(), 25);
}

std::unique_ptr<TTableRow> TMyTable::NewRow() const
{
    return std::make_unique<TTableRow>(GetColCount(), WindowColor());
}

// Null for a position outside the rows, which callers use as their range check. The table keeps
// ownership, and the pointer ends with DeleteRow or Clear.
TTableRow* TMyTable::GetRow(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_Rows[static_cast<std::size_t>(index)].get() : nullptr;
}

// Numbers are positions plus 1, set from the given position on; earlier rows are taken to be
// right. Between BeginUpdate and EndUpdate the view isn't told, so that a long fill costs one
// reset.
void TMyTable::Renumber(int from)
{
    for (int i = std::max(from, 0); i < GetRowCount(); ++i)
        m_Rows[static_cast<std::size_t>(i)]->Number = i + 1;
    m_HighestNumber = GetRowCount();
    if (m_Updating == 0) {
        m_Model.Reset();
        UpdateFixedArea();
    }
}

void TMyTable::AddRow(std::unique_ptr<TTableRow> row, bool select)
{
    row->Number = GetRowCount() + 1;
    m_Rows.push_back(std::move(row));
    // The new row has its number, so the loop there has nothing to do; the call updates the
    // highest number and the view.
    Renumber(GetRowCount());
    // Selected after Renumber, because a model reset clears the selection.
    if (select)
        SelectRow(GetRowCount() - 1);
}

void TMyTable::InsertRow(int index, std::unique_ptr<TTableRow> row, bool select)
{
    // A position before the start or past the end becomes the nearest one: 9 in a table of 3 rows
    // appends at 3.
    index = std::clamp(index, 0, GetRowCount());
    row->Number = index + 1;
    // An open editor is dropped unsaved, since its row position would name another row after the
    // insert.
    CloseEditors();
    m_Rows.insert(m_Rows.begin() + index, std::move(row));
    Renumber(index + 1);
    if (select)
        SelectRow(index);
}

void TMyTable::DeleteRow(int index)
{
    if (GetRow(index) == nullptr)
        return;
    // The edit is offered to the row first; whatever is still open after a refusal is dropped by
    // CloseEditors.
    CommitEdit();
    CloseEditors();
    m_Rows.erase(m_Rows.begin() + index);
    Renumber(index);
    // The row that moved up into the gap is selected, or the new last one: deleting 4 of rows 0 to
    // 4 selects 3.
    if (GetRowCount() > 0)
        SelectRow(std::min(index, GetRowCount() - 1));
}

void TMyTable::Clear()
{
    CloseEditors();
    m_Rows.clear();
    Renumber(0);
}

int TMyTable::GetCurrentRow() const
{
    if (selectionModel() == nullptr || !selectionModel()->hasSelection())
        return -1;
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int TMyTable::SelectRow(int index)
{
    if (GetRow(index) == nullptr)
        return -1;
    const int column = std::max(currentIndex().column(), 0);
    setCurrentIndex(m_Model.index(index, std::min(column, std::max(GetColCount() - 1, 0))));
    if (m_RowSelect)
        selectRow(index);
    verticalHeader()->viewport()->update();
    viewport()->update();
    return index + (m_Header ? 1 : 0);
}

void TMyTable::SwapRows(int a, int b, bool repaint)
{
    if (GetRow(a) == nullptr || GetRow(b) == nullptr || a == b)
        return;
    // The editor knows its cell by position, so the text must reach its row before the rows trade
    // places.
    CommitEdit();
    auto& first = m_Rows[static_cast<std::size_t>(a)];
    auto& second = m_Rows[static_cast<std::size_t>(b)];
    std::swap(first, second);
    // The numbers belong to the places.
    std::swap(first->Number, second->Number);
    if (repaint && m_Updating == 0)
        m_Model.Reset();
}

void TMyTable::SortByColumn(int column, bool repaint)
{
    if (column < 0 || column >= GetColCount() || GetRowCount() < 2)
        return;
    std::vector<double> values;
    // The cells are turned into numbers once, and the list is then swapped in step with the rows.
    for (const auto& row : m_Rows)
        values.push_back(TableCellNumber(row->GetCell(column)));
    if (std::is_sorted(values.begin(), values.end()))
        return;
    // Selection sort, ascending: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3. Equal values may change
    // their order: of 2, 2, 1 the first 2 ends last.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const std::size_t smallest =
            static_cast<std::size_t>(std::min_element(values.begin() + static_cast<std::ptrdiff_t>(i), values.end()) -
                                     values.begin());
        if (smallest != i) {
            SwapRows(static_cast<int>(i), static_cast<int>(smallest), false);
            std::swap(values[i], values[smallest]);
        }
    }
    if (repaint && m_Updating == 0)
        m_Model.Reset();
}

void TMyTable::SetRowsReadOnly(bool readOnly)
{
    for (const auto& row : m_Rows)
        row->ReadOnly = readOnly;
    viewport()->update();
}

void TMyTable::BeginUpdate()
{
    if (m_Updating++ == 0)
        m_HighestNumber = 0;
}

void TMyTable::EndUpdate()
{
    // Calls nest, and the outermost end does the work; an end without a begin is ignored.
    if (m_Updating == 0 || --m_Updating != 0)
        return;
    m_HighestNumber = 0;
    for (const auto& row : m_Rows)
        m_HighestNumber = std::max(m_HighestNumber, row->Number);
    m_Model.Reset();
    UpdateFixedArea();
}

// False means OnEditExit refused the text: the box stays open and the row is unchanged. With no
// box open there is nothing to refuse, so the answer is true.
bool TMyTable::CommitEdit()
{
    if (m_EditBox == nullptr)
        return true;
    const std::string text = FromQString(m_EditBox->text());
    if (OnEditExit && !OnEditExit(*this, m_EditRow, m_EditColumn, text))
        return false;
    if (TTableRow* row = GetRow(m_EditRow))
        if (m_EditColumn >= 0 && m_EditColumn < row->GetCount())
            row->SetCell(m_EditColumn, text);
    QWidget* editor = m_EditBox;
    // Cleared before closing, so that a focus-out on the way can't commit a second time.
    m_EditBox = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    viewport()->update();
    return true;
}

void TMyTable::CellListChosen()
{
    if (m_CellList == nullptr)
        return;
    QComboBox* list = m_CellList;
    if (list->currentIndex() >= 0)
        if (TTableRow* row = GetRow(m_EditRow))
            if (m_EditColumn >= 0 && m_EditColumn < row->GetCount())
                row->SetCell(m_EditColumn, FromQString(list->currentText()));
    m_CellList = nullptr;
    closeEditor(list, QAbstractItemDelegate::NoHint);
    viewport()->update();
}

// Closes without writing: the text of an edit box or the choice in a list is lost, so callers that
// want it call CommitEdit or CellListChosen first.
void TMyTable::CloseEditors()
{
    if (m_EditBox != nullptr) {
        QWidget* editor = m_EditBox;
        // Cleared first, or a focus-out during the closing could reach CommitEdit and save the
        // text after all.
        m_EditBox = nullptr;
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    if (m_CellList != nullptr) {
        QWidget* editor = m_CellList;
        m_CellList = nullptr;
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    if (m_Button != nullptr)
        m_Button->hide();
}

void TMyTable::ShowCellButton(int row, int column)
{
    CloseEditors();
    if (m_Button == nullptr) {
        m_Button = new QToolButton(viewport());
        m_Button->setText(QStringLiteral("..."));
        QFont small = font();
        // pointSizeF is -1 for a font sized in pixels, hence the lower limit.
        small.setPointSizeF(std::max(1.0, small.pointSizeF() / 2));
        m_Button->setFont(small);
        // One button serves every cell; the click reads the cell from m_EditRow and m_EditColumn,
        // which each showing sets.
        connect(m_Button, &QToolButton::clicked, this, [this] {
            if (OnButtonClick)
                OnButtonClick(*this, m_EditRow, m_EditColumn);
        });
    }
    m_EditRow = row;
    m_EditColumn = column;
    const QRect c = visualRect(m_Model.index(row, column));
    const int side = c.height();
    // For a cell 20 high with its right edge at 99 the button covers 79 to 99.
    m_Button->setGeometry(c.right() - side, c.top() - 1, side + 1, side + 2);
    m_Button->show();
}

bool TMyTable::OpenCellEditor(int row, int column)
{
    const TTableRow* record = GetRow(row);
    if (record == nullptr || column < 0 || column >= GetColCount() || column >= record->GetCount())
        return false;
    switch (m_Columns[static_cast<std::size_t>(column)].Editor) {
    case TableEditorEdit:
        // Either mark blocks an edit box. For a list below, a nonzero flag instead opens the cell
        // of a read-only row.
        if (record->ReadOnly || record->GetCellFlag(column) != 0)
            return false;
        if (m_Button != nullptr)
            m_Button->hide();
        // A list still open is written now, while m_EditRow and m_EditColumn name its cell;
        // createEditor sets them anew.
        CellListChosen();
        edit(m_Model.index(row, column));
        return m_EditBox != nullptr;
    case TableEditorButton:
        ShowCellButton(row, column);
        return true;
    case TableEditorList:
        if (record->ReadOnly && record->GetCellFlag(column) == 0)
            return false;
        if (m_Button != nullptr)
            m_Button->hide();
        CellListChosen();
        edit(m_Model.index(row, column));
        if (m_CellList != nullptr)
            m_CellList->setFocus();
        return m_CellList != nullptr;
    default:
        return false;
    }
}

void TMyTable::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (!hit.isValid()) {
        CellListChosen();
        CommitEdit();
        return;
    }
    // A refused text keeps the user in its box: neither the selection nor the editor moves.
    if (!CommitEdit())
        return;
    CellListChosen();
    SelectRow(hit.row());
    setCurrentIndex(hit);
    OpenCellEditor(hit.row(), hit.column());
}

void TMyTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid() && CommitEdit())
        QTableView::mouseDoubleClickEvent(event);
}

bool TMyTable::eventFilter(QObject* object, QEvent* event)
{
    // Paints the corner wholly and returns true, so the button's own painting is skipped.
    if (object == m_Corner && event->type() == QEvent::Paint) {
        // The fixed area's header cell: "№" over plain row numbers.
        QPainter painter(m_Corner);
        QStyleOptionHeader option;
        option.initFrom(m_Corner);
        option.rect = m_Corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.textAlignment = Qt::AlignCenter;
        if (m_RowNumbers && !m_HasPrefix)
            option.text = ToQString("№");
        style()->drawControl(QStyle::CE_Header, &option, &painter, m_Corner);
        return true;
    }
    if (object == horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
        const QPoint point = static_cast<QHelpEvent*>(event)->pos();
        // Past the last column the index is -1, and a tip left from another column is hidden.
        if (!ShowHeaderHint(horizontalHeader()->logicalIndexAt(point)))
            QToolTip::hideText();
        return true;
    }
    return QTableView::eventFilter(object, event);
}

void TMyTable::keyPressEvent(QKeyEvent* event)
{
    // The base class takes Home to the start of the current row, so choosing row 0 first leads to
    // the table's first cell.
    if (event->key() == Qt::Key_Home && GetRowCount() > 0)
        SelectRow(0);
    QTableView::keyPressEvent(event);
}

std::string TMyTable::FitCellText(const QFontMetrics& metrics, const std::string& text, int width, int margin)
{
    if (text.empty() || metrics.horizontalAdvance(ToQString(text)) + margin <= width)
        return text;
    const int dots = metrics.horizontalAdvance(QStringLiteral("..."));
    std::string cut = text;
    // One byte is one CP1251 character. With characters 10 wide, dots 12, margin 2 and width 60,
    // four characters remain (40 + 14). The first one stays however narrow the column.
    while (cut.size() > 1 && metrics.horizontalAdvance(ToQString(cut)) + dots + margin > width)
        cut.pop_back();
    return cut + "...";
}

int TMyTable::ColumnContentWidth(int column, bool withCaption) const
{
    if (column < 0 || column >= GetColCount())
        return 0;
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const auto& row : m_Rows)
        if (column < row->GetCount())
            widest = std::max(widest, metrics.horizontalAdvance(ToQString(row->GetCell(column))) + 10);
    if (withCaption)
        widest = std::max(widest, horizontalHeader()->fontMetrics().horizontalAdvance(
                                      ToQString(m_Columns[static_cast<std::size_t>(column)].Caption)) + 10);
    return widest;
}

void TMyTable::AutoSizeColumn(int column, bool withCaption)
{
    SetColWidth(column, ColumnContentWidth(column, withCaption));
}

void TMyTable::AutoSizeColumns(bool withCaption)
{
    for (int i = 0; i < GetColCount(); ++i)
        AutoSizeColumn(i, withCaption);
    viewport()->update();
}

bool TMyTable::IsCaptionClipped(int column) const
{
    if (column < 0 || column >= GetColCount() || !m_Columns[static_cast<std::size_t>(column)].Visible)
        return false;
    const int width = horizontalHeader()->fontMetrics().horizontalAdvance(
        ToQString(m_Columns[static_cast<std::size_t>(column)].Caption));
    // The same margin of 2 as in headerData, so the hint appears for the captions that were
    // shortened there.
    return width + 2 > columnWidth(column);
}

bool TMyTable::ShowHeaderHint(int column)
{
    if (!m_Header || !IsCaptionClipped(column))
        return false;
    const QHeaderView* header = horizontalHeader();
    const QRect cell(header->sectionViewportPosition(column), 0, columnWidth(column), header->height());
    // The tip lasts 3 seconds at most and goes when the mouse leaves the cell.
    QToolTip::showText(header->viewport()->mapToGlobal(cell.topLeft()),
                       ToQString(m_Columns[static_cast<std::size_t>(column)].Caption), header->viewport(), cell, 3000);
    return true;
}
