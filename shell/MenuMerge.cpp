/*
 * Merges the menus of the main window and a child by group number and puts the result on the bar.
 */
#include "MenuMerge.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <set>

std::vector<QMenu*> MergedMenus(const std::vector<TMenuGroup>& mainMenus, const std::vector<TMenuGroup>& childMenus)
{
    std::set<int> childGroups;
    for (const TMenuGroup& entry : childMenus)
        childGroups.insert(entry.Group);
    std::vector<TMenuGroup> merged;
    for (const TMenuGroup& entry : mainMenus)
        if (childGroups.count(entry.Group) == 0)
            merged.push_back(entry);
    // A child's menu goes after every menu of its group or a lower one.
    for (const TMenuGroup& entry : childMenus) {
        // Stopping at the first higher group relies on the main menus being in ascending order.
        // With 100 and 300 left, a child's 200 goes before 300, and its 210 then lands between 200
        // and 300.
        auto place = std::find_if(merged.begin(), merged.end(),
                                  [&](const TMenuGroup& other) { return other.Group > entry.Group; });
        merged.insert(place, entry);
    }
    std::vector<QMenu*> menus;
    for (const TMenuGroup& entry : merged)
        menus.push_back(entry.Menu);
    return menus;
}

void MergeMenuBar(QMenuBar& bar, const std::vector<TMenuGroup>& mainMenus, const std::vector<TMenuGroup>& childMenus)
{
    // Removing an action does not delete its menu, so the same menus can be shown again by a later
    // merge.
    for (QAction* action : bar.actions())
        bar.removeAction(action);
    for (QMenu* menu : MergedMenus(mainMenus, childMenus))
        bar.addAction(menu->menuAction());
}
