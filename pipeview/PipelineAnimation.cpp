// Playing and recording results that change over steps, and the commands of
// the running mode-shape animation.
#include <algorithm>

#include "ActionBinding.h"
#include "PipelineCommand.h"
#include "PipelineView.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResultDialogs.h"
#include "ResultGlobals.h"
#include "ViewDialogs.h"
#include "ViewHost.h"

namespace {

// Chooses by the kind of the shown result what the playing and recording commands do. Seismic and
// dynamic results pass through AskStepRange, and the accepted range goes to PlaySteps or
// RecordStepsToAVI under a busy scope, followed by a new caption and redraw. Mode shapes skip the
// range and write their prepared frames. The Update methods enable each command from the same
// FResultChoice, through HasStepsToPlay or IsAnimating.
constexpr int ModeShapesKind = 2;
constexpr int SeismicKind = 3;
constexpr int DynamicKind = 5;

// The hourglass for the life of a command, also when it ends by a thrown text.
class TBusyScope {
public:
    // Keeps a reference, so the dialogs must outlive the scope.
    explicit TBusyScope(const TViewDialogs& dialogs) : Dialogs(dialogs) { Set(true); }
    ~TBusyScope() { Set(false); }
    // A copy would clear the busy state a second time, perhaps while the command still runs.
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    void Set(bool busy) const
    {
        if (Dialogs.SetBusy)
            Dialogs.SetBusy(busy);
    }
    const TViewDialogs& Dialogs;
};

}  // namespace

// Seismic steps are counted for the chosen case, dynamic ones for the whole result. Any other
// kind, or results not loaded, gives 0.
std::int32_t TPipelineView::ShownStepCount() const
{
    if (FResultChoice.Kind == SeismicKind && SeismicResults != nullptr)
        return SeismicResults->GetStepCount(FResultChoice.Case);
    if (FResultChoice.Kind == DynamicKind && DynamicResults != nullptr)
        return DynamicResults->GetStepCount();
    return 0;
}

// Dynamic results compare the chosen item with the step count: of 10 steps, item 9 passes and 10
// does not. Seismic results compare the case with the number of actions instead.
bool TPipelineView::HasStepsToPlay() const
{
    if (FResultChoice.Kind == DynamicKind)
        return DynamicResults != nullptr && FResultChoice.Item < DynamicResults->GetStepCount();
    if (FResultChoice.Kind == SeismicKind)
        return SeismicResults != nullptr && FResultChoice.Case < SeismicResults->GetActionCount();
    return false;
}

// False when no dialog is installed or the dialog declines; callers then stop before changing
// anything.
bool TPipelineView::AskStepRange(TAnimationChoice& choice) const
{
    const auto& ask = GetViewDialogs().AskAnimation;
    if (!ask)
        return false;
    if (FResultChoice.Kind == SeismicKind || FResultChoice.Kind == DynamicKind) {
        // Offers the full range, counted from 1: 40 steps give 1 to 40. Other kinds keep the
        // caller's defaults.
        choice.Count = ShownStepCount();
        choice.First = 1;
        choice.Last = choice.Count;
    }
    return ask(choice);
}

void TPipelineView::AnimateFramesExecute()
{
    TAnimationChoice choice;
    if (!AskStepRange(choice))
        return;
    // Opened only after the question, so the hourglass does not cover the dialog.
    TBusyScope busy(GetViewDialogs());
    PlaySteps(choice.First, choice.Last, choice.Step);
    UpdateResultCaption();
    Redraw();
}

void TPipelineView::AnimateFramesUpdate(TActionBinding& binding) { binding.SetEnabled(HasStepsToPlay()); }

void TPipelineView::SaveToAVIExecute()
{
    const TViewDialogs& dialogs = GetViewDialogs();
    std::string name;
    // The file name is asked before the range; cancelling either one writes nothing.
    if (!dialogs.SaveFileName || !dialogs.SaveFileName("Сохранить AVI-файл", "AVI-файл (*.avi) | *.avi", "avi", name))
        return;
    const int kind = FResultChoice.Kind;
    TAnimationChoice choice;
    // Mode shapes record the frames already prepared: no range to ask.
    if (kind != ModeShapesKind && !AskStepRange(choice))
        return;
    TBusyScope busy(dialogs);
    // Stays false for kinds without a recording, so no completion message appears for them.
    bool written = false;
    if (kind == ModeShapesKind) {
        written = SaveFramesToAVI(name);
    } else if (kind == SeismicKind || kind == DynamicKind) {
        written = RecordStepsToAVI(name, choice.First, choice.Last, choice.Step);
        UpdateResultCaption();
        Redraw();
    }
    if (written && dialogs.TrayMessage)
        dialogs.TrayMessage("Запись видеоролика завершена!");
    UpdateResultCaption();
    Redraw();
}

// Shown mode shapes write the frames prepared for them; without frames the
// writing says so.
void TPipelineView::SaveToAVIUpdate(TActionBinding& binding)
{
    binding.SetEnabled(FResultChoice.Kind == ModeShapesKind || HasStepsToPlay());
}

void TPipelineView::StopAnimateExecute() { SetPaused(!IsPaused()); }

void TPipelineView::StopAnimateUpdate(TActionBinding& binding)
{
    binding.SetEnabled(FResultChoice.Kind == ModeShapesKind && IsAnimating());
    binding.SetCheckedFlag(IsPaused());
}

void TPipelineView::SpeedAnimationExecute()
{
    TSpeedAnimDlg dialog;
    dialog.Speed = GetAnimationInterval();
    // The slider changes the running animation while the dialog is still open.
    dialog.TrackBar1Change = [this](int position) { SetAnimationInterval(position); };
    // Without a host the dialog keeps its own position.
    if (Host != nullptr)
        dialog.Placed = Host->ClientToScreen(dialog.Left, dialog.Top);
    dialog.ShowModal();
    // Limits the final value to 100 to 1000: 40 becomes 100, 2500 becomes 1000.
    SetAnimationPeriod(std::clamp(dialog.Speed, 100, 1000));
}

void TPipelineView::SpeedAnimationUpdate(TActionBinding& binding)
{
    binding.SetEnabled(FResultChoice.Kind == ModeShapesKind && IsAnimating());
}

void TPipelineView::AnimateMassExecute()
{
    FAnimateMass = !FAnimateMass;
    // The mass size is computed anew at each switching on; switching off leaves size and render
    // style as they are.
    if (FAnimateMass) {
        RenderStyle = 2;
        FMassSize = ComputeAutoMassSize();
    }
    Redraw();
}

void TPipelineView::AnimateMassUpdate(TActionBinding& binding)
{
    binding.SetEnabled(FResultChoice.Kind == ModeShapesKind && IsAnimating());
    binding.SetCheckedFlag(FAnimateMass);
}
