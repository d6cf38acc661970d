/*
 * Edits insulation layers as text in a two-column grid and writes them back only at OK. The
 * constructor divides each stored thickness by the current unit factor for display; OKBtnClick
 * checks all rows, multiplies by the factor and rebuilds Layers. In between, the row actions touch
 * only the table, so Cancel leaves Layers as it was. The order of the rows is the order of the
 * layers.
 */
#include "MnogoRhoDlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "ControlDialogs.h"
#include "InsulationLayers.h"
#include "ModalDialogs.h"
#include "MyTable.h"
#include "NumberValidation.h"
#include "QtText.h"
#include "TableRow.h"
#include "Toolbar98.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {
constexpr int DiametersGroup = 1;

// %G keeps six significant digits and drops trailing zeros, so a float 0.1 shows as 0.1 and not as
// 0.100000001.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%G", value);
    return text;
}

// The stored thickness is the shown one times this factor. Without a unit group it is 1, and the
// stored numbers are shown as they are.
float LengthFactor()
{
    CUnitGroup* group = GetPipelineUnitGroup(DiametersGroup);
    return group != nullptr ? group->GetCurrentFactor() : 1.0f;
}
} // namespace

TMnogoRhoDlg::TMnogoRhoDlg(TInsulationLayers& layers, QWidget* owner) : QDialog(owner), Layers(layers)
{
    setWindowTitle(ToQString("Погонный вес изоляции"));
    setMinimumSize(340, 230);
    auto* layout = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout();
    auto* buttons = new QVBoxLayout();
    // The fields are given by address because the loop below creates the actions and buttons. A
    // null hint makes the caption serve as the tooltip.
    struct {
        QAction** Action;
        TToolbarButton98** Button;
        const char* Caption;
        const char* Hint;
        void (TMnogoRhoDlg::*Execute)();
    } rows[] = {
        {&AddAction, &AddBtn, "Добавить", nullptr, &TMnogoRhoDlg::AddActionExecute},
        {&DeleteAction, &DeleteBtn, "Удалить", nullptr, &TMnogoRhoDlg::DelActionExecute},
        {&DublicateAction, &DublicateBtn, "Дублир.", "Дублировать", &TMnogoRhoDlg::DublicateActionExecute},
        {&MoveUpAction, &MoveUpBtn, "Переместить  вверх", nullptr, &TMnogoRhoDlg::MoveUpBtnClick},
        {&MoveDownAction, &MoveDownBtn, "Переместить вниз", nullptr, &TMnogoRhoDlg::MoveDownActionExecute},
    };
    for (auto& row : rows) {
        *row.Action = new QAction(ToQString(row.Caption), this);
        (*row.Action)->setToolTip(ToQString(row.Hint != nullptr ? row.Hint : row.Caption));
        // The lambda runs long after rows is gone, so it holds its own copy of the method pointer.
        auto execute = row.Execute;
        // Adding or deleting a row changes what is allowed even when the selected row number stays
        // the same, so the states are set anew after each action.
        connect(*row.Action, &QAction::triggered, this, [this, execute] {
            (this->*execute)();
            UpdateActions();
        });
        *row.Button = new TToolbarButton98(this);
        (*row.Button)->setDefaultAction(*row.Action);
        buttons->addWidget(*row.Button);
    }
    buttons->addStretch(1);
    middle->addLayout(buttons);
    Table = new TMyTable(this);
    Table->setToolTip(ToQString("Продольная разбивка"));
    // A row chosen by a click or a key moves the row buttons with it.
    connect(Table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateActions(); });
    // UpdateActions uses the actions and Table without null checks, so both have to exist before
    // these signals are connected.
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateActions(); });
    middle->addWidget(Table, 1);
    layout->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout();
    OKBtn = new QPushButton(ToQString("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    bottom->addStretch(1);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });

    Table->Clear();
    Table->SetRowsReadOnly(false);
    Table->SetRowSelect(false);
    Table->SetColCount(2);
    Table->SetHeader(true);
    Table->SetIndicator(true);
    Table->SetRowNumbers(true, "Слой");
    CUnitGroup* group = GetPipelineUnitGroup(DiametersGroup);
    char caption[128];
    std::snprintf(caption, sizeof caption, "Толщина,%s", group != nullptr ? group->GetCurrentName() : "");
    Table->SetColCaption(0, caption);
    Table->SetColCaption(1, "Плотность,т/м^3");
    Table->SetColEditor(0, TableEditorEdit);
    Table->SetColEditor(1, TableEditorEdit);
    const float factor = LengthFactor();
    Table->BeginUpdate();
    for (int i = 0; i < Layers.GetCount(); ++i) {
        auto row = Table->NewRow();
        // With a factor of 0.001 a stored 0.05 is shown as 50. The density has no unit choice and
        // is not scaled.
        row->SetCell(0, Number(Layers.GetLayer(i)->Thickness / factor));
        row->SetCell(1, Number(Layers.GetLayer(i)->Density));
        Table->AddRow(std::move(row), false);
    }
    Table->EndUpdate();
    Table->SetRowSelect(true);
    Table->SetFocusFrame(true);
    if (Table->GetRowCount() > 0)
        Table->SelectRow(0);
    // An empty list selects nothing, so this call is what disables every action but adding.
    UpdateActions();
}

// With three rows and the first selected, all but moving up is enabled. With a single row only
// adding and duplicating are, so the button cannot remove the last layer.
void TMnogoRhoDlg::UpdateActions()
{
    const int row = Table->GetCurrentRow();
    const int count = Table->GetRowCount();
    const bool selected = row >= 0 && row < count;
    DeleteAction->setEnabled(selected && count > 1);
    DublicateAction->setEnabled(selected);
    MoveUpAction->setEnabled(selected && row > 0);
    MoveDownAction->setEnabled(selected && row < count - 1);
}

void TMnogoRhoDlg::AddActionExecute()
{
    auto row = Table->NewRow();
    row->SetCell(0, "0");
    row->SetCell(1, "0");
    Table->AddRow(std::move(row), true);
}

void TMnogoRhoDlg::DelActionExecute()
{
    const int row = Table->GetCurrentRow();
    // The limits of UpdateActions are repeated here, since this public method can also be called
    // without the action. The last row stays.
    if (row >= 0 && Table->GetRowCount() > 1)
        Table->DeleteRow(row);
}

void TMnogoRhoDlg::DublicateActionExecute()
{
    const int row = Table->GetCurrentRow();
    if (row < 0)
        return;
    auto copy = Table->NewRow();
    for (int c = 0; c < 2; ++c)
        copy->SetCell(c, Table->GetRow(row)->GetCell(c));
    // The copy takes the cell texts as they stand, unchecked, and goes right below its source.
    Table->InsertRow(row + 1, std::move(copy), true);
}

void TMnogoRhoDlg::MoveUpBtnClick()
{
    const int row = Table->GetCurrentRow();
    if (row <= 0)
        return;
    Table->SwapRows(row, row - 1, true);
    // The selection goes with the moved layer, so repeated clicks carry the same one further up:
    // row 2 becomes 1, then 0, where the method returns at once.
    Table->SelectRow(row - 1);
}

void TMnogoRhoDlg::MoveDownActionExecute()
{
    const int row = Table->GetCurrentRow();
    // The last row is the count minus one: of three rows, row 2 has nowhere to go.
    if (row < 0 || row >= Table->GetRowCount() - 1)
        return;
    Table->SwapRows(row, row + 1, true);
    Table->SelectRow(row + 1);
}

void TMnogoRhoDlg::OKBtnClick()
{
    // Comes before the cells are read, so that an edit still open in the grid is counted.
    Table->CommitEdit();
    const int count = Table->GetRowCount();
    // All rows are checked before Layers is cleared, so a bad cell in the last row cannot leave
    // the caller with half a list.
    for (int i = 0; i < count; ++i) {
        const TTableRow* row = Table->GetRow(i);
        const struct {
            const char* Name;
            int LowKind;
        } cells[2] = {{"Толщина", 2}, {"Плотность", 1}};
        for (int c = 0; c < 2; ++c) {
            std::string message;
            if (!ValidateRealText(&message, cells[c].Name, row->GetCell(c).c_str(), 0.0f, 0.0f, cells[c].LowKind, 0)) {
                ShowAppMessage(message.c_str(), nullptr, mbOk | mbIconWarning);
                Table->SelectRow(i);
                Table->OpenCellEditor(i, c);
                return;
            }
        }
    }
    const float factor = LengthFactor();
    Layers.Clear();
    for (int i = 0; i < count; ++i) {
        const TTableRow* row = Table->GetRow(i);
        // Undoes the division made for display: 50 with a factor of 0.001 goes back as 0.05. An
        // empty table passes the checks and leaves Layers empty.
        Layers.Add(static_cast<float>(TableCellNumber(row->GetCell(0)) * factor),
                   static_cast<float>(TableCellNumber(row->GetCell(1))));
    }
    done(ModalResultOk);
}
