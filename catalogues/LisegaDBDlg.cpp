/*
 * Shows the catalogue tables of spring or constant hangers as linked grids and returns the cell
 * the user settles on as a selection. Fill loads the grids for the given kind and then moves their
 * current cells to the stored choice. From there a click in one grid moves the current cells of
 * related grids, so that load, travel and stiffness describe the same hanger. OkBtnClick reads the
 * result back from those current cells, which makes them the real state of the dialog. The mode
 * flag and the sizes N, R, M and K are set by the two loaders and must be in place before any cell
 * is moved.
 */
#include "LisegaDBDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ControlDialogs.h"
#include "LisegaCatalogue.h"
#include "QtText.h"
#include "SpringTables.h"

namespace {

using TRecords = std::vector<std::vector<std::string>>;

// The cells are read-only and single, and both headers are hidden, so the grid shows table data
// alone and the current cell is the choice.
QTableWidget* Grid(QWidget* owner, const char* name)
{
    auto* grid = new QTableWidget(owner);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

QLabel* Label(QWidget* owner, const char* name)
{
    auto* label = new QLabel(owner);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Takes the number at the start of the text; empty text or text without one counts as 0.
double Number(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end == begin ? 0.0 : value;
}

void Put(QTableWidget* grid, int column, int row, const std::string& text, bool zeroEmpty = false)
{
    // Cells outside the grid are dropped, so a table larger than the sizes set by the loader is
    // cut off and does not stretch the grid.
    if (column < 0 || row < 0 || column >= grid->columnCount() || row >= grid->rowCount())
        return;
    // Text that is no number also counts as 0 here and is shown blank. A cell blanked this way
    // reads back as 0 in CellNumber, so OK refuses it.
    const bool empty = zeroEmpty && Number(text) == 0.0;
    auto* item = new QTableWidgetItem(empty ? QString() : ToQString(text));
    item->setTextAlignment(Qt::AlignCenter);
    // The grid takes ownership of the item and deletes the one it replaces. Qt wants the row
    // first, while the helpers here take the column first.
    grid->setItem(row, column, item);
}

double CellNumber(const QTableWidget* grid)
{
    const QTableWidgetItem* item = grid->currentItem();
    // There is no item when no cell is current or when the current one was never filled, as after
    // a table that could not be read.
    if (item == nullptr)
        return 0.0;
    return Number(FromQString(item->text()));
}

// Moves a grid's current cell without running its click handler (cellClicked
// comes from the mouse only); a part left at -1 keeps the grid's own or 0.
void MoveTo(QTableWidget* grid, int column, int row)
{
    if (column < 0)
        column = std::max(grid->currentColumn(), 0);
    if (row < 0)
        row = std::max(grid->currentRow(), 0);
    // A target outside the grid is ignored and the current cell stays; a grid without rows or
    // columns is never moved.
    if (column < grid->columnCount() && row < grid->rowCount())
        grid->setCurrentCell(row, column);
}

bool Read(int type, const char* kind, int group, TRecords& records)
{
    return ReadLisegaTable(LisegaGroupFile(type, kind, group), records);
}

} // namespace

// Builds both layouts at once: the spring form uses all five grids, and LoadConstantHangers later
// hides what it does not need. No data is loaded here; that waits for Fill.
TLisegaDBDlg::TLisegaDBDlg(QWidget* owner) : THelpForm(owner)
{
    setObjectName(QStringLiteral("TLisegaDBDlg"));
    setWindowTitle(ToQString("Пружины LISEGA"));
    auto* layout = new QVBoxLayout(this);
    auto* type = new QHBoxLayout();
    TypeLabel = Label(this, "TypeLabel");
    TypeLabel->setText(ToQString("Тип пружины"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItem(ToQString("21, 25, 29,  20"));
    cbType->addItem(ToQString("22, 26, 28"));
    type->addWidget(TypeLabel);
    type->addWidget(cbType);
    type->addStretch();
    layout->addLayout(type);
    auto* grids = new QGridLayout();
    Table1Text = Label(this, "Table1Text");
    Table2Text = Label(this, "Table2Text");
    Table3Text = Label(this, "Table3Text");
    Table4Text = Label(this, "Table4Text");
    Table5Text = Label(this, "Table5Text");
    Table1Grid = Grid(this, "Table1Grid");
    Table2Grid = Grid(this, "Table2Grid");
    Table3Grid = Grid(this, "Table3Grid");
    Table4Grid = Grid(this, "Table4Grid");
    Table5Grid = Grid(this, "Table5Grid");
    // Loads on the left, travels beside them; the stiffnesses and the
    // designations under the loads, the range numbers under the travels.
    grids->addWidget(Table1Text, 0, 0);
    grids->addWidget(Table2Text, 0, 1);
    grids->addWidget(Table1Grid, 1, 0);
    grids->addWidget(Table2Grid, 1, 1);
    grids->addWidget(Table5Text, 2, 1);
    grids->addWidget(Table5Grid, 3, 1);
    grids->addWidget(Table3Text, 2, 0);
    grids->addWidget(Table3Grid, 3, 0);
    grids->addWidget(Table4Text, 4, 0);
    grids->addWidget(Table4Grid, 5, 0);
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(1, 1);
    layout->addLayout(grids);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OkBtn = new QPushButton(ToQString("ОК"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the two items are added, because adding the first already changes the index
    // from -1 to 0. The flag keeps Fill's own setCurrentIndex from loading the tables a second
    // time.
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_Filling)
            cbTypeChange();
    });
    // cellClicked reports row, then column; the handlers take column, then row, so the arguments
    // are swapped here.
    connect(Table1Grid, &QTableWidget::cellClicked, this, [this](int row, int column) { Table1Click(column, row); });
    connect(Table2Grid, &QTableWidget::cellClicked, this, [this](int row, int column) { Table2Click(column, row); });
    connect(Table3Grid, &QTableWidget::cellClicked, this, [this](int row, int column) { Table3Click(column, row); });
    connect(Table4Grid, &QTableWidget::cellClicked, this, [this](int row, int column) { Table4Click(column, row); });
    connect(Table5Grid, &QTableWidget::cellClicked, this, [this](int, int column) { Table5Click(column); });
    // The first click of the pair has already run the grid's click handler, so the linked cells
    // are in place when OK reads them.
    for (QTableWidget* grid : {Table1Grid, Table2Grid, Table3Grid, Table4Grid, Table5Grid})
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { OkBtnClick(); });
    // For constant hangers the load grid has no visible bar of its own and follows the travel
    // grid. For springs the two scroll apart.
    connect(Table3Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_Constant)
            Table1Grid->horizontalScrollBar()->setValue(value);
    });
    resize(980, 640);
}

void TLisegaDBDlg::Fill(const TLisegaSelection& selection)
{
    // Kept whole, since PlaceFromSelection reads it below and OkBtnClick overwrites only the
    // fields it determines; Kind stays as given.
    Selection = selection;
    m_Filling = true;
    if (selection.Kind == 1) {
        LoadConstantHangers();
    } else if (selection.Kind == 2) {
        // Any group other than 2 is treated as group 1, so the combo box index and the file names
        // stay within the two known groups.
        const int group = selection.Group == 2 ? 2 : 1;
        cbType->setCurrentIndex(group - 1);
        LoadSpringHangers(group);
    } else {
        // For any other kind the grids are emptied. OK then finds no current item, reads a value
        // of 0 and refuses to close.
        for (QTableWidget* grid : {Table1Grid, Table2Grid, Table3Grid, Table4Grid, Table5Grid}) {
            grid->setRowCount(0);
            grid->setColumnCount(0);
        }
    }
    m_Filling = false;
    // Placing comes last because MoveTo ignores cells outside the grid, and the row of the
    // stiffness or travel grid is worked out from M.
    if (selection.Kind == 1 || selection.Kind == 2)
        PlaceFromSelection();
}

void TLisegaDBDlg::cbTypeChange()
{
    // Index 0 is group 1. The stored selection is not placed again, as it belongs to the group the
    // dialog was filled with.
    LoadSpringHangers(cbType->currentIndex() + 1);
}

void TLisegaDBDlg::LoadSpringHangers(int group)
{
    m_Constant = false;
    // N is the number of load columns, R of load rows, M of travel ranges and K of designation
    // lines. Group 1 has 11 columns and 5 ranges, group 2 has 5 and 3.
    N = group == 1 ? 11 : 5;
    R = 21;
    M = group == 1 ? 5 : 3;
    K = group == 1 ? 4 : 3;
    Table1Text->setText(ToQString("Нагрузка (кН)"));
    Table2Text->setText(ToQString("Рабочее перемещение (мм)"));
    Table3Text->setText(ToQString("Жесткость пружины (кН/м)"));
    Table4Text->setText(ToQString("Обозначение типа"));
    Table5Text->setText(ToQString("Диапазон перемещений"));
    // Grids that share a dimension get the same count: N columns for loads, stiffnesses and
    // designations, R rows for loads and travels. The click handlers rely on this when they carry
    // an index from one grid to another.
    const struct {
        QTableWidget* grid;
        int columns, rows;
    } sizes[] = {{Table1Grid, N, R}, {Table2Grid, M, R}, {Table3Grid, N, M}, {Table4Grid, N, K}, {Table5Grid, M, 1}};
    for (const auto& s : sizes) {
        s.grid->clearContents();
        s.grid->setColumnCount(s.columns);
        s.grid->setRowCount(s.rows);
        // Shows the grids again and resets the header mode and scroll bar policy, all of which
        // LoadConstantHangers changes.
        s.grid->show();
        s.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        s.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    for (QWidget* shown : {static_cast<QWidget*>(TypeLabel), static_cast<QWidget*>(cbType),
                           static_cast<QWidget*>(Table4Text), static_cast<QWidget*>(Table5Text)})
        shown->show();
    TRecords records;
    // The tables are read in turn, and the first one that fails ends the loading. Its grid and
    // those still to come stay blank, while those already filled remain.
    if (!Read(HangerTypeLisega, "LOAD", group, records))
        return;
    for (int r = 0; r < static_cast<int>(records.size()); ++r)
        for (int c = 0; c < static_cast<int>(records[r].size()); ++c)
            Put(Table1Grid, c, r, records[r][c]);
    if (!Read(HangerTypeLisega, "DISPL", group, records))
        return;
    for (int r = 0; r < static_cast<int>(records.size()); ++r)
        for (int k = 0; k < static_cast<int>(records[r].size()); ++k)
            Put(Table2Grid, k, r, records[r][k]);
    // The range numbers come from no table; they are simply 1 to M above one another's travel
    // columns.
    for (int k = 0; k < M; ++k)
        Put(Table5Grid, k, 0, std::to_string(k + 1));
    if (!Read(HangerTypeLisega, "RIGID", group, records))
        return;
    // RIGID is stored turned round: a record is a load column and a field a travel range. The
    // ranges run upwards, so with M = 5 range 1 (k = 0) lands in row 4 and range 5 in row 0. The
    // click handlers use the same M - 1 - k.
    for (int c = 0; c < static_cast<int>(records.size()); ++c)
        for (int k = 0; k < static_cast<int>(records[c].size()); ++k)
            Put(Table3Grid, c, M - 1 - k, records[c][k], true);
    if (!Read(HangerTypeLisega, "NOTE", group, records))
        return;
    // NOTE is turned the same way, a record for each load column, but its lines keep their order
    // from top to bottom.
    for (int c = 0; c < static_cast<int>(records.size()); ++c)
        for (int j = 0; j < static_cast<int>(records[c].size()); ++j)
            Put(Table4Grid, c, j, records[c][j]);
}

void TLisegaDBDlg::LoadConstantHangers()
{
    m_Constant = true;
    // There is a single group with fixed sizes. K is 0 because the designations appear in the
    // second grid, by load row and type, and not in a grid of their own.
    N = 21;
    R = 17;
    M = 5;
    K = 0;
    setWindowTitle(ToQString("Подвески постоянного усилия LISEGA"));
    for (QWidget* hidden : {static_cast<QWidget*>(TypeLabel), static_cast<QWidget*>(cbType),
                            static_cast<QWidget*>(Table4Text), static_cast<QWidget*>(Table4Grid),
                            static_cast<QWidget*>(Table5Text), static_cast<QWidget*>(Table5Grid)})
        hidden->hide();
    Table1Text->setText(ToQString("Нагрузка (кН)"));
    Table2Text->setText(ToQString("Тип"));
    Table3Text->setText(ToQString("Перемещение (мм)"));
    const struct {
        QTableWidget* grid;
        int columns, rows;
    } sizes[] = {{Table1Grid, N, R}, {Table2Grid, M, R}, {Table3Grid, N, M}};
    for (const auto& s : sizes) {
        s.grid->clearContents();
        s.grid->setColumnCount(s.columns);
        s.grid->setRowCount(s.rows);
    }
    // The load and travel columns line up and scroll together.
    for (QTableWidget* grid : {Table1Grid, Table3Grid}) {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setDefaultSectionSize(48);
    }
    // One visible bar serves both grids; the scroll connection made in the constructor passes its
    // position on to the load grid.
    Table1Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table3Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TRecords records;
    if (!Read(HangerTypeLisegaConstant, "LOAD", 1, records))
        return;
    for (int r = 0; r < static_cast<int>(records.size()); ++r)
        for (int c = 0; c < static_cast<int>(records[r].size()); ++c)
            Put(Table1Grid, c, r, records[r][c]);
    if (!Read(HangerTypeLisegaConstant, "DISPL", 1, records))
        return;
    // Here a record is already a grid row and is not reversed as the spring stiffnesses are. Row 0
    // is therefore paired with type column 4 by the M - 1 - k of the click handlers.
    for (int k = 0; k < static_cast<int>(records.size()); ++k)
        for (int c = 0; c < static_cast<int>(records[k].size()); ++c)
            Put(Table3Grid, c, k, records[k][c], true);
    if (!Read(HangerTypeLisegaConstant, "NOTE", 1, records))
        return;
    // Record and field are the load row and the type column, the same order in which
    // LisegaConstantDesignation looks them up.
    for (int r = 0; r < static_cast<int>(records.size()); ++r)
        for (int k = 0; k < static_cast<int>(records[r].size()); ++k)
            Put(Table2Grid, k, r, records[r][k]);
}

void TLisegaDBDlg::PlaceFromSelection()
{
    // Selection counts from 1 and the grids from 0; a part that is 0 or less falls back to the
    // first column or row.
    const int loadColumn = Selection.LoadColumn > 0 ? Selection.LoadColumn - 1 : 0;
    const int loadRow = Selection.LoadRow > 0 ? Selection.LoadRow - 1 : 0;
    const int travelColumn = Selection.TravelColumn > 0 ? Selection.TravelColumn - 1 : 0;
    // The load grid moves first, since the others take their row or column from the cell it really
    // ended on. For group 1 with load column 3, load row 2 and travel column 5, it goes to column
    // 2, row 1, the travel grid to column 4, row 1, and the stiffness grid to column 2, row 5 - 1
    // - 4 = 0.
    MoveTo(Table1Grid, loadColumn, loadRow);
    MoveTo(Table2Grid, travelColumn, Table1Grid->currentRow());
    MoveTo(Table3Grid, Table1Grid->currentColumn(), M - 1 - Table2Grid->currentColumn());
    if (!m_Constant) {
        MoveTo(Table4Grid, Table1Grid->currentColumn(), 0);
        MoveTo(Table5Grid, Table2Grid->currentColumn(), 0);
    }
}

// A load cell fixes the row of the travel grid and the column of the stiffness and designation
// grids. The travel range is left alone, hence the -1 for those parts.
void TLisegaDBDlg::Table1Click(int column, int row)
{
    MoveTo(Table2Grid, -1, row);
    MoveTo(Table3Grid, column, -1);
    if (!m_Constant)
        MoveTo(Table4Grid, column, -1);
}

void TLisegaDBDlg::Table2Click(int column, int row)
{
    MoveTo(Table1Grid, -1, row);
    // Turns the range into a row counted from the bottom: with M = 5, column 0 goes to row 4. The
    // load column is kept.
    MoveTo(Table3Grid, -1, M - 1 - column);
    if (!m_Constant)
        MoveTo(Table5Grid, column, -1);
}

// The reverse of Table2Click: the row gives back the range as M - 1 - row, and the column is the
// load column. The load row stays, as a stiffness does not depend on it.
void TLisegaDBDlg::Table3Click(int column, int row)
{
    MoveTo(Table1Grid, column, -1);
    MoveTo(Table2Grid, M - 1 - row, -1);
    if (!m_Constant) {
        MoveTo(Table4Grid, column, -1);
        MoveTo(Table5Grid, M - 1 - row, -1);
    }
}

// Only the load column follows from a designation; load row and travel range keep their current
// values, whichever line was clicked.
void TLisegaDBDlg::Table4Click(int column, int)
{
    MoveTo(Table1Grid, column, -1);
    MoveTo(Table3Grid, column, -1);
}

void TLisegaDBDlg::Table5Click(int column)
{
    MoveTo(Table2Grid, column, -1);
}

bool TLisegaDBDlg::OkBtnClick()
{
    const double load = CellNumber(Table1Grid);
    const double value = CellNumber(Table3Grid);
    // A blank or missing stiffness or travel means that the catalogue has no such hanger. The
    // dialog stays open and Selection is still the one given to Fill.
    if (value == 0.0) {
        ShowAppMessage(LisegaZeroStiffnessText, nullptr, mbOk | mbIconWarning);
        return false;
    }
    Selection.Load = static_cast<float>(load);
    Selection.Value = static_cast<float>(value);
    // Constant hangers have only group 1, and their combo box is hidden, so its index must not be
    // used for them.
    Selection.Group = m_Constant ? 1 : cbType->currentIndex() + 1;
    // Back to counting from 1, the form in which PlaceFromSelection expects the choice when the
    // dialog is filled again.
    Selection.LoadColumn = Table1Grid->currentColumn() + 1;
    Selection.LoadRow = Table1Grid->currentRow() + 1;
    Selection.TravelColumn = Table2Grid->currentColumn() + 1;
    accept();
    return true;
}
