#pragma once
// The menu merge of the document windows into the main window's menu bar by
// group number: a child's menu takes the place of the main menus of its
// group, a group the main window lacks is inserted in group order.
#include <vector>

class QMenu;
class QMenuBar;

struct TMenuGroup {
    QMenu* Menu;
    int Group;
};

// The group numbers of the document windows' menus.
inline constexpr int MenuGroupData = 100;   // data, editor and analysis
inline constexpr int MenuGroupResults = 200; // results and view
inline constexpr int MenuGroupSection = 210;

// The merged order; the child's menus keep their own order within a group.
std::vector<QMenu*> MergedMenus(const std::vector<TMenuGroup>& mainMenus, const std::vector<TMenuGroup>& childMenus);
// Shows the merged menus on the bar, in place of what it showed.
void MergeMenuBar(QMenuBar& bar, const std::vector<TMenuGroup>& mainMenus, const std::vector<TMenuGroup>& childMenus);
