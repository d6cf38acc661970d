#pragma once
// The forms that place section points along a segment: the offset from a
// section point (or, reduced, the move of a point along its segment) and
// the count of equal pieces a segment is cut into.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TFloatEdit;
class TIntEdit;
class TSection;
class TSegment;
struct TCrashOptionsDlgData;
struct TOffsetDlgData;

// "Смещение".
class TOffsetDlg : public QDialog {
public:
    TOffsetDlg(const TSegment* segment, const TSection* section, QWidget* owner = nullptr);
    void OKBtnClick();
    // The count row and the kink box away, for the move of a section.
    void HideCount();

    TFloatEdit* EditD = nullptr;
    QCheckBox* FractureCB = nullptr;
    QLabel* lbCount = nullptr;
    TIntEdit* EditND = nullptr;
    QSpinBox* UpDownND = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    const TSegment* Segment;
    const TSection* Section;
};

// "Параметры разбиения".
class TCrashOptionsDlg : public QDialog {
public:
    explicit TCrashOptionsDlg(QWidget* owner = nullptr);
    // Count, part length and pipe diameter (0: not a pipe); a length of 0
    // leaves the length and step rows empty.
    void Init(int count, float length, float diameter);
    void EditNChange();
    void OkBtnClick();

    TIntEdit* EditN = nullptr;
    TFloatEdit* EditL = nullptr;
    TFloatEdit* EditDH = nullptr;
    TFloatEdit* EditH = nullptr;
    TFloatEdit* EditHD = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void ShowSteps(int count);
    float Length = 0.0f;
    float Diameter = 0.0f;
};

bool ExecuteOffsetDlg(TOffsetDlgData& data, QWidget* owner);
bool ExecuteCrashOptionsDlg(TCrashOptionsDlgData& data, QWidget* owner);
