#pragma once
// "Определение веса": which parts of the weight the selected parts add up.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
struct TIndWeightDlgData;

class TIndWeightDlg : public QDialog {
public:
    explicit TIndWeightDlg(QWidget* owner = nullptr);

    // Refuses a choice without any weight part; the overload coefficients
    // alone are none.
    void OKBtnClick();

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* cbMat = nullptr;
    QCheckBox* cbPro = nullptr;
    QCheckBox* cbIso = nullptr;
    QCheckBox* cbArm = nullptr;
    QCheckBox* cbNkolc = nullptr;
    QCheckBox* cbQ3 = nullptr;
    QCheckBox* cbKoeff = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// The dialog over the command's choices: true on OK with the record filled.
bool ExecuteIndWeightDlg(TIndWeightDlgData& data, QWidget* owner);
