#pragma once
// The pipeline window's command vocabulary, toolkit-free: its list of
// actions with their categories and texts, the document pairs its
// constructor binds, and its main menu as lists of action names.
#include <cstdint>
#include <span>
#include <string>

class TActionBinding;
class TPipelineDoc;

// One action of the window's own list. A null caption takes the caption of
// the pipeline view's command table; a null hint is the caption.
struct TPipelineActionRow {
    const char* Name;
    const char* Category;
    const char* Caption;
    const char* Hint;
    const char* Shortcut;
    int Tag;
};
std::span<const TPipelineActionRow> PipelineActionRows();

// One document pair: the action's name and the operations of the pipeline
// document; a null update leaves the binding as it was made.
struct TPipelineDocCommand {
    const char* Name;
    void (*Execute)(TPipelineDoc& document);
    void (*Update)(TPipelineDoc& document, TActionBinding& binding);
};
std::span<const TPipelineDocCommand> PipelineDocCommands();

// Actions of the pipeline view's table that run operations of the base view.
bool IsBaseViewCommand(const char* name);

// The top menus: name, caption, merge group, help context, and the items as
// a list of words: an action name, "-" a separator, "[Caption" opens a
// sub-menu, "]" closes it, "(Caption" an item that carries no action,
// "|hint" gives the sub-menu opened last its hint, "*Name" a radio item.
struct TPipelineMenuRow {
    const char* Name;
    const char* Caption;
    int GroupIndex;
    int HelpContext;
    std::span<const char* const> Items;
};
std::span<const TPipelineMenuRow> PipelineMenuRows();

// The help context of the find dialog of the search by marker.
inline constexpr int FindByMarkerHelpContext = 100870;
// The file of the search report, in the instance's temporary folder.
inline constexpr const char* MarkerSearchFileName = "MarkerSearch.txt";
