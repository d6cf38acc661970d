// Two more ways of modelling a junction of three runs: a branch welded into
// a larger main pipe starts with a rigid piece up to the main pipe's
// surface, or the junction is handed to a matrix superelement.
#include <cmath>
#include <vector>

#include "Armature.h"
#include "Ground.h"
#include "MSE.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
constexpr float OppositeTolerance = 0.01f;

bool AreOpposite(float cosine) { return std::fabs(1.0f + cosine) <= OppositeTolerance; }

// The segment of the run at the node: its first, or the one of the section
// before its last.
const TSegment* EndSegment(const TSuperElement* run, std::int32_t node)
{
    const std::int32_t i = run->GetStartNode() == node ? 0 : run->GetSectionCount() - 2;
    const TSection* section = i >= 0 ? run->GetSection(i) : nullptr;
    return section ? section->Segment : nullptr;
}

CVector3D AwayFromNode(const TSuperElement* run, std::int32_t node)
{
    if (run->GetStartNode() == node)
        return Normalize(run->GetVertexVector(run->FindVertexAfter(0)));
    return -Normalize(run->GetVertexVector(run->GetSectionCount() - 1));
}

} // namespace

TSuperElement* TPipeline::FindBranchRun(std::int32_t node, float ratioLimit, float* distance) const
{
    TSuperElement* r[3] = {};
    int taken = 0;
    for (TSuperElement* run : Runs) {
        if (run->GetStartNode() != node && run->GetEndNode() != node)
            continue;
        if (taken == 3)
            return nullptr;
        r[taken++] = run;
    }
    if (taken != 3)
        return nullptr;
    if (const TNode* found = FindNode(node))
        if (const auto* tee = dynamic_cast<const TTroinik*>(found->FindElementOfKind(4)))
            if (tee->Form == TeeFormDetail)
                return nullptr; // its own stub pieces model the junction

    CVector3D d[3];
    for (int k = 0; k < 3; ++k) {
        if (r[k]->GetSectionCount() < 2)
            return nullptr;
        const TSegment* end = EndSegment(r[k], node);
        if (dynamic_cast<const TArmature*>(end) != nullptr || dynamic_cast<const TNkolc*>(end) != nullptr)
            return nullptr;
        d[k] = AwayFromNode(r[k], node);
    }
    const float c01 = DotProduct(d[0], d[1]);
    const float c02 = DotProduct(d[0], d[2]);
    const float c12 = DotProduct(d[1], d[2]);
    TSuperElement* main[2] = {};
    TSuperElement* branch = nullptr;
    float c = 0.0f;
    if (AreOpposite(c01)) {
        main[0] = r[0], main[1] = r[1], branch = r[2], c = c02;
    } else if (AreOpposite(c12)) {
        main[0] = r[1], main[1] = r[2], branch = r[0], c = c01;
    } else if (AreOpposite(c02)) {
        main[0] = r[0], main[1] = r[2], branch = r[1], c = c12;
    } else {
        return nullptr;
    }

    const auto sizeAt = [node](const TSuperElement* run, float& diameter, float& wall) {
        diameter = wall = 0.0f;
        run->GetPipeSizeAtOrBefore(run->GetStartNode() == node ? 0 : run->GetSectionCount() - 1, diameter, wall);
    };
    float d0 = 0.0f, s0 = 0.0f, d1 = 0.0f, s1 = 0.0f, db = 0.0f, sb = 0.0f;
    sizeAt(main[0], d0, s0);
    sizeAt(main[1], d1, s1);
    sizeAt(branch, db, sb);
    if (d0 != d1 || d0 == 0.0f || s0 != s1)
        return nullptr;
    if (db != 0.0f && d0 / db < ratioLimit)
        return nullptr;
    // A branch along the main line never reaches the main pipe's surface.
    const float across = 1.0f - c * c;
    if (!(across > 0.0f))
        return nullptr;
    if (distance)
        *distance = 0.5f * d0 / std::sqrt(across);
    return branch;
}

bool TPipeline::InsertBranchRigid(std::int32_t node, float ratioLimit, TUndoRecord* undo)
{
    float distance = 0.0f;
    TSuperElement* branch = FindBranchRun(node, ratioLimit, &distance);
    if (branch == nullptr || !branch->CanAddRigidEndPiece(node, distance))
        return false;
    if (undo) {
        // The run goes to the record as it was; a copy takes its place.
        const std::int32_t position = Runs.IndexOf(branch);
        TakeRun(branch);
        InsertRun(position, undo->AddRunReplacement(branch));
    }
    if (TSuperElement* standing = FindBranchRun(node, ratioLimit, &distance))
        standing->AddRigidEndPiece(node, distance);
    return true;
}

bool TPipeline::InsertBranchRigidDirect(std::int32_t node, float ratioLimit)
{
    float distance = 0.0f;
    TSuperElement* branch = FindBranchRun(node, ratioLimit, &distance);
    return branch != nullptr && branch->AddRigidEndPiece(node, distance);
}

namespace {
// The piece between the node and the first point of the end leg is the tee's
// own, which the superelement now stands for: that point becomes the run end,
// a vertex. A point carrying more than its soil keeps the piece, since the
// collapse would destroy what it carries. The undo record holds a copy of the
// whole run, so nothing here is recorded.
void TidyDetachedEnd(TSuperElement& run, bool atStart)
{
    const std::int32_t count = run.GetSectionCount();
    if (count < 3)
        return;
    const std::int32_t point = atStart ? 1 : count - 2;
    const TSection* section = run.GetSection(point);
    if (section->Distance == 0.0f || section->Segment != nullptr)
        return;
    for (const TElement* element : section->Elements)
        if (dynamic_cast<const TGround*>(element) == nullptr)
            return;
    run.PromotePointToVertex(point);
    if (atStart)
        run.CollapseRange(0, 1, nullptr);
    else
        run.CollapseRange(count - 2, count - 1, nullptr);
}
} // namespace

TMSE* TPipeline::ReplaceTeeByMSE(std::int32_t node, TUndoRecord* undo)
{
    std::vector<TSuperElement*> runs;
    if (FindTeeRunsAtNode(node, &runs, nullptr) != 0)
        return nullptr;
    for (const TSuperElement* run : runs)
        if (run->GetSectionCount() == 0)
            ThrowText("Нарушение дипазона");

    auto* mse = new TMSE();
    UMSEList.Append(mse);
    // Undo takes the superelement away with the runs it joins.
    if (undo)
        undo->AddObjectAdded(mse, UndoAllFlags);
    for (TSuperElement* run : runs) {
        if (undo) {
            undo->AddObjectRemoved(CopyOfRun(*run), UndoAllFlags);
            undo->AddObjectAdded(run, UndoAllFlags);
        }
        // Each end gets a number of its own, so the superelement is the only
        // link between the three runs.
        const std::int32_t number = FirstUnusedNodeNumber();
        const bool atStart = run->GetStartNode() == node;
        if (atStart)
            run->SetStartNode(number);
        else
            run->SetEndNode(number);
        TidyDetachedEnd(*run, atStart);
        run->UpdateGeometry();
        const TSection* end = atStart ? run->GetSection(0) : run->GetSection(run->GetSectionCount() - 1);
        mse->Nodes.push_back(TMSENode{number, end->Coordinates.x, end->Coordinates.y, end->Coordinates.z});
    }
    return mse;
}
