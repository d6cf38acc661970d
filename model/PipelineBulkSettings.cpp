// Questions over the whole model about one kind of element or value, for the
// input check, the report composer and older-release saving, and the one
// value the project reader spreads over every segment.
#include <algorithm>
#include <initializer_list>

#include "BasePrug.h"
#include "ElementIterators.h"
#include "Node.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UpOpor.h"
#include "VibrMeterage.h"

namespace {
bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Marker, force, added stress, cold spring, mass, dynamic degree of freedom,
// vibration and dynamic load.
bool IsPointLoadKind(int kind)
{
    // The codes are listed one by one because the set has gaps: 212 and 214 lie between its
    // members and must not count, so a range test would let them in.
    return IsOneOf(kind, {201, 210, 211, 213, 215, 216, 217, 218});
}

// Sections whose Segment is null are skipped, so the test may take a reference. The search ends at
// the first match, and a model without runs or segments gives false.
template <class F>
bool AnySegment(const TElementList<TSuperElement>& runs, F&& test)
{
    for (const TSuperElement* run : runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (const TSegment* segment = run->GetSection(i)->Segment)
                if (test(*segment))
                    return true;
    return false;
}

template <class F>
bool AnyRun(const TElementList<TSuperElement>& runs, F&& test)
{
    return std::any_of(runs.begin(), runs.end(), [&](const TSuperElement* run) { return test(*run); });
}

// A support whose TestState is not 0 is left out even when it has friction. Both searches of
// HasSpringSupportWithFriction, along the runs and at the nodes, share this rule.
bool CountsForFriction(const TUpOpor& support)
{
    // HasFriction takes a NaN coefficient as not 0 as well.
    return support.TestState == 0 && support.HasFriction();
}
} // namespace

bool TPipeline::HasElbowAtRunEndOrPair() const
{
    return AnyRun(Runs, [](const TSuperElement& run) { return run.HasElbowAtEndOrPair(); });
}

bool TPipeline::HasElbowOfType(std::int32_t type) const
{
    return AnyRun(Runs, [&](const TSuperElement& run) { return run.HasElbowOfType(type); });
}

bool TPipeline::HasAfrePipe() const
{
    return AnyRun(Runs, [](const TSuperElement& run) { return run.AnyPipeWithAfre(); });
}

bool TPipeline::HasSpring(std::int32_t sort) const
{
    return AnyRun(Runs, [&](const TSuperElement& run) { return run.HasSpringOfType(sort); });
}

bool TPipeline::HasFlangeWithOption(int code) const
{
    return AnyRun(Runs, [&](const TSuperElement& run) { return run.HasFlangeWithOption(code); });
}

bool TPipeline::HasSpringSupportWithFriction() const
{
    for (const TSuperElement* run : Runs) {
        // The cursor keeps the position between calls, so each run starts with a fresh one.
        int cursor = RestartIteration;
        while (const TUpOpor* support = run->NextUpOpor(&cursor))
            if (CountsForFriction(*support))
                return true;
    }
    // Reached only when no run held a match; supports attached to nodes are walked separately.
    TNodeCursor cursor(Nodes);
    while (const TUpOpor* support = NextUpOporOnNodes(cursor))
        if (CountsForFriction(*support))
            return true;
    return false;
}

// Not const, unlike its neighbours, because it rebuilds the segment list of each run before
// walking it. The return at the first match leaves the later runs without a rebuild. Nodes are not
// searched.
bool TPipeline::HasSpringForSelection()
{
    for (TSuperElement* run : Runs) {
        run->RebuildSegmentList();
        int cursor = RestartIteration;
        while (const TBasePrug* spring = run->NextBasePrug(&cursor))
            if (spring->GetSelectionMode() != 0)
                return true;
    }
    return false;
}

bool TPipeline::HasBaseGradeSegment(std::int32_t type) const
{
    return AnySegment(Runs, [&](const TSegment& segment) {
        // Type 0 asks for the whole group below 6, so MatType 5 matches and 6 does not. Another
        // type must match exactly.
        return type == 0 ? segment.MatType < 6 : segment.MatType == type;
    });
}

bool TPipeline::HasUserGradeSegment(std::int32_t type) const
{
    return AnySegment(Runs, [&](const TSegment& segment) {
        // The complement of the group in HasBaseGradeSegment: with type 0, MatType 6 matches and 5
        // does not. For a nonzero type the two methods give the same answer.
        return type == 0 ? segment.MatType > 5 : segment.MatType == type;
    });
}

bool TPipeline::HasVisiblePointLoads() const
{
    // Takes a pointer so that the same test serves the run cursor and any_of over a node's
    // elements. The null check must stay first, since the other two calls go through the pointer.
    const auto counts = [](const TElement* element) {
        return element != nullptr && IsPointLoadKind(element->GetKindCode()) && element->IsVisible();
    };
    for (const TSuperElement* run : Runs) {
        int cursor = RestartIteration;
        while (const TElement* element = run->NextElement(&cursor))
            if (counts(element))
                return true;
    }
    for (const TNode* node : Nodes)
        if (std::any_of(node->Elements.begin(), node->Elements.end(), counts))
            return true;
    return false;
}

bool TPipeline::HasVisibleNodeSupports() const
{
    // A hidden node is passed over with everything it carries. On a visible node the elements' own
    // visibility is not asked, unlike in HasVisiblePointLoads.
    for (const TNode* node : Nodes) {
        if (!node->IsVisible())
            continue;
        for (const TElement* element : node->Elements)
            // A force at a node is reported with the point loads; alone it asks
            // for no node table.
            if (element != nullptr && element->IsNodeDataElement() && element->GetKindCode() != 210)
                return true;
    }
    return false;
}

bool TPipeline::HasVibrMeterage() const
{
    for (const TSuperElement* run : Runs) {
        int cursor = RestartIteration;
        // One step of the cursor is enough, as only the presence of an element matters.
        if (run->NextVibrMeterage(&cursor) != nullptr)
            return true;
    }
    TNodeCursor cursor(Nodes);
    return NextVibrMeterageOnNodes(cursor) != nullptr;
}

// Overwrites both values on every segment the runs hold, whatever was there before. Segments added
// later are not covered, so the call belongs after the runs are filled.
void TPipeline::SetDampingCoefficients(float alpha, float beta)
{
    for (const TSuperElement* run : Runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment) {
                segment->ALFAD = alpha;
                segment->BETAD = beta;
            }
}
