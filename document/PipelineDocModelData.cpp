// The model data commands that change the model themselves: the common data
// (the last internal node number), the automatic sections placed and removed,
// and the weight of the selected details.
#include <cstdio>

#include "Armature.h"
#include "Compense.h"
#include "ModelDataDialogs.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Kept for as long as the program runs.
TIndWeightDlgData& WeightOptions()
{
    // Built on the first call and returned by reference, so ShowSelectedWeight can both read the
    // last choice and store a new one.
    static TIndWeightDlgData options;
    return options;
}

// A bit mask, not a single value: a section whose Flags share either bit with 5 passes the test,
// so 1, 4 and 5 match and 2 does not.
constexpr std::int32_t AutomaticPointFlags = 5;
} // namespace

// The dialog edits the document directly, so the old node number has to be remembered before it
// opens.
void TPipelineDoc::EditCommonData()
{
    TShellServices& shell = GetShellServices();
    const std::int32_t remembered = cExtNode;
    if (!shell.ExecuteCommonDataDialog(*this))
        return;
    if (cExtNode != remembered) {
        auto* record = new TUndoRecord("Изменеие номера последнего внутр. узла");
        AddUndoRecord(record);
        const std::int32_t chosen = cExtNode;
        // The old number is put back so that SetExternalNodeCount makes the whole change itself,
        // with the record at hand. If the dialog turned 20 into 25, cExtNode returns to 20 and the
        // call receives 25. Without this step the old number would already be lost to the undo
        // record.
        cExtNode = remembered;
        SetExternalNodeCount(chosen, record);
    }
    UpdateMainCaption();
    ApplyTypeTempToFlangeJoints();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(true);
}

void TPipelineDoc::InsertSectionsAuto()
{
    TCreateGridDlgData dialog;
    // The dialog works on a copy, so leaving it, or refusing to discard the results afterwards,
    // keeps ExtraSections as it was.
    dialog.Settings = ExtraSections;
    dialog.rbSelectEnabled = !SelectedRuns.IsEmpty();
    if (!dialog.rbSelectEnabled)
        dialog.Settings.SelectedOnly = 0;
    if (!GetShellServices().ExecuteCreateGridDialog(dialog))
        return;
    // Placing sections outdates every loaded result, stale or not: ask
    // before the new settings reach the pipeline.
    if (!DiscardResults(ResultAll, true))
        return;
    ExtraSections = dialog.Settings;
    // Cleared again after the dialog: with no run selected, a set flag would give an empty list of
    // runs instead of all of them.
    if (!dialog.rbSelectEnabled)
        ExtraSections.SelectedOnly = 0;
    // The runs are copied into a vector, so AddExtraSections does not iterate over the document's
    // own lists while it changes the model.
    const std::vector<TSuperElement*> runs = ExtraSections.SelectedOnly != 0
                                                 ? std::vector<TSuperElement*>(SelectedRuns.begin(), SelectedRuns.end())
                                                 : std::vector<TSuperElement*>(GetRuns().begin(), GetRuns().end());
    AddExtraSections(runs, ExtraSections);
}

// Treats the selected runs only. The record is created before it is known whether there is
// anything to remove, and it belongs to this method until AddUndoRecord takes it. When nothing was
// removed it is deleted here, so the undo list gets no empty step.
void TPipelineDoc::RemoveAutoSections()
{
    TShellServices& shell = GetShellServices();
    if (!DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord("Удаление автоматич. вставл. сечений");
    bool removed = false;
    for (TSuperElement* run : SelectedRuns)
        if (run->RemoveIntermediatePoints(AutomaticPointFlags, record)) {
            removed = true;
            run->UpdateGeometry();
        }
    if (!removed) {
        shell.ShowTrayBalloon("Нет автоматически вставленных сечений", nullptr, BalloonWarning);
        delete record;
        return;
    }
    // The selection may be cleared only now, since the loop above runs over SelectedRuns.
    ClearSelection();
    AddUndoRecord(record);
    SetModified(1);
    SetStaleResults(ResultAll);
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.ShowTrayBalloon("Сечения удалены", nullptr, BalloonInfo);
}

bool TPipelineDoc::CanRemoveAutoSections() const
{
    // Looks for one intermediate point with a matching flag on the selected runs, using the same
    // mask that RemoveAutoSections passes on. An empty selection gives false.
    for (const TSuperElement* run : SelectedRuns)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if ((run->GetSection(i)->Flags & AutomaticPointFlags) != 0 && run->GetSection(i)->IsIntermediatePoint())
                return true;
    return false;
}

// Sums the weight of the selected segments under the current load variant. Pipes count by length,
// fittings by their whole weights, and each share is added only if its option is on. An empty
// selection gives 0.
float TPipelineDoc::GetSelectedWeight(const TIndWeightDlgData& options) const
{
    double total = 0.0;
    for (TSegment* segment : SelectedSegments) {
        // The variant index is checked for each segment because each has its own list of loads.
        if (CurrentVariant < 0 || CurrentVariant >= segment->Loads.GetCount())
            ThrowText("Нарушение дипазона");
        const TSegmentLoad& load = segment->Loads[CurrentVariant];
        // Weights per unit of length are multiplied by a thousandth of the segment's length: a
        // length of 2500 gives 2.5, and a Qmat of 0.4 then adds 1.0 before the coefficient.
        const double length = static_cast<double>(segment->GetLength()) * 0.001;
        const double kMat = options.cbKoeff ? load.Kmat : 1.0;
        const double kPro = options.cbKoeff ? load.Kpro : 1.0;
        const double kIso = options.cbKoeff ? load.Kiso : 1.0;
        // Remembers whether the segment fell into a chosen kind. A valve with cbArm off stays
        // uncounted, and its additional load is then left out too.
        bool counted = false;
        if (const auto* pipe = dynamic_cast<const TPipe*>(segment)) {
            counted = true;
            if (options.cbMat)
                total += pipe->Qmat * length * kMat;
            if (options.cbPro)
                total += load.PipeQpro * length * kPro;
            if (options.cbIso)
                total += pipe->Qiso * length * kIso;
        } else if (options.cbArm) {
            float wmat = 0.0f;
            float wiso = 0.0f;
            if (const auto* valve = dynamic_cast<const TArmature*>(segment)) {
                wmat = valve->Wmat;
                wiso = valve->Wiso;
                counted = true;
            } else if (const auto* joint = dynamic_cast<const TCompense*>(segment)) {
                wmat = joint->Wmat;
                wiso = joint->Wiso;
                counted = true;
            } else if (const auto* reducer = dynamic_cast<const TReducer*>(segment)) {
                wmat = reducer->Wmat;
                wiso = reducer->Wiso;
                counted = true;
            }
            if (counted) {
                if (options.cbMat)
                    total += wmat * kMat;
                if (options.cbIso)
                    total += wiso * kIso;
                if (options.cbPro)
                    total += load.PipeQpro * kPro;
            }
        }
        // Stands outside the chain above, so this option works with cbArm on or off. The material
        // weight is added here without asking cbMat.
        if (options.cbNkolc)
            if (const auto* profile = dynamic_cast<const TNkolc*>(segment)) {
                counted = true;
                total += profile->Qmat * length * kMat;
            }
        // Only a downward additional load counts.
        if (options.cbQ3 && counted && load.PipeQ3 < 0.0f)
            total += -load.PipeQ3 * length;
    }
    return static_cast<float>(total);
}

void TPipelineDoc::ShowSelectedWeight()
{
    TShellServices& shell = GetShellServices();
    // A copy is edited, and it replaces the kept options only after the dialog is accepted. They
    // stay kept even if the calculation then fails.
    TIndWeightDlgData dialog = WeightOptions();
    if (!shell.ExecuteIndWeightDialog(dialog))
        return;
    WeightOptions() = dialog;
    float weight = 0.0f;
    try {
        weight = GetSelectedWeight(dialog);
    } catch (const CTextError& error) {
        shell.ShowTrayBalloon(error.what(), nullptr, BalloonError);
        return;
    }
    char line[128];
    // The sum is in kN, and dividing by 0.00981 gives kilograms: 0.981 kN is shown as 100 kg.
    std::snprintf(line, sizeof line, "Вес выбранных деталей %g кН (%g кг)", weight, weight / 0.00981);
    shell.ClearMessages();
    shell.AddMessage(line);
    shell.ShowPanel();
}
