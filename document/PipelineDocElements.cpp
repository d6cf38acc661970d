// Deleting selected point elements and supports, placing a support template
// at many places at once, and deleting a vibration or dynamic action.
#include <vector>

#include "Amort.h"
#include "Damper.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "MertvOpor.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"
#include "UndoRecord.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {
// Modes, seismic, vibration and dynamics: what a damper changes.
constexpr int ResultsOfDampers = 30;
const char ActionUsedText[] = "Даное воздействие используется в модели. Его удалить нельзя!";
const char DeleteActionQuestion[] = "Вы действительно хотите удалить это воздействие?";

// Tells the elements whose removal touches only the ResultsOfDampers analyses from those that
// touch all results.
bool IsDamping(const TElement* element)
{
    return dynamic_cast<const TAmort*>(element) != nullptr || dynamic_cast<const TDamper*>(element) != nullptr;
}
} // namespace

// With cExtNode equal to 50, an anchor at node 51 belongs to the model and one at node 50 to the
// user. An element that has no node is never a model anchor.
bool TPipelineDoc::IsModelAnchor(const TElement* element) const
{
    // The model places an anchor at every node above the external count.
    const TNode* node = element->GetNode();
    return dynamic_cast<const TMertvOpor*>(element) != nullptr && node != nullptr && node->GetNumber() > cExtNode;
}

// Detaches the element from its node or section and hands it to the undo record instead of
// deleting it. It must run inside an edit step, which supplies that record.
void TPipelineDoc::RemoveSelectedElement(TElement* element, TUndoRecord& record)
{
    // Comes before the anchor test, so a model anchor loses its selection but stays in the model.
    DeselectElement(element);
    if (TNode* node = element->GetNode()) {
        if (IsModelAnchor(element))
            return;
        node->Elements.Remove(element);
        record.AddObjectRemoved(element, UndoAllFlags);
        // The node goes only once its last attached element has left and TakeNode has released it.
        // It is recorded after the element, as a separate object of the same undo step.
        if (!node->HasAttachedElements() && TakeNode(node))
            record.AddObjectRemoved(node, UndoAllFlags);
    } else if (TSection* section = element->GetSection()) {
        section->Elements.Remove(element);
        record.AddObjectRemoved(element, UndoAllFlags);
    }
}

bool TPipelineDoc::DeleteSelectedSupports()
{
    // The supports are gathered first because RemoveSelectedElement deselects each one, which
    // would change SelectedElements during a walk over it.
    std::vector<TElement*> supports;
    int analyses = ResultsOfDampers;
    for (TElement* element : SelectedElements)
        if (dynamic_cast<TSupport*>(element) != nullptr) {
            supports.push_back(element);
            // A single support that is not a damper widens the set to all results. Two dampers
            // alone leave it at ResultsOfDampers, a damper with an ordinary support gives
            // ResultAll.
            if (!IsDamping(element))
                analyses = ResultAll;
        }
    // A false answer means the step was not carried out, and the function leaves before the views
    // are refreshed.
    if (!RunEditStep("Удаление опорной конструкции", analyses, [&](TUndoRecord& record) {
            for (TElement* support : supports)
                RemoveSelectedElement(support, record);
        }))
        return false;
    FinishElementDeletion(false);
    return true;
}

// Model anchors do not count, because RemoveSelectedElement would leave them in place: a selection
// made up of them alone gives false.
bool TPipelineDoc::CanDeleteSupports() const
{
    for (const TElement* element : SelectedElements)
        if (dynamic_cast<const TSupport*>(element) != nullptr && !IsModelAnchor(element))
            return true;
    return false;
}

void TPipelineDoc::DeleteSelectedElements()
{
    // A copy, since the removal below shrinks the selection while the elements are being walked.
    std::vector<TElement*> elements(SelectedElements.begin(), SelectedElements.end());
    int analyses = ResultsOfDampers;
    for (const TElement* element : elements)
        if (!IsDamping(element))
            analyses = ResultAll;
    if (!RunEditStep("Удаление выбранных элементов", analyses, [&](TUndoRecord& record) {
            for (TElement* element : elements)
                RemoveSelectedElement(element, record);
        }))
        return;
    FinishElementDeletion(true);
}

bool TPipelineDoc::HasSelectedElements() const
{
    return !SelectedElements.IsEmpty();
}

// Common ending of both deletions, called only after a successful edit step. The fragment window
// is synchronized for the general deletion, not for the one limited to supports.
void TPipelineDoc::FinishElementDeletion(bool syncFragment)
{
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    if (syncFragment)
        shell.SyncFragmentWindow(true);
}

// Kind 0 asks for the support of the place whatever its class, any other value for an element of
// exactly that kind. The old element passes to the undo record, so the caller must not delete it;
// null means the place held none.
TElement* TPipelineDoc::TakePlacedElement(TSection& place, int kind, TUndoRecord& record)
{
    TElement* old = kind == 0 ? place.TakeSupport() : place.DetachElementOfKind(kind);
    if (old != nullptr) {
        DeselectElement(old);
        record.AddObjectRemoved(old, UndoAllFlags);
    }
    return old;
}

// FindNode must be asked before GetOrCreateNode, because afterwards a new node could not be told
// from one that was there already. The node is recorded ahead of the element that stands on it.
void TPipelineDoc::AttachPlacedElement(TSection& place, TElement* element, TUndoRecord& record)
{
    // A node made for the element goes with Undo too.
    if (place.IsAtNode() && place.FindNode() == nullptr)
        if (TNode* node = place.GetOrCreateNode())
            record.AddObjectAdded(node, UndoAllFlags);
    place.AttachElement(element);
    record.AddObjectAdded(element, UndoAllFlags);
    SelectElement(element);
}

// The template itself is never attached: each place receives its own clone. All places are handled
// in one edit step and so are undone together.
bool TPipelineDoc::PlaceSupportTemplate(const TElement& templ)
{
    const bool isSupport = dynamic_cast<const TSupport*>(&templ) != nullptr;
    // Selected sections take precedence. Only when there are none, and the template is a support,
    // do the selected supports supply the sections, so that they are replaced where they stand.
    std::vector<TSection*> places(SelectedSections.begin(), SelectedSections.end());
    if (places.empty() && isSupport)
        for (TElement* element : SelectedElements)
            if (dynamic_cast<TSupport*>(element) != nullptr) {
                // A support at a node names no section: the walk ends there.
                if (element->GetSection() == nullptr)
                    break;
                places.push_back(element->GetSection());
            }
    if (!RunEditStep("", ResultAll, [&](TUndoRecord& record) {
            for (TSection* place : places) {
                // A place outside the limit is skipped before anything is taken from it, so it
                // keeps its old element while the others are still served.
                if (!place->IsWithinExtNodeLimit())
                    continue;
                // One support, or one element of the template's kind, per
                // place: a flange must not take the user's support away.
                TakePlacedElement(*place, isSupport ? 0 : templ.GetKindCode(), record);
                // Attached only after the old element has been taken; in the other order the
                // taking could pick up the new clone.
                AttachPlacedElement(*place, templ.Clone(), record);
            }
        }))
        return false;
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.SyncFragmentWindow(true);
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    return true;
}

namespace {
// Loads that refer to actions above the deleted one follow it down.
template <class Load>
void RenumberActionLoads(TPipeline& pipeline, Load* (TSuperElement::*next)(int*) const, std::int32_t deleted)
{
    // Loads name their action by a number counted from 1. After action 2 is deleted, a load on 3
    // moves to 2 and a load on 1 stays. Loads on runs are reached through the iterator passed in,
    // those on nodes through the second loop.
    for (const TSuperElement* run : pipeline.GetRuns()) {
        int cursor = 0x7FFFFFFF;
        while (Load* load = (run->*next)(&cursor))
            if (load->ActionNumber > deleted)
                --load->ActionNumber;
    }
    for (const TNode* node : pipeline.GetNodes())
        for (TElement* element : node->Elements)
            if (auto* load = dynamic_cast<Load*>(element); load != nullptr && load->ActionNumber > deleted)
                --load->ActionNumber;
}
} // namespace

// The order matters: an action in use is refused before the question is asked, and nothing is
// marked until the user has agreed and DiscardResults has succeeded. After a true answer the
// caller must carry out the deletion, as the document already counts as modified.
bool TPipelineDoc::ConfirmActionDeletion(bool used, int analyses)
{
    TShellServices& shell = GetShellServices();
    if (used) {
        shell.ShowTrayBalloon(ActionUsedText, nullptr, BalloonWarning);
        return false;
    }
    if (shell.ShowAppMessage(DeleteActionQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!DiscardResults(analyses, true))
        return false;
    // The new flags are joined to the earlier ones, so analyses that were already stale remain so.
    SetStaleResults(GetStaleResults() | analyses);
    SetModified(1);
    return true;
}

// The index counts from 0 while loads count from 1, hence index + 1 in both the use test and the
// renumbering: index 0 is action 1. A null action returns false before the user is asked anything.
bool TPipelineDoc::DeleteVibrAction(std::int32_t index)
{
    TVibrAffect* action = VibrAffects.At(index);
    if (action == nullptr || !ConfirmActionDeletion(IsVibrAffectUsed(index + 1), ResultVibration))
        return false;
    // The action leaves the list before it is cleared and deleted, so the list never holds a
    // dangling pointer.
    VibrAffects.Remove(action);
    action->Clear();
    delete action;
    // No load can still carry the deleted number, since an action in use was refused above; only
    // higher numbers need to move.
    RenumberActionLoads<TVibr>(*this, &TSuperElement::NextVibr, index + 1);
    UpdateAllViews(HintDisplayChanged, 0);
    return true;
}

// Same course as DeleteVibrAction, but it asks for the dynamic results to be discarded and
// renumbers TDyn loads, leaving vibration loads alone.
bool TPipelineDoc::DeleteDynAction(std::int32_t index)
{
    TDynAffect* action = DynAffects.At(index);
    if (action == nullptr || !ConfirmActionDeletion(IsDynAffectUsed(index + 1), ResultDynamic))
        return false;
    // Deleted for good and not handed to an undo record, unlike the elements removed earlier in
    // this file.
    DynAffects.Remove(action);
    action->Clear();
    delete action;
    RenumberActionLoads<TDyn>(*this, &TSuperElement::NextDyn, index + 1);
    UpdateAllViews(HintDisplayChanged, 0);
    return true;
}
