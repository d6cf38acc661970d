/*
 * Carries what the documents share: closing with a save prompt and a backup, the file dialogs, the
 * path bookkeeping and the undo and redo lists. The dialogs and CanClose leave the actual reading
 * and writing to the virtual Open, Save, Import and Export, which answer false here, so a derived
 * class has to supply them. An undo step is taken from the end of its list, whose ownership then
 * passes to the caller, and goes to ApplyUndoRecord, which feeds its entries to the virtual
 * ApplyUndoEntry while a second record may collect the way back.
 */
#include "Document.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "Element.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "OpenGLView.h"
#include "PathNames.h"
#include "ShellServices.h"
#include "StdObject.h"
#include "UndoRecord.h"

namespace {
const char ProjectFilter[] = "Проект КЕСТРУН (*.kep)|*.kep";
const char UntitledName[] = "Без имени";

// Oldest first; a cell without a record ends the clearing.
void ClearRecords(TElementList<TUndoRecord>& list)
{
    while (!list.IsEmpty()) {
        TUndoRecord* record = list.RemoveFirst();
        if (record == nullptr) {
            list.Clear();
            break;
        }
        delete record;
    }
}
} // namespace

TDocument::~TDocument()
{
    ClearUndoAndRedo();
}

bool TDocument::ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo)
{
    switch (entry->kind) {
    case UndoNameChanged: {
        auto* object = static_cast<CStdObject*>(entry->object);
        // The redo record is given the object while it still carries the text that SetName is
        // about to replace; the snapshot below keeps the same order before Restore.
        if (redo != nullptr)
            redo->AddTextChange(object, entry->updateFlags);
        object->SetName(entry->HasData() ? entry->GetData() : nullptr, nullptr);
        return true;
    }
    case UndoSnapshot:
        if (redo != nullptr)
            redo->AddSnapshot(entry->object, entry->GetSize(), entry->updateFlags);
        entry->Restore();
        return true;
    default:
        return false;
    }
}

// The base has no results to drop and agrees at once. An override that answers false keeps the
// document open, since CanClose then stops.
bool TDocument::DiscardResults(int, bool)
{
    return true;
}

bool TDocument::QueryFlag(void*)
{
    return false;
}

void TDocument::UpdateAllViews(int, int) {}

void TDocument::SetTitle(const char* text)
{
    GetShellServices().SetProjectWindowCaptions(text);
}

void TDocument::DeleteContents() {}

void TDocument::ShowSourceModelInViews()
{
    for (TOpenGLView* view : GetShellServices().GetModelWindowViews())
        if (view != nullptr)
            view->ShowSourceModel();
}

bool TDocument::CanClose(bool prompt)
{
    if (!IsModified())
        return true;
    TShellServices& shell = GetShellServices();
    // Without the prompt a modified document goes straight to saving.
    if (prompt) {
        const std::string question = "Вы хотите сохранить изменения в проекте \"" +
                                     (Name.empty() ? std::string(UntitledName) : Name) + "\"?";
        const int answer = shell.ShowAppMessage(question.c_str(), nullptr, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDNO) {
            ClearRedoList();
            ClearUndoList();
            if (!DiscardResults(GetStaleResults(), true))
                return false;
            SetStaleResults(0);
            return true;
        }
    }
    // A document without a name has no file yet, so a path is asked for first; cancelling it or a
    // failed save also cancels the close.
    if (Name.empty() && !SaveAsDialog(ProjectFilter))
        return false;
    // Built only now because SaveAsDialog may just have replaced BasePath. A BasePath ending in
    // "line" gives "line.kep" with the default extension.
    const std::string path = BasePath + GetDefaultExtension();
    shell.AddToRecentFiles(path.c_str());
    struct stat previous {};
    // A file that does not exist yet has no previous version, so the backup is skipped.
    if (shell.GetReservCopy() && ::stat(Cp1251ToUtf8(path).c_str(), &previous) == 0) {
        // The copy is taken before saving, so it holds the previous version;
        // without it the save would lose that version, so it is not done.
        const std::string backup = BasePath + ".bak";
        // A read-only backup left from an earlier save would make the copy fail, and with it the
        // close.
        MakeWritable(backup.c_str());
        if (!CopyFileOverwrite(path.c_str(), backup.c_str())) {
            const std::string failure = "Не удалось сохранить предыдущий вариант: " + WriteErrorText(backup.c_str(), errno);
            shell.ShowAppMessage(failure.c_str(), nullptr, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return Save(path.c_str());
}

bool TDocument::NewDocument()
{
    return CanClose(true);
}

std::string TDocument::GetFilterExtension(const char* filter)
{
    if (filter == nullptr)
        return std::string();
    // For "Проект (*.kep)|*.kep" the text after the bar starts with "*.", so the extension begins
    // three characters past the bar and gives "kep". A space ends it early. The comparison stops
    // at the terminating zero, so a filter ending right after the bar is not read beyond its end.
    const char* bar = std::strchr(filter, '|');
    if (bar == nullptr || std::strncmp(bar + 1, "*.", 2) != 0)
        return std::string();
    const char* extension = bar + 3;
    return std::string(extension, std::strcspn(extension, " "));
}

bool TDocument::SaveAsDialog(const char* filter)
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = filter != nullptr ? filter : "";
    descriptor.FileName = BasePath;
    descriptor.DefaultExtension = GetFilterExtension(filter);
    if (!GetShellServices().ExecuteSaveDialog(descriptor))
        return false;
    // A save that failed leaves the model as it was, so its steps stay undoable.
    if (!Save(descriptor.FileName.c_str()))
        return false;
    ClearUndoList();
    ClearRedoList();
    // The document takes the new path only after the save succeeded; a cancelled dialog or failed
    // save leaves the old one in force.
    SetPathName(descriptor.FileName.c_str());
    return true;
}

bool TDocument::OpenDialog(const char* filter)
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = filter != nullptr ? filter : "";
    TShellServices& shell = GetShellServices();
    // Open runs only after OK, and the recent files and the autosave timer are touched only once
    // it has succeeded.
    if (!shell.ExecuteOpenDialog(descriptor) || !Open(descriptor.FileName.c_str()))
        return false;
    shell.AddToRecentFiles(descriptor.FileName.c_str());
    shell.RestartAutoSaveTimer();
    return true;
}

bool TDocument::Open(const char*)
{
    return false;
}

bool TDocument::Save(const char*)
{
    return false;
}

bool TDocument::SaveInVersion(const char*, int)
{
    return false;
}

bool TDocument::ImportDialog(const char* filter)
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = filter != nullptr ? filter : "";
    descriptor.Title = "Импорт...";
    descriptor.DefaultExtension = GetFilterExtension(filter);
    return GetShellServices().ExecuteOpenDialog(descriptor) && Import(descriptor.FileName.c_str());
}

bool TDocument::ExportDialog(const char* filter)
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = filter != nullptr ? filter : "";
    descriptor.Title = "Экспорт...";
    descriptor.DefaultExtension = GetFilterExtension(filter);
    return GetShellServices().ExecuteSaveDialog(descriptor) && Export(descriptor.FileName.c_str());
}

bool TDocument::Import(const char*)
{
    return false;
}

bool TDocument::Export(const char*)
{
    return false;
}

void TDocument::MakeWritable(const char* path)
{
    struct stat status;
    const std::string osPath = Cp1251ToUtf8(path != nullptr ? path : "");
    // A missing file is left alone. The owner's write bit is added to the existing mode, so the
    // other permissions stay.
    if (::stat(osPath.c_str(), &status) == 0)
        ::chmod(osPath.c_str(), status.st_mode | S_IWUSR);
}

void TDocument::SetPathName(const char* path)
{
    BasePath = path != nullptr ? path : "";
    CutExtensionString(BasePath);
    // Folder must be a leading part of BasePath, because its length is the position where Name
    // starts.
    Folder = FolderOfPath(BasePath);
    Name = BasePath.substr(Folder.size());
    SetTitle(BasePath.c_str());
}

void TDocument::SetUntitled()
{
    Folder.clear();
    // The empty Name is what makes CanClose ask for a path before saving.
    Name.clear();
    SetTitle(UntitledName);
}

void TDocument::AddUndoRecord(TUndoRecord* record)
{
    UndoList.Append(record);
    // The redo steps were recorded against the state before this new change and no longer apply to
    // it.
    ClearRedoList();
}

void TDocument::AddRedoRecord(TUndoRecord* record)
{
    RedoList.Append(record);
}

TUndoRecord* TDocument::TakeLastUndo()
{
    // Append adds at the end, so with three records index 2 is the newest.
    return UndoList.RemoveAt(UndoList.GetCount() - 1);
}

TUndoRecord* TDocument::TakeLastRedo()
{
    return RedoList.RemoveAt(RedoList.GetCount() - 1);
}

void TDocument::ClearUndoList()
{
    ClearRecords(UndoList);
}

void TDocument::ClearRedoList()
{
    ClearRecords(RedoList);
}

void TDocument::ClearUndoAndRedo()
{
    ClearUndoList();
    ClearRedoList();
}

// Only the entries are consumed; the record itself is not deleted here and remains the caller's to
// release.
void TDocument::ApplyUndoRecord(TUndoRecord* record, TUndoRecord* redo)
{
    if (redo != nullptr)
        redo->SetName(record->GetName());
    while (TUndoEntry* entry = record->TakeFirstEntry()) {
        // The answer is not used: an entry of a kind that nobody handles is deleted like the
        // others and the loop goes on.
        ApplyUndoEntry(entry, redo);
        // A removed object that no applier took back dies with its entry,
        // as it would with the record.
        entry->DestroyRemoved();
        delete entry;
    }
}
