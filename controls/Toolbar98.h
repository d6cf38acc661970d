#pragma once
// The docking toolbar family on Qt: the four toolbar areas of a QMainWindow
// stand in for the docks, QToolBar for the toolbar, QToolButton for its
// buttons bound to actions, QDockWidget for the tool window. While the
// customisation dialog is open the buttons run nothing and can be dragged
// within and between toolbars; drags carry the action's name.
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "ToolbarLayout.h"

class QMainWindow;

// The owner's objects of a class of ours, in creation order (the family has
// no meta-objects of its own, so Qt's typed search cannot tell them apart).
template <class T>
std::vector<T*> ChildrenOf(const QObject* owner)
{
    std::vector<T*> found;
    for (QObject* object : owner->findChildren<QObject*>()) {
        if (T* typed = dynamic_cast<T*>(object))
            found.push_back(typed);
    }
    return found;
}

// A toolbar area of the main window under the dock's name.
class TDock98 : public QObject {
public:
    TDock98(QMainWindow* owner, Qt::ToolBarArea area, const char* name, bool allowDrag = true);
    QMainWindow* Owner() const { return m_Owner; }
    Qt::ToolBarArea Area() const { return m_Area; }
    Qt::DockWidgetArea DockArea() const;
    bool AllowDrag = true;

private:
    QMainWindow* m_Owner;
    Qt::ToolBarArea m_Area;
};

// The first dock of the owner whose name equals the given one exactly.
TDock98* FindDockByName(QObject* owner, const std::string& name);
// The dock of an area, or null.
TDock98* FindDockByArea(QObject* owner, Qt::ToolBarArea area);

class TToolbarButton98 : public QToolButton {
public:
    explicit TToolbarButton98(QWidget* parent = nullptr);
    // The bound action; a button without an icon shows its text, as wide as it is plus 4;
    // one with an icon shows the icon alone, with the caption as its tip.
    void SetAction(QAction* action);
    QAction* Action() const { return m_Action; }
    void SaveActionState();
    void RestoreActionState();
    bool IsSelected() const;
    // Shown while the bound action is.
    void FollowActionVisibility();
    int GroupIndex = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    bool InCustomizing() const;
    void ShowCaptionAsTip();

    QAction* m_Action = nullptr;
    QAction* m_SavedAction = nullptr;
    bool m_SavedEnabled = true;
};

class TToolbarSep98 : public QWidget {
public:
    explicit TToolbarSep98(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What a drag carries: an action from the command list, or a toolbar's control.
struct TActionDragObject {
    QAction* Action = nullptr;
};
struct TToolbarDragObject {
    QWidget* Control = nullptr;
};
// The mime type of the drags; its data is the action's name.
extern const char* const kToolbarDragMime;
// The drag in progress of this process (both null when none).
TActionDragObject* CurrentActionDrag();
TToolbarDragObject* CurrentToolbarDrag();
// Runs a drag of the object with the action's name (blocks until the drop).
void ExecuteActionDrag(QWidget* source, QAction* action);
void ExecuteToolbarDrag(QWidget* source, QWidget* control);

class TToolbar98 : public QToolBar, public TLayoutWindow {
public:
    explicit TToolbar98(QWidget* parent = nullptr);
    ~TToolbar98() override;

    void SetCustomizing(bool on);
    bool IsCustomizing() const { return m_Customizing; }
    void SetUserToolbar(bool on) { m_UserToolbar = on; }
    void SetButtonsCustomized(bool on) { m_ButtonsCustomized = on; }
    void NumberButtonGroups();

    // The ordered controls: buttons, separators and any other widget.
    int ControlCount() const;
    QWidget* ControlAt(int position) const;
    int PositionOf(const QWidget* control) const;
    // Inserts (or moves) the control to the position, clamped to the end.
    void InsertControl(QWidget* control, int position);
    // Takes the control off the toolbar and destroys it.
    void DeleteControl(int position);
    TToolbarButton98* AddButton(QAction* action, int position);

    int ButtonIndexAt(int x, int y) const;
    int InsertIndexAt(int x, int y) const;
    void RemoveExtraSeparators();
    // The drop of a drag object at a point of the toolbar.
    void DropAction(const TActionDragObject& source, int x, int y);
    void DropControl(const TToolbarDragObject& source, int x, int y);

    // The layout store's view of the toolbar.
    std::string Name() const override;
    bool IsToolWindow() const override { return false; }
    TDockWindowState GetState() const override;
    void ApplyState(const TDockWindowState& state) override;
    bool IsUserToolbar() const override { return m_UserToolbar; }
    std::string Caption() const override;
    void SetCaption(const std::string& caption);
    bool ButtonsCustomized() const override { return m_ButtonsCustomized; }
    std::vector<std::string> ItemNames() const override;
    void SetItems(const std::vector<TToolbarItemEntry>& entries) override;

    // Puts a window floating at a point of the screen; Qt has no call for it.
    void Float(const QPoint& topLeft);
    // The dock row and place that the next dock update arranges by.
    int PendingRow = 0;
    int PendingPos = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMainWindow* MainWindow() const;
    void ArrangeButton(TToolbarButton98* button, QAction* action);

    bool m_Customizing = false;
    bool m_UserToolbar = false;
    bool m_ButtonsCustomized = false;
    std::string m_LastDock;
    int m_FloatLeft = 0;
    int m_FloatTop = 0;
};

class TToolWindow98 : public QDockWidget, public TLayoutWindow {
public:
    explicit TToolWindow98(QWidget* parent = nullptr);
    bool Resizable = true;

    std::string Name() const override;
    bool IsToolWindow() const override { return true; }
    bool IsResizable() const override { return Resizable; }
    TDockWindowState GetState() const override;
    void ApplyState(const TDockWindowState& state) override;
    int PendingRow = 0;
    int PendingPos = 0;

private:
    QMainWindow* MainWindow() const;
    std::string m_LastDock;
};

// The family's shared state: every toolbar in order of creation, and the
// button picked last while customising.
std::vector<TToolbar98*>* ToolbarList();
void RegisterToolbar(TToolbar98* toolbar);
void UnregisterToolbar(TToolbar98* toolbar);
// Frees the list; toolbars destroyed afterwards find none.
void FreeToolbarList();
TToolbarButton98* SelectedCustomizeButton();
void SelectCustomizeButton(TToolbarButton98* button, bool select);
// Told when a toolbar is shown or hidden (the customisation dialog's checks).
void SetToolbarVisibilityHook(std::function<void()> hook);

// The action of that name: through the form's toolbar manager when it has
// one, else among the form's objects (ToolbarsManager.cpp).
QAction* FindToolbarAction(QObject* form, const std::string& name);

// Rearranges the docked toolbars and tool windows of the main window by
// their pending row and place.
void ArrangeDocks(QMainWindow* owner);
