// What surrounds a segment: the segments at its ends, the elements along it,
// its soil, and the intermediate points it carries.
#include <cmath>

#include "Ground.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
constexpr int ElbowKind = 102;
constexpr int CompenseKind = 103;
constexpr int ReducerKind = 106;
constexpr int SoilKind = 108;
constexpr int RigidRingKind = 223;

// CollectAttached takes these kinds from the start section's own elements alone, and HasAttached
// demands them there before it looks any further.
bool StaysAtSection(int kind)
{
    return kind == SoilKind || kind == RigidRingKind;
}

// S, the sections after it, E; then an elbow's middle section.
std::vector<const TSection*> SectionsAlong(const TSegment& segment)
{
    // Holds the start, the sections between and the end, in run order. The elbow's middle section
    // is not among them; CollectAttached and HasAttached ask ElbowMiddle for it separately.
    // Without a start section the list is empty, without an end section it holds the start alone.
    std::vector<const TSection*> sections;
    const TSection* start = segment.GetStartSection();
    const TSection* end = segment.GetEndSection();
    if (start == nullptr)
        return sections;
    sections.push_back(start);
    if (end != nullptr) {
        for (const TSection* s = start->Next(); s != nullptr && s != end; s = s->Next())
            sections.push_back(s);
        sections.push_back(end);
    }
    return sections;
}

// Null for any segment that is not an elbow with a run and a start section, so callers need no
// kind test of their own.
const TSection* ElbowMiddle(const TSegment& segment)
{
    const TSuperElement* run = segment.GetRun();
    if (run == nullptr || segment.GetKindCode() != ElbowKind || segment.GetStartSection() == nullptr)
        return nullptr;
    // The middle section is requested by the complement of the start index: start 0 asks for -1,
    // start 3 for -4. The complement of a non-negative index is always negative, so it cannot be
    // mistaken for an ordinary section number.
    return run->GetSection(~segment.GetStartIndex());
}

// A section at a node is searched in two places, first the node's elements and then its own; a
// node that cannot be found simply leaves the second search.
bool SectionHas(const TSection& section, int kind)
{
    if (const TNode* node = section.IsAtNode() ? section.FindNode() : nullptr)
        if (node->FindElementOfKind(kind) != nullptr)
            return true;
    return section.FindElementOfKind(kind) != nullptr;
}

// Appends to the list without clearing it, because CollectNeighbours calls it once per run end.
// The segment itself also meets the node and has to be left out.
void AddEndSegments(const TSegment& self, const TSuperElement& run, std::int32_t node, std::vector<TSegment*>& list)
{
    const TPipeline* pipeline = run.GetPipeline();
    if (pipeline == nullptr)
        return;
    std::vector<TSegment*> atNode;
    pipeline->CollectSegmentsAtNode(node, atNode);
    for (TSegment* segment : atNode)
        if (segment != &self)
            list.push_back(segment);
}
} // namespace

// The soil hangs on the start section only, and the first one there counts. Null means either no
// soil or no start section.
TGround* TSegment::FindGround() const
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return nullptr;
    for (TElement* element : start->Elements)
        if (auto* ground = dynamic_cast<TGround*>(element))
            return ground;
    return nullptr;
}

// Looks for existing soil first, so repeated calls give the same object instead of attaching a
// second one. Null comes back only when there is no start section to carry it.
TGround* TSegment::GetOrCreateGround()
{
    if (TGround* ground = FindGround())
        return ground;
    TSection* start = GetStartSection();
    if (start == nullptr)
        return nullptr;
    auto* ground = new TGround();
    ground->SetPipeline(GetPipeline());
    start->AttachElement(ground);
    return ground;
}

TGround* TSegment::DetachGround()
{
    TSection* start = GetStartSection();
    return start != nullptr ? start->TakeGround() : nullptr;
}

bool TSegment::RemoveIntermediatePoints(int mask, TUndoRecord* undo)
{
    TSuperElement* run = GetRun();
    const TSection* start = GetStartSection();
    if (run == nullptr || start == nullptr || GetEndIndex() < 0)
        return false;
    bool removed = false;
    // Walks from the end towards the start, both excluded, so that deleting section i leaves the
    // indexes still to be visited unchanged.
    for (std::int32_t i = GetEndIndex() - 1; i > start->Index; --i) {
        const TSection* s = run->GetSection(i);
        // Only bare sections at a non-zero distance may go. Mask 0 accepts all of them; otherwise
        // one shared bit is enough: mask 6 accepts flags 2, since 6 & 2 is 2, but not flags 1.
        if (s->Distance != 0.0f && s->IsBare(false) && (mask == 0 || (mask & s->Flags) != 0)) {
            const std::int32_t before = run->GetSectionCount();
            run->DeleteSection(i, undo);
            // Success is read from the section count, so a call that deleted nothing does not
            // report a removal.
            removed = removed || run->GetSectionCount() < before;
        }
    }
    return removed;
}

// Applies the same test as RemoveIntermediatePoints without changing anything; the two conditions
// must be kept alike, or this would announce points that the removal leaves in place.
bool TSegment::HasIntermediatePoints(int mask) const
{
    const TSuperElement* run = GetRun();
    const TSection* start = GetStartSection();
    if (run == nullptr || start == nullptr || GetEndIndex() < 0)
        return false;
    for (std::int32_t i = GetEndIndex() - 1; i > start->Index; --i) {
        const TSection* s = run->GetSection(i);
        if (s->Distance != 0.0f && s->IsBare(false) && (mask == 0 || (mask & s->Flags) != 0))
            return true;
    }
    return false;
}

// Adds count - 1 evenly spaced points: length 10 and count 5 give step 2 and points at 2, 4, 6 and
// 8. Elbows, reducers and the compensator kind are left undivided.
void TSegment::DividePoints(int count, TUndoRecord* undo)
{
    const int kind = GetKindCode();
    TSuperElement* run = GetRun();
    if (kind == ElbowKind || kind == ReducerKind || kind == CompenseKind || run == nullptr || GetStartSection() == nullptr)
        return;
    const float length = GetLength();
    if (count > 1) {
        const float step = length / static_cast<float>(count);
        for (int i = 1; i < count; ++i) {
            const float c = static_cast<float>(i) * step;
            // Rounding may carry the last position onto the end, which must not become a point.
            // Written as a negation, the test also skips a NaN position.
            if (!(c > 0.0f && c < GetLength()))
                continue;
            TSection* cursor = FindPointBefore(c);
            // Null here also means a point already lies at c. Dividing length 10 by 2 and later by
            // 4 therefore adds only 2.5 and 7.5 the second time, since 5 is taken.
            if (cursor == nullptr)
                continue;
            TSection* point = cursor->InsertAfter(undo);
            point->Distance = c;
        }
    }
    // The geometry is brought up to date once, after all insertions, and also when count is 1 or
    // less and nothing was inserted.
    run->UpdateGeometry();
}

// Gives the section after which a point at this distance belongs, keeping distances ascending.
// With points at 2, 4 and 6, distance 5 yields the one at 4, distance 1 yields the start, and
// distance 4 yields null because it is occupied. The distance must lie strictly between 0 and the
// length.
TSection* TSegment::FindPointBefore(float distance) const
{
    TSection* start = GetStartSection();
    if (start == nullptr || !(distance > 0.0f) || !(distance < GetLength()))
        return nullptr;
    TSection* cursor = start;
    // A zero distance marks the end of this segment's points. Without that test zero would pass as
    // smaller than the distance and the walk would run on into the next segment.
    for (TSection* next = cursor->Next(); next != nullptr && next->Distance != 0.0f && next->Distance < distance;
         next = cursor->Next())
        cursor = next;
    if (const TSection* next = cursor->Next(); next != nullptr && next->Distance == distance)
        return nullptr;
    return cursor;
}

bool TSegment::ContainsPoint(const TSection& point) const
{
    if (point.Distance == 0.0f)
        return false;
    const TSection* start = GetStartSection();
    const TSection* end = GetEndSection();
    // Indexes can be compared only within one run, so a point of another run is refused before the
    // comparison below.
    if (start == nullptr || end == nullptr || point.GetRun() != start->GetRun() || point.Index < 0)
        return false;
    return point.Index > start->Index && point.Index < end->Index;
}

// Neighbours before the segment come first, then those after it. Inside the run each side gives
// one segment; at a run end all others at the node are added. Repeats are not filtered, so a
// segment found at both ends appears twice.
int TSegment::CollectNeighbours(std::vector<TSegment*>& list) const
{
    list.clear();
    const TSuperElement* run = GetRun();
    if (run == nullptr || GetStartSection() == nullptr)
        return 0;
    if (TSegment* prev = GetPrevSegment())
        list.push_back(prev);
    else
        AddEndSegments(*this, *run, run->GetStartNode(), list);
    if (TSegment* next = GetNextSegment())
        list.push_back(next);
    else
        AddEndSegments(*this, *run, run->GetEndNode(), list);
    return static_cast<int>(list.size());
}

// Replaces the list's contents and returns its new size. Each section contributes at most one
// element, the first its lookup finds.
int TSegment::CollectAttached(int kind, std::vector<TElement*>& list) const
{
    list.clear();
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return 0;
    if (StaysAtSection(kind)) {
        for (TElement* element : start->Elements)
            if (element->GetKindCode() == kind) {
                list.push_back(element);
                break;
            }
        return static_cast<int>(list.size());
    }
    for (const TSection* s : SectionsAlong(*this)) {
        TElement* found = nullptr;
        // At a node only the node's elements are asked, whereas SectionHas goes on to the
        // section's own.
        if (s->IsAtNode()) {
            const TNode* node = s->FindNode();
            found = node != nullptr ? node->FindElementOfKind(kind) : nullptr;
        } else {
            found = s->FindElementOfKind(kind);
        }
        if (found != nullptr)
            list.push_back(found);
    }
    if (const TSection* middle = ElbowMiddle(*this))
        if (TElement* found = middle->FindElementOfKind(kind))
            list.push_back(found);
    return static_cast<int>(list.size());
}

bool TSegment::HasAttached(int kind) const
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return false;
    // A necessary condition only: a kind of this group that is absent from the start section ends
    // the search at once.
    if (StaysAtSection(kind)) {
        bool atStart = false;
        for (const TElement* element : start->Elements)
            atStart = atStart || element->GetKindCode() == kind;
        if (!atStart)
            return false;
    }
    for (const TSection* s : SectionsAlong(*this))
        if (SectionHas(*s, kind))
            return true;
    const TSection* middle = ElbowMiddle(*this);
    return middle != nullptr && middle->FindElementOfKind(kind) != nullptr;
}

// An empty list of kinds is satisfied by any segment.
bool TSegment::HasAllAttached(const std::vector<int>& kinds) const
{
    // An elbow is checked kind by kind like every other segment, its middle
    // section being one more place to look.
    for (const int kind : kinds)
        if (!HasAttached(kind))
            return false;
    return true;
}

// Either end is enough, and a missing section counts as having nothing invalid.
bool TSegment::HasInvalidIncrement() const
{
    const TSection* start = GetStartSection();
    const TSection* end = GetEndSection();
    return (start != nullptr && start->HasInvalidIncrement()) || (end != nullptr && end->HasInvalidIncrement());
}

// Counts points whether bare or not, so the result can be above zero while
// HasIntermediatePoints(0) says false.
int TSegment::CountIntermediatePoints() const
{
    const TSection* start = GetStartSection();
    int count = 0;
    for (const TSection* s = start != nullptr ? start->StepForward(false) : nullptr; s != nullptr && s->Distance != 0.0f;
         s = s->StepForward(false))
        ++count;
    return count;
}

namespace {

// A pipe's or reducer's diameter and wall at its start (atEnd clear) or end.
bool PipeSizesAt(const TSegment* segment, bool atEnd, float& d, float& t)
{
    // A null segment fails both casts and returns false, which lets GetAdjacentPipeSizes pass a
    // missing neighbour directly.
    if (const auto* reducer = dynamic_cast<const TReducer*>(segment)) {
        d = atEnd ? reducer->Dh2 : reducer->Dh1;
        t = atEnd ? reducer->S2 : reducer->S1;
        return true;
    }
    if (const auto* pipe = dynamic_cast<const TPipe*>(segment)) {
        d = pipe->Dh;
        t = pipe->S;
        return true;
    }
    return false;
}

} // namespace

// The previous segment is asked at its end and the next at its start, the sides that touch this
// one: a reducer before gives Dh2 and S2, a reducer after gives Dh1 and S1. Zeros mean no pipe or
// reducer there.
void TSegment::GetAdjacentPipeSizes(float& d1, float& t1, float& d2, float& t2) const
{
    d1 = t1 = d2 = t2 = 0.0f;
    if (!PipeSizesAt(GetPrevSegment(), true, d1, t1))
        d1 = t1 = 0.0f;
    if (!PipeSizesAt(GetNextSegment(), false, d2, t2))
        d2 = t2 = 0.0f;
}

TElement* TSegment::FindTeeAtEnd(bool end) const
{
    const TSection* section = end ? GetEndSection() : GetStartSection();
    TElement* tee = section != nullptr ? section->FindTee() : nullptr;
    // Only a tee on a sound junction of three runs belongs to the pipe ends.
    const TSuperElement* run = tee != nullptr ? section->GetRun() : nullptr;
    const TPipeline* pipeline = run != nullptr ? run->GetPipeline() : nullptr;
    // A missing section, tee or run has already turned into a null pipeline, so this one test
    // covers them all. Any non-zero result for the node rejects the tee.
    if (pipeline == nullptr || pipeline->FindTeeRunsAtNode(section->GetNodeNumber(), nullptr, nullptr) != 0)
        return nullptr;
    return tee;
}

namespace {
// The first pipe or reducer at a run-end section other than the segment
// itself gives the sizes of its end at the node.
bool SizesAtNode(const TSection* section, const TSegment* self, float& dh, float& s)
{
    if (section == nullptr || !section->IsAtNode())
        return false;
    std::vector<TSegment*> owners;
    section->CollectOwningSegments(owners);
    for (const TSegment* other : owners) {
        // The segment owns the section as well and would otherwise report its own sizes as its
        // neighbour's.
        if (other == nullptr || other == self)
            continue;
        if (const auto* pipe = dynamic_cast<const TPipe*>(other)) {
            dh = pipe->Dh;
            s = pipe->S;
            return true;
        }
        if (const auto* reducer = dynamic_cast<const TReducer*>(other)) {
            const bool startsHere = reducer->GetStartSection() != nullptr && reducer->GetStartIndex() == 0;
            dh = startsHere ? reducer->Dh1 : reducer->Dh2;
            s = startsHere ? reducer->S1 : reducer->S2;
            return true;
        }
    }
    return false;
}
} // namespace

void TSegment::GetNeighbourSizes(float& dhBefore, float& sBefore, float& dhAfter, float& sAfter) const
{
    // Inside the run the pipes beside it; at a run end the node decides.
    GetAdjacentPipeSizes(dhBefore, sBefore, dhAfter, sAfter);
    // These calls write only when they find a pipe or reducer, so the values set above remain
    // otherwise. They must come second, since GetAdjacentPipeSizes starts by zeroing all four.
    SizesAtNode(GetStartSection(), this, dhBefore, sBefore);
    SizesAtNode(GetEndSection(), this, dhAfter, sAfter);
}
