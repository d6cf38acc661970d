/*
 * Runs a panel with two pages, one for messages and one for commands with their history. Messages
 * are kept in Lines and copied to the memo, at once or, between BeginUpdate and EndUpdate, as one
 * block at the end. A double click leads back from a message to the model: the line's text and
 * number, with the listing's tags, select something in the view and bring up the matching input
 * pages. Commands and macros go to the shared interpreter, which PrepareInterpreter points at the
 * current project before each run. Keys and double clicks arrive through one event filter.
 */
#include "Podval.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <fstream>

#include "CmdLine.h"
#include "DocumentGlobals.h"
#include "Cp1251.h"
#include "EditionSettings.h"
#include "ElementSheet.h"
#include "FindTextDialog.h"
#include "HelpViewer.h"
#include "ListingNavigation.h"
#include "MainServices.h"
#include "PanelVvoda.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "ChildProcess.h"
#include "ProgramSettings.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtFont.h"
#include "QtText.h"
#include "ShellServices.h"
#include "TextError.h"
#include "TrayBalloon.h"

TPodval* MessagesPanel = nullptr;

namespace {

QPlainTextEdit* MakeMemo(QWidget* owner, const char* name)
{
    auto* memo = new QPlainTextEdit(owner);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFocusPolicy(Qt::ClickFocus);
    // The context menu is made of the actions added to the memo, which the panel's constructor
    // does.
    memo->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Holds only until the constructor reaches ApplyTextFont, which sets the font of the settings.
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(18);
    memo->setFont(font);
    return memo;
}

QAction* MakeAction(QWidget* owner, const char* name, const char* caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(ToQString(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(ToQString(caption));
    action->setShortcut(shortcut);
    // The key works only with the focus in a widget the action was added to, or in its children.
    // So Ctrl+C typed in the command edit stays with the edit.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

// The option command's edition switch and drawing flags, and its help.
class TMainCmdShell : public TCmdShell {
public:
    std::string ProgramFolder() override { return GetProgramFileFolder(); }
    // The guide beside the program stands for the help file.
    void ShowHelpContext(const std::string&, int topic) override { ::ShowHelpContext(topic); }
    void SetEditionMode(int mode) override
    {
        // The edition already running keeps what it holds: reading its file
        // again would drop the session's recent files and placement.
        if (mode == EditionMode) {
            ApplyEditionToMainWindow();
            return;
        }
        // The old edition's settings go to its own file first: the close
        // writes only the new edition's.
        SaveMainWindowLayout();
        // Must stand between the save and the restore, which work for the edition in force. Going
        // from edition 1 to 2 saves the settings of 1 and then reads those of 2.
        EditionMode = mode;
        ApplyEditionToMainWindow();
        // The new edition's own stored settings: the close writes its file
        // back from what is in memory. The open project keeps its own norm.
        const std::int32_t norm = CurrentPipeline ? CurrentPipeline->NormCode : 0;
        RestoreMainWindowLayout();
        if (CurrentPipeline)
            CurrentPipeline->NormCode = norm;
        // Comes after the restore, so that the timer follows the settings just read.
        GetShellServices().ApplyAutoSaveSettings();
    }
    // Every flag other than GLExtFlag lands in NewDraw, so a new flag needs a branch of its own
    // here.
    void SetDrawFlag(TDrawFlag flag, bool value) override { (flag == GLExtFlag ? ExtendedGL : NewDraw) = value; }
};

// The FE part of the project document and, when it is one, the active view
// as the command language's view.
void PrepareInterpreter()
{
    // Static because the interpreter keeps a pointer to it after this function returns.
    static TMainCmdShell shell;
    CommandInterpreter.Shell = &shell;
    TProjectView* view = GetActiveProjectView();
    // The document may come from the main project view when no view is active, but the
    // interpreter's View is taken from an active view only. With neither, the document is set to
    // null.
    TProjectView* project = view != nullptr ? view : GetMainProjectView();
    CommandInterpreter.SetDocument(project != nullptr ? project->GetGridDocument() : nullptr);
    // The project view runs the FE code outside the pipe-stress edition.
    CommandInterpreter.View = view != nullptr && !TProjectView::PipelineEdition() ? view->CommandView() : nullptr;
}

void ShowNotice(const std::string& text)
{
    GetShellServices().ShowTrayBalloon(text.c_str(), ApplicationTitle(), BalloonWarning);
}

} // namespace

TPodval::TPodval(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Podval"));
    setWindowTitle(ToQString("Подвал"));
    OutputMemo = MakeMemo(this, "OutputMemo");
    OutputMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OutputMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->addTab(ToQString("Сообщения"));
    TabSet->addTab(ToQString("Команды"));
    CmdMemo = MakeMemo(this, "CmdMemo");
    CmdMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The first tab became current when it was added, before currentChanged was connected, so the
    // pages are put by hand into the state TabSetChange(0) would give.
    CmdMemo->hide();
    CmdPanel = new QWidget(this);
    CmdPanel->setObjectName(QStringLiteral("CmdPanel"));
    // The fixed height keeps the strip's place in the layout when the edit inside it is hidden on
    // the messages page.
    CmdPanel->setFixedHeight(24);
    CmdEdit = new QLineEdit(CmdPanel);
    CmdEdit->setObjectName(QStringLiteral("CmdEdit"));
    CmdEdit->hide();
    // The button sits at the right end inside the command edit.
    RunMacroBtn = new QToolButton(CmdEdit);
    RunMacroBtn->setObjectName(QStringLiteral("RunMacroBtn"));
    RunMacroBtn->setText(QStringLiteral("..."));
    RunMacroBtn->setToolTip(ToQString("Запустиить макрос lua"));
    RunMacroBtn->setCursor(Qt::ArrowCursor);
    auto* editLayout = new QHBoxLayout(CmdEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addStretch();
    editLayout->addWidget(RunMacroBtn);
    auto* cmdLayout = new QHBoxLayout(CmdPanel);
    cmdLayout->setContentsMargins(0, 0, 0, 0);
    cmdLayout->addWidget(CmdEdit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(OutputMemo);
    layout->addWidget(CmdMemo);
    layout->addWidget(CmdPanel);
    layout->addWidget(TabSet);
    FindDialog1 = new TFindTextDialog(this);
    FindDialog1->OnFind = [this] { Find(); };

    OutputWarningAction = MakeAction(this, "OutputWarningAction", "Не выводить предупреждения", QKeySequence(Qt::CTRL | Qt::Key_W));
    OutputWarningAction->setCheckable(true);
    OutputCutAction = MakeAction(this, "OutputCutAction", "Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X));
    OutputCopyAction = MakeAction(this, "OutputCopyAction", "Копировать", QKeySequence(Qt::CTRL | Qt::Key_C));
    OutputPasteAction = MakeAction(this, "OutputPasteAction", "Вставить", QKeySequence(Qt::CTRL | Qt::Key_V));
    OutputDelAction = MakeAction(this, "OutputDelAction", "Удалить", QKeySequence(Qt::Key_Delete));
    OutputSelectAllAction = MakeAction(this, "OutputSelectAllAction", "Выделить всё", QKeySequence(Qt::CTRL | Qt::Key_A));
    OutputFindAction = MakeAction(this, "OutputFindAction", "Найти...", QKeySequence(Qt::CTRL | Qt::Key_F));
    OutputFindNextAction = MakeAction(this, "OutputFindNextAction", "Найти далее", QKeySequence(Qt::Key_F3));
    connect(OutputWarningAction, &QAction::triggered, this, [this] { OutputWarningActionExecute(); });
    connect(OutputCutAction, &QAction::triggered, OutputMemo, &QPlainTextEdit::cut);
    connect(OutputCopyAction, &QAction::triggered, OutputMemo, &QPlainTextEdit::copy);
    connect(OutputPasteAction, &QAction::triggered, OutputMemo, &QPlainTextEdit::paste);
    connect(OutputDelAction, &QAction::triggered, this, [this] { OutputMemo->textCursor().removeSelectedText(); });
    connect(OutputSelectAllAction, &QAction::triggered, OutputMemo, &QPlainTextEdit::selectAll);
    connect(OutputFindAction, &QAction::triggered, this, [this] { OutputFindActionExecute(); });
    connect(OutputFindNextAction, &QAction::triggered, this, [this] { OutputFindNextActionExecute(); });
    // A null marks a separator. The real actions are shared by both memos, while each memo gets
    // separators of its own.
    const QList<QAction*> actions = {OutputWarningAction, nullptr, OutputCutAction, OutputCopyAction,
                                     OutputPasteAction, OutputDelAction, OutputSelectAllAction, nullptr,
                                     OutputFindAction, OutputFindNextAction};
    for (QPlainTextEdit* memo : {OutputMemo, CmdMemo})
        for (QAction* action : actions) {
            if (action != nullptr) {
                memo->addAction(action);
                continue;
            }
            auto* separator = new QAction(memo);
            separator->setSeparator(true);
            memo->addAction(separator);
        }
    // Selection and content decide which actions are enabled, so both signals refresh them.
    connect(OutputMemo, &QPlainTextEdit::selectionChanged, this, [this] { UpdateActions(); });
    connect(OutputMemo, &QPlainTextEdit::textChanged, this, [this] { UpdateActions(); });
    connect(TabSet, &QTabBar::currentChanged, this, [this](int index) { TabSetChange(index); });
    connect(RunMacroBtn, &QToolButton::clicked, this, [this] { RunMacroBtnClick(); });
    // A scroll area receives keys itself but mouse events through its viewport, hence both are
    // watched for each memo.
    for (QWidget* watched : {static_cast<QWidget*>(OutputMemo), static_cast<QWidget*>(CmdMemo),
                             OutputMemo->viewport(), CmdMemo->viewport(), static_cast<QWidget*>(CmdEdit)})
        watched->installEventFilter(this);

    ApplyTextFont();
    // In other editions the tab bar is hidden and tab 0 stays current, which leaves just the
    // messages.
    const bool commands = EditionMode == 2;
    TabSet->setVisible(commands);
    CmdPanel->setVisible(commands);
    UpdateActions();
}

void TPodval::UpdateActions()
{
    const bool selected = OutputMemo->textCursor().hasSelection();
    // MakeMemo makes the memo read-only, so cut, paste and delete stay disabled unless that is
    // lifted.
    const bool editable = !OutputMemo->isReadOnly();
    const bool any = !OutputMemo->document()->isEmpty();
    // The action reads "do not show", so its check mark is the opposite of the flag.
    OutputWarningAction->setChecked(!ShowListingWarnings);
    OutputCutAction->setEnabled(editable && selected);
    OutputCopyAction->setEnabled(selected);
    OutputPasteAction->setEnabled(editable);
    OutputDelAction->setEnabled(editable && selected);
    OutputFindAction->setEnabled(any);
    OutputFindNextAction->setEnabled(any);
}

// Also drops what an open update has gathered, but leaves UpdateDepth alone, so it may be called
// between BeginUpdate and EndUpdate.
void TPodval::ClearMessages()
{
    Lines.clear();
    Pending.clear();
    PendingAny = false;
    OutputMemo->clear();
}

void TPodval::AddMessage(const char* text)
{
    // A null text counts as an empty line, so each call adds exactly one entry to Lines.
    Lines.emplace_back(text ? text : "");
    if (UpdateDepth == 0) {
        OutputMemo->appendPlainText(ToQString(Lines.back()));
        return;
    }
    // PendingAny is needed because Pending can be empty after a message. Adding "" and then "A"
    // gives "\nA", two lines; a test for an empty Pending would lose the blank one and shift the
    // numbers of the lines after it.
    if (PendingAny)
        Pending += '\n';
    Pending += Lines.back();
    PendingAny = true;
}

void TPodval::BeginUpdate()
{
    // Calls nest by count, and only the outermost one stops the painting.
    if (UpdateDepth++ == 0)
        OutputMemo->setUpdatesEnabled(false);
}

void TPodval::EndUpdate()
{
    // An end without a begin is ignored. After two begins the first end takes the depth from 2 to
    // 1 and returns; the second reaches 0 and writes the text.
    if (UpdateDepth == 0 || --UpdateDepth > 0)
        return;
    if (PendingAny)
        OutputMemo->appendPlainText(ToQString(Pending));
    Pending.clear();
    PendingAny = false;
    // Painting resumes only after the append, so the whole block is drawn at once.
    OutputMemo->setUpdatesEnabled(true);
}

void TPodval::ShowPanel()
{
    show();
    // A widget stays invisible inside a hidden parent, so the host has to be shown as well.
    SetHostVisible(true);
}

void TPodval::SetHostVisible(bool visible)
{
    if (QWidget* host = parentWidget())
        host->setVisible(visible);
}

void TPodval::LoadMessagesFromFile(const std::string& path)
{
    // Cleared before the file is opened, so a file that cannot be read leaves an empty panel
    // rather than old messages.
    ClearMessages();
    std::ifstream in(Cp1251ToUtf8(path), std::ios::binary);
    if (!in)
        return;
    BeginUpdate();
    std::string line;
    while (std::getline(in, line)) {
        // Binary reading keeps the carriage return of a CRLF ending: "abc\r\n" arrives as "abc\r"
        // and is cut to "abc".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        AddMessage(line.c_str());
    }
    EndUpdate();
}

bool TPodval::CountMessages(int& errors, int& warnings) const { return CountMessageIssues(*this, errors, warnings); }

void TPodval::ApplyTextFont()
{
    for (QPlainTextEdit* memo : {OutputMemo, CmdMemo}) {
        memo->setFont(FontOfRecord(TextFont.Data));
        // A changed copy of the memo's own palette, so that the colours other than the text's
        // stay.
        QPalette colors = memo->palette();
        colors.setColor(QPalette::Text, ColorOfRef(TextFont.Color));
        memo->setPalette(colors);
    }
}

void TPodval::TabSetChange(int index)
{
    // Index 0 is the messages page and any other index the commands page. CmdPanel itself is not
    // touched, only the edit inside it.
    OutputMemo->setVisible(index == 0);
    CmdEdit->setVisible(index != 0);
    CmdMemo->setVisible(index != 0);
}

void TPodval::OutputMemoDblClick()
{
    if (Lines.empty())
        return;
    // The block's number, counted from 0, serves as the line's index for the tags. This holds only
    // while each message takes exactly one block of the memo.
    const QTextBlock block = OutputMemo->textCursor().block();
    TShellServices& shell = GetShellServices();
    auto* view = dynamic_cast<TPipelineView*>(shell.GetActiveProjectView());
    TProjectWnd* mainWindow = nullptr;
    // When the active view is not a pipeline view, the main project's view is tried and its window
    // remembered, to be raised after a successful selection. The view may still be null when it is
    // passed on.
    if (view == nullptr) {
        view = dynamic_cast<TPipelineView*>(shell.GetMainProjectView());
        mainWindow = GetMainProjectWindow();
    }
    const TListingNavigation outcome =
        NavigateListingLine(FromQString(block.text()), block.blockNumber(), ListingTags, view, shell);
    // With nothing selected, neither the focus nor the input pages change.
    if (!outcome.Selected)
        return;
    if (mainWindow != nullptr) {
        mainWindow->raise();
        mainWindow->setFocus();
    }
    if (outcome.ShowInputPanel && InputPanel != nullptr)
        InputPanel->ShowPanel();
    if (InputPanel != nullptr && InputPanel->PageControl != nullptr) {
        // Stays null for Unchanged, so the user's current tab is kept.
        QWidget* page = nullptr;
        switch (outcome.Pages.Input) {
        case TListingInputPage::Detal:
            page = InputPanel->tbsDetal;
            break;
        case TListingInputPage::Node:
            page = InputPanel->tbsNode;
            break;
        case TListingInputPage::Section:
            page = InputPanel->tbsSection;
            break;
        case TListingInputPage::Unchanged:
            break;
        }
        if (page != nullptr)
            InputPanel->PageControl->setCurrentWidget(page);
    }
    // A null sheet name means the sheet keeps its page.
    if (ElementSheet != nullptr && outcome.Pages.Sheet != nullptr)
        ElementSheet->ShowPageByName(outcome.Pages.Sheet);
}

// True makes eventFilter swallow the key; for any other key false lets the memo handle it as
// usual.
bool TPodval::OutputMemoKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier))
        return false;
    // The key of F, also under the Russian layout, where it carries "А".
    if (key != 'F' && key != 'f' && key != 0x410 && key != 0x430 && key != 0xFFC0 && key != 0xFFE0)
        return false;
    FindDialog1->SetDirectionVisible(true);
    FindDialog1->show();
    FindDialog1->raise();
    return true;
}

void TPodval::OutputWarningActionExecute()
{
    const auto* document = dynamic_cast<const TPipelineDoc*>(CurrentDocument);
    // Flipped before the listing is read again, and also without a document, in which case only
    // the check mark follows.
    ShowListingWarnings = !ShowListingWarnings;
    UpdateActions();
    if (document == nullptr)
        return;
    // Read with its tags again, so that the tags' lines stay the shown ones.
    ReadSolverListing(document->GetListingName(), *this);
    ShowPanel();
}

void TPodval::OutputFindActionExecute()
{
    const QString selected = OutputMemo->textCursor().selectedText();
    // Without a selection the dialog keeps the text of the last search.
    if (!selected.isEmpty())
        FindDialog1->SetFindText(FromQString(selected));
    FindDialog1->SetDirectionVisible(true);
    FindDialog1->show();
    FindDialog1->raise();
}

void TPodval::OutputFindNextActionExecute()
{
    // With no text to look for yet, "find next" opens the dialog instead of searching.
    if (FindDialog1->GetFindText().empty())
        OutputFindActionExecute();
    else
        Find();
}

bool TPodval::Find()
{
    const std::string wanted = FindDialog1->GetFindText();
    const QString text = OutputMemo->toPlainText();
    const QString needle = ToQString(wanted);
    QTextCursor cursor = OutputMemo->textCursor();
    qsizetype found = -1;
    if (!needle.isEmpty()) {
        if (FindDialog1->IsDown()) {
            // Starting at the selection's end makes a repeated search move on: in "ab ab" with the
            // first "ab" selected, the search starts at 2 and finds 3.
            found = text.indexOf(needle, cursor.selectionEnd(), Qt::CaseSensitive);
        } else {
            // The first occurrence before the selection, from the start.
            found = text.indexOf(needle, 0, Qt::CaseSensitive);
            // The match must end no later than the selection starts. In "ab ab" with the cursor at
            // 3, the match at 0 ends at 2 and is taken; with the cursor at 0 it is refused.
            if (found >= 0 && found + needle.size() > cursor.selectionStart())
                found = -1;
        }
    }
    // An empty search text ends here too, since found keeps its initial -1.
    if (found < 0) {
        ShowNotice("Текст " + wanted + " не найден.");
        return false;
    }
    // An index in the plain text is also a cursor position, as a line break counts as one
    // character in both. The anchor goes to the start and the cursor to the end, which selects the
    // match.
    cursor.setPosition(static_cast<int>(found));
    cursor.setPosition(static_cast<int>(found + needle.size()), QTextCursor::KeepAnchor);
    OutputMemo->setTextCursor(cursor);
    OutputMemo->setFocus();
    return true;
}

void TPodval::CmdEditKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    std::string text = FromQString(CmdEdit->text());
    CmdEdit->clear();
    // Repeated for each command, because the active view may have changed since the last one.
    PrepareInterpreter();
    bool accepted = false;
    try {
        accepted = CommandInterpreter.Execute(text);
    } catch (const CTextError& error) {
        GetShellServices().ShowAppMessage(error.what(), nullptr, MB_OK | MB_ICONERROR);
    }
    if (accepted)
        CmdMemo->appendPlainText(ToQString(text));
    else if (!CommandInterpreter.Refusal.empty())
        // The history keeps accepted commands only; the reason is a notice
        // that leaves the next command to be typed.
        ShowNotice(CommandInterpreter.Refusal);
}

void TPodval::CmdMemoDblClick()
{
    // The old command is only put back for editing; it runs when Enter is pressed.
    CmdEdit->setText(CmdMemo->textCursor().block().text());
    CmdEdit->setFocus();
}

void TPodval::RunMacroBtnClick()
{
    FileDialogDescriptor dialog{"Макросы lua|*.lua|Все файлы|*.*", "Запуск макроса lua", "", ""};
    if (!GetShellServices().ExecuteOpenDialog(dialog))
        return;
    // Reached only once a file is chosen, and needed before RunMacro for the same reason as before
    // a typed command.
    PrepareInterpreter();
    CommandInterpreter.RunMacro(dialog.FileName);
}

bool TPodval::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == CmdEdit) {
            CmdEditKeyDown(key->key());
            // The key still goes on to the edit, so ordinary typing is not disturbed.
            return false;
        }
        return OutputMemoKeyDown(key->key(), key->modifiers());
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A double click in the command edit matches neither viewport and falls through to the
        // default handling.
        QPlainTextEdit* memo = watched == OutputMemo->viewport() ? OutputMemo
                               : watched == CmdMemo->viewport()  ? CmdMemo
                                                                 : nullptr;
        if (memo != nullptr) {
            // The filter runs before the memo sees the click, so the cursor is placed by hand;
            // both handlers read the line from it.
            memo->setTextCursor(memo->cursorForPosition(mouse->position().toPoint()));
            if (memo == OutputMemo)
                OutputMemoDblClick();
            else
                CmdMemoDblClick();
            // Keeps the memo from selecting the word under the mouse, its own answer to a double
            // click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
