/*
 * Connects the main window's frame actions and recent-file lists to the commands that do the work.
 * BindFileCommands leaves callbacks on the form; those for import, save in version and recent
 * files build a new TFileCommands at the click, so nothing is kept between clicks except in the
 * document, the shell services and the settings. The document kind decides what is offered: kind 0
 * imports pipeline files, kind 2 finite-element files, and kind 1 has import, export and open
 * project hidden. Save and Save As look up the active child window again at every trigger and
 * every state update.
 */
#include "FileCommandActions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstring>
#include <filesystem>

#include "Cp1251.h"
#include "EditionSettings.h"
#include "ForwardAction.h"
#include "FileCommands.h"
#include "GridDoc.h"
#include "GridView.h"
#include "MainCommands.h"
#include "MainForm.h"
#include "OpenGLWnd.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ReportWnd.h"
#include "TextEditForm.h"
#include "TextFiles.h"
#include "SettingsStore.h"
#include "ShellServices.h"

namespace {

// Label and mask alternate, separated by '|', the form FileDialogDescriptor takes. The QFileDialog
// in ImportGroupExecute takes Qt's own "label (*.ext)" form, so these strings do not fit there.
const char PipelineImportFilter[] =
    "Файлы ЛУРКАМ (*.gux)|*.gux|DAT-файлы КЕСТРУН (*.dat)|*.dat|Файлы CAESAR II (*.cii)|*.cii|Файлы открытого "
    "формата СТАРТа (*.ini)|*.ini|Файлы исходных данных СТАРТа (*.isx)|*.isx|Файлы исходных данных СТАРТа "
    "(*.txt)|*.txt|Piping Component File (*.pcf)|*.pcf|Файлы AutoCAD (*.dxf)|*.dxf|Файлы CADWorx Plant "
    "(*.pmf)|*.pmf|Файлы PVP-design (*.ppv)|*.ppv|Все файлы (*.*)|*.*";
const char GridImportFilter[] = "Файлы ВЕЛТОР (*.vlt)|*.vlt|Файлы ANSYS (*.cdb)|*.cdb|Все файлы (*.*)|*.*";
const char ExportFilter[] =
    "Файл ЛУРКАМ (*.gux)|*.gux|Файл AutoCAD (*.dxf)|*.dxf|Файл CAESAR II (*.cii)|*.cii|Файл ANSYS (*.cdb)|*.cdb";

} // namespace

TFileCommands MainFileCommands(TMainForm& form)
{
    // The commands hold references to the document and the shell services, so the returned object
    // must not outlive either. CADEps is copied in here: a later change of the setting reaches
    // only objects built after it.
    TFileCommands commands(form.GetDocument(), GetShellServices());
    commands.Tolerance = CADEps;
    // Any other file opens in a text window.
    commands.OpenTextFile = [](const std::string& path) {
        OpenTextFile(path, path.c_str());
        return true;
    };
    // FE models go to the project's FE part; a pipeline-only document has none.
    TPipelineDoc* document = &form.GetDocument();
    // Captures the document pointer, not the form. GridPartOf is a replaceable hook, so both an
    // unset hook and a document without a grid part end as a refused import (false).
    commands.ImportFiniteElementFile = [document](const std::string& path) {
        TGridDoc* grid = TGridView::GridPartOf ? TGridView::GridPartOf(document) : nullptr;
        return grid != nullptr && grid->ImportFile(path);
    };
    return commands;
}

namespace {

TFileCommands CommandsOf(TMainForm& form)
{
    return MainFileCommands(form);
}

// Both imports end here, whatever their result; a cancelled dialog returns before it.
void RestartAutoSave()
{
    GetShellServices().RestartAutoSaveTimer();
}

// "Импорт из файла...".
void ImportExecute(TMainForm& form)
{
    const int kind = form.GetDocument().GetDocumentKind();
    // The action is hidden for kind 1; this check also holds if the action is triggered some other
    // way.
    if (kind == 1)
        return;
    FileDialogDescriptor dialog;
    dialog.Title = "Импорт";
    dialog.Filter = kind == 0 ? PipelineImportFilter : GridImportFilter;
    if (!GetShellServices().ExecuteOpenDialog(dialog))
        return;
    // The chosen extension, not the filter, picks the import path: with "*.*" an unlisted file
    // such as "notes.log" ends in a text window. The result is not needed, since OpenByExtension
    // brings its own messages.
    CommandsOf(form).OpenByExtension(dialog.FileName);
    GetShellServices().UpdateNavigationBoxes();
    RestartAutoSave();
}

// "Импорт из группы файлов...".
void ImportGroupExecute(TMainForm& form)
{
    const int kind = form.GetDocument().GetDocumentKind();
    QFileDialog dialog(&form, ToQString("Импорт из группы файлов"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (kind == 0)
        dialog.setNameFilter(ToQString("Piping Component File (*.pcf)"));
    else if (kind == 2)
        dialog.setNameFilter(ToQString("Piping Component File (*.vlt)"));
    // The folder the file dialogs used last, and afterwards this one's.
    TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
    // The stored folder is in CP1251, while the file system check needs UTF-8. A folder deleted
    // since the last use is skipped, and the dialog then starts in its own default.
    const std::string last = store.ReadString("Settings", "OpenProjectFolder", "");
    if (!last.empty() && std::filesystem::is_directory(std::filesystem::u8path(Cp1251ToUtf8(last))))
        dialog.setDirectory(ToQString(last));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Written before CanClose is asked, so the folder is remembered even when the user then keeps
    // the current document. The first file stands for all.
    store.WriteString("Settings", "OpenProjectFolder",
                      FromQString(QFileInfo(dialog.selectedFiles().first()).absolutePath()));
    // Asked once, after the files are chosen and before either kind touches the model; a refusal
    // leaves the document as it was.
    if (!form.GetDocument().CanClose(true))
        return;
    std::vector<std::string> files;
    for (const QString& file : dialog.selectedFiles())
        files.push_back(FromQString(file));
    // Kind 2's group import belongs to the finite-element document: one
    // superelement a file. Kind 1 has none.
    if (kind == 0) {
        CommandsOf(form).ImportPcfGroup(".pcf", files);
    } else if (kind == 2) {
        TGridDoc* grid = TGridView::GridPartOf ? TGridView::GridPartOf(&form.GetDocument()) : nullptr;
        // The scenes are redrawn only after a successful import, while the navigation boxes below
        // are refreshed either way.
        if (grid != nullptr && grid->ImportTextModels(files))
            GetShellServices().UpdateDocumentScenes();
        GetShellServices().UpdateNavigationBoxes();
    }
    RestartAutoSave();
}

// In a model window (pipeline or finite elements), where the project is the
// document, the project's own save or save-as command; another window's own
// action of the name.
QAction* ActiveChildAction(TMainForm& form, const char* name)
{
    // Null when there is no MDI area, no active child, no action of the name, or a model window
    // without a matching project command. Callers take null as "nothing to save here".
    QMdiSubWindow* child = form.GetMdiArea() != nullptr ? form.GetMdiArea()->activeSubWindow() : nullptr;
    if (child == nullptr)
        return nullptr;
    // The window's own action wins; the project's command is only the fallback for model windows.
    if (QAction* own = FindNamedAction(child->widget(), name))
        return own;
    TOpenGLWnd* window = TOpenGLWnd::OfSubWindow(child);
    if (window == nullptr)
        return nullptr;
    // Only these two names have a project counterpart: "SaveAsAction" becomes
    // "SaveDocumentAsAction", any other name gives null. The text is compared because equal
    // literals need not share an address.
    const char* project = std::strcmp(name, "SaveAction") == 0     ? "SaveDocumentAction"
                          : std::strcmp(name, "SaveAsAction") == 0 ? "SaveDocumentAsAction"
                                                                   : nullptr;
    return project != nullptr ? dynamic_cast<QAction*>(window->GetActions().FindAction(project)) : nullptr;
}

} // namespace

void BindFileCommands(TMainForm& form)
{
    // An action missing from the frame list is skipped without a message, so a misspelt name shows
    // up only as a command that does nothing. An empty update function leaves the action enabled,
    // as set here.
    auto bind = [&form](const char* name, std::function<void()> run, std::function<void(TQtAction&)> update) {
        TQtAction* action = form.FindFrameAction(name);
        if (action == nullptr)
            return;
        action->setEnabled(true);
        // The form is the connection's context, so Qt drops the connection when the form is
        // destroyed and the captured reference is not used after it.
        QObject::connect(action, &QAction::triggered, &form, [run] { run(); });
        action->OnUpdate = std::move(update);
    };
    TPipelineDoc& document = form.GetDocument();
    // The reference leads to the document itself, not to a local, so the callback may outlive this
    // call but not the document. The kind is read at each update, so the actions follow a change
    // of document.
    auto visibleUnlessKind1 = [&document](TQtAction& action) { action.setVisible(document.GetDocumentKind() != 1); };
    bind("ImportAction", [&form] { ImportExecute(form); }, visibleUnlessKind1);
    bind("ImportGroupAction", [&form] { ImportGroupExecute(form); }, visibleUnlessKind1);
    bind("ExportAction", [&document] { document.ExportDialog(ExportFilter); },
         [&document](TQtAction& action) {
             // Export needs something to write: one pipeline run or one finite-element model is
             // enough. With no grid part, the run count alone decides.
             action.setVisible(document.GetDocumentKind() != 1);
             // The FE part's models go out as a CDB file.
             const TGridDoc* grid = TGridView::GridPartOf ? TGridView::GridPartOf(&document) : nullptr;
             action.setEnabled(document.GetRuns().GetCount() > 0 || (grid != nullptr && grid->GetModelCount() > 0));
         });
    bind("NewTextAction",
         [] {
             TTextEditForm* window = OpenTextEditWnd("", true);
             window->SetCaption("Без имени");
             window->SetReadOnly(false);
             window->Show();
         },
         nullptr);
    // Only kind 0 can be saved in an earlier release; for other kinds the action stays visible but
    // disabled.
    bind("SaveAsVersionAction", [&form] { CommandsOf(form).SaveAsVersion(); },
         [&document](TQtAction& action) { action.setEnabled(document.GetDocumentKind() == 0); });
    bind("OpenProjectAction",
         [&form] {
             std::string path;
             if (form.ProjectChooser.ChooseProject(path))
                 form.GetDocument().OpenFile(path.c_str());
         },
         visibleUnlessKind1);
    // The keys every editor saves with.
    if (TQtAction* save = form.FindFrameAction("SaveAction"))
        save->setShortcut(QKeySequence::Save);
    // A text or HTML window saves through its forwarders, a report window
    // forwards its own action, state and all; a model window saves through
    // the project's own command.
    auto activeWidget = [&form]() -> QWidget* {
        // Looked up at each call, because the active window changes between binding and use.
        QMdiSubWindow* child = form.GetMdiArea() != nullptr ? form.GetMdiArea()->activeSubWindow() : nullptr;
        return child != nullptr ? child->widget() : nullptr;
    };
    for (const char* name : {"SaveAction", "SaveAsAction"}) {
        TQtAction* frame = form.FindFrameAction(name);
        // The loop's values are captured by copy, since they are gone when the callbacks run; the
        // names are literals and outlive them. Execution passes false to ForwardToTextWindow and
        // the state update passes true. Both try the text window first, then the report, then the
        // plain action, and that order must stay the same in both, or the enabled state would
        // belong to another command than the one that runs.
        bind(name,
             [&form, name, frame, activeWidget] {
                 if (frame != nullptr && ForwardToTextWindow(activeWidget(), *frame, false))
                     return;
                 QAction* own = ActiveChildAction(form, name);
                 if (auto* report = dynamic_cast<TReportWnd*>(activeWidget()); report != nullptr && own != nullptr)
                     report->ForwardActionExecute(frame);
                 else if (own != nullptr)
                     own->trigger();
             },
             [&form, name, activeWidget](TQtAction& action) {
                 if (ForwardToTextWindow(activeWidget(), action, true))
                     return;
                 QAction* own = ActiveChildAction(form, name);
                 if (auto* report = dynamic_cast<TReportWnd*>(activeWidget()); report != nullptr && own != nullptr) {
                     report->ForwardActionUpdate(&action);
                     return;
                 }
                 // With no active window, or none that can save, the action stays visible but
                 // greyed.
                 action.setVisible(true);
                 action.setEnabled(own != nullptr && own->isEnabled());
             });
    }
    for (TMRUList* list : {&form.MRUListKep, &form.MRUListOrv}) {
        // The mode picks the extension that RecentFileClick compares with the open project: 1 for
        // ".orv", 0 for ".kep". The flag it returns tells the list what to do with the entry.
        const int mode = list == &form.MRUListOrv ? 1 : 0;
        list->OnClick = [&form, mode](TMRUList&, const std::string& file, int& flag) {
            flag = CommandsOf(form).RecentFileClick(file, mode);
        };
    }
}
