// Edits by points picked on the coordination axis grids: moving the current
// section, drawing legs from it, lifting the grid to a level, and plates of
// the geometric model.
#include "GModel.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "Razbivka.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
constexpr int PipeKindCode = 101;
constexpr int NonCircularKindCode = 105;
}  // namespace

// The scenes and views take the changed model; the snap marker is shown again.
void TPipelineView::FinishGridEdit(bool returnToPrevious)
{
    GetShellServices().UpdateDocumentScenes();
    if (TDocument* document = NoticedDocument())
        document->UpdateAllViews(HintModelReplaced, 0);
    RefreshSnapMarker();
    // The mode is passed by value, so SetEditMode can overwrite PrevEditMode at its start and
    // still switch to the right mode.
    if (returnToPrevious)
        SetEditMode(PrevEditMode);
}

// Outside picking and animation, a release over results or the mass picture only toggles value
// marks. The base handler is not called on that path, which is why Dragging is cleared here.
bool TPipelineView::LeftButtonUp(uint32_t flags, TWindowPoint point)
{
    if (GetMouseMode() == 0 && !IsAnimating() && (FResultChoice.Kind != 0 || FQuantity == 1602)) {
        Dragging = false;
        ToggleValueMarksAt(point);
        return true;
    }
    switch (EditMode) {
    case 7: MoveSectionToPoint(point); break;
    case 8: InsertSegmentToPoint(point); break;
    case 9: SetGridLevelAtPoint(point); break;
    case 10: AddConstructionPoint(point); break;
    case 12:
    case 14: AddRectangleByPoints(point); break;
    case 13: AddCircleByPoints(point); break;
    default: break;
    }
    // Runs after the edit, which may already have switched EditMode back to the previous one.
    return TGridView::LeftButtonUp(flags, point);
}

void TPipelineView::MoveSectionToPoint(TWindowPoint point)
{
    TPipelineDoc* document = PipelineDocument();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    if (section == nullptr)
        return;
    CVector3D target;
    std::int32_t index = -1;
    // A snap on any grid also makes that grid the current one. Without a snap the point is taken
    // on the plane of the current grid.
    if (SnapAnyGrid(point, target, index)) {
        document->CurrentGrid = index;
        GetShellServices().SelectRazbivka(index);
    } else {
        PointOnGridPlane(document->GetGrid(document->CurrentGrid), point, target);
    }
    // This first call carries no undo record; if it fails, the edit ends with a balloon before any
    // undo step is opened. The move to be undone is made inside RunEditStep.
    if (!document->MoveSection(section, target, nullptr, false)) {
        GetShellServices().ShowTrayBalloon("Не удалось переместить сечение", nullptr, BalloonWarning);
        return;
    }
    // If the step is not carried out, the document is not marked modified and the tool stays
    // active.
    if (!document->RunEditStep("Изменение координат сечения", ResultAll,
                               [&](TUndoRecord& record) { document->MoveSection(section, target, &record); }))
        return;
    document->SetModified(1);
    FinishGridEdit(true);
}

// Adds a leg from the current section to the picked point, modelled on a nearby segment, and
// selects its far end. The edit mode is kept, so further legs can follow.
void TPipelineView::InsertSegmentToPoint(TWindowPoint point)
{
    TPipelineDoc* document = PipelineDocument();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    TSegment* current = document != nullptr ? document->GetCurrentSegment() : nullptr;
    if (section == nullptr || current == nullptr)
        return;
    const std::int32_t i = section->GetIndex();
    const CVector3D target = PickGridPoint(point);
    TSegment* pattern = current;
    if (current->GetKindCode() != PipeKindCode && current->GetKindCode() != NonCircularKindCode) {
        TSegment* pipe = nullptr;
        // A fitting is a poor pattern for a leg, so the nearest pipe is sought: backwards along
        // the run from a later section, forwards from section 0. If none is found, the current
        // segment remains the pattern.
        for (TSegment* s = current; s != nullptr && pipe == nullptr; s = i != 0 ? s->GetPrevSegment() : s->GetNextSegment())
            if (s->GetKindCode() == PipeKindCode)
                pipe = s;
        if (pipe != nullptr)
            pattern = pipe;
    }
    // Asked before anything is changed, so a refusal leaves the model as it was.
    if (!document->DiscardResults(ResultAll, true))
        return;
    // The record belongs to this method until AddUndoRecord takes it; when no segment is added it
    // is deleted here.
    auto* record = new TUndoRecord("");
    TSegment* added = section->AppendSegment(pattern, target, FAutoElb, record);
    if (added == nullptr) {
        delete record;
        return;
    }
    GetShellServices().UpdateDocumentScenes();
    document->UpdateAllViews(HintModelReplaced, 0);
    document->SetModified(1);
    document->SetStaleResults(ResultAll);
    document->AddUndoRecord(record);
    // From section 0 the leg grows out of the run's beginning, so its free end is its start
    // section; elsewhere it is its end section.
    const std::int32_t end = i != 0 ? added->GetEndIndex() : added->GetStartIndex();
    document->SelectAt(added, end, 4);
    RefreshSnapMarker();
}

void TPipelineView::SetGridLevelAtPoint(TWindowPoint point)
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    CVector3D level;
    std::int32_t index = -1;
    // A level needs a real grid point; without a snap nothing changes and the tool stays active.
    // Only the z of the point is used, and it goes to the current grid, whichever grid was hit.
    if (!SnapAnyGrid(point, level, index))
        return;
    if (TRazbivka* grid = document->GetGrid(document->CurrentGrid); grid != nullptr) {
        // Undo takes the level back, and the project asks to be saved.
        auto* record = new TUndoRecord("Уровень координационных  осей");
        // The snapshot must be taken before the assignment below, or undo would restore the new
        // level.
        record->AddSnapshot(&grid->PlanOrigin.z, sizeof grid->PlanOrigin.z, UndoAllFlags);
        document->AddUndoRecord(record);
        grid->PlanOrigin.z = level.z;
        document->SetModified(1);
    }
    FinishGridEdit(true);
}

// Points gather in ToolPoints until SetEditMode clears them.
void TPipelineView::AddConstructionPoint(TWindowPoint point)
{
    const CVector3D picked = PickGridPoint(point);
    if (TDocument* document = NoticedDocument())
        document->SetModified(1);
    RefreshSnapMarker();
    ToolPoints.push_back(picked);
}

void TPipelineView::AddRectangleByPoints(TWindowPoint point)
{
    AddPlateByPoints(point, false);
}

void TPipelineView::AddCircleByPoints(TWindowPoint point)
{
    AddPlateByPoints(point, true);
}

// The first release stores one point and mouse moves add a temporary second one, so a release with
// two points builds the plate and returns to the previous mode.
void TPipelineView::AddPlateByPoints(TWindowPoint point, bool circle)
{
    const CVector3D picked = PickGridPoint(point);
    if (TDocument* document = NoticedDocument())
        document->SetModified(1);
    RefreshSnapMarker();
    if (ToolPoints.empty()) {
        ToolPoints.push_back(picked);
        return;
    }
    // One point: a release without a move since the first click.
    if (ToolPoints.size() != 2)
        return;
    // The second point is the one the preview stored last, not the point picked by this release,
    // so the plate matches the shape last drawn.
    const CVector3D second = ToolPoints.back();
    ToolPoints.pop_back();
    const CVector3D first = ToolPoints.back();
    ToolPoints.pop_back();
    if (Model != nullptr) {
        if (circle)
            Model->AddCircularPlate(first, second);
        else
            Model->AddRectangularPlate(second, first);
    }
    GetShellServices().UpdateDocumentScenes();
    if (TDocument* document = NoticedDocument())
        document->UpdateAllViews(HintModelReplaced, 0);
    SetEditMode(PrevEditMode);
}

// Moves the cursor mark and, in modes 10 to 15 once a point is stored, the rubber shape from the
// stored points to the mouse.
void TPipelineView::PreviewConstruction(TWindowPoint point)
{
    // The old mark has to go before MousePoint takes the new position.
    if (CursorMarkShown)
        EraseCursorMark();
    MousePoint = point;
    const CVector3D picked = PickGridPoint(point);
    DrawPointMark();
    CursorMarkShown = true;
    if (EditMode < 10 || EditMode > 16 || ToolPoints.empty())
        return;
    const auto draw = [this] {
        switch (EditMode) {
        case 10:
        case 11: DrawToolPolyline(ToolPoints); break;
        case 12:
        case 14: DrawToolRectangle(ToolPoints); break;
        case 13:
        case 15: DrawToolCircle(ToolPoints); break;
        default: break;
        }
    };
    // Mode 16 has no preview shape; only the mark moves.
    if (EditMode == 16)
        return;
    // The preview drawn again goes away; the temporary point follows the mouse.
    if (ToolPoints.size() > 1) {
        // The shape must be drawn with the old points before the pop. After one click the list has
        // one point; the first move makes it two and draws, and each later move draws the old
        // shape again, drops the second point, adds the new one and draws.
        draw();
        ToolPoints.pop_back();
    }
    ToolPoints.push_back(picked);
    draw();
}
