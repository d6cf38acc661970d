// Read-only questions about a run's ends, its segments by kind and order, the
// segment data on both sides of a section, and the renumbering after a paste.
#include <cmath>

#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Prug.h"
#include "Reducer.h"
#include "Armature.h"
#include "Compense.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Answers questions about a run by scanning its sections in order, each of which may hold the
// segment that starts there. A place is given as a section index i, and several methods also take
// ~i for the middle of the elbow starting at i. Walks with a cursor begin at RunValueNotGiven.
// Most methods change nothing in the run, but the two Remap methods rewrite material and soil
// numbers in place, and GetOrCreateEndNode asks the pipeline to create a node that is not there
// yet.
const char* const RangeText = "Нарушение дипазона";
constexpr int SpringHangerKind = 207;
constexpr double DegreesPerRadian = 57.29577951308232;

// Gives the first match, so of duplicate entries in a renumbering list the earliest one counts.
int PositionOf(const std::vector<std::int32_t>& list, std::int32_t value)
{
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k] == value)
            return static_cast<int>(k);
    return -1;
}
} // namespace

TSection* TSuperElement::GetFirstSection() const
{
    return Sections.empty() ? nullptr : Sections.front();
}

TSection* TSuperElement::GetLastSection() const
{
    return Sections.empty() ? nullptr : Sections.back();
}

// Only the two ends of a run have nodes; an inner section gives null. In a run of one section,
// index 0 is taken as the start, so the end node is never asked for.
TNode* TSuperElement::NodeAtSection(std::int32_t i) const
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || Sections.empty())
        return nullptr;
    if (i == 0)
        return pipeline->FindNode(StartNode);
    if (i == GetSectionCount() - 1)
        return pipeline->FindNode(EndNode);
    return nullptr;
}

TNode* TSuperElement::GetOrCreateEndNode(std::int32_t i)
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || Sections.empty())
        return nullptr;
    if (i == 0)
        return pipeline->GetOrCreateNode(StartNode);
    if (i == GetSectionCount() - 1)
        return pipeline->GetOrCreateNode(EndNode);
    return nullptr;
}

TSegment* TSuperElement::GetFirstSegment() const
{
    return Sections.empty() ? nullptr : Sections.front()->Segment;
}

// A segment is held by the section it starts at, so the last one is looked for at the vertex
// before the final section, not at the final section itself.
TSegment* TSuperElement::GetLastSegment() const
{
    const std::int32_t v = FindVertexBefore(GetSectionCount() - 1);
    return v >= 0 ? Sections[static_cast<std::size_t>(v)]->Segment : nullptr;
}

// A negative index means an elbow's middle: -4 is ~3, the elbow starting at section 3. The
// complement is used because plain negation could not tell the middle at section 0 from section 0
// itself.
void TSuperElement::GetPointCoords(std::int32_t i, CVector3D& out) const
{
    if (i >= 0) {
        CheckIndex(i);
        out = Sections[static_cast<std::size_t>(i)]->Coordinates;
        return;
    }
    const TElbow* elbow = FindElbowAt(~i);
    if (elbow == nullptr)
        ThrowText(RangeText);
    out = elbow->MiddlePoint;
}

// The cursor holds only a section index, so a section yields at most one match per walk. After the
// last match it is left at the section count, and further calls keep returning null until it is
// reset to a negative value.
TSegment* TSuperElement::NextAttachedPerSection(int kind, std::int32_t* cursor) const
{
    std::int32_t i = *cursor == RunValueNotGiven || *cursor < 0 ? 0 : *cursor + 1;
    for (; i < GetSectionCount(); ++i) {
        if (TSegment* found = Sections[static_cast<std::size_t>(i)]->GetSegmentForKind(kind)) {
            *cursor = i;
            return found;
        }
    }
    *cursor = GetSectionCount();
    return nullptr;
}

TSegment* TSuperElement::GetSegmentByOrdinal(int n) const
{
    if (n < 0)
        return nullptr;
    for (const TSection* section : Sections) {
        TSegment* segment = section->GetSegmentForKind(0);
        // The ordinal drops only when a segment is present, so sections without one do not use up
        // a number. With n = 2 two segments are passed and the third is returned.
        if (segment != nullptr && n-- == 0)
            return segment;
    }
    return nullptr;
}

int TSuperElement::CountSegmentsOfKind(int kind, bool visibleOnly) const
{
    int count = 0;
    for (const TSection* section : Sections) {
        const TElement* found = section->GetSegmentForKind(kind);
        if (found != nullptr && (!visibleOnly || found->IsVisible()))
            ++count;
    }
    return count;
}

bool TSuperElement::HasSegmentOfKind(int kind) const
{
    for (const TSection* section : Sections)
        if (section->GetSegmentForKind(kind) != nullptr)
            return true;
    return false;
}

bool TSuperElement::HasAttachedOfKind(int kind) const
{
    int cursor = RunValueNotGiven;
    return NextAttached(kind, &cursor) != nullptr;
}

bool TSuperElement::HasElbowOfType(int type) const
{
    for (const TSection* section : Sections)
        if (const auto* elbow = dynamic_cast<const TElbow*>(section->Segment))
            if (type == 0 || elbow->ElbowType == type)
                return true;
    return false;
}

bool TSuperElement::AnyPipeWithAfre() const
{
    for (const TSection* section : Sections)
        if (const auto* pipe = dynamic_cast<const TPipe*>(section->Segment))
            if (pipe->Afre != 0)
                return true;
    return false;
}

bool TSuperElement::HasSpringOfType(int type) const
{
    // Counted by kind code: the hanger's own data may still be growing.
    int cursor = RunValueNotGiven;
    bool found = false;
    // The walk goes on to its end even after a hit; the found test keeps later elements from
    // overwriting the answer.
    while (TElement* element = NextElement(&cursor)) {
        if (found || element->GetKindCode() != SpringHangerKind)
            continue;
        const auto* spring = dynamic_cast<const TBasePrug*>(element);
        // Type 0 accepts the hanger by its kind code alone; another type also needs the cast to
        // succeed so that SpringType can be compared.
        found = type == 0 || (spring != nullptr && spring->SpringType == type);
    }
    return found;
}

bool TSuperElement::HasFlangeWithOption(int code) const
{
    // The code picks which field to test, so one loop serves all three options. An unknown code
    // returns false before any element is visited.
    std::int32_t TFlancValues::*option = nullptr;
    switch (code) {
    case 2: option = &TFlancValues::FlancRtm; break;
    case 7: option = &TFlancValues::FlancCatalogue; break;
    case 8: option = &TFlancValues::FlancRd; break;
    default: return false;
    }
    int cursor = RunValueNotGiven;
    while (TElement* element = NextElement(&cursor))
        if (const auto* flange = dynamic_cast<const TFlanc*>(element))
            if (flange->*option != 0)
                return true;
    return false;
}

bool TSuperElement::HasElbowAtEndOrPair() const
{
    const std::int32_t count = GetSectionCount();
    if (count == 0)
        return false;
    // An elbow ends at the section right after its start, so one that reaches the run's end starts
    // at count - 2: with five sections, at 3.
    if (IsElbowAt(0) || IsElbowAt(count - 2))
        return true;
    // Two neighbouring starts mean that the second elbow begins where the first one ends, with no
    // straight pipe between them.
    for (std::int32_t i = 0; i + 1 < count; ++i)
        if (IsElbowAt(i) && IsElbowAt(i + 1))
            return true;
    return false;
}

bool TSuperElement::HasGroundForSection(std::int32_t i) const
{
    if (i >= GetSectionCount() || i < 0)
        ThrowText(RangeText);
    const TSection* section = Sections[static_cast<std::size_t>(i)];
    // A vertex or an elbow start is answered by its own ground record; another section takes the
    // one at the vertex before it. If there is no such vertex, the answer is false.
    const bool ownLeg = section->IsVertex() || section->StartsElbow();
    const std::int32_t governing = ownLeg ? i : FindVertexBefore(i);
    return governing >= 0 && FindGroundAtSection(governing) != nullptr;
}

bool TSuperElement::HasGroundAt(std::int32_t i) const
{
    return HasGroundForSection(i < 0 ? ~i : i);
}

// Looks at the nearest vertices on either side of i and passes over the segment that starts at i
// itself. A side that has no pipe leaves its argument as the caller filled it.
void TSuperElement::GetAdjacentPipeData(std::int32_t i, TPipe& before, TPipe& after) const
{
    const std::int32_t b = FindVertexBefore(i);
    if (const auto* pipe = b >= 0 ? dynamic_cast<const TPipe*>(Sections[static_cast<std::size_t>(b)]->Segment) : nullptr)
        before.AssignPipeAttrib(pipe);
    const std::int32_t a = FindVertexAfter(i);
    if (const auto* pipe = a >= 0 ? dynamic_cast<const TPipe*>(Sections[static_cast<std::size_t>(a)]->Segment) : nullptr)
        after.AssignPipeAttrib(pipe);
}

namespace {
// The segments on both sides of a section: one for an intermediate point
// (its leg) and an elbow middle (the elbow), else the one before and the one
// starting there.
struct TSidesOfSection {
    const TSegment* Before = nullptr;
    const TSegment* After = nullptr;
};

TSidesOfSection SidesOf(const TSuperElement& run, std::int32_t i)
{
    TSidesOfSection sides;
    if (i < 0) {
        // Both sides are null if no elbow starts at ~i, and the callers then copy nothing.
        sides.Before = sides.After = run.FindElbowAt(~i);
        return sides;
    }
    const TSection* section = run.GetSection(i);
    if (section == nullptr)
        ThrowText(RangeText);
    const std::int32_t b = run.FindVertexBefore(i);
    const TSegment* previous = b >= 0 ? run.GetSection(b)->Segment : nullptr;
    if (run.IsIntermediateAt(i)) {
        sides.Before = sides.After = previous;
        return sides;
    }
    sides.Before = previous;
    sides.After = section->Segment;
    return sides;
}
} // namespace

// Differs from GetAdjacentPipeData in that the segment starting at i counts as the one after, and
// ~i is accepted for an elbow's middle.
void TSuperElement::GetPipeDataAround(std::int32_t i, TPipe& before, TPipe& after) const
{
    const TSidesOfSection sides = SidesOf(*this, i);
    if (const auto* pipe = dynamic_cast<const TPipe*>(sides.Before))
        before.AssignPipeAttrib(pipe);
    if (const auto* pipe = dynamic_cast<const TPipe*>(sides.After))
        after.AssignPipeAttrib(pipe);
}

int TSuperElement::GetAdjacentSegments(std::int32_t i, TSegment& before, TSegment& after) const
{
    const TSidesOfSection sides = SidesOf(*this, i);
    if (sides.Before != nullptr)
        before.Assign(*sides.Before);
    if (sides.After != nullptr)
        after.Assign(*sides.After);
    // The result depends on the kind of place, not on what was copied: a side without a segment
    // still counts, and its argument stays unchanged.
    const bool one = i < 0 || IsIntermediateAt(i);
    return one ? 1 : 2;
}

// A section's Increment points from the section before it to itself. Comparing the one at the
// segment's start with the one at its far point therefore compares the direction of arrival with
// the direction along the segment. The limit 0.99 allows about 8 degrees, and an exact reversal
// also passes because the sign is dropped.
bool TSuperElement::IsStraightThrough(std::int32_t i) const
{
    const TSection* section = GetSection(i);
    if (section == nullptr || section->Segment == nullptr)
        return false;
    const TSegment* g = section->Segment;
    const TSection* far = nullptr;
    // An elbow is judged by its first arm, the increment of its middle section, so its own bend
    // does not count as a deviation.
    if (const auto* elbow = dynamic_cast<const TElbow*>(g))
        far = elbow->GetMiddleSection();
    else
        far = g->GetEndSection();
    if (far == nullptr)
        return false;
    const float cosine = DotProduct(Normalize(section->Increment), Normalize(far->Increment));
    return std::fabs(cosine) > 0.99f;
}

// Gives the turn in plan, in radians, from the direction arriving at the segment to the direction
// at its end. Arriving at 30 degrees and ending at 75 gives about 0.785. A segment at the run's
// start has nothing before it and gives 0.
float TSuperElement::GetPlanAngle(const TSegment* g) const
{
    if (g == nullptr)
        return 0.0f;
    const std::int32_t s = g->GetStartIndex();
    if (s == 0)
        return 0.0f;
    if (s < 0 || s >= GetSectionCount())
        ThrowText(RangeText);
    const TElbow* before = FindElbowAt(s - 1);
    // After an elbow, the increment of section s is the arm leaving the bend. The arm entering it
    // is used instead, so that the bend's turn shows in the angle.
    const CVector3D a = before != nullptr ? before->MiddleSection.Increment : Sections[static_cast<std::size_t>(s)]->Increment;
    const TSection* end = g->GetEndSection();
    if (end == nullptr)
        ThrowText(RangeText);
    CVector3D b(end->Increment.x, end->Increment.y, 0.0f);
    // The end direction is turned back by the arriving angle, so the angle read afterwards is
    // already relative. The rotation takes degrees, hence the conversion.
    const float turn = -AngleOfPoint(a.x, a.y) * static_cast<float>(DegreesPerRadian);
    b.RotateAboutAxes(0.0f, 0.0f, turn);
    return AngleOfPoint(b.x, b.y);
}

// Each segment is looked up once by its old number, so swaps work: from {3, 5} to {5, 3} turns 3
// into 5 and does not turn it back. Zero and numbers not in the list stay as they are.
void TSuperElement::RemapMaterialNumbers(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& to)
{
    for (TSection* section : Sections) {
        TSegment* segment = section->Segment;
        if (segment == nullptr || segment->MatDB == 0)
            continue;
        const int k = PositionOf(from, segment->MatDB);
        if (k >= 0 && static_cast<std::size_t>(k) < to.size())
            segment->MatDB = to[static_cast<std::size_t>(k)];
    }
}

// Stricter than RemapMaterialNumbers: a positive soil number missing from the list raises an
// error.
void TSuperElement::RemapSoilNumbers(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& to)
{
    // Checked before anything changes, so a bad list leaves the run as it was.
    auto lookUp = [&](std::int32_t value) {
        if (value <= 0)
            return value; // no soil in this slot
        const int k = PositionOf(from, value);
        if (k < 0 || static_cast<std::size_t>(k) >= to.size())
            ThrowText(RangeText);
        return to[static_cast<std::size_t>(k)];
    };
    // Pairs a soil record, which stays owned elsewhere, with the three numbers it is to receive.
    struct TSoilNumbers {
        TGround* Soil;
        std::int32_t O, B, Z;
    };
    std::vector<TSoilNumbers> renumbered;
    int cursor = RunValueNotGiven;
    while (TGround* soil = NextGround(&cursor))
        renumbered.push_back({soil, lookUp(soil->GrnO), lookUp(soil->GrnB), lookUp(soil->GrnZ)});
    for (const TSoilNumbers& entry : renumbered) {
        entry.Soil->GrnO = entry.O;
        entry.Soil->GrnB = entry.B;
        entry.Soil->GrnZ = entry.Z;
    }
}

float TSuperElement::GetSymbolDiameter(std::int32_t i) const
{
    if (i < 0 || i >= GetSectionCount())
        return 0.0f;
    const TSegment* g = Sections[static_cast<std::size_t>(i)]->Segment;
    if (g == nullptr)
        return 0.0f;
    if (const auto* pipe = dynamic_cast<const TPipe*>(g))
        return pipe->Dh;
    if (const auto* reducer = dynamic_cast<const TReducer*>(g))
        return reducer->Dh1;
    if (dynamic_cast<const TArmature*>(g) == nullptr && dynamic_cast<const TCompense*>(g) == nullptr)
        return 0.0f;

    // A valve or compensator has no diameter of its own here, so it borrows one, trying the
    // previous segment before the next. A reducer gives the diameter on the side that faces this
    // segment: Dh2 when it comes before, Dh1 when it comes after.
    const TSegment* previous = g->GetPrevSegment();
    const TSegment* next = g->GetNextSegment();
    if (const auto* pipe = dynamic_cast<const TPipe*>(previous))
        return pipe->Dh;
    if (const auto* reducer = dynamic_cast<const TReducer*>(previous))
        return reducer->Dh2;
    if (const auto* pipe = dynamic_cast<const TPipe*>(next))
        return pipe->Dh;
    if (const auto* reducer = dynamic_cast<const TReducer*>(next))
        return reducer->Dh1;
    if (const TPipeline* pipeline = GetPipeline()) {
        // With no usable neighbour in this run, the other runs meeting at its end node are tried.
        // Section 0 looks to the start node and a later section to the end node.
        const std::int32_t node = i == 0 ? StartNode : EndNode;
        std::vector<TSuperElement*> runs;
        pipeline->CollectRunsAtNode(node, runs);
        for (const TSuperElement* other : runs) {
            if (other == this)
                continue;
            const TSegment* end = other->GetStartNode() == node ? other->GetFirstSegment()
                                  : other->GetEndNode() == node ? other->GetLastSegment()
                                                                 : nullptr;
            if (const auto* pipe = dynamic_cast<const TPipe*>(end))
                return pipe->Dh;
            if (const auto* reducer = dynamic_cast<const TReducer*>(end))
                return reducer->Dh1;
        }
    }
    // Nothing around gives a size, so a third of the segment's own length is used: 0.9 gives 0.3.
    return g->GetLength() / 3.0f;
}
