/*
 * Holds the state and behaviour of the result dialogs, while an installed runner shows them. A
 * stored choice enters through InitFromChoice, which fills the boxes and lists and ends in
 * SelectStep; GetChoice turns the same state back into a choice. The user's handlers change that
 * state too, and some of them apply it at once through AutoApply. The fills read the global result
 * objects, any of which may be null, and depend on Kind, Action and CaseGroup being set
 * beforehand. Steps count from 0 in the state and in choices but from 1 on the slider.
 */
#include "ResultDialogs.h"

#include <cstdio>
#include <string>

#include "LoadVariant.h"
#include "Pipeline.h"
#include "ResFreq.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "TextError.h"

namespace {
// Borrowed: nothing here deletes it, so whoever installed a runner has to clear it with a null
// before destroying it.
TResultDlgRunner* InstalledRunner = nullptr;

// The pattern must hold exactly one integer conversion such as %d. Text beyond 127 bytes is cut,
// so names of free length are appended by the callers instead of being formatted here.
std::string Format(const char* pattern, int number)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// Fixed widths keep the lines in columns: number 1 and 2.5 Hz give "  1. f =  2.500 Гц".
std::string FrequencyLine(int number, float hz)
{
    char text[64];
    std::snprintf(text, sizeof text, "%3d. f = %6.3f Гц", number, static_cast<double>(hz));
    return text;
}
} // namespace

void SetResultDlgRunner(TResultDlgRunner* runner)
{
    InstalledRunner = runner;
}

TResultDlgRunner* GetResultDlgRunner()
{
    return InstalledRunner;
}

void CloseResultDialogsOf(const void* owner)
{
    // Without a runner no dialog can be open, so there is nothing to close.
    if (InstalledRunner != nullptr)
        InstalledRunner->CloseDialogsOf(owner);
}

// --- the list dialog ---

TResultDlg::TResultDlg(const char* className, const char* caption) : ClassName(className), Caption(caption) {}

// No runner gives false, the same answer as a dialog that was not confirmed.
bool TResultDlg::ShowModal()
{
    return InstalledRunner != nullptr && InstalledRunner->RunModal(*this);
}

// Takes over the dialog and passes it on to the runner; the caller must not use it afterwards. The
// callback is stored first, as the pointer is empty once the dialog has been moved on.
void TResultDlg::ShowNonModal(std::unique_ptr<TResultDlg> dialog, std::function<void(TResultDlg&)> apply)
{
    dialog->OnApply = std::move(apply);
    // Without a runner nobody can press its buttons: it closes at once.
    if (InstalledRunner != nullptr)
        InstalledRunner->ShowNonModal(std::move(dialog));
}

// Closes the dialog in either case, but confirms it only when something is chosen.
bool TResultDlg::OkBtnClick()
{
    bool chosen = ListBox.ItemIndex >= 0;
    // In a list of several lines one marked line is enough, even without a current row. In a
    // single-choice list the marks are ignored.
    for (const TDlgLine& line : ListBox.Lines)
        chosen = chosen || (ListBox.MultiSelect && line.Selected);
    Closed = true;
    ModalOk = chosen;
    return chosen;
}

void TResultDlg::SelectItem(int index)
{
    // With a single choice a negative index means the first line.
    if (!ListBox.MultiSelect) {
        ListBox.SetItemIndex(index < 0 ? 0 : index);
        return;
    }
    // Here a mark is added and earlier marks stay, so calls for 2 and then 5 leave both lines
    // marked. An index outside the list changes nothing.
    if (index >= 0 && index < ListBox.Count()) {
        ListBox.Lines[static_cast<std::size_t>(index)].Selected = true;
        ListBox.ItemIndex = index;
    }
}

void TResultDlg::Apply()
{
    // Modal dialogs do not call back. The second test matters because calling an empty
    // std::function throws.
    if (NonModal && OnApply)
        OnApply(*this);
}

void TResultDlg::AutoApply()
{
    // Handlers call this after each change, and the user's box decides whether the change takes
    // effect right away.
    if (NonModal && cbAutoApply.Checked)
        Apply();
}

// --- the base of the result dialogs ---

TBaseResultDlg::TBaseResultDlg(const char* className, const char* caption, const TPipeline* pipeline)
    : TResultDlg(className, caption)
{
    // Kept as a plain pointer that may be null; the methods below test it before use. The project
    // must outlive the dialog.
    Pipeline = pipeline;
    HelpContext = 102040;
    MinWidth = 486;
    MinHeight = 405;
    cbVozde.Visible = false;
}

// The returned value also indexes the count tables in ListStaticItems, so the order of the kinds
// and of those tables must agree.
int TBaseResultDlg::StaticFamily() const
{
    return DisplacementItems;
}

// Turns a line within a group into the item number that choices store. Without results the line
// number itself is used.
std::int32_t TBaseResultDlg::StaticItemAt(std::int32_t line, std::int32_t group) const
{
    return StaticResults != nullptr ? StaticResults->ItemIndex(static_cast<TStaticItemKind>(StaticFamily()), line, group)
                                    : line;
}

// The way back for InitStatic: a stored item yields its group here and its line in
// StaticIndexInGroup.
std::int32_t TBaseResultDlg::StaticItemGroup(std::int32_t item) const
{
    return StaticResults != nullptr ? StaticResults->ItemGroup(static_cast<TStaticItemKind>(StaticFamily()), item) : 0;
}

std::int32_t TBaseResultDlg::StaticIndexInGroup(std::int32_t item, std::int32_t group) const
{
    return StaticResults != nullptr
               ? StaticResults->ItemPosition(static_cast<TStaticItemKind>(StaticFamily()), item, group)
               : item;
}

// An empty answer means "no such line", and ListStaticItems then skips the item.
std::string TBaseResultDlg::StaticItemCaption(std::int32_t item, std::int32_t group) const
{
    if (StaticResults == nullptr)
        return {};
    // Lives only during this call, which is why the caption is copied into a string before
    // returning.
    char buffer[ItemNameSize] = "";
    const TResultSelector selector{0, item, -1, group};
    const char* caption = nullptr;
    // A stage the tables do not know leaves its line out rather than the list.
    try {
        switch (StaticFamily()) {
        case ForceItems: caption = StaticResults->GetForceItemName(selector, buffer, true); break;
        case StressItems: caption = StaticResults->GetStressItemName(selector, buffer, true); break;
        case LoadItems: caption = StaticResults->GetSupportLoadItemName(selector, buffer, true); break;
        default: caption = StaticResults->GetDisplacementItemName(selector, buffer, true); break;
        }
    } catch (const CTextError&) {
        // Only this error is absorbed; any other exception leaves the method and ends the fill.
        caption = nullptr;
    }
    return caption != nullptr ? std::string(caption) : std::string();
}

// Serves as a count and also as the index of the maximum, which follows the last action.
std::int32_t TBaseResultDlg::SeismicActionCount() const
{
    return SeismicResults != nullptr ? SeismicResults->GetActionCount() : 0;
}

bool TBaseResultDlg::PerActionOutput() const
{
    // Decides the layout of the action box: a row per action plus the maximum, or the maximum
    // alone.
    return Pipeline != nullptr && Pipeline->OutIntPtSei != 0;
}

// Spectrum actions are listed by modes, the others by time steps. An index outside the project's
// actions, including that of the maximum, gives false, so callers test for the maximum first.
bool TBaseResultDlg::IsSpectrumAction(std::int32_t action) const
{
    const TSeismAffect* affect = Pipeline != nullptr && action >= 0 && action < Pipeline->SeismAffects.GetCount()
                                     ? Pipeline->SeismAffects.At(action)
                                     : nullptr;
    return affect != nullptr && (affect->Kind == SeismSpectrumProjections || affect->Kind == SeismSpectrumModulus);
}

// The row of the box is the group number: variants first, then combinations. With 3 variants, rows
// 0 to 2 are variants and row 3 is "Комбинация нагрузок №1".
void TBaseResultDlg::FillLoadCases()
{
    cbVozde.Clear();
    if (Pipeline != nullptr) {
        for (std::int32_t i = 0; i < Pipeline->LoadVariants.GetCount(); ++i) {
            const std::string name = Pipeline->LoadVariants.At(i)->GetShortName(64);
            // The first variant goes by its plain name, so the second one is shown as №1.
            cbVozde.Add(i == 0 ? name : Format("Вариант нагрузки №%d. ", i) + name);
        }
        for (std::int32_t i = 0; i < Pipeline->LoadCombinations.GetCount(); ++i) {
            const char* name = Pipeline->LoadCombinations.At(i)->GetName();
            cbVozde.Add(Format("Комбинация нагрузок №%d. ", i + 1) + (name != nullptr ? name : ""));
        }
    }
    // CaseGroup has to be set before this call. A box with a single row offers no choice and is
    // hidden.
    cbVozde.SetItemIndex(CaseGroup);
    cbVozde.Visible = cbVozde.Count() > 1;
}

void TBaseResultDlg::FillSeismicActions()
{
    cbVozde.Clear();
    if (PerActionOutput() && Pipeline != nullptr)
        for (std::int32_t i = 0; i < Pipeline->SeismAffects.GetCount(); ++i)
            cbVozde.Add(Format(IsSpectrumAction(i) ? "Возд.№%d(спектр)" : "Возд.№%d(акс-ма)", i + 1));
    // Last in both layouts: after the actions its row equals their number, and without per-action
    // output it is row 0.
    cbVozde.Add("Максимум");
    cbVozde.SetItemIndex(Action);
    cbVozde.Visible = true;
}

// Lists one group of static results. Group 0 takes its length from the stage table of the family,
// the other groups share a fixed number of items.
void TBaseResultDlg::ListStaticItems(bool withGroup)
{
    std::int32_t count = 0;
    if (StaticResults != nullptr) {
        const TResStac& r = *StaticResults;
        const std::int32_t base[] = {static_cast<std::int32_t>(r.DisplacementStages.size()),
                                     static_cast<std::int32_t>(r.ForceStages.size()),
                                     static_cast<std::int32_t>(r.StressStages.size()),
                                     static_cast<std::int32_t>(r.SupportLoadStages.size())};
        const std::int32_t per[] = {r.DisplacementItemsPerGroup, r.ForceItemsPerGroup, r.StressItemsPerGroup,
                                    r.LoadItemsPerGroup};
        count = CaseGroup == 0 ? base[StaticFamily()] : per[StaticFamily()];
    }
    StepBox.Visible = false;
    ListBox.Visible = true;
    ListBox.Clear();
    for (std::int32_t i = 0; i < count; ++i) {
        // The line keeps its item number as data, because skipped captions make rows and positions
        // differ.
        const std::int32_t item = StaticItemAt(i, CaseGroup);
        // Passing 0 for the group when withGroup is off gives the caption of the base stage.
        const std::string caption = StaticItemCaption(item, withGroup ? CaseGroup : 0);
        if (!caption.empty())
            ListBox.Add(caption, item);
    }
}

void TBaseResultDlg::FinishStaticItems()
{
    // Tries the remembered line first; if that leaves no line chosen, as in a shorter list, the
    // first one is taken.
    ListBox.SetItemIndex(CaseItem);
    if (ListBox.ItemIndex < 0)
        ListBox.SetItemIndex(0);
    cbVozde.Visible = cbVozde.Count() > 1;
}

void TBaseResultDlg::FillStaticItems()
{
    ListStaticItems(false);
    FinishStaticItems();
}

// Turns the dialog into a picker of eigenfrequencies. With MultiSelect on, SelectItem adds marks
// and several modes can be confirmed together. The analysis panel is hidden because modes belong
// to no analysis type, and FormShow skips its box for Kind 2 as well.
void TBaseResultDlg::FillModes()
{
    CalcTypePanel.Visible = false;
    StepBox.Visible = false;
    ListBox.Visible = true;
    ListBox.MultiSelect = true;
    Caption = "Выбор собственной частоты";
    ListBox.Clear();
    if (ModeResults != nullptr)
        for (std::int32_t i = 0; i < ModeResults->GetModeCount(); ++i)
            ListBox.Add(FrequencyLine(i + 1, ModeResults->GetFrequency(i)), i);
}

// Lists the modes of a spectrum action, in which a line number is also the step index.
void TBaseResultDlg::ListModesOfAction(std::int32_t action)
{
    // Hides the slider. GetChoice looks at its visibility to decide between slider and list, so a
    // slider left visible would hide the chosen line.
    SetStepCount(0);
    ListBox.Visible = true;
    ListBox.Clear();
    const std::int32_t modes = ModeResults != nullptr ? ModeResults->GetModeCount() : 0;
    for (std::int32_t i = 0; i < modes; ++i)
        ListBox.Add(FrequencyLine(i + 1, ModeResults->GetFrequency(i)), i);
    // More steps than modes means that the dropped frequencies are present too. With 10 modes they
    // take rows 10, 11 and 12 for X, Y and Z.
    if (SeismicResults != nullptr && SeismicResults->GetStepCount(action) > modes)
        for (const char* axis : {"X", "Y", "Z"})
            ListBox.Add(std::string("Отброшенные частоты по ") + axis);
}

// One line per action and one for the maximum, whose row equals the number of actions. That is why
// SelectStep can pass the action count as a line number.
void TBaseResultDlg::ListSeismicActionLines()
{
    SetStepCount(0);
    ListBox.Visible = true;
    ListBox.Clear();
    const std::int32_t actions = Pipeline != nullptr ? Pipeline->SeismAffects.GetCount() : 0;
    for (std::int32_t i = 0; i < actions; ++i)
        ListBox.Add(Format("Воздействие №%d", i + 1), i);
    if (SeismicResults != nullptr) {
        const TSeismDescriptor& g = SeismicResults->GetGlobalDescriptor();
        // The line appears when at least one of the overall maxima is positive.
        if (g.MaxDisplacement > 0 || g.MaxVelocity > 0 || g.MaxAcceleration > 0 || g.MaxForce > 0 ||
            g.MaxStress1 > 0 || g.MaxStress2 > 0)
            ListBox.Add("Максимум по всем воздействиям", actions);
    }
}

// Chooses the layout for the current Action, which callers set beforehand together with the row of
// cbVozde.
void TBaseResultDlg::FillSeismicItems()
{
    cbVozde.Visible = true;
    if (PerActionOutput() && Action != SeismicActionCount()) {
        if (!IsSpectrumAction(Action)) {
            ListBox.Visible = false;
            // A single time history has no entry for its maximum; that is chosen in the action box
            // instead.
            StepBox.MaximumBox.Visible = false;
            SetStepCount(SeismicResults != nullptr ? SeismicResults->GetStepCount(cbVozde.ItemIndex) : 0);
            return;
        }
        ListModesOfAction(Action);
        ListBox.SetItemIndex(0);
        return;
    }
    // Selects no line itself, so callers follow up with SelectStep.
    ListSeismicActionLines();
}

void TBaseResultDlg::FillVibrationItems()
{
    StepBox.Visible = false;
    cbVozde.Visible = false;
    ListBox.Visible = true;
    ListBox.Clear();
    if (VibrationResults != nullptr)
        for (std::int32_t i = 0; i < VibrationResults->FrequencyCount; ++i) {
            // The count and the table are separate fields, so a line beyond the table shows 0.000
            // instead of reading past its end.
            const float hz = static_cast<std::size_t>(i) < VibrationResults->Frequencies.size()
                                 ? VibrationResults->Frequencies[static_cast<std::size_t>(i)]
                                 : 0.0f;
            ListBox.Add(FrequencyLine(i + 1, hz), i);
        }
}

// Prepares the slider and leaves the position to SelectStep, which callers run next.
void TBaseResultDlg::FillDynamicSteps()
{
    cbVozde.Visible = false;
    ListBox.Visible = false;
    SetStepCount(DynamicResults != nullptr ? DynamicResults->GetStepCount() : 0);
    StepBox.MaximumBox.Visible = true;
}

// Shows the slider for steps 1 to n, or hides it for 0. A hidden slider keeps its old range and
// position.
void TBaseResultDlg::SetStepCount(std::int32_t n)
{
    StepBox.Visible = n > 0;
    if (!StepBox.Visible)
        return;
    StepBox.Caption = Format("Выбор шага (1-%d)", n);
    StepBox.ControlsEnabled = true;
    StepBox.Minimum = 1;
    StepBox.Maximum = n;
    // Keeps the user's position where the new range allows: position 50 becomes 20 when n is 20,
    // and 7 stays 7.
    if (StepBox.Position > n)
        StepBox.Position = n;
    if (StepBox.Position < 1)
        StepBox.Position = 1;
}

void TBaseResultDlg::SetStepLabelTime(std::int32_t step, double timeStep)
{
    char text[96];
    std::snprintf(text, sizeof text, "t(%d) = %g сек", step + 1, step * timeStep);
    StepBox.StepLabel = text;
}

// Moves the dialog to a step, mode or line counted from 0; what the index means depends on Kind
// and, for seismic results, on Action. Both must be current and the lists filled.
void TBaseResultDlg::SelectStep(std::int32_t index)
{
    Step = index;
    switch (Kind) {
    case 2: SelectItem(index); break;
    case 5: {
        const std::int32_t steps = DynamicResults != nullptr ? DynamicResults->GetStepCount() : 0;
        // The index after the last step stands for the maximum: with 200 steps, 0 to 199 are steps
        // and 200 checks the box.
        StepBox.MaximumBox.Checked = index == steps;
        StepBox.ControlsEnabled = !StepBox.MaximumBox.Checked;
        if (StepBox.MaximumBox.Checked) {
            StepBox.StepLabel = "Максимум";
            break;
        }
        SetStepLabelTime(index, Pipeline != nullptr ? Pipeline->DelTimeDyn : 0.0);
        StepBox.Position = index + 1;
        StepBox.StepEdit = std::to_string(index + 1);
        break;
    }
    case 3: {
        const std::int32_t actions = SeismicActionCount();
        if (!PerActionOutput() || Action == actions) {
            // In the list of actions -1 means the maximum, which is the line after the last
            // action.
            SelectItem(index == -1 ? actions : index);
        } else if (!IsSpectrumAction(Action)) {
            if (index == -1)
                index = 0;
            // Step was stored above with the index as passed, so a -1 replaced by 0 has to be
            // stored again.
            Step = index;
            SetStepLabelTime(index, Pipeline != nullptr ? Pipeline->DelTimeSeiStep : 0.0);
            StepBox.Position = index + 1;
            StepBox.StepEdit = std::to_string(index + 1);
        } else {
            SelectItem(index);
        }
        break;
    }
    default: SelectItem(index); break;
    }
}

// Any kind but 0 is taken as it is. For 0 the first analysis with results wins, in the order
// static, seismic, vibration, dynamic; if there are none, Kind stays 0.
void TBaseResultDlg::ChooseKind(std::int32_t kind)
{
    Kind = kind;
    if (kind != 0)
        return;
    // Velocities and accelerations have no static results, so these quantities go on to the next
    // analysis.
    if (StaticResults != nullptr && Quantity != 1644 && Quantity != 1645)
        Kind = 1;
    else if (SeismicResults != nullptr)
        Kind = 3;
    else if (VibrationResults != nullptr)
        Kind = 4;
    else if (DynamicResults != nullptr)
        Kind = 5;
}

// Restores every analysis except the static one, which InitStatic handles. Callers run ChooseKind
// first, because SelectStep works from the member Kind and not from the local one used here.
void TBaseResultDlg::InitFromChoice(const TResultChoice& choice)
{
    std::int32_t kind = choice.Kind;
    if (kind == 0) {
        kind = Kind;
        if (kind == 0 || kind == 1)
            return;
    }
    switch (kind) {
    case 5:
        FillDynamicSteps();
        // Item -1 asks for the maximum and becomes the step count, the index that SelectStep reads
        // that way.
        SelectStep(choice.Item == -1 ? (DynamicResults != nullptr ? DynamicResults->GetStepCount() : 0)
                                     : choice.Item);
        break;
    case 2:
        FillModes();
        SelectStep(choice.Item);
        break;
    case 3: {
        const std::int32_t actions = SeismicActionCount();
        // Case -1 likewise means the maximum over all actions.
        Action = choice.Case == -1 ? actions : choice.Case;
        // A choice of an action the results do not hold shows their maximum.
        if (Action < 0 || Action > actions)
            Action = actions;
        FillSeismicActions();
        // Without per-action output the box has only row 0. The row must be right before the fill
        // below, as the stress dialog takes its Action from it.
        cbVozde.SetItemIndex(PerActionOutput() ? Action : 0);
        FillSeismicItems();
        SelectStep(choice.Item);
        break;
    }
    case 4:
        FillVibrationItems();
        SelectStep(choice.Item);
        break;
    default: break;
    }
}

// Gives back the values InitFromChoice accepts. Static results keep -1 here, and the derived
// dialogs fill in the item.
TResultChoice TBaseResultDlg::GetChoice() const
{
    TResultChoice choice{Kind, -1, -1, 0};
    switch (Kind) {
    case 1: break;
    // The checked maximum is stored as the step count, otherwise the position is brought back to a
    // count from 0: with 200 steps the maximum gives 200 and position 1 gives 0.
    case 5: choice.Item = StepBox.MaximumBox.Checked ? StepBox.Maximum : StepBox.Position - 1; break;
    case 3:
        choice.Case = PerActionOutput() ? Action : SeismicActionCount();
        // A visible slider means a time history; otherwise the row of the list is the item.
        choice.Item = StepBox.Visible ? StepBox.Position - 1 : ListBox.ItemIndex;
        break;
    default: choice.Item = ListBox.ItemIndex; break;
    }
    return choice;
}

// --- handlers ---

void TBaseResultDlg::FormShow()
{
    if (NonModal) {
        ApplyBtn.Visible = true;
        cbAutoApply.Visible = true;
        StayOnTop = true;
    }
    // The mode picker offers no analysis, so its box is not filled.
    if (Kind == 2)
        return;
    // Rebuilt on showing, so that it offers just the analyses with results at that moment.
    cbTypeResult.Clear();
    if (StaticResults != nullptr && Quantity != 1644 && Quantity != 1645)
        cbTypeResult.Add("Статика", 1);
    if (SeismicResults != nullptr)
        cbTypeResult.Add("Сейсмика", 3);
    if (VibrationResults != nullptr)
        cbTypeResult.Add("Вибрации", 4);
    if (DynamicResults != nullptr)
        cbTypeResult.Add("Динамика", 5);
    // Looked up by code, since missing analyses shift the rows.
    cbTypeResult.SetItemIndex(cbTypeResult.FindData(Kind));
}

void TBaseResultDlg::cbTypeResultChange(int line)
{
    cbTypeResult.SetItemIndex(line);
    if (cbTypeResult.ItemIndex < 0)
        return;
    // Taken from the data of the line: when only seismic and dynamic results exist, row 1 means
    // Kind 5.
    Kind = cbTypeResult.ChosenData(0);
    switch (Kind) {
    case 1:
        FillLoadCases();
        FillStaticItems();
        break;
    case 3:
        // The maximum in either layout: the row after the actions, or row 0 when it stands alone.
        // It is set before the fills, which depend on it.
        Action = PerActionOutput() ? SeismicActionCount() : 0;
        FillSeismicActions();
        FillSeismicItems();
        SelectStep(SeismicActionCount());
        break;
    case 4:
        FillVibrationItems();
        SelectStep(0);
        break;
    case 5:
        FillDynamicSteps();
        SelectStep(0);
        break;
    default: break;
    }
    AutoApply();
}

void TBaseResultDlg::cbVozdeChange(int line)
{
    if (Kind == 3) {
        // Choosing the same action again keeps the current step and refills nothing.
        if (line == Action)
            return;
        cbVozde.SetItemIndex(line);
        // Saved before the refill, which may show or hide the slider.
        const bool wasVisible = StepBox.Visible;
        Action = line;
        FillSeismicItems();
        const std::int32_t actions = SeismicActionCount();
        // The step carries over only from one time history to another: step 7 stays 7 there, while
        // a change to or from a mode list starts at 0. The maximum selects its own line.
        const std::int32_t step = Action == actions ? actions : wasVisible && StepBox.Visible ? Step : 0;
        SelectStep(step);
    } else if (Kind == 1) {
        if (line == CaseGroup)
            return;
        cbVozde.SetItemIndex(line);
        // Set before FillStaticItems, which lists this group.
        CaseGroup = line;
        // The list keeps its line number across the groups.
        CaseItem = ListBox.ItemIndex;
        FillStaticItems();
    }
    AutoApply();
}

void TBaseResultDlg::ListBoxClick(int line)
{
    // The marks of a list of several lines are the form's to set.
    if (line >= 0 && line < ListBox.Count())
        ListBox.ItemIndex = line;
    AutoApply();
}

// Unlike the list dialog's version, it confirms even when no line is chosen. A non-modal dialog
// applies regardless of the automatic box, and does so before it is marked closed.
bool TBaseResultDlg::OkBtnClick()
{
    if (NonModal)
        Apply();
    Closed = true;
    ModalOk = true;
    return true;
}

void TBaseResultDlg::StepUpDownClick(bool up)
{
    // The arrows move through the steps 1..n of the slider.
    const int position = StepBox.Position + (up ? 1 : -1);
    // At either end the click is ignored; the position does not wrap round.
    if (position < StepBox.Minimum || position > StepBox.Maximum)
        return;
    SelectStep(position - 1);
}

void TBaseResultDlg::StepBarTracking(int position)
{
    // The slider counts from 1, SelectStep from 0.
    SelectStep(position - 1);
}

// Accepts a typed step only when the whole text is a number within the range. With steps 1 to 20,
// "12" selects index 11, while "12a" and "25" put the current position back into the field.
void TBaseResultDlg::StepEditKeyUp(const std::string& text)
{
    std::size_t used = 0;
    int value = 0;
    bool valid = !text.empty();
    try {
        // std::stoi throws on text that is not a number and on values too large for int; both
        // count as invalid input. Empty text is not passed to it at all.
        value = valid ? std::stoi(text, &used) : 0;
    } catch (...) {
        valid = false;
    }
    // The used length catches trailing characters: for "12a" it is 2 against a size of 3.
    if (valid && used == text.size() && value >= StepBox.Minimum && value <= StepBox.Maximum) {
        SelectStep(value - 1);
        return;
    }
    StepBox.StepEdit = std::to_string(StepBox.Position);
}

// Checking the box locks the step controls but leaves Step alone, so unchecking it can return to
// the same step.
void TBaseResultDlg::MaximumBoxClick(bool checked)
{
    StepBox.MaximumBox.Checked = checked;
    StepBox.ControlsEnabled = !checked;
    if (checked) {
        StepBox.StepLabel = "Максимум";
        return;
    }
    // Step equals the maximum when the dialog was opened on it, and then there is no earlier step
    // to return to, so the first one is taken.
    if (Step == StepBox.Maximum)
        Step = 0;
    SetStepLabelTime(Step, Pipeline != nullptr ? Pipeline->DelTimeDyn : 0.0);
}

void TBaseResultDlg::cbAutoApplyClick(bool checked)
{
    cbAutoApply.Checked = checked;
    // Applies on either change of the box, so the model shows the current choice even when
    // automatic applying has just been switched off.
    if (NonModal)
        Apply();
}
