/*
 * Binds window commands to the toolkit: an action turns its triggered signal into a call of
 * OnExecute, and a list owns the actions it creates and keeps them in creation order. That order
 * decides which action a name lookup returns and which one runs when several share a key. The list
 * refreshes the actions through their OnUpdate handlers just before the event loop goes to sleep.
 */
#include "QtAction.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QShortcutEvent>

#include "QtText.h"

TQtAction::TQtAction(const char* name, const char* caption, QObject* parent) : QAction(parent)
{
    setObjectName(ToQString(name));
    setText(ToQString(caption));
    // OnExecute is read when the action fires, so it may be assigned or replaced after
    // construction.
    connect(this, &QAction::triggered, this, [this] {
        if (OnExecute)
            OnExecute(*this);
    });
}

std::string TQtAction::GetName() const
{
    return FromQString(objectName());
}

void TQtAction::SetChecked(bool value)
{
    // Any command can show a check mark, as the class library's actions can.
    if (value && !isCheckable())
        setCheckable(true);
    setChecked(value);
}

std::string TQtAction::GetCaption() const
{
    return FromQString(text());
}

void TQtAction::SetCaption(const std::string& text)
{
    setText(ToQString(text));
}

std::string TQtAction::GetHint() const
{
    return FromQString(statusTip());
}

void TQtAction::SetHint(const std::string& text)
{
    setToolTip(ToQString(text));
    setStatusTip(ToQString(text));
}

TActionList::TActionList(QObject* parent) : QObject(parent)
{
    // Without a dispatcher in this thread there is no idle signal, and updates run just through
    // direct calls of UpdateAll.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TActionList::UpdateAll);
}

TQtAction* TActionList::AddAction(const char* name, const char* caption)
{
    auto* action = new TQtAction(name, caption, this);
    // Qt delivers a shortcut event to the action itself, so the list must filter its actions to
    // see ambiguous ones.
    action->installEventFilter(this);
    m_Actions.push_back(action);
    return action;
}

TAction* TActionList::FindAction(const std::string& name)
{
    for (TQtAction* action : m_Actions)
        if (action->GetName() == name)
            return action;
    return nullptr;
}

std::vector<TAction*> TActionList::Actions() const
{
    return {m_Actions.begin(), m_Actions.end()};
}

void TActionList::UpdateAll()
{
    for (TQtAction* action : m_Actions)
        if (action->OnUpdate)
            action->OnUpdate(*action);
}

TQtAction* TActionList::FirstEnabledForKey(const QKeySequence& key) const
{
    for (TQtAction* action : m_Actions)
        if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(key))
            return action;
    return nullptr;
}

bool TActionList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous()) {
            if (TQtAction* first = FirstEnabledForKey(shortcut->key()))
                first->trigger();
            // The event ends here even when no action is enabled; unambiguous shortcuts go on to
            // QAction as usual.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TQtAction::HasHandler() const
{
    // The constructor's own connection to OnExecute is one receiver.
    return OnExecute || m_Binding != nullptr || receivers(SIGNAL(triggered(bool))) > 1;
}
