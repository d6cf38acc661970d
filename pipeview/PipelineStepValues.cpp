// A step of a result with steps, and the relative form of shown stresses:
// both read the shown item's values again into the view's container.
#include "PipelineView.h"
#include "ProgramSettings.h"
#include "ResultObjects.h"
#include "StageTables.h"
#include "ViewGL.h"

namespace {

// The element values of shown stresses, seismic criteria keeping the tee
// rule their display chose.
void FillStressValues(const TResAsStac& results, TResAsStac& shown, bool relative, bool teeExtreme)
{
    // The flag reaches the fill as its third argument, -1 when set and 0 when clear. ShowStep and
    // SetRelativeValues both pass FMaxTrnValue, so a change of step keeps the rule the display
    // had.
    results.FillDisplayFromStresses(shown, relative, teeExtreme ? -1 : 0);
}

}  // namespace

void TPipelineView::ShowStep(int step)
{
    // The step is stored before the kind is looked at, so the choice keeps it even when the kind
    // is neither 3 nor 5 and nothing is read.
    FResultChoice.Item = step;
    if (FResultChoice.Kind != 5 && FResultChoice.Kind != 3)
        return;
    TResAsStac* results = ResultObjectOf(FResultChoice.Kind);
    if (results == nullptr)
        return;
    if (MakeCurrent())
        glDisable(GL_CULL_FACE);
    TResAsStac& shown = ResultContainer();
    const TResultSelector item = SelectorOf(FResultChoice);
    // The scale stays as it is: the steps are compared at one scale.
    const auto takeDisplacements = [&] {
        // A failed read skips the copy, and the container keeps the displacements it had.
        if (results->ReadDisplacements(item))
            results->CopyDisplacementsTo(shown);
    };
    bool ranged = false;
    switch (FQuantity) {
    case PipelineQuantity::Displacements:
    case PipelineQuantity::Velocities:
    case PipelineQuantity::Accelerations: {
        takeDisplacements();
        if (!FShowDef)
            break;
        // The difference is 0, 1 or 2 and relies on velocities and accelerations following
        // displacements directly in the enumeration.
        const int kind = FQuantity - PipelineQuantity::Displacements;
        if (kind == 1 && results->ReadVelocities(item))
            results->CopyVelocitiesTo(shown);
        if (kind == 2 && results->ReadAccelerations(item))
            results->CopyAccelerationsTo(shown);
        // The container is both source and target here, so the copies above have to come first.
        shown.FillDisplayFromDisplacements(shown, kind, FDisplParam, FResultLCS, RTM_LCS);
        ColorBands.ScaleMode = 0;
        ranged = true;
        break;
    }
    case PipelineQuantity::Stresses:
        results->ReadStresses(item);
        shown.ClearElementTail();
        FillStressValues(*results, shown, RelativeValues, FMaxTrnValue);
        shown.MarkUnstressedSegments();
        if (FShowDef)
            takeDisplacements();
        ranged = true;
        break;
    case PipelineQuantity::SupportLoads:
        results->ReadSupportLoads(item);
        results->CopySupportLoadsTo(shown, true);
        break;
    case PipelineQuantity::Forces:
        results->ReadForces(item);
        if (FShowDef)
            takeDisplacements();
        results->ConvertElementForces(shown, FForceWCS);
        // With FForceParam at 0 no display values are filled, and the range and legend stay as
        // they were.
        if (FForceParam != 0) {
            shown.FillDisplayFromForces(FForceParam);
            ranged = true;
        }
        break;
    default:
        break;
    }
    // Only branches that filled new display values renew the range and legend; the caption and
    // redraw follow in any case, support loads included.
    if (ranged) {
        ComputeValueRange();
        UpdateLegend();
    }
    UpdateResultCaption();
    Redraw();
}

// The argument is ignored. Seismic criteria qualify without a look at the results, while stresses
// need allowables for the chosen item.
bool TPipelineView::CanShowRelative(bool)
{
    if (FQuantity == PipelineQuantity::SeismicCriteria)
        return true;
    if (FQuantity != PipelineQuantity::Stresses)
        return false;
    TResAsStac* results = ResultObjectOf(FResultChoice.Kind);
    return results != nullptr && results->HasAllowables(SelectorOf(FResultChoice));
}

bool TPipelineView::RelativeLocked()
{
    return StaticResults != nullptr && StaticResults->IsMaxOverStagesItem(SelectorOf(FResultChoice));
}

void TPipelineView::SetRelativeValues(bool flag)
{
    TOpenGLView::SetRelativeValues(flag);
    TResAsStac* results = ResultObjectOf(FResultChoice.Kind);
    if (results == nullptr)
        return;
    TResAsStac& shown = ResultContainer();
    const int kind = FResultChoice.Kind;
    if (kind == 1) {
        // Only kind 1 reads the stresses again; the other kinds fill from what is already held.
        results->ReadStresses(SelectorOf(FResultChoice));
        FillStressValues(*results, shown, flag, FMaxTrnValue);
        const auto& codes = StaticResults->StressStages;
        const std::int32_t stage = StaticResults->StressItemToStage(FResultChoice.Item);
        // A stage outside the table gives -1: with three codes, stages -1 and 3 both do.
        const std::int32_t code =
            stage >= 0 && static_cast<std::size_t>(stage) < codes.size() ? codes[std::size_t(stage)] : -1;
        if (IsCoatingStressCode(code))
            shown.MarkSegmentsWithoutCoating(IsSheathStressCode(code));
    } else {
        if (kind == 3)
            shown.ClearElementTail();
        // The criteria are margins the container holds, not the object's stresses.
        const bool criteria = FQuantity == PipelineQuantity::SeismicCriteria;
        // For the criteria the container is converted in place, source and target being the same
        // object.
        FillStressValues(criteria ? shown : *results, shown, flag, FMaxTrnValue);
    }
    ComputeValueRange();
    UpdateResultCaption();
    UpdateLegend();
    Redraw();
}
