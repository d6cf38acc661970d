#pragma once
// The base of every document window that hosts a 3-D view: its window
// control, its action list with the view's commands and the window commands,
// the shared handlers that run a command on the active model window, the
// context menu and the closable flag.
#include <QWidget>

#include <functional>
#include <vector>

#include "MenuMerge.h"
#include "QtAction.h"

class QMenu;
class QMdiSubWindow;
class TOpenGLView;
class TOpenGLWidget;

class TOpenGLWnd : public QWidget, public TActionWindow {
public:
    // The view is owned by the window from here on.
    TOpenGLWnd(TOpenGLView* view, QWidget* parent = nullptr);
    ~TOpenGLWnd() override;

    TOpenGLView* GetView() const { return View; }
    TOpenGLWidget* GetViewControl() const { return Control; }
    // ActionListOpenGL.
    TActionList& GetActions() { return Actions; }
    QMenu* GetPopupMenu() const { return PopupMenu; }
    // Hands the view to its control, which makes the view's context once,
    // when the control is first shown.
    void FormCreate();

    // Not closable: the close command is greyed and closing is refused.
    void SetClosable(bool closable);
    bool IsClosable() const { return Closable; }
    // A second window of the same kind on the same model, closable, with this
    // window's caption and camera; shown in the main window's MDI area.
    virtual TOpenGLWnd* CloneWindow();
    // The menus the window merges into the main window's menu bar, with their
    // groups; the base has none.
    virtual std::vector<TMenuGroup> GetMenus() const { return {}; }
    // The model window an MDI child shows, null for any other child.
    static TOpenGLWnd* OfSubWindow(QMdiSubWindow* child);
    // Set by a window that hosts this form: the new-window command clones
    // that window instead of the form alone.
    std::function<void()> OnCloneWindow;

    // The binding of an action; null for no action or an unbound one.
    static TActionBinding* GetBinding(QObject* action);
    // The shared handlers: run or update the same-named command of the active
    // model window; an action that cannot be routed is disabled.
    void OnExecute(TQtAction& sender);
    void OnUpdate(TQtAction& sender);
    // Any action of the window by component name (every action list).
    TAction* FindAction(const std::string& name) override;
    // The model window the shared handlers route to: the main window's active
    // child when it hosts one (null otherwise); without a main window, this one.
    TOpenGLWnd* ActiveModelWindow();

    // The window commands of the "Окно" menu.
    void NewWindowActionExecute();
    void CascadeActionExecute();
    void TileVerticalActionExecute();
    void TileHorizontalActionExecute();
    void ArrangeIconsActionExecute();
    void MinimizeAllActionExecute();
    void CloseAllWindowActionExecute();
    void SysCalculatorActionExecute();

protected:
    // The system close of a window that is not closable is dropped; any
    // other close goes to FormClose.
    void closeEvent(QCloseEvent* event) override;
    // A window that is not closable stays open.
    virtual void FormClose(QCloseEvent* event);
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Gives the action the shared handlers.
    void UseSharedHandlers(TQtAction& action);
    // Binds the action of the list by name (binding again replaces); false
    // when the list has no such action.
    bool BindAction(TActionList& list, const char* name, TActionBinding::TExecuteOperation execute,
                    TActionBinding::TUpdateOperation update);

private:
    void CreateActions();
    void CreatePopupMenu();
    QMdiSubWindow* SubWindow() const;
    void ApplyClosableToSubWindow();

    TOpenGLView* View;
    TOpenGLWidget* Control;
    TActionList Actions;
    QMenu* PopupMenu = nullptr;
    bool Closable = false;
    bool Created = false;
};

// The actions of ActionListOpenGL in form order.
struct TOpenGLWndAction {
    const char* Name;
    const char* Caption;
    const char* Category;
    int Tag;
    // 0 bound to the view, 1 a window command, 2 bound by descendants or by
    // the main window's action of the same name.
    int Kind;
};
inline constexpr int OpenGLWndActionCount = 42;
extern const TOpenGLWndAction OpenGLWndActions[OpenGLWndActionCount];
