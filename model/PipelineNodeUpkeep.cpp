// Questions about the nodes where runs meet, and the tidying of the node
// list after a project of an older release was read.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "Cap.h"
#include "Elbow.h"
#include "Marker.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "Vessel.h"

namespace {
// Away from the node along the segment's leg.
CVector3D AwayFromNode(const TSegment* segment, std::int32_t node)
{
    // The increment of the segment's end section gives the direction along the run, which leads
    // away from the node only where the run starts there.
    const TSection* end = segment->GetEndSection();
    CVector3D d = end ? end->Increment : CVector3D();
    const TSuperElement* run = segment->GetRun();
    // Flipped only for a run that ends at the node without also starting there: an increment of
    // (0, 0, 2) then gives (0, 0, -1). A run with both ends here keeps its own direction.
    if (run != nullptr && run->GetStartNode() != node && run->GetEndNode() == node)
        d = -d;
    return Normalize(d);
}

// The cast accepts derived types as well. A null node carries nothing, so callers can pass the
// result of FindNode straight in.
template <class T>
bool Carries(const TNode* node)
{
    if (node == nullptr)
        return false;
    for (TElement* element : node->Elements)
        if (dynamic_cast<T*>(element) != nullptr)
            return true;
    return false;
}

const TTroinik* FirstTee(const TNode* node)
{
    if (node == nullptr)
        return nullptr;
    for (TElement* element : node->Elements)
        if (auto* tee = dynamic_cast<const TTroinik*>(element))
            return tee;
    return nullptr;
}

// The marker of a run end goes to its node, unless the node has one.
void MoveMarkerToNode(TPipeline& pipeline, TSection* section, std::int32_t number)
{
    // TakeMarker hands the marker over, so from here on it must end up either deleted or in the
    // node's element list.
    TMarker* marker = section->TakeMarker();
    if (marker == nullptr)
        return;
    TNode* node = pipeline.GetOrCreateNode(number);
    // Where several runs with markers meet, the first one handled keeps its marker on the node and
    // the later ones are dropped.
    if (Carries<TMarker>(node)) {
        delete marker;
        return;
    }
    node->Elements.Append(marker);
    marker->AttachToSection(nullptr);
    marker->AttachToNode(node);
}
} // namespace

// The set removes duplicates and sorts: runs 4-2 and 2-7 give 2, 4, 7 and the result 3. Unlike the
// other collectors here, it replaces the caller's list instead of appending.
std::int32_t TPipeline::CollectRunEndNodeNumbers(std::vector<std::int32_t>& numbers) const
{
    std::set<std::int32_t> found;
    for (const TSuperElement* run : Runs) {
        found.insert(run->GetStartNode());
        found.insert(run->GetEndNode());
    }
    numbers.assign(found.begin(), found.end());
    return static_cast<std::int32_t>(numbers.size());
}

// Walks the node index, whose numbers start at 1. New numbers are appended, then the whole list is
// sorted, earlier contents included.
std::int32_t TPipeline::CollectTeeNodeNumbers(std::vector<std::int32_t>& numbers) const
{
    for (std::int32_t k = 1; k <= GetNodeIndexLength(); ++k) {
        const TNode* node = GetIndexNode(k);
        if (node == nullptr)
            continue;
        const int flags = node->ClassifyTeeRuns(nullptr);
        // Compares whole values, so 4 together with any other bit is rejected here, while
        // GetTeeBranchAngle accepts it.
        if (flags == 0 || flags == 4)
            numbers.push_back(k);
    }
    std::sort(numbers.begin(), numbers.end());
    return static_cast<std::int32_t>(numbers.size());
}

// Measures how far the third run leans from the perpendicular to the first. The result is 0 as
// well when the flags or the number of runs rule out a tee.
float TPipeline::GetTeeBranchAngle(std::int32_t node) const
{
    std::vector<TSuperElement*> runs;
    const int flags = FindTeeRunsAtNode(node, &runs, nullptr);
    if (flags != 0 && (flags & 4) == 0)
        return 0.0f;
    if (runs.size() < 3)
        return 0.0f;
    const auto axisAt = [node](const TSuperElement* run) {
        // The axis is read at the section lying on the node: index 0 if the run starts there,
        // otherwise the last one.
        const std::int32_t i = run->GetStartNode() == node ? 0 : run->GetSectionCount() - 1;
        CVector3D first, second, axis;
        run->GetSectionAxesAt(i, first, second, axis);
        return axis;
    };
    CVector3D a = axisAt(runs[0]);
    if (runs[0]->GetStartNode() != node)
        a = -a;
    const CVector3D t = axisAt(runs[2]);
    const CVector3D b = runs[2]->GetStartNode() != node ? -t : t;
    // The two cross products leave b2 as the part of b perpendicular to a. With a = (1, 0, 0) and
    // a third run starting here along (0.5, 0.866, 0), c is (0, 0, -1), b2 is (0, 1, 0) and the
    // angle is 30 degrees; along (-0.5, 0.866, 0) it is -30 degrees.
    const CVector3D c = Normalize(CrossProduct(b, a));
    const CVector3D b2 = Normalize(CrossProduct(a, c));
    const float angle = SafeAcos(DotProduct(b2, t));
    return DotProduct(a, t) < 0.0f ? -angle : angle;
}

// Both directions point away from the node, so a straight joint gives 180 degrees and a square
// corner 90. Any number of segments other than two gives 0.
float TPipeline::GetAngleAtNode(std::int32_t node) const
{
    std::vector<TSegment*> segments;
    if (CollectSegmentsAtNode(node, segments) != 2)
        return 0.0f;
    return SafeAcos(DotProduct(AwayFromNode(segments[0], node), AwayFromNode(segments[1], node)));
}

// Without an elbow this only asks whether the two pipes form a corner; with one, it also checks
// that the elbow's radius fits the legs.
bool TPipeline::CanPlaceElbowAtNode(std::int32_t node, const TElbow* elbow) const
{
    std::vector<TSegment*> segments;
    if (CollectSegmentsAtNode(node, segments) != 2)
        return false;
    CVector3D d[2];
    float leg[2] = {};
    for (int k = 0; k < 2; ++k) {
        const TSegment* s = segments[k];
        // An elbow also passes the cast to TPipe, so it has to be excluded by a second test.
        if (dynamic_cast<const TPipe*>(s) == nullptr || dynamic_cast<const TElbow*>(s) != nullptr ||
            s->IsAtType2Tee())
            return false;
        const TSuperElement* run = s->GetRun();
        if (run == nullptr)
            return false;
        d[k] = AwayFromNode(s, node);
        const std::int32_t count = run->GetSectionCount();
        leg[k] = run->GetStartNode() == node ? run->SectionDistance(0, 1) : run->SectionDistance(count - 2, count - 1);
    }
    // The cosine of the turn: 1 for a straight joint, 0 for a square corner, -1 where the pipes
    // fold back on each other.
    const float c = DotProduct(-d[0], d[1]);
    if (elbow == nullptr)
        return std::fabs(c - 1.0f) > 0.001f && std::fabs(c + 1.0f) > 0.001f;
    float t = 0.0f;
    if (c != -1.0f) {
        // This is the squared tangent of half the turn, and t times the radius is the length the
        // elbow takes from each leg. A square corner has c = 0, so t = 1, and a radius of 300
        // needs 300 on both legs. The outer test avoids dividing by zero; the inner one keeps t at
        // 0 if rounding pushes c above 1.
        const float q = (1.0f - c) / (1.0f + c);
        if (q > 0.0f)
            t = std::sqrt(q);
    }
    const float r = elbow->R;
    return leg[0] >= t * r && leg[1] >= t * r && r > 0.5f * elbow->Dh;
}

// A number without a node object passes the element test, since such a node carries nothing.
bool TPipeline::IsPlainJoint(std::int32_t node) const
{
    if (CountRunEnds(node) != 2)
        return false;
    const TNode* found = FindNode(node);
    return !(Carries<TCap>(found) || Carries<TTroinik>(found) || Carries<TVessel>(found));
}

// The start section is asked before the end section, and the first one whose node has a tee of
// form TeeFormDetail supplies the list. Only the first tee of each node is considered; if neither
// fits, the list stays untouched.
std::int32_t TPipeline::CollectSegmentsAtType2Tee(const TSegment* segment, std::vector<TSegment*>& list) const
{
    if (segment == nullptr)
        return 0;
    for (const TSection* section : {segment->GetStartSection(), segment->GetEndSection()}) {
        if (section == nullptr)
            continue;
        const TTroinik* tee = FirstTee(section->FindNode());
        if (tee == nullptr)
            continue;
        if (tee->Form == TeeFormDetail)
            return CollectSegmentsAtNode(section->GetNodeNumber(), list);
    }
    return 0;
}

// A node shared by several runs counts once: runs 1-2 and 2-3 give 3.
std::int32_t TPipeline::CountRunEndNodes(bool visibleOnly) const
{
    std::set<std::int32_t> counted;
    for (const TSuperElement* run : Runs)
        for (std::int32_t n : {run->GetStartNode(), run->GetEndNode()})
            if (!counted.count(n) && (!visibleOnly || IsNodeVisible(n)))
                counted.insert(n);
    return static_cast<std::int32_t>(counted.size());
}

void TPipeline::MoveRunEndMarkersToNodes()
{
    for (TSuperElement* run : Runs) {
        const std::int32_t count = run->GetSectionCount();
        if (count == 0)
            ThrowText("Нарушение дипазона");
        MoveMarkerToNode(*this, run->GetSection(0), run->GetStartNode());
        MoveMarkerToNode(*this, run->GetSection(count - 1), run->GetEndNode());
    }
}

void TPipeline::DeleteBareNodes()
{
    // Works on a copy, because DeleteNode takes entries out of Nodes during the loop.
    std::vector<TNode*> nodes(Nodes.begin(), Nodes.end());
    for (TNode* node : nodes) {
        bool reached = false;
        for (const TSuperElement* run : Runs)
            if (run->GetSectionCount() > 0 &&
                (run->GetStartNode() == node->GetNumber() || run->GetEndNode() == node->GetNumber())) {
                reached = true;
                break;
            }
        // A node survives only if a run with sections reaches it and it has attached elements.
        // RemoveUnusedNodes is milder: there, either one is enough to keep the node.
        if (!reached || !node->HasAttachedElements())
            DeleteNode(node);
    }
}

// Subtracts the arm length from the stored distances in place, so a second call would shift the
// same points again.
void TPipeline::ShiftPointsAfterElbows()
{
    for (TSuperElement* run : Runs) {
        run->RebuildSegmentList();
        const std::int32_t count = run->GetSectionCount();
        for (std::int32_t i = 0; i < count; ++i) {
            const auto* elbow = dynamic_cast<const TElbow*>(run->GetSection(i)->Segment);
            if (elbow == nullptr)
                continue;
            const TSegment* next = elbow->GetNextSegment();
            if (next == nullptr)
                break;
            const float arm = elbow->GetArmLength();
            // Starts just past the first section of the next segment and stops at the first
            // section that is not an intermediate point. With an arm of 0.3, a point at distance
            // 2.0 ends up at 1.7.
            for (std::int32_t k = next->GetStartIndex() + 1; k < count; ++k) {
                TSection* point = run->GetSection(k);
                if (!point->IsIntermediatePoint())
                    break;
                point->Distance -= arm;
            }
        }
    }
}

// With apply false only the trial pass runs, and it is given no undo record. A node without run
// ends answers true, since there is nothing to refuse.
bool TPipeline::SetEndIncrementsAtNode(std::int32_t node, float dx, float dy, float dz, TUndoRecord* undo,
                                       bool apply)
{
    std::vector<TSection*> ends;
    for (const TSuperElement* run : Runs) {
        const std::int32_t count = run->GetSectionCount();
        if (count == 0)
            continue;
        if (run->GetStartNode() == node)
            ends.push_back(run->GetSection(0));
        if (run->GetEndNode() == node)
            ends.push_back(run->GetSection(count - 1));
    }
    // Every run end is asked first: a node must not come apart because one
    // of its run ends could not follow.
    for (TSection* section : ends)
        if (!section->SetIncrements(dx, dy, dz, nullptr, false))
            return false;
    if (apply)
        for (TSection* section : ends)
            if (!section->SetIncrements(dx, dy, dz, undo, true))
                return false;
    return true;
}

void TPipeline::RemoveUnusedNodes()
{
    // Gathered first and deleted afterwards, because DeleteNode changes the list this loop walks.
    std::vector<TNode*> unused;
    for (TNode* node : Nodes)
        if (!node->HasAttachedElements() && CountRunEnds(node->GetNumber()) == 0)
            unused.push_back(node);
    for (TNode* node : unused)
        DeleteNode(node);
}
