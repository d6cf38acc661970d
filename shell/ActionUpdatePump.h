#pragma once
// The state of the commands shown on the main window: the toolkit has no
// idle-time update of actions, so a pump updates the actions of the visible
// toolbars on a timer, after each command and when the active document
// window changes; a menu updates its actions when it is about to show.
#include <QObject>
#include <QTimer>

class QAction;
class QMenu;
class QWidget;

class TActionUpdatePump : public QObject {
public:
    // Interval in milliseconds (never zero: a zero timer would spin).
    explicit TActionUpdatePump(QWidget* frame, int interval = 200);
    ~TActionUpdatePump() override;

    // One pass over every action shown by a visible toolbar of the frame.
    // Answers how many actions were updated.
    int Pump();
    // A pass once the event loop is back (after a command, on a window change).
    void RequestPump();
    // The menu's actions (and its sub-menus') are updated before it shows.
    void WatchMenu(QMenu* menu);
    QTimer& GetTimer() { return Timer; }

    // The pump of the main window, null when there is none.
    static TActionUpdatePump* Current();

private:
    QWidget* Frame;
    QTimer Timer;
    bool Requested = false;
};

// Runs the action's update handler when it has one; false when not.
bool UpdateActionState(QAction* action);
// Updates the menu's actions and those of its sub-menus.
int UpdateMenuActions(QMenu* menu);
