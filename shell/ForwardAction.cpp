/*
 * Links commands of the main window to same-named actions of a document window, and lends main
 * window actions to that window's view menu. The object name is the only tie between the two, so
 * renaming an action on one side breaks the link without an error.
 */
#include "ForwardAction.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

QAction* FindNamedAction(QObject* window, const char* name)
{
    // An unnamed action arrives here with an empty name and must match nothing.
    if (window == nullptr || name == nullptr || *name == '\0')
        return nullptr;
    return window->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QAction* FindForwardedAction(QObject& window, const QAction& action)
{
    return FindNamedAction(&window, action.objectName().toLatin1().constData());
}

void ForwardActionExecute(QObject& window, const QAction& action)
{
    if (QAction* own = FindForwardedAction(window, action))
        own->trigger();
}

bool ForwardActionUpdate(QObject& window, QAction& action)
{
    QAction* own = FindForwardedAction(window, action);
    if (own == nullptr)
        return false;
    action.setText(own->text());
    action.setVisible(own->isVisible());
    action.setEnabled(own->isEnabled());
    // Checkable is only switched on, and before the tick is copied, since a tick shows only on a
    // checkable action.
    if (own->isCheckable())
        action.setCheckable(true);
    action.setChecked(own->isChecked());
    // A window's action without a key leaves the main window's own (Ctrl+S).
    if (!own->shortcut().isEmpty())
        action.setShortcut(own->shortcut());
    return true;
}

QAction* MainWindowAction(const char* name)
{
    // Unlike FindNamedAction, this searches the form's children at every depth.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("MainForm"))
            if (auto* action = widget->findChild<QAction*>(QString::fromLatin1(name)))
                return action;
    return nullptr;
}

void AddMainViewItems(QMenu& menu, bool withStyle)
{
    // The separator is added even when neither action is found. The actions are shared with the
    // main window, not copied.
    menu.addSeparator();
    if (QAction* toolbars = MainWindowAction("CustomizeToolbarsAction"))
        menu.addAction(toolbars);
    if (QAction* style = withStyle ? MainWindowAction("CustomizeStyleAction") : nullptr)
        menu.addAction(style);
}
