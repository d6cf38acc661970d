/*
 * Builds a document window around a 3-D view: one action table feeds the action list, the bindings
 * to the view's commands and the wiring of the context menu. Actions with the shared handlers are
 * routed to the active model window, which need not be the window whose action fired, while the
 * window commands run on this object and mostly rearrange the main window's MDI area. The closable
 * flag acts on the surrounding MDI subwindow through window flags and an event filter, and is
 * tested again when a close event arrives. Construction leaves the control without its view, so
 * FormCreate has to follow.
 */
#include "OpenGLWnd.h"
#include "SectionWnd.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>
#include <cstring>

#include "ActionUpdatePump.h"
#include "MainForm.h"
#include "MainServices.h"
#include "OpenGLView.h"
#include "OpenGLWidget.h"
#include "ProjectView.h"
#include "QtText.h"
#include "ToolbarsManager.h"

namespace {

constexpr const char* View = "Вид";
constexpr const char* File = "Файл";
constexpr const char* Window = "Окно";

} // namespace

// The last column decides the wiring in CreateActions: 0 and 2 get the shared handlers, 1 gets a
// handler of its own. Names are looked up as plain strings there and in CreatePopupMenu, so a
// renamed row must be renamed in those places too. The number before it is the action's Tag: for
// the axis views 1, 2 and 3 stand for X, Y and Z and the sign for the direction, so
// "ViewYminusAction" carries -2. A new row needs OpenGLWndActionCount raised with it.
const TOpenGLWndAction OpenGLWndActions[OpenGLWndActionCount] = {
    {"PrintAction", "Печать...", File, 0, 0},
    {"PrintPreviewAction", "Предварительный просмотр...", File, 0, 0},
    {"DynamicRotateAction", "Поворот", View, 0, 0},
    {"DynamicMoveAction", "Перенос", View, 0, 0},
    {"DynamicScaleAction", "Масштабирование", View, 0, 0},
    {"DynamicZoomAction", "Зуммирование рамкой", View, 0, 0},
    {"UndoViewAction", "Откат для видов", View, 0, 0},
    {"ViewAllAction", "Видеть всё", View, 0, 0},
    {"ViewXplusAction", "Вид X+", View, 1, 0},
    {"ViewXminusAction", "Вид X-", View, -1, 0},
    {"ViewYplusAction", "Вид Y+", View, 2, 0},
    {"ViewYminusAction", "Вид Y-", View, -2, 0},
    {"ViewZplusAction", "Вид Z+", View, 3, 0},
    {"ViewZminusAction", "Вид Z-", View, -3, 0},
    {"ViewSWIsoAction", "ЮЗ изометрия", View, 0, 0},
    {"ViewSEIsoAction", "ЮВ изометрия", View, 0, 0},
    {"ViewNEIsoAction", "СВ изометрия", View, 0, 0},
    {"ViewNWIsoAction", "СЗ изометрия", View, 0, 0},
    {"SetOtnValueAction", "Относительные напряжения/факторы", View, 0, 0},
    {"SetupColorTableAction", "Настройка таблицы цветов...", View, 0, 0},
    {"SetColor2Action", "Два цвета", View, 0, 0},
    {"SetColor3Action", "Три цвета", View, 0, 0},
    {"SetColorCustomAction", "Много цветов", View, 0, 0},
    {"AnimateFramesAction", "Анимировать", View, 0, 0},
    {"RedrawAction", "Перерисовать", View, 0, 0},
    {"NewWindowAction", "Новое окно", Window, 0, 1},
    {"CascadeAction", "Каскад", Window, 0, 1},
    {"TileVerticalAction", "Делить вертикально", Window, 0, 1},
    {"TileHorizontalAction", "Делить горизонтально", Window, 0, 1},
    {"ArrangeIconsAction", "Упорядочить иконы", Window, 0, 1},
    {"MinimizeAllAction", "Минимизировать все", Window, 0, 1},
    {"CloseAllWindowAction", "Закрыть все окна", Window, 0, 1},
    {"SysCalculatorAction", "Системный калькулятор...", File, 0, 1},
    {"CopyPictureAction", "Копировать изображение в буфер", View, 0, 2},
    {"SaveToAVIAction", "Запись в AVI-файл...", View, 0, 2},
    {"NewDocumentAction", "Новый", File, 0, 2},
    {"OpenDocumentAction", "Открыть...", File, 0, 2},
    {"SaveDocumentAction", "Сохранить проект", File, 0, 2},
    {"SaveDocumentAsAction", "Открыть проект...", File, 0, 2},
    {"OptionsAction", "Настройки...", File, 0, 2},
    {"PrintSetupAction", "Настройка печати...", File, 0, 2},
    {"PageSetupAction", "Параметры страницы...", File, 0, 2},
};

TOpenGLWnd::TOpenGLWnd(TOpenGLView* view, QWidget* parent)
    : QWidget(parent), View(view), Control(new TOpenGLWidget(this)), Actions(this)
{
    setWindowTitle(ToQString("Без имени"));
    Actions.setObjectName(QStringLiteral("ActionListOpenGL"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Control);
    // Focus given to the window lands on the control, so the setFocus in CloneWindow reaches the
    // picture.
    setFocusProxy(Control);
    // The actions come first, because the popup menu finds its entries in the list by name.
    CreateActions();
    CreatePopupMenu();
}

TOpenGLWnd::~TOpenGLWnd()
{
    // Every action list that is a direct child is covered, including one that a descendant class
    // has added. The bindings go first because their functions hold a raw pointer to the view.
    for (QObject* child : children())
        if (auto* list = dynamic_cast<TActionList*>(child))
            FreeActionBindings(list->Actions());
    // The section window belongs to the view that opened it.
    CloseSectionWindowOf(View);
    // Left to QWidget's own destructor, the control would be deleted only after the view was gone.
    // Deleting it here also takes it out of the child list, so it is not deleted twice.
    delete Control; // frees the view's picture in the control's context
    Control = nullptr;
    delete View;
}

void TOpenGLWnd::FormCreate()
{
    if (Created)
        return;
    // Set before the view is handed over, so a call made from inside SetView returns at once.
    Created = true;
    Control->SetView(View);
}

// Works in steps: make every action of the table, bind the view's commands, give the window
// commands their handlers, then tie two setup actions to the main window. The shared handlers only
// route; the binding made afterwards holds what the command does.
void TOpenGLWnd::CreateActions()
{
    for (const TOpenGLWndAction& row : OpenGLWndActions) {
        TQtAction* action = Actions.AddAction(row.Name, row.Caption);
        action->SetHint(row.Caption);
        SetActionCategory(action, row.Category);
        action->setProperty("Tag", row.Tag);
        // Window commands skip the shared handlers, so they are not sent to the active model
        // window. Their OnExecute is set further down.
        if (row.Kind == 1)
            continue;
        UseSharedHandlers(*action);
    }
    // The result is used unchecked, so this name has to stay in the table.
    Actions.FindAction("SetupColorTableAction")->SetHint("Настройка таблицы цветов...|Настройка таблицы цветов...");
    // The view's commands, found in the view's command table by name.
    TOpenGLView* view = View;
    for (const TViewCommand& command : ViewCommandTable) {
        if (command.Name == nullptr)
            continue;
        // A view command is bound only if a row of kind 0 has the same name. One that matches a
        // row of kind 2, or no row, is left unbound here.
        bool inForm = false;
        for (const TOpenGLWndAction& row : OpenGLWndActions)
            inForm = inForm || (row.Kind == 0 && std::strcmp(row.Name, command.Name) == 0);
        // The command is captured by value and does not depend on the loop variable. The view
        // pointer stays good because the destructor frees the bindings before it deletes the view.
        if (inForm)
            BindAction(
                Actions, command.Name, [view, command] { (view->*command.Execute)(); },
                [view, command](TActionBinding& binding) { (view->*command.Update)(binding); });
    }
    // The window commands run on this window.
    const std::pair<const char*, void (TOpenGLWnd::*)()> commands[] = {
        {"NewWindowAction", &TOpenGLWnd::NewWindowActionExecute},
        {"CascadeAction", &TOpenGLWnd::CascadeActionExecute},
        {"TileVerticalAction", &TOpenGLWnd::TileVerticalActionExecute},
        {"TileHorizontalAction", &TOpenGLWnd::TileHorizontalActionExecute},
        {"ArrangeIconsAction", &TOpenGLWnd::ArrangeIconsActionExecute},
        {"MinimizeAllAction", &TOpenGLWnd::MinimizeAllActionExecute},
        {"CloseAllWindowAction", &TOpenGLWnd::CloseAllWindowActionExecute},
        {"SysCalculatorAction", &TOpenGLWnd::SysCalculatorActionExecute},
    };
    for (const auto& [name, run] : commands) {
        // There is no null check before the assignment below, so each name in the list above must
        // also be in the action table.
        auto* action = static_cast<TQtAction*>(Actions.FindAction(name));
        action->OnExecute = [this, run](TQtAction&) { RunGuarded([&] { (this->*run)(); }); };
    }
    // The print and page setup of the window are the main window's.
    for (const char* name : {"PrintSetupAction", "PageSetupAction"})
        BindAction(
            Actions, name,
            [name] {
                // The main window is looked up on each run rather than captured, so these actions
                // can be made while there is none; the command then does nothing.
                if (TQtAction* frame = MainForm ? MainForm->FindFrameAction(name) : nullptr)
                    frame->trigger();
            },
            [name](TActionBinding& binding) {
                // The enabled state follows the main window's action of the same name. With no
                // main window or no such action, the command is greyed.
                TQtAction* frame = MainForm ? MainForm->FindFrameAction(name) : nullptr;
                binding.SetEnabled(frame != nullptr && frame->isEnabled());
            });
}

void TOpenGLWnd::CreatePopupMenu()
{
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // A name the list does not know is passed over, and the menu is simply shorter.
    auto add = [this](QMenu* menu, const char* name) {
        if (auto* action = dynamic_cast<QAction*>(Actions.FindAction(name)))
            menu->addAction(action);
    };
    add(PopupMenu, "ViewAllAction");
    add(PopupMenu, "UndoViewAction");
    QMenu* views = PopupMenu->addMenu(ToQString("Виды"));
    views->setObjectName(QStringLiteral("ViewsItem"));
    for (const char* name : {"ViewXplusAction", "ViewXminusAction", "", "ViewYplusAction", "ViewYminusAction", "",
                             "ViewZplusAction", "ViewZminusAction", "", "ViewSWIsoAction", "ViewSEIsoAction",
                             "ViewNEIsoAction", "ViewNWIsoAction"}) {
        // An empty name stands for a separator, giving the groups X, Y, Z and the four isometric
        // views.
        if (*name == '\0')
            views->addSeparator();
        else
            add(views, name);
    }
    PopupMenu->addSeparator();
    for (const char* name : {"DynamicRotateAction", "DynamicMoveAction", "DynamicScaleAction", "DynamicZoomAction"})
        add(PopupMenu, name);
    PopupMenu->addSeparator();
    add(PopupMenu, "CopyPictureAction");
    // The menu shows the state of the commands in the window it belongs to.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { Actions.UpdateAll(); });
    Control->SetPopupMenu(PopupMenu);
}

void TOpenGLWnd::UseSharedHandlers(TQtAction& action)
{
    // The sender is passed along, so one pair of methods can serve all these actions and tell them
    // apart.
    action.OnExecute = [this](TQtAction& sender) { RunGuarded([&] { OnExecute(sender); }); };
    action.OnUpdate = [this](TQtAction& sender) { RunGuarded([&] { OnUpdate(sender); }); };
}

bool TOpenGLWnd::BindAction(TActionList& list, const char* name, TActionBinding::TExecuteOperation execute,
                            TActionBinding::TUpdateOperation update)
{
    TAction* action = list.FindAction(name);
    // An unknown name creates no binding. CreateActions ignores the result, so the name has to be
    // right there.
    if (action == nullptr)
        return false;
    NewActionBinding(*action, std::move(execute), std::move(update));
    return true;
}

TActionBinding* TOpenGLWnd::GetBinding(QObject* action)
{
    // A dynamic_cast of null gives null, so no object and an object of another type end the same
    // way.
    auto* bound = dynamic_cast<TAction*>(action);
    return bound != nullptr ? bound->GetBinding() : nullptr;
}

TAction* TOpenGLWnd::FindAction(const std::string& name)
{
    // Refused first, since a search with an empty name could return an action nobody asked for.
    if (name.empty())
        return nullptr;
    // The search goes through all levels of children and relies on the object name being the
    // component name. A plain QAction of that name is passed over, and the first TAction wins.
    for (QAction* action : findChildren<QAction*>(ToQString(name)))
        if (auto* found = dynamic_cast<TAction*>(action))
            return found;
    return nullptr;
}

TOpenGLWnd* TOpenGLWnd::ActiveModelWindow()
{
    if (MainForm == nullptr)
        return this;
    QMdiSubWindow* child = GetActiveChildWindow();
    return OfSubWindow(child);
}

// Looks in three places, nearest first: the child itself, the widget it holds, and that widget's
// direct children. It goes no deeper, so a form nested further down is not found.
TOpenGLWnd* TOpenGLWnd::OfSubWindow(QMdiSubWindow* child)
{
    if (child == nullptr)
        return nullptr;
    if (auto* window = dynamic_cast<TOpenGLWnd*>(child))
        return window;
    QWidget* client = child->widget();
    if (auto* window = dynamic_cast<TOpenGLWnd*>(client))
        return window;
    // A window with a bar above its view keeps the view's form in a client
    // widget. The forms carry no meta-object of their own, so findChild
    // cannot tell them from other widgets.
    if (client != nullptr)
        for (QObject* item : client->children())
            if (auto* window = dynamic_cast<TOpenGLWnd*>(item))
                return window;
    return nullptr;
}

void TOpenGLWnd::OnExecute(TQtAction& sender)
{
    ExecuteModelWindowAction(sender, this, ActiveModelWindow());
    // The command may have changed what other actions should show, so a round of updates is
    // requested; with no current pump this is skipped.
    if (TActionUpdatePump* pump = TActionUpdatePump::Current())
        pump->RequestPump();
}

void TOpenGLWnd::OnUpdate(TQtAction& sender)
{
    UpdateModelWindowAction(sender, this, ActiveModelWindow());
}

QMdiSubWindow* TOpenGLWnd::SubWindow() const
{
    // Climbs the whole parent chain, because the form may sit inside a host's client widget rather
    // than directly in the subwindow. The result is null until the window is placed in one.
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (auto* sub = dynamic_cast<QMdiSubWindow*>(parent))
            return sub;
    return nullptr;
}

void TOpenGLWnd::SetClosable(bool closable)
{
    // Stored before it is applied, as the next call reads it. If there is no subwindow yet,
    // event() applies the flag when the parent changes.
    Closable = closable;
    ApplyClosableToSubWindow();
}

void TOpenGLWnd::ApplyClosableToSubWindow()
{
    QMdiSubWindow* sub = SubWindow();
    if (sub == nullptr)
        return;
    // This runs on every change of flag or parent, so the filter is taken off first and stays
    // installed just once.
    sub->removeEventFilter(this);
    sub->installEventFilter(this);
    // The close entry is recognised by its standard shortcut, which does not depend on the
    // language of its caption.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Close))
                action->setEnabled(Closable);
    // Qt draws no greyed close button: without the system menu a window that
    // may not close shows none at all, rather than one that does nothing.
    if (sub->windowFlags().testFlag(Qt::WindowCloseButtonHint) != Closable ||
        sub->windowFlags().testFlag(Qt::WindowSystemMenuHint) != Closable) {
        // Changing window flags makes Qt hide the widget, so visibility and state are noted first
        // and restored afterwards. A subwindow that was hidden stays hidden. The test above avoids
        // this flicker when the flags already fit.
        const bool visible = sub->isVisible();
        const Qt::WindowStates state = sub->windowState();
        sub->setWindowFlag(Qt::WindowCloseButtonHint, Closable);
        sub->setWindowFlag(Qt::WindowSystemMenuHint, Closable);
        if (visible) {
            sub->setWindowState(state);
            sub->show();
        }
    }
}

bool TOpenGLWnd::event(QEvent* event)
{
    // Sent when the form itself gets a new parent, as in addSubWindow. If only an ancestor is
    // moved, this event does not come, and SetClosable has to be called to apply the flag.
    if (event->type() == QEvent::ParentChange)
        ApplyClosableToSubWindow();
    return QWidget::event(event);
}

bool TOpenGLWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The system close of a window that is not closable is dropped.
    if (event->type() == QEvent::Close && !Closable && watched == SubWindow()) {
        // Ignoring tells the sender that the close was refused, and returning true keeps the event
        // from the subwindow. The comparison with the current subwindow makes a filter left on a
        // former one harmless.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOpenGLWnd::closeEvent(QCloseEvent* event)
{
    // Spontaneous means the close came from the window system. A close() from code goes on to
    // FormClose, where a descendant can decide otherwise.
    if (event->spontaneous() && !Closable) {
        event->ignore();
        return;
    }
    FormClose(event);
}

void TOpenGLWnd::FormClose(QCloseEvent* event)
{
    if (!Closable) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

TOpenGLWnd* TOpenGLWnd::CloneWindow()
{
    // The new window owns this view and deletes it in its destructor.
    auto* view = new TOpenGLView();
    auto* window = new TOpenGLWnd(view);
    window->setWindowTitle(windowTitle());
    view->CopyViewFrom(*View);
    if (MainForm != nullptr) {
        QMdiSubWindow* sub = MainForm->GetMdiArea()->addSubWindow(window);
        // Closing the subwindow deletes it, and with it the form and its view. Without a main
        // window the clone is not shown and is left to the caller.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(windowTitle());
        sub->show();
    }
    // A new window starts as not closable. Setting the flag after the subwindow exists lets it
    // take effect there at once.
    window->SetClosable(true);
    window->FormCreate();
    window->setFocus();
    return window;
}

void TOpenGLWnd::NewWindowActionExecute()
{
    if (OnCloneWindow) {
        OnCloneWindow();
        return;
    }
    // CloneWindow is virtual, so the flag is set again for an override that does not do so. An
    // override must return a window, never null.
    CloneWindow()->SetClosable(true);
}

void TOpenGLWnd::CascadeActionExecute()
{
    if (MainForm != nullptr)
        MainForm->GetMdiArea()->cascadeSubWindows();
}

namespace {
// The children in a row (side by side) or a column, sharing the area.
void TileChildren(bool sideBySide)
{
    if (MainForm == nullptr)
        return;
    QMdiArea* area = MainForm->GetMdiArea();
    const QList<QMdiSubWindow*> children = area->subWindowList();
    const int count = static_cast<int>(children.size());
    const QSize room = area->viewport()->size();
    // An empty area never enters the loop, so there is no division by zero. Shares are whole
    // pixels: three children in 1000 pixels get 333 each, and one pixel stays free.
    for (int i = 0; i < count; ++i) {
        // A minimised or maximised child has to become normal before it can take its share of the
        // area.
        children[i]->showNormal();
        if (sideBySide)
            children[i]->setGeometry(i * (room.width() / count), 0, room.width() / count, room.height());
        else
            children[i]->setGeometry(0, i * (room.height() / count), room.width(), room.height() / count);
    }
}
} // namespace

void TOpenGLWnd::TileVerticalActionExecute()
{
    // Vertical refers to the dividing lines: the children stand side by side at full height.
    TileChildren(true);
}

void TOpenGLWnd::TileHorizontalActionExecute()
{
    TileChildren(false);
}

void TOpenGLWnd::ArrangeIconsActionExecute()
{
    if (MainForm == nullptr)
        return;
    // The minimised children in a row along the bottom of the area.
    QMdiArea* area = MainForm->GetMdiArea();
    int x = 0;
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->isMinimized()) {
            // Each child sits on the bottom edge and starts where the previous one ended: with
            // widths of 160, at 0, 160, 320. The row does not wrap.
            child->move(x, area->viewport()->height() - child->height());
            x += child->width();
        }
}

void TOpenGLWnd::MinimizeAllActionExecute()
{
    if (MainForm == nullptr)
        return;
    const QList<QMdiSubWindow*> children = MainForm->GetMdiArea()->subWindowList();
    // The list is walked from its end, so the child listed first is minimised last.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->showMinimized();
}

void TOpenGLWnd::CloseAllWindowActionExecute()
{
    CloseAllChildWindows();
    QMdiSubWindow* active = GetActiveChildWindow();
    // A child that refuses to close can remain. If none is active, the first one left is
    // activated, so that it is maximised below.
    if (active == nullptr && MainForm != nullptr && !MainForm->GetMdiArea()->subWindowList().isEmpty()) {
        // Closing the active child leaves none active while the area has no focus.
        active = MainForm->GetMdiArea()->subWindowList().front();
        MainForm->GetMdiArea()->setActiveSubWindow(active);
    }
    if (active != nullptr)
        active->showMaximized();
    if (TProjectView* view = GetActiveProjectView())
        view->SetDisplayQuantity(SourceModelQuantity, true);
}

void TOpenGLWnd::SysCalculatorActionExecute()
{
    RunSystemCalculator();
}
