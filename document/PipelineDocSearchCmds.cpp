// Finding a run by its end nodes, selecting what is like the selected segment
// or support, the deletion command of the selected point elements and the
// state of the results-at-a-section command.
#include <cstdio>

#include "ActionBinding.h"
#include "CommandDialogs.h"
#include "Node.h"
#include "OpenGLView.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"

namespace {
// Gives null when the active view is of another type or absent, so callers have to test the
// result.
TPipelineViewPort* ActiveViewOfPipeline()
{
    return dynamic_cast<TPipelineViewPort*>(GetShellServices().GetActiveProjectView());
}
} // namespace

void TPipelineDoc::FindRunByNodes()
{
    TFindSEDlgData dialog;
    dialog.Pipeline = this;
    if (!GetCommandDialogs().ExecuteFindSEDialog(dialog))
        return;
    TShellServices& shell = GetShellServices();
    TSuperElement* run = FindRunBetween(dialog.EditNAU, dialog.EditKOU);
    if (run == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text, "Участок (%d -%d) не найден", dialog.EditNAU, dialog.EditKOU);
        shell.ShowAppMessage(text, nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    // Stays null when every segment of the run is hidden; the run is then selected without any of
    // its segments.
    TSegment* visible = nullptr;
    for (TSegment* segment : run->GetSegments())
        if (segment->IsVisible()) {
            visible = segment;
            break;
        }
    SelectRunItem(run, 0x7FFFFFFF, 4);
    shell.UpdateSegmentBox();
    if (visible != nullptr)
        SelectAt(visible, visible->GetStartIndex(), 4);
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    // ShowRun comes last, after the selection and the scenes are up to date.
    if (TPipelineViewPort* view = ActiveViewOfPipeline())
        view->ShowRun(run);
}

void TPipelineDoc::FindRunByNodesUpdate(TActionBinding& binding)
{
    binding.SetEnabled(!GetRuns().IsEmpty());
}

void TPipelineDoc::SelectAlike(bool sameData)
{
    // A selected segment takes precedence over selected elements, and only the first of the
    // selection serves as the model.
    const TElement* reference = SelectedSegments.First();
    const bool isSegment = reference != nullptr;
    if (!isSegment) {
        reference = SelectedElements.First();
        // The cast of a null pointer is null, so an empty selection leaves here too.
        if (dynamic_cast<const TSupport*>(reference) == nullptr)
            return;
    }
    // The reference stays fixed while the selection grows, so newly selected items never become
    // the model. It is skipped itself, as is anything hidden.
    const auto alike = [&](const TElement* other) {
        if (other == reference || !other->IsVisible())
            return false;
        return sameData ? reference->MatchesGiven(other) : reference->IsSameClass(other);
    };
    if (isSegment) {
        for (TSuperElement* run : GetRuns())
            for (TSegment* segment : run->GetSegments())
                if (alike(segment))
                    SelectSegment(segment);
    } else {
        for (TSuperElement* run : GetRuns()) {
            // NextSupport moves the cursor on with each call, so every run needs a fresh one.
            int cursor = 0x7FFFFFFF;
            while (TSupport* support = run->NextSupport(&cursor))
                if (alike(support))
                    SelectElement(support);
        }
        // Supports can also sit in the element lists of nodes, which are walked separately.
        for (TNode* node : GetNodes())
            for (TElement* element : node->Elements)
                if (dynamic_cast<TSupport*>(element) != nullptr && alike(element))
                    SelectElement(element);
    }
    TShellServices& shell = GetShellServices();
    shell.PlaceElementSheet();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

// Exactly one model must be selected, counting segments and supports together. One segment plus
// one support gives 2 and disables the command; one segment plus an element that is no support
// gives 1 and leaves it available in edit mode 4.
void TPipelineDoc::SelectSameKindUpdate(TActionBinding& binding)
{
    const TPipelineViewPort* view = ActiveViewOfPipeline();
    int count = SelectedSegments.GetCount();
    for (const TElement* element : SelectedElements)
        if (dynamic_cast<const TSupport*>(element) != nullptr)
            ++count;
    binding.SetEnabled(view != nullptr && view->GetEditMode() == 4 && count == 1);
}

void TPipelineDoc::DeleteSelectedElementsCommandUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && !SelectedElements.IsEmpty());
}

// The command is kept hidden, while its enabled state still follows CanShowSectionResults.
void TPipelineDoc::SectionResultsUpdate(TActionBinding& binding)
{
    binding.SetVisible(false);
    binding.SetEnabled(CanShowSectionResults());
}
