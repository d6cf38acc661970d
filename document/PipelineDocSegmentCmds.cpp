// The commands on points and segments of runs: offsets, deleting and moving
// a section, removing intermediate points, dividing a segment, detail length,
// sector elbows, scaling, and the run, pipe, detail and support structure
// commands over the operations of the editing Parts.
#include "ActionBinding.h"
#include "CommandDialogs.h"
#include "DocumentDialogs.h"
#include "Elbow.h"
#include "Pipe.h"
#include "OpenGLView.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
enum : int { ValveCode = 104 };
} // namespace

// The dialog gets the current segment and section as its starting point. Cancelling it leaves the
// model alone, since AddOffsets runs only on a confirmed answer.
void TPipelineDoc::InsertOffsets()
{
    TOffsetDlgData dialog;
    dialog.Segment = GetCurrentSegment();
    dialog.Section = GetCurrentSection();
    if (GetCommandDialogs().ExecuteOffsetDialog(dialog))
        AddOffsets(dialog.EditD, dialog.FractureCB, dialog.EditND);
}

void TPipelineDoc::InsertOffsetsUpdate(TActionBinding& binding)
{
    // With one segment selected, the plain-segment test is that segment's.
    binding.SetEnabled(IsEditingAllowed() && GetCurrentSection() != nullptr && SelectedSegments.GetCount() == 1 &&
                       SelectionHasPlainSegment());
}

void TPipelineDoc::DeleteSelectedSectionUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && CanDeleteSection());
}

// Borrows the offset dialog with its count field hidden. Only the distance in EditD is read back,
// so the other answers of the dialog have no effect here.
void TPipelineDoc::MoveSelectedSection()
{
    TOffsetDlgData dialog;
    dialog.ShowCount = false;
    if (GetCommandDialogs().ExecuteOffsetDialog(dialog))
        MoveSection(dialog.EditD);
}

void TPipelineDoc::RemoveIntermediatePoints()
{
    // A first pass that only asks, so that with nothing to remove no undo record is created and
    // the document does not become modified.
    bool any = false;
    for (const TSegment* segment : SelectedSegments)
        any = any || segment->HasIntermediatePoints(0);
    // No question: the results are kept and only marked stale below.
    if (!any)
        return;
    auto* record = new TUndoRecord(nullptr);
    bool removed = false;
    // The call stands to the left of ||, so it runs for each selected segment. The other way
    // round, the first success would short-circuit the rest and leave their points in place.
    for (TSegment* segment : SelectedSegments)
        removed = segment->RemoveIntermediatePoints(0, record) || removed;
    // Until AddUndoRecord takes the record it belongs to this method, so the early return has to
    // delete it.
    if (!removed) {
        delete record;
        return;
    }
    AddUndoRecord(record);
    SetModified(1);
    SetStaleResults(ResultAll);
    ClearSelection();
    GetShellServices().UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::RemoveIntermediatePointsUpdate(TActionBinding& binding)
{
    bool any = false;
    for (const TSegment* segment : SelectedSegments)
        any = any || segment->HasIntermediatePoints(0);
    binding.SetEnabled(IsEditingAllowed() && any);
}

// Puts the same number of points into each selected segment and gathers the changes in one record,
// so a single Undo takes the whole division back.
void TPipelineDoc::DivideSelectedSegments()
{
    // The current segment only serves the dialog with a length and, for a pipe, a diameter. The
    // division below goes over the whole selection.
    const TSegment* segment = GetCurrentSegment();
    if (segment == nullptr)
        return;
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    TCrashOptionsDlgData dialog;
    // Several segments have no one length to show.
    if (SelectedSegments.GetCount() == 1)
        dialog.Setup(2, segment->GetLength(), pipe != nullptr ? pipe->Dh : 0.0f);
    else
        dialog.Setup(2, 0.0f, 0.0f);
    if (!GetCommandDialogs().ExecuteCrashOptionsDialog(dialog))
        return;
    const int n = dialog.EditN;
    // Asked only after the dialog is confirmed, so cancelling the dialog costs no results. A
    // refusal here returns before a record exists or a segment is touched.
    if (!DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord(nullptr);
    for (TSegment* selected : SelectedSegments)
        selected->DividePoints(n, record);
    // DividePoints reports nothing back, so the empty record is the sign that no segment was
    // changed. It is deleted rather than left as a step that undoes nothing.
    if (record->IsEmpty()) {
        delete record;
        return;
    }
    AddUndoRecord(record);
    SetModified(1);
    SetStaleResults(ResultAll);
    TShellServices& shell = GetShellServices();
    shell.UpdateSegmentBox();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::DivideSelectedSegmentsUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && SelectedSegments.GetCount() == 1 && SelectionHasPlainSegment());
}

void TPipelineDoc::AddRunCommandUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed());
}

void TPipelineDoc::DeleteRunsUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && !SelectedRuns.IsEmpty());
}

// Without a run there is no leg to add a pipe to, so the same command first leads to the dialog
// that creates a run.
void TPipelineDoc::AddPipeOrRun()
{
    if (GetRuns().IsEmpty())
        AddRunDialog();
    else
        AddPipe();
}

// Branches on the same test as AddPipeOrRun, so the button's state matches the action it would
// start.
void TPipelineDoc::AddPipeOrRunUpdate(TActionBinding& binding)
{
    if (GetRuns().IsEmpty())
        binding.SetEnabled(IsEditingAllowed());
    else
        AddFittingUpdate(binding);
}

void TPipelineDoc::DeleteTeeOrDetailUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && CanDeleteDetail());
}

void TPipelineDoc::SplitSegmentCommandUpdate(TActionBinding& binding)
{
    const TSuperElement* run = GetCurrentRun();
    const TSection* section = GetCurrentSection();
    const TSegment* segment = GetCurrentSegment();
    // Without a section the index gets the largest 32-bit value, but it is never used as a
    // position: the null test in the next condition fails first.
    const std::int32_t index = section != nullptr ? section->GetIndex() : 0x7FFFFFFF;
    // The point must lie strictly inside the current run, with a section on both sides. In a run
    // of five sections, 0 to 4, only indices 1 to 3 pass.
    const bool inner = run != nullptr && section != nullptr && section->GetRun() == run && index >= 1 &&
                       index <= run->GetSectionCount() - 2 && section->IsIntermediatePoint();
    // The order matters: inner proves that run is not null and the index is in range before
    // IsPointBlocked gets them. A valve is refused by its kind code.
    binding.SetEnabled(IsEditingAllowed() && inner && segment != nullptr && segment->GetKindCode() != ValveCode &&
                       !IsPointBlocked(run, index, false));
}

void TPipelineDoc::SetDetailLengthCommand()
{
    const TSegment* segment = GetCurrentSegment();
    if (segment == nullptr)
        return;
    TFloatValueRequest dialog;
    dialog.Caption = "Длина детали";
    dialog.HelpContext = 101320;
    dialog.Value = segment->GetLength();
    dialog.LowKind = 2;
    // The balloon appears only when a confirmed length is refused. A cancelled dialog stops at the
    // first operand, so SetDetailLength is not called and nothing is reported.
    if (GetCommandDialogs().ExecuteFloatValueDialog(dialog) && !SetDetailLength(dialog.Value))
        GetShellServices().ShowTrayBalloon("Не удалось именить длину детали!", nullptr, BalloonWarning);
}

void TPipelineDoc::SetDetailLengthCommandUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsPipelineViewActive() && CanSetDetailLength(0.0f));
}

void TPipelineDoc::SetSectorCount()
{
    // The cast gives null both for no current segment and for a segment that is not an elbow, so
    // one test of the run covers both cases.
    auto* elbow = dynamic_cast<TElbow*>(GetCurrentSegment());
    TSuperElement* run = elbow != nullptr ? elbow->GetRun() : nullptr;
    if (run == nullptr)
        return;
    TNumberDlgData dialog;
    dialog.Caption = "Количество секторов";
    dialog.EditN = 4;
    // The question about the results comes second, after a confirmed number, so cancelling the
    // number dialog keeps them.
    if (!GetDocumentDialogs().ExecuteNumberDialog(dialog) || !DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord(nullptr);
    // The record goes into the undo list first and is filled afterwards through the same pointer,
    // so nothing may remove it from the list before the replacement is finished.
    AddUndoRecord(record);
    run->ReplaceElbowByChords(elbow, dialog.EditN, record);
    ClearSelection();
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    SetModified(1);
    SetStaleResults(ResultAll);
}

void TPipelineDoc::SetSectorCountUpdate(TActionBinding& binding)
{
    binding.SetEnabled(dynamic_cast<const TElbow*>(GetCurrentSegment()) != nullptr);
}

void TPipelineDoc::ScaleDetailsCommand()
{
    TFloatValueRequest dialog;
    dialog.Caption = "Масштабный коэффициент";
    dialog.Value = 1.0f;
    dialog.LowKind = 2;
    // A factor of exactly 1 would change nothing, so confirming the preset value makes no edit.
    if (GetCommandDialogs().ExecuteFloatValueDialog(dialog) && dialog.Value != 1.0f)
        ScaleDetails(dialog.Value);
}

void TPipelineDoc::ScaleDetailsCommandUpdate(TActionBinding& binding)
{
    binding.SetEnabled(!SelectedSegments.IsEmpty());
}

void TPipelineDoc::DeleteSupportStructure()
{
    DeleteSelectedSupports();
    TShellServices& shell = GetShellServices();
    const auto* view = dynamic_cast<const TPipelineViewPort*>(shell.GetActiveProjectView());
    // The element sheet is placed again only in edit modes 4 and 6 of an active pipeline view.
    // With another kind of view the cast gives null and the step is skipped, while the fragment
    // window is synchronised in either case.
    if (view != nullptr && (view->GetEditMode() == 4 || view->GetEditMode() == 6))
        shell.PlaceElementSheet();
    shell.SyncFragmentWindow(true);
}

void TPipelineDoc::DeleteSupportStructureUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && CanDeleteSupports());
}
