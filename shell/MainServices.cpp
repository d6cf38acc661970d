/*
 * Connects the abstract service interfaces to the Qt main window. Three layers meet here:
 * TMainDialogs turns numeric flags into Qt message and colour dialogs, TMainShellServices holds a
 * reference to the main form and mostly forwards to free functions, and the free functions reach
 * the window through the global MainForm pointer, testing it for null first. Code that needs a
 * child window walks the MDI area's list and picks by dynamic_cast, so the class of a child
 * decides whether it takes part. The messages panel is likewise a global pointer that may be null.
 */
#include "MainServices.h"
#include "SectionWnd.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>

#include "CaseTables.h"
#include "ControlDialogs.h"
#include "Cp1251.h"
#include "ChildProcess.h"
#include "DataLaunchers.h"
#include "ProjectImport.h"
#include "ModelDataDialogs.h"
#include "DetachedStart.h"
#include "EditionSettings.h"
#include "FlashWindow.h"
#include "ChartModule.h"
#include "MainForm.h"
#include "DynAffectsDialog.h"
#include "ModalDialogs.h"
#include "ModelDataDialogs.h"
#include "MSEsDlg.h"
#include "SeismAffectsDialog.h"
#include "VibrAffectsDialog.h"
#include "MainRefresh.h"
#include "MonitorDialog.h"
#include "OpenGLWnd.h"
#include "PathNames.h"
#include "PipelineDoc.h"
#include "PipelineRunHost.h"
#include "PosixFileSystem.h"
#include "ProcessMonitor.h"
#include "Podval.h"
#include "OptionsDlg.h"
#include "PartDlg.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "RazbivkaDlg.h"
#include "ReportsFolder.h"
#include "SettingsStore.h"
#include "ResultCheckWindows.h"
#include "TempFolder.h"

namespace {
// The platform's button sets: the buttons shown and the id each answers.

int IdOf(QMessageBox::StandardButton button)
{
    // Inverse of ButtonsOf for a single button. A button outside the seven is answered as 2, the
    // same id as Cancel, so an unexpected answer never reads as consent.
    switch (button) {
    case QMessageBox::Ok:
        return 1;
    case QMessageBox::Cancel:
        return 2;
    case QMessageBox::Abort:
        return 3;
    case QMessageBox::Retry:
        return 4;
    case QMessageBox::Ignore:
        return 5;
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    default:
        return 2;
    }
}

// The low four bits of the flags choose the button set and the next four the icon, so both can be
// combined in one number. Flags 0x24 give 4 here, hence Yes and No, while IconOf sees 0x20 and
// shows the question icon. An unlisted set falls back to a lone Ok.
QMessageBox::StandardButtons ButtonsOf(int flags)
{
    switch (flags & 0x0F) {
    case 1:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 2:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
        return QMessageBox::Yes | QMessageBox::No;
    case 5:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Looks at bits 4 to 7 alone; any value other than the four listed shows no icon.
QMessageBox::Icon IconOf(int flags)
{
    switch (flags & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Finds the 3D view behind an MDI child: first as a project window, then as a separate model
// window. Children of another kind, such as graphs, give null, which callers must expect.
TOpenGLView* ViewOf(QMdiSubWindow* child)
{
    if (auto* project = dynamic_cast<TProjectWnd*>(child))
        return project->GetView();
    if (TOpenGLWnd* window = TOpenGLWnd::OfSubWindow(child))
        return window->GetView();
    return nullptr;
}
} // namespace

int TMainDialogs::MessageBox(QWidget* owner, const char* text, const char* caption, int flags)
{
    QMessageBox box(IconOf(flags), ToQString(caption), ToQString(text), ButtonsOf(flags), owner);
    // The answer with Escape or the close button: Cancel when there is one, else the only button.
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    // When the box reports no standard button, the id has to come from the flags: 1 for the
    // Ok-only set, whose low four bits are zero, and 2 for the other sets.
    if (answer == QMessageBox::NoButton)
        return (flags & 0x0F) == 0 ? 1 : 2;
    return IdOf(answer);
}

void TMainDialogs::ShowTrayBalloon(const char* text, const char* title, int flags)
{
    // A null text or title becomes an empty string, and without a main form the balloon is dropped
    // silently.
    if (MainForm)
        MainForm->ShowBalloon(text ? text : "", title ? title : "", flags);
}

void TMainDialogs::HideTrayBalloon()
{
    if (MainForm)
        MainForm->HideBalloon();
}

bool TMainDialogs::ExecuteColorDialog(QWidget* owner, uint32_t& color)
{
    // The colour is packed with red in the lowest byte, then green, then blue: 0x00FF8000 opens
    // the dialog with red 0, green 128 and blue 255. Swapping the shifts would exchange red and
    // blue.
    const QColor chosen = QColorDialog::getColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), owner);
    // A cancelled dialog returns an invalid colour; the caller's value is then left as it was. On
    // acceptance the value is rebuilt from three bytes, so its top byte becomes 0.
    if (!chosen.isValid())
        return false;
    color = static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
            (static_cast<uint32_t>(chosen.blue()) << 16);
    return true;
}

void TMainDialogs::Beep()
{
    QApplication::beep();
}

// The leading :: here and in the forwarders below selects the free function of the same name.
// Without it the method would call itself without end.
int TMainShellServices::ShowAppMessage(const char* text, const char* caption, int flags)
{
    return ::ShowAppMessage(text, caption, flags);
}

bool TMainShellServices::EnsureDynamicModel()
{
    return EnsureModalResults();
}

void TMainShellServices::ShowTrayBalloon(const char* text, const char* title, int flags)
{
    ::ShowTrayBalloon(text, title, flags);
}

bool TMainShellServices::ExecuteOptionsDialog()
{
    return RunOptionsDialog();
}

// Shared body of the save and open dialogs. The descriptor carries data both ways: it preselects
// folder, file and filter, and receives the chosen file and filter only when the dialog is
// accepted.
bool TMainShellServices::ExecuteFileDialog(FileDialogDescriptor& descriptor, bool save)
{
    QFileDialog dialog(&Form, ToQString(descriptor.Title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must allow a name that does not exist yet; opening accepts a single existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFiltersOf(descriptor.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1, while the Qt list counts from 0: index 2 selects filters[1]. An
    // index of 0 or one past the list leaves Qt's own preselection. On the way back indexOf plus 1
    // restores the same counting, and a filter not found (-1) becomes 0.
    if (descriptor.FilterIndex >= 1 && descriptor.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[descriptor.FilterIndex - 1]);
    dialog.setDefaultSuffix(ToQString(descriptor.DefaultExtension));
    // The project dialog and these share the last folder, so that neither
    // starts in the program's folder.
    TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
    const std::string last = store.ReadString("Settings", "OpenProjectFolder", "");
    // The caller's folder wins over the remembered one. The remembered folder is used only if it
    // still exists; it is stored as Cp1251 text and must be converted to UTF-8 before the file
    // system can test it.
    if (!descriptor.InitialDir.empty())
        dialog.setDirectory(ToQString(descriptor.InitialDir));
    else if (!last.empty() && std::filesystem::is_directory(std::filesystem::u8path(Cp1251ToUtf8(last))))
        dialog.setDirectory(ToQString(last));
    // Set after the folder, because a file name with an absolute path moves the dialog to that
    // file's folder.
    if (!descriptor.FileName.empty())
        dialog.selectFile(ToQString(descriptor.FileName));
    // Leaving here on cancel keeps both the descriptor and the remembered folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    descriptor.FileName = FromQString(dialog.selectedFiles().first());
    // Only the folder is remembered, not the file: choosing /work/a/plan.kep stores /work/a.
    store.WriteString("Settings", "OpenProjectFolder", FromQString(QFileInfo(dialog.selectedFiles().first()).absolutePath()));
    // The entries stay in the order of the filter, so the index names the entry.
    descriptor.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TMainShellServices::ExecuteSaveDialog(FileDialogDescriptor& descriptor)
{
    return ExecuteFileDialog(descriptor, true);
}

bool TMainShellServices::ExecuteOpenDialog(FileDialogDescriptor& descriptor)
{
    return ExecuteFileDialog(descriptor, false);
}

void TMainShellServices::AddToRecentFiles(const char* path)
{
    ::AddToRecentFiles(path);
}

void TMainShellServices::RestartAutoSaveTimer()
{
    ::RestartAutoSaveTimer();
}

bool TMainShellServices::GetReservCopy()
{
    return ReservCopy;
}

bool TMainShellServices::GetTempFolder(std::string& path)
{
    return ::GetTempFolder(path);
}

void TMainShellServices::ApplyAutoSaveSettings()
{
    Form.ApplyAutoSaveSettings();
}

void TMainShellServices::ApplyRecentFilesCount()
{
    // Both lists share one limit, so a change of the setting must reach the two of them together.
    Form.MRUListKep.MaxItems = RecentFilesCount;
    Form.MRUListOrv.MaxItems = RecentFilesCount;
}

void TMainShellServices::SaveMainWindowLayout()
{
    ::SaveMainWindowLayout();
}

void TMainShellServices::ApplyDisplaySettings()
{
    // The only display setting applied at this point is the font of the messages panel, reached
    // through RefreshMessagesPanel and ApplyTextFontToMessages.
    RefreshMessagesPanel();
}

void TMainShellServices::RefreshMessagesPanel()
{
    ApplyTextFontToMessages();
}

void TMainShellServices::ShowProgressDialog(const char* caption)
{
    // A project named on the command line is read before the main form is
    // up: a top-level window shown then takes the main form's place on the
    // screen from the window manager, and there is nothing to centre on.
    if (MainForm == nullptr || !MainForm->isVisible())
        return;
    ::ShowProgressDialog(caption);
}

void TMainShellServices::SetBusyCursor(bool busy)
{
    // Qt keeps override cursors on a stack, so calls must be paired: after two calls with true,
    // one call with false still leaves the wait cursor, and the second removes it. A surplus call
    // with false finds no override cursor and does nothing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
}

// Forwards without the visibility test of ShowProgressDialog, so it can also be reached when that
// call opened no dialog.
void TMainShellServices::CloseProgressDialog()
{
    ::CloseProgressDialog();
}

void TMainShellServices::UpdateSuperElementBox()
{
    ::UpdateSuperElementBox();
}
void TMainShellServices::UpdateSegmentBox()
{
    ::UpdateSegmentBox();
}
void TMainShellServices::UpdateSectionBox()
{
    ::UpdateSectionBox();
}
void TMainShellServices::UpdateRazbivkaBox()
{
    ::UpdateRazbivkaBox();
}
void TMainShellServices::UpdateLoadVariantBox()
{
    ::UpdateLoadVariantBox();
}
void TMainShellServices::UpdateNavigationBoxes()
{
    ::UpdateNavigationBoxes();
}
void TMainShellServices::UpdateDocumentScenes()
{
    ::UpdateDocumentScenes();
}
void TMainShellServices::PlaceElementSheet()
{
    ::PlaceElementSheet();
}

void TMainShellServices::ShowElementPage()
{
    ::ShowElementPage();
}

void TMainShellServices::ShowSupportPage()
{
    ::ShowSupportPage();
}
void TMainShellServices::SelectRazbivka(int index)
{
    ::SelectRazbivka(index);
}
void TMainShellServices::SetStatusPanelText(int panel, const char* text)
{
    // Null text clears the panel instead of being passed on.
    if (TMainForm* form = GetMainForm())
        form->SetStatusPanel(panel, text != nullptr ? text : "");
}
void TMainShellServices::SelectSuperElement(int index)
{
    ::SelectSuperElement(index);
}
int TMainShellServices::GetSelectedSuperElement()
{
    return ::GetSelectedSuperElement();
}

void TMainShellServices::SetMainWindowCaption(const char* text)
{
    SetMainFormCaption(text);
}

void TMainShellServices::CloseAllChildWindows()
{
    ::CloseAllChildWindows();
}

TOpenGLView* TMainShellServices::GetMainProjectView()
{
    return ::GetMainProjectView();
}

TOpenGLView* TMainShellServices::GetActiveProjectView()
{
    return ::GetActiveProjectView();
}

// Collects project and separate model windows alike, from the last child to the first; children
// without a view are left out. The result can therefore be shorter than GetChildWindowCount, and
// its positions are not the indexes of GetPipelineWindowView.
std::vector<TOpenGLView*> TMainShellServices::GetModelWindowViews()
{
    std::vector<TOpenGLView*> views;
    const QList<QMdiSubWindow*> children = Form.GetMdiArea()->subWindowList();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (TOpenGLView* view = ViewOf(*it))
            views.push_back(view);
    return views;
}

void TMainShellServices::NotifyProjectViews(int hint, int argument) { ::NotifyProjectViews(hint, argument); }

void TMainShellServices::ApplySelectionCommand(int command, int target) { ::ApplySelectionCommand(command, target); }

// Retitles project windows only; model, graph and other children keep their own captions.
void TMainShellServices::SetProjectWindowCaptions(const char* text)
{
    for (QMdiSubWindow* child : Form.GetMdiArea()->subWindowList())
        if (dynamic_cast<TProjectWnd*>(child) != nullptr)
            child->setWindowTitle(ToQString(text));
}

// The page is set on the document, not on the window, and only while a project window is active.
// The second argument is ignored.
void TMainShellServices::SetActiveProjectPage(int page, bool)
{
    if (GetActiveProjectView() != nullptr)
        Form.GetDocument().SetActivePage(page);
}

// Has no effect when the active child is not a project window or when there is no active child.
void TMainShellServices::SetActiveProjectMode(int mode)
{
    if (auto* window = dynamic_cast<TProjectWnd*>(GetActiveChildWindow()))
        window->SetMode(mode, true);
}

// Counts every MDI child, including those without a 3D view. A loop up to this count over
// GetPipelineWindowView must therefore handle null.
int TMainShellServices::GetChildWindowCount()
{
    return static_cast<int>(Form.GetMdiArea()->subWindowList().size());
}

// The index runs in the area's list order, from the first child. Null means either an index
// outside the list or a child that has no view.
TOpenGLView* TMainShellServices::GetPipelineWindowView(int index)
{
    const QList<QMdiSubWindow*> children = Form.GetMdiArea()->subWindowList();
    if (index < 0 || index >= children.size())
        return nullptr;
    return ViewOf(children[index]);
}

int TMainShellServices::GetApplicationEdition()
{
    return EditionMode;
}

void TMainShellServices::FlashMainWindow()
{
    ::FlashMainWindow();
}

bool TMainShellServices::ExecuteMonitorDialog(int kind, TPipelineRunHost& host, unsigned& exitCode)
{
    // Cleared before the host is examined, so a refused host leaves 0 and not an old code. The
    // return value, not this code, tells whether the monitor was run.
    exitCode = 0;
    // The monitor needs the document's own host class, while the interface passes only the base;
    // the cast is the test that refuses other hosts.
    auto* documentHost = dynamic_cast<TPipelineDocRunHost*>(&host);
    if (documentHost == nullptr)
        return false;
    return ExecutePipelineMonitor(kind, *documentHost, exitCode, &Form, SolverFolder);
}

void TMainShellServices::ClearMessages()
{
    if (MessagesPanel)
        MessagesPanel->ClearMessages();
}
void TMainShellServices::AddMessage(const char* text)
{
    // Without a panel the message is lost; nothing is queued for a panel created later.
    if (MessagesPanel)
        MessagesPanel->AddMessage(text);
}
void TMainShellServices::LoadMessagesFromFile(const std::string& path)
{
    if (MessagesPanel)
        MessagesPanel->LoadMessagesFromFile(path);
}
void TMainShellServices::ShowPanel()
{
    if (MessagesPanel)
        MessagesPanel->ShowPanel();
}
void TMainShellServices::SetMessagesVisible(bool visible)
{
    if (MessagesPanel)
        MessagesPanel->SetMessagesVisible(visible);
}
void TMainShellServices::BeginMessagesUpdate()
{
    if (MessagesPanel)
        MessagesPanel->BeginMessagesUpdate();
}
void TMainShellServices::EndMessagesUpdate()
{
    if (MessagesPanel)
        MessagesPanel->EndMessagesUpdate();
}
std::vector<std::string> TMainShellServices::GetMessageLines() const
{
    // A missing panel and an empty panel look the same to the caller: both give an empty list.
    return MessagesPanel ? MessagesPanel->GetMessageLines() : std::vector<std::string>();
}

// The closing null ends both loops in RunSystemCalculator, so a new program must be added before
// it. The order is the order of preference.
const char* const DesktopCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                          "qalculate-gtk", "xcalc", nullptr};

void RunSystemCalculator()
{
    // Stops at the first name found on the search path. With kcalc and xcalc installed and the
    // first name absent, kcalc is started and xcalc is never looked for.
    for (const char* const* name = DesktopCalculators; *name != nullptr; ++name) {
        const std::string path = FindProgramInPath(*name, std::getenv("PATH"));
        if (!path.empty()) {
            StartDetachedProcess(path, {});
            return;
        }
    }
    // Said, so that the command is not taken for one that does nothing.
    std::string names;
    // The message lists the same array that was searched, so the two cannot drift apart. The
    // separator is put before each name except the first, giving "gnome-calculator, kcalc, ...".
    for (const char* const* name = DesktopCalculators; *name != nullptr; ++name)
        names += std::string(names.empty() ? "" : ", ") + *name;
    ShowAppMessage(("Системный калькулятор не найден.\nУстановите одну из программ: " + names + ".").c_str(), nullptr,
                   mbOk | mbIconWarning);
}

void TMainShellServices::UpdateInputPanel()
{
    ::UpdateInputPanel();
}

void TMainShellServices::SyncFragmentWindow(bool refill)
{
    ::SyncFragmentWindow(refill);
}

TMainForm* GetMainForm()
{
    return MainForm;
}

QMdiSubWindow* GetActiveChildWindow()
{
    return MainForm ? MainForm->GetMdiArea()->activeSubWindow() : nullptr;
}

TProjectView* GetActiveProjectView()
{
    // A dynamic_cast of null is null, so no main form, no active child and an active child of
    // another class all end in the same null answer.
    auto* window = dynamic_cast<TProjectWnd*>(GetActiveChildWindow());
    return window ? window->GetView() : nullptr;
}

// The main project window is recognised solely by IsClosable being false. CloseAllChildWindows
// uses the same test to spare it, so the two must stay in agreement.
TProjectWnd* GetMainProjectWindow()
{
    if (MainForm == nullptr)
        return nullptr;
    const QList<QMdiSubWindow*> children = MainForm->GetMdiArea()->subWindowList();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* window = dynamic_cast<TProjectWnd*>(*it); window != nullptr && !window->IsClosable())
            return window;
    return nullptr;
}

TProjectView* GetMainProjectView()
{
    TProjectWnd* window = GetMainProjectWindow();
    return window ? window->GetView() : nullptr;
}

QWidget* GetActiveGraphWindow()
{
    QMdiSubWindow* child = GetActiveChildWindow();
    // The graph test is made on the widget inside the MDI frame, and that inner widget is what is
    // returned, not the frame.
    return child && IsGraphWindow(child->widget()) ? child->widget() : nullptr;
}

void CloseAllChildWindows()
{
    if (MainForm == nullptr)
        return;
    // Works on a copy of the list, because closing a child can change the area's own list during
    // the loop.
    const QList<QMdiSubWindow*> children = MainForm->GetMdiArea()->subWindowList();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* project = dynamic_cast<TProjectWnd*>(*it);
        // The cast gives null for non-project children, which are asked to close as well; a
        // project window is asked only if it is closable.
        if (project == nullptr || project->IsClosable())
            (*it)->close();
    }
    // Closing may only schedule a window's deletion. Delivering the deferred deletions now
    // destroys such windows before returning, so the caller must not keep pointers to closed
    // children. The null receiver makes this apply to objects of the whole application, not just
    // to MDI children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<TProjectView*> GetProjectViews()
{
    std::vector<TProjectView*> views;
    if (MainForm == nullptr)
        return views;
    const QList<QMdiSubWindow*> children = MainForm->GetMdiArea()->subWindowList();
    // Goes from the last child to the first; project windows that have no view are skipped, so
    // callers need not test the pointers.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* window = dynamic_cast<TProjectWnd*>(*it))
            if (TProjectView* view = window->GetView())
                views.push_back(view);
    return views;
}

void NotifyProjectViews(int hint, int argument)
{
    // The list of views is gathered once before the first update, so a window opened during the
    // updates is not notified in this round.
    for (TProjectView* view : GetProjectViews())
        view->OnDocumentUpdate(hint, argument);
}

void SetMainFormCaption(const char* text)
{
    if (MainForm)
        MainForm->setWindowTitle(ToQString(text ? text : ""));
}

namespace {
// The list a file belongs to by its extension; null for any other file.
TMRUList* RecentListOf(const char* path)
{
    // Null here makes both AddToRecentFiles and RemoveFromRecentFiles do nothing, so they need no
    // tests of their own.
    if (MainForm == nullptr || path == nullptr)
        return nullptr;
    std::string extension = GetFileExtension(path);
    // Lower-cased in place on the local copy, so "Plan.KEP" becomes "kep" and goes to the first
    // list. The comparison expects the extension without its dot.
    StrToLower(extension.data());
    if (extension == "kep")
        return &MainForm->MRUListKep;
    if (extension == "orv")
        return &MainForm->MRUListOrv;
    return nullptr;
}
} // namespace

void AddToRecentFiles(const char* path)
{
    if (TMRUList* list = RecentListOf(path))
        list->AddFile(path);
}

void RemoveFromRecentFiles(const char* path)
{
    if (TMRUList* list = RecentListOf(path))
        list->RemoveFile(path);
}

void RestoreMainWindowLayout()
{
    if (MainForm)
        MainForm->RestoreWindowSettings();
}

void SaveMainWindowLayout()
{
    if (MainForm)
        MainForm->SaveWindowSettings();
}

void ApplyEditionToMainWindow()
{
    if (MainForm)
        MainForm->ApplyEdition(EditionMode);
}

void RestartAutoSaveTimer()
{
    if (MainForm == nullptr)
        return;
    // Stopped whether or not auto-save is on: with the option off this call leaves the timer
    // stopped, with it on the full interval begins again.
    MainForm->GetAutoSaveTimer().stop();
    if (AutoSaveIsOn())
        MainForm->GetAutoSaveTimer().start();
}

void ApplyTextFontToMessages()
{
    if (MessagesPanel)
        MessagesPanel->ApplyTextFont();
}

std::string GetProgramFolder()
{
    return GetProgramFileFolder();
}

void DeleteReportHtmlFiles()
{
    // An empty name means there is no reports folder; nothing is deleted then.
    const std::string folder = GetReportsFolder();
    if (folder.empty())
        return;
    std::error_code error;
    // The error_code form reports a folder that cannot be read through the code instead of an
    // exception, and the function then ends quietly.
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return;
    for (const auto& entry : it) {
        std::error_code ignored;
        // The comparison is exact and case-sensitive: "a.html" is deleted, while "a.HTML" and
        // "a.htm" stay. Directories are skipped even when named like a report, and their contents
        // are not visited.
        if (entry.is_directory(ignored) || entry.path().extension() != ".html")
            continue;
        PosixMakeWritable(entry.path().c_str());
        // A failed removal is ignored so that the remaining reports are still tried.
        std::filesystem::remove(entry.path(), ignored);
    }
}

void TMainShellServices::ShowThicknessStressWindow(TOpenGLView* owner)
{
    ::ShowSectionWindow(owner);
}

void TMainShellServices::CloseSectionWindow()
{
    ::CloseSectionWindow();
}

void TMainShellServices::RefreshSectionWindow()
{
    ::RefreshSectionWindow();
}

bool TMainShellServices::ExecuteModelDataDialog(TModelDataDialog dialog)
{
    TPipelineDoc& document = Form.GetDocument();
    QWidget* owner = &Form;
    // "Из проекта ..." of the lists chooses in the program's project dialog.
    struct TChooserScope {
        // Takes the earlier chooser before the constructor body replaces it. The destructor puts
        // it back on every return from the switch, so the form's chooser serves only while this
        // call lasts, and nested calls restore each other's value in turn.
        TOpenProjectPort* Kept = ImportProjectChooser;
        explicit TChooserScope(TOpenProjectPort* chooser) { ImportProjectChooser = chooser; }
        ~TChooserScope() { ImportProjectChooser = Kept; }
    } chooser(&Form.ProjectChooser);
    // The meaning of true differs by case. The windows opened by an Open... function give true
    // whatever the user did in them; those run here with exec give true only when accepted. An
    // unlisted value gives false without opening anything.
    switch (dialog) {
    case TModelDataDialog::LoadVariants:
        OpenLoadVariantsDialog();
        return true;
    case TModelDataDialog::LoadCombinations:
        OpenLoadCombinationsDialog();
        return true;
    case TModelDataDialog::SeismAffects: {
        // The dialog lives on the stack: exec blocks until it is closed, and it is destroyed
        // before the chooser is restored.
        TSeismAffectsDlg window(owner, document);
        return window.exec() == QDialog::Accepted;
    }
    case TModelDataDialog::VibrAffects: {
        TVibrAffectsDlg window(owner, document);
        return window.exec() == QDialog::Accepted;
    }
    case TModelDataDialog::DynAffects: {
        TDynAffectsDlg window(owner, document);
        return window.exec() == QDialog::Accepted;
    }
    case TModelDataDialog::Materials:
        OpenMaterialsDialog();
        return true;
    case TModelDataDialog::Grounds:
        OpenGroundsDialog();
        return true;
    case TModelDataDialog::THistories:
        OpenTemperatureHistoriesDialog();
        return true;
    case TModelDataDialog::NkolcSort:
        OpenRolledSteelCatalogue();
        return true;
    case TModelDataDialog::Razbivki:
        return ExecuteRazbivkaDlg(document, owner);
    case TModelDataDialog::Components: {
        TPartDlg parts(document, owner);
        return parts.exec() == QDialog::Accepted;
    }
    case TModelDataDialog::MSEs: {
        TMSEsDlg list(document, false, owner);
        return list.exec() == QDialog::Accepted;
    }
    case TModelDataDialog::OutMSEs: {
        TOutMSEsDlg list(document, owner);
        return list.exec() == QDialog::Accepted;
    }
    case TModelDataDialog::SourceTable: return ShowInputDataReport(document);
    default:
        return false;
    }
}
