// Counts and finders over the whole model, for the commands that decide what
// to offer: fitting exports, report items, result tables, spring selection.
#include <utility>

#include "Armature.h"
#include "BasePrug.h"
#include "Compense.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Flanc.h"
#include "Marker.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Power.h"
#include "Prug.h"
#include "Reducer.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "Section.h"
#include "Troinik.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Support.h"
#include "UpOpor.h"

namespace {

constexpr int PartKind = 16;
constexpr int RunKind = 1;

// Walks the sections of each run by index and passes over those whose Segment is null, so test
// receives a valid reference and needs no null check of its own.
template <class Test>
int CountSegments(const TPipeline& pipeline, Test test)
{
    int count = 0;
    for (const TSuperElement* run : pipeline.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (const TSegment* segment = run->GetSection(i)->Segment; segment != nullptr && test(*segment))
                ++count;
    return count;
}

template <class Test>
bool AnySegment(const TPipeline& pipeline, Test test)
{
    // The model is counted to its end even after a first match, so test runs for each segment
    // present and should have no side effects.
    return CountSegments(pipeline, test) > 0;
}

// A plain walk over the section lists: counting must not disturb an
// iteration of the shared run iterators under way.
template <class Test>
int CountAttachedElements(const TPipeline& pipeline, Test test)
{
    // Only the sections' own lists are read here; elements held in a node's list do not enter the
    // count.
    int count = 0;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        // The cursor is local and restarted for each run, which is what keeps this walk
        // independent of iterations elsewhere.
        std::int32_t cursor = RestartIteration;
        for (const TSection* section = run->NextSection(&cursor); section != nullptr;
             section = run->NextSection(&cursor))
            for (const TElement* element : section->Elements)
                if (test(*element))
                    ++count;
    }
    return count;
}

// Matches T and any class derived from it, which comparing GetKindCode with a single number would
// not ensure.
template <class T>
bool IsA(const TElement& element)
{
    return dynamic_cast<const T*>(&element) != nullptr;
}

// These SpringType values keep a hanger out of the selection count even when its SelectionFlag is
// set.
bool IsHangerSortExcluded(std::int32_t sort)
{
    return sort == 10 || sort == 11 || sort == 12;
}

// Answers the first match in list order and skips null entries. Further elements of the same kind
// in the list are not reported.
TElement* FirstOfKind(const TElementList<TElement>& list, int kind)
{
    for (TElement* element : list)
        if (element != nullptr && element->GetKindCode() == kind)
            return element;
    return nullptr;
}

// A null segment, or one that is not a TPipe, gives 0, because dynamic_cast of a null pointer is
// null.
float PipeDiameter(const TSegment* segment)
{
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    return pipe != nullptr ? pipe->Dh : 0.0f;
}

// The pipe where another run starts or ends at the node.
float PipeDiameterAtNode(const TPipeline& pipeline, const TSuperElement* except, std::int32_t node)
{
    for (const TSuperElement* run : pipeline.GetRuns()) {
        // The run the caller asks from is left out, otherwise its own end at this node could
        // answer. An empty run has no first or last segment to read.
        if (run == except || run->GetSectionCount() == 0)
            continue;
        // The first run that touches the node decides, even if its end segment is not a pipe and
        // the result is 0. For a run that both starts and ends here, the start is taken.
        if (run->GetStartNode() == node)
            return PipeDiameter(run->GetFirstSegment());
        if (run->GetEndNode() == node)
            return PipeDiameter(run->GetLastSegment());
    }
    return 0.0f;
}

} // namespace

int TPipeline::CountElbows() const
{
    return CountSegments(*this, [](const TSegment& s) { return IsA<TElbow>(s); });
}

int TPipeline::CountReducers() const
{
    return CountSegments(*this, [](const TSegment& s) { return IsA<TReducer>(s); });
}

int TPipeline::CountCompensators() const
{
    return CountSegments(*this, [](const TSegment& s) { return IsA<TCompense>(s); });
}

int TPipeline::CountCompensatorsWithStress() const
{
    return CountSegments(*this, [](const TSegment& s) {
        const auto* joint = dynamic_cast<const TCompense*>(&s);
        // The cast also serves as the class test, so null has to be ruled out before CalcStress is
        // read.
        return joint != nullptr && joint->CalcStress != 0;
    });
}

int TPipeline::CountValves() const
{
    return CountSegments(*this, [](const TSegment& s) { return IsA<TArmature>(s); });
}

int TPipeline::CountBends() const
{
    int count = 0;
    for (const TSuperElement* run : Runs)
        count += run->CountBends();
    return count;
}

// A hanger counts when its flag is nonzero and its sort is not excluded: flag 1 with SpringType 3
// counts, flag 1 with SpringType 11 does not.
int TPipeline::CountSpringHangersToSelect() const
{
    return CountAttachedElements(*this, [](const TElement& e) {
        const auto* spring = dynamic_cast<const TPrug*>(&e);
        return spring != nullptr && spring->SelectionFlag != 0 && !IsHangerSortExcluded(spring->SpringType);
    });
}

int TPipeline::CountSpringSupportsToSelect() const
{
    return CountAttachedElements(*this, [](const TElement& e) {
        const auto* spring = dynamic_cast<const TUpOpor*>(&e);
        // The flag alone decides for supports; SpringType is not consulted as it is for hangers.
        return spring != nullptr && spring->SelectionFlag != 0;
    });
}

int TPipeline::CountSpringHangersSort10() const
{
    return CountAttachedElements(*this, [](const TElement& e) {
        const auto* spring = dynamic_cast<const TPrug*>(&e);
        return spring != nullptr && spring->SpringType == 10;
    });
}

int TPipeline::CountSpringSupportsSort10() const
{
    return CountAttachedElements(*this, [](const TElement& e) {
        const auto* spring = dynamic_cast<const TUpOpor*>(&e);
        return spring != nullptr && spring->SpringType == 10;
    });
}

int TPipeline::CountFlanges() const
{
    return CountAttachedElements(*this, [](const TElement& e) { return IsA<TFlanc>(e); });
}

int TPipeline::CountMarkers() const
{
    return CountAttachedElements(*this, [](const TElement& e) { return IsA<TMarker>(e); });
}

int TPipeline::CountDynLibs() const
{
    return CountAttachedElements(*this, [](const TElement& e) { return IsA<TDynLib>(e); });
}

bool TPipeline::HasInsulation() const
{
    // A TypeIso of 0 or below counts as no insulation.
    return AnySegment(*this, [](const TSegment& s) { return s.TypeIso >= 1; });
}

bool TPipeline::HasInsulationType(std::int32_t type) const
{
    return AnySegment(*this, [type](const TSegment& s) { return s.TypeIso == type; });
}

bool TPipeline::HasInsulationTypeFrom2() const
{
    return AnySegment(*this, [](const TSegment& s) { return s.TypeIso >= 2; });
}

bool TPipeline::HasSegmentOfKind(int kind) const
{
    for (const TSuperElement* run : Runs)
        if (run->HasSegmentOfKind(kind))
            return true;
    return false;
}

bool TPipeline::NodesHaveElementOfKind(int kind) const
{
    for (const TNode* node : Nodes)
        if (FirstOfKind(node->Elements, kind) != nullptr)
            return true;
    return false;
}

bool TPipeline::HasElementOfKind(int kind) const
{
    // Parts and runs are kept in lists of their own, so these two kinds are answered from there
    // and the element lists are not searched.
    if (kind == PartKind)
        return !Parts.IsEmpty();
    if (kind == RunKind)
        return !Runs.IsEmpty();
    for (const TSuperElement* run : Runs)
        if (run->HasAttachedOfKind(kind))
            return true;
    // Elements can sit on sections or on nodes, so a kind missing from the runs may still be found
    // here.
    return NodesHaveElementOfKind(kind);
}

TElement* TPipeline::FindNodeElementOfKind(std::int32_t node, int kind) const
{
    const TNode* found = FindNode(node);
    return found != nullptr ? FirstOfKind(found->Elements, kind) : nullptr;
}

TSupport* TPipeline::FindSupportAt(const TSuperElement* run, std::int32_t i) const
{
    if (run == nullptr)
        return nullptr;
    const bool first = i == 0, last = i == run->GetSectionCount() - 1;
    // The end points of a run keep their elements on the nodes, so the search goes there and does
    // not fall back to the section. In a run of one section the index is both first and last, and
    // the start node is used.
    if (first || last) {
        if (const TNode* node = FindNode(first ? run->GetStartNode() : run->GetEndNode()))
            for (TElement* element : node->Elements)
                if (auto* support = dynamic_cast<TSupport*>(element))
                    return support;
        return nullptr;
    }
    return run->FindSupportAtSection(i);
}

// Each call moves the cursor on by at least one node, so a node yields at most its first element
// of the kind. Nodes without one are passed over within the same call. Null means the end of the
// list, or a cell without a node.
TElement* TPipeline::NextNodeElementOfKind(int kind, TNodeCursor& cursor)
{
    for (;;) {
        if (cursor.List == nullptr)
            ThrowText("Нулевой список");
        // A null Cell marks a finished walk and leads to the null answer below. The cursor is
        // moved before the node is examined, so returning a find from inside the loop still leaves
        // it ready for the next call.
        const CCellList<TNode*>::Cell* cell = cursor.Cell != nullptr ? cursor.Cell->Next : nullptr;
        // The last node is being visited: every later call answers null.
        cursor.Cell = cell == cursor.List->GetTail() ? nullptr : cell;
        if (cell == nullptr || cell->Item == nullptr)
            return nullptr;
        if (TElement* found = FirstOfKind(cell->Item->Elements, kind))
            return found;
    }
}

// Appends without clearing the list, and the result is the size of the whole list: with 2 entries
// already present and 3 elements found it is 5. A caller who wants only this section's count must
// pass an empty list. The answer is 0 when there is no node or section to read.
std::int32_t TPipeline::CollectElementsAtSection(const TSuperElement* run, std::int32_t i,
                                                 std::vector<TElement*>& list) const
{
    const TElementList<TElement>* elements = nullptr;
    if (run->IsEndSection(i)) {
        if (const TNode* node = run->NodeAtSection(i))
            elements = &node->Elements;
    } else if (const TSection* section = run->GetSection(i)) {
        elements = &section->Elements;
    }
    if (elements == nullptr)
        return 0;
    for (TElement* element : *elements)
        list.push_back(element);
    return static_cast<std::int32_t>(list.size());
}

bool TPipeline::HasDetailMarks() const
{
    for (const TSuperElement* run : Runs) {
        // Restarted for each run, so the first call looks for that run's first mark; one mark
        // anywhere settles the answer.
        std::int32_t cursor = RestartIteration;
        if (run->NextDetailMark(&cursor))
            return true;
    }
    return false;
}

bool TPipeline::HasDetailMarkAt(const TSuperElement* run, std::int32_t i) const
{
    // The run is used without a check, so it must not be null.
    return run->HasDetailMark(i);
}

bool TPipeline::SetDetailMark(TSuperElement* run, std::int32_t i)
{
    return run->SetDetailMark(i);
}

void TPipeline::ClearDetailMark(TSuperElement* run, std::int32_t i)
{
    run->ClearDetailMark(i);
}

// Goes from a load entry to the action it names. The index counts from 0 while ActionNumber counts
// from 1, so an ActionNumber of 3 leads to SeismAffects.At(2). An index or a number out of range,
// or a null entry, gives null.
TSeismAffect* TPipeline::FindSeismicAction(std::int32_t index) const
{
    if (index < 0 || index >= SeismParamsList.GetCount())
        return nullptr;
    const TSeismParams* entry = SeismParamsList.At(index);
    if (entry == nullptr || entry->ActionNumber <= 0 || entry->ActionNumber > SeismAffects.GetCount())
        return nullptr;
    return SeismAffects.At(entry->ActionNumber - 1);
}

float TPipeline::GetMaxPipeDiameter() const
{
    // Starting from 0 means a model without runs answers 0.
    float largest = 0.0f;
    for (const TSuperElement* run : Runs)
        if (const float d = run->GetMaxPipeDiameter(); d > largest)
            largest = d;
    return largest;
}

// Turns each reducer so that its larger end faces the larger neighbouring pipe. Only the reducer's
// own sizes are exchanged; the neighbours and the order of sections stay as they are.
int TPipeline::OrientReducers()
{
    for (const TSuperElement* run : Runs) {
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            auto* reducer = dynamic_cast<TReducer*>(run->GetSection(i)->Segment);
            if (reducer == nullptr)
                continue;
            float before = 0.0f;
            // The first section has nothing before it in its own run, so the diameter comes from
            // another run that ends or starts at the start node.
            if (i == 0) {
                before = PipeDiameterAtNode(*this, run, run->GetStartNode());
            } else if (const std::int32_t b = run->FindVertexBefore(i); b >= 0) {
                before = PipeDiameter(run->GetSection(b)->Segment);
            }
            float after = 0.0f;
            const std::int32_t a = run->FindVertexAfter(i);
            // With no vertex after the reducer, or only the last section of the run, the neighbour
            // is sought in another run at the end node.
            if (a < 0 || a >= run->GetLastIndex())
                after = PipeDiameterAtNode(*this, run, run->GetEndNode());
            else
                after = PipeDiameter(run->GetSection(a)->Segment);
            // With 219 before and 159 after, a reducer with Dh1 159 and Dh2 219 is turned. Equal
            // neighbours or equal ends leave it alone, and a second pass over a turned reducer
            // changes nothing.
            const bool turn = (before > after && reducer->Dh2 > reducer->Dh1) ||
                              (after > before && reducer->Dh1 > reducer->Dh2);
            if (turn) {
                std::swap(reducer->Dh1, reducer->Dh2);
                // The S values belong to the same ends as the Dh values and must be swapped with
                // them, or each end would get the other's S.
                std::swap(reducer->S1, reducer->S2);
            }
        }
    }
    return 0;
}

bool TPipeline::IsPointBlocked(const TSuperElement* run, std::int32_t index, bool atEnd) const
{
    // A missing run or an index outside it counts as blocked, so callers get a refusal instead of
    // a bad section access.
    if (run == nullptr || index < 0 || index >= run->GetSectionCount())
        return true;
    const TSection* section = run->GetSection(index);
    // At an end of the section or of the run a node is what blocks the point; elsewhere only the
    // SectionValveMiddle flag does.
    if (atEnd || index == 0 || index == run->GetLastIndex())
        return section->FindNode() != nullptr;
    return (section->Flags & SectionValveMiddle) != 0;
}

int TPipeline::ListTeeNodes(std::vector<std::int32_t>& list) const
{
    list.clear();
    for (const TNode* node : Nodes)
        for (const TElement* element : node->Elements)
            if (dynamic_cast<const TTroinik*>(element) != nullptr) {
                list.push_back(node->GetNumber());
                // One tee is enough to list the node; going on would add its number again for a
                // second tee.
                break;
            }
    return static_cast<int>(list.size());
}

namespace {
// The first element of the kind at a section point of a run, the run's end
// nodes standing for its first and last section.
TElement* FindAtSectionPoint(const TPipeline& pipeline, const TSuperElement* run, std::int32_t index, int kind)
{
    if (run == nullptr)
        return nullptr;
    const TSection* section = run->GetSection(index);
    if (section == nullptr)
        return nullptr;
    // The section is checked before this choice, so an index without a section gives null even at
    // the ends. For a run of one section the start node is used.
    if (index == 0 || index == run->GetLastIndex()) {
        const TNode* node = pipeline.FindNode(index == 0 ? run->GetStartNode() : run->GetEndNode());
        return node != nullptr ? node->FindElementOfKind(kind) : nullptr;
    }
    return section->FindElementOfKind(kind);
}
}  // namespace

TFlanc* TPipeline::FindFlangeAt(const TSuperElement* run, std::int32_t index) const
{
    // The kind code selects the element and the cast then confirms its class; an element of that
    // kind that is not a TFlanc gives null.
    return dynamic_cast<TFlanc*>(FindAtSectionPoint(*this, run, index, 212));
}

TPower* TPipeline::FindForceAt(const TSuperElement* run, std::int32_t index) const
{
    return dynamic_cast<TPower*>(FindAtSectionPoint(*this, run, index, 210));
}

int TPipeline::GetJunctionKind(std::int32_t nodeNumber) const
{
    return GetNodeSymbol(nodeNumber);
}

// Answers true when an elbow has practically no straight length between it and a neighbouring
// elbow or an end of its run. Each run is judged separately, and runs without elbows do not
// matter.
bool TPipeline::HasElbowNodesOrAdjacentElbows() const
{
    // Straight length between sections from and to (its increments after from).
    auto lengthBetween = [](const TSuperElement& run, std::int32_t from, std::int32_t to) {
        float length = 0.0f;
        // The increment of section from is left out and that of section to is included, so equal
        // indexes give a length of 0.
        for (std::int32_t k = from + 1; k <= to; ++k)
            length += run.GetSection(k)->Increment.Length();
        return length;
    };
    constexpr float None = 1.0e-3f;
    for (const TSuperElement* run : Runs) {
        const std::int32_t last = run->GetSectionCount() - 1;
        // The start node counts as the end of an elbow before the first one.
        std::int32_t previousEnd = 0;
        bool any = false;
        for (std::int32_t i = 0; i < last; ++i) {
            if (!run->IsElbowAt(i))
                continue;
            // With elbows at 3 and 6, the first leaves previousEnd at 4 and the increments of 5
            // and 6 are summed. With elbows at 3 and 4 the sum is empty, so the answer is true.
            if (lengthBetween(*run, previousEnd, i) < None)
                return true;
            previousEnd = i + 1;
            any = true;
        }
        // The stretch from the last elbow to the end of the run has no later elbow to trigger the
        // test in the loop. Without the any condition, a very short run with no elbow would also
        // answer true.
        if (any && lengthBetween(*run, previousEnd, last) < None)
            return true;
    }
    return false;
}
