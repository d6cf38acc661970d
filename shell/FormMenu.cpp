/*
 * Looks up and regroups a form's top-level menus, fills a menu from a layout table and hands two
 * form menus to MergeMenuBar. Menus are known by object name, not by caption, so a translated
 * caption does not matter here.
 */
#include "FormMenu.h"

#include <QMenuBar>
#include <cstring>

#include "QtAction.h"
#include "QtText.h"

QMenu* TFormMenu::Find(const char* name) const
{
    for (const TFormMenuItem& item : Items)
        if (item.Menu->objectName() == QString::fromLatin1(name))
            return item.Menu;
    return nullptr;
}

void TFormMenu::SetGroup(const char* name, int group)
{
    for (TFormMenuItem& item : Items)
        if (item.Menu->objectName() == QString::fromLatin1(name))
            item.Group = group;
}

// Calls itself for nested entries. An entry with Items is a sub-menu and its Name a caption;
// otherwise Name is looked up as an action.
void FillMenu(QMenu& menu, const std::vector<TMenuEntry>& layout, const std::vector<TActionList*>& lists)
{
    for (const TMenuEntry& entry : layout) {
        if (std::strcmp(entry.Name, "-") == 0) {
            menu.addSeparator();
            continue;
        }
        if (!entry.Items.empty()) {
            QMenu* sub = menu.addMenu(ToQString(entry.Name));
            FillMenu(*sub, entry.Items, lists);
            continue;
        }
        QAction* found = nullptr;
        // The cast gives null for a component that is no QAction, and the search then goes on to
        // the next list.
        for (TActionList* list : lists)
            if ((found = dynamic_cast<QAction*>(list->FindAction(entry.Name))) != nullptr)
                break;
        if (found != nullptr)
            menu.addAction(found);
        else
            menu.addAction(ToQString(entry.Name));
    }
}

void MergeFormMenu(QMenuBar& bar, const TFormMenu& main, const TFormMenu* child)
{
    MergeMenuBar(bar, main.GetItems(), child != nullptr ? child->GetItems() : std::vector<TMenuGroup>{});
}
