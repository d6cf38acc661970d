// The edit mode of the pipeline view: what a click on the model does, with
// its cursor and the base view's mouse mode.
#include "DocumentDialogs.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "Segment.h"
#include "ShellServices.h"
#include "ViewHost.h"

namespace {
enum : int { CursorSelect = 10, CursorProperty = 13, CursorDistance = 14 };
constexpr int FlangeJointKind = 212;
}  // namespace

// Null without a pipeline, or when the pipeline is not a TPipelineDoc; callers test for it before
// use.
TPipelineDoc* TPipelineView::PipelineDocument() const
{
    return dynamic_cast<TPipelineDoc*>(GetPipeline());
}

// Falls back to the base view's document when there is no pipeline document, and that may be null
// as well.
TDocument* TPipelineView::NoticedDocument() const
{
    if (TPipelineDoc* document = PipelineDocument())
        return document;
    return Document;
}

// Switches the cursor, the mouse mode and the selection over to the new mode. EditMode itself is
// assigned at the end, because the steps before it compare the old mode with the new one.
void TPipelineView::SetEditMode(int mode)
{
    // The grid tools come back here with this value once their edit is done.
    PrevEditMode = EditMode;
    ToolPoints.clear();
    TPipelineDoc* document = PipelineDocument();
    TShellServices& shell = GetShellServices();
    const auto setCursor = [this](int id) {
        if (Host != nullptr)
            Host->SetCursor(id);
    };
    const auto clearSelection = [&](bool panel) {
        if (document != nullptr)
            document->ClearSelection();
        if (panel)
            shell.UpdateInputPanel();
    };
    // Mouse mode 6 picks a group, 5 a single item.
    const int selectingMouse = GroupSelection ? 6 : 5;
    // A single pick never keeps the selection of another mode; a group
    // selection keeps it within the same mode.
    const bool leavesSelection = GetMouseMode() == 5 || (GetMouseMode() == 6 && EditMode != mode);
    switch (mode) {
    case 0:
        setCursor(CursorArrow);
        SetMouseMode(0);
        if (EditMode != 0)
            clearSelection(true);
        break;
    case 1:
    case 2:
        setCursor(CursorSelect);
        if (leavesSelection)
            clearSelection(true);
        SetMouseMode(selectingMouse);
        break;
    case 3: {
        TElement* source = nullptr;
        if (document != nullptr) {
            // A selected segment is preferred as the source; an element is looked for only when no
            // segment is selected.
            source = document->GetSelectedSegments().First();
            if (source == nullptr)
                source = document->GetSelectedElements().First();
        }
        // A selected flange joint needs no questions. Anything else, including an empty selection,
        // opens the dialog, and cancelling it leaves EditMode, cursor and mouse mode as they were.
        if (source == nullptr || source->GetKindCode() != FlangeJointKind) {
            TCopyFlagDlgData dialog;
            dialog.Source = source;
            if (!GetDocumentDialogs().ExecuteCopyFlagDialog(dialog))
                return;
        }
        setCursor(CursorProperty);
        SetMouseMode(selectingMouse);
        break;
    }
    case 4:
        setCursor(CursorSelect);
        SetMouseMode(selectingMouse);
        break;
    case 5:
        setCursor(CursorDistance);
        // Measuring uses single picks even while group selection is on.
        SetMouseMode(5);
        clearSelection(false);
        Redraw();
        break;
    case 6:
        setCursor(CursorSelect);
        if (leavesSelection)
            clearSelection(false);
        SetMouseMode(selectingMouse);
        break;
    // The grid tools, such as 7 to 10, arrive here: they use no picking mouse mode, and
    // LeftButtonUp tells them apart by EditMode.
    default:
        setCursor(CursorArrow);
        SetMouseMode(0);
        break;
    }
    EditMode = mode;
    shell.UpdateNavigationBoxes();
    shell.ShowInputPages(mode != 5);
}
