// The property edits: a page's template applied to every selected point
// element or segment of its class, as one undoable step.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
constexpr const char* PropertyEditCaption = "Редактирование свойств";

// The marker for a value left open is a NaN bit pattern. A NaN is unequal even to itself, so the
// test compares the bits, and memcpy reads them without breaking the aliasing rules.
bool IsGivenValue(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != 0x7FFFFFFFu;
}

// The template shows the selection again: the first value as it is, the
// others' differences as not given.
void RebuildTemplate(TElement* templ, const std::vector<TElement*>& sources)
{
    // The first source has to be copied in before the others are compared, because differences are
    // marked against what the template then holds. With no sources the template stays as it is.
    bool first = true;
    for (TElement* source : sources) {
        if (first)
            templ->AssignGiven(source);
        else
            templ->MarkDifferences(source);
        first = false;
    }
}

// Hands the record to the document when anything was recorded.
void FinishRecord(TDocument& document, TUndoRecord* record)
{
    // Takes over the record in both cases, by deleting it or by passing it to the document, so the
    // caller must not use the pointer afterwards.
    if (record->IsEmpty())
        delete record;
    else
        document.AddUndoRecord(record);
}
} // namespace

// Returns false when there is no template, when nothing differs, when the user keeps the results,
// or when a tee could not be refitted. In the last case the other elements have still been changed
// and the step is recorded.
bool TPipelineDoc::ApplyElementProperties(TElement* templ, int analyses, bool unnamed)
{
    if (templ == nullptr)
        return false;
    std::vector<TElement*> targets;
    bool differs = false;
    for (TElement* element : SelectedElements) {
        if (!templ->IsSameClass(element))
            continue;
        targets.push_back(element);
        // One differing element is enough to start the edit, but all elements of the class are
        // collected, since the refused template is rebuilt from the whole set.
        differs = differs || !templ->MatchesGiven(element);
    }
    if (!differs)
        return false;
    if (!DiscardResults(analyses, true)) {
        RebuildTemplate(templ, targets);
        return false;
    }
    auto* record = new TUndoRecord(unnamed ? nullptr : PropertyEditCaption);
    bool result = true;
    for (TElement* element : targets) {
        auto* tee = dynamic_cast<TTroinik*>(element);
        if (tee != nullptr && tee->Form == TeeFormDetail && tee->GetNode() != nullptr) {
            // A detail's lengths and sizes live in its stubs too: refit them.
            TNode* own = templ->GetNode();
            // The template is attached to the tee's node only for this call, so that
            // ApplyTeeProperties works at that node, and its own node is given back at once.
            templ->AttachToNode(tee->GetNode());
            // The call stands before the && so that it still runs after an earlier tee has failed;
            // the other way round, the remaining tees would be skipped.
            result = ApplyTeeProperties(static_cast<const TTroinik*>(templ), record) && result;
            templ->AttachToNode(own);
            continue;
        }
        // ApplyGiven gets the undo record and must come first: once AssignGiven has copied the
        // template's values, the old ones are gone.
        element->ApplyGiven(templ, record, analyses);
        element->AssignGiven(templ);
        if (auto* flange = dynamic_cast<TFlanc*>(element))
            flange->EnsureDynamicDofs(record);
    }
    SetModified(1);
    AddStaleResults(analyses);
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(false);
    shell.PlaceElementSheet();
    FinishRecord(*this, record);
    return result;
}

// Applies a soil, ring or segment template to the selected segments. True is also returned when
// the template leads to no segment at all. False covers no difference, a refusal to discard the
// results, and a bend radius that did not fit, after which the other values are still applied.
bool TPipelineDoc::ApplySegmentProperties(TElement* templ, int analyses)
{
    auto* ground = dynamic_cast<TGround*>(templ);
    auto* ring = dynamic_cast<TRigidRing*>(templ);
    // A soil or ring template is not a segment itself, so the common segment part is taken from
    // the segment it belongs to.
    TSegment* segmentTemplate = ground != nullptr || ring != nullptr ? templ->GetSegment() : dynamic_cast<TSegment*>(templ);
    if (segmentTemplate == nullptr)
        return true;
    // A template of kind 0 fits every selected segment whatever its class, and only the common
    // TSegment part is then applied to it.
    const bool generic = segmentTemplate->GetKindCode() == 0;

    std::vector<TSegment*> targets;
    // The same segments again as TElement pointers, because RebuildTemplate takes such a vector
    // and one vector type does not convert to the other.
    std::vector<TElement*> targetElements;
    for (TSegment* segment : SelectedSegments) {
        if (generic || segmentTemplate->IsSameClass(segment)) {
            targets.push_back(segment);
            targetElements.push_back(segment);
        }
    }
    bool differs = false;
    for (TSegment* segment : targets) {
        if (ground != nullptr) {
            const TGround* own = segment->FindGround();
            if (own == nullptr)
                continue;
            // Plain assignment loses nothing here, because the loop is left as soon as differs
            // becomes true.
            differs = !ground->MatchesGiven(own);
        } else if (ring != nullptr) {
            // Rings are asked of pipes only; a segment that is no pipe, or has no ring, takes no
            // part in the comparison.
            const TRigidRing* own = dynamic_cast<TPipe*>(segment) != nullptr ? segment->FindRigidRing() : nullptr;
            if (own == nullptr)
                continue;
            // A ring template never "matches"; its values decide.
            differs = ring->DiffersFrom(*own);
        }
        // The common part is asked of the template: its loads compare what
        // it gives, so a value it leaves open is no difference.
        differs = differs || !segment->MatchesGiven(segmentTemplate) ||
                  !segmentTemplate->TSegment::MatchesGiven(segment);
        if (differs)
            break;
    }
    if (!differs)
        return false;
    if (!DiscardResults(analyses, true)) {
        // The refused template shows the selection again: a soil or ring
        // template its segments' soils or rings, so that the page does not
        // keep a value the model never took.
        if (ground != nullptr || ring != nullptr) {
            std::vector<TElement*> own;
            for (TSegment* segment : targets) {
                TElement* element = ground != nullptr ? static_cast<TElement*>(segment->FindGround())
                                                      : dynamic_cast<TPipe*>(segment) != nullptr
                                                            ? static_cast<TElement*>(segment->FindRigidRing())
                                                            : nullptr;
                if (element != nullptr)
                    own.push_back(element);
            }
            RebuildTemplate(templ, own);
        } else {
            RebuildTemplate(segmentTemplate, targetElements);
        }
        return false;
    }

    auto* record = new TUndoRecord(PropertyEditCaption);
    bool result = true;
    // Set when a bend radius has changed, so that the runs are processed once after the loop and
    // not for each elbow.
    bool geometry = false;
    auto* elbowTemplate = dynamic_cast<TElbow*>(segmentTemplate);
    for (TSegment* segment : targets) {
        if (ground != nullptr) {
            // A segment without soil is left alone: the edit changes existing soils and does not
            // create new ones.
            if (TGround* own = segment->FindGround()) {
                own->ApplyGiven(ground, record, ResultAll);
                own->AssignGiven(ground);
            }
            continue;
        }
        if (ring != nullptr) {
            TRigidRing* own = dynamic_cast<TPipe*>(segment) != nullptr ? segment->FindRigidRing() : nullptr;
            if (own != nullptr) {
                own->ApplyGiven(ring, record, ResultAll);
                own->AssignGiven(ring);
            }
            continue;
        }
        auto* elbow = dynamic_cast<TElbow*>(segment);
        if (elbowTemplate != nullptr && elbow != nullptr) {
            if (IsGivenValue(elbowTemplate->R) && elbowTemplate->R != elbow->R) {
                // The tangent points follow the radius when it fits.
                if (elbow->SetBendRadius(elbowTemplate->R, record)) {
                    geometry = true;
                } else {
                    // The refused radius is replaced in the template before ApplyGiven reads it
                    // below, so it does not reach this elbow by that way.
                    elbowTemplate->R = elbow->R;
                    result = false;
                }
            }
            // An elbow is updated in two halves, its own data and then the common segment part.
            // Values are copied only if ApplyGiven returned true for that half.
            if (elbow->ApplyGiven(elbowTemplate, record, ResultAll))
                elbow->AssignGivenElbowData(*elbowTemplate);
            if (elbow->TSegment::ApplyGiven(segmentTemplate, record, ResultAll))
                elbow->TSegment::AssignGiven(segmentTemplate);
            continue;
        }
        auto* pipe = dynamic_cast<TPipe*>(segment);
        bool branch = false;
        // The tee is looked up only for a pipe at such a tee, and FindTee also reports whether the
        // pipe is its branch. The tee then applies the template itself, so the steps below are
        // skipped for this pipe.
        TTroinik* tee = pipe != nullptr && segment->IsAtType2Tee() ? pipe->FindTee(&branch, true) : nullptr;
        if (tee != nullptr) {
            tee->ApplySegmentTemplate(segmentTemplate, branch, record);
            continue;
        }
        if (!generic && segment->ApplyGiven(segmentTemplate, record, ResultAll))
            segment->AssignGiven(segmentTemplate);
        // The class name in the call bypasses the override, so just the common part is handled. It
        // runs for a generic template too, for which the class's own part above was skipped.
        if (segment->TSegment::ApplyGiven(segmentTemplate, record, ResultAll))
            segment->TSegment::AssignGiven(segmentTemplate);
    }
    SetModified(1);
    AddStaleResults(analyses);
    // Processing waits until all elbows are done, because a new radius moves the tangent points
    // and with them the run's geometry.
    if (geometry)
        ProcessRuns(nullptr);
    FinishRecord(*this, record);
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(false);
    shell.PlaceElementSheet();
    return result;
}
