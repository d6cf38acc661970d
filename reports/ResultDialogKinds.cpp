// The kinds of the result dialogs: displacements, forces, support loads and
// stresses over the common base, and the two list dialogs of the seismic
// criteria and the springs.
#include <string>

#include "Pipeline.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultDialogs.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"
#include "ShellServices.h"

namespace {

// Row 0 stands for all components together; rows 1 to 3 are the shifts and 4 to 6 the rotations.
const char* const MotionComponents[] = {"Все", "По X", "По Y", "По Z", "Вокруг X", "Вокруг Y", "Вокруг Z"};
// Row 0 shows the six values as numbers and the other rows are isolines of one component. The
// global and local tables keep the same row order, so a row number means the same direction in
// both.
const char* const GlobalForceComponents[] = {"Значения Px, Py, Pz, Mx, My, Mz", "Изолинии Px", "Изолинии Py",
                                             "Изолинии Pz", "Изолинии Mx", "Изолинии My", "Изолинии Mz"};
const char* const LocalForceComponents[] = {"Значения Qx', Qy', Nz', Mx', My', Mz'", "Изолинии Qx'", "Изолинии Qy'",
                                            "Изолинии Nz'", "Изолинии Mx'", "Изолинии My'", "Изолинии Mz'"};

// The six stress combinations of one seismic action: the wording of
// "uStaSei" 3, then that of any other value.
const char* const ActionStressTexts[6][2] = {
    {"От осевых сил", "От осевых сил"},
    {"От осевых сил и моментов", "От осевых сил и моментов"},
    {"Статика (вес (осев. силы) + давл.) + сейсмика (осев. силы)", "Статика (полн. наг. (осев. силы + давл.)) + сейсмика (осев. силы) "},
    {"Статика (вес + давл.) + cейсмика", "Статика (полн. наг.) + сейсмика "},
    {"Статика (вес (осев. силы) + давл.) - сейсмика (осев. силы)", "Статика (полн. наг. (осев. силы + давл.)) - сейсмика (осев. силы) "},
    {"Статика (вес + давл.) - cейсмика", "Статика (полн. наг.) - сейсмика "},
};

const char MaxRelativeStressLine[] = "Максимум относительных напряжений по всем этапам";

// Replaces the texts of a component box while keeping its chosen row. The parameter type accepts
// only tables of exactly seven texts, so a kept row still fits the new table: row 3 turns from
// "Изолинии Nz'" into "Изолинии Pz".
void FillComponents(TDlgComboBox& box, const char* const (&texts)[7])
{
    // Read before the box is cleared, as the row has to outlive the refill. A box with nothing
    // chosen yet gives a negative index and starts at row 0.
    const int chosen = box.ItemIndex;
    box.Clear();
    for (const char* text : texts)
        box.Add(text);
    box.SetItemIndex(chosen < 0 ? 0 : chosen);
}

// The load-case groups of the static results: the variants and the
// combinations, the first variant being group 0.
std::int32_t LoadCaseGroups(const TPipeline* pipeline)
{
    // Group 0 exists even without a project, so the count is at least 1. With 2 variants and 3
    // combinations there are 5 groups, numbered 0 to 4.
    if (pipeline == nullptr)
        return 1;
    const std::int32_t n = pipeline->LoadVariants.GetCount() + pipeline->LoadCombinations.GetCount();
    return n > 0 ? n : 1;
}

} // namespace

// Opens a dialog on a static choice; the derived dialogs call it once ChooseKind has settled on
// Kind 1. The group and the line must be known before the two fills, because FillLoadCases selects
// CaseGroup and FillStaticItems lists that group and selects CaseItem.
void TBaseResultDlg::InitStatic(const TResultChoice& choice, bool stressLines)
{
    // Item -1 names no result, so the dialog opens on the first line of group 0.
    if (choice.Item == -1) {
        CaseGroup = 0;
        CaseItem = 0;
    } else {
        // Stress choices carry their group in Case, as TStressDlg::GetChoice writes it there. The
        // other dialogs store only the item, and the group is worked out from its number.
        CaseGroup = stressLines ? choice.Case : StaticItemGroup(choice.Item);
        // A group the project no longer has shows the base stages.
        if (CaseGroup < 0 || CaseGroup >= LoadCaseGroups(Pipeline))
            CaseGroup = 0;
        // Uses the corrected group, so it must follow the range check above.
        CaseItem = StaticIndexInGroup(choice.Item, CaseGroup);
    }
    FillLoadCases();
    // Virtual: the stress dialog lists its own lines here, including the extra one for the
    // maximum.
    FillStaticItems();
    // Lines without a caption are left out: the item names its own line.
    const int line = choice.Item >= 0 ? ListBox.FindData(choice.Item) : -1;
    if (line >= 0)
        ListBox.SetItemIndex(line);
}

// --- displacements, velocities, accelerations and mode shapes ---

TDisplDlg::TDisplDlg(std::int32_t quantity, const TPipeline* pipeline)
    : TBaseResultDlg("TDisplDlg", "Визуализация перемещений", pipeline)
{
    // The texts come first and SetQuantity then settles the caption, the help page and the isoline
    // boxes.
    FillComponents(cbParam, MotionComponents);
    SetQuantity(quantity);
}

void TDisplDlg::SetQuantity(std::int32_t quantity)
{
    // The quantity goes to the base first. ChooseKind and FormShow test it later, since static
    // results are not offered for 1644 and 1645.
    TBaseResultDlg::SetQuantity(quantity);
    switch (quantity) {
    case 1644:
        Caption = "Визуализация скоростей";
        HelpContext = 102050;
        break;
    case 1645:
        Caption = "Визуализация ускорений";
        HelpContext = 102060;
        break;
    // Every quantity other than 1644 and 1645 is shown as displacements.
    default:
        Caption = "Визуализация перемещений";
        HelpContext = 102040;
        break;
    }
    if (quantity == 1644 || quantity == 1645) {
        // Velocities and accelerations always show as isolines.
        cbCollision = {false, cbCollision.Enabled, false};
        cbIsolineResult = {true, cbIsolineResult.Enabled, false};
    }
}

void TDisplDlg::InitFromChoice(const TResultChoice& choice)
{
    // Must come first: a choice with Kind 0 leaves the analysis open, and ChooseKind replaces it
    // with one that has results. The test below therefore reads the member Kind and not
    // choice.Kind. Static choices go to InitStatic, as the base InitFromChoice does nothing for
    // them.
    ChooseKind(choice.Kind);
    if (Kind != 1)
        TBaseResultDlg::InitFromChoice(choice);
    else
        InitStatic(choice, false);
}

TResultChoice TDisplDlg::GetChoice() const
{
    TResultChoice choice = TBaseResultDlg::GetChoice();
    // The base leaves Item at -1 for static results. The item number stored with the line is
    // returned, not the row, because lines without a caption are missing from the list; -1 remains
    // when no line is chosen.
    if (Kind == 1)
        choice.Item = ListBox.ChosenData(-1);
    return choice;
}

void TDisplDlg::Apply()
{
    TBaseResultDlg::Apply();
}

// The two boxes exclude each other, but both may be off. Diagrams are offered while one of them is
// on.
void TDisplDlg::cbCollisionClick()
{
    if (cbCollision.Checked)
        cbIsolineResult.Checked = false;
    cbDrawEpure.Enabled = cbCollision.Checked || cbIsolineResult.Checked;
}

// Mirror of cbCollisionClick: turning this box on turns the other off.
void TDisplDlg::cbIsolineResultClick()
{
    if (cbIsolineResult.Checked)
        cbCollision.Checked = false;
    cbDrawEpure.Enabled = cbCollision.Checked || cbIsolineResult.Checked;
}

// The source shape is a separate option only next to the deformed one, so its box follows this
// one.
void TDisplDlg::cbShowDefClick()
{
    cbShowSrc.Enabled = cbShowDef.Checked;
    AutoApply();
}

// --- forces ---

TForceDlg::TForceDlg(const TPipeline* pipeline) : TBaseResultDlg("TForceDlg", "Визуализация усилий", pipeline)
{
    HelpContext = 102090;
    StayOnTop = true;
    // The local texts are the starting set; cbWCSClick swaps them when the box asks for global
    // axes.
    FillComponents(cbParam, LocalForceComponents);
}

// Picks the force tables, item numbers and captions in the static methods of the base.
int TForceDlg::StaticFamily() const
{
    return ForceItems;
}

void TForceDlg::FormShow()
{
    TBaseResultDlg::FormShow();
    // Row 0 is the table of values, which has no diagram.
    cbDrawEpure.Enabled = cbParam.ItemIndex != 0;
    AutoApply();
    // Called directly so that the component texts agree with the state of cbWCS at the moment the
    // form appears.
    cbWCSClick();
}

void TForceDlg::cbWCSClick()
{
    // The chosen row survives the swap, so the same component stays selected in the other axes.
    FillComponents(cbParam, cbWCS.Checked ? GlobalForceComponents : LocalForceComponents);
    AutoApply();
}

void TForceDlg::cbParamChange()
{
    // Diagrams only for the isolines of one component.
    cbDrawEpure.Enabled = cbParam.ItemIndex != 0;
    AutoApply();
}

void TForceDlg::cbShowDefClick()
{
    cbShowSrc.Enabled = cbShowDef.Checked;
    AutoApply();
}

void TForceDlg::InitFromChoice(const TResultChoice& choice)
{
    // Resolves Kind 0 before the branch, as in TDisplDlg::InitFromChoice.
    ChooseKind(choice.Kind);
    if (Kind != 1)
        TBaseResultDlg::InitFromChoice(choice);
    else
        InitStatic(choice, false);
}

TResultChoice TForceDlg::GetChoice() const
{
    TResultChoice choice = TBaseResultDlg::GetChoice();
    // Replaces the base's -1 with the item number of the line, from which InitStatic can later
    // find the group again.
    if (Kind == 1)
        choice.Item = ListBox.ChosenData(-1);
    return choice;
}

void TForceDlg::Apply()
{
    TBaseResultDlg::Apply();
}

// --- support loads ---

TNagrOporDlg::TNagrOporDlg(const TPipeline* pipeline)
    : TBaseResultDlg("TNagrOporDlg", "Визуализация нагрузок на опоры", pipeline)
{
    HelpContext = 102120;
    StayOnTop = true;
}

// Makes the base read the support load stages, counts and captions.
int TNagrOporDlg::StaticFamily() const
{
    return LoadItems;
}

void TNagrOporDlg::InitFromChoice(const TResultChoice& choice)
{
    // Kind has to be settled before static choices are parted from the others.
    ChooseKind(choice.Kind);
    if (Kind != 1)
        TBaseResultDlg::InitFromChoice(choice);
    else
        InitStatic(choice, false);
}

TResultChoice TNagrOporDlg::GetChoice() const
{
    TResultChoice choice = TBaseResultDlg::GetChoice();
    // The stored item number, as a row alone would not tell which group it belongs to.
    if (Kind == 1)
        choice.Item = ListBox.ChosenData(-1);
    return choice;
}

void TNagrOporDlg::Apply()
{
    TBaseResultDlg::Apply();
}

// --- stresses ---

TStressDlg::TStressDlg(const TPipeline* pipeline) : TBaseResultDlg("TStressDlg", "Визуализация напряжений", pipeline)
{
    HelpContext = 102100;
    MinWidth = 490;
    MinHeight = 380;
    StayOnTop = true;
    cbShowSrc.Enabled = false;
    cbStressGroup.Visible = false;
    // The two boxes are alternatives: norm code 7 keeps cbThickStress, any other code keeps
    // cbMaxTrnStress. The latter is also unchecked when hidden, so that a box the user cannot see
    // does not stay on.
    if (NormCode() == 7) {
        cbMaxTrnStress.Visible = false;
        cbMaxTrnStress.Checked = false;
    } else {
        cbThickStress.Visible = false;
    }
}

std::int32_t TStressDlg::NormCode() const
{
    // Without a project the code counts as 1, which also brings in the maximum line of
    // FillStaticItems.
    return Pipeline != nullptr ? Pipeline->NormCode : 1;
}

int TStressDlg::StaticFamily() const
{
    return StressItems;
}

// Lists the stress stages with their group in the captions and, for norm code 1, adds the line of
// the overall maximum. That line must stay last, because OkBtnClick recognises it by its position.
void TStressDlg::FillStaticItems()
{
    ListStaticItems(true);
    if (NormCode() == 1) {
        std::int32_t count = 0;
        if (StaticResults != nullptr)
            count = CaseGroup == 0 ? static_cast<std::int32_t>(StaticResults->StressStages.size())
                                   : StaticResults->StressItemsPerGroup;
        // Its item number is the position just past the stages of the group. With 4 stages in
        // group 0 they take positions 0 to 3 and this line gets the item at position 4.
        ListBox.Add(MaxRelativeStressLine, StaticItemAt(count, CaseGroup));
    }
    // Comes after the extra line, so that a stored CaseItem can select that line too.
    FinishStaticItems();
}

// Differs from the base version in taking the action from the box and in filling the stress
// groups. Three layouts are possible: lines of actions, a step slider for a time history, or a
// list of modes for a spectrum.
void TStressDlg::FillSeismicItems()
{
    // Through-wall stresses are static only: once gone, gone for good.
    cbThickStress.Visible = false;
    cbVozde.Visible = true;
    // Callers set the row of cbVozde before this fill, or their action would be replaced by the
    // old row.
    if (cbVozde.ItemIndex >= 0)
        Action = cbVozde.ItemIndex;
    const std::int32_t actions = SeismicActionCount();
    // The index equal to the action count means the maximum: with 3 actions, 0 to 2 are the
    // actions and 3 is the maximum.
    if (!PerActionOutput() || Action == actions) {
        ListSeismicActionLines();
    } else if (!IsSpectrumAction(Action)) {
        ListBox.Visible = false;
        StepBox.MaximumBox.Visible = false;
        SetStepCount(SeismicResults != nullptr ? SeismicResults->GetStepCount(Action) : 0);
    } else {
        ListModesOfAction(Action);
    }
    // Last, because the offered combinations depend on the Action settled above.
    FillStressGroups();
}

// Offers only stress combinations that the results hold. Each line stores its code as data, since
// skipped combinations shift the rows: when codes 0 and 3 are present, they stand in rows 0 and 1.
void TStressDlg::FillStressGroups()
{
    cbStressGroup.Clear();
    const std::int32_t actions = SeismicActionCount();
    const std::int32_t staSei = Pipeline != nullptr ? Pipeline->uStaSei : 0;
    // Without the per-action output the lines are maxima, whose stresses
    // are the two overall combinations.
    if (SeismicResults != nullptr && PerActionOutput() && Action >= 0 && Action < actions) {
        // The test above keeps the index within the actions. It also asks for per-action output,
        // because without it Action 0 is the row of the maximum and not the first action.
        const TSeismDescriptor& d = SeismicResults->GetDescriptors()[static_cast<std::size_t>(Action)];
        for (int code = 0; code < 6; ++code)
            if (d.Stress[code] > 0)
                cbStressGroup.Add(ActionStressTexts[code][staSei == 3 ? 0 : 1], code);
    } else if (SeismicResults != nullptr) {
        // The overall maxima know only codes 1 and 2. Their wording depends on uStaSei, and a
        // value other than 2, 3 or 7 offers no line even when a maximum is present.
        const TSeismDescriptor& g = SeismicResults->GetGlobalDescriptor();
        const char* first = staSei == 7   ? "Статика (полн.наг. (осев. силы + давл.)) и сейсмика (осев. силы)"
                            : staSei == 3 ? "Статика (вес (осев. силы) + давл.) и сейсмика (осев. силы)"
                            : staSei == 2 ? "От осевых сил"
                                          : nullptr;
        const char* second = staSei == 7   ? "Статика (полн.наг.) и сейсмика"
                             : staSei == 3 ? "Статика (давл. + вес) и сейсмика"
                             : staSei == 2 ? "От осевых сил и моментов"
                                           : nullptr;
        // With uStaSei 2, a positive MaxStress1 and MaxStress2 of 0, the box holds the single line
        // "От осевых сил" with code 1.
        if (g.MaxStress1 > 0 && first != nullptr)
            cbStressGroup.Add(first, 1);
        if (g.MaxStress2 > 0 && second != nullptr)
            cbStressGroup.Add(second, 2);
    }
    // The label goes with its box, and GetChoice reads this visibility to decide whether a group
    // was chosen.
    cbStressGroup.Visible = lbStressGroup.Visible = cbStressGroup.Count() > 0;
    cbStressGroup.SetItemIndex(0);
}

// Vibration results have neither stress groups nor load cases here, so what a previous analysis
// left visible is hidden again.
void TStressDlg::FillVibrationItems()
{
    cbThickStress.Visible = false;
    TBaseResultDlg::FillVibrationItems();
    SetStepCount(0);
    cbStressGroup.Visible = lbStressGroup.Visible = false;
    cbVozde.Visible = false;
}

void TStressDlg::FillDynamicSteps()
{
    TBaseResultDlg::FillDynamicSteps();
    cbStressGroup.Clear();
    // A positive count in either entry brings in both lines, with codes 1 and 2.
    if (DynamicResults != nullptr && (DynamicResults->StressSteps[1] > 0 || DynamicResults->StressSteps[2] > 0)) {
        cbStressGroup.Add("Статика+динамика", 1);
        cbStressGroup.Add("Статика-динамика", 2);
    }
    cbStressGroup.SetItemIndex(0);
    cbStressGroup.Visible = lbStressGroup.Visible = cbStressGroup.Count() > 0;
}

// Works in two stages for seismic and dynamic results: the base fills the lists, which also fills
// the stress groups through the virtual calls, and only then can the stored group be looked up.
void TStressDlg::InitFromChoice(const TResultChoice& choice)
{
    ChooseKind(choice.Kind);
    if (Kind == 1) {
        InitStatic(choice, true);
        return;
    }
    TBaseResultDlg::InitFromChoice(choice);
    if (Kind == 3 || Kind == 5) {
        // Row 0 is the fallback and remains when the stored code is not among the offered groups.
        cbStressGroup.SetItemIndex(0);
        const int line = cbStressGroup.FindData(choice.StressGroup);
        if (line >= 0)
            cbStressGroup.SetItemIndex(line);
    }
}

TResultChoice TStressDlg::GetChoice() const
{
    TResultChoice choice = TBaseResultDlg::GetChoice();
    if (Kind == 1) {
        choice.Item = ListBox.ChosenData(-1);
        // InitStatic reads the group back from Case for stresses. An empty box counts as group 0.
        choice.Case = cbVozde.ItemIndex < 0 ? 0 : cbVozde.ItemIndex;
    } else if (Kind == 3 || Kind == 5) {
        // Zero is stored while the box is hidden, so a line left from an earlier fill does not get
        // into the choice.
        choice.StressGroup = cbStressGroup.Visible ? cbStressGroup.ChosenData(0) : 0;
    }
    return choice;
}

void TStressDlg::Apply()
{
    TBaseResultDlg::Apply();
}

bool TStressDlg::OkBtnClick()
{
    // Runs first, so a non-modal dialog has already applied its choice when the message appears.
    TBaseResultDlg::OkBtnClick();
    // The last static line under norm code 1 is the maximum of relative stresses, added by
    // FillStaticItems; only that line brings up the message about reference stages.
    if (Kind == 1 && NormCode() == 1 && ListBox.Count() > 0 && ListBox.ItemIndex == ListBox.Count() - 1)
        GetShellServices().ShowTrayBalloon("Справочные этапы в максимальных относительных напряжениях не учитываются!",
                                           nullptr, 2);
    return true;
}

void TStressDlg::ListBoxClick(int line)
{
    TBaseResultDlg::ListBoxClick(line);
}

void TStressDlg::cbShowDefClick()
{
    cbShowSrc.Enabled = cbShowDef.Checked;
    AutoApply();
}

// --- seismic criteria ---

TMgsDlg::TMgsDlg(const TPipeline* pipeline) : TResultDlg("TMgsDlg", "Визуализация параметров сейсмостойкости (МГС)")
{
    // The lines are numbered from 1 for the reader while their data counts from 0: "Воздействие
    // №1" carries 0.
    Pipeline = pipeline;
    HelpContext = 102140;
    MinWidth = 500;
    MinHeight = 132;
    ListBox.Clear();
    if (pipeline != nullptr)
        for (std::int32_t i = 0; i < pipeline->SeismAffects.GetCount(); ++i)
            ListBox.Add("Воздействие №" + std::to_string(i + 1), i);
}

// The apply controls serve a window that stays open beside the model, so a modal dialog hides
// them.
void TMgsDlg::SetNonModal(bool on)
{
    TResultDlg::SetNonModal(on);
    ApplyBtn.Visible = cbAutoApply.Visible = on;
    StayOnTop = on;
}

// --- springs ---

const TSpringResultItem SpringResultItems[12] = {
    {"Структура цепи", 1},
    {"Нагрузка в холодном состоянии", 2},
    {"Нагрузка в рабочем состояниии", 3},
    {"Нагрузка при испытаниях", 4},
    {"Видимое премещение на этапе 3", 6},
    {"Полное премещение на этапе 2", 5},
    {"Затяжка", 7},
    {"Осадка", 8},
    {"Изменение нагрузки при переходе из холодного в рабочее состояние", 9},
    {"Высота пружины в холодном состоянии", 10},
    {"Высота пружины в рабочем состоянии", 11},
    {"Затяжка пружины в монтажном состоянии", 12},
};

TPrugResultDlg::TPrugResultDlg(const TPipeline* pipeline)
    : TResultDlg("TPrugResultDlg", "Визуализация результатов по пружинам")
{
    Pipeline = pipeline;
    HelpContext = 102130;
    MinWidth = 497;
    MinHeight = 132;
    cbVozde.Visible = false;
    // The code is not the row number: row 4 carries code 6 and row 5 carries code 5. Choices
    // therefore store the code.
    for (const TSpringResultItem& item : SpringResultItems)
        ListBox.Add(item.Text, item.Code);
    // Static is the only analysis offered; without its results the box stays empty.
    if (StaticResults != nullptr)
        cbTypeResult.Add("Статика", 1);
}

// Finds both the analysis and the item by their stored codes. An unknown analysis falls back to
// row 0, while an unknown item leaves the list as it was.
void TPrugResultDlg::InitFromChoice(const TResultChoice& choice)
{
    cbTypeResult.SetItemIndex(0);
    if (const int line = cbTypeResult.FindData(choice.Kind); line >= 0)
        cbTypeResult.SetItemIndex(line);
    if (const int line = ListBox.FindData(choice.Item); line >= 0)
        SelectItem(line);
}

// Returns the item code, not the row. Case and stress group have no meaning for springs and get
// the fixed values -1 and 0.
TResultChoice TPrugResultDlg::GetChoice() const
{
    // Without static results there is no analysis to name.
    return TResultChoice{cbTypeResult.ChosenData(-1), ListBox.ChosenData(-1), -1, 0};
}
