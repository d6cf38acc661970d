// Moving, turning, mirroring and reversing the selected runs, and placing the
// model in the global system: each one undoable step.
#include "ActionBinding.h"
#include "DocumentDialogs.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"

// Moving, turning and mirroring take their numbers from a dialog, apply them to every selected run
// inside RunEditStep and end in FinishRunMotion. A cancelled dialog or a refused step returns
// earlier, so nothing is reprocessed or redrawn. FinishRunMotion marks the project modified and
// the results stale, reprocesses the runs, and only then refreshes the panel, scenes and views.
// SetSectionCoordinates shifts the whole model through MoveModel and ends the same way, leaving
// the input panel alone. Reversal manages its undo record and its refreshes itself.
void TPipelineDoc::FinishRunMotion(bool updatePanel)
{
    SetModified(1);
    SetStaleResults(ResultAll);
    ProcessRunsWithListing();
    TShellServices& shell = GetShellServices();
    if (updatePanel)
        shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::ReverseSelectedRunsCommand()
{
    // The operation asks about the results itself; the step goes on the list
    // only once that question is answered yes.
    auto* record = new TUndoRecord("Инвертирование нумеруции участков");
    if (!ReverseSelectedRuns(record)) {
        // Until AddUndoRecord takes the record it belongs to this method, so the refused path has
        // to free it.
        delete record;
        return;
    }
    AddUndoRecord(record);
    TShellServices& shell = GetShellServices();
    // The row is read before the box is refilled and selected again afterwards; the segment box
    // and the panel follow once the selection is back.
    const int row = shell.GetSelectedSuperElement();
    shell.UpdateSuperElementBox();
    shell.SelectSuperElement(row);
    shell.UpdateSegmentBox();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::ReverseSelectedRunsCommandUpdate(TActionBinding& binding)
{
    binding.SetEnabled(IsEditingAllowed() && !SelectedRuns.IsEmpty());
}

void TPipelineDoc::MoveSelectedRuns()
{
    TMoveDlgData dialog;
    if (!GetDocumentDialogs().ExecuteMoveDialog(dialog))
        return;
    // All runs write into the one record, so moving three runs is still a single undo step.
    if (!RunEditStep("Перемещение выбранных участков", ResultAll, [&](TUndoRecord& record) {
            for (TSuperElement* run : SelectedRuns)
                run->Translate(dialog.EditX, dialog.EditY, dialog.EditZ, &record);
        }))
        return;
    FinishRunMotion(true);
}

void TPipelineDoc::RotateSelectedRuns()
{
    const TSection* centre = GetCurrentSection();
    if (centre == nullptr) {
        GetShellServices().ShowTrayBalloon("Необходимо выбрать центр поворота", nullptr, BalloonWarning);
        return;
    }
    TRotateDlgData dialog;
    if (!GetDocumentDialogs().ExecuteRotateDialog(dialog))
        return;
    // The centre is copied: the turn moves the section it was read from.
    const CVector3D point = centre->Coordinates;
    // Every run turns about the same point, so the selected runs keep their positions relative to
    // each other.
    if (!RunEditStep("Поворот выбранных участков", ResultAll, [&](TUndoRecord& record) {
            for (TSuperElement* run : SelectedRuns)
                run->RotateAbout(point, dialog.EditRX, dialog.EditRY, dialog.EditRZ, &record);
        }))
        return;
    FinishRunMotion(true);
}

void TPipelineDoc::ReflectSelectedRuns()
{
    const TSection* section = GetCurrentSection();
    // This index marks a section without a number in a run, and the lookup of the centre below
    // needs a real one.
    if (section == nullptr || section->GetIndex() == 0x7FFFFFFF || GetCurrentRun() == nullptr) {
        GetShellServices().ShowTrayBalloon("Необходимо выбрать центр отражения", nullptr, BalloonWarning);
        return;
    }
    TReflectDlgData dialog;
    if (!GetDocumentDialogs().ExecuteReflectDialog(dialog))
        return;
    CVector3D point;
    GetCurrentRun()->GetSectionCoords(section->GetIndex(), point);
    if (!RunEditStep("Отражение выбранных участков", ResultAll, [&](TUndoRecord& record) {
            for (TSuperElement* run : SelectedRuns)
                run->ReflectAbout(point, dialog.EditNX, dialog.EditNY, dialog.EditNZ, &record);
        }))
        return;
    FinishRunMotion(true);
}

void TPipelineDoc::SetSectionCoordinates()
{
    const TSection* section = GetCurrentSection();
    if (section == nullptr)
        return;
    TMoveDlgData dialog;
    dialog.Caption = "Координаты сечения в ГСК";
    dialog.GroupCaption = "Значения координат";
    dialog.CoordinateMode = true;
    // Filled with the present position, so confirming the dialog unchanged gives a zero shift.
    dialog.EditX = section->Coordinates.x;
    dialog.EditY = section->Coordinates.y;
    dialog.EditZ = section->Coordinates.z;
    if (!GetDocumentDialogs().ExecuteMoveDialog(dialog))
        return;
    // The typed values are a target, not a shift: a section at x = 2 given x = 5 moves the model
    // by 3.
    MoveModel(dialog.EditX - section->Coordinates.x, dialog.EditY - section->Coordinates.y,
              dialog.EditZ - section->Coordinates.z);
    FinishRunMotion(false);
}

void TPipelineDoc::RunMotionUpdate(TActionBinding& binding)
{
    // No section is demanded here; turning and mirroring ask for their centre themselves.
    binding.SetEnabled(IsPipelineViewActive() && !SelectedRuns.IsEmpty());
}

void TPipelineDoc::SetSectionCoordinatesUpdate(TActionBinding& binding)
{
    // Exactly one section, since the typed coordinates can belong to only one.
    binding.SetEnabled(IsEditingAllowed() && SelectedSections.GetCount() == 1);
}
