// Cutting a run in two at a new node, and the inverse: joining the two runs
// that meet at a node into one.
#include <vector>

#include "DynLib.h"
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
