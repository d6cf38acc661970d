/*
 * Keeps the menu in step with a TMRUList: the list reports its changes through InsertItem,
 * MoveItem and RemoveItem, and m_Items follows the order of the list's files. A click travels the
 * other way, as the action's present position in m_Items handed to ItemClick. The constructor
 * registers with the list and the destructor unregisters, so the list must outlive this object.
 */
#include "MRUActions.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <string>

#include "QtText.h"

TMRUActions::TMRUActions(TMRUList& list, QAction* after, QObject* parent)
    : QObject(parent), m_List(list), m_After(after)
{
    m_List.SetMenu(this);
}

TMRUActions::~TMRUActions()
{
    m_List.SetMenu(nullptr);
}

QMenu* TMRUActions::Menu() const
{
    if (!m_After)
        return nullptr;
    for (QObject* holder : m_After->associatedObjects()) {
        if (QMenu* menu = qobject_cast<QMenu*>(holder))
            return menu;
    }
    return nullptr;
}

void TMRUActions::Place(QAction* item, int offset)
{
    QMenu* menu = Menu();
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    // With m_After at index 2 and offset 1, at is 4 and the item goes before the action now there;
    // past the end, null appends it.
    const qsizetype at = actions.indexOf(m_After) + 1 + offset;
    menu->insertAction(at < actions.size() ? actions[at] : nullptr, item);
}

void TMRUActions::NameItems()
{
    // Named by place with the list's prefix, as the menu shows them: "MRU1" first.
    for (std::size_t i = 0; i < m_Items.size(); ++i)
        m_Items[i]->setObjectName(QString::fromStdString(m_List.Prefix + std::to_string(i + 1)));
}

void TMRUActions::InsertItem(int offset, const std::string& caption, const std::string& hint)
{
    // Owned like the Part's items by the menu that holds `After`.
    QObject* owner = Menu() ? static_cast<QObject*>(Menu()) : this;
    QAction* item = new QAction(ToQString(caption), owner);
    item->setToolTip(ToQString(hint));
    item->setStatusTip(ToQString(hint));
    // The position is looked up at click time, because later inserts, moves and removals shift it.
    connect(item, &QAction::triggered, this, [this, item] {
        const auto found = std::find(m_Items.begin(), m_Items.end(), item);
        if (found != m_Items.end())
            m_List.ItemClick(static_cast<int>(found - m_Items.begin()));
    });
    offset = std::clamp(offset, 0, static_cast<int>(m_Items.size()));
    m_Items.insert(m_Items.begin() + offset, item);
    Place(item, offset);
    NameItems();
}

void TMRUActions::MoveItem(int from, int to)
{
    if (from < 0 || from >= static_cast<int>(m_Items.size()))
        return;
    QAction* item = m_Items[from];
    m_Items.erase(m_Items.begin() + from);
    to = std::clamp(to, 0, static_cast<int>(m_Items.size()));
    m_Items.insert(m_Items.begin() + to, item);
    // Taken out first, so that Place counts the offset without this item.
    if (QMenu* menu = Menu())
        menu->removeAction(item);
    Place(item, to);
    NameItems();
}

void TMRUActions::RemoveItem(int offset)
{
    if (offset < 0 || offset >= static_cast<int>(m_Items.size()))
        return;
    QAction* item = m_Items[offset];
    m_Items.erase(m_Items.begin() + offset);
    if (QMenu* menu = Menu())
        menu->removeAction(item);
    // Deletion waits for the event loop, since a handler that sets flag 2 removes the item while
    // its own triggered signal is still running.
    item->deleteLater();
    NameItems();
}
