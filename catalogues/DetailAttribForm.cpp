/*
 * Runs the modal grid window for one detail table in two modes: picking, where OK reads the
 * current row into the template elements, and editing, where OK writes the grid back to the file.
 * Kind and type choose the column layout, and the columns, import, export and saving all go
 * through that same layout. Edit mode must be turned on before the file name is given, since the
 * name then decides whether the table is read-only. The grid holds the working rows, and
 * UpdateActions derives from it and the read-only flag which commands are allowed.
 */
#include "DetailAttribForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "CaseTables.h"
#include "Compense.h"
#include "ControlDialogs.h"
#include "Cp1251.h"
#include "DetailSortForm.h"
#include "GroundProps.h"
#include "InsulationLayers.h"
#include "MyTable.h"
#include "PathNames.h"
#include "QtText.h"

namespace {

// Upper limit on grid rows, checked before a row is duplicated and before each imported line.
constexpr int MaxRows = 1024;
// In a soil table (kind 11) rows 0 to 5 are fixed: they are locked against editing and deletion,
// and new or moved rows stay at index 6 or below them.
constexpr int SoilFixedRows = 6;
constexpr int YesNoCancel = 0x03;

// The captions double as a key to the kind numbers tested throughout: 11 soils, 13 sliding
// supports, 14 rigid hangers, 15 pipes, 16 valves, 17 expansion joints, 18 rolled sections, 19
// bends, 20 reducers, 21 tees, 22 gaskets, 23 spectrum, 24 accelerogram. Any other kind gets the
// general title.
const char* KindCaption(int kind)
{
    switch (kind) {
    case 11:
        return "Характеристики грунтов";
    case 13:
        return "Характеристики опор скольжения / качения";
    case 14:
        return "Характеристики жёстких подвесок";
    case 15:
        return "Характеристики труб";
    case 16:
        return "Характеристики арматуры";
    case 17:
        return "Характеристики компенсаторов";
    case 18:
        return "Характеристики металлопроката";
    case 19:
        return "Характеристики отводов";
    case 20:
        return "Характеристики переходов";
    case 21:
        return "Характеристики тройников";
    case 22:
        return "Прокладки плоские элластичные ГОСТ 15180-86";
    case 23:
        return "Характеристики спектра";
    case 24:
        return "Характеристики акселерограммы";
    default:
        return "Характеристика деталей";
    }
}

// The owner becomes the Qt parent and deletes the action, so the dialog's raw action pointers need
// no cleanup.
QAction* MakeAction(QWidget* owner, const char* name, const char* text)
{
    auto* action = new QAction(ToQString(text), owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The button takes its text, tooltip and enabled state from the action, so UpdateActions changes
// the actions and never touches the buttons.
QToolButton* ActionButton(QWidget* parent, QLayout* layout, QAction* action, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(button);
    return button;
}

// The order is the combo box order, so it has to agree with CompensatorTypeToIndex and
// CompensatorTypeFromIndex, which SetHeader and GetHeader use to convert between index and type
// code.
const char* const JointTypes[4] = {"Общего вида", "Осевой", "Угловой", "Сдвиговой"};

} // namespace

// Builds the controls, then fills the type list, sets the columns and enters picking mode. The
// rows, the header, the search key and the file name come later through the public methods.
TDetailAttribDlg::TDetailAttribDlg(QWidget* owner, int kind, int type, int variantCount, int normCode)
    : QDialog(owner), m_Kind(kind), m_Type(type), m_NormCode(normCode),
      m_Templates(std::make_unique<TDetailTemplates>(variantCount))
{
    setObjectName(QStringLiteral("DetailAttribDlg"));
    setWindowTitle(ToQString(KindCaption(kind)));
    setProperty("HelpContext", GetCatalogueHelpContext(kind, type));
    auto* layout = new QVBoxLayout(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(ToQString("Документ"), Panel1));
    EditGost = new QLineEdit(Panel1);
    EditGost->setObjectName(QStringLiteral("EditGost"));
    panel->addWidget(EditGost);
    panel->addWidget(new QLabel(ToQString("Описание"), Panel1));
    EditName = new QLineEdit(Panel1);
    EditName->setObjectName(QStringLiteral("EditName"));
    panel->addWidget(EditName, 1);
    lbType = new QLabel(ToQString("Тип"), Panel1);
    panel->addWidget(lbType);
    cbType = new QComboBox(Panel1);
    cbType->setObjectName(QStringLiteral("cbType"));
    panel->addWidget(cbType);
    EditType = new QLineEdit(Panel1);
    EditType->setObjectName(QStringLiteral("EditType"));
    EditType->setReadOnly(true);
    panel->addWidget(EditType);
    layout->addWidget(Panel1);

    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    auto* tools = new QHBoxLayout(EditPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    AddAction = MakeAction(this, "AddAction", "Добавить");
    DublicateAction = MakeAction(this, "DublicateAction", "Дублир.");
    DublicateAction->setToolTip(ToQString("Дублировать"));
    DeleteAction = MakeAction(this, "DeleteAction", "Удалить");
    MoveUpAction = MakeAction(this, "MoveUpAction", "Переместить  вверх");
    MoveDownAction = MakeAction(this, "MoveDownAction", "Переместить вниз");
    ActionButton(EditPanel, tools, AddAction, "AddBtn");
    ActionButton(EditPanel, tools, DublicateAction, "DublicateBtn");
    ActionButton(EditPanel, tools, DeleteAction, "DeleteBtn");
    ActionButton(EditPanel, tools, MoveUpAction, "MoveUpBtn");
    ActionButton(EditPanel, tools, MoveDownAction, "MoveDownBtn");
    tools->addStretch(1);
    layout->addWidget(EditPanel);

    Table = new TMyTable(this);
    Table->setObjectName(QStringLiteral("Table"));
    layout->addWidget(Table, 1);

    BtnPanel = new QWidget(this);
    BtnPanel->setObjectName(QStringLiteral("BtnPanel"));
    auto* buttons = new QHBoxLayout(BtnPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    FromFileAction = MakeAction(this, "FromFileAction", "Из файла...");
    ToFileAction = MakeAction(this, "ToFileAction", "В файл...");
    FromDBAction = MakeAction(this, "FromDBAction", "Из БД...");
    ActionButton(BtnPanel, buttons, FromFileAction, "FromFileBtn");
    ActionButton(BtnPanel, buttons, ToFileAction, "ToFileBtn");
    ActionButton(BtnPanel, buttons, FromDBAction, "FromDBBtn");
    buttons->addStretch(1);
    OkBtn = new QPushButton(ToQString("ОК"), BtnPanel);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), BtnPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addWidget(BtnPanel);

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    // Closing with Escape ends the dialog with 0 instead, which ShowModal also reports as 2.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(AddAction, &QAction::triggered, this, [this] { AddRowClick(); });
    connect(DublicateAction, &QAction::triggered, this, [this] { DublicateClick(); });
    connect(DeleteAction, &QAction::triggered, this, [this] { DeleteClick(); });
    connect(MoveUpAction, &QAction::triggered, this, [this] { MoveUpClick(); });
    connect(MoveDownAction, &QAction::triggered, this, [this] { MoveDownClick(); });
    connect(FromDBAction, &QAction::triggered, this, [this] { FromDBClick(); });
    const QString filter = ToQString("Текстовые файлы (*.txt);;Все файлы (*.*)");
    // The filter is captured by value because the lambda runs long after the constructor's local
    // string is gone.
    connect(FromFileAction, &QAction::triggered, this, [this, filter] {
        const QString name = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
        if (!name.isEmpty())
            ImportFromFile(Utf8ToCp1251(name.toStdString()));
    });
    // Refuses an empty table before asking for a name; ExportToFile repeats the test for callers
    // that pass it a path directly. Qt's UTF-8 names are converted to Windows-1251, the encoding
    // both text file commands expect for a path.
    connect(ToFileAction, &QAction::triggered, this, [this, filter] {
        if (Table->GetRowCount() == 0) {
            ShowAppMessage("Следует добавить хотя бы одну запись!", nullptr, mbIconWarning);
            return;
        }
        QFileDialog dialog(this, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            ExportToFile(Utf8ToCp1251(dialog.selectedFiles().front().toStdString()));
    });
    // Fills the drop-down list of the soil table's TYPE column and returns true only in that case.
    // The soil type codes are walked by index until the terminating 0.
    Table->OnCreateList = [this](TMyTable&, QComboBox& list, int, int column) {
        if (m_Kind != 11 || Table->GetColumn(column) == nullptr ||
            CompareNoCase(Table->GetColumn(column)->Name.c_str(), "TYPE") != 0)
            return false;
        list.clear();
        for (int i = 0; GetSoilTypeCodeAt(i) != 0; ++i)
            list.addItem(ToQString(GroundTypeName(GetSoilTypeCodeAt(i))));
        return true;
    };
    // A double click in picking mode works as OK on the row. Soil tables are left out, and in
    // editing mode a double click must not close the window.
    connect(Table, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_Editing && m_Kind != 11)
            OkBtnClick();
    });
    // The allowed commands depend on the current row, so they are worked out again whenever it
    // changes. The connection is to the selection model the table has now; giving the table
    // another model would need a new connection.
    connect(Table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateActions(); });
    // Qt emits activated for a user's choice but not for setCurrentIndex, so SetHeader and the
    // rollback in cbTypeChange don't trigger the handler.
    connect(cbType, qOverload<int>(&QComboBox::activated), this, [this](int index) { cbTypeChange(index); });

    // The type controls by kind.
    bool showPanel = true;
    bool showType = false;
    bool combo = false;
    // Kinds 15 and 17 start with the combo box visible. Kinds 18, 19 and 21 fill it too but show
    // the read-only text instead; the hidden combo box still carries the type, because GetHeader
    // reads its index. Items must be added in the order of the matching index functions.
    switch (kind) {
    case 15: {
        char text[64];
        for (int index = 0; index < GetLayingTypeCount(); ++index)
            cbType->addItem(ToQString(PipeTypeName(LayingTypeIndexToCode(index), text)));
        showType = combo = true;
        break;
    }
    case 17:
        for (const char* name : JointTypes)
            cbType->addItem(ToQString(name));
        showType = combo = true;
        break;
    case 18:
        for (int i = 0; ProfileKinds[i].Caption != nullptr; ++i)
            cbType->addItem(ToQString(ProfileKinds[i].Caption));
        showType = true;
        break;
    case 19:
        for (int i = 0; ElbowKinds[i].Caption != nullptr; ++i)
            cbType->addItem(ToQString(ElbowKinds[i].Caption));
        showType = true;
        break;
    case 21:
        for (int i = 0; TeeKinds[i].Caption != nullptr; ++i)
            cbType->addItem(ToQString(TeeKinds[i].Caption));
        showType = true;
        break;
    case 11:
    case 22:
        showPanel = false;
        break;
    default:
        break;
    }
    Panel1->setVisible(showPanel);
    lbType->setVisible(showType);
    cbType->setVisible(showType && combo);
    EditType->setVisible(showType && !combo);
    if (kind == 11)
        FromDBAction->setVisible(false);
    // The columns must exist before SetEditMode, which gives every column its editor.
    SetColumns();
    SetEditMode(false);
}

TDetailAttribDlg::~TDetailAttribDlg() = default;

// Tells whether the mode may switch between combo box and text. Kinds 18, 19 and 21 answer false
// and so keep the fixed text. Some kinds answer true without having a type at all, such as 11 and
// 22; ShowTypeControls filters those out.
bool TDetailAttribDlg::HasTypeCombo() const
{
    return m_Kind == 15 || m_Kind == 17 || m_Kind == 22 || m_Kind < 13 || m_Kind > 24;
}

void TDetailAttribDlg::ShowTypeControls(bool combo)
{
    // isVisibleTo asks whether the label was hidden explicitly, so the test also works before the
    // dialog is on screen, when isVisible would be false for everything. A hidden label means the
    // kind has no type to show.
    if (!lbType->isVisibleTo(Panel1) && m_Kind != 15 && m_Kind != 17)
        return;
    cbType->setVisible(combo);
    EditType->setVisible(!combo);
}

// Takes captions and names from the layout of the current kind and type. The names matter beyond
// display: the key search and the TYPE column test find columns by them.
void TDetailAttribDlg::SetColumns()
{
    const TCatalogueField* layout = GetDetailLayout(m_Kind, m_Type);
    const int count = CountFields(layout);
    Table->SetColCount(count);
    for (int c = 0; c < count; ++c) {
        Table->SetColCaption(c, layout[c].Caption);
        Table->SetColName(c, layout[c].Name);
    }
    Table->SetHeader(true);
    Table->SetIndicator(true);
    Table->SetRowNumbers(true, nullptr);
}

// Switches between picking whole rows and editing cells. An unknown kind and type pair is reported
// and leaves the previous mode in force.
void TDetailAttribDlg::SetEditMode(bool editing)
{
    const TCatalogueField* layout = GetDetailLayout(m_Kind, m_Type);
    if (layout == nullptr) {
        ShowTrayBalloon("Неизвестный тип!", nullptr, 3);
        return;
    }
    m_Editing = editing;
    Table->SetRowSelect(!editing);
    Table->SetFocusFrame(!editing);
    // The column number indexes the layout directly, so the grid must have been set up by
    // SetColumns for the same kind and type.
    for (int c = 0; c < Table->GetColCount(); ++c) {
        const bool type = CompareNoCase(layout[c].Name, "TYPE") == 0;
        // A TYPE column gets the list editor, whose items come from OnCreateList; other columns
        // get a plain text editor, and in picking mode none has an editor.
        Table->SetColEditor(c, !editing ? TableEditorNone : type ? TableEditorList : TableEditorEdit);
    }
    EditName->setReadOnly(!editing);
    EditGost->setReadOnly(!editing);
    if (HasTypeCombo())
        ShowTypeControls(editing);
    // The loop sets the visibility of every command anew, so the exception for loading soil tables
    // from the database has to be repeated here or edit mode would show that action again.
    for (QAction* action : {AddAction, DublicateAction, DeleteAction, FromFileAction, ToFileAction, FromDBAction,
                            MoveUpAction, MoveDownAction})
        action->setVisible(editing && !(action == FromDBAction && m_Kind == 11));
    EditPanel->setVisible(editing);
    UpdateActions();
}

// Locks or unlocks the whole table, its header fields and, through UpdateActions, the commands
// that change rows. Being writable is not enough for the header fields: they also need edit mode.
void TDetailAttribDlg::SetReadOnly(bool readOnly)
{
    m_ReadOnly = readOnly;
    Table->SetRowsReadOnly(readOnly);
    // Unlocking must not free the fixed soil rows, so they are locked again after the table-wide
    // setting. The row count is tested too, as the table may hold fewer than six.
    if (!readOnly && m_Kind == 11)
        for (int r = 0; r < Table->GetRowCount() && r < SoilFixedRows; ++r)
            Table->GetRow(r)->ReadOnly = true;
    EditName->setReadOnly(readOnly || !m_Editing);
    EditGost->setReadOnly(readOnly || !m_Editing);
    if (HasTypeCombo())
        ShowTypeControls(!readOnly);
    UpdateActions();
    Table->viewport()->update();
}

// Remembers where OK will save. In edit mode the table number found in the path sets the read-only
// state: 500 is locked, 501 is writable. In picking mode the state is left alone, which is why
// SetEditMode(true) has to come first.
void TDetailAttribDlg::SetFileName(const std::string& path)
{
    m_Path = path;
    if (m_Editing)
        SetReadOnly(TableNumberOfPath(path) <= 500);
}

// Adds a row at the end when at is negative, otherwise inserts it at that index. Surplus cells are
// ignored, and columns without a cell keep what NewRow gave them. The new row takes over the
// table's read-only state.
void TDetailAttribDlg::AppendRow(const std::vector<std::string>& cells, int at)
{
    auto row = Table->NewRow();
    for (int c = 0; c < row->GetCount() && c < static_cast<int>(cells.size()); ++c)
        row->SetCell(c, cells[static_cast<std::size_t>(c)]);
    row->ReadOnly = m_ReadOnly;
    if (at < 0)
        Table->AddRow(std::move(row), false);
    else
        Table->InsertRow(at, std::move(row), true);
}

// Copies the cells in column order; a row that doesn't exist gives an empty list.
std::vector<std::string> TDetailAttribDlg::RowCells(int row) const
{
    std::vector<std::string> cells;
    const TTableRow* r = Table->GetRow(row);
    for (int c = 0; r != nullptr && c < r->GetCount(); ++c)
        cells.push_back(r->GetCell(c));
    return cells;
}

// Adds the rows of a table file to the grid, replacing the present ones if clearFirst is set. The
// columns must be set already, otherwise nothing is read. The path is not remembered: SetFileName
// alone decides where OK saves.
bool TDetailAttribDlg::LoadTable(const std::string& path, bool clearFirst)
{
    if (Table->GetColCount() == 0)
        return false;
    TDetailRows rows;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file is read completely before the grid is touched, so a failed read leaves the old rows
    // in place.
    const bool read = ReadDetailRows(path, rows);
    QApplication::restoreOverrideCursor();
    if (!read)
        return false;
    Table->BeginUpdate();
    if (clearFirst)
        Table->Clear();
    for (const std::vector<std::string>& cells : rows.Rows) {
        AppendRow(cells, -1);
        const int r = Table->GetRowCount() - 1;
        // The lock goes by position in the grid, not in the file: with four rows kept from before,
        // just the first two loaded rows fall below index 6.
        if (m_Kind == 11 && r < SoilFixedRows)
            Table->GetRow(r)->ReadOnly = true;
    }
    Table->EndUpdate();
    Table->AutoSizeColumns(true);
    UpdateActions();
    return true;
}

// Shows an entry's header in the controls. The type changes only what the combo box and the text
// show; m_Type and the columns stay as they are.
void TDetailAttribDlg::SetHeader(const TDetailHeader& header)
{
    m_Header = header;
    EditName->setText(ToQString(header.Description));
    EditGost->setText(ToQString(header.Document));
    m_LensCount = header.LensCount;
    // The name functions may build their result in this buffer, so the text is handed to the
    // control while the buffer is still alive.
    char text[128] = "";
    switch (m_Kind) {
    case 15:
        cbType->setCurrentIndex(LayingTypeCodeToIndex(header.Type));
        EditType->setText(ToQString(PipeTypeName(header.Type, text)));
        break;
    case 17:
        cbType->setCurrentIndex(CompensatorTypeToIndex(header.Type));
        EditType->setText(ToQString(GetCompensatorTypeName(header.Type, text, sizeof text)));
        break;
    case 18:
        cbType->setCurrentIndex(ProfileKindIndex(header.Type));
        EditType->setText(ToQString(ProfileKindName(header.Type)));
        break;
    case 19:
        cbType->setCurrentIndex(ElbowKindIndex(header.Type));
        // A code without a name leaves the previous text standing.
        if (const char* name = ElbowKindName(header.Type))
            EditType->setText(ToQString(name));
        break;
    case 21:
        cbType->setCurrentIndex(TeeKindIndex(header.Type));
        if (const char* name = TeeKindName(header.Type))
            EditType->setText(ToQString(name));
        break;
    default:
        break;
    }
}

// Collects the header from the controls, the reverse of SetHeader. The lens count has no control
// and is returned as SetHeader stored it. Kinds outside the switch leave the caller's Type
// unchanged, so the caller should have set it beforehand.
void TDetailAttribDlg::GetHeader(TDetailHeader& header) const
{
    header.Description = FromQString(EditName->text());
    header.Document = FromQString(EditGost->text());
    header.LensCount = m_LensCount;
    const int index = cbType->currentIndex();
    switch (m_Kind) {
    case 15:
        header.Type = LayingTypeIndexToCode(index);
        break;
    case 17:
        header.Type = CompensatorTypeFromIndex(index);
        break;
    case 18:
        header.Type = ProfileKindByIndex(index);
        break;
    case 19:
        header.Type = ElbowKindByIndex(index);
        break;
    case 21:
        header.Type = TeeKindByIndex(index);
        break;
    default:
        break;
    }
}

// Marks the rows that fit the sought values and selects the last of them. It works on the rows
// present now, so it belongs after LoadTable; rows added later are not coloured. The key is kept,
// since ReadCurrentRow passes it on to the template.
void TDetailAttribDlg::SetSearchKey(float k1, float k2, float k3, float k4)
{
    m_Key.K[0] = k1;
    m_Key.K[1] = k2;
    m_Key.K[2] = k3;
    m_Key.K[3] = k4;
    // For bends the third value fills two slots of the key, index 2 and index 4.
    if (m_Kind == 19)
        m_Key.K[4] = k3;
    std::vector<int> columns;
    // Column numbers are looked up once, before the row loop. A key column missing from the grid
    // gives a negative number and its value stays 0 in the comparison; names after the fourth are
    // not used.
    for (const std::string& name : DetailKeyColumns(m_Kind))
        columns.push_back(Table->FindColumnByName(name));
    int selected = -1;
    Table->BeginUpdate();
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        TTableRow* row = Table->GetRow(r);
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < columns.size() && i < 4; ++i)
            if (columns[i] >= 0)
                values[i] = CellFloat(row->GetCell(columns[i]));
        const bool match = DetailRowMatches(m_Kind, values, m_Key);
        const std::uint32_t window = CatalogueWindowColor(*Table);
        row->SetColor(window, match ? 0 : 25);
        row->OwnColor = true;
        // Later matches overwrite earlier ones: with matches in rows 2 and 5, row 5 is selected.
        // Without a match the selection is left where it was.
        if (match)
            selected = r;
    }
    Table->EndUpdate();
    if (selected >= 0)
        Table->SelectRow(selected);
}

// Packs the current row with its column names and captions, so that ReadRowIntoTemplate can find
// values by either. False means there is no current row; true does not tell whether the kind has a
// template.
bool TDetailAttribDlg::ReadCurrentRow()
{
    const int current = Table->GetCurrentRow();
    if (current < 0)
        return false;
    TCatalogueRow row;
    for (int c = 0; c < Table->GetColCount(); ++c) {
        row.Names.push_back(Table->GetColumn(c)->Name);
        row.Captions.push_back(Table->GetColumn(c)->Caption);
    }
    row.Cells = RowCells(current);
    ReadRowIntoTemplate(m_Kind, m_Type, m_NormCode, row, m_Key, *m_Templates);
    return true;
}

// In picking mode kinds 13 to 21 need a current row, and without one the window stays open; other
// kinds simply close with 1. In editing mode a read-only table closes without saving, while an
// empty table or a failed save keeps the window open so that the user's rows are not lost.
void TDetailAttribDlg::OkBtnClick()
{
    // A cell still being edited must reach the grid first, or its new text would be absent from
    // the row read or saved below.
    Table->CommitEdit();
    if (!m_Editing) {
        if (m_Kind >= 13 && m_Kind <= 21 && !ReadCurrentRow())
            return;
        done(1);
        return;
    }
    if (!m_ReadOnly) {
        if (Table->GetRowCount() == 0) {
            ShowAppMessage("Следует добавить хотя бы одну запись!", nullptr, mbIconWarning);
            return;
        }
        if (!SaveTable(m_Path))
            return;
    }
    done(1);
}

// Writes all rows in grid order with the current layout. An empty path counts as a failure and is
// reported like a write error.
bool TDetailAttribDlg::SaveTable(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < Table->GetRowCount(); ++r)
        rows.push_back(RowCells(r));
    if (path.empty() || !SaveDetailTable(path, GetDetailLayout(m_Kind, m_Type), rows)) {
        char text[1024];
        // A very long path is cut to fit the buffer; snprintf still terminates the text.
        std::snprintf(text, sizeof text, "Ошибка записи файла %s", path.c_str());
        ShowTrayBalloon(text, nullptr, 3);
        return false;
    }
    return true;
}

// Works out which commands the current row, the row count and the read-only state allow. The
// command methods call it first and then test their own action, so a direct call obeys the same
// rules as a button.
void TDetailAttribDlg::UpdateActions()
{
    const int current = Table->GetCurrentRow();
    const int count = Table->GetRowCount();
    const bool soil = m_Kind == 11;
    const bool writable = !m_ReadOnly;
    // A new row goes below the current one, so in a soil table the current row must be at least 5,
    // which puts the new one at index 6. With no current row, a soil table allows no addition even
    // when it is empty.
    AddAction->setEnabled(writable && (count == 0 || current >= 0) && (!soil || current >= SoilFixedRows - 1));
    DublicateAction->setEnabled(writable && current >= 0 && (!soil || current >= SoilFixedRows - 1));
    const TTableRow* row = current >= 0 ? Table->GetRow(current) : nullptr;
    DeleteAction->setEnabled(writable && row != nullptr && !row->ReadOnly);
    // Soil row 6 can't move up, as it would change places with fixed row 5. In a soil table of
    // nine rows, 7 and 8 can move up, and 6 and 7 can move down.
    MoveUpAction->setEnabled(writable && current > (soil ? SoilFixedRows : 0));
    MoveDownAction->setEnabled(writable && current >= (soil ? SoilFixedRows : 1) && current < count - 1);
    ToFileAction->setEnabled(count > 0);
    FromFileAction->setEnabled(writable);
    FromDBAction->setEnabled(writable);
}

void TDetailAttribDlg::AddRowClick()
{
    UpdateActions();
    if (!AddAction->isEnabled())
        return;
    const int current = Table->GetCurrentRow();
    // Inserts a row of empty cells below the current one. If the table is empty and the current
    // row is -1, the index becomes 0 and the row is the first.
    AppendRow(std::vector<std::string>(static_cast<std::size_t>(Table->GetColCount())), current + 1);
    UpdateActions();
}

void TDetailAttribDlg::DublicateClick()
{
    UpdateActions();
    if (!DublicateAction->isEnabled())
        return;
    if (Table->GetRowCount() >= MaxRows) {
        ShowAppMessage("Превышение допустимого числа строк", nullptr, mbIconWarning);
        return;
    }
    const int current = Table->GetCurrentRow();
    // The cells are copied before the insertion, so the copy doesn't depend on the original row's
    // position afterwards.
    AppendRow(RowCells(current), current + 1);
    UpdateActions();
}

void TDetailAttribDlg::DeleteClick()
{
    UpdateActions();
    if (!DeleteAction->isEnabled())
        return;
    Table->DeleteRow(Table->GetCurrentRow());
    UpdateActions();
}

void TDetailAttribDlg::MoveUpClick()
{
    UpdateActions();
    if (!MoveUpAction->isEnabled())
        return;
    const int current = Table->GetCurrentRow();
    Table->SwapRows(current, current - 1, true);
    // The selection follows the moved row, so repeated clicks carry the same row further up.
    Table->SelectRow(current - 1);
    UpdateActions();
}

void TDetailAttribDlg::MoveDownClick()
{
    UpdateActions();
    if (!MoveDownAction->isEnabled())
        return;
    const int current = Table->GetCurrentRow();
    Table->SwapRows(current, current + 1, true);
    Table->SelectRow(current + 1);
    UpdateActions();
}

// Writes one text line per row, in the form ExportLine gives it for the current layout. An
// existing file is overwritten.
bool TDetailAttribDlg::ExportToFile(const std::string& path)
{
    if (Table->GetRowCount() == 0) {
        ShowAppMessage("Следует добавить хотя бы одну запись!", nullptr, mbIconWarning);
        return false;
    }
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (file == nullptr) {
        ShowAppMessage("Ошибка при открытии файла", nullptr, mbIconError);
        return false;
    }
    const TCatalogueField* layout = GetDetailLayout(m_Kind, m_Type);
    bool written = true;
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const std::string line = ExportLine(layout, RowCells(r));
        // After the first short write the && skips the remaining writes, and the failure sticks.
        written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    }
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // as well, because buffered data may not reach the disk until then.
    written = std::fclose(file) == 0 && written;
    if (!written)
        ShowAppMessage("Ошибка при открытии файла", nullptr, mbIconError);
    return written;
}

// Reads all lines before changing anything, so an unreadable file leaves the window as it was. The
// file name without its extension becomes the description. Yes replaces the present rows, No adds
// to them, and any other answer ends the import.
bool TDetailAttribDlg::ImportFromFile(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        ShowAppMessage("Ошибка при открытии файла", nullptr, mbIconError);
        return false;
    }
    std::string name = GetFileNamePart(path.c_str());
    CutExtensionString(name);
    EditName->setText(ToQString(name));
    if (Table->GetRowCount() > 0) {
        const int answer = ShowAppMessage("Очистить содержимое таблицы?", nullptr, YesNoCancel | mbIconQuestion);
        if (answer == idYes)
            Table->Clear();
        else if (answer != idNo)
            return false;
    }
    const TCatalogueField* layout = GetDetailLayout(m_Kind, m_Type);
    Table->BeginUpdate();
    // The dBase table holds at most MaxRows records: the lines beyond are told, not dropped unseen.
    bool cut = false;
    for (const std::string& line : lines) {
        // Rows already in the grid count too: with 1000 kept and 30 lines read, 24 are added and
        // the message follows. Exactly 1024 lines into an empty grid fit without a message. The
        // result is true in both cases.
        if (Table->GetRowCount() >= MaxRows) {
            cut = true;
            break;
        }
        AppendRow(ImportLine(layout, line), -1);
    }
    Table->EndUpdate();
    Table->AutoSizeColumns(true);
    UpdateActions();
    if (cut)
        ShowAppMessage("Превышение допустимого числа строк", nullptr, mbIconWarning);
    return true;
}

// Lets the user choose another table of the same kind in the browser, filtered by this window's
// type, and loads its rows here. The header is taken over along with it, but the file to save to
// stays the same.
void TDetailAttribDlg::FromDBClick()
{
    TDetailSortDlg browser(this, m_Kind, DetailSortChoose);
    browser.SelectedRow = 0;
    browser.AddFilterType(m_Type);
    if (browser.ShowModal() != 1)
        return;
    const std::string path = browser.GetCurrentDetailPath();
    SetHeader(browser.Header);
    if (path.empty())
        return;
    bool clear = true;
    if (Table->GetRowCount() > 0) {
        const int answer = ShowAppMessage("Очистить содержимое таблицы?", nullptr, YesNoCancel | mbIconQuestion);
        if (answer != idYes && answer != idNo)
            return;
        // No keeps the present rows and adds the loaded ones after them.
        clear = answer == idYes;
    }
    LoadTable(path, clear);
}

// For rolled sections the type determines the columns, so a change rebuilds the grid, which costs
// the present rows; for other kinds the choice is simply read later by GetHeader.
void TDetailAttribDlg::cbTypeChange(int index)
{
    if (m_Kind != 18)
        return;
    const int current = ProfileKindIndex(m_Type);
    if (index == current)
        return;
    if (Table->GetRowCount() > 0 &&
        ShowAppMessage("Содержимое таблицы будет удалено при смене типа.\nПродолжить?", nullptr,
                       mbYesNo | mbIconQuestion) != idYes) {
        // A refusal puts the combo box back, so that it agrees with m_Type and the columns again.
        cbType->setCurrentIndex(current);
        return;
    }
    Table->Clear();
    // SetColumns and SetEditMode both look up the layout by m_Type, so it must be set first.
    // SetEditMode then gives the new columns their editors in the unchanged mode.
    m_Type = ProfileKindByIndex(index);
    SetColumns();
    SetEditMode(m_Editing);
}
