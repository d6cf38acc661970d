#pragma once
// The main window's commands run in a document window through the window's
// own action of the same name (its component name).
class QAction;
class QMenu;
class QObject;

// The window's own action of that name (a direct child); null when it has
// none or there is no window.
QAction* FindNamedAction(QObject* window, const char* name);
// The window's action named as the given one; null when it has none.
QAction* FindForwardedAction(QObject& window, const QAction& action);
// Runs the window's action of that name; nothing without one.
void ForwardActionExecute(QObject& window, const QAction& action);
// Copies caption, visibility, enabled state, tick and shortcut (when it has
// one) of the window's action (updated by the caller) to the given one; false when the
// window has no action of that name.
bool ForwardActionUpdate(QObject& window, QAction& action);
// The main window's action of that name (the toolbar customisation a
// document window's view menu shows); null without a main window.
QAction* MainWindowAction(const char* name);
// Ends a document window's view menu with a separator and the main window's
// toolbar and style customisation (the style one only when asked).
void AddMainViewItems(QMenu& menu, bool withStyle);
