// Node numbers: renumbering a node everywhere its number is stored, making
// a node external, and lookups of run ends by node number.
#include <algorithm>
#include <cmath>
#include <set>

#include "MSE.h"
#include "Node.h"
#include "Pipeline.h"
#include "Section.h"
#include "Support.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// The largest std::int32_t marks a cExtNode that holds no boundary. MakeNodeExternal tests for it
// before it forms cExtNode + 1, which would overflow.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// Null for a run without sections, so a caller that dereferences the result has to rule such runs
// out first, as RenumberNode and FindNodeAtPoint do.
TSection* FirstOf(const TSuperElement* run) { return run->GetSectionCount() > 0 ? run->GetSection(0) : nullptr; }
TSection* LastOf(const TSuperElement* run)
{
    const std::int32_t count = run->GetSectionCount();
    return count > 0 ? run->GetSection(count - 1) : nullptr;
}

// A box test on each axis, not a distance: with tolerance 0.01 an offset of (0.009, 0.009, 0.009)
// passes although it is about 0.0156 long. A difference equal to the tolerance fails.
bool Within(const CVector3D& a, const float* p, float tolerance)
{
    return std::fabs(a.x - p[0]) < tolerance && std::fabs(a.y - p[1]) < tolerance &&
           std::fabs(a.z - p[2]) < tolerance;
}

// The snapshot comes before the write, while the field still holds the old value; after it, undo
// would have nothing to go back to.
void SetWord(std::int32_t* field, std::int32_t value, TUndoRecord* undo)
{
    if (undo)
        undo->AddSnapshot(field, sizeof *field, UndoAllFlags);
    *field = value;
}

void RenumberEntries(const TElementList<TMSE>& list, std::int32_t from, std::int32_t to, TUndoRecord* undo)
{
    for (TMSE* mse : list)
        for (TMSENode& entry : mse->Nodes)
            if (entry.Number == from)
                SetWord(&entry.Number, to, undo);
}
} // namespace

// Returns false, with nothing changed, when the new number is already held by a run end or a node
// object. A point narrows only which run ends follow; the MSE entries and the node object are
// renumbered by number alone.
bool TPipeline::RenumberNode(std::int32_t from, std::int32_t to, const float* point, TUndoRecord* undo)
{
    // Has to precede the test for a taken number: a node in use would otherwise collide with
    // itself.
    if (from == to)
        return true;
    // Two places must never share one number by accident.
    if (NodeHasRuns(to) || FindNode(to) != nullptr)
        return false;
    // Checked over all runs before the first write, so the throw cannot leave a node half
    // renumbered. The loop below dereferences the end sections once a point is given, and an empty
    // run has none.
    if (point) {
        for (const TSuperElement* run : Runs)
            if ((run->GetStartNode() == from || run->GetEndNode() == from) && run->GetSectionCount() == 0)
                ThrowText("Нарушение дипазона");
    }

    for (TSuperElement* run : Runs) {
        // Start and end are tested separately, so a run that leaves and returns to the same node
        // gets both numbers rewritten. Without a point the section is never touched, and empty
        // runs are renumbered too.
        if (run->GetStartNode() == from && (!point || Within(FirstOf(run)->Coordinates, point, 0.01f)))
            SetWord(run->StartNodeAddress(), to, undo);
        if (run->GetEndNode() == from && (!point || Within(LastOf(run)->Coordinates, point, 0.01f)))
            SetWord(run->EndNodeAddress(), to, undo);
    }
    RenumberEntries(UMSEList, from, to, undo);
    RenumberEntries(FMSEList, from, to, undo);

    TNode* node = FindNode(from);
    if (node) {
        if (undo) {
            undo->AddSnapshot(node->NumberAddress(), sizeof(std::int32_t), UndoAllFlags);
            // Applying the snapshot bypasses SetNodeNumber; the lookup by
            // number keeps an eye on both numbers.
            const std::pair<std::int32_t, std::int32_t> renumbering(from, to);
            // Each pair is kept once and serves both directions. After 5 became 12 and was undone,
            // the index still lists the node under 12: FindNode(5) misses,
            // NumberRestoredBehindIndex finds the entry for 12 holding a node with another number,
            // and the index is rebuilt.
            if (std::find(RecordedRenumberings.begin(), RecordedRenumberings.end(), renumbering) ==
                RecordedRenumberings.end())
                RecordedRenumberings.push_back(renumbering);
        }
        // Goes through SetNodeNumber so that the index by number moves with the node; the snapshot
        // above must already hold the old number.
        SetNodeNumber(node, to);
    } else {
        // There was no object under the old number, and the check at the top ruled out one under
        // the new number, so this creates a node and undo has to know it as added.
        node = GetOrCreateNode(to);
        if (undo)
            undo->AddObjectAdded(node, UndoAllFlags);
    }

    // True only when the node leaves the external range. With cExtNode = 10, 4 to 15 qualifies,
    // while 4 to 7, 12 to 15 and 15 to 4 leave the elements alone.
    if (from <= cExtNode && cExtNode < to) {
        // An internal node is held by an anchor and carries nothing else.
        TMertvOpor* anchor = node->TakeMertvOpor();
        const bool created = anchor == nullptr;
        if (created)
            anchor = new TMertvOpor();
        // Ownership depends on undo: with a record the removed elements are handed to it and must
        // stay alive, without one they are deleted here.
        while (!node->Elements.IsEmpty()) {
            TElement* element = node->Elements.RemoveFirst();
            if (undo)
                undo->AddObjectRemoved(element, UndoAllFlags);
            else
                delete element;
        }
        if (created && undo)
            undo->AddObjectAdded(anchor, UndoAllFlags);
        node->Elements.Append(anchor);
        anchor->AttachToNode(node);
    }
    return true;
}

// External nodes are numbered from 1 to cExtNode. The node gets the lowest free number in that
// range, or the range grows by one; a node already inside it is left as it is.
void TPipeline::MakeNodeExternal(std::int32_t node, TUndoRecord* undo)
{
    if (cExtNode == NotGiven || node <= cExtNode)
        return;
    std::vector<std::int32_t> runEnds;
    CollectRunEndNodeNumbers(runEnds);
    // Collects the same two kinds of holders that RenumberNode refuses to overwrite, so a number
    // found free here is accepted there.
    std::set<std::int32_t> used(runEnds.begin(), runEnds.end());
    // A number held only by a node object is taken too.
    for (const TNode* n : Nodes)
        used.insert(n->GetNumber());
    const auto isFree = [&used](std::int32_t k) { return used.count(k) == 0; };

    // A gap inside the external range.
    for (std::int32_t k = 1; k <= cExtNode; ++k) {
        // With cExtNode = 4 and numbers 1, 2, 4 and 9 in use, node 9 becomes 3 and the boundary
        // stays where it is.
        if (isFree(k)) {
            RenumberNode(node, k, nullptr, undo);
            return;
        }
    }

    // None: the range grows by one, whatever holds that number moving out of
    // its way first.
    const std::int32_t next = cExtNode + 1;
    // With cExtNode = 3 and 1 to 5 and 9 in use, node 9 needs 4: the old 4 moves to 6, the
    // boundary becomes 4, then 9 becomes 4. If the node is already number 4, only the boundary
    // moves.
    if (node != next && !isFree(next)) {
        std::int32_t spare = next + 1;
        while (!isFree(spare))
            ++spare;
        // Must run before cExtNode is raised. Afterwards this move would count as leaving the
        // external range, and RenumberNode would replace the elements of the displaced node with
        // an anchor.
        RenumberNode(next, spare, nullptr, undo);
    }
    SetWord(&cExtNode, next, undo);
    if (node != next)
        RenumberNode(node, next, nullptr, undo);
}

// Searches the index of run ends, not the list of node objects. A start outside 1 to the index
// length is returned unchanged; if every slot from there on is occupied, the answer is the length
// plus one.
std::int32_t TPipeline::FirstFreeNodeNumber(std::int32_t from) const
{
    const std::int32_t length = GetNodeIndexLength();
    if (from <= 0 || from > length)
        return from;
    for (std::int32_t k = from; k <= length; ++k) {
        const TNode* entry = GetIndexNode(k);
        if (entry == nullptr || entry->Runs.IsEmpty() || entry->Runs.First() == nullptr)
            return k;
    }
    return length + 1;
}

// Looks at run ends only, so a higher number held just by a node object is not seen. Without runs
// the result is 0.
std::int32_t TPipeline::GetMaxNodeNumber() const
{
    std::int32_t result = 0;
    for (const TSuperElement* run : Runs)
        result = std::max({result, run->GetStartNode(), run->GetEndNode()});
    return result;
}

// The first hit in run order wins, the start of a run before its end, and 0 means no hit. An empty
// run throws only if the search gets as far as that run.
std::int32_t TPipeline::FindNodeAtPoint(const CVector3D& point, float tolerance) const
{
    for (const TSuperElement* run : Runs) {
        if (run->GetSectionCount() == 0)
            ThrowText("Нарушение дипазона");
        if (Within(FirstOf(run)->Coordinates, point.Data(), tolerance))
            return run->GetStartNode();
        if (Within(LastOf(run)->Coordinates, point.Data(), tolerance))
            return run->GetEndNode();
    }
    return 0;
}

int TPipeline::NodeHasRuns(std::int32_t node) const
{
    for (const TSuperElement* run : Runs)
        if (run->GetStartNode() == node || run->GetEndNode() == node)
            return 1;
    return 0;
}

// A run with both ends at the node counts once here, whereas CollectRunsAtNode lists it twice.
std::int32_t TPipeline::CountRunsAtNodeInList(std::int32_t node, const std::vector<TSuperElement*>& list) const
{
    return static_cast<std::int32_t>(std::count_if(list.begin(), list.end(), [node](const TSuperElement* run) {
        return run->GetStartNode() == node || run->GetEndNode() == node;
    }));
}

// Appends without clearing, and the result is the size of the whole list, including whatever the
// caller had in it.
std::int32_t TPipeline::CollectRunsAtNode(std::int32_t node, std::vector<TSuperElement*>& list) const
{
    for (TSuperElement* run : Runs) {
        if (run->GetStartNode() == node)
            list.push_back(run);
        if (run->GetEndNode() == node)
            list.push_back(run);
    }
    return static_cast<std::int32_t>(list.size());
}

// Run starts are preferred over run ends, across all runs. In the second pass the first run with
// at least two sections that ends here decides, even when the answer is null.
TSegment* TPipeline::FindEndSegmentAtNode(std::int32_t node) const
{
    for (const TSuperElement* run : Runs)
        if (run->GetStartNode() == node && run->GetSectionCount() > 0)
            return run->GetSection(0)->GetSegment();
    for (const TSuperElement* run : Runs) {
        if (run->GetEndNode() != node || run->GetSectionCount() < 2)
            continue;
        const std::int32_t vertex = run->FindVertexBefore(run->GetLastIndex());
        const TSection* section = vertex >= 0 ? run->GetSection(vertex) : nullptr;
        return section != nullptr ? section->GetSegment() : nullptr;
    }
    return nullptr;
}

std::int32_t TPipeline::CollectRunEndSectionsAtNode(std::int32_t node, std::vector<TSection*>& list) const
{
    for (const TSuperElement* run : Runs) {
        if (run->GetStartNode() == node)
            if (TSection* section = FirstOf(run))
                list.push_back(section);
        if (run->GetEndNode() == node)
            if (TSection* section = LastOf(run))
                list.push_back(section);
    }
    return static_cast<std::int32_t>(list.size());
}

// The qualified call bypasses any override and asks for the visibility kept in the CStdObject
// base.
TSection* TPipeline::FindVisibleEndSectionAtNode(std::int32_t node) const
{
    std::vector<TSection*> sections;
    CollectRunEndSectionsAtNode(node, sections);
    for (TSection* section : sections)
        if (section->CStdObject::IsVisible())
            return section;
    return nullptr;
}

// The first run in the list that touches the node decides; if that run is empty the result is null
// and later runs are not tried.
TSection* TPipeline::FindRunEndSection(std::int32_t node, const std::vector<TSuperElement*>& list)
{
    for (const TSuperElement* run : list) {
        if (run->GetStartNode() == node)
            return FirstOf(run);
        if (run->GetEndNode() == node)
            return LastOf(run);
    }
    return nullptr;
}

TMSE* TPipeline::FindMSEAtNode(std::int32_t node) const
{
    for (TMSE* mse : UMSEList)
        for (const TMSENode& entry : mse->Nodes)
            if (entry.Number == node)
                return mse;
    return nullptr;
}

// An end equal to cExtNode is still external. While cExtNode holds NotGiven every number is within
// the range, so this is true for any pipeline with runs and TouchesInternalNode is false.
bool TPipeline::TouchesExternalNode() const
{
    for (const TSuperElement* run : Runs)
        if (run->GetStartNode() <= cExtNode || run->GetEndNode() <= cExtNode)
            return true;
    return false;
}

bool TPipeline::TouchesInternalNode() const
{
    for (const TSuperElement* run : Runs)
        if (run->GetStartNode() > cExtNode || run->GetEndNode() > cExtNode)
            return true;
    return false;
}

bool TPipeline::HasReversedRun() const
{
    for (const TSuperElement* run : Runs)
        if (run->GetEndNode() < run->GetStartNode())
            return true;
    return false;
}
