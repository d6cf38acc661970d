// The project document: routing of the shared document's operations to its
// three parts, the reset to an empty project and the project stream.
#include "ProjectDoc.h"

#include <string>

#include "ActionBinding.h"
#include "CaseTables.h"
#include "ControlDialogs.h"
#include "ElementTemplates.h"
#include "OpenGLView.h"
#include "OrvElement.h"
#include "PathNames.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "TextError.h"

const char GridProjectFilter[] = "Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv";
const char PipelineProjectFilter[] = "Проект КЕСТРУН (*.kep)|*.kep";

namespace {
// Indexed by mode, 0 to 2. Each string is a run of caption and pattern pairs split by bars, so a
// new file type needs both halves. The last row offers the types of the first two together.
const char* const OpenFilters[3] = {
    "Проект КЕСТРУН (*.kep)|*.kep|Проект ГЛЕНВИК'99,2001 (*.bim)|*.bim|Проект ЖЕЛТАН'99,2001 (*.dov)|*.dov|"
    "Проект ДАРМИН'99,2001 (*.hux)|*.hux|Все файлы (*.*)|*.*",
    "Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv|Все файлы (*.*)|*.*",
    "Проект КЕСТРУН (*.kep)|*.kep|Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv|Проект ГЛЕНВИК'99,2001 (*.bim)|*.bim|"
    "Проект ЖЕЛТАН'99,2001 (*.dov)|*.dov|Проект ДАРМИН'99,2001 (*.hux)|*.hux|Все файлы (*.*)|*.*",
};

// The extension lower-cased; only a three-letter one counts.
std::string ExtensionOf(const char* path)
{
    // A null path counts as an empty one. "Plant.KEP" gives "kep", while "plant.json" gives an
    // empty string, so callers fall through to their default branch.
    std::string extension = GetFileExtension(path != nullptr ? path : "");
    StrToLower(extension.data());
    return extension.size() == 3 ? extension : std::string();
}

} // namespace

// Any mode outside the table yields null instead of a read past its end.
const char* OpenFilterOfMode(int mode)
{
    return mode >= 0 && mode <= 2 ? OpenFilters[mode] : nullptr;
}

// The mode is read once, so all scenes are rebuilt for the same one. A document that is not a
// project has only its own scene rebuilt.
void RebuildDocumentScenes(TPipelineDoc& document, const TScene& global)
{
    const int mode = global.SceneMode;
    document.Scene.Rebuild(mode);
    auto* project = dynamic_cast<TProjectDoc*>(&document);
    if (project == nullptr)
        return;
    // The FE part reaches its scene through its port.
    if (auto* grid = dynamic_cast<TScene*>(project->GridPart().Scene))
        grid->Rebuild(mode);
    project->GModelPart().GetScene().Rebuild(mode);
}

TProjectDoc::TProjectDoc()
{
    // Both pointers lead to the same ModelFile, so file and port calls share its state.
    FittingFile = &ModelFile;
    FittingPort = &ModelFile;
    // The shell is looked up when a message is shown, not while the document is being constructed.
    ModelFile.Balloon = [](const char* text, int flags) { GetShellServices().ShowTrayBalloon(text, nullptr, flags); };
    ModelFile.Report = [](const char* text) { GetShellServices().ShowAppMessage(text, nullptr, mbOk | mbIconError); };
}

TProjectDoc::~TProjectDoc()
{
    // The parts empty themselves in reverse order: the FE part first.
    TGridDoc::DeleteContents();
}

// Only "orv" selects the grid layout. A missing path, an unknown extension or one that is not
// three letters long counts as a project file.
int TProjectDoc::GetFileKind(const char* path)
{
    const std::string extension = ExtensionOf(path);
    for (const char* project : {"kep", "bim", "hux", "dov"})
        if (extension == project)
            return ProjectFileKind;
    return extension == "orv" ? GridFileKind : ProjectFileKind;
}

int TProjectDoc::Edition() const
{
    return GetShellServices().GetApplicationEdition();
}

const char* TProjectDoc::GetDefaultExtension() const
{
    return HasFitting() ? TGridDoc::GetDefaultExtension() : TPipelineDoc::GetDefaultExtension();
}

bool TProjectDoc::ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo)
{
    // The parts are tried in this order and the first to return true ends the search, so an entry
    // is not applied twice.
    return TDocument::ApplyUndoEntry(entry, redo) || TPipelineDoc::ApplyUndoEntry(entry, redo) ||
           TGModelDoc::ApplyUndoEntry(entry, redo);
}

bool TProjectDoc::DiscardResults(int analyses, bool ask)
{
    return HasFitting() ? ConfirmDataChange(analyses) : TPipelineDoc::DiscardResults(analyses, ask);
}

std::int32_t TProjectDoc::GetResultFlags() const
{
    return HasFitting() ? Fitting->GetResultFlags(PathStem) : 0;
}

void TProjectDoc::DeleteResults(std::int32_t kinds)
{
    TGridDoc::DeleteResults(kinds);
    if (HasFitting())
        SetStaleResults(0);
}

void TProjectDoc::UpdateAllViews(int hint, int argument)
{
    GetShellServices().NotifyProjectViews(hint, argument);
}

void TProjectDoc::DeleteContents()
{
    // Edition 0 clears through the pipeline part alone; other editions empty the geometric model
    // and then the FE part.
    if (Edition() == 0) {
        TPipelineDoc::DeleteContents();
        return;
    }
    TGModelDoc::Clear();
    TGridDoc::DeleteContents();
}

bool TProjectDoc::NewDocument()
{
    // The question comes before anything is cleared, so a refusal leaves the contents in place.
    if (!CanClose(true))
        return false;
    if (ClearForNewDocument() != nullptr && Edition() == 0)
        RefreshAfterNewPipeline();
    // Scenes are updated before the views hear that the model was replaced.
    GetShellServices().UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    return true;
}

void TProjectDoc::ClearForOpen()
{
    ClearForNewDocument();
}

// The caller's filter is ignored, because the edition decides which dialog and file type apply.
bool TProjectDoc::SaveAsDialog(const char*)
{
    if (Edition() == 1)
        return SaveGridAs();
    if (!TPipelineDoc::SaveAsDialog(PipelineProjectFilter))
        return false;
    // An FE run asks for the name its files go under.
    TGridDoc::SetPathName(BasePath + ".kep");
    return true;
}

bool TProjectDoc::SaveGridAs()
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = GridProjectFilter;
    descriptor.FileName = BasePath;
    descriptor.DefaultExtension = "orv";
    TShellServices& shell = GetShellServices();
    if (!shell.ExecuteSaveDialog(descriptor))
        return false;
    // Stripping first avoids a doubled extension: "plant.orv" stays as it is and "plant.kep"
    // becomes "plant.orv", which GetFileKind later recognises as a grid file.
    const std::string path = PathWithoutExtension(descriptor.FileName) + ".orv";
    shell.AddToRecentFiles(path.c_str());
    return SaveGridFile(path.c_str());
}

bool TProjectDoc::SaveGridFile(const char* path)
{
    if (!TGridDoc::Save(path))
        return false;
    // Name and modified state change only after a successful write, so a failed save leaves the
    // document modified under its old name.
    TDocument::SetPathName(path);
    SetModified(0);
    return true;
}

bool TProjectDoc::Open(const char* path)
{
    const int kind = GetFileKind(path);
    if (kind == GridFileKind) {
        if (!TGridDoc::Open(path))
            return false;
        // The project and the FE part each keep a path, and both must name the opened file.
        TDocument::SetPathName(path);
        TGridDoc::SetPathName(path);
        if (HasFitting()) {
            NormCode = Fitting->NormCode;
            TypeTemp = Fitting->NormOption;
        }
        return true;
    }
    // Lowered before reading, since a true value left from an earlier open would keep the previous
    // project's geometry and grid beside the new pipeline.
    OtherPartsRead = false;
    const bool opened = OpenFile(path);
    // An older layout ends with the pipeline part.
    if (opened && !OtherPartsRead)
        ClearGeometricAndGridParts();
    return opened;
}

bool TProjectDoc::Save(const char* path)
{
    // An FE file keeps its own layout even without a fitting: the project
    // layout under its name could never be opened again.
    return HasFitting() || GetFileKind(path) == GridFileKind ? SaveGridFile(path) : TPipelineDoc::Save(path);
}

bool TProjectDoc::Import(const char* path)
{
    return HasFitting() ? TGridDoc::ImportFile(path != nullptr ? path : "") : TPipelineDoc::Import(path);
}

bool TProjectDoc::Export(const char* path)
{
    // Export is routed by extension, whether or not a fitting exists, whereas Import goes by the
    // fitting.
    const std::string extension = ExtensionOf(path);
    if (extension == "cdb" || extension == "vlt")
        return TGridDoc::ExportFile(path);
    return TPipelineDoc::Export(path);
}

void TProjectDoc::SetModified(int value)
{
    // Two flags are kept in step here; IsModified joins them because the FE part has its own,
    // which can be raised separately.
    TDocument::SetModified(value);
    TGridDoc::Modified = value != 0;
}

bool TProjectDoc::IsModified() const
{
    return TDocument::IsModified() || TGridDoc::Modified;
}

void TProjectDoc::OpenDocumentExecute()
{
    OpenDialog(OpenFilterOfMode(GetMode()));
}

// The empty body leaves the binding's state as it is.
void TProjectDoc::OpenDocumentUpdate(TActionBinding&) {}

void TProjectDoc::SaveDocumentExecute()
{
    if (!HasFitting()) {
        TPipelineDoc::SaveDocumentExecute();
        return;
    }
    // The FE part's own save command; the project then takes its name.
    if (!TGridDoc::SaveCommand())
        return;
    // The path is taken only after the command succeeds; a cancelled save changes neither name nor
    // modified state.
    TDocument::SetPathName(TGridDoc::PathName.c_str());
    SetModified(0);
}

void TProjectDoc::SaveDocumentUpdate(TActionBinding& binding)
{
    // With a fitting the save is the FE part's own, and so is its state.
    if (HasFitting())
        TGridDoc::UpdateSaveAction(binding);
    else
        TPipelineDoc::SaveDocumentUpdate(binding);
}

void TProjectDoc::OptionsExecute()
{
    if (GetMode() != 0)
        EditCalcOptions(0, false);
    else
        TPipelineDoc::OptionsCommand();
}

void TProjectDoc::OptionsUpdate(TActionBinding&) {}

// Unlike DeleteContents, this spares the pipeline part in every edition, which Open relies on
// because that part has just been read.
void TProjectDoc::ClearGeometricAndGridParts()
{
    TGModelDoc::Clear();
    TGridDoc::DeleteContents();
}
