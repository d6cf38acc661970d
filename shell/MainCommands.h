#pragma once
// The remaining commands of the main window: auto-save, mail to the
// developers, help and about, printing of the active document window, the
// catalogue databases, the tray icon and the update check on request.
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"

class QAction;
class QTimer;
class QWidget;
class TAction;
class TDocument;
class TMainForm;
class TPipelineDoc;

// The actions of the menu "Базы данных" with their catalogue table kinds.
struct TCatalogueAction {
    const char* Name;
    const char* Caption;
    int Tag;
};
inline constexpr int CatalogueActionCount = 22;
extern const TCatalogueAction CatalogueActions[CatalogueActionCount];
// The material databases are the first nine.
inline constexpr int MaterialActionCount = 9;

// The entry of the material database with the tag carries the check mark
// for a project on the norm (norm 3 marks norm 1's, 402 to 404 norm 4's).
bool MaterialEntryChecked(int tag, int projectNorm);

// Every "SaveInterval" minutes: a modified project is saved, after a
// question when "PerformSave" is on; the timer restarts afterwards.
void AutoSaveTimerTimer(TDocument& document, QTimer& timer);

// The mail texts: the identification line, the release and the patch.
std::string MailText(bool errorReport, const std::string& identification);
std::string MailSubject(bool errorReport);
// The desktop mail program and its argument list (texts CP1251, given on
// as UTF-8); no attachment for an empty path, no recipient when empty.
inline constexpr const char* MailProgram = "xdg-email";
std::vector<std::string> MailArguments(const std::string& subject, const std::string& body,
                                       const std::string& attachment, const std::string& recipient);
// Runs the mail program; replaceable for tests.
using TMailLauncher = std::function<TChildRunResult(const TChildRunRequest&)>;
// What the mail commands say when xdg-email cannot be started: that it is
// missing, and the address (and subject) to write to by hand.
std::string MailProgramMissingText(const std::string& recipient, bool errorReport);
void SetMailLauncher(TMailLauncher launcher);
// ErrorMailActionExecute / QuestMailActionExecute: a titled project goes as
// an attached copy in the current release, written to the temporary folder.
void SendMailToDevelopers(TPipelineDoc& document, bool errorReport);

// The help file of the edition, set at start.
extern std::string ApplicationHelpFile;
// Opens a help file with the desktop's viewer; a missing one is said in a
// balloon. The viewer is replaceable for tests.
using THelpViewer = std::function<void(const std::string& path)>;
void SetHelpViewer(THelpViewer viewer);
void ShowHelpFile(const std::string& path);
// "Файл справки %s не найден".
std::string MissingHelpText(const std::string& path);

// What the main window cannot do itself for its document windows: text,
// HTML and report windows answer the print commands ("PrintAction",
// "PrintPreviewAction", "PageSetupAction") through these slots, which the
// windows' owners install. Enabled answers whether the window takes the
// command; Execute runs it.
struct TDocumentWindowCommands {
    std::function<bool(QWidget* window, const std::string& command)> Enabled;
    std::function<void(QWidget* window, const std::string& command)> Execute;
};
void AddDocumentWindowCommands(TDocumentWindowCommands commands);
// In a text or HTML window the main window's command of the same name runs
// the window's own action, or takes its state; false for any other window.
bool ForwardToTextWindow(QWidget* window, QAction& action, bool update);
void ClearDocumentWindowCommands();
// The printer set-up dialog of the print set-up command; replaceable for tests.
extern std::function<void(QWidget* owner)> PrinterSetupDialog;
// The manual update check (CheckForUpdates with a null argument), installed
// by the update check; without it the command is disabled.
extern std::function<void()> QueryUpdatesSlot;

// Gives the frame actions of the form these handlers and fills the menu
// "Базы данных".
void CreateMainCommands(TMainForm& form);
