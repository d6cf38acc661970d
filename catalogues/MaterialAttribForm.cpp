/*
 * Edits one material grade, either for a project (a TMat in, a new TMat out) or as a record of the
 * material database. The grid holds the properties as text, and rows travel between TMat, DBF
 * table, text file and grid as vectors of strings. The current norm and the polymer flag pick the
 * column layout, so SetupColumns has to run before rows are loaded, and the class box has to be
 * set before UpdatePolymerControls reads it. m_Record.RecordNo carries the link to the database:
 * above zero it is linked, and Unlink sets it to zero. Each change of rows or mode ends in
 * UpdateActions, which derives the enabled commands from the grid.
 */
#include "MaterialAttribForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "DetailSortForm.h"
#include "DetailTables.h"
#include "DocumentGlobals.h"
#include "FloatEdit.h"
#include "Mat.h"
#include "MaterialBase.h"
#include "MyTable.h"
#include "NormDatabases.h"
#include "NormTable.h"
#include "PathNames.h"
#include "Pipeline.h"
#include "QtText.h"

namespace {

// Results handed to done(). The callers here compare with Ok alone, so any other way of ending
// counts as a refusal.
constexpr int Ok = 1;
constexpr int Cancel = 2;
// Row limit of the grid, applied when a row is duplicated and when a text file is imported.
constexpr int MaxRows = 1024;
// Classes 0 to 5 use the ordinary column layout, classes from 6 on the polymer one. The tests
// written as "> 5" below mean the same border and must move together with this constant.
constexpr int PolymerFirstClass = 6;

QAction* MakeAction(QWidget* owner, const char* name, const char* text)
{
    auto* action = new QAction(ToQString(text), owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Makes a push button that follows an action: a click triggers it, and each change of the action
// copies its enabled state to the button. UpdateActions therefore only has to touch the actions.
// The caption is taken once, at creation.
QPushButton* ActionButton(QWidget* owner, QLayout* layout, QAction* action, const char* name)
{
    auto* button = new QPushButton(action->text(), owner);
    button->setObjectName(QString::fromLatin1(name));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    layout->addWidget(button);
    return button;
}

QLineEdit* LabelledEdit(QWidget* owner, QGridLayout* grid, int row, const char* label, const char* name)
{
    grid->addWidget(new QLabel(ToQString(label), owner), row, 0);
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(edit, row, 1);
    return edit;
}

std::string Text(const QLineEdit* edit)
{
    return FromQString(edit->text());
}

// Text of a cell with at most six significant digits and no trailing zeros: 0.3f gives "0.3",
// 1234567 gives "1.23457E+06". Values that pass through the grid come back rounded to this
// precision.
std::string FloatText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%G", static_cast<double>(value));
    return text;
}

bool IsPolymerClass(int materialClass)
{
    return materialClass >= PolymerFirstClass;
}

} // namespace

// Project mode: opens on a grade, or empty when material is null, in which case the pipeline's
// norm applies. The order matters: Build creates the widgets, FillClasses the entries that
// LoadMaterial selects from, and SetupColumns the layout it reads. A grade with a Code above zero
// is linked to the database and opens locked.
TMaterialAttribDlg::TMaterialAttribDlg(QWidget* owner, TMat* material, int pipelineNorm)
    : QDialog(owner), m_NormCode(material != nullptr ? material->NormCode : pipelineNorm), m_Material(material)
{
    Build();
    setProperty("HelpContext", 100490);
    SetDatabaseEditMode(false);
    cbLinkDB->setVisible(true);
    FillClasses(m_NormCode);
    if (material != nullptr) {
        SetupColumns(m_NormCode, material->Class > 5);
        LoadMaterial(*material);
        UpdatePolymerControls();
        SetReadOnly(material->Code > 0);
        if (material->Code > 0 && !material->MatchesDatabase(false))
            ShowTrayBalloon("Характеристики материала не соответствуют БД!", nullptr, 2);
    } else {
        SetupColumns(m_NormCode, false);
        UpdatePolymerControls();
        SetReadOnly(false);
    }
    Table->AutoSizeColumns(true);
}

// Database mode on an existing record; the link box is hidden because the record is itself the
// database entry.
TMaterialAttribDlg::TMaterialAttribDlg(QWidget* owner, int normCode, const TMaterialPick& record, bool editable)
    : QDialog(owner), m_NormCode(normCode)
{
    Build();
    setProperty("HelpContext", 100280);
    SetDatabaseEditMode(editable);
    cbLinkDB->setVisible(false);
    FillClasses(normCode);
    // Set before loading, so the class is known even if the property table cannot be opened.
    m_Class = record.MaterialClass;
    SetupColumns(normCode, IsPolymerClass(record.MaterialClass));
    LoadFromDatabase(record);
    const int table = DetailFileNumber("MAT", record.FileName);
    // When editing is allowed, the number taken from the table's file name decides: 500 still
    // opens locked, 501 can be changed. When it is not, any record with a number above zero is
    // locked.
    SetReadOnly(editable ? table <= 500 : record.RecordNo > 0);
    Table->AutoSizeColumns(true);
}

// Database mode for a record still to be created: an empty grid in the ordinary layout with class
// 0 selected, showing the number the caller has given it.
TMaterialAttribDlg::TMaterialAttribDlg(QWidget* owner, int normCode, int recordNo)
    : QDialog(owner), m_NormCode(normCode)
{
    Build();
    setProperty("HelpContext", 100280);
    SetDatabaseEditMode(true);
    cbLinkDB->setVisible(false);
    FillClasses(normCode);
    m_Record.RecordNo = recordNo;
    SetupColumns(normCode, false);
    EditNmat->setText(QString::number(recordNo));
    for (TFloatEdit* edit : EditBranch1)
        edit->SetValue(0.0f);
    for (TFloatEdit* edit : EditBranch2)
        edit->SetValue(0.0f);
    // Replaces the 1.25, 1.5, 1.3 and 1 that Build puts in, so a new record starts with all four
    // factors at 1.
    for (TFloatEdit* edit : EditK)
        edit->SetValue(1.0f);
    UpdatePolymerControls();
    SetReadOnly(false);
}

TMaterialAttribDlg::~TMaterialAttribDlg() = default;

// Creates the widgets and then connects them. The constructors call it first, since everything
// else dereferences the pointers set here. Each widget has a Qt parent that deletes it, so the
// class frees none of them.
void TMaterialAttribDlg::Build()
{
    setObjectName(QStringLiteral("MaterialAttribDlg"));
    setWindowTitle(ToQString("Свойства материала"));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QWidget(this);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    EditName = LabelledEdit(head, grid, 0, "Название", "EditName");
    grid->addWidget(new QLabel(ToQString("Тип"), head), 1, 0);
    auto* typeBox = new QHBoxLayout();
    cbType = new QComboBox(head);
    cbType->setObjectName(QStringLiteral("cbType"));
    EditType = new QLineEdit(head);
    EditType->setObjectName(QStringLiteral("EditType"));
    EditType->setReadOnly(true);
    typeBox->addWidget(cbType, 1);
    typeBox->addWidget(EditType, 1);
    grid->addLayout(typeBox, 1, 1);
    EditGost = LabelledEdit(head, grid, 2, "Документ", "EditGost");
    EditComm = LabelledEdit(head, grid, 3, "Комментариии", "EditComm");
    EditNmat = LabelledEdit(head, grid, 4, "№ в БД", "EditNmat");
    EditNmat->setReadOnly(true);
    cbLinkDB = new QCheckBox(ToQString("Связь с БД"), head);
    cbLinkDB->setObjectName(QStringLiteral("cbLinkDB"));
    grid->addWidget(cbLinkDB, 4, 2);
    layout->addWidget(head);

    PanelPolimer = new QWidget(this);
    PanelPolimer->setObjectName(QStringLiteral("PanelPolimer"));
    auto* polymer = new QHBoxLayout(PanelPolimer);
    polymer->setContentsMargins(0, 0, 0, 0);
    // Builds a titled box of four number fields and stores them in the caller's array. The array
    // order is relied on by the loading and saving code: index 0 to 3 stands for A, B, G, J of a
    // branch or for K1 to K4. Object names count from 1, so EditK[0] is "EditK1".
    const auto group = [this, polymer](const char* title, TFloatEdit** edits, const char* const* labels,
                                       const char* prefix, float value) {
        auto* box = new QGroupBox(ToQString(title), PanelPolimer);
        auto* form = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            form->addWidget(new QLabel(ToQString(labels[i]), box), i, 0);
            edits[i] = new TFloatEdit(box);
            edits[i]->setObjectName(QString::fromLatin1(prefix) + QString::number(i + 1));
            // Any number: the coefficients have no range of their own.
            edits[i]->RestrictionMin = ltNone;
            edits[i]->RestrictionMax = ltNone;
            edits[i]->SetValue(value);
            form->addWidget(edits[i], i, 1);
        }
        polymer->addWidget(box);
        return box;
    };
    const char* const factorLabels[4] = {"T < 20 град", "T >= 20 град", "T макс", "T авар"};
    const char* const branch1[4] = {"A1", "B1", "G1", "J1"};
    const char* const branch2[4] = {"A2", "B2", "G2", "J2"};
    group("Расчётные коэффициенты запаса прочности", EditK, factorLabels, "EditK", 1.0f);
    // The group call has set all four factors to 1; these three get their own defaults and the
    // fourth keeps 1.
    EditK[0]->SetValue(1.25f);
    EditK[1]->SetValue(1.5f);
    EditK[2]->SetValue(1.3f);
    gbKriv1 = group("Коэффициенты для ветви 1", EditBranch1, branch1, "EditBranch1_", 0.0f);
    gbKriv2 = group("Коэффициенты для ветви 2", EditBranch2, branch2, "EditBranch2_", 0.0f);
    gbKriv2->setObjectName(QStringLiteral("gbKriv2"));
    layout->addWidget(PanelPolimer);

    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    auto* tools = new QHBoxLayout(EditPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    AddAction = MakeAction(this, "AddAction", "Добавить");
    DeleteAction = MakeAction(this, "DeleteAction", "Удалить");
    DublicateAction = MakeAction(this, "DublicateAction", "Дублировать");
    MoveUpAction = MakeAction(this, "MoveUpAction", "Переместить вверх");
    MoveDownAction = MakeAction(this, "MoveDownAction", "Переместить вниз");
    // The tool buttons take text and enabled state from their default action, so they need no
    // wiring of their own.
    for (QAction* action : {AddAction, DeleteAction, DublicateAction, MoveUpAction, MoveDownAction}) {
        auto* button = new QToolButton(EditPanel);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(button);
    }
    tools->addStretch(1);
    layout->addWidget(EditPanel);

    Table = new TMyTable(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->SetHeader(true);
    Table->SetIndicator(true);
    Table->SetRowSelect(false);
    Table->SetFocusFrame(false);
    layout->addWidget(Table, 1);

    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    ToFileAction = MakeAction(this, "ToFileAction", "В файл...");
    FromDBAction = MakeAction(this, "FromDBAction", "Из БД...");
    FromFileAction = MakeAction(this, "FromFileAction", "Из файла...");
    SortAction = MakeAction(this, "SortAction", "Сортировка");
    FromFileBtn = ActionButton(this, buttons, FromFileAction, "FromFileBtn");
    ToFileBtn = ActionButton(this, buttons, ToFileAction, "ToFileBtn");
    FromDBBtn = ActionButton(this, buttons, FromDBAction, "FromDBBtn");
    SortBtn = ActionButton(this, buttons, SortAction, "SortBtn");
    buttons->addStretch(1);
    OkBtn = new QPushButton(ToQString("ОК"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Cancel); });
    connect(AddAction, &QAction::triggered, this, [this] { AddRowClick(); });
    connect(DeleteAction, &QAction::triggered, this, [this] { DeleteClick(); });
    connect(DublicateAction, &QAction::triggered, this, [this] { DublicateClick(); });
    connect(MoveUpAction, &QAction::triggered, this, [this] { MoveUpClick(); });
    connect(MoveDownAction, &QAction::triggered, this, [this] { MoveDownClick(); });
    connect(SortAction, &QAction::triggered, this, [this] { SortRows(0); });
    connect(FromDBAction, &QAction::triggered, this, [this] { FromDBClick(); });
    connect(ToFileAction, &QAction::triggered, this, [this] { ToFileClick(); });
    connect(FromFileAction, &QAction::triggered, this, [this] { FromFileClick(); });
    // The activated signal comes only from a choice by the user. Setting the index in code does
    // not emit it, so loading a grade or reverting a choice never runs cbTypeChange.
    connect(cbType, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { cbTypeChange(index); });
    // Clicking a cell can change the current row, on which deleting, duplicating and moving
    // depend.
    connect(Table, &QAbstractItemView::clicked, this, [this] { UpdateActions(); });
    // The box shows the link; a click links or unlinks.
    connect(cbLinkDB, &QCheckBox::clicked, this, [this] { LinkDBDblClick(); });
}

// Adds the classes in numeric order, so that the index in the box is the class number. GetClass
// and the setCurrentIndex calls rely on this.
void TMaterialAttribDlg::FillClasses(int normCode)
{
    cbType->clear();
    for (int i = 0; i < MaterialClassCount(normCode); ++i)
        cbType->addItem(ToQString(MaterialClassName(normCode, i)));
    cbType->setCurrentIndex(0);
}

// Column layout for the current norm and polymer flag. It describes the grid only after
// SetupColumns has brought both into line.
const TCatalogueField* TMaterialAttribDlg::Layout() const
{
    return MaterialPropertyLayout(m_NormCode, m_Polymer);
}

// Rebuilds title and columns for a norm and material kind and empties the grid. Rows of one layout
// make no sense in the other, so callers ask the user beforehand where rows could be lost.
void TMaterialAttribDlg::SetupColumns(int normCode, bool polymer)
{
    // Set first, because Layout() answers from this flag for everything that later reads or writes
    // rows.
    m_Polymer = polymer;
    char caption[512];
    // Both formats take the same two strings, and snprintf cuts a title that would not fit the
    // buffer.
    std::snprintf(caption, sizeof caption, polymer ? "Свойства полимера по %s (%s)" : "Свойства материала по %s (%s)",
                  GetNormDocumentName(normCode), GetNormBranchName(normCode));
    setWindowTitle(ToQString(caption));
    const TCatalogueField* layout = MaterialPropertyLayout(normCode, polymer);
    const int count = CountFields(layout);
    Table->Clear();
    Table->SetColCount(count);
    for (int c = 0; c < count; ++c) {
        Table->SetColCaption(c, layout[c].Caption);
        Table->SetColName(c, layout[c].Name);
        Table->SetColEditor(c, TableEditorEdit);
        // Hidden columns stay in the grid instead of being left out, so cell c always matches
        // field c of the layout, also when rows are read back or saved.
        Table->SetColVisible(c, !IsMaterialColumnHidden(normCode, layout[c].Name));
    }
}

// Replaces all rows, with repainting held between BeginUpdate and EndUpdate. The position -1 makes
// InsertRow append, which keeps the given order.
void TMaterialAttribDlg::SetRows(const TMaterialRows& rows)
{
    Table->BeginUpdate();
    Table->Clear();
    for (const std::vector<std::string>& cells : rows)
        InsertRow(cells, -1);
    Table->EndUpdate();
    Table->SetRowsReadOnly(m_ReadOnly);
}

// Puts a row of texts at a position; a negative one or one at or past the end appends. In a grid
// of three rows, 1 inserts and 3 appends. Surplus cells are dropped, and missing ones stay as
// NewRow made them.
void TMaterialAttribDlg::InsertRow(const std::vector<std::string>& cells, int at)
{
    auto row = Table->NewRow();
    for (int c = 0; c < row->GetCount() && c < static_cast<int>(cells.size()); ++c)
        row->SetCell(c, cells[static_cast<std::size_t>(c)]);
    // Rows added after SetReadOnly has run would otherwise miss the current lock.
    row->ReadOnly = m_ReadOnly;
    if (at < 0 || at >= Table->GetRowCount())
        Table->AddRow(std::move(row), at >= 0);
    else
        Table->InsertRow(at, std::move(row), true);
}

// Copies the grid as text, hidden columns included. The copy is independent, so callers can sort
// it or hold it while the grid is rebuilt.
TMaterialRows TMaterialAttribDlg::GetRows() const
{
    TMaterialRows rows;
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const TTableRow* row = Table->GetRow(r);
        std::vector<std::string> cells;
        for (int c = 0; c < row->GetCount(); ++c)
            cells.push_back(row->GetCell(c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// An empty selection has index -1 and is reported as class 0, so the result can be used as a class
// number directly.
int TMaterialAttribDlg::GetClass() const
{
    return cbType->currentIndex() < 0 ? 0 : cbType->currentIndex();
}

// Fills the dialog from a grade without changing it. SetupColumns must already have chosen the
// layout that fits the grade's class, because the number of cells in a row comes from Layout().
void TMaterialAttribDlg::LoadMaterial(const TMat& material)
{
    TMaterialRows rows;
    const int count = CountFields(Layout());
    for (int r = 0; r < material.GetCount(); ++r) {
        std::vector<std::string> cells;
        // The second bound keeps the index inside Values should a layout have more columns than a
        // row can store.
        for (int c = 0; c < count && c < MaterialColumnLimit; ++c)
            cells.push_back(FloatText(material.At(r)->Values[c]));
        rows.push_back(std::move(cells));
    }
    m_Record.RecordNo = material.Code;
    // Only a Code above zero is a database number; otherwise the field stays empty instead of
    // showing 0.
    EditNmat->setText(material.Code > 0 ? QString::number(material.Code) : QString());
    EditName->setText(ToQString(material.Name));
    EditGost->setText(ToQString(material.Standard));
    EditComm->setText(ToQString(material.Comment));
    m_Class = material.Class;
    cbType->setCurrentIndex(material.Class);
    EditType->setText(ToQString(MaterialClassName(m_NormCode, material.Class)));
    const float branch1[4] = {material.A1, material.B1, material.G1, material.J1};
    const float branch2[4] = {material.A2, material.B2, material.G2, material.J2};
    const float factors[4] = {material.K1, material.K2, material.K3, material.K4};
    for (int i = 0; i < 4; ++i) {
        EditBranch1[i]->SetValue(branch1[i]);
        EditBranch2[i]->SetValue(branch2[i]);
        EditK[i]->SetValue(factors[i]);
    }
    cbLinkDB->setChecked(material.Code > 0);
    SetRows(rows);
}

// Loads the property table and the descriptive fields of a record. Fields are matched to columns
// by position, so the layout must fit the record's class beforehand. If the table cannot be opened
// it returns false, with m_Record already replaced but grid and fields untouched.
bool TMaterialAttribDlg::LoadFromDatabase(const TMaterialPick& record)
{
    m_Record = record;
    CDbfTable table;
    if (!OpenMaterialTable(table, MaterialBaseFile(m_NormCode, record.FileName)))
        return false;
    const TCatalogueField* layout = Layout();
    const int columns = CountFields(layout);
    const int fields = table.GetFieldCount();
    TMaterialRows rows;
    const std::uint32_t records = table.GetRecordCount();
    for (std::uint32_t r = 0; r < records && r < static_cast<std::uint32_t>(CDbfTable::kMaxRecords); ++r) {
        // The first record that cannot be reached ends the reading; the rows gathered so far are
        // kept.
        if (table.GoToRecord(static_cast<int>(r)) == nullptr)
            break;
        std::vector<std::string> cells;
        for (int f = 0; f < fields && f < columns; ++f)
            cells.push_back(FloatText(static_cast<float>(MaterialFieldNumber(table, f))));
        // A table may lack the column that follows its last field. If that column is named NU, or
        // its caption key is PUASS or NU, the row gets 0.3. With five fields and a sixth layout
        // column NU, each row gains "0.3" as its sixth cell. Further missing columns are not
        // filled.
        if (fields < columns) {
            const std::string key = MaterialColumnKey(layout[fields].Caption);
            const std::string name = layout[fields].Name;
            if (name == "NU" || key == "PUASS" || key == "NU")
                cells.push_back("0.3");
        }
        rows.push_back(std::move(cells));
    }
    table.Close();
    SetRows(rows);
    EditName->setText(ToQString(record.Label));
    EditNmat->setText(record.RecordNo != 0 ? QString::number(record.RecordNo) : QString());
    EditGost->setText(ToQString(record.Document));
    EditComm->setText(ToQString(record.Comment));
    m_Class = record.MaterialClass;
    cbType->setCurrentIndex(record.MaterialClass);
    EditType->setText(ToQString(MaterialClassName(m_NormCode, record.MaterialClass)));
    TKoeffRecord koeff;
    // A KID of 0 means that the record has no coefficients, and the file is then not opened.
    if (record.KID != 0 && ReadKoeffRecord(MaterialBaseFile(m_NormCode, "KOEFF.DBF"), record.KID, koeff))
        for (int i = 0; i < 4; ++i) {
            // The twelve values lie in three blocks of four: branch 1, branch 2, factors. For i =
            // 2 these are Values[2] for G1, Values[6] for G2 and Values[10] for K3. Coefficients()
            // writes the same order.
            EditBranch1[i]->SetValue(koeff.Values[i]);
            EditBranch2[i]->SetValue(koeff.Values[4 + i]);
            EditK[i]->SetValue(koeff.Values[8 + i]);
        }
    UpdatePolymerControls();
    return true;
}

// Class 5 and below hide the whole panel, class 6 shows the factors and branch 1, class 7 adds
// branch 2. It reads the class box, so it has to run after the box is set.
void TMaterialAttribDlg::UpdatePolymerControls()
{
    const int materialClass = GetClass();
    PanelPolimer->setVisible(materialClass > 5);
    gbKriv2->setVisible(materialClass > 6);
}

// Switches between database and project mode. The mode decides whether the row toolbar is shown,
// how OK ends a locked dialog, and whether imported data is unlinked.
void TMaterialAttribDlg::SetDatabaseEditMode(bool on)
{
    m_DatabaseEdit = on;
    EditPanel->setVisible(on);
    UpdateActions();
}

// Locks or unlocks the fields, the class and the grid. A locked dialog shows the class as plain
// text in place of the box. The number field is not in the list, as it is read-only in both
// states.
void TMaterialAttribDlg::SetReadOnly(bool on)
{
    m_ReadOnly = on;
    const QColor face = palette().color(on ? QPalette::Button : QPalette::Base);
    std::vector<QLineEdit*> edits = {EditName, EditGost, EditComm};
    for (int i = 0; i < 4; ++i)
        for (TFloatEdit* edit : {EditK[i], EditBranch1[i], EditBranch2[i]})
            edits.push_back(edit);
    for (QLineEdit* edit : edits) {
        edit->setReadOnly(on);
        QPalette colours = edit->palette();
        // Paints locked fields in the button colour, so that the user sees that they take no
        // input.
        colours.setColor(QPalette::Base, face);
        edit->setPalette(colours);
    }
    cbType->setVisible(!on);
    EditType->setVisible(on);
    // Refreshed from the box, since the class may have been changed there while the text was
    // hidden.
    EditType->setText(ToQString(MaterialClassName(m_NormCode, GetClass())));
    Table->SetRowsReadOnly(on);
    UpdateActions();
}

// Derives the enabled commands from the lock, the row count and the current row (-1 for none).
// Saving to a file needs only rows, so it also works when locked. With three rows, row 0 cannot
// move up and row 2 cannot move down.
void TMaterialAttribDlg::UpdateActions()
{
    const int count = Table->GetRowCount();
    const int current = Table->GetCurrentRow();
    const bool writable = !m_ReadOnly;
    AddAction->setEnabled(writable);
    FromDBAction->setEnabled(writable);
    FromFileAction->setEnabled(writable);
    DeleteAction->setEnabled(writable && count > 0 && current >= 0);
    DublicateAction->setEnabled(writable && count > 0 && current >= 0);
    SortAction->setEnabled(writable && count > 0);
    ToFileAction->setEnabled(count > 0);
    MoveUpAction->setEnabled(writable && current > 0);
    MoveDownAction->setEnabled(writable && current >= 0 && current < count - 1);
}

// Runs when the user picks a class. Going from 6 to 7 keeps the rows, as both use the polymer
// layout; going from 5 to 6 changes the columns, so existing rows are given up after a question.
void TMaterialAttribDlg::cbTypeChange(int index)
{
    if (index < 0)
        return;
    // The box already shows the new class, so the previous one has to come from m_Class, which is
    // updated only once the change is accepted.
    const bool before = IsPolymerClass(m_Class);
    const bool after = IsPolymerClass(index);
    if (before != after) {
        if (Table->GetRowCount() > 0) {
            if (ShowAppMessage("Содержимое таблицы будет удалено!\nИзменить тип материала?", nullptr,
                               mbYesNo | mbIconQuestion) != idYes) {
                // A refusal puts the old class back in the box; m_Class and the columns have not
                // been touched yet.
                cbType->setCurrentIndex(m_Class);
                return;
            }
            Table->Clear();
        }
        SetupColumns(m_NormCode, after);
    }
    m_Class = index;
    UpdatePolymerControls();
    UpdateActions();
}

// Checks the twelve coefficient fields first, then the name and rows against the norm's rules. It
// stops at the first fault and reports row errors itself, so callers simply return on false.
bool TMaterialAttribDlg::Validate()
{
    for (int i = 0; i < 4; ++i)
        for (TFloatEdit* edit : {EditK[i], EditBranch1[i], EditBranch2[i]})
            if (!edit->CheckValue(true, nullptr))
                return false;
    const TMaterialCheck check = CheckMaterialRows(m_NormCode, GetClass(), Layout(), Text(EditName), GetRows());
    if (check.Ok)
        return true;
    ShowAppMessage(check.Message.c_str(), nullptr, check.Icon == MaterialIconQuestion ? mbIconQuestion : mbIconWarning);
    // A negative row means that the message concerns no particular row. Otherwise the row is
    // selected and, if a column is given, its cell is opened for correction.
    if (check.Row >= 0) {
        Table->SelectRow(check.Row);
        if (check.Column >= 0)
            Table->OpenCellEditor(check.Row, check.Column);
    }
    return false;
}

void TMaterialAttribDlg::OkBtnClick()
{
    if (m_ReadOnly) {
        // Nothing can have changed in a locked dialog. In database mode it ends as Cancel, so
        // there is nothing to save; in project mode it ends as Ok, so a linked grade is still
        // handed over.
        done(m_DatabaseEdit ? Cancel : Ok);
        return;
    }
    // Text still in an open cell editor has to reach the grid before the check reads the rows.
    Table->CommitEdit();
    if (!Validate())
        return;
    // Sorting may rebuild all rows, so no editor may remain open on one of them. Rows leave the
    // dialog ordered by the first column.
    Table->CloseEditors();
    SortRows(0);
    done(Ok);
}

// Sorts a copy of the rows and puts it back only if the order changed, which spares the grid a
// needless rebuild.
void TMaterialAttribDlg::SortRows(int column)
{
    TMaterialRows rows = GetRows();
    const TMaterialRows before = rows;
    SortMaterialRows(rows, column);
    if (rows == before)
        return;
    SetRows(rows);
    Table->viewport()->update();
}

// Adds a row of "0" cells below the current one: with row 2 current the new row is 3, with none it
// becomes row 0. The new row is then selected, so repeated clicks add rows downwards.
void TMaterialAttribDlg::AddRowClick()
{
    if (m_ReadOnly)
        return;
    const int at = Table->GetCurrentRow() < 0 ? 0 : Table->GetCurrentRow() + 1;
    InsertRow(std::vector<std::string>(static_cast<std::size_t>(Table->GetColCount()), "0"), at);
    Table->SelectRow(at);
    UpdateActions();
}

void TMaterialAttribDlg::DublicateClick()
{
    const int current = Table->GetCurrentRow();
    if (m_ReadOnly || current < 0)
        return;
    // A grid that already holds 1024 rows takes no copy.
    if (Table->GetRowCount() >= MaxRows) {
        ShowAppMessage("Превышение допустимого числа строк", nullptr, mbIconWarning);
        return;
    }
    // The copy is made from the cell texts and placed directly below its source.
    InsertRow(GetRows()[static_cast<std::size_t>(current)], current + 1);
    Table->SelectRow(current + 1);
    UpdateActions();
}

// The guard repeats the condition of the action, so a direct call without a current row does
// nothing.
void TMaterialAttribDlg::DeleteClick()
{
    const int current = Table->GetCurrentRow();
    if (m_ReadOnly || current < 0)
        return;
    Table->DeleteRow(current);
    UpdateActions();
}

void TMaterialAttribDlg::MoveUpClick()
{
    const int current = Table->GetCurrentRow();
    if (m_ReadOnly || current <= 0)
        return;
    Table->SwapRows(current, current - 1, true);
    // The selection follows the moved row, so further clicks carry the same row on.
    Table->SelectRow(current - 1);
    UpdateActions();
}

void TMaterialAttribDlg::MoveDownClick()
{
    const int current = Table->GetCurrentRow();
    // The last row has no neighbour below; in a grid of three rows, row 2 stops here.
    if (m_ReadOnly || current < 0 || current >= Table->GetRowCount() - 1)
        return;
    Table->SwapRows(current, current + 1, true);
    Table->SelectRow(current + 1);
    UpdateActions();
}

// Cuts the link to the database but leaves the loaded values as they are. With the number at 0,
// MakeMat produces a grade with Code 0. The lock is not changed here; LinkDBDblClick lifts it
// separately.
void TMaterialAttribDlg::Unlink()
{
    m_Record.RecordNo = 0;
    EditNmat->clear();
    cbLinkDB->setChecked(false);
}

// Copies a grade from the database without linking to it; existing rows are replaced only after a
// confirmation.
void TMaterialAttribDlg::FromDBClick()
{
    if (m_ReadOnly)
        return;
    if (Table->GetRowCount() > 0 &&
        ShowAppMessage("Содержимое таблицы будет заменено!\nПродолжить?", nullptr, mbYesNo | mbIconQuestion) != idYes)
        return;
    PickFromDatabase(false);
}

// Lets the user choose a database grade and loads it. With link set, the record number is kept.
// Returns false, with the dialog unchanged, if the norm has no database, the browser is cancelled
// or no record was chosen.
bool TMaterialAttribDlg::PickFromDatabase(bool link)
{
    const int database = NormCodeToDbIndex(m_NormCode);
    if (database < 0)
        return false;
    TDetailSortDlg browser(this, database, DetailSortChoose, 1, m_NormCode);
    // Record numbers count from 1 and rows from 0: record 5 preselects row 4, and an unlinked
    // grade with number 0 gives -1.
    browser.SelectedRow = m_Record.RecordNo - 1;
    if (browser.ShowModal() != Ok)
        return false;
    const TMaterialPick chosen = browser.Material;
    if (chosen.RecordNo == -1)
        return false;
    // The columns must fit the chosen class before LoadFromDatabase matches the fields to them.
    if (IsPolymerClass(chosen.MaterialClass) != m_Polymer)
        SetupColumns(m_NormCode, IsPolymerClass(chosen.MaterialClass));
    LoadFromDatabase(chosen);
    // In project mode a plain copy drops its number, so it becomes a grade of its own that can be
    // edited.
    if (!m_DatabaseEdit && !link)
        Unlink();
    UpdateActions();
    return true;
}

// Links an unlinked grade to a chosen record and locks it, or unlinks and unlocks a linked one,
// keeping its values as a starting point. The click has already toggled the box, so each way out
// sets it to the real state.
void TMaterialAttribDlg::LinkDBDblClick()
{
    if (m_Record.RecordNo > 0) {
        SetReadOnly(false);
        Unlink();
        return;
    }
    if (!PickFromDatabase(true) || m_Record.RecordNo <= 0) {
        cbLinkDB->setChecked(false);
        return;
    }
    cbLinkDB->setChecked(true);
    SetReadOnly(true);
}

// Writes the rows as text lines in the current layout. The path arrives in code page 1251 and is
// converted to UTF-8 for fopen.
bool TMaterialAttribDlg::ExportToFile(const std::string& path)
{
    if (!Validate())
        return false;
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (file == nullptr) {
        ShowAppMessage("Ошибка при открытии файла", nullptr, mbIconError);
        return false;
    }
    bool written = true;
    for (const std::vector<std::string>& row : GetRows()) {
        const std::string line = MaterialExportLine(Layout(), row);
        // Once a line fails, written stays false and the remaining lines are skipped.
        written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    }
    // fclose stands first in the condition, so the file is closed even after a failed write. Its
    // result counts too, because buffered data may only reach the disk here.
    written = std::fclose(file) == 0 && written;
    if (!written)
        ShowAppMessage("Ошибка при открытии файла", nullptr, mbIconError);
    return written;
}

// Replaces the rows with those of a text file and names the grade after the file. The text is read
// before anything is changed, so a file that cannot be read leaves the dialog as it was.
bool TMaterialAttribDlg::ImportFromFile(const std::string& path)
{
    TMaterialRows rows;
    if (!ImportMaterialText(path, Layout(), rows)) {
        ShowAppMessage("Ошибка при открытии файла", nullptr, mbIconError);
        return false;
    }
    std::string name = GetFileNamePart(path.c_str());
    CutExtensionString(name);
    EditName->setText(ToQString(name));
    // The grid holds at most MaxRows rows: the lines beyond are told, not dropped unseen.
    const bool cut = rows.size() > static_cast<std::size_t>(MaxRows);
    // From a file of 1500 rows the first 1024 are kept; the message follows once they are on
    // screen.
    if (cut)
        rows.resize(static_cast<std::size_t>(MaxRows));
    SetRows(rows);
    Table->AutoSizeColumns(true);
    // The rows no longer come from the linked record, so a project grade gives up its number.
    if (!m_DatabaseEdit)
        Unlink();
    UpdateActions();
    if (cut)
        ShowAppMessage("Превышение допустимого числа строк", nullptr, mbIconWarning);
    return true;
}

// Checks the data before the file dialog opens, so the user is not asked for a name when the
// export could not go ahead.
void TMaterialAttribDlg::ToFileClick()
{
    if (!Validate())
        return;
    std::string suggested = Text(EditName);
    // The record number is added to the proposed name: grade "X" with number 15 gives "X(15)".
    if (m_Record.RecordNo != 0)
        suggested += "(" + std::to_string(m_Record.RecordNo) + ")";
    QFileDialog dialog(this, QString(), ToQString(suggested),
                       ToQString("Текстовые файлы (*.txt);;Все файлы (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ExportToFile(FromQString(dialog.selectedFiles().front()));
}

void TMaterialAttribDlg::FromFileClick()
{
    if (m_ReadOnly)
        return;
    if (Table->GetRowCount() > 0 &&
        ShowAppMessage("Содержимое таблицы будет заменено!\nПродолжить?", nullptr, mbYesNo | mbIconQuestion) != idYes)
        return;
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      ToQString("Текстовые файлы (*.txt);;Все файлы (*.*)"));
    // An empty name means that the file dialog was cancelled.
    if (!name.isEmpty())
        ImportFromFile(FromQString(name));
}

// Collects the coefficients for KOEFF.DBF in the block order that LoadFromDatabase reads. Both
// branches are always stored; Branches tells whether the second counts, which is the case for
// class 7.
TKoeffRecord TMaterialAttribDlg::Coefficients() const
{
    TKoeffRecord koeff;
    koeff.Name = Text(EditName);
    koeff.Branches = GetClass() == 7 ? 2 : 1;
    for (int i = 0; i < 4; ++i) {
        koeff.Values[i] = EditBranch1[i]->GetValue();
        koeff.Values[4 + i] = EditBranch2[i]->GetValue();
        koeff.Values[8 + i] = EditK[i]->GetValue();
    }
    return koeff;
}

// Builds a new grade from the current contents. The unique_ptr frees it if a step throws, and
// release() then passes ownership to the caller. The class decides which factory is used, since
// polymers have a grade type of their own.
TMat* TMaterialAttribDlg::MakeMat() const
{
    const int materialClass = GetClass();
    std::unique_ptr<TMat> made(IsPolymerClass(materialClass) ? TMat::CreatePolymerGrade(m_NormCode)
                                                             : TMat::CreateForNorm(m_NormCode));
    made->SetName(Text(EditName).c_str());
    made->SetStandard(Text(EditGost).c_str());
    made->SetComment(Text(EditComm).c_str());
    made->Class = materialClass;
    made->PolymerFlag = IsPolymerClass(materialClass);
    // Keeps the link: the record number of a linked grade, 0 for an independent one.
    made->Code = m_Record.RecordNo;
    for (const std::vector<std::string>& cells : GetRows()) {
        THarmat* row = made->AddRow();
        // Cells beyond the capacity of Values are ignored.
        for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(MaterialColumnLimit); ++c)
            row->Values[c] = CellFloat(cells[c]);
    }
    made->K1 = EditK[0]->GetValue();
    made->K2 = EditK[1]->GetValue();
    made->K3 = EditK[2]->GetValue();
    made->K4 = EditK[3]->GetValue();
    made->A1 = EditBranch1[0]->GetValue();
    made->B1 = EditBranch1[1]->GetValue();
    made->G1 = EditBranch1[2]->GetValue();
    made->J1 = EditBranch1[3]->GetValue();
    made->A2 = EditBranch2[0]->GetValue();
    made->B2 = EditBranch2[1]->GetValue();
    made->G2 = EditBranch2[2]->GetValue();
    made->J2 = EditBranch2[3]->GetValue();
    return made.release();
}

// Shared by both ways of saving; hidden columns are written as well.
bool TMaterialAttribDlg::WritePropertyTable(const std::string& path) const
{
    return SaveDetailTable(path, Layout(), GetRows());
}

// Writes the data of a new record, whose FileName the caller has set, and returns the completed
// fields through the reference. The property table comes first, and if it fails no coefficients
// are appended. m_Record changes only on success.
bool TMaterialAttribDlg::SaveNewToDatabase(TMaterialPick& record)
{
    record.Label = Text(EditName);
    record.Document = Text(EditGost);
    record.Comment = Text(EditComm);
    record.MaterialClass = GetClass();
    record.KID = 0;
    const std::string path = MaterialBaseFile(m_NormCode, record.FileName);
    if (path.empty() || !WritePropertyTable(path)) {
        ShowTrayBalloon(("Ошибка записи файла " + path).c_str(), nullptr, 3);
        return false;
    }
    if (IsPolymerClass(record.MaterialClass)) {
        // Without a coefficient table the record stays without coefficients.
        record.KID = AppendKoeffRecord(MaterialBaseFile(m_NormCode, "KOEFF.DBF"), Coefficients());
        if (record.KID == 0)
            ShowTrayBalloon("Ошибка записи файла KOEFF.DBF", nullptr, 3);
    }
    m_Record = record;
    return true;
}

// Overwrites the table of an existing record. The old table is loaded first purely as a test that
// it can be read; its contents are not used.
bool TMaterialAttribDlg::SaveToDatabase(TMaterialPick& record)
{
    record.Label = Text(EditName);
    record.Document = Text(EditGost);
    record.Comment = Text(EditComm);
    record.MaterialClass = GetClass();
    const std::string path = MaterialBaseFile(m_NormCode, record.FileName);
    CDbfTable table;
    table.SetFileName(path);
    table.SetInMemory(true);
    // A table that cannot be read is left as it is.
    if (path.empty() || !table.LoadAll())
        return false;
    // Releases the table before the same path is written again.
    table.Close();
    if (!WritePropertyTable(path)) {
        ShowTrayBalloon(("Ошибка записи файла " + path).c_str(), nullptr, 3);
        return false;
    }
    if (IsPolymerClass(record.MaterialClass)) {
        // A grade that became a polymer has no record yet: it gets a new one.
        const int number = WriteKoeffRecord(MaterialBaseFile(m_NormCode, "KOEFF.DBF"), record.KID, Coefficients());
        // A result of 0 means that nothing was written, so the record keeps the KID it had.
        if (number != 0)
            record.KID = number;
    }
    m_Record = record;
    return true;
}

// Runs the dialog in project mode for the current pipeline's norm, or norm 0 without a pipeline.
// The incoming grade is neither changed nor deleted, so it stays with the caller.
int RunMaterialAttribDialog(TMat*& made)
{
    TMat* material = made;
    // Cleared before the dialog runs, so a cancelled request returns null and not the old grade.
    made = nullptr;
    const int norm = CurrentPipeline != nullptr ? CurrentPipeline->NormCode : 0;
    TMaterialAttribDlg dialog(QApplication::activeWindow(), material, norm);
    if (dialog.ShowModal() != Ok)
        return Cancel;
    // The widgets still exist after the dialog has closed, so the grade can be built from them
    // here.
    made = dialog.MakeMat();
    return Ok;
}
