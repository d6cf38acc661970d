/*
 * Builds the modal windows that show the stiffness tables and turns the chosen cell into a
 * stiffness and a chain code. InstallSpringCatalogueWindows registers RunSpringWindow as the
 * chooser; that function picks a window by the request's type, hands it the current code, runs it
 * and copies the result into the pick on acceptance. The hanger and support windows share
 * TChainDBForm, whose FillFrom writes a table into the grids, while the window of the special
 * springs fills itself in its constructor. The unit changes what these table windows show, not
 * what they return.
 */
#include "SpringDBForms.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "ControlDialogs.h"
#include "LisegaDBDlg.h"
#include "QtText.h"
#include "SpringCatalogueChooser.h"
#include "SpringTables.h"

namespace {

// Spells each row number out as spring lengths: 5=2+2+1 is two doubles and one single, the same
// split as row / 2 and row % 2.
constexpr const char* ChainLegend1 = "1=1, 2=2, 3=2+1, 4=2+2, 5=2+2+1, 6=2+2+2,";
constexpr const char* ChainLegend2 = "7=2+2+2+1, 8=2+2+2+2, 9=2+2+2+2+1, 10=2+2+2+2+2";

QLabel* Label(QWidget* owner, const char* text, const char* name)
{
    auto* label = new QLabel(ToQString(text), owner);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QTableWidget* Grid(QWidget* owner, const char* name, int rows, int columns)
{
    auto* grid = new QTableWidget(rows, columns, owner);
    grid->setObjectName(QString::fromLatin1(name));
    // Cells must not open an editor, since a double click on them is taken as the choice.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With one cell selectable at a time, SelectedCell can read the first range as the whole
    // choice.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // The grid takes ownership of the item and deletes the one that stood in the cell before, so a
    // grid can be filled again.
    grid->setItem(row, column, item);
}

QString StiffnessText(float value)
{
    char text[32];
    // %g drops trailing zeros: a value rounded to 18.00 shows as 18, while 835.3 keeps its
    // decimal.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return QString::fromLatin1(text);
}

// kN/m as the table holds it, which is what a pick returns; kg/cm by the
// load rule.
float ShownStiffness(const TSpringTable& table, int column, int row, bool kgPerCm)
{
    return kgPerCm ? table.ChainStiffness(column, row, true) : table.StiffnessAt(column, row);
}

QStringList RowLabels()
{
    QStringList rows;
    for (int z = 1; z <= SpringTableRows; ++z)
        rows << QString::number(z);
    return rows;
}

// The one selected cell of a grid; false when none is selected.
bool SelectedCell(const QTableWidget* grid, int& row, int& column)
{
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.isEmpty())
        return false;
    row = ranges.front().topRow();
    column = ranges.front().leftColumn();
    return true;
}

QHeaderView* Header(QWidget* owner, const char* name, const QStringList& sections)
{
    auto* header = new QHeaderView(Qt::Horizontal, owner);
    header->setObjectName(QString::fromLatin1(name));
    // A header view does not own the model set on it, so the model is made a child of the header
    // and is deleted with it.
    auto* model = new QStandardItemModel(0, static_cast<int>(sections.size()), header);
    model->setHorizontalHeaderLabels(sections);
    header->setModel(model);
    header->setSectionResizeMode(QHeaderView::Stretch);
    return header;
}

} // namespace

std::string SpringLoadText(float value)
{
    char text[32];
    // 58.45 and 0.6766 print unchanged. From 10000 up the format would switch to an exponent; the
    // largest kg load of the tables, 5958, stays below that.
    std::snprintf(text, sizeof text, "%.4G", static_cast<double>(value));
    return text;
}

// The hanger and support table windows.

TChainDBForm::TChainDBForm(QWidget* owner, int unit, int loadLabels)
    : THelpForm(owner), Unit(unit > 0 ? 1 : 0), m_LoadLabels(loadLabels)
{
    HelpContext = 103430;
    setWindowTitle(ToQString("Жесткости пружинных цепей Ky"));
    auto* layout = new QVBoxLayout(this);
    auto* loads = new QGridLayout();
    MaxNagrText1 = Label(this, "", "MaxNagrText1");
    MaxNagrText2 = Label(this, "", "MaxNagrText2");
    // The two captions span grid rows 0 and 2; the load values go into rows 1 and 3 beneath them.
    loads->addWidget(MaxNagrText1, 0, 0, 1, loadLabels);
    loads->addWidget(MaxNagrText2, 2, 0, 1, loadLabels);
    // The count must not exceed 12, the size of the NagrText arrays. The hanger window asks for 12
    // and the support window for 9.
    for (int i = 0; i < loadLabels; ++i) {
        const std::string one = "NagrText1_" + std::to_string(i + 1);
        const std::string two = "NagrText2_" + std::to_string(i + 1);
        NagrText1[i] = Label(this, "", one.c_str());
        NagrText2[i] = Label(this, "", two.c_str());
        NagrText1[i]->setAlignment(Qt::AlignCenter);
        NagrText2[i]->setAlignment(Qt::AlignCenter);
        loads->addWidget(NagrText1[i], 1, i);
        loads->addWidget(NagrText2[i], 3, i);
    }
    layout->addLayout(loads);
    RigidLbl = Label(this, "", "RigidLbl");
    layout->addWidget(RigidLbl);
    // Starts without columns, because their number is known once FillFrom gets a table. The rows
    // are the chain structures and stay fixed.
    RigidGrid = Grid(this, "RigidGrid", SpringTableRows, 0);
    RigidGrid->setVerticalHeaderLabels(RowLabels());
    layout->addWidget(RigidGrid);
    layout->addWidget(Label(this, "Обозначения пружин", "NoteLbl"));
    // Two pairs of rows, designation above free height. Which pair holds the single springs is
    // decided in FillFrom.
    NoteGrid = Grid(this, "NoteGrid", 4, 0);
    NoteGrid->setVerticalHeaderLabels(
        {ToQString("Nпр"), ToQString("Hсв,мм"), ToQString("Nпр"), ToQString("Hсв,мм")});
    layout->addWidget(NoteGrid);
    auto* sets = new QGridLayout();
    Z1 = Label(this, "", "Z1");
    L1 = Label(this, "", "L1");
    Z2 = Label(this, "", "Z2");
    L2 = Label(this, "", "L2");
    sets->addWidget(Z1, 0, 0);
    sets->addWidget(L1, 0, 1);
    sets->addWidget(Label(this, "- прогиб при максимальной нагрузке", "TravelNote1"), 0, 2);
    sets->addWidget(Z2, 1, 0);
    sets->addWidget(L2, 1, 1);
    TravelNote2 = Label(this, "- прогиб при максимальной нагрузке", "TravelNote2");
    sets->addWidget(TravelNote2, 1, 2);
    layout->addLayout(sets);
    layout->addWidget(Label(this, "Hсв - свободная высота пружины", "HeightNote"));
    Legend1 = Label(this, "", "Legend1");
    Legend2 = Label(this, ChainLegend2, "Legend2");
    layout->addWidget(Legend1);
    layout->addWidget(Legend2);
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
    // The signal's row and column are dropped: the handler reads the grid's selection, just as the
    // OK button does.
    connect(RigidGrid, &QTableWidget::cellDoubleClicked, this, [this] { RigidGridDblClick(); });
    resize(760, 560);
}

void TChainDBForm::FillFrom(const TSpringTable& table, bool doublesFirst, const char* rigidCaption)
{
    // Keeps a pointer, not a copy, so the table has to outlive the window. Those from
    // FindSpringTable are static and do.
    Table = &table;
    const char* loadCaption = Unit == 0 ? "Максимальная нагрузка цепи (Pц), кН (на одну тягу)"
                                        : "Максимальная нагрузка цепи (Pц), кг (на одну тягу)";
    MaxNagrText1->setText(ToQString(loadCaption));
    MaxNagrText2->setText(ToQString(loadCaption));
    RigidLbl->setText(ToQString(std::string(rigidCaption) + (Unit == 0 ? ", кН/м" : ", кг/см")));
    const int columns = table.Columns;
    // The column counts must come before the labels and cells, since the grid ignores header
    // labels beyond its columns and cannot hold an item outside them.
    RigidGrid->setColumnCount(columns);
    NoteGrid->setColumnCount(columns);
    QStringList sizes;
    for (int c = 1; c <= columns; ++c)
        sizes << QString::number(c);
    RigidGrid->setHorizontalHeaderLabels(sizes);
    NoteGrid->setHorizontalHeaderLabels(sizes);
    // Labels past the table's last column are blanked: the 5165 table fills 6 of the 9 support
    // labels. The kg loads come from their own printed row and are not converted from kN.
    for (int i = 0; i < m_LoadLabels; ++i) {
        const QString text =
            i < columns ? ToQString(SpringLoadText(Unit == 0 ? table.MaxLoad[i] : table.MaxLoadKg[i])) : QString();
        NagrText1[i]->setText(text);
        NagrText2[i]->setText(text);
    }
    // Table columns and rows count from 1 and grid cells from 0, hence the -1 on both.
    for (int c = 1; c <= columns; ++c)
        for (int z = 1; z <= SpringTableRows; ++z)
            SetCell(RigidGrid, z - 1, c - 1, StiffnessText(ShownStiffness(table, c, z, Unit != 0)));
    // Names and heights are swapped together, so a height stands under the designation of its own
    // spring.
    const char* const* first = doublesFirst ? table.DoubleDesignations : table.SingleDesignations;
    const char* const* second = doublesFirst ? table.SingleDesignations : table.DoubleDesignations;
    const float* firstHeights = doublesFirst ? table.DoubleHeights : table.SingleHeights;
    const float* secondHeights = doublesFirst ? table.SingleHeights : table.DoubleHeights;
    for (int c = 0; c < columns; ++c) {
        // A list the table does not have is skipped, and its row in the grid is left alone.
        if (first != nullptr)
            SetCell(NoteGrid, 0, c, ToQString(first[c]));
        if (firstHeights != nullptr)
            SetCell(NoteGrid, 1, c, StiffnessText(firstHeights[c]));
        if (second != nullptr)
            SetCell(NoteGrid, 2, c, ToQString(second[c]));
        if (secondHeights != nullptr)
            SetCell(NoteGrid, 3, c, StiffnessText(secondHeights[c]));
    }
    // The old selection is dropped first, so a code that names no cell of this table leaves
    // nothing for OK to accept by mistake.
    NoteGrid->clearSelection();
    NoteGrid->setCurrentCell(-1, -1);
    RigidGrid->clearSelection();
    RigidGrid->setCurrentCell(-1, -1);
    // Code 305 goes to grid row 4, column 2. Setting the current cell also selects it, so OK can
    // confirm the present chain without another click.
    if (Code > 100 && table.HasCell(Code / 100, Code % 100))
        RigidGrid->setCurrentCell(Code % 100 - 1, Code / 100 - 1);
}

void TChainDBForm::OkBtnClick()
{
    int row = 0, column = 0;
    if (Table == nullptr || !SelectedCell(RigidGrid, row, column)) {
        // The window stays open after the warning, so the user can still choose a cell.
        ShowAppMessage(NoStiffnessChosenText, nullptr, mbOk | mbIconWarning);
        return;
    }
    // Read from the table rather than from the cell's text, which is formatted and may be in
    // kg/cm.
    Stiffness = Table->StiffnessAt(column + 1, row + 1);
    // The inverse of the preselection in FillFrom: grid row 4, column 2 gives 305.
    Code = (column + 1) * 100 + row + 1;
    accept();
}

void TChainDBForm::RigidGridDblClick()
{
    OkBtnClick();
}

TPrugDBForm::TPrugDBForm(QWidget* owner, int unit) : TChainDBForm(owner, unit, 12)
{
    setObjectName(QStringLiteral("TPrugDBForm"));
    // The base constructor has already installed a QVBoxLayout, which makes the cast valid. The
    // heading goes directly above Legend1.
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(box->indexOf(Legend1), Label(this, "Примечание:", "NoteHead"));
}

void TPrugDBForm::Fill(int kind)
{
    Kind = kind;
    // Returns before Table is set, so OK in a freshly made window of another kind ends in the
    // warning.
    if (kind != HangerTypeOst80 && kind != HangerTypeMvn && kind != HangerTypeOst01)
        return;
    // This table lists its double springs first, so the travel lines are swapped to match the note
    // rows: 2 with 140, then 1 with 70.
    const bool mvn = kind == HangerTypeMvn;
    Z1->setText(QString::fromLatin1(mvn ? "2" : "1"));
    L1->setText(QString::fromLatin1(mvn ? "140" : "70"));
    Z2->setText(QString::fromLatin1(mvn ? "1" : "2"));
    L2->setText(QString::fromLatin1(mvn ? "70" : "140"));
    setWindowTitle(ToQString(kind == HangerTypeOst80 ? "ОСТ 108.764.01-80"
                             : mvn                   ? "МВН 049-63"
                                                     : "ОСТ 24.125.109-01"));
    TravelNote2->setText(ToQString("- прогиб при максимальной нагрузке, Z - структура цепи:"));
    Legend1->setText(ToQString(ChainLegend1));
    // The check at the top limits the kind to ones FindSpringTable knows, so the pointer is not
    // null here.
    FillFrom(*FindSpringTable(kind), mvn, "Жесткости пружинных цепей Ky");
}

TUpOporDBForm::TUpOporDBForm(QWidget* owner, int unit) : TChainDBForm(owner, unit, 9)
{
    setObjectName(QStringLiteral("TUpOporDBForm"));
}

void TUpOporDBForm::Fill(int standard)
{
    Kind = standard;
    if (standard != SupportTypeOst80 && standard != SupportTypeOst01)
        return;
    Z1->setText(QStringLiteral("1"));
    L1->setText(QStringLiteral("70"));
    Z2->setText(QStringLiteral("2"));
    L2->setText(QStringLiteral("140"));
    setWindowTitle(ToQString(standard == SupportTypeOst01 ? "ОСТ 24.125.109-01 (ОСТ 24.125.166-01)"
                                                          : "ОСТ 108.764.01-80"));
    Legend1->setText(ToQString(std::string("Z - структура цепи: ") + ChainLegend1));
    FillFrom(*FindSpringTable(standard), false, "Жёсткости пружинных цепей Ky");
}

// The special springs.

TSpecPrugDBForm::TSpecPrugDBForm(QWidget* owner, int unit) : THelpForm(owner), Unit(unit > 0 ? 1 : 0)
{
    setObjectName(QStringLiteral("TSpecPrugDBForm"));
    HelpContext = 103430;
    setWindowTitle(ToQString(std::string("Жесткости спецпружин") + (Unit == 0 ? ", кН/м" : ", кг/см")));
    const TSpringTable& table = *FindSpringTable(HangerTypeSpecial);
    auto* layout = new QVBoxLayout(this);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(0, 0, 0, 0);
    // Each of the three lists opens with an entry for the Z column, so these headers have as many
    // sections as the grid has columns and can line up with it.
    QStringList numbers{ToQString("Z")};
    QStringList cold{QString()}, working{QString()};
    for (int c = 0; c < table.Columns; ++c) {
        numbers << QString::number(c + 1);
        cold << ToQString(SpringLoadText(Unit == 0 ? table.MaxLoad[c] : table.MaxLoadKg[c]));
        working << ToQString(SpringLoadText(Unit == 0 ? table.OperatingMaxLoad[c] : table.OperatingMaxLoadKg[c]));
    }
    HeaderControl1 = Header(Panel2, "HeaderControl1", numbers);
    HeaderControl2 = Header(Panel2, "HeaderControl2",
                            {ToQString(Unit == 0 ? "Максимальные нагрузки спецпружин в холодном состоянии, кН"
                                                 : "Максимальные нагрузки спецпружин в холодном состоянии, кг")});
    HeaderControl3 = Header(Panel2, "HeaderControl3", cold);
    HeaderControl4 = Header(Panel2, "HeaderControl4", working);
    auto* workingCaption =
        Label(Panel2,
              Unit == 0 ? "Максимальные нагрузки спецпружин в рабочем состоянии, кН"
                        : "Максимальные нагрузки спецпружин в рабочем состоянии, кг",
              "WorkingLoadCaption");
    panel->addWidget(HeaderControl2);
    panel->addWidget(HeaderControl3);
    panel->addWidget(workingCaption);
    panel->addWidget(HeaderControl4);
    panel->addWidget(HeaderControl1);
    RigidGrid = Grid(Panel2, "RigidGrid", SpringTableRows, table.Columns + 1);
    // The grid's own headers are hidden because HeaderControl1, placed just above, carries the
    // column numbers and column 0 shows the row numbers.
    RigidGrid->horizontalHeader()->hide();
    RigidGrid->verticalHeader()->hide();
    for (int z = 1; z <= SpringTableRows; ++z) {
        SetCell(RigidGrid, z - 1, 0, QString::number(z));
        // Enabled but not selectable, so a structure number cannot become the chosen cell.
        RigidGrid->item(z - 1, 0)->setFlags(Qt::ItemIsEnabled);
        for (int c = 1; c <= table.Columns; ++c)
            SetCell(RigidGrid, z - 1, c, StiffnessText(ShownStiffness(table, c, z, Unit != 0)));
    }
    panel->addWidget(RigidGrid);
    layout->addWidget(Panel2);
    // A double click is how a choice is accepted here, as the window has no OK button; closing it
    // gives no pick.
    connect(RigidGrid, &QTableWidget::cellDoubleClicked, this, [this] { RigidGridDblClick(); });
    RigidGrid->setCurrentCell(-1, -1);
    resize(620, 440);
}

void TSpecPrugDBForm::SetCode(int code)
{
    Code = code;
    RigidGrid->clearSelection();
    RigidGrid->setCurrentCell(-1, -1);
    const TSpringTable& table = *FindSpringTable(HangerTypeSpecial);
    // Column 0 of this grid holds Z, so the table column is used without -1, unlike in FillFrom:
    // 305 goes to row 4, column 3.
    if (code > 100 && table.HasCell(code / 100, code % 100))
        RigidGrid->setCurrentCell(code % 100 - 1, code / 100);
}

void TSpecPrugDBForm::RigidGridDblClick()
{
    int row = 0, column = 0;
    const TSpringTable& table = *FindSpringTable(HangerTypeSpecial);
    // The Z column picks nothing.
    if (!SelectedCell(RigidGrid, row, column) || !table.HasCell(column, row + 1))
        return;
    Stiffness = table.StiffnessAt(column, row + 1);
    // The grid column already equals the table column, and just the row needs +1: row 4, column 3
    // gives 305.
    Code = column * 100 + row + 1;
    accept();
}

// The chooser behind the spring pages.

namespace {

bool RunSpringWindow(const TSpringRequest& request, TSpringPick& pick)
{
    // This is null when no window of the application is active; the dialog then opens without a
    // parent.
    QWidget* owner = QApplication::activeWindow();
    const int unit = request.UnitIndex > 0 ? 1 : 0;
    const int type = request.Type;
    if (type == HangerTypeOst80 || type == HangerTypeMvn || type == HangerTypeOst01 || type == SupportTypeOst80 ||
        type == SupportTypeOst01) {
        // The support codes 5275 and 5165 are larger than the hanger codes, so one comparison
        // tells the two groups apart.
        const bool hanger = type <= HangerTypeOst01;
        TChainDBForm* form = nullptr;
        if (hanger)
            form = new TPrugDBForm(owner, unit);
        else
            form = new TUpOporDBForm(owner, unit);
        // Must be set before Fill, which uses it to preselect the cell.
        form->Code = request.Code;
        // Fill is not virtual, so the form is cast back to the class created above under the same
        // condition.
        if (hanger)
            static_cast<TPrugDBForm*>(form)->Fill(type);
        else
            static_cast<TUpOporDBForm*>(form)->Fill(type);
        const bool ok = form->exec() == QDialog::Accepted;
        // The results are read before the form is deleted. After a cancel the pick stays as it
        // came.
        if (ok) {
            pick.Value = form->Stiffness;
            pick.Number = form->Code;
        }
        delete form;
        return ok;
    }
    if (type == HangerTypeSpecial) {
        TSpecPrugDBForm form(owner, unit);
        form.SetCode(request.Code);
        if (form.exec() != QDialog::Accepted)
            return false;
        pick.Value = form.Stiffness;
        pick.Number = form.Code;
        return true;
    }
    if (type == HangerTypeLisega || type == HangerTypeLisegaConstant) {
        TLisegaSelection selection;
        // The four parts go in as group, load column, load row and travel column and must come
        // back in that order, because JoinLisegaCode builds the number from their positions.
        selection.Kind = request.LisegaKind;
        selection.Group = request.Parts[0];
        selection.LoadColumn = request.Parts[1];
        selection.LoadRow = request.Parts[2];
        selection.TravelColumn = request.Parts[3];
        TLisegaDBDlg dialog(owner);
        dialog.Fill(selection);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        selection = dialog.Selection;
        pick.Load = selection.Load;
        pick.Value = selection.Value;
        pick.Parts[0] = selection.Group;
        pick.Parts[1] = selection.LoadColumn;
        pick.Parts[2] = selection.LoadRow;
        pick.Parts[3] = selection.TravelColumn;
        pick.Number = JoinLisegaCode(pick.Parts);
        return true;
    }
    // A type without a window answers like a cancelled one.
    return false;
}

} // namespace

void InstallSpringCatalogueWindows()
{
    // Replaces the chooser set before, so this has to run before spring requests can open these
    // windows.
    SetSpringCatalogueChooser(RunSpringWindow);
}
