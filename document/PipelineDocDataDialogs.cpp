// The model data commands that open a dialog of the shell and refresh the
// views afterwards, and the update operations of the model data actions.
#include "ActionBinding.h"
#include "ModelDataDialogs.h"
#include "PipelineDoc.h"
#include "ShellServices.h"
#include "SuperElement.h"

namespace {
TShellServices& Shell()
{
    return GetShellServices();
}

// The count of runs decides whether commands that need a pipeline are enabled in ModelDataUpdate.
bool HasRuns(const TPipelineDoc& doc)
{
    return doc.GetRuns().GetCount() != 0;
}
} // namespace

void TPipelineDoc::EditMaterials()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::Materials);
}

// The shell's launchers refresh the main window after their dialogs.
void TPipelineDoc::EditNkolcSort()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::NkolcSort);
}

void TPipelineDoc::EditLoadVariants()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::LoadVariants);
}

void TPipelineDoc::EditLoadCombinations()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::LoadCombinations);
}

void TPipelineDoc::EditSeismAffects()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::SeismAffects);
}

void TPipelineDoc::EditVibrAffects()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::VibrAffects);
}

void TPipelineDoc::EditDynAffects()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::DynAffects);
}

void TPipelineDoc::EditTHistories()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::THistories);
}

void TPipelineDoc::EditGrounds()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::Grounds);
}

void TPipelineDoc::EditMSEs()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::MSEs);
}

void TPipelineDoc::EditOutMSEs()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::OutMSEs);
}

// The view test repeats the condition under which ModelDataUpdate enables this command, so a call
// that arrives another way does nothing either.
void TPipelineDoc::EditComponents()
{
    if (!IsPipelineViewActive())
        return;
    // The dialog's answer is not looked at: scenes, views and the fragment window are refreshed
    // whichever way it was closed. EditRazbivki differs, as it refreshes only after a true answer.
    Shell().ExecuteModelDataDialog(TModelDataDialog::Components);
    Shell().UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    Shell().SyncFragmentWindow(true);
}

void TPipelineDoc::EditRazbivki()
{
    // A false answer ends the command before any refresh, so the input panel and the views stay as
    // they were.
    if (!Shell().ExecuteModelDataDialog(TModelDataDialog::Razbivki))
        return;
    TShellServices& shell = Shell();
    shell.UpdateRazbivkaBox();
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
}

void TPipelineDoc::ShowSourceTable()
{
    Shell().ExecuteModelDataDialog(TModelDataDialog::SourceTable);
}

void TPipelineDoc::RenumberCuthillMcKee() {}

// Each case sets only the property it names. A command without a case leaves the binding
// untouched, so its state is whatever the binding held before.
void TPipelineDoc::ModelDataUpdate(TModelDataCommand command, TActionBinding& binding) const
{
    switch (command) {
    case TModelDataCommand::InsertSectionsAuto:
    case TModelDataCommand::PlaceMassesAuto:
    case TModelDataCommand::RenumberCuthillMcKee:
        binding.SetEnabled(HasRuns(*this));
        break;
    case TModelDataCommand::RemoveAutoSections:
        binding.SetEnabled(CanRemoveAutoSections());
        break;
    case TModelDataCommand::RemoveMasses:
        binding.SetEnabled(CanRemoveMasses());
        break;
    // The action is hidden whatever the model holds, but EditNkolcSort itself can still be called.
    case TModelDataCommand::NkolcSort:
        binding.SetVisible(false);
        break;
    // Combinations need at least one load variant in the model, so an empty list disables the
    // command.
    case TModelDataCommand::LoadCombinations:
        binding.SetEnabled(LoadVariants.GetCount() != 0);
        break;
    case TModelDataCommand::THistories:
        // Temperature histories are offered for these norm codes alone. The list equals the one in
        // IsExtendedTeeNorm of the detail records except for 702, which is absent here, so a new
        // norm has to be considered in both places.
        binding.SetEnabled(NormCode == 3 || NormCode == 4 || NormCode == 202 || NormCode == 302 ||
                           NormCode == 402 || NormCode == 403 || NormCode == 404);
        break;
    case TModelDataCommand::Components:
    case TModelDataCommand::SourceTable:
        // Both conditions must hold: with the pipeline view active but no runs, for example, the
        // two commands stay disabled.
        binding.SetEnabled(IsPipelineViewActive() && HasRuns(*this));
        break;
    case TModelDataCommand::SelectedWeight:
        // The selection counts only while the pipeline view is active; segments that remain
        // selected under another view do not enable the command.
        binding.SetEnabled(IsPipelineViewActive() && !SelectedSegments.IsEmpty());
        break;
    }
}
