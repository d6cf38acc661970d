/*
 * Leads from a listing line to its place in the model. The parsed jump is resolved to a run and a
 * section first, and nothing is selected or switched unless that target exists and is visible.
 * Then the run and segment are selected, the view goes to source data for a check line or to the
 * tagged result for a result line, and the section is selected and centred. A negative section
 * index stands for an elbow's middle point throughout.
 */
#include "ListingNavigation.h"

#include "ElementKindTable.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TrayBalloon.h"

namespace {

// The run and the signed section index a line leads to; false when the
// target does not exist or is hidden (the latter with the notice).
bool FindTarget(const TListingJump& jump, const TPipeline& pipeline, TShellServices& shell, TSuperElement*& run,
                std::int32_t& section)
{
    // Returns false so that a case can show the notice and fail in one expression.
    const auto hidden = [&shell] {
        shell.ShowTrayBalloon("Не видимо!", ApplicationTitle(), BalloonWarning);
        return false;
    };
    switch (jump.Target) {
    case TListingTarget::ElbowMiddle:
    case TListingTarget::Section: {
        run = pipeline.FindRun(jump.Run);
        // The complement keeps index 0 distinct, which a minus sign would not: 0 becomes -1 and 3
        // becomes -4.
        section = jump.Target == TListingTarget::ElbowMiddle ? ~jump.Index : jump.Index;
        const TSection* found = run != nullptr ? run->GetSection(section) : nullptr;
        if (found == nullptr)
            return false;
        return found->IsVisible() ? true : hidden();
    }
    case TListingTarget::Run:
        run = pipeline.FindRun(jump.Run);
        section = 0;
        if (run == nullptr || run->GetSectionCount() == 0)
            return false;
        return run->IsVisible() ? true : hidden();
    case TListingTarget::Node:
        run = pipeline.FirstRunAtNode(jump.Node);
        // A model whose node index is not built yet: the runs in their order.
        for (auto it = pipeline.GetRuns().begin(); run == nullptr && it != pipeline.GetRuns().end(); ++it)
            if ((*it)->GetStartNode() == jump.Node || (*it)->GetEndNode() == jump.Node)
                run = *it;
        if (run == nullptr || run->GetSectionCount() == 0)
            return false;
        // Of seven sections the end node takes index 6, the start node 0. A run with both ends at
        // the node counts as ending there.
        section = run->GetEndNode() == jump.Node ? run->GetSectionCount() - 1 : 0;
        return pipeline.IsNodeVisible(jump.Node) ? true : hidden();
    case TListingTarget::None:
        break;
    }
    return false;
}

// The segment starting at the section, else the one of the vertex before it.
TSegment* SegmentOfTarget(const TSuperElement& run, std::int32_t section)
{
    // Back to the plain index: -4 becomes 3.
    if (section < 0)
        section = ~section;
    if (const TSection* own = run.GetSection(section); own != nullptr && own->Segment != nullptr)
        return own->Segment;
    // Section 0 has nothing before it, so without a segment of its own the result is null.
    const std::int32_t before = section > 0 ? run.FindVertexBefore(section) : -1;
    const TSection* vertex = before >= 0 ? run.GetSection(before) : nullptr;
    return vertex != nullptr ? vertex->Segment : nullptr;
}

// The first tag of the line wins. The pointer belongs to the tags vector and is valid only while
// that is unchanged.
const char* TagOfLine(const std::vector<TListingTag>& tags, int lineIndex)
{
    for (const TListingTag& tag : tags)
        if (tag.Line == lineIndex)
            return tag.Text.c_str();
    return nullptr;
}

void SwitchResult(TPipelineView& view, const TListingResultSwitch& result)
{
    // Seismic criteria do not use this choice, they take Action alone.
    const TResultChoice choice{result.Selection[0], result.Selection[1], result.Selection[2], result.Selection[3]};
    switch (result.What) {
    case TListingResult::Stresses:
        view.ShowStresses(choice, false, false, true, false, false);
        break;
    case TListingResult::SupportLoads:
        view.ShowSupportLoads(choice);
        break;
    case TListingResult::Displacements:
        // The view's own display flags are handed back, so the current way of drawing is kept.
        view.ShowDisplacements(choice, 0, view.FResultLCS, view.FShowSrc, view.FShowDef, view.FDrawEpure,
                               view.FShowCollision, view.FIsolineResult);
        break;
    case TListingResult::SeismicCriteria:
        view.ShowSeismicCriteria(result.Action, false, false, true, false);
        break;
    case TListingResult::None:
        break;
    }
}

} // namespace

TListingNavigation NavigateListingLine(const std::string& line, int lineIndex, const std::vector<TListingTag>& tags,
                                       TPipelineView* view, TShellServices& shell)
{
    TListingNavigation outcome;
    const TListingJump jump = ParseListingLine(line);
    // A null view gives a null pipeline, the cast of which is null too, and the call ends with
    // Selected false.
    TPipeline* pipeline = view != nullptr ? view->GetPipeline() : nullptr;
    auto* document = dynamic_cast<TPipelineDoc*>(pipeline);
    TSuperElement* run = nullptr;
    std::int32_t section = 0;
    if (document == nullptr || !FindTarget(jump, *document, shell, run, section))
        return outcome;

    document->ClearSelection();
    document->SelectRun(run);
    shell.SelectSuperElement(run->GetNumber());
    shell.UpdateSegmentBox();
    TSegment* segment = SegmentOfTarget(*run, section);
    if (segment != nullptr)
        document->SelectSegment(segment);

    const bool elbowMiddle = section < 0;
    // The point lookup takes the plain index, with 2 for an elbow's middle and 0 otherwise:
    // section -4 asks for (3, 2).
    const std::int32_t point = run->ResultPointOfSection(elbowMiddle ? ~section : section, elbowMiddle ? 2 : 0);
    if (jump.LineKind == 0) {
        if (view->GetEditMode() != 1)
            view->SetEditMode(1);
        // A view already showing collisions stays with them.
        if (view->GetDisplayQuantity() != PipelineQuantity::Collisions)
            view->SetDisplayQuantity(PipelineQuantity::Source, true);
        outcome.ShowInputPanel = true;
    } else {
        // The counts themselves serve as item numbers for the summary and the maximum; without
        // loaded results they are 0.
        const std::int32_t summary = SeismicResults != nullptr ? SeismicResults->GetActionCount() : 0;
        const std::int32_t maximum = DynamicResults != nullptr ? DynamicResults->GetStepCount() : 0;
        const TListingResultSwitch result =
            ResolveListingResult(jump.LineKind, TagOfLine(tags, lineIndex), summary, maximum);
        // A line without a usable tag still selects its target, but marks and result stay as they
        // were.
        if (result.What != TListingResult::None) {
            view->ClearPointMarks();
            // A view that has not sized its marks for results yet keeps none.
            try {
                // Run numbers start at 1 here, the mark's run index at 0. A refused mark must not
                // stop the result switch below.
                view->SetPointMark(run->GetNumber() - 1, point, 1);
            } catch (const CTextError&) {
            }
            SwitchResult(*view, result);
        }
    }

    // Receives the signed index, and segment may be null. It has to precede the centring, which
    // works on the selected section.
    document->SelectAt(segment, section, 4);
    view->CentreOnSelectedSection();
    outcome.Selected = true;
    outcome.Pages = ListingPagesOfKind(GetElementKindCode(jump.KindText.c_str()));
    return outcome;
}
