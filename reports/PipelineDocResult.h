#pragma once
// The pipeline document's result windows: "Проверка продольной
// устойчивости", which asks the two coefficients of the check.
#include "HelpFrm.h"

class QLabel;
class QPushButton;
class TFloatEdit;
struct TCalcStabilityDlg;

class TCalcStabilityForm : public THelpForm {
public:
    explicit TCalcStabilityForm(const TCalcStabilityDlg& record, QWidget* parent = nullptr);
    // Each edit checks itself with its own warning; both must pass.
    void CalcBtnClick();
    void WriteTo(TCalcStabilityDlg& record) const;

    QLabel* LabelPsi;
    TFloatEdit* EditPsi;
    QLabel* LabelMu;
    TFloatEdit* EditMu;
    QPushButton* CalcBtn;
    QPushButton* CancelBtn;
};

// The form shown modally on the record; true for OK.
bool ExecuteCalcStabilityForm(TCalcStabilityDlg& record, QWidget* parent = nullptr);
