#pragma once
// One row of a pipeline window command table: the action's component name
// and the pair of operations that carry it out and report its state.
class TActionBinding;
class TPipelineView;

struct TPipelineCommand {
    const char* Name;
    void (TPipelineView::*Execute)();
    void (TPipelineView::*Update)(TActionBinding& binding);
};

// The result commands of the pipeline window, in binding order.
inline constexpr int PipelineResultCommandCount = 13;
extern const TPipelineCommand PipelineResultCommandTable[PipelineResultCommandCount];

// The step animation, video and running-animation commands, in binding order.
inline constexpr int PipelineAnimationCommandCount = 5;
extern const TPipelineCommand PipelineAnimationCommandTable[PipelineAnimationCommandCount];
