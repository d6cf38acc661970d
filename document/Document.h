#pragma once
// Base of the documents: the file identity (folder, name, path without
// extension), the modified flag, the results made stale since the last save,
// the undo and redo lists, the save prompt with the backup copy, the file
// dialogs and the title of the project windows.
//
// The model calls only virtual members of it (SetModified), so it needs no
// link to the document library.
#include <cstdint>
#include <string>

#include "ElementList.h"

class TUndoEntry;
class TUndoRecord;

// Bits of the analyses (StaleResults, DiscardResults).
enum : int {
    ResultStatic = 1,
    ResultModes = 2,
    ResultSeismic = 4,
    ResultVibration = 8,
    ResultDynamic = 16,
    ResultAll = 63,
};

// View-update hints.
enum : int {
    HintResultsLoaded = 16,
    HintResultsDiscarded = 32,
    HintDisplayChanged = 64,
    HintSelectionClicked = 256,
    HintModelReplaced = 4096,
    HintFirstRunAdded = 4097,
    HintRunAdded = 4160,
};

class TDocument {
public:
    TDocument() = default;
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;
    virtual ~TDocument();

    virtual const char* GetDefaultExtension() const { return ".kep"; }
    virtual void SetActivePage(int page) { ActivePage = page; }
    virtual int GetActivePage() const { return ActivePage; }
    // The mode of the project windows (0 pipeline, 1 FE, 2 FE with its data,
    // editor and geometry menus), last set by a window.
    void SetViewMode(int mode) { ViewMode = mode; }
    int GetViewMode() const { return ViewMode; }
    // Entry kinds 2 (name) and 3 (snapshot); false for any other kind.
    virtual bool ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo);
    virtual bool DiscardResults(int analyses, bool ask);
    virtual bool QueryFlag(void* argument);
    virtual void UpdateAllViews(int hint, int argument);
    virtual void SetTitle(const char* text);
    virtual void DeleteContents();
    virtual void SetModified(int value) { Modified = value; }
    virtual void SetStaleResults(int analyses) { StaleResults = analyses; }
    virtual void AddStaleResults(int analyses) { StaleResults |= analyses; }
    virtual bool IsModified() const { return Modified != 0; }
    virtual int GetStaleResults() const { return StaleResults; }
    virtual void ShowSourceModelInViews();
    // The save prompt: asks (with prompt) whether to save a modified
    // document and saves it, with the backup copy when ReservCopy is on.
    virtual bool CanClose(bool prompt);
    virtual bool NewDocument();
    virtual bool SaveAsDialog(const char* filter);
    virtual bool OpenDialog(const char* filter);
    virtual bool Open(const char* path);
    virtual bool Save(const char* path);
    virtual bool SaveInVersion(const char* path, int release);
    virtual bool ImportDialog(const char* filter);
    virtual bool ExportDialog(const char* filter);
    virtual bool Import(const char* path);
    virtual bool Export(const char* path);

    // BasePath = path cut at its last '.', Folder and Name from it; the title
    // becomes BasePath.
    void SetPathName(const char* path);
    // Empties Folder and Name (BasePath stays) and shows "Без имени".
    void SetUntitled();
    // The document owns the record from here on; the redo list empties.
    void AddUndoRecord(TUndoRecord* record);
    void ClearUndoList();
    void ClearRedoList();
    void ClearUndoAndRedo();
    // Hands the record's entries, newest first, to ApplyUndoEntry; the
    // record is empty afterwards and the redo record takes its name.
    void ApplyUndoRecord(TUndoRecord* record, TUndoRecord* redo);
    static bool IsDisplayHint(int hint) { return hint >= 16 && hint <= 511; }
    static bool IsModelHint(int hint) { return hint >= 4096 && hint <= 65535; }
    // The default extension of a filter "description|*.ext": "ext"; none
    // without '|' or when the pattern does not begin with "*.".
    static std::string GetFilterExtension(const char* filter);

    // 0 for a pipeline project, 1 and 2 for the finite-element documents.
    int32_t GetDocumentKind() const { return DocumentKind; }
    void SetDocumentKind(int32_t kind) { DocumentKind = kind; }
    const std::string& GetFolder() const { return Folder; }
    const std::string& GetName() const { return Name; }
    const std::string& GetBasePath() const { return BasePath; }
    const TElementList<TUndoRecord>& GetUndoList() const { return UndoList; }
    const TElementList<TUndoRecord>& GetRedoList() const { return RedoList; }
    // Takes the newest record off the list; the caller owns it. Null when empty.
    TUndoRecord* TakeLastUndo();
    TUndoRecord* TakeLastRedo();
    // Appends to the redo list, which the document owns from then on.
    void AddRedoRecord(TUndoRecord* record);

protected:
    // Clears the read-only state of an existing file, so it can be replaced.
    static void MakeWritable(const char* path);

    int ActivePage = 0;
    int ViewMode = 0;
    int32_t DocumentKind = 0;
    // Paths of any length.
    std::string Folder;
    std::string Name;
    std::string BasePath;
    int Modified = 0;
    int StaleResults = 0;
    TElementList<TUndoRecord> UndoList; // owned, oldest first
    TElementList<TUndoRecord> RedoList; // owned
};
