// The pipeline document's file work: construction, emptying, open, save,
// Save as, a new project and the file actions of the project window.
#include "PipelineDoc.h"

#include <cerrno>
#include <exception>

#include "ActionBinding.h"
#include "Cp1251.h"
#include "ElementTemplates.h"
#include "FileUtilities.h"
#include "NormTable.h"
#include "OpenGLView.h"
#include "PipelineViewPort.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultFiles.h"
#include "ResultGlobals.h"
#include "ShellServices.h"
#include "SharedLibrary.h"
#include "SolverListing.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
const char ProjectFilter[] = "Проект КЕСТРУН (*.kep)|*.kep";

// Both element-template sets follow the model's load variants.
void ResetTemplates(int variantCount)
{
    for (TElementTemplates* templates : {&FilterTemplates, &PatternTemplates}) {
        templates->SetVariantCount(variantCount);
        templates->ClearAll();
    }
}
} // namespace

TPipelineDoc::TPipelineDoc() : Scene(this)
{
    // A new document starts from the same Reset that DeleteContents ends with.
    Reset();
}

TPipelineDoc::~TPipelineDoc()
{
    FreeSiblingLibraries();
    DeleteContents();
    Scene.Clear();
    // Only the current document clears the globals; destroying another one must leave them alone.
    if (CurrentDocument == this)
        SetCurrentDocument(nullptr);
}

void TPipelineDoc::FreeSiblingLibraries()
{
    // The loop goes over the addresses of the members so that each handle can be set to null after
    // closing, which makes a repeated call harmless.
    for (void** library : {&FlangeLibrary, &VibrationLibrary}) {
        if (*library != nullptr)
            CloseSharedLibrary(*library);
        *library = nullptr;
    }
}

// The selection lists hold plain pointers to model objects, so they are emptied, like the scene
// and the undo lists, before Reset takes the model away. The document's name and modified flag are
// not touched here; callers set them.
void TPipelineDoc::DeleteContents()
{
    Scene.Clear();
    ClearSelection();
    ClearUndoAndRedo();
    DestroyAllResults();
    Reset();
}

bool TPipelineDoc::QueryFlag(void*)
{
    return false;
}

std::string TPipelineDoc::GetListingName() const
{
    std::string temporary;
    // Only an untitled project needs the temporary folder; a named one has its own.
    if (Name.empty())
        GetShellServices().GetTempFolder(temporary);
    return GetSolverListingName(Folder, Name, temporary);
}

// The old document is emptied before the file is read, so a failed load cannot bring it back.
// After loading, the steps run from the model outwards: templates, faulty runs, materials, run
// processing, then the shell's boxes and views, and the results last. An exception from any of
// these steps, not only from the reading, ends in the common failure path below.
bool TPipelineDoc::OpenFile(const char* path)
{
    if (!NewDocument())
        return false;
    TShellServices& shell = GetShellServices();
    shell.ShowProgressDialog("Выполняется");
    std::string failure;
    try {
        LoadFromFile(path);
        SetPathName(path);
        // NewDocument left the templates at one load variant; they now get the loaded model's
        // count.
        ResetTemplates(LoadVariants.GetCount());
        RemoveFaultyRuns();
        // Later releases are compared with the material database and may be refreshed from it. For
        // the others, the segments' materials are checked and the user may only cut the link to
        // the database.
        if (Release > 201811) {
            if (!CheckMaterialsAgainstDatabase(1))
                shell.ShowTrayBalloon("Свойства некоторых материалов отсутствуют в БД!", nullptr, BalloonWarning);
            if (!CheckMaterialsAgainstDatabase(0) &&
                shell.ShowAppMessage("Характеристики некоторых материалов не соответствуют БД!\nОбновить данные?",
                                     nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                if (!ReloadMaterialsFromDatabase())
                    shell.ShowTrayBalloon("Не удалось всё обновить! Свойства некоторых материалов отсутствуют в БД!",
                                          nullptr, BalloonWarning);
                // Set even when the reload was only partial, since some materials may have changed
                // already.
                SetModified(1);
            }
        } else if (!CheckSegmentMaterials() &&
                   shell.ShowAppMessage(
                       "Характеристики некоторых материалов не соответствуют БД!\nРазорвать связь с БД для таких "
                       "материалов?",
                       nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            UnlinkFailingMaterials();
            SetModified(1);
        }
        // Comes after the faulty runs are gone and the materials are settled, so the processing
        // works on the final model.
        ProcessRunsWithListing();
        const char* branch = GetNormBranchName(NormCode);
        const char* title = branch != nullptr ? branch : "КЕСТРУН";
        shell.CloseProgressDialog();
        shell.SetMainWindowCaption(title);
        shell.UpdateSuperElementBox();
        shell.UpdateLoadVariantBox();
        shell.UpdateRazbivkaBox();
        shell.UpdateInputPanel();
        shell.SyncFragmentWindow(true);
        shell.UpdateNavigationBoxes();
        shell.UpdateDocumentScenes();
        if (TOpenGLView* view = shell.GetMainProjectView()) {
            view->SetDocument(this);
            view->ViewAll();
            view->BringToFront();
            // The view is checked at run time, because the edit mode is set only on a pipeline
            // view.
            if (auto* pipelineView = dynamic_cast<TPipelineViewPort*>(static_cast<TViewObject*>(view)))
                pipelineView->SetEditMode(1);
        }
        UpdateAllViews(HintModelReplaced, 0);
        // Result files are looked for beside the project, so SetPathName must have run by now.
        // Kind 0 asks for no listing report.
        LoadResults(0);
        SetActivePage(0);
        shell.SetActiveProjectPage(ActivePage, true);
        shell.SetActiveProjectMode(GetViewMode());
        return true;
    } catch (const CTextError& error) {
        failure = error.Text();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "Ошибка при чтении файла";
    }
    // An emptied document must not keep the file's name, or saving it would
    // write the empty model over the project.
    DeleteContents();
    SetUntitled();
    SetModified(0);
    SetStaleResults(0);
    shell.ShowTrayBalloon(failure.c_str(), nullptr, BalloonError);
    shell.CloseProgressDialog();
    return false;
}

bool TPipelineDoc::RemoveFaultyRuns()
{
    // Collected first, so that DeleteRun is not called while the run list is being walked.
    std::vector<TSuperElement*> faulty;
    for (TSuperElement* run : GetRuns())
        if (run->GetSectionCount() == 0)
            faulty.push_back(run);
    if (faulty.empty())
        return true;
    TShellServices& shell = GetShellServices();
    shell.AddMessage(faulty.size() == 1 ? "ПРИСУТСТВОВАЛ УЧАСТОК С ОШИБКАМИ!" : "ПРИСУТСТВОВАЛИ УЧАСТКИ С ОШИБКАМИ!");
    for (TSuperElement* run : faulty) {
        char line[96];
        // The line is written before DeleteRun, while the run's number and nodes can still be
        // read.
        std::snprintf(line, sizeof line, "Участок №%d (%d - %d) удален.", run->GetNumber(), run->GetStartNode(),
                      run->GetEndNode());
        shell.AddMessage(line);
        DeleteRun(run);
    }
    shell.ShowPanel();
    return true;
}

// Answers true even when the processing found faults; these reach the user through the listing and
// not through the result.
bool TPipelineDoc::ProcessRunsWithListing()
{
    TShellServices& shell = GetShellServices();
    const std::string listing = GetListingName();
    ResetSolverListing(listing, &shell);
    std::FILE* file = std::fopen(Cp1251ToUtf8(listing).c_str(), "w");
    // The file is null when the listing could not be opened, and the runs are processed all the
    // same.
    const bool processed = ProcessRuns(file);
    // Closed before the listing is read back, so that buffered output has reached the disk.
    if (file != nullptr)
        std::fclose(file);
    if (!processed)
        ReadSolverListing(listing, shell);
    return true;
}

// Both ways of failing, a false answer from the writer and a thrown error, end in one text; an
// empty text means success. Path, modified flag and undo lists change only after that test.
bool TPipelineDoc::SaveFile(const char* path, int release)
{
    MakeWritable(path);
    std::string failure;
    try {
        // Cleared so that the message cannot report an error left over from an earlier call.
        errno = 0;
        if (!SaveToFile(path, release))
            failure = WriteErrorText(path, errno);
    } catch (const CTextError& error) {
        failure = error.Text();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        // A save that did not happen is told in a box: a balloon goes by
        // unseen, and without a tray it is only a line in the status bar.
        GetShellServices().ShowAppMessage(failure.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    // The lists go only once the file is written: a failed save keeps them.
    ClearUndoList();
    ClearRedoList();
    SetModified(0);
    SetStaleResults(0);
    SetPathName(path);
    return true;
}

bool TPipelineDoc::SaveAsDialog(const char* filter)
{
    return SaveAs(filter);
}

bool TPipelineDoc::SaveAs(const char* filter)
{
    // Copied now because a successful save moves BasePath to the new name, and the result files
    // must still be found under the old one.
    const std::string oldBasePath = BasePath;
    // The qualified call matters: SaveAsDialog is overridden here to call SaveAs, so an
    // unqualified call would recurse without end.
    if (!TDocument::SaveAsDialog(filter))
        return false;
    TShellServices& shell = GetShellServices();
    shell.AddToRecentFiles((BasePath + ".kep").c_str());
    if (HasAnyResults() &&
        shell.ShowAppMessage("Сохранить результаты расчета?", nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Only sets that are loaded have their files copied.
        if (StaticResults != nullptr)
            TResStac::CopyResultFiles(oldBasePath, BasePath);
        if (ModeResults != nullptr)
            TResFreq::CopyFiles(oldBasePath, BasePath);
        if (SeismicResults != nullptr)
            TResSeism::CopyResultFiles(oldBasePath, BasePath);
        if (VibrationResults != nullptr)
            TResVibr::CopyResultFiles(oldBasePath, BasePath);
        if (DynamicResults != nullptr)
            TResDyn::CopyResultFiles(oldBasePath, BasePath);
        // The loaded sets are dropped and read again, so that they come from the files beside the
        // new project.
        DestroyAllResults();
        LoadResults(0);
    } else {
        // Reached when the user declines and also when there were no results to ask about. The
        // project under the new name then starts without results, and the views go back to the
        // source model.
        DestroyAllResults();
        ShowSourceModelInViews();
    }
    return true;
}

TOpenGLView* TPipelineDoc::ClearForNewDocument()
{
    TShellServices& shell = GetShellServices();
    // Must come first: the listing's name is made from Folder and Name, which SetUntitled is about
    // to clear.
    ResetSolverListing(GetListingName(), &shell);
    // The child windows are closed while the model still exists.
    shell.CloseAllChildWindows();
    DeleteContents();
    SetUntitled();
    SetModified(0);
    SetStaleResults(0);
    TOpenGLView* view = shell.GetMainProjectView();
    if (view != nullptr) {
        view->SetDocument(this);
        view->ResetDisplay();
    }
    // May be null when there is no main project view; the steps above have been done in either
    // case.
    return view;
}

void TPipelineDoc::RefreshAfterNewPipeline()
{
    // Back to one load variant; OpenFile sets the loaded count later.
    ResetTemplates(1);
    TShellServices& shell = GetShellServices();
    shell.RestartAutoSaveTimer();
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateNavigationBoxes();
}

// Also the first step of OpenFile, so whatever is done here happens before every load as well.
bool TPipelineDoc::NewDocument()
{
    ClearForNewDocument();
    GetShellServices().UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    RefreshAfterNewPipeline();
    return true;
}

void TPipelineDoc::OpenDocumentExecute()
{
    GetShellServices().RestartAutoSaveTimer();
}

void TPipelineDoc::OpenDocumentUpdate(TActionBinding&) {}

void TPipelineDoc::SaveDocumentExecute()
{
    // Saving goes through CanClose instead of calling SaveFile here; the answer is dropped because
    // nothing is being closed.
    CanClose(false);
}

void TPipelineDoc::SaveDocumentUpdate(TActionBinding& binding)
{
    // The command is available only while there are unsaved changes.
    binding.SetEnabled(IsModified());
}

void TPipelineDoc::SaveDocumentAsExecute()
{
    SaveAs(ProjectFilter);
}

void TPipelineDoc::SaveDocumentAsUpdate(TActionBinding&) {}

void TPipelineDoc::OptionsExecute()
{
    OptionsCommand();
}

void TPipelineDoc::OptionsUpdate(TActionBinding&) {}

void TPipelineDoc::NewDocumentExecute()
{
    NewDocument();
    TShellServices& shell = GetShellServices();
    // NewDocument has already refreshed the input panel, the fragment window and the navigation
    // boxes. These boxes are left to the caller, since OpenFile fills its own after the load.
    shell.UpdateSuperElementBox();
    shell.UpdateSegmentBox();
    shell.UpdateSectionBox();
    shell.UpdateLoadVariantBox();
    shell.UpdateRazbivkaBox();
}

void TPipelineDoc::NewDocumentUpdate(TActionBinding&) {}

void TPipelineDoc::OptionsCommand()
{
    TShellServices& shell = GetShellServices();
    // Cancelling the dialog applies and refreshes nothing.
    if (!shell.ExecuteOptionsDialog())
        return;
    shell.ApplyAutoSaveSettings();
    shell.ApplyRecentFilesCount();
    shell.SaveMainWindowLayout();
    shell.ApplyDisplaySettings();
    shell.UpdateInputPanel();
    shell.RefreshMessagesPanel();
    UpdateAllViews(HintDisplayChanged, 0);
    shell.SyncFragmentWindow(true);
    shell.SaveMainWindowLayout();
}

void SetCurrentDocument(TPipelineDoc* document)
{
    // Both globals are set together so that they refer to the same object; setting one alone would
    // let document and model code work on different projects.
    CurrentDocument = document;
    CurrentPipeline = document;
}
