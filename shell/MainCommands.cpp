/*
 * Binds handlers to the frame actions the main form has already listed and adds the catalogue
 * actions itself. A print command looks for a taker in a fixed order: the active child as a text
 * or HTML window, then as a pipeline view, then the registered window slots. The execute and
 * update sides walk the same order, so the state shown belongs to the window that would run the
 * command. Mail commands build texts, then arguments, then a child process request.
 * CreateMainCommands needs the form's actions, menus and tray icon to exist, and must run before
 * the edition's removal pass, which looks the catalogue actions up by name.
 */
#include "MainCommands.h"

#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <utility>

#include "AboutDlg.h"
#include "Cp1251.h"
#include "DetailAttribDlg.h"
#include "DetachedStart.h"
#include "EditionSettings.h"
#include "ForwardAction.h"
#include "HTMLViewWnd.h"
#include "HelpViewer.h"
#include "MainForm.h"
#include "MainServices.h"
#include "NormDatabases.h"
#include "OpenGLView.h"
#include "OpenGLWnd.h"
#include "PageOptionsDlg.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "ReportWnd.h"
#include "ShellServices.h"
#include "TextEditForm.h"

// The order matters: CreateMainCommands treats the first MaterialActionCount rows as material
// databases and the rest as detail catalogues. A new material row therefore belongs in the first
// block, with both counts raised. The tags are not consecutive, so a row's index cannot stand in
// for its tag.
const TCatalogueAction CatalogueActions[CatalogueActionCount] = {
    {"DBMaterialAESAction", "БД ГЛЕНВИК (ПНАЭ Г-7-002-86)...", 1},
    {"DBMaterialTESAction", "БД ДАРМИН (РД 10-249-98), ЗОРБЕЛ (РД 10-400-01)...", 2},
    {"DBMaterialOILAction", "БД ЖЕЛТАН (РТМ 38.001-94)...", 3},
    {"DBMaterialOIL2Action", "БД ЖЕЛТАН (ГОСТ 32388-2013)...", 4},
    {"DBMaterialNET2Action", "БД  ЗОРБЕЛ (ГОСТ Р 55596-2013)...", 6},
    {"DBMaterialMAGAction", "БД ИВЕРНО (СНиП 2.05.06-85, СП 36.13330.2012...)...", 7},
    {"DBMaterialSVDAction", "БД КЛАРВИН (ГОСТ Р 55600-2013)...", 8},
    {"DBMaterialVDAction", "БД КЛАРВИН (РД РТМ 26-01-44-78)...", 9},
    {"DBMaterialSUDPROMAction", "БД ЛОМБРИК (РД5Р.4322-86)...", 10},
    {"DBGroundAction", "БД по грунтам", 11},
    {"DBSlideOporAction", "БД по опорам скольжения / качения", 13},
    {"DBPodveskAction", "БД по жёстким подвескам", 14},
    {"DBPipeAction", "БД по трубам", 15},
    {"DBArmatureAction", "БД по арматуре", 16},
    {"DBCompenseAction", "БД по компенсаторам", 17},
    {"DBNkolcAction", "БД по металлопрокату", 18},
    {"DBElbowAction", "БД по отводам", 19},
    {"DBReducerAction", "БД по переходам", 20},
    {"DBTroinikAction", "БД по тройникам", 21},
    {"DBFlangeAction", "БД по уплотнителям фланцев ", 22},
    {"DBSpectrAction", "БД по спектрам", 23},
    {"DBAcsAction", "БД по акселерограммам", 24},
};

std::string ApplicationHelpFile;
std::function<void()> QueryUpdatesSlot;
// The result of exec is not needed: the dialog works directly on the shared program printer, which
// keeps what the user accepts.
std::function<void(QWidget* owner)> PrinterSetupDialog = [](QWidget* owner) {
    QPrintDialog dialog(&ProgramPrinter(), owner);
    dialog.exec();
};

namespace {
constexpr int GroundsKind = 11;
constexpr int MailTimeLimitMs = 30000;

TMailLauncher& Launcher()
{
    // A function-local static is built on first use, so a launcher can be set whatever the order
    // in which static objects are initialised. The viewer and the window command list are held the
    // same way.
    static TMailLauncher launcher;
    return launcher;
}

THelpViewer& Viewer()
{
    static THelpViewer viewer;
    return viewer;
}

std::vector<TDocumentWindowCommands>& WindowCommands()
{
    static std::vector<TDocumentWindowCommands> commands;
    return commands;
}

TChildRunResult RunMailProgram(const TChildRunRequest& request)
{
    TChildRunRequest resolved = request;
    // The search runs on a copy because the caller's request is const. A program not found in PATH
    // starts no process, and a default result goes back.
    resolved.Program = FindProgramInPath(request.Program, std::getenv("PATH"));
    if (resolved.Program.empty())
        return {};
    return RunChildProcess(resolved);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    // File calls take UTF-8 while paths are held in CP1251, so a Cyrillic name would not be found
    // without the conversion. A folder of that name does not count as a file.
    return ::stat(Cp1251ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Format(const char* format, const char* a, int b, int c)
{
    // The first call only measures. For "%s %d-p%d" with "A", 5 and 12 it returns 7, the string
    // gets 7 characters, and the second call is given room for 8 because the terminator lands on
    // the string's own closing null. A formatting error gives an empty text.
    const int size = std::snprintf(nullptr, 0, format, a, b, c);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, format, a, b, c);
    return text;
}

// The child window the print commands act on, and its model window's view.
QMdiSubWindow* ActiveChild()
{
    return GetActiveChildWindow();
}

TOpenGLView* ViewOfChild(QMdiSubWindow* child)
{
    // The project window is tested first and gives its view directly; other windows go through
    // their model window. A child that is neither gives null, which IsPipelineView answers with
    // false.
    if (auto* project = dynamic_cast<TProjectWnd*>(child))
        return project->GetView();
    TOpenGLWnd* window = TOpenGLWnd::OfSubWindow(child);
    return window ? window->GetView() : nullptr;
}

bool IsPipelineView(TOpenGLView* view)
{
    return dynamic_cast<TPipelineView*>(view) != nullptr;
}

bool ForeignEnabled(QMdiSubWindow* child, const std::string& command)
{
    for (const TDocumentWindowCommands& entry : WindowCommands())
        if (entry.Enabled && entry.Enabled(child->widget(), command))
            return true;
    return false;
}

void ForeignExecute(QMdiSubWindow* child, const std::string& command)
{
    // The first entry that accepts the command ends the search, even when it has no Execute, so
    // the order of registration decides between two entries that take the same window.
    for (const TDocumentWindowCommands& entry : WindowCommands())
        if (entry.Enabled && entry.Enabled(child->widget(), command)) {
            if (entry.Execute)
                entry.Execute(child->widget(), command);
            return;
        }
}

// Print, preview and page setup: a pipeline view does the first itself,
// every other window answers through its slot.
void PrintCommandExecute(const std::string& command)
{
    QMdiSubWindow* child = ActiveChild();
    if (child == nullptr)
        return;
    // Names are compared for the first two commands only; the remaining one of the three, page
    // setup, falls to the last branch. A fourth print command would need a branch of its own.
    TOpenGLView* view = ViewOfChild(child);
    if (view != nullptr && IsPipelineView(view)) {
        if (command == "PrintAction")
            view->Print();
        else if (command == "PrintPreviewAction")
            view->PrintPreviewExecute();
        else
            ShowPageOptions(MainForm);
        return;
    }
    ForeignExecute(child, command);
}

bool PrintCommandEnabled(const std::string& command)
{
    QMdiSubWindow* child = ActiveChild();
    if (child == nullptr)
        return false;
    if (IsPipelineView(ViewOfChild(child)))
        return true;
    return ForeignEnabled(child, command);
}

void DBMaterialActionExecute(int tag)
{
    BrowseDetailSortTable(tag, DetailBrowseMode, GetCatalogueHelpContext(tag, 0));
}

void DBDetailActionExecute(int tag)
{
    // The grounds catalogue opens through the attribute table on its own DBF file under the
    // database folder; the other kinds browse a sort table chosen by the tag.
    if (tag == GroundsKind) {
        EditDetailAttribTable(GroundsKind, DetailBrowseMode, GetCatalogueHelpContext(GroundsKind, 0),
                              DatabaseFolder + "/GROUND/GROUNDS.dbf");
        return;
    }
    BrowseDetailSortTable(tag, DetailBrowseMode, GetCatalogueHelpContext(tag, 0));
}

void TrayIconDblClick(TMainForm& form)
{
    if (form.isMinimized()) {
        form.showNormal();
        form.activateWindow();
    } else {
        form.showMinimized();
    }
}
} // namespace

bool MaterialEntryChecked(int tag, int projectNorm)
{
    // Norms that share a database are folded together before the comparison. A project on norm 403
    // becomes 4, so the entry whose tag maps to norm 4 is marked; norm 405 is left as it is.
    if (projectNorm == 3)
        projectNorm = 1;
    else if (projectNorm >= 402 && projectNorm <= 404)
        projectNorm = 4;
    const int norm = TagToNorm(tag);
    // A tag without a norm gives -1, which is excluded first so that it cannot match a project
    // norm of -1.
    return norm != -1 && norm == projectNorm;
}

void AutoSaveTimerTimer(TDocument& document, QTimer& timer)
{
    // An unmodified project leaves the timer running, so the next check comes one interval later.
    if (!document.IsModified())
        return;
    // The message box runs its own event loop, where a further timeout could put a second question
    // on top of the first. Each way out below starts the timer again with a full interval, so the
    // time spent answering does not count.
    timer.stop();
    if (PerformSave) {
        const std::string name = !document.GetFolder().empty() && !document.GetName().empty()
                                     ? document.GetFolder() + document.GetName()
                                     : std::string("Без имени");
        // The interval is in milliseconds: 1800000 / 60000 gives 30 minutes in the question.
        const int minutes = timer.interval() / 60000;
        // The 96 spare bytes take the fixed words and the number; the resize then cuts the string
        // to the length snprintf reports, or to nothing on an error.
        std::string text(name.size() + 96, '\0');
        text.resize(static_cast<std::size_t>(std::max(
            0, std::snprintf(text.data(), text.size(), "Прошло %d минут.\nСохранить проект %s?", minutes, name.c_str()))));
        if (GetShellServices().ShowAppMessage(text.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            timer.start();
            return;
        }
    }
    document.CanClose(false);
    timer.start();
}

std::string MailSubject(bool errorReport)
{
    return errorReport ? "КЕСТРУН. Сообщение об ошибке." : "КЕСТРУН. Вопрос.";
}

std::string MailText(bool errorReport, const std::string& identification)
{
    // Both texts must keep the same placeholders in the same order, one string and then two
    // integers, because a single Format call fills either.
    const char* format = errorReport
                             ? "%s\r\nЗдравствуйте, уважаемые разработчики программы КЕСТРУН!\r\nЯ пользуюсь "
                               "программой КЕСТРУН релиз %d-p%d\r\nи хочу сообщить об обнаруженной ошибке\r\n\r\n\r\n"
                               "Описание ошибки:\r\n\r\nВоспроизведение ошибки по шагам:"
                             : "%s\r\nЗдравствуйте, уважаемые разработчики программы КЕСТРУН!\r\nЯ пользуюсь "
                               "программой КЕСТРУН релиз %d-p%d\r\nи хочу задать вопрос:\r\n";
    return Format(format, identification.c_str(), ProgramRelease, ProgramPatch);
}

std::vector<std::string> MailArguments(const std::string& subject, const std::string& body,
                                       const std::string& attachment, const std::string& recipient)
{
    // Each option is followed by its value, and the recipient comes last as a bare argument. With
    // neither attachment nor recipient the list has just the five entries built here.
    std::vector<std::string> arguments = {"--utf8", "--subject", Cp1251ToUtf8(subject), "--body", Cp1251ToUtf8(body)};
    if (!attachment.empty()) {
        arguments.emplace_back("--attach");
        arguments.push_back(Cp1251ToUtf8(attachment));
    }
    if (!recipient.empty())
        arguments.push_back(Cp1251ToUtf8(recipient));
    return arguments;
}

std::string MailProgramMissingText(const std::string& recipient, bool errorReport)
{
    std::string text = "Почтовая программа xdg-email не найдена (пакет xdg-utils), письмо не создано.\n";
    if (recipient.empty())
        text += "Адрес разработчиков не задан в настройках (MailRecipient).";
    else
        text += "Напишите письмо по адресу: " + recipient + "\nТема: " + MailSubject(errorReport);
    return text;
}

void SetMailLauncher(TMailLauncher launcher)
{
    Launcher() = std::move(launcher);
}

void SendMailToDevelopers(TPipelineDoc& document, bool errorReport)
{
    TShellServices& shell = GetShellServices();
    std::string attachment;
    std::string folder;
    // The attachment is optional: an untitled project, no temporary folder or a failed save leaves
    // the path empty, and the letter is still opened without a file.
    if (!document.GetName().empty() && shell.GetTempFolder(folder)) {
        attachment = folder + document.GetName() + ".kep";
        if (!document.SaveToFile(attachment.c_str(), ProgramRelease))
            attachment.clear();
    }
    TChildRunRequest request;
    request.Program = MailProgram;
    request.Arguments = MailArguments(MailSubject(errorReport), MailText(errorReport, std::string()), attachment,
                                      MailRecipient);
    request.TimeLimitMs = MailTimeLimitMs;
    // An installed launcher receives the bare program name; the PATH search happens only in
    // RunMailProgram.
    const TChildRunResult result = Launcher() ? Launcher()(request) : RunMailProgram(request);
    // A program that did not start gets the text with the address to write to by hand. One that
    // started but ended abnormally or with a nonzero code gets the general error, and success
    // stays silent.
    if (result.Outcome == TChildOutcome::NotStarted)
        shell.ShowAppMessage(MailProgramMissingText(MailRecipient, errorReport).c_str(), nullptr, MB_OK | MB_ICONWARNING);
    else if (result.Outcome != TChildOutcome::Exited || result.ExitCode != 0)
        shell.ShowAppMessage("Почтовая программа xdg-email не смогла открыть письмо", nullptr, MB_OK | MB_ICONERROR);
}

void SetHelpViewer(THelpViewer viewer)
{
    Viewer() = std::move(viewer);
}

std::string MissingHelpText(const std::string& path)
{
    return "Файл справки " + path + " не найден";
}

void ShowHelpFile(const std::string& path)
{
    if (path.empty() || !FileExists(path)) {
        GetShellServices().ShowTrayBalloon(MissingHelpText(path).c_str(), "Справка", BalloonWarning);
        return;
    }
    if (Viewer())
        Viewer()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

bool ForwardToTextWindow(QWidget* window, QAction& action, bool update)
{
    // True means the command has been dealt with and the caller must not apply its own rule. A
    // null window fails both casts and gives false.
    if (dynamic_cast<TTextEditForm*>(window) == nullptr && dynamic_cast<THTMLViewWnd*>(window) == nullptr)
        return false;
    // A command the window does not have is off while it is active.
    if (update && FindForwardedAction(*window, action) == nullptr) {
        action.setEnabled(false);
        return true;
    }
    if (auto* text = dynamic_cast<TTextEditForm*>(window)) {
        update ? text->ForwardActionUpdate(action) : text->ForwardActionExecute(action);
    } else if (auto* html = dynamic_cast<THTMLViewWnd*>(window)) {
        update ? html->ForwardActionUpdate(action) : html->ForwardActionExecute(action);
    }
    return true;
}

void AddDocumentWindowCommands(TDocumentWindowCommands commands)
{
    WindowCommands().push_back(std::move(commands));
}

void ClearDocumentWindowCommands()
{
    WindowCommands().clear();
}

void CreateMainCommands(TMainForm& form)
{
    // A report window prints through its own dialog; its print actions
    // do nothing themselves.
    ClearDocumentWindowCommands();
    // This entry is registered before the general one below, so a report window's print command
    // reaches PrintReport and not its own action of that name.
    AddDocumentWindowCommands({[](QWidget* window, const std::string& command) {
                                   return command == "PrintAction" && dynamic_cast<TReportWnd*>(window) != nullptr;
                               },
                               [](QWidget* window, const std::string&) {
                                   // The cast needs no test of its own: Execute is called right
                                   // after Enabled has confirmed the type of the same window.
                                   static_cast<TReportWnd*>(window)->PrintReport();
                               }});
    // The text and HTML windows carry print actions of the same names.
    AddDocumentWindowCommands({[](QWidget* window, const std::string& command) {
                                   QAction* own = FindNamedAction(window, command.c_str());
                                   return own != nullptr && own->isEnabled();
                               },
                               [](QWidget* window, const std::string& command) {
                                   if (QAction* own = FindNamedAction(window, command.c_str()))
                                       own->trigger();
                               }});
    // A name the form does not find is skipped. The callbacks are copied into the action because
    // they outlive this call, and without an enabled callback the action simply stays on.
    auto handle = [&form](const char* name, std::function<void()> execute, std::function<bool()> enabled = {}) {
        TQtAction* action = form.FindFrameAction(name);
        if (action == nullptr)
            return;
        // The form creates its frame actions disabled, so one without a handler stays grey.
        action->setEnabled(true);
        action->OnExecute = [execute](TQtAction&) { execute(); };
        if (enabled)
            action->OnUpdate = [enabled](TQtAction& self) { self.setEnabled(enabled()); };
    };
    TPipelineDoc& document = form.GetDocument();
    handle("ErrorMailAction", [&document] { SendMailToDevelopers(document, true); });
    handle("QuestMailAction", [&document] { SendMailToDevelopers(document, false); });
    // The guide beside the program takes the place of the help files.
    handle("HelpAction", [] { ShowHelpPage(HelpContentsPage); });
    handle("OOAction", [] { ShowHelpPage(HelpOverviewPage); });
    handle("VeltorHelpAction", [] { ShowHelpPage(HelpFittingPage); });
    handle("AboutAction", [&form] {
        TAboutBox box(&form);
        box.exec();
    });
    // These three are bound outside the helper because forwarding needs the action itself, to find
    // the window's own action that matches it.
    for (const char* name : {"PrintAction", "PrintPreviewAction", "PageSetupAction"}) {
        TQtAction* action = form.FindFrameAction(name);
        if (action == nullptr)
            continue;
        const std::string command = name;
        action->setEnabled(true);
        action->OnExecute = [command](TQtAction& self) {
            QMdiSubWindow* child = ActiveChild();
            if (child == nullptr || !ForwardToTextWindow(child->widget(), self, false))
                PrintCommandExecute(command);
        };
        // With no active child, PrintCommandEnabled answers false and the command turns grey.
        action->OnUpdate = [command](TQtAction& self) {
            QMdiSubWindow* child = ActiveChild();
            if (child == nullptr || !ForwardToTextWindow(child->widget(), self, true))
                self.setEnabled(PrintCommandEnabled(command));
        };
    }
    handle("PrintSetupAction", [&form] {
        if (PrinterSetupDialog)
            PrinterSetupDialog(&form);
    });
    // The slot is tested at each update and not once here, since TMainFileArrival may set it after
    // this call and clears it when destroyed.
    handle("QueryUpdatesAction", [] {
        if (QueryUpdatesSlot)
            QueryUpdatesSlot();
    }, [] { return static_cast<bool>(QueryUpdatesSlot); });

    QMenu* databases = form.FindMenu("DataBasesItem");
    // The material databases, one a norm group, under an entry of their own.
    QMenu* materials = nullptr;
    if (databases != nullptr) {
        materials = databases->addMenu(ToQString("БД по материалам"));
        materials->setObjectName(QStringLiteral("DBMaterialItem"));
    }
    // The actions are created even when the form has no databases menu; they are then in the
    // action list but in no menu.
    for (int i = 0; i < CatalogueActionCount; ++i) {
        const TCatalogueAction& entry = CatalogueActions[i];
        TQtAction* action = form.ActionListFrame.AddAction(entry.Name, entry.Caption);
        const int tag = entry.Tag;
        if (i < MaterialActionCount) {
            action->setCheckable(true);
            action->OnExecute = [tag](TQtAction&) { DBMaterialActionExecute(tag); };
            // Qt flips a checkable action when it is clicked, so the mark is set again from the
            // project's norm on each update; browsing a database does not change the norm.
            action->OnUpdate = [tag, &document](TQtAction& self) {
                self.setChecked(MaterialEntryChecked(tag, document.NormCode));
            };
        } else {
            action->OnExecute = [tag](TQtAction&) { DBDetailActionExecute(tag); };
        }
        if (databases != nullptr)
            (i < MaterialActionCount ? materials : databases)->addAction(action);
    }
    // The form has a tray icon only where the desktop offers a tray. Passing the form as the
    // context object ends the connection with it, so the captured reference is not used
    // afterwards.
    if (QSystemTrayIcon* tray = form.GetTrayIcon())
        QObject::connect(tray, &QSystemTrayIcon::activated, &form, [&form](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                TrayIconDblClick(form);
        });
}
