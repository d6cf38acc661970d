#pragma once
// The parameter dialogs of the response spectra by a design norm: СНиП
// II-7-81* and СП 14.13330.2011 in one form, НП-031-01 in another. The
// opener shows them modally and reads the values after OK.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFloatEdit;

struct TSpectrNormValues {
    float Ball = 9.0f;  // site intensity in points
    int Category = 3;   // soil category 1 to 3
    float K1 = 1.0f;    // Ke of НП-031-01
    float K2 = 0.0f;    // 0 for the general chapters
    float Kpsi = 1.0f;
    float Ka = 1.0f;
    float Delta = 0.125f; // logarithmic decrement, НП-031-01
};

class TSpectrSnipDlg : public QDialog {
public:
    // norm: 0 СНиП II-7-81*, 1 СП 14.13330.2011.
    TSpectrSnipDlg(QWidget* owner, int norm);

    // The chapter rules: K2 for the hydraulic structures, K1 set anew, Ka
    // for the general chapters of the second norm, the captions.
    void ChapterClick();
    void OkBtnClick();
    TSpectrNormValues Values() const;
    // 0 the general chapters, 1 the hydraulic structures.
    int Chapter() const;

    QLabel* LabelKatGr = nullptr;
    QLabel* LabelK1 = nullptr;
    QLabel* LabelKpsi = nullptr;
    QLabel* LabelK2 = nullptr;
    QLabel* LabelKa = nullptr;
    TFloatEdit* EditBall = nullptr;
    QComboBox* cbKatGr = nullptr;
    TFloatEdit* EditK1 = nullptr;
    TFloatEdit* EditK2 = nullptr;
    TFloatEdit* EditKpsi = nullptr;
    TFloatEdit* EditKa = nullptr;
    // The rows that hold EditK2 and EditKa; the chapter shows or hides them.
    QWidget* K2Row = nullptr;
    QWidget* KaRow = nullptr;
    QGroupBox* rgChapter = nullptr;
    QRadioButton* ChapterItems[2] = {nullptr, nullptr};
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    int m_Norm;
};

class TSpectrNpDlg : public QDialog {
public:
    explicit TSpectrNpDlg(QWidget* owner);

    void OkBtnClick();
    TSpectrNormValues Values() const;

    TFloatEdit* EditBall = nullptr;
    QComboBox* cbKatGr = nullptr;
    TFloatEdit* EditK1 = nullptr;
    TFloatEdit* EditDelta = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
