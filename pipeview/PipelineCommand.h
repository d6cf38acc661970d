#pragma once
// One row of the pipeline window's command table: the action's component
// name, caption, hint and shortcut, and the pair of operations that carry it
// out and report its state; rows whose pair is not built yet have null
// operations and stay unbound (disabled).
class TActionBinding;
class TPipelineView;

struct TPipelineCommand {
    const char* Name;
    const char* Caption;
    const char* Hint;      // null: the caption
    const char* Shortcut;  // null: none
    void (TPipelineView::*Execute)();
    void (TPipelineView::*Update)(TActionBinding& binding);
};
