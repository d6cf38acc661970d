#pragma once
// The window of the natural frequencies and mode shapes analysis: one page
// "Параметры" with the settings of the run. The loading, storing, change
// test and cross checks are the toolkit-free rules of CalcFormRules.h.
#include "CalcParamWnd.h"
#include "CalcFormRules.h"

class QGroupBox;
class QRadioButton;
class TFloatEdit;
class TIntEdit;
class TPipelineDoc;

class TCalcFormWnd : public TCalcParamWnd {
    Q_OBJECT
public:
    explicit TCalcFormWnd(TPipelineDoc& document, QWidget* parent = nullptr);

    bool IsChanged() override;
    TFormSettings ReadControls();
    // The method group offers one method: any click selects it again.
    void MetodGroupClick();

    TIntEdit* EditKI = nullptr;
    TFloatEdit* EditFMIN = nullptr;
    TFloatEdit* EditFLIM = nullptr;
    TIntEdit* EditNBL = nullptr;
    TIntEdit* EditITLIM = nullptr;
    TFloatEdit* EditEPS = nullptr;
    TFloatEdit* EditSHF = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* MetodGroup = nullptr;
    QRadioButton* MetodItems[2] = {nullptr, nullptr};
    QCheckBox* CheckBoxITR = nullptr;
    QGroupBox* GroundGroup = nullptr;
    TFloatEdit* EditGKX = nullptr;
    TFloatEdit* EditGKY = nullptr;
    TFloatEdit* EditGKZ = nullptr;

protected:
    bool CheckEdits() override;
    bool CheckOwn() override;
    void StoreSettings() override;

private:
    void ShowSettings(const TFormSettings& settings);
    int MethodItem() const;

    TPipelineDoc& m_Pipeline;
};
