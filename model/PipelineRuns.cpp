// The pipeline's runs: the list with its index by number, and the run
// queries that go through the node index.
#include <unordered_set>

#include "Node.h"
#include "Pipeline.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// The run's segments in section order: the first and the last one.
TSegment* FirstSegment(const TSuperElement* run)
{
    // Sections without a segment are passed over, so the result may belong to a later section than
    // 0. A run with no segment at all gives null.
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
        if (TSegment* segment = run->GetSection(i)->Segment)
            return segment;
    return nullptr;
}

TSegment* LastSegment(const TSuperElement* run)
{
    // The index is signed because an empty run starts the loop at -1, which ends it at once and
    // gives null.
    for (std::int32_t i = run->GetSectionCount() - 1; i >= 0; --i)
        if (TSegment* segment = run->GetSection(i)->Segment)
            return segment;
    return nullptr;
}
} // namespace

// Called for a run that stands last in the list or has just been renumbered. A stale index is left
// alone, since the next rebuild reads the list anyway. If the number is taken, try_emplace keeps
// the old entry and the index is marked stale.
void TPipeline::IndexRun(TSuperElement* run)
{
    if (RunNumbers.Stale)
        return;
    auto [it, inserted] = RunNumbers.ByNumber.try_emplace(run->GetNumber(), run);
    if (!inserted)
        RunNumbers.Stale = true; // list order decides which of the two answers
}

// Reads the run's number, so the run must still exist. The entry is erased only when it points to
// this run and no run is shadowed. With runs A and B both numbered 5, removing A has to make B the
// answer, which only a rebuild from the list can find out.
void TPipeline::UnindexRun(TSuperElement* run)
{
    if (RunNumbers.Stale)
        return;
    auto it = RunNumbers.ByNumber.find(run->GetNumber());
    if (it != RunNumbers.ByNumber.end() && it->second == run && RunNumbers.Shadowed == 0)
        RunNumbers.ByNumber.erase(it);
    else
        RunNumbers.Stale = true;
}

void TPipeline::RebuildRunNumbers() const
{
    // Clears the map and the Shadowed count together, so the count below starts afresh.
    RunNumbers = {};
    for (TSuperElement* run : Runs) {
        // The first run in list order keeps the number. Runs numbered 3, 7, 3 give two entries and
        // Shadowed 1.
        auto [it, inserted] = RunNumbers.ByNumber.try_emplace(run->GetNumber(), run);
        if (!inserted)
            ++RunNumbers.Shadowed;
    }
}

// With duplicate numbers the first run in the list is returned. A hit is checked against the run's
// current number: if they differ, the index is marked stale and the second attempt searches a
// rebuilt one. A number that has no entry gives null without a rebuild.
TSuperElement* TPipeline::FindRun(std::int32_t number) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (RunNumbers.Stale)
            RebuildRunNumbers();
        auto it = RunNumbers.ByNumber.find(number);
        if (it == RunNumbers.ByNumber.end())
            return nullptr;
        if (it->second->GetNumber() == number)
            return it->second;
        RunNumbers.Stale = true;
    }
    return nullptr;
}

void TPipeline::AppendRun(TSuperElement* run)
{
    if (!run)
        return;
    Runs.Append(run);
    // A run at the end cannot come before another of the same number, so the index can be extended
    // in place.
    IndexRun(run);
}

void TPipeline::InsertRun(std::int32_t position, TSuperElement* run)
{
    if (!run)
        return;
    // Must be worked out before InsertAt changes the count. With four runs, position 4 is an
    // append and position 2 is not.
    const bool appended = position >= Runs.GetCount();
    Runs.InsertAt(position, run);
    if (appended)
        IndexRun(run);
    else
        RunNumbers.Stale = true; // an inserted run may come before one of the same number
}

// Takes the run out of the list and the index without deleting it; the caller then holds it. False
// means the list did not contain it, and the index is untouched.
bool TPipeline::TakeRun(TSuperElement* run)
{
    if (!Runs.Remove(run))
        return false;
    UnindexRun(run);
    return true;
}

void TPipeline::DeleteRun(TSuperElement* run)
{
    // A run that is not in this list is not deleted.
    if (TakeRun(run))
        delete run;
}

void TPipeline::SetRunNumber(TSuperElement* run, std::int32_t number)
{
    // The lookup has to use the old number, so it comes before SetNumber.
    auto it = RunNumbers.ByNumber.find(run->GetNumber());
    const bool indexed = !RunNumbers.Stale && it != RunNumbers.ByNumber.end() && it->second == run;
    // Only an entry that is this run's own, with no shadowed runs about, can be moved in place. If
    // the new number is already taken, IndexRun marks the index stale.
    if (indexed && RunNumbers.Shadowed == 0) {
        RunNumbers.ByNumber.erase(it);
        run->SetNumber(number);
        IndexRun(run);
    } else {
        run->SetNumber(number); // the index is rebuilt from the list
        RunNumbers.Stale = true;
    }
}

// Numbers the runs 1, 2, 3 and so on in list order. These numbers are unique, so the index is
// filled directly and nothing is shadowed.
void TPipeline::RenumberRuns()
{
    RunNumbers = {};
    std::int32_t number = 0;
    for (TSuperElement* run : Runs) {
        run->SetNumber(++number);
        RunNumbers.ByNumber.emplace(number, run);
    }
}

// Direction matters: a run from node 10 to node 20 is not found when asked for 20 and 10.
TSuperElement* TPipeline::FindRunBetween(std::int32_t startNode, std::int32_t endNode) const
{
    for (TSuperElement* run : Runs) {
        if (!run)
            break;
        if (run->GetStartNode() == startNode && run->GetEndNode() == endNode)
            return run;
    }
    return nullptr;
}

// Counts runs, not ends: a run that both starts and ends at the node adds 1.
std::int32_t TPipeline::CountRunEnds(std::int32_t nodeNumber) const
{
    std::int32_t count = 0;
    for (const TSuperElement* run : Runs)
        if (run->GetStartNode() == nodeNumber || run->GetEndNode() == nodeNumber)
            ++count;
    return count;
}

TSuperElement* TPipeline::FirstRunAtNode(std::int32_t nodeNumber) const
{
    const TNode* node = GetIndexNode(nodeNumber);
    return node ? node->Runs.First() : nullptr;
}

TSuperElement* TPipeline::FirstVisibleRunAtNode(std::int32_t nodeNumber) const
{
    const TNode* node = GetIndexNode(nodeNumber);
    if (!node)
        return nullptr;
    for (TSuperElement* run : node->Runs)
        if (run->IsVisible())
            return run;
    return nullptr;
}

TSection* TPipeline::FindNodeSection(std::int32_t nodeNumber) const
{
    // The start is tested first, so a run that closes on the node gives its first section.
    for (const TSuperElement* run : Runs) {
        if (run->GetStartNode() == nodeNumber)
            return run->GetSection(0);
        if (run->GetEndNode() == nodeNumber)
            return run->GetSection(run->GetSectionCount() - 1);
    }
    return nullptr;
}

// The first run touching the node decides. At its start the result is the segment of section 0,
// which may be null; at its end, the one at the vertex found before the last section.
TSegment* TPipeline::FindNodeSegment(std::int32_t nodeNumber) const
{
    for (const TSuperElement* run : Runs) {
        const bool starts = run->GetStartNode() == nodeNumber;
        if (!starts && run->GetEndNode() != nodeNumber)
            continue;
        const std::int32_t count = run->GetSectionCount();
        if (count == 0)
            ThrowText("Нарушение дипазона");
        if (starts)
            return run->GetSection(0)->Segment;
        const std::int32_t vertex = run->FindVertexBefore(count - 1);
        if (vertex < 0)
            ThrowText("Нарушение дипазона");
        return run->GetSection(vertex)->Segment;
    }
    return nullptr;
}

// Appends without clearing, and returns the whole size of the list: two earlier entries and one
// new segment give 3. A run that closes on the node adds both its first and last segment, which is
// the same pointer twice if it has only one.
std::int32_t TPipeline::CollectSegmentsAtNode(std::int32_t nodeNumber, std::vector<TSegment*>& list) const
{
    for (const TSuperElement* run : Runs) {
        if (run->GetStartNode() == nodeNumber)
            if (TSegment* segment = FirstSegment(run))
                list.push_back(segment);
        if (run->GetEndNode() == nodeNumber)
            if (TSegment* segment = LastSegment(run))
                list.push_back(segment);
    }
    return static_cast<std::int32_t>(list.size());
}

TSegment* TPipeline::FindVisibleSegmentAtNode(std::int32_t nodeNumber) const
{
    std::vector<TSegment*> segments;
    CollectSegmentsAtNode(nodeNumber, segments);
    for (TSegment* segment : segments)
        if (segment->IsVisible())
            return segment;
    return nullptr;
}

bool TPipeline::IsNodeVisible(std::int32_t nodeNumber) const
{
    // An indexed node needs only its own runs looked at; otherwise the whole run list is searched.
    const TNode* indexed = GetIndexNode(nodeNumber);
    if (!indexed)
        return FindVisibleSegmentAtNode(nodeNumber) != nullptr;
    for (const TSuperElement* run : indexed->Runs) {
        if (run->GetStartNode() == nodeNumber)
            if (const TSegment* segment = FirstSegment(run); segment && segment->IsVisible())
                return true;
        if (run->GetEndNode() == nodeNumber)
            if (const TSegment* segment = LastSegment(run); segment && segment->IsVisible())
                return true;
    }
    return false;
}

std::int32_t TPipeline::CollectRunEndNodes(std::vector<std::int32_t>& list) const
{
    // Seeding with the list's present content keeps those nodes from being added again. A list
    // holding 5, with runs 5-7 and 7-9, becomes 5, 7, 9 and the result is 3.
    std::unordered_set<std::int32_t> seen(list.begin(), list.end());
    for (const TSuperElement* run : Runs)
        for (const std::int32_t node : {run->GetStartNode(), run->GetEndNode()})
            if (seen.insert(node).second)
                list.push_back(node);
    return static_cast<std::int32_t>(list.size());
}
