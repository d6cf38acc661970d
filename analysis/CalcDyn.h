/*
 * Declares the controls and hooks of the dynamic analysis window; the inherited Apply calls
 * CheckEdits and then StoreSettings, and ReadControls returns the settings as one TDynSettings.
 */
#pragma once
// The window of the dynamic (time-history) analysis: one page "Параметры".
// The loading, storing and change test are the rules of CalcDynRules.h.
#include "CalcParamWnd.h"
#include "CalcDynRules.h"

class QGroupBox;
class QRadioButton;
class TFloatEdit;
class TIntEdit;
class TPipelineDoc;

class TCalcDynWnd : public TCalcParamWnd {
    Q_OBJECT
public:
    explicit TCalcDynWnd(TPipelineDoc& document, QWidget* parent = nullptr);

    bool IsChanged() override;
    TDynSettings ReadControls();
    void cbMethodChange();
    void CheckBoxITRClick();

    QGroupBox* RadioGroupNRS = nullptr;
    QRadioButton* NRSItems[2] = {nullptr, nullptr};
    QComboBox* cbMethod = nullptr;
    QWidget* PanelNKI = nullptr;
    TIntEdit* EditNKI = nullptr;
    TFloatEdit* EditT = nullptr;
    TFloatEdit* EditDT = nullptr;
    QLabel* LabelLD = nullptr;
    TFloatEdit* EditLD = nullptr;
    QCheckBox* CheckBoxIDNOUT = nullptr;
    QGroupBox* gbNewmark = nullptr;
    TFloatEdit* EditAlpha = nullptr;
    TFloatEdit* EditGamma = nullptr;
    QGroupBox* gbTypeMm = nullptr;
    QComboBox* cbTypeMm = nullptr;
    QCheckBox* CheckBoxITR = nullptr;

protected:
    // A false result ends Apply at once, before results are discarded or StoreSettings runs.
    bool CheckEdits() override;
    void StoreSettings() override;

private:
    // Held by reference, so the document must outlive the window.
    TPipelineDoc& m_Pipeline;
};
