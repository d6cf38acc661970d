#pragma once
// The window of the vibration analysis: one page "Параметры" with the kind
// of calculation, the method and the list of natural modes to assess. The
// loading, storing and change test are the rules of CalcVibrRules.h.
#include "CalcParamWnd.h"
#include "CalcVibrRules.h"

class QGroupBox;
class QListWidget;
class QRadioButton;
class TFloatEdit;
class TIntEdit;
class TPipelineDoc;

class TCalcVibrWnd : public TCalcParamWnd {
    Q_OBJECT
public:
    // frequencies: the loaded natural frequencies, null when none are loaded.
    TCalcVibrWnd(TPipelineDoc& document, const std::vector<float>* frequencies, QWidget* parent = nullptr);

    bool IsChanged() override;
    TVibrSettings ReadControls();
    void rbVidClick();
    void cbMethodChange();
    void CheckBoxITRClick();
    void SelectItemClick();
    void UnselectItemClick();

    QGroupBox* rbVid = nullptr;
    QRadioButton* VidItems[2] = {nullptr, nullptr};
    QWidget* PanelMethod = nullptr;
    QComboBox* cbMethod = nullptr;
    QGroupBox* gbNKV = nullptr;
    TIntEdit* EditNKV = nullptr;
    QLabel* LabelDL = nullptr;
    TFloatEdit* EditDL = nullptr;
    TFloatEdit* EditSrok = nullptr;
    QGroupBox* gbNewmark = nullptr;
    TFloatEdit* EditAlpha = nullptr;
    TFloatEdit* EditGamma = nullptr;
    QGroupBox* gbTypeMm = nullptr;
    QComboBox* cbTypeMm = nullptr;
    QCheckBox* CheckBoxITR = nullptr;
    QGroupBox* gbFreq = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QAction* SelectItem = nullptr;
    QAction* UnselectItem = nullptr;

protected:
    bool CheckEdits() override;
    bool CheckOwn() override;
    void StoreSettings() override;

private:
    void ShowFullMethod(bool full);
    void TickAll(bool tick);

    TPipelineDoc& m_Pipeline;
};
