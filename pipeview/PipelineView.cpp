/*
 * Sets up the pipeline view and keeps its two sets of per-run marks, one by result point and one
 * by section. The arrays are sized from the pipeline that GetPipeline returns, so they have to be
 * resized after its runs or their point counts change. Access for writing throws on a wrong run,
 * while the query used in drawing answers "not marked".
 */
#include "PipelineView.h"

#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "PipelineScene.h"
#include "ProgramSettings.h"
#include "ResAsStac.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultDialogs.h"
#include "ResultGlobals.h"
#include "ResultObjects.h"
#include "SuperElement.h"
#include "TextError.h"

void ThrowRangeError()
{
    ThrowText("Нарушение дипазона");
}

TPipelineView::TPipelineView(TViewHost* host) : TGridView(host)
{
    FShowSelectSE = ShowSelectSE;
    FShowRazbivka = DrawRazbivka;
    FShowThick = DrawThick;
    FAutoMass = AutoMass;
    CaptionLines = "Исходный трубопровод";
    LegendFormat = "%3.3f";
    LegendTitle.clear();
    ValueDivisor = 1.0f;
    GroupSelection = false;
    DragZooms = true;
}

TPipelineView::~TPipelineView()
{
    // A result dialog left open must not apply to a view that is gone.
    CloseResultDialogsOf(this);
}

TPipeline* TPipelineView::GetPipeline() const
{
    // Can still be null when neither pipeline is set, so callers have to test it.
    return FPipeline != nullptr ? FPipeline : CurrentPipeline;
}

void TPipelineView::ResetDisplay()
{
    // Marks belong to the result being left, so they go before the source model is staged; no
    // redraw is asked for here.
    FPointMarks.clear();
    FSectionMarks.clear();
    SetDisplayQuantity(PipelineQuantity::Source, false);
}

TRunMarks<std::uint8_t>& TPipelineView::PointMarksOf(std::int32_t run)
{
    if (run < 0 || run >= PointMarkRuns())
        ThrowRangeError();
    return FPointMarks[static_cast<std::size_t>(run)];
}

bool TPipelineView::IsPointMarked(std::int32_t run, std::int32_t point) const
{
    if (run < 0 || run >= PointMarkRuns())
        return false;
    return FPointMarks[static_cast<std::size_t>(run)].At(point) != 0;
}

TRunMarks<std::int32_t>& TPipelineView::SectionMarksOf(std::int32_t run)
{
    if (run < 0 || run >= SectionMarkRuns())
        ThrowRangeError();
    return FSectionMarks[static_cast<std::size_t>(run)];
}

namespace {
// Gives every run's entry an array of the run's count, zeroed; a run list
// shorter than the array leaves the rest as they are.
template <class Marks, class CountOf>
void ResizeMarks(Marks& marks, const TPipeline* pipeline, CountOf countOf)
{
    if (pipeline == nullptr) {
        marks.clear();
        return;
    }
    marks.resize(static_cast<std::size_t>(pipeline->GetRuns().GetCount()));
    std::size_t i = 0;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        // Stops a list that yields more runs than its count before it writes past the array.
        if (i >= marks.size())
            ThrowRangeError();
        marks[i++].Reset(countOf(*run));
    }
}
}  // namespace

void TPipelineView::ResizeSectionMarks()
{
    FSectionMarks.clear();
    ResizeMarks(FSectionMarks, GetPipeline(), [](const TSuperElement& run) { return run.GetSectionCount(); });
}

std::int32_t TPipelineView::ClearSectionMarks()
{
    // Resetting to the array's own count zeroes the marks and keeps the sizes.
    for (auto& marks : FSectionMarks)
        marks.Reset(marks.Count());
    return SectionMarkRuns();
}

void TPipelineView::ResizePointMarks()
{
    ResizeMarks(FPointMarks, GetPipeline(), [](const TSuperElement& run) { return run.ResultPointCount(); });
}

CResult* TPipelineView::GetShownResults() const
{
    // Follows the chosen kind only; the container in FResults is a separate object and is not
    // consulted.
    return ResultObjectOf(FResultChoice.Kind);
}
