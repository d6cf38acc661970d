#pragma once
// The main-window services: message boxes and balloons of the application,
// file dialogs, working folders, recent files, the refreshers after a model
// edit and the document windows, as the documents reach them through their
// ports.
#include <QStringList>
#include <string>

#include "ControlDialogs.h"
#include "ShellServices.h"

class TMainForm;

// Windows message-box flags to a Qt message box; answers the Windows button id.
class TMainDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget* owner, const char* text, const char* caption, int flags) override;
    void ShowTrayBalloon(const char* text, const char* title, int flags) override;
    bool ExecuteColorDialog(QWidget* owner, uint32_t& color) override;
    void Beep() override;
};

// A filter "caption|mask|caption|mask" as Qt's name filters "caption (mask)".
QStringList NameFiltersOf(const std::string& filter);

class TMainShellServices : public TShellServices {
public:
    explicit TMainShellServices(TMainForm& form) : Form(form) {}

    int ShowAppMessage(const char* text, const char* caption, int flags) override;
    void ShowTrayBalloon(const char* text, const char* title, int flags) override;
    bool ExecuteSaveDialog(FileDialogDescriptor& descriptor) override;
    bool ExecuteOpenDialog(FileDialogDescriptor& descriptor) override;
    void AddToRecentFiles(const char* path) override;
    void RestartAutoSaveTimer() override;
    bool GetReservCopy() override;
    bool GetTempFolder(std::string& path) override;
    bool ExecuteOptionsDialog() override { return false; }
    void ApplyAutoSaveSettings() override;
    void ApplyRecentFilesCount() override;
    void SaveMainWindowLayout() override;
    void ApplyDisplaySettings() override;
    void RefreshMessagesPanel() override;
    void ShowProgressDialog(const char*) override {}
    void CloseProgressDialog() override {}
    void UpdateInputPanel() override {}
    void UpdateSuperElementBox() override;
    void UpdateSegmentBox() override;
    void UpdateSectionBox() override;
    void UpdateRazbivkaBox() override;
    void UpdateLoadVariantBox() override;
    void UpdateNavigationBoxes() override;
    void SyncFragmentWindow(bool) override {}
    void UpdateDocumentScenes() override;
    void SelectSuperElement(int index) override;
    void SetMainWindowCaption(const char* text) override;
    void CloseAllChildWindows() override;
    TOpenGLView* GetMainProjectView() override;
    TOpenGLView* GetActiveProjectView() override;
    std::vector<TOpenGLView*> GetModelWindowViews() override;
    void SetProjectWindowCaptions(const char* text) override;
    void SetActiveProjectPage(int page, bool updateTab) override;
    int GetChildWindowCount() override;
    TOpenGLView* GetPipelineWindowView(int index) override;
    int GetSelectedSuperElement() override;
    int GetApplicationEdition() override;
    bool ExecuteParamAutoMassDialog(TParamAutoMassData& dialog) override;
    void FlashMainWindow() override;
    // The monitor over the pipeline document's host; any other host is refused.
    bool ExecuteMonitorDialog(int kind, TPipelineRunHost& host, unsigned& exitCode) override;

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

private:
    bool ExecuteFileDialog(FileDialogDescriptor& descriptor, bool save);
    TMainForm& Form;
};
