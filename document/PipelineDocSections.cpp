// The section and node commands: a node where two pipes cross, evenly spaced
// points, a section moved, split at or deleted, sections made nodes, end caps
// on dead ends, and the element of one kind deleted at the selected sections.
#include <cmath>
#include <vector>

#include "Cap.h"
#include "Elbow.h"
#include "GeometryTests.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {
// The largest signed 32-bit value, handed to SetExternalNodeCount where there is no count to give.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// An elbow is refused even where it passes as a TPipe. Null fails the first cast and gives false.
bool IsStraightPipe(const TSegment* segment)
{
    return dynamic_cast<const TPipe*>(segment) != nullptr && dynamic_cast<const TElbow*>(segment) == nullptr;
}

// The section of the segment at parameter t along it: its start, its end or a
// new point.
TSection* SectionAtParameter(TSegment* segment, float t, TUndoRecord& record)
{
    // Values at or beyond the ends use the existing sections and insert nothing. In between a
    // point is added: t = 0.25 on a length of 4000 puts it at 1000.
    if (t <= 0.0f)
        return segment->GetStartSection();
    if (t >= 1.0f)
        return segment->GetEndSection();
    return segment->InsertPointAt(t * segment->GetLength(), &record);
}

// The section's own element of the kind, else its node's.
TElement* ElementOfKindAt(const TSection* section, int kind)
{
    if (TElement* own = section->FindElementOfKind(kind))
        return own;
    const TNode* node = section->IsAtNode() ? section->FindNode() : nullptr;
    return node != nullptr ? node->FindElementOfKind(kind) : nullptr;
}

// The end of a segment counts only if it is also the end of the run. In a run of 5 sections, a
// segment from 2 to 4 gives true for t = 1 but false for t = 0, as section 2 lies inside the run.
bool IsRunEndAt(const TSegment* segment, float t)
{
    const TSuperElement* run = segment->GetRun();
    return (t <= 0.0f && segment->GetStartIndex() == 0) ||
           (t >= 1.0f && run != nullptr && segment->GetEndIndex() == run->GetSectionCount() - 1);
}
} // namespace

// Null is accepted, so the result of SectionAtParameter can be passed on unchecked. At a run end
// the given number is ignored and the existing node stays.
void TPipelineDoc::InsertNodeAt(std::int32_t node, TSection* section, TUndoRecord& record)
{
    // A run end already is a node; an inner section cuts its run.
    if (section == nullptr || section->IsAtNode())
        return;
    SplitRunAtSection(node, section, &record);
}

// With apply false this only answers whether the insertion is possible. All the checks stand
// before that return, so the test and the command follow the same rules.
bool TPipelineDoc::InsertNodeAtCrossing(bool apply)
{
    if (SelectedSegments.GetCount() != 2)
        return false;
    TSegment* first = SelectedSegments.First();
    TSegment* second = SelectedSegments.Last();
    for (const TSegment* segment : {first, second})
        if (!IsStraightPipe(segment) || segment->IsAtType2Tee() || segment->GetEndSection() == nullptr)
            return false;
    CVector3D point;
    float t1 = 0.0f;
    float t2 = 0.0f;
    if (IntersectSegments3D(first->GetStartSection()->Coordinates, first->GetEndSection()->Coordinates,
                            second->GetStartSection()->Coordinates, second->GetEndSection()->Coordinates, point,
                            false, &t1, &t2, 0.1f) == nullptr)
        return false;
    // The crossing must lie on both segments: t1 = 1.2 would be on the extension of the first one
    // and is refused.
    if (t1 < 0.0f || t1 > 1.0f || t2 < 0.0f || t2 > 1.0f)
        return false;
    // If both segments end their runs here there is no inner section to cut.
    if (IsRunEndAt(first, t1) && IsRunEndAt(second, t2))
        return false;
    if (!apply)
        return true;
    std::int32_t node = 0;
    // A run end at the crossing lends its node number. If the first segment is crossed at t = 0.5
    // and the second starts its run there at node 7, the first run is cut with number 7 and so
    // joins the second.
    for (const auto& [segment, t] : {std::pair{first, t1}, std::pair{second, t2}}) {
        if (node != 0)
            break;
        if (t <= 0.0f && segment->GetStartIndex() == 0)
            node = segment->GetRun()->GetStartNode();
        else if (IsRunEndAt(segment, t) && t >= 1.0f)
            node = segment->GetRun()->GetEndNode();
    }
    // Neither run ends here, so both cuts share one free number.
    if (node == 0)
        node = FirstFreeNodeNumber(1);
    if (!RunEditStep("Вставка узла", ResultAll, [&](TUndoRecord& record) {
        first->SetSelectedFlag(false);
        second->SetSelectedFlag(false);
        ClearSegmentSelection();
        TSection* at = SectionAtParameter(first, t1, record);
        // The first cut may renumber the sections of the second segment's
        // run, so its point is found after it.
        InsertNodeAt(node, at, record);
        // Using the same number in both cuts is what makes the two runs meet. If the second
        // section is already a run end, this call changes nothing.
        InsertNodeAt(node, SectionAtParameter(second, t2, record), record);
    }))
        return false;
    SetModified(1);
    SetStaleResults(ResultAll);
    ProcessRunsWithListing();
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(false);
    shell.UpdateSuperElementBox();
    return true;
}

void TPipelineDoc::AddOffsets(float distance, bool fromBend, int count)
{
    TSegment* segment = GetCurrentSegment();
    TSection* point = GetCurrentSection();
    if (segment == nullptr || point == nullptr)
        return;
    const float length = segment->GetLength();
    const float first = GetCurrentSectionDistance(distance, fromBend);
    // The first point must fall strictly inside the segment and not on an existing point. The
    // negated form of the test also turns away a distance that is not a number.
    if (!(first > 0.0f && first < length) || segment->FindPointNear(first, 0.001f) != nullptr) {
        GetShellServices().ShowAppMessage("Невозможно вставить смещение!", nullptr, MB_ICONWARNING);
        return;
    }
    TSection* last = nullptr;
    if (!RunEditStep("Добавление смещения", ResultAll, [&](TUndoRecord& record) {
            // Every distance is taken from the original point as k times the spacing, so rounding
            // does not build up. If GetPointDistance gives 300, 600, 900 and 1200 on a length of
            // 1000, three points are added and the fourth ends the loop, even when count is 5.
            for (int k = 1; k <= count; ++k) {
                const float d = segment->GetPointDistance(*point, static_cast<float>(k) * distance, fromBend);
                if (!(d > 0.0f && d < length))
                    break;
                TSection* added = segment->InsertPointAt(d, &record);
                if (added == nullptr)
                    break;
                // The snapshot has to precede the assignment, as it keeps the flags that undo puts
                // back.
                record.AddSnapshot(&added->Flags, sizeof added->Flags, UndoAllFlags);
                added->Flags = 0;
                last = added;
            }
            segment->GetRun()->UpdateGeometry();
        }))
        return;
    // The selection moves to the last point added; if none was added it stays where it was.
    if (last != nullptr)
        SelectAt(segment, last->GetIndex(), 4);
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

bool TPipelineDoc::CanDeleteSection() const
{
    if (SelectedSections.GetCount() != 1)
        return false;
    const TSection* section = GetCurrentSection();
    const TSuperElement* run = section->GetRun();
    const std::int32_t s = section->GetIndex();
    if (run == nullptr || s < 0 || section->IsAtNode())
        return false;
    // A point inside a segment can go without further checks; the rest of the method deals with
    // vertices.
    if (section->IsIntermediatePoint())
        return true;
    const TSegment* next = section->Segment;
    // A vertex holds the segment that starts at it, so the one arriving here is found on the
    // vertex before.
    const TSection* before = run->GetSection(run->FindVertexBefore(s));
    const TSegment* previous = before != nullptr ? before->Segment : nullptr;
    if (next == nullptr || previous == nullptr || !next->IsVisible() || !previous->IsVisible())
        return false;
    for (const TSegment* segment : {next, previous})
        if (dynamic_cast<const TElbow*>(segment) != nullptr || segment->IsAtType2Tee())
            return false;
    // Only a vertex without a bend qualifies, since joining its two segments then leaves the line
    // as it was.
    return run->GetBendAngle(s) < 0.001f;
}

void TPipelineDoc::DeleteSection()
{
    TSuperElement* run = GetCurrentRun();
    TSegment* segment = GetCurrentSegment();
    const TSection* current = GetCurrentSection();
    if (run == nullptr || segment == nullptr || current == nullptr)
        return;
    const std::int32_t s = current->GetIndex();
    if (s < 0 || s >= run->GetSectionCount()) {
        // Shown, not thrown: nothing above the command would catch it.
        GetShellServices().ShowTrayBalloon("Нарушение дипазона", nullptr, BalloonError);
        return;
    }
    if ((current->Flags & 2) != 0) {
        GetShellServices().ShowAppMessage(
            "Данное сечение удалить невозможно!\nОно необходимо для моделирования штока арматуры.", nullptr,
            MB_ICONWARNING);
        return;
    }
    if (!DiscardResults(ResultAll, true))
        return;
    // The selection is emptied first so that it does not keep pointing at the section about to go.
    // From here on the index s stands in for it.
    ClearSectionSelection();
    ClearElementSelection();
    ClearSegmentSelection();
    // The record is made by hand instead of through RunEditStep because a deletion that yields
    // null must leave no step. Until AddUndoRecord takes it, this method has to delete it.
    auto* record = new TUndoRecord("Удаление сечения");
    if (run->DeleteVertexOfSegment(segment, s, record) == nullptr) {
        // Nothing went: no step.
        delete record;
        return;
    }
    AddUndoRecord(record);
    run->UpdateGeometry();
    if (TSection* before = run->GetSection(s - 1)) {
        SelectSection(before);
        // The section before may be a mere point without a segment of its own. With vertices at 0
        // and 4 and section 3 deleted, section 2 is selected and its segment is found through
        // vertex 0.
        TSection* owner = before->Segment != nullptr ? before : run->GetSection(run->FindVertexBefore(s - 1));
        if (owner != nullptr && owner->Segment != nullptr)
            SelectSegment(owner->Segment);
    }
    SetModified(1);
    SetStaleResults(ResultAll);
    GetShellServices().UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::SplitSegment()
{
    TSegment* segment = GetCurrentSegment();
    TSection* point = GetCurrentSection();
    if (segment == nullptr || point == nullptr)
        return;
    // Both indices are taken before the split and used to restore the selection after it.
    const std::int32_t s = point->GetIndex();
    TSuperElement* run = segment->GetRun();
    const std::int32_t start = segment->GetStartIndex();
    if (!RunEditStep("Деление отрезка", ResultAll, [&](TUndoRecord& record) {
            ClearSelection();
            segment->ConvertPointToVertex(point, &record);
            run->RebuildSegmentList();
            run->UpdateGeometry();
        }))
        return;
    TShellServices& shell = GetShellServices();
    shell.UpdateSegmentBox();
    // The segment is looked up again through its start section. Splitting 2 to 6 at section 4
    // leaves section 2 with the part from 2 to 4, which is selected at 4, its new end.
    if (TSection* at = run->GetSection(start); at != nullptr && at->Segment != nullptr)
        SelectAt(at->Segment, s, 1);
    SetModified(1);
    SetStaleResults(ResultAll);
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

// The common ending of AddNode and AddNodes. Cutting a run changes the set of runs, so they are
// renumbered before the boxes and scenes are refreshed.
void TPipelineDoc::FinishNodeEdit()
{
    TShellServices& shell = GetShellServices();
    SetModified(1);
    SetStaleResults(ResultAll);
    RenumberRuns();
    ClearSelection();
    shell.UpdateSuperElementBox();
    shell.UpdateSegmentBox();
    ProcessRunsWithListing();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(false);
}

void TPipelineDoc::AddNode(std::int32_t node)
{
    TSection* point = GetCurrentSection();
    if (point == nullptr)
        return;
    if (!RunEditStep("Добавление узла", ResultAll, [&](TUndoRecord& record) {
            // Changed through the same record as the cut, so one undo reverts both.
            SetExternalNodeCount(NotGiven, &record);
            InsertNodeAt(node, point, record);
        }))
        return;
    FinishNodeEdit();
}

void TPipelineDoc::AddNodes()
{
    if (SelectedSections.IsEmpty())
        return;
    if (!RunEditStep("Добавление узлов", ResultAll, [&](TUndoRecord& record) {
            // Each section leaves the selection before its run is cut. The free number is asked
            // for anew on every pass, so it takes the node just inserted into account. Sections
            // already at a node are passed over by InsertNodeAt.
            while (TSection* section = SelectedSections.First()) {
                DeselectSection(section);
                InsertNodeAt(FirstFreeNodeNumber(1), section, record);
            }
        }))
        return;
    FinishNodeEdit();
}

// One suitable section is enough: either it has no node number, or its number is not an external
// node.
bool TPipelineDoc::CanAddNodes() const
{
    for (const TSection* section : SelectedSections) {
        const std::int32_t node = section->GetNodeNumber();
        if (node == 0 || !IsExternalNode(node))
            return true;
    }
    return false;
}

void TPipelineDoc::MoveSection(float distance)
{
    TSuperElement* run = GetCurrentRun();
    TSegment* segment = GetCurrentSegment();
    const TSection* current = GetCurrentSection();
    if (run == nullptr || segment == nullptr || current == nullptr)
        return;
    const std::int32_t i = segment->GetStartIndex();
    const std::int32_t j = segment->GetEndIndex();
    const std::int32_t s = current->GetIndex();
    // A trial call, without a record and with the apply argument false. A move that cannot be made
    // is reported here and leaves no undo step; the same arguments are then used for the real
    // move.
    if (!run->ShiftSection(i, j, distance, false, s, nullptr)) {
        GetShellServices().ShowTrayBalloon("Невозможно переместить сечение!", nullptr, BalloonWarning);
        return;
    }
    if (!RunEditStep("Перемещение сечения", ResultAll, [&](TUndoRecord& record) {
            run->ShiftSection(i, j, distance, true, s, &record);
            run->UpdateGeometry();
        }))
        return;
    SetCurrentSectionIndex(s);
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

bool TPipelineDoc::AddCaps()
{
    bool placed = false;
    if (!RunEditStep("", ResultAll, [&](TUndoRecord& record) {
            // The loop works on a copy because elements are selected and deselected along the way.
            std::vector<TSection*> sections(SelectedSections.begin(), SelectedSections.end());
            for (TSection* section : sections) {
                if (!section->IsWithinExtNodeLimit() || !section->IsAtNode())
                    continue;
                std::vector<TSuperElement*> runs;
                // A cap belongs on a dead end, so nodes where more than one run meets are left
                // out.
                if (CollectRunsAtNode(section->GetNodeNumber(), runs) > 1)
                    continue;
                TNode* node = section->FindNode();
                if (node != nullptr) {
                    // The loop must stop right after the removal, since it would otherwise go on
                    // walking a list that has just changed.
                    for (TElement* element : node->Elements)
                        if (dynamic_cast<TTroinik*>(element) != nullptr) {
                            node->Elements.Remove(element);
                            DeselectElement(element);
                            record.AddObjectRemoved(element, UndoAllFlags);
                            break;
                        }
                    if (TVessel* vessel = node->TakeVessel()) {
                        DeselectElement(vessel);
                        record.AddObjectRemoved(vessel, UndoAllFlags);
                    }
                } else {
                    node = section->GetOrCreateNode();
                    if (node == nullptr)
                        continue;
                    record.AddObjectAdded(node, UndoAllFlags);
                }
                TElement* cap = section->FindCap();
                // A cap that is already there is only selected. Recording it as added would make
                // undo remove it.
                if (cap == nullptr) {
                    cap = node->GetOrCreateCap();
                    record.AddObjectAdded(cap, UndoAllFlags);
                }
                SelectElement(cap);
                placed = true;
            }
        }))
        return false;
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.SyncFragmentWindow(true);
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    // False also tells the caller that no selected section was fit for a cap.
    return placed;
}

bool TPipelineDoc::DeleteElementsOfKind(int kind)
{
    if (SelectedSections.IsEmpty())
        return false;
    // Result markers and the like are no input of any analysis: the loaded
    // results stay and are not marked stale.
    if (!RunEditStep("Удаление элемента", 0, [&](TUndoRecord& record) {
            for (TSection* section : SelectedSections) {
                TElement* element = ElementOfKindAt(section, kind);
                if (element == nullptr)
                    continue;
                // Whether the element belongs to the node has to be settled before it is detached,
                // as the node's list no longer contains it afterwards.
                TNode* node = section->IsAtNode() ? section->FindNode() : nullptr;
                const bool onNode = node != nullptr && node->Elements.Contains(element);
                section->DetachElementOfKind(kind);
                record.AddObjectRemoved(element, UndoAllFlags);
                DeselectElement(element);
                // A node left with nothing attached goes as well, in the same step. A node that
                // still carries other elements stays.
                if (onNode && !node->HasAttachedElements() && TakeNode(node))
                    record.AddObjectRemoved(node, UndoAllFlags);
            }
        }))
        return false;
    SetModified(1);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    return true;
}

// Uses the same lookup as DeleteElementsOfKind, so true means that the deletion has at least one
// element to find.
bool TPipelineDoc::HasElementOfKindAtSelection(int kind) const
{
    for (const TSection* section : SelectedSections)
        if (ElementOfKindAt(section, kind) != nullptr)
            return true;
    return false;
}
