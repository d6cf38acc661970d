#include "ForwardAction.h"

#include <QAction>

QAction* FindForwardedAction(QObject& window, const QAction& action)
{
    if (action.objectName().isEmpty())
        return nullptr;
    return window.findChild<QAction*>(action.objectName(), Qt::FindDirectChildrenOnly);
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
    if (own->isCheckable())
        action.setCheckable(true);
    action.setChecked(own->isChecked());
    action.setShortcut(own->shortcut());
    return true;
}
