#pragma once
// "Параметры расстановки сечений": the settings with which extra section
// points are placed along the runs, held only in the controls while shown.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TFloatEdit;
struct TCreateGridDlgData;
struct TExtraSectionSettings;

class TCreateGridDlg : public QDialog {
public:
    explicit TCreateGridDlg(QWidget* owner = nullptr);
    void OkBtnClick();
    void cbOporClick();
    void cbCanalClick();
    void cbGroundClick();
    void rbStepClick();
    void DefaultBtnClick();
    // 0 "В диаметрах труб", 1 "В единицах длины".
    int StepMode() const;
    void SetStepMode(int item);

    void Load(const TExtraSectionSettings& settings, bool selectEnabled);
    void Store(TExtraSectionSettings& settings) const;

    QRadioButton* rbAll = nullptr;
    QRadioButton* rbSelect = nullptr;
    QRadioButton* rbStepItems[2] = {};
    QCheckBox* cbCanal = nullptr;
    TFloatEdit* EditStep = nullptr;
    QCheckBox* cbOpor = nullptr;
    TFloatEdit* EditMinOporStep = nullptr;
    QCheckBox* cbGround = nullptr;
    TFloatEdit* EditMinStepGround = nullptr;
    TFloatEdit* EditMaxStepGround = nullptr;
    TFloatEdit* EditStepGround = nullptr;
    QPushButton* DefaultBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 100450;

private:
    TFloatEdit* m_Values[5] = {};
    int m_Mode = 0;
};

bool ExecuteCreateGridDlg(TCreateGridDlgData& data, QWidget* owner);
