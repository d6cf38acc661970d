// Model services of the document: load variants, parts, moving sections and
// the model, connected runs, node markers, tee pipe sizes and turning
// segments in plan.
#include <cmath>
#include <unordered_set>

#include "Elbow.h"
#include "LoadVariant.h"
#include "Marker.h"
#include "Node.h"
#include "Part.h"
#include "PipelineDoc.h"
#include "NumberFields.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"

// Edits the document's model and keeps its bookkeeping in step with it. The variant methods let
// TPipeline do the work and then mark the document modified, and deletion also pulls
// CurrentVariant back into range. Geometry changes are written into an undo record: MoveSection
// tries the shift before it applies it, while MoveModel creates and registers a record of its own.
// The other methods walk GetRuns() or GetNodes() to fill parts, follow connections, set markers
// and copy tee sizes to pipes. Those that change a section's place or a marker also mark the
// calculated results as stale.
TLoadVariant* TPipelineDoc::AddLoadVariant(const char* name, std::int32_t source, TUndoRecord* undo)
{
    TLoadVariant* variant = TPipeline::AddLoadVariant(name, source, undo);
    SetModified(1);
    return variant;
}

// When the base class refuses the deletion, nothing here changes. Otherwise CurrentVariant is
// brought back into range: with three variants left, an index of 3 becomes 2. With none left it
// becomes 0, an index without a variant, so code that reads loads by it must still check the
// range, as GetSelectedWeight does.
void TPipelineDoc::DeleteLoadVariant(TLoadVariant* variant, TUndoRecord* undo)
{
    if (!TPipeline::DeleteLoadVariant(variant, undo))
        return;
    SetModified(1);
    const std::int32_t count = LoadVariants.GetCount();
    if (count == 0 || CurrentVariant < 0)
        CurrentVariant = 0;
    else if (CurrentVariant > count - 1)
        CurrentVariant = count - 1;
}

TPart* TPipelineDoc::AddPart(const char* name)
{
    auto* part = new TPart(this);
    part->SetName(name);
    Parts.Append(part);
    FillPartFromVisible(part);
    SetModified(1);
    return part;
}

// Replaces the part's members with the visible segments, so calling it for a part already in use
// drops the earlier members. The clearing loop ends only because RemoveMember shortens the list
// whose first item it is given.
void TPipelineDoc::FillPartFromVisible(TPart* part)
{
    while (!part->GetMembers().IsEmpty())
        part->RemoveMember(part->GetMembers().First());
    for (const TSuperElement* run : GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            // A section may have no segment, so the pointer is tested before its visibility is
            // asked.
            TSegment* segment = run->GetSection(i)->Segment;
            if (segment != nullptr && segment->IsVisible())
                part->AddMember(segment);
        }
    SetModified(1);
}

// Works in two passes: a trial with no undo record and a last argument of false, then the real
// change with the same increments. With apply false it stops after the trial and just tells
// whether the move is possible. A shift of exactly zero returns false, the same answer as a
// refused move.
bool TPipelineDoc::MoveSection(TSection* section, const CVector3D& point, TUndoRecord* undo, bool apply)
{
    const CVector3D d(point.x - section->Coordinates.x, point.y - section->Coordinates.y,
                      point.z - section->Coordinates.z);
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
        return false;
    // A section at a node moves with every run end there; one end that
    // cannot follow would tear the node apart, so none moves.
    const int node = section->GetNodeNumber();
    if (node != 0 ? !SetEndIncrementsAtNode(node, d.x, d.y, d.z, nullptr, false)
                  : !section->SetIncrements(d.x, d.y, d.z, nullptr, false))
        return false;
    if (!apply)
        return true;
    if (node != 0)
        SetEndIncrementsAtNode(node, d.x, d.y, d.z, undo, true);
    else
        section->SetIncrements(d.x, d.y, d.z, undo, true);
    // Runs are processed after the shift has been written, so that they are worked out from the
    // new increments.
    ProcessRunsWithListing();
    SetModified(1);
    SetStaleResults(ResultAll);
    return true;
}

void TPipelineDoc::MoveModel(float dx, float dy, float dz)
{
    if (dx == 0.0f && dy == 0.0f && dz == 0.0f)
        return;
    // The zero shift has returned by now, so no empty step enters the undo list. The document
    // receives the record first, and the runs then write their changes into it.
    auto* undo = new TUndoRecord("Изменение координат модели");
    AddUndoRecord(undo);
    for (TSuperElement* run : GetRuns())
        run->Translate(dx, dy, dz, undo);
}

// Walks the network from the node, using pending as a stack, and appends each run it reaches. With
// runs 1-2, 2-3 and 4-5 and a start at node 1, the first two are added and 4-5 is left out.
void TPipelineDoc::CollectConnectedRuns(std::int32_t node, std::vector<TSuperElement*>& list) const
{
    // Runs already in the list on entry count as listed: they are neither added again nor walked
    // through, so the search does not pass to their far ends.
    std::unordered_set<const TSuperElement*> listed(list.begin(), list.end());
    std::unordered_set<std::int32_t> visited = {node};
    std::vector<std::int32_t> pending = {node};
    std::vector<TSuperElement*> atNode;
    while (!pending.empty()) {
        const std::int32_t current = pending.back();
        pending.pop_back();
        atNode.clear();
        CollectRunsAtNode(current, atNode);
        for (TSuperElement* run : atNode) {
            if (!listed.insert(run).second)
                continue;
            list.push_back(run);
            // A node goes onto the stack only when first seen, which ends the walk in a closed
            // loop of runs.
            for (std::int32_t other : {run->GetStartNode(), run->GetEndNode()})
                if (visited.insert(other).second)
                    pending.push_back(other);
        }
    }
}

// Null or empty text removes the markers at the node, other text creates or renames them. Both
// ends of a run are tested in separate passes, so a run that starts and ends at the node is
// handled twice.
void TPipelineDoc::SetNodeMarker(std::int32_t node, const char* text)
{
    const bool clear = text == nullptr || *text == '\0';
    // The starts first, then the ends.
    for (int end = 0; end < 2; ++end)
        for (TSuperElement* run : GetRuns()) {
            if ((end == 0 ? run->GetStartNode() : run->GetEndNode()) != node)
                continue;
            if (run->GetSectionCount() == 0)
                ThrowText("Нарушение дипазона");
            const int index = end == 0 ? 0 : run->GetLastIndex();
            if (!clear) {
                TMarker* marker = run->FindMarkerAtSection(index);
                if (marker == nullptr) {
                    marker = new TMarker();
                    run->AddMarkerAtSection(index, marker);
                }
                if (!marker->HasName(text))
                    marker->SetName(text);
            } else {
                // Removal looks at the run's section first and, if no marker is there, at the node
                // itself.
                TMarker* marker = run->TakeMarkerAtSection(index);
                if (marker == nullptr)
                    if (TNode* owner = run->GetSection(index)->FindNode())
                        marker = owner->TakeMarker();
                if (marker != nullptr) {
                    // The marker leaves the selection before it is deleted, or the selection would
                    // keep a pointer to freed memory.
                    DeselectElement(marker);
                    delete marker;
                }
            }
            SetModified(1);
            SetStaleResults(ResultAll);
        }
}

bool TPipelineDoc::SyncTeeRunSizes()
{
    std::vector<TSegment*> segments;
    for (const TNode* node : GetNodes())
        for (const TElement* element : node->Elements) {
            const auto* tee = dynamic_cast<const TTroinik*>(element);
            if (tee == nullptr || tee->Form != TeeFormDetail)
                continue;
            // The vector is reused from node to node and has to be emptied first, or segments of
            // an earlier tee would spoil the test for exactly three.
            segments.clear();
            if (FindTeeRunsAtNode(node->GetNumber(), nullptr, &segments) != 0 || segments.size() != 3)
                break;
            for (std::size_t i = 0; i < 3; ++i) {
                auto* pipe = dynamic_cast<TPipe*>(segments[i]);
                if (pipe == nullptr)
                    continue;
                // The order given by FindTeeRunsAtNode decides the size: the first two segments
                // take Dmag and Smag, the third Dst and Sst. For a tee with Dmag 219 and Dst 108
                // the pipes get 219, 219 and 108. A segment that is not a pipe keeps its place in
                // this order but is skipped.
                const float dh = i < 2 ? tee->Dmag : tee->Dst;
                const float s = i < 2 ? tee->Smag : tee->Sst;
                if (pipe->Dh != dh || pipe->S != s) {
                    pipe->Dh = dh;
                    pipe->S = s;
                    SetModified(1);
                }
            }
        }
    return true;
}

// Turns the segment and those after it about the vertical: the plan length and z stay, and the
// angle, in radians, is added to the direction. A vector (1000, 0, 50) turned by half of pi
// becomes about (0, 1000, 50). Elbows are passed over.
void TPipelineDoc::RotateSegmentsInPlan(TSegment* first, float angle, TUndoRecord* undo)
{
    for (TSegment* segment = first; segment != nullptr; segment = segment->GetNextSegment()) {
        if (dynamic_cast<TElbow*>(segment) != nullptr)
            continue;
        CVector3D vector;
        segment->GetIncrementVector(vector);
        const double length = std::sqrt(static_cast<double>(vector.x) * vector.x + static_cast<double>(vector.y) * vector.y);
        const double direction = std::atan2(vector.y, vector.x);
        vector.x = RoundFloat(static_cast<float>(length * std::cos(direction + angle)), 2);
        vector.y = RoundFloat(static_cast<float>(length * std::sin(direction + angle)), 2);
        segment->SetIncrementVector(vector, undo);
    }
}
