/*
 * Edits load combinations in a table with one row per combination and one coefficient column per
 * load variant. The table is a working copy: adding, deleting and reading a file change only its
 * rows, and cancelling drops them. OK commits the open cell, validates, compares with the document
 * and only then writes the names and factors back. Text files carry the coefficients in and out.
 */
#include "LoadCombinationDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <vector>

#include "ControlDialogs.h"
#include "LoadCombinationFile.h"
#include "LoadVariant.h"
#include "MyTable.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ShellServices.h"
#include "SmallDialogs.h"
#include "TableRow.h"
#include "TextTools.h"

namespace {
constexpr const char* Caption = "Комбинации нагрузок";
// Captions and patterns alternate between the bars; the open and the save dialog share this
// filter.
constexpr const char* FileFilter = "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*";

} // namespace

// FillTable comes last because it needs both the table and DelBtn.
TLoadCombinationDlg::TLoadCombinationDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString(Caption));
    setProperty("HelpContext", 100510);
    Table = new TMyTable(this);
    AddBtn = new QPushButton(ToQString("Добавить"), this);
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    OkBtn = new QPushButton(ToQString("ОК"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    InFileBtn = new QPushButton(ToQString("В файл ..."), this);
    FromFileBtn = new QPushButton(ToQString("Из файла ..."), this);
    auto* buttons = new QHBoxLayout();
    for (QPushButton* button : {AddBtn, DelBtn, InFileBtn, FromFileBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    layout->addLayout(buttons);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(InFileBtn, &QPushButton::clicked, this, [this] { InFileBtnClick(); });
    connect(FromFileBtn, &QPushButton::clicked, this, [this] { FromFileBtnClick(); });
    resize(640, 360);
    FillTable();
}

// Fixes the column layout used throughout: number in column 0, name in column 1, variant i in
// column i + 2. Three variants therefore take columns 2 to 4.
int TLoadCombinationDlg::VariantCount() const
{
    return Document.LoadVariants.GetCount();
}

void TLoadCombinationDlg::FillTable()
{
    const int variants = VariantCount();
    Table->SetColCount(variants + 2);
    Table->SetHeader(true);
    Table->SetIndicator(true);
    Table->SetRowSelect(false);
    Table->SetFocusFrame(false);
    Table->SetColCaption(0, "№");
    Table->SetColWidth(0, 30);
    Table->SetColEditor(0, TableEditorNone);
    Table->SetColCaption(1, "Название");
    Table->SetColWidth(1, 160);
    Table->SetColEditor(1, TableEditorEdit);
    int v = 0;
    for (const TLoadVariant* variant : Document.LoadVariants) {
        const char* name = variant->GetName() != nullptr ? variant->GetName() : "";
        char caption[300];
        // The first variant is shown by name alone and the numbering starts with the second, which
        // gets "1. " before its name.
        if (v == 0)
            std::snprintf(caption, sizeof caption, "%s", name);
        else
            std::snprintf(caption, sizeof caption, "%d. %s", v, name);
        Table->SetColCaption(v + 2, caption);
        Table->SetColWidth(v + 2, 80);
        Table->SetColEditor(v + 2, TableEditorEdit);
        ++v;
    }
    Table->BeginUpdate();
    Table->Clear();
    int number = 0;
    for (const TLoadCombination* combination : Document.LoadCombinations) {
        auto row = Table->NewRow();
        row->SetCell(0, std::to_string(++number));
        row->SetCell(1, combination->GetName() != nullptr ? combination->GetName() : "");
        // Factors beyond the variant count are not shown, and a combination with fewer factors
        // fills only its first cells.
        for (int i = 0; i < variants && i < combination->GetFactorCount(); ++i)
            row->SetCell(i + 2, CoefficientText(combination->GetFactor(i)));
        Table->AddRow(std::move(row), false);
    }
    Table->EndUpdate();
    Table->SelectRow(0);
    SetDelBtn();
}

// The numbers are plain cell text, so they must be rewritten after rows are inserted or removed.
// The cells are set on the rows directly, hence the explicit repaint.
void TLoadCombinationDlg::Renumber()
{
    for (int i = 0; i < Table->GetRowCount(); ++i)
        Table->GetRow(i)->SetCell(0, std::to_string(i + 1));
    Table->viewport()->update();
}

// To be called whenever the row count may have changed, as there is no signal that does it.
void TLoadCombinationDlg::SetDelBtn()
{
    DelBtn->setEnabled(Table->GetRowCount() > 0);
}

// The new row goes below the current one, or to the top when none is current: with row 2 current
// it becomes row 3. Each coefficient starts as 1, and column 0 is left to Renumber.
void TLoadCombinationDlg::InsertCombination(const std::string& name)
{
    auto row = Table->NewRow();
    row->SetCell(1, TrimmedText(name));
    for (int i = 0; i < VariantCount(); ++i)
        row->SetCell(i + 2, "1");
    const int current = Table->GetCurrentRow();
    Table->InsertRow(current >= 0 ? current + 1 : 0, std::move(row), true);
    Renumber();
    SetDelBtn();
}

// An empty name is accepted here, and validation looks only at the coefficients.
void TLoadCombinationDlg::AddBtnClick()
{
    TNameDlg dialog(this);
    dialog.setWindowTitle(ToQString("Название"));
    dialog.SetAllowEmpty(true);
    dialog.SetMaxLength(255);
    dialog.SetName(std::string());
    if (dialog.exec() != QDialog::Accepted)
        return;
    InsertCombination(dialog.GetName());
}

void TLoadCombinationDlg::DelBtnClick()
{
    const int current = Table->GetCurrentRow();
    if (current < 0)
        return;
    Table->DeleteRow(current);
    Renumber();
    SetDelBtn();
}

// Stops at the first faulty row, selects it and opens a cell for correction. A missing cell counts
// as a bad number.
bool TLoadCombinationDlg::ValidateTable()
{
    const int variants = VariantCount();
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const TTableRow* row = Table->GetRow(r);
        bool allZero = true;
        for (int c = 2; c < variants + 2; ++c) {
            double value = 0.0;
            if (c >= row->GetCount() || !ParseCoefficient(row->GetCell(c), value)) {
                ShowTrayBalloon("Неверный формат вещественного числа!", Caption, BalloonError);
                Table->SelectRow(r);
                Table->OpenCellEditor(r, c);
                return false;
            }
            // Tested as float because factors are stored that way: an entry of 1e-50 is not zero
            // as a double but becomes 0 when stored.
            allZero = allZero && static_cast<float>(value) == 0.0f;
        }
        if (allZero) {
            ShowTrayBalloon("Присутствует комбинация с нулевыми коэффициентами!", Caption, BalloonError);
            Table->SelectRow(r);
            // Column variants + 1 is the last one, so with three variants the editor opens in
            // column 4.
            Table->OpenCellEditor(r, variants + 1);
            return false;
        }
    }
    return true;
}

// Rows and combinations are compared by position. Equal counts are established first, which keeps
// GetRow within the table. A missing name equals an empty one, and outer spaces typed into the
// cell do not count as a change.
bool TLoadCombinationDlg::NamesChanged() const
{
    if (Table->GetRowCount() != Document.LoadCombinations.GetCount())
        return true;
    int r = 0;
    for (const TLoadCombination* combination : Document.LoadCombinations) {
        const std::string name = combination->GetName() != nullptr ? combination->GetName() : "";
        if (TrimmedText(Table->GetRow(r++)->GetCell(1)) != name)
            return true;
    }
    return false;
}

// Expects a validated table, so the result of the parsing is not looked at.
bool TLoadCombinationDlg::CoefficientsChanged() const
{
    if (Table->GetRowCount() != Document.LoadCombinations.GetCount())
        return true;
    int r = 0;
    for (const TLoadCombination* combination : Document.LoadCombinations) {
        const TTableRow* row = Table->GetRow(r++);
        for (int i = 0; i < VariantCount(); ++i) {
            double value = 0.0;
            ParseCoefficient(i + 2 < row->GetCount() ? row->GetCell(i + 2) : std::string(), value);
            // A combination with fewer factors than there are variants counts as changed, so OK
            // brings it up to the current count. The parsed value is narrowed first: 0.1 as a
            // double would differ from a stored 0.1f.
            if (i >= combination->GetFactorCount() || static_cast<float>(value) != combination->GetFactor(i))
                return true;
        }
    }
    return false;
}

void TLoadCombinationDlg::OkBtnClick()
{
    // Committing first puts the text of an open cell editor into its row; otherwise the checks and
    // the comparison would see the old value.
    if (!Table->CommitEdit() || !ValidateTable())
        return;
    const bool names = NamesChanged();
    const bool coefficients = CoefficientsChanged();
    if (!names && !coefficients) {
        accept();
        return;
    }
    // A change of names alone does not ask about results. A refusal returns before the document is
    // touched and leaves the dialog open with its table.
    if (coefficients && !Document.DiscardResults(ResultStatic, true))
        return;
    Document.SetModified(1);
    Document.AddStaleResults(ResultStatic);
    // The combinations are taken over in place: the undo records of load
    // variants point at them, so a combination the table drops is retired,
    // not freed.
    std::vector<TLoadCombination*> kept;
    // Objects are reused by row position, not by identity. If the first of three combinations was
    // deleted, the first two objects take the values of the remaining rows and the third is
    // retired; with five rows, two objects are created.
    while (!Document.LoadCombinations.IsEmpty())
        kept.push_back(Document.LoadCombinations.RemoveFirst());
    // Static, so the retired objects outlive this dialog and stay valid for the records that point
    // at them.
    static std::vector<std::unique_ptr<TLoadCombination>> retired;
    for (std::size_t i = static_cast<std::size_t>(Table->GetRowCount()); i < kept.size(); ++i)
        retired.emplace_back(kept[i]);
    const int variants = VariantCount();
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const TTableRow* row = Table->GetRow(r);
        TLoadCombination* combination =
            r < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(r)] : new TLoadCombination(&Document);
        Document.LoadCombinations.Append(combination);
        combination->SetName(TrimmedText(row->GetCell(1)).c_str());
        // The variant count is set before the factors, so that each index written below lies
        // within it.
        combination->SetVariantCount(variants);
        for (int i = 0; i < variants; ++i) {
            double value = 0.0;
            ParseCoefficient(row->GetCell(i + 2), value);
            combination->SetFactor(i, static_cast<float>(value));
        }
    }
    accept();
}

// Appends the file's rows below those present; the table is touched only after the whole file was
// read. A failure shows the reader's message and returns false.
bool TLoadCombinationDlg::ReadFile(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    std::string error;
    if (!ReadCombinationFile(path, VariantCount(), rows, error)) {
        ShowAppMessage(error.c_str(), Caption, MB_OK | MB_ICONERROR);
        return false;
    }
    int number = 0;
    for (const auto& cells : rows) {
        auto row = Table->NewRow();
        char name[64];
        // The rows read hold coefficients only, so names are made up here, counting from 1 for
        // each file and not from the rows already in the table.
        std::snprintf(name, sizeof name, "Комбинация №%d", ++number);
        row->SetCell(1, name);
        for (std::size_t i = 0; i < cells.size(); ++i)
            row->SetCell(static_cast<int>(i) + 2, cells[i]);
        Table->AddRow(std::move(row), false);
    }
    // The new rows have no number yet, and DelBtn may still be disabled from an empty table.
    Renumber();
    SetDelBtn();
    Table->SelectRow(Table->GetRowCount() - 1);
    return true;
}

void TLoadCombinationDlg::FromFileBtnClick()
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = FileFilter;
    if (!GetShellServices().ExecuteOpenDialog(descriptor))
        return;
    if (Table->GetRowCount() > 0) {
        // Yes replaces the rows, No adds the file below them and Cancel does nothing. An empty
        // table skips the question.
        const int answer = ShowAppMessage("Очистить содержимое?", Caption, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            // The file is read first: a bad one leaves the table as it was.
            std::vector<std::vector<std::string>> probe;
            std::string error;
            if (!ReadCombinationFile(descriptor.FileName, VariantCount(), probe, error)) {
                ShowAppMessage(error.c_str(), Caption, MB_OK | MB_ICONERROR);
                return;
            }
            Table->Clear();
        }
    }
    ReadFile(descriptor.FileName);
}

// Writes the rows as they stand in the table, including changes not yet accepted by OK. Names are
// not passed on, so reading the file back gives the generated ones.
bool TLoadCombinationDlg::WriteFile(const std::string& path)
{
    std::vector<std::vector<float>> rows;
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const TTableRow* row = Table->GetRow(r);
        std::vector<float> values;
        for (int i = 0; i < VariantCount(); ++i) {
            double value = 0.0;
            ParseCoefficient(i + 2 < row->GetCount() ? row->GetCell(i + 2) : std::string(), value);
            values.push_back(static_cast<float>(value));
        }
        rows.push_back(std::move(values));
    }
    std::string error;
    if (!WriteCombinationFile(path, rows, error)) {
        ShowAppMessage(error.c_str(), Caption, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void TLoadCombinationDlg::InFileBtnClick()
{
    // Brings a value still being typed into its row, so that the file contains it.
    Table->CommitEdit();
    FileDialogDescriptor descriptor;
    descriptor.Filter = FileFilter;
    descriptor.DefaultExtension = "txt";
    if (!GetShellServices().ExecuteSaveDialog(descriptor))
        return;
    WriteFile(descriptor.FileName);
}
