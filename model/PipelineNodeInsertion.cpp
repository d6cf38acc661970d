// Cutting a run in two at a new node, and the inverse: joining the two runs
// that meet at a node into one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DynLib.h"
#include "Elbow.h"
#include "Dyn.h"
#include "ElementAccess.h"
#include "Marker.h"
#include "Mass.h"
#include "Node.h"
#include "Pipeline.h"
#include "Power.h"
#include "Section.h"
#include "Segment.h"
#include "Support.h"
#include "SuperElement.h"
#include "UndoRecord.h"
#include "Vibr.h"

namespace {
// The point element of the class leaves the section for the node.
template <class T>
void MoveToNode(TSection* section, TNode* node)
{
    if (T* element = TakeFirstOfClass<T>(section->Elements)) {
        element->AttachToSection(nullptr);
        node->Elements.Append(element);
        element->AttachToNode(node);
    }
}

std::int32_t PositionOf(const TElementList<TSuperElement>& runs, const TSuperElement* run)
{
    return runs.IndexOf(const_cast<TSuperElement*>(run));
}
} // namespace

void TPipeline::SplitRunAtSection(std::int32_t node, TSection* section, TUndoRecord* undo)
{
    TSuperElement* run = section ? section->GetRun() : nullptr;
    if (run == nullptr || section->GetIndex() < 0 || section->IsAtNode())
        return;
    if (section->IsIntermediatePoint())
        if (TSegment* governing = section->GetOwningSegment())
            governing->ConvertPointToVertex(section, undo);
    const std::int32_t i = section->GetIndex();

    auto* second = new TSuperElement(this);
    second->CopyAttribute(*run);
    second->SetNumber(run->GetNumber() + 1);
    second->SetStartNode(node);
    second->SetEndNode(run->GetEndNode());
    InsertRun(PositionOf(Runs, run) + 1, second);
    run->SetEndNode(node);

    std::vector<TSection*> moved;
    while (run->GetSectionCount() > i)
        moved.push_back(run->RemoveSection(i));
    for (TSection* s : moved)
        second->AddSection(s);
    auto* end = new TSection();
    end->Increment = section->Increment;
    run->AddSection(end);
    section->Increment = CVector3D();

    // Node elements go to the new node; whatever else sits at the cut (a
    // flange joint, soil) stays on the section, so that joining the runs
    // again gives the run back as it was.
    TNode* target = GetOrCreateNode(node);
    MoveToNode<TSupport>(section, target);
    MoveToNode<TPower>(section, target);
    MoveToNode<TMass>(section, target);
    MoveToNode<TVibr>(section, target);
    MoveToNode<TDyn>(section, target);
    MoveToNode<TMarker>(section, target);

    for (TSuperElement* r : {run, second}) {
        r->RebuildSegmentList();
        r->UpdateGeometry();
    }
    RenumberRuns();
    if (undo)
        undo->AddNodeInserted(node, run->GetNumber(), second->GetNumber());
    ProcessRuns(nullptr);
}

bool TPipeline::JoinRunsAtNode(std::int32_t node, TSuperElement* first, TSuperElement* second, TUndoRecord* undo)
{
    const auto meets = [node](const TSuperElement* r) {
        return r != nullptr && (r->GetStartNode() == node || r->GetEndNode() == node);
    };
    if (first == second || !meets(first) || !meets(second) || first->GetSectionCount() == 0 ||
        second->GetSectionCount() == 0)
        return false;
    const bool firstReversed = first->GetEndNode() != node;
    if (firstReversed)
        first->Reverse(nullptr);
    const bool secondReversed = second->GetStartNode() != node;
    if (secondReversed)
        second->Reverse(nullptr);

    TSection* oldEnd = first->RemoveSection(first->GetSectionCount() - 1);
    TSection* joint = second->RemoveSection(0);
    joint->Increment = oldEnd->Increment;
    delete oldEnd;
    first->AddSection(joint);
    while (second->GetSectionCount() > 0)
        first->AddSection(second->RemoveSection(0));

    // The node's elements stay at the joint, where cutting again finds them.
    if (TNode* nodeObject = DetachNode(node)) {
        while (!nodeObject->Elements.IsEmpty()) {
            TElement* element = nodeObject->Elements.RemoveFirst();
            element->AttachToNode(nullptr);
            joint->Elements.Append(element);
            element->AttachToSection(joint);
        }
        delete nodeObject;
    }
    if (undo)
        undo->AddNodeDeleted(joint, node, firstReversed, secondReversed);
    // A joint cut and joined again keeps one degree-of-freedom element.
    TDynLib* dof = FindFirstOfClass<TDynLib>(joint->Elements);
    if (dof == nullptr) {
        dof = new TDynLib();
        joint->Elements.Append(dof);
        dof->AttachToSection(joint);
    }
    dof->Switches[0] = dof->Switches[1] = dof->Switches[2] = 1;

    first->SetEndNode(second->GetEndNode());
    DeleteRun(second);
    first->RebuildSegmentList();
    first->UpdateGeometry();
    RenumberRuns();
    ProcessRuns(nullptr);
    return true;
}

TNode* TPipeline::DetachNode(std::int32_t number)
{
    TNode* node = FindNode(number);
    if (node == nullptr || !TakeNode(node))
        return nullptr;
    return node;
}

void TPipeline::DeleteNode(std::int32_t number)
{
    delete DetachNode(number);
}

namespace {
constexpr float LegTolerance = 0.1f;

void SetFloat(float& field, float value, TUndoRecord* undo)
{
    if (field == value)
        return;
    if (undo)
        undo->AddSnapshot(&field, sizeof field, UndoAllFlags);
    field = value;
}

void AddVector(CVector3D& field, const CVector3D& added, TUndoRecord* undo)
{
    for (int c = 0; c < 3; ++c)
        SetFloat(field[c], field[c] + added[c], undo);
}

// One leg at the node that the elbow shortens.
struct TElbowLeg {
    TSuperElement* run = nullptr;
    bool atStart = false;  // the run starts at the node (else it ends there)
    CVector3D away;        // unit direction of the leg leaving the node
    bool removed = false;  // the run was used up
    std::int32_t farNode = 0;
};

// The leg's first vertex (run start) or the run's last section moves T
// towards the other end; the points on it follow, or go when the elbow
// reaches them.
void ShortenLeg(TElbowLeg& leg, float t, TUndoRecord* undo)
{
    TSuperElement* run = leg.run;
    const CVector3D cut = leg.away * t;
    if (leg.atStart) {
        std::int32_t v = run->FindVertexAfter(0);
        if (v < 0)
            return;
        AddVector(run->GetSection(v)->Increment, -cut, undo);
        AddVector(run->GetSection(0)->Coordinates, cut, undo);
        for (std::int32_t k = v - 1; k >= 1; --k) {
            TSection* point = run->GetSection(k);
            // A point the elbow covers cannot stay on the shortened leg.
            if (point->Distance < t + LegTolerance) {
                run->DeleteSection(k, undo);
                --v;
            } else {
                SetFloat(point->Distance, point->Distance - t, undo);
            }
        }
        if (run->GetSection(v)->Increment.Length() < LegTolerance && v == 1) {
            if (run->GetSectionCount() <= 2) {
                leg.removed = true;
                leg.farNode = run->GetEndNode();
            } else {
                run->DeleteSection(1, undo);
            }
        }
    } else {
        const std::int32_t last = run->GetSectionCount() - 1;
        AddVector(run->GetSection(last)->Increment, cut, undo);
        const float length = run->GetSection(last)->Increment.Length();
        std::int32_t end = last;
        for (std::int32_t k = last - 1; k > 0 && run->IsIntermediateAt(k); --k) {
            if (run->GetSection(k)->Distance > length - LegTolerance) {
                run->DeleteSection(k, undo);
                --end;
            }
        }
        const std::int32_t before = end - 1;
        if (length < LegTolerance && before >= 0 && run->IsVertex(before)) {
            if (run->GetSectionCount() <= 2) {
                leg.removed = true;
                leg.farNode = run->GetStartNode();
            } else {
                TSection* vertex = run->GetSection(before);
                if (TSegment* segment = vertex->DetachSegment()) {
                    if (undo)
                        undo->AddObjectRemoved(segment, UndoAllFlags);
                    else
                        delete segment;
                }
                run->DeleteSection(before, undo);
            }
        }
    }
    run->RebuildSegmentList();
    if (!leg.removed)
        run->UpdateGeometry();
}
} // namespace

std::int32_t TPipeline::FirstUnusedNodeNumber() const
{
    // The node index is only as fresh as the last run processing: every
    // number it offers is checked against the runs and the node objects.
    std::int32_t k = std::max(1, FirstFreeNodeNumber(1));
    while (NodeHasRuns(k) || FindNode(k) != nullptr)
        ++k;
    return k;
}

TElbow* TPipeline::InsertElbowAtNode(std::int32_t node, float radius, TUndoRecord* undo)
{
    std::vector<TSegment*> segments;
    if (CollectSegmentsAtNode(node, segments) != 2)
        return nullptr;
    TElbowLeg legs[2];
    for (int k = 0; k < 2; ++k) {
        TSuperElement* run = segments[static_cast<std::size_t>(k)]->GetRun();
        if (run == nullptr || run->GetSectionCount() < 2)
            return nullptr;
        legs[k].run = run;
        // A run from the node to itself gives its start first, then its end.
        legs[k].atStart = run->GetStartNode() == node && (k == 0 || legs[0].run != run);
        legs[k].away = legs[k].atStart ? Normalize(run->GetVertexVector(run->FindVertexAfter(0)))
                                       : -Normalize(run->GetVertexVector(run->GetSectionCount() - 1));
    }
    const float t = radius * TanHalfAngle(-legs[0].away, legs[1].away);
    const TSuperElement* first = legs[0].run;
    const CVector3D corner = legs[0].atStart ? first->GetSection(0)->Coordinates
                                             : first->GetSection(first->GetSectionCount() - 1)->Coordinates;
    const std::int32_t position = Runs.IndexOf(legs[0].run) + 1;

    for (TElbowLeg& leg : legs)
        ShortenLeg(leg, t, undo);
    // A run from the node to itself is one run, though it gives both legs.
    if (legs[0].run == legs[1].run && legs[0].removed && legs[1].removed)
        legs[1].removed = false;
    std::int32_t removedBefore = 0;
    for (TElbowLeg& leg : legs) {
        if (!leg.removed)
            continue;
        if (Runs.IndexOf(leg.run) < position)
            ++removedBefore;
        TakeRun(leg.run);
        if (undo)
            undo->AddObjectRemoved(leg.run, UndoAllFlags);
    }

    std::int32_t start = legs[0].removed ? legs[0].farNode : node;
    std::int32_t end = legs[1].removed ? legs[1].farNode : node;
    if (start == 0)
        start = FirstUnusedNodeNumber();
    if (end == start || end == 0)
        end = FirstUnusedNodeNumber();

    auto* run = new TSuperElement(this);
    run->SetStartNode(start);
    run->SetEndNode(end);
    auto* elbowStart = new TSection();
    elbowStart->Coordinates = corner + legs[0].away * t;
    auto* elbow = new TElbow();
    elbow->R = radius;
    elbow->MiddleSection.Increment = -legs[0].away * t;
    NoteShapeChange();
    elbowStart->Segment = elbow;
    run->AddSection(elbowStart);
    auto* elbowEnd = new TSection();
    elbowEnd->Increment = legs[1].away * t;
    run->AddSection(elbowEnd);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    InsertRun(position - removedBefore, run);
    if (undo)
        undo->AddObjectAdded(run, UndoAllFlags);

    if (!legs[1].removed) {
        TSuperElement* other = legs[1].run;
        std::int32_t* side = legs[1].atStart ? other->StartNodeAddress() : other->EndNodeAddress();
        if (undo)
            undo->AddSnapshot(side, sizeof *side, UndoAllFlags);
        *side = end;
        other->UpdateGeometry();
    }
    // Removed runs with no record to own them go only now, when nothing
    // refers to them any more.
    if (!undo)
        for (TElbowLeg& leg : legs)
            if (leg.removed)
                delete leg.run;
    RenumberRuns();
    return elbow;
}

TElbow* TPipeline::InsertElbowAtSection(TSection* section, const TElbow* pattern, TUndoRecord* undo)
{
    if (section == nullptr || pattern == nullptr)
        return nullptr;
    TElbow* elbow = nullptr;
    if (const int node = section->GetNodeNumber(); node != 0) {
        elbow = InsertElbowAtNode(node, pattern->R, undo);
    } else if (TSuperElement* run = section->GetRun()) {
        elbow = run->InsertElbow(section->GetIndex(), pattern->R, undo);
        if (elbow)
            run->UpdateGeometry();
    }
    if (elbow) {
        elbow->AssignGiven(pattern);
        elbow->TSegment::AssignGiven(pattern);
    }
    return elbow;
}
