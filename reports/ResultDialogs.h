#pragma once
// The result dialogs as the pipeline view's commands see them: the chosen
// analysis, item and action, the named boxes, the result list and how the
// dialog is shown. The toolkit's dialogs (or a test's script) answer through
// the installed runner; without one every modal dialog is cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Kind 0 none, 1 static, 2 modes, 3 seismic, 4 vibration, 5 dynamics.
struct TResultDlgChoice {
    std::int32_t Kind = 0;
    std::int32_t Item = -1;
    std::int32_t Stage = -1;
    std::int32_t Action = 0;
};

struct TDlgCheckBox {
    bool Checked = false;
    bool Enabled = true;
};

struct TDlgComboBox {
    int ItemIndex = 0;
    bool Enabled = true;
};

// A check box of a dialog by its name, for the toolkit's form.
struct TDlgNamedBox {
    const char* Name;
    TDlgCheckBox* Box;
};

class TResultDlg {
public:
    TResultDlg(const char* className, const char* caption) : ClassName(className), Caption(caption) {}
    virtual ~TResultDlg() = default;

    void SetChoice(const TResultDlgChoice& choice) { Choice = choice; }
    TResultDlgChoice GetChoice() const { return Choice; }
    // Lays out the result list; the lines themselves are the toolkit's.
    void LayOutList() { ListLaidOut = true; }
    // True on OK.
    bool ShowModal();
    // Shown without waiting: the dialog goes to the runner, which frees it
    // when it closes or when its owner goes; its apply button runs the given
    // operation.
    static void ShowNonModal(std::unique_ptr<TResultDlg> dialog, std::function<void(TResultDlg&)> apply);
    // The named check boxes in the dialog's order, and its combo (null when
    // it has none): one form serves every kind through these.
    virtual std::vector<TDlgNamedBox> CheckBoxes() { return {}; }
    virtual TDlgComboBox* ParamBox() { return nullptr; }
    // The apply button of a dialog shown without waiting.
    void Apply()
    {
        if (OnApply)
            OnApply(*this);
    }

    const std::string ClassName;
    std::string Caption;
    bool ListLaidOut = false;
    // The view that opened it; its apply button works on that view.
    const void* Owner = nullptr;

protected:
    TResultDlgChoice Choice;

private:
    std::function<void(TResultDlg&)> OnApply;
};

// Displacements, velocities or accelerations (quantity 1643, 1644, 1645), or
// mode shapes in a list of several selected lines.
class TDisplDlg : public TResultDlg {
public:
    explicit TDisplDlg(int quantity) : TResultDlg("TDisplDlg", "Визуализация перемещений"), Quantity(quantity) {}
    const int Quantity;
    TDlgComboBox cbParam;
    TDlgCheckBox cbLCS, cbShowSrc, cbShowDef, cbDrawEpure, cbCollision, cbIsolineResult;
    std::vector<TDlgNamedBox> CheckBoxes() override
    {
        return {{"cbLCS", &cbLCS},           {"cbShowSrc", &cbShowSrc},     {"cbShowDef", &cbShowDef},
                {"cbDrawEpure", &cbDrawEpure}, {"cbCollision", &cbCollision}, {"cbIsolineResult", &cbIsolineResult}};
    }
    TDlgComboBox* ParamBox() override { return &cbParam; }
    // The mode list, one flag per mode line.
    std::vector<bool> ModeList;
};

class TForceDlg : public TResultDlg {
public:
    TForceDlg() : TResultDlg("TForceDlg", "Визуализация усилий") {}
    TDlgComboBox cbParam;
    TDlgCheckBox cbWCS, cbShowSrc, cbShowDef, cbDrawEpure;
    std::vector<TDlgNamedBox> CheckBoxes() override
    {
        return {{"cbWCS", &cbWCS}, {"cbShowSrc", &cbShowSrc}, {"cbShowDef", &cbShowDef}, {"cbDrawEpure", &cbDrawEpure}};
    }
    TDlgComboBox* ParamBox() override { return &cbParam; }
};

class TStressDlg : public TResultDlg {
public:
    TStressDlg() : TResultDlg("TStressDlg", "Визуализация напряжений") {}
    TDlgCheckBox cbShowSrc, cbShowDef, cbMaxTrnStress, cbDrawEpure, cbThickStress;
    std::vector<TDlgNamedBox> CheckBoxes() override
    {
        return {{"cbShowSrc", &cbShowSrc},
                {"cbShowDef", &cbShowDef},
                {"cbMaxTrnStress", &cbMaxTrnStress},
                {"cbDrawEpure", &cbDrawEpure},
                {"cbThickStress", &cbThickStress}};
    }
};

class TNagrOporDlg : public TResultDlg {
public:
    TNagrOporDlg() : TResultDlg("TNagrOporDlg", "Визуализация нагрузок на опоры") {}
};

class TPrugResultDlg : public TResultDlg {
public:
    TPrugResultDlg() : TResultDlg("TPrugResultDlg", "Визуализация результатов по пружинам") {}
};

class TMgsDlg : public TResultDlg {
public:
    TMgsDlg() : TResultDlg("TMgsDlg", "Визуализация параметров сейсмостойкости (МГС)") {}
    int SelectedLine = 0;
    TDlgCheckBox cbShowSrc, cbShowDef, cbMaxTrnValue, cbDrawEpure;
    std::vector<TDlgNamedBox> CheckBoxes() override
    {
        return {{"cbShowSrc", &cbShowSrc},
                {"cbShowDef", &cbShowDef},
                {"cbMaxTrnValue", &cbMaxTrnValue},
                {"cbDrawEpure", &cbDrawEpure}};
    }
};

// "Скорость анимации": the track bar's position is the view's speed.
class TSpeedAnimDlg : public TResultDlg {
public:
    TSpeedAnimDlg() : TResultDlg("TSpeedAnimDlg", "Скорость анимации") {}
    int Speed = 0;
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
