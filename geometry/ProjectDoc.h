#pragma once
// The program's one document: the pipeline, geometric-model and FE parts in
// one object over one shared TDocument (title, path, modified flag, undo
// lists). It sends each operation that several parts implement to the part
// that owns the content (a fitting loaded in the FE part, the edition mode,
// the file's extension) and writes and reads the three parts in one
// project stream: the pipeline part, the geometric objects, the FE part.
#include <cstdint>
#include <cstdio>

#include "GModelDoc.h"
#include "GridDoc.h"
#include "PipelineDoc.h"

class TActionBinding;

// File kinds of GetFileKind: a pipeline project or an FE (fitting) model.
enum : int { ProjectFileKind = 0, GridFileKind = 1 };

class TProjectDoc : public TPipelineDoc, public TGModelDoc, public TGridDoc {
public:
    // The FE part opens and saves its ".orv" files through ModelFile.
    TProjectDoc();
    ~TProjectDoc() override;

    // 1 for "orv", 0 for every other extension (compared lower-cased).
    static int GetFileKind(const char* path);
    // The document mode: it picks the open filter and the options command.
    void SetMode(int mode) { SetDocumentKind(mode); }
    int GetMode() const { return GetDocumentKind(); }
    // The FE part holds a single-fitting model.
    bool HasFitting() const { return Fitting != nullptr; }

    // --- routed operations of the shared document ---
    const char* GetDefaultExtension() const override;
    // The shared base, the pipeline part, the geometric part, then the FE
    // part's answer (false).
    bool ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo) override;
    bool DiscardResults(int analyses, bool ask) override;
    std::int32_t GetResultFlags() const;
    // A fitting's results deleted leave nothing stale in the shared mask.
    void DeleteResults(std::int32_t kinds) override;
    // The document notice of every project view.
    void UpdateAllViews(int hint, int argument) override;
    // Edition 0 the pipeline part; else the geometric and then the FE part.
    void DeleteContents() override;
    // Resets to an empty project after the save question; false, nothing
    // changed, when the user cancels it.
    bool NewDocument() override;
    bool Close() override { return NewDocument(); }
    // The save question alone; the reset once a file was read whole.
    bool QueryClose() override { return CanClose(true); }
    void ClearForOpen() override;
    bool SaveAsDialog(const char* filter) override;
    bool Open(const char* path) override;
    bool Save(const char* path) override;
    bool Import(const char* path) override;
    bool Export(const char* path) override;
    // One flag for the whole document: the FE part's follows the shared one.
    using TPipelineDoc::SetModified;
    void SetModified(int value) override;
    bool IsModified() const override;

    // --- the project window's file actions ---
    void OpenDocumentExecute() override;
    void OpenDocumentUpdate(TActionBinding& binding) override;
    void SaveDocumentExecute() override;
    void SaveDocumentUpdate(TActionBinding& binding) override;
    void OptionsExecute() override;
    void OptionsUpdate(TActionBinding& binding) override;

    // --- the project stream ---
    // The pipeline part, the geometric objects, the FE part.
    void WriteToStream(std::FILE* file, std::int32_t release) const override;
    // The pipeline part, then the other two as they were written; a stream
    // that ends after the pipeline part leaves them empty. A part that does
    // not read refuses the stream, and both parts stay as they were.
    bool ReadFromStream(std::FILE* file) override;
    // The geometric model's own object reader stays reachable by its name.
    using TGModel::ReadFromStream;

    // The parts, each as the rest of the program sees it.
    TPipelineDoc& PipelinePart() { return *this; }
    TGModelDoc& GModelPart() { return *this; }
    TGridDoc& GridPart() { return *this; }

private:
    int Edition() const;
    // The FE part's file under a name asked for with the orv filter.
    bool SaveGridAs();
    bool SaveGridFile(const char* path);
    void ClearGeometricAndGridParts();
    bool ReadOtherParts(std::FILE* file);

    bool OtherPartsRead = false;

public:
    // The FE part's fitting file and fitting port; it owns the fitting read.
    TFittingModelFile ModelFile{GridPart()};
};

// The one project document, made on first use; the four accessors reach
// its parts.
TProjectDoc& ProjectDoc();
TPipelineDoc* GetPipelineDoc();
TPipeline* GetPipeline();
TGModelDoc* GetGModelDoc();
TGridDoc* GetGridDoc();

// The global scene attached to the scene of each part of the document, in the
// order pipeline, FE, geometric model: each rebuilds its items in the global
// scene's mode. A pipeline document alone has its one scene.
void RebuildDocumentScenes(TPipelineDoc& document, const TScene& global);

// The file-dialog filters of the project document.
extern const char GridProjectFilter[];
extern const char PipelineProjectFilter[];
// The open filter of a document mode; null outside 0..2.
const char* OpenFilterOfMode(int mode);
