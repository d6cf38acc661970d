#pragma once
// The recent-files items as QActions right after the `After` action in the
// menu that holds it; choosing one runs the list's item handler.
#include <QObject>
#include <vector>

#include "MRUList.h"

class QAction;
class QMenu;

class TMRUActions : public QObject, public TMRUMenu {
public:
    // The list is told of this menu and forgets it again with it.
    TMRUActions(TMRUList& list, QAction* after, QObject* parent = nullptr);
    ~TMRUActions() override;

    void InsertItem(int offset, const std::string& caption, const std::string& hint) override;
    void MoveItem(int from, int to) override;
    void RemoveItem(int offset) override;

    const std::vector<QAction*>& Items() const { return m_Items; }

private:
    QMenu* Menu() const;
    void Place(QAction* item, int offset);
    void NameItems();

    TMRUList& m_List;
    QAction* m_After;
    std::vector<QAction*> m_Items;
};
