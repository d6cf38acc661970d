#pragma once
// The main-window services: message boxes and balloons of the application,
// file dialogs, working folders, recent files, the refreshers after a model
// edit and the document windows, as the documents reach them through their
// ports.
#include "DataDialogs.h"
#include <QStringList>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "QtText.h"
#include "ShellServices.h"

class QMdiSubWindow;
class QWidget;
class TMainForm;
class TProjectView;
class TProjectWnd;
class TPipelineDoc;

// The services of the main window as free functions; each does nothing (or
// answers null) while there is no main window.
TMainForm* GetMainForm();
QMdiSubWindow* GetActiveChildWindow();
// The view of the active child when that child is a project window.
TProjectView* GetActiveProjectView();
// The project window that cannot be closed, searched from the last child.
TProjectWnd* GetMainProjectWindow();
TProjectView* GetMainProjectView();
QWidget* GetActiveGraphWindow();
// Asks every child but the main project window to close, from the last;
// the children are gone on return unless their own close refused.
void CloseAllChildWindows();
// The views of the project windows, from the last child to the first.
std::vector<TProjectView*> GetProjectViews();
// Every project window's view gets the document update, from the last child.
void NotifyProjectViews(int hint, int argument);
void SetMainFormCaption(const char* text);
// By the extension ("kep" or "orv", in any case) the list of projects or of
// models; any other file is no recent file.
void AddToRecentFiles(const char* path);
void RemoveFromRecentFiles(const char* path);
void RestoreMainWindowLayout();
void SaveMainWindowLayout();
void ApplyEditionToMainWindow();
// The auto-save interval starts anew when "AutoSave" is on.
void RestartAutoSaveTimer();
void ApplyTextFontToMessages();
// The folder of the program's file, ending with '/'.
std::string GetProgramFolder();
// Deletes the "*.html" files of the reports' folder.
void DeleteReportHtmlFiles();

// The FE part of a project document gets the windows of its commands.
void InstallGridCommandWindows(TPipelineDoc& document);

// The desktop calculators, in the order they are looked for on the search path.
extern const char* const DesktopCalculators[];
// Starts the first calculator found, on its own; a failed start is ignored.
void RunSystemCalculator();

// Windows message-box flags to a Qt message box; answers the Windows button id.
class TMainDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget* owner, const char* text, const char* caption, int flags) override;
    void ShowTrayBalloon(const char* text, const char* title, int flags) override;
    void HideTrayBalloon() override;
    bool ExecuteColorDialog(QWidget* owner, uint32_t& color) override;
    void Beep() override;
};

// A filter "caption|mask|caption|mask" as Qt's name filters "caption (mask)".

// The data dialogs of the property pages and launchers while the main window
// lives: those of the small data forms, and the vibration and dynamic
// action editors.
class TMainModalDialogs : public TQtModalDialogs {
public:
    explicit TMainModalDialogs(QWidget* owner) : m_Owner(owner) {}
    int RunVibrAffectDlg(TVibrAffect& action) override;
    int RunDynAffectDlg(TDynAffect& action) override;

private:
    QWidget* m_Owner;
};

class TMainShellServices : public TShellServices {
public:
    explicit TMainShellServices(TMainForm& form) : Form(form) {}
    // The list windows of the model's data whose windows exist; false for the rest.
    bool ExecuteModelDataDialog(TModelDataDialog dialog) override;

    int ShowAppMessage(const char* text, const char* caption, int flags) override;
    void ShowTrayBalloon(const char* text, const char* title, int flags) override;
    bool ExecuteSaveDialog(FileDialogDescriptor& descriptor) override;
    bool ExecuteOpenDialog(FileDialogDescriptor& descriptor) override;
    void AddToRecentFiles(const char* path) override;
    void RestartAutoSaveTimer() override;
    bool GetReservCopy() override;
    bool GetTempFolder(std::string& path) override;
    bool ExecuteOptionsDialog() override;
    void ApplyAutoSaveSettings() override;
    void ApplyRecentFilesCount() override;
    void SaveMainWindowLayout() override;
    void ApplyDisplaySettings() override;
    void RefreshMessagesPanel() override;
    void ShowProgressDialog(const char* caption) override;
    void SetBusyCursor(bool busy) override;
    void CloseProgressDialog() override;
    void ShowElementPage() override;
    void ShowSupportPage() override;
    void UpdateInputPanel() override;
    void UpdateSuperElementBox() override;
    void UpdateSegmentBox() override;
    void UpdateSectionBox() override;
    void UpdateRazbivkaBox() override;
    void UpdateLoadVariantBox() override;
    void UpdateNavigationBoxes() override;
    void SyncFragmentWindow(bool refill) override;
    void UpdateDocumentScenes() override;
    void PlaceElementSheet() override;
    void SelectRazbivka(int index) override;
    void SetStatusPanelText(int panel, const char* text) override;
    void SelectSuperElement(int index) override;
    void SetMainWindowCaption(const char* text) override;
    void CloseAllChildWindows() override;
    TOpenGLView* GetMainProjectView() override;
    TOpenGLView* GetActiveProjectView() override;
    std::vector<TOpenGLView*> GetModelWindowViews() override;
    void NotifyProjectViews(int hint, int argument) override;
    void ApplySelectionCommand(int command, int target) override;
    void SetProjectWindowCaptions(const char* text) override;
    void SetActiveProjectPage(int page, bool updateTab) override;
    void SetActiveProjectMode(int mode) override;
    int GetChildWindowCount() override;
    TOpenGLView* GetPipelineWindowView(int index) override;
    int GetSelectedSuperElement() override;
    int GetApplicationEdition() override;
    bool ExecuteParamAutoMassDialog(TParamAutoMassData& dialog) override;
    bool ExecuteCommonDataDialog(class TPipeline& pipeline) override;
    bool ExecuteNewAreaDialog(TNewAreaDlgData& dialog) override;
    bool ExecuteCreateGridDialog(struct TCreateGridDlgData& dialog) override;
    bool ExecuteIndWeightDialog(TIndWeightDlgData& dialog) override;
    void FlashMainWindow() override;
    // The masses' placement comes with the modal results, run for when missing.
    bool EnsureDynamicModel() override;
    // The monitor over the pipeline document's host; any other host is refused.
    bool ExecuteMonitorDialog(int kind, TPipelineRunHost& host, unsigned& exitCode) override;
    // The one section window of the stresses through the wall.
    void ShowThicknessStressWindow(TOpenGLView* owner) override;
    void CloseSectionWindow() override;
    void RefreshSectionWindow() override;

    // The folder of the solvers with its separator; empty: the program's folder.
    std::string SolverFolder;

    // TMessagesPanel: the messages panel when there is one.
    void ClearMessages() override;
    void AddMessage(const char* text) override;
    void ShowPanel() override;
    void SetMessagesVisible(bool visible) override;
    void BeginMessagesUpdate() override;
    void EndMessagesUpdate() override;
    std::vector<std::string> GetMessageLines() const override;
    void LoadMessagesFromFile(const std::string& path) override;

private:
    bool ExecuteFileDialog(FileDialogDescriptor& descriptor, bool save);
    TMainForm& Form;
};
