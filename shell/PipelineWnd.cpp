/*
 * Builds the pipe editor's model window out of tables: rows become actions, actions get bindings
 * to the document and the view, and menu words become menus that find their actions by name. The
 * constructor's order matters, because bindings, menus and shared shortcuts look up actions that
 * earlier steps have put in the lists. From then on control comes back through the actions'
 * handlers, which ask for the current document when they run. The search by marker goes from its
 * action to a non-modal dialog, then to a report file shown as messages.
 */
#include "PipelineWnd.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "ChartModule.h"
#include "DocumentGlobals.h"
#include "OpenGLWidget.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "PipelineWndCommands.h"
#include "QtText.h"
#include "ShellServices.h"
#include "VisualisationActions.h"
#include "SolverListing.h"

namespace {

// Asked anew at each call, so a binding follows a change of document. Null stands both for no
// document and for one of another kind.
TPipelineDoc* PipelineDocument()
{
    return dynamic_cast<TPipelineDoc*>(CurrentDocument);
}

// The name must match exactly, case included; null when the table has no such row.
const TPipelineCommand* FindViewCommand(const char* name)
{
    for (const TPipelineCommand& command : PipelineCommandTable)
        if (std::strcmp(command.Name, name) == 0)
            return &command;
    return nullptr;
}

// Both lists of the window as one, its own first, for the view's binder.
class TWindowActions : public TActionWindow {
public:
    explicit TWindowActions(TPipelineWnd& window) : Window(window) {}
    TAction* FindAction(const std::string& name) override { return Window.FindWindowAction(name); }

private:
    // Only a reference: BindViewCommands makes the adapter on the stack for a single call.
    TPipelineWnd& Window;
};

// The non-modal find dialog of the search by marker.
class TMarkerFindDialog : public QDialog {
public:
    TMarkerFindDialog(QWidget* parent, std::function<void(const QString&, bool, bool)> find) : QDialog(parent)
    {
        // FindByMarkerActionExecute and FindDialog1Find get the dialog back by this name. The
        // class has no meta-object of its own, so the name must stay unique among the dialogs
        // below the window.
        setObjectName(QStringLiteral("FindDialog1"));
        setProperty("HelpContext", FindByMarkerHelpContext);
        setModal(false);
        setWindowTitle(ToQString("Поиск по маркеру"));
        auto* layout = new QVBoxLayout(this);
        Text = new QLineEdit(this);
        MatchCase = new QCheckBox(ToQString("С учетом регистра"), this);
        WholeWord = new QCheckBox(ToQString("Только слово целиком"), this);
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* findButton = buttons->addButton(ToQString("Найти далее"), QDialogButtonBox::AcceptRole);
        buttons->addButton(ToQString("Отмена"), QDialogButtonBox::RejectRole);
        layout->addWidget(Text);
        layout->addWidget(WholeWord);
        layout->addWidget(MatchCase);
        layout->addWidget(buttons);
        // The fields are read at the click, not when the dialog is built. The box's accepted
        // signal is not connected, so the button itself leaves the dialog open; FindDialog1Find
        // closes it after the search.
        connect(findButton, &QPushButton::clicked, this,
                [this, find] { find(Text->text(), MatchCase->isChecked(), WholeWord->isChecked()); });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit* Text;
    QCheckBox* MatchCase;
    QCheckBox* WholeWord;
};

} // namespace

// Zero is a valid answer, with its report shown; -1 means there was no temporary folder or no
// report file, and then the messages stay as they were.
int SearchMarkersToMessages(const TPipelineDoc& document, const std::string& text, bool matchCase, bool wholeWord,
                            TShellServices& shell)
{
    std::string folder;
    if (!shell.GetTempFolder(folder))
        return -1;
    // Joined without a separator, so the folder has to end with one.
    const std::string path = folder + MarkerSearchFileName;
    // A fresh report each time; the listing of the analyses is not touched.
    std::error_code error;
    // Without the removal a report left by an earlier search would pass the existence check below.
    // The error is ignored, since a missing file is normal on the first search.
    std::filesystem::remove(std::filesystem::u8path(path), error);
    const int found = document.SearchMarkers(path.c_str(), text.c_str(), matchCase, wholeWord);
    if (!std::filesystem::exists(std::filesystem::u8path(path), error))
        return -1;
    ShowFileInMessages(path, shell);
    return found;
}

TPipelineWnd::TPipelineWnd(TOpenGLView* view, QWidget* parent)
    : TOpenGLWnd(view, parent), PipelineView(dynamic_cast<TPipelineView*>(view)), ActionListPipeline(this),
      MainMenuPipeline(new QMenuBar(this))
{
    ActionListPipeline.setObjectName(QStringLiteral("ActionListPipeline"));
    MainMenuPipeline->setObjectName(QStringLiteral("MainMenuPipeline"));
    MainMenuPipeline->hide(); // merged into the main window's menu bar
    AddPipelineActions();
    AddMissingBaseActions();
    // Must follow AddMissingBaseActions, which may only just have created this action with its
    // bare name as the caption.
    if (TQtAction* saveAs = FindWindowAction("SaveDocumentAsAction")) {
        saveAs->SetCaption("Сохранить проект как...");
        saveAs->SetHint("Сохранить проект как...");
    }
    BuildMenus();
    BindDocumentCommands();
    BindViewCommands();
    // Compares the shortcuts the list holds at this point; actions added to it later take no part.
    BindSharedShortcuts();
    // The first pipeline window of the run owns the visualisation actions.
    CreateVisualisationActionsOnce(ActionListPipeline);
    if (PipelineView != nullptr)
        PipelineView->GraphFactory = GraphWndFactory();
}

TPipelineWnd::~TPipelineWnd()
{
    // Done in the destructor's body, while the member list and its actions still exist.
    FreeActionBindings(ActionListPipeline.Actions());
}

std::vector<TMenuGroup> TPipelineWnd::GetMenus() const
{
    std::vector<TMenuGroup> menus;
    // Menus come in the order of the bar, with the group number that BuildMenus stored as a
    // property.
    for (QAction* item : MainMenuPipeline->actions())
        if (QMenu* menu = item->menu())
            menus.push_back({menu, menu->property("GroupIndex").toInt()});
    return menus;
}

// Virtual, but calls made while this constructor runs end here even for a derived window, so lists
// added by an override only count afterwards.
std::vector<TActionList*> TPipelineWnd::WindowLists()
{
    return {&ActionListPipeline, &GetActions()};
}

TQtAction* TPipelineWnd::FindWindowAction(const std::string& name)
{
    // The first list that has the name decides: if its action is not a TQtAction the answer is
    // null, and the next list is not tried.
    for (TActionList* list : WindowLists())
        if (TAction* action = list->FindAction(name))
            return dynamic_cast<TQtAction*>(action);
    return nullptr;
}

void TPipelineWnd::AddPipelineActions()
{
    for (const TPipelineActionRow& row : PipelineActionRows()) {
        // A row with its own caption never consults the command table. A row without one takes
        // caption, hint and shortcut together from the command; if no command is found either, the
        // name becomes the caption, and the row's own hint and shortcut apply.
        const TPipelineCommand* command = row.Caption == nullptr ? FindViewCommand(row.Name) : nullptr;
        const char* caption = command != nullptr ? command->Caption : (row.Caption != nullptr ? row.Caption : row.Name);
        const char* hint = command != nullptr ? command->Hint : row.Hint;
        const char* shortcut = command != nullptr ? command->Shortcut : row.Shortcut;
        TQtAction* action = ActionListPipeline.AddAction(row.Name, caption);
        action->SetHint(hint != nullptr ? hint : caption);
        action->setProperty("Category", ToQString(row.Category));
        action->setProperty("Tag", row.Tag);
        if (shortcut != nullptr)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        UseSharedHandlers(*action);
    }
    // The row table must keep an entry of this name, as the result is used unchecked. These
    // handlers are set after the loop's UseSharedHandlers, so they are the ones that remain.
    TQtAction* find = dynamic_cast<TQtAction*>(ActionListPipeline.FindAction("FindByMarkerAction"));
    find->OnExecute = [this](TQtAction&) { RunGuarded([this] { FindByMarkerActionExecute(); }); };
    find->OnUpdate = [this](TQtAction&) { RunGuarded([this] { FindByMarkerActionUpdate(); }); };
}

void TPipelineWnd::AddMissingBaseActions()
{
    // The document's file actions belong to the base window's list; a base
    // that lacks them gets them here.
    for (const char* name : {"NewDocumentAction", "OpenDocumentAction", "SaveDocumentAction", "SaveDocumentAsAction",
                             "OptionsAction"}) {
        // Only the base list is asked here, not the window's own.
        if (GetActions().FindAction(name) != nullptr)
            continue;
        UseSharedHandlers(*GetActions().AddAction(name, name));
    }
}

void TPipelineWnd::BindDocumentCommands()
{
    for (const TPipelineDocCommand& command : PipelineDocCommands()) {
        TQtAction* action = FindWindowAction(command.Name);
        if (action == nullptr)
            continue;
        // Each binding copies its table row, so it does not depend on the loop's variable. Without
        // a pipeline document, executing does nothing and updating leaves the binding's state
        // alone.
        NewActionBinding(
            *action,
            [command] {
                if (TPipelineDoc* document = PipelineDocument())
                    command.Execute(*document);
            },
            [command](TActionBinding& binding) {
                TPipelineDoc* document = PipelineDocument();
                if (document != nullptr && command.Update != nullptr)
                    command.Update(*document, binding);
            });
        // BindViewCommands runs later and overwrites the entry of a name that it binds too.
        BindingTargets[command.Name] = TBindingTarget::Document;
    }
}

void TPipelineWnd::BindViewCommands()
{
    // A view of another kind leaves the window with its document bindings only.
    if (PipelineView == nullptr)
        return;
    TWindowActions lists(*this);
    BindPipelineCommands(*PipelineView, lists);
    for (const TPipelineCommand& command : PipelineCommandTable) {
        if (command.Execute == nullptr || FindWindowAction(command.Name) == nullptr)
            continue;
        BindingTargets[command.Name] =
            IsBaseViewCommand(command.Name) ? TBindingTarget::View : TBindingTarget::PipelineView;
    }
}

// The first character of a word selects its meaning, so an action's name cannot begin with one of
// the marks. For example "A", "[B", "|h", "C", "]", "D" gives A, a sub-menu B with hint h holding
// C, and then D beside B.
void TPipelineWnd::BuildMenus()
{
    for (const TPipelineMenuRow& row : PipelineMenuRows()) {
        QMenu* top = MainMenuPipeline->addMenu(ToQString(row.Caption));
        top->setObjectName(QString::fromLatin1(row.Name));
        top->setProperty("GroupIndex", row.GroupIndex);
        top->setProperty("HelpContext", row.HelpContext);
        // The innermost open menu is last and receives the next word. A row may close only what it
        // opened: one more "]" would remove the top menu and leave nothing to add to.
        std::vector<QMenu*> open{top};
        for (const char* item : row.Items) {
            QMenu* menu = open.back();
            switch (item[0]) {
            case '-':
                menu->addSeparator();
                break;
            case '[': {
                QMenu* sub = menu->addMenu(ToQString(item + 1));
                open.push_back(sub);
                break;
            }
            case ']':
                open.pop_back();
                break;
            case '|':
                menu->menuAction()->setStatusTip(ToQString(item + 1));
                menu->menuAction()->setToolTip(ToQString(item + 1));
                break;
            case '(':
                menu->addAction(ToQString(item + 1));
                break;
            default: {
                const bool radio = item[0] == '*';
                // Items of the main window's lists are joined when the menus merge.
                if (TQtAction* action = FindWindowAction(radio ? item + 1 : item)) {
                    // The action itself becomes checkable, so this shows wherever else it appears.
                    if (radio)
                        action->setCheckable(true);
                    menu->addAction(action);
                }
                break;
            }
            }
        }
    }
}

void TPipelineWnd::BindSharedShortcuts()
{
    // Two actions of the list may carry one key; Qt would run neither, so
    // the window decides by list order.
    std::vector<QKeySequence> seen, shared;
    // With the keys Del, Esc, Del in list order, seen ends as Del and Esc, and shared as Del
    // alone.
    for (TAction* a : ActionListPipeline.Actions()) {
        const QKeySequence key = dynamic_cast<TQtAction*>(a)->shortcut();
        if (key.isEmpty())
            continue;
        bool again = false;
        for (const QKeySequence& k : seen)
            again = again || k == key;
        if (again)
            shared.push_back(key);
        else
            seen.push_back(key);
    }
    for (const QKeySequence& key : shared) {
        for (TAction* a : ActionListPipeline.Actions()) {
            auto* action = dynamic_cast<TQtAction*>(a);
            // The action keeps its key but no longer answers it throughout the window, which would
            // make the key ambiguous with the QShortcut created below.
            if (action->shortcut() == key)
                action->setShortcutContext(Qt::WidgetShortcut);
        }
        auto* shortcut = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { ExecuteShortcut(key); });
    }
}

bool TPipelineWnd::ExecuteShortcut(const QKeySequence& key)
{
    // Esc with nothing of a shown result left to clear leaves the result.
    if (key == QKeySequence(Qt::Key_Escape) && PipelineView != nullptr && PipelineView->EscapeToSource())
        return true;
    for (TAction* a : ActionListPipeline.Actions()) {
        auto* action = dynamic_cast<TQtAction*>(a);
        if (action->shortcut() != key)
            continue;
        // The enabled state may be stale when a key arrives, so the update runs before it is read.
        // If two actions carry the key and the first turns out disabled, the second gets its turn.
        if (action->OnUpdate)
            action->OnUpdate(*action);
        if (action->isEnabled()) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void TPipelineWnd::FindByMarkerActionUpdate()
{
    QAction* action = FindWindowAction("FindByMarkerAction");
    // The shell's active view counts here, not this window's own, and the document must hold at
    // least one run.
    const auto* view = dynamic_cast<TPipelineView*>(GetShellServices().GetActiveProjectView());
    const TPipelineDoc* document = PipelineDocument();
    action->setEnabled(view != nullptr && document != nullptr && !document->GetRuns().IsEmpty());
}

void TPipelineWnd::FindByMarkerActionExecute()
{
    // Cancel and close only hide the dialog, so it is made once and keeps its last text and check
    // marks.
    auto* dialog = findChild<TMarkerFindDialog*>(QStringLiteral("FindDialog1"));
    if (dialog == nullptr)
        dialog = new TMarkerFindDialog(this, [this](const QString& text, bool matchCase, bool wholeWord) {
            RunGuarded([&] { FindDialog1Find(FromQString(text), matchCase, wholeWord); });
        });
    // The search has no direction.
    dialog->show();
    dialog->raise();
}

void TPipelineWnd::FindDialog1Find(const std::string& text, bool matchCase, bool wholeWord)
{
    // Without a pipeline document the search is skipped, yet the dialog still closes. The count is
    // dropped, since the report is what the user sees.
    if (const TPipelineDoc* document = PipelineDocument())
        SearchMarkersToMessages(*document, text, matchCase, wholeWord, GetShellServices());
    if (auto* dialog = findChild<TMarkerFindDialog*>(QStringLiteral("FindDialog1")))
        dialog->close();
}
