#pragma once
// The window of the static and cyclic strength analysis: the settings of
// the run on the pages "Общие данные" and "Параметры", shaped by the
// project's norm. The tables, the change test and the notices are the
// toolkit-free rules of CalcStacRules.h.
#include "CalcParamWnd.h"
#include "CalcStacRules.h"

class QGroupBox;
class QScrollBar;
class TFloatEdit;
class TIntEdit;
class TPipelineDoc;

class TCalcStacWnd : public TCalcParamWnd {
    Q_OBJECT
public:
    explicit TCalcStacWnd(TPipelineDoc& document, QWidget* parent = nullptr);

    bool IsChanged() override;
    // "По умолчанию": the switches' defaults, nothing stored.
    void DefaultBtnClick();
    void SetupForNorm(int norm);
    // The controls as settings.
    TStacSettings ReadControls();

    // "Общие данные"
    QComboBox* cbNormBox = nullptr;
    QComboBox* cbTypeCalc = nullptr;
    QCheckBox* cbGidro = nullptr;
    QLabel* labelTypePipe = nullptr;
    QComboBox* cbTypePipe = nullptr;
    QLabel* LabelKP = nullptr;
    TFloatEdit* EditKP = nullptr;
    QLabel* LabelND = nullptr;
    TIntEdit* EditND = nullptr;
    QScrollBar* UpDownND = nullptr;
    QComboBox* cbTrenie = nullptr;
    // "Параметры"
    QGroupBox* SpringGroup = nullptr;
    TIntEdit* EditZS = nullptr;
    QScrollBar* UpDownZS = nullptr;
    QCheckBox* cbILOS1 = nullptr;
    QCheckBox* cbIPRGI = nullptr;
    QCheckBox* cbRASPOR = nullptr;
    QCheckBox* cbIPUASS = nullptr;
    QCheckBox* cbAXELF = nullptr;
    QCheckBox* cbIRAZGIB = nullptr;
    QCheckBox* cbUpro = nullptr;
    QCheckBox* cbIBOKN4 = nullptr;
    QCheckBox* cbITRGI = nullptr;
    QCheckBox* cbITGIDR = nullptr;
    QCheckBox* cbGround = nullptr;
    QPushButton* DefaultBtn = nullptr;

protected:
    bool CheckEdits() override;
    void StoreSettings() override;
    void ShowNotices() override;

private:
    void BuildGeneralPage();
    void BuildParametersPage();
    void ShowSettings(const TStacSettings& settings);
    // The switches in the order of TStacSettings' members.
    struct TSwitchControl {
        QCheckBox* Box;
        bool TStacSettings::*Setting;
    };
    std::vector<TSwitchControl> Switches() const;

    TPipelineDoc& m_Pipeline;
};
