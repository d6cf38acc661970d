// The pieces of pipe at a tee's node: templates applied through the tee, the
// tee-detail roles of the pieces and the pipes that join them, and copying
// one value to every piece.
#include <vector>

#include "Pipe.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "Segment.h"
#include "Troinik.h"

namespace {
constexpr int AllUpdates = 63;

// The segment-level pair: the common segment data only.
void ApplySegmentPart(TSegment& target, const TElement* templ, TUndoRecord* undo)
{
    // The explicit TSegment:: switches off virtual dispatch, so a pipe target runs the base
    // versions here. ApplyGiven comes first, while the target still holds its old values, and a
    // false result skips the assignment.
    if (target.TSegment::ApplyGiven(templ, undo, AllUpdates))
        target.TSegment::AssignGiven(templ);
}

// The target's own pair: its whole class's data.
void ApplyOwnPart(TSegment& target, const TElement* templ, TUndoRecord* undo)
{
    if (target.ApplyGiven(templ, undo, AllUpdates))
        target.AssignGiven(templ);
}
} // namespace

// Empty without a pipeline or a node. The methods below depend on the order of the result: the
// main line's pieces first, the branch last.
std::vector<TSegment*> TTroinik::GetNodeSegments() const
{
    std::vector<TSegment*> segments;
    if (GetPipeline() != nullptr && GetNode() != nullptr)
        GetPipeline()->FindTeeRunsAtNode(GetNodeNumber(), nullptr, &segments);
    return segments;
}

bool TTroinik::ApplySegmentTemplate(const TSegment* templ, bool branchOnly, TUndoRecord* undo)
{
    const bool pipeTemplate = dynamic_cast<const TPipe*>(templ) != nullptr;
    if (branchOnly) {
        if (TSegment* target = GetBranchSegment()) {
            if (pipeTemplate)
                ApplyOwnPart(*target, templ, undo);
            ApplySegmentPart(*target, templ, undo);
        }
        // True also when no branch was found.
        return true;
    }
    const std::vector<TSegment*> segments = GetNodeSegments();
    // Common data reach all three pieces, pipe data the main line only.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        ApplySegmentPart(*segments[i], templ, undo);
        // With three pieces, i = 0 and 1 pass the test and take the pipe data as well; i = 2, the
        // branch, does not.
        if (pipeTemplate && i + 1 < segments.size())
            ApplyOwnPart(*segments[i], templ, undo);
    }
    return true;
}

// Gives the main line's two pieces role 1 and the branch role 2, or all of them 0 when the form is
// not a detail, so a call after a change of form clears the old roles. With other than three
// pieces nothing is touched.
void TTroinik::MarkDetailPipes()
{
    const std::vector<TSegment*> segments = GetNodeSegments();
    if (segments.size() != 3)
        return;
    const bool detail = Form == TeeFormDetail;
    for (std::size_t i = 0; i < 3; ++i)
        if (auto* pipe = dynamic_cast<TPipe*>(segments[i]))
            pipe->TeeDetailRole = !detail ? 0 : (i < 2 ? 1 : 2);
}

// All or nothing: either 3, with one joining pipe for each piece in the order of the pieces, or 0
// with an empty vector.
int TTroinik::CollectDetailPipes(std::vector<TPipe*>& pipes) const
{
    pipes.clear();
    if (Form != TeeFormDetail)
        return 0;
    const std::vector<TSegment*> segments = GetNodeSegments();
    if (segments.size() != 3)
        return 0;
    for (TSegment* piece : segments) {
        const TSection* start = piece->GetStartSection();
        const TSection* far = start != nullptr && start->IsAtNode() ? piece->GetEndSection() : start;
        // At a run end these are every segment of the far node.
        std::vector<TSegment*> around;
        // With more than two segments at the far end the joining pipe would be ambiguous, so the
        // whole collection is dropped.
        if (far == nullptr || far->CollectAdjacentSegments(around) > 2) {
            pipes.clear();
            return 0;
        }
        TPipe* neighbour = nullptr;
        for (TSegment* segment : around)
            if (segment != piece) {
                neighbour = dynamic_cast<TPipe*>(segment);
                if (neighbour == nullptr || segment->GetKindCode() != 101) {
                    pipes.clear();
                    return 0;
                }
                break;
            }
        // Still null when the piece is alone at its far end.
        if (neighbour == nullptr) {
            pipes.clear();
            return 0;
        }
        pipes.push_back(neighbour);
    }
    return 3;
}

TSegment* TTroinik::GetBranchSegment() const
{
    const std::vector<TSegment*> segments = GetNodeSegments();
    return segments.empty() ? nullptr : segments.back();
}

// Routes by the source's class: a tee goes to the base class, a segment's value is handed on to
// the pieces, and anything else is refused.
bool TTroinik::AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo)
{
    if (source == nullptr || quantity == nullptr)
        return false;
    if (dynamic_cast<TTroinik*>(source) != nullptr)
        return TElement::AssignValue(quantity, source, undo);
    if (dynamic_cast<TSegment*>(source) == nullptr)
        return false;
    const bool segmentOwned = dynamic_cast<const TSegment*>(quantity->filterTemplate) != nullptr;
    if (!segmentOwned && !quantity->IsGroundQuantity() && !quantity->IsRigidRingQuantity())
        return false;
    // The loop below also reaches the branch, so a size let through here would land on the main
    // line and the branch alike.
    if (IsPipeSizeQuantity(quantity->id))
        return false;
    for (TSegment* segment : GetNodeSegments())
        segment->AssignValue(quantity, source, undo);
    return true;
}
