#pragma once
// A form's main menu as the class library keeps it: top-level menus with a
// group number each, which the main window merges into its own menu bar
// (a child menu replaces the main menus of its group or is inserted in
// group order).
#include <QMenu>
#include <string>
#include <vector>

#include "MenuMerge.h"

class TActionList;
class QMenuBar;

using TFormMenuItem = TMenuGroup;

class TFormMenu {
public:
    // The menu with that object name, null when it has none.
    QMenu* Find(const char* name) const;
    void Add(QMenu* menu, int group) { Items.push_back({menu, group}); }
    void SetGroup(const char* name, int group);
    const std::vector<TFormMenuItem>& GetItems() const { return Items; }

private:
    std::vector<TFormMenuItem> Items;
};

// One entry of a menu layout: an action's component name, "-" a separator,
// or a sub-menu (its caption and its own entries).
struct TMenuEntry {
    const char* Name;
    std::vector<TMenuEntry> Items = {};
};

// Fills the menu from the layout, taking each named action from the first
// list that has it; a name no list has gives an item of that caption that
// carries no action.
void FillMenu(QMenu& menu, const std::vector<TMenuEntry>& layout, const std::vector<TActionList*>& lists);

// MergeMenuBar over two form menus; a null child gives the main menus alone.
void MergeFormMenu(QMenuBar& bar, const TFormMenu& main, const TFormMenu* child);
