// The browser in editing mode: adding, editing and deleting the entries of
// a catalogue with their tables. Every change is written at once.
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "DetailAttribForm.h"
#include "DetailSortForm.h"
#include "MaterialAttribForm.h"
#include "MaterialProperties.h"
#include "MyTable.h"

namespace {

constexpr int Ok = 1;
constexpr int SoilKind = 11;
constexpr int SealKind = 22;

// True only for a regular file, so a folder of that name or an empty path counts as absent.
// Catalogue paths are held in CP1251 while the file system is addressed in UTF-8, hence the
// conversion before the call.
bool FileExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(Cp1251ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const std::string& path)
{
    const std::string os = Cp1251ToUtf8(path);
    ::chmod(os.c_str(), 0666);
    return std::remove(os.c_str()) == 0;
}

} // namespace

// The leading :: is needed: without it the name would resolve to this one-argument member and not
// to the free function that takes the table.
int TDetailSortDlg::NextUserFileNumber(const std::string& prefix)
{
    return ::NextUserFileNumber(m_Label, prefix);
}

// Reports a failed write itself, which is why the editing methods can ignore the result. On
// failure the grid and m_Label keep the change in memory.
bool TDetailSortDlg::SaveLabel()
{
    if (SaveTableReplacing(m_Label))
        return true;
    ShowTrayBalloon(("Ошибка записи файла " + m_LabelPath).c_str(), nullptr, 3);
    return false;
}

// Keeps the grid and the label table in step: the column found by caption is also the index of the
// field, and the row is mapped to its record through GetRecordNo. An unknown caption, a row that
// does not exist or a row without a record is skipped silently, so callers may name columns that
// only some catalogues have.
void TDetailSortDlg::SetRowText(int row, const std::string& caption, const std::string& cell, const std::string& field)
{
    const int column = Table->FindColumn(caption);
    TTableRow* r = Table->GetRow(row);
    const int record = GetRecordNo(row);
    if (column < 0 || r == nullptr || column >= r->GetCount() || record < 1)
        return;
    r->SetCell(column, cell);
    // Records count from 1 in m_Records but from 0 in the table's calls.
    m_Label.SetFieldText(record - 1, column, field);
}

void TDetailSortDlg::WriteDetailHeader(int row, const TDetailHeader& header)
{
    const auto both = [&](const char* caption, const std::string& text) { SetRowText(row, caption, text, text); };
    both("Файл", header.FileName);
    // The grid shows the type's name while the file holds its number, so this column cannot use
    // the helper that writes one text to both places.
    SetRowText(row, "Тип", GetTypeName(header.Type), std::to_string(header.Type));
    // Catalogues differ in the caption of the description column; "Марка" is preferred when the
    // grid has it.
    both(Table->FindColumn("Марка") >= 0 ? "Марка" : "Описание", header.Description);
    both("Документ", header.Document);
    both("Количество линз", std::to_string(header.LensCount));
    both("Единицы изм. частоты", "Гц");
    both("Единицы изм. ускорения", "м/с^2");
    both("Единицы изм. времени", "сек");
}

void TDetailSortDlg::WriteMaterial(int row, const TMaterialPick& pick)
{
    const auto both = [&](const char* caption, const std::string& text) { SetRowText(row, caption, text, text); };
    both("Марка", pick.Label);
    both("Документ", pick.Document);
    both("Файл", pick.FileName);
    both("Комментарии", pick.Comment);
    SetRowText(row, "Тип", GetTypeName(pick.MaterialClass), std::to_string(pick.MaterialClass));
    both("KID", std::to_string(pick.KID));
}

// Adds an empty entry to three places that must stay parallel: the label table, the grid and
// m_Records. Returns the new grid row, whose cells the caller then fills. A refused append raises
// an error before the grid is touched, so the three do not drift apart.
int TDetailSortDlg::AppendEntry()
{
    if (!m_Label.AppendRecord())
        ThrowText(m_Label.GetErrorText().empty() ? "Ошибка при добавлении записи" : m_Label.GetErrorText());
    auto row = Table->NewRow();
    row->ReadOnly = false;
    Table->AddRow(std::move(row), false);
    // The appended record is the last one, so its 1-based number equals the new record count. This
    // holds also when a filter hides rows and the grid index is smaller.
    m_Records.push_back(static_cast<int>(m_Label.GetRecordCount()));
    return Table->GetRowCount() - 1;
}

// Outside editing mode this is only a viewer: the dialog opens uneditable and nothing is written
// whatever it returns. In editing mode the material's own data is saved first, and the label row
// is changed only if that worked.
void TDetailSortDlg::EditMaterialRow()
{
    TakeMaterial();
    const int row = Table->GetCurrentRow();
    const bool editable = m_Mode == DetailSortEdit;
    TMaterialAttribDlg editor(this, DbIndexToNormCode(m_Kind), Material, editable);
    editor.SetDatabaseEditMode(editable);
    if (editor.ShowModal() != Ok || !editable)
        return;
    if (!editor.SaveToDatabase(Material))
        return;
    WriteMaterial(row, Material);
    SaveLabel();
    Table->viewport()->update();
}

// Header passes the row's data to the editor and takes the result back. Nothing happens when the
// entry has no usable path or its table cannot be loaded.
void TDetailSortDlg::EditDetailRow()
{
    // The entry's table in the editor; a delivered one is shown read-only.
    const int row = Table->GetCurrentRow();
    const std::string path = GetCurrentDetailPath();
    if (path.empty())
        return;
    const int type = GetCurrentTypeCode();
    RefreshHeaderFromRow();
    const std::string description = GetCurrentText(Table->FindColumn("Марка") >= 0 ? "Марка" : "Описание");
    Header.Description = description;
    TDetailAttribDlg editor(this, m_Kind, type, m_VariantCount, m_NormCode);
    editor.SetEditMode(true);
    if (!editor.LoadTable(path, true))
        return;
    editor.SetFileName(path);
    editor.SetHeader(Header);
    const TTableRow* current = Table->GetRow(row);
    if (current != nullptr && current->ReadOnly)
        editor.SetReadOnly(true);
    if (editor.ShowModal() != Ok)
        return;
    if (!editor.IsReadOnly()) {
        TDetailHeader header = Header;
        editor.GetHeader(header);
        // The editor was given a full path, so the name is taken from Header again; editing an
        // entry does not change which file it points to.
        header.FileName = Header.FileName;
        WriteDetailHeader(row, header);
        Header = header;
    }
    SaveLabel();
    Table->viewport()->update();
}

void TDetailSortDlg::AddClick()
{
    if (m_Mode != DetailSortEdit)
        return;
    try {
        // Three ways to add: materials have their own editor, kinds 18, 19 and 21 offer a menu
        // first, and the remaining kinds are added with type 0. popup() returns at once, so on the
        // menu path nothing has been added yet when this method ends.
        if (IsMaterialCatalogue(m_Kind))
            AddMaterialRow();
        else if (m_Kind == 18 || m_Kind == 19 || m_Kind == 21)
            PopupMenu1->popup(NewBtn->mapToGlobal(QPoint(NewBtn->width(), 0)));
        else
            AddDetailRow(0);
    } catch (const std::exception& error) {
        // Errors raised while adding, such as a refused record in AppendEntry, end here as a
        // message.
        ShowAppMessage(error.what(), nullptr, mbIconError);
    }
}

bool TDetailSortDlg::AddMaterialRow()
{
    char file[64];
    // The number is padded to three digits: 7 gives MAT007.dbf and 501 gives MAT501.dbf.
    std::snprintf(file, sizeof file, "%s%.3d.dbf", "MAT", NextUserFileNumber("MAT"));
    TMaterialAttribDlg editor(this, DbIndexToNormCode(m_Kind), Table->GetRowCount() + 1);
    bool added = false;
    if (editor.ShowModal() == Ok) {
        TMaterialPick pick;
        pick.FileName = file;
        pick.RecordNo = Table->GetRowCount() + 1;
        // The grid and the label table get the new row only after the material itself was stored,
        // so a failed save leaves no entry without data.
        if (editor.SaveNewToDatabase(pick)) {
            const int row = AppendEntry();
            WriteMaterial(row, pick);
            Table->SelectRow(row);
            Material = pick;
            added = true;
        }
    }
    // The label table is written also when nothing was added.
    SaveLabel();
    Table->viewport()->update();
    return added;
}

// The file name is fixed before the editor opens and put back into the header afterwards, since
// the editor works with the full path. The label row is added only when the editor is confirmed.
bool TDetailSortDlg::AddDetailRow(int type)
{
    const std::string prefix = GetCatalogueFilePrefix(m_Kind, type);
    const std::string file = prefix + std::to_string(NextUserFileNumber(prefix)) + ".dbf";
    const std::string path = DetailTablePath(m_Kind, file);
    if (path.empty())
        return false;
    TDetailHeader header;
    header.Type = type;
    header.FileName = file;
    TDetailAttribDlg editor(this, m_Kind, type, m_VariantCount, m_NormCode);
    editor.SetFileName(path);
    editor.SetEditMode(true);
    editor.SetReadOnly(false);
    editor.SetHeader(header);
    bool added = false;
    if (editor.ShowModal() == Ok) {
        editor.GetHeader(header);
        header.FileName = file;
        const int row = AppendEntry();
        WriteDetailHeader(row, header);
        // An empty filter lets all types through and must stay empty. A filter in use is widened
        // by the new type, so that it covers the entry just added: {1, 3} with a new type 2
        // becomes {1, 3, 2}.
        if (!m_Filter.empty() && std::find(m_Filter.begin(), m_Filter.end(), header.Type) == m_Filter.end())
            m_Filter.push_back(header.Type);
        Table->SelectRow(row);
        Header = header;
        added = true;
    }
    SaveLabel();
    Table->viewport()->update();
    return added;
}

bool TDetailSortDlg::CanDeleteCurrent() const
{
    const int row = Table->GetCurrentRow();
    const TTableRow* current = Table->GetRow(row);
    if (current == nullptr)
        return false;
    // Soils have no file: the rows behind the fixed ones are the user's.
    if (Table->FindColumn("Файл") < 0)
        return !current->ReadOnly;
    // The prefix of a file name depends on the type, and the grid shows the type as a name, so it
    // is turned back into its code first. A file name that does not fit the prefix gives number 0
    // and the row cannot be deleted; 500 is still protected, 501 is not.
    const int type = Table->FindColumn("Тип") >= 0 ? GetTypeCode(TextAt(row, "Тип")) : 0;
    return DetailFileNumber(GetCatalogueFilePrefix(m_Kind, type), TextAt(row, "Файл")) > 500;
}

bool TDetailSortDlg::DeleteRow()
{
    const int row = Table->GetCurrentRow();
    if (m_Mode != DetailSortEdit || row < 0)
        return false;
    if (!CanDeleteCurrent()) {
        ShowAppMessage("Данная строка добавлена разработчиком!\nЕё удалить нельзя!", nullptr, mbIconWarning);
        return false;
    }
    if (m_Kind != SoilKind && Table->FindColumn("Файл") >= 0) {
        // Only a bare name inside the catalogue's folder is taken.
        const std::string path = DetailTablePath(m_Kind, TextAt(row, "Файл"));
        if (FileExists(path)) {
            char question[1024];
            std::snprintf(question, sizeof question, "C данной строкой связан файл \"%s\"\nУдалить указанный файл?",
                          path.c_str());
            // Answering no keeps the file but the entry is still deleted. A file that cannot be
            // removed is reported and does not stop the deletion either.
            if (ShowAppMessage(question, nullptr, mbYesNo | mbIconQuestion) == idYes && !RemoveFile(path))
                ShowTrayBalloon(("Ошибка при удалении файла " + path).c_str(), nullptr, 3);
        }
    }
    // The KID and the record number are read now because both are looked up by grid row, and the
    // row is gone after Table->DeleteRow.
    const int kid = IsMaterialCatalogue(m_Kind) ? std::atoi(TextAt(row, "KID").c_str()) : 0;
    const int record = GetRecordNo(row);
    if (record < 1 || !m_Label.DeleteRecord(record - 1))
        return false;
    Table->DeleteRow(row);
    m_Records.erase(m_Records.begin() + row);
    // Records behind the deleted one move up by one, so their numbers follow. With records {1, 2,
    // 3, 4} and record 2 deleted, the erase leaves {1, 3, 4} and this loop makes it {1, 2, 3}.
    // Otherwise later edits would land in the neighbouring record.
    for (int& tag : m_Records)
        if (tag > record)
            --tag;
    // KIDs are kept without a gap: the coefficient record goes, then the higher ids move down by
    // one in the label table and in the grid. Deleting KID 5 turns 6 into 5 and 7 into 6. Entries
    // with no positive KID skip this.
    if (kid > 0) {
        const std::string koeff = DetailTablePath(m_Kind, "KOEFF.DBF");
        if (!DeleteKoeffRecord(koeff, kid))
            ShowTrayBalloon(("Ошибка записи файла " + koeff).c_str(), nullptr, 3);
        RenumberKoeffIds(m_Label, kid);
        const int column = Table->FindColumn("KID");
        for (int r = 0; column >= 0 && r < Table->GetRowCount(); ++r) {
            const int h = std::atoi(TextAt(r, "KID").c_str());
            if (h > kid)
                Table->GetRow(r)->SetCell(column, std::to_string(h - 1));
        }
    }
    SaveLabel();
    Table->viewport()->update();
    // The table's reset drops the current row without a signal.
    UpdateActions();
    return true;
}

bool TDetailSortDlg::SaveSealTable()
{
    if (m_Kind != SealKind || m_Mode != DetailSortEdit)
        return false;
    // Text still being typed in an open cell editor must reach the grid before the cells are
    // copied, or it would be lost.
    Table->CommitEdit();
    for (int r = 0; r < Table->GetRowCount(); ++r) {
        const TTableRow* row = Table->GetRow(r);
        const int record = GetRecordNo(r);
        // Column 0 is not written back. The upper bound is the smaller of the row's cells and the
        // table's fields, and rows without a record are passed over.
        for (int c = 1; record > 0 && c < row->GetCount() && c < m_Label.GetFieldCount(); ++c)
            m_Label.SetFieldText(record - 1, c, row->GetCell(c));
    }
    return SaveLabel();
}
