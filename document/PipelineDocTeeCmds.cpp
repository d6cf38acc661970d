// Tee, vessel and cap commands: node fittings put at the node of the selected
// run end, or at every selected node that takes a tee detail, and taken off
// again. A node carries at most one of tee, vessel and cap.
#include <vector>

#include "ActionBinding.h"
#include "Cap.h"
#include "DocumentDialogs.h"
#include "Node.h"
#include "OpenGLView.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuitableFittingLines.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vessel.h"

namespace {
// Null stands for both no active view and an active view of another kind, since dynamic_cast of a
// null pointer is null as well. Callers test the result before asking for the edit mode.
const TPipelineViewPort* ActivePipelineView()
{
    const TViewObject* view = GetShellServices().GetActiveProjectView();
    return dynamic_cast<const TPipelineViewPort*>(view);
}
} // namespace

// Only section 0 stands for the start. A middle section, the last one and no current section at
// all lead to the end node. For a run from node 10 to node 20, section 0 gives 10, while section 3
// or no section gives 20. Without a current run the result is 0.
std::int32_t TPipelineDoc::GetNodeOfSelectedRunEnd() const
{
    const TSuperElement* run = GetCurrentRun();
    if (run == nullptr)
        return 0;
    const TSection* section = GetCurrentSection();
    return section != nullptr && section->GetIndex() == 0 ? run->GetStartNode() : run->GetEndNode();
}

// Takes what a node's Take method has just handed out. Null is accepted, so callers can pass the
// result straight on without asking whether the node had such a fitting.
void TPipelineDoc::TakeOffNode(TElement* fitting, TUndoRecord& record)
{
    if (fitting == nullptr)
        return;
    // Deselected before the record takes the object over, so the selection keeps no pointer to an
    // element that has left the model.
    DeselectElement(fitting);
    record.AddObjectRemoved(fitting, UndoAllFlags);
}

TNode* TPipelineDoc::GetOrCreateNode(std::int32_t number, TUndoRecord& record)
{
    // A node that was there already is returned without an entry. Recorded as added, it would be
    // taken out of the model by Undo although this step did not make it.
    if (TNode* node = FindNode(number))
        return node;
    // Recorded, so that Undo leaves no bare node behind.
    TNode* node = TPipeline::GetOrCreateNode(number);
    record.AddObjectAdded(node, UndoAllFlags);
    return node;
}

bool TPipelineDoc::CanCarryTee(const TSection* section) const
{
    return section != nullptr && section->IsTeeJunction();
}

// Common tail of the tee, vessel and removal commands. They call it only after RunEditStep has
// returned true, so a refused or failed step neither sets the modified flag nor refreshes the
// views here.
void TPipelineDoc::FinishNodeFitting()
{
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

// A tee already at the node is kept with its sizes and only changes its form. Otherwise a new tee
// is made and sized from the pipes that meet there. Both ways run inside one RunEditStep, so a
// single Undo takes back the removed vessel or cap together with the tee.
void TPipelineDoc::SetTeeFormAtNode(std::int32_t form)
{
    // Read once before the step. The change below alters the selection, and every access to the
    // node has to use the same number.
    const std::int32_t n = GetNodeOfSelectedRunEnd();
    if (!RunEditStep(nullptr, ResultAll, [&](TUndoRecord& record) {
            TNode* node = FindNode(n);
            TTroinik* tee = nullptr;
            // Vessel and cap go before the tee is looked up, which keeps the node at one fitting.
            // A node that does not exist has nothing to take off and is made further down.
            if (node != nullptr) {
                TakeOffNode(node->TakeVessel(), record);
                TakeOffNode(node->TakeCap(), record);
                tee = static_cast<TTroinik*>(node->FindElementOfKind(4));
            }
            if (tee != nullptr) {
                // The snapshot has to come before Form is written below, because Undo needs the
                // old value. A new tee needs none for Form: its addition is recorded, and Undo
                // removes it whole.
                record.AddSnapshot(&tee->Form, sizeof tee->Form, UndoAllFlags);
            } else {
                node = GetOrCreateNode(n, record);
                tee = node->GetOrCreateTroinik();
                record.AddObjectAdded(tee, UndoAllFlags);
                SelectElement(tee);
                TPipe main;
                TPipe branch;
                // If no adjacent pipes are found, the new tee keeps the sizes it was created with.
                // A main pipe of 219 x 6 and a branch of 108 x 4 give Dmag 219, Smag 6, Dst 108
                // and Sst 4.
                if (FindTeeAdjacentPipes(n, &main, &branch, nullptr)) {
                    tee->Dmag = main.Dh;
                    tee->Smag = main.S;
                    tee->Dst = branch.Dh;
                    tee->Sst = branch.S;
                }
            }
            tee->Form = form;
            // Reached for old and new tees alike; as with Form, the old value is recorded before
            // it is overwritten.
            record.AddSnapshot(&tee->Type, sizeof tee->Type, UndoAllFlags);
            tee->Type = 1;
        }))
        return;
    FinishNodeFitting();
}

void TPipelineDoc::SetTeeAtNode()
{
    SetTeeFormAtNode(TeeFormTee);
}

void TPipelineDoc::SetBranchCutInAtNode()
{
    SetTeeFormAtNode(TeeFormInsert);
}

// Shared by the update handlers of the tee and the cut-in, which differ only in the form they
// pass. A disabled command is never shown checked, even when a tee of that form is present.
void TPipelineDoc::TeeFormUpdate(TActionBinding& binding, std::int32_t form) const
{
    const TSection* section = GetCurrentSection();
    const bool enabled = IsEditingAllowed() && CanPlaceTeeAtCurrentSection();
    binding.SetEnabled(enabled);
    // FindTee is asked only when there is a current section. Without one tee stays null and the
    // check mark is off.
    const auto* tee = section != nullptr ? static_cast<const TTroinik*>(section->FindTee()) : nullptr;
    binding.SetChecked(enabled && tee != nullptr && tee->Form == form);
}

void TPipelineDoc::SetTeeAtNodeUpdate(TActionBinding& binding)
{
    TeeFormUpdate(binding, TeeFormTee);
}

void TPipelineDoc::SetBranchCutInAtNodeUpdate(TActionBinding& binding)
{
    TeeFormUpdate(binding, TeeFormInsert);
}

void TPipelineDoc::SetVesselAtNode()
{
    const std::int32_t n = GetNodeOfSelectedRunEnd();
    if (!RunEditStep(nullptr, ResultAll, [&](TUndoRecord& record) {
            // Tee and cap make way first, so that the vessel becomes the node's only fitting. The
            // block is skipped when the node does not exist yet; GetOrCreateNode then makes and
            // records it.
            if (TNode* node = FindNode(n)) {
                TakeOffNode(node->TakeTroinik(), record);
                TakeOffNode(node->TakeCap(), record);
            }
            TVessel* vessel = GetOrCreateNode(n, record)->GetOrCreateVessel();
            record.AddObjectAdded(vessel, UndoAllFlags);
            SelectElement(vessel);
        }))
        return;
    FinishNodeFitting();
}

void TPipelineDoc::SetVesselAtNodeUpdate(TActionBinding& binding)
{
    const TSection* section = GetCurrentSection();
    const bool enabled = IsEditingAllowed() && CanPlaceTeeAtCurrentSection();
    binding.SetEnabled(enabled);
    // The order of the && matters: section is dereferenced only when enabled is true. This relies
    // on CanPlaceTeeAtCurrentSection being false when there is no current section.
    binding.SetChecked(enabled && section->FindVessel() != nullptr);
}

void TPipelineDoc::AddCapsCommand()
{
    // The section is tested first, so without one the results are left alone. A false from
    // DiscardResults ends the command before any cap is added.
    if (GetCurrentSection() != nullptr && DiscardResults(ResultAll, true))
        AddCaps();
}

void TPipelineDoc::AddCapsCommandUpdate(TActionBinding& binding)
{
    const TSection* section = GetCurrentSection();
    if (!IsEditingAllowed() || section == nullptr || !section->IsAtNode()) {
        binding.SetEnabled(false);
        return;
    }
    // A cap closes a free end, so exactly one run may end at the node. A count of 1 allows it,
    // while a node joining two runs counts 2 and disables the command. A tee or vessel also rules
    // it out, but a cap already present only sets the check mark.
    binding.SetEnabled(section->FindVessel() == nullptr && CountRunEnds(section->GetNodeNumber()) == 1 &&
                       section->FindTee() == nullptr);
    binding.SetChecked(section->FindCap() != nullptr);
}

// Takes off whichever fitting the node carries, then the node itself if nothing else hangs on it.
// All removals go into one record and come back with one Undo.
void TPipelineDoc::RemoveNodeFittings()
{
    const std::int32_t n = GetNodeOfSelectedRunEnd();
    if (!RunEditStep(nullptr, ResultAll, [&](TUndoRecord& record) {
            TNode* node = FindNode(n);
            // Leaves only the lambda, not the command. RunEditStep still returns true, so
            // FinishNodeFitting runs even when there was no node.
            if (node == nullptr)
                return;
            TakeOffNode(node->TakeTroinik(), record);
            node->ApplyTeeTemplate();
            TakeOffNode(node->TakeVessel(), record);
            TakeOffNode(node->TakeCap(), record);
            // Has to follow the three removals, since a fitting still attached would keep the node
            // alive. A node with other elements stays in the model. TakeNode must succeed before
            // the removal is recorded, so the record never takes over a node that was not taken
            // out.
            if (!node->HasAttachedElements() && TakeNode(node)) {
                DeselectElement(node);
                record.AddObjectRemoved(node, UndoAllFlags);
            }
        }))
        return;
    FinishNodeFitting();
}

void TPipelineDoc::RemoveNodeFittingsUpdate(TActionBinding& binding)
{
    const TSection* section = GetCurrentSection();
    binding.SetEnabled(IsEditingAllowed() && section != nullptr &&
                       (section->FindTee() != nullptr || section->FindVessel() != nullptr ||
                        section->FindCap() != nullptr));
}

// --- tee details ---

bool TPipelineDoc::BuildTeeTemplate(TTroinik& templ) const
{
    // Stays true until a section that can carry a tee has been met, so the return value tells
    // whether templ was filled at all. Empty selections and selections without such a section give
    // false.
    bool first = true;
    for (const TSection* section : SelectedSections) {
        if (!CanCarryTee(section))
            continue;
        const std::int32_t n = section->GetNodeNumber();
        // A temporary tee standing for one place. Its constructor wants a non-const document,
        // hence the cast in this const method.
        TTroinik place(const_cast<TPipelineDoc*>(this));
        // An existing tee supplies its own data; the adjacent pipes are consulted only where there
        // is none.
        if (const auto* tee = static_cast<const TTroinik*>(section->FindTee())) {
            place.Assign(*tee);
        } else {
            TPipe main;
            TPipe branch;
            FindTeeAdjacentPipes(n, &main, &branch, nullptr);
            place.Dmag = main.Dh;
            place.Smag = main.S;
            place.Dst = branch.Dh;
            place.Sst = branch.S;
        }
        // The first place is copied whole and each later one is compared with it. Three suitable
        // sections make one Assign and two MarkDifferences calls.
        if (first)
            templ.Assign(place);
        else
            templ.MarkDifferences(&place);
        first = false;
    }
    return !first;
}

// Builds one template for all selected places, lets the user pick a suitable tee or fill in the
// page, and only then hands it to PlaceTeeDetails. The model and its results stay untouched until
// both dialogs are done, so cancelling either costs nothing.
void TPipelineDoc::InsertTees()
{
    if (!AnySelectedSectionAtNode())
        return;
    TTroinik templ(this);
    if (!BuildTeeTemplate(templ))
        templ.SetUndefined();
    std::vector<TTroinik*> suitable;
    int chosen = 0;
    // The list is offered only for a defined template with at least one match. Otherwise chosen
    // stays 0, which leads straight to the page.
    if (!templ.IsUndefined() && CollectSuitableTees(templ, suitable) > 0) {
        std::vector<std::string> lines = {"Новый"};
        const char* unit = GetDisplayUnitName(DiameterUnits);
        // The six numbers must keep the order announced in the dialog title: main diameter, wall
        // and length, then the same three for the branch.
        for (const TTroinik* tee : suitable)
            lines.push_back(FormatLine("%G x %G x %G, %G x %G x %G %s", InDisplayUnits(tee->Dmag, DiameterUnits),
                                       InDisplayUnits(tee->Smag, DiameterUnits),
                                       InDisplayUnits(tee->Lmag, DiameterUnits),
                                       InDisplayUnits(tee->Dst, DiameterUnits),
                                       InDisplayUnits(tee->Sst, DiameterUnits),
                                       InDisplayUnits(tee->Lst, DiameterUnits), unit));
        // A negative result means the list was cancelled, while 0 asks for a new tee.
        chosen = GetDocumentDialogs().ExecuteListDialog("Подходящие тройники D x S x L, d x s x h", lines, 0);
        if (chosen < 0)
            return;
    }
    if (chosen > 0) {
        templ.Assign(*suitable[static_cast<std::size_t>(chosen - 1)]);
    } else {
        // The page shows what a detail needs: its lengths, its weight and
        // the choice from the catalogue.
        templ.Form = TeeFormDetail;
        TTemplatePageRequest page;
        page.Page = TTemplatePage::Troinik;
        // The page gets a pointer to the local templ, so anything it writes there is what gets
        // placed afterwards.
        page.Template = &templ;
        page.Dh1 = templ.Dmag;
        page.S1 = templ.Smag;
        page.Dh2 = templ.Dst;
        page.S2 = templ.Sst;
        if (!GetDocumentDialogs().ExecuteTemplatePage(page))
            return;
    }
    // Asked last, after the dialogs, so that results are not given up for a command the user then
    // cancels.
    if (!DiscardResults(ResultAll, true))
        return;
    // What goes in is a tee built as a detail.
    templ.Form = TeeFormDetail;
    PlaceTeeDetails(templ);
}

// Keeps its own record instead of using RunEditStep, because a place may fail without ending the
// command. All places share this record, so one Undo takes back the whole selection's tees.
void TPipelineDoc::PlaceTeeDetails(const TTroinik& templ)
{
    TShellServices& shell = GetShellServices();
    // Copied before anything is cleared, since the loop changes the selection itself while it is
    // still working through these sections.
    const std::vector<TSection*> sections(SelectedSections.begin(), SelectedSections.end());
    ClearSegmentSelection();
    ClearRunSelection();
    auto* record = new TUndoRecord(nullptr);
    for (TSection* section : sections) {
        if (!CanCarryTee(section))
            continue;
        const std::int32_t n = section->GetNodeNumber();
        // Looked up before the placement. The pointer also tells later whether the node existed or
        // was made by PlaceTee.
        TNode* node = FindNode(n);
        // The old fittings, a present tee included, have to be gone before PlaceTee puts the new
        // one in. Their removals stay recorded even if the placement then fails, so Undo can bring
        // them back.
        if (node != nullptr) {
            TakeOffNode(node->TakeVessel(), *record);
            TakeOffNode(node->TakeCap(), *record);
            TakeOffNode(node->TakeTroinik(), *record);
            node->ApplyTeeTemplate();
        }
        TTroinik* placed = PlaceTee(n, &templ, record);
        // The node the placement made is recorded too, so that Undo leaves
        // no bare node behind.
        if (placed != nullptr && node == nullptr)
            record->AddObjectAdded(FindNode(n), UndoAllFlags);
        if (placed == nullptr) {
            shell.ShowTrayBalloon(
                FormatLine("В узел %d не удалось вставить тройник с заданными длиной магистрали и высотой штуцера!", n)
                    .c_str(),
                nullptr, BalloonWarning);
            // Only this place is given up; the remaining sections still get their tees.
            continue;
        }
        shell.UpdateDocumentScenes();
        UpdateAllViews(HintModelReplaced, 0);
        shell.UpdateInputPanel();
        shell.SyncFragmentWindow(true);
        SetModified(1);
        SetStaleResults(ResultAll);
        SelectElement(placed);
        const TPipelineViewPort* view = ActivePipelineView();
        // In edit mode 1, or with no segment selected, one segment and its run are selected.
        // Otherwise all segments meeting at the tee are selected.
        if ((view != nullptr && view->GetEditMode() == 1) || SelectedSegments.IsEmpty()) {
            TSection* start = sections.front();
            // Walks back from the first selected section to the nearest one that holds a segment.
            // If segments sit at sections 0 and 4, starting at 6 ends at 4. If the walk runs out,
            // start is null and nothing is selected.
            while (start != nullptr && start->Segment == nullptr)
                start = start->StepBack(false);
            if (start != nullptr) {
                SelectSegment(start->Segment);
                SelectRun(start->GetRun());
            }
        } else {
            std::vector<TSuperElement*> runs;
            std::vector<TSegment*> segments;
            FindTeeRunsAtNode(n, &runs, &segments);
            for (TSegment* segment : segments) {
                SelectSegment(segment);
                if (TSuperElement* run = segment->GetRun())
                    SelectRun(run);
            }
        }
    }
    // Nothing was recorded, so no place took a tee. The record is not in the undo list yet and
    // must be freed here; the document is not marked as modified.
    if (record->IsEmpty()) {
        delete record;
        return;
    }
    AddUndoRecord(record);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(true);
    shell.UpdateNavigationBoxes();
    shell.UpdateInputPanel();
    SetModified(1);
    SetStaleResults(ResultAll);
}

void TPipelineDoc::InsertTeesUpdate(TActionBinding& binding)
{
    const TSection* section = GetCurrentSection();
    // A tee detail wants the main line's end piece to be a pipe.
    const bool enabled = IsEditingAllowed() && CanInsertTeeAtCurrentSection();
    binding.SetEnabled(enabled);
    // Only a tee in the detail form checks this command; the other two forms have their own
    // handlers through TeeFormUpdate.
    const auto* tee = section != nullptr ? static_cast<const TTroinik*>(section->FindTee()) : nullptr;
    binding.SetChecked(enabled && tee != nullptr && tee->Form == TeeFormDetail);
}

// --- the tee as a matrix superelement, the branch's end piece ---

bool TPipelineDoc::IsCurrentRunEndSection() const
{
    const TSuperElement* run = GetCurrentRun();
    const TSection* section = GetCurrentSection();
    // With a last index of 4, sections 0 and 4 pass and 1 to 3 do not. This check matters before
    // GetNodeOfSelectedRunEnd, which would map a middle section to the end node.
    return run != nullptr && section != nullptr && section->GetRun() == run &&
           (section->GetIndex() == 0 || section->GetIndex() == run->GetLastIndex());
}

void TPipelineDoc::InsertTeeSuperelement()
{
    if (!IsCurrentRunEndSection())
        return;
    const std::int32_t n = GetNodeOfSelectedRunEnd();
    // No outputs are wanted, only the result; anything but zero ends the command quietly.
    if (FindTeeRunsAtNode(n, nullptr, nullptr) != 0)
        return;
    TTroinik templ(this);
    TPipe main;
    TPipe branch;
    FindTeeAdjacentPipes(n, &main, &branch, nullptr);
    templ.Dmag = main.Dh;
    templ.Smag = main.S;
    templ.Dst = branch.Dh;
    templ.Sst = branch.S;
    TTemplatePageRequest page;
    page.Page = TTemplatePage::Troinik;
    page.Template = &templ;
    page.Dh1 = main.Dh;
    page.S1 = main.S;
    page.Dh2 = branch.Dh;
    page.S2 = branch.S;
    // The page is evaluated first, so cancelling it leaves the results alone. If either answer is
    // no, nothing has been created that would need freeing.
    if (!GetDocumentDialogs().ExecuteTemplatePage(page) || !DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord(nullptr);
    // On failure the record still belongs to this method and is deleted here. On success
    // AddUndoRecord takes it over below.
    if (ReplaceTeeByMSE(n, record) == nullptr) {
        delete record;
        GetShellServices().ShowAppMessage("Невозможно вставить тройник с заданными параметрами!", nullptr,
                                          MB_OK | MB_ICONWARNING);
        return;
    }
    // Cleared before the scenes are rebuilt, as the selection may still refer to what was just
    // replaced.
    ClearSelection();
    AddUndoRecord(record);
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.UpdateInputPanel();
    SetModified(1);
    SetStaleResults(ResultAll);
}

void TPipelineDoc::InsertTeeSuperelementUpdate(TActionBinding& binding)
{
    // The command stays hidden in every state; the enabled state is worked out all the same.
    binding.SetVisible(false);
    binding.SetEnabled(IsEditingAllowed() && CanPlaceTeeAtCurrentSection());
}

void TPipelineDoc::ShiftBranchAtNode()
{
    if (!DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord(nullptr);
    // The 1.0f has to match the value in ShiftBranchAtNodeUpdate, otherwise the enabled state
    // would answer for a different shift. On failure the record is dropped and the document is not
    // marked as modified.
    if (!InsertBranchRigid(GetNodeOfSelectedRunEnd(), 1.0f, record)) {
        delete record;
        return;
    }
    // The stale results stay as they are.
    SetModified(1);
    AddUndoRecord(record);
    ClearSelection();
    GetShellServices().UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::ShiftBranchAtNodeUpdate(TActionBinding& binding)
{
    // The end section test stands before the search, so the node asked about really is the one at
    // the selected end.
    binding.SetEnabled(IsEditingAllowed() && IsCurrentRunEndSection() &&
                       FindBranchRun(GetNodeOfSelectedRunEnd(), 1.0f, nullptr) != nullptr);
}
