#pragma once
// The result dialogs of the pipeline view, free of the toolkit: each holds
// its controls as plain records (lines with their data, the chosen line, the
// visible and enabled flags, the step range) and runs every rule of the
// dialog over them. The toolkit's forms (or a test's script) mirror these
// records and pass the user's input to the handlers; without an installed
// runner every modal dialog is cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ResultChoice.h"

class TPipeline;

struct TDlgCheckBox {
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
};

struct TDlgLine {
    std::string Text;
    std::int32_t Data = 0;
    bool Selected = false;
};

// A list box or a drop-down list: its lines, the chosen line (-1 none) and,
// for a list of several choices, the marked lines.
struct TDlgComboBox {
    std::vector<TDlgLine> Lines;
    int ItemIndex = -1;
    bool Enabled = true;
    bool Visible = true;
    bool MultiSelect = false;

    void Clear()
    {
        Lines.clear();
        ItemIndex = -1;
    }
    void Add(const std::string& text, std::int32_t data = 0) { Lines.push_back({text, data, false}); }
    int Count() const { return static_cast<int>(Lines.size()); }
    // -1 for a line out of range.
    void SetItemIndex(int index) { ItemIndex = index >= 0 && index < Count() ? index : -1; }
    // The item data of the chosen line, or the fallback.
    std::int32_t ChosenData(std::int32_t fallback) const
    {
        return ItemIndex >= 0 && ItemIndex < Count() ? Lines[static_cast<std::size_t>(ItemIndex)].Data : fallback;
    }
    int FindData(std::int32_t data) const
    {
        for (int i = 0; i < Count(); ++i)
            if (Lines[static_cast<std::size_t>(i)].Data == data)
                return i;
        return -1;
    }
};
using TDlgListBox = TDlgComboBox;

// "Выбор шага": the label, the number edit with its up-down, the slider and
// "Максимум".
struct TDlgStepBox {
    bool Visible = false;
    std::string Caption = "Выбор шага";
    std::string StepLabel = "Шаг";
    std::string StepEdit = "1";
    int Minimum = 1;
    int Maximum = 1000;
    int Position = 1;
    bool ControlsEnabled = true;
    TDlgCheckBox MaximumBox{false, true, false};
};

class TResultDlg {
public:
    TResultDlg(const char* className, const char* caption);
    virtual ~TResultDlg() = default;

    // TListDlg: OK when a line is chosen, else Cancel; true for OK.
    virtual bool OkBtnClick();
    // Single selection: line max(index, 0); several: the line is marked.
    void SelectItem(int index);
    // "Немодальные диалоги ": the dialog applies its choice itself.
    virtual void SetNonModal(bool on) { NonModal = on; }
    // The apply of a dialog shown without waiting; nothing when modal.
    virtual void Apply();
    void SetOnApply(std::function<void(TResultDlg&)> apply) { OnApply = std::move(apply); }
    // In non-modal mode with "Авто" checked.
    void AutoApply();

    // True on OK.
    bool ShowModal();
    // Shown without waiting: the dialog goes to the runner, which frees it
    // when it closes or when its owner goes; its apply runs the operation.
    static void ShowNonModal(std::unique_ptr<TResultDlg> dialog, std::function<void(TResultDlg&)> apply);

    const std::string ClassName;
    std::string Caption;
    std::int32_t HelpContext = 0;
    int MinWidth = 400, MinHeight = 199;
    // "Немодальные диалоги " as the dialog was made.
    bool NonModal = false;
    bool StayOnTop = false;
    // The inherited list and Panel1's apply button and "Авто".
    TDlgListBox ListBox;
    TDlgCheckBox ApplyBtn{false, true, false};
    TDlgCheckBox cbAutoApply{false, true, false};
    // Set by OkBtnClick: the form closes with this answer.
    bool Closed = false;
    bool ModalOk = false;
    // The view that opened it; the forms go with it.
    const void* Owner = nullptr;
    // The project's model the lists are made of; null lists nothing of it.
    const TPipeline* Pipeline = nullptr;

protected:
    std::function<void(TResultDlg&)> OnApply;
};

// The common form of the displacement, force, support-load and stress
// dialogs: the analysis, the load case or seismic action, and the stage
// item, frequency line or time step.
class TBaseResultDlg : public TResultDlg {
public:
    TBaseResultDlg(const char* className, const char* caption, const TPipeline* pipeline);

    virtual void FillLoadCases();
    virtual void FillSeismicActions();
    virtual void FillStaticItems();
    virtual void FillModes();
    virtual void FillSeismicItems();
    virtual void FillVibrationItems();
    virtual void FillDynamicSteps();
    virtual void SetQuantity(std::int32_t quantity) { Quantity = quantity; }

    void SetStepCount(std::int32_t n);
    void SelectStep(std::int32_t index);
    void ChooseKind(std::int32_t kind);
    virtual void InitFromChoice(const TResultChoice& choice);
    virtual TResultChoice GetChoice() const;

    // Handlers; a line or value is the one the user has just chosen.
    virtual void FormShow();
    void cbTypeResultChange(int line);
    void cbVozdeChange(int line);
    virtual void ListBoxClick(int line);
    bool OkBtnClick() override;
    void StepUpDownClick(bool up);
    void StepBarTracking(int position);
    void StepEditKeyUp(const std::string& text);
    void MaximumBoxClick(bool checked);
    void cbAutoApplyClick(bool checked);

    std::int32_t Kind = 0;
    std::int32_t Action = 0;
    std::int32_t Step = -1;
    std::int32_t CaseGroup = 0;
    std::int32_t CaseItem = 0;
    std::int32_t Quantity = 0;

    TDlgCheckBox CalcTypePanel;
    TDlgComboBox cbTypeResult;
    TDlgComboBox cbVozde;
    TDlgStepBox StepBox;

protected:
    // The family of the static items the kind lists (displacements here).
    virtual int StaticFamily() const;
    // The static item of (line, group) of the kind's family, and back.
    std::int32_t StaticItemAt(std::int32_t line, std::int32_t group) const;
    std::int32_t StaticItemGroup(std::int32_t item) const;
    std::int32_t StaticIndexInGroup(std::int32_t item, std::int32_t group) const;
    // The caption of the kind's item; empty when it has none.
    std::string StaticItemCaption(std::int32_t item, std::int32_t group) const;
    // FillStaticItems up to the selection; the stress kind adds its line.
    void ListStaticItems(bool withGroup);
    void FinishStaticItems();
    void SetStepLabelTime(std::int32_t step, double timeStep);
    std::int32_t SeismicActionCount() const;
    bool PerActionOutput() const;
    bool IsSpectrumAction(std::int32_t action) const;
    void ListModesOfAction(std::int32_t action);
    void ListSeismicActionLines();
    // The shown static item of a kind's choice.
    void InitStatic(const TResultChoice& choice, bool stressLines);
};

// Displacements, velocities, accelerations (quantity 1643, 1644, 1645), or
// the mode shapes in a list of several lines (kind 2).
class TDisplDlg : public TBaseResultDlg {
public:
    explicit TDisplDlg(std::int32_t quantity, const TPipeline* pipeline = nullptr);
    void SetQuantity(std::int32_t quantity) override;
    void Apply() override;
    void InitFromChoice(const TResultChoice& choice) override;
    TResultChoice GetChoice() const override;
    void cbCollisionClick();
    void cbIsolineResultClick();
    void cbShowDefClick();
    void cbParamChange() { AutoApply(); }
    void cbClick() { AutoApply(); }

    TDlgComboBox cbParam;
    TDlgCheckBox cbLCS, cbShowSrc, cbShowDef, cbDrawEpure, cbCollision, cbIsolineResult;
};

class TForceDlg : public TBaseResultDlg {
public:
    explicit TForceDlg(const TPipeline* pipeline = nullptr);
    void FormShow() override;
    void Apply() override;
    void InitFromChoice(const TResultChoice& choice) override;
    TResultChoice GetChoice() const override;
    void cbWCSClick();
    void cbParamChange();
    void cbShowDefClick();
    void cbClick() { AutoApply(); }

    TDlgComboBox cbParam;
    TDlgCheckBox cbWCS, cbShowSrc, cbShowDef, cbDrawEpure;

protected:
    int StaticFamily() const override;
};

class TNagrOporDlg : public TBaseResultDlg {
public:
    explicit TNagrOporDlg(const TPipeline* pipeline = nullptr);
    void Apply() override;
    void InitFromChoice(const TResultChoice& choice) override;
    TResultChoice GetChoice() const override;

protected:
    int StaticFamily() const override;
};

class TStressDlg : public TBaseResultDlg {
public:
    explicit TStressDlg(const TPipeline* pipeline = nullptr);
    void FillStaticItems() override;
    void FillSeismicItems() override;
    void FillVibrationItems() override;
    void FillDynamicSteps() override;
    void FillStressGroups();
    void Apply() override;
    void InitFromChoice(const TResultChoice& choice) override;
    TResultChoice GetChoice() const override;
    bool OkBtnClick() override;
    void ListBoxClick(int line) override;
    void cbStressGroupChange() { AutoApply(); }
    void cbShowSrcClick() { AutoApply(); }
    void cbShowDefClick();

    TDlgCheckBox lbStressGroup{false, true, false};
    TDlgComboBox cbStressGroup;
    TDlgCheckBox cbShowDef, cbShowSrc, cbMaxTrnStress, cbDrawEpure, cbThickStress;

protected:
    int StaticFamily() const override;

private:
    std::int32_t NormCode() const;
};

// The seismic resistance parameters (МГС) of one seismic action.
class TMgsDlg : public TResultDlg {
public:
    explicit TMgsDlg(const TPipeline* pipeline = nullptr);
    void SetNonModal(bool on) override;
    void SelectAction(int line) { SelectItem(line); }
    int GetAction() const { return ListBox.ItemIndex; }
    void cbShowDefClick() { cbShowSrc.Enabled = cbShowDef.Checked; }
    void ApplyBtnClick() { Apply(); }

    TDlgCheckBox cbDrawEpure, cbMaxTrnValue, cbShowDef, cbShowSrc;
};

// The spring result items, in list order.
struct TSpringResultItem {
    const char* Text;
    std::int32_t Code;
};
extern const TSpringResultItem SpringResultItems[12];

class TPrugResultDlg : public TResultDlg {
public:
    explicit TPrugResultDlg(const TPipeline* pipeline = nullptr);
    void InitFromChoice(const TResultChoice& choice);
    TResultChoice GetChoice() const;

    TDlgCheckBox CalcTypePanel;
    TDlgComboBox cbTypeResult;
    TDlgComboBox cbVozde;
};

// "Скорость анимации": the track bar's position is the view's speed; each
// move of it is handed to the view at once.
class TSpeedAnimDlg : public TResultDlg {
public:
    TSpeedAnimDlg() : TResultDlg("TSpeedAnimDlg", "Скорость анимации") {}
    int Speed = 0;
    std::function<void(int)> TrackBar1Change;
    // The screen point of the dialog's top-left corner (the view's corner);
    // without it the window manager places the dialog.
    bool Placed = false;
    int Left = 0, Top = 0;
};

// Shows the dialogs: the toolkit's layer, or a test's script.
class TResultDlgRunner {
public:
    virtual ~TResultDlgRunner() = default;
    // True on OK.
    virtual bool RunModal(TResultDlg& dialog) = 0;
    // Takes the dialog; it is freed when it closes.
    virtual void ShowNonModal(std::unique_ptr<TResultDlg> dialog) = 0;
    // Frees the open dialogs of the owner, which is going.
    virtual void CloseDialogsOf(const void* owner) = 0;
};

// The open dialogs of a view that is going are freed with it.
void CloseResultDialogsOf(const void* owner);

void SetResultDlgRunner(TResultDlgRunner* runner);
TResultDlgRunner* GetResultDlgRunner();
