// Applying undo entries of every kind, the Undo and Redo commands and the
// frame of the editing commands.
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Node.h"
#include "OpenGLView.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Razbivka.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// The inverse of a removal: into the redo record, which then owns the
// object; without one nobody else holds it.
void RecordRemoved(TUndoRecord* redo, TElement* object, int flags)
{
    if (redo != nullptr)
        redo->AddObjectRemoved(object, flags);
    else
        delete object;
}

// Reports whether the object was in the list and leaves the list alone if not. Callers depend on
// this before passing the object on, and on RemoveAt not freeing it.
template <class T>
bool Unlink(TElementList<T>& list, T* object)
{
    const std::int32_t position = list.IndexOf(object);
    if (position < 0)
        return false;
    list.RemoveAt(position);
    return true;
}

// Load variants and combinations: their lists are the model's own.
bool IsLoadListMember(const TElement* object)
{
    return dynamic_cast<const TLoadVariant*>(object) != nullptr ||
           dynamic_cast<const TLoadCombination*>(object) != nullptr;
}

// The order of the two tests covers the empty list. With current 3 and count 3 the result is 2;
// with count 0 the first test gives -1 and the second turns it into 0.
void KeepInRange(std::int32_t& current, std::int32_t count)
{
    if (current > count - 1)
        current = count - 1;
    if (current < 0)
        current = 0;
}
} // namespace

// Returns false for an entry it cannot apply: null, another model's object, an unknown kind or too
// little data. Where redo is given, the inverse of the change is written into it, which is how
// ApplyLastRecord gets the step for the opposite list.
bool TPipelineDoc::ApplyUndoEntry(const TUndoEntry* entry, TUndoRecord* redo)
{
    if (entry == nullptr)
        return false;
    // Objects of other models (the geometric model's) are no pipeline
    // elements: the project document hands them to their own part.
    if (entry->GetStdObject() != nullptr && entry->kind != UndoNameChanged && entry->kind != UndoSnapshot)
        return false;
    switch (entry->kind) {
    case UndoNameChanged:
    case UndoSnapshot:
        return TDocument::ApplyUndoEntry(entry, redo);
    case UndoObjectAdded:
        return UndoAddition(entry, redo);
    case UndoObjectRemoved:
        return UndoRemoval(entry, redo);
    case UndoRunReversed:
        if (entry->object == nullptr)
            return false;
        // Reversing a run is its own inverse, so the same call serves undo and redo.
        static_cast<TSuperElement*>(entry->object)->Reverse(redo);
        return true;
    case UndoNodeInserted: {
        // The data words are addressed by byte offset: the node at 0 and the two run numbers at 4
        // and 8. That takes 12 bytes, and a shorter entry is refused before anything is read.
        if (entry->GetSize() < 3 * sizeof(std::int32_t))
            return false;
        const std::int32_t node = entry->GetDataWord(0);
        JoinRunsAtNode(node, FindRun(entry->GetDataWord(4)), FindRun(entry->GetDataWord(8)), redo);
        return true;
    }
    case UndoNodeDeleted: {
        if (entry->object == nullptr || entry->GetSize() < 3 * sizeof(std::int32_t))
            return false;
        const std::int32_t node = entry->GetDataWord(0);
        // Undoing a node deletion splits the run again at the section the entry remembers. The
        // runs meeting at the node can be collected only after this split.
        SplitRunAtSection(node, static_cast<TSection*>(entry->object), redo);
        std::vector<TSuperElement*> runs;
        CollectRunsAtNode(node, runs);
        if (!runs.empty()) {
            // Only the low byte of each word counts as a flag: 0x0100 reads as false, 0x0101 as
            // true. The first and last run found at the node are turned back without a redo
            // record, so these turns get no entries of their own.
            if ((entry->GetDataWord(4) & 0xFF) != 0)
                runs.front()->Reverse(nullptr);
            if ((entry->GetDataWord(8) & 0xFF) != 0)
                runs.back()->Reverse(nullptr);
        }
        return true;
    }
    case UndoVariantInserted:
        if (entry->object == nullptr || entry->GetSize() < sizeof(std::int32_t))
            return false;
        UndoVariantInsert(redo, entry);
        return true;
    case UndoVariantDeleted:
        if (entry->object == nullptr || entry->GetSize() < sizeof(std::int32_t))
            return false;
        UndoVariantDelete(redo, entry);
        return true;
    default:
        return false;
    }
}

// Takes an added object out again and hands it to redo. Sections and load lists do their own
// recording through the calls they make; everything else is unlinked first and recorded once at
// the end. An object no longer in its list counts as done and still returns true.
bool TPipelineDoc::UndoAddition(const TUndoEntry* entry, TUndoRecord* redo)
{
    auto* object = static_cast<TElement*>(entry->object);
    if (object == nullptr)
        return false;
    if (auto* section = dynamic_cast<TSection*>(object)) {
        // DeleteSection receives redo itself, so the section must not be recorded here a second
        // time.
        if (TSuperElement* run = section->GetRun())
            run->DeleteSection(section->GetIndex(), redo);
        return true;
    }
    if (IsLoadListMember(object)) {
        // Combinations pass through here too, but only a load variant changes the contents of the
        // box.
        if (ApplyLoadVariantUndo(entry, redo) && dynamic_cast<TLoadVariant*>(object) != nullptr)
            GetShellServices().UpdateLoadVariantBox();
        return true;
    }
    // Only what was found in its list is handed to the redo record; an object
    // already gone stays with whoever holds it.
    bool unlinked = false;
    if (auto* run = dynamic_cast<TSuperElement*>(object)) {
        unlinked = TakeRun(run);
    } else if (auto* node = dynamic_cast<TNode*>(object)) {
        unlinked = TakeNode(node);
    } else if (auto* mse = dynamic_cast<TMSE*>(object)) {
        unlinked = Unlink(UMSEList, mse);
    } else if (auto* grid = dynamic_cast<TRazbivka*>(object)) {
        unlinked = Unlink(Razbivki, grid);
        // The list may have become shorter, so the current index is corrected before the box is
        // refreshed from it.
        KeepInRange(CurrentGrid, Razbivki.GetCount());
        GetShellServices().UpdateRazbivkaBox();
    } else if (auto* segment = dynamic_cast<TSegment*>(object)) {
        TSection* at = segment->GetStartSection();
        // A segment hangs on its start section, not in a document list. The comparison keeps
        // another segment that has since taken its place from being detached.
        unlinked = at != nullptr && at->Segment == segment;
        if (unlinked) {
            at->DetachSegment();
            // The run keeps a segment list of its own, which has to be rebuilt after the section
            // has lost its segment.
            if (TSuperElement* run = at->GetRun())
                run->RebuildSegmentList();
        }
    } else if (TSection* at = object->GetSection()) {
        // Reached by elements that are none of the types above. They live in the list of their
        // section or, failing that, of their node.
        unlinked = Unlink(at->Elements, object);
    } else if (TNode* node = object->GetNode()) {
        unlinked = Unlink(node->Elements, object);
    } else {
        return false;
    }
    if (unlinked)
        RecordRemoved(redo, object, entry->updateFlags);
    return true;
}

// Puts a removed object back and records it as added for redo. The entry owns the object until
// ReleaseRemoved is called, so the checks for a place to return to come before that call.
bool TPipelineDoc::UndoRemoval(const TUndoEntry* entry, TUndoRecord* redo)
{
    auto* object = static_cast<TElement*>(entry->object);
    if (object == nullptr)
        return false;
    if (auto* section = dynamic_cast<TSection*>(object)) {
        TSuperElement* run = section->GetRun();
        if (run == nullptr)
            return false;
        // Released only after the run is known. With no run the method has already returned, and
        // the object stays with the entry.
        entry->ReleaseRemoved();
        run->RestoreSection(section, section->GetIndex(), redo);
        return true;
    }
    if (IsLoadListMember(object)) {
        if (ApplyLoadVariantUndo(entry, redo) && dynamic_cast<TLoadVariant*>(object) != nullptr)
            GetShellServices().UpdateLoadVariantBox();
        return true;
    }
    const bool onSection = object->GetSection() != nullptr;
    const bool onNode = object->GetNode() != nullptr;
    const bool listed = dynamic_cast<TSuperElement*>(object) != nullptr || dynamic_cast<TNode*>(object) != nullptr ||
                        dynamic_cast<TMSE*>(object) != nullptr || dynamic_cast<TRazbivka*>(object) != nullptr ||
                        dynamic_cast<TSegment*>(object) != nullptr;
    // An object that belongs nowhere is left with the entry, neither released nor recorded, and
    // the entry counts as applied.
    if (!listed && !onSection && !onNode)
        return true;
    entry->ReleaseRemoved(); // the model owns it again
    if (redo != nullptr)
        redo->AddObjectAdded(object, entry->updateFlags);
    if (auto* run = dynamic_cast<TSuperElement*>(object)) {
        // Back at its old place in the list: after run n - 1.
        const std::int32_t n = run->GetNumber();
        // Run 3 goes in after position 2. Numbers 1 and 0 both give 0, the front of the list, so
        // no negative position arises.
        InsertRun(n <= 1 ? 0 : n - 1, run);
    } else if (auto* node = dynamic_cast<TNode*>(object)) {
        AppendNode(node);
    } else if (auto* mse = dynamic_cast<TMSE*>(object)) {
        UMSEList.Append(mse);
    } else if (auto* grid = dynamic_cast<TRazbivka*>(object)) {
        Razbivki.Append(grid);
        GetShellServices().UpdateRazbivkaBox();
    } else if (auto* segment = dynamic_cast<TSegment*>(object)) {
        TSection* at = segment->GetStartSection();
        if (at == nullptr) {
            delete segment;
            return false;
        }
        // A segment there in the meantime stays undoable from the redo record.
        if (TSegment* other = at->DetachSegment())
            RecordRemoved(redo, other, entry->updateFlags);
        NoteShapeChange();
        // Assigned only after any other segment has been detached, otherwise the pointer to that
        // one would be lost.
        at->Segment = segment;
        if (TSuperElement* run = at->GetRun())
            run->RebuildSegmentList();
    } else if (TSection* at = object->GetSection()) {
        // One support per section.
        if (dynamic_cast<TSupport*>(object) != nullptr) {
            for (TElement* other : at->Elements) {
                if (dynamic_cast<TSupport*>(other) != nullptr) {
                    Unlink(at->Elements, other);
                    RecordRemoved(redo, other, entry->updateFlags);
                    // The loop must end here: Unlink has just changed the list it walks over. One
                    // hit is enough, as a section holds a single support.
                    break;
                }
            }
        }
        at->Elements.Append(object);
    } else if (TNode* remembered = object->GetNode()) {
        // The remembered node may have been removed or replaced since, so the current one is found
        // by number. If node 30 was deleted and made anew, a tee from the old node 30 moves to the
        // new one, and its link to the old node's list is cut.
        TNode* node = GetOrCreateNode(remembered->GetNumber());
        if (remembered != node)
            Unlink(remembered->Elements, object);
        node->Elements.Append(object);
        object->AttachToNode(node);
    }
    return true;
}

// Runs are renumbered first because the box is given a run number further down, and the selection
// is cleared before the runs are processed. The views come last, when the model and the boxes are
// up to date.
void TPipelineDoc::RefreshAfterUndo()
{
    RenumberRuns();
    ClearSelection();
    ProcessRunsWithListing();
    TShellServices& shell = GetShellServices();
    shell.UpdateSuperElementBox();
    const std::int32_t runs = SelectedRuns.GetCount();
    // One selected run is passed by its number, several as -1 and none as 0.
    shell.SelectSuperElement(runs == 1 ? SelectedRuns.Last()->GetNumber() : runs > 1 ? -1 : 0);
    shell.UpdateSegmentBox();
    shell.UpdateRazbivkaBox();
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

// Applies the newest record of one list and returns its inverse, which the caller owns and puts on
// the opposite list. Null means that there was no record or that the results were not given up;
// the list is then unchanged.
TUndoRecord* TPipelineDoc::ApplyLastRecord(bool fromUndo)
{
    TElementList<TUndoRecord>& list = fromUndo ? UndoList : RedoList;
    if (list.IsEmpty() || list.Last() == nullptr)
        return nullptr;
    TUndoRecord* record = list.Last();
    // A record without update flags skips the question about results altogether.
    if (record->GetUpdateFlags() != 0 && !DiscardResults(ResultAll, true))
        return nullptr;
    // Must precede the change, which may take selected objects out of the model or delete them.
    ClearSelection();
    // Node insertions name the record they write into; the step keeps its own.
    const std::string name = record->GetName() != nullptr ? record->GetName() : "";
    auto* inverse = new TUndoRecord();
    ApplyUndoRecord(record, inverse);
    inverse->SetName(name.empty() ? nullptr : name.c_str());
    // Taken from the list and freed only after it has been applied. Objects put back into the
    // model were released from their entries before, so deleting the record does not take them
    // along.
    delete (fromUndo ? TakeLastUndo() : TakeLastRedo());
    return inverse;
}

void TPipelineDoc::Undo()
{
    TUndoRecord* inverse = ApplyLastRecord(true);
    if (inverse == nullptr)
        return;
    // The record just applied has already left the undo list, so the step is now in one list only.
    // Redo does the same the other way round.
    RedoList.Append(inverse);
    DiscardResults(ResultModes, false);
    RefreshAfterUndo();
}

void TPipelineDoc::Redo()
{
    TUndoRecord* inverse = ApplyLastRecord(false);
    if (inverse == nullptr)
        return;
    // Straight onto the undo list: the remaining redo steps survive.
    UndoList.Append(inverse);
    DiscardResults(ResultModes, false);
    RefreshAfterUndo();
}

namespace {
// Shared by both commands, whose caption and hint get the same text. A step named "Cap" turns the
// word into "Отменить [Cap]"; a missing or empty name leaves the bare word. With an empty list the
// command is disabled.
void UpdateStepCommand(const TElementList<TUndoRecord>& list, const char* word, TActionBinding& binding)
{
    const TUndoRecord* record = list.IsEmpty() ? nullptr : list.Last();
    binding.SetEnabled(record != nullptr);
    std::string text = word;
    if (record != nullptr && record->GetName() != nullptr && record->GetName()[0] != '\0')
        text += std::string(" [") + record->GetName() + "]";
    binding.SetCaption(text);
    binding.SetHint(text);
}
} // namespace

void TPipelineDoc::UndoUpdate(TActionBinding& binding)
{
    UpdateStepCommand(UndoList, "Отменить", binding);
}

void TPipelineDoc::RedoUpdate(TActionBinding& binding)
{
    UpdateStepCommand(RedoList, "Повторить", binding);
}

namespace {
const TPipelineViewPort* ActivePipelineView()
{
    // The cast goes through the header-only base, so the document needs no
    // type information of the view library.
    const TViewObject* view = GetShellServices().GetActiveProjectView();
    return dynamic_cast<const TPipelineViewPort*>(view);
}
} // namespace

bool TPipelineDoc::IsPipelineViewActive() const
{
    return ActivePipelineView() != nullptr;
}

// The common gate of the command update handlers. Editing needs an active pipeline view, so any
// other view or none at all gives false, and so does edit mode 5.
bool TPipelineDoc::IsEditingAllowed() const
{
    const TPipelineViewPort* view = ActivePipelineView();
    return view != nullptr && view->GetEditMode() != 5;
}

// Frame for commands that change the model through a callback. False has two meanings: the results
// were not given up and nothing ran, or the callback threw a CTextError. Callers skip their final
// refresh in both cases.
bool TPipelineDoc::RunEditStep(const char* caption, int analyses, const std::function<void(TUndoRecord&)>& change)
{
    if (!DiscardResults(analyses, true))
        return false;
    auto* record = new TUndoRecord(caption);
    // The record joins the undo list before the change runs. If the change stops halfway, what it
    // had recorded by then stays undoable.
    AddUndoRecord(record);
    bool done = true;
    try {
        change(*record);
    } catch (const CTextError& error) {
        GetShellServices().ShowTrayBalloon(error.what(), nullptr, BalloonError);
        done = false;
    }
    // Node insertions name the record they write into; the step keeps the
    // command's caption.
    record->SetName(caption);
    return done;
}
