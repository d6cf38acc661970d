/*
 * Runs the table dialog shared by the action editors, moving rows between the table widget and the
 * checks in ActionTable. A derived editor sets up the columns and adds its buttons; the steps here
 * then work on the current row and refresh the buttons. Faults travel as TTableFault from the
 * checks to the message, the row selection and the cell editor. On OK the order is fixed: check,
 * sort, change test, dropping of results, marking, write-back, close. The dialog closes with 1 for
 * applied edits and 2 for cancelled or unchanged ones.
 */
#include "ActionTableDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChartModule.h"
#include "ControlDialogs.h"
#include "Document.h"
#include "MyTable.h"
#include "QtText.h"

namespace {

// One chooser serves the whole program. It is empty until one is set, and being local it is built
// on first use, before anything can read it.
TActionFileChooser& Chooser()
{
    static TActionFileChooser chooser;
    return chooser;
}

bool ChooseWithDialogs(QWidget* owner, bool save, std::string& path, const std::string& folder)
{
    const QString filter = ToQString("Текстовые файлы (*.txt);;Все файлы (*.*)");
    QFileDialog dialog(owner, QString(), ToQString(folder), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets .txt when saving.
    if (save)
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    // On cancel the caller's path is left as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = FromQString(dialog.selectedFiles().front());
    return true;
}

} // namespace

void SetActionFileChooser(TActionFileChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool ChooseActionFile(QWidget* owner, bool save, std::string& path, const std::string& folder)
{
    // An installed chooser is not told the folder; only the file dialog uses it.
    return Chooser() ? Chooser()(owner, save, path) : ChooseWithDialogs(owner, save, path, folder);
}

TActionTableDlg::TActionTableDlg(QWidget* owner, TDocument* document, TTableFrame frame)
    : QDialog(owner), m_Document(document), m_Frame(std::move(frame))
{
    m_Layout = new QVBoxLayout(this);
    Table = new TMyTable(this);
    Table->setObjectName(QStringLiteral("Table"));
    // The table asks this before it leaves a cell, and false keeps the edit from going through.
    // The lambda holds this, which is valid because the table is a child of the dialog.
    Table->OnEditExit = [this](TMyTable&, int row, int column, const std::string& text) {
        return TableEditExit(row, column, text);
    };
    m_Layout->addWidget(Table, 1);
    m_Buttons = new QHBoxLayout();
    m_Layout->addLayout(m_Buttons);
    m_Closing = new QHBoxLayout();
    m_Closing->addStretch(1);
    OkBtn = AddButton(m_Closing, "OkBtn", "OK");
    // AddButton turns autoDefault off, so OK must be made the default explicitly for Enter to
    // reach it.
    OkBtn->setDefault(true);
    CancelBtn = AddButton(m_Closing, "CancelBtn", "Отмена");
    // 2 is neither Accepted nor Rejected of QDialog, so callers compare with the number;
    // FinishTableEdit uses the same one for an unchanged table.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

TActionTableDlg::~TActionTableDlg() = default;

TActionRows TActionTableDlg::GetRows() const
{
    TActionRows rows;
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const TTableRow* row = Table->GetRow(r);
        std::vector<std::string> cells;
        for (int c = 0; c < row->GetCount(); ++c)
            cells.push_back(row->GetCell(c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The clearing has its own update pair, closed before AppendRows opens another and refreshes the
// buttons at its end.
void TActionTableDlg::SetRows(const TActionRows& rows)
{
    Table->BeginUpdate();
    Table->Clear();
    Table->EndUpdate();
    AppendRows(rows);
}

void TActionTableDlg::AppendRows(const TActionRows& rows)
{
    Table->BeginUpdate();
    for (const auto& cells : rows) {
        auto row = Table->NewRow();
        // Cells beyond the table's columns are dropped, and columns without a cell keep what
        // NewRow gave them.
        for (int c = 0; c < row->GetCount() && c < static_cast<int>(cells.size()); ++c)
            row->SetCell(c, cells[static_cast<std::size_t>(c)]);
        Table->AddRow(std::move(row), false);
    }
    Table->EndUpdate();
    RefreshButtons();
}

void TActionTableDlg::SetupTable(const std::vector<std::string>& captions)
{
    Table->SetColCount(static_cast<int>(captions.size()));
    Table->SetHeader(true);
    Table->SetIndicator(true);
    Table->SetRowNumbers(true, nullptr);
    Table->SetRowSelect(false);
    Table->SetFocusFrame(false);
    for (int c = 0; c < static_cast<int>(captions.size()); ++c) {
        Table->SetColEditor(c, TableEditorEdit);
        Table->SetColCaption(c, captions[static_cast<std::size_t>(c)]);
    }
    // Adding and deleting depend on the current row, so the buttons have to follow each move of
    // it.
    if (QItemSelectionModel* selection = Table->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, [this] { RefreshButtons(); });
}

void TActionTableDlg::AddMemo(const char* caption, QBoxLayout* into)
{
    auto* label = new QLabel(ToQString(caption), this);
    label->setObjectName(QStringLiteral("lbOpisanie"));
    Opisanie = new QPlainTextEdit(this);
    Opisanie->setObjectName(QStringLiteral("Opisanie"));
    Opisanie->setMaximumHeight(80);
    into->addWidget(label);
    into->addWidget(Opisanie);
}

std::string TActionTableDlg::MemoText() const
{
    // Opisanie is null in an editor that never called AddMemo; its description then reads as
    // empty.
    if (Opisanie == nullptr)
        return {};
    // The memo's lines end in CR LF, as the stored descriptions have them.
    const std::vector<std::string> lines = SplitTextLines(FromQString(Opisanie->toPlainText()));
    std::string text;
    // The pair goes before each line but the first, so two lines get one pair and none closes the
    // text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\r\n" : "") + lines[i];
    return text;
}

QPushButton* TActionTableDlg::AddButton(QBoxLayout* into, const char* name, const char* caption)
{
    auto* button = new QPushButton(ToQString(caption), this);
    button->setObjectName(ToQString(name));
    // Otherwise a focused button would take over Enter from the default one.
    button->setAutoDefault(false);
    // A row of many buttons on a narrow screen squeezes them below their text.
    button->setMinimumWidth(button->sizeHint().width());
    into->addWidget(button);
    return button;
}

void TActionTableDlg::ShowMessage(const std::string& text, bool balloon)
{
    if (balloon)
        ShowTrayBalloon(text.c_str(), nullptr, 2);
    else
        ShowAppMessage(text.c_str(), nullptr, mbIconWarning);
}

// How far it goes depends on the fault: row -1 gives the message alone, a row without a column
// (equal arguments) is also selected, and a full position opens the cell with its text selected
// for overtyping.
bool TActionTableDlg::Passes(const std::optional<TTableFault>& fault)
{
    if (!fault)
        return true;
    ShowMessage(fault->Message, fault->Balloon);
    if (fault->Row >= 0)
        Table->SelectRow(fault->Row);
    if (fault->Row >= 0 && fault->Column >= 0) {
        Table->OpenCellEditor(fault->Row, fault->Column);
        if (QLineEdit* box = Table->GetEditBox())
            box->selectAll();
    }
    return false;
}

bool TActionTableDlg::CheckTable()
{
    // The open cell is committed first so that GetRows sees its text; an edit that is refused ends
    // the check here.
    if (!Table->CommitEdit())
        return false;
    return Passes(CheckActionTable(m_Frame, GetRows()));
}

bool TActionTableDlg::TableEditExit(int row, int column, const std::string& text)
{
    // A call that comes in while the message is up is refused without a second message, which
    // leaves the cell open.
    if (m_InCellExit)
        return false;
    const auto fault = CheckCellExit(m_Frame, GetRows(), row, column, text);
    if (!fault)
        return true;
    m_InCellExit = true;
    ShowMessage(fault->Message, fault->Balloon);
    m_InCellExit = false;
    // The editor stays open on the cell with its former text.
    if (QLineEdit* box = Table->GetEditBox()) {
        // The refused text was never stored, so the record still gives the former one.
        if (const TTableRow* record = Table->GetRow(row))
            box->setText(ToQString(record->GetCell(column)));
        box->selectAll();
        box->setFocus();
    }
    return false;
}

void TActionTableDlg::AddActionExecute()
{
    if (!Table->CommitEdit())
        return;
    auto row = Table->NewRow();
    for (int c = 0; c < row->GetCount(); ++c)
        row->SetCell(c, "0");
    const int current = Table->GetCurrentRow();
    // With three rows, current 1 gives 2 and inserts, while current 2 gives 3, equal to the count,
    // and appends. With no current row the new one goes to the top. In each case at is the index
    // of the new row, which SelectRow relies on.
    const int at = current >= 0 ? current + 1 : 0;
    if (at >= Table->GetRowCount())
        Table->AddRow(std::move(row), true);
    else
        Table->InsertRow(at, std::move(row), true);
    Table->SelectRow(at);
    RefreshButtons();
}

void TActionTableDlg::DelActionExecute()
{
    const int current = Table->GetCurrentRow();
    // Needed even though the button is greyed without a current row, because m_PlainButtons leaves
    // it enabled.
    if (current < 0)
        return;
    Table->DeleteRow(current);
    RefreshButtons();
}

void TActionTableDlg::SortActionExecute()
{
    if (CheckTable())
        SortRows();
}

bool TActionTableDlg::AddActionEnabled() const
{
    // An empty table has no current row, yet must accept its first one.
    return Table->GetCurrentRow() >= 0 || Table->GetRowCount() == 0;
}

bool TActionTableDlg::DelActionEnabled() const
{
    return Table->GetCurrentRow() >= 0;
}

bool TActionTableDlg::SortActionEnabled() const
{
    return Table->GetRowCount() > 0;
}

// An editor need not have all three buttons, hence the null tests.
void TActionTableDlg::RefreshButtons()
{
    if (m_PlainButtons)
        return;
    if (AddBtn != nullptr)
        AddBtn->setEnabled(AddActionEnabled());
    if (DelBtn != nullptr)
        DelBtn->setEnabled(DelActionEnabled());
    if (SortBtn != nullptr)
        SortBtn->setEnabled(SortActionEnabled());
}

void TActionTableDlg::SortRows()
{
    Table->SortByColumn(m_Frame.ArgumentColumn, true);
}

bool TActionTableDlg::ReadTableFile(const std::function<bool(const char* path, TActionRows& rows)>& read,
                                    bool replace, bool busy)
{
    std::string path;
    if (!ChooseOpenFile(path))
        return false;
    // The file is read into rows of its own, so a failed reading does not touch the table.
    TActionRows rows;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = read(path.c_str(), rows);
    if (busy)
        QApplication::restoreOverrideCursor();
    // The cursor is restored before this point, so the warning does not come up under the
    // hourglass. Override cursors stack in Qt, so the one set must be taken off exactly once.
    if (!opened) {
        ShowAppMessage(FileOpenFailedText(path.c_str()).c_str(), nullptr, mbIconWarning);
        return false;
    }
    if (replace)
        SetRows(rows);
    else
        AppendRows(rows);
    return true;
}

bool TActionTableDlg::ChooseSaveFile(std::string& path)
{
    return ChooseActionFile(this, true, path, m_Document != nullptr ? m_Document->GetFolder() : std::string());
}

bool TActionTableDlg::ChooseOpenFile(std::string& path)
{
    return ChooseActionFile(this, false, path, m_Document != nullptr ? m_Document->GetFolder() : std::string());
}

void TActionTableDlg::FinishTableEdit(int resultBit, bool sort)
{
    if (!CheckTable())
        return;
    // Sorting precedes the change test, so an IsModified override sees the rows in the order that
    // would be stored.
    if (sort)
        Table->SortByColumn(m_Frame.ArgumentColumn, false);
    if (!IsModified()) {
        done(2);
        return;
    }
    // If the user keeps the results, the dialog stays open with the edits and nothing has been
    // marked or applied yet.
    if (!DiscardResults(resultBit))
        return;
    MarkChanged(resultBit);
    ApplyChanges();
    done(1);
}

bool TActionTableDlg::DiscardResults(int bit)
{
    // Without a document there are no results to drop, and the edit goes on.
    return m_Document == nullptr || m_Document->DiscardResults(bit, true);
}

void TActionTableDlg::MarkChanged(int changeBit)
{
    if (m_Document == nullptr)
        return;
    // A zero bit marks the document as modified without making any results stale.
    if (changeBit != 0)
        m_Document->AddStaleResults(changeBit);
    m_Document->SetModified(1);
}

void TActionTableDlg::ShowChart(const TGraphContent& content)
{
    ShowGraph(content, GraphWndFactory());
}
