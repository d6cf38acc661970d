// The pipeline window's commands on modes, the selection, visibility and
// the editing tools: execute and update pairs of the view.
#include "ActionBinding.h"
#include "Document.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "PipelineWindowDialogs.h"
#include "Razbivka.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
// Shared by the delete command and its update, so the button is enabled for the same kind that
// gets deleted.
constexpr int MarkerKind = 201;
constexpr int ModeMeasure = 5;

// Every tool that a second choice leaves, to the mode given.
void ToggleMode(TPipelineView& view, int mode, int back)
{
    // Leaving goes to the fixed mode given, not to the one before: with mode 7 and back 1, a call
    // in mode 0 enters 7, and the next call ends in 1.
    view.SetEditMode(view.GetEditMode() == mode ? back : mode);
}

// The selection lists of the view's document; empty without one.
struct TSelectionCounts {
    std::int32_t Runs = 0, Elements = 0, Segments = 0, Sections = 0;
    // The counts are list lengths and not negative, so a positive sum means at least one list has
    // an entry.
    bool Any() const { return Runs + Elements + Segments + Sections > 0; }
};
// A null document gives zeros, which lets the update operations pass PipelineDocument() straight
// in and come out disabled.
TSelectionCounts CountsOf(const TPipelineDoc* document)
{
    TSelectionCounts counts;
    if (document != nullptr) {
        counts.Runs = document->GetSelectedRuns().GetCount();
        counts.Elements = document->GetSelectedElements().GetCount();
        counts.Segments = document->GetSelectedSegments().GetCount();
        counts.Sections = document->GetSelectedSections().GetCount();
    }
    return counts;
}
}  // namespace

bool TPipelineView::RunsExist() const
{
    const TPipeline* pipeline = GetPipeline();
    return pipeline != nullptr && !pipeline->GetRuns().IsEmpty();
}

// Vertices that start an elbow or lie in its middle are excluded. The coordinate dialog and the
// move, insert and automatic elbow commands all depend on this answer.
bool TPipelineView::IsVertexSectionChosen() const
{
    const TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return false;
    const TSection* section = document->GetCurrentSection();
    return section != nullptr && section->IsVertex() && !section->StartsElbow() && !section->IsElbowMiddle();
}

// --- modes ---

void TPipelineView::GetSizeExecute() { ToggleMode(*this, ModeMeasure, 0); }
void TPipelineView::GetSizeUpdate(TActionBinding& b)
{
    b.SetEnabled(RunsExist());
    b.SetCheckedFlag(EditMode == ModeMeasure);
}

// The dialog opens on the current quantity, and cancelling it leaves the view as it was.
void TPipelineView::ParametrViewExecute()
{
    TShowTypeDlgData dialog;
    dialog.Quantity = FQuantity;
    if (!GetPipelineWindowDialogs().ExecuteShowTypeDlg(dialog))
        return;
    const int id = dialog.Quantity;
    // The mass programs write beside the project, which needs a name first.
    if (id >= 1602 && id <= 1604) {
        TPipelineDoc* document = PipelineDocument();
        // Declining to save gives up the new quantity as well. Without a document the test is
        // passed over and the quantity is set.
        if (document != nullptr && document->GetName().empty() &&
            !document->SaveAs("Проект КЕСТРУН (*.kep)|*.kep"))
            return;
    }
    SetDisplayQuantity(id, true);
}
void TPipelineView::ParametrViewUpdate(TActionBinding& b) { b.SetEnabled(EditMode != ModeMeasure); }

void TPipelineView::SelectSegmentExecute()
{
    ToggleMode(*this, 1, 0);
    GetShellServices().PlaceElementSheet();
    Redraw();
}
void TPipelineView::SelectSegmentUpdate(TActionBinding& b)
{
    b.SetEnabled(RunsExist());
    // The check mark is written only while the command is enabled, so a disabled one keeps its
    // last state. Mouse modes 5 and 6 are the single and group variants set by SelectGroupExecute.
    if (b.GetEnabled())
        b.SetCheckedFlag(EditMode == 1 && (GetMouseMode() == 5 || GetMouseMode() == 6));
}

void TPipelineView::SelectSEExecute()
{
    ToggleMode(*this, 2, 0);
    GetShellServices().PlaceElementSheet();
    Redraw();
}
void TPipelineView::SelectSEUpdate(TActionBinding& b)
{
    b.SetEnabled(RunsExist());
    b.SetCheckedFlag(EditMode == 2 && (GetMouseMode() == 5 || GetMouseMode() == 6));
}

void TPipelineView::SelectSectionExecute()
{
    TShellServices& shell = GetShellServices();
    if (EditMode == 6) {
        SetEditMode(0);
    } else {
        SetEditMode(6);
        shell.PlaceElementSheet();
    }
    shell.PlaceElementSheet();
    Redraw();
}
void TPipelineView::SelectSectionUpdate(TActionBinding& b)
{
    b.SetEnabled(RunsExist());
    b.SetCheckedFlag(EditMode == 6);
}

// Leaving the mode returns at once and keeps the selection; entering it drops the selection, then
// tells the views and the input panel so they stop showing it.
void TPipelineView::EditElementExecute()
{
    if (EditMode == 4) {
        SetEditMode(0);
        return;
    }
    SetEditMode(4);
    TShellServices& shell = GetShellServices();
    if (TPipelineDoc* document = PipelineDocument())
        document->ClearSelection();
    if (TDocument* noticed = NoticedDocument())
        noticed->UpdateAllViews(HintSelectionClicked, 0);
    shell.UpdateInputPanel();
    shell.PlaceElementSheet();
}
void TPipelineView::EditElementUpdate(TActionBinding& b)
{
    b.SetEnabled(RunsExist());
    b.SetCheckedFlag(EditMode == 4);
}

// The flag and the mouse mode change together; SelectGroupUpdate shows the flag, so setting one
// alone would make the button disagree with the mouse.
void TPipelineView::SelectGroupExecute()
{
    GroupSelection = !GroupSelection;
    SetMouseMode(GroupSelection ? 6 : 5);
}
void TPipelineView::SelectGroupUpdate(TActionBinding& b)
{
    if (!RunsExist()) {
        b.SetEnabled(false);
        return;
    }
    // Grouping has no use in mode 0 or while measuring, so the command is disabled there although
    // the flag is kept.
    b.SetEnabled(EditMode != 0 && EditMode != ModeMeasure);
    b.SetCheckedFlag(GroupSelection);
}

// --- selection ---

void TPipelineView::SelectAllExecute()
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    // The edit mode decides what is selected: sections in mode 6, the general selection in mode 4,
    // segments in the rest. SelInvertExecute splits the modes the same way, and the two should
    // stay in step.
    if (EditMode == 6)
        document->SelectAllSections();
    else if (EditMode == 4)
        document->SelectAll(1);
    else
        document->SelectAllSegments(1);
}
void TPipelineView::SelectAllUpdate(TActionBinding& b) { b.SetEnabled(RunsExist()); }

void TPipelineView::SelInvertExecute()
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    if (EditMode == 6)
        document->InvertSectionSelection();
    else if (EditMode == 4)
        document->InvertSelection(1);
    else
        document->InvertSegmentSelection(1);
}
// An empty selection disables the command, so inversion is not offered as another way to select
// everything. Outside mode 6 the segment count decides.
void TPipelineView::SelInvertUpdate(TActionBinding& b)
{
    const TSelectionCounts counts = CountsOf(PipelineDocument());
    b.SetEnabled(EditMode == 6 ? counts.Sections > 0 : counts.Segments > 0);
}

// Besides emptying the selection this abandons a tool in progress: modes 10, 12 and 13 fall back
// to the previous mode, and copying properties, mode 3, falls back to mode 4.
void TPipelineView::ClearSelectionExecute()
{
    if (TPipelineDoc* document = PipelineDocument())
        document->ClearSelection();
    if (EditMode == 10 || EditMode == 12 || EditMode == 13)
        SetEditMode(PrevEditMode);
    ToolPoints.clear();
    // The mode is read again after the step above, so a fallback that lands in mode 3 also ends in
    // mode 4.
    if (EditMode == 3)
        SetEditMode(4);
    GetShellServices().UpdateInputPanel();
    if (TDocument* noticed = NoticedDocument())
        noticed->UpdateAllViews(HintSelectionClicked, 0);
}
void TPipelineView::ClearSelectionUpdate(TActionBinding& b)
{
    b.SetEnabled(EditMode != ModeMeasure && CountsOf(PipelineDocument()).Any());
}

void TPipelineView::FragmentExecute()
{
    TPipelineWindowDialogs& dialogs = GetPipelineWindowDialogs();
    // The window is created on first use and kept; later calls only switch the toolbar.
    if (FragmentWindow == nullptr)
        FragmentWindow = dialogs.CreateFragmentWnd();
    dialogs.SetFragmentToolbarVisible(!dialogs.IsFragmentToolbarVisible());
}
void TPipelineView::FragmentUpdate(TActionBinding& b)
{
    b.SetEnabled(RunsExist());
    b.SetCheckedFlag(GetPipelineWindowDialogs().IsFragmentToolbarVisible());
}

// --- visibility ---

void TPipelineView::ShowAllElementExecute()
{
    // The views and boxes are told, as for hiding.
    if (TPipelineDoc* document = PipelineDocument())
        document->ShowAll();
}
void TPipelineView::ShowAllElementUpdate(TActionBinding& b) { b.SetEnabled(RunsExist()); }

// Visibility is inverted before the selection is cleared, because what was selected may just have
// been hidden. The scenes are rebuilt before the views are told, and the panel and navigation
// boxes follow.
void TPipelineView::InvertFragmentExecute()
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    document->InvertVisibility();
    document->ClearSelection();
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    document->UpdateAllViews(HintModelReplaced, 0);
    shell.UpdateInputPanel();
    shell.UpdateNavigationBoxes();
}
void TPipelineView::InvertFragmentUpdate(TActionBinding& b) { b.SetEnabled(RunsExist()); }

void TPipelineView::HideSelectElementExecute()
{
    if (TPipelineDoc* document = PipelineDocument())
        document->HideSelected();
}
void TPipelineView::HideSelectElementUpdate(TActionBinding& b)
{
    b.SetEnabled(CountsOf(PipelineDocument()).Segments > 0);
}

void TPipelineView::ShowSelectElementExecute()
{
    if (TPipelineDoc* document = PipelineDocument())
        document->ShowOnlySelected();
}
void TPipelineView::ShowSelectElementUpdate(TActionBinding& b)
{
    b.SetEnabled(CountsOf(PipelineDocument()).Segments > 0);
}

// Starts from the current run's start node and hands the work to SelectConnectedRuns. The update
// asks for exactly one selected run, but the current run is still tested here because it is a
// separate value.
void TPipelineView::SelectKernExecute()
{
    const TPipelineDoc* document = PipelineDocument();
    if (document == nullptr || document->GetCurrentRun() == nullptr)
        return;
    SelectConnectedRuns(document->GetCurrentRun()->GetStartNode());
}
void TPipelineView::SelectKernUpdate(TActionBinding& b) { b.SetEnabled(CountsOf(PipelineDocument()).Runs == 1); }

void TPipelineView::ShowAdjElementExecute()
{
    if (TPipelineDoc* document = PipelineDocument())
        document->ShowNeighbours();
}
void TPipelineView::ShowAdjElementUpdate(TActionBinding& b)
{
    b.SetEnabled(CountsOf(PipelineDocument()).Segments > 0);
}

// --- editing tools ---

void TPipelineView::CopyPropertyExecute() { ToggleMode(*this, 3, 4); }
// Offered only while no result kind is chosen. Mode 4 needs a suitable source to copy from, and
// mode 3, with the tool already running, needs a selected element.
void TPipelineView::CopyPropertyUpdate(TActionBinding& b)
{
    const TPipelineDoc* document = PipelineDocument();
    const TSelectionCounts counts = CountsOf(document);
    bool enabled = false;
    if (FResultChoice.Kind == 0 && document != nullptr) {
        if (EditMode == 4) {
            // Exactly one item in both lists together: one segment or one element, but not one of
            // each, which adds up to 2 and has to pass the tee rule below.
            const bool single = counts.Segments + counts.Elements == 1;
            // The count is tested before First() is called, so the list is known to have an entry.
            const bool teeAndSegment = counts.Elements == 1 && counts.Segments == 1 &&
                                       dynamic_cast<const TTroinik*>(document->GetSelectedElements().First()) != nullptr;
            enabled = single || teeAndSegment;
        } else if (EditMode == 3) {
            enabled = counts.Elements > 0;
        }
    }
    b.SetEnabled(enabled);
    // A disabled command is shown unchecked even in mode 3.
    b.SetCheckedFlag(enabled && EditMode == 3);
}

void TPipelineView::DelMarkerExecute()
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    document->DeleteElementsOfKind(MarkerKind);
    // Only modes 4 and 6 place the element sheet again after the deletion.
    if (EditMode == 4 || EditMode == 6)
        GetShellServices().PlaceElementSheet();
}
void TPipelineView::DelMarkerUpdate(TActionBinding& b)
{
    if (EditMode == ModeMeasure) {
        b.SetEnabled(false);
        return;
    }
    const TPipelineDoc* document = PipelineDocument();
    b.SetEnabled(document != nullptr && document->HasElementOfKindAtSelection(MarkerKind));
}

// Runs in stages: ask for the point, try the move without recording it, do it inside an undo step,
// then restore the selection and refresh. Each return before the undo step leaves the model
// unchanged.
void TPipelineView::SetSectionCoordExecute()
{
    TPipelineDoc* document = PipelineDocument();
    // The conditions of the update are checked again, since the section pointer is dereferenced
    // right below.
    if (document == nullptr || document->GetSelectedSections().IsEmpty() || !IsVertexSectionChosen())
        return;
    TSection* section = document->GetCurrentSection();
    TCoordDlgData dialog;
    dialog.Pipeline = document;
    dialog.SectionMode = true;
    dialog.Caption = "Координаты сечения в ГСК";
    dialog.GroupCaption = "Значения координат";
    dialog.EditX = section->Coordinates.x;
    dialog.EditY = section->Coordinates.y;
    dialog.EditZ = section->Coordinates.z;
    if (!GetPipelineWindowDialogs().ExecuteCoordDlg(dialog))
        return;
    const CVector3D point(dialog.EditX, dialog.EditY, dialog.EditZ);
    // The segment and the section's index are noted before the move, as they are needed to select
    // the same place again afterwards.
    TSegment* segment = document->GetCurrentSegment();
    const std::int32_t index = section->GetIndex();
    // An unchanged point ends here, before an undo step is made or the user is asked about
    // results. The comparison happens after the dialog, so confirming the old values has no
    // effect.
    if (point == section->Coordinates)
        return;
    // A move that the runs cannot follow is told, and leaves neither the
    // model nor the undo list touched.
    if (!document->MoveSection(section, point, nullptr, false)) {
        GetShellServices().ShowTrayBalloon("Не удалось переместить сечение", nullptr, BalloonWarning);
        return;
    }
    // A moved section leaves the loaded results behind: the user is asked
    // first, and the move marks the project modified.
    if (!document->RunEditStep("Изменение координат сечения", ResultAll,
                               [&](TUndoRecord& record) { document->MoveSection(section, point, &record); }))
        return;
    // Reached only when the edit step went through; a refused step has returned above and does not
    // mark the project.
    document->SetModified(true);
    TShellServices& shell = GetShellServices();
    shell.UpdateSegmentBox();
    // The selection can be restored only if a segment was current before the move.
    if (segment != nullptr)
        document->SelectAt(segment, index, 4);
    shell.UpdateDocumentScenes();
    document->UpdateAllViews(HintModelReplaced, 0);
}
// Exactly one section must be selected, because the dialog edits a single point.
void TPipelineView::SetSectionCoordUpdate(TActionBinding& b)
{
    b.SetEnabled(EditMode != ModeMeasure && CountsOf(PipelineDocument()).Sections == 1 && IsVertexSectionChosen());
}

void TPipelineView::MoveSecByUzelExecute() { ToggleMode(*this, 7, 1); }
// The tool acts on the chosen vertex, so it is disabled without one. Choosing it again goes to
// segment selection, mode 1, not to mode 0.
void TPipelineView::MoveSecByUzelUpdate(TActionBinding& b)
{
    b.SetEnabled(IsVertexSectionChosen());
    b.SetCheckedFlag(EditMode == 7);
}

void TPipelineView::InsSegByUzelExecute() { ToggleMode(*this, 8, 1); }
void TPipelineView::InsSegByUzelUpdate(TActionBinding& b)
{
    b.SetEnabled(IsVertexSectionChosen());
    b.SetCheckedFlag(EditMode == 8);
}

void TPipelineView::AutoElbExecute() { FAutoElb = !FAutoElb; }
// This is a plain switch, not an edit mode, so it can stay on while the moving or inserting tool
// is active.
void TPipelineView::AutoElbUpdate(TActionBinding& b)
{
    b.SetEnabled(IsVertexSectionChosen());
    b.SetCheckedFlag(FAutoElb);
}

void TPipelineView::SetUrovenExecute() { ToggleMode(*this, 9, 1); }
// The command needs a second grid to work with: the current grid must be visible, and so must
// another that differs from it in a useful way.
void TPipelineView::SetUrovenUpdate(TActionBinding& b)
{
    const TPipeline* pipeline = GetPipeline();
    const TRazbivka* current = pipeline != nullptr ? pipeline->GetGrid(pipeline->CurrentGrid) : nullptr;
    // Another visible grid counts if it has level marks or a different base height. With the
    // current grid at 0, an unmarked grid at 0 does not count, while an unmarked one at 3 does.
    bool other = false;
    if (current != nullptr && current->IsVisible()) {
        // Another shown grid with levels of its own, or at another base level.
        for (const TRazbivka* grid : pipeline->Razbivki)
            if (grid != nullptr && grid != current && grid->IsVisible() &&
                (grid->Levels.GetMarkCount() > 0 || grid->LevelOrigin.z != current->LevelOrigin.z))
                other = true;
    }
    // Without a visible current grid the loop is skipped and the command stays disabled.
    b.SetEnabled(other);
    b.SetCheckedFlag(EditMode == 9);
}
