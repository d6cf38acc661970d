// The segment commands: a pipe or a detail added as a new leg of the current
// run or cut into a straight pipe, a segment's kind changed, a detail or a
// tee deleted again. Each is one undoable step.
#include <functional>
#include <memory>
#include <vector>

#include "Armature.h"
#include "Compense.h"
#include "Elbow.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Node.h"
#include "Pipe.h"
#include "PipeCatalogueChooser.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "Rigid.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
const char DetailSectionsRemovedText[] =
    "Деталь содержала внутренние сечения,\nналичие которых в данном типе детали невозможно!\nСечения удалены!";

// The nearest segment of the kind: from section i back to the start, then
// from the vertex after i to the end.
template <class T>
T* NearestOfKind(const TSuperElement& run, std::int32_t i, int kind)
{
    // Going back comes first, so an earlier segment wins even when a later one is closer. With i =
    // 3 the sections 3, 2, 1, 0 are tried, and only then those from the next vertex on. The cast
    // relies on the kind code alone, so the code passed must belong to T: 101 with TPipe, 103 with
    // TCompense, 104 with TArmature, 105 with TNkolc, 106 with TReducer, 107 with TRigid.
    const std::int32_t count = run.GetSectionCount();
    for (std::int32_t k = i; k >= 0 && k < count; --k)
        if (TSegment* found = run.GetSection(k)->Segment; found != nullptr && found->GetKindCode() == kind)
            return static_cast<T*>(found);
    // A negative answer from FindVertexAfter, when no vertex follows, fails the loop condition at
    // once and the search ends with null.
    for (std::int32_t k = run.FindVertexAfter(i); k >= 0 && k < count; ++k)
        if (TSegment* found = run.GetSection(k)->Segment; found != nullptr && found->GetKindCode() == kind)
            return static_cast<T*>(found);
    return nullptr;
}

// An elbow is a kind of TPipe here and would pass the first cast, so it is ruled out by a second
// one. A missing section, an empty one and a segment of another kind give null alike.
const TPipe* PlainPipeAt(const TSuperElement& run, std::int32_t i)
{
    const TSection* section = run.GetSection(i);
    const auto* pipe = section != nullptr ? dynamic_cast<const TPipe*>(section->Segment) : nullptr;
    return pipe != nullptr && dynamic_cast<const TElbow*>(pipe) == nullptr ? pipe : nullptr;
}

// The nearest pipe (elbows too) before section i, then after section j.
const TPipe* NearestPipeAround(const TSuperElement& run, std::int32_t i, std::int32_t j)
{
    // A segment hangs on the section where it starts, so the span from i to j is passed over by
    // starting at i - 1 backwards and at j forwards. For a detail from 2 to 4 the order is 1, 0,
    // then 4, 5 and on. Section 3, inside the detail, is not looked at.
    for (std::int32_t k = i - 1; k >= 0; --k)
        if (const auto* pipe = dynamic_cast<const TPipe*>(run.GetSection(k)->Segment))
            return pipe;
    for (std::int32_t k = j; k >= 0 && k < run.GetSectionCount(); ++k)
        if (const auto* pipe = dynamic_cast<const TPipe*>(run.GetSection(k)->Segment))
            return pipe;
    return nullptr;
}

// A new valve whose data ask for the stem gets its middle point: the stem is
// switched on again by the operation that places it.
void PlaceValveStem(TArmature& valve, TUndoRecord* record)
{
    if (valve.HasStem == 0)
        return;
    valve.HasStem = 0;
    valve.AddMiddlePoint(record);
}

// Takes a null node, so the result of FindNode can be passed straight in. With several tees on a
// node, the first in its element list is returned.
TTroinik* FirstTeeOf(const TNode* node)
{
    if (node != nullptr)
        for (TElement* element : node->Elements)
            if (auto* tee = dynamic_cast<TTroinik*>(element))
                return tee;
    return nullptr;
}
} // namespace

// The common end of the segment edits, called after RunEditStep has returned. The modified mark
// and the stale results are set before the panels and views are told, so what they redraw already
// meets the new state.
void TPipelineDoc::FinishSegmentEdit()
{
    TShellServices& shell = GetShellServices();
    SetModified(1);
    SetStaleResults(ResultAll);
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

// The frame shared by the commands that add an element as a new leg. The work comes in two halves:
// make runs on the unchanged run and collects a template, and the filler it returns runs after the
// leg is inserted and places the element at index m. Returns true only if an element was really
// added.
bool TPipelineDoc::AddSegmentStep(const char* caption, bool keepsSelection, const TSegmentMaker& make)
{
    TSuperElement* run = GetCurrentRun();
    TSegment* current = GetCurrentSegment();
    // The indices below are taken from the segment but used on the run, so a segment of another
    // run must not get past this point.
    if (run == nullptr || current == nullptr || current->GetRun() != run)
        return false;
    const TSection* section = GetCurrentSection();
    const std::int32_t i = current->GetStartIndex();
    // The leg goes in before the current segment if its start section is the current one,
    // otherwise after it. For a segment starting at 2 with the next vertex at 5, m is 2 in the
    // first case and 5 in the second.
    const std::int32_t m = section != nullptr && section == current->GetStartSection() ? i : run->FindVertexAfter(i);
    if (m < 0)
        return false;
    TSegment* added = nullptr;
    // The edit body returns nothing, so its outcome travels through added: still null after the
    // step means that no leg was inserted or the filler placed nothing.
    const bool done = RunEditStep(caption, ResultAll, [&](TUndoRecord& record) {
        if (!keepsSelection)
            ClearSelection();
        // The ground is looked up while the run is still unchanged, and is copied to the new
        // element further down.
        const TGround* soil = current->FindGround();
        // The maker searches its template before the leg shifts the indices.
        TSegmentFiller fill = make(*run, *current, i, m);
        if (!run->InsertLeg(current, m, 0.0f, &record))
            return;
        added = fill(record);
        run->RebuildSegmentList();
        // The new element receives a copy of the current segment's soil, not a shared object, and
        // only if it finds no ground of its own once the segment list is rebuilt. The copy is
        // recorded as added, so Undo takes it away with the leg.
        if (added != nullptr && soil != nullptr && added->FindGround() == nullptr) {
            TGround* copy = added->GetOrCreateGround();
            if (copy != nullptr) {
                record.AddObjectAdded(copy, UndoAllFlags);
                copy->Assign(*soil);
            }
        }
        run->UpdateGeometry();
    });
    // All the conditions are needed: the step ran, nothing was added, and the last record holds
    // nothing. Without the emptiness test a record with real changes could be thrown away.
    if (done && added == nullptr && !GetUndoList().IsEmpty() && GetUndoList().Last()->IsEmpty()) {
        // A leg of zero length takes no copy: no empty step is left behind.
        delete TakeLastUndo();
        GetShellServices().ShowTrayBalloon("Невозможно добавить элемент: длина текущего участка равна нулю!",
                                           nullptr, BalloonWarning);
    }
    if (!done || added == nullptr)
        return false;
    ProcessRunsWithListing();
    // For commands that clear the selection, the new element becomes selected, in adding mode. The
    // others leave the user's selection as it was and only move the current section.
    if (!keepsSelection)
        SelectAt(added, m + 1, 1);
    // The leg went in at m, so its far end is the next section: with m = 5 the current section
    // becomes 6, and a repeated command continues from there.
    SetCurrentSectionIndex(m + 1);
    FinishSegmentEdit();
    return true;
}

void TPipelineDoc::AddPipe()
{
    AddSegmentStep("Добавление трубы", false,
                   [](TSuperElement& run, TSegment& current, std::int32_t i, std::int32_t m) {
        // The template is held by a shared pointer because the filler outlives this function: its
        // copy of the pointer keeps the template alive until the pipe has been filled.
        auto templ = std::make_shared<TPipe>();
        // The catalogue is opened only when the run has no pipe to copy from, so adding pipes to a
        // run that already has one asks no question.
        if (const TPipe* found = NearestOfKind<TPipe>(run, i, 101))
            templ->AssignPipeAttrib(found);
        else
            ChoosePipeFromCatalogue(*templ);
        // run and current are captured by reference and mean the objects themselves, not this
        // function's parameters. They stay valid because AddSegmentStep calls the filler within
        // the same step.
        return TSegmentFiller([&run, &current, templ, m](TUndoRecord& record) -> TSegment* {
            TPipe* pipe = run.GetPipe(m, &record);
            record.AddObjectAdded(pipe, UndoAllFlags);
            pipe->AssignPipeAttrib(templ.get());
            pipe->Assign(current);
            return pipe;
        });
    });
}

void TPipelineDoc::AddReducer()
{
    AddSegmentStep("Добавление перехода", false,
                   [](TSuperElement& run, TSegment& current, std::int32_t i, std::int32_t m) {
                       auto templ = std::make_shared<TReducer>();
                       // The search covers the whole run, so a reducer found may be far from the
                       // new one. Its sizes are therefore overwritten below wherever a plain pipe
                       // adjoins the insertion point.
                       const TReducer* found = NearestOfKind<TReducer>(run, i, 106);
                       if (found != nullptr) {
                           templ->AssignReducerData(found);
                           templ->Assign(*found);
                       } else {
                           // The first reducer of the model: its material and
                           // loads are those of the pipe it is put beside.
                           templ->Assign(current);
                       }
                       // The neighbours must be taken before the leg is inserted. Now the vertex
                       // before m carries the segment that ends at m, and m carries the one that
                       // starts there; afterwards m would be the new leg itself.
                       const TPipe* before = PlainPipeAt(run, run.FindVertexBefore(m));
                       const TPipe* after = PlainPipeAt(run, m);
                       // The first reducer at a run's end has only one pipe
                       // beside it: both ends take its sizes rather than none.
                       // A found reducer keeps its own size on a side without
                       // a pipe.
                       if (found == nullptr) {
                           // With pipes on both sides neither line acts. With one pipe both
                           // pointers end up on it, and with none both stay null, so the size
                           // assignments below are skipped.
                           if (before == nullptr)
                               before = after;
                           if (after == nullptr)
                               after = before;
                       }
                       // The end towards the start of the run takes the earlier pipe and the other
                       // end the later one: between pipes with Dh 219 and 159 the reducer gets Dh1
                       // = 219 and Dh2 = 159.
                       if (before != nullptr) {
                           templ->Dh1 = before->Dh;
                           templ->S1 = before->S;
                       }
                       if (after != nullptr) {
                           templ->Dh2 = after->Dh;
                           templ->S2 = after->S;
                       }
                       return TSegmentFiller([&run, templ, m](TUndoRecord& record) -> TSegment* {
                           TReducer* reducer = run.GetReducer(m, &record);
                           record.AddObjectAdded(reducer, UndoAllFlags);
                           reducer->AssignReducerData(templ.get());
                           reducer->Assign(*templ);
                           return reducer;
                       });
                   });
}

void TPipelineDoc::AddValve()
{
    AddSegmentStep("Добавление арматуры", false,
                   [](TSuperElement& run, TSegment& current, std::int32_t i, std::int32_t m) {
                       auto templ = std::make_shared<TArmature>();
                       // Without another valve in the run the template stays as its constructor
                       // made it, and the new valve starts with those values.
                       if (const TArmature* found = NearestOfKind<TArmature>(run, i, 104))
                           templ->AssignArmatureData(found);
                       return TSegmentFiller([&run, &current, templ, m](TUndoRecord& record) -> TSegment* {
                           TArmature* valve = run.GetArmature(m, &record);
                           record.AddObjectAdded(valve, UndoAllFlags);
                           valve->AssignArmatureData(templ.get());
                           valve->Assign(current);
                           // Comes after AssignArmatureData, because the stem flag it tests
                           // arrives with the template's data. The middle point goes into the same
                           // record, so one Undo removes it with the valve.
                           PlaceValveStem(*valve, &record);
                           return valve;
                       });
                   });
}

void TPipelineDoc::AddCompensator()
{
    AddSegmentStep("Добавление компенсатора", false,
                   [](TSuperElement& run, TSegment& current, std::int32_t i, std::int32_t m) {
                       auto templ = std::make_shared<TCompense>();
                       // Only the compensator's own data come from the template. What Assign takes
                       // over comes from the current segment, also when an earlier compensator was
                       // found.
                       if (const TCompense* found = NearestOfKind<TCompense>(run, i, 103))
                           templ->AssignCompensatorData(found);
                       return TSegmentFiller([&run, &current, templ, m](TUndoRecord& record) -> TSegment* {
                           TCompense* joint = run.GetCompense(m, &record);
                           record.AddObjectAdded(joint, UndoAllFlags);
                           joint->AssignCompensatorData(templ.get());
                           joint->Assign(current);
                           return joint;
                       });
                   });
}

// Keeps the selection, unlike the pipe, reducer, valve and compensator commands. The current
// segment is not used as a source either: the profile gets its data from the nearest one of its
// kind or from the defaults.
void TPipelineDoc::AddNkolc()
{
    AddSegmentStep("Добавление некольцевого сечения", true,
                   [](TSuperElement& run, TSegment&, std::int32_t i, std::int32_t m) {
                       auto templ = std::make_shared<TNkolc>();
                       if (const TNkolc* found = NearestOfKind<TNkolc>(run, i, 105))
                           templ->AssignNkolcData(found);
                       return TSegmentFiller([&run, templ, m](TUndoRecord& record) -> TSegment* {
                           TNkolc* profile = run.GetNkolc(m, &record);
                           record.AddObjectAdded(profile, UndoAllFlags);
                           profile->AssignNkolcData(templ.get());
                           return profile;
                       });
                   });
}

// Works like AddNkolc, but carries the data over with AssignGiven. The selection stays and only
// the current section moves to the end of the new element.
void TPipelineDoc::AddRigid()
{
    AddSegmentStep("Добавление жёсткого элемента", true,
                   [](TSuperElement& run, TSegment&, std::int32_t i, std::int32_t m) {
                       auto templ = std::make_shared<TRigid>();
                       if (const TRigid* found = NearestOfKind<TRigid>(run, i, 107))
                           templ->AssignGiven(found);
                       return TSegmentFiller([&run, templ, m](TUndoRecord& record) -> TSegment* {
                           TRigid* rigid = run.GetRigid(m, &record);
                           record.AddObjectAdded(rigid, UndoAllFlags);
                           rigid->AssignGiven(templ.get());
                           return rigid;
                       });
                   });
}

// Places an element of the given length at the current section, within the run rather than as a
// new leg. With removesPoint the section that marked the place is taken out as well. A null result
// means that nothing was inserted.
TSegment* TPipelineDoc::CutInStep(const char* caption, const TSegment& templ, float length, bool removesPoint)
{
    TSection* point = GetCurrentSection();
    // A cut that does not fit leaves the model and the undo list alone.
    if (point == nullptr || point->GetRun() == nullptr || !point->CanInsertElementAt(length))
        return nullptr;
    TSuperElement* run = point->GetRun();
    TSegment* added = nullptr;
    if (!RunEditStep(caption, ResultAll, [&](TUndoRecord& record) {
            ClearSelection();
            added = point->InsertElementAt(length, &templ, &record);
            // The point is removed only after a successful insertion; otherwise a failed cut would
            // still cost the user the section.
            if (added != nullptr && removesPoint)
                point->RemovePoint(&record);
            // The order is list, geometry, stem: the segment list has to know the new element
            // before the geometry is computed, and the valve's middle point is added to a run
            // already brought up to date.
            run->RebuildSegmentList();
            run->UpdateGeometry();
            // The valve's middle point is part of the cut, before the views
            // are told.
            if (auto* valve = dynamic_cast<TArmature*>(added))
                PlaceValveStem(*valve, &record);
        }))
        return nullptr;
    FinishSegmentEdit();
    return added;
}

void TPipelineDoc::CutInReducer(const TReducer& templ)
{
    CutInStep("Врезка перехода", templ, templ.Length, true);
}

// Keeps the cut point, while the reducer and the compensator pass true and have it removed.
void TPipelineDoc::CutInValve(const TArmature& templ)
{
    CutInStep("Врезка арматуры", templ, templ.Length, false);
}

void TPipelineDoc::CutInCompensator(const TCompense& templ)
{
    CutInStep("Врезка компенсатора", templ, templ.Length, true);
}

// One suitable section among the selected ones is enough, so a true answer does not mean that all
// of them can take the elbow. An empty selection gives false.
bool TPipelineDoc::CanInsertElbowAtSelection(const TElbow* templ) const
{
    for (const TSection* section : SelectedSections)
        if (CanTakeElbow(*section, templ))
            return true;
    return false;
}

// Puts the replacement into the place of the current segment, or over the whole current run if no
// segment is current. The span i to j is fixed before the edit and the later steps rely on it: the
// pipe search, the tee check, the neighbours' sizes and the removal of inner sections.
bool TPipelineDoc::ReplaceSegment(TSegment* replacement)
{
    TSegment* old = GetCurrentSegment();
    TSuperElement* run = old != nullptr ? old->GetRun() : GetCurrentRun();
    if (run == nullptr || replacement == nullptr)
        return false;
    const std::int32_t i = old != nullptr ? old->GetStartIndex() : 0;
    const std::int32_t j = old != nullptr ? old->GetEndIndex() : run->GetSectionCount() - 1;
    bool warned = false;
    const bool done = RunEditStep("Добавление детали", ResultAll, [&](TUndoRecord& record) {
        if (old != nullptr) {
            if (auto* valve = dynamic_cast<TArmature*>(old)) {
                // What stands at the valve's middle point is deselected while the section can
                // still be reached through the valve. After RemoveMiddlePoint there would be no
                // way left to find it.
                if (const TSection* middle = valve->FindMiddlePoint()) {
                    std::vector<TElement*> found;
                    CollectSectionElements(middle, found);
                    for (TElement* element : found)
                        DeselectElement(element);
                }
                valve->RemoveMiddlePoint(&record);
            }
            // The old segment is taken off the run, not destroyed, and handed to the record. That
            // is why it can still serve as the source for Assign and AssignGiven below.
            run->TakeSegment(i);
            record.AddObjectRemoved(old, UndoAllFlags);
            DeselectSegment(old);
            DeselectElement(old);
        }
        run->SetSectionSegment(i, replacement);
        run->RebuildSegmentList();
        record.AddObjectAdded(replacement, UndoAllFlags);
        SelectSegment(replacement);
        if (old != nullptr) {
            // Runs after the replacement is on the run and in the record. If a whole run was taken
            // there is no old segment, and the replacement keeps its own data.
            replacement->Assign(*old);
            replacement->AssignGiven(old);
        }
        // A pipe is finished here: it may keep inner sections and may join a tee, so the steps
        // below are for details only. The return leaves just the edit body; the refresh after the
        // step still runs.
        if (auto* pipe = dynamic_cast<TPipe*>(replacement)) {
            if (const TPipe* nearest = NearestPipeAround(*run, i, j))
                pipe->AssignPipeAttrib(nearest);
            return;
        }
        // A detail cannot join a tee.
        const std::int32_t last = run->GetSectionCount() - 1;
        // Pairs each end index of the run with its node number. In a run of six sections a detail
        // from 2 to 5 touches only the pair with index 5, so only the end node loses its tee. A
        // detail from 0 to 5 is checked at both.
        const std::int32_t ends[2][2] = {{0, run->GetStartNode()}, {last, run->GetEndNode()}};
        for (const auto& end : ends) {
            if ((end[0] == 0 ? i : j) != end[0])
                continue;
            TNode* node = FindNode(end[1]);
            if (TTroinik* tee = FirstTeeOf(node)) {
                node->Elements.Remove(tee);
                DeselectElement(tee);
                record.AddObjectRemoved(tee, UndoAllFlags);
            }
        }
        if (auto* reducer = dynamic_cast<TReducer*>(replacement)) {
            // The comparison with the replacement matters when the search leads back to the detail
            // itself, as it would otherwise copy its own sizes. A missing section leaves the
            // values for the zero check below.
            const TSection* before = run->GetSection(run->FindVertexBefore(i));
            if (before != nullptr && before->Segment != nullptr && before->Segment != replacement) {
                // Sizes are taken from the end that faces the new reducer: Dh2 of a reducer before
                // it, Dh1 of one after it. Between a reducer from 219 to 159 and a pipe of 108 the
                // new one goes from 159 to 108.
                if (const auto* r = dynamic_cast<const TReducer*>(before->Segment)) {
                    reducer->Dh1 = r->Dh2;
                    reducer->S1 = r->S2;
                } else if (const auto* p = dynamic_cast<const TPipe*>(before->Segment)) {
                    reducer->Dh1 = p->Dh;
                    reducer->S1 = p->S;
                }
            }
            const TSection* after = run->GetSection(j);
            if (after != nullptr && after->Segment != nullptr) {
                if (const auto* r = dynamic_cast<const TReducer*>(after->Segment)) {
                    reducer->Dh2 = r->Dh1;
                    reducer->S2 = r->S1;
                } else if (const auto* p = dynamic_cast<const TPipe*>(after->Segment)) {
                    reducer->Dh2 = p->Dh;
                    reducer->S2 = p->S;
                }
            }
            // Zero stands for a size not known, and such an end takes the value of the other one:
            // Dh1 = 159 with Dh2 = 0 becomes 159 at both. Diameter and wall thickness are filled
            // separately. If both ends are zero they stay zero.
            if (reducer->Dh2 == 0.0f)
                reducer->Dh2 = reducer->Dh1;
            else if (reducer->Dh1 == 0.0f)
                reducer->Dh1 = reducer->Dh2;
            if (reducer->S2 == 0.0f)
                reducer->S2 = reducer->S1;
            else if (reducer->S1 == 0.0f)
                reducer->S1 = reducer->S2;
        }
        if (dynamic_cast<TReducer*>(replacement) != nullptr || dynamic_cast<TCompense*>(replacement) != nullptr) {
            // Runs from the far end down, so a removal does not shift the indices still to come:
            // for a detail from 2 to 5 section 4 goes first, then 3. The ends i and j stay. Each
            // section is deselected before it leaves the run.
            for (std::int32_t k = j - 1; k > i; --k) {
                DeselectSection(run->GetSection(k));
                record.AddObjectRemoved(run->RemoveSection(k), UndoAllFlags);
                warned = true;
            }
            run->UpdateGeometry();
        }
    });
    if (!done)
        return false;
    // The message and the new selection wait until the step is complete. Mode 4 replaces the whole
    // selection with the new detail, at its start section.
    if (warned) {
        GetShellServices().ShowTrayBalloon(DetailSectionsRemovedText, nullptr, BalloonWarning);
        SelectAt(replacement, i, 4);
    }
    FinishSegmentEdit();
    return true;
}

// Does nothing at a node without a tee. A tee of the detail form is first left to RemoveTee, which
// also deals with the geometry of the junction; any other form is only an element on the node and
// is taken off it directly.
void TPipelineDoc::RemoveTeeOfNode(std::int32_t number, TUndoRecord& record)
{
    TTroinik* tee = FirstTeeOf(FindNode(number));
    if (tee == nullptr)
        return;
    DeselectElement(tee);
    if (tee->Form == TeeFormDetail) {
        RemoveTee(number, &record);
        // At a junction whose stubs cannot be told apart the tee stays on.
        if (FirstTeeOf(FindNode(number)) != tee)
            return;
    }
    FindNode(number)->Elements.Remove(tee);
    record.AddObjectRemoved(tee, UndoAllFlags);
}

bool TPipelineDoc::CanDeleteDetail() const
{
    TSuperElement* run = GetCurrentRun();
    TSegment* segment = GetCurrentSegment();
    if (run == nullptr || segment == nullptr || SelectedSegments.GetCount() != 1)
        return false;
    // The only segment of a run cannot be deleted, as nothing would be left to take its place or
    // size from. An elbow is the exception, because deleting it leaves two straight pipes.
    return run->GetSegments().size() > 1 || dynamic_cast<TElbow*>(segment) != nullptr;
}

// Deletes one of two things. If the segment touches a tee at an end of the run, only the tee goes
// and the segment stays; a second call can then delete the detail. Otherwise the detail gives way
// to a pipe, or to two pipes in the case of an elbow.
void TPipelineDoc::DeleteDetail()
{
    TSuperElement* run = GetCurrentRun();
    TSegment* current = GetCurrentSegment();
    if (run == nullptr || current == nullptr)
        return;
    const std::int32_t i = current->GetStartIndex();
    const std::int32_t j = current->GetEndIndex();
    TNode* node = nullptr;
    // The start node is asked first, so for a segment that spans the whole run with a tee at both
    // ends the first call removes the one at the start.
    if (i == 0 && FirstTeeOf(FindNode(run->GetStartNode())) != nullptr)
        node = FindNode(run->GetStartNode());
    else if (j == run->GetSectionCount() - 1 && FirstTeeOf(FindNode(run->GetEndNode())) != nullptr)
        node = FindNode(run->GetEndNode());
    const char* caption = node != nullptr ? "Удаление тройника" : "Удаление детали";
    if (!RunEditStep(caption, ResultAll, [&](TUndoRecord& record) {
            ClearSelection();
            if (node != nullptr) {
                RemoveTeeOfNode(node->GetNumber(), record);
                return;
            }
            // The place becomes pipe again, sized as the nearest pipe.
            const TPipe* nearest = NearestPipeAround(*run, i, j);
            TPipe size;
            if (nearest != nullptr)
                size.AssignPipeAttrib(nearest);
            // What stands at the detail's own ends (a flange joint, a support
            // fitted to it) goes with it. A node's elements belong to every
            // run meeting there and stay.
            for (const std::int32_t end : {i, j}) {
                TSection* section = run->GetSection(end);
                if (section == nullptr || section->IsAtNode())
                    continue;
                // Takes the first element until the list is empty instead of iterating, because
                // Remove changes the very list that would be walked. Each element goes to the
                // record, so Undo can put it back.
                while (!section->Elements.IsEmpty()) {
                    TElement* element = section->Elements.First();
                    section->Elements.Remove(element);
                    DeselectElement(element);
                    record.AddObjectRemoved(element, UndoAllFlags);
                }
            }
            // A valve's middle point goes with it, unless something stands there.
            if (auto* valve = dynamic_cast<TArmature*>(current))
                valve->RemoveMiddlePoint(&record);
            // An elbow's first arm lives in its middle section, which goes
            // with it: keep the arm as a vertex of its own at the corner.
            const auto* elbow = dynamic_cast<const TElbow*>(current);
            // Copied by value before the elbow is taken off the run, because the corner needs it
            // only after the replacement.
            const CVector3D firstArm = elbow != nullptr ? elbow->MiddleSection.Increment : CVector3D();
            // Taken off the run but kept by the record, so detail is still valid as the source of
            // both Assign calls below.
            TSegment* detail = run->TakeSegment(i);
            record.AddObjectRemoved(detail, UndoAllFlags);
            auto* pipe = new TPipe();
            run->SetSectionSegment(i, pipe);
            run->RebuildSegmentList();
            record.AddObjectAdded(pipe, UndoAllFlags);
            pipe->AssignPipeAttrib(&size);
            pipe->Assign(*detail);
            if (elbow != nullptr) {
                // Both arms become straight pipes meeting at the corner.
                TSection* corner = run->InsertSection(j);
                record.AddObjectAdded(corner, UndoAllFlags);
                // Snapshot the empty increment, so that Undo takes the
                // section out without moving what follows.
                record.AddSnapshot(&corner->Increment, sizeof corner->Increment, UndoAllFlags);
                corner->Increment = firstArm;
                auto* leg = new TPipe();
                run->SetSectionSegment(j, leg);
                // A second rebuild, since the one above was made before the corner and the leg
                // existed. The geometry is computed only once, after both pipes are in place.
                run->RebuildSegmentList();
                record.AddObjectAdded(leg, UndoAllFlags);
                leg->AssignPipeAttrib(&size);
                leg->Assign(*detail);
            }
            run->UpdateGeometry();
        }))
        return;
    ProcessRunsWithListing();
    GetShellServices().UpdateSegmentBox();
    FinishSegmentEdit();
}
