/*
 * Gives the documents one access point to the application shell. GetShellServices looks up the
 * installed pointer on each call and falls back to a shared do-nothing shell, so callers get a
 * usable reference without testing for null. SetShellServices swaps the pointer, and null brings
 * the fallback back.
 */
#include "ShellServices.h"

#include <filesystem>

namespace {
// Stands in while no shell is installed (tools and batch runs): nothing is
// shown, dialogs are cancelled, questions answered with No.
class TNoShell final : public TShellServices {
public:
    void ClearMessages() override {}
    void AddMessage(const char*) override {}
    void ShowPanel() override {}
    void SetMessagesVisible(bool) override {}
    void BeginMessagesUpdate() override {}
    void EndMessagesUpdate() override {}
    int ShowAppMessage(const char*, const char*, int flags) override
    {
        // The mask drops the icon bits and keeps the button set. MB_YESNO with MB_ICONWARNING is
        // 0x34, which masks to 0x4 and gives IDNO; MB_OK with MB_ICONERROR masks to 0 and gives
        // IDOK. MB_YESNOCANCEL also gets IDNO, not IDCANCEL.
        return (flags & 0xF) == MB_OK ? IDOK : IDNO;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteSaveDialog(FileDialogDescriptor&) override { return false; }
    bool ExecuteOpenDialog(FileDialogDescriptor&) override { return false; }
    void AddToRecentFiles(const char*) override {}
    void RestartAutoSaveTimer() override {}
    bool GetReservCopy() override { return false; }
    bool GetTempFolder(std::string& path) override
    {
        // The separator is added because callers such as GetSolverListingName append the file name
        // directly.
        path = std::filesystem::temp_directory_path().string() + "/";
        return true;
    }
    bool ExecuteOptionsDialog() override { return false; }
    void ApplyAutoSaveSettings() override {}
    void ApplyRecentFilesCount() override {}
    void SaveMainWindowLayout() override {}
    void ApplyDisplaySettings() override {}
    void RefreshMessagesPanel() override {}
    void ShowProgressDialog(const char*) override {}
    void CloseProgressDialog() override {}
    void UpdateInputPanel() override {}
    void UpdateSuperElementBox() override {}
    void UpdateSegmentBox() override {}
    void UpdateSectionBox() override {}
    void UpdateRazbivkaBox() override {}
    void UpdateLoadVariantBox() override {}
    void UpdateNavigationBoxes() override {}
    void SyncFragmentWindow(bool) override {}
    void UpdateDocumentScenes() override {}
    void SelectSuperElement(int) override {}
    void SetMainWindowCaption(const char*) override {}
    void CloseAllChildWindows() override {}
    TOpenGLView* GetMainProjectView() override { return nullptr; }
    std::vector<TOpenGLView*> GetModelWindowViews() override { return {}; }
    void SetProjectWindowCaptions(const char*) override {}
    void SetActiveProjectPage(int, bool) override {}
};

TShellServices* InstalledShell = nullptr;

// Never destroyed: documents that outlive static tear-down still reach it.
TShellServices& GetNoShell()
{
    // Made on the first call that finds no installed shell; the static pointer keeps that one
    // object for later calls.
    static TNoShell* const shell = new TNoShell();
    return *shell;
}
} // namespace

TShellServices& GetShellServices()
{
    return InstalledShell != nullptr ? *InstalledShell : GetNoShell();
}

void SetShellServices(TShellServices* shell)
{
    // The shell is not owned or deleted here, so its owner must install another or null before
    // destroying it. References obtained earlier still point to the previous shell.
    InstalledShell = shell;
}
