// The result commands of the pipeline window: the result dialogs preset from
// the view, the text of the shown result, the report of one section and the
// masses by directions.
#include <cstdio>
#include <vector>
#include <memory>
#include <string>

#include "ActionBinding.h"
#include "Cp1251.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipelineView.h"
#include "ProjectView.h"
#include "ProgramSettings.h"
#include "ResFreq.h"
#include "ResultDialogs.h"
#include "ResultObjects.h"
#include "Section.h"
#include "ShellServices.h"
#include "TextEditPort.h"
#include "TextTools.h"
#include "ViewDialogs.h"

namespace {

// These four quantities form one family for PreselectedChoice: going from displacements to forces
// keeps the item and case, going from displacements to stresses clears them.
bool IsMotionOrForce(int quantity)
{
    return quantity == PipelineQuantity::Displacements || quantity == PipelineQuantity::Velocities ||
           quantity == PipelineQuantity::Accelerations || quantity == PipelineQuantity::Forces;
}

// The member pointer names the count to test, so one loop serves displacements, velocities,
// accelerations and forces. A single descriptor with a positive count is enough.
bool SeismicHolds(std::int32_t TSeismDescriptor::*count)
{
    if (SeismicResults == nullptr)
        return false;
    for (const TSeismDescriptor& d : SeismicResults->GetDescriptors())
        if (d.*count > 0)
            return true;
    return false;
}

// Stresses come in three sets (sub-index 0 to 2), the other kinds in one.
bool DynamicHolds(TDynRecordKind kind)
{
    if (DynamicResults == nullptr || DynamicResults->GetStepCount() == 0)
        return false;
    // For kinds other than stresses both bounds are -1, so the body runs once with sub-index -1. A
    // negative offset means there is no such record.
    for (std::int32_t sub = kind == DynStresses ? 0 : -1; sub <= (kind == DynStresses ? 2 : -1); ++sub)
        if (DynamicResults->GetRecordOffset(kind, TResultSelector{5, 0, sub, 0}) >= 0)
            return true;
    return false;
}

bool StaticHolds(TStaticItemKind kind)
{
    return StaticResults != nullptr && StaticResults->ItemCount(kind) > 0;
}

bool HasModes()
{
    return ModeResults != nullptr && ModeResults->GetModeCount() > 0;
}

// The project window's view that a dialog shown without waiting applies
// to: the main one, or for stresses the active one; null when none.
TPipelineView* ProjectViewToApply(bool active)
{
    // Either service may answer with a view of another class or with null; the cast turns both
    // into null, and the caller then applies nothing.
    TOpenGLView* view = active ? GetShellServices().GetActiveProjectView() : GetShellServices().GetMainProjectView();
    return dynamic_cast<TProjectView*>(view);
}

// Modal, or shown without waiting under "NemodalDlg", the dialog then
// applying its choice to the project window's view itself; a modal dialog is
// freed whatever the answer.
template <class Dialog, class Apply>
void RunResultDialog(const TPipelineView& owner, std::unique_ptr<Dialog> dialog, bool allowNonModal,
                     bool activeView, Apply apply)
{
    dialog->Owner = &owner;
    const bool nonModal = allowNonModal && NemodalDlg;
    dialog->SetNonModal(NemodalDlg);
    // The lambda holds copies of apply and activeView because a dialog shown without waiting
    // outlives this call. The target is looked up at each application, so the choice goes to the
    // view that is current then, not to the one that was current on opening.
    auto applyToProject = [apply, activeView](TResultDlg& shown) {
        if (TPipelineView* target = ProjectViewToApply(activeView))
            apply(*target, static_cast<Dialog&>(shown));
    };
    if (nonModal) {
        // Ownership passes to ShowNonModal here, so dialog must not be used after this line.
        TResultDlg::ShowNonModal(std::move(dialog), applyToProject);
        return;
    }
    // In a modal dialog the apply handler addresses the project window's view, while a positive
    // answer from ShowModal addresses the view that opened the dialog.
    dialog->SetOnApply(applyToProject);
    // The cast is valid as long as callers pass a view that is not itself const, as the command
    // methods do with their own object.
    if (dialog->ShowModal())
        apply(const_cast<TPipelineView&>(owner), *dialog);
}

// The result of the removal is ignored: a file that is not there is already what the callers want.
void RemoveFile(const std::string& path)
{
    std::remove(Cp1251ToUtf8(path).c_str());
}

// Existence is tested by opening for reading, so a file that is present but cannot be opened
// counts as absent.
bool FileExistsNow(const std::string& path)
{
    std::FILE* f = std::fopen(Cp1251ToUtf8(path).c_str(), "rb");
    if (f == nullptr)
        return false;
    std::fclose(f);
    return true;
}

void OpenInEditor(const std::string& path, const std::string& caption)
{
    TTextEditWindows* windows = GetTextEditWindows();
    // Without an editor service or a window the text stays on disk and nothing is shown.
    TTextFileWnd* window = windows != nullptr ? windows->OpenTextEditWnd(path, false) : nullptr;
    if (window == nullptr)
        return;
    // The callers delete and rewrite the file under the same name, so a window that already holds
    // it has to read it again.
    window->Reload();
    window->SetCaption(caption);
    window->Show();
}

const char ProjectFilter[] = "Проект КЕСТРУН (*.kep)|*.kep";

} // namespace

// Carries the shown result over into a dialog for another quantity and drops the parts that do not
// fit there. The order matters: the kind is settled first, because a cleared kind also clears the
// item and case.
TResultChoice TPipelineView::PreselectedChoice(int quantity) const
{
    using namespace PipelineQuantity;
    TResultChoice choice = FResultChoice;
    const bool motionOnly = quantity == Velocities || quantity == Accelerations;
    // Mode shapes (kind 2) are not offered from here, and velocities and accelerations have no
    // static kind. A shown mode 4 thus becomes kind 0, item 0.
    if (choice.Kind == 2 || (motionOnly && choice.Kind == 1))
        choice.Kind = 0;
    if (choice.Kind == 0)
        choice.Item = choice.Case = 0;
    // An item number has a meaning within its own family. Stresses at item 3 lead to displacements
    // at item 0 of the same kind, while forces at item 3 keep the 3.
    const bool sameFamily = IsMotionOrForce(quantity) ? IsMotionOrForce(FQuantity) : FQuantity == quantity;
    if (!sameFamily)
        choice.Item = choice.Case = 0;
    // A negative item is allowed for forces, stresses and support loads, but the motion dialogs
    // start from a real line.
    if ((quantity == Displacements || motionOnly) && choice.Item < 0)
        choice.Item = 0;
    return choice;
}

// --- the motion dialogs ---

namespace {
void ShowMotion(TPipelineView& view, const TDisplDlg& d)
{
    const TResultChoice choice = d.GetChoice();
    // The three methods share one signature, so a member pointer chooses among them. A quantity
    // that is neither velocity nor acceleration is shown as displacements.
    auto show = d.Quantity == PipelineQuantity::Velocities      ? &TPipelineView::ShowVelocities
                : d.Quantity == PipelineQuantity::Accelerations ? &TPipelineView::ShowAccelerations
                                                                : &TPipelineView::ShowDisplacements;
    (view.*show)(choice, d.cbParam.ItemIndex, d.cbLCS.Checked, d.cbShowSrc.Checked, d.cbShowDef.Checked,
                 d.cbDrawEpure.Checked, d.cbCollision.Checked, d.cbIsolineResult.Checked);
}

// Mode shapes: the dialog shown without waiting applies its line, OK every
// marked line in list order.
void ShowModes(TPipelineView& view, const TDisplDlg& d, bool marked)
{
    for (int i = 0; i < d.ListBox.Count(); ++i)
        if (marked ? d.ListBox.Lines[static_cast<std::size_t>(i)].Selected : i == d.ListBox.ItemIndex)
            view.ShowModeDisplacements(i, d.cbParam.ItemIndex, d.cbShowSrc.Checked, d.cbShowDef.Checked,
                                       d.cbDrawEpure.Checked, d.cbIsolineResult.Checked);
}

// Copies the view's present settings into a new dialog, then leaves it to RunResultDialog to show
// it and to bring the answer back through ShowMotion.
void RunMotionDialog(TPipelineView& view, int quantity)
{
    auto dialog = std::make_unique<TDisplDlg>(quantity, view.GetPipeline());
    dialog->InitFromChoice(view.PreselectedChoice(quantity));
    dialog->cbParam.SetItemIndex(view.FDisplParam);
    dialog->cbLCS.Checked = view.FResultLCS;
    dialog->cbShowSrc.Checked = view.FShowSrc;
    dialog->cbShowDef.Checked = view.FShowDef;
    // The source shape is a choice only beside the deformed one; without the deformed shape it is
    // what gets drawn anyway.
    dialog->cbShowSrc.Enabled = dialog->cbShowDef.Checked;
    dialog->cbDrawEpure.Checked = view.FDrawEpure;
    // Collisions and isolines are preset for displacements alone; for velocities and accelerations
    // both boxes keep the state the dialog gave them.
    if (quantity == PipelineQuantity::Displacements) {
        dialog->cbCollision.Checked = view.FShowCollision;
        dialog->cbIsolineResult.Checked = view.FIsolineResult;
    }
    // This reads the two boxes set just above, so it has to come after them.
    dialog->cbDrawEpure.Enabled = dialog->cbCollision.Checked || dialog->cbIsolineResult.Checked;
    RunResultDialog(view, std::move(dialog), true, false,
                    [](TPipelineView& target, const TDisplDlg& d) { ShowMotion(target, d); });
}
} // namespace

void TPipelineView::DisplViewExecute()
{
    RunMotionDialog(*this, PipelineQuantity::Displacements);
}

void TPipelineView::VeloViewExecute()
{
    RunMotionDialog(*this, PipelineQuantity::Velocities);
}

void TPipelineView::AccelViewExecute()
{
    RunMotionDialog(*this, PipelineQuantity::Accelerations);
}

void TPipelineView::DisplViewUpdate(TActionBinding& b)
{
    // One source is enough. Static, seismic and dynamic results must really hold displacements,
    // whereas vibration results count by their mere presence.
    const bool enabled = StaticHolds(DisplacementItems) || SeismicHolds(&TSeismDescriptor::Displacement) ||
                         DynamicHolds(DynDisplacements) || VibrationResults != nullptr;
    b.SetEnabled(enabled);
    // The check mark is touched only while the command is enabled; a disabled command keeps its
    // last flag.
    if (enabled)
        b.SetCheckedFlag(FQuantity == PipelineQuantity::Displacements);
}

void TPipelineView::VeloViewUpdate(TActionBinding& b)
{
    // Static results are not asked, in step with PreselectedChoice, which drops the static kind
    // for velocities.
    const bool enabled = SeismicHolds(&TSeismDescriptor::Velocity) || VibrationResults != nullptr ||
                         DynamicHolds(DynVelocities);
    b.SetEnabled(enabled);
    if (enabled)
        b.SetCheckedFlag(FQuantity == PipelineQuantity::Velocities);
}

void TPipelineView::AccelViewUpdate(TActionBinding& b)
{
    // The same sources as for velocities, each tested for its acceleration records.
    const bool enabled = SeismicHolds(&TSeismDescriptor::Acceleration) || VibrationResults != nullptr ||
                         DynamicHolds(DynAccelerations);
    b.SetEnabled(enabled);
    if (enabled)
        b.SetCheckedFlag(FQuantity == PipelineQuantity::Accelerations);
}

// --- mode shapes ---

void TPipelineView::FormViewExecute()
{
    // A negative index means that no mode has been shown yet, and the dialog then opens on the
    // first one.
    const std::int32_t mode = FModeIndex < 0 ? 0 : FModeIndex;
    auto dialog = std::make_unique<TDisplDlg>(PipelineQuantity::Displacements, GetPipeline());
    // Kind 2 is given directly because PreselectedChoice would turn it into 0.
    dialog->InitFromChoice(TResultChoice{2, mode, -1, 0});
    dialog->cbParam.SetItemIndex(FDisplParam);
    dialog->cbShowSrc.Checked = FShowSrc;
    dialog->cbShowDef.Checked = FShowDef;
    dialog->cbShowSrc.Enabled = dialog->cbShowDef.Checked;
    // ShowModes does not pass the collision box on, so the user cannot set it here.
    dialog->cbCollision.Enabled = false;
    dialog->cbIsolineResult.Checked = FIsolineResult;
    dialog->cbDrawEpure.Checked = FDrawEpure;
    dialog->cbDrawEpure.Enabled = FIsolineResult;
    // The setting is copied at opening, so a later change of it does not alter how this dialog's
    // lines are read: one current line without waiting, the marked lines when modal.
    const bool nonModal = NemodalDlg;
    RunResultDialog(*this, std::move(dialog), true, false, [nonModal](TPipelineView& target, const TDisplDlg& d) {
        ShowModes(target, d, !nonModal);
    });
}

void TPipelineView::FormViewUpdate(TActionBinding& b)
{
    b.SetEnabled(HasModes());
    if (HasModes())
        b.SetCheckedFlag(FQuantity == PipelineQuantity::ModeDisplacements);
}

void TPipelineView::FormAnimateExecute()
{
    // ChooseLine is an installable handler and may be empty, so it is tested before the call.
    if (!HasModes() || !GetViewDialogs().ChooseLine)
        return;
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < ModeResults->GetModeCount(); ++i) {
        std::string line;
        // The list counts from 1 while the modes count from 0: index 0 is shown as line "1.".
        FormatToString(line, "%3d. f = %6.3f Гц", i + 1, static_cast<double>(ModeResults->GetFrequency(i)));
        lines.push_back(line);
    }
    const int chosen = GetViewDialogs().ChooseLine("Выбор собственной частоты", lines, FModeIndex < 0 ? 0 : FModeIndex);
    // A negative answer or one past the list ends the command before any view is touched.
    if (chosen < 0 || chosen >= static_cast<int>(lines.size()))
        return;
    // The animation runs in the active project window's view, not this one.
    auto* target = dynamic_cast<TPipelineView*>(GetShellServices().GetActiveProjectView());
    if (target == nullptr)
        return;
    // The frames are allocated before the shape is shown, and in the target view, since that is
    // where the animation runs.
    target->AllocateFrames(FramesCount);
    target->ShowModeShape(chosen);
}

void TPipelineView::FormAnimateUpdate(TActionBinding& b)
{
    b.SetEnabled(HasModes());
    if (HasModes())
        b.SetCheckedFlag(FQuantity == PipelineQuantity::ModeShape);
}

// --- forces, stresses, support loads ---

void TPipelineView::ForceViewExecute()
{
    auto dialog = std::make_unique<TForceDlg>(GetPipeline());
    // The item may stay negative here, because PreselectedChoice raises it to 0 for the motion
    // quantities alone.
    dialog->InitFromChoice(PreselectedChoice(PipelineQuantity::Forces));
    dialog->cbParam.SetItemIndex(FForceParam);
    dialog->cbWCS.Checked = FForceWCS;
    dialog->cbShowSrc.Checked = FShowSrc;
    dialog->cbShowDef.Checked = FShowDef;
    dialog->cbShowSrc.Enabled = dialog->cbShowDef.Checked;
    dialog->cbDrawEpure.Checked = FDrawEpure;
    RunResultDialog(*this, std::move(dialog), true, false, [](TPipelineView& target, const TForceDlg& d) {
        target.ShowForces(d.GetChoice(), d.cbParam.ItemIndex, d.cbWCS.Checked, d.cbShowSrc.Checked,
                          d.cbShowDef.Checked, d.cbDrawEpure.Checked);
    });
}

void TPipelineView::ForceViewUpdate(TActionBinding& b)
{
    const bool enabled = StaticHolds(ForceItems) || SeismicHolds(&TSeismDescriptor::Force) ||
                         VibrationResults != nullptr || DynamicHolds(DynForces);
    // Forces may come from any of the four result sets, so the command goes off only when none of
    // them has any.
    b.SetEnabled(enabled);
    if (enabled)
        b.SetCheckedFlag(FQuantity == PipelineQuantity::Forces);
}

void TPipelineView::StressViewExecute()
{
    auto dialog = std::make_unique<TStressDlg>(GetPipeline());
    dialog->Caption = "Визуализация напряжений";
    dialog->InitFromChoice(PreselectedChoice(PipelineQuantity::Stresses));
    dialog->cbShowSrc.Checked = FShowSrc;
    dialog->cbShowDef.Checked = FShowDef;
    dialog->cbShowSrc.Enabled = FShowDef;
    // The box is preset only where the dialog offers it. When it is hidden, the dialog's own state
    // is what goes on to ShowStresses.
    if (dialog->cbMaxTrnStress.Visible)
        dialog->cbMaxTrnStress.Checked = FMaxTrnValue;
    dialog->cbDrawEpure.Checked = FDrawEpure;
    dialog->cbThickStress.Checked = FThickStress;
    // The second true sends the applied choice to the active project view; the other result
    // dialogs here address the main one.
    RunResultDialog(*this, std::move(dialog), true, true, [](TPipelineView& target, const TStressDlg& d) {
        target.ShowStresses(d.GetChoice(), d.cbShowSrc.Checked, d.cbShowDef.Checked, d.cbMaxTrnStress.Checked,
                            d.cbDrawEpure.Checked, d.cbThickStress.Checked);
    });
}

void TPipelineView::StressViewUpdate(TActionBinding& b)
{
    // Static stresses count only if the first stage has a nonzero mark. The empty test must stand
    // before front(), which is undefined on an empty vector.
    const bool statics = StaticHolds(StressItems) && !StaticResults->StressStages.empty() &&
                         StaticResults->StressStages.front() != 0;
    const bool enabled = statics || SeismicResults != nullptr || VibrationResults != nullptr ||
                         DynamicHolds(DynStresses);
    b.SetEnabled(enabled);
    if (enabled)
        b.SetCheckedFlag(FQuantity == PipelineQuantity::Stresses);
}

void TPipelineView::NagrOporViewExecute()
{
    auto dialog = std::make_unique<TNagrOporDlg>(GetPipeline());
    dialog->InitFromChoice(PreselectedChoice(PipelineQuantity::SupportLoads));
    RunResultDialog(*this, std::move(dialog), true, false,
                    [](TPipelineView& target, const TNagrOporDlg& d) { target.ShowSupportLoads(d.GetChoice()); });
}

void TPipelineView::NagrOporViewUpdate(TActionBinding& b)
{
    TPipeline* pipeline = GetPipeline();
    // A pipeline without supports disables the command whatever results are loaded, so this test
    // comes first.
    if (pipeline == nullptr || pipeline->CountSupport(false) == 0) {
        b.SetEnabled(false);
        return;
    }
    // Dynamic support loads are judged by the force records; there is no separate kind asked for
    // them.
    const bool enabled = StaticHolds(LoadItems) || (SeismicResults != nullptr && SeismicResults->SupportLoadSetCount > 0) ||
                         VibrationResults != nullptr || DynamicHolds(DynForces);
    b.SetEnabled(enabled);
    if (enabled)
        b.SetCheckedFlag(FQuantity == PipelineQuantity::SupportLoads);
}

// --- seismic criteria and springs: always modal ---

void TPipelineView::MGSCriterionExecute()
{
    TPipeline* pipeline = GetPipeline();
    // The criterion needs static and seismic results together and a pipeline with uStaSei equal to
    // 2. If one of these fails, the balloon says what is required and no dialog opens.
    if (StaticResults == nullptr || SeismicResults == nullptr || pipeline == nullptr || pipeline->uStaSei != 2) {
        GetShellServices().ShowTrayBalloon("Для оценки по методу граничной сейсмостойкости необходимы результаты "
                                           "статического расчета и сейсмического расчета без учёта статики!",
                                           nullptr, BalloonWarning);
        return;
    }
    auto dialog = std::make_unique<TMgsDlg>(pipeline);
    // The item alone is taken over from the shown result, as the criterion works on an action and
    // not on a result kind.
    dialog->SelectAction(FResultChoice.Item);
    dialog->cbShowSrc.Checked = FShowSrc;
    dialog->cbShowSrc.Enabled = FShowDef;
    dialog->cbShowDef.Checked = FShowDef;
    dialog->cbMaxTrnValue.Checked = FMaxTrnValue;
    dialog->cbDrawEpure.Checked = FDrawEpure;
    // The first false keeps this dialog modal even when NemodalDlg is set.
    RunResultDialog(*this, std::move(dialog), false, false, [](TPipelineView& target, const TMgsDlg& d) {
        target.ShowSeismicCriteria(d.GetAction(), d.cbShowSrc.Checked, d.cbShowDef.Checked, d.cbMaxTrnValue.Checked,
                                   d.cbDrawEpure.Checked);
    });
}

void TPipelineView::MGSCriterionUpdate(TActionBinding& b)
{
    // Seismic results suffice to enable the command; the remaining conditions are checked in
    // MGSCriterionExecute, which answers with the balloon.
    b.SetEnabled(SeismicResults != nullptr);
}

void TPipelineView::PrugResultExecute()
{
    auto dialog = std::make_unique<TPrugResultDlg>(GetPipeline());
    dialog->InitFromChoice(FResultChoice);
    RunResultDialog(*this, std::move(dialog), false, false,
                    [](TPipelineView& target, const TPrugResultDlg& d) { target.ShowSpringResults(d.GetChoice()); });
}

void TPipelineView::PrugResultUpdate(TActionBinding& b)
{
    TPipeline* pipeline = GetPipeline();
    // The count is read last, after the pipeline has been tested for null.
    b.SetEnabled(StaticResults != nullptr && pipeline != nullptr && pipeline->CountBasePrug(false) > 0);
}

// --- texts ---

std::string TPipelineView::ResultTextFileName() const
{
    const TPipelineDoc* document = PipelineDocument();
    // Folder and name are joined without a separator, so the folder must end with one: "D:\work\"
    // and "net" give "D:\work\net_out.txt". Without a document the path is empty.
    return document != nullptr ? document->GetFolder() + document->GetName() + "_out.txt" : std::string();
}

std::string TPipelineView::SectionReportFileName() const
{
    const TPipelineDoc* document = PipelineDocument();
    // Built like the result text's path but with its own ending, so the two reports do not
    // overwrite each other.
    return document != nullptr ? document->GetFolder() + document->GetName() + "_section.txt" : std::string();
}

void TPipelineView::ShowTextResultExecute()
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr)
        return;
    // An unsaved project has no folder of its own to write beside.
    if (document->GetName().empty() && !document->SaveAs(ProjectFilter))
        return;
    // The path is formed after SaveAs, since saving is what gives a new project its name and
    // folder.
    const std::string path = ResultTextFileName();
    // Another result's text must not be shown as this one's.
    RemoveFile(path);
    // A null object, as for a kind without results, skips all writing and ends at the message
    // below.
    TResAsStac* results = ResultObjectOf(FResultChoice.Kind);
    const TResultSelector item = SelectorOf(FResultChoice);
    if (results != nullptr) {
        switch (FQuantity) {
        case PipelineQuantity::Displacements:
            // Each report is written only after its item has been read; a failed read leaves no
            // file behind. The flag here is the reverse of FResultLCS, while the force report
            // takes FForceWCS as it stands.
            if (results->ReadDisplacements(item))
                results->WriteDisplacementReport(path.c_str(), item, !FResultLCS);
            break;
        case PipelineQuantity::Stresses:
            if (results->ReadStresses(item))
                results->WriteStressReport(path.c_str(), item);
            break;
        case PipelineQuantity::SupportLoads:
            if (results->ReadSupportLoads(item))
                results->WriteSupportLoadReport(path.c_str(), item);
            break;
        case PipelineQuantity::Forces:
            if (results->ReadForces(item))
                results->WriteForceReport(path.c_str(), item, FForceWCS);
            break;
        // The other quantities, such as velocities and mode shapes, have no report and so leave no
        // file.
        default: break;
        }
    }
    // The file's presence is the one sign of success for all the branches above. This holds
    // because the old file was removed first.
    if (!FileExistsNow(path)) {
        GetShellServices().ShowAppMessage("Для показанного результата текст не выводится.", nullptr,
                                          MB_OK | MB_ICONWARNING);
        return;
    }
    OpenInEditor(path, path);
}

void TPipelineView::ShowTextResultUpdate(TActionBinding& b)
{
    // Kind 0 means that no result is chosen, so there is nothing to write out.
    b.SetEnabled(FResultChoice.Kind != 0);
    b.SetVisible(false);
}

void TPipelineView::ShowSectionResultExecute()
{
    TPipelineDoc* document = PipelineDocument();
    TSuperElement* run = document != nullptr ? document->GetCurrentRun() : nullptr;
    if (run == nullptr || StaticResults == nullptr)
        return;
    if (document->GetName().empty() && !document->SaveAs(ProjectFilter))
        return;
    const TSection* section = document->GetCurrentSection();
    const std::string path = SectionReportFileName();
    // The report appends: a fresh file holds this section alone.
    RemoveFile(path);
    // Without a current section the index 0x7FFFFFFF is passed; ShowSectionResultUpdate treats the
    // same value as no section.
    StaticResults->WriteRunReport(path.c_str(), run, section != nullptr ? section->GetIndex() : 0x7FFFFFFF);
    if (FileExistsNow(path))
        OpenInEditor(path, "Результаты для сечения");
}

void TPipelineView::ShowSectionResultUpdate(TActionBinding& b)
{
    b.SetVisible(false);
    const TPipelineDoc* document = PipelineDocument();
    const TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    // The run, the static results and a section with a real index are all needed. The tests run
    // from left to right, so neither pointer is used before its null check.
    b.SetEnabled(document != nullptr && document->GetCurrentRun() != nullptr && StaticResults != nullptr &&
                 section != nullptr && section->GetIndex() != 0x7FFFFFFF);
}

void TPipelineView::SumMassExecute()
{
    if (ModeResults == nullptr)
        return;
    // The six values start at zero, so a direction that is not filled in prints as 0.
    float mass[6] = {};
    ModeResults->GetTotalMass(mass);
    char text[256];
    // The size limit cuts an overlong text short instead of writing past the buffer.
    std::snprintf(text, sizeof text, "Mасса трубопровода по направлениям:\n%G, %G, %G, %G, %G, %G", mass[0],
                  mass[1], mass[2], mass[3], mass[4], mass[5]);
    GetShellServices().ShowAppMessage(text, nullptr, MB_OK);
}

void TPipelineView::SumMassUpdate(TActionBinding& b)
{
    b.SetEnabled(ModeResults != nullptr);
}

// --- the result of a run that has just ended ---

namespace {
// The line of a result dialog after the user picks the analysis in it: the
// last static line (the stage that sums the others up, or the maximum over
// the stages), the maximum over the seismic actions, the first frequency,
// the dynamic maximum over the steps. False when the kind lists nothing.
bool ChooseRunLine(TBaseResultDlg& dialog, int kind, TResultChoice& choice)
{
    // The dialog is never put on the screen here. Its handlers are called by hand in the order a
    // user would cause them: show, pick the kind, pick the line.
    dialog.FormShow();
    // A negative line means that the dialog does not offer this kind, and the caller moves on to
    // its next attempt.
    const int line = dialog.cbTypeResult.FindData(kind);
    if (line < 0)
        return false;
    dialog.cbTypeResultChange(line);
    // Steps count from 0, so the step count itself is the entry after the last step. With 200
    // steps, 0 to 199, entry 200 is the maximum.
    if (kind == 5 && DynamicResults != nullptr)
        dialog.SelectStep(DynamicResults->GetStepCount());
    if (kind == 1 || kind == 4) {
        if (dialog.ListBox.Count() == 0)
            return false;
        // With 5 static lines this selects index 4. For kind 4 a line the dialog has already
        // selected is kept, and the first is taken only when there is none.
        if (kind == 1)
            dialog.SelectItem(dialog.ListBox.Count() - 1);
        else if (dialog.ListBox.ItemIndex < 0)
            dialog.SelectItem(0);
    }
    choice = dialog.GetChoice();
    // The dialog has the last word: a choice of another kind, or a static one with a negative
    // item, is refused.
    return choice.Kind == kind && (kind != 1 || choice.Item >= 0);
}
}  // namespace

// Shows the best picture for the analysis of the given kind: the first mode for kind 2, otherwise
// stresses if they can be listed and displacements if not.
void TPipelineView::ShowAnalysisResult(int kind)
{
    if (kind == 2) {
        if (HasModes())
            ShowModeDisplacements(0, 0, FShowSrc, FShowDef, FDrawEpure, true);
        return;
    }
    // Kinds outside 1 to 5 change nothing in the view.
    if (kind < 1 || kind > 5)
        return;
    // This is true for each kind except 1, which must prove its stresses by the same test as
    // StressViewUpdate.
    const bool statics = kind != 1 || (StaticHolds(StressItems) && !StaticResults->StressStages.empty() &&
                                       StaticResults->StressStages.front() != 0);
    TResultChoice choice;
    TStressDlg stresses(GetPipeline());
    // The tests run from left to right, so the dialog is worked only once the stresses are known
    // to exist. If this attempt fails, choice may hold a half-made answer, which the displacement
    // attempt overwrites on success.
    if (statics && (kind != 5 || DynamicHolds(DynStresses)) && ChooseRunLine(stresses, kind, choice)) {
        ShowStresses(choice, FShowSrc, FShowDef, FMaxTrnValue, FDrawEpure, false);
        return;
    }
    TDisplDlg displacements(PipelineQuantity::Displacements, GetPipeline());
    if (ChooseRunLine(displacements, kind, choice)) {
        // Displacements need a real line, the same rule as in PreselectedChoice.
        if (choice.Item < 0)
            choice.Item = 0;
        // The view's own settings are kept, but component 0, no collisions and isolines are
        // forced.
        ShowDisplacements(choice, 0, FResultLCS, FShowSrc, FShowDef, FDrawEpure, false, true);
    }
}
