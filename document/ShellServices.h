#pragma once
// What the documents ask of the application shell: messages and balloons,
// the file dialogs, recent files and settings, the messages panel, the
// progress window, the refreshers of the main window and the child windows.
// The shell implements it; tests install a recording fake. Without a shell
// (SetShellServices(nullptr)) the documents get answers that change nothing:
// every dialog cancelled, every question answered with No.
#include <string>
#include <vector>

#include "NewAreaDlgData.h"
#include "ResultGlobals.h"
#include "SolverListing.h"

class TOpenGLView;
class TPipelineRunHost;

// What a file dialog is given and gives back.
struct FileDialogDescriptor {
    std::string Filter;           // description, '|', pattern such as *.ext
    std::string Title;            // empty: the dialog's own
    std::string FileName;         // initial name in, chosen name out
    std::string DefaultExtension; // without the dot
    int FilterIndex = 1;          // 1-based entry of the filter, in and out
    std::string InitialDir = {};  // where a bare name is offered; empty: the dialog's own
};

// Message-box styles and answers (the values of the platform's).
enum : int {
    MB_OK = 0x0,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};
// Balloon flags.
enum : int { BalloonInfo = 1, BalloonWarning = 2, BalloonError = 3 };

enum class TModelDataDialog;

class TShellServices : public TMessagesPanel {
public:
    // --- messages ---
    // A message box captioned with the application title when caption is
    // null; answers the button pressed.
    virtual int ShowAppMessage(const char* text, const char* caption, int flags) = 0;
    virtual void ShowTrayBalloon(const char* text, const char* title, int flags) = 0;
    // Whether the dynamic model (the placement of the masses) is there for
    // the mass displays; the shell makes it when it can.
    virtual bool EnsureDynamicModel() { return ModeResults != nullptr; }

    // --- dialogs, recent files, settings ---
    virtual bool ExecuteSaveDialog(FileDialogDescriptor& descriptor) = 0;
    virtual bool ExecuteOpenDialog(FileDialogDescriptor& descriptor) = 0;
    virtual void AddToRecentFiles(const char* path) = 0;
    virtual void RestartAutoSaveTimer() = 0;
    // The setting: a ".bak" copy of the previous file before saving.
    virtual bool GetReservCopy() = 0;
    // The program's folder for temporary files, with its separator.
    virtual bool GetTempFolder(std::string& path) = 0;
    // The options dialog; true when closed with OK.
    virtual bool ExecuteOptionsDialog() = 0;
    // The auto-save timer takes the setting's interval and state, the
    // recent-file lists the setting's length.
    virtual void ApplyAutoSaveSettings() = 0;
    virtual void ApplyRecentFilesCount() = 0;
    virtual void SaveMainWindowLayout() = 0;
    virtual void ApplyDisplaySettings() = 0;
    virtual void RefreshMessagesPanel() = 0;

    // --- progress window ---
    virtual void ShowProgressDialog(const char* caption) = 0;
    virtual void CloseProgressDialog() = 0;

    // --- refreshers of the main window ---
    virtual void UpdateInputPanel() = 0;
    virtual void UpdateSuperElementBox() = 0;
    virtual void UpdateSegmentBox() = 0;
    virtual void UpdateSectionBox() = 0;
    virtual void UpdateRazbivkaBox() = 0;
    virtual void UpdateLoadVariantBox() = 0;
    virtual void UpdateNavigationBoxes() = 0;
    virtual void SyncFragmentWindow(bool refill) = 0;
    // The fragment window's command 0-8 on visibility (target 0) or the
    // selection (1), with the main window's refresh.
    virtual void ApplySelectionCommand(int command, int target)
    {
        (void)command;
        (void)target;
    }
    virtual void UpdateDocumentScenes() = 0;
    // Run number, 0 none, -1 several.
    virtual void SelectSuperElement(int index) = 0;
    virtual void SetMainWindowCaption(const char* text) = 0;

    // --- child windows ---
    virtual void CloseAllChildWindows() = 0;
    // The main project window's view; null when there is none.
    virtual TOpenGLView* GetMainProjectView() = 0;
    // The hourglass while the program waits on another one; off again after.
    virtual void SetBusyCursor(bool busy) { (void)busy; }
    // The view of the active project window; null when none is active.
    virtual TOpenGLView* GetActiveProjectView() { return nullptr; }
    // The views of the model windows, from the last child to the first.
    virtual std::vector<TOpenGLView*> GetModelWindowViews() = 0;
    // The project document's notice: the project views of the project
    // windows, from the last child to the first, update with the hint.
    virtual void NotifyProjectViews(int hint, int argument)
    {
        (void)hint;
        (void)argument;
    }
    // Every project window takes the caption.
    virtual void SetProjectWindowCaptions(const char* text) = 0;
    // When the active child is a project window, it switches to the page.
    virtual void SetActiveProjectPage(int page, bool updateTab) = 0;
    // When the active child is a project window, it takes the mode, its
    // tab selected.
    virtual void SetActiveProjectMode(int mode) { (void)mode; }

    // --- for the editing commands; without a shell: nothing there ---
    // The number of child windows of the main window.
    virtual int GetChildWindowCount() { return 0; }
    // The view of child i when that child is a pipeline window (or one
    // derived from it); null for any other child.
    virtual TOpenGLView* GetPipelineWindowView(int index)
    {
        (void)index;
        return nullptr;
    }
    // The 0-based row selected in the run box, -1 none.
    virtual int GetSelectedSuperElement() { return -1; }
    // The 0-based row selected in the material box, -1 none.
    virtual int GetSelectedMaterialIndex() { return -1; }
    virtual void PlaceElementSheet() {}
    // The element sheet placed for the selection and its page brought in
    // front, the input panel shown.
    virtual void ShowElementPage() {}
    // The input panel's docked page of the current section's support brought
    // in front, the input panel shown.
    virtual void ShowSupportPage() {}
    // "Новый участок": true when closed with OK, the fields then hold the answers.
    virtual bool ExecuteNewAreaDialog(TNewAreaDlgData& dialog)
    {
        (void)dialog;
        return false;
    }

    // --- pipeline view interaction; without a shell: nothing there ---
    // Panels 1 and 2 of the main window's status bar.
    virtual void SetStatusPanelText(int panel, const char* text)
    {
        (void)panel;
        (void)text;
    }
    // The grid box of the main window follows the current grid (0-based, -1 none).
    virtual void SelectRazbivka(int index) { (void)index; }
    // The page control of the input panel, when the panel exists.
    virtual void ShowInputPages(bool visible) { (void)visible; }
    // The section window, when it is open, shows the current section.
    virtual void RefreshSectionWindow() {}
    // --- end of pipeline view interaction ---

    // --- segment, model data and mass commands ---
    // The edition the application runs as: 1 the general-structures one.
    virtual int GetApplicationEdition() { return 0; }
    // "Параметры расстановки масс": true when closed with OK.
    virtual bool ExecuteParamAutoMassDialog(struct TParamAutoMassData& dialog)
    {
        (void)dialog;
        return false;
    }
    // "Общие данные расчетной схемы", writing into the pipeline; true on OK.
    virtual bool ExecuteCommonDataDialog(class TPipeline& pipeline)
    {
        (void)pipeline;
        return false;
    }
    // "Параметры расстановки сечений" and "Определение веса": true on OK.
    virtual bool ExecuteCreateGridDialog(struct TCreateGridDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    virtual bool ExecuteIndWeightDialog(struct TIndWeightDlgData& dialog)
    {
        (void)dialog;
        return false;
    }
    // A model data dialog shown modally; true when closed with OK.
    virtual bool ExecuteModelDataDialog(TModelDataDialog dialog)
    {
        (void)dialog;
        return false;
    }
    // --- end of segment, model data and mass commands ---

    // --- the section window ---
    // The one window of the stresses through the wall at the picked
    // section point, made with the view as owner the first time, shows the
    // view's chosen result.
    virtual void ShowThicknessStressWindow(TOpenGLView* owner) { (void)owner; }
    virtual void CloseSectionWindow() {}

    // --- analysis runs ---
    // Flashes the main window's caption and taskbar button once.
    virtual void FlashMainWindow() {}
    // The calculation monitor of the analysis kind shown modally; its thread
    // runs the analysis over the host. True for the modal result mrOk; the
    // run's exit code in exitCode (0 when no run took place).
    virtual bool ExecuteMonitorDialog(int kind, TPipelineRunHost& host, unsigned& exitCode)
    {
        (void)kind;
        (void)host;
        exitCode = 0;
        return false;
    }
};

// The installed shell, or the one that changes nothing.
TShellServices& GetShellServices();
void SetShellServices(TShellServices* shell);
